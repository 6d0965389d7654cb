// The blocks record search and playback hand the protocol engine: the record query
// (chan_query, request kind 0), the analytics record query (chan_record_query), the
// playback request (chan_playback, and its next-file form through control 1) and the
// seek argument of control 0.
//
// The engine reads them during the call only. On 32-bit Windows they have exactly the
// sizes and offsets noted beside the fields (tests/abi32 holds them); on other targets
// the same fields stand in the same order, pointer fields being pointer-sized. Plain
// data only: the stand-in engine reads these blocks too.
#ifndef QV_MEDIA_RECORD_BLOCKS_H
#define QV_MEDIA_RECORD_BLOCKS_H

#include <cstddef>
#include <cstdint>

#include "engine/qvdvr.h"
#include "media/live_blocks.h"
#include "qvnetsdk.h"

// Request kind of the record query on the query channel.
constexpr uint32_t kRecordQueryKind = 0;
// Entries of one record-query reply the waiter has room for, and the page size that
// tells a full page from the last one.
constexpr uint32_t kRecordReplyEntries = 32;
constexpr uint32_t kRecordPageEntries = 16;
// The search text of a record query: at most this many characters, with its NUL
// before the query flag.
constexpr uint32_t kRecordTextMax = 254;

// Record query, 352 bytes (chan_query, kind kRecordQueryKind).
struct RecordQueryBlock {
  qvdvr_channel_cb callback;  // 0: RecordFileCallBack
  void* user;                 // 4: the reply waiter
  uint32_t nChannel;          // 8
  uint32_t nKind;             // 12: kRecordQueryKind
  uint32_t reserved1[2];      // 16
  uint32_t nChannel2;         // 24: the channel again
  uint32_t nRecordType;       // 28
  QVNET_DATE_TIME stStart;    // 32
  QVNET_DATE_TIME stEnd;      // 56
  char szText[kRecordTextMax + 1];  // 80: NUL-terminated search text
  uint8_t byQueryFlag;        // 335
  uint8_t reserved2[12];      // 336
  uint32_t nNewForm;          // 348: 1 asks in the newer record-query form
};

// The record query handed to the query channel: the engine reads a whole query block,
// so the request is at least that long on every target.
union RecordQueryRequest {
  RecordQueryBlock record;
  qvdvr_query_block query;
};
static_assert(sizeof(RecordQueryBlock) <= sizeof(qvdvr_query_block), "the record query fits a query block");

// Analytics record query, 108 bytes (chan_record_query).
constexpr uint32_t kIvaRecordSubCommand = 17;
constexpr uint32_t kIvaRecordQueryKind = 7;
constexpr uint32_t kIvaReplyItems = 32;
constexpr uint32_t kPictureRecordSize = 12;
struct IvaRecordQueryBlock {
  qvdvr_channel_cb callback;  // 0: IVARecordCallBack or PictureRecordCallBack
  void* user;                 // 4: the reply waiter
  uint32_t nChannel;          // 8
  uint32_t nSubCommand;       // 12: kIvaRecordSubCommand
  uint32_t reserved1[2];      // 16
  uint32_t nChannel2;         // 24
  uint32_t nQueryKind;        // 28: kIvaRecordQueryKind
  QVNET_DATE_TIME stStart;    // 32
  QVNET_DATE_TIME stEnd;      // 56
  uint32_t dwParam1;          // 80: first selector (the resume key when continuing by key)
  uint32_t dwParam2;          // 84: second selector
  uint32_t nMode;             // 88: continuation mode, or the picture query type
  uint32_t nFurther;          // 92: the picture query's further word, else 0
  uint32_t reserved2[3];      // 96
};

// Playback request, 644 bytes (chan_playback; with bytes 0..431 zero also the next-file
// request of control 1).
struct PlayBackRequestBlock {
  qvdvr_channel_cb callback;     // 0: PlayBackDataCallBack
  void* user;                    // 4: the playback record
  CSubConnParam subConn;         // 8
  QVNET_RECORDFILE_INFO stFile;  // 432: the recording to stream
  uint32_t nContinue;            // 628: 0 by file (or the same file again), 1 by time
  uint32_t nDownload;            // 632: 0 playback, 1 download
  uint32_t reserved[2];          // 636
};

// Playback channel commands (control).
constexpr int32_t kPlayBackControlSeek = 0;
constexpr int32_t kPlayBackControlFile = 1;
// Seek argument of control 0: seconds into the current file or KB from its start, the
// one not used 0xFFFFFFFF.
constexpr uint32_t kSeekUnused = 0xFFFFFFFFu;
struct PlayBackSeekArg {
  uint32_t dwSeconds;
  uint32_t dwKB;
};

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(RecordQueryBlock) == 352, "record query is 352 bytes");
static_assert(sizeof(IvaRecordQueryBlock) == 108, "analytics record query is 108 bytes");
static_assert(sizeof(PlayBackRequestBlock) == 644, "playback request is 644 bytes");
#endif

#endif  // QV_MEDIA_RECORD_BLOCKS_H
