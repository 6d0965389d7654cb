// The snapshot channel's block (chan_snapshot). Plain data: the stand-in engine reads
// it too.
#ifndef QV_MEDIA_SNAP_BLOCKS_H
#define QV_MEDIA_SNAP_BLOCKS_H

#include <cstdint>

#include "core/login_handles.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

// The snapshot-receive callback: the five values the engine delivers with a
// snapshot (the fifth is the key of the snapshot), then the user word.
typedef QVNET_SNAP_REV_CALLBACK QvSnapRevCallback;

// The snapshot channel's block (chan_snapshot), seven words: 28 bytes on 32-bit
// Windows, pointer-sized words elsewhere.
struct SnapChannelBlock {
  int32_t(QVDVR_CALL* status)(void* user);  // 0: channel status callback (returns 1)
  const uint32_t* request;                   // 4: the host's ten words (during the open)
  uint32_t nChannel;                         // 8: the first request word
  uint32_t reserved;                         // 12: 0
  QvSnapRevCallback callback;                // 16: the snapshot callback
  LoginHandle login;                         // 20
  QVNET_USER user;                           // 24: the callback's user word
};
#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(SnapChannelBlock) == 28, "snapshot block is 28 bytes");
#endif

#endif  // QV_MEDIA_SNAP_BLOCKS_H
