/* Layouts of the reverse-link, registration-server and HDMI playback records (no
 * pointer-sized field: the same on every target). Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_REVLINK_ENTRY) == 344, "QVNET_REVLINK_ENTRY is 344 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_REVLINK_ENTRY, port) == 256, "port at 256");
QVNET_STATIC_ASSERT(offsetof(QVNET_REVLINK_ENTRY, linkcount) == 260, "linkcount at 260");
QVNET_STATIC_ASSERT(offsetof(QVNET_REVLINK_ENTRY, reserved) == 264, "reserved from 264");
QVNET_STATIC_ASSERT(sizeof(QVNET_REVLINK_CONFIG) == 4 + 8 * 344, "QVNET_REVLINK_CONFIG holds 8 entries");
QVNET_STATIC_ASSERT(offsetof(QVNET_REVLINK_CONFIG, info) == 4, "info at 4");

QVNET_STATIC_ASSERT(sizeof(QVNET_RVLINK_SERVER) == 24, "QVNET_RVLINK_SERVER is 24 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_RVLINK_SERVER, ServerPort) == 16, "ServerPort at 16");
QVNET_STATIC_ASSERT(offsetof(QVNET_RVLINK_SERVER, enable) == 20, "enable at 20");
QVNET_STATIC_ASSERT(sizeof(QVNET_RVLINK_CONFIG) == 156, "QVNET_RVLINK_CONFIG is 156 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_RVLINK_CONFIG, reserved) == 4, "reserved at 4");
QVNET_STATIC_ASSERT(offsetof(QVNET_RVLINK_CONFIG, ServerInfo) == 36, "ServerInfo at 36");

QVNET_STATIC_ASSERT(sizeof(QVNET_HDMI_PLAY_ITEM) == 4112, "QVNET_HDMI_PLAY_ITEM is 4112 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_HDMI_PLAY_ITEM, iStartHour) == 4096, "iStartHour at 4096");
QVNET_STATIC_ASSERT(offsetof(QVNET_HDMI_PLAY_ITEM, iStartMin) == 4100, "iStartMin at 4100");
QVNET_STATIC_ASSERT(offsetof(QVNET_HDMI_PLAY_ITEM, iStopHour) == 4104, "iStopHour at 4104");
QVNET_STATIC_ASSERT(offsetof(QVNET_HDMI_PLAY_ITEM, iStopMin) == 4108, "iStopMin at 4108");
QVNET_STATIC_ASSERT(sizeof(QVNET_HDMI_PLAY_TIME) == 12 * 4112, "QVNET_HDMI_PLAY_TIME is 12 periods");
QVNET_STATIC_ASSERT(sizeof(QVNET_HDMI_FORCE_PLAY) == 132, "QVNET_HDMI_FORCE_PLAY is 132 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_HDMI_FORCE_PLAY, delay) == 128, "delay at 128");
QVNET_STATIC_ASSERT(sizeof(QVNET_PLAY_PROGRESS) == 132, "QVNET_PLAY_PROGRESS is 132 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_PLAY_PROGRESS, progress) == 128, "progress at 128");

QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_REGIST_DEV) == 276, "QVNET_IVA_REGIST_DEV is 276 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_REGIST_DEV, port) == 16, "port at 16");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_REGIST_DEV, domainName) == 20, "domainName at 20");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_REGIST_DEV_LIST) == 4420, "QVNET_IVA_REGIST_DEV_LIST is 4420 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_ONLINE_USER) == 36, "QVNET_IVA_ONLINE_USER is 36 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_ONLINE_USER, name) == 20, "name at 20");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_ONLINE_CONFIG) == 588, "QVNET_IVA_ONLINE_CONFIG is 588 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_IVA_ONLINE_CONFIG, online) == 12, "online at 12");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_MULTI_USER_PARAM) == 8, "QVNET_IVA_MULTI_USER_PARAM is 8 bytes");

QVNET_STATIC_ASSERT(sizeof(QVNET_UZR_GB_CFG) == 2460, "QVNET_UZR_GB_CFG is 2460 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_UZR_GB_CFG, nSipPort) == 36, "nSipPort at 36");
QVNET_STATIC_ASSERT(offsetof(QVNET_UZR_GB_CFG, password) == 168, "password at 168");
QVNET_STATIC_ASSERT(offsetof(QVNET_UZR_GB_CFG, serverIp) == 208, "serverIp at 208");
QVNET_STATIC_ASSERT(offsetof(QVNET_UZR_GB_CFG, serverDomain) == 276, "serverDomain at 276");
QVNET_STATIC_ASSERT(offsetof(QVNET_UZR_GB_CFG, nAlarmNum) == 404, "nAlarmNum at 404");
QVNET_STATIC_ASSERT(offsetof(QVNET_UZR_GB_CFG, channelInfo) == 412, "channelInfo at 412");
QVNET_STATIC_ASSERT(offsetof(QVNET_UZR_GB_CFG, alarmInfo) == 1436, "alarmInfo at 1436");
QVNET_STATIC_ASSERT(sizeof(QVNET_TESRIM_NET_CFG) == 208, "QVNET_TESRIM_NET_CFG is 208 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_TESRIM_NET_CFG, dwDefenseArea) == 76, "dwDefenseArea at 76");
QVNET_STATIC_ASSERT(offsetof(QVNET_TESRIM_NET_CFG, snapnum) == 204, "snapnum at 204");
QVNET_STATIC_ASSERT(sizeof(QVNET_FIMBORA_CFG) == 64, "QVNET_FIMBORA_CFG is 64 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_GUMO_TIME) == 24, "QVNET_GUMO_TIME is 24 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_GUMO_CFG) == 160, "QVNET_GUMO_CFG is 160 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_GUMO_CFG, alarmSnap) == 16, "alarmSnap at 16");
QVNET_STATIC_ASSERT(offsetof(QVNET_GUMO_CFG, timeSnap) == 32, "timeSnap at 32");
QVNET_STATIC_ASSERT(offsetof(QVNET_GUMO_CFG, timeSnap.tTime) == 36, "tTime at 36");
QVNET_STATIC_ASSERT(offsetof(QVNET_GUMO_CFG, timeSnap.nInterval) == 84, "timeSnap.nInterval at 84");
QVNET_STATIC_ASSERT(offsetof(QVNET_GUMO_CFG, info) == 92, "info at 92");
QVNET_STATIC_ASSERT(offsetof(QVNET_GUMO_CFG, info.nServerport) == 156, "nServerport at 156");
QVNET_STATIC_ASSERT(sizeof(QVNET_GUMO_UPLOAD) == 260, "QVNET_GUMO_UPLOAD is 260 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_ORLU_CFG) == 88, "QVNET_ORLU_CFG is 88 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_ORLU_CFG, nOrluPort) == 20, "nOrluPort at 20");
QVNET_STATIC_ASSERT(offsetof(QVNET_ORLU_CFG, chOrluPsw) == 56, "chOrluPsw at 56");
QVNET_STATIC_ASSERT(sizeof(QVNET_YB_WIRELESS_DEVICE) == 36, "QVNET_YB_WIRELESS_DEVICE is 36 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_YB_WIRELESS_ARMING) == 804, "QVNET_YB_WIRELESS_ARMING is 804 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_YB_WIRELESS_ARMING, nDelayOnset) == 200, "nDelayOnset at 200");
QVNET_STATIC_ASSERT(offsetof(QVNET_YB_WIRELESS_ARMING, sensor) == 228, "sensor at 228");
