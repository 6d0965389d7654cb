#include "media/audio_upload.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "media/audio_convert.h"
#include "media/audio_engine_event.h"
#include "media/audio_g711.h"
#include "media/audio_wav_reader.h"
#include "media/frame_pack.h"
#include "platform/debug_output.h"

namespace {

constexpr uint32_t kChunkBytes = 1280;      // file bytes converted at a time
constexpr uint32_t kMinChunkBytes = 100;    // a shorter last read is dropped
constexpr uint32_t kConvertedCap = 0xA00000;  // 10 MiB of converted PCM
constexpr uint32_t kBlockBytes = 640;       // 40 ms of 8 kHz 16-bit PCM per push
constexpr uint32_t kAckWaitMs = 1000;
constexpr uint32_t kStopWaitMs = 10;
constexpr uint32_t kHeaderBytes = 45;

int32_t Code(uint32_t code) { return QvErrorCode(code); }

struct UploadAck : CEngineEvent {
  UploadParm* task = nullptr;
};

// The upload that runs on this thread (its host callbacks run here too).
thread_local UploadParm* t_upload = nullptr;

// Closes the upload's channel when it is open (on the upload's thread).
void CloseChannel(UploadParm* task) {
  if (task->pChannel == nullptr) return;
  task->pChannel->fn->close(task->pChannel);
  task->pChannel = nullptr;
}

}  // namespace

void UploadParm::ReportEnd(QVNET_HANDLE handle, uint32_t total) {
  if (bEndReported.exchange(true)) return;
  if (pfPos != nullptr) pfPos(handle, total, 0xFFFFFFFFu, dwUser);
}

bool PackAudioFrame(const uint8_t values[3], const uint8_t* payload, uint32_t length, std::vector<uint8_t>* frame) {
  if (payload == nullptr || length == 0 || frame == nullptr) return false;
  CFramePack pack;
  pack.AddExtFlags(kFrameExtAudio);
  pack.SetExtValues(kFrameExtAudio, values);
  pack.SetFrameInfo(0, kFrameTypeAudio, kFrameCheckCrc32);
  int size = 0;
  pack.PackFrame(payload, static_cast<int>(length), nullptr, &size);
  if (size <= 0) return false;
  try {
    frame->assign(static_cast<size_t>(size), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const int packed = pack.PackFrame(payload, static_cast<int>(length), frame->data(), &size);
  if (packed < 1) {
    frame->clear();
    return false;
  }
  frame->resize(static_cast<size_t>(packed));
  return true;
}

CIDVRAudioUpload::~CIDVRAudioUpload() { Uninit(); }

int32_t CIDVRAudioUpload::Uninit() {
  StopTasks(0, true);
  return 0;
}

void CIDVRAudioUpload::StopTasks(LoginHandle login, bool all) {
  std::vector<UploadParm*> stopped;
  UploadParm* own = nullptr;
  {
    COSAutoLock lock(m_cs);
    ReapEnded();
    for (auto it = m_lstTasks.begin(); it != m_lstTasks.end();) {
      UploadParm* task = *it;
      if (!all && task->lLoginID != login) {
        ++it;
        continue;
      }
      task->bStop = 1;
      if (task == t_upload) {
        own = task;  // this thread's own upload: it ends when its callback returns
        ++it;
        continue;
      }
      stopped.push_back(task);
      it = m_lstTasks.erase(it);
    }
  }
  // The threads end after their current chunk or block; their callbacks may call into
  // the module meanwhile, so the lock is not held here.
  if (own != nullptr) CloseChannel(own);
  for (UploadParm* task : stopped) {
    task->thread.Wait(OS_INFINITE);
    task->thread.Close();
    delete task;
  }
}

void CIDVRAudioUpload::ReapEnded() {
  for (auto it = m_lstTasks.begin(); it != m_lstTasks.end();) {
    UploadParm* task = *it;
    if (task->bEnded.load()) {
      task->thread.Wait(OS_INFINITE);
      task->thread.Close();
      delete task;
      it = m_lstTasks.erase(it);
    } else {
      ++it;
    }
  }
}

size_t CIDVRAudioUpload::GetRunningCount() {
  COSAutoLock lock(m_cs);
  ReapEnded();
  return m_lstTasks.size();
}

QVNET_HANDLE CIDVRAudioUpload::StartUpload(LoginHandle login, uint32_t value1, uint32_t value2, const char* path,
                                           uint32_t value4, QVNET_POS_CALLBACK callback, QVNET_USER user) {
  UploadParm* task = new (std::nothrow) UploadParm();
  if (task == nullptr) return 0;
  task->lLoginID = login;
  task->dwValue1 = value1;
  task->dwValue2 = value2;
  if (path != nullptr && std::strlen(path) < sizeof task->szFilePath)
    std::memcpy(task->szFilePath, path, std::strlen(path) + 1);
  task->dwValue4 = value4;
  task->pfPos = callback;
  task->dwUser = user;
  COSAutoLock lock(m_cs);
  ReapEnded();
  try {
    m_lstTasks.push_back(task);
  } catch (const std::bad_alloc&) {
    delete task;
    return 0;
  }
  if (task->thread.Create(&CIDVRAudioUpload::TaskThread, task) != 0) {
    m_lstTasks.pop_back();
    delete task;
    return 0;
  }
  return reinterpret_cast<QVNET_HANDLE>(task);
}

uint32_t CIDVRAudioUpload::TaskThread(void* arg) {
  UploadParm* task = static_cast<UploadParm*>(arg);
  t_upload = task;
  CManager& manager = GetManager();
  if (manager.CheckLoginHandle(task->lLoginID, 1) != 0) {
    QvSetLastError(Code(QVNET_ERROR_INVALID_HANDLE));
    task->ReportEnd(task->lLoginID, 0xFFFFFFFFu);
  } else {
    const int32_t result = manager.m_pAudioUpload->UploadAudio(task);
    if (result < 0) {
      QvSetLastError(result);
      task->ReportEnd(task->lLoginID, 0xFFFFFFFFu);
    }
    manager.ReleaseLoginHandle(task->lLoginID);
  }
  task->bEnded.store(true);
  return 0;
}

int32_t CIDVRAudioUpload::StopUpload(QVNET_HANDLE handle) {
  if (handle == 0) {
    QvSetLastError(Code(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  COSAutoLock lock(m_cs);
  for (UploadParm* task : m_lstTasks) {
    if (reinterpret_cast<QVNET_HANDLE>(task) != handle) continue;
    if (task->bEnded.load()) return 0;
    task->bStop = 1;
    return task->thread.Wait(kStopWaitMs) == OS_WAIT_OBJECT_0 ? 1 : 0;
  }
  return 0;
}

int32_t CIDVRAudioUpload::CloseDevice(LoginHandle login) {
  StopTasks(login, false);
  return 0;
}

void QVDVR_CALL CIDVRAudioUpload::UploadStatusCallBack(void* first, const void* data, int32_t length, int32_t event,
                                                       void* user) {
  (void)data;
  (void)length;
  if (event != 2 || user == nullptr) return;
  // The device ended the upload: the send loop wakes and reports the end through the
  // upload's own callback on the upload's thread (a logout from that callback waits
  // for the upload, whose channel close would wait for this engine thread).
  UploadAck* ack = static_cast<UploadAck*>(user);
  UploadParm* task = ack->task;
  task->hDeviceEnd.store(reinterpret_cast<QVNET_HANDLE>(first));
  task->bDeviceEnded.store(true);
  ack->event.Set();
}

int32_t CIDVRAudioUpload::UploadAudio(UploadParm* task) {
  if (task == nullptr || static_cast<int32_t>(task->dwValue4) <= 0) return Code(QVNET_ERROR_INVALID_ARG);
  const LoginHandle login = task->lLoginID;
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return Code(QVNET_ERROR_INVALID_HANDLE);
  qvdvr_dev* device = LoginToDevice(login);

  UploadAck ack;
  ack.task = task;
  if (ack.event.Create(1, 0) != 0) return Code(QVNET_ERROR_SYSTEM);
  int32_t status = 0;
  qvdvr_audio_upload_block block;
  std::memset(&block, 0, sizeof block);
  block.on_status = &CIDVRAudioUpload::UploadStatusCallBack;
  block.login = device;
  block.user = &ack;  // each upload hears its own status events
  block.push.status = &status;
  // The upload's channel is this thread's: a logout stops the thread and waits for it.
  CDeviceOpen opening(*m_pManager, login);
  if (opening.Refused()) return opening.Result();
  task->pChannel = device->fn->open_channel(device, chan_audio_upload, &block);
  opening.End();
  if (task->pChannel == nullptr) return Code(QVNET_ERROR_OPEN_CHANNEL);

  int32_t result = 0;
  bool ended = false;  // stopped, or ended by the device, before sending
  std::vector<uint8_t> converted;
  CWavReader wav;
  block.push.value1 = task->dwValue1;
  block.push.value2 = task->dwValue2;
  block.push.state = 1;
  const WavOpen opened = wav.Open(task->szFilePath);
  switch (opened) {
    case WavOpen::kOk: break;
    case WavOpen::kNoFile: result = Code(QVNET_ERROR_OPEN_FILE); break;
    case WavOpen::kNoByteRate:
    case WavOpen::kRefused: result = Code(QVNET_ERROR_AUDIO_CONVERT); break;
    case WavOpen::kNotWav:
    case WavOpen::kTooShort: result = Code(QVNET_ERROR_AUDIO_UPLOAD); break;
  }
  if (result == 0) {
    const int64_t size = static_cast<int64_t>(wav.FileSize());
    block.push.samples = static_cast<int32_t>((size - static_cast<int64_t>(kHeaderBytes)) / 2);
    try {
      converted.reserve(kConvertedCap);
    } catch (const std::bad_alloc&) {
      result = Code(QVNET_ERROR_BUFFER_TOO_SMALL);
    }
  }
  if (result == 0) {
    // Conversion: chunks of whole frames of about 1280 file bytes, as decoded. A stop
    // (or the device's end) ends it after the chunk at hand.
    const size_t chunkFrames = wav.FramesForBytes(kChunkBytes);
    const QvWaveFormat source = MakePcmFormat(wav.SampleRate(), wav.Channels(), 16);
    const QvWaveFormat target = MakePcmFormat(8000, 1, 16);
    std::vector<int16_t> samples(chunkFrames * wav.Channels());
    std::vector<uint8_t> chunk;
    std::vector<uint8_t> out;
    CConvert convert;
    for (;;) {
      if (task->bStop.load() != 0 || task->bDeviceEnded.load()) {
        ended = true;
        break;
      }
      const size_t frames = wav.ReadFrames(samples.data(), chunkFrames);
      if (wav.BytesForFrames(frames) < kMinChunkBytes) break;
      chunk.resize(frames * wav.Channels() * 2);
      for (size_t i = 0; i < frames * wav.Channels(); ++i) {
        const uint16_t v = static_cast<uint16_t>(samples[i]);
        chunk[2 * i] = static_cast<uint8_t>(v & 0xFF);
        chunk[2 * i + 1] = static_cast<uint8_t>(v >> 8);
      }
      const uint32_t got = convert.Convert(source, chunk.data(), static_cast<uint32_t>(chunk.size()), target, &out);
      if (got == 0) {
        result = Code(QVNET_ERROR_AUDIO_CONVERT);
        break;
      }
      if (converted.size() + got > kConvertedCap) {
        QvDebugOutput("Upload Aduio File data toolong!!!!\n");
        out.clear();
        break;
      }
      converted.insert(converted.end(), out.begin(), out.end());
    }
  }
  if (ended) {
    // Stopped before anything was sent: the end comes with a total of 0 (or as the
    // device's end).
    if (task->bDeviceEnded.load()) {
      task->ReportEnd(task->hDeviceEnd.load(), 0xFFFFFFFFu);
    } else {
      COSAutoLock stop(task->csStop);
      QvDebugOutput("UploadParm.bStop!!!");
      task->ReportEnd(login, 0);
    }
  }
  if (result == 0 && !ended && converted.size() < kMinChunkBytes) result = Code(QVNET_ERROR_AUDIO_UPLOAD);

  // Sending: one A-law frame per 640 PCM bytes.
  if (result == 0 && !ended) {
    const uint32_t total = static_cast<uint32_t>(converted.size());
    uint32_t sent = 0;
    const uint8_t item[3] = {1, 14, 2};  // the payload's channel count: mono
    uint8_t alaw[kBlockBytes / 2];
    std::vector<uint8_t> frame;
    bool first = true;
    while (true) {
      const uint32_t remain = total - sent;
      const uint32_t take = std::min(remain, kBlockBytes);
      uint32_t coded = 0;
      EncodeAlawBuffer(converted.data() + sent, alaw, take, &coded);
      if (coded == 0 || !PackAudioFrame(item, alaw, coded, &frame)) {
        result = Code(QVNET_ERROR_AUDIO_UPLOAD);
        break;
      }
      sent += take;
      const bool last = sent == total;
      block.push.frame = frame.data();
      block.push.length = static_cast<int32_t>(frame.size());
      block.push.state = last ? 2u : (first ? 1u : 0u);
      first = false;
      block.push.ack = &ack;
      status = 0;
      ack.event.Reset();
      task->pChannel->fn->control(task->pChannel, 0, &block.push);
      const bool signalled = ack.event.Wait(kAckWaitMs) == OS_WAIT_OBJECT_0;
      if (task->bDeviceEnded.load()) {
        task->ReportEnd(task->hDeviceEnd.load(), 0xFFFFFFFFu);  // status event 2 ended it
        break;
      }
      if (signalled && status == 1) {
        task->ReportEnd(login, 0xFFFFFFFFu);
        break;
      }
      bool end = false;
      {
        COSAutoLock stop(task->csStop);
        if (task->pfPos != nullptr) task->pfPos(login, total, sent, task->dwUser);
        // A logout or clean-up from that callback has set the stop flag (and closed
        // the channel).
        if (last || task->bStop.load() != 0) {
          if (task->bStop.load() != 0) QvDebugOutput("UploadParm.bStop!!!");
          task->ReportEnd(login, total);
          end = true;
        }
      }
      if (end) break;
    }
  }

  // The channel goes before the event and the status word it may still signal.
  CloseChannel(task);
  ack.event.Close();
  return result;
}
