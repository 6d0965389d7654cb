/*
 * qvnetsdk: media.
 *
 * Frames, live view, playback, download, talk and audio: records, callback types
 * and exports.
 *
 * Included by qvnetsdk.h; compiles on its own, as C and as C++, after the base
 * header, which it includes itself. New records go above the exports, before the
 * first function that takes them.
 */
#ifndef QVNETSDK_MEDIA_H
#define QVNETSDK_MEDIA_H

#include "qvnetsdk/base.h"

/* Progress of a playback, a download, a configuration export or import, an audio
 * upload or an analytics download: total and done in the unit of the operation (KB
 * for playback and download by file, seconds for playback by time, bytes for an
 * upload). done is 0xFFFFFFFF exactly once, at the end; 0xFFFFFFFE reports a chunk
 * the disk refused during a download (full, an I/O error, a size limit, ...): the
 * file lacks that data. Runs on a thread of the library. */
typedef void(QVNET_CALL *QVNET_POS_CALLBACK)(QVNET_HANDLE lHandle, uint32_t dwTotalSize, uint32_t dwDownLoadSize,
                                             QVNET_USER dwUser);

/* Description of one media frame cut out of a stream by the frame splitter. The
 * pointers lie in the splitter's own frame buffer and stay valid until the next frame
 * is taken from the same splitter. 72 bytes on a 32-bit target. */
typedef struct _QVNET_FRAME_INFO {
    unsigned char *pFrame;   /* start of the frame (its "QVAV" header) */
    unsigned char *pBody;    /* the payload: pFrame + 24 + extension length */
    uint32_t dwFrameLength;  /* whole frame: header, extensions, payload, tail */
    uint32_t dwBodyLength;   /* payload only */
    uint32_t dwKind;         /* 1 video, 2 audio, 0 other frame types */
    uint32_t dwSubType;      /* video: 1 I frame, 2 P frame */
    uint32_t dwEncodeType;
    uint32_t dwYear;         /* years since 2000 (0 to 63) */
    uint32_t dwMonth;
    uint32_t dwDay;
    uint32_t dwHour;
    uint32_t dwMinute;
    uint32_t dwSecond;
    uint32_t dwFrameRate;    /* video I frames */
    uint32_t dwWidth;        /* video I frames, pixels */
    uint32_t dwHeight;       /* video I frames, pixels */
    uint32_t dwAudioChannels; /* audio frames */
    uint32_t dwSampleRate;   /* audio frames: the sample-rate code */
} QVNET_FRAME_INFO;

/* ---- Live view: data callbacks and their parameters ---- */

/* Data types of the live-view data callbacks, with the mask bit that selects each for
 * QVNET_REALDATA_CALLBACK_EX. */
#define QVNET_DATA_TYPE_STREAM    0  /* stream data exactly as the device sent it */
#define QVNET_DATA_TYPE_FRAME     1  /* a video frame the player took, with its parameters */
#define QVNET_DATA_TYPE_PICTURE   2  /* a decoded picture */
#define QVNET_DATA_TYPE_AUDIO     3  /* decoded audio */
#define QVNET_DATA_MASK_STREAM    0x01u
#define QVNET_DATA_MASK_FRAME     0x02u
#define QVNET_DATA_MASK_PICTURE   0x04u
#define QVNET_DATA_MASK_AUDIO     0x08u

/* The parameter of data type 1 (a video frame), 36 bytes. */
typedef struct _QVNET_VIDEO_FRAME_PARAM {
  unsigned char byEncodeType;    /* the player's encode type (low byte) */
  unsigned char byFrameType;     /* 0 I frame, 1 P frame, 3 B frame */
  unsigned char byVideoStandard; /* 0 PAL (height 576 or 288), 1 other */
  unsigned char byResolution;    /* 0 352x288, 1 352x576, 2 704x288, 3 704x576, 4 640x480,
                                    5 176x144, 6 320x240, 7 480x480, 8 160x128, 9 800x592,
                                    10 1024x768, 11 1280x800, 12 1280x1024, 13 1600x1024,
                                    14 1600x1200, 15 1920x1200, 16 240x192, 17 1280x720,
                                    18 1920x1080 (and 1920x1088); any other size 0 */
  uint32_t dwCodecTag;           /* 0 for the player's encode type 2, else "DIVX" in memory order */
  uint32_t dwReserved;           /* 0 */
  uint32_t dwFrameInfo[6];       /* further words of the player's frame information */
} QVNET_VIDEO_FRAME_PARAM;

/* The parameter of data type 3 (decoded audio), 8 bytes. */
typedef struct _QVNET_AUDIO_FRAME_PARAM {
  unsigned char byChannels;        /* 1 */
  unsigned char bySampleRateIndex; /* 0 8000, 1 11025, 2 16000, 3 22050, 4 32000, 5 44100,
                                      6 48000 Hz; any other rate 0 */
  unsigned char bySampleWidth;     /* bits per sample */
  unsigned char byReserved[5];     /* 0 */
} QVNET_AUDIO_FRAME_PARAM;

/* Receives every kind of data of a live stream as it occurs (QVNET_DATA_TYPE_*). Types
 * 1 to 3 come only for a stream shown in a window. The buffer belongs to the library
 * and is valid only during the call. Runs on the library's network or player threads. */
typedef void(QVNET_CALL *QVNET_REALDATA_CALLBACK)(QVNET_HANDLE lRealHandle, uint32_t dwDataType,
                                                  const unsigned char *pBuffer, uint32_t dwBufSize,
                                                  QVNET_USER dwUser);
/* As QVNET_REALDATA_CALLBACK, for the data types selected by the mask given with it;
 * pParam is a QVNET_VIDEO_FRAME_PARAM * for type 1, a QVNET_AUDIO_FRAME_PARAM * for
 * type 3, else null (valid only during the call). */
typedef void(QVNET_CALL *QVNET_REALDATA_CALLBACK_EX)(QVNET_HANDLE lRealHandle, uint32_t dwDataType,
                                                     const unsigned char *pBuffer, uint32_t dwBufSize,
                                                     const void *pParam, QVNET_USER dwUser);

/* ---- Record search and playback: records and callback types ---- */

/* One recording on a device's disk, as the device sends it and as the host hands it
 * back for playback and download. 196 bytes. */
typedef struct _QVNET_RECORDFILE_INFO {
  uint32_t ch;                /* channel number, 0-based */
  char filename[128];         /* the device's file name; playback and download by file
                                 read its first 32-bit word as a starting byte offset
                                 when that lies inside the file */
  uint32_t size;              /* file size in KB (1024 bytes) */
  QVNET_DATE_TIME starttime;  /* start of the recording */
  QVNET_DATE_TIME endtime;    /* end of the recording */
  unsigned char reserved[12]; /* the device's own data, returned to it unchanged (playback
                                 and download clear the high four bits of the last byte) */
} QVNET_RECORDFILE_INFO, *LPQVNET_RECORDFILE_INFO;

/* Channels QVNET_FURTHEST_RECORD_TIME has room for. */
#define QVNET_FURTHEST_RECORD_CHANNELS 32

/* The start of the oldest recording of each channel, 772 bytes. */
typedef struct _QVNET_FURTHEST_RECORD_TIME {
  uint32_t nChnCount; /* the device's channel count (also above 32) */
  QVNET_DATE_TIME stFurthestTime[QVNET_FURTHEST_RECORD_CHANNELS]; /* all zero: none found */
} QVNET_FURTHEST_RECORD_TIME;

/* Data of a playback without a window, or beside one, exactly as the device sent it;
 * dwDataType is 0. A result above 0 takes the data, 0 offers the same data again a
 * little later, below 0 stops feeding the playback. Runs on the playback's thread. */
typedef int32_t(QVNET_CALL *QVNET_PLAYBACK_DATA_CALLBACK)(QVNET_HANDLE lPlayHandle, uint32_t dwDataType,
                                                          unsigned char *pBuffer, uint32_t dwBufSize,
                                                          QVNET_USER dwUser);
/* ---- Snapshots: records and callback types ---- */

/* A snapshot as the device returns it: four values the engine delivers (the stand-in
 * engine documents its own), the key the request carried, and the user word of the
 * registration. Runs on an engine thread; the result goes back to the engine. */
typedef int32_t(QVNET_CALL *QVNET_SNAP_REV_CALLBACK)(QVNET_USER value1, QVNET_USER value2, QVNET_USER value3,
                                                     QVNET_USER value4, QVNET_USER key, QVNET_USER user);

/* A snapshot request: ten words, the first the channel the picture is taken of (also
 * the index of the device's snapshot channel); what the others mean is the device's.
 * 40 bytes. */
typedef struct _QVNET_SNAP_PARAM {
    uint32_t dwParam[10];
} QVNET_SNAP_PARAM, *LPQVNET_SNAP_PARAM;

/* ---- Talk and audio: records and callback types ---- */

/* Audio of a talk session: flag 1, data the device sent, unchanged (play it with
 * QVNET_AudioDec); flag 0, one media frame of locally captured audio for the host to
 * send with QVNET_TalkSendData. The buffer is valid only during the call. Flag-0
 * calls run on the library's send thread and may call the talk exports. */
typedef void(QVNET_CALL *QVNET_TALK_AUDIO_CALLBACK)(QVNET_HANDLE lTalkHandle, const char *pDataBuf,
                                                    uint32_t dwBufSize, unsigned char byAudioFlag,
                                                    QVNET_USER dwUser);

/* The PCM format of QVNET_InitAudioEncode and QVNET_AudioFormatQV, 12 bytes, passed
 * by value. */
typedef struct _QVNET_AUDIO_FORMAT {
    unsigned char byFormatTag;   /* 0: PCM */
    unsigned char byReserved1;
    uint16_t wChannels;          /* 1 */
    uint16_t wBitsPerSample;     /* 16 */
    uint16_t wReserved2;
    uint32_t dwSampleRate;       /* 8000 */
} QVNET_AUDIO_FORMAT;

QVNET_EXTERN_C_BEGIN

/* ---- Media ---- */

/* -- Live view --
 * A live stream handle (the result of QVNET_RealPlay, QVNET_RealPlayEx and
 * QVNET_MultiPlay) stays valid until the stream is stopped, the device logs out or the
 * library stops. hWnd is the window the stream is shown in; null shows nothing (the
 * stream then reaches only the data callbacks and the save file). */

/* Opens the main stream of a channel. 0 on failure: QVNET_ERROR_INVALID_HANDLE,
 * QVNET_ERROR_NO_RENDER, QVNET_ERROR_RENDER_OPEN (no free player port),
 * QVNET_ERROR_OPEN_CHANNEL, QVNET_ERROR_CONNECTIONS_FULL (the device's video
 * connections are all taken), or the sub-connection's code. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_RealPlay(QVNET_HANDLE lLoginID, int32_t nChannelID, void *hWnd);
/* nType 0 or 2: the main stream; 3, 4, 5: sub-streams 1, 2, 3; 1: a multi-picture
 * preview of all channels; 6 to 14: a multi-picture preview (6 one picture, 7 four,
 * 11 six, 8 eight, 9 nine, 12 twelve, 10 sixteen, 14 thirty-two pictures, each group
 * holding nChannelID; 13 the device's own choice). Any other type gives 0 and records
 * nothing. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_RealPlayEx(QVNET_HANDLE lLoginID, int32_t nChannelID, void *hWnd,
                                                   int32_t nType);
/* A multi-picture preview of all channels. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_MultiPlay(QVNET_HANDLE lLoginID, void *hWnd);
/* Stop a stream: its channel, its window and its save file are closed. FALSE with
 * QVNET_ERROR_INVALID_HANDLE, QVNET_ERROR_CLOSE_CHANNEL or QVNET_ERROR_RENDER_CLOSE. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopRealPlay(QVNET_HANDLE lRealHandle);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopRealPlayEx(QVNET_HANDLE lRealHandle);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopMultiPlay(QVNET_HANDLE lMultiHandle);
/* Fluency of the picture, nLevel 0 to 6. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_AdjustFluency(QVNET_HANDLE lRealHandle, int32_t nLevel);
/* Writes the stream, exactly as received, to a file (created or truncated).
 * QVNET_ERROR_INVALID_ARG for a null path, QVNET_ERROR_ALREADY_SAVING,
 * QVNET_ERROR_OPEN_FILE. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SaveRealData(QVNET_HANDLE lRealHandle, const char *pchFileName);
/* QVNET_ERROR_NOT_SAVING when the stream is not being saved. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopSaveRealData(QVNET_HANDLE lRealHandle);
/* The stream's data callback (null for none); both callbacks of a stream share the
 * user word given last. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetRealDataCallBack(QVNET_HANDLE lRealHandle,
                                                          QVNET_REALDATA_CALLBACK fRealData, QVNET_USER dwUser);
/* dwFlag: QVNET_DATA_MASK_* bits of the data types the callback receives. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetRealDataCallBackEx(QVNET_HANDLE lRealHandle,
                                                            QVNET_REALDATA_CALLBACK_EX fRealData,
                                                            QVNET_USER dwUser, uint32_t dwFlag);

/* -- Record search --
 * Times are device-local calendar times; a search covers [start, end). */

/* Fills lpRecordFile (maxlen bytes, whole entries) with the recordings of a channel of
 * type nRecordFileType, from the oldest; *filecount receives the count. Types 4, 5 and
 * 10 need cardid (at most 254 characters), type 8 takes at most 20 and needs a device
 * with the newer record query (else FALSE and nothing recorded). TRUE also when the
 * array was full: the last error is then QVNET_ERROR_BUFFER_TOO_SMALL. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryRecordFile(QVNET_HANDLE lLoginID, int32_t nChannelId,
                                                      int32_t nRecordFileType, LPQVNET_DATE_TIME tmStart,
                                                      LPQVNET_DATE_TIME tmEnd, const char *pchCardid,
                                                      LPQVNET_RECORDFILE_INFO lpRecordFile, int32_t maxlen,
                                                      int32_t *filecount, int32_t waittime, QVNET_BOOL bTime);
/* *bResult: 1 when any recording starts in the range, else 0. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryRecordTime(QVNET_HANDLE lLoginID, int32_t nChannelId,
                                                      int32_t nRecordFileType, LPQVNET_DATE_TIME tmStart,
                                                      LPQVNET_DATE_TIME tmEnd, const char *pchCardid,
                                                      QVNET_BOOL *bResult, int32_t waittime);
/* The start of the oldest recording of each channel (at most 32). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryFurthestRecordTime(QVNET_HANDLE lLoginID, int32_t nRecordFileType,
                                                              const char *pchCardid,
                                                              QVNET_FURTHEST_RECORD_TIME *pFurthrestTime,
                                                              int32_t nWaitTime);
/* A search held in a handle: QVNET_FindNextFile hands out one entry at a time (1), 0
 * when none is left, -1 for a bad handle or a null entry. The handle lives until
 * QVNET_FindClose, the logout of its device or the library's clean-up. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_FindFile(QVNET_HANDLE lLoginID, int32_t nChannelId, int32_t nRecordFileType,
                                                 const char *cardid, LPQVNET_DATE_TIME time_start,
                                                 LPQVNET_DATE_TIME time_end, QVNET_BOOL bTime, int32_t waittime);
QVNET_API int32_t QVNET_CALL QVNET_FindNextFile(QVNET_HANDLE lFindHandle, LPQVNET_RECORDFILE_INFO lpFindData);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_FindClose(QVNET_HANDLE lFindHandle);
/* The alarm records of an analytics recorder in the layout of its type: 141
 * QVNET_IVA_PLATEID_ALARM_INFO (392 bytes), 142 QVNET_IVA_STAFFCOUNT_ALARM_INFO (840),
 * 143 and 150 to 153 QVNET_IVA_ALARM_INFO (300); other types QVNET_ERROR_INVALID_ARG.
 * nMode 0 continues a search by time, else by the items' keys (dwParam1). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_QueryRecordFile(QVNET_HANDLE lLoginID, int32_t nChannelId,
                                                          LPQVNET_DATE_TIME tmStart, LPQVNET_DATE_TIME tmEnd,
                                                          uint32_t dwParam1, uint32_t dwParam2, void *pBuffer,
                                                          int32_t nBufLen, int32_t *pnCount, int32_t nWaitTime,
                                                          int32_t nMode, int32_t nDeviceType);

/* -- Analytics alarm files --
 * QVNET_IVA_DownloadFile: the files of one alarm of an analytics recorder (up to four
 * video clips, each with its picture and its picture before the event), sent by the
 * device on one channel and stored in sDirectory (made when missing; shorter than 260
 * characters) as "<n>.yav", "<n>.jpg" and "<n>_p.jpg" (n = 1 to 4). The request names
 * the alarm: the device reads dwParam1 and dwParam2 only. The position callback reports
 * (handle, total bytes, bytes so far); done equals total at the end of the transfer.
 * Returns the transfer's handle (it ends by itself, at logout or at clean-up), or 0
 * with QVNET_ERROR_INVALID_ARG, QVNET_ERROR_INVALID_HANDLE, QVNET_ERROR_SYSTEM or
 * QVNET_ERROR_OPEN_CHANNEL recorded. QVNET_StopDownload does not take this handle.
 *
 * QVNET_IVA_DownloadFileIDVR: in the background, finds alarm dwAlarmId (its record in
 * the layout of nDeviceType, as QVNET_IVA_QueryRecordFile), lists its picture and
 * clip items and downloads each one as a file into sDirectory (which must exist and be
 * shorter than 260 characters): "<n>_pre.JPG" for a picture before the alarm,
 * "<n>.JPG" for a picture, "YYYYMMDDhhmmss[<n>].YAV" for a clip (n = item number + 1).
 * nMode 0 downloads, 1 downloads and confirms with the device afterwards, 2 and any
 * other value only ask for the items. The callback is called once, at the end, with
 * done = 0xFFFFFFFF: (the last download handle or 0, 0) when the downloads went
 * through, (the login, 0) for a successful query of mode 2, (0, 0) when the alarm has
 * no record, (0, 0xFFFFFFFF) on failure. One task per login: a new one stops the old
 * one first. FALSE for a null callback or directory, a directory of 260 characters or
 * more, or a worker that cannot be started.
 *
 * QVNET_IVA_StopDownload: stops the login's task (the download it is in ends, the
 * callback reports) and waits for it; TRUE, also when the login has none. */
typedef struct {
  uint32_t dwReserved[5];
  uint32_t dwParam1; /* 20: first word the device reads */
  uint32_t dwParam2; /* 24: second word the device reads */
  uint32_t dwReserved2;
} QVNET_IVA_DOWNLOAD_REQUEST, *LPQVNET_IVA_DOWNLOAD_REQUEST;

QVNET_API QVNET_HANDLE QVNET_CALL QVNET_IVA_DownloadFile(QVNET_HANDLE lLoginID, const char *sDirectory,
                                                       const QVNET_IVA_DOWNLOAD_REQUEST *lpRequest,
                                                       QVNET_POS_CALLBACK cbDownLoadPos, QVNET_USER dwUserData);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_DownloadFileIDVR(QVNET_HANDLE lLoginID, uint32_t dwAlarmId,
                                                           const char *sDirectory, int32_t nMode,
                                                           QVNET_POS_CALLBACK cbDownLoadPos, QVNET_USER dwUserData,
                                                           int32_t nDeviceType);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_StopDownload(QVNET_HANDLE lLoginID);

/* -- Playback --
 * A playback handle stays valid until QVNET_StopPlayBack, the logout of its device or
 * the library's clean-up (also after the playback reported its end). The position
 * callback reports KB by file and seconds by time, and done = 0xFFFFFFFF once at the
 * end. */

/* One recording, shown in hWnd (required). */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_PlayBackByRecordFile(QVNET_HANDLE lLoginID,
                                                             LPQVNET_RECORDFILE_INFO lpRecordFile, void *hWnd,
                                                             QVNET_POS_CALLBACK cbDownLoadPos, QVNET_USER dwUserData);
/* As QVNET_PlayBackByRecordFile; hWnd may be null when a data callback is given. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_PlayBackByRecordFileEx(QVNET_HANDLE lLoginID,
                                                               LPQVNET_RECORDFILE_INFO lpRecordFile, void *hWnd,
                                                               QVNET_POS_CALLBACK cbDownLoadPos,
                                                               QVNET_USER dwPosUser,
                                                               QVNET_PLAYBACK_DATA_CALLBACK fDownLoadDataCallBack,
                                                               QVNET_USER dwDataUser);
/* As QVNET_PlayBackByRecordFileEx, asking the device for the file by the host's
 * 128-byte name; needs the device's "RC_DOWN" switch (else QVNET_ERROR_UNSUPPORTED).
 * The entry keeps its own name afterwards. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_PlayBackByRecordFileV3(QVNET_HANDLE lLoginID,
                                                               LPQVNET_RECORDFILE_INFO lpRecordFile, void *hWnd,
                                                               QVNET_POS_CALLBACK cbDownLoadPos,
                                                               QVNET_USER dwPosUser,
                                                               QVNET_PLAYBACK_DATA_CALLBACK fDownLoadDataCallBack,
                                                               const char *pchFileName, QVNET_USER dwDataUser);
/* Every recording of a channel in the range, file after file, shown in hWnd
 * (required). QVNET_ERROR_NO_RECORD when the range holds none. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_PlayBackByTime(QVNET_HANDLE lLoginID, int32_t nChannelID,
                                                       LPQVNET_DATE_TIME lpStartTime, LPQVNET_DATE_TIME lpStopTime,
                                                       void *hWnd, QVNET_POS_CALLBACK cbDownLoadPos,
                                                       QVNET_USER dwPosUser);
/* As QVNET_PlayBackByTime; hWnd may be null when a data callback is given. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_PlayBackByTimeEx(QVNET_HANDLE lLoginID, int32_t nChannelID,
                                                         LPQVNET_DATE_TIME lpStartTime,
                                                         LPQVNET_DATE_TIME lpStopTime, void *hWnd,
                                                         QVNET_POS_CALLBACK cbDownLoadPos, QVNET_USER dwPosUser,
                                                         QVNET_PLAYBACK_DATA_CALLBACK fDownLoadDataCallBack,
                                                         QVNET_USER dwDataUser);
/* Stops a playback: its thread, its window and its channel. May be called from the
 * playback's own callbacks (it then returns at once). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopPlayBack(QVNET_HANDLE lPlayHandle);

/* -- Pan-tilt-zoom -- */

/* Host PTZ commands: 0 to 9 move (repeated every 100 ms until the same channel's stop
 * call), 10 to 14 and 68 are sent once. The stop call sends nothing: the movement ends
 * with its repeats (FALSE with QVNET_ERROR_INVALID_HANDLE when nothing repeated). Any
 * other command fails. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_PTZControl(QVNET_HANDLE lLoginID, int32_t nChannelID, uint32_t dwPTZCommand,
                                                 uint32_t dwStep, QVNET_BOOL dwStop);
/* Extended PTZ with three byte parameters: 0 to 9, 32 to 35 and 112 to 127 repeat
 * until stopped (the stop also sends the stop block); other commands below 128 are sent
 * once; 51 and 128 up give QVNET_ERROR_INVALID_ARG. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QVPTZControl(QVNET_HANDLE lLoginID, int32_t nChannelID, uint32_t dwPTZCommand,
                                                   uint8_t param1, uint8_t param2, uint8_t param3,
                                                   QVNET_BOOL dwStop);
/* Command 51 is sent once with the three full 32-bit parameters (dwStop ignored);
 * every other command goes through QVNET_QVPTZControl with the parameters' low bytes
 * and dwStop as its stop flag. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QVPTZControlEx(QVNET_HANDLE lLoginID, int32_t nChannelID,
                                                     uint32_t dwPTZCommand, uint32_t param1, uint32_t param2,
                                                     uint32_t param3, uint32_t dwStop);

/* -- Download to a local file -- */

/* Progress of a download by time: total KB of every file of the range, done the KB
 * received over all files so far (0xFFFFFFFE for a chunk the disk refused, 0xFFFFFFFF
 * once at the end), the index of the file now arriving and its entry (by value). */
typedef void(QVNET_CALL *QVNET_TIME_DOWNLOAD_POS_CALLBACK)(QVNET_HANDLE lHandle, uint32_t dwTotalSize,
                                                           uint32_t dwDownLoadSize, uint32_t dwIndex,
                                                           QVNET_RECORDFILE_INFO recordfileinfo, QVNET_USER dwUser);

/* Copies one recording into the file at sFileName (created or truncated). The
 * position callback gets (total KB, done KB); done 0xFFFFFFFE reports a chunk the disk
 * refused, 0xFFFFFFFF the end. A name whose first 32-bit word lies inside the file
 * resumes the download from that byte. A download that wrote nothing leaves no file. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_DownloadByRecordFile(QVNET_HANDLE lLoginID,
                                                             LPQVNET_RECORDFILE_INFO lpRecordFile,
                                                             const char *sSavedFileName,
                                                             QVNET_POS_CALLBACK cbDownLoadPos, QVNET_USER dwUserData);
/* As QVNET_DownloadByRecordFile, asking the device for the file by the host's 128-byte
 * name; needs the device's "RC_DOWN" switch (else QVNET_ERROR_UNSUPPORTED). The entry
 * keeps its own name afterwards. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_DownloadByRecordFileEx(QVNET_HANDLE lLoginID,
                                                               LPQVNET_RECORDFILE_INFO lpRecordFile,
                                                               const char *sSavedFileName,
                                                               QVNET_POS_CALLBACK cbDownLoadPos,
                                                               const char *pchFileName, QVNET_USER dwUserData);
/* Every recording of a channel and type in the range, one after the other, into one
 * file. QVNET_ERROR_NO_RECORD when the range holds none. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_DownloadByTime(QVNET_HANDLE lLoginID, int32_t nChannelId,
                                                       int32_t nRecordFileType, LPQVNET_DATE_TIME tmStart,
                                                       LPQVNET_DATE_TIME tmEnd, const char *sSavedFileName,
                                                       QVNET_TIME_DOWNLOAD_POS_CALLBACK cbTimeDownLoadPos,
                                                       QVNET_USER dwUserData);
/* Stops a download: closes its channel and its file; no report, nothing deleted. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopDownload(QVNET_HANDLE lFileHandle);
/* Total and received KB of a download (received = total once it ended). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDownloadPos(QVNET_HANDLE lFileHandle, uint32_t *nTotalSize,
                                                     uint32_t *nDownLoadSize);
/* File mode of downloads started afterwards, on every device: 0 the stream as sent,
 * 1 the payloads of its video frames only. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDownloadFileMode(QVNET_HANDLE lLoginID, uint32_t dwFileMode);

/* -- Playback control -- */

/* With a window bPause 1 pauses the picture and any other value resumes it; without
 * one the device's stream is paused while bPause is nonzero. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_PausePlayBack(QVNET_HANDLE lPlayHandle, QVNET_BOOL bPause);
/* By time: offsettime seconds from the start of the range (offsetbyte 0xFFFFFFFF); by
 * file: offsetbyte KB from the start of the file (offsettime 0xFFFFFFFF). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SeekPlayBack(QVNET_HANDLE lPlayHandle, uint32_t offsettime,
                                                   uint32_t offsetbyte);
/* bStop 0: show one more picture and hold; nonzero: normal play again after steps. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StepPlayBack(QVNET_HANDLE lPlayHandle, QVNET_BOOL bStop);
/* Each call doubles (fast) or halves (slow) the speed; normal plays at the recording's
 * own pace. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_FastPlayBack(QVNET_HANDLE lPlayHandle);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SlowPlayBack(QVNET_HANDLE lPlayHandle);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_NormalPlayBack(QVNET_HANDLE lPlayHandle);
/* Asks the player to go on from a frame number. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetFramePlayBack(QVNET_HANDLE lPlayHandle, uint32_t framenum);
/* The time of the picture on screen and the playback's range (by file: the file's own
 * start and end). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetPlayBackOsdTime(QVNET_HANDLE lPlayHandle, LPQVNET_DATE_TIME lpOsdTime,
                                                         LPQVNET_DATE_TIME lpStartTime,
                                                         LPQVNET_DATE_TIME lpEndTime);

/* The following take a live stream handle or, when it is none, a playback handle. */
/* Brightness, contrast, hue and saturation, 0 to 255 each. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QVSetVideoEffect(QVNET_HANDLE lPlayHandle, unsigned char nBrightness,
                                                       unsigned char nContrast, unsigned char nHue,
                                                       unsigned char nSaturation);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QVGetVideoEffect(QVNET_HANDLE lPlayHandle, unsigned char *nBrightness,
                                                       unsigned char *nContrast, unsigned char *nHue,
                                                       unsigned char *nSaturation);
/* Sound of one stream; QVNET_CloseSound closes the sound that is open. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_OpenSound(QVNET_HANDLE lPlayHandle);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_CloseSound(void);
/* nVolume 0 to 100. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetVolume(QVNET_HANDLE lPlayHandle, int32_t nVolume);
/* Writes the picture on screen to a file. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_CapturePicture(QVNET_HANDLE lPlayHandle, const char *pchPicFileName);
/* *pdwCurFrame receives the number of the frame on screen; pdwTotalFrame is left as it
 * is for a live stream. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetFramePlayBack(QVNET_HANDLE lPlayHandle, uint32_t *pdwTotalFrame,
                                                       uint32_t *pdwCurFrame);

/* ---- Snapshots ---- */

/* Asks the device for a snapshot of the request's channel; the picture arrives through
 * the snapshot callback. A request closes the channel's previous one. TRUE when the
 * request went out. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SnapPicture(QVNET_HANDLE lLoginID, QVNET_SNAP_PARAM par);
/* The one callback every snapshot goes to. QVNET_Init and QVNET_InitEx install the
 * library's own, which hands each snapshot to the callback registered for its key
 * (QVNET_IVA_SetSnapRevCallBack); one set here replaces it until the next start. */
QVNET_API void QVNET_CALL QVNET_SetSnapRevCallBack(QVNET_SNAP_REV_CALLBACK OnSnapRevMessage, QVNET_USER dwUser);
/* Registers (bSet nonzero) or removes (0) the callback of snapshots whose key is
 * dwKey; registrations are the process's, tied to no login, and outlive logouts. */
QVNET_API void QVNET_CALL QVNET_IVA_SetSnapRevCallBack(QVNET_SNAP_REV_CALLBACK OnSnapRevMessage, QVNET_USER dwUser,
                                                       uint32_t dwKey, QVNET_BOOL bSet);

/* ---- Talk, audio broadcast, audio encoding and audio upload ---- */

/* Starts two-way talk with the device (channel 0), or with one of its channels. The
 * device's talk format decides the encoding of the captured audio (for every session
 * and broadcast device). A talk handle, or 0: QVNET_ERROR_INVALID_HANDLE,
 * QVNET_ERROR_UNSUPPORTED (no talk encoding), QVNET_ERROR_NO_TALK_RENDER,
 * QVNET_ERROR_OPEN_SOUND (the talk sound is taken), QVNET_ERROR_OPEN_CHANNEL,
 * QVNET_ERROR_TALK_STATUS0/2/3 (the device refused), QVNET_ERROR_TIMEOUT (no answer
 * within 1000 ms), QVNET_ERROR_SYSTEM; 0 without a new code when the device has a
 * talk session already. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_StartTalkEx(QVNET_HANDLE lLoginID, QVNET_TALK_AUDIO_CALLBACK pfcb,
                                                    QVNET_USER dwUser);
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_StartTalkV3(QVNET_HANDLE lLoginID, int32_t nChannel,
                                                    QVNET_TALK_AUDIO_CALLBACK pfcb, QVNET_USER dwUser);
/* Ends a talk session (local capture goes on). FALSE with last error -1 for a handle
 * that names no session. QVNET_StopTalk is the same function. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopTalkEx(QVNET_HANDLE lTalkHandle);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopTalk(QVNET_HANDLE lTalkHandle);
/* Volume of the talk sound, 0 to 100. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetAudioClientVolume(QVNET_HANDLE lTalkHandle, uint16_t wVolume);
/* Starts (a second call while capturing keeps the running capture) and stops the
 * local microphone capture that feeds every talk session and broadcast device. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_RecordStart(void);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_RecordStop(void);
/* Sends one flag-0 frame to the session's device: the length when the device took it,
 * 0 when not, -1 (QVNET_ERROR_INVALID_HANDLE, QVNET_ERROR_INVALID_ARG). */
QVNET_API int32_t QVNET_CALL QVNET_TalkSendData(QVNET_HANDLE lTalkHandle, const char *pSendBuf, uint32_t dwBufSize);
/* Plays flag-1 audio on the talk sound. With 8-bit PCM talk the buffer is changed in
 * place (each byte + 128). */
QVNET_API void QVNET_CALL QVNET_AudioDec(char *pAudioDataBuf, uint32_t dwBufSize);
/* Adds a device to / removes it from the audio broadcast: the captured audio goes to
 * it without the host. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_AudioBroadcastAddDev(QVNET_HANDLE lLoginID);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_AudioBroadcastDelDev(QVNET_HANDLE lLoginID);

/* The 8-bit audio packet encoder: 16-bit, 8000 Hz mono PCM only. 0, or
 * QVNET_ERROR_INVALID_ARG. */
QVNET_API int32_t QVNET_CALL QVNET_InitAudioEncode(QVNET_AUDIO_FORMAT aft);
/* Writes an 8-byte head (00 00 01 F0 07 02, u16 sample count) and the high byte of
 * each sample; *lpInLen becomes 0 (all taken), *lpOutLen the packet's length. 0, or
 * QVNET_ERROR_AUDIO_ENCODE_NOT_INIT, QVNET_ERROR_INVALID_ARG,
 * QVNET_ERROR_AUDIO_DATA_TOO_LONG (*lpInLen set to the limit 131054),
 * QVNET_ERROR_BUFFER_TOO_SMALL (*lpOutLen set to the size needed). lHandle is not used. */
QVNET_API int32_t QVNET_CALL QVNET_AudioEncode(QVNET_HANDLE lHandle, const unsigned char *lpInBuf, uint32_t *lpInLen,
                                               unsigned char *lpOutBuf, uint32_t *lpOutLen);
QVNET_API int32_t QVNET_CALL QVNET_ReleaseAudioEncode(void);
/* One G.711 A-law audio frame of the media frame format from 16-bit, 8000 Hz mono PCM
 * (aft PCM, 1 channel, 16 bits; dwSampleRate 8000). 1 with *lpOutLen the frame
 * length; QVNET_ERROR_INVALID_ARG (recorded); QVNET_ERROR_BUFFER_TOO_SMALL (*lpOutLen
 * set to the size needed when the frame is the part that does not fit); -1 coding
 * failed; 0 packing failed. */
QVNET_API int32_t QVNET_CALL QVNET_AudioFormatQV(const unsigned char *lpInBuf, uint32_t *lpInLen,
                                                 unsigned char *lpOutBuf, uint32_t *lpOutLen,
                                                 QVNET_AUDIO_FORMAT aft, uint32_t dwSampleRate);

/* Uploads a WAV file (any coding libsndfile reads; converted to 8000 Hz, 16-bit mono
 * and sent as G.711 A-law frames, one per 40 ms, each after the device acknowledged
 * the one before or 1000 ms passed). dwValue1 and dwValue2 go to the device
 * unchanged; dwValue4 must be above 0. Progress reaches cbUploadPos (handle: the
 * login) as (total bytes, bytes sent) after every block and done 0xFFFFFFFF once at
 * the end (total 0xFFFFFFFF too when the device ended it or the upload failed; the
 * failure's code is the upload thread's last error). The upload handle, valid while
 * the upload runs, or 0. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_UploadAudio(QVNET_HANDLE lLoginID, uint32_t dwValue1, uint32_t dwValue2,
                                                    const char *pchFilePath, uint32_t dwValue4,
                                                    QVNET_POS_CALLBACK cbUploadPos, QVNET_USER dwUser);
/* Asks a running upload to stop after its current block: TRUE when it ended within
 * 10 ms, else FALSE (also for an upload that has ended; a null handle records
 * QVNET_ERROR_INVALID_HANDLE). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopUploadAudio(QVNET_HANDLE lUploadHandle);

QVNET_EXTERN_C_END

#endif /* QVNETSDK_MEDIA_H */
