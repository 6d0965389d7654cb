// CTalk: two-way talk with devices, audio broadcast to several devices at once and
// local microphone capture, with the encoders of the talk path.
//
// From the device: the talk channel (chan_talk) delivers the device's audio, handed
// unchanged to the host's QVNET_TALK_AUDIO_CALLBACK with flag 1; the host plays it
// back through QVNET_AudioDec on the talk render (player port 99 or 100).
// To the device: QVNET_RecordStart captures PCM through the player; the module's
// sender (media/talk_send.h) cuts the captured audio into the encoder's blocks, codes
// each in the encode type the latest StartTalk chose and wraps it in one audio media
// frame, which the module hands to every talk session's callback with flag 0 (the
// host forwards it with QVNET_TalkSendData) and pushes on the talk channel of every
// broadcast device.
//
// Locks: the module lock (re-entrant) guards the session and broadcast lists, the
// capture flag and the pushes of one frame to the broadcast devices. It is not held
// while a start waits for its device (the open of the talk channel and the device's
// answer): the start is marked pending under it, so that a login keeps one session and
// one broadcast entry, and is listed or undone under it afterwards. No host callback
// runs under it: the send thread calls each session's flag-0 callback without it, and
// a session is closed outside it (the channel's close waits for a flag-1 callback in
// progress, which may call back into the module). A session that is being ended is
// first taken off the list; its close then waits until the send thread has left the
// session's flag-0 callback, unless the close runs inside that callback. The sender's
// locks are taken after the module lock or alone; its send thread delivers a frame
// with none of them held.
#ifndef QV_MEDIA_TALK_H
#define QV_MEDIA_TALK_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/login_handles.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "media/talk_send.h"
#include "qvnetsdk.h"

class CManager;
class CKRVideoRender;

// Reply of the talk encoding list (system information subtype 10): the format code,
// bits and rate of the first entry whose code is 1. A length under 32 or not 32 plus a
// multiple of 72 is unusable; the count byte is bounded by the entries present.
struct TalkEncodingList {
  bool usable = false;
  uint32_t entries = 0;  // min(count byte, entries present)
  bool hasPcm16 = false;
  uint32_t bits = 0, sampleRate = 0;
};
TalkEncodingList ParseTalkEncodingList(const uint8_t* reply, uint32_t length);

struct CTalkInfo {
  LoginHandle lLoginID = 0;
  qvdvr_chan* pChannel = nullptr;
  int32_t nChannel = 0;
  // Set once the device accepted the talk; read by the engine's data callback.
  std::atomic<QVNET_TALK_AUDIO_CALLBACK> pfCallback{nullptr};
  std::atomic<QVNET_USER> dwUser{0};
};

struct CBroadcastInfo {
  LoginHandle lLoginID = 0;
  qvdvr_chan* pChannel = nullptr;
  int32_t nChannel = 0;
};

class CTalk {
 public:
  explicit CTalk(CManager* manager);
  virtual ~CTalk();
  CTalk(const CTalk&) = delete;
  CTalk& operator=(const CTalk&) = delete;

  // Start of the library: clears leftovers, creates the AMR-NB state and the talk
  // render. 0, or QVNET_ERROR_INVALID_ARG when the encoder state cannot be made.
  int32_t Init();
  // Ends every session and broadcast entry, the capture and the send thread, closes
  // the talk render and frees the encoder state; 0.
  int32_t Uninit();
  // Logout: ends the device's session and broadcast entry (and the talk render when
  // that session opened it); 0.
  int32_t CloseDevice(LoginHandle login);

  // The session's address (positive), a negative code (also recorded), or 0 when the
  // login has a session already.
  QVNET_HANDLE StartTalk(LoginHandle login, int32_t channel, QVNET_TALK_AUDIO_CALLBACK callback, QVNET_USER user);
  // 1 when the session was found and ended, else 0 (last error -1).
  int32_t StopTalk(QVNET_HANDLE talkHandle);
  // The length when the device took the data, 0 when not, -1 for a bad argument or
  // an unknown handle.
  int32_t TalkSendData(QVNET_HANDLE talkHandle, const void* buffer, int32_t length);
  // The push on one talk channel: the length when control answered 1, else 0; -1 with
  // QVNET_ERROR_INVALID_ARG for a null channel or buffer or a length of 0 or less.
  int32_t SendTalkData(qvdvr_chan* channel, const void* buffer, int32_t length);
  int32_t SetAudioClientVolume(QVNET_HANDLE talkHandle, uint16_t volume);
  int32_t RecordStart();
  int32_t RecordStop();
  void AudioDec(void* buffer, uint32_t length);
  int32_t AudioBroadcastAddDev(LoginHandle login);
  int32_t AudioBroadcastDelDev(LoginHandle login);

  int32_t InitAudioEncode(QVNET_AUDIO_FORMAT format);
  int32_t AudioEncode(QVNET_HANDLE handle, const void* pcm, uint32_t* length, void* out, uint32_t* outLength);
  int32_t ReleaseAudioEncode();

  // Codes one block in the current encode type and builds its frame; false when the
  // block is dropped. Used by the send path and its benchmark.
  bool EncodeFrame(const uint8_t* pcm, uint32_t length, std::vector<uint8_t>* frame) {
    return m_sender.EncodeFrame(pcm, length, frame);
  }
  // Encodes and distributes one captured block (whole encoder blocks of it).
  void SendAudio(const uint8_t* pcm, uint32_t length) { m_sender.SendAudio(pcm, length); }

  // Chooses the encode type without a talk start (benchmarks, tests).
  void SetEncodeType(int32_t type) { m_sender.SetEncodeType(type); }

  // State for tests and the demo.
  int32_t GetEncodeType() const { return m_sender.GetEncodeType(); }
  uint32_t GetSendBlockSize() const { return m_dwSendBlock.load(); }
  uint32_t GetCaptureBits() const { return m_dwBits.load(); }
  uint32_t GetCaptureRate() const { return m_dwSampleRate.load(); }
  uint64_t GetDroppedBlocks() const { return m_sender.GetDroppedBlocks(); }
  uint64_t GetFramesSent() const { return m_sender.GetFramesSent(); }
  bool IsSendThreadRunning() { return m_sender.IsThreadRunning(); }
  bool IsCapturing();
  size_t GetSessionCount();
  CKRVideoRender* GetTalkRender() const { return m_pTalkRender; }
  // Blocks the capture queue holds at most (the oldest is dropped beyond).
  static constexpr size_t kMaxQueuedBlocks = CTalkSender::kMaxQueuedBlocks;

  CManager* Manager() const { return m_pManager; }

 private:
  static int32_t QVDVR_CALL TalkDataCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                             void* user);
  // The sender's delivery, on the send thread: one frame to every session's flag-0
  // callback (without the module lock) and to every broadcast device.
  void DeliverFrame(const std::vector<uint8_t>& frame);
  // Under m_cs: takes a session off the list (EndSession closes it).
  void UnlinkSession(CTalkInfo* info);
  // Without m_cs: waits until no flag-0 callback of the session runs on another
  // thread, closes its channel, closes the talk render when the session opened it and
  // frees the session.
  void EndSession(CTalkInfo* info);
  // Under m_cs: takes the broadcast member of a login off the list; null for none.
  CBroadcastInfo* TakeBroadcast(LoginHandle login);
  // Without m_cs: closes a broadcast member's channel and frees it.
  void EndBroadcast(CBroadcastInfo* info);
  // Takes every session and broadcast member off the lists and ends them.
  void EndAll();
  void CloseTalkRender();
  bool HasSession(const CTalkInfo* info) const;
  // Under m_cs: the login has a listed session.
  bool HasLoginSession(LoginHandle login) const;
  // Under m_cs: the marks of the starts that wait for their device. MarkPending is
  // false when the mark cannot be made; EndPending takes one mark of the login off
  // and wakes EndAll.
  static bool IsPending(const std::vector<LoginHandle>& pending, LoginHandle login);
  static bool MarkPending(std::vector<LoginHandle>& pending, LoginHandle login);
  void EndPending(std::vector<LoginHandle>& pending, LoginHandle login);
  // The calling thread's mark on a session or broadcast member it calls back or sends
  // on (made under m_cs, while it is listed; false without memory for it), its end,
  // which wakes a close that waits for it, and that wait (for the marks of other
  // threads: inside its own callback a close goes on).
  bool MarkCalling(const void* who);
  void EndCalling(const void* who);
  void WaitCallsOf(const void* who);

  std::atomic<uint32_t> m_dwSendBlock{2048};
  std::atomic<uint32_t> m_dwSampleRate{8000};
  std::atomic<uint32_t> m_dwBits{16};
  COSCriticalSection m_cs;
  int32_t m_bCapture = 0;
  std::vector<CTalkInfo*> m_lstTalk;
  std::vector<CBroadcastInfo*> m_lstBroadcast;
  // The logins whose StartTalk or AudioBroadcastAddDev waits for the device (under
  // m_cs); EndAll waits on m_cvPending until none is left.
  std::vector<LoginHandle> m_pendingTalk;
  std::vector<LoginHandle> m_pendingBroadcast;
  std::condition_variable_any m_cvPending;
  int32_t m_bAudioEncodeReady = 0;
  CKRVideoRender* m_pTalkRender = nullptr;
  // The session whose StartTalk opened the talk render (null while it is closed or
  // was opened by a session that has ended).
  const CTalkInfo* m_pRenderOwner = nullptr;
  CManager* m_pManager;
  // The flag-0 callbacks, the host's sends and the broadcast pushes running now: the
  // session or member and the thread that calls it.
  std::mutex m_mxCalling;
  std::condition_variable m_cvCalling;
  std::vector<std::pair<const void*, std::thread::id>> m_calling;
  // Last: it goes first, its send thread ended while what the delivery uses lives.
  CTalkSender m_sender;
};

#endif  // QV_MEDIA_TALK_H
