// The message road's queue: device messages from any producer thread (engine
// callbacks, modules) to the event thread, in the order they were queued.
//
// Records come from a pool: a delivered record goes back to it, so the steady state
// allocates nothing (only a data copy longer than a record's inline room takes a
// heap block). The queue is an array of record pointers that the consumer swaps
// with its own emptied one (both keep their capacity), so the consumer walks the
// batch by index and fetches records ahead instead of chasing links. A producer
// takes the queue's lock once per record; the consumer takes every queued record in
// one step and hands them back in one step, so it locks twice per batch.
//
// A producer is told to wake the consumer only when its record went into an empty
// queue: the consumer takes the whole queue, so any record queued after that finds
// the queue empty again and wakes it.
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

  struct Record {
    LoginHandle login = 0;
    int32_t command = 0;  // QVNET_MSG_* code
    int32_t port = 0;
    uint32_t length = 0;  // bytes of the data copy, 0 for none
    char ip[32] = {};     // the device's address text, NUL-terminated
    // Filled by the consumer: the callbacks the record goes to, and whether its
    // device logged out after it was taken.
    QVNET_MESSAGE_CALLBACK callback = nullptr;
    QVNET_USER user = 0;
    QVNET_MESSAGE_CALLBACK route = nullptr;
    QVNET_USER routeUser = 0;
    bool dropped = false;
    uint8_t inlineData[kInlineData] = {};
    std::unique_ptr<uint8_t[]> heapData;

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
  // 1 when the queue was empty before (wake the consumer), 0 when queued behind
  // others, -1 when memory ran out (nothing queued).
  int Push(LoginHandle login, const char* ip, int32_t port, int32_t command, const void* data, uint32_t length);

  // The consumer (one thread): every queued record in order, in an array that stays
  // the consumer's until Recycle; *epoch receives the removal epoch it was taken at.
  const std::vector<Record*>& TakeAll(uint64_t* epoch);
  // Marks the taken records from index `from` on whose device was removed
  // (RemoveLogin) since *epoch, and brings *epoch up to date.
  void MarkRemoved(size_t from, uint64_t* epoch);
  bool RemovedSince(uint64_t epoch) const { return m_epoch.load(std::memory_order_acquire) != epoch; }
  // Hands the taken records back to the pool.
  void Recycle();

  // Drops the queued records of a device, and marks it removed for a chain the
  // consumer holds. The number dropped.
  size_t RemoveLogin(LoginHandle login);
  // Drops every queued record.
  void Clear();
  size_t Count();

 private:
  Record* NewRecordLocked();
  void SpareLocked(Record* r, std::vector<Record*>* excess);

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

  SpinLock m_mutex;
  std::vector<Record*> m_queue;  // queued, oldest first
  std::vector<Record*> m_spare;  // the pool
  std::vector<Record*> m_taken;  // the consumer's batch
  // Devices removed since the consumer's last TakeAll, with their epoch.
  std::vector<LoginHandle> m_removed;
  std::atomic<uint64_t> m_epoch{0};
};

#endif  // QV_CORE_MESSAGE_QUEUE_H
