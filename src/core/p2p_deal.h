// P2P device-state polling: the reachability of devices named by their P2P id,
// polled on one thread of the module; the host hears of each change.
#ifndef QV_CORE_P2P_DEAL_H
#define QV_CORE_P2P_DEAL_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/sync.h"
#include "qvnetsdk.h"

class CManager;

class CP2PDeal {
 public:
  static constexpr int32_t kMaxInterval = 60000;

  explicit CP2PDeal(CManager* manager) : m_pManager(manager) {}
  ~CP2PDeal();
  CP2PDeal(const CP2PDeal&) = delete;
  CP2PDeal& operator=(const CP2PDeal&) = delete;

  CManager* Manager() const { return m_pManager; }

  // Adds an id once (null or empty: nothing) and starts the poll thread when a
  // callback and a positive interval are set and none runs.
  void Listen(const char* id);
  // Stores the callback, its user word and the interval (capped at 60000 ms; 0
  // pauses a running thread). Starts nothing.
  void SetStateCallBack(QVNET_P2P_STATE_CALLBACK callback, QVNET_USER user, int32_t interval);
  // Removes one id (1, or 0 when not listed), or with a null id or a stop flag every
  // id (1). A stop flag also ends the thread (joined, except from inside the
  // callback, where it ends on its own once the callback returns) and clears the
  // callback and interval.
  int32_t StopListen(const char* id, int32_t stop);

  // Test support: the state kept for an id (-2 when it is not listed), the count, and
  // the passes the poll thread has made through its loop (paused ones included).
  int32_t GetStateForTest(const char* id);
  size_t GetIdCountForTest();
  bool IsThreadRunningForTest();
  uint64_t GetPassesForTest() const { return m_nPasses.load(); }

 private:
  struct Entry {
    std::string id;
    int32_t state;
  };
  void Run(uint64_t generation);
  bool Running(uint64_t generation) const { return m_bExit.load() == 0 && m_nGeneration.load() == generation; }
  // Sleeps up to ms, or until a stop; false when the thread is to end.
  bool Sleep(uint64_t generation, uint32_t ms);

  CManager* m_pManager;
  std::mutex m_lock;  // the id list, the callback pair and the thread object
  std::vector<Entry> m_vecDevices;
  QVNET_P2P_STATE_CALLBACK m_pfStateCallBack = nullptr;
  QVNET_USER m_dwStateUser = 0;
  std::atomic<int32_t> m_nInterval{0};
  std::atomic<int32_t> m_bExit{0};
  std::atomic<uint64_t> m_nGeneration{0};
  std::atomic<uint64_t> m_nPasses{0};
  std::thread m_thrState;
  std::condition_variable m_wake;
};

#endif  // QV_CORE_P2P_DEAL_H
