// Device switches and channel states: the five codecs at their bounds, the switch
// lookups other modules rely on, and the family's registry entries.
#include "jsonconfig/codecs_switches.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "export_rows.h"

namespace {

// Pins the record layouts at compile time. Some of the sizes turn up in the replies below: 832 for
// the switches, and 16648 = 8 + 520 * 32 for the stream states. The talk list is 4 + 64 * 76 =
// 4868.
static_assert(sizeof(QVNET_DEV_ENABLE_INFO) == 832, "");
static_assert(sizeof(QVNET_CHANNEL_RECORD_STATE) == 12, "");
static_assert(sizeof(QVNET_STREAM_STATE_ITEM) == 520, "");
static_assert(sizeof(QVNET_CHANNEL_STREAM_STATE) == 8 + 520 * QVNET_JSON_MAX_CHANNEL_NUM, "");
static_assert(sizeof(QVNET_TALK_ENCODE_ITEM) == 76, "");
static_assert(sizeof(QVNET_CHANNEL_TALK_LIST) == 4868, "");
static_assert(sizeof(QVNET_ALGORITHM_CONFIG) == 40, "");

using export_rows::Filled;
using export_rows::SameBytes;

// A JSON array of n elements made by `element(i)`.
template <class Fn>
std::string ArrayOf(int n, Fn element) {
  // No elements give []. The comma stands before each element but the first, and element must
  // return a std::string, since a literal plus a literal would not compile.
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + element(i);
  return s + "]";
}
// Escapes nothing, so the text must hold no quotes or backslashes.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// ---- DEVICE_ENABLE ----

TEST(DevEnableCodec, ReplyWithoutSwitchesKeepsTheEntries) {
  CDevEnableCodec codec;
  EXPECT_STREQ(codec.Name(), "DEVICE_ENABLE");
  auto info = Filled<QVNET_DEV_ENABLE_INFO>(0xAB);
  // A reply without szEn and dwEnMask does not clear them: the caller keeps whatever the record
  // held, here the 0xAB bytes.
  const auto before = info;
  ASSERT_EQ(codec.Parse("{\"nSize\":832,\"szDevType\":\"QV_IVA\"}", &info), 1);
  EXPECT_EQ(info.nSize, 832);
  EXPECT_STREQ(info.szDevType, "QV_IVA");
  EXPECT_EQ(std::memcmp(info.szEn, before.szEn, sizeof info.szEn), 0);
  EXPECT_EQ(std::memcmp(info.dwEnMask, before.dwEnMask, sizeof info.dwEnMask), 0);
  EXPECT_EQ(std::memcmp(info.reserved, before.reserved, sizeof info.reserved), 0);
}

struct SwitchListCase {
  int names;          // elements of "szEn"
  int masks;          // elements of "dwEnMask"
  int null_at;        // index of a null name, -1 for none
  int expect_taken;   // entries written
};

// Names decide how many entries are taken, masks do not. Two names with one mask take two entries
// and the second mask reads 0; five masks with two names still give two. A null ends the list, so
// {3, 3, 1, 1} stores one entry and {5, 5, 0, 0} none. Seventy names stop at the 64 places.
const SwitchListCase kSwitchLists[] = {
    {0, 0, -1, 0}, {2, 1, -1, 2}, {2, 5, -1, 2}, {3, 3, 1, 1}, {63, 63, -1, 63},
    {64, 64, -1, 64}, {70, 70, -1, 64}, {70, 10, -1, 64}, {5, 5, 0, 0},
};

TEST(DevEnableCodec, NamesAndMasksFillInReplyOrderUpToTheCapacity) {
  for (const SwitchListCase& c : kSwitchLists) {
    SCOPED_TRACE(std::to_string(c.names) + " names, " + std::to_string(c.masks) + " masks");
    const std::string reply =
        "{\"szEn\":" +
        ArrayOf(c.names, [&](int i) { return i == c.null_at ? std::string("null") : Quoted("S" + std::to_string(i)); }) +
        ",\"dwEnMask\":" + ArrayOf(c.masks, [](int i) { return std::to_string(i + 100); }) + "}";
    auto info = Filled<QVNET_DEV_ENABLE_INFO>(0xAB);
    const auto before = info;
    ASSERT_EQ(CDevEnableCodec().Parse(reply.c_str(), &info), 1);
    for (int i = 0; i < QVNET_DEV_ENABLE_MAX_NUM; ++i) {
      if (i < c.expect_taken) {
        EXPECT_EQ(std::string(info.szEn[i]), "S" + std::to_string(i)) << i;
        // The reply's masks count from 100, so a 0 here means a mask that was missing, as for
        // entries 10 to 63 of the case with 70 names and 10 masks.
        EXPECT_EQ(info.dwEnMask[i], i < c.masks ? static_cast<uint32_t>(i + 100) : 0u) << i;
      } else {
        EXPECT_EQ(std::memcmp(info.szEn[i], before.szEn[i], QVNET_DEV_ENABLE_NAME_LEN), 0) << i;
        EXPECT_EQ(info.dwEnMask[i], before.dwEnMask[i]) << i;
      }
    }
    EXPECT_EQ(std::memcmp(info.reserved, before.reserved, sizeof info.reserved), 0);
  }
}

struct TextBoundCase {
  std::string text;
  const char* stored;
};

TEST(DevEnableCodec, TextsAreBoundedToTheirFields) {
  const TextBoundCase types[] = {
      {std::string(31, 't'), nullptr},                     // fits whole
      {std::string(32, 't'), nullptr},                     // cut to 31
      {std::string(30, 't') + "\xc3\xa9", nullptr},        // 32 bytes: the é does not fit
      {std::string(29, 't') + "\xc3\xa9", nullptr},        // 31 bytes: fits
  };
  // The expected texts are matched to types by index. szDevType has 32 bytes, 31 of them for text:
  // 30 letters and the two bytes of é would need 32 without the NUL, so the whole character is
  // left out and 30 letters remain.
  const std::string expect[] = {std::string(31, 't'), std::string(31, 't'), std::string(30, 't'),
                                std::string(29, 't') + "\xc3\xa9"};
  for (size_t k = 0; k < sizeof types / sizeof types[0]; ++k) {
    auto info = Filled<QVNET_DEV_ENABLE_INFO>(0xAB);
    const std::string reply = "{\"szDevType\":" + Quoted(types[k].text) + "}";
    ASSERT_EQ(CDevEnableCodec().Parse(reply.c_str(), &info), 1);
    EXPECT_EQ(std::string(info.szDevType), expect[k]);
    EXPECT_EQ(static_cast<unsigned char>(info.szEn[0][0]), 0xAB);  // nothing written past the field
  }
  // A name holds seven bytes and a NUL. Three characters of three bytes each are nine bytes: two
  // fit in six, and the seventh byte goes unused because part of a character would not be valid
  // UTF-8. An empty name is still an element and takes its place, so X lands in entry 1.
  const TextBoundCase names[] = {{"RC_DOWN", "RC_DOWN"}, {"ABCDEFGH", "ABCDEFG"}, {"", ""}, {"\xe4\xb8\xad\xe6\x96\x87\xe4\xb8\xad", "\xe4\xb8\xad\xe6\x96\x87"}};
  for (const TextBoundCase& n : names) {
    auto info = Filled<QVNET_DEV_ENABLE_INFO>(0xAB);
    const std::string reply = "{\"szEn\":[" + Quoted(n.text) + ",\"X\"]}";
    ASSERT_EQ(CDevEnableCodec().Parse(reply.c_str(), &info), 1);
    EXPECT_STREQ(info.szEn[0], n.stored);
    EXPECT_STREQ(info.szEn[1], "X");
  }
}

TEST(DevEnableCodec, MalformedRepliesLeaveTheRecordAsTheCallerLeftIt) {
  // The byte comparison matters most for replies that start well, such as a good name A followed
  // by the number 1, or a valid name with a mask of -1: nothing of the good part may stay in the
  // record.
  const char* const replies[] = {
      "Err:unsupport", "", "{\"szEn\":{\"0\":\"RC_DOWN\"}}", "{\"szEn\":\"RC_DOWN\"}", "{\"szEn\":[\"A\",1]}",
      "{\"szEn\":[\"A\"],\"dwEnMask\":[-1]}", "{\"nSize\":\"832\"}", "{\"szDevType\":7}", "[]",
  };
  for (const char* reply : replies) {
    auto info = Filled<QVNET_DEV_ENABLE_INFO>(0);
    const auto before = info;
    EXPECT_EQ(CDevEnableCodec().Parse(reply, &info), 0) << reply;
    EXPECT_TRUE(SameBytes(info, before)) << reply;
  }
  EXPECT_EQ(CDevEnableCodec().Parse("{}", nullptr), 0);
  QVNET_DEV_ENABLE_INFO info{};
  EXPECT_EQ(CDevEnableCodec().Parse(nullptr, &info), 0);
}

// What playback, download and the network configuration read of the record.
struct LookupCase {
  const char* reply;
  bool record_download;  // "RC_DOWN" with bit 0x1 in any entry
  bool net_config;       // "NET_CFG" with bit 0x80 in entry 3
};

// Mask 2 lacks bit 0x1 and 3 has it; 128 is 0x80, and 127 has the seven bits below it but not that
// one. Names must match in full and in case, so rc_down and RC_DOW offer nothing.
const LookupCase kLookups[] = {
    {"{\"szEn\":[\"RC_DOWN\"],\"dwEnMask\":[2]}", false, false},
    {"{\"szEn\":[\"RC_DOWN\"],\"dwEnMask\":[3]}", true, false},
    {"{\"szEn\":[\"A\",\"B\",\"C\",\"D\",\"E\",\"F\",\"G\",\"H\",\"I\",\"J\",\"RC_DOWN\"],"
     "\"dwEnMask\":[0,0,0,0,0,0,0,0,0,0,1]}", true, false},
    {"{\"szEn\":[\"rc_down\"],\"dwEnMask\":[1]}", false, false},
    {"{\"szEn\":[\"RC_DOW\"],\"dwEnMask\":[1]}", false, false},
    {"{\"szEn\":[\"RC_DOWN\"]}", false, false},  // the mask reads 0
    {"{\"szEn\":[\"A\",\"B\",\"NET_CFG\"],\"dwEnMask\":[0,0,128]}", false, false},  // index 2 is not read
    {"{\"szEn\":[\"A\",\"B\",\"C\",\"NET_CFG\"],\"dwEnMask\":[0,0,0,128]}", false, true},
    {"{\"szEn\":[\"A\",\"B\",\"C\",\"NET_CFG\"],\"dwEnMask\":[0,0,0,127]}", false, false},
};

TEST(DevEnableCodec, SwitchLookupsOfTheOtherModules) {
  for (const LookupCase& c : kLookups) {
    SCOPED_TRACE(c.reply);
    QVNET_DEV_ENABLE_INFO info;
    // The codec leaves entries the reply does not name as they were. Without the zeros, the search
    // through the entries would run over leftover stack bytes.
    std::memset(&info, 0, sizeof info);  // callers zero the record first
    ASSERT_EQ(CDevEnableCodec().Parse(c.reply, &info), 1);
    // This lookup searches the entries and accepts a match at index 10; the next one looks at one
    // fixed index, so the right name at index 2 counts for nothing there.
    EXPECT_EQ(qvjson::DevEnableOffers(info, qvjson::kSwitchRecordDownload, qvjson::kSwitchRecordDownloadBit),
              c.record_download);
    EXPECT_EQ(qvjson::DevEnableEntryOffers(info, qvjson::kSwitchNetConfigIndex, qvjson::kSwitchNetConfig,
                                           qvjson::kSwitchNetConfigBit),
              c.net_config);
  }
}

TEST(DevEnableCodec, LookupStaysInsideAnUnterminatedEntry) {
  QVNET_DEV_ENABLE_INFO info;
  std::memset(&info, 'R', sizeof info);  // no NUL anywhere in the names
  // The fill leaves masks of 0x52525252, which lack bit 0x1. Setting it in entry 0 makes the name
  // the sole reason for a refusal; otherwise the test would pass even if the name matched.
  info.dwEnMask[0] = 1;
  EXPECT_FALSE(qvjson::DevEnableOffers(info, "RRRRRRRR", 1));  // an entry without a NUL holds no name
  EXPECT_FALSE(qvjson::DevEnableOffers(info, "RRRRRRR", 1));
  EXPECT_FALSE(qvjson::DevEnableEntryOffers(info, QVNET_DEV_ENABLE_MAX_NUM, "R", 1));
}

// ---- CHANNEL_RECORD_STATE ----

TEST(ChannelRecordStateCodec, ReadsThreeSignedIntegers) {
  struct Case {
    const char* reply;
    int ok;
    int32_t size, channels, mask;
  };
  // Reals lose their fraction, 3.9 becoming 3, and absent members read 0. 4294967295 has the same
  // 32 bits as the accepted -1 but is refused by its value, because the field is read as signed.
  const Case cases[] = {
      {"{\"nSize\":12,\"nChannelNum\":16,\"dwRecordStateMask\":65535}", 1, 12, 16, 65535},
      {"{\"dwRecordStateMask\":-1}", 1, 0, 0, -1},
      {"{\"nChannelNum\":3.9}", 1, 0, 3, 0},
      {"{}", 1, 0, 0, 0},
      {"{\"dwRecordStateMask\":4294967295}", 0, 7, 7, 7},  // above the signed range: refused
      {"{\"nChannelNum\":[]}", 0, 7, 7, 7},
  };
  for (const Case& c : cases) {
    QVNET_CHANNEL_RECORD_STATE s = {7, 7, 7};
    EXPECT_EQ(CChannelRecordStateCodec().Parse(c.reply, &s), c.ok) << c.reply;
    EXPECT_EQ(s.nSize, c.size) << c.reply;
    EXPECT_EQ(s.nChannelNum, c.channels) << c.reply;
    EXPECT_EQ(s.dwRecordStateMask, c.mask) << c.reply;
  }
}

// ---- CHANNEL_STREAM_STATE ----

std::string StreamReply(const char* count, int elements) {
  // Element i carries state i + 1, which is not 0 for any index, so a 0 read back means the
  // element was missing. A null count leaves the member out.
  std::string r = "{";
  if (count) r += std::string("\"nChannelNum\":") + count + ",";
  r += "\"nSize\":16648,\"stream\":" + ArrayOf(elements, [](int i) {
         return "{\"bModify\":" + std::to_string(i % 2) + ",\"nStreamState\":" + std::to_string(i + 1) + "}";
       });
  return r + "}";
}

TEST(ChannelStreamStateCodec, ParseTakesMinOfCountAndCapacity) {
  struct Case {
    const char* count;  // nullptr: no "nChannelNum" member
    int elements;
    int32_t stored;
    int filled;
  };
  // The stored count is the reply's own number even when it is out of range: 33 stays 33 with 32
  // entries filled, and -1 stays with none. A count of 2147483647 with two elements fills all 32,
  // 30 of them with zeros, so code that walks the record must cap the count itself.
  const Case cases[] = {{"0", 4, 0, 0}, {"1", 4, 1, 1}, {"2", 1, 2, 2}, {"32", 40, 32, 32},
                        {"33", 40, 33, 32}, {"40", 40, 40, 32}, {"-1", 4, -1, 0}, {nullptr, 4, 0, 0},
                        {"2147483647", 2, 2147483647, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count ? c.count : "no count");
    auto s = Filled<QVNET_CHANNEL_STREAM_STATE>(0xAB);
    const auto before = s;
    ASSERT_EQ(CChannelStreamStateCodec().Parse(StreamReply(c.count, c.elements).c_str(), &s), 1);
    EXPECT_EQ(s.nSize, 16648);
    EXPECT_EQ(s.nChannelNum, c.stored);
    for (int i = 0; i < QVNET_JSON_MAX_CHANNEL_NUM; ++i) {
      const QVNET_STREAM_STATE_ITEM& e = s.stream[i];
      if (i < c.filled) {
        EXPECT_EQ(e.nStreamState, i < c.elements ? i + 1 : 0) << i;  // missing elements read 0
        EXPECT_EQ(e.bModify, i < c.elements ? i % 2 : 0) << i;
      } else {
        EXPECT_EQ(std::memcmp(&e, &before.stream[i], sizeof e), 0) << i;
      }
      EXPECT_EQ(std::memcmp(e.reserved, before.stream[i].reserved, sizeof e.reserved), 0) << i;
    }
  }
}

TEST(ChannelStreamStateCodec, ReplyWithoutSizeSetsItToZero) {
  auto s = Filled<QVNET_CHANNEL_STREAM_STATE>(0xAB);
  ASSERT_EQ(CChannelStreamStateCodec().Parse("{\"nChannelNum\":0}", &s), 1);
  EXPECT_EQ(s.nSize, 0);
}

TEST(ChannelStreamStateCodec, BuildWritesTheCountAndItsEntries) {
  struct Case {
    int32_t count;
    const char* text;  // nullptr: check the element count only
    int elements;
  };
  // Without entries, for 0 and for -1, the stream member is left out instead of written as an
  // empty list. With 33 the count goes out as 33 beside 32 elements.
  const Case cases[] = {
      {0, "{\"nChannelNum\":0}\n", 0},
      {-1, "{\"nChannelNum\":-1}\n", 0},
      {1, "{\"nChannelNum\":1,\"stream\":[{\"bModify\":0,\"nStreamState\":1}]}\n", 1},
      {2, "{\"nChannelNum\":2,\"stream\":[{\"bModify\":0,\"nStreamState\":1},{\"bModify\":1,\"nStreamState\":2}]}\n", 2},
      {32, nullptr, 32},
      {33, nullptr, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    auto s = Filled<QVNET_CHANNEL_STREAM_STATE>(0xAB);
    s.nSize = 999;  // never written
    s.nChannelNum = c.count;
    for (int i = 0; i < QVNET_JSON_MAX_CHANNEL_NUM; ++i) {
      s.stream[i].nStreamState = i + 1;
      s.stream[i].bModify = i % 2;
    }
    char buf[16384];
    ASSERT_EQ(CChannelStreamStateCodec().Build(&s, buf, sizeof buf), 1);
    const std::string text(buf);
    if (c.text) {
      EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(text.find("nSize"), std::string::npos);
    Json::Value v;
    ASSERT_TRUE(qvjson::ParseText(buf, &v));
    // This check has to stand before the size below: v["stream"] on a non-const Json::Value adds a
    // null member when there is none, and isMember would then report true.
    EXPECT_EQ(v.isMember("stream"), c.elements > 0);
    EXPECT_EQ(v["nChannelNum"].asInt(), c.count);
    EXPECT_EQ(static_cast<int>(v["stream"].size()), c.elements);
  }
}

TEST(ChannelStreamStateCodec, RoundTripKeepsEntriesAndUntouchedBytes) {
  // Different fills on the two sides show where bytes come from: 0x11 in got would have travelled
  // through the text, 0x22 was there before. reserved keeps its 0x22 even in the five entries that
  // are read.
  auto sent = Filled<QVNET_CHANNEL_STREAM_STATE>(0x11);
  sent.nChannelNum = 5;
  for (int i = 0; i < 5; ++i) {
    sent.stream[i].nStreamState = -i * 1000;
    sent.stream[i].bModify = 2147483647 - i;
  }
  char buf[16384];
  ASSERT_EQ(CChannelStreamStateCodec().Build(&sent, buf, sizeof buf), 1);
  auto got = Filled<QVNET_CHANNEL_STREAM_STATE>(0x22);
  ASSERT_EQ(CChannelStreamStateCodec().Parse(buf, &got), 1);
  EXPECT_EQ(got.nSize, 0);  // not sent
  EXPECT_EQ(got.nChannelNum, 5);
  for (int i = 0; i < QVNET_JSON_MAX_CHANNEL_NUM; ++i) {
    if (i < 5) {
      EXPECT_EQ(got.stream[i].nStreamState, sent.stream[i].nStreamState);
      EXPECT_EQ(got.stream[i].bModify, sent.stream[i].bModify);
    } else {
      EXPECT_EQ(got.stream[i].nStreamState, 0x22222222);
    }
    EXPECT_EQ(got.stream[i].reserved[0], 0x22);
  }
}

TEST(ChannelStreamStateCodec, BuildRespectsTheBuffer) {
  auto s = Filled<QVNET_CHANNEL_STREAM_STATE>(0);
  s.nChannelNum = 0;
  const char text[] = "{\"nChannelNum\":0}\n";
  char buf[sizeof text + 4];
  std::memset(buf, 0x5A, sizeof buf);
  // sizeof text counts the NUL: 18 bytes of text and one more make 19. A length of 18 holds the
  // text but not its end, so the build refuses and leaves the marker; 19 is an exact fit.
  EXPECT_EQ(CChannelStreamStateCodec().Build(&s, buf, static_cast<int>(sizeof text - 1)), 0);
  EXPECT_EQ(buf[0], 0x5A);
  EXPECT_EQ(CChannelStreamStateCodec().Build(&s, buf, static_cast<int>(sizeof text)), 1);
  EXPECT_STREQ(buf, text);
  EXPECT_EQ(buf[sizeof text], 0x5A);
  EXPECT_EQ(CChannelStreamStateCodec().Build(nullptr, buf, sizeof buf), 0);
}

// ---- CHANNEL_TALK_LIST ----

std::string TalkReply(const char* count, int elements) {
  std::string r = "{";
  if (count) r += std::string("\"nSupportNum\":") + count + ",";
  r += "\"type\":" + ArrayOf(elements, [](int i) {
         return "{\"dwSampleRate\":" + std::to_string(8000u * static_cast<unsigned>(i + 1)) +
                ",\"encodeType\":" + std::to_string(i) + ",\"nAudioBit\":16}";
       });
  return r + "}";
}

TEST(ChannelTalkInfoCodec, CountStoredAsReceivedEntriesUpToTheCapacity) {
  struct Case {
    const char* count;
    int elements;
    int32_t stored;
    int filled;
  };
  // A count of 5 with three elements fills five entries, the last two with zeros; 65 is stored as
  // 65 but fills the capacity of 64.
  const Case cases[] = {{"0", 3, 0, 0}, {"3", 3, 3, 3}, {"5", 3, 5, 5}, {"64", 64, 64, 64},
                        {"65", 65, 65, 64}, {"70", 70, 70, 64}, {"-3", 3, -3, 0}, {nullptr, 3, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count ? c.count : "no count");
    auto list = Filled<QVNET_CHANNEL_TALK_LIST>(0xAB);
    const auto before = list;
    ASSERT_EQ(CChannelTalkInfoCodec().Parse(TalkReply(c.count, c.elements).c_str(), &list), 1);
    EXPECT_EQ(list.nSupportNum, c.stored);
    for (int i = 0; i < QVNET_TALK_ENCODE_MAX_NUM; ++i) {
      const QVNET_TALK_ENCODE_ITEM& e = list.type[i];
      if (i < c.filled) {
        const bool present = i < c.elements;
        EXPECT_EQ(e.encodeType, present ? i : 0) << i;
        EXPECT_EQ(e.nAudioBit, present ? 16 : 0) << i;
        EXPECT_EQ(e.dwSampleRate, present ? 8000u * static_cast<unsigned>(i + 1) : 0u) << i;
      } else {
        EXPECT_EQ(std::memcmp(&e, &before.type[i], sizeof e), 0) << i;
      }
      EXPECT_EQ(std::memcmp(e.reserved, before.type[i].reserved, sizeof e.reserved), 0) << i;
    }
  }
}

TEST(ChannelTalkInfoCodec, SampleRateIsUnsigned) {
  auto list = Filled<QVNET_CHANNEL_TALK_LIST>(0);
  ASSERT_EQ(CChannelTalkInfoCodec().Parse("{\"nSupportNum\":1,\"type\":[{\"dwSampleRate\":4294967295}]}", &list), 1);
  EXPECT_EQ(list.type[0].dwSampleRate, 4294967295u);
  const auto before = list;
  EXPECT_EQ(CChannelTalkInfoCodec().Parse("{\"nSupportNum\":1,\"type\":[{\"dwSampleRate\":-1}]}", &list), 0);
  EXPECT_TRUE(SameBytes(list, before));
}

// ---- ALGORITHM_CONFIG ----

TEST(AlgorithmConfigCodec, BuildWritesAllTenInNameOrder) {
  // Values follow the order of declaration, 1 to 10, while the text is sorted by key, which is why
  // nAreaThrd comes first with 8.
  const QVNET_ALGORITHM_CONFIG cfg = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  char buf[512];
  ASSERT_EQ(CAlgorithmConfigCodec().Build(&cfg, buf, sizeof buf), 1);
  EXPECT_STREQ(buf,
               "{\"nAreaThrd\":8,\"nDistThrd\":10,\"nForegroundTh\":5,\"nLearningRate\":7,\"nObjHeight\":3,"
               "\"nPix\":4,\"nVoteRadius\":1,\"nVoteThrd\":6,\"nWaitThrd\":9,\"nWidth\":2}\n");
  const QVNET_ALGORITHM_CONFIG zero = {};
  ASSERT_EQ(CAlgorithmConfigCodec().Build(&zero, buf, sizeof buf), 1);
  EXPECT_NE(std::string(buf).find("\"nDistThrd\":0"), std::string::npos);  // written whatever the value
}

TEST(AlgorithmConfigCodec, RoundTripAtTheIntegerBounds) {
  const QVNET_ALGORITHM_CONFIG sent = {INT32_MIN, INT32_MAX, -1, 0, 1, 100, -100, 65536, -65536, 7};
  char buf[512];
  ASSERT_EQ(CAlgorithmConfigCodec().Build(&sent, buf, sizeof buf), 1);
  auto got = Filled<QVNET_ALGORITHM_CONFIG>(0xAB);
  ASSERT_EQ(CAlgorithmConfigCodec().Parse(buf, &got), 1);
  // Comparing bytes works because ten 4-byte integers fill all 40 bytes, with no padding to
  // differ.
  EXPECT_TRUE(SameBytes(got, sent));
}

TEST(AlgorithmConfigCodec, ParseConvertsRealsAndBooleans) {
  auto cfg = Filled<QVNET_ALGORITHM_CONFIG>(0xAB);
  // Reals are cut toward zero: -7.9 gives -7, not the -8 of rounding down. true counts as 1, a
  // comment inside the text is accepted, and the missing nObjHeight reads 0.
  ASSERT_EQ(CAlgorithmConfigCodec().Parse("{\"nVoteRadius\":7.9,\"nWidth\":-7.9,\"nPix\":true,/* c */\"nDistThrd\":3}", &cfg), 1);
  EXPECT_EQ(cfg.nVoteRadius, 7);
  EXPECT_EQ(cfg.nWidth, -7);
  EXPECT_EQ(cfg.nPix, 1);
  EXPECT_EQ(cfg.nDistThrd, 3);
  EXPECT_EQ(cfg.nObjHeight, 0);
}

// Exports run on any host thread: codecs share no parse state.
TEST(SwitchesCodecs, ParseAndBuildFromManyThreadsAtOnce) {
  std::vector<std::thread> threads;
  // Each thread writes its own counter, so no lock is needed, and the main thread reads them after
  // join. Counting here keeps the EXPECT calls out of the workers.
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &failures] {
      for (int k = 0; k < 200; ++k) {
        QVNET_ALGORITHM_CONFIG cfg = {t, k, 0, 0, 0, 0, 0, 0, 0, t * k};
        char buf[512];
        QVNET_ALGORITHM_CONFIG back = {};
        if (!CAlgorithmConfigCodec().Build(&cfg, buf, sizeof buf) || !CAlgorithmConfigCodec().Parse(buf, &back) ||
            std::memcmp(&cfg, &back, sizeof cfg) != 0) {
          ++failures[t];
        }
        QVNET_CHANNEL_RECORD_STATE rs = {};
        // Odd rounds feed a cut-off text and even ones a good one, so failed and successful parses
        // can overlap across threads: k = 1 expects 0, k = 2 expects 1.
        if (CChannelRecordStateCodec().Parse(k % 2 ? "{\"nChannelNum\":[" : "{\"nChannelNum\":5}", &rs) != (k % 2 ? 0 : 1)) {
          ++failures[t];
        }
      }
    });
  }
  for (std::thread& th : threads) th.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(failures[t], 0) << t;
}

// ---- registry ----

TEST(SwitchesRegistry, EntriesMatchTheirCodecs) {
  const qvjson::ConfigTable t = qvjson::SwitchesConfigs();
  ASSERT_EQ(t.count, 5u);
  for (size_t i = 0; i < t.count; ++i) {
    const qvjson::ConfigEntry& e = *t.entries[i];
    SCOPED_TRACE(e.name);
    std::string problem;
    EXPECT_TRUE(qvjson::CheckCodec(*e.codec, &problem)) << problem;
    EXPECT_EQ(qvjson::FindConfig(e.name), &e);
    // Getting a configuration goes with parsing and setting one with building, so what an entry
    // offers has to agree with its codec's directions and with the exports it names. A codec
    // refuses the direction it lacks, so an export without it could not succeed.
    EXPECT_EQ(e.get.offered, (e.codec->ops & qvjson::kParseDir) != 0);
    EXPECT_EQ(e.set.offered, (e.codec->ops & qvjson::kBuildDir) != 0);
    EXPECT_EQ(e.get.offered, e.get_export != nullptr);
    EXPECT_EQ(e.set.offered, e.set_export != nullptr);
    if (e.set.offered) {
      EXPECT_EQ(e.set.wait_ms, 2000u);
    }
  }
  // Names match exactly: a trailing space, other case or a null finds nothing.
  EXPECT_EQ(qvjson::FindConfig("DEVICE_ENABLE "), nullptr);
  EXPECT_EQ(qvjson::FindConfig("device_enable"), nullptr);
  EXPECT_EQ(qvjson::FindConfig(nullptr), nullptr);
  EXPECT_EQ(qvjson::kChannelTalkListEntry.get.extra, qvjson::GetExtra::kChannel);
  EXPECT_EQ(qvjson::kAlgorithmConfigEntry.get.extra, qvjson::GetExtra::kChannel);
  EXPECT_EQ(qvjson::kAlgorithmConfigEntry.set.channel, qvjson::Arg::kArgument);
  EXPECT_EQ(qvjson::kChannelStreamStateEntry.set.channel, qvjson::Arg::kNone);
  EXPECT_EQ(qvjson::kDevEnableEntry.get.extra, qvjson::GetExtra::kNone);
}

TEST(AllConfigs, EveryRegisteredCodecIsSoundAndNamedOnce) {
  const auto all = qvjson::AllConfigs();
  // An empty list would pass the loop below without testing anything.
  ASSERT_FALSE(all.empty());
  for (size_t i = 0; i < all.size(); ++i) {
    std::string problem;
    EXPECT_TRUE(qvjson::CheckCodec(*all[i]->codec, &problem)) << problem;
    // Comparing with the entries before i covers each pair once and keeps an entry from being
    // compared with itself.
    for (size_t j = 0; j < i; ++j) EXPECT_STRNE(all[i]->name, all[j]->name);
  }
}

}  // namespace
