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

QVNET_EXTERN_C_END

#endif /* QVNETSDK_SESSIONS_H */
