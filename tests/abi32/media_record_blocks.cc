// Layout of the record query, analytics record query and playback request blocks on
// 32-bit Windows (the header holds the sizes; these pin the fields).
#include <cstddef>

#include "media/record_blocks.h"

#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(RecordQueryBlock, callback) == 0, "record callback at 0");
static_assert(offsetof(RecordQueryBlock, user) == 4, "record waiter at 4");
static_assert(offsetof(RecordQueryBlock, nChannel) == 8, "record channel at 8");
static_assert(offsetof(RecordQueryBlock, nKind) == 12, "record kind at 12");
static_assert(offsetof(RecordQueryBlock, reserved1) == 16, "record zero words at 16");
static_assert(offsetof(RecordQueryBlock, nChannel2) == 24, "record channel again at 24");
static_assert(offsetof(RecordQueryBlock, nRecordType) == 28, "record type at 28");
static_assert(offsetof(RecordQueryBlock, stStart) == 32, "record start at 32");
static_assert(offsetof(RecordQueryBlock, stEnd) == 56, "record end at 56");
static_assert(offsetof(RecordQueryBlock, szText) == 80, "record text at 80");
static_assert(offsetof(RecordQueryBlock, byQueryFlag) == 335, "record query flag at 335");
static_assert(offsetof(RecordQueryBlock, nNewForm) == 348, "record new-form flag at 348");
static_assert(sizeof(RecordQueryRequest) == 352, "record request is one query block");

static_assert(offsetof(IvaRecordQueryBlock, user) == 4, "analytics waiter at 4");
static_assert(offsetof(IvaRecordQueryBlock, nChannel) == 8, "analytics channel at 8");
static_assert(offsetof(IvaRecordQueryBlock, nSubCommand) == 12, "analytics sub-command at 12");
static_assert(offsetof(IvaRecordQueryBlock, nChannel2) == 24, "analytics channel again at 24");
static_assert(offsetof(IvaRecordQueryBlock, nQueryKind) == 28, "analytics query kind at 28");
static_assert(offsetof(IvaRecordQueryBlock, stStart) == 32, "analytics start at 32");
static_assert(offsetof(IvaRecordQueryBlock, stEnd) == 56, "analytics end at 56");
static_assert(offsetof(IvaRecordQueryBlock, dwParam1) == 80, "analytics first selector at 80");
static_assert(offsetof(IvaRecordQueryBlock, dwParam2) == 84, "analytics second selector at 84");
static_assert(offsetof(IvaRecordQueryBlock, nMode) == 88, "analytics mode at 88");
static_assert(offsetof(IvaRecordQueryBlock, nFurther) == 92, "analytics further word at 92");
static_assert(offsetof(IvaRecordQueryBlock, reserved2) == 96, "analytics zero words at 96");

static_assert(offsetof(PlayBackRequestBlock, user) == 4, "playback user at 4");
static_assert(offsetof(PlayBackRequestBlock, subConn) == 8, "playback sub-connection at 8");
static_assert(offsetof(PlayBackRequestBlock, stFile) == 432, "playback entry at 432");
static_assert(offsetof(PlayBackRequestBlock, nContinue) == 628, "playback continuation at 628");
static_assert(offsetof(PlayBackRequestBlock, nDownload) == 632, "playback download flag at 632");
static_assert(offsetof(PlayBackRequestBlock, reserved) == 636, "playback zero words at 636");
static_assert(sizeof(PlayBackSeekArg) == 8, "seek argument is two words");
#endif
