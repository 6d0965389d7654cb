// Commands 57 to 63: the member table and the conversions between device entries
// and public records (see dev_config_ex_alarm.h). Nothing here talks to a device, so
// the fuzz target drives these functions with arbitrary bytes.
#include <cstring>

#include "config/alarm_handler.h"
#include "config/dev_config.h"
#include "control/dev_config_ex_alarm.h"

namespace alarmex {
namespace {

using reckit::Conv;
using reckit::Dir;
using reckit::FieldRow;
using reckit::GetU32;
using reckit::PutU32;

// Header rows: record bytes against the entry's leading words.
const FieldRow kAlarmInHeaderRows[] = {
    {offsetof(QVNET_DEV_ALARMIN_CFG, byEnable), 0, 1, 4, Conv::kUnsigned, Dir::kBoth},  // word 0 = byte 1
    {offsetof(QVNET_DEV_ALARMIN_CFG, byMode), 4, 1, 4, Conv::kUnsigned, Dir::kBoth},
};
const FieldRow kMotionHeaderRows[] = {
    {offsetof(QVNET_DEV_MOTION_CFG, byEnable), 0, 1, 4, Conv::kUnsigned, Dir::kBoth},
    {offsetof(QVNET_DEV_MOTION_CFG, wSensitivity), 4, 2, 4, Conv::kUnsigned, Dir::kBoth},
};
const FieldRow kChannelAlarmHeaderRows[] = {
    {offsetof(QVNET_DEV_CHANNEL_ALARM_CFG, byEnable), 0, 1, 4, Conv::kUnsigned, Dir::kBoth},
};
const FieldRow kChannelAlarmExHeaderRows[] = {
    {offsetof(QVNET_DEV_CHANNEL_ALARM_EX_CFG, byEnable), 0, 1, 4, Conv::kUnsigned, Dir::kBoth},
    {offsetof(QVNET_DEV_CHANNEL_ALARM_EX_CFG, byExtra), 4, 1, 4, Conv::kUnsigned, Dir::kBoth},
};

const reckit::RowTable kAlarmInHeader = reckit::MakeTable("alarm input header", kAlarmInHeaderRows, 4, 8);
const reckit::RowTable kMotionHeader = reckit::MakeTable("motion header", kMotionHeaderRows, 4, 8);
const reckit::RowTable kChannelAlarmHeader = reckit::MakeTable("channel alarm header", kChannelAlarmHeaderRows, 4, 4);
const reckit::RowTable kChannelAlarmExHeader =
    reckit::MakeTable("channel alarm ex header", kChannelAlarmExHeaderRows, 4, 8);

constexpr uint32_t kHandlerAt = offsetof(QVNET_DEV_ALARMIN_CFG, stHandler);  // 1180
constexpr uint32_t kMotionHandlerAt = offsetof(QVNET_DEV_MOTION_CFG, stHandler);  // 2208
constexpr uint32_t kBodyAt = offsetof(QVNET_DEV_ALARMIN_CFG, byEventHandler);  // 4
constexpr uint32_t kMotionBodyAt = offsetof(QVNET_DEV_MOTION_CFG, byEventHandler);  // 1032

// code, record size, count, block, entry, handler in record / entry, body, header,
// supported-action type, event-handler kind, legacy form.
const Member kMembers[] = {
    {57, 2136, CountOf::kAlarmInputs, 243, 384, kHandlerAt, 8, kBodyAt, &kAlarmInHeader, 243, 2, Legacy::kBlock7},
    {58, 2136, CountOf::kAlarmInputs, 244, 384, kHandlerAt, 8, kBodyAt, &kAlarmInHeader, 243, 3, Legacy::kRefused},
    {59, 3164, CountOf::kChannels, 246, 512, kMotionHandlerAt, 136, kMotionBodyAt, &kMotionHeader, 246, 4,
     Legacy::kBlock6Motion},
    {60, 2136, CountOf::kChannels, 248, 380, kHandlerAt, 4, kBodyAt, &kChannelAlarmHeader, 248, 6,
     Legacy::kBlock6Alarm},
    {61, 2136, CountOf::kChannels, 247, 384, kHandlerAt, 8, kBodyAt, &kChannelAlarmExHeader, 247, 5,
     Legacy::kBlock6AlarmEx},
    // Code 62 gathers blocks 251 (as 61), 249 and 250 (as 60) and 256; this row
    // names its record only (dev_config_ex_alarm_device.cpp).
    {62, 6408, CountOf::kNone, 251, 384, kHandlerAt, 8, 0, &kChannelAlarmExHeader, 251, 0, Legacy::kNoVersionTest},
    {63, 960, CountOf::kNone, 252, 380, offsetof(QVNET_DEV_DEVICE_ALARM2_CFG, stHandler), 4, 0, &kChannelAlarmHeader,
     252, 0, Legacy::kNoVersionTest},
};

QVNET_ALARM_HANDLER_EX* HandlerOf(const Member& m, uint8_t* record) {
  return reinterpret_cast<QVNET_ALARM_HANDLER_EX*>(record + m.recHandler);
}
const QVNET_ALARM_HANDLER_EX* HandlerOf(const Member& m, const uint8_t* record) {
  return reinterpret_cast<const QVNET_ALARM_HANDLER_EX*>(record + m.recHandler);
}

bool HasAction(const QVNET_ALARM_HANDLER_EX& h, uint32_t bit) { return (h.dwActions >> bit) & 1u; }

// The grid rows of a record against row-mask words: cells (r, 0..columns-1) of rows
// 0..rows-1.
void DecodeGridRows(const uint8_t* masks, const Grid& grid, QVNET_DEV_MOTION_CFG* record) {
  const uint32_t rows = Min(grid.rows, kGridMax), columns = Min(grid.columns, kGridMax);
  record->wGridRows = static_cast<uint16_t>(rows);
  record->wGridColumns = static_cast<uint16_t>(columns);
  for (uint32_t r = 0; r < rows; ++r) alarmh::SpreadBits(GetU32(masks + r * 4), columns, record->byGrid[r]);
}
void EncodeGridRows(const QVNET_DEV_MOTION_CFG& record, uint32_t maxRows, uint8_t* masks) {
  const uint32_t rows = Min(record.wGridRows, maxRows), columns = Min(record.wGridColumns, kGridMax);
  for (uint32_t r = 0; r < rows; ++r) PutU32(masks + r * 4, alarmh::GatherBits(record.byGrid[r], columns));
}

}  // namespace

RECKIT_REGISTER_TABLE(kAlarmInHeader);
RECKIT_REGISTER_TABLE(kMotionHeader);
RECKIT_REGISTER_TABLE(kChannelAlarmHeader);
RECKIT_REGISTER_TABLE(kChannelAlarmExHeader);

const Member* FindMember(uint32_t code) {
  for (const Member& m : kMembers)
    if (m.code == code) return &m;
  return nullptr;
}

const Member* Members(size_t* count) {
  *count = sizeof kMembers / sizeof kMembers[0];
  return kMembers;
}

bool DecodeHandler(const uint8_t* block, size_t len, uint32_t supportedType, const Fill& fill,
                   QVNET_ALARM_HANDLER_EX* out) {
  return alarmh::DecodeHandlerEx(block, len, supportedType, fill.channels, fill.outputs, out);
}

bool EncodeHandler(const QVNET_ALARM_HANDLER_EX& in, const Fill& fill, uint8_t* block, size_t len) {
  return alarmh::EncodeHandlerEx(in, fill.channels, fill.outputs, block, len);
}

Grid GridOfReply(int32_t status, const uint8_t* reply, uint32_t length, uint32_t maxRows) {
  Grid grid{Min(kGridRowsDefault, maxRows), kGridColumnsDefault};
  if (status != 0 || reply == nullptr || length != 16 || GetU32(reply) != 1) return grid;
  grid.columns = Min(GetU32(reply + 4), kGridMax);
  grid.rows = Min(GetU32(reply + 8), Min(maxRows, kGridMax));
  return grid;
}

bool DecodeEntry(const Member& m, const uint8_t* entry, size_t len, const Fill& fill, const Grid* grid,
                 uint8_t* record, size_t recLen) {
  if (entry == nullptr || record == nullptr || recLen < m.recordSize) return false;
  if (len > m.entrySize) len = m.entrySize;
  if (len < static_cast<size_t>(m.entryHandler) + kHandlerBlockSize) return false;
  reckit::Decode(*m.header, entry, len, record, recLen);
  if (m.code == 59 && grid != nullptr)
    DecodeGridRows(entry + 8, *grid, reinterpret_cast<QVNET_DEV_MOTION_CFG*>(record));
  return DecodeHandler(entry + m.entryHandler, len - m.entryHandler, m.supportedType, fill, HandlerOf(m, record));
}

bool EncodeEntry(const Member& m, const uint8_t* record, size_t recLen, const Fill& fill, uint8_t* entry,
                 size_t len) {
  if (entry == nullptr || record == nullptr || recLen < m.recordSize) return false;
  if (len > m.entrySize) len = m.entrySize;
  if (len < static_cast<size_t>(m.entryHandler) + kHandlerBlockSize) return false;
  EncodeHandler(*HandlerOf(m, record), fill, entry + m.entryHandler, len - m.entryHandler);
  reckit::Encode(*m.header, record, recLen, entry, len);
  // Row masks at and beyond the record's rows keep the device's values.
  if (m.code == 59) EncodeGridRows(*reinterpret_cast<const QVNET_DEV_MOTION_CFG*>(record), kGridMax, entry + 8);
  return true;
}

// ---- Legacy block 7 (code 57) ------------------------------------------------------
// 8 output mask, 12 channel mask, 16 value 1, 20 mode, 21 value 2, 22 action 5,
// 40 and 44 action words (set only), 52 action 4, 53 action 3, 54 action 0.

bool DecodeBlock7(const uint8_t* entry, size_t len, uint32_t flags, uint8_t* record, size_t recLen) {
  if (entry == nullptr || record == nullptr || len < kBlock7Entry || recLen < sizeof(QVNET_DEV_ALARMIN_CFG))
    return false;
  QVNET_DEV_ALARMIN_CFG* r = reinterpret_cast<QVNET_DEV_ALARMIN_CFG*>(record);
  QVNET_ALARM_HANDLER_EX& h = r->stHandler;
  flags = Min(flags, 32);
  h.dwSupportedActions = 0xFB;  // actions 0, 1, 3, 4, 5, 6, 7
  r->byMode = entry[20];
  r->byEnable = 1;
  h.dwActions = (1u << 1) | (entry[22] ? 1u << 5 : 0) | (entry[52] ? 1u << 4 : 0) | (entry[53] ? 1u << 3 : 0) |
                (entry[54] ? 1u : 0);
  alarmh::SpreadBits(GetU32(entry + 8), flags, h.byOutputs1);
  alarmh::SpreadBits(GetU32(entry + 12), flags, h.byChannels1);
  h.dwValue2 = entry[21];
  h.dwValue1 = GetU32(entry + 16);
  return true;
}

bool EncodeBlock7(const uint8_t* record, size_t recLen, uint8_t* entry, size_t len) {
  if (entry == nullptr || record == nullptr || len < kBlock7Entry || recLen < sizeof(QVNET_DEV_ALARMIN_CFG))
    return false;
  const QVNET_DEV_ALARMIN_CFG* r = reinterpret_cast<const QVNET_DEV_ALARMIN_CFG*>(record);
  const QVNET_ALARM_HANDLER_EX& h = r->stHandler;
  PutU32(entry + 8, alarmh::GatherBits(h.byOutputs1, 16));
  entry[22] = HasAction(h, 5) ? 1 : 0;
  entry[52] = HasAction(h, 4) ? 1 : 0;
  entry[53] = HasAction(h, 3) ? 1 : 0;
  entry[54] = HasAction(h, 0) ? 1 : 0;
  PutU32(entry + 12, alarmh::GatherBits(h.byChannels1, 32));
  entry[20] = r->byMode;
  PutU32(entry + 16, h.dwValue1);
  entry[21] = static_cast<uint8_t>(h.dwValue2);
  const uint32_t words = (HasAction(h, 6) ? 2u : 0u) | (HasAction(h, 5) ? 1u : 0u);
  PutU32(entry + 40, words);
  PutU32(entry + 44, words);
  return true;
}

// ---- Legacy block 6 (codes 59, 60, 61) ------------------------------------------------
// 8 channel mask and 12 output mask of 59, 16 value 1 of 59, 20 grid rows of 59 (18
// words), 92 output mask of 61, 96 of 60, 100 sensitivity of 59, 103 action 5 of 61,
// 104 action 5 of 60, 105 action 3, 106 action 0.

bool DecodeBlock6(const Member& m, const uint8_t* entry, size_t len, const Fill& fill, const Grid* grid,
                  uint8_t* record, size_t recLen) {
  if (entry == nullptr || record == nullptr || len < kBlock6Entry || recLen < m.recordSize) return false;
  QVNET_ALARM_HANDLER_EX& h = *HandlerOf(m, record);
  const uint32_t outputs = Min(fill.outputs, 32), channels = Min(fill.channels, 32);
  record[0] = 1;  // enable
  switch (m.legacy) {
    case Legacy::kBlock6Motion: {
      QVNET_DEV_MOTION_CFG* r = reinterpret_cast<QVNET_DEV_MOTION_CFG*>(record);
      h.dwSupportedActions = 0x4B;  // actions 0, 1, 3, 6
      r->wSensitivity = entry[100];
      if (grid != nullptr) {
        Grid g = *grid;
        g.rows = Min(g.rows, kLegacyGridRows);
        DecodeGridRows(entry + 20, g, r);
      }
      alarmh::SpreadBits(GetU32(entry + 12), outputs, h.byOutputs1);
      alarmh::SpreadBits(GetU32(entry + 8), channels, h.byChannels1);
      h.dwActions = (entry[106] ? 1u : 0u) | (1u << 6) | (entry[105] ? 1u << 3 : 0u);
      h.dwValue1 = GetU32(entry + 16);
      return true;
    }
    case Legacy::kBlock6Alarm:
      h.dwSupportedActions = 0x68;  // actions 3, 5, 6
      alarmh::SpreadBits(GetU32(entry + 96), outputs, h.byOutputs1);
      h.dwActions = (entry[104] ? 1u << 5 : 0u) | (1u << 6);
      return true;
    case Legacy::kBlock6AlarmEx:
      h.dwSupportedActions = 0x68;
      alarmh::SpreadBits(GetU32(entry + 92), 16, h.byOutputs1);
      h.dwActions = (entry[103] ? 1u << 5 : 0u) | (1u << 6);
      return true;
    default:
      return false;
  }
}

bool EncodeBlock6(const Member& m, const uint8_t* record, size_t recLen, const Fill& fill, uint8_t* entry,
                  size_t len) {
  if (entry == nullptr || record == nullptr || len < kBlock6Entry || recLen < m.recordSize) return false;
  const QVNET_ALARM_HANDLER_EX& h = *HandlerOf(m, record);
  const uint32_t outputs = Min(fill.outputs, 32), channels = Min(fill.channels, 32);
  switch (m.legacy) {
    case Legacy::kBlock6Motion: {
      const QVNET_DEV_MOTION_CFG* r = reinterpret_cast<const QVNET_DEV_MOTION_CFG*>(record);
      PutU32(entry + 12, alarmh::GatherBits(h.byOutputs1, outputs));
      PutU32(entry + 8, alarmh::GatherBits(h.byChannels1, channels));
      PutU32(entry + 16, h.dwValue1);
      entry[105] = HasAction(h, 3) ? 1 : 0;
      entry[100] = static_cast<uint8_t>(r->wSensitivity);
      EncodeGridRows(*r, kLegacyGridRows, entry + 20);
      entry[106] = HasAction(h, 0) ? 1 : 0;
      return true;
    }
    case Legacy::kBlock6Alarm:
      PutU32(entry + 96, alarmh::GatherBits(h.byOutputs1, outputs));
      entry[104] = HasAction(h, 5) ? 1 : 0;
      break;
    case Legacy::kBlock6AlarmEx:
      PutU32(entry + 92, alarmh::GatherBits(h.byOutputs1, 16));
      entry[103] = HasAction(h, 5) ? 1 : 0;
      break;
    default:
      return false;
  }
  entry[105] = HasAction(h, 3) ? 1 : 0;
  entry[106] = HasAction(h, 0) ? 1 : 0;
  return true;
}

}  // namespace alarmex
