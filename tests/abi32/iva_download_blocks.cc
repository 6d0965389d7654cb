// Layout of the analytics download block and chunk header on 32-bit Windows (the
// header holds the sizes; these pin the fields).
#include <cstddef>

#include "media/iva_download_blocks.h"

#if defined(_WIN32) && !defined(_WIN64)
static_assert(offsetof(IvaDownloadBlock, reserved1) == 0, "zero words at 0");
static_assert(offsetof(IvaDownloadBlock, callback) == 8, "data callback at 8");
static_assert(offsetof(IvaDownloadBlock, reserved2) == 12, "zero word at 12");
static_assert(offsetof(IvaDownloadBlock, user) == 16, "transfer at 16");
static_assert(offsetof(IvaDownloadBlock, dwParam1) == 20, "request word 20 at 20");
static_assert(offsetof(IvaDownloadBlock, dwParam2) == 24, "request word 24 at 24");
static_assert(offsetof(IvaDownloadBlock, dwFlag) == 28, "flag 2 at 28");

static_assert(offsetof(IvaChunkHeader, dwNumber) == 0, "file number at 0");
static_assert(offsetof(IvaChunkHeader, dwTotal) == 4, "total at 4");
static_assert(offsetof(IvaChunkHeader, dwKind) == 20, "file kind at 20");
static_assert(offsetof(IvaChunkHeader, dwState) == 24, "state at 24");
#endif
