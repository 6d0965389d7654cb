/* Layout of the alarm, service, GPS and debug records on 32-bit Windows. Compiled
 * by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_ALARM_ENTRY_LIST) == 164, "entry list is 164 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_ALARM_ENTRY_LIST, byEntry) == 4, "entries at 4");
QVNET_STATIC_ASSERT(sizeof(QVNET_FIBER_STATE) == 260, "fibre state is 260 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_FIBER_STATE, byState) == 4, "states at 4");
QVNET_STATIC_ASSERT(sizeof(QVNET_DSP_STATE) == 40, "DSP state is 40 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_DSP_STATE, dwErrorMask) == 4, "error mask at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_DSP_STATE, dwDecodeChannel) == 8, "decode channels at 8");
QVNET_STATIC_ASSERT(sizeof(QVNET_CHANNEL_LIST_ENTRY) == 16, "channel entry is 16 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_AUDIO_ALARM_ENTRY) == 268, "audio alarm entry is 268 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_ALARM_ENTRY, bHigh) == 4, "level flag at 4");
QVNET_STATIC_ASSERT(sizeof(QVNET_AUDIO_ALARM_LIST) == 8580, "audio alarm list is 8580 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_AUDIO_ALARM_LIST, struEntry) == 4, "audio entries at 4");

QVNET_STATIC_ASSERT(sizeof(QVNET_SERVICE_TEXT_ALARM) == 340, "text alarm is 340 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_TEXT_ALARM, nAlarmChannel) == 4, "alarm channel at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_TEXT_ALARM, szIp) == 8, "IP at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_TEXT_ALARM, szDomain) == 24, "domain at 24");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_TEXT_ALARM, nPort) == 280, "port at 280");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_TEXT_ALARM, szTime) == 284, "time at 284");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_TEXT_ALARM, byDeAlarmIndex) == 324, "de-alarm index at 324");
QVNET_STATIC_ASSERT(sizeof(QVNET_SERVICE_DEVICE_INFO) == 364, "device report is 364 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_DEVICE_INFO, szIp) == 256, "report IP at 256");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_DEVICE_INFO, nPort) == 272, "report port at 272");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_DEVICE_INFO, szSerial) == 276, "serial at 276");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_DEVICE_INFO, szTime) == 324, "report time at 324");

QVNET_STATIC_ASSERT(sizeof(QVNET_GPS_INFO) == 136, "GPS record is 136 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_GPS_INFO, nSecond) == 20, "second at 20");
QVNET_STATIC_ASSERT(offsetof(QVNET_GPS_INFO, dField1) == 80, "field 1 at 80");
QVNET_STATIC_ASSERT(offsetof(QVNET_GPS_INFO, dField0) == 88, "field 0 at 88");
QVNET_STATIC_ASSERT(offsetof(QVNET_GPS_INFO, dField3) == 96, "field 3 at 96");
QVNET_STATIC_ASSERT(offsetof(QVNET_GPS_INFO, dField4) == 104, "field 4 at 104");
QVNET_STATIC_ASSERT(offsetof(QVNET_GPS_INFO, dField2) == 112, "field 2 at 112");
QVNET_STATIC_ASSERT(offsetof(QVNET_GPS_INFO, nField8) == 120, "field 8 at 120");
QVNET_STATIC_ASSERT(offsetof(QVNET_GPS_INFO, bField6) == 124, "field 6 flag at 124");
QVNET_STATIC_ASSERT(offsetof(QVNET_GPS_INFO, bField7) == 128, "field 7 flag at 128");

QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_ALARM_DEBUG) == 20, "debug record is 20 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_SSB_ALARM_DEBUG) == 244, "SSB debug record is 244 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_BZS_ALARM_DEBUG) == 244, "BZS debug record is 244 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_FACE_ALARM_DEBUG) == 244, "face debug record is 244 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_STAFF_ALARM_DEBUG) == 732, "staff debug record is 732 bytes");
