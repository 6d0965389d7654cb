// The reply context of one over-the-net request: the host's request (or the work
// copy of it) and the block area a type-1 reply fills.
#ifndef QV_CONTROL_OVERNET_CONTEXT_H
#define QV_CONTROL_OVERNET_CONTEXT_H

#include <cstdint>

#include "core/sync.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

struct COverNetContext {
  explicit COverNetContext(QVNET_OVERNET_REQUEST* r);
  QVNET_OVERNET_REQUEST* request;
  uint8_t block[QVNET_OVERNET_BLOCK_SIZE];
  COSEvent done;  // manual reset; no callback signals it
};

// Waits the request's fixed time and ends it: 0, or QVNET_ERROR_TIMEOUT when the
// engine refused the request (handle 0 or less).
int32_t COverNetCollect(qvdvr_engine* engine, intptr_t handle, COverNetContext& context);

#endif  // QV_CONTROL_OVERNET_CONTEXT_H
