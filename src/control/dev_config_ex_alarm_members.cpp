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

// Codes 62 and 63: one record for the whole device.
template <typename Record>
using WholeFn = int32_t (*)(CDevConfig&, LoginHandle, Record*, int32_t);

template <typename Record>
int32_t Whole(CManager* manager, WholeFn<Record> fn, LoginHandle login, Record* record, int32_t waitMs) {
  CDevConfig* config = ConfigOf(manager);
  return config != nullptr ? fn(*config, login, record, waitMs) : -1;
}

template <typename Record, typename Args>
int32_t WholeRow(CManager* manager, WholeFn<Record> fn, const Args& args) {
  if (args.record == nullptr || args.size < sizeof(Record)) return -1;
  return Whole(manager, fn, args.login, reinterpret_cast<Record*>(args.record), args.waitMs);
}

}  // namespace

// The members of one of codes 57 to 61: all records, one record, the set, and the
// two dispatch rows.
#define QV_ALARM_EX_MEMBERS(Name, Record, code)                                                                 \
  int32_t CDevConfigEx::Get##Name##All(LoginHandle login, Record* records, int32_t n, int32_t waitMs) {         \
    return AllOf(m_pManager, code, login, records, n, waitMs);                                                 \
  }                                                                                                             \
  int32_t CDevConfigEx::Get##Name(LoginHandle login, Record* record, int32_t channel, int32_t waitMs) {          \
    return OneOf(m_pManager, code, login, record, channel, waitMs);                                            \
  }                                                                                                             \
  int32_t CDevConfigEx::Set##Name(LoginHandle login, const Record* records, int32_t channel, int32_t waitMs) {  \
    return SetOf(m_pManager, code, login, records, channel, waitMs);                                           \
  }                                                                                                             \
  int32_t CDevConfigEx::Get##Name(const DevConfigGetArgs& args) { return GetRow(m_pManager, code, args); }      \
  int32_t CDevConfigEx::Set##Name(const DevConfigSetArgs& args) { return SetRow(m_pManager, code, args); }

QV_ALARM_EX_MEMBERS(AlarmInCfg, QVNET_DEV_ALARMIN_CFG, 57)
QV_ALARM_EX_MEMBERS(AlarmInExCfg, QVNET_DEV_ALARMIN_EX_CFG, 58)
QV_ALARM_EX_MEMBERS(MotionCfg, QVNET_DEV_MOTION_CFG, 59)
QV_ALARM_EX_MEMBERS(ChannelAlarmCfg, QVNET_DEV_CHANNEL_ALARM_CFG, 60)
QV_ALARM_EX_MEMBERS(ChannelAlarmExCfg, QVNET_DEV_CHANNEL_ALARM_EX_CFG, 61)
#undef QV_ALARM_EX_MEMBERS

int32_t CDevConfigEx::GetDeviceAlarmCfg(LoginHandle login, QVNET_DEV_DEVICE_ALARM_CFG* record, int32_t waitMs) {
  return Whole(m_pManager, &alarmex::GetDeviceAlarm, login, record, waitMs);
}
int32_t CDevConfigEx::SetDeviceAlarmCfg(LoginHandle login, const QVNET_DEV_DEVICE_ALARM_CFG* record,
                                        int32_t waitMs) {
  return Whole(m_pManager, &alarmex::SetDeviceAlarm, login, record, waitMs);
}
int32_t CDevConfigEx::GetDeviceAlarm2Cfg(LoginHandle login, QVNET_DEV_DEVICE_ALARM2_CFG* record, int32_t waitMs) {
  return Whole(m_pManager, &alarmex::GetDeviceAlarm2, login, record, waitMs);
}
int32_t CDevConfigEx::SetDeviceAlarm2Cfg(LoginHandle login, const QVNET_DEV_DEVICE_ALARM2_CFG* record,
                                         int32_t waitMs) {
  return Whole(m_pManager, &alarmex::SetDeviceAlarm2, login, record, waitMs);
}

int32_t CDevConfigEx::GetDeviceAlarmCfg(const DevConfigGetArgs& args) {
  return WholeRow(m_pManager, &alarmex::GetDeviceAlarm, args);
}
int32_t CDevConfigEx::SetDeviceAlarmCfg(const DevConfigSetArgs& args) {
  return WholeRow(m_pManager, &alarmex::SetDeviceAlarm, args);
}
int32_t CDevConfigEx::GetDeviceAlarm2Cfg(const DevConfigGetArgs& args) {
  return WholeRow(m_pManager, &alarmex::GetDeviceAlarm2, args);
}
int32_t CDevConfigEx::SetDeviceAlarm2Cfg(const DevConfigSetArgs& args) {
  return WholeRow(m_pManager, &alarmex::SetDeviceAlarm2, args);
}
