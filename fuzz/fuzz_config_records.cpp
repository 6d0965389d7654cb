// Device bytes through every decoder of the configuration records: each table of the
// record kit over a block of the input's length (read, then written back), repeats
// bounded by both buffers, the card lists, the default interface, the address
// assignments, the service texts and the server text, addresses and positional text
// fields. Nothing may read past the input or write past its output.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "config/dev_config_handlers.h"
#include "config/dev_config_net_text.h"
#include "config/record_kit.h"
#include "core/text_utils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t selector = data[0];
  const uint8_t sizeByte = data[1];
  // Heap copies of exactly the input's length, so a read past it is seen.
  std::vector<uint8_t> block(data + 2, data + size);
  const uint8_t* bytes = block.empty() ? nullptr : block.data();
  const char* text = reinterpret_cast<const char*>(bytes);
  const size_t length = block.size();

  switch (selector % 12) {
    case 0: {  // every table, one item, a record of 0 to 255 x 8 bytes
      const auto& tables = reckit::AllTables();
      if (tables.empty()) break;
      const reckit::RowTable& t = *tables[sizeByte % tables.size()];
      // One guard byte past the record (it also keeps a record of 0 bytes addressable):
      // the decoder is told the record ends before it, so it must stay as it is.
      std::vector<uint8_t> rec(static_cast<size_t>(sizeByte) * 8 + 1);
      rec.back() = 0xA5;
      reckit::Decode(t, bytes, length, rec.data(), rec.size() - 1);
      if (rec.back() != 0xA5) __builtin_trap();
      std::vector<uint8_t> out(block);
      if (!out.empty()) reckit::Encode(t, rec.data(), rec.size() - 1, out.data(), out.size());
      break;
    }
    case 1: {  // repeats over the input as consecutive block items
      const auto& tables = reckit::AllTables();
      if (tables.empty()) break;
      const reckit::RowTable& t = *tables[sizeByte % tables.size()];
      std::vector<uint8_t> rec(static_cast<size_t>(t.recItem) * (sizeByte % 40));
      const reckit::Repeat at = {0, t.recItem, 0, t.blkItem};
      const uint32_t count = reckit::ItemsIn(length, 0, t.blkItem, t.blkItem);
      if (bytes == nullptr || rec.empty()) break;
      reckit::DecodeRepeat(t, at, count + 2, bytes, length, rec.data(), rec.size());
      std::vector<uint8_t> out(block);
      reckit::EncodeRepeat(t, at, count + 2, rec.data(), rec.size(), out.data(), out.size());
      break;
    }
    case 2: {  // card list, default interface, address assignments
      NetCardList cards;
      cards.count = 1 + sizeByte % kNetCardMax;
      ParseCardListText(text, length, (sizeByte & 0x80) != 0, &cards);
      ParseDefaultInterfaceText(text, length, &cards);
      ParseAddressAssignmentText(text, length, &cards);
      if (cards.count < 0 || cards.count > kNetCardMax) __builtin_trap();
      break;
    }
    case 3: {  // the service texts with their leading word, decoded and encoded again
      NetCardList cards;
      QVNET_NET_SERVICE service;
      std::memset(&service, 0, sizeof service);
      char out[64];
      std::vector<char> small(sizeByte % 64 + 1);
      DecodeNetService(sizeByte & 1, bytes, length, &service, sizeByte & 2 ? out : small.data(),
                       sizeByte & 2 ? sizeof out : small.size(), cards);
      std::vector<uint8_t> encoded(sizeByte + 5u);
      const uint32_t n = EncodeNetService(sizeByte & 1, &service, "text", encoded.data(),
                                          static_cast<uint32_t>(encoded.size()), cards);
      if (n > encoded.size()) __builtin_trap();
      break;
    }
    case 4: {  // the server text
      QVNET_NET_SERVER_TEXT server;
      std::memset(&server, 0, sizeof server);
      DecodeServerText(text, length, &server);
      std::vector<char> out(sizeByte * 4u + 1);
      const uint32_t n = EncodeServerText(&server, out.data(), static_cast<uint32_t>(out.size()));
      if (n >= out.size() && n != 0) __builtin_trap();
      break;
    }
    case 5: {  // addresses, both forms, in a field of the input's length
      const uint32_t a = reckit::TextToIpv4(text, length);
      const uint32_t b = reckit::ParseIpv4(text, length);
      char out[16];
      reckit::Ipv4ToText(a, out, sizeof out);
      reckit::FormatIpv4(b, out, sizeof out);
      break;
    }
    case 6: {  // positional fields and key:value lines
      struct Rec {
        char a[16];
        uint16_t port;
        uint8_t small;
        char b[8];
      } rec;
      const reckit::TextField fields[] = {
          {0, 0, 16, 16, reckit::TextConv::kUtf8ToHost},
          {1, 16, 2, 6, reckit::TextConv::kDecimal16},
          {2, 18, 1, 4, reckit::TextConv::kDecimal8},
          {3, 19, 8, 8, reckit::TextConv::kRaw},
      };
      reckit::DecodeTextFields(fields, 4, reckit::SplitWords(text, length, "&&"), reinterpret_cast<uint8_t*>(&rec),
                               sizeByte % (sizeof rec + 1));
      char value[32];
      reckit::LineValue(text, length, "Key", value, sizeByte % sizeof value + 1);
      break;
    }
    case 7: {  // the appender fed the input's words
      std::vector<char> out(sizeByte + 1u);
      reckit::TextAppender a(out.data(), out.size());
      for (const std::string& w : reckit::SplitWords(text, length, "::")) a.Text(w).Text("&&");
      a.DropSuffix("&&");
      if (a.Length() >= out.size()) __builtin_trap();
      break;
    }
    case 8: {  // the text-list records of commands 12 and 14
      static QVNET_DEV_CMD12_CFG c12;
      std::memset(&c12, 0, sizeof c12);
      bool tenth = false;
      DecodeCmd12Text(text, length, &c12, &tenth);
      if (c12.dwCount > 20) __builtin_trap();
      std::vector<char> out(sizeByte * 16u + 1);
      int32_t result = 0;
      const uint32_t n = EncodeCmd12Text(&c12, tenth, out.data(), static_cast<uint32_t>(out.size()), &result);
      if (n >= out.size() && n != 0) __builtin_trap();
      QVNET_DEV_CMD14_CFG c14;
      std::memset(&c14, 0, sizeof c14);
      DecodeCmd14Text(text, length, &c14);
      break;
    }
    case 9: {  // the word-list, text-line and rule parsers (NUL-terminated copies)
      const std::string copy(text != nullptr ? text : "", length);
      QVNET_DEV_TEXT_SERVER_CFG server;
      ParseTextServerCfg(copy.c_str(), &server);
      std::vector<char> out(sizeByte * 8u + 1);
      BuildTextServerCfg(out.data(), static_cast<uint32_t>(out.size()), copy.c_str(), &server);
      QVNET_DEV_NETTIME_CFG ntp = {};
      ParseNetTimeText(text, length, &ntp);
      QVNET_DEV_PERIOD_RULE_CFG rule = {};
      ParsePeriodRuleText(copy.c_str(), copy.size(), &rule);
      QVNET_DEV_AUTOREGISTER_CFG reg = {};
      ParseAutoRegisterText(copy.c_str(), copy.size(), &reg);
      if (reg.byCount > 10) __builtin_trap();
      break;
    }
    case 10: {  // the mobile dial-up lines and key values
      const std::string copy(text != nullptr ? text : "", length);
      static QVNET_DEV_3G_CFG dial;
      std::memset(&dial, 0, sizeof dial);
      ParseMobileDialText(copy.c_str(), &dial);
      QVNET_3G_TIME_SECTION section = {};
      ParseTimeSectionText(text, static_cast<int32_t>(length), &section);
      std::vector<char> value(sizeByte % 64 + 1, '\0');
      const int32_t n = GetKeyValue(copy.c_str(), "Key", value.data(), static_cast<int32_t>(value.size()));
      if (n >= static_cast<int32_t>(value.size())) __builtin_trap();
      break;
    }
    case 11: {  // channel text items and the two switches
      std::vector<uint8_t> records(static_cast<size_t>(sizeByte % 4 + 1) * sizeof(QVNET_DEV_CHANNEL_TEXT_CFG));
      ParseChannelTextItems(text, length, records.data(), sizeByte % 4 + 1, (sizeByte & 0x80) ? 0 : -1);
      QVNET_DEV_QUALITY_POLICY_CFG q = {};
      ParseQualityPolicyText(text, static_cast<uint32_t>(length), &q);
      QVNET_DEV_ENABLE_SWITCH_CFG e = {};
      ParseEnableText(text, static_cast<uint32_t>(length), &e);
      if (q.dwPolicy > 2) __builtin_trap();
      break;
    }
  }
  return 0;
}
