// Opens of what the modules keep for a device (streams, playbacks, downloads,
// subscriptions, talks, transfers, tasks) against its logout: once the logout has
// begun the device takes none, and one already under way when the logout begins is
// listed and closed by it, so nothing outlives the logout and no channel is opened on
// a device the engine has logged out.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "core/manager.h"
#include "qvdvr/qvdvr_control_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"
#include "support/eventually.h"

namespace {

// Checks the race between opening something on a device and logging that device out, through the
// public API against the simulated engine. The fixture starts the library, scripts the device's
// replies and builds a table of open calls. One test runs that table on a logged-in device and
// again while a logout is held in its final close; the other holds an open inside the engine and
// starts the logout behind it. Results are judged by return values, the last error and the
// simulator's channel counts, so the callbacks do nothing with what they receive.
void QVNET_CALL OnIvaAlarm(QVNET_HANDLE, void*, QVNET_USER) {}
void QVNET_CALL OnTalkAudio(QVNET_HANDLE, const char*, uint32_t, unsigned char, QVNET_USER) {}
void QVNET_CALL OnSerial(QVNET_HANDLE, QVNET_HANDLE, const char*, uint32_t, QVNET_USER) {}
void QVNET_CALL OnUpgrade(QVNET_HANDLE, QVNET_HANDLE, int32_t, int32_t, QVNET_USER) {}
void QVNET_CALL OnPos(QVNET_HANDLE, uint32_t, uint32_t, QVNET_USER) {}
void QVNET_CALL OnLog(QVNET_HANDLE, const char*, uint32_t, int32_t, int32_t, QVNET_USER) {}
int32_t QVNET_CALL OnRevLink(int32_t, QVNET_REVLINK_INFO*, QVNET_USER) { return 0; }
int32_t QVNET_CALL OnPlayBackData(QVNET_HANDLE, uint32_t, unsigned char*, uint32_t, QVNET_USER) { return 1; }
void QVNET_CALL OnTimeDownload(QVNET_HANDLE, uint32_t, uint32_t, uint32_t, QVNET_RECORDFILE_INFO, QVNET_USER) {}
void QVNET_CALL OnFileTrans(QVNET_HANDLE, int32_t, int32_t, uint32_t, uint32_t, QVNET_USER) {}

// One way of opening something a module keeps for the device; true when it opened.
struct Opener {
  const char* name;
  // Some of these lambdas capture the fixture's this pointer, so an Opener must not outlive the
  // test that built it.
  std::function<bool(QVNET_HANDLE login)> open;
  bool recordsCode = true;  // a refusal leaves QVNET_ERROR_INVALID_HANDLE as last error
                            // (else the export's own code for a failure)
};

// Caps the wait at 30 seconds, so that a stuck open or logout fails an assertion before get()
// would block on it.
template <class T>
bool Finishes(std::future<T>& f) {
  return f.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
}

class LogoutOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library is stopped before the simulator is reset, so a start left over from an earlier
    // test shuts down against the state it was using.
    Stop();
    qvsim::reset();
    ASSERT_TRUE(QVNET_Init(nullptr, 0));
    device_ = qvsim::default_device();
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable array, and
    // dir_ takes the finished name afterwards.
    char pattern[] = "/tmp/qv-logout-open-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    image_ = Write("image.bin", qvsim::make_kr_image(2, qvsim::Bytes(2000, 1)));
    // The configuration import and the file transfer both read this file; the firmware upgrade
    // reads the image written above.
    config_ = Write("in.cfg", qvsim::Bytes(300, 'q'));
    // The device lends a connection for a file transfer and takes its description.
    qvsim::set_text_reply(device_, 277, {0, "ConnectionID:5\r\nIP:127.0.0.1\r\nPort:7000\r\n", 0});
    qvsim::set_text_reply(device_, 280, {0, "Result:OK\r\n", 0});
    qvsim::set_text_reply(device_, 278, {0, "", 0});
  }
  // Stopping first lets the misuse list include anything the shutdown does wrong. The list is
  // copied before the reset, and the directory goes last because the library may hold files in it
  // until it has stopped.
  void TearDown() override {
    Stop();
    const std::vector<std::string> v = qvsim::violations();
    EXPECT_TRUE(v.empty()) << "engine misuse: " << (v.empty() ? std::string() : v.front());
    qvsim::reset();
    // If SetUp ended before dir_ was set, the command names no path and removes nothing.
    std::system(("rm -rf " + dir_).c_str());
  }
  static void Stop() {
    while (GetManager().GetInitRefCount() > 0) QVNET_Cleanup();
  }
  // Address and credentials come from the simulator's own configuration, so the login keeps
  // matching if the default device changes.
  QVNET_HANDLE Login() {
    const qvsim::DeviceConfig cfg = qvsim::device_config(device_);
    return QVNET_Login(cfg.address.c_str(), cfg.port, cfg.user.c_str(), cfg.password.c_str(), nullptr, nullptr);
  }
  std::string Write(const std::string& name, const qvsim::Bytes& bytes) {
    const std::string path = dir_ + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f != nullptr) {
      if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    return path;
  }

  // Every kind of open, each as a host makes it.
  std::vector<Opener> Openers() {
    // The table is run in order on a single login with nothing closed in between, so a new entry
    // has to coexist with the ones before it. An opener must also return false on refusal,
    // whatever form its export uses: a zero handle, FALSE or a negative value.
    std::vector<Opener> v;
    v.push_back({"live view", [](QVNET_HANDLE l) { return QVNET_RealPlay(l, 0, nullptr) != 0; }});
    v.push_back({"multi-picture preview", [](QVNET_HANDLE l) { return QVNET_MultiPlay(l, nullptr) != 0; }});
    v.push_back({"playback", [](QVNET_HANDLE l) {
                   QVNET_DATE_TIME from{2026, 12, 26, 6, 0, 0}, to{2026, 12, 26, 8, 0, 0};
                   return QVNET_PlayBackByTimeEx(l, 1, &from, &to, nullptr, OnPos, 0, OnPlayBackData, 0) != 0;
                 }});
    v.push_back({"download", [this](QVNET_HANDLE l) {
                   QVNET_DATE_TIME from{2026, 12, 26, 6, 0, 0}, to{2026, 12, 26, 8, 0, 0};
                   // The counter gives a fresh file name per call. In the first test the logged-in
                   // pass makes download1.qv and export2.cfg, and the pass during the logout asks
                   // for download3.qv and export4.cfg.
                   const std::string path = dir_ + "/download" + std::to_string(++files_) + ".qv";
                   return QVNET_DownloadByTime(l, 1, 0, &from, &to, path.c_str(), OnTimeDownload, 0) != 0;
                 }});
    v.push_back({"record search", [](QVNET_HANDLE l) {
                   QVNET_DATE_TIME from{2026, 12, 26, 6, 0, 0}, to{2026, 12, 26, 8, 0, 0};
                   return QVNET_FindFile(l, 1, 0, nullptr, &from, &to, 0, 3000) != 0;
                 }});
    v.push_back({"alarm listening", [](QVNET_HANDLE l) { return QVNET_StartListen(l) != FALSE; }});
    v.push_back({"analytics subscription",
                 [](QVNET_HANDLE l) { return QVNET_IVA_ListenAlarmATMIDVR(l, OnIvaAlarm, 0) != FALSE; }});
    v.push_back({"GPS subscription", [](QVNET_HANDLE l) { return QVNET_SubcribeGPS(l, TRUE, 0, 0) != FALSE; }});
    v.push_back({"analytics debug", [](QVNET_HANDLE l) { return QVNET_IVA_SubcribeAlarmDebug(l, FALSE, 0) != FALSE; }});
    v.push_back({"snapshot", [](QVNET_HANDLE l) {
                   QVNET_SNAP_PARAM par;
                   std::memset(&par, 0, sizeof par);
                   return QVNET_SnapPicture(l, par) != FALSE;
                 }});
    v.push_back({"NVR search", [](QVNET_HANDLE l) { return QVNET_NVR_Search(l, 1, 0) == 1; }});
    v.push_back({"front-end operation", [this](QVNET_HANDLE l) {
                   // The call's result is not used; success is read from the simulator's channel
                   // count. That works because the earlier logout has closed the channel of the
                   // first pass, which would otherwise make a refused call look opened.
                   QVNET_SetFrontEndOperate(l, 1, 0, 0);
                   return qvsim::open_channels(device_, chan_front_end) > 0;
                 }});
    v.push_back({"talk", [](QVNET_HANDLE l) { return QVNET_StartTalkEx(l, OnTalkAudio, 0) != 0; }});
    v.push_back({"audio broadcast", [](QVNET_HANDLE l) { return QVNET_AudioBroadcastAddDev(l) != FALSE; }, false});
    v.push_back({"serial channel",
                 [](QVNET_HANDLE l) { return QVNET_CreateTransComChannel(l, 1, 0, 8, 1, 0, OnSerial, 0) != 0; }});
    v.push_back({"firmware upgrade",
                 [this](QVNET_HANDLE l) { return QVNET_StartUpgrade(l, image_.c_str(), OnUpgrade, 0) != 0; }});
    v.push_back({"configuration export", [this](QVNET_HANDLE l) {
                   const std::string path = dir_ + "/export" + std::to_string(++files_) + ".cfg";
                   return QVNET_ExportConfigFile(l, 0, path.c_str(), OnPos, 0) != 0;
                 }});
    v.push_back({"configuration import",
                 [this](QVNET_HANDLE l) { return QVNET_ImportConfigFile(l, 0, config_.c_str(), OnPos, 0, nullptr) != 0; }});
    v.push_back({"file transfer", [this](QVNET_HANDLE l) {
                   QVNET_FILE_TRANS_PARAM p;
                   std::memset(&p, 0, sizeof p);
                   // Copying at most one byte less than the field keeps a zero from the memset as
                   // terminator.
                   std::memcpy(p.szFileName, config_.data(), std::min(config_.size(), sizeof p.szFileName - 1));
                   QVNET_HANDLE task = QVNET_FileTransmit(l, 44, &p, sizeof p, OnFileTrans, 0, 1000);
                   // The handle is compared as a signed number because failure may be zero or
                   // negative: -1 is non-zero, and a plain test against 0 would take it for a
                   // task.
                   if (static_cast<intptr_t>(task) <= 0) return false;
                   // The transfer is the task thread's, not the device's: it is stopped here.
                   QVNET_FileTransmit(l, 43, &task, sizeof task, nullptr, 0, 500);
                   return true;
                 }});
    v.push_back({"log read", [](QVNET_HANDLE l) { return QVNET_QueryLogCallback(l, OnLog, 0) != FALSE; }});
    v.push_back({"reverse-link listener", [](QVNET_HANDLE l) { return QVNET_ListenRevLink(l, OnRevLink, 0) != FALSE; }});
    v.push_back({"repeated PTZ command", [](QVNET_HANDLE l) { return QVNET_PTZControl(l, 0, 1, 3, FALSE) != FALSE; },
                 false});
    v.push_back({"analytics file transfer", [this](QVNET_HANDLE l) {
                   QVNET_IVA_DOWNLOAD_REQUEST req;
                   std::memset(&req, 0, sizeof req);
                   req.dwParam1 = 1;
                   return QVNET_IVA_DownloadFile(l, dir_.c_str(), &req, OnPos, 0) != 0;
                 }});
    v.push_back({"decoder operation", [](QVNET_HANDLE l) {
                   unsigned char channels[1] = {0};
                   return QVNET_CtrlDecTVScreen(l, 0, 0, 1, channels, 1, 0) != 0;
                 }});
    v.push_back({"analytics alarm-record download",
                 [this](QVNET_HANDLE l) { return QVNET_IVA_DownloadFileIDVR(l, 1, dir_.c_str(), 2, OnPos, 0, 0) != FALSE; },
                 false});
    return v;
  }

  qvsim::DeviceId device_ = 0;
  std::string dir_, image_, config_;
  int files_ = 0;
};

// The first pass proves that the openers work, so a false result in the second pass means a
// refusal and not a broken opener.
TEST_F(LogoutOpenTest, ADeviceWhoseLogoutHasBegunTakesNoNewOpen) {
  const std::vector<Opener> openers = Openers();
  // On a device that stays logged in every open works, and its logout closes them all.
  {
    const QVNET_HANDLE login = Login();
    ASSERT_NE(login, 0);
    for (const Opener& o : openers) EXPECT_TRUE(o.open(login)) << o.name << " on a logged-in device";
    EXPECT_TRUE(QVNET_Logout(login));
    EXPECT_EQ(qvsim::calls("channel open at logout"), 0);
    EXPECT_EQ(qvsim::open_channels(), 0);
  }

  // The last thing the logout closes (the reverse-link listener) is slow to go: every
  // other module has closed what it holds, and the device is still listed.
  const QVNET_HANDLE login = Login();
  ASSERT_NE(login, 0);
  ASSERT_TRUE(QVNET_ListenRevLink(login, OnRevLink, 0));
  // The hold is armed before the logout thread starts; otherwise the logout could get past the
  // close it is meant to stop in.
  qvsim::hold_next(device_, chan_json, qvsim::HoldPoint::kClose);
  auto logout = std::async(std::launch::async, [login] { return QVNET_Logout(login); });
  ASSERT_TRUE(qvsim::wait_held(30000));
  // The handle still passes the look-up here, so the refusals below come from the logout in
  // progress and not from a handle that is already gone.
  ASSERT_EQ(GetManager().CheckLoginHandle(login, 0), 0);
  // The first pass and the listener have already added to this counter, so the check after the
  // loop compares with this starting value.
  const int32_t opensBefore = qvsim::calls("open_channel opened");
  for (const Opener& o : openers) {
    // Without clearing it, the code left by the previous refused opener would satisfy the check
    // below.
    QvSetLastError(0);
    EXPECT_FALSE(o.open(login)) << o.name << " while the device is being logged out";
    if (o.recordsCode) {
      EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE) << o.name;
    }
    EXPECT_EQ(qvsim::open_channels(), 0) << o.name;
  }
  // The running total also catches a channel that was opened and closed again within one call,
  // which the open-channel count in the loop would miss.
  EXPECT_EQ(qvsim::calls("open_channel opened"), opensBefore) << "no channel reached the device";
  qvsim::release_held();
  ASSERT_TRUE(Finishes(logout));
  EXPECT_TRUE(logout.get());
  EXPECT_EQ(qvsim::calls("channel open at logout"), 0);
  EXPECT_EQ(qvsim::open_channels(), 0);
}

// An open whose channel the device is still opening when the logout begins: the
// logout waits for it, and closes what it listed.
TEST_F(LogoutOpenTest, AnOpenUnderWayWhenTheLogoutBeginsIsClosedByIt) {
  struct Case {
    const char* name;
    int32_t type;
    std::function<bool(QVNET_HANDLE)> open;
  };
  const Case cases[] = {
      {"live view", chan_media, [](QVNET_HANDLE l) { return QVNET_RealPlay(l, 0, nullptr) != 0; }},
      {"alarm listening", chan_alarm, [](QVNET_HANDLE l) { return QVNET_StartListen(l) != FALSE; }},
      {"analytics subscription", chan_iva_alarm,
       [](QVNET_HANDLE l) { return QVNET_IVA_ListenAlarmATMIDVR(l, OnIvaAlarm, 0) != FALSE; }},
  };
  // A login ends with its logout, so every case needs a new one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QVNET_HANDLE login = Login();
    ASSERT_NE(login, 0);
    // Armed before the open is launched, so the open is caught inside the engine with its channel
    // unfinished.
    qvsim::hold_next(device_, c.type, qvsim::HoldPoint::kOpen);
    auto opened = std::async(std::launch::async, [&c, login] { return c.open(login); });
    ASSERT_TRUE(qvsim::wait_held(30000));
    auto logout = std::async(std::launch::async, [login] { return QVNET_Logout(login); });
    // The logout has begun (it waits for the open) or, were it not to wait, ended.
    qvtest::Eventually(
        [&] {
          return GetManager().IsDeviceClosing(login) ||
                 logout.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        },
        30000);
    // Released after the logout has begun; an earlier release could let the open finish first and
    // turn this into an ordinary open followed by a logout.
    qvsim::release_held();
    ASSERT_TRUE(Finishes(opened));
    ASSERT_TRUE(Finishes(logout));
    EXPECT_TRUE(logout.get());
    // The open's own result is left unchecked. Whether it reports success or failure, what matters
    // is that no channel remains.
    opened.get();
    EXPECT_EQ(qvsim::calls("channel open at logout"), 0);
    EXPECT_EQ(qvsim::open_channels(), 0);
    EXPECT_NE(GetManager().CheckLoginHandle(login, 0), 0);
  }
}

}  // namespace
