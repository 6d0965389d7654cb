/*
 * qvnetsdk: the base of the public interface.
 *
 * The calling convention and export macro, the handle and base types, the error
 * codes, the calendar time, the host callbacks of the session events and the
 * start-up, last-error and callback exports. Every family header includes it.
 */
#ifndef QVNETSDK_BASE_H
#define QVNETSDK_BASE_H

#include <stddef.h>
#include <stdint.h>

/* ===================================================================== */
/* Basic types and macros                                                */
/* ===================================================================== */

#if defined(_WIN32) && !defined(_WIN64)
#define QVNET_CALL __stdcall
#else
#define QVNET_CALL
#endif

#if defined(_WIN32)
#if defined(QVNET_BUILDING_LIBRARY)
#define QVNET_API __declspec(dllexport)
#else
#define QVNET_API __declspec(dllimport)
#endif
#else
#define QVNET_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
#define QVNET_EXTERN_C_BEGIN extern "C" {
#define QVNET_EXTERN_C_END }
#else
#define QVNET_EXTERN_C_BEGIN
#define QVNET_EXTERN_C_END
#endif

/* TRUE / FALSE results of the exports (the same word as the Windows BOOL). */
typedef int QVNET_BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

/* Handles (login, stream, playback, download, find, talk, task) and callback user
 * words. On 32-bit Windows they are the 32-bit `long` of that platform's API. */
#if defined(_WIN32) && !defined(_WIN64)
typedef long QVNET_HANDLE;
typedef unsigned long QVNET_USER;
#else
typedef intptr_t QVNET_HANDLE;
typedef uintptr_t QVNET_USER;
#endif

/* Compile-time checks of record layouts (C11 / C++11). */
#ifdef __cplusplus
#define QVNET_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define QVNET_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif

/* ===================================================================== */
/* Error codes                                                           */
/* ===================================================================== */

/* The error codes an export records for the calling thread when it fails, read back
 * with QVNET_GetLastError (0 while the thread has recorded none). The library's
 * internal operations return the same values as negative 32-bit integers. A
 * failure without a code of its own is recorded as 0xFFFFFFFF (-1). Each code is
 * preceded by a comment naming the condition that produces it. */
/* Allocation failed, or an internal record lacks its object; a binary setup
 * answered a status other than 0, 1 and 2; P2P state -3. */
#define QVNET_ERROR_SYSTEM                       0x80000001u
/* The wait for the device reply ran out; a device search could not be started. */
#define QVNET_ERROR_TIMEOUT                      0x80000002u
/* The device reply to a binary query or setup was missing or too long; the XML log
 * form asked of a device without it. */
#define QVNET_ERROR_REPLY_FAILED                 0x80000003u
/* Login handle not in the logged-in device list, or a play, download, talk or task
 * handle not found. */
#define QVNET_ERROR_INVALID_HANDLE               0x80000004u
/* The engine refused to open a channel. */
#define QVNET_ERROR_OPEN_CHANNEL                 0x80000005u
/* The engine reported failure closing a channel. */
#define QVNET_ERROR_CLOSE_CHANNEL                0x80000006u
/* Bad argument: null pointer, value out of range, caller buffer smaller than the
 * record, configuration type not allowed, text too long; a user-account operation
 * answered status 1. */
#define QVNET_ERROR_INVALID_ARG                  0x80000007u
/* Library start failed (engine, frame splitter, engine init, a module or a worker
 * thread). */
#define QVNET_ERROR_INIT_FAILED                  0x80000008u
/* A module clean-up or per-device close failed (the stop or logout still
 * completes). */
#define QVNET_ERROR_CLEANUP_FAILED               0x80000009u
/* No player port could be obtained for the window. */
#define QVNET_ERROR_NO_RENDER                    0x8000000Au
/* Opening the player port failed. */
#define QVNET_ERROR_RENDER_OPEN                  0x8000000Bu
/* Closing the player port failed. */
#define QVNET_ERROR_RENDER_CLOSE                 0x8000000Cu
/* The live stream is already being saved. */
#define QVNET_ERROR_ALREADY_SAVING               0x80000011u
/* Stop-saving asked while nothing is saved. */
#define QVNET_ERROR_NOT_SAVING                   0x80000012u
/* A local file could not be opened. */
#define QVNET_ERROR_OPEN_FILE                    0x80000013u
/* The pan-tilt-zoom repeat timer could not be started. */
#define QVNET_ERROR_TIMER_START                  0x80000014u
/* The reply was malformed or incomplete (missing key, wrong size, unknown status). */
#define QVNET_ERROR_BAD_REPLY                    0x80000015u
/* The caller's output buffer is too small (the required size is reported back
 * where the call has an in/out length); P2P state -101. */
#define QVNET_ERROR_BUFFER_TOO_SMALL             0x80000016u
/* Playback or download by time found no recording in the range. */
#define QVNET_ERROR_NO_RECORD                    0x80000018u
/* The device refused the request (user-information list status 6, user-account
 * status 6, device-control status 1, JSON-RPC status 4). */
#define QVNET_ERROR_DEVICE_REFUSED               0x80000019u
/* A device-control request answered status 2. */
#define QVNET_ERROR_CONTROL_STATUS2              0x8000001Au
/* The talk audio player is not open. */
#define QVNET_ERROR_NO_TALK_RENDER               0x8000001Bu
/* No live stream has its sound open. */
#define QVNET_ERROR_SOUND_NOT_OPEN               0x8000001Cu
/* The library is not started (no engine). */
#define QVNET_ERROR_NOT_INITIALIZED              0x8000001Du
/* A user-information list query answered status 3; the talk-encoding list or the
 * named item table of the device-state query (state types 9 and 19) failed. */
#define QVNET_ERROR_DEVICE_QUERY                 0x8000001Fu
/* The system-information query of subtype 1 failed or its reply is not 32 bytes. */
#define QVNET_ERROR_GET_DEVICE_ATTR              0x80000020u
/* The serial-number query (system-information subtype 7) failed. */
#define QVNET_ERROR_GET_SERIAL                   0x80000021u
/* Command 1: configuration type 0 reply not 22 bytes. */
#define QVNET_ERROR_GETCFG_DEVICE_GENERAL        0x80000022u
/* Command 1: configuration type 210 reply not 8 bytes. */
#define QVNET_ERROR_GETCFG_DEVICE_EXT            0x80000023u
/* Command 2: network configuration failed or its reply is not 164, 96 or 88 bytes. */
#define QVNET_ERROR_GETCFG_NET                   0x80000024u
/* Command 3: channel configuration read failed. */
#define QVNET_ERROR_GETCFG_CHANNEL               0x80000025u
/* Command 13: a required part of the reply is missing. */
#define QVNET_ERROR_GETCFG_CMD13                 0x80000026u
/* Command 5: configuration type 123 failed or malformed. */
#define QVNET_ERROR_GETCFG_CMD5                  0x80000027u
/* Serial protocol list of type 0 failed or its length is not a multiple of 20. */
#define QVNET_ERROR_GETCFG_COM_PROTOCOLS         0x80000028u
/* Serial protocol list of type 1 failed or its length less 4 is not a multiple of
 * 20. */
#define QVNET_ERROR_GETCFG_COM_PROTOCOLS2        0x80000029u
/* Configuration type 5 failed or its length is not a multiple of 32. */
#define QVNET_ERROR_GETCFG_COM                   0x8000002Au
/* Configuration type 1 failed or its reply is not 16 bytes. */
#define QVNET_ERROR_GETCFG_COM2                  0x8000002Bu
/* Command 8: device time query failed. */
#define QVNET_ERROR_GETCFG_TIME                  0x8000002Eu
/* Command 4: query failed or reply not 32 bytes. */
#define QVNET_ERROR_GETCFG_CMD4                  0x8000002Fu
/* Command 10: query failed. */
#define QVNET_ERROR_GETCFG_CMD10                 0x80000030u
/* Command 11: query failed. */
#define QVNET_ERROR_GETCFG_CMD11                 0x80000031u
/* Command 17: configuration type 34 failed or malformed, or no entry for the
 * channel. */
#define QVNET_ERROR_GETCFG_CMD17                 0x80000032u
/* Command 20: configuration type 29 failed or empty. */
#define QVNET_ERROR_GETCFG_CMD20                 0x80000033u
/* Command 1: a setup failed. */
#define QVNET_ERROR_SETCFG_DEVICE                0x80000037u
/* Command 2: setup failed. */
#define QVNET_ERROR_SETCFG_NET                   0x80000038u
/* Command 3: setup failed. */
#define QVNET_ERROR_SETCFG_CHANNEL               0x8000003Au
/* Command 5: allocation or setup failed. */
#define QVNET_ERROR_SETCFG_CMD5                  0x8000003Bu
/* Command 6: setup failed. */
#define QVNET_ERROR_SETCFG_COM                   0x8000003Cu
/* Command 8: setting the device time failed. */
#define QVNET_ERROR_SETCFG_TIME                  0x80000040u
/* Command 4: setup failed. */
#define QVNET_ERROR_SETCFG_CMD4                  0x80000041u
/* Command 17: setup of configuration type 34 failed. */
#define QVNET_ERROR_SETCFG_CMD17                 0x80000044u
/* Command 20: setup failed. */
#define QVNET_ERROR_SETCFG_CMD20                 0x80000045u
/* Command 21: setup of configuration type 131 failed. */
#define QVNET_ERROR_SETCFG_CMD21                 0x80000046u
/* Command 22: setup of configuration type 135 failed. */
#define QVNET_ERROR_SETCFG_CMD22                 0x80000047u
/* Command 23: setup of configuration type 241 failed. */
#define QVNET_ERROR_SETCFG_CMD23                 0x80000048u
/* Command 24: setup of configuration type 38 failed. */
#define QVNET_ERROR_SETCFG_CMD24                 0x80000049u
/* Command 25: setup of configuration type 134 or 254 failed. */
#define QVNET_ERROR_SETCFG_CMD25                 0x8000004Au
/* Command 30: setup of configuration type 255 failed. */
#define QVNET_ERROR_SETCFG_CMD30                 0x8000004Bu
/* Command 31: setup failed. */
#define QVNET_ERROR_SETCFG_CMD31                 0x8000004Cu
/* Audio encoding asked before the encoder was initialised. */
#define QVNET_ERROR_AUDIO_ENCODE_NOT_INIT        0x8000004Du
/* Audio encoding input of 131054 bytes or more. */
#define QVNET_ERROR_AUDIO_DATA_TOO_LONG          0x8000004Eu
/* The device does not support the function. */
#define QVNET_ERROR_UNSUPPORTED                  0x8000004Fu
/* Login by serial number: no registered device has that serial number. */
#define QVNET_ERROR_NOT_REGISTERED               0x80000053u
/* Disk operation: the disk index is not in the device's disk list. */
#define QVNET_ERROR_NO_SUCH_DISK                 0x80000054u
/* The sub-connection information request failed or was empty. */
#define QVNET_ERROR_SUBCONN_INFO                 0x80000055u
/* Password change answered status 11. */
#define QVNET_ERROR_PASSWORD_STATUS11            0x80000056u
/* Login refused, engine reason 1. */
#define QVNET_ERROR_LOGIN_REASON1                0x80000064u
/* Login refused, engine reason 2. */
#define QVNET_ERROR_LOGIN_REASON2                0x80000065u
/* Login refused, engine reason 3. */
#define QVNET_ERROR_LOGIN_REASON3                0x80000066u
/* Login refused, engine reason 4. */
#define QVNET_ERROR_LOGIN_REASON4                0x80000067u
/* Login refused, engine reason 5. */
#define QVNET_ERROR_LOGIN_REASON5                0x80000068u
/* Login refused, engine reason 6. */
#define QVNET_ERROR_LOGIN_REASON6                0x80000069u
/* Login refused, engine reason 7. */
#define QVNET_ERROR_LOGIN_REASON7                0x8000006Au
/* Login refused, engine reason 9. */
#define QVNET_ERROR_LOGIN_REASON9                0x8000006Bu
/* Login refused, any other engine reason. */
#define QVNET_ERROR_LOGIN_OTHER                  0x8000006Cu
/* Login refused, engine reason 8. */
#define QVNET_ERROR_LOGIN_REASON8                0x8000006Du
/* The player refused to open sound. */
#define QVNET_ERROR_OPEN_SOUND                   0x80000078u
/* The player refused to close sound. */
#define QVNET_ERROR_CLOSE_SOUND                  0x80000079u
/* The player refused the volume. */
#define QVNET_ERROR_SET_VOLUME                   0x8000007Au
/* The player refused the video effect. */
#define QVNET_ERROR_SET_VIDEO_EFFECT             0x8000007Bu
/* Pause or resume refused. */
#define QVNET_ERROR_PAUSE                        0x8000007Cu
/* The player could not save the picture. */
#define QVNET_ERROR_CAPTURE_PICTURE              0x8000007Du
/* Single-frame step refused. */
#define QVNET_ERROR_STEP                         0x8000007Eu
/* Faster, slower, normal speed or frame rate refused by the player. */
#define QVNET_ERROR_PLAY_SPEED                   0x8000007Fu
/* Add group answered status 2. */
#define QVNET_ERROR_ADD_GROUP_STATUS2            0x8000008Cu
/* Delete group, modify group or add user answered status 4. */
#define QVNET_ERROR_GROUP_STATUS4                0x8000008Du
/* Add group answered status 3. */
#define QVNET_ERROR_ADD_GROUP_STATUS3            0x8000008Eu
/* Delete group answered status 5. */
#define QVNET_ERROR_DEL_GROUP_STATUS5            0x8000008Fu
/* Modify group answered status 5. */
#define QVNET_ERROR_MOD_GROUP_STATUS5            0x80000090u
/* Modify group answered status 2. */
#define QVNET_ERROR_MOD_GROUP_STATUS2            0x80000091u
/* Add user or modify user answered status 2. */
#define QVNET_ERROR_USER_STATUS2                 0x80000092u
/* Delete user or modify user answered status 4. */
#define QVNET_ERROR_USER_STATUS4                 0x80000093u
/* Add user or modify user answered status 6. */
#define QVNET_ERROR_USER_STATUS6                 0x80000094u
/* Password change answered status 10. */
#define QVNET_ERROR_PASSWORD_STATUS10            0x80000095u
/* Password change answered status 8. */
#define QVNET_ERROR_PASSWORD_STATUS8             0x80000096u
/* Password change answered status 9. */
#define QVNET_ERROR_PASSWORD_STATUS9             0x80000097u
/* Command 21: query failed. */
#define QVNET_ERROR_GETCFG_CMD21                 0x8000012Du
/* Command 22: query failed. */
#define QVNET_ERROR_GETCFG_CMD22                 0x8000012Eu
/* Command 23: query failed. */
#define QVNET_ERROR_GETCFG_CMD23                 0x8000012Fu
/* Command 24: query failed. */
#define QVNET_ERROR_GETCFG_CMD24                 0x80000130u
/* Command 25: query failed. */
#define QVNET_ERROR_GETCFG_CMD25                 0x80000131u
/* Command 30: query failed. */
#define QVNET_ERROR_GETCFG_CMD30                 0x80000132u
/* Command 31: query failed. */
#define QVNET_ERROR_GETCFG_CMD31                 0x80000133u
/* Command 27: setup failed. */
#define QVNET_ERROR_SETCFG_CMD27                 0x80000134u
/* A binary setup answered status 1. */
#define QVNET_ERROR_SETUP_STATUS1                0x80000135u
/* A binary setup answered status 2. */
#define QVNET_ERROR_SETUP_STATUS2                0x80000136u
/* Command 33: query failed. */
#define QVNET_ERROR_GETCFG_CMD33                 0x80000137u
/* Command 33: setup failed. */
#define QVNET_ERROR_SETCFG_CMD33                 0x80000138u
/* Command 35: query failed. */
#define QVNET_ERROR_GETCFG_CMD35                 0x80000139u
/* Command 35: setup failed. */
#define QVNET_ERROR_SETCFG_CMD35                 0x8000013Au
/* Command 36 (3G): query failed. */
#define QVNET_ERROR_GETCFG_3G                    0x8000013Bu
/* Command 36 (3G): setup failed. */
#define QVNET_ERROR_SETCFG_3G                    0x8000013Cu
/* IP filter: text query failed. */
#define QVNET_ERROR_GETCFG_IPFILTER              0x8000013Du
/* IP filter: text setup failed. */
#define QVNET_ERROR_SETCFG_IPFILTER              0x8000013Eu
/* Talk encoding: text query failed. */
#define QVNET_ERROR_GETCFG_TALK_ENCODE           0x8000013Fu
/* Command 39: text query failed. */
#define QVNET_ERROR_GETCFG_CMD39                 0x80000141u
/* Command 39: text setup failed. */
#define QVNET_ERROR_SETCFG_CMD39                 0x80000142u
/* Disk operation: the capability query reports nothing. */
#define QVNET_ERROR_CTRL_UNSUPPORTED             0x80000143u
/* Registration-server query failed or was empty. */
#define QVNET_ERROR_QUERY_REG_SERVER             0x80000144u
/* Registration-server control failed. */
#define QVNET_ERROR_CTRL_REG_SERVER              0x80000145u
/* Registration-server disconnect failed. */
#define QVNET_ERROR_DISCONNECT_REG_SERVER        0x80000146u
/* Message receivers: text query failed. */
#define QVNET_ERROR_GETCFG_MSG_RECEIVERS         0x80000147u
/* Message receivers: text setup failed. */
#define QVNET_ERROR_SETCFG_MSG_RECEIVERS         0x80000148u
/* Message senders: text query failed. */
#define QVNET_ERROR_GETCFG_MSG_SENDERS           0x80000149u
/* Message senders: text setup failed. */
#define QVNET_ERROR_SETCFG_MSG_SENDERS           0x8000014Au
/* Callers: text query failed. */
#define QVNET_ERROR_GETCFG_CALLERS               0x8000014Bu
/* Callers: text setup failed. */
#define QVNET_ERROR_SETCFG_CALLERS               0x8000014Cu
/* Video format: text query failed. */
#define QVNET_ERROR_GETCFG_VIDEO_FORMAT          0x8000014Du
/* Overlay port: text query failed. */
#define QVNET_ERROR_GETCFG_OSD_PORT              0x8000014Fu
/* Decoder source: text setup failed. */
#define QVNET_ERROR_SETCFG_DECODER_ENCODER       0x80000151u
/* Command 65: text query failed. */
#define QVNET_ERROR_GETCFG_CMD65                 0x80000152u
/* Command 65: text setup failed. */
#define QVNET_ERROR_SETCFG_CMD65                 0x80000153u
/* File transfer: the connection request failed or was empty. */
#define QVNET_ERROR_FILETRANS_CONNECT            0x80000154u
/* File transfer: the start request failed or was empty. */
#define QVNET_ERROR_FILETRANS_START              0x80000155u
/* Sniffer: text query failed. */
#define QVNET_ERROR_GETCFG_SNIFFER               0x80000156u
/* Sniffer: text setup failed. */
#define QVNET_ERROR_SETCFG_SNIFFER               0x80000157u
/* Download rate: text query or setup failed. */
#define QVNET_ERROR_DOWNLOAD_RATE_CFG            0x80000158u
/* Serial-port parameters: a required key is missing in the reply. */
#define QVNET_ERROR_GET_TRANSCOM_PARAMS          0x8000015Au
/* Intelligent general configuration: text query failed. */
#define QVNET_ERROR_GETCFG_INTELLIGENT_GENERAL   0x8000015Bu
/* Intelligent general configuration: text setup failed. */
#define QVNET_ERROR_SETCFG_INTELLIGENT_GENERAL   0x8000015Cu
/* The engine reported failure logging the device out. */
#define QVNET_ERROR_LOGOUT_FAILED                0x8000015Du
/* Vehicle configuration: text query failed. */
#define QVNET_ERROR_GETCFG_VEHICLE               0x8000015Eu
/* Vehicle configuration: text setup failed. */
#define QVNET_ERROR_SETCFG_VEHICLE               0x8000015Fu
/* ATM overlay: text query failed. */
#define QVNET_ERROR_GETCFG_ATM_OVERLAP           0x80000160u
/* ATM overlay: text setup failed. */
#define QVNET_ERROR_SETCFG_ATM_OVERLAP           0x80000161u
/* ATM overlay general: text query failed. */
#define QVNET_ERROR_GETCFG_ATM_OVERLAP_GENERAL   0x80000162u
/* Decoder tour configuration: text query failed. */
#define QVNET_ERROR_GETCFG_DECODE_TOUR           0x80000163u
/* Decoder tour configuration: text setup failed. */
#define QVNET_ERROR_SETCFG_DECODE_TOUR           0x80000164u
/* Decoder tour control failed. */
#define QVNET_ERROR_CTRL_DECODER_TOUR            0x80000165u
/* Add group answered status 11. */
#define QVNET_ERROR_ADD_GROUP_STATUS11           0x80000166u
/* Add user answered status 12. */
#define QVNET_ERROR_ADD_USER_STATUS12            0x80000167u
/* SIP configuration: text query failed. */
#define QVNET_ERROR_GETCFG_SIP                   0x80000170u
/* SIP configuration: text setup failed. */
#define QVNET_ERROR_SETCFG_SIP                   0x80000171u
/* Stream media information: request failed or protocol not empty, "SIP" or "RTSP". */
#define QVNET_ERROR_GET_STREAM_MEDIA_INFO        0x80000172u
/* Talk start answered status 0. */
#define QVNET_ERROR_TALK_STATUS0                 0x80000173u
/* Talk start answered status 2. */
#define QVNET_ERROR_TALK_STATUS2                 0x80000174u
/* Talk start answered status 3. */
#define QVNET_ERROR_TALK_STATUS3                 0x80000175u
/* Audio-file upload: the audio conversion failed. */
#define QVNET_ERROR_AUDIO_CONVERT                0x80000177u
/* Audio-file upload: sending ended abnormally. */
#define QVNET_ERROR_AUDIO_UPLOAD                 0x80000178u
/* The JSON request could not be built from the caller's record. */
#define QVNET_ERROR_BUILD_REQUEST                0x8000017Au
/* A JSON configuration request answered "Err:unsupport". */
#define QVNET_ERROR_UNSUPPORTED_CONFIG           0x8000017Bu
/* P2P device state: the engine answered -1. */
#define QVNET_ERROR_P2P_NO_STATE                 0x80000192u
/* A JSON request answered status 5 (on the JSON-RPC channel also status 1). */
#define QVNET_ERROR_JSON_STATUS5                 0x80000193u
/* A JSON request answered status 6. */
#define QVNET_ERROR_JSON_STATUS6                 0x80000194u
/* Live view refused: the device's video connections are full. */
#define QVNET_ERROR_CONNECTIONS_FULL             0x8000019Au
/* Analytics rule request: the device lacks the capability. */
#define QVNET_ERROR_IVA_RPC_UNSUPPORTED          0x8000019Cu
/* Analytics rule reply could not be parsed. */
#define QVNET_ERROR_IVA_RULE_PARSE               0x8000019Du
/* A JSON-RPC request answered status 2. */
#define QVNET_ERROR_JSON_STATUS2                 0x8000019Eu
/* A JSON-RPC request answered status 3. */
#define QVNET_ERROR_JSON_STATUS3                 0x8000019Fu

/* ===================================================================== */
/* Date and time                                                         */
/* ===================================================================== */

/* A calendar time as record queries, record-file entries and playback or download
 * by time carry it: six unsigned 32-bit fields, 24 bytes, no padding. */
typedef struct _QVNET_DATE_TIME {
  uint32_t dwYear;   /* four digits, e.g. 2013 */
  uint32_t dwMonth;  /* 1-12 */
  uint32_t dwDay;    /* 1-31 */
  uint32_t dwHour;   /* 0-23 */
  uint32_t dwMinute; /* 0-59 */
  uint32_t dwSecond; /* 0-59 */
} QVNET_DATE_TIME, *LPQVNET_DATE_TIME;

/* ===================================================================== */
/* Core: sessions, callbacks and network settings                        */
/* ===================================================================== */

/* ---- Host callbacks of the session events ----
 * Every callback uses QVNET_CALL and receives the user word given with it last. The
 * texts and data passed belong to the library and are valid only during the call;
 * return values are ignored. The disconnect, reconnect, sub-connection, heartbeat
 * and message callbacks run on the library's event thread, strictly one after
 * another, so a slow callback delays the others. */

/* The main link of a logged-in device dropped. */
typedef void(QVNET_CALL *QVNET_DISCONNECT_CALLBACK)(QVNET_HANDLE lLoginID, const char *pchDVRIP,
                                                    int32_t nDVRPort, QVNET_USER dwUser);
/* The main link of a device came back (automatic reconnection). */
typedef void(QVNET_CALL *QVNET_RECONNECT_CALLBACK)(QVNET_HANDLE lLoginID, const char *pchDVRIP,
                                                   int32_t nDVRPort, QVNET_USER dwUser);
/* A sub-connection of a device dropped, or came back when bReconnected is nonzero. */
typedef void(QVNET_CALL *QVNET_SUBCONN_CALLBACK)(int32_t nSubConnID, int32_t bReconnected,
                                                 int32_t nSubConnKind, QVNET_HANDLE lLoginID,
                                                 QVNET_USER dwUser);
/* A heartbeat text of a device, with the device's serial number text. */
typedef void(QVNET_CALL *QVNET_HEARTBEAT_CALLBACK)(QVNET_HANDLE lLoginID, const char *pchText,
                                                   const char *pchSerial, QVNET_USER dwUser);
/* A message of a device: a QVNET_MSG_* command and its data (pBuf may be null). */
typedef QVNET_BOOL(QVNET_CALL *QVNET_MESSAGE_CALLBACK)(int32_t lCommand, QVNET_HANDLE lLoginID,
                                                       const char *pBuf, uint32_t dwBufLen,
                                                       const char *pchDVRIP, int32_t nDVRPort,
                                                       QVNET_USER dwUser);
/* Drawing over the picture of a rendered stream: called by the player with the
 * window's device context (a platform handle). */
typedef void(QVNET_CALL *QVNET_DRAW_CALLBACK)(QVNET_HANDLE lLoginID, QVNET_HANDLE lPlayHandle,
                                              void *hDc, QVNET_USER dwUser);

QVNET_EXTERN_C_BEGIN

/* ---- Start-up, last error and callbacks ---- */

/* Starts the library (reference counted: only the first call starts anything, and
 * only its disconnect callback is kept). FALSE on failure, with
 * QVNET_ERROR_INIT_FAILED recorded; nothing started then stays running. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Init(QVNET_DISCONNECT_CALLBACK fDisConnect, QVNET_USER dwUser);
/* As QVNET_Init, then hands a P2P/NAT-traversal server (a dotted address or a host
 * name, below 256 characters) to the protocol engine; a host name that resolves goes
 * as its dotted address, one that does not as it is. A null server or port 0 starts
 * without one; so does a name of 256 characters or more (read no further), which
 * also leaves QVNET_ERROR_INVALID_ARG as the last error. Also an already started
 * library takes the server. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_InitEx(QVNET_DISCONNECT_CALLBACK fDisConnect, QVNET_USER dwUser,
                                             const char *pchP2PServer, int32_t nPort);
/* Stops the library when the count of QVNET_Init calls falls back to 0 (extra calls
 * keep it at 0). Records 0 for the calling thread, or QVNET_ERROR_CLEANUP_FAILED when
 * a part of the library failed to clean up (the stop still completes). The
 * heartbeat, disconnect and auto-reconnect callbacks are cleared by the stop; the
 * message, draw and sub-connection callbacks stay. */
QVNET_API void QVNET_CALL QVNET_Cleanup(void);
/* The callback setters may be called at any time, also before QVNET_Init. Each
 * stores the callback and its user word as one pair; the setters that return the
 * callback return the one just stored. */
QVNET_API void QVNET_CALL QVNET_SetHeartBeatCallBack(QVNET_HEARTBEAT_CALLBACK fHeartBeat, QVNET_USER dwUser);
/* A non-null callback turns automatic reconnection on for later logins. */
QVNET_API QVNET_RECONNECT_CALLBACK QVNET_CALL QVNET_SetAutoReconnect(QVNET_RECONNECT_CALLBACK fAutoReconnect,
                                                                     QVNET_USER dwUser);
/* The one callback of every logged-in device's sub-connection reports (a link that
 * dropped or came back), run on the library's event thread; it stays set through
 * QVNET_Cleanup. */
QVNET_API QVNET_SUBCONN_CALLBACK QVNET_CALL QVNET_SetSubconnCallBack(QVNET_SUBCONN_CALLBACK fSubConn,
                                                                     QVNET_USER dwUser);
/* The library-wide message callback: it receives the messages of every login that
 * has no message callback of its own (QVNET_SetDVRMessCallBackEx), also while other
 * logins have one; a login's own callback takes that login's messages instead. */
QVNET_API QVNET_MESSAGE_CALLBACK QVNET_CALL QVNET_SetDVRMessCallBack(QVNET_MESSAGE_CALLBACK fMessage,
                                                                     QVNET_USER dwUser);
/* The draw callback that renders opened later hand to the player. */
QVNET_API QVNET_DRAW_CALLBACK QVNET_CALL QVNET_RigisterDrawFun(QVNET_DRAW_CALLBACK fDraw, QVNET_USER dwUser);
/* bSet nonzero: stores (or replaces) the message callback of one login; bSet 0:
 * removes it. The login handle is not checked. Nonzero after storing; after a removal
 * 0 only when other logins have callbacks but this one had none. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDVRMessCallBackEx(QVNET_HANDLE lLoginID, QVNET_MESSAGE_CALLBACK fMessage,
                                                           QVNET_USER dwUser, QVNET_BOOL bSet);
/* The wait for a login's reply (ms, default 5000) and its connection tries (default
 * 1); a value of 0 or below leaves that setting unchanged. */
QVNET_API void QVNET_CALL QVNET_SetConnectTime(int32_t nWaitTime, int32_t nTryTimes);
/* 0x021A0402: version 2.26.4.2, one byte per part from the high byte. */
QVNET_API uint32_t QVNET_CALL QVNET_GetSDKVersion(void);
/* The error code last recorded by the calling thread, 0 when it has recorded none. */
QVNET_API uint32_t QVNET_CALL QVNET_GetLastError(void);

/* Kept for hosts built against older versions; none of them touches a device.
 * QVNET_StartTalk records 0xFFFFFFFF and returns 0; the others return 0. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_StartTalk(QVNET_HANDLE lLoginID, QVNET_USER dwWord);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SendTalkData_Custom(QVNET_HANDLE lHandle, QVNET_USER dwWord1,
                                                          QVNET_USER dwWord2);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetPlayerBufNumber(QVNET_HANDLE lHandle, QVNET_USER dwWord);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetFileByTime(QVNET_HANDLE lLoginID, QVNET_USER dwWord1, QVNET_USER dwWord2,
                                                    QVNET_USER dwWord3, QVNET_USER dwWord4);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_PlayBackControl(QVNET_HANDLE lHandle, QVNET_USER dwWord1, QVNET_USER dwWord2,
                                                      QVNET_USER dwWord3);

QVNET_EXTERN_C_END

#endif /* QVNETSDK_BASE_H */
