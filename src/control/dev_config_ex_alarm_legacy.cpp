// Commands 57, 59, 60 and 61 on devices of protocol version 2 or less: code 57 in
// block 7 (56 bytes per alarm input) with the enable state of each input kept as its
// alarm-input state, codes 59 to 61 in the shared block 6 (112 bytes per channel).
// These devices have no event-handler records.
#include <cstring>
#include <memory>
#include <new>

#include "config/dev_config.h"
#include "control/dev_config_ex_alarm.h"

namespace alarmex {
namespace {

constexpr int32_t kIoAlarmInputs = 1;
constexpr uint32_t kStateList = 32;  // entries of {u16 input, u16 state}

uint32_t Min(uint32_t a, uint32_t b) { return a < b ? a : b; }
uint32_t Max(uint32_t a, uint32_t b) { return a > b ? a : b; }

std::unique_ptr<uint8_t[]> Work(size_t size) { return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]()); }

uint32_t EntryOf(const Member& m) { return m.legacy == Legacy::kBlock7 ? kBlock7Entry : kBlock6Entry; }
uint32_t BlockOf(const Member& m) { return m.legacy == Legacy::kBlock7 ? 7u : 6u; }

// Reads the legacy block into buf (n entries): false on a failure, a length that is
// not a multiple of the entry or above n entries.
bool ReadTable(CDevConfig& config, const Member& m, LoginHandle login, uint8_t* buf, uint32_t n, int32_t waitMs,
               uint32_t* length) {
  const uint32_t entry = EntryOf(m), size = n * entry;
  *length = 0;
  return config.QueryConfig(login, BlockOf(m), 0, buf, size, length, waitMs) >= 0 && *length <= size &&
         *length % entry == 0;
}

void DecodeLegacy(CDevConfig& config, const Member& m, LoginHandle login, const uint8_t* entry, uint32_t flags,
                  const Fill& fill, uint8_t* record, int32_t waitMs) {
  if (m.legacy == Legacy::kBlock7) {
    DecodeBlock7(entry, kBlock7Entry, flags, record, m.recordSize);
    return;
  }
  Grid grid{0, 0};
  if (m.legacy == Legacy::kBlock6Motion) grid = QueryGrid(config, login, kLegacyGridRows, waitMs);
  DecodeBlock6(m, entry, kBlock6Entry, fill, &grid, record, m.recordSize);
}

// The low byte of state i of a list read into states.
uint8_t StateOf(const uint8_t* states, uint32_t i) { return states[i * 4 + 2]; }

}  // namespace

int32_t GetAllLegacy(CDevConfig& config, const Member& m, LoginHandle login, uint8_t* records, uint32_t n,
                     int32_t waitMs) {
  const uint32_t entry = EntryOf(m);
  std::unique_ptr<uint8_t[]> buf = Work(n * entry);
  if (!buf) return -1;
  uint32_t length = 0;
  if (!ReadTable(config, m, login, buf.get(), n, waitMs, &length)) return -1;
  const Fill fill = DeviceFill(login);
  const uint32_t entries = Min(length / entry, n);
  for (uint32_t i = 0; i < entries; ++i)
    DecodeLegacy(config, m, login, buf.get() + i * entry, Min(n, 32), fill, records + i * m.recordSize, waitMs);
  if (m.legacy != Legacy::kBlock7) return 0;

  // The enable byte of each input is its alarm-input state.
  uint32_t inputs = 0;
  if (config.QueryIOControlState(login, kIoAlarmInputs, nullptr, 0, &inputs, waitMs) < 0) return -1;
  if (inputs > kStateList) return 0;
  uint8_t states[kStateList * 4] = {};
  uint32_t reported = 0;
  if (config.QueryIOControlState(login, kIoAlarmInputs, states, sizeof states, &reported, waitMs) < 0) return 0;
  const uint32_t taken = Min(Min(inputs, kMinRecords), n);
  for (uint32_t i = 0; i < taken; ++i)
    reinterpret_cast<QVNET_DEV_ALARMIN_CFG*>(records + i * m.recordSize)->byEnable = StateOf(states, i);
  return 0;
}

int32_t GetOneLegacy(CDevConfig& config, const Member& m, LoginHandle login, uint8_t* record, int32_t channel,
                     int32_t waitMs) {
  const uint32_t c = static_cast<uint32_t>(channel);
  const uint32_t n = Max(Max(CountOfMember(m, login), kMinRecords), c + 1);
  const uint32_t entry = EntryOf(m);
  std::unique_ptr<uint8_t[]> buf = Work(n * entry);
  if (!buf) return -1;
  uint32_t length = 0;
  if (!ReadTable(config, m, login, buf.get(), n, waitMs, &length)) return -1;
  const Fill fill = DeviceFill(login);
  if (m.legacy != Legacy::kBlock7) {
    if (length / entry <= c) return -1;
    DecodeLegacy(config, m, login, buf.get() + c * entry, 0, fill, record, waitMs);
    return 0;
  }
  // An input beyond the reply reads as a zero entry.
  DecodeLegacy(config, m, login, buf.get() + c * entry, Min(n, 32), fill, record, waitMs);
  uint32_t inputs = 0;
  if (config.QueryIOControlState(login, kIoAlarmInputs, nullptr, 0, &inputs, waitMs) < 0) return -1;
  uint8_t states[kStateList * 4] = {};
  uint32_t reported = 0;
  const int32_t result = config.QueryIOControlState(login, kIoAlarmInputs, states, sizeof states, &reported, waitMs);
  if (result >= 0 && c < Min(inputs, kMinRecords))
    reinterpret_cast<QVNET_DEV_ALARMIN_CFG*>(record)->byEnable = StateOf(states, c);
  return result;
}

int32_t SetLegacy(CDevConfig& config, const Member& m, LoginHandle login, const uint8_t* records, int32_t channel,
                  uint32_t count, int32_t waitMs) {
  const uint32_t n = Max(count, kMinRecords);
  const uint32_t entry = EntryOf(m);
  std::unique_ptr<uint8_t[]> buf = Work(n * entry);
  if (!buf) return -1;
  const uint32_t first = channel < 0 ? 0 : static_cast<uint32_t>(channel);
  const uint32_t written = channel < 0 ? count : 1;
  uint32_t length = 0;
  const Fill fill = DeviceFill(login);

  if (m.legacy != Legacy::kBlock7) {
    if (!ReadTable(config, m, login, buf.get(), n, waitMs, &length) || length / entry < count) return -1;
    for (uint32_t i = 0; i < written; ++i)
      EncodeBlock6(m, records + i * m.recordSize, m.recordSize, fill, buf.get() + (first + i) * entry, entry);
    // The whole table of n entries goes back, as these devices expect it.
    return reckit::WriteBlock(config, login, 6, 0, buf.get(), n * entry, kBlockWriteWaitMs) < 0 ? -1 : 0;
  }

  if (!ReadTable(config, m, login, buf.get(), n, kBlockWriteWaitMs, &length)) return -1;
  for (uint32_t i = 0; i < written; ++i)
    EncodeBlock7(records + i * m.recordSize, m.recordSize, buf.get() + (first + i) * entry, entry);
  // The table from its start through the last entry written.
  if (reckit::WriteBlock(config, login, 7, 0, buf.get(), (first + written) * entry, kBlockWriteWaitMs) < 0) return -1;
  uint32_t inputs = 0;
  if (config.QueryIOControlState(login, kIoAlarmInputs, nullptr, 0, &inputs, kBlockWriteWaitMs) < 0) return -1;
  uint8_t list[kStateList * 4] = {};
  uint32_t entries = 0;
  const uint32_t limit = Min(inputs, kMinRecords);
  for (uint32_t i = 0; i < written && entries < kStateList; ++i) {
    const uint32_t input = first + i;
    if (input >= limit) continue;
    const uint16_t index = static_cast<uint16_t>(input);
    const uint16_t state = reinterpret_cast<const QVNET_DEV_ALARMIN_CFG*>(records + i * m.recordSize)->byEnable;
    std::memcpy(list + entries * 4, &index, 2);
    std::memcpy(list + entries * 4 + 2, &state, 2);
    ++entries;
  }
  return config.IOControl(login, kIoAlarmInputs, list, entries * 4, waitMs) < 0 ? -1 : 0;
}

}  // namespace alarmex
