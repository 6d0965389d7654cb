// CRealPlay: live view. Opens live streams (main stream and sub-streams) and
// multi-picture previews of logged-in devices, shows them through a render of the
// render pool, hands their data to the host's data callbacks and, on request, to a
// file; answers the per-stream requests (sound, volume, effects, fluency, snapshot,
// frame number, flux and link statistics); closes a device's streams at logout and
// every stream at clean-up.
//
// Results: 0 or a handle on success, a negative QVNET_ERROR_* code on failure. The
// openers record their own error for the calling thread and return 0.
//
// Locks: the list lock guards the list of streams and what host calls change on a
// record. The engine's data callback never takes it; a stream is taken off the list
// under the lock and closed outside it, so that a host callback running on an engine
// thread may call back into live view while another stream is being stopped.
#ifndef QV_MEDIA_REAL_PLAY_H
#define QV_MEDIA_REAL_PLAY_H

#include <array>
#include <cstdint>
#include <list>

#include "core/login_handles.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "media/real_play_info.h"
#include "qvnetsdk.h"

class CManager;
class CDeviceOpen;

// The debug line of a device that refuses a stream because its video connections are
// all taken ("视频连接数满!" with a line feed; written in UTF-8, the debug sink hands
// the host its code page's bytes).
extern const char kConnectionsFullLine[];

class CRealPlay {
 public:
  explicit CRealPlay(CManager* manager) : m_pManager(manager) {}
  virtual ~CRealPlay();
  CRealPlay(const CRealPlay&) = delete;
  CRealPlay& operator=(const CRealPlay&) = delete;

  // Start of the library: closes whatever a previous run left (Uninit); 0.
  int32_t Init() { return Uninit(); }
  // Closes every stream; 0.
  int32_t Uninit();
  // Logout of a device: closes its streams. 0; -1 when the login is not listed or a
  // stream reports no owning device (that stream stays).
  int32_t CloseDevice(LoginHandle login);

  // A live stream of a channel; subtype 0 main stream, 1 to 3 sub-streams. The handle,
  // or 0 with the error recorded.
  QVNET_HANDLE RealPlay(LoginHandle login, int32_t channel, void* window, int32_t subType);
  // A multi-picture preview (kinds 1 and 6 to 14). The handle, or 0 with the error
  // recorded.
  QVNET_HANDLE MultiPlay(LoginHandle login, int32_t channel, void* window, int32_t kind);
  int32_t StopRealPlay(QVNET_HANDLE handle);
  int32_t StopMultiPlay(QVNET_HANDLE handle) { return StopRealPlay(handle); }

  int32_t AdjustFluency(QVNET_HANDLE handle, int32_t level);
  int32_t OpenSound(QVNET_HANDLE handle);
  // Closes the sound of the first stream that has it open.
  int32_t CloseSound();
  int32_t SetVolume(QVNET_HANDLE handle, int32_t volume);
  int32_t GetVideoEffect(QVNET_HANDLE handle, uint8_t* brightness, uint8_t* contrast, uint8_t* hue,
                         uint8_t* saturation);
  int32_t SetVideoEffect(QVNET_HANDLE handle, uint8_t brightness, uint8_t contrast, uint8_t hue,
                         uint8_t saturation);
  int32_t SaveRealData(QVNET_HANDLE handle, const char* path);
  int32_t StopSaveRealData(QVNET_HANDLE handle);
  int32_t SetRealDataCallBack(QVNET_HANDLE handle, QVNET_REALDATA_CALLBACK callback, QVNET_USER user);
  int32_t SetRealDataCallBackEx(QVNET_HANDLE handle, QVNET_REALDATA_CALLBACK_EX callback, QVNET_USER user,
                                uint32_t mask);
  int32_t CapturePicture(QVNET_HANDLE handle, const char* path);
  // *current receives the frame number on screen; total is left unchanged.
  int32_t GetFramePlayBack(QVNET_HANDLE handle, uint32_t* total, uint32_t* current);
  // The stream's flux as the engine's statistics channel reports it.
  int32_t GetStatiscFlux(LoginHandle login, QVNET_HANDLE handle);
  // The two P2P link words of the stream.
  int32_t GetP2PNetState(LoginHandle login, QVNET_HANDLE handle, int32_t* first, uint32_t* second);

  // The engine's data callback of both channel kinds (user = the stream's record).
  static int32_t QVDVR_CALL LiveDataCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                             intptr_t param, void* user);

  // ---- Pan-tilt-zoom (ptz_control.cpp). Commands of the moving set repeat every
  // 100 ms until stopped; the others go to the device once. 0 or a negative code.
  int32_t PTZControl(LoginHandle login, int32_t channel, uint32_t command, uint32_t step, int32_t stop);
  int32_t QVPTZControl(LoginHandle login, int32_t channel, uint32_t command, uint8_t p1, uint8_t p2, uint8_t p3,
                       int32_t stop);
  int32_t QVPTZControlEx(LoginHandle login, int32_t channel, uint32_t command, uint32_t p1, uint32_t p2,
                         uint32_t p3, uint32_t p4);
  // Sends the nine-word block over a control channel; stores it for repeating unless
  // sendOnce or resend. 0, 0x80000004, 0x80000005 or 0x80000014.
  int32_t SendPTZCommand(LoginHandle login, const std::array<uint32_t, 9>& block, int32_t sendOnce,
                         int32_t resend);
  // Ends the repeats of a login's channel: 0, or QVNET_ERROR_INVALID_HANDLE for none.
  int32_t StopPTZRepeat(LoginHandle login, int32_t channel);
  // Sends every stored command again (the timer).
  void ResendPTZRepeat();
  static uint32_t PTZTimerCallBack(uintptr_t user);
  size_t GetPTZRepeatCount();

  size_t GetStreamCount();
  // The player port showing a stream, -1 for none (tests).
  int32_t GetRenderPortForTest(QVNET_HANDLE handle);
  CManager* Manager() const { return m_pManager; }

 private:
  struct OpenRequest;
  // Within the open of the stream (it ends before a channel is closed).
  QVNET_HANDLE OpenStream(LoginHandle login, const OpenRequest& request, CDeviceOpen& opening);
  // Under the list lock: the record of a handle, or null.
  CRealPlayInfo* Find(QVNET_HANDLE handle);
  // Runs fn(info, render) on a stream's record and render under the list lock and
  // returns its result: kInvalidHandle for no such stream, kSystem for a record
  // without a render.
  template <typename Fn>
  int32_t WithRender(QVNET_HANDLE handle, Fn fn);
  // Closes channel, render and save file of a record taken off the list; 0 or the
  // first error.
  int32_t CloseRecord(CRealPlayInfo* info);
  // Closes and frees records taken off the list (logout, clean-up).
  void CloseRecords(std::list<CRealPlayInfo*>& records);
  // Frees what an open that failed had taken.
  void AbandonOpen(CRealPlayInfo* info);
  int32_t QueryFlux(LoginHandle login, QVNET_HANDLE handle, int32_t kind, void* argumentOut);

  // Drops the stored commands of a login (0: all of them).
  void DropPTZRepeats(LoginHandle login);

  struct PTZRepeat {
    LoginHandle login;
    std::array<uint32_t, 9> block;
  };

  CManager* m_pManager;
  std::list<PTZRepeat> m_lstPTZRepeat;
  COSCriticalSection m_csPTZRepeat;
  CKRTimer m_ptzTimer;
  bool m_bPTZTimerRunning = false;  // under m_csPTZRepeat
  std::list<CRealPlayInfo*> m_lstRealPlay;
  COSCriticalSection m_csRealPlay;
};

#endif  // QV_MEDIA_REAL_PLAY_H
