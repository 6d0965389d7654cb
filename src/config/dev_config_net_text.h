// The text-form parts of the network configuration (command 2): the card list and
// default interface (block 39), the address-assignment list (block 35), the two
// service texts (blocks 13 and 14) and the server text (block 11), and the card
// entry they are assembled in. Every decoder takes the device's bytes with their
// length and never reads past it.
#ifndef QV_CONFIG_DEV_CONFIG_NET_TEXT_H
#define QV_CONFIG_DEV_CONFIG_NET_TEXT_H

#include <cstddef>
#include <cstdint>

#include "core/login_handles.h"
#include "qvnetsdk.h"

class CDevConfig;

#pragma pack(push, 1)
// One card as the device and attribute 25 hold it, 205 bytes.
struct NetCard {
  char name[64];
  char address[16];
  char mask[16];
  char gateway[16];
  char mac[40];
  char word6[16];   // sixth word of the card text (written, never read)
  char duplex[16];  // "Full", "Half", "Auto"
  char speed[16];   // "10Mbps", "100Mbps", "Auto"
  uint8_t route0;   // first number of the default-route word
  uint8_t route1;   // second number
  uint8_t isDefault;
  uint8_t dhcp;      // the card's value in the address-assignment list
  uint8_t dhcpListed;
};
#pragma pack(pop)
static_assert(sizeof(NetCard) == 205, "a card entry is 205 bytes");

constexpr int32_t kNetCardMax = 5;

struct NetCardList {
  NetCard cards[kNetCardMax];
  int32_t count = 0;
  NetCardList();
};

// What the device tells of its network functions.
struct NetAbilities {
  bool listed = false;       // the ability list was had and not empty
  uint32_t multiNet = 0;     // word 27 ("Qvnet.MultiNet")
  uint32_t defaultQuery = 0; // word 16 ("DEFAULTQUERY")
  uint32_t dhcp = 0;         // word 6 ("DHCP")
  uint32_t multiNicAttr = 0; // device attribute 6
};
NetAbilities ReadNetAbilities(CDevConfig& config, LoginHandle login, int32_t waitMs);

// Card 0 named "eth0" ("bond0" when the device's switches and card mode say so:
// modes 1 and 2 on a read, 1 on a write) with the primary address of the network
// block (block bytes 24, 28, 32), speed "100Mbps", duplex "Auto"; count 1.
void PrepareNetCards(LoginHandle login, const uint8_t* netBlock, NetCardList* cards, bool forWrite);
// The card list with the default interface, then the address assignments; results
// of each step as the device answered them (command 2 ignores them).
void ReadNetCardLists(CDevConfig& config, LoginHandle login, const NetAbilities& abilities, NetCardList* cards,
                      int32_t waitMs);
// The card list and default interface only: 0, QVNET_ERROR_BAD_REPLY or the request's
// result.
int32_t ReadNetCardList(CDevConfig& config, LoginHandle login, const NetAbilities& abilities, NetCardList* cards,
                        int32_t waitMs);
// The card list, default interface and address assignments written back.
void WriteNetCardLists(CDevConfig& config, LoginHandle login, const NetAbilities& abilities,
                       const NetCardList& cards, int32_t waitMs);

// The first two cards into the record's card entries, and back.
void NetCardsToRecord(const NetCardList& cards, QVNET_DEV_NET_CFG* cfg);
void NetCardsFromRecord(const QVNET_DEV_NET_CFG* cfg, NetCardList* cards);
// The primary card's address, mask and gateway into block bytes 24, 28, 32.
void ChoosePrimaryCard(const QVNET_DEV_NET_CFG* cfg, bool multiCard, uint8_t* netBlock);

// Attribute 25 on the device object.
void StoreNetCards(LoginHandle login, const NetCardList& cards);
bool LoadNetCards(LoginHandle login, NetCardList* cards);

// Link mode of a speed and duplex text (compared without regard to case), and the
// texts of a mode (false for a mode that leaves them alone).
uint8_t LinkModeOf(const char* speed, const char* duplex);
bool LinkModeTexts(uint8_t mode, const char** speed, const char** duplex);

// Card list items and the default-interface reply, on their own (for the fuzzer and
// tests): 0 or QVNET_ERROR_BAD_REPLY.
int32_t ParseCardListText(const char* text, size_t length, bool firstCardKept, NetCardList* cards);
int32_t ParseDefaultInterfaceText(const char* text, size_t length, NetCardList* cards);
void ParseAddressAssignmentText(const char* text, size_t length, NetCardList* cards);

// Service text decoder (kind 0 block 13, 1 block 14): the block with its leading
// word. 0, or -1 where a field stops the decoding (what was stored stays); a block
// under 4 bytes decodes nothing. textOut receives block 13's field 2 or block 14's
// field 0.
int32_t DecodeNetService(int32_t kind, const uint8_t* block, size_t length, QVNET_NET_SERVICE* service,
                         char* textOut, size_t textOutSize, const NetCardList& cards);
// The block (leading word, then the text) of a service in out; its length, or 0 when
// a part does not fit. textIn is block 14's first field.
uint32_t EncodeNetService(int32_t kind, const QVNET_NET_SERVICE* service, const char* textIn, uint8_t* out,
                          uint32_t outSize, const NetCardList& cards);
// The server text (host code page, length bytes): 0 when exactly ten separators were
// seen, else -1 (what was read stays).
int32_t DecodeServerText(const char* text, size_t length, QVNET_NET_SERVER_TEXT* server);
// The server text into out; its length, or 0 when a part does not fit.
uint32_t EncodeServerText(const QVNET_NET_SERVER_TEXT* server, char* out, uint32_t outSize);

#endif  // QV_CONFIG_DEV_CONFIG_NET_TEXT_H
