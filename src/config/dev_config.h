// The binary device configuration module: the query and setup transports that every
// synchronous device request rides on, the system-information query and the serial
// cache, channel names and the device log, and the dispatch of the Get/Set device
// configuration commands.
//
// Requests run entirely on the calling thread and block it for up to their wait;
// the engine's reply callbacks only fill the request's CReplyWaiter and signal it.
// The module holds no lock across a device request.
#ifndef QV_CONFIG_DEV_CONFIG_H
#define QV_CONFIG_DEV_CONFIG_H

#include <array>
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <map>
#include <thread>

#include "config/dev_config_commands.h"
#include "core/login_handles.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

struct DevAlarmHandlerSmall;
struct DevAlarmHandlerLarge;

class CManager;
class CReplyWaiter;

class CDevConfig {
 public:
  // Bytes of a cached serial-number text (NUL-terminated, at most 47 characters).
  static constexpr int32_t kSerialLen = 48;

  explicit CDevConfig(CManager* manager);
  virtual ~CDevConfig();
  CDevConfig(const CDevConfig&) = delete;
  CDevConfig& operator=(const CDevConfig&) = delete;

  // Start of the library: nothing to prepare; 0.
  int32_t Init();
  // Stop of the library: cancels the callback log reads still running; 0.
  int32_t Uninit();
  // Logout of a device: cancels its callback log reads; 0.
  int32_t CloseDevice(LoginHandle login);

  CManager* Manager() const { return m_pManager; }

  // ---- Binary configuration blocks -----------------------------------------------
  // Reads one configuration block of a type (query list) and channel or index word
  // into the buffer; *retLen receives the reply's length. 0 on success;
  // QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG (null pointers, a type the query does not
  // accept), _OPEN_CHANNEL, _CLOSE_CHANNEL, _TIMEOUT, or _REPLY_FAILED (no reply, or a
  // reply longer than the buffer: *retLen then holds its full length and nothing is
  // copied). Types 13 and 14 put the engine's parameter word in front of the reply.
  // A wait of 0 returns 0 at once without data.
  int32_t QueryConfig(LoginHandle login, uint32_t type, int32_t channel, void* buffer, uint32_t capacity,
                      uint32_t* retLen, int32_t waitMs);
  // Writes one configuration block of a type (setup list). 0 when the device accepted
  // it; QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG, _OPEN_CHANNEL, _TIMEOUT,
  // _REPLY_FAILED, _SETUP_STATUS1, _SETUP_STATUS2, _SYSTEM (any other status) or
  // _CLOSE_CHANNEL. Failures except the last two of the open and close steps are also
  // recorded as the calling thread's last error.
  int32_t SetupConfig(LoginHandle login, uint32_t type, int32_t channel, const void* data, int32_t length,
                      int32_t waitMs);

  // ---- System information and the serial cache ------------------------------------
  // Reads a system-information subtype; the device's status word (0 = success, also
  // positive values) or QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG, _OPEN_CHANNEL,
  // _TIMEOUT or _BAD_REPLY (no reply or one longer than the buffer; *retLen then holds
  // its full length). Holds a reference on the device for the call. A wait of 0
  // returns 0 at once without data.
  int32_t QuerySysInfo(LoginHandle login, uint32_t subtype, void* buffer, uint32_t capacity, uint32_t* retLen,
                       int32_t waitMs);
  // ---- Device state ---------------------------------------------------------------
  // Reads one of the 32 kinds of current device state (QVNET_DEVSTATE_*) into the
  // host's record; *retLen receives the length written (for type 12 it carries the
  // channel on entry). 0 or 1 (types 24 to 29; types 13 and 14 the device's status) on
  // success; QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG (null pointers, a type outside
  // 1 to 32, short buffers of the types that say so), _BUFFER_TOO_SMALL, _SYSTEM,
  // _OPEN_CHANNEL, _CLOSE_CHANNEL, _TIMEOUT (also a device-state reply that does not
  // convert), _REPLY_FAILED, _BAD_REPLY, _DEVICE_QUERY, _GET_DEVICE_ATTR,
  // _GETCFG_DEVICE_EXT, a system-information query's failure, or -1. Type 22, the
  // recording time range, also serves the playback module.
  int32_t QueryDevState(LoginHandle login, int32_t type, void* buffer, uint32_t size, uint32_t* retLen,
                        int32_t waitMs);
  // The talk encodings of system-information subtype 10 (one 8-bit 8000 Hz entry for a
  // device without them); the mask of the encodings is stored on the device (attribute
  // 10). 0, QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG or _SYSTEM.
  int32_t QueryTalkEncodeList(LoginHandle login, QVNET_DEVSTATE_TALK_ENCODE_LIST* record, int32_t waitMs);
  // The named item table of system-information subtype 30: 0, QVNET_ERROR_INVALID_ARG or -1.
  int32_t QueryNamedItemTable(LoginHandle login, QVNET_DEVSTATE_NAMED_ITEM_TABLE* record, int32_t waitMs);

  // ---- Overlay text, platform blocks, serial-port parameters ---------------------------
  // Sends the six overlay lines of a channel (0..31), converted to UTF-8, without
  // awaiting the device; the host's record is never changed. 0, QVNET_ERROR_INVALID_HANDLE,
  // _INVALID_ARG (null record, size other than 148, channel outside 0..31), _SYSTEM or
  // _OPEN_CHANNEL.
  int32_t SetupChannelOsdString(LoginHandle login, int32_t channel, const QVNET_CHANNEL_OSD_STRING* osd,
                                int32_t size);
  // Reads a configuration block of any type and index as the device sends it. 0;
  // QVNET_ERROR_INVALID_ARG, _INVALID_HANDLE, _OPEN_CHANNEL, _CLOSE_CHANNEL, _TIMEOUT, or
  // _REPLY_FAILED (a block longer than the buffer: *retLen then tells its size).
  int32_t GetPlatFormInfo(LoginHandle login, uint32_t type, uint32_t index, uint32_t reserved, void* buffer,
                          uint32_t size, uint32_t* retLen, int32_t waitMs);
  // Writes a configuration block of any type and index without awaiting the device. 0,
  // QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG, _OPEN_CHANNEL or _CLOSE_CHANNEL.
  int32_t SetPlatFormInfo(LoginHandle login, uint32_t type, uint32_t index, uint32_t reserved, const void* data,
                          uint32_t size, int32_t waitMs);
  // Reads the parameters of a transparent serial port. 0; QVNET_ERROR_INVALID_HANDLE,
  // _INVALID_ARG, _OPEN_CHANNEL, _TIMEOUT, _BAD_REPLY (no reply, or one of 256 bytes or
  // more) or _GET_TRANSCOM_PARAMS (a key missing; the fields before it stay filled).
  int32_t QueryTransComParams(LoginHandle login, uint32_t portType, QVNET_TRANSCOM_PARAM* params, int32_t waitMs);

  // The device's serial-number text (from the cache, else asked of the device with a
  // wait of 2000 ms and cached): 0; -1 for a null buffer or a capacity under 48;
  // QVNET_ERROR_GET_SERIAL when the device cannot tell it. The buffer is zeroed first.
  int32_t GetDevSerial(LoginHandle login, char* out, int32_t capacity);
  // Stores a serial text for the device (at most 47 characters); null does nothing.
  void SetDevSerial(LoginHandle login, const char* text);
  // 1 when the device's entry was removed, else 0.
  int32_t RemoveDevSerial(LoginHandle login);

  // ---- System capabilities -----------------------------------------------------------
  // Answers an information type (QVNET_SYSINFO_*) into the buffer; *retLen receives
  // the answer's length (0 when none was written). 0 or positive on success;
  // QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG (null pointers, a buffer too small for
  // types 17, 18, 26, 256 to 258), the system-information query's code (17, 18, 26),
  // or -1 (other types too small, types not served, the failures of 26 and 337).
  int32_t QuerySystemInfo(LoginHandle login, int32_t infoType, void* buffer, int32_t size, uint32_t* retLen,
                          int32_t waitMs);
  // The item bits of capability group `group` from its item list (names separated by
  // ","); group 29 asks the device's record abilities instead. Clears *flags first.
  void ParseAbilityItems(uint32_t group, const char* items, uint32_t* flags, LoginHandle login, int32_t waitMs);

  // ---- Channel names and the device log ----------------------------------------------
  // Reads the channel names into 32-byte host slots (size at least 512); *count
  // receives the number of names the device has, also those whose slot did not fit.
  // 0, -1 (channel not opened, or an unknown reply form), or QVNET_ERROR_INVALID_HANDLE,
  // _INVALID_ARG, _SYSTEM, _TIMEOUT, _BAD_REPLY.
  int32_t QueryChannelName(LoginHandle login, char* buffer, int32_t size, int32_t* count, int32_t waitMs);
  // Reads the device log of a type into the buffer as 32-byte entries; with *xmlFlag
  // 1 the device's XML form is read and converted. 0, -1 (channel not opened), or
  // QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG, _REPLY_FAILED (no XML form), _TIMEOUT,
  // _BAD_REPLY, or the conversion's result.
  int32_t QueryLog(LoginHandle login, void* buffer, uint32_t size, uint32_t* retLen, const int32_t* xmlFlag,
                   int32_t waitMs, int32_t logType);
  // Starts a log read whose chunks go to the callback on the engine's thread: 0 when
  // sent, -1 when the channel cannot be opened, QVNET_ERROR_INVALID_HANDLE or
  // _SYSTEM. The read ends with the final chunk, or is cancelled by CloseDevice or
  // Uninit.
  int32_t QueryLogCallback(LoginHandle login, QVNET_LOG_CALLBACK callback, QVNET_USER user);
  // 1 when the device has the XML log form (asked once, then cached on the device
  // object), else 0; an unknown login records QVNET_ERROR_INVALID_HANDLE.
  int32_t IsXmlLogSupported(LoginHandle login, int32_t waitMs);
  // Converts an XML log reply of textLen bytes (read within that length, NUL or not)
  // into 32-byte entries in out; *outLen receives the bytes written. 0;
  // QVNET_ERROR_INVALID_ARG for null pointers; QVNET_ERROR_BAD_REPLY for a text that is
  // not well-formed XML (out and *outLen then zero). Entries that do not fit end the
  // conversion and set the platform's thread error to QVNET_ERROR_BUFFER_TOO_SMALL.
  static int32_t ParseXmlLog(const char* text, uint32_t textLen, void* out, uint32_t outSize, int32_t* outLen);

  // Writes the channel names (32-byte host slots, size at least 512) in the form the
  // device keeps them (bit 1 of attribute 0: a "&&" list of UTF-8 names, else sixteen
  // 32-byte UTF-8 slots). The device's answer is not awaited. 0 when sent;
  // QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG, _SYSTEM or _OPEN_CHANNEL.
  int32_t SetupChannelName(LoginHandle login, const char* buffer, int32_t size);

  // ---- Command 3: channel configuration ----------------------------------------------
  // One channel's QVNET_DEV_CHANNEL_CFG (384 bytes): 0; -1 for a null login or record
  // or a channel outside 0 to channel count - 1; QVNET_ERROR_GETCFG_CHANNEL when the
  // names cannot be read. Block 127 is used only when it is the 16-channel block or
  // holds exactly the device's channels, block 126 only at 640 bytes.
  int32_t GetChannelCfg(LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs);
  // n records (0 to 32) of channels 0 to n - 1; the same results.
  int32_t GetAllChannelCfg(LoginHandle login, uint8_t* records, int32_t n, int32_t waitMs);
  // Writes one channel (0 to 31) or, with -1, the whole records in size bytes:
  // names, block 127 and (protocol 3 and later) block 126, each read, updated and
  // written back. 0; QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG, or
  // QVNET_ERROR_SETCFG_CHANNEL when any step failed (the others stay applied).
  int32_t SetChannelCfg(LoginHandle login, const uint8_t* records, uint32_t size, int32_t channel, int32_t waitMs);

  // ---- Commands 15 to 19 ----------------------------------------------------------------
  // Command 15 (102500-byte record): 0, or -1 (no memory, block 37 unreadable or of none
  // of its six lengths). The write takes the first `sections` sections of the record
  // (the others keep the device's bytes): 0 or the transport's result; 0x80000007 for
  // a null record; -1 as the read.
  int32_t GetStorageServerCfg(LoginHandle login, uint8_t* record, int32_t waitMs);
  int32_t SetStorageServerCfg(LoginHandle login, const uint8_t* record, uint32_t sections, int32_t waitMs);
  // Command 16 (sub-kind 4, 10 or 11 of block 190): 0, -1, or 0x80000007 for another
  // sub-kind, a null record or a size below the sub-kind's.
  int32_t GetBlock190Cfg(LoginHandle login, uint8_t* record, uint32_t size, int32_t subKind, int32_t waitMs);
  int32_t SetBlock190Cfg(LoginHandle login, const uint8_t* record, uint32_t size, int32_t subKind, int32_t waitMs);
  // Command 17 (904 bytes per channel): 0; -1 for bad arguments;
  // QVNET_ERROR_GETCFG_CHANNEL (names), _GETCFG_CMD17 (a malformed block 34). The write
  // also gives _INVALID_HANDLE, _INVALID_ARG (also a record claiming more than 16
  // entries, nothing sent), _SYSTEM, _SETCFG_CMD17.
  int32_t GetChannelEntries(LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs);
  int32_t GetAllChannelEntries(LoginHandle login, uint8_t* records, int32_t n, int32_t waitMs);
  int32_t SetChannelEntries(LoginHandle login, const uint8_t* record, int32_t channel, int32_t waitMs);
  // Commands 18 and 19: 0 or -1 (0x80000007 for a null record on a write).
  int32_t GetQualityPolicyCfg(LoginHandle login, QVNET_DEV_QUALITY_POLICY_CFG* cfg, int32_t waitMs);
  int32_t SetQualityPolicyCfg(LoginHandle login, const QVNET_DEV_QUALITY_POLICY_CFG* cfg, int32_t waitMs);
  int32_t GetEnableSwitchCfg(LoginHandle login, QVNET_DEV_ENABLE_SWITCH_CFG* cfg, int32_t waitMs);
  int32_t SetEnableSwitchCfg(LoginHandle login, const QVNET_DEV_ENABLE_SWITCH_CFG* cfg, int32_t waitMs);

  // ---- Command 20: channel text items --------------------------------------------------
  // One channel's or n channels' items (4752-byte records): 0; -1 for bad arguments, a
  // device without subtype 17 or a text that cannot be split; QVNET_ERROR_GETCFG_CMD20;
  // QVNET_ERROR_BAD_REPLY (no item). The writes: 0; QVNET_ERROR_INVALID_HANDLE,
  // _INVALID_ARG, -1 (a kind other than 1 or 2, or items larger than the payload:
  // nothing sent), _SETCFG_CMD20.
  int32_t GetChannelTextCfg(LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs);
  int32_t GetAllChannelTextCfg(LoginHandle login, uint8_t* records, int32_t n, int32_t waitMs);
  int32_t SetChannelTextCfg(LoginHandle login, const uint8_t* record, int32_t channel, int32_t waitMs);
  int32_t SetAllChannelTextCfg(LoginHandle login, const uint8_t* records, int32_t n, int32_t waitMs);

  // ---- Commands 21 to 24 -------------------------------------------------------------
  // Wireless settings and list (subtype 18), auto-registration servers (group
  // "AutoRegister"), per-channel options. 0, -1 when the device lacks the function,
  // or the commands' codes; a name over 35, a joined key text over 127, a server
  // address over 31, a text over 126 or a whole text over 1023 characters: 0x80000007,
  // nothing sent. A channel option set beyond the device's blocks: 0x80000007.
  int32_t GetWirelessCfg(LoginHandle login, QVNET_DEV_WIRELESS_CFG* cfg, int32_t waitMs);
  int32_t SetWirelessCfg(LoginHandle login, const QVNET_DEV_WIRELESS_CFG* cfg, int32_t waitMs);
  int32_t GetWirelessList(LoginHandle login, QVNET_DEV_WIRELESS_LIST* list, int32_t waitMs);
  int32_t SetWirelessEntry(LoginHandle login, const QVNET_DEV_WIRELESS_ENTRY* entry, int32_t waitMs);
  int32_t GetAutoRegisterCfg(LoginHandle login, QVNET_DEV_AUTOREGISTER_CFG* cfg, int32_t waitMs);
  int32_t SetAutoRegisterCfg(LoginHandle login, const QVNET_DEV_AUTOREGISTER_CFG* cfg, int32_t waitMs);
  int32_t GetChannelOption(LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs);
  int32_t GetChannelOptions(LoginHandle login, uint8_t* records, int32_t count, int32_t waitMs);
  int32_t SetChannelOption(LoginHandle login, const uint8_t* records, int32_t channel, int32_t waitMs);

  // ---- Commands 26 to 29 -------------------------------------------------------------
  // Sniffer groups (groups "CommSniffer"/"NetSniffer"; a failed read-back of the set
  // writes nothing and gives 0), the word-list server text, name servers, network
  // time (the device's "NTP" form). 0, -1 or the commands' codes; a rebuilt text that
  // does not fit the device's block: 0x80000007, nothing sent.
  int32_t GetSnifferGroupCfg(LoginHandle login, QVNET_DEV_SNIFFER_GROUP_CFG* cfg, int32_t waitMs);
  int32_t SetSnifferGroupCfg(LoginHandle login, const QVNET_DEV_SNIFFER_GROUP_CFG* cfg, int32_t waitMs);
  int32_t GetTextServerCfg(LoginHandle login, QVNET_DEV_TEXT_SERVER_CFG* cfg, int32_t waitMs);
  int32_t SetTextServerCfg(LoginHandle login, const QVNET_DEV_TEXT_SERVER_CFG* cfg, int32_t waitMs);
  int32_t GetDnsCfg(LoginHandle login, QVNET_DEV_DNS_CFG* cfg, int32_t waitMs);
  int32_t SetDnsCfg(LoginHandle login, const QVNET_DEV_DNS_CFG* cfg, int32_t waitMs);
  int32_t GetNetTimeCfg(LoginHandle login, QVNET_DEV_NETTIME_CFG* cfg, int32_t waitMs);
  int32_t SetNetTimeCfg(LoginHandle login, const QVNET_DEV_NETTIME_CFG* cfg, int32_t waitMs);

  // ---- Commands 31 and 33 ------------------------------------------------------------
  // Storage position (group "STORE POSITION"; the all-channel get takes at most 16
  // channels; a set whose read-back has the wrong length gives 0 and writes nothing)
  // and the start and end point rule. 0, -1 or the commands' codes.
  int32_t GetStorePosition(LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs);
  int32_t GetStorePositions(LoginHandle login, uint8_t* records, int32_t count, int32_t waitMs);
  int32_t SetStorePosition(LoginHandle login, const uint8_t* records, int32_t channel, int32_t waitMs);
  int32_t GetPeriodRuleCfg(LoginHandle login, QVNET_DEV_PERIOD_RULE_CFG* cfg, int32_t waitMs);
  int32_t SetPeriodRuleCfg(LoginHandle login, const QVNET_DEV_PERIOD_RULE_CFG* cfg, int32_t waitMs);

  // ---- Commands 35, 36, 71 and 73 ----------------------------------------------------
  // Channel text items (a channel beyond the device's blocks: QVNET_ERROR_BAD_REPLY),
  // mobile dial-up (group "NWDevType"; a password only of 1 to 127 bytes), and the
  // pass-through blocks 9 (written only) and 45.
  int32_t GetChannelTextItems(LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs);
  int32_t GetAllChannelTextItems(LoginHandle login, uint8_t* records, int32_t count, int32_t waitMs);
  int32_t SetChannelTextItems(LoginHandle login, const uint8_t* records, int32_t channel, int32_t waitMs);
  int32_t GetMobileDialCfg(LoginHandle login, QVNET_DEV_3G_CFG* cfg, int32_t waitMs);
  int32_t SetMobileDialCfg(LoginHandle login, const QVNET_DEV_3G_CFG* cfg, int32_t waitMs);
  int32_t SetIndexedBlock(LoginHandle login, const QVNET_DEV_INDEXED_BLOCK_CFG* cfg, int32_t waitMs);
  int32_t GetChannelBlock(LoginHandle login, int32_t channel, QVNET_DEV_CHANNEL_BLOCK_CFG* cfg, int32_t waitMs);
  int32_t SetChannelBlock(LoginHandle login, const QVNET_DEV_CHANNEL_BLOCK_CFG* cfg, int32_t waitMs);

  // ---- Alarm handlers and command 7 (alarm_handler.cpp, dev_config_alarm.cpp) --------
  // The supported-action mask of a block type: 0x1FFF for 243 to 252 and 257 to 260;
  // other types leave *mask as it is.
  static void GetSupportedActionMask(uint32_t blockType, uint32_t* mask);
  // ORs the bit of every non-zero enable word of a large / small body into *mask.
  static void GetActionFlags(DevAlarmHandlerLarge body, uint32_t* mask);
  static void GetActionFlags2(DevAlarmHandlerSmall body, uint32_t* mask);
  // Writes the thirteen enable words of a large / small body as 1 or 0 from the mask.
  static void SetActionFlags(DevAlarmHandlerLarge* body, uint32_t mask);
  static void SetActionFlags2(DevAlarmHandlerSmall* body, uint32_t mask);
  // The whole alarm configuration, kind by kind in a fixed order, gated by the user's
  // rights "AlarmConfig" (alarm inputs, and only on devices with alarm inputs) and
  // "VideoConfig" (channel alarms). 0, or the first failing kind's -1.
  int32_t GetAlarmCfg(LoginHandle login, QVNET_DEV_ALARM_CFG* cfg, int32_t waitMs);
  int32_t SetAlarmCfg(LoginHandle login, const QVNET_DEV_ALARM_CFG* cfg, int32_t waitMs);
  // The kinds: blocks 243, 244, 248, 247 with their schedules (kinds 2, 3, 6, 5), the
  // motion detection (block 246, schedules of kind 4), the device-wide alarms
  // (blocks 251, 249, 250, 256) and block 252. Each takes entry 0 of its part of the
  // record; 0 or -1.
  int32_t GetAlarmInCfg(LoginHandle login, QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs);
  int32_t SetAlarmInCfg(LoginHandle login, const QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs);
  int32_t GetAlarmInExCfg(LoginHandle login, QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs);
  int32_t SetAlarmInExCfg(LoginHandle login, const QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs);
  int32_t GetVideoAlarmACfg(LoginHandle login, QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs);
  int32_t SetVideoAlarmACfg(LoginHandle login, const QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs);
  int32_t GetVideoAlarmBCfg(LoginHandle login, QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs);
  int32_t SetVideoAlarmBCfg(LoginHandle login, const QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs);
  int32_t GetMotionDetectCfg(LoginHandle login, QVNET_MOTION_DETECT_CFG* entries, int32_t waitMs);
  int32_t SetMotionDetectCfg(LoginHandle login, const QVNET_MOTION_DETECT_CFG* entries, int32_t waitMs);
  int32_t GetDeviceAlarmCfg(LoginHandle login, QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs);
  int32_t SetDeviceAlarmCfg(LoginHandle login, const QVNET_ALARM_ITEM_CFG* entries, int32_t waitMs);
  int32_t GetDeviceAlarmExCfg(LoginHandle login, QVNET_ALARM_HANDLER_CFG* entry, int32_t waitMs);
  int32_t SetDeviceAlarmExCfg(LoginHandle login, const QVNET_ALARM_HANDLER_CFG* entry, int32_t waitMs);

  // Command 25, the alarm source lists (block 134, indexes 1 and 2) and their alarm
  // inputs (block 254, schedules of kind 13), on devices whose subtype-27 text
  // starts with 1 (-1 otherwise). 0, or QVNET_ERROR_INVALID_ARG, _GETCFG_CMD25 (a
  // part that could not be read, also by the set), _SETCFG_CMD25, -1.
  int32_t GetAlarmSourceCfg(LoginHandle login, QVNET_DEV_ALARM_SOURCE_CFG* cfg, int32_t waitMs);
  int32_t SetAlarmSourceCfg(LoginHandle login, const QVNET_DEV_ALARM_SOURCE_CFG* cfg, int32_t waitMs);
  // Command 30, the audio detection alarms (block 255, schedules of kind 4), on
  // devices whose ability list has "AudioDetect" (-1 otherwise). The get keeps the
  // device's entry count on the device object; the set writes that many entries (at
  // most 16; 16 before any get). 0, -1 or QVNET_ERROR_INVALID_ARG, _GETCFG_CMD30,
  // _SETCFG_CMD30.
  int32_t GetAudioDetectCfg(LoginHandle login, QVNET_DEV_AUDIO_DETECT_CFG* cfg, int32_t waitMs);
  int32_t SetAudioDetectCfg(LoginHandle login, const QVNET_DEV_AUDIO_DETECT_CFG* cfg, int32_t waitMs);

  // ---- Schedule records (configuration type 125) -------------------------------------
  // Reads the schedule records of a source kind into consecutive 1180-byte slots
  // (DevScheduleRecord): kinds 1 to 6 and 13 to 15 read min(count, 32) records with
  // the keys (kind << 16) | (i + 1); kinds 7 to 10 one record (kind << 16); kind 11
  // one record ((kind << 16) | (index + 1)). The buffer holds `slots` slots; no more
  // are read. 0 or the last transport result; -1 for a null buffer, another kind, a
  // negative count, or a record that failed or was not 1180 bytes (the loop ends
  // there). A count of 0 asks nothing and gives 0.
  int32_t QueryEventHandlers(LoginHandle login, int32_t kind, void* buffer, int32_t waitMs, int32_t count,
                             int32_t index, int32_t slots = 32);
  // Writes schedule records from consecutive slots: kinds 1 to 6 `count` records,
  // 13 to 15 at most 16, 7 to 10 and 11 one, pausing 20 ms after each. The last
  // setup's result; -1 for a null buffer, another kind, a count of 0 or less (kinds
  // with several records), or a failed setup (the loop ends there).
  int32_t SetupEventHandlers(LoginHandle login, int32_t kind, const void* buffer, int32_t waitMs, int32_t count,
                             int32_t index, int32_t slots = 32);

  // ---- Record state, device time, serial protocols, PTZ attributes ---------------------
  // Reads the device's per-channel record state bytes into the buffer; *retLen
  // receives the reply's length. 0; QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG (null
  // pointers), _SYSTEM, _OPEN_CHANNEL, _TIMEOUT or _BAD_REPLY (no reply, or one longer
  // than the buffer). A wait of 0 returns 0 at once without data.
  int32_t QueryRecordState(LoginHandle login, void* buffer, uint32_t size, uint32_t* retLen, int32_t waitMs);
  // Sends the record state bytes without waiting for the device's answer: 0 when the
  // setup channel opened; QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG (null buffer or a
  // negative length) or _OPEN_CHANNEL.
  int32_t SetupRecordState(LoginHandle login, const void* buffer, int32_t length);
  // Reads the device clock. 0; QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG, _SYSTEM,
  // _OPEN_CHANNEL, _TIMEOUT or _BAD_REPLY (no reply, or one too short to hold a time).
  int32_t QueryDeviceTime(LoginHandle login, QVNET_DATE_TIME* time, int32_t waitMs);
  // Sets the device clock (full year) without waiting: 0, QVNET_ERROR_INVALID_HANDLE,
  // _INVALID_ARG or _OPEN_CHANNEL.
  int32_t SetupDeviceTime(LoginHandle login, const QVNET_DATE_TIME* time);
  // Reads a serial protocol list (list type 0 or 1) or the attributes of one PTZ
  // protocol (list type 2, protocol index). List type 1 puts the engine's 4-byte chunk
  // parameter in front of the reply. Results as QueryRecordState; a list type other
  // than 0 to 2 gives QVNET_ERROR_INVALID_ARG.
  int32_t QueryComProtocol(LoginHandle login, int32_t listType, void* buffer, uint32_t size, uint32_t* retLen,
                           int32_t waitMs, int32_t protocolIndex);
  // The 56-byte attributes of a PTZ protocol (the buffer is zeroed first): 0, or -1
  // when the query failed or the device sent no data.
  int32_t GetPtzOptAttr(LoginHandle login, void* buffer, int32_t protocolIndex, int32_t waitMs);

  // ---- Alarm IO states and the work state -------------------------------------------
  // Reads the states of the IO ports of a type (1 alarm inputs, 2 alarm outputs as
  // 4-byte QVNET_IO_STATE entries; 7 alarm outputs as 32-byte QVNET_IO_STATE_EX
  // entries, on devices with the extended layout) into the entries of the buffer:
  // entry i gets port i and its state. 0; without a buffer, the reply's
  // extended-layout flag (1 or 0). QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG, _SYSTEM,
  // _OPEN_CHANNEL, _TIMEOUT, _BAD_REPLY, or -1 for type 7 on a device without it.
  int32_t QueryIOControlState(LoginHandle login, int32_t ioType, void* buffer, uint32_t size, uint32_t* retLen,
                              int32_t waitMs);
  // Sets IO port states (types 1, 2, 5: 4-byte entries; 3: 8-byte entries; 7:
  // 32-byte entries, read-modify-write of the 16 outputs). Nothing is awaited of the
  // device. 0; QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG, _OPEN_CHANNEL (a setup that
  // could not be sent; the other entries still are), or -1 for type 7 on a device
  // without it or whose output states cannot be read.
  int32_t IOControl(LoginHandle login, int32_t ioType, const void* buffer, uint32_t size, int32_t waitMs);
  // Assembles the device's work state (QVNET_DEV_WORK_STATE): 0, or
  // QVNET_ERROR_INVALID_ARG, _INVALID_HANDLE, _SYSTEM, _OPEN_CHANNEL, _TIMEOUT,
  // _BAD_REPLY. A failure after the first request leaves the record all zero.
  int32_t GetDEVWorkState(LoginHandle login, QVNET_DEV_WORK_STATE* state, int32_t waitMs);

  // ---- Users and rights --------------------------------------------------------------
  // Reads the rights, group and user lists into the table (zeroed first). 0;
  // QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG (null table), _SYSTEM, _OPEN_CHANNEL,
  // _TIMEOUT, _BAD_REPLY, _DEVICE_QUERY (status 3), _DEVICE_REFUSED (status 6 of the
  // group and user lists) or -1 (a list the parser refuses). The first failure ends
  // the call; lists read before it stay. A wait of 0 sends the requests only.
  int32_t QueryUserInfo(LoginHandle login, QVNET_USERINFO_TABLE* info, int32_t waitMs);
  // The same with 16-byte name fields; the table's name length tells whether the
  // device takes names of 8 or 16 bytes.
  int32_t QueryUserInfoEx(LoginHandle login, QVNET_USERINFO_TABLE_EX* info, int32_t waitMs);
  // Adds, deletes or modifies a group (types 0-2, QVNET_USERINFO_GROUP records) or a
  // user (3-5) or changes a password (6, QVNET_USERINFO_USER records). 0, or
  // QVNET_ERROR_INVALID_HANDLE, _INVALID_ARG (records missing, a field too long, a
  // type above 6), _OPEN_CHANNEL, _TIMEOUT, or the device status's code
  // (MapUserOperateStatus). A wait of 0 sends the request only.
  int32_t OperateUserInfo(LoginHandle login, uint32_t type, const void* first, const void* second, int32_t waitMs);
  // The same with the _EX records and the device's name length.
  int32_t OperateUserInfoEx(LoginHandle login, uint32_t type, const void* first, const void* second,
                            int32_t waitMs);
  // The result of an operation type for the device's status.
  static int32_t MapUserOperateStatus(uint32_t type, int32_t status);

  // ---- Get/Set device configuration ------------------------------------------------------
  // Reads the record of a command (see the command table) for a channel (-1 = all)
  // into the buffer, which is cleared first; *retLen receives the record's length.
  // 0 or positive on success; QVNET_ERROR_INVALID_ARG, _INVALID_HANDLE, _SYSTEM, -1 for
  // a command without a reader, or the handler's code. Must be called with a reference
  // on the device (the exports and login hold one).
  int32_t GetDevConfig(LoginHandle login, uint32_t command, int32_t channel, void* buffer, uint32_t size,
                       uint32_t* retLen, int32_t waitMs);
  // Writes the record of a command. -1 for a null buffer or a command without a
  // writer; else as GetDevConfig.
  int32_t SetDevConfig(LoginHandle login, uint32_t command, int32_t channel, const void* buffer, uint32_t size,
                       int32_t waitMs);
  // The same dispatch over a row of another table (the extended configuration
  // module's); a null row is a command without handlers (-1 once the arguments and
  // the login are checked). DispatchSet refuses a null buffer as an invalid argument.
  int32_t DispatchGet(const DevConfigCommand* row, LoginHandle login, uint32_t command, int32_t channel,
                      void* buffer, uint32_t size, uint32_t* retLen, int32_t waitMs);
  int32_t DispatchSet(const DevConfigCommand* row, LoginHandle login, uint32_t command, int32_t channel,
                      const void* buffer, uint32_t size, int32_t waitMs);

  // Process-wide values the last successful command-1 read left: the device code the
  // player is given after a login, and the channel count and alarm-input count that
  // bound the JSON configuration exports. All start at 0.
  static uint32_t GetPlayerDeviceCode();
  static int32_t GetLastChannelCount();
  static int32_t GetLastAlarmInCount();
  // Set by the command-1 reader.
  static void SetPlayerDeviceCode(uint32_t code);

  // ---- Reply callbacks (engine threads; user = the CReplyWaiter) -------------------------
  static int32_t QVDVR_CALL QueryConfigCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                intptr_t param, void* user);
  static int32_t QVDVR_CALL SetupConfigCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                intptr_t param, void* user);
  static int32_t QVDVR_CALL QueryChannelNameCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                     intptr_t param, void* user);
  static int32_t QVDVR_CALL QueryUserInfoCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                  intptr_t param, void* user);
  static int32_t QVDVR_CALL OperateUserInfoCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                    intptr_t param, void* user);
  static int32_t QVDVR_CALL QuerySysInfoCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                 intptr_t param, void* user);
  static int32_t QVDVR_CALL QueryDeviceTimeCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                    intptr_t param, void* user);
  static int32_t QVDVR_CALL QueryComProtocolCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                     intptr_t param, void* user);
  static int32_t QVDVR_CALL QueryIOStateCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                 intptr_t param, void* user);
  static int32_t QVDVR_CALL WorkStateCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                              intptr_t param, void* user);
  static int32_t QVDVR_CALL QueryLogReplyCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                  intptr_t param, void* user);
  static int32_t QVDVR_CALL QueryDevStateCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                  intptr_t param, void* user);
  // The whole reply into the waiter's buffer, result 0 (record state, platform blocks,
  // serial-port parameters).
  static int32_t QVDVR_CALL WholeReplyCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                               intptr_t param, void* user);
  // user = the log read's context.
  static int32_t QVDVR_CALL QueryLogDataCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                 intptr_t param, void* user);

  // ---- Test support ------------------------------------------------------------------------
  // Replaces the handlers of a command row of this object (null clears them).
  void SetCommandHandlersForTest(uint32_t command, DevConfigGetHandler get, DevConfigSetHandler set);
  // Callback log reads of this object still running.
  size_t PendingLogReads();

 private:
  struct LogReadContext;

  // The device behind a handle that stands in the logged-in list, or null.
  qvdvr_dev* LookUpDevice(LoginHandle login);
  // A configuration block or device-state query run on the query channel: 0 (also for a wait of 0),
  // the open's failure, QVNET_ERROR_CLOSE_CHANNEL, QVNET_ERROR_TIMEOUT, or
  // QVNET_ERROR_REPLY_FAILED when the reply callback left the result at -1.
  static int32_t RunConfigQuery(qvdvr_dev* device, qvdvr_query_block& block, CReplyWaiter& waiter, int32_t waitMs);
  // The setup block that writes a configuration block of the type for the channel or
  // index word; the device's status word goes to the waiter.
  static qvdvr_setup_block ConfigSetupBlock(uint32_t type, uint32_t channel, const void* data, uint32_t length,
                                            CReplyWaiter& waiter);
  // The state types by source (dev_config_dev_state*.cpp).
  int32_t QueryDevStateRequest(qvdvr_dev* device, int32_t type, void* buffer, uint32_t size, uint32_t* retLen,
                               uint32_t channel, int32_t waitMs);
  int32_t QueryDevStateAttribute(qvdvr_dev* device, int32_t type, void* buffer, uint32_t size, uint32_t* retLen);
  int32_t QueryDevStateDisks(LoginHandle login, void* buffer, uint32_t size, uint32_t* retLen, int32_t waitMs);
  int32_t QueryDevStateRecordRange(LoginHandle login, void* buffer, uint32_t size, uint32_t* retLen,
                                   int32_t waitMs);
  int32_t QueryDevStateSysInfo(LoginHandle login, qvdvr_dev* device, int32_t type, void* buffer, uint32_t size,
                               uint32_t* retLen, int32_t waitMs);
  int32_t QueryDevStateText(LoginHandle login, int32_t type, void* buffer, uint32_t size, uint32_t* retLen,
                            int32_t waitMs);

  // The device's video channel count from the engine, 0 when it has none to tell.
  static int32_t DeviceChannelCount(qvdvr_dev* device);
  // What a per-channel command's channel argument counts on this device: video
  // channels or alarm inputs.
  static int32_t CommandCount(const DevConfigCommand& row, qvdvr_dev* device);
  // The name length of the extended user requests the device takes (8 or 16).
  int32_t UserNameLength(LoginHandle login, int32_t waitMs);

  int32_t GetPerChannel(const DevConfigCommand& row, LoginHandle login, int32_t channel, uint8_t* buffer,
                        uint32_t size, uint32_t* retLen, int32_t waitMs, int32_t count);
  int32_t GetChannelCfgAll(const DevConfigCommand& row, LoginHandle login, uint8_t* buffer, uint32_t size,
                           uint32_t* retLen, int32_t waitMs, int32_t count);
  int32_t GetIndexed(const DevConfigCommand& row, LoginHandle login, int32_t index, uint8_t* buffer, uint32_t size,
                     uint32_t* retLen, int32_t waitMs);
  int32_t SetIndexed(const DevConfigCommand& row, LoginHandle login, int32_t index, const uint8_t* buffer,
                     uint32_t size, int32_t waitMs);
  int32_t SetPerChannel(const DevConfigCommand& row, LoginHandle login, int32_t channel, const uint8_t* buffer,
                        uint32_t size, int32_t waitMs, int32_t count);
  int32_t WriteChannelCfgNames(LoginHandle login, const uint8_t* records, int32_t firstChannel, int32_t written,
                               int32_t count, int32_t waitMs);
  // The final chunk of a log read arrived: closes its channel and frees its context
  // unless a cancel took them already.
  void FinishLogRead(uint64_t id, qvdvr_chan* channel);
  // Closes the channels of the running log reads of one device (or all) and frees
  // their contexts.
  void CancelLogReads(bool allDevices, LoginHandle login);

  // Serial cache.
  std::map<LoginHandle, std::array<char, kSerialLen>> m_mapSerial;
  CManager* m_pManager;
  COSCriticalSection m_csSerial;

  // Callback log reads still running, by read number.
  struct LogReadEntry {
    LogReadContext* context;
    qvdvr_chan* channel;  // null while its channel is being opened
    LoginHandle login;
    bool cancelled;       // the device logged out while its channel was being opened
    // A chunk being handed to the host before the channel was handed out, and the
    // thread doing it: a logout waits for it (no close could).
    int32_t delivering = 0;
    std::thread::id deliverer;
  };
  std::map<uint64_t, LogReadEntry> m_mapLogReads;
  COSCriticalSection m_csLogReads;
  std::condition_variable_any m_cvLogReads;  // a delivery before the channel was handed out ended

  // The command rows of this object, by command number.
  DevConfigCommand m_commands[kDevConfigCommandSlots];
};

#endif  // QV_CONFIG_DEV_CONFIG_H
