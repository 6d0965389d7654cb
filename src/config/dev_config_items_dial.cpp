// Command 35 (eight text items per channel in block 44), command 36 (the mobile
// dial-up lines of block 131/1, on devices with the group "NWDevType") and the
// pass-through blocks of commands 71 (block 9, written only) and 73 (block 45).
#include <strings.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/record_kit.h"
#include "core/last_error.h"
#include "core/text_utils.h"

namespace {

using reckit::Conv;
using reckit::Dir;
using reckit::FieldRow;

constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr uint32_t kItemsBlock = 44;
constexpr uint32_t kItemsEntry = 960;
constexpr uint32_t kItemsRecord = sizeof(QVNET_DEV_CHANNEL_TEXT_ITEMS_CFG);
constexpr int32_t kMaxChannels = 32;

#define TI(field) static_cast<uint32_t>(offsetof(QVNET_CHANNEL_TEXT_ITEM, field))

const FieldRow kItemRows[] = {
    {TI(dwWord1), 0, 4, 4, Conv::kCopy, Dir::kBoth},    {TI(dwWord2), 4, 4, 4, Conv::kCopy, Dir::kBoth},
    {TI(byField), 8, 16, 16, Conv::kCopy, Dir::kBoth},  {TI(dwWord3), 24, 4, 4, Conv::kCopy, Dir::kBoth},
    {TI(dwWord4), 28, 4, 4, Conv::kCopy, Dir::kBoth},   {TI(szText), 32, 64, 63, Conv::kUtf8Text, Dir::kBoth},
};
const reckit::RowTable kItemTable = reckit::MakeTable("channel text item", kItemRows, sizeof(QVNET_CHANNEL_TEXT_ITEM), 96);
RECKIT_REGISTER_TABLE(kItemTable);

const reckit::Repeat kItems = {4, sizeof(QVNET_CHANNEL_TEXT_ITEM), 192, 96};

void PrepareItems(uint8_t* records, int32_t n) {
  std::memset(records, 0, static_cast<size_t>(n) * kItemsRecord);
  for (int32_t i = 0; i < n; ++i) reckit::PutU32(records + static_cast<size_t>(i) * kItemsRecord, kItemsRecord);
}

reckit::BlockRead ReadItems(CDevConfig& config, LoginHandle login, uint8_t* buf, uint32_t bytes, int32_t waitMs) {
  return reckit::ReadBlock(config, login, kItemsBlock, 0, buf, bytes, {reckit::LenRule::kMultiple, kItemsEntry},
                           waitMs);
}

}  // namespace

int32_t CDevConfig::GetChannelTextItems(LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs) {
  const int32_t count = AddressedChannels(reckit::ChannelCount(login));
  if (login == 0 || record == nullptr || channel < 0 || channel >= count) return kInvalidArg;
  PrepareItems(record, 1);
  const uint32_t bytes = static_cast<uint32_t>(count) * kItemsEntry;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[bytes]());
  if (!block) return -1;
  const reckit::BlockRead read = ReadItems(*this, login, block.get(), bytes, waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD35);
  // A channel the device sent no block for.
  if (static_cast<uint32_t>(channel) >= read.length / kItemsEntry) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  reckit::DecodeRepeat(kItemTable, kItems, 8, block.get() + static_cast<size_t>(channel) * kItemsEntry, kItemsEntry,
                       record, kItemsRecord);
  return 0;
}

int32_t CDevConfig::GetAllChannelTextItems(LoginHandle login, uint8_t* records, int32_t count, int32_t waitMs) {
  if (records == nullptr || count < 0 || count > kMaxChannels || login == 0) return kInvalidArg;
  PrepareItems(records, count);
  const uint32_t bytes = static_cast<uint32_t>(count) * kItemsEntry;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[bytes > 0 ? bytes : 1]());
  if (!block) return -1;
  const reckit::BlockRead read = ReadItems(*this, login, block.get(), bytes, waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD35);
  const uint32_t blocks = read.length / kItemsEntry;
  for (uint32_t i = 0; i < blocks && i < static_cast<uint32_t>(count); ++i)
    reckit::DecodeRepeat(kItemTable, kItems, 8, block.get() + static_cast<size_t>(i) * kItemsEntry, kItemsEntry,
                         records + static_cast<size_t>(i) * kItemsRecord, kItemsRecord);
  return 0;
}

int32_t CDevConfig::SetChannelTextItems(LoginHandle login, const uint8_t* records, int32_t channel, int32_t waitMs) {
  constexpr int32_t kFailed = QvErrorCode(QVNET_ERROR_SETCFG_CMD35);
  if (LookUpDevice(login) == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  const int32_t count = AddressedChannels(reckit::ChannelCount(login));
  if (channel < -1 || channel >= kMaxChannels || (channel != -1 && channel >= count) || records == nullptr)
    return kInvalidArg;
  const uint32_t bytes = static_cast<uint32_t>(count) * kItemsEntry;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[bytes > 0 ? bytes : 1]());
  if (!block) return kFailed;
  const reckit::BlockRead read = ReadItems(*this, login, block.get(), bytes, waitMs);
  if (read.result < 0) return kFailed;
  if (!read.ok) return 0;  // a reply of another length: nothing to rewrite
  const uint32_t blocks = read.length / kItemsEntry;
  const uint32_t first = channel == -1 ? 0 : static_cast<uint32_t>(channel);
  if (first >= blocks) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  const uint32_t asked = channel == -1 ? static_cast<uint32_t>(count) : 1;
  for (uint32_t i = 0; i < asked && first + i < blocks; ++i)
    reckit::EncodeRepeat(kItemTable, kItems, 8, records + static_cast<size_t>(i) * kItemsRecord, kItemsRecord,
                         block.get() + static_cast<size_t>(first + i) * kItemsEntry, kItemsEntry);
  if (SetupConfig(login, kItemsBlock, 0, block.get(), static_cast<int32_t>(read.length), waitMs) < 0) return kFailed;
  return 0;
}

// ---------------------------------------------------------------------------
// Command 36

namespace {

constexpr uint32_t kDialBlock = 131;
constexpr int32_t kDialIndex = 1;
constexpr uint32_t kDialText = 4096;
constexpr int32_t kValueSize = 256;
constexpr int32_t kSections = 42;

bool DialSupported(CDevConfig& config, LoginHandle login, int32_t waitMs) {
  uint32_t word = 0;
  return reckit::AbilityWord(config, login, QVNET_ABILITY_NW_DEV_TYPE, waitMs, &word) && word != 0;
}

// A key's value; the length, or a negative value when it is absent.
int32_t Value(const char* text, const char* key, char* out) {
  std::memset(out, 0, kValueSize);
  return GetKeyValue(text, key, out, kValueSize);
}

// A byte's number by its leading digits; 0 when the piece holds none from 0 to 255.
uint8_t Byte(const std::string& piece) {
  return static_cast<uint8_t>(DeviceNumberOr(piece, 0, kU8Max, 0, NumberText::kLeading));
}
void Digits(uint8_t* out, const std::string& piece) { *out = Byte(piece); }

// A key's number by its leading digits into its field. A value that is no number
// within the field's range leaves the field as it is (zero, as for an absent key)
// and answers false.
template <class T>
bool ReadValue(const char* value, int64_t min, int64_t max, T* field) {
  int64_t n = 0;
  if (!ReadDeviceNumber(value, kValueSize, min, max, &n, NumberText::kLeading)) return false;
  *field = static_cast<T>(n);
  return true;
}

// "h:m:s" into three bytes; the last ":" separates the seconds, the one before the
// minutes.
void ParseClock(const std::string& text, uint8_t* hour, uint8_t* minute, uint8_t* second) {
  const size_t s = text.rfind(':');
  const std::string head = s == std::string::npos ? std::string() : text.substr(0, s);
  Digits(second, s == std::string::npos ? text : text.substr(s + 1));
  const size_t m = head.rfind(':');
  Digits(minute, m == std::string::npos ? head : head.substr(m + 1));
  Digits(hour, m == std::string::npos ? std::string() : head.substr(0, m));
}

}  // namespace

int32_t ParseTimeSectionText(const char* text, int32_t length, QVNET_3G_TIME_SECTION* section) {
  if (text == nullptr || section == nullptr || length < 1) return -1;
  const std::string all(text, strnlen(text, static_cast<size_t>(length)));
  const size_t dash = all.rfind('-');
  const std::string start = dash == std::string::npos ? all : all.substr(0, dash);
  const std::string end = dash == std::string::npos ? std::string() : all.substr(dash + 1);
  ParseClock(start, &section->byBeginHour, &section->byBeginMinute, &section->byBeginSecond);
  ParseClock(end, &section->byEndHour, &section->byEndMinute, &section->byEndSecond);
  return 0;
}

int32_t ParseMobileDialText(const char* text, QVNET_DEV_3G_CFG* cfg) {
  if (text == nullptr || cfg == nullptr) return QvErrorCode(QVNET_ERROR_GETCFG_3G);
  constexpr int32_t kFailed = QvErrorCode(QVNET_ERROR_GETCFG_3G);
  char value[kValueSize];
  // The switch is required: without a number in it the settings are not read.
  if (Value(text, "iEnable", value) <= 0 || !ReadValue(value, kI32Min, kI32Max, &cfg->iEnable)) return kFailed;
  if (Value(text, "TypeMask", value) >= 0) ReadValue(value, kAny32Min, kU32Max, &cfg->dwTypeMask);
  if (Value(text, "iNetType", value) >= 0) ReadValue(value, kI32Min, kI32Max, &cfg->iNetType);
  if (Value(text, "iAccessStat", value) >= 0) ReadValue(value, kI32Min, kI32Max, &cfg->iAccessStat);
  if (Value(text, "iKeepLive", value) >= 0) ReadValue(value, kI32Min, kI32Max, &cfg->iKeepLive);
  int32_t n = Value(text, "szAPN", value);
  if (n >= 1 && n <= 127) reckit::Utf8ToHost(value, static_cast<size_t>(n), cfg->szAPN, sizeof cfg->szAPN);
  n = Value(text, "szUserName", value);
  if (n >= 1 && n <= 127) reckit::Utf8ToHost(value, static_cast<size_t>(n), cfg->szUserName, sizeof cfg->szUserName);
  n = Value(text, "szDialNum", value);
  if (n >= 1 && n <= 127) reckit::CopyBounded(value, static_cast<size_t>(n), cfg->szDialNum, sizeof cfg->szDialNum);
  // The password is taken only when it fits its field whole.
  n = Value(text, "szPWD", value);
  if (n >= 1 && n <= 127) reckit::CopyBounded(value, static_cast<size_t>(n), cfg->szPWD, sizeof cfg->szPWD);
  struct Address {
    const char* key;
    char* field;
  } addresses[] = {{"szDevIP", cfg->szDevIP}, {"szSubNetMask", cfg->szSubNetMask}, {"szGateWay", cfg->szGateWay}};
  for (const Address& a : addresses) {
    n = Value(text, a.key, value);
    if (n >= 1 && n <= 15) reckit::CopyBounded(value, static_cast<size_t>(n), a.field, 16);
  }
  const char* at = text;
  for (int32_t i = 0; i < kSections; ++i) {
    char section[kValueSize] = {};
    const char* found = CopyTextBetweenMarkers(at, "TimeSection:", "\r\n", section, sizeof section);
    if (found == nullptr) break;
    at = found + std::strlen(section);
    CStrParse words;
    words.SetSeparator(" ");
    if (!words.Parse(section) || words.Size() == 0) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
    if (words.Size() < 2) continue;
    QVNET_3G_TIME_SECTION& s = cfg->stSection[i / 6][i % 6];
    s.byFlag = Byte(words.GetWord(0));
    const std::string times = words.GetWord(1);
    ParseTimeSectionText(times.c_str(), static_cast<int32_t>(times.size()), &s);
  }
  char activate[kValueSize] = {};
  if (CopyTextBetweenMarkers(text, "Activate:", "\r\n", activate, sizeof activate) != nullptr)
    cfg->byActivate = strcasecmp(activate, "True") == 0 ? 1 : 0;
  return 0;
}

int32_t CDevConfig::GetMobileDialCfg(LoginHandle login, QVNET_DEV_3G_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (!DialSupported(*this, login, waitMs)) return -1;
  std::memset(cfg, 0, sizeof *cfg);
  cfg->dwSize = sizeof *cfg;
  std::unique_ptr<char[]> text(new (std::nothrow) char[kDialText + 1]());
  if (!text) return -1;
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, kDialBlock, kDialIndex,
                                                   reinterpret_cast<uint8_t*>(text.get()), kDialText,
                                                   {reckit::LenRule::kNonEmpty, 0}, waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_3G);
  const int32_t parsed = ParseMobileDialText(text.get(), cfg);
  return parsed < 0 ? parsed : read.result;
}

int32_t CDevConfig::SetMobileDialCfg(LoginHandle login, const QVNET_DEV_3G_CFG* cfg, int32_t waitMs) {
  if (cfg == nullptr) return kInvalidArg;
  if (!DialSupported(*this, login, waitMs)) return -1;
  std::unique_ptr<char[]> text(new (std::nothrow) char[kDialText]());
  if (!text) return -1;
  char apn[3 * 128 + 1];
  char user[3 * 128 + 1];
  reckit::HostToUtf8(cfg->szAPN, sizeof cfg->szAPN, apn, sizeof apn);
  reckit::HostToUtf8(cfg->szUserName, sizeof cfg->szUserName, user, sizeof user);
  reckit::TextAppender a(text.get(), kDialText);
  a.Text("iEnable:").Number(cfg->iEnable).Text("\r\niNetType:").Number(cfg->iNetType).Text("\r\nszAPN:").Text(apn);
  a.Text("\r\nszDialNum:").Text(cfg->szDialNum, sizeof cfg->szDialNum).Text("\r\nszUserName:").Text(user);
  a.Text("\r\nszPWD:").Text(cfg->szPWD, sizeof cfg->szPWD).Text("\r\niKeepLive:").Number(cfg->iKeepLive);
  a.Text("\r\nActivate:").Text(cfg->byActivate == 1 ? "True" : "False").Text("\r\n");
  for (int d = 0; d < 7; ++d)
    for (int s = 0; s < 6; ++s) {
      const QVNET_3G_TIME_SECTION& t = cfg->stSection[d][s];
      a.Text("TimeSection:").Number(t.byFlag).Text(" ").Number(t.byBeginHour).Text(":").Number(t.byBeginMinute);
      a.Text(":").Number(t.byBeginSecond).Text("-").Number(t.byEndHour).Text(":").Number(t.byEndMinute).Text(":");
      a.Number(t.byEndSecond).Text("\r\n");
    }
  a.Text("\r\n");
  if (a.Overflowed()) return kInvalidArg;
  const int32_t result =
      SetupConfig(login, kDialBlock, kDialIndex, text.get(), static_cast<int32_t>(a.Length()), waitMs);
  return result < 0 ? QvErrorCode(QVNET_ERROR_SETCFG_3G) : result;
}

// ---------------------------------------------------------------------------
// Commands 71 and 73

int32_t CDevConfig::SetIndexedBlock(LoginHandle login, const QVNET_DEV_INDEXED_BLOCK_CFG* cfg, int32_t waitMs) {
  if (cfg == nullptr || waitMs < 0) return kInvalidArg;
  const int32_t result = SetupConfig(login, 9, static_cast<int32_t>(cfg->dwIndex), cfg->byBlock,
                                     static_cast<int32_t>(sizeof cfg->byBlock), waitMs);
  return result < 0 ? QvErrorCode(QVNET_ERROR_SETCFG_DEVICE) : 0;
}

int32_t CDevConfig::GetChannelBlock(LoginHandle login, int32_t channel, QVNET_DEV_CHANNEL_BLOCK_CFG* cfg,
                                    int32_t waitMs) {
  if (login == 0 || channel < 0 || channel >= reckit::ChannelCount(login) || cfg == nullptr) return kInvalidArg;
  std::memset(cfg, 0, sizeof *cfg);
  reckit::PutU32(reinterpret_cast<uint8_t*>(cfg), sizeof *cfg);
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[sizeof *cfg]());
  if (!block) return -1;
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, 45, channel, block.get(), sizeof *cfg,
                                                   {reckit::LenRule::kExact, sizeof *cfg}, waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD35);
  std::memcpy(cfg, block.get(), sizeof *cfg);
  return 0;
}

int32_t CDevConfig::SetChannelBlock(LoginHandle login, const QVNET_DEV_CHANNEL_BLOCK_CFG* cfg, int32_t waitMs) {
  if (cfg == nullptr || waitMs < 0) return kInvalidArg;
  const int32_t result =
      SetupConfig(login, 45, static_cast<int32_t>(cfg->dwIndex), cfg, static_cast<int32_t>(sizeof *cfg), waitMs);
  return result < 0 ? QvErrorCode(QVNET_ERROR_SETCFG_DEVICE) : 0;
}

// ---------------------------------------------------------------------------
// Handlers

int32_t GetChannelBlockRecord(CDevConfig& config, const DevConfigGetArgs& args) {
  return config.GetChannelBlock(args.login, args.channel, reinterpret_cast<QVNET_DEV_CHANNEL_BLOCK_CFG*>(args.record),
                                args.waitMs);
}
