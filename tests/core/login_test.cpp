// Login through the public API against the stand-in engine: the device
// information, what the engine is handed, the failure reasons and their codes, the
// argument checks, the user name's conversion, the player's device code and a link
// that drops while the login is still completing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/manager.h"
#include "platform/os_codepage.h"
#include "qvnetsdk.h"
#include "session_fixture.h"

namespace {

using namespace sessiontest;

static_assert(sizeof(QVNET_LOGIN_DEVICE_INFO) == 53, "the login record is 53 packed bytes");

// A disk list as devices send it: the count in the first word of a head of
// `head` bytes, then 48 bytes per disk.
qvsim::Bytes DiskList(uint32_t count, size_t head, size_t entries) {
  qvsim::Bytes b(head + 48 * entries, 0);
  std::memcpy(b.data(), &count, sizeof(count));
  return b;
}

class LoginTest : public SessionTest {};

TEST_F(LoginTest, FillsTheDeviceInformationFromTheDevice) {
  qvsim::DeviceConfig cfg = DeviceAt(6001, "SERIAL-OF-A-DEVICE-WITH-FORTY-CHARS-XYZ");  // 40 characters
  cfg.device_type = 7;
  cfg.channels = 9;
  cfg.alarm_in = 12;
  cfg.alarm_out = 3;
  qvsim::DeviceId id = qvsim::add_device(cfg);
  qvsim::put_sysinfo(id, 2, DiskList(3, 144, 3));

  QVNET_LOGIN_DEVICE_INFO info;
  std::memset(&info, 0xCC, sizeof(info));
  int32_t error = -1;
  QVNET_HANDLE login = LoginTo(6001, &info, &error);
  ASSERT_NE(login, 0);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(std::string(info.szSerialNumber), cfg.serial.substr(0, 31)) << "31 characters of the serial";
  for (size_t i = 31; i < sizeof(info.szSerialNumber); ++i) EXPECT_EQ(info.szSerialNumber[i], 0) << i;
  EXPECT_EQ(info.byAlarmInCount, 12);
  EXPECT_EQ(info.byAlarmOutCount, 3);
  EXPECT_EQ(info.byDiskCount, 3);
  EXPECT_EQ(info.byDeviceType, 7);
  EXPECT_EQ(info.byChannelCount, 9);
  EXPECT_EQ(GetManager().CheckLoginHandle(login, 0), 0);

  // The engine was told the device's alarm inputs and network-card flag.
  qvsim::Bytes value;
  qvdvr_dev* session = LoginToDevice(login);
  ASSERT_TRUE(qvsim::attribute(session, info_alarm_in_count, &value));
  EXPECT_EQ(value[0], 12);
  EXPECT_TRUE(QVNET_Logout(login));
}

TEST_F(LoginTest, HandsTheEngineTheSettingsAndItsOwnCallbacks) {
  QVNET_SetConnectTime(3000, 2);
  QVNET_HANDLE login = LoginTo();
  ASSERT_NE(login, 0);
  std::vector<qvsim::LoginRecord> logins = qvsim::logins();
  ASSERT_EQ(logins.size(), 1u);
  const qvsim::LoginRecord& r = logins[0];
  EXPECT_EQ(r.address, "127.0.0.1");
  EXPECT_EQ(r.port, 5050);
  EXPECT_EQ(r.user, "admin");
  EXPECT_EQ(r.password, "admin");
  EXPECT_EQ(r.special_capability, 0);
  EXPECT_EQ(r.capability_param, nullptr);
  EXPECT_TRUE(r.has_disconnect_cb && r.has_event_cb && r.has_heartbeat_cb && r.has_error_word);
  EXPECT_EQ(r.user_word, &GetManager());
  EXPECT_EQ(r.wait_ms, 3000);
  EXPECT_EQ(r.connect_tries, 2);
  EXPECT_EQ(r.auto_reconnect, 0) << "no reconnect callback set";
  EXPECT_EQ(r.connect_ms, CManager::kDefaultConnectTime);
  EXPECT_EQ(r.subconn_space_ms, CManager::kDefaultSubConnSpace);
  EXPECT_EQ(r.buffer_size, CManager::kDefaultBufferSize);
  EXPECT_TRUE(QVNET_Logout(login));

  QVNET_SetAutoReconnect(OnReconnect, kReconnectUser);
  login = LoginTo();
  ASSERT_NE(login, 0);
  EXPECT_EQ(qvsim::logins().back().auto_reconnect, 1);
  EXPECT_TRUE(QVNET_Logout(login));
  QVNET_SetConnectTime(CManager::kDefaultWaitTime, CManager::kDefaultTryTimes);
}

// Every engine failure reason becomes one code; 8 and 9 stay crossed.
TEST_F(LoginTest, EachEngineFailureReasonHasItsCode) {
  struct Case {
    int32_t reason;
    uint32_t code;
  };
  const Case cases[] = {
      {1, QVNET_ERROR_LOGIN_REASON1},  {2, QVNET_ERROR_LOGIN_REASON2},  {3, QVNET_ERROR_LOGIN_REASON3},
      {4, QVNET_ERROR_LOGIN_REASON4},  {5, QVNET_ERROR_LOGIN_REASON5},  {6, QVNET_ERROR_LOGIN_REASON6},
      {7, QVNET_ERROR_LOGIN_REASON7},  {8, 0x8000006Du},                {9, 0x8000006Bu},
      {10, QVNET_ERROR_LOGIN_OTHER},   {-1, QVNET_ERROR_LOGIN_OTHER},   {1000, QVNET_ERROR_LOGIN_OTHER},
  };
  const qvsim::DeviceId id = qvsim::default_device();
  for (const Case& c : cases) {
    qvsim::force_login_failure(id, c.reason);
    int32_t error = 0;
    QVNET_LOGIN_DEVICE_INFO info;
    std::memset(&info, 0x5A, sizeof(info));
    EXPECT_EQ(LoginTo(5050, &info, &error), 0) << c.reason;
    EXPECT_EQ(QVNET_GetLastError(), c.code) << c.reason;
    EXPECT_EQ(error, c.reason) << "the caller sees the raw reason";
    EXPECT_EQ(info.byChannelCount, 0x5A) << "a failed login leaves the record alone";
  }
  EXPECT_EQ(CManager::GetLoginError(0), static_cast<int32_t>(QVNET_ERROR_LOGIN_OTHER));
  qvsim::force_login_failure(id, 0);
  EXPECT_EQ(GetManager().GetLoggedInDeviceCount(), 0u);

  // The stand-in's own refusals reach the host the same way.
  int32_t error = 0;
  EXPECT_EQ(QVNET_Login("127.0.0.1", 5050, "admin", "wrong", nullptr, &error), 0);
  EXPECT_EQ(error, qvsim::kReasonBadPassword);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_LOGIN_REASON1);
  EXPECT_EQ(QVNET_Login("127.0.0.1", 5999, "admin", "admin", nullptr, &error), 0);
  EXPECT_EQ(error, qvsim::kReasonUnreachable);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_LOGIN_REASON5);
}

TEST_F(LoginTest, BadArgumentsNeverReachTheEngine) {
  const std::string user64(64, 'u');
  const std::string user65(65, 'u');
  struct Case {
    const char* ip;
    const char* user;
    const char* password;
  };
  const Case cases[] = {{nullptr, "admin", "admin"},
                        {"127.0.0.1", nullptr, "admin"},
                        {"127.0.0.1", "admin", nullptr},
                        {"127.0.0.1", user65.c_str(), "admin"}};
  for (const Case& c : cases) {
    EXPECT_EQ(QVNET_Login(c.ip, 5050, c.user, c.password, nullptr, nullptr), 0);
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  }
  EXPECT_EQ(qvsim::calls("login"), 0);

  // 64 characters are accepted.
  qvsim::DeviceConfig cfg = DeviceAt(6002, "S64");
  cfg.user = user64;
  qvsim::add_device(cfg);
  QVNET_HANDLE login = QVNET_Login("127.0.0.1", 6002, user64.c_str(), "admin", nullptr, nullptr);
  ASSERT_NE(login, 0);
  EXPECT_EQ(qvsim::logins().back().user, user64);
  EXPECT_TRUE(QVNET_Logout(login));
}

TEST_F(LoginTest, NeedsAStartedLibrary) {
  StopLibrary();
  EXPECT_EQ(LoginTo(), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_NOT_INITIALIZED);
  EXPECT_EQ(qvsim::calls("login"), 0);
}

// A name of 64 characters that each take three bytes in UTF-8 reaches the device
// whole and terminated.
TEST_F(LoginTest, UserNameIsConvertedWholeForTheWorstCase) {
  const std::string before = OSGetHostCodePage();
  ASSERT_TRUE(OSSetHostCodePage("CP1252"));
  const std::string host(64, '\x80');  // the euro sign in this code page
  std::string utf8;
  for (int i = 0; i < 64; ++i) utf8 += "\xE2\x82\xAC";
  qvsim::DeviceConfig cfg = DeviceAt(6003, "EURO");
  cfg.user = utf8;
  qvsim::add_device(cfg);
  QVNET_HANDLE login = QVNET_Login("127.0.0.1", 6003, host.c_str(), "admin", nullptr, nullptr);
  OSSetHostCodePage(before.c_str());
  ASSERT_NE(login, 0) << std::hex << QVNET_GetLastError();
  EXPECT_EQ(qvsim::logins().back().user, utf8);
  EXPECT_TRUE(QVNET_Logout(login));
}

TEST_F(LoginTest, HandsThePlayerTheDevicesCode) {
  qvsim::DeviceConfig cfg = DeviceAt(6004, "CODE");
  cfg.player_code = 0x00A1B2;
  qvsim::add_device(cfg);
  QVNET_HANDLE login = LoginTo(6004);
  ASSERT_NE(login, 0);
  EXPECT_EQ(qvplaysim::device_code(), 0x00A1B2u);
  EXPECT_TRUE(QVNET_Logout(login));
}

// A device that answers the login but none of the questions is still logged in,
// with the engine's counts.
TEST_F(LoginTest, ADeviceThatTellsNothingIsStillLoggedIn) {
  qvsim::DeviceConfig cfg = DeviceAt(6005, "QUIET");
  cfg.alarm_in = 6;
  cfg.alarm_out = 2;
  cfg.channels = 4;
  qvsim::DeviceId id = qvsim::add_device(cfg);
  qvsim::set_fault(id, chan_query, qvsim::Fault{true});
  QVNET_LOGIN_DEVICE_INFO info;
  std::memset(&info, 0x77, sizeof(info));
  QVNET_HANDLE login = LoginTo(6005, &info);
  ASSERT_NE(login, 0);
  EXPECT_EQ(info.szSerialNumber[0], 0);
  EXPECT_EQ(info.byAlarmInCount, 6);
  EXPECT_EQ(info.byAlarmOutCount, 2);
  EXPECT_EQ(info.byDiskCount, 0);
  EXPECT_EQ(info.byChannelCount, 4);
  EXPECT_TRUE(QVNET_Logout(login));
}

// Disk lists: the count stands in a head of 144 or 288 bytes before the 48-byte
// entries; any other length, or a count above 128, gives no disks.
TEST_F(LoginTest, DiskCountOnlyFromAWellFormedList) {
  struct Case {
    uint32_t count;
    size_t head;
    size_t entries;
    int expected;
  };
  const Case cases[] = {{3, 144, 3, 3}, {2, 288, 2, 2}, {0, 144, 0, 0},  {3, 148, 3, 0},
                        {3, 144, 2, 0}, {128, 144, 128, 128}, {129, 144, 129, 0}, {0x40000001u, 144, 0, 0}};
  qvsim::DeviceId id = qvsim::add_device(DeviceAt(6006, "DISKS"));
  for (const Case& c : cases) {
    qvsim::put_sysinfo(id, 2, DiskList(c.count, c.head, c.entries));
    QVNET_LOGIN_DEVICE_INFO info;
    QVNET_HANDLE login = LoginTo(6006, &info);
    ASSERT_NE(login, 0);
    EXPECT_EQ(info.byDiskCount, c.expected) << c.count << " disks, head " << c.head << ", " << c.entries;
    EXPECT_TRUE(QVNET_Logout(login));
  }
}

// A link that drops while the login completes is reported once the device is
// listed.
TEST_F(LoginTest, ALinkDownAtTheEndOfTheLoginIsReported) {
  qvsim::DeviceId id = qvsim::add_device(DeviceAt(6007, "DROPS"));
  qvsim::Fault drop;
  drop.disconnect_on_open = true;
  drop.times = 1;
  qvsim::set_fault(id, chan_query, drop);
  QVNET_HANDLE login = LoginTo(6007);
  ASSERT_NE(login, 0);
  ASSERT_TRUE(Recorder::Get().WaitCount(Kind::kDisconnect, 1));
  std::vector<Event> drops = Recorder::Get().Of(Kind::kDisconnect);
  EXPECT_EQ(drops[0].login, login);
  EXPECT_EQ(drops[0].text, "127.0.0.1");
  EXPECT_EQ(drops[0].port, 6007);
  EXPECT_EQ(drops[0].user, kDisconnectUser);
  EXPECT_EQ(GetManager().CheckLoginHandle(login, 0), 0) << "the device stays logged in";
  EXPECT_TRUE(QVNET_Logout(login));
}

}  // namespace
