// The alarm-handler converters and command 7 (the alarm configuration) against the
// stand-in: both handler layouts, the action-mask converters, the kinds of the
// record with their layouts by device generation, the rights gating, the order of
// requests, failures and round trips.
#include <memory>
#include <thread>

#include "config/alarm_handler.h"
#include "config/dev_schedule.h"
#include "config/record_kit.h"
#include "qvdvr/qvdvr_alarm_cfg_sim.h"
#include "qvdvr/qvdvr_sim_state.h"
#include "records_fixture.h"

namespace cfgtest {
namespace {

using alarmh::Layout;
constexpr uint32_t kCmd = 7;

// ---- converters ----------------------------------------------------------------

struct ActionWordCase {
  uint32_t bit, small, large;
};
// The enable words lie in the body in an order of their own.
const ActionWordCase kActionWords[] = {
    {1, 152, 280}, {4, 156, 284}, {10, 160, 288}, {6, 164, 292}, {2, 168, 296}, {5, 172, 300}, {3, 176, 304},
    {0, 180, 308}, {8, 184, 312}, {9, 188, 316},  {7, 192, 320}, {11, 232, 360}, {12, 236, 364},
};

TEST(AlarmHandler, EnableWordOffsetsOfBothLayouts) {
  for (const ActionWordCase& c : kActionWords) {
    EXPECT_EQ(alarmh::ActionWordOffset(Layout::kSmall, c.bit), c.small) << c.bit;
    EXPECT_EQ(alarmh::ActionWordOffset(Layout::kLarge, c.bit), c.large) << c.bit;
    // One enable word alone gives exactly its bit, in both the byte form and the
    // members over the device structs.
    DevAlarmHandlerSmall s{};
    DevAlarmHandlerLarge l{};
    reckit::PutU32(reinterpret_cast<uint8_t*>(&s) + c.small, 7);
    reckit::PutU32(reinterpret_cast<uint8_t*>(&l) + c.large, 1);
    uint32_t ms = 0, ml = 0;
    CDevConfig::GetActionFlags2(s, &ms);
    CDevConfig::GetActionFlags(l, &ml);
    EXPECT_EQ(ms, 1u << c.bit);
    EXPECT_EQ(ml, 1u << c.bit);
  }
}

TEST(AlarmHandler, SetActionFlagsMasks) {
  struct Case {
    uint32_t mask, expectWords;
  } cases[] = {{0, 0}, {0x1FFF, 0x1FFF}, {0xFFFFFFFFu, 0x1FFF}, {0x0005, 0x0005}, {0xE000, 0}};
  for (const Case& c : cases) {
    DevAlarmHandlerLarge l;
    DevAlarmHandlerSmall s;
    std::memset(&l, 0xAB, sizeof l);
    std::memset(&s, 0xAB, sizeof s);
    CDevConfig::SetActionFlags(&l, c.mask);
    CDevConfig::SetActionFlags2(&s, c.mask);
    for (const ActionWordCase& w : kActionWords) {
      const uint32_t want = (c.expectWords >> w.bit) & 1u;
      EXPECT_EQ(reckit::GetU32(reinterpret_cast<uint8_t*>(&l) + w.large), want) << std::hex << c.mask;
      EXPECT_EQ(reckit::GetU32(reinterpret_cast<uint8_t*>(&s) + w.small), want) << std::hex << c.mask;
    }
    // Nothing else is touched.
    EXPECT_EQ(l.dwWordC, 0xABABABABu);
    EXPECT_EQ(s.dwMask32A, 0xABABABABu);
    EXPECT_EQ(s.reserved1, 0xABABABABu);
    // Reading back gives the mask's 13 bits; a mask already set keeps its bits.
    uint32_t back = 0x40000000u;
    CDevConfig::GetActionFlags(l, &back);
    EXPECT_EQ(back, 0x40000000u | (c.mask & 0x1FFF));
  }
}

TEST(AlarmHandler, SupportedActionTypes) {
  for (uint32_t type = 240; type <= 262; ++type) {
    uint32_t mask = 0x12345678u;
    CDevConfig::GetSupportedActionMask(type, &mask);
    const bool known = (type >= 243 && type <= 252) || (type >= 257 && type <= 260);
    EXPECT_EQ(mask, known ? 0x1FFFu : 0x12345678u) << type;
  }
}

TEST(AlarmHandler, DecodeEncodeBothLayouts) {
  for (Layout layout : {Layout::kSmall, Layout::kLarge}) {
    const bool large = layout == Layout::kLarge;
    const Bytes body = qvsim::sim_alarm_handler(large, 3);
    for (uint32_t flagBits : {16u, 32u}) {
      const alarmh::Kind kind{247, flagBits, true};
      QVNET_ALARM_HANDLER h{};
      alarmh::DecodeHandler(body.data(), layout, kind, &h);
      EXPECT_EQ(h.dwSupportedActions, 0x1FFFu);
      EXPECT_EQ(h.dwActions, 0x3u | (1u << 4));  // bits 0, 1 (a word of 7) and 4
      EXPECT_EQ(h.dwWordA, 1003u);
      EXPECT_EQ(h.dwWordB, 23u);
      EXPECT_EQ(h.dwWordC, 33u);
      EXPECT_EQ(h.dwWordD, 63u);
      EXPECT_EQ(h.dwWordE, 0xE3u);
      EXPECT_EQ(h.byByteA, 0x41);
      EXPECT_EQ(h.byByteB, 0x42);
      EXPECT_EQ(h.byByteC, 0x43);
      EXPECT_EQ(h.byByteD, 0x44);
      EXPECT_EQ(h.byByteE, 0x45);
      EXPECT_EQ(h.byMask16A[0], 1);
      EXPECT_EQ(h.byMask16A[15], 1);
      EXPECT_EQ(h.byMask16B[3], 1);
      EXPECT_EQ(h.byMask16B[4], 0);
      // Bit 31 of dwMask32A is only there where the kind takes 32 bits.
      EXPECT_EQ(h.byMask32A[31], large || flagBits == 32 ? 1 : 0);
      EXPECT_EQ(h.stPairs[15].dwFirst, 16u);
      // The small layout has 16 pairs: 16 to 31 read as 0.
      for (uint32_t p = 16; p < 32; ++p) EXPECT_EQ(h.stPairs[p].dwFirst, large ? p + 1 : 0u) << p;
      // And back: the same body.
      Bytes again(body.size(), 0);
      alarmh::EncodeHandler(h, layout, kind, again.data());
      // The enable word of 7 is written back as 1.
      Bytes expect = body;
      reckit::PutU32(expect.data() + alarmh::ActionWordOffset(layout, 1), 1);
      if (large || flagBits == 32) {
        EXPECT_EQ(again, expect);
      } else {
        EXPECT_EQ(reckit::GetU32(again.data()), reckit::GetU32(body.data()) & 0xFFFFu);
      }
    }
  }
}

// ---- command 7 ------------------------------------------------------------------

class AlarmCfg : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    CountPauses();
  }
  LoginHandle Device(const qvsim::DeviceConfig& cfg, qvsim::DeviceId* id) {
    const LoginHandle login = AddDevice(cfg, id);
    qvsim::seed_device_config(*id);
    return login;
  }
  static qvsim::DeviceConfig Generation(int32_t channels, int32_t inputs, bool ext) {
    qvsim::DeviceConfig c;
    c.port = 5070;
    c.serial = "QVSIM-ALARM";
    c.channels = channels;
    c.alarm_in = inputs;
    if (ext) c.attributes[info_alarm_cfg_ext] = Bytes{1, 0, 0, 0};
    return c;
  }
  std::unique_ptr<QVNET_DEV_ALARM_CFG> Get(LoginHandle login, bool expect = true) {
    std::unique_ptr<QVNET_DEV_ALARM_CFG> cfg(new QVNET_DEV_ALARM_CFG());
    uint32_t ret = 0;
    EXPECT_EQ(QVNET_GetDevConfig(login, kCmd, -1, cfg.get(), sizeof *cfg, &ret, kWait) != 0, expect);
    return cfg;
  }
  std::vector<uint32_t> ScheduleKeys(qvsim::DeviceId id, uint32_t kind) {
    std::vector<uint32_t> keys;
    for (const qvsim::SetupRecord& r : Setups(kScheduleConfigType, id))
      if (r.index >> 16 == kind) keys.push_back(r.index);
    return keys;
  }
};

TEST_F(AlarmCfg, GetFillsEveryKindOfTheDefaultRecorder) {
  auto cfg = Get(login_);
  EXPECT_EQ(cfg->dwSize, 309868u);
  // Block 243, small layout: byParam1 from the first head word, byParam0 from the
  // second.
  EXPECT_EQ(cfg->stAlarmIn[2].byParam1, 3 + 2);
  EXPECT_EQ(cfg->stAlarmIn[2].byParam0, 0x12);
  EXPECT_EQ(cfg->stAlarmIn[2].stHandler.dwActions, 0x3u | (1u << 12));
  EXPECT_EQ(cfg->stAlarmIn[0].stHandler.byMask32A[31], 0);  // 243 takes 16 flag bits
  EXPECT_EQ(cfg->stAlarmInEx[0].stHandler.byMask32A[31], 1);  // 244 takes 32
  EXPECT_EQ(cfg->stAlarmInEx[0].stHandler.dwWordE, 0u);     // 244 carries no dwWordE
  EXPECT_NE(cfg->stAlarmIn[0].stHandler.dwWordE, 0u);
  // Schedules of kind 2.
  EXPECT_EQ(cfg->stAlarmIn[5].stSchedule.stSection[1][0].dwBeginHour, 9u);
  EXPECT_EQ(cfg->stAlarmIn[5].stSchedule.stSection[1][0].dwBeginMinute, 5u);
  EXPECT_EQ(cfg->stAlarmIn[5].stSchedule.stSection[0][0].dwFlags, 3u);
  // Block 248: byParam0 from its one head word; 247: both.
  EXPECT_EQ(cfg->stVideoAlarmA[1].byParam0, 248 - 240 + 1);
  EXPECT_EQ(cfg->stVideoAlarmB[1].byParam0, 247 - 240 + 1);
  EXPECT_EQ(cfg->stVideoAlarmB[1].byParam1, 0x11);
  EXPECT_EQ(cfg->stVideoAlarmA[0].stSchedule.stSection[0][0].dwFlags, 7u);
  EXPECT_EQ(cfg->stVideoAlarmB[0].stSchedule.stSection[0][0].dwFlags, 6u);
  // Motion grid of 22 x 18 from subtype 14.
  const QVNET_MOTION_DETECT_CFG& m = cfg->stMotionDetect[0];
  EXPECT_EQ(m.wGridColumns, 22);
  EXPECT_EQ(m.wGridRows, 18);
  EXPECT_EQ(m.wParam1, 0x1234);
  for (int c = 0; c < 22; ++c) EXPECT_EQ(m.byGrid[0][c], 1) << c;
  EXPECT_EQ(m.byGrid[0][22], 0);
  EXPECT_EQ(m.byGrid[3][3], 1);
  EXPECT_EQ(m.byGrid[3][2], 0);
  EXPECT_EQ(m.stSchedule.stSection[0][0].dwFlags, 5u);
  // Device-wide alarms: no schedules.
  EXPECT_EQ(cfg->stDeviceAlarm[0].byParam0, 249 - 240);
  EXPECT_EQ(cfg->stDeviceAlarm[1].byParam0, 251 - 240);
  EXPECT_EQ(cfg->stDeviceAlarm[1].byParam1, 0x10);
  EXPECT_EQ(cfg->stDeviceAlarm[2].byParam0, 250 - 240);
  EXPECT_EQ(cfg->stDeviceAlarm[2].byParam1, 0x10);  // from block 256
  EXPECT_EQ(cfg->stDeviceAlarm[2].stSchedule.stSection[0][0].dwFlags, 0u);
  EXPECT_EQ(cfg->stDeviceAlarmEx.byParam0, 252 - 240);
  EXPECT_EQ(cfg->stDeviceAlarmEx.stHandler.dwSupportedActions, 0x1FFFu);
  EXPECT_EQ(cfg->stDeviceAlarmEx.stHandler.byMask16B[0], 1);
}

TEST_F(AlarmCfg, OrderOfRequests) {
  qvsim::clear_records(device_);
  Get(login_);
  std::vector<uint32_t> blocks;
  size_t schedules = 0;
  for (const qvsim::RequestRecord& r : qvsim::requests(device_)) {
    if (r.kind != kConfigKind) continue;
    if (r.type == kScheduleConfigType)
      ++schedules;
    else
      blocks.push_back(r.type);
  }
  EXPECT_EQ(blocks, (std::vector<uint32_t>{243, 244, 246, 248, 247, 251, 249, 250, 256, 252}));
  EXPECT_EQ(schedules, 5u * 32);
}

TEST_F(AlarmCfg, RoundTripKeepsEveryCarriedField) {
  auto first = Get(login_);
  first->stAlarmIn[1].stHandler.dwActions = 0x1F00;
  first->stAlarmIn[1].stSchedule.stSection[2][3].dwEndHour = 21;
  first->stMotionDetect[2].byGrid[5][7] = 1;
  first->stVideoAlarmB[3].stHandler.stPairs[4].dwSecond = 4242;
  first->stDeviceAlarm[2].byParam1 = 0x77;
  first->stDeviceAlarmEx.stHandler.dwWordD = 99;
  first->stDeviceAlarmEx.stHandler.byMask16B[9] = 1;
  first->dwSize = 12345;  // not checked by the set
  ASSERT_TRUE(QVNET_SetDevConfig(login_, kCmd, -1, first.get(), sizeof *first, kWait));
  auto second = Get(login_);
  EXPECT_EQ(std::memcmp(second->stAlarmIn, first->stAlarmIn, sizeof first->stAlarmIn), 0);
  EXPECT_EQ(std::memcmp(second->stMotionDetect, first->stMotionDetect, sizeof first->stMotionDetect), 0);
  EXPECT_EQ(std::memcmp(second->stVideoAlarmA, first->stVideoAlarmA, sizeof first->stVideoAlarmA), 0);
  EXPECT_EQ(std::memcmp(second->stVideoAlarmB, first->stVideoAlarmB, sizeof first->stVideoAlarmB), 0);
  EXPECT_EQ(std::memcmp(second->stDeviceAlarm, first->stDeviceAlarm, sizeof first->stDeviceAlarm), 0);
  EXPECT_EQ(std::memcmp(&second->stDeviceAlarmEx, &first->stDeviceAlarmEx, sizeof first->stDeviceAlarmEx), 0);
  // 244's set writes no schedules; its handler and heads stay.
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(std::memcmp(&second->stAlarmInEx[i].stHandler, &first->stAlarmInEx[i].stHandler,
                          sizeof(QVNET_ALARM_HANDLER)),
              0)
        << i;
    // Bits 16 to 31 of the flag words survive a small-layout write of a kind that
    // reads them.
    EXPECT_EQ(second->stAlarmInEx[i].stHandler.byMask32A[31], 1);
  }
  EXPECT_EQ(ScheduleKeys(device_, 3).size(), 0u);
  // 20 ms after each schedule record: 16 inputs (kind 2) and 16 channels each of
  // kinds 4, 6 and 5.
  EXPECT_EQ(g_pauses20.load(), 16 * 4);
}

struct GenerationCase {
  const char* name;
  int32_t channels, inputs;
  bool ext;
  uint32_t len243, len246, len248, len247, len249;
  size_t sched2, sched6;
};

class AlarmGenerations : public AlarmCfg, public ::testing::WithParamInterface<GenerationCase> {};

TEST_P(AlarmGenerations, SetWritesTheLayoutOfTheDevice) {
  const GenerationCase& c = GetParam();
  qvsim::DeviceId id = 0;
  const LoginHandle login = Device(Generation(c.channels, c.inputs, c.ext), &id);
  ASSERT_NE(login, 0);
  auto cfg = Get(login);
  qvsim::clear_records(id);
  ASSERT_TRUE(QVNET_SetDevConfig(login, kCmd, -1, cfg.get(), sizeof *cfg, kWait));
  auto len = [&](uint32_t type) {
    auto s = Setups(type, id);
    return s.size() == 1 ? static_cast<uint32_t>(s[0].data.size()) : 0u;
  };
  EXPECT_EQ(len(243), c.len243);
  EXPECT_EQ(len(246), c.len246);
  EXPECT_EQ(len(248), c.len248);
  EXPECT_EQ(len(247), c.len247);
  EXPECT_EQ(len(249), c.len249);
  EXPECT_EQ(len(244), c.len249 == 252 ? 4096u : 6144u);
  const std::vector<uint32_t> keys = ScheduleKeys(id, 2);
  ASSERT_EQ(keys.size(), c.sched2);
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(keys[i], (2u << 16) | (i + 1));
  EXPECT_EQ(ScheduleKeys(id, 6).size(), c.sched6);
  // The index word of each schedule record is the 0-based source.
  for (const qvsim::SetupRecord& r : Setups(kScheduleConfigType, id))
    EXPECT_EQ(reckit::GetU32(r.data.data()), (r.index & 0xFFFF) - 1);
  // What was written reads back, for every channel of the device.
  auto back = Get(login);
  const size_t n = static_cast<size_t>(c.channels);
  EXPECT_EQ(std::memcmp(back->stVideoAlarmA, cfg->stVideoAlarmA, n * sizeof(QVNET_ALARM_ITEM_CFG)), 0);
  EXPECT_EQ(std::memcmp(back->stVideoAlarmB, cfg->stVideoAlarmB, n * sizeof(QVNET_ALARM_ITEM_CFG)), 0);
  EXPECT_EQ(std::memcmp(back->stMotionDetect, cfg->stMotionDetect, n * sizeof(QVNET_MOTION_DETECT_CFG)), 0);
  EXPECT_EQ(std::memcmp(back->stDeviceAlarm, cfg->stDeviceAlarm, sizeof cfg->stDeviceAlarm), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, AlarmGenerations,
    ::testing::Values(GenerationCase{"Inputs8Channels4", 4, 8, false, 4096, 16 * 384, 4032, 4096, 252, 8, 4},
                      GenerationCase{"Channels16Inputs20", 16, 20, false, 20 * 384, 16 * 384, 4032, 4096, 252, 20,
                                     16},
                      GenerationCase{"Channels24", 24, 16, false, 16 * 384, 24 * 512, 24 * 380, 24 * 384, 380, 16,
                                     24},
                      GenerationCase{"ExtensionFlag", 8, 8, true, 8 * 384, 8 * 512, 8 * 380, 8 * 384, 380, 8, 8}),
    [](const ::testing::TestParamInfo<GenerationCase>& i) { return std::string(i.param.name); });

TEST_F(AlarmCfg, RightsGateTheKinds) {
  struct Case {
    bool alarm, video;
  } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  for (const Case& c : cases) {
    Bytes rights(80, 1);
    rights[71] = c.alarm ? 1 : 0;
    rights[72] = c.video ? 1 : 0;
    qvsim::set_attribute(device_, info_user_rights, rights);
    auto cfg = Get(login_);
    EXPECT_EQ(cfg->stAlarmIn[0].stHandler.dwSupportedActions, c.alarm ? 0x1FFFu : 0u);
    EXPECT_EQ(cfg->stAlarmInEx[0].stHandler.dwSupportedActions, c.alarm ? 0x1FFFu : 0u);
    EXPECT_EQ(cfg->stMotionDetect[0].stHandler.dwSupportedActions, c.video ? 0x1FFFu : 0u);
    EXPECT_EQ(cfg->stVideoAlarmA[0].stHandler.dwSupportedActions, c.video ? 0x1FFFu : 0u);
    EXPECT_EQ(cfg->stDeviceAlarm[0].stHandler.dwSupportedActions, 0x1FFFu);
    qvsim::clear_records(device_);
    ASSERT_TRUE(QVNET_SetDevConfig(login_, kCmd, -1, cfg.get(), sizeof *cfg, kWait));
    EXPECT_EQ(Setups(243).size(), c.alarm ? 1u : 0u);
    EXPECT_EQ(Setups(244).size(), c.alarm ? 1u : 0u);
    EXPECT_EQ(Setups(246).size(), c.video ? 1u : 0u);
    EXPECT_EQ(Setups(247).size(), c.video ? 1u : 0u);
    EXPECT_EQ(Setups(252).size(), 1u);
  }
}

TEST_F(AlarmCfg, DeviceWithoutAlarmInputsSkipsThem) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Device(Generation(4, 0, false), &id);
  ASSERT_NE(login, 0);
  auto cfg = Get(login);
  EXPECT_EQ(cfg->stAlarmIn[0].stHandler.dwSupportedActions, 0u);
  EXPECT_EQ(cfg->stVideoAlarmA[0].stHandler.dwSupportedActions, 0x1FFFu);
}

TEST_F(AlarmCfg, EachKindFailing) {
  // A missing block fails the whole get; none of the kinds read before it reach the
  // caller's buffer.
  for (uint32_t type : {243u, 244u, 246u, 248u, 247u, 251u, 249u, 250u, 252u}) {
    Bytes saved;
    ASSERT_TRUE(qvsim::get_block(device_, kConfigKind, type, 0, &saved));
    qvsim::remove_block(device_, kConfigKind, type, 0);
    std::unique_ptr<QVNET_DEV_ALARM_CFG> cfg(new QVNET_DEV_ALARM_CFG());
    std::memset(cfg.get(), 0x5A, sizeof *cfg);
    uint32_t ret = 0;
    EXPECT_FALSE(QVNET_GetDevConfig(login_, kCmd, -1, cfg.get(), sizeof *cfg, &ret, kWait)) << type;
    EXPECT_EQ(cfg->dwSize, 0u) << type;
    EXPECT_EQ(cfg->stAlarmIn[0].stHandler.dwSupportedActions, 0u) << type;
    // A reply of a length outside the kind's sizes fails likewise.
    qvsim::put_config(device_, type, 0, Bytes(300, 1));
    EXPECT_FALSE(QVNET_GetDevConfig(login_, kCmd, -1, cfg.get(), sizeof *cfg, &ret, kWait)) << type;
    qvsim::put_config(device_, type, 0, saved);
  }
  // Block 256 missing is no failure: byParam1 of entry 2 reads 0.
  qvsim::remove_block(device_, kConfigKind, 256, 0);
  auto cfg = Get(login_);
  EXPECT_EQ(cfg->stDeviceAlarm[2].byParam1, 0);
  // A failing schedule record fails the get.
  qvsim::remove_block(device_, kConfigKind, kScheduleConfigType, (5u << 16) | 32);
  Get(login_, false);
  // A refused setup fails the set, and the kinds after it are not written.
  auto good = std::unique_ptr<QVNET_DEV_ALARM_CFG>(new QVNET_DEV_ALARM_CFG());
  qvsim::set_setup_status(device_, kConfigKind, 246, 1);
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, kCmd, -1, good.get(), sizeof *good, kWait));
  EXPECT_EQ(Setups(243).size(), 1u);
  EXPECT_EQ(Setups(248).size(), 0u);
  EXPECT_EQ(Setups(252).size(), 0u);
}

TEST_F(AlarmCfg, GridDefaultsAndClipping) {
  // Without subtype 14: 12 x 16, only those cells taken.
  qvsim::remove_block(device_, qvsim::kSimKindSysInfo, 14, 0);
  auto cfg = Get(login_);
  EXPECT_EQ(cfg->stMotionDetect[0].wGridRows, 12);
  EXPECT_EQ(cfg->stMotionDetect[0].wGridColumns, 16);
  EXPECT_EQ(cfg->stMotionDetect[0].byGrid[0][16], 0);
  // Word 0 not 1 keeps the defaults.
  Bytes grid(16, 0);
  grid[4] = 40;
  grid[8] = 40;
  qvsim::put_sysinfo(device_, 14, grid);
  cfg = Get(login_);
  EXPECT_EQ(cfg->stMotionDetect[0].wGridRows, 12);
  // Sizes above 32 are taken as 32 in both directions.
  grid[0] = 1;
  qvsim::put_sysinfo(device_, 14, grid);
  cfg = Get(login_);
  EXPECT_EQ(cfg->stMotionDetect[0].wGridRows, 32);
  EXPECT_EQ(cfg->stMotionDetect[0].wGridColumns, 32);
  cfg->stMotionDetect[0].wGridRows = 40;
  cfg->stMotionDetect[0].wGridColumns = 40;
  std::memset(cfg->stMotionDetect[0].byGrid, 1, sizeof cfg->stMotionDetect[0].byGrid);
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, kCmd, -1, cfg.get(), sizeof *cfg, kWait));
  auto s = Setups(246);
  ASSERT_EQ(s.size(), 1u);
  for (int r = 0; r < 32; ++r) EXPECT_EQ(reckit::GetU32(s[0].data.data() + 8 + r * 4), 0xFFFFFFFFu) << r;
  EXPECT_NE(reckit::GetU32(s[0].data.data() + 136), 0xFFFFFFFFu);  // the handler follows
}

TEST_F(AlarmCfg, SmallBufferRefused) {
  std::unique_ptr<QVNET_DEV_ALARM_CFG> cfg(new QVNET_DEV_ALARM_CFG());
  uint32_t ret = 0;
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_GetDevConfig(login_, kCmd, -1, cfg.get(), sizeof *cfg - 1, &ret, kWait));
  EXPECT_EQ(QVNET_GetLastError(), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(RequestCount(kConfigKind), 0u);
}

}  // namespace
}  // namespace cfgtest

namespace cfgtest {
namespace {

// ---- command 30 -------------------------------------------------------------------

constexpr uint32_t kAudioCmd = 30;

class AudioDetect : public AlarmCfg {
 protected:
  bool GetAudio(QVNET_DEV_AUDIO_DETECT_CFG* cfg) {
    uint32_t ret = 0;
    return QVNET_GetDevConfig(login_, kAudioCmd, -1, cfg, sizeof *cfg, &ret, kWait) != 0;
  }
};

TEST_F(AudioDetect, GetReadsEntriesAndSchedules) {
  std::unique_ptr<QVNET_DEV_AUDIO_DETECT_CFG> cfg(new QVNET_DEV_AUDIO_DETECT_CFG());
  ASSERT_TRUE(GetAudio(cfg.get()));
  EXPECT_EQ(cfg->dwSize, 29576u);
  EXPECT_EQ(cfg->dwCount, 4u);
  EXPECT_EQ(cfg->stEntry[2].dwParam[1], 0x301u);
  EXPECT_EQ(cfg->stEntry[2].stHandler.dwSupportedActions, 0x1FFFu);
  EXPECT_EQ(cfg->stEntry[2].stHandler.stPairs[31].dwFirst, 32u);
  EXPECT_EQ(cfg->stEntry[2].stHandler.dwWordE, 0u);  // not carried
  EXPECT_EQ(cfg->stEntry[3].stSchedule.stSection[0][0].dwFlags, 5u);
  EXPECT_EQ(cfg->stEntry[4].stHandler.dwSupportedActions, 0u);
  EXPECT_EQ(ScheduleKeys(device_, 4).size(), 0u);
}

TEST_F(AudioDetect, SetWritesTheCountOfTheLastGet) {
  std::unique_ptr<QVNET_DEV_AUDIO_DETECT_CFG> cfg(new QVNET_DEV_AUDIO_DETECT_CFG());
  // A fresh login writes 16 entries, dwWordE as 0.
  for (auto& e : cfg->stEntry) e.stHandler.dwWordE = 0x99;
  ASSERT_TRUE(QVNET_SetDevConfig(login_, kAudioCmd, -1, cfg.get(), sizeof *cfg, kWait));
  auto s = Setups(255);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].data.size(), 16u * 388);
  EXPECT_EQ(reckit::GetU32(s[0].data.data() + 12 + 356), 0u);
  EXPECT_EQ(ScheduleKeys(device_, 4).size(), 16u);
  // After a get of a 4-entry block: 4 entries and 4 records, and they read back.
  qvsim::put_config(device_, 255, 0, Bytes(4 * 388, 0));
  ASSERT_TRUE(GetAudio(cfg.get()));
  cfg->stEntry[1].dwParam[2] = 77;
  cfg->stEntry[1].stHandler.dwActions = 0x101;
  cfg->stEntry[3].stSchedule.stSection[4][2].dwEndMinute = 45;
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, kAudioCmd, -1, cfg.get(), sizeof *cfg, kWait));
  s = Setups(255);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].data.size(), 4u * 388);
  EXPECT_EQ(ScheduleKeys(device_, 4).size(), 4u);
  std::unique_ptr<QVNET_DEV_AUDIO_DETECT_CFG> back(new QVNET_DEV_AUDIO_DETECT_CFG());
  ASSERT_TRUE(GetAudio(back.get()));
  EXPECT_EQ(std::memcmp(back.get(), cfg.get(), sizeof *cfg), 0);
}

TEST_F(AudioDetect, SupportLengthsAndCounts) {
  std::unique_ptr<QVNET_DEV_AUDIO_DETECT_CFG> cfg(new QVNET_DEV_AUDIO_DETECT_CFG());
  struct Case {
    const char* name;
    size_t length;
    bool ok;
  } cases[] = {{"empty", 0, false}, {"390 bytes", 390, false}, {"one entry", 388, true}, {"sixteen", 16 * 388, true},
               {"seventeen", 17 * 388, false}};
  for (const Case& c : cases) {
    qvsim::put_config(device_, 255, 0, Bytes(c.length, 3));
    EXPECT_EQ(GetAudio(cfg.get()), c.ok) << c.name;
    if (!c.ok) {
      EXPECT_EQ(QVNET_GetLastError(), E(QVNET_ERROR_GETCFG_CMD30)) << c.name;
    }
  }
  // Without "AudioDetect" in the ability list: no configuration traffic either way.
  qvsim::DeviceId id = 0;
  const LoginHandle login = Device(Generation(4, 4, false), &id);
  ASSERT_NE(login, 0);
  qvsim::put_sysinfo(id, 26, Text("FTP:1:Record,Snap&&DHCP:1:RequestIP"));
  uint32_t ret = 0;
  EXPECT_FALSE(QVNET_GetDevConfig(login, kAudioCmd, -1, cfg.get(), sizeof *cfg, &ret, kWait));
  EXPECT_FALSE(QVNET_SetDevConfig(login, kAudioCmd, -1, cfg.get(), sizeof *cfg, kWait));
  for (const qvsim::RequestRecord& r : qvsim::requests(id)) EXPECT_NE(r.kind, kConfigKind);
  EXPECT_TRUE(Setups(255, id).empty());
}

TEST_F(AudioDetect, StoredCountIsCappedAtTheRecord) {
  // A count beyond the record's 16 entries on the device object writes 16.
  for (qvdvr_dev* s : qvsim::sessions(device_)) s->fn->set_info(s, info_audio_detect_count, 40);
  std::unique_ptr<QVNET_DEV_AUDIO_DETECT_CFG> cfg(new QVNET_DEV_AUDIO_DETECT_CFG());
  ASSERT_TRUE(QVNET_SetDevConfig(login_, kAudioCmd, -1, cfg.get(), sizeof *cfg, kWait));
  auto s = Setups(255);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].data.size(), 16u * 388);
  EXPECT_EQ(ScheduleKeys(device_, 4).size(), 16u);
}

}  // namespace
}  // namespace cfgtest


namespace cfgtest {
namespace {

// A command-7 get and set on one login while another thread reads and writes
// command 5: the requests interleave, each call gets its own answers.
TEST_F(AlarmCfg, AlarmConfigurationBesideTheRecordSchedule) {
  std::atomic<bool> stop{false};
  std::atomic<int> recordFailures{0}, recordRounds{0};
  std::thread other([&] {
    std::vector<uint8_t> rec(16 * 1184);
    uint32_t ret = 0;
    while (!stop.load() || recordRounds.load() < 2) {
      if (!QVNET_GetDevConfig(login_, 5, -1, rec.data(), static_cast<uint32_t>(rec.size()), &ret, kWait) ||
          !QVNET_SetDevConfig(login_, 5, 0, rec.data(), 1184, kWait))
        ++recordFailures;
      ++recordRounds;
    }
  });
  auto cfg = Get(login_);
  cfg->stVideoAlarmA[0].stHandler.dwActions = 0x7;
  EXPECT_TRUE(QVNET_SetDevConfig(login_, kCmd, -1, cfg.get(), sizeof *cfg, kWait));
  auto back = Get(login_);
  stop = true;
  other.join();
  EXPECT_EQ(recordFailures.load(), 0);
  EXPECT_EQ(back->stVideoAlarmA[0].stHandler.dwActions, 0x7u);
  EXPECT_EQ(std::memcmp(back->stVideoAlarmA, cfg->stVideoAlarmA, sizeof cfg->stVideoAlarmA), 0);
}

}  // namespace
}  // namespace cfgtest

namespace cfgtest {
namespace {

TEST(AlarmHandler, BitSpreadingAndGathering) {
  const uint32_t words[] = {0, 1, 0x80000000u, 0xFFFFFFFFu, 0x12345678u, 0xA5A5A5A5u, 0x00FF00FFu};
  for (uint32_t word : words)
    for (uint32_t bits : {1u, 7u, 8u, 15u, 16u, 23u, 32u}) {
      uint8_t bytes[40];
      std::memset(bytes, 0xEE, sizeof bytes);
      alarmh::SpreadBits(word, bits, bytes);
      for (uint32_t j = 0; j < bits; ++j) ASSERT_EQ(bytes[j], (word >> j) & 1u) << word << " " << bits;
      ASSERT_EQ(bytes[bits], 0xEE);  // nothing past the count
      const uint32_t want = bits == 32 ? word : word & ((1u << bits) - 1);
      ASSERT_EQ(alarmh::GatherBits(bytes, bits), want);
      // Any non-zero byte counts as set.
      for (uint32_t j = 0; j < bits; ++j)
        if (bytes[j]) bytes[j] = static_cast<uint8_t>(0x80 | j);
      ASSERT_EQ(alarmh::GatherBits(bytes, bits), want);
    }
}

}  // namespace
}  // namespace cfgtest

namespace cfgtest {
namespace {

// ---- command 25 -------------------------------------------------------------------

constexpr uint32_t kSourceCmd = 25;

class AlarmSource : public AlarmCfg {
 protected:
  std::unique_ptr<QVNET_DEV_ALARM_SOURCE_CFG> GetSource(bool expect = true) {
    std::unique_ptr<QVNET_DEV_ALARM_SOURCE_CFG> cfg(new QVNET_DEV_ALARM_SOURCE_CFG());
    uint32_t ret = 0;
    EXPECT_EQ(QVNET_GetDevConfig(login_, kSourceCmd, -1, cfg.get(), sizeof *cfg, &ret, kWait) != 0, expect);
    return cfg;
  }
};

TEST_F(AlarmSource, GetReadsListsInputsAndSchedules) {
  auto cfg = GetSource();
  EXPECT_EQ(cfg->dwSize, 37000u);
  EXPECT_EQ(cfg->byInputCount, 4);
  EXPECT_EQ(cfg->byList1Count, 3);
  EXPECT_EQ(cfg->byList2Count, 2);
  EXPECT_STREQ(cfg->stList1[2].szText1, "list1 item 3");
  EXPECT_STREQ(cfg->stList2[1].szText2, "source 21");
  const QVNET_ALARM_SOURCE_INPUT& e = cfg->stInput[1];
  EXPECT_EQ(e.dwWord0, 0x10Du);
  EXPECT_STREQ(e.szName1, "input 2");
  EXPECT_STREQ(e.szName2, "zone 2");
  EXPECT_EQ(e.dwWord68, 0x65u);
  EXPECT_EQ(e.dwWord72, 0xC5u);
  EXPECT_EQ(e.dwWords[0], 0xC9u);
  EXPECT_EQ(e.dwWords[3], 0x113u);
  EXPECT_EQ(e.stHandler.dwSupportedActions, 0x1FFFu);
  EXPECT_EQ(e.stHandler.dwWordE, 0u);
  EXPECT_EQ(e.stSchedule.stSection[0][0].dwFlags, 14u);
  EXPECT_EQ(cfg->stInput[4].stHandler.dwSupportedActions, 0u);
}

TEST_F(AlarmSource, SetKeepsTheDeviceBytesAndWritesTheSchedules) {
  Bytes before254, before134;
  ASSERT_TRUE(qvsim::get_block(device_, kConfigKind, 254, 0, &before254));
  ASSERT_TRUE(qvsim::get_block(device_, kConfigKind, 134, 1, &before134));
  auto cfg = GetSource();
  std::memset(cfg->stList1[0].szText2, 0, sizeof cfg->stList1[0].szText2);
  std::strcpy(cfg->stList1[0].szText2, "renamed");
  cfg->stInput[3].stHandler.dwActions = 0x40;
  cfg->stInput[2].stSchedule.stSection[6][5].dwEndHour = 17;
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, kSourceCmd, -1, cfg.get(), sizeof *cfg, kWait));
  // Four records of kind 13 (N1), keys 1 to 4.
  const std::vector<uint32_t> keys = ScheduleKeys(device_, 13);
  EXPECT_EQ(keys, (std::vector<uint32_t>{(13u << 16) | 1, (13u << 16) | 2, (13u << 16) | 3, (13u << 16) | 4}));
  Bytes after254, after134;
  ASSERT_TRUE(qvsim::get_block(device_, kConfigKind, 254, 0, &after254));
  ASSERT_TRUE(qvsim::get_block(device_, kConfigKind, 134, 1, &after134));
  ASSERT_EQ(after254.size(), before254.size());
  // The bytes the record does not carry stay: 68..195 and dwWordE of the handler.
  for (uint32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(std::memcmp(after254.data() + i * 660 + 68, before254.data() + i * 660 + 68, 128), 0) << i;
    EXPECT_EQ(reckit::GetU32(after254.data() + i * 660 + 284 + 356),
              reckit::GetU32(before254.data() + i * 660 + 284 + 356));
  }
  EXPECT_EQ(std::memcmp(after134.data() + 128, before134.data() + 128, 32), 0);
  auto back = GetSource();
  const uint8_t* a = reinterpret_cast<const uint8_t*>(back.get());
  const uint8_t* b = reinterpret_cast<const uint8_t*>(cfg.get());
  for (size_t i = 0; i < sizeof *cfg; ++i) ASSERT_EQ(a[i], b[i]) << "offset " << i;
}

TEST_F(AlarmSource, CountsAndSupport) {
  struct Case {
    const char* text;
    bool ok;
    size_t requests;  // configuration requests of the get
  } cases[] = {
      {"0::4::3::2", false, 0},
      {"", false, 0},
      {"1::0::0::0", true, 1},   // only block 254
      {"1::2::0::1", true, 4},   // list 2, block 254, two schedules
      {"4294967297::0::0::0", false, 0},  // beyond 32 bits: no flag (it would wrap to 1)
      {"1::40::3::2", true, 19},  // N1 held to 16: two lists, block 254, 16 schedules
  };
  for (const Case& c : cases) {
    qvsim::put_sysinfo(device_, 27, Text(c.text));
    qvsim::clear_records(device_);
    auto cfg = GetSource(c.ok);
    EXPECT_EQ(RequestCount(kConfigKind), c.requests) << c.text;
    if (c.ok) {
      EXPECT_LE(cfg->byInputCount, 16) << c.text;
    }
  }
  // N1 above 16 writes 16 schedule records.
  auto cfg = GetSource();
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, kSourceCmd, -1, cfg.get(), sizeof *cfg, kWait));
  EXPECT_EQ(ScheduleKeys(device_, 13).size(), 16u);
  // A block-254 reply that is not a multiple of 660 fails both ways with the get's
  // code, and the set then writes no schedules.
  qvsim::put_config(device_, 254, 0, Bytes(700, 0));
  uint32_t ret = 0;
  EXPECT_FALSE(QVNET_GetDevConfig(login_, kSourceCmd, -1, cfg.get(), sizeof *cfg, &ret, kWait));
  EXPECT_EQ(QVNET_GetLastError(), E(QVNET_ERROR_GETCFG_CMD25));
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, kSourceCmd, -1, cfg.get(), sizeof *cfg, kWait));
  EXPECT_EQ(QVNET_GetLastError(), E(QVNET_ERROR_GETCFG_CMD25));
  EXPECT_TRUE(ScheduleKeys(device_, 13).empty());
}

}  // namespace
}  // namespace cfgtest
