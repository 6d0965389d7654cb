// Schedule records (type 125), command 5 (the record schedule record) and command 6
// (the serial port record) against the stand-in: keys and caps of the schedule
// members, their pacing, the two write forms of command 5 by protocol version, and the
// rights, lists and codes of command 6.
#include "config/dev_config_handlers.h"
#include "config/dev_schedule.h"
#include "records_fixture.h"
#include "qvdvr/qvdvr_config_records_sim.h"
#include "qvdvr/qvdvr_sim_state.h"

namespace cfgtest {
namespace {

// Size of one channel's record, used for the expected lengths and the buffers of all-channel
// calls.
constexpr uint32_t kRec = sizeof(QVNET_DEV_RECORD_CFG);

// Watches the schedule traffic of a device in two ways: the keys it was asked for or sent, in
// order, and the number of 20 ms pauses.
class ScheduleRecords : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    // Must follow the base SetUp, which installs a sleeper that does nothing and would replace the
    // counting one. The base TearDown puts the earlier sleeper back.
    CountPauses();
  }
  std::vector<uint32_t> Keys(bool setupsOnly, qvsim::DeviceId id = 0) {
    std::vector<uint32_t> keys;
    if (setupsOnly) {
      for (const qvsim::SetupRecord& r : qvsim::setups(id ? id : device_))
        if (r.type == kScheduleConfigType) keys.push_back(r.index);
    } else {
      for (const qvsim::RequestRecord& r : qvsim::requests(id ? id : device_))
        if (r.kind == kConfigKind && r.type == kScheduleConfigType) keys.push_back(r.index);
    }
    return keys;
  }
};

// A key holds the kind in the upper 16 bits and a position counted from 1 in the lower: kind 11
// with index 3 asks for (11 << 16) | 4. Kind 8 has a single record without a position, so a count
// of 5 still makes one request. A count of 0 succeeds without asking, while a negative count or a
// kind such as 0, 12 or 16 is refused.
TEST_F(ScheduleRecords, QueryKeysAndCaps) {
  // Forty records exist on the device, so stopping at 32 in the first case is the query's own cap
  // and not a lack of data.
  for (uint32_t i = 1; i <= 40; ++i)
    for (uint32_t kind : {2u, 14u}) qvsim::put_config(device_, 125, (kind << 16) | i, Pattern(1180, static_cast<uint8_t>(i)));
  for (uint32_t kind : {8u}) qvsim::put_config(device_, 125, kind << 16, Pattern(1180));
  qvsim::put_config(device_, 125, (11u << 16) | 4, Pattern(1180));
  std::vector<uint8_t> buffer(32 * 1180);
  struct Case {
    int32_t kind, count, index;
    int32_t result;
    std::vector<uint32_t> keys;
  } cases[] = {
      {2, 40, 0, 0, {}},  // 32 keys, checked below
      {2, 0, 0, 0, {}},
      {12, 1, 0, -1, {}},
      {0, 1, 0, -1, {}},
      {16, 1, 0, -1, {}},
      {2, -1, 0, -1, {}},
      {8, 5, 0, 0, {8u << 16}},
      {11, 1, 3, 0, {(11u << 16) | 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " count " << c.count);
    // Forgets the earlier traffic, so that each case sees its own requests only.
    qvsim::clear_records(device_);
    EXPECT_EQ(Config().QueryEventHandlers(login_, c.kind, buffer.data(), kWait, c.count, c.index), c.result);
    if (c.kind == 2 && c.count == 40) {
      const std::vector<uint32_t> keys = Keys(false);
      ASSERT_EQ(keys.size(), 32u);
      EXPECT_EQ(keys.front(), (2u << 16) | 1);
      EXPECT_EQ(keys.back(), (2u << 16) | 32);
      // The thirty-second record lands in slot 31 of 1180 bytes, which shows that the slots are
      // filled in key order without gaps.
      EXPECT_EQ(Bytes(buffer.begin() + 31 * 1180, buffer.begin() + 32 * 1180), Pattern(1180, 32));
    } else {
      EXPECT_EQ(Keys(false), c.keys);
    }
  }
  EXPECT_EQ(Config().QueryEventHandlers(login_, 2, nullptr, kWait, 1, 0), -1);
  // A record of 1176 bytes fails the query; what came before stays in the buffer.
  qvsim::put_config(device_, 125, (2u << 16) | 3, Pattern(1176));
  // The third of the five records is 4 bytes short, which is enough to fail the whole call.
  EXPECT_EQ(Config().QueryEventHandlers(login_, 2, buffer.data(), kWait, 5, 0), -1);
  // The buffer's slots bound the count.
  std::vector<uint8_t> two(2 * 1180);
  qvsim::clear_records(device_);
  // The last argument is the number of slots in the buffer: ten records are wanted, two fit, and
  // the call succeeds with two requests.
  EXPECT_EQ(Config().QueryEventHandlers(login_, 14, two.data(), kWait, 10, 0, 2), 0);
  EXPECT_EQ(Keys(false).size(), 2u);
}

// Setups use the same keys as queries, but kind 14 is capped at 16 records here instead of 32, and
// a count of 0 is an error instead of an empty success. Kind 8 again sends one record, with key
// 0x80000.
TEST_F(ScheduleRecords, SetupKeysCapsAndPacing) {
  std::vector<uint8_t> buffer(32 * 1180, 0);
  struct Case {
    int32_t kind, count, index;
    int32_t result;
    size_t records;
    uint32_t firstKey;
  } cases[] = {
      {14, 20, 0, 0, 16, (14u << 16) | 1}, {1, 3, 0, 0, 3, (1u << 16) | 1}, {8, 4, 0, 0, 1, 0x80000},
      {11, 1, 6, 0, 1, (11u << 16) | 7},   {1, 0, 0, -1, 0, 0},             {12, 1, 0, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " count " << c.count);
    qvsim::clear_records(device_);
    // Reset along with the records, because the counter is global and runs on across cases.
    g_pauses20 = 0;
    EXPECT_EQ(Config().SetupEventHandlers(login_, c.kind, buffer.data(), kWait, c.count, c.index), c.result);
    const std::vector<uint32_t> keys = Keys(true);
    ASSERT_EQ(keys.size(), c.records);
    if (!keys.empty()) { EXPECT_EQ(keys.front(), c.firstKey); }
    EXPECT_EQ(g_pauses20.load(), static_cast<int>(c.records)) << "20 ms after each record";
  }
  // A refused record ends the loop.
  qvsim::set_setup_status(device_, kConfigKind, 125, 1);
  qvsim::clear_records(device_);
  EXPECT_EQ(Config().SetupEventHandlers(login_, 1, buffer.data(), kWait, 5, 0), -1);
  // The refused record itself was sent; the four after it were not.
  EXPECT_EQ(Keys(true).size(), 1u);
}

// ---------------------------------------------------------------------------
// Command 5

TEST_F(ScheduleRecords, RecordCfgReadsScheduleAndSettings) {
  QVNET_DEV_RECORD_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, QVNET_DEV_CMD_RECORD_CFG, 2, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, kRec);
  EXPECT_EQ(cfg.dwSize, kRec);
  const Bytes schedule = qvsim::sim_schedule_record(2);
  // The device's record is 1180 bytes: a leading 4-byte word, skipped here, and the 1176 bytes
  // that go into stSchedule.
  EXPECT_EQ(0, std::memcmp(&cfg.stSchedule, schedule.data() + 4, 1176));
  EXPECT_EQ(cfg.stSchedule.stSection[1][1].dwBeginHour, 8u);
  const Bytes settings = Block(123);
  // Block 123 holds 16 bytes for each channel, so channel 2 starts at byte 32. The three settings
  // are at bytes 0, 4 and 13 of that entry.
  EXPECT_EQ(cfg.bySetting1, settings[2 * 16]);
  EXPECT_EQ(cfg.bySetting2, settings[2 * 16 + 4]);
  EXPECT_EQ(cfg.bySetting3, settings[2 * 16 + 13]);
  std::vector<QVNET_DEV_RECORD_CFG> all(16);
  // Channel -1 asks for all channels, so the buffer must hold one record for each of the device's
  // sixteen.
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 5, -1, all.data(), 16 * kRec, &retLen, kWait));
  EXPECT_EQ(retLen, 16 * kRec);
  // The seeded schedule carries the channel number in this member, which proves that record 15
  // belongs to channel 15.
  EXPECT_EQ(all[15].stSchedule.stSection[6][5].dwBeginHour, 15u);
}

// Writing channel 2 sends the schedules of channels 0, 1 and 2 under keys ending in 1, 2 and 3,
// with a pause after each. The earlier channels must go back as they were read; otherwise a change
// to one channel would alter its predecessors.
TEST_F(ScheduleRecords, RecordCfgWriteOneChannelRewritesTheOnesBefore) {
  QVNET_DEV_RECORD_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 5, 2, &cfg, sizeof cfg, &retLen, kWait));
  cfg.stSchedule.stSection[3][2].dwFlags = 5;
  cfg.stSchedule.stSection[3][2].dwEndHour = 22;
  cfg.bySetting1 = 9;
  cfg.bySetting3 = 0;
  // Taken before the write, so that a byte the record does not map can be compared afterwards.
  const Bytes settingsBefore = Block(123);
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 5, 2, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(Keys(true), (std::vector<uint32_t>{(1u << 16) | 1, (1u << 16) | 2, (1u << 16) | 3}));
  EXPECT_EQ(g_pauses20.load(), 3);
  const std::vector<qvsim::SetupRecord> s = Setups(125);
  const Bytes channel0 = qvsim::sim_schedule_record(0);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(Bytes(s[0].data.begin() + 4, s[0].data.end()), Bytes(channel0.begin() + 4, channel0.end()))
      << "channel 0 written back as read";
  // This leading word counts channels from 0, while the key of the same record counts from 1:
  // channel 2 has key position 3.
  EXPECT_EQ(reckit::GetU32(s[2].data.data()), 2u) << "the written channel's index";
  const Bytes settings = Block(123);
  // The first setting is one byte in the host's record but is checked as a 32-bit word in the
  // block, so its upper three bytes must be zero.
  EXPECT_EQ(reckit::GetU32(settings.data() + 32), 9u);
  EXPECT_EQ(settings[32 + 13], 0);
  EXPECT_EQ(settings[32 + 15], settingsBefore[32 + 15]) << "unmapped byte kept";
  QVNET_DEV_RECORD_CFG back;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 5, 2, &back, sizeof back, &retLen, kWait));
  EXPECT_EQ(back.stSchedule.stSection[3][2].dwFlags, 5u);
  EXPECT_EQ(back.stSchedule.stSection[3][2].dwEndHour, 22u);
  EXPECT_EQ(back.bySetting1, 9);
}

// Covers refused channels, blocks that are too short and a missing schedule. On a write the
// settings and the schedules fail independently: a bad block 123 makes the call return FALSE but
// does not hold back the schedules.
TEST_F(ScheduleRecords, RecordCfgLadder) {
  std::vector<QVNET_DEV_RECORD_CFG> all(32);
  uint32_t retLen = 0;
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 5, 16, all.data(), kRec, &retLen, kWait));
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 5, 40, all.data(), kRec, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  // Block 123 of 200 bytes: one failure, the sixteen schedules still written.
  qvsim::put_config(device_, 123, 0, Bytes(200, 0));
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 5, -1, all.data(), 16 * kRec, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETCFG_CMD5);
  // Sixteen channels need 16 * 16 = 256 bytes of settings; the 200 bytes do not suffice, and yet
  // all sixteen schedule keys are sent.
  EXPECT_EQ(Keys(true).size(), 16u);
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 5, 1, all.data(), kRec, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD5);
  // A 32-channel device with 512 bytes of block 123: one channel fails, all succeed.
  qvsim::DeviceConfig dc;
  dc.address = "10.9.1.32";
  dc.channels = 32;
  qvsim::DeviceId id = 0;
  const LoginHandle big = AddDevice(dc, &id);
  qvsim::seed_device_config(id);
  EXPECT_FALSE(QVNET_GetDevConfig(big, 5, 3, all.data(), kRec, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD5);
  ASSERT_TRUE(QVNET_GetDevConfig(big, 5, -1, all.data(), 32 * kRec, &retLen, kWait));
  // Channel 31 holds its own number here, so the last of the 32 records was filled as well.
  EXPECT_EQ(all[31].stSchedule.stSection[6][5].dwBeginHour, 31u);
  // Settings of channels the device's block lacks count one failure each; the
  // channels it has are still written, and so are all schedules.
  qvsim::put_config(id, 123, 0, Bytes(256, 0));
  qvsim::clear_records(id);
  EXPECT_FALSE(QVNET_SetDevConfig(big, 5, -1, all.data(), 32 * kRec, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETCFG_CMD5);
  size_t settingsWrites = 0;
  for (const qvsim::SetupRecord& r : qvsim::setups(id))
    if (r.type == 123) {
      ++settingsWrites;
      // The block goes back at the length the device has, not extended to the 32 channels.
      EXPECT_EQ(r.data.size(), 256u);
    }
  // All channels share one write of block 123, unlike the schedules, which take one write each.
  EXPECT_EQ(settingsWrites, 1u);
  EXPECT_EQ(Keys(true, id).size(), 32u);
  // A missing schedule record fails the read.
  qvsim::remove_block(id, kConfigKind, 125, (1u << 16) | 32);
  EXPECT_FALSE(QVNET_GetDevConfig(big, 5, -1, all.data(), 32 * kRec, &retLen, kWait));
}

// With protocol version 2 the schedule and its settings go together into block 3, as one read,
// change and write of the whole block; blocks 123 and 125 receive nothing. Its 5568 bytes are 16
// channel entries of 348: 8 leading bytes, 7 days of 6 sections at 8 bytes each, and 4 bytes that
// begin with the two settings.
TEST_F(ScheduleRecords, RecordCfgWriteOnOlderDevicesGoesToBlock3) {
  qvsim::DeviceConfig dc;
  dc.address = "10.9.1.2";
  dc.protocol_version = 2;
  qvsim::DeviceId id = 0;
  const LoginHandle old = AddDevice(dc, &id);
  qvsim::seed_device_config(id);
  const Bytes before = Block(3, 0, id);
  ASSERT_EQ(before.size(), 5568u);
  QVNET_DEV_RECORD_CFG cfg;
  std::memset(&cfg, 0, sizeof cfg);
  cfg.stSchedule.stSection[2][4] = QVNET_TIME_SECTION{5, 1, 2, 3, 4, 5, 6};
  // The begin hour 0x101 does not fit in one byte; only its low byte, 0x01, may reach the block.
  cfg.stSchedule.stSection[0][0] = QVNET_TIME_SECTION{2, 0x101, 0, 0, 23, 59, 59};
  cfg.bySetting1 = 7;
  cfg.bySetting2 = 8;
  qvsim::clear_records(id);
  ASSERT_TRUE(QVNET_SetDevConfig(old, 5, 1, &cfg, sizeof cfg, kWait));
  EXPECT_TRUE(Setups(123, id).empty());
  EXPECT_TRUE(Keys(true, id).empty());
  const std::vector<qvsim::SetupRecord> s = Setups(3, id);
  ASSERT_EQ(s.size(), 1u);
  const Bytes& b = s[0].data;
  ASSERT_EQ(b.size(), 5568u);
  const size_t entry = 348;
  // Channel 1, day 2, section 4: 348 + 8 + 96 + 32 = byte 484.
  const size_t sec = entry + 8 + 2 * 48 + 4 * 8;
  // The six time values come first and the flags after them in another coding: dwFlags 5, bits 0
  // and 2, is sent as 6. The first section's dwFlags 2 is sent as 8.
  EXPECT_EQ(Bytes(b.begin() + sec, b.begin() + sec + 7), (Bytes{1, 2, 3, 4, 5, 6, 4 | 2}));
  EXPECT_EQ(b[sec + 7], before[sec + 7]) << "byte 7 kept";
  const size_t first = entry + 8;
  EXPECT_EQ(b[first], 0x01) << "low byte of the time word";
  EXPECT_EQ(b[first + 6], 8);
  EXPECT_EQ(b[entry + 344], 7);
  EXPECT_EQ(b[entry + 345], 8);
  // Every byte outside channel 1's entry, bytes 348 to 695, must be as it was before the write.
  for (size_t i = 0; i < b.size(); ++i)
    if (i < entry || i >= 2 * entry) { ASSERT_EQ(b[i], before[i]) << i; }
  // A block of another length is not written.
  qvsim::put_config(id, 3, 0, Bytes(5000, 0));
  qvsim::clear_records(id);
  EXPECT_FALSE(QVNET_SetDevConfig(old, 5, 1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETCFG_CMD5);
  EXPECT_TRUE(Setups(3, id).empty());
}

// ---------------------------------------------------------------------------
// Command 6

TEST_F(ScheduleRecords, CommCfgRoundTrip) {
  QVNET_DEV_COMM_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, QVNET_DEV_CMD_COMM_CFG, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, sizeof cfg);
  EXPECT_EQ(cfg.dwSize, 2044u);
  EXPECT_EQ(cfg.dwProtocolCount, 5u);
  EXPECT_STREQ(cfg.szProtocol[0], "PELCOD");
  EXPECT_STREQ(cfg.szProtocol[4], "PANASONIC");
  EXPECT_EQ(cfg.dwProtocol2Count, 3u);  // mask 0x16: bits 1, 2, 4
  EXPECT_STREQ(cfg.szProtocol2[0], "KEYBOARD");
  EXPECT_STREQ(cfg.szProtocol2[2], "MATRIX");
  // The record holds a position among the listed protocols, not the device's bit number. With bits
  // 1, 2 and 4 set, bit 2 is at position 1.
  EXPECT_EQ(cfg.byProtocol2, 1) << "block 1 names bit 2: the second listed";
  EXPECT_EQ(cfg.byDataBits, 3);
  EXPECT_EQ(cfg.byBaudCode, 9);
  EXPECT_EQ(cfg.stChannel[0].byBaudCode, 5);  // 9600
  EXPECT_EQ(cfg.stChannel[1].byBaudCode, 4);  // 4800
  EXPECT_EQ(cfg.stChannel[3].byDataBits, 3);
  EXPECT_EQ(cfg.stChannel[3].byAddress, 4);
  EXPECT_EQ(cfg.stChannel[3].byValue24, 3);
  const Bytes before5 = Block(5);
  cfg.stChannel[3].byBaudCode = 8;
  cfg.stChannel[3].byDataBits = 2;
  cfg.stChannel[3].byAddress = 200;
  cfg.byProtocol2 = 2;
  cfg.byBaudCode = 3;
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 6, -1, &cfg, sizeof cfg, kWait));
  const Bytes b5 = Block(5);
  ASSERT_EQ(b5.size(), before5.size());
  // Port entries are 32 bytes, so port 3 starts at byte 96. The rate is at byte 8 of the entry in
  // full, where the record has only its code: 8 stands for 57600.
  EXPECT_EQ(reckit::GetU32(b5.data() + 3 * 32 + 8), 57600u);
  // Data bits are coded as well: 2 in the record becomes 7 in the block.
  EXPECT_EQ(b5[3 * 32 + 12], 7);
  EXPECT_EQ(reckit::GetU16(b5.data() + 3 * 32 + 16), 200);
  EXPECT_EQ(b5[3 * 32 + 31], before5[3 * 32 + 31]) << "unmapped byte kept";
  const Bytes b1 = Block(1);
  EXPECT_EQ(b1[8], 4) << "position 2 is bit 4";
  EXPECT_EQ(reckit::GetU32(b1.data() + 12), 2400u);
  EXPECT_EQ(b1[0], 0x99) << "unmapped byte kept";
  QVNET_DEV_COMM_CFG back;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 6, -1, &back, sizeof back, &retLen, kWait));
  EXPECT_EQ(back.stChannel[3].byBaudCode, 8);
  EXPECT_EQ(back.byProtocol2, 2);
}

// Position counts the set bits below the given one: in 0x16, bits 1 and 2 lie below bit 4, which
// gives 2. ProtocolBit goes the other way and returns 32, which is no bit of the mask, when the
// position does not exist. A bit number of 40 is held to the mask's 32 bits.
TEST_F(ScheduleRecords, CommCfgProtocolPositionsAndBaud) {
  EXPECT_EQ(ProtocolPosition(0x16, 4), 2u);
  EXPECT_EQ(ProtocolBit(0x16, 2), 4u);
  EXPECT_EQ(ProtocolBit(0x16, 3), 32u) << "past the mask";
  EXPECT_EQ(ProtocolBit(0, 0), 32u);
  EXPECT_EQ(ProtocolPosition(0xFFFFFFFFu, 40), 32u);
  // A rate outside the table reads as code 0 and is written back as 300.
  Bytes ports = Block(5);
  // Stores 1000 lowest byte first, as E8 03 00 00, in the rate of port 0.
  for (int i = 0; i < 4; ++i) ports[8 + i] = static_cast<uint8_t>(1000 >> (8 * i));
  qvsim::put_config(device_, 5, 0, ports);
  QVNET_DEV_COMM_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 6, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(cfg.stChannel[0].byBaudCode, 0);
  // The record is written back unchanged and still alters the device: the code cannot carry 1000,
  // so the port ends at 300.
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 6, -1, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(reckit::GetU32(Block(5).data() + 8), 300u);
}

TEST_F(ScheduleRecords, CommCfgRightsAndLadder) {
  QVNET_DEV_COMM_CFG cfg;
  uint32_t retLen = 0;
  // Without rights 69 and 73: only the size word, and a write sends nothing.
  qvsim::set_attribute(device_, info_user_rights, Bytes(80, 0));
  // Missing rights are not an error. The read succeeds with everything but the size zeroed, and
  // the write reports success although nothing reaches the device.
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 6, -1, &cfg, sizeof cfg, &retLen, kWait));
  QVNET_DEV_COMM_CFG empty;
  std::memset(&empty, 0, sizeof empty);
  empty.dwSize = 2044;
  EXPECT_EQ(0, std::memcmp(&cfg, &empty, sizeof cfg));
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 6, -1, &cfg, sizeof cfg, kWait));
  EXPECT_TRUE(qvsim::setups(device_).empty());
  EXPECT_TRUE(qvsim::requests(device_).empty());
  // The rights come back before the ladder, since without them no list or block would be read and
  // no case could fail.
  qvsim::set_attribute(device_, info_user_rights, Bytes(80, 1));
  // One part of the device's data is damaged at a time. A read names the part that failed by its
  // own error code, while a write has one code for all of them.
  struct Case {
    const char* name;
    uint32_t kind;
    uint32_t type;
    Bytes data;
    uint32_t getError;
    bool setFails;  // the write reads list 1 and both blocks, not list 0
  } cases[] = {
      {"list 0 of 1990 bytes", qvsim::kSimKindComProtocol, 0, Bytes(1990, 'a'), QVNET_ERROR_GETCFG_COM_PROTOCOLS, false},
      {"list 1 of 30 bytes", qvsim::kSimKindComProtocol2, 0, Bytes(26, 'a'), QVNET_ERROR_GETCFG_COM_PROTOCOLS2, true},
      {"block 5 of 40 bytes", kConfigKind, 5, Bytes(40, 0), QVNET_ERROR_GETCFG_COM, true},
      {"block 1 of 12 bytes", kConfigKind, 1, Bytes(12, 0), QVNET_ERROR_GETCFG_COM2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes saved;
    qvsim::get_block(device_, c.kind, c.type, 0, &saved);
    // The second list is stored with its mask, so 0x16 goes along both here and when the saved
    // data is put back; the other kinds take 0.
    qvsim::put_block(device_, c.kind, c.type, 0, c.data, c.kind == qvsim::kSimKindComProtocol2 ? 0x16 : 0);
    EXPECT_FALSE(QVNET_GetDevConfig(login_, 6, -1, &cfg, sizeof cfg, &retLen, kWait));
    EXPECT_EQ(QVNET_GetLastError(), c.getError);
    EXPECT_EQ(QVNET_SetDevConfig(login_, 6, -1, &cfg, sizeof cfg, kWait) == FALSE, c.setFails);
    if (c.setFails) { EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETCFG_COM); }
    // Restores the part, so that the next case has only its own damage.
    qvsim::put_block(device_, c.kind, c.type, 0, saved, c.kind == qvsim::kSimKindComProtocol2 ? 0x16 : 0);
  }
}

}  // namespace
}  // namespace cfgtest
