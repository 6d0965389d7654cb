// Shared pieces of the record search and playback tests: recordings on the stand-in
// device, recorders of the host's position and data callbacks, and waits.
#ifndef QV_TESTS_MEDIA_PLAYBACK_FIXTURE_H
#define QV_TESTS_MEDIA_PLAYBACK_FIXTURE_H

#include <atomic>
#include <functional>

#include "media/live_fixture.h"
#include "media/search_record_playback.h"
#include "qvdvr/qvdvr_record_sim.h"
#include "qvdvr/qvdvr_sim_json.h"
#include "support/eventually.h"

namespace playtest {

using livetest::Window;

inline QVNET_DATE_TIME T(uint32_t y, uint32_t mo, uint32_t d, uint32_t h = 0, uint32_t mi = 0, uint32_t s = 0) {
  return QVNET_DATE_TIME{y, mo, d, h, mi, s};
}
inline qvsim::RecordTime RT(uint32_t y, uint32_t mo, uint32_t d, uint32_t h = 0, uint32_t mi = 0, uint32_t s = 0) {
  qvsim::RecordTime t;
  t.year = y;
  t.month = mo;
  t.day = d;
  t.hour = h;
  t.minute = mi;
  t.second = s;
  return t;
}
inline qvsim::RecordTime Plus(qvsim::RecordTime t, uint32_t seconds) {
  uint32_t total = t.hour * 3600 + t.minute * 60 + t.second + seconds;
  t.hour = total / 3600 % 24;
  t.minute = total / 60 % 60;
  t.second = total % 60;
  t.day += total / 86400;  // tests stay inside a month
  return t;
}

// A recording of `seconds` from `start`, `kb` in size.
inline qvsim::RecordEntry Rec(qvsim::RecordTime start, uint32_t seconds, uint32_t kb, uint32_t type = 0,
                              const std::string& text = std::string()) {
  qvsim::RecordEntry e;
  e.start = start;
  e.end = Plus(start, seconds);
  e.size_kb = kb;
  e.type = type;
  e.text = text;
  e.name = "rec.qv";
  return e;
}

// n recordings of `seconds` each, one after another with a gap of `gap` seconds.
inline std::vector<qvsim::RecordEntry> Series(qvsim::RecordTime start, int n, uint32_t seconds, uint32_t kb,
                                              uint32_t gap = 1) {
  std::vector<qvsim::RecordEntry> v;
  for (int i = 0; i < n; ++i) v.push_back(Rec(Plus(start, static_cast<uint32_t>(i) * (seconds + gap)), seconds, kb));
  return v;
}

// What the host's position callback received.
struct PosRecorder {
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::pair<uint32_t, uint32_t>> calls;  // (total, done)
  int ends = 0;
  QVNET_HANDLE handle = 0;
  std::function<void()> onEnd;
  std::function<void(QVNET_HANDLE)> onPosition;  // each report but the end, after it was noted
  static void QVNET_CALL Pos(QVNET_HANDLE h, uint32_t total, uint32_t done, QVNET_USER user) {
    auto* r = reinterpret_cast<PosRecorder*>(user);
    std::function<void()> end;
    std::function<void(QVNET_HANDLE)> position;
    {
      std::lock_guard<std::mutex> lock(r->m);
      r->handle = h;
      if (r->calls.size() < 100000) r->calls.emplace_back(total, done);
      if (done == 0xFFFFFFFFu) {
        ++r->ends;
        end = r->onEnd;
      } else {
        position = r->onPosition;
      }
    }
    r->cv.notify_all();
    if (end) end();
    if (position) position(h);
  }
  bool WaitEnd(int ms = 20000) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return ends > 0; });
  }
  // Waits until a report with done at or above `kb` (not the end) came.
  bool WaitDone(uint32_t at, int ms = 20000) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] {
      for (auto& c : calls)
        if (c.second != 0xFFFFFFFFu && c.second >= at) return true;
      return false;
    });
  }
  std::vector<std::pair<uint32_t, uint32_t>> Calls() {
    std::lock_guard<std::mutex> lock(m);
    return calls;
  }
  int Ends() {
    std::lock_guard<std::mutex> lock(m);
    return ends;
  }
  QVNET_USER User() { return reinterpret_cast<QVNET_USER>(this); }
};

// The host's playback-data callback: keeps the bytes, answers `result` (or what
// `answer` says).
struct DataRecorder {
  std::mutex m;
  std::condition_variable cv;
  std::vector<uint8_t> bytes;
  uint64_t calls = 0;
  std::atomic<int32_t> result{1};
  std::function<int32_t(uint64_t call)> answer;
  static int32_t QVNET_CALL Data(QVNET_HANDLE, uint32_t type, unsigned char* buf, uint32_t len, QVNET_USER user) {
    auto* r = reinterpret_cast<DataRecorder*>(user);
    int32_t res;
    uint64_t n;
    {
      std::lock_guard<std::mutex> lock(r->m);
      n = ++r->calls;
      EXPECT_EQ(type, 0u);
      res = r->answer ? r->answer(n) : r->result.load();
      if (res > 0 && r->bytes.size() < (64u << 20)) r->bytes.insert(r->bytes.end(), buf, buf + len);
    }
    r->cv.notify_all();
    return res;
  }
  // Forgets the calls and bytes so far (a recorder that outlives its test is reused).
  void Clear() {
    std::lock_guard<std::mutex> lock(m);
    calls = 0;
    bytes.clear();
  }
  size_t Size() {
    std::lock_guard<std::mutex> lock(m);
    return bytes.size();
  }
  bool WaitSize(size_t n, int ms = 20000) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return bytes.size() >= n; });
  }
  bool WaitCalls(uint64_t n, int ms = 20000) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return calls >= n; });
  }
  QVNET_USER User() { return reinterpret_cast<QVNET_USER>(this); }
};

template <class Cond>
bool WaitFor(Cond&& cond, int ms = 20000) {
  return qvtest::Eventually(cond, ms);
}

inline qvdvr_chan* Chan(QVNET_HANDLE h) { return reinterpret_cast<qvdvr_chan*>(h); }

// Waits until no playback thread runs any more: none can call the host after that.
inline bool WaitThreadsEnded() {
  return WaitFor([] { return CSearchRecordAndPlayBack::RunningPlayBackThreadsForTest() == 0; });
}

class PlaybackTest : public livetest::LiveTest {
 protected:
  void SetUp() override {
    livetest::LiveTest::SetUp();
    CSearchRecordAndPlayBack::SetNoDataTimeoutForTest(60000);
  }
  void TearDown() override {
    CSearchRecordAndPlayBack::SetNoDataTimeoutForTest(60000);
    CSearchRecordAndPlayBack::SetThreadStopWaitForTest(10000);
    livetest::LiveTest::TearDown();
  }
  static CSearchRecordAndPlayBack& Module() { return *GetManager().m_pSearchRecord; }
  // The entries of a channel as the device hands them out (by a search).
  std::vector<QVNET_RECORDFILE_INFO> Search(int32_t channel, QVNET_DATE_TIME from, QVNET_DATE_TIME to,
                                            int32_t type = 0) {
    std::vector<QVNET_RECORDFILE_INFO> out(200);
    int32_t n = 0;
    EXPECT_TRUE(QVNET_QueryRecordFile(login, channel, type, &from, &to, nullptr, out.data(),
                                      static_cast<int32_t>(out.size() * sizeof out[0]), &n, 3000, 0))
        << std::hex << QVNET_GetLastError();
    out.resize(static_cast<size_t>(n));
    return out;
  }
};

}  // namespace playtest

#endif  // QV_TESTS_MEDIA_PLAYBACK_FIXTURE_H
