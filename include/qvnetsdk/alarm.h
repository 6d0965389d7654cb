/*
 * qvnetsdk: alarms and analytics events.
 *
 * Alarm listening, the alarm listen service, GPS, analytics alarm subscriptions,
 * snapshots and alarm-record download: records, callback types and exports.
 *
 * Included by qvnetsdk.h; compiles on its own, as C and as C++, after the base
 * header, which it includes itself. New records go above the exports, before the
 * first function that takes them.
 */
#ifndef QVNETSDK_ALARM_H
#define QVNETSDK_ALARM_H

#include "qvnetsdk/base.h"

/* ===================================================================== */
/* Alarm listening: messages of logged-in devices                        */
/* ===================================================================== */

/* Commands of the alarms a listened device reports (QVNET_StartListen), handed to
 * the host's QVNET_MESSAGE_CALLBACK with the data described beside each. "Mask
 * bytes n" is one byte per input or channel, 1 while its alarm is on, 0 otherwise. */
#define QVNET_MSG_ALARM_1100            0x1100 /* 104 bytes as the device sent them */
#define QVNET_MSG_ALARM_1101            0x1101 /* 16 bytes as sent */
#define QVNET_MSG_ALARM_1102            0x1102 /* the device's byte as a 32-bit word */
#define QVNET_MSG_ALARM_1103            0x1103 /* 4 bytes as sent */
#define QVNET_MSG_ALARM_1104            0x1104 /* mask bytes 16 */
#define QVNET_MSG_ALARM_1105            0x1105 /* 16 bytes as sent */
#define QVNET_MSG_IVA_ALARM             0x1106 /* analytics alarm header, 300 bytes or more */
#define QVNET_MSG_IVA_STAFFCOUNT_ALARM  0x1107 /* people counting header, 840 bytes or more */
#define QVNET_MSG_IVA_PLATEID_ALARM     0x1108 /* number-plate header, 392 bytes or more */
#define QVNET_MSG_ALARM_INPUT           0x2101 /* per alarm input: mask bytes 16, or one
                                                  byte per input of a larger device */
#define QVNET_MSG_ALARM_2102            0x2102 /* per channel, as QVNET_MSG_ALARM_INPUT */
#define QVNET_MSG_ALARM_2103            0x2103 /* per channel */
#define QVNET_MSG_ALARM_2104            0x2104 /* per channel */
#define QVNET_MSG_ALARM_2105            0x2105 /* mask bytes 16 */
#define QVNET_MSG_ALARM_2106            0x2106 /* mask bytes 1 */
#define QVNET_MSG_ALARM_2107            0x2107 /* mask bytes 32 */
#define QVNET_MSG_ALARM_210A            0x210A /* mask bytes 16 */
#define QVNET_MSG_ALARM_210B            0x210B /* mask bytes 16 */
#define QVNET_MSG_ALARM_210C            0x210C /* mask bytes 16 */
#define QVNET_MSG_AUDIO_ALARM           0x210D /* QVNET_AUDIO_ALARM_LIST */
#define QVNET_MSG_ALARM_210E            0x210E /* QVNET_ALARM_ENTRY_LIST */
#define QVNET_MSG_DECODER_ABILITY       0x210F /* one byte */
#define QVNET_MSG_FIBER_STATE           0x2110 /* QVNET_FIBER_STATE */
#define QVNET_MSG_ALARM_2111            0x2111 /* mask bytes 16 */
#define QVNET_MSG_ALARM_2112            0x2112 /* mask bytes 16 */
#define QVNET_MSG_ALARM_2113            0x2113 /* one byte */
#define QVNET_MSG_DSP_STATE             0x2114 /* QVNET_DSP_STATE */
#define QVNET_MSG_CHANNEL_LIST          0x2116 /* QVNET_CHANNEL_LIST_ENTRY per entry */
#define QVNET_MSG_ALARM_2117            0x2117 /* no data */
#define QVNET_MSG_ALARM_2118            0x2118 /* no data */

/* Commands of the alarm listen service (QVNET_SERVICE_CALLBACK). */
#define QVNET_MSG_SERVICE_DEVICE_INFO   0x0002 /* QVNET_SERVICE_DEVICE_INFO */
#define QVNET_MSG_TEXT_ALARM_1          0x4000 /* QVNET_SERVICE_TEXT_ALARM, kinds 1 to 7 */
#define QVNET_MSG_TEXT_ALARM_2          0x4001
#define QVNET_MSG_TEXT_ALARM_3          0x4002
#define QVNET_MSG_TEXT_ALARM_4          0x4003
#define QVNET_MSG_TEXT_ALARM_5          0x4004
#define QVNET_MSG_TEXT_ALARM_6          0x4005
#define QVNET_MSG_TEXT_ALARM_7          0x4006
#define QVNET_MSG_TEXT_DEALARM          0x400B /* QVNET_SERVICE_TEXT_ALARM with its index */
#define QVNET_MSG_TEXT_GLOBAL_IP        0x400C /* QVNET_SERVICE_TEXT_ALARM, the global IP */
/* The binary alarms of the service use the codes QVNET_MSG_ALARM_INPUT to
 * QVNET_MSG_ALARM_2107 and QVNET_MSG_ALARM_210E with the layouts above (kinds 1
 * to 5 mask bytes 16, kind 6 one byte 1, kind 7 mask bytes 32). */

/* Entries a device listed (QVNET_MSG_ALARM_210E), 164 bytes: the number of entries
 * the record holds (at most 20), then the entries as the device sent them. */
typedef struct _QVNET_ALARM_ENTRY_LIST {
  uint32_t dwCount;
  unsigned char byEntry[20][8];
} QVNET_ALARM_ENTRY_LIST;

/* Fibre states (QVNET_MSG_FIBER_STATE), 260 bytes. */
typedef struct _QVNET_FIBER_STATE {
  uint32_t dwCount;          /* states that follow, at most 256 */
  unsigned char byState[256];
} QVNET_FIBER_STATE;

/* DSP state (QVNET_MSG_DSP_STATE), 40 bytes. */
typedef struct _QVNET_DSP_STATE {
  int32_t nDspState;         /* 0 when the device reported none */
  uint32_t dwErrorMask;      /* bit e for each error number e (mod 32) */
  uint32_t dwDecodeChannel;  /* bit c-1 for each decode channel c (mod 32) */
  unsigned char byReserved[28];
} QVNET_DSP_STATE;

/* One channel of a channel list (QVNET_MSG_CHANNEL_LIST), 16 bytes. */
typedef struct _QVNET_CHANNEL_LIST_ENTRY {
  uint32_t dwChannel;
  unsigned char byReserved[12];
} QVNET_CHANNEL_LIST_ENTRY;

/* One audio alarm (QVNET_AUDIO_ALARM_LIST), 268 bytes. */
typedef struct _QVNET_AUDIO_ALARM_ENTRY {
  uint32_t dwNumber;
  uint32_t bHigh;            /* 1 for "Audio-High" */
  unsigned char byReserved[260];
} QVNET_AUDIO_ALARM_ENTRY;

/* Audio alarms (QVNET_MSG_AUDIO_ALARM), 8580 bytes. */
typedef struct _QVNET_AUDIO_ALARM_LIST {
  uint32_t dwCount;          /* entries that follow, at most 32 */
  QVNET_AUDIO_ALARM_ENTRY struEntry[32];
} QVNET_AUDIO_ALARM_LIST;

QVNET_STATIC_ASSERT(sizeof(QVNET_ALARM_ENTRY_LIST) == 164, "entry list is 164 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_FIBER_STATE) == 260, "fibre state is 260 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_DSP_STATE) == 40, "DSP state is 40 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_CHANNEL_LIST_ENTRY) == 16, "channel entry is 16 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_AUDIO_ALARM_LIST) == 8580, "audio alarm list is 8580 bytes");

/* ===================================================================== */
/* The alarm listen service: devices that push alarms to the host        */
/* ===================================================================== */

/* A text alarm pushed to the service (QVNET_MSG_TEXT_ALARM_*, QVNET_MSG_TEXT_DEALARM,
 * QVNET_MSG_TEXT_GLOBAL_IP and command 0 for kind 8), 340 bytes. Every text is
 * NUL-terminated inside its field. */
typedef struct _QVNET_SERVICE_TEXT_ALARM {
  int32_t lCommand;          /* the callback's command */
  int32_t nAlarmChannel;     /* "alarm channel", 0 when absent */
  char szIp[16];             /* the peer's address; "Global IP" for the global-IP alarm */
  char szDomain[256];        /* "Domain name", in the host's code page */
  int32_t nPort;             /* the peer's port */
  char szTime[40];           /* "Time" as sent */
  unsigned char byDeAlarmIndex; /* "DeAlarm index" (QVNET_MSG_TEXT_DEALARM) */
  unsigned char byReserved[15];
} QVNET_SERVICE_TEXT_ALARM;

/* A device report pushed to the service (QVNET_MSG_SERVICE_DEVICE_INFO), 364 bytes. */
typedef struct _QVNET_SERVICE_DEVICE_INFO {
  char szDomain[256];        /* "Domain", in the host's code page */
  char szIp[16];             /* the peer's address */
  int32_t nPort;             /* "Port", 0 when absent */
  char szSerial[48];         /* "Serial" */
  char szTime[40];           /* "Time" */
} QVNET_SERVICE_DEVICE_INFO;

QVNET_STATIC_ASSERT(sizeof(QVNET_SERVICE_TEXT_ALARM) == 340, "text alarm is 340 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_TEXT_ALARM, nPort) == 280, "text alarm port at 280");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_TEXT_ALARM, byDeAlarmIndex) == 324, "de-alarm index at 324");
QVNET_STATIC_ASSERT(sizeof(QVNET_SERVICE_DEVICE_INFO) == 364, "device report is 364 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_SERVICE_DEVICE_INFO, szSerial) == 276, "serial at 276");

/* A message pushed to the service: the service's handle, the peer's address and
 * port (low 16 bits), a QVNET_MSG_* command and its data, valid during the call
 * only. Runs on an engine thread, straight from the connection's receive. */
typedef QVNET_BOOL(QVNET_CALL *QVNET_SERVICE_CALLBACK)(QVNET_HANDLE lHandle, const char *pchIP, int32_t nPort,
                                                       int32_t lCommand, const char *pBuf, uint32_t dwBufLen,
                                                       QVNET_USER dwUser);

/* ===================================================================== */
/* GPS positions                                                         */
/* ===================================================================== */

/* A position report, 136 bytes. */
typedef struct _QVNET_GPS_INFO {
  int32_t nYear, nMonth, nDay, nHour, nMinute, nSecond; /* field 5, YYYYMMDDhhmmss */
  unsigned char byReserved1[56];
  double dField1;            /* 80: field 1 */
  double dField0;            /* 88: field 0 */
  double dField3;            /* 96: field 3 */
  double dField4;            /* 104: field 4 */
  double dField2;            /* 112: field 2 */
  int16_t nField8;           /* 120: field 8 */
  int16_t nReserved2;
  int32_t bField6;           /* 124: 1 when field 6 begins with "1" */
  int32_t bField7;           /* 128: 1 when field 7 begins with "1" */
  int32_t nReserved3;
} QVNET_GPS_INFO;

QVNET_STATIC_ASSERT(sizeof(QVNET_GPS_INFO) == 136, "GPS record is 136 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_GPS_INFO, dField1) == 80, "first double at 80");
QVNET_STATIC_ASSERT(offsetof(QVNET_GPS_INFO, nField8) == 120, "field 8 at 120");
QVNET_STATIC_ASSERT(offsetof(QVNET_GPS_INFO, bField7) == 128, "field 7 flag at 128");

/* A position of a subscribed device: the engine's first value, the record, the
 * user word. Runs on an engine thread. */
typedef void(QVNET_CALL *QVNET_GPS_CALLBACK)(QVNET_HANDLE lHandle, QVNET_GPS_INFO struGps, QVNET_USER dwUser);

/* ===================================================================== */
/* Analytics debug records                                               */
/* ===================================================================== */

/* The device's debug records, passed on as received (all zero when the device sent
 * a record of another length). */
typedef struct _QVNET_IVA_ALARM_DEBUG {
  unsigned char byData[20];
} QVNET_IVA_ALARM_DEBUG;
typedef struct _QVNET_IVA_SSB_ALARM_DEBUG {
  unsigned char byData[244];
} QVNET_IVA_SSB_ALARM_DEBUG;
typedef struct _QVNET_IVA_BZS_ALARM_DEBUG {
  unsigned char byData[244];
} QVNET_IVA_BZS_ALARM_DEBUG;
typedef struct _QVNET_IVA_FACE_ALARM_DEBUG {
  unsigned char byData[244];
} QVNET_IVA_FACE_ALARM_DEBUG;
typedef struct _QVNET_IVA_STAFF_ALARM_DEBUG {
  unsigned char byData[732];
} QVNET_IVA_STAFF_ALARM_DEBUG;

QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_ALARM_DEBUG) == 20, "debug record is 20 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_SSB_ALARM_DEBUG) == 244, "SSB debug record is 244 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_STAFF_ALARM_DEBUG) == 732, "staff debug record is 732 bytes");

/* A debug record: the engine's two values, the record, the user word (one user word
 * serves all five kinds: the last setter's). Runs on an engine thread. */
typedef void(QVNET_CALL *QVNET_ALARM_DEBUG_CALLBACK)(QVNET_HANDLE lHandle, int32_t nValue,
                                                     QVNET_IVA_ALARM_DEBUG struDebug, QVNET_USER dwUser);
typedef void(QVNET_CALL *QVNET_SSB_ALARM_DEBUG_CALLBACK)(QVNET_HANDLE lHandle, int32_t nValue,
                                                         QVNET_IVA_SSB_ALARM_DEBUG struDebug, QVNET_USER dwUser);
typedef void(QVNET_CALL *QVNET_BZS_ALARM_DEBUG_CALLBACK)(QVNET_HANDLE lHandle, int32_t nValue,
                                                         QVNET_IVA_BZS_ALARM_DEBUG struDebug, QVNET_USER dwUser);
typedef void(QVNET_CALL *QVNET_FACE_ALARM_DEBUG_CALLBACK)(QVNET_HANDLE lHandle, int32_t nValue,
                                                          QVNET_IVA_FACE_ALARM_DEBUG struDebug, QVNET_USER dwUser);
typedef void(QVNET_CALL *QVNET_STAFF_ALARM_DEBUG_CALLBACK)(QVNET_HANDLE lHandle, int32_t nValue,
                                                           QVNET_IVA_STAFF_ALARM_DEBUG struDebug,
                                                           QVNET_USER dwUser);

/* ===================================================================== */
/* Analytics alarm uploads: records, pictures and video clips            */
/* ===================================================================== */

/* The common head of every analytics alarm header (the device's bytes follow it and
 * are passed on unchanged). */
#define QVNET_IVA_ALARM_HEAD                                                         \
  uint32_t dwSize;         /* 0: the device's own word (see the user records)  */ \
  uint32_t dwAlarmID;      /* 4: the alarm's number on its device, nonzero      */ \
  unsigned char byRes1[4]; /* 8 */                                                \
  uint16_t wAlarmType;     /* 12: the alarm type (26-39 ATM, 51-52 plates, 55   */ \
                           /*     parking, 61-64 counting, 71-82 SSB, 101-115   */ \
                           /*     BZS, 131-134 face)                            */ \
  unsigned char byRes2;    /* 14 */                                               \
  unsigned char byPicNum;  /* 15: the pictures the device sends for the alarm   */

/* The 300-byte header of the ATM, ATM-SSB, SSB, BZS and face alarms. */
typedef struct _QVNET_IVA_ALARM_INFO {
  QVNET_IVA_ALARM_HEAD
  unsigned char byData[284];
} QVNET_IVA_ALARM_INFO;
/* The 332-byte header of the parking alarms. */
typedef struct _QVNET_IVA_PARKING_ALARM_INFO {
  QVNET_IVA_ALARM_HEAD
  unsigned char byData[316];
} QVNET_IVA_PARKING_ALARM_INFO;
/* The 392-byte header of the number-plate alarms. */
typedef struct _QVNET_IVA_PLATEID_ALARM_INFO {
  QVNET_IVA_ALARM_HEAD
  unsigned char byData[376];
} QVNET_IVA_PLATEID_ALARM_INFO;
/* The 840-byte header of the people counting alarms. */
typedef struct _QVNET_IVA_STAFFCOUNT_ALARM_INFO {
  QVNET_IVA_ALARM_HEAD
  unsigned char byData[824];
} QVNET_IVA_STAFFCOUNT_ALARM_INFO;

/* One picture of an alarm; all zero where the alarm has no picture. The bytes are
 * valid during the callback only. */
typedef struct _QVNET_IVA_ALARM_PICTURE {
  uint32_t dwPicType;      /* the picture's kind as the device sent it */
  uint32_t dwPicIndex;     /* 0 to 4 */
  uint32_t dwPicLen;       /* bytes */
  unsigned char *pPicBuf;  /* the picture (a JPEG) */
} QVNET_IVA_ALARM_PICTURE;

#define QVNET_IVA_ALARM_MAX_PICTURES 8

/* The records the alarm callbacks get: the kind's header, then eight picture
 * entries in the order the pictures arrived. dwSize is the size of the record when
 * the device's header did not come, else the device's own first word. On 32-bit
 * Windows the entries follow the header directly (428, 460, 520 and 968 bytes). */
typedef struct _QVNET_IVA_ALARM_UP_RECORD {
  QVNET_IVA_ALARM_INFO struInfo;
  QVNET_IVA_ALARM_PICTURE struPicture[QVNET_IVA_ALARM_MAX_PICTURES];
} QVNET_IVA_ALARM_UP_RECORD;
typedef struct _QVNET_IVA_PARKING_ALARM_UP_RECORD {
  QVNET_IVA_PARKING_ALARM_INFO struInfo;
  QVNET_IVA_ALARM_PICTURE struPicture[QVNET_IVA_ALARM_MAX_PICTURES];
} QVNET_IVA_PARKING_ALARM_UP_RECORD;
typedef struct _QVNET_IVA_PLATEID_ALARM_UP_RECORD {
  QVNET_IVA_PLATEID_ALARM_INFO struInfo;
  QVNET_IVA_ALARM_PICTURE struPicture[QVNET_IVA_ALARM_MAX_PICTURES];
} QVNET_IVA_PLATEID_ALARM_UP_RECORD;
typedef struct _QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD {
  QVNET_IVA_STAFFCOUNT_ALARM_INFO struInfo;
  QVNET_IVA_ALARM_PICTURE struPicture[QVNET_IVA_ALARM_MAX_PICTURES];
} QVNET_IVA_STAFFCOUNT_ALARM_UP_RECORD;

QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_ALARM_INFO) == 300, "analytics alarm header is 300 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_PARKING_ALARM_INFO) == 332, "parking header is 332 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_PLATEID_ALARM_INFO) == 392, "plate header is 392 bytes");
QVNET_STATIC_ASSERT(sizeof(QVNET_IVA_STAFFCOUNT_ALARM_INFO) == 840, "counting header is 840 bytes");

/* A finished alarm: the login, the record of the subscription's kind (one of the
 * records above; the catch-all subscription always gives the counting record's
 * size, the header of the alarm's own kind at its start), the user word. The record
 * is the library's and valid during the call only. */
typedef void(QVNET_CALL *QVNET_IVA_ALARM_CALLBACK)(QVNET_HANDLE lLoginID, void *pAlarmInfo, QVNET_USER dwUser);

/* Clip states of the video callback. */
#define QVNET_IVA_CLIP_FIRST 1 /* the first frame of a clip */
#define QVNET_IVA_CLIP_FRAME 2 /* a further frame */
#define QVNET_IVA_CLIP_END   3 /* the clip ended: no frame, the last frame's time */

/* One whole media frame of an alarm clip (from its "QVAV" on) on stream 0 to 3,
 * with the frame's date-time; nAlarmID is -1. The frame is valid during the call
 * only. */
typedef void(QVNET_CALL *QVNET_IVA_ALARM_VIDEO_CALLBACK)(QVNET_HANDLE lLoginID, int32_t nAlarmID, int32_t nYear,
                                                        int32_t nMonth, int32_t nDay, int32_t nHour,
                                                        int32_t nMinute, int32_t nSecond, int32_t nState,
                                                        int32_t nStream, unsigned char *pFrame, uint32_t dwLen,
                                                        QVNET_USER dwUser);

QVNET_EXTERN_C_BEGIN

/* ---- Analytics alarm uploads ----
 * A device keeps one analytics alarm subscription: the latest of the exports below
 * wins. Alarm and video callbacks run on engine threads, on the library's event
 * thread or on a reassembly timer; they may call any export, QVNET_StopListen and
 * QVNET_Logout included. An alarm whose pictures do not all come is delivered with
 * those that did, 3 seconds per expected picture after its first piece. */
/* Subscribes the device to the catch-all subscription: its alarms of every kind go
 * to the callbacks set with a null login below. Starts alarm listening first. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_StartListen(QVNET_HANDLE lLoginID);
/* Subscribes the device to one kind with its alarm callback; with a null login
 * sets the catch-all subscription's callback of that kind instead (the ATM-SSB kind
 * has none: FALSE). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmATMIDVR(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_CALLBACK fAlarm,
                                                             QVNET_USER dwUser);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmStaffCountIDVR(QVNET_HANDLE lLoginID,
                                                                    QVNET_IVA_ALARM_CALLBACK fAlarm,
                                                                    QVNET_USER dwUser);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmPlateIdIDVR(QVNET_HANDLE lLoginID,
                                                                 QVNET_IVA_ALARM_CALLBACK fAlarm, QVNET_USER dwUser);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmSSBIDVR(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_CALLBACK fAlarm,
                                                             QVNET_USER dwUser);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmAtmSsbIDVR(QVNET_HANDLE lLoginID,
                                                                QVNET_IVA_ALARM_CALLBACK fAlarm, QVNET_USER dwUser);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmBZSIDVR(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_CALLBACK fAlarm,
                                                             QVNET_USER dwUser);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmFaceIDVR(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_CALLBACK fAlarm,
                                                              QVNET_USER dwUser);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ListenAlarmParkingIDVR(QVNET_HANDLE lLoginID,
                                                                 QVNET_IVA_ALARM_CALLBACK fAlarm, QVNET_USER dwUser);
/* The clip callback of a subscribed device (on the subscription of its device type
 * when the device has an alarm callback there, else on the catch-all one). TRUE for
 * a logged-in device. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAlarmUpVideoIDVR(QVNET_HANDLE lLoginID,
                                                              QVNET_IVA_ALARM_VIDEO_CALLBACK fVideo,
                                                              QVNET_USER dwUser);

QVNET_EXTERN_C_END

QVNET_EXTERN_C_BEGIN

/* ---- Alarm listening ---- */
/* Opens the device's alarm channel (once per device): its alarms then arrive as
 * messages (QVNET_SetDVRMessCallBack). TRUE also when already listening. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StartListen(QVNET_HANDLE lLoginID);
/* The same in the extended listening mode. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StartListenEx(QVNET_HANDLE lLoginID);
/* Stops listening and listens again in the extended mode with the given value. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SubcribleAlarmInfo(QVNET_HANDLE lLoginID, int32_t nParam);
/* Stops listening to the device and its analytics alarm subscriptions; TRUE for a
 * logged-in device (a device not listened to records QVNET_ERROR_INVALID_HANDLE). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopListen(QVNET_HANDLE lLoginID);

/* ---- The alarm listen service ----
 * Devices connect to the host's address and port and push alarms without a login:
 * the protocol has no authentication, so any peer that reaches the address can
 * push. Bind the service to an address only trusted devices reach. One service
 * runs at a time. */
/* The new service's handle; 0 when one already runs (the first keeps its
 * callback), -1 when the address could not be taken. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_StartService(uint16_t wPort, const char *pchIP,
                                                     QVNET_SERVICE_CALLBACK fService, QVNET_USER dwReserved,
                                                     QVNET_USER dwUser);
/* Stops the running service and closes its connections; FALSE for another handle.
 * No service callback runs once it has returned. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopService(QVNET_HANDLE lHandle);

/* ---- GPS ---- */
/* One callback for every subscribed device; null stops delivery. */
QVNET_API void QVNET_CALL QVNET_SetSubcribeGPSCallBack(QVNET_GPS_CALLBACK fGps, QVNET_USER dwUser);
/* Opens a new GPS subscription of the device (replacing its earlier one) with the
 * start flag and two values for the device. TRUE when the channel opened. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SubcribeGPS(QVNET_HANDLE lLoginID, QVNET_BOOL bStart, int32_t nValue1,
                                                  int32_t nValue2);

/* ---- Analytics debug records ----
 * A device has one debug subscription: subscribing any kind replaces the one
 * before; bStop set subscribes with the records switched off. TRUE when the
 * channel opened. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SubcribeAlarmDebug(QVNET_HANDLE lLoginID, QVNET_BOOL bStop, int32_t nParam);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SubcribeAlarmSSBDebug(QVNET_HANDLE lLoginID, QVNET_BOOL bStop,
                                                                int32_t nParam);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SubcribeAlarmBZSDebug(QVNET_HANDLE lLoginID, QVNET_BOOL bStop,
                                                                int32_t nParam);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SubcribeAlarmFaceDebug(QVNET_HANDLE lLoginID, QVNET_BOOL bStop,
                                                                 int32_t nParam);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SubcribeAlarmStaffDebug(QVNET_HANDLE lLoginID, QVNET_BOOL bStop,
                                                                  int32_t nParam);
/* The callback of one kind; every setter also sets the user word of all five. */
QVNET_API void QVNET_CALL QVNET_IVA_SetSubcribeAlarmDebugCallBack(QVNET_ALARM_DEBUG_CALLBACK fDebug, QVNET_USER dwUser);
QVNET_API void QVNET_CALL QVNET_IVA_SetSubcribeAlarmSSBDebugCallBack(QVNET_SSB_ALARM_DEBUG_CALLBACK fDebug,
                                                                    QVNET_USER dwUser);
QVNET_API void QVNET_CALL QVNET_IVA_SetSubcribeAlarmBZSDebugCallBack(QVNET_BZS_ALARM_DEBUG_CALLBACK fDebug,
                                                                    QVNET_USER dwUser);
QVNET_API void QVNET_CALL QVNET_IVA_SetSubcribeAlarmFaceDebugCallBack(QVNET_FACE_ALARM_DEBUG_CALLBACK fDebug,
                                                                     QVNET_USER dwUser);
QVNET_API void QVNET_CALL QVNET_IVA_SetSubcribeAlarmStaffDebugCallBack(QVNET_STAFF_ALARM_DEBUG_CALLBACK fDebug,
                                                                      QVNET_USER dwUser);

QVNET_EXTERN_C_END

#endif /* QVNETSDK_ALARM_H */
