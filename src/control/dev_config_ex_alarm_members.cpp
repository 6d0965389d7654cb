// The CDevConfigEx members of commands 57 to 63: each names its member of the
// alarm-style family (dev_config_ex_alarm.h) and hands over to the family's handlers.
#include "config/dev_config.h"
#include "config/dev_config_commands.h"
#include "control/dev_config_ex.h"
#include "control/dev_config_ex_alarm.h"
#include "core/manager.h"

namespace {

CDevConfig* ConfigOf(CManager* manager) { return manager != nullptr ? manager->m_pDevConfig : nullptr; }

template <typename Record>
int32_t AllOf(CManager* manager, uint32_t code, LoginHandle login, Record* records, int32_t n, int32_t waitMs) {
  CDevConfig* config = ConfigOf(manager);
  if (config == nullptr || login == 0 || n <= 0) return -1;
  return alarmex::GetAll(*config, *alarmex::FindMember(code), login, reinterpret_cast<uint8_t*>(records),
                         static_cast<uint32_t>(n), waitMs);
}

template <typename Record>
int32_t OneOf(CManager* manager, uint32_t code, LoginHandle login, Record* record, int32_t channel, int32_t waitMs) {
  CDevConfig* config = ConfigOf(manager);
  if (config == nullptr || login == 0) return -1;
  return alarmex::GetOne(*config, *alarmex::FindMember(code), login, reinterpret_cast<uint8_t*>(record), channel,
                         waitMs);
}

template <typename Record>
int32_t SetOf(CManager* manager, uint32_t code, LoginHandle login, const Record* records, int32_t channel,
              int32_t waitMs) {
  CDevConfig* config = ConfigOf(manager);
  if (config == nullptr || login == 0) return -1;
  return alarmex::Set(*config, *alarmex::FindMember(code), login, reinterpret_cast<const uint8_t*>(records), channel,
                      waitMs);
}

// A dispatch row: all records for -1, else one.
int32_t GetRow(CManager* manager, uint32_t code, const DevConfigGetArgs& args) {
  CDevConfig* config = ConfigOf(manager);
  const alarmex::Member& m = *alarmex::FindMember(code);
  if (config == nullptr || args.login == 0 || args.record == nullptr || args.size < m.recordSize) return -1;
  if (args.channel == -1)
    return alarmex::GetAll(*config, m, args.login, args.record, args.size / m.recordSize, args.waitMs);
  return alarmex::GetOne(*config, m, args.login, args.record, args.channel, args.waitMs);
}

int32_t SetRow(CManager* manager, uint32_t code, const DevConfigSetArgs& args) {
  CDevConfig* config = ConfigOf(manager);
  const alarmex::Member& m = *alarmex::FindMember(code);
  if (config == nullptr || args.login == 0 || args.record == nullptr) return -1;
  // The set reads one record per input or channel for -1: the caller's buffer must
  // hold them all.
  const uint32_t records = args.channel == -1 ? alarmex::CountOfMember(m, args.login) : 1;
  if (static_cast<uint64_t>(args.size) < static_cast<uint64_t>(records) * m.recordSize || records == 0) return -1;
  return alarmex::Set(*config, m, args.login, args.record, args.channel, args.waitMs);
}

}  // namespace

int32_t CDevConfigEx::GetAlarmInCfgAll(LoginHandle login, QVNET_DEV_ALARMIN_CFG* records, int32_t n, int32_t waitMs) {
  return AllOf(m_pManager, 57, login, records, n, waitMs);
}
int32_t CDevConfigEx::GetAlarmInCfg(LoginHandle login, QVNET_DEV_ALARMIN_CFG* record, int32_t channel,
                                    int32_t waitMs) {
  return OneOf(m_pManager, 57, login, record, channel, waitMs);
}
int32_t CDevConfigEx::SetAlarmInCfg(LoginHandle login, const QVNET_DEV_ALARMIN_CFG* records, int32_t channel,
                                    int32_t waitMs) {
  return SetOf(m_pManager, 57, login, records, channel, waitMs);
}
int32_t CDevConfigEx::GetAlarmInExCfgAll(LoginHandle login, QVNET_DEV_ALARMIN_EX_CFG* records, int32_t n,
                                         int32_t waitMs) {
  return AllOf(m_pManager, 58, login, records, n, waitMs);
}
int32_t CDevConfigEx::GetAlarmInExCfg(LoginHandle login, QVNET_DEV_ALARMIN_EX_CFG* record, int32_t channel,
                                      int32_t waitMs) {
  return OneOf(m_pManager, 58, login, record, channel, waitMs);
}
int32_t CDevConfigEx::SetAlarmInExCfg(LoginHandle login, const QVNET_DEV_ALARMIN_EX_CFG* records, int32_t channel,
                                      int32_t waitMs) {
  return SetOf(m_pManager, 58, login, records, channel, waitMs);
}
int32_t CDevConfigEx::GetMotionCfgAll(LoginHandle login, QVNET_DEV_MOTION_CFG* records, int32_t n, int32_t waitMs) {
  return AllOf(m_pManager, 59, login, records, n, waitMs);
}
int32_t CDevConfigEx::GetMotionCfg(LoginHandle login, QVNET_DEV_MOTION_CFG* record, int32_t channel, int32_t waitMs) {
  return OneOf(m_pManager, 59, login, record, channel, waitMs);
}
int32_t CDevConfigEx::SetMotionCfg(LoginHandle login, const QVNET_DEV_MOTION_CFG* records, int32_t channel,
                                   int32_t waitMs) {
  return SetOf(m_pManager, 59, login, records, channel, waitMs);
}
int32_t CDevConfigEx::GetChannelAlarmCfgAll(LoginHandle login, QVNET_DEV_CHANNEL_ALARM_CFG* records, int32_t n,
                                            int32_t waitMs) {
  return AllOf(m_pManager, 60, login, records, n, waitMs);
}
int32_t CDevConfigEx::GetChannelAlarmCfg(LoginHandle login, QVNET_DEV_CHANNEL_ALARM_CFG* record, int32_t channel,
                                         int32_t waitMs) {
  return OneOf(m_pManager, 60, login, record, channel, waitMs);
}
int32_t CDevConfigEx::SetChannelAlarmCfg(LoginHandle login, const QVNET_DEV_CHANNEL_ALARM_CFG* records,
                                         int32_t channel, int32_t waitMs) {
  return SetOf(m_pManager, 60, login, records, channel, waitMs);
}
int32_t CDevConfigEx::GetChannelAlarmExCfgAll(LoginHandle login, QVNET_DEV_CHANNEL_ALARM_EX_CFG* records, int32_t n,
                                              int32_t waitMs) {
  return AllOf(m_pManager, 61, login, records, n, waitMs);
}
int32_t CDevConfigEx::GetChannelAlarmExCfg(LoginHandle login, QVNET_DEV_CHANNEL_ALARM_EX_CFG* record,
                                           int32_t channel, int32_t waitMs) {
  return OneOf(m_pManager, 61, login, record, channel, waitMs);
}
int32_t CDevConfigEx::SetChannelAlarmExCfg(LoginHandle login, const QVNET_DEV_CHANNEL_ALARM_EX_CFG* records,
                                           int32_t channel, int32_t waitMs) {
  return SetOf(m_pManager, 61, login, records, channel, waitMs);
}

int32_t CDevConfigEx::GetDeviceAlarmCfg(LoginHandle login, QVNET_DEV_DEVICE_ALARM_CFG* record, int32_t waitMs) {
  CDevConfig* config = ConfigOf(m_pManager);
  return config != nullptr ? alarmex::GetDeviceAlarm(*config, login, record, waitMs) : -1;
}
int32_t CDevConfigEx::SetDeviceAlarmCfg(LoginHandle login, const QVNET_DEV_DEVICE_ALARM_CFG* record,
                                        int32_t waitMs) {
  CDevConfig* config = ConfigOf(m_pManager);
  return config != nullptr ? alarmex::SetDeviceAlarm(*config, login, record, waitMs) : -1;
}
int32_t CDevConfigEx::GetDeviceAlarm2Cfg(LoginHandle login, QVNET_DEV_DEVICE_ALARM2_CFG* record, int32_t waitMs) {
  CDevConfig* config = ConfigOf(m_pManager);
  return config != nullptr ? alarmex::GetDeviceAlarm2(*config, login, record, waitMs) : -1;
}
int32_t CDevConfigEx::SetDeviceAlarm2Cfg(LoginHandle login, const QVNET_DEV_DEVICE_ALARM2_CFG* record,
                                         int32_t waitMs) {
  CDevConfig* config = ConfigOf(m_pManager);
  return config != nullptr ? alarmex::SetDeviceAlarm2(*config, login, record, waitMs) : -1;
}

int32_t CDevConfigEx::GetAlarmInCfg(const DevConfigGetArgs& args) { return GetRow(m_pManager, 57, args); }
int32_t CDevConfigEx::SetAlarmInCfg(const DevConfigSetArgs& args) { return SetRow(m_pManager, 57, args); }
int32_t CDevConfigEx::GetAlarmInExCfg(const DevConfigGetArgs& args) { return GetRow(m_pManager, 58, args); }
int32_t CDevConfigEx::SetAlarmInExCfg(const DevConfigSetArgs& args) { return SetRow(m_pManager, 58, args); }
int32_t CDevConfigEx::GetMotionCfg(const DevConfigGetArgs& args) { return GetRow(m_pManager, 59, args); }
int32_t CDevConfigEx::SetMotionCfg(const DevConfigSetArgs& args) { return SetRow(m_pManager, 59, args); }
int32_t CDevConfigEx::GetChannelAlarmCfg(const DevConfigGetArgs& args) { return GetRow(m_pManager, 60, args); }
int32_t CDevConfigEx::SetChannelAlarmCfg(const DevConfigSetArgs& args) { return SetRow(m_pManager, 60, args); }
int32_t CDevConfigEx::GetChannelAlarmExCfg(const DevConfigGetArgs& args) { return GetRow(m_pManager, 61, args); }
int32_t CDevConfigEx::SetChannelAlarmExCfg(const DevConfigSetArgs& args) { return SetRow(m_pManager, 61, args); }

int32_t CDevConfigEx::GetDeviceAlarmCfg(const DevConfigGetArgs& args) {
  if (args.record == nullptr || args.size < sizeof(QVNET_DEV_DEVICE_ALARM_CFG)) return -1;
  return GetDeviceAlarmCfg(args.login, reinterpret_cast<QVNET_DEV_DEVICE_ALARM_CFG*>(args.record), args.waitMs);
}
int32_t CDevConfigEx::SetDeviceAlarmCfg(const DevConfigSetArgs& args) {
  if (args.record == nullptr || args.size < sizeof(QVNET_DEV_DEVICE_ALARM_CFG)) return -1;
  return SetDeviceAlarmCfg(args.login, reinterpret_cast<const QVNET_DEV_DEVICE_ALARM_CFG*>(args.record), args.waitMs);
}
int32_t CDevConfigEx::GetDeviceAlarm2Cfg(const DevConfigGetArgs& args) {
  if (args.record == nullptr || args.size < sizeof(QVNET_DEV_DEVICE_ALARM2_CFG)) return -1;
  return GetDeviceAlarm2Cfg(args.login, reinterpret_cast<QVNET_DEV_DEVICE_ALARM2_CFG*>(args.record), args.waitMs);
}
int32_t CDevConfigEx::SetDeviceAlarm2Cfg(const DevConfigSetArgs& args) {
  if (args.record == nullptr || args.size < sizeof(QVNET_DEV_DEVICE_ALARM2_CFG)) return -1;
  return SetDeviceAlarm2Cfg(args.login, reinterpret_cast<const QVNET_DEV_DEVICE_ALARM2_CFG*>(args.record),
                            args.waitMs);
}
