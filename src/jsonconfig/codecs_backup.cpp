// Backup and card overlay: the attached backup devices, a backup job, a backup
// operation answered by its result, and the card overlay.
#include "jsonconfig/codecs_device.h"

namespace qvjson {

namespace {

using Dev = QVNET_BACKUP_DEVICE;
using DevInfo = QVNET_BACKUP_DEVICE_INFO;
using File = QVNET_BACKUP_FILE_INFO;
using Job = QVNET_RECORD_BACKUP;
using Operate = QVNET_BACKUP_OPERATE;
using Overlay = QVNET_CARD_OVERLAY;

// The names end inside their fields: at most 31 and 127 characters, NUL to the last byte.
constexpr Field kDevRows[] = {
    QVJ_TEXT(Dev, szDevame).PadNul(),   QVJ_NUM(Dev, nType),   QVJ_NUM(Dev, nBus),
    QVJ_NUM(Dev, nCapability),          QVJ_NUM(Dev, nRemain), QVJ_TEXT(Dev, szDirectory).PadNul(),
    QVJ_NUM(Dev, nFlag),
};
constexpr Field kDevInfoRows[] = {
    QVJ_NUM(DevInfo, nSize),
    QVJ_NUM(DevInfo, nDeviceNum),
    QVJ_OBJECT_ARRAY(DevInfo, backup, kDevRows).CountedBy(QVJ_COUNT(DevInfo, nDeviceNum)),
};
constexpr Field kFileRows[] = {
    QVJ_NUM(File, nChannel),     QVJ_NUM(File, nAlarmType),   QVJ_NUM(File, nImage),
    QVJ_OBJECT(File, startTime, kDateTimeRows),               QVJ_OBJECT(File, endTime, kDateTimeRows),
    QVJ_NUM(File, nFileLength),  QVJ_NUM(File, nDiskNo),      QVJ_NUM(File, nDiskPart),
    QVJ_NUM(File, nFirstClusNo), QVJ_TEXT(File, szBaseName),  QVJ_TEXT(File, szExtName),
    QVJ_NUM(File, nChecked),
};
constexpr Field kJobRows[] = {
    QVJ_NUM(Job, nSize),         QVJ_NUM(Job, nBackupNum), QVJ_NUM(Job, nConvertToAVI),
    QVJ_NUM(Job, nBackMask),     QVJ_NUM(Job, bBackupEncrypt), QVJ_TEXT(Job, szKey),
    QVJ_OBJECT_ARRAY(Job, backupInfo, kFileRows).CountedBy(QVJ_COUNT(Job, nBackupNum)),
};
constexpr Field kOperateRows[] = {
    QVJ_NUM(Operate, nSize), QVJ_NUM(Operate, nOperateType), QVJ_NUM(Operate, nMask), QVJ_NUM(Operate, nResult),
};
constexpr Field kOverlayRows[] = {QVJ_NUM_ARRAY(Overlay, card_overlay)};

}  // namespace

const RecordCodec kBackupDevInfoDesc = {"CBackupDevInfoCodec", sizeof(DevInfo), kDevInfoRows, CountOf(kDevInfoRows),
                                        kParseDir};
const RecordCodec kRecordBackupDesc = {"CRecordBackupCodec", sizeof(Job), kJobRows, CountOf(kJobRows), kBuildDir};
const RecordCodec kBackupOperateDesc = {"CBackupOperateCodec", sizeof(Operate), kOperateRows,
                                        CountOf(kOperateRows), kParseDir};
const RecordCodec kCardOverlayDesc = {"CCardOverlayCodec", sizeof(Overlay), kOverlayRows, CountOf(kOverlayRows),
                                      kBothDirs};

const ConfigEntry kBackupDevInfoEntry = {"BACKUP_DEVICE_INFO", &kBackupDevInfoDesc, kDevGetPlain, kDevNoSet,
                                         "QVNET_GetBackupDevInfo", nullptr, 0};
// The job keeps the common 16384-byte buffer: a larger one is refused.
const ConfigEntry kRecordBackupEntry = {"RECORD_BACKUP", &kRecordBackupDesc, kDevNoGet, kDevSetPlain, nullptr,
                                        "QVNET_BackupRecords", kBuildFailureIsBuildRequest};
// The operation travels as a Get naming "nOperateType" (the selector) and "nMask"
// (the extra).
const ConfigEntry kBackupOperateEntry = {"BACKUP_OPERATE", &kBackupOperateDesc,
                                         GetEnvelope{true, GetExtra::kChannel, Arg::kArgument}, kDevNoSet,
                                         "QVNET_BackupOperate", nullptr, 0};
const ConfigEntry kCardOverlayEntry = {"CARD_OVERLAY", &kCardOverlayDesc, kDevGetPlain, kDevSetPlain,
                                       "QVNET_GetCardOverlay", "QVNET_SetCardOverlay", 0};

namespace {
const ConfigEntry* const kEntries[] = {&kBackupDevInfoEntry, &kRecordBackupEntry, &kBackupOperateEntry,
                                       &kCardOverlayEntry};
}  // namespace

ConfigTable BackupConfigs() noexcept { return ConfigTable{kEntries, sizeof kEntries / sizeof kEntries[0]}; }

}  // namespace qvjson
