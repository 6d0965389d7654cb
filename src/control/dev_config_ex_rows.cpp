// The rows of commands 37 to 72: record sizes, whether the reader fills a temporary
// or the caller's buffer, the channel rules, and the handlers.
#include "control/dev_config_ex_rows.h"

namespace {

using B = DevCmdBuffer;

DevConfigCommand Fixed(uint32_t command, uint32_t size, B buffer, DevConfigGetHandler get = nullptr,
                       DevConfigSetHandler set = nullptr) {
  return MakeFixedCommand(command, size, buffer, get, set);
}

// One record per alarm input (57, 58) or video channel (59 to 61); the reader of all
// fills at least 16 records.
DevConfigCommand PerInput(uint32_t command, uint32_t unit, DevCmdCount countOf, DevConfigGetHandler get = nullptr,
                          DevConfigSetHandler set = nullptr) {
  DevConfigCommand row = MakePerChannelCommand(command, unit, B::kTemporary, DevCmdSetChannels::kBelowCountUpTo31,
                                               kDevConfigMaxChannels, get, set);
  row.countOf = countOf;
  row.minRecords = 16;
  return row;
}

DevConfigCommand Build(uint32_t command) {
  switch (command) {
    // command, record size, buffer, handlers
    case 37: return Fixed(37, 6740, B::kTemporary, ExGet<&CDevConfigEx::GetIpFilterCfg>,
                          ExSet<&CDevConfigEx::SetIpFilterCfg>);
    case 38: return Fixed(38, 268, B::kTemporary, ExGet<&CDevConfigEx::GetTalkEncodeCfg>,
                          ExSet<&CDevConfigEx::SetTalkEncodeCfg>);
    case 39: return Fixed(39, 140, B::kTemporary, ExGet<&CDevConfigEx::GetTypeValueCfg>,
                          ExSet<&CDevConfigEx::SetTypeValueCfg>);
    case 40: return Fixed(40, 3468, B::kTemporary, ExGet<&CDevConfigEx::GetMsgReceiversCfg>,
                          ExSet<&CDevConfigEx::SetMsgReceiversCfg>);
    case 41: return Fixed(41, 3468, B::kTemporary, ExGet<&CDevConfigEx::GetMsgSendersCfg>,
                          ExSet<&CDevConfigEx::SetMsgSendersCfg>);
    case 42: return Fixed(42, 3468, B::kTemporary, ExGet<&CDevConfigEx::GetCallersCfg>,
                          ExSet<&CDevConfigEx::SetCallersCfg>);
    // 43 to 47: no record.
    case 48: {
      // The channel is the group; the caller gets the record whatever the reader did.
      DevConfigCommand row = Fixed(48, 2400, B::kTemporary, ExGet<&CDevConfigEx::GetSnifferCfg>,
                                   ExSet<&CDevConfigEx::SetSnifferCfg>);
      row.copyOnFailure = true;
      return row;
    }
    case 49: {
      DevConfigCommand row = Fixed(49, 4, B::kTemporary, ExGet<&CDevConfigEx::GetDownloadRateCfg>,
                                   ExSet<&CDevConfigEx::SetDownloadRateCfg>);
      row.copyOnFailure = true;
      return row;
    }
    case 50: return Fixed(50, 54916, B::kDirect, ExGet<&CDevConfigEx::GetChannelEventCfg>,
                          ExSet<&CDevConfigEx::SetChannelEventCfg>);
    case 51: return Fixed(51, 54916, B::kDirect, ExGet<&CDevConfigEx::GetChannelEventCfg2>,
                          ExSet<&CDevConfigEx::SetChannelEventCfg2>);
    case 52: {
      DevConfigCommand row = Fixed(52, 9632, B::kTemporary, ExGet<&CDevConfigEx::GetIndexedEventCfg>,
                                   ExSet<&CDevConfigEx::SetIndexedEventCfg>);
      row.form = DevCmdForm::kIndexed;
      row.indexCount = 8;
      return row;
    }
    case 53: return Fixed(53, 272, B::kTemporary, ExGet<&CDevConfigEx::GetVideoFormatCfg>,
                          ExSet<&CDevConfigEx::SetVideoFormatCfg>);
    case 54: return Fixed(54, 9796, B::kTemporary, ExGet<&CDevConfigEx::GetIntelligentGeneralCfg>,
                          ExSet<&CDevConfigEx::SetIntelligentGeneralCfg>);
    case 55: return Fixed(55, 1720, B::kDirect, ExGet<&CDevConfigEx::GetSingleEventCfg>,
                          ExSet<&CDevConfigEx::SetSingleEventCfg>);
    case 56: return Fixed(56, 72, B::kDirect, ExGet<&CDevConfigEx::GetOsdPortCfg>,
                          ExSet<&CDevConfigEx::SetOsdPortCfg>);
    case 57:
      return PerInput(57, 2136, DevCmdCount::kAlarmInputs, ExGet<&CDevConfigEx::GetAlarmInCfg>,
                      ExSet<&CDevConfigEx::SetAlarmInCfg>);
    case 58:
      return PerInput(58, 2136, DevCmdCount::kAlarmInputs, ExGet<&CDevConfigEx::GetAlarmInExCfg>,
                      ExSet<&CDevConfigEx::SetAlarmInExCfg>);
    case 59:
      return PerInput(59, 3164, DevCmdCount::kChannels, ExGet<&CDevConfigEx::GetMotionCfg>,
                      ExSet<&CDevConfigEx::SetMotionCfg>);
    case 60:
      return PerInput(60, 2136, DevCmdCount::kChannels, ExGet<&CDevConfigEx::GetChannelAlarmCfg>,
                      ExSet<&CDevConfigEx::SetChannelAlarmCfg>);
    case 61:
      return PerInput(61, 2136, DevCmdCount::kChannels, ExGet<&CDevConfigEx::GetChannelAlarmExCfg>,
                      ExSet<&CDevConfigEx::SetChannelAlarmExCfg>);
    case 62:
      return Fixed(62, 6408, B::kTemporary, ExGet<&CDevConfigEx::GetDeviceAlarmCfg>,
                   ExSet<&CDevConfigEx::SetDeviceAlarmCfg>);
    case 63:
      return Fixed(63, 960, B::kTemporary, ExGet<&CDevConfigEx::GetDeviceAlarm2Cfg>,
                   ExSet<&CDevConfigEx::SetDeviceAlarm2Cfg>);
    case 64: return Fixed(64, 7956, B::kTemporary, ExGet<&CDevConfigEx::GetDecoderEncoderCfg>,
                          ExSet<&CDevConfigEx::SetDecoderEncoderCfg>);
    case 65: {
      // One channel's margins: all channels at once is no record.
      DevConfigCommand row = Fixed(65, 144, B::kDirect, ExGet<&CDevConfigEx::GetMarginCfg>,
                                   ExSet<&CDevConfigEx::SetMarginCfg>);
      row.refuseAllChannels = true;
      return row;
    }
    case 66: return Fixed(66, 532, B::kDirect, ExGet<&CDevConfigEx::GetVehicleCfg>,
                          ExSet<&CDevConfigEx::SetVehicleCfg>);
    // Command 67 is read only: its writer stays empty.
    case 67: return Fixed(67, 1316, B::kDirect, ExGet<&CDevConfigEx::GetAtmOverlapGeneral>);
    case 68: return Fixed(68, 304, B::kDirect, ExGet<&CDevConfigEx::GetAtmOverlapCfg>,
                          ExSet<&CDevConfigEx::SetAtmOverlapCfg>);
    // The channel is the display channel.
    case 69: return Fixed(69, 17668, B::kDirect, ExGet<&CDevConfigEx::GetDecodeTourCfg>,
                          ExSet<&CDevConfigEx::SetDecodeTourCfg>);
    case 70: return Fixed(70, 1560, B::kDirect, ExGet<&CDevConfigEx::GetSipCfg>, ExSet<&CDevConfigEx::SetSipCfg>);
    case 72: return Fixed(72, 16940, B::kDirect, ExGet<&CDevConfigEx::GetEventTableCfg>,
                          ExSet<&CDevConfigEx::SetEventTableCfg>);
    default: return DevConfigCommand();
  }
}

}  // namespace

std::array<DevConfigCommand, kDevConfigCommandSlots> BuildExtendedDevConfigCommands() {
  std::array<DevConfigCommand, kDevConfigCommandSlots> rows{};
  for (uint32_t command = 0; command < kDevConfigCommandSlots; ++command)
    if (IsExtendedConfigCommand(command)) rows[command] = Build(command);
  return rows;
}
