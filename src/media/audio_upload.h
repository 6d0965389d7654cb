// CIDVRAudioUpload: upload of WAV files to devices. Each upload runs on a thread of
// its own: the file is read as a WAV (CWavReader), converted chunk by chunk to
// 8000 Hz, 16-bit mono (CConvert), coded in G.711 A-law and sent on an audio-upload
// channel (chan_audio_upload) one 40 ms frame at a time, each push waiting for the
// device's acknowledgement (at most 1000 ms). Progress goes to the upload's own
// callback, always on the upload's thread; done = 0xFFFFFFFF comes exactly once per
// upload.
//
// Stops: a stop, logout or clean-up sets the upload's stop flag, which the thread reads
// after every converted chunk and after every block's report. Logout and clean-up wait
// for the threads without the module lock; called from an upload's own progress
// callback they close that upload's channel there and leave the thread to end when the
// callback returns.
#ifndef QV_MEDIA_AUDIO_UPLOAD_H
#define QV_MEDIA_AUDIO_UPLOAD_H

#include <atomic>
#include <cstdint>
#include <list>
#include <vector>

#include "core/login_handles.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CManager;

// The task record of one upload; its address is the upload handle.
struct UploadParm {
  LoginHandle lLoginID = 0;
  uint32_t dwValue1 = 0;
  uint32_t dwValue2 = 0;
  char szFilePath[260] = {};
  uint32_t dwValue4 = 0;
  QVNET_POS_CALLBACK pfPos = nullptr;
  QVNET_USER dwUser = 0;
  // Set by a stop, logout or clean-up without any lock (the progress callback runs
  // under csStop and may call those); read by the upload under csStop.
  std::atomic<int32_t> bStop{0};
  COSCriticalSection csStop;  // taken by the upload's thread only
  COSThread thread;
  std::atomic<bool> bEnded{false};     // the thread is done with the record
  std::atomic<bool> bEndReported{false};  // done = -1 was reported
  std::atomic<bool> bDeviceEnded{false};  // status event 2 came
  std::atomic<QVNET_HANDLE> hDeviceEnd{0};  // the first argument of that event
  // The upload's channel while it is open. Used on the upload's thread only: a logout
  // or clean-up called from the progress callback closes it there.
  qvdvr_chan* pChannel = nullptr;
  // Reports (handle, total, -1) unless the end was reported already.
  void ReportEnd(QVNET_HANDLE handle, uint32_t total);
};

class CIDVRAudioUpload {
 public:
  explicit CIDVRAudioUpload(CManager* manager) : m_pManager(manager) {}
  virtual ~CIDVRAudioUpload();
  CIDVRAudioUpload(const CIDVRAudioUpload&) = delete;
  CIDVRAudioUpload& operator=(const CIDVRAudioUpload&) = delete;

  // Starts an upload on its own thread: the handle, or 0 (no memory, no thread).
  QVNET_HANDLE StartUpload(LoginHandle login, uint32_t value1, uint32_t value2, const char* path, uint32_t value4,
                           QVNET_POS_CALLBACK callback, QVNET_USER user);
  // TRUE when the upload ended within 10 ms of the request, else FALSE.
  int32_t StopUpload(QVNET_HANDLE handle);
  // Logout: stops the device's uploads and waits for them; 0.
  int32_t CloseDevice(LoginHandle login);
  // Clean-up of the library: stops every upload and waits for it (each ends after its
  // current block); 0.
  int32_t Uninit();

  // The upload itself: 0 when it ended (completed, stopped, ended by the device), a
  // negative code otherwise.
  int32_t UploadAudio(UploadParm* task);

  // Uploads still running (tests).
  size_t GetRunningCount();

  CManager* Manager() const { return m_pManager; }

 private:
  static uint32_t TaskThread(void* arg);
  static void QVDVR_CALL UploadStatusCallBack(void* first, const void* data, int32_t length, int32_t event,
                                              void* user);
  // Joins and frees the tasks whose threads have ended (under m_cs).
  void ReapEnded();
  // Stops the tasks of a login, or every task: each is taken off the list and
  // waited for without the module lock, except the task whose progress callback runs
  // on this thread, which closes its channel here and stays listed until it ends.
  void StopTasks(LoginHandle login, bool all);

  CManager* m_pManager;
  COSCriticalSection m_cs;
  std::list<UploadParm*> m_lstTasks;
};

// One frame of A-law upload audio: type 0xF0 on channel 0, item 0x83 with the values,
// CRC-32. False when it cannot be built.
bool PackAudioFrame(const uint8_t values[3], const uint8_t* payload, uint32_t length, std::vector<uint8_t>* frame);

#endif  // QV_MEDIA_AUDIO_UPLOAD_H
