// The blocks live view hands the protocol engine when it opens a stream: the open
// blocks of the media channel (chan_media) and of the multi-picture preview
// (chan_multi_preview), each with the stream's sub-connection parameters
// (control/sub_conn_param.h).
//
// The engine reads them during open_channel only. On 32-bit Windows they have exactly
// the sizes and offsets noted beside the fields (the static_asserts hold them); on
// other targets the same fields stand in the same order, pointer fields being
// pointer-sized. Plain data only: the stand-in engine reads these blocks too.
#ifndef QV_MEDIA_LIVE_BLOCKS_H
#define QV_MEDIA_LIVE_BLOCKS_H

#include <cstddef>
#include <cstdint>

#include "control/sub_conn_param.h"
#include "engine/qvdvr.h"

// Failure reason the engine writes into a media block whose open it refused.
constexpr int32_t kMediaOpenReasonConnectionsFull = 3;

// Open block of chan_media: one live stream of one channel.
struct LiveMediaBlock {
  qvdvr_channel_cb callback;  // 0: receives the stream
  void* user;                 // 4: handed to the callback
  CSubConnParam subConn;      // 8
  int32_t nChannel;           // 432: the host's channel number
  int32_t nSubType;           // 436: 0 main stream, 1 to 3 sub-streams
  int32_t nReason;            // 440: written by the engine when it refuses the open
};

// Open block of chan_multi_preview: one picture of several channels.
struct LivePreviewBlock {
  qvdvr_channel_cb callback;  // 0
  void* user;                 // 4
  CSubConnParam subConn;      // 8
  int32_t nSplitCount;        // 432: pictures in the split
  int32_t nStartGroup;        // 436: first group of channels
  int32_t nReserved;          // 440: 0
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(LiveMediaBlock) == 444, "media block is 444 bytes");
static_assert(offsetof(LiveMediaBlock, subConn) == 8, "sub-connection at 8");
static_assert(offsetof(LiveMediaBlock, nChannel) == 432, "channel at 432");
static_assert(offsetof(LiveMediaBlock, nSubType) == 436, "subtype at 436");
static_assert(offsetof(LiveMediaBlock, nReason) == 440, "reason at 440");
static_assert(sizeof(LivePreviewBlock) == 444, "preview block is 444 bytes");
static_assert(offsetof(LivePreviewBlock, nSplitCount) == 432, "split count at 432");
static_assert(offsetof(LivePreviewBlock, nStartGroup) == 436, "start group at 436");
#endif

#endif  // QV_MEDIA_LIVE_BLOCKS_H
