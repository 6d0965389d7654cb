// The command table of the Get/Set device configuration dispatch: one row per
// command number with its record size, how the caller's buffer is checked, whether
// the reader fills a temporary record or the caller's buffer, and its handlers.
//
// A command is served by adding its handlers to its row in dev_config_commands.cpp
// (declared in dev_config_handlers.h); a row without a handler fails with -1.
#ifndef QV_CONFIG_DEV_CONFIG_COMMANDS_H
#define QV_CONFIG_DEV_CONFIG_COMMANDS_H

#include <cstdint>

#include "core/login_handles.h"

class CDevConfig;

// What a reader gets.
struct DevConfigGetArgs {
  LoginHandle login;
  // The record to fill: a zeroed temporary, or the caller's zeroed buffer.
  uint8_t* record;
  // Bytes of record: the record size (commands 2, 15, 16: the size in use), or for
  // per-channel commands channelCount x the bytes per channel.
  uint32_t size;
  // -1 for all channels, else the channel; command 16: the sub-kind; command 73: the
  // caller's channel argument.
  int32_t channel;
  // Per-channel commands: the records in record (n for all channels, 1 for one).
  int32_t channelCount;
  // Passed unchanged to every request the handler makes.
  int32_t waitMs;
};

// What a writer gets.
struct DevConfigSetArgs {
  LoginHandle login;
  const uint8_t* record;
  uint32_t size;
  int32_t channel;
  int32_t channelCount;
  int32_t waitMs;
  // Commands whose record the dispatcher padded (command 15): the size the caller
  // gave, 0 when the record was not padded.
  uint32_t callerSize = 0;
};

// Handlers return 0 (or positive) on success, a negative code on failure.
typedef int32_t (*DevConfigGetHandler)(CDevConfig& config, const DevConfigGetArgs& args);
typedef int32_t (*DevConfigSetHandler)(CDevConfig& config, const DevConfigSetArgs& args);

// How a command's record is sized.
enum class DevCmdForm : uint8_t {
  kNone,         // no such command
  kFixed,        // one record of `size` bytes (the caller's buffer at least that)
  kExactSizes,   // one of the sizes in `sizes` exactly
  kPerChannel,   // `size` bytes per channel; channel -1 reads all
  kAllChannels,  // `size` bytes per channel, always all channels (command 13)
  kSubKind,      // the channel argument selects a sub-kind of its own size (command 16)
  kIndexed,      // `size` bytes per index 0 to indexCount - 1; -1 reads or writes them all,
                 // one handler call per index; any other index has no handler (-1)
};

// What the channel argument of a per-channel command counts.
enum class DevCmdCount : uint8_t {
  kChannels,     // the device's video channels
  kAlarmInputs,  // the device's alarm inputs
};

enum class DevCmdBuffer : uint8_t {
  kTemporary,  // the reader fills a zeroed record of the dispatcher's, copied on success
  kDirect,     // the reader writes the caller's (zeroed) buffer
};

// The channels a per-channel writer accepts.
enum class DevCmdSetChannels : uint8_t {
  kBelowCount,   // -1, or 0 to channel count - 1
  kUpTo31,       // -1 to 31 (channel count limited to 32)
  kNonNegative,  // -1, or any channel (the handler checks the upper bound)
  kBelowCountUpTo31,  // -1, or 0 to the smaller of channel count - 1 and 31
};

struct DevConfigCommand {
  uint32_t command = 0;
  DevCmdForm form = DevCmdForm::kNone;
  uint32_t size = 0;  // record size, or bytes per channel
  DevCmdBuffer buffer = DevCmdBuffer::kTemporary;
  // Set: the caller's buffer at least this (0: size).
  uint32_t setMinSize = 0;
  // Per-channel reads: channel count limited to this.
  int32_t getMaxChannels = 32;
  DevCmdSetChannels setChannels = DevCmdSetChannels::kBelowCount;
  // kExactSizes: the accepted sizes (0 ends the list); kSubKind: pairs of
  // (sub-kind, size) in sizes[0..5].
  uint32_t sizes[6] = {0, 0, 0, 0, 0, 0};
  // Bytes of the temporary the reader fills when larger than the record (command 15).
  uint32_t tempSize = 0;
  DevConfigGetHandler get = nullptr;
  DevConfigSetHandler set = nullptr;
  // Command 5: the writer for devices of protocol version 2 or lower.
  DevConfigSetHandler setLegacy = nullptr;
  // Per-channel commands: what the channel argument counts.
  DevCmdCount countOf = DevCmdCount::kChannels;
  // Per-channel reads of all channels: the temporary holds at least this many records
  // (the reader fills them all; the caller gets the device's count).
  int32_t minRecords = 0;
  // kIndexed: the number of indexes.
  int32_t indexCount = 0;
  // Fixed records: the caller gets the record and its length whatever the reader
  // returned (the reader's result is still the call's).
  bool copyOnFailure = false;
  // Fixed records addressed by channel: -1 (all channels) is an invalid argument.
  bool refuseAllChannels = false;
};

// Command numbers 0 to 73 have a slot.
constexpr uint32_t kDevConfigCommandSlots = 74;

// The built-in row of a command, or a row of form kNone.
DevConfigCommand GetBuiltinDevConfigCommand(uint32_t command);

// Row builders shared by the basic and the extended command tables.
DevConfigCommand MakeFixedCommand(uint32_t command, uint32_t size, DevCmdBuffer buffer,
                                  DevConfigGetHandler get = nullptr, DevConfigSetHandler set = nullptr,
                                  uint32_t setMinSize = 0);
DevConfigCommand MakePerChannelCommand(uint32_t command, uint32_t unit, DevCmdBuffer buffer,
                                       DevCmdSetChannels setChannels, int32_t getMaxChannels = 32,
                                       DevConfigGetHandler get = nullptr, DevConfigSetHandler set = nullptr);

// Commands the dispatcher treats specially.
enum : uint32_t {
  kCmdDeviceCfg = 1,
  kCmdNetCfg = 2,
  kCmdChannelCfg = 3,
  kCmdRecordCfg = 5,
  kCmdCmd13 = 13,
  kCmdStorageServer = 15,
  kCmdBlock190 = 16,
  kCmdChannelEntries = 17,
  kCmdIndexedBlock = 71,
  kCmdChannelBlock = 73,
};

// Bytes per channel of command 3, and what its 16-channel form holds.
constexpr uint32_t kChannelCfgUnit = 384;
constexpr uint32_t kChannelCfgSixteen = 16 * kChannelCfgUnit;  // 6144
// The per-channel commands never address more channels than this (channels 0 to 31).
constexpr int32_t kDevConfigMaxChannels = 32;
// A channel count a device tells, as far as the commands address channels: blocks
// sized from it stay within kDevConfigMaxChannels entries whatever the device claims.
constexpr int32_t AddressedChannels(int32_t deviceCount) {
  return deviceCount < kDevConfigMaxChannels ? deviceCount : kDevConfigMaxChannels;
}

#endif  // QV_CONFIG_DEV_CONFIG_COMMANDS_H
