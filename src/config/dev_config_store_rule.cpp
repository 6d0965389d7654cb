// Command 31, the per-channel storage position (block 41, 344 bytes a channel, on
// devices with the group "STORE POSITION"), and command 33, the start and end point
// rule (the text of block 0, index 1).
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/record_kit.h"
#include "core/last_error.h"
#include "core/text_utils.h"

namespace {

using reckit::Conv;
using reckit::Dir;
using reckit::FieldRow;

constexpr uint32_t kStoreBlock = 41;
constexpr uint32_t kStoreEntry = 344;
constexpr uint32_t kStoreRecord = sizeof(QVNET_DEV_STORE_POSITION_CFG);
constexpr int32_t kMaxChannels = kDevConfigMaxChannels;

#define SPC(field) static_cast<uint32_t>(offsetof(QVNET_DEV_STORE_POSITION_CFG, field))

const FieldRow kStoreRows[] = {
    {SPC(dwWord), 0, 24, 24, Conv::kCopy, Dir::kBoth},
    {SPC(bySettings), 24, 240, 240, Conv::kCopy, Dir::kBoth},
    {SPC(dwWord264), 264, 4, 4, Conv::kCopy, Dir::kGet},
};
const reckit::RowTable kStoreTable = reckit::MakeTable("storage position block", kStoreRows, kStoreRecord, kStoreEntry);
RECKIT_REGISTER_TABLE(kStoreTable);

bool StoreSupported(CDevConfig& config, LoginHandle login, int32_t waitMs) {
  uint32_t word = 0;
  return reckit::AbilityWord(config, login, QVNET_ABILITY_STORE_POSITION, waitMs, &word) && word != 0;
}

// The channels whose blocks are read and written.
int32_t StoreChannels(LoginHandle login) { return AddressedChannels(reckit::ChannelCount(login)); }

void Prepare(uint8_t* records, int32_t n) {
  std::memset(records, 0, static_cast<size_t>(n) * kStoreRecord);
  for (int32_t i = 0; i < n; ++i) reckit::PutU32(records + static_cast<size_t>(i) * kStoreRecord, kStoreRecord);
}

// All channels' blocks, exactly channel count x 344 bytes.
reckit::BlockRead ReadStore(CDevConfig& config, LoginHandle login, uint8_t* buf, uint32_t bytes, int32_t waitMs) {
  return reckit::ReadBlock(config, login, kStoreBlock, 0, buf, bytes, {reckit::LenRule::kExact, bytes}, waitMs);
}

}  // namespace

int32_t CDevConfig::GetStorePosition(LoginHandle login, uint8_t* record, int32_t channel, int32_t waitMs) {
  const int32_t count = StoreChannels(login);
  if (login == 0 || record == nullptr || channel < 0 || channel >= count) return -1;
  if (!StoreSupported(*this, login, waitMs)) return -1;
  Prepare(record, 1);
  const uint32_t bytes = static_cast<uint32_t>(count) * kStoreEntry;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[bytes]());
  if (!block) return -1;
  const reckit::BlockRead read = ReadStore(*this, login, block.get(), bytes, waitMs);
  const size_t at = static_cast<size_t>(channel) * kStoreEntry;
  if (!read.ok || read.length < at + kStoreEntry) return QvErrorCode(QVNET_ERROR_GETCFG_CMD31);
  reckit::Decode(kStoreTable, block.get() + at, kStoreEntry, record, kStoreRecord);
  return 0;
}

int32_t CDevConfig::GetStorePositions(LoginHandle login, uint8_t* records, int32_t count, int32_t waitMs) {
  if (records == nullptr || count < 0 || count > 16 || login == 0) return -1;
  if (!StoreSupported(*this, login, waitMs)) return -1;
  Prepare(records, count);
  const uint32_t bytes = static_cast<uint32_t>(count) * kStoreEntry;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[bytes > 0 ? bytes : 1]());
  if (!block) return -1;
  if (!ReadStore(*this, login, block.get(), bytes, waitMs).ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD31);
  reckit::DecodeRepeat(kStoreTable, {0, kStoreRecord, 0, kStoreEntry}, static_cast<uint32_t>(count), block.get(),
                       bytes, records, static_cast<size_t>(count) * kStoreRecord);
  return 0;
}

int32_t CDevConfig::SetStorePosition(LoginHandle login, const uint8_t* records, int32_t channel, int32_t waitMs) {
  if (LookUpDevice(login) == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  const int32_t count = StoreChannels(login);
  if (channel < -1 || channel >= kMaxChannels || (channel != -1 && channel >= count) || records == nullptr)
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  if (!StoreSupported(*this, login, waitMs)) return -1;
  const uint32_t bytes = static_cast<uint32_t>(count) * kStoreEntry;
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[bytes > 0 ? bytes : 1]());
  if (!block) return QvErrorCode(QVNET_ERROR_SETCFG_CMD31);
  const reckit::BlockRead read = ReadStore(*this, login, block.get(), bytes, waitMs);
  if (!read.ok) return read.result < 0 ? read.result : 0;
  const uint32_t first = channel == -1 ? 0 : static_cast<uint32_t>(channel);
  const uint32_t used = channel == -1 ? static_cast<uint32_t>(count) : 1;
  reckit::EncodeRepeat(kStoreTable, {0, kStoreRecord, first * kStoreEntry, kStoreEntry}, used, records,
                       static_cast<size_t>(used) * kStoreRecord, block.get(), bytes);
  return SetupConfig(login, kStoreBlock, 0, block.get(), static_cast<int32_t>(bytes), waitMs);
}

// ---------------------------------------------------------------------------
// Command 33

namespace {

constexpr uint32_t kRuleBlock = 0;
constexpr int32_t kRuleIndex = 1;
constexpr uint32_t kRuleText = 1024;

// A point's six numbers ("," separated) into the record's order 1, 2, 5, 6, 3, 4.
bool ReadPoint(const std::string& text, int32_t* n12, int32_t* n56, int32_t* n34) {
  CStrParse parse;
  parse.SetSeparator(",");
  if (!parse.Parse(text) || parse.Size() == 0) return false;
  int32_t v[6];
  for (int i = 0; i < 6; ++i) v[i] = parse.GetInt(i);
  n12[0] = v[0];
  n12[1] = v[1];
  n34[0] = v[2];
  n34[1] = v[3];
  n56[0] = v[4];
  n56[1] = v[5];
  return true;
}

void WritePoint(reckit::TextAppender& a, const int32_t* n12, const int32_t* n56, const int32_t* n34) {
  a.Number(n12[0]).Text(",").Number(n12[1]).Text(",").Number(n34[0]).Text(",").Number(n34[1]).Text(",");
  a.Number(n56[0]).Text(",").Number(n56[1]);
}

}  // namespace

int32_t ParsePeriodRuleText(const char* text, size_t length, QVNET_DEV_PERIOD_RULE_CFG* cfg) {
  if (text == nullptr || cfg == nullptr) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  CStrParse words;
  words.SetSeparator("&&");
  if (!words.Parse(std::string(text, strnlen(text, length))) || words.Size() == 0)
    return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  cfg->nLeading = words.GetInt(0);
  CStrParse points;
  points.SetSeparator("::");
  if (!points.Parse(words.GetWord(1)) || points.Size() == 0) return QvErrorCode(QVNET_ERROR_GETCFG_CMD33);
  if (ReadPoint(points.GetWord(0), cfg->nStart12, cfg->nStart56, cfg->nStart34)) cfg->nMode = cfg->nStart34[0] != 0;
  ReadPoint(points.GetWord(1), cfg->nEnd12, cfg->nEnd56, cfg->nEnd34);
  return 0;
}

int32_t CDevConfig::GetPeriodRuleCfg(LoginHandle login, QVNET_DEV_PERIOD_RULE_CFG* cfg, int32_t waitMs) {
  if (login == 0 || cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  std::memset(cfg, 0, sizeof *cfg);
  cfg->nSize = sizeof *cfg;
  char text[kRuleText];
  const reckit::BlockRead read = reckit::ReadBlock(*this, login, kRuleBlock, kRuleIndex, reinterpret_cast<uint8_t*>(text),
                                                   sizeof text, {reckit::LenRule::kNonEmpty, 0}, waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_CMD33);
  const int32_t parsed = ParsePeriodRuleText(text, read.length, cfg);
  return parsed < 0 ? parsed : read.result;
}

int32_t CDevConfig::SetPeriodRuleCfg(LoginHandle login, const QVNET_DEV_PERIOD_RULE_CFG* cfg, int32_t waitMs) {
  if (cfg == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  char text[kRuleText];
  reckit::TextAppender a(text, sizeof text);
  a.Number(1).Text("&&");  // the device takes 1 as the leading number
  WritePoint(a, cfg->nStart12, cfg->nStart56, cfg->nStart34);
  a.Text("::");
  WritePoint(a, cfg->nEnd12, cfg->nEnd56, cfg->nEnd34);
  const int32_t result = SetupConfig(login, kRuleBlock, kRuleIndex, text, static_cast<int32_t>(a.Length()), waitMs);
  return result < 0 ? QvErrorCode(QVNET_ERROR_SETCFG_CMD33) : result;
}
