// The device-state types assembled from system-information queries and configuration
// blocks: 9 (talk encodings), 10, 11, 13, 14, 15 (identity), 16 (languages), 17 (video
// standards), 18, 19 (named item table), 21 (snapshot abilities) and 30.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "config/dev_config.h"
#include "config/dev_state_parse.h"
#include "config/record_kit.h"
#include "config/reply_waiter.h"
#include "config/text_request.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/text_utils.h"

namespace {

constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr int32_t kTooSmall = QvErrorCode(QVNET_ERROR_BUFFER_TOO_SMALL);
constexpr int32_t kBadReply = QvErrorCode(QVNET_ERROR_BAD_REPLY);
constexpr int32_t kNoMemory = QvErrorCode(QVNET_ERROR_SYSTEM);

// A zeroed heap buffer of n bytes plus a terminating NUL, or null.
std::unique_ptr<char[]> TextBuffer(size_t n) {
  std::unique_ptr<char[]> b(new (std::nothrow) char[n + 1]);
  if (b) std::memset(b.get(), 0, n + 1);
  return b;
}

// Copies a device text of at most n bytes into a field, cut on a whole character.
void CopyText(const char* text, size_t n, char* field, size_t fieldSize) {
  std::memset(field, 0, fieldSize);
  const size_t len = std::min(strnlen(text, n), fieldSize - 1);
  std::memcpy(field, text, len);
  TruncateUtf8(field, static_cast<int>(len));
}

}  // namespace

int32_t CDevConfig::QueryTalkEncodeList(LoginHandle login, QVNET_DEVSTATE_TALK_ENCODE_LIST* record,
                                        int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (record == nullptr) return kInvalidArg;
  std::memset(record, 0, sizeof *record);
  constexpr uint32_t kReplySize = 2336;
  std::unique_ptr<uint8_t[]> reply(new (std::nothrow) uint8_t[kReplySize]);
  if (!reply) return kNoMemory;
  uint32_t length = 0;
  const int32_t status = QuerySysInfo(login, kSysInfoTalkEncodes, reply.get(), kReplySize, &length, waitMs);
  uint32_t mask = 0;
  if (status >= 0 && length >= 32 && length <= kReplySize && (length - 32) % 72 == 0) {
    const uint32_t count = std::min<uint32_t>({reply[0], (length - 32) / 72, 32});
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* item = reply.get() + 32 + 72 * i;
      QVNET_DEVSTATE_TALK_ENCODE& e = record->stEncode[i];
      e.dwEncodeType = reckit::GetU16(item);
      e.dwBits = reckit::GetU16(item + 2);
      e.dwSampleRate = reckit::GetU32(item + 4);
      if (e.dwEncodeType < 32) mask |= 1u << e.dwEncodeType;
    }
    record->dwCount = count;
  } else {
    record->dwCount = 1;
    record->stEncode[0].dwEncodeType = 0;
    record->stEncode[0].dwBits = 8;
    record->stEncode[0].dwSampleRate = 8000;
    mask = 1;
  }
  if (device->fn->set_info != nullptr) device->fn->set_info(device, info_talk_encode_mask, mask);
  return 0;
}

int32_t CDevConfig::QueryNamedItemTable(LoginHandle login, QVNET_DEVSTATE_NAMED_ITEM_TABLE* record,
                                        int32_t waitMs) {
  if (login == 0 || record == nullptr) return kInvalidArg;
  std::memset(record, 0, sizeof *record);
  constexpr uint32_t kReplySize = 2048;
  std::unique_ptr<char[]> text = TextBuffer(kReplySize);
  if (!text) return -1;
  uint32_t length = 0;
  const int32_t status = QuerySysInfo(login, kSysInfoNamedItems, text.get(), kReplySize, &length, waitMs);
  if (status < 0 || length == 0) return -1;
  text[std::min(length, kReplySize)] = '\0';
  return ParseNamedItemTable(text.get(), record);
}

int32_t CDevConfig::QueryDevStateSysInfo(LoginHandle login, qvdvr_dev* device, int32_t type, void* buffer,
                                         uint32_t size, uint32_t* retLen, int32_t waitMs) {
  uint8_t* out = static_cast<uint8_t*>(buffer);
  switch (type) {
    case 9: {
      if (size < sizeof(QVNET_DEVSTATE_TALK_ENCODE_LIST)) return kTooSmall;
      if (QueryTalkEncodeList(login, static_cast<QVNET_DEVSTATE_TALK_ENCODE_LIST*>(buffer), waitMs) < 0)
        return QvErrorCode(QVNET_ERROR_DEVICE_QUERY);
      *retLen = sizeof(QVNET_DEVSTATE_TALK_ENCODE_LIST);
      return 0;
    }
    case 10: {
      if (size < sizeof(QVNET_DEVSTATE_VALUE_TABLE)) return kInvalidArg;
      constexpr uint32_t kReplySize = 2704;
      std::vector<uint8_t> reply(kReplySize, 0);
      uint32_t length = 0;
      const int32_t status = QuerySysInfo(login, kSysInfoTable13, reply.data(), kReplySize, &length, waitMs);
      if (status < 0) return status;
      if (length < 144 || length > kReplySize || reckit::GetU32(reply.data() + 4) > 32) return kBadReply;
      QVNET_DEVSTATE_VALUE_TABLE table;
      std::memset(&table, 0, sizeof table);
      const uint32_t count = reckit::GetU32(reply.data() + 4);
      uint32_t filled = 0;
      for (uint32_t i = 0; i < count && 144 + 80 * (i + 1) <= length; ++i) {
        const uint8_t* e = reply.data() + 144 + 80 * i;
        table.stEntry[i].dwValue1 = reckit::GetU32(e + 8);
        table.stEntry[i].dwValue2 = reckit::GetU32(e + 12);
        table.stEntry[i].byValid = 1;
        ++filled;
      }
      table.dwCount = filled;
      std::memcpy(out, &table, sizeof table);
      *retLen = sizeof table;
      return status;
    }
    case 11: {
      if (size < sizeof(QVNET_DEVSTATE_TEXT_TABLE)) return kInvalidArg;
      constexpr uint32_t kReplySize = 6144;
      std::vector<uint8_t> reply(kReplySize, 0);
      uint32_t length = 0;
      const int32_t status = QuerySysInfo(login, kSysInfoTable6, reply.data(), kReplySize, &length, waitMs);
      if (status < 0) return status;
      if (length % 192 != 0 || length / 192 > 32 || length > kReplySize) return kBadReply;
      QVNET_DEVSTATE_TEXT_TABLE table;
      std::memset(&table, 0, sizeof table);
      table.dwCount = length / 192;
      for (uint32_t i = 0; i < table.dwCount; ++i) {
        const uint8_t* e = reply.data() + 192 * i;
        for (int k = 0; k < 4; ++k) table.stEntry[i].dwValue[k] = reckit::GetU32(e + 40 + 4 * k);
        std::memcpy(table.stEntry[i].szText, e + 8, 32);
      }
      std::memcpy(out, &table, sizeof table);
      *retLen = sizeof table;
      return status;
    }
    case 13:
    case 14: {
      if (type == 14 && size < 136) return kTooSmall;
      return QuerySysInfo(login, type == 13 ? kSysInfoBlock12 : kSysInfoBlock16, buffer, size, retLen, waitMs);
    }
    case 15: {
      if (size < sizeof(QVNET_DEVSTATE_IDENTITY_INFO)) return kTooSmall;
      std::memset(buffer, 0, size);
      uint8_t attrs[32] = {};
      uint32_t length = 0;
      if (QuerySysInfo(login, kSysInfoAttributes, attrs, sizeof attrs, &length, waitMs) < 0 || length != 32)
        return QvErrorCode(QVNET_ERROR_GET_DEVICE_ATTR);
      QVNET_DEVSTATE_IDENTITY_INFO id;
      std::memset(&id, 0, sizeof id);
      id.dwVersion = static_cast<uint32_t>(reckit::GetU16(attrs + 12)) << 16 | attrs[14] << 8 | attrs[15];
      if (device->fn->get_device_type != nullptr)
        id.byDeviceType = static_cast<unsigned char>(device->fn->get_device_type(device));
      id.byAttr31 = attrs[31];
      id.byAttr29 = attrs[29];
      if (device->fn->get_info != nullptr) {
        uint32_t version = 0;
        device->fn->get_info(device, info_protocol_version, &version);
        id.dwProtocolVersion = version;
      }
      struct TextPart {
        uint32_t subtype, capacity;
        char* field;
        size_t fieldSize;
      };
      const TextPart parts[] = {{kSysInfoVersion, 64, id.szSoftwareVersion, sizeof id.szSoftwareVersion},
                                {kSysInfoSerial, 64, id.szSerial, sizeof id.szSerial},
                                {kSysInfoShortText, 32, id.szShortText, sizeof id.szShortText}};
      for (const TextPart& p : parts) {
        char text[65] = {};
        uint32_t n = 0;
        if (QuerySysInfo(login, p.subtype, text, p.capacity, &n, waitMs) >= 0 && n > 0)
          CopyText(text, std::min(n, p.capacity), p.field, p.fieldSize);
      }
      std::memcpy(out, &id, sizeof id);
      *retLen = sizeof id;
      return 0;
    }
    case 16: {
      if (size < sizeof(QVNET_DEVSTATE_LANGUAGE_LIST)) return kInvalidArg;
      char text[1025] = {};
      uint32_t length = 0;
      if (QuerySysInfo(login, kSysInfoLanguages, text, 1024, &length, waitMs) < 0 || length == 0) return -1;
      QVNET_DEVSTATE_LANGUAGE_LIST list;
      if (ParseLanguageList(text, &list) < 0) return -1;
      std::memcpy(out, &list, sizeof list);
      *retLen = sizeof list;
      return 0;
    }
    case 17: {
      if (size < sizeof(QVNET_DEVSTATE_VIDEO_INFO)) return kTooSmall;
      std::memset(buffer, 0, size);
      QVNET_DEVSTATE_VIDEO_INFO v;
      std::memset(&v, 0, sizeof v);
      uint8_t words[8] = {};
      uint32_t length = 0;
      if (QueryConfig(login, 210, 0, words, sizeof words, &length, waitMs) < 0 || length != 8)
        return QvErrorCode(QVNET_ERROR_GETCFG_DEVICE_EXT);
      v.dwBlock210Word2 = reckit::GetU32(words + 4);
      v.dwBlock210Word1 = reckit::GetU32(words);
      constexpr uint32_t kExtSize = 16640;
      std::unique_ptr<uint8_t[]> ext(new (std::nothrow) uint8_t[kExtSize]);
      if (!ext) return -1;
      std::memset(ext.get(), 0, kExtSize);
      length = 0;
      if (QueryConfig(login, 210, 1, ext.get(), kExtSize, &length, waitMs) >= 0 && length > 8) {
        v.dwExtWord = reckit::GetU32(ext.get());
        std::memcpy(v.byExt, ext.get() + 4, std::min<uint32_t>(128, length - 4));
      } else {
        v.dwExtWord = 1;
      }
      ext.reset();
      length = 0;
      uint8_t block16[388] = {};
      if (QueryConfig(login, 16, 0, block16, sizeof block16, &length, waitMs) >= 0 && length == sizeof block16)
        std::memcpy(v.byBlock16, block16, sizeof block16);
      std::vector<uint8_t> table(1024, 0);
      length = 0;
      if (QuerySysInfo(login, kSysInfoTable32, table.data(), 1024, &length, waitMs) >= 0 && length > 0 &&
          length <= 1024 && length % 32 == 0) {
        for (uint32_t at = 0; at < length; at += 32)
          if (table[at] < 32) v.byValues[table[at]] = table[at + 1];
      }
      uint8_t video[36] = {};
      length = 0;
      if (QuerySysInfo(login, kSysInfoVideo, video, sizeof video, &length, waitMs) >= 0 && length == 36)
        v.byVideo18 = video[18];
      char text[513] = {};
      length = 0;
      if (TextQuery(m_pManager, login, kTextState17, nullptr, text, 512, &length, waitMs) < 0 || length == 0)
        v.dwStandards = 3;
      else
        v.dwStandards = ParseVideoStandards(text, length);
      std::memcpy(out, &v, sizeof v);
      *retLen = sizeof v;
      return 0;
    }
    case 18: {
      if (size < sizeof(QVNET_DEVSTATE_TWO_TEXTS_INFO)) return kTooSmall;
      std::memset(buffer, 0, size);
      char text[1025] = {};
      uint32_t length = 0;
      const int32_t status = QuerySysInfo(login, kSysInfoTwoTexts, text, 1024, &length, waitMs);
      if (status < 0) return status;
      if (length == 0) return status;
      QVNET_DEVSTATE_TWO_TEXTS_INFO two;
      std::memset(&two, 0, sizeof two);
      if (ParseTwoTexts(text, &two) < 0) return -1;
      std::memcpy(out, &two, sizeof two);
      *retLen = sizeof two;
      return status;
    }
    case 19: {
      if (size < sizeof(QVNET_DEVSTATE_NAMED_ITEM_TABLE)) return kTooSmall;
      if (QueryNamedItemTable(login, static_cast<QVNET_DEVSTATE_NAMED_ITEM_TABLE*>(buffer), waitMs) < 0)
        return QvErrorCode(QVNET_ERROR_DEVICE_QUERY);
      *retLen = sizeof(QVNET_DEVSTATE_NAMED_ITEM_TABLE);
      return 0;
    }
    case 21: {
      if (size < sizeof(QVNET_DEVSTATE_SNAP_ABILITY_INFO)) return -1;
      std::unique_ptr<char[]> text = TextBuffer(3000);
      if (!text) return -1;
      uint32_t length = 0;
      if (QuerySysInfo(login, kSysInfoSnapAbility, text.get(), 3000, &length, waitMs) < 0 || length == 0) return -1;
      std::unique_ptr<QVNET_DEVSTATE_SNAP_ABILITY_INFO> snap(new (std::nothrow) QVNET_DEVSTATE_SNAP_ABILITY_INFO);
      if (!snap) return -1;
      if (ParseSnapAbility(text.get(), snap.get()) < 0) return -1;
      std::memcpy(out, snap.get(), sizeof *snap);
      *retLen = sizeof *snap;
      return 0;
    }
    case 30: {
      char text[65] = {};
      uint32_t length = 0;
      const int32_t status = QuerySysInfo(login, kSysInfoText34, text, 64, &length, waitMs);
      if (status >= 0 && length > 0) {
        const size_t n = strnlen(text, 64);
        if (n + 1 > size) return -1;
        std::memcpy(out, text, n + 1);
      }
      // The text now in the caller's buffer, within its size.
      *retLen = static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(out), size));
      if (*retLen == size) *retLen = 0;  // no terminator: no text of ours
      return 0;
    }
    default:
      return kInvalidArg;
  }
}
