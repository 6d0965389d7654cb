// Download to a local file: by one record-file entry or by every recording of a
// range, streamed on a playback channel in download mode. The engine's data callback
// writes what arrives (in file mode 1 only the payloads of whole video frames), counts
// it and reports progress; stops, logout and clean-up close the channel first, after
// which the engine calls back no more, then the file.
#include <cstring>
#include <memory>
#include <new>

#include <sys/stat.h>
#include <unistd.h>

#include "control/dev_config_ex.h"
#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "media/download_record.h"
#include "media/frame_splitter.h"
#include "media/list_take.h"
#include "media/record_blocks.h"
#include "media/search_record_playback.h"

namespace {

constexpr int32_t kInvalidHandle = QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr int32_t kSystem = QvErrorCode(QVNET_ERROR_SYSTEM);
// The one progress value that tells the host data was lost: the disk refused a chunk
// (no room, an I/O error, a file-size limit, a read-only file system, ...).
constexpr uint32_t kDoneRefused = 0xFFFFFFFEu;
constexpr uint32_t kDoneEnd = 0xFFFFFFFFu;
constexpr uint32_t kFlushEvery = 40;

size_t LibWrite(const void* data, size_t size, size_t count, FILE* file) { return std::fwrite(data, size, count, file); }
int LibFlush(FILE* file) { return std::fflush(file); }
int LibClose(FILE* file) { return std::fclose(file); }
const DownloadFileOps kLibOps{&LibWrite, &LibFlush, &LibClose};
std::atomic<const DownloadFileOps*> g_ops{&kLibOps};

// Opens the local file and notes whether it is a regular file (and which one).
bool OpenLocal(CDownloadInfo& info, const char* path) {
  info.m_pFile = std::fopen(path, "wb");
  if (info.m_pFile == nullptr) return false;
  // Unbuffered: each chunk goes to the file in one write, without a copy (a stdio
  // buffer smaller than the chunk splits it into two writes).
  std::setvbuf(info.m_pFile, nullptr, _IONBF, 0);
  struct stat st;
  if (fstat(fileno(info.m_pFile), &st) == 0 && S_ISREG(st.st_mode)) {
    info.m_bRegular = true;
    info.m_qwDev = static_cast<uint64_t>(st.st_dev);
    info.m_qwIno = static_cast<uint64_t>(st.st_ino);
  }
  return true;
}

// The download whose host progress callback runs on this thread: a stop, logout or
// clean-up called from that callback leaves freeing the record to the data callback.
thread_local CDownloadInfo* t_reporting = nullptr;

// Reports a progress value to whichever callback the download has. False when the
// host closed the download from its callback: the record is then freed and the data
// callback must not touch it again.
bool Report(CDownloadInfo& info, qvdvr_chan* channel, uint32_t done, uint32_t index) {
  const QVNET_HANDLE handle = ChannelToHandle(channel);
  CDownloadInfo* const outer = t_reporting;
  t_reporting = &info;
  if (info.m_pfTimePos != nullptr) {
    QVNET_RECORDFILE_INFO entry{};
    if (index < info.m_vecFiles.size()) entry = info.m_vecFiles[index];
    info.m_pfTimePos(handle, info.m_dwTotalKB, done, index, entry, info.m_dwUser);
  } else if (info.m_pfPos != nullptr) {
    info.m_pfPos(handle, info.m_dwTotalKB, done, info.m_dwUser);
  }
  t_reporting = outer;
  if (!info.m_bClosedInReport) return true;
  delete &info;
  return false;
}

// Closes the file; true when the close failed (what it still had to write is lost).
bool CloseLocal(CDownloadInfo& info) {
  if (info.m_pFile == nullptr) return false;
  const bool failed = g_ops.load()->close(info.m_pFile) != 0;
  info.m_pFile = nullptr;
  return failed;
}

}  // namespace

void SetDownloadFileOpsForTest(const DownloadFileOps* ops) { g_ops.store(ops != nullptr ? ops : &kLibOps); }

CDownloadInfo::~CDownloadInfo() {
  if (m_pFile != nullptr) CloseLocal(*this);
  if (m_pSplitter != nullptr) DestroyFrameSplitter(m_pSplitter);
}

// ---------------------------------------------------------------------------
// Opening

// What a download opener hands the shared steps.
struct CSearchRecordAndPlayBack::DownloadArgs {
  int32_t mode = 0;  // 0 by file, 1 by time
  QVNET_RECORDFILE_INFO* entry = nullptr;
  int32_t channel = 0;
  int32_t type = 0;
  const QVNET_DATE_TIME* start = nullptr;
  const QVNET_DATE_TIME* end = nullptr;
  const char* path = nullptr;
  QVNET_POS_CALLBACK pos = nullptr;
  QVNET_TIME_DOWNLOAD_POS_CALLBACK timePos = nullptr;
  QVNET_USER user = 0;
};

QVNET_HANDLE CSearchRecordAndPlayBack::DownloadByRecordFile(LoginHandle login, QVNET_RECORDFILE_INFO* entry,
                                                            const char* path, QVNET_POS_CALLBACK pos,
                                                            QVNET_USER user) {
  DownloadArgs a;
  a.mode = 0;
  a.entry = entry;
  a.path = path;
  a.pos = pos;
  a.user = user;
  return OpenDownload(login, a);
}

QVNET_HANDLE CSearchRecordAndPlayBack::DownloadByTime(LoginHandle login, int32_t channelNo, int32_t type,
                                                      const QVNET_DATE_TIME* start, const QVNET_DATE_TIME* end,
                                                      const char* path, QVNET_TIME_DOWNLOAD_POS_CALLBACK pos,
                                                      QVNET_USER user) {
  DownloadArgs a;
  a.mode = 1;
  a.channel = channelNo;
  a.type = type;
  a.start = start;
  a.end = end;
  a.path = path;
  a.timePos = pos;
  a.user = user;
  return OpenDownload(login, a);
}

QVNET_HANDLE CSearchRecordAndPlayBack::OpenDownload(LoginHandle login, const DownloadArgs& a) {
  const bool byFile = a.mode == 0;
  if (a.path == nullptr || (byFile ? a.entry == nullptr : a.start == nullptr || a.end == nullptr)) {
    CManager::SetLastError(kInvalidArg);
    return 0;
  }
  // From the device's first request until the download is listed.
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return 0;
  if (byFile) a.entry->reserved[11] &= 0x0F;
  const int32_t channelNo = byFile ? static_cast<int32_t>(a.entry->ch) : a.channel;
  CSubConnParam subConn;
  std::memset(&subConn, 0, sizeof subConn);
  subConn.nConnType = 0;
  subConn.nKind = kSubConnKindDownload;
  int32_t r = m_pManager->m_pDevConfigEx->GetSubConnParam(login, channelNo, &subConn, 0);
  if (r < 0) {
    CManager::SetLastError(r);
    return 0;
  }
  auto fail = [&](int32_t code) -> QVNET_HANDLE {
    m_pManager->m_pDevConfigEx->ReleaseSubConn(login, subConn.nConnId);
    CManager::SetLastError(code);
    return 0;
  };
  std::unique_ptr<CDownloadInfo> info(new (std::nothrow) CDownloadInfo);
  if (!info) return fail(kSystem);
  uint64_t totalKB = 0;
  if (!byFile) {
    r = FindRangeFiles(login, channelNo, a.type, a.start, a.end, &info->m_vecFiles);
    if (r < 0) return fail(r);
    for (const QVNET_RECORDFILE_INFO& e : info->m_vecFiles) totalKB += e.size;
  }
  info->m_pDevice = LoginToDevice(login);
  info->m_nChannel = channelNo;
  info->m_dwFileMode = GetDownloadFileMode();
  if (info->m_dwFileMode == 1 && CreateFrameSplitter(&info->m_pSplitter) != kFrameSplitterOk) {
    info->m_pSplitter = nullptr;
    return fail(kSystem);
  }
  if (byFile) {
    // By file only: an empty result is deleted by its path.
    try {
      info->m_strPath = a.path;
    } catch (const std::bad_alloc&) {
      return fail(kSystem);
    }
  }
  if (!OpenLocal(*info, a.path)) return fail(QvErrorCode(QVNET_ERROR_OPEN_FILE));
  if (byFile) {
    totalKB = KBFromNameOffset(*a.entry);
  } else {
    info->m_stStart = *a.start;
    info->m_stEnd = *a.end;
  }
  info->m_dwTotalKB = ClampU32(totalKB);
  info->m_pfPos = a.pos;
  info->m_pfTimePos = a.timePos;
  info->m_dwUser = a.user;
  info->m_nSubConnId = subConn.nConnId;

  PlayBackRequestBlock block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CSearchRecordAndPlayBack::DownloadDataCallBack;
  block.user = info.get();
  block.subConn = subConn;
  block.stFile = byFile ? *a.entry : info->m_vecFiles[0];
  block.nContinue = byFile ? 0 : 1;
  block.nDownload = 1;
  qvdvr_dev* device = info->m_pDevice;
  qvdvr_chan* channel = device->fn->open_channel(device, chan_playback, &block);
  if (channel == nullptr) return fail(QvErrorCode(QVNET_ERROR_OPEN_CHANNEL));  // the empty file stays
  info->m_pChannel.store(channel, std::memory_order_release);
  {
    COSAutoLock lock(m_csDownload);
    try {
      m_lstDownload.push_back(info.get());
    } catch (const std::bad_alloc&) {
      opening.End();
      channel->fn->close(channel);
      return fail(kSystem);
    }
  }
  info.release();
  return ChannelToHandle(channel);
}

// ---------------------------------------------------------------------------
// The data callback

int32_t QVDVR_CALL CSearchRecordAndPlayBack::DownloadDataCallBack(qvdvr_chan* channel, const void* data,
                                                                 int32_t length, intptr_t, void* user) {
  CDownloadInfo* info = static_cast<CDownloadInfo*>(user);
  if (channel == nullptr || info == nullptr) return -1;
  const DownloadFileOps& ops = *g_ops.load();

  if (length == -1) {
    // The end of the current file: the next one of the range, or the end.
    if (info->m_pFile == nullptr) return 1;
    const uint32_t next = info->m_nFileIndex + 1;
    info->m_nFileIndex = next;
    if (next < info->m_vecFiles.size()) {
      RequestRecordFile(channel, info->m_vecFiles[next], 1);
      return 1;
    }
    // An empty result is deleted only when it is the regular file this download made.
    bool remove = false;
    if (!info->m_strPath.empty() && info->m_bRegular) {
      struct stat st;
      remove = fstat(fileno(info->m_pFile), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
    }
    const bool refused = CloseLocal(*info);
    if (remove) {
      struct stat st;
      if (stat(info->m_strPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          static_cast<uint64_t>(st.st_dev) == info->m_qwDev && static_cast<uint64_t>(st.st_ino) == info->m_qwIno &&
          st.st_size == 0)
        unlink(info->m_strPath.c_str());
    }
    info->m_bEnded.store(true, std::memory_order_release);
    const uint32_t last = info->m_vecFiles.empty() ? 0 : static_cast<uint32_t>(info->m_vecFiles.size() - 1);
    if (refused && !Report(*info, channel, kDoneRefused, last)) return 1;
    Report(*info, channel, kDoneEnd, last);
    return 1;
  }
  if (length < 0 || (length > 0 && data == nullptr)) return 1;
  if (info->m_pFile == nullptr) return 1;  // after the end: nothing written, counted or reported

  const uint8_t* out = static_cast<const uint8_t*>(data);
  size_t writeLength = static_cast<size_t>(length);
  uint64_t counted = static_cast<uint64_t>(length);
  if (info->m_dwFileMode == 1 && info->m_pSplitter != nullptr && length > 0) {
    // Only the payloads of whole video frames; the lengths come from the splitter's
    // checked frame description.
    FrameSplitterInput(info->m_pSplitter, data, static_cast<uint32_t>(length));
    // The last video payload found stays in the splitter's frame buffer (valid until
    // the next frame is taken): a chunk holding one is written from there, without a
    // copy; several are gathered in the download's own buffer.
    std::vector<uint8_t>& buffer = info->m_vecOut;
    buffer.clear();
    const uint8_t* pending = nullptr;
    size_t pendingLength = 0;
    bool lost = false;
    for (;;) {
      if (pending != nullptr) {
        // Too few bytes left for another frame: the pending payload stays where it is.
        if (FrameSplitterBuffered(info->m_pSplitter) < kFrameSplitterMinFrame) break;
        // Any frame taken reuses the frame buffer: the pending payload moves first.
        try {
          buffer.insert(buffer.end(), pending, pending + pendingLength);
        } catch (const std::bad_alloc&) {
          lost = true;  // what does not fit memory is lost; what came before is written
        }
        pending = nullptr;
        if (lost) break;
      }
      QVNET_FRAME_INFO frame;
      const unsigned int status = FrameSplitterGetFrame(info->m_pSplitter, &frame);
      if (status == kFrameSplitterOk) {
        if (frame.dwKind == 1 && frame.dwBodyLength > 0) {
          pending = frame.pBody;
          pendingLength = frame.dwBodyLength;
        }
        continue;
      }
      if (status == kFrameSplitterIncomplete && buffer.empty() && pending == nullptr)
        return 1;  // nothing written, nothing counted
      break;
    }
    if (pending != nullptr && buffer.empty() && !lost) {
      out = pending;
      writeLength = pendingLength;
    } else {
      if (pending != nullptr && !lost) {
        try {
          buffer.insert(buffer.end(), pending, pending + pendingLength);
        } catch (const std::bad_alloc&) {
        }
      }
      out = buffer.data();
      writeLength = buffer.size();
    }
    // Counted as received while the output fits the received chunk, else the output.
    if (writeLength > static_cast<size_t>(length)) counted = writeLength;
  }

  // Any write or flush the file refused lost data, whatever the reason.
  bool refused = false;
  if (writeLength > 0) {
    if (ops.write(out, writeLength, 1, info->m_pFile) != 1) refused = true;
    if (++info->m_dwWrites % kFlushEvery == 0 && ops.flush(info->m_pFile) != 0) refused = true;
  }
  if (refused && !Report(*info, channel, kDoneRefused, info->m_nFileIndex)) return 1;
  const uint64_t done = info->m_qwDone.fetch_add(counted, std::memory_order_acq_rel) + counted;
  Report(*info, channel, ClampU32(done >> 10), info->m_nFileIndex);
  return 1;
}

// ---------------------------------------------------------------------------
// Host calls

CDownloadInfo* CSearchRecordAndPlayBack::FindDownloadInfo(QVNET_HANDLE handle) {
  if (handle == 0) return nullptr;
  for (CDownloadInfo* info : m_lstDownload)
    if (ChannelToHandle(info->m_pChannel.load(std::memory_order_acquire)) == handle) return info;
  return nullptr;
}

namespace {

// Closes the channel (the engine calls back no more once it returned), gives the
// connection id back, closes the file and frees the record.
void CloseDownload(CManager& manager, CDownloadInfo* info) {
  qvdvr_chan* channel = info->m_pChannel.load(std::memory_order_acquire);
  if (channel != nullptr) {
    qvdvr_dev* device = channel->fn->get_device(channel);
    channel->fn->close(channel);
    const LoginHandle owner = DeviceToLogin(device != nullptr ? device : info->m_pDevice);
    if (manager.CheckLoginHandle(owner, 1) == 0) {
      manager.m_pDevConfigEx->ReleaseSubConn(owner, info->m_nSubConnId);
      manager.ReleaseLoginHandle(owner);
    }
  }
  info->m_pfPos = nullptr;
  info->m_pfTimePos = nullptr;
  if (info == t_reporting)
    info->m_bClosedInReport = true;  // its data callback is still reporting: it frees it
  else
    delete info;
}

}  // namespace

int32_t CSearchRecordAndPlayBack::StopDownload(QVNET_HANDLE handle) {
  CDownloadInfo* info;
  {
    COSAutoLock lock(m_csDownload);
    info = FindDownloadInfo(handle);
    if (info == nullptr) return kInvalidHandle;
    m_lstDownload.remove(info);
  }
  CloseDownload(*m_pManager, info);
  return 0;
}

int32_t CSearchRecordAndPlayBack::GetDownloadPos(QVNET_HANDLE handle, uint32_t* total, uint32_t* done) {
  if (total == nullptr || done == nullptr) return kInvalidArg;
  *total = 0;
  *done = 0;
  COSAutoLock lock(m_csDownload);
  CDownloadInfo* info = FindDownloadInfo(handle);
  if (info == nullptr) return kInvalidHandle;
  *total = info->m_dwTotalKB;
  *done = info->m_bEnded.load(std::memory_order_acquire)
              ? info->m_dwTotalKB
              : ClampU32(info->m_qwDone.load(std::memory_order_acquire) >> 10);
  return 0;
}

void CSearchRecordAndPlayBack::SetDownloadFileMode(LoginHandle, uint32_t mode) {
  m_dwDownloadFileMode.store(mode, std::memory_order_release);
}

void CSearchRecordAndPlayBack::CloseDownloads(qvdvr_dev* device) {
  std::list<CDownloadInfo*> records;
  {
    COSAutoLock lock(m_csDownload);
    records = TakeFromList(m_lstDownload, [device](const CDownloadInfo* info) {
      return device == nullptr || info->m_pDevice == device;
    });
  }
  for (CDownloadInfo* info : records) CloseDownload(*m_pManager, info);
}

size_t CSearchRecordAndPlayBack::GetDownloadCount() {
  COSAutoLock lock(m_csDownload);
  return m_lstDownload.size();
}
