// CTalkSender: the send path of talk. The player's capture callback queues the
// captured PCM (the oldest block goes beyond kMaxQueuedBlocks); the send thread cuts
// it into the encoder's blocks, codes each in the current encode type, wraps it in
// one audio media frame and hands the frame to its owner's delivery.
//
// The sender stands below the talk module that owns it: the one thing it asks of it,
// the delivery of a frame to the talk sessions and broadcast devices, it is handed at
// construction. The delivery runs on the send thread with no lock of the sender held.
//
// Locks: the capture queue's lock, the encoder lock (the encoder states and the
// captured bytes short of a block) and the thread lock are the sender's own; the
// send thread never holds two of them.
#ifndef QV_MEDIA_TALK_SEND_H
#define QV_MEDIA_TALK_SEND_H

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "core/sync.h"
#include "engine/qvplay.h"
#include "qvvoice.h"

// Encode types of the talk path.
constexpr int32_t kTalkEncodePcm8 = 0;
constexpr int32_t kTalkEncodePcm16 = 1;
constexpr int32_t kTalkEncodeAlaw = 2;
constexpr int32_t kTalkEncodeMulaw = 3;
constexpr int32_t kTalkEncodeAmr = 4;
constexpr int32_t kTalkEncodeG726 = 5;

// The captured PCM bytes one encoder call takes for an encode type (0 for none).
uint32_t TalkEncoderBlock(int32_t encodeType);
// The three values of item 0x83 for an encode type; false for an unknown type.
bool TalkFrameItem(int32_t encodeType, uint8_t values[3]);

// The 8-bit audio packet of 16-bit 8 kHz mono PCM: a 6-byte head, the sample count
// (16 bits) and each sample's top 8 bits. *length is the PCM's length, set to what is
// left (0) or to the most a packet takes; *outLength is the room at out, set to the
// packet's length. 0, or (as codes, also recorded) QVNET_ERROR_INVALID_ARG (a null
// argument, a length of 0), QVNET_ERROR_AUDIO_DATA_TOO_LONG or
// QVNET_ERROR_BUFFER_TOO_SMALL.
int32_t PackAudio8Bit(const void* pcm, uint32_t* length, void* out, uint32_t* outLength);

class CTalkSender {
 public:
  // Hands one coded frame to every talk session and broadcast device.
  using Delivery = std::function<void(const std::vector<uint8_t>& frame)>;
  // Blocks the capture queue holds at most (the oldest is dropped beyond).
  static constexpr size_t kMaxQueuedBlocks = 64;

  explicit CTalkSender(Delivery deliver);
  // Ends the send thread.
  ~CTalkSender();
  CTalkSender(const CTalkSender&) = delete;
  CTalkSender& operator=(const CTalkSender&) = delete;

  // Makes the AMR-NB encoder state when there is none; false when it cannot be made.
  bool OpenEncoders();
  // Frees the AMR-NB encoder state.
  void CloseEncoders();
  void SetEncodeType(int32_t type) { m_nEncodeType = type; }
  int32_t GetEncodeType() const { return m_nEncodeType.load(); }

  // Codes one block in the current encode type and builds its frame; false when the
  // block is dropped.
  bool EncodeFrame(const uint8_t* pcm, uint32_t length, std::vector<uint8_t>* frame);
  // Encodes and delivers one captured block (whole encoder blocks of it).
  void SendAudio(const uint8_t* pcm, uint32_t length);

  // The player's capture callback (the user word is the sender): queues the block.
  static void QVPLAY_CALL CaptureCallBack(const char* pcm, int32_t length, void* user);
  void ClearQueue();

  // Starts the send thread unless it runs (one that ended, asked to stop from its own
  // delivery, is forgotten first); false when no thread could be made.
  bool StartThread();
  // Ends the send thread (from the send thread itself: asks it to end when the
  // delivery returns; the next start or stop joins it).
  void StopThread();
  bool IsThreadRunning();

  uint64_t GetDroppedBlocks() const { return m_dwDropped.load(); }
  uint64_t GetFramesSent() const { return m_dwFramesSent.load(); }

 private:
  static uint32_t SendThread(void* arg);
  void SendLoop();

  const Delivery m_deliver;
  std::atomic<int32_t> m_nEncodeType{0};
  // Encoder state is used by the send thread only, one block at a time.
  COSCriticalSection m_csEncode;
  void* m_pAmrState = nullptr;
  HI_VOICE_CODEC_STATE m_g726State;
  // Captured bytes short of a whole encoder block, carried to the next capture
  // (guarded by m_csEncode), and the encode type they were cut for.
  std::vector<uint8_t> m_carry;
  int32_t m_nCarryType = -1;
  COSCriticalSection m_csQueue;
  std::deque<std::vector<uint8_t>> m_queue;
  std::atomic<uint64_t> m_dwDropped{0};
  std::atomic<uint64_t> m_dwFramesSent{0};
  std::atomic<int32_t> m_bStopSend{0};
  COSCriticalSection m_csThread;  // guards m_sendThread's creation and join
  COSThread m_sendThread;
};

#endif  // QV_MEDIA_TALK_SEND_H
