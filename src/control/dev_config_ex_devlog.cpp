// The device log query: the binary request, or the page-by-page text request of
// devices that list "PageForPageLog", both turned into 108-byte log items.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "config/dev_config.h"
#include "config/reply_waiter.h"
#include "control/dev_config_ex.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/text_utils.h"

namespace {

constexpr uint32_t kItemSize = sizeof(QVNET_DEVICE_LOG_ITEM);
constexpr uint32_t kEntrySize = 16;
constexpr uint32_t kTextForm = 2;
constexpr size_t kMaxText = 1023;
constexpr int kValueSize = 256;
constexpr int kPageLogGroup = 19;

uint32_t PackLogTime(uint32_t a, uint32_t b, uint32_t c, uint32_t d, uint32_t e, uint32_t f) {
  return (a << 26) | ((b & 15u) << 22) | ((c & 31u) << 17) | ((d & 31u) << 12) | ((e & 63u) << 6) | (f & 63u);
}

void Finish(CReplyWaiter* w, int32_t result) {
  w->nResult = result;
  w->bReplied = true;
  w->event.Set();
}

// One text record ("Type:", "Username:", "Time:", "Context:" lines) into an item.
void FillTextItem(const std::string& record, QVNET_DEVICE_LOG_ITEM* item) {
  std::memset(item, 0, sizeof *item);
  item->byForm = 0;
  char value[kValueSize];
  std::memset(value, 0, sizeof value);
  if (GetKeyValue(record.c_str(), "Type", value, sizeof value) > 0)
    item->dwType = static_cast<uint32_t>(DeviceNumberOr(value, sizeof value, kAny32Min, kU32Max, 0, NumberText::kLeading));
  std::memset(value, 0, sizeof value);
  int n = GetKeyValue(record.c_str(), "Username", value, sizeof value);
  if (n >= 1 && n <= 15) Utf8ToAnsi(value, item->szUser, sizeof item->szUser);
  std::memset(value, 0, sizeof value);
  if (GetKeyValue(record.c_str(), "Time", value, sizeof value) > 0) {
    CStrParse parts;
    parts.SetSeparator("/");
    if (parts.Parse(value) && parts.Size() == 6) {
      uint32_t f[6];
      for (int i = 0; i < 6; ++i) f[i] = static_cast<uint32_t>(parts.GetInt(i));
      item->dwTime = PackLogTime(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
  }
  std::memset(value, 0, sizeof value);
  n = GetKeyValue(record.c_str(), "Context", value, sizeof value);
  if (n >= 1 && n <= 63) Utf8ToAnsi(value, item->szContext, 64);
}

}  // namespace

int32_t QVDVR_CALL CDevConfigEx::QueryDeviceLogCallBack(qvdvr_chan*, const void* data, int32_t length,
                                                        intptr_t param, void* user) {
  CReplyWaiter* w = static_cast<CReplyWaiter*>(user);
  if (!w) return -1;
  if (w->bReplied) return 1;  // the query ended already
  if (!w->pRetLen || !w->pBuffer) {
    Finish(w, -1);
    return -1;
  }
  const uint32_t capacity = w->nBufferLen / kItemSize;
  QVNET_DEVICE_LOG_ITEM* items = static_cast<QVNET_DEVICE_LOG_ITEM*>(w->pBuffer);
  if (param == -2) {
    if (length <= 0 || !data) {
      Finish(w, -1);
      return -1;
    }
    // Read within the length the device gave, whether or not a NUL ends it.
    const std::string text(static_cast<const char*>(data), static_cast<size_t>(length));
    CStrParse records;
    records.SetSeparator("|");
    if (!records.Parse(text)) {
      Finish(w, -1);
      return -1;
    }
    const uint32_t n = std::min(static_cast<uint32_t>(records.Size()), capacity);
    for (uint32_t i = 0; i < n; ++i) FillTextItem(records.Words()[i], &items[i]);
    *w->pRetLen = n;
    Finish(w, 1);
    return 1;
  }
  if (param != -1 && param <= 0) return 1;
  if (length < 0 || (length > 0 && !data)) {
    Finish(w, -1);
    return -1;
  }
  // Whole entries only: a remainder past them is not read.
  uint32_t n = static_cast<uint32_t>(length) / kEntrySize;
  const uint8_t* entry = static_cast<const uint8_t*>(data);
  uint32_t& skip = w->dwSpare[0];
  uint32_t& allowed = w->dwSpare[1];
  if (skip > 0) {
    if (n > skip) {
      entry += static_cast<size_t>(skip) * kEntrySize;
      n -= skip;
      allowed = allowed > skip ? allowed - skip : 0;  // never wraps
      skip = 0;
    } else {
      skip -= n;
      allowed = allowed > n ? allowed - n : 0;
      n = 0;
    }
  }
  if (skip == 0) {
    const uint32_t have = *w->pRetLen;
    const uint32_t room = capacity > have ? capacity - have : 0;
    // The query ends once the buffer is full or no record is allowed any more; a chunk
    // used up by the records skipped does not end it.
    if (room == 0 || allowed == 0) {
      Finish(w, 1);
      return 1;
    }
    const uint32_t take = std::min(std::min(n, room), allowed);
    for (uint32_t i = 0; i < take; ++i) {
      QVNET_DEVICE_LOG_ITEM* item = &items[have + i];
      std::memset(item, 0, sizeof *item);
      const uint8_t* e = entry + static_cast<size_t>(i) * kEntrySize;
      std::memcpy(&item->dwTime, e, 4);
      uint16_t type = 0;
      std::memcpy(&type, e + 4, 2);
      item->dwType = type;
      item->byForm = 1;
      std::memcpy(item->szContext, e, kEntrySize);
    }
    *w->pRetLen = have + take;
    allowed -= take;
  }
  if (param == -1) Finish(w, 1);
  return 1;
}

int32_t CDevConfigEx::QueryDeviceLog(LoginHandle login, const QVNET_DEVICE_LOG_QUERY* query, char* buffer,
                                     uint32_t size, uint32_t* count, int32_t waitMs) {
  if (!query || !buffer || !count || waitMs <= 0) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  CReplyWaiter waiter;
  qvdvr_query_block block{};
  block.callback = QueryDeviceLogCallBack;
  block.user = &waiter;
  block.kind = kDevReqLog;
  block.type = 0;
  block.channel = 0;
  uint32_t flags[512] = {};
  uint32_t flagLen = 0;
  std::string text;
  const int32_t r =
      m_pManager->m_pDevConfig->QuerySystemInfo(login, kSysInfoAbilityList, flags, sizeof flags, &flagLen, 1000);
  if (r >= 0 && flagLen >= 1 && flags[kPageLogGroup] != 0) {
    char line[128];
    auto add = [&](int n) {
      if (n > 0) text.append(line, std::min(static_cast<size_t>(n), sizeof line - 1));
    };
    const QVNET_DATE_TIME& s = query->stStart;
    const QVNET_DATE_TIME& e = query->stEnd;
    add(std::snprintf(line, sizeof line, "Type:%d\r\n", static_cast<int32_t>(query->dwType)));
    add(std::snprintf(line, sizeof line, "Username:%s\r\n", ""));
    add(std::snprintf(line, sizeof line, "StartTime:%d/%d/%d/%d/%d\r\n", static_cast<int32_t>(s.dwYear),
                      static_cast<int32_t>(s.dwMonth), static_cast<int32_t>(s.dwDay), static_cast<int32_t>(s.dwHour),
                      static_cast<int32_t>(s.dwMinute)));
    add(std::snprintf(line, sizeof line, "EndTime:%d/%d/%d/%d/%d\r\n", static_cast<int32_t>(e.dwYear),
                      static_cast<int32_t>(e.dwMonth), static_cast<int32_t>(e.dwDay), static_cast<int32_t>(e.dwHour),
                      static_cast<int32_t>(e.dwMinute)));
    add(std::snprintf(line, sizeof line, "StRecordNum:%d\r\n", static_cast<int32_t>(query->dwStartRecord)));
    add(std::snprintf(line, sizeof line, "EdRecordNum:%d\r\n", static_cast<int32_t>(query->dwEndRecord)));
    if (text.size() > kMaxText) text.resize(kMaxText);
    block.type = query->dwType;
    block.channel = kTextForm;
    block.text = text.c_str();
    block.text_len = static_cast<uint32_t>(text.size());
  }
  *count = 0;
  std::memset(buffer, 0, size);
  waiter.Prepare(buffer, size, count);
  waiter.dwSpare[0] = query->dwStartRecord;
  waiter.dwSpare[1] = query->dwEndRecord;
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_chan* channel = device->fn->open_channel(device, chan_query, &block);
  if (!channel) return -1;
  const uint32_t signalled = waiter.event.Wait(WaitTimeout(waitMs));
  channel->fn->close(channel);
  waiter.event.Reset();
  if (signalled != 0) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  return waiter.nResult;
}
