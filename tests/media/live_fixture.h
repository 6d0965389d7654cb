// Shared pieces of the live-view tests: the library started against the stand-in
// engine and player, devices logged in through the engine and listed with the
// manager, and a recorder of the host's data callbacks.
#ifndef QV_TESTS_MEDIA_LIVE_FIXTURE_H
#define QV_TESTS_MEDIA_LIVE_FIXTURE_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "core/manager.h"
#include "media/real_play.h"
#include "media/render_manager.h"
#include "media/video_render.h"
#include "qvdvr/qvdvr_media_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"
#include "qvplaysdk/qvplay_decode_sim.h"
#include "qvplaysdk/qvplay_sim.h"

namespace livetest {

// What the host's data callbacks received, per data type.
struct HostRecorder {
  struct Kind {
    uint64_t calls = 0;
    uint64_t bytes = 0;
  };
  std::mutex m;
  std::condition_variable cv;
  std::map<uint32_t, Kind> plain;  // QVNET_REALDATA_CALLBACK
  std::map<uint32_t, Kind> ex;     // QVNET_REALDATA_CALLBACK_EX
  std::vector<QVNET_VIDEO_FRAME_PARAM> videoParams;
  std::vector<QVNET_AUDIO_FRAME_PARAM> audioParams;
  std::vector<QVNET_HANDLE> handles;  // of every call
  bool nullParamOnOthers = true;      // types 0 and 2 came with a null parameter
  std::function<void(uint32_t type)> onPlain;

  static void QVNET_CALL Plain(QVNET_HANDLE handle, uint32_t type, const unsigned char*, uint32_t size,
                               QVNET_USER user) {
    auto* r = reinterpret_cast<HostRecorder*>(user);
    {
      std::lock_guard<std::mutex> lock(r->m);
      r->plain[type].calls++;
      r->plain[type].bytes += size;
      if (r->handles.size() < 64) r->handles.push_back(handle);
    }
    r->cv.notify_all();
    if (r->onPlain) r->onPlain(type);
  }
  static void QVNET_CALL Ex(QVNET_HANDLE handle, uint32_t type, const unsigned char*, uint32_t size,
                            const void* param, QVNET_USER user) {
    auto* r = reinterpret_cast<HostRecorder*>(user);
    {
      std::lock_guard<std::mutex> lock(r->m);
      r->ex[type].calls++;
      r->ex[type].bytes += size;
      if (r->handles.size() < 64) r->handles.push_back(handle);
      if (type == QVNET_DATA_TYPE_FRAME && param != nullptr && r->videoParams.size() < 4096)
        r->videoParams.push_back(*static_cast<const QVNET_VIDEO_FRAME_PARAM*>(param));
      if (type == QVNET_DATA_TYPE_AUDIO && param != nullptr && r->audioParams.size() < 4096)
        r->audioParams.push_back(*static_cast<const QVNET_AUDIO_FRAME_PARAM*>(param));
      if ((type == QVNET_DATA_TYPE_STREAM || type == QVNET_DATA_TYPE_PICTURE) && param != nullptr)
        r->nullParamOnOthers = false;
    }
    r->cv.notify_all();
  }
  Kind Plain(uint32_t type) {
    std::lock_guard<std::mutex> lock(m);
    return plain[type];
  }
  Kind Ex(uint32_t type) {
    std::lock_guard<std::mutex> lock(m);
    return ex[type];
  }
  uint64_t PlainTotal() {
    std::lock_guard<std::mutex> lock(m);
    uint64_t n = 0;
    for (auto& kv : plain) n += kv.second.calls;
    return n;
  }
  uint64_t ExTotal() {
    std::lock_guard<std::mutex> lock(m);
    uint64_t n = 0;
    for (auto& kv : ex) n += kv.second.calls;
    return n;
  }
  QVNET_USER User() { return reinterpret_cast<QVNET_USER>(this); }
};

// A short stream that ends by itself, fast.
inline qvsim::MediaStreamConfig ShortStream(int32_t videoFrames, double speed = 40.0) {
  qvsim::MediaStreamConfig c;
  c.frame_rate = 25;
  c.bit_rate = 400000;
  c.width = 1280;
  c.height = 720;
  c.max_video_frames = videoFrames;
  c.speed = speed;
  return c;
}

// A short stream whose first frame leaves a little after the open, so that a test
// sets its callbacks or its save file before any data flows.
inline qvsim::MediaStreamConfig DelayedStream(int32_t videoFrames, double speed = 40.0) {
  qvsim::MediaStreamConfig c = ShortStream(videoFrames, speed);
  c.start_delay_ms = 60;
  return c;
}

// A window handle for the player (any nonzero value).
inline void* Window(int n = 1) { return reinterpret_cast<void*>(static_cast<intptr_t>(0x1000 + n)); }

inline qvdvr_chan* Channel(QVNET_HANDLE handle) { return reinterpret_cast<qvdvr_chan*>(handle); }

inline std::string TempPath(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir && *dir ? dir : "/tmp";
  return base + "/qvlive_" + std::to_string(getpid()) + "_" + name;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::vector<uint8_t> out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return out;
}

class LiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvsim::reset();
    qvplaysim::reset();
    Stop();
    ASSERT_TRUE(QVNET_Init(nullptr, 0));
    device = qvsim::default_device();
    login = Login(device);
    ASSERT_NE(login, 0);
  }
  void TearDown() override {
    Stop();
    CManager& m = GetManager();
    m.SetDrawCallBack(nullptr, 0);
    EXPECT_EQ(CKRVideoRender::TakenPortCount(), 0) << "a player port stayed taken";
    EXPECT_EQ(qvsim::open_channels(), 0);
    const auto v = qvsim::violations();
    EXPECT_TRUE(v.empty()) << "engine misuse: " << (v.empty() ? std::string() : v.front());
    qvsim::reset();
    qvplaysim::reset();
  }
  static void Stop() {
    while (GetManager().GetInitRefCount() > 0) QVNET_Cleanup();
  }
  static LoginHandle Login(qvsim::DeviceId id) {
    CManager& m = GetManager();
    const qvsim::DeviceConfig cfg = qvsim::device_config(id);
    int32_t error = 0;
    qvdvr_dev* dev = m.GetEngine()->login(cfg.address.c_str(), cfg.port, cfg.user.c_str(), cfg.password.c_str(), 0,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, &error, 1000, 1, 0, 1500,
                                          10, 256000);
    if (dev == nullptr) return 0;
    if (m.AddLoggedInDevice(DeviceToLogin(dev)) != 0) return 0;
    return DeviceToLogin(dev);
  }
  // One more stand-in device, on its own port (and with its own serial when given).
  static qvsim::DeviceId AddDevice(uint16_t port, const char* serial = nullptr) {
    qvsim::DeviceConfig cfg;
    cfg.port = port;
    if (serial != nullptr) cfg.serial = serial;
    return qvsim::add_device(cfg);
  }
  static CRealPlay& Live() { return *GetManager().m_pRealPlay; }
  static CRenderManager& Renders() { return *GetManager().m_pRenderManager; }

  // Waits until the stream's last frame was delivered and the player decoded it.
  static void Drain(QVNET_HANDLE handle) {
    ASSERT_TRUE(qvsim::wait_media_ended(Channel(handle), 5000));
    const int32_t port = Live().GetRenderPortForTest(handle);
    if (port >= 0) {
      ASSERT_TRUE(qvplaysim::wait_drained(port, 5000));
    }
  }

  qvsim::DeviceId device = 0;
  LoginHandle login = 0;
};

}  // namespace livetest

#endif  // QV_TESTS_MEDIA_LIVE_FIXTURE_H
