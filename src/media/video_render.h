// CKRVideoRender: one player port showing one stream in one host window. It is the
// only code of the library that calls the player (engine/qvplay.h): live view,
// playback and talk feed it stream data and drive it, and receive through it the
// decoded pictures, decoded audio and frame information for the host's data
// callbacks.
//
// Ports 0 to 63 come from a process-wide port table; ports 99 and 100 are fixed ports
// of talk and never enter the table.
#ifndef QV_MEDIA_VIDEO_RENDER_H
#define QV_MEDIA_VIDEO_RENDER_H

#include <atomic>
#include <cstdint>

#include "core/sync.h"
#include "engine/qvplay.h"
#include "qvnetsdk.h"

class CRealPlayInfo;

// How a render takes its player port (Open's port mode).
constexpr int32_t kRenderPortPooled = 0;
constexpr int32_t kRenderPortTalkB = 1;  // port 100
constexpr int32_t kRenderPortTalkA = 2;  // port 99

// Input buffer the player opens for a stream.
constexpr uint32_t kRenderStreamBufferSize = 921600;

// The resolution index of QVNET_VIDEO_FRAME_PARAM for a picture size (0 for sizes
// outside the list).
uint8_t VideoResolutionIndex(uint32_t width, uint32_t height);
// The sample-rate index of QVNET_AUDIO_FRAME_PARAM (0 for rates outside the list).
uint8_t AudioSampleRateIndex(uint32_t rate);
// The host's frame parameter of a video frame the player reported.
void BuildVideoFrameParam(const qvplay_frame_info& info, QVNET_VIDEO_FRAME_PARAM* param);
void BuildAudioFrameParam(uint32_t sampleWidth, uint32_t sampleRate, QVNET_AUDIO_FRAME_PARAM* param);

class CKRVideoRender {
 public:
  explicit CKRVideoRender(void* window);
  // Frees nothing of the player: the owner closes the render first.
  virtual ~CKRVideoRender();
  CKRVideoRender(const CKRVideoRender&) = delete;
  CKRVideoRender& operator=(const CKRVideoRender&) = delete;

  // Takes a port (kRenderPort*) and opens the player's stream on it; streamMode
  // nonzero opens a playback stream. 0, or -1 (nothing stays open or taken).
  int32_t Open(int32_t streamMode, int32_t portMode);
  // -1 when not opened; else detaches the data record, stops the player, closes the
  // stream and gives a pooled port back. -1 when a player call failed, else 0.
  int32_t Close();
  // The player's answer: nonzero accepted, 0 refused (buffer full) or no port.
  int32_t InputData(const void* buffer, uint32_t length);

  // The operations below answer the player's nonzero / 0, and 0 when not opened.
  int32_t OpenSound();   // 0 also when the sound is open already
  int32_t CloseSound();  // 0 also when the sound is not open
  int32_t SetVolume(int32_t volume);  // 0 to 100; 0 outside
  int32_t Play();
  // resume 0: one step; resume nonzero: normal play again after steps (0 without one).
  int32_t Step(int32_t resume);
  int32_t Pause(uint32_t pause);
  int32_t Fast();
  int32_t Slow();
  // -1 when not opened.
  int64_t GetCurrentFrame();
  int32_t SetCurrentFrame(uint32_t frame);
  int32_t CapturePicture(const char* path);
  // 0 for a level outside 0 to 6 or without a port.
  int32_t AdjustFluency(int32_t level);
  // -1 when not opened; else 0 minus one per buffer kind the player refused.
  int32_t ResetBuffer();
  // 1 when nothing waits before or after decoding, else 0.
  int32_t IsBufferEmpty();
  uint32_t GetBufferedSize();
  // 1 with the time of the picture on screen, else 0.
  int32_t GetOsdTime(uint32_t* year, uint32_t* month, uint32_t* day, uint32_t* hour, uint32_t* minute,
                     uint32_t* second);
  // Brightness, contrast, hue, saturation 0 to 255 (the player keeps half of each).
  int32_t SetVideoEffect(uint8_t brightness, uint8_t contrast, uint8_t hue, uint8_t saturation);
  int32_t GetVideoEffect(uint8_t* brightness, uint8_t* contrast, uint8_t* hue, uint8_t* saturation);
  // The host's draw callback with the words it is called with; 1.
  int32_t SetDrawCallBack(QVNET_DRAW_CALLBACK callback, QVNET_HANDLE login, QVNET_HANDLE playHandle,
                          QVNET_USER user);
  // The record whose host callbacks receive decoded data (null for none); 1. When it
  // returns, no callback uses the record that was set before.
  int32_t SetRealPlayInfo(CRealPlayInfo* info);
  // -1 while opened; else a new window (the sound flag is cleared); 0.
  int32_t SetWindow(void* window);
  int32_t StartAudioCapture(player_capture_cb callback, int32_t bits, int32_t sampleRate, int32_t blockSize,
                            void* user);
  int32_t StopAudioCapture();

  // The port table: the first free port 0 to 63 marked taken, -1 when all are.
  static int32_t AllocPort();
  // Marks a pooled port free; other ports are ignored.
  static void FreePort(int32_t port);
  // Ports of the table taken at this moment (tests).
  static int32_t TakenPortCount();

  int32_t GetPort() const { return m_nPort.load(std::memory_order_acquire); }
  bool IsOpened() const { return m_bOpened.load(std::memory_order_acquire) != 0; }
  bool IsSoundOpen() const { return m_bSound != 0; }
  void* GetWindow() const { return m_hWnd; }
  uint32_t GetAudioSampleWidth() const { return m_dwAudioWidth.load(std::memory_order_relaxed); }
  uint32_t GetAudioSampleRate() const { return m_dwAudioRate.load(std::memory_order_relaxed); }

 private:
  static void QVPLAY_CALL DecodeCallBack(int32_t port, const char* buffer, int32_t size, int32_t width,
                                         int32_t height, int32_t stamp, int32_t type, void* user);
  static void QVPLAY_CALL AudioCallBack(int32_t port, const char* buffer, int32_t size, int32_t stamp,
                                        int32_t type, void* user);
  static void QVPLAY_CALL FrameInfoCallBack(int32_t port, const char* frame, int32_t length,
                                            const qvplay_frame_info* info, int32_t reserved, void* user);
  static void QVPLAY_CALL DrawCallBack(int32_t port, void* deviceContext, void* user);

  void OnPicture(const char* buffer, int32_t size);
  void OnAudio(const char* buffer, int32_t size);
  void OnFrameInfo(const char* frame, int32_t length, const qvplay_frame_info& info);
  // Hands one piece of a data type to the host callbacks of the attached stream,
  // under m_cs: the plain one always, the extended one when its mask takes the
  // type, with the record `param` returns (null for a type without one), built only
  // for that call.
  template <typename MakeParam>
  void DeliverData(uint32_t type, uint32_t mask, const char* buffer, int32_t size, MakeParam param);
  // Undoes a failed Open after the port was taken.
  void ReleaseFailedPort(int32_t port);

  void* m_hWnd;
  std::atomic<int32_t> m_nPort;
  std::atomic<int32_t> m_bOpened;
  int32_t m_bStep;
  int32_t m_bSound;
  std::atomic<uint32_t> m_dwAudioWidth;
  std::atomic<uint32_t> m_dwAudioRate;
  // The draw callback and its words (guarded by m_cs).
  QVNET_DRAW_CALLBACK m_pfDraw;
  QVNET_HANDLE m_lDrawLogin;
  QVNET_HANDLE m_lDrawPlay;
  QVNET_USER m_dwDrawUser;
  // The record of the host's data callbacks (guarded by m_cs).
  CRealPlayInfo* m_pRealPlayInfo;
  COSCriticalSection m_cs;
};

#endif  // QV_MEDIA_VIDEO_RENDER_H
