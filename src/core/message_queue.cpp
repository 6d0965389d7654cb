#include "core/message_queue.h"

#include <algorithm>
#include <cstring>
#include <new>

CMessageQueue::~CMessageQueue() {
  std::vector<Record*> all;
  for (Record* r = m_head; r != nullptr; r = r->next) all.push_back(r);
  for (Record* r = m_spare; r != nullptr; r = r->next) all.push_back(r);
  for (Record* r : all) delete r;
}

CMessageQueue::Record* CMessageQueue::NewRecordLocked() {
  Record* r = m_spare;
  if (r != nullptr) {
    m_spare = r->next;
    --m_spareCount;
    return r;
  }
  return new (std::nothrow) Record;  // only until the pool has grown to the load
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
  r->next = nullptr;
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
  const bool wasEmpty = m_head == nullptr;
  if (wasEmpty) {
    m_head = r;
  } else {
    m_tail->next = r;
  }
  m_tail = r;
  ++m_count;
  return wasEmpty ? 1 : 0;
}

CMessageQueue::Record* CMessageQueue::TakeAll(uint64_t* epoch) {
  std::lock_guard<SpinLock> lock(m_mutex);
  Record* chain = m_head;
  m_head = m_tail = nullptr;
  m_count = 0;
  // Removals before this point have taken their records out of the queue already.
  m_removed.clear();
  if (epoch != nullptr) *epoch = m_epoch.load(std::memory_order_relaxed);
  return chain;
}

void CMessageQueue::MarkRemoved(Record* chain, uint64_t* epoch) {
  if (!RemovedSince(*epoch)) return;
  std::lock_guard<SpinLock> lock(m_mutex);
  for (Record* r = chain; r != nullptr; r = r->next) {
    if (std::find(m_removed.begin(), m_removed.end(), r->login) != m_removed.end()) r->dropped = true;
  }
  *epoch = m_epoch.load(std::memory_order_relaxed);
}

void CMessageQueue::FreeChainLocked(Record* chain, std::vector<Record*>* excess) {
  while (chain != nullptr) {
    Record* next = chain->next;
    if (m_spareCount < kMaxSpare) {
      chain->next = m_spare;
      m_spare = chain;
      ++m_spareCount;
    } else {
      excess->push_back(chain);
    }
    chain = next;
  }
}

void CMessageQueue::Recycle(Record* chain) {
  if (chain == nullptr) return;
  // Heap copies are released outside the lock.
  for (Record* r = chain; r != nullptr; r = r->next) r->heapData.reset();
  std::vector<Record*> excess;
  {
    std::lock_guard<SpinLock> lock(m_mutex);
    FreeChainLocked(chain, &excess);
  }
  for (Record* r : excess) delete r;
}

size_t CMessageQueue::RemoveLogin(LoginHandle login) {
  std::vector<Record*> excess;
  size_t dropped = 0;
  {
    std::lock_guard<SpinLock> lock(m_mutex);
    Record* kept = nullptr;
    Record* keptTail = nullptr;
    Record* gone = nullptr;
    for (Record* r = m_head; r != nullptr;) {
      Record* next = r->next;
      if (r->login == login) {
        r->heapData.reset();
        r->next = gone;
        gone = r;
        ++dropped;
      } else {
        r->next = nullptr;
        if (keptTail == nullptr) {
          kept = r;
        } else {
          keptTail->next = r;
        }
        keptTail = r;
      }
      r = next;
    }
    m_head = kept;
    m_tail = keptTail;
    m_count -= dropped;
    FreeChainLocked(gone, &excess);
    try {
      m_removed.push_back(login);
    } catch (const std::bad_alloc&) {
      // Without the note a chain the consumer holds may still deliver the device's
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
    for (Record* r = m_head; r != nullptr; r = r->next) r->heapData.reset();
    FreeChainLocked(m_head, &excess);
    m_head = m_tail = nullptr;
    m_count = 0;
  }
  for (Record* r : excess) delete r;
}

size_t CMessageQueue::Count() {
  std::lock_guard<SpinLock> lock(m_mutex);
  return m_count;
}
