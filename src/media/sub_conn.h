// Sub-connection parameters of the media streams: where the engine opens the
// sub-connection of a live stream or preview, with which timing, and the release of
// its connection id when the stream ends.
//
// Live view reaches these operations only through the functions below, so that they
// can be served by the extended-configuration module once it carries them.
#ifndef QV_MEDIA_SUB_CONN_H
#define QV_MEDIA_SUB_CONN_H

#include <cstdint>

#include "core/login_handles.h"
#include "engine/qvdvr.h"
#include "media/live_blocks.h"

class CManager;

// Fills target address, port, connection id and the network settings of *param for
// stream number `number` (the connection type and kind must be set). 0, or
// QVNET_ERROR_INVALID_ARG for a null login or record, QVNET_ERROR_SUBCONN_INFO when the
// device's answer cannot be had. The login must be held by the caller.
int32_t MediaGetSubConnParam(CManager& manager, LoginHandle login, int32_t number, CSubConnParam* param,
                             int32_t addressChoice);
// Tells the device that a connection id is free again. 0, or a negative code.
int32_t MediaReleaseSubConn(CManager& manager, qvdvr_dev* device, int32_t connId);
// Reads the three mapped addresses of the device's network configuration into the
// first three entries of a connection record. 0, or QVNET_ERROR_GETCFG_NET.
int32_t MediaGetNetCfgAddresses(CManager& manager, LoginHandle login, qvdvr_conn_info* out);

// Releases done since the process started (tests count them).
int32_t MediaSubConnReleasesForTest();

#endif  // QV_MEDIA_SUB_CONN_H
