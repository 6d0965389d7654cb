/*
 * qvnetsdk: JSON configuration and analytics rules.
 *
 * The JSON request channel, reverse-link listening, the JSON configuration
 * records and exports, and the analytics rule exchange.
 *
 * Included by qvnetsdk.h; compiles on its own, as C and as C++, after the base
 * header, which it includes itself. New records go above the exports, before the
 * first function that takes them.
 */
#ifndef QVNETSDK_JSON_H
#define QVNETSDK_JSON_H

#include "qvnetsdk/base.h"
#include "qvnetsdk/control.h"

/* The records of the JSON configuration exports. Each field bears the name of the
 * JSON key that carries it; texts are NUL-terminated byte arrays passed without
 * character-set conversion; a device text longer than its field is cut on a whole
 * character of the host code page and terminated. A count read from a device is stored as received
 * while only the record's capacity of entries is read or written. "reserved" bytes
 * are neither read nor written. No record holds a pointer-sized field: the layouts
 * are the same on every target. */

/* Capacity of the per-channel arrays of the JSON records. */
#define QVNET_JSON_MAX_CHANNEL_NUM 32

/* ---- Device switches and channel states ---- */

#define QVNET_DEV_ENABLE_MAX_NUM 64   /* switches in QVNET_DEV_ENABLE_INFO */
#define QVNET_DEV_ENABLE_NAME_LEN 8   /* bytes of one switch name, NUL included */
#define QVNET_TALK_ENCODE_MAX_NUM 64  /* entries in QVNET_CHANNEL_TALK_LIST */

/* "DEVICE_ENABLE": the device type and its named function switches, 832 bytes.
 * Names fill szEn from index 0 in the order of the reply, each mask at the same index
 * of dwEnMask; entries after the last name keep the caller's contents. */
typedef struct _QVNET_DEV_ENABLE_INFO {
  int32_t nSize;                                   /* the reply's "nSize" */
  char szDevType[32];                              /* device type text */
  char szEn[QVNET_DEV_ENABLE_MAX_NUM][QVNET_DEV_ENABLE_NAME_LEN]; /* switch names */
  uint32_t dwEnMask[QVNET_DEV_ENABLE_MAX_NUM];     /* bit mask of the switch at the same index */
  unsigned char reserved[28];
} QVNET_DEV_ENABLE_INFO;

/* "CHANNEL_RECORD_STATE": channel count and record-state mask, 12 bytes. */
typedef struct _QVNET_CHANNEL_RECORD_STATE {
  int32_t nSize;
  int32_t nChannelNum;
  int32_t dwRecordStateMask; /* as the device reports it */
} QVNET_CHANNEL_RECORD_STATE;

/* One channel's stream state, 520 bytes. */
typedef struct _QVNET_STREAM_STATE_ITEM {
  int32_t nStreamState; /* device-defined values */
  int32_t bModify;      /* device-defined values */
  unsigned char reserved[512];
} QVNET_STREAM_STATE_ITEM;

/* "CHANNEL_STREAM_STATE": per channel a stream state and a modify flag; nChannelNum
 * entries are valid (at most QVNET_JSON_MAX_CHANNEL_NUM are read or written). */
typedef struct _QVNET_CHANNEL_STREAM_STATE {
  int32_t nSize;
  int32_t nChannelNum;
  QVNET_STREAM_STATE_ITEM stream[QVNET_JSON_MAX_CHANNEL_NUM];
} QVNET_CHANNEL_STREAM_STATE;

/* One talk encoding of a channel, 76 bytes. */
typedef struct _QVNET_TALK_ENCODE_ITEM {
  int32_t encodeType;    /* audio encoding code */
  int32_t nAudioBit;     /* bits per sample */
  uint32_t dwSampleRate; /* Hz */
  unsigned char reserved[64];
} QVNET_TALK_ENCODE_ITEM;

/* "CHANNEL_TALK_LIST": the talk encodings one channel supports, 4868 bytes.
 * nSupportNum is stored as the device reports it, also above 64. */
typedef struct _QVNET_CHANNEL_TALK_LIST {
  int32_t nSupportNum;
  QVNET_TALK_ENCODE_ITEM type[QVNET_TALK_ENCODE_MAX_NUM];
} QVNET_CHANNEL_TALK_LIST;

/* "ALGORITHM_CONFIG": ten tuning values of one channel's detection algorithm, passed
 * through unchanged, 40 bytes. */
typedef struct _QVNET_ALGORITHM_CONFIG {
  int32_t nVoteRadius;
  int32_t nWidth;
  int32_t nObjHeight;
  int32_t nPix;
  int32_t nForegroundTh;
  int32_t nVoteThrd;
  int32_t nLearningRate;
  int32_t nAreaThrd;
  int32_t nWaitThrd;
  int32_t nDistThrd;
} QVNET_ALGORITHM_CONFIG;

/* ---- Recorder network channels ---- */

/* One network channel of a recorder: the camera it comes from, how it is reached and
 * how the recorder uses it, 440 bytes. Used as each entry of the recorder's
 * network-channel table, as the entry of the current-channel query and at the head
 * of a searched-out device's record. The codes of protocol and nNvrResolution are the
 * device's and pass through unchanged; every number goes to the device as a signed
 * 32-bit integer. */
typedef struct _QVNET_NVR_NET_CHANNEL {
  uint32_t protocol;          /* protocol code of the camera connection */
  char ip[256];               /* the camera's address */
  int32_t Port;               /* the camera's port */
  char UserName[64];          /* user name for the camera */
  char Password[64];          /* password for the camera */
  uint32_t channel;           /* channel number on the camera */
  int32_t bEnable;            /* channel in use */
  int32_t nNvrResolution;     /* resolution code the recorder uses for the channel */
  int32_t bTimeEnable;        /* time flag of the channel, as the device defines it */
  unsigned char reserved[32]; /* not exchanged: keeps what the host put there */
} QVNET_NVR_NET_CHANNEL;

/* ==== Analytics configurations ====
 * The records of the analytics devices' JSON configurations (alarm association and
 * worksheets, ATM, face, BZS, SSB, device settings, licence plates, staff counting)
 * and of the analytics OSD. Counts read from a device are stored as received; only
 * min(count, capacity) entries are read or written. */

/* One point: x then y. */
typedef struct _QVNET_IVA_POINT {
  int32_t x;
  int32_t y;
} QVNET_IVA_POINT;

/* A rectangle, the JSON object {"left", "top", "right", "bottom"}, 16 bytes. */
typedef struct _QVNET_IVA_RECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
} QVNET_IVA_RECT;

#define QVNET_IVA_POLYGON_MAX_POINTS 20
/* One polygon, 88 bytes: vertex j in point[j] (x in the upper 16 bits, y in the
 * lower 16 bits), pointNum of them in use, the device's region type. */
typedef struct _QVNET_IVA_POLYGON {
  uint32_t point[QVNET_IVA_POLYGON_MAX_POINTS];
  int16_t pointNum;
  unsigned char reserved[2]; /* neither read nor written */
  int32_t regionType;
} QVNET_IVA_POLYGON;

/* -- Alarm association and worksheets -- */

#define QVNET_IVA_ASSC_CHANNEL_NUM 4 /* "asschn" bytes of an association */
#define QVNET_IVA_WEEK_DAYS 7
#define QVNET_IVA_DAY_SECTIONS 6

/* The linked actions of one analytics alarm, 36 bytes. "asschn" travels as one entry
 * per video channel of the call's device, at most QVNET_IVA_ASSC_CHANNEL_NUM. */
typedef struct _QVNET_IVA_ALARM_ASSC {
  int32_t size;
  int32_t bVoice;
  int32_t bAlarmOutEn;
  int32_t dwAlarmOut;
  int32_t iAOLatch;
  int32_t iRecLatch;
  uint8_t asschn[QVNET_IVA_ASSC_CHANNEL_NUM];
  int32_t bFtp;
  int32_t bMail;
} QVNET_IVA_ALARM_ASSC;

/* The linkage of the GPI alarm inputs, 44 bytes: the association travels as the
 * object "assc" without "bFtp" and "bMail" (they are neither read nor written). */
typedef struct _QVNET_IVA_GPI_ASSC {
  int32_t enable;
  int32_t polarity;
  QVNET_IVA_ALARM_ASSC assc;
} QVNET_IVA_GPI_ASSC;

/* One arming time section, 28 bytes; on the wire begin and end are seconds of the
 * day ("star", "end"). */
typedef struct _QVNET_IVA_WORK_SECTION {
  int32_t en;
  int32_t iBeginHour;
  int32_t iBeginMin;
  int32_t iBeginSec;
  int32_t iEndHour;
  int32_t iEndMin;
  int32_t iEndSec;
} QVNET_IVA_WORK_SECTION;

/* A weekly worksheet, 1176 bytes: "sec"[day][section]. */
typedef struct _QVNET_IVA_WORKSHEET {
  QVNET_IVA_WORK_SECTION sec[QVNET_IVA_WEEK_DAYS][QVNET_IVA_DAY_SECTIONS];
} QVNET_IVA_WORKSHEET;

/* The audio worksheet, 1180 bytes. */
typedef struct _QVNET_IVA_AUDIO_WORKSHEET {
  int32_t iInterval;
  QVNET_IVA_WORKSHEET workSheet;
} QVNET_IVA_AUDIO_WORKSHEET;

/* -- ATM analysis -- */

#define QVNET_IVA_ATM_ALARM_AREA_NUM 8 /* polygons of QVNET_IVA_ATM_ALARM_AREA */
#define QVNET_IVA_ATM_FACE_RECT_NUM 8  /* rectangles of QVNET_IVA_ATM_FACE_AREA */

/* "ATM1_PARAM", 32 bytes. */
typedef struct _QVNET_IVA_ATM_PARAM {
  int32_t size;
  int32_t waittime;
  int32_t updatebk;
  int32_t camerablocked;
  int32_t atmcamerathreold;
  int32_t operatorlong;
  int32_t gradientline;
  int32_t monitorarea;
} QVNET_IVA_ATM_PARAM;

/* "ATM1_ALARMAREA", 716 bytes: alarmAreaNum polygons of "detectArea". */
typedef struct _QVNET_IVA_ATM_ALARM_AREA {
  int32_t size;
  int32_t logicChn;
  int32_t alarmAreaNum;
  QVNET_IVA_POLYGON detectArea[QVNET_IVA_ATM_ALARM_AREA_NUM];
} QVNET_IVA_ATM_ALARM_AREA;

/* One face area of the ATM, 24 bytes. */
typedef struct _QVNET_IVA_ATM_FACE_RECT {
  int32_t maxsize;
  int32_t minsize;
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
} QVNET_IVA_ATM_FACE_RECT;

/* "ATM1_ALARMAREA_FACE", 204 bytes. The count is read from "faceareanum" and written
 * as "faceAreaNum", as the devices do. */
typedef struct _QVNET_IVA_ATM_FACE_AREA {
  int32_t size;
  int32_t logicChn;
  int32_t faceAreaNum;
  QVNET_IVA_ATM_FACE_RECT faceArea[QVNET_IVA_ATM_FACE_RECT_NUM];
} QVNET_IVA_ATM_FACE_AREA;

/* "ATM1_ARNORMAL_FACE_PARAM", 48 bytes. */
typedef struct _QVNET_IVA_ATM_ABNORMAL_FACE {
  int32_t size;
  int32_t enable;
  int32_t holdtime;
  int32_t tracktime;
  int32_t forebg;
  int32_t tagminarea;
  int32_t stillperfect;
  int32_t stillness;
  int32_t face;
  int32_t facedetect;
  int32_t alarm;
  int32_t score;
} QVNET_IVA_ATM_ABNORMAL_FACE;

/* One colour section of "COMMAND_VIDEO_COLOR", 60 bytes: the time section travels as
 * "TimeSection", the colour bytes as "dstColor". */
typedef struct _QVNET_IVA_ATM_COLOR_SECTION {
  int32_t enable;
  int32_t startHour;
  int32_t startMinute;
  int32_t startSecond;
  int32_t endHour;
  int32_t endMinute;
  int32_t endSecond;
  uint8_t nBrightness;
  uint8_t nContrast;
  uint8_t nSaturation;
  uint8_t nHue;
  uint8_t reserved1;
  uint8_t mGain;
  uint8_t reserved2;
  uint8_t mWhitebalance;
  int32_t iEnable;
  unsigned char reserved3[20];
} QVNET_IVA_ATM_COLOR_SECTION;

/* "COMMAND_VIDEO_COLOR", 120 bytes: "dstVideoColor"[0] and [1]. */
typedef struct _QVNET_IVA_ATM_FACE_COLOR {
  QVNET_IVA_ATM_COLOR_SECTION dstVideoColor[2];
} QVNET_IVA_ATM_FACE_COLOR;

/* -- Face analytics -- */

#define QVNET_IVA_FACE_NOPROC_NUM 8  /* excluded rectangles of QVNET_IVA_FACE_AREA */
#define QVNET_IVA_FACE_OVERLAY_NUM 8 /* rectangles of QVNET_IVA_FACE_OVERLAY_EX */

/* One face area, 24 bytes. */
typedef struct _QVNET_IVA_FACE_AREA_ITEM {
  int32_t nMinFace;
  int32_t nMaxFace;
  QVNET_IVA_RECT area;
} QVNET_IVA_FACE_AREA_ITEM;

/* "FACE_AREA_PARAM", 164 bytes: one face area ("faceArea"[0], read and written when
 * nValidNum is at least 1) and nNoProcNum excluded rectangles. */
typedef struct _QVNET_IVA_FACE_AREA {
  int32_t nSize;
  int32_t nValidNum;
  QVNET_IVA_FACE_AREA_ITEM faceArea;
  int32_t nNoProcNum;
  QVNET_IVA_RECT nNoProcArea[QVNET_IVA_FACE_NOPROC_NUM];
} QVNET_IVA_FACE_AREA;

/* "FACE_DETECT_PARAM", 20 bytes. */
typedef struct _QVNET_IVA_FACE_DETECT {
  int32_t nSize;
  int32_t nChannel;
  int32_t nIntervalTime;
  int32_t nModeType;
  int32_t nScore;
} QVNET_IVA_FACE_DETECT;

/* "FACE_OVERLAY_PARAM", plain form, 32 bytes: one "position" object. */
typedef struct _QVNET_IVA_FACE_OVERLAY {
  int32_t nSize;
  int32_t nChannel;
  int32_t nOverlayTime;
  int32_t nOverlayMode;
  QVNET_IVA_RECT position;
} QVNET_IVA_FACE_OVERLAY;

/* "FACE_OVERLAY_PARAM", Ex form, 148 bytes: nAlarmRect rectangles of "position". */
typedef struct _QVNET_IVA_FACE_OVERLAY_EX {
  int32_t nSize;
  int32_t nChannel;
  int32_t nOverlayTime;
  int32_t nAlarmRect;
  int32_t nOverlayMode;
  QVNET_IVA_RECT position[QVNET_IVA_FACE_OVERLAY_NUM];
} QVNET_IVA_FACE_OVERLAY_EX;

/* -- BZS scenario -- */

#define QVNET_IVA_BZS_NOPROC_NUM 10 /* excluded areas of the BZS basic settings */
#define QVNET_IVA_BZS_RULE_NUM 18   /* rules of each BZS rule table */

/* The excluded areas of the BZS basic settings, 888 bytes. */
typedef struct _QVNET_IVA_BZS_NOPROC_AREA {
  int32_t size;
  int32_t areaNum; /* passed unchanged: all ten areas travel */
  QVNET_IVA_POLYGON detectArea[QVNET_IVA_BZS_NOPROC_NUM];
} QVNET_IVA_BZS_NOPROC_AREA;

/* "BZS_INITPARAM", 984 bytes. fTransformParam and fTransformParamInv travel as arrays
 * of nine reals (a reply holding one number gives it to all nine). A Set always sends
 * the first excluded area as the 352 x 288 frame, region type 30. */
typedef struct _QVNET_IVA_BZS_BASIC_SET {
  int32_t nSize;
  int32_t nWidth;
  int32_t nHeight;
  int32_t nForegroundTh;
  QVNET_IVA_BZS_NOPROC_AREA pPolygonNoProc;
  int32_t nObjHeight;
  int32_t bImgTransform;
  float fTransformParam[9];
  float fTransformParamInv[9];
} QVNET_IVA_BZS_BASIC_SET;

/* "BZS_ABNORMALPARAM", 56 bytes. */
typedef struct _QVNET_IVA_BZS_ALGORITHM {
  int32_t nSize;
  int32_t nCmd;
  int32_t nMinSizeWidthHeight;
  int32_t nMaxRectArea;
  int32_t nMinForegroundArea;
  int32_t nThresholdTime;
  int32_t nThresholdBlockCntLingering;
  int32_t nStayingFrameTh;
  int32_t nThresholdMultiPeoPersonCnt;
  int32_t nThresholdMultiPeoFGPercent;
  int32_t nWarningIntervalFrmsMultiPeo;
  int32_t nThresholdMultiPeoFrmCnt;
  int32_t nTHresholdFastMove;
  int32_t nWarningIntervalFrmsFastMove;
} QVNET_IVA_BZS_ALGORITHM;

/* "BZS_CAMERAABNORMAL" and "SSB1_CAMEREABNORMAL", 60 bytes. The size word is read
 * from "nSize" and written as "size", as the devices do. */
typedef struct _QVNET_IVA_CAMERA_ABNORMAL {
  int32_t nSize;
  int32_t bDetectBright;
  int32_t bDetectNoSignal;
  int32_t bDetectBlock;
  int32_t bDetectColor;
  int32_t bDetectBlur;
  int32_t bDetectNoise;
  int32_t nBrightSensitivity;
  int32_t nNoSignalSensitivity;
  int32_t nBlockSensitivity;
  int32_t nColorSensitivity;
  int32_t nBlurSensitivity;
  int32_t nNoiseSensitivity;
  int32_t nAlarmDurationTh;
  int32_t nBrightTh;
} QVNET_IVA_CAMERA_ABNORMAL;

/* "BACKGROUND_UPDATE" (written only), 8 bytes. */
typedef struct _QVNET_IVA_BACKGROUND_UPDATE {
  int32_t nSize;
  int32_t nBackgroundUpdate;
} QVNET_IVA_BACKGROUND_UPDATE;

/* One area rule, 196 bytes. Parse reads the first ten vertices of "pynPos" (always
 * ten), Build writes all twenty. */
typedef struct _QVNET_IVA_BZS_AREA_RULE_ITEM {
  int32_t nSize;
  int32_t bEnable;
  int32_t nSerial;
  int32_t nRegionMask;
  QVNET_IVA_POLYGON pynPos;
  int32_t nFramesConfirmEnter;
  int32_t nFramesConfirmLeave;
  int32_t nFramesConfirmTouch;
  int32_t nFramesConfirmObjMove;
  int32_t nFramesConfirmLinger;
  int32_t nFramesConfirmAppear;
  int32_t nFramesConfirmDisappear;
  char chMemo[64];
} QVNET_IVA_BZS_AREA_RULE_ITEM;

/* "BZS_RULECFGREGION", 3536 bytes. */
typedef struct _QVNET_IVA_BZS_AREA_RULE {
  int32_t nSize;
  int32_t nValidNum;
  QVNET_IVA_BZS_AREA_RULE_ITEM areaDetect[QVNET_IVA_BZS_RULE_NUM];
} QVNET_IVA_BZS_AREA_RULE;

/* One line rule, 120 bytes; points travel as {"x", "y"}. */
typedef struct _QVNET_IVA_BZS_ONELINE_RULE_ITEM {
  int32_t nSize;
  int32_t bEnable;
  int32_t nSerial;
  int32_t nLineMask;
  QVNET_IVA_POINT ptStart;
  QVNET_IVA_POINT ptEnd;
  QVNET_IVA_POINT ptDriection;
  int32_t nFramesConfirmCrossOneWay;
  int32_t nFramesConfirmCrossTwoWay;
  int32_t nFramesConfirmTouchOneWay;
  int32_t nFramesConfirmTouchTwoWay;
  char chMemo[64];
} QVNET_IVA_BZS_ONELINE_RULE_ITEM;

/* "BZS_RULECFGLINE", 2168 bytes. */
typedef struct _QVNET_IVA_BZS_ONELINE_RULE {
  int32_t nSize;
  int32_t nValidNum;
  QVNET_IVA_BZS_ONELINE_RULE_ITEM oneLine[QVNET_IVA_BZS_RULE_NUM];
} QVNET_IVA_BZS_ONELINE_RULE;

/* One wall-climbing rule, 128 bytes. */
typedef struct _QVNET_IVA_BZS_TWOLINE_RULE_ITEM {
  int32_t nSize;
  int32_t bEnable;
  int32_t nSerial;
  QVNET_IVA_POINT ptPredictStart;
  QVNET_IVA_POINT ptPredictEnd;
  QVNET_IVA_POINT ptPredictDirection;
  QVNET_IVA_POINT ptDecideStart;
  QVNET_IVA_POINT ptDecideEnd;
  QVNET_IVA_POINT ptDecideDirection;
  int32_t nFramesConfirmClimb;
  char chMemo[64];
} QVNET_IVA_BZS_TWOLINE_RULE_ITEM;

/* "BZS_RULECFGCLIMBWALL", 2312 bytes. */
typedef struct _QVNET_IVA_BZS_TWOLINE_RULE {
  int32_t nSize;
  int32_t nValidNum;
  QVNET_IVA_BZS_TWOLINE_RULE_ITEM twoLine[QVNET_IVA_BZS_RULE_NUM];
} QVNET_IVA_BZS_TWOLINE_RULE;

/* -- SSB scenario -- */

#define QVNET_IVA_SSB_NOPROC_NUM 20 /* excluded areas of the SSB records */

/* The excluded areas of the SSB records, 1768 bytes: areaNum areas travel. */
typedef struct _QVNET_IVA_SSB_NOPROC_AREA {
  int32_t size;
  int32_t areaNum;
  QVNET_IVA_POLYGON detectArea[QVNET_IVA_SSB_NOPROC_NUM];
} QVNET_IVA_SSB_NOPROC_AREA;

/* "SSB1_HALLFUNC", 1864 bytes. */
typedef struct _QVNET_IVA_SSB_HALL_FUNC {
  int32_t nSize;
  int32_t nWidth;
  int32_t nHeight;
  int32_t nForegroundTh;
  QVNET_IVA_SSB_NOPROC_AREA PolygonNoProc;
  int32_t nObjHeight;
  int32_t bImgTransform;
  float fTransformParam[9];
  float fTransformParamInv[9];
} QVNET_IVA_SSB_HALL_FUNC;

/* "SBB1_ABNORMALPARAM", 96 bytes. */
typedef struct _QVNET_IVA_SSB_HALL_ABNORMAL {
  int32_t nSize;
  int32_t nCmd;
  int32_t nMinSizeWidthHeight;
  int32_t nMaxRectArea;
  int32_t nMinForegroundArea;
  int32_t nThresholdTime;
  int32_t nTotaolDisLingering;
  int32_t nTotalStayingTime;
  int32_t nTotalStayInterval;
  int32_t nGatherNum;
  int32_t nWarningInterval;
  int32_t nTotalMultiPeoTime;
  int32_t nTotalFellTime;
  int32_t nStatAtmSideTime;
  int32_t nIntervalAlarm;
  int32_t nInForbiddenAreaTime;
  int32_t nTotalFightingTime;
  int32_t nIntervalFighting;
  int32_t nFightThInFrame;
  int32_t nFightThInFramePixel;
  int32_t bBottomRule;
  int32_t bHeightChangeRule;
  int32_t nFrameGrayChangeTh;
  int32_t bUnused;
} QVNET_IVA_SSB_HALL_ABNORMAL;

/* "SSB1_ROOMPARAM", 1788 bytes. */
typedef struct _QVNET_IVA_SSB_ROOM_FUNC {
  int32_t nSize;
  QVNET_IVA_SSB_NOPROC_AREA PolygonNoProc;
  int32_t nThFg;
  int32_t nThArea;
  int32_t nWarningInterval;
  int32_t nNoProcess;
} QVNET_IVA_SSB_ROOM_FUNC;

/* -- Analytics device settings -- */

#define QVNET_IVA_CHANNEL_MODE_NUM 32 /* entries of QVNET_IVA_DEV_CHANNEL_MODE */

/* "ALARM_ENABLE", 16 bytes. */
typedef struct _QVNET_IVA_ALARM_ENABLE {
  int32_t size;
  int32_t nType;
  int32_t nSubType;
  int32_t atmAlarmEnable;
} QVNET_IVA_ALARM_ENABLE;

/* One entry of "arithDebug", 16 bytes. */
typedef struct _QVNET_IVA_ARITH_DEBUG_ITEM {
  int32_t size;
  int32_t bDebugInfo;
  int32_t bTargetFrame;
  int32_t bRuleFrame;
} QVNET_IVA_ARITH_DEBUG_ITEM;

/* "ARITHMETIC_DEBUG", 32 bytes. */
typedef struct _QVNET_IVA_ARITHMETIC_DEBUG {
  QVNET_IVA_ARITH_DEBUG_ITEM arithDebug[2];
} QVNET_IVA_ARITHMETIC_DEBUG;

/* "PRERECORD", 4 bytes (the setter takes it by value). */
/* Entries QVNET_IVA_AUDIO_UPLOAD_INFO has room for. */
#define QVNET_IVA_AUDIO_UPLOAD_MAX 32

/* One alarm type and channel that carries an uploaded audio file, 8 bytes. */
typedef struct _QVNET_IVA_AUDIO_UPLOAD_ITEM {
  int32_t atmAlarmType; /* the analytics alarm type */
  int32_t channel;
} QVNET_IVA_AUDIO_UPLOAD_ITEM;

/* The device's audio-upload list ("AUDIO_UPLOAD_INFO", get only), 260 bytes. On a
 * "QV_IVA" device only the entries whose channel lies below the login's alarm-input
 * count are kept, packed from entry 0, and nCount counts them; on the other analytics
 * types nCount is the device's. At most QVNET_IVA_AUDIO_UPLOAD_MAX entries are
 * stored. */
typedef struct _QVNET_IVA_AUDIO_UPLOAD_INFO {
  int32_t nCount;
  QVNET_IVA_AUDIO_UPLOAD_ITEM pAudioInfo[QVNET_IVA_AUDIO_UPLOAD_MAX];
} QVNET_IVA_AUDIO_UPLOAD_INFO;

typedef struct _QVNET_IVA_ALARM_RECORD {
  int16_t pretime;
  int16_t aftertime;
} QVNET_IVA_ALARM_RECORD;

/* "VIDEOMODE", 56 bytes; size is sent by a Set and never written by a Get. */
typedef struct _QVNET_IVA_VIDEO_MODE {
  int32_t size;
  int32_t blendMode[4];
  int32_t videoMode[4];
  int32_t asscEnabel[2];
  int32_t faceCompare[2];
  int32_t videoPinMode;
} QVNET_IVA_VIDEO_MODE;

/* One analysis channel of "VIDEOBLENDMODE", 140 bytes. */
typedef struct _QVNET_IVA_CHANNEL_MODE_ITEM {
  int32_t Channel;
  int32_t IVSSwitchMode;
  int32_t ChannelType;
  unsigned char reserved[128]; /* neither read nor written */
} QVNET_IVA_CHANNEL_MODE_ITEM;

/* "VIDEOBLENDMODE", 4484 bytes. */
typedef struct _QVNET_IVA_DEV_CHANNEL_MODE {
  int32_t ChannelsNum;
  QVNET_IVA_CHANNEL_MODE_ITEM ChannelMode[QVNET_IVA_CHANNEL_MODE_NUM];
} QVNET_IVA_DEV_CHANNEL_MODE;

/* -- Licence plates -- */

#define QVNET_IVA_PLATE_AREA_NUM 5 /* areas of QVNET_IVA_LICENSE_PLATE_REGION */

/* "LICENSE_PLATE_REGION", 448 bytes: all five areas of twenty points travel. */
typedef struct _QVNET_IVA_LICENSE_PLATE_REGION {
  int32_t size;
  int32_t alarmAreaNum;
  QVNET_IVA_POLYGON detectArea[QVNET_IVA_PLATE_AREA_NUM];
} QVNET_IVA_LICENSE_PLATE_REGION;

/* "LICENSE_PLATE_OSDPARAM", 24 bytes. */
typedef struct _QVNET_IVA_OSD_LICENSE_PLATE_CONFIG {
  int32_t size;
  int32_t superimposedType;
  int32_t superimposedX;
  int32_t superimposedY;
  int32_t superimposedSize;
  int32_t superimposedTime;
} QVNET_IVA_OSD_LICENSE_PLATE_CONFIG;

/* "LICENSE_PLATE_PARAM", 36 bytes. */
typedef struct _QVNET_IVA_LICENSE_PLATE_CONFIG {
  int32_t size;
  int32_t IVSPlateIDSpringType;
  int32_t nMinPlateWidth;
  int32_t nMaxPlateWidth;
  int32_t nConfigFlag;
  int32_t nLocalProvince[3];
  float fSlantAngle;
} QVNET_IVA_LICENSE_PLATE_CONFIG;

/* "LICENSE_PLATE_ALARM", 16 bytes. */
typedef struct _QVNET_IVA_LICENSE_PLATE_ALARM {
  int32_t size;
  int32_t nEnable;
  int32_t nDirection;
  int32_t nScore;
} QVNET_IVA_LICENSE_PLATE_ALARM;

/* -- Staff counting -- */

/* "STAFF_COUNT_CONFIG", 72 bytes. */
typedef struct _QVNET_IVA_STAFF_COUNT_CONFIG {
  int32_t size;
  int32_t nWidth;
  int32_t nHeight;
  int32_t nObjWidth;
  QVNET_IVA_POINT ptStart;
  QVNET_IVA_POINT ptEnd;
  QVNET_IVA_POINT ptDirection;
  int32_t nPassFrames;
  int32_t nMutiObjWidth;
  int32_t nMutiObjWidthEdge;
  int32_t nThreshBackDiff;
  int32_t nThreshFrameDiff;
  int32_t bStartPtLabel;
  int32_t bEndPtLabel;
  int32_t nHalfObjW;
} QVNET_IVA_STAFF_COUNT_CONFIG;

/* -- Analytics OSD -- */

#define QVNET_IVA_OSD_CHANNEL_NUM 4

/* The names and overlay flags of the first four channels of an analytics device
 * (the record of the analytics OSD export, which waits for the channel records of
 * configuration command 3), 164 bytes. Only the low byte of each flag is used. */
typedef struct _QVNET_IVA_OSD_CONFIG {
  int32_t nSize; /* not read */
  int32_t nOverlay1Show[QVNET_IVA_OSD_CHANNEL_NUM];
  int32_t nOverlay2Show[QVNET_IVA_OSD_CHANNEL_NUM];
  char szChannelName[QVNET_IVA_OSD_CHANNEL_NUM][32];
} QVNET_IVA_OSD_CONFIG;

/* ==== Analytics rules over JSON-RPC ====
 * The video-analysis rule tables, modules, global settings, capabilities and module
 * states of devices that announce "Karvo_Config:1:MotionDetect_F6". Enumerations are
 * 32-bit numbers whose JSON form is a word (QVNET_IVA_RULE_TYPE and the others, see
 * docs/jsonconfig.md); texts are in the host's code page here and UTF-8 on the device.
 * These records hold doubles: they keep their offsets with explicit padding, on every
 * target. */
#define QVNET_IVA_RULE_CHANNEL_NUM 32      /* channel blocks the rule exports take */
#define QVNET_IVA_RULE_NUM 50              /* rules of one channel */
#define QVNET_IVA_RULE_NAME_LEN 32         /* bytes of a rule name (no NUL when full) */
#define QVNET_IVA_RULE_OBJECT_TYPE_NUM 16  /* object types of a rule */
#define QVNET_IVA_RULE_POINT_NUM 30        /* points of a line or region */
#define QVNET_IVA_RULE_ACTION_NUM 4        /* actions of a region rule */
#define QVNET_IVA_RULE_FACE_TYPE_NUM 4     /* face types of a face rule */
#define QVNET_IVA_CALIBRATE_BOX_NUM 10     /* boxes of one calibration list */
#define QVNET_IVA_RULE_CONFIG_SIZE 1216    /* bytes of a rule's configuration area */

/* One time section: "%d %02d:%02d:%02d-%02d:%02d:%02d" of the words after dwReserved. */
typedef struct _QVNET_IVA_TIME_SECTION {
  int32_t dwReserved; /* neither read nor written */
  int32_t nMask;      /* the section's leading number (the device's enable mask) */
  int32_t nBeginHour;
  int32_t nBeginMinute;
  int32_t nBeginSecond;
  int32_t nEndHour;
  int32_t nEndMinute;
  int32_t nEndSecond;
} QVNET_IVA_TIME_SECTION;

/* A PTZ link of an event handler: QVNET_IVA_PTZ_LINK_TYPE and its preset, tour or
 * pattern number. */
typedef struct _QVNET_IVA_PTZ_LINK {
  int32_t nType;
  int32_t nValue;
} QVNET_IVA_PTZ_LINK;

/* A calibration box: "CenterPoint" [x, y] and "Ratio". */
typedef struct _QVNET_IVA_CALIBRATE_BOX {
  QVNET_IVA_POINT stCenterPoint;
  double dRatio;
} QVNET_IVA_CALIBRATE_BOX;

/* "SizeFilter" of a line, fence or region rule (584 bytes). */
typedef struct _QVNET_IVA_SIZE_FILTER {
  int32_t nMeasureMode;    /* "MeasureMode": QVNET_IVA_MEASURE_MODE */
  int32_t nType;           /* "Type": QVNET_IVA_SIZE_FILTER_TYPE */
  int32_t dwReserved1;
  float fMinSize[2];       /* "MinSize" */
  float fMaxSize[2];       /* "MaxSize" */
  uint8_t byReserved[56];
  int32_t nCalibrateBoxNum; /* "CalibrateBoxs" */
  QVNET_IVA_CALIBRATE_BOX stCalibrateBox[QVNET_IVA_CALIBRATE_BOX_NUM];
  int32_t nAreaCalibrateBoxNum; /* "AreaCalibrateBoxs" */
  int32_t dwReserved2;
  QVNET_IVA_CALIBRATE_BOX stAreaCalibrateBox[QVNET_IVA_CALIBRATE_BOX_NUM];
  int32_t nRatioCalibrateBoxNum; /* "RatioCalibrateBoxs" */
  int32_t dwReserved3;
  QVNET_IVA_CALIBRATE_BOX stRatioCalibrateBox[QVNET_IVA_CALIBRATE_BOX_NUM];
} QVNET_IVA_SIZE_FILTER;

/* "Config" of rule type 30, "CrossLineDetection" (840 bytes). */
typedef struct _QVNET_IVA_CROSSLINE_CFG {
  int32_t nDirection;       /* "Direction": "LeftToRight", "RightToLeft", "Both" */
  int32_t nTriggerPosition; /* "TriggerPosition": QVNET_IVA_TRIGGER_POSITION */
  int32_t nDetectLineNum;
  QVNET_IVA_POINT stDetectLine[QVNET_IVA_RULE_POINT_NUM];
  int32_t bSizeFilter;      /* the rule has a "SizeFilter" */
  QVNET_IVA_SIZE_FILTER stSizeFilter;
} QVNET_IVA_CROSSLINE_CFG;

/* "Config" of rule type 31, "CrossFenceDetection" (1088 bytes). */
typedef struct _QVNET_IVA_CROSSFENCE_CFG {
  int32_t nDirection;
  int32_t nTriggerPosition;
  int32_t nUpstairsLineNum;
  QVNET_IVA_POINT stUpstairsLine[QVNET_IVA_RULE_POINT_NUM];
  int32_t nDownstairsLineNum;
  QVNET_IVA_POINT stDownstairsLine[QVNET_IVA_RULE_POINT_NUM];
  int32_t bSizeFilter;
  int32_t dwReserved;
  QVNET_IVA_SIZE_FILTER stSizeFilter;
} QVNET_IVA_CROSSFENCE_CFG;

/* "Config" of rule type 32, "CrossRegionDetection" (872 bytes). */
typedef struct _QVNET_IVA_CROSSREGION_CFG {
  int32_t nDirection;       /* "Direction": "Enter", "Leave", "Both" */
  int32_t nDetectRegionNum;
  QVNET_IVA_POINT stDetectRegion[QVNET_IVA_RULE_POINT_NUM];
  int32_t nActionNum;       /* "Action": the array's size, at most 4 */
  int32_t nAction[QVNET_IVA_RULE_ACTION_NUM]; /* QVNET_IVA_ACTION */
  int32_t nMinTargets;
  int32_t nMaxTargets;
  int32_t nMinDuration;
  int32_t nReportInterval;
  int32_t bSizeFilter;
  QVNET_IVA_SIZE_FILTER stSizeFilter;
} QVNET_IVA_CROSSREGION_CFG;

/* "Config" of rule type 50, "FaceDetection" (264 bytes). */
typedef struct _QVNET_IVA_FACEDETECT_CFG {
  int32_t nDetectRegionNum;
  QVNET_IVA_POINT stDetectRegion[QVNET_IVA_RULE_POINT_NUM];
  int32_t nHumanFaceTypeNum;
  int32_t nHumanFaceType[QVNET_IVA_RULE_FACE_TYPE_NUM]; /* QVNET_IVA_FACE_TYPE */
} QVNET_IVA_FACEDETECT_CFG;

/* One rule (3448 bytes). nChannelFlag and nRuleNum carry the channel's values in
 * entry 0 only. */
typedef struct _QVNET_IVA_RULE_INFO {
  int32_t nChannelFlag; /* entry 0: 1 when the channel's table held a named rule */
  int32_t nRuleNum;     /* entry 0: rules of the channel, 0 to 50 */
  int32_t bEnable;
  char szName[QVNET_IVA_RULE_NAME_LEN];
  int32_t nRuleType;    /* QVNET_IVA_RULE_TYPE */
  int32_t nSceneId;
  int32_t nPtzPresetId;
  int32_t nObjectTypeNum;
  int32_t nObjectType[QVNET_IVA_RULE_OBJECT_TYPE_NUM]; /* QVNET_IVA_OBJECT_TYPE */
  int32_t dwReserved1;
  union {
    QVNET_IVA_CROSSLINE_CFG stCrossLine;     /* rule type 30 */
    QVNET_IVA_CROSSFENCE_CFG stCrossFence;   /* rule type 31 */
    QVNET_IVA_CROSSREGION_CFG stCrossRegion; /* rule type 32 */
    QVNET_IVA_FACEDETECT_CFG stFaceDetect;   /* rule type 50 */
    uint8_t byConfig[QVNET_IVA_RULE_CONFIG_SIZE];
  } uConfig;
  /* "EventHandler" */
  QVNET_IVA_TIME_SECTION stTimeSection[QVNET_IVA_WEEK_DAYS][QVNET_IVA_DAY_SECTIONS];
  int32_t bRecordEnable;
  uint32_t dwRecordChannels; /* channel bit masks: bit n = channel n */
  int32_t nRecordLatch;
  int32_t bAlarmOutEnable;
  uint32_t dwAlarmOutChannels;
  int32_t nAlarmOutLatch;
  int32_t bExAlarmOutEnable;
  uint32_t dwExAlarmOutChannels;
  int32_t bPtzLinkEnable;
  QVNET_IVA_PTZ_LINK stPtzLink[QVNET_IVA_RULE_CHANNEL_NUM]; /* by target channel */
  int32_t nPtzLinkDelay;
  int32_t bTourEnable;
  uint32_t dwTourChannels;
  int32_t nTourSplit; /* not read: stays 0 */
  int32_t bSnapshotEnable;
  uint32_t dwSnapshotChannels;
  int32_t nSnapshotPeriod;
  int32_t nSnapshotTimes;
  int32_t bSnapshotTitleEnable;
  int32_t bTipEnable;
  int32_t bMailEnable;
  int32_t bMessageEnable;
  int32_t bBeepEnable;
  int32_t bVoiceEnable;
  uint32_t dwMatrixChannels;
  int32_t bMatrixEnable;
  int32_t nDejitter;
  int32_t bLogEnable;
  int32_t nDelay;
  int32_t bVideoTitleEnable;
  int32_t bMMSEnable;
  int32_t bMessageToNetEnable;
  uint8_t byReserved2[380];
} QVNET_IVA_RULE_INFO;

/* The rule table of one channel (172408 bytes). The rule exports take an array of
 * QVNET_IVA_RULE_CHANNEL_NUM of them (5517056 bytes); a read fills block c with channel
 * table c, a write sends block 0's rules as the rules of the call's channel. */
typedef struct _QVNET_IVA_CHANNEL_RULE_CFG {
  int32_t nTableNum;  /* block 0: channel tables taken from the reply */
  int32_t dwReserved;
  QVNET_IVA_RULE_INFO stRule[QVNET_IVA_RULE_NUM];
} QVNET_IVA_CHANNEL_RULE_CFG;

#define QVNET_IVA_MODULE_NUM 8 /* analysis modules of one channel */

/* One analysis module (1152 bytes). */
typedef struct _QVNET_IVA_MODULE_INFO {
  int32_t bEnable;       /* "Enable" */
  int32_t nSensitivity;  /* "Sensitivity", 1 to 10 */
  int32_t nObjectTypeNum;
  int32_t nObjectType[QVNET_IVA_RULE_OBJECT_TYPE_NUM]; /* "ObjectTypes" */
  int32_t nDetectRegionNum;
  QVNET_IVA_POINT stDetectRegion[QVNET_IVA_RULE_POINT_NUM];   /* "DetectRegion" */
  int32_t nExcludeRegionNum;
  QVNET_IVA_POINT stExcludeRegion[QVNET_IVA_RULE_POINT_NUM];  /* "ExcludeRegion" */
  int32_t bSizeFilter;
  QVNET_IVA_SIZE_FILTER stSizeFilter; /* "SizeFilter" */
} QVNET_IVA_MODULE_INFO;

/* The analysis modules of one channel ("VideoAnalyseModule", 9224 bytes). */
typedef struct _QVNET_IVA_CHANNEL_MODULES_CFG {
  int32_t nModuleNum;
  int32_t dwReserved;
  QVNET_IVA_MODULE_INFO stModule[QVNET_IVA_MODULE_NUM];
} QVNET_IVA_CHANNEL_MODULES_CFG;

/* The global analysis settings of one channel ("VideoAnalyseGlobal", 456 bytes). */
typedef struct _QVNET_IVA_CHANNEL_GLOBAL_CFG {
  char szSceneType[32];   /* "SceneType", such as "Normal" */
  int32_t nCameraHeight;  /* "CameraHeight", cm */
  int32_t nCameraAngle;   /* "CameraAngle", degrees below the horizon */
  int32_t nMeasureMode;   /* "MeasureMode": QVNET_IVA_MEASURE_MODE */
  int32_t nCalibrateAreaNum;
  QVNET_IVA_POINT stCalibrateArea[QVNET_IVA_RULE_POINT_NUM]; /* "CalibrateArea" */
  int32_t nCalibrateBoxNum;
  int32_t dwReserved;
  QVNET_IVA_CALIBRATE_BOX stCalibrateBox[QVNET_IVA_CALIBRATE_BOX_NUM]; /* "CalibrateBoxs" */
} QVNET_IVA_CHANNEL_GLOBAL_CFG;

/* What one channel can analyse (32 bytes). */
typedef struct _QVNET_INTELLIGENCE_CAPS {
  int32_t bSupported;          /* "Supported" */
  uint32_t dwRuleTypeMask[2];  /* "RuleTypes": bit n = QVNET_IVA_RULE_TYPE n */
  uint32_t dwObjectTypeMask;   /* "ObjectTypes": bit n = QVNET_IVA_OBJECT_TYPE n */
  int32_t nMaxRules;           /* "MaxRules" */
  int32_t nMaxModules;         /* "MaxModules" */
  int32_t nMaxLinePoints;      /* "MaxLinePoints" */
  int32_t nMaxRegionPoints;    /* "MaxRegionPoints" */
} QVNET_INTELLIGENCE_CAPS;

/* The analysis capabilities ("devVideoAnalyse.getCaps", 1032 bytes). */
typedef struct _QVNET_INTELLIGENCE_CHANNEL_INFO {
  int32_t nChannelNum;  /* channels the device described */
  int32_t dwReserved;
  QVNET_INTELLIGENCE_CAPS stChannel[QVNET_IVA_RULE_CHANNEL_NUM];
} QVNET_INTELLIGENCE_CHANNEL_INFO;

#define QVNET_CONTROL_INTELLIGENCE_NUM 64

/* One module state: analysis of a channel's module on or off (12 bytes). */
typedef struct _QVNET_INTELLIGENCE_MODULE_STATE {
  int32_t nChannel; /* "Channel" */
  int32_t nModule;  /* "Module" */
  int32_t bEnable;  /* "Enable" */
} QVNET_INTELLIGENCE_MODULE_STATE;

/* Module states to set ("devVideoAnalyse.setModuleState", 772 bytes). */
typedef struct _QVNET_CONTROL_INTELLIGENCE {
  int32_t nStateNum;
  QVNET_INTELLIGENCE_MODULE_STATE stState[QVNET_CONTROL_INTELLIGENCE_NUM];
} QVNET_CONTROL_INTELLIGENCE;

QVNET_EXTERN_C_BEGIN

/* ---- JSON configuration ---- */

/* -- JSON request channel and reverse-link listening -- */

/* One reverse-link notification of a device, 344 bytes, zeroed before it is filled.
 * Valid only during the callback. */
typedef struct _QVNET_REVLINK_INFO {
  char ip[256];               /* the notification's "ip" text, NUL-terminated */
  int32_t port;               /* the notification's "port" */
  int32_t ret;                /* the notification's "ret" */
  unsigned char reserved[80]; /* zero */
} QVNET_REVLINK_INFO;

/* Receives each "REVERSE_INFO" notification of a device whose listener is open
 * (QVNET_ListenRevLink), on an engine thread. lReserved is always 0; the result is
 * ignored. */
typedef int32_t(QVNET_CALL *QVNET_REVLINK_CALLBACK)(int32_t lReserved, QVNET_REVLINK_INFO *pInfo,
                                                    QVNET_USER dwUser);

/* One JSON request to the device; the reply text lands in pchReply, which is zeroed
 * over dwReplySize first (no NUL is added: a reply of exactly dwReplySize bytes has
 * none; a longer one is cut where a piece would not fit). *pnStatus (when given)
 * receives the device's status word, -1 when no answer came. Waits at most
 * dwWaitTime ms. FALSE on failure: QVNET_ERROR_INVALID_HANDLE, QVNET_ERROR_INVALID_ARG
 * (null request or reply), QVNET_ERROR_OPEN_CHANNEL, QVNET_ERROR_TIMEOUT, or the
 * device's status: 5 QVNET_ERROR_JSON_STATUS5, 6 QVNET_ERROR_JSON_STATUS6, any other
 * QVNET_ERROR_BAD_REPLY. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNewDevConfig(QVNET_HANDLE lLoginID, const char *pchRequest, char *pchReply,
                                                      uint32_t dwReplySize, int32_t *pnStatus, uint32_t dwWaitTime);
/* One JSON request whose reply text is dropped; *pnStatus and *pnDetail (when given)
 * receive the device's status and detail words, also on failure. dwRequestLen is not
 * used: the request is read up to its NUL. Failures as QVNET_GetNewDevConfig. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetNewDevConfig(QVNET_HANDLE lLoginID, const char *pchRequest,
                                                      uint32_t dwRequestLen, int32_t *pnStatus, int32_t *pnDetail,
                                                      uint32_t dwWaitTime);
/* Opens the device's reverse-link listener (a second call replaces the first); a
 * null callback drops every notification. FALSE: QVNET_ERROR_INVALID_HANDLE, or
 * QVNET_ERROR_BUFFER_TOO_SMALL when the engine refused the listener. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_ListenRevLink(QVNET_HANDLE lLoginID, QVNET_REVLINK_CALLBACK fRevLink,
                                                    QVNET_USER dwUser);
/* Closes the device's reverse-link listener; TRUE also when none was open. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopRevLink(QVNET_HANDLE lLoginID);

/* -- Device switches and channel states --
 * Each reads ("Get") or writes ("Set") one JSON configuration of the device. FALSE
 * when the request failed (its error recorded: QVNET_ERROR_INVALID_HANDLE, a time-out,
 * the device's status, QVNET_ERROR_UNSUPPORTED_CONFIG for a device without the
 * configuration); with QVNET_ERROR_BAD_REPLY when the reply is refused (not JSON, a
 * member of a wrong type or outside its field's range, nested deeper than 64 levels,
 * a top level that is not an object, a reply of 16384 bytes or more, which was cut);
 * and, with the last error left as it was, when the record cannot be written as a
 * request. The record is then untouched. A null record fails with
 * QVNET_ERROR_INVALID_ARG before anything is sent. Members missing from a reply read
 * as 0 or empty texts. The JSON configuration exports of the later sections follow
 * the same rules. */

/* "DEVICE_ENABLE": the device type and its function switches. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Dev_Enable(QVNET_HANDLE lLoginID, QVNET_DEV_ENABLE_INFO *pInfo);
/* "CHANNEL_RECORD_STATE". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetChannelRecordState(QVNET_HANDLE lLoginID, QVNET_CHANNEL_RECORD_STATE *pState);
/* "CHANNEL_STREAM_STATE": min(nChannelNum, QVNET_JSON_MAX_CHANNEL_NUM) entries are read
 * and written. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetChannelStreamState(QVNET_HANDLE lLoginID, QVNET_CHANNEL_STREAM_STATE *pState);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetChannelStreamState(QVNET_HANDLE lLoginID,
                                                            const QVNET_CHANNEL_STREAM_STATE *pState);
/* "CHANNEL_TALK_LIST" of one channel (the request always names nChannel). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_ChannelTalkInfo(QVNET_HANDLE lLoginID, int32_t nChannel,
                                                      QVNET_CHANNEL_TALK_LIST *pList);
/* "ALGORITHM_CONFIG" of one channel. The Get always names the channel; the Set names
 * it unless it is -1. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetAlgorithmConfig(QVNET_HANDLE lLoginID, QVNET_ALGORITHM_CONFIG *pCfg,
                                                         int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetAlgorithmConfig(QVNET_HANDLE lLoginID, const QVNET_ALGORITHM_CONFIG *pCfg,
                                                         int32_t nChannel);

/* ==== Analytics configurations ====
 * Each reads or writes one JSON configuration of an analytics device, with the
 * results and errors of the device-switch exports above. A Get names its channel
 * argument in the request always (-1 included), a Set unless it is -1; a V2 or Ex
 * export is the twin of the plain one with that channel. A Set given a null record
 * returns FALSE without sending anything. */

/* -- Alarm association and worksheets --
 * The command follows the alarm type: 51 plate ("PLATEID_"), 71..83 SSB ("SSB1_"),
 * 101..114 BZS ("BZS_"), 131..133 face ("FACE_"), 61..63 HDCT ("HDCT_"), any other
 * ATM ("ATM1_"), then "ALARMASSC" or "ALARMWORKSHEET". The Gets send "alarmType" and
 * "Channel", the Sets "alarmType" unless the alarm type is -1. The "asschn" entries
 * are the login's video channels, at most QVNET_IVA_ASSC_CHANNEL_NUM. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAlarmAssc(QVNET_HANDLE lLoginID, int32_t nAlarmType,
                                                       const QVNET_IVA_ALARM_ASSC *pAssc, int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAlarmAssc(QVNET_HANDLE lLoginID, int32_t nAlarmType,
                                                       QVNET_IVA_ALARM_ASSC *pAssc, int32_t nChannel);
/* The worksheet Sets also carry "alarmType" at the top level of the payload. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetWorkSheet(QVNET_HANDLE lLoginID, int32_t nAlarmType,
                                                       const QVNET_IVA_WORKSHEET *pSheet, int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetWorkSheet(QVNET_HANDLE lLoginID, int32_t nAlarmType,
                                                       QVNET_IVA_WORKSHEET *pSheet, int32_t nChannel);
/* "ATM_AUDIOWORKSHEET". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAudioWorkSheet(QVNET_HANDLE lLoginID, int32_t nAlarmType,
                                                            const QVNET_IVA_AUDIO_WORKSHEET *pSheet,
                                                            int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAudioWorkSheet(QVNET_HANDLE lLoginID, int32_t nAlarmType,
                                                            QVNET_IVA_AUDIO_WORKSHEET *pSheet, int32_t nChannel);
/* "ATM_GPI_ALARMASSC" and "ATM_GPI_ALARMWORKSHEET". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetGpiAssc(QVNET_HANDLE lLoginID, const QVNET_IVA_GPI_ASSC *pAssc,
                                                     int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetGpiAssc(QVNET_HANDLE lLoginID, QVNET_IVA_GPI_ASSC *pAssc,
                                                     int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetGpiWorkSheet(QVNET_HANDLE lLoginID, const QVNET_IVA_WORKSHEET *pSheet,
                                                          int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetGpiWorkSheet(QVNET_HANDLE lLoginID, QVNET_IVA_WORKSHEET *pSheet,
                                                          int32_t nChannel);

/* -- ATM analysis -- */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetATMParm(QVNET_HANDLE lLoginID, const QVNET_IVA_ATM_PARAM *pParam,
                                                     int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetATMParm(QVNET_HANDLE lLoginID, QVNET_IVA_ATM_PARAM *pParam,
                                                     int32_t nChannel);
/* The Set first drops, in the host's record, every vertex equal to the one after it
 * (the host sees its areas so), then sends the areas. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetATMAlarmAreaParm(QVNET_HANDLE lLoginID, QVNET_IVA_ATM_ALARM_AREA *pArea,
                                                              int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetATMAlarmAreaParm(QVNET_HANDLE lLoginID, QVNET_IVA_ATM_ALARM_AREA *pArea,
                                                              int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetATMAreaFaceParm(QVNET_HANDLE lLoginID,
                                                             const QVNET_IVA_ATM_FACE_AREA *pArea, int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetATMAreaFaceParm(QVNET_HANDLE lLoginID, QVNET_IVA_ATM_FACE_AREA *pArea,
                                                             int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetATMArnomalFaceParm(QVNET_HANDLE lLoginID,
                                                                const QVNET_IVA_ATM_ABNORMAL_FACE *pFace,
                                                                int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetATMArnomalFaceParm(QVNET_HANDLE lLoginID,
                                                                QVNET_IVA_ATM_ABNORMAL_FACE *pFace, int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetATMFaceColorParm(QVNET_HANDLE lLoginID,
                                                              const QVNET_IVA_ATM_FACE_COLOR *pColor, int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetATMFaceColorParm(QVNET_HANDLE lLoginID, QVNET_IVA_ATM_FACE_COLOR *pColor,
                                                              int32_t nChannel);
/* "ATM_AUDIOMANUAL": plays clip nAudioNo every nInterval, or stops it (the last
 * argument of each is not used). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_StartAudioPlay(QVNET_HANDLE lLoginID, int32_t nAudioNo, int32_t nInterval,
                                                         int32_t nReserved);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_StopAudioPlay(QVNET_HANDLE lLoginID, int32_t nAudioNo, int32_t nReserved);
/* "DEVICE_IVA_TYPE": the analytics type "AtmSsbMode". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAtmSsbMode(QVNET_HANDLE lLoginID, int32_t *pMode);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAtmSsbMode(QVNET_HANDLE lLoginID, int32_t nMode);

/* -- Face analytics -- */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetFaceArea(QVNET_HANDLE lLoginID, QVNET_IVA_FACE_AREA *pArea,
                                                      int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetFaceArea(QVNET_HANDLE lLoginID, const QVNET_IVA_FACE_AREA *pArea,
                                                      int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetFaceDetect(QVNET_HANDLE lLoginID, QVNET_IVA_FACE_DETECT *pDetect,
                                                        int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetFaceDetect(QVNET_HANDLE lLoginID, const QVNET_IVA_FACE_DETECT *pDetect,
                                                        int32_t nChannel);
/* "FACE_OVERLAY_PARAM" in its two forms: the host uses the one of its device. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetFaceOverlay(QVNET_HANDLE lLoginID, QVNET_IVA_FACE_OVERLAY *pOverlay,
                                                         int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetFaceOverlay(QVNET_HANDLE lLoginID, const QVNET_IVA_FACE_OVERLAY *pOverlay,
                                                         int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetFaceOverlayEx(QVNET_HANDLE lLoginID, QVNET_IVA_FACE_OVERLAY_EX *pOverlay,
                                                           int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetFaceOverlayEx(QVNET_HANDLE lLoginID,
                                                           const QVNET_IVA_FACE_OVERLAY_EX *pOverlay, int32_t nChannel);

/* -- BZS scenario -- the plain exports name no channel. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSBasicSet(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_BASIC_SET *pSet);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSBasicSet(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_BASIC_SET *pSet);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSBasicSetV2(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_BASIC_SET *pSet,
                                                           int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSBasicSetV2(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_BASIC_SET *pSet,
                                                           int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSAlgorithm(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_ALGORITHM *pAlg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSAlgorithm(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_ALGORITHM *pAlg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSAlgorithmV2(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_ALGORITHM *pAlg,
                                                            int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSAlgorithmV2(QVNET_HANDLE lLoginID, const QVNET_IVA_BZS_ALGORITHM *pAlg,
                                                            int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSCameraAbnormal(QVNET_HANDLE lLoginID, QVNET_IVA_CAMERA_ABNORMAL *pCam);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSCameraAbnormal(QVNET_HANDLE lLoginID,
                                                               const QVNET_IVA_CAMERA_ABNORMAL *pCam);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSCameraAbnormalV2(QVNET_HANDLE lLoginID, QVNET_IVA_CAMERA_ABNORMAL *pCam,
                                                                 int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSCameraAbnormalV2(QVNET_HANDLE lLoginID,
                                                                 const QVNET_IVA_CAMERA_ABNORMAL *pCam,
                                                                 int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBackgroundUpdate(QVNET_HANDLE lLoginID,
                                                              const QVNET_IVA_BACKGROUND_UPDATE *pUpdate);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBackgroundUpdateV2(QVNET_HANDLE lLoginID,
                                                                const QVNET_IVA_BACKGROUND_UPDATE *pUpdate,
                                                                int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSAreaAlarmRule(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_AREA_RULE *pRule);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSAreaAlarmRule(QVNET_HANDLE lLoginID,
                                                              const QVNET_IVA_BZS_AREA_RULE *pRule);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSAreaAlarmRuleV2(QVNET_HANDLE lLoginID, QVNET_IVA_BZS_AREA_RULE *pRule,
                                                                int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSAreaAlarmRuleV2(QVNET_HANDLE lLoginID,
                                                                const QVNET_IVA_BZS_AREA_RULE *pRule, int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSOneLineAlarmRule(QVNET_HANDLE lLoginID,
                                                                 QVNET_IVA_BZS_ONELINE_RULE *pRule);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSOneLineAlarmRule(QVNET_HANDLE lLoginID,
                                                                 const QVNET_IVA_BZS_ONELINE_RULE *pRule);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSOneLineAlarmRuleV2(QVNET_HANDLE lLoginID,
                                                                   QVNET_IVA_BZS_ONELINE_RULE *pRule, int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSOneLineAlarmRuleV2(QVNET_HANDLE lLoginID,
                                                                   const QVNET_IVA_BZS_ONELINE_RULE *pRule,
                                                                   int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSTwoLineAlarmRule(QVNET_HANDLE lLoginID,
                                                                 QVNET_IVA_BZS_TWOLINE_RULE *pRule);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSTwoLineAlarmRule(QVNET_HANDLE lLoginID,
                                                                 const QVNET_IVA_BZS_TWOLINE_RULE *pRule);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetBZSTwoLineAlarmRuleV2(QVNET_HANDLE lLoginID,
                                                                   QVNET_IVA_BZS_TWOLINE_RULE *pRule, int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetBZSTwoLineAlarmRuleV2(QVNET_HANDLE lLoginID,
                                                                   const QVNET_IVA_BZS_TWOLINE_RULE *pRule,
                                                                   int32_t nChannel);

/* -- SSB scenario -- */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetSSBHallFunc(QVNET_HANDLE lLoginID, QVNET_IVA_SSB_HALL_FUNC *pHall,
                                                         int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetSSBHallFunc(QVNET_HANDLE lLoginID, const QVNET_IVA_SSB_HALL_FUNC *pHall,
                                                         int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetSSBHallAbnormal(QVNET_HANDLE lLoginID, QVNET_IVA_SSB_HALL_ABNORMAL *pHall,
                                                             int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetSSBHallAbnormal(QVNET_HANDLE lLoginID,
                                                             const QVNET_IVA_SSB_HALL_ABNORMAL *pHall, int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetSSBCameraAbnormal(QVNET_HANDLE lLoginID, QVNET_IVA_CAMERA_ABNORMAL *pCam,
                                                               int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetSSBCameraAbnormal(QVNET_HANDLE lLoginID,
                                                               const QVNET_IVA_CAMERA_ABNORMAL *pCam, int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetSSBRoomFunc(QVNET_HANDLE lLoginID, QVNET_IVA_SSB_ROOM_FUNC *pRoom,
                                                         int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetSSBRoomFunc(QVNET_HANDLE lLoginID, const QVNET_IVA_SSB_ROOM_FUNC *pRoom,
                                                         int32_t nChannel);

/* -- Analytics device settings -- */
/* "ALARM_ENABLE": the Get names the channel, a negative one as 0. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAlarmEnable(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_ENABLE *pEnable,
                                                         int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAlarmEnable(QVNET_HANDLE lLoginID, const QVNET_IVA_ALARM_ENABLE *pEnable,
                                                         int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetArithmeticDebug(QVNET_HANDLE lLoginID, QVNET_IVA_ARITHMETIC_DEBUG *pDebug);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetArithmeticDebug(QVNET_HANDLE lLoginID,
                                                             const QVNET_IVA_ARITHMETIC_DEBUG *pDebug);
/* The audio-upload list, read by the parser of the device's analytics type (the
 * type text of QVNET_QueryDevState type 20: "QV_IVA", or "QV_IVA_SSB", "QV_IVA_BZS",
 * "QV_IVA_FACE", "QV_IVA_ATM_SSB"). FALSE when the request fails (its error
 * recorded), when the type query fails (its error recorded) or the type is none of
 * these (no error recorded), and QVNET_ERROR_BAD_REPLY for a reply that does not
 * read; the record is written only on success. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAudioUploadInfo(QVNET_HANDLE lLoginID, QVNET_IVA_AUDIO_UPLOAD_INFO *pInfo);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetLogMode(QVNET_HANDLE lLoginID, int32_t *pMode);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetLogMode(QVNET_HANDLE lLoginID, int32_t nMode);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAlarmRecord(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_RECORD *pRecord);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetAlarmRecord(QVNET_HANDLE lLoginID, QVNET_IVA_ALARM_RECORD stRecord);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetVideoMode(QVNET_HANDLE lLoginID, QVNET_IVA_VIDEO_MODE *pMode);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetVideoMode(QVNET_HANDLE lLoginID, const QVNET_IVA_VIDEO_MODE *pMode);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetDevChannelMode(QVNET_HANDLE lLoginID, QVNET_IVA_DEV_CHANNEL_MODE *pMode);
/* Refuses (QVNET_ERROR_INVALID_ARG, nothing sent) a null record and a ChannelsNum
 * below 0, above the login's video channel count or above
 * QVNET_IVA_CHANNEL_MODE_NUM. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetDevChannelMode(QVNET_HANDLE lLoginID,
                                                            const QVNET_IVA_DEV_CHANNEL_MODE *pMode);
/* "SIMULATEALARM": the device raises alarm nAlarmType on nChannel. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SimulateAlarm(QVNET_HANDLE lLoginID, int32_t nAlarmType, int32_t nChannel);

/* -- Licence plates -- */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetLicensePlateRegion(QVNET_HANDLE lLoginID,
                                                                QVNET_IVA_LICENSE_PLATE_REGION *pRegion);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetLicensePlateRegion(QVNET_HANDLE lLoginID,
                                                                const QVNET_IVA_LICENSE_PLATE_REGION *pRegion);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetOsdLicensePlateConfig(QVNET_HANDLE lLoginID,
                                                                   QVNET_IVA_OSD_LICENSE_PLATE_CONFIG *pConfig);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetOsdLicensePlateConfig(QVNET_HANDLE lLoginID,
                                                                   const QVNET_IVA_OSD_LICENSE_PLATE_CONFIG *pConfig);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetLicensePlateConfig(QVNET_HANDLE lLoginID,
                                                                QVNET_IVA_LICENSE_PLATE_CONFIG *pConfig);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetLicensePlateConfig(QVNET_HANDLE lLoginID,
                                                                const QVNET_IVA_LICENSE_PLATE_CONFIG *pConfig);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetLicensePlateAlarm(QVNET_HANDLE lLoginID,
                                                               QVNET_IVA_LICENSE_PLATE_ALARM *pAlarm);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetLicensePlateAlarm(QVNET_HANDLE lLoginID,
                                                               const QVNET_IVA_LICENSE_PLATE_ALARM *pAlarm);
/* "PLATEID_DETECT": the envelope alone, naming the channel unless it is -1. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetLicensePlateDetect(QVNET_HANDLE lLoginID, int32_t nChannel);

/* -- Staff counting -- */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetStaffCountConfig(QVNET_HANDLE lLoginID,
                                                              QVNET_IVA_STAFF_COUNT_CONFIG *pConfig);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetStaffCountConfig(QVNET_HANDLE lLoginID,
                                                              const QVNET_IVA_STAFF_COUNT_CONFIG *pConfig);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetStaffCountConfigEx(QVNET_HANDLE lLoginID,
                                                                QVNET_IVA_STAFF_COUNT_CONFIG *pConfig, int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetStaffCountConfigEx(QVNET_HANDLE lLoginID,
                                                                const QVNET_IVA_STAFF_COUNT_CONFIG *pConfig,
                                                                int32_t nChannel);

/* ==== Device and network configurations ====
 * Each reads or writes one JSON configuration of a recorder or camera, with the
 * results and errors of the device-switch exports above: FALSE with
 * QVNET_ERROR_INVALID_HANDLE, QVNET_ERROR_OPEN_CHANNEL, QVNET_ERROR_TIMEOUT, the
 * device's status (QVNET_ERROR_JSON_STATUS5, QVNET_ERROR_JSON_STATUS6, any other
 * QVNET_ERROR_BAD_REPLY) or QVNET_ERROR_UNSUPPORTED_CONFIG; a Get whose reply is
 * refused gives QVNET_ERROR_BAD_REPLY and leaves the record untouched; a null record
 * gives QVNET_ERROR_INVALID_ARG before anything is sent; a Set whose record cannot
 * be written as a request gives FALSE with the last error as it was. Unless an
 * export's comment says otherwise, a Get waits up to 1500 ms and a Set up to
 * 2000 ms, the request names no channel, and every field of the record travels
 * under its own name as the record's comment says. */

/* -- Reverse link and registration servers -- */

#define QVNET_REVLINK_CONFIG_NUM 8  /* addresses of QVNET_REVLINK_CONFIG */
#define QVNET_RVLINK_SERVER_NUM 5   /* registration servers of QVNET_RVLINK_CONFIG */

/* One address the device links back to, 344 bytes (the layout of
 * QVNET_REVLINK_INFO with the link count in the slot of ret). */
typedef struct _QVNET_REVLINK_ENTRY {
  char ip[256];               /* address text */
  uint32_t port;              /* port */
  uint32_t linkcount;         /* number of links */
  unsigned char reserved[80]; /* not sent */
} QVNET_REVLINK_ENTRY;

/* "REVERSE_LINK": min(validcount, QVNET_REVLINK_CONFIG_NUM) addresses are sent; a
 * validcount of 0 or less sends "validcount" alone. */
typedef struct _QVNET_REVLINK_CONFIG {
  int32_t validcount;
  QVNET_REVLINK_ENTRY info[QVNET_REVLINK_CONFIG_NUM];
} QVNET_REVLINK_CONFIG;

/* One registration server, 24 bytes; an empty ServerIp is a free slot. */
typedef struct _QVNET_RVLINK_SERVER {
  char ServerIp[16];
  uint32_t ServerPort;
  uint32_t enable;
} QVNET_RVLINK_SERVER;

/* "REGSERVER_CFG", 156 bytes. A Get reads min("nValidNum", 5) servers into slots 0
 * up (a "nValidNum" of 0 clears dwEnable and leaves the slots); a Set sends the
 * filled slots packed, in slot order, with their number as "nValidNum". */
typedef struct _QVNET_RVLINK_CONFIG {
  uint32_t dwEnable;
  unsigned char reserved[32]; /* not exchanged */
  QVNET_RVLINK_SERVER ServerInfo[QVNET_RVLINK_SERVER_NUM];
} QVNET_RVLINK_CONFIG;

/* Set waits up to 8000 ms ("OperateType" "SetLink"). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetRevLink(QVNET_HANDLE lLoginID, const QVNET_REVLINK_CONFIG *pConfig);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetRvLinkConfig(QVNET_HANDLE lLoginID, QVNET_RVLINK_CONFIG *pConfig);
/* Waits up to 8000 ms. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetRvLinkConfig(QVNET_HANDLE lLoginID, const QVNET_RVLINK_CONFIG *pConfig);

/* -- HDMI playback -- */

#define QVNET_HDMI_PLAY_PERIOD_NUM 12 /* periods of the timetable */
#define QVNET_HDMI_PLAY_FILE_NUM 32   /* files of one period */

/* One period of the HDMI timetable, 4112 bytes. */
typedef struct _QVNET_HDMI_PLAY_ITEM {
  char filename[QVNET_HDMI_PLAY_FILE_NUM][128];
  int32_t iStartHour;
  int32_t iStartMin;
  int32_t iStopHour;
  int32_t iStopMin;
} QVNET_HDMI_PLAY_ITEM;

/* "HDMI_PLAY_TIME": always exchanged whole; periods a reply leaves out read as empty. */
typedef struct _QVNET_HDMI_PLAY_TIME {
  QVNET_HDMI_PLAY_ITEM hdmi_table[QVNET_HDMI_PLAY_PERIOD_NUM];
} QVNET_HDMI_PLAY_TIME;

/* "HDMI_FORCE_PLAY", 132 bytes: the file to play now. */
typedef struct _QVNET_HDMI_FORCE_PLAY {
  char filename[128];
  int32_t delay;
} QVNET_HDMI_FORCE_PLAY;

/* "HDMI_PLAY_PROGRESS", 132 bytes: the file being played and how far (0.0 to 1.0). */
typedef struct _QVNET_PLAY_PROGRESS {
  char filename[128];
  float progress;
} QVNET_PLAY_PROGRESS;

/* The timetable travels in a 65536-byte buffer and waits up to 5000 ms both ways. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetHdmiPlayTime(QVNET_HANDLE lLoginID, QVNET_HDMI_PLAY_TIME *pTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetHdmiPlayTime(QVNET_HANDLE lLoginID, const QVNET_HDMI_PLAY_TIME *pTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Hdmi_ForcePlay(QVNET_HANDLE lLoginID, const QVNET_HDMI_FORCE_PLAY *pPlay);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryPlayProgress(QVNET_HANDLE lLoginID, QVNET_PLAY_PROGRESS *pProgress);

/* -- Direct device operations --
 * One to three plain values each. A null text or output gives FALSE without a
 * request and with the last error as it was; a Get whose reply does not parse gives
 * FALSE with QVNET_ERROR_BAD_REPLY and the outputs untouched. */

/* "COMMAND_COUNTRESET": resets the analytics counters; names nChannel unless -1. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_ResetDev(QVNET_HANDLE lLoginID, int32_t nChannel, int32_t nResetCmd);
/* "HDMI_INSERT_CARD": a card number of 128 bytes or more (NUL included: 127
 * characters at most) gives FALSE with QVNET_ERROR_INVALID_ARG, nothing sent. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Insert_Card(QVNET_HANDLE lLoginID, const char *pszCardNo, int32_t nStatus);
/* "FIRMWARE_UPGRADE" from a file the device names: at most 1023 characters, a longer
 * name gives FALSE with QVNET_ERROR_INVALID_ARG, nothing sent. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Firmware_Upgrade(QVNET_HANDLE lLoginID, const char *pszFileName);
/* "CARD_OPERATORTIME". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetCardOperatorTime(QVNET_HANDLE lLoginID, int32_t nBeforePush,
                                                          int32_t nAfterPop);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetCardOperatorTime(QVNET_HANDLE lLoginID, int32_t *pnBeforePush,
                                                          int32_t *pnAfterPop);
/* "CALCULATE_LEFT_RECORDINGTIME". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_CalculateLeftRecordingTime(QVNET_HANDLE lLoginID, int32_t *pnDaysLeft);
/* "RECORDING_TIME". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetRecordingTime(QVNET_HANDLE lLoginID, int32_t nDaysLimit,
                                                       int32_t nChannelCount);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetRecordingTime(QVNET_HANDLE lLoginID, int32_t *pnDaysLimit,
                                                       int32_t *pnChannelCount);
/* "COMMAND_ANALYSIS_MODE". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetDevAnalysisMode(QVNET_HANDLE lLoginID, int32_t nMode);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetDevAnalysisMode(QVNET_HANDLE lLoginID, int32_t *pnMode);

/* -- Device registration and online users --
 * Texts a reply leaves out keep the host's contents. */

#define QVNET_IVA_REGIST_DEV_NUM 16 /* entries of QVNET_IVA_REGIST_DEV_LIST */
#define QVNET_IVA_ONLINE_USER_NUM 16 /* entries of QVNET_IVA_ONLINE_CONFIG */

/* One registration entry, 276 bytes. */
typedef struct _QVNET_IVA_REGIST_DEV {
  char ip[16];
  int32_t port;
  char domainName[256];
} QVNET_IVA_REGIST_DEV;

/* "OPRATE_REGISTER_DEV_LIST", 4420 bytes: min(validNum, 16) entries travel as "hostIP". */
typedef struct _QVNET_IVA_REGIST_DEV_LIST {
  int32_t validNum;
  QVNET_IVA_REGIST_DEV hostIP[QVNET_IVA_REGIST_DEV_NUM];
} QVNET_IVA_REGIST_DEV_LIST;

/* One logged-in user, 36 bytes. */
typedef struct _QVNET_IVA_ONLINE_USER {
  int32_t id;
  char ip[16];
  char name[16];
} QVNET_IVA_ONLINE_USER;

/* "OPRATE_USER_ONLINE", 588 bytes: min(validNum, 16) users travel as "online". */
typedef struct _QVNET_IVA_ONLINE_CONFIG {
  int32_t validNum;
  int32_t opt;
  int32_t blockTime;
  QVNET_IVA_ONLINE_USER online[QVNET_IVA_ONLINE_USER_NUM];
} QVNET_IVA_ONLINE_CONFIG;

/* "COMMAND_MULTIUSERCFG", 8 bytes. */
typedef struct _QVNET_IVA_MULTI_USER_PARAM {
  int32_t nSize;
  int32_t nNum;
} QVNET_IVA_MULTI_USER_PARAM;

/* "REGISTER_DEV": one entry the device adds to its list. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_RegistDev(QVNET_HANDLE lLoginID, const QVNET_IVA_REGIST_DEV *pDev);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetRegistDevList(QVNET_HANDLE lLoginID, QVNET_IVA_REGIST_DEV_LIST *pList);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetRegistDevList(QVNET_HANDLE lLoginID,
                                                           const QVNET_IVA_REGIST_DEV_LIST *pList);
/* The Get waits up to 3000 ms. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetOnlineConfig(QVNET_HANDLE lLoginID, QVNET_IVA_ONLINE_CONFIG *pConfig);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetOnlineConfig(QVNET_HANDLE lLoginID,
                                                          const QVNET_IVA_ONLINE_CONFIG *pConfig);
/* The Set names nChannel unless it is -1; the Get's request names no channel. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetMultiUserParam(QVNET_HANDLE lLoginID,
                                                            const QVNET_IVA_MULTI_USER_PARAM *pParam,
                                                            int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetMultiUserParam(QVNET_HANDLE lLoginID, QVNET_IVA_MULTI_USER_PARAM *pParam,
                                                            int32_t nChannel);

/* -- Platform access --
 * Accounts, passwords and IDs are carried, never logged. */

#define QVNET_UZR_GB_ID_NUM 32        /* channel and alarm IDs of QVNET_UZR_GB_CFG */
#define QVNET_TESRIM_DEFENSE_NUM 32   /* defence area words of QVNET_TESRIM_NET_CFG */
#define QVNET_GUMO_UPLOAD_INFO_LEN 256 /* bytes of the GUMO upload text, NUL included */
#define QVNET_YB_REMOTE_NUM 5
#define QVNET_YB_SENSOR_NUM 16

/* "UZR_GB_CONFIG" (GB/T 28181), 2460 bytes: the 32-byte texts read at most 30
 * characters, the 128-byte ones 126; min(count, 32) IDs travel. */
typedef struct _QVNET_UZR_GB_CFG {
  int32_t nSize;
  char deviceID[32];
  int32_t nSipPort;
  char deviceDomain[128];
  char password[32];
  int32_t nExpire;
  int32_t nKeepLive;
  char serverIp[32];
  int32_t nServerPort;
  char serverID[32];
  char serverDomain[128];
  int32_t nAlarmNum;
  int32_t nChannelNum;
  char channelInfo[QVNET_UZR_GB_ID_NUM][32];
  char alarmInfo[QVNET_UZR_GB_ID_NUM][32];
} QVNET_UZR_GB_CFG;

/* "TESRIM_CONFIG" (alarm centre), 208 bytes; the 32-byte texts read at most 30 characters. */
typedef struct _QVNET_TESRIM_NET_CFG {
  char serverIP[32];
  int32_t nPort;
  char id[32];
  int32_t devicePort;
  int32_t curDefenseArea;
  uint32_t dwDefenseArea[QVNET_TESRIM_DEFENSE_NUM];
  int32_t snapnum;
} QVNET_TESRIM_NET_CFG;

/* "FIMBORA_CONFIG", 64 bytes. */
typedef struct _QVNET_FIMBORA_CFG {
  char UserName[32];
  char PassWord[32];
} QVNET_FIMBORA_CFG;

/* One time of the GUMO timed snapshots, 24 bytes. */
typedef struct _QVNET_GUMO_TIME {
  uint32_t year;
  uint32_t month;
  uint32_t day;
  uint32_t hour;
  uint32_t minute;
  uint32_t second;
} QVNET_GUMO_TIME;

typedef struct _QVNET_GUMO_TRIGGER_SNAP {
  uint32_t dwSnapChannel;
  uint32_t nFrequency;
  uint32_t nDelay;
} QVNET_GUMO_TRIGGER_SNAP;

typedef struct _QVNET_GUMO_ALARM_SNAP {
  uint32_t dwSnapChannel;
  uint32_t nInterval;
  uint32_t nPreSnap;
  uint32_t nDelay;
} QVNET_GUMO_ALARM_SNAP;

typedef struct _QVNET_GUMO_TIME_SNAP {
  uint32_t dwSnapChannel;
  QVNET_GUMO_TIME tTime[2];
  uint32_t nInterval;
  uint32_t nSnaptimes;
} QVNET_GUMO_TIME_SNAP;

typedef struct _QVNET_GUMO_INFO {
  char DeviceID[32];       /* at most 31 characters */
  char CenterServerIP[32]; /* at most 31 characters */
  uint32_t nServerport;
} QVNET_GUMO_INFO;

/* "GUMO_CONFIG" (picture-upload centre), 160 bytes. The channel words travel as
 * unsigned integers, the other numbers as signed ones. */
typedef struct _QVNET_GUMO_CFG {
  uint32_t nSize;
  QVNET_GUMO_TRIGGER_SNAP triggerSnap;
  QVNET_GUMO_ALARM_SNAP alarmSnap;
  QVNET_GUMO_TIME_SNAP timeSnap;
  QVNET_GUMO_INFO info;
} QVNET_GUMO_CFG;

/* "GUMO_UPLOAD" (Set only), 260 bytes. */
typedef struct _QVNET_GUMO_UPLOAD {
  int32_t nCmd;
  char info[QVNET_GUMO_UPLOAD_INFO_LEN];
} QVNET_GUMO_UPLOAD;

/* "ORLU_CONFIG", 88 bytes. */
typedef struct _QVNET_ORLU_CFG {
  int32_t bEnable;
  char chOrluIP[16];
  int32_t nOrluPort;
  char chOrluDevID[32];
  char chOrluPsw[32];
} QVNET_ORLU_CFG;

/* One remote control or wireless sensor, 36 bytes. */
typedef struct _QVNET_YB_WIRELESS_DEVICE {
  int32_t nNameType;
  int32_t nState;
  int32_t nArmingType;
  int32_t nAddr;
  int32_t nVoice;
  unsigned char reserved[16]; /* not exchanged */
} QVNET_YB_WIRELESS_DEVICE;

/* "YB_WIRELESS_ARMING", 804 bytes. The Get sends nOperateType, nYBType and nChannel in
 * its request (and waits up to 30000 ms for operation 1) and reads the reply,
 * nResult included; the Set sends neither of those four. */
typedef struct _QVNET_YB_WIRELESS_ARMING {
  int32_t nSize;
  int32_t nOperateType;
  int32_t nYBType;
  int32_t nChannel;
  int32_t nResult;
  QVNET_YB_WIRELESS_DEVICE remote[QVNET_YB_REMOTE_NUM]; /* "remote"."remote" */
  int32_t nDelayOnset;                                  /* "sensor"."nDelayOnset" and the six below */
  int32_t nDelayAlarm;
  int32_t nSnapEnable;
  int32_t nSnapShots;
  int32_t nSnapInterval;
  int32_t nRecordTime;
  int32_t nRecordEnable;
  QVNET_YB_WIRELESS_DEVICE sensor[QVNET_YB_SENSOR_NUM]; /* "sensor"."sensor" */
} QVNET_YB_WIRELESS_ARMING;

/* The platform access exports: each reads or writes the configuration its record
 * names, with the errors and waits of this section; the accounts, IDs and passwords
 * travel as the host gave them.
 * "UZR_GB_CONFIG": the thirteen scalar and text members ("nSize" to "nChannelNum"),
 * "channelInfo" and "alarmInfo" (min(count, 32) IDs each; a reply's counts stored as
 * received). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetUzrGbCfg(QVNET_HANDLE lLoginID, QVNET_UZR_GB_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetUzrGbCfg(QVNET_HANDLE lLoginID, const QVNET_UZR_GB_CFG *pCfg);
/* "TESRIM_CONFIG": "serverIP", "nPort", "id", "devicePort", "curDefenseArea",
 * "snapnum" and all 32 "dwDefenseArea" words, unsigned (a negative word fails the
 * Get with QVNET_ERROR_BAD_REPLY). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetTesrimNetCfg(QVNET_HANDLE lLoginID, QVNET_TESRIM_NET_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetTesrimNetCfg(QVNET_HANDLE lLoginID, const QVNET_TESRIM_NET_CFG *pCfg);
/* "FIMBORA_CONFIG": "UserName" and "PassWord". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetFimBoraCfg(QVNET_HANDLE lLoginID, QVNET_FIMBORA_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetFimBoraCfg(QVNET_HANDLE lLoginID, const QVNET_FIMBORA_CFG *pCfg);
/* "GUMO_CONFIG": "nSize" and the objects "triggerSnap", "alarmSnap", "timeSnap"
 * (its "tTime" the array of the two times) and "info". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetGumoCfg(QVNET_HANDLE lLoginID, QVNET_GUMO_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetGumoCfg(QVNET_HANDLE lLoginID, const QVNET_GUMO_CFG *pCfg);
/* "GUMO_UPLOAD" (Set only): {"nCmd", "info"}. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GumoUpload(QVNET_HANDLE lLoginID, const QVNET_GUMO_UPLOAD *pUpload);
/* "ORLU_CONFIG": "bEnable", "chOrluIP", "nOrluPort", "chOrluDevID" and
 * "chOrluPsw". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetOrluCfg(QVNET_HANDLE lLoginID, QVNET_ORLU_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetOrluCfg(QVNET_HANDLE lLoginID, const QVNET_ORLU_CFG *pCfg);
/* "YB_WIRELESS_ARMING": the Get asks for the operation the record names (its
 * nOperateType, nYBType and nChannel in the "Request" object, waiting up to
 * 30000 ms for operation 1) and reads the reply into the same record, "nResult"
 * included; the Set sends "nSize", "remote"."remote", the seven "sensor" values and
 * "sensor"."sensor", none of the four operation words. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetYBWirelessArming(QVNET_HANDLE lLoginID, QVNET_YB_WIRELESS_ARMING *pArming);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetYBWirelessArming(QVNET_HANDLE lLoginID,
                                                          const QVNET_YB_WIRELESS_ARMING *pArming);

/* -- Wireless --
 * psk and wepKey are the user's secrets: carried, never logged. */

#define QVNET_WIFI_NETWORK_NUM 32     /* networks of QVNET_WIFI_NETWORK_LIST */
#define QVNET_WJ_WIRELESS_NUM 32      /* modules of the WJ records */

/* "WIFI_ENABLE" (nCmd: the switch) and "WIFI_AUTO" (nCmd: the connection mode), 8 bytes. */
typedef struct _QVNET_WIFI_CMD {
  int32_t nSize;
  int32_t nCmd;
} QVNET_WIFI_CMD;

/* "WIFI_CONFIG", 208 bytes. */
typedef struct _QVNET_WIFI_CFG {
  int32_t nSize;
  char ifname[12];
  char ssid[36];
  int32_t nJfs;
  int32_t nKeyType;
  char psk[64];
  char protocol[8];
  char encryption[8];
  int32_t nWepTxKeyidx;
  char wepKey[64];
} QVNET_WIFI_CFG;

/* One network the interface sees, 92 bytes. */
typedef struct _QVNET_WIFI_NETWORK_INFO {
  char macAddr[40];
  int32_t nFreq;
  int32_t nChannel;
  int32_t nSignalLevel;
  int32_t nFlags;
  char ssid[36];
} QVNET_WIFI_NETWORK_INFO;

/* "WIFI_NETWORK" (read only): min(nValidNum, 32) networks are read. */
typedef struct _QVNET_WIFI_NETWORK_LIST {
  int32_t nSize;
  int32_t nValidNum;
  QVNET_WIFI_NETWORK_INFO info[QVNET_WIFI_NETWORK_NUM];
} QVNET_WIFI_NETWORK_LIST;

/* "WJ_WIRELESS_CFG", 24 bytes; both ways wait up to 5000 ms. */
typedef struct _QVNET_WJ_WIRELESS_CFG {
  int32_t nSize;
  int32_t nPid;
  int32_t nCid;
  int32_t nChannel;
  int32_t nEncryption;
  int32_t nBand;
} QVNET_WJ_WIRELESS_CFG;

/* One WJ module, 80 bytes. */
typedef struct _QVNET_WJ_WIRELESS_STATE_ITEM {
  char szBcdmaId[32];
  char szVersion[32];
  int32_t nPid;
  int32_t nCid;
  int32_t nStn;
  int32_t nState;
} QVNET_WJ_WIRELESS_STATE_ITEM;

/* "WJ_WIRELESS_STATE" (read only), 2568 bytes: min(nValid, 32) modules are read. */
typedef struct _QVNET_WJ_WIRELESS_STATE {
  int32_t nSize;
  int32_t nValid;
  QVNET_WJ_WIRELESS_STATE_ITEM state[QVNET_WJ_WIRELESS_NUM];
} QVNET_WJ_WIRELESS_STATE;

/* "WJ_WIRELESS_CHANNEL" (write only), 136 bytes: min(nValid, 32) switches are sent. */
typedef struct _QVNET_WJ_WIRELESS_CHANNEL {
  int32_t nSize;
  int32_t nValid;
  int32_t bCfgSelect[QVNET_WJ_WIRELESS_NUM];
} QVNET_WJ_WIRELESS_CHANNEL;

/* The wireless exports: each reads or writes the configuration its record names,
 * with the errors and waits of this section.
 * "WIFI_ENABLE" and "WIFI_AUTO": {"nSize", "nCmd"} (the switch, the connection
 * mode). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetWifiEnable(QVNET_HANDLE lLoginID, QVNET_WIFI_CMD *pCmd);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetWifiEnable(QVNET_HANDLE lLoginID, const QVNET_WIFI_CMD *pCmd);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetWifiConnType(QVNET_HANDLE lLoginID, QVNET_WIFI_CMD *pCmd);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetWifiConnType(QVNET_HANDLE lLoginID, const QVNET_WIFI_CMD *pCmd);
/* "WIFI_CONFIG": the interface's settings, secrets included; the Get waits up to
 * 3000 ms. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetWifiCfg(QVNET_HANDLE lLoginID, QVNET_WIFI_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetWifiCfg(QVNET_HANDLE lLoginID, const QVNET_WIFI_CFG *pCfg);
/* "WIFI_NETWORK" (Get only): "nSize", "nValidNum" and min(nValidNum, 32) "info"
 * networks. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_ScanWifiNetwork(QVNET_HANDLE lLoginID, QVNET_WIFI_NETWORK_LIST *pList);
/* "WJ_WIRELESS_CFG": the WJ module's settings; both ways wait up to 5000 ms. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetWJWireless(QVNET_HANDLE lLoginID, QVNET_WJ_WIRELESS_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetWJWireless(QVNET_HANDLE lLoginID, const QVNET_WJ_WIRELESS_CFG *pCfg);
/* "WJ_WIRELESS_STATE" (Get only, waits up to 5000 ms): "nSize", "nValid" and
 * min(nValid, 32) "state" entries. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetWJWirelessState(QVNET_HANDLE lLoginID, QVNET_WJ_WIRELESS_STATE *pState);
/* "WJ_WIRELESS_CHANNEL" (Set only): "nSize", "nValid" and min(nValid, 32)
 * "bCfgSelect" switches. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetWJWirelessChannel(QVNET_HANDLE lLoginID,
                                                           const QVNET_WJ_WIRELESS_CHANNEL *pChannel);

/* -- Network interfaces and remote-access services --
 * szPsw, szUserPsw and the P2P Password are the user's secrets: carried, never logged. */

#define QVNET_NET_CARD_NUM 2     /* cards of QVNET_NET_CARD_IP_INFO */
#define QVNET_RTSP_URL_NUM 32    /* addresses of QVNET_RTSP_CFG */
#define QVNET_DDNS_TYPE_NUM 20   /* kinds of QVNET_DDNS_STATE */

/* "NET_CARD_MODE", 8 bytes: nMode 1 (and for some queries 2) bonds the cards. */
typedef struct _QVNET_NET_CARD_MODE {
  int32_t nSize;
  int32_t nMode;
} QVNET_NET_CARD_MODE;

/* One card's addresses, 96 bytes: dotted IPv4 texts of at most 15 characters. */
typedef struct _QVNET_NET_CARD_IP {
  char sUseIPAddr[16];
  char sUseIPMask[16];
  char sUseGatewayIP[16];
  char sCfgIPAddr[16];
  char sCfgIPMask[16];
  char sCfgGatewayIP[16];
} QVNET_NET_CARD_IP;

/* "NET_CARD_IP_INFO" (read only), 200 bytes: min(nCardNum, 2) cards are read. */
typedef struct _QVNET_NET_CARD_IP_INFO {
  int32_t nSize;
  int32_t nCardNum;
  QVNET_NET_CARD_IP ipInfo[QVNET_NET_CARD_NUM];
} QVNET_NET_CARD_IP_INFO;

/* "3G_CONFIG", 184 bytes. */
typedef struct _QVNET_3G_CFG {
  int32_t nSize;
  int32_t bEnable;
  int32_t nType;
  char szAccessPoint[32];
  char szDialNumbers[32];
  char szAccount[32];
  char szPsw[32];
  char szIP[32];
  int32_t nSignalIntensity;
  int32_t nOnlineState;
  int32_t nSimCard;
} QVNET_3G_CFG;

/* "UPNP_STATE" (read only), 8 bytes. */
typedef struct _QVNET_UPNP_STATE {
  int32_t nSize;
  int32_t nState;
} QVNET_UPNP_STATE;

/* "RTSP_CONFIG" (read only): min(nValidNum, 32) addresses are read. */
typedef struct _QVNET_RTSP_CFG {
  int32_t nSize;
  int32_t nValidNum;
  char chRstpUrl[QVNET_RTSP_URL_NUM][128];
} QVNET_RTSP_CFG;

/* A DDNS service entry, 688 bytes. */
typedef struct _QVNET_DDNS_SERVER {
  uint32_t dwId;
  int32_t bEnable;
  char szServerType[32];
  char szServerIp[256];
  uint32_t dwServerPort;
  char szDomainName[256];
  char szUserName[64];
  char szUserPsw[32];
  char szAlias[32];
  uint32_t dwAlivePeriod;
} QVNET_DDNS_SERVER;

/* "DDNS_REGISTER" (write only), 696 bytes. */
typedef struct _QVNET_DDNS_REGISTER {
  int32_t nSize;
  int32_t nCmd;
  QVNET_DDNS_SERVER struDdnsServer;
} QVNET_DDNS_REGISTER;

/* "DDNS_STATE" (read only), 728 bytes: all 20 kinds are read (at most 30
 * characters each), whatever nValidNum says. */
typedef struct _QVNET_DDNS_STATE {
  int32_t nSize;
  int32_t nValidNum;
  char ddnsType[QVNET_DDNS_TYPE_NUM][32];
  int32_t nState[QVNET_DDNS_TYPE_NUM];
} QVNET_DDNS_STATE;

/* "P2P_SERVICE", 60 bytes. A Get waits up to 10000 ms; a DeviceID or Password the
 * reply does not give as a text keeps the host's contents. */
typedef struct _QVNET_P2P_SERVICE_CFG {
  int32_t Enable;
  char DeviceID[32];
  char Password[7]; /* at most 6 characters */
  int32_t LocalPort;
  int32_t ConnectState;
  int32_t TransferPlan;
  int32_t AccountShare;
} QVNET_P2P_SERVICE_CFG;

/* The network interface and service exports: each reads or writes the
 * configuration its record names, with the errors and waits of this section.
 * "NET_CARD_MODE": {"nSize", "nMode"}. The Get writes exactly nSize and nMode on
 * TRUE (0 where the reply lacks them) and no byte after them; on FALSE it leaves the
 * record as it was. Waits up to 1500 ms. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetCardMode(QVNET_HANDLE lLoginID, QVNET_NET_CARD_MODE *pMode);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetNetCardMode(QVNET_HANDLE lLoginID, const QVNET_NET_CARD_MODE *pMode);
/* "NET_CARD_IP_INFO" (Get only): "nSize", "nCardNum" and min(nCardNum, 2)
 * "ipInfo" cards. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetCardIPInfo(QVNET_HANDLE lLoginID, QVNET_NET_CARD_IP_INFO *pInfo);
/* "3G_CONFIG": the dial-up link's settings and state. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Get3GCfg(QVNET_HANDLE lLoginID, QVNET_3G_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Set3GCfg(QVNET_HANDLE lLoginID, const QVNET_3G_CFG *pCfg);
/* "UPNP_STATE" and "RTSP_CONFIG" (Get only): {"nSize", "nState"}; "nSize",
 * "nValidNum" and min(nValidNum, 32) "chRstpUrl" addresses. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetUpnpState(QVNET_HANDLE lLoginID, QVNET_UPNP_STATE *pState);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetRtspCfg(QVNET_HANDLE lLoginID, QVNET_RTSP_CFG *pCfg);
/* "DDNS_REGISTER" (Set only): "nSize", "nCmd" and the object "struDdnsServer". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_DdnsRegister(QVNET_HANDLE lLoginID, const QVNET_DDNS_REGISTER *pRegister);
/* "DDNS_STATE" (Get only): "nSize", "nValidNum" and all 20 "ddnsType" texts and
 * "nState" words. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDdnsState(QVNET_HANDLE lLoginID, QVNET_DDNS_STATE *pState);
/* "P2P_SERVICE": "Enable", "LocalPort", "ConnectState", "TransferPlan",
 * "AccountShare", "DeviceID" and "Password"; the Get waits up to 10000 ms. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetP2PSeviceCfg(QVNET_HANDLE lLoginID, QVNET_P2P_SERVICE_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetP2PSeviceCfg(QVNET_HANDLE lLoginID, const QVNET_P2P_SERVICE_CFG *pCfg);

/* -- Cloud storage and push notification -- */

#define QVNET_CLOUD_CHANNEL_NUM 32 /* channels and alarm inputs of QVNET_CLOUD_ALARM_CFG */
#define QVNET_PUSH_LEVEL_NUM 18    /* alarm kinds of QVNET_PUSH_CFG */

/* "CLOUD_STORAGE_BIND", 1512 bytes. The Get names the binding kind and waits up to
 * 3000 ms; the upload does not send chCapacity and chUser, which the device reports. */
typedef struct _QVNET_CLOUD_BIND {
  int32_t nSize;
  int32_t bindType;
  char chUrl[300];
  char chCode[300];
  char chDeviceCode[300];
  char chCapacity[300];
  char chUser[300];
  int32_t nBind;
} QVNET_CLOUD_BIND;

/* The cloud rules of one video channel's four alarm sources (motion MD, video loss
 * VL, video masking VM, LA), 120 bytes. */
typedef struct _QVNET_CLOUD_DETECT {
  int32_t bMDEnble;
  int32_t bMDCloud;
  int32_t bMDSnapshot;
  int32_t bMDSnapshotTime;
  int32_t nMDInterval;
  uint32_t nMDSelect;
  uint32_t nMDdwRecord;
  uint32_t bMDRecordEn;
  uint32_t bMDiRecordLatch;
  int32_t bVLEnble;
  int32_t bVLCloud;
  int32_t bVLSnapshot;
  uint32_t nVLSelect;
  uint32_t nVLdwRecord;
  uint32_t bVLRecordEn;
  uint32_t bVLiRecordLatch;
  int32_t bVMEnble;
  int32_t bVMCloud;
  int32_t bVMSnapshot;
  uint32_t nVMSelect;
  uint32_t nVMdwRecord;
  uint32_t bVMRecordEn;
  uint32_t bVMiRecordLatch;
  int32_t bLAEnble;
  int32_t bLACloud;
  int32_t bLASnapshot;
  uint32_t nLASelect;
  uint32_t nLAdwRecord;
  uint32_t bLARecordEn;
  uint32_t bLAiRecordLatch;
} QVNET_CLOUD_DETECT;

/* "CLOUD_STORAGE_ALARM", 4004 bytes, in a 65536-byte buffer both ways:
 * min(nAlarmChannel, 32) alarm inputs and min(nChannel, 32) channels travel. */
typedef struct _QVNET_CLOUD_ALARM_CFG {
  int32_t nSize;
  int32_t nChannel;
  int32_t nAlarmChannel;
  int32_t bAlarmCloud[QVNET_CLOUD_CHANNEL_NUM];
  QVNET_CLOUD_DETECT detect[QVNET_CLOUD_CHANNEL_NUM];
  char chPath[24];
} QVNET_CLOUD_ALARM_CFG;

/* "PUSH_CFG" (phone push server), 184 bytes. */
typedef struct _QVNET_PHONE_PUSH_CFG {
  int32_t nSize;
  int32_t nEnable;
  char szServerIP[25];
  char szUriLogin[40];
  char szUriGetToken[40];
  char szUriSend[40];
  int32_t nServerPort;
  int32_t nPushPort;
  char szDevName[20];
} QVNET_PHONE_PUSH_CFG;

/* "PUSH_CONFIG" (push rules), 88 bytes: all 18 levels travel. */
typedef struct _QVNET_PUSH_CFG {
  int32_t nEnable;
  int32_t nPicEnable;
  int32_t interval;
  int32_t level[QVNET_PUSH_LEVEL_NUM];
  uint32_t typeEnable; /* read with either signedness, sent unsigned */
} QVNET_PUSH_CFG;

/* The cloud storage and push exports: each reads or writes the configuration its
 * record names, with the errors and waits of this section.
 * "CLOUD_STORAGE_BIND": the Get names the binding kind nType ("Request"."type") and
 * waits up to 3000 ms; the upload sends every member but "chCapacity" and "chUser",
 * which only the device reports. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetCloudBind(QVNET_HANDLE lLoginID, QVNET_CLOUD_BIND *pBind, int32_t nType);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_UploadCloudBind(QVNET_HANDLE lLoginID, const QVNET_CLOUD_BIND *pBind);
/* "CLOUD_STORAGE_ALARM", in a 65536-byte buffer both ways (a Get's reply that
 * fills it gives QVNET_ERROR_BAD_REPLY): "nSize", "nChannel", "nAlarmChannel",
 * "chPath", min(nAlarmChannel, 32) "bAlarmCloud" words and min(nChannel, 32)
 * "detect" objects. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetCloudAlarm(QVNET_HANDLE lLoginID, QVNET_CLOUD_ALARM_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetCloudAlarm(QVNET_HANDLE lLoginID, const QVNET_CLOUD_ALARM_CFG *pCfg);
/* "PUSH_CFG": the phone push server. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPhonePushCfg(QVNET_HANDLE lLoginID, QVNET_PHONE_PUSH_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPhonePushCfg(QVNET_HANDLE lLoginID, const QVNET_PHONE_PUSH_CFG *pCfg);
/* "PUSH_CONFIG": "nEnable", "nPicEnable", "interval", all 18 "level" words and
 * "typeEnable". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPushCfg(QVNET_HANDLE lLoginID, QVNET_PUSH_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPushCfg(QVNET_HANDLE lLoginID, const QVNET_PUSH_CFG *pCfg);

/* -- Network access control -- */

#define QVNET_IPFILTER_NUM 200 /* addresses of QVNET_IPFILTER_LIST */

/* A list of IPv4 addresses (dotted texts of at most 15 characters), 3236 bytes. */
typedef struct _QVNET_IPFILTER_LIST {
  uint32_t dwIPNum;
  char SZIP[QVNET_IPFILTER_NUM][16];
  unsigned char reserved[32];
} QVNET_IPFILTER_LIST;

/* "NETIPFILTER", 6740 bytes (the record of binary configuration command 37). The
 * JSON exports carry dwEnable, dwType and TrustIP (min(dwIPNum, 200) addresses; an
 * address the reply does not give as a text keeps the host's); dwSize, BannedIP and
 * reserved are neither read nor written. */
typedef struct _QVNET_IPFILTER_CFG {
  uint32_t dwSize;
  uint32_t dwEnable;
  uint32_t dwType;
  QVNET_IPFILTER_LIST BannedIP;
  QVNET_IPFILTER_LIST TrustIP;
  unsigned char reserved[256];
} QVNET_IPFILTER_CFG;

/* "SECURITY_CENTER", 2 bytes: the web and RTSP service switches (low 8 bits read). */
typedef struct _QVNET_SECURITY_CFG {
  uint8_t bWebEnable;
  uint8_t bRTSPEnable;
} QVNET_SECURITY_CFG;

/* The access control exports: each reads or writes the configuration its record
 * names, with the errors and waits of this section.
 * "NETIPFILTER": "dwEnable", "dwType" and the object "TrustIP" ({"dwIPNum", "SZIP"});
 * the record's other parts are neither read nor written. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetIPFilterCfg(QVNET_HANDLE lLoginID, QVNET_IPFILTER_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetIPFilterCfg(QVNET_HANDLE lLoginID, const QVNET_IPFILTER_CFG *pCfg);
/* "SECURITY_CENTER": {"bWebEnable", "bRTSPEnable"}. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetSecurityCfg(QVNET_HANDLE lLoginID, QVNET_SECURITY_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetSecurityCfg(QVNET_HANDLE lLoginID, const QVNET_SECURITY_CFG *pCfg);

/* -- Camera video parameters --
 * The values are the camera's and pass through unchanged. */

#define QVNET_SDI_CHANNEL_NUM 32 /* inputs of QVNET_SDI_INFO_STATE */

/* "HDIPC_VIDEO_PARAM" (IP camera image), 160 bytes. */
typedef struct _QVNET_HDIPC_VIDEO_PARAM {
  int32_t nSize;
  int32_t nCmd;
  int32_t nLens;
  int32_t nShutter;
  int32_t nAgc;
  int32_t nSenseup;
  int32_t nBrightness;
  int32_t nAcce;
  int32_t nDefog;
  int32_t nBackLight;
  int32_t nWhiteBal;
  int32_t nDayNight;
  int32_t nTwoDNR;
  int32_t nThreeDNR;
  int32_t nTdLevel;
  int32_t nMirror;
  int32_t nSharpness;
  int32_t nSharpnessLevel;
  int32_t nLlsc;
  int32_t nNorP;
  int32_t nLensMode;
  int32_t nDayNightDelay;
  int32_t nDeflicker;
  int32_t nContrast;
  int32_t nColorMode;
  int32_t nDayToNight;
  int32_t nNightToDay;
  unsigned char reserved[8]; /* not exchanged */
  int32_t nRgain;
  int32_t nBgain;
  int32_t nRGgain;
  int32_t nBGgain;
  int32_t nGamma;
  int32_t nExpEnable;
  int32_t nAnalogEnable;
  int32_t nAnalogValue;
  int32_t nDigitalEnable;
  int32_t nDigitalValue;
  int32_t nExposureControl;
} QVNET_HDIPC_VIDEO_PARAM;

/* "DOME_CAMERA_VIDEO_PARAM" (dome camera image and lens), 116 bytes. */
typedef struct _QVNET_DOME_CAMERA_VIDEO_PARAM {
  int32_t nReserved; /* not exchanged */
  int32_t nWhiteBalance;
  int32_t nWideDynamic;
  int32_t nDayNight;
  int32_t nBacklight;
  int32_t nSharp;
  int32_t nBrightness;
  int32_t n3Dreduction;
  int32_t nShutter;
  int32_t nLens;
  int32_t nFocus;
  int32_t nAutoGain;
  int32_t nSaturation;
  int32_t nHue;
  int32_t nAutoFlip;
  int32_t nMirror;
  int32_t nFPS;
  int32_t nFlicker;
  int32_t nSlowShutter;
  int32_t nAutoExposureMode;
  int32_t nDigitalZoom;
  int32_t nZoom;
  int32_t nFrameNoise;
  int32_t nGainCtrl;
  int32_t nGainAdjust;
  int32_t nMenuFreeze;
  int32_t nImageStabilizer;
  int32_t nThroughFog;
  int32_t nSmartIR;
} QVNET_DOME_CAMERA_VIDEO_PARAM;

/* "DEFAULT_COLOR" (read only), 34 bytes: the low 8 bits of each value. */
typedef struct _QVNET_DEFAULT_COLOR {
  unsigned char reserved[28]; /* not exchanged */
  uint8_t byBrightness;
  uint8_t byContrast;
  uint8_t bySaturation;
  uint8_t byHue;
  uint8_t byGainEn;
  uint8_t byGain;
} QVNET_DEFAULT_COLOR;

/* One SDI input, 12 bytes. */
typedef struct _QVNET_SDI_INFO_ITEM {
  int32_t nEnable;
  int32_t nResolution;
  int32_t nMaxRate;
} QVNET_SDI_INFO_ITEM;

/* "SDI_INFO_STATE" (read only), 392 bytes: min(nChannelNum, 32) inputs ("sdiInfo"). */
typedef struct _QVNET_SDI_INFO_STATE {
  int32_t nSize;
  int32_t nChannelNum;
  QVNET_SDI_INFO_ITEM sdiInfo[QVNET_SDI_CHANNEL_NUM];
} QVNET_SDI_INFO_STATE;

/* The camera video exports: each reads or writes the configuration its record
 * names, with the errors and waits of this section; the values are sent as signed
 * integers.
 * "HDIPC_VIDEO_PARAM": the IP camera's image settings. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_HDIPC_GetVideoParam(QVNET_HANDLE lLoginID, QVNET_HDIPC_VIDEO_PARAM *pParam);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_HDIPC_SetVideoParam(QVNET_HANDLE lLoginID, const QVNET_HDIPC_VIDEO_PARAM *pParam);
/* "DOME_CAMERA_VIDEO_PARAM": the dome camera's image and lens settings. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDomeCameraVideoParam(QVNET_HANDLE lLoginID,
                                                              QVNET_DOME_CAMERA_VIDEO_PARAM *pParam);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDomeCameraVideoParam(QVNET_HANDLE lLoginID,
                                                              const QVNET_DOME_CAMERA_VIDEO_PARAM *pParam);
/* "DEFAULT_COLOR" (Get only): "byBrightness", "byContrast", "bySaturation", "byHue",
 * "byGainEn" and "byGain". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDefaultColor(QVNET_HANDLE lLoginID, QVNET_DEFAULT_COLOR *pColor);
/* "SDI_INFO_STATE" (Get only): "nSize", "nChannelNum" and min(nChannelNum, 32)
 * "sdiInfo" inputs. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetSdiState(QVNET_HANDLE lLoginID, QVNET_SDI_INFO_STATE *pState);

/* -- PTZ, serial port and front-end operation -- */

#define QVNET_PTZ_PRESET_NUM 256      /* presets of QVNET_PTZ_CONFIG */
#define QVNET_PTZ_TOUR_NUM 2          /* tours of QVNET_PTZ_CONFIG */
#define QVNET_PTZ_TOUR_PRESET_NUM 32  /* presets of one tour */
#define QVNET_PTZ_SIMULATION_NUM 32   /* entries of QVNET_PTZ_SIMULATION_CFG */

/* "PTZ_CONTROL", 8 bytes. */
typedef struct _QVNET_PTZ_CONTROL {
  uint32_t nSize; /* read with either signedness, sent signed */
  int32_t nControlWay;
} QVNET_PTZ_CONTROL;

/* "COM_TYPE", 8 bytes. */
typedef struct _QVNET_COM_TYPE {
  int32_t nSize;
  int32_t nCommType;
} QVNET_COM_TYPE;

/* "FRONT_END_OPERATE" (write only), 16 bytes. */
typedef struct _QVNET_FRONT_END_OPERATE {
  int32_t nOperateType;
  int32_t nOperateParam1;
  int32_t nOperateParam2;
  int32_t nOperateParam3;
} QVNET_FRONT_END_OPERATE;

/* One simulated PTZ control, 24 bytes. */
typedef struct _QVNET_PTZ_SIMULATION_ITEM {
  int32_t bSimulationCtrl;
  int32_t nSimulationSpeed;
  unsigned char reserved[16]; /* not exchanged */
} QVNET_PTZ_SIMULATION_ITEM;

/* "PTZ_SIMULATION", 776 bytes: min(nValidNum, 32) entries ("simulationCtrl"). */
typedef struct _QVNET_PTZ_SIMULATION_CFG {
  int32_t nSize;
  int32_t nValidNum;
  QVNET_PTZ_SIMULATION_ITEM simulationCtrl[QVNET_PTZ_SIMULATION_NUM];
} QVNET_PTZ_SIMULATION_CFG;

/* "PTZ_CONFIG", 1388 bytes: min(nCurPresetNum, 256) presets and min(count, 32) presets
 * of each tour travel; of beginTime and endTime only the hour, minute and second. */
typedef struct _QVNET_PTZ_CONFIG {
  int32_t nSize;
  int32_t nCurPresetNum;
  int32_t nPreset[QVNET_PTZ_PRESET_NUM];
  int32_t nCurTourPresetNum[QVNET_PTZ_TOUR_NUM];
  int32_t nTourPreset[QVNET_PTZ_TOUR_NUM][QVNET_PTZ_TOUR_PRESET_NUM];
  int32_t nTourTime[QVNET_PTZ_TOUR_NUM];
  int32_t nGuardIndex;
  int32_t nGuardType;
  int32_t nGuardTypeIndex;
  int32_t nGuardTime;
  int32_t nInfraredMode;
  int32_t nInfraredSensitivit;
  int32_t nInfraredFunc;
  int32_t nLinescan;
  int32_t nInfraredEnable;
  QVNET_DATE_TIME beginTime;
  QVNET_DATE_TIME endTime;
} QVNET_PTZ_CONFIG;

/* The PTZ, serial port and front-end exports: each reads or writes the
 * configuration its record names, with the errors and waits of this section; every
 * integer is sent signed.
 * "PTZ_CONTROL": {"nSize", "nControlWay"}. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPtzControl(QVNET_HANDLE lLoginID, QVNET_PTZ_CONTROL *pCtrl);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPtzControl(QVNET_HANDLE lLoginID, const QVNET_PTZ_CONTROL *pCtrl);
/* "PTZ_CONFIG": the presets ("nCurPresetNum", "nPreset"), the tours
 * ("nCurTourPresetNum", "nTourPreset", "nTourTime"), the guard and infrared
 * settings, and "beginTime" and "endTime" as {"dwHour", "dwMinute", "dwSecond"}. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPtzConfig(QVNET_HANDLE lLoginID, QVNET_PTZ_CONFIG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPtzConfig(QVNET_HANDLE lLoginID, const QVNET_PTZ_CONFIG *pCfg);
/* "PTZ_SIMULATION": "nSize", "nValidNum" and min(nValidNum, 32) "simulationCtrl"
 * entries. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPtzSimulationCtrlCfg(QVNET_HANDLE lLoginID, QVNET_PTZ_SIMULATION_CFG *pCfg);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPtzSimulationCtrlCfg(QVNET_HANDLE lLoginID,
                                                              const QVNET_PTZ_SIMULATION_CFG *pCfg);
/* "COM_TYPE": {"nSize", "nCommType"}. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetComType(QVNET_HANDLE lLoginID, QVNET_COM_TYPE *pType);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetComType(QVNET_HANDLE lLoginID, const QVNET_COM_TYPE *pType);
/* "FRONT_END_OPERATE" (Set only): "nOperateType" and its three parameters. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_FrontEndOperate(QVNET_HANDLE lLoginID, const QVNET_FRONT_END_OPERATE *pOperate);

/* -- Backup and card overlay --
 * szKey is the user's secret: carried, never logged. */

#define QVNET_BACKUP_DEVICE_NUM 2   /* devices of QVNET_BACKUP_DEVICE_INFO */
#define QVNET_BACKUP_FILE_NUM 100   /* files of QVNET_RECORD_BACKUP */

/* One backup device, 180 bytes: szDevame and szDirectory hold at most 31 and 127
 * characters, NUL-padded to their last byte. */
typedef struct _QVNET_BACKUP_DEVICE {
  char szDevame[32];
  int32_t nType;
  int32_t nBus;
  uint32_t nCapability;
  int32_t nRemain;
  char szDirectory[128];
  int32_t nFlag;
} QVNET_BACKUP_DEVICE;

/* "BACKUP_DEVICE_INFO" (read only), 368 bytes: min(nDeviceNum, 2) devices ("backup");
 * waits up to 3000 ms. */
typedef struct _QVNET_BACKUP_DEVICE_INFO {
  int32_t nSize;
  int32_t nDeviceNum;
  QVNET_BACKUP_DEVICE backup[QVNET_BACKUP_DEVICE_NUM];
} QVNET_BACKUP_DEVICE_INFO;

/* One recording to back up, 108 bytes. */
typedef struct _QVNET_BACKUP_FILE_INFO {
  int32_t nChannel;
  int32_t nAlarmType;
  int32_t nImage;
  QVNET_DATE_TIME startTime;
  QVNET_DATE_TIME endTime;
  int32_t nFileLength;
  int32_t nDiskNo;
  int32_t nDiskPart;
  int32_t nFirstClusNo;
  char szBaseName[24];
  char szExtName[4];
  int32_t nChecked;
} QVNET_BACKUP_FILE_INFO;

/* "RECORD_BACKUP" (write only), 11076 bytes: min(nBackupNum, 100) files. */
typedef struct _QVNET_RECORD_BACKUP {
  int32_t nSize;
  int32_t nBackupNum;
  int32_t nConvertToAVI;
  int32_t nBackMask;
  int32_t bBackupEncrypt;
  char szKey[256];
  QVNET_BACKUP_FILE_INFO backupInfo[QVNET_BACKUP_FILE_NUM];
} QVNET_RECORD_BACKUP;

/* "BACKUP_OPERATE", 16 bytes: the Get names nOperateType and nMask and waits up to
 * 30000 ms for operations 1 and 2 (1500 ms for the others); the reply fills the record. */
typedef struct _QVNET_BACKUP_OPERATE {
  int32_t nSize;
  int32_t nOperateType;
  int32_t nMask;
  int32_t nResult;
} QVNET_BACKUP_OPERATE;

/* "CARD_OVERLAY", 16 bytes. */
typedef struct _QVNET_CARD_OVERLAY {
  int32_t card_overlay[4];
} QVNET_CARD_OVERLAY;

/* The backup and card overlay exports: each reads or writes the configuration its
 * record names, with the errors and waits of this section.
 * "BACKUP_DEVICE_INFO" (Get only, waits up to 3000 ms): "nSize", "nDeviceNum" and
 * min(nDeviceNum, 2) "backup" devices. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetBackupDevInfo(QVNET_HANDLE lLoginID, QVNET_BACKUP_DEVICE_INFO *pInfo);
/* "RECORD_BACKUP" (Set only): the job's words, "szKey" and min(nBackupNum, 100)
 * "backupInfo" files (their times as {"dwYear", ... "dwSecond"}). A null job or one
 * whose request passes 16384 bytes (some 45 files or more) records
 * QVNET_ERROR_BUILD_REQUEST and sends nothing. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_BackupRecords(QVNET_HANDLE lLoginID, const QVNET_RECORD_BACKUP *pJob);
/* "BACKUP_OPERATE": a Get that names the record's nOperateType and nMask in its
 * "Request" (waiting up to 30000 ms for operations 1 and 2) and reads the reply,
 * "nResult" included, into the same record. A null record gives FALSE without a
 * request and with the last error as it was. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_BackupOperate(QVNET_HANDLE lLoginID, QVNET_BACKUP_OPERATE *pOperate);
/* "CARD_OVERLAY": the four "card_overlay" words. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetCardOverlay(QVNET_HANDLE lLoginID, QVNET_CARD_OVERLAY *pOverlay);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetCardOverlay(QVNET_HANDLE lLoginID, const QVNET_CARD_OVERLAY *pOverlay);

/* -- Recorder network channels --
 * Camera user names and passwords are the user's secrets: carried, never logged.
 * The 32-bit words are sent signed and read with either signedness. */

#define QVNET_NVR_CHANNEL_NUM 32        /* per-channel slots of the recorder records */
#define QVNET_NVR_CAPTURE_ITEM_NUM 32   /* encodings one channel offers */
#define QVNET_NVR_EXTERNAL_ALARM_NUM 64 /* entries of QVNET_NET_CH_EXTERNAL_ALARM */
#define QVNET_NVR_CHANNEL_MODE_NUM 16   /* entries of QVNET_NVR_CHANNEL_MODE */
#define QVNET_NVR_CHANNEL_STATE_NUM 32  /* entries of QVNET_NVR_CHANNEL_STATE */
#define QVNET_NVR_PROTOCOL_NUM 64       /* protocols of QVNET_NVR_PROTOCOL_SORT */

/* The encoding one channel uses, 32 bytes ("resolution" holds nWidth and nHeight). */
typedef struct _QVNET_NET_CH_CAPTURE {
  uint32_t nCompress;
  uint32_t nWidth;
  uint32_t nHeight;
  uint32_t nFps;
  uint32_t nGop; /* 50 when the reply does not give it */
  uint32_t nQuality;
  uint32_t nRateCtrl;
  uint32_t nRate;
} QVNET_NET_CH_CAPTURE;

/* "NVR_NET_CH_CAPTURE_FORMAT" of one stream type, 1164 bytes: min(nValidNum, 32)
 * channels; a channel whose nError is not 0 has no capture entry (kept both ways).
 * Waits up to 5000 ms (the Set with a stream type other than -1). */
typedef struct _QVNET_NET_CH_CAPTURE_FORMAT {
  uint32_t nSize;
  uint32_t nValidNum;
  uint32_t nStreamType;
  int32_t nError[QVNET_NVR_CHANNEL_NUM];
  QVNET_NET_CH_CAPTURE capture[QVNET_NVR_CHANNEL_NUM];
} QVNET_NET_CH_CAPTURE_FORMAT;

/* One encoding a channel offers, 20 bytes. */
typedef struct _QVNET_NET_CH_CAPTURE_ITEM {
  int32_t nCompress;
  uint32_t nWidth;
  uint32_t nHeight;
  uint32_t nMaxFps;
  uint32_t nMaxRate;
} QVNET_NET_CH_CAPTURE_ITEM;

/* The encodings of one channel, 644 bytes: min(nItemCount, 32) items. */
typedef struct _QVNET_NET_CH_CAPTURE_CHOICES {
  uint32_t nItemCount;
  QVNET_NET_CH_CAPTURE_ITEM item[QVNET_NVR_CAPTURE_ITEM_NUM];
} QVNET_NET_CH_CAPTURE_CHOICES;

/* "NVR_NET_CH_CAPTURE_OPTION" (read only) of one stream type, in a 65536-byte buffer:
 * min(nValidNum, 32) channels; a channel whose nError is not 0 keeps its choices. */
typedef struct _QVNET_NET_CH_CAPTURE_OPTION {
  uint32_t nSize;
  uint32_t nValidNum;
  uint32_t reserved; /* not exchanged */
  int32_t nError[QVNET_NVR_CHANNEL_NUM];
  QVNET_NET_CH_CAPTURE_CHOICES capture[QVNET_NVR_CHANNEL_NUM];
} QVNET_NET_CH_CAPTURE_OPTION;

/* One camera alarm input mapped onto the recorder, 40 bytes. */
typedef struct _QVNET_NET_CH_ALARM_CFG {
  uint32_t nMixedChannel;
  uint32_t nRemoteAlarmInChannel;
  unsigned char reserved[32]; /* not exchanged */
} QVNET_NET_CH_ALARM_CFG;

/* "NVR_NET_CH_EXTERNAL_ALARM": min(nValidNum, 64) entries. */
typedef struct _QVNET_NET_CH_EXTERNAL_ALARM {
  uint32_t nSize;
  uint32_t nValidNum;
  QVNET_NET_CH_ALARM_CFG alarmCfg[QVNET_NVR_EXTERNAL_ALARM_NUM];
} QVNET_NET_CH_EXTERNAL_ALARM;

/* "NVR_NET_CH_NAME", 2184 bytes: min(nValidNum, 32) names of at most 63 bytes. */
typedef struct _QVNET_NET_CH_NAME {
  uint32_t nSize;
  uint32_t nValidNum;
  int32_t bSyncFront[QVNET_NVR_CHANNEL_NUM];
  char chName[QVNET_NVR_CHANNEL_NUM][64];
} QVNET_NET_CH_NAME;

/* "NVR_NET_CH_PRIVILEGES" (read only) of one channel and type, 24 bytes:
 * nPrivileges comes as decimal text and saturates at the limits of a signed 64-bit
 * number. */
typedef struct _QVNET_NET_CH_PRIVILEGES {
  uint32_t nSize;
  uint32_t nMode;
  uint32_t nModeNum;
  uint32_t reserved; /* not exchanged; keeps nPrivileges at offset 16 on every target */
  int64_t nPrivileges;
} QVNET_NET_CH_PRIVILEGES;

/* One snapshot format, 16 bytes. */
typedef struct _QVNET_NET_CH_SNAP_FORMAT {
  uint32_t nWidth;
  uint32_t nHeight;
  uint32_t nQuality;
  uint32_t nFps;
} QVNET_NET_CH_SNAP_FORMAT;

typedef struct _QVNET_NET_CH_SNAP_ITEM {
  QVNET_NET_CH_SNAP_FORMAT format[2];
} QVNET_NET_CH_SNAP_ITEM;

/* "NVR_NET_CH_SNAP", 1032 bytes: min(nValidNum, 32) channels, two formats each. */
typedef struct _QVNET_NET_CH_SNAP {
  uint32_t nSize;
  uint32_t nValidNum;
  QVNET_NET_CH_SNAP_ITEM snap[QVNET_NVR_CHANNEL_NUM];
} QVNET_NET_CH_SNAP;

/* "NVR_GET_CHANN" (read only), 16 bytes. */
typedef struct _QVNET_NVR_CHANNEL_INFO {
  int32_t nSize;
  int32_t nLocalChn;
  int32_t nMixChn;
  int32_t nMixAlarmIn;
} QVNET_NVR_CHANNEL_INFO;

/* One channel mode, 40 bytes. */
typedef struct _QVNET_NVR_CHANNEL_MODE_ITEM {
  uint32_t nLocalD1Channel;
  uint32_t nLocalCIFChannel;
  uint32_t nLocal_960H_channels;
  uint32_t nLocal720PChannels;
  uint32_t nLocal1080PChannels;
  uint32_t nLocal3MChannels;
  uint32_t nLocal5MChannels;
  uint32_t nPlayBackNum;
  uint32_t nNetChannel;
  uint32_t nAbility;
} QVNET_NVR_CHANNEL_MODE_ITEM;

/* "NVR_CHANNEL_MODE": min(nModeNum, 16) modes. */
typedef struct _QVNET_NVR_CHANNEL_MODE {
  uint32_t nSize;
  uint32_t nMode;
  int32_t nModeNum;
  QVNET_NVR_CHANNEL_MODE_ITEM channelMode[QVNET_NVR_CHANNEL_MODE_NUM];
} QVNET_NVR_CHANNEL_MODE;

/* The live state of one network channel, 40 bytes ("nWith" is the width). */
typedef struct _QVNET_NVR_NET_CHANNEL_STATE {
  uint32_t nChn;
  uint32_t nState;
  uint32_t nWith;
  uint32_t nHeight;
  uint32_t nFps;
  uint32_t nBitRate;
  uint32_t reserved[4]; /* not exchanged */
} QVNET_NVR_NET_CHANNEL_STATE;

/* "NVR_CHANNEL_STATE" (read only): min(nNetChnNum, 32) channels. */
typedef struct _QVNET_NVR_CHANNEL_STATE {
  uint32_t nSize;
  int32_t nNetChnNum;
  QVNET_NVR_NET_CHANNEL_STATE NetChnState[QVNET_NVR_CHANNEL_STATE_NUM];
} QVNET_NVR_CHANNEL_STATE;

/* "NVR_CONFIG_NET", in a 65536-byte buffer both ways: min(nValidNum, 32) network
 * channels; ip holds at most 254 characters, UserName and Password 62. */
typedef struct _QVNET_NVR_NET_CONFIG {
  uint32_t nSize;
  uint32_t nValidNum;
  int32_t nMaxEncode;
  QVNET_NVR_NET_CHANNEL NetConfig[QVNET_NVR_CHANNEL_NUM];
} QVNET_NVR_NET_CONFIG;

/* "NVR_CUR_CHANN_INFO", 460 bytes: the Get sends nSize (as "size") and the entry
 * (bTimeEnable aside) and waits up to 10000 ms; the reply fills the record. */
typedef struct _QVNET_NVR_CUR_NET_CHANNEL_INFO {
  uint32_t nSize;
  uint32_t nChannelNum;
  int32_t nError;
  uint32_t reserved[2]; /* not exchanged */
  QVNET_NVR_NET_CHANNEL configNetChN;
} QVNET_NVR_CUR_NET_CHANNEL_INFO;

/* "NVR_PROTOCOL_NAME" (read only), 4360 bytes: min(nSortCount, 64) protocols; each
 * name holds at most 63 bytes and its NUL. */
typedef struct _QVNET_NVR_PROTOCOL_SORT {
  int32_t nSize;
  int32_t nSortCount;
  int32_t nSortList[QVNET_NVR_PROTOCOL_NUM];
  char sortName[QVNET_NVR_PROTOCOL_NUM][64];
} QVNET_NVR_PROTOCOL_SORT;

/* The image settings of one channel's camera, 176 bytes. */
typedef struct _QVNET_NVR_CHANNEL_VIDEO_PARAM {
  int32_t nCmd;
  int32_t nLens;
  int32_t nShutter;
  int32_t nAgc;
  int32_t nSenseup;
  int32_t nBrightness;
  int32_t nAcce;
  int32_t nDefog;
  int32_t nBackLight;
  int32_t nWhiteBal;
  int32_t nDayNight;
  int32_t nTwoDNR;
  int32_t nThreeDNR;
  int32_t nTdLevel;
  int32_t nMirror;
  int32_t nSharpness;
  int32_t nSharpnessLevel;
  int32_t nLlsc;
  int32_t nNorP;
  int32_t reserved1[3]; /* not exchanged */
  int32_t nContrast;
  int32_t reserved2[3]; /* not exchanged */
  int32_t nSaturation;
  int32_t nHue;
  int32_t reserved3[16]; /* not exchanged */
} QVNET_NVR_CHANNEL_VIDEO_PARAM;

/* "NVR_VIDEO_PARAM", 5772 bytes: min(nValidNum, 32) channels; a channel whose nError
 * is not 0 has no videoParam entry (kept both ways). */
typedef struct _QVNET_NVR_VIDEO_PARAM {
  int32_t nSize;
  int32_t nValidNum;
  int32_t nError[QVNET_NVR_CHANNEL_NUM];
  int32_t reserved; /* not exchanged */
  QVNET_NVR_CHANNEL_VIDEO_PARAM videoParam[QVNET_NVR_CHANNEL_NUM];
} QVNET_NVR_VIDEO_PARAM;

/* "NVR_NET_PTZ_PARAM" (read only) of one network channel, 32 bytes. */
typedef struct _QVNET_NVR_NET_PTZ_PARAM {
  int32_t nSize;
  int32_t nChannel;
  int32_t minPreset;
  int32_t maxPreset;
  int32_t minTour;
  int32_t maxTour;
  int32_t minPattern;
  int32_t maxPattern;
} QVNET_NVR_NET_PTZ_PARAM;

/* The recorder network-channel exports: each reads or writes the configuration
 * its record names, with the errors and waits of this section; the 32-bit words are
 * sent signed and read with either signedness.
 * "NVR_NET_CH_CAPTURE_FORMAT" and "NVR_NET_CH_CAPTURE_OPTION" (Get only, in a
 * 65536-byte buffer) of one stream type: a Get names nStreamType as "StreamType"
 * and waits up to 5000 ms, the Set does so unless it is -1 (then it names none and
 * waits 2000 ms). They carry "nSize", "nValidNum", "nStreamType" (the format only),
 * and min(nValidNum, 32) "nError" words and "capture" entries ({"nCompress",
 * "resolution": {"nWidth", "nHeight"}, ...}; of the option, "nItemCount" and the
 * "item" list); an entry whose nError is not 0 is neither read nor written. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChCaptureFormat(QVNET_HANDLE lLoginID, QVNET_NET_CH_CAPTURE_FORMAT *pFormat,
                                                            int32_t nStreamType);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetNetChCaptureFormat(QVNET_HANDLE lLoginID,
                                                            const QVNET_NET_CH_CAPTURE_FORMAT *pFormat,
                                                            int32_t nStreamType);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChCaptureOption(QVNET_HANDLE lLoginID, QVNET_NET_CH_CAPTURE_OPTION *pOption,
                                                            int32_t nStreamType);
/* "NVR_NET_CH_EXTERNAL_ALARM": "nSize", "nValidNum" and min(nValidNum, 64)
 * "alarmCfg" entries. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChExternalAlarm(QVNET_HANDLE lLoginID, QVNET_NET_CH_EXTERNAL_ALARM *pAlarm);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetNetChExternalAlarm(QVNET_HANDLE lLoginID,
                                                            const QVNET_NET_CH_EXTERNAL_ALARM *pAlarm);
/* "NVR_NET_CH_NAME": "nSize", "nValidNum", and min(nValidNum, 32) "bSyncFront"
 * words and "chName" texts. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChName(QVNET_HANDLE lLoginID, QVNET_NET_CH_NAME *pName);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetNetChName(QVNET_HANDLE lLoginID, const QVNET_NET_CH_NAME *pName);
/* "NVR_NET_CH_PRIVILEGES" (Get only) of channel nChannel and type nType, named in
 * the request as "nChannel" and "nType": "nSize", "nMode", "nModeNum" and the
 * decimal text "nPrivileges". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChPrivileges(QVNET_HANDLE lLoginID, QVNET_NET_CH_PRIVILEGES *pPrivileges,
                                                         int32_t nChannel, int32_t nType);
/* "NVR_NET_CH_SNAP": "nSize", "nValidNum" and min(nValidNum, 32) "snap" entries
 * of two "format" objects each. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetNetChSnap(QVNET_HANDLE lLoginID, QVNET_NET_CH_SNAP *pSnap);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetNetChSnap(QVNET_HANDLE lLoginID, const QVNET_NET_CH_SNAP *pSnap);
/* "NVR_GET_CHANN" (Get only): "nSize", "nLocalChn", "nMixChn", "nMixAlarmIn". */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_NVR_GetChannelInfo(QVNET_HANDLE lLoginID, QVNET_NVR_CHANNEL_INFO *pInfo);
/* "NVR_CHANNEL_MODE": "nSize", "nMode", "nModeNum" and min(nModeNum, 16)
 * "channelMode" entries. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Nvr_GetChannelMode(QVNET_HANDLE lLoginID, QVNET_NVR_CHANNEL_MODE *pMode);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Nvr_SetChannelMode(QVNET_HANDLE lLoginID, const QVNET_NVR_CHANNEL_MODE *pMode);
/* "NVR_CHANNEL_STATE" (Get only): "nSize", "nNetChnNum" and min(nNetChnNum, 32)
 * "NetChnState" entries. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Nvr_GetNvrChnState(QVNET_HANDLE lLoginID, QVNET_NVR_CHANNEL_STATE *pState);
/* "NVR_CONFIG_NET", in a 65536-byte buffer both ways: "nSize", "nValidNum",
 * "nMaxEncode" and min(nValidNum, 32) "NetConfig" network channels ("protocol",
 * "ip", "Port", "UserName", "Password", "channel", "bEnable", "nNvrResolution",
 * "bTimeEnable"). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_NVR_GetNetConfig(QVNET_HANDLE lLoginID, QVNET_NVR_NET_CONFIG *pConfig);
/* The Set takes its record by value. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_NVR_SetNetConfig(QVNET_HANDLE lLoginID, QVNET_NVR_NET_CONFIG stConfig);
/* "NVR_CUR_CHANN_INFO" (Get only): the request carries the record's nSize as
 * "size" and its entry as "configNetChN" (bTimeEnable aside) and waits up to
 * 10000 ms; the reply's "nSize", "nChannelNum", "nError" and "configNetChN" fill the
 * record. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_NVR_GetCurNetChannelInfo(QVNET_HANDLE lLoginID,
                                                               QVNET_NVR_CUR_NET_CHANNEL_INFO *pInfo);
/* "NVR_PROTOCOL_NAME" (Get only): "nSize", "nSortCount", and min(nSortCount, 64)
 * "nSortList" words and "sortName" texts. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetProtocolSort(QVNET_HANDLE lLoginID, QVNET_NVR_PROTOCOL_SORT *pSort);
/* "NVR_VIDEO_PARAM": "nSize", "nValidNum", min(nValidNum, 32) "nError" words and
 * "videoParam" entries, an entry whose nError is not 0 kept both ways. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetVideoParam(QVNET_HANDLE lLoginID, QVNET_NVR_VIDEO_PARAM *pParam);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetVideoParam(QVNET_HANDLE lLoginID, const QVNET_NVR_VIDEO_PARAM *pParam);
/* "NVR_NET_PTZ_PARAM" (Get only) of network channel nChannel, named in the
 * request as "nChannel": the channel's preset, tour and pattern ranges. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_NVR_GetNetPtzParam(QVNET_HANDLE lLoginID, QVNET_NVR_NET_PTZ_PARAM *pParam,
                                                         int32_t nChannel);

/* -- Searched-out devices -- */

/* "NVR_MODIFY_SEARCHINFO": a device the recorder found, identified by the entry's
 * protocol, ip (at most 15 characters), Port, UserName and Password (at most 63
 * each; "basicParam"), and its network settings ("netParam", at most 15 characters
 * each). The entry's other fields are not exchanged. */
typedef struct _QVNET_SEARCHED_OUT_DEV_IP {
  QVNET_NVR_NET_CHANNEL basicParam;
  char ip[16];
  char subnetMask[16];
  char gateway[16];
  char primaryDNS[16];
  char secondaryDNS[16];
} QVNET_SEARCHED_OUT_DEV_IP;

/* The Get sends the identifying fields ("Username" for the user name) and reads the
 * reply into the record; *pnStatus (when given) receives the device's status word
 * when the Get fails. The Set waits up to 30000 ms and, once its request was built,
 * sets *pnStatus to 0 on success or the device's status word on failure. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetSearchedOutDevIP(QVNET_HANDLE lLoginID, QVNET_SEARCHED_OUT_DEV_IP *pDev,
                                                          int32_t *pnStatus);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetSearchedOutDevIP(QVNET_HANDLE lLoginID, const QVNET_SEARCHED_OUT_DEV_IP *pDev,
                                                          int32_t *pnStatus);

QVNET_EXTERN_C_END

#ifdef __cplusplus
/* ---- Exports with C++ linkage ----
 * These are exported under names decorated with their argument types, so they are
 * declared outside the extern "C" block, with the struct tags their names carry. */

/* The names and the two overlay show flags of the first four channels of an
 * analytics device, written through the channel records of configuration command 3
 * (read all, change the name and the two show bytes, write back; a device of more
 * than four channels fails the read with QVNET_ERROR_INVALID_ARG). A name of 32
 * bytes or more is cut to 31 on a whole character. FALSE without a request for a
 * null record. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetOSDConfig(QVNET_HANDLE lLoginID, const struct _QVNET_IVA_OSD_CONFIG *pConfig);
/* -- Analytics rules over JSON-RPC --
 * C++ linkage: these are exported under names decorated with their argument types.
 * Each asks the device for the ability first (QVNET_ERROR_IVA_RPC_UNSUPPORTED without
 * it), then sends one JSON-RPC request; the thread's last error is the exchange's
 * result, also when 0. pRuleCfg points to QVNET_IVA_RULE_CHANNEL_NUM blocks. A get of
 * the rule table sends the channel only when it lies in 0..31 (the others: all
 * channels); the other exports send it unless it is -1. */
QVNET_API int QVNET_CALL QVNET_GetRuleCfg(QVNET_HANDLE lLoginID, int nChannel, _QVNET_IVA_CHANNEL_RULE_CFG *pRuleCfg,
                                          int nWaitTime);
QVNET_API int QVNET_CALL QVNET_SetRuleCfg(QVNET_HANDLE lLoginID, int nChannel, _QVNET_IVA_CHANNEL_RULE_CFG *pRuleCfg,
                                          int nWaitTime);
QVNET_API int QVNET_CALL QVNET_GetModuleCfg(QVNET_HANDLE lLoginID, int nChannel,
                                            _QVNET_IVA_CHANNEL_MODULES_CFG *pModuleCfg, int nWaitTime);
QVNET_API int QVNET_CALL QVNET_SetModuleCfg(QVNET_HANDLE lLoginID, int nChannel,
                                            _QVNET_IVA_CHANNEL_MODULES_CFG *pModuleCfg, int nWaitTime);
QVNET_API int QVNET_CALL QVNET_GetGlobalCfg(QVNET_HANDLE lLoginID, int nChannel,
                                            _QVNET_IVA_CHANNEL_GLOBAL_CFG *pGlobalCfg, int nWaitTime);
QVNET_API int QVNET_CALL QVNET_SetGlobalCfg(QVNET_HANDLE lLoginID, int nChannel,
                                            _QVNET_IVA_CHANNEL_GLOBAL_CFG *pGlobalCfg, int nWaitTime);
QVNET_API int QVNET_CALL QVNET_GetIntelligenceInfo(QVNET_HANDLE lLoginID, _QVNET_INTELLIGENCE_CHANNEL_INFO *pInfo,
                                                   int nWaitTime);
/* Sends "devVideoAnalyse.setModuleState" with the states. */
QVNET_API int QVNET_CALL QVNET_ControlIntelligence(QVNET_HANDLE lLoginID, _QVNET_CONTROL_INTELLIGENCE *pControl,
                                                   int nWaitTime);

/* Finds the analytics recorders on the local network: two searches (1000 ms, then
 * dwWaitTime ms) of which the devices whose type text is "iDVR" or contains "QV_IVA"
 * are stored in pBuf, each address and port once, at most nBufLen bytes of records
 * (their address, port, mask, gateway, MAC, type and name texts; other fields keep
 * what pBuf held). *pCount (0 on entry) receives the number stored; 1 when it is
 * above 0, else 0. No error code is recorded. */
QVNET_API int QVNET_CALL QVNET_IVA_SearchDevices(QVNET_DEVICE_NET_INFO *pBuf, int nBufLen, int *pCount,
                                                 unsigned long dwWaitTime);
#endif

#endif /* QVNETSDK_JSON_H */
