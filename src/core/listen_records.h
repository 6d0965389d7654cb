// Records of the listen servers and of the devices that register with them.
//
// Every text is copied within its field's width and terminated; serial numbers
// keep up to 47 characters everywhere, so a long serial matches across the
// records. Listener handles, registration connections and registration words are
// the engine's opaque pointer-sized words: the library never dereferences them.
#ifndef QV_CORE_LISTEN_RECORDS_H
#define QV_CORE_LISTEN_RECORDS_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>

#include "engine/qvdvr.h"
#include "qvnetsdk.h"

// Bytes of the registration information the engine hands with a completed
// registration, and the offsets of what the library reads from it.
constexpr size_t kRegInfoSize = 160;
constexpr size_t kRegInfoValue = 20;
constexpr size_t kRegInfoTextA = 56;
constexpr size_t kRegInfoTextB = 96;
constexpr size_t kRegInfoSerial = 112;
constexpr size_t kRegInfoTextC = 144;
constexpr size_t kRegInfoTextD = 152;

constexpr size_t kRegSerialSize = 48;
constexpr size_t kRegAddressSize = 16;

// Copies a text of at most (size - 1) bytes from a field of at most srcWidth bytes
// (it need not be terminated there) and terminates it.
inline void CopyRegText(char* out, size_t size, const char* src, size_t srcWidth) {
  if (size == 0) return;
  std::memset(out, 0, size);
  if (src == nullptr) return;
  size_t n = 0;
  const size_t limit = srcWidth < size - 1 ? srcWidth : size - 1;
  while (n < limit && src[n] != '\0') ++n;
  std::memcpy(out, src, n);
}

// A registration a listen server's host may answer or stop.
struct CRegisteredSerial {
  char szSerial[kRegSerialSize] = {};
  char szAddress[kRegAddressSize] = {};
  void* pConnection = nullptr;  // the request's registration connection, or null
  uint16_t wPort = 0;
};

// One started listen server; its address is the handle the host holds.
struct CListenServerEntry {
  void* pListener = nullptr;  // the engine's listener
  QVNET_SERVICE_CALLBACK pfCallBack = nullptr;
  QVNET_USER dwUser = 0;
  std::list<CRegisteredSerial*> lstSerials;
  CListenServerEntry() = default;
  CListenServerEntry(const CListenServerEntry&) = delete;
  CListenServerEntry& operator=(const CListenServerEntry&) = delete;
  ~CListenServerEntry() {
    for (CRegisteredSerial* record : lstSerials) delete record;
  }
};

// A registration request waiting for the event thread.
struct CRegRequestRecord {
  char szAddress[kRegAddressSize] = {};
  char szSerial[kRegSerialSize] = {};
  void* pListener = nullptr;
  void* pConnection = nullptr;
  uint16_t wPort = 0;
};

// A device that completed its registration.
struct CRevDeviceRecord {
  intptr_t nRegWord = 0;  // 0 once a newer request of the same serial arrived
  void* pListener = nullptr;
  uint16_t wPort = 0;
  char szSerial[kRegSerialSize] = {};
  char szAddress[kRegAddressSize] = {};
  char szTextA[40] = {};
  char szTextB[16] = {};
  char szTextC[8] = {};
  char szTextD[8] = {};
  int32_t nValue = 0;
  int32_t bReported = 0;
  // The engine's device of the registration with the library's one reference,
  // until the event thread lists it (bListed) or the record goes unlisted.
  qvdvr_dev* pDevice = nullptr;
  int32_t bListed = 0;
};

// Fills a record from the registration information (kRegInfoSize bytes).
inline void FillRevDeviceRecord(CRevDeviceRecord* record, const uint8_t* info) {
  std::memcpy(&record->nValue, info + kRegInfoValue, sizeof(record->nValue));
  CopyRegText(record->szTextA, sizeof(record->szTextA), reinterpret_cast<const char*>(info + kRegInfoTextA), 40);
  CopyRegText(record->szTextB, sizeof(record->szTextB), reinterpret_cast<const char*>(info + kRegInfoTextB), 16);
  CopyRegText(record->szSerial, sizeof(record->szSerial), reinterpret_cast<const char*>(info + kRegInfoSerial),
              kRegInfoSize - kRegInfoSerial);
  CopyRegText(record->szTextC, sizeof(record->szTextC), reinterpret_cast<const char*>(info + kRegInfoTextC), 8);
  CopyRegText(record->szTextD, sizeof(record->szTextD), reinterpret_cast<const char*>(info + kRegInfoTextD), 8);
}

#endif  // QV_CORE_LISTEN_RECORDS_H
