// Event configurations kept in device blocks: commands 50 and 51 (blocks 257 and 258
// with the event-handler records of kinds 14 and 15), 52 (block 245 per index with a
// kind-11 record), 55 (block 259) and 72 (block 260). Each handler block converts to a
// QVNET_EVENT_HANDLER and back through the alarm handler's field table; the codes
// differ in which fields they exchange and how many flags they fill.
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

#include "config/alarm_handler.h"
#include "config/dev_config.h"
#include "config/record_kit.h"
#include "control/dev_config_ex.h"
#include "core/manager.h"

namespace {

using alarmh::Layout;
using reckit::GetU32;
using reckit::PutU32;

constexpr int32_t kFailed = -1;
constexpr uint32_t kRecordSize = 1180;  // an event-handler record
constexpr uint32_t kBodyAt = 4;         // the part of it the public records carry
constexpr uint32_t kLongEntry = 380;    // a word and a long handler block
constexpr uint32_t kShortEntry = 252;   // a word and a short handler block
constexpr int32_t kSetupWaitMs = 2000;  // the writes of blocks 259 and 260

std::unique_ptr<uint8_t[]> ZeroedBuffer(size_t bytes) {
  return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[bytes]());
}

// The handler of a public record at `at` from the handler block, and back; through a
// local copy, so that the caller's record needs no alignment.
void ReadHandler(const uint8_t* block, Layout layout, const alarmh::Kind& kind, uint8_t* at) {
  QVNET_ALARM_HANDLER handler{};
  alarmh::DecodeHandler(block, layout, kind, &handler);
  std::memcpy(at, &handler, sizeof handler);
}

void WriteHandler(const uint8_t* at, Layout layout, const alarmh::Kind& kind, uint8_t* block) {
  QVNET_ALARM_HANDLER handler;
  std::memcpy(&handler, at, sizeof handler);
  alarmh::EncodeHandler(handler, layout, kind, block);
}

int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }

// Blocks 257 and 258: everything but value 5, all 32 channel and 16 output flags.
alarmh::Kind ChannelEventKind(uint32_t blockType) {
  alarmh::Kind kind{blockType, 32, false};
  kind.exactFlagBits = true;
  return kind;
}

// Block 245: actions, the flag arrays, the pairs, values 1 to 3 and switch 1.
alarmh::Kind IndexedEventKind() {
  alarmh::Kind kind{245, 32, false};
  kind.exactFlagBits = true;
  kind.getFields = kind.setFields = alarmh::kFieldActions | alarmh::kFieldOutputs1 | alarmh::kFieldOutputs2 |
                                    alarmh::kFieldChannels1 | alarmh::kFieldChannels2 | alarmh::kFieldChannels3 |
                                    alarmh::kFieldPairs | alarmh::kFieldValue1 | alarmh::kFieldValue2 |
                                    alarmh::kFieldValue3 | alarmh::kFieldSwitch1;
  return kind;
}

// Blocks 259 and 260: every field read; a write leaves value 3 and output flags 2 as
// the device had them. The flags stop at the device's channels and outputs.
alarmh::Kind DeviceEventKind(uint32_t blockType, LoginHandle login) {
  alarmh::Kind kind{blockType, static_cast<uint32_t>(Min(reckit::ChannelCount(login), 32)), true};
  kind.outputBits = static_cast<uint32_t>(Min(reckit::AlarmOutCount(login), 16));
  kind.exactFlagBits = true;
  kind.setFields = alarmh::kAllFields & ~(alarmh::kFieldValue3 | alarmh::kFieldOutputs2);
  return kind;
}

constexpr size_t kChannelEntriesAt = offsetof(QVNET_DEV_CHANNEL_EVENT_CFG, stEntries);
constexpr size_t kChannelEntrySize = sizeof(QVNET_CHANNEL_EVENT);
constexpr uint32_t kChannelBlockSize = 16 * kLongEntry;  // 6080
constexpr uint32_t kChannelWorkSize = 16 * kRecordSize;  // 18880: the records too

uint8_t* ChannelEntry(uint8_t* record, int32_t i) {
  return record + kChannelEntriesAt + static_cast<size_t>(i) * kChannelEntrySize;
}
const uint8_t* ChannelEntry(const uint8_t* record, int32_t i) {
  return record + kChannelEntriesAt + static_cast<size_t>(i) * kChannelEntrySize;
}

constexpr uint32_t kIndexedBlockSize = 3112;
constexpr uint32_t kIndexedSlotAt = 48;
constexpr uint32_t kIndexedSlotStride = 384;
constexpr int32_t kIndexedSlots = 8;
constexpr int32_t kIndexedEventKind = 11;

size_t IndexedSlot(int32_t slot) {
  return offsetof(QVNET_DEV_INDEXED_EVENT_CFG, stSlots) + static_cast<size_t>(slot) * sizeof(QVNET_EVENT_HANDLER_SLOT);
}
size_t TableSlot(int32_t slot) {
  return offsetof(QVNET_DEV_EVENT_TABLE_CFG, stSlots) + static_cast<size_t>(slot) * sizeof(QVNET_EVENT_HANDLER_SLOT);
}

// Block 260 as the device keeps it: its entries are long when its length is a
// multiple of 380, else short when a multiple of 252 (at most 32 of them).
struct EventTable {
  std::unique_ptr<uint8_t[]> block;
  uint32_t length = 0;
  uint32_t entrySize = kLongEntry;
  Layout layout = Layout::kLarge;
  int32_t count = 0;
  uint8_t* Entry(int32_t i) const { return block.get() + static_cast<size_t>(i) * entrySize; }
};

// False when the block cannot be read or its length fits neither form.
bool ReadEventTable(CDevConfig& config, LoginHandle login, int32_t waitMs, EventTable* table) {
  constexpr uint32_t kWork = sizeof(QVNET_DEV_EVENT_TABLE_CFG);
  table->block = ZeroedBuffer(kWork);
  if (!table->block || config.QueryConfig(login, 260, 0, table->block.get(), kWork, &table->length, waitMs) < 0)
    return false;
  if (table->length % kLongEntry == 0) {
    table->entrySize = kLongEntry;
    table->layout = Layout::kLarge;
  } else if (table->length % kShortEntry == 0) {
    table->entrySize = kShortEntry;
    table->layout = Layout::kSmall;
  } else {
    return false;
  }
  table->count = Min(static_cast<int32_t>(table->length / table->entrySize), 32);
  return true;
}

}  // namespace

CDevConfig& CDevConfigEx::Config() const { return *m_pManager->m_pDevConfig; }

// ---------------------------------------------------------------------------
// Commands 50 and 51

int32_t CDevConfigEx::GetChannelEvents(const DevConfigGetArgs& args, uint32_t blockType, int32_t eventKind) {
  if (args.login == 0 || args.record == nullptr) return kFailed;
  std::unique_ptr<uint8_t[]> work = ZeroedBuffer(kChannelWorkSize);
  if (!work) return kFailed;
  uint32_t length = 0;
  if (Config().QueryConfig(args.login, blockType, 0, work.get(), kChannelWorkSize, &length, args.waitMs) < 0 ||
      length != kChannelBlockSize)
    return kFailed;
  const int32_t channels = reckit::ChannelCount(args.login);
  PutU32(args.record, static_cast<uint32_t>(channels));
  const int32_t n = Min(channels, 16);
  const alarmh::Kind kind = ChannelEventKind(blockType);
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t* entry = work.get() + static_cast<size_t>(i) * kLongEntry;
    uint8_t* out = ChannelEntry(args.record, i);
    PutU32(out + offsetof(QVNET_CHANNEL_EVENT, dwEntryValue), GetU32(entry));
    ReadHandler(entry + 4, Layout::kLarge, kind, out + offsetof(QVNET_CHANNEL_EVENT, stHandler));
  }
  std::memset(work.get(), 0, kChannelWorkSize);
  if (Config().QueryEventHandlers(args.login, eventKind, work.get(), args.waitMs, n, 0, 16) < 0) return kFailed;
  for (int32_t i = 0; i < n; ++i)
    std::memcpy(ChannelEntry(args.record, i) + offsetof(QVNET_CHANNEL_EVENT, byEventBody),
                work.get() + static_cast<size_t>(i) * kRecordSize + kBodyAt, QVNET_EVENT_BODY_LEN);
  return 0;
}

int32_t CDevConfigEx::SetChannelEvents(const DevConfigSetArgs& args, uint32_t blockType, int32_t eventKind) {
  if (args.login == 0 || args.record == nullptr) return kFailed;
  std::unique_ptr<uint8_t[]> work = ZeroedBuffer(kChannelWorkSize);
  if (!work) return kFailed;
  // The block is built afresh: words the record does not carry are 0.
  const uint32_t entries = GetU32(args.record);
  const int32_t n = entries < 16 ? static_cast<int32_t>(entries) : 16;
  const alarmh::Kind kind = ChannelEventKind(blockType);
  for (int32_t i = 0; i < n; ++i) {
    uint8_t* entry = work.get() + static_cast<size_t>(i) * kLongEntry;
    const uint8_t* in = ChannelEntry(args.record, i);
    PutU32(entry, GetU32(in + offsetof(QVNET_CHANNEL_EVENT, dwEntryValue)));
    WriteHandler(in + offsetof(QVNET_CHANNEL_EVENT, stHandler), Layout::kLarge, kind, entry + 4);
  }
  if (Config().SetupConfig(args.login, blockType, 0, work.get(), static_cast<int32_t>(kChannelBlockSize),
                           args.waitMs) < 0)
    return kFailed;
  std::memset(work.get(), 0, kChannelWorkSize);
  const int32_t channels = Min(reckit::ChannelCount(args.login), 16);
  for (int32_t c = 0; c < channels; ++c) {
    uint8_t* record = work.get() + static_cast<size_t>(c) * kRecordSize;
    PutU32(record, static_cast<uint32_t>(c));
    std::memcpy(record + kBodyAt, ChannelEntry(args.record, c) + offsetof(QVNET_CHANNEL_EVENT, byEventBody),
                QVNET_EVENT_BODY_LEN);
  }
  return Config().SetupEventHandlers(args.login, eventKind, work.get(), args.waitMs, channels, 0, 16) < 0 ? kFailed
                                                                                                         : 0;
}

int32_t CDevConfigEx::GetChannelEventCfg(const DevConfigGetArgs& args) { return GetChannelEvents(args, 257, 14); }
int32_t CDevConfigEx::SetChannelEventCfg(const DevConfigSetArgs& args) { return SetChannelEvents(args, 257, 14); }
int32_t CDevConfigEx::GetChannelEventCfg2(const DevConfigGetArgs& args) { return GetChannelEvents(args, 258, 15); }
int32_t CDevConfigEx::SetChannelEventCfg2(const DevConfigSetArgs& args) { return SetChannelEvents(args, 258, 15); }

// ---------------------------------------------------------------------------
// Command 52

namespace {

// Block 245 of an index: 0, or -1 when it cannot be read or has another length.
int32_t ReadIndexedBlock(CDevConfig& config, LoginHandle login, int32_t index, uint8_t* block, int32_t waitMs) {
  uint32_t length = 0;
  if (config.QueryConfig(login, 245, index, block, kIndexedBlockSize, &length, waitMs) < 0 ||
      length != kIndexedBlockSize)
    return kFailed;
  return 0;
}

}  // namespace

int32_t CDevConfigEx::GetIndexedEventCfg(const DevConfigGetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return kFailed;
  uint8_t block[kIndexedBlockSize] = {};
  if (ReadIndexedBlock(Config(), args.login, args.channel, block, args.waitMs) < 0) return kFailed;
  uint8_t* out = args.record;
  std::memcpy(out, block, 8);
  std::memset(out + offsetof(QVNET_DEV_INDEXED_EVENT_CFG, byBlockBytes), 0xFF, 64);
  std::memcpy(out + offsetof(QVNET_DEV_INDEXED_EVENT_CFG, byBlockBytes), block + 8, 32);
  PutU32(out + offsetof(QVNET_DEV_INDEXED_EVENT_CFG, dwSlotCount), kIndexedSlots);
  PutU32(out + offsetof(QVNET_DEV_INDEXED_EVENT_CFG, dwHandlerCount), kIndexedSlots);
  const alarmh::Kind kind = IndexedEventKind();
  for (int32_t slot = 0; slot < kIndexedSlots; ++slot)
    ReadHandler(block + kIndexedSlotAt + static_cast<size_t>(slot) * kIndexedSlotStride, Layout::kLarge, kind,
                out + IndexedSlot(slot));
  uint8_t record[kRecordSize] = {};
  if (Config().QueryEventHandlers(args.login, kIndexedEventKind, record, args.waitMs, 1, args.channel, 1) < 0)
    return kFailed;
  std::memcpy(out + offsetof(QVNET_DEV_INDEXED_EVENT_CFG, byEventBody), record + kBodyAt, QVNET_EVENT_BODY_LEN);
  return 1;
}

int32_t CDevConfigEx::SetIndexedEventCfg(const DevConfigSetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return kFailed;
  uint8_t block[kIndexedBlockSize] = {};
  if (ReadIndexedBlock(Config(), args.login, args.channel, block, args.waitMs) < 0) return kFailed;
  const uint8_t* in = args.record;
  std::memcpy(block, in, 8);
  std::memcpy(block + 8, in + offsetof(QVNET_DEV_INDEXED_EVENT_CFG, byBlockBytes), 32);
  const alarmh::Kind kind = IndexedEventKind();
  for (int32_t slot = 0; slot < kIndexedSlots; ++slot)
    WriteHandler(in + IndexedSlot(slot), Layout::kLarge, kind,
                 block + kIndexedSlotAt + static_cast<size_t>(slot) * kIndexedSlotStride);
  const int32_t written =
      Config().SetupConfig(args.login, 245, args.channel, block, static_cast<int32_t>(kIndexedBlockSize), args.waitMs);
  if (written < 0) return written;
  uint8_t record[kRecordSize] = {};
  PutU32(record, static_cast<uint32_t>(args.channel));
  std::memcpy(record + kBodyAt, in + offsetof(QVNET_DEV_INDEXED_EVENT_CFG, byEventBody), QVNET_EVENT_BODY_LEN);
  return Config().SetupEventHandlers(args.login, kIndexedEventKind, record, args.waitMs, 1, args.channel, 1);
}

// ---------------------------------------------------------------------------
// Command 55

namespace {

// Block 259 and its form by length (380 long, 252 short): false otherwise.
bool ReadSingleEvent(CDevConfig& config, LoginHandle login, uint8_t* block, uint32_t* length, Layout* layout,
                     int32_t waitMs) {
  if (config.QueryConfig(login, 259, 0, block, kLongEntry, length, waitMs) < 0) return false;
  if (*length == kLongEntry) {
    *layout = Layout::kLarge;
    return true;
  }
  if (*length == kShortEntry) {
    *layout = Layout::kSmall;
    return true;
  }
  return false;
}

}  // namespace

int32_t CDevConfigEx::GetSingleEventCfg(const DevConfigGetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return kFailed;
  uint8_t block[kLongEntry] = {};
  uint32_t length = 0;
  Layout layout = Layout::kLarge;
  if (!ReadSingleEvent(Config(), args.login, block, &length, &layout, args.waitMs)) return kFailed;
  PutU32(args.record, GetU32(block));
  ReadHandler(block + 4, layout, DeviceEventKind(259, args.login),
              args.record + offsetof(QVNET_DEV_SINGLE_EVENT_CFG, stHandler));
  return 0;
}

int32_t CDevConfigEx::SetSingleEventCfg(const DevConfigSetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return kFailed;
  uint8_t block[kLongEntry] = {};
  uint32_t length = 0;
  Layout layout = Layout::kLarge;
  if (!ReadSingleEvent(Config(), args.login, block, &length, &layout, args.waitMs)) return kFailed;
  PutU32(block, GetU32(args.record));
  WriteHandler(args.record + offsetof(QVNET_DEV_SINGLE_EVENT_CFG, stHandler), layout, DeviceEventKind(259, args.login),
               block + 4);
  return Config().SetupConfig(args.login, 259, 0, block, static_cast<int32_t>(length), kSetupWaitMs) < 0 ? kFailed
                                                                                                         : 0;
}

// ---------------------------------------------------------------------------
// Command 72

int32_t CDevConfigEx::GetEventTableCfg(const DevConfigGetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return kFailed;
  EventTable table;
  if (!ReadEventTable(Config(), args.login, args.waitMs, &table)) return kFailed;
  const alarmh::Kind kind = DeviceEventKind(260, args.login);
  for (int32_t i = 0; i < table.count; ++i) {
    PutU32(args.record + static_cast<size_t>(i) * 4, GetU32(table.Entry(i)));
    ReadHandler(table.Entry(i) + 4, table.layout, kind, args.record + TableSlot(i));
  }
  return 0;
}

int32_t CDevConfigEx::SetEventTableCfg(const DevConfigSetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return kFailed;
  EventTable table;
  if (!ReadEventTable(Config(), args.login, args.waitMs, &table)) return kFailed;
  const alarmh::Kind kind = DeviceEventKind(260, args.login);
  for (int32_t i = 0; i < table.count; ++i) {
    PutU32(table.Entry(i), GetU32(args.record + static_cast<size_t>(i) * 4));
    WriteHandler(args.record + TableSlot(i), table.layout, kind, table.Entry(i) + 4);
  }
  return Config().SetupConfig(args.login, 260, 0, table.block.get(), static_cast<int32_t>(table.length),
                              kSetupWaitMs) < 0
             ? kFailed
             : 0;
}
