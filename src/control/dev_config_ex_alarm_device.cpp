// Commands 62 and 63, the device-wide alarms: blocks 251 (384 bytes, two header
// words), 249 and 250 (380 bytes, one) with one setting of block 256 for code 62, and
// block 252 (380 bytes) for code 63. They test neither rights nor protocol version,
// have no event-handler records, and a set builds each block from the record alone
// (what the record does not carry goes to the device as zero), except block 256,
// which is read, changed in its word 1 and written back.
#include <cstring>

#include "config/dev_config.h"
#include "control/dev_config_ex_alarm.h"

namespace alarmex {
namespace {

constexpr uint32_t kWide = 384;   // blocks 251 and 256
constexpr uint32_t kNarrow = 380; // blocks 249, 250, 252

// The shapes of the sub-records: 251 as code 61's entry, 249 and 250 as code 60's,
// 252 as code 63's.
const Member& AsChannelAlarmEx() { return *FindMember(61); }
const Member& AsChannelAlarm() { return *FindMember(60); }
const Member& AsDeviceAlarm2() { return *FindMember(63); }

// Reads one block of exactly `expected` bytes into buf (kWide bytes, zeroed).
bool ReadExact(CDevConfig& config, LoginHandle login, uint32_t type, uint8_t* buf, uint32_t expected, int32_t waitMs) {
  std::memset(buf, 0, kWide);
  uint32_t length = 0;
  return config.QueryConfig(login, type, 0, buf, kWide, &length, waitMs) >= 0 && length == expected;
}

// One sub-record from its block: the header of its shape, the handler with the
// block's own supported actions. The event-handler body stays zero.
void Decode(const Member& shape, uint32_t type, const uint8_t* block, uint32_t length, const Fill& fill,
            uint8_t* record, uint32_t recLen) {
  reckit::Decode(*shape.header, block, length, record, recLen);
  QVNET_ALARM_HANDLER_EX* h = reinterpret_cast<QVNET_ALARM_HANDLER_EX*>(record + shape.recHandler);
  DecodeHandler(block + shape.entryHandler, length - shape.entryHandler, type, fill, h);
}

// One block built from zero out of a sub-record.
void Build(const Member& shape, const uint8_t* record, uint32_t recLen, const Fill& fill, uint8_t* block,
           uint32_t length) {
  std::memset(block, 0, kWide);
  const QVNET_ALARM_HANDLER_EX* h = reinterpret_cast<const QVNET_ALARM_HANDLER_EX*>(record + shape.recHandler);
  EncodeHandler(*h, fill, block + shape.entryHandler, length - shape.entryHandler);
  reckit::Encode(*shape.header, record, recLen, block, length);
}

uint8_t* Sub(QVNET_DEV_DEVICE_ALARM_CFG* r, int which) {
  return which == 1 ? reinterpret_cast<uint8_t*>(&r->stAlarm1)
                    : which == 2 ? reinterpret_cast<uint8_t*>(&r->stAlarm2) : reinterpret_cast<uint8_t*>(&r->stAlarm3);
}
const uint8_t* Sub(const QVNET_DEV_DEVICE_ALARM_CFG* r, int which) {
  return Sub(const_cast<QVNET_DEV_DEVICE_ALARM_CFG*>(r), which);
}

constexpr uint32_t kSubSize = sizeof(QVNET_DEV_CHANNEL_ALARM_CFG);

}  // namespace

int32_t GetDeviceAlarm(CDevConfig& config, LoginHandle login, QVNET_DEV_DEVICE_ALARM_CFG* record, int32_t waitMs) {
  if (login == 0 || record == nullptr) return -1;
  const Fill fill = DeviceFill(login);
  uint8_t buf[kWide];
  if (!ReadExact(config, login, 251, buf, kWide, waitMs)) return -1;
  Decode(AsChannelAlarmEx(), 251, buf, kWide, fill, Sub(record, 2), kSubSize);
  if (!ReadExact(config, login, 249, buf, kNarrow, waitMs)) return -1;
  Decode(AsChannelAlarm(), 249, buf, kNarrow, fill, Sub(record, 1), kSubSize);
  if (!ReadExact(config, login, 250, buf, kNarrow, waitMs)) return -1;
  Decode(AsChannelAlarm(), 250, buf, kNarrow, fill, Sub(record, 3), kSubSize);
  // Block 256 is optional: without it the setting reads 0.
  if (ReadExact(config, login, 256, buf, kWide, waitMs)) record->stAlarm3.byExtra = buf[4];
  return 0;
}

int32_t SetDeviceAlarm(CDevConfig& config, LoginHandle login, const QVNET_DEV_DEVICE_ALARM_CFG* record,
                       int32_t waitMs) {
  if (login == 0 || record == nullptr) return -1;
  const Fill fill = DeviceFill(login);
  uint8_t buf[kWide];
  // Block 250 carries the enable word only; sub-record 3's byte 1 belongs to block
  // 256. The shapes' headers are used accordingly.
  Build(AsChannelAlarmEx(), Sub(record, 2), kSubSize, fill, buf, kWide);
  if (reckit::WriteBlock(config, login, 251, 0, buf, kWide, kBlockWriteWaitMs) < 0) return -1;
  Build(AsChannelAlarm(), Sub(record, 1), kSubSize, fill, buf, kNarrow);
  if (reckit::WriteBlock(config, login, 249, 0, buf, kNarrow, kBlockWriteWaitMs) < 0) return -1;
  Build(AsChannelAlarm(), Sub(record, 3), kSubSize, fill, buf, kNarrow);
  if (reckit::WriteBlock(config, login, 250, 0, buf, kNarrow, kBlockWriteWaitMs) < 0) return -1;
  if (!ReadExact(config, login, 256, buf, kWide, waitMs)) return 0;  // no block 256: nothing to write
  reckit::PutU32(buf + 4, record->stAlarm3.byExtra);
  return config.SetupConfig(login, 256, 0, buf, kWide, kBlockWriteWaitMs) < 0 ? -1 : 0;
}

int32_t GetDeviceAlarm2(CDevConfig& config, LoginHandle login, QVNET_DEV_DEVICE_ALARM2_CFG* record,
                        int32_t waitMs) {
  if (login == 0 || record == nullptr) return -1;
  uint8_t buf[kWide];
  if (!ReadExact(config, login, 252, buf, kNarrow, waitMs)) return -1;
  Decode(AsDeviceAlarm2(), 252, buf, kNarrow, DeviceFill(login), reinterpret_cast<uint8_t*>(record), sizeof *record);
  return 0;
}

int32_t SetDeviceAlarm2(CDevConfig& config, LoginHandle login, const QVNET_DEV_DEVICE_ALARM2_CFG* record,
                        int32_t waitMs) {
  (void)waitMs;
  if (login == 0 || record == nullptr) return -1;
  uint8_t buf[kWide];
  Build(AsDeviceAlarm2(), reinterpret_cast<const uint8_t*>(record), sizeof *record, DeviceFill(login), buf, kNarrow);
  return config.SetupConfig(login, 252, 0, buf, kNarrow, kBlockWriteWaitMs) < 0 ? -1 : 0;
}

}  // namespace alarmex
