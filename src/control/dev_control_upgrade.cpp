// Firmware upgrade: a local image handed to the engine's upload channel, its
// progress and end reported to the host on the engine thread.
#include <cstdio>
#include <cstring>
#include <new>

#include "control/dev_control.h"
#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

constexpr uint32_t kAcceptWaitMs = 2000;
constexpr size_t kMaxPath = 255;

int32_t QVDVR_CALL UpgradeCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t status,
                                   void* user) {
  CUpgradeTask* task = static_cast<CUpgradeTask*>(user);
  if (!task) return -1;
  task->refs.fetch_add(1);
  int32_t result = 0;
  {
    std::lock_guard<std::mutex> lk(task->lock);
    // The task's own login stands for the channel's device: the channel may be closing
    // while this callback runs, and is not asked then.
    if (channel && task->login) {
      const QVNET_HANDLE login = task->login;
      const QVNET_HANDLE handle = reinterpret_cast<QVNET_HANDLE>(channel);
      QVNET_UPGRADE_CALLBACK cb = task->callback;
      switch (status) {
        case 0:
          if (cb) cb(login, handle, static_cast<int32_t>(reinterpret_cast<intptr_t>(data)), length, task->user);
          break;
        case 1:
          task->accepted.Set();
          break;
        case 2:
          if (cb) cb(login, handle, 0, -1, task->user);
          break;
        case 3:
          if (cb) cb(login, handle, 0, -2, task->user);
          break;
        case 4:
          // The code is the first data byte; a report without one carries none.
          if (cb && data && length >= 1) cb(login, handle, -1, *static_cast<const uint8_t*>(data), task->user);
          break;
        default:
          break;
      }
      result = 1;
    }
  }
  devctl::Drop(task);
  return result;
}

}  // namespace

qvdvr_chan* CDevControl::OpenUpgrade(LoginHandle login, uint32_t type, const char* path, uint32_t size,
                                     QVNET_UPGRADE_CALLBACK callback, QVNET_USER user) {
  // Until the upgrade is listed (a logout then closes it).
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return nullptr;
  CUpgradeTask* task = new (std::nothrow) CUpgradeTask();
  if (!task || task->accepted.Create(1, 0) != 0) {
    delete task;
    QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return nullptr;
  }
  task->login = login;
  task->callback = callback;
  task->user = user;
  qvdvr_upload_block block{};
  block.callback = UpgradeCallBack;
  block.user = task;
  std::memcpy(block.path, path, std::strlen(path));
  block.kind = type;
  block.size = size;
  block.form = 0;
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_chan* channel = device->fn->open_channel(device, chan_upload, &block);
  if (!channel) {
    delete task;
    QvSetLastError(QvErrorCode(QVNET_ERROR_OPEN_CHANNEL));
    return nullptr;
  }
  if (task->accepted.Wait(kAcceptWaitMs) != 0) {
    opening.End();
    channel->fn->close(channel);
    devctl::Drop(task);
    QvSetLastError(QvErrorCode(QVNET_ERROR_TIMEOUT));
    return nullptr;
  }
  task->accepted.Reset();
  {
    std::lock_guard<std::mutex> lk(task->lock);
    task->channel = channel;
  }
  std::lock_guard<std::mutex> lk(m_csUpgrade);
  m_lstUpgrade.push_back(task);
  return channel;
}

namespace {

// Opens the image and measures it; false with the last error set.
bool MeasureImage(const char* path, uint32_t* size, unsigned char head[2]) {
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    QvSetLastError(-1);
    return false;
  }
  long end = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) end = std::ftell(f);
  size_t got = 0;
  if (end >= 0 && std::fseek(f, 0, SEEK_SET) == 0) got = std::fread(head, 1, 2, f);
  std::fclose(f);
  if (end < 2 || got < 2 || end > 0x7FFFFFFF) {
    // An image under 2 bytes cannot be told or sent.
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return false;
  }
  *size = static_cast<uint32_t>(end);
  return true;
}

bool CheckPath(const char* path) {
  if (!path) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return false;
  }
  // The block holds 255 characters; a longer path is refused, never cut.
  if (strnlen(path, kMaxPath + 1) > kMaxPath) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return false;
  }
  return true;
}

}  // namespace

qvdvr_chan* CDevControl::StartUpgrade(LoginHandle login, const char* path, QVNET_UPGRADE_CALLBACK callback,
                                      QVNET_USER user) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return nullptr;
  }
  if (!CheckPath(path)) return nullptr;
  uint32_t size = 0;
  unsigned char head[2] = {};
  if (!MeasureImage(path, &size, head)) return nullptr;
  uint32_t type = 0;
  if ((head[0] == 'K' && head[1] == 'R') || (head[0] == 'P' && head[1] == 'K')) {
    type = 1;
  } else if (head[0] == 'U') {
    type = 2;
  } else if (head[0] == 0xC0 && head[1] == 0x80) {
    type = 3;
  } else {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return nullptr;
  }
  return OpenUpgrade(login, type, path, size, callback, user);
}

qvdvr_chan* CDevControl::StartUpgradeEx(LoginHandle login, int32_t type, const char* path,
                                        QVNET_UPGRADE_CALLBACK callback, QVNET_USER user) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return nullptr;
  }
  if (!CheckPath(path)) return nullptr;
  uint32_t size = 0;
  unsigned char head[2] = {};
  if (!MeasureImage(path, &size, head)) return nullptr;
  return OpenUpgrade(login, static_cast<uint32_t>(type), path, size, callback, user);
}

int32_t CDevControl::SendUpgrade(QVNET_HANDLE handle) {
  std::lock_guard<std::mutex> lk(m_csUpgrade);
  for (CUpgradeTask* task : m_lstUpgrade) {
    if (reinterpret_cast<QVNET_HANDLE>(task->channel) != handle) continue;
    return task->channel->fn->control(task->channel, 0, nullptr) > 0 ? 0 : -1;
  }
  return -1;
}

int32_t CDevControl::StopUpgrade(QVNET_HANDLE handle) {
  if (handle == 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  return devctl::CloseListed(m_csUpgrade, m_lstUpgrade, handle);
}
