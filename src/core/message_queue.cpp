#include "core/message_queue.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>
#include <new>

#include "platform/debug_output.h"

CMessageQueue::~CMessageQueue() {
  for (Record* r : m_queue) delete r;
  for (Record* r : m_spare) delete r;
  for (Record* r : m_taken) delete r;
}

namespace {

// Each producing thread keeps a few spare records of its own: it fills a record
// before it takes the queue's lock and takes spares from the pool a handful at a
// time, so the lock is held only to queue the record. Records belong to no queue:
// any may serve any queue; a thread's spares go when it ends.
struct ThreadRecords {
  std::vector<CMessageQueue::Record*> spare;
  ~ThreadRecords() {
    for (CMessageQueue::Record* r : spare) delete r;
  }
};
thread_local ThreadRecords t_records;
constexpr size_t kThreadSpare = 32;

}  // namespace

CMessageQueue::Record* CMessageQueue::NewRecord() {
  std::vector<Record*>& mine = t_records.spare;
  if (mine.empty()) {
    try {
      mine.reserve(kThreadSpare);
    } catch (const std::bad_alloc&) {
      return new (std::nothrow) Record;
    }
    std::lock_guard<SpinLock> lock(m_mutex);
    const size_t n = std::min(kThreadSpare, m_spare.size());
    mine.insert(mine.end(), m_spare.end() - static_cast<std::ptrdiff_t>(n), m_spare.end());
    m_spare.resize(m_spare.size() - n);
  }
  if (mine.empty()) return new (std::nothrow) Record;  // only until the pool has grown to the load
  Record* r = mine.back();
  mine.pop_back();
  return r;
}

void CMessageQueue::KeepRecord(Record* r) {
  std::vector<Record*>& mine = t_records.spare;
  if (mine.size() < mine.capacity()) {
    mine.push_back(r);
  } else {
    delete r;
  }
}

bool CMessageQueue::SpareLocked(Record* r) {
  if (m_spare.size() >= kMaxSpare) return false;
  try {
    m_spare.push_back(r);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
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

  Record* r = NewRecord();
  if (r == nullptr) return -1;
  r->login = login;
  r->command = command;
  r->port = port;
  r->length = length;
  r->dropped = false;
  std::memcpy(r->ip, ip != nullptr ? ip : "", ipLength);
  std::memset(r->ip + ipLength, 0, sizeof(r->ip) - ipLength);
  if (heap) {
    r->heapData = std::move(heap);
  } else if (length > 0) {
    std::memcpy(r->inlineData, data, length);
  }

  int wake = 0;
  Record* dropped = nullptr;
  bool droppedKept = true;
  int32_t droppedCommand = 0;
  bool queued = true;
  {
    std::lock_guard<SpinLock> lock(m_mutex);
    try {
      m_queue.push_back(r);  // grows only until it has the capacity of the load
    } catch (const std::bad_alloc&) {
      queued = false;
    }
    if (queued) {
      // No device can stand above the bound while the queue holds no more records
      // than it: the devices are counted from there on, until the consumer takes
      // them. Without room for the count the record is kept uncounted.
      DeviceCount* count = nullptr;
      if (m_counting) {
        count = CountOfLocked(login);
        if (count != nullptr) ++count->queued;
      } else if (LiveLocked() > kMaxPerDevice) {
        RecountLocked();
        count = CountOfLocked(login);
      }
      if (count != nullptr && count->queued > kMaxPerDevice) {
        dropped = BoundDeviceLocked(count);
        if (dropped != nullptr) {
          // Its copy goes outside the lock; the record itself back to the pool.
          droppedCommand = dropped->command;
          heap = std::move(dropped->heapData);
          droppedKept = SpareLocked(dropped);
        }
      }
      const size_t live = LiveLocked();
      // A consumer handing a batch on takes this record right after (Recycle tells it).
      wake = live == 1 && !m_draining ? 1 : 0;
    }
  }
  if (!queued) {
    // The record that could not be queued: its copy goes, the record stays spare.
    r->heapData.reset();
    KeepRecord(r);
    return -1;
  }
  if (dropped != nullptr) {
    if (!droppedKept) delete dropped;
    heap.reset();
    QvDebugOutputF("QVNET message queue: device 0x%" PRIxPTR " holds %u messages, its oldest (0x%x) dropped",
                   static_cast<uintptr_t>(login), static_cast<unsigned>(kMaxPerDevice),
                   static_cast<unsigned>(droppedCommand));
  }
  return wake;
}

namespace {

size_t CountHome(LoginHandle login, size_t mask) {
  // Handles are aligned addresses: the low bits carry nothing.
  const uint64_t h = (static_cast<uint64_t>(login) >> 4) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> 32) & mask;
}

}  // namespace

CMessageQueue::DeviceCount* CMessageQueue::CountOfLocked(LoginHandle login) {
  if ((m_countsUsed + 1) * 2 > m_counts.size() && !GrowCountsLocked()) return nullptr;
  const size_t mask = m_counts.size() - 1;
  for (size_t i = CountHome(login, mask);; i = (i + 1) & mask) {
    DeviceCount& entry = m_counts[i];
    if (entry.generation != m_generation) {
      entry = DeviceCount{login, m_generation, 0, 0};
      ++m_countsUsed;
      return &entry;
    }
    if (entry.login == login) return &entry;
  }
}

bool CMessageQueue::GrowCountsLocked() {
  std::vector<DeviceCount> next;
  try {
    next.resize(m_counts.empty() ? 64 : m_counts.size() * 2);
  } catch (const std::bad_alloc&) {
    return false;
  }
  const size_t mask = next.size() - 1;
  for (const DeviceCount& entry : m_counts) {
    if (entry.generation != m_generation) continue;
    size_t i = CountHome(entry.login, mask);
    while (next[i].generation == m_generation) i = (i + 1) & mask;
    next[i] = entry;
  }
  m_counts.swap(next);
  return true;
}

void CMessageQueue::ResetCountsLocked() {
  m_counting = false;
  m_countsUsed = 0;
  if (++m_generation == 0) {
    // After 2^32 generations the old marks could look current again.
    for (DeviceCount& entry : m_counts) entry.generation = 0;
    m_generation = 1;
  }
}

void CMessageQueue::RecountLocked() {
  ResetCountsLocked();
  for (const Record* r : m_queue) {
    if (r == nullptr) continue;
    DeviceCount* count = CountOfLocked(r->login);
    if (count != nullptr) ++count->queued;
  }
  m_counting = true;
}

CMessageQueue::Record* CMessageQueue::BoundDeviceLocked(DeviceCount* count) {
  const LoginHandle login = count->login;
  Record* oldest = nullptr;
  for (size_t i = count->oldest; i < m_queue.size(); ++i) {
    Record* r = m_queue[i];
    if (r == nullptr || r->login != login) continue;
    oldest = r;
    m_queue[i] = nullptr;
    ++m_holes;
    --count->queued;
    count->oldest = i + 1;
    break;
  }
  if (m_holes > m_queue.size() / 2) {
    // The gaps go once they fill half the array: the array stays bounded with the
    // records, and each record moves a bounded number of times.
    m_queue.erase(std::remove(m_queue.begin(), m_queue.end(), nullptr), m_queue.end());
    m_holes = 0;
    for (DeviceCount& entry : m_counts) entry.oldest = 0;
  }
  return oldest;
}

const std::vector<CMessageQueue::Record*>& CMessageQueue::TakeAll(uint64_t* epoch) {
  size_t holes = 0;
  {
    std::lock_guard<SpinLock> lock(m_mutex);
    // The consumer's array is empty (Recycle emptied it): the two trade places.
    m_taken.swap(m_queue);
    holes = m_holes;
    m_holes = 0;
    m_draining = m_taken.size() > holes;
    ResetCountsLocked();
    // Removals before this point have taken their records out of the queue already.
    m_removed.clear();
    if (epoch != nullptr) *epoch = m_epoch.load(std::memory_order_relaxed);
  }
  // The gaps of dropped records go on the consumer's side.
  if (holes != 0) m_taken.erase(std::remove(m_taken.begin(), m_taken.end(), nullptr), m_taken.end());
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

bool CMessageQueue::Recycle() {
  if (m_taken.empty()) return false;
  // Heap copies are released outside the lock (a record without one is only read).
  for (Record* r : m_taken) {
    if (r->heapData) r->heapData.reset();
  }
  size_t kept = 0;
  bool more = false;
  {
    std::lock_guard<SpinLock> lock(m_mutex);
    while (kept < m_taken.size() && SpareLocked(m_taken[kept])) ++kept;
    m_draining = false;
    more = LiveLocked() != 0;
  }
  // Those the pool had no room for.
  for (size_t i = kept; i < m_taken.size(); ++i) delete m_taken[i];
  m_taken.clear();
  return more;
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
      if (r == nullptr) continue;
      if (r->login == login) {
        r->heapData.reset();
        if (!SpareLocked(r)) excess.push_back(r);
        ++dropped;
      } else {
        m_queue[kept++] = r;
      }
    }
    m_queue.resize(kept);
    m_holes = 0;
    // The positions moved.
    if (m_counting) RecountLocked();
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
      if (r == nullptr) continue;
      r->heapData.reset();
      if (!SpareLocked(r)) excess.push_back(r);
    }
    m_queue.clear();
    m_holes = 0;
    ResetCountsLocked();
  }
  for (Record* r : excess) delete r;
}

size_t CMessageQueue::Count() {
  std::lock_guard<SpinLock> lock(m_mutex);
  return LiveLocked();
}
