// GPS position subscription per logged-in device: the device's reports arrive as
// comma-separated text on the engine's GPS channel (chan_gps); each becomes a
// QVNET_GPS_INFO handed by value to the host's one GPS callback on the engine
// thread. The channel is held by the engine (found again with get_channel).
#ifndef QV_ALARM_GPS_SUBSCRIBE_H
#define QV_ALARM_GPS_SUBSCRIBE_H

#include <cstdint>
#include <mutex>

#include "core/login_handles.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CManager;

// Parses one report into *info: fields separated by "," (empty fields skipped, at
// most 50 taken). False (info untouched) for null data, a length of 0 or below, or
// fewer than 10 fields. Numbers are read in the C locale, whatever the process's.
bool ParseGpsReport(const void* data, int32_t length, QVNET_GPS_INFO* info);

class CGPSSubcrible {
 public:
  explicit CGPSSubcrible(CManager* manager) : m_pManager(manager) {}
  virtual ~CGPSSubcrible() = default;
  CGPSSubcrible(const CGPSSubcrible&) = delete;
  CGPSSubcrible& operator=(const CGPSSubcrible&) = delete;

  // Stores the callback and its user word as one pair; null stops delivery.
  void SetSubcribeGPSCallBack(QVNET_GPS_CALLBACK callback, QVNET_USER user);
  // Closes the device's GPS channel, if any, and opens a new one (start flag 1 for a
  // nonzero start). 1 when it opened, else 0; a login not listed records
  // QVNET_ERROR_INVALID_HANDLE.
  int32_t SubcribeGPS(LoginHandle login, int32_t start, int32_t value1, int32_t value2);
  // Logout: closes the device's GPS channel, so no report of it follows. 0.
  int32_t CloseDevice(LoginHandle login);

  static void QVDVR_CALL GPSDataCallBack(intptr_t first, const void* data, int32_t length, void* user);
  static int32_t QVDVR_CALL StatusCallBack(intptr_t first, intptr_t second, const void* data, int32_t length,
                                           void* user);
  void DealGPSData(intptr_t first, const void* data, int32_t length);

  CManager* Manager() const { return m_pManager; }

 private:
  std::mutex m_mutex;  // the callback and its user word, one pair
  QVNET_GPS_CALLBACK m_pfCallBack = nullptr;
  QVNET_USER m_dwUser = 0;
  CManager* m_pManager;
};

#endif  // QV_ALARM_GPS_SUBSCRIBE_H
