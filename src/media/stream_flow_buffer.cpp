#include "media/stream_flow_buffer.h"

#include <cstring>
#include <new>

StreamFlowBuffer::StreamFlowBuffer(PauseCallBack callback, void* user) : m_pfPause(callback), m_pUser(user) {}

StreamFlowBuffer::~StreamFlowBuffer() { delete[] m_pStorage; }

void StreamFlowBuffer::SetPauseLocked(uint32_t bit) {
  if (m_dwPauseMask == 0 && m_pfPause != nullptr) m_pfPause(1, m_pUser);
  m_dwPauseMask |= bit;
}

void StreamFlowBuffer::ClearPauseLocked(uint32_t bit) {
  m_dwPauseMask &= ~bit;
  if (m_dwPauseMask == 0 && m_pfPause != nullptr) m_pfPause(0, m_pUser);
}

void StreamFlowBuffer::Compact() {
  if (m_nRead == 0) return;
  const int32_t n = m_nWrite - m_nRead;
  if (n > 0) std::memmove(m_pStorage, m_pStorage + m_nRead, static_cast<size_t>(n));
  m_nWrite = n;
  m_nRead = 0;
}

void StreamFlowBuffer::CheckMarks() {
  if ((m_dwPauseMask & kPauseFlow) != 0) {
    if (m_nWrite - m_nRead <= m_nLowMark) {
      Compact();
      if ((m_dwPauseMask & kPauseFlow) != 0) ClearPauseLocked(kPauseFlow);
    }
  } else if (m_pStorage != nullptr && m_nWrite >= m_nHighMark) {
    SetPauseLocked(kPauseFlow);
  }
  Publish();
}

bool StreamFlowBuffer::Write(const void* data, int32_t length) {
  if (data == nullptr || length < 1) return false;
  COSAutoLock lock(m_cs);
  if (m_pStorage == nullptr) {
    m_pStorage = new (std::nothrow) uint8_t[kCapacity];
    if (m_pStorage == nullptr) return false;  // refused; a later write tries again
    m_nCapacity = kCapacity;
    m_nHighMark = kHighMark;
    m_nLowMark = kLowMark;
    m_nRead = m_nWrite = 0;
    // The pause reasons stay: a seek's hold taken before the first byte came still
    // holds the source (the mask is 0 from construction otherwise).
  }
  // 64-bit sums: a length near the 32-bit limit must not wrap past the capacity.
  if (static_cast<int64_t>(m_nWrite) + length > m_nCapacity) {
    if (m_nRead == 0) {
      CheckMarks();
      return false;
    }
    Compact();
    if (static_cast<int64_t>(m_nWrite) + length >= m_nCapacity) {
      CheckMarks();
      return false;
    }
  }
  std::memcpy(m_pStorage + m_nWrite, data, static_cast<size_t>(length));
  m_nWrite += length;
  if (m_nWrite >= m_nHighMark && m_nRead != 0) Compact();
  CheckMarks();
  return true;
}

int32_t StreamFlowBuffer::Read(void* out, int32_t length) {
  if (out == nullptr || length < 1) return 0;
  COSAutoLock lock(m_cs);
  const int32_t buffered = m_nWrite - m_nRead;
  const int32_t n = buffered < length ? buffered : length;
  if (n > 0) std::memcpy(out, m_pStorage + m_nRead, static_cast<size_t>(n));
  CheckMarks();
  return n > 0 ? n : 0;
}

void StreamFlowBuffer::Consume(int32_t count) {
  COSAutoLock lock(m_cs);
  // Never past what is buffered: the positions stay inside the storage.
  if (count > 0) m_nRead += count < m_nWrite - m_nRead ? count : m_nWrite - m_nRead;
  CheckMarks();
}

void StreamFlowBuffer::Reset() {
  COSAutoLock lock(m_cs);
  m_nRead = m_nWrite = 0;
  if ((m_dwPauseMask & kPauseFlow) != 0) ClearPauseLocked(kPauseFlow);
  CheckMarks();
}

void StreamFlowBuffer::SetPause(uint32_t bit) {
  COSAutoLock lock(m_cs);
  SetPauseLocked(bit);
}

void StreamFlowBuffer::ClearPause(uint32_t bit) {
  COSAutoLock lock(m_cs);
  ClearPauseLocked(bit);
}

void StreamFlowBuffer::RecheckHighMark() {
  COSAutoLock lock(m_cs);
  if (m_pStorage != nullptr && m_nWrite - m_nRead >= m_nHighMark) SetPauseLocked(kPauseFlow);
}

uint32_t StreamFlowBuffer::GetPauseMask() {
  COSAutoLock lock(m_cs);
  return m_dwPauseMask;
}

bool StreamFlowBuffer::HasStorage() {
  COSAutoLock lock(m_cs);
  return m_pStorage != nullptr;
}

int32_t StreamFlowBuffer::GetReadPosForTest() {
  COSAutoLock lock(m_cs);
  return m_nRead;
}
