// Command 20, the channel text-item record QVNET_DEV_CHANNEL_TEXT_CFG: the items of all
// channels in the one text of block 29, "number::first::second::kind::text" joined by
// "&&" (a kind-1 text in UTF-8, a kind-2 text unchanged); supported when
// system-information subtype 17 says so.
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/record_kit.h"
#include "core/last_error.h"
#include "core/text_utils.h"

namespace {

constexpr uint32_t kBlock = 29;
constexpr uint32_t kReplyMax = 65856;
constexpr uint32_t kAllPayload = 65856;
constexpr uint32_t kOnePayload = 4116;
constexpr uint32_t kSupportSubtype = 17;
constexpr uint32_t kRecord = sizeof(QVNET_DEV_CHANNEL_TEXT_CFG);
constexpr int32_t kMaxChannels = 32;

void Prepare(uint8_t* records, int32_t n) {
  std::memset(records, 0, static_cast<size_t>(n) * kRecord);
  for (int32_t i = 0; i < n; ++i) reckit::PutU32(records + static_cast<size_t>(i) * kRecord, kRecord);
}

// A signed 32-bit number field by its leading digits; 0 when it holds none in range.
int32_t Number(const std::string& field) {
  return static_cast<int32_t>(DeviceNumberOr(field, kI32Min, kI32Max, 0, NumberText::kLeading));
}

// One item's fields after the channel number into a record.
void ItemToRecord(const std::vector<std::string>& fields, QVNET_DEV_CHANNEL_TEXT_CFG* cfg) {
  auto field = [&](size_t i) { return i < fields.size() ? fields[i] : std::string(); };
  cfg->nValue1 = Number(field(1));
  cfg->nValue2 = Number(field(2));
  cfg->nKind = Number(field(3));
  const std::string text = field(4);
  std::memset(cfg->szShortText, 0, sizeof cfg->szShortText);
  std::memset(cfg->szLongText, 0, sizeof cfg->szLongText);
  if (cfg->nKind == QVNET_CHANNEL_TEXT_SHORT && text.size() < sizeof cfg->szShortText)
    reckit::Utf8ToHost(text.c_str(), text.size(), cfg->szShortText, sizeof cfg->szShortText);
  else if (cfg->nKind == QVNET_CHANNEL_TEXT_LONG)
    reckit::CopyBounded(text.c_str(), text.size(), cfg->szLongText, sizeof cfg->szLongText);
}

// Appends one record's item; false for a kind without a text form or an item that
// does not fit (the appender then reports the overflow).
bool AppendItem(reckit::TextAppender& out, const QVNET_DEV_CHANNEL_TEXT_CFG* cfg, int32_t number) {
  out.Number(number).Text("::").Number(cfg->nValue1).Text("::").Number(cfg->nValue2).Text("::").Number(cfg->nKind);
  out.Text("::");
  if (cfg->nKind == QVNET_CHANNEL_TEXT_SHORT) {
    char utf8[258];
    reckit::HostToUtf8(cfg->szShortText, sizeof cfg->szShortText, utf8, sizeof utf8);
    out.Text(utf8);
  } else if (cfg->nKind == QVNET_CHANNEL_TEXT_LONG) {
    out.Text(cfg->szLongText, sizeof cfg->szLongText);
  } else {
    return false;
  }
  return !out.Overflowed();
}

}  // namespace

int32_t ParseChannelTextItems(const char* text, size_t length, uint8_t* records, int32_t n, int32_t only) {
  if (records == nullptr) return -1;
  const std::vector<std::string> items = reckit::SplitWords(text, length, "&&");
  if (items.empty()) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  for (const std::string& item : items) {
    const std::vector<std::string> fields = reckit::SplitWords(item.c_str(), item.size(), "::");
    if (fields.empty()) break;
    const int32_t number = Number(fields[0]);  // no number: no channel's item
    if (only >= 0) {
      if (number != only + 1) continue;
      ItemToRecord(fields, reinterpret_cast<QVNET_DEV_CHANNEL_TEXT_CFG*>(records));
    } else if (number >= 1 && number <= n) {
      ItemToRecord(fields, reinterpret_cast<QVNET_DEV_CHANNEL_TEXT_CFG*>(records + static_cast<size_t>(number - 1) * kRecord));
    }
  }
  return 0;
}

namespace {

int32_t ReadItems(CDevConfig& config, LoginHandle login, uint8_t* records, int32_t n, int32_t only, int32_t waitMs) {
  if (!reckit::SysInfoFlag(config, login, kSupportSubtype, 4, waitMs)) return -1;
  Prepare(records, n);
  std::unique_ptr<uint8_t[]> text(new (std::nothrow) uint8_t[kReplyMax]());
  if (!text) return -1;
  const reckit::BlockRead read = reckit::ReadBlock(config, login, kBlock, 0, text.get(), kReplyMax,
                                                   {reckit::LenRule::kNonEmpty, 0}, waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD20);
  return ParseChannelTextItems(reinterpret_cast<const char*>(text.get()), read.length, records, n, only);
}

}  // namespace

int32_t CDevConfig::GetChannelTextCfg(LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs) {
  if (login == 0 || record == nullptr || channel < 0 || channel >= reckit::ChannelCount(login)) return -1;
  return ReadItems(*this, login, record, 1, channel, waitMs);
}

int32_t CDevConfig::GetAllChannelTextCfg(LoginHandle login, uint8_t* records, int32_t n, int32_t waitMs) {
  if (login == 0 || records == nullptr || n < 0 || n > kMaxChannels) return -1;
  return ReadItems(*this, login, records, n, -1, waitMs);
}

int32_t CDevConfig::SetChannelTextCfg(LoginHandle login, const uint8_t* record, int32_t channel, int32_t waitMs) {
  if (LookUpDevice(login) == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (record == nullptr || channel < 0 || channel > 31 || channel >= reckit::ChannelCount(login))
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::unique_ptr<char[]> payload(new (std::nothrow) char[kOnePayload]());
  if (!payload) return -1;
  reckit::TextAppender out(payload.get(), kOnePayload);
  // A kind without a text, or an item larger than the payload, is refused unsent.
  if (!AppendItem(out, reinterpret_cast<const QVNET_DEV_CHANNEL_TEXT_CFG*>(record), channel + 1)) return -1;
  if (reckit::WriteBlock(*this, login, kBlock, 0, payload.get(), static_cast<uint32_t>(out.Length()), waitMs) < 0)
    return QvErrorCode(QVNET_ERROR_SETCFG_CMD20);
  return 0;
}

int32_t CDevConfig::SetAllChannelTextCfg(LoginHandle login, const uint8_t* records, int32_t n, int32_t waitMs) {
  if (LookUpDevice(login) == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (records == nullptr || n < 1 || n > kMaxChannels || n > reckit::ChannelCount(login))
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::unique_ptr<char[]> payload(new (std::nothrow) char[kAllPayload]());
  if (!payload) return -1;
  reckit::TextAppender out(payload.get(), kAllPayload);
  for (int32_t i = 0; i < n; ++i) {
    if (!AppendItem(out, reinterpret_cast<const QVNET_DEV_CHANNEL_TEXT_CFG*>(records + static_cast<size_t>(i) * kRecord),
                    i + 1))
      return -1;
    out.Text("&&");
    if (out.Overflowed()) return -1;
  }
  out.DropSuffix("&&");
  if (reckit::WriteBlock(*this, login, kBlock, 0, payload.get(), static_cast<uint32_t>(out.Length()), waitMs) < 0)
    return QvErrorCode(QVNET_ERROR_SETCFG_CMD20);
  return 0;
}
