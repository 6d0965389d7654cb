// Commands 57, 59, 60 and 61 on devices of protocol version 2 or less: code 57 in
// block 7 (56 bytes per alarm input) with the enable state of each input kept as its
// alarm-input state, codes 59 to 61 in the shared block 6 (112 bytes per channel).
// These devices have no event-handler records.
#include <cstring>

#include "config/dev_config.h"
#include "control/dev_config_ex_alarm.h"

namespace alarmex {
namespace {

constexpr int32_t kIoAlarmInputs = 1;
constexpr uint32_t kStateList = 32;  // entries of {u16 input, u16 state}

bool IsBlock7(const Member& m) { return m.legacy == Legacy::kBlock7; }
uint32_t EntryOf(const Member& m) { return IsBlock7(m) ? kBlock7Entry : kBlock6Entry; }
uint32_t BlockOf(const Member& m) { return IsBlock7(m) ? 7u : 6u; }

// The member's legacy block read into room for n entries; null on a failure, a
// length that is not a multiple of the entry or above n entries. *entries receives
// the entries the device sent.
std::unique_ptr<uint8_t[]> ReadTable(const Call& c, uint32_t n, int32_t waitMs, uint32_t* entries) {
  const uint32_t entry = EntryOf(c.m), size = n * entry;
  std::unique_ptr<uint8_t[]> buf = Work(size);
  uint32_t length = 0;
  *entries = 0;
  if (!buf || c.config.QueryConfig(c.login, BlockOf(c.m), 0, buf.get(), size, &length, waitMs) < 0 ||
      length > size || length % entry != 0)
    return nullptr;
  *entries = length / entry;
  return buf;
}

// One legacy entry into its record (code 57: flag elements below `flags`).
void DecodeLegacy(const Call& c, const uint8_t* entry, uint32_t flags, uint8_t* record) {
  if (IsBlock7(c.m)) {
    DecodeBlock7(entry, kBlock7Entry, flags, record, c.m.recordSize);
    return;
  }
  Grid grid{0, 0};
  if (c.m.legacy == Legacy::kBlock6Motion) grid = QueryGrid(c.config, c.login, kLegacyGridRows, c.waitMs);
  DecodeBlock6(c.m, entry, kBlock6Entry, DeviceFill(c.login), &grid, record, c.m.recordSize);
}

// The number of inputs with a state (false when the device does not tell).
bool StateCount(const Call& c, int32_t waitMs, uint32_t* inputs) {
  *inputs = 0;
  return c.config.QueryIOControlState(c.login, kIoAlarmInputs, nullptr, 0, inputs, waitMs) >= 0;
}

// The states of the first 32 inputs, {u16 input, u16 state} each; the read's result.
int32_t ReadStates(const Call& c, uint8_t* states) {
  uint32_t reported = 0;
  return c.config.QueryIOControlState(c.login, kIoAlarmInputs, states, kStateList * 4, &reported, c.waitMs);
}

// The enable byte of an input's record is the low byte of its state, for the inputs
// below min(inputs, 16).
void TakeState(const uint8_t* states, uint32_t input, uint32_t inputs, uint8_t* record) {
  if (input < Min(inputs, kMinRecords)) reinterpret_cast<QVNET_DEV_ALARMIN_CFG*>(record)->byEnable = states[input * 4 + 2];
}

int32_t GetAllLegacy(const Call& c, uint8_t* records, uint32_t n) {
  uint32_t entries = 0;
  const std::unique_ptr<uint8_t[]> buf = ReadTable(c, n, c.waitMs, &entries);
  if (!buf) return -1;
  const uint32_t entry = EntryOf(c.m);
  for (uint32_t i = 0; i < entries; ++i)
    DecodeLegacy(c, buf.get() + i * entry, Min(n, 32), records + i * c.m.recordSize);
  if (!IsBlock7(c.m)) return 0;

  uint32_t inputs = 0;
  if (!StateCount(c, c.waitMs, &inputs)) return -1;
  if (inputs > kStateList) return 0;
  uint8_t states[kStateList * 4] = {};
  if (ReadStates(c, states) < 0) return 0;
  for (uint32_t i = 0; i < n; ++i) TakeState(states, i, inputs, records + i * c.m.recordSize);
  return 0;
}

int32_t GetOneLegacy(const Call& c, uint8_t* record, uint32_t channel) {
  const uint32_t n = Max(Max(c.count, kMinRecords), channel + 1);
  uint32_t entries = 0;
  const std::unique_ptr<uint8_t[]> buf = ReadTable(c, n, c.waitMs, &entries);
  if (!buf) return -1;
  // A channel alarm needs its entry; an input beyond the reply reads as a zero entry.
  if (!IsBlock7(c.m) && entries <= channel) return -1;
  DecodeLegacy(c, buf.get() + channel * EntryOf(c.m), Min(n, 32), record);
  if (!IsBlock7(c.m)) return 0;

  uint32_t inputs = 0;
  if (!StateCount(c, c.waitMs, &inputs)) return -1;
  uint8_t states[kStateList * 4] = {};
  const int32_t result = ReadStates(c, states);
  if (result >= 0) TakeState(states, channel, inputs, record);
  return result;
}

int32_t SetLegacy(const Call& c, const uint8_t* records, int32_t channel) {
  const Member& m = c.m;
  const uint32_t n = Max(c.count, kMinRecords);
  const uint32_t entry = EntryOf(m);
  const uint32_t first = channel < 0 ? 0 : static_cast<uint32_t>(channel);
  const uint32_t written = channel < 0 ? c.count : 1;
  uint32_t entries = 0;

  if (!IsBlock7(m)) {
    const std::unique_ptr<uint8_t[]> buf = ReadTable(c, n, c.waitMs, &entries);
    if (!buf || entries < c.count) return -1;
    const Fill fill = DeviceFill(c.login);
    for (uint32_t i = 0; i < written; ++i)
      EncodeBlock6(m, records + i * m.recordSize, m.recordSize, fill, buf.get() + (first + i) * entry, entry);
    // The whole table of n entries goes back, as these devices expect it.
    return reckit::WriteBlock(c.config, c.login, 6, 0, buf.get(), n * entry, kBlockWriteWaitMs) < 0 ? -1 : 0;
  }

  const std::unique_ptr<uint8_t[]> buf = ReadTable(c, n, kBlockWriteWaitMs, &entries);
  if (!buf) return -1;
  for (uint32_t i = 0; i < written; ++i)
    EncodeBlock7(records + i * m.recordSize, m.recordSize, buf.get() + (first + i) * entry, entry);
  // The table from its start through the last entry written.
  if (reckit::WriteBlock(c.config, c.login, 7, 0, buf.get(), (first + written) * entry, kBlockWriteWaitMs) < 0)
    return -1;
  uint32_t inputs = 0;
  if (!StateCount(c, kBlockWriteWaitMs, &inputs)) return -1;
  uint8_t list[kStateList * 4] = {};
  uint32_t listed = 0;
  for (uint32_t i = 0; i < written && listed < kStateList; ++i) {
    const uint32_t input = first + i;
    if (input >= Min(inputs, kMinRecords)) continue;
    const uint16_t index = static_cast<uint16_t>(input);
    const uint16_t state = reinterpret_cast<const QVNET_DEV_ALARMIN_CFG*>(records + i * m.recordSize)->byEnable;
    std::memcpy(list + listed * 4, &index, 2);
    std::memcpy(list + listed * 4 + 2, &state, 2);
    ++listed;
  }
  return c.config.IOControl(c.login, kIoAlarmInputs, list, listed * 4, c.waitMs) < 0 ? -1 : 0;
}

}  // namespace

const Form kLegacyForm = {&GetAllLegacy, &GetOneLegacy, &SetLegacy};

}  // namespace alarmex
