// Extended configuration: commands 37 to 72, configuration files, the device log
// query, device search and configuration over the network, file transfer.
#ifndef QV_CONTROL_DEV_CONFIG_EX_H
#define QV_CONTROL_DEV_CONFIG_EX_H

#include <array>
#include <atomic>
#include <cstdint>
#include <list>

#include "config/dev_config_commands.h"

#include "control/sub_conn_reply.h"
#include "core/login_handles.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "media/live_blocks.h"
#include "qvnetsdk.h"

class CDevConfig;
class CManager;
struct CConfigExportTask;
struct CConfigImportTask;
struct CDeviceSearchContext;
struct COverNetContext;
struct DevConfigGetArgs;
struct DevConfigSetArgs;

class CDevConfigEx {
 public:
  explicit CDevConfigEx(CManager* manager);
  CDevConfigEx(const CDevConfigEx&) = delete;
  CDevConfigEx& operator=(const CDevConfigEx&) = delete;

  ~CDevConfigEx();

  // ---- Get/Set device configuration of commands 37 to 72 (dev_config_ex_dispatch.cpp,
  // rows in dev_config_ex_rows.cpp) ----------------------------------------------------
  // Reads the record of a command for a channel or index (-1 = all) into the buffer,
  // which is cleared first; *retLen receives the record's length. 0 or more on
  // success; QVNET_ERROR_INVALID_ARG, _INVALID_HANDLE, _SYSTEM, -1 for a command this
  // module does not serve (below 37, above 72, 71, 43 to 47), or the handler's code.
  int32_t GetDevConfig(LoginHandle login, uint32_t command, int32_t channel, void* buffer, uint32_t size,
                       uint32_t* retLen, int32_t waitMs);
  // Writes the record of a command (passed to the handler in place). A null buffer is
  // QVNET_ERROR_INVALID_ARG; else as GetDevConfig (67 has no writer: -1).
  int32_t SetDevConfig(LoginHandle login, uint32_t command, int32_t channel, const void* buffer, uint32_t size,
                       int32_t waitMs);
  // Replaces a command's handlers (tests).
  void SetCommandHandlersForTest(uint32_t command, DevConfigGetHandler get, DevConfigSetHandler set);

  // ---- Text-parameter commands 37 to 42, 48, 49, 53, 54, 56, 64 to 70 and the
  // stream-media query (dev_config_ex_text_params.cpp, _sniffer.cpp, _decoder.cpp,
  // _intelligent.cpp; readers and blocks in dev_config_ex_text.h) ---------------------
  // Each Get fills the zeroed record of its command from the device's reply; each Set
  // reads the caller's record (never writing it) and sends a parameter block or a
  // built text. 0 or more on success; the command's own error code when the request
  // fails; QVNET_ERROR_BAD_REPLY (or -1 where the command says so) for a reply lacking
  // a required key; QVNET_ERROR_INVALID_ARG for a record value the device cannot take.
  int32_t GetIpFilterCfg(const DevConfigGetArgs& args);
  int32_t SetIpFilterCfg(const DevConfigSetArgs& args);
  int32_t GetTalkEncodeCfg(const DevConfigGetArgs& args);
  int32_t SetTalkEncodeCfg(const DevConfigSetArgs& args);
  int32_t GetTypeValueCfg(const DevConfigGetArgs& args);
  int32_t SetTypeValueCfg(const DevConfigSetArgs& args);
  int32_t GetMsgReceiversCfg(const DevConfigGetArgs& args);
  int32_t SetMsgReceiversCfg(const DevConfigSetArgs& args);
  int32_t GetMsgSendersCfg(const DevConfigGetArgs& args);
  int32_t SetMsgSendersCfg(const DevConfigSetArgs& args);
  int32_t GetCallersCfg(const DevConfigGetArgs& args);
  int32_t SetCallersCfg(const DevConfigSetArgs& args);
  // The channel is the group less one.
  int32_t GetSnifferCfg(const DevConfigGetArgs& args);
  int32_t SetSnifferCfg(const DevConfigSetArgs& args);
  // Get: 1 on success.
  int32_t GetDownloadRateCfg(const DevConfigGetArgs& args);
  int32_t SetDownloadRateCfg(const DevConfigSetArgs& args);
  int32_t GetVideoFormatCfg(const DevConfigGetArgs& args);
  int32_t SetVideoFormatCfg(const DevConfigSetArgs& args);
  // Get: 1 on success, -1 for a reply the record cannot take.
  int32_t GetIntelligentGeneralCfg(const DevConfigGetArgs& args);
  int32_t SetIntelligentGeneralCfg(const DevConfigSetArgs& args);
  int32_t GetOsdPortCfg(const DevConfigGetArgs& args);
  int32_t SetOsdPortCfg(const DevConfigSetArgs& args);
  // At most 32 decoder channels are read and switched.
  int32_t GetDecoderEncoderCfg(const DevConfigGetArgs& args);
  int32_t SetDecoderEncoderCfg(const DevConfigSetArgs& args);
  int32_t GetMarginCfg(const DevConfigGetArgs& args);
  int32_t SetMarginCfg(const DevConfigSetArgs& args);
  int32_t GetVehicleCfg(const DevConfigGetArgs& args);
  int32_t SetVehicleCfg(const DevConfigSetArgs& args);
  int32_t GetAtmOverlapGeneral(const DevConfigGetArgs& args);
  int32_t GetAtmOverlapCfg(const DevConfigGetArgs& args);
  int32_t SetAtmOverlapCfg(const DevConfigSetArgs& args);
  // The channel is the display channel (the device counts from 1).
  int32_t GetDecodeTourCfg(const DevConfigGetArgs& args);
  int32_t SetDecodeTourCfg(const DevConfigSetArgs& args);
  int32_t GetSipCfg(const DevConfigGetArgs& args);
  int32_t SetSipCfg(const DevConfigSetArgs& args);
  // The stream-media protocol the device serves (0 none, 1 SIP, 2 RTSP) into
  // *protocol: 0; QVNET_ERROR_INVALID_ARG (no out word, a wait below 1) or
  // QVNET_ERROR_GET_STREAM_MEDIA_INFO.
  int32_t QueryStreamMediaInfo(LoginHandle login, int32_t* protocol, int32_t waitMs);

  // ---- Event configurations: commands 50, 51, 52, 55, 72 (dev_config_ex_events.cpp) ----
  // Every failure is -1, except the Set of 52, which returns the block write's error
  // or the event-handler write's result. The Get of 52 returns 1.
  int32_t GetChannelEventCfg(const DevConfigGetArgs& args);   // 50: block 257, kind 14
  int32_t SetChannelEventCfg(const DevConfigSetArgs& args);
  int32_t GetChannelEventCfg2(const DevConfigGetArgs& args);  // 51: block 258, kind 15
  int32_t SetChannelEventCfg2(const DevConfigSetArgs& args);
  int32_t GetIndexedEventCfg(const DevConfigGetArgs& args);   // 52: block 245 of the index
  int32_t SetIndexedEventCfg(const DevConfigSetArgs& args);
  int32_t GetSingleEventCfg(const DevConfigGetArgs& args);    // 55: block 259
  int32_t SetSingleEventCfg(const DevConfigSetArgs& args);
  int32_t GetEventTableCfg(const DevConfigGetArgs& args);     // 72: block 260
  int32_t SetEventTableCfg(const DevConfigSetArgs& args);

  // ---- Configuration files (dev_config_ex_cfgfile.cpp) ------------------------
  // Start of the library: runs Uninit; 0.
  int32_t Init();
  // Closes every configuration export and import task (channel first, then the
  // task); 0.
  int32_t Uninit();
  // Logout of a device: closes and drops its export and import tasks; 0.
  int32_t CloseDevice(LoginHandle login);
  // Saves the device's configuration of `kind` into the file at path: the channel
  // handle once the device accepted, else 0 with the last error set.
  QVNET_HANDLE ExportConfigFile(LoginHandle login, uint32_t kind, const char* path, QVNET_POS_CALLBACK callback,
                                QVNET_USER user);
  // 0, or QVNET_ERROR_INVALID_HANDLE when no export has that handle.
  int32_t StopExportCfgFile(QVNET_HANDLE handle);
  // Sends the file at path to the device as its configuration of `kind`: the
  // channel handle once the device accepted, else 0 with the last error set.
  QVNET_HANDLE ImportConfigFile(LoginHandle login, uint32_t kind, const char* path, QVNET_POS_CALLBACK callback,
                                QVNET_USER user);
  int32_t StopImportCfgFile(QVNET_HANDLE handle);
  static int32_t QVDVR_CALL ExportConfigCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                 intptr_t param, void* user);
  static int32_t QVDVR_CALL ImportConfigCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                 intptr_t param, void* user);
  // An export task as the start makes it, not listed (the packet handler's fuzz
  // target drives the callback with it), and its end.
  static void* NewExportTaskForTest(const char* path, QVNET_POS_CALLBACK callback, QVNET_USER user);
  static void DeleteExportTaskForTest(void* task);
  // Transfers listed (tests).
  size_t GetExportCountForTest();
  size_t GetImportCountForTest();

  // ---- Device search (dev_config_ex_search.cpp) -------------------------------
  // Fills buffer with QVNET_DEVICE_NET_INFO records: mode 2 by the WS-Discovery
  // probe, any other by the engine's broadcast search (which waits the whole time).
  // The broadcast search then appends the devices registered back with the host
  // (byRegistered 1), in the manager's order, as many as fit.
  // 1; QVNET_ERROR_INVALID_ARG for a missing buffer or count or no engine;
  // QVNET_ERROR_TIMEOUT when the engine refused the search (nothing appended);
  // QVNET_ERROR_SYSTEM when the probe's thread could not be started.
  int32_t SearchDevices(char* buffer, uint32_t size, uint32_t* bytes, uint32_t waitMs, int32_t mode);
  // Makes the probe's thread fail to start, as a system without threads left would
  // (tests).
  static void SetProbeThreadFailureForTest(bool fail);
  static int32_t QVDVR_CALL SearchDeviceCallBack(intptr_t handle, const void* packet, int32_t length,
                                                 const uint16_t* senderPort, void* user);
  static uint32_t OnvifSearchThread(void* context);

  // ---- Configuration over the network (dev_config_ex_overnet.cpp) -------------
  // Each hands one request to the engine, collects the device's reply for 1000 ms
  // and ends the request. RequestOverNet: 0 accepted, -1 refused or silent;
  // SetDvrConfigOverNet: 0 accepted, else QVNET_ERROR_TIMEOUT; GetDvrConfigOverNet:
  // 0 with block filled (164 bytes), -1 when no matching reply came. All give
  // QVNET_ERROR_TIMEOUT when the engine refused the request and
  // QVNET_ERROR_INVALID_ARG without a request or an engine.
  int32_t RequestOverNet(QVNET_OVERNET_REQUEST* request, uint32_t waitMs);
  int32_t SetDvrConfigOverNet(QVNET_OVERNET_REQUEST* request, const uint8_t* block, uint32_t waitMs);
  int32_t GetDvrConfigOverNet(QVNET_OVERNET_REQUEST* request, uint8_t* block, uint32_t waitMs);
  static int32_t QVDVR_CALL RequestOverNetCallBack(intptr_t handle, const void* packet, int32_t length,
                                                   const uint16_t* senderPort, void* user);
  static int32_t QVDVR_CALL SetConfigOverNetCallBack(intptr_t handle, const void* packet, int32_t length,
                                                     const uint16_t* senderPort, void* user);
  static int32_t QVDVR_CALL GetConfigOverNetCallBack(intptr_t handle, const void* packet, int32_t length,
                                                     const uint16_t* senderPort, void* user);

  // ---- Sub-connections (dev_config_ex_subconn.cpp) ----------------------------
  // Where the sub-connection of stream number `number` goes and with which timing:
  // fills the target address, port and connection id and the network settings of
  // *param (whose connection type and kind the caller set). Protocol-6 devices lend
  // the sub-connection in answer to request 277; older ones are served from their
  // connection record, a mapped one (connection type 2) at the address of
  // `addressChoice` 0, 1 or 2. 0; QVNET_ERROR_INVALID_ARG (null login or record, or a
  // mapped type-2 device with another choice), _SUBCONN_INFO (the request failed or
  // was answered empty), _BAD_REPLY (a key missing or out of range). The caller holds
  // the login.
  int32_t GetSubConnParam(LoginHandle login, int32_t number, CSubConnParam* param, int32_t addressChoice);
  // Gives a lent connection id back (request 278 on protocol-6 devices): that
  // request's result; 0 for older devices; QVNET_ERROR_INVALID_ARG for a null login.
  int32_t ReleaseSubConn(LoginHandle login, int32_t connId);
  // The three mapped addresses of the device's network configuration block into the
  // first three entries of a connection record (the type is left alone), or its own
  // address into one entry. The query's result (0 or more); QVNET_ERROR_INVALID_ARG for
  // null arguments; QVNET_ERROR_GETCFG_NET when the block cannot be read or is not 88,
  // 96 or 164 bytes long.
  int32_t GetNetCfgAddresses(LoginHandle login, qvdvr_conn_info* out);
  int32_t GetNetCfgAddress(LoginHandle login, CNetCfgAddress* out);
  // Releases asked for since the module was built (tests count them).
  int32_t GetReleaseCountForTest() const { return m_nReleases.load(); }

  // ---- Device log (dev_config_ex_devlog.cpp) -------------------------------------
  // Reads the device's log into 108-byte QVNET_DEVICE_LOG_ITEM records; *count
  // receives the records filled. 1; QVNET_ERROR_INVALID_ARG (missing query, buffer or
  // count, or a wait of 0 or less), _TIMEOUT, or -1 (channel refused, reply unusable).
  // The text form is used when the device lists "PageForPageLog".
  int32_t QueryDeviceLog(LoginHandle login, const QVNET_DEVICE_LOG_QUERY* query, char* buffer, uint32_t size,
                         uint32_t* count, int32_t waitMs);
  // The reply callback of the log query (user = its CReplyWaiter).
  static int32_t QVDVR_CALL QueryDeviceLogCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                   intptr_t param, void* user);

  // ---- File transfer (dev_config_ex_filetrans.cpp) --------------------------------
  // Kind 44 starts a transfer (QVNET_FILE_TRANS_PARAM) and returns its task handle;
  // kind 43 stops one and returns 1; a negative code otherwise.
  intptr_t FileTransmit(LoginHandle login, uint32_t kind, void* param, int32_t paramLen,
                        QVNET_FILE_TRANS_CALLBACK callback, QVNET_USER user, int32_t waitMs);

  // ---- Alarm configurations, commands 57 to 63 (dev_config_ex_alarm_*.cpp) -------
  // Codes 57 to 61 need the "AlarmConfig" right; a set (and every handler of 57, 58)
  // a nonzero count of alarm inputs or channels. All-records gets fill n records,
  // single gets one record of a channel; sets take one record for a channel or the
  // count's records for -1. 0, or -1 on any failure; the single legacy get of code 57
  // returns the result of its alarm-input state read.
  int32_t GetAlarmInCfgAll(LoginHandle login, QVNET_DEV_ALARMIN_CFG* records, int32_t n, int32_t waitMs);
  int32_t GetAlarmInCfg(LoginHandle login, QVNET_DEV_ALARMIN_CFG* record, int32_t channel, int32_t waitMs);
  int32_t SetAlarmInCfg(LoginHandle login, const QVNET_DEV_ALARMIN_CFG* records, int32_t channel, int32_t waitMs);
  int32_t GetAlarmInExCfgAll(LoginHandle login, QVNET_DEV_ALARMIN_EX_CFG* records, int32_t n, int32_t waitMs);
  int32_t GetAlarmInExCfg(LoginHandle login, QVNET_DEV_ALARMIN_EX_CFG* record, int32_t channel, int32_t waitMs);
  int32_t SetAlarmInExCfg(LoginHandle login, const QVNET_DEV_ALARMIN_EX_CFG* records, int32_t channel,
                          int32_t waitMs);
  int32_t GetMotionCfgAll(LoginHandle login, QVNET_DEV_MOTION_CFG* records, int32_t n, int32_t waitMs);
  int32_t GetMotionCfg(LoginHandle login, QVNET_DEV_MOTION_CFG* record, int32_t channel, int32_t waitMs);
  int32_t SetMotionCfg(LoginHandle login, const QVNET_DEV_MOTION_CFG* records, int32_t channel, int32_t waitMs);
  int32_t GetChannelAlarmCfgAll(LoginHandle login, QVNET_DEV_CHANNEL_ALARM_CFG* records, int32_t n, int32_t waitMs);
  int32_t GetChannelAlarmCfg(LoginHandle login, QVNET_DEV_CHANNEL_ALARM_CFG* record, int32_t channel,
                             int32_t waitMs);
  int32_t SetChannelAlarmCfg(LoginHandle login, const QVNET_DEV_CHANNEL_ALARM_CFG* records, int32_t channel,
                             int32_t waitMs);
  int32_t GetChannelAlarmExCfgAll(LoginHandle login, QVNET_DEV_CHANNEL_ALARM_EX_CFG* records, int32_t n,
                                  int32_t waitMs);
  int32_t GetChannelAlarmExCfg(LoginHandle login, QVNET_DEV_CHANNEL_ALARM_EX_CFG* record, int32_t channel,
                               int32_t waitMs);
  int32_t SetChannelAlarmExCfg(LoginHandle login, const QVNET_DEV_CHANNEL_ALARM_EX_CFG* records, int32_t channel,
                               int32_t waitMs);
  // Codes 62 and 63: no rights or version test; sets build the blocks from zero.
  int32_t GetDeviceAlarmCfg(LoginHandle login, QVNET_DEV_DEVICE_ALARM_CFG* record, int32_t waitMs);
  int32_t SetDeviceAlarmCfg(LoginHandle login, const QVNET_DEV_DEVICE_ALARM_CFG* record, int32_t waitMs);
  int32_t GetDeviceAlarm2Cfg(LoginHandle login, QVNET_DEV_DEVICE_ALARM2_CFG* record, int32_t waitMs);
  int32_t SetDeviceAlarm2Cfg(LoginHandle login, const QVNET_DEV_DEVICE_ALARM2_CFG* record, int32_t waitMs);
  // The same as rows of the dispatch: channel -1 fills args.size / record size
  // records (at least the count's), a set checks that the caller's records cover
  // what it reads.
  int32_t GetAlarmInCfg(const DevConfigGetArgs& args);
  int32_t SetAlarmInCfg(const DevConfigSetArgs& args);
  int32_t GetAlarmInExCfg(const DevConfigGetArgs& args);
  int32_t SetAlarmInExCfg(const DevConfigSetArgs& args);
  int32_t GetMotionCfg(const DevConfigGetArgs& args);
  int32_t SetMotionCfg(const DevConfigSetArgs& args);
  int32_t GetChannelAlarmCfg(const DevConfigGetArgs& args);
  int32_t SetChannelAlarmCfg(const DevConfigSetArgs& args);
  int32_t GetChannelAlarmExCfg(const DevConfigGetArgs& args);
  int32_t SetChannelAlarmExCfg(const DevConfigSetArgs& args);
  int32_t GetDeviceAlarmCfg(const DevConfigGetArgs& args);
  int32_t SetDeviceAlarmCfg(const DevConfigSetArgs& args);
  int32_t GetDeviceAlarm2Cfg(const DevConfigGetArgs& args);
  int32_t SetDeviceAlarm2Cfg(const DevConfigSetArgs& args);

  CManager* Manager() const { return m_pManager; }

 private:
  // The configuration module of the manager.
  CDevConfig& Config() const;
  int32_t GetChannelEvents(const DevConfigGetArgs& args, uint32_t blockType, int32_t eventKind);
  int32_t SetChannelEvents(const DevConfigSetArgs& args, uint32_t blockType, int32_t eventKind);

  // Reads the network configuration block into block (164 bytes): its length, or a
  // negative code.
  int32_t ReadNetCfgBlock(LoginHandle login, uint8_t* block, uint32_t* length);

  // Closes a task's channel, file and memory (the channel first, so no callback
  // still uses the task).
  static void DestroyExport(CConfigExportTask* task);
  static void DestroyImport(CConfigImportTask* task);

  std::list<CConfigExportTask*> m_lstExportTasks;
  COSCriticalSection m_csExportTasks;
  std::list<CConfigImportTask*> m_lstImportTasks;
  COSCriticalSection m_csImportTasks;
  CManager* m_pManager;
  // The rows of commands 37 to 72.
  std::array<DevConfigCommand, kDevConfigCommandSlots> m_extCommands;
  std::atomic<int32_t> m_nReleases{0};
};

#endif  // QV_CONTROL_DEV_CONFIG_EX_H
