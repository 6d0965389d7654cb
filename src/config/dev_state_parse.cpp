// Conversions of the device-state query (see dev_state_parse.h).
#include "config/dev_state_parse.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "config/record_kit.h"
#include "config/text_reply_scan.h"
#include "core/text_utils.h"
#include "platform/os_net.h"

namespace {

// The text payload of a framed reply: its length from the head, checked against the
// reply and for an embedded NUL. Empty when it does not fit.
bool PayloadText(const uint8_t* data, int32_t length, uint32_t minLen, uint32_t maxLen, std::string* out) {
  if (length < static_cast<int32_t>(kDevStateHeadSize)) return false;
  const uint32_t textLen = reckit::GetU32(data + 4);
  if (textLen < minLen || textLen > maxLen) return false;
  if (textLen > static_cast<uint32_t>(length) - kDevStateHeadSize) return false;
  const char* text = reinterpret_cast<const char*>(data + kDevStateHeadSize);
  if (std::memchr(text, '\0', textLen) != nullptr) return false;
  out->assign(text, textLen);
  return true;
}

bool HeadIs(const uint8_t* data, int32_t length, uint8_t cls, uint8_t item) {
  return length >= static_cast<int32_t>(kDevStateHeadSize) && data[0] == cls && data[8] == item;
}

// The items of a "&&" list split at ":", up to the first empty item.
std::vector<std::vector<std::string>> ListItems(const std::string& text) {
  std::vector<std::vector<std::string>> items;
  CStrParse list;
  list.SetSeparator("&&");
  list.SetTrim(true);
  if (!list.Parse(text)) return items;
  for (const std::string& item : list.Words()) {
    if (item.empty()) break;
    CStrParse fields;
    fields.SetSeparator(":");
    fields.Parse(item);
    items.push_back(fields.Words());
  }
  return items;
}

void Unpack(PackedDateTime t, QVNET_DEVSTATE_CHANNEL_STATE_INFO* r) {
  r->dwYear = t >> 26;
  r->dwMonth = (t >> 22) & 0x0F;
  r->dwDay = (t >> 17) & 0x1F;
  r->dwHour = (t >> 12) & 0x1F;
  r->dwMinute = (t >> 6) & 0x3F;
  r->dwSecond = t & 0x3F;
}

bool ConvertChannelState(const uint8_t* data, int32_t length, QVNET_DEVSTATE_CHANNEL_STATE_INFO* r) {
  if (!HeadIs(data, length, kDevStateClass, 4)) return false;
  if (length != 56 && length != 68 && length != 72) return false;
  std::memset(r, 0, sizeof *r);
  if (length == 56) {
    const uint16_t mode = reckit::GetU16(data + 52);
    r->byState[0] = mode != 0 ? 1 : 0;
    r->wMode = mode == 4 ? 0 : mode;
    if (mode == 1) {
      Unpack(reckit::GetU32(data + 32), r);
      for (int i = 0; i < 4; ++i) r->dwValue[i] = reckit::GetU32(data + 36 + 4 * i);
    }
    return true;
  }
  Unpack(reckit::GetU32(data + 32), r);
  for (int i = 0; i < 4; ++i) r->dwValue[i] = reckit::GetU32(data + 36 + 4 * i);
  r->byState[3] = data[52];
  r->byState[2] = data[56];
  r->byState[1] = data[60];
  r->byState[0] = data[64];
  r->wMode = 0xFFFF;
  r->wExtra = length == 72 ? reckit::GetU16(data + 68) : 0;
  return true;
}

bool ConvertMobileSignal(const uint8_t* data, int32_t length, QVNET_DEVSTATE_MOBILE_SIGNAL_INFO* r) {
  if (!HeadIs(data, length, kDevStateClass, 13)) return false;
  std::string text;
  if (!PayloadText(data, length, 1, 0xFFFFFFFFu, &text)) return false;
  QVNET_DEVSTATE_MOBILE_SIGNAL_INFO out;
  std::memset(&out, 0, sizeof out);
  CReplyScanner scan(text.c_str(), text.size());
  int32_t* const fields[] = {&out.nTdScdma, &out.nWcdma, &out.nCdma1x, &out.nEdge, &out.nEvdo};
  static const char* const kKeys[] = {"TD-SCDMA", "WCDMA", "CDMA1x", "EDGE", "EVDO"};
  for (int i = 0; i < 5; ++i)
    if (!scan.FirstInt(kKeys[i], fields[i])) return false;
  char net[64];
  if (scan.First("NetType", net, sizeof net)) {
    for (uint32_t i = 0; i < 5; ++i)
      if (std::strcmp(net, kKeys[i]) == 0) {
        out.dwNetType = i + 1;
        break;
      }
  }
  out.dwSize = sizeof out;
  std::memcpy(r, &out, sizeof out);
  return true;
}

}  // namespace

bool ConvertDevStateReply(const DevStateReplyTarget& t, const uint8_t* data, int32_t length, intptr_t param,
                          uint32_t* retLen) {
  if (t.buffer == nullptr || retLen == nullptr || data == nullptr || length < 0) return false;
  uint8_t* out = static_cast<uint8_t*>(t.buffer);
  switch (t.type) {
    case 1: {
      if (length != 32 || t.size < sizeof(QVNET_DEVSTATE_ALARM_CHANNEL_INFO)) return false;
      QVNET_DEVSTATE_ALARM_CHANNEL_INFO r;
      std::memset(&r, 0, sizeof r);
      r.dwChannelCount = static_cast<uint32_t>(std::max(t.channelCount, 0));
      r.dwAlarmInCount = static_cast<uint32_t>(std::max(t.alarmInCount, 0));
      const uint32_t alarms = reckit::GetU32(data + 16), set2 = reckit::GetU32(data + 20), set1 = reckit::GetU32(data + 24);
      const uint32_t inputs = std::min<uint32_t>(r.dwAlarmInCount, 32), channels = std::min<uint32_t>(r.dwChannelCount, 32);
      for (uint32_t i = 0; i < inputs; ++i) r.byAlarmIn[i] = (alarms >> i) & 1;
      for (uint32_t i = 0; i < channels; ++i) {
        r.byChannelSet1[i] = (set1 >> i) & 1;
        r.byChannelSet2[i] = (set2 >> i) & 1;
      }
      std::memcpy(out, &r, sizeof r);
      *retLen = sizeof r;
      return true;
    }
    case 2:
    case 3: {
      if (t.size < 16) return false;
      uint32_t mask = 0;
      if (t.type == 2) {
        if (length != 4 || param != 0) return false;
        mask = reckit::GetU32(data);
      } else {
        if (length != 32) return false;
        mask = reckit::GetU32(data + 9);
      }
      for (uint32_t i = 0; i < 16; ++i) out[i] = (mask >> i) & 1;
      *retLen = 16;
      return true;
    }
    case 5: {
      if (t.size < sizeof(QVNET_DEVSTATE_BUSY_INFO) || length != 96 || !HeadIs(data, length, kDevStateClass, 11))
        return false;
      QVNET_DEVSTATE_BUSY_INFO r;
      r.dwBusy = data[33] > 50 ? 1 : 0;
      r.dwValue1 = data[35];
      r.dwValue2 = data[34];
      std::memcpy(out, &r, sizeof r);
      *retLen = sizeof r;
      return true;
    }
    case 6: {
      std::string text;
      if (!HeadIs(data, length, kDevStateClass, 12) || !PayloadText(data, length, 1, 1024, &text)) return false;
      const uint32_t capacity = t.size / 4;
      std::vector<std::pair<int32_t, int32_t>> values;
      for (const std::vector<std::string>& f : ListItems(text)) {
        if (f.size() != 3) return false;  // the whole reply is dropped
        const int32_t index = ParseDecimal(f[0].c_str()), zero = ParseDecimal(f[1].c_str());
        if (index >= 0 && static_cast<uint32_t>(index) < capacity && zero == 0)
          values.emplace_back(index, ParseDecimal(f[2].c_str()));
      }
      for (const auto& v : values) std::memcpy(out + 4 * static_cast<size_t>(v.first), &v.second, 4);
      *retLen = 4 * std::min<uint32_t>(capacity, 16);
      return true;
    }
    case 7: {
      std::string text;
      if (!HeadIs(data, length, kDevStateClassAddresses, 11) || !PayloadText(data, length, 1, 0xFFFFFFFFu, &text))
        return false;
      if (t.size < 4) return false;
      std::memset(out, 0, t.size);
      uint32_t capacity = t.size / 4 - 1, count = 0, stored = 0;
      for (const std::vector<std::string>& f : ListItems(text)) {
        if (f.size() != 2) continue;
        ++count;
        if (capacity > 0) {
          const uint32_t addr = OSInetAddr(f[1].c_str());
          std::memcpy(out + 4 + 4 * static_cast<size_t>(stored++), &addr, 4);
          --capacity;
        }
      }
      std::memcpy(out, &count, 4);
      *retLen = capacity > 0 ? 4 + 4 * count : t.size / 4 * 4;
      return true;
    }
    case 12: {
      if (t.size < sizeof(QVNET_DEVSTATE_CHANNEL_STATE_INFO)) return false;
      QVNET_DEVSTATE_CHANNEL_STATE_INFO r;
      if (!ConvertChannelState(data, length, &r)) return false;
      std::memcpy(out, &r, sizeof r);
      *retLen = sizeof r;
      return true;
    }
    case 23: {
      if (t.size < sizeof(QVNET_DEVSTATE_MOBILE_SIGNAL_INFO)) return false;
      QVNET_DEVSTATE_MOBILE_SIGNAL_INFO r;
      if (!ConvertMobileSignal(data, length, &r)) return false;
      std::memcpy(out, &r, sizeof r);
      *retLen = sizeof r;
      return true;
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------------------
// Texts

namespace {

const char* const kLanguages[] = {
    "English",  "SimpChinese", "TradChinese", "Italian",   "Spanish",   "Japanese",   "Russian", "French",
    "German",   "Portugal",    "Turkey",      "Poland",    "Romanian",  "Hungarian",  "Finnish", "Estonian",
    "Korean",   "Farsi",       "Dansk",       "Czechish",  "Bulgaria",  "Slovakian",  "Slovenia", "Croatian",
    "Dutch",    "Greek",       "Ukrainian",   "Swedish",   "Serbian",   "Vietnamese", "Lithuanian", "Filipino",
    "Arabic",   "Catalan",     "Latvian",     "Thai",      "Heb",       "Bosnian"};

// Copies a word into a field, cut to fit on a whole UTF-8 character.
void CopyCut(const std::string& word, char* field, size_t fieldSize) {
  std::memset(field, 0, fieldSize);
  const size_t n = std::min(word.size(), fieldSize - 1);
  std::memcpy(field, word.data(), n);
  TruncateUtf8(field, static_cast<int>(n));
}

}  // namespace

int32_t LanguageNumber(const char* name) {
  if (name == nullptr || name[0] == '\0') return -1;
  for (size_t i = 0; i < sizeof kLanguages / sizeof kLanguages[0]; ++i)
    if (std::strcmp(name, kLanguages[i]) == 0) return static_cast<int32_t>(i);
  return -1;
}

int32_t ParseLanguageList(const char* text, QVNET_DEVSTATE_LANGUAGE_LIST* record) {
  if (text == nullptr || record == nullptr) return -1;
  std::memset(record, 0, sizeof *record);
  CStrParse items;
  items.SetSeparator("&&");
  if (!items.Parse(text)) return -1;
  CStrParse words;
  words.SetSeparator("|");
  if (!words.Parse(items.GetWord(0))) return -1;
  for (const std::string& w : words.Words()) {
    const int32_t n = LanguageNumber(w.c_str());
    if (n < 0) continue;
    if (record->dwCount >= sizeof record->byLanguage) break;
    record->byLanguage[record->dwCount++] = static_cast<unsigned char>(n);
  }
  return 0;
}

uint32_t ParseVideoStandards(const char* text, size_t length) {
  CReplyScanner scan(text, length);
  uint32_t bits = 0;
  char value[64];
  bool first = true;
  for (;;) {
    if (!scan.Next("SupportItem", value, sizeof value)) return first ? 3 : bits;
    first = false;
    if (std::strcmp(value, "PAL") == 0)
      bits |= 1;
    else if (std::strcmp(value, "NTSC") == 0)
      bits |= 2;
    else
      return 3;
  }
}

int32_t ParseTwoTexts(const char* text, QVNET_DEVSTATE_TWO_TEXTS_INFO* record) {
  if (text == nullptr || record == nullptr) return -1;
  CStrParse words;
  words.SetSeparator("::");
  if (!words.Parse(text) || words.Size() < 2) return -1;
  CopyCut(words.GetWord(0), record->szFirst, sizeof record->szFirst);
  CopyCut(words.GetWord(1), record->szSecond, sizeof record->szSecond);
  return 0;
}

namespace {

// Splits a text into exactly `n` or more words; false when fewer.
bool SplitInto(const std::string& text, const char* separator, size_t n, std::vector<std::string>* out) {
  CStrParse p;
  p.SetSeparator(separator);
  if (!p.Parse(text) || p.Words().size() < n) return false;
  *out = p.Words();
  return true;
}

bool ToAnsiName(const std::string& word, char* field, size_t fieldSize) {
  if (word.size() > 31) return false;
  std::memset(field, 0, fieldSize);
  return Utf8ToAnsi(word.c_str(), field, static_cast<int>(fieldSize)) >= 0;
}

}  // namespace

int32_t ParseNamedItemTable(const char* text, QVNET_DEVSTATE_NAMED_ITEM_TABLE* record) {
  if (text == nullptr || record == nullptr) return -1;
  std::memset(record, 0, sizeof *record);
  if (text[0] == '\0') return -1;
  CStrParse items;
  items.SetSeparator("&&");
  if (!items.Parse(text)) return -1;
  const size_t count = std::min<size_t>(items.Words().size(), 32);
  for (size_t i = 0; i < count; ++i) {
    QVNET_DEVSTATE_NAMED_ITEM& item = record->stItem[i];
    std::vector<std::string> words, parts, slash, dash;
    if (!SplitInto(items.Words()[i], "::", 4, &words)) return -1;
    if (!ToAnsiName(words[0], item.szName, sizeof item.szName)) return -1;
    if (!ToAnsiName(words[1], item.szName2, sizeof item.szName2)) return -1;
    if (!SplitInto(words[2], " ", 2, &parts)) return -1;
    if (!SplitInto(parts[0], "/", 2, &slash) || !SplitInto(parts[1], "-", 3, &dash)) return -1;
    for (int k = 0; k < 2; ++k) item.nSlash[k] = ParseDecimal(slash[k].c_str());
    for (int k = 0; k < 3; ++k) item.nDash[k] = ParseDecimal(dash[k].c_str());
    const int32_t n = ParseDecimal(words[3].c_str());
    if (n < 0 || static_cast<size_t>(n) > words.size() - 4) return -1;  // more sub-entries than words
    const uint32_t kept = std::min<uint32_t>(static_cast<uint32_t>(n), 32);
    for (uint32_t j = 0; j < kept; ++j) {
      std::vector<std::string> f;
      if (!SplitInto(words[4 + j], ":", 3, &f)) return -1;
      if (f[1].size() > 31) return -1;
      QVNET_DEVSTATE_NAMED_SUBENTRY& sub = item.stSub[j];
      sub.nValue1 = ParseDecimal(f[0].c_str());
      std::memcpy(sub.szText, f[1].data(), f[1].size());
      sub.nValue2 = ParseDecimal(f[2].c_str());
    }
    item.dwSubCount = kept;
    record->dwCount = static_cast<uint32_t>(i + 1);
  }
  return 0;
}

int32_t ParseSnapAbility(const char* text, QVNET_DEVSTATE_SNAP_ABILITY_INFO* record) {
  if (text == nullptr || record == nullptr) return -1;
  CStrParse words;
  words.SetSeparator("&");
  if (!words.Parse(text) || words.Size() < 3 || words.GetWord(0) != "SNAP") return -1;
  std::memset(record, 0, sizeof *record);
  const size_t entries = std::min<size_t>(words.Words().size() - 2, 32);
  for (size_t k = 0; k < entries; ++k) {
    QVNET_DEVSTATE_SNAP_ENTRY& e = record->stEntry[k];
    CStrParse parts;
    parts.SetSeparator("::");
    parts.Parse(words.Words()[k + 2]);
    for (const std::string& part : parts.Words()) {
      CStrParse f;
      f.SetSeparator(":");
      if (!f.Parse(part) || f.Size() == 0) continue;
      const std::vector<std::string>& v = f.Words();
      const std::string& name = v[0];
      unsigned char* array = nullptr;
      size_t width = 0;
      uint32_t* countField = nullptr;
      if (name == "SIZE") {
        for (size_t i = 1; i < v.size(); ++i) {
          const int32_t bit = ParseDecimal(v[i].c_str());
          if (bit >= 0 && bit < 32) e.dwSizeMask |= 1u << bit;
        }
        continue;
      }
      if (name == "FREQUENCE") array = e.byFrequency, width = sizeof e.byFrequency, countField = &e.dwFrequencyCount;
      if (name == "MODE") array = e.byMode, width = sizeof e.byMode, countField = &e.dwModeCount;
      if (name == "FORMAT") array = e.byFormat, width = sizeof e.byFormat, countField = &e.dwFormatCount;
      if (name == "QUALITY") array = e.byQuality, width = sizeof e.byQuality, countField = &e.dwQualityCount;
      if (array != nullptr) {
        const size_t n = std::min(v.size() - 1, width);
        for (size_t i = 0; i < n; ++i) array[i] = static_cast<unsigned char>(ParseDecimal(v[i + 1].c_str()));
        *countField = static_cast<uint32_t>(n);
      } else if (v.size() == 1) {
        e.nNumber = ParseDecimal(name.c_str());
      }
    }
  }
  record->dwCount = static_cast<uint32_t>(entries);
  return 0;
}

namespace {

// A device name into a host field: ASCII is the same in every host code page, so it
// is copied as it is; anything else goes through the converter.
void NameToHost(const char* utf8, char* field, int fieldSize) {
  size_t n = 0;
  while (utf8[n] != '\0' && static_cast<unsigned char>(utf8[n]) < 0x80) ++n;
  if (utf8[n] == '\0' && n < static_cast<size_t>(fieldSize)) {
    std::memcpy(field, utf8, n + 1);
    return;
  }
  Utf8ToAnsi(utf8, field, fieldSize);
}

}  // namespace

void ParseTradeTypes(const char* text, size_t length, QVNET_DEVSTATE_TRADE_TYPE_LIST* record) {
  if (record == nullptr) return;
  std::memset(record, 0, sizeof *record);
  if (text == nullptr) return;
  CReplyScanner scan(text, length);
  char value[64];
  while (record->dwTradeCount < 1024 && scan.Next("SupportTradeType", value, sizeof value))
    NameToHost(value, record->szTrade[record->dwTradeCount++], 64);
  scan.Rewind();
  while (record->dwExceptionCount < 1024 && scan.Next("SupportExceptionType", value, sizeof value))
    NameToHost(value, record->szException[record->dwExceptionCount++], 64);
}
