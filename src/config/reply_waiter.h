// The reply waiter of every synchronous device request, the request kinds of the
// query and setup channels, and the configuration types and system-information
// subtypes the transports accept.
//
// A synchronous request fills a request block on the caller's stack, opens an
// engine channel with it, waits on a CReplyWaiter until the engine has delivered
// the reply on its own thread (the reply callback fills the waiter and signals its
// event), then closes the channel. The event is the only synchronisation between
// the two threads: the caller reads the waiter only after the event or the time-out
// and after the channel's close has returned (the engine makes no callback after
// that).
#ifndef QV_CONFIG_REPLY_WAITER_H
#define QV_CONFIG_REPLY_WAITER_H

#include <cstdint>

#include "core/sync.h"
#include "engine/qvdvr.h"

class CReplyWaiter {
 public:
  // Everything zero, the event created manual-reset and unsignalled.
  CReplyWaiter();
  // Closes the event.
  ~CReplyWaiter();
  CReplyWaiter(const CReplyWaiter&) = delete;
  CReplyWaiter& operator=(const CReplyWaiter&) = delete;

  // Fills the buffer fields and presets the result to -1.
  void Prepare(void* buffer, uint32_t bufferLen, uint32_t* retLen);
  // True when the event exists (the constructor could create it).
  bool IsValid() const { return event.IsValid(); }

  // Where the reply callback copies the reply (for setups: the device's status word).
  void* pBuffer;
  // Capacity of pBuffer in bytes.
  uint32_t nBufferLen;
  // Receives the reply length (may be null for setups).
  uint32_t* pRetLen;
  COSEvent event;
  // -1 until a reply callback took a reply; then 0 or the device's status word.
  int32_t nResult;
  // Spare words; QueryConfig keeps the configuration type in the first.
  uint32_t dwSpare[4];
  // Set by the reply callback once it has taken a reply: a device answers a request
  // once, so a late second delivery (or an end marker) cannot change a reply the
  // caller is about to read. Written only on the channel's engine thread.
  bool bReplied;
};

// The word at offset 12 of the query and setup blocks.
enum DevRequestKind : uint32_t {
  kDevReqLog = 1,              // query: device log
  kDevReqChannelName = 2,      // query: channel names
  kDevReqAlarmIn = 3,          // query: alarm input states; setup: alarm output control
  kDevReqAlarmOut = 4,         // query: alarm output states
  kDevReqConfig = 5,           // query and setup: binary configuration block
  kDevReqRecordState = 6,      // query and setup: record state
  kDevReqDeviceTime = 7,       // query and setup: device time
  kDevReqComProtocol = 8,      // query: serial protocol list, port kind 0
  kDevReqComProtocol2 = 9,     // query: serial protocol list, port kind 1
  kDevReqSysInfo = 10,         // query: system information
  kDevReqWorkState = 11,       // query: work state
  kDevReqDevState = 12,        // query: device state
  kDevReqPtzAttr = 13,         // query: pan-tilt-zoom protocol attributes
  kDevReqAlarmOutEx = 15,      // query and setup: alarm output states, extended form
  kDevReqComParams = 16,       // query: serial-port parameters
  kDevReqAlarmControl = 100,   // setup: alarm output control, 8-byte entries
  kDevReqOverlayText = 101,    // setup: channel overlay text
};

// Configuration types (DevConfigType) that a query (chan_query) or a setup
// (chan_setup) of a binary configuration block accepts.
bool IsQueryConfigType(uint32_t type);
bool IsSetupConfigType(uint32_t type);

// System-information subtypes (SysInfoType) the system-information query accepts:
// 0 to 18, 20 and 25 to 34.
bool IsSysInfoType(uint32_t subtype);

enum SysInfoType : uint32_t {
  kSysInfoAttributes = 1,    // 32-byte device attributes
  kSysInfoDisks = 2,         // disk list
  kSysInfoVideo = 4,         // 36-byte video capability block
  kSysInfoTable6 = 6,        // 192-byte entries
  kSysInfoSerial = 7,        // serial number text
  kSysInfoVersion = 8,       // software version text
  kSysInfoBlock9 = 9,        // 32-byte block
  kSysInfoTalkEncodes = 10,  // talk encodings
  kSysInfoShortText = 11,    // short text
  kSysInfoBlock12 = 12,
  kSysInfoTable13 = 13,
  kSysInfoBlock14 = 14,      // 16-byte block
  kSysInfoChannelLimits = 15,
  kSysInfoBlock16 = 16,
  kSysInfoFlag17 = 17,       // 4-byte support flag
  kSysInfoFlag18 = 18,       // 4-byte support flag
  kSysInfoLanguages = 20,
  kSysInfoRecordQuery = 25,
  kSysInfoAbilityList = 26,  // ability list text, items separated by "&&"
  kSysInfoFunctionCount = 27,
  kSysInfoXmlLog = 28,       // XML log ability
  kSysInfoTwoTexts = 29,
  kSysInfoNamedItems = 30,
  kSysInfoSnapAbility = 31,
  kSysInfoTable32 = 32,
  kSysInfoBlock33 = 33,
  kSysInfoText34 = 34,
  kSysInfoLast = 34,
};

// How a synchronous request on a channel ended.
struct ChannelRequestOutcome {
  bool noWait = false;       // wait 0: the channel was closed at once, nothing awaited
  bool timedOut = false;     // the wait ran out
  bool closeFailed = false;  // the channel's close answered 0
};

// Opens a channel of the type with the block on the device, waits up to waitMs for
// the waiter's event, resets it and closes the channel. With waitMs 0 a query awaits
// nothing: the channel is closed at once (its reply would be ignored anyway, and a
// channel left open would never be closed); with zeroWaitPolls a wait of 0 instead
// looks once whether the answer is already there (setups). QVNET_ERROR_OPEN_CHANNEL
// when the engine gives no channel, else 0 with the outcome filled in.
int32_t RunChannelRequest(qvdvr_dev* device, int32_t channelType, void* block, CReplyWaiter& waiter,
                          int32_t waitMs, ChannelRequestOutcome* outcome, bool zeroWaitPolls = false);

// The query block of a request whose reply the waiter awaits: zeroed, with the reply
// callback, the request kind and the type and channel words. The callback's user word
// is the waiter, or null for a wait of 0 (nothing awaits the reply: the callback
// refuses it).
qvdvr_query_block AwaitedQueryBlock(qvdvr_channel_cb callback, uint32_t kind, CReplyWaiter& waiter, int32_t waitMs,
                                    uint32_t type = 0, uint32_t channel = 0);

// A query block run on the query channel, ended in the common way of the state
// requests: 0 (also for a wait of 0), the open's failure, QVNET_ERROR_TIMEOUT, or
// QVNET_ERROR_BAD_REPLY when the reply callback left the result at -1.
int32_t RunQueryBlock(qvdvr_dev* device, qvdvr_query_block& block, CReplyWaiter& waiter, int32_t waitMs);

// A setup block sent on the setup channel, whose channel is closed at once: nothing
// is awaited. 0, or QVNET_ERROR_OPEN_CHANNEL.
int32_t SendSetupBlock(qvdvr_dev* device, qvdvr_setup_block& block);

// The waiter a reply callback of a synchronous query may fill, or null when the
// callback must refuse the delivery (-1): no waiter (nothing awaits the reply), a
// waiter without its buffer or length word (signalled, so its caller stops waiting),
// or a waiter whose reply was taken already. Marking the reply taken is the caller's.
CReplyWaiter* PendingReplyWaiter(void* user);

// Takes a whole reply of length bytes into the waiter's buffer, behind the leading
// word when one is given. *pRetLen receives the full length (leading word included;
// 0 for a delivery without data); a reply longer than the buffer is not copied. On
// success the waiter's result becomes `result`. The waiter is signalled either way.
// 1 when taken, else -1.
int32_t TakeWholeReply(CReplyWaiter& waiter, const void* data, int32_t length, const uint32_t* leadWord,
                       int32_t result);
// The whole body of most reply callbacks: the pending waiter (PendingReplyWaiter),
// marked taken, takes the reply with TakeWholeReply. -1 when no waiter is pending.
int32_t TakePendingReply(void* user, const void* data, int32_t length, const uint32_t* leadWord, int32_t result);

// The wait of a request as the event wants it (a negative wait waits without limit,
// as the platform's unsigned time-outs do).
inline uint32_t WaitTimeout(int32_t waitMs) { return static_cast<uint32_t>(waitMs); }

// A deadline that every channel request of the calling thread shares while the
// object lives: each request waits at most until it (its own wait still bounds it),
// and a request that would start after it is not sent and ends as timed out. A
// handler that makes several requests so finishes within one wait. Nested
// deadlines keep the earlier one.
class CRequestDeadline {
 public:
  explicit CRequestDeadline(uint32_t ms);
  ~CRequestDeadline();
  CRequestDeadline(const CRequestDeadline&) = delete;
  CRequestDeadline& operator=(const CRequestDeadline&) = delete;

  // The wait a request of the calling thread may use now: waitMs, cut to what is
  // left of the thread's deadline; *expired is set when nothing is left.
  static int32_t Bound(int32_t waitMs, bool* expired);

 private:
  bool m_had;
  uint64_t m_previous;
};

#endif  // QV_CONFIG_REPLY_WAITER_H
