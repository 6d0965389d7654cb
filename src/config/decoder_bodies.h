// The request bodies of the TV-wall decoder's text requests, as the engine reads them
// during open_channel (with the lists they point to). Shared with the stand-in engine,
// which reads them the same way. Words are little-endian 32-bit; on a 32-bit build the
// bodies take the sizes the decoder's protocol gives (20, 252, 16, 8, 20, 8, 20, 8, 100
// or 84, 12 and 12 bytes).
#ifndef QV_CONFIG_DECODER_BODIES_H
#define QV_CONFIG_DECODER_BODIES_H

#include <cstdint>

struct DecScreenBody {        // request 1: TV screen control
  uint32_t tv;
  uint32_t splitMode;
  const uint8_t* channels;    // the host's display-channel list
  uint32_t channelCount;
  int32_t third;              // the export's third argument
};

struct DecSwitchBody {        // request 2: switch the encoder of a decoder channel, 252 bytes
  uint32_t decoderChannel;
  char ip[64];
  uint16_t port;
  uint8_t enable;
  uint8_t disChn;
  char userName[16];
  char password[16];
  uint32_t srcChannel;
  uint32_t picType;
  uint8_t serviceType;
  uint8_t mode;
  uint16_t servicePort;
  uint32_t protoType;
  char deviceName[128];
  uint8_t videoInType;
  uint8_t snapMode;
  uint8_t manufacturer;
  uint8_t deviceKind;
};
static_assert(sizeof(DecSwitchBody) == 252, "switch body is 252 bytes");

struct DecCombinAddBody {     // request 7
  uint32_t tv;
  uint32_t splitMode;
  const uint8_t* channels;
  uint32_t channelCount;
};

struct DecCombinIdBody {      // requests 8 and 10
  uint32_t tv;
  uint32_t combinId;
};

struct DecCombinSetBody {     // request 9
  uint32_t combinId;
  uint32_t tv;
  uint32_t splitMode;
  const uint8_t* channels;
  uint32_t channelCount;
};

struct DecTourSetBody {       // request 11
  uint32_t tv;
  uint32_t interval;
  const uint8_t* combinIds;   // 64 bytes
  const uint8_t* combinStates;  // 64 bytes
  uint32_t combinCount;
};

struct DecEnableBody {        // request 13
  const uint8_t* enables;
  uint32_t count;
};

struct DecPlaybackHead {      // the common head of request 14's bodies, 76 bytes
  uint32_t disChn;
  char ip[32];
  uint16_t port;
  uint8_t enable;
  uint8_t reserved;
  char userName[16];
  char password[16];
  uint32_t srcChannel;
};
static_assert(sizeof(DecPlaybackHead) == 76, "playback head is 76 bytes");

struct DecPlaybackFileBody {  // request 14, sub-mode 1, 100 bytes
  DecPlaybackHead head;
  uint32_t fileSize;
  uint32_t fileWord1;
  uint32_t fileWord2;
  uint8_t fileBytes[3];
  uint8_t reserved;
  uint32_t start;             // PackedDateTime
  uint32_t end;
};
static_assert(sizeof(DecPlaybackFileBody) == 100, "playback by file is 100 bytes");

struct DecPlaybackTimeBody {  // request 14, sub-mode 2, 84 bytes
  DecPlaybackHead head;
  uint32_t start;             // PackedDateTime
  uint32_t end;
};
static_assert(sizeof(DecPlaybackTimeBody) == 84, "playback by time is 84 bytes");

struct DecPlaybackCtrlBody {  // request 15
  uint32_t command;
  uint32_t decoderChannel;
  int32_t value;
};

struct DecTourCtrlBody {      // request 18
  uint32_t zero;
  uint32_t command;
  uint32_t decoderChannel;
};

// Sub-modes of request 14.
constexpr uint32_t kDecPlaybackByFile = 1;
constexpr uint32_t kDecPlaybackByTime = 2;
// Bytes of the final record words the result keeps (words 0, 3 and 4 of 9).
constexpr uint32_t kDecResultSize = 36;

#endif  // QV_CONFIG_DECODER_BODIES_H
