// Playback: the four openers, the playback channel's data callback and the stream
// buffer's pause callback, the close of a playback and the module's life cycle.
#include "media/search_record_playback.h"

#include <cstring>
#include <new>

#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/text_utils.h"
#include "media/list_take.h"
#include "media/record_blocks.h"
#include "media/render_manager.h"
#include "media/stream_flow_buffer.h"
#include "control/dev_config_ex.h"
#include "media/video_render.h"

namespace {

constexpr int32_t kInvalidHandle = QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr int32_t kSystem = QvErrorCode(QVNET_ERROR_SYSTEM);
// How long a stop waits for the playback thread before giving it up (10000 ms; tests
// shorten it).
std::atomic<uint32_t> g_threadStopWaitMs{10000};

}  // namespace

uint32_t RecordSeconds(const QVNET_RECORDFILE_INFO& e) {
  const int s = GetSecondsBetween(e.starttime, e.endtime);
  return s > 0 ? static_cast<uint32_t>(s) : 0;
}

bool RequestRecordFile(qvdvr_chan* channel, const QVNET_RECORDFILE_INFO& entry, uint32_t continuation) {
  PlayBackRequestBlock request;
  std::memset(&request, 0, sizeof request);
  request.stFile = entry;
  request.nContinue = continuation;
  return channel->fn->control(channel, kPlayBackControlFile, &request) != 0;
}

uint64_t KBFromNameOffset(const QVNET_RECORDFILE_INFO& entry) {
  uint64_t kb = entry.size;
  uint32_t offset;
  std::memcpy(&offset, entry.filename, sizeof offset);
  if (static_cast<uint64_t>(offset) < static_cast<uint64_t>(entry.size) * 1024u) kb -= offset >> 10;
  return kb;
}

bool CSearchRecordAndPlayBack::LoginRefused(LoginHandle login) {
  if (m_pManager->CheckLoginHandle(login, 0) == 0) return false;
  CManager::SetLastError(kInvalidHandle);
  return true;
}

// What an opener hands the shared steps.
struct CSearchRecordAndPlayBack::OpenArgs {
  int32_t mode = 0;  // 0 by file, 1 by time
  QVNET_RECORDFILE_INFO* entry = nullptr;
  int32_t channel = 0;
  const QVNET_DATE_TIME* start = nullptr;
  const QVNET_DATE_TIME* end = nullptr;
  void* window = nullptr;
  bool subtractNameOffset = false;  // the Ex form: the name's first word starts the file
  QVNET_POS_CALLBACK pos = nullptr;
  QVNET_USER posUser = 0;
  QVNET_PLAYBACK_DATA_CALLBACK data = nullptr;
  QVNET_USER dataUser = 0;
};

// ---------------------------------------------------------------------------
// Opening

QVNET_HANDLE CSearchRecordAndPlayBack::PlayBackByRecordFile(LoginHandle login, QVNET_RECORDFILE_INFO* entry,
                                                            void* window, QVNET_POS_CALLBACK pos,
                                                            QVNET_USER posUser) {
  OpenArgs a;
  a.mode = 0;
  a.entry = entry;
  a.window = window;
  a.pos = pos;
  a.posUser = posUser;
  return OpenPlayBack(login, a);
}

QVNET_HANDLE CSearchRecordAndPlayBack::PlayBackByRecordFileEx(LoginHandle login, QVNET_RECORDFILE_INFO* entry,
                                                              void* window, QVNET_POS_CALLBACK pos,
                                                              QVNET_USER posUser, QVNET_PLAYBACK_DATA_CALLBACK data,
                                                              QVNET_USER dataUser) {
  OpenArgs a;
  a.mode = 0;
  a.entry = entry;
  a.window = window;
  a.subtractNameOffset = true;
  a.pos = pos;
  a.posUser = posUser;
  a.data = data;
  a.dataUser = dataUser;
  return OpenPlayBack(login, a);
}

QVNET_HANDLE CSearchRecordAndPlayBack::PlayBackByTime(LoginHandle login, int32_t channel,
                                                      const QVNET_DATE_TIME* start, const QVNET_DATE_TIME* end,
                                                      QVNET_POS_CALLBACK pos, QVNET_USER posUser, void* window) {
  return PlayBackByTimeEx(login, channel, start, end, pos, posUser, window, nullptr, 0);
}

QVNET_HANDLE CSearchRecordAndPlayBack::PlayBackByTimeEx(LoginHandle login, int32_t channel,
                                                        const QVNET_DATE_TIME* start, const QVNET_DATE_TIME* end,
                                                        QVNET_POS_CALLBACK pos, QVNET_USER posUser, void* window,
                                                        QVNET_PLAYBACK_DATA_CALLBACK data, QVNET_USER dataUser) {
  OpenArgs a;
  a.mode = 1;
  a.channel = channel;
  a.start = start;
  a.end = end;
  a.window = window;
  a.pos = pos;
  a.posUser = posUser;
  a.data = data;
  a.dataUser = dataUser;
  return OpenPlayBack(login, a);
}

int32_t CSearchRecordAndPlayBack::FindRangeFiles(LoginHandle login, int32_t channel, int32_t type,
                                                 const QVNET_DATE_TIME* start, const QVNET_DATE_TIME* end,
                                                 std::vector<QVNET_RECORDFILE_INFO>* files) {
  std::deque<QVNET_RECORDFILE_INFO> found;
  const int32_t r = FindFileCore(login, channel, type, start, end, nullptr, 3000, 1, &found);
  if (r < 0) return r;
  if (found.empty()) return QvErrorCode(QVNET_ERROR_NO_RECORD);
  try {
    files->assign(found.begin(), found.end());
  } catch (const std::bad_alloc&) {
    return kSystem;
  }
  return 0;
}

QVNET_HANDLE CSearchRecordAndPlayBack::OpenPlayBack(LoginHandle login, OpenArgs& a) {
  CManager& manager = *m_pManager;
  // From the device's first request until the playback is listed.
  CDeviceOpen opening(manager, login);
  if (opening.RefusedRecorded()) return 0;
  // By file the entry, by time both bounds; a window, or (the Ex forms) a data callback.
  const bool recordGiven = a.mode == 0 ? a.entry != nullptr : a.start != nullptr && a.end != nullptr;
  if (!recordGiven || (a.window == nullptr && a.data == nullptr)) {
    CManager::SetLastError(kInvalidArg);
    return 0;
  }
  qvdvr_dev* device = LoginToDevice(login);
  if (a.mode == 0) a.entry->reserved[11] &= 0x0F;

  CSubConnParam subConn;
  std::memset(&subConn, 0, sizeof subConn);
  subConn.nConnType = 0;
  subConn.nKind = kSubConnKindPlayback;
  const int32_t channelNo = a.mode == 0 ? static_cast<int32_t>(a.entry->ch) : a.channel;
  int32_t r = manager.m_pDevConfigEx->GetSubConnParam(login, channelNo, &subConn, 0);
  if (r < 0) {
    CManager::SetLastError(r);
    return 0;
  }
  // From here on every failure gives the lent connection id back.
  std::shared_ptr<CPlayBackInfo> info;
  CKRVideoRender* render = nullptr;
  auto fail = [&](int32_t code) -> QVNET_HANDLE {
    opening.End();
    if (info) {
      info->m_bStopping.store(true, std::memory_order_release);
      qvdvr_chan* channel;
      {
        std::lock_guard<std::mutex> file(info->m_mtxFile);  // as a stop closes it
        channel = info->m_pChannel.exchange(nullptr);
      }
      // The channel goes first: its callback's user is the record.
      if (channel != nullptr && channel->fn->close(channel) == 0) {
        // The engine may still call back: the record and its buffer stay alive.
        new (std::nothrow) std::shared_ptr<CPlayBackInfo>(info);
        info.reset();
      }
    }
    if (render != nullptr) {
      render->Close();
      render->SetDrawCallBack(nullptr, 0, 0, 0);
      manager.m_pRenderManager->ReleaseRender(render);
    }
    if (info) {
      delete info->m_pBuffer;
      info->m_pBuffer = nullptr;
      info->m_pRender = nullptr;
    }
    manager.m_pDevConfigEx->ReleaseSubConn(DeviceToLogin(device), subConn.nConnId);
    CManager::SetLastError(code);
    return 0;
  };

  std::vector<QVNET_RECORDFILE_INFO> files;
  uint64_t totalKB = 0, totalSeconds = 0;
  if (a.mode == 1) {
    r = FindRangeFiles(login, a.channel, 0, a.start, a.end, &files);
    if (r < 0) return fail(r);
    for (const QVNET_RECORDFILE_INFO& e : files) {
      totalKB += e.size;
      totalSeconds += RecordSeconds(e);
    }
  } else {
    totalKB = a.subtractNameOffset ? KBFromNameOffset(*a.entry) : a.entry->size;
  }

  render = manager.m_pRenderManager->GetRender(a.window);
  if (render == QV_RENDER_NONE) {
    render = nullptr;
    return fail(kSystem);
  }
  if (render != nullptr && render->Open(1, kRenderPortPooled) != 0) {
    manager.m_pRenderManager->ReleaseRender(render);
    render = nullptr;
    return fail(QvErrorCode(QVNET_ERROR_RENDER_OPEN));
  }

  try {
    info = std::make_shared<CPlayBackInfo>();
    if (a.mode == 0) info->m_pFile.reset(new QVNET_RECORDFILE_INFO(*a.entry));
  } catch (const std::bad_alloc&) {
    info.reset();
    return fail(kSystem);
  }
  info->m_pDevice = device;
  info->m_nMode = a.mode;
  info->m_pRender = render;
  info->m_nChannel = a.mode == 0 ? static_cast<int32_t>(a.entry->ch) : static_cast<int32_t>(files[0].ch);
  if (a.mode == 0) {
    info->m_stStart = a.entry->starttime;
    info->m_stEnd = a.entry->endtime;
  } else {
    info->m_stStart = *a.start;
    info->m_stEnd = *a.end;
    info->m_vecFiles.swap(files);
  }
  info->m_dwTotalKB = ClampU32(totalKB);
  info->m_dwTotalSeconds = ClampU32(totalSeconds);
  info->m_pfPos = a.pos;
  info->m_dwPosUser = a.posUser;
  info->m_pfData = a.data;
  info->m_dwDataUser = a.dataUser;
  info->m_nSubConnId = subConn.nConnId;
  // The buffer exists before the channel: data the engine sends before the open has
  // returned is kept, not refused.
  info->m_pBuffer = new (std::nothrow) StreamFlowBuffer(&CSearchRecordAndPlayBack::PlayBackPauseCallBack, info.get());
  if (info->m_pBuffer == nullptr) return fail(kSystem);
  if (info->m_evtStop.Create(0, 0) != 0) return fail(kSystem);

  PlayBackRequestBlock block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CSearchRecordAndPlayBack::PlayBackDataCallBack;
  block.user = info.get();
  block.subConn = subConn;
  block.stFile = a.mode == 0 ? *a.entry : info->m_vecFiles[0];
  block.nContinue = a.mode == 0 ? 0 : 1;
  block.nDownload = 0;
  qvdvr_chan* channel = device->fn->open_channel(device, chan_playback, &block);
  if (channel == nullptr) return fail(QvErrorCode(QVNET_ERROR_OPEN_CHANNEL));
  info->m_pChannel.store(channel, std::memory_order_release);
  const QVNET_HANDLE handle = ChannelToHandle(channel);
  info->m_lHandle.store(handle, std::memory_order_release);
  if (render != nullptr) {
    QVNET_DRAW_CALLBACK draw = nullptr;
    QVNET_USER drawUser = 0;
    manager.GetDrawCallBack(&draw, &drawUser);
    render->SetDrawCallBack(draw, login, handle, drawUser);
  }

  // The thread holds its own reference on the record.
  auto* ref = new (std::nothrow) std::shared_ptr<CPlayBackInfo>(info);
  if (ref == nullptr) return fail(kSystem);
  try {
    COSAutoLock lock(m_csPlayBack);
    m_lstPlayBack.push_back(info);
    // Started under the lock, so a stop finds the thread it has to wait for.
    if (info->m_thread.Create(0, &CSearchRecordAndPlayBack::PlayBackThread, ref, 0, &info->m_dwThreadId) != 0) {
      m_lstPlayBack.pop_back();
      delete ref;
      return fail(kSystem);
    }
  } catch (const std::bad_alloc&) {
    delete ref;
    return fail(kSystem);
  }
  return handle;
}

// ---------------------------------------------------------------------------
// Engine callbacks

int32_t QVDVR_CALL CSearchRecordAndPlayBack::PlayBackDataCallBack(qvdvr_chan* channel, const void* data,
                                                                 int32_t length, intptr_t, void* user) {
  CPlayBackInfo* info = static_cast<CPlayBackInfo*>(user);
  if (channel == nullptr || info == nullptr) return -1;
  qvdvr_chan* mine = info->m_pChannel.load(std::memory_order_acquire);
  if (mine != nullptr && mine != channel) return -1;
  if (length == -1) {
    // The end of the current file: the next one of the list, or the end. A channel
    // whose close has begun is asked for nothing more; the close waits for a request
    // under way (both under the file lock).
    std::lock_guard<std::mutex> lock(info->m_mtxFile);
    if (info->m_bStopping.load(std::memory_order_acquire)) return 1;
    const uint32_t next = info->m_nFileIndex + 1;
    info->m_nFileIndex = next;
    if (next < info->m_vecFiles.size()) {
      RequestRecordFile(channel, info->m_vecFiles[next], 1);
      if (info->m_pBuffer != nullptr) info->m_pBuffer->RecheckHighMark();
      return 1;
    }
    info->m_bEnd.store(1, std::memory_order_release);
    return 1;
  }
  if (length < 0 || (length > 0 && data == nullptr)) return -1;
  if (length == 0) return 1;
  if (info->m_pBuffer == nullptr) return -1;
  if (!info->m_pBuffer->Write(data, length)) return 0;  // offered again later: not counted twice
  info->m_qwReceived.fetch_add(static_cast<uint64_t>(length), std::memory_order_acq_rel);
  return 1;
}

int32_t CSearchRecordAndPlayBack::PlayBackPauseCallBack(uint8_t flag, void* user) {
  CPlayBackInfo* info = static_cast<CPlayBackInfo*>(user);
  if (info == nullptr) return 0;
  qvdvr_chan* channel = info->m_pChannel.load(std::memory_order_acquire);
  if (channel == nullptr) return 0;
  return channel->fn->pause(channel, flag) != 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Closing

int32_t CSearchRecordAndPlayBack::ClosePlayBackInfo(CPlayBackInfo* info) {
  int32_t result = 0;
  // 1. The thread: asked to stop and waited for, unless this is the thread itself (a
  // stop from one of its host callbacks), which finds the record detached afterwards.
  info->m_bStopping.store(true, std::memory_order_release);
  if (info->m_thread.IsValid()) {
    info->m_evtStop.Set();
    if (!info->m_thread.IsCurrentThread() && info->m_thread.Wait(g_threadStopWaitMs.load()) != OS_WAIT_OBJECT_0)
      info->m_thread.Terminate(1);  // given up: it holds its own reference on the record
    info->m_thread.Close();
  }
  {
    std::lock_guard<std::mutex> lock(info->m_mtxThread);
    info->m_bDetached = true;
  }
  // 2. The render.
  if (info->m_pRender != nullptr) {
    const bool closed = info->m_pRender->Close() == 0;
    if (!closed) result = QvErrorCode(QVNET_ERROR_RENDER_CLOSE);
    // A render whose player refused part of the close has still let its port go: it
    // goes back to the pool, so a retried stop finds nothing left to close.
    if (closed || !info->m_pRender->IsOpened()) {
      info->m_pRender->SetDrawCallBack(nullptr, 0, 0, 0);
      m_pManager->m_pRenderManager->ReleaseRender(info->m_pRender);
      info->m_pRender = nullptr;
    }
  }
  // 3. The channel, closed once whatever it answers, and only once a request of the
  // next file that its callback has under way is over.
  qvdvr_chan* channel;
  {
    std::lock_guard<std::mutex> file(info->m_mtxFile);
    channel = info->m_pChannel.exchange(nullptr, std::memory_order_acq_rel);
  }
  if (channel != nullptr) {
    qvdvr_dev* device = channel->fn->get_device(channel);
    if (channel->fn->close(channel) == 0) {
      result = QvErrorCode(QVNET_ERROR_CLOSE_CHANNEL);
      info->m_bChannelUnsafe = true;
    }
    // The connection id goes back to a device still logged in; one that logged out
    // meanwhile (a playback opened while its logout ran) dropped it with the session.
    const LoginHandle owner = DeviceToLogin(device != nullptr ? device : info->m_pDevice);
    if (m_pManager->CheckLoginHandle(owner, 1) == 0) {
      m_pManager->m_pDevConfigEx->ReleaseSubConn(owner, info->m_nSubConnId);
      m_pManager->ReleaseLoginHandle(owner);
    }
  }
  // 4. The buffer, unless the engine may still write into it.
  if (!info->m_bChannelUnsafe) {
    delete info->m_pBuffer;
    info->m_pBuffer = nullptr;
  }
  return result;
}

int32_t CSearchRecordAndPlayBack::StopPlayBack(QVNET_HANDLE handle) {
  std::shared_ptr<CPlayBackInfo> info;
  {
    COSAutoLock lock(m_csPlayBack);
    for (auto it = m_lstPlayBack.begin(); it != m_lstPlayBack.end(); ++it) {
      if (handle != 0 && (*it)->m_lHandle.load(std::memory_order_acquire) == handle) {
        info = *it;
        m_lstPlayBack.erase(it);
        break;
      }
    }
  }
  if (!info) return kInvalidHandle;
  const int32_t result = ClosePlayBackInfo(info.get());
  if (info->m_bChannelUnsafe) {
    // The engine may call back with this record at any time: it is never freed.
    new (std::nothrow) std::shared_ptr<CPlayBackInfo>(info);
    return result;
  }
  if (result < 0) {
    // Listed again: a later stop retries what is left (each resource is released once).
    COSAutoLock lock(m_csPlayBack);
    m_lstPlayBack.push_back(info);
  }
  return result;
}

void CSearchRecordAndPlayBack::CloseRecords(std::list<std::shared_ptr<CPlayBackInfo>>& records) {
  for (auto& info : records) {
    ClosePlayBackInfo(info.get());
    if (info->m_bChannelUnsafe) new (std::nothrow) std::shared_ptr<CPlayBackInfo>(info);
  }
  records.clear();
}

int32_t CSearchRecordAndPlayBack::CloseSearchesAndPlayBacks() {
  CloseAllFindFile();
  std::list<std::shared_ptr<CPlayBackInfo>> records;
  {
    COSAutoLock lock(m_csPlayBack);
    records.swap(m_lstPlayBack);
  }
  CloseRecords(records);
  return 0;
}

int32_t CSearchRecordAndPlayBack::CloseTransfers() {
  CloseDownloads(nullptr);
  CloseIvaTransfers(nullptr);
  return 0;
}

int32_t CSearchRecordAndPlayBack::CloseSearchesAndPlayBacks(LoginHandle login) {
  {
    std::list<CFindFileInfo*> finds;
    {
      COSAutoLock lock(m_csFindFile);
      finds = TakeFromList(m_lstFindFile, [login](const CFindFileInfo* f) { return f->login == login; });
    }
    for (CFindFileInfo* f : finds) delete f;
  }
  qvdvr_dev* device = LoginToDevice(login);
  std::list<std::shared_ptr<CPlayBackInfo>> records;
  {
    COSAutoLock lock(m_csPlayBack);
    records = TakeFromList(m_lstPlayBack,
                           [device](const std::shared_ptr<CPlayBackInfo>& info) { return info->m_pDevice == device; });
  }
  CloseRecords(records);
  return 0;
}

int32_t CSearchRecordAndPlayBack::CloseTransfers(LoginHandle login) {
  qvdvr_dev* device = LoginToDevice(login);
  CloseDownloads(device);
  CloseIvaTransfers(device);
  return 0;
}

std::shared_ptr<CPlayBackInfo> CSearchRecordAndPlayBack::FindPlayBackInfo(QVNET_HANDLE handle) {
  if (handle == 0) return nullptr;
  for (auto& info : m_lstPlayBack)
    if (info->m_lHandle.load(std::memory_order_acquire) == handle) return info;
  return nullptr;
}

void CSearchRecordAndPlayBack::SetThreadStopWaitForTest(uint32_t ms) { g_threadStopWaitMs.store(ms); }

size_t CSearchRecordAndPlayBack::GetPlayBackCount() {
  COSAutoLock lock(m_csPlayBack);
  return m_lstPlayBack.size();
}

int32_t CSearchRecordAndPlayBack::GetRenderPortForTest(QVNET_HANDLE handle) {
  COSAutoLock lock(m_csPlayBack);
  std::shared_ptr<CPlayBackInfo> info = FindPlayBackInfo(handle);
  return info && info->m_pRender != nullptr ? info->m_pRender->GetPort() : -1;
}
