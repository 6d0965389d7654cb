// Users and rights: the list reads of both generations, the request texts of the
// operations and their results, text bounds and code-page conversion, and the
// exports end to end.
#include <memory>

#include "config/reply_waiter.h"
#include "config_fixture.h"
#include "platform/os_codepage.h"

namespace cfgtest {
namespace {

constexpr uint32_t kRights = 1, kGroups = 5, kUsers = 9;

class UsersTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    table_.reset(new QVNET_USERINFO_TABLE());
    tableEx_.reset(new QVNET_USERINFO_TABLE_EX());
    SetLists("1:GeneralConf:all", "1:admin:1,2:", "1:admin:pw:1:1,2:boss");
    UseVersion("2.19");
  }
  void TearDown() override {
    ASSERT_TRUE(OSSetHostCodePage(nullptr));
    ConfigTest::TearDown();
  }

  void SetLists(const std::string& rights, const std::string& groups, const std::string& users) {
    qvsim::set_user_list(device_, kRights, rights);
    qvsim::set_user_list(device_, kGroups, groups);
    qvsim::set_user_list(device_, kUsers, users);
  }
  // A device without the long-name ability group, telling its version only.
  void UseVersion(const std::string& version) {
    qvsim::put_sysinfo(device_, kSysInfoAbilityList, Text("FTP:1:Record"));
    qvsim::put_sysinfo(device_, kSysInfoVersion, Text(version));
  }
  // Request texts of the operation kinds the device received.
  std::vector<std::string> OperationTexts() {
    std::vector<std::string> out;
    for (const qvsim::UserRecord& r : qvsim::user_requests(device_))
      if (r.kind != kRights && r.kind != kGroups && r.kind != kUsers) out.push_back(r.text);
    return out;
  }

  std::unique_ptr<QVNET_USERINFO_TABLE> table_;
  std::unique_ptr<QVNET_USERINFO_TABLE_EX> tableEx_;
};

// Copies a text into a field, without its NUL when it fills the field.
void Put(char* field, size_t size, const char* text) {
  const size_t n = std::strlen(text);
  std::memcpy(field, text, n < size ? n : size);
}

QVNET_USERINFO_GROUP Group(uint32_t id, const char* name, std::vector<uint32_t> rights, const char* memo) {
  QVNET_USERINFO_GROUP g;
  std::memset(&g, 0, sizeof g);
  g.dwID = id;
  Put(g.name, sizeof g.name, name);
  g.dwRightNum = static_cast<uint32_t>(rights.size());
  for (size_t i = 0; i < rights.size(); ++i) g.rights[i] = rights[i];
  Put(g.memo, sizeof g.memo, memo);
  return g;
}

QVNET_USERINFO_USER User(uint32_t id, const char* name, const char* password, uint32_t group,
                         std::vector<uint32_t> rights, const char* memo, uint8_t reusable) {
  QVNET_USERINFO_USER u;
  std::memset(&u, 0, sizeof u);
  u.dwID = id;
  u.dwGroupID = group;
  Put(u.name, sizeof u.name, name);
  Put(u.passWord, sizeof u.passWord, password);
  u.dwRightNum = static_cast<uint32_t>(rights.size());
  for (size_t i = 0; i < rights.size(); ++i) u.rights[i] = rights[i];
  Put(u.memo, sizeof u.memo - 1, memo);
  u.byReusable = reusable;
  return u;
}

QVNET_USERINFO_USER_EX UserEx(uint32_t id, const char* name, const char* password, uint32_t group, const char* memo) {
  QVNET_USERINFO_USER_EX u;
  std::memset(&u, 0, sizeof u);
  u.dwID = id;
  u.dwGroupID = group;
  Put(u.name, sizeof u.name, name);
  Put(u.passWord, sizeof u.passWord, password);
  Put(u.memo, sizeof u.memo, memo);
  return u;
}

std::string Many(const std::string& item, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? "&&" : "") + item;
  return out;
}

TEST(UserRecords, NativeSizes) {
  EXPECT_EQ(sizeof(QVNET_USERINFO_RIGHT), 68u);
  EXPECT_EQ(sizeof(QVNET_USERINFO_GROUP), 848u);
  EXPECT_EQ(sizeof(QVNET_USERINFO_GROUP_EX), 856u);
  EXPECT_EQ(sizeof(QVNET_USERINFO_USER), 864u);
  EXPECT_EQ(sizeof(QVNET_USERINFO_USER_EX), 912u);
  EXPECT_EQ(sizeof(QVNET_USERINFO_TABLE), 203376u);
  EXPECT_EQ(sizeof(QVNET_USERINFO_TABLE_EX), 213392u);
}

TEST(UserStatus, EveryTypeAndStatus) {
  const int32_t O = -1;  // a status without a code of its own
  const int32_t A = E(QVNET_ERROR_INVALID_ARG), R = E(QVNET_ERROR_DEVICE_REFUSED);
  struct Row {
    int32_t status;
    int32_t codes[7];
  };
  const Row rows[] = {
      {0, {0, 0, 0, 0, 0, 0, 0}},
      {1, {A, A, A, A, A, A, A}},
      {2, {E(QVNET_ERROR_ADD_GROUP_STATUS2), O, E(QVNET_ERROR_MOD_GROUP_STATUS2), E(QVNET_ERROR_USER_STATUS2), O,
           E(QVNET_ERROR_USER_STATUS2), O}},
      {3, {E(QVNET_ERROR_ADD_GROUP_STATUS3), O, O, O, O, O, O}},
      {4, {O, E(QVNET_ERROR_GROUP_STATUS4), E(QVNET_ERROR_GROUP_STATUS4), E(QVNET_ERROR_GROUP_STATUS4),
           E(QVNET_ERROR_USER_STATUS4), E(QVNET_ERROR_USER_STATUS4), O}},
      {5, {O, E(QVNET_ERROR_DEL_GROUP_STATUS5), E(QVNET_ERROR_MOD_GROUP_STATUS5), O, O, O, O}},
      {6, {O, R, R, E(QVNET_ERROR_USER_STATUS6), R, E(QVNET_ERROR_USER_STATUS6), R}},
      {7, {O, O, O, O, O, O, O}},
      {8, {O, O, O, O, O, O, E(QVNET_ERROR_PASSWORD_STATUS8)}},
      {9, {O, O, O, O, O, O, E(QVNET_ERROR_PASSWORD_STATUS9)}},
      {10, {O, O, O, O, O, O, E(QVNET_ERROR_PASSWORD_STATUS10)}},
      {11, {E(QVNET_ERROR_ADD_GROUP_STATUS11), O, O, O, O, O, E(QVNET_ERROR_PASSWORD_STATUS11)}},
      {12, {O, O, O, E(QVNET_ERROR_ADD_USER_STATUS12), O, O, O}},
      {13, {O, O, O, O, O, O, O}},
      {-2, {O, O, O, O, O, O, O}},
  };
  for (const Row& row : rows)
    for (uint32_t type = 0; type < 7; ++type)
      EXPECT_EQ(CDevConfig::MapUserOperateStatus(type, row.status), row.codes[type])
          << "status " << row.status << " type " << type;
  EXPECT_EQ(CDevConfig::MapUserOperateStatus(7, 0), A);
}

TEST_F(UsersTest, QueryReadsAllThreeListsAndCompletesRightNames) {
  SetLists("1:NetConf:net&&2:NetConfig:cfg&&3:AlarmConf:a", "1:admin:1,2,3:top&&2:guest::",
           "1:admin:secret:1:1,2:boss&&2:guest:gp:2::");
  ASSERT_EQ(Config().QueryUserInfo(login_, table_.get(), kWait), 0);
  ASSERT_EQ(table_->dwRightNum, 3u);
  EXPECT_STREQ(table_->rightList[0].name, "NetConfig");
  EXPECT_STREQ(table_->rightList[1].name, "NetConfig");
  EXPECT_STREQ(table_->rightList[2].name, "AlarmConfig");
  EXPECT_STREQ(table_->rightList[0].memo, "net");
  ASSERT_EQ(table_->dwGroupNum, 2u);
  EXPECT_EQ(table_->groupList[0].dwRightNum, 3u);
  EXPECT_EQ(table_->groupList[0].rights[2], 3u);
  EXPECT_STREQ(table_->groupList[1].name, "guest");
  EXPECT_EQ(table_->groupList[1].dwRightNum, 0u);
  ASSERT_EQ(table_->dwUserNum, 2u);
  EXPECT_EQ(std::string(table_->userList[0].passWord, 6), "secret");
  EXPECT_EQ(table_->userList[1].dwGroupID, 2u);
  EXPECT_EQ(table_->dwReusableFlag, 0u);
}

TEST_F(UsersTest, QueryResultLadder) {
  struct Case {
    const char* name;
    uint32_t kind;  // list given the status
    int32_t status;
    int32_t expected;
  };
  const Case cases[] = {
      {"rights status 3", kRights, 3, E(QVNET_ERROR_DEVICE_QUERY)},
      {"rights status 6", kRights, 6, E(QVNET_ERROR_BAD_REPLY)},
      {"rights status 2", kRights, 2, E(QVNET_ERROR_BAD_REPLY)},
      {"groups status 3", kGroups, 3, E(QVNET_ERROR_DEVICE_QUERY)},
      {"groups status 6", kGroups, 6, E(QVNET_ERROR_DEVICE_REFUSED)},
      {"groups status 1", kGroups, 1, E(QVNET_ERROR_BAD_REPLY)},
      {"users status 3", kUsers, 3, E(QVNET_ERROR_DEVICE_QUERY)},
      {"users status 6", kUsers, 6, E(QVNET_ERROR_DEVICE_REFUSED)},
      {"users status -1", kUsers, -1, E(QVNET_ERROR_BAD_REPLY)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (uint32_t kind : {kRights, kGroups, kUsers}) qvsim::set_user_status(device_, kind, 0);
    qvsim::set_user_status(device_, c.kind, c.status);
    qvsim::clear_records(device_);
    EXPECT_EQ(Config().QueryUserInfo(login_, table_.get(), kWait), c.expected);
    const std::vector<qvsim::UserRecord> asked = qvsim::user_requests(device_);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().kind, c.kind) << "the first failure ends the call";
    // Lists read before the failure stay.
    if (c.kind != kRights) {
      EXPECT_EQ(table_->dwRightNum, 1u);
    }
    EXPECT_EQ(Config().QueryUserInfoEx(login_, tableEx_.get(), kWait), c.expected);
  }
}

TEST_F(UsersTest, QueryOfAListTheDeviceLacks) {
  qvsim::set_user_list(device_, kGroups, "");
  EXPECT_EQ(Config().QueryUserInfo(login_, table_.get(), kWait), 0) << "an empty list is an answer";
  EXPECT_EQ(table_->dwGroupNum, 0u);
}

TEST_F(UsersTest, QueryFailsOnAnswersWithoutAListAndOnSilence) {
  QVNET_USERINFO_TABLE* t = table_.get();
  // A reply shorter than its header carries no status: a bad reply.
  CReplyWaiter waiter;
  char buffer[16] = {0};
  uint32_t length = 0;
  waiter.Prepare(buffer, sizeof buffer, &length);
  EXPECT_EQ(CDevConfig::QueryUserInfoCallBack(nullptr, "abc", 3, 0, &waiter), -1);
  EXPECT_EQ(waiter.nResult, -1);

  // An operation answer that never came is a bad reply, not a success.
  CReplyWaiter opWaiter;
  opWaiter.Prepare(nullptr, 0, nullptr);
  EXPECT_EQ(CDevConfig::OperateUserInfoCallBack(nullptr, nullptr, 0, 4, nullptr), -1);
  EXPECT_EQ(CDevConfig::OperateUserInfoCallBack(nullptr, nullptr, 0, 4, &opWaiter), 1);
  EXPECT_EQ(CDevConfig::OperateUserInfoCallBack(nullptr, nullptr, 0, 0, &opWaiter), 1);
  EXPECT_EQ(opWaiter.nResult, 4) << "a second delivery changes nothing";

  // A second recorder without lists: refused answers, or none at all.
  qvsim::DeviceConfig cfg = qvsim::device_config(device_);
  cfg.port = static_cast<uint16_t>(cfg.port + 1);
  qvsim::DeviceId other = 0;
  const LoginHandle second = AddDevice(cfg, &other);
  ASSERT_NE(second, 0);
  qvsim::set_unknown_request(other, qvsim::UnknownRequest::kFail);
  EXPECT_EQ(Config().QueryUserInfo(second, t, kWait), E(QVNET_ERROR_BAD_REPLY));
  qvsim::set_unknown_request(other, qvsim::UnknownRequest::kIgnore);
  EXPECT_EQ(Config().QueryUserInfo(second, t, kShortWait), E(QVNET_ERROR_TIMEOUT));
  EXPECT_EQ(Config().QueryUserInfo(login_, nullptr, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().QueryUserInfo(0x1234, t, kWait), E(QVNET_ERROR_INVALID_HANDLE));
}

TEST_F(UsersTest, NoWaitSendsTheThreeQueriesAndFillsNothing) {
  table_->dwRightNum = 77;
  EXPECT_EQ(Config().QueryUserInfo(login_, table_.get(), 0), 0);
  EXPECT_EQ(table_->dwRightNum, 0u);
  EXPECT_EQ(table_->dwUserNum, 0u);
  EXPECT_EQ(qvsim::user_requests(device_).size(), 3u);
}

TEST_F(UsersTest, PlainListsAreBoundedAndRefuseTooManyItems) {
  struct Case {
    const char* name;
    std::string rights, groups, users;
    int32_t expected;
  };
  const Case cases[] = {
      {"200 users fit", "1:r:m", "1:g::", Many("1:u:p:1::", 200), 0},
      {"201 users fail", "1:r:m", "1:g::", Many("1:u:p:1::", 201), -1},
      {"21 groups fail", "1:r:m", Many("1:g::", 21), "1:u:p:1::", -1},
      {"201 rights fail", Many("1:r:m", 201), "1:g::", "1:u:p:1::", -1},
      {"a right name of 33 characters", "1:" + std::string(33, 'n') + ":m", "1:g::", "1:u:p:1::", -1},
      {"a group name of 9 bytes", "1:r:m", "1:ninechars::", "1:u:p:1::", -1},
      {"a password of 9 bytes", "1:r:m", "1:g::", "1:u:ninechars:1::", -1},
      {"a user of five fields", "1:r:m", "1:g::", "1:u:p:1:", -1},
      {"a reusable field of two characters", "1:r:m", "1:g::", "1:u:p:1:::10", -1},
      {"201 right numbers", "1:r:m", "", "1:u:p:1::", -1},
      {"a right number of 8 digits", "1:r:m", "1:g:12345678:", "1:u:p:1::", -1},
      {"an item over the item buffer", "1:r:" + std::string(1100, 'm'), "1:g::", "1:u:p:1::", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string groups = c.groups;
    if (groups.empty()) {
      std::string list;
      for (int i = 0; i < 201; ++i) list += (i ? "," : "") + std::to_string(i);
      groups = "1:g:" + list + ":";
    }
    SetLists(c.rights, groups, c.users);
    EXPECT_EQ(Config().QueryUserInfo(login_, table_.get(), kWait), c.expected);
  }
  SetLists("1:r:m", "1:g::", Many("1:u:p:1::", 200));
  ASSERT_EQ(Config().QueryUserInfo(login_, table_.get(), kWait), 0);
  EXPECT_EQ(table_->dwUserNum, 200u);
}

TEST_F(UsersTest, ExtendedListsCutTooManyItems) {
  SetLists("1:r:m", "1:g::", Many("1:u:p:1::", 201));
  ASSERT_EQ(Config().QueryUserInfoEx(login_, tableEx_.get(), kWait), 0);
  EXPECT_EQ(tableEx_->dwUserNum, 200u);
  SetLists("1:r:m", Many("1:g::", 25), "1:u:p:1::");
  ASSERT_EQ(Config().QueryUserInfoEx(login_, tableEx_.get(), kWait), 0);
  EXPECT_EQ(tableEx_->dwGroupNum, 20u);
}

TEST_F(UsersTest, ReusableFieldOfThePlainList) {
  struct Case {
    const char* users;
    uint8_t reusable;
    uint32_t flag;
  };
  const Case cases[] = {
      {"1:u:p:1::", 0, 0},
      {"1:u:p:1:::0", 0, 1},
      {"1:u:p:1:::1", 1, 1},
      {"1:u:p:1:::x", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.users);
    qvsim::set_user_list(device_, kUsers, c.users);
    ASSERT_EQ(Config().QueryUserInfo(login_, table_.get(), kWait), 0);
    EXPECT_EQ(table_->userList[0].byReusable, c.reusable);
    EXPECT_EQ(table_->dwReusableFlag, c.flag);
  }
}

TEST_F(UsersTest, ReusableFlagOfTheExtendedListFollowsTheLastItem) {
  qvsim::set_user_list(device_, kUsers, "1:a:p:1::&&2:b:p:1:::3");
  ASSERT_EQ(Config().QueryUserInfoEx(login_, tableEx_.get(), kWait), 0);
  EXPECT_EQ(tableEx_->dwMode, 1u);
  EXPECT_EQ(tableEx_->userList[1].dwReusable, 3u);
  qvsim::set_user_list(device_, kUsers, "2:b:p:1:::1&&1:a:p:1::");
  ASSERT_EQ(Config().QueryUserInfoEx(login_, tableEx_.get(), kWait), 0);
  EXPECT_EQ(tableEx_->dwMode, 0u);
}

// Numbers beyond their 32-bit fields are none (they would wrap to other numbers);
// -1 is the field's unsigned form, as atoi-style reading gave it.
TEST_F(UsersTest, NumbersOfTheListsStayWithinTheirFields) {
  SetLists("4294967297:r:m", "99999999999:g:1,-1:", "99999999999:u:p:4294967298:1,7:");
  ASSERT_EQ(Config().QueryUserInfo(login_, table_.get(), kWait), 0);
  EXPECT_EQ(table_->rightList[0].dwID, 0u);
  EXPECT_EQ(table_->groupList[0].dwID, 0u);
  EXPECT_EQ(table_->groupList[0].rights[1], 0xFFFFFFFFu);
  EXPECT_EQ(table_->userList[0].dwID, 0u);
  EXPECT_EQ(table_->userList[0].dwGroupID, 0u);
  EXPECT_EQ(table_->userList[0].rights[1], 7u);

  SetLists("4294967297:r:m", "1:g:4294967297,-1:", "99999999999:u:p:1:4294967297,7::4294967297");
  ASSERT_EQ(Config().QueryUserInfoEx(login_, tableEx_.get(), kWait), 0);
  EXPECT_EQ(tableEx_->rightList[0].dwID, 0u);
  EXPECT_EQ(tableEx_->groupList[0].rights[0], 0u);
  EXPECT_EQ(tableEx_->groupList[0].rights[1], 0xFFFFFFFFu);
  EXPECT_EQ(tableEx_->userList[0].dwID, 0u);
  EXPECT_EQ(tableEx_->userList[0].rights[0], 0u);
  EXPECT_EQ(tableEx_->userList[0].rights[1], 7u);
  EXPECT_EQ(tableEx_->userList[0].dwReusable, 0u);
}

TEST_F(UsersTest, ReusableListSetsOnlyItsAbilityBit) {
  SetLists("1:r:m", "1:g::", "1:u:p:1:::1");
  uint32_t flags = 0x2;
  ASSERT_NE(Device()->fn->set_info(Device(), info_ability_flags, flags), 0);
  ASSERT_EQ(Config().QueryUserInfo(login_, table_.get(), kWait), 0);
  ASSERT_NE(Device()->fn->get_info(Device(), info_ability_flags, &flags), 0);
  EXPECT_EQ(flags, 0x3u) << "the other ability bits are kept";
}

TEST_F(UsersTest, ExtendedNameLengthFollowsTheDevice) {
  struct Case {
    const char* name;
    std::string abilities;
    int block9Byte1;  // -1: no block 9
    std::string version;
    unsigned char nameLen;
    uint32_t mode;
  };
  const Case cases[] = {
      {"version 2.2", "FTP:1:Record", -1, "2.2", 16, 2},
      {"version 2.19", "FTP:1:Record", -1, "2.19", 8, 0},
      {"version 3.0", "FTP:1:Record", -1, "3.0", 16, 2},
      {"long-name group and block 9 over 8", "Karvo.a4.9:1:Login", 16, "1.0", 16, 2},
      {"long-name group and block 9 of 8", "Karvo.a4.9:1:Login", 8, "1.0", 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::put_sysinfo(device_, kSysInfoAbilityList, Text(c.abilities));
    if (c.block9Byte1 >= 0) {
      Bytes block(32, 0);
      block[1] = static_cast<uint8_t>(c.block9Byte1);
      qvsim::put_sysinfo(device_, kSysInfoBlock9, block);
    }
    qvsim::put_sysinfo(device_, kSysInfoVersion, Text(c.version));
    qvsim::set_user_list(device_, kUsers, "1:sixteen_chars_:pw:1::");
    const int32_t expected = c.nameLen == 16 ? 0 : -1;
    EXPECT_EQ(Config().QueryUserInfoEx(login_, tableEx_.get(), kWait), expected);
    EXPECT_EQ(tableEx_->byNameLen, c.nameLen);
    EXPECT_EQ(tableEx_->byPasswordLen, c.nameLen);
    EXPECT_EQ(tableEx_->dwMode, c.mode);
    if (expected == 0) {
      EXPECT_EQ(std::string(tableEx_->userList[0].name), "sixteen_chars_");
    }
  }
}

TEST_F(UsersTest, OperationTexts) {
  const QVNET_USERINFO_GROUP g = Group(3, "ops", {1, 5, 9}, "team");
  const QVNET_USERINFO_GROUP oldG = Group(2, "old", {1}, "x");
  const QVNET_USERINFO_USER u = User(7, "bob", "newpw", 3, {1, 2}, "memo", 1);
  const QVNET_USERINFO_USER oldU = User(6, "bobby", "oldpw", 2, {}, "", 0);
  struct Case {
    uint32_t type;
    const void* first;
    const void* second;
    uint32_t ability;
    const char* text;
  };
  const Case cases[] = {
      {0, &g, nullptr, 0, "3:ops:1,5,9:team"},
      {1, &g, nullptr, 0, "ops"},
      {2, &g, &oldG, 0, "old:2:ops:1,5,9:team"},
      {3, &u, nullptr, 0, "7:bob:newpw:3:1,2:memo"},
      {3, &u, nullptr, 1, "7:bob:newpw:3:1,2:memo:1"},
      {4, &u, nullptr, 1, "bob"},
      {5, &u, &oldU, 0, "bobby:6:bob:oldpw:3:1,2:memo"},
      {5, &oldU, &u, 1, "bob:7:bobby:newpw:2:::0"},
      {6, &u, &oldU, 1, "bobby:oldpw:newpw:newpw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    qvsim::set_attribute_u32(device_, info_ability_flags, c.ability);
    Device()->fn->set_info(Device(), info_ability_flags, c.ability);
    qvsim::set_user_status(device_, kUsers, 0);
    qvsim::clear_records(device_);
    const size_t before = OperationTexts().size();
    // The device answers every operation with status 0 here.
    for (uint32_t kind : {2u, 3u, 4u, 6u, 7u, 8u, 10u}) qvsim::set_user_status(device_, kind, 0);
    EXPECT_EQ(Config().OperateUserInfo(login_, c.type, c.first, c.second, kWait), 0);
    const std::vector<std::string> texts = OperationTexts();
    ASSERT_EQ(texts.size(), before + 1);
    EXPECT_EQ(texts.back(), c.text);
  }
}

TEST_F(UsersTest, OperationResultsFromTheDevice) {
  const QVNET_USERINFO_GROUP g = Group(3, "ops", {}, "");
  const QVNET_USERINFO_USER u = User(7, "bob", "pw", 3, {}, "", 0);
  const QVNET_USERINFO_GROUP_EX gx = {3, "ops", 0, {0}, ""};
  const QVNET_USERINFO_USER_EX ux = UserEx(7, "bob", "pw", 3, "");
  const uint32_t kinds[7] = {2, 3, 4, 6, 7, 8, 10};
  for (uint32_t type = 0; type < 7; ++type) {
    const void* record = type <= 2 ? static_cast<const void*>(&g) : static_cast<const void*>(&u);
    const void* recordEx = type <= 2 ? static_cast<const void*>(&gx) : static_cast<const void*>(&ux);
    for (int32_t status : {1, 7, 0}) {
      SCOPED_TRACE(testing::Message() << "type " << type << " status " << status);
      qvsim::set_user_status(device_, kinds[type], status);
      const int32_t expected = status == 1 ? E(QVNET_ERROR_INVALID_ARG) : (status == 7 ? -1 : 0);
      EXPECT_EQ(Config().OperateUserInfo(login_, type, record, record, kWait), expected);
      EXPECT_EQ(Config().OperateUserInfoEx(login_, type, recordEx, recordEx, kWait), expected);
    }
  }
  // A wait of 0 sends the operation only.
  qvsim::set_user_status(device_, 7, 4);
  EXPECT_EQ(Config().OperateUserInfo(login_, 4, &u, nullptr, 0), 0);
}

TEST_F(UsersTest, OperationArgumentsAreCheckedBeforeTheDevice) {
  ASSERT_TRUE(OSSetHostCodePage("GBK"));
  QVNET_USERINFO_GROUP g = Group(1, "", {}, "");
  // Four double-byte characters: 8 bytes here, 12 in UTF-8.
  std::memcpy(g.name, "\xB9\xDC\xC0\xED\xD4\xB1\xD7\xE9", 8);
  QVNET_USERINFO_GROUP tooManyRights = Group(1, "g", {}, "");
  tooManyRights.dwRightNum = 201;
  QVNET_USERINFO_USER u = User(1, "u", "p", 1, {}, "", 0);
  QVNET_USERINFO_USER tooManyUserRights = u;
  tooManyUserRights.dwRightNum = 0xFFFFFFFFu;
  struct Case {
    const char* name;
    uint32_t type;
    const void* first;
    const void* second;
  };
  const Case cases[] = {
      {"delete group, name of 12 UTF-8 bytes", 1, &g, nullptr},
      {"add group, right count beyond the record", 0, &tooManyRights, nullptr},
      {"add user, right count beyond the record", 3, &tooManyUserRights, nullptr},
      {"modify group without the old one", 2, &g, nullptr},
      {"modify user without the old one", 5, &u, nullptr},
      {"change password without the old one", 6, &u, nullptr},
      {"no record", 0, nullptr, nullptr},
      {"type 7", 7, &u, &u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::clear_records(device_);
    EXPECT_EQ(Config().OperateUserInfo(login_, c.type, c.first, c.second, kWait), E(QVNET_ERROR_INVALID_ARG));
    EXPECT_TRUE(OperationTexts().empty());
  }
  EXPECT_EQ(Config().OperateUserInfo(0x1234, 0, &g, nullptr, kWait), E(QVNET_ERROR_INVALID_HANDLE));
}

TEST_F(UsersTest, ExtendedOperationsUseTheDeviceNameLength) {
  const QVNET_USERINFO_USER_EX longName = UserEx(1, "twelve_chars", "pw", 1, "");
  qvsim::set_user_list(device_, kUsers,
                       "1:twelve_chars:pw:1::&&2:" + std::string(16, 'n') + ":" + std::string(16, 'p') + ":1::");
  UseVersion("2.19");
  qvsim::clear_records(device_);
  EXPECT_EQ(Config().OperateUserInfoEx(login_, 4, &longName, nullptr, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_TRUE(OperationTexts().empty());
  UseVersion("2.2");
  EXPECT_EQ(Config().OperateUserInfoEx(login_, 4, &longName, nullptr, kWait), 0);
  ASSERT_EQ(OperationTexts().size(), 1u);
  EXPECT_EQ(OperationTexts()[0], "twelve_chars");
  // A full 16-byte name without its NUL is read within its field.
  QVNET_USERINFO_USER_EX full = UserEx(1, "", "pw", 1, "");
  std::memset(full.name, 'n', sizeof full.name);
  std::memset(full.passWord, 'p', sizeof full.passWord);
  qvsim::clear_records(device_);
  EXPECT_EQ(Config().OperateUserInfoEx(login_, 6, &full, &full, kWait), 0);
  ASSERT_EQ(OperationTexts().size(), 1u);
  EXPECT_EQ(OperationTexts()[0], std::string(16, 'n') + ":" + std::string(16, 'p') + ":" + std::string(16, 'p') +
                                     ":" + std::string(16, 'p'));
}

TEST_F(UsersTest, NamesAndMemosAreConvertedAtTheBoundary) {
  ASSERT_TRUE(OSSetHostCodePage("GBK"));
  // "管理" in UTF-8 on the device, GBK on the host; a memo of 30 characters and an
  // "é" that, converted, would reach the memo's always-zero last byte.
  const std::string memo = std::string(30, 'm') + "\xC3\xA9";
  SetLists("1:r:m", "1:\xE7\xAE\xA1\xE7\x90\x86::", "1:\xE7\xAE\xA1\xE7\x90\x86:p:1::" + memo);
  ASSERT_EQ(Config().QueryUserInfo(login_, table_.get(), kWait), 0);
  EXPECT_STREQ(table_->groupList[0].name, "\xB9\xDC\xC0\xED");
  EXPECT_STREQ(table_->userList[0].name, "\xB9\xDC\xC0\xED");
  EXPECT_EQ(std::string(table_->userList[0].memo), std::string(30, 'm')) << "cut on a whole character";
  EXPECT_EQ(table_->userList[0].memo[31], 0);

  // A device name of three such characters (9 bytes) does not fit 8.
  qvsim::set_user_list(device_, kUsers, "1:\xE7\xAE\xA1\xE7\x90\x86\xE5\x91\x98:p:1::");
  EXPECT_EQ(Config().QueryUserInfo(login_, table_.get(), kWait), -1);

  // The host's GBK name goes out in UTF-8.
  qvsim::set_user_list(device_, kUsers, "1:\xE7\xAE\xA1\xE7\x90\x86:p:1::");
  const QVNET_USERINFO_USER u = User(1, "\xB9\xDC\xC0\xED", "p", 1, {}, "", 0);
  qvsim::clear_records(device_);
  EXPECT_EQ(Config().OperateUserInfo(login_, 4, &u, nullptr, kWait), 0);
  ASSERT_EQ(OperationTexts().size(), 1u);
  EXPECT_EQ(OperationTexts()[0], "\xE7\xAE\xA1\xE7\x90\x86");
}

TEST_F(UsersTest, ExportsEndToEnd) {
  EXPECT_EQ(QVNET_QueryUserInfo(login_, table_.get(), kWait), TRUE);
  EXPECT_EQ(table_->dwUserNum, 1u);
  EXPECT_EQ(QVNET_QueryUserInfoEx(login_, tableEx_.get(), kWait), TRUE);
  EXPECT_EQ(tableEx_->dwUserNum, 1u);
  QVNET_USERINFO_USER u = User(2, "eve", "pw", 1, {}, "", 0);
  EXPECT_EQ(QVNET_OperateUserInfo(login_, QVNET_USER_OP_ADD_USER, &u, nullptr, kWait), TRUE);
  QVNET_USERINFO_USER_EX ux = UserEx(3, "mallory", "pw", 1, "");
  EXPECT_EQ(QVNET_OperateUserInfoEx(login_, QVNET_USER_OP_ADD_USER, &ux, nullptr, kWait), TRUE);
  EXPECT_NE(qvsim::user_list(device_, kUsers).find("mallory"), std::string::npos);

  EXPECT_EQ(QVNET_OperateUserInfo(login_, QVNET_USER_OP_ADD_USER, &u, nullptr, kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_USER_STATUS2);
  EXPECT_EQ(QVNET_OperateUserInfoEx(login_, -1, &ux, nullptr, kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  qvsim::set_user_status(device_, kGroups, 6);
  EXPECT_EQ(QVNET_QueryUserInfo(login_, table_.get(), kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_DEVICE_REFUSED);
  EXPECT_EQ(QVNET_QueryUserInfoEx(login_, nullptr, kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  const QVNET_HANDLE bad = 0x1234;
  EXPECT_EQ(QVNET_QueryUserInfo(bad, table_.get(), kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_EQ(QVNET_OperateUserInfoEx(bad, 0, &ux, nullptr, kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace cfgtest
