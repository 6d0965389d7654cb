// Exports of the backup and card overlay configurations.
#include "jsonconfig/codecs_device.h"
#include "jsonconfig/config_export_shapes.h"

extern "C" {

// The operation travels as a Get: "nOperateType" and "nMask" name it, the reply fills
// the record.
QVNET_API QVNET_BOOL QVNET_CALL QVNET_BackupOperate(QVNET_HANDLE lLoginID, QVNET_BACKUP_OPERATE* pOperate) {
  if (pOperate == nullptr) return FALSE;
  return qvjson::GetConfigExport(qvjson::kBackupOperateEntry, lLoginID, pOperate,
                                 qvjson::ExportArgs::ChannelAndSelector(pOperate->nMask, pOperate->nOperateType));
}
QVJSON_GET_EXPORT(QVNET_GetBackupDevInfo, QVNET_BACKUP_DEVICE_INFO, kBackupDevInfoEntry)
QVJSON_SET_EXPORT(QVNET_BackupRecords, QVNET_RECORD_BACKUP, kRecordBackupEntry)
QVJSON_GET_EXPORT(QVNET_GetCardOverlay, QVNET_CARD_OVERLAY, kCardOverlayEntry)
QVJSON_SET_EXPORT(QVNET_SetCardOverlay, QVNET_CARD_OVERLAY, kCardOverlayEntry)

}  // extern "C"
