// Exports of the backup and card overlay configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_frames.h"
#include "qvnetsdk.h"

extern "C" {

// The operation travels as a Get: "nOperateType" and "nMask" name it, the reply fills
// the record.
QVNET_API QVNET_BOOL QVNET_CALL QVNET_BackupOperate(QVNET_HANDLE lLoginID, QVNET_BACKUP_OPERATE* pOperate) {
  if (pOperate == nullptr) return FALSE;
  return qvjson::GetConfigExport(qvjson::kBackupOperateEntry, lLoginID, pOperate,
                                 qvjson::ExportArgs::ChannelAndSelector(pOperate->nMask, pOperate->nOperateType));
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetBackupDevInfo(QVNET_HANDLE lLoginID, QVNET_BACKUP_DEVICE_INFO* pRecord) {
  return qvjson::GetConfigExport(qvjson::kBackupDevInfoEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_BackupRecords(QVNET_HANDLE lLoginID, const QVNET_RECORD_BACKUP* pRecord) {
  return qvjson::SetConfigExport(qvjson::kRecordBackupEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetCardOverlay(QVNET_HANDLE lLoginID, QVNET_CARD_OVERLAY* pRecord) {
  return qvjson::GetConfigExport(qvjson::kCardOverlayEntry, lLoginID, pRecord);
}
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetCardOverlay(QVNET_HANDLE lLoginID, const QVNET_CARD_OVERLAY* pRecord) {
  return qvjson::SetConfigExport(qvjson::kCardOverlayEntry, lLoginID, pRecord);
}

}  // extern "C"
