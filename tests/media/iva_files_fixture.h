// Shared pieces of the analytics download tests: a temporary folder per test, files
// read back, and a recorder of a download's position reports.
#ifndef QV_TESTS_MEDIA_IVA_FILES_FIXTURE_H
#define QV_TESTS_MEDIA_IVA_FILES_FIXTURE_H

#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "media/playback_fixture.h"

namespace playtest {

inline qvsim::Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return qvsim::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// Every (handle, total, done) a download reported. onReport, when set, runs first,
// on the reporting thread.
struct PositionRecorder {
  struct Call {
    QVNET_HANDLE handle;
    uint32_t total, done;
  };
  std::mutex m;
  std::condition_variable cv;
  std::vector<Call> calls;
  std::function<void()> onReport;
  static void QVNET_CALL Pos(QVNET_HANDLE h, uint32_t total, uint32_t done, QVNET_USER user) {
    auto* r = reinterpret_cast<PositionRecorder*>(user);
    std::function<void()> then;
    {
      std::lock_guard<std::mutex> lock(r->m);
      then = r->onReport;
    }
    if (then) then();
    // Notified under the lock: a test that saw the call may end and free the recorder.
    std::lock_guard<std::mutex> lock(r->m);
    r->calls.push_back(Call{h, total, done});
    r->cv.notify_all();
  }
  bool Wait(size_t n = 1, int ms = 20000) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return calls.size() >= n; });
  }
  std::vector<Call> Calls() {
    std::lock_guard<std::mutex> lock(m);
    return calls;
  }
  QVNET_USER User() { return reinterpret_cast<QVNET_USER>(this); }
};

// A playback test with a temporary folder of its own, removed afterwards.
class TempFolderTest : public PlaybackTest {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    char tmpl[] = "/tmp/qvivafilesXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override {
    PlaybackTest::TearDown();
    const std::string cmd = "rm -rf '" + dir + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  std::string dir;
};

}  // namespace playtest

#endif  // QV_TESTS_MEDIA_IVA_FILES_FIXTURE_H
