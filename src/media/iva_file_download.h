// The analytics file download: the block that opens the device's file channel
// (chan_iva_download), the header the device puts before every chunk, and the
// transfer record the channel's data callback works on.
//
// The block and the header are fixed layouts on 32-bit Windows (sizes and offsets
// beside the fields; tests/abi32 holds them); on other targets the same fields stand
// in the same order, pointer fields being pointer-sized. Plain data only: the
// stand-in engine reads the block and writes the header too.
#ifndef QV_MEDIA_IVA_FILE_DOWNLOAD_H
#define QV_MEDIA_IVA_FILE_DOWNLOAD_H

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "core/sync.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CSearchRecordAndPlayBack;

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

// One transfer: where its files go, whom it reports to, and what it has open. Its
// counter and file tables are its own, so that one transfer never continues the
// progress or the files of another. The channel's data callback is the only one to
// touch them while the channel is open.
struct CIvaFileTransfer {
  std::atomic<qvdvr_chan*> m_pChannel{nullptr};
  qvdvr_dev* m_pDevice = nullptr;
  char m_szDirectory[kIvaPathBuffer] = {};
  QVNET_POS_CALLBACK m_pfPos = nullptr;
  QVNET_USER m_dwUser = 0;
  uint64_t m_qwCounter = 0;
  FILE* m_pFiles[3][kIvaFilesPerKind] = {};  // by kind, then number - 1
  bool m_bDirectoryMade = false;
  // The module whose list holds the transfer (null: not listed).
  CSearchRecordAndPlayBack* m_pModule = nullptr;
  // Held by the opener across open_channel: whoever closes the channel waits until
  // the opener knows it.
  COSCriticalSection m_csOpen;

  // Closes every open file.
  void CloseFiles();
  ~CIvaFileTransfer() { CloseFiles(); }
};

// Makes the directory and every missing directory above it; true when it exists as a
// directory afterwards. Each level that cannot be made writes the debug line.
bool IvaMakeDirectoryPath(const char* directory);

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(IvaDownloadBlock) == 32, "analytics download block is 32 bytes");
static_assert(sizeof(IvaChunkHeader) == 28, "chunk header is 28 bytes");
#endif

#endif  // QV_MEDIA_IVA_FILE_DOWNLOAD_H
