// The stand-in's upload channel as a device takes a configuration file: it reads the
// file the block names, and the path in the block is read no further than its field.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "qvdvr/qvdvr_cfgfile_sim.h"
#include "sim_fixture.h"

namespace simtest {
namespace {

// The final status words of an upload (the deliveries without progress data).
struct UploadEnd {
  std::mutex m;
  std::condition_variable cv;
  std::vector<intptr_t> statuses;
  static int32_t QVDVR_CALL callback(qvdvr_chan*, const void* data, int32_t length, intptr_t param, void* user) {
    if (data != nullptr || length != 0) return 1;  // progress: the sent count in the length
    auto* self = static_cast<UploadEnd*>(user);
    std::lock_guard<std::mutex> lk(self->m);
    self->statuses.push_back(param);
    self->cv.notify_all();
    return 1;
  }
  bool wait_for(size_t n) {
    std::unique_lock<std::mutex> lk(m);
    return cv.wait_for(lk, std::chrono::seconds(2), [&] { return statuses.size() >= n; });
  }
};

class UploadSim : public SimTest {};

TEST_F(UploadSim, APathFillingItsFieldNamesTheFileAndNothingAfterIt) {
  // A path of exactly the field's 256 bytes, the block's kind word right after it.
  qvdvr_upload_block b;
  std::memset(&b, 0, sizeof b);
  std::string path = "/tmp/qvsim_upload_" + std::to_string(::getpid()) + "_";
  path.append(sizeof b.path - path.size(), 'a');
  ASSERT_EQ(path.size(), sizeof b.path);
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  const std::string content = "[network]\nport=5050\n";
  ASSERT_EQ(std::fwrite(content.data(), 1, content.size(), f), content.size());
  std::fclose(f);

  qvdvr_dev* d = login();
  ASSERT_NE(d, nullptr);
  UploadEnd end;
  b.callback = UploadEnd::callback;
  b.user = &end;
  std::memcpy(b.path, path.data(), sizeof b.path);  // no NUL inside the field
  b.kind = 7;
  b.size = static_cast<uint32_t>(content.size());
  b.form = 1;
  qvdvr_chan* c = d->fn->open_channel(d, chan_upload, &b);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(end.wait_for(1));
  EXPECT_EQ(end.statuses[0], 1) << "accepted";
  EXPECT_EQ(c->fn->control(c, 0, nullptr), 1);
  ASSERT_TRUE(end.wait_for(2));
  EXPECT_EQ(end.statuses[1], 3) << "the file was read and taken";
  c->fn->close(c);
  EXPECT_EQ(qvsim::config_file(dev_id, 7), qvsim::Bytes(content.begin(), content.end()));
  logout_release(d);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace simtest
