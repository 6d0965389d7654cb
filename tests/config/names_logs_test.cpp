// Channel names in both reply forms and the device log in its binary and XML forms,
// waited for and through a host callback.
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "config/config_text.h"
#include "config/reply_waiter.h"
#include "config_fixture.h"
#include "platform/os_error.h"

namespace cfgtest {
namespace {

std::string Slot(const char* buffer, int i) { return std::string(buffer + 32 * i, strnlen(buffer + 32 * i, 32)); }

Bytes FixedNames(const std::vector<std::string>& names) {
  Bytes b(names.size() * 32, 0);
  for (size_t i = 0; i < names.size(); ++i) std::memcpy(b.data() + 32 * i, names[i].data(), std::min<size_t>(names[i].size(), 32));
  return b;
}

// ---------------------------------------------------------------------------
// Channel names

TEST_F(ConfigTest, DefaultRecorderNamesItsChannels) {
  char names[512];
  int32_t count = -1;
  ASSERT_EQ(Config().QueryChannelName(login_, names, sizeof names, &count, kWait), 0);
  EXPECT_EQ(count, 16);
  EXPECT_EQ(Slot(names, 0), "Camera 01");
  EXPECT_EQ(Slot(names, 15), "Camera 16");
  const auto seen = qvsim::requests(device_);
  EXPECT_EQ(seen.back().kind, 2u);
}

TEST_F(ConfigTest, FixedFormCountsWholeFieldsAndCopiesWhatFits) {
  // 100 bytes: three whole names, the rest dropped.
  Bytes reply = FixedNames({"one", "two", "three"});
  reply.resize(100, 'x');
  qvsim::put_block(device_, 2, 0, 0, reply, 0);
  char names[512];
  int32_t count = 0;
  ASSERT_EQ(Config().QueryChannelName(login_, names, sizeof names, &count, kWait), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Slot(names, 2), "three");
  EXPECT_EQ(Slot(names, 3), "");

  // 20 names into 512 bytes: 16 slots filled, all 20 counted.
  qvsim::DeviceConfig cfg = qvsim::device_config(device_);
  cfg.port = 5060;
  cfg.channels = 20;
  qvsim::DeviceId twenty = 0;
  const LoginHandle login = AddDevice(cfg, &twenty);
  ASSERT_NE(login, 0);
  std::vector<char> big(600, 0x7F);
  ASSERT_EQ(Config().QueryChannelName(login, big.data(), 512, &count, kWait), 0);
  EXPECT_EQ(count, 20);
  EXPECT_EQ(Slot(big.data(), 15), "Camera 16");
  for (size_t i = 512; i < big.size(); ++i) ASSERT_EQ(big[i], 0x7F) << i;
}

TEST_F(ConfigTest, FixedFormNameWithoutTerminatorKeepsItsSlotTerminated) {
  qvsim::put_block(device_, 2, 0, 0, Bytes(32, 'N'), 0);
  char names[512];
  int32_t count = 0;
  ASSERT_EQ(Config().QueryChannelName(login_, names, sizeof names, &count, kWait), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Slot(names, 0), std::string(31, 'N'));
  EXPECT_EQ(names[31], '\0');
}

TEST_F(ConfigTest, ListFormSplitsAtDoubleAmpersands) {
  struct Row {
    std::string text;
    std::vector<std::string> names;
  };
  const Row rows[] = {
      {"Gate&&Yard&&", {"Gate", "Yard", ""}},
      {"Gate&Yard", {"Gate&Yard"}},
      {"A&&&B", {"A", "&B"}},
      {"Lobby", {"Lobby"}},
      {std::string(70, 'L') + "&&x", {std::string(31, 'L'), "x"}},
  };
  for (const Row& r : rows) {
    qvsim::put_block(device_, 2, 0, 0, Text(r.text), 1);
    char names[512];
    int32_t count = 0;
    ASSERT_EQ(Config().QueryChannelName(login_, names, sizeof names, &count, kWait), 0) << r.text;
    ASSERT_EQ(count, static_cast<int32_t>(r.names.size())) << r.text;
    for (size_t i = 0; i < r.names.size(); ++i) EXPECT_EQ(Slot(names, static_cast<int>(i)), r.names[i]) << r.text;
  }
}

TEST_F(ConfigTest, ListFormAddsItsAbilityFlagToTheOthers) {
  qvsim::set_attribute_u32(device_, info_ability_flags, 0x9);
  qvsim::put_block(device_, 2, 0, 0, Text("a&&b"), 1);
  char names[512];
  int32_t count = 0;
  ASSERT_EQ(Config().QueryChannelName(login_, names, sizeof names, &count, kWait), 0);
  Bytes flags;
  ASSERT_TRUE(qvsim::attribute(Device(), info_ability_flags, &flags));
  uint32_t value = 0;
  std::memcpy(&value, flags.data(), 4);
  EXPECT_EQ(value, 0x9u | 0x2u);
}

TEST_F(ConfigTest, ListFormHoldsNoMoreNamesThanChannels) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "n" + std::to_string(i) + "&&";
  qvsim::put_block(device_, 2, 0, 0, Text(text), 1);
  char names[2048];
  int32_t count = 0;
  ASSERT_EQ(Config().QueryChannelName(login_, names, sizeof names, &count, kWait), 0);
  EXPECT_EQ(count, 16);
}

TEST_F(ConfigTest, ChannelNameFailures) {
  char names[512];
  int32_t count = 0;
  EXPECT_EQ(Config().QueryChannelName(login_, names, 511, &count, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().QueryChannelName(login_, nullptr, 512, &count, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().QueryChannelName(login_, names, 512, nullptr, kWait), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().QueryChannelName(login_ + 64, names, 512, &count, kWait), E(QVNET_ERROR_INVALID_HANDLE));
  // An unknown reply form.
  qvsim::put_block(device_, 2, 0, 0, Text("x"), 5);
  EXPECT_EQ(Config().QueryChannelName(login_, names, 512, &count, kWait), -1);
  // An empty list.
  qvsim::put_block(device_, 2, 0, 0, Bytes(), 1);
  EXPECT_EQ(Config().QueryChannelName(login_, names, 512, &count, kWait), E(QVNET_ERROR_BAD_REPLY));
  // A reply beyond what the query offers (16 channels: 1056 bytes).
  qvsim::put_block(device_, 2, 0, 0, Bytes(1100, 'x'), 0);
  EXPECT_EQ(Config().QueryChannelName(login_, names, 512, &count, kWait), E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(count, 0);
  qvsim::Fault f;
  f.refuse_open = true;
  qvsim::set_fault(device_, chan_query, f);
  EXPECT_EQ(Config().QueryChannelName(login_, names, 512, &count, kWait), -1);
  qvsim::clear_faults(device_);
  f = qvsim::Fault();
  f.never_answer = true;
  qvsim::set_fault(device_, chan_query, f);
  EXPECT_EQ(Config().QueryChannelName(login_, names, 512, &count, kShortWait), E(QVNET_ERROR_TIMEOUT));
}

TEST(ConfigText, SplitAmpListTable) {
  struct Row {
    const char* text;
    uint32_t length;
    uint32_t outSize;
    int32_t items;
    std::vector<std::string> expect;
  };
  const Row rows[] = {
      {"a&&b", 4, 640, 2, {"a", "b"}},
      {"a&&b&&", 6, 640, 3, {"a", "b", ""}},
      {"&&", 2, 640, 2, {"", ""}},
      {"a&b", 3, 640, 1, {"a&b"}},
      {"a&&b&&c", 7, 128, 2, {"a", "b"}},   // two slots only
      {"a&&b&&c", 4, 640, 2, {"a", "b"}},   // read within the length
      {"a&&b\0&&c", 8, 640, 2, {"a", "b"}}, // and up to a NUL in it
      {"a&&b", 4, 63, 0, {}},
      {"x", 0, 640, -1, {}},
  };
  for (const Row& r : rows) {
    std::vector<char> out(640, 0x5A);
    EXPECT_EQ(SplitAmpList(r.text, r.length, out.data(), r.outSize), r.items) << r.text;
    for (size_t i = 0; i < r.expect.size(); ++i) EXPECT_EQ(std::string(out.data() + 64 * i), r.expect[i]) << r.text;
    for (size_t i = r.outSize; i < out.size(); ++i) ASSERT_EQ(out[i], 0x5A) << r.text;
  }
  char out[64];
  EXPECT_EQ(SplitAmpList(nullptr, 3, out, 64), -1);
  EXPECT_EQ(SplitAmpList("abc", 3, nullptr, 64), -1);
  // An item longer than its slot is cut to 63 bytes and terminated.
  const std::string longItem(100, 'q');
  std::vector<char> slots(128, 0x5A);
  EXPECT_EQ(SplitAmpList(longItem.c_str(), 100, slots.data(), 128), 1);
  EXPECT_EQ(std::string(slots.data()), std::string(63, 'q'));
}

TEST(ConfigText, PackedTimeTextTable) {
  struct Row {
    const char* text;
    int32_t result;
    uint32_t year, month, day, hour, minute, second;
  };
  const Row rows[] = {
      {"2012-05-10 08:30:15", 0, 12, 5, 10, 8, 30, 15},
      {"12-05-10 08:30:15", 0, 12, 5, 10, 8, 30, 15},  // a two-digit year counts from 2000 already
      {"2063-12-31 23:59:59", 0, 63, 12, 31, 23, 59, 59},
      {"2026-1-2 3:4:5", 0, 26, 1, 2, 3, 4, 5},
      {"2012-05-10T08:30:15", -1, 0, 0, 0, 0, 0, 0},
      {"2012/05/10 08:30:15", -1, 0, 0, 0, 0, 0, 0},
      {"2012-05-10 08-30-15", -1, 0, 0, 0, 0, 0, 0},
      {"", -1, 0, 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    uint32_t packed = 0xDEADBEEF;
    EXPECT_EQ(ParsePackedTimeText(r.text, static_cast<int32_t>(strlen(r.text)) + 1, &packed), r.result) << r.text;
    if (r.result != 0) {
      EXPECT_EQ(packed, 0xDEADBEEFu) << r.text;
      continue;
    }
    EXPECT_EQ(packed >> 26, r.year) << r.text;
    EXPECT_EQ((packed >> 22) & 0xF, r.month) << r.text;
    EXPECT_EQ((packed >> 17) & 0x1F, r.day) << r.text;
    EXPECT_EQ((packed >> 12) & 0x1F, r.hour) << r.text;
    EXPECT_EQ((packed >> 6) & 0x3F, r.minute) << r.text;
    EXPECT_EQ(packed & 0x3F, r.second) << r.text;
  }
  uint32_t packed = 0;
  EXPECT_EQ(ParsePackedTimeText(nullptr, 5, &packed), -1);
  EXPECT_EQ(ParsePackedTimeText("2012-05-10 08:30:15", 0, &packed), -1);
  EXPECT_EQ(ParsePackedTimeText("2012-05-10 08:30:15", 20, nullptr), -1);
  // Read within its size: cut after the day, the time part is gone.
  EXPECT_EQ(ParsePackedTimeText("2012-05-10 08:30:15", 10, &packed), -1);
}

// ---------------------------------------------------------------------------
// Device log, binary form

TEST_F(ConfigTest, BinaryLogComesChunkByChunkIntoOneBuffer) {
  for (int32_t chunk : {0, 1, 31, 32, 64, 1000}) {
    qvsim::set_log_chunk_size(device_, chunk);
    std::vector<uint8_t> buffer(4096, 0xEE);
    uint32_t retLen = 0;
    ASSERT_EQ(Config().QueryLog(login_, buffer.data(), 4096, &retLen, nullptr, kWait, 0), 0) << chunk;
    const Bytes expected = qvsim::sim_binary_log();
    ASSERT_EQ(retLen, expected.size()) << chunk;
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + retLen), expected) << chunk;
    EXPECT_EQ(buffer[retLen], 0) << "the rest of the buffer is cleared";
  }
  const auto seen = qvsim::requests(device_);
  EXPECT_EQ(seen.back().kind, 1u);
  EXPECT_EQ(seen.back().index, 0u);  // not the XML form
}

TEST_F(ConfigTest, BinaryLogThatDoesNotFitIsRefusedWhole) {
  const Bytes log = qvsim::sim_binary_log();  // 128 bytes
  for (int32_t chunk : {0, 32, 64}) {
    qvsim::set_log_chunk_size(device_, chunk);
    std::vector<uint8_t> buffer(200, 0xEE);
    uint32_t retLen = 0;
    EXPECT_EQ(Config().QueryLog(login_, buffer.data(), 127, &retLen, nullptr, kWait, 0), E(QVNET_ERROR_BAD_REPLY))
        << chunk;
    EXPECT_EQ(retLen, 0u) << chunk;
    EXPECT_EQ(buffer[127], 0xEE) << chunk;
  }
  uint8_t exact[128];
  uint32_t retLen = 0;
  EXPECT_EQ(Config().QueryLog(login_, exact, 128, &retLen, nullptr, kWait, 0), 0);
  EXPECT_EQ(retLen, 128u);
}

TEST_F(ConfigTest, LogTypeTravelsInTheRequest) {
  qvsim::put_block(device_, 1, 3, 0, Pattern(64));
  uint8_t buffer[256];
  uint32_t retLen = 0;
  ASSERT_EQ(Config().QueryLog(login_, buffer, sizeof buffer, &retLen, nullptr, kWait, 3), 0);
  EXPECT_EQ(Bytes(buffer, buffer + retLen), Pattern(64));
  // A type the device has no log for.
  EXPECT_EQ(Config().QueryLog(login_, buffer, sizeof buffer, &retLen, nullptr, kWait, 4), E(QVNET_ERROR_BAD_REPLY));
}

TEST_F(ConfigTest, LogFailures) {
  uint8_t buffer[256];
  uint32_t retLen = 0;
  EXPECT_EQ(Config().QueryLog(login_ + 64, buffer, 256, &retLen, nullptr, kWait, 0), E(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_EQ(Config().QueryLog(login_, nullptr, 256, &retLen, nullptr, kWait, 0), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().QueryLog(login_, buffer, 256, nullptr, nullptr, kWait, 0), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Config().QueryLog(login_, buffer, 256, &retLen, nullptr, 0, 0), 0);
  EXPECT_EQ(retLen, 0u);
  qvsim::Fault f;
  f.refuse_open = true;
  qvsim::set_fault(device_, chan_query, f);
  EXPECT_EQ(Config().QueryLog(login_, buffer, 256, &retLen, nullptr, kWait, 0), -1);
  qvsim::clear_faults(device_);
  f = qvsim::Fault();
  f.never_answer = true;
  qvsim::set_fault(device_, chan_query, f);
  EXPECT_EQ(Config().QueryLog(login_, buffer, 256, &retLen, nullptr, kShortWait, 0), E(QVNET_ERROR_TIMEOUT));
}

TEST(ConfigCallbacks, LogReplyCallbackNeverCompletesAReplyThatLostAChunk) {
  uint8_t buffer[16] = {};
  uint32_t retLen = 0;
  CReplyWaiter w;
  w.Prepare(buffer, sizeof buffer, &retLen);
  const uint8_t chunk[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_EQ(CDevConfig::QueryLogReplyCallBack(nullptr, chunk, 12, 16, &w), 1);  // taken, more follow
  EXPECT_NE(w.event.Wait(0), OS_WAIT_OBJECT_0);
  EXPECT_EQ(CDevConfig::QueryLogReplyCallBack(nullptr, chunk, 12, 16, &w), -1);  // does not fit
  EXPECT_EQ(w.event.Wait(0), OS_WAIT_OBJECT_0);
  EXPECT_EQ(CDevConfig::QueryLogReplyCallBack(nullptr, chunk, 4, -1, &w), -1);  // would fit, but too late
  EXPECT_EQ(w.nResult, -1);
  EXPECT_EQ(retLen, 12u);
}

TEST(ConfigCallbacks, LogReplyCallbackChecksTheChunkParameter) {
  struct Row {
    intptr_t param;
    int32_t length;
    int32_t answer;
  };
  const Row rows[] = {{16, 4, 1}, {17, 4, -1}, {-2, 4, -1}, {0, 4, 1}, {-1, 4, 1}, {-1, -1, -1}, {-1, 17, -1}};
  for (const Row& r : rows) {
    uint8_t buffer[16];
    uint32_t retLen = 0;
    CReplyWaiter w;
    w.Prepare(buffer, sizeof buffer, &retLen);
    const uint8_t data[20] = {};
    EXPECT_EQ(CDevConfig::QueryLogReplyCallBack(nullptr, data, r.length, r.param, &w), r.answer)
        << r.param << " " << r.length;
  }
}

// ---------------------------------------------------------------------------
// Device log, XML form

TEST_F(ConfigTest, XmlLogBecomesTheSameEntriesAsTheBinaryForm) {
  qvsim::set_attribute_u32(device_, info_xml_log_ability, 0xFFFFFFFFu);  // not known yet
  qvsim::set_log_chunk_size(device_, 50);
  std::vector<uint8_t> buffer(2048, 0xEE);
  uint32_t retLen = 0;
  const int32_t xml = 1;
  ASSERT_EQ(Config().QueryLog(login_, buffer.data(), 2048, &retLen, &xml, kWait, 0), 0);
  const Bytes binary = qvsim::sim_binary_log();
  ASSERT_EQ(retLen, binary.size());
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + retLen), binary);
  EXPECT_EQ(buffer[retLen], 0) << "no XML text is left behind the entries";
  // The answer was asked once and kept on the device object.
  EXPECT_EQ(RequestCount(10, 28), 1u);
  Bytes ability;
  ASSERT_TRUE(qvsim::attribute(Device(), info_xml_log_ability, &ability));
  EXPECT_EQ(ability[0], 4);
  ASSERT_EQ(Config().QueryLog(login_, buffer.data(), 2048, &retLen, &xml, kWait, 0), 0);
  EXPECT_EQ(RequestCount(10, 28), 1u);
  EXPECT_EQ(qvsim::requests(device_).back().index, 1u);  // the XML form asked for
}

TEST_F(ConfigTest, XmlLogOfADeviceWithoutItSendsNothing) {
  qvsim::set_attribute_u32(device_, info_xml_log_ability, 0);  // known: not there
  uint8_t buffer[256];
  uint32_t retLen = 0;
  const int32_t xml = 1;
  EXPECT_EQ(Config().QueryLog(login_, buffer, 256, &retLen, &xml, kWait, 0), E(QVNET_ERROR_REPLY_FAILED));
  EXPECT_EQ(RequestCount(1), 0u);
  EXPECT_EQ(RequestCount(10, 28), 0u);
  // A flag other than 1 asks for the binary form.
  const int32_t other = 2;
  EXPECT_EQ(Config().QueryLog(login_, buffer, 256, &retLen, &other, kWait, 0), 0);
  EXPECT_EQ(retLen, 128u);
}

TEST_F(ConfigTest, XmlAbilityAnswersTable) {
  struct Row {
    Bytes answer;
    int32_t status;
    int32_t supported;
    uint32_t stored;  // the attribute afterwards
  };
  const Row rows[] = {
      {Bytes{1, 0, 0, 0}, 0, 1, 4},
      {Bytes{0, 0, 0, 0}, 0, 0, 0},
      {Bytes{1, 0, 0, 0}, 2, 0, 0},
      {Bytes{1, 0}, 0, 0, 0},
      {Bytes{1, 0, 0, 0, 0}, 0, 0, 0xFFFFFFFFu},  // no answer that fits: nothing learnt
  };
  for (const Row& r : rows) {
    qvsim::set_attribute_u32(device_, info_xml_log_ability, 0xFFFFFFFFu);
    qvsim::put_sysinfo(device_, 28, r.answer, r.status);
    EXPECT_EQ(Config().IsXmlLogSupported(login_, kWait), r.supported);
    Bytes stored;
    ASSERT_TRUE(qvsim::attribute(Device(), info_xml_log_ability, &stored));
    uint32_t value = 0;
    std::memcpy(&value, stored.data(), 4);
    EXPECT_EQ(value, r.stored);
  }
}

TEST_F(ConfigTest, MalformedXmlLogIsABadReply) {
  const std::string bad = "<result><log time=\"2026-12-24 08:30:15\" type=\"1\"></result>";
  qvsim::put_block(device_, 1, 0, 1, Text(bad));
  qvsim::set_attribute_u32(device_, info_xml_log_ability, 4);
  std::vector<uint8_t> buffer(1024, 0xEE);
  uint32_t retLen = 0;
  const int32_t xml = 1;
  EXPECT_EQ(Config().QueryLog(login_, buffer.data(), 1024, &retLen, &xml, kWait, 0), E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(retLen, 0u);
  for (uint8_t b : buffer) ASSERT_EQ(b, 0);
}

TEST_F(ConfigTest, XmlLogFillingTheBufferWithoutTerminatorIsReadWithinItsLength) {
  std::string xml = "<result><a time=\"2026-12-24 08:30:15\" type=\"7\" data=\"9\" username=\"u\">ff</a></result>";
  qvsim::put_block(device_, 1, 0, 1, Text(xml));
  qvsim::set_attribute_u32(device_, info_xml_log_ability, 4);
  std::vector<uint8_t> buffer(xml.size() + 16, 0x3C);  // '<' after the buffer
  uint32_t retLen = 0;
  const int32_t flag = 1;
  ASSERT_EQ(Config().QueryLog(login_, buffer.data(), static_cast<uint32_t>(xml.size()), &retLen, &flag, kWait, 0),
            0);
  ASSERT_EQ(retLen, 32u);
  QVNET_LOG_ITEM item;
  std::memcpy(&item, buffer.data(), 32);
  EXPECT_EQ(item.wType, 7);
  EXPECT_EQ(item.wData, 9);
  EXPECT_EQ(item.byContext[0], 0xFF);
  for (size_t i = xml.size(); i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0x3C);
}

TEST(ConfigXmlLog, EntriesTable) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
      "<result>"
      "<e time=\"2012-05-10 08:30:15\" type=\"65537\" data=\"12\" username=\"abcdefghijk\">0102030405060708090a</e>"
      "<e type=\"3\">zz</e>"
      "<!-- a comment between entries -->"
      "<e time=\"bad\" type=\"x\" data=\"-1\" username=\"\xC3\xA9t\xC3\xA9\">1</e>"
      "</result>";
  uint8_t out[256];
  int32_t outLen = -1;
  ASSERT_EQ(CDevConfig::ParseXmlLog(xml.data(), static_cast<uint32_t>(xml.size()), out, sizeof out, &outLen), 0);
  ASSERT_EQ(outLen, 96);
  QVNET_LOG_ITEM items[3];
  std::memcpy(items, out, 96);
  EXPECT_EQ(items[0].dwTime, (12u << 26) | (5u << 22) | (10u << 17) | (8u << 12) | (30u << 6) | 15u);
  EXPECT_EQ(items[0].wType, 1);  // 16 bits of the number
  EXPECT_EQ(items[0].wData, 12);
  EXPECT_EQ(std::string(items[0].szUser, 8), "abcdefgh");
  const uint8_t context[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(std::memcmp(items[0].byContext, context, 8), 0);
  EXPECT_EQ(items[1].dwTime, 0u);
  EXPECT_EQ(items[1].wType, 3);
  EXPECT_EQ(items[1].byContext[0], 0);  // not hexadecimal
  EXPECT_EQ(items[2].wData, 0xFFFF);
  EXPECT_EQ(items[2].byContext[0], 0);  // half a pair
  for (int i = 0; i < 3; ++i)
    for (uint8_t b : items[i].reserved) ASSERT_EQ(b, 0);
}

TEST(ConfigXmlLog, DocumentsWithoutEntries) {
  const char* docs[] = {"<result/>", "<result></result>", "<other><result><e type=\"1\"/></result></other>",
                        "<result>text only</result>"};
  for (const char* doc : docs) {
    uint8_t out[64];
    std::memset(out, 0xEE, sizeof out);
    int32_t outLen = -1;
    EXPECT_EQ(CDevConfig::ParseXmlLog(doc, static_cast<uint32_t>(strlen(doc)), out, sizeof out, &outLen), 0) << doc;
    EXPECT_EQ(outLen, 0) << doc;
    for (uint8_t b : out) ASSERT_EQ(b, 0) << doc;
  }
  int32_t outLen = 0;
  uint8_t out[32];
  EXPECT_EQ(CDevConfig::ParseXmlLog(nullptr, 0, out, 32, &outLen), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(CDevConfig::ParseXmlLog("<result/>", 9, nullptr, 32, &outLen), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(CDevConfig::ParseXmlLog("<result/>", 9, out, 32, nullptr), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(CDevConfig::ParseXmlLog("<result>", 8, out, 32, &outLen), E(QVNET_ERROR_BAD_REPLY));
  EXPECT_EQ(CDevConfig::ParseXmlLog("", 0, out, 32, &outLen), E(QVNET_ERROR_BAD_REPLY));
}

TEST(ConfigXmlLog, FiveEntriesIntoFourSlotsKeepTheFirstFourAndSayTheBufferWasShort) {
  std::string xml = "<result>";
  for (int i = 1; i <= 5; ++i) xml += "<e type=\"" + std::to_string(i) + "\"/>";
  xml += "</result>";
  uint8_t out[128 + 8];
  std::memset(out, 0xEE, sizeof out);
  int32_t outLen = 0;
  OSSetLastError(0);
  ASSERT_EQ(CDevConfig::ParseXmlLog(xml.data(), static_cast<uint32_t>(xml.size()), out, 128, &outLen), 0);
  EXPECT_EQ(outLen, 128);
  EXPECT_EQ(OSGetLastError(), QVNET_ERROR_BUFFER_TOO_SMALL);
  QVNET_LOG_ITEM last;
  std::memcpy(&last, out + 96, 32);
  EXPECT_EQ(last.wType, 4);
  for (int i = 128; i < 136; ++i) ASSERT_EQ(out[i], 0xEE);
}

// ---------------------------------------------------------------------------
// Device log through a host callback

struct LogSink {
  std::mutex m;
  std::condition_variable cv;
  Bytes data;
  std::vector<int32_t> params;
  int finals = 0;
  int chunks = 0;
  LoginHandle login = 0;

  static void QVNET_CALL Callback(QVNET_HANDLE lLoginID, const char* pBuffer, uint32_t dwBufLen, int32_t nParam,
                                  int32_t bLast, QVNET_USER dwUser) {
    LogSink* sink = reinterpret_cast<LogSink*>(dwUser);
    std::lock_guard<std::mutex> lk(sink->m);
    sink->login = lLoginID;
    if (pBuffer != nullptr) sink->data.insert(sink->data.end(), pBuffer, pBuffer + dwBufLen);
    sink->params.push_back(nParam);
    if (bLast) {
      ++sink->finals;
    } else {
      ++sink->chunks;
    }
    sink->cv.notify_all();
  }
  bool WaitFinal(int ms = 2000) {
    std::unique_lock<std::mutex> lk(m);
    return cv.wait_for(lk, std::chrono::milliseconds(ms), [&] { return finals > 0; });
  }
};

TEST_F(ConfigTest, CallbackLogReportsEveryChunkThenOneFinalCall) {
  qvsim::set_log_chunk_size(device_, 40);
  LogSink sink;
  ASSERT_EQ(Config().QueryLogCallback(login_, &LogSink::Callback, reinterpret_cast<QVNET_USER>(&sink)), 0);
  ASSERT_TRUE(sink.WaitFinal());
  qvsim::flush(device_);
  // The channel is closed once the final chunk was handed on.
  EXPECT_TRUE(Eventually([] { return qvsim::open_channels(chan_query) == 0; }));
  std::lock_guard<std::mutex> lk(sink.m);
  EXPECT_EQ(sink.finals, 1);
  EXPECT_EQ(sink.chunks, 3);  // 128 bytes in pieces of 40: three, then the last 8
  EXPECT_EQ(sink.params.back(), 0);
  EXPECT_EQ(sink.params.front(), 128);
  EXPECT_EQ(sink.data, qvsim::sim_binary_log());
  EXPECT_EQ(sink.login, login_);
  EXPECT_EQ(Config().PendingLogReads(), 0u);
  EXPECT_EQ(qvsim::open_channels(chan_query), 0);
}

TEST_F(ConfigTest, CallbackLogStillRunningAtLogoutIsCancelled) {
  qvsim::Fault f;
  f.never_answer = true;
  qvsim::set_fault(device_, chan_query, f);
  LogSink sink;
  ASSERT_EQ(Config().QueryLogCallback(login_, &LogSink::Callback, reinterpret_cast<QVNET_USER>(&sink)), 0);
  EXPECT_EQ(Config().PendingLogReads(), 1u);
  EXPECT_EQ(qvsim::open_channels(chan_query), 1);
  // Another device's logout leaves it alone.
  EXPECT_EQ(Config().CloseDevice(login_ + 64), 0);
  EXPECT_EQ(Config().PendingLogReads(), 1u);
  EXPECT_EQ(Config().CloseDevice(login_), 0);
  EXPECT_EQ(Config().PendingLogReads(), 0u);
  EXPECT_EQ(qvsim::open_channels(chan_query), 0);
  EXPECT_EQ(sink.finals, 0);
}

TEST_F(ConfigTest, CallbackLogFailures) {
  LogSink sink;
  EXPECT_EQ(Config().QueryLogCallback(login_ + 64, &LogSink::Callback, 0), E(QVNET_ERROR_INVALID_HANDLE));
  qvsim::Fault f;
  f.refuse_open = true;
  qvsim::set_fault(device_, chan_query, f);
  EXPECT_EQ(Config().QueryLogCallback(login_, &LogSink::Callback, reinterpret_cast<QVNET_USER>(&sink)), -1);
  EXPECT_EQ(Config().PendingLogReads(), 0u);
}

TEST_F(ConfigTest, CallbackLogsOfManyReadsAtOnceAllFinish) {
  qvsim::set_log_chunk_size(device_, 16);
  constexpr int kReads = 8;
  LogSink sinks[kReads];
  for (LogSink& s : sinks)
    ASSERT_EQ(Config().QueryLogCallback(login_, &LogSink::Callback, reinterpret_cast<QVNET_USER>(&s)), 0);
  for (LogSink& s : sinks) ASSERT_TRUE(s.WaitFinal());
  EXPECT_TRUE(Eventually([&] { return Config().PendingLogReads() == 0; }));
  EXPECT_EQ(Config().PendingLogReads(), 0u);
  // Each read's channel is closed on the engine thread right after its last chunk.
  EXPECT_TRUE(Eventually([] { return qvsim::open_channels(chan_query) == 0; }));
  for (LogSink& s : sinks) {
    std::lock_guard<std::mutex> lk(s.m);
    EXPECT_EQ(s.data, qvsim::sim_binary_log());
  }
}

}  // namespace
}  // namespace cfgtest
