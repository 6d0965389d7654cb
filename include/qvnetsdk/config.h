/*
 * qvnetsdk: device configuration.
 *
 * Binary configuration records and commands, text requests, logs, users and
 * rights, state queries and system capabilities, with their exports.
 *
 * Included by qvnetsdk.h; compiles on its own, as C and as C++, after the base
 * header, which it includes itself. New records go above the exports, before the
 * first function that takes them.
 */
#ifndef QVNETSDK_CONFIG_H
#define QVNETSDK_CONFIG_H

#include "qvnetsdk/base.h"

/* ---- Commands of QVNET_GetDevConfig / QVNET_SetDevConfig ----
 * Each command exchanges one fixed record, named like the command without "CMD_".
 * Commands 37 to 72 (except 71) belong to the extended configuration. A command the
 * library does not serve fails with the last error 0xFFFFFFFF. */
#define QVNET_DEV_CMD_DEVICE_CFG              1   /* QVNET_DEV_DEVICE_CFG, 592 bytes */
#define QVNET_DEV_CMD_NET_CFG                 2   /* 1928, 1860 or 1852 bytes */
#define QVNET_DEV_CMD_CHANNEL_CFG             3   /* 384 bytes per channel */
#define QVNET_DEV_CMD_CMD4_CFG                4   /* 100 bytes */
#define QVNET_DEV_CMD_RECORD_CFG              5   /* 1184 bytes per channel */
#define QVNET_DEV_CMD_COMM_CFG                6   /* 2044 bytes */
#define QVNET_DEV_CMD_ALARM_CFG               7   /* 309868 bytes */
#define QVNET_DEV_CMD_TIME_CFG                8   /* 24 bytes */
#define QVNET_DEV_CMD_CMD10_CFG               10  /* 20 bytes */
#define QVNET_DEV_CMD_CMD11_CFG               11  /* 1256 bytes */
#define QVNET_DEV_CMD_CMD12_CFG               12  /* 18888 bytes */
#define QVNET_DEV_CMD_CMD13_CFG               13  /* 56 bytes per channel, always all */
#define QVNET_DEV_CMD_CMD14_CFG               14  /* 344 bytes */
#define QVNET_DEV_CMD_STORAGE_SERVER_CFG      15  /* 25624, 51248 or 102500 bytes */
#define QVNET_DEV_CMD_BLOCK190_CFG            16  /* channel argument = sub-kind 4, 10, 11 */
#define QVNET_DEV_CMD_CHANNEL_ENTRIES_CFG     17  /* 904 bytes per channel */
#define QVNET_DEV_CMD_QUALITY_POLICY_CFG      18  /* 12 bytes */
#define QVNET_DEV_CMD_ENABLE_SWITCH_CFG       19  /* 8 bytes */
#define QVNET_DEV_CMD_CHANNEL_TEXT_CFG        20  /* 4752 bytes per channel */
#define QVNET_DEV_CMD_WIRELESS_CFG            21  /* 200 bytes */
#define QVNET_DEV_CMD_WIRELESS_LIST           22  /* get 1184 bytes; set one 92-byte entry */
#define QVNET_DEV_CMD_AUTOREGISTER_CFG        23  /* 1136 bytes */
#define QVNET_DEV_CMD_CHANNEL_OPTION_CFG      24  /* 132 bytes per channel */
#define QVNET_DEV_CMD_ALARM_SOURCE_CFG        25  /* 37000 bytes */
#define QVNET_DEV_CMD_SNIFFER_GROUP_CFG       26  /* 4980 bytes */
#define QVNET_DEV_CMD_TEXT_SERVER_CFG         27  /* 1382 bytes */
#define QVNET_DEV_CMD_DNS_CFG                 28  /* 288 bytes */
#define QVNET_DEV_CMD_NETTIME_CFG             29  /* 308 bytes */
#define QVNET_DEV_CMD_AUDIO_DETECT_CFG        30  /* 29576 bytes */
#define QVNET_DEV_CMD_STORE_POSITION_CFG      31  /* 396 bytes per channel */
#define QVNET_DEV_CMD_PERIOD_RULE_CFG         33  /* 184 bytes */
#define QVNET_DEV_CMD_SERVER_LINK_CFG         34  /* 1232 bytes */
#define QVNET_DEV_CMD_CHANNEL_TEXT_ITEMS_CFG  35  /* 820 bytes per channel */
#define QVNET_DEV_CMD_3G_CFG                  36  /* 1092 bytes */
#define QVNET_DEV_CMD_INDEXED_BLOCK_CFG       71  /* set only, 2580 bytes */
#define QVNET_DEV_CMD_CHANNEL_BLOCK_CFG       73  /* 2772 bytes */

/* The channel argument that selects every channel of a per-channel command; channels
 * are numbered from 0 to 31. */
#define QVNET_DEV_ALL_CHANNELS (-1)

/* Command 1: the device's identity and general attributes, 592 bytes, every field at
 * its natural alignment. A read fills the whole record; a write changes only the
 * general settings (the fields marked "setting"), the rest is ignored. Fields named
 * after a byte of the device's attribute reply (byInfoN) carry that byte unchanged. */
typedef struct _QVNET_DEV_DEVICE_CFG {
  uint16_t wSize;                  /* 0: 592 */
  uint16_t wGeneral19;             /* 2: setting (low byte used) */
  uint32_t dwSoftwareVersion;      /* 4: major << 16 | minor */
  uint32_t dwDeviceVersion;        /* 8: the device's version word */
  unsigned char reserved1[24];     /* 12 */
  uint32_t dwInfo18;               /* 36: attribute reply bytes 18-21 */
  uint32_t dwFlags;                /* 40: bits 0 and 1 always set */
  uint32_t dwExtValue1;            /* 44 */
  uint32_t dwExtValue0;            /* 48 */
  uint32_t dwExtInfoWord;          /* 52: 1 when the device has no extended information */
  char szExtInfoText[32];          /* 56 */
  unsigned char byGeneralBlock[388]; /* 88: the device's general block, or zero */
  char szSerialNumber[48];         /* 476: at most 32 characters */
  uint8_t byDevType;               /* 524: the device type */
  char szDevTypeText[32];          /* 525: NUL-terminated */
  uint8_t byVideoChannelNum;       /* 557 */
  uint8_t byInfo3;                 /* 558 */
  uint8_t byConst1[3];             /* 559-561: 1 */
  uint8_t byAlarmInNum;            /* 562 */
  uint8_t byAlarmOutNum;           /* 563 */
  uint8_t byInfo7;                 /* 564 */
  uint8_t byInfo8;                 /* 565 */
  uint8_t byInfo6;                 /* 566 */
  uint8_t byInfo9;                 /* 567 */
  uint8_t byInfo10;                /* 568 */
  uint8_t byConst2;                /* 569: 1 */
  uint8_t reserved2[3];            /* 570 */
  uint8_t byInfo11;                /* 573 */
  uint8_t reserved3[2];            /* 574 */
  uint32_t dwDeviceCode;           /* 576: the 24-bit device code */
  uint8_t byGeneral12;             /* 580: setting */
  uint8_t byGeneral13;             /* 581: setting */
  uint8_t byGeneral18;             /* 582: setting */
  uint8_t reserved4;               /* 583 */
  uint16_t wGeneral8;              /* 584: setting */
  uint8_t byGeneral10;             /* 586: setting */
  uint8_t byGeneral15;             /* 587: setting */
  uint8_t byGeneral16;             /* 588: setting */
  uint8_t byGeneral17;             /* 589: setting */
  uint8_t byGeneral11;             /* 590: setting */
  uint8_t reserved5;               /* 591 */
} QVNET_DEV_DEVICE_CFG;

/* ---- Channel names ----
 * QVNET_QueryChannelName fills consecutive 32-byte slots, one per channel, each a
 * NUL-terminated name in the host's code page; the buffer holds at least 512 bytes.
 * Names whose slot does not fit are counted but not copied. */
#define QVNET_CHANNEL_NAME_LEN 32
#define QVNET_CHANNEL_NAME_BUFFER_MIN 512

/* ---- Device log ----
 * QVNET_QueryLog fills the buffer with consecutive 32-byte entries. */
typedef struct _QVNET_LOG_ITEM {
  uint32_t dwTime;                /* packed: bits 31-26 year - 2000, 25-22 month, 21-17 day,
                                     16-12 hour, 11-6 minute, 5-0 second */
  uint16_t wType;                 /* log type */
  uint16_t wData;                 /* log data word */
  char szUser[8];                 /* user name, not necessarily NUL-terminated */
  unsigned char byContext[8];     /* context bytes */
  unsigned char reserved[8];
} QVNET_LOG_ITEM;

/* Chunks of a log read with QVNET_QueryLogCallback, on a thread of the library: every
 * chunk but the last with bLast 0 and the device's chunk parameter, then exactly one
 * call with bLast 1 and nParam 0. The data is valid only during the call. */
typedef void(QVNET_CALL *QVNET_LOG_CALLBACK)(QVNET_HANDLE lLoginID, const char *pBuffer, uint32_t dwBufLen,
                                             int32_t nParam, int32_t bLast, QVNET_USER dwUser);

/* ---- Record state, serial protocols and PTZ attributes ----
 * QVNET_QueryRecordState returns the device's record state bytes, one per channel
 * (QVNET_RECORD_STATE_LEN for the 32 channels of the work state). QVNET_QueryComProtocol
 * reads one of the lists below; list 1 begins with the device's 4-byte chunk
 * parameter, so its buffer needs 4 bytes more than the list. */
#define QVNET_RECORD_STATE_LEN        32
#define QVNET_COM_PROTOCOL_LIST       0   /* protocols of the first port kind */
#define QVNET_COM_PROTOCOL_LIST2      1   /* protocols of the second port kind */
#define QVNET_COM_PROTOCOL_PTZ_ATTR   2   /* attributes of PTZ protocol 0 */
#define QVNET_PTZ_PROTOCOL_ATTR_LEN   56  /* one protocol's attributes (QVNET_GetPtzOptAttr) */

/* ---- Alarm IO ports ----
 * IO types of QVNET_QueryIOControlState and QVNET_IOControl. */
#define QVNET_IO_ALARM_IN        1  /* alarm inputs: QVNET_IO_STATE entries */
#define QVNET_IO_ALARM_OUT       2  /* alarm outputs: QVNET_IO_STATE entries */
#define QVNET_IO_ALARM_CONTROL   3  /* set only: QVNET_IO_ALARM_CONTROL_ENTRY entries */
#define QVNET_IO_OUTPUT_TYPE5    5  /* set only: QVNET_IO_STATE entries */
#define QVNET_IO_ALARM_OUT_EX    7  /* alarm outputs 0-15, extended layout: QVNET_IO_STATE_EX entries */

/* States of QVNET_IO_ALARM_OUT_EX entries as read. */
#define QVNET_IO_EX_STATE_OFF    0
#define QVNET_IO_EX_STATE_ON     1
#define QVNET_IO_EX_STATE_AUTO   2

typedef struct _QVNET_IO_STATE {
  uint16_t wPort;   /* port index, from 0 */
  uint16_t wState;  /* read: the device's state byte; set: above 0 switches on */
} QVNET_IO_STATE;

typedef struct _QVNET_IO_STATE_EX {
  uint16_t wPort;   /* port index, from 0; set: ports from 16 on are ignored */
  uint16_t wState;  /* QVNET_IO_EX_STATE_* */
  uint8_t reserved[28];
} QVNET_IO_STATE_EX;

typedef struct _QVNET_IO_ALARM_CONTROL_ENTRY {
  uint32_t dwValue;  /* passed to the device unchanged */
  uint16_t wParam1;
  uint16_t wParam2;
} QVNET_IO_ALARM_CONTROL_ENTRY;

/* ---- Work state (QVNET_GetDEVWorkState) ---- */
#define QVNET_WORK_STATE_DISKS      256
#define QVNET_WORK_STATE_CHANNELS   32
#define QVNET_WORK_STATE_ALARM_IN   128
#define QVNET_WORK_STATE_ALARM_OUT  64

typedef struct _QVNET_WORK_DISK_STATE {
  uint32_t dwVolume;     /* first size value of the device's disk entry */
  uint32_t dwFreeSpace;  /* second size value */
  uint8_t byStatus;      /* the disk's state byte */
  uint8_t reserved[3];
} QVNET_WORK_DISK_STATE;

typedef struct _QVNET_WORK_CHANNEL_STATE {
  uint8_t byRecordState;  /* the channel's record state byte */
  uint8_t byState1;       /* first per-channel byte of the extended work state */
  uint8_t byState2;       /* second per-channel byte of the extended work state */
  uint8_t reserved[33];
} QVNET_WORK_CHANNEL_STATE;

typedef struct _QVNET_DEV_WORK_STATE {
  uint32_t dwDeviceStatus;                                      /* 0 */
  QVNET_WORK_DISK_STATE struDiskState[QVNET_WORK_STATE_DISKS];  /* 4 */
  QVNET_WORK_CHANNEL_STATE struChanState[QVNET_WORK_STATE_CHANNELS];  /* 3076 */
  uint8_t byAlarmInState[QVNET_WORK_STATE_ALARM_IN];            /* 4228 */
  uint8_t byAlarmOutState[QVNET_WORK_STATE_ALARM_OUT];          /* 4356 */
  uint32_t dwLastState;  /* 4420: the byte that follows the output states */
} QVNET_DEV_WORK_STATE;

/* ---- Users and rights (QVNET_QueryUserInfo, QVNET_OperateUserInfo and their Ex
 * forms) ----
 * Texts are NUL-terminated when shorter than their field. Group and user names and
 * memos are in the host's ANSI code page; right names and passwords hold the
 * device's bytes. */
#define QVNET_USERINFO_MAX_RIGHTS        200  /* rights of the table and of an entry */
#define QVNET_USERINFO_MAX_GROUPS        20
#define QVNET_USERINFO_MAX_USERS         200
#define QVNET_USERINFO_NAME_LEN          8    /* plain names and passwords */
#define QVNET_USERINFO_NAME_LEN_EX       16   /* extended names and passwords */
#define QVNET_USERINFO_MEMO_LEN          32

/* Operation types of QVNET_OperateUserInfo(Ex): the first record is the new (or
 * only) one, the second the old one where the operation names it. */
#define QVNET_USER_OP_ADD_GROUP          0
#define QVNET_USER_OP_DELETE_GROUP       1
#define QVNET_USER_OP_MODIFY_GROUP       2    /* second: the old group */
#define QVNET_USER_OP_ADD_USER           3
#define QVNET_USER_OP_DELETE_USER        4
#define QVNET_USER_OP_MODIFY_USER        5    /* second: the old user */
#define QVNET_USER_OP_CHANGE_PASSWORD    6    /* second: the old user and password */

typedef struct _QVNET_USERINFO_RIGHT {
  uint32_t dwID;
  char name[32];
  char memo[32];
} QVNET_USERINFO_RIGHT;

typedef struct _QVNET_USERINFO_GROUP {
  uint32_t dwID;
  char name[QVNET_USERINFO_NAME_LEN];
  uint32_t dwRightNum;
  uint32_t rights[QVNET_USERINFO_MAX_RIGHTS];
  char memo[QVNET_USERINFO_MEMO_LEN];
} QVNET_USERINFO_GROUP;

typedef struct _QVNET_USERINFO_GROUP_EX {
  uint32_t dwID;
  char name[QVNET_USERINFO_NAME_LEN_EX];
  uint32_t dwRightNum;
  uint32_t rights[QVNET_USERINFO_MAX_RIGHTS];
  char memo[QVNET_USERINFO_MEMO_LEN];
} QVNET_USERINFO_GROUP_EX;

typedef struct _QVNET_USERINFO_USER {
  uint32_t dwID;
  uint32_t dwGroupID;
  char name[QVNET_USERINFO_NAME_LEN];
  char passWord[QVNET_USERINFO_NAME_LEN];
  uint32_t dwRightNum;
  uint32_t rights[QVNET_USERINFO_MAX_RIGHTS];
  char memo[QVNET_USERINFO_MEMO_LEN]; /* its last byte always 0 */
  unsigned char byReusable;           /* 0 or 1 */
  unsigned char reserved[3];
} QVNET_USERINFO_USER;

typedef struct _QVNET_USERINFO_USER_EX {
  uint32_t dwID;
  uint32_t dwGroupID;
  char name[QVNET_USERINFO_NAME_LEN_EX];
  char passWord[QVNET_USERINFO_NAME_LEN_EX];
  uint32_t dwRightNum;
  uint32_t rights[QVNET_USERINFO_MAX_RIGHTS];
  char memo[QVNET_USERINFO_MEMO_LEN];
  uint32_t dwReusable;
  unsigned char reserved[32];
} QVNET_USERINFO_USER_EX;

typedef struct _QVNET_USERINFO_TABLE {
  uint32_t dwRightNum;
  QVNET_USERINFO_RIGHT rightList[QVNET_USERINFO_MAX_RIGHTS];
  uint32_t dwGroupNum;
  QVNET_USERINFO_GROUP groupList[QVNET_USERINFO_MAX_GROUPS];
  uint32_t dwUserNum;
  QVNET_USERINFO_USER userList[QVNET_USERINFO_MAX_USERS];
  uint32_t dwReusableFlag; /* 1 when the device's user list carries the reusable field */
} QVNET_USERINFO_TABLE;

typedef struct _QVNET_USERINFO_TABLE_EX {
  uint32_t dwRightNum;
  QVNET_USERINFO_RIGHT rightList[QVNET_USERINFO_MAX_RIGHTS];
  uint32_t dwGroupNum;
  QVNET_USERINFO_GROUP_EX groupList[QVNET_USERINFO_MAX_GROUPS];
  uint32_t dwUserNum;
  QVNET_USERINFO_USER_EX userList[QVNET_USERINFO_MAX_USERS];
  uint32_t dwMode;              /* 0; 2 for 16-byte names; 1 when the list has the reusable field */
  unsigned char byNameLen;      /* 8 or 16 */
  unsigned char byPasswordLen;  /* the same */
  unsigned char reserved[254];
} QVNET_USERINFO_TABLE_EX;

/* ---- System capabilities (QVNET_QuerySystemInfo) ----
 * Information types and the size of the buffer each needs. */
#define QVNET_SYSINFO_FLAG17            17   /* the device's 4-byte (or longer) reply as it came */
#define QVNET_SYSINFO_FLAG18            18   /* likewise */
#define QVNET_SYSINFO_ABILITY           26   /* QVNET_ABILITY_FLAGS, 2048 bytes */
#define QVNET_SYSINFO_ATTR8             256  /* 4 bytes of device attribute 8 */
#define QVNET_SYSINFO_ATTR14            257  /* 12 bytes of device attribute 14 */
#define QVNET_SYSINFO_ATTR27            258  /* 4 bytes of device attribute 27 */
#define QVNET_SYSINFO_FUNCTIONS         289  /* QVNET_SYSINFO_FUNCTION_WORDS, 48 bytes */
#define QVNET_SYSINFO_OUTPUT_LAYOUT     305  /* int32_t, 4 bytes: 1 when the device's alarm-output
                                                states use the extended layout, 0 when not, or
                                                the negative code of the failed query */
#define QVNET_SYSINFO_PARTITIONS        321  /* QVNET_SYSINFO_PARTITION_INFO, 40 bytes */
#define QVNET_SYSINFO_RESOLUTIONS       337  /* QVNET_SYSINFO_RESOLUTION_TABLE, 6276 bytes */
#define QVNET_SYSINFO_STREAM_PROTOCOL   353  /* 20 bytes; not served yet: fails with 0xFFFFFFFF */

/* Capability groups: index of the group's word in QVNET_ABILITY_FLAGS. Bit n of a
 * word is the group's item n. */
#define QVNET_ABILITY_FTP                 0   /* Record, Snap */
#define QVNET_ABILITY_SMTP                1   /* AlarmText, AlarmSnap */
#define QVNET_ABILITY_NTP                 2   /* AdjustSysTime */
#define QVNET_ABILITY_AUTO_MAINTAIN       3   /* Reboot, ShutDown, DeleteFiles */
#define QVNET_ABILITY_VIDEO_COVER         4   /* MutiCover */
#define QVNET_ABILITY_AUTO_REGISTER       5   /* Login */
#define QVNET_ABILITY_DHCP                6   /* RequestIP */
#define QVNET_ABILITY_UPNP                7   /* SearchDevice */
#define QVNET_ABILITY_COMM_SNIFFER        8   /* CommATM */
#define QVNET_ABILITY_NET_SNIFFER         9   /* NetSniffer */
#define QVNET_ABILITY_BURN                10  /* QueryBurnState */
#define QVNET_ABILITY_VIDEO_MATRIX        11  /* HasMatrixBoard */
#define QVNET_ABILITY_AUDIO_DETECT        12  /* AudioDetect */
#define QVNET_ABILITY_STORE_POSITION      13  /* FTP, SBM, NFS (bits 0-2), DISK (16), U (17) */
#define QVNET_ABILITY_IPS_SEARCH          14  /* IPS */
#define QVNET_ABILITY_SNAP                15  /* SIZE, FREQUENCE, MODE, FORMAT, QUALITY */
#define QVNET_ABILITY_DEFAULT_QUERY       16  /* DQUERY */
#define QVNET_ABILITY_SHOW_QUALITY        17  /* SHOW */
#define QVNET_ABILITY_CONFIG_IMPORT       18  /* SetConfig */
#define QVNET_ABILITY_LOG                 19  /* PageForPageLog */
#define QVNET_ABILITY_SCHEDULE            20  /* Redundancy, Prerecord, Periodinfo; 7 when unlisted */
#define QVNET_ABILITY_NW_DEV_TYPE         21  /* NWDEV_ETH0, NWDEV_WLAN, NWDEV_3G */
#define QVNET_ABILITY_IMPORTANT_REC_ID    22  /* RECID */
#define QVNET_ABILITY_ACF_CONTROL         23  /* ACF */
#define QVNET_ABILITY_ENCODE_OPTION       24  /* MultiAssiOption */
#define QVNET_ABILITY_DAVINCI_MODULE      25  /* WorkSheetCFGApart, StandardGOP */
#define QVNET_ABILITY_GPS                 26  /* Locate */
#define QVNET_ABILITY_MULTI_NET           27  /* Config */
#define QVNET_ABILITY_A4_9                28  /* Login */
#define QVNET_ABILITY_RECORD_GENERAL      29  /* general, alarm, motion record; local, remote,
                                                 redundancy, local urgent store (bits 0-6) */
#define QVNET_ABILITY_JSON                30  /* Json */
#define QVNET_ABILITY_EMAIL               31  /* Sendinterval */
#define QVNET_ABILITY_CONFIG_F6           32  /* MotionDetect_F6 */
#define QVNET_ABILITY_GROUP_COUNT         33
#define QVNET_ABILITY_WORD_COUNT          512

/* The device's ability list: one word of item bits per capability group; words
 * without a group are 0. */
typedef struct _QVNET_ABILITY_FLAGS {
  uint32_t dwFlags[QVNET_ABILITY_WORD_COUNT];
} QVNET_ABILITY_FLAGS;

/* Information type 289: dwSupported is 1 when the device's first field is 1;
 * dwValue the next three fields. */
typedef struct _QVNET_SYSINFO_FUNCTION_WORDS {
  uint32_t dwSupported;
  uint32_t dwValue[3];
  uint32_t reserved[8];
} QVNET_SYSINFO_FUNCTION_WORDS;

/* Information type 321: the device's disk partitioning. nSupportPart is the
 * device's "support_part" value (0 when it does not tell); nMaxPartNum its
 * "max_partnum" value, read only when nSupportPart is above 0. */
typedef struct _QVNET_SYSINFO_PARTITION_INFO {
  int32_t nSupportPart;
  int32_t nMaxPartNum;
  uint32_t reserved[8];
} QVNET_SYSINFO_PARTITION_INFO;

/* Information type 337: per channel, the value of each resolution index (0 to 21) of
 * the main stream and of the extra stream. */
#define QVNET_RESOLUTION_INDEX_COUNT  22
#define QVNET_RESOLUTION_MAX_CHANNELS 32
typedef struct _QVNET_CHANNEL_RESOLUTIONS {
  unsigned char byMain[QVNET_RESOLUTION_INDEX_COUNT];
  unsigned char reserved1[10];
  unsigned char byExtra[QVNET_RESOLUTION_INDEX_COUNT];
  unsigned char reserved2[138];
} QVNET_CHANNEL_RESOLUTIONS;
typedef struct _QVNET_SYSINFO_RESOLUTION_TABLE {
  uint32_t dwChannelCount; /* the device's channels; the first 32 are filled */
  QVNET_CHANNEL_RESOLUTIONS stChannel[QVNET_RESOLUTION_MAX_CHANNELS];
  unsigned char reserved[128];
} QVNET_SYSINFO_RESOLUTION_TABLE;

QVNET_EXTERN_C_BEGIN

/* ---- Device configuration ---- */

/* Reads one binary configuration block of a type (channel 0) into the buffer;
 * *lpBytesReturned receives its length. A block longer than the buffer fails with
 * QVNET_ERROR_REPLY_FAILED (*lpBytesReturned then holds the block's length). With a
 * wait of 0 nothing is awaited and no data is returned. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryConfig(QVNET_HANDLE lLoginID, uint32_t dwConfigType, void *lpOutBuffer,
                                                  uint32_t dwOutBufferSize, uint32_t *lpBytesReturned,
                                                  int32_t nWaitTime);
/* Writes one binary configuration block of a type (channel 0). A device that refuses
 * it fails with QVNET_ERROR_SETUP_STATUS1, QVNET_ERROR_SETUP_STATUS2 or
 * QVNET_ERROR_SYSTEM. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetupConfig(QVNET_HANDLE lLoginID, uint32_t dwConfigType, const void *lpInBuffer,
                                                  uint32_t dwInBufferSize, int32_t nWaitTime);
/* Reads the record of a command (QVNET_DEV_CMD_*) for a channel (or
 * QVNET_DEV_ALL_CHANNELS) into the buffer, which is cleared first and stays zero on
 * failure; *lpBytesReturned receives the record's length. nWaitTime bounds each
 * device request the command makes. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDevConfig(QVNET_HANDLE lLoginID, uint32_t dwCommand, int32_t lChannel,
                                                   void *lpOutBuffer, uint32_t dwOutBufferSize,
                                                   uint32_t *lpBytesReturned, int32_t nWaitTime);
/* Writes the record of a command. Only the fields the record maps change on the
 * device; the rest of the device's settings are read and written back unchanged. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDevConfig(QVNET_HANDLE lLoginID, uint32_t dwCommand, int32_t lChannel,
                                                   const void *lpInBuffer, uint32_t dwInBufferSize,
                                                   int32_t nWaitTime);
/* Answers a question about what the device can do (QVNET_SYSINFO_*) into the buffer;
 * *lpBytesReturned receives the answer's length, 0 when none was written. A buffer
 * too small fails with QVNET_ERROR_INVALID_ARG (types 17, 18, 26, 256 to 258) or the
 * last error 0xFFFFFFFF (other types, and types not served). Type 289 succeeds with
 * length 0 when the device does not tell; type 26 may too, so test the length.
 * Type 305 succeeds also when the device's alarm-output query failed: the answer
 * then holds that query's negative code. Type 321 fails with 0xFFFFFFFF when the
 * device does not answer. Type 353 is not served yet (0xFFFFFFFF). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QuerySystemInfo(QVNET_HANDLE lLoginID, int32_t nSystemType, char *pSysInfoBuffer,
                                                      int32_t nMaxLen, uint32_t *pnRetLen, int32_t nWaitTime);
/* Reads the channel names into 32-byte slots (see QVNET_CHANNEL_NAME_LEN);
 * *pnChannelCount receives the number of names the device has. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryChannelName(QVNET_HANDLE lLoginID, char *pChannelName, int32_t nMaxLen,
                                                       int32_t *pnChannelCount, int32_t nWaitTime);
/* Reads the device log (QVNET_LOG_ITEM entries); *pnLogBufferLen receives the
 * length written. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryLog(QVNET_HANDLE lLoginID, char *pLogBuffer, uint32_t dwMaxLen,
                                               uint32_t *pnLogBufferLen, int32_t nWaitTime);
/* As QVNET_QueryLog for a log type. When reserved points to a 32-bit 1, the device's
 * XML log form is read and converted into the same entries. The XML text arrives in
 * the buffer first, so the buffer must hold the whole text. A device without the
 * XML form fails with QVNET_ERROR_REPLY_FAILED; entries that do not fit the buffer
 * are left out and the platform's thread error value is set to
 * QVNET_ERROR_BUFFER_TOO_SMALL; a malformed XML reply fails with
 * QVNET_ERROR_BAD_REPLY. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryLogEx(QVNET_HANDLE lLoginID, int32_t nLogType, char *pLogBuffer,
                                                 uint32_t dwMaxLen, uint32_t *pnLogBufferLen, void *reserved,
                                                 int32_t nWaitTime);
/* Starts reading the device log chunk by chunk into the callback, without waiting.
 * A read still running when the device is logged out or the library stops is
 * cancelled; its callback then sees no final call. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryLogCallback(QVNET_HANDLE lLoginID, QVNET_LOG_CALLBACK cbLogData,
                                                       QVNET_USER dwUser);
/* Reads the record state bytes of the channels; *lpBytesReturned receives their
 * number. A reply longer than the buffer fails with QVNET_ERROR_BAD_REPLY. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryRecordState(QVNET_HANDLE lLoginID, void *lpOutBuffer,
                                                       uint32_t dwOutBufferSize, uint32_t *lpBytesReturned,
                                                       int32_t nWaitTime);
/* Sends record state bytes; TRUE once sent (the device's answer is not awaited). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetupRecordState(QVNET_HANDLE lLoginID, const void *lpInBuffer,
                                                       uint32_t dwInBufferSize);
/* Reads the device clock. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDeviceTime(QVNET_HANDLE lLoginID, QVNET_DATE_TIME *lpTime,
                                                      int32_t nWaitTime);
/* Sets the device clock; TRUE once sent (the device's answer is not awaited). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetupDeviceTime(QVNET_HANDLE lLoginID, const QVNET_DATE_TIME *lpTime);
/* Reads a protocol list (QVNET_COM_PROTOCOL_*); a list type other than those fails
 * with QVNET_ERROR_INVALID_ARG. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryComProtocol(QVNET_HANDLE lLoginID, int32_t nProtocolType,
                                                       void *lpOutBuffer, uint32_t dwOutBufferSize,
                                                       uint32_t *lpBytesReturned, int32_t nWaitTime);
/* Reads the QVNET_PTZ_PROTOCOL_ATTR_LEN bytes of attributes of a PTZ protocol;
 * *lpBytesReturned receives 56, or 0 on failure. A smaller buffer fails with
 * QVNET_ERROR_INVALID_ARG; a device that sends no data fails with 0xFFFFFFFF. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPtzOptAttr(QVNET_HANDLE lLoginID, int32_t nProtocolIndex,
                                                    void *lpOutBuffer, uint32_t dwOutBufferSize,
                                                    uint32_t *lpBytesReturned, int32_t nWaitTime);
/* Reads the states of the IO ports of a type (QVNET_IO_*) into the entries of the
 * buffer: entry i gets port i and its state (ports the device did not report read 0).
 * *lpBytesReturned receives the number of states the device sent. With a null buffer
 * only asks whether the device uses the extended output layout. Type
 * QVNET_IO_ALARM_OUT_EX on a device without that layout fails with 0xFFFFFFFF. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryIOControlState(QVNET_HANDLE lLoginID, int32_t nIOType, void *lpOutBuffer,
                                                          uint32_t dwOutBufferSize, uint32_t *lpBytesReturned,
                                                          int32_t nWaitTime);
/* Sets the states of IO ports, one device request per entry (QVNET_IO_ALARM_OUT_EX:
 * one for all outputs, the outputs without an entry keep their state). TRUE once
 * sent; QVNET_ERROR_OPEN_CHANNEL when a request could not be sent (the others still
 * are). Waits at most 1000 ms. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IOControl(QVNET_HANDLE lLoginID, int32_t nIOType, const void *lpInBuffer,
                                                uint32_t dwInBufferSize);
/* Reads the device's work state: status, disks, channel record states, alarm port
 * states. On failure the record is left zero. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDEVWorkState(QVNET_HANDLE lLoginID, QVNET_DEV_WORK_STATE *lpWorkState,
                                                      int32_t nWaitTime);

/* Reads the device's rights, groups and users into the record (zeroed first); a
 * failure leaves what earlier lists filled. A wait of 0 sends the requests without
 * awaiting them and fills nothing. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryUserInfo(QVNET_HANDLE lLoginID, QVNET_USERINFO_TABLE *info,
                                                    int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryUserInfoEx(QVNET_HANDLE lLoginID, QVNET_USERINFO_TABLE_EX *info,
                                                      int32_t nWaitTime);
/* Adds, deletes or modifies a group or user or changes a password
 * (QVNET_USER_OP_*): records QVNET_USERINFO_GROUP for the group operations and
 * QVNET_USERINFO_USER for the others (the Ex form takes the _EX records). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_OperateUserInfo(QVNET_HANDLE lLoginID, int32_t nOperateType,
                                                      void *opParam, void *subParam, int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_OperateUserInfoEx(QVNET_HANDLE lLoginID, int32_t nOperateType,
                                                        void *opParam, void *subParam, int32_t nWaitTime);

QVNET_EXTERN_C_END

#endif /* QVNETSDK_CONFIG_H */
