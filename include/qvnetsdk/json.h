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
 * configuration), and, with the last error left as it was, when the reply does not
 * parse or the record cannot be written as a request; the record is then untouched.
 * A null record fails with QVNET_ERROR_INVALID_ARG before anything is sent. Members
 * missing from a reply read as 0 or empty texts. */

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

QVNET_EXTERN_C_END

#endif /* QVNETSDK_JSON_H */
