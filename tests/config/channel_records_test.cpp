// Command 3 (the channel record), command 13 (the per-channel values) and the
// channel-name setup through the public API against the stand-in: device bytes to
// record fields, a changed record to setup bytes with the unmapped bytes kept, a get
// after the set; the device generations (16 and 32 channels, protocol 2 and 3) and
// the name forms.
#include <atomic>
#include <thread>

#include "records_fixture.h"
#include "platform/os_codepage.h"
#include "qvdvr/qvdvr_config_records_sim.h"

namespace cfgtest {
namespace {

// Buffer sizes for command 3 are multiples of this: one unit for a single channel, one for each
// channel when the channel argument is -1.
constexpr uint32_t kUnit = sizeof(QVNET_DEV_CHANNEL_CFG);

class ChannelRecords : public RecordsTest {
 protected:
  LoginHandle Recorder(int32_t channels, uint32_t protocol, qvsim::DeviceId* id) {
    qvsim::DeviceConfig cfg;
    // The last number of the address is channels plus protocol, which keeps the devices of one
    // test apart: 6, 7 and 35 for the three generations below. Two pairs with the same sum, such
    // as 4 with 3 and 5 with 2, would share an address.
    cfg.address = "10.9.0." + std::to_string(channels + protocol);
    cfg.channels = channels;
    cfg.protocol_version = protocol;
    const LoginHandle login = AddDevice(cfg, id);
    // The blocks are seeded for the id that AddDevice has just filled in, so the device has data
    // to read before the caller uses the login.
    qvsim::seed_device_config(*id);
    return login;
  }
};

TEST_F(ChannelRecords, ReadMapsTheChannelEntry) {
  QVNET_DEV_CHANNEL_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, QVNET_DEV_CMD_CHANNEL_CFG, 3, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, kUnit);
  // The channel argument counts from 0, so entry 3 belongs to the channel named "Camera 04".
  const Bytes e = qvsim::sim_channel_entry(3);
  EXPECT_EQ(cfg.wSize, kUnit);
  EXPECT_STREQ(cfg.szChannelName, "Camera 04");
  // Pairs a record field with its offset in the 180-byte device entry. The offsets do not follow
  // the field order: byValue3 lies at 57, its neighbours from 134 on.
  struct Byte {
    uint8_t value;
    size_t at;
  } bytes[] = {{cfg.byValue1, 136}, {cfg.byValue2, 137}, {cfg.byValue3, 57},  {cfg.byValue4, 134},
               {cfg.byValue5, 135}, {cfg.byValue6, 138}, {cfg.byValue7, 139}, {cfg.byValue8, 140}};
  for (const Byte& b : bytes) EXPECT_EQ(b.value, e[b.at]) << "entry byte " << b.at;
  for (int k = 0; k < 3; ++k) {
    for (const QVNET_STREAM_ENTRY* s : {&cfg.stStream1[k], &cfg.stStream2[k]}) {
      // Each stream item takes 8 bytes: the first group starts at 8, 16 and 24, the second at 32,
      // 40 and 48. The shared channel value at 56 follows directly after the last item.
      const size_t item = (s == &cfg.stStream1[k] ? 8 : 32) + static_cast<size_t>(k) * 8;
      EXPECT_EQ(s->byValue0, e[item]);
      EXPECT_EQ(s->byValue1, e[item + 1]);
      EXPECT_EQ(s->byValue2, e[item + 2]);
      EXPECT_EQ(s->byValue3, e[item + 3]);
      // One device byte holds three flags, which the record spreads over separate fields: bit 0,
      // bit 1 and bit 2 of the item's fifth byte.
      EXPECT_EQ(s->byFlag0, e[item + 4] & 1);
      EXPECT_EQ(s->byFlag1, (e[item + 4] >> 1) & 1);
      EXPECT_EQ(s->byFlag2, (e[item + 4] >> 2) & 1);
      EXPECT_EQ(s->byValue5, e[item + 5]);
      EXPECT_EQ(s->wValue, reckit::GetU16(e.data() + item + 6));
      EXPECT_EQ(s->byChannelValue, e[56]) << "the channel value in every stream entry";
    }
  }
  // The two boxes start at 76 and 96, 20 bytes apart. A box has two 32-bit words, then four 16-bit
  // values, which the record widens to 32 bits, then one byte: value 3 of box 0 lies at 76 + 8 + 6
  // = 90.
  EXPECT_EQ(cfg.stBox[0].dwWord0, reckit::GetU32(e.data() + 76));
  EXPECT_EQ(cfg.stBox[0].dwValue[3], reckit::GetU16(e.data() + 90));
  EXPECT_EQ(cfg.stBox[1].dwWord1, reckit::GetU32(e.data() + 100));
  EXPECT_EQ(cfg.stBox[1].byValue, e[112]);
  EXPECT_EQ(Bytes(cfg.byChannelData, cfg.byChannelData + 16), Bytes(e.begin() + 60, e.begin() + 76));
  // Colour periods (protocol 3): gain 5 enabled, then gain 5 disabled (0x85).
  EXPECT_EQ(cfg.stColor[0].dwBeginHour, 6u);
  EXPECT_EQ(cfg.stColor[0].dwEnable, 1u);
  EXPECT_EQ(cfg.stColor[0].byGainEnable, 1);
  EXPECT_EQ(cfg.stColor[0].byGain, 5);
  // Bit 7 of the device byte means disabled and the low bits still carry the gain, so 0x85 reads
  // as gain 5 with the enable field at 0.
  EXPECT_EQ(cfg.stColor[1].byGainEnable, 0);
  EXPECT_EQ(cfg.stColor[1].byGain, 5);
  EXPECT_EQ(cfg.stColor[1].byHue, 3);
  EXPECT_EQ(cfg.byCapability & 2, 2);
}

TEST_F(ChannelRecords, WriteRebuildsTheEntryAndKeepsItsOtherBytes) {
  std::vector<QVNET_DEV_CHANNEL_CFG> all(16);
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 3, -1, all.data(), 16 * kUnit, &retLen, kWait));
  ASSERT_EQ(retLen, 16 * kUnit);
  // The whole block is kept for comparison, because a write of one channel sends the entries of
  // all channels back.
  const Bytes before = Block(127);
  QVNET_DEV_CHANNEL_CFG cfg = all[2];
  cfg.byValue1 = 0xA1;
  cfg.stStream1[0].byChannelValue = 0x56;
  cfg.stStream2[2].byChannelValue = 0x99;  // not written: the first entry's counts
  // The flags 1, 0, 1 are packed into bits 0 to 2 of one byte and give 0x05.
  cfg.stStream1[1].byFlag0 = 1;
  cfg.stStream1[1].byFlag1 = 0;
  cfg.stStream1[1].byFlag2 = 1;
  cfg.stStream2[0].wValue = 0xBEEF;
  cfg.stBox[1].dwValue[2] = 0x12345;  // the low 16 bits reach the device
  // The gain is packed the opposite way round to a plain flag: disabled with gain 5 becomes 0x85,
  // enabled with gain 9 becomes 0x09.
  cfg.stColor[0].byGainEnable = 0;
  cfg.stColor[0].byGain = 5;
  cfg.stColor[1].byGainEnable = 1;
  cfg.stColor[1].byGain = 9;
  std::memset(cfg.szChannelName, 0, sizeof cfg.szChannelName);  // keeps the device's name
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 3, 2, &cfg, sizeof cfg, kWait)) << std::hex << QVNET_GetLastError();
  const Bytes after = Block(127);
  ASSERT_EQ(after.size(), before.size());
  // Entries have 180 bytes, so channel 2 starts at byte 360.
  const uint8_t* e = after.data() + 2 * 180;
  EXPECT_EQ(e[136], 0xA1);
  EXPECT_EQ(e[56], 0x56);
  EXPECT_EQ(e[16 + 4], 0x05) << "flags rebuilt: device bit 3 is gone";
  EXPECT_EQ(reckit::GetU16(e + 32 + 6), 0xBEEF);
  // Value 2 of the second box lies at 96 + 8 + 4 = 108; of 0x12345 the 16-bit field takes 0x2345.
  EXPECT_EQ(reckit::GetU16(e + 96 + 12), 0x2345);
  // These offsets belong to no field of this record and must come from the block as the device had
  // it. Bytes 120 and 133 are parts of fields that command 13 writes, so a rebuilt entry without
  // them would undo that command's settings.
  for (size_t i : {0u, 7u, 58u, 59u, 93u, 95u, 113u, 120u, 133u, 141u, 179u}) EXPECT_EQ(e[i], before[2 * 180 + i]) << i;
  for (size_t i = 0; i < before.size(); ++i)
    if (i / 180 != 2) { ASSERT_EQ(after[i], before[i]) << "other channels untouched at " << i; }
  const Bytes colors = Block(126);
  // A channel has 40 bytes in block 126: 8 bytes, then periods of 16 bytes with the gain at offset
  // 12. The two periods of channel 2 therefore keep their gains at 100 and 116.
  EXPECT_EQ(colors[2 * 40 + 8 + 12], 0x85);
  EXPECT_EQ(colors[2 * 40 + 24 + 12], 0x09);
  ASSERT_EQ(Setups(126).size(), 1u);
  // 640 is 16 times 40: the block goes out whole although only one channel was written.
  EXPECT_EQ(Setups(126)[0].data.size(), 640u);
  // The name setup kept the device's names.
  char names[512];
  int32_t count = 0;
  ASSERT_TRUE(QVNET_QueryChannelName(login_, names, sizeof names, &count, kWait));
  // Names stand in slots of 32 bytes, so channel 2 starts at byte 64.
  EXPECT_STREQ(names + 2 * 32, "Camera 03");
  // A get after the set reads the change.
  QVNET_DEV_CHANNEL_CFG back;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 3, 2, &back, sizeof back, &retLen, kWait));
  EXPECT_EQ(back.byValue1, 0xA1);
  // The third entry was given 0x99, but the device holds a single value for the channel. It was
  // written from the first entry and a read copies it to every entry.
  EXPECT_EQ(back.stStream2[2].byChannelValue, 0x56);
  EXPECT_EQ(back.stStream1[1].byFlag2, 1);
  EXPECT_EQ(back.stColor[0].byGainEnable, 0);
  EXPECT_EQ(back.stColor[1].byGain, 9);
}

TEST_F(ChannelRecords, RenameReadsBack) {
  QVNET_DEV_CHANNEL_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 3, 5, &cfg, sizeof cfg, &retLen, kWait));
  // Only the text up to the NUL counts. The rest of the longer old name is still in the buffer
  // behind it and must not come back.
  std::strcpy(cfg.szChannelName, "Gate");
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 3, 5, &cfg, sizeof cfg, kWait));
  QVNET_DEV_CHANNEL_CFG back;
  // Cleared so that the name found afterwards can only come from the second read.
  std::memset(&back, 0, sizeof back);
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 3, 5, &back, sizeof back, &retLen, kWait));
  EXPECT_STREQ(back.szChannelName, "Gate");
}

TEST_F(ChannelRecords, DeviceGenerations) {
  struct Case {
    // The generations differ in how the blocks are sized: a device with fewer than 16 channels
    // still has colour data for 16, while its channel block has exactly as many entries as
    // channels.
    int32_t channels;
    uint32_t protocol;
  } cases[] = {{4, 2}, {4, 3}, {32, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channels << " channels, protocol " << c.protocol);
    qvsim::DeviceId id = 0;
    const LoginHandle login = Recorder(c.channels, c.protocol, &id);
    ASSERT_NE(login, 0);
    std::vector<QVNET_DEV_CHANNEL_CFG> all(static_cast<size_t>(c.channels));
    uint32_t retLen = 0;
    ASSERT_TRUE(QVNET_GetDevConfig(login, 3, -1, all.data(), static_cast<uint32_t>(all.size()) * kUnit, &retLen, kWait));
    EXPECT_EQ(retLen, all.size() * kUnit);
    const QVNET_DEV_CHANNEL_CFG& last = all.back();
    // The last record is checked because it shows that the entries were mapped up to the end of
    // the block.
    EXPECT_EQ(last.byValue1, qvsim::sim_channel_entry(c.channels - 1)[136]);
    // Protocol 2: no colour periods, and a write sends no block 126.
    EXPECT_EQ(last.stColor[0].dwBeginHour, c.protocol > 2 ? 6u : 0u);
    qvsim::clear_records(id);
    ASSERT_TRUE(QVNET_SetDevConfig(login, 3, -1, all.data(), static_cast<uint32_t>(all.size()) * kUnit, kWait));
    EXPECT_EQ(Setups(126, id).size(), c.protocol > 2 ? 1u : 0u);
    // At least sixteen entries of 40 bytes: 4 channels still send 640 bytes, 32 channels send
    // 1280.
    if (c.protocol > 2) { EXPECT_EQ(Setups(126, id)[0].data.size(), std::max<size_t>(640, all.size() * 40)); }
    EXPECT_EQ(Setups(127, id)[0].data.size(), static_cast<size_t>(c.channels) * 180);
  }
}

TEST_F(ChannelRecords, OneChannelReadOnALargeDeviceTakesNamesOnly) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Recorder(32, 3, &id);
  QVNET_DEV_CHANNEL_CFG cfg;
  uint32_t retLen = 0;
  // The call succeeds with the name filled in and the values of the channel block at 0. The block
  // has 32 * 180 = 5760 bytes, while sixteen entries are 2880.
  ASSERT_TRUE(QVNET_GetDevConfig(login, 3, 3, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_STREQ(cfg.szChannelName, "Camera 04");
  EXPECT_EQ(cfg.byValue1, 0) << "a block of more than 16 channels does not fit the one-channel read";
  EXPECT_EQ(cfg.byCapability & 2, 2);
}

TEST_F(ChannelRecords, OneChannelReadTakesOnlyFittingBlocks) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Recorder(4, 3, &id);
  // A block is used when it has as many entries as the device has channels, here 4, or sixteen.
  // Eight entries fit neither size, so the read succeeds but the block is ignored.
  struct Case {
    size_t entries;
    bool used;
  } cases[] = {{4, true}, {16, true}, {8, false}};
  for (const Case& c : cases) {
    Bytes block;
    for (size_t i = 0; i < c.entries; ++i) {
      const Bytes e = qvsim::sim_channel_entry(static_cast<int32_t>(i));
      block.insert(block.end(), e.begin(), e.end());
    }
    qvsim::put_config(id, 127, 0, block);
    QVNET_DEV_CHANNEL_CFG cfg;
    uint32_t retLen = 0;
    ASSERT_TRUE(QVNET_GetDevConfig(login, 3, 3, &cfg, sizeof cfg, &retLen, kWait));
    // Each block holds an entry for channel 3, so a 0 means that the length was rejected and not
    // that the entry was missing.
    EXPECT_EQ(cfg.byValue1, c.used ? qvsim::sim_channel_entry(3)[136] : 0) << c.entries;
  }
}

TEST_F(ChannelRecords, WriteCountsChannelsTheDeviceBlockLacks) {
  // A device block shorter than the channels written: the channel beyond it fails.
  qvsim::put_config(device_, 127, 0, Bytes(2 * 180, 0x44));
  QVNET_DEV_CHANNEL_CFG cfg;
  std::memset(&cfg, 0, sizeof cfg);
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 3, 5, &cfg, sizeof cfg, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETCFG_CHANNEL);
  // The failure of one channel does not hold back the block: it is still sent, with the bytes the
  // device had, and the call then reports the error.
  ASSERT_EQ(Setups(127).size(), 1u);
  EXPECT_EQ(Setups(127)[0].data, Bytes(2 * 180, 0x44)) << "nothing written outside the device's block";
  // A name list that cannot be read still lets the blocks be written.
  qvsim::put_config(device_, 127, 0, Bytes(16 * 180, 0x44));
  qvsim::remove_block(device_, qvsim::kSimKindChannelNames, 0, 0);
  qvsim::clear_records(device_);
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 3, 1, &cfg, sizeof cfg, kWait));
  // FALSE does not mean that nothing was changed. The names failed here, yet the channel block has
  // already gone out.
  EXPECT_EQ(Setups(127).size(), 1u);
  // Reads need the names.
  uint32_t retLen = 0;
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 3, 1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CHANNEL);
}

TEST_F(ChannelRecords, ChannelLadder) {
  QVNET_DEV_CHANNEL_CFG cfg;
  uint32_t retLen = 0;
  // With 16 channels the valid numbers are 0 to 15. -1 stands for all channels, so -2 is the first
  // negative number that is refused. A size one byte below a record fails even for a valid
  // channel.
  struct Case {
    int32_t channel;
    uint32_t size;
    bool ok;
  } cases[] = {{15, kUnit, true}, {16, kUnit, false}, {17, kUnit, false}, {0, kUnit - 1, false}, {-2, kUnit, false}};
  for (const Case& c : cases) {
    std::vector<uint8_t> buffer(kUnit);
    EXPECT_EQ(QVNET_GetDevConfig(login_, 3, c.channel, buffer.data(), c.size, &retLen, kWait) != FALSE, c.ok)
        << c.channel;
    // For the valid channel the buffer holds what the read just delivered, so the write sends the
    // device its own values.
    EXPECT_EQ(QVNET_SetDevConfig(login_, 3, c.channel, buffer.data(), c.size, kWait) != FALSE, c.ok) << c.channel;
  }
  (void)cfg;
}

// ---------------------------------------------------------------------------
// Channel names

TEST_F(ChannelRecords, NameSetupInTheFixedForm) {
  std::vector<char> names(32 * 32, 0);
  std::strcpy(names.data(), "Front");
  std::memset(names.data() + 32, 'x', 32);  // 32 bytes without a NUL: used in full
  // Slot 16 is the seventeenth name. The fixed form ends after 16 * 32 = 512 bytes, so it must not
  // reach the device.
  std::strcpy(names.data() + 16 * 32, "Seventeen");
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetupChannelName(login_, names.data(), static_cast<int32_t>(names.size())));
  // The setup has to reach the device before its records are looked at; flush waits for that.
  ASSERT_TRUE(qvsim::flush(device_));
  const std::vector<qvsim::SetupRecord> s = Setups(10);
  ASSERT_EQ(s.size(), 1u);
  ASSERT_EQ(s[0].data.size(), 512u) << "sixteen slots whatever the channel count";
  EXPECT_STREQ(reinterpret_cast<const char*>(s[0].data.data()), "Front");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s[0].data.data() + 32), 32), std::string(32, 'x'));
  char back[512];
  int32_t count = 0;
  ASSERT_TRUE(QVNET_QueryChannelName(login_, back, sizeof back, &count, kWait));
  EXPECT_STREQ(back, "Front");
  // An empty name replaces the old one here. This differs from a write of the channel record,
  // where an empty name keeps the device's name.
  EXPECT_STREQ(back + 64, "") << "an empty slot is sent as it is";
  // Too short a buffer is refused before anything is sent.
  qvsim::clear_records(device_);
  // Sixteen slots of 32 bytes need 512 bytes, so 511 is the largest size that is refused.
  EXPECT_FALSE(QVNET_SetupChannelName(login_, names.data(), 511));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_FALSE(QVNET_SetupChannelName(login_, nullptr, 512));
  EXPECT_TRUE(Setups(10).empty());
  EXPECT_FALSE(QVNET_SetupChannelName(login_ + 8, names.data(), 512));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  // The fault stays in force to the end of the test, so this step comes last; any later setup
  // would fail as well.
  qvsim::set_fault(device_, chan_setup, qvsim::Fault{true});
  EXPECT_FALSE(QVNET_SetupChannelName(login_, names.data(), 512));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_OPEN_CHANNEL);
}

TEST_F(ChannelRecords, NameSetupInTheListForm) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Recorder(4, 3, &id);
  qvsim::put_block(id, qvsim::kSimKindChannelNames, 0, 0, Text("A&&B&&C&&D"), 1);
  char names[512] = {};
  int32_t count = 0;
  ASSERT_TRUE(QVNET_QueryChannelName(login, names, sizeof names, &count, kWait));  // learns the list form
  // The query has just filled the slots with A to D. Without clearing them, the second slot would
  // still hold "B" and be sent.
  std::memset(names, 0, sizeof names);
  std::strcpy(names, "a");
  std::strcpy(names + 64, "c");
  std::strcpy(names + 96, "d");
  qvsim::clear_records(id);
  ASSERT_TRUE(QVNET_SetupChannelName(login, names, sizeof names));
  ASSERT_TRUE(qvsim::flush(id));
  const std::vector<qvsim::SetupRecord> s = Setups(10, id);
  ASSERT_EQ(s.size(), 1u);
  // The empty second name keeps its place between two separators, otherwise "c" would move to
  // channel 2. The list ends after the fourth channel, with no separator or NUL behind it.
  EXPECT_EQ(std::string(s[0].data.begin(), s[0].data.end()), "a&&&&c&&d");
  ASSERT_TRUE(QVNET_QueryChannelName(login, names, sizeof names, &count, kWait));
  EXPECT_STREQ(names + 64, "c");
}

TEST_F(ChannelRecords, ListOfThirtyTwoLongNamesFitsWhole) {
  qvsim::DeviceId id = 0;
  const LoginHandle login = Recorder(32, 3, &id);
  // The list form comes from the device's ability flags here, without a name query first. The flag
  // is set before the second login, and that login is the one used for the setup.
  qvsim::set_attribute_u32(id, info_ability_flags, 2);
  const LoginHandle listed = Login(id);
  ASSERT_NE(listed, 0);
  (void)login;
  // 32 names of 32 host bytes: their UTF-8 forms (here: two bytes a character) are
  // cut to 64 bytes on a whole character, and all 32 are sent with their separators.
  std::vector<char> names(32 * 32);
  for (size_t i = 0; i < names.size(); ++i) names[i] = static_cast<char>(0xE9);  // 'é' in Latin-1
  // The code page decides how the name bytes are converted. It is not tied to a login, so it is
  // set back after the setup and later conversions do not depend on this test.
  OSSetHostCodePage("ISO-8859-1");
  qvsim::clear_records(id);
  ASSERT_TRUE(QVNET_SetupChannelName(listed, names.data(), static_cast<int32_t>(names.size())));
  OSSetHostCodePage(nullptr);
  ASSERT_TRUE(qvsim::flush(id));
  const std::vector<qvsim::SetupRecord> s = Setups(10, id);
  ASSERT_EQ(s.size(), 1u);
  // 32 names of 64 bytes and 31 separators of 2 bytes make 2048 + 62 = 2110 bytes.
  EXPECT_EQ(s[0].data.size(), 32u * 64 + 31 * 2);
  const std::vector<std::string> items = reckit::SplitWords(reinterpret_cast<const char*>(s[0].data.data()),
                                                            s[0].data.size(), "&&");
  ASSERT_EQ(items.size(), 32u);
  // The last name is the one that would be shortened first if the list were cut to a smaller
  // buffer.
  EXPECT_EQ(items[31].size(), 64u);
}

TEST_F(ChannelRecords, FixedFormCutsOnAWholeCharacter) {
  std::vector<char> names(512, 0);
  // 31 ASCII bytes and one 'é': its two UTF-8 bytes do not fit the 32-byte slot.
  std::memset(names.data(), 'a', 31);
  names[31] = static_cast<char>(0xE9);
  OSSetHostCodePage("ISO-8859-1");
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetupChannelName(login_, names.data(), 512));
  OSSetHostCodePage(nullptr);
  ASSERT_TRUE(qvsim::flush(device_));
  const std::vector<qvsim::SetupRecord> s = Setups(10);
  ASSERT_EQ(s.size(), 1u);
  // 31 + 2 = 33 bytes are one too many. The whole character is left out and its place is a NUL,
  // since half a character would not be valid UTF-8.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s[0].data.data()), 32), std::string(31, 'a') + '\0');
}

// ---------------------------------------------------------------------------
// Command 13

TEST_F(ChannelRecords, Cmd13RoundTrip) {
  std::vector<QVNET_DEV_CMD13_CFG> recs(16);
  uint32_t retLen = 0;
  // Channel 7 is asked for, yet the records of all 16 channels come back: command 13 does not
  // select by the channel argument.
  ASSERT_TRUE(QVNET_GetDevConfig(login_, QVNET_DEV_CMD_CMD13_CFG, 7, recs.data(), 16 * 56, &retLen, kWait));
  EXPECT_EQ(retLen, 16u * 56);
  // Two blocks feed one record: block 123 gives byValue from 16 bytes per channel, and block 127,
  // shared with command 3, gives the groups at 116 and 124 and wValue at 132.
  const Bytes settings = Block(123);
  const Bytes entries = Block(127);
  for (size_t i = 0; i < 16; ++i) {
    const QVNET_DEV_CMD13_CFG& r = recs[i];
    const uint8_t* e = entries.data() + i * 180;
    EXPECT_EQ(r.dwSize, 56u);
    EXPECT_EQ(r.byValue, settings[i * 16 + 8]);
    EXPECT_EQ(r.wValue, reckit::GetU16(e + 132));
    EXPECT_EQ(r.stGroup[0].byValue0, e[116]);
    EXPECT_EQ(r.stGroup[0].byValue3, e[116 + 3]);
    EXPECT_EQ(r.stGroup[1].byValue2, e[124 + 2]);
    EXPECT_EQ(r.stGroup[1].byFlag1, (e[124 + 4] >> 1) & 1);
  }
  recs[1].byValue = 0x77;
  // The value 3 has to be cut to its lowest bit. Shifted in as it is, it would also set the
  // neighbouring flag, which is 0.
  recs[1].stGroup[0].byFlag0 = 3;  // written as bit 0
  recs[1].stGroup[0].byFlag1 = 0;
  recs[1].stGroup[0].byFlag2 = 0;
  recs[1].stGroup[1].byValue1 = 0x42;
  recs[1].wValue = 0x1234;
  qvsim::clear_records(device_);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, 13, -1, recs.data(), 16 * 56, kWait));
  const Bytes s2 = Block(123);
  const Bytes e2 = Block(127);
  ASSERT_EQ(s2.size(), 256u);
  ASSERT_EQ(e2.size(), 2880u);
  // Read as a 32-bit word, so the three bytes above the value must be 0 as well.
  EXPECT_EQ(reckit::GetU32(s2.data() + 16 + 8), 0x77u);
  EXPECT_EQ(s2[16 + 15], settings[16 + 15]) << "unmapped byte kept";
  EXPECT_EQ(e2[180 + 116 + 4], 0x01);
  EXPECT_EQ(e2[180 + 124 + 1], 0x42);
  EXPECT_EQ(reckit::GetU16(e2.data() + 180 + 132), 0x1234);
  EXPECT_EQ(e2[180 + 121], entries[180 + 121]) << "unmapped byte kept";
  std::vector<QVNET_DEV_CMD13_CFG> back(16);
  ASSERT_TRUE(QVNET_GetDevConfig(login_, 13, -1, back.data(), 16 * 56, &retLen, kWait));
  EXPECT_EQ(back[1].byValue, 0x77);
  // The 3 comes back as 1, because the device stores a single bit for the flag.
  EXPECT_EQ(back[1].stGroup[0].byFlag0, 1);
  EXPECT_EQ(back[1].stGroup[1].byValue1, 0x42);
}

TEST_F(ChannelRecords, Cmd13Ladder) {
  std::vector<QVNET_DEV_CMD13_CFG> recs(32);
  uint32_t retLen = 0;
  // Sixteen records of 56 bytes need 896 bytes; one byte less is refused.
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 13, -1, recs.data(), 16 * 56 - 1, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  // A channel block of 2000 bytes: the read fails, the write still writes block 123.
  qvsim::put_config(device_, 127, 0, Bytes(2000, 1));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 13, -1, recs.data(), 16 * 56, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD13);
  qvsim::clear_records(device_);
  // 2000 bytes are not a whole number of 180-byte entries. The read needs both blocks and fails,
  // while the write leaves out the block it cannot use and still succeeds with the other.
  EXPECT_TRUE(QVNET_SetDevConfig(login_, 13, -1, recs.data(), 16 * 56, kWait));
  EXPECT_EQ(Setups(123).size(), 1u);
  EXPECT_TRUE(Setups(127).empty());
  // Block 123 of a wrong length fails both at once.
  qvsim::put_config(device_, 123, 0, Bytes(200, 1));
  EXPECT_FALSE(QVNET_GetDevConfig(login_, 13, -1, recs.data(), 16 * 56, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD5);
  // The write fails with the code for a failed read, because it first fetches block 123 from the
  // device to keep the bytes it does not map.
  EXPECT_FALSE(QVNET_SetDevConfig(login_, 13, -1, recs.data(), 16 * 56, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_GETCFG_CMD5);
  // A 32-channel device: both blocks read and written whole.
  qvsim::DeviceId id = 0;
  const LoginHandle big = Recorder(32, 3, &id);
  ASSERT_TRUE(QVNET_GetDevConfig(big, 13, -1, recs.data(), 32 * 56, &retLen, kWait));
  EXPECT_EQ(retLen, 32u * 56);
  ASSERT_TRUE(QVNET_SetDevConfig(big, 13, -1, recs.data(), 32 * 56, kWait));
  // 32 channels of 16 bytes make 512, and 32 of 180 bytes make 5760.
  EXPECT_EQ(Setups(123, id)[0].data.size(), 512u);
  EXPECT_EQ(Setups(127, id)[0].data.size(), 5760u);
}

// Commands 2, 3 and 13 at once, on one login and on two: each result as alone.
TEST_F(ChannelRecords, ConcurrentReadsAndWrites) {
  // A second login on the same device, so the threads compete for the same blocks both within a
  // login and between two logins.
  const LoginHandle second = Login(device_);
  ASSERT_NE(second, 0);
  // Worker threads only count their failures; the one check is made on the test's own thread after
  // they have ended.
  std::atomic<int> failures{0};
  // Each round reads a record and writes the same values back. Commands 3 and 13 both rewrite
  // block 127, so their read and write sequences overlap on the same data.
  auto worker = [&](LoginHandle login, int kind) {
    for (int i = 0; i < 8; ++i) {
      uint32_t retLen = 0;
      if (kind == 0) {
        QVNET_DEV_NET_CFG cfg;
        if (!QVNET_GetDevConfig(login, 2, -1, &cfg, sizeof cfg, &retLen, kWait) ||
            !QVNET_SetDevConfig(login, 2, -1, &cfg, sizeof cfg, kWait))
          ++failures;
      } else if (kind == 1) {
        QVNET_DEV_CHANNEL_CFG cfg;
        // Eight rounds take channels 0 to 7 one after the other.
        if (!QVNET_GetDevConfig(login, 3, i % 16, &cfg, sizeof cfg, &retLen, kWait) ||
            !QVNET_SetDevConfig(login, 3, i % 16, &cfg, sizeof cfg, kWait))
          ++failures;
      } else {
        std::vector<QVNET_DEV_CMD13_CFG> recs(16);
        if (!QVNET_GetDevConfig(login, 13, -1, recs.data(), 16 * 56, &retLen, kWait) ||
            !QVNET_SetDevConfig(login, 13, -1, recs.data(), 16 * 56, kWait))
          ++failures;
      }
    }
  };
  std::vector<std::thread> threads;
  // Three kinds of work on two logins give six threads at a time.
  for (int kind = 0; kind < 3; ++kind) {
    threads.emplace_back(worker, login_, kind);
    threads.emplace_back(worker, second, kind);
  }
  // The threads use the counter and the worker by reference, so they must all have ended before
  // the result is read and these locals go away.
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace cfgtest
