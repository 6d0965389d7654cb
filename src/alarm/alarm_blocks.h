// The blocks the alarm modules hand the protocol engine when they open a channel:
// alarm listening (chan_alarm), GPS reports (chan_gps) and analytics debug records
// (chan_iva_debug), with the callbacks of the GPS and debug channels.
//
// The engine reads a block during open_channel only. On 32-bit Windows the blocks
// have exactly the sizes and offsets noted beside the fields (tests/abi32 holds
// them); on other targets the same fields stand in the same order, pointer fields
// being pointer-sized. Plain data only: the stand-in engine reads these blocks too.
#ifndef QV_ALARM_ALARM_BLOCKS_H
#define QV_ALARM_ALARM_BLOCKS_H

#include <cstddef>
#include <cstdint>

#include "engine/qvdvr.h"

// ---- chan_alarm -------------------------------------------------------------
// The alarm channel calls its qvdvr_channel_cb (channel, data, length, kind, user)
// with the engine's alarm kind as the parameter word, once per report.
//
// Kinds 101 to 104 (alarm inputs and channels in groups of 32): the data points at
// least 19 bytes into the engine's received packet, and the byte at data - 19 is the
// report's group number (0 to 32). The receiver reads that byte only for these
// kinds, and only when the device has more than 16 inputs or channels.
constexpr int32_t kAlarmGroupByteOffset = 19;

// Listen modes of the block.
constexpr uint32_t kAlarmModeListen = 0;    // StartListen
constexpr uint32_t kAlarmModeListenEx = 1;  // StartListenEx with its parameter

struct AlarmChannelBlock {
  qvdvr_channel_cb callback;  // 0: receives every report
  void* user;                 // 4: handed to the callback
  uint32_t mode;              // 8: kAlarmMode*
  uint32_t parameter;         // 12: 0 for StartListen, else the caller's value
};

// ---- chan_gps -------------------------------------------------------------------
// Position reports: data callback (first value, text, length, user); the text is
// the report's comma-separated fields, not necessarily NUL-terminated.
typedef void(QVDVR_CALL* qvdvr_gps_data_cb)(intptr_t first, const void* data, int32_t length, void* user);
// Status of the GPS and debug channels (five words); the receiver answers 1.
typedef int32_t(QVDVR_CALL* qvdvr_sub_status_cb)(intptr_t first, intptr_t second, const void* data,
                                                  int32_t length, void* user);

struct GpsChannelBlock {
  qvdvr_sub_status_cb status;    // 0
  uint32_t reserved;             // 4: 0
  qvdvr_gps_data_cb data;        // 8
  intptr_t login;                // 12: the login handle
  void* user;                    // 16: handed to the data callback
  uint32_t value1;               // 20: the caller's first value
  uint32_t value2;               // 24: the caller's second value
  uint32_t start;                // 28: 1 to start, 0 otherwise
};

// ---- chan_iva_debug -----------------------------------------------------------------
// Debug records: data callback (first value, second value, record, length, user).
typedef void(QVDVR_CALL* qvdvr_debug_data_cb)(intptr_t first, intptr_t second, const void* data,
                                              int32_t length, void* user);

struct DebugChannelBlock {
  qvdvr_sub_status_cb status;    // 0
  uint32_t reserved;             // 4: 0
  qvdvr_debug_data_cb data;      // 8: the family's data callback
  intptr_t login;                // 12: the login handle
  void* user;                    // 16: handed to the data callback
  uint32_t parameter;            // 20: the caller's parameter
  uint8_t enable;                // 24: 1 to send records, 0 to stop
  uint8_t reserved2[3];          // 25: 0
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(AlarmChannelBlock) == 16, "alarm block is four words");
static_assert(sizeof(GpsChannelBlock) == 32, "GPS block is eight words");
static_assert(sizeof(DebugChannelBlock) == 28, "debug block is seven words");
#endif

#endif  // QV_ALARM_ALARM_BLOCKS_H
