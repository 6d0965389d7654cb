// Interlocked operations on 32-bit counters and flags shared between threads.
#ifndef QV_PLATFORM_OS_ATOMIC_H
#define QV_PLATFORM_OS_ATOMIC_H

#include <atomic>
#include <cstdint>

// Atomic increment / decrement; both return the new value (wrapping).
inline int32_t OSInterlockedIncrement(std::atomic<int32_t>* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p->fetch_add(1, std::memory_order_acq_rel)) + 1u);
}
inline int32_t OSInterlockedDecrement(std::atomic<int32_t>* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p->fetch_sub(1, std::memory_order_acq_rel)) - 1u);
}
inline uint32_t OSInterlockedIncrement(std::atomic<uint32_t>* p) {
  return p->fetch_add(1u, std::memory_order_acq_rel) + 1u;
}
inline uint32_t OSInterlockedDecrement(std::atomic<uint32_t>* p) {
  return p->fetch_sub(1u, std::memory_order_acq_rel) - 1u;
}

// Adds a value and returns the value before the addition.
inline int32_t OSInterlockedExchangeAdd(std::atomic<int32_t>* p, int32_t v) {
  return p->fetch_add(v, std::memory_order_acq_rel);
}

// Stores a value atomically (release order: writes made before it are visible to
// a thread that reads the value with OSInterlockedGet).
inline void OSInterlockedSet(std::atomic<int32_t>* p, int32_t v) { p->store(v, std::memory_order_release); }
inline void OSInterlockedSet(std::atomic<uint32_t>* p, uint32_t v) { p->store(v, std::memory_order_release); }

// Reads a value atomically (acquire order).
inline int32_t OSInterlockedGet(const std::atomic<int32_t>* p) { return p->load(std::memory_order_acquire); }
inline uint32_t OSInterlockedGet(const std::atomic<uint32_t>* p) { return p->load(std::memory_order_acquire); }

// Stores a value and returns the previous one.
inline int32_t OSInterlockedExchange(std::atomic<int32_t>* p, int32_t v) {
  return p->exchange(v, std::memory_order_acq_rel);
}

// Stores `exchange` when the value equals `comparand`; returns the value found.
inline int32_t OSInterlockedCompareExchange(std::atomic<int32_t>* p, int32_t exchange, int32_t comparand) {
  p->compare_exchange_strong(comparand, exchange, std::memory_order_acq_rel, std::memory_order_acquire);
  return comparand;
}

#endif
