/*
 * Turns one engine report, a kind number with raw bytes, into a message command and a byte
 * payload. ConvertAlarmReport clears the message, then chooses by kind: check the length and copy,
 * spread a bit mask over bytes, or pass the report to ConvertGroups or ConvertText. Text reports
 * are first copied into a bounded string, then searched for keys whose values are read as numbers.
 * The only state that outlives a call is the caller's table of group masks, which ConvertGroups
 * updates and reads back. Nothing here locks that table, so calls sharing one must not overlap.
 */
#include "alarm/alarm_convert.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <strings.h>

#include "core/text_utils.h"
#include "qvnetsdk.h"

namespace {

constexpr int32_t kTextValueSize = 64;  // a text value is at most 63 characters
constexpr size_t kMaxChannelEntries = 1024;

void PutU32(uint8_t* out, uint32_t v) { std::memcpy(out, &v, sizeof v); }

// Copying with memcpy allows any alignment of the report data; the byte order is the host's.
uint32_t GetU32(const uint8_t* in) {
  uint32_t v = 0;
  std::memcpy(&v, in, sizeof v);
  return v;
}

// Byte i = bit i of the mask, for i < n.
void MaskBytes(uint32_t mask, int n, std::vector<uint8_t>* out) {
  // n must not exceed 32, as a shift by the full width of the mask is undefined.
  out->assign(static_cast<size_t>(n), 0);
  for (int i = 0; i < n; ++i) (*out)[static_cast<size_t>(i)] = static_cast<uint8_t>((mask >> i) & 1u);
}

// A decimal number: leading blanks, an optional sign, the digits up to the first
// other character; 0 without digits; saturates at the 32-bit range.
int32_t ReadDecimal(const char* text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  while (*p >= '0' && *p <= '9') {
    value = value * 10 + (*p++ - '0');
    // Capping after every digit keeps the 64-bit value from overflowing on long input. The cap is
    // one above INT32_MAX so that INT32_MIN stays reachable: "-3000000000" is capped to 2147483648
    // and negated, while "3000000000" ends at 2147483647.
    if (value > 0x80000000LL) value = 0x80000000LL;
  }
  if (negative) value = -value;
  return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, value)));
}

// The engine's text as a NUL-terminated copy; dropTail removes the last two bytes
// (kinds 113 and 118 end their text that way) when the text has 3 or more.
std::string TextCopy(const uint8_t* data, int32_t length, bool dropTail) {
  if (data == nullptr || length <= 0) return std::string();
  size_t n = static_cast<size_t>(length);
  if (dropTail && n >= 3) n -= 2;
  const char* text = reinterpret_cast<const char*>(data);
  // The report need not end in NUL, so the search for one is bounded by n; text after an embedded
  // NUL is dropped.
  return std::string(text, strnlen(text, n));
}

// The value of key (ended by CR LF) from `from` on: a pointer to the value inside
// the text (for a search that goes on after it) and the value in value, or null.
const char* Value(const char* from, const char* key, char (&value)[kTextValueSize]) {
  return CopyTextBetweenMarkers(from, key, "\r\n", value, kTextValueSize);
}

// A missing key is no failure for kinds 113, 114, 117 and 118: the message goes out with zeros or
// an empty list. Only kind 354 refuses its text.
bool ConvertText(int32_t kind, const uint8_t* data, int32_t length, const AlarmDeviceView& device, AlarmMessage* out) {
  char value[kTextValueSize];
  switch (kind) {
    case 113: {
      const std::string text = TextCopy(data, length, true);
      uint8_t ability = 0;
      if (length >= 3 && Value(text.c_str(), "DecoderAbility:", value) != nullptr)
        ability = static_cast<uint8_t>(ReadDecimal(value));
      out->nCommand = QVNET_MSG_DECODER_ABILITY;
      out->data.assign(1, ability);
      return true;
    }
    case 114: {
      const std::string text = TextCopy(data, length, false);
      QVNET_FIBER_STATE record{};
      const char* at = text.c_str();
      // The count is tested first, so a full record ends the loop before another value could be
      // written past byState. Each search resumes from the previous value, which is what moves the
      // loop forward.
      while (record.dwCount < sizeof(record.byState) && (at = Value(at, "FiberState:", value)) != nullptr)
        record.byState[record.dwCount++] = static_cast<uint8_t>(ReadDecimal(value));
      out->nCommand = QVNET_MSG_FIBER_STATE;
      out->data.resize(sizeof record);
      std::memcpy(out->data.data(), &record, sizeof record);
      return true;
    }
    case 117: {
      const std::string text = TextCopy(data, length, false);
      QVNET_DSP_STATE record{};
      if (Value(text.c_str(), "DSPState:", value) != nullptr) record.nDspState = ReadDecimal(value);
      if (record.nDspState > 0) {
        const char* errors = Value(text.c_str(), "ErrorID:", value);
        if (errors != nullptr) {
          CStrParse parse;
          parse.SetSeparator("&");
          if (parse.Parse(value))
            for (int i = 0; i < parse.Size(); ++i)
              record.dwErrorMask |= 1u << (static_cast<uint32_t>(parse.GetInt(i)) % 32u);
          // The search starts at the ErrorID value, so a DecodeChannel key standing before it is
          // not found, and without an ErrorID both masks stay 0.
          if (Value(errors, "DecodeChannel:", value) != nullptr && parse.Parse(value)) {
            for (int i = 0; i < parse.Size(); ++i) {
              const uint32_t c = static_cast<uint32_t>(parse.GetInt(i));
              // Channels count from 1: channel 1 sets bit 0, and channel 33 wraps round to bit 0
              // as well. Zero is left out because 0 - 1 wraps and would set bit 31.
              if (c != 0) record.dwDecodeChannel |= 1u << ((c - 1u) % 32u);
            }
          }
        }
      }
      out->nCommand = QVNET_MSG_DSP_STATE;
      out->data.resize(sizeof record);
      std::memcpy(out->data.data(), &record, sizeof record);
      return true;
    }
    case 118: {
      const std::string text = TextCopy(data, length, true);
      // A negative channel count becomes 0, which yields an empty list and still succeeds.
      const size_t room = std::min(kMaxChannelEntries, static_cast<size_t>(std::max(device.nChannels, 0)));
      out->nCommand = QVNET_MSG_CHANNEL_LIST;
      out->data.clear();
      const char* at = text.c_str();
      size_t entries = 0;
      while (entries < room && (at = Value(at, "Channel:", value)) != nullptr) {
        QVNET_CHANNEL_LIST_ENTRY entry{};
        entry.dwChannel = static_cast<uint32_t>(ReadDecimal(value));
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&entry);
        // Entries are appended with no count in front, so the number of entries follows from the
        // payload size alone.
        out->data.insert(out->data.end(), bytes, bytes + sizeof entry);
        ++entries;
      }
      return true;
    }
    case 354: {
      const std::string text = TextCopy(data, length, false);
      if (text.empty()) return false;
      CStrParse items;
      items.SetSeparator("&&");
      if (!items.Parse(text)) return false;
      for (const std::string& item : items.Words())
        if (item.empty()) return false;
      QVNET_AUDIO_ALARM_LIST list{};
      // Entries beyond the 32nd are dropped, though an empty item among them has already refused
      // the whole report.
      const size_t count = std::min<size_t>(items.Words().size(), 32);
      list.dwCount = static_cast<uint32_t>(count);
      CStrParse parts;
      parts.SetSeparator("::");
      for (size_t i = 0; i < count; ++i) {
        const std::string& item = items.Words()[i];
        parts.Parse(item);
        list.struEntry[i].dwNumber = static_cast<uint32_t>(parts.GetInt(0));
        const std::string level = parts.Size() > 1 ? parts.GetWord(1) : std::string();
        list.struEntry[i].bHigh = strcasecmp(level.c_str(), "Audio-High") == 0 ? 1 : 0;
      }
      out->nCommand = QVNET_MSG_AUDIO_ALARM;
      out->data.resize(sizeof list);
      std::memcpy(out->data.data(), &list, sizeof list);
      return true;
    }
    default:
      return false;
  }
}

// Kinds 101 to 104: one byte per input or channel.
bool ConvertGroups(int32_t kind, uint32_t mask, const AlarmDeviceView& device, AlarmMessage* out) {
  // Relies on the four commands being consecutive: kind 103 gives 0x2103.
  out->nCommand = 0x2101 + (kind - 101);
  if (!AlarmUsesGroups(kind, device)) {
    MaskBytes(mask, 16, &out->data);
    return true;
  }
  if (device.nGroup < 0 || device.nGroup >= QVDVR_ALARM_STATE_GROUPS || device.pStateTable == nullptr) return false;
  uint32_t* table = device.pStateTable;
  // A report carries the mask of one group only, but the payload covers all groups, so the other
  // groups come from earlier reports kept in the table. With 40 channels, group 1 and mask 0x5,
  // bytes 32 and 34 become 1 while bytes 0 to 31 repeat table[0].
  table[device.nGroup] = mask;
  // Raising kAlarmMaxGroupBytes requires a table with one word for every 32 bytes of payload.
  const int32_t count =
      std::min(kAlarmMaxGroupBytes, std::max(0, kind == 101 ? device.nAlarmIn : device.nChannels));
  out->data.assign(static_cast<size_t>(count), 0);
  for (int32_t i = 0; i < count; ++i)
    out->data[static_cast<size_t>(i)] = static_cast<uint8_t>((table[i / 32] >> (i % 32)) & 1u);
  return true;
}

}  // namespace

// Callers must go by the result, not by nCommand: a group report refused for its group number or
// table leaves the command already set.
bool ConvertAlarmReport(int32_t kind, const uint8_t* data, int32_t length, const AlarmDeviceView& device,
                        AlarmMessage* out) {
  if (out == nullptr) return false;
  out->nCommand = 0;
  out->data.clear();
  // Kinds 119 and 120 carry no payload and ignore data and length, so a negative length is
  // accepted for them.
  if (length < 0 && kind != 119 && kind != 120) return false;
  auto exact = [&](int32_t n) { return data != nullptr && length == n; };
  // Does no checks of its own; each use stands behind a test of data and length, and && keeps it
  // from running when that test fails.
  auto copy = [&](int32_t command) {
    out->nCommand = command;
    out->data.assign(data, data + length);
    return true;
  };
  switch (kind) {
    case 0: return exact(104) && copy(QVNET_MSG_ALARM_1100);
    case 1: return exact(4) && copy(QVNET_MSG_ALARM_1103);
    case 2:
      if (!exact(1)) return false;
      out->nCommand = QVNET_MSG_ALARM_1102;
      out->data.resize(4);
      PutU32(out->data.data(), data[0]);
      return true;
    case 3: return exact(16) && copy(QVNET_MSG_ALARM_1101);
    case 4: {
      if (!exact(2)) return false;
      out->nCommand = QVNET_MSG_ALARM_1104;
      // The low byte comes first whatever the host: bytes 0x01, 0x80 make 0x8001, which sets
      // payload bytes 0 and 15.
      MaskBytes(static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8), 16, &out->data);
      return true;
    }
    case 5: return exact(16) && copy(QVNET_MSG_ALARM_1105);
    case 101: case 102: case 103: case 104:
      return exact(4) && ConvertGroups(kind, GetU32(data), device, out);
    case 105: case 106: case 107: case 110: case 111: case 112: case 115: case 116: {
      if (!exact(4)) return false;
      int bytes = 16;
      switch (kind) {
        case 105: out->nCommand = QVNET_MSG_ALARM_2105; break;
        case 106: out->nCommand = QVNET_MSG_ALARM_2106; bytes = 1; break;
        case 107: out->nCommand = QVNET_MSG_ALARM_2107; bytes = 32; break;
        case 110: out->nCommand = QVNET_MSG_ALARM_210A; break;
        case 111: out->nCommand = QVNET_MSG_ALARM_210B; break;
        case 112: out->nCommand = QVNET_MSG_ALARM_210C; break;
        case 115: out->nCommand = QVNET_MSG_ALARM_2111; break;
        default: out->nCommand = QVNET_MSG_ALARM_2112; break;
      }
      MaskBytes(GetU32(data), bytes, &out->data);
      return true;
    }
    case 113: case 114: case 117: case 118: case 354:
      return ConvertText(kind, data, length, device, out);
    case 119: out->nCommand = QVNET_MSG_ALARM_2118; return true;
    case 120: out->nCommand = QVNET_MSG_ALARM_2117; return true;
    case 256: {
      // Zero length is a valid empty list, even with null data; a partial 8-byte entry refuses the
      // report.
      if (length % 8 != 0 || (length > 0 && data == nullptr)) return false;
      QVNET_ALARM_ENTRY_LIST list{};
      // Entries past the 20th are cut: 200 bytes hold 25 entries, of which 20 (160 bytes) are
      // copied. The payload is always the full list structure, with unused entries zero.
      const int32_t entries = std::min<int32_t>(length / 8, 20);
      list.dwCount = static_cast<uint32_t>(entries);
      if (entries > 0) std::memcpy(list.byEntry, data, static_cast<size_t>(entries) * 8);
      out->nCommand = QVNET_MSG_ALARM_210E;
      out->data.resize(sizeof list);
      std::memcpy(out->data.data(), &list, sizeof list);
      return true;
    }
    // Kinds 260, 262 and 263 set a minimum length only; a longer report is copied whole, so the
    // payload size can vary.
    case 260: return data != nullptr && length >= 300 && copy(QVNET_MSG_IVA_ALARM);
    case 261:
      if (data == nullptr || length < 16) return false;
      out->nCommand = QVNET_MSG_ALARM_2113;
      out->data.assign(1, data[15]);
      return true;
    case 262: return data != nullptr && length >= 840 && copy(QVNET_MSG_IVA_STAFFCOUNT_ALARM);
    case 263: return data != nullptr && length >= 392 && copy(QVNET_MSG_IVA_PLATEID_ALARM);
    default: return false;
  }
}
