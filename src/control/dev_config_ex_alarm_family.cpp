// Commands 57 to 61: the gate (the "AlarmConfig" right, a nonzero count), the choice
// of form by the device's protocol version, and the current form: the member's block
// with one entry per alarm input or channel, plus the device's event-handler records
// (configuration type 125, key (kind << 16) | (number + 1)).
//
// Every failure is -1. A set is a read-modify-write of the whole table: the entries
// of the records written change, every other byte goes back as the device sent it.
#include <cstring>

#include "config/dev_config.h"
#include "control/dev_config_ex_alarm.h"

namespace alarmex {
namespace {

qvdvr_dev* DeviceOf(LoginHandle login) {
  if (login == 0) return nullptr;
  qvdvr_dev* device = LoginToDevice(login);
  return device->fn != nullptr ? device : nullptr;
}

bool HasAlarmRight(LoginHandle login) {
  uint8_t rights[reckit::kUserRightsSize];
  return reckit::ReadUserRights(login, rights) && rights[reckit::kRightAlarmConfig] == 1;
}

// The number of event-handler records of the alarm inputs the device tells (16 when
// it tells none).
uint32_t AlarmInRecords(LoginHandle login) {
  qvdvr_dev* device = DeviceOf(login);
  uint32_t value = 16;
  if (device == nullptr || device->fn->get_info == nullptr) return value;
  if (device->fn->get_info(device, info_alarm_in_count, &value) == 0) return 16;
  return value;
}

uint32_t EventKey(const Member& m, uint32_t number) { return (static_cast<uint32_t>(m.eventKind) << 16) | (number + 1); }

bool ReadEventRecord(const Call& c, uint32_t number, uint8_t* record) {
  uint8_t buffer[kEventRecordSize] = {};
  uint32_t length = 0;
  if (c.config.QueryConfig(c.login, kEventKey, static_cast<int32_t>(EventKey(c.m, number)), buffer, sizeof buffer,
                           &length, c.waitMs) < 0 ||
      length != kEventRecordSize)
    return false;
  std::memcpy(record + c.m.recBody, buffer + 4, kEventBodySize);
  return true;
}

// Reads the member's block into work (size bytes): the entries it holds, or -1 on a
// failure, a length beyond the buffer or not a multiple of the entry.
int64_t ReadEntries(const Call& c, uint8_t* work, uint32_t size) {
  uint32_t length = 0;
  if (c.config.QueryConfig(c.login, c.m.blockType, 0, work, size, &length, c.waitMs) < 0 || length > size ||
      length % c.m.entrySize != 0)
    return -1;
  return length / c.m.entrySize;
}

// One entry into its record, with the motion grid asked for code 59.
void DecodeOne(const Call& c, const uint8_t* entry, uint8_t* record) {
  Grid grid{0, 0};
  if (c.m.code == 59) grid = QueryGrid(c.config, c.login, kGridMax, c.waitMs);
  DecodeEntry(c.m, entry, c.m.entrySize, DeviceFill(c.login), &grid, record, c.m.recordSize);
}

int32_t GetAllCurrent(const Call& c, uint8_t* records, uint32_t n) {
  const Member& m = c.m;
  // The alarm inputs read their event handlers one by one; the channel alarms reuse
  // the buffer for all of theirs.
  const uint32_t blockSize = n * m.entrySize;
  const uint32_t workSize = m.count == CountOf::kAlarmInputs ? blockSize : Max(blockSize, n * kEventRecordSize);
  std::unique_ptr<uint8_t[]> work = Work(workSize);
  if (!work) return -1;
  const int64_t entries = ReadEntries(c, work.get(), workSize);
  if (entries < 0) return -1;
  const uint32_t converted = Min(static_cast<uint32_t>(entries), c.count);
  for (uint32_t i = 0; i < converted; ++i) DecodeOne(c, work.get() + i * m.entrySize, records + i * m.recordSize);

  if (m.count == CountOf::kAlarmInputs) {
    const uint32_t wanted = Min(n, AlarmInRecords(c.login));
    for (uint32_t i = 0; i < wanted; ++i)
      if (!ReadEventRecord(c, i, records + i * m.recordSize)) return -1;
    return 0;
  }
  std::memset(work.get(), 0, workSize);
  const int32_t slots = static_cast<int32_t>(workSize / kEventRecordSize);
  if (c.config.QueryEventHandlers(c.login, m.eventKind, work.get(), c.waitMs, static_cast<int32_t>(c.count), 0,
                                  slots) < 0)
    return -1;
  for (uint32_t i = 0; i < c.count; ++i)
    std::memcpy(records + i * m.recordSize + m.recBody, work.get() + i * kEventRecordSize + 4, kEventBodySize);
  return 0;
}

int32_t GetOneCurrent(const Call& c, uint8_t* record, uint32_t channel) {
  const uint32_t n = Max(Max(c.count, kMinRecords), channel + 1);
  const uint32_t workSize = n * c.m.entrySize;
  std::unique_ptr<uint8_t[]> work = Work(workSize);
  if (!work) return -1;
  const int64_t entries = ReadEntries(c, work.get(), workSize);
  if (entries <= static_cast<int64_t>(channel)) return -1;
  DecodeOne(c, work.get() + channel * c.m.entrySize, record);
  return ReadEventRecord(c, channel, record) ? 0 : -1;
}

int32_t SetCurrent(const Call& c, const uint8_t* records, int32_t channel) {
  const Member& m = c.m;
  const uint32_t n = Max(c.count, kMinRecords);
  const uint32_t workSize = Max(n * m.entrySize, n * kEventRecordSize);
  std::unique_ptr<uint8_t[]> work = Work(workSize);
  if (!work) return -1;
  const uint32_t first = channel < 0 ? 0 : static_cast<uint32_t>(channel);
  const uint32_t written = channel < 0 ? c.count : 1;

  const int64_t entries = ReadEntries(c, work.get(), workSize);
  if (entries >= static_cast<int64_t>(c.count)) {
    const Fill fill = DeviceFill(c.login);
    for (uint32_t i = 0; i < written; ++i)
      EncodeEntry(m, records + i * m.recordSize, m.recordSize, fill, work.get() + (first + i) * m.entrySize,
                  m.entrySize);
    // The whole table goes back, as long as the device sent it.
    const uint32_t length = static_cast<uint32_t>(entries) * m.entrySize;
    if (reckit::WriteBlock(c.config, c.login, m.blockType, 0, work.get(), length, kBlockWriteWaitMs) < 0) return -1;
  } else if (m.count != CountOf::kAlarmInputs) {
    return -1;
  } else {
    // The alarm inputs still get their event handlers.
    reckit::Pause(0);
  }

  std::memset(work.get(), 0, workSize);
  if (channel < 0) {
    for (uint32_t i = 0; i < c.count; ++i) {
      reckit::PutU32(work.get() + i * kEventRecordSize, i);
      std::memcpy(work.get() + i * kEventRecordSize + 4, records + i * m.recordSize + m.recBody, kEventBodySize);
    }
    const int32_t slots = static_cast<int32_t>(workSize / kEventRecordSize);
    return c.config.SetupEventHandlers(c.login, m.eventKind, work.get(), c.waitMs, static_cast<int32_t>(c.count), 0,
                                       slots) < 0
               ? -1
               : 0;
  }
  reckit::PutU32(work.get(), first);
  std::memcpy(work.get() + 4, records + m.recBody, kEventBodySize);
  return c.config.SetupConfig(c.login, kEventKey, static_cast<int32_t>(EventKey(m, first)), work.get(),
                              kEventRecordSize, kEventWriteWaitMs) < 0
             ? -1
             : 0;
}

const Form kCurrentForm = {&GetAllCurrent, &GetOneCurrent, &SetCurrent};

// The gate of codes 57 to 61, then the form (null when refused). count receives the
// member's count.
const Form* Gate(const Member& m, LoginHandle login, bool needCount, uint32_t* count) {
  *count = 0;
  if (DeviceOf(login) == nullptr || !HasAlarmRight(login)) return nullptr;
  *count = CountOfMember(m, login);
  if ((needCount || m.count == CountOf::kAlarmInputs) && *count == 0) return nullptr;
  if (reckit::ProtocolVersion(login) >= 3) return &kCurrentForm;
  return m.legacy == Legacy::kRefused ? nullptr : &kLegacyForm;
}

}  // namespace

uint32_t CountOfMember(const Member& m, LoginHandle login) {
  if (DeviceOf(login) == nullptr) return 0;
  int32_t n = 0;
  if (m.count == CountOf::kAlarmInputs) n = reckit::AlarmInCount(login);
  if (m.count == CountOf::kChannels) n = reckit::ChannelCount(login);
  return Min(static_cast<uint32_t>(n), kMaxSources);
}

Fill DeviceFill(LoginHandle login) {
  if (DeviceOf(login) == nullptr) return Fill{0, 0};
  return Fill{Min(static_cast<uint32_t>(reckit::ChannelCount(login)), 32),
              Min(static_cast<uint32_t>(reckit::AlarmOutCount(login)), 32)};
}

Grid QueryGrid(CDevConfig& config, LoginHandle login, uint32_t maxRows, int32_t waitMs) {
  uint8_t reply[16] = {};
  uint32_t length = 0;
  const int32_t status = config.QuerySysInfo(login, 14, reply, sizeof reply, &length, waitMs);
  return GridOfReply(status, reply, length, maxRows);
}

int32_t GetAll(CDevConfig& config, const Member& m, LoginHandle login, uint8_t* records, uint32_t n,
               int32_t waitMs) {
  if (records == nullptr || n == 0) return -1;
  uint32_t count = 0;
  const Form* form = Gate(m, login, false, &count);
  if (form == nullptr) return -1;
  n = Min(n, kMaxSources);
  return form->getAll(Call{config, m, login, Min(count, n), waitMs}, records, n);
}

int32_t GetOne(CDevConfig& config, const Member& m, LoginHandle login, uint8_t* record, int32_t channel,
               int32_t waitMs) {
  if (record == nullptr || channel < 0 || channel >= static_cast<int32_t>(kMaxSources)) return -1;
  uint32_t count = 0;
  const Form* form = Gate(m, login, false, &count);
  if (form == nullptr) return -1;
  const uint32_t c = static_cast<uint32_t>(channel);
  if (m.count == CountOf::kAlarmInputs && c >= count) return -1;
  return form->getOne(Call{config, m, login, count, waitMs}, record, c);
}

int32_t Set(CDevConfig& config, const Member& m, LoginHandle login, const uint8_t* records, int32_t channel,
            int32_t waitMs) {
  if (records == nullptr || channel < -1 || channel >= static_cast<int32_t>(kMaxSources)) return -1;
  uint32_t count = 0;
  const Form* form = Gate(m, login, true, &count);
  if (form == nullptr) return -1;
  if (channel >= 0 && static_cast<uint32_t>(channel) >= count) return -1;
  return form->set(Call{config, m, login, count, waitMs}, records, channel);
}

}  // namespace alarmex
