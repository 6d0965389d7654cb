// The index of the logged-in device list: handle -> its position in the list, for
// the handle check every per-device export runs.
//
// An open-addressing table with linear probing: a look-up reads one or two slots of
// one array (one cache line, mostly), where a node-based map reads a bucket and then
// a node elsewhere. Removal shifts the following slots back, so no tombstones pile
// up. The slot array's address is published atomically and an array replaced by a
// larger one is kept until Clear or destruction, so a thread may ask for the line of
// a handle's slot (Prefetch) before it takes the list lock; every other member is
// called under that lock.
#ifndef QV_CORE_LOGIN_INDEX_H
#define QV_CORE_LOGIN_INDEX_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "core/login_handles.h"

class CLoginIndex {
 public:
  using Position = std::list<LoginHandle>::iterator;

  CLoginIndex() { Grow(kMinCapacity); }
  CLoginIndex(const CLoginIndex&) = delete;
  CLoginIndex& operator=(const CLoginIndex&) = delete;

  // The position of a listed handle, or null.
  Position* Find(LoginHandle login) {
    if (login == 0) return nullptr;
    Slot* table = m_table.load(std::memory_order_relaxed);
    const size_t mask = m_mask;
    for (size_t i = Home(login, mask);; i = (i + 1) & mask) {
      if (table[i].key == login) return &table[i].position;
      if (table[i].key == 0) return nullptr;
    }
  }
  bool Contains(LoginHandle login) { return Find(login) != nullptr; }

  // False for handle 0, a handle already listed, or no memory.
  bool Insert(LoginHandle login, Position position) {
    if (login == 0 || Find(login) != nullptr) return false;
    if ((m_size + 1) * 2 > m_mask + 1 && !Grow((m_mask + 1) * 2)) return false;
    Slot* table = m_table.load(std::memory_order_relaxed);
    size_t i = Home(login, m_mask);
    while (table[i].key != 0) i = (i + 1) & m_mask;
    table[i].key = login;
    table[i].position = position;
    ++m_size;
    return true;
  }

  // Removes a listed handle; false when it is not listed.
  bool Erase(LoginHandle login) {
    if (login == 0) return false;
    Slot* table = m_table.load(std::memory_order_relaxed);
    size_t i = Home(login, m_mask);
    while (table[i].key != login) {
      if (table[i].key == 0) return false;
      i = (i + 1) & m_mask;
    }
    // Backward shift: every following slot of the run that may sit at i moves up.
    for (size_t j = (i + 1) & m_mask; table[j].key != 0; j = (j + 1) & m_mask) {
      const size_t home = Home(table[j].key, m_mask);
      // Slot j may move to i when its home is not in the cyclic range (i, j].
      const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (!between) {
        table[i] = table[j];
        i = j;
      }
    }
    table[i].key = 0;
    table[i].position = Position();
    --m_size;
    return true;
  }

  void Clear() {
    m_arrays.clear();
    m_size = 0;
    m_mask = 0;
    Grow(kMinCapacity);
  }

  size_t Size() const { return m_size; }

  // Without the lock: asks for the line of the handle's home slot. Never faults and
  // reads nothing of the table.
  void Prefetch(LoginHandle login) const {
    const Slot* table = m_table.load(std::memory_order_relaxed);
    const size_t mask = m_prefetchMask.load(std::memory_order_relaxed);
    __builtin_prefetch(table + Home(login, mask), 0);
  }

 private:
  static constexpr size_t kMinCapacity = 64;

  struct Slot {
    LoginHandle key = 0;
    Position position;
  };

  static size_t Home(LoginHandle login, size_t mask) {
    // Device objects are aligned: the low bits carry nothing.
    const uint64_t h = (static_cast<uint64_t>(login) >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & mask;
  }

  bool Grow(size_t capacity) {
    std::unique_ptr<Slot[]> next;
    try {
      next.reset(new Slot[capacity]);
      m_arrays.reserve(m_arrays.size() + 1);
    } catch (const std::bad_alloc&) {
      return false;
    }
    const size_t mask = capacity - 1;
    if (!m_arrays.empty()) {
      const Slot* old = m_table.load(std::memory_order_relaxed);
      for (size_t k = 0; k <= m_mask; ++k) {
        if (old[k].key == 0) continue;
        size_t i = Home(old[k].key, mask);
        while (next[i].key != 0) i = (i + 1) & mask;
        next[i] = old[k];
      }
    }
    m_table.store(next.get(), std::memory_order_relaxed);
    m_prefetchMask.store(mask, std::memory_order_relaxed);
    m_mask = mask;
    // The old arrays stay: a prefetch may still name them.
    m_arrays.push_back(std::move(next));
    return true;
  }

  std::atomic<Slot*> m_table{nullptr};
  std::atomic<size_t> m_prefetchMask{0};
  size_t m_mask = 0;
  size_t m_size = 0;
  std::vector<std::unique_ptr<Slot[]>> m_arrays;
};

#endif  // QV_CORE_LOGIN_INDEX_H
