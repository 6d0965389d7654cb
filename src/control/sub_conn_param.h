// The sub-connection parameters: where a media sub-connection goes and with which
// timing. The extended configuration module fills them (its sub-connection query);
// live view, playback and download hand them to the protocol engine in their open
// blocks.
//
// The block has the size and offsets noted beside the fields on every target (the
// static_asserts hold them). Plain data only: the stand-in engine reads it too.
#ifndef QV_CONTROL_SUB_CONN_PARAM_H
#define QV_CONTROL_SUB_CONN_PARAM_H

#include <cstddef>
#include <cstdint>

// Sub-connection kinds (CSubConnParam::nKind).
constexpr int32_t kSubConnKindConfigExport = 0;
constexpr int32_t kSubConnKindLive = 1;
constexpr int32_t kSubConnKindMultiPreview = 2;
constexpr int32_t kSubConnKindPlayback = 3;
constexpr int32_t kSubConnKindDownload = 4;

// Where a media sub-connection goes and with which timing, 424 bytes. Callers zero
// it and fill the connection type and kind; the sub-connection query fills the rest.
struct CSubConnParam {
  char szAddress[128];        // 0: target address, NUL-terminated
  uint8_t reserved1[128];     // 128
  int32_t nPort;              // 256: target port
  int32_t reserved2;          // 260
  int32_t nConnId;            // 264: connection id
  int32_t nBufferSize;        // 268: receive buffer size (network setting)
  int32_t nConnectTime;       // 272: connect time in ms
  int32_t nTryTimes;          // 276: connect tries
  int32_t nConnType;          // 280: the device's connection type (input)
  int32_t nKind;              // 284: kSubConnKind* (input)
  int32_t nWaitTime;          // 288: wait time in ms
  int32_t reserved3;          // 292
  char szAddress2[128];       // 296: second address (connection type 3)
};
static_assert(sizeof(CSubConnParam) == 424, "sub-connection parameters are 424 bytes");
static_assert(offsetof(CSubConnParam, nPort) == 256, "target port at 256");
static_assert(offsetof(CSubConnParam, nConnId) == 264, "connection id at 264");
static_assert(offsetof(CSubConnParam, nConnType) == 280, "connection type at 280");
static_assert(offsetof(CSubConnParam, nKind) == 284, "kind at 284");
static_assert(offsetof(CSubConnParam, szAddress2) == 296, "second address at 296");

#endif  // QV_CONTROL_SUB_CONN_PARAM_H
