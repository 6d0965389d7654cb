// The system capabilities query: the capability decisions from the ability list, the
// record abilities request, the other information types and the export.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/reply_waiter.h"
#include "config/text_request.h"
#include "config_fixture.h"
#include "qvdvr/qvdvr_sim_state.h"

namespace cfgtest {
namespace {

// The literal lengths checked further down (2048, 48 and 6276) are these struct sizes, so a
// changed layout stops the build here instead of failing test by test.
static_assert(sizeof(QVNET_ABILITY_FLAGS) == 2048, "ability flags");
static_assert(sizeof(QVNET_SYSINFO_FUNCTION_WORDS) == 48, "function words");
static_assert(sizeof(QVNET_SYSINFO_RESOLUTION_TABLE) == 6276, "resolution table");

class CapabilitiesTest : public ConfigTest {
 protected:
  // Reads the ability flags; the words that differ from 0 (word 20: from 7) are
  // returned as a map.
  std::map<int, uint32_t> Abilities(int32_t* result, uint32_t* len) {
    QVNET_ABILITY_FLAGS flags;
    // The fill makes a word that the query leaves unwritten show up as 0xABABABAB in the returned
    // map, so an exact match also proves that the other words were set to 0.
    std::memset(&flags, 0xAB, sizeof flags);
    *result = Config().QuerySystemInfo(login_, QVNET_SYSINFO_ABILITY, &flags, sizeof flags, len, kWait);
    std::map<int, uint32_t> words;
    // Zero words are left out, so the expected maps name just the words that are set, and an extra
    // entry fails the comparison as surely as a missing one.
    for (int i = 0; i < QVNET_ABILITY_WORD_COUNT; ++i)
      if (flags.dwFlags[i] != 0) words[i] = flags.dwFlags[i];
    return words;
  }
};

TEST_F(CapabilitiesTest, AbilityListDecisions) {
  struct Case {
    const char* name;
    // Groups are separated by "&&", the fields of a group by ":" and the items of its third field
    // by ",". The group name picks the word and each known item adds its bits: "FTP:1:Record,Snap"
    // gives 1 | 2 = 3 in word 0.
    std::string list;
    std::map<int, uint32_t> words;  // besides word 20 = 7 unless listed
  };
  // An unknown group or item is skipped and reading goes on, but an empty group between two "&&"
  // ends it, so the SMTP group after it sets nothing. U is the bit that both store position cases
  // share, 0x20000; DISK adds 0x10000, and FTP with NFS adds 5. The items of the record general
  // group do not matter, since that word is taken from a text reply of the device.
  const Case cases[] = {
      {"two groups", "FTP:1:Record,Snap&&SMTP:1:AlarmText", {{0, 3}, {1, 1}}},
      {"names without case", "ftp:1:RECORD", {{0, 1}}},
      {"schedule replaces its preset", "SCHEDULE:1:Prerecord", {{20, 2}}},
      {"empty item list", "FTP:1:&&NTP:1:AdjustSysTime", {{2, 1}}},
      {"no item field", "FTP:1&&NTP:1:AdjustSysTime", {{2, 1}}},
      {"unknown group skipped", "Bogus:1:Record&&DHCP:1:RequestIP", {{6, 1}}},
      {"unknown and empty items", "FTP:1:Bogus,,Snap", {{0, 2}}},
      {"store position bits", "STORE POSITION:1:DISK,U", {{13, 0x30000}}},
      {"store position all", "STORE POSITION:1:FTP,NFS,U", {{13, 0x20005}}},
      {"a group twice keeps the later", "FTP:1:Record,Snap&&FTP:1:Snap", {{0, 2}}},
      {"an empty item ends the list", "FTP:1:Record&&&&SMTP:1:AlarmText", {{0, 1}}},
      {"last groups", "Karvo_Config:1:MotionDetect_F6&&Email:1:Sendinterval&&JSON:0:json", {{30, 1}, {31, 1}, {32, 1}}},
      {"dotted names", "Qvnet.MultiNet:1:Config&&Karvo.a4.9:1:Login&&Karvo.Gps:1:Locate", {{26, 1}, {27, 1}, {28, 1}}},
      {"network device types", "NWDevType:1:NWDEV_3G,NWDEV_ETH0", {{21, 5}}},
      {"record general from the device", "Karvo.Device.Record.General:1:any", {{29, 0xF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::put_sysinfo(device_, kSysInfoAbilityList, Text(c.list));
    std::map<int, uint32_t> expected = c.words;
    // Word 20 holds 7 even when the list has no SCHEDULE group. A group that is present replaces
    // the preset and is not merged into it: Prerecord gives 2, where 7 | 2 would still be 7.
    if (expected.count(20) == 0) expected[20] = 7;
    int32_t result = -9;
    uint32_t len = 0;
    EXPECT_EQ(Abilities(&result, &len), expected);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(len, 2048u);
  }
}

TEST_F(CapabilitiesTest, RecordAbilitiesFromParameterReply) {
  struct Case {
    const char* name;
    bool refused;
    std::string reply;
    // One bit for each key, in the order of the "all set" reply: IsGeneralRecord is bit 0 and
    // IsLocalurgentStore is bit 6, so all seven give 0x7F.
    uint32_t flags;
  };
  // Reading stops at the first key that is missing or has no line end, and the bits found so far
  // stay. IsGeneralRecord, IsLocalStore and IsLocalurgentStore count when they are not 0, the
  // other four only when above 0. With -1 in all but the first, bits 3 and 6 remain: 0x08 | 0x40 =
  // 0x48.
  const Case cases[] = {
      {"general only, then missing", false, "IsGeneralRecord:1\r\nIsAlarmRecord:0\r\n", 1},
      {"all set", false,
       "IsGeneralRecord:-1\r\nIsAlarmRecord:2\r\nIsMoveDetectRecord:1\r\nIsLocalStore:-4\r\nIsRemoteStore:1\r\n"
       "IsRedunancyStore:1\r\nIsLocalurgentStore:9\r\n",
       0x7F},
      {"negative values count only where not 0 is asked", false,
       "IsGeneralRecord:0\r\nIsAlarmRecord:-1\r\nIsMoveDetectRecord:-1\r\nIsLocalStore:-1\r\nIsRemoteStore:-1\r\n"
       "IsRedunancyStore:-1\r\nIsLocalurgentStore:-1\r\n",
       0x48},
      {"first key missing", false, "IsAlarmRecord:1\r\n", 0},
      {"a value beyond 32 bits is not 0", false, "IsGeneralRecord:4294967296\r\nIsAlarmRecord:0\r\n", 1},
      {"unterminated value", false, "IsGeneralRecord:1\r\nIsAlarmRecord:1", 1},
      {"refused", true, "IsGeneralRecord:1\r\n", 0},
      {"empty", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the requests of earlier cases would still be in the record and the count of one
    // below would fail.
    qvsim::clear_records(device_);
    qvsim::set_text_reply(device_, kTextRecordAbility, {c.refused ? 5 : 0, c.reply, 0});
    // All bits are set beforehand, so the cases that expect 0 prove that the call clears the word
    // itself, also when the device refuses or sends nothing.
    uint32_t flags = 0xFFFFFFFF;
    // Word 29 is parsed directly, without an ability list around it. The item text "x" has no
    // influence; the result comes from the reply set above.
    Config().ParseAbilityItems(29, "x", &flags, login_, kWait);
    EXPECT_EQ(flags, c.flags);
    const std::vector<qvsim::TextRecord> sent = qvsim::texts(device_);
    // One request goes out in each case, the refused and the empty one included, so a failure is
    // not tried again.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].request_id, 294u);
    EXPECT_EQ(sent[0].body, "Method:GetParameterValues\r\nParameterName:Karvo.Device.Record.General\r\n\r\n");
  }
}

TEST_F(CapabilitiesTest, AbilityReplyFillingItsBufferIsReadWithinIt) {
  // 1024 bytes and no NUL: the list ends where the reply does.
  std::string list = "FTP:1:Record,Snap&&SMTP:1:";
  // The 9 bytes held back are the comma and "AlarmTex" added next. The start of the list takes 26
  // bytes, so 1024 - 26 - 9 = 989 filler bytes form one long unknown item.
  list += std::string(1024 - list.size() - 9, 'X');
  list += ",AlarmTex";
  ASSERT_EQ(list.size(), 1024u);
  qvsim::put_sysinfo(device_, kSysInfoAbilityList, Text(list));
  int32_t result = -9;
  uint32_t len = 0;
  // Word 1 is absent because the last item is one letter short of AlarmText. A parser that took a
  // further byte from behind the reply, or accepted a beginning of a name, could set it.
  const std::map<int, uint32_t> expected = {{0, 3}, {20, 7}};
  EXPECT_EQ(Abilities(&result, &len), expected);
  EXPECT_EQ(result, 0);
}

TEST_F(CapabilitiesTest, AbilityFailures) {
  QVNET_ABILITY_FLAGS flags;
  // A value that no path returns, so the 0 expected below shows that the failing query resets the
  // length.
  uint32_t len = 77;
  // No ability list on the device: the system-information query's code. (The
  // device's answers are seeded first, so that its default list stays removed.)
  qvsim::seed_device_config(device_);
  qvsim::remove_block(device_, kDevReqSysInfo, kSysInfoAbilityList, 0);
  EXPECT_LT(Config().QuerySystemInfo(login_, 26, &flags, sizeof flags, &len, kWait), 0);
  EXPECT_EQ(len, 0u);
  // An empty reply returns without an answer.
  qvsim::put_sysinfo(device_, kSysInfoAbilityList, Bytes());
  // The result is 0 although no flags were delivered, so a caller has to look at the length as
  // well to know whether the buffer was filled.
  EXPECT_EQ(Config().QuerySystemInfo(login_, 26, &flags, sizeof flags, &len, kWait), 0);
  EXPECT_EQ(len, 0u);
  // A reply without a single item.
  qvsim::put_sysinfo(device_, kSysInfoAbilityList, Bytes(4, 0));
  // Four NUL bytes are a reply with a length but with empty text, which counts as an error, unlike
  // the reply of length 0 above.
  EXPECT_EQ(Config().QuerySystemInfo(login_, 26, &flags, sizeof flags, &len, kWait), -1);
  EXPECT_EQ(len, 0u);
}

TEST_F(CapabilitiesTest, ArgumentsAndSizes) {
  struct Case {
    int32_t type;
    int32_t size;
    // The refusal code depends on the type: most sizes that are one or more bytes short give the
    // invalid-argument code, but 289 and 337 give -1, as do types that are not known at all,
    // whatever the buffer size.
    int32_t expected;
  };
  // Each known type is tried just below its smallest size, for example 2047 for the 2048 bytes of
  // ability flags. The size of -1 must be refused as negative; read as unsigned it would look like
  // a huge buffer.
  const Case cases[] = {
      {17, 3, E(QVNET_ERROR_INVALID_ARG)},  {18, 3, E(QVNET_ERROR_INVALID_ARG)},
      {26, 2047, E(QVNET_ERROR_INVALID_ARG)}, {256, 3, E(QVNET_ERROR_INVALID_ARG)},
      {257, 11, E(QVNET_ERROR_INVALID_ARG)},  {258, 3, E(QVNET_ERROR_INVALID_ARG)},
      {289, 47, -1},                          {337, 6275, -1},
      {19, 8192, -1},                         {0, 8192, -1},
      {-5, 8192, -1},                         {26, -1, E(QVNET_ERROR_INVALID_ARG)},
  };
  std::vector<uint8_t> buffer(8192);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    uint32_t len = 5;
    EXPECT_EQ(Config().QuerySystemInfo(login_, c.type, buffer.data(), c.size, &len, kWait), c.expected);
    EXPECT_EQ(len, 0u);
  }
  uint32_t len = 0;
  EXPECT_EQ(Config().QuerySystemInfo(login_, 26, nullptr, 2048, &len, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().QuerySystemInfo(login_, 26, buffer.data(), 2048, nullptr, kWait), E(QVNET_ERROR_INVALID_ARG));
  // A handle that belongs to no login is reported with its own code, although the type, buffer and
  // size are all valid.
  EXPECT_EQ(Config().QuerySystemInfo(login_ + 8, 26, buffer.data(), 2048, &len, kWait),
            E(QVNET_ERROR_INVALID_HANDLE));
  // All the refusals above are decided from the arguments, before anything is sent to the device.
  EXPECT_TRUE(qvsim::requests(device_).empty());
}

TEST_F(CapabilitiesTest, SupportFlagsAndAttributes) {
  // Type 17 is answered from a system information block of the device, while 256 and 257 are
  // answered from the attributes set in the next two lines.
  qvsim::put_sysinfo(device_, 17, Bytes{1, 0, 0, 0});
  qvsim::set_attribute(device_, info_attr8, Bytes{8, 7, 6, 5});
  qvsim::set_attribute(device_, info_attr14, Pattern(12));
  uint8_t out[16];
  uint32_t len = 0;
  EXPECT_EQ(Config().QuerySystemInfo(login_, 17, out, sizeof out, &len, kWait), 0);
  // The length is that of the reply, 4, not the 16 bytes offered by the caller.
  EXPECT_EQ(Bytes(out, out + len), (Bytes{1, 0, 0, 0}));
  EXPECT_EQ(Config().QuerySystemInfo(login_, 256, out, 4, &len, kWait), 0);
  EXPECT_EQ(Bytes(out, out + len), (Bytes{8, 7, 6, 5}));
  EXPECT_EQ(Config().QuerySystemInfo(login_, 257, out, 12, &len, kWait), 0);
  EXPECT_EQ(Bytes(out, out + len), Pattern(12));
  // A reply that does not fit the caller's buffer leaves no length behind.
  qvsim::put_sysinfo(device_, 18, Pattern(20));
  // The reply has 20 bytes and the buffer 16. It is refused as a whole and not reported as a
  // shortened answer.
  EXPECT_EQ(Config().QuerySystemInfo(login_, 18, out, sizeof out, &len, kWait), E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(len, 0u);
}

TEST_F(CapabilitiesTest, FunctionWords) {
  struct Case {
    const char* name;
    bool answer;
    std::string reply;
    uint32_t len;
    QVNET_SYSINFO_FUNCTION_WORDS words;
  };
  // The fields are separated by "::". A first field of 1 gives 1 and a 2 gives 0, yet the fields
  // behind it are read in both cases, and missing ones stay 0. In the third case 9 characters and
  // 119 digits make 128 bytes, and the number too large for 32 bits stops at 0x7FFFFFFF.
  const Case cases[] = {
      {"four fields", true, "1::5::6::7", 48, {1, {5, 6, 7}, {}}},
      {"not supported", true, "2::5", 48, {0, {5, 0, 0}, {}}},
      {"whole buffer without NUL", true, "1::3::4::" + std::string(119, '9'), 48, {1, {3, 4, 0x7FFFFFFF}, {}}},
      {"no answer", false, "", 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Type 289 is answered from block 27. Without that block the call still returns 0, and only
    // the length of 0 tells the caller that there was no answer.
    if (c.answer)
      qvsim::put_sysinfo(device_, 27, Text(c.reply));
    else
      qvsim::remove_block(device_, kDevReqSysInfo, 27, 0);
    QVNET_SYSINFO_FUNCTION_WORDS words;
    std::memset(&words, 0xCD, sizeof words);
    uint32_t len = 9;
    EXPECT_EQ(Config().QuerySystemInfo(login_, 289, &words, sizeof words, &len, kWait), 0);
    EXPECT_EQ(len, c.len);
    // The struct is compared only when a length was reported. The comparison covers all 48 bytes,
    // so after the 0xCD fill the words not named in the reply must have been set to 0.
    if (c.len != 0) {
      EXPECT_EQ(std::memcmp(&words, &c.words, sizeof words), 0);
    }
  }
}

TEST_F(CapabilitiesTest, ResolutionTable) {
  qvsim::DeviceConfig cfg = qvsim::device_config(device_);
  cfg.channels = 2;
  qvsim::DeviceId id = 0;
  const LoginHandle login = AddDevice(cfg, &id);
  ASSERT_NE(login, 0);
  // The sub-index is the channel, counted from 1, times 256 plus 2: 258 for the first channel and
  // 514 for the second. Each line reads index&value; indexes 0 to 21 name an entry, so -1 and 22
  // are dropped while 21 is kept.
  qvsim::put_config(id, 210, 1 * 256 + 2,
                    Text("MainResolution:0&5\r\nMainResolution:3&9\r\nExtraResolution_1:1&7\r\n"
                         "MainResolution:-1&4\r\nMainResolution:22&4\r\nExtraResolution_1:21&3\r\n"
                         // An index beyond 32 bits names no entry (it would wrap to 4); a value
                         // beyond a byte is 0 (it would wrap to 1).
                         "MainResolution:4294967300&8\r\nMainResolution:5&257\r\n"));
  qvsim::put_config(id, 210, 2 * 256 + 2, Text("ExtraResolution_1:0&200\r\nMainResolution:2&1"));
  QVNET_SYSINFO_RESOLUTION_TABLE table;
  uint32_t len = 0;
  // Success is 1 for this type, where the others in these tests return 0.
  ASSERT_EQ(Config().QuerySystemInfo(login, 337, &table, sizeof table, &len, kWait), 1);
  EXPECT_EQ(len, 6276u);
  QVNET_SYSINFO_RESOLUTION_TABLE expected;
  // Everything not set below has to be 0 in the answer too, among it entry 5 of the first channel,
  // whose value 257 does not fit a byte.
  std::memset(&expected, 0, sizeof expected);
  expected.dwChannelCount = 2;
  expected.stChannel[0].byMain[0] = 5;
  expected.stChannel[0].byMain[3] = 9;
  expected.stChannel[0].byExtra[1] = 7;
  expected.stChannel[0].byExtra[21] = 3;
  // The second channel's last line, MainResolution:2&1, has no line end and is therefore not read,
  // so its byMain[2] stays 0.
  expected.stChannel[1].byExtra[0] = 200;
  EXPECT_EQ(std::memcmp(&table, &expected, sizeof table), 0);

  // One channel without an answer fails the whole query.
  qvsim::remove_block(id, kDevReqConfig, 210, 2 * 256 + 2);
  // The first channel still answers, but no partial table is reported: the length returns to 0.
  EXPECT_EQ(Config().QuerySystemInfo(login, 337, &table, sizeof table, &len, kWait), -1);
  EXPECT_EQ(len, 0u);
}

// A device claiming 8 388 608 channels (whose last sub-index would pass 32 bits) is
// asked for the 32 channels the table holds; the count stays the device's own.
TEST_F(CapabilitiesTest, ResolutionTableAsksTheChannelsItHolds) {
  qvsim::DeviceConfig cfg = qvsim::device_config(device_);
  cfg.port = 7337;
  // The sub-index of the last channel would be 8388608 * 256 + 2 = 2147483650, more than a signed
  // 32-bit integer can hold.
  cfg.channels = 8388608;
  qvsim::DeviceId id = 0;
  const LoginHandle login = AddDevice(cfg, &id);
  ASSERT_NE(login, 0);
  // Each channel answers with its own number, so the values 1 and 32 checked below show that
  // channel c ends up in entry c - 1.
  for (int32_t c = 1; c <= 32; ++c)
    qvsim::put_config(id, 210, c * 256 + 2, Text("MainResolution:0&" + std::to_string(c) + "\r\n"));
  QVNET_SYSINFO_RESOLUTION_TABLE table;
  uint32_t len = 0;
  ASSERT_EQ(Config().QuerySystemInfo(login, 337, &table, sizeof table, &len, kWait), 1);
  EXPECT_EQ(len, 6276u);
  EXPECT_EQ(table.dwChannelCount, 8388608u);
  EXPECT_EQ(table.stChannel[0].byMain[0], 1);
  EXPECT_EQ(table.stChannel[31].byMain[0], 32);
  size_t asked = 0;
  // Only requests of type 210 count, so other traffic with this device does not disturb the
  // number.
  for (const qvsim::RequestRecord& r : qvsim::requests(id))
    if (r.type == 210) ++asked;
  EXPECT_EQ(asked, 32u);
}

TEST_F(CapabilitiesTest, ExportEndToEnd) {
  qvsim::put_sysinfo(device_, kSysInfoAbilityList, Text("AutoRegister:1:Login&&AudioDetect:1:AudioDetect"));
  QVNET_ABILITY_FLAGS flags;
  uint32_t len = 0;
  // The export turns the inner result into TRUE or FALSE and keeps a failure as the last error;
  // the tests above call the inner query directly.
  ASSERT_EQ(QVNET_QuerySystemInfo(login_, QVNET_SYSINFO_ABILITY, reinterpret_cast<char*>(&flags), sizeof flags, &len,
                                  kWait),
            TRUE);
  EXPECT_EQ(len, 2048u);
  EXPECT_EQ(flags.dwFlags[QVNET_ABILITY_AUTO_REGISTER], 1u);
  EXPECT_EQ(flags.dwFlags[QVNET_ABILITY_AUDIO_DETECT], 1u);
  // The preset of the schedule word reaches the caller although the list names no SCHEDULE group.
  EXPECT_EQ(flags.dwFlags[QVNET_ABILITY_SCHEDULE], 7u);

  EXPECT_EQ(QVNET_QuerySystemInfo(login_, 19, reinterpret_cast<char*>(&flags), sizeof flags, &len, kWait), FALSE);
  // The inner result -1 appears as 0xFFFFFFFF, since the last error is unsigned.
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  EXPECT_EQ(QVNET_QuerySystemInfo(login_, 26, reinterpret_cast<char*>(&flags), 100, &len, kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(QVNET_QuerySystemInfo(login_ + 8, 26, reinterpret_cast<char*>(&flags), sizeof flags, &len, kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
}

}  // namespace
}  // namespace cfgtest

namespace cfgtest {
namespace {

// Information type 305 through the export: the alarm-output query's layout flag, or
// its failure code, in a 4-byte answer that always succeeds.
TEST_F(CapabilitiesTest, OutputLayoutAnswersTheAlarmOutputFlag) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    // The value expected inside the answer. When the channel cannot be opened the call still
    // returns TRUE and the failure code is delivered here, so callers must check for a negative
    // value.
    int32_t answer;
  };
  // The cases share one device and build on each other: the first needs its initial output state,
  // and what a later one arranges stays in force, so their order matters.
  const Case cases[] = {
      {"extended layout", [] {}, 1},
      {"plain layout", [this] { qvsim::set_io_states(device_, qvsim::kSimKindIoOut, Bytes{1, 0}, 0, false); }, 0},
      {"device refuses the channel",
       [this] {
         qvsim::Fault fault;
         fault.refuse_open = true;
         qvsim::set_fault(device_, chan_query, fault);
       },
       E(QVNET_ERROR_OPEN_CHANNEL)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    // The buffer offers 8 bytes for a 4-byte answer; the second element is a marker that shows any
    // write beyond the first.
    int32_t answer[2] = {77, 77};
    uint32_t len = 9;
    ASSERT_EQ(QVNET_QuerySystemInfo(login_, QVNET_SYSINFO_OUTPUT_LAYOUT, reinterpret_cast<char*>(answer),
                                    sizeof answer, &len, kWait),
              TRUE);
    EXPECT_EQ(len, 4u);
    EXPECT_EQ(answer[0], c.answer);
    EXPECT_EQ(answer[1], 77);  // only the 4 bytes
  }
  // With the fault removed, the failure below can come only from the buffer of 3 bytes.
  qvsim::clear_faults(device_);
  uint32_t len = 9;
  int32_t small = 0;
  EXPECT_EQ(QVNET_QuerySystemInfo(login_, 305, reinterpret_cast<char*>(&small), 3, &len, kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  EXPECT_EQ(len, 0u);
}

// Information type 321: the device's key texts read as key lines.
TEST_F(CapabilitiesTest, PartitionsFromTheKeyText) {
  struct Case {
    const char* name;
    std::string reply;
    int32_t support;
    int32_t maxParts;
  };
  // A key counts only at the start of a line and directly before a colon. The count is read only
  // when the support value is not 0. 4294967297 is 2^32 + 1 and would wrap to 1, so it must be
  // treated as no value. The last reply has 28 + 227 + 1 = 256 bytes, and its leading zeros do not
  // harm the 9.
  const Case cases[] = {
      {"both keys", "support_part:1\r\nmax_partnum:4\r\n", 1, 4},
      {"any order, no final line end", "max_partnum:8\r\nsupport_part:2", 2, 8},
      {"not supported: the count is not read", "support_part:0\r\nmax_partnum:4\r\n", 0, 0},
      {"no count", "support_part:3\r\n", 3, 0},
      {"key inside another key", "xsupport_part:1\r\nmax_partnum:4\r\n", 0, 0},
      {"no colon", "support_part=1\r\nmax_partnum:4\r\n", 0, 0},
      {"empty value", "support_part:\r\nmax_partnum:4\r\n", 0, 0},
      {"no key at all", "garbage", 0, 0},
      {"a value beyond 32 bits is none", "support_part:4294967297\r\nmax_partnum:4\r\n", 0, 0},
      {"a count beyond 32 bits is none", "support_part:1\r\nmax_partnum:99999999999\r\n", 1, 0},
      {"reply filling the whole buffer", "support_part:5\r\nmax_partnum:" + std::string(227, '0') + "9", 5, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::put_sysinfo(device_, 33, Text(c.reply));
    QVNET_SYSINFO_PARTITION_INFO info;
    // Fields that the reply does not give, and the reserved words, must be set to 0 by the query,
    // or this fill would remain in them.
    std::memset(&info, 0xCD, sizeof info);
    uint32_t len = 0;
    // Any reply with content succeeds, even one without a usable key; it then reads as no support
    // and a count of 0.
    ASSERT_EQ(QVNET_QuerySystemInfo(login_, QVNET_SYSINFO_PARTITIONS, reinterpret_cast<char*>(&info), sizeof info,
                                    &len, kWait),
              TRUE);
    EXPECT_EQ(len, 40u);
    EXPECT_EQ(info.nSupportPart, c.support);
    EXPECT_EQ(info.nMaxPartNum, c.maxParts);
    for (uint32_t word : info.reserved) EXPECT_EQ(word, 0u);
  }

  QVNET_SYSINFO_PARTITION_INFO info;
  uint32_t len = 9;
  // A buffer too small, no answer, an empty answer and a refused channel fail with -1.
  EXPECT_EQ(QVNET_QuerySystemInfo(login_, 321, reinterpret_cast<char*>(&info), 39, &len, kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  // An empty answer is an error for this type, unlike for the ability list, where it gives a
  // result of 0 with a length of 0.
  qvsim::put_sysinfo(device_, 33, Bytes());
  EXPECT_EQ(QVNET_QuerySystemInfo(login_, 321, reinterpret_cast<char*>(&info), sizeof info, &len, kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  qvsim::remove_block(device_, kDevReqSysInfo, 33, 0);
  EXPECT_EQ(QVNET_QuerySystemInfo(login_, 321, reinterpret_cast<char*>(&info), sizeof info, &len, kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  // Here the refused channel fails the call, while type 305 puts the same failure into its answer
  // and succeeds.
  qvsim::Fault fault;
  fault.refuse_open = true;
  qvsim::set_fault(device_, chan_query, fault);
  EXPECT_EQ(QVNET_QuerySystemInfo(login_, 321, reinterpret_cast<char*>(&info), sizeof info, &len, kWait), FALSE);
  EXPECT_EQ(len, 0u);
  qvsim::clear_faults(device_);
}

}  // namespace
}  // namespace cfgtest
