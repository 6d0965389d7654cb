// A device that takes its time to log out, to take down a channel, to open one, to
// take an attribute or to take a send holds up no call of another device: no lock that
// other devices' calls take is held while the library waits for it. Each row holds one such engine
// call of the slow device on the stand-in, makes a call on another device meanwhile
// and sees it return while the slow call still waits.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <fstream>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/manager.h"
#include "qvdvr/qvdvr_record_sim.h"
#include "qvplaysdk/qvplay_sim.h"
#include "qvnetsdk.h"
#include "session_fixture.h"

namespace sessiontest {
namespace {

// A bound that only turns a hang into a failure.
constexpr int32_t kHangMs = 60000;

struct Devices {
  QVNET_HANDLE fast = 0;
  QVNET_HANDLE slow = 0;
  qvsim::DeviceId fastId = 0;
  qvsim::DeviceId slowId = 0;
  QVNET_HANDLE fastStream = 0;  // live streams or playbacks, for the rows that open them
  QVNET_HANDLE slowStream = 0;
};

struct Row {
  const char* name;
  // Before the hold is armed (may be empty).
  std::function<void(Devices&)> setup;
  qvsim::HoldPoint point;
  int32_t type;  // channel type, or attribute kind for kSetInfo
  // What makes the slow device's held call, on a thread of its own; empty when a
  // thread of the library makes it by itself.
  std::function<void(const Devices&)> action;
  // The call on the other device: true when it gave what it should.
  std::function<bool(const Devices&)> probe;
  // The action stops the library: no device is left to log out afterwards.
  bool stopsLibrary = false;
};

// Joins a thread on every way out of a test.
struct Joiner {
  std::thread& thread;
  ~Joiner() {
    if (thread.joinable()) thread.join();
  }
};

bool FluxOfFast(const Devices& d) { return QVNET_GetStatiscFlux(d.fast, 0) == 4242; }

void OpenStreams(Devices& d) {
  d.fastStream = QVNET_RealPlay(d.fast, 0, nullptr);
  ASSERT_NE(d.fastStream, 0);
  d.slowStream = QVNET_RealPlay(d.slow, 0, nullptr);
  ASSERT_NE(d.slowStream, 0);
}

int32_t QVNET_CALL DropPlayBackData(QVNET_HANDLE, uint32_t, unsigned char*, uint32_t, QVNET_USER) { return 1; }

// A playback on each device, of a recording of its channel 0.
void OpenPlayBacks(Devices& d) {
  qvsim::RecordEntry entry;
  entry.start = qvsim::RecordTime{2026, 3, 1, 8, 0, 0};
  entry.end = qvsim::RecordTime{2026, 3, 1, 8, 0, 10};
  entry.size_kb = 64;
  QVNET_DATE_TIME from{2026, 3, 1, 0, 0, 0};
  QVNET_DATE_TIME to{2026, 3, 2, 0, 0, 0};
  auto open = [&](qvsim::DeviceId id, QVNET_HANDLE login) {
    qvsim::set_record_index(id, 0, {entry});
    return QVNET_PlayBackByTimeEx(login, 0, &from, &to, nullptr, nullptr, 0, DropPlayBackData, 0);
  };
  d.fastStream = open(d.fastId, d.fast);
  ASSERT_NE(d.fastStream, 0);
  d.slowStream = open(d.slowId, d.slow);
  ASSERT_NE(d.slowStream, 0);
}

bool ListenOnFast(const Devices& d) {
  const bool started = QVNET_StartListen(d.fast) == TRUE;
  return started && QVNET_StopListen(d.fast) == TRUE;
}

// A file of this test process in the test's temporary folder.
std::string TempPath(const char* name) {
  return ::testing::TempDir() + "qv_slow_locks_" + std::to_string(::getpid()) + "_" + name;
}

// The files this test process writes go when it ends.
class TempFiles : public ::testing::Environment {
 public:
  void TearDown() override {
    for (const char* name : {"import.cfg", "image.bin", "slow.cfg"}) std::remove(TempPath(name).c_str());
  }
};
[[maybe_unused]] ::testing::Environment* const g_tempFiles = ::testing::AddGlobalTestEnvironment(new TempFiles);

// The configuration file the imports send.
const std::string& ImportFile() {
  static const std::string path = [] {
    const std::string p = TempPath("import.cfg");
    std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(3000, 'c');
    return p;
  }();
  return path;
}

constexpr uint32_t kConfigKind = 3;

void ExportOnSlow(Devices& d) {
  ASSERT_NE(QVNET_ExportConfigFile(d.slow, kConfigKind, TempPath("slow.cfg").c_str(), nullptr, 0), 0);
}

bool ExportOnFast(const Devices& d) {
  const std::string path = TempPath("fast.cfg");
  const QVNET_HANDLE h = QVNET_ExportConfigFile(d.fast, kConfigKind, path.c_str(), nullptr, 0);
  const bool stopped = h != 0 && QVNET_StopExportCfgFile(h) == TRUE;
  std::remove(path.c_str());
  return stopped;
}

void ImportOnSlow(Devices& d) {
  ASSERT_NE(QVNET_ImportConfigFile(d.slow, kConfigKind, ImportFile().c_str(), nullptr, 0, nullptr), 0);
}

bool ImportOnFast(const Devices& d) {
  const QVNET_HANDLE h = QVNET_ImportConfigFile(d.fast, kConfigKind, ImportFile().c_str(), nullptr, 0, nullptr);
  return h != 0 && QVNET_StopImportCfgFile(h) == TRUE;
}

void LogoutSlow(const Devices& d) { QVNET_Logout(d.slow); }

// Serial channels: one on the slow device to send on; the probe opens one on the fast
// device, sends on it and takes it down.
QVNET_HANDLE OpenSerial(QVNET_HANDLE login) { return QVNET_CreateTransComChannel(login, 0, 0, 8, 1, 0, nullptr, 0); }

void SerialOnSlow(Devices& d) {
  d.slowStream = OpenSerial(d.slow);
  ASSERT_NE(d.slowStream, 0);
}

bool SerialOnFast(const Devices& d) {
  const QVNET_HANDLE h = OpenSerial(d.fast);
  const bool sent = h != 0 && QVNET_SendTransComData(h, "fast", 4) == TRUE;
  return QVNET_DestroyTransComChannel(h) == TRUE && sent;
}

// An image the upgrade sends; the stand-in finds it bad, so the device does not reboot.
const std::string& UpgradeImage() {
  static const std::string path = [] {
    const std::string p = TempPath("image.bin");
    std::ofstream(p, std::ios::binary | std::ios::trunc) << "KR not an image";
    return p;
  }();
  return path;
}

void UpgradeOnSlow(Devices& d) {
  d.slowStream = QVNET_StartUpgrade(d.slow, UpgradeImage().c_str(), nullptr, 0);
  ASSERT_NE(d.slowStream, 0);
}

bool UpgradeOnFast(const Devices& d) {
  const QVNET_HANDLE h = QVNET_StartUpgrade(d.fast, UpgradeImage().c_str(), nullptr, 0);
  return h != 0 && QVNET_StopUpgrade(h) == TRUE;
}

void QVNET_CALL DropTalkAudio(QVNET_HANDLE, const char*, uint32_t, unsigned char, QVNET_USER) {}

// Both devices talk in A-law; the fast one needs no talk sound (talk mode 1), so the
// slow device's start keeps the one talk sound.
void TalkFormats(Devices& d) {
  qvsim::Bytes format(72, 0);
  format[0] = 2;
  format[2] = 16;
  format[4] = 0x40;  // 8000 Hz
  format[5] = 0x1F;
  qvsim::set_attribute(d.fastId, info_talk_format, format);
  qvsim::set_attribute(d.slowId, info_talk_format, format);
  qvsim::set_attribute_u32(d.fastId, info_talk_mode, 1);
}

void TalkOnFast(Devices& d) {
  TalkFormats(d);
  d.fastStream = QVNET_StartTalkEx(d.fast, DropTalkAudio, 0);
  ASSERT_NE(d.fastStream, 0);
}

// Released, the slow device's start goes on and lists its session.
void StartTalkOnSlow(const Devices& d) { EXPECT_NE(QVNET_StartTalkEx(d.slow, DropTalkAudio, 0), 0); }

bool StartStopTalkOnFast(const Devices& d) {
  const QVNET_HANDLE h = QVNET_StartTalkEx(d.fast, DropTalkAudio, 0);
  return h != 0 && QVNET_StopTalkEx(h) == TRUE;
}

bool SendOnFastTalk(const Devices& d) {
  const char data[] = "some talk data";
  return QVNET_TalkSendData(d.fastStream, data, sizeof data) == static_cast<int32_t>(sizeof data);
}

// A talk on each device: the slow device's takes its sends slowly.
void TalksOnBoth(Devices& d) {
  TalkOnFast(d);
  if (::testing::Test::HasFatalFailure()) return;
  d.slowStream = QVNET_StartTalkEx(d.slow, DropTalkAudio, 0);
  ASSERT_NE(d.slowStream, 0);
}

void SendOnSlowTalk(const Devices& d) {
  const char data[] = "slow talk data";
  EXPECT_EQ(QVNET_TalkSendData(d.slowStream, data, sizeof data), static_cast<int32_t>(sizeof data));
}

// The slow device is a broadcast member; the fast one talks. Captured sound goes to
// the member from the library's send thread.
void BroadcastPushToSlow(Devices& d) {
  TalkOnFast(d);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_EQ(QVNET_AudioBroadcastAddDev(d.slow), TRUE);
  qvplaysim::set_capture_pcm(std::vector<uint8_t>(16000, 0x10));
  ASSERT_EQ(QVNET_RecordStart(), TRUE);
}

bool BroadcastOnFast(const Devices& d) {
  return QVNET_AudioBroadcastAddDev(d.fast) == TRUE && QVNET_AudioBroadcastDelDev(d.fast) == TRUE;
}

// While the library stops, a handle it dropped is refused at once.
bool FastRefusedAtStop(const Devices& d) {
  return QVNET_GetStatiscFlux(d.fast, 0) == 0 && QVNET_GetLastError() == QVNET_ERROR_INVALID_HANDLE;
}

const Row kRows[] = {
    {"logout", nullptr, qvsim::HoldPoint::kLogout, 0, [](const Devices& d) { QVNET_Logout(d.slow); }, FluxOfFast},
    {"alarm listening taken down at logout", [](const Devices& d) { ASSERT_EQ(QVNET_StartListen(d.slow), TRUE); },
     qvsim::HoldPoint::kClose, chan_alarm, [](const Devices& d) { QVNET_Logout(d.slow); }, ListenOnFast},
    {"alarm listening stopped", [](const Devices& d) { ASSERT_EQ(QVNET_StartListen(d.slow), TRUE); },
     qvsim::HoldPoint::kClose, chan_alarm, [](const Devices& d) { QVNET_StopListen(d.slow); }, ListenOnFast},
    {"reconnection",
     [](Devices& d) {
       // Logins made while the callback is set keep their reconnection due.
       QVNET_SetAutoReconnect(OnReconnect, kReconnectUser);
       ASSERT_EQ(QVNET_Logout(d.slow), TRUE);
       d.slow = QVNET_Login("127.0.0.1", 6421, "admin", "admin", nullptr, nullptr);
       ASSERT_NE(d.slow, 0);
       // Armed before the link drops: the housekeeping tick may start the reconnection
       // as soon as the drop is seen.
       qvsim::hold_next(d.slowId, info_reconnect, qvsim::HoldPoint::kSetInfo);
       qvsim::disconnect(d.slowId);
       ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kDisconnect, 1));
     },
     qvsim::HoldPoint::kSetInfo, info_reconnect, nullptr, FluxOfFast},
    {"statistics channel of a live stream", OpenStreams, qvsim::HoldPoint::kOpen, chan_flux,
     [](const Devices& d) { QVNET_GetStatiscFlux(d.slow, d.slowStream); },
     [](const Devices& d) { return QVNET_GetStatiscFlux(d.fast, d.fastStream) == 4242; }},
    {"statistics channel of a playback", OpenPlayBacks, qvsim::HoldPoint::kOpen, chan_flux,
     [](const Devices& d) { QVNET_GetStatiscFlux(d.slow, d.slowStream); },
     [](const Devices& d) { return QVNET_GetStatiscFlux(d.fast, d.fastStream) == 4242; }},
    {"keep-alive", nullptr, qvsim::HoldPoint::kSetInfo, info_keepalive, nullptr, FluxOfFast},
    {"answer of a device event 6", nullptr, qvsim::HoldPoint::kSetInfo, info_event6_answer,
     [](const Devices& d) {
       const std::vector<qvdvr_dev*> sessions = qvsim::sessions(d.slowId);
       ASSERT_EQ(sessions.size(), 1u);
       qvsim::device_event6(d.slowId, sessions[0]);
     },
     FluxOfFast},
    {"configuration export taken down at logout", ExportOnSlow, qvsim::HoldPoint::kClose, chan_playback, LogoutSlow,
     ExportOnFast},
    {"configuration import taken down at logout", ImportOnSlow, qvsim::HoldPoint::kClose, chan_upload, LogoutSlow,
     ImportOnFast},
    {"send on a serial channel", SerialOnSlow, qvsim::HoldPoint::kControl, chan_transcom,
     [](const Devices& d) { QVNET_SendTransComData(d.slowStream, "slow", 4); }, SerialOnFast},
    {"send of an upgrade", UpgradeOnSlow, qvsim::HoldPoint::kControl, chan_upload,
     [](const Devices& d) { QVNET_SendUpgrade(d.slowStream); }, UpgradeOnFast},
    {"talk start", TalkFormats, qvsim::HoldPoint::kOpen, chan_talk, StartTalkOnSlow, StartStopTalkOnFast},
    {"talk start beside a talk", TalkOnFast, qvsim::HoldPoint::kOpen, chan_talk, StartTalkOnSlow, SendOnFastTalk},
    {"talk send", TalksOnBoth, qvsim::HoldPoint::kControl, chan_talk, SendOnSlowTalk, SendOnFastTalk},
    {"broadcast push", BroadcastPushToSlow, qvsim::HoldPoint::kControl, chan_talk, nullptr, SendOnFastTalk},
    {"broadcast member", nullptr, qvsim::HoldPoint::kOpen, chan_talk,
     [](const Devices& d) { EXPECT_EQ(QVNET_AudioBroadcastAddDev(d.slow), TRUE); }, BroadcastOnFast},
    {"devices still logged in at the library's stop", nullptr, qvsim::HoldPoint::kLogout, 0,
     [](const Devices&) { QVNET_Cleanup(); }, FastRefusedAtStop, true},
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class SlowDeviceLocksTest : public SessionTest, public ::testing::WithParamInterface<Row> {};

TEST_P(SlowDeviceLocksTest, CallOnAnotherDeviceCompletesWhileTheSlowDeviceWaits) {
  const Row& row = GetParam();
  Devices d;
  d.fastId = qvsim::default_device();
  qvsim::set_flux(d.fastId, 4242, 0, 0);
  d.fast = LoginTo();
  ASSERT_NE(d.fast, 0);
  d.slowId = qvsim::add_device(DeviceAt(6421, "SLOW-1"));
  d.slow = LoginTo(6421);
  ASSERT_NE(d.slow, 0);
  if (row.setup) row.setup(d);
  if (HasFatalFailure()) return;

  qvsim::hold_next(d.slowId, row.type, row.point);
  std::thread slowCall;
  Joiner joinSlow{slowCall};
  if (row.action) slowCall = std::thread([&] { row.action(d); });
  ASSERT_TRUE(qvsim::wait_held(kHangMs)) << "the slow device's call never began";

  std::promise<bool> probeResult;
  bool stillHeld = false;
  std::thread caller([&] {
    const bool ok = row.probe(d);
    stillHeld = qvsim::wait_held(0);
    probeResult.set_value(ok);
  });
  Joiner joinCaller{caller};
  std::future<bool> probe = probeResult.get_future();
  const bool returned = probe.wait_for(std::chrono::milliseconds(kHangMs)) == std::future_status::ready;
  EXPECT_TRUE(returned) << "the call on the other device waited for the slow device";
  qvsim::release_held();
  if (caller.joinable()) caller.join();
  if (slowCall.joinable()) slowCall.join();
  if (returned) {
    EXPECT_TRUE(probe.get());
    EXPECT_TRUE(stillHeld) << "the call returned only after the slow device stopped waiting";
  }
  QVNET_SetAutoReconnect(nullptr, 0);
  if (row.stopsLibrary) return;
  QVNET_RecordStop();  // for the rows that started the capture
  QVNET_Logout(d.slow);
  EXPECT_EQ(QVNET_Logout(d.fast), TRUE);
}

INSTANTIATE_TEST_SUITE_P(Rows, SlowDeviceLocksTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace
}  // namespace sessiontest
