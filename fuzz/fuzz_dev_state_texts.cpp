// The text parsers of the device-state types 16 to 30 and the reply scanner the
// decoder reads its replies with: any text, any keys, nothing read or written outside
// the text and the records.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "config/dev_state_parse.h"
#include "config/text_reply_scan.h"

// The first byte picks the parser by its value modulo 7, so 9 runs case 2, and the rest becomes
// the text. The std::string supplies the closing NUL for the parsers that get only a pointer,
// while those that also get a size can meet NULs inside the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 16384) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 7) {
    case 0: {
      QVNET_DEVSTATE_LANGUAGE_LIST r;
      // The record is not cleared first, so its count is looked at only after a return of 0.
      if (ParseLanguageList(text.c_str(), &r) == 0 && r.dwCount > sizeof r.byLanguage) __builtin_trap();
      break;
    }
    case 1:
      ParseVideoStandards(text.data(), text.size());
      break;
    case 2: {
      QVNET_DEVSTATE_TWO_TEXTS_INFO r;
      // With the record zeroed, a last byte other than 0 below can only have come from the parser.
      std::memset(&r, 0, sizeof r);
      ParseTwoTexts(text.c_str(), &r);
      if (r.szFirst[31] != 0 || r.szSecond[351] != 0) __builtin_trap();
      break;
    }
    case 3: {
      std::unique_ptr<QVNET_DEVSTATE_NAMED_ITEM_TABLE> r(new QVNET_DEVSTATE_NAMED_ITEM_TABLE);
      // The return value is ignored and the record is not cleared here, so the parser has to leave
      // a valid count for any text, even one it rejects.
      ParseNamedItemTable(text.c_str(), r.get());
      if (r->dwCount > 32) __builtin_trap();
      for (uint32_t i = 0; i < r->dwCount; ++i)
        if (r->stItem[i].dwSubCount > 32) __builtin_trap();
      break;
    }
    case 4: {
      std::unique_ptr<QVNET_DEVSTATE_SNAP_ABILITY_INFO> r(new QVNET_DEVSTATE_SNAP_ABILITY_INFO);
      if (ParseSnapAbility(text.c_str(), r.get()) == 0 && r->dwCount > 32) __builtin_trap();
      break;
    }
    case 5: {
      std::unique_ptr<QVNET_DEVSTATE_TRADE_TYPE_LIST> r(new QVNET_DEVSTATE_TRADE_TYPE_LIST);
      ParseTradeTypes(text.data(), text.size(), r.get());
      if (r->dwTradeCount > 1024 || r->dwExceptionCount > 1024) __builtin_trap();
      break;
    }
    default: {
      // The decoder's keys, read repeatedly on an exact copy of the reply.
      std::unique_ptr<char[]> copy(new char[text.size()]);
      // The copy has no terminator, so a scanner that relies on a NUL instead of the size leaves
      // the allocation.
      std::memcpy(copy.get(), text.data(), text.size());
      CReplyScanner scan(copy.get(), text.size());
      static const char* const kKeys[] = {"DisChn", "IP", "ComBinID", "CombinState", "Data.Frame", "TvNum"};
      char out[16];
      for (int i = 0; i < 64; ++i) {
        // Only a miss of the sixth key rewinds. A miss of another key leaves the cursor as Next
        // left it, so the following key is searched from there.
        if (!scan.Next(kKeys[i % 6], out, sizeof out) && i % 6 == 5) scan.Rewind();
        // This is checked after a miss too, and out starts uninitialised, so Next has to end the
        // output with a NUL on every call.
        if (out[15] != 0) __builtin_trap();
        if (scan.Cursor() > text.size()) __builtin_trap();
      }
      break;
    }
  }
  return 0;
}
