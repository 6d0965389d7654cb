/*
 * qvnetsdk: extended configuration and control.
 *
 * Extended configuration, device control, discovery, upgrade, serial channels,
 * file transfer and registration servers: records, callback types and exports.
 *
 * Included by qvnetsdk.h; compiles on its own, as C and as C++, after the base
 * header, which it includes itself. New records go above the exports, before the
 * first function that takes them.
 */
#ifndef QVNETSDK_CONTROL_H
#define QVNETSDK_CONTROL_H

#include "qvnetsdk/base.h"
#include "qvnetsdk/media.h"

QVNET_EXTERN_C_BEGIN

/* ---- Device search ------------------------------------------------------ */

/* One device found by QVNET_SearchDevices / QVNET_SearchDevicesEx, 156 bytes. Text
 * fields are zero-terminated inside their width. A record with byOnvif 1 comes from
 * the WS-Discovery probe and is read as QVNET_ONVIF_DEVICE_INFO (the same 156 bytes). */
typedef struct QVNET_DEVICE_NET_INFO {
  char szIP[16];          /* 0: dotted IPv4 address */
  int32_t nPort;          /* 16: service port */
  int32_t nDeviceType;    /* 20: device type number */
  char szSubmask[16];     /* 24: subnet mask */
  char szGateway[16];     /* 40: gateway */
  char szMac[40];         /* 56: MAC address text */
  char szDevType[16];     /* 96: device type text */
  char szSerialNo[32];    /* 112: serial number text */
  unsigned char byRegistered; /* 144: 1 when the device registered back with the host */
  unsigned char byFlag1;  /* 145: reply flag bit 0 set, from UDP port 6061 */
  unsigned char byFlag2;  /* 146: reply flag 2, from UDP port 6061 */
  unsigned char byOnvif;  /* 147: 1 for a record of the WS-Discovery probe */
  unsigned char reserved[8]; /* 148 */
} QVNET_DEVICE_NET_INFO;

/* The WS-Discovery form of the same 156 bytes (byOnvif 1). */
typedef struct QVNET_ONVIF_DEVICE_INFO {
  char szIP[16];          /* 0: host part of the device's service address */
  char szUUID[112];       /* 16: endpoint UUID (after "urn:uuid:") */
  char szName[16];        /* 128: friendly name from the name scope, or "Onvif Dev" */
  unsigned char reserved1[3]; /* 144 (byte 144 ends a 16-character name) */
  unsigned char byOnvif;  /* 147: 1 */
  unsigned char reserved2[8]; /* 148 */
} QVNET_ONVIF_DEVICE_INFO;

/* Search modes of QVNET_SearchDevicesEx: the engine's broadcast search, or the
 * WS-Discovery probe. */
#define QVNET_SEARCH_BROADCAST 1
#define QVNET_SEARCH_ONVIF 2

/* Size of the network block QVNET_SetDvrConfigOverNet reads and writes. */
#define QVNET_OVERNET_BLOCK_SIZE 164

/* A request to a found device, addressed by its MAC and type text, 156 bytes. */
typedef struct QVNET_OVERNET_REQUEST {
  uint32_t reserved;      /* 0 */
  char szMac[40];         /* 4: MAC text as in the search record */
  char szDevType[40];     /* 44: device type text as in the search record */
  char szText1[32];       /* 84: first text of a type-0 request */
  char szText2[32];       /* 116: second text of a type-0 request */
  int32_t nStatus;        /* 148: the device's status (written) */
  int32_t nResult;        /* 152: result of a type-0 reply (written) */
} QVNET_OVERNET_REQUEST;

/* Types of QVNET_SetDvrConfigOverNet. */
#define QVNET_OVERNET_REQUEST_TEXT 0
#define QVNET_OVERNET_GET_CONFIG 1
#define QVNET_OVERNET_SET_CONFIG 2

/* Values a recorder reports from its own network search. */
typedef void(QVNET_CALL *QVNET_NVR_SEARCH_CALLBACK)(intptr_t nValue1, intptr_t nValue2, QVNET_USER dwUser);

/* Finds devices on the local network (broadcast search), no login: fills pBuf with
 * QVNET_DEVICE_NET_INFO records for dwWaitTime ms and stores the bytes filled. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SearchDevices(char *pBuf, int32_t nBufLen, int32_t *pRetLen,
                                                    uint32_t dwWaitTime);
/* As QVNET_SearchDevices with a mode (QVNET_SEARCH_ONVIF: the WS-Discovery probe,
 * which returns early when devices stop answering). */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SearchDevicesEx(char *pBuf, int32_t nBufLen, int32_t *pRetLen,
                                                      uint32_t dwWaitTime, int32_t nMode);
/* Reads (type 1) or writes (type 2) a found device's network block, or sends it a
 * type-0 request; *pResult (when given) receives a type-0 reply's result. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetDvrConfigOverNet(int32_t nType, void *pRequest, int32_t nRequestLen,
                                                          void *pBlock, int32_t nBlockLen, uint32_t *pResult);

/* ---- Configuration files -------------------------------------------------- */

/* Saves the device's configuration of kind dwKind into the file; the callback gets
 * (handle, total, written) for each packet and written 0xFFFFFFFF at the end. The
 * transfer handle, or 0. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_ExportConfigFile(QVNET_HANDLE lLoginID, uint32_t dwKind, const char *szFileName,
                                                         QVNET_POS_CALLBACK cbPos, QVNET_USER dwUserData);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopExportCfgFile(QVNET_HANDLE lExportHandle);
/* Sends a configuration file to the device; the callback gets progress as the
 * engine reports it, then (handle, 0, 0xFFFFFFFF) when done, 0xFFFFFFFE or
 * 0xFFFFFFFD on failure. The transfer handle, or 0. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_ImportConfigFile(QVNET_HANDLE lLoginID, uint32_t dwKind, const char *szFileName,
                                                         QVNET_POS_CALLBACK cbPos, QVNET_USER dwUserData,
                                                         void *pReserved);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopImportCfgFile(QVNET_HANDLE lImportHandle);

/* ---- NVR search ------------------------------------------------------------ */

QVNET_API void QVNET_CALL QVNET_NVR_SetSearchCallBack(QVNET_NVR_SEARCH_CALLBACK cbSearch, QVNET_USER dwUser);
/* Starts (bStart nonzero) or stops the recorder's own search: 1 when the request
 * went out, else 0. */
QVNET_API int32_t QVNET_CALL QVNET_NVR_Search(QVNET_HANDLE lLoginID, int32_t bStart, uint32_t dwParam);


QVNET_EXTERN_C_END

#endif /* QVNETSDK_CONTROL_H */
