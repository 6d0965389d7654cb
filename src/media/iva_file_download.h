// The analytics file download: the transfer record the file channel's data callback
// works on (the channel's block and chunk header are in iva_download_blocks.h).
#ifndef QV_MEDIA_IVA_FILE_DOWNLOAD_H
#define QV_MEDIA_IVA_FILE_DOWNLOAD_H

#include <atomic>
#include <cstdint>
#include <cstdio>

#include "core/sync.h"
#include "engine/qvdvr.h"
#include "media/iva_download_blocks.h"
#include "qvnetsdk.h"

class CSearchRecordAndPlayBack;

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
  // Closed by a logout or clean-up that the host called from its progress callback.
  bool m_bClosedInReport = false;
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

#endif  // QV_MEDIA_IVA_FILE_DOWNLOAD_H
