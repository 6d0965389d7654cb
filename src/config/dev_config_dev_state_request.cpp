// The device-state types read with the device-state request (types 1-3, 5-7, 12 and
// 23, converted by QueryDevStateCallBack) and those that copy an attribute the engine
// holds (types 8, 20, 31 and 32).
#include <cstring>

#include "config/dev_config.h"
#include "config/dev_state_parse.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"

namespace {

// The request's type field and state subtype per state type.
bool RequestWords(int32_t type, uint32_t* typeField, uint32_t* subtype) {
  switch (type) {
    case 1: *typeField = 16; *subtype = 0; return true;
    case 2: *typeField = 17; *subtype = 1; return true;
    case 3: *typeField = 18; *subtype = 2; return true;
    case 5: *typeField = 0; *subtype = 3; return true;
    case 6: *typeField = 0; *subtype = 4; return true;
    case 7: *typeField = 0; *subtype = 5; return true;
    case 12: *typeField = 0; *subtype = 6; return true;
    case 23: *typeField = 0; *subtype = 7; return true;
    default: return false;
  }
}

int32_t DeviceCount(qvdvr_dev* device, int32_t(QVDVR_CALL* get)(qvdvr_dev*)) {
  if (get == nullptr) return 0;
  const int32_t n = get(device);
  return n > 0 ? n : 0;
}

}  // namespace

int32_t CDevConfig::QueryDevStateRequest(qvdvr_dev* device, int32_t type, void* buffer, uint32_t size,
                                         uint32_t* retLen, uint32_t channel, int32_t waitMs) {
  // The smallest buffers the table names.
  const int32_t channels = DeviceChannelCount(device);
  if (type == 5 && size < sizeof(QVNET_DEVSTATE_BUSY_INFO)) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  // Four bytes a channel, in 64 bits: a channel count the device tells cannot make
  // the product wrap below the caller's size.
  if (type == 6 && size < 4u * static_cast<uint64_t>(channels)) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  if (type == 7 && size < 4) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  if (type == 12 && size < sizeof(QVNET_DEVSTATE_CHANNEL_STATE_INFO)) return QvErrorCode(QVNET_ERROR_BUFFER_TOO_SMALL);
  if (type == 23 && size < sizeof(QVNET_DEVSTATE_MOBILE_SIGNAL_INFO))
    return QvErrorCode(QVNET_ERROR_BUFFER_TOO_SMALL);

  uint32_t typeField = 0, subtype = 0;
  if (!RequestWords(type, &typeField, &subtype)) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  *retLen = 0;
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(buffer, size, retLen);
  waiter.dwSpare[0] = static_cast<uint32_t>(type);

  qvdvr_query_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CDevConfig::QueryDevStateCallBack;
  block.user = waitMs != 0 ? &waiter : nullptr;
  block.kind = kDevReqDevState;
  block.type = typeField;
  block.args.w[0] = subtype;
  if (type == 12) block.channel = channel;
  return RunConfigQuery(device, block, waiter, waitMs);
}

int32_t QVDVR_CALL CDevConfig::QueryDevStateCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                     intptr_t param, void* user) {
  if (channel == nullptr || channel->fn == nullptr || channel->fn->get_device == nullptr) return -1;
  qvdvr_dev* device = channel->fn->get_device(channel);
  if (device == nullptr || user == nullptr) return -1;
  CReplyWaiter* waiter = PendingReplyWaiter(user);  // signals a waiter without its buffer
  if (waiter == nullptr) return -1;
  const int32_t type = static_cast<int32_t>(waiter->dwSpare[0]);
  if (type < 1 || type > 23) return -1;

  DevStateReplyTarget target;
  target.type = type;
  target.buffer = waiter->pBuffer;
  target.size = waiter->nBufferLen;
  if (type == 1 && device->fn != nullptr) {
    target.channelCount = DeviceCount(device, device->fn->get_channel_count);
    target.alarmInCount = DeviceCount(device, device->fn->get_alarm_in_count);
  }
  uint32_t converted = 0;
  // A reply that does not convert is dropped without a signal: the caller times out.
  if (!ConvertDevStateReply(target, static_cast<const uint8_t*>(data), length, param, &converted)) return -1;
  waiter->bReplied = true;
  *waiter->pRetLen = converted;
  waiter->nResult = 0;
  waiter->event.Set();
  return 1;
}

int32_t CDevConfig::QueryDevStateAttribute(qvdvr_dev* device, int32_t type, void* buffer, uint32_t size,
                                           uint32_t* retLen) {
  if (device->fn->get_info == nullptr) return -1;
  if (type == 8) {
    if (size < 4) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
    const uint32_t one = 1;
    std::memcpy(buffer, &one, 4);
    *retLen = 4;
    device->fn->get_info(device, info_protocol_version, buffer);
    return 0;
  }
  const int32_t kind = type == 20 ? info_device_text : type == 31 ? info_attr29 : info_serial;
  char text[257];
  std::memset(text, 0, sizeof text);
  device->fn->get_info(device, kind, text);
  text[256] = '\0';
  const size_t n = std::strlen(text);
  if (n + 1 > size) return -1;
  std::memcpy(buffer, text, n + 1);
  *retLen = static_cast<uint32_t>(n);
  return 0;
}
