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
#include "qvnetsdk/alarm.h" /* QVNET_SERVICE_CALLBACK */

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

/* ---- Listen server and device registration ---- */

/* Commands of the listen server's QVNET_SERVICE_CALLBACK. */
#define QVNET_REG_CMD_REQUEST    (-1) /* a device asks to register; first word: the
                                         listener */
#define QVNET_REG_CMD_REGISTERED 1    /* a device completed its registration; first
                                         word: its registration word */

/* What the listen server's callback receives with a registration (96 bytes on the
 * 32-bit target; the length argument is its size). Valid during the callback only. */
typedef struct _QVNET_DEV_REGISTER_INFO {
  int32_t nValue;          /* command 1: the device's registration value; -1: 0 */
  const char *pchSerial;   /* the serial number (host code page), at most 47 characters */
  const char *pchTextC;    /* command 1: the device's 8-byte text C, else null */
  const char *pchTextD;    /* command 1: the device's 8-byte text D, else null */
  uint8_t byReserved[80];  /* zero */
} QVNET_DEV_REGISTER_INFO, *LPQVNET_DEV_REGISTER_INFO;

/* Special capabilities of QVNET_LoginEx. */
#define QVNET_LOGIN_EX_REVERSE   2 /* a registered device by serial (the parameter) */
#define QVNET_LOGIN_EX_REVERSE_8 8 /* the same with the engine's second reverse form */
#define QVNET_LOGIN_EX_NETCFG3   3 /* plain login, media to the 3 configured addresses */
#define QVNET_LOGIN_EX_NETCFG1   4 /* plain login, media to the configured address */
#define QVNET_LOGIN_EX_P2P       9 /* P2P id (8 hex digits) as the address, UPnP fall-back */

/* The P2P state callback: the id, 1 reachable / 0 not, the user word. */
typedef void(QVNET_CALL *QVNET_P2P_STATE_CALLBACK)(const char *pchDeviceId, int32_t nState, QVNET_USER dwUser);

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

/* ---- Special logins, listen server, P2P ---- */

/* Logs in with a special capability (QVNET_LOGIN_EX_*; any other value goes to the
 * engine unchanged). 2 and 8: pchDVRIP and wDVRPort are not used, pCapParam is the
 * serial (at most 48 characters) of a device registered with a listen server of the
 * host: 0 with -1 when no listed device has that serial, with
 * QVNET_ERROR_NOT_REGISTERED when its registration is not live. 9: pchDVRIP is the
 * P2P id, eight hex digits, else 12 is written to *pnError and 0 returned with no last
 * error; the user name is replaced by the P2P account setting and the network
 * settings become 8000/3000/3/100 ms for every later login; when the P2P login fails
 * and its reply names a UPnP-mapped address, a plain login there is tried. 3 and 4:
 * a plain login whose media connections then go to the addresses of the device's
 * network configuration (0 when it cannot be read, the device logged out). Errors
 * otherwise as QVNET_Login; *pnError receives the engine's reason. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_LoginEx(const char *pchDVRIP, uint16_t wDVRPort, const char *pchUserName,
                                                const char *pchPassword, int32_t nSpecCap, void *pCapParam,
                                                QVNET_LOGIN_DEVICE_INFO *lpDeviceInfo, int32_t *pnError);
/* Starts a listen server devices register with (address, port; the third argument is
 * not used). Requests and registrations reach fService on the library's event thread
 * (QVNET_REG_CMD_*, a QVNET_DEV_REGISTER_INFO). The handle, or 0 with
 * QVNET_ERROR_NOT_INITIALIZED, QVNET_ERROR_INVALID_ARG (null callback), -1 (the
 * address or port cannot be taken) or QVNET_ERROR_SYSTEM. QVNET_Cleanup stops it. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_ListenServer(const char *pchIP, uint16_t wPort, int32_t nReserved,
                                                     QVNET_SERVICE_CALLBACK fService, QVNET_USER dwUser);
/* Stops a listen server and logs out the devices it reported. Nonzero when stopped;
 * 0 for a null handle (nothing recorded), with QVNET_ERROR_INVALID_HANDLE for an
 * unknown one, or with -1 when the engine failed to stop it. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopListenServer(QVNET_HANDLE lServerHandle);
/* Answers a registration request (serial, address and port as the request named
 * them; compared without regard to case): TRUE when the answer went to the device;
 * FALSE with QVNET_ERROR_INVALID_ARG for a null text, a serial above 48 characters or
 * no such request. An accepted device goes on to register; a refused one is closed. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_ResponseDevReg(const char *pchSerial, const char *pchIP, uint16_t wPort,
                                                     QVNET_BOOL bAccept);
/* Asks the P2P service whether the device of an id is reachable: TRUE when it is.
 * FALSE with QVNET_ERROR_NOT_INITIALIZED (no P2P server given to QVNET_InitEx),
 * QVNET_ERROR_INVALID_ARG, QVNET_ERROR_BUFFER_TOO_SMALL, QVNET_ERROR_SYSTEM, -1 or
 * QVNET_ERROR_P2P_NO_STATE (not reachable); other refusals record nothing. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_GetP2PDevState(const char *pchDeviceId, void *pBuffer, int32_t nLength);
/* The P2P link words of a login (lStreamHandle 0) or of one of its live streams: 1
 * when the first word is above 0, -1 otherwise, or a negative code (recorded). */
QVNET_API int32_t QVNET_CALL QVNET_GetP2PNetState(QVNET_HANDLE lLoginID, QVNET_HANDLE lStreamHandle,
                                                  int32_t *pnFirst, uint32_t *pdwSecond);
/* Watches an id (added once): its state is polled on the library's P2P thread and
 * each change goes to the state callback. Always TRUE. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_P2PListen(const char *pchDeviceId);
/* The state callback, its user word and the poll interval (ms, at most 60000; 0
 * pauses). The thread starts at the next QVNET_P2PListen of a new id. */
QVNET_API void QVNET_CALL QVNET_P2PSetStateCallBack(QVNET_P2P_STATE_CALLBACK fState, QVNET_USER dwUser,
                                                    int32_t nInterval);
/* Stops watching an id (bStop 0; FALSE when it was not watched), or with a null id
 * every id; bStop nonzero forgets every id, stops the thread (waiting for it, except
 * from inside the callback) and clears callback and interval. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_P2PStopListen(const char *pchDeviceId, QVNET_BOOL bStop);

QVNET_EXTERN_C_END

#endif /* QVNETSDK_SESSIONS_H */
