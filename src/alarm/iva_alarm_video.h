// The video clips of analytics alarm subscriptions: the device sends each clip on
// one of four streams as pieces of media frames of any size, ended by an end marker.
// CIDVRAlarmUpVideo cuts the pieces into whole frames, keeps the bytes of an
// unfinished frame until the next piece, and hands each frame with its date-time
// and the clip's state to the login's video callback.
//
// Streams are kept per (login, stream index): two devices that send clips at the
// same time never share pending bytes, states or times.
//
// The assembler stands below the subscription it serves: what it asks of it (the
// login's video callback, and whether a subscription ended meanwhile) it is handed at
// construction. Locks: g_csIvaAlarm, then the subscription's lock (inside the callback
// look-up), then the video lock.
#ifndef QV_ALARM_IVA_ALARM_VIDEO_H
#define QV_ALARM_IVA_ALARM_VIDEO_H

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "alarm/iva_alarm_lock.h"
#include "core/login_handles.h"
#include "core/sync.h"
#include "qvnetsdk.h"

// What the assembler asks of the subscription that owns it.
struct CIvaVideoOwner {
  // The login's video callback (fn null when the login has none or is not
  // subscribed); takes the subscription's lock.
  std::function<CIvaCallBack(LoginHandle)> videoCallBack;
  // A count that changes whenever a subscribed login goes.
  std::function<uint32_t()> generation;
};

class CIDVRAlarmUpVideo {
 public:
  // The largest frame, the bound of the pending bytes and of one piece.
  static constexpr int32_t kMaxFrame = 512000;
  static constexpr uint32_t kHeaderSize = 24;

  // What the scanner found at the start of some bytes.
  enum ScanStatus {
    kScanNone,     // no frame magic: only a possible partial magic at the end is kept
    kScanShort,    // a magic with fewer than 24 bytes after it
    kScanBad,      // a magic whose header fails its checks
    kScanPartial,  // a good header whose frame goes on beyond the bytes
    kScanFrame,    // a whole frame
  };
  struct ScanResult {
    ScanStatus status = kScanNone;
    uint32_t start = 0;   // offset of the magic (kScanNone: of what is kept)
    uint32_t length = 0;  // the frame's length field (kScanPartial, kScanFrame)
    QVNET_DATE_TIME time{};
  };
  // Looks for the first frame in data[0, length).
  static ScanResult Scan(const uint8_t* data, uint32_t length);

  // The first frame's length (0 to 512000), 0 when no frame magic is found, -1 on
  // error (null data, fewer than 24 bytes from the magic, a header sum that does
  // not match, or a length field below the header or above 512000). time and skip
  // (the bytes before the magic) are set for a header found.
  static int32_t ParserDataFrame(const uint8_t* data, int32_t length, QVNET_DATE_TIME* time, int32_t* skip);

  explicit CIDVRAlarmUpVideo(CIvaVideoOwner owner) : m_owner(std::move(owner)) {}
  CIDVRAlarmUpVideo(const CIDVRAlarmUpVideo&) = delete;
  CIDVRAlarmUpVideo& operator=(const CIDVRAlarmUpVideo&) = delete;

  // The clip state of a login's stream: 0 idle, 1 started, 2 delivering, 3 ended.
  int32_t GetStreamState(LoginHandle login, int32_t index);
  void SetStreamState(LoginHandle login, int32_t index, int32_t state);

  // One piece or end marker of a stream in the given clip state (kAdvanceState: the
  // stream's state moves on here first); assembles and delivers. Host callbacks run
  // with no lock of the module held.
  static constexpr int32_t kAdvanceState = -1;
  void DealVideoData(LoginHandle login, int32_t end, int32_t state, int32_t index, const uint8_t* data,
                     int32_t length);

  // Frees what is kept for a login (its subscription ended), or for every login.
  void ReleaseLogin(LoginHandle login);
  void ReleaseAll();
  // Streams with pending bytes (tests).
  size_t PendingStreams();

 private:
  struct Stream {
    int32_t state = 0;
    std::vector<uint8_t> pending;
    bool hasTime = false;
    QVNET_DATE_TIME time{};
  };
  using Key = std::pair<LoginHandle, int32_t>;

  const CIvaVideoOwner m_owner;
  std::map<Key, Stream> m_streams;
  COSCriticalSection m_cs;  // the video lock
};

#endif  // QV_ALARM_IVA_ALARM_VIDEO_H
