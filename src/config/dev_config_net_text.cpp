// The text-form parts of the network configuration (see dev_config_net_text.h).
#include "config/dev_config_net_text.h"

#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/dev_config.h"
#include "config/record_kit.h"
#include "core/last_error.h"
#include "core/text_utils.h"
#include "jsonconfig/config_request.h"
#include "jsonconfig/dev_enable.h"
#include "jsonconfig/json_access.h"
#include "jsonconfig/net_card_mode.h"

namespace {

constexpr uint32_t kCardListBlock = 39;
constexpr uint32_t kDhcpBlock = 35;
constexpr uint32_t kListMax = 1024;
constexpr uint32_t kDhcpMax = 512;
constexpr int32_t kNetCfgSwitch = 3;
constexpr uint32_t kNetCfgBondBit = 0x80;
constexpr int32_t kBadReply = QvErrorCode(QVNET_ERROR_BAD_REPLY);

template <size_t N>
void SetText(char (&field)[N], const char* text, size_t length = static_cast<size_t>(-1)) {
  reckit::CopyBounded(text, length, field, N);
}
template <size_t N>
void SetText(char (&field)[N], const std::string& text) {
  reckit::CopyBounded(text.c_str(), text.size(), field, N);
}

// Numbers of the device's texts by their leading digits; 0 when a word holds none
// within its field's range (a port beyond 65535 is no port).
uint8_t Byte(const std::string& word) {
  return static_cast<uint8_t>(DeviceNumberOr(word, 0, kU8Max, 0, NumberText::kLeading));
}
uint16_t Port(const std::string& word) {
  return static_cast<uint16_t>(DeviceNumberOr(word, 0, kU16Max, 0, NumberText::kLeading));
}

bool SameNoCase(const char* a, size_t aSize, const char* b, size_t bSize) {
  const size_t n = strnlen(a, aSize);
  return n == strnlen(b, bSize) && strncasecmp(a, b, n) == 0;
}

// The device's card mode ("NET_CARD_MODE" "nMode", QVNET_GetNetCardMode's contract);
// false when the device does not tell it.
bool ReadNetCardMode(LoginHandle login, int32_t* mode) {
  QVNET_NET_CARD_MODE card;
  std::memset(&card, 0, sizeof card);
  if (!QvGetNetCardMode(login, &card)) return false;
  *mode = card.nMode;
  return true;
}

// Whether card 0 is the bonded interface: the device's fourth switch is "NET_CFG"
// with bit 7, and its card mode is one of the modes given.
bool IsBonded(LoginHandle login, bool forWrite) {
  QVNET_DEV_ENABLE_INFO info;
  std::memset(&info, 0, sizeof info);
  if (!QvDevEnable(login, &info)) return false;
  if (std::strncmp(info.szEn[kNetCfgSwitch], "NET_CFG", sizeof info.szEn[kNetCfgSwitch]) != 0) return false;
  if ((info.dwEnMask[kNetCfgSwitch] & kNetCfgBondBit) == 0) return false;
  int32_t mode = 0;
  if (!ReadNetCardMode(login, &mode)) return false;
  return mode == 1 || (!forWrite && mode == 2);
}

bool MultiCard(const NetAbilities& a) { return a.multiNicAttr == 1 || (a.listed && a.multiNet != 0); }
bool FirstCardKept(const NetAbilities& a) { return a.multiNicAttr == 1 && !(a.listed && a.multiNet != 0); }

}  // namespace

NetCardList::NetCardList() { std::memset(cards, 0, sizeof cards); }

NetAbilities ReadNetAbilities(CDevConfig& config, LoginHandle login, int32_t waitMs) {
  NetAbilities a;
  QVNET_ABILITY_FLAGS flags;
  std::memset(&flags, 0, sizeof flags);
  uint32_t length = 0;
  if (config.QuerySystemInfo(login, QVNET_SYSINFO_ABILITY, &flags, static_cast<int32_t>(sizeof flags), &length,
                             waitMs) >= 0 &&
      length != 0) {
    a.listed = true;
    a.multiNet = flags.dwFlags[QVNET_ABILITY_MULTI_NET];
    a.defaultQuery = flags.dwFlags[QVNET_ABILITY_DEFAULT_QUERY];
    a.dhcp = flags.dwFlags[QVNET_ABILITY_DHCP];
  }
  a.multiNicAttr = reckit::DeviceAttributeU32(login, info_multi_nic);
  return a;
}

void PrepareNetCards(LoginHandle login, const uint8_t* netBlock, NetCardList* cards, bool forWrite) {
  *cards = NetCardList();
  cards->count = 1;
  NetCard& c = cards->cards[0];
  SetText(c.name, IsBonded(login, forWrite) ? "bond0" : "eth0");
  if (netBlock != nullptr) {
    uint32_t w;
    std::memcpy(&w, netBlock + 24, 4);
    reckit::Ipv4ToText(w, c.address, sizeof c.address);
    std::memcpy(&w, netBlock + 28, 4);
    reckit::Ipv4ToText(w, c.mask, sizeof c.mask);
    std::memcpy(&w, netBlock + 32, 4);
    reckit::Ipv4ToText(w, c.gateway, sizeof c.gateway);
  }
  SetText(c.speed, "100Mbps");
  SetText(c.duplex, "Auto");
  c.route0 = 0;
  c.route1 = 1;
  c.isDefault = 1;
}

int32_t ParseCardListText(const char* text, size_t length, bool firstCardKept, NetCardList* cards) {
  const std::vector<std::string> items = reckit::SplitWords(text, length, "&&");
  if (items.empty()) return kBadReply;
  const int32_t first = firstCardKept ? 1 : 0;
  int32_t n = first;
  for (const std::string& item : items) {
    if (n >= kNetCardMax) break;
    const std::vector<std::string> words = reckit::SplitWords(item.c_str(), item.size(), "::");
    if (words.empty()) break;
    NetCard& c = cards->cards[n];
    std::memset(&c, 0, sizeof c);
    auto word = [&](size_t i) { return i < words.size() ? words[i] : std::string(); };
    SetText(c.name, word(0));
    SetText(c.address, word(1));
    SetText(c.mask, word(2));
    SetText(c.gateway, word(3));
    SetText(c.mac, word(4));
    SetText(c.speed, "100Mbps");
    SetText(c.duplex, "Auto");
    ++n;
  }
  cards->count = n > cards->count || !firstCardKept ? n : cards->count;
  return 0;
}

int32_t ParseDefaultInterfaceText(const char* text, size_t length, NetCardList* cards) {
  const std::vector<std::string> items = reckit::SplitWords(text, length, "&&");
  if (items.size() != 2) return kBadReply;
  const std::string& defaultName = items[1];
  std::vector<std::string> words = reckit::SplitWords(items[0].c_str(), items[0].size(), "::");
  if (words.empty()) return kBadReply;
  if (words.size() > static_cast<size_t>(kNetCardMax)) words.resize(kNetCardMax);
  for (const std::string& w : words) {
    const std::vector<std::string> parts = reckit::SplitWords(w.c_str(), w.size(), ",");
    if (parts.empty()) break;
    for (int32_t i = 0; i < cards->count && i < kNetCardMax; ++i) {
      NetCard& c = cards->cards[i];
      if (!SameNoCase(c.name, sizeof c.name, parts[0].c_str(), parts[0].size() + 1)) continue;
      c.route0 = parts.size() > 1 ? Byte(parts[1]) : 0;
      c.route1 = parts.size() > 2 ? Byte(parts[2]) : 0;
      if (c.mac[0] == '\0' && parts.size() > 3) SetText(c.mac, parts[3]);
    }
  }
  for (int32_t i = 0; i < cards->count && i < kNetCardMax; ++i) {
    NetCard& c = cards->cards[i];
    c.isDefault = SameNoCase(c.name, sizeof c.name, defaultName.c_str(), defaultName.size() + 1) ? 1 : 0;
  }
  return 0;
}

void ParseAddressAssignmentText(const char* text, size_t length, NetCardList* cards) {
  std::vector<std::string> items = reckit::SplitWords(text, length, "&&");
  if (items.size() > static_cast<size_t>(kNetCardMax)) items.resize(kNetCardMax);
  const int32_t n = static_cast<int32_t>(items.size());
  for (const std::string& item : items) {
    const std::vector<std::string> words = reckit::SplitWords(item.c_str(), item.size(), "::");
    if (words.empty()) break;
    for (int32_t i = 0; i < n && i < cards->count; ++i) {
      NetCard& c = cards->cards[i];
      if (!SameNoCase(c.name, sizeof c.name, words[0].c_str(), words[0].size() + 1)) continue;
      c.dhcp = words.size() > 1 ? Byte(words[1]) : 0;
      c.dhcpListed = 1;
    }
  }
}

int32_t ReadNetCardList(CDevConfig& config, LoginHandle login, const NetAbilities& abilities, NetCardList* cards,
                        int32_t waitMs) {
  uint8_t text[kListMax];
  int32_t result = 0;
  if (MultiCard(abilities)) {
    const reckit::BlockRead read = reckit::ReadBlock(config, login, kCardListBlock, 0, text, sizeof text,
                                                     {reckit::LenRule::kNonEmpty, 0}, waitMs);
    if (read.ok) {
      result = ParseCardListText(reinterpret_cast<const char*>(text), read.length, FirstCardKept(abilities), cards);
      if (result < 0) return result;
    }
  }
  if (abilities.defaultQuery == 0) return result;
  const reckit::BlockRead read = reckit::ReadBlock(config, login, kCardListBlock, 1, text, sizeof text,
                                                   {reckit::LenRule::kNonEmpty, 0}, waitMs);
  if (!read.ok) return read.result < 0 ? read.result : 0;
  return ParseDefaultInterfaceText(reinterpret_cast<const char*>(text), read.length, cards);
}

void ReadNetCardLists(CDevConfig& config, LoginHandle login, const NetAbilities& abilities, NetCardList* cards,
                      int32_t waitMs) {
  ReadNetCardList(config, login, abilities, cards, waitMs);
  if (abilities.dhcp == 0) return;
  uint8_t text[kDhcpMax];
  const reckit::BlockRead read =
      reckit::ReadBlock(config, login, kDhcpBlock, 0, text, sizeof text, {reckit::LenRule::kNonEmpty, 0}, waitMs);
  if (read.ok) ParseAddressAssignmentText(reinterpret_cast<const char*>(text), read.length, cards);
}

void WriteNetCardLists(CDevConfig& config, LoginHandle login, const NetAbilities& abilities,
                       const NetCardList& cards, int32_t waitMs) {
  char text[kListMax];
  if (MultiCard(abilities)) {
    reckit::TextAppender out(text, sizeof text);
    size_t kept = 0;
    int32_t added = 0;
    for (int32_t i = FirstCardKept(abilities) ? 1 : 0; i < cards.count && i < kNetCardMax; ++i) {
      const NetCard& c = cards.cards[i];
      out.Text(c.name, sizeof c.name).Text("::").Text(c.address, sizeof c.address).Text("::");
      out.Text(c.mask, sizeof c.mask).Text("::").Text(c.gateway, sizeof c.gateway).Text("::");
      out.Text(c.mac, sizeof c.mac).Text("::").Text(c.word6, sizeof c.word6).Text("::");
      out.Text(c.duplex, sizeof c.duplex).Text("::").Text(c.speed, sizeof c.speed).Text("&&");
      if (out.Overflowed()) break;  // the cards that fit are written
      kept = out.Length();
      ++added;
    }
    if (added > 0) {
      text[kept] = '\0';
      if (kept >= 2) kept -= 2;  // no separator after the last card
      reckit::WriteBlock(config, login, kCardListBlock, 0, text, static_cast<uint32_t>(kept), waitMs);
    }
  }
  if (abilities.defaultQuery != 0) {
    const char* name = "";
    for (int32_t i = 0; i < cards.count && i < kNetCardMax; ++i)
      if (cards.cards[i].isDefault == 1) name = cards.cards[i].name;
    const uint32_t n = static_cast<uint32_t>(strnlen(name, sizeof cards.cards[0].name));
    reckit::WriteBlock(config, login, kCardListBlock, 1, name, n, waitMs);
  }
  if (abilities.dhcp != 0 && cards.count > 0) {
    reckit::TextAppender out(text, kDhcpMax);
    for (int32_t i = 0; i < cards.count && i < kNetCardMax; ++i)
      out.Text(cards.cards[i].name, sizeof cards.cards[i].name).Text("::").Number(cards.cards[i].dhcp).Text("&&");
    if (!out.Overflowed()) {
      out.DropSuffix("&&");
      reckit::WriteBlock(config, login, kDhcpBlock, 0, text, static_cast<uint32_t>(out.Length()), waitMs);
    }
  }
}

uint8_t LinkModeOf(const char* speed, const char* duplex) {
  struct Mode {
    const char* speed;
    const char* duplex;
  };
  static const Mode kModes[] = {{"10Mbps", "Full"},  {"10Mbps", "Auto"},  {"10Mbps", "Half"},
                                {"100Mbps", "Full"}, {"100Mbps", "Auto"}, {"100Mbps", "Half"}};
  for (uint8_t i = 0; i < 6; ++i)
    if (SameNoCase(speed, 16, kModes[i].speed, 16) && SameNoCase(duplex, 16, kModes[i].duplex, 16))
      return static_cast<uint8_t>(i + 1);
  return QVNET_LINK_AUTO;
}

bool LinkModeTexts(uint8_t mode, const char** speed, const char** duplex) {
  static const char* const kSpeeds[] = {"10Mbps", "10Mbps", "10Mbps", "100Mbps", "100Mbps", "100Mbps", "Auto"};
  static const char* const kDuplex[] = {"Full", "Auto", "Half", "Full", "Auto", "Half", "Auto"};
  if (mode < 1 || mode > 7) return false;
  *speed = kSpeeds[mode - 1];
  *duplex = kDuplex[mode - 1];
  return true;
}

void NetCardsToRecord(const NetCardList& cards, QVNET_DEV_NET_CFG* cfg) {
  for (int32_t i = 0; i < QVNET_NET_CARD_COUNT && i < cards.count; ++i) {
    const NetCard& c = cards.cards[i];
    QVNET_NET_CARD& e = cfg->stCard[i];
    SetText(e.szAddress, c.address, sizeof c.address);
    SetText(e.szMask, c.mask, sizeof c.mask);
    SetText(e.szGateway, c.gateway, sizeof c.gateway);
    SetText(e.szMacAddress, c.mac, sizeof c.mac);
    e.byRouteValue = c.route0;
    e.byDefault = c.isDefault;
    e.byFlags = static_cast<uint8_t>((c.route1 ? 1 : 0) | (c.dhcp ? 2 : 0) | (c.dhcpListed ? 4 : 0));
    e.byLinkMode = LinkModeOf(c.speed, c.duplex);
  }
}

void NetCardsFromRecord(const QVNET_DEV_NET_CFG* cfg, NetCardList* cards) {
  for (int32_t i = 0; i < QVNET_NET_CARD_COUNT; ++i) {
    const QVNET_NET_CARD& e = cfg->stCard[i];
    NetCard& c = cards->cards[i];
    SetText(c.address, e.szAddress, sizeof e.szAddress);
    SetText(c.mask, e.szMask, sizeof e.szMask);
    SetText(c.gateway, e.szGateway, sizeof e.szGateway);
    SetText(c.mac, e.szMacAddress, sizeof e.szMacAddress);
    c.route0 = e.byRouteValue;
    c.isDefault = e.byDefault;
    c.route1 = (e.byFlags & 1) ? 1 : 0;
    c.dhcp = (e.byFlags & 2) ? 1 : 0;
    const char* speed = nullptr;
    const char* duplex = nullptr;
    if (LinkModeTexts(e.byLinkMode, &speed, &duplex)) {
      SetText(c.speed, speed);
      SetText(c.duplex, duplex);
    }
  }
}

void ChoosePrimaryCard(const QVNET_DEV_NET_CFG* cfg, bool multiCard, uint8_t* netBlock) {
  for (int32_t i = 0; i < QVNET_NET_CARD_COUNT; ++i) {
    const QVNET_NET_CARD& e = cfg->stCard[i];
    const bool chosen = multiCard ? e.byDefault == 1 : e.byRouteValue == 0;
    if (!chosen) continue;
    if (!multiCard && e.szAddress[0] == '\0') return;  // the search stops at this card
    const uint32_t address = reckit::TextToIpv4(e.szAddress, sizeof e.szAddress);
    const uint32_t mask = reckit::TextToIpv4(e.szMask, sizeof e.szMask);
    const uint32_t gateway = reckit::TextToIpv4(e.szGateway, sizeof e.szGateway);
    std::memcpy(netBlock + 24, &address, 4);
    std::memcpy(netBlock + 28, &mask, 4);
    std::memcpy(netBlock + 32, &gateway, 4);
    return;
  }
}

void StoreNetCards(LoginHandle login, const NetCardList& cards) {
  if (login == 0) return;
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr || device->fn->set_info == nullptr) return;
  device->fn->set_info(device, info_net_card_list, reinterpret_cast<intptr_t>(cards.cards));
}

bool LoadNetCards(LoginHandle login, NetCardList* cards) {
  *cards = NetCardList();
  if (login == 0) return false;
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr || device->fn->get_info == nullptr) return false;
  if (device->fn->get_info(device, info_net_card_list, cards->cards) == 0) return false;
  int32_t n = 0;
  while (n < kNetCardMax && cards->cards[n].name[0] != '\0') ++n;
  cards->count = n;
  return true;
}

// ---------------------------------------------------------------------------
// Service texts

int32_t DecodeNetService(int32_t kind, const uint8_t* block, size_t length, QVNET_NET_SERVICE* service,
                         char* textOut, size_t textOutSize, const NetCardList& cards) {
  if (block == nullptr || service == nullptr || length < 4) return 0;
  service->byEnable = reckit::GetU32(block) == 0 ? 1 : 0;
  const std::vector<std::string> words =
      reckit::SplitWords(reinterpret_cast<const char*>(block) + 4, length - 4, "&&");
  if (words.empty()) return 0;
  const size_t separated = words.size() - 1;  // fields followed by "&&"
  for (size_t i = 0; i < separated; ++i) {
    if (i >= 4) return -1;  // a fifth field followed by "&&"
    const std::string& w = words[i];
    switch (i) {
      case 0:
        if (w.size() >= 64) return -1;
        if (kind == 0)
          reckit::Utf8ToHost(w.c_str(), w.size(), service->szField0, sizeof service->szField0);
        else if (textOut != nullptr)
          reckit::Utf8ToHost(w.c_str(), w.size(), textOut, textOutSize);
        break;
      case 1:
        if (w.size() >= 32) return -1;
        SetText(service->szField1, w);
        // The second service's write takes this field from byte 20: a read puts it
        // there too, so that a record read and written back keeps it.
        if (kind == 1) SetText(service->szField0, w);
        break;
      case 2:
        if (kind == 0) {
          if (w.size() >= 32) return -1;
          if (textOut != nullptr) reckit::CopyBounded(w.c_str(), w.size(), textOut, textOutSize);
        } else {
          if (w.size() >= 16) return -1;
          SetText(service->szField2, w);
        }
        break;
      case 3:
        if (kind == 0) {
          if (w.size() >= 64) return -1;
          const NetCard& card1 = cards.cards[1];
          service->byCardIndex = SameNoCase(w.c_str(), w.size() + 1, card1.name, sizeof card1.name) ? 1 : 0;
        }
        break;
    }
  }
  const std::string& tail = words.back();
  if (kind == 0 && separated == 2) {
    if (tail.size() >= 32) return -1;
    if (textOut != nullptr) reckit::CopyBounded(tail.c_str(), tail.size(), textOut, textOutSize);
  } else if (kind == 1) {
    if (tail.size() >= 6) return -1;
    service->wPort = Port(tail);
  }
  return 0;
}

uint32_t EncodeNetService(int32_t kind, const QVNET_NET_SERVICE* service, const char* textIn, uint8_t* out,
                          uint32_t outSize, const NetCardList& cards) {
  if (service == nullptr || out == nullptr || outSize < 5) return 0;
  std::memset(out, 0, outSize);
  reckit::PutU32(out, service->byEnable != 0 ? 0 : 1);
  char* text = reinterpret_cast<char*>(out + 4);
  reckit::TextAppender a(text, outSize - 4);
  if (kind == 0) {
    char utf8[3 * 64 + 1];
    reckit::HostToUtf8(service->szField0, sizeof service->szField0, utf8, sizeof utf8);
    const NetCard& card = cards.cards[service->byCardIndex == 1 ? 1 : 0];
    a.Text(utf8).Text("&&").Text(service->szField1, sizeof service->szField1).Text("&&&&");
    a.Text(card.name, sizeof card.name);
  } else {
    a.Text(textIn != nullptr ? textIn : "", 16).Text("&&").Text(service->szField0, sizeof service->szField0);
    a.Text("&&").Text(service->szField2, sizeof service->szField2).Text("&&").Number(service->wPort);
  }
  if (a.Overflowed()) return 0;
  return static_cast<uint32_t>(4 + a.Length());
}

int32_t DecodeServerText(const char* text, size_t length, QVNET_NET_SERVER_TEXT* server) {
  if (text == nullptr || server == nullptr) return -1;
  const std::vector<std::string> words = reckit::SplitWords(text, length, "&&");
  if (words.empty()) return -1;
  const size_t separated = words.size() - 1;
  static const reckit::TextField kFields[] = {
      {1, static_cast<uint32_t>(offsetof(QVNET_NET_SERVER_TEXT, szField1)), 128, 128, reckit::TextConv::kRaw},
      {2, static_cast<uint32_t>(offsetof(QVNET_NET_SERVER_TEXT, szField2)), 128, 128, reckit::TextConv::kRaw},
      {3, static_cast<uint32_t>(offsetof(QVNET_NET_SERVER_TEXT, szField3)), 128, 128, reckit::TextConv::kRaw},
      {4, static_cast<uint32_t>(offsetof(QVNET_NET_SERVER_TEXT, szField4)), 128, 128, reckit::TextConv::kRaw},
      {5, static_cast<uint32_t>(offsetof(QVNET_NET_SERVER_TEXT, szField5)), 16, 16, reckit::TextConv::kRaw},
      {6, static_cast<uint32_t>(offsetof(QVNET_NET_SERVER_TEXT, szField6)), 16, 16, reckit::TextConv::kRaw},
      {7, static_cast<uint32_t>(offsetof(QVNET_NET_SERVER_TEXT, szField7)), 64, 64, reckit::TextConv::kRaw},
  };
  // Only fields followed by a separator count.
  std::vector<std::string> fields(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(separated));
  if (!fields.empty()) {
    const std::string& f0 = fields[0];
    if (f0.size() >= 66) return -1;
    const std::string head = f0.substr(0, f0.find('|'));
    const size_t colon = head.find(':');
    if (colon != std::string::npos) {
      const std::string name = head.substr(0, colon);
      const std::string port = head.substr(colon + 1);
      if (name.size() >= 16 || port.size() >= 6) return -1;
      SetText(server->szName, name);
      server->wPort = Port(port);
    }
  }
  if (!reckit::DecodeTextFields(kFields, sizeof kFields / sizeof kFields[0], fields,
                                reinterpret_cast<uint8_t*>(server), sizeof *server))
    return -1;
  return separated == 10 ? 0 : -1;
}

uint32_t EncodeServerText(const QVNET_NET_SERVER_TEXT* server, char* out, uint32_t outSize) {
  if (server == nullptr || out == nullptr || outSize == 0) return 0;
  std::memset(out, 0, outSize);
  reckit::TextAppender a(out, outSize);
  a.Text(server->szName, 16).Text(":").Number(server->wPort).Text("&&");
  a.Text(server->szField1, 128).Text("&&").Text(server->szField2, 128).Text("&&");
  a.Text(server->szField3, 128).Text("&&").Text(server->szField4, 128).Text("&&");
  a.Text(server->szField5, 16).Text("&&").Text(server->szField6, 16).Text("&&");
  a.Text(server->szField7, 64).Text("&&").Text("&&");
  if (a.Overflowed()) return 0;
  return static_cast<uint32_t>(a.Length());
}
