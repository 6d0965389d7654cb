// The blocks of the analytics file download: the block that opens the device's file
// channel (chan_iva_download) and the header the device puts before every chunk.
//
// Fixed layouts on 32-bit Windows (sizes and offsets beside the fields; tests/abi32
// holds them); on other targets the same fields stand in the same order, pointer
// fields being pointer-sized. Plain data only: the stand-in engine reads the block and
// writes the header too.
#ifndef QV_MEDIA_IVA_DOWNLOAD_BLOCKS_H
#define QV_MEDIA_IVA_DOWNLOAD_BLOCKS_H

#include <cstddef>
#include <cstdint>

#include "engine/qvdvr.h"

// Analytics download block, 32 bytes (chan_iva_download).
struct IvaDownloadBlock {
  uint32_t reserved1[2];      // 0
  qvdvr_channel_cb callback;  // 8: IVA_DownloadDataCallBack
  uint32_t reserved2;         // 12
  void* user;                 // 16: the transfer
  uint32_t dwParam1;          // 20: the request's word at 20
  uint32_t dwParam2;          // 24: the request's word at 24
  uint32_t dwFlag;            // 28: kIvaDownloadFlag
};
constexpr uint32_t kIvaDownloadFlag = 2;

// The header of one chunk, 28 bytes, pointed to by the callback's parameter.
struct IvaChunkHeader {
  uint32_t dwNumber;     // 0: the file's number, 1 to 4
  uint32_t dwTotal;      // 4: bytes of the whole transfer
  uint32_t reserved[3];  // 8
  uint32_t dwKind;       // 20: kIvaFileClip, kIvaFilePicture, kIvaFilePrePicture
  uint32_t dwState;      // 24: kIvaChunkData, kIvaChunkFileEnd, kIvaChunkTransferEnd
};
constexpr uint32_t kIvaFilePrePicture = 0;
constexpr uint32_t kIvaFilePicture = 1;
constexpr uint32_t kIvaFileClip = 2;
constexpr uint32_t kIvaChunkData = 0;
constexpr uint32_t kIvaChunkFileEnd = 1;
constexpr uint32_t kIvaChunkTransferEnd = 2;
constexpr uint32_t kIvaFilesPerKind = 4;
// Directory and file names fit this buffer with their NUL.
constexpr size_t kIvaPathBuffer = 260;

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(IvaDownloadBlock) == 32, "analytics download block is 32 bytes");
static_assert(sizeof(IvaChunkHeader) == 28, "chunk header is 28 bytes");
#endif

#endif  // QV_MEDIA_IVA_DOWNLOAD_BLOCKS_H
