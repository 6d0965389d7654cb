// A re-entrant lock that, like the host's critical sections, records its owning
// thread, with one extra: the record can be cleared on entry, so that a thread
// other than the one that entered may leave it.
#ifndef QV_PLATFORM_OS_SECTION_H
#define QV_PLATFORM_OS_SECTION_H

#include <condition_variable>
#include <cstdint>
#include <mutex>

class OSOwnerSection {
 public:
  OSOwnerSection() = default;
  OSOwnerSection(const OSOwnerSection&) = delete;
  OSOwnerSection& operator=(const OSOwnerSection&) = delete;

  // Enters the section, waiting while another thread holds it. The thread that
  // owns it enters again at once (each entry needs one Leave). With keepOwner
  // false the owner is forgotten right after entry: the section is then held by
  // nobody in particular, any thread may leave it, and a further Enter waits
  // (also on the thread that entered).
  void Enter(bool keepOwner = true);
  // Enters only when that needs no wait; true when entered.
  bool TryEnter(bool keepOwner = true);
  // Leaves the section once; the last leave frees it. Leaving a section that is
  // not held does nothing.
  void Leave();
  // True while any thread holds the section.
  bool IsHeld() const;

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_cv;
  uint32_t m_owner = 0;  // thread id, 0 = no recorded owner
  uint32_t m_depth = 0;  // entries not yet left
};

#endif
