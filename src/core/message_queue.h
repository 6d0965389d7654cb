// The message road's queue: device messages from any producer thread (engine
// callbacks, modules) to the event thread, in the order they were queued.
//
// Records come from a pool: a delivered record goes back to it, so the steady state
// allocates nothing (only a data copy longer than a record's inline room takes a
// heap block). The queue is an array of record pointers that the consumer swaps
// with its own emptied one (both keep their capacity), so the consumer walks the
// batch by index and fetches records ahead instead of chasing links. A producer
// takes the queue's lock once per record; the consumer takes every queued record in
// one step and hands them back in one step, so it locks twice per batch. Producers
// write a record and the consumer only reads it (what the consumer works out per
// record it keeps in an array of its own), and what the producers touch lies on
// other cache lines than what the consumer reads per record, so a record costs each
// side no more cache-line transfers than it must.
//
// A producer is told to wake the consumer only when its record went into an empty
// queue while the consumer is not handing a batch on: the consumer takes the whole
// queue, so a record queued while it waits finds the queue empty and wakes it, and
// the records queued while it hands a batch on are its next batch (Recycle tells it
// they are there). A burst so costs a wake per batch, not per record.
//
// The queue holds at most kMaxPerDevice records of one device: a device that floods
// messages while the host's message callback is slow loses its oldest queued ones
// (each with a debug line) instead of growing the memory without bound.
#ifndef QV_CORE_MESSAGE_QUEUE_H
#define QV_CORE_MESSAGE_QUEUE_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/login_handles.h"
#include "qvnetsdk.h"

class CMessageQueue {
 public:
  // Data copies up to this many bytes live inside the record (a configuration
  // change carries 16).
  static constexpr uint32_t kInlineData = 16;
  // Spare records kept beyond this many are freed.
  static constexpr size_t kMaxSpare = 8192;
  // Records of one device the queue holds at most, far more than a device sends
  // while the host takes its messages; past it the device's oldest queued record goes.
  static constexpr uint32_t kMaxPerDevice = 4096;

  // One queued message. Its first cache line holds all of a message without data.
  struct alignas(64) Record {
    LoginHandle login = 0;
    int32_t command = 0;  // QVNET_MSG_* code
    int32_t port = 0;
    uint32_t length = 0;  // bytes of the data copy, 0 for none
    // Set by the consumer: the record's device was removed after the record was taken.
    bool dropped = false;
    std::unique_ptr<uint8_t[]> heapData;
    char ip[32] = {};  // the device's address text, NUL-terminated
    uint8_t inlineData[kInlineData] = {};

    const char* Data() const {
      if (length == 0) return nullptr;
      return reinterpret_cast<const char*>(heapData ? heapData.get() : inlineData);
    }
  };

  CMessageQueue() = default;
  ~CMessageQueue();
  CMessageQueue(const CMessageQueue&) = delete;
  CMessageQueue& operator=(const CMessageQueue&) = delete;

  // Queues a message with a copy of the data (the address cut to 31 characters).
  // 1 when the queue was empty before and the consumer holds no batch (wake the
  // consumer), 0 when queued behind others or for the consumer's next batch, -1 when
  // memory ran out (nothing queued).
  int Push(LoginHandle login, const char* ip, int32_t port, int32_t command, const void* data, uint32_t length);

  // The consumer (one thread): every queued record in order, in an array that stays
  // the consumer's until Recycle; *epoch receives the removal epoch it was taken at.
  const std::vector<Record*>& TakeAll(uint64_t* epoch);
  // Marks the taken records from index `from` on whose device was removed
  // (RemoveLogin) since *epoch, and brings *epoch up to date.
  void MarkRemoved(size_t from, uint64_t* epoch);
  bool RemovedSince(uint64_t epoch) const { return m_epoch.load(std::memory_order_acquire) != epoch; }
  // Hands the taken records back to the pool. True when records were queued
  // meanwhile: they woke nobody, the consumer takes them next.
  bool Recycle();

  // Drops the queued records of a device, and marks it removed for a chain the
  // consumer holds. The number dropped.
  size_t RemoveLogin(LoginHandle login);
  // Drops every queued record.
  void Clear();
  size_t Count();

 private:
  // A device's records in the queue: an open-addressing table whose entries belong
  // to the current generation; a new generation (every batch the consumer takes)
  // empties it at once. Entries of neighbouring devices share no more than a cache
  // line between two of them.
  struct alignas(32) DeviceCount {
    LoginHandle login = 0;
    uint32_t generation = 0;  // the entry is free unless this is the current one
    uint32_t queued = 0;
    size_t oldest = 0;  // no record of the device lies before this index of the queue
  };

  // A spare record for the calling producer (its own spares first), or a new one;
  // null when memory ran out. Without the lock.
  Record* NewRecord();
  // Takes back a record NewRecord gave that was not queued.
  void KeepRecord(Record* r);
  // Keeps a record in the pool; false when the pool is full (the caller frees it
  // once the lock is released).
  bool SpareLocked(Record* r);
  // The device's entry (made when it has none); null when the table cannot grow.
  DeviceCount* CountOfLocked(LoginHandle login);
  bool GrowCountsLocked();
  void ResetCountsLocked();
  // Counts the queue again (after its records moved).
  void RecountLocked();
  // With the new record of the entry's device counted: the device's oldest record,
  // taken out of the queue, when the device now holds more than kMaxPerDevice; else
  // null.
  Record* BoundDeviceLocked(DeviceCount* count);
  size_t LiveLocked() const { return m_queue.size() - m_holes; }

  // The lock is held for a few dozen instructions at a time: a spin lock that
  // yields when it has to wait longer keeps producers and the consumer out of the
  // kernel.
  class SpinLock {
   public:
    void lock() {
      for (uint32_t spins = 0; m_locked.exchange(true, std::memory_order_acquire);) {
        while (m_locked.load(std::memory_order_relaxed)) {
          if (++spins < 64) {
            Pause();
          } else {
            std::this_thread::yield();
          }
        }
      }
    }
    void unlock() { m_locked.store(false, std::memory_order_release); }

   private:
    static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
    std::atomic<bool> m_locked{false};
  };

  // What producers touch, under the lock.
  alignas(64) SpinLock m_mutex;
  std::vector<Record*> m_queue;  // queued, oldest first; null where a record was dropped
  size_t m_holes = 0;            // null entries of m_queue
  std::vector<Record*> m_spare;  // the pool
  bool m_draining = false;       // the consumer holds a batch taken from the queue
  bool m_counting = false;            // the devices are counted (the queue passed the bound)
  std::vector<DeviceCount> m_counts;  // power-of-two size, or empty
  size_t m_countsUsed = 0;             // entries of the current generation
  uint32_t m_generation = 1;
  // Devices removed since the consumer's last TakeAll, with their epoch.
  std::vector<LoginHandle> m_removed;

  // The consumer's batch (its thread only).
  alignas(64) std::vector<Record*> m_taken;
  // Read by the consumer per record, written only by removals.
  alignas(64) std::atomic<uint64_t> m_epoch{0};
};

#endif  // QV_CORE_MESSAGE_QUEUE_H
