// Shared pieces of the talk and audio-upload tests: the library started against the
// stand-ins (the live-view fixture), tone generators, a tone analysis of decoded
// audio, and a recorder of the host's talk callbacks.
#ifndef QV_TESTS_MEDIA_TALK_FIXTURE_H
#define QV_TESTS_MEDIA_TALK_FIXTURE_H

#include <cmath>
#include <functional>

#include "media/live_fixture.h"
#include "media/talk.h"
#include "qvdvr/qvdvr_talk_sim.h"

namespace talktest {

constexpr double kPi = 3.14159265358979323846;

// n samples of a sine of `hz` at `rate`, amplitude `amp`, as 16-bit little-endian.
inline std::vector<uint8_t> Tone16(double hz, uint32_t rate, size_t n, double amp = 8000, double phase = 0) {
  std::vector<uint8_t> out(n * 2);
  for (size_t i = 0; i < n; ++i) {
    const int16_t s = static_cast<int16_t>(std::lround(amp * std::sin(phase + 2 * kPi * hz * i / rate)));
    out[2 * i] = static_cast<uint8_t>(s & 0xFF);
    out[2 * i + 1] = static_cast<uint8_t>((s >> 8) & 0xFF);
  }
  return out;
}
// The same as 8-bit unsigned samples.
inline std::vector<uint8_t> Tone8(double hz, uint32_t rate, size_t n, double amp = 90) {
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(128 + std::lround(amp * std::sin(2 * kPi * hz * i / rate)));
  return out;
}

// Power of one frequency in the samples (Goertzel), normalised like the mean square.
inline double PowerAt(const std::vector<int16_t>& s, size_t from, double hz, double rate) {
  const double w = 2 * kPi * hz / rate;
  const double c = 2 * std::cos(w);
  double q1 = 0, q2 = 0;
  for (size_t i = from; i < s.size(); ++i) {
    const double q0 = c * q1 - q2 + s[i];
    q2 = q1;
    q1 = q0;
  }
  const double n = static_cast<double>(s.size() - from);
  return 2 * (q1 * q1 + q2 * q2 - c * q1 * q2) / (n * n);
}

struct ToneReport {
  double peakHz = 0;  // strongest frequency 100 to 3900 Hz in 25 Hz steps
  double snrDb = 0;   // power at `hz` against everything else
};
inline ToneReport AnalyseTone(const std::vector<int16_t>& s, size_t skip, double hz, double rate = 8000) {
  ToneReport r;
  if (s.size() <= skip + 64) return r;
  double best = -1;
  for (double f = 100; f < 3900; f += 25) {
    const double p = PowerAt(s, skip, f, rate);
    if (p > best) {
      best = p;
      r.peakHz = f;
    }
  }
  // The tone against the rest, over 400-sample pieces (20 Hz bins): a tone a little
  // off its frequency (a resampler's rounding) still falls in its bin.
  double tone = 0, total = 0;
  for (size_t at = skip; at + 400 <= s.size(); at += 400) {
    std::vector<int16_t> piece(s.begin() + static_cast<long>(at), s.begin() + static_cast<long>(at + 400));
    tone += PowerAt(piece, 0, hz, rate);
    for (int16_t v : piece) total += static_cast<double>(v) * v / 400.0;
  }
  const double noise = std::max(total - tone, total * 1e-7);
  r.snrDb = 10 * std::log10(tone / noise);
  return r;
}

// What the host's talk callbacks received.
struct TalkRecorder {
  std::mutex m;
  std::condition_variable cv;
  uint64_t deviceCalls = 0, deviceBytes = 0;  // flag 1
  uint64_t localCalls = 0;                    // flag 0
  std::vector<uint32_t> localSizes;
  std::vector<uint8_t> lastLocal;
  bool badLength = false;  // a call with length 0
  std::vector<QVNET_HANDLE> handles;
  // Runs for every flag-0 frame before it is recorded (on the send thread).
  std::function<void(QVNET_HANDLE, const char*, uint32_t)> onLocal;
  // Runs for every flag-1 call before it is recorded (on the engine's thread).
  std::function<void(QVNET_HANDLE, const char*, uint32_t)> onDevice;
  bool forward = false;  // send every flag-0 frame back with QVNET_TalkSendData

  static void QVNET_CALL Callback(QVNET_HANDLE handle, const char* data, uint32_t size, unsigned char flag,
                                  QVNET_USER user) {
    auto* r = reinterpret_cast<TalkRecorder*>(user);
    if (flag == 0) {
      if (r->forward) QVNET_TalkSendData(handle, data, size);
      if (r->onLocal) r->onLocal(handle, data, size);
    } else if (r->onDevice) {
      r->onDevice(handle, data, size);
    }
    {
      std::lock_guard<std::mutex> lock(r->m);
      if (size == 0 || data == nullptr) r->badLength = true;
      if (flag == 1) {
        r->deviceCalls++;
        r->deviceBytes += size;
      } else {
        r->localCalls++;
        if (r->localSizes.size() < 4096) r->localSizes.push_back(size);
        r->lastLocal.assign(data, data + size);
      }
      if (r->handles.size() < 64) r->handles.push_back(handle);
    }
    r->cv.notify_all();
  }
  bool WaitLocal(uint64_t n, int ms = 10000) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return localCalls >= n; });
  }
  bool WaitDevice(uint64_t n, int ms = 10000) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return deviceCalls >= n; });
  }
  QVNET_USER User() { return reinterpret_cast<QVNET_USER>(this); }
};

// The 72-byte talk format attribute.
inline qvsim::Bytes TalkFormat(uint16_t code, uint16_t bits, uint32_t rate) {
  qvsim::Bytes b(72, 0);
  b[0] = static_cast<uint8_t>(code & 0xFF);
  b[1] = static_cast<uint8_t>(code >> 8);
  b[2] = static_cast<uint8_t>(bits & 0xFF);
  b[3] = static_cast<uint8_t>(bits >> 8);
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(rate >> (8 * i));
  return b;
}

// A talk encoding list reply: count byte, then the entries (code, bits, rate).
struct ListEntry {
  uint16_t code, bits;
  uint32_t rate;
};
inline qvsim::Bytes EncodingList(uint8_t count, const std::vector<ListEntry>& entries) {
  qvsim::Bytes b(32, 0);
  b[0] = count;
  for (const ListEntry& e : entries) {
    qvsim::Bytes entry = TalkFormat(e.code, e.bits, e.rate);
    b.insert(b.end(), entry.begin(), entry.end());
  }
  return b;
}

class TalkTest : public livetest::LiveTest {
 protected:
  void SetUp() override {
    livetest::LiveTest::SetUp();
    qvplaysim::set_capture_interval_ms(2);  // captured blocks come fast
  }
  static CTalk& Talk() { return *GetManager().m_pTalk; }
  void SetFormat(qvsim::DeviceId id, uint16_t code, uint16_t bits = 16, uint32_t rate = 8000) {
    qvsim::set_attribute(id, info_talk_format, TalkFormat(code, bits, rate));
  }
};

}  // namespace talktest

#endif  // QV_TESTS_MEDIA_TALK_FIXTURE_H
