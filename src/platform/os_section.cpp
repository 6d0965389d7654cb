#include "platform/os_section.h"

#include "platform/os_thread.h"

void OSOwnerSection::Enter(bool keepOwner) {
  const uint32_t self = OSGetCurrentThreadId();
  std::unique_lock<std::mutex> lock(m_mutex);
  if (m_depth > 0 && m_owner == self) {
    ++m_depth;
    return;
  }
  m_cv.wait(lock, [this] { return m_depth == 0; });
  m_depth = 1;
  m_owner = keepOwner ? self : 0;
}

bool OSOwnerSection::TryEnter(bool keepOwner) {
  const uint32_t self = OSGetCurrentThreadId();
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_depth > 0 && m_owner == self) {
    ++m_depth;
    return true;
  }
  if (m_depth != 0) return false;
  m_depth = 1;
  m_owner = keepOwner ? self : 0;
  return true;
}

void OSOwnerSection::Leave() {
  // Notified under the lock: the next owner may destroy the section right after.
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_depth == 0) return;
  if (--m_depth == 0) {
    m_owner = 0;
    m_cv.notify_one();
  }
}

bool OSOwnerSection::IsHeld() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_depth != 0;
}
