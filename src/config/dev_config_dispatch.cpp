// The Get/Set device configuration dispatch: argument and buffer checks against the
// command table, the per-channel rules, temporary records, and the steps some
// commands add around their handlers.
#include <cstring>
#include <memory>
#include <new>

#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "core/last_error.h"

namespace {

constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr int32_t kNoHandler = -1;

// A zeroed heap record; null when it cannot be had.
std::unique_ptr<uint8_t[]> NewRecord(uint64_t bytes) {
  if (bytes > 0x7FFFFFFFu) return nullptr;
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytes > 0 ? bytes : 1]());
}

bool AcceptsExactSize(const DevConfigCommand& row, uint32_t size) {
  for (uint32_t s : row.sizes)
    if (s != 0 && s == size) return true;
  return false;
}

// The record size of a sub-kind (command 16), 0 for a sub-kind without one.
uint32_t SubKindSize(const DevConfigCommand& row, int32_t subKind) {
  for (int i = 0; i + 1 < 6; i += 2)
    if (row.sizes[i] != 0 && static_cast<int32_t>(row.sizes[i]) == subKind) return row.sizes[i + 1];
  return 0;
}

int32_t Limit(int32_t count, int32_t max) { return count < max ? count : max; }

// The protocol version the device reported at login, 0 when unknown.
uint32_t ProtocolVersion(qvdvr_dev* device) {
  uint32_t version = 0;
  if (device->fn->get_info == nullptr || device->fn->get_info(device, info_protocol_version, &version) == 0)
    return 0;
  return version;
}

}  // namespace

int32_t CDevConfig::CommandCount(const DevConfigCommand& row, qvdvr_dev* device) {
  if (row.countOf != DevCmdCount::kAlarmInputs) return DeviceChannelCount(device);
  if (device->fn == nullptr || device->fn->get_alarm_in_count == nullptr) return 0;
  const int32_t count = device->fn->get_alarm_in_count(device);
  return count > 0 ? count : 0;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// Runs a reader on a temporary of tempBytes (copying copyBytes of it to out on
// success) or, for direct readers, on out itself.
int32_t RunReader(CDevConfig& config, const DevConfigCommand& row, DevConfigGetArgs args, uint8_t* out,
                  uint64_t tempBytes, uint32_t copyBytes) {
  if (row.buffer == DevCmdBuffer::kDirect) {
    args.record = out;
    return row.get(config, args);
  }
  std::unique_ptr<uint8_t[]> temp = NewRecord(tempBytes);
  if (!temp) return QvErrorCode(QVNET_ERROR_SYSTEM);
  args.record = temp.get();
  const int32_t result = row.get(config, args);
  if (result >= 0 || row.copyOnFailure) std::memcpy(out, temp.get(), copyBytes);
  return result;
}

}  // namespace

int32_t CDevConfig::GetDevConfig(LoginHandle login, uint32_t command, int32_t channel, void* buffer, uint32_t size,
                                 uint32_t* retLen, int32_t waitMs) {
  const DevConfigCommand* row = command < kDevConfigCommandSlots ? &m_commands[command] : nullptr;
  return DispatchGet(row, login, command, channel, buffer, size, retLen, waitMs);
}

int32_t CDevConfig::DispatchGet(const DevConfigCommand* found, LoginHandle login, uint32_t command, int32_t channel,
                                void* buffer, uint32_t size, uint32_t* retLen, int32_t waitMs) {
  if (buffer == nullptr || retLen == nullptr) return kInvalidArg;
  if (channel < -1 || channel >= kDevConfigMaxChannels) return kInvalidArg;
  *retLen = 0;
  std::memset(buffer, 0, size);
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (found == nullptr) return kNoHandler;
  const DevConfigCommand& row = *found;
  if (row.form == DevCmdForm::kNone || row.get == nullptr) return kNoHandler;

  uint8_t* out = static_cast<uint8_t*>(buffer);
  DevConfigGetArgs args{login, nullptr, 0, channel, 0, waitMs};
  int32_t result = 0;
  switch (row.form) {
    case DevCmdForm::kFixed: {
      if (size < row.size) return kInvalidArg;
      if (row.refuseAllChannels && channel == -1) return kInvalidArg;
      args.size = row.size;
      result = RunReader(*this, row, args, out, row.size, row.size);
      if (result < 0 && !row.copyOnFailure) return result;
      *retLen = row.size;
      if (command == kCmdDeviceCfg) StoreDeviceCfgCounts(out);
      return result;
    }
    case DevCmdForm::kExactSizes: {
      if (!AcceptsExactSize(row, size)) return kInvalidArg;
      // A reader with a temporary larger than the record (command 15) fills it all;
      // the caller gets the first `size` bytes.
      const uint32_t tempBytes = row.tempSize > size ? row.tempSize : size;
      args.size = tempBytes;
      result = RunReader(*this, row, args, out, tempBytes, size);
      if (result < 0) return result;
      *retLen = size;
      return result;
    }
    case DevCmdForm::kSubKind: {
      const uint32_t kindSize = SubKindSize(row, channel);
      if (kindSize == 0 || size < kindSize) return kInvalidArg;
      args.size = kindSize;
      *retLen = kindSize;
      result = RunReader(*this, row, args, out, kindSize, kindSize);
      if (result < 0) *retLen = 0;
      return result;
    }
    case DevCmdForm::kAllChannels: {
      const int32_t count = Limit(DeviceChannelCount(device), kDevConfigMaxChannels);
      const uint64_t bytes = static_cast<uint64_t>(count) * row.size;
      if (size < bytes) return kInvalidArg;
      args.channel = -1;
      args.channelCount = count;
      args.size = static_cast<uint32_t>(bytes);
      result = RunReader(*this, row, args, out, bytes, static_cast<uint32_t>(bytes));
      if (result < 0) return result;
      *retLen = static_cast<uint32_t>(bytes);
      return result;
    }
    case DevCmdForm::kIndexed:
      return GetIndexed(row, login, channel, out, size, retLen, waitMs);
    case DevCmdForm::kPerChannel: {
      const int32_t count = Limit(Limit(CommandCount(row, device), kDevConfigMaxChannels), row.getMaxChannels);
      if (command == kCmdChannelCfg && channel == -1)
        return GetChannelCfgAll(row, login, out, size, retLen, waitMs, count);
      return GetPerChannel(row, login, channel, out, size, retLen, waitMs, count);
    }
    case DevCmdForm::kNone:
      break;
  }
  return kNoHandler;
}

int32_t CDevConfig::GetPerChannel(const DevConfigCommand& row, LoginHandle login, int32_t channel, uint8_t* buffer,
                                  uint32_t size, uint32_t* retLen, int32_t waitMs, int32_t count) {
  DevConfigGetArgs args{login, nullptr, 0, channel, 0, waitMs};
  uint32_t bytes = 0;
  if (channel == -1) {
    bytes = static_cast<uint32_t>(count) * row.size;
    if (size < bytes) return kInvalidArg;
    args.channelCount = count;
  } else if (row.command == kCmdChannelCfg) {
    // One channel of command 3: the 16-channel layout bounds the index; a channel at
    // or beyond the channel count is the handler's to refuse.
    if (channel > 16 || size < row.size) return kInvalidArg;
    bytes = row.size;
    args.channelCount = 1;
  } else {
    if (channel >= count || size < row.size) return kInvalidArg;
    bytes = row.size;
    args.channelCount = 1;
  }
  // Readers of all channels that fill a fixed minimum of records get a temporary that
  // holds them; the caller gets the device's count.
  uint64_t tempBytes = bytes;
  if (channel == -1 && count < row.minRecords) tempBytes = static_cast<uint64_t>(row.minRecords) * row.size;
  args.size = static_cast<uint32_t>(tempBytes);
  const int32_t result = RunReader(*this, row, args, buffer, tempBytes, bytes);
  if (result < 0) return result;
  *retLen = bytes;
  return result;
}

int32_t CDevConfig::GetIndexed(const DevConfigCommand& row, LoginHandle login, int32_t index, uint8_t* buffer,
                               uint32_t size, uint32_t* retLen, int32_t waitMs) {
  if (index >= row.indexCount) return kNoHandler;
  DevConfigGetArgs args{login, nullptr, row.size, index, 1, waitMs};
  if (index >= 0) {
    if (size < row.size) return kInvalidArg;
    const int32_t result = RunReader(*this, row, args, buffer, row.size, row.size);
    if (result < 0) return result;
    *retLen = row.size;
    return result;
  }
  // All indexes into consecutive records: every index is read, the caller gets all
  // records whatever a reader returned, and the first failure is the result.
  const uint64_t full = static_cast<uint64_t>(row.indexCount) * row.size;
  if (size < full) return kInvalidArg;
  std::unique_ptr<uint8_t[]> temp = NewRecord(full);
  if (!temp) return QvErrorCode(QVNET_ERROR_SYSTEM);
  int32_t result = 0;
  bool failed = false;
  for (int32_t i = 0; i < row.indexCount; ++i) {
    args.channel = i;
    args.record = temp.get() + static_cast<size_t>(i) * row.size;
    const int32_t one = row.get(*this, args);
    if (!failed) result = one;
    if (one < 0) failed = true;
  }
  std::memcpy(buffer, temp.get(), static_cast<size_t>(full));
  *retLen = static_cast<uint32_t>(full);
  return result;
}

int32_t CDevConfig::GetChannelCfgAll(const DevConfigCommand& row, LoginHandle login, uint8_t* buffer, uint32_t size,
                                     uint32_t* retLen, int32_t waitMs, int32_t count) {
  const uint32_t full = static_cast<uint32_t>(count) * row.size;
  // A caller with room for 16 channels only gets the first 16 of a larger device.
  const uint32_t copyBytes = size >= full ? full : (size >= kChannelCfgSixteen ? kChannelCfgSixteen : 0);
  if (copyBytes == 0 && full > 0) return kInvalidArg;
  std::unique_ptr<uint8_t[]> temp = NewRecord(full);
  if (!temp) return QvErrorCode(QVNET_ERROR_SYSTEM);
  DevConfigGetArgs args{login, temp.get(), full, -1, count, waitMs};
  const int32_t result = row.get(*this, args);
  if (result < 0) return result;
  if (copyBytes == full && count > 16) {
    // Devices with more than 16 channels keep the full names apart: merge them in.
    const uint32_t namesSize = static_cast<uint32_t>(count) * 64 + 32;
    std::unique_ptr<uint8_t[]> names = NewRecord(namesSize);
    if (!names) return QvErrorCode(QVNET_ERROR_SYSTEM);
    int32_t named = 0;
    if (QueryChannelName(login, reinterpret_cast<char*>(names.get()), static_cast<int32_t>(namesSize), &named,
                         waitMs) == 0) {
      for (int32_t i = 0; i < count; ++i)
        std::memcpy(temp.get() + static_cast<size_t>(i) * row.size + 4, names.get() + static_cast<size_t>(i) * 32,
                    32);
    }
  }
  std::memcpy(buffer, temp.get(), copyBytes);
  *retLen = copyBytes;
  return result;
}

// ---------------------------------------------------------------------------
// Writing

int32_t CDevConfig::SetDevConfig(LoginHandle login, uint32_t command, int32_t channel, const void* buffer,
                                 uint32_t size, int32_t waitMs) {
  if (buffer == nullptr) return kNoHandler;
  const DevConfigCommand* row = command < kDevConfigCommandSlots ? &m_commands[command] : nullptr;
  return DispatchSet(row, login, command, channel, buffer, size, waitMs);
}

int32_t CDevConfig::DispatchSet(const DevConfigCommand* found, LoginHandle login, uint32_t command, int32_t channel,
                                const void* buffer, uint32_t size, int32_t waitMs) {
  if (buffer == nullptr) return kInvalidArg;
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (found == nullptr) return kNoHandler;
  const DevConfigCommand& row = *found;
  if (row.form == DevCmdForm::kNone || row.set == nullptr) return kNoHandler;

  const uint8_t* in = static_cast<const uint8_t*>(buffer);
  DevConfigSetArgs args{login, in, size, channel, 0, waitMs};
  switch (row.form) {
    case DevCmdForm::kFixed: {
      const uint32_t minSize = row.setMinSize != 0 ? row.setMinSize : row.size;
      if (size < minSize) return kInvalidArg;
      if (row.refuseAllChannels && channel == -1) return kInvalidArg;
      return row.set(*this, args);
    }
    case DevCmdForm::kIndexed:
      return SetIndexed(row, login, channel, in, size, waitMs);
    case DevCmdForm::kExactSizes: {
      if (!AcceptsExactSize(row, size)) return kInvalidArg;
      if (row.tempSize <= size) return row.set(*this, args);
      // The shorter variants reach the writer padded with zeros to the full record.
      std::unique_ptr<uint8_t[]> work = NewRecord(row.tempSize);
      if (!work) return QvErrorCode(QVNET_ERROR_SYSTEM);
      std::memcpy(work.get(), in, size);
      args.record = work.get();
      args.size = row.tempSize;
      args.callerSize = size;
      return row.set(*this, args);
    }
    case DevCmdForm::kSubKind: {
      const uint32_t kindSize = SubKindSize(row, channel);
      if (kindSize == 0 || size < kindSize) return kInvalidArg;
      args.size = kindSize;
      return row.set(*this, args);
    }
    case DevCmdForm::kAllChannels: {
      const int32_t count = Limit(DeviceChannelCount(device), kDevConfigMaxChannels);
      if (size < static_cast<uint64_t>(count) * row.size) return kInvalidArg;
      args.channel = -1;
      args.channelCount = count;
      return row.set(*this, args);
    }
    case DevCmdForm::kPerChannel: {
      DevConfigCommand chosen = row;
      if (command == kCmdRecordCfg && ProtocolVersion(device) <= 2) {
        chosen.set = row.setLegacy;
        if (chosen.set == nullptr) return kNoHandler;
      }
      return SetPerChannel(chosen, login, channel, in, size, waitMs, CommandCount(row, device));
    }
    case DevCmdForm::kNone:
      break;
  }
  return kNoHandler;
}

int32_t CDevConfig::SetPerChannel(const DevConfigCommand& row, LoginHandle login, int32_t channel,
                                  const uint8_t* buffer, uint32_t size, int32_t waitMs, int32_t deviceCount) {
  // No per-channel record has a place below channel 0.
  if (channel < -1) return kInvalidArg;
  if (row.setChannels == DevCmdSetChannels::kBelowCount && channel >= deviceCount) return kInvalidArg;
  if ((row.setChannels == DevCmdSetChannels::kUpTo31 || row.setChannels == DevCmdSetChannels::kBelowCountUpTo31) &&
      channel >= kDevConfigMaxChannels)
    return kInvalidArg;
  if (row.setChannels == DevCmdSetChannels::kBelowCountUpTo31 && channel >= deviceCount) return kInvalidArg;
  const int32_t count = Limit(deviceCount, kDevConfigMaxChannels);

  DevConfigSetArgs args{login, buffer, size, channel, 1, waitMs};
  int32_t written = 1;
  if (channel == -1) {
    const uint64_t full = static_cast<uint64_t>(count) * row.size;
    if (size >= full) {
      written = count;
    } else if (row.command == kCmdChannelCfg && size >= kChannelCfgSixteen) {
      written = 16;  // the caller's 16-channel record
    } else {
      return kInvalidArg;
    }
    args.channelCount = written;
    args.size = static_cast<uint32_t>(static_cast<uint64_t>(written) * row.size);
  } else if (size < row.size) {
    return kInvalidArg;
  }

  if (row.command == kCmdChannelEntries && channel == -1) {
    // Written channel by channel, stopping at the first failure.
    int32_t result = 0;
    for (int32_t i = 0; i < written; ++i) {
      DevConfigSetArgs one{login, buffer + static_cast<size_t>(i) * row.size, row.size, i, 1, waitMs};
      result = row.set(*this, one);
      if (result < 0) return result;
    }
    return result;
  }

  const int32_t result = row.set(*this, args);
  if (result < 0 || row.command != kCmdChannelCfg || deviceCount < 16) return result;
  return WriteChannelCfgNames(login, buffer, channel == -1 ? 0 : channel, written, count, waitMs);
}

int32_t CDevConfig::SetIndexed(const DevConfigCommand& row, LoginHandle login, int32_t index, const uint8_t* buffer,
                               uint32_t size, int32_t waitMs) {
  if (index < -1 || index >= row.indexCount) return kNoHandler;
  DevConfigSetArgs args{login, buffer, row.size, index, 1, waitMs};
  if (index >= 0) {
    if (size < row.size) return kInvalidArg;
    return row.set(*this, args);
  }
  // All indexes from consecutive records: every index is written, the first failure
  // is the result.
  if (size < static_cast<uint64_t>(row.indexCount) * row.size) return kInvalidArg;
  int32_t result = 0;
  bool failed = false;
  for (int32_t i = 0; i < row.indexCount; ++i) {
    args.channel = i;
    args.record = buffer + static_cast<size_t>(i) * row.size;
    const int32_t one = row.set(*this, args);
    if (!failed) result = one;
    if (one < 0) failed = true;
  }
  return result;
}

int32_t CDevConfig::WriteChannelCfgNames(LoginHandle login, const uint8_t* records, int32_t firstChannel,
                                         int32_t written, int32_t count, int32_t waitMs) {
  constexpr int32_t kFailed = QvErrorCode(QVNET_ERROR_SETCFG_CHANNEL);
  const uint32_t namesSize = static_cast<uint32_t>(count) * 64 + 32;
  std::unique_ptr<uint8_t[]> names = NewRecord(namesSize);
  if (!names) return QvErrorCode(QVNET_ERROR_SYSTEM);
  int32_t named = 0;
  if (QueryChannelName(login, reinterpret_cast<char*>(names.get()), static_cast<int32_t>(namesSize), &named,
                       waitMs) != 0)
    return kFailed;
  for (int32_t i = 0; i < written; ++i) {
    const int32_t ch = firstChannel + i;
    if (ch < 0 || ch >= count) continue;
    const char* field = reinterpret_cast<const char*>(records) + static_cast<size_t>(i) * kChannelCfgUnit + 4;
    const size_t len = strnlen(field, 32);
    if (len == 0) continue;
    uint8_t* slot = names.get() + static_cast<size_t>(ch) * 32;
    std::memset(slot, 0, 32);
    std::memcpy(slot, field, len);
  }
  const int32_t result = SetupChannelName(login, reinterpret_cast<const char*>(names.get()), count * 32);
  return result < 0 ? kFailed : result;
}
