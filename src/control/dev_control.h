// Device control: reboot, reset, shut-down, key frames, bandwidth, disks,
// transparent serial channels and firmware upgrade.
#ifndef QV_CONTROL_DEV_CONTROL_H
#define QV_CONTROL_DEV_CONTROL_H

#include <atomic>
#include <cstdint>
#include <iterator>
#include <list>
#include <mutex>

#include "core/login_handles.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CManager;

// One open transparent serial channel. The list holds one reference, every running
// data callback one more; whoever drops the last frees the record.
struct CTransComChannel {
  LoginHandle login = 0;
  qvdvr_chan* channel = nullptr;
  int32_t portType = 0;
  QVNET_TRANSCOM_CALLBACK callback = nullptr;
  QVNET_USER user = 0;
  std::mutex lock;  // serialises the host callbacks of the channel
  std::atomic<int32_t> refs{1};
  std::mutex sendLock;  // one send at a time; a close waits for the send in progress
  bool sendable = true;  // under sendLock: false once a close took the record
};

// One running upgrade, counted like a serial channel.
struct CUpgradeTask {
  LoginHandle login = 0;
  qvdvr_chan* channel = nullptr;
  QVNET_UPGRADE_CALLBACK callback = nullptr;
  QVNET_USER user = 0;
  COSEvent accepted;  // manual reset: the device's first reply (status 1)
  std::mutex lock;
  std::atomic<int32_t> refs{1};
  std::mutex sendLock;
  bool sendable = true;
};

// The lists of serial channels and upgrades, whose records share their shape: a
// login, a channel and a reference count.
namespace devctl {

// Drops one reference of a record; the last one frees it.
template <class Record>
void Drop(Record* rec) {
  if (rec->refs.fetch_sub(1) == 1) delete rec;
}

// Takes the records `match` picks out of a list, under the list's lock.
template <class Record, class Match>
std::list<Record*> Take(std::mutex& lock, std::list<Record*>& from, Match match) {
  std::list<Record*> taken;
  std::lock_guard<std::mutex> lk(lock);
  for (auto it = from.begin(); it != from.end();) {
    const auto next = std::next(it);
    if (match(*it)) taken.splice(taken.end(), from, it);
    it = next;
  }
  return taken;
}

// Marks whether a record still takes sends, once the send in progress (if any) ended.
// A close marks its record first: no send reaches a channel being closed. No lock is
// held across the close itself: it waits for a running callback, and a host callback
// may send.
template <class Record>
void SetSendable(Record* rec, bool sendable) {
  std::lock_guard<std::mutex> lk(rec->sendLock);
  rec->sendable = sendable;
}

// Closes the channels of records taken off their list and drops the list's
// references. No lock is held across a close: it waits for a running callback, which
// takes the record's lock. False when a close failed.
template <class Record>
bool CloseTaken(const std::list<Record*>& records) {
  bool closed = true;
  for (Record* rec : records) {
    SetSendable(rec, false);
    if (rec->channel && rec->channel->fn->close(rec->channel) == 0) closed = false;
    Drop(rec);
  }
  return closed;
}

// Runs send(rec) for the listed record of a channel handle, or gives `missing` when
// none is listed or a close took it meanwhile. The send waits for the device: the
// list lock is held only to find the record and take a reference on it, which keeps
// the record alive across the send; sends of one channel still go one at a time.
template <class Record, class Send>
int32_t SendListed(std::mutex& lock, const std::list<Record*>& list, QVNET_HANDLE handle, int32_t missing,
                   Send send) {
  Record* rec = nullptr;
  {
    std::lock_guard<std::mutex> lk(lock);
    for (Record* listed : list) {
      if (reinterpret_cast<QVNET_HANDLE>(listed->channel) != handle) continue;
      rec = listed;
      rec->refs.fetch_add(1);
      break;
    }
  }
  if (!rec) return missing;
  int32_t result = missing;
  {
    std::lock_guard<std::mutex> lk(rec->sendLock);
    if (rec->sendable) result = send(rec);
  }
  Drop(rec);
  return result;
}

// Closes the listed record of a channel handle: 0, QVNET_ERROR_INVALID_HANDLE when
// none is listed, or QVNET_ERROR_CLOSE_CHANNEL when the close failed (the record then
// stays listed).
template <class Record>
int32_t CloseListed(std::mutex& lock, std::list<Record*>& list, QVNET_HANDLE handle) {
  Record* rec = nullptr;
  {
    std::lock_guard<std::mutex> lk(lock);
    for (auto it = list.begin(); it != list.end(); ++it) {
      if (reinterpret_cast<QVNET_HANDLE>((*it)->channel) == handle) {
        rec = *it;
        list.erase(it);
        break;
      }
    }
  }
  if (!rec) return static_cast<int32_t>(QVNET_ERROR_INVALID_HANDLE);
  SetSendable(rec, false);
  if (rec->channel->fn->close(rec->channel) == 0) {
    SetSendable(rec, true);
    std::lock_guard<std::mutex> lk(lock);
    list.push_back(rec);
    return static_cast<int32_t>(QVNET_ERROR_CLOSE_CHANNEL);
  }
  Drop(rec);
  return 0;
}

}  // namespace devctl

class CDevControl {
 public:
  explicit CDevControl(CManager* manager) : m_pManager(manager) {}
  CDevControl(const CDevControl&) = delete;
  CDevControl& operator=(const CDevControl&) = delete;
  ~CDevControl() { Uninit(); }

  int32_t Init() { return 0; }
  // Closes every serial channel and upgrade channel; 0, or -1 when a close failed.
  int32_t Uninit();
  // Logout of a device: closes its serial and upgrade channels; 0 or -1.
  int32_t CloseDevice(LoginHandle login);

  // ---- Control requests (dev_control.cpp) ---------------------------------------
  // 0, or -1 (login not listed, channel refused). Nothing is awaited.
  int32_t Reset(LoginHandle login, int32_t flag);
  // 0, or QVNET_ERROR_INVALID_HANDLE, _OPEN_CHANNEL, _TIMEOUT (2000 ms / 200 ms),
  // _DEVICE_REFUSED (status 1), _CONTROL_STATUS2 (status 2), _BAD_REPLY.
  int32_t RebootDev(LoginHandle login);
  int32_t ShutDownDev(LoginHandle login);
  // One control type: 0 (1 for types 203, 208, 209) or an error code.
  int32_t ControlDevice(LoginHandle login, int32_t type, void* param, int32_t waitMs);
  int32_t MakeKeyFrame(LoginHandle login, int32_t channel, int32_t stream);
  int32_t SetMaxFlux(LoginHandle login, uint16_t value);
  // The device's number of the disk at that index of its disk table, or -1.
  int32_t GetDiskNo(LoginHandle login, int32_t index);

  // ---- Serial channels (dev_control_transcom.cpp) -------------------------------
  qvdvr_chan* CreateTransComChannel(LoginHandle login, int32_t portType, uint32_t baud, uint32_t dataBits,
                                    uint32_t stopBits, uint32_t parity, QVNET_TRANSCOM_CALLBACK callback,
                                    QVNET_USER user);
  int32_t SendTransComData(QVNET_HANDLE handle, const char* data, uint32_t length);
  int32_t DestroyTransComChannel(QVNET_HANDLE handle);

  // ---- Firmware upgrade (dev_control_upgrade.cpp) -------------------------------
  qvdvr_chan* StartUpgrade(LoginHandle login, const char* path, QVNET_UPGRADE_CALLBACK callback, QVNET_USER user);
  qvdvr_chan* StartUpgradeEx(LoginHandle login, int32_t type, const char* path, QVNET_UPGRADE_CALLBACK callback,
                             QVNET_USER user);
  int32_t SendUpgrade(QVNET_HANDLE handle);
  int32_t StopUpgrade(QVNET_HANDLE handle);

  CManager* Manager() const { return m_pManager; }

  // The block values of one control type (for the table and its tests).
  struct ControlType {
    int32_t type;
    int32_t major;      // -1: word 0 of the parameter
    int32_t minor;      // -1: word 0, -2: word 1, -3: type - 3
    int8_t p1Word;      // -1: 0
    int8_t p2Word;      // -1: 0
    uint8_t data;       // 0 none, 1 the parameter, 2 the 16-byte text
    bool readsParam;
    bool waits;
  };
  static const ControlType* FindControlType(int32_t type);
  // The device's number of the disk at index in a disk table of length bytes (a
  // 144- or 288-byte head after the count, then 48-byte entries), or -1.
  static int32_t DiskNumberAt(const uint8_t* table, uint32_t length, int32_t index);
  // The serial channel's data callback (user = its CTransComChannel).
  static int32_t QVDVR_CALL TransComDataCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                 intptr_t param, void* user);

 private:
  int32_t ControlRequest(LoginHandle login, uint32_t major, uint32_t minor, uint32_t p1, uint32_t p2,
                         intptr_t data, bool wait, int32_t waitMs);
  int32_t DiskOperation(LoginHandle login, const uint32_t* words, int32_t waitMs);
  int32_t Partition(LoginHandle login, const uint32_t* words, int32_t waitMs);
  int32_t RecordFileRequest(LoginHandle login, const QVNET_RECORDFILE_INFO* info);
  int32_t RecordFileList(LoginHandle login, const uint8_t* param, int32_t waitMs);
  qvdvr_chan* OpenUpgrade(LoginHandle login, uint32_t type, const char* path, uint32_t size,
                          QVNET_UPGRADE_CALLBACK callback, QVNET_USER user);

  CManager* m_pManager;
  std::mutex m_csTransCom;
  std::list<CTransComChannel*> m_lstTransCom;
  std::mutex m_csUpgrade;
  std::list<CUpgradeTask*> m_lstUpgrade;
};

#endif  // QV_CONTROL_DEV_CONTROL_H
