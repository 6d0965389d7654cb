// The families of JSON configuration types with a codec. A family adds its table
// function here; the list is explicit so that no family's object file can be left
// out of a link.
#include <cstring>

#include "jsonconfig/codec_kit.h"
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/codecs_iva.h"
#include "jsonconfig/codecs_switches.h"

namespace qvjson {

namespace {

using FamilyFn = ConfigTable (*)() noexcept;

const FamilyFn kFamilies[] = {
    &SwitchesConfigs,
    &AlarmAssocConfigs,
    &AtmConfigs,
    &FaceConfigs,
    &BzsConfigs,
    &SsbConfigs,
    &AnalyticsConfigs,
    &PlateConfigs,
    &StaffCountConfigs,
    &RevLinkConfigs,
    &HdmiConfigs,
    &DeviceOpsConfigs,
    &RegistrationConfigs,
    &PlatformConfigs,
    &WirelessConfigs,
    &NetworkConfigs,
    &CloudConfigs,
    &AccessConfigs,
    &VideoConfigs,
    &PtzConfigs,
    &BackupConfigs,
    &NvrConfigs,
    &SearchConfigs,
};

}  // namespace

std::vector<const ConfigEntry*> AllConfigs() {
  std::vector<const ConfigEntry*> all;
  for (FamilyFn family : kFamilies) {
    const ConfigTable t = family();
    all.insert(all.end(), t.entries, t.entries + t.count);
  }
  return all;
}

const ConfigEntry* FindConfig(const char* name) noexcept {
  if (name == nullptr) return nullptr;
  for (FamilyFn family : kFamilies) {
    const ConfigTable t = family();
    for (size_t i = 0; i < t.count; ++i) {
      if (std::strcmp(t.entries[i]->name, name) == 0) return t.entries[i];
    }
  }
  return nullptr;
}

}  // namespace qvjson
