// The playback thread: moves the stream buffer's bytes to the player or the host's
// data callback, reports positions from its byte counters and reports the end once
// the stream has drained after the last file (or when no data came at all).
//
// The thread holds its own reference on the record. It touches the render and the
// buffer only under the record's thread lock while the record is not detached, and
// calls the host's callbacks without any lock; after each host callback it looks
// whether a stop came meanwhile (also from that very callback) and then ends without
// touching anything the stop released.
#include <atomic>
#include <memory>

#include "core/sync.h"
#include "core/text_utils.h"
#include "media/search_record_playback.h"
#include "media/stream_flow_buffer.h"
#include "media/video_render.h"

namespace {

constexpr int32_t kReadsPerPass = 11;
constexpr int32_t kReadSize = 1024;
constexpr uint32_t kIdleSleepMs = 5;
std::atomic<uint32_t> g_noDataTimeoutMs{60000};
std::atomic<int32_t> g_runningThreads{0};

}  // namespace

void CSearchRecordAndPlayBack::SetNoDataTimeoutForTest(uint32_t ms) { g_noDataTimeoutMs.store(ms); }

int32_t CSearchRecordAndPlayBack::RunningPlayBackThreadsForTest() { return g_runningThreads.load(); }

uint32_t CSearchRecordAndPlayBack::PlayBackKBToSeconds(const CPlayBackInfo& info, uint32_t kb) {
  const std::vector<QVNET_RECORDFILE_INFO>& files = info.m_vecFiles;
  if (files.empty()) return 0;
  uint64_t sum = 0, seconds = 0;
  for (const QVNET_RECORDFILE_INFO& e : files) {
    sum += e.size;
    const uint32_t duration = RecordSeconds(e);
    if (sum >= kb) {
      // 64 bits: a large file times a long duration does not wrap.
      if (e.size != 0) seconds += (static_cast<uint64_t>(kb) + e.size - sum) * duration / e.size;
      return ClampU32(seconds);
    }
    seconds += duration;
  }
  return ClampU32(seconds);
}

uint32_t CSearchRecordAndPlayBack::PlayBackThread(void* arg) {
  g_runningThreads.fetch_add(1);
  struct Running {
    ~Running() { g_runningThreads.fetch_sub(1); }
  } running;
  std::unique_ptr<std::shared_ptr<CPlayBackInfo>> ref(static_cast<std::shared_ptr<CPlayBackInfo>*>(arg));
  if (!ref || !*ref) return static_cast<uint32_t>(-1);
  CPlayBackInfo& info = **ref;
  // Whether the playback shows in a window: fixed before the thread starts. The render
  // itself is used only while the record is attached.
  const bool hasRender = info.m_pRender != nullptr;
  const uint32_t started = OSGetTickCount();
  bool hadData = false;
  uint8_t bytes[kReadSize];
  // Positions never go back between seeks: the counters are read one after another
  // while the engine writes, so one reading may run a little ahead of the next.
  uint32_t lastKB = 0, lastSeeks = info.m_dwSeeks.load();
  // Runs fn on the render and buffer while the record is attached; false once detached.
  auto attached = [&info](auto fn) -> bool {
    std::lock_guard<std::mutex> lock(info.m_mtxThread);
    if (info.m_bDetached) return false;
    fn();
    return true;
  };
  auto stopping = [&info] { return info.m_bStopping.load(std::memory_order_acquire); };

  for (;;) {
    if (stopping() || info.m_evtStop.Wait(0) == OS_WAIT_OBJECT_0) return 0;
    const QVNET_HANDLE handle = info.m_lHandle.load(std::memory_order_acquire);
    bool idle = false, endAfterPass = false;
    for (int32_t i = 0; i < kReadsPerPass; ++i) {
      int32_t n = 0;
      if (!attached([&] { n = info.m_pBuffer->Read(bytes, kReadSize); })) return 0;
      if (n <= 0) {
        idle = true;
        break;
      }
      hadData = true;
      if (hasRender) {
        int32_t taken = 0;
        if (!attached([&] { taken = info.m_pRender->InputData(bytes, static_cast<uint32_t>(n)); })) return 0;
        if (taken == 0) {
          idle = true;  // the player is full: the bytes stay buffered
          break;
        }
        if (info.m_pfData != nullptr) {
          info.m_pfData(handle, 0, bytes, static_cast<uint32_t>(n), info.m_dwDataUser);
          if (stopping()) return 0;
        }
        if (!attached([&] { info.m_pBuffer->Consume(n); })) return 0;
      } else if (info.m_pfData != nullptr) {
        const int32_t r = info.m_pfData(handle, 0, bytes, static_cast<uint32_t>(n), info.m_dwDataUser);
        if (stopping()) return 0;
        if (r > 0) {
          if (!attached([&] { info.m_pBuffer->Consume(n); })) return 0;
        } else if (r == 0) {
          idle = true;  // offered again after the idle pause
          break;
        } else {
          endAfterPass = true;
          break;
        }
      } else {
        if (!attached([&] { info.m_pBuffer->Consume(n); })) return 0;  // nobody takes it
        break;
      }
    }

    // Position from the byte counters: what came, less what still waits here and in
    // the player. A reading that a seek crossed is not used.
    const uint32_t seeksBefore = info.m_dwSeeks.load(std::memory_order_acquire);
    int64_t buffered = 0, backlog = 0;
    if (!attached([&] {
          buffered = info.m_pBuffer->GetDataSize();
          if (hasRender) backlog = info.m_pRender->GetBufferedSize();
        }))
      return 0;
    const int64_t played = static_cast<int64_t>(info.m_qwReceived.load(std::memory_order_acquire)) - buffered - backlog;
    const int64_t kb = played / 1024 + info.m_dwBaseKB.load(std::memory_order_acquire);
    uint32_t playedKB = kb < 0 ? 0 : (kb > 0xFFFFFFFFll ? 0xFFFFFFFFu : static_cast<uint32_t>(kb));
    const uint32_t seeks = info.m_dwSeeks.load(std::memory_order_acquire);
    if ((seeks & 1u) != 0 || seeks != seeksBefore) {
      if (endAfterPass) return 0;
      info.m_evtStop.Wait(kIdleSleepMs);
      continue;
    }
    if (seeks == lastSeeks && playedKB < lastKB) playedKB = lastKB;
    lastSeeks = seeks;
    lastKB = playedKB;

    if (info.m_pfPos != nullptr) {
      const bool byTime = !info.m_vecFiles.empty();
      if (playedKB < info.m_dwTotalKB) {
        const uint32_t done = byTime ? PlayBackKBToSeconds(info, playedKB) : playedKB;
        info.m_pfPos(handle, byTime ? info.m_dwTotalSeconds : info.m_dwTotalKB, done, info.m_dwPosUser);
        if (stopping()) return 0;
      }
      // The end flag first, then the buffer afresh: the engine writes a file's last
      // data before it marks the end, and the count read before the report above may
      // be older than the end, from before the last data came.
      bool drained = false;
      if (info.m_bEnd.load(std::memory_order_acquire) != 0) {
        int64_t left = 0;
        if (!attached([&] { left = info.m_pBuffer->GetDataSize(); })) return 0;
        drained = left == 0;
      }
      const bool silent = !hadData && OSGetTickCount() - started > g_noDataTimeoutMs.load();
      if (drained || silent) {
        bool ready = false;
        if (!attached([&] {
              ready = hasRender ? info.m_pRender->IsBufferEmpty() != 0 : info.m_pfData != nullptr;
            }))
          return 0;
        if (ready) {
          info.m_pfPos(handle, byTime ? info.m_dwTotalSeconds : info.m_dwTotalKB, 0xFFFFFFFFu, info.m_dwPosUser);
          return 0;
        }
      }
    }
    if (endAfterPass) return 0;
    if (idle) info.m_evtStop.Wait(kIdleSleepMs);
  }
}
