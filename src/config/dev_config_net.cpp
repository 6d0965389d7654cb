// Command 2, the network configuration record QVNET_DEV_NET_CFG, and command 34, the
// server link record QVNET_DEV_SERVER_LINK_CFG. Both rest on the device's network
// block (configuration block 2, 88, 96 or 164 bytes by device generation); command 2
// adds the card list and default interface (block 39), the address-assignment list
// (block 35) and three service texts (blocks 13, 14, 11) of dev_config_net_text.cpp,
// command 34 the two words of block 120.
#include <cstring>
#include <memory>
#include <new>

#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "config/dev_config_net_text.h"
#include "config/record_kit.h"
#include "core/last_error.h"

namespace {

using reckit::Conv;
using reckit::Dir;
using reckit::FieldRow;

constexpr uint32_t kNetBlock = 2;
constexpr uint32_t kNetBlockMax = 164;
constexpr uint32_t kWorkRecord = QVNET_NET_CFG_SIZE_LARGE;
constexpr uint32_t kService1Block = 13;
constexpr uint32_t kService2Block = 14;
constexpr uint32_t kServerTextBlock = 11;
constexpr uint32_t kServiceReplyMax = 128;
constexpr uint32_t kTextMax = 1024;
constexpr uint32_t kLinkBlock = 120;
constexpr uint32_t kLinkSize = 8;

#define NC(field) static_cast<uint32_t>(offsetof(QVNET_DEV_NET_CFG, field))
#define SL(field) static_cast<uint32_t>(offsetof(QVNET_DEV_SERVER_LINK_CFG, field))

// The network block's fields every write replaces.
const FieldRow kNetRows[] = {
    {NC(szBlockText), 8, 16, 16, Conv::kCopy, Dir::kBoth},
    {NC(wNumber68), 68, 2, 2, Conv::kCopy, Dir::kBoth},
    {NC(wNumber66), 66, 2, 2, Conv::kCopy, Dir::kBoth},
    {NC(wNumber72), 72, 2, 2, Conv::kCopy, Dir::kBoth},
    {NC(wNumber62), 62, 2, 2, Conv::kCopy, Dir::kBoth},
    {NC(wNumber64), 64, 2, 2, Conv::kCopy, Dir::kBoth},
    {NC(wNumber70), 70, 2, 2, Conv::kCopy, Dir::kBoth},
    {NC(wPort80), 80, 2, 2, Conv::kCopy, Dir::kBoth},
    {NC(szAddress76), 76, 16, 4, Conv::kIpv4Text, Dir::kBoth},
    {NC(dwValue88), 88, 4, 4, Conv::kCopy, Dir::kBoth},
    {NC(dwValue92), 92, 4, 4, Conv::kCopy, Dir::kBoth},
    {NC(dwValue96), 96, 4, 4, Conv::kCopy, Dir::kBoth},
    {NC(dwValue100), 100, 4, 4, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kNetTable = reckit::MakeTable("network block", kNetRows, kWorkRecord, kNetBlockMax);
RECKIT_REGISTER_TABLE(kNetTable);

// Record 564 mirrors block offset 104 for every record size: read and written
// whenever the device's block holds it, whatever part of the block the record size
// exchanges otherwise.
const FieldRow kNet104Rows[] = {
    {NC(byValue104), 104, 1, 4, Conv::kUnsigned, Dir::kBoth},
};
const reckit::RowTable kNet104Table = reckit::MakeTable("network block value 104", kNet104Rows, kWorkRecord, kNetBlockMax);
RECKIT_REGISTER_TABLE(kNet104Table);

// Groups a write replaces only when their address text is not empty.
const FieldRow kNetServerRows[] = {
    {NC(szServerAddress), 40, 16, 4, Conv::kIpv4Text, Dir::kBoth},
    {NC(wServerPort), 44, 2, 2, Conv::kCopy, Dir::kBoth},
    {NC(byServerMode), 84, 1, 1, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kNetServerTable = reckit::MakeTable("network block server", kNetServerRows, kWorkRecord, kNetBlockMax);
RECKIT_REGISTER_TABLE(kNetServerTable);
const FieldRow kNet56Rows[] = {
    {NC(szAddress56), 56, 16, 4, Conv::kIpv4Text, Dir::kBoth},
    {NC(wPort60), 60, 2, 2, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kNet56Table = reckit::MakeTable("network block address 56", kNet56Rows, kWorkRecord, kNetBlockMax);
RECKIT_REGISTER_TABLE(kNet56Table);
const FieldRow kNet48Rows[] = {
    {NC(szAddress48), 48, 16, 4, Conv::kIpv4Text, Dir::kBoth},
    {NC(wPort52), 52, 2, 2, Conv::kCopy, Dir::kBoth},
};
const reckit::RowTable kNet48Table = reckit::MakeTable("network block address 48", kNet48Rows, kWorkRecord, kNetBlockMax);
RECKIT_REGISTER_TABLE(kNet48Table);
const FieldRow kNet36Rows[] = {
    {NC(szAddress36), 36, 16, 4, Conv::kIpv4Text, Dir::kBoth},
};
const reckit::RowTable kNet36Table = reckit::MakeTable("network block address 36", kNet36Rows, kWorkRecord, kNetBlockMax);
RECKIT_REGISTER_TABLE(kNet36Table);

// Command 34's three fields of the network block.
const FieldRow kLinkRows[] = {
    {SL(byMode), 84, 1, 1, Conv::kCopy, Dir::kBoth},
    {SL(wPort), 44, 2, 2, Conv::kCopy, Dir::kBoth},
    {SL(szAddress), 40, 16, 4, Conv::kIpv4Text, Dir::kBoth},
};
const reckit::RowTable kLinkTable =
    reckit::MakeTable("server link", kLinkRows, sizeof(QVNET_DEV_SERVER_LINK_CFG), 88);
RECKIT_REGISTER_TABLE(kLinkTable);

// The network block's size for a record size, 0 for a size that has none.
uint32_t NetBlockSize(uint32_t recordSize) {
  switch (recordSize) {
    case QVNET_NET_CFG_SIZE_SMALL: return 88;
    case QVNET_NET_CFG_SIZE_MEDIUM: return 96;
    case QVNET_NET_CFG_SIZE_LARGE: return 164;
    default: return 0;
  }
}

bool IsNetBlockLength(uint32_t length) { return length == 88 || length == 96 || length == 164; }

// Reads the network block with room for its largest form; ok only for a known length.
reckit::BlockRead ReadNetBlock(CDevConfig& config, LoginHandle login, uint8_t* block, int32_t waitMs) {
  reckit::BlockRead read =
      reckit::ReadBlock(config, login, kNetBlock, 0, block, kNetBlockMax, {reckit::LenRule::kAny, 0}, waitMs);
  read.ok = read.ok && IsNetBlockLength(read.length);
  return read;
}

bool HasText(const uint8_t* record, uint32_t offset) { return record[offset] != '\0'; }

}  // namespace

int32_t GetNetCfg(CDevConfig& config, const DevConfigGetArgs& args) {
  const uint32_t blockSize = NetBlockSize(args.size);
  if (args.login == 0 || args.record == nullptr || blockSize == 0) return -1;
  std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[kWorkRecord]());
  std::unique_ptr<uint8_t[]> text(new (std::nothrow) uint8_t[kTextMax]());
  if (!work || !text) return -1;
  uint8_t* rec = work.get();

  uint8_t block[kNetBlockMax];
  const reckit::BlockRead read = ReadNetBlock(config, args.login, block, args.waitMs);
  if (!read.ok) return QvErrorCode(QVNET_ERROR_GETCFG_NET);
  // Only the part of the block that the record size exchanges is read.
  const uint32_t usable = read.length < blockSize ? read.length : blockSize;
  reckit::PutU32(rec, args.size);
  reckit::Decode(kNetTable, block, usable, rec, kWorkRecord);
  reckit::Decode(kNet104Table, block, read.length, rec, kWorkRecord);
  for (const reckit::RowTable* t : {&kNetServerTable, &kNet56Table, &kNet48Table, &kNet36Table})
    reckit::Decode(*t, block, usable, rec, kWorkRecord);

  NetCardList cards;
  NetAbilities abilities = ReadNetAbilities(config, args.login, args.waitMs);
  PrepareNetCards(args.login, block, &cards, /*forWrite=*/false);
  ReadNetCardLists(config, args.login, abilities, &cards, args.waitMs);
  NetCardsToRecord(cards, reinterpret_cast<QVNET_DEV_NET_CFG*>(rec));
  StoreNetCards(args.login, cards);

  QVNET_DEV_NET_CFG* cfg = reinterpret_cast<QVNET_DEV_NET_CFG*>(rec);
  uint8_t reply[kServiceReplyMax];
  reckit::BlockRead service = reckit::ReadBlock(config, args.login, kService1Block, 0, reply, sizeof reply,
                                                {reckit::LenRule::kAny, 0}, args.waitMs);
  if (service.result >= 0 && service.length <= sizeof reply)
    DecodeNetService(0, reply, service.length, &cfg->stService1, cfg->szService1Field2,
                     sizeof cfg->szService1Field2, cards);
  service = reckit::ReadBlock(config, args.login, kService2Block, 0, reply, sizeof reply, {reckit::LenRule::kAny, 0},
                              args.waitMs);
  if (service.result >= 0 && service.length <= sizeof reply)
    DecodeNetService(1, reply, service.length, &cfg->stService2, cfg->szService2Field0,
                     sizeof cfg->szService2Field0, cards);

  const reckit::BlockRead server = reckit::ReadBlock(config, args.login, kServerTextBlock, 0, text.get(), kTextMax,
                                                     {reckit::LenRule::kAny, 0}, args.waitMs);
  if (server.result >= 0 && server.length <= kTextMax) {
    std::unique_ptr<char[]> host(new (std::nothrow) char[kTextMax + 1]());
    if (host) {
      reckit::Utf8ToHost(reinterpret_cast<const char*>(text.get()), server.length, host.get(), kTextMax + 1);
      DecodeServerText(host.get(), std::strlen(host.get()), &cfg->stServerText);
    }
  }
  std::memcpy(args.record, rec, args.size);
  return 0;
}

int32_t SetNetCfg(CDevConfig& config, const DevConfigSetArgs& args) {
  constexpr int32_t kFailed = QvErrorCode(QVNET_ERROR_SETCFG_NET);
  const uint32_t blockSize = NetBlockSize(args.size);
  if (args.record == nullptr || blockSize == 0) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::unique_ptr<uint8_t[]> work(new (std::nothrow) uint8_t[kWorkRecord]());
  std::unique_ptr<uint8_t[]> text(new (std::nothrow) uint8_t[kTextMax + 4]());
  if (!work || !text) return kFailed;
  std::memcpy(work.get(), args.record, args.size);
  uint8_t* rec = work.get();
  const QVNET_DEV_NET_CFG* cfg = reinterpret_cast<const QVNET_DEV_NET_CFG*>(rec);
  reckit::Outcome outcome;
  NetAbilities abilities = ReadNetAbilities(config, args.login, args.waitMs);

  // The first service names a card of the device: make sure the cards are known.
  NetCardList known;
  if (!LoadNetCards(args.login, &known) || known.cards[0].name[0] == '\0') {
    uint8_t block[kNetBlockMax];
    if (ReadNetBlock(config, args.login, block, args.waitMs).ok) {
      PrepareNetCards(args.login, block, &known, /*forWrite=*/false);
      ReadNetCardLists(config, args.login, abilities, &known, args.waitMs);
      StoreNetCards(args.login, known);
    }
  }

  uint32_t length = EncodeNetService(0, &cfg->stService1, nullptr, text.get(), kTextMax, known);
  if (length >= 1 && length <= kTextMax)
    outcome.Check(reckit::WriteBlock(config, args.login, kService1Block, 0, text.get(), length, args.waitMs));
  else
    outcome.Fail();
  length = EncodeNetService(1, &cfg->stService2, cfg->szBlockText, text.get(), kTextMax, known);
  if (length >= 1 && length <= kTextMax)
    outcome.Check(reckit::WriteBlock(config, args.login, kService2Block, 0, text.get(), length, args.waitMs));
  else
    outcome.Fail();

  if (cfg->stServerText.byKeep != 1) {
    char host[kTextMax];
    length = EncodeServerText(&cfg->stServerText, host, sizeof host);
    if (length >= 1 && length <= kTextMax) {
      reckit::HostToUtf8(host, length, reinterpret_cast<char*>(text.get()), kTextMax + 1);
      const uint32_t utf8 = static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(text.get()), kTextMax + 1));
      outcome.Check(reckit::WriteBlock(config, args.login, kServerTextBlock, 0, text.get(), utf8, args.waitMs));
    } else {
      outcome.Fail();
    }
  }

  uint8_t block[kNetBlockMax];
  const reckit::BlockRead read = ReadNetBlock(config, args.login, block, args.waitMs);
  if (!read.ok) {
    outcome.Fail();
    return outcome.Summary(kFailed);
  }
  // Bytes beyond what the record size exchanges keep the device's values.
  const uint32_t usable = read.length < blockSize ? read.length : blockSize;
  const bool multiCard = abilities.listed && abilities.multiNet != 0 && abilities.multiNicAttr != 0;
  ChoosePrimaryCard(cfg, multiCard, block);

  NetCardList cards;
  PrepareNetCards(args.login, block, &cards, /*forWrite=*/true);
  ReadNetCardList(config, args.login, abilities, &cards, args.waitMs);
  NetCardsFromRecord(cfg, &cards);
  WriteNetCardLists(config, args.login, abilities, cards, args.waitMs);

  reckit::Encode(kNetTable, rec, kWorkRecord, block, usable);
  reckit::Encode(kNet104Table, rec, kWorkRecord, block, read.length);
  if (HasText(rec, NC(szServerAddress))) reckit::Encode(kNetServerTable, rec, kWorkRecord, block, usable);
  if (HasText(rec, NC(szAddress56))) reckit::Encode(kNet56Table, rec, kWorkRecord, block, usable);
  if (HasText(rec, NC(szAddress48))) reckit::Encode(kNet48Table, rec, kWorkRecord, block, usable);
  if (HasText(rec, NC(szAddress36))) reckit::Encode(kNet36Table, rec, kWorkRecord, block, usable);
  outcome.Check(reckit::WriteBlock(config, args.login, kNetBlock, 0, block, read.length, args.waitMs));
  return outcome.Summary(kFailed);
}

// ---------------------------------------------------------------------------
// Command 34

namespace {

// The network block in the first of its forms the device answers: tried at 88, 96
// and 164 bytes, each accepted only at exactly that length. 0 when none fits.
uint32_t ReadNetBlockForms(CDevConfig& config, LoginHandle login, uint8_t* block, int32_t waitMs) {
  for (uint32_t size : {88u, 96u, 164u}) {
    const reckit::BlockRead read =
        reckit::ReadBlock(config, login, kNetBlock, 0, block, size, {reckit::LenRule::kExact, size}, waitMs);
    if (read.ok) return size;
  }
  return 0;
}

}  // namespace

int32_t GetServerLinkCfg(CDevConfig& config, const DevConfigGetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::memset(args.record, 0, sizeof(QVNET_DEV_SERVER_LINK_CFG));
  uint8_t block[kNetBlockMax];
  const uint32_t size = ReadNetBlockForms(config, args.login, block, args.waitMs);
  if (size == 0) return -1;
  reckit::Decode(kLinkTable, block, size, args.record, sizeof(QVNET_DEV_SERVER_LINK_CFG));
  uint8_t words[kLinkSize];
  const reckit::BlockRead link = reckit::ReadBlock(config, args.login, kLinkBlock, 0, words, sizeof words,
                                                   {reckit::LenRule::kExact, kLinkSize}, args.waitMs);
  if (link.ok) {
    reckit::PutU32(args.record + SL(dwExtPresent), 1);
    std::memcpy(args.record + SL(dwExtWord0), words, kLinkSize);
  }
  return 0;
}

int32_t SetServerLinkCfg(CDevConfig& config, const DevConfigSetArgs& args) {
  if (args.login == 0 || args.record == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  uint8_t block[kNetBlockMax];
  const uint32_t size = ReadNetBlockForms(config, args.login, block, args.waitMs);
  // No form of the block fits: nothing can be written, as the get reports.
  if (size == 0) return -1;
  reckit::Encode(kLinkTable, args.record, sizeof(QVNET_DEV_SERVER_LINK_CFG), block, size);
  const int32_t written = reckit::WriteBlock(config, args.login, kNetBlock, 0, block, size, args.waitMs);
  if (written < 0) return written;
  uint8_t words[kLinkSize];
  const reckit::BlockRead link = reckit::ReadBlock(config, args.login, kLinkBlock, 0, words, sizeof words,
                                                   {reckit::LenRule::kExact, kLinkSize}, args.waitMs);
  if (!link.ok) return 0;
  std::memcpy(words, args.record + SL(dwExtWord0), kLinkSize);
  return reckit::WriteBlock(config, args.login, kLinkBlock, 0, words, kLinkSize, args.waitMs);
}
