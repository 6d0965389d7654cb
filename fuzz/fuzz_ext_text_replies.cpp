// The reply readers of the text-parameter configuration commands and the sniffer's
// envelope reader: any reply text, nothing read or written outside the text and the
// records, every count within its list and every text field NUL-terminated.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "control/dev_config_ex_text.h"

namespace {

// N is deduced from the array, so the scan never leaves the field. strnlen returns N when it finds
// no NUL: 16 filled bytes in a char[16] trap, 15 and a NUL pass.
template <size_t N>
void CheckText(const char (&field)[N]) {
  if (strnlen(field, N) >= N) __builtin_trap();
}

// A zeroed record filled by read(text, length, record).
template <class T, class Reader>
std::unique_ptr<T> Filled(const char* text, uint32_t length, Reader read) {
  std::unique_ptr<T> r(new T);
  // A reader that gives up early then leaves zero counts and empty texts, so callers can check the
  // record without knowing whether the reply was accepted. T must be a plain struct for this to be
  // valid.
  std::memset(r.get(), 0, sizeof(T));
  // The reader's result is dropped on purpose of the checks: they have to hold for rejected
  // replies as well.
  read(text, length, r.get());
  return r;
}

}  // namespace

// The first byte modulo 19 picks the reader, and the rest is the reply. The text is passed in
// place with no NUL added, so each reader has to stop at length. An input of one byte gives length
// 0 and a pointer just past the data, which must not be read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 20000) return 0;
  const char* text = reinterpret_cast<const char*>(data + 1);
  const uint32_t length = static_cast<uint32_t>(size - 1);
  switch (data[0] % 19) {
    case 0: {
      auto r = Filled<QVNET_DEV_IPFILTER_CFG>(text, length, &ParseIpFilterReply);
      if (r->dwBannedNum > 200 || r->dwTrustNum > 200) __builtin_trap();
      // All 200 slots are checked, not just those below the counts, so an unterminated text left
      // in an uncounted slot is caught too.
      for (int i = 0; i < 200; ++i) {
        CheckText(r->szBannedIP[i]);
        CheckText(r->szTrustIP[i]);
      }
      break;
    }
    case 1:
      // Cases without a trap have no result rule to check; they run the reader for its memory
      // accesses alone.
      Filled<QVNET_DEV_TALK_ENCODE_CFG>(text, length, &ParseTalkEncodeReply);
      break;
    case 2:
      Filled<QVNET_DEV_TYPE_VALUE_CFG>(text, length, &ParseTypeValueReply);
      break;
    case 3: {
      auto r = Filled<QVNET_DEV_MSG_RECEIVERS_CFG>(text, length, &ParseReceiversReply);
      if (r->dwCount > 100) __builtin_trap();
      CheckText(r->szTitle);
      for (auto& s : r->szReceivers) CheckText(s);
      break;
    }
    case 4: {
      // Bit 7 of the selector byte picks the key without using up reply bytes: 4 gives "Callers:",
      // while 137, also 4 modulo 19, gives "Senders:".
      const char* key = data[0] & 0x80 ? "Senders:" : "Callers:";
      auto r = Filled<QVNET_DEV_MSG_LIST_CFG>(
          text, length,
          [key](const char* t, uint32_t n, QVNET_DEV_MSG_LIST_CFG* c) { return ParseMsgListReply(t, n, key, c); });
      if (r->dwCount > 100) __builtin_trap();
      for (auto& s : r->szList) CheckText(s);
      break;
    }
    case 5: {
      QVNET_DEV_DOWNLOAD_RATE_CFG r{};
      ParseDownloadRateReply(text, length, &r);
      break;
    }
    case 6: {
      auto r = Filled<QVNET_DEV_VIDEO_FORMAT_CFG>(text, length, &ParseVideoFormatReply);
      if (r->dwSupportStandard > 3) __builtin_trap();
      break;
    }
    case 7:
      Filled<QVNET_DEV_OSD_PORT_CFG>(text, length, &ParseOsdPortReply);
      break;
    case 8:
      Filled<QVNET_DEV_MARGIN_CFG>(text, length, &ParseMarginReply);
      break;
    case 9:
      Filled<QVNET_DEV_VEHICLE_CFG>(text, length, &ParseVehicleReply);
      break;
    case 10: {
      auto r = Filled<QVNET_DEV_SIP_CFG>(text, length, &ParseSipReply);
      CheckText(r->szAccountName);
      CheckText(r->szSIPServer);
      CheckText(r->szProxy);
      CheckText(r->szAuthPassword);
      CheckText(r->szSTUNServer);
      break;
    }
    case 11: {
      int32_t protocol = -1;
      // Starting at -1, the value traps if the parser returns 0 without storing a protocol.
      if (ParseStreamMediaReply(text, length, &protocol) == 0 && (protocol < 0 || protocol > 2)) __builtin_trap();
      break;
    }
    case 12: {
      auto r = Filled<QVNET_DEV_SNIFFER_CFG>(text, length, &ParseSnifferReply);
      CheckText(r->szSrcIP);
      CheckText(r->szDestIP);
      CheckText(r->szProtocolName);
      for (auto& f : r->stFrame) {
        CheckText(f.szKey);
        for (auto& c : f.stContent) CheckText(c.szKeyTitle);
      }
      break;
    }
    case 13: {
      auto r = Filled<QVNET_DEV_DECODER_ENCODER_CFG>(text, length, &ParseDecoderAbilityReply);
      if (r->nChannelNum < 0 || r->nChannelNum > 32) __builtin_trap();
      // This second reader goes over the same reply; its result is not checked.
      DecoderTourMax(text, length);
      break;
    }
    case 14: {
      auto r = Filled<QVNET_DEV_DECODE_TOUR_CFG>(text, length, &ParseDecodeTourReply);
      if (r->dwCount > 64) __builtin_trap();
      for (auto& e : r->stItem) {
        // The limit is 15 characters, the longest dotted IPv4 address, whatever the size of the
        // field; sizeof only bounds the scan.
        if (strnlen(e.szIP, sizeof e.szIP) > 15) __builtin_trap();
        CheckText(e.szUserName);
        CheckText(e.szPassword);
      }
      break;
    }
    case 15:
    case 16: {
      // The channel count comes from the selector byte as well, so the two case labels widen its
      // choice: 54 lands in case 16 with 14 channels. Over both cases the count runs from 3 to 35.
      const int32_t channels = data[0] % 40;
      auto r = Filled<QVNET_DEV_INTELLIGENT_GENERAL_CFG>(
          text, length, [channels](const char* t, uint32_t n, QVNET_DEV_INTELLIGENT_GENERAL_CFG* c) {
            return ParseIntelligentReply(t, n, channels, c);
          });
      // The count is signed, so a negative value has to be ruled out as well as one above 144.
      if (r->nPresetNum < 0 || r->nPresetNum > 144) __builtin_trap();
      for (auto& c : r->stChannel) CheckText(c.szName);
      break;
    }
    case 17: {
      auto r = Filled<QVNET_DEV_ATM_OVERLAP_GENERAL>(text, length, &ParseAtmGeneralReply);
      for (auto& p : r->szProtocol) CheckText(p);
      break;
    }
    case 18: {
      auto r = Filled<QVNET_DEV_ATM_OVERLAP_CFG>(text, length, &ParseAtmOverlapReply);
      CheckText(r->szProtocol);
      if (r->byLocation > 4) __builtin_trap();
      break;
    }
  }
  return 0;
}
