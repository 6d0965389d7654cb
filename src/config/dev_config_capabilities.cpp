// The system capabilities query: what a logged-in device can do, from its
// system-information replies, its attributes, a configuration block and a text
// parameter request. Its ability list (information type 26) gives one bit mask per
// capability group, which configuration handlers read to choose a request form.
#include <cstdlib>
#include <cstring>
#include <string>

#include "config/dev_config.h"
#include "config/reply_waiter.h"
#include "config/text_request.h"
#include "control/dev_config_ex.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/text_utils.h"

namespace {

constexpr int32_t kAbilityReplySize = 1024;
constexpr int32_t kFunctionWordsReplySize = 128;
constexpr int32_t kResolutionReplySize = 1024;
constexpr int32_t kRecordAbilityReplySize = 1024;
constexpr int32_t kValueSize = 64;
constexpr uint32_t kScheduleDefault = 7;
constexpr uint32_t kResolutionConfigType = 210;
constexpr uint32_t kRecordGeneralGroup = 29;
constexpr int32_t kFunctionWordsSubtype = 27;
constexpr int32_t kIoAlarmOutType = 2;
constexpr uint32_t kPartitionSubtype = 33;
constexpr int32_t kPartitionReplySize = 256;
constexpr int32_t kKeyValueSize = 256;

struct AbilityGroup {
  const char* name;
  const char* items[18];  // by bit number; null ends the list
};

// The capability groups by word index, with their item names by bit.
const AbilityGroup kAbilityGroups[QVNET_ABILITY_GROUP_COUNT] = {
    {"FTP", {"Record", "Snap"}},
    {"SMTP", {"AlarmText", "AlarmSnap"}},
    {"NTP", {"AdjustSysTime"}},
    {"AutoMaintain", {"Reboot", "ShutDown", "DeleteFiles"}},
    {"VideoCover", {"MutiCover"}},
    {"AutoRegister", {"Login"}},
    {"DHCP", {"RequestIP"}},
    {"UPNP", {"SearchDevice"}},
    {"CommSniffer", {"CommATM"}},
    {"NetSniffer", {"NetSniffer"}},
    {"Burn", {"QueryBurnState"}},
    {"VideoMatrix", {"HasMatrixBoard"}},
    {"AudioDetect", {"AudioDetect"}},
    {"STORE POSITION",
     {"FTP", "SBM", "NFS", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "DISK", "U"}},
    {"IPS SEARCH", {"IPS"}},
    {"SNAP", {"SIZE", "FREQUENCE", "MODE", "FORMAT", "QUALITY"}},
    {"DEFAULTQUERY", {"DQUERY"}},
    {"SHOWQUALITY", {"SHOW"}},
    {"ConfigImportExport", {"SetConfig"}},
    {"Log", {"PageForPageLog"}},
    {"SCHEDULE", {"Redundancy", "Prerecord", "Periodinfo"}},
    {"NWDevType", {"NWDEV_ETH0", "NWDEV_WLAN", "NWDEV_3G"}},
    {"ImportantRecID", {"RECID"}},
    {"ACFControl", {"ACF"}},
    {"ENCODE OPTION", {"MultiAssiOption"}},
    {"DavinciModule", {"WorkSheetCFGApart", "StandardGOP"}},
    {"Karvo.Gps", {"Locate"}},
    {"Qvnet.MultiNet", {"Config"}},
    {"Karvo.a4.9", {"Login"}},
    {"Karvo.Device.Record.General", {}},
    {"JSON", {"Json"}},
    {"Email", {"Sendinterval"}},
    {"Karvo_Config", {"MotionDetect_F6"}},
};

// The record abilities of group 29, in the order the reply is read.
struct RecordAbilityKey {
  const char* key;
  bool anyNonZero;  // the bit is set for a value other than 0; else only above 0
};
const RecordAbilityKey kRecordAbilityKeys[] = {
    {"IsGeneralRecord", true},  {"IsAlarmRecord", false},    {"IsMoveDetectRecord", false},
    {"IsLocalStore", true},     {"IsRemoteStore", false},    {"IsRedunancyStore", false},
    {"IsLocalurgentStore", true},
};

bool SameNoCase(const std::string& a, const char* b) {
  const size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]);
    const unsigned char y = static_cast<unsigned char>(b[i]);
    if ((x >= 'A' && x <= 'Z' ? x + 32 : x) != (y >= 'A' && y <= 'Z' ? y + 32 : y)) return false;
  }
  return true;
}

// A reply of length bytes in a buffer of its own, as a text that ends within it.
std::string ReplyText(const char* reply, uint32_t length, uint32_t capacity) {
  const uint32_t bound = length < capacity ? length : capacity;
  return std::string(reply, strnlen(reply, bound));
}

// Every "key" value of the reply, each of the form index "&" value, into out[index]
// for indexes 0 to 21.
void ReadResolutionValues(const std::string& text, const char* key, uint8_t* out) {
  const std::string marker = key;
  size_t at = 0;
  while ((at = text.find(marker, at)) != std::string::npos) {
    const size_t begin = at + marker.size();
    const size_t end = text.find("\r\n", begin);
    if (end == std::string::npos) return;
    at = end;
    if (end - begin >= static_cast<size_t>(kValueSize)) continue;  // not a value this table holds
    const std::string value = text.substr(begin, end - begin);
    const size_t amp = value.find('&');
    // A line without an index of the table is skipped; a value that is no byte is 0.
    int64_t index = 0;
    if (!ReadDeviceNumber(value, 0, QVNET_RESOLUTION_INDEX_COUNT - 1, &index, NumberText::kLeading)) continue;
    const int64_t resolution =
        amp == std::string::npos ? 0 : DeviceNumberOr(value.substr(amp + 1), 0, kU8Max, 0, NumberText::kLeading);
    out[index] = static_cast<uint8_t>(resolution);
  }
}

}  // namespace

void CDevConfig::ParseAbilityItems(uint32_t group, const char* items, uint32_t* flags, LoginHandle login,
                                   int32_t waitMs) {
  if (flags == nullptr) return;
  *flags = 0;
  if (group >= QVNET_ABILITY_GROUP_COUNT) return;

  if (group == kRecordGeneralGroup) {
    std::string body;
    BeginParameterRequest(body, kTextGetParameterValues, "Karvo.Device.Record.General");
    EndParameterRequest(body);
    char reply[kRecordAbilityReplySize];
    uint32_t length = 0;
    if (TextQuery(m_pManager, login, kTextRecordAbility, body.c_str(), reply, sizeof reply, &length, waitMs) != 0 ||
        length == 0)
      return;
    for (size_t bit = 0; bit < sizeof kRecordAbilityKeys / sizeof kRecordAbilityKeys[0]; ++bit) {
      char value[kValueSize];
      if (!TextReplyValue(reply, length, kRecordAbilityKeys[bit].key, value, sizeof value)) return;
      const int64_t number = DeviceNumberOr(value, sizeof value, INT64_MIN, INT64_MAX, 0, NumberText::kLeading);
      if (kRecordAbilityKeys[bit].anyNonZero ? number != 0 : number > 0) *flags |= 1u << bit;
    }
    return;
  }

  if (items == nullptr) return;
  CStrParse parse;
  parse.SetSeparator(",");
  if (!parse.Parse(items)) return;
  const AbilityGroup& row = kAbilityGroups[group];
  for (const std::string& word : parse.Words()) {
    if (word.empty()) continue;
    for (uint32_t bit = 0; bit < sizeof row.items / sizeof row.items[0] && row.items[bit] != nullptr; ++bit) {
      if (SameNoCase(word, row.items[bit])) {
        *flags |= 1u << bit;
        break;
      }
    }
  }
}

int32_t CDevConfig::QuerySystemInfo(LoginHandle login, int32_t infoType, void* buffer, int32_t size,
                                    uint32_t* retLen, int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (buffer == nullptr || retLen == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  *retLen = 0;
  const int32_t invalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);

  switch (infoType) {
    case QVNET_SYSINFO_FLAG17:
    case QVNET_SYSINFO_FLAG18: {
      if (size < 4) return invalidArg;
      const int32_t result =
          QuerySysInfo(login, static_cast<uint32_t>(infoType), buffer, static_cast<uint32_t>(size), retLen, waitMs);
      if (result < 0) *retLen = 0;  // a reply that did not fit left nothing
      return result;
    }

    case QVNET_SYSINFO_ABILITY: {
      if (size < static_cast<int32_t>(sizeof(QVNET_ABILITY_FLAGS))) return invalidArg;
      char reply[kAbilityReplySize];
      std::memset(reply, 0, sizeof reply);
      uint32_t length = 0;
      const int32_t result = QuerySysInfo(login, kSysInfoAbilityList, reply, sizeof reply, &length, waitMs);
      if (result < 0 || length == 0) return result;
      CStrParse list;
      list.SetSeparator("&&");
      if (!list.Parse(ReplyText(reply, length, sizeof reply))) return -1;

      QVNET_ABILITY_FLAGS flags;
      std::memset(&flags, 0, sizeof flags);
      flags.dwFlags[QVNET_ABILITY_SCHEDULE] = kScheduleDefault;
      for (const std::string& item : list.Words()) {
        CStrParse fields;
        fields.SetSeparator(":");
        if (!fields.Parse(item) || fields.Size() < 1) break;  // the list ends here
        const std::string name = fields.GetWord(0);
        for (uint32_t group = 0; group < QVNET_ABILITY_GROUP_COUNT; ++group) {
          if (!SameNoCase(name, kAbilityGroups[group].name)) continue;
          const std::string names = fields.GetWord(2);
          if (!names.empty()) ParseAbilityItems(group, names.c_str(), &flags.dwFlags[group], login, waitMs);
          break;
        }
      }
      std::memcpy(buffer, &flags, sizeof flags);
      *retLen = sizeof flags;
      return result;
    }

    case QVNET_SYSINFO_ATTR8:
    case QVNET_SYSINFO_ATTR14:
    case QVNET_SYSINFO_ATTR27: {
      const int32_t kind =
          infoType == QVNET_SYSINFO_ATTR8 ? info_attr8 : infoType == QVNET_SYSINFO_ATTR14 ? info_attr14 : info_attr27;
      const uint32_t bytes = infoType == QVNET_SYSINFO_ATTR14 ? 12 : 4;
      if (size < static_cast<int32_t>(bytes)) return invalidArg;
      uint8_t value[12];
      std::memset(value, 0, sizeof value);
      if (device->fn->get_info != nullptr) device->fn->get_info(device, kind, value);
      std::memcpy(buffer, value, bytes);
      *retLen = bytes;
      return 0;
    }

    case QVNET_SYSINFO_FUNCTIONS: {
      if (size < static_cast<int32_t>(sizeof(QVNET_SYSINFO_FUNCTION_WORDS))) return -1;
      char reply[kFunctionWordsReplySize];
      std::memset(reply, 0, sizeof reply);
      uint32_t length = 0;
      const int32_t result = QuerySysInfo(login, kFunctionWordsSubtype, reply, sizeof reply, &length, waitMs);
      if (result < 0 || length == 0) return 0;  // the device does not tell: no answer
      CStrParse fields;
      fields.SetSeparator("::");
      if (!fields.Parse(ReplyText(reply, length, sizeof reply)) || fields.Size() < 1) return 0;
      QVNET_SYSINFO_FUNCTION_WORDS words;
      std::memset(&words, 0, sizeof words);
      words.dwSupported = fields.GetInt(0) == 1 ? 1 : 0;
      for (int i = 0; i < 3; ++i) words.dwValue[i] = static_cast<uint32_t>(fields.GetInt(i + 1));
      std::memcpy(buffer, &words, sizeof words);
      *retLen = sizeof words;
      return 0;
    }

    case QVNET_SYSINFO_OUTPUT_LAYOUT: {
      if (size < 4) return -1;
      // Without a buffer the alarm-output query answers the reply's layout flag.
      uint32_t flagLen = 0;
      const int32_t layout = QueryIOControlState(login, kIoAlarmOutType, nullptr, 0, &flagLen, waitMs);
      std::memcpy(buffer, &layout, 4);
      *retLen = 4;
      return 1;
    }

    case QVNET_SYSINFO_PARTITIONS: {
      if (size < static_cast<int32_t>(sizeof(QVNET_SYSINFO_PARTITION_INFO))) return -1;
      char reply[kPartitionReplySize + 1];
      std::memset(reply, 0, sizeof reply);
      uint32_t length = 0;
      const int32_t result = QuerySysInfo(login, kPartitionSubtype, reply, kPartitionReplySize, &length, waitMs);
      if (result < 0 || length == 0) return -1;
      // reply[kPartitionReplySize] stays 0: a reply filling the buffer still ends.
      QVNET_SYSINFO_PARTITION_INFO info;
      std::memset(&info, 0, sizeof info);
      char value[kKeyValueSize];
      std::memset(value, 0, sizeof value);
      if (GetKeyValue(reply, "support_part", value, sizeof value) > 0)
        info.nSupportPart =
            static_cast<int32_t>(DeviceNumberOr(value, sizeof value, kI32Min, kI32Max, 0, NumberText::kLeading));
      if (info.nSupportPart > 0) {
        std::memset(value, 0, sizeof value);
        if (GetKeyValue(reply, "max_partnum", value, sizeof value) > 0)
          info.nMaxPartNum =
              static_cast<int32_t>(DeviceNumberOr(value, sizeof value, kI32Min, kI32Max, 0, NumberText::kLeading));
      }
      std::memcpy(buffer, &info, sizeof info);
      *retLen = sizeof info;
      return 1;
    }

    case QVNET_SYSINFO_STREAM_PROTOCOL: {
      if (size < static_cast<int32_t>(sizeof(QVNET_SYSINFO_STREAM_MEDIA))) return invalidArg;
      CDevConfigEx* ex = m_pManager != nullptr ? m_pManager->m_pDevConfigEx : nullptr;
      int32_t protocol = 0;
      if (ex == nullptr || ex->QueryStreamMediaInfo(login, &protocol, waitMs) < 0) return -1;
      QVNET_SYSINFO_STREAM_MEDIA answer;
      std::memset(&answer, 0, sizeof answer);
      answer.nProtocol = protocol;
      std::memcpy(buffer, &answer, sizeof answer);
      *retLen = sizeof answer;
      return 1;
    }

    case QVNET_SYSINFO_RESOLUTIONS: {
      if (size < static_cast<int32_t>(sizeof(QVNET_SYSINFO_RESOLUTION_TABLE))) return -1;
      QVNET_SYSINFO_RESOLUTION_TABLE table;
      std::memset(&table, 0, sizeof table);
      const int32_t channels = DeviceChannelCount(device);
      table.dwChannelCount = static_cast<uint32_t>(channels);
      // The channels the table holds are asked, whatever count the device claims.
      const int32_t asked = channels < QVNET_RESOLUTION_MAX_CHANNELS ? channels : QVNET_RESOLUTION_MAX_CHANNELS;
      for (int32_t i = 0; i < asked; ++i) {
        char reply[kResolutionReplySize];
        std::memset(reply, 0, sizeof reply);
        uint32_t length = 0;
        const int32_t subIndex = (i + 1) * 256 + 2;
        if (QueryConfig(login, kResolutionConfigType, subIndex, reply, sizeof reply, &length, waitMs) != 0 ||
            length == 0)
          return -1;
        const std::string text = ReplyText(reply, length, sizeof reply);
        ReadResolutionValues(text, "MainResolution:", table.stChannel[i].byMain);
        ReadResolutionValues(text, "ExtraResolution_1:", table.stChannel[i].byExtra);
      }
      std::memcpy(buffer, &table, sizeof table);
      *retLen = sizeof table;
      return 1;
    }

    default:
      return -1;
  }
}
