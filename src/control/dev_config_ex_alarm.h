// The alarm configurations of commands 57 to 63 as one family: the member table
// (which device block, entry size, where the handler lies in the record and in the
// entry, the header fields, the event-handler kind, the legacy form) and the
// conversions between device entries and public records that every member shares.
//
// Current devices (protocol version 3 or more) keep one entry per alarm input or
// video channel in a block of the member's type: a header, then the 94-word handler
// block whose words map onto QVNET_ALARM_HANDLER_EX through the rows of the alarm
// handler converter (config/alarm_handler.h), shared with command 7. Legacy
// devices (version 2 or less) keep code 57 in block 7 (56-byte entries, with the
// alarm-input states) and codes 59 to 61 in the shared block 6 (112-byte entries).
//
// Handlers: dev_config_ex_alarm_family.cpp (gate, current form), _legacy.cpp (blocks 6
// and 7), _device.cpp (codes 62 and 63), _members.cpp (the CDevConfigEx members).
#ifndef QV_CONTROL_DEV_CONFIG_EX_ALARM_H
#define QV_CONTROL_DEV_CONFIG_EX_ALARM_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "config/record_kit.h"
#include "core/login_handles.h"
#include "qvnetsdk.h"

class CDevConfig;

namespace alarmex {

constexpr uint32_t kHandlerBlockSize = 376;  // 94 words
constexpr uint32_t kEventRecordSize = 1180;  // u32 index + body
constexpr uint32_t kEventBodySize = QVNET_ALARM_EVENT_BODY;
constexpr uint32_t kEventKey = 125;          // configuration type of event-handler records
constexpr uint32_t kMaxSources = 32;
constexpr uint32_t kMinRecords = 16;
constexpr int32_t kBlockWriteWaitMs = 2000;
constexpr int32_t kEventWriteWaitMs = 1000;

inline uint32_t Min(uint32_t a, uint32_t b) { return a < b ? a : b; }
inline uint32_t Max(uint32_t a, uint32_t b) { return a > b ? a : b; }
// A zeroed work buffer, null when it cannot be had.
inline std::unique_ptr<uint8_t[]> Work(size_t size) {
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]());
}

// What the channel argument of a member ranges over.
enum class CountOf : uint8_t { kNone, kAlarmInputs, kChannels };

// The member's form on devices of protocol version 2 or less.
enum class Legacy : uint8_t {
  kNoVersionTest,  // codes 62, 63: one form for every device
  kRefused,        // code 58: the handlers fail
  kBlock7,         // code 57: block 7 and the alarm-input states
  kBlock6Motion,   // code 59
  kBlock6Alarm,    // code 60
  kBlock6AlarmEx,  // code 61
};

struct Member {
  uint32_t code;
  uint32_t recordSize;
  CountOf count;
  uint32_t blockType;     // current-form block (62: see dev_config_ex_alarm_device.cpp)
  uint32_t entrySize;
  uint32_t recHandler;    // QVNET_ALARM_HANDLER_EX in the record
  uint32_t entryHandler;  // handler block in the entry
  uint32_t recBody;       // event-handler body in the record (0: none)
  const reckit::RowTable* header;
  uint32_t supportedType;  // block type asked for the supported actions
  int32_t eventKind;       // event-handler kind (0: none)
  Legacy legacy;
};

// The member of a code 57..63, null for any other.
const Member* FindMember(uint32_t code);
// Every member, in code order.
const Member* Members(size_t* count);

// How many flag elements a device fills: its video channels and alarm outputs, at
// most 32 each.
struct Fill {
  uint32_t channels;
  uint32_t outputs;
};
Fill DeviceFill(LoginHandle login);

// Handler block (len bytes; nothing happens below 376) to the public handler, zeroed
// first: supported actions of the type, enabled actions, flags within the fill,
// pairs 0..15, values and switches. False when the block is too short.
bool DecodeHandler(const uint8_t* block, size_t len, uint32_t supportedType, const Fill& fill,
                   QVNET_ALARM_HANDLER_EX* out);
// The public handler into a handler block read from the device: enable words, the
// mask words rebuilt within the fill, pairs 0..15, values and switches; every other
// word keeps its value. False (nothing written) when the block is too short.
bool EncodeHandler(const QVNET_ALARM_HANDLER_EX& in, const Fill& fill, uint8_t* block, size_t len);

// The motion grid of a device: rows and columns in use.
struct Grid {
  uint32_t rows;
  uint32_t columns;
};
constexpr uint32_t kGridRowsDefault = 12;
constexpr uint32_t kGridColumnsDefault = 16;
constexpr uint32_t kGridMax = QVNET_MOTION_GRID_MAX;
constexpr uint32_t kLegacyGridRows = 18;
// The grid of a system-information type-14 reply (status, length, 16 bytes): the
// reply's rows and columns when status 0, 16 bytes and word 0 = 1, else 12 x 16;
// each at most maxRows / 32.
Grid GridOfReply(int32_t status, const uint8_t* reply, uint32_t length, uint32_t maxRows);

// A current-form entry (len bytes from its start) into a record (recLen bytes):
// header, handler and, for code 59, the grid cells within grid. False when the entry
// is too short for its handler.
bool DecodeEntry(const Member& m, const uint8_t* entry, size_t len, const Fill& fill, const Grid* grid,
                 uint8_t* record, size_t recLen);
// A record into a current-form entry read from the device: enable words first, then
// the header, the handler mapping and, for code 59, the grid rows the record uses.
bool EncodeEntry(const Member& m, const uint8_t* record, size_t recLen, const Fill& fill, uint8_t* entry,
                 size_t len);

// Legacy entries.
constexpr uint32_t kBlock7Entry = 56;
constexpr uint32_t kBlock6Entry = 112;
// Block 7 entry to a code-57 record (flags j below `flags`, at most 32); enable 1.
bool DecodeBlock7(const uint8_t* entry, size_t len, uint32_t flags, uint8_t* record, size_t recLen);
bool EncodeBlock7(const uint8_t* record, size_t recLen, uint8_t* entry, size_t len);
// Block 6 entry to a code 59, 60 or 61 record; grid only for code 59.
bool DecodeBlock6(const Member& m, const uint8_t* entry, size_t len, const Fill& fill, const Grid* grid,
                  uint8_t* record, size_t recLen);
bool EncodeBlock6(const Member& m, const uint8_t* record, size_t recLen, const Fill& fill, uint8_t* entry,
                  size_t len);

// ---- Handlers shared by the members (CDevConfig = the device configuration module) --
// All records of a member into `records` (n records of the member's size).
int32_t GetAll(CDevConfig& config, const Member& m, LoginHandle login, uint8_t* records, uint32_t n,
               int32_t waitMs);
// One record of a channel.
int32_t GetOne(CDevConfig& config, const Member& m, LoginHandle login, uint8_t* record, int32_t channel,
               int32_t waitMs);
// records: one record for a channel, count records for -1.
int32_t Set(CDevConfig& config, const Member& m, LoginHandle login, const uint8_t* records, int32_t channel,
            int32_t waitMs);

// Codes 62 and 63.
int32_t GetDeviceAlarm(CDevConfig& config, LoginHandle login, QVNET_DEV_DEVICE_ALARM_CFG* record, int32_t waitMs);
int32_t SetDeviceAlarm(CDevConfig& config, LoginHandle login, const QVNET_DEV_DEVICE_ALARM_CFG* record,
                       int32_t waitMs);
int32_t GetDeviceAlarm2(CDevConfig& config, LoginHandle login, QVNET_DEV_DEVICE_ALARM2_CFG* record,
                        int32_t waitMs);
int32_t SetDeviceAlarm2(CDevConfig& config, LoginHandle login, const QVNET_DEV_DEVICE_ALARM2_CFG* record,
                        int32_t waitMs);

// What a handler of codes 57 to 61 works with once the gate let it through.
struct Call {
  CDevConfig& config;
  const Member& m;
  LoginHandle login;
  uint32_t count;  // the member's count (alarm inputs or channels), at most 32
  int32_t waitMs;
};
// The steps of one device form of codes 57 to 61, called after the gate: all n
// records (n at most 32), the record of one channel (below 32; below the count for
// alarm inputs), and the set of one channel (below the count) or of all for -1.
struct Form {
  int32_t (*getAll)(const Call& call, uint8_t* records, uint32_t n);
  int32_t (*getOne)(const Call& call, uint8_t* record, uint32_t channel);
  int32_t (*set)(const Call& call, const uint8_t* records, int32_t channel);
};
// Devices of protocol version 2 or less: blocks 7 and 6 (dev_config_ex_alarm_legacy.cpp).
extern const Form kLegacyForm;

// Device counts.
uint32_t CountOfMember(const Member& m, LoginHandle login);  // alarm inputs or channels, at most 32
// The motion grid of the device (one system-information request).
Grid QueryGrid(CDevConfig& config, LoginHandle login, uint32_t maxRows, int32_t waitMs);

}  // namespace alarmex

#endif  // QV_CONTROL_DEV_CONFIG_EX_ALARM_H
