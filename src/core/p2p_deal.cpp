#include "core/p2p_deal.h"

#include <cstdio>

#include "core/last_error.h"
#include "platform/debug_output.h"
#include "platform/os_time.h"

CP2PDeal::~CP2PDeal() { StopListen(nullptr, 1); }

void CP2PDeal::Listen(const char* id) {
  if (id == nullptr || id[0] == '\0') return;
  std::lock_guard<std::mutex> lock(m_lock);
  // Check and insert under one lock: an id is listed once.
  for (const Entry& entry : m_vecDevices) {
    if (entry.id == id) return;
  }
  m_vecDevices.insert(m_vecDevices.begin(), Entry{id, -1});
  m_wake.notify_all();
  if (m_nInterval.load() > 0 && m_pfStateCallBack != nullptr && !m_thrState.joinable()) {
    m_bExit.store(0);
    const uint64_t generation = m_nGeneration.load();
    m_thrState = std::thread([this, generation] { Run(generation); });
    QvDebugOutput("CP2PDeal CreateThread\n");
  }
}

void CP2PDeal::SetStateCallBack(QVNET_P2P_STATE_CALLBACK callback, QVNET_USER user, int32_t interval) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_pfStateCallBack = callback;
  m_dwStateUser = user;
  m_nInterval.store(interval < 0 ? 0 : (interval > kMaxInterval ? kMaxInterval : interval));
  m_wake.notify_all();
}

int32_t CP2PDeal::StopListen(const char* id, int32_t stop) {
  int32_t result = 1;
  std::thread thread;
  {
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_vecDevices.empty()) {
      result = 1;
    } else if (id == nullptr || stop != 0) {
      m_vecDevices.clear();
    } else {
      result = 0;
      for (auto it = m_vecDevices.begin(); it != m_vecDevices.end(); ++it) {
        if (it->id == id) {
          m_vecDevices.erase(it);
          result = 1;
          break;
        }
      }
    }
    if (stop != 0) {
      m_bExit.store(1);
      // A thread of an older generation never polls again, even when a new one
      // starts before it has ended.
      m_nGeneration.fetch_add(1);
      m_wake.notify_all();
      thread = std::move(m_thrState);
      m_pfStateCallBack = nullptr;
      m_dwStateUser = 0;
      m_nInterval.store(0);
    }
  }
  if (thread.joinable()) {
    // From inside the callback the thread ends on its own once the callback returns.
    if (thread.get_id() == std::this_thread::get_id()) {
      thread.detach();
    } else {
      thread.join();
    }
  }
  return result;
}

bool CP2PDeal::Sleep(uint64_t generation, uint32_t ms) {
  std::unique_lock<std::mutex> lock(m_lock);
  m_wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return !Running(generation); });
  return Running(generation);
}

void CP2PDeal::Run(uint64_t generation) {
  uint32_t lastRound = 0;
  bool first = true;
  while (Running(generation)) {
    m_nPasses.fetch_add(1);
    const int32_t interval = m_nInterval.load();
    if (interval <= 0) {
      // Paused until an interval is set again.
      std::unique_lock<std::mutex> lock(m_lock);
      m_wake.wait_for(lock, std::chrono::milliseconds(200),
                      [&] { return !Running(generation) || m_nInterval.load() > 0; });
      continue;
    }
    const uint32_t now = OSGetTickCount();
    if (!first && now - lastRound <= static_cast<uint32_t>(interval)) {
      if (!Sleep(generation, static_cast<uint32_t>(interval) / 2)) break;
      continue;
    }
    first = false;
    lastRound = now;
    for (size_t i = 0;; ++i) {
      std::string id;
      int32_t old = 0;
      {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_vecDevices.empty() || i >= m_vecDevices.size()) break;
        const Entry* chosen = &m_vecDevices[i];
        for (const Entry& entry : m_vecDevices) {
          if (entry.state == -1) {
            chosen = &entry;
            break;
          }
        }
        id = chosen->id;
        old = chosen->state;
      }
      // The engine's own answer is judged, not a last error left from before.
      QvSetLastError(0);
      const QVNET_BOOL reachable = QVNET_GetP2PDevState(id.c_str(), nullptr, 0);
      int32_t state = reachable ? 1 : 0;
      if (!reachable && QvGetLastError() != QVNET_ERROR_P2P_NO_STATE) {
        QvDebugOutput("QVNET_GetP2PDevState\xe8\xae\xbe\xe5\xa4\x87\xe7\x8a\xb6\xe6\x80\x81\xe8\x8e\xb7\xe5\x8f\x96\xe5\xa4\xb1\xe8\xb4\xa5!\n");
        state = old;
      }
      if (state != old) {
        QVNET_P2P_STATE_CALLBACK callback = nullptr;
        QVNET_USER user = 0;
        {
          std::lock_guard<std::mutex> lock(m_lock);
          for (Entry& entry : m_vecDevices) {
            if (entry.id == id) entry.state = state;
          }
          callback = m_pfStateCallBack;
          user = m_dwStateUser;
        }
        if (callback != nullptr) {
          char line[100];
          std::snprintf(line, sizeof(line),
                        state == 1 ? "P2P State Change uuid = %s, \xe5\x9c\xa8\xe7\xba\xbf\n"
                                   : "P2P State Change uuid = %s, \xe4\xb8\x8d\xe5\x9c\xa8\xe7\xba\xbf\n",
                        id.c_str());
          QvDebugOutput(line);
          // No lock is held while the host runs.
          callback(id.c_str(), state, user);
        }
        if (!Running(generation)) break;
      }
      if (old != -1 && !Sleep(generation, static_cast<uint32_t>(interval) / 10)) break;
    }
    if (!Sleep(generation, static_cast<uint32_t>(m_nInterval.load() > 0 ? m_nInterval.load() : 200) / 2)) break;
  }
  QvDebugOutput("CP2PDeal ExitThread\n");
}

int32_t CP2PDeal::GetStateForTest(const char* id) {
  std::lock_guard<std::mutex> lock(m_lock);
  for (const Entry& entry : m_vecDevices) {
    if (entry.id == id) return entry.state;
  }
  return -2;
}

size_t CP2PDeal::GetIdCountForTest() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_vecDevices.size();
}

bool CP2PDeal::IsThreadRunningForTest() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_thrState.joinable();
}
