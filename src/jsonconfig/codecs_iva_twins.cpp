// The V2 and Ex twins of the analytics entries: same "Name" as a registered entry,
// an envelope that names the channel.
#include "jsonconfig/codecs_iva.h"

namespace qvjson {

namespace {
const ConfigEntry* const kTwins[] = {
    &kBzsBasicSetV2Entry,  &kBzsAlgorithmV2Entry,   &kBzsCameraAbnormalV2Entry, &kBackgroundUpdateV2Entry,
    &kBzsAreaRuleV2Entry,  &kBzsOneLineRuleV2Entry, &kBzsTwoLineRuleV2Entry,    &kFaceOverlayExEntry,
    &kStaffCountExEntry,
};
}  // namespace

ConfigTable IvaTwinConfigs() noexcept { return ConfigTable{kTwins, sizeof kTwins / sizeof kTwins[0]}; }

}  // namespace qvjson
