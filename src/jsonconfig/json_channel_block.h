/*
 * The parameter block that opens the protocol engine's JSON channels (chan_json and
 * chan_json_rpc), and the request context the engine hands back to the block's
 * callback. The library and the engine both include this header.
 *
 * The block is zeroed, filled and handed to open_channel; the engine copies what it
 * needs during the call, so the block lives on the caller's stack. On 32-bit Windows
 * it is fifteen 32-bit words (60 bytes) with the offsets noted below; elsewhere the
 * same fields stand in the same order, pointer fields being pointer-sized.
 *
 * Two modes:
 *   0  one request: the engine sends `request`, and delivers the device's reply in
 *      pieces to `callback` (the last piece with the parameter word -1), or calls it
 *      once without data when the device answered only a status;
 *   1  a listener: the channel stays open and the engine delivers each notification
 *      the device sends, as one NUL-terminated text, to `callback`.
 */
#ifndef QV_JSONCONFIG_JSON_CHANNEL_BLOCK_H
#define QV_JSONCONFIG_JSON_CHANNEL_BLOCK_H

#include <stddef.h>
#include <stdint.h>

#include "engine/qvdvr.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Values of JsonChannelBlock.mode. */
#define QVDVR_JSON_MODE_REQUEST 0u
#define QVDVR_JSON_MODE_LISTEN 1u

/* Capacity of a listener's receive buffer. */
#define QVDVR_JSON_LISTEN_BUFFER_SIZE 16384u

typedef struct JsonChannelBlock {
  qvdvr_channel_cb callback; /* 0: reply (mode 0) or notification (mode 1) callback */
  void* reserved4;           /* 4: 0 */
  uint32_t sequence;         /* 8: request sequence number; 0 for a listener */
  uint32_t mode;             /* 12: QVDVR_JSON_MODE_* */
  uint32_t reserved16;       /* 16: 0 */
  const char* request;       /* 20: NUL-terminated request text; 0 for a listener */
  char* reply;               /* 24: reply buffer (a listener: its receive buffer) */
  uint32_t reply_size;       /* 28: capacity of the reply buffer in bytes */
  uint32_t reserved32;       /* 32: 0 */
  void* host_callback;       /* 36: listener: the host's notification callback */
  uintptr_t host_user;       /* 40: listener: the host's user word */
  void* event;               /* 44: request: the caller's completion event */
  int32_t* status;           /* 48: request: the caller's status word */
  int32_t* detail;           /* 52: request: the caller's detail word */
  uint32_t* reply_len;       /* 56: reply length counter (a listener: a spare word) */
} JsonChannelBlock;

/* The request context: the last argument with which the engine calls a block's
 * callback. The device's status and detail words for the request (status 0 means
 * success), then the block's fields the callback works with. Valid during the call
 * only. */
typedef struct JsonRequestContext {
  int32_t status;      /* the device's status word */
  int32_t detail;      /* the device's detail word */
  char* reply;         /* the block's reply buffer */
  uint32_t reply_size; /* its capacity */
  void* event;         /* the block's completion event */
  uint32_t* reply_len; /* the block's reply length counter */
  int32_t* status_out; /* the block's status word */
  int32_t* detail_out; /* the block's detail word */
  void* host_callback; /* the block's host callback */
  uintptr_t host_user; /* the block's host user word */
} JsonRequestContext;

#ifdef __cplusplus
} /* extern "C" */
#endif

#if defined(_WIN32) && !defined(_WIN64)
QVDVR_STATIC_ASSERT(sizeof(JsonChannelBlock) == 60, "JSON channel block is 60 bytes");
QVDVR_STATIC_ASSERT(offsetof(JsonChannelBlock, sequence) == 8, "sequence at 8");
QVDVR_STATIC_ASSERT(offsetof(JsonChannelBlock, mode) == 12, "mode at 12");
QVDVR_STATIC_ASSERT(offsetof(JsonChannelBlock, request) == 20, "request at 20");
QVDVR_STATIC_ASSERT(offsetof(JsonChannelBlock, reply) == 24, "reply at 24");
QVDVR_STATIC_ASSERT(offsetof(JsonChannelBlock, reply_size) == 28, "capacity at 28");
QVDVR_STATIC_ASSERT(offsetof(JsonChannelBlock, host_callback) == 36, "host callback at 36");
QVDVR_STATIC_ASSERT(offsetof(JsonChannelBlock, host_user) == 40, "host user at 40");
QVDVR_STATIC_ASSERT(offsetof(JsonChannelBlock, event) == 44, "event at 44");
QVDVR_STATIC_ASSERT(offsetof(JsonChannelBlock, status) == 48, "status at 48");
QVDVR_STATIC_ASSERT(offsetof(JsonChannelBlock, detail) == 52, "detail at 52");
QVDVR_STATIC_ASSERT(offsetof(JsonChannelBlock, reply_len) == 56, "reply length at 56");
#endif

#endif /* QV_JSONCONFIG_JSON_CHANNEL_BLOCK_H */
