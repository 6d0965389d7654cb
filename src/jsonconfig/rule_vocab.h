// The vocabularies of the analysis rule tables: each enumeration of the rule records
// travels as a word, and its number is the word's position in its list. Words are
// read with ASCII letters compared regardless of case; an unknown word reads as 0,
// the list's first word. A number without a word has no JSON form (the writer
// refuses the record).
#ifndef QV_JSONCONFIG_RULE_VOCAB_H
#define QV_JSONCONFIG_RULE_VOCAB_H

#include <cstdint>

#include "jsonconfig/codec_kit.h"

namespace qvjson {

// Rule types with a typed "Config".
enum : int32_t {
  kRuleCrossLine = 30,
  kRuleCrossFence = 31,
  kRuleCrossRegion = 32,
  kRuleFaceDetect = 50,
};

extern const EnumNames kRuleTypeNames;        // QVNET_IVA_RULE_TYPE, 58 words
extern const EnumNames kObjectTypeNames;      // QVNET_IVA_OBJECT_TYPE, 13 words
extern const EnumNames kTriggerPositionNames; // QVNET_IVA_TRIGGER_POSITION
extern const EnumNames kLineDirectionNames;   // QVNET_IVA_DIRECTION of rule types 30, 31
extern const EnumNames kRegionDirectionNames; // QVNET_IVA_DIRECTION of rule type 32
extern const EnumNames kMeasureModeNames;     // QVNET_IVA_MEASURE_MODE
extern const EnumNames kSizeFilterTypeNames;  // QVNET_IVA_SIZE_FILTER_TYPE
extern const EnumNames kActionNames;          // QVNET_IVA_ACTION
extern const EnumNames kFaceTypeNames;        // QVNET_IVA_FACE_TYPE
extern const EnumNames kPtzLinkTypeNames;     // QVNET_IVA_PTZ_LINK_TYPE

// The direction list of a rule type (null for a type without directions).
const EnumNames* DirectionNamesFor(int32_t rule_type);

// Word -> number in a list (0 for a null or unknown word).
int32_t NumberOfWord(const EnumNames& names, const char* word);
// Number -> word (null outside the list).
const char* WordOfNumber(const EnumNames& names, int32_t number);

}  // namespace qvjson

#endif  // QV_JSONCONFIG_RULE_VOCAB_H
