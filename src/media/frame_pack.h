// CFramePack: the writer of media frames.
//
// A frame on the wire (all fields little-endian):
//   header, 24 bytes:
//     0  "QVAV"
//     4  u8  frame type (0xFD video I, 0xFC video P, 0xF0 audio, 0xF1 with subtype)
//     5  u8  subtype (type 0xF1 only)
//     6  u8  channel
//     7  u8  0
//     8  u32 sequence number (process-wide, the first frame carries 1)
//     12 u32 total frame length
//     16 u32 packed local time (see PackFrameDateTime)
//     20 u16 0
//     22 u8  extension length
//     23 u8  low byte of the sum of bytes 0 to 22
//   extension items: 0x80, 0x81, 0x83 (code + three values each), then the 8-byte
//     0x88 item (code, u32 payload checksum, 0, 0, check kind) when a check kind is set
//   payload
//   tail, 8 bytes: "qvav" + u32 total frame length
#pragma once

#include <cstdint>
#include <vector>

#include "core/text_utils.h"

// Frame types.
constexpr uint32_t kFrameTypeVideoI = 0xFD;
constexpr uint32_t kFrameTypeVideoP = 0xFC;
constexpr uint32_t kFrameTypeAudio = 0xF0;
constexpr uint32_t kFrameTypeSubtyped = 0xF1;

// Extension flags and the codes of their items.
constexpr uint32_t kFrameExtVideo0 = 1;  // item 0x80: picture width / 8, height / 8 in bytes 2, 3
constexpr uint32_t kFrameExtVideo1 = 2;  // item 0x81: encode type, frame rate in bytes 2, 3
constexpr uint32_t kFrameExtAudio = 4;   // item 0x83: channels, encode type, sample-rate code
constexpr uint8_t kFrameItemVideo0 = 0x80;
constexpr uint8_t kFrameItemVideo1 = 0x81;
constexpr uint8_t kFrameItemAudio = 0x83;
constexpr uint8_t kFrameItemCheck = 0x88;

// Check kinds of the 0x88 item (computed over the payload).
constexpr int kFrameCheckNone = -1;
constexpr int kFrameCheckSum = 0;    // 32-bit sum of the payload bytes
constexpr int kFrameCheckXor = 1;    // exclusive-or of the payload bytes
constexpr int kFrameCheckCrc32 = 2;  // CRC-32 (reflected 0xEDB88320, as zlib computes it)

constexpr uint32_t kFrameHeaderSize = 24;
constexpr uint32_t kFrameTailSize = 8;

// The frame magic and the tail magic.
extern const char kFrameMagic[4];      // "QVAV"
extern const char kFrameTailMagic[4];  // "qvav"

// The PackedDateTime a frame header carries for a clock reading: as PackDateTime packs
// it, except that a clock before 2000 is written as year field 16 with 1 in every
// other field.
PackedDateTime PackFrameDateTime(int year, int month, int day, int hour, int minute, int second);
// The frame header's packed time for the local time of now.
PackedDateTime PackFrameLocalTime();

// CRC-32 over a buffer, continuing from crc (0 to start).
uint32_t FrameCrc32(uint32_t crc, const void* data, uint32_t length);

class CFramePack {
 public:
  CFramePack();
  virtual ~CFramePack();

  // Stores the writer's channel, frame type and check kind (-1 = none).
  void SetFrameInfo(int channel, uint32_t frameType, int checkKind);
  // Stored only when the frame type is 0xF1.
  void SetSubType(uint32_t subType);
  // ORs extension flags (kFrameExt*) into the writer's set.
  void AddExtFlags(uint32_t flags);
  // When one of the flags is enabled and values is not null: the first of bits 1, 2, 4
  // present in flag selects the item whose three values are copied.
  void SetExtValues(uint32_t flag, const uint8_t* values);
  // 4 per enabled item, plus 8 when a check kind is set.
  int GetExtLength() const;

  // 1 with *sum set; 0 for null data or sum, a length of 0 or less, or an unknown kind.
  static int CalcCheckSum(const void* data, int length, int kind, uint32_t* sum);

  // Writes one frame with the packed local time of now. out null: size-only mode,
  // *outLength receives the frame length and the result is 0. Results: the frame
  // length; -1 bad arguments (null payload, length 0 or less, null or zero output
  // length, a frame that would not fit a 32-bit length, an unknown check kind); -2 the
  // output is smaller than the frame; -3 no frame type set (also in size-only mode).
  int PackFrame(const void* payload, int length, void* out, int* outLength);
  // The same with a given packed time (recorded streams, generators).
  int PackFrameAt(const void* payload, int length, void* out, int* outLength,
                  uint32_t packedTime);

  uint32_t GetFrameType() const { return m_dwFrameType; }
  uint32_t GetSubType() const { return m_dwSubType; }
  int GetCheckKind() const { return m_nCheckKind; }
  int GetChannel() const { return m_nChannel; }
  uint32_t GetExtFlags() const { return m_dwExtFlags; }
  uint32_t GetLastPackedTime() const { return m_dwLastTime; }

 private:
  uint32_t m_dwFrameType;
  uint32_t m_dwSubType;
  int32_t m_nCheckKind;
  int32_t m_nChannel;
  uint8_t m_byVideo0[3];
  uint8_t m_byVideo1[3];
  uint8_t m_byAudio[3];
  uint32_t m_dwLastTime;
  uint32_t m_dwExtFlags;
};

// One audio frame around a coded payload: type 0xF0 on channel 0, item 0x83 with the
// three values, a CRC-32 check of the payload. It is packed in two passes: its length
// first, then the frame into *frame, sized to it (emptied when none is written). A
// frame longer than maxLength is measured but not written (it takes no sequence
// number).
struct AudioFramePacking {
  int size = 0;    // the first pass: the frame's length; 0 or less when none can be packed
  int packed = 0;  // the second pass: the length written; 0 when it did not run (no length,
                   // too long, no memory), below 0 when it failed
  bool Written() const { return packed > 0; }
};
AudioFramePacking PackAudioFrame(const uint8_t values[3], const uint8_t* payload, uint32_t length,
                                 std::vector<uint8_t>* frame, uint32_t maxLength = UINT32_MAX);
