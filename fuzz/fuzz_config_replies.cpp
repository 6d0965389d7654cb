// Device replies of the binary configuration: the XML log conversion, the channel-name
// list split, the log time text, the version text, the command-1 reply pieces, the
// sub-connection answer of request 277 and the network configuration block, fed
// with whatever a device might send. Each parser must stay within the bytes it is
// given and the buffer it writes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "config/config_text.h"
#include "config/dev_config.h"
#include "config/dev_config_handlers.h"
#include "control/sub_conn_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t selector = data[0];
  const uint8_t sizeByte = data[1];
  // The reply goes into a heap copy of exactly its length, so a read past it is seen.
  std::vector<char> reply(reinterpret_cast<const char*>(data + 2), reinterpret_cast<const char*>(data + size));
  const uint32_t length = static_cast<uint32_t>(reply.size());
  const char* text = reply.empty() ? "" : reply.data();

  switch (selector % 7) {
    case 0: {  // XML log into an output of 0 to 255 entries' room
      const uint32_t outSize = static_cast<uint32_t>(sizeByte) * 4;
      std::vector<uint8_t> out(outSize);
      int32_t outLen = 0;
      CDevConfig::ParseXmlLog(text, length, out.empty() ? nullptr : out.data(), outSize, &outLen);
      if (outLen < 0 || static_cast<uint32_t>(outLen) > outSize) __builtin_trap();
      break;
    }
    case 1: {  // channel-name list into a number of 64-byte slots
      const uint32_t outSize = static_cast<uint32_t>(sizeByte % 40) * kAmpListSlot;
      std::vector<char> out(outSize > 0 ? outSize : 1);
      const int32_t items = SplitAmpList(text, length, out.data(), outSize);
      if (items > 0 && static_cast<uint32_t>(items) * kAmpListSlot > outSize) __builtin_trap();
      break;
    }
    case 2: {  // log time text
      uint32_t packed = 0;
      ParsePackedTimeText(text, static_cast<int32_t>(length), &packed);
      break;
    }
    case 3: {  // version text
      uint32_t word = 0;
      ParseVersionText(text, length, &word);
      break;
    }
    case 4: {  // command-1 pieces with the reply's own length
      QVNET_DEV_DEVICE_CFG cfg;
      std::memset(&cfg, 0, sizeof cfg);
      const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
      DeviceCfgFromAttributes(&cfg, bytes, length, sizeByte);
      DeviceCfgFromGeneral(&cfg, bytes, length);
      DeviceCfgFromExtension(&cfg, bytes, length);
      DeviceCfgFromExtensionInfo(&cfg, bytes, length);
      std::vector<uint8_t> general(length);
      DeviceCfgToGeneral(&cfg, general.empty() ? nullptr : general.data(), length);
      break;
    }
    case 5: {  // the answer of request 277
      CSubConnReply lent;
      if (ParseSubConnReply(text, length, &lent) == 0) {
        if (strnlen(lent.szAddress, sizeof lent.szAddress) >= sizeof lent.szAddress) __builtin_trap();
        if (lent.nPort < 0 || lent.nPort > 65535) __builtin_trap();
      }
      break;
    }
    case 6: {  // the network configuration block
      const uint8_t* bytes = reinterpret_cast<const uint8_t*>(text);
      qvdvr_conn_info three;
      CNetCfgAddress one;
      if (ReadNetCfgAddresses(bytes, length, &three) != IsNetCfgBlockLength(length)) __builtin_trap();
      ReadNetCfgAddress(bytes, length, &one);
      if (IsNetCfgBlockLength(length) && strnlen(three.address3, sizeof three.address3) >= sizeof three.address3)
        __builtin_trap();
      break;
    }
  }
  return 0;
}
