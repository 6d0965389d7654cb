// Commands 26 to 29: network sniffer groups (block 15), server settings kept as a word
// list (block 11), name servers (block 40) and network time (block 19, binary or text
// lines by the device's "NTP" ability item).
#include <strings.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/record_kit.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "core/text_utils.h"

namespace {

using reckit::Conv;
using reckit::Dir;
using reckit::FieldRow;

constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr int32_t kBadReply = QvErrorCode(QVNET_ERROR_BAD_REPLY);

// ---------------------------------------------------------------------------
// Command 26

constexpr uint32_t kSnifferBlock = 15;
constexpr uint32_t kSnifferSize = 4624;
constexpr uint32_t kSnifferGroup = 1156;

#define SG(field) static_cast<uint32_t>(offsetof(QVNET_SNIFFER_GROUP, field))
#define SC(field) static_cast<uint32_t>(offsetof(QVNET_SNIFFER_CONTENT, field))

const FieldRow kGroupRows[] = {
    {SG(szAddress1), 0, 16, 4, Conv::kIpv4Text, Dir::kBoth}, {SG(dwWord1), 4, 4, 4, Conv::kCopy, Dir::kBoth},
    {SG(szAddress2), 8, 16, 4, Conv::kIpv4Text, Dir::kBoth}, {SG(dwWord2), 12, 4, 4, Conv::kCopy, Dir::kBoth},
    {SG(dwWord3), 1148, 4, 4, Conv::kCopy, Dir::kBoth},      {SG(dwWord4), 1152, 4, 4, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kGroupTable = reckit::MakeTable("sniffer group", kGroupRows, sizeof(QVNET_SNIFFER_GROUP), kSnifferGroup);
RECKIT_REGISTER_TABLE(kGroupTable);

const FieldRow kHeadRows[] = {{0, 0, 24, 24, Conv::kCopy, Dir::kBoth}};
const reckit::RowTable kHeadTable = reckit::MakeTable("sniffer frame head", kHeadRows, 24, 24);
RECKIT_REGISTER_TABLE(kHeadTable);

// A content text: UTF-8 on the device, at most 23 bytes and its NUL within 24.
void ContentTextHook(const FieldRow&, bool toRecord, uint8_t* rec, uint8_t* blk) {
  if (toRecord) {
    reckit::Utf8ToHost(reinterpret_cast<const char*>(blk), 24, reinterpret_cast<char*>(rec), 24);
  } else {
    reckit::HostToUtf8(reinterpret_cast<const char*>(rec), 24, reinterpret_cast<char*>(blk), 24);
  }
}
const FieldRow kContentRows[] = {
    {SC(byData), 0, 16, 16, Conv::kCopy, Dir::kBoth},
    {SC(szText), 16, 24, 24, Conv::kHook, Dir::kBoth, 0, nullptr, &ContentTextHook},
};
const reckit::RowTable kContentTable =
    reckit::MakeTable("sniffer content", kContentRows, sizeof(QVNET_SNIFFER_CONTENT), 40);
RECKIT_REGISTER_TABLE(kContentTable);

void MoveGroup(bool toRecord, uint8_t* rec, uint8_t* blk) {
  if (toRecord)
    reckit::Decode(kGroupTable, blk, kSnifferGroup, rec, sizeof(QVNET_SNIFFER_GROUP));
  else
    reckit::Encode(kGroupTable, rec, sizeof(QVNET_SNIFFER_GROUP), blk, kSnifferGroup);
  for (uint32_t f = 0; f < 6; ++f) {
    const uint32_t frame = SG(stFrame) + f * static_cast<uint32_t>(sizeof(QVNET_SNIFFER_FRAME));
    const reckit::Repeat head = {frame, 0, 44 + f * 24, 0};
    const reckit::Repeat contents = {frame + 24, sizeof(QVNET_SNIFFER_CONTENT), 188 + f * 160, 40};
    if (toRecord) {
      reckit::DecodeRepeat(kHeadTable, head, 1, blk, kSnifferGroup, rec, sizeof(QVNET_SNIFFER_GROUP));
      reckit::DecodeRepeat(kContentTable, contents, 4, blk, kSnifferGroup, rec, sizeof(QVNET_SNIFFER_GROUP));
    } else {
      reckit::EncodeRepeat(kHeadTable, head, 1, rec, sizeof(QVNET_SNIFFER_GROUP), blk, kSnifferGroup);
      reckit::EncodeRepeat(kContentTable, contents, 4, rec, sizeof(QVNET_SNIFFER_GROUP), blk, kSnifferGroup);
    }
  }
}

bool SnifferSupported(CDevConfig& config, LoginHandle login, int32_t waitMs) {
  QVNET_ABILITY_FLAGS flags;
  std::memset(&flags, 0, sizeof flags);
  uint32_t length = 0;
  if (config.QuerySystemInfo(login, QVNET_SYSINFO_ABILITY, &flags, static_cast<int32_t>(sizeof flags), &length,
                             waitMs) < 0 ||
      length == 0)
    return false;
  return flags.dwFlags[QVNET_ABILITY_COMM_SNIFFER] != 0 || flags.dwFlags[QVNET_ABILITY_NET_SNIFFER] != 0;
}

}  // namespace

int32_t CDevConfig::GetSnifferGroupCfg(LoginHandle login, QVNET_DEV_SNIFFER_GROUP_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return -1;
  if (!SnifferSupported(*this, login, waitMs)) return -1;
  std::memset(cfg, 0, sizeof *cfg);
  cfg->dwSize = sizeof *cfg;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kSnifferSize]());
  if (!block) return -1;
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, kSnifferBlock, 0, block.get(), kSnifferSize,
                                                   {reckit::LenRule::kExact, kSnifferSize}, waitMs);
  if (!read.ok) return kBadReply;
  for (uint32_t g = 0; g < 4; ++g)
    MoveGroup(true, reinterpret_cast<uint8_t*>(&cfg->stGroup[g]), block.get() + g * kSnifferGroup);
  return read.result;
}

int32_t CDevConfig::SetSnifferGroupCfg(LoginHandle login, const QVNET_DEV_SNIFFER_GROUP_CFG* cfg, int32_t waitMs) {
  if (login == 0) return -1;
  if (cfg == nullptr) return kInvalidArg;
  if (!SnifferSupported(*this, login, waitMs)) return -1;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[kSnifferSize]());
  if (!block) return -1;
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, kSnifferBlock, 0, block.get(), kSnifferSize,
                                                   {reckit::LenRule::kExact, kSnifferSize}, waitMs);
  if (!read.ok) return 0;  // nothing of the device's to rewrite
  for (uint32_t g = 0; g < 4; ++g)
    MoveGroup(false, const_cast<uint8_t*>(reinterpret_cast<const uint8_t*>(&cfg->stGroup[g])),
              block.get() + g * kSnifferGroup);
  if (reckit::WriteBlock(*this, login, kSnifferBlock, 0, block.get(), kSnifferSize, waitMs) < 0)
    return QvErrorCode(QVNET_ERROR_SETCFG_CMD20);
  return 0;
}

// ---------------------------------------------------------------------------
// Command 27

namespace {

constexpr uint32_t kServerTextBlock = 11;
constexpr uint32_t kServerTextMax = 1024;

bool SwitchOf(const std::string& word) { return strcasecmp(word.c_str(), "false") != 0; }
const char* SwitchText(uint8_t value) { return value != 0 ? "true" : "false"; }

template <size_t N>
void SetText(char (&field)[N], const std::string& text) {
  reckit::CopyBounded(text.c_str(), text.size(), field, N);
}

// An unsigned 16-bit number word by its leading digits; 0 when it holds none from 0
// to 65535, as for an absent one.
uint16_t Number16(const std::string& word) {
  return static_cast<uint16_t>(DeviceNumberOr(word, 0, kU16Max, 0, NumberText::kLeading));
}

// Splits "address:port" into its parts.
void AddressAndPort(const std::string& text, char* address, size_t size, uint16_t* port) {
  const size_t colon = text.find(':');
  const std::string a = text.substr(0, colon);
  reckit::CopyBounded(a.c_str(), a.size(), address, size);
  *port = colon == std::string::npos ? 0 : Number16(text.substr(colon + 1));
}

}  // namespace

int32_t ParseTextServerCfg(const char* text, QVNET_DEV_TEXT_SERVER_CFG* cfg) {
  if (cfg == nullptr) return -1;
  std::memset(cfg, 0, sizeof *cfg);
  if (text == nullptr) return -1;
  CStrParse parse;
  parse.SetSeparator("&&");
  if (!parse.Parse(text) || parse.Size() == 0) return -1;
  const std::vector<std::string>& w = parse.Words();
  const size_t n = w.size();
  if (!w[0].empty()) {
    const size_t bar = w[0].find('|');
    AddressAndPort(w[0].substr(0, bar), cfg->szAddress1, sizeof cfg->szAddress1, &cfg->wPort1);
    if (bar != std::string::npos)
      AddressAndPort(w[0].substr(bar + 1), cfg->szAddress2, sizeof cfg->szAddress2, &cfg->wPort2);
  }
  auto word = [&](size_t i) { return i < n ? w[i] : std::string(); };
  SetText(cfg->szWord1, word(1));
  SetText(cfg->szWord2, word(2));
  SetText(cfg->szWord3, word(3));
  SetText(cfg->szWord4, word(4));
  SetText(cfg->szWord5, word(5));
  SetText(cfg->szWord6, word(6));
  SetText(cfg->szWord7, word(7));
  if (n > 13) {
    cfg->bySwitch1 = SwitchOf(word(11)) ? 1 : 0;
    cfg->bySwitch2 = SwitchOf(word(12)) ? 1 : 0;
    cfg->wNumber = Number16(word(13));
    if (n > 14) {
      cfg->bySwitch3 = SwitchOf(word(14)) ? 1 : 0;
      cfg->bySwitch4 = SwitchOf(word(15)) ? 1 : 0;
    }
  } else {
    const bool off = (n > 11 && !SwitchOf(w[11])) || (n > 12 && !SwitchOf(w[12]));
    cfg->bySwitch1 = off ? 0 : 1;
    cfg->bySwitch2 = 255;
  }
  return 0;
}

int32_t BuildTextServerCfg(char* out, uint32_t outSize, const char* current, const QVNET_DEV_TEXT_SERVER_CFG* cfg) {
  if (out == nullptr || current == nullptr || cfg == nullptr || outSize == 0) return -1;
  CStrParse parse;
  parse.SetSeparator("&&");
  if (!parse.Parse(current) || parse.Size() == 0) return -1;
  const std::vector<std::string>& w = parse.Words();
  const size_t n = w.size();
  reckit::TextAppender a(out, outSize);
  a.Text(cfg->szAddress1, sizeof cfg->szAddress1).Text(":").Number(cfg->wPort1);
  if (w[0].find('|') != std::string::npos)
    a.Text("|").Text(cfg->szAddress2, sizeof cfg->szAddress2).Text(":").Number(cfg->wPort2);
  a.Text("&&").Text(cfg->szWord1, sizeof cfg->szWord1).Text("&&").Text(cfg->szWord2, sizeof cfg->szWord2);
  a.Text("&&").Text(cfg->szWord3, sizeof cfg->szWord3).Text("&&").Text(cfg->szWord4, sizeof cfg->szWord4);
  a.Text("&&").Text(cfg->szWord5, sizeof cfg->szWord5).Text("&&").Text(cfg->szWord6, sizeof cfg->szWord6);
  a.Text("&&").Text(cfg->szWord7, sizeof cfg->szWord7);
  if (n > 13) {
    for (size_t i = 8; i <= 10; ++i) a.Text("&&").Text(w[i]);
    a.Text("&&").Text(SwitchText(cfg->bySwitch1)).Text("&&").Text(SwitchText(cfg->bySwitch2));
    a.Text("&&").Number(cfg->wNumber);
    if (n >= 15) a.Text("&&").Text(SwitchText(cfg->bySwitch3)).Text("&&").Text(SwitchText(cfg->bySwitch4));
  } else if (n >= 9 && n <= 11) {
    for (size_t i = 8; i < n; ++i) a.Text("&&").Text(w[i]);
  } else if (n == 12 || n == 13) {
    for (size_t i = 8; i + 1 < n; ++i) a.Text("&&").Text(w[i]);
    a.Text("&&").Text(SwitchText(cfg->bySwitch1));
  }
  return a.Overflowed() ? kInvalidArg : 0;
}

namespace {

// Reads block 11 as host text; 0 with an empty text when the device sent none.
int32_t ReadServerText(CDevConfig& config, LoginHandle login, std::string* host, int32_t waitMs) {
  char text[kServerTextMax];
  const reckit::BlockRead read = reckit::ReadBlock(config, login, kServerTextBlock, 0,
                                                   reinterpret_cast<uint8_t*>(text), sizeof text,
                                                   {reckit::LenRule::kAny, 0}, waitMs);
  if (read.result < 0) return read.result;
  host->clear();
  if (read.length == 0) return 0;
  std::vector<char> converted(kServerTextMax + 1, '\0');
  reckit::Utf8ToHost(text, read.length, converted.data(), converted.size());
  *host = converted.data();
  return 0;
}

}  // namespace

int32_t CDevConfig::GetTextServerCfg(LoginHandle login, QVNET_DEV_TEXT_SERVER_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return kInvalidArg;
  std::string host;
  const int32_t read = ReadServerText(*this, login, &host, waitMs);
  if (read < 0 || host.empty()) return read;
  return ParseTextServerCfg(host.c_str(), cfg);
}

int32_t CDevConfig::SetTextServerCfg(LoginHandle login, const QVNET_DEV_TEXT_SERVER_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return kInvalidArg;
  std::string current;
  if (ReadServerText(*this, login, &current, waitMs) < 0 || current.empty())
    return QvErrorCode(QVNET_ERROR_SETCFG_CMD27);
  char built[kServerTextMax];
  const int32_t result = BuildTextServerCfg(built, sizeof built, current.c_str(), cfg);
  if (result < 0) return result == kInvalidArg ? kInvalidArg : -1;
  // The UTF-8 form must fit the device's 1024 bytes as well.
  std::vector<char> utf8(3 * sizeof built + 1, '\0');
  reckit::HostToUtf8(built, sizeof built, utf8.data(), utf8.size());
  const size_t length = std::strlen(utf8.data());
  if (length >= kServerTextMax) return kInvalidArg;
  return SetupConfig(login, kServerTextBlock, 0, utf8.data(), static_cast<int32_t>(length), waitMs);
}

// ---------------------------------------------------------------------------
// Command 28

namespace {

constexpr uint32_t kDnsBlock = 40;
constexpr uint32_t kDnsMax = 512;

// The items of block 40; 0 with none when the device sent an empty text.
int32_t ReadDnsItems(CDevConfig& config, LoginHandle login, std::vector<std::string>* items, int32_t waitMs) {
  char text[kDnsMax];
  const reckit::BlockRead read = reckit::ReadBlock(config, login, kDnsBlock, 0, reinterpret_cast<uint8_t*>(text),
                                                   sizeof text, {reckit::LenRule::kAny, 0}, waitMs);
  if (read.result < 0) return read.result;
  items->clear();
  if (read.length == 0) return 1;
  CStrParse parse;
  parse.SetSeparator("::");
  if (!parse.Parse(std::string(text, strnlen(text, read.length))) || parse.Size() < 2) return kBadReply;
  *items = parse.Words();
  return 0;
}

// The value of a "key=value" item whose key matches (ignoring case) into the field.
int32_t TakeItem(const std::string& item, const char* key, char* field, size_t size) {
  CStrParse kv;
  kv.SetSeparator("=");
  if (!kv.Parse(item) || kv.Size() < 1) return kBadReply;
  if (strcasecmp(kv.GetWord(0).c_str(), key) == 0) {
    const std::string value = kv.GetWord(1);
    reckit::CopyBounded(value.c_str(), value.size(), field, size);
  }
  return 0;
}

}  // namespace

int32_t CDevConfig::GetDnsCfg(LoginHandle login, QVNET_DEV_DNS_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return kInvalidArg;
  std::vector<std::string> items;
  const int32_t read = ReadDnsItems(*this, login, &items, waitMs);
  if (read != 0) return read > 0 ? 0 : read;
  if (TakeItem(items[0], "PrimaryIp", cfg->szPrimary, sizeof cfg->szPrimary) < 0) return kBadReply;
  if (TakeItem(items[1], "SecondaryIp", cfg->szSecondary, sizeof cfg->szSecondary) < 0) return kBadReply;
  return 0;
}

int32_t CDevConfig::SetDnsCfg(LoginHandle login, const QVNET_DEV_DNS_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return kInvalidArg;
  std::vector<std::string> items;
  const int32_t read = ReadDnsItems(*this, login, &items, waitMs);
  if (read != 0) return read > 0 ? 0 : read;
  char text[kDnsMax];
  reckit::TextAppender a(text, sizeof text);
  a.Text("PrimaryIp=").Text(cfg->szPrimary, sizeof cfg->szPrimary);
  a.Text("::SecondaryIp=").Text(cfg->szSecondary, sizeof cfg->szSecondary);
  for (size_t i = 2; i < items.size(); ++i) a.Text("::").Text(items[i]);
  if (a.Overflowed()) return kInvalidArg;
  return SetupConfig(login, kDnsBlock, 0, text, static_cast<int32_t>(a.Length()), waitMs);
}

// ---------------------------------------------------------------------------
// Command 29

namespace {

constexpr uint32_t kTimeBlock = 19;
constexpr uint32_t kTimeBinary = 16;
constexpr uint32_t kTimeTextMax = 1024;

// The device's form of block 19 from its ability list's "NTP" item: 1 binary, 2 text,
// -1 when it has none.
int32_t NetTimeForm(CDevConfig& config, LoginHandle login, int32_t waitMs) {
  char reply[1024] = {};
  uint32_t length = 0;
  if (config.QuerySysInfo(login, kSysInfoAbilityList, reply, sizeof reply, &length, waitMs) < 0 || length == 0 ||
      length > sizeof reply)
    return -1;
  CStrParse items;
  items.SetSeparator("&&");
  if (!items.Parse(std::string(reply, strnlen(reply, length))) || items.Size() == 0) return -1;
  for (const std::string& item : items.Words()) {
    CStrParse kv;
    kv.SetSeparator(":");
    if (!kv.Parse(item) || kv.Size() < 1) return -1;
    if (strcasecmp(kv.GetWord(0).c_str(), "NTP") == 0) return kv.GetInt(1);
  }
  return -1;
}

}  // namespace

int32_t ParseNetTimeText(const char* text, size_t length, QVNET_DEV_NETTIME_CFG* cfg) {
  if (text == nullptr || cfg == nullptr) return -1;
  CStrParse lines;
  lines.SetSeparator("\r\n");
  lines.SetTrim(false);
  if (!lines.Parse(std::string(text, strnlen(text, length)))) return -1;
  int64_t number = 0;
  for (const std::string& line : lines.Words()) {
    if (line.empty()) continue;  // the ending empty line, wherever the text stops
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return -1;
    const std::string key = line.substr(0, colon);
    const std::string value = line.substr(colon + 1);
    if (strcasecmp(key.c_str(), "Enable") == 0) {
      if (strcasecmp(value.c_str(), "true") == 0) cfg->nEnable = 1;
      if (strcasecmp(value.c_str(), "false") == 0) cfg->nEnable = 0;
    } else if (strcasecmp(key.c_str(), "Host") == 0) {
      reckit::CopyBounded(value.c_str(), value.size(), cfg->szHost, sizeof cfg->szHost);
    } else if (strcasecmp(key.c_str(), "Port") == 0) {
      // A value that is no number within its field's 32 bits makes the text malformed
      // (the set writes these two signed).
      if (!ReadDeviceNumber(value, kAny32Min, kU32Max, &number)) return -1;
      cfg->dwPort = static_cast<uint32_t>(number);
    } else if (strcasecmp(key.c_str(), "UpdateInterval") == 0) {
      if (!ReadDeviceNumber(value, kAny32Min, kU32Max, &number)) return -1;
      cfg->dwInterval = static_cast<uint32_t>(number);
    } else if (strcasecmp(key.c_str(), "TimeZone") == 0) {
      if (!ReadDeviceNumber(value, kI32Min, kI32Max, &number)) return -1;
      cfg->nTimeZone = static_cast<int32_t>(number);
    }
  }
  return 0;
}

int32_t CDevConfig::GetNetTimeCfg(LoginHandle login, QVNET_DEV_NETTIME_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return kInvalidArg;
  std::memset(cfg, 0, sizeof *cfg);
  const int32_t form = NetTimeForm(*this, login, waitMs);
  if (form == 1) {
    uint8_t block[kTimeBinary];
    const reckit::BlockRead read = reckit::ReadBlock(*this, login, kTimeBlock, 0, block, sizeof block,
                                                     {reckit::LenRule::kExact, kTimeBinary}, waitMs);
    if (!read.ok) return -1;
    cfg->nEnable = static_cast<int8_t>(block[0]);
    cfg->dwPort = reckit::GetU16(block + 2);
    reckit::FormatIpv4(reckit::GetU32(block + 4), cfg->szAddress, sizeof cfg->szAddress);
    cfg->dwInterval = reckit::GetU32(block + 8);
    cfg->nTimeZone = static_cast<int32_t>(reckit::GetU32(block + 12));
    cfg->dwForm = 0;
    return 0;
  }
  if (form == 2) {
    char text[kTimeTextMax];
    const reckit::BlockRead read = reckit::ReadBlock(*this, login, kTimeBlock, 0, reinterpret_cast<uint8_t*>(text),
                                                     sizeof text, {reckit::LenRule::kNonEmpty, 0}, waitMs);
    if (!read.ok) return -1;
    cfg->dwForm = 1;
    if (ParseNetTimeText(text, read.length, cfg) < 0) return -1;
    return read.result;
  }
  return -1;
}

int32_t CDevConfig::SetNetTimeCfg(LoginHandle login, const QVNET_DEV_NETTIME_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return kInvalidArg;
  const int32_t form = NetTimeForm(*this, login, waitMs);
  if (form == 1) {
    uint8_t block[kTimeBinary] = {};
    block[0] = cfg->nEnable != 0 ? 1 : 0;
    reckit::PutU16(block + 2, static_cast<uint16_t>(cfg->dwPort));
    reckit::PutU32(block + 4, reckit::ParseIpv4(cfg->szAddress, sizeof cfg->szAddress));
    reckit::PutU32(block + 8, cfg->dwInterval);
    reckit::PutU32(block + 12, static_cast<uint32_t>(cfg->nTimeZone));
    return SetupConfig(login, kTimeBlock, 0, block, kTimeBinary, waitMs);
  }
  if (form == 2) {
    char text[kTimeTextMax];
    reckit::TextAppender a(text, sizeof text);
    a.Text(cfg->nEnable != 0 ? "Enable:true\r\n" : "Enable:false\r\n");
    a.Text("Host:").Text(cfg->szHost, sizeof cfg->szHost).Text("\r\n");
    a.Text("Port:").Number(static_cast<int32_t>(cfg->dwPort)).Text("\r\n");
    a.Text("UpdateInterval:").Number(static_cast<int32_t>(cfg->dwInterval)).Text("\r\n");
    a.Text("TimeZone:").Number(cfg->nTimeZone).Text("\r\n\r\n");
    if (a.Overflowed()) return kInvalidArg;
    return SetupConfig(login, kTimeBlock, 0, text, static_cast<int32_t>(a.Length()), waitMs);
  }
  return -1;
}
