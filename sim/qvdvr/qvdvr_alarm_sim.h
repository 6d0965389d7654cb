// Control of the stand-in engine's alarm channels (chan_alarm), GPS channels
// (chan_gps), analytics debug channels (chan_iva_debug) and the alarm listen
// service (start_service / stop_service / service_tick), with stand-in devices that
// push to a service over real TCP connections.
//
// Reports, GPS texts and debug records are delivered on the channels' own engine
// threads, to every open channel of that type of the device. The service accepts
// and reads on its own engine thread and delivers events 1 (connection opened), 2
// (data, in the chunks as they arrive) and 4 (connection closed); stop_service
// closes the socket and every connection and returns with no event running (at
// once when called from inside an event).
//
// Environment settings of the default device (0 or unset: off):
//   QVSIM_DEFAULT_ALARM_MS         raises alarms on its alarm channels that often
//   QVSIM_DEFAULT_GPS_MS           reports a position on its GPS channels that often
//   QVSIM_DEFAULT_SERVICE_PUSH_MS  connects to every running service and pushes an
//                                  alarm or a device report that often
#ifndef QVDVR_ALARM_SIM_H
#define QVDVR_ALARM_SIM_H

#include <cstdint>
#include <string>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// ---- alarm channels ------------------------------------------------------------------
struct AlarmOpenRecord {  // the block of an alarm channel open, as received
  bool has_callback = false;
  void* user = nullptr;
  uint32_t mode = 0;
  uint32_t parameter = 0;
};
QVSIM_API std::vector<AlarmOpenRecord> alarm_opens(DeviceId id);

struct AlarmReport {
  int32_t kind = 0;
  Bytes data;
  // The data stands 19 bytes into the engine's packet; this byte is at data - 19.
  uint8_t group = 0;
  bool null_data = false;  // the callback gets a null pointer with length
  int32_t length = -2;     // -2: the data's size; otherwise this length is passed
};
// Raises the report `repeat` times on every open alarm channel of the device.
QVSIM_API void raise_alarm(DeviceId id, const AlarmReport& report, int32_t repeat = 1);
QVSIM_API void raise_alarm(DeviceId id, int32_t kind, const Bytes& data, uint8_t group = 0);
// Reports delivered to callers so far (all devices), and the callbacks' results
// that were 1.
QVSIM_API int64_t alarms_delivered();

// ---- GPS channels --------------------------------------------------------------------------
struct SubscriptionRecord {  // the block of a GPS or debug channel open
  int32_t type = 0;
  bool has_status = false, has_data = false;
  intptr_t login = 0;
  void* user = nullptr;
  uint32_t value1 = 0, value2 = 0;  // GPS: the two values; debug: parameter in value1
  uint32_t flag = 0;                // GPS: start; debug: the enable byte
  void* data_callback = nullptr;
};
QVSIM_API std::vector<SubscriptionRecord> subscriptions(DeviceId id, int32_t type);
// A position text on every open GPS channel of the device; length -2 passes the
// text's size.
QVSIM_API void send_gps(DeviceId id, const std::string& text, intptr_t first = 0, int32_t length = -2);
// A debug record on every open debug channel of the device.
QVSIM_API void send_debug(DeviceId id, const Bytes& record, intptr_t first = 0, intptr_t second = 0);

// ---- the alarm listen service -----------------------------------------------------------
// The port a running service listens on (0 for an unknown handle).
QVSIM_API uint16_t service_port(intptr_t handle);
QVSIM_API std::vector<intptr_t> running_services();
QVSIM_API int32_t service_connections(intptr_t handle);
// service_tick closes connections idle for longer than this (0: never; default 0).
QVSIM_API void set_service_idle_ms(int32_t ms);
// Events delivered by every service so far.
QVSIM_API int64_t service_events();
// Bytes delivered in data events by every service so far (counted once the
// event's callback returned).
QVSIM_API int64_t service_bytes();

// ---- devices that push to a service ---------------------------------------------------------
// A connected socket (0 or more), or -1.
QVSIM_API int push_connect(const std::string& address, uint16_t port);
// Writes the bytes whole; false on a failed write.
QVSIM_API bool push_send(int connection, const Bytes& bytes);
// Writes the bytes in pieces cut at the given offsets, pausing between pieces so
// that each arrives as a chunk of its own.
QVSIM_API bool push_send_split(int connection, const Bytes& bytes, const std::vector<size_t>& cuts,
                               int32_t pause_ms = 20);
QVSIM_API void push_close(int connection);

}  // namespace qvsim

#endif  // QVDVR_ALARM_SIM_H
