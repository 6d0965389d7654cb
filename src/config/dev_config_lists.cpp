// Commands 11, 12 and 14: records the device keeps as text lists. Command 11 is
// block 30/1 ("i::v8::flag::v4" items joined by "&&"), command 12 block 140 (entries
// joined by "::", fields by "&&", with a tenth field on newer devices, remembered as
// bit 3 of the capability flags), command 14 block 36 (ten fields joined by "::").
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/record_kit.h"
#include "core/last_error.h"
#include "core/text_utils.h"

namespace {

constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);

constexpr uint32_t kCmd11Block = 30;
constexpr int32_t kCmd11Index = 1;
constexpr uint32_t kCmd11ReplyMax = 512;
constexpr uint32_t kCmd11TextMax = 1024;
constexpr uint32_t kCmd11Entries = 16;

constexpr uint32_t kCmd12Block = 140;
constexpr uint32_t kCmd12ReplyMax = 8000;
constexpr uint32_t kCmd12TextMax = 4000;
constexpr uint32_t kCmd12EntryTextMax = 400;
constexpr uint32_t kCmd12Entries = 20;
constexpr uint32_t kTenthField = 8;  // capability flag bit of the tenth field

constexpr uint32_t kCmd14Block = 36;
constexpr uint32_t kCmd14TextMax = 500;

template <size_t N>
void SetText(char (&field)[N], const std::string& text) {
  reckit::CopyBounded(text.c_str(), text.size(), field, N);
}

// A number word by its leading digits, within the 32 bits of its field (a device may
// write them signed or unsigned); 0 when the word holds no such number.
uint32_t Number(const std::string& word) {
  return static_cast<uint32_t>(DeviceNumberOr(word, kAny32Min, kU32Max, 0, NumberText::kLeading));
}
// A switch word: any number other than 0 (however large) means on.
uint32_t Switch(const std::string& word) {
  return DeviceNumberOr(word, INT64_MIN, INT64_MAX, 0, NumberText::kLeading) != 0 ? 1 : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Command 11

int32_t GetCmd11Cfg(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.record == nullptr) return kInvalidArg;
  QVNET_DEV_CMD11_CFG* cfg = reinterpret_cast<QVNET_DEV_CMD11_CFG*>(args.record);
  std::memset(cfg, 0, sizeof *cfg);
  cfg->dwSize = sizeof *cfg;
  char text[kCmd11ReplyMax];
  const reckit::BlockRead read =
      reckit::ReadBlock(config, args.login, kCmd11Block, kCmd11Index, reinterpret_cast<uint8_t*>(text), sizeof text,
                        {reckit::LenRule::kNonEmpty, 0}, args.waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD11);
  const std::vector<std::string> items = reckit::SplitWords(text, read.length, "&&");
  if (items.empty() || items.size() > kCmd11Entries) return -1;
  cfg->dwCount = static_cast<uint32_t>(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const std::vector<std::string> words = reckit::SplitWords(items[i].c_str(), items[i].size(), "::");
    if (words.empty()) return -1;
    auto word = [&](size_t k) { return k < words.size() ? words[k] : std::string(); };
    cfg->stEntry[i].dwValue8 = Number(word(1));
    cfg->stEntry[i].dwFlag = Number(word(2));
    cfg->stEntry[i].dwValue4 = Number(word(3));
  }
  return read.result;
}

int32_t SetCmd11Cfg(CDevConfig& config, const DevConfigSetArgs& args) {
  if (args.record == nullptr) return kInvalidArg;
  const QVNET_DEV_CMD11_CFG* cfg = reinterpret_cast<const QVNET_DEV_CMD11_CFG*>(args.record);
  char text[kCmd11TextMax];
  reckit::TextAppender out(text, sizeof text);
  const uint32_t count = cfg->dwCount < kCmd11Entries ? cfg->dwCount : kCmd11Entries;
  for (uint32_t i = 0; i < count; ++i) {
    const QVNET_CMD11_ENTRY& e = cfg->stEntry[i];
    out.Number(i).Text("::").Number(static_cast<int32_t>(e.dwValue8)).Text("::").Number(e.dwFlag != 0 ? 1 : 0);
    out.Text("::").Number(static_cast<int32_t>(e.dwValue4)).Text("&&");
  }
  if (count == 0 || out.Overflowed()) return -1;
  out.DropSuffix("&&");
  return config.SetupConfig(args.login, kCmd11Block, kCmd11Index, text, static_cast<int32_t>(out.Length()),
                            args.waitMs);
}

// ---------------------------------------------------------------------------
// Command 12

// One entry text into a slot: 0, or -1 for a field at its limit or a tenth field
// followed by "&&". *tenth tells whether the entry carried the tenth field.
int32_t DecodeCmd12Entry(const std::string& text, QVNET_CMD12_ENTRY* e, bool* tenth) {
  *tenth = false;
  const std::vector<std::string> words = reckit::SplitWords(text.c_str(), text.size(), "&&");
  if (words.empty()) return -1;
  const size_t fields = words.size() - 1;  // followed by "&&"
  static const uint32_t kLimits[10] = {32, 32, 32, 256, 32, 0, 64, 32, 32, 0};
  for (size_t i = 0; i < fields; ++i) {
    if (i >= 9) return -1;
    const std::string& w = words[i];
    if (kLimits[i] != 0 && w.size() >= kLimits[i]) return -1;
    switch (i) {
      case 0: e->dwField0 = Number(w); break;
      case 1: e->dwField1 = Switch(w); break;
      case 2: SetText(e->szField2, w); break;
      case 3: SetText(e->szField3, w); break;
      case 4: e->dwField4 = Number(w); break;
      case 5: {
        // The converted text must fit its field whole.
        std::unique_ptr<char[]> host(new (std::nothrow) char[w.size() * 2 + 2]());
        if (!host) return -1;
        reckit::Utf8ToHost(w.c_str(), w.size(), host.get(), w.size() * 2 + 2);
        if (std::strlen(host.get()) >= sizeof e->szField5) return -1;
        SetText(e->szField5, std::string(host.get()));
        break;
      }
      case 6: reckit::Utf8ToHost(w.c_str(), w.size(), e->szField6, sizeof e->szField6); break;
      case 7: SetText(e->szField7, w); break;
      case 8: SetText(e->szField8, w); break;
    }
  }
  const std::string& tail = words.back();
  if (fields == 9) {
    e->dwField9 = Number(tail);
    *tenth = true;
  } else if (fields == 8) {
    SetText(e->szField8, tail.substr(0, 31));
  }
  return 0;
}

int32_t DecodeCmd12Text(const char* text, size_t length, QVNET_DEV_CMD12_CFG* cfg, bool* tenth) {
  if (cfg == nullptr || tenth == nullptr) return -1;
  *tenth = false;
  const std::vector<std::string> entries = reckit::SplitWords(text, length, "::");
  uint32_t n = 0;
  for (const std::string& entry : entries) {
    if (n >= kCmd12Entries) break;
    bool hasTenth = false;
    if (DecodeCmd12Entry(entry, &cfg->stEntry[n], &hasTenth) < 0) return -1;
    *tenth = *tenth || hasTenth;
    ++n;
  }
  cfg->dwCount = n;
  return 0;
}

uint32_t EncodeCmd12Text(const QVNET_DEV_CMD12_CFG* cfg, bool tenth, char* out, uint32_t outSize, int32_t* result) {
  *result = 0;
  reckit::TextAppender all(out, outSize);
  const uint32_t count = cfg->dwCount < kCmd12Entries ? cfg->dwCount : kCmd12Entries;
  for (uint32_t i = 0; i < count; ++i) {
    const QVNET_CMD12_ENTRY& e = cfg->stEntry[i];
    char work[kCmd12EntryTextMax];
    char utf5[3 * 256 + 1];
    char utf6[3 * 64 + 1];
    reckit::HostToUtf8(e.szField5, sizeof e.szField5, utf5, sizeof utf5);
    reckit::HostToUtf8(e.szField6, sizeof e.szField6, utf6, sizeof utf6);
    reckit::TextAppender a(work, sizeof work);
    a.Number(e.dwField0).Text("&&").Number(e.dwField1 != 0 ? 1 : 0).Text("&&").Text(e.szField2, 32).Text("&&");
    a.Text(e.szField3, 256).Text("&&").Number(e.dwField4).Text("&&").Text(utf5).Text("&&").Text(utf6).Text("&&");
    a.Text(e.szField7, 32).Text("&&").Text(e.szField8, 32);
    if (tenth) a.Text("&&").Number(e.dwField9);
    if (a.Overflowed()) {
      *result = -1;
      return 0;
    }
    if (i > 0) all.Text("::");
    all.Text(work, a.Length());
    if (all.Overflowed()) {
      *result = -1;
      return 0;
    }
  }
  return static_cast<uint32_t>(all.Length());
}

int32_t GetCmd12Cfg(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return -1;
  QVNET_DEV_CMD12_CFG* cfg = reinterpret_cast<QVNET_DEV_CMD12_CFG*>(args.record);
  std::memset(cfg, 0, sizeof *cfg);
  cfg->dwSize = sizeof *cfg;
  std::unique_ptr<uint8_t[]> text(new (std::nothrow) uint8_t[kCmd12ReplyMax]());
  if (!text) return -1;
  const reckit::BlockRead read = reckit::ReadBlock(config, args.login, kCmd12Block, 0, text.get(), kCmd12ReplyMax,
                                                   {reckit::LenRule::kAny, 0}, args.waitMs);
  if (read.result < 0) return read.result;
  if (read.length == 0) return 0;
  bool tenth = false;
  if (DecodeCmd12Text(reinterpret_cast<const char*>(text.get()), read.length, cfg, &tenth) < 0) return -1;
  if (tenth) reckit::SetAbilityFlagBits(args.login, kTenthField);
  return 0;
}

int32_t SetCmd12Cfg(CDevConfig& config, const DevConfigSetArgs& args) {
  if (args.record == nullptr) return kInvalidArg;
  const bool tenth = (reckit::AbilityFlags(args.login) & kTenthField) != 0;
  std::unique_ptr<char[]> text(new (std::nothrow) char[kCmd12TextMax]());
  if (!text) return -1;
  int32_t result = 0;
  const uint32_t length = EncodeCmd12Text(reinterpret_cast<const QVNET_DEV_CMD12_CFG*>(args.record), tenth,
                                          text.get(), kCmd12TextMax, &result);
  if (result < 0) return -1;
  if (length == 0) return 0;
  return reckit::WriteBlock(config, args.login, kCmd12Block, 0, text.get(), length, args.waitMs) < 0 ? -1 : 0;
}

// ---------------------------------------------------------------------------
// Command 14

int32_t DecodeCmd14Text(const char* text, size_t length, QVNET_DEV_CMD14_CFG* cfg) {
  if (cfg == nullptr) return -1;
  const std::vector<std::string> words = reckit::SplitWords(text, length, "::");
  if (words.empty()) return -1;
  const size_t fields = words.size() - 1;
  static const uint32_t kLimits[9] = {32, 32, 16, 32, 32, 128, 128, 0, 0};
  for (size_t i = 0; i < fields; ++i) {
    if (i >= 10) return -1;  // an eleventh field
    if (i >= 9) continue;
    const std::string& w = words[i];
    if (kLimits[i] != 0 && w.size() >= kLimits[i]) return -1;
    switch (i) {
      case 0: cfg->dwEnable = Switch(w); break;
      case 1: cfg->dwField1 = Number(w); break;
      case 2: SetText(cfg->szField2, w); break;
      case 3: cfg->wField3 = static_cast<uint16_t>(DeviceNumberOr(w, 0, kU16Max, 0, NumberText::kLeading)); break;
      case 4: cfg->dwField4 = Number(w); break;
      case 5: SetText(cfg->szField5, w); break;
      case 6: SetText(cfg->szField6, w); break;
      default: break;  // fields 7 and 8 are not kept
    }
  }
  if (fields == 9) SetText(cfg->szField9, words.back().substr(0, 47));
  return 0;
}

int32_t GetCmd14Cfg(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return -1;
  QVNET_DEV_CMD14_CFG* cfg = reinterpret_cast<QVNET_DEV_CMD14_CFG*>(args.record);
  std::memset(cfg, 0, sizeof *cfg);
  cfg->dwSize = sizeof *cfg;
  char text[kCmd14TextMax];
  const reckit::BlockRead read = reckit::ReadBlock(config, args.login, kCmd14Block, 0, reinterpret_cast<uint8_t*>(text),
                                                   sizeof text, {reckit::LenRule::kNonEmpty, 0}, args.waitMs);
  if (!read.ok) return -1;
  return DecodeCmd14Text(text, read.length, cfg);
}

int32_t SetCmd14Cfg(CDevConfig& config, const DevConfigSetArgs& args) {
  if (args.record == nullptr) return kInvalidArg;
  const QVNET_DEV_CMD14_CFG* cfg = reinterpret_cast<const QVNET_DEV_CMD14_CFG*>(args.record);
  char text[kCmd14TextMax];
  reckit::TextAppender a(text, sizeof text);
  a.Number(cfg->dwEnable != 0 ? 1 : 0).Text("::").Number(cfg->dwField1).Text("::").Text(cfg->szField2, 16);
  a.Text("::").Number(cfg->wField3).Text("::").Number(cfg->dwField4).Text("::").Text(cfg->szField5, 128);
  a.Text("::").Text(cfg->szField6, 128).Text("::").Text("::").Text("::").Text(cfg->szField9, 48);
  if (a.Overflowed()) return -1;
  return reckit::WriteBlock(config, args.login, kCmd14Block, 0, text, static_cast<uint32_t>(a.Length()), args.waitMs) < 0
             ? -1
             : 0;
}
