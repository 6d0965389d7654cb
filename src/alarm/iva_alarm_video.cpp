#include "alarm/iva_alarm_video.h"

#include <algorithm>
#include <cstring>

#include "platform/debug_output.h"

namespace {

constexpr uint8_t kMagic[4] = {'Q', 'V', 'A', 'V'};

uint32_t LoadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

void UnpackTime(uint32_t packed, QVNET_DATE_TIME* t) {
  t->dwYear = (packed >> 26) + 2000;
  t->dwMonth = (packed >> 22) & 0xF;
  t->dwDay = (packed >> 17) & 0x1F;
  t->dwHour = (packed >> 12) & 0x1F;
  t->dwMinute = (packed >> 6) & 0x3F;
  t->dwSecond = packed & 0x3F;
}

// One frame to hand out once the locks are left.
struct Frame {
  const uint8_t* data;
  uint32_t length;
  int32_t state;
  QVNET_DATE_TIME time;
};

}  // namespace

CIDVRAlarmUpVideo::ScanResult CIDVRAlarmUpVideo::Scan(const uint8_t* data, uint32_t length) {
  ScanResult r;
  uint32_t m = 0;
  for (;;) {
    if (m + 4 > length) {
      // No magic: keep only the bytes that may start one.
      uint32_t keep = length < 3 ? length : 3;
      while (keep > 0 && std::memcmp(data + length - keep, kMagic, keep) != 0) --keep;
      r.status = kScanNone;
      r.start = length - keep;
      return r;
    }
    if (std::memcmp(data + m, kMagic, 4) == 0) break;
    const void* next = std::memchr(data + m + 1, 'Q', length - m - 1);
    m = next != nullptr ? static_cast<uint32_t>(static_cast<const uint8_t*>(next) - data) : length;
  }
  r.start = m;
  if (length - m < kHeaderSize) {
    r.status = kScanShort;
    return r;
  }
  const uint8_t* h = data + m;
  uint32_t sum = 0;
  for (uint32_t i = 0; i < 23; ++i) sum += h[i];
  const uint32_t frameLength = LoadU32(h + 12);
  if ((sum & 0xFF) != h[23] || frameLength < kHeaderSize || frameLength > static_cast<uint32_t>(kMaxFrame)) {
    r.status = kScanBad;
    return r;
  }
  UnpackTime(LoadU32(h + 16), &r.time);
  r.length = frameLength;
  r.status = frameLength <= length - m ? kScanFrame : kScanPartial;
  return r;
}

int32_t CIDVRAlarmUpVideo::ParserDataFrame(const uint8_t* data, int32_t length, QVNET_DATE_TIME* time,
                                           int32_t* skip) {
  if (data == nullptr || length <= 0) return -1;
  if (length < static_cast<int32_t>(kHeaderSize)) {
    QvDebugOutput("CIDVRAlarmUpVideo::ParserDataFrame  nBuffLen Err!\n");
    return -1;
  }
  const ScanResult r = Scan(data, static_cast<uint32_t>(length));
  switch (r.status) {
    case kScanNone: return 0;
    case kScanShort: QvDebugOutput("CIDVRAlarmUpVideo::ParserDataFrame  nBuffLen Err!\n"); return -1;
    case kScanBad: return -1;
    default: break;
  }
  if (skip != nullptr) *skip = static_cast<int32_t>(r.start);
  if (time != nullptr) *time = r.time;
  return static_cast<int32_t>(r.length);
}

int32_t CIDVRAlarmUpVideo::GetStreamState(LoginHandle login, int32_t index) {
  COSAutoLock lock(m_cs);
  auto it = m_streams.find(Key(login, index));
  return it == m_streams.end() ? 0 : it->second.state;
}

void CIDVRAlarmUpVideo::SetStreamState(LoginHandle login, int32_t index, int32_t state) {
  COSAutoLock lock(m_cs);
  m_streams[Key(login, index)].state = state;
}

void CIDVRAlarmUpVideo::ReleaseLogin(LoginHandle login) {
  COSAutoLock lock(m_cs);
  m_streams.erase(m_streams.lower_bound(Key(login, INT32_MIN)), m_streams.upper_bound(Key(login, INT32_MAX)));
}

void CIDVRAlarmUpVideo::ReleaseAll() {
  COSAutoLock lock(m_cs);
  m_streams.clear();
}

size_t CIDVRAlarmUpVideo::PendingStreams() {
  COSAutoLock lock(m_cs);
  size_t n = 0;
  for (const auto& kv : m_streams)
    if (!kv.second.pending.empty()) ++n;
  return n;
}

void CIDVRAlarmUpVideo::DealVideoData(LoginHandle login, int32_t end, int32_t state, int32_t index,
                                      const uint8_t* data, int32_t length) {
  if (length >= kMaxFrame) {
    QvDebugOutput("-----------------数据长度太长，不正常，包丢弃\n");
    // Like any piece without a frame, it does not start the clip.
    COSAutoLock lock(m_cs);
    Stream& s = m_streams[Key(login, index)];
    if (state == kAdvanceState && s.state == 2) return;
    if (s.state == 1 || state == kAdvanceState) s.state = 0;
    return;
  }
  const uint32_t generation = m_owner.generation();
  CIvaCallBack cb;
  std::vector<uint8_t> work;  // the pending bytes with the piece behind them
  std::vector<Frame> frames;
  {
    COSAutoLock global(g_csIvaAlarm);
    cb = m_owner.videoCallBack(login);
    COSAutoLock lock(m_cs);
    Stream& s = m_streams[Key(login, index)];
    if (state == kAdvanceState) {
      // The clip's state moves on with every piece, delivered or not.
      if (end != 0)
        s.state = 3;
      else
        s.state = (s.state == 0 || s.state == 3) ? 1 : 2;
      state = s.state;
    }
    if (cb.fn == nullptr) {
      // No callback: the piece is dropped and nothing is kept for the stream.
      std::vector<uint8_t>().swap(s.pending);
      if (end != 0) s.hasTime = false;
      return;
    }
    if (end != 0) {
      Frame f{nullptr, 0, 3, {}};
      if (s.hasTime) f.time = s.time;
      s.hasTime = false;
      s.time = QVNET_DATE_TIME{};
      std::vector<uint8_t>().swap(s.pending);
      frames.push_back(f);
    } else {
      int32_t current = state;
      bool delivered = false;
      // A whole frame of the stream, handed out once the locks are left.
      const auto take = [&](const uint8_t* frame, const ScanResult& r) {
        s.time = r.time;
        s.hasTime = true;
        frames.push_back(Frame{frame, r.length, current, r.time});
        delivered = true;
        if (current == 1) current = 2;
        if (s.state == 1) s.state = 2;
      };
      const uint8_t* area = data;
      uint32_t areaLength = static_cast<uint32_t>(length);
      bool keepPending = false;  // the piece went into the pending bytes, which stay
      if (!s.pending.empty()) {
        const size_t pending = s.pending.size();
        if (static_cast<size_t>(kMaxFrame) - pending <= static_cast<size_t>(length)) {
          std::vector<uint8_t>().swap(s.pending);
          QvDebugOutput("视频解析堆积异常, 重新清理!!!!!");
          if (s.state == 1) s.state = 0;
          return;
        }
        const ScanResult head = Scan(s.pending.data(), static_cast<uint32_t>(pending));
        if (head.status == kScanPartial && head.start == 0) {
          // A frame begun earlier takes from this piece only the bytes that complete
          // it; the rest of the piece is worked on where it is.
          const size_t need = head.length - pending;
          if (need > static_cast<size_t>(length)) {
            s.pending.insert(s.pending.end(), data, data + length);
            keepPending = true;
            areaLength = 0;
          } else {
            s.pending.insert(s.pending.end(), data, data + need);
            work.swap(s.pending);  // lives until the frame is handed out
            take(work.data(), head);
            area = data + need;
            areaLength = static_cast<uint32_t>(static_cast<size_t>(length) - need);
          }
        } else {
          work.swap(s.pending);
          work.insert(work.end(), data, data + length);
          area = work.data();
          areaLength = static_cast<uint32_t>(work.size());
        }
      }
      uint32_t pos = 0;
      uint32_t keepFrom = areaLength;  // the bytes from here on stay pending
      uint32_t expect = 0;             // the length of the frame they start, when known
      while (pos < areaLength) {
        const ScanResult r = Scan(area + pos, areaLength - pos);
        if (r.status == kScanFrame) {
          take(area + pos + r.start, r);
          pos += r.start + r.length;
          continue;
        }
        if (r.status == kScanBad) {
          // A start that fails the checks is dropped; the piece ends here and the
          // rest waits for the next one.
          keepFrom = pos + r.start + 1;
        } else {
          keepFrom = pos + r.start;  // a frame to complete, or a possible magic
          if (r.status == kScanPartial) expect = r.length;
        }
        break;
      }
      if (!delivered && s.state == 1) {
        QvDebugOutput("重新设置>>>>>>");
        s.state = 0;
      }
      if (keepPending) {
        // The frame still waits for more.
      } else if (keepFrom >= areaLength) {
        std::vector<uint8_t>().swap(s.pending);
      } else if (frames.empty() && area == work.data()) {
        // Nothing to hand out: the joined bytes stay pending where they are.
        work.erase(work.begin(), work.begin() + keepFrom);
        s.pending.swap(work);
      } else {
        // Room for the whole frame at once: the pieces that complete it are appended
        // without growing the buffer again.
        s.pending.clear();
        s.pending.reserve(std::max<size_t>(expect, areaLength - keepFrom));
        s.pending.insert(s.pending.end(), area + keepFrom, area + areaLength);
      }
    }
  }
  auto* fn = reinterpret_cast<QVNET_IVA_ALARM_VIDEO_CALLBACK>(cb.fn);
  for (const Frame& f : frames) {
    if (m_owner.generation() != generation) {
      // A subscription ended meanwhile (maybe from this very callback): stop when
      // this login's did.
      cb = m_owner.videoCallBack(login);
      if (cb.fn == nullptr) return;
      fn = reinterpret_cast<QVNET_IVA_ALARM_VIDEO_CALLBACK>(cb.fn);
    }
    fn(login, -1, static_cast<int32_t>(f.time.dwYear), static_cast<int32_t>(f.time.dwMonth),
       static_cast<int32_t>(f.time.dwDay), static_cast<int32_t>(f.time.dwHour), static_cast<int32_t>(f.time.dwMinute),
       static_cast<int32_t>(f.time.dwSecond), f.state, index, const_cast<unsigned char*>(f.data), f.length, cb.user);
  }
}
