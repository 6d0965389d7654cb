// The analytics snapshot registry and its export.
#include "alarm/snap_registry.h"

#include "media/snap_picture.h"

void CSnapCallbackMap::SetCallBack(uint32_t key, const CSnapCallbackPair& pair, int32_t set) {
  COSAutoLock lock(m_cs);
  if (set != 0)
    m_map[key] = pair;
  else
    m_map.erase(key);
}

int32_t CSnapCallbackMap::FindCallBack(uint32_t key, CSnapCallbackPair* out) {
  COSAutoLock lock(m_cs);
  auto it = m_map.find(key);
  if (it == m_map.end()) return 0;
  *out = it->second;
  return 1;
}

size_t CSnapCallbackMap::Size() {
  COSAutoLock lock(m_cs);
  return m_map.size();
}

CSnapCallbackRegistry& CSnapCallbackRegistry::Instance() {
  // Created once on first use; never destroyed, so a snapshot arriving while the
  // process ends still finds it.
  static CSnapCallbackRegistry* registry = new CSnapCallbackRegistry();
  return *registry;
}

int32_t QVNET_CALL IvaSnapRevCallBack(QVNET_USER value1, QVNET_USER value2, QVNET_USER value3, QVNET_USER value4,
                                      QVNET_USER key, QVNET_USER) {
  CSnapCallbackPair pair;
  if (CSnapCallbackRegistry::Instance().GetMap().FindCallBack(static_cast<uint32_t>(key), &pair) == 0 ||
      pair.callback == nullptr)
    return 0;
  return pair.callback(value1, value2, value3, value4, key, pair.user);
}

namespace {

// Hands the dispatcher to the snapshot module, which every start of the library
// installs as the snapshot callback.
struct DispatcherRegistrar {
  DispatcherRegistrar() { CSnapPicture::SetLibraryDispatcher(&IvaSnapRevCallBack); }
};
DispatcherRegistrar g_registrar;

}  // namespace

extern "C" {

QVNET_API void QVNET_CALL QVNET_IVA_SetSnapRevCallBack(QVNET_SNAP_REV_CALLBACK OnSnapRevMessage, QVNET_USER dwUser,
                                                       uint32_t dwKey, QVNET_BOOL bSet) {
  CSnapCallbackPair pair;
  pair.callback = OnSnapRevMessage;
  pair.user = dwUser;
  CSnapCallbackRegistry::Instance().GetMap().SetCallBack(dwKey, pair, bSet);
}

}  // extern "C"
