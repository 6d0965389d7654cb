// CSearchRecordAndPlayBack: record search, playback, playback control and download to
// local files. One instance, owned by the manager (m_pSearchRecord).
//
// Search runs on the calling thread: each record query opens a query channel, waits
// for the device's page of entries and asks again from the last entry's end until a
// page is short or reaches the end of the range. A search held in a handle
// (CFindFileInfo) lives in the find list under the find lock.
//
// A playback (CPlayBackInfo, found by its channel, which is the handle) streams one
// recording or every recording of a range on one playback channel. The engine's data
// callback writes into the playback's StreamFlowBuffer, which pauses the channel at its
// high mark; the playback's own thread reads it to feed the player (a window) or the
// host's data callback and reports positions.
//
// Locks: the find lock and the playback lock guard their lists and what host calls
// change on a record. Stops, logout and clean-up take records off the list under the
// lock and close them outside it, so a host callback on a playback thread may call any
// export while another playback stops. No module lock is held while host callbacks
// run. Lock order: playback lock, a record's file lock, its buffer's lock (whose pause
// callback pauses the channel).
#ifndef QV_MEDIA_SEARCH_RECORD_PLAYBACK_H
#define QV_MEDIA_SEARCH_RECORD_PLAYBACK_H

#include <atomic>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "core/last_error.h"
#include "core/login_handles.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CManager;
class CKRVideoRender;
class StreamFlowBuffer;
struct CDownloadInfo;
struct CIvaFileTransfer;

// A channel's address: the handle the host is given for what runs on it.
inline QVNET_HANDLE ChannelToHandle(const qvdvr_chan* channel) { return reinterpret_cast<QVNET_HANDLE>(channel); }
// A count in 32 bits: the largest value where it does not fit.
constexpr uint32_t ClampU32(uint64_t v) { return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(v); }
// A recording's duration in seconds; a negative one (end before start) counts 0.
uint32_t RecordSeconds(const QVNET_RECORDFILE_INFO& entry);
// Asks a playback or download channel for a file of its list (continuation 1) or the
// same file again (0); false when the channel refused.
bool RequestRecordFile(qvdvr_chan* channel, const QVNET_RECORDFILE_INFO& entry, uint32_t continuation);
// The KB of a record file from the byte its name's first word gives on, when that lies
// inside the file (a device's text name reads as a large number and is no offset).
uint64_t KBFromNameOffset(const QVNET_RECORDFILE_INFO& entry);

// The record behind a find handle: the login and the entries still to hand out.
struct CFindFileInfo {
  LoginHandle login = 0;
  std::deque<QVNET_RECORDFILE_INFO> files;
};

// One playback. Shared by the playback list (or whoever closes it) and the playback
// thread, so a thread that was given up on still finds its record alive; what the
// close releases (render, buffer) the thread touches only under m_mtxThread while the
// record is not detached.
struct CPlayBackInfo {
  std::atomic<qvdvr_chan*> m_pChannel{nullptr};  // null until the open completed and once closed
  std::atomic<QVNET_HANDLE> m_lHandle{0};          // the channel's address, kept after its close
  qvdvr_dev* m_pDevice = nullptr;                // the login
  int32_t m_nChannel = 0;
  int32_t m_nMode = 0;  // 0 by file, 1 by time
  CKRVideoRender* m_pRender = nullptr;
  StreamFlowBuffer* m_pBuffer = nullptr;
  int32_t m_bSound = 0;
  QVNET_DATE_TIME m_stStart{}, m_stEnd{};
  uint32_t m_dwTotalKB = 0;
  uint32_t m_dwTotalSeconds = 0;
  QVNET_POS_CALLBACK m_pfPos = nullptr;
  QVNET_USER m_dwPosUser = 0;
  QVNET_PLAYBACK_DATA_CALLBACK m_pfData = nullptr;
  QVNET_USER m_dwDataUser = 0;
  // By file: the entry; by time: the list and the file now streaming.
  std::unique_ptr<QVNET_RECORDFILE_INFO> m_pFile;
  std::vector<QVNET_RECORDFILE_INFO> m_vecFiles;
  int32_t m_nSubConnId = 0;

  // Guarded by m_mtxFile: the current file, the end of the last file, the counters a
  // seek restarts.
  std::mutex m_mtxFile;
  uint32_t m_nFileIndex = 0;
  std::atomic<int32_t> m_bEnd{0};
  std::atomic<uint64_t> m_qwReceived{0};  // bytes since the last seek
  std::atomic<uint32_t> m_dwBaseKB{0};    // the position of the last seek
  std::atomic<uint32_t> m_dwSeeks{0};     // twice the seeks so far, odd while one changes the counters

  // The thread, its stop event and what the close and the thread share.
  COSThread m_thread;
  COSEvent m_evtStop;
  uint32_t m_dwThreadId = 0;
  std::atomic<bool> m_bStopping{false};
  std::mutex m_mtxThread;
  bool m_bDetached = false;      // under m_mtxThread: the close released render and buffer
  bool m_bChannelUnsafe = false;  // the channel's close failed: its callback may still run
};

class CSearchRecordAndPlayBack {
 public:
  explicit CSearchRecordAndPlayBack(CManager* manager) : m_pManager(manager) {}
  virtual ~CSearchRecordAndPlayBack() = default;
  CSearchRecordAndPlayBack(const CSearchRecordAndPlayBack&) = delete;
  CSearchRecordAndPlayBack& operator=(const CSearchRecordAndPlayBack&) = delete;

  // What the module holds is closed in two steps, between which its owner stops
  // whatever downloads files through it (the analytics alarm-record download), so
  // that no download is closed under the task that runs it: first the searches and
  // playbacks, then the downloads and file transfers.
  // Start and stop of the library: every one of them; 0.
  int32_t CloseSearchesAndPlayBacks();
  int32_t CloseTransfers();
  // Logout of a device: the device's; 0.
  int32_t CloseSearchesAndPlayBacks(LoginHandle login);
  int32_t CloseTransfers(LoginHandle login);

  // ---- Record search (results 1/0 record their error; the others return codes) ----
  int32_t QueryRecordFile(LoginHandle login, int32_t channel, int32_t type, const QVNET_DATE_TIME* start,
                          const QVNET_DATE_TIME* end, const char* text, QVNET_RECORDFILE_INFO* out,
                          int32_t outSize, int32_t* count, int32_t waitMs, int32_t flag);
  int32_t QueryRecordTime(LoginHandle login, int32_t channel, int32_t type, const QVNET_DATE_TIME* start,
                          const QVNET_DATE_TIME* end, const char* text, QVNET_BOOL* hasRecord, int32_t waitMs);
  int32_t QueryFurthestRecordTime(LoginHandle login, int32_t type, const char* text, QVNET_FURTHEST_RECORD_TIME* out,
                                  int32_t waitMs);
  QVNET_HANDLE FindFile(LoginHandle login, int32_t channel, int32_t type, const char* text,
                        const QVNET_DATE_TIME* start, const QVNET_DATE_TIME* end, int32_t flag, int32_t waitMs);
  // 1 an entry given, 0 none left, -1 failure (recorded).
  int32_t FindNextFile(QVNET_HANDLE handle, QVNET_RECORDFILE_INFO* out);
  // 0, or -1 for a handle that is no search (recorded).
  int32_t FindClose(QVNET_HANDLE handle);
  int32_t IVA_QueryRecordFile(LoginHandle login, int32_t channel, const QVNET_DATE_TIME* start,
                              const QVNET_DATE_TIME* end, uint32_t selector1, uint32_t selector2, void* out,
                              int32_t outSize, int32_t* count, int32_t waitMs, int32_t mode, int32_t deviceType);
  // The picture records of an analytics recorder (one request, 12-byte items).
  int32_t IVA_QueryPictureRecord(LoginHandle login, int32_t channel, const QVNET_DATE_TIME* start,
                                 const QVNET_DATE_TIME* end, uint32_t selector1, uint32_t selector2, void* out,
                                 int32_t outSize, int32_t* count, int32_t waitMs, int32_t queryType,
                                 uint32_t further);
  // The entries of a range, in the order found: 0 or a negative code (the list empty).
  int32_t FindFileCore(LoginHandle login, int32_t channel, int32_t type, const QVNET_DATE_TIME* start,
                       const QVNET_DATE_TIME* end, const char* text, int32_t waitMs, int32_t flag,
                       std::deque<QVNET_RECORDFILE_INFO>* out);
  // 1 when the device answers record queries in the newer form.
  int32_t CheckNewRecordQuery(LoginHandle login);
  void CloseAllFindFile();

  // Reply callbacks of the queries (user = the reply waiter).
  static int32_t QVDVR_CALL RecordFileCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                               intptr_t param, void* user);
  static int32_t QVDVR_CALL IVARecordCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                              intptr_t param, void* user);
  static int32_t QVDVR_CALL PictureRecordCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                  intptr_t param, void* user);

  // ---- Playback (openers: the handle, or 0 with the error recorded) ----
  QVNET_HANDLE PlayBackByRecordFile(LoginHandle login, QVNET_RECORDFILE_INFO* entry, void* window,
                                    QVNET_POS_CALLBACK pos, QVNET_USER posUser);
  QVNET_HANDLE PlayBackByRecordFileEx(LoginHandle login, QVNET_RECORDFILE_INFO* entry, void* window,
                                      QVNET_POS_CALLBACK pos, QVNET_USER posUser, QVNET_PLAYBACK_DATA_CALLBACK data,
                                      QVNET_USER dataUser);
  QVNET_HANDLE PlayBackByTime(LoginHandle login, int32_t channel, const QVNET_DATE_TIME* start,
                              const QVNET_DATE_TIME* end, QVNET_POS_CALLBACK pos, QVNET_USER posUser, void* window);
  QVNET_HANDLE PlayBackByTimeEx(LoginHandle login, int32_t channel, const QVNET_DATE_TIME* start,
                                const QVNET_DATE_TIME* end, QVNET_POS_CALLBACK pos, QVNET_USER posUser, void* window,
                                QVNET_PLAYBACK_DATA_CALLBACK data, QVNET_USER dataUser);
  // 0, QVNET_ERROR_INVALID_HANDLE, or the close's failure (the playback then stays
  // listed, and a later stop retries what is left).
  int32_t StopPlayBack(QVNET_HANDLE handle);
  // Releases what the record holds, each resource once; 0 or the last failure.
  int32_t ClosePlayBackInfo(CPlayBackInfo* info);

  static int32_t QVDVR_CALL PlayBackDataCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                 intptr_t param, void* user);
  // The buffer's pause callback (user = the record): pauses or resumes the channel.
  static int32_t PlayBackPauseCallBack(uint8_t flag, void* user);
  static uint32_t PlayBackThread(void* arg);
  // Seconds into the listed recordings at a KB position.
  static uint32_t PlayBackKBToSeconds(const CPlayBackInfo& info, uint32_t kb);
  // The file holding a time offset of a playback by time, the KB before that point and
  // the seconds into the file; -1 for an offset beyond the listed recordings.
  static int32_t OffsetToFilePosition(const std::vector<QVNET_RECORDFILE_INFO>& files, uint32_t seconds,
                                      uint32_t* kbBefore, uint32_t* secondsInFile);

  // ---- Playback control (0 or a negative code) ----
  int32_t PausePlayBack(QVNET_HANDLE handle, int32_t pause);
  int32_t SeekPlayBack(QVNET_HANDLE handle, uint32_t seconds, uint32_t kb);
  int32_t StepPlayBack(QVNET_HANDLE handle, int32_t resume);
  int32_t FastPlayBack(QVNET_HANDLE handle);
  int32_t SlowPlayBack(QVNET_HANDLE handle);
  int32_t NormalPlayBack(QVNET_HANDLE handle);
  int32_t SetFramePlayBack(QVNET_HANDLE handle, uint32_t frame);
  int32_t GetFramePlayBack(QVNET_HANDLE handle, uint32_t* fileValue, uint32_t* playerValue);
  int32_t GetPlayBackOsdTime(QVNET_HANDLE handle, QVNET_DATE_TIME* osd, QVNET_DATE_TIME* start,
                             QVNET_DATE_TIME* end);
  int32_t CapturePicture(QVNET_HANDLE handle, const char* path);
  int32_t OpenSound(QVNET_HANDLE handle);
  int32_t CloseSound();
  int32_t GetVideoEffect(QVNET_HANDLE handle, uint8_t* brightness, uint8_t* contrast, uint8_t* hue,
                         uint8_t* saturation);
  int32_t SetVideoEffect(QVNET_HANDLE handle, uint8_t brightness, uint8_t contrast, uint8_t hue,
                         uint8_t saturation);
  int32_t SetVolume(QVNET_HANDLE handle, int32_t volume);
  // The playback side of the link statistics: the flux of a playback channel.
  int32_t GetStatiscFlux(LoginHandle login, QVNET_HANDLE handle);

  // ---- Download to a local file (download_record.cpp) ----
  // Openers: the handle (the download channel's address), or 0 with the error recorded.
  QVNET_HANDLE DownloadByRecordFile(LoginHandle login, QVNET_RECORDFILE_INFO* entry, const char* path,
                                    QVNET_POS_CALLBACK pos, QVNET_USER user);
  QVNET_HANDLE DownloadByTime(LoginHandle login, int32_t channel, int32_t type, const QVNET_DATE_TIME* start,
                              const QVNET_DATE_TIME* end, const char* path, QVNET_TIME_DOWNLOAD_POS_CALLBACK pos,
                              QVNET_USER user);
  // 0 or QVNET_ERROR_INVALID_HANDLE. Reports nothing and deletes nothing.
  int32_t StopDownload(QVNET_HANDLE handle);
  // KB received and the total; done equals total once the download ended.
  int32_t GetDownloadPos(QVNET_HANDLE handle, uint32_t* total, uint32_t* done);
  // One mode for the module (0 raw, 1 video payloads only), for downloads started later.
  void SetDownloadFileMode(LoginHandle login, uint32_t mode);
  uint32_t GetDownloadFileMode() const { return m_dwDownloadFileMode.load(std::memory_order_acquire); }
  // Under the download lock: the record of a handle, or null.
  CDownloadInfo* FindDownloadInfo(QVNET_HANDLE handle);
  static int32_t QVDVR_CALL DownloadDataCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                 intptr_t param, void* user);
  size_t GetDownloadCount();

  // ---- Analytics file download (iva_file_download.cpp) ----
  // The transfer's handle (its channel's address), or 0 with the error recorded.
  QVNET_HANDLE IVA_DownloadFile(LoginHandle login, const char* directory, const QVNET_IVA_DOWNLOAD_REQUEST* request,
                                QVNET_POS_CALLBACK pos, QVNET_USER user);
  static int32_t QVDVR_CALL IVA_DownloadDataCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                     intptr_t param, void* user);
  size_t GetIvaTransferCount();

  // ---- Tests ----
  size_t GetPlayBackCount();
  size_t GetFindCount();
  int32_t GetRenderPortForTest(QVNET_HANDLE handle);
  // The time without any data after which a playback with a position callback ends
  // (60000 ms; tests shorten it).
  static void SetNoDataTimeoutForTest(uint32_t ms);
  // How long a stop waits for a playback thread before giving it up (10000 ms).
  static void SetThreadStopWaitForTest(uint32_t ms);
  // Playback threads that have not returned yet, given-up ones included.
  static int32_t RunningPlayBackThreadsForTest();

  CManager* Manager() const { return m_pManager; }

 private:
  // True, with QVNET_ERROR_INVALID_HANDLE recorded, when the login is not logged in.
  bool LoginRefused(LoginHandle login);
  // The openers' shared steps: the checks, the lent connection, the record, the channel.
  struct OpenArgs;
  QVNET_HANDLE OpenPlayBack(LoginHandle login, OpenArgs& args);
  struct DownloadArgs;
  QVNET_HANDLE OpenDownload(LoginHandle login, const DownloadArgs& args);
  // The entries of a range for a playback or download by time: 0, or the search's
  // error, QVNET_ERROR_NO_RECORD when there are none.
  int32_t FindRangeFiles(LoginHandle login, int32_t channel, int32_t type, const QVNET_DATE_TIME* start,
                         const QVNET_DATE_TIME* end, std::vector<QVNET_RECORDFILE_INFO>* files);
  // Under the playback lock: the record of a handle, or null.
  std::shared_ptr<CPlayBackInfo> FindPlayBackInfo(QVNET_HANDLE handle);
  // Under the playback lock: the channel of a listed playback, or null.
  qvdvr_chan* ListedPlayBackChannel(QVNET_HANDLE handle);
  // Runs fn(info) under the playback lock: kInvalidHandle for no such playback.
  template <typename Fn>
  int32_t WithPlayBack(QVNET_HANDLE handle, Fn fn);
  // Closes records taken off the list (logout, clean-up).
  void CloseRecords(std::list<std::shared_ptr<CPlayBackInfo>>& records);
  // Closes the downloads of a device (null: all of them) without any report.
  void CloseDownloads(qvdvr_dev* device);
  // Closes the analytics file transfers of a device (null: all of them).
  void CloseIvaTransfers(qvdvr_dev* device);

  CManager* m_pManager;
  std::list<CFindFileInfo*> m_lstFindFile;
  COSCriticalSection m_csFindFile;
  std::list<std::shared_ptr<CPlayBackInfo>> m_lstPlayBack;
  COSCriticalSection m_csPlayBack;
  std::list<CDownloadInfo*> m_lstDownload;
  COSCriticalSection m_csDownload;
  std::atomic<uint32_t> m_dwDownloadFileMode{0};
  std::list<CIvaFileTransfer*> m_lstIvaTransfer;
  COSCriticalSection m_csIvaTransfer;
};

#endif  // QV_MEDIA_SEARCH_RECORD_PLAYBACK_H
