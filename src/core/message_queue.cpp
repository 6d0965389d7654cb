#include "core/message_queue.h"

#include <algorithm>
#include <cstring>
#include <new>

CMessageQueue::~CMessageQueue() {
  for (Record* r : m_queue) delete r;
  for (Record* r : m_spare) delete r;
  for (Record* r : m_taken) delete r;
}

CMessageQueue::Record* CMessageQueue::NewRecordLocked() {
  if (!m_spare.empty()) {
    Record* r = m_spare.back();
    m_spare.pop_back();
    return r;
  }
  return new (std::nothrow) Record;  // only until the pool has grown to the load
}

void CMessageQueue::SpareLocked(Record* r, std::vector<Record*>* excess) {
  if (m_spare.size() < kMaxSpare) {
    try {
      m_spare.push_back(r);
      return;
    } catch (const std::bad_alloc&) {
    }
  }
  excess->push_back(r);  // reserved by the caller
}

int CMessageQueue::Push(LoginHandle login, const char* ip, int32_t port, int32_t command, const void* data,
                        uint32_t length) {
  if (data == nullptr) length = 0;
  // A long copy is made before the lock is taken.
  std::unique_ptr<uint8_t[]> heap;
  if (length > kInlineData) {
    heap.reset(new (std::nothrow) uint8_t[length]);
    if (!heap) return -1;
    std::memcpy(heap.get(), data, length);
  }
  const size_t ipLength = ip != nullptr ? strnlen(ip, sizeof(Record::ip) - 1) : 0;

  std::lock_guard<SpinLock> lock(m_mutex);
  Record* r = NewRecordLocked();
  if (r == nullptr) return -1;
  try {
    m_queue.push_back(r);  // grows only until it has the capacity of the load
  } catch (const std::bad_alloc&) {
    if (m_spare.size() < m_spare.capacity()) {
      m_spare.push_back(r);
    } else {
      delete r;
    }
    return -1;
  }
  r->login = login;
  r->command = command;
  r->port = port;
  r->length = length;
  std::memcpy(r->ip, ip != nullptr ? ip : "", ipLength);
  std::memset(r->ip + ipLength, 0, sizeof(r->ip) - ipLength);
  r->callback = nullptr;
  r->user = 0;
  r->route = nullptr;
  r->routeUser = 0;
  r->dropped = false;
  if (heap) {
    r->heapData = std::move(heap);
  } else if (length > 0) {
    std::memcpy(r->inlineData, data, length);
  }
  return m_queue.size() == 1 ? 1 : 0;
}

const std::vector<CMessageQueue::Record*>& CMessageQueue::TakeAll(uint64_t* epoch) {
  std::lock_guard<SpinLock> lock(m_mutex);
  // The consumer's array is empty (Recycle emptied it): the two trade places.
  m_taken.swap(m_queue);
  // Removals before this point have taken their records out of the queue already.
  m_removed.clear();
  if (epoch != nullptr) *epoch = m_epoch.load(std::memory_order_relaxed);
  return m_taken;
}

void CMessageQueue::MarkRemoved(size_t from, uint64_t* epoch) {
  if (!RemovedSince(*epoch)) return;
  std::lock_guard<SpinLock> lock(m_mutex);
  for (size_t i = from; i < m_taken.size(); ++i) {
    Record* r = m_taken[i];
    if (std::find(m_removed.begin(), m_removed.end(), r->login) != m_removed.end()) r->dropped = true;
  }
  *epoch = m_epoch.load(std::memory_order_relaxed);
}

void CMessageQueue::Recycle() {
  if (m_taken.empty()) return;
  // Heap copies are released outside the lock.
  for (Record* r : m_taken) r->heapData.reset();
  std::vector<Record*> excess;
  excess.reserve(m_taken.size());
  {
    std::lock_guard<SpinLock> lock(m_mutex);
    for (Record* r : m_taken) SpareLocked(r, &excess);
  }
  m_taken.clear();
  for (Record* r : excess) delete r;
}

size_t CMessageQueue::RemoveLogin(LoginHandle login) {
  std::vector<Record*> excess;
  size_t dropped = 0;
  {
    std::lock_guard<SpinLock> lock(m_mutex);
    excess.reserve(m_queue.size());
    size_t kept = 0;
    for (size_t i = 0; i < m_queue.size(); ++i) {
      Record* r = m_queue[i];
      if (r->login == login) {
        r->heapData.reset();
        SpareLocked(r, &excess);
        ++dropped;
      } else {
        m_queue[kept++] = r;
      }
    }
    m_queue.resize(kept);
    try {
      m_removed.push_back(login);
    } catch (const std::bad_alloc&) {
      // Without the note a batch the consumer holds may still deliver the device's
      // records; the queue itself is clean.
    }
    m_epoch.fetch_add(1, std::memory_order_release);
  }
  for (Record* r : excess) delete r;
  return dropped;
}

void CMessageQueue::Clear() {
  std::vector<Record*> excess;
  {
    std::lock_guard<SpinLock> lock(m_mutex);
    excess.reserve(m_queue.size());
    for (Record* r : m_queue) {
      r->heapData.reset();
      SpareLocked(r, &excess);
    }
    m_queue.clear();
  }
  for (Record* r : excess) delete r;
}

size_t CMessageQueue::Count() {
  std::lock_guard<SpinLock> lock(m_mutex);
  return m_queue.size();
}
