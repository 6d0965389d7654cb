// Session services through the public API against the stand-in engine: the network
// settings as logins and sub-connections receive them, the device modes, the rights
// built from the device's accounts, flux statistics, the resolve-server and DDNS
// lookups, and the analytics module of a device type.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "alarm/iva_alarm_subscribe.h"
#include "core/manager.h"
#include "core/user_rights.h"
#include "qvdvr/qvdvr_media_sim.h"
#include "qvdvr/qvdvr_services_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"

namespace {

// Selectors for the three account texts that set_user_list stores in the simulated device: rights,
// groups and users. RightsFromTheAccounts fills the three of them before each build.
constexpr uint32_t kRightsList = 1, kGroupsList = 5, kUsersList = 9;

// The memset also clears the reserved words. SetUp and TearDown both apply this block, because the
// settings belong to the one manager and would otherwise carry over from one test to the next.
QVNET_NETWORK_PARAM Defaults() {
  QVNET_NETWORK_PARAM p;
  std::memset(&p, 0, sizeof p);
  p.nWaitTime = CManager::kDefaultWaitTime;
  p.nConnectTime = CManager::kDefaultConnectTime;
  p.nTryTimes = CManager::kDefaultTryTimes;
  p.nSubConnSpace = CManager::kDefaultSubConnSpace;
  p.nDevInfoTime = CManager::kDefaultDevInfoTime;
  p.nBufferSize = CManager::kDefaultBufferSize;
  p.nConnInfoTime = CManager::kDefaultConnInfoTime;
  return p;
}

// Gives each test a reset simulator, default network settings, an initialised library and one open
// login. TearDown then fails the test if the library left channels open or broke a rule the
// simulator watches.
class ServicesTest : public ::testing::Test {
 protected:
  // The order matters: leftovers of an earlier test are stopped before the defaults go in, and the
  // defaults are in place before the login that would pick them up. A failed ASSERT here keeps the
  // test body from running.
  void SetUp() override {
    qvsim::reset();
    Stop();
    QVNET_NETWORK_PARAM d = Defaults();
    QVNET_SetNetworkParam(&d);
    ASSERT_TRUE(QVNET_Init(nullptr, 0));
    device_ = qvsim::default_device();
    login_ = LoginDefault();
    ASSERT_NE(login_, 0);
  }
  // The library is stopped before the counts are read, so a channel that is still open here
  // outlived the cleanup. The violations are read before the reset that starts the simulator
  // afresh.
  void TearDown() override {
    Stop();
    QVNET_NETWORK_PARAM d = Defaults();
    QVNET_SetNetworkParam(&d);
    EXPECT_EQ(qvsim::open_channels(), 0);
    const std::vector<std::string> v = qvsim::violations();
    // Calling front() on an empty vector is undefined, so the message is chosen by the same test.
    // Just the first violation is printed.
    EXPECT_TRUE(v.empty()) << (v.empty() ? std::string() : v.front());
    qvsim::reset();
  }
  // Initialisation is counted, so one cleanup may not be enough. The loop runs until the count is
  // 0 and does nothing if it is 0 already, which lets a test call Stop itself before TearDown
  // does.
  static void Stop() {
    while (GetManager().GetInitRefCount() > 0) QVNET_Cleanup();
  }
  static QVNET_HANDLE LoginDefault() { return QVNET_Login("127.0.0.1", 5050, "admin", "admin", nullptr, nullptr); }
  // Turns the public handle into the device pointer that the simulator's attribute and log
  // functions take.
  qvdvr_dev* Session() const { return LoginToDevice(login_); }
  // Reads the rights attribute straight from the simulated device, one byte per right. EXPECT does
  // not stop the test, so after a failed read the caller still compares whatever the value holds.
  std::vector<uint8_t> Rights() const {
    qvsim::Bytes value;
    EXPECT_TRUE(qvsim::attribute(Session(), info_user_rights, &value));
    return value;
  }
  // Filters the log of attribute writes down to one kind and keeps the order of the calls, so a
  // test can match entry 0 to its first call and entry 1 to its second.
  std::vector<std::pair<int32_t, qvsim::Bytes>> SetInfos(int32_t kind) const {
    std::vector<std::pair<int32_t, qvsim::Bytes>> out;
    for (const auto& e : qvsim::set_info_log(Session()))
      if (e.first == kind) out.push_back(e);
    return out;
  }

  qvsim::DeviceId device_ = 0;
  // The tests do not log this handle out themselves; it is still open when TearDown stops the
  // library.
  QVNET_HANDLE login_ = 0;
};

// ---------------------------------------------------------------------------
// Network settings

TEST_F(ServicesTest, NetworkSettingsReachLoginsAndSubConnections) {
  // What is set and what is expected are separate blocks, because zero and negative fields do not
  // end up as they were given.
  struct Row {
    const char* name;
    QVNET_NETWORK_PARAM set;
    QVNET_NETWORK_PARAM expect;
  };
  const QVNET_NETWORK_PARAM d = Defaults();
  QVNET_NETWORK_PARAM zero;
  std::memset(&zero, 0, sizeof zero);
  QVNET_NETWORK_PARAM wait = zero;
  wait.nWaitTime = 8000;
  QVNET_NETWORK_PARAM waitExpect = d;
  waitExpect.nWaitTime = 8000;
  // Negative fields must leave the defaults in force just as zeros do; INT32_MIN covers the far
  // end of the range.
  QVNET_NETWORK_PARAM negative = zero;
  negative.nWaitTime = -1;
  negative.nConnectTime = -3000;
  negative.nTryTimes = INT32_MIN;
  negative.nBufferSize = -5;
  negative.nReserved[0] = 77;  // ignored
  // The seven settings all differ, so two fields swapped on their way to the engine would show up
  // as a mismatch.
  QVNET_NETWORK_PARAM all = {9000, 3000, 3, 100, 700, 128000, 900, {1, 2, 3, 4, 5}};
  QVNET_NETWORK_PARAM allExpect = all;
  std::memset(allExpect.nReserved, 0, sizeof allExpect.nReserved);
  const Row rows[] = {
      {"all zero", zero, d}, {"one field", wait, waitExpect}, {"negatives", negative, d}, {"all set", all, allExpect}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Starting each row from the defaults keeps the values of the row before from standing in for
    // fields this row leaves at zero.
    QVNET_NETWORK_PARAM reset = Defaults();
    QVNET_SetNetworkParam(&reset);
    QVNET_NETWORK_PARAM set = r.set;
    QVNET_SetNetworkParam(&set);
    QVNET_NETWORK_PARAM got;
    // The fill makes untouched memory visible: a reserved word that is not written reads as four
    // 0x5A bytes, 0x5A5A5A5A.
    std::memset(&got, 0x5A, sizeof got);
    GetManager().GetNetworkParam(&got);
    // These two times are compared in the manager's own copy; the other five settings are compared
    // below in what the engine received at login.
    EXPECT_EQ(got.nDevInfoTime, r.expect.nDevInfoTime);
    EXPECT_EQ(got.nConnInfoTime, r.expect.nConnInfoTime);
    EXPECT_EQ(got.nReserved[0], 0x5A5A5A5A) << "the reserved words stay as they were";

    // A login hands the engine the settings.
    const QVNET_HANDLE second = LoginDefault();
    ASSERT_NE(second, 0);
    // The fixture's login came earlier, so the newest record belongs to the login made in this
    // row.
    const qvsim::LoginRecord login = qvsim::logins().back();
    EXPECT_EQ(login.wait_ms, r.expect.nWaitTime);
    EXPECT_EQ(login.connect_ms, r.expect.nConnectTime);
    EXPECT_EQ(login.connect_tries, r.expect.nTryTimes);
    EXPECT_EQ(login.subconn_space_ms, r.expect.nSubConnSpace);
    EXPECT_EQ(login.buffer_size, r.expect.nBufferSize);
    // So does a live stream's sub-connection.
    const QVNET_HANDLE stream = QVNET_RealPlay(second, 0, nullptr);
    ASSERT_NE(stream, 0);
    const qvsim::MediaOpenRecord open = qvsim::media_opens(device_).back();
    EXPECT_EQ(open.wait_ms, r.expect.nWaitTime);
    EXPECT_EQ(open.connect_ms, r.expect.nConnectTime);
    EXPECT_EQ(open.tries, r.expect.nTryTimes);
    EXPECT_EQ(open.buffer_size, r.expect.nBufferSize);
    // The stream is closed before its login, and both go before the next row, so the newest
    // records there are again that row's own.
    EXPECT_TRUE(QVNET_StopRealPlay(stream));
    EXPECT_TRUE(QVNET_Logout(second));
  }
  QVNET_SetNetworkParam(nullptr);  // changes nothing
  // The null call followed the last row, so the 9000 expected here is the wait time left by the
  // row that sets everything.
  QVNET_NETWORK_PARAM got;
  GetManager().GetNetworkParam(&got);
  EXPECT_EQ(got.nWaitTime, 9000);
}

// ---------------------------------------------------------------------------
// Device modes

TEST_F(ServicesTest, DeviceModesSetTheirAttributes) {
  // Talk modes.
  EXPECT_TRUE(QVNET_SetDeviceMode(login_, 1, nullptr));
  // Switching the mode on and then off leaves two log entries in call order, each value stored as
  // four little-endian bytes: 1 becomes 1, 0, 0, 0.
  EXPECT_TRUE(QVNET_SetDeviceMode(login_, 0, nullptr));
  const auto modes = SetInfos(info_talk_mode);
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_EQ(modes[0].second, (qvsim::Bytes{1, 0, 0, 0}));
  EXPECT_EQ(modes[1].second, (qvsim::Bytes{0, 0, 0, 0}));

  // The talk format: two low halves and a whole word, then 64 zero bytes.
  int32_t format[3] = {0x7A0B0C0D, static_cast<int32_t>(0xFFFF1F40), static_cast<int32_t>(0x80706050)};
  EXPECT_TRUE(QVNET_SetDeviceMode(login_, 2, format));
  const auto formats = SetInfos(info_talk_format);
  ASSERT_EQ(formats.size(), 1u);
  // The 72 bytes are 2 + 2 + 4 for the three values and 64 that must be zero.
  qvsim::Bytes expected(72, 0);
  // Worked through in little-endian order: 0x7A0B0C0D keeps its low half 0x0C0D and gives 0D 0C,
  // 0xFFFF1F40 keeps 0x1F40 and gives 40 1F, and 0x80706050 is kept whole as 50 60 70 80. The high
  // halves are filled so that a wrong cut would show.
  const uint8_t head[8] = {0x0D, 0x0C, 0x40, 0x1F, 0x50, 0x60, 0x70, 0x80};
  std::memcpy(expected.data(), head, sizeof head);
  EXPECT_EQ(formats[0].second, expected);

  // Kind 13 receives the value as it is.
  int32_t anything = 0;
  EXPECT_TRUE(QVNET_SetDeviceMode(login_, 3, &anything));
  const auto kind13 = SetInfos(info_attr13);
  ASSERT_EQ(kind13.size(), 1u);
  // The value handed on is the pointer itself, not the 0 it points to. The log holds four bytes of
  // it, so the expected value is the low 32 bits of the address.
  const uint32_t low = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&anything));
  qvsim::Bytes lowBytes(4);
  std::memcpy(lowBytes.data(), &low, 4);
  EXPECT_EQ(kind13[0].second, lowBytes);

  // Rights, all granted without asking the device.
  int32_t grantAll = 0;
  // Earlier account requests are cleared first, so the empty list checked below speaks for this
  // one call.
  qvsim::clear_records(device_);
  EXPECT_TRUE(QVNET_SetDeviceMode(login_, 4, &grantAll));
  EXPECT_EQ(Rights(), std::vector<uint8_t>(80, 1));
  EXPECT_TRUE(qvsim::user_requests(device_).empty()) << "value 0 asks the device nothing";
}

// A mode or value that is not accepted returns FALSE and leaves the last error alone, while an
// unknown handle does record an error. Callers therefore can't rely on the last error to explain a
// refused mode.
TEST_F(ServicesTest, DeviceModeFailures) {
  struct Row {
    const char* name;
    int32_t mode;
    bool nullValue;
    int32_t rightsChoice;
  };
  const Row rows[] = {{"mode 2 without value", 2, true, 0},
                      {"mode 4 without value", 4, true, 0},
                      {"mode 4 value 2", 4, false, 2},
                      {"mode 5", 5, false, 0},
                      {"mode -1", -1, false, 0}};
  // The log may already hold entries from the login, so the test compares its size before and
  // after instead of expecting it to be empty.
  const size_t before = qvsim::set_info_log(Session()).size();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t words[3] = {r.rightsChoice, 0, 0};
    // A marker value: if a refused call recorded any error of its own, 0x1234 would be gone.
    QvSetLastError(0x1234);
    EXPECT_FALSE(QVNET_SetDeviceMode(login_, r.mode, r.nullValue ? nullptr : words));
    EXPECT_EQ(QVNET_GetLastError(), 0x1234u) << "nothing recorded";
  }
  EXPECT_EQ(qvsim::set_info_log(Session()).size(), before) << "nothing set";
  // An unknown handle.
  EXPECT_FALSE(QVNET_SetDeviceMode(login_ + 8, 0, nullptr));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
}

// ---------------------------------------------------------------------------
// Rights from the device's accounts

TEST_F(ServicesTest, RightsFromTheAccounts) {
  // The refused field lists the positions in the 80-byte rights array that must be 0; all other
  // positions must stay 1.
  struct Row {
    const char* name;
    const char* rights;
    const char* users;
    std::vector<size_t> refused;
  };
  // Records are split by && and fields by a colon. In the first row the device lists right 1,
  // Monitor_03, and right 2, Replay; admin holds just 2, so Monitor_03 at position 5 is refused. A
  // listed right the user does not hold is refused, and a right the device does not list stays
  // granted. If the login's user is missing, all listed rights the table knows are refused, here 5
  // and 76, although guest holds both. Of two users with one name the first counts.
  const Row rows[] = {
      {"a right the user lacks", "1:Monitor_03:m&&2:Replay:r", "1:admin:pw:1:2:", {5}},
      {"other letter case", "1:monitor_03:m", "1:Admin:pw:1::", {5}},
      {"held rights stay granted", "1:Monitor_03:m&&2:NetPreview_16:n", "1:ADMIN:pw:1:2,1:", {}},
      {"the user missing", "1:Monitor_03:m&&7:DataFormat:d", "1:guest:pw:1:1,7:", {5, 76}},
      {"names the table lacks", "1:Monitor_17:m&&2:Everything:e", "1:admin:pw:1::", {}},
      {"first user of the name", "1:CtrPanel:c", "1:admin:pw:1::&&2:admin:pw:1:1:", {0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    qvsim::set_user_list(device_, kRightsList, r.rights);
    qvsim::set_user_list(device_, kGroupsList, "1:all::");
    qvsim::set_user_list(device_, kUsersList, r.users);
    // Value 1 builds the rights from the lists set above, where value 0 would grant everything
    // without reading them.
    int32_t build = 1;
    ASSERT_TRUE(QVNET_SetDeviceMode(login_, 4, &build));
    // Mirrors the rule under test: everything starts granted and refusals are taken away.
    std::vector<uint8_t> expected(80, 1);
    for (size_t p : r.refused) expected[p] = 0;
    EXPECT_EQ(Rights(), expected);
  }
}

TEST_F(ServicesTest, RightsOfAnUnreadableTableAreAllGranted) {
  qvsim::Fault refuse;
  // With the account channel refused no lists can be read, so value 1 ends with the same 80
  // granted rights as value 0, and the call still returns TRUE.
  refuse.refuse_open = true;
  qvsim::set_fault(device_, chan_user_info, refuse);
  int32_t build = 1;
  EXPECT_TRUE(QVNET_SetDeviceMode(login_, 4, &build));
  EXPECT_EQ(Rights(), std::vector<uint8_t>(80, 1));
}

TEST(UserRightNames, TableHoldsItsPositions) {
  struct Row {
    size_t position;
    const char* name;
  };
  // Numbered names follow their plain name directly, so Monitor_03 is at 2 + 3 = 5, Replay_16 at
  // 19 + 16 = 35 and NetPreview_16 at 36 + 16 = 52. The rights array is indexed by these
  // positions, so moving a name changes which right is refused.
  const Row rows[] = {{0, "CtrPanel"},      {2, "Monitor"},       {3, "Monitor_01"},    {18, "Monitor_16"},
                      {19, "Replay"},       {35, "Replay_16"},    {36, "NetPreview"},   {52, "NetPreview_16"},
                      {53, "Record"},       {65, "AutoMaintain"}, {66, "GeneralConfig"}, {76, "DataFormat"}};
  for (const Row& r : rows) {
    EXPECT_STREQ(UserRightName(r.position), r.name);
    // The size passed here counts the closing NUL; the field below is looked up without one.
    EXPECT_EQ(FindUserRight(r.name, std::strlen(r.name) + 1), static_cast<int32_t>(r.position));
  }
  EXPECT_EQ(UserRightName(77), nullptr);
  // A name field without a NUL is read within its size.
  const char field[8] = {'R', 'e', 'c', 'o', 'r', 'd', 'X', 'Y'};
  // Six characters read as Record, position 53; all eight read as RecordXY, which is no name in
  // the table. The match must be whole, not a prefix.
  EXPECT_EQ(FindUserRight(field, 6), 53);
  EXPECT_EQ(FindUserRight(field, sizeof field), -1);
}

// ---------------------------------------------------------------------------
// Flux

TEST_F(ServicesTest, FluxOfTheDevice) {
  // A second argument of 0 asks for the flux of the device itself rather than of one stream.
  qvsim::set_flux(device_, 123456, 0, 0);
  EXPECT_EQ(QVNET_GetStatiscFlux(login_, 0), 123456);
  qvsim::set_flux(device_, -40, 0, 0);
  QvSetLastError(0);
  // Any count below zero is reported as -1, so -40 does not come back as it is. The last error
  // holds the same -1 as an unsigned value, 0xFFFFFFFF.
  EXPECT_EQ(QVNET_GetStatiscFlux(login_, 0), -1);
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);

  qvsim::Fault refuse;
  refuse.refuse_open = true;
  qvsim::set_fault(device_, chan_flux, refuse);
  // The error code is both the return value and the last error; the cast is there because the
  // function returns a signed number.
  EXPECT_EQ(QVNET_GetStatiscFlux(login_, 0), static_cast<int32_t>(QVNET_ERROR_OPEN_CHANNEL));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_OPEN_CHANNEL);
  qvsim::Fault closeFails;
  closeFails.close_fails = true;
  // This fault takes the place of the refusal. The channel now opens and a flux of 5 is available,
  // yet a failed close still turns the result into an error.
  qvsim::set_fault(device_, chan_flux, closeFails);
  qvsim::set_flux(device_, 5, 0, 0);
  EXPECT_EQ(QVNET_GetStatiscFlux(login_, 0), static_cast<int32_t>(QVNET_ERROR_CLOSE_CHANNEL));
  qvsim::clear_faults(device_);

  // An unknown login gives 0, which is also a possible flux, so the last error is what tells the
  // two apart.
  EXPECT_EQ(QVNET_GetStatiscFlux(login_ + 8, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
}

TEST_F(ServicesTest, FluxOfAStream) {
  qvsim::set_flux(device_, 777, 0, 0);
  const QVNET_HANDLE stream = QVNET_RealPlay(login_, 0, nullptr);
  ASSERT_NE(stream, 0);
  EXPECT_EQ(QVNET_GetStatiscFlux(login_, stream), 777);
  // A handle of neither live view nor playback.
  QvSetLastError(0);
  // The login is valid here and the stream handle is not. Unlike the unknown login above, this
  // returns the error code itself.
  EXPECT_EQ(QVNET_GetStatiscFlux(login_, stream + 1), static_cast<int32_t>(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_TRUE(QVNET_StopRealPlay(stream));
}

// ---------------------------------------------------------------------------
// Resolve server

class ResolveTest : public ServicesTest {
 protected:
  // The base goes first because it resets the simulator; a server added before it would not
  // survive.
  void SetUp() override {
    ServicesTest::SetUp();
    qvsim::DeviceConfig cfg;
    cfg.address = "127.0.0.1";
    cfg.port = 6060;
    cfg.user = "";
    cfg.password = "";
    cfg.serial = "QVSIM-RESOLVE";
    server_ = qvsim::add_device(cfg);
    qvsim::set_resolve_entry(server_, "cam-7", "10.20.30.40");
    // Fills the 32-byte address field to its end, leaving no room for a NUL.
    qvsim::set_resolve_entry(server_, "long", std::string(32, '9'));
  }
  // Looks a name up into a 40-byte buffer whose bytes past 32 must stay untouched.
  QVNET_BOOL Lookup(const char* name, std::string* address) {
    // The 0x55 fill lets the loop below see any write past the 32 bytes the caller's buffer must
    // offer.
    std::memset(out_, 0x55, sizeof out_);
    const QVNET_BOOL ok = QVNET_GetDVRIPByResolveSvr("127.0.0.1", 6060, name,
                                                     static_cast<uint16_t>(std::strlen(name)), 0, 0, out_);
    for (size_t i = 32; i < sizeof out_; ++i) EXPECT_EQ(out_[i], 0x55) << i;
    if (ok) *address = std::string(out_, strnlen(out_, 32));
    // Checked after failed lookups as well: whatever the outcome, no session to the server may
    // stay behind.
    EXPECT_TRUE(qvsim::sessions(server_).empty()) << "the server's session was logged out and released";
    return ok;
  }
  qvsim::DeviceId server_ = 0;
  // A member rather than a local, so that a test can look at single bytes after Lookup has
  // returned.
  char out_[40];
};

TEST_F(ResolveTest, AnswerHoldsTheAddress) {
  std::string address;
  ASSERT_TRUE(Lookup("cam-7", &address));
  EXPECT_EQ(address, "10.20.30.40");
  // The newest login is the one the lookup made for itself; it asks for no automatic reconnection.
  const qvsim::LoginRecord login = qvsim::logins().back();
  EXPECT_EQ(login.user, "");
  EXPECT_EQ(login.password, "");
  EXPECT_EQ(login.auto_reconnect, 0);
  EXPECT_EQ(login.port, 6060);
  const std::vector<qvsim::RequestRecord> asked = qvsim::requests(server_);
  // One lookup is one query, and its text is the bare name without a closing NUL.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].kind, 100u);
  EXPECT_EQ(std::string(asked[0].text.begin(), asked[0].text.end()), "cam-7");
  // 32 bytes without a NUL: cut to 31 characters and terminated.
  ASSERT_TRUE(Lookup("long", &address));
  EXPECT_EQ(address, std::string(31, '9'));
  EXPECT_EQ(out_[31], '\0');
}

TEST_F(ResolveTest, FailuresAreRecorded) {
  struct Row {
    const char* name;
    qvsim::Fault fault;
    int32_t loginReason;
    const char* lookup;
    uint32_t code;
  };
  qvsim::Fault shortReply;
  // A full reply is 160 bytes; one byte less is already refused.
  shortReply.short_by = 1;  // 159 bytes
  qvsim::Fault silent;
  silent.never_answer = true;
  qvsim::Fault refuse;
  refuse.refuse_open = true;
  // Different causes share a code: a short reply and an unknown name both end as a bad reply, and
  // a refused login looks like a query that got no answer.
  const Row rows[] = {
      {"159 bytes", shortReply, 0, "cam-7", QVNET_ERROR_BAD_REPLY},
      {"unknown name", {}, 0, "nobody", QVNET_ERROR_BAD_REPLY},
      {"no reply", silent, 0, "cam-7", QVNET_ERROR_TIMEOUT},
      {"query refused", refuse, 0, "cam-7", QVNET_ERROR_OPEN_CHANNEL},
      {"login refused", {}, qvsim::kReasonBadPassword, "cam-7", QVNET_ERROR_TIMEOUT},
  };
  QVNET_NETWORK_PARAM quick;
  std::memset(&quick, 0, sizeof quick);
  // A short wait keeps the row without a reply quick. The other fields are zero and so stay at
  // their defaults; TearDown puts the wait time back.
  quick.nWaitTime = 150;
  QVNET_SetNetworkParam(&quick);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    qvsim::clear_faults(server_);
    qvsim::set_fault(server_, chan_query, r.fault);
    // Reason 0 lifts the refusal, so rows without one log in normally.
    qvsim::force_login_failure(server_, r.loginReason);
    std::string address;
    EXPECT_FALSE(Lookup(r.lookup, &address));
    EXPECT_EQ(QVNET_GetLastError(), r.code);
  }
  // The last row left logins refused; that is lifted so the checks below fail for their arguments
  // alone.
  qvsim::clear_faults(server_);
  qvsim::force_login_failure(server_, 0);
  EXPECT_FALSE(QVNET_GetDVRIPByResolveSvr("127.0.0.1", 6060, nullptr, 0, 0, 0, out_));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_FALSE(QVNET_GetDVRIPByResolveSvr("127.0.0.1", 6060, "cam-7", 5, 0, 0, nullptr));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  Stop();
  EXPECT_FALSE(QVNET_GetDVRIPByResolveSvr("127.0.0.1", 6060, "cam-7", 5, 0, 0, out_));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_TIMEOUT) << "no engine";
}

// ---------------------------------------------------------------------------
// DDNS

TEST_F(ServicesTest, DdnsLookupPassesItsArgumentsOn) {
  int32_t w[5] = {1, 2, 3, 4, 5};
  qvsim::set_ddns_result(42);
  // A marker that must survive both lookups, the successful one and the one that returns -3.
  QvSetLastError(0x2222);
  EXPECT_EQ(QVNET_GetIPByDDNSID("127.0.0.1", 8080, &w[0], &w[1], &w[2], &w[3], &w[4]), 42);
  EXPECT_EQ(QVNET_GetLastError(), 0x2222u) << "nothing recorded";
  qvsim::set_ddns_result(-3);
  EXPECT_EQ(QVNET_GetIPByDDNSID("localhost", 9, &w[0], &w[1], &w[2], &w[3], &w[4]), -3);
  EXPECT_EQ(QVNET_GetLastError(), 0x2222u) << "a failed lookup records nothing";
  const std::vector<qvsim::DdnsCall> calls = qvsim::ddns_calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].address, "127.0.0.1");
  EXPECT_EQ(calls[0].port, 8080);
  // The pointers themselves are compared, not the numbers behind them: the engine must get the
  // caller's own five words.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(calls[0].words[i], &w[i]);
  EXPECT_EQ(calls[0].timeout_ms, 5000);
  EXPECT_EQ(calls[1].address, "127.0.0.1") << "a host name is resolved first";

  // The third word is null here. One missing pointer is enough to refuse the call.
  EXPECT_EQ(QVNET_GetIPByDDNSID("127.0.0.1", 8080, &w[0], &w[1], nullptr, &w[3], &w[4]), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(QVNET_GetIPByDDNSID(nullptr, 8080, &w[0], &w[1], &w[2], &w[3], &w[4]), 0);
  // 65536 is one past the highest port and would become 0 in 16 bits, so it must be refused and
  // not cut.
  EXPECT_EQ(QVNET_GetIPByDDNSID("127.0.0.1", 65536, &w[0], &w[1], &w[2], &w[3], &w[4]), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  // Still the two calls from above: the refused ones did not get as far as the engine.
  EXPECT_EQ(qvsim::ddns_calls().size(), 2u);
  Stop();
  EXPECT_EQ(QVNET_GetIPByDDNSID("127.0.0.1", 8080, &w[0], &w[1], &w[2], &w[3], &w[4]), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_NOT_INITIALIZED);
}

// ---------------------------------------------------------------------------
// Analytics module by device type

TEST_F(ServicesTest, AnalyticsModuleByDeviceType) {
  CManager& m = GetManager();
  struct Row {
    int32_t type;
    CIDVRAlarmUpSubcrible* module;
  };
  // The module pointers are read from the manager after SetUp has initialised the library. Types
  // 145 and 1 have no module and must give null.
  const Row rows[] = {{141, m.m_pPlateIdSubcrible},
                      {142, m.m_pStaffcountSubcrible},
                      {143, m.m_pBZSSubcrible},
                      {145, nullptr},
                      {150, m.m_pATMSubcrible},
                      {151, m.m_pSSBSubcrible},
                      {152, m.m_pFaceSubcrible},
                      {153, m.m_pAtmSsbSubcrible},
                      {1, nullptr}};
  // Each device gets a port of its own, 7100 to 7108 for the nine rows, so that a login reaches
  // the device with the type under test.
  uint16_t port = 7100;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    qvsim::DeviceConfig cfg;
    cfg.port = port++;
    cfg.device_type = r.type;
    qvsim::add_device(cfg);
    const QVNET_HANDLE h = QVNET_Login("127.0.0.1", cfg.port, "admin", "admin", nullptr, nullptr);
    ASSERT_NE(h, 0);
    EXPECT_EQ(m.GetIVAAlarmModule(h), r.module);
    EXPECT_TRUE(QVNET_Logout(h));
  }
}

}  // namespace
