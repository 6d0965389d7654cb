/*
 * Translates between the words of the JSON form and the numbers of the rule records, where a
 * number is the word's position in a constant list. The CRuleCfgCodec functions only choose a
 * list; NumberOfWord and WordOfNumber do the lookup for all of them. Directions need the rule type
 * as well, because it decides which list applies. Time sections are handled apart from the lists:
 * one function splits the text at its separators, the other prints the seven numbers back in the
 * same layout.
 */
#include "jsonconfig/rule_vocab.h"

#include <cstring>

#include "jsonconfig/rule_codec.h"
#include "qvnetsdk.h"

namespace qvjson {

namespace {

// The order is the numbering, so a word put in the middle would shift the numbers of all words
// after it. "CrossLineDetection" must stay at index 30, "CrossFenceDetection" at 31,
// "CrossRegionDetection" at 32 and "FaceDetection" at 50 to agree with the kRule constants of the
// header.
constexpr const char* kRuleTypes[] = {
    "TrafficTollGate", "TrafficRunRedLight", "TrafficRunYellowLight", "TrafficOverLine",
    "TrafficOverYellowLine", "TrafficRetrograde", "TrafficTurnLeft", "TrafficTurnRight", "TrafficU-Turn",
    "TrafficCrossLane", "TrafficParking", "TrafficJam", "TrafficIdle", "TrafficWaitingArea",
    "TrafficUnderSpeed", "TrafficOverSpeed", "TrafficWrongRoute", "TrafficYellowInRoute",
    "TrafficVehicleInRoute", "TrafficControl", "TrafficObjectAlarm", "TrafficAccident", "TrafficStay",
    "TrafficPedestrainPriority", "TrafficPedestrain", "TrafficThrow", "TrafficVehicleInBusRoute",
    "TrafficBacking", "TrafficOverStopLine", "TrafficParkingOnYellowBox", "CrossLineDetection",
    "CrossFenceDetection", "CrossRegionDetection", "PasteDetection", "LeftDetection", "Preservation",
    "TakenAwayDetection", "StayDetection", "ParkingDetection", "WanderDetection", "MoveDetection",
    "TailDetection", "RioterDetection", "FightDetection", "RetrogradeDetection", "FireDetection",
    "SmokeDetection", "NumberStat", "VideoAbnormalDetection", "PrisonerRiseDetection", "FaceDetection",
    "FaceRecognition", "DensityDetection", "QueueDetection", "ClimbDetection", "LeaveDetection",
    "TrafficParkingSpaceParking", "TrafficParkingSpaceNoParking"};
constexpr const char* kObjectTypes[] = {"Unknown", "Human",        "Vehicle",     "Fire",       "Smoke",
                                        "Plate",   "HumanFace",    "Container",   "Animal",     "TrafficLight",
                                        "PastePaper", "HumanHead", "Entity"};
constexpr const char* kTriggerPositions[] = {"Center", "LeftCenter", "TopCenter", "RightCenter", "BottomCenter"};
// The two direction lists share their numbers: 0 is "LeftToRight" for a line but "Enter" for a
// region, while 2 is "Both" in either.
constexpr const char* kLineDirections[] = {"LeftToRight", "RightToLeft", "Both"};
constexpr const char* kRegionDirections[] = {"Enter", "Leave", "Both"};
constexpr const char* kMeasureModes[] = {"Pixel", "Metric", "CalibratedPixel"};
constexpr const char* kSizeFilterTypes[] = {"ByLength", "ByWidthHeight", "ByWidth", "ByArea"};
constexpr const char* kActions[] = {"Appear", "Disappear", "Inside", "Cross"};
constexpr const char* kFaceTypes[] = {"Normal", "HideEye", "HideNose", "HideMouth", "AdjacentFace", "AbnormalFace"};
constexpr const char* kPtzLinkTypes[] = {"None", "Preset", "Tour", "Pattern"};

// These checks catch an added or lost word, but not two words that changed places.
static_assert(sizeof kRuleTypes / sizeof kRuleTypes[0] == 58, "58 rule types");
static_assert(sizeof kObjectTypes / sizeof kObjectTypes[0] == 13, "13 object types");

// Case-blind, unknown words read as the first word.
constexpr EnumNames Words(const char* const* names, uint16_t count) {
  return EnumNames{names, count, 0, true, false, 0};
}

}  // namespace

// The extern declarations in the header give these const objects external linkage; without them
// each would be local to this source file.
const EnumNames kRuleTypeNames = Words(kRuleTypes, CountOf(kRuleTypes));
const EnumNames kObjectTypeNames = Words(kObjectTypes, CountOf(kObjectTypes));
const EnumNames kTriggerPositionNames = Words(kTriggerPositions, CountOf(kTriggerPositions));
const EnumNames kLineDirectionNames = Words(kLineDirections, CountOf(kLineDirections));
const EnumNames kRegionDirectionNames = Words(kRegionDirections, CountOf(kRegionDirections));
const EnumNames kMeasureModeNames = Words(kMeasureModes, CountOf(kMeasureModes));
const EnumNames kSizeFilterTypeNames = Words(kSizeFilterTypes, CountOf(kSizeFilterTypes));
const EnumNames kActionNames = Words(kActions, CountOf(kActions));
const EnumNames kFaceTypeNames = Words(kFaceTypes, CountOf(kFaceTypes));
const EnumNames kPtzLinkTypeNames = Words(kPtzLinkTypes, CountOf(kPtzLinkTypes));

const EnumNames* DirectionNamesFor(int32_t rule_type) {
  // A direction can be translated only once the rule type is known: "Leave" gives 1 for type 32,
  // but 0 for type 30, whose list does not hold it.
  if (rule_type == kRuleCrossLine || rule_type == kRuleCrossFence) return &kLineDirectionNames;
  if (rule_type == kRuleCrossRegion) return &kRegionDirectionNames;
  return nullptr;
}

int32_t NumberOfWord(const EnumNames& names, const char* word) {
  int32_t number = 0;
  // A result of 0 does not tell an unknown word from the list's first one: an unlisted rule type
  // reads the same as "TrafficTollGate".
  if (word == nullptr || !FindEnumName(names, word, std::strlen(word), &number)) return 0;
  return number;
}

const char* WordOfNumber(const EnumNames& names, int32_t number) {
  // The subtraction is done in 64 bits so that no 32-bit number can overflow it. With the 13
  // object types, 12 gives "Entity", while 13 and -1 give null.
  const int64_t index = static_cast<int64_t>(number) - names.first_value;
  if (index < 0 || index >= names.count) return nullptr;
  return names.names[index];
}

}  // namespace qvjson

using qvjson::NumberOfWord;
using qvjson::WordOfNumber;

int32_t CRuleCfgCodec::RuleTypeFromName(const char* name) { return NumberOfWord(qvjson::kRuleTypeNames, name); }
int32_t CRuleCfgCodec::ObjectTypeFromName(const char* name) { return NumberOfWord(qvjson::kObjectTypeNames, name); }
int32_t CRuleCfgCodec::TriggerPositionFromName(const char* name) {
  return NumberOfWord(qvjson::kTriggerPositionNames, name);
}
int32_t CRuleCfgCodec::DirectionFromName(const char* name, int32_t rule_type) {
  const qvjson::EnumNames* names = qvjson::DirectionNamesFor(rule_type);
  // A rule type without directions gives 0 whatever the word is, even a null one.
  return names == nullptr ? 0 : NumberOfWord(*names, name);
}
int32_t CRuleCfgCodec::MeasureModeFromName(const char* name) { return NumberOfWord(qvjson::kMeasureModeNames, name); }
int32_t CRuleCfgCodec::SizeFilterTypeFromName(const char* name) {
  return NumberOfWord(qvjson::kSizeFilterTypeNames, name);
}
int32_t CRuleCfgCodec::ActionFromName(const char* name) { return NumberOfWord(qvjson::kActionNames, name); }
int32_t CRuleCfgCodec::FaceTypeFromName(const char* name) { return NumberOfWord(qvjson::kFaceTypeNames, name); }
int32_t CRuleCfgCodec::PtzLinkTypeFromName(const char* name) { return NumberOfWord(qvjson::kPtzLinkTypeNames, name); }

// The words returned by these functions are string literals: they stay valid for the whole run and
// must not be freed or changed.
const char* CRuleCfgCodec::RuleTypeToName(int32_t n) { return WordOfNumber(qvjson::kRuleTypeNames, n); }
const char* CRuleCfgCodec::ObjectTypeToName(int32_t n) { return WordOfNumber(qvjson::kObjectTypeNames, n); }
const char* CRuleCfgCodec::TriggerPositionToName(int32_t n) { return WordOfNumber(qvjson::kTriggerPositionNames, n); }
const char* CRuleCfgCodec::DirectionToName(int32_t n, int32_t rule_type) {
  const qvjson::EnumNames* names = qvjson::DirectionNamesFor(rule_type);
  // Null here where DirectionFromName gives 0, so a rule type without directions has no word for
  // any number, 0 included.
  return names == nullptr ? nullptr : WordOfNumber(*names, n);
}
const char* CRuleCfgCodec::MeasureModeToName(int32_t n) { return WordOfNumber(qvjson::kMeasureModeNames, n); }
const char* CRuleCfgCodec::SizeFilterTypeToName(int32_t n) { return WordOfNumber(qvjson::kSizeFilterTypeNames, n); }
const char* CRuleCfgCodec::ActionToName(int32_t n) { return WordOfNumber(qvjson::kActionNames, n); }
const char* CRuleCfgCodec::FaceTypeToName(int32_t n) { return WordOfNumber(qvjson::kFaceTypeNames, n); }
const char* CRuleCfgCodec::PtzLinkTypeToName(int32_t n) { return WordOfNumber(qvjson::kPtzLinkTypeNames, n); }

namespace {

// Decimal value of text up to `stop` (leading white space, optional sign, digits up
// to the first other character; 0 without digits), as atoi reads it but without
// overflow.
int32_t DecimalOf(const char* begin, const char* end) {
  const char* p = begin;
  while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) ++p;
  bool negative = false;
  // The sign is stepped over whether it is plus or minus; only a minus sets the flag.
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  int64_t v = 0;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    // Capping after each digit keeps v * 10 far inside 64 bits however long the digit run is. The
    // cap is 2^31, one more than the largest int32_t, so that "-2147483648" still comes out
    // exactly.
    if (v > 0x80000000LL) v = 0x80000000LL;
  }
  if (negative) v = -v;
  // Only a positive value can still be too large here: "2147483648" becomes 2147483647.
  if (v > 0x7FFFFFFF) v = 0x7FFFFFFF;
  return static_cast<int32_t>(v);
}

}  // namespace

// Cuts the text at six separators in a fixed order and reads a number from each piece. "1
// 08:30:00-18:00:00" gives mask 1, begin 8, 30, 0 and end 18, 0, 0. Only a null argument returns
// 0; text without numbers gives zeros and still returns 1.
int CRuleCfgCodec::ParseTimeSection(const char* text, QVNET_IVA_TIME_SECTION* section) {
  if (text == nullptr || section == nullptr) return 0;
  const char* at = text;
  const char* const end = text + std::strlen(text);
  // The order must match the layout FormatTimeSection writes, or a written section would not read
  // back.
  static const char kSeparators[] = {' ', ':', ':', '-', ':', ':'};
  int32_t words[7];
  for (int k = 0; k < 6; ++k) {
    // The search length is what is left of the text. It may be 0 after a separator in last place,
    // and then nothing is found.
    const char* stop = static_cast<const char*>(std::memchr(at, kSeparators[k], static_cast<size_t>(end - at)));
    if (stop == nullptr) {
      // Since the position does not move, later words can read the same piece again: in "5 08:30"
      // the 30 becomes the begin minute and also fills the four words after it.
      words[k] = DecimalOf(at, end);  // no separator: the rest, and the text stays
      continue;
    }
    words[k] = DecimalOf(at, stop);
    at = stop + 1;
  }
  words[6] = DecimalOf(at, end);
  section->nMask = words[0];
  section->nBeginHour = words[1];
  section->nBeginMinute = words[2];
  section->nBeginSecond = words[3];
  section->nEndHour = words[4];
  section->nEndMinute = words[5];
  section->nEndSecond = words[6];
  return 1;
}

// Appends the decimal of v; with two digits at least (as "%02d" does) when `pad`.
static char* PutNumber(char* out, int32_t v, bool pad) {
  // Returns the position behind the last character and writes no NUL, so calls can be chained; the
  // caller ends the string.
  uint32_t u = static_cast<uint32_t>(v);
  if (v < 0) {
    *out++ = '-';
    // Negating as unsigned is defined for the smallest int32_t too, whose magnitude 2147483648
    // does not fit a signed 32-bit value. Negative numbers get no padding zero, because the sign
    // already counts towards the two places of "%02d".
    u = 0u - u;
  } else if (pad && v < 10) {
    *out++ = '0';
  }
  // Ten digits hold the largest magnitude, 2147483648.
  char digits[10];
  int n = 0;
  // The digits come out lowest first and are copied in reverse below. The body runs at least once,
  // so 0 is written as "0".
  do {
    digits[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  while (n > 0) *out++ = digits[--n];
  return out;
}

int CRuleCfgCodec::FormatTimeSection(const QVNET_IVA_TIME_SECTION* section, char* out) {
  if (out == nullptr || section == nullptr) return 0;
  // "%d %02d:%02d:%02d-%02d:%02d:%02d" (at most 11 + 6 * 11 + 7 bytes, far below
  // kTimeSectionTextSize), written by hand: the writer formats 42 per rule.
  const int32_t words[6] = {section->nBeginHour, section->nBeginMinute, section->nBeginSecond,
                            section->nEndHour,   section->nEndMinute,   section->nEndSecond};
  // The character that follows each of the six numbers. The last is the NUL, so the final pass of
  // the loop also ends the string.
  static const char kAfter[6] = {':', ':', '-', ':', ':', '\0'};
  // The mask is not padded: mask 1 from 8:05:00 to 18:00:00 gives "1 08:05:00-18:00:00".
  char* p = PutNumber(out, section->nMask, false);
  *p++ = ' ';
  for (int k = 0; k < 6; ++k) {
    p = PutNumber(p, words[k], true);
    *p++ = kAfter[k];
  }
  return 1;
}
