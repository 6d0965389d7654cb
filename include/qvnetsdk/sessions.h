/*
 * qvnetsdk: sessions and login.
 *
 * The messages of device events, the login record and the session exports.
 *
 * Included by qvnetsdk.h; compiles on its own, as C and as C++, after the base
 * header, which it includes itself. New records go above the exports, before the
 * first function that takes them.
 */
#ifndef QVNETSDK_SESSIONS_H
#define QVNETSDK_SESSIONS_H

#include "qvnetsdk/base.h"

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

/* ---- Network settings ---- */

/* The timing every login and sub-connection uses, 48 bytes. QVNET_SetNetworkParam
 * replaces each of the seven settings whose value is 1 or more and keeps the others. */
typedef struct _QVNET_NETWORK_PARAM {
  int32_t nWaitTime;     /* wait for a device's answer, ms (default 5000) */
  int32_t nConnectTime;  /* connect timeout, ms (1500) */
  int32_t nTryTimes;     /* connect tries (1) */
  int32_t nSubConnSpace; /* spacing between sub-connection attempts, ms (10) */
  int32_t nDevInfoTime;  /* wait of the device-information queries after login and of
                            the network-configuration reads, ms (1000) */
  int32_t nBufferSize;   /* receive buffer of a connection, bytes (256000) */
  int32_t nConnInfoTime; /* wait of a sub-connection's connection query, ms (1000) */
  int32_t nReserved[5];  /* ignored */
} QVNET_NETWORK_PARAM, *LPQVNET_NETWORK_PARAM;

/* Device modes of QVNET_SetDeviceMode. */
#define QVNET_DEVICE_MODE_TALK_0      0 /* talk mode 0; no value */
#define QVNET_DEVICE_MODE_TALK_1      1 /* talk mode 1; no value */
#define QVNET_DEVICE_MODE_TALK_FORMAT 2 /* value: three int32_t words; the device's talk
                                           format takes the low 16 bits of the first two
                                           and the whole third */
#define QVNET_DEVICE_MODE_KIND_13     3 /* value handed to the device unchanged */
#define QVNET_DEVICE_MODE_RIGHTS      4 /* value: int32_t, 0 grants every right, 1 builds
                                           the rights from the device's accounts */

/* The rights array of a login: one byte per right, 1 granted, 0 refused. */
#define QVNET_USER_RIGHT_COUNT 80

QVNET_EXTERN_C_BEGIN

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

/* ---- Session services ---- */

/* Replaces each setting of the record whose value is 1 or more (values below 1 keep
 * the setting); a null record changes nothing. Later logins and sub-connections use
 * the new settings; one running meanwhile may see old and new values mixed. */
QVNET_API void QVNET_CALL QVNET_SetNetworkParam(QVNET_NETWORK_PARAM *pNetworkParam);
/* Sets a mode of a login (QVNET_DEVICE_MODE_*). TRUE when the device took it; FALSE
 * with QVNET_ERROR_INVALID_HANDLE for a handle that is not logged in, and FALSE with
 * nothing recorded for an unknown mode, a missing value or a refusal. Mode 4 with 1
 * reads the device's accounts: the rights the device lists are refused unless the
 * login's user holds them (names compared without regard to case); a device whose
 * accounts cannot be read keeps every right granted (it checks its rights itself). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDeviceMode(QVNET_HANDLE lLoginID, int32_t nMode, void *pValue);
/* The flux statistics of the device (lStreamHandle 0) or of one of its live or
 * playback streams: the value (0 or more), or a negative code that is also recorded
 * as the last error (QVNET_ERROR_INVALID_HANDLE for a stream of neither kind,
 * _OPEN_CHANNEL, _CLOSE_CHANNEL; -1 when the device answers a negative flux). 0 with
 * QVNET_ERROR_INVALID_HANDLE for a login that is not logged in. */
QVNET_API int32_t QVNET_CALL QVNET_GetStatiscFlux(QVNET_HANDLE lLoginID, QVNET_HANDLE lStreamHandle);
/* Asks a DDNS server (address text or host name, port) for a device's address through
 * the protocol engine, which takes the five words as it defines them and is limited to
 * 5000 ms. The engine's result; 0 with QVNET_ERROR_NOT_INITIALIZED before QVNET_Init,
 * or with QVNET_ERROR_INVALID_ARG for a null argument or a port above 65535. A failed
 * lookup records nothing. */
QVNET_API int32_t QVNET_CALL QVNET_GetIPByDDNSID(const char *pchDDNSIP, int32_t nDDNSPort, void *pWord1,
                                                 void *pWord2, void *pWord3, void *pWord4, void *pWord5);
/* Asks a resolve server (address text, port) for the address of the device named by
 * the pchName bytes (wNameLen of them): TRUE with the address NUL-terminated in the
 * 32 bytes at pchDVRIP (at most 31 characters), or FALSE with the last error set:
 * QVNET_ERROR_TIMEOUT (no library start, the server refused the login or did not
 * answer), QVNET_ERROR_INVALID_ARG (null name or output), QVNET_ERROR_OPEN_CHANNEL,
 * QVNET_ERROR_BAD_REPLY (a reply shorter than 160 bytes). The fifth and sixth
 * arguments are not used. Blocks for the login, 50 ms and up to the wait time. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetDVRIPByResolveSvr(const char *pchServerIP, uint16_t wServerPort,
                                                           const char *pchName, uint16_t wNameLen,
                                                           uint32_t dwReserved1, uint16_t wReserved2,
                                                           char *pchDVRIP);

QVNET_EXTERN_C_END

#endif /* QVNETSDK_SESSIONS_H */
