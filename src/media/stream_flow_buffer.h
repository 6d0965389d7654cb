// StreamFlowBuffer: the byte buffer between a playback channel, whose data callback
// writes into it, and the playback thread, which reads it to feed the player or the
// host. It holds the source with a pause callback: flow control (bit 0) pauses the
// source when the buffer fills to its high mark and resumes it when it drains to its
// low mark; a seek in progress (bit 1) holds it too, and the source resumes only once
// no reason is left.
//
// One contiguous block of kCapacity bytes, allocated on the first write and kept
// until destruction; bytes move only when a write would not fit, when the write
// position passes the high mark with consumed bytes in front, or when the paused
// buffer has drained to the low mark.
//
// Every operation but GetDataSize runs under the buffer's lock, and the pause
// callback is called with that lock held: it must not call back into the buffer.
#ifndef QV_MEDIA_STREAM_FLOW_BUFFER_H
#define QV_MEDIA_STREAM_FLOW_BUFFER_H

#include <atomic>
#include <cstdint>

#include "core/sync.h"

class StreamFlowBuffer {
 public:
  // flag 1 pauses the source, 0 resumes it; the result is not used.
  typedef int32_t (*PauseCallBack)(uint8_t flag, void* user);

  static constexpr int32_t kCapacity = 0xA00000;   // 10 MiB
  static constexpr int32_t kHighMark = 0x800000;   // 8 MiB
  static constexpr int32_t kLowMark = 0x80000;     // 512 KiB
  static constexpr uint32_t kPauseFlow = 1u << 0;  // flow control
  static constexpr uint32_t kPauseSeek = 1u << 1;  // a seek in progress

  // No storage yet, positions 0, no pause reason. The callback may be null.
  StreamFlowBuffer(PauseCallBack callback, void* user);
  ~StreamFlowBuffer();
  StreamFlowBuffer(const StreamFlowBuffer&) = delete;
  StreamFlowBuffer& operator=(const StreamFlowBuffer&) = delete;

  // Appends the bytes; false for null data, a length below 1, no room (after
  // compaction) or no storage.
  bool Write(const void* data, int32_t length);
  // Copies up to length buffered bytes without consuming them; the count copied.
  int32_t Read(void* out, int32_t length);
  // Consumes count bytes that Read returned (at most what is buffered).
  void Consume(int32_t count);
  // Bytes buffered; read without the lock (it may be one operation old).
  int32_t GetDataSize() const { return m_nDataSize.load(std::memory_order_acquire); }
  // Drops everything buffered and releases flow control (a seek's hold stays).
  void Reset();
  // Takes or releases one reason (kPause*) to hold the source.
  void SetPause(uint32_t bit);
  void ClearPause(uint32_t bit);
  // Takes flow control when the buffered amount is at or above the high mark.
  void RecheckHighMark();

  // For tests: the pause reasons, whether the storage exists, and the read position.
  uint32_t GetPauseMask();
  bool HasStorage();
  int32_t GetReadPosForTest();

 private:
  // Under the lock.
  void SetPauseLocked(uint32_t bit);
  void ClearPauseLocked(uint32_t bit);
  void CheckMarks();
  void Compact();
  void Publish() { m_nDataSize.store(m_nWrite - m_nRead, std::memory_order_release); }

  PauseCallBack m_pfPause;
  void* m_pUser;
  COSCriticalSection m_cs;
  uint8_t* m_pStorage = nullptr;
  int32_t m_nCapacity = 0, m_nHighMark = 0, m_nLowMark = 0;
  int32_t m_nRead = 0, m_nWrite = 0;
  uint32_t m_dwPauseMask = 0;
  std::atomic<int32_t> m_nDataSize{0};
};

#endif  // QV_MEDIA_STREAM_FLOW_BUFFER_H
