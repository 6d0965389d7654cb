// The analytics snapshot registry: host callbacks per snapshot key, and the library's
// dispatcher that hands each snapshot to the callback of its key (the fifth value).
// Process-wide, created on first use (once, also when threads race to it); entries
// are tied to no login and last until removed.
#ifndef QV_ALARM_SNAP_REGISTRY_H
#define QV_ALARM_SNAP_REGISTRY_H

#include <cstdint>
#include <map>

#include "core/sync.h"
#include "qvnetsdk.h"

struct CSnapCallbackPair {
  QVNET_SNAP_REV_CALLBACK callback = nullptr;
  QVNET_USER user = 0;
};

class CSnapCallbackMap {
 public:
  // set nonzero stores the pair for the key (replacing one), 0 removes the key's.
  void SetCallBack(uint32_t key, const CSnapCallbackPair& pair, int32_t set);
  // 1 with *out filled when the key is registered, else 0.
  int32_t FindCallBack(uint32_t key, CSnapCallbackPair* out);
  size_t Size();

 private:
  std::map<uint32_t, CSnapCallbackPair> m_map;
  COSCriticalSection m_cs;
};

class CSnapCallbackRegistry {
 public:
  static CSnapCallbackRegistry& Instance();
  CSnapCallbackMap& GetMap() { return m_map; }

 private:
  CSnapCallbackRegistry() = default;
  CSnapCallbackMap m_map;
};

// The dispatcher: the key's callback with the four values, the key and its own user
// word (called after the map's lock is released); 0 when the key has none.
int32_t QVNET_CALL IvaSnapRevCallBack(QVNET_USER value1, QVNET_USER value2, QVNET_USER value3, QVNET_USER value4,
                                      QVNET_USER key, QVNET_USER user);

#endif  // QV_ALARM_SNAP_REGISTRY_H
