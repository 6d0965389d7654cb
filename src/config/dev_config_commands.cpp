// The command table of the Get/Set device configuration dispatch.
#include "config/dev_config_commands.h"

#include "config/dev_config.h"
#include "config/dev_config_handlers.h"

namespace {

// Handlers of the commands whose record goes to one CDevConfig member as it is: the
// whole record (login, record, waitMs), or per channel (login, records, channel,
// waitMs) with the all-channel member taking the record count for channel -1.
template <typename Member>
struct RecordOf;
template <typename Record>
struct RecordOf<int32_t (CDevConfig::*)(LoginHandle, Record*, int32_t)> {
  using type = Record;
};

template <auto Member>
int32_t GetWhole(CDevConfig& config, const DevConfigGetArgs& args) {
  using Record = typename RecordOf<decltype(Member)>::type;
  return (config.*Member)(args.login, reinterpret_cast<Record*>(args.record), args.waitMs);
}
template <auto Member>
int32_t SetWhole(CDevConfig& config, const DevConfigSetArgs& args) {
  using Record = typename RecordOf<decltype(Member)>::type;
  return (config.*Member)(args.login, reinterpret_cast<Record*>(args.record), args.waitMs);
}

using ChannelReader = int32_t (CDevConfig::*)(LoginHandle, uint8_t*, int32_t, int32_t);
using ChannelWriter = int32_t (CDevConfig::*)(LoginHandle, const uint8_t*, int32_t, int32_t);

template <ChannelReader One, ChannelReader All>
int32_t GetChannels(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.channel == -1) return (config.*All)(args.login, args.record, args.channelCount, args.waitMs);
  return (config.*One)(args.login, args.record, args.channel, args.waitMs);
}
template <ChannelWriter One, ChannelWriter All>
int32_t SetChannels(CDevConfig& config, const DevConfigSetArgs& args) {
  if (args.channel == -1) return (config.*All)(args.login, args.record, args.channelCount, args.waitMs);
  return (config.*One)(args.login, args.record, args.channel, args.waitMs);
}
// A writer that takes channel -1 itself.
template <ChannelWriter One>
int32_t SetChannel(CDevConfig& config, const DevConfigSetArgs& args) {
  return (config.*One)(args.login, args.record, args.channel, args.waitMs);
}

using F = DevCmdForm;
using B = DevCmdBuffer;
using C = DevCmdSetChannels;
using D = CDevConfig;

DevConfigCommand Fixed(uint32_t command, uint32_t size, B buffer, DevConfigGetHandler get = nullptr,
                       DevConfigSetHandler set = nullptr, uint32_t setMinSize = 0) {
  return MakeFixedCommand(command, size, buffer, get, set, setMinSize);
}

DevConfigCommand PerChannel(uint32_t command, uint32_t unit, B buffer, C setChannels, int32_t getMaxChannels = 32,
                            DevConfigGetHandler get = nullptr, DevConfigSetHandler set = nullptr) {
  return MakePerChannelCommand(command, unit, buffer, setChannels, getMaxChannels, get, set);
}

DevConfigCommand Exact(uint32_t command, uint32_t a, uint32_t b, uint32_t c, uint32_t tempSize = 0,
                       DevConfigGetHandler get = nullptr, DevConfigSetHandler set = nullptr) {
  DevConfigCommand row;
  row.command = command;
  row.form = F::kExactSizes;
  row.size = a > b ? (a > c ? a : c) : (b > c ? b : c);
  row.sizes[0] = a;
  row.sizes[1] = b;
  row.sizes[2] = c;
  row.tempSize = tempSize;
  row.get = get;
  row.set = set;
  return row;
}

DevConfigCommand Build(uint32_t command) {
  switch (command) {
    // command, record size or bytes per channel, buffer, handlers
    case 1: return Fixed(1, 592, B::kTemporary, GetDeviceCfg, SetDeviceCfg);
    case 2: return Exact(2, 1928, 1860, 1852, 0, GetNetCfg, SetNetCfg);
    case 3: return PerChannel(3, kChannelCfgUnit, B::kTemporary, C::kBelowCount, 32,
                              GetChannels<&D::GetChannelCfg, &D::GetAllChannelCfg>, SetChannelCfgRecords);
    case 4: return Fixed(4, 100, B::kTemporary, GetCmd4Cfg, SetCmd4Cfg);
    case 5: {
      DevConfigCommand row = PerChannel(5, 1184, B::kTemporary, C::kNonNegative, 32, GetRecordCfg, SetRecordCfg);
      row.setLegacy = SetRecordCfgOld;
      return row;
    }
    case 6: return Fixed(6, 2044, B::kTemporary, GetCommCfg, SetCommCfg);
    case 7: return Fixed(7, 309868, B::kTemporary, GetAlarmCfgRecord, SetAlarmCfgRecord);
    case 8: return Fixed(8, 24, B::kTemporary, GetTimeCfg, SetTimeCfg);
    case 10: return Fixed(10, 20, B::kTemporary, GetCmd10Cfg, SetCmd10Cfg);
    case 11: return Fixed(11, 1256, B::kDirect, GetCmd11Cfg, SetCmd11Cfg);
    case 12: return Fixed(12, 18888, B::kTemporary, GetCmd12Cfg, SetCmd12Cfg);
    case 13: {
      DevConfigCommand row = PerChannel(13, 56, B::kTemporary, C::kBelowCount, 32, GetCmd13Cfg, SetCmd13Cfg);
      row.form = F::kAllChannels;
      return row;
    }
    case 14: return Fixed(14, 344, B::kTemporary, GetCmd14Cfg, SetCmd14Cfg);
    case 15: return Exact(15, 25624, 51248, 102500, 102500, GetStorageServerRecord, SetStorageServerRecord);
    case 16: {
      DevConfigCommand row;
      row.command = 16;
      row.form = F::kSubKind;
      row.buffer = B::kDirect;
      row.get = GetBlock190Record;
      row.set = SetBlock190Record;
      const uint32_t kinds[6] = {4, 504, 10, 152, 11, 1300};
      for (int i = 0; i < 6; ++i) row.sizes[i] = kinds[i];
      return row;
    }
    case 17: return PerChannel(17, 904, B::kTemporary, C::kUpTo31, 16,
                               GetChannels<&D::GetChannelEntries, &D::GetAllChannelEntries>,
                               SetChannel<&D::SetChannelEntries>);
    case 18: return Fixed(18, 12, B::kTemporary, GetWhole<&D::GetQualityPolicyCfg>, SetWhole<&D::SetQualityPolicyCfg>);
    case 19: return Fixed(19, 8, B::kTemporary, GetWhole<&D::GetEnableSwitchCfg>, SetWhole<&D::SetEnableSwitchCfg>);
    case 20: return PerChannel(20, 4752, B::kDirect, C::kUpTo31, 32,
                               GetChannels<&D::GetChannelTextCfg, &D::GetAllChannelTextCfg>,
                               SetChannels<&D::SetChannelTextCfg, &D::SetAllChannelTextCfg>);
    case 21: return Fixed(21, 200, B::kTemporary, GetWhole<&D::GetWirelessCfg>, SetWhole<&D::SetWirelessCfg>);
    case 22: return Fixed(22, 1184, B::kDirect, GetWhole<&D::GetWirelessList>, SetWhole<&D::SetWirelessEntry>, 92);
    case 23: return Fixed(23, 1136, B::kDirect, GetWhole<&D::GetAutoRegisterCfg>, SetWhole<&D::SetAutoRegisterCfg>);
    case 24: return PerChannel(24, 132, B::kTemporary, C::kUpTo31, 32,
                               GetChannels<&D::GetChannelOption, &D::GetChannelOptions>,
                               SetChannel<&D::SetChannelOption>);
    case 25: return Fixed(25, 37000, B::kDirect, GetAlarmSourceRecord, SetAlarmSourceRecord);
    case 26: return Fixed(26, 4980, B::kDirect, GetWhole<&D::GetSnifferGroupCfg>, SetWhole<&D::SetSnifferGroupCfg>);
    case 27: return Fixed(27, 1382, B::kDirect, GetWhole<&D::GetTextServerCfg>, SetWhole<&D::SetTextServerCfg>);
    case 28: return Fixed(28, 288, B::kDirect, GetWhole<&D::GetDnsCfg>, SetWhole<&D::SetDnsCfg>);
    case 29: return Fixed(29, 308, B::kDirect, GetWhole<&D::GetNetTimeCfg>, SetWhole<&D::SetNetTimeCfg>);
    case 30: return Fixed(30, 29576, B::kDirect, GetAudioDetectRecord, SetAudioDetectRecord);
    case 31: return PerChannel(31, 396, B::kTemporary, C::kBelowCount, 32,
                               GetChannels<&D::GetStorePosition, &D::GetStorePositions>,
                               SetChannel<&D::SetStorePosition>);
    case 33: return Fixed(33, 184, B::kDirect, GetWhole<&D::GetPeriodRuleCfg>, SetWhole<&D::SetPeriodRuleCfg>);
    case 34: return Fixed(34, 1232, B::kDirect, GetServerLinkCfg, SetServerLinkCfg);
    case 35: return PerChannel(35, 820, B::kTemporary, C::kBelowCount, 32,
                               GetChannels<&D::GetChannelTextItems, &D::GetAllChannelTextItems>,
                               SetChannel<&D::SetChannelTextItems>);
    case 36: return Fixed(36, 1092, B::kDirect, GetWhole<&D::GetMobileDialCfg>, SetWhole<&D::SetMobileDialCfg>);
    // Command 71 is written only: its reader stays empty.
    case 71: return Fixed(71, 2580, B::kDirect, nullptr, SetWhole<&D::SetIndexedBlock>);
    case 73: return Fixed(73, 2772, B::kDirect, GetChannelBlockRecord, SetWhole<&D::SetChannelBlock>);
    default: return DevConfigCommand();  // 0, 9, 32, 37 to 70, 72, 74 and above
  }
}

// The words every row has, whatever its form.
DevConfigCommand MakeRow(uint32_t command, DevCmdForm form, uint32_t size, DevCmdBuffer buffer,
                         DevConfigGetHandler get, DevConfigSetHandler set) {
  DevConfigCommand row;
  row.command = command;
  row.form = form;
  row.size = size;
  row.buffer = buffer;
  row.get = get;
  row.set = set;
  return row;
}

}  // namespace

DevConfigCommand MakeFixedCommand(uint32_t command, uint32_t size, DevCmdBuffer buffer, DevConfigGetHandler get,
                                  DevConfigSetHandler set, uint32_t setMinSize) {
  DevConfigCommand row = MakeRow(command, F::kFixed, size, buffer, get, set);
  row.setMinSize = setMinSize;
  return row;
}

DevConfigCommand MakePerChannelCommand(uint32_t command, uint32_t unit, DevCmdBuffer buffer,
                                       DevCmdSetChannels setChannels, int32_t getMaxChannels,
                                       DevConfigGetHandler get, DevConfigSetHandler set) {
  DevConfigCommand row = MakeRow(command, F::kPerChannel, unit, buffer, get, set);
  row.setChannels = setChannels;
  row.getMaxChannels = getMaxChannels;
  return row;
}

DevConfigCommand GetBuiltinDevConfigCommand(uint32_t command) {
  if (command >= kDevConfigCommandSlots) return DevConfigCommand();
  return Build(command);
}
