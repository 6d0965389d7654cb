// The reply waiter, the accepted configuration types and subtypes, and the channel
// request every synchronous transport runs.
#include "config/reply_waiter.h"

#include <cstring>

#include "core/last_error.h"

CReplyWaiter::CReplyWaiter()
    : pBuffer(nullptr), nBufferLen(0), pRetLen(nullptr), nResult(0), dwSpare{0, 0, 0, 0}, bReplied(false) {
  event.Create(1, 0);
}

CReplyWaiter::~CReplyWaiter() { event.Close(); }

void CReplyWaiter::Prepare(void* buffer, uint32_t bufferLen, uint32_t* retLen) {
  pBuffer = buffer;
  nBufferLen = bufferLen;
  pRetLen = retLen;
  nResult = -1;
  bReplied = false;
}

namespace {

struct TypeRange {
  uint32_t first;
  uint32_t last;
};

// Types both transports accept.
constexpr TypeRange kCommonTypes[] = {
    {0, 8},     {10, 15},   {18, 20},   {29, 30},   {34, 42},   {44, 45},   {120, 120}, {123, 123},
    {125, 129}, {131, 131}, {133, 135}, {140, 140}, {190, 190}, {200, 200}, {241, 241}, {243, 260},
};

bool InRanges(uint32_t value, const TypeRange* ranges, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (value >= ranges[i].first && value <= ranges[i].last) return true;
  return false;
}

}  // namespace

bool IsQueryConfigType(uint32_t type) {
  // Besides the common types only queries read 16 and 210.
  return type == 16 || type == 210 || InRanges(type, kCommonTypes, sizeof kCommonTypes / sizeof kCommonTypes[0]);
}

bool IsSetupConfigType(uint32_t type) {
  // Besides the common types only setups write 9.
  return type == 9 || InRanges(type, kCommonTypes, sizeof kCommonTypes / sizeof kCommonTypes[0]);
}

bool IsSysInfoType(uint32_t subtype) {
  return subtype <= 18 || subtype == 20 || (subtype >= 25 && subtype <= kSysInfoLast);
}

namespace {
// The calling thread's request deadline (a 64-bit tick), when one is set.
thread_local bool t_hasDeadline = false;
thread_local uint64_t t_deadline = 0;
}  // namespace

CRequestDeadline::CRequestDeadline(uint32_t ms) : m_had(t_hasDeadline), m_previous(t_deadline) {
  const uint64_t at = OSGetTickCount64() + ms;
  if (!t_hasDeadline || at < t_deadline) t_deadline = at;
  t_hasDeadline = true;
}

CRequestDeadline::~CRequestDeadline() {
  t_hasDeadline = m_had;
  t_deadline = m_previous;
}

int32_t CRequestDeadline::Bound(int32_t waitMs, bool* expired) {
  *expired = false;
  if (!t_hasDeadline) return waitMs;
  const uint64_t now = OSGetTickCount64();
  if (now >= t_deadline) {
    *expired = true;
    return 0;
  }
  const uint64_t left = t_deadline - now;
  // A wait of 0 keeps its meaning (nothing awaited); a negative one has no limit.
  if (waitMs == 0) return 0;
  const uint64_t bound = left < 0x7FFFFFFFu ? left : 0x7FFFFFFFu;
  if (waitMs < 0 || static_cast<uint64_t>(waitMs) > bound) return static_cast<int32_t>(bound);
  return waitMs;
}

int32_t RunChannelRequest(qvdvr_dev* device, int32_t channelType, void* block, CReplyWaiter& waiter,
                          int32_t waitMs, ChannelRequestOutcome* outcome, bool zeroWaitPolls) {
  *outcome = ChannelRequestOutcome();
  bool expired = false;
  waitMs = CRequestDeadline::Bound(waitMs, &expired);
  if (expired) {
    // The thread's deadline has passed: the request is not sent.
    outcome->timedOut = true;
    return 0;
  }
  qvdvr_chan* channel = device->fn->open_channel(device, channelType, block);
  if (channel == nullptr) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  if (waitMs == 0 && !zeroWaitPolls) {
    // Nothing is awaited: the block carries no waiter, so whatever the device still
    // sends is ignored; the channel is closed now rather than left open for good.
    outcome->noWait = true;
    channel->fn->close(channel);
    return 0;
  }
  const uint32_t waited = waiter.event.Wait(WaitTimeout(waitMs));
  outcome->timedOut = waited != OS_WAIT_OBJECT_0;
  waiter.event.Reset();
  outcome->closeFailed = channel->fn->close(channel) == 0;
  return 0;
}

CReplyWaiter* PendingReplyWaiter(void* user) {
  CReplyWaiter* waiter = static_cast<CReplyWaiter*>(user);
  if (waiter == nullptr) return nullptr;
  if (waiter->pBuffer == nullptr || waiter->pRetLen == nullptr) {
    waiter->event.Set();
    return nullptr;
  }
  if (waiter->bReplied) return nullptr;  // the request was answered already
  return waiter;
}

int32_t TakeWholeReply(CReplyWaiter& waiter, const void* data, int32_t length, const uint32_t* leadWord,
                       int32_t result) {
  if (length < 0 || (length > 0 && data == nullptr)) {
    // A reply ending without data: nothing to take.
    *waiter.pRetLen = 0;
    waiter.event.Set();
    return -1;
  }
  const uint32_t bytes = static_cast<uint32_t>(length);
  const uint64_t total = static_cast<uint64_t>(bytes) + (leadWord != nullptr ? 4u : 0u);
  *waiter.pRetLen = static_cast<uint32_t>(total);  // at most 2^31 + 3
  if (total > waiter.nBufferLen) {
    waiter.event.Set();
    return -1;
  }
  uint8_t* out = static_cast<uint8_t*>(waiter.pBuffer);
  if (leadWord != nullptr) {
    std::memcpy(out, leadWord, 4);
    out += 4;
  }
  if (bytes > 0) std::memcpy(out, data, bytes);
  waiter.nResult = result;
  waiter.event.Set();
  return 1;
}

int32_t TakePendingReply(void* user, const void* data, int32_t length, const uint32_t* leadWord, int32_t result) {
  CReplyWaiter* waiter = PendingReplyWaiter(user);
  if (waiter == nullptr) return -1;
  waiter->bReplied = true;
  return TakeWholeReply(*waiter, data, length, leadWord, result);
}

qvdvr_query_block AwaitedQueryBlock(qvdvr_channel_cb callback, uint32_t kind, CReplyWaiter& waiter, int32_t waitMs,
                                    uint32_t type, uint32_t channel) {
  qvdvr_query_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = callback;
  block.user = waitMs != 0 ? &waiter : nullptr;
  block.kind = kind;
  block.type = type;
  block.channel = channel;
  return block;
}

int32_t RunQueryBlock(qvdvr_dev* device, qvdvr_query_block& block, CReplyWaiter& waiter, int32_t waitMs) {
  ChannelRequestOutcome outcome;
  const int32_t opened = RunChannelRequest(device, chan_query, &block, waiter, waitMs, &outcome);
  if (opened < 0) return opened;
  if (outcome.noWait) return 0;
  if (outcome.timedOut) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  if (waiter.nResult == -1) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  return 0;
}

int32_t SendSetupBlock(qvdvr_dev* device, qvdvr_setup_block& block) {
  qvdvr_chan* channel = device->fn->open_channel(device, chan_setup, &block);
  if (channel == nullptr) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  channel->fn->close(channel);
  return 0;
}
