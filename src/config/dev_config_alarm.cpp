// Command 7, the alarm configuration QVNET_DEV_ALARM_CFG: the alarm inputs (blocks
// 243 and 244), the motion detection (246) and two video alarms (248, 247) of every
// channel, each with its weekly schedules, and the device-wide alarms (blocks 249 to
// 252 and 256). Each block is an array of a head and an alarm-handler body per
// source; alarm_handler.cpp converts the bodies.
#include <cstring>
#include <memory>
#include <new>

#include "config/alarm_handler.h"
#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/dev_schedule.h"
#include "config/record_kit.h"

namespace {

using alarmh::Layout;
using reckit::GetU32;
using reckit::PutU32;

constexpr uint32_t kWorkSize = 37760;  // 32 schedule records of 1180 bytes
constexpr uint32_t kSources = 32;
constexpr uint32_t kScheduleBytes = sizeof(QVNET_WEEK_SCHEDULE);

uint32_t Min(uint32_t a, uint32_t b) { return a < b ? a : b; }

std::unique_ptr<uint8_t[]> Work(uint32_t size) { return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]()); }

int32_t AlarmInPorts(LoginHandle login) {
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr || device->fn->get_alarm_in_count == nullptr) return 0;
  return device->fn->get_alarm_in_count(device);
}

uint32_t AlarmInCount(LoginHandle login) { return reckit::DeviceAttributeU32(login, info_alarm_in_count); }
uint32_t Channels(LoginHandle login) {
  const int32_t n = reckit::ChannelCount(login);
  return n > 0 ? static_cast<uint32_t>(n) : 0;
}

// A count of entries or blocks: a fixed number, or a device count, capped.
enum class Src : uint8_t { kFixed, kReply, kAlarmIn, kChannels };
struct Count {
  Src src;
  uint32_t cap;
};
uint32_t Resolve(const Count& c, LoginHandle login, uint32_t replyBlocks) {
  switch (c.src) {
    case Src::kFixed: return c.cap;
    case Src::kReply: return Min(replyBlocks, c.cap);
    case Src::kAlarmIn: return Min(AlarmInCount(login), c.cap);
    case Src::kChannels: return Min(Channels(login), c.cap);
  }
  return 0;
}

// Which public parameter byte a head word goes to (and comes from).
enum class Param : int8_t { kNone = -1, k0 = 0, k1 = 1 };

// One kind of the alarm inputs and video alarms, as data: the differences between
// blocks 243, 244, 248 and 247.
struct SourceKind {
  uint32_t type;
  uint32_t head;  // 8 or 4 bytes
  Param head0;
  Param head1;
  alarmh::Kind handler;
  int32_t scheduleKind;
  Count getSmall;
  Count getLarge;
  Count schedulesCopied;
  uint32_t setWork;
  bool smallNeedsFewInputs;  // the set's small layout also needs at most 16 inputs
  Count setSmall;
  Count setLarge;
  bool writesSchedules;
  Count schedulesWritten;
};

const SourceKind kAlarmIn = {243, 8, Param::k1, Param::k0, {243, 16, true}, 2,
                             {Src::kFixed, 32}, {Src::kFixed, 32}, {Src::kFixed, 32},
                             kWorkSize, true, {Src::kAlarmIn, 32}, {Src::kAlarmIn, 32},
                             true, {Src::kAlarmIn, 32}};
const SourceKind kAlarmInEx = {244, 8, Param::k1, Param::k0, {243, 32, false}, 3,
                               {Src::kFixed, 16}, {Src::kAlarmIn, 32}, {Src::kAlarmIn, 16},
                               18880, false, {Src::kFixed, 16}, {Src::kFixed, 16},
                               false, {Src::kFixed, 0}};
const SourceKind kVideoA = {248, 4, Param::k0, Param::kNone, {248, 32, true}, 6,
                            {Src::kReply, 16}, {Src::kReply, 32}, {Src::kChannels, 32},
                            kWorkSize, false, {Src::kFixed, 16}, {Src::kChannels, 32},
                            true, {Src::kChannels, 32}};
const SourceKind kVideoB = {247, 8, Param::k0, Param::k1, {247, 32, true}, 5,
                            {Src::kReply, 16}, {Src::kReply, 32}, {Src::kChannels, 32},
                            kWorkSize, false, {Src::kFixed, 16}, {Src::kChannels, 32},
                            true, {Src::kChannels, 32}};

uint32_t BlockSize(uint32_t head, Layout layout) { return head + alarmh::BodySize(layout); }

uint8_t* ParamByte(QVNET_ALARM_ITEM_CFG& e, Param p) { return p == Param::k0 ? &e.byParam0 : &e.byParam1; }
uint8_t ParamValue(const QVNET_ALARM_ITEM_CFG& e, Param p) { return p == Param::k0 ? e.byParam0 : e.byParam1; }

// Reads the schedules of a kind (32 records asked) and copies `copied` of them into
// the entries' schedules (at scheduleAt bytes into each entry of entrySize bytes).
bool ReadSchedules(CDevConfig& config, LoginHandle login, int32_t kind, uint8_t* work, uint8_t* entries,
                   uint32_t entrySize, uint32_t scheduleAt, uint32_t copied, int32_t waitMs) {
  std::memset(work, 0, kWorkSize);
  if (config.QueryEventHandlers(login, kind, work, waitMs, 32, 0, 32) < 0) return false;
  copied = Min(copied, 32);
  for (uint32_t i = 0; i < copied; ++i)
    std::memcpy(entries + i * entrySize + scheduleAt, work + i * kScheduleRecordSize + 4, kScheduleBytes);
  return true;
}

// Writes one schedule record per source from the entries' schedules.
bool WriteSchedules(CDevConfig& config, LoginHandle login, int32_t kind, uint8_t* work, const uint8_t* entries,
                    uint32_t entrySize, uint32_t scheduleAt, uint32_t count, int32_t waitMs) {
  std::memset(work, 0, kWorkSize);
  count = Min(count, 32);
  for (uint32_t i = 0; i < count; ++i) {
    PutU32(work + i * kScheduleRecordSize, i);
    std::memcpy(work + i * kScheduleRecordSize + 4, entries + i * entrySize + scheduleAt, kScheduleBytes);
  }
  return config.SetupEventHandlers(login, kind, work, waitMs, static_cast<int32_t>(count), 0, 32) >= 0;
}

int32_t GetSourceKind(CDevConfig& config, const SourceKind& k, LoginHandle login, QVNET_ALARM_ITEM_CFG* entries,
                      int32_t waitMs) {
  if (login == 0 || entries == nullptr) return -1;
  std::unique_ptr<uint8_t[]> work = Work(kWorkSize);
  if (!work) return -1;
  const uint32_t small = BlockSize(k.head, Layout::kSmall), large = BlockSize(k.head, Layout::kLarge);
  uint32_t length = 0;
  if (config.QueryConfig(login, k.type, 0, work.get(), kWorkSize, &length, waitMs) < 0 || length > kWorkSize ||
      length == 0 || (length % small != 0 && length % large != 0))
    return -1;
  const Layout layout = alarmh::DeviceLayout(login);
  const uint32_t size = BlockSize(k.head, layout);
  uint32_t n = Resolve(layout == Layout::kLarge ? k.getLarge : k.getSmall, login, length / size);
  n = Min(Min(n, kSources), kWorkSize / size);
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* block = work.get() + i * size;
    QVNET_ALARM_ITEM_CFG& e = entries[i];
    if (k.head0 != Param::kNone) *ParamByte(e, k.head0) = static_cast<uint8_t>(GetU32(block));
    if (k.head1 != Param::kNone && k.head >= 8) *ParamByte(e, k.head1) = static_cast<uint8_t>(GetU32(block + 4));
    alarmh::DecodeHandler(block + k.head, layout, k.handler, &e.stHandler);
  }
  if (!ReadSchedules(config, login, k.scheduleKind, work.get(), reinterpret_cast<uint8_t*>(entries),
                     sizeof(QVNET_ALARM_ITEM_CFG), offsetof(QVNET_ALARM_ITEM_CFG, stSchedule),
                     Resolve(k.schedulesCopied, login, 0), waitMs))
    return -1;
  return 0;
}

int32_t SetSourceKind(CDevConfig& config, const SourceKind& k, LoginHandle login,
                      const QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs) {
  if (login == 0 || entries == nullptr) return -1;
  std::unique_ptr<uint8_t[]> work = Work(k.setWork < kWorkSize ? kWorkSize : k.setWork);
  if (!work) return -1;
  bool smallLayout = Channels(login) <= 16 && !alarmh::AlarmCfgExt(login);
  if (k.smallNeedsFewInputs && AlarmInCount(login) > 16) smallLayout = false;
  const Layout layout = smallLayout ? Layout::kSmall : Layout::kLarge;
  const uint32_t size = BlockSize(k.head, layout);
  const uint32_t built = Min(Resolve(smallLayout ? k.setSmall : k.setLarge, login, 0), kSources);
  const uint32_t bytes = (smallLayout ? 16 : built) * size;
  if (bytes > k.setWork) return -1;
  for (uint32_t i = 0; i < built && (i + 1) * size <= k.setWork; ++i) {
    uint8_t* block = work.get() + i * size;
    const QVNET_ALARM_ITEM_CFG& e = entries[i];
    if (k.head0 != Param::kNone) PutU32(block, ParamValue(e, k.head0));
    if (k.head1 != Param::kNone && k.head >= 8) PutU32(block + 4, ParamValue(e, k.head1));
    alarmh::EncodeHandler(e.stHandler, layout, k.handler, block + k.head);
  }
  if (reckit::WriteBlock(config, login, k.type, 0, work.get(), bytes, waitMs) < 0) return -1;
  if (!k.writesSchedules) return 0;
  // WriteBlock yielded after the write; the count is read again for the schedules.
  if (!WriteSchedules(config, login, k.scheduleKind, work.get(), reinterpret_cast<const uint8_t*>(entries),
                      sizeof(QVNET_ALARM_ITEM_CFG), offsetof(QVNET_ALARM_ITEM_CFG, stSchedule),
                      Resolve(k.schedulesWritten, login, 0), waitMs))
    return -1;
  return 0;
}

// ---- motion detection (block 246) ----
constexpr uint32_t kMotionType = 246;
constexpr uint32_t kMotionHead = 136;
constexpr uint32_t kGridRowsDefault = 12;
constexpr uint32_t kGridColumnsDefault = 16;
constexpr uint32_t kGridMax = QVNET_MOTION_GRID_MAX;
const alarmh::Kind kMotionHandler = {246, 32, true};

void GridSize(CDevConfig& config, LoginHandle login, int32_t waitMs, uint32_t* rows, uint32_t* columns) {
  *rows = kGridRowsDefault;
  *columns = kGridColumnsDefault;
  uint8_t reply[16] = {};
  uint32_t length = 0;
  if (config.QuerySysInfo(login, 14, reply, sizeof reply, &length, waitMs) != 0 || length != 16 ||
      GetU32(reply) != 1)
    return;
  *columns = Min(GetU32(reply + 4), kGridMax);
  *rows = Min(GetU32(reply + 8), kGridMax);
}

// ---- device-wide alarms ----
const alarmh::Kind kHandler249 = {249, 16, true};
const alarmh::Kind kHandler250 = {250, 16, true};
const alarmh::Kind kHandler251 = {251, 16, true};
const alarmh::Kind kHandler252 = {252, 16, true};

Layout LayoutOfLength(uint32_t length) { return length == 380 ? Layout::kLarge : Layout::kSmall; }

}  // namespace

int32_t CDevConfig::GetAlarmInCfg(LoginHandle login, QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs) {
  return GetSourceKind(*this, kAlarmIn, login, entries, waitMs);
}
int32_t CDevConfig::SetAlarmInCfg(LoginHandle login, const QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs) {
  return SetSourceKind(*this, kAlarmIn, login, entries, waitMs);
}
int32_t CDevConfig::GetAlarmInExCfg(LoginHandle login, QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs) {
  return GetSourceKind(*this, kAlarmInEx, login, entries, waitMs);
}
int32_t CDevConfig::SetAlarmInExCfg(LoginHandle login, const QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs) {
  return SetSourceKind(*this, kAlarmInEx, login, entries, waitMs);
}
int32_t CDevConfig::GetVideoAlarmACfg(LoginHandle login, QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs) {
  return GetSourceKind(*this, kVideoA, login, entries, waitMs);
}
int32_t CDevConfig::SetVideoAlarmACfg(LoginHandle login, const QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs) {
  return SetSourceKind(*this, kVideoA, login, entries, waitMs);
}
int32_t CDevConfig::GetVideoAlarmBCfg(LoginHandle login, QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs) {
  return GetSourceKind(*this, kVideoB, login, entries, waitMs);
}
int32_t CDevConfig::SetVideoAlarmBCfg(LoginHandle login, const QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs) {
  return SetSourceKind(*this, kVideoB, login, entries, waitMs);
}

int32_t CDevConfig::GetMotionDetectCfg(LoginHandle login, QVNET_MOTION_DETECT_CFG* entries, int32_t waitMs) {
  if (login == 0 || entries == nullptr) return -1;
  std::unique_ptr<uint8_t[]> work = Work(kWorkSize);
  if (!work) return -1;
  const uint32_t small = kMotionHead + 248, large = kMotionHead + 376;
  uint32_t length = 0;
  if (QueryConfig(login, kMotionType, 0, work.get(), kWorkSize, &length, waitMs) < 0 || length > kWorkSize ||
      length == 0 || (length % small != 0 && length % large != 0))
    return -1;
  const Layout layout = alarmh::DeviceLayout(login);
  const uint32_t size = kMotionHead + alarmh::BodySize(layout);
  const uint32_t n = Min(length / size, layout == Layout::kLarge ? 32u : 16u);
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* block = work.get() + i * size;
    QVNET_MOTION_DETECT_CFG& e = entries[i];
    GetSupportedActionMask(kMotionType, &e.stHandler.dwSupportedActions);
    e.byParam0 = static_cast<uint8_t>(GetU32(block));
    e.wParam1 = static_cast<uint16_t>(GetU32(block + 4));
    uint32_t rows = 0, columns = 0;
    GridSize(*this, login, waitMs, &rows, &columns);
    e.wGridRows = static_cast<uint16_t>(rows);
    e.wGridColumns = static_cast<uint16_t>(columns);
    for (uint32_t r = 0; r < rows; ++r) {
      alarmh::SpreadBits(GetU32(block + 8 + r * 4), columns, e.byGrid[r]);
    }
    alarmh::DecodeHandler(block + kMotionHead, layout, kMotionHandler, &e.stHandler);
  }
  if (!ReadSchedules(*this, login, 4, work.get(), reinterpret_cast<uint8_t*>(entries), sizeof(QVNET_MOTION_DETECT_CFG),
                     offsetof(QVNET_MOTION_DETECT_CFG, stSchedule), Min(Channels(login), 32), waitMs))
    return -1;
  return 0;
}

int32_t CDevConfig::SetMotionDetectCfg(LoginHandle login, const QVNET_MOTION_DETECT_CFG* entries, int32_t waitMs) {
  if (login == 0 || entries == nullptr) return -1;
  std::unique_ptr<uint8_t[]> work = Work(kWorkSize);
  if (!work) return -1;
  const uint32_t channels = Channels(login);
  const bool smallLayout = channels <= 16 && !alarmh::AlarmCfgExt(login);
  const Layout layout = smallLayout ? Layout::kSmall : Layout::kLarge;
  const uint32_t size = kMotionHead + alarmh::BodySize(layout);
  const uint32_t built = smallLayout ? 16 : Min(channels, 32);
  for (uint32_t i = 0; i < built; ++i) {
    uint8_t* block = work.get() + i * size;
    const QVNET_MOTION_DETECT_CFG& e = entries[i];
    PutU32(block, e.byParam0);
    PutU32(block + 4, e.wParam1);
    const uint32_t rows = Min(e.wGridRows, kGridMax), columns = Min(e.wGridColumns, kGridMax);
    for (uint32_t r = 0; r < rows; ++r) {
      PutU32(block + 8 + r * 4, alarmh::GatherBits(e.byGrid[r], columns));
    }
    alarmh::EncodeHandler(e.stHandler, layout, kMotionHandler, block + kMotionHead);
  }
  if (reckit::WriteBlock(*this, login, kMotionType, 0, work.get(), built * size, waitMs) < 0) return -1;
  if (!WriteSchedules(*this, login, 4, work.get(), reinterpret_cast<const uint8_t*>(entries),
                      sizeof(QVNET_MOTION_DETECT_CFG), offsetof(QVNET_MOTION_DETECT_CFG, stSchedule),
                      Min(channels, 32), waitMs))
    return -1;
  return 0;
}

int32_t CDevConfig::GetDeviceAlarmCfg(LoginHandle login, QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs) {
  if (login == 0 || entries == nullptr) return -1;
  uint8_t block[384];
  uint32_t length = 0;
  std::memset(block, 0, sizeof block);
  if (QueryConfig(login, 251, 0, block, sizeof block, &length, waitMs) < 0 || (length != 384 && length != 256))
    return -1;
  const Layout layout = alarmh::DeviceLayout(login);
  entries[1].byParam0 = static_cast<uint8_t>(GetU32(block));
  entries[1].byParam1 = static_cast<uint8_t>(GetU32(block + 4));
  alarmh::DecodeHandler(block + 8, layout, kHandler251, &entries[1].stHandler);

  Layout layout250 = Layout::kSmall;
  for (int which = 0; which < 2; ++which) {
    const uint32_t type = which == 0 ? 249 : 250;
    QVNET_ALARM_ITEM_CFG& e = entries[which == 0 ? 0 : 2];
    std::memset(block, 0, sizeof block);
    if (QueryConfig(login, type, 0, block, sizeof block, &length, waitMs) < 0 || (length != 380 && length != 252))
      return -1;
    // These two blocks are read in the layout of their length.
    const Layout byLength = LayoutOfLength(length);
    if (which == 1) layout250 = byLength;
    e.byParam0 = static_cast<uint8_t>(GetU32(block));
    alarmh::DecodeHandler(block + 4, byLength, which == 0 ? kHandler249 : kHandler250, &e.stHandler);
  }
  std::memset(block, 0, sizeof block);
  const uint32_t want256 = layout250 == Layout::kLarge ? 384 : 256;
  if (QueryConfig(login, 256, 0, block, sizeof block, &length, waitMs) >= 0 && length == want256)
    entries[2].byParam1 = static_cast<uint8_t>(GetU32(block + 4));
  return 0;
}

int32_t CDevConfig::SetDeviceAlarmCfg(LoginHandle login, const QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs) {
  if (login == 0 || entries == nullptr) return -1;
  const Layout layout = alarmh::DeviceLayout(login);
  const uint32_t body = alarmh::BodySize(layout);
  uint8_t block[384];
  std::memset(block, 0, sizeof block);
  PutU32(block, entries[1].byParam0);
  PutU32(block + 4, entries[1].byParam1);
  alarmh::EncodeHandler(entries[1].stHandler, layout, kHandler251, block + 8);
  if (reckit::WriteBlock(*this, login, 251, 0, block, 8 + body, waitMs) < 0) return -1;
  for (int which = 0; which < 2; ++which) {
    const QVNET_ALARM_ITEM_CFG& e = entries[which == 0 ? 0 : 2];
    std::memset(block, 0, sizeof block);
    PutU32(block, e.byParam0);
    alarmh::EncodeHandler(e.stHandler, layout, which == 0 ? kHandler249 : kHandler250, block + 4);
    if (reckit::WriteBlock(*this, login, which == 0 ? 249 : 250, 0, block, 4 + body, waitMs) < 0) return -1;
  }
  std::memset(block, 0, sizeof block);
  uint32_t length = 0;
  if (QueryConfig(login, 256, 0, block, sizeof block, &length, waitMs) >= 0 && length == 8 + body) {
    PutU32(block + 4, entries[2].byParam1);
    if (SetupConfig(login, 256, 0, block, static_cast<int32_t>(length), waitMs) < 0) return -1;
  }
  return 0;
}

int32_t CDevConfig::GetDeviceAlarmExCfg(LoginHandle login, QVNET_ALARM_HANDLER_CFG* entry, int32_t waitMs) {
  if (login == 0 || entry == nullptr) return -1;
  uint8_t block[380];
  std::memset(block, 0, sizeof block);
  uint32_t length = 0;
  if (QueryConfig(login, 252, 0, block, sizeof block, &length, waitMs) < 0 || (length != 380 && length != 252))
    return -1;
  entry->byParam0 = static_cast<uint8_t>(GetU32(block));
  alarmh::DecodeHandler(block + 4, alarmh::DeviceLayout(login), kHandler252, &entry->stHandler);
  return 0;
}

int32_t CDevConfig::SetDeviceAlarmExCfg(LoginHandle login, const QVNET_ALARM_HANDLER_CFG* entry, int32_t waitMs) {
  if (login == 0 || entry == nullptr) return -1;
  const Layout layout = alarmh::DeviceLayout(login);
  uint8_t block[380];
  std::memset(block, 0, sizeof block);
  PutU32(block, entry->byParam0);
  // dwWordD and dwMask16B go too, so that a read record written back keeps them.
  alarmh::EncodeHandler(entry->stHandler, layout, kHandler252, block + 4);
  return reckit::WriteBlock(*this, login, 252, 0, block, 4 + alarmh::BodySize(layout), waitMs) < 0 ? -1 : 0;
}

int32_t CDevConfig::GetAlarmCfg(LoginHandle login, QVNET_DEV_ALARM_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return -1;
  uint8_t rights[reckit::kUserRightsSize];
  reckit::ReadUserRights(login, rights);
  std::memset(cfg, 0, sizeof *cfg);
  cfg->dwSize = sizeof *cfg;
  int32_t r = 0;
  if (AlarmInPorts(login) != 0 && rights[reckit::kRightAlarmConfig] == 1) {
    if ((r = GetAlarmInCfg(login, cfg->stAlarmIn, waitMs)) < 0) return r;
    if ((r = GetAlarmInExCfg(login, cfg->stAlarmInEx, waitMs)) < 0) return r;
  }
  if (rights[reckit::kRightVideoConfig] == 1) {
    if ((r = GetMotionDetectCfg(login, cfg->stMotionDetect, waitMs)) < 0) return r;
    if ((r = GetVideoAlarmACfg(login, cfg->stVideoAlarmA, waitMs)) < 0) return r;
    if ((r = GetVideoAlarmBCfg(login, cfg->stVideoAlarmB, waitMs)) < 0) return r;
  }
  if ((r = GetDeviceAlarmCfg(login, cfg->stDeviceAlarm, waitMs)) < 0) return r;
  if ((r = GetDeviceAlarmExCfg(login, &cfg->stDeviceAlarmEx, waitMs)) < 0) return r;
  return 0;
}

int32_t CDevConfig::SetAlarmCfg(LoginHandle login, const QVNET_DEV_ALARM_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return -1;
  const int32_t inputs = AlarmInPorts(login);
  uint8_t rights[reckit::kUserRightsSize];
  reckit::ReadUserRights(login, rights);
  int32_t r = 0;
  // Each kind's last write already yields the processor (the pause between kinds).
  if (inputs != 0 && rights[reckit::kRightAlarmConfig] == 1) {
    if ((r = SetAlarmInCfg(login, cfg->stAlarmIn, waitMs)) < 0) return r;
    reckit::Pause(0);
    if ((r = SetAlarmInExCfg(login, cfg->stAlarmInEx, waitMs)) < 0) return r;
    reckit::Pause(0);
  }
  if (rights[reckit::kRightVideoConfig] == 1) {
    if ((r = SetMotionDetectCfg(login, cfg->stMotionDetect, waitMs)) < 0) return r;
    reckit::Pause(0);
    if ((r = SetVideoAlarmACfg(login, cfg->stVideoAlarmA, waitMs)) < 0) return r;
    reckit::Pause(0);
    if ((r = SetVideoAlarmBCfg(login, cfg->stVideoAlarmB, waitMs)) < 0) return r;
    reckit::Pause(0);
  }
  if ((r = SetDeviceAlarmCfg(login, cfg->stDeviceAlarm, waitMs)) < 0) return r;
  reckit::Pause(0);
  if ((r = SetDeviceAlarmExCfg(login, &cfg->stDeviceAlarmEx, waitMs)) < 0) return r;
  reckit::Pause(0);
  return 0;
}

int32_t GetAlarmCfgRecord(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.record == nullptr || args.size < sizeof(QVNET_DEV_ALARM_CFG)) return -1;
  return config.GetAlarmCfg(args.login, reinterpret_cast<QVNET_DEV_ALARM_CFG*>(args.record), args.waitMs);
}

int32_t SetAlarmCfgRecord(CDevConfig& config, const DevConfigSetArgs& args) {
  if (args.record == nullptr || args.size < sizeof(QVNET_DEV_ALARM_CFG)) return -1;
  return config.SetAlarmCfg(args.login, reinterpret_cast<const QVNET_DEV_ALARM_CFG*>(args.record), args.waitMs);
}
