// The binary configuration transports: a configuration block read on the query
// channel and written on the setup channel, with their reply callbacks.
#include <cstring>

#include "config/dev_config.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

// Configuration types whose reply the engine delivers with a leading parameter word.
bool PrefixesParameter(uint32_t type) { return type == 13 || type == 14; }

}  // namespace

CDevConfig::CDevConfig(CManager* manager) : m_pManager(manager) {
  for (uint32_t command = 0; command < kDevConfigCommandSlots; ++command)
    m_commands[command] = GetBuiltinDevConfigCommand(command);
}

CDevConfig::~CDevConfig() { Uninit(); }

int32_t CDevConfig::Init() { return 0; }

qvdvr_dev* CDevConfig::LookUpDevice(LoginHandle login) {
  if (login == 0 || m_pManager == nullptr) return nullptr;
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return nullptr;
  qvdvr_dev* device = LoginToDevice(login);
  return device->fn != nullptr ? device : nullptr;
}

int32_t CDevConfig::DeviceChannelCount(qvdvr_dev* device) {
  if (device == nullptr || device->fn == nullptr || device->fn->get_channel_count == nullptr) return 0;
  const int32_t count = device->fn->get_channel_count(device);
  return count > 0 ? count : 0;
}

// ---------------------------------------------------------------------------
// Reading a block

int32_t CDevConfig::QueryConfig(LoginHandle login, uint32_t type, int32_t channel, void* buffer, uint32_t capacity,
                                uint32_t* retLen, int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (buffer == nullptr || retLen == nullptr || !IsQueryConfigType(type))
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);

  *retLen = 0;
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(buffer, capacity, retLen);
  waiter.dwSpare[0] = type;

  qvdvr_query_block block = AwaitedQueryBlock(&CDevConfig::QueryConfigCallBack, kDevReqConfig, waiter, waitMs, type,
                                              static_cast<uint32_t>(channel));
  return RunConfigQuery(device, block, waiter, waitMs);
}

int32_t CDevConfig::RunConfigQuery(qvdvr_dev* device, qvdvr_query_block& block, CReplyWaiter& waiter,
                                   int32_t waitMs) {
  ChannelRequestOutcome outcome;
  const int32_t opened = RunChannelRequest(device, chan_query, &block, waiter, waitMs, &outcome);
  if (opened < 0) return opened;
  if (outcome.noWait) return 0;
  if (outcome.closeFailed) return QvErrorCode(QVNET_ERROR_CLOSE_CHANNEL);
  if (outcome.timedOut) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  if (waiter.nResult == -1) return QvErrorCode(QVNET_ERROR_REPLY_FAILED);
  return 0;
}

int32_t QVDVR_CALL CDevConfig::QueryConfigCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                   intptr_t param, void* user) {
  (void)channel;
  const CReplyWaiter* waiter = static_cast<const CReplyWaiter*>(user);
  const uint32_t word = static_cast<uint32_t>(param);
  return TakePendingReply(user, data, length,
                          waiter != nullptr && PrefixesParameter(waiter->dwSpare[0]) ? &word : nullptr, 0);
}

// ---------------------------------------------------------------------------
// Writing a block

qvdvr_setup_block CDevConfig::ConfigSetupBlock(uint32_t type, uint32_t channel, const void* data, uint32_t length,
                                               CReplyWaiter& waiter) {
  qvdvr_setup_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CDevConfig::SetupConfigCallBack;
  block.user = &waiter;
  block.kind = kDevReqConfig;
  block.type = type;
  block.data = data;
  block.data_len = length;
  block.channel = channel;
  return block;
}

int32_t CDevConfig::SetupConfig(LoginHandle login, uint32_t type, int32_t channel, const void* data, int32_t length,
                                int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (length <= 0 || data == nullptr || !IsSetupConfigType(type)) return QvErrorCode(QVNET_ERROR_INVALID_ARG);

  uint32_t status = 0xFFFFFFFFu;
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(&status, sizeof status, nullptr);

  qvdvr_setup_block block =
      ConfigSetupBlock(type, static_cast<uint32_t>(channel), data, static_cast<uint32_t>(length), waiter);
  ChannelRequestOutcome outcome;
  const int32_t opened = RunChannelRequest(device, chan_setup, &block, waiter, waitMs, &outcome, true);
  if (opened < 0) return opened;

  int32_t result = 0;
  if (outcome.timedOut) {
    result = QvErrorCode(QVNET_ERROR_TIMEOUT);
  } else if (waiter.nResult == -1) {
    result = QvErrorCode(QVNET_ERROR_REPLY_FAILED);
  } else if (status == 1) {
    result = QvErrorCode(QVNET_ERROR_SETUP_STATUS1);
  } else if (status == 2) {
    result = QvErrorCode(QVNET_ERROR_SETUP_STATUS2);
  } else if (status != 0) {
    result = QvErrorCode(QVNET_ERROR_SYSTEM);
  }
  if (result < 0) CManager::SetLastError(result);
  if (outcome.closeFailed) result = QvErrorCode(QVNET_ERROR_CLOSE_CHANNEL);
  return result;
}

int32_t QVDVR_CALL CDevConfig::SetupConfigCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                   intptr_t param, void* user) {
  (void)channel;
  (void)data;
  (void)param;
  CReplyWaiter* waiter = static_cast<CReplyWaiter*>(user);
  if (waiter == nullptr) return -1;
  if (waiter->pBuffer == nullptr || waiter->nBufferLen < 4) {
    waiter->event.Set();
    return 1;
  }
  if (!waiter->bReplied) {
    waiter->bReplied = true;
    // The length argument carries the device's status for the setup.
    const uint32_t status = static_cast<uint32_t>(length);
    std::memcpy(waiter->pBuffer, &status, 4);
    waiter->nResult = 0;
  }
  waiter->event.Set();
  return 1;
}

// ---------------------------------------------------------------------------
// Callbacks of other queries built on the same waiter

int32_t QVDVR_CALL CDevConfig::QueryChannelNameCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                        intptr_t param, void* user) {
  (void)channel;
  // The device's status tells the reply's form.
  return TakePendingReply(user, data, length, nullptr, static_cast<int32_t>(param));
}

int32_t QVDVR_CALL CDevConfig::QueryUserInfoCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                     intptr_t param, void* user) {
  (void)channel;
  CReplyWaiter* waiter = PendingReplyWaiter(user);
  if (waiter == nullptr) return -1;
  waiter->bReplied = true;
  // The reply starts with a header of its own that the caller does not get; a reply
  // shorter than that header carries nothing.
  if (length < static_cast<int32_t>(QVDVR_USER_INFO_REPLY_HEAD) || data == nullptr) {
    *waiter->pRetLen = 0;
    waiter->event.Set();
    return -1;
  }
  const uint32_t bytes = static_cast<uint32_t>(length) - QVDVR_USER_INFO_REPLY_HEAD;
  *waiter->pRetLen = bytes;
  if (bytes > waiter->nBufferLen) {
    waiter->event.Set();
    return -1;
  }
  if (bytes > 0) std::memcpy(waiter->pBuffer, static_cast<const uint8_t*>(data) + QVDVR_USER_INFO_REPLY_HEAD, bytes);
  waiter->nResult = static_cast<int32_t>(param);
  waiter->event.Set();
  return 1;
}

// ---------------------------------------------------------------------------
// Test support

void CDevConfig::SetCommandHandlersForTest(uint32_t command, DevConfigGetHandler get, DevConfigSetHandler set) {
  if (command >= kDevConfigCommandSlots) return;
  m_commands[command].get = get;
  m_commands[command].set = set;
}
