// Channel names and the device log: both binary queries on the query channel; the
// log also in the devices' XML form and chunk by chunk through a host callback.
#include <pugixml.hpp>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "config/config_text.h"
#include "config/dev_config.h"
#include "config/record_kit.h"
#include "config/reply_waiter.h"
#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/text_utils.h"
#include "platform/os_error.h"

namespace {

constexpr int32_t kNameBufferMin = QVNET_CHANNEL_NAME_BUFFER_MIN;
constexpr uint32_t kNameSlot = QVNET_CHANNEL_NAME_LEN;
// Reply bytes offered per channel for the name query, and at least.
constexpr uint32_t kNameReplyPerChannel = 66;
constexpr uint32_t kNameReplyMin = 1024;
// The channel counts the name query sizes its buffers for: beyond any real device,
// small enough that a wrong count cannot ask for a huge buffer.
constexpr int32_t kNameMaxChannels = 1024;
// Reply statuses of the name query: the form of the names.
constexpr int32_t kNamesFixed = 0;  // 32-byte UTF-8 fields
constexpr int32_t kNamesList = 1;   // one "&&"-separated UTF-8 text
// Ability flag that tells the name setups to use the list form.
constexpr uint32_t kAbilityNameList = 2;
// Answer kept in the device's XML-log attribute: supported, not known yet.
constexpr uint32_t kXmlLogSupported = 4;
constexpr uint32_t kXmlLogUnknown = 0xFFFFFFFFu;
// The chunk parameter that marks the last chunk of a log reply.
constexpr intptr_t kLastChunk = -1;

constexpr uint32_t kLogEntry = sizeof(QVNET_LOG_ITEM);

// Converts a UTF-8 text of at most srcLen bytes (NUL or not) into a host slot of
// slotSize bytes, cut on a whole character with the slot's last byte left 0.
void ConvertName(const char* src, size_t srcLen, char* slot, int slotSize) {
  std::string text(src, strnlen(src, srcLen));
  std::memset(slot, 0, static_cast<size_t>(slotSize));
  if (Utf8ToAnsi(text.c_str(), slot, slotSize) < 0) slot[0] = '\0';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

uint16_t Decimal16(const char* text) {
  return static_cast<uint16_t>(static_cast<uint32_t>(ParseDecimal(text, static_cast<uint32_t>(strlen(text)))));
}

}  // namespace

// The context of a log read through a host callback.
struct CDevConfig::LogReadContext {
  QVNET_LOG_CALLBACK callback;
  QVNET_USER user;
  CDevConfig* owner;
  uint64_t id;
};

// ---------------------------------------------------------------------------
// Channel names

int32_t CDevConfig::QueryChannelName(LoginHandle login, char* buffer, int32_t size, int32_t* count, int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (buffer == nullptr || size < kNameBufferMin || count == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);

  std::memset(buffer, 0, static_cast<size_t>(size));
  *count = 0;
  int32_t channels = DeviceChannelCount(device);
  if (channels > kNameMaxChannels) channels = kNameMaxChannels;
  uint32_t replySize = static_cast<uint32_t>(channels) * kNameReplyPerChannel;
  if (replySize < kNameReplyMin) replySize = kNameReplyMin;
  std::unique_ptr<uint8_t[]> reply(new (std::nothrow) uint8_t[replySize]());
  if (!reply) return QvErrorCode(QVNET_ERROR_SYSTEM);

  uint32_t replyLen = 0;
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(reply.get(), replySize, &replyLen);

  qvdvr_query_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CDevConfig::QueryChannelNameCallBack;
  block.user = waitMs != 0 ? &waiter : nullptr;
  block.kind = kDevReqChannelName;

  ChannelRequestOutcome outcome;
  if (RunChannelRequest(device, chan_query, &block, waiter, waitMs, &outcome) < 0) return -1;
  if (outcome.noWait) return 0;
  if (outcome.timedOut) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  if (waiter.nResult == -1) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  if (replyLen > replySize) return QvErrorCode(QVNET_ERROR_BAD_REPLY);  // never copied

  const uint32_t slots = static_cast<uint32_t>(size) / kNameSlot;
  if (waiter.nResult == kNamesFixed) {
    const uint32_t names = replyLen / kNameSlot;
    *count = static_cast<int32_t>(names);
    for (uint32_t i = 0; i < names && i < slots; ++i)
      ConvertName(reinterpret_cast<const char*>(reply.get()) + i * kNameSlot, kNameSlot, buffer + i * kNameSlot,
                  kNameSlot);
    return 0;
  }
  if (waiter.nResult == kNamesList) {
    // The device keeps its names as one list: name setups must use that form too.
    reckit::SetAbilityFlagBits(login, kAbilityNameList);
    const uint32_t itemsSize = static_cast<uint32_t>(channels) * kAmpListSlot;
    std::unique_ptr<char[]> items(new (std::nothrow) char[itemsSize > 0 ? itemsSize : 1]());
    if (!items) return QvErrorCode(QVNET_ERROR_SYSTEM);
    const int32_t split =
        SplitAmpList(reinterpret_cast<const char*>(reply.get()), replyLen, items.get(), itemsSize);
    if (split < 0) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
    *count = split;
    for (uint32_t i = 0; i < static_cast<uint32_t>(split) && i < slots; ++i)
      ConvertName(items.get() + i * kAmpListSlot, kAmpListSlot, buffer + i * kNameSlot, kNameSlot);
    return 0;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Device log, waiting for the whole reply

int32_t CDevConfig::IsXmlLogSupported(LoginHandle login, int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) {
    CManager::SetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return 0;
  }
  uint32_t known = kXmlLogUnknown;
  if (device->fn->get_info == nullptr || device->fn->get_info(device, info_xml_log_ability, &known) == 0)
    known = kXmlLogUnknown;
  if (known == kXmlLogSupported) return 1;
  if (known != kXmlLogUnknown) return 0;

  uint8_t answer[4] = {0, 0, 0, 0};
  uint32_t length = 0;
  const int32_t result = QuerySysInfo(login, kSysInfoXmlLog, answer, sizeof answer, &length, waitMs);
  // A request that awaited nothing learned nothing: keep the answer unknown.
  if (result < 0 || waitMs == 0) return 0;
  const bool supported = result == 0 && length == sizeof answer && answer[0] == 1;
  if (device->fn->set_info != nullptr)
    device->fn->set_info(device, info_xml_log_ability, supported ? kXmlLogSupported : 0);
  return supported ? 1 : 0;
}

int32_t CDevConfig::QueryLog(LoginHandle login, void* buffer, uint32_t size, uint32_t* retLen,
                             const int32_t* xmlFlag, int32_t waitMs, int32_t logType) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (buffer == nullptr || retLen == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const bool xml = xmlFlag != nullptr && *xmlFlag == 1;
  if (xml && IsXmlLogSupported(login, waitMs) != 1) return QvErrorCode(QVNET_ERROR_REPLY_FAILED);

  std::memset(buffer, 0, size);
  *retLen = 0;
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(buffer, size, retLen);

  qvdvr_query_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CDevConfig::QueryLogReplyCallBack;
  block.user = waitMs != 0 ? &waiter : nullptr;
  block.kind = kDevReqLog;
  block.type = static_cast<uint32_t>(logType);
  block.channel = xml ? 1 : 0;

  ChannelRequestOutcome outcome;
  if (RunChannelRequest(device, chan_query, &block, waiter, waitMs, &outcome) < 0) return -1;
  if (outcome.noWait) return 0;
  if (outcome.timedOut) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  if (waiter.nResult == -1) {
    *retLen = 0;
    return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  }
  if (!xml) return 0;

  // The entries replace the XML text in the caller's buffer; the parser reads a copy.
  const uint32_t textLen = *retLen <= size ? *retLen : size;
  std::string text(static_cast<const char*>(buffer), textLen);
  int32_t outLen = 0;
  const int32_t converted = ParseXmlLog(text.data(), textLen, buffer, size, &outLen);
  *retLen = outLen > 0 ? static_cast<uint32_t>(outLen) : 0;
  return converted;
}

int32_t QVDVR_CALL CDevConfig::QueryLogReplyCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                     intptr_t param, void* user) {
  (void)channel;
  // Once the reply was refused or complete, nothing more is taken: a later chunk
  // must not complete a reply that lacks an earlier one.
  CReplyWaiter* waiter = PendingReplyWaiter(user);
  if (waiter == nullptr) return -1;
  const uint32_t sofar = *waiter->pRetLen;
  const uint32_t room = sofar <= waiter->nBufferLen ? waiter->nBufferLen - sofar : 0;
  const bool hasData = length >= 0 && (length == 0 || data != nullptr);
  const uint32_t bytes = hasData ? static_cast<uint32_t>(length) : 0;
  const bool last = param == kLastChunk;
  const bool paramFits = last || (param >= 0 && static_cast<uint64_t>(param) <= waiter->nBufferLen);
  if (!hasData || !paramFits || bytes > room) {
    waiter->bReplied = true;
    waiter->event.Set();
    return -1;
  }
  if (bytes > 0) std::memcpy(static_cast<uint8_t*>(waiter->pBuffer) + sofar, data, bytes);
  *waiter->pRetLen = sofar + bytes;
  if (!last) return 1;  // taken; more chunks follow
  waiter->bReplied = true;
  waiter->nResult = 0;
  waiter->event.Set();
  return 1;
}

// ---------------------------------------------------------------------------
// XML form of the log

int32_t CDevConfig::ParseXmlLog(const char* text, uint32_t textLen, void* out, uint32_t outSize, int32_t* outLen) {
  if (text == nullptr || out == nullptr || outLen == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  *outLen = 0;
  std::memset(out, 0, outSize);

  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text, textLen, pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  const pugi::xml_node result = doc.first_element_by_path("./result", '/');
  if (!result) return 0;

  uint8_t* entries = static_cast<uint8_t*>(out);
  uint32_t count = 0;
  for (pugi::xml_node item = result.first_child(); item; item = item.next_sibling()) {
    if (item.type() != pugi::node_element) continue;
    if ((static_cast<uint64_t>(count) + 1) * kLogEntry > outSize) {
      OSSetLastError(QVNET_ERROR_BUFFER_TOO_SMALL);
      break;
    }
    QVNET_LOG_ITEM entry;
    std::memset(&entry, 0, sizeof entry);
    const char* time = item.attribute("time").value();
    uint32_t packed = 0;
    if (ParsePackedTimeText(time, static_cast<int32_t>(strlen(time)) + 1, &packed) == 0) entry.dwTime = packed;
    entry.wType = Decimal16(item.attribute("type").value());
    entry.wData = Decimal16(item.attribute("data").value());
    char user[sizeof entry.szUser + 1];
    std::memset(user, 0, sizeof user);
    Utf8ToAnsi(item.attribute("username").value(), user, static_cast<int>(sizeof user));
    std::memcpy(entry.szUser, user, sizeof entry.szUser);
    const pugi::xml_node first = item.first_child();
    if (first && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
      const char* hex = first.value();
      for (size_t i = 0; i < sizeof entry.byContext; ++i) {
        const int hi = HexValue(hex[2 * i]);
        if (hi < 0) break;
        const int lo = HexValue(hex[2 * i + 1]);
        if (lo < 0) break;
        entry.byContext[i] = static_cast<unsigned char>(hi * 16 + lo);
      }
    }
    std::memcpy(entries + static_cast<size_t>(count) * kLogEntry, &entry, kLogEntry);
    ++count;
  }
  *outLen = static_cast<int32_t>(count * kLogEntry);
  return 0;
}

// ---------------------------------------------------------------------------
// Device log through a host callback

int32_t CDevConfig::QueryLogCallback(LoginHandle login, QVNET_LOG_CALLBACK callback, QVNET_USER user) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  // Until the read is listed with its channel (a logout then cancels it).
  CDeviceOpen opening(*m_pManager, login);
  if (opening.Refused()) return opening.Result();
  static std::atomic<uint64_t> nextId{1};
  const uint64_t id = nextId.fetch_add(1);
  LogReadContext* context = new (std::nothrow) LogReadContext{callback, user, this, id};
  if (context == nullptr) return QvErrorCode(QVNET_ERROR_SYSTEM);
  {
    COSAutoLock lock(m_csLogReads);
    LogReadEntry entry;
    entry.context = context;
    entry.channel = nullptr;
    entry.login = login;
    entry.cancelled = false;
    m_mapLogReads[id] = entry;
  }

  qvdvr_query_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CDevConfig::QueryLogDataCallBack;
  block.user = context;
  block.kind = kDevReqLog;
  qvdvr_chan* channel = device->fn->open_channel(device, chan_query, &block);

  {
    COSAutoLock lock(m_csLogReads);
    auto it = m_mapLogReads.find(id);
    if (channel == nullptr) {
      if (it != m_mapLogReads.end()) {
        m_mapLogReads.erase(it);
        delete context;
      }
      return -1;
    }
    // The read may have finished already (its entry then is gone).
    if (it == m_mapLogReads.end()) return 0;
    if (!it->second.cancelled) {
      it->second.channel = channel;
      return 0;
    }
    m_mapLogReads.erase(it);
  }
  // The device logged out while the channel was being opened: the logout left the
  // channel to this call. Closing waits for a chunk being handed on; none reaches
  // the host after the mark.
  opening.End();
  channel->fn->close(channel);
  delete context;
  return -1;
}

int32_t QVDVR_CALL CDevConfig::QueryLogDataCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                    intptr_t param, void* user) {
  LogReadContext* context = static_cast<LogReadContext*>(user);
  if (channel == nullptr || channel->fn == nullptr || context == nullptr) return -1;
  // The read's entry names its device: the channel, which a logout may be closing
  // meanwhile, is not asked.
  LoginHandle login = 0;
  const bool hasData = length > 0 && data != nullptr;
  const char* bytes = hasData ? static_cast<const char*>(data) : nullptr;
  const uint32_t len = hasData ? static_cast<uint32_t>(length) : 0;
  // What the end of the read needs is taken now: a host callback that logs the device
  // out cancels the read, and the context is gone when it returns.
  const QVNET_LOG_CALLBACK callback = context->callback;
  const QVNET_USER hostUser = context->user;
  CDevConfig* owner = context->owner;
  const uint64_t id = context->id;
  const bool last = param == kLastChunk;
  auto deliver = [&] {
    if (callback != nullptr) callback(login, bytes, len, last ? 0 : static_cast<int32_t>(param), last ? 1 : 0, hostUser);
  };
  bool live = false;
  bool opening = false;
  {
    COSAutoLock lock(owner->m_csLogReads);
    auto it = owner->m_mapLogReads.find(id);
    live = it != owner->m_mapLogReads.end() && !it->second.cancelled;
    if (live) {
      login = it->second.login;
      // Before the channel is handed out no close can wait for this call: a logout
      // waits for the delivery instead.
      opening = it->second.channel == nullptr;
      if (opening) {
        ++it->second.delivering;
        it->second.deliverer = std::this_thread::get_id();
      }
    }
  }
  // A read the logout or the stop cancelled hands nothing more to the host.
  if (!live) return -1;
  deliver();
  if (opening) {
    COSAutoLock lock(owner->m_csLogReads);
    auto it = owner->m_mapLogReads.find(id);
    if (it != owner->m_mapLogReads.end() && it->second.delivering > 0) --it->second.delivering;
    owner->m_cvLogReads.notify_all();
  }
  if (last) owner->FinishLogRead(id, channel);
  return 1;
}

void CDevConfig::FinishLogRead(uint64_t id, qvdvr_chan* channel) {
  LogReadContext* context = nullptr;
  {
    COSAutoLock lock(m_csLogReads);
    auto it = m_mapLogReads.find(id);
    // Not listed any more: a logout or the stop cancelled the read; it closes the
    // channel (waiting for this callback) and frees the context itself.
    if (it == m_mapLogReads.end()) return;
    context = it->second.context;
    m_mapLogReads.erase(it);
  }
  channel->fn->close(channel);
  delete context;
}

void CDevConfig::CancelLogReads(bool allDevices, LoginHandle login) {
  std::vector<LogReadEntry> cancelled;
  std::vector<uint64_t> waitFor;
  {
    std::unique_lock<COSCriticalSection> lock(m_csLogReads);
    for (auto it = m_mapLogReads.begin(); it != m_mapLogReads.end();) {
      if (!allDevices && it->second.login != login) {
        ++it;
      } else if (it->second.channel == nullptr) {
        // Its channel is still being opened: the opener closes it when it sees the
        // mark, and no chunk reaches the host after it.
        it->second.cancelled = true;
        waitFor.push_back(it->first);
        ++it;
      } else {
        cancelled.push_back(it->second);
        it = m_mapLogReads.erase(it);
      }
    }
    // A chunk of a marked read that is being handed on ends before the logout goes on
    // (unless this thread is the one handing it on: a host callback that logs out).
    const std::thread::id me = std::this_thread::get_id();
    m_cvLogReads.wait(lock, [&] {
      for (uint64_t id : waitFor) {
        auto it = m_mapLogReads.find(id);
        if (it != m_mapLogReads.end() && it->second.delivering > 0 && it->second.deliverer != me) return false;
      }
      return true;
    });
  }
  for (const LogReadEntry& read : cancelled) {
    read.channel->fn->close(read.channel);  // waits for a chunk being delivered
    delete read.context;
  }
}

int32_t CDevConfig::CloseDevice(LoginHandle login) {
  CancelLogReads(false, login);
  return 0;
}

int32_t CDevConfig::Uninit() {
  CancelLogReads(true, 0);
  return 0;
}

size_t CDevConfig::PendingLogReads() {
  COSAutoLock lock(m_csLogReads);
  return m_mapLogReads.size();
}
