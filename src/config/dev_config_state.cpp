// Record state, device time, serial protocol lists and PTZ protocol attributes: one
// device block each, read on the query channel with a reply waiter or written on the
// setup channel without awaiting the device's answer.
#include <cstring>

#include "config/dev_config.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

// The device time reply: year - 2000, month, day, hour, minute and second from this
// byte on.
constexpr int32_t kTimeReplyFirst = 16;
constexpr int32_t kTimeReplyMin = kTimeReplyFirst + 6;
constexpr uint32_t kTimeYearBase = 2000;

// The PTZ attributes of one protocol.
constexpr uint32_t kPtzAttrLen = 56;

}  // namespace

// ---------------------------------------------------------------------------
// Record state

int32_t CDevConfig::QueryRecordState(LoginHandle login, void* buffer, uint32_t size, uint32_t* retLen,
                                     int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (buffer == nullptr || retLen == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  *retLen = 0;
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(buffer, size, retLen);

  qvdvr_query_block block = AwaitedQueryBlock(&CDevConfig::WholeReplyCallBack, kDevReqRecordState, waiter, waitMs);
  return RunQueryBlock(device, block, waiter, waitMs);
}

int32_t CDevConfig::SetupRecordState(LoginHandle login, const void* buffer, int32_t length) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (buffer == nullptr || length < 0) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  qvdvr_setup_block block;
  std::memset(&block, 0, sizeof block);
  block.kind = kDevReqRecordState;
  block.data = buffer;
  block.data_len = static_cast<uint32_t>(length);
  return SendSetupBlock(device, block);
}

// ---------------------------------------------------------------------------
// Device time

int32_t CDevConfig::QueryDeviceTime(LoginHandle login, QVNET_DATE_TIME* time, int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (time == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(time, sizeof *time, nullptr);

  qvdvr_query_block block = AwaitedQueryBlock(&CDevConfig::QueryDeviceTimeCallBack, kDevReqDeviceTime, waiter, waitMs);
  return RunQueryBlock(device, block, waiter, waitMs);
}

int32_t QVDVR_CALL CDevConfig::QueryDeviceTimeCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                       intptr_t param, void* user) {
  (void)channel;
  (void)param;
  CReplyWaiter* waiter = static_cast<CReplyWaiter*>(user);
  if (waiter == nullptr) return -1;
  if (waiter->pBuffer == nullptr || waiter->nBufferLen < sizeof(QVNET_DATE_TIME) || waiter->bReplied ||
      data == nullptr || length < kTimeReplyMin) {
    waiter->event.Set();
    return -1;
  }
  waiter->bReplied = true;
  const uint8_t* reply = static_cast<const uint8_t*>(data) + kTimeReplyFirst;
  QVNET_DATE_TIME* time = static_cast<QVNET_DATE_TIME*>(waiter->pBuffer);
  time->dwYear = reply[0] + kTimeYearBase;
  time->dwMonth = reply[1];
  time->dwDay = reply[2];
  time->dwHour = reply[3];
  time->dwMinute = reply[4];
  time->dwSecond = reply[5];
  waiter->nResult = 0;
  waiter->event.Set();
  return 1;
}

int32_t CDevConfig::SetupDeviceTime(LoginHandle login, const QVNET_DATE_TIME* time) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (time == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  qvdvr_setup_block block;
  std::memset(&block, 0, sizeof block);
  block.kind = kDevReqDeviceTime;
  block.args2.w[0] = time->dwYear;  // the full year, as the device takes it
  block.args2.w[1] = time->dwMonth;
  block.args2.w[2] = time->dwDay;
  block.args2.w[3] = time->dwHour;
  block.args2.w[4] = time->dwMinute;
  block.args2.w[5] = time->dwSecond;
  return SendSetupBlock(device, block);
}

// ---------------------------------------------------------------------------
// Serial protocol lists and PTZ protocol attributes

int32_t CDevConfig::QueryComProtocol(LoginHandle login, int32_t listType, void* buffer, uint32_t size,
                                     uint32_t* retLen, int32_t waitMs, int32_t protocolIndex) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  static const uint32_t kKinds[] = {kDevReqComProtocol, kDevReqComProtocol2, kDevReqPtzAttr};
  if (buffer == nullptr || retLen == nullptr || listType < 0 || listType > 2)
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  *retLen = 0;
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(buffer, size, retLen);
  waiter.dwSpare[0] = static_cast<uint32_t>(listType);  // tells the callback the reply's form

  qvdvr_query_block block = AwaitedQueryBlock(&CDevConfig::QueryComProtocolCallBack, kKinds[listType], waiter, waitMs);
  if (listType == 2) block.channel = static_cast<uint32_t>(protocolIndex);
  return RunQueryBlock(device, block, waiter, waitMs);
}

int32_t QVDVR_CALL CDevConfig::QueryComProtocolCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                        intptr_t param, void* user) {
  (void)channel;
  // The second port kind's list comes with the engine's chunk parameter in front.
  const CReplyWaiter* waiter = static_cast<const CReplyWaiter*>(user);
  const uint32_t word = static_cast<uint32_t>(param);
  return TakePendingReply(user, data, length, waiter != nullptr && waiter->dwSpare[0] == 1 ? &word : nullptr, 0);
}

int32_t CDevConfig::GetPtzOptAttr(LoginHandle login, void* buffer, int32_t protocolIndex, int32_t waitMs) {
  if (login == 0 || buffer == nullptr) return -1;
  std::memset(buffer, 0, kPtzAttrLen);
  uint32_t length = 0;
  const int32_t result = QueryComProtocol(login, 2, buffer, kPtzAttrLen, &length, waitMs, protocolIndex);
  if (result < 0 || length == 0) return -1;
  return 0;
}
