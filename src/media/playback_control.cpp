// Playback control: pause, seek, speed, steps, frame figures, the time on screen,
// snapshots, sound, picture adjustment and volume of a running playback. Each control
// finds the record by its handle under the playback lock and acts on its render or
// its channel.
#include <cstring>

#include "core/last_error.h"
#include "core/text_utils.h"
#include "media/record_blocks.h"
#include "media/search_record_playback.h"
#include "media/stream_flow_buffer.h"
#include "media/video_render.h"

namespace {

constexpr int32_t kInvalidHandle = QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr int32_t kSystem = QvErrorCode(QVNET_ERROR_SYSTEM);
constexpr int32_t kTimeout = QvErrorCode(QVNET_ERROR_TIMEOUT);
constexpr int32_t kSpeed = QvErrorCode(QVNET_ERROR_PLAY_SPEED);

}  // namespace

// The playback lock stays held while fn runs, so no control overlaps another one, and an engine
// call made inside fn keeps the others waiting until it returns. fn's result is passed on
// unchanged; a handle without a record gives kInvalidHandle and fn is not called.
template <typename Fn>
int32_t CSearchRecordAndPlayBack::WithPlayBack(QVNET_HANDLE handle, Fn fn) {
  COSAutoLock lock(m_csPlayBack);
  std::shared_ptr<CPlayBackInfo> info = FindPlayBackInfo(handle);
  if (!info) return kInvalidHandle;
  return fn(*info);
}

// Runs a render call of a control: kSystem without a render, `refused` for its 0.
#define QV_RENDER_CONTROL(handle, call, refused)                                   \
  WithPlayBack(handle, [&](CPlayBackInfo& info) -> int32_t {                        \
    if (info.m_pRender == nullptr) return kSystem;                                  \
    return info.m_pRender->call != 0 ? 0 : (refused);                               \
  })

// With a render the pause acts on the render alone and the channel is not told; only a playback
// without a render pauses its channel. Both calls report failure as 0, which becomes
// QVNET_ERROR_PAUSE.
int32_t CSearchRecordAndPlayBack::PausePlayBack(QVNET_HANDLE handle, int32_t pause) {
  return WithPlayBack(handle, [&](CPlayBackInfo& info) -> int32_t {
    int32_t r;
    if (info.m_pRender != nullptr) {
      r = info.m_pRender->Pause(pause == 1 ? 1 : 0);
    } else {
      qvdvr_chan* channel = info.m_pChannel.load(std::memory_order_acquire);
      if (channel == nullptr) return kInvalidHandle;
      r = channel->fn->pause(channel, pause != 0 ? 1 : 0);
    }
    return r != 0 ? 0 : QvErrorCode(QVNET_ERROR_PAUSE);
  });
}

// Walks the files in order, adding up durations until the sum reaches the offset. With files of
// 100 s and size 1000, then 200 s and size 4000, offset 150 passes the first file, lands 50 s into
// the second and gives 1000 + 50/200 * 4000 = 2000, returning 1. Offset 100 still belongs to the
// end of the first file. An offset beyond the total, or an empty list, returns -1 and leaves both
// outputs untouched.
int32_t CSearchRecordAndPlayBack::OffsetToFilePosition(const std::vector<QVNET_RECORDFILE_INFO>& files,
                                                       uint32_t seconds, uint32_t* kbBefore,
                                                       uint32_t* secondsInFile) {
  uint64_t kb = 0, sum = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const uint32_t duration = RecordSeconds(files[i]);
    sum += duration;
    if (sum >= seconds) {
      // The sum before this file is either 0 or less than the offset, so the result stays between
      // 0 and duration. The addition is done in 64 bits before the subtraction, so it cannot wrap.
      const uint32_t into = static_cast<uint32_t>(duration + static_cast<uint64_t>(seconds) - sum);
      // A file of zero length can only be chosen here for offset 0 at the head of the list; the
      // check avoids dividing by its duration.
      if (duration != 0) kb += static_cast<uint64_t>(static_cast<double>(into) / duration * files[i].size);
      *kbBefore = ClampU32(kb);
      *secondsInFile = into;
      return static_cast<int32_t>(i);
    }
    kb += files[i].size;
  }
  return -1;
}

// Seeks by time when the record has a file list, or by size when it plays a single file;
// kSeekUnused marks the argument not in use. If both are given and there is a list, the time wins.
// Any combination that fits neither form returns kInvalidArg.
int32_t CSearchRecordAndPlayBack::SeekPlayBack(QVNET_HANDLE handle, uint32_t seconds, uint32_t kb) {
  return WithPlayBack(handle, [&](CPlayBackInfo& info) -> int32_t {
    qvdvr_chan* channel = info.m_pChannel.load(std::memory_order_acquire);
    if (channel == nullptr || info.m_pBuffer == nullptr) return kInvalidHandle;
    // Taken inside the playback lock and held to the end of the seek, so that choosing the file,
    // requesting it and restarting the stream are one step to other holders of this mutex. Keep
    // this lock order.
    std::lock_guard<std::mutex> file(info.m_mtxFile);
    // Restarts the stream at the offset asked for: the source held while the request
    // goes out, then everything buffered for the old position dropped.
    auto seek = [&](uint32_t argSeconds, uint32_t argKB, uint32_t baseKB) -> int32_t {
      int32_t result = 0;
      // Both outcomes below must reach ClearPause, so the lambda has no early return: one would
      // leave the source held. When the engine refuses the seek, the buffer and the counters stay
      // as they were.
      info.m_pBuffer->SetPause(StreamFlowBuffer::kPauseSeek);
      PlayBackSeekArg arg = {argSeconds, argKB};
      if (channel->fn->control(channel, kPlayBackControlSeek, &arg) == 0) {
        result = kTimeout;
      } else {
        // Odd while the counters change: the thread skips a position read across it.
        info.m_dwSeeks.fetch_add(1, std::memory_order_acq_rel);
        info.m_bEnd.store(0, std::memory_order_release);
        info.m_pBuffer->Reset();
        if (info.m_pRender != nullptr) info.m_pRender->ResetBuffer();
        // The received count starts again from zero, on top of the position the seek went to: the
        // size before the target for a time seek, the requested kb for a size seek.
        info.m_dwBaseKB.store(baseKB, std::memory_order_release);
        info.m_qwReceived.store(0, std::memory_order_release);
        // Even again. A seek takes the count from 4 through 5 to 6, so a reader that compares it
        // before and after its read also notices a seek that began and finished in between.
        info.m_dwSeeks.fetch_add(1, std::memory_order_acq_rel);
      }
      info.m_pBuffer->ClearPause(StreamFlowBuffer::kPauseSeek);
      return result;
    };

    if (seconds != kSeekUnused && !info.m_vecFiles.empty()) {
      uint32_t kbBefore = 0, into = 0;
      const int32_t i = OffsetToFilePosition(info.m_vecFiles, seconds, &kbBefore, &into);
      if (i < 0) return kInvalidArg;
      const uint32_t index = static_cast<uint32_t>(i);
      if (index != info.m_nFileIndex) {
        if (!RequestRecordFile(channel, info.m_vecFiles[index], 1)) return kTimeout;
        // Stored only after the request succeeded, so a failed switch leaves the index on the
        // previous file.
        info.m_nFileIndex = index;
      } else if (info.m_bEnd.load(std::memory_order_acquire) != 0) {
        // The current file is requested again only if it had ended; while it is still running, the
        // seek alone is enough.
        if (!RequestRecordFile(channel, info.m_vecFiles[index], 0)) return kTimeout;
      }
      // The engine gets the seconds within the chosen file, while the base covers the whole list:
      // in the example of OffsetToFilePosition, 50 and 2000.
      return seek(into, kSeekUnused, kbBefore);
    }
    if (kb != kSeekUnused && info.m_vecFiles.empty() && info.m_pFile) {
      // A re-request of an ended file that fails fails the seek, as it does by time.
      if (info.m_bEnd.load(std::memory_order_acquire) != 0 && !RequestRecordFile(channel, *info.m_pFile, 0))
        return kTimeout;
      return seek(kSeekUnused, kb, kb);
    }
    return kInvalidArg;
  });
}

int32_t CSearchRecordAndPlayBack::StepPlayBack(QVNET_HANDLE handle, int32_t resume) {
  return QV_RENDER_CONTROL(handle, Step(resume), QvErrorCode(QVNET_ERROR_STEP));
}

int32_t CSearchRecordAndPlayBack::FastPlayBack(QVNET_HANDLE handle) {
  return QV_RENDER_CONTROL(handle, Fast(), kSpeed);
}

int32_t CSearchRecordAndPlayBack::SlowPlayBack(QVNET_HANDLE handle) {
  return QV_RENDER_CONTROL(handle, Slow(), kSpeed);
}

int32_t CSearchRecordAndPlayBack::NormalPlayBack(QVNET_HANDLE handle) {
  return QV_RENDER_CONTROL(handle, Play(), kSpeed);
}

// A refused frame is reported with the same speed error as the fast, slow and normal controls.
int32_t CSearchRecordAndPlayBack::SetFramePlayBack(QVNET_HANDLE handle, uint32_t frame) {
  return QV_RENDER_CONTROL(handle, SetCurrentFrame(frame), kSpeed);
}

// The outputs are written only once the record and its render are found. Without a channel the
// call still succeeds, with *fileValue left at 0xFFFFFFFF.
int32_t CSearchRecordAndPlayBack::GetFramePlayBack(QVNET_HANDLE handle, uint32_t* fileValue,
                                                   uint32_t* playerValue) {
  if (fileValue == nullptr || playerValue == nullptr) return kInvalidArg;
  return WithPlayBack(handle, [&](CPlayBackInfo& info) -> int32_t {
    if (info.m_pRender == nullptr) return kInvalidHandle;
    *fileValue = 0xFFFFFFFFu;
    *playerValue = 0xFFFFFFFFu;
    *playerValue = static_cast<uint32_t>(info.m_pRender->GetCurrentFrame());
    qvdvr_chan* channel = info.m_pChannel.load(std::memory_order_acquire);
    if (channel != nullptr) *fileValue = static_cast<uint32_t>(channel->fn->query(channel, 0, nullptr));
    return 0;
  });
}

int32_t CSearchRecordAndPlayBack::GetPlayBackOsdTime(QVNET_HANDLE handle, QVNET_DATE_TIME* osd,
                                                     QVNET_DATE_TIME* start, QVNET_DATE_TIME* end) {
  if (osd == nullptr || start == nullptr || end == nullptr) return kInvalidArg;
  return WithPlayBack(handle, [&](CPlayBackInfo& info) -> int32_t {
    // Without a render the time on screen stays all zero and the call still succeeds, with the
    // start and end taken from the record.
    std::memset(osd, 0, sizeof *osd);
    if (info.m_pRender != nullptr)
      info.m_pRender->GetOsdTime(&osd->dwYear, &osd->dwMonth, &osd->dwDay, &osd->dwHour, &osd->dwMinute,
                                 &osd->dwSecond);
    *start = info.m_stStart;
    *end = info.m_stEnd;
    return 0;
  });
}

int32_t CSearchRecordAndPlayBack::CapturePicture(QVNET_HANDLE handle, const char* path) {
  if (path == nullptr) return kInvalidArg;
  return QV_RENDER_CONTROL(handle, CapturePicture(path), QvErrorCode(QVNET_ERROR_CAPTURE_PICTURE));
}

int32_t CSearchRecordAndPlayBack::OpenSound(QVNET_HANDLE handle) {
  return WithPlayBack(handle, [&](CPlayBackInfo& info) -> int32_t {
    if (info.m_pRender == nullptr) return kInvalidHandle;
    if (info.m_pRender->OpenSound() == 0) return QvErrorCode(QVNET_ERROR_OPEN_SOUND);
    // Set only after the render opened its sound, because CloseSound goes by this flag to pick the
    // playbacks it closes.
    info.m_bSound = 1;
    return 0;
  });
}

// Takes no handle: it closes the sound of every playback that has it open. One failure does not
// stop the walk, and its error sticks, since a later success only replaces -1. A playback that
// failed keeps its flag, so the next call tries it again.
int32_t CSearchRecordAndPlayBack::CloseSound() {
  COSAutoLock lock(m_csPlayBack);
  int32_t result = -1;  // no playback had its sound open
  for (auto& info : m_lstPlayBack) {
    if (info->m_pRender == nullptr || !info->m_bSound) continue;
    if (info->m_pRender->CloseSound() != 0) {
      info->m_bSound = 0;
      if (result == -1) result = 0;
    } else {
      result = QvErrorCode(QVNET_ERROR_CLOSE_SOUND);
    }
  }
  return result;
}

int32_t CSearchRecordAndPlayBack::GetVideoEffect(QVNET_HANDLE handle, uint8_t* brightness, uint8_t* contrast,
                                                 uint8_t* hue, uint8_t* saturation) {
  if (brightness == nullptr || contrast == nullptr || hue == nullptr || saturation == nullptr) return kInvalidArg;
  return WithPlayBack(handle, [&](CPlayBackInfo& info) -> int32_t {
    if (info.m_pRender == nullptr) return kSystem;
    *brightness = *contrast = *hue = *saturation = 0;
    info.m_pRender->GetVideoEffect(brightness, contrast, hue, saturation);
    return 0;
  });
}

int32_t CSearchRecordAndPlayBack::SetVideoEffect(QVNET_HANDLE handle, uint8_t brightness, uint8_t contrast,
                                                 uint8_t hue, uint8_t saturation) {
  return QV_RENDER_CONTROL(handle, SetVideoEffect(brightness, contrast, hue, saturation),
                           QvErrorCode(QVNET_ERROR_SET_VIDEO_EFFECT));
}

int32_t CSearchRecordAndPlayBack::SetVolume(QVNET_HANDLE handle, int32_t volume) {
  return QV_RENDER_CONTROL(handle, SetVolume(volume), QvErrorCode(QVNET_ERROR_SET_VOLUME));
}

#undef QV_RENDER_CONTROL
