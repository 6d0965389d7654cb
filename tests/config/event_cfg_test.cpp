// Event configurations of commands 50, 51, 52, 55 and 72 through the public Get/Set
// device configuration exports, against the stand-in's blocks 245 and 257 to 260 and
// its event-handler records; and the handler conversion those codes share with the
// alarm configuration.
#include <memory>

#include "config/alarm_handler.h"
#include "config/record_kit.h"
#include "config_fixture.h"
#include "qvdvr/qvdvr_alarm_cfg_sim.h"
#include "qvdvr/qvdvr_event_cfg_sim.h"

namespace cfgtest {
namespace {

using reckit::GetU32;

class EventCfgTest : public ConfigTest {
 protected:
  template <typename T>
  bool Get(LoginHandle login, uint32_t command, int32_t channel, T* record, uint32_t* retLen = nullptr) {
    uint32_t length = 0;
    const bool ok = QVNET_GetDevConfig(login, command, channel, record, sizeof(T), &length, kWait) != 0;
    if (retLen != nullptr) *retLen = length;
    return ok;
  }
  template <typename T>
  bool Set(LoginHandle login, uint32_t command, int32_t channel, const T& record) {
    return QVNET_SetDevConfig(login, command, channel, &record, sizeof(T), kWait) != 0;
  }
  Bytes Block(uint32_t type, uint32_t index = 0) {
    Bytes b;
    EXPECT_TRUE(qvsim::get_block(device_, qvsim::kSimKindConfig, type, index, &b));
    return b;
  }
  LoginHandle DeviceWith(int32_t channels, int32_t alarmOut) {
    qvsim::DeviceConfig cfg = qvsim::device_config(device_);
    cfg.port = static_cast<uint16_t>(7400 + channels * 20 + alarmOut);
    cfg.channels = channels;
    cfg.alarm_out = alarmOut;
    qvsim::DeviceId id = 0;
    const LoginHandle login = AddDevice(cfg, &id);
    other_ = id;
    return login;
  }
  qvsim::DeviceId other_ = 0;
};

// The value words a handler block holds in the large layout.
uint32_t Word(const Bytes& block, size_t at, size_t word) { return GetU32(block.data() + at + word * 4); }

TEST_F(EventCfgTest, ChannelEventsReadEveryEntryWithItsEventBody) {
  for (uint32_t command : {50u, 51u}) {
    SCOPED_TRACE(command);
    const uint32_t type = command == 50 ? 257 : 258, kind = command == 50 ? 14 : 15;
    std::unique_ptr<QVNET_DEV_CHANNEL_EVENT_CFG> cfg(new QVNET_DEV_CHANNEL_EVENT_CFG);
    uint32_t length = 0;
    ASSERT_TRUE(Get(login_, command, 0, cfg.get(), &length));
    EXPECT_EQ(length, sizeof(QVNET_DEV_CHANNEL_EVENT_CFG));
    EXPECT_EQ(cfg->dwCount, 16u);
    const Bytes block = Block(type);
    for (uint32_t i = 0; i < 16; ++i) {
      const QVNET_CHANNEL_EVENT& e = cfg->stEntries[i];
      EXPECT_EQ(e.dwEntryValue, type * 100 + i);
      const QVNET_ALARM_HANDLER& h = e.stHandler.stHandler;
      EXPECT_EQ(h.dwSupportedActions, 0x1FFFu);
      EXPECT_EQ(h.dwWordA, Word(block, i * 380 + 4, 1));
      EXPECT_EQ(h.dwWordD, Word(block, i * 380 + 4, 85));
      EXPECT_EQ(h.dwWordE, 0u) << "value 5 is not exchanged by these codes";
      EXPECT_EQ(h.stPairs[31].dwSecond, Word(block, i * 380 + 4, 6 + 63));
      const Bytes schedule = qvsim::sim_alarm_schedule(kind, i);
      EXPECT_EQ(Bytes(e.byEventBody, e.byEventBody + QVNET_EVENT_BODY_LEN), Bytes(schedule.begin() + 4, schedule.end()));
    }
    EXPECT_EQ(cfg->stEntries[16].dwEntryValue, 0u);
  }
}

TEST_F(EventCfgTest, ChannelEventsSetBuildsTheBlockAfreshAndWritesEveryChannelsRecord) {
  std::unique_ptr<QVNET_DEV_CHANNEL_EVENT_CFG> cfg(new QVNET_DEV_CHANNEL_EVENT_CFG);
  ASSERT_TRUE(Get(login_, 50, 0, cfg.get()));
  cfg->dwCount = 3;
  QVNET_ALARM_HANDLER& h = cfg->stEntries[2].stHandler.stHandler;
  h.dwActions = 0x1001;
  h.byMask32A[30] = 1;
  h.dwWordC = 0xABCD;
  h.byByteD = 0x7E;
  h.dwWordE = 0x5555;  // not sent
  cfg->stEntries[2].dwEntryValue = 0x77;
  cfg->stEntries[2].byEventBody[100] = 0x99;
  qvsim::clear_records(device_);
  ASSERT_TRUE(Set(login_, 50, 0, *cfg));
  const Bytes block = Block(257);
  ASSERT_EQ(block.size(), 6080u);
  EXPECT_EQ(GetU32(block.data() + 2 * 380), 0x77u);
  const size_t body = 2 * 380 + 4;
  EXPECT_EQ(Word(block, body, 77), 1u);  // action bit 0
  EXPECT_EQ(Word(block, body, 91), 1u);  // action bit 12
  EXPECT_EQ(Word(block, body, 70), 0u);
  EXPECT_NE(Word(block, body, 0) & (1u << 30), 0u);
  EXPECT_EQ(Word(block, body, 82), 0xABCDu);
  EXPECT_EQ(block[body + 88 * 4], 0x7E);
  EXPECT_EQ(Word(block, body, 89), 0u) << "a word the code does not carry is zero in a fresh block";
  EXPECT_EQ(Bytes(block.begin() + 3 * 380, block.end()), Bytes(6080 - 3 * 380, 0)) << "entries past the count";
  size_t records = 0;
  for (const qvsim::SetupRecord& s : qvsim::setups(device_))
    if (s.type == 125) ++records;
  EXPECT_EQ(records, 16u) << "one record per channel";

  std::unique_ptr<QVNET_DEV_CHANNEL_EVENT_CFG> again(new QVNET_DEV_CHANNEL_EVENT_CFG);
  ASSERT_TRUE(Get(login_, 50, 0, again.get()));
  EXPECT_EQ(again->stEntries[2].stHandler.stHandler.dwActions, 0x1001u);
  EXPECT_EQ(again->stEntries[2].stHandler.stHandler.byMask32A[30], 1);
  EXPECT_EQ(again->stEntries[2].byEventBody[100], 0x99);
  EXPECT_EQ(again->stEntries[5].dwEntryValue, 0u);

  // A count of 0 writes a block of zeros and still every channel's record.
  cfg->dwCount = 0;
  qvsim::clear_records(device_);
  ASSERT_TRUE(Set(login_, 50, 0, *cfg));
  EXPECT_EQ(Block(257), Bytes(6080, 0));
  records = 0;
  for (const qvsim::SetupRecord& s : qvsim::setups(device_))
    if (s.type == 125) ++records;
  EXPECT_EQ(records, 16u);
}

TEST_F(EventCfgTest, ChannelEventsRefuseAWrongBlockLength) {
  qvsim::put_config(device_, 257, 0, Bytes(6080 - 380));
  std::unique_ptr<QVNET_DEV_CHANNEL_EVENT_CFG> cfg(new QVNET_DEV_CHANNEL_EVENT_CFG);
  EXPECT_FALSE(Get(login_, 50, 0, cfg.get()));
  EXPECT_EQ(QVNET_GetLastError(), static_cast<uint32_t>(-1));
}

TEST_F(EventCfgTest, IndexedEventsOneIndexAndAllEight) {
  std::unique_ptr<QVNET_DEV_INDEXED_EVENT_CFG> cfg(new QVNET_DEV_INDEXED_EVENT_CFG);
  ASSERT_TRUE(Get(login_, 52, 2, cfg.get()));
  const Bytes block = Block(245, 2);
  EXPECT_EQ(cfg->dwWord0, 0x2452u);
  EXPECT_EQ(cfg->dwWord1, 0x102u);
  EXPECT_EQ(Bytes(cfg->byBlockBytes, cfg->byBlockBytes + 32), Bytes(block.begin() + 8, block.begin() + 40));
  EXPECT_EQ(Bytes(cfg->byBlockBytes + 32, cfg->byBlockBytes + 64), Bytes(32, 0xFF));
  EXPECT_EQ(cfg->dwSlotCount, 8u);
  EXPECT_EQ(cfg->dwHandlerCount, 8u);
  const Bytes schedule = qvsim::sim_alarm_schedule(11, 2);
  EXPECT_EQ(Bytes(cfg->byEventBody, cfg->byEventBody + QVNET_EVENT_BODY_LEN), Bytes(schedule.begin() + 4, schedule.end()));
  for (int slot = 0; slot < 8; ++slot) {
    const QVNET_ALARM_HANDLER& h = cfg->stSlots[slot].stHandler.stHandler;
    EXPECT_EQ(h.dwWordA, Word(block, 48 + slot * 384, 1));
    EXPECT_EQ(h.byByteC, block[48 + slot * 384 + 86 * 4]) << "switch 1";
    EXPECT_EQ(h.dwWordC, 0u) << "value 4 is not exchanged";
    EXPECT_EQ(h.byByteD, 0) << "switch 2 is not exchanged";
  }
  EXPECT_EQ(cfg->stSlots[8].stHandler.stHandler.dwSupportedActions, 0u);

  std::vector<QVNET_DEV_INDEXED_EVENT_CFG> all(8);
  uint32_t length = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 52, -1, all.data(), 8 * sizeof(QVNET_DEV_INDEXED_EVENT_CFG), &length, kWait));
  EXPECT_EQ(length, 77056u);
  for (uint32_t i = 0; i < 8; ++i) EXPECT_EQ(all[i].dwWord0, 0x2450u + i);
}

TEST_F(EventCfgTest, IndexedEventsSetKeepsWhatTheRecordDoesNotCarry) {
  std::unique_ptr<QVNET_DEV_INDEXED_EVENT_CFG> cfg(new QVNET_DEV_INDEXED_EVENT_CFG);
  ASSERT_TRUE(Get(login_, 52, 5, cfg.get()));
  const Bytes before = Block(245, 5);
  cfg->dwWord1 = 0xFEED;
  cfg->byBlockBytes[0] = 0xA1;
  cfg->stSlots[7].stHandler.stHandler.dwWordB = 0x4242;
  cfg->stSlots[7].stHandler.stHandler.dwWordC = 0x1111;  // not carried
  cfg->byEventBody[0] = 0x3C;
  ASSERT_TRUE(Set(login_, 52, 5, *cfg));
  const Bytes after = Block(245, 5);
  EXPECT_EQ(Word(after, 0, 1), 0xFEEDu);
  EXPECT_EQ(after[8], 0xA1);
  EXPECT_EQ(Bytes(after.begin() + 40, after.begin() + 48), Bytes(before.begin() + 40, before.begin() + 48));
  EXPECT_EQ(Word(after, 48 + 7 * 384, 5), 0x4242u);
  EXPECT_EQ(Word(after, 48 + 7 * 384, 82), Word(before, 48 + 7 * 384, 82)) << "value 4 stays as the device had it";
  EXPECT_EQ(after[48 + 6 * 384 + 380], 0x5C) << "slot bytes past the handler stay";
  Bytes record;
  ASSERT_TRUE(qvsim::get_block(device_, qvsim::kSimKindConfig, 125, (11u << 16) | 6, &record));
  EXPECT_EQ(GetU32(record.data()), 5u) << "the record's first word is the index";
  EXPECT_EQ(record[4], 0x3C);
}

TEST_F(EventCfgTest, SingleEventFormByReplyLength) {
  struct Row {
    size_t length;
    bool ok;
  };
  for (const Row& row : {Row{380, true}, Row{252, true}, Row{300, false}, Row{0, false}}) {
    SCOPED_TRACE(row.length);
    Bytes block(row.length, 0);
    if (row.length >= 252) {
      const bool large = row.length == 380;
      const Bytes h = qvsim::sim_alarm_handler(large, 9);
      block.assign(row.length, 0);
      block[0] = 0x59;
      std::copy(h.begin(), h.end(), block.begin() + 4);
    }
    qvsim::put_config(device_, 259, 0, block);
    QVNET_DEV_SINGLE_EVENT_CFG cfg{};
    ASSERT_EQ(Get(login_, 55, 0, &cfg), row.ok);
    if (!row.ok) continue;
    EXPECT_EQ(cfg.dwEntryValue, 0x59u);
    const QVNET_ALARM_HANDLER& h = cfg.stHandler.stHandler;
    const size_t pairs = row.length == 380 ? 32 : 16;
    EXPECT_EQ(h.stPairs[pairs - 1].dwFirst, pairs);
    if (pairs == 16) {
      EXPECT_EQ(h.stPairs[16].dwFirst, 0u);
    }
    EXPECT_EQ(h.dwWordE, 0xE0u + 9) << "value 5 is read by this code";
    cfg.stHandler.stHandler.dwWordD = 0x3333;  // value 3: not written back
    cfg.stHandler.stHandler.dwWordC = 0x4444;
    ASSERT_TRUE(Set(login_, 55, 0, cfg));
    const Bytes after = Block(259);
    ASSERT_EQ(after.size(), row.length);
    const size_t words = row.length == 380 ? 0 : 32;  // the short block's words sit 32 earlier
    EXPECT_EQ(Word(after, 4, 82 - words), 0x4444u);
    EXPECT_EQ(Word(after, 4, 85 - words), Word(block, 4, 85 - words));
  }
}

TEST_F(EventCfgTest, FlagsStopAtTheDevicesOutputsAndChannels) {
  const LoginHandle login = DeviceWith(/*channels=*/4, /*alarmOut=*/4);
  ASSERT_NE(login, 0);
  QVNET_DEV_SINGLE_EVENT_CFG cfg{};
  ASSERT_TRUE(Get(login, 55, 0, &cfg));
  const QVNET_ALARM_HANDLER& h = cfg.stHandler.stHandler;
  // The stand-in's handler has output mask 0x8001 and a channel mask with bit 31 set.
  EXPECT_EQ(h.byMask16A[0], 1);
  EXPECT_EQ(h.byMask16A[15], 0);
  for (int i = 4; i < 32; ++i) EXPECT_EQ(h.byMask32A[i], 0) << i;
  std::unique_ptr<QVNET_DEV_EVENT_TABLE_CFG> table(new QVNET_DEV_EVENT_TABLE_CFG);
  ASSERT_TRUE(Get(login, 72, 0, table.get()));
  for (int e = 0; e < 4; ++e) {
    EXPECT_EQ(table->stSlots[e].stHandler.stHandler.byMask16A[15], 0);
    for (int i = 4; i < 16; ++i) EXPECT_EQ(table->stSlots[e].stHandler.stHandler.byMask16B[i], 0);
  }
}

TEST_F(EventCfgTest, EventTableEntriesByReplyLength) {
  struct Row {
    size_t length;
    bool ok;
    uint32_t entries;
    uint32_t pairs;
  };
  for (const Row& row : {Row{760, true, 2, 32}, Row{504, true, 2, 16}, Row{500, false, 0, 0}, Row{0, true, 0, 0},
                         Row{33 * 380, true, 32, 32}}) {
    SCOPED_TRACE(row.length);
    const size_t entry = row.pairs == 16 ? 252 : 380;
    Bytes block(row.length, 0);
    if (row.ok)
      for (size_t i = 0; i < row.length / entry; ++i) {
        block[i * entry] = static_cast<uint8_t>(0x70 + i);
        const Bytes h = qvsim::sim_alarm_handler(entry == 380, static_cast<uint32_t>(i));
        std::copy(h.begin(), h.end(), block.begin() + static_cast<long>(i * entry + 4));
      }
    qvsim::put_config(device_, 260, 0, block);
    std::unique_ptr<QVNET_DEV_EVENT_TABLE_CFG> cfg(new QVNET_DEV_EVENT_TABLE_CFG);
    ASSERT_EQ(Get(login_, 72, 0, cfg.get()), row.ok);
    if (!row.ok) continue;
    for (uint32_t i = 0; i < 32; ++i) {
      const QVNET_ALARM_HANDLER& h = cfg->stSlots[i].stHandler.stHandler;
      if (i < row.entries) {
        EXPECT_EQ(cfg->dwEntryValues[i], 0x70u + i);
        EXPECT_EQ(h.stPairs[row.pairs - 1].dwFirst, row.pairs);
        if (row.pairs == 16) {
          EXPECT_EQ(h.stPairs[16].dwFirst, 0u);
        }
      } else {
        EXPECT_EQ(cfg->dwEntryValues[i], 0u);
        EXPECT_EQ(h.dwSupportedActions, 0u);
      }
    }
    if (row.entries == 0) continue;
    // The write sends the block as long as the device's, value 3 and output flags 2
    // as the device had them.
    cfg->dwEntryValues[1] = 0x1234;
    cfg->stSlots[1].stHandler.stHandler.dwWordD = 0x99;
    cfg->stSlots[1].stHandler.stHandler.byMask16B[0] = 0;
    cfg->stSlots[1].stHandler.stHandler.byMask16B[1] = 1;
    cfg->stSlots[1].stHandler.stHandler.dwWordB = 0x5150;
    ASSERT_TRUE(Set(login_, 72, 0, *cfg));
    const Bytes after = Block(260);
    ASSERT_EQ(after.size(), row.length);
    const size_t shift = row.pairs == 16 ? 32 : 0;
    EXPECT_EQ(GetU32(after.data() + entry), 0x1234u);
    EXPECT_EQ(Word(after, entry + 4, 5), 0x5150u);
    EXPECT_EQ(Word(after, entry + 4, 85 - shift), Word(block, entry + 4, 85 - shift));
    EXPECT_EQ(Word(after, entry + 4, 87 - shift), Word(block, entry + 4, 87 - shift));
  }
}

// ---------------------------------------------------------------------------
// The conversion itself

TEST(EventHandlerConversion, ActionWordsAndFieldSets) {
  Bytes body(376, 0);
  reckit::PutU32(body.data() + 77 * 4, 1);
  reckit::PutU32(body.data() + 91 * 4, 1);
  reckit::PutU32(body.data() + 4 * 4, 1u << 20);  // outputs mask: only a bit past 16
  alarmh::Kind kind{259, 32, true};
  kind.exactFlagBits = true;
  QVNET_ALARM_HANDLER h{};
  alarmh::DecodeHandler(body.data(), alarmh::Layout::kLarge, kind, &h);
  EXPECT_EQ(h.dwActions, 0x1001u);
  EXPECT_EQ(Bytes(h.byMask16A, h.byMask16A + 16), Bytes(16, 0));

  Bytes out(376, 0xEE);
  alarmh::EncodeHandler(h, alarmh::Layout::kLarge, kind, out.data());
  for (uint32_t bit = 0; bit < 13; ++bit)
    EXPECT_EQ(GetU32(out.data() + alarmh::ActionWordOffset(alarmh::Layout::kLarge, bit)),
              bit == 0 || bit == 12 ? 1u : 0u);

  // A write of only some fields leaves the other words alone.
  alarmh::Kind some = kind;
  some.setFields = alarmh::kFieldValue1;
  Bytes kept(376, 0xEE);
  h.dwWordB = 7;
  alarmh::EncodeHandler(h, alarmh::Layout::kLarge, some, kept.data());
  EXPECT_EQ(GetU32(kept.data() + 5 * 4), 7u);
  EXPECT_EQ(GetU32(kept.data() + 77 * 4), 0xEEEEEEEEu);
  EXPECT_EQ(GetU32(kept.data() + 0 * 4), 0xEEEEEEEEu);

  // A fill count below the array: a write clears the bits past it.
  alarmh::Kind four = kind;
  four.flagBits = 4;
  std::memset(h.byMask32A, 1, 32);
  alarmh::EncodeHandler(h, alarmh::Layout::kLarge, four, kept.data());
  EXPECT_EQ(GetU32(kept.data()), 0xFu);
}

}  // namespace
}  // namespace cfgtest
