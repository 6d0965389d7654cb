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
