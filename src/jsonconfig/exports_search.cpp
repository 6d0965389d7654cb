// Exports of the searched-out devices (the analytics device search itself is in
// exports_iva_search.cpp).
#include <climits>

#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

extern "C" {

QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetSearchedOutDevIP(QVNET_HANDLE lLoginID, QVNET_SEARCHED_OUT_DEV_IP* pDev,
                                                          int32_t* pnStatus) {
  qvjson::ExportArgs args;
  int32_t status = 0;
  args.status = &status;
  const QVNET_BOOL ok = qvjson::GetConfigExport(qvjson::kSearchedOutDevEntry, lLoginID, pDev, args);
  if (!ok && pnStatus != nullptr) *pnStatus = status;
  return ok;
}

QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetSearchedOutDevIP(QVNET_HANDLE lLoginID, const QVNET_SEARCHED_OUT_DEV_IP* pDev,
                                                          int32_t* pnStatus) {
  // The status is written once the request was built: a Set that never reached the
  // Set core leaves the marker.
  constexpr int32_t kNotSent = INT32_MIN;
  qvjson::ExportArgs args;
  int32_t status = kNotSent;
  args.status = &status;
  const QVNET_BOOL ok = qvjson::SetConfigExport(qvjson::kSearchedOutDevEntry, lLoginID, pDev, args);
  if (pnStatus != nullptr) {
    if (ok) {
      *pnStatus = 0;
    } else if (status != kNotSent) {
      *pnStatus = status;
    }
  }
  return ok;
}

}  // extern "C"
