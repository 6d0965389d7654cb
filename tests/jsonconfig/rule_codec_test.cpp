// The analysis rule converters: vocabularies, time sections, the reading and writing
// of the rule table (edge cases as tables, a full round trip) and the request text.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "jsonconfig/codec_kit.h"
#include "jsonconfig/json_access.h"
#include "jsonconfig/rule_codec.h"
#include "jsonconfig/rule_rpc.h"
#include "qvnetsdk.h"

namespace {

using Table = std::unique_ptr<QVNET_IVA_CHANNEL_RULE_CFG[]>;
// The trailing parentheses value-initialise the array, so a new table is all zero. The tests rely
// on this when they set only a few fields or compare whole records with memcmp.
Table NewTable() { return Table(new QVNET_IVA_CHANNEL_RULE_CFG[QVNET_IVA_RULE_CHANNEL_NUM]()); }
constexpr size_t kTableBytes = sizeof(QVNET_IVA_CHANNEL_RULE_CFG) * QVNET_IVA_RULE_CHANNEL_NUM;

// Looks at raw bytes, so padding and union members that are not in use must be zero as well.
bool AllZero(const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i)
    if (b[i]) return false;
  return true;
}

// Wraps the JSON text of a table in a successful reply. The default id of 7 matches the id that
// most tests pass to Parse; a different one makes Parse refuse the reply.
std::string Reply(const std::string& table, int id = 7) {
  return "{\"id\":" + std::to_string(id) + ",\"result\":true,\"params\":{\"table\":" + table + "}}";
}

// Case does not matter, but the whole word must match: "CrossLine" is only the start of a known
// word and gives 0. Null and unknown words also give 0. For actions 0 is a real code too, as the
// round trip below writes and reads it, so 0 alone does not show that a word was unknown.
TEST(RuleVocabulary, WordsToNumbers) {
  struct Case { const char* word; int32_t (*fn)(const char*); int32_t want; };
  const Case cases[] = {
      {"CrossLineDetection", &CRuleCfgCodec::RuleTypeFromName, 30},
      {"crosslinedetection", &CRuleCfgCodec::RuleTypeFromName, 30},
      {"CROSSLINEDETECTION", &CRuleCfgCodec::RuleTypeFromName, 30},
      {"CrossLine", &CRuleCfgCodec::RuleTypeFromName, 0},
      {"TrafficParkingSpaceNoParking", &CRuleCfgCodec::RuleTypeFromName, 57},
      {"TrafficU-Turn", &CRuleCfgCodec::RuleTypeFromName, 8},
      {"Entity", &CRuleCfgCodec::ObjectTypeFromName, 12},
      {"vehicle", &CRuleCfgCodec::ObjectTypeFromName, 2},
      {"BottomCenter", &CRuleCfgCodec::TriggerPositionFromName, 4},
      {"CalibratedPixel", &CRuleCfgCodec::MeasureModeFromName, 2},
      {"ByArea", &CRuleCfgCodec::SizeFilterTypeFromName, 3},
      {"Cross", &CRuleCfgCodec::ActionFromName, 3},
      {"AbnormalFace", &CRuleCfgCodec::FaceTypeFromName, 5},
      {"Pattern", &CRuleCfgCodec::PtzLinkTypeFromName, 3},
      {"nothing", &CRuleCfgCodec::PtzLinkTypeFromName, 0},
      {nullptr, &CRuleCfgCodec::ActionFromName, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.word), c.want) << (c.word ? c.word : "(null)");
}

TEST(RuleVocabulary, DirectionsDependOnTheRuleType) {
  // Types 30 and 31 share the left and right words, and 32 has Enter and Leave. "Enter" for type
  // 30 is a word of the other vocabulary and falls back to 0, which reads LeftToRight there. Types
  // 40 and 50 have no directions: the number is 0 and the name is null.
  struct Case { const char* word; int32_t type; int32_t want; const char* name_of_0; };
  const Case cases[] = {
      {"Both", 30, 2, "LeftToRight"}, {"Both", 31, 2, "LeftToRight"}, {"Both", 32, 2, "Enter"},
      {"Enter", 30, 0, "LeftToRight"}, {"Leave", 32, 1, "Enter"},      {"Both", 40, 0, nullptr},
      {"RightToLeft", 50, 0, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CRuleCfgCodec::DirectionFromName(c.word, c.type), c.want) << c.word << " " << c.type;
    const char* n = CRuleCfgCodec::DirectionToName(0, c.type);
    if (c.name_of_0 == nullptr) {
      EXPECT_EQ(n, nullptr) << c.type;
    } else {
      EXPECT_STREQ(n, c.name_of_0) << c.type;
    }
  }
}

TEST(RuleVocabulary, NumbersWithoutWords) {
  // The highest rule type with a word is 57 and the highest object type is 12, so 58 and 13 are
  // the first numbers past the end. Such a number gives null, not a default word, and Build
  // refuses a record that holds one.
  EXPECT_EQ(CRuleCfgCodec::RuleTypeToName(58), nullptr);
  EXPECT_EQ(CRuleCfgCodec::ObjectTypeToName(13), nullptr);
  EXPECT_EQ(CRuleCfgCodec::ObjectTypeToName(-1), nullptr);
  EXPECT_EQ(CRuleCfgCodec::ActionToName(-1), nullptr);
  EXPECT_EQ(CRuleCfgCodec::DirectionToName(3, 30), nullptr);
  EXPECT_STREQ(CRuleCfgCodec::RuleTypeToName(57), "TrafficParkingSpaceNoParking");
  EXPECT_STREQ(CRuleCfgCodec::FaceTypeToName(1), "HideEye");
  EXPECT_STREQ(CRuleCfgCodec::SizeFilterTypeToName(1), "ByWidthHeight");
}

TEST(RuleVocabulary, TimeSections) {
  // Parsing is lenient. Text without numbers still succeeds and gives zeros, and a lone "5" fills
  // all seven fields with 5. Formatting pads each time field to two digits, so "7:5:1" comes back
  // as "07:05:01".
  struct Case { const char* text; int32_t words[7]; const char* formatted; };
  const Case cases[] = {
      {"1 08:30:00-17:45:59", {1, 8, 30, 0, 17, 45, 59}, "1 08:30:00-17:45:59"},
      {"1 00:00:00-24:00:00", {1, 0, 0, 0, 24, 0, 0}, "1 00:00:00-24:00:00"},
      {"abc", {0, 0, 0, 0, 0, 0, 0}, "0 00:00:00-00:00:00"},
      {"5", {5, 5, 5, 5, 5, 5, 5}, "5 05:05:05-05:05:05"},
      {"-3 7:5:1-23:0:0", {-3, 7, 5, 1, 23, 0, 0}, "-3 07:05:01-23:00:00"},
  };
  for (const Case& c : cases) {
    QVNET_IVA_TIME_SECTION s;
    // The fill makes an untouched word visible: dwReserved must still hold the pattern after
    // parsing, while the seven other words are overwritten.
    std::memset(&s, 0x5A, sizeof s);
    ASSERT_TRUE(CRuleCfgCodec::ParseTimeSection(c.text, &s)) << c.text;
    EXPECT_EQ(s.dwReserved, 0x5A5A5A5A) << "word 0 untouched: " << c.text;
    const int32_t got[7] = {s.nMask, s.nBeginHour, s.nBeginMinute, s.nBeginSecond, s.nEndHour, s.nEndMinute, s.nEndSecond};
    // The message prints k + 1 because word 0 of the section is dwReserved, so the array index is
    // one behind the word number.
    for (int k = 0; k < 7; ++k) EXPECT_EQ(got[k], c.words[k]) << c.text << " word " << k + 1;
    char out[CRuleCfgCodec::kTimeSectionTextSize] = {};
    ASSERT_TRUE(CRuleCfgCodec::FormatTimeSection(&s, out));
    EXPECT_STREQ(out, c.formatted);
  }
  // The initialiser starts with dwReserved and then the mask, so the begin time is 9, 5, 7 and the
  // end time 23, 0, 0.
  QVNET_IVA_TIME_SECTION s = {0, 0, 9, 5, 7, 23, 0, 0};
  char out[CRuleCfgCodec::kTimeSectionTextSize] = {};
  CRuleCfgCodec::FormatTimeSection(&s, out);
  EXPECT_STREQ(out, "0 09:05:07-23:00:00");
  // A null pointer fails, unlike text that cannot be read as a section, which succeeds with zeros.
  EXPECT_FALSE(CRuleCfgCodec::ParseTimeSection(nullptr, &s));
  EXPECT_FALSE(CRuleCfgCodec::FormatTimeSection(&s, nullptr));
}

TEST(RuleCodec, TablesHoldTheirRecords) {
  for (const qvjson::RecordCodec* c : {&qvjson::kRuleInfoCodec, &qvjson::kModulesCodec, &qvjson::kGlobalCodec,
                                       &qvjson::kIntelligenceInfoCodec, &qvjson::kControlCodec}) {
    std::string problem;
    EXPECT_TRUE(qvjson::CheckCodec(*c, &problem)) << problem;
  }
}

// ---- reading ----

TEST(RuleParse, TheWorkedExample) {
  Table t = NewTable();
  CRuleCfgCodec codec;
  const std::string reply = Reply("[{\"Name\":\"a\",\"Type\":\"CrossLineDetection\",\"Config\":{\"DetectLine\":[[0,0],[100,50]]}}]");
  ASSERT_TRUE(codec.Parse(reply.c_str(), t.get(), 7));
  // A flat array of rule objects counts as a single table and goes to block 0.
  EXPECT_EQ(t[0].nTableNum, 1);
  const QVNET_IVA_RULE_INFO& r = t[0].stRule[0];
  // The channel flag and the rule count of a block are held in its first rule entry.
  EXPECT_EQ(r.nChannelFlag, 1);
  EXPECT_EQ(r.nRuleNum, 1);
  EXPECT_EQ(r.nRuleType, 30);
  EXPECT_STREQ(r.szName, "a");
  EXPECT_EQ(r.uConfig.stCrossLine.nDetectLineNum, 2);
  EXPECT_EQ(r.uConfig.stCrossLine.stDetectLine[1].x, 100);
  EXPECT_EQ(r.uConfig.stCrossLine.stDetectLine[1].y, 50);

  Table u = NewTable();
  // The non-zero fill proves that Parse clears the record itself: with the expected id 8 against
  // the reply's 7 it fails, and none of the 0x11 bytes may remain.
  std::memset(u.get(), 0x11, kTableBytes);
  EXPECT_FALSE(codec.Parse(reply.c_str(), u.get(), 8));
  EXPECT_TRUE(AllZero(u.get(), kTableBytes)) << "a wrong id leaves the record all zero";
}

TEST(RuleParse, EdgeCases) {
  // One row for each reply. check is called only when ok is true, so a row that expects failure
  // leaves it null, and a row that expects success has to supply it.
  struct Case {
    const char* what;
    std::string reply;
    bool ok;
    void (*check)(const QVNET_IVA_CHANNEL_RULE_CFG* t);
  };
  const std::vector<Case> cases = {
      {"per-channel form", Reply("[[{\"Name\":\"x\"},{\"Name\":\"y\"}],[],[{\"Name\":\"z\"}]]"), true,
       [](const QVNET_IVA_CHANNEL_RULE_CFG* t) {
         // Each inner array is the table of one channel, and the position is kept: the empty
         // second array leaves block 1 all zero, and "z" lands in block 2, not in block 1. The
         // number of tables, 3, is stored in block 0 only.
         EXPECT_EQ(t[0].nTableNum, 3);
         EXPECT_EQ(t[0].stRule[0].nRuleNum, 2);
         EXPECT_EQ(t[1].stRule[0].nChannelFlag, 0);
         EXPECT_TRUE(AllZero(&t[1], sizeof t[1]));
         EXPECT_EQ(t[2].stRule[0].nRuleNum, 1);
         EXPECT_STREQ(t[2].stRule[0].szName, "z");
         EXPECT_EQ(t[2].nTableNum, 0);
       }},
      {"unnamed rules take no entry", Reply("[{\"Type\":\"FaceDetection\"},{\"Name\":\"b\"}]"), true,
       [](const QVNET_IVA_CHANNEL_RULE_CFG* t) {
         // The unnamed rule is dropped and the next one moves up, so "b" is entry 0 and the count
         // is 1.
         EXPECT_EQ(t[0].stRule[0].nRuleNum, 1);
         EXPECT_STREQ(t[0].stRule[0].szName, "b");
       }},
      {"no table", "{\"id\":7,\"result\":true,\"params\":{}}", true,
       [](const QVNET_IVA_CHANNEL_RULE_CFG* t) {
         // Params without a table still count as one table with no rules, while a reply without
         // params succeeds with nothing set at all.
         EXPECT_EQ(t[0].nTableNum, 1);
         EXPECT_EQ(t[0].stRule[0].nRuleNum, 0);
       }},
      {"no params", "{\"id\":7,\"result\":true}", true,
       [](const QVNET_IVA_CHANNEL_RULE_CFG* t) { EXPECT_TRUE(AllZero(t, kTableBytes)); }},
      {"object types", Reply("[{\"Name\":\"o\",\"ObjectTypes\":[\"Human\",null,\"vehicle\"]}]"), true,
       [](const QVNET_IVA_CHANNEL_RULE_CFG* t) {
         const QVNET_IVA_RULE_INFO& r = t[0].stRule[0];
         // The null keeps its place but is not counted: "Human" stays at index 0, index 1 is 0,
         // "vehicle" is at index 2, and the count is 2.
         EXPECT_EQ(r.nObjectTypeNum, 2);
         EXPECT_EQ(r.nObjectType[0], 1);
         EXPECT_EQ(r.nObjectType[1], 0);
         EXPECT_EQ(r.nObjectType[2], 2);
       }},
      {"channel masks", Reply("[{\"Name\":\"m\",\"EventHandler\":{\"RecordChannels\":[0,3,3,35,-5],"
                              "\"SnapshotChannels\":[-1]}}]"), true,
       [](const QVNET_IVA_CHANNEL_RULE_CFG* t) {
         // Channel 0 gives bit 0 and the two 3s give bit 3 once, 1 + 8 = 9. The entries 35 and -5
         // add nothing to that, and neither makes the reply fail.
         EXPECT_EQ(t[0].stRule[0].dwRecordChannels, 9u);
         EXPECT_EQ(t[0].stRule[0].dwSnapshotChannels, 0u) << "a negative channel sets no bit";
       }},
      {"PTZ links", Reply("[{\"Name\":\"p\",\"EventHandler\":{\"PtzLink\":[[\"Preset\",5,0,0,2],[\"None\",6,0,0,3],"
                          "[\"Preset\",7,0,0,40],[\"tour\",1,0,0,4],[\"Pattern\",9,0,0,4]]}}]"), true,
       [](const QVNET_IVA_CHANNEL_RULE_CFG* t) {
         const QVNET_IVA_RULE_INFO& r = t[0].stRule[0];
         // The fifth element of a link is the slot it goes to, so the first link lands in
         // stPtzLink[2] with type 1 and value 5. Slot 40 does not refuse the reply. "tour" and
         // "Pattern" both name slot 4, and the later one wins.
         EXPECT_EQ(r.stPtzLink[2].nType, 1);
         EXPECT_EQ(r.stPtzLink[2].nValue, 5);
         EXPECT_EQ(r.stPtzLink[3].nType, 0);
         EXPECT_EQ(r.stPtzLink[4].nType, 3) << "a later link replaces an earlier one";
         EXPECT_EQ(r.stPtzLink[4].nValue, 9);
       }},
      {"type without configuration", Reply("[{\"Name\":\"m\",\"Type\":\"MoveDetection\",\"Config\":{\"DetectRegion\":[[1,2],[3,4]]}}]"), true,
       [](const QVNET_IVA_CHANNEL_RULE_CFG* t) {
         // The type is kept, but this type has no member in the configuration union, so its
         // DetectRegion is ignored and the union stays zero.
         EXPECT_EQ(t[0].stRule[0].nRuleType, 40);
         EXPECT_TRUE(AllZero(&t[0].stRule[0].uConfig, sizeof t[0].stRule[0].uConfig));
       }},
      {"time sections", Reply("[{\"Name\":\"s\",\"EventHandler\":{\"TimeSection\":[[\"1 01:00:00-02:00:00\",\"2\",\"3\","
                              "\"4\",\"5\",\"6\",\"7\",\"8\"],[7,\"1 03:00:00-04:00:00\"]]}}]"), true,
       [](const QVNET_IVA_CHANNEL_RULE_CFG* t) {
         const QVNET_IVA_RULE_INFO& r = t[0].stRule[0];
         // Day 0 lists eight sections and a day holds six. Index 5 therefore has the sixth string,
         // and the zero at day 1, section 0 shows that the seventh did not run over into the next
         // day.
         EXPECT_EQ(r.stTimeSection[0][0].nEndHour, 2);
         EXPECT_EQ(r.stTimeSection[0][5].nMask, 6);
         EXPECT_EQ(r.stTimeSection[1][0].nMask, 0) << "a number leaves the section zero";
         EXPECT_EQ(r.stTimeSection[1][1].nBeginHour, 3);
       }},
      {"short points and sizes", Reply("[{\"Name\":\"q\",\"Type\":\"CrossRegionDetection\",\"Config\":{\"DetectRegion\":"
                                       "[[1],[2,3],null,[4,5,6]],\"Action\":[\"Inside\",null,\"Cross\",\"Appear\",\"Appear\"],"
                                       "\"SizeFilter\":{\"MinSize\":[1.5],\"MaxSize\":[2.5,3.5]}}}]"), true,
       [](const QVNET_IVA_CHANNEL_RULE_CFG* t) {
         const QVNET_IVA_CROSSREGION_CFG& c = t[0].stRule[0].uConfig.stCrossRegion;
         // A point needs at least two numbers. [1] and null are neither stored nor counted, and of
         // [4,5,6] the first two are used. The valid points keep their own indexes, 1 and 3, while
         // the count is 2.
         EXPECT_EQ(c.nDetectRegionNum, 2);
         EXPECT_EQ(c.stDetectRegion[0].x, 0);
         EXPECT_EQ(c.stDetectRegion[1].x, 2);
         EXPECT_EQ(c.stDetectRegion[3].y, 5);
         // Five elements give a count of 4, and as with the points each word keeps its own
         // position, so "Cross" is at index 2.
         EXPECT_EQ(c.nActionNum, 4);
         EXPECT_EQ(c.nAction[0], 2);
         EXPECT_EQ(c.nAction[2], 3);
         EXPECT_EQ(c.bSizeFilter, 1);
         // A size needs both numbers: [1.5] alone leaves the pair zero, while the full pair of
         // MaxSize is taken. 3.5 is exact in a float, so an equality check is enough.
         EXPECT_EQ(c.stSizeFilter.fMinSize[0], 0.0f);
         EXPECT_EQ(c.stSizeFilter.fMaxSize[1], 3.5f);
       }},
      {"result false", "{\"id\":7,\"result\":false,\"params\":{\"table\":[{\"Name\":\"a\"}]}}", false, nullptr},
      {"result missing", "{\"id\":7,\"params\":{\"table\":[{\"Name\":\"a\"}]}}", false, nullptr},
      {"Config a string", Reply("[{\"Name\":\"a\",\"Type\":\"CrossLineDetection\",\"Config\":\"x\"}]"), false, nullptr},
      {"a point an object", Reply("[{\"Name\":\"a\",\"Type\":\"CrossLineDetection\",\"Config\":{\"DetectLine\":[{\"x\":1,\"y\":2}]}}]"), false, nullptr},
      {"EventHandler a number", Reply("[{\"Name\":\"a\"},{\"Name\":\"b\",\"EventHandler\":3}]"), false, nullptr},
      {"Name a number", Reply("[{\"Name\":5}]"), false, nullptr},
      {"a rule a string", Reply("[{\"Name\":\"a\"},\"b\"]"), false, nullptr},
      {"a channel table an object", Reply("[[{\"Name\":\"a\"}],{\"Name\":\"b\"}]"), false, nullptr},
      {"a mask element a string", Reply("[{\"Name\":\"a\",\"EventHandler\":{\"RecordChannels\":[\"1\"]}}]"), false, nullptr},
      {"params an array", "{\"id\":7,\"result\":true,\"params\":[1]}", false, nullptr},
  };
  // An element of the wrong type anywhere refuses the whole reply, even when an earlier rule was
  // already read, as in the row where "a" is valid and "b" has a number for its EventHandler. The
  // caller then gets an all-zero record, not a partial one.
  for (const Case& c : cases) {
    Table t = NewTable();
    // Starting from a non-zero record makes any byte that Parse fails to clear visible, on success
    // as well as on failure.
    std::memset(t.get(), 0x33, kTableBytes);
    CRuleCfgCodec codec;
    EXPECT_EQ(codec.Parse(c.reply.c_str(), t.get(), 7) != 0, c.ok) << c.what;
    if (c.ok) {
      c.check(t.get());
    } else {
      EXPECT_TRUE(AllZero(t.get(), kTableBytes)) << c.what << ": the record is left all zero";
    }
  }
}

TEST(RuleParse, BoundsOfTablesRulesAndPoints) {
  // Each list is longer than its array: 60 rules for 50 entries, 40 points for 30, and 34 channels
  // for 32 blocks. The surplus is dropped without an error, and the counts report what was stored.
  std::string rules = "[";
  for (int i = 0; i < 60; ++i) rules += std::string(i ? "," : "") + "{\"Name\":\"r" + std::to_string(i) + "\"}";
  rules += "]";
  std::string points = "[";
  for (int i = 0; i < 40; ++i) points += std::string(i ? "," : "") + "[" + std::to_string(i) + ",1]";
  points += "]";
  std::string channels = "[";
  for (int i = 0; i < 34; ++i) channels += std::string(i ? "," : "") + "[{\"Name\":\"c\",\"Type\":\"FaceDetection\",\"Config\":{\"DetectRegion\":" + points + "}}]";
  channels += "]";
  CRuleCfgCodec codec;
  Table t = NewTable();
  ASSERT_TRUE(codec.Parse(Reply(rules).c_str(), t.get(), 7));
  EXPECT_EQ(t[0].stRule[0].nRuleNum, 50);
  EXPECT_STREQ(t[0].stRule[49].szName, "r49");
  // The same record is used again without clearing it here, because Parse zeroes it before it
  // fills in the new reply.
  ASSERT_TRUE(codec.Parse(Reply(channels).c_str(), t.get(), 7));
  EXPECT_EQ(t[0].nTableNum, 32);
  // Block 31 and point 29 are the last valid places. Point k is [k,1], so x shows that the points
  // were stored in order up to the bound.
  EXPECT_EQ(t[31].stRule[0].uConfig.stFaceDetect.nDetectRegionNum, 30);
  EXPECT_EQ(t[31].stRule[0].uConfig.stFaceDetect.stDetectRegion[29].x, 29);
}

TEST(RuleParse, NullAndBadTextLeaveTheRecordUntouched) {
  Table t = NewTable();
  // Null and text that is not JSON return before the record is cleared, unlike a wrong id or a
  // wrong type, which leave it all zero. The last byte of the table stands for the rest.
  std::memset(t.get(), 0x44, kTableBytes);
  CRuleCfgCodec codec;
  EXPECT_FALSE(codec.Parse(nullptr, t.get(), 7));
  EXPECT_FALSE(codec.Parse("{\"id\":7,", t.get(), 7));
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(t.get())[kTableBytes - 1], 0x44);
}

// ---- writing ----

std::string BuildText(const QVNET_IVA_CHANNEL_RULE_CFG* t, int size = 512000) {
  // The 'x' fill leaves no stray zero bytes, so the returned string ends at the NUL that Build
  // itself writes.
  std::vector<char> buf(static_cast<size_t>(size), 'x');
  CRuleCfgCodec codec;
  if (!codec.Build(t, buf.data(), size, 0)) return "<refused>";
  return std::string(buf.data());
}

TEST(RuleBuild, EmptyBlockAndTheWorkedExample) {
  Table t = NewTable();
  // Without rules the table is written as null, not as an empty array, and the text ends with a
  // newline.
  EXPECT_EQ(BuildText(t.get()), "{\"params\":{\"table\":null}}\n");
  QVNET_IVA_RULE_INFO& r = t[0].stRule[0];
  // The count in the first entry says how many rules of the block are written. At 0 the fields set
  // below would not reach the text.
  r.nRuleNum = 1;
  r.bEnable = 1;
  std::strcpy(r.szName, "a");
  r.nRuleType = 30;
  r.uConfig.stCrossLine.nDetectLineNum = 2;
  r.uConfig.stCrossLine.stDetectLine[1] = {100, 50};
  // A section of zeros is still written, so the expected text holds all 7 days with 6 sections
  // each, 42 strings.
  std::string week = "[";
  for (int d = 0; d < 7; ++d) {
    week += d ? ",[" : "[";
    for (int s = 0; s < 6; ++s) week += std::string(s ? "," : "") + "\"0 00:00:00-00:00:00\"";
    week += "]";
  }
  week += "]";
  const std::string want =
      "{\"params\":{\"table\":[{\"Config\":{\"DetectLine\":[[0,0],[100,50]],\"Direction\":\"LeftToRight\","
      "\"SizeFilter\":null,\"TriggerPosition\":[\"Center\"]},\"Enable\":1,\"EventHandler\":{\"AlarmOutEnable\":false,"
      "\"AlarmOutLatch\":0,\"BeepEnable\":false,\"Dejitter\":0,\"Delay\":0,\"ExAlarmOutEnable\":false,\"LogEnable\":false,"
      "\"MMSEnable\":false,\"MailEnable\":false,\"MatrixEnable\":false,\"MessageEnable\":false,\"MessageToNetEnable\":false,"
      "\"PtzLinkDelay\":0,\"PtzLinkEnable\":false,\"RecordEnable\":false,\"RecordLatch\":0,\"SnapshotEnable\":false,"
      "\"SnapshotPeriod\":0,\"SnapshotTimes\":0,\"SnapshotTitleEnable\":false,\"TimeSection\":" + week +
      ",\"TipEnable\":false,\"TourEnable\":false,\"VideoTitleEnable\":false,\"VoiceEnable\":false},\"Name\":\"a\","
      "\"PtzPresetId\":0,\"SceneId\":0,\"Type\":\"CrossLineDetection\"}]}}\n";
  // The keys come out in byte order, which is why "MMSEnable" precedes "MailEnable". Enable is a
  // number while the handler flags are booleans. A size filter that is off is written as null, but
  // empty channel masks, object types and PTZ links have no key at all.
  EXPECT_EQ(BuildText(t.get()), want);
  // Rules of other blocks are not written; the mask is a list; a type without a
  // configuration has no "Config".
  t[1].stRule[0].nRuleNum = 5;
  r.nRuleType = 40;
  // 9 has bits 0 and 3 set, so the list to look for is [0,3].
  r.dwRecordChannels = 9;
  const std::string text = BuildText(t.get());
  EXPECT_EQ(text.find("\"Config\""), std::string::npos);
  EXPECT_NE(text.find("\"RecordChannels\":[0,3]"), std::string::npos);
}

TEST(RuleBuild, NumbersWithoutWordsRefuseTheRecord) {
  struct Case { const char* what; void (*set)(QVNET_IVA_RULE_INFO* r); };
  const Case cases[] = {
      {"rule type 58", [](QVNET_IVA_RULE_INFO* r) { r->nRuleType = 58; }},
      {"object type 13", [](QVNET_IVA_RULE_INFO* r) { r->nObjectTypeNum = 1; r->nObjectType[0] = 13; }},
      {"direction 3 of a line", [](QVNET_IVA_RULE_INFO* r) { r->nRuleType = 30; r->uConfig.stCrossLine.nDirection = 3; }},
      {"action -1", [](QVNET_IVA_RULE_INFO* r) { r->nRuleType = 32; r->uConfig.stCrossRegion.nActionNum = 1; r->uConfig.stCrossRegion.nAction[0] = -1; }},
      {"PTZ link type 4", [](QVNET_IVA_RULE_INFO* r) { r->stPtzLink[1].nType = 4; }},
  };
  // One number without a word refuses the whole record. The buffer is then zeroed from end to end,
  // so no part of the text that was being built is left for a caller to send.
  for (const Case& c : cases) {
    Table t = NewTable();
    // The rule has to be counted, or Build would skip it and the bad number would never be looked
    // up.
    t[0].stRule[0].nRuleNum = 1;
    std::strcpy(t[0].stRule[0].szName, "n");
    c.set(&t[0].stRule[0]);
    std::vector<char> buf(4096, 'x');
    CRuleCfgCodec codec;
    EXPECT_FALSE(codec.Build(t.get(), buf.data(), static_cast<int>(buf.size()), 0)) << c.what;
    EXPECT_TRUE(AllZero(buf.data(), buf.size())) << c.what;
  }
}

TEST(RuleBuild, TooSmallBufferAndNullArguments) {
  Table t = NewTable();
  const std::string text = BuildText(t.get());
  std::vector<char> buf(text.size(), 'x');
  CRuleCfgCodec codec;
  // The size given must include the terminator: a buffer of exactly text.size() bytes is refused,
  // and one byte more is enough.
  EXPECT_FALSE(codec.Build(t.get(), buf.data(), static_cast<int>(text.size()), 0));
  buf.resize(text.size() + 1);
  EXPECT_TRUE(codec.Build(t.get(), buf.data(), static_cast<int>(text.size() + 1), 0));
  EXPECT_FALSE(codec.Build(nullptr, buf.data(), 100, 0));
  EXPECT_FALSE(codec.Build(t.get(), nullptr, 100, 0));
  EXPECT_FALSE(codec.Build(t.get(), buf.data(), 0, 0));
}

TEST(RuleBuild, LongHostNamesBecomeAtMost65BytesOfWholeCharacters) {
  Table t = NewTable();
  t[0].stRule[0].nRuleNum = 1;
  // A byte of 0xE9 followed by another 0xE9 is not valid UTF-8, and with no NUL the field's size
  // is the only end. The text must still parse as JSON and give a name that is not empty.
  std::memset(t[0].stRule[0].szName, '\xE9', QVNET_IVA_RULE_NAME_LEN);  // 32 bytes, no NUL
  const std::string text = BuildText(t.get());
  Json::Value root;
  ASSERT_TRUE(qvjson::ParseText(text.c_str(), &root));
  const std::string name = root["params"]["table"][0]["Name"].asString();
  EXPECT_LE(name.size(), 65u);
  EXPECT_GT(name.size(), 0u);
  // whole UTF-8 characters: no cut lead byte at the end
  const unsigned char last = static_cast<unsigned char>(name.back());
  // A complete character ends in an ASCII byte below 0x80 or in a continuation byte of the form
  // 10xxxxxx. 0xA9 passes, since 0xA9 & 0xC0 is 0x80. A lead byte such as 0xC3 gives 0xC0 and
  // fails.
  EXPECT_TRUE(last < 0x80 || (last & 0xC0) == 0x80);
}

// Every member the writer writes comes back equal.
TEST(RuleRoundTrip, BuildThenParseGivesTheSameRecord) {
  Table t = NewTable();
  QVNET_IVA_CHANNEL_RULE_CFG& b = t[0];
  // The first four types each use their own member of the configuration union, and 40 has none, so
  // that its union must come back as zero.
  const int32_t types[] = {30, 31, 32, 50, 40};
  b.stRule[0].nRuleNum = 5;
  for (int r = 0; r < 5; ++r) {
    QVNET_IVA_RULE_INFO& e = b.stRule[r];
    e.bEnable = r % 2;
    std::snprintf(e.szName, sizeof e.szName, "rule %d", r);
    e.nRuleType = types[r];
    e.nSceneId = r + 1;
    e.nPtzPresetId = 7 - r;
    e.nObjectTypeNum = 3;
    e.nObjectType[0] = 1; e.nObjectType[1] = 2; e.nObjectType[2] = 12;
    // Points at the size filter of the types that set one here, 30 and 31. It stays null for the
    // others, and the block after the switch is skipped.
    QVNET_IVA_SIZE_FILTER* sf = nullptr;
    switch (e.nRuleType) {
      case 30: {
        auto& c = e.uConfig.stCrossLine;
        c.nDirection = 1; c.nTriggerPosition = 4; c.nDetectLineNum = 3;
        c.stDetectLine[0] = {1, 2}; c.stDetectLine[1] = {3, 4}; c.stDetectLine[2] = {-5, 6};
        c.bSizeFilter = 1; sf = &c.stSizeFilter;
        break;
      }
      case 31: {
        auto& c = e.uConfig.stCrossFence;
        c.nDirection = 2; c.nTriggerPosition = 2; c.nUpstairsLineNum = 2; c.nDownstairsLineNum = 2;
        // The points not set here stay at 0,0. They lie within the counts, so they must be written
        // and read back like the others.
        c.stUpstairsLine[1] = {10, 20}; c.stDownstairsLine[0] = {30, 40};
        c.bSizeFilter = 1; sf = &c.stSizeFilter;
        break;
      }
      case 32: {
        auto& c = e.uConfig.stCrossRegion;
        c.nDirection = 1; c.nDetectRegionNum = 4;
        for (int k = 0; k < 4; ++k) c.stDetectRegion[k] = {k * 10, k * 20};
        c.nActionNum = 2; c.nAction[0] = 0; c.nAction[1] = 2;
        c.nMinTargets = 1; c.nMaxTargets = 9; c.nMinDuration = 3; c.nReportInterval = 30;
        break;  // no size filter: null
      }
      case 50: {
        auto& c = e.uConfig.stFaceDetect;
        c.nDetectRegionNum = 3;
        c.stDetectRegion[2] = {7, 8};
        c.nHumanFaceTypeNum = 2; c.nHumanFaceType[0] = 5; c.nHumanFaceType[1] = 1;
        break;
      }
      default:
        break;
    }
    if (sf != nullptr) {
      sf->nMeasureMode = 2; sf->nType = 1;
      // These values are exact in binary, so they survive as text without rounding. The ratio 1.0
      // / 3.0 below is not, and it comes back equal only if the writer prints enough digits for a
      // double.
      sf->fMinSize[0] = 1.5f; sf->fMinSize[1] = 2.25f; sf->fMaxSize[0] = 100.f; sf->fMaxSize[1] = 200.5f;
      sf->nCalibrateBoxNum = 1; sf->stCalibrateBox[0] = {{5, 6}, 0.125};
      sf->nAreaCalibrateBoxNum = 2; sf->stAreaCalibrateBox[1] = {{7, 8}, 2.5};
      sf->nRatioCalibrateBoxNum = 1; sf->stRatioCalibrateBox[0] = {{9, 10}, 1.0 / 3.0};
    }
    // The first word of a section is the reserved one and stays 0, because the text does not carry
    // it. Day 3, section 2 becomes mask 1 from 10:02:03 to 18:30:59, so each section differs from
    // its neighbours.
    for (int d = 0; d < 7; ++d)
      for (int s = 0; s < 6; ++s) e.stTimeSection[d][s] = {0, d & 1, 8 + s, s, d, 18, 30, 59};
    // 0x80000005 has bits 0, 2 and 31 set, which takes the mask through its highest channel.
    e.bRecordEnable = 1; e.dwRecordChannels = 0x80000005u; e.nRecordLatch = 10;
    e.bAlarmOutEnable = 1; e.dwAlarmOutChannels = 2; e.nAlarmOutLatch = 20;
    // The flag is off while its mask is not empty: the mask has to be written regardless of the
    // flag.
    e.bExAlarmOutEnable = 0; e.dwExAlarmOutChannels = 4;
    // Slots 0 and 31 are used and those between are empty, so the slot number has to travel with
    // each link for the second one to return to its place.
    e.bPtzLinkEnable = 1; e.stPtzLink[0] = {1, 3}; e.stPtzLink[31] = {3, 9}; e.nPtzLinkDelay = 2;
    e.bTourEnable = 1; e.dwTourChannels = 8;
    e.bSnapshotEnable = 1; e.dwSnapshotChannels = 16; e.nSnapshotPeriod = 3; e.nSnapshotTimes = 4;
    e.bSnapshotTitleEnable = 1; e.bTipEnable = 1; e.bMailEnable = 1; e.bMessageEnable = 1; e.bBeepEnable = 1;
    e.bVoiceEnable = 1; e.dwMatrixChannels = 32; e.bMatrixEnable = 1; e.nDejitter = 5; e.bLogEnable = 1;
    e.nDelay = 6; e.bVideoTitleEnable = 1; e.bMMSEnable = 1; e.bMessageToNetEnable = 1;
  }
  // The text does not carry this flag, but the reader sets it on a block that has rules. It is set
  // here so that the final memcmp can match.
  b.stRule[0].nChannelFlag = 1;
  const std::string payload = BuildText(t.get());
  ASSERT_NE(payload, "<refused>");
  Json::Value root;
  ASSERT_TRUE(qvjson::ParseText(payload.c_str(), &root));
  // Build writes a request payload, and Parse expects a reply. Adding an id and a true result
  // turns one into the other; the id must equal the 11 passed to Parse.
  root["id"] = 11;
  root["result"] = true;
  Table back = NewTable();
  CRuleCfgCodec codec;
  ASSERT_TRUE(codec.Parse(qvjson::WriteCompact(root).c_str(), back.get(), 11));
  b.nTableNum = 1;  // set by the reader
  for (int r = 0; r < 5; ++r) {
    // Comparing rule by rule first tells which rule differs. The comparison of the whole block
    // then covers what the loop did not, such as the table count and the entries past the fifth.
    EXPECT_EQ(std::memcmp(&back[0].stRule[r], &b.stRule[r], sizeof b.stRule[r]), 0) << "rule " << r;
  }
  EXPECT_EQ(std::memcmp(&back[0], &b, sizeof b), 0);
}

// ---- the request text ----

TEST(RpcRequest, ExactTexts) {
  // kind selects the method, and 5 has none. A channel of -1 is left out, while 40 is written as
  // given. The payload supplies only extra params: in the third row its own name "x" and id 3 give
  // way to the arguments, and its table is kept.
  struct Case { int32_t kind; int channel; int id; const char* name; const char* payload; const char* want; };
  const Case cases[] = {
      {1, 2, 7, "VideoAnalyseRule", nullptr,
       "{\"id\":7,\"method\":\"configManager.getConfig\",\"params\":{\"channel\":2,\"name\":\"VideoAnalyseRule\"}}\n"},
      {1, -1, 8, "VideoAnalyseRule", nullptr, "{\"id\":8,\"method\":\"configManager.getConfig\",\"params\":{\"name\":\"VideoAnalyseRule\"}}\n"},
      {2, 40, 9, "VideoAnalyseRule", "{\"params\":{\"table\":[1],\"name\":\"x\"},\"id\":3}",
       "{\"id\":9,\"method\":\"configManager.setConfig\",\"params\":{\"channel\":40,\"name\":\"VideoAnalyseRule\",\"table\":[1]}}\n"},
      {0, -1, 1, "ignored", nullptr, "{\"id\":1,\"method\":\"devVideoAnalyse.getCaps\"}\n"},
      {3, -1, 2, "ignored", "{\"params\":{\"states\":[]}}", "{\"id\":2,\"method\":\"devVideoAnalyse.setModuleState\",\"params\":{\"states\":[]}}\n"},
      {5, 3, 4, nullptr, nullptr, "{\"id\":4,\"params\":{\"channel\":3}}\n"},
  };
  for (const Case& c : cases) {
    char out[512] = {};
    // size goes in as the capacity of the buffer and comes back as the length of the text, without
    // a terminator.
    unsigned size = sizeof out;
    ASSERT_TRUE(BuildRpcRequest(c.kind, c.channel, c.id, c.name, c.payload, 0, out, &size)) << c.want;
    EXPECT_EQ(std::string(out), c.want);
    EXPECT_EQ(size, std::strlen(c.want));
  }
  const std::string want = cases[0].want;
  std::vector<char> out(want.size() + 1, 0);
  // The capacity must be one more than the length of the text: with exactly want.size() the call
  // fails and the first byte of the buffer stays 0.
  unsigned size = static_cast<unsigned>(want.size());
  EXPECT_FALSE(BuildRpcRequest(1, 2, 7, "VideoAnalyseRule", nullptr, 0, out.data(), &size));
  EXPECT_EQ(size, want.size());
  EXPECT_EQ(out[0], 0);
  size = static_cast<unsigned>(want.size() + 1);
  EXPECT_TRUE(BuildRpcRequest(1, 2, 7, "VideoAnalyseRule", nullptr, 0, out.data(), &size));
  EXPECT_EQ(out[want.size()], 0) << "no NUL written";
  char small[64] = {};
  size = sizeof small;
  // The payload has to be a JSON object. Text that does not parse is refused, and so is a valid
  // array.
  EXPECT_FALSE(BuildRpcRequest(2, 0, 1, "x", "not json", 0, small, &size));
  EXPECT_FALSE(BuildRpcRequest(2, 0, 1, "x", "[1]", 0, small, &size));
}

}  // namespace
