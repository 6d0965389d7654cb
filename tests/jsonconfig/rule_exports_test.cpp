// The eight JSON-RPC analysis exports against the stand-in's analytics device: exact
// requests, the request counter, the capability probe, the status table, set then
// get, and two devices used from several threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "jsonconfig/json_access.h"
#include "jsonconfig/json_channel_fixture.h"
#include "jsonconfig/rule_rpc.h"
#include "qvdvr/qvdvr_rules_sim.h"

namespace {

using Table = std::unique_ptr<QVNET_IVA_CHANNEL_RULE_CFG[]>;
// Value-initialised, so entries a test does not set are zero, which the memcmp after a set and a
// get depends on.
Table NewTable() { return Table(new QVNET_IVA_CHANNEL_RULE_CFG[QVNET_IVA_RULE_CHANNEL_NUM]()); }
constexpr int kWait = 2000;
// Planted as the last error before a call, so that a 0 afterwards shows that the call cleared it.
constexpr uint32_t kSentinel = 0x12345678u;

// Adds a device with the analysis ability, used through login_rules_, next to the one that the
// base fixture logs in to as login_. That one lacks the ability and serves the refusal tests.
class RuleExportsTest : public JsonDeviceTest {
 protected:
  void SetUp() override {
    JsonDeviceTest::SetUp();
    rules_ = qvsim::add_rules_device(5071, 4);
    ASSERT_NE(rules_, 0);
    login_rules_ = Login("127.0.0.1", 5071);
    ASSERT_NE(login_rules_, 0);
  }
  void TearDown() override {
    // TearDown also runs when an assertion in SetUp stopped it early, so the handle may still be
    // 0.
    if (login_rules_ != 0) Logout(login_rules_);
    JsonDeviceTest::TearDown();
  }
  // Keeps only the texts sent on the JSON-RPC channel, in the order of the records, so that tests
  // can compare them by index.
  std::vector<std::string> RpcSent(qvsim::DeviceId id) const {
    std::vector<std::string> out;
    for (const qvsim::JsonRecord& r : qvsim::json_records(id)) {
      if (r.channel_type == chan_json_rpc) out.push_back(r.text);
    }
    return out;
  }
  void ScriptRpc(const qvsim::JsonReply& reply) {
    // The reply is captured by value, because the responder stays installed after the caller's
    // local reply has gone. Each later request gets this same answer, so a scripted reply that has
    // to pass the id check must carry the id of the next request.
    qvsim::rpc_set_responder(rules_, [reply](const std::string&, qvsim::JsonReply* out) {
      *out = reply;
      return true;
    });
  }
  qvsim::DeviceId rules_ = 0;
  QVNET_HANDLE login_rules_ = 0;
};

std::string Id(int id) { return "{\"id\":" + std::to_string(id) + ","; }

TEST_F(RuleExportsTest, GetSendsTheExactRequestAndReadsTheSeededTables) {
  Table t = NewTable();
  // RpcRequestId gives the id that the next request will use, and reading it does not take it. A
  // completed exchange then moves it on by one.
  const int id = RpcRequestId();
  QvSetLastError(static_cast<int32_t>(kSentinel));
  ASSERT_TRUE(QVNET_GetRuleCfg(login_rules_, 2, t.get(), kWait));
  EXPECT_EQ(LastError(), 0u) << "a completed exchange clears the last error";
  ASSERT_EQ(RpcSent(rules_).size(), 1u);
  EXPECT_EQ(RpcSent(rules_)[0], Id(id) + "\"method\":\"configManager.getConfig\",\"params\":{\"channel\":2,"
                                         "\"name\":\"VideoAnalyseRule\"}}\n");
  EXPECT_EQ(RpcRequestId(), id + 1);
  const QVNET_IVA_RULE_INFO& r = t[0].stRule[0];
  EXPECT_EQ(t[0].nTableNum, 1);
  EXPECT_EQ(r.nRuleNum, 1);
  EXPECT_STREQ(r.szName, "Yard");
  EXPECT_EQ(r.nRuleType, 32);
  EXPECT_EQ(r.uConfig.stCrossRegion.nActionNum, 2);
  EXPECT_EQ(r.uConfig.stCrossRegion.nAction[1], 2);  // "Inside"
  EXPECT_EQ(r.stTimeSection[1][0].nBeginHour, 8);
  EXPECT_EQ(r.stTimeSection[1][0].nEndHour, 18);
  // 4 is bit 2, so the seeded rule records on channel 2.
  EXPECT_EQ(r.dwRecordChannels, 4u);

  // Channels outside 0..31 read every channel.
  for (int ch : {40, -5}) {
    // Cleared on each pass, so that index 0 is the request of this pass.
    qvsim::json_clear(rules_);
    const int next = RpcRequestId();
    ASSERT_TRUE(QVNET_GetRuleCfg(login_rules_, ch, t.get(), kWait)) << ch;
    EXPECT_EQ(RpcSent(rules_)[0], Id(next) + "\"method\":\"configManager.getConfig\",\"params\":{\"name\":"
                                               "\"VideoAnalyseRule\"}}\n");
    // Without a channel the reply holds the tables of all 4 channels, where the read of channel 2
    // alone gave one table in block 0.
    EXPECT_EQ(t[0].nTableNum, 4);
    EXPECT_EQ(t[3].stRule[0].nRuleType, 50);
    EXPECT_EQ(t[0].stRule[0].uConfig.stCrossLine.stSizeFilter.stCalibrateBox[0].stCenterPoint.x, 352);
  }
}

TEST_F(RuleExportsTest, SetThenGetReturnsTheWrittenTable) {
  Table t = NewTable();
  // Starts from what the device has, so the set below writes the seeded rule back together with
  // the added one.
  ASSERT_TRUE(QVNET_GetRuleCfg(login_rules_, 1, t.get(), kWait));
  QVNET_IVA_RULE_INFO& added = t[0].stRule[1];
  std::strcpy(added.szName, "Gate");
  added.bEnable = 1;
  added.nRuleType = 30;
  added.uConfig.stCrossLine.nDetectLineNum = 2;
  added.uConfig.stCrossLine.stDetectLine[0] = {10, 10};
  added.uConfig.stCrossLine.stDetectLine[1] = {300, 10};
  added.stPtzLink[1] = {1, 4};
  // The count is in the first entry. Without raising it to 2, the rule added at index 1 would not
  // be written.
  t[0].stRule[0].nRuleNum = 2;
  qvsim::json_clear(rules_);
  const int id = RpcRequestId();
  ASSERT_TRUE(QVNET_SetRuleCfg(login_rules_, 1, t.get(), kWait));
  EXPECT_EQ(LastError(), 0u);
  EXPECT_EQ(RpcRequestId(), id + 1);
  const std::string sent = RpcSent(rules_).at(0);
  // rfind with position 0 matches only at the start, so this is a prefix check; the rest of the
  // table is left to the comparison after the next get.
  EXPECT_EQ(sent.rfind(Id(id) + "\"method\":\"configManager.setConfig\",\"params\":{\"channel\":1,\"name\":"
                                 "\"VideoAnalyseRule\",\"table\":[{", 0), 0u) << sent;
  Table back = NewTable();
  ASSERT_TRUE(QVNET_GetRuleCfg(login_rules_, 1, back.get(), kWait));
  EXPECT_EQ(back[0].stRule[0].nRuleNum, 2);
  // A full byte comparison works because the entry was zero before its fields were set, and the
  // table read back starts from zero too.
  EXPECT_EQ(std::memcmp(&back[0].stRule[1], &t[0].stRule[1], sizeof added), 0);
  EXPECT_EQ(back[0].stRule[1].stPtzLink[1].nValue, 4) << "a read-modify-write keeps the PTZ links";
  EXPECT_NE(qvsim::rules_config(rules_, "VideoAnalyseRule", 1).find("\"Gate\""), std::string::npos);

  // Channel 40 is sent as it is (the device refuses it); -1 sends none.
  qvsim::json_clear(rules_);
  QVNET_SetRuleCfg(login_rules_, 40, t.get(), kWait);  // the device answers "result":false
  EXPECT_NE(RpcSent(rules_).at(0).find("\"channel\":40"), std::string::npos);
  qvsim::json_clear(rules_);
  EXPECT_TRUE(QVNET_SetRuleCfg(login_rules_, -1, t.get(), kWait));
  EXPECT_EQ(RpcSent(rules_).at(0).find("\"channel\""), std::string::npos);
}

TEST_F(RuleExportsTest, ARecordWithoutWordsIsRefusedAndNothingSent) {
  Table t = NewTable();
  t[0].stRule[0].nRuleNum = 1;
  // Type 58 has no word, so the text cannot be built. The call fails with the same code as for a
  // null record, before anything goes out.
  t[0].stRule[0].nRuleType = 58;
  ASSERT_FALSE(QVNET_SetRuleCfg(login_rules_, 0, t.get(), kWait));
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_TRUE(RpcSent(rules_).empty());
  EXPECT_FALSE(QVNET_SetRuleCfg(login_rules_, 0, nullptr, kWait));
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
}

TEST_F(RuleExportsTest, NoTrafficWithoutTheAbility) {
  Table t = NewTable();
  QVNET_IVA_CHANNEL_MODULES_CFG modules = {};
  QVNET_CONTROL_INTELLIGENCE control = {};
  EXPECT_FALSE(QVNET_GetRuleCfg(login_, 0, t.get(), kWait));
  EXPECT_EQ(LastError(), QVNET_ERROR_IVA_RPC_UNSUPPORTED);
  EXPECT_FALSE(QVNET_SetModuleCfg(login_, 0, &modules, kWait));
  EXPECT_EQ(LastError(), QVNET_ERROR_IVA_RPC_UNSUPPORTED);
  EXPECT_FALSE(QVNET_ControlIntelligence(login_, &control, kWait));
  EXPECT_EQ(LastError(), QVNET_ERROR_IVA_RPC_UNSUPPORTED);
  // None of the three calls, whether get, set or control, has put a request on the wire.
  EXPECT_TRUE(Sent(chan_json_rpc).empty());
  // A handle that is not logged in fails the probe first.
  EXPECT_FALSE(QVNET_GetRuleCfg(static_cast<QVNET_HANDLE>(0x1234), 0, t.get(), kWait));
  EXPECT_EQ(LastError(), QVNET_ERROR_IVA_RPC_UNSUPPORTED);
}

TEST_F(RuleExportsTest, TheCounterAcrossSuccessTimeoutAndARefusedReply) {
  Table t = NewTable();
  int id = RpcRequestId();
  ASSERT_TRUE(QVNET_GetRuleCfg(login_rules_, 0, t.get(), kWait));
  EXPECT_EQ(RpcRequestId(), ++id);
  qvsim::Fault silent;
  silent.never_answer = true;
  qvsim::set_fault(rules_, chan_json_rpc, silent);
  // The short wait keeps the silent device from holding up the test.
  EXPECT_FALSE(QVNET_GetRuleCfg(login_rules_, 0, t.get(), 300));
  EXPECT_EQ(LastError(), QVNET_ERROR_TIMEOUT);
  EXPECT_EQ(RpcRequestId(), id) << "a failed exchange does not advance";
  qvsim::clear_faults(rules_);
  qvsim::JsonReply wrong;
  // The counter never handed out -3, so the reply parses but fails the id check.
  wrong.text = "{\"id\":-3,\"result\":true,\"params\":{}}";
  ScriptRpc(wrong);
  std::memset(t.get(), 0x5A, sizeof(QVNET_IVA_CHANNEL_RULE_CFG));
  EXPECT_FALSE(QVNET_GetRuleCfg(login_rules_, 0, t.get(), kWait));
  EXPECT_EQ(LastError(), QVNET_ERROR_IVA_RULE_PARSE);
  EXPECT_EQ(RpcRequestId(), id + 1) << "a completed exchange advances even when its reply is refused";
  EXPECT_EQ(t[0].nTableNum, 0) << "zeroed before the id check";
  const std::vector<std::string> sent = RpcSent(rules_);
  // Three requests went out: the first success, the one that timed out and the one with the wrong
  // reply. The last two carry the same id, since only a completed exchange advances the counter.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[1].rfind(Id(id), 0), 0u);
  EXPECT_EQ(sent[2].rfind(Id(id), 0), 0u) << "the timed-out id is used again";
}

TEST_F(RuleExportsTest, DeviceStatusWords) {
  // Statuses 1 and 5 share one error code, and 7 is reported as a bad reply. Each row runs a get
  // and a set, which must agree on the code.
  struct Case { int32_t status; uint32_t want; };
  const Case cases[] = {{1, QVNET_ERROR_JSON_STATUS5}, {2, QVNET_ERROR_JSON_STATUS2}, {3, QVNET_ERROR_JSON_STATUS3},
                        {4, QVNET_ERROR_DEVICE_REFUSED}, {5, QVNET_ERROR_JSON_STATUS5}, {6, QVNET_ERROR_JSON_STATUS6},
                        {7, QVNET_ERROR_BAD_REPLY}};
  for (const Case& c : cases) {
    qvsim::JsonReply r;
    r.status = c.status;
    ScriptRpc(r);
    Table t = NewTable();
    EXPECT_FALSE(QVNET_GetRuleCfg(login_rules_, 0, t.get(), kWait)) << c.status;
    EXPECT_EQ(LastError(), c.want) << c.status;
    QVNET_IVA_CHANNEL_GLOBAL_CFG g = {};
    EXPECT_FALSE(QVNET_SetGlobalCfg(login_rules_, 0, &g, kWait)) << c.status;
    EXPECT_EQ(LastError(), c.want) << c.status;
  }
}

TEST_F(RuleExportsTest, AReplyOfExactlyTheCapacityIsReadWhole) {
  // A valid reply padded with blanks to exactly 512000 bytes.
  std::string text = "{\"id\":" + std::to_string(RpcRequestId()) +
                     ",\"result\":true,\"params\":{\"table\":[{\"Name\":\"edge\"}]}}";
  // JSON allows blanks after the value, so the padded text is still valid and exactly fills the
  // capacity. At 65536 bytes a chunk it takes eight, seven full ones and a last one of 53248
  // bytes.
  text.resize(512000, ' ');
  qvsim::JsonReply r;
  r.text = text;
  r.chunk_size = 65536;
  ScriptRpc(r);
  Table t = NewTable();
  ASSERT_TRUE(QVNET_GetRuleCfg(login_rules_, 0, t.get(), kWait));
  EXPECT_STREQ(t[0].stRule[0].szName, "edge");
}

TEST_F(RuleExportsTest, ModulesGlobalCapabilitiesAndModuleStates) {
  QVNET_IVA_CHANNEL_MODULES_CFG modules = {};
  ASSERT_TRUE(QVNET_GetModuleCfg(login_rules_, 1, &modules, kWait));
  EXPECT_EQ(modules.nModuleNum, 1);
  EXPECT_EQ(modules.stModule[0].bEnable, 1);
  EXPECT_EQ(modules.stModule[0].nSensitivity, 5);
  EXPECT_EQ(modules.stModule[0].nObjectTypeNum, 2);
  EXPECT_EQ(modules.stModule[0].nDetectRegionNum, 4);
  modules.stModule[0].nSensitivity = 8;
  modules.stModule[0].nExcludeRegionNum = 2;
  // Point 0 of the two stays at 0,0 and must come back as well, since the whole record is compared
  // afterwards.
  modules.stModule[0].stExcludeRegion[1] = {50, 60};
  ASSERT_TRUE(QVNET_SetModuleCfg(login_rules_, 1, &modules, kWait));
  QVNET_IVA_CHANNEL_MODULES_CFG again = {};
  ASSERT_TRUE(QVNET_GetModuleCfg(login_rules_, 1, &again, kWait));
  EXPECT_EQ(std::memcmp(&again, &modules, sizeof modules), 0);

  QVNET_IVA_CHANNEL_GLOBAL_CFG global = {};
  ASSERT_TRUE(QVNET_GetGlobalCfg(login_rules_, 0, &global, kWait));
  EXPECT_STREQ(global.szSceneType, "Normal");
  EXPECT_EQ(global.nCameraHeight, 300);
  EXPECT_EQ(global.nCalibrateBoxNum, 1);
  EXPECT_EQ(global.stCalibrateBox[0].dRatio, 1.5);
  global.nCameraAngle = 45;
  global.nMeasureMode = 1;
  ASSERT_TRUE(QVNET_SetGlobalCfg(login_rules_, 0, &global, kWait));
  QVNET_IVA_CHANNEL_GLOBAL_CFG g2 = {};
  ASSERT_TRUE(QVNET_GetGlobalCfg(login_rules_, 0, &g2, kWait));
  EXPECT_EQ(std::memcmp(&g2, &global, sizeof global), 0);

  QVNET_INTELLIGENCE_CHANNEL_INFO info = {};
  qvsim::json_clear(rules_);
  const int id = RpcRequestId();
  ASSERT_TRUE(QVNET_GetIntelligenceInfo(login_rules_, &info, kWait));
  EXPECT_EQ(RpcSent(rules_).at(0), Id(id) + "\"method\":\"devVideoAnalyse.getCaps\"}\n");
  EXPECT_EQ(info.nChannelNum, 4);
  EXPECT_EQ(info.stChannel[3].bSupported, 1);
  // Rule type n is bit n % 32 of word n / 32. Types 30 and 31 are in word 0, and 32 and 50 are
  // bits 0 and 18 of word 1. Object types fit in one word: 1, 2 and 6 are the bits set.
  EXPECT_EQ(info.stChannel[0].dwRuleTypeMask[0], (1u << 30) | (1u << 31));
  EXPECT_EQ(info.stChannel[0].dwRuleTypeMask[1], (1u << 0) | (1u << 18));
  EXPECT_EQ(info.stChannel[0].dwObjectTypeMask, (1u << 1) | (1u << 2) | (1u << 6));
  EXPECT_EQ(info.stChannel[0].nMaxRules, 10);

  QVNET_CONTROL_INTELLIGENCE control = {};
  control.nStateNum = 1;
  control.stState[0] = {2, 0, 0};
  qvsim::json_clear(rules_);
  // Taken before the control call, to show that switching a module off changes the module's state
  // and not the channel's rules.
  const std::string before = qvsim::rules_config(rules_, "VideoAnalyseRule", 2);
  const int cid = RpcRequestId();
  ASSERT_TRUE(QVNET_ControlIntelligence(login_rules_, &control, kWait));
  EXPECT_EQ(RpcSent(rules_).at(0), Id(cid) + "\"method\":\"devVideoAnalyse.setModuleState\",\"params\":{\"states\":"
                                             "[{\"Channel\":2,\"Enable\":false,\"Module\":0}]}}\n");
  EXPECT_EQ(qvsim::rules_config(rules_, "VideoAnalyseRule", 2), before) << "the rule table stays";
  QVNET_IVA_CHANNEL_MODULES_CFG m2 = {};
  ASSERT_TRUE(QVNET_GetModuleCfg(login_rules_, 2, &m2, kWait));
  EXPECT_EQ(m2.stModule[0].bEnable, 0);
}

TEST_F(RuleExportsTest, RefusedRepliesOfTheOtherGets) {
  struct Case { const char* what; std::string text; };
  const std::vector<Case> cases = {
      {"result false", "{\"id\":%,\"result\":false}"},
      {"table of the wrong type", "{\"id\":%,\"result\":true,\"params\":{\"table\":\"x\",\"caps\":3}}"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // The placeholder becomes the id of the next request, so the refusal comes from the content of
    // the reply and not from a wrong id.
    text.replace(text.find('%'), 1, std::to_string(RpcRequestId()));
    qvsim::JsonReply r;
    r.text = text;
    ScriptRpc(r);
    QVNET_IVA_CHANNEL_MODULES_CFG m;
    std::memset(&m, 0x22, sizeof m);
    EXPECT_FALSE(QVNET_GetModuleCfg(login_rules_, 0, &m, kWait)) << c.what;
    EXPECT_EQ(LastError(), QVNET_ERROR_IVA_RULE_PARSE) << c.what;
    EXPECT_EQ(m.nModuleNum, 0) << c.what;
    // The first get was a completed exchange and advanced the counter although its reply was
    // refused, so the text is made again with the new id.
    text = c.text;
    text.replace(text.find('%'), 1, std::to_string(RpcRequestId()));
    r.text = text;
    ScriptRpc(r);
    QVNET_INTELLIGENCE_CHANNEL_INFO info = {};
    EXPECT_FALSE(QVNET_GetIntelligenceInfo(login_rules_, &info, kWait)) << c.what;
    EXPECT_EQ(LastError(), QVNET_ERROR_IVA_RULE_PARSE) << c.what;
  }
}

TEST_F(RuleExportsTest, TwoDevicesFromSeveralThreads) {
  const qvsim::DeviceId second = qvsim::add_rules_device(5072, 4);
  const QVNET_HANDLE login2 = Login("127.0.0.1", 5072);
  ASSERT_NE(login2, 0);
  std::atomic<int> failures{0};
  // Each thread has its own table and its own channel: 0 and 1 on the first device, 2 and 3 on the
  // second. No two threads write the same rules, so the last scene id written to each is 9.
  auto work = [&](QVNET_HANDLE login, int channel) {
    Table t = NewTable();
    for (int k = 0; k < 10; ++k) {
      // A failed get skips the set, so an unread table is not written to the device.
      if (!QVNET_GetRuleCfg(login, channel, t.get(), 5000)) { ++failures; continue; }
      t[0].stRule[0].nSceneId = k;
      if (!QVNET_SetRuleCfg(login, channel, t.get(), 5000)) ++failures;
    }
  };
  std::vector<std::thread> threads;
  for (int ch = 0; ch < 2; ++ch) {
    threads.emplace_back(work, login_rules_, ch);
    threads.emplace_back(work, login2, ch + 2);
  }
  // All threads have ended before the counter and the devices' tables are looked at.
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_NE(qvsim::rules_config(second, "VideoAnalyseRule", 2).find("\"SceneId\":9"), std::string::npos);
  EXPECT_NE(qvsim::rules_config(rules_, "VideoAnalyseRule", 1).find("\"SceneId\":9"), std::string::npos);
  // TearDown here logs out only login_rules_, so the second login is closed in the test.
  Logout(login2);
}

}  // namespace
