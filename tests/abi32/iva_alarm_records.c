/* Layout of the analytics alarm records on 32-bit Windows. Compiled by
 * scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_ALARM_INFO) == 300, "alarm header is 300 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_ALARM_INFO, dwAlarmID) == 4, "alarm id at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_ALARM_INFO, wAlarmType) == 12, "alarm type at 12");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_ALARM_INFO, byPicNum) == 15, "picture count at 15");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_ALARM_INFO, byData) == 16, "device bytes at 16");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_PARKING_ALARM_INFO) == 332, "parking header is 332 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_PARKING_ALARM_INFO, byPicNum) == 15, "parking picture count at 15");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_PLATEID_ALARM_INFO) == 392, "plate header is 392 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_PLATEID_ALARM_INFO, wAlarmType) == 12, "plate alarm type at 12");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_STAFFCOUNT_ALARM_INFO) == 840, "counting header is 840 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_STAFFCOUNT_ALARM_INFO, dwAlarmID) == 4, "counting alarm id at 4");

QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_ALARM_PICTURE) == 16, "picture entry is 16 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_ALARM_PICTURE, dwPicIndex) == 4, "picture index at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_ALARM_PICTURE, dwPicLen) == 8, "picture length at 8");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_ALARM_PICTURE, pPicBuf) == 12, "picture bytes at 12");

QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_ALARM_UP_RECORD) == 428, "alarm record is 428 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_ALARM_UP_RECORD, struPicture) == 300, "pictures at 300");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_PARKING_ALARM_UP_RECORD) == 460, "parking record is 460 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_PARKING_ALARM_UP_RECORD, struPicture) == 332, "parking pictures at 332");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_PLATEID_ALARM_UP_RECORD) == 520, "plate record is 520 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_PLATEID_ALARM_UP_RECORD, struPicture) == 392, "plate pictures at 392");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD) == 968, "counting record is 968 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD, struPicture) == 840, "counting pictures at 840");
