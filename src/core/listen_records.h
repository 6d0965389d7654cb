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
#include <iterator>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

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

// A serial text as a look-up key: its first (size - 1) bytes at most, up to its NUL.
inline std::string RegSerialKey(const char* serial, size_t size = kRegSerialSize) {
  return serial != nullptr ? std::string(serial, strnlen(serial, size - 1)) : std::string();
}

// The same key without regard to letter case (ASCII, as strcasecmp compares).
inline std::string RegSerialFoldedKey(const char* serial, size_t size = kRegSerialSize) {
  std::string key = RegSerialKey(serial, size);
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

// A list of owned records in the order they were added, with look-ups kept beside
// it (Indexer: the keys of a record), so that finding a record costs the same with
// ten records as with ten thousand. Walks, additions and removals go through the
// list's own members (begin/end, push_back, erase, clear), which keep the look-ups.
// A record's keys are taken when it is added and kept beside it, so that it may be
// freed before its place is erased.
template <class Record, class Indexer>
class CIndexedRecordList {
 public:
  using List = std::list<Record*>;
  using iterator = typename List::iterator;
  using const_iterator = typename List::const_iterator;

  iterator begin() { return m_list.begin(); }
  iterator end() { return m_list.end(); }
  const_iterator begin() const { return m_list.begin(); }
  const_iterator end() const { return m_list.end(); }
  size_t size() const { return m_list.size(); }
  bool empty() const { return m_list.empty(); }
  Record* front() const { return m_list.front(); }

  // Throws std::bad_alloc (the list unchanged) when memory runs out.
  void push_back(Record* record) {
    m_list.push_back(record);
    const iterator it = std::prev(m_list.end());
    try {
      const typename Indexer::Keys keys = Indexer::KeysOf(*record);
      Indexer::Add(m_index, it, keys, m_list.end());
      try {
        m_keys.emplace(&*it, keys);
      } catch (...) {
        Indexer::Remove(m_index, it, keys, m_list.end());
        throw;
      }
    } catch (...) {
      m_list.pop_back();
      throw;
    }
  }
  iterator erase(iterator it) {
    auto keys = m_keys.find(&*it);
    if (keys != m_keys.end()) {
      Indexer::Remove(m_index, it, keys->second, m_list.end());
      m_keys.erase(keys);
    }
    return m_list.erase(it);
  }
  // Forgets every record (the caller frees them).
  void clear() {
    m_list.clear();
    m_keys.clear();
    m_index = typename Indexer::Index();
  }

  typename Indexer::Index& Index() { return m_index; }

 private:
  List m_list;
  typename Indexer::Index m_index;
  std::unordered_map<Record* const*, typename Indexer::Keys> m_keys;  // by the record's place
};

// Records in list order under a key; a record is found among the few that share it.
template <class Iterator>
using CKeyedPositions = std::unordered_map<std::string, std::vector<Iterator>>;

template <class Iterator>
void AddKeyed(CKeyedPositions<Iterator>& map, const std::string& key, Iterator it) {
  map[key].push_back(it);
}

template <class Iterator>
void RemoveKeyed(CKeyedPositions<Iterator>& map, const std::string& key, Iterator it) {
  auto found = map.find(key);
  if (found == map.end()) return;
  std::vector<Iterator>& positions = found->second;
  for (auto p = positions.begin(); p != positions.end(); ++p) {
    if (*p == it) {
      positions.erase(p);
      break;
    }
  }
  if (positions.empty()) map.erase(found);
}

// The registrations of a listen server: by serial, and the requests by their
// registration connection.
struct CRegisteredSerialIndexer {
  using iterator = std::list<CRegisteredSerial*>::iterator;
  struct Keys {
    std::string serial;
    void* connection = nullptr;
  };
  struct Index {
    CKeyedPositions<iterator> bySerial;
    std::unordered_map<void*, iterator> byConnection;
  };
  static Keys KeysOf(const CRegisteredSerial& record) { return Keys{RegSerialKey(record.szSerial), record.pConnection}; }
  static void Add(Index& index, iterator it, const Keys& keys, iterator) {
    AddKeyed(index.bySerial, keys.serial, it);
    if (keys.connection != nullptr) {
      try {
        index.byConnection.emplace(keys.connection, it);
      } catch (...) {
        RemoveKeyed(index.bySerial, keys.serial, it);
        throw;
      }
    }
  }
  static void Remove(Index& index, iterator it, const Keys& keys, iterator) {
    RemoveKeyed(index.bySerial, keys.serial, it);
    auto found = index.byConnection.find(keys.connection);
    if (found != index.byConnection.end() && found->second == it) index.byConnection.erase(found);
  }
};

class CRegisteredSerialList : public CIndexedRecordList<CRegisteredSerial, CRegisteredSerialIndexer> {
 public:
  // Whether a registration of exactly this serial is kept.
  bool HasSerial(const char* serial) { return Index().bySerial.count(RegSerialKey(serial)) != 0; }
  // The request kept for a registration connection, or end().
  iterator FindConnection(void* connection) {
    if (connection == nullptr) return end();
    auto found = Index().byConnection.find(connection);
    return found != Index().byConnection.end() ? found->second : end();
  }
};

// One started listen server; its address is the handle the host holds.
struct CListenServerEntry {
  void* pListener = nullptr;  // the engine's listener
  QVNET_SERVICE_CALLBACK pfCallBack = nullptr;
  QVNET_USER dwUser = 0;
  CRegisteredSerialList lstSerials;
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

// The devices that registered back, in the order they registered (the order device
// search lists them in), with their look-ups: by serial, exactly and without regard
// to letter case, and the first record not yet reported. The records reported form a
// prefix of the list (they are reported in list order), so the first one not
// reported is kept as a position that only moves forward.
struct CRevDeviceIndexer {
  using iterator = std::list<CRevDeviceRecord*>::iterator;
  using Keys = std::string;  // the serial without regard to letter case
  struct Index {
    CKeyedPositions<iterator> byFoldedSerial;
    // Every record before this one is reported; meaningful once set.
    bool hasCursor = false;
    iterator firstUnreported;
  };
  static Keys KeysOf(const CRevDeviceRecord& record) { return RegSerialFoldedKey(record.szSerial); }
  static void Add(Index& index, iterator it, const Keys& key, iterator end) {
    AddKeyed(index.byFoldedSerial, key, it);
    if (!index.hasCursor || index.firstUnreported == end) {
      index.hasCursor = true;
      index.firstUnreported = it;
    }
  }
  static void Remove(Index& index, iterator it, const Keys& key, iterator) {
    RemoveKeyed(index.byFoldedSerial, key, it);
    if (index.hasCursor && index.firstUnreported == it) ++index.firstUnreported;
  }
};

class CRevDeviceList : public CIndexedRecordList<CRevDeviceRecord, CRevDeviceIndexer> {
 public:
  // The records whose serial equals the text `serial` without regard to letter case,
  // in list order (null for none).
  const std::vector<iterator>* WithSerialNoCase(const char* serial) {
    auto found = Index().byFoldedSerial.find(RegSerialFoldedKey(serial, QueryLimit(serial)));
    return found != Index().byFoldedSerial.end() ? &found->second : nullptr;
  }
  // The first record whose serial equals the text `serial` exactly, or end().
  iterator FindSerial(const char* serial) {
    const std::vector<iterator>* same = WithSerialNoCase(serial);
    if (same == nullptr) return end();
    const std::string key = RegSerialKey(serial, QueryLimit(serial));
    for (iterator it : *same) {
      if (RegSerialKey((*it)->szSerial) == key) return it;
    }
    return end();
  }
  // A text asked for is taken whole, as a comparison of the texts would.
  static size_t QueryLimit(const char* serial) { return serial != nullptr ? std::strlen(serial) + 1 : 1; }

  // The first record not yet reported, or end().
  iterator FirstUnreported() {
    CRevDeviceIndexer::Index& index = Index();
    if (!index.hasCursor) return end();
    while (index.firstUnreported != end() && (*index.firstUnreported)->bReported != 0) ++index.firstUnreported;
    return index.firstUnreported;
  }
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
