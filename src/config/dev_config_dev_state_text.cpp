// The device-state types read with text requests: 24 (extended backup), 25 (device
// names), 26 and 27 (a named storage device), 28 (trade and exception types) and 29
// (registration state). A failed request or an empty reply gives -1; success 1.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "config/dev_config.h"
#include "config/dev_state_parse.h"
#include "config/text_reply_scan.h"
#include "config/text_request.h"
#include "core/last_error.h"

namespace {

constexpr int32_t kBadReply = QvErrorCode(QVNET_ERROR_BAD_REPLY);

// The caller's device name, bounded to its 32-byte field and always terminated.
bool NameOf(const void* buffer, char (&name)[33]) {
  std::memset(name, 0, sizeof name);
  std::memcpy(name, buffer, 32);
  return name[0] != '\0';
}

}  // namespace

int32_t CDevConfig::QueryDevStateText(LoginHandle login, int32_t type, void* buffer, uint32_t size,
                                      uint32_t* retLen, int32_t waitMs) {
  uint8_t* out = static_cast<uint8_t*>(buffer);
  uint32_t length = 0;
  switch (type) {
    case 24: {
      const int32_t zero = 0;
      if (size < 4) return -1;
      std::memcpy(out, &zero, 4);
      char text[1025] = {};
      if (TextQuery(m_pManager, login, kTextState24, nullptr, text, 1024, &length, waitMs) < 0 || length == 0)
        return -1;
      CReplyScanner scan(text, length);
      int32_t value = 0;
      if (!scan.FirstInt("EnableExBackup", &value)) return kBadReply;
      std::memcpy(out, &value, 4);
      *retLen = 4;
      return 1;
    }
    case 25: {
      if (size < sizeof(QVNET_DEVSTATE_DEVICE_NAME_LIST)) return -1;
      std::unique_ptr<char[]> text(new (std::nothrow) char[4097]);
      if (!text) return -1;
      std::memset(text.get(), 0, 4097);
      if (TextQuery(m_pManager, login, kTextState25, nullptr, text.get(), 4096, &length, waitMs) < 0 || length == 0)
        return -1;
      QVNET_DEVSTATE_DEVICE_NAME_LIST list;
      std::memset(&list, 0, sizeof list);
      CReplyScanner scan(text.get(), length);
      for (uint32_t n = 0; n < 16; ++n) {
        char key[32];
        std::snprintf(key, sizeof key, "DeviceName[%u]:", n);
        if (!scan.First(key, list.szName[n], sizeof list.szName[n])) break;
        ++list.dwCount;
      }
      std::memcpy(out, &list, sizeof list);
      *retLen = sizeof list;
      return 1;
    }
    case 26:
    case 27: {
      const uint32_t need = type == 26 ? sizeof(QVNET_DEVSTATE_STORAGE_DEVICE_INFO)
                                       : sizeof(QVNET_DEVSTATE_STORAGE_SPACE_INFO);
      if (size < need) return -1;
      char name[33];
      if (!NameOf(buffer, name)) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
      char text[1025] = {};
      if (TextQuery(m_pManager, login, type == 26 ? kTextState26 : kTextState27, name, text, 1024, &length,
                    waitMs) < 0 ||
          length == 0)
        return -1;
      std::memset(out, 0, need);
      std::memcpy(out, name, 32);
      CReplyScanner scan(text, length);
      int32_t capability = 0, remain = 0;
      if (type == 27) {
        if (!scan.FirstInt("Capability", &capability) || !scan.FirstInt("Remain", &remain)) return kBadReply;
        QVNET_DEVSTATE_STORAGE_SPACE_INFO* r = reinterpret_cast<QVNET_DEVSTATE_STORAGE_SPACE_INFO*>(out);
        r->dwCapability = static_cast<uint32_t>(capability);
        r->dwRemain = static_cast<uint32_t>(remain);
        *retLen = need;
        return 1;
      }
      QVNET_DEVSTATE_STORAGE_DEVICE_INFO r;
      std::memcpy(&r, out, sizeof r);
      char value[32];
      if (!scan.First("type", value, sizeof value)) return kBadReply;
      const int32_t kind = ParseDecimal(value);
      if (kind < 0 || kind > 2) return kBadReply;
      r.byType = static_cast<unsigned char>(kind);
      if (!scan.First("bus", value, sizeof value)) return kBadReply;
      const int32_t bus = ParseDecimal(value);
      if (bus < 0 || bus > 3) return kBadReply;
      r.byBus = static_cast<unsigned char>(bus);
      if (!scan.FirstInt("capability", &capability) || !scan.FirstInt("remain", &remain)) return kBadReply;
      r.dwCapability = static_cast<uint32_t>(capability);
      r.dwRemain = static_cast<uint32_t>(remain);
      if (!scan.First("directory", r.szDirectory, sizeof r.szDirectory)) return kBadReply;
      std::memcpy(out, &r, sizeof r);
      *retLen = sizeof r;
      return 1;
    }
    case 28: {
      if (size < sizeof(QVNET_DEVSTATE_TRADE_TYPE_LIST)) return -1;
      constexpr uint32_t kReplySize = 262144;
      std::unique_ptr<char[]> text(new (std::nothrow) char[kReplySize + 1]);
      if (!text) return QvErrorCode(QVNET_ERROR_SYSTEM);
      text[kReplySize] = '\0';
      if (TextQuery(m_pManager, login, kTextState28, nullptr, text.get(), kReplySize, &length, waitMs) < 0 ||
          length == 0)
        return -1;
      ParseTradeTypes(text.get(), length, static_cast<QVNET_DEVSTATE_TRADE_TYPE_LIST*>(buffer));
      *retLen = sizeof(QVNET_DEVSTATE_TRADE_TYPE_LIST);
      return 1;
    }
    case 29: {
      if (size < sizeof(QVNET_DEVSTATE_REGISTRATION_INFO)) return -1;
      char text[1025] = {};
      if (TextQuery(m_pManager, login, kTextState29, nullptr, text, 1024, &length, waitMs) < 0 || length == 0)
        return -1;
      QVNET_DEVSTATE_REGISTRATION_INFO r;
      std::memset(&r, 0, sizeof r);
      std::memset(out, 0, sizeof r);
      CReplyScanner scan(text, length);
      char value[64];
      if (!scan.First("RegisteredState", value, sizeof value)) return -1;
      r.dwState = std::strcmp(value, "offline") == 0 ? 0 : 1;
      std::memcpy(out, &r, sizeof r);
      *retLen = sizeof r;
      return 1;
    }
    default:
      return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  }
}
