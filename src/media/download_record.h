// One download to a local file and the file calls it goes through (a seam tests
// replace to make writes, flushes and closes fail or fall short).
#ifndef QV_MEDIA_DOWNLOAD_RECORD_H
#define QV_MEDIA_DOWNLOAD_RECORD_H

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/qvdvr.h"
#include "qvnetsdk.h"

// The file calls of a download; each sets errno on failure as the C library does.
struct DownloadFileOps {
  size_t (*write)(const void* data, size_t size, size_t count, FILE* file);
  int (*flush)(FILE* file);
  int (*close)(FILE* file);
};
// Replaces the file calls (null restores the C library's).
void SetDownloadFileOpsForTest(const DownloadFileOps* ops);

// One download: by file (one entry) or by time (the entries of a range in order).
// The engine's data callback is the only writer of the file and the counters while
// the channel is open; host calls read the counters and take the record off the list
// under the module's download lock.
struct CDownloadInfo {
  std::atomic<qvdvr_chan*> m_pChannel{nullptr};
  qvdvr_dev* m_pDevice = nullptr;
  int32_t m_nChannel = 0;
  FILE* m_pFile = nullptr;
  // The file as opened: a regular file this download created is the only kind an empty
  // result deletes.
  bool m_bRegular = false;
  uint64_t m_qwDev = 0, m_qwIno = 0;
  std::string m_strPath;  // by file: the path (an empty download is deleted); by time empty
  uint32_t m_dwWrites = 0;
  uint32_t m_dwTotalKB = 0;
  std::atomic<uint64_t> m_qwDone{0};  // bytes counted so far
  std::atomic<bool> m_bEnded{false};   // the end was reported (the file is closed)
  QVNET_DATE_TIME m_stStart{}, m_stEnd{};
  QVNET_POS_CALLBACK m_pfPos = nullptr;
  QVNET_TIME_DOWNLOAD_POS_CALLBACK m_pfTimePos = nullptr;
  QVNET_USER m_dwUser = 0;
  std::vector<QVNET_RECORDFILE_INFO> m_vecFiles;  // by time
  uint32_t m_nFileIndex = 0;
  int32_t m_nSubConnId = 0;
  // Mode 1: the download's own frame splitter and its output buffer (grown as needed).
  uint32_t m_dwFileMode = 0;
  void* m_pSplitter = nullptr;
  std::vector<uint8_t> m_vecOut;
  // Closed by a stop, logout or clean-up that the host called from its progress
  // callback: the data callback frees the record once that callback returned.
  bool m_bClosedInReport = false;

  ~CDownloadInfo();
};

#endif  // QV_MEDIA_DOWNLOAD_RECORD_H
