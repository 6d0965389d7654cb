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

/* ===================================================================== */
/* Device control, logs, file transfer, registration, front-end, serial  */
/* channels and firmware upgrade                                          */
/* ===================================================================== */

/* File transfer: request 277 failed or was answered empty. */
#define QVNET_ERROR_FILE_TRANS_CONNECT           0x80000154u
/* File transfer: request 280 failed or was answered empty. */
#define QVNET_ERROR_FILE_TRANS_START             0x80000155u

/* A log query, 60 bytes. Seconds of the range are not sent. Records are counted
 * from 0 in the order the device sends them: those before dwStartRecord are skipped,
 * those from dwEndRecord on are not returned. */
typedef struct _QVNET_DEVICE_LOG_QUERY {
  uint32_t dwType;
  QVNET_DATE_TIME stStart;
  QVNET_DATE_TIME stEnd;
  uint32_t dwStartRecord;
  uint32_t dwEndRecord;
} QVNET_DEVICE_LOG_QUERY;

/* One log record, 108 bytes. dwTime packs year (bits 26-31, years since 2000),
 * month (22-25), day (17-21), hour (12-16), minute (6-11) and second (0-5). */
typedef struct _QVNET_DEVICE_LOG_ITEM {
  uint32_t dwType;
  uint32_t dwTime;
  char szUser[16];           /* text form only, host code page */
  unsigned char reserved[3];
  unsigned char byForm;      /* 0 from a text reply, 1 from a binary reply */
  char szContext[80];        /* text form: at most 63 characters; binary form: the
                                device's 16-byte entry as received */
} QVNET_DEVICE_LOG_ITEM;

/* Start parameter of a file transfer (kind 44), 552 bytes. */
typedef struct _QVNET_FILE_TRANS_PARAM {
  uint32_t dwReserved;
  char szFileName[240];           /* local file */
  int32_t nFileSize;              /* 0 or less: measured and written back */
  unsigned char byDescription[240]; /* passed to the device as it is */
  unsigned char byReserved[64];
} QVNET_FILE_TRANS_PARAM;

/* Progress of a file transfer: kind 41; status 1 progress, 0 done (once, after the
 * whole file), -2 no file, -3 connection refused or send failed. Runs on the
 * library's task thread. */
typedef void(QVNET_CALL *QVNET_FILE_TRANS_CALLBACK)(QVNET_HANDLE lTransHandle, int32_t nKind, int32_t nStatus,
                                                    uint32_t dwSent, uint32_t dwTotal, QVNET_USER dwUser);

/* One registration-server connection, 44 bytes. */
typedef struct _QVNET_REG_SERVER_ENTRY {
  uint32_t dwConnectionId;
  char szAddress[16];   /* at most 15 characters */
  uint32_t dwPort;
  uint32_t dwState;     /* 1 registered, 0 not, 2 the connection is not up */
  unsigned char reserved[16];
} QVNET_REG_SERVER_ENTRY;

#define QVNET_REG_SERVER_MAX 100

/* The registration-server connections of a device, 4664 bytes. */
typedef struct _QVNET_REG_SERVER_INFO {
  uint32_t dwReserved;
  uint32_t dwCount;     /* entries whose details were read */
  QVNET_REG_SERVER_ENTRY stEntries[QVNET_REG_SERVER_MAX]; /* at their reply index */
  unsigned char reserved[256];
} QVNET_REG_SERVER_INFO;

/* Values a device reports while a front-end operation is enabled (engine thread). */
typedef void(QVNET_CALL *QVNET_FRONTEND_OPERATE_CALLBACK)(int32_t nValueA, int32_t nValueB, QVNET_USER dwUser);

/* Bytes relayed from a device's serial port; valid during the call (engine thread). */
typedef void(QVNET_CALL *QVNET_TRANSCOM_CALLBACK)(QVNET_HANDLE lLoginID, QVNET_HANDLE lTransComChannel,
                                                  const char *pBuffer, uint32_t dwBufSize, QVNET_USER dwUser);

/* Upgrade reports: (progress: bytes sent, total), (0, -1) finished, (0, -2) failed,
 * (-1, code) a status code of the device (engine thread). */
typedef void(QVNET_CALL *QVNET_UPGRADE_CALLBACK)(QVNET_HANDLE lLoginID, QVNET_HANDLE lUpgradeHandle,
                                                 int32_t nValue1, int32_t nValue2, QVNET_USER dwUser);

/* Upgrade types of QVNET_StartUpgradeEx. */
#define QVNET_UPGRADE_FIRMWARE 1  /* "KR" image or "PK" archive */
#define QVNET_UPGRADE_WEB      2  /* starts with "U" */
#define QVNET_UPGRADE_BOOT     3  /* starts with 0xC0 0x80 */

/* Control types of QVNET_ControlDevice (others: see the device's documentation). */
#define QVNET_CTRL_REBOOT        0
#define QVNET_CTRL_SHUTDOWN      1
#define QVNET_CTRL_DISK          2    /* words: 1 disk index, 2 operation */
#define QVNET_CTRL_RECORDFILE    201  /* a QVNET_RECORDFILE_INFO */
#define QVNET_CTRL_PARTITION     202  /* words: 0 count, 1 disk index, 2.. sizes */

QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryDeviceLog(QVNET_HANDLE lLoginID, QVNET_DEVICE_LOG_QUERY *pQuery,
                                                     char *pBuffer, uint32_t dwBufSize, uint32_t *pdwCount,
                                                     int32_t nWaitTime);
/* Kind 44 starts (parameter: QVNET_FILE_TRANS_PARAM) and returns the transfer's
 * handle; kind 43 stops (parameter: the handle) and returns 1; negative: the error. */
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_FileTransmit(QVNET_HANDLE lLoginID, uint32_t dwKind, void *pParam,
                                                     int32_t nParamLen, QVNET_FILE_TRANS_CALLBACK cbTrans,
                                                     QVNET_USER dwUser, int32_t nWaitTime);
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_CreateTransComChannel(QVNET_HANDLE lLoginID, int32_t nTransComType,
                                                              uint32_t dwBaudRate, uint32_t dwDataBits,
                                                              uint32_t dwStopBits, uint32_t dwParity,
                                                              QVNET_TRANSCOM_CALLBACK cbTransCom,
                                                              QVNET_USER dwUser);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SendTransComData(QVNET_HANDLE lTransComChannel, const char *pBuffer,
                                                       uint32_t dwBufSize);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_DestroyTransComChannel(QVNET_HANDLE lTransComChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_Reset(QVNET_HANDLE lLoginID, QVNET_BOOL bReset);
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_StartUpgrade(QVNET_HANDLE lLoginID, const char *pchFileName,
                                                     QVNET_UPGRADE_CALLBACK cbUpgrade, QVNET_USER dwUser);
QVNET_API QVNET_HANDLE QVNET_CALL QVNET_StartUpgradeEx(QVNET_HANDLE lLoginID, int32_t nType,
                                                       const char *pchFileName, QVNET_UPGRADE_CALLBACK cbUpgrade,
                                                       QVNET_USER dwUser);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SendUpgrade(QVNET_HANDLE lUpgradeHandle);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_StopUpgrade(QVNET_HANDLE lUpgradeHandle);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_MakeKeyFrame(QVNET_HANDLE lLoginID, int32_t nChannelID, int32_t nSubChannel);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetMaxFlux(QVNET_HANDLE lLoginID, uint16_t wFlux);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_RebootDev(QVNET_HANDLE lLoginID);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_ShutDownDev(QVNET_HANDLE lLoginID);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_ControlDevice(QVNET_HANDLE lLoginID, int32_t nType, void *pParam,
                                                    int32_t nWaitTime);
/* Asks the device to connect to the server and waits up to nTime ms for the
 * connection to succeed. The connection id (above 0), or 0; 0 with the last error
 * QVNET_ERROR_TIMEOUT when the device still reported another state at the end. */
QVNET_API int32_t QVNET_CALL QVNET_ControlConnectServer(QVNET_HANDLE lLoginID, const char *pchServerIP,
                                                        uint16_t wServerPort, int32_t nTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_ControlRegisterServer(QVNET_HANDLE lLoginID, int32_t nConnectionID,
                                                            int32_t nWaitTime);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_ControlDisconnectRegServer(QVNET_HANDLE lLoginID, int32_t nConnectionID);
QVNET_API QVNET_BOOL QVNET_CALL QVNET_QueryControlRegServerInfo(QVNET_HANDLE lLoginID,
                                                                QVNET_REG_SERVER_INFO *pRegServerInfo,
                                                                int32_t nWaitTime);
QVNET_API void QVNET_CALL QVNET_SetFrontEndOperateCallback(QVNET_FRONTEND_OPERATE_CALLBACK cbFrontEnd,
                                                           QVNET_USER dwUser);
/* 1 when the device accepted (only with bWait), else 0. */
QVNET_API QVNET_BOOL QVNET_CALL QVNET_SetFrontEndOperate(QVNET_HANDLE lLoginID, uint32_t dwEnable,
                                                         uint32_t dwParam, uint32_t bWait);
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
