/*
 * qvnetsdk: client library for networked video-surveillance devices.
 *
 * The public interface: a flat C API. Every export uses QVNET_CALL (the standard
 * calling convention on 32-bit Windows, the platform default elsewhere), returns a
 * success value (TRUE, a handle, a count) or 0, and on failure records one error code
 * for the calling thread that QVNET_GetLastError returns.
 *
 * Handles and callback user words are pointer-sized: exactly 32 bits on a 32-bit
 * target, so the fixed records below keep their sizes and offsets there.
 *
 * Sections are kept by subsystem; each adds its records, callbacks and exports in
 * its own section.
 */
#ifndef QVNETSDK_H
#define QVNETSDK_H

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

/* ---- Messages of the device events ----
 * Commands of QVNET_MESSAGE_CALLBACK that a logged-in device's own events produce. */
/* The device's configuration changed; 16 bytes of data: the 32-bit
 * QVNET_GetDevConfig command of the changed configuration (0 when no command reads
 * it), two 16-bit values of the device's event (its words at bytes 4 and 8), then 8
 * zero bytes. */
#define QVNET_MSG_CONFIG_CHANGED  0x3000
/* Device events of kinds 0, 2, 3 and 4; no data. */
#define QVNET_MSG_DEVICE_EVENT_0  0x3001
#define QVNET_MSG_DEVICE_EVENT_2  0x3002
#define QVNET_MSG_DEVICE_EVENT_3  0x3003
#define QVNET_MSG_DEVICE_EVENT_4  0x3004

/* ---- Login ---- */

/* What QVNET_Login tells of the device, 53 bytes, byte-packed (no padding on any
 * target). */
#pragma pack(push, 1)
typedef struct _QVNET_LOGIN_DEVICE_INFO {
  char szSerialNumber[48]; /* NUL-terminated; at most 31 characters, the rest zero */
  uint8_t byAlarmInCount;  /* alarm inputs */
  uint8_t byAlarmOutCount; /* alarm outputs */
  uint8_t byDiskCount;     /* disks; 0 when the disk list could not be read */
  uint8_t byDeviceType;    /* the device type */
  uint8_t byChannelCount;  /* video channels */
} QVNET_LOGIN_DEVICE_INFO, *LPQVNET_LOGIN_DEVICE_INFO;
#pragma pack(pop)

/* ===================================================================== */
/* Device configuration records                                          */
/* ===================================================================== */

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
#define QVNET_SYSINFO_RESOLUTIONS       337  /* QVNET_SYSINFO_RESOLUTION_TABLE, 6276 bytes */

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

/* ===================================================================== */
/* Media: frames, live view, playback, talk                              */
/* ===================================================================== */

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

/* ===================================================================== */
/* JSON configuration records                                            */
/* ===================================================================== */

/* The records of the JSON configuration exports. Each field bears the name of the
 * JSON key that carries it; texts are NUL-terminated byte arrays passed without
 * character-set conversion; a device text longer than its field is cut on a whole
 * UTF-8 character and terminated. A count read from a device is stored as received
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

/* ===================================================================== */
/* Exported functions                                                    */
/* ===================================================================== */

QVNET_EXTERN_C_BEGIN

/* ---- Start-up, last error and callbacks ---- */

/* Starts the library (reference counted: only the first call starts anything, and
 * only its disconnect callback is kept). FALSE on failure, with
 * QVNET_ERROR_INIT_FAILED recorded; nothing started then stays running. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Init(QVNET_DISCONNECT_CALLBACK fDisConnect, QVNET_USER dwUser);
/* As QVNET_Init, then hands a P2P/NAT-traversal server (a dotted address or a host
 * name, below 256 characters) to the protocol engine; a null server or port 0 starts
 * without one. Also an already started library takes the server. */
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
QVNET_API QVNET_SUBCONN_CALLBACK QVNET_CALL QVNET_SetSubconnCallBack(QVNET_SUBCONN_CALLBACK fSubConn,
                                                                     QVNET_USER dwUser);
/* The library-wide message callback; it receives nothing while any per-login message
 * callback (QVNET_SetDVRMessCallBackEx) is registered. */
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

/* ---- Sessions ---- */

/* Logs in to a device (address text, port, user name and password in the host's code
 * page; the user name at most 64 characters). Returns the login handle, or 0 with the
 * calling thread's last error set: QVNET_ERROR_NOT_INITIALIZED before QVNET_Init,
 * QVNET_ERROR_INVALID_ARG for a null text or a longer user name, QVNET_ERROR_SYSTEM,
 * or the refusal of the device as QVNET_ERROR_LOGIN_REASON1 to _REASON9 or
 * QVNET_ERROR_LOGIN_OTHER. *pnError (when given) receives the protocol engine's raw
 * reason (0 after a successful login). lpDeviceInfo (may be null) receives what the
 * device told of itself; a device that answers the login but not those questions is
 * still logged in. A device whose link is already down when the login completes is
 * logged in, and the disconnect callback follows. The handle stays valid until
 * QVNET_Logout or QVNET_Cleanup. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_Login(const char *pchDVRIP, uint16_t wDVRPort, const char *pchUserName,
                                              const char *pchPassword, QVNET_LOGIN_DEVICE_INFO *lpDeviceInfo,
                                              int32_t *pnError);
/* Closes everything the library holds for the device (streams, playbacks, downloads,
 * talk, alarm and analytics subscriptions, transfers), drops its queued messages and
 * heartbeats and its per-login message callback, and logs it out. FALSE with
 * QVNET_ERROR_INVALID_HANDLE for a handle that is not logged in, with
 * QVNET_ERROR_CLEANUP_FAILED when something of the device could not be closed (the
 * device then stays logged in and the call may be repeated), or with
 * QVNET_ERROR_LOGOUT_FAILED when the protocol engine reported a failed logout (the
 * handle is gone all the same). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Logout(QVNET_HANDLE lLoginID);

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
 * length 0 when the device does not tell; type 26 may too, so test the length. */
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
 * Members missing from a reply read as 0 or empty texts. */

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
 * it unless it is -1, and records QVNET_ERROR_INVALID_ARG for a null record. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetAlgorithmConfig(QVNET_HANDLE lLoginID, QVNET_ALGORITHM_CONFIG *pCfg,
                                                         int32_t nChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetAlgorithmConfig(QVNET_HANDLE lLoginID, const QVNET_ALGORITHM_CONFIG *pCfg,
                                                         int32_t nChannel);

QVNET_EXTERN_C_END

#endif /* QVNETSDK_H */
