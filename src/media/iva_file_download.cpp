// The analytics file download: an analytics recorder sends the clips and pictures of
// one alarm on a channel of their own; each chunk carries a header naming its file
// (number and kind) and whether it ends that file or the whole transfer. The data
// callback stores every file under its numbered name in the host's directory and
// reports the byte progress. The transfers are listed, so that logout and clean-up
// close their channels; the end of a transfer closes its channel from the callback.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include <sys/stat.h>
#include <sys/types.h>

#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "media/iva_file_download.h"
#include "media/list_take.h"
#include "media/search_record_playback.h"
#include "platform/debug_output.h"

namespace {

constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr int32_t kSystem = QvErrorCode(QVNET_ERROR_SYSTEM);
constexpr int32_t kOpenChannel = QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);

// "Cannot create the directory", in the GBK code page as the device tools print it.
constexpr const char kCannotMakeDirectory[] = "\xb2\xbb\xc4\xdc\xb4\xb4\xbd\xa8\xc4\xbf\xc2\xbc";

constexpr char kSeparator = '/';

// The name patterns by file kind (pictures before the event, pictures, clips).
const char* const kNamePattern[3] = {"%s/%u_p.jpg", "%s/%u.jpg", "%s/%u.yav"};

bool IsDirectory(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeOne(const char* path) { return mkdir(path, 0777) == 0 || (errno == EEXIST && IsDirectory(path)); }

// The transfer whose host progress callback runs on this thread: a logout or clean-up
// called from that callback leaves freeing it to the callback.
thread_local CIvaFileTransfer* t_reporting = nullptr;

}  // namespace

bool IvaMakeDirectoryPath(const char* directory) {
  if (directory == nullptr || directory[0] == '\0') return false;
  if (IsDirectory(directory)) return true;
  // Every level from the top down; one that cannot be made is reported and the walk
  // goes on (a later level may still exist, or be made by someone else meanwhile).
  std::string prefix(directory);
  for (size_t at = 1; at < prefix.size(); ++at) {
    if (prefix[at] != kSeparator) continue;
    const std::string level = prefix.substr(0, at);
    if (!MakeOne(level.c_str())) QvDebugOutput(kCannotMakeDirectory);
  }
  if (MakeOne(directory)) return true;
  QvDebugOutput(kCannotMakeDirectory);
  return false;
}

void CIvaFileTransfer::CloseFiles() {
  for (auto& kind : m_pFiles)
    for (FILE*& f : kind) {
      if (f != nullptr) std::fclose(f);
      f = nullptr;
    }
}

QVNET_HANDLE CSearchRecordAndPlayBack::IVA_DownloadFile(LoginHandle login, const char* directory,
                                                        const QVNET_IVA_DOWNLOAD_REQUEST* request,
                                                        QVNET_POS_CALLBACK pos, QVNET_USER user) {
  // A directory that does not fit the name buffer with the shortest file name would
  // be cut: refused like a missing one.
  if (directory == nullptr || request == nullptr || strnlen(directory, kIvaPathBuffer) >= kIvaPathBuffer) {
    CManager::SetLastError(kInvalidArg);
    return 0;
  }
  // Until the transfer is listed with its channel.
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return 0;
  std::unique_ptr<CIvaFileTransfer> transfer(new (std::nothrow) CIvaFileTransfer);
  if (!transfer) {
    CManager::SetLastError(kSystem);
    return 0;
  }
  std::memcpy(transfer->m_szDirectory, directory, strnlen(directory, kIvaPathBuffer - 1));
  // A trailing separator would double in every file name.
  size_t n = std::strlen(transfer->m_szDirectory);
  while (n > 1 && transfer->m_szDirectory[n - 1] == kSeparator) transfer->m_szDirectory[--n] = '\0';
  transfer->m_pfPos = pos;
  transfer->m_dwUser = user;
  transfer->m_pDevice = LoginToDevice(login);
  transfer->m_pModule = this;

  IvaDownloadBlock block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CSearchRecordAndPlayBack::IVA_DownloadDataCallBack;
  block.user = transfer.get();
  block.dwParam1 = request->dwParam1;
  block.dwParam2 = request->dwParam2;
  block.dwFlag = kIvaDownloadFlag;
  // Listed before the open: the first chunk may end the transfer before open_channel
  // has returned on this thread.
  {
    COSAutoLock lock(m_csIvaTransfer);
    try {
      m_lstIvaTransfer.push_back(transfer.get());
    } catch (const std::bad_alloc&) {
      CManager::SetLastError(kSystem);
      return 0;
    }
  }
  COSAutoLock open(transfer->m_csOpen);
  qvdvr_dev* device = transfer->m_pDevice;
  qvdvr_chan* channel = device->fn->open_channel(device, chan_iva_download, &block);
  if (channel == nullptr) {
    bool listed = false;
    {
      COSAutoLock lock(m_csIvaTransfer);
      for (auto it = m_lstIvaTransfer.begin(); it != m_lstIvaTransfer.end(); ++it)
        if (*it == transfer.get()) {
          m_lstIvaTransfer.erase(it);
          listed = true;
          break;
        }
    }
    // A logout or clean-up that took it off the list meanwhile frees it.
    if (!listed) transfer.release();
    CManager::SetLastError(kOpenChannel);
    return 0;
  }
  transfer->m_pChannel.store(channel, std::memory_order_release);
  transfer.release();
  return ChannelToHandle(channel);
}

int32_t QVDVR_CALL CSearchRecordAndPlayBack::IVA_DownloadDataCallBack(qvdvr_chan* channel, const void* data,
                                                                     int32_t length, intptr_t param, void* user) {
  CIvaFileTransfer* t = static_cast<CIvaFileTransfer*>(user);
  const IvaChunkHeader* header = reinterpret_cast<const IvaChunkHeader*>(param);
  if (t == nullptr || header == nullptr) return 1;  // a chunk without header is skipped
  IvaChunkHeader h;
  std::memcpy(&h, header, sizeof h);
  const size_t bytes = length > 0 && data != nullptr ? static_cast<size_t>(length) : 0;
  t->m_qwCounter += bytes;

  // The whole directory path is made before the first write.
  if (!t->m_bDirectoryMade) t->m_bDirectoryMade = IvaMakeDirectoryPath(t->m_szDirectory);

  if (h.dwState == kIvaChunkTransferEnd) {
    t->CloseFiles();
  } else if (h.dwKind <= kIvaFileClip && h.dwNumber >= 1 && h.dwNumber <= kIvaFilesPerKind) {
    FILE*& file = t->m_pFiles[h.dwKind][h.dwNumber - 1];
    if (file == nullptr && t->m_bDirectoryMade) {
      char name[kIvaPathBuffer];
      const int len = std::snprintf(name, sizeof name, kNamePattern[h.dwKind], t->m_szDirectory, h.dwNumber);
      // A name that does not fit is not cut short into another name.
      if (len > 0 && static_cast<size_t>(len) < sizeof name) file = std::fopen(name, "wb");
    }
    if (file != nullptr) {
      if (bytes > 0) std::fwrite(data, 1, bytes, file);
      if (h.dwState == kIvaChunkFileEnd) {
        std::fclose(file);
        file = nullptr;
      }
    }
  }

  if (t->m_pfPos != nullptr) {
    const QVNET_HANDLE handle = ChannelToHandle(channel);
    const uint32_t counter = ClampU32(t->m_qwCounter);
    CIvaFileTransfer* const outer = t_reporting;
    t_reporting = t;
    if (t->m_qwCounter == h.dwTotal || h.dwState == kIvaChunkTransferEnd)
      t->m_pfPos(handle, counter, counter, t->m_dwUser);
    else
      t->m_pfPos(handle, h.dwTotal, counter, t->m_dwUser);
    t_reporting = outer;
    if (t->m_bClosedInReport) {
      // Closed by the host from its callback: freed here, once nothing uses it.
      delete t;
      return 1;
    }
  }

  if (h.dwState == kIvaChunkTransferEnd && t->m_pModule != nullptr) {
    // The transfer is complete: its channel is closed from here (the engine returns at
    // once from a close inside the channel's own callback) unless a logout or clean-up
    // took it off the list first, which then closes and frees it.
    CSearchRecordAndPlayBack* module = t->m_pModule;
    bool mine = false;
    {
      COSAutoLock lock(module->m_csIvaTransfer);
      for (auto it = module->m_lstIvaTransfer.begin(); it != module->m_lstIvaTransfer.end(); ++it)
        if (*it == t) {
          module->m_lstIvaTransfer.erase(it);
          mine = true;
          break;
        }
    }
    if (mine) {
      // The opener may still be inside open_channel: the channel is known once it returned.
      { COSAutoLock open(t->m_csOpen); }
      qvdvr_chan* own = t->m_pChannel.load(std::memory_order_acquire);
      if (own == nullptr) own = channel;
      own->fn->close(own);
      delete t;
    }
  }
  return 1;
}

void CSearchRecordAndPlayBack::CloseIvaTransfers(qvdvr_dev* device) {
  std::list<CIvaFileTransfer*> records;
  {
    COSAutoLock lock(m_csIvaTransfer);
    records = TakeFromList(m_lstIvaTransfer, [device](const CIvaFileTransfer* t) {
      return device == nullptr || t->m_pDevice == device;
    });
  }
  for (CIvaFileTransfer* t : records) {
    { COSAutoLock open(t->m_csOpen); }
    qvdvr_chan* channel = t->m_pChannel.load(std::memory_order_acquire);
    if (channel != nullptr) channel->fn->close(channel);
    if (t == t_reporting)
      t->m_bClosedInReport = true;
    else
      delete t;
  }
}

size_t CSearchRecordAndPlayBack::GetIvaTransferCount() {
  COSAutoLock lock(m_csIvaTransfer);
  return m_lstIvaTransfer.size();
}
