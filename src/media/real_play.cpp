#include "media/real_play.h"

#include <cstring>
#include <new>

#include "control/dev_config_ex.h"
#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "media/list_take.h"
#include "media/live_blocks.h"
#include "media/render_manager.h"
#include "media/video_render.h"
#include "platform/debug_output.h"

const char kConnectionsFullLine[] = "视频连接数满!\n";

namespace {

// The save file is flushed after this many writes.
constexpr uint32_t kSaveFlushEvery = 20;

constexpr int32_t kInvalidHandle = QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
constexpr int32_t kSystem = QvErrorCode(QVNET_ERROR_SYSTEM);
constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr int32_t kOpenChannel = QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
constexpr int32_t kCloseChannel = QvErrorCode(QVNET_ERROR_CLOSE_CHANNEL);

qvdvr_chan* HandleToChannel(QVNET_HANDLE handle) { return reinterpret_cast<qvdvr_chan*>(handle); }
QVNET_HANDLE ChannelToHandle(const qvdvr_chan* channel) { return reinterpret_cast<QVNET_HANDLE>(channel); }

// Split count and start group of a multi-picture preview kind; false for a kind that
// is none.
bool PreviewSplit(int32_t kind, int32_t channel, int32_t channelCount, int32_t* split, int32_t* group) {
  struct Row {
    int32_t kind, split;
  };
  static const Row kRows[] = {{6, 1}, {7, 4}, {11, 6}, {8, 8}, {9, 9}, {12, 12}, {10, 16}, {14, 32}};
  if (kind == 1) {
    *split = channelCount;
    *group = 0;
    return true;
  }
  if (kind == 13) {
    *split = 0;
    *group = 0;
    return true;
  }
  for (const Row& r : kRows) {
    if (r.kind == kind) {
      *split = r.split;
      *group = channel / r.split;
      return true;
    }
  }
  return false;
}

// Closes a record's save file (the data path may be writing: it holds the lock).
bool CloseSaveFile(CRealPlayInfo* info) {
  FILE* file;
  {
    std::lock_guard<std::mutex> lock(info->m_mtxData);
    file = info->m_pSaveFile;
    info->m_pSaveFile = nullptr;
    info->m_dwWriteCount = 0;
    info->m_bSaving.store(false, std::memory_order_release);
  }
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

}  // namespace

struct CRealPlay::OpenRequest {
  int32_t channelType = chan_media;
  int32_t channel = 0;  // the record's channel number
  void* window = nullptr;
  CSubConnParam subConn;
  int32_t word432 = 0, word436 = 0;  // channel and subtype, or split count and start group
};

CRealPlay::~CRealPlay() {
  // Streams still open at this point belong to an engine that is gone with the
  // process; clean-up (Uninit) closed every stream of a stopped library.
}

size_t CRealPlay::GetStreamCount() {
  COSAutoLock lock(m_csRealPlay);
  return m_lstRealPlay.size();
}

int32_t CRealPlay::GetRenderPortForTest(QVNET_HANDLE handle) {
  COSAutoLock lock(m_csRealPlay);
  CRealPlayInfo* info = Find(handle);
  CKRVideoRender* render = info != nullptr ? info->m_pRender.load(std::memory_order_acquire) : nullptr;
  return render != nullptr ? render->GetPort() : -1;
}

CRealPlayInfo* CRealPlay::Find(QVNET_HANDLE handle) {
  if (handle == 0) return nullptr;
  for (CRealPlayInfo* info : m_lstRealPlay)
    if (info->GetHandle() == handle) return info;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Opening

QVNET_HANDLE CRealPlay::RealPlay(LoginHandle login, int32_t channel, void* window, int32_t subType) {
  CManager& manager = *m_pManager;
  // From the device's first request until the stream is listed.
  CDeviceOpen opening(manager, login);
  if (opening.RefusedRecorded()) return 0;
  if (subType < 0 || subType > 3) {
    CManager::SetLastError(kInvalidArg);
    return 0;
  }
  qvdvr_dev* device = LoginToDevice(login);

  OpenRequest request;
  std::memset(&request.subConn, 0, sizeof request.subConn);
  qvdvr_conn_info record;
  std::memset(&record, 0, sizeof record);
  device->fn->get_info(device, info_conn_info, &record);
  request.subConn.nConnType = record.conn_type;
  request.subConn.nKind = kSubConnKindLive;
  if (record.conn_type == 3) {
    // The record's leading text, bounded by the record itself.
    const char* text = reinterpret_cast<const char*>(&record);
    size_t n = strnlen(text, sizeof record);
    if (n > sizeof request.subConn.szAddress2 - 1) n = sizeof request.subConn.szAddress2 - 1;
    std::memcpy(request.subConn.szAddress2, text, n);
  }

  // The stream number is a 32-bit word: the engine's channel count and the host's
  // channel may take it past the signed range, where it wraps.
  int32_t number = channel;
  if (subType != 0)
    number = static_cast<int32_t>(static_cast<uint32_t>(device->fn->get_channel_count(device)) *
                                      static_cast<uint32_t>(subType) +
                                  static_cast<uint32_t>(channel) + 1u);

  uint32_t natMap = 0;
  if (device->fn->get_info(device, info_nat_map, &natMap) == 0) natMap = 0;
  if (natMap != 0 && record.conn_type == 2) {
    number = 0;
    qvdvr_conn_info mapped;
    std::memset(&mapped, 0, sizeof mapped);
    const int32_t r = manager.m_pDevConfigEx->GetNetCfgAddresses(login, &mapped);
    if (r < 0) {
      CManager::SetLastError(r);
      return 0;
    }
    mapped.conn_type = 2;
    device->fn->set_info(device, info_conn_info, reinterpret_cast<intptr_t>(&mapped));
  }

  const int32_t r = manager.m_pDevConfigEx->GetSubConnParam(login, number, &request.subConn, subType);
  if (r < 0) {
    CManager::SetLastError(r);
    return 0;
  }
  request.channelType = chan_media;
  request.channel = channel;
  request.window = window;
  request.word432 = channel;
  request.word436 = subType;
  return OpenStream(login, request, opening);
}

QVNET_HANDLE CRealPlay::MultiPlay(LoginHandle login, int32_t channel, void* window, int32_t kind) {
  CManager& manager = *m_pManager;
  CDeviceOpen opening(manager, login);
  if (opening.RefusedRecorded()) return 0;
  qvdvr_dev* device = LoginToDevice(login);
  const int32_t channelCount = device->fn->get_channel_count(device);
  int32_t split = 0, group = 0;
  if (channel < 0 || channel >= channelCount || !PreviewSplit(kind, channel, channelCount, &split, &group)) {
    CManager::SetLastError(kInvalidArg);
    return 0;
  }

  OpenRequest request;
  std::memset(&request.subConn, 0, sizeof request.subConn);
  qvdvr_conn_info record;
  std::memset(&record, 0, sizeof record);
  device->fn->get_info(device, info_conn_info, &record);
  request.subConn.nConnType = record.conn_type;
  request.subConn.nKind = kSubConnKindMultiPreview;

  const int32_t r = manager.m_pDevConfigEx->GetSubConnParam(login, channelCount, &request.subConn, 0);
  if (r < 0) {
    CManager::SetLastError(r);
    return 0;
  }
  request.channelType = chan_multi_preview;
  request.channel = 0;
  request.window = window;
  request.word432 = split;
  request.word436 = group;
  return OpenStream(login, request, opening);
}

void CRealPlay::AbandonOpen(CRealPlayInfo* info) {
  CKRVideoRender* render = info->m_pRender.load(std::memory_order_acquire);
  if (render != nullptr) {
    render->Close();
    m_pManager->m_pRenderManager->ReleaseRender(render);
  }
  delete info;
}

QVNET_HANDLE CRealPlay::OpenStream(LoginHandle login, const OpenRequest& request, CDeviceOpen& opening) {
  CManager& manager = *m_pManager;
  qvdvr_dev* device = LoginToDevice(login);
  const int32_t connId = request.subConn.nConnId;
  auto fail = [&](int32_t code) -> QVNET_HANDLE {
    // The device lends the connection id for the stream's life; give it back.
    manager.m_pDevConfigEx->ReleaseSubConn(DeviceToLogin(device), connId);
    CManager::SetLastError(code);
    return 0;
  };

  CKRVideoRender* render = manager.m_pRenderManager->GetRender(request.window);
  if (render == QV_RENDER_NONE) return fail(QvErrorCode(QVNET_ERROR_NO_RENDER));
  if (render != nullptr && render->Open(0, kRenderPortPooled) != 0) {
    manager.m_pRenderManager->ReleaseRender(render);
    return fail(QvErrorCode(QVNET_ERROR_RENDER_OPEN));
  }

  CRealPlayInfo* info = new (std::nothrow) CRealPlayInfo();
  if (info == nullptr) {
    if (render != nullptr) {
      render->Close();
      manager.m_pRenderManager->ReleaseRender(render);
    }
    return fail(kSystem);
  }
  info->m_nChannel = request.channel;
  info->m_pRender.store(render, std::memory_order_release);
  info->m_nSubConnId = connId;

  qvdvr_chan* channel = nullptr;
  int32_t reason = 0;
  if (request.channelType == chan_media) {
    LiveMediaBlock block;
    std::memset(&block, 0, sizeof block);
    block.callback = &CRealPlay::LiveDataCallBack;
    block.user = info;
    block.subConn = request.subConn;
    block.nChannel = request.word432;
    block.nSubType = request.word436;
    channel = device->fn->open_channel(device, chan_media, &block);
    reason = block.nReason;
  } else {
    LivePreviewBlock block;
    std::memset(&block, 0, sizeof block);
    block.callback = &CRealPlay::LiveDataCallBack;
    block.user = info;
    block.subConn = request.subConn;
    block.nSplitCount = request.word432;
    block.nStartGroup = request.word436;
    channel = device->fn->open_channel(device, chan_multi_preview, &block);
  }

  if (channel == nullptr) {
    int32_t code = kOpenChannel;
    if (request.channelType == chan_media && reason == kMediaOpenReasonConnectionsFull) {
      QvDebugOutput(kConnectionsFullLine);
      code = QvErrorCode(QVNET_ERROR_CONNECTIONS_FULL);
    }
    AbandonOpen(info);
    return fail(code);
  }

  const QVNET_HANDLE handle = ChannelToHandle(channel);
  info->SetHandle(handle);
  if (render != nullptr) {
    QVNET_DRAW_CALLBACK draw = nullptr;
    QVNET_USER drawUser = 0;
    manager.GetDrawCallBack(&draw, &drawUser);
    render->SetDrawCallBack(draw, login, handle, drawUser);
    render->SetRealPlayInfo(info);
  }
  try {
    COSAutoLock lock(m_csRealPlay);
    m_lstRealPlay.push_back(info);
  } catch (const std::bad_alloc&) {
    opening.End();
    CloseRecord(info);
    delete info;
    CManager::SetLastError(kSystem);
    return 0;
  }
  return handle;
}

// ---------------------------------------------------------------------------
// Data (engine threads)

int32_t QVDVR_CALL CRealPlay::LiveDataCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t,
                                               void* user) {
  CRealPlayInfo* info = static_cast<CRealPlayInfo*>(user);
  if (info == nullptr) return -1;
  // The end of a stream (-1) and empty blocks carry nothing for the player, the host
  // or the file.
  if (data == nullptr || length <= 0) return 1;
  const uint32_t size = static_cast<uint32_t>(length);

  CKRVideoRender* render = info->m_pRender.load(std::memory_order_acquire);
  if (render != nullptr) render->InputData(data, size);  // a block the player refuses is dropped

  const QVNET_HANDLE handle = info->GetHandle();
  if (handle == 0 || ChannelToHandle(channel) != handle) return 1;

  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  if (info->m_bSaving.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> lock(info->m_mtxData);
    if (info->m_pSaveFile != nullptr) {
      std::fwrite(bytes, 1, size, info->m_pSaveFile);
      if (++info->m_dwWriteCount % kSaveFlushEvery == 0) std::fflush(info->m_pSaveFile);
    }
  }
  // The host comes last: its callback may stop this very stream, which frees the
  // record.
  const CRealDataSinks sinks = info->GetSinks();
  if (sinks.pfRealData != nullptr) sinks.pfRealData(handle, QVNET_DATA_TYPE_STREAM, bytes, size, sinks.dwUser);
  if (sinks.pfRealDataEx != nullptr && (sinks.dwMask & QVNET_DATA_MASK_STREAM) != 0)
    sinks.pfRealDataEx(handle, QVNET_DATA_TYPE_STREAM, bytes, size, nullptr, sinks.dwUser);
  return 1;
}

// ---------------------------------------------------------------------------
// Closing

int32_t CRealPlay::CloseRecord(CRealPlayInfo* info) {
  int32_t result = 0;
  const QVNET_HANDLE handle = info->GetHandle();
  if (handle != 0) {
    qvdvr_chan* channel = HandleToChannel(handle);
    qvdvr_dev* device = channel->fn->get_device(channel);
    if (channel->fn->close(channel) == 0)
      result = kCloseChannel;
    else
      info->SetHandle(0);
    m_pManager->m_pDevConfigEx->ReleaseSubConn(DeviceToLogin(device), info->m_nSubConnId);
  }
  CKRVideoRender* render = info->m_pRender.load(std::memory_order_acquire);
  if (render != nullptr) {
    if (render->Close() == 0) {
      render->SetDrawCallBack(nullptr, 0, 0, 0);
      info->m_pRender.store(nullptr, std::memory_order_release);
      m_pManager->m_pRenderManager->ReleaseRender(render);
    } else if (result == 0) {
      result = QvErrorCode(QVNET_ERROR_RENDER_CLOSE);  // the render stays out of the pool
    }
  }
  CloseSaveFile(info);
  return result;
}

void CRealPlay::CloseRecords(std::list<CRealPlayInfo*>& records) {
  for (CRealPlayInfo* info : records) {
    // Once its channel is closed nothing calls back with the record (a render that
    // would not close has already let go of it), so it is freed even when the
    // clean-up failed; a record whose channel would not close is left unfreed, as
    // the engine may still call back with it.
    if (CloseRecord(info) == 0 || info->GetHandle() == 0) delete info;
  }
  records.clear();
}

int32_t CRealPlay::StopRealPlay(QVNET_HANDLE handle) {
  CRealPlayInfo* info = nullptr;
  {
    COSAutoLock lock(m_csRealPlay);
    for (auto it = m_lstRealPlay.begin(); it != m_lstRealPlay.end(); ++it) {
      if (handle != 0 && (*it)->GetHandle() == handle) {
        info = *it;
        m_lstRealPlay.erase(it);
        break;
      }
    }
  }
  if (info == nullptr) return kInvalidHandle;
  const int32_t result = CloseRecord(info);
  if (result < 0) {
    COSAutoLock lock(m_csRealPlay);
    m_lstRealPlay.push_back(info);
    return result;
  }
  delete info;
  return 0;
}

int32_t CRealPlay::Uninit() {
  DropPTZRepeats(0);
  std::list<CRealPlayInfo*> records;
  {
    COSAutoLock lock(m_csRealPlay);
    records.swap(m_lstRealPlay);
  }
  CloseRecords(records);
  return 0;
}

int32_t CRealPlay::CloseDevice(LoginHandle login) {
  DropPTZRepeats(login);
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return -1;
  qvdvr_dev* device = LoginToDevice(login);
  int32_t result = 0;
  std::list<CRealPlayInfo*> records;
  {
    COSAutoLock lock(m_csRealPlay);
    records = TakeFromList(m_lstRealPlay, [&](const CRealPlayInfo* info) {
      const QVNET_HANDLE handle = info->GetHandle();
      if (handle == 0) return false;
      qvdvr_chan* channel = HandleToChannel(handle);
      qvdvr_dev* owner = channel->fn->get_device(channel);
      if (owner == nullptr) result = -1;  // a channel that names no device: the stream stays listed
      return owner != nullptr && owner == device;
    });
  }
  CloseRecords(records);
  return result;
}

// ---------------------------------------------------------------------------
// Per-stream requests

template <typename Fn>
int32_t CRealPlay::WithRender(QVNET_HANDLE handle, Fn fn) {
  COSAutoLock lock(m_csRealPlay);
  CRealPlayInfo* info = Find(handle);
  if (info == nullptr) return kInvalidHandle;
  CKRVideoRender* render = info->m_pRender.load(std::memory_order_acquire);
  if (render == nullptr) return kSystem;
  return fn(info, render);
}

int32_t CRealPlay::AdjustFluency(QVNET_HANDLE handle, int32_t level) {
  return WithRender(handle, [level](CRealPlayInfo*, CKRVideoRender* render) {
    if (level < 0 || level > 6) return -1;
    return render->AdjustFluency(level) != 0 ? 0 : -1;
  });
}

int32_t CRealPlay::OpenSound(QVNET_HANDLE handle) {
  return WithRender(handle, [](CRealPlayInfo* info, CKRVideoRender* render) {
    if (render->OpenSound() == 0) return QvErrorCode(QVNET_ERROR_OPEN_SOUND);
    info->m_bSound = 1;
    return 0;
  });
}

int32_t CRealPlay::CloseSound() {
  COSAutoLock lock(m_csRealPlay);
  int32_t result = QvErrorCode(QVNET_ERROR_SOUND_NOT_OPEN);
  for (CRealPlayInfo* info : m_lstRealPlay) {
    if (!info->m_bSound) continue;
    CKRVideoRender* render = info->m_pRender.load(std::memory_order_acquire);
    if (render != nullptr && render->CloseSound() != 0) {
      info->m_bSound = 0;
      return 0;
    }
    result = QvErrorCode(QVNET_ERROR_CLOSE_SOUND);
  }
  return result;
}

int32_t CRealPlay::SetVolume(QVNET_HANDLE handle, int32_t volume) {
  return WithRender(handle, [volume](CRealPlayInfo*, CKRVideoRender* render) {
    return render->SetVolume(volume) != 0 ? 0 : QvErrorCode(QVNET_ERROR_SET_VOLUME);
  });
}

int32_t CRealPlay::GetVideoEffect(QVNET_HANDLE handle, uint8_t* brightness, uint8_t* contrast, uint8_t* hue,
                                  uint8_t* saturation) {
  COSAutoLock lock(m_csRealPlay);
  CRealPlayInfo* info = Find(handle);
  if (info == nullptr) return kInvalidHandle;
  if (brightness == nullptr || contrast == nullptr || hue == nullptr || saturation == nullptr) return kInvalidArg;
  CKRVideoRender* render = info->m_pRender.load(std::memory_order_acquire);
  if (render == nullptr) return kSystem;
  *brightness = *contrast = *hue = *saturation = 0;
  render->GetVideoEffect(brightness, contrast, hue, saturation);  // a refusal leaves them 0
  return 0;
}

int32_t CRealPlay::SetVideoEffect(QVNET_HANDLE handle, uint8_t brightness, uint8_t contrast, uint8_t hue,
                                  uint8_t saturation) {
  return WithRender(handle, [=](CRealPlayInfo*, CKRVideoRender* render) {
    return render->SetVideoEffect(brightness, contrast, hue, saturation) != 0
               ? 0
               : QvErrorCode(QVNET_ERROR_SET_VIDEO_EFFECT);
  });
}

int32_t CRealPlay::SaveRealData(QVNET_HANDLE handle, const char* path) {
  COSAutoLock lock(m_csRealPlay);
  CRealPlayInfo* info = Find(handle);
  if (info == nullptr) return kInvalidHandle;
  if (path == nullptr) return kInvalidArg;
  if (info->m_bSaving.load(std::memory_order_acquire)) return QvErrorCode(QVNET_ERROR_ALREADY_SAVING);
  FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return QvErrorCode(QVNET_ERROR_OPEN_FILE);
  std::lock_guard<std::mutex> data(info->m_mtxData);
  info->m_pSaveFile = file;
  info->m_dwWriteCount = 0;
  info->m_bSaving.store(true, std::memory_order_release);
  return 0;
}

int32_t CRealPlay::StopSaveRealData(QVNET_HANDLE handle) {
  COSAutoLock lock(m_csRealPlay);
  CRealPlayInfo* info = Find(handle);
  if (info == nullptr) return kInvalidHandle;
  return CloseSaveFile(info) ? 0 : QvErrorCode(QVNET_ERROR_NOT_SAVING);
}

int32_t CRealPlay::SetRealDataCallBack(QVNET_HANDLE handle, QVNET_REALDATA_CALLBACK callback, QVNET_USER user) {
  COSAutoLock lock(m_csRealPlay);
  CRealPlayInfo* info = Find(handle);
  if (info == nullptr) return kInvalidHandle;
  info->SetRealDataCallBack(callback, user);
  return 0;
}

int32_t CRealPlay::SetRealDataCallBackEx(QVNET_HANDLE handle, QVNET_REALDATA_CALLBACK_EX callback, QVNET_USER user,
                                         uint32_t mask) {
  COSAutoLock lock(m_csRealPlay);
  CRealPlayInfo* info = Find(handle);
  if (info == nullptr) return kInvalidHandle;
  info->SetRealDataCallBackEx(callback, user, mask);
  return 0;
}

int32_t CRealPlay::CapturePicture(QVNET_HANDLE handle, const char* path) {
  COSAutoLock lock(m_csRealPlay);
  CRealPlayInfo* info = Find(handle);
  if (info == nullptr) return kInvalidHandle;
  if (path == nullptr) return kInvalidArg;
  CKRVideoRender* render = info->m_pRender.load(std::memory_order_acquire);
  if (render == nullptr) return kSystem;
  return render->CapturePicture(path) != 0 ? 0 : QvErrorCode(QVNET_ERROR_CAPTURE_PICTURE);
}

int32_t CRealPlay::GetFramePlayBack(QVNET_HANDLE handle, uint32_t* total, uint32_t* current) {
  (void)total;
  COSAutoLock lock(m_csRealPlay);
  CRealPlayInfo* info = Find(handle);
  CKRVideoRender* render = info != nullptr ? info->m_pRender.load(std::memory_order_acquire) : nullptr;
  if (render == nullptr) return kInvalidHandle;
  if (current == nullptr) return kInvalidArg;
  *current = 0xFFFFFFFFu;
  *current = static_cast<uint32_t>(render->GetCurrentFrame());
  return 0;
}

// ---------------------------------------------------------------------------
// Statistics

int32_t CRealPlay::QueryFlux(LoginHandle login, QVNET_HANDLE handle, int32_t kind, void* out) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return kInvalidHandle;
  COSAutoLock lock(m_csRealPlay);
  CRealPlayInfo* info = Find(handle);
  if (info == nullptr) return kInvalidHandle;
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_chan* flux = device->fn->open_channel(device, chan_flux, nullptr);
  if (flux == nullptr) return kOpenChannel;
  void* argument = reinterpret_cast<void*>(handle);
  int32_t value = 0;
  if (kind == 0) {
    value = flux->fn->query(flux, 0, argument);
  } else {
    auto* words = static_cast<std::pair<int32_t*, uint32_t*>*>(out);
    *words->second = static_cast<uint32_t>(flux->fn->query(flux, 1, argument));
    *words->first = flux->fn->query(flux, 2, argument);
  }
  if (flux->fn->close(flux) == 0) return kCloseChannel;
  return value;
}

int32_t CRealPlay::GetStatiscFlux(LoginHandle login, QVNET_HANDLE handle) {
  return QueryFlux(login, handle, 0, nullptr);
}

int32_t CRealPlay::GetP2PNetState(LoginHandle login, QVNET_HANDLE handle, int32_t* first, uint32_t* second) {
  if (first == nullptr || second == nullptr) return kInvalidArg;
  std::pair<int32_t*, uint32_t*> words(first, second);
  return QueryFlux(login, handle, 1, &words);
}
