// Record search: the record queries of the query channel and their reply callback,
// the newer-form check, the range and furthest-time queries, and FindFileCore, which
// playback and download by time use for their file lists.
#include <cstring>
#include <new>

#include "config/dev_config.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/text_utils.h"
#include "media/record_blocks.h"
#include "media/search_record_playback.h"

namespace {

constexpr int32_t kInvalidHandle = QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr int32_t kBadReply = QvErrorCode(QVNET_ERROR_BAD_REPLY);
constexpr int32_t kTimeout = QvErrorCode(QVNET_ERROR_TIMEOUT);
constexpr int32_t kTooSmall = QvErrorCode(QVNET_ERROR_BUFFER_TOO_SMALL);
constexpr int32_t kSystem = QvErrorCode(QVNET_ERROR_SYSTEM);
constexpr uint32_t kEntrySize = sizeof(QVNET_RECORDFILE_INFO);
// More entries than this in one FindFileCore is a device that does not stop.
constexpr size_t kMaxFindEntries = 50000;
// Search texts: types 4, 5 and 10 (card numbers and the like), type 8 (newer form only),
// the type 4 text of QueryRecordTime.
constexpr size_t kType8TextMax = 20;
constexpr size_t kRecordTimeTextMax = 59;

bool TextType(int32_t type) { return type == 4 || type == 5 || type == 10; }

// True when an entry starting at `start` starts at or after the query end.
bool StartsAtOrAfterEnd(const QVNET_DATE_TIME& start, const QVNET_DATE_TIME& end) {
  const uint64_t endDate = static_cast<uint64_t>(end.dwYear) * 10000 + end.dwMonth * 100ull + end.dwDay;
  const uint64_t startDate = static_cast<uint64_t>(start.dwYear) * 10000 + start.dwMonth * 100ull + start.dwDay;
  if (endDate != startDate) return endDate < startDate;
  const uint64_t endTime = end.dwHour * 10000ull + end.dwMinute * 100ull + end.dwSecond;
  const uint64_t startTime = start.dwHour * 10000ull + start.dwMinute * 100ull + start.dwSecond;
  return endTime <= startTime;
}

// One second after t, carried into minute, hour, day, month and year (a device's end
// time of 23:59:59 continues at 00:00:00 of the next day).
QVNET_DATE_TIME NextSecond(QVNET_DATE_TIME t) {
  if (++t.dwSecond < 60) return t;
  t.dwSecond = 0;
  if (++t.dwMinute < 60) return t;
  t.dwMinute = 0;
  if (++t.dwHour < 24) return t;
  t.dwHour = 0;
  const int days = GetDaysInMonth(static_cast<int>(t.dwYear), static_cast<int>(t.dwMonth));
  if (static_cast<int>(++t.dwDay) <= days || days == 0) return t;
  t.dwDay = 1;
  if (++t.dwMonth <= 12) return t;
  t.dwMonth = 1;
  ++t.dwYear;
  return t;
}

// The reply waiter of one record query: 32 entries, the count in the length word.
struct RecordReply {
  CReplyWaiter waiter;
  uint32_t count = 0;
  QVNET_RECORDFILE_INFO entries[kRecordReplyEntries];
};

// Fills the record query block as every form does: channel, kind, type, range and,
// where the type takes one, the search text (checked by the caller).
void FillRecordQuery(RecordQueryRequest& req, CReplyWaiter* waiter, int32_t channel, int32_t type,
                     const QVNET_DATE_TIME& start, const QVNET_DATE_TIME& end, const char* text, size_t textLen,
                     int32_t flag, uint32_t newForm) {
  std::memset(&req, 0, sizeof req);
  RecordQueryBlock& b = req.record;
  b.callback = &CSearchRecordAndPlayBack::RecordFileCallBack;
  b.user = waiter;
  b.nChannel = static_cast<uint32_t>(channel);
  b.nKind = kRecordQueryKind;
  b.nChannel2 = static_cast<uint32_t>(channel);
  b.nRecordType = static_cast<uint32_t>(type);
  b.stStart = start;
  b.stEnd = end;
  if (text != nullptr && textLen > 0) std::memcpy(b.szText, text, textLen);
  b.byQueryFlag = flag != 0 ? 1 : 0;
  b.nNewForm = newForm;
}

// One request on a channel type: 0 with the reply in the waiter, or the request's code.
int32_t RunRecordRequest(qvdvr_dev* device, int32_t channelType, void* block, CReplyWaiter& waiter, void* buffer,
                         uint32_t bufferLen, uint32_t* count, int32_t waitMs) {
  waiter.Prepare(buffer, bufferLen, count);
  *count = 0;
  ChannelRequestOutcome outcome;
  const int32_t r = RunChannelRequest(device, channelType, block, waiter, waitMs, &outcome, true);
  if (r < 0) return r;
  if (outcome.timedOut) return kTimeout;
  if (waiter.nResult == -1) return kBadReply;
  return 0;
}

int32_t RunRecordQuery(qvdvr_dev* device, RecordQueryRequest& req, RecordReply& reply, int32_t waitMs) {
  const int32_t r = RunRecordRequest(device, chan_query, &req, reply.waiter, reply.entries, sizeof reply.entries,
                                     &reply.count, waitMs);
  if (r == 0 && reply.count > kRecordReplyEntries) return kBadReply;
  return r;
}

// The search text rules of QueryRecordFile and FindFileCore: 0 with the text and its
// length to copy, or kInvalidArg.
int32_t CheckSearchText(int32_t type, const char* text, const char** use, size_t* len) {
  *use = nullptr;
  *len = 0;
  if (TextType(type)) {
    if (text == nullptr) return kInvalidArg;
    const size_t n = strnlen(text, kRecordTextMax + 1);
    if (n > kRecordTextMax) return kInvalidArg;
    *use = text;
    *len = n;
  } else if (type == 8 && text != nullptr) {
    const size_t n = strnlen(text, kType8TextMax + 1);
    if (n > kType8TextMax) return kInvalidArg;
    *use = text;
    *len = n;
  }
  return 0;
}

// The common end of a reply callback: count stored, the reply copied when it fits.
int32_t TakeRecordReply(void* user, const void* data, int32_t length, uint32_t unit) {
  CReplyWaiter* waiter = PendingReplyWaiter(user);
  if (waiter == nullptr) return -1;
  waiter->bReplied = true;  // a device answers once: a later delivery changes nothing
  if (length < 0 || (length > 0 && data == nullptr)) {
    waiter->event.Set();
    return -1;
  }
  *waiter->pRetLen = unit != 0 ? static_cast<uint32_t>(length) / unit : static_cast<uint32_t>(length);
  if (static_cast<uint32_t>(length) > waiter->nBufferLen) {
    waiter->event.Set();
    return -1;
  }
  waiter->nResult = 0;
  if (length > 0) std::memcpy(waiter->pBuffer, data, static_cast<size_t>(length));
  waiter->event.Set();
  return 1;
}

// The analytics record query's block: the channel in both its words, the range, the
// two selectors and the mode (the picture query adds its further word).
IvaRecordQueryBlock IvaQueryBlock(qvdvr_channel_cb callback, CReplyWaiter* waiter, int32_t channel,
                                  const QVNET_DATE_TIME& start, const QVNET_DATE_TIME& end, uint32_t selector1,
                                  uint32_t selector2, int32_t mode) {
  IvaRecordQueryBlock b;
  std::memset(&b, 0, sizeof b);
  b.callback = callback;
  b.user = waiter;
  b.nChannel = b.nChannel2 = static_cast<uint32_t>(channel);
  b.nSubCommand = kIvaRecordSubCommand;
  b.nQueryKind = kIvaRecordQueryKind;
  b.stStart = start;
  b.stEnd = end;
  b.dwParam1 = selector1;
  b.dwParam2 = selector2;
  b.nMode = static_cast<uint32_t>(mode);
  return b;
}

}  // namespace

int32_t QVDVR_CALL CSearchRecordAndPlayBack::RecordFileCallBack(qvdvr_chan*, const void* data, int32_t length,
                                                               intptr_t, void* user) {
  return TakeRecordReply(user, data, length, kEntrySize);
}

int32_t QVDVR_CALL CSearchRecordAndPlayBack::IVARecordCallBack(qvdvr_chan*, const void* data, int32_t length,
                                                              intptr_t, void* user) {
  return TakeRecordReply(user, data, length, 0);
}

int32_t QVDVR_CALL CSearchRecordAndPlayBack::PictureRecordCallBack(qvdvr_chan*, const void* data, int32_t length,
                                                                  intptr_t, void* user) {
  return TakeRecordReply(user, data, length, kPictureRecordSize);
}

int32_t CSearchRecordAndPlayBack::CheckNewRecordQuery(LoginHandle login) {
  if (LoginRefused(login)) return 0;
  qvdvr_dev* device = LoginToDevice(login);
  int32_t ability = -1;
  if (device->fn->get_info(device, info_record_query_ability, &ability) == 0) ability = -1;
  if (ability == 3) return 1;
  if (ability != -1) return 0;
  uint8_t reply[4] = {0, 0, 0, 0};
  uint32_t len = 0;
  const int32_t r = m_pManager->m_pDevConfig->QuerySysInfo(login, kSysInfoRecordQuery, reply, sizeof reply, &len, 3000);
  if (r < 0 || len != 4) return 0;  // nothing learnt: asked again next time
  const bool newer = reply[0] == 1;
  device->fn->set_info(device, info_record_query_ability, newer ? 3 : 0);
  return newer ? 1 : 0;
}

int32_t CSearchRecordAndPlayBack::QueryRecordFile(LoginHandle login, int32_t channel, int32_t type,
                                                  const QVNET_DATE_TIME* start, const QVNET_DATE_TIME* end,
                                                  const char* text, QVNET_RECORDFILE_INFO* out, int32_t outSize,
                                                  int32_t* count, int32_t waitMs, int32_t flag) {
  if (LoginRefused(login)) return 0;
  if (start == nullptr || end == nullptr || out == nullptr || count == nullptr || IsDateTimeNotEarlier(*start, *end)) {
    CManager::SetLastError(kInvalidArg);
    return 0;
  }
  uint32_t newForm = 0;
  if (type == 8) {
    if (CheckNewRecordQuery(login) == 0) return 0;
    newForm = 1;
  } else if (type == 9) {
    newForm = CheckNewRecordQuery(login) == 1 ? 1 : 0;
  }
  *count = 0;
  const char* useText = nullptr;
  size_t textLen = 0;
  if (CheckSearchText(type, text, &useText, &textLen) < 0) {
    CManager::SetLastError(kInvalidArg);
    return 0;
  }
  std::unique_ptr<RecordReply> reply(new (std::nothrow) RecordReply());
  if (!reply || !reply->waiter.IsValid()) {
    CManager::SetLastError(kSystem);
    return 0;
  }
  const uint32_t room = outSize > 0 ? static_cast<uint32_t>(outSize) / kEntrySize : 0;
  qvdvr_dev* device = LoginToDevice(login);
  QVNET_DATE_TIME from = *start;
  bool done = false;
  while (!done) {
    RecordQueryRequest req;
    FillRecordQuery(req, &reply->waiter, channel, type, from, *end, useText, textLen, flag, newForm);
    const int32_t r = RunRecordQuery(device, req, *reply, waitMs);
    if (r < 0) {
      CManager::SetLastError(r);
      return 0;
    }
    const uint32_t n = reply->count;
    if (n == 0) return 1;
    if (n < kRecordPageEntries) done = true;
    QVNET_DATE_TIME next = from;
    for (uint32_t i = 0; i < n; ++i) {
      const QVNET_RECORDFILE_INFO& e = reply->entries[i];
      if (StartsAtOrAfterEnd(e.starttime, *end)) {
        done = true;
        continue;
      }
      if (static_cast<uint32_t>(*count) >= room) {
        CManager::SetLastError(kTooSmall);
        return 1;
      }
      out[*count] = e;
      ++*count;
      next = NextSecond(e.endtime);
    }
    // A full page that does not move the start on would be asked for again and again.
    if (!done && !IsDateTimeNotEarlier(next, NextSecond(from))) done = true;
    from = next;
  }
  CManager::SetLastError(-1);
  return 1;
}

int32_t CSearchRecordAndPlayBack::QueryRecordTime(LoginHandle login, int32_t channel, int32_t type,
                                                  const QVNET_DATE_TIME* start, const QVNET_DATE_TIME* end,
                                                  const char* text, QVNET_BOOL* hasRecord, int32_t waitMs) {
  if (LoginRefused(login)) return 0;
  if (start == nullptr || end == nullptr || hasRecord == nullptr || IsDateTimeNotEarlier(*start, *end)) {
    CManager::SetLastError(kInvalidArg);
    return 0;
  }
  const char* useText = nullptr;
  size_t textLen = 0;
  if (type == 4) {
    if (text == nullptr || strnlen(text, kRecordTimeTextMax + 1) > kRecordTimeTextMax) {
      CManager::SetLastError(kInvalidArg);
      return 0;
    }
    useText = text;
    textLen = strlen(text);
  }
  std::unique_ptr<RecordReply> reply(new (std::nothrow) RecordReply());
  if (!reply || !reply->waiter.IsValid()) {
    CManager::SetLastError(kSystem);
    return 0;
  }
  RecordQueryRequest req;
  FillRecordQuery(req, &reply->waiter, channel, type, *start, *end, useText, textLen, 1, 0);
  const int32_t r = RunRecordQuery(LoginToDevice(login), req, *reply, waitMs);
  if (r < 0) {
    CManager::SetLastError(r);
    return 0;
  }
  if (reply->count == 0) {
    *hasRecord = 0;
    return 1;
  }
  if (!StartsAtOrAfterEnd(reply->entries[0].starttime, *end)) {
    *hasRecord = 1;
    return 1;
  }
  CManager::SetLastError(-1);
  return 0;
}

int32_t CSearchRecordAndPlayBack::QueryFurthestRecordTime(LoginHandle login, int32_t type, const char* text,
                                                          QVNET_FURTHEST_RECORD_TIME* out, int32_t waitMs) {
  if (out == nullptr) return 0;
  if (LoginRefused(login)) return 0;
  uint8_t range[176];
  std::memset(range, 0, sizeof range);
  uint32_t len = 0;
  const int32_t r = m_pManager->m_pDevConfig->QueryDevState(login, 22, range, sizeof range, &len, waitMs);
  if (r < 0 || len != sizeof range) return 0;
  QVNET_DATE_TIME earliest, latest;
  std::memcpy(&earliest, range, sizeof earliest);
  std::memcpy(&latest, range + sizeof earliest, sizeof latest);

  std::memset(out, 0, sizeof *out);
  qvdvr_dev* device = LoginToDevice(login);
  const int32_t channels = device->fn->get_channel_count(device);
  out->nChnCount = static_cast<uint32_t>(channels);
  // The record has room for 32 channels; the count stays the device's own.
  const int32_t slots = channels < QVNET_FURTHEST_RECORD_CHANNELS ? channels : QVNET_FURTHEST_RECORD_CHANNELS;
  for (int32_t i = 0; i < slots; ++i) {
    QVNET_RECORDFILE_INFO first;
    std::memset(&first, 0, sizeof first);
    int32_t n = 0;
    if (QueryRecordFile(login, i, type, &earliest, &latest, text, &first, sizeof first, &n, waitMs, 0) != 0 && n >= 1)
      out->stFurthestTime[i] = first.starttime;
  }
  return 1;
}

int32_t CSearchRecordAndPlayBack::FindFileCore(LoginHandle login, int32_t channel, int32_t type,
                                               const QVNET_DATE_TIME* start, const QVNET_DATE_TIME* end,
                                               const char* text, int32_t waitMs, int32_t flag,
                                               std::deque<QVNET_RECORDFILE_INFO>* out) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return kInvalidHandle;
  if (start == nullptr || end == nullptr || out == nullptr || IsDateTimeNotEarlier(*start, *end)) return kInvalidArg;
  out->clear();
  if (type == 8 && CheckNewRecordQuery(login) == 0) return 0;
  const char* useText = nullptr;
  size_t textLen = 0;
  if (CheckSearchText(type, text, &useText, &textLen) < 0) return kInvalidArg;
  std::unique_ptr<RecordReply> reply(new (std::nothrow) RecordReply());
  if (!reply || !reply->waiter.IsValid()) return kSystem;

  qvdvr_dev* device = LoginToDevice(login);
  QVNET_DATE_TIME from = *start;
  int32_t result = 0;
  bool done = false;
  while (!done) {
    RecordQueryRequest req;
    FillRecordQuery(req, &reply->waiter, channel, type, from, *end, useText, textLen, flag, 0);
    const int32_t r = RunRecordQuery(device, req, *reply, waitMs);
    if (r < 0) {
      result = r;
      break;
    }
    const uint32_t n = reply->count;
    if (n < kRecordPageEntries) done = true;
    if (out->size() > kMaxFindEntries) {
      result = kBadReply;
      done = true;
    }
    QVNET_DATE_TIME next = from;
    for (uint32_t i = 0; i < n && result == 0; ++i) {
      const QVNET_RECORDFILE_INFO& e = reply->entries[i];
      if (StartsAtOrAfterEnd(e.starttime, *end)) {
        done = true;
      } else {
        try {
          out->push_back(e);
        } catch (const std::bad_alloc&) {
          result = kSystem;
          done = true;
        }
      }
      next = NextSecond(e.endtime);
    }
    if (!done && !IsDateTimeNotEarlier(next, NextSecond(from))) done = true;
    from = next;
  }
  if (result < 0) out->clear();
  return result;
}

int32_t CSearchRecordAndPlayBack::IVA_QueryRecordFile(LoginHandle login, int32_t channel,
                                                      const QVNET_DATE_TIME* start, const QVNET_DATE_TIME* end,
                                                      uint32_t selector1, uint32_t selector2, void* out,
                                                      int32_t outSize, int32_t* count, int32_t waitMs, int32_t mode,
                                                      int32_t deviceType) {
  if (LoginRefused(login)) return 0;
  if (start == nullptr || end == nullptr || out == nullptr || count == nullptr) {
    CManager::SetLastError(kInvalidArg);
    return 0;
  }
  *count = 0;
  uint32_t itemSize;
  switch (deviceType) {
    case 141: itemSize = 392; break;
    case 142: itemSize = 840; break;
    case 143:
    case 150:
    case 151:
    case 152:
    case 153: itemSize = 300; break;
    default:
      CManager::SetLastError(kInvalidArg);
      return 0;
  }
  const uint32_t replyLen = itemSize * kIvaReplyItems;
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[replyLen]());
  CReplyWaiter waiter;
  if (!buffer || !waiter.IsValid()) {
    CManager::SetLastError(kSystem);
    return 0;
  }
  IvaRecordQueryBlock b = IvaQueryBlock(&CSearchRecordAndPlayBack::IVARecordCallBack, &waiter, channel, *start, *end,
                                        selector1, selector2, mode);

  const uint32_t room = outSize > 0 ? static_cast<uint32_t>(outSize) / itemSize : 0;
  uint8_t* items = static_cast<uint8_t*>(out);
  qvdvr_dev* device = LoginToDevice(login);
  bool done = false;
  while (!done) {
    uint32_t bytes = 0;
    const int32_t r = RunRecordRequest(device, chan_record_query, &b, waiter, buffer.get(), replyLen, &bytes, waitMs);
    if (r < 0) {
      CManager::SetLastError(r);
      return 0;
    }
    const uint32_t n = bytes / itemSize;
    if (n == 0) return 1;
    if (n < kIvaReplyItems) done = true;
    const QVNET_DATE_TIME before = b.stStart;
    const uint32_t keyBefore = b.dwParam1;
    for (uint32_t i = 0; i < n; ++i) {
      const uint8_t* item = buffer.get() + static_cast<size_t>(i) * itemSize;
      if (static_cast<uint32_t>(*count) >= room) {
        CManager::SetLastError(kTooSmall);
        return 1;
      }
      std::memcpy(items + static_cast<size_t>(*count) * itemSize, item, itemSize);
      ++*count;
      uint32_t key, packed;
      std::memcpy(&key, item + 4, 4);
      std::memcpy(&packed, item + 8, 4);
      if (mode == 0)
        b.stStart = UnpackDateTime(packed);
      else
        b.dwParam1 = key;
    }
    // A full page that leaves the continuation where it was would repeat for good.
    if (!done && (mode == 0 ? std::memcmp(&before, &b.stStart, sizeof before) == 0 : keyBefore == b.dwParam1))
      done = true;
  }
  CManager::SetLastError(-1);
  return 1;
}

int32_t CSearchRecordAndPlayBack::IVA_QueryPictureRecord(LoginHandle login, int32_t channel,
                                                         const QVNET_DATE_TIME* start, const QVNET_DATE_TIME* end,
                                                         uint32_t selector1, uint32_t selector2, void* out,
                                                         int32_t outSize, int32_t* count, int32_t waitMs,
                                                         int32_t queryType, uint32_t further) {
  if (LoginRefused(login)) return 0;
  if (start == nullptr || end == nullptr || out == nullptr || count == nullptr) {
    CManager::SetLastError(kInvalidArg);
    return 0;
  }
  *count = 0;
  uint8_t buffer[kPictureRecordSize * kIvaReplyItems];
  CReplyWaiter waiter;
  if (!waiter.IsValid()) {
    CManager::SetLastError(kSystem);
    return 0;
  }
  IvaRecordQueryBlock b = IvaQueryBlock(&CSearchRecordAndPlayBack::PictureRecordCallBack, &waiter, channel, *start,
                                        *end, selector1, selector2, queryType);
  b.nFurther = further;
  uint32_t n = 0;
  const int32_t r =
      RunRecordRequest(LoginToDevice(login), chan_record_query, &b, waiter, buffer, sizeof buffer, &n, waitMs);
  if (r < 0) {
    CManager::SetLastError(r);
    return 0;
  }
  if (n == 0) return 1;
  const uint32_t room = outSize > 0 ? static_cast<uint32_t>(outSize) / kPictureRecordSize : 0;
  uint8_t* items = static_cast<uint8_t*>(out);
  for (uint32_t i = 0; i < n && i < kIvaReplyItems; ++i) {
    if (static_cast<uint32_t>(*count) >= room) {
      CManager::SetLastError(kTooSmall);
      return 1;
    }
    std::memcpy(items + static_cast<size_t>(*count) * kPictureRecordSize, buffer + i * kPictureRecordSize,
                kPictureRecordSize);
    ++*count;
  }
  CManager::SetLastError(-1);
  return 1;
}
