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
#include "qvnetsdk/media.h" /* QVNET_RECORDFILE_INFO of the decoder playback records */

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
#define QVNET_DEV_CMD_IPFILTER_CFG            37  /* QVNET_DEV_IPFILTER_CFG, 6740 bytes */
#define QVNET_DEV_CMD_TALK_ENCODE_CFG         38  /* QVNET_DEV_TALK_ENCODE_CFG, 268 bytes */
#define QVNET_DEV_CMD_TYPE_VALUE_CFG          39  /* QVNET_DEV_TYPE_VALUE_CFG, 140 bytes */
#define QVNET_DEV_CMD_MSG_RECEIVERS_CFG       40  /* QVNET_DEV_MSG_RECEIVERS_CFG, 3468 bytes */
#define QVNET_DEV_CMD_MSG_SENDERS_CFG         41  /* QVNET_DEV_MSG_SENDERS_CFG, 3468 bytes */
#define QVNET_DEV_CMD_CALLERS_CFG             42  /* QVNET_DEV_CALLERS_CFG, 3468 bytes */
#define QVNET_DEV_CMD_SNIFFER_CFG             48  /* QVNET_DEV_SNIFFER_CFG, 2400 bytes; channel = group */
#define QVNET_DEV_CMD_DOWNLOAD_RATE_CFG       49  /* QVNET_DEV_DOWNLOAD_RATE_CFG, 4 bytes */
#define QVNET_DEV_CMD_CHANNEL_EVENT_CFG       50  /* QVNET_DEV_CHANNEL_EVENT_CFG, 54916 bytes */
#define QVNET_DEV_CMD_CHANNEL_EVENT2_CFG      51  /* QVNET_DEV_CHANNEL_EVENT_CFG, 54916 bytes */
#define QVNET_DEV_CMD_INDEXED_EVENT_CFG       52  /* 9632 bytes per index 0-7, 77056 for -1 */
#define QVNET_DEV_CMD_VIDEO_FORMAT_CFG        53  /* QVNET_DEV_VIDEO_FORMAT_CFG, 272 bytes */
#define QVNET_DEV_CMD_INTELLIGENT_CFG         54  /* QVNET_DEV_INTELLIGENT_GENERAL_CFG, 9796 bytes */
#define QVNET_DEV_CMD_SINGLE_EVENT_CFG        55  /* QVNET_DEV_SINGLE_EVENT_CFG, 1720 bytes */
#define QVNET_DEV_CMD_OSD_PORT_CFG            56  /* QVNET_DEV_OSD_PORT_CFG, 72 bytes */
#define QVNET_DEV_CMD_ALARMIN_CFG             57  /* 2136 bytes per alarm input */
#define QVNET_DEV_CMD_ALARMIN_EX_CFG          58  /* 2136 bytes per alarm input */
#define QVNET_DEV_CMD_MOTION_CFG              59  /* 3164 bytes per channel */
#define QVNET_DEV_CMD_CHANNEL_ALARM_CFG       60  /* 2136 bytes per channel */
#define QVNET_DEV_CMD_CHANNEL_ALARM_EX_CFG    61  /* 2136 bytes per channel */
#define QVNET_DEV_CMD_DEVICE_ALARM_CFG        62  /* QVNET_DEV_DEVICE_ALARM_CFG, 6408 bytes */
#define QVNET_DEV_CMD_DEVICE_ALARM2_CFG       63  /* QVNET_DEV_DEVICE_ALARM2_CFG, 960 bytes */
#define QVNET_DEV_CMD_DECODER_ENCODER_CFG     64  /* QVNET_DEV_DECODER_ENCODER_CFG, 7956 bytes */
#define QVNET_DEV_CMD_MARGIN_CFG              65  /* QVNET_DEV_MARGIN_CFG, 144 bytes; one channel */
#define QVNET_DEV_CMD_VEHICLE_CFG             66  /* QVNET_DEV_VEHICLE_CFG, 532 bytes */
#define QVNET_DEV_CMD_ATM_OVERLAP_GENERAL     67  /* get only, 1316 bytes */
#define QVNET_DEV_CMD_ATM_OVERLAP_CFG         68  /* QVNET_DEV_ATM_OVERLAP_CFG, 304 bytes */
#define QVNET_DEV_CMD_DECODE_TOUR_CFG         69  /* 17668 bytes; channel = display channel */
#define QVNET_DEV_CMD_SIP_CFG                 70  /* QVNET_DEV_SIP_CFG, 1560 bytes */
#define QVNET_DEV_CMD_INDEXED_BLOCK_CFG       71  /* set only, 2580 bytes */
#define QVNET_DEV_CMD_EVENT_TABLE_CFG         72  /* QVNET_DEV_EVENT_TABLE_CFG, 16940 bytes */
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

/* ---- Weekly schedules ----
 * A schedule is seven days (Sunday first as the device counts) of six time sections.
 * The record schedule of command 5 gives dwFlags three recording-kind bits (0, 1, 2);
 * the alarm sources pass it through. */
#define QVNET_SCHEDULE_DAYS 7
#define QVNET_SCHEDULE_SECTIONS 6

typedef struct _QVNET_TIME_SECTION {
  uint32_t dwFlags;
  uint32_t dwBeginHour;
  uint32_t dwBeginMinute;
  uint32_t dwBeginSecond;
  uint32_t dwEndHour;
  uint32_t dwEndMinute;
  uint32_t dwEndSecond;
} QVNET_TIME_SECTION;

/* 1176 bytes: day d, section s at d x 168 + s x 28. */
typedef struct _QVNET_WEEK_SCHEDULE {
  QVNET_TIME_SECTION stSection[QVNET_SCHEDULE_DAYS][QVNET_SCHEDULE_SECTIONS];
} QVNET_WEEK_SCHEDULE;

/* ---- Command 7: alarm configuration ----
 * Every alarm source of a device (alarm inputs, the motion detection and two video
 * alarms of each channel, the device-wide alarms) with its weekly schedule and its
 * alarm handler: what the device does when the alarm fires. The handler's masks,
 * pairs and values are passed through unchanged. */
#define QVNET_ALARM_ACTION_MASK 0x1FFFu /* the thirteen action bits of dwActions */
#define QVNET_ALARM_SOURCES_MAX 32

typedef struct _QVNET_ALARM_HANDLER {
  uint32_t dwSupportedActions; /* 0: the actions the block type knows; not sent */
  uint32_t dwActions;          /* 4: bits 0..12, one per action */
  uint8_t byMask16A[16];       /* 8: one 0/1 byte per flag bit */
  uint32_t dwWordB;            /* 24 */
  uint8_t byMask32A[32];       /* 28 */
  uint32_t dwWordA;            /* 60 */
  uint8_t byMask32C[32];       /* 64 */
  uint8_t byMask32B[32];       /* 96 */
  struct {
    uint32_t dwFirst;
    uint32_t dwSecond;
  } stPairs[32];               /* 128: 16 used by devices of the small layout */
  uint32_t dwWordD;            /* 384 */
  uint8_t byMask16B[16];       /* 388 */
  uint8_t byByteC;             /* 404 */
  uint8_t byByteD;             /* 405 */
  uint8_t byByteE;             /* 406 */
  uint8_t byByteA;             /* 407 */
  uint32_t dwWordC;            /* 408 */
  uint8_t byByteB;             /* 412 */
  uint8_t reserved[3];         /* 413 */
  uint32_t dwWordE;            /* 416 */
} QVNET_ALARM_HANDLER;

/* One alarm input or video alarm (1696 bytes). */
typedef struct _QVNET_ALARM_ITEM_CFG {
  uint8_t byParam0;               /* 0 */
  uint8_t byParam1;               /* 1 */
  uint8_t reserved1[2];           /* 2 */
  QVNET_WEEK_SCHEDULE stSchedule; /* 4 */
  QVNET_ALARM_HANDLER stHandler;  /* 1180 */
  uint8_t reserved2[96];          /* 1600 */
} QVNET_ALARM_ITEM_CFG;

/* The motion detection of one channel (2724 bytes): a grid of cells of at most
 * 32 x 32, row-major, 1 = detection on. */
#define QVNET_MOTION_GRID_MAX 32
typedef struct _QVNET_MOTION_DETECT_CFG {
  uint8_t byParam0;                                         /* 0 */
  uint8_t reserved1;                                        /* 1 */
  uint16_t wParam1;                                         /* 2 */
  uint16_t wGridRows;                                       /* 4: rows in use */
  uint16_t wGridColumns;                                    /* 6: columns in use */
  uint8_t byGrid[QVNET_MOTION_GRID_MAX][QVNET_MOTION_GRID_MAX]; /* 8 */
  QVNET_WEEK_SCHEDULE stSchedule;                           /* 1032 */
  QVNET_ALARM_HANDLER stHandler;                            /* 2208 */
  uint8_t reserved2[96];                                    /* 2628 */
} QVNET_MOTION_DETECT_CFG;

/* A device-wide alarm without a schedule (520 bytes). */
typedef struct _QVNET_ALARM_HANDLER_CFG {
  uint8_t byParam0;              /* 0 */
  uint8_t reserved1[3];          /* 1 */
  QVNET_ALARM_HANDLER stHandler; /* 4 */
  uint8_t reserved2[96];         /* 424 */
} QVNET_ALARM_HANDLER_CFG;

/* 309 868 bytes. Kinds the user may not see (rights "AlarmConfig" for the alarm
 * inputs, "VideoConfig" for the channel alarms) stay zero and a set leaves them
 * alone on the device; a device without alarm inputs has no alarm-input kinds. */
typedef struct _QVNET_DEV_ALARM_CFG {
  uint32_t dwSize;                                         /* 0: 309868 after a get */
  QVNET_ALARM_ITEM_CFG stAlarmIn[32];                      /* 4: alarm inputs */
  QVNET_ALARM_ITEM_CFG stAlarmInEx[32];                    /* 54276: second alarm-input kind */
  QVNET_MOTION_DETECT_CFG stMotionDetect[32];              /* 108548: per channel */
  QVNET_ALARM_ITEM_CFG stVideoAlarmA[32];                  /* 195716: per channel */
  QVNET_ALARM_ITEM_CFG stVideoAlarmB[32];                  /* 249988: per channel */
  QVNET_ALARM_ITEM_CFG stDeviceAlarm[3];                   /* 304260: device-wide, no schedules */
  QVNET_ALARM_HANDLER_CFG stDeviceAlarmEx;                 /* 309348 */
} QVNET_DEV_ALARM_CFG;

/* ---- Commands 57 to 63: alarm inputs, motion regions, channel and device alarms ----
 * (records of dev_config_ex_alarm_*.cpp)
 * One record per alarm input (57, 58) or video channel (59, 60, 61), or one for the
 * whole device (62, 63). Each holds whether the alarm is on, the device's 1176-byte
 * event-handler body (carried unchanged; zero on legacy devices and for 62, 63) and
 * an alarm handler.
 *
 * Name: command 7 already calls its 420-byte handler QVNET_ALARM_HANDLER. The
 * handler of these commands is a different, 956-byte record with 32 elements in every
 * flag array; it is QVNET_ALARM_HANDLER_EX. Flag arrays hold one 0/1 byte per member
 * (element j = bit j of the device's mask): channel arrays are filled for the
 * device's video channels, output arrays for its alarm outputs (at most 32 each); the
 * other elements read 0 and are not sent. Link pairs 0 to 15 are exchanged; pairs 16
 * to 31 read 0 and a set leaves the device's pairs 16 to 31 alone. */
typedef struct _QVNET_ALARM_HANDLER_EX {
  uint32_t dwSupportedActions; /* 0: actions the device knows (0x1FFF current form); not sent */
  uint32_t dwActions;          /* 4: enabled actions, bits 0..12 */
  uint8_t byOutputs1[32];      /* 8: alarm outputs driven */
  uint32_t dwValue1;           /* 40 */
  uint8_t byChannels1[32];     /* 44: video channels */
  uint32_t dwValue2;           /* 76 */
  uint8_t byChannels2[32];     /* 80 */
  uint8_t byChannels3[32];     /* 112 */
  struct {
    uint32_t dwFirst;
    uint32_t dwSecond;
  } stPairs[32];               /* 144: link pairs, 0 to 15 exchanged */
  uint32_t dwValue3;           /* 400 */
  uint8_t byOutputs2[32];      /* 404 */
  uint8_t bySwitch1;           /* 436 */
  uint8_t bySwitch2;           /* 437 */
  uint8_t bySwitch3;           /* 438 */
  uint8_t bySwitch4;           /* 439 */
  uint32_t dwValue4;           /* 440 */
  uint8_t bySwitch5;           /* 444 */
  uint8_t reserved[511];       /* 445: zero on a get, ignored by a set */
} QVNET_ALARM_HANDLER_EX;

#define QVNET_ALARM_EVENT_BODY 1176

/* Command 57 (and 58, the second alarm-input kind of the device): one alarm input,
 * 2136 bytes. Legacy devices (protocol version 2 or less) know command 57 only. */
typedef struct _QVNET_DEV_ALARMIN_CFG {
  uint8_t byMode;                                  /* 0 */
  uint8_t byEnable;                                /* 1 */
  uint8_t reserved[2];                             /* 2 */
  uint8_t byEventHandler[QVNET_ALARM_EVENT_BODY]; /* 4 */
  QVNET_ALARM_HANDLER_EX stHandler;                /* 1180 */
} QVNET_DEV_ALARMIN_CFG;
typedef QVNET_DEV_ALARMIN_CFG QVNET_DEV_ALARMIN_EX_CFG;

/* Command 59: the motion alarm of one channel, 3164 bytes: a grid of cells (row r,
 * column c at byGrid[r][c], 1 = selected) of the device's size (12 x 16 when it
 * tells none; at most 32 x 32, 18 rows on legacy devices). */
typedef struct _QVNET_DEV_MOTION_CFG {
  uint8_t byEnable;                                 /* 0 */
  uint8_t reserved1;                                /* 1 */
  uint16_t wSensitivity;                            /* 2 */
  uint16_t wGridRows;                               /* 4: rows in use */
  uint16_t wGridColumns;                            /* 6: columns in use */
  uint8_t byGrid[QVNET_MOTION_GRID_MAX][QVNET_MOTION_GRID_MAX]; /* 8 */
  uint8_t byEventHandler[QVNET_ALARM_EVENT_BODY]; /* 1032 */
  QVNET_ALARM_HANDLER_EX stHandler;                 /* 2208 */
} QVNET_DEV_MOTION_CFG;

/* Command 60: a channel alarm, 2136 bytes. */
typedef struct _QVNET_DEV_CHANNEL_ALARM_CFG {
  uint8_t byEnable;                                 /* 0 */
  uint8_t reserved[3];                              /* 1 */
  uint8_t byEventHandler[QVNET_ALARM_EVENT_BODY]; /* 4 */
  QVNET_ALARM_HANDLER_EX stHandler;                 /* 1180 */
} QVNET_DEV_CHANNEL_ALARM_CFG;

/* Command 61: the second channel alarm, with one setting more, 2136 bytes. */
typedef struct _QVNET_DEV_CHANNEL_ALARM_EX_CFG {
  uint8_t byEnable;                                 /* 0 */
  uint8_t byExtra;                                  /* 1 */
  uint8_t reserved[2];                              /* 2 */
  uint8_t byEventHandler[QVNET_ALARM_EVENT_BODY]; /* 4 */
  QVNET_ALARM_HANDLER_EX stHandler;                 /* 1180 */
} QVNET_DEV_CHANNEL_ALARM_EX_CFG;

/* Command 62: three device-wide alarms, 6408 bytes. Their event-handler bodies are
 * zero. A set builds the device's blocks from the record alone: what the record does
 * not carry is reset on the device. stAlarm3.byExtra is a setting of its own block
 * (0 when the device has none). */
typedef struct _QVNET_DEV_DEVICE_ALARM_CFG {
  QVNET_DEV_CHANNEL_ALARM_CFG stAlarm1;    /* 0 */
  QVNET_DEV_CHANNEL_ALARM_EX_CFG stAlarm2; /* 2136 */
  QVNET_DEV_CHANNEL_ALARM_EX_CFG stAlarm3; /* 4272 */
} QVNET_DEV_DEVICE_ALARM_CFG;

/* Command 63: one more device-wide alarm, 960 bytes (built from zero by a set). */
typedef struct _QVNET_DEV_DEVICE_ALARM2_CFG {
  uint8_t byEnable;                 /* 0 */
  uint8_t reserved[3];              /* 1 */
  QVNET_ALARM_HANDLER_EX stHandler; /* 4 */
} QVNET_DEV_DEVICE_ALARM2_CFG;

/* ---- Command 25: alarm source lists and their alarm inputs ----
 * Two lists of named items and up to 16 alarm inputs, each with its schedule and
 * alarm handler. The counts come from the device (at most 16 each); texts hold at
 * most 63 characters. */
#define QVNET_ALARM_SOURCE_MAX 16
typedef struct _QVNET_ALARM_SOURCE_ITEM {
  char szText1[64];      /* 0 */
  char szText2[64];      /* 64 */
  uint8_t reserved[32];  /* 128 */
} QVNET_ALARM_SOURCE_ITEM;

typedef struct _QVNET_ALARM_SOURCE_INPUT {
  uint32_t dwWord0;               /* 0 */
  char szName1[64];               /* 4 */
  uint32_t dwWord68;              /* 68 */
  uint32_t dwWord72;              /* 72 */
  char szName2[64];               /* 76 */
  uint32_t dwWords[4];            /* 140 */
  uint8_t reserved1[128];         /* 156 */
  QVNET_WEEK_SCHEDULE stSchedule; /* 284 */
  QVNET_ALARM_HANDLER stHandler;  /* 1460: dwWordE is not exchanged */
  uint8_t reserved2[96];          /* 1880 */
} QVNET_ALARM_SOURCE_INPUT;

typedef struct _QVNET_DEV_ALARM_SOURCE_CFG {
  uint32_t dwSize;                                          /* 0: 37000 after a get */
  uint8_t byInputCount;                                     /* 4 */
  uint8_t byList1Count;                                     /* 5 */
  QVNET_ALARM_SOURCE_ITEM stList1[QVNET_ALARM_SOURCE_MAX];  /* 6 */
  uint8_t byList2Count;                                     /* 2566 */
  QVNET_ALARM_SOURCE_ITEM stList2[QVNET_ALARM_SOURCE_MAX];  /* 2567 */
  uint8_t reserved1;                                        /* 5127 */
  QVNET_ALARM_SOURCE_INPUT stInput[QVNET_ALARM_SOURCE_MAX]; /* 5128 */
  uint8_t reserved2[256];                                   /* 36744 */
} QVNET_DEV_ALARM_SOURCE_CFG;

/* ---- Command 30: audio detection alarms ----
 * Up to 16 entries, each with three detection parameter words (passed through), a
 * weekly schedule and an alarm handler. The set writes as many entries as the last
 * get on the login found (16 before any get). */
#define QVNET_AUDIO_DETECT_MAX 16
typedef struct _QVNET_AUDIO_DETECT_ENTRY {
  uint32_t dwParam[3];            /* 0 */
  uint8_t reserved1[128];         /* 12 */
  QVNET_WEEK_SCHEDULE stSchedule; /* 140 */
  QVNET_ALARM_HANDLER stHandler;  /* 1316: dwWordE is not exchanged */
  uint8_t reserved2[96];          /* 1736 */
} QVNET_AUDIO_DETECT_ENTRY;

typedef struct _QVNET_DEV_AUDIO_DETECT_CFG {
  uint32_t dwSize;                                        /* 0: 29576 after a get */
  uint32_t dwCount;                                       /* 4: entries, at most 16 */
  QVNET_AUDIO_DETECT_ENTRY stEntry[QVNET_AUDIO_DETECT_MAX]; /* 8 */
  uint8_t reserved[256];                                  /* 29320 */
} QVNET_DEV_AUDIO_DETECT_CFG;

/* ---- Command 2: network configuration ----
 * The record comes in three sizes (QVNET_NET_CFG_SIZE_*): the size the caller gives
 * selects how much of the device's network block is exchanged, and only that prefix
 * of the record is read or written. Numbered fields (wNumberNN, dwValueNN) carry the
 * device's values unchanged; address texts are dotted IPv4 texts. */
#define QVNET_NET_CFG_SIZE_SMALL  1852
#define QVNET_NET_CFG_SIZE_MEDIUM 1860
#define QVNET_NET_CFG_SIZE_LARGE  1928
#define QVNET_NET_CARD_COUNT 2

/* Link modes of a card: speed and duplex. On a read 7 stands for any other
 * combination; on a write 7 sets both to "Auto" and other values keep the card's. */
#define QVNET_LINK_10M_FULL   1
#define QVNET_LINK_10M_AUTO   2
#define QVNET_LINK_10M_HALF   3
#define QVNET_LINK_100M_FULL  4
#define QVNET_LINK_100M_AUTO  5
#define QVNET_LINK_100M_HALF  6
#define QVNET_LINK_AUTO       7

/* One network card, 92 bytes. */
typedef struct _QVNET_NET_CARD {
  char szAddress[16];
  char szMask[16];
  char szGateway[16];
  uint8_t byLinkMode;          /* 48: QVNET_LINK_* */
  uint8_t byRouteValue;        /* 49: first number of the card's default-route word */
  uint8_t byFlags;             /* 50: bit 0 second route number, bit 1 address assignment,
                                  bit 2 (read only) listed for address assignment */
  uint8_t byDefault;           /* 51: 1 = the default interface */
  char szMacAddress[40];       /* 52 */
} QVNET_NET_CARD;

/* A service setting kept as a text list by the device (two of them), 116 bytes. */
typedef struct _QVNET_NET_SERVICE {
  uint8_t byEnable;            /* 0: 1 = enabled */
  uint8_t byCardIndex;         /* 1: first service: the card (0 or 1) it runs on */
  uint16_t wPort;              /* 2: second service: its port */
  char szField2[16];           /* 4: second service: field 2 */
  char szField0[64];           /* 20: first service: field 0; second: field 1 (written) */
  char szField1[32];           /* 84: field 1 (read) */
} QVNET_NET_SERVICE;

/* The third service setting, 628 bytes. */
typedef struct _QVNET_NET_SERVER_TEXT {
  char szName[16];             /* 0: name part of field 0 */
  uint16_t wPort;              /* 16: port part of field 0 */
  uint8_t byKeep;              /* 18: on a write, 1 leaves the device's setting alone */
  uint8_t reserved1;
  char szField4[128];          /* 20 */
  char szField5[16];           /* 148 */
  char szField6[16];           /* 164 */
  char szField1[128];          /* 180 */
  char szField2[128];          /* 308 */
  char szField3[128];          /* 436 */
  char szField7[64];           /* 564 */
} QVNET_NET_SERVER_TEXT;

typedef struct _QVNET_DEV_NET_CFG {
  uint32_t dwSize;                       /* 0: the record size in use */
  char szBlockText[16];                  /* 4 */
  uint16_t wNumber68;                    /* 20 */
  uint16_t wNumber66;                    /* 22 */
  uint16_t wNumber72;                    /* 24 */
  uint16_t wNumber62;                    /* 26 */
  uint16_t wNumber64;                    /* 28 */
  uint16_t wNumber70;                    /* 30 */
  QVNET_NET_CARD stCard[QVNET_NET_CARD_COUNT]; /* 32 */
  uint8_t byServerMode;                  /* 216 */
  uint8_t reserved1;
  uint16_t wServerPort;                  /* 218 */
  char szServerAddress[16];              /* 220 */
  unsigned char reserved2[98];           /* 236 */
  uint16_t wPort60;                      /* 334 */
  char szAddress56[16];                  /* 336 */
  unsigned char reserved3[98];           /* 352 */
  uint16_t wPort52;                      /* 450 */
  char szAddress48[16];                  /* 452 */
  unsigned char reserved4[96];           /* 468 */
  uint8_t byValue104;                    /* 564: block offset 104, when the device's block holds it */
  uint8_t reserved5;
  uint16_t wPort80;                      /* 566 */
  char szAddress76[16];                  /* 568 */
  unsigned char reserved6[212];          /* 584 */
  QVNET_NET_SERVICE stService1;          /* 796 */
  char szService1Field2[16];             /* 912: read only */
  QVNET_NET_SERVICE stService2;          /* 928 */
  char szService2Field0[64];             /* 1044: read only */
  unsigned char reserved7[4];            /* 1108 */
  char szAddress36[16];                  /* 1112 */
  unsigned char reserved8[96];           /* 1128 */
  QVNET_NET_SERVER_TEXT stServerText;    /* 1224 */
  uint32_t dwValue88;                    /* 1852: records of 1860 and 1928 bytes */
  uint32_t dwValue92;                    /* 1856: records of 1860 and 1928 bytes */
  uint32_t dwValue96;                    /* 1860: 1928-byte record */
  uint32_t dwValue100;                   /* 1864: 1928-byte record */
  unsigned char reserved9[60];           /* 1868 */
} QVNET_DEV_NET_CFG;

/* ---- Command 3: channel configuration, 384 bytes per channel ----
 * Values are the device's, moved unchanged. */
typedef struct _QVNET_STREAM_ENTRY {
  uint8_t byFlag0;             /* 0: 0 or 1 */
  uint8_t byValue1;            /* 1 */
  uint8_t byValue3;            /* 2 */
  uint8_t byChannelValue;      /* 3: one value per channel; written from the first entry */
  uint8_t byValue0;            /* 4 */
  uint8_t byValue2;            /* 5 */
  uint16_t wValue;             /* 6 */
  uint8_t byFlag1;             /* 8 */
  uint8_t reserved1[5];
  uint8_t byFlag2;             /* 14 */
  uint8_t reserved2[5];
  uint8_t byValue5;            /* 20 */
  uint8_t reserved3[3];
} QVNET_STREAM_ENTRY;

typedef struct _QVNET_COLOR_PERIOD {
  uint32_t dwEnable;
  uint32_t dwBeginHour;
  uint32_t dwBeginMinute;
  uint32_t dwBeginSecond;
  uint32_t dwEndHour;
  uint32_t dwEndMinute;
  uint32_t dwEndSecond;
  uint8_t byBrightness;        /* 28 */
  uint8_t byContrast;
  uint8_t bySaturation;
  uint8_t byHue;
  uint8_t byGainEnable;        /* 32 */
  uint8_t byGain;              /* 33: 0 to 127 */
  uint8_t byExtra;             /* 34 */
  uint8_t reserved;
} QVNET_COLOR_PERIOD;

typedef struct _QVNET_BOX_ENTRY {
  uint32_t dwWord0;
  uint32_t dwWord1;
  uint32_t dwValue[4];         /* 16-bit device values, widened */
  uint8_t byValue;             /* 24 */
  uint8_t reserved[3];
} QVNET_BOX_ENTRY;

typedef struct _QVNET_DEV_CHANNEL_CFG {
  uint16_t wSize;                        /* 0: 384 */
  uint8_t byValue1;                      /* 2 */
  uint8_t byValue2;                      /* 3 */
  char szChannelName[32];                /* 4: empty on a write keeps the device's name */
  QVNET_STREAM_ENTRY stStream1[3];       /* 36 */
  QVNET_STREAM_ENTRY stStream2[3];       /* 108 */
  QVNET_COLOR_PERIOD stColor[2];         /* 180: devices of protocol 3 and later */
  QVNET_BOX_ENTRY stBox[2];              /* 252 */
  unsigned char reserved1[8];            /* 308 */
  unsigned char byChannelData[16];       /* 316 */
  unsigned char reserved2[4];            /* 332 */
  uint8_t byValue3;                      /* 336 */
  uint8_t byCapability;                  /* 337: bit 0 attribute 14 word 0 is 1; bit 1 set */
  uint8_t byValue4;                      /* 338 */
  uint8_t byValue5;                      /* 339 */
  uint8_t byValue6;                      /* 340 */
  uint8_t byValue7;                      /* 341 */
  uint8_t byValue8;                      /* 342 */
  unsigned char reserved3[41];           /* 343 */
} QVNET_DEV_CHANNEL_CFG;

/* ---- Command 5: record schedule, 1184 bytes per channel ---- */
typedef struct _QVNET_DEV_RECORD_CFG {
  uint32_t dwSize;                       /* 0: 1184 */
  QVNET_WEEK_SCHEDULE stSchedule;        /* 4: dwFlags bits 0, 1, 2 the recording kinds */
  uint8_t bySetting1;                    /* 1180 */
  uint8_t bySetting2;                    /* 1181 */
  uint8_t bySetting3;                    /* 1182 */
  uint8_t reserved;                      /* 1183 */
} QVNET_DEV_RECORD_CFG;

/* ---- Command 6: serial ports, 2044 bytes ----
 * Baud codes 0 to 9 stand for 300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600
 * and 115200 baud; a device rate outside the table reads as 0. */
#define QVNET_COMM_PROTOCOLS_MAX 100
#define QVNET_COMM_PROTOCOLS2_MAX 10
#define QVNET_COMM_CHANNELS_MAX 32

typedef struct _QVNET_COMM_CHANNEL {
  uint8_t byDataBits;          /* 0: the device's value minus 5 */
  uint8_t byStopBits;          /* 1 */
  uint8_t byParity;            /* 2 */
  uint8_t byBaudCode;          /* 3 */
  uint8_t byProtocol;          /* 4 */
  uint8_t byValue24;           /* 5 */
  uint8_t byAddress;           /* 6 */
  uint8_t byValue23;           /* 7 */
} QVNET_COMM_CHANNEL;

typedef struct _QVNET_DEV_COMM_CFG {
  uint32_t dwSize;                                   /* 0: 2044 */
  uint32_t dwProtocolCount;                          /* 4 */
  char szProtocol[QVNET_COMM_PROTOCOLS_MAX][16];     /* 8: at most 12 characters */
  QVNET_COMM_CHANNEL stChannel[QVNET_COMM_CHANNELS_MAX]; /* 1608 */
  uint32_t dwProtocol2Count;                         /* 1864 */
  char szProtocol2[QVNET_COMM_PROTOCOLS2_MAX][16];   /* 1868 */
  uint8_t byDataBits;                                /* 2028: the device's value minus 5 */
  uint8_t byParity;                                  /* 2029 */
  uint8_t byStopBits;                                /* 2030 */
  uint8_t byBaudCode;                                /* 2031 */
  uint8_t byProtocol2;                               /* 2032: position in szProtocol2 */
  unsigned char reserved[11];                        /* 2033 */
} QVNET_DEV_COMM_CFG;

/* ---- Command 13: per-channel values, 56 bytes per channel, always all channels ---- */
typedef struct _QVNET_CMD13_GROUP {
  uint8_t byFlag0;             /* 0 */
  uint8_t byValue1;            /* 1 */
  uint8_t byValue3;            /* 2 */
  uint8_t reserved1;
  uint8_t byValue0;            /* 4 */
  uint8_t byValue2;            /* 5 */
  uint8_t reserved2[2];
  uint8_t byFlag1;             /* 8 */
  uint8_t reserved3[5];
  uint8_t byFlag2;             /* 14 */
  uint8_t reserved4[9];
} QVNET_CMD13_GROUP;

typedef struct _QVNET_DEV_CMD13_CFG {
  uint32_t dwSize;                       /* 0: 56 */
  uint8_t byValue;                       /* 4 */
  uint8_t reserved;
  uint16_t wValue;                       /* 6 */
  QVNET_CMD13_GROUP stGroup[2];          /* 8 */
} QVNET_DEV_CMD13_CFG;

/* ---- Command 34: server link, 1232 bytes ---- */
typedef struct _QVNET_DEV_SERVER_LINK_CFG {
  uint8_t byMode;                        /* 0 */
  uint8_t reserved1;
  uint16_t wPort;                        /* 2 */
  char szAddress[16];                    /* 4: dotted IPv4 text */
  uint32_t dwExtPresent;                 /* 20: read only: 1 when the device has the words */
  uint32_t dwExtWord0;                   /* 24 */
  uint32_t dwExtWord1;                   /* 28 */
  unsigned char reserved2[1200];         /* 32 */
} QVNET_DEV_SERVER_LINK_CFG;

/* ---- Commands 4, 8 and 10: small records ----
 * Commands 4 and 10 write their blocks without reading them first: the device's other
 * bytes of those blocks become 0. */
typedef struct _QVNET_DEV_CMD4_CFG {
  uint32_t dwSize;             /* 0: 100 */
  uint8_t reserved1[5];        /* 4 */
  uint8_t bySetting;           /* 9 */
  uint8_t reserved2[90];       /* 10 */
} QVNET_DEV_CMD4_CFG;

typedef struct _QVNET_DEV_TIME_CFG {
  QVNET_DATE_TIME stTime;      /* 0: the device clock, full year */
} QVNET_DEV_TIME_CFG;

typedef struct _QVNET_DEV_CMD10_CFG {
  uint32_t dwSize;             /* 0: 20 */
  uint8_t bySetting[3];        /* 4 */
  uint8_t reserved[13];        /* 7 */
} QVNET_DEV_CMD10_CFG;

/* ---- Command 11: a list of up to 16 entries of three numbers, 1256 bytes ---- */
typedef struct _QVNET_CMD11_ENTRY {
  uint32_t dwFlag;             /* 0: written as 1 when not 0 */
  uint32_t dwValue4;           /* 4 */
  uint32_t dwValue8;           /* 8 */
  unsigned char reserved[64];  /* 12 */
} QVNET_CMD11_ENTRY;

typedef struct _QVNET_DEV_CMD11_CFG {
  uint32_t dwSize;                  /* 0: 1256 */
  uint32_t dwCount;                 /* 4: 0 to 16 */
  QVNET_CMD11_ENTRY stEntry[16];    /* 8 */
  unsigned char reserved[32];       /* 1224 */
} QVNET_DEV_CMD11_CFG;

/* ---- Command 12: a list of up to 20 entries of numbers and texts, 18888 bytes ----
 * dwField9 is exchanged with devices that keep a tenth field. */
typedef struct _QVNET_CMD12_ENTRY {
  uint32_t dwField0;           /* 0 */
  uint32_t dwField1;           /* 4: 0 or 1 */
  char szField2[32];           /* 8 */
  char szField3[256];          /* 40 */
  uint32_t dwField4;           /* 296 */
  char szField5[256];          /* 300 */
  char szField6[64];           /* 556 */
  char szField7[32];           /* 620 */
  char szField8[32];           /* 652 */
  uint32_t dwField9;           /* 684 */
  unsigned char reserved[256]; /* 688 */
} QVNET_CMD12_ENTRY;

typedef struct _QVNET_DEV_CMD12_CFG {
  uint32_t dwSize;                  /* 0: 18888 */
  uint32_t dwCount;                 /* 4: 0 to 20 */
  QVNET_CMD12_ENTRY stEntry[20];    /* 8 */
} QVNET_DEV_CMD12_CFG;

/* ---- Command 14: one text-form setting, 344 bytes ---- */
typedef struct _QVNET_DEV_CMD14_CFG {
  uint32_t dwSize;             /* 0: 344 */
  uint32_t dwEnable;           /* 4: 0 or 1 */
  uint32_t dwField1;           /* 8 */
  char szField2[16];           /* 12 */
  uint16_t wField3;            /* 28 */
  uint8_t reserved1[2];        /* 30 */
  uint32_t dwField4;           /* 32 */
  char szField5[128];          /* 36 */
  char szField6[128];          /* 164 */
  char szField9[48];           /* 292 */
  uint8_t reserved2[4];        /* 340 */
} QVNET_DEV_CMD14_CFG;

/* ---- Command 15: storage servers, 102500 bytes ----
 * Four sections: the first server, its extra record, the second server, its extra
 * record. A host may exchange only the first section (25624 bytes) or the first two
 * (51248 bytes); sections beyond the size given keep the device's settings on a
 * write. A section the device's form lacks has the size 0xFFFFFFFF (extra records)
 * or 0 (second server). */
#define QVNET_STORAGE_SECTION_SIZE 25624
#define QVNET_STORAGE_CHANNELS 32

typedef struct _QVNET_STORAGE_PERIOD {
  uint32_t reserved0;
  uint32_t dwByte[6];          /* 4: six period values (bytes on the device) */
  uint32_t dwValue[3];         /* 28: three period values */
  uint32_t reserved1[4];       /* 40 */
} QVNET_STORAGE_PERIOD;

typedef struct _QVNET_STORAGE_CHANNEL {
  QVNET_STORAGE_PERIOD stPeriod[7][2];  /* day d, period p at d x 112 + p x 56 */
} QVNET_STORAGE_CHANNEL;

typedef struct _QVNET_STORAGE_SECTION {
  uint32_t dwSize;                       /* 0 */
  uint32_t dwValue1;                     /* 4 */
  char szAddress[16];                    /* 8: dotted IPv4 text */
  uint16_t wPort;                        /* 24 */
  char szText1[240];                     /* 26: host code page */
  char szText2[64];                      /* 266: host code page */
  char szText3[66];                      /* 330: 63 bytes used, unconverted */
  uint32_t dwValue2;                     /* 396 */
  uint32_t dwValue3;                     /* 400 */
  QVNET_STORAGE_CHANNEL stChannel[QVNET_STORAGE_CHANNELS]; /* 404 */
  uint8_t byByte1;                       /* 25492 */
  uint8_t byByte2;                       /* 25493: read only */
  uint8_t reserved1[2];                  /* 25494 */
  uint32_t dwStoreMask;                  /* 25496: section 0, read only: "STORE POSITION" items */
  uint32_t dwValue4;                     /* 25500 */
  char szText4[64];                      /* 25504: 63 bytes used, unconverted */
  int32_t nValue5;                       /* 25568 */
  uint8_t reserved2[52];                 /* 25572 */
} QVNET_STORAGE_SECTION;

typedef struct _QVNET_DEV_STORAGE_SERVER_CFG {
  QVNET_STORAGE_SECTION stSection[4];    /* 0 */
  uint32_t dwTwoServers;                 /* 102496: 1 for the two-server forms */
} QVNET_DEV_STORAGE_SERVER_CFG;

/* ---- Command 16: block 190 by sub-kind (the channel argument: 4, 10 or 11) ----
 * Sub-kinds 4 and 10 carry the device's bytes unchanged; sub-kind 11 is converted. */
typedef struct _QVNET_DEV_BLOCK190_RAW4 {
  uint32_t dwSize;                       /* 0: 504 */
  unsigned char byData[500];             /* 4 */
} QVNET_DEV_BLOCK190_RAW4;

typedef struct _QVNET_DEV_BLOCK190_RAW10 {
  uint32_t dwSize;                       /* 0: 152 */
  unsigned char byData[148];             /* 4 */
} QVNET_DEV_BLOCK190_RAW10;

typedef struct _QVNET_BLOCK190_CHANNEL {
  uint32_t dwFlag;                       /* 0 */
  char szText[32];                       /* 4: at most 31 characters */
} QVNET_BLOCK190_CHANNEL;

typedef struct _QVNET_DEV_BLOCK190_CFG {
  uint32_t dwSize;                       /* 0: 1300 */
  uint32_t dwValue1;                     /* 4 */
  uint32_t dwValue2;                     /* 8 */
  uint32_t dwValue3;                     /* 12 */
  char szAddress[16];                    /* 16: dotted IPv4 text */
  uint16_t wPort;                        /* 32 */
  char szText1[16];                      /* 34: at most 15 characters */
  char szText2[32];                      /* 50: at most 31 */
  char szText3[32];                      /* 82 */
  char szText4[32];                      /* 114 */
  uint8_t reserved[2];                   /* 146 */
  QVNET_BLOCK190_CHANNEL stChannel[32];  /* 148 */
} QVNET_DEV_BLOCK190_CFG;

/* ---- Command 17: per channel, up to 16 entries, 904 bytes per channel ---- */
typedef struct _QVNET_CHANNEL_ENTRY {
  unsigned char byField[16];             /* 0 */
  uint32_t dwValue;                      /* 16 */
  uint8_t byValue[3];                    /* 20 */
  uint8_t reserved[29];                  /* 23 */
} QVNET_CHANNEL_ENTRY;

typedef struct _QVNET_DEV_CHANNEL_ENTRIES_CFG {
  uint32_t dwSize;                       /* 0: 904 */
  char szChannelName[32];                /* 4: read only */
  uint8_t byMaxEntries;                  /* 36: read only */
  uint8_t byCount;                       /* 37: valid entries, at most 16 */
  uint8_t reserved1[2];                  /* 38 */
  QVNET_CHANNEL_ENTRY stEntry[16];       /* 40 */
  unsigned char byHeader[30];            /* 872: read only */
  uint8_t reserved2[2];                  /* 902 */
} QVNET_DEV_CHANNEL_ENTRIES_CFG;

/* ---- Commands 18 and 19: two switches ---- */
#define QVNET_POLICY_IMAGE_QUALITY 0
#define QVNET_POLICY_FLUENCY       1
#define QVNET_POLICY_AUTO          2

typedef struct _QVNET_DEV_QUALITY_POLICY_CFG {
  uint32_t dwSize;                       /* 0: 12 */
  uint32_t dwEnable;                     /* 4: 0 or 1 */
  uint32_t dwPolicy;                     /* 8: QVNET_POLICY_* */
} QVNET_DEV_QUALITY_POLICY_CFG;

typedef struct _QVNET_DEV_ENABLE_SWITCH_CFG {
  uint32_t dwSize;                       /* 0: 8 */
  uint32_t dwEnable;                     /* 4: 0 or 1 */
} QVNET_DEV_ENABLE_SWITCH_CFG;

/* ---- Command 20: a text item per channel, 4752 bytes per channel ---- */
#define QVNET_CHANNEL_TEXT_SHORT 1
#define QVNET_CHANNEL_TEXT_LONG  2

typedef struct _QVNET_DEV_CHANNEL_TEXT_CFG {
  uint32_t dwSize;             /* 0: 4752 */
  int32_t nValue2;             /* 4: the device's second value */
  int32_t nValue1;             /* 8: the device's first value */
  int32_t nKind;               /* 12: QVNET_CHANNEL_TEXT_* */
  char szShortText[128];       /* 16: host code page */
  char szLongText[4608];       /* 144: unconverted */
} QVNET_DEV_CHANNEL_TEXT_CFG;

/* ---- Commands 21 and 22: wireless network settings and the network list ----
 * Key modes 4 and 5 keep one 128-byte key field; other modes four keys of 31
 * characters, joined on the device (the joined text at most 127 characters). */
typedef struct _QVNET_DEV_WIRELESS_CFG {
  uint32_t dwWord0;            /* 0 */
  char szName[36];             /* 4: at most 35 characters */
  uint32_t dwWord40;           /* 40 */
  uint32_t dwKeyMode;          /* 44 */
  uint32_t dwWord48;           /* 48 */
  uint32_t dwWord52;           /* 52 */
  char szKey[4][32];           /* 56: key modes 4 and 5: one 128-byte field */
  uint32_t dwWord184;          /* 184 */
  uint8_t reserved[12];        /* 188 */
} QVNET_DEV_WIRELESS_CFG;

typedef struct _QVNET_DEV_WIRELESS_ENTRY {
  char szName[36];             /* 0: at most 35 characters */
  uint32_t dwWord1;            /* 36 */
  uint32_t dwWord2;            /* 40 */
  uint8_t reserved[48];        /* 44 */
} QVNET_DEV_WIRELESS_ENTRY;

typedef struct _QVNET_DEV_WIRELESS_LIST {
  uint32_t dwSize;                       /* 0: 1184 */
  uint8_t byCount;                       /* 4: 0 to 10 */
  uint8_t reserved1[3];                  /* 5 */
  QVNET_DEV_WIRELESS_ENTRY stEntry[10];  /* 8 */
  uint8_t reserved2[256];                /* 928 */
} QVNET_DEV_WIRELESS_LIST;

/* ---- Command 23: auto-registration servers, 1136 bytes ---- */
typedef struct _QVNET_AUTOREGISTER_SERVER {
  char szAddress[32];          /* 0: at most 31 characters */
  int32_t nPort;               /* 32 */
  uint8_t reserved[64];        /* 36 */
} QVNET_AUTOREGISTER_SERVER;

typedef struct _QVNET_DEV_AUTOREGISTER_CFG {
  uint32_t dwSize;                        /* 0: 1136 */
  uint8_t byCount;                        /* 4: 1 to 10; a write keeps the device's count */
  uint8_t reserved[3];                    /* 5 */
  QVNET_AUTOREGISTER_SERVER stServer[10]; /* 8 */
  uint8_t byFlag;                         /* 1008 */
  char szText[127];                       /* 1009: at most 126 characters */
} QVNET_DEV_AUTOREGISTER_CFG;

/* ---- Command 24: per-channel options, 132 bytes per channel ---- */
typedef struct _QVNET_DEV_CHANNEL_OPTION_CFG {
  uint32_t dwSize;             /* 0: 132 */
  uint8_t byOption[5];         /* 4 */
  uint8_t byFlag;              /* 9: read only */
  uint8_t bySwitch;            /* 10 */
  uint8_t byOption6[2];        /* 11 */
  uint8_t byOption16;          /* 13 */
  uint8_t reserved1[2];        /* 14 */
  float fValue1;               /* 16 */
  float fValue2;               /* 20 */
  uint8_t reserved2[108];      /* 24 */
} QVNET_DEV_CHANNEL_OPTION_CFG;

/* ---- Command 26: network sniffer groups, 4980 bytes ---- */
typedef struct _QVNET_SNIFFER_CONTENT {
  unsigned char byData[16];    /* 0 */
  char szText[24];             /* 16: host code page, at most 23 bytes on the device */
} QVNET_SNIFFER_CONTENT;

typedef struct _QVNET_SNIFFER_FRAME {
  unsigned char byHead[24];              /* 0 */
  QVNET_SNIFFER_CONTENT stContent[4];    /* 24 */
} QVNET_SNIFFER_FRAME;

typedef struct _QVNET_SNIFFER_GROUP {
  char szAddress1[16];                   /* 0: dotted IPv4 text */
  uint32_t dwWord1;                      /* 16 */
  char szAddress2[16];                   /* 20 */
  uint32_t dwWord2;                      /* 36 */
  uint8_t reserved[28];                  /* 40 */
  QVNET_SNIFFER_FRAME stFrame[6];        /* 68 */
  uint32_t dwWord3;                      /* 1172 */
  uint32_t dwWord4;                      /* 1176 */
} QVNET_SNIFFER_GROUP;

typedef struct _QVNET_DEV_SNIFFER_GROUP_CFG {
  uint32_t dwSize;                       /* 0: 4980 */
  QVNET_SNIFFER_GROUP stGroup[4];        /* 4 */
  uint8_t reserved[256];                 /* 4724 */
} QVNET_DEV_SNIFFER_GROUP_CFG;

/* ---- Command 27: server settings kept as a word list, 1382 bytes ----
 * The write rebuilds the device's text in its own form (its number of words). */
typedef struct _QVNET_DEV_TEXT_SERVER_CFG {
  char szAddress1[256];        /* 0 */
  char szAddress2[256];        /* 256: empty without a second server */
  uint16_t wPort1;             /* 512 */
  uint16_t wPort2;             /* 514 */
  uint8_t reserved1[2];        /* 516 */
  char szWord4[128];           /* 518 */
  char szWord5[64];            /* 646 */
  char szWord6[64];            /* 710 */
  char szWord1[128];           /* 774 */
  char szWord2[128];           /* 902 */
  char szWord3[128];           /* 1030 */
  char szWord7[64];            /* 1158 */
  uint8_t bySwitch1;           /* 1222 */
  uint8_t bySwitch2;           /* 1223: 255 on devices without it */
  uint16_t wNumber;            /* 1224 */
  uint8_t bySwitch3;           /* 1226 */
  uint8_t bySwitch4;           /* 1227 */
  uint8_t reserved2[154];      /* 1228 */
} QVNET_DEV_TEXT_SERVER_CFG;

/* ---- Command 28: name servers, 288 bytes ---- */
typedef struct _QVNET_DEV_DNS_CFG {
  char szPrimary[16];          /* 0: dotted IPv4 text */
  char szSecondary[16];        /* 16 */
  uint8_t reserved[256];       /* 32 */
} QVNET_DEV_DNS_CFG;

/* ---- Command 29: network time, 308 bytes ----
 * Devices take the server as an address (form 0) or as a host text (form 1). */
typedef struct _QVNET_DEV_NETTIME_CFG {
  int32_t nEnable;             /* 0 */
  uint32_t dwPort;             /* 4 */
  char szAddress[32];          /* 8: dotted text, form 0 */
  char szHost[128];            /* 40: form 1 */
  uint32_t dwForm;             /* 168: read only */
  uint32_t dwInterval;         /* 172 */
  int32_t nTimeZone;           /* 176 */
  uint8_t reserved[128];       /* 180 */
} QVNET_DEV_NETTIME_CFG;

/* ---- Command 31: per-channel storage position, 396 bytes per channel ---- */
typedef struct _QVNET_DEV_STORE_POSITION_CFG {
  uint32_t dwSize;             /* 0: 396 */
  uint32_t dwWord[6];          /* 4 */
  unsigned char bySettings[240]; /* 28 */
  uint32_t dwWord264;          /* 268: read only */
  uint8_t reserved[124];       /* 272 */
} QVNET_DEV_STORE_POSITION_CFG;

/* ---- Command 33: start and end point rule, 184 bytes ----
 * Each point's six numbers are kept in the order 1, 2, 5, 6, 3, 4. */
typedef struct _QVNET_DEV_PERIOD_RULE_CFG {
  int32_t nSize;               /* 0: 184 */
  int32_t nMode;               /* 4: read only: 1 when the start's third number is not 0 */
  int32_t nStart12[2];         /* 8 */
  int32_t nStart56[2];         /* 16 */
  int32_t nStart34[2];         /* 24 */
  uint8_t reserved1[32];       /* 32 */
  int32_t nEnd12[2];           /* 64 */
  int32_t nEnd56[2];           /* 72 */
  int32_t nEnd34[2];           /* 80 */
  uint8_t reserved2[32];       /* 88 */
  int32_t nLeading;            /* 120: read only; a write sends 1 */
  uint8_t reserved3[60];       /* 124 */
} QVNET_DEV_PERIOD_RULE_CFG;

/* ---- Command 35: eight text items per channel, 820 bytes per channel ---- */
typedef struct _QVNET_CHANNEL_TEXT_ITEM {
  uint32_t dwWord1;            /* 0 */
  uint32_t dwWord2;            /* 4 */
  unsigned char byField[16];   /* 8 */
  uint32_t dwWord3;            /* 24 */
  uint32_t dwWord4;            /* 28 */
  uint32_t reserved;           /* 32 */
  char szText[64];             /* 36: host code page */
} QVNET_CHANNEL_TEXT_ITEM;

typedef struct _QVNET_DEV_CHANNEL_TEXT_ITEMS_CFG {
  uint32_t dwSize;                       /* 0: 820 */
  QVNET_CHANNEL_TEXT_ITEM stItem[8];     /* 4 */
  uint8_t reserved[16];                  /* 804 */
} QVNET_DEV_CHANNEL_TEXT_ITEMS_CFG;

/* ---- Command 36: mobile dial-up, 1092 bytes ---- */
typedef struct _QVNET_3G_TIME_SECTION {
  uint8_t byFlag;
  uint8_t byBeginHour;
  uint8_t byBeginMinute;
  uint8_t byBeginSecond;
  uint8_t byEndHour;
  uint8_t byEndMinute;
  uint8_t byEndSecond;
  uint8_t reserved;
} QVNET_3G_TIME_SECTION;

typedef struct _QVNET_DEV_3G_CFG {
  uint32_t dwSize;                       /* 0: 1092 */
  int32_t iEnable;                       /* 4 */
  uint32_t dwTypeMask;                   /* 8: read only */
  int32_t iNetType;                      /* 12 */
  char szAPN[128];                       /* 16 */
  char szDialNum[128];                   /* 144 */
  char szUserName[128];                  /* 272 */
  char szPWD[128];                       /* 400 */
  int32_t iAccessStat;                   /* 528: read only */
  char szDevIP[16];                      /* 532: read only */
  char szSubNetMask[16];                 /* 548: read only */
  char szGateWay[16];                    /* 564: read only */
  int32_t iKeepLive;                     /* 580 */
  QVNET_3G_TIME_SECTION stSection[7][6]; /* 584 */
  uint8_t byActivate;                    /* 920: 1 = "True" */
  uint8_t reserved[171];                 /* 921 */
} QVNET_DEV_3G_CFG;

/* ---- Commands 71 and 73: pass-through blocks ---- */
typedef struct _QVNET_DEV_INDEXED_BLOCK_CFG {
  uint32_t reserved;                     /* 0: not sent */
  uint32_t dwIndex;                      /* 4: the block's index word */
  unsigned char byBlock[2572];           /* 8: block 9 as sent */
} QVNET_DEV_INDEXED_BLOCK_CFG;

typedef struct _QVNET_DEV_CHANNEL_BLOCK_CFG {
  unsigned char byHead[40];              /* 0 */
  uint32_t dwIndex;                      /* 40: the index a write uses */
  unsigned char byTail[2728];            /* 44 */
} QVNET_DEV_CHANNEL_BLOCK_CFG;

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
#define QVNET_SYSINFO_STREAM_PROTOCOL   353  /* QVNET_SYSINFO_STREAM_MEDIA, 20 bytes */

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

/* ---- Device state (QVNET_QueryDevState), overlay text, platform blocks, serial ports ---- */

/* State types of QVNET_QueryDevState. */
#define QVNET_DEVSTATE_ALARM_CHANNEL   1   /* QVNET_DEVSTATE_ALARM_CHANNEL_INFO, 104 bytes */
#define QVNET_DEVSTATE_FLAGS_A         2   /* 16 flag bytes */
#define QVNET_DEVSTATE_FLAGS_B         3   /* 16 flag bytes */
#define QVNET_DEVSTATE_DISKS           4   /* QVNET_DEVSTATE_DISK_LIST (388) or _EX (3076) */
#define QVNET_DEVSTATE_BUSY            5   /* QVNET_DEVSTATE_BUSY_INFO, 12 bytes */
#define QVNET_DEVSTATE_CHANNEL_VALUES  6   /* int32_t per channel (4 x channels) */
#define QVNET_DEVSTATE_ADDRESSES       7   /* u32 count, then IPv4 addresses (network order) */
#define QVNET_DEVSTATE_PROTOCOL        8   /* u32 protocol version */
#define QVNET_DEVSTATE_TALK_ENCODES    9   /* QVNET_DEVSTATE_TALK_ENCODE_LIST, 4932 bytes */
#define QVNET_DEVSTATE_TABLE10         10  /* QVNET_DEVSTATE_VALUE_TABLE, 3076 bytes */
#define QVNET_DEVSTATE_TABLE11         11  /* QVNET_DEVSTATE_TEXT_TABLE, 1540 bytes */
#define QVNET_DEVSTATE_CHANNEL_STATE   12  /* QVNET_DEVSTATE_CHANNEL_STATE_INFO, 48 bytes; the
                                              length word carries the channel on entry */
#define QVNET_DEVSTATE_SYSINFO12       13  /* system-information block 12 as the device sent it */
#define QVNET_DEVSTATE_SYSINFO16       14  /* system-information block 16 as sent, at least 136 */
#define QVNET_DEVSTATE_IDENTITY        15  /* QVNET_DEVSTATE_IDENTITY_INFO, 1000 bytes */
#define QVNET_DEVSTATE_LANGUAGES       16  /* QVNET_DEVSTATE_LANGUAGE_LIST, 256 bytes */
#define QVNET_DEVSTATE_VIDEO_STANDARDS 17  /* QVNET_DEVSTATE_VIDEO_INFO, 660 bytes */
#define QVNET_DEVSTATE_TWO_TEXTS       18  /* QVNET_DEVSTATE_TWO_TEXTS_INFO, 384 bytes */
#define QVNET_DEVSTATE_NAMED_ITEMS     19  /* QVNET_DEVSTATE_NAMED_ITEM_TABLE, 78980 bytes */
#define QVNET_DEVSTATE_DEVICE_TEXT     20  /* text of device attribute 12 */
#define QVNET_DEVSTATE_SNAP_ABILITY    21  /* QVNET_DEVSTATE_SNAP_ABILITY_INFO, 11012 bytes */
#define QVNET_DEVSTATE_RECORD_RANGE    22  /* QVNET_DEVSTATE_RECORD_RANGE_INFO, 176 bytes */
#define QVNET_DEVSTATE_MOBILE_SIGNAL   23  /* QVNET_DEVSTATE_MOBILE_SIGNAL_INFO, 280 bytes */
#define QVNET_DEVSTATE_EX_BACKUP       24  /* int32_t */
#define QVNET_DEVSTATE_DEVICE_NAMES    25  /* QVNET_DEVSTATE_DEVICE_NAME_LIST, 516 bytes */
#define QVNET_DEVSTATE_STORAGE_DEVICE  26  /* QVNET_DEVSTATE_STORAGE_DEVICE_INFO, 172 bytes */
#define QVNET_DEVSTATE_STORAGE_SPACE   27  /* QVNET_DEVSTATE_STORAGE_SPACE_INFO, 40 bytes */
#define QVNET_DEVSTATE_TRADE_TYPES     28  /* QVNET_DEVSTATE_TRADE_TYPE_LIST, 131080 bytes */
#define QVNET_DEVSTATE_REGISTRATION    29  /* QVNET_DEVSTATE_REGISTRATION_INFO, 68 bytes */
#define QVNET_DEVSTATE_SYSINFO34_TEXT  30  /* text of system-information subtype 34 */
#define QVNET_DEVSTATE_ATTR29_TEXT     31  /* text of device attribute 29 */
#define QVNET_DEVSTATE_SERIAL          32  /* serial-number text */

typedef struct _QVNET_DEVSTATE_ALARM_CHANNEL_INFO { /* type 1, 104 bytes */
  uint32_t dwChannelCount;
  uint32_t dwAlarmInCount;
  unsigned char byAlarmIn[32];     /* 1 for an active input */
  unsigned char byChannelSet1[32]; /* the device's first per-channel state set */
  unsigned char byChannelSet2[32]; /* the second */
} QVNET_DEVSTATE_ALARM_CHANNEL_INFO;

typedef struct _QVNET_DEVSTATE_DISK { /* 12 bytes */
  uint32_t dwSize1;
  uint32_t dwSize2;
  unsigned char byState;
  unsigned char byPartition;
  unsigned char byPartitionKind;
  unsigned char byPartitionFlag;
} QVNET_DEVSTATE_DISK;
typedef struct _QVNET_DEVSTATE_DISK_LIST { /* type 4, short form, 388 bytes */
  uint32_t dwCount;
  QVNET_DEVSTATE_DISK stDisk[32];
} QVNET_DEVSTATE_DISK_LIST;
typedef struct _QVNET_DEVSTATE_DISK_LIST_EX { /* type 4, long form, 3076 bytes */
  uint32_t dwCount;
  QVNET_DEVSTATE_DISK stDisk[256];
} QVNET_DEVSTATE_DISK_LIST_EX;

typedef struct _QVNET_DEVSTATE_BUSY_INFO { /* type 5, 12 bytes */
  uint32_t dwBusy;
  uint32_t dwValue1;
  uint32_t dwValue2;
} QVNET_DEVSTATE_BUSY_INFO;

typedef struct _QVNET_DEVSTATE_TALK_ENCODE { /* 76 bytes */
  uint32_t dwEncodeType;
  uint32_t dwBits;
  uint32_t dwSampleRate;
  unsigned char reserved[64];
} QVNET_DEVSTATE_TALK_ENCODE;
typedef struct _QVNET_DEVSTATE_TALK_ENCODE_LIST { /* type 9, 4932 bytes; 32 entries at most filled */
  uint32_t dwCount;
  QVNET_DEVSTATE_TALK_ENCODE stEncode[64];
  unsigned char reserved[64];
} QVNET_DEVSTATE_TALK_ENCODE_LIST;

typedef struct _QVNET_DEVSTATE_VALUE_ENTRY { /* 12 bytes */
  uint32_t dwValue1;
  uint32_t dwValue2;
  unsigned char byValid;
  unsigned char reserved[3];
} QVNET_DEVSTATE_VALUE_ENTRY;
typedef struct _QVNET_DEVSTATE_VALUE_TABLE { /* type 10, 3076 bytes */
  uint32_t dwCount;
  QVNET_DEVSTATE_VALUE_ENTRY stEntry[256];
} QVNET_DEVSTATE_VALUE_TABLE;

typedef struct _QVNET_DEVSTATE_TEXT_ENTRY { /* 48 bytes */
  uint32_t dwValue[4];
  char szText[32];
} QVNET_DEVSTATE_TEXT_ENTRY;
typedef struct _QVNET_DEVSTATE_TEXT_TABLE { /* type 11, 1540 bytes */
  uint32_t dwCount;
  QVNET_DEVSTATE_TEXT_ENTRY stEntry[32];
} QVNET_DEVSTATE_TEXT_TABLE;

typedef struct _QVNET_DEVSTATE_CHANNEL_STATE_INFO { /* type 12, 48 bytes */
  unsigned char byState[4];
  uint32_t dwYear; /* years since 2000 */
  uint32_t dwMonth;
  uint32_t dwDay;
  uint32_t dwHour;
  uint32_t dwMinute;
  uint32_t dwSecond;
  uint32_t dwValue[4];
  uint16_t wMode;
  uint16_t wExtra;
} QVNET_DEVSTATE_CHANNEL_STATE_INFO;

typedef struct _QVNET_DEVSTATE_IDENTITY_INFO { /* type 15, 1000 bytes */
  char szSerial[48];
  unsigned char byDeviceType;
  char szShortText[35];
  uint32_t dwProtocolVersion;
  char szSoftwareVersion[128];
  uint32_t dwVersion;
  unsigned char reserved1[524];
  unsigned char byAttr31;
  unsigned char byAttr29;
  unsigned char reserved2[254];
} QVNET_DEVSTATE_IDENTITY_INFO;

typedef struct _QVNET_DEVSTATE_LANGUAGE_LIST { /* type 16, 256 bytes */
  uint32_t dwCount;
  unsigned char byLanguage[252]; /* QVNET_LANGUAGE numbers: 0 English, 1 SimpChinese, ... */
} QVNET_DEVSTATE_LANGUAGE_LIST;

typedef struct _QVNET_DEVSTATE_VIDEO_INFO { /* type 17, 660 bytes */
  uint32_t dwStandards; /* bit 0 PAL, bit 1 NTSC */
  uint32_t dwBlock210Word2;
  uint32_t dwBlock210Word1;
  uint32_t dwExtWord;
  unsigned char byExt[128];
  unsigned char byBlock16[388];
  unsigned char byValues[32];
  unsigned char byVideo18;
  unsigned char reserved[95];
} QVNET_DEVSTATE_VIDEO_INFO;

typedef struct _QVNET_DEVSTATE_TWO_TEXTS_INFO { /* type 18, 384 bytes */
  char szFirst[32];
  char szSecond[352];
} QVNET_DEVSTATE_TWO_TEXTS_INFO;

typedef struct _QVNET_DEVSTATE_NAMED_SUBENTRY { /* 72 bytes */
  int32_t nValue1;
  char szText[32];
  int32_t nValue2;
  unsigned char reserved[32];
} QVNET_DEVSTATE_NAMED_SUBENTRY;
typedef struct _QVNET_DEVSTATE_NAMED_ITEM { /* 2460 bytes */
  char szName[32];
  char szName2[32];
  unsigned char reserved1[4];
  int32_t nSlash[2];
  int32_t nDash[3];
  uint32_t dwSubCount;
  QVNET_DEVSTATE_NAMED_SUBENTRY stSub[32];
  unsigned char reserved2[64];
} QVNET_DEVSTATE_NAMED_ITEM;
typedef struct _QVNET_DEVSTATE_NAMED_ITEM_TABLE { /* type 19, 78980 bytes */
  uint32_t dwCount;
  QVNET_DEVSTATE_NAMED_ITEM stItem[32];
  unsigned char reserved[256];
} QVNET_DEVSTATE_NAMED_ITEM_TABLE;

typedef struct _QVNET_DEVSTATE_SNAP_ENTRY { /* 344 bytes */
  int32_t nNumber;
  uint32_t dwSizeMask;
  uint32_t dwFrequencyCount;
  unsigned char byFrequency[128];
  uint32_t dwModeCount;
  unsigned char byMode[16];
  uint32_t dwFormatCount;
  unsigned char byFormat[16];
  uint32_t dwQualityCount;
  unsigned char byQuality[160];
} QVNET_DEVSTATE_SNAP_ENTRY;
typedef struct _QVNET_DEVSTATE_SNAP_ABILITY_INFO { /* type 21, 11012 bytes */
  uint32_t dwCount;
  QVNET_DEVSTATE_SNAP_ENTRY stEntry[32];
} QVNET_DEVSTATE_SNAP_ABILITY_INFO;

typedef struct _QVNET_DEVSTATE_RECORD_RANGE_INFO { /* type 22, 176 bytes */
  QVNET_DATE_TIME stEarliest;
  QVNET_DATE_TIME stLatest;
  unsigned char reserved[128]; /* not written */
} QVNET_DEVSTATE_RECORD_RANGE_INFO;

typedef struct _QVNET_DEVSTATE_MOBILE_SIGNAL_INFO { /* type 23, 280 bytes */
  uint32_t dwSize;
  int32_t nTdScdma;
  int32_t nWcdma;
  int32_t nCdma1x;
  int32_t nEdge;
  int32_t nEvdo;
  uint32_t dwNetType; /* 1 TD-SCDMA, 2 WCDMA, 3 CDMA1x, 4 EDGE, 5 EVDO, 0 none */
  unsigned char reserved[252];
} QVNET_DEVSTATE_MOBILE_SIGNAL_INFO;

typedef struct _QVNET_DEVSTATE_DEVICE_NAME_LIST { /* type 25, 516 bytes */
  uint32_t dwCount;
  char szName[16][32];
} QVNET_DEVSTATE_DEVICE_NAME_LIST;

typedef struct _QVNET_DEVSTATE_STORAGE_DEVICE_INFO { /* type 26, 172 bytes */
  char szName[32]; /* given by the caller */
  unsigned char byType; /* 0..2 */
  unsigned char byBus;  /* 0..3 */
  unsigned char reserved[2];
  uint32_t dwCapability;
  uint32_t dwRemain;
  char szDirectory[128];
} QVNET_DEVSTATE_STORAGE_DEVICE_INFO;

typedef struct _QVNET_DEVSTATE_STORAGE_SPACE_INFO { /* type 27, 40 bytes */
  char szName[32]; /* given by the caller */
  uint32_t dwCapability;
  uint32_t dwRemain;
} QVNET_DEVSTATE_STORAGE_SPACE_INFO;

typedef struct _QVNET_DEVSTATE_TRADE_TYPE_LIST { /* type 28, 131080 bytes */
  uint32_t dwTradeCount;
  uint32_t dwExceptionCount;
  char szTrade[1024][64];
  char szException[1024][64];
} QVNET_DEVSTATE_TRADE_TYPE_LIST;

typedef struct _QVNET_DEVSTATE_REGISTRATION_INFO { /* type 29, 68 bytes */
  uint32_t dwState; /* 0 offline, 1 otherwise */
  unsigned char reserved[64];
} QVNET_DEVSTATE_REGISTRATION_INFO;

/* Overlay text of one channel, 148 bytes: six lines in the host's code page. */
typedef struct _QVNET_CHANNEL_OSD_STRING {
  uint32_t dwEnable;
  uint32_t dwValue[6];
  char szString[6][20];
} QVNET_CHANNEL_OSD_STRING;

/* Parameters of a transparent serial port, 52 bytes. */
typedef struct _QVNET_TRANSCOM_PARAM {
  uint32_t dwState; /* 1 when the port is in use */
  uint32_t dwBaudRate;
  uint32_t dwDataBits;
  uint32_t dwStopBits;
  uint32_t dwParity;
  unsigned char reserved[32];
} QVNET_TRANSCOM_PARAM;

/* ---- Event configurations (QVNET_GetDevConfig / QVNET_SetDevConfig commands 50, 51,
 * 52, 55 and 72) ----
 * An event handler says what the device does when an event fires: the same fields,
 * at the same offsets, as the alarm handler of command 7 (QVNET_ALARM_HANDLER), and
 * 92 reserved bytes. A get always reports all thirteen actions as supported.
 * The event-handler body is the device's 1176-byte record of the event (its schedule
 * and settings), carried unchanged. */
typedef struct _QVNET_EVENT_HANDLER { /* 512 bytes */
  QVNET_ALARM_HANDLER stHandler; /* 0 */
  uint8_t reserved[92];          /* 420 */
} QVNET_EVENT_HANDLER;

#define QVNET_EVENT_BODY_LEN 1176

/* One channel's event (1716 bytes). */
typedef struct _QVNET_CHANNEL_EVENT {
  uint8_t reserved1[4];                     /* 0 */
  uint32_t dwEntryValue;                    /* 4: the device entry's first word */
  uint8_t reserved2[20];                    /* 8 */
  uint8_t byEventBody[QVNET_EVENT_BODY_LEN]; /* 28 */
  QVNET_EVENT_HANDLER stHandler;            /* 1204 */
} QVNET_CHANNEL_EVENT;

/* Commands 50 and 51 (54916 bytes): the device holds 16 entries; a get reports the
 * device's video channel count in dwCount. */
typedef struct _QVNET_DEV_CHANNEL_EVENT_CFG {
  uint32_t dwCount;                  /* 0 */
  QVNET_CHANNEL_EVENT stEntries[32]; /* 4 */
} QVNET_DEV_CHANNEL_EVENT_CFG;

/* A handler in a list of slots (516 bytes). */
typedef struct _QVNET_EVENT_HANDLER_SLOT {
  QVNET_EVENT_HANDLER stHandler; /* 0 */
  uint8_t reserved[4];           /* 512 */
} QVNET_EVENT_HANDLER_SLOT;

/* Command 52, one index 0 to 7 (9632 bytes; channel -1 reads or writes all eight as
 * consecutive records, 77056 bytes). A get fills slots 0 to 7, reports 8 and 8 in
 * the counts, and bytes 32 to 63 of byBlockBytes as 0xFF. */
typedef struct _QVNET_DEV_INDEXED_EVENT_CFG {
  uint32_t dwWord0;                          /* 0 */
  uint32_t dwWord1;                          /* 4 */
  uint8_t byBlockBytes[64];                  /* 8: the device's 32 bytes, then 32 unused */
  uint32_t dwSlotCount;                      /* 72 */
  uint8_t byEventBody[QVNET_EVENT_BODY_LEN]; /* 76 */
  QVNET_EVENT_HANDLER_SLOT stSlots[16];      /* 1252 */
  uint32_t dwHandlerCount;                   /* 9508 */
  uint8_t reserved[120];                     /* 9512 */
} QVNET_DEV_INDEXED_EVENT_CFG;

/* Command 55 (1720 bytes). */
typedef struct _QVNET_DEV_SINGLE_EVENT_CFG {
  uint32_t dwEntryValue;         /* 0 */
  QVNET_EVENT_HANDLER stHandler; /* 4 */
  uint8_t reserved[1204];        /* 516 */
} QVNET_DEV_SINGLE_EVENT_CFG;

/* Command 72 (16940 bytes): as many entries as the device keeps (at most 32). */
typedef struct _QVNET_DEV_EVENT_TABLE_CFG {
  uint32_t dwEntryValues[32];           /* 0 */
  QVNET_EVENT_HANDLER_SLOT stSlots[32]; /* 128 */
  uint8_t reserved[300];                /* 16640 */
} QVNET_DEV_EVENT_TABLE_CFG;

/* ---- TV-wall decoders ---- */

typedef struct _QVNET_DECODER_INFO { /* 168 bytes */
  char szDeviceText[64];
  uint32_t dwTVCount;
  uint32_t dwChannelCount;
  unsigned char bySplitMode[16];
  unsigned char byTVEnable[16];
  unsigned char reserved[64];
} QVNET_DECODER_INFO;

typedef struct _QVNET_DEC_ENCODER_INFO { /* 248 bytes: the source shown on a decoder channel */
  char szIP[16];
  uint16_t wPort;
  unsigned char byEnable;
  unsigned char byDisChn;
  char szUserName[16];
  char szPassword[16];
  uint32_t dwDstChn;
  uint32_t dwPicType;      /* 0 main, 1 second, 2 snap */
  unsigned char byServiceType; /* 0 TCP, 1 UDP, 2 MCAST */
  unsigned char byMode;        /* 0 direct, 1 transmit */
  uint16_t wServicePort;
  uint32_t dwProtoType;    /* 1 KarvoII, 2 KarvoMFRW, 3 KarvoBNV, 4 KarvoRtsp, 0 other */
  char szDeviceName[64];
  unsigned char byVideoInType; /* 1 HD */
  char szIPLong[64];
  unsigned char bySnapMode;
  unsigned char byManufacturer;
  unsigned char byDeviceKind;
  unsigned char reserved[48];
} QVNET_DEC_ENCODER_INFO;

typedef struct _QVNET_DEC_TV_INFO { /* 3996 bytes */
  uint32_t dwTVIndex;
  uint32_t dwEnable;
  uint32_t dwChannelCount; /* at most 16 */
  QVNET_DEC_ENCODER_INFO stEncoder[16];
  unsigned char reserved[16];
} QVNET_DEC_TV_INFO;

typedef struct _QVNET_DEC_TOUR_COMBIN { /* 40 bytes */
  uint32_t dwCombinID;
  uint32_t dwSplitCount; /* at most 32 */
  unsigned char byDisChn[32];
} QVNET_DEC_TOUR_COMBIN;

typedef struct _QVNET_DEC_TOUR { /* 136 bytes */
  uint32_t dwInterval;
  uint32_t dwCombinCount; /* at most 64 */
  unsigned char byCombinID[64];
  unsigned char byCombinState[64];
} QVNET_DEC_TOUR;

typedef struct _QVNET_DEC_CHANNEL_STATE { /* 284 bytes */
  unsigned char byDisChn;
  unsigned char byState; /* 1 monitor, 2 playback, 3 decode tour */
  unsigned char byFrame;
  unsigned char reserved1;
  uint32_t dwDataTraffic;
  uint32_t dwDecodeTraffic;
  char szResolution[16];
  unsigned char reserved2[256];
} QVNET_DEC_CHANNEL_STATE;

/* Decoder playback of a recording by file (mode 0, at least 260 bytes) and by time
 * (mode 1, at least 116 bytes); both begin with the source device as in
 * QVNET_DEC_ENCODER_INFO. */
typedef struct _QVNET_DEC_PLAYBACK_SOURCE { /* 52 bytes */
  char szIP[16];
  uint16_t wPort;
  unsigned char byEnable;
  unsigned char byDisChn;
  char szUserName[16];
  char szPassword[16];
} QVNET_DEC_PLAYBACK_SOURCE;
typedef struct _QVNET_DEC_PLAYBACK_FILE { /* 260 bytes */
  QVNET_DEC_PLAYBACK_SOURCE stSource;
  QVNET_RECORDFILE_INFO stFile;
  unsigned char reserved[12];
} QVNET_DEC_PLAYBACK_FILE;
typedef struct _QVNET_DEC_PLAYBACK_TIME { /* 116 bytes */
  QVNET_DEC_PLAYBACK_SOURCE stSource;
  uint32_t dwChannel;
  QVNET_DATE_TIME stStart;
  QVNET_DATE_TIME stEnd;
  unsigned char reserved[12];
} QVNET_DEC_PLAYBACK_TIME;

/* ---- Extended configuration: text-parameter commands 37 to 42, 48, 49, 53, 54, 56 and
 * 64 to 70 (handlers in src/control/dev_config_ex_text_*.cpp) ----
 * Integers are 32-bit little-endian, texts NUL-terminated; bytes marked reserved are
 * zero after a read and ignored by a write. */
#define QVNET_DEV_CMD_IPFILTER_CFG            37  /* QVNET_DEV_IPFILTER_CFG, 6740 bytes */
#define QVNET_DEV_CMD_TALK_ENCODE_CFG         38  /* QVNET_DEV_TALK_ENCODE_CFG, 268 bytes */
#define QVNET_DEV_CMD_TYPE_VALUE_CFG          39  /* QVNET_DEV_TYPE_VALUE_CFG, 140 bytes */
#define QVNET_DEV_CMD_MSG_RECEIVERS_CFG       40  /* QVNET_DEV_MSG_RECEIVERS_CFG, 3468 bytes */
#define QVNET_DEV_CMD_MSG_SENDERS_CFG         41  /* QVNET_DEV_MSG_SENDERS_CFG, 3468 bytes */
#define QVNET_DEV_CMD_CALLERS_CFG             42  /* QVNET_DEV_CALLERS_CFG, 3468 bytes */
#define QVNET_DEV_CMD_SNIFFER_CFG             48  /* QVNET_DEV_SNIFFER_CFG, 2400 bytes; channel = group - 1 */
#define QVNET_DEV_CMD_DOWNLOAD_RATE_CFG       49  /* QVNET_DEV_DOWNLOAD_RATE_CFG, 4 bytes */
#define QVNET_DEV_CMD_VIDEO_FORMAT_CFG        53  /* QVNET_DEV_VIDEO_FORMAT_CFG, 272 bytes */
#define QVNET_DEV_CMD_INTELLIGENT_GENERAL_CFG 54  /* QVNET_DEV_INTELLIGENT_GENERAL_CFG, 9796 bytes */
#define QVNET_DEV_CMD_OSD_PORT_CFG            56  /* QVNET_DEV_OSD_PORT_CFG, 72 bytes */
#define QVNET_DEV_CMD_DECODER_ENCODER_CFG     64  /* QVNET_DEV_DECODER_ENCODER_CFG, 7956 bytes */
#define QVNET_DEV_CMD_MARGIN_CFG              65  /* QVNET_DEV_MARGIN_CFG, 144 bytes, one channel */
#define QVNET_DEV_CMD_VEHICLE_CFG             66  /* QVNET_DEV_VEHICLE_CFG, 532 bytes */
#define QVNET_DEV_CMD_ATM_OVERLAP_GENERAL     67  /* QVNET_DEV_ATM_OVERLAP_GENERAL, 1316 bytes, read only */
#define QVNET_DEV_CMD_ATM_OVERLAP_CFG         68  /* QVNET_DEV_ATM_OVERLAP_CFG, 304 bytes */
#define QVNET_DEV_CMD_DECODE_TOUR_CFG         69  /* QVNET_DEV_DECODE_TOUR_CFG, 17668 bytes; channel = display */
#define QVNET_DEV_CMD_SIP_CFG                 70  /* QVNET_DEV_SIP_CFG, 1560 bytes */

#define QVNET_DEV_IPFILTER_MAX    200  /* addresses per list of QVNET_DEV_IPFILTER_CFG */
#define QVNET_DEV_MSG_LIST_MAX    100  /* entries of the message lists (commands 40 to 42) */
#define QVNET_DEV_SNIFFER_FRAMES  6
#define QVNET_DEV_SNIFFER_CONTENTS 8
#define QVNET_DEV_DECODER_CHANNELS 32  /* decoder channels of QVNET_DEV_DECODER_ENCODER_CFG */
#define QVNET_DEV_DECODE_TOUR_MAX 64   /* entries of QVNET_DEV_DECODE_TOUR_CFG */
#define QVNET_DEV_INTELLIGENT_CHANNELS 16
#define QVNET_DEV_INTELLIGENT_PRESETS 144
#define QVNET_DEV_ATM_PROTOCOLS   39

/* Command 37: banned and trusted addresses (dotted texts of at most 15 characters). */
typedef struct _QVNET_DEV_IPFILTER_CFG {
  uint32_t dwSize;                                  /* 0: 6740 after a read */
  int32_t nEnable;                                  /* 4 */
  int32_t nType;                                    /* 8: filter type */
  uint32_t dwBannedNum;                             /* 12: 0..200 */
  char szBannedIP[QVNET_DEV_IPFILTER_MAX][16];      /* 16 */
  unsigned char reserved1[32];                      /* 3216 */
  uint32_t dwTrustNum;                              /* 3248: 0..200 */
  char szTrustIP[QVNET_DEV_IPFILTER_MAX][16];       /* 3252 */
  unsigned char reserved2[288];                     /* 6452 */
} QVNET_DEV_IPFILTER_CFG;

/* Command 38: talk encoding. A write of compression 0 sends 1. */
typedef struct _QVNET_DEV_TALK_ENCODE_CFG {
  uint32_t dwSize;               /* 0: 268 after a read */
  int32_t nCompression;          /* 4 */
  int32_t nMode;                 /* 8 */
  unsigned char reserved[256];   /* 12 */
} QVNET_DEV_TALK_ENCODE_CFG;

/* Command 39: a type and a value. */
typedef struct _QVNET_DEV_TYPE_VALUE_CFG {
  uint32_t dwSize;               /* 0: 140 after a read */
  int32_t nType;                 /* 4 */
  int32_t nValue;                /* 8 */
  unsigned char reserved[128];   /* 12 */
} QVNET_DEV_TYPE_VALUE_CFG;

/* Command 40: message receivers, with a type and a title in the host's code page. */
typedef struct _QVNET_DEV_MSG_RECEIVERS_CFG {
  uint32_t dwSize;                                  /* 0: 3468 after a read */
  int32_t nEnable;                                  /* 4 */
  uint32_t dwCount;                                 /* 8: 0..100 */
  char szReceivers[QVNET_DEV_MSG_LIST_MAX][32];     /* 12: at most 31 characters each */
  uint8_t byType;                                   /* 3212 */
  char szTitle[32];                                 /* 3213 */
  unsigned char reserved[223];                      /* 3245 */
} QVNET_DEV_MSG_RECEIVERS_CFG;

/* Commands 41 (senders) and 42 (callers): a list of texts. */
typedef struct _QVNET_DEV_MSG_LIST_CFG {
  uint32_t dwSize;                                  /* 0: 3468 after a read */
  int32_t nEnable;                                  /* 4 */
  uint32_t dwCount;                                 /* 8: 0..100 */
  char szList[QVNET_DEV_MSG_LIST_MAX][32];          /* 12: at most 31 characters each */
  unsigned char reserved[256];                      /* 3212 */
} QVNET_DEV_MSG_LIST_CFG;
typedef QVNET_DEV_MSG_LIST_CFG QVNET_DEV_MSG_SENDERS_CFG;
typedef QVNET_DEV_MSG_LIST_CFG QVNET_DEV_CALLERS_CFG;

/* Command 48: one network sniffer group (channel argument = group number - 1). */
typedef struct _QVNET_DEV_SNIFFER_CONTENT {
  int32_t nOffset;               /* 0 */
  int32_t nOffset2;              /* 4 */
  int32_t nLength;               /* 8 */
  int32_t nLength2;              /* 12 */
  char szKeyTitle[24];           /* 16: at most 23 characters */
} QVNET_DEV_SNIFFER_CONTENT;

typedef struct _QVNET_DEV_SNIFFER_FRAME {
  int32_t nOffset;                                          /* 0 */
  int32_t nLength;                                          /* 4 */
  char szKey[16];                                           /* 8: at most 15 characters */
  QVNET_DEV_SNIFFER_CONTENT stContent[QVNET_DEV_SNIFFER_CONTENTS]; /* 24 */
} QVNET_DEV_SNIFFER_FRAME;

typedef struct _QVNET_DEV_SNIFFER_CFG {
  char szSrcIP[16];                                         /* 0 */
  int32_t nSrcPort;                                         /* 16 */
  char szDestIP[16];                                        /* 20 */
  int32_t nDestPort;                                        /* 36 */
  QVNET_DEV_SNIFFER_FRAME stFrame[QVNET_DEV_SNIFFER_FRAMES]; /* 40 */
  int32_t nDisplayPosition;                                 /* 2104 */
  int32_t nChannelMask;                                     /* 2108 */
  int32_t nDateScopeEnable;                                 /* 2112 */
  int32_t nProtocolEnable;                                  /* 2116: 0 or 1 */
  char szProtocolName[20];                                  /* 2120: at most 19 characters */
  int32_t nSnifferMode;                                     /* 2140 */
  unsigned char reserved[256];                              /* 2144 */
} QVNET_DEV_SNIFFER_CFG;

/* Command 49: the download rate. */
typedef struct _QVNET_DEV_DOWNLOAD_RATE_CFG {
  uint32_t dwDownloadRate;
} QVNET_DEV_DOWNLOAD_RATE_CFG;

/* Command 53: video standards (bit 0 PAL, bit 1 NTSC) and resolutions (bit n). A
 * write sends the two defaults. */
typedef struct _QVNET_DEV_VIDEO_FORMAT_CFG {
  uint32_t dwSupportStandard;    /* 0 */
  uint32_t dwDefaultStandard;    /* 4 */
  uint32_t dwSupportResolution;  /* 8 */
  uint32_t dwDefaultResolution;  /* 12 */
  unsigned char reserved[256];   /* 16 */
} QVNET_DEV_VIDEO_FORMAT_CFG;

/* Command 54: per-channel intelligent-analysis settings. */
typedef struct _QVNET_DEV_INTELLIGENT_PRESET {
  uint8_t byNumber;              /* 0 */
  uint8_t byEnable;              /* 1: 0 or 1 */
  uint8_t reserved[2];           /* 2 */
} QVNET_DEV_INTELLIGENT_PRESET;

typedef struct _QVNET_DEV_INTELLIGENT_CHANNEL {
  char szName[16];                                              /* 0: at most 15 characters */
  int32_t nValue;                                               /* 16 */
  QVNET_DEV_INTELLIGENT_PRESET stPreset[QVNET_DEV_INTELLIGENT_PRESETS]; /* 20 */
} QVNET_DEV_INTELLIGENT_CHANNEL;

typedef struct _QVNET_DEV_INTELLIGENT_GENERAL_CFG {
  int32_t nPresetNum;                                                   /* 0: presets per channel */
  QVNET_DEV_INTELLIGENT_CHANNEL stChannel[QVNET_DEV_INTELLIGENT_CHANNELS]; /* 4 */
  unsigned char reserved[256];                                          /* 9540 */
} QVNET_DEV_INTELLIGENT_GENERAL_CFG;

/* Command 56: the overlay port. */
typedef struct _QVNET_DEV_OSD_PORT_CFG {
  int32_t nEnable;               /* 0: 0 or 1 */
  int32_t nPort;                 /* 4 */
  unsigned char reserved[64];    /* 8 */
} QVNET_DEV_OSD_PORT_CFG;

/* Command 64: a decoder's abilities and the source of each decoder channel. A write
 * switches the first dwChannelNum channels (at most 32) to their sources. */
typedef struct _QVNET_DEV_DECODER_ENCODER_CFG {
  int32_t nChannelNum;                                          /* 0 */
  QVNET_DEC_ENCODER_INFO stEncoder[QVNET_DEV_DECODER_CHANNELS]; /* 4 */
  uint8_t byHDAbility;                                          /* 7940 */
  uint8_t byTVAdjust;                                           /* 7941 */
  uint8_t byTourMaxChn;                                         /* 7942 */
  uint8_t byRemotePTZControl;                                   /* 7943 */
  unsigned char reserved[12];                                   /* 7944 */
} QVNET_DEV_DECODER_ENCODER_CFG;

/* Command 65: the margins of one channel. */
typedef struct _QVNET_DEV_MARGIN_CFG {
  int32_t nTop;                  /* 0 */
  int32_t nBottom;               /* 4 */
  int32_t nLeft;                 /* 8 */
  int32_t nRight;                /* 12 */
  unsigned char reserved[128];   /* 16 */
} QVNET_DEV_MARGIN_CFG;

/* Command 66: vehicle power settings; no-disk action 1 "Ignore", 2 "Reboot". */
typedef struct _QVNET_DEV_VEHICLE_CFG {
  int32_t nAutoBootEnable;       /* 0: 0 or 1 */
  int32_t nAutoBootDay;          /* 4 */
  int32_t nAutoShutDownEnable;   /* 8: 0 or 1 */
  int32_t nAutoShutDownDay;      /* 12 */
  int32_t nShutDownDelayTime;    /* 16 */
  int32_t nNoDiskAction;         /* 20 */
  unsigned char reserved[508];   /* 24 */
} QVNET_DEV_VEHICLE_CFG;

/* Command 67 (read only): data sources offered (1 network, 2 serial port, summed) and
 * the protocol names. */
typedef struct _QVNET_DEV_ATM_OVERLAP_GENERAL {
  uint32_t dwDataSource;                           /* 0 */
  char szProtocol[QVNET_DEV_ATM_PROTOCOLS][33];    /* 4: at most 32 characters */
  unsigned char reserved[25];                      /* 1291 */
} QVNET_DEV_ATM_OVERLAP_GENERAL;

/* Command 68: the overlay in use. Data source 1 "Net", 2 "Com"; mode bit 0 preview,
 * bit 1 encode; location 1 left top, 2 left bottom, 3 right top, 4 right bottom. */
typedef struct _QVNET_DEV_ATM_OVERLAP_CFG {
  int32_t nDataSource;           /* 0 */
  char szProtocol[36];           /* 4: at most 32 characters */
  uint32_t dwChannelMask;        /* 40 */
  uint8_t byMode;                /* 44 */
  uint8_t byLocation;            /* 45 */
  unsigned char reserved[258];   /* 46 */
} QVNET_DEV_ATM_OVERLAP_CFG;

/* Command 69: the tour of one display channel (channel argument, numbered from 0). */
typedef struct _QVNET_DEV_DECODE_TOUR_ITEM {
  char szIP[128];                /* 0: at most 15 characters are read back */
  int32_t nPort;                 /* 128 */
  int32_t nDstChn;               /* 132 */
  int32_t nPicType;              /* 136: 0 main, 1 second stream */
  char szUserName[32];           /* 140 */
  char szPassword[32];           /* 172 */
  int32_t nInterval;             /* 204 */
  unsigned char reserved[64];    /* 208 */
} QVNET_DEV_DECODE_TOUR_ITEM;

typedef struct _QVNET_DEV_DECODE_TOUR_CFG {
  uint32_t dwCount;                                         /* 0: 0..64 */
  QVNET_DEV_DECODE_TOUR_ITEM stItem[QVNET_DEV_DECODE_TOUR_MAX]; /* 4 */
  unsigned char reserved[256];                              /* 17412 */
} QVNET_DEV_DECODE_TOUR_CFG;

/* Command 70: SIP settings. Reads and writes need a wait above 0. */
typedef struct _QVNET_DEV_SIP_CFG {
  int32_t nUnregisterOnReboot;   /* 0 */
  char szAccountName[64];        /* 4 */
  char szSIPServer[128];         /* 68 */
  char szProxy[128];             /* 196 */
  int32_t nUserID;               /* 324 */
  int32_t nAuthID;               /* 328 */
  char szAuthPassword[64];       /* 332 */
  char szSTUNServer[128];        /* 396 */
  int32_t nRegExpiration;        /* 524 */
  int32_t nLocalSIPPort;         /* 528 */
  int32_t nLocalRTPPort;         /* 532 */
  unsigned char reserved[1024];  /* 536 */
} QVNET_DEV_SIP_CFG;

/* QVNET_SYSINFO_STREAM_PROTOCOL: word 0 the stream-media protocol (0 none, 1 SIP,
 * 2 RTSP), the rest zero. */
typedef struct _QVNET_SYSINFO_STREAM_MEDIA {
  int32_t nProtocol;
  unsigned char reserved[16];
} QVNET_SYSINFO_STREAM_MEDIA;

/* The device's verdict on an asynchronous decoder operation (kind 1 TV screen control,
 * 2 encoder switch, 3 decoder playback): 36 bytes, words 0, 3 and 4 as the device
 * sent them. Valid during the call only. */
typedef void(QVNET_CALL *QVNET_OPERATE_CALLBACK)(int32_t nKind, void *pResult, QVNET_USER dwUser);
/* A decoder playback's position report (three words as the device sent them). */
typedef void(QVNET_CALL *QVNET_DEC_PLAYBACK_POS_CALLBACK)(QVNET_HANDLE lLoginID, uint32_t dwWord1,
                                                           uint32_t dwWord2, uint32_t dwWord3, QVNET_USER dwUser);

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
/* Writes the channel names from 32-byte slots in the host's code page, channel 0
 * first (nLength at least 512 bytes), in the form the device keeps them. The device's
 * answer is not awaited: read the names back to see what it took. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetupChannelName(QVNET_HANDLE lLoginID, const char *pChannelName,
                                                       int32_t nLength);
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

/* ---- Device state, overlay text, platform blocks, serial ports ---- */

/* Reads one kind of device state (QVNET_DEVSTATE_*) into the buffer; *lpBytesReturned
 * receives the length written. For type 12 *lpBytesReturned carries the channel on
 * entry. TRUE for a result of 0 or 1. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDevState(QVNET_HANDLE lLoginID, int32_t nType, void *lpOutBuffer,
                                                    uint32_t dwOutBufferSize, uint32_t *lpBytesReturned,
                                                    int32_t nWaitTime);
/* Writes the overlay lines of a channel (0..31); TRUE once sent. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetupChannelOsdString(QVNET_HANDLE lLoginID, int32_t nChannel,
                                                            const QVNET_CHANNEL_OSD_STRING *lpOsd,
                                                            int32_t nSize);
/* Reads a configuration block of any type and index as the device sends it. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPlatFormInfo(QVNET_HANDLE lLoginID, uint32_t dwCommand, uint32_t dwIndex,
                                                      uint32_t dwReserved, void *lpOutBuffer,
                                                      uint32_t dwOutBufferSize, uint32_t *lpBytesReturned,
                                                      int32_t nWaitTime);
/* Writes a configuration block of any type and index; TRUE once sent. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPlatFormInfo(QVNET_HANDLE lLoginID, uint32_t dwCommand, uint32_t dwIndex,
                                                      uint32_t dwReserved, const void *lpInBuffer,
                                                      uint32_t dwInBufferSize, int32_t nWaitTime);
/* Reads the parameters of a transparent serial port. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryTransComParams(QVNET_HANDLE lLoginID, int32_t nComType,
                                                          QVNET_TRANSCOM_PARAM *lpParams, int32_t nWaitTime);

/* ---- TV-wall decoders ---- */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDecoderInfo(QVNET_HANDLE lLoginID, QVNET_DECODER_INFO *lpInfo,
                                                       int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDecoderTVInfo(QVNET_HANDLE lLoginID, int32_t nTV,
                                                         QVNET_DEC_TV_INFO *lpInfo, int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDecEncoderInfo(QVNET_HANDLE lLoginID, int32_t nDecoderChannel,
                                                          QVNET_DEC_ENCODER_INFO *lpInfo, int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDecTVOutEnable(QVNET_HANDLE lLoginID, unsigned char *pEnables,
                                                        int32_t nCount, int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetOperateCallBack(QVNET_HANDLE lLoginID, QVNET_OPERATE_CALLBACK cb,
                                                         QVNET_USER dwUser);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDecPlaybackPos(QVNET_HANDLE lLoginID, QVNET_DEC_PLAYBACK_POS_CALLBACK cb,
                                                        QVNET_USER dwUser);
/* Asynchronous: the operation id (nonzero), or 0; the verdict reaches the operate
 * callback. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_CtrlDecTVScreen(QVNET_HANDLE lLoginID, int32_t nTV, int32_t nThird,
                                                        int32_t nSplitMode, unsigned char *pChannels,
                                                        int32_t nChannelCount, QVNET_USER dwCallerWord);
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_SwitchDecTVEncoder(QVNET_HANDLE lLoginID, int32_t nDecoderChannel,
                                                           const QVNET_DEC_ENCODER_INFO *lpEncoder,
                                                           QVNET_USER dwCallerWord);
/* The new combination id, or -1 for an empty reply. */
QVNET_API int32_t QVNET_CALL QVNET_AddTourCombin(QVNET_HANDLE lLoginID, int32_t nTV, int32_t nSplitMode,
                                                 unsigned char *pChannels, int32_t nChannelCount,
                                                 int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_DelTourCombin(QVNET_HANDLE lLoginID, int32_t nTV, int32_t nCombinID,
                                                    int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetTourCombin(QVNET_HANDLE lLoginID, int32_t nTV, int32_t nCombinID,
                                                    int32_t nSplitMode, unsigned char *pChannels,
                                                    int32_t nChannelCount, int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryTourCombin(QVNET_HANDLE lLoginID, int32_t nTV, int32_t nCombinID,
                                                      QVNET_DEC_TOUR_COMBIN *lpCombin, int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDecoderTour(QVNET_HANDLE lLoginID, int32_t nTV,
                                                     const QVNET_DEC_TOUR *lpTour, int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDecoderTour(QVNET_HANDLE lLoginID, int32_t nTV, QVNET_DEC_TOUR *lpTour,
                                                       int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDecChannelFlux(QVNET_HANDLE lLoginID, int32_t nDecoderChannel,
                                                          QVNET_DEC_CHANNEL_STATE *lpState, int32_t nWaitTime);
/* Mode 0 by file (QVNET_DEC_PLAYBACK_FILE), 1 by time (QVNET_DEC_PLAYBACK_TIME). */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_DecTVPlayback(QVNET_HANDLE lLoginID, int32_t nSecond, int32_t nMode,
                                                      void *lpRecord, int32_t nRecordSize, QVNET_USER dwCallerWord);
/* Commands 0..3; command 0 is sent without waiting. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_CtrlDecPlayback(QVNET_HANDLE lLoginID, int32_t nDecoderChannel,
                                                      int32_t nCommand, int32_t nValue, int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_CtrlDecoderTour(QVNET_HANDLE lLoginID, int32_t nDecoderChannel,
                                                      int32_t nCommand, int32_t nWaitTime);

QVNET_EXTERN_C_END


#endif /* QVNETSDK_CONFIG_H */
