// Commands 21 and 22 (wireless settings in block 131/0 and the network list of block
// 135, on devices that announce them with system-information subtype 18) and
// command 23 (the auto-registration servers, a text in block 241, on devices whose
// ability list has the group "AutoRegister").
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
constexpr uint32_t kWirelessBlock = 131;
constexpr uint32_t kWirelessSize = 200;
constexpr uint32_t kListBlock = 135;
constexpr uint32_t kListEntry = 44;
constexpr uint32_t kListMax = 1408;
constexpr uint32_t kSupportSubtype = 18;
constexpr uint32_t kKeyField = 56;
constexpr uint32_t kKeyFieldSize = 128;
constexpr uint32_t kRegisterBlock = 241;
constexpr uint32_t kRegisterText = 1024;

#define WL(field) static_cast<uint32_t>(offsetof(QVNET_DEV_WIRELESS_CFG, field))
#define WE(field) static_cast<uint32_t>(offsetof(QVNET_DEV_WIRELESS_ENTRY, field))

// The settings block's words and name (the key field is worked out by its mode).
const FieldRow kWirelessRows[] = {
    {WL(dwWord0), 0, 4, 4, Conv::kCopy, Dir::kBoth},    {WL(szName), 4, 36, 36, Conv::kText, Dir::kBoth},
    {WL(dwWord40), 40, 4, 4, Conv::kCopy, Dir::kBoth},  {WL(dwKeyMode), 44, 4, 4, Conv::kCopy, Dir::kBoth},
    {WL(dwWord48), 48, 4, 4, Conv::kCopy, Dir::kBoth},  {WL(dwWord52), 52, 4, 4, Conv::kCopy, Dir::kBoth},
    {WL(dwWord184), 184, 4, 4, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kWirelessTable =
    reckit::MakeTable("wireless settings", kWirelessRows, sizeof(QVNET_DEV_WIRELESS_CFG), kWirelessSize);
RECKIT_REGISTER_TABLE(kWirelessTable);

const FieldRow kEntryRows[] = {
    {WE(szName), 0, 36, 36, Conv::kText, Dir::kBoth},
    {WE(dwWord1), 36, 4, 4, Conv::kCopy, Dir::kBoth},
    {WE(dwWord2), 40, 4, 4, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kEntryTable = reckit::MakeTable("wireless network entry", kEntryRows, sizeof(QVNET_DEV_WIRELESS_ENTRY), kListEntry);
RECKIT_REGISTER_TABLE(kEntryTable);

bool Supported(CDevConfig& config, LoginHandle login, int32_t waitMs) {
  return reckit::SysInfoFlag(config, login, kSupportSubtype, 4, waitMs);
}

bool RawKeyMode(uint32_t mode) { return mode == 4 || mode == 5; }

}  // namespace

int32_t CDevConfig::GetWirelessCfg(LoginHandle login, QVNET_DEV_WIRELESS_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  std::memset(cfg, 0, sizeof *cfg);
  if (!Supported(*this, login, waitMs)) return -1;
  uint8_t block[kWirelessSize];
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, kWirelessBlock, 0, block, sizeof block,
                                                   {reckit::LenRule::kExact, kWirelessSize}, waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD21);
  reckit::Decode(kWirelessTable, block, sizeof block, reinterpret_cast<uint8_t*>(cfg), sizeof *cfg);
  if (RawKeyMode(cfg->dwKeyMode)) {
    std::memcpy(cfg->szKey, block + kKeyField, kKeyFieldSize);
  } else {
    CStrParse keys;
    keys.SetSeparator("&&");
    const std::string text(reinterpret_cast<const char*>(block + kKeyField), strnlen(reinterpret_cast<const char*>(block + kKeyField), kKeyFieldSize));
    if (keys.Parse(text))
      for (int i = 0; i < 4 && i < keys.Size(); ++i) {
        const std::string key = keys.GetWord(i);
        reckit::CopyBounded(key.c_str(), key.size(), cfg->szKey[i], sizeof cfg->szKey[i]);
      }
  }
  return 0;
}

int32_t CDevConfig::SetWirelessCfg(LoginHandle login, const QVNET_DEV_WIRELESS_CFG* cfg, int32_t waitMs) {
  if (cfg == nullptr) return kInvalidArg;
  // A name or key text that does not fit its device field is refused unsent.
  if (strnlen(cfg->szName, sizeof cfg->szName) >= sizeof cfg->szName) return kInvalidArg;
  uint8_t block[kWirelessSize] = {};
  reckit::Encode(kWirelessTable, reinterpret_cast<const uint8_t*>(cfg), sizeof *cfg, block, sizeof block);
  if (RawKeyMode(cfg->dwKeyMode)) {
    std::memcpy(block + kKeyField, cfg->szKey, kKeyFieldSize);
  } else {
    char joined[kKeyFieldSize];
    reckit::TextAppender a(joined, sizeof joined);
    for (int i = 0; i < 4; ++i) {
      if (i > 0) a.Text("&&");
      a.Text(cfg->szKey[i], sizeof cfg->szKey[i]);
    }
    if (a.Overflowed()) return kInvalidArg;
    std::memcpy(block + kKeyField, joined, a.Length());
  }
  if (!Supported(*this, login, waitMs)) return -1;
  const int32_t result = SetupConfig(login, kWirelessBlock, 0, block, kWirelessSize, waitMs);
  return result < 0 ? QvErrorCode(QVNET_ERROR_SETCFG_CMD21) : result;
}

int32_t CDevConfig::GetWirelessList(LoginHandle login, QVNET_DEV_WIRELESS_LIST* list, int32_t waitMs) {
  if (login == 0 || list == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (!Supported(*this, login, waitMs)) return -1;
  list->dwSize = sizeof *list;
  uint8_t block[kListMax];
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, kListBlock, 0, block, sizeof block,
                                                   {reckit::LenRule::kMultiple, kListEntry}, waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD22);
  const uint32_t entries = read.length / kListEntry;
  list->byCount = static_cast<uint8_t>(entries < 10 ? entries : 10);
  reckit::DecodeRepeat(kEntryTable, {static_cast<uint32_t>(offsetof(QVNET_DEV_WIRELESS_LIST, stEntry)),
                                     sizeof(QVNET_DEV_WIRELESS_ENTRY), 0, kListEntry},
                       list->byCount, block, read.length, reinterpret_cast<uint8_t*>(list), sizeof *list);
  return 0;
}

int32_t CDevConfig::SetWirelessEntry(LoginHandle login, const QVNET_DEV_WIRELESS_ENTRY* entry, int32_t waitMs) {
  if (entry == nullptr) return kInvalidArg;
  if (strnlen(entry->szName, sizeof entry->szName) >= sizeof entry->szName) return kInvalidArg;
  if (!Supported(*this, login, waitMs)) return -1;
  uint8_t block[kListEntry] = {};
  reckit::Encode(kEntryTable, reinterpret_cast<const uint8_t*>(entry), sizeof *entry, block, sizeof block);
  const int32_t result = SetupConfig(login, kListBlock, 0, block, kListEntry, waitMs);
  return result < 0 ? QvErrorCode(QVNET_ERROR_SETCFG_CMD22) : result;
}

// ---------------------------------------------------------------------------
// Command 23

int32_t ParseAutoRegisterText(const char* text, size_t length, QVNET_DEV_AUTOREGISTER_CFG* cfg) {
  if (text == nullptr || cfg == nullptr) return -1;
  CStrParse parts;
  parts.SetSeparator("||");
  if (!parts.Parse(std::string(text, strnlen(text, length)))) return -1;
  const std::string list = parts.GetWord(0);
  const std::string tail = parts.GetWord(1);
  CStrParse flag;
  flag.SetSeparator("|");
  if (flag.Parse(tail)) {
    cfg->byFlag = static_cast<uint8_t>(flag.GetInt(0));
    const std::string t = flag.GetWord(1);
    reckit::CopyBounded(t.c_str(), t.size(), cfg->szText, sizeof cfg->szText);
  }
  CStrParse servers;
  servers.SetSeparator("&&");
  if (!servers.Parse(list) || servers.Size() == 0) return -1;
  if (servers.Size() > 10) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  cfg->byCount = static_cast<uint8_t>(servers.Size());
  for (int i = 0; i < servers.Size(); ++i) {
    CStrParse item;
    item.SetSeparator("::");
    if (!item.Parse(servers.GetWord(i)) || item.Size() < 1) break;
    const std::string address = item.GetWord(0);
    reckit::CopyBounded(address.c_str(), address.size(), cfg->stServer[i].szAddress, sizeof cfg->stServer[i].szAddress);
    cfg->stServer[i].nPort = item.GetInt(1);
  }
  return 0;
}

namespace {

bool AutoRegisterSupported(CDevConfig& config, LoginHandle login, int32_t waitMs) {
  uint32_t word = 0;
  return reckit::AbilityWord(config, login, QVNET_ABILITY_AUTO_REGISTER, waitMs, &word) && word != 0;
}

int32_t ReadAutoRegister(CDevConfig& config, LoginHandle login, QVNET_DEV_AUTOREGISTER_CFG* cfg, int32_t waitMs) {
  cfg->dwSize = sizeof *cfg;
  char text[kRegisterText];
  const reckit::BlockRead read = reckit::ReadBlock(config, login, kRegisterBlock, 0, reinterpret_cast<uint8_t*>(text),
                                                   sizeof text, {reckit::LenRule::kNonEmpty, 0}, waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD23);
  const int32_t parsed = ParseAutoRegisterText(text, read.length, cfg);
  return parsed < 0 ? parsed : read.result;
}

}  // namespace

int32_t CDevConfig::GetAutoRegisterCfg(LoginHandle login, QVNET_DEV_AUTOREGISTER_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (!AutoRegisterSupported(*this, login, waitMs)) return -1;
  return ReadAutoRegister(*this, login, cfg, waitMs);
}

int32_t CDevConfig::SetAutoRegisterCfg(LoginHandle login, const QVNET_DEV_AUTOREGISTER_CFG* cfg, int32_t waitMs) {
  if (cfg == nullptr) return kInvalidArg;
  if (!AutoRegisterSupported(*this, login, waitMs)) return -1;
  QVNET_DEV_AUTOREGISTER_CFG current;
  std::memset(&current, 0, sizeof current);
  if (ReadAutoRegister(*this, login, &current, waitMs) < 0) return -1;
  // The device's own count of servers decides how many are written.
  const uint32_t count = current.byCount;
  if (count > 10) return -1;
  if (strnlen(cfg->szText, sizeof cfg->szText) >= sizeof cfg->szText) return kInvalidArg;
  char text[kRegisterText];
  reckit::TextAppender a(text, sizeof text);
  for (uint32_t i = 0; i < count; ++i) {
    const QVNET_AUTOREGISTER_SERVER& s = cfg->stServer[i];
    if (strnlen(s.szAddress, sizeof s.szAddress) >= sizeof s.szAddress) return kInvalidArg;
    a.Text(s.szAddress, sizeof s.szAddress).Text("::").Number(s.nPort).Text("&&");
  }
  a.DropSuffix("&&");
  a.Text("||").Number(cfg->byFlag).Text("|").Text(cfg->szText, sizeof cfg->szText);
  if (a.Overflowed()) return kInvalidArg;  // more than 1023 characters
  const int32_t result = SetupConfig(login, kRegisterBlock, 0, text, static_cast<int32_t>(a.Length()), waitMs);
  return result < 0 ? QvErrorCode(QVNET_ERROR_SETCFG_CMD23) : result;
}
