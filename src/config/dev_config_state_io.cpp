// Alarm IO port states, read on the query channel and set on the setup channel, and
// the device's work state assembled from the work-state replies, the record state
// and the disk list.
#include <cstring>
#include <memory>
#include <new>

#include "config/dev_config.h"
#include "config/io_state_reply.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

constexpr int32_t kIoAlarmIn = 1;
constexpr int32_t kIoAlarmOut = 2;
constexpr int32_t kIoAlarmControl = 3;
constexpr int32_t kIoType5 = 5;
constexpr int32_t kIoAlarmOutEx = 7;

constexpr uint32_t kIoEntry = 4;
constexpr uint32_t kIoControlEntry = 8;
constexpr uint32_t kIoEntryEx = 32;
// Outputs an extended-layout setup carries.
constexpr uint32_t kIoExOutputs = 16;
// Ports a state reply may report.
constexpr uint32_t kIoMaxPorts = 65536;
// The wait of the layout question.
constexpr int32_t kLayoutWaitMs = 1000;

// Device byte -> host state of the extended output layout.
uint16_t MapExState(uint8_t device) {
  switch (device) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 0;
    default: return 2;
  }
}

// Work-state replies: the form byte, the plain form's head, the extended form's
// marker and counts.
constexpr int32_t kWsForm = 8;
constexpr int32_t kWsMarker = 9;
constexpr uint8_t kWsExtendedMarker = 255;
constexpr int32_t kWsCount1 = 20;
constexpr int32_t kWsCount2 = 21;
constexpr int32_t kWsStatus = 32;
constexpr int32_t kWsPlainStates = 35;
constexpr int32_t kWsExtArrays = 32;

// The disk list: a head of one of two sizes (the count word first), then 48-byte
// entries; the work state has room for 32 disks from it.
constexpr uint32_t kDiskHeadShort = 144;
constexpr uint32_t kDiskHeadLong = 288;
constexpr uint32_t kDiskEntry = 48;
constexpr uint32_t kDiskMax = 32;
constexpr uint32_t kDiskListBuffer = kDiskHeadLong + kDiskMax * kDiskEntry;  // 1824

uint32_t ReadU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

uint16_t ReadU16(const uint8_t* p) {
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// IO states

int32_t CDevConfig::QueryIOControlState(LoginHandle login, int32_t ioType, void* buffer, uint32_t size,
                                        uint32_t* retLen, int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (buffer == nullptr && retLen == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);

  uint32_t kind = 0;
  uint32_t count = 0;
  if (ioType == kIoAlarmIn || ioType == kIoAlarmOut) {
    kind = ioType == kIoAlarmIn ? kDevReqAlarmIn : kDevReqAlarmOut;
    count = size / kIoEntry;
  } else if (ioType == kIoAlarmOutEx) {
    uint32_t flagLen = 0;
    if (QueryIOControlState(login, kIoAlarmOut, nullptr, 0, &flagLen, kLayoutWaitMs) < 1) return -1;
    kind = kDevReqAlarmOutEx;
    count = size / kIoEntryEx;
  } else {
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  }

  // A caller that gives entries but no length word still gets its entries.
  uint32_t localLen = 0;
  uint32_t* lengthOut = retLen != nullptr ? retLen : &localLen;
  *lengthOut = 0;
  // No device has more ports than this; entries beyond them read state 0, and a
  // caller's huge buffer does not become a huge allocation.
  const uint32_t taken = count < kIoMaxPorts ? count : kIoMaxPorts;
  std::unique_ptr<uint8_t[]> states;
  if (buffer != nullptr) {
    states.reset(new (std::nothrow) uint8_t[taken > 0 ? taken : 1]());
    if (!states) return QvErrorCode(QVNET_ERROR_SYSTEM);
  }
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(states.get(), buffer != nullptr ? taken : 0, lengthOut);
  waiter.dwSpare[0] = 0;  // the reply's extended-layout flag

  qvdvr_query_block block = AwaitedQueryBlock(&CDevConfig::QueryIOStateCallBack, kind, waiter, waitMs);
  const int32_t result = RunQueryBlock(device, block, waiter, waitMs);
  if (result < 0 || waitMs == 0) return result;
  if (buffer == nullptr) return static_cast<int32_t>(waiter.dwSpare[0]);

  uint8_t* out = static_cast<uint8_t*>(buffer);
  const uint32_t stride = ioType == kIoAlarmOutEx ? kIoEntryEx : kIoEntry;
  for (uint32_t i = 0; i < count; ++i) {
    const uint16_t port = static_cast<uint16_t>(i);
    const uint8_t device = i < taken ? states[i] : 0;
    const uint16_t state = ioType == kIoAlarmOutEx ? MapExState(device) : device;
    std::memcpy(out + i * stride, &port, 2);
    std::memcpy(out + i * stride + 2, &state, 2);
  }
  return 0;
}

int32_t QVDVR_CALL CDevConfig::QueryIOStateCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                    intptr_t param, void* user) {
  (void)channel;
  CReplyWaiter* waiter = static_cast<CReplyWaiter*>(user);
  if (waiter == nullptr) return -1;
  if (data == nullptr || waiter->pRetLen == nullptr || waiter->bReplied) {
    waiter->event.Set();
    return -1;
  }
  const uint8_t* states = nullptr;
  uint32_t count = 0;
  if (param == kIoStateFormRecord) {
    if (length < static_cast<int32_t>(sizeof(QvIoStateRecord))) {
      waiter->event.Set();
      return -1;
    }
    QvIoStateRecord record;
    std::memcpy(&record, data, sizeof record);
    states = record.states;
    count = record.count;
    if (count > 0 && states == nullptr) {
      waiter->event.Set();
      return -1;
    }
    waiter->dwSpare[0] = record.extended == 1 ? 1u : 0u;
  } else if (param == kIoStateFormPlain) {
    if (length < 1) {
      waiter->event.Set();
      return -1;
    }
    const uint8_t* reply = static_cast<const uint8_t*>(data);
    count = reply[0];
    states = reply + 1;
    // The count byte may not claim more than the reply holds.
    if (count > static_cast<uint32_t>(length) - 1) {
      waiter->event.Set();
      return -1;
    }
  } else {
    return 1;  // a form this request does not know
  }
  waiter->bReplied = true;
  if (waiter->pBuffer != nullptr) {
    if (count > waiter->nBufferLen) {
      waiter->event.Set();
      return -1;
    }
    if (count > 0) std::memcpy(waiter->pBuffer, states, count);
  }
  *waiter->pRetLen = count;
  waiter->nResult = 0;
  waiter->event.Set();
  return 1;
}

int32_t CDevConfig::IOControl(LoginHandle login, int32_t ioType, const void* buffer, uint32_t size, int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (buffer == nullptr || size < 1) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const uint8_t* entries = static_cast<const uint8_t*>(buffer);

  if (ioType == kIoAlarmIn || ioType == kIoAlarmOut || ioType == kIoType5 || ioType == kIoAlarmControl) {
    const bool control = ioType == kIoAlarmControl;
    const uint32_t stride = control ? kIoControlEntry : kIoEntry;
    int32_t result = 0;
    for (uint32_t i = 0; i < size / stride; ++i) {
      const uint8_t* entry = entries + i * stride;
      qvdvr_setup_block block;
      std::memset(&block, 0, sizeof block);
      if (control) {
        block.kind = kDevReqAlarmControl;
        block.args.w[67] = ReadU32(entry);  // offset 288
        const uint16_t halves[2] = {ReadU16(entry + 4), ReadU16(entry + 6)};
        std::memcpy(&block.args.w[68], halves, 4);  // offsets 292 and 294
      } else {
        block.kind = kDevReqAlarmIn;
        block.args.w[64] = static_cast<uint32_t>(ioType);       // offset 276
        block.args.w[65] = ReadU16(entry);                       // 280: port index
        block.args.w[66] = ReadU16(entry + 2) > 0 ? 1u : 0u;     // 284: on or off
      }
      // Every entry is sent, also after one that could not be.
      if (SendSetupBlock(device, block) < 0) result = QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
    }
    return result;
  }

  if (ioType != kIoAlarmOutEx) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  uint32_t flagLen = 0;
  if (QueryIOControlState(login, kIoAlarmOut, nullptr, 0, &flagLen, kLayoutWaitMs) < 1) return -1;
  // The outputs without a host entry keep the state they have.
  constexpr uint32_t kReadSize = 512;
  uint8_t current[kReadSize] = {};
  uint32_t readLen = 0;
  if (QueryIOControlState(login, kIoAlarmOutEx, current, kReadSize, &readLen, waitMs) < 0) return -1;

  qvdvr_setup_block block;
  std::memset(&block, 0, sizeof block);
  block.kind = kDevReqAlarmOutEx;
  uint8_t* outputs = &block.args3.b[37];  // offsets 373 to 388
  for (uint32_t i = 0; i < kIoExOutputs; ++i) outputs[i] = current[i * kIoEntryEx + 2];
  for (uint32_t i = 0; i < size / kIoEntryEx; ++i) {
    const uint8_t* entry = entries + i * kIoEntryEx;
    const uint16_t port = ReadU16(entry);
    if (port < kIoExOutputs) outputs[port] = entry[2];
  }
  int32_t outCount = 0;
  if (device->fn->get_alarm_out_count != nullptr) outCount = device->fn->get_alarm_out_count(device);
  block.args3.b[36] = static_cast<uint8_t>(outCount < 0 ? 0 : (outCount > 255 ? 255 : outCount));  // offset 372
  return SendSetupBlock(device, block);
}

// ---------------------------------------------------------------------------
// Work state

int32_t QVDVR_CALL CDevConfig::WorkStateCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                 intptr_t param, void* user) {
  (void)channel;
  (void)param;
  CReplyWaiter* waiter = static_cast<CReplyWaiter*>(user);
  if (waiter == nullptr) return -1;
  const uint8_t* reply = static_cast<const uint8_t*>(data);
  if (waiter->pBuffer == nullptr || waiter->nBufferLen < sizeof(QVNET_DEV_WORK_STATE) || waiter->bReplied ||
      reply == nullptr || length <= kWsMarker) {
    waiter->event.Set();
    return -1;
  }
  QVNET_DEV_WORK_STATE* state = static_cast<QVNET_DEV_WORK_STATE*>(waiter->pBuffer);
  const uint32_t total = static_cast<uint32_t>(length);
  if (reply[kWsForm] == 0) {
    if (total < static_cast<uint32_t>(kWsPlainStates)) {
      waiter->event.Set();
      return -1;
    }
    const uint32_t inputs = reply[kWsStatus + 1];
    const uint32_t outputs = reply[kWsStatus + 2];
    // The states and the byte after them must lie within the reply.
    if (kWsPlainStates + inputs + outputs + 1 > total) {
      waiter->event.Set();
      return -1;
    }
    state->dwDeviceStatus = reply[kWsStatus];
    const uint8_t* at = reply + kWsPlainStates;
    std::memcpy(state->byAlarmInState, at, inputs < QVNET_WORK_STATE_ALARM_IN ? inputs : QVNET_WORK_STATE_ALARM_IN);
    at += inputs;
    std::memcpy(state->byAlarmOutState, at,
                outputs < QVNET_WORK_STATE_ALARM_OUT ? outputs : QVNET_WORK_STATE_ALARM_OUT);
    at += outputs;
    state->dwLastState = *at;
  } else if (reply[kWsForm] == 1) {
    if (total < static_cast<uint32_t>(kWsExtArrays) || reply[kWsMarker] != kWsExtendedMarker ||
        reply[kWsCount1] != reply[kWsCount2]) {
      waiter->event.Set();
      return -1;
    }
    const uint32_t n = reply[kWsCount1];
    if (kWsExtArrays + 2 * n > total) {
      waiter->event.Set();
      return -1;
    }
    const uint32_t used = n < QVNET_WORK_STATE_CHANNELS ? n : QVNET_WORK_STATE_CHANNELS;
    for (uint32_t i = 0; i < used; ++i) {
      state->struChanState[i].byState1 = reply[kWsExtArrays + i];
      state->struChanState[i].byState2 = reply[kWsExtArrays + n + i];
    }
  } else {
    waiter->event.Set();
    return -1;
  }
  waiter->bReplied = true;
  waiter->nResult = 0;
  waiter->event.Set();
  return 1;
}

int32_t CDevConfig::GetDEVWorkState(LoginHandle login, QVNET_DEV_WORK_STATE* state, int32_t waitMs) {
  if (state == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  std::memset(state, 0, sizeof *state);

  // The plain work state: device status and the alarm port states.
  {
    CReplyWaiter waiter;
    if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
    waiter.Prepare(state, sizeof *state, nullptr);
    qvdvr_query_block block = AwaitedQueryBlock(&CDevConfig::WorkStateCallBack, kDevReqWorkState, waiter, waitMs);
    const int32_t result = RunQueryBlock(device, block, waiter, waitMs);
    if (result < 0) return result;
  }

  const int32_t result = [&]() -> int32_t {
    // The extended work state: two bytes per channel.
    {
      CReplyWaiter waiter;
      if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
      waiter.Prepare(state, sizeof *state, nullptr);
      qvdvr_query_block block = AwaitedQueryBlock(&CDevConfig::WorkStateCallBack, kDevReqWorkState, waiter, waitMs);
      block.word8 = kWsExtendedMarker;
      block.args.w[79] = 1;  // offset 336
      const int32_t r = RunQueryBlock(device, block, waiter, waitMs);
      if (r < 0) return r;
    }
    // The record state of the channels.
    {
      uint8_t records[QVNET_WORK_STATE_CHANNELS] = {};
      uint32_t length = 0;
      const int32_t r = QueryRecordState(login, records, sizeof records, &length, waitMs);
      if (r < 0) return r;
      for (uint32_t i = 0; i < QVNET_WORK_STATE_CHANNELS; ++i) state->struChanState[i].byRecordState = records[i];
    }
    // The disks.
    {
      std::unique_ptr<uint8_t[]> disks(new (std::nothrow) uint8_t[kDiskListBuffer]());
      if (!disks) return QvErrorCode(QVNET_ERROR_SYSTEM);
      uint32_t length = 0;
      const int32_t r = QuerySysInfo(login, kSysInfoDisks, disks.get(), kDiskListBuffer, &length, waitMs);
      if (r < 0) return r;
      if (length < 4 || length > kDiskListBuffer) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
      const uint64_t count = ReadU32(disks.get());
      uint32_t head = 0;
      if (length == kDiskHeadShort + count * kDiskEntry)
        head = kDiskHeadShort;
      else if (length == kDiskHeadLong + count * kDiskEntry)
        head = kDiskHeadLong;
      else
        return QvErrorCode(QVNET_ERROR_BAD_REPLY);
      if (count > kDiskMax) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
      for (uint32_t i = 0; i < count && head + (i + 1) * kDiskEntry <= length; ++i) {
        const uint8_t* entry = disks.get() + head + i * kDiskEntry;
        state->struDiskState[i].dwVolume = ReadU32(entry + 32);
        state->struDiskState[i].dwFreeSpace = ReadU32(entry + 36);
        state->struDiskState[i].byStatus = entry[4];
      }
    }
    return 0;
  }();
  if (result < 0) std::memset(state, 0, sizeof *state);
  return result;
}
