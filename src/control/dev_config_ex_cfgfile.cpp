// Configuration files: a device's configuration saved into a local file (export,
// over a playback-type channel) and a local file sent to the device (import, over an
// upload channel), with the module's two task lists.
#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

#include "config/record_kit.h"
#include "control/dev_config_ex.h"
#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"

// One running export; its transfer handle is its channel.
struct CConfigExportTask {
  qvdvr_chan* channel = nullptr;  // set once the device accepted
  FILE* file = nullptr;
  uint32_t cleared = 0;
  char path[256] = {};
  uint32_t total = 0;    // total length the device reports
  uint32_t written = 0;  // data bytes received so far
  uint32_t word4 = 0;    // the u16 at offset 4 of the latest packet
  int32_t fileNumber = -1;
  QVNET_POS_CALLBACK callback = nullptr;
  QVNET_USER user = 0;
  int32_t subConnId = 0;
  COSEvent accepted;  // manual reset
  std::atomic<int32_t> result{0};  // 0 accepted, -1 refused (later end markers write it again)
};

// One running import; its transfer handle is its channel.
struct CConfigImportTask {
  qvdvr_dev* device = nullptr;
  qvdvr_chan* channel = nullptr;
  QVNET_POS_CALLBACK callback = nullptr;
  QVNET_USER user = 0;
  COSEvent answered;  // automatic reset
  uint32_t acceptedFlag = 0;
};

namespace {

using reckit::GetU16;
using reckit::GetU32;

constexpr uint32_t kAcceptWaitMs = 1000;
constexpr size_t kPathSize = 256;
constexpr int32_t kConfigExportSubConn = 16;
constexpr int32_t kUploadStart = 0;

// Import callback parameters.
constexpr intptr_t kImportProgress = 0;
constexpr intptr_t kImportAccepted = 1;
constexpr intptr_t kImportRefused = 2;
constexpr intptr_t kImportDone = 3;
constexpr intptr_t kImportFailed4 = 4;
constexpr intptr_t kImportFailed5 = 5;

// Whether a local path fits the 256-byte path fields of the task and of the engine's
// block with its NUL: a longer one is refused, never cut to another file's name.
bool PathFits(const char* path) { return strnlen(path, kPathSize) < kPathSize; }
static_assert(sizeof(CConfigExportTask::path) == kPathSize && sizeof(qvdvr_upload_block::path) == kPathSize,
              "the path fields");

QVNET_HANDLE ChannelHandle(const qvdvr_chan* channel) { return reinterpret_cast<QVNET_HANDLE>(channel); }

void CloseChannel(qvdvr_chan* channel) {
  if (channel != nullptr && channel->fn != nullptr && channel->fn->close != nullptr) channel->fn->close(channel);
}

qvdvr_dev* ChannelDevice(qvdvr_chan* channel) {
  if (channel == nullptr || channel->fn == nullptr || channel->fn->get_device == nullptr) return nullptr;
  return channel->fn->get_device(channel);
}

}  // namespace

CDevConfigEx::~CDevConfigEx() = default;

int32_t CDevConfigEx::Init() { return Uninit(); }

void CDevConfigEx::DestroyExport(CConfigExportTask* task) {
  CloseChannel(task->channel);
  if (task->file != nullptr) std::fclose(task->file);
  delete task;
}

void CDevConfigEx::DestroyImport(CConfigImportTask* task) {
  CloseChannel(task->channel);
  delete task;
}

int32_t CDevConfigEx::Uninit() {
  {
    COSAutoLock lock(m_csExportTasks);
    for (CConfigExportTask* task : m_lstExportTasks) DestroyExport(task);
    m_lstExportTasks.clear();
  }
  {
    COSAutoLock lock(m_csImportTasks);
    for (CConfigImportTask* task : m_lstImportTasks) DestroyImport(task);
    m_lstImportTasks.clear();
  }
  return 0;
}

int32_t CDevConfigEx::CloseDevice(LoginHandle login) {
  qvdvr_dev* device = LoginToDevice(login);
  {
    COSAutoLock lock(m_csExportTasks);
    for (auto it = m_lstExportTasks.begin(); it != m_lstExportTasks.end();) {
      CConfigExportTask* task = *it;
      if (task->channel != nullptr && ChannelDevice(task->channel) == device) {
        DestroyExport(task);
        it = m_lstExportTasks.erase(it);
      } else {
        ++it;
      }
    }
  }
  {
    COSAutoLock lock(m_csImportTasks);
    for (auto it = m_lstImportTasks.begin(); it != m_lstImportTasks.end();) {
      CConfigImportTask* task = *it;
      if (task->channel != nullptr && ChannelDevice(task->channel) == device) {
        DestroyImport(task);
        it = m_lstImportTasks.erase(it);
      } else {
        ++it;
      }
    }
  }
  return 0;
}

QVNET_HANDLE CDevConfigEx::ExportConfigFile(LoginHandle login, uint32_t kind, const char* path,
                                            QVNET_POS_CALLBACK callback, QVNET_USER user) {
  if (login == 0 || path == nullptr || !PathFits(path)) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }
  // From the device's first request until the export is listed.
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return 0;
  CSubConnParam subConn;
  std::memset(&subConn, 0, sizeof subConn);
  const int32_t r = GetSubConnParam(login, kConfigExportSubConn, &subConn, 0);
  if (r < 0) {
    CManager::SetLastError(r);
    return 0;
  }
  // From here on every failure gives the sub-connection back: a protocol-6 device lent
  // it for this export.
  auto* task = new (std::nothrow) CConfigExportTask();
  if (task == nullptr || task->accepted.Create(1, 0) != 0) {
    delete task;
    ReleaseSubConn(login, subConn.nConnId);
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return 0;
  }
  std::snprintf(task->path, sizeof task->path, "%s", path);
  task->callback = callback;
  task->user = user;
  task->subConnId = subConn.nConnId;

  qvdvr_config_export_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CDevConfigEx::ExportConfigCallBack;
  block.user = task;
  static_assert(sizeof block.sub_conn == sizeof subConn, "sub-connection area");
  std::memcpy(block.sub_conn, &subConn, sizeof subConn);
  block.record_file[0] = QVDVR_CONFIG_EXPORT_WORD;
  block.kind = kind;
  block.one = 1;
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_chan* channel = device->fn->open_channel(device, chan_playback, &block);
  int32_t error = 0;
  if (channel == nullptr) {
    error = QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  } else if (task->accepted.Wait(kAcceptWaitMs) != OS_WAIT_OBJECT_0) {
    error = QvErrorCode(QVNET_ERROR_TIMEOUT);
  } else if (task->result == -1) {
    error = QvErrorCode(QVNET_ERROR_UNSUPPORTED);
  }
  if (error != 0) {
    opening.End();
    CloseChannel(channel);  // no callback runs after this: the task can go
    if (task->file != nullptr) std::fclose(task->file);
    delete task;
    ReleaseSubConn(login, subConn.nConnId);
    CManager::SetLastError(error);
    return 0;
  }
  task->channel = channel;
  COSAutoLock lock(m_csExportTasks);
  m_lstExportTasks.push_back(task);
  return ChannelHandle(channel);
}

int32_t CDevConfigEx::StopExportCfgFile(QVNET_HANDLE handle) {
  CConfigExportTask* task = nullptr;
  {
    COSAutoLock lock(m_csExportTasks);
    for (auto it = m_lstExportTasks.begin(); it != m_lstExportTasks.end(); ++it) {
      if (handle != 0 && ChannelHandle((*it)->channel) == handle) {
        task = *it;
        m_lstExportTasks.erase(it);
        break;
      }
    }
  }
  if (task == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  qvdvr_dev* device = ChannelDevice(task->channel);
  CloseChannel(task->channel);
  task->channel = nullptr;
  if (device != nullptr) ReleaseSubConn(DeviceToLogin(device), task->subConnId);
  task->callback = nullptr;
  DestroyExport(task);
  return 0;
}

int32_t QVDVR_CALL CDevConfigEx::ExportConfigCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                      intptr_t param, void* user) {
  auto* task = static_cast<CConfigExportTask*>(user);
  if (channel == nullptr || task == nullptr) return -1;
  if (length != -1) {
    if (length != QVDVR_CONFIG_EXPORT_PACKET || data == nullptr) return 1;
    const auto* p = static_cast<const uint8_t*>(data);
    task->total = GetU32(p);
    task->word4 = GetU16(p + 4);
    const int32_t fileNumber = GetU16(p + 6);
    uint32_t n = GetU32(p + 48);
    // A device word: never past the packet's 1024 data bytes.
    if (n > QVDVR_CONFIG_EXPORT_DATA_MAX) n = QVDVR_CONFIG_EXPORT_DATA_MAX;
    task->written += n;
    if (fileNumber != task->fileNumber) {
      if (task->file != nullptr) std::fclose(task->file);
      task->file = std::fopen(task->path, "wb");
      task->fileNumber = fileNumber;
    }
    if (task->file != nullptr && n > 0) std::fwrite(p + 52, 1, n, task->file);
    if (task->callback != nullptr) task->callback(ChannelHandle(channel), task->total, task->written, task->user);
    return 1;
  }
  if (task->file != nullptr) {
    std::fclose(task->file);
    task->file = nullptr;
  }
  // An end marker without its status word counts as a refusal.
  const uint32_t status = param != 0 ? GetU32(reinterpret_cast<const uint8_t*>(param)) : 0;
  if (status == 0) {
    task->result = -1;
    task->accepted.Set();
  } else if (status == 1) {
    task->result = 0;
    task->accepted.Set();
  } else {
    task->result = 0;
    task->accepted.Set();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (task->callback != nullptr) task->callback(ChannelHandle(channel), task->total, 0xFFFFFFFFu, task->user);
  }
  return 1;
}

QVNET_HANDLE CDevConfigEx::ImportConfigFile(LoginHandle login, uint32_t kind, const char* path,
                                            QVNET_POS_CALLBACK callback, QVNET_USER user) {
  if (login == 0 || path == nullptr || !PathFits(path)) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return 0;
  }
  auto* task = new (std::nothrow) CConfigImportTask();
  if (task == nullptr) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return 0;
  }
  FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    delete task;
    CManager::SetLastError(-1);
    return 0;
  }
  std::fseek(file, 0, SEEK_END);
  const long end = std::ftell(file);
  std::fclose(file);
  if (task->answered.Create(0, 0) != 0) {
    delete task;
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return 0;
  }
  task->device = LoginToDevice(login);
  task->callback = callback;
  task->user = user;
  // Until the import is listed (a logout then closes it).
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) {
    delete task;
    return 0;
  }

  qvdvr_upload_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CDevConfigEx::ImportConfigCallBack;
  block.user = task;
  std::snprintf(block.path, sizeof block.path, "%s", path);
  block.kind = kind;
  block.size = end > 0 ? static_cast<uint32_t>(end) : 0;
  block.form = 1;
  qvdvr_chan* channel = task->device->fn->open_channel(task->device, chan_upload, &block);
  int32_t error = 0;
  if (channel == nullptr) {
    error = QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  } else if (task->answered.Wait(kAcceptWaitMs) != OS_WAIT_OBJECT_0 || task->acceptedFlag == 0) {
    error = QvErrorCode(QVNET_ERROR_UNSUPPORTED);
  }
  if (error != 0) {
    opening.End();
    CloseChannel(channel);
    delete task;
    CManager::SetLastError(error);
    return 0;
  }
  task->channel = channel;
  if (channel->fn->control != nullptr) channel->fn->control(channel, kUploadStart, nullptr);
  COSAutoLock lock(m_csImportTasks);
  m_lstImportTasks.push_back(task);
  return ChannelHandle(channel);
}

int32_t CDevConfigEx::StopImportCfgFile(QVNET_HANDLE handle) {
  CConfigImportTask* task = nullptr;
  {
    COSAutoLock lock(m_csImportTasks);
    for (auto it = m_lstImportTasks.begin(); it != m_lstImportTasks.end(); ++it) {
      if (handle != 0 && ChannelHandle((*it)->channel) == handle) {
        task = *it;
        m_lstImportTasks.erase(it);
        break;
      }
    }
  }
  if (task == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  DestroyImport(task);
  return 0;
}

int32_t QVDVR_CALL CDevConfigEx::ImportConfigCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                      intptr_t param, void* user) {
  auto* task = static_cast<CConfigImportTask*>(user);
  if (channel == nullptr || task == nullptr) return -1;
  const QVNET_HANDLE handle = ChannelHandle(channel);
  QVNET_POS_CALLBACK callback = task->callback;
  switch (param) {
    case kImportProgress:
      // The engine's two words as they come: bytes in total and bytes sent.
      if (callback != nullptr)
        callback(handle, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data)), static_cast<uint32_t>(length),
                 task->user);
      break;
    case kImportAccepted:
      task->acceptedFlag = 1;
      task->answered.Set();
      break;
    case kImportRefused:
      task->acceptedFlag = 0;
      task->answered.Set();
      break;
    case kImportDone:
      if (callback != nullptr) callback(handle, 0, 0xFFFFFFFFu, task->user);
      break;
    case kImportFailed4:
      if (callback != nullptr) callback(handle, 0, 0xFFFFFFFEu, task->user);
      break;
    case kImportFailed5:
      if (callback != nullptr) callback(handle, 0, 0xFFFFFFFDu, task->user);
      break;
    default:
      break;
  }
  return 1;
}

void* CDevConfigEx::NewExportTaskForTest(const char* path, QVNET_POS_CALLBACK callback, QVNET_USER user) {
  auto* task = new CConfigExportTask();
  task->accepted.Create(1, 0);
  std::snprintf(task->path, sizeof task->path, "%s", path != nullptr ? path : "");
  task->callback = callback;
  task->user = user;
  return task;
}

void CDevConfigEx::DeleteExportTaskForTest(void* task) { DestroyExport(static_cast<CConfigExportTask*>(task)); }

size_t CDevConfigEx::GetExportCountForTest() {
  COSAutoLock lock(m_csExportTasks);
  return m_lstExportTasks.size();
}

size_t CDevConfigEx::GetImportCountForTest() {
  COSAutoLock lock(m_csImportTasks);
  return m_lstImportTasks.size();
}
