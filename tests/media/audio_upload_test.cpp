// The audio format converter and audio-file upload through the public API: WAV files
// written by libsndfile (and a few built by hand) uploaded to the stand-in device,
// which checks and decodes every frame.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <future>

#include "media/audio_convert.h"
#include "media/audio_upload.h"
#include "media/talk_fixture.h"
#include "support/bounded_call.h"
#include "support/eventually.h"

namespace {

using talktest::AnalyseTone;
using talktest::Tone16;

// Checks the upload path from both ends: what the simulated device received and what the host's
// progress callback was told. The first tests call CConvert directly; the others start an upload
// whose user value is a Progress on the test's stack, which the upload's own thread fills and
// which must therefore outlive that thread. Device behaviour is set through qvsim::UploadConfig
// before the start and read back with upload_received after the end. A done value of 0xFFFFFFFF
// marks the end report: beside it stands the byte total for a finished or stopped upload, and
// 0xFFFFFFFF again for a failed one.
constexpr uint32_t kDone = 0xFFFFFFFFu;

// ---- the converter ----------------------------------------------------------------------

TEST(AudioConvert, EqualFormatsCopyExactly) {
  CConvert convert;
  const QvWaveFormat f = MakePcmFormat(8000, 1, 16);
  const std::vector<uint8_t> in = {1, 2, 3, 4, 5};  // not whole frames
  std::vector<uint8_t> out;
  // Five bytes are two and a half 16-bit frames. With equal formats the odd byte must come through
  // too, so this path may not round down to whole frames.
  EXPECT_EQ(convert.Convert(f, in.data(), 5, f, &out), 5u);
  EXPECT_EQ(out, in);
}

TEST(AudioConvert, ResamplesMixesAndWidens) {
  struct Case {
    const char* name;
    QvWaveFormat source;
    std::vector<uint8_t> data;
    uint32_t expected;  // about this many output bytes
  };
  std::vector<uint8_t> stereo44;
  {
    // 320 samples of two bytes, each doubled below into a left and right pair, give 1280 bytes of
    // stereo. Equal channels keep the tone unchanged when they are mixed to mono.
    const std::vector<uint8_t> mono = Tone16(1000, 44100, 1280 / 4);
    for (size_t i = 0; i < mono.size(); i += 2) {
      stereo44.insert(stereo44.end(), {mono[i], mono[i + 1], mono[i], mono[i + 1]});
    }
  }
  std::vector<uint8_t> eight(1280);
  // Unsigned 8-bit audio rests at 128, so this swings between 28 and 228. The step of 0.785 is
  // about pi / 4: eight samples a cycle, 1000 Hz at 8 kHz.
  for (size_t i = 0; i < eight.size(); ++i) eight[i] = static_cast<uint8_t>(128 + 100 * std::sin(i * 0.785));
  // Expected sizes follow from frames and rates. 640 samples at 16 kHz become 320, or 640 bytes;
  // 320 stereo frames at 44.1 kHz become 58 samples, or 116 bytes; 1280 8-bit samples keep their
  // count and double in width to 2560 bytes.
  const Case cases[] = {
      {"16 kHz mono", MakePcmFormat(16000, 1, 16), Tone16(1000, 16000, 640), 640},
      {"44.1 kHz stereo", MakePcmFormat(44100, 2, 16), stereo44, 2 * 320 * 8000 / 44100},
      {"8-bit 8 kHz mono", MakePcmFormat(8000, 1, 8), eight, 2560},
  };
  // One converter serves all cases, so a source format that changes between calls is exercised as
  // well.
  CConvert convert;
  const QvWaveFormat target = MakePcmFormat(8000, 1, 16);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> out;
    const uint32_t n = convert.Convert(c.source, c.data.data(), static_cast<uint32_t>(c.data.size()), target, &out);
    EXPECT_EQ(n, out.size());
    // The 24 bytes of slack are 12 output samples, room for how a resampler treats the ends of its
    // input.
    EXPECT_NEAR(static_cast<double>(n), c.expected, 24);
  }
}

TEST(AudioConvert, RefusesWhatItCannotConvert) {
  CConvert convert;
  const QvWaveFormat target = MakePcmFormat(8000, 1, 16);
  QvWaveFormat noRate = MakePcmFormat(16000, 1, 16);
  noRate.nAvgBytesPerSec = 0;
  QvWaveFormat badAlign = MakePcmFormat(16000, 2, 16);
  // A 16-bit stereo frame takes 4 bytes, so an alignment of 3 contradicts the channel count and
  // sample size next to it.
  badAlign.nBlockAlign = 3;
  QvWaveFormat alaw = MakePcmFormat(8000, 1, 8);
  alaw.wFormatTag = 6;
  // The formats fail for different reasons: a zero byte rate, a wrong alignment, a tag other than
  // PCM, 24-bit samples, and rates of 1, 2 and 7999 Hz. The last is a single hertz from the
  // target, so closeness is no ground for accepting a rate.
  const QvWaveFormat refused[] = {noRate, badAlign, alaw, MakePcmFormat(16000, 1, 24), MakePcmFormat(1, 1, 16),
                                  MakePcmFormat(2, 2, 16), MakePcmFormat(7999, 1, 16)};
  const std::vector<uint8_t> data(1280, 0);
  for (const QvWaveFormat& f : refused) {
    // The output starts with three bytes in it, so the check below proves that a refusal empties
    // the vector instead of leaving old content beside a result of 0.
    std::vector<uint8_t> out(3);
    EXPECT_EQ(convert.Convert(f, data.data(), 1280, target, &out), 0u);
    EXPECT_TRUE(out.empty());
  }
  std::vector<uint8_t> out;
  // The rates agree and 1278 bytes are exactly 213 frames of 6 bytes, so going from three channels
  // to two is the one thing left to refuse.
  EXPECT_EQ(convert.Convert(MakePcmFormat(8000, 3, 16), data.data(), 1278, MakePcmFormat(8000, 2, 16), &out), 0u);
}

// ---- WAV files --------------------------------------------------------------------------

std::string TempFile(const std::string& name) { return livetest::TempPath("upload_" + name); }

// A tone of `seconds` written by libsndfile in the given coding.
std::string WriteWav(const std::string& name, int subtype, int rate, int channels, double seconds,
                     double hz = 1000) {
  const std::string path = TempFile(name);
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | subtype;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
  // An ASSERT cannot be used in a function that returns a value, so the failure is recorded above
  // and the path returned without a file behind it.
  if (!f) return path;
  const size_t frames = static_cast<size_t>(rate * seconds);
  std::vector<int16_t> pcm(frames * static_cast<size_t>(channels));
  // Each channel carries the same sine, interleaved by frame. The amplitude of 8000 is about a
  // quarter of full scale, which leaves headroom for lossy codings and resampling.
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      pcm[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
          static_cast<int16_t>(std::lround(8000 * std::sin(2 * talktest::kPi * hz * i / rate)));
  // The count is in frames, not samples, and libsndfile encodes the 16-bit input into the chosen
  // subtype.
  sf_writef_short(f, pcm.data(), static_cast<sf_count_t>(frames));
  // Closing completes the header's sizes, so it has to happen before the upload reads the file or
  // a test shortens it.
  sf_close(f);
  return path;
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
  // RIFF stores numbers with the lowest byte first: 16 is written as 10 00 00 00 in hex.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// The fmt chunk of a WAV built by hand.
struct HandFormat {
  // The field order matters, because the failure table fills this struct by position. No field is
  // computed from another, which lets a test build headers that contradict themselves; the
  // defaults do agree, 8000 * 2 = 16000 bytes per second.
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint32_t byteRate = 16000;
  uint16_t blockAlign = 2;
  uint16_t bits = 16;
};

// A WAV built by hand: the fmt chunk as given, an optional LIST chunk before the data.
std::string WriteFormatWav(const std::string& name, const HandFormat& f, const std::vector<uint8_t>& pcm,
                           bool list = false) {
  // The four zeros at offset 4 hold the place of the RIFF size, which is known only when the rest
  // has been appended.
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  // The body of the fmt chunk: two 16-bit, two 32-bit and two more 16-bit fields make 16 bytes.
  Put32(b, 16);
  Put16(b, f.tag);
  Put16(b, f.channels);
  Put32(b, f.rate);
  Put32(b, f.byteRate);
  Put16(b, f.blockAlign);
  Put16(b, f.bits);
  if (list) {
    const char info[] = "INFOISFT\x06\0\0\0qvsim\0";  // odd-free: 4 + 8 + 6 bytes
    b.insert(b.end(), {'L', 'I', 'S', 'T'});
    // The array also holds the literal's own terminator, which must not be counted: 19 - 1 = 18
    // bytes. Being even, the chunk needs no padding before the data chunk.
    Put32(b, sizeof info - 1);
    b.insert(b.end(), info, info + sizeof info - 1);
  }
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, static_cast<uint32_t>(pcm.size()));
  b.insert(b.end(), pcm.begin(), pcm.end());
  // The RIFF size leaves out its own 8-byte chunk header. For 8000 samples without a LIST chunk
  // the file has 44 + 16000 = 16044 bytes and the field says 16036.
  const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
  const std::string path = TempFile(name);
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(b.data(), 1, b.size(), file);
  std::fclose(file);
  return path;
}

// A 16-bit 8 kHz mono WAV built by hand: optional LIST chunk before the data, the
// byte rate as given.
std::string WriteHandWav(const std::string& name, size_t samples, bool list, uint32_t byteRate) {
  HandFormat f;
  // Only the byte rate can differ from the defaults, so a value of 0 gives a header that is wrong
  // in just that field.
  f.byteRate = byteRate;
  return WriteFormatWav(name, f, Tone16(1000, 8000, samples), list);
}

long FileSize(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return -1;
  std::fseek(f, 0, SEEK_END);
  const long n = std::ftell(f);
  std::fclose(f);
  return n;
}

// What an upload's progress callback received.
struct Progress {
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::pair<uint32_t, uint32_t>> calls;  // (total, done)
  std::vector<QVNET_HANDLE> handles;
  // Set this before the upload starts: the callback reads it on the upload's thread without taking
  // the lock.
  std::function<void(uint32_t done)> onCall;
  int ends = 0;
  static void QVNET_CALL Callback(QVNET_HANDLE handle, uint32_t total, uint32_t done, QVNET_USER user) {
    auto* p = reinterpret_cast<Progress*>(user);
    // The hook above runs before the lock is taken, because it may log out or stop the library. A
    // report delivered on this same thread meanwhile would otherwise lock the mutex twice.
    if (p->onCall) p->onCall(done);
    std::lock_guard<std::mutex> lock(p->m);
    p->calls.emplace_back(total, done);
    p->handles.push_back(handle);
    // Counted instead of flagged, so that a second end report shows up in the tests.
    if (done == kDone) p->ends++;
    // Notified while the lock is held: a waiter can only return, and destroy this object, after
    // the callback has let go of it.
    p->cv.notify_all();
  }
  bool WaitEnd(int ms = 20000) {
    std::unique_lock<std::mutex> lock(m);
    // The predicate covers an end that came before the wait began. A timeout returns false, so a
    // stuck upload fails the test instead of hanging it.
    return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return ends > 0; });
  }
  QVNET_USER User() { return reinterpret_cast<QVNET_USER>(this); }
};

// Builds on the device and login set up by the base fixture. The helpers share one order:
// configure the device, start the upload, wait for its end report, then wait for its thread to go,
// since the report is sent while that thread still runs.
class UploadTest : public livetest::LiveTest {
 protected:
  void TearDown() override {
    // Every upload thread is gone before the library stops.
    WaitNoneRunning();
    // The wait above discards its result, so this check is what reports a thread still running
    // after 20 seconds.
    EXPECT_EQ(GetManager().m_pAudioUpload->GetRunningCount(), 0u);
    livetest::LiveTest::TearDown();
  }
  // Uploads and waits for the end; the progress record.
  void Upload(const std::string& path, Progress* p, uint32_t value4 = 1) {
    // 0x11 and 0x22 are markers that the device must hand back as value1 and value2 of the blocks
    // it got.
    const QVNET_HANDLE h = QVNET_UploadAudio(login, 0x11, 0x22, path.c_str(), value4, &Progress::Callback, p->User());
    // A failed ASSERT leaves just this helper, not the calling test, which goes on to its own
    // checks.
    ASSERT_NE(h, 0);
    ASSERT_TRUE(p->WaitEnd());
    // The end report precedes the end of the thread. Waiting here lets the caller destroy its
    // Progress or reconfigure the device for the next case.
    WaitNoneRunning();
  }
  // Waits (bounded) until no upload thread runs: each one that ended has been joined.
  static void WaitNoneRunning() {
    qvtest::Eventually([] { return GetManager().m_pAudioUpload->GetRunningCount() == 0; }, 20000);
  }
  // A five-second file for a device that acknowledges every block 20 ms late; the
  // progress calls are counted in *blocks. The file's path.
  std::string SlowUpload(const char* file, Progress* p, std::atomic<int>* blocks) {
    // 40000 samples at 320 a block are 125 blocks. With 20 ms for each acknowledgement the upload
    // takes about 2.5 seconds, time enough to interrupt it.
    const std::string path = WriteHandWav(file, 8000 * 5, false, 16000);
    qvsim::UploadConfig cfg;
    cfg.ack_delay_ms = 20;
    qvsim::set_audio_upload(device, cfg);
    // The hook runs for the end report as well, so the counter can finish one above the number of
    // blocks.
    p->onCall = [blocks](uint32_t) { (*blocks)++; };
    return path;
  }
  // Waits (bounded) until the progress callback ran n times.
  static void WaitBlocks(const std::atomic<int>& blocks, int n) {
    qvtest::Eventually([&] { return blocks >= n; }, 20000);
  }
  // An upload slowed by the device's acknowledgements, ended by end() once two blocks
  // went out: no upload runs afterwards, its channel is closed and the end was
  // reported once.
  void EndsARunningUpload(const char* file, const std::function<void()>& end) {
    Progress p;
    std::atomic<int> blocks{0};
    const std::string path = SlowUpload(file, &p, &blocks);
    ASSERT_NE(QVNET_UploadAudio(login, 0, 0, path.c_str(), 1, &Progress::Callback, p.User()), 0);
    WaitBlocks(blocks, 2);
    end();
    // Nothing is waited for from here on: end() itself has to return with the thread gone, the
    // channel closed and the end reported.
    EXPECT_EQ(GetManager().m_pAudioUpload->GetRunningCount(), 0u);
    EXPECT_EQ(qvsim::open_channels(chan_audio_upload), 0);
    std::lock_guard<std::mutex> lock(p.m);
    EXPECT_EQ(p.ends, 1);
    std::remove(path.c_str());
  }
};

struct WavCase {
  const char* name;
  // The file is written when its case runs, so a failure while writing is traced to that case.
  std::function<std::string()> write;
  double seconds;     // audio that reaches the device
  // Floors follow what the audio goes through: 25 dB for 8 kHz 16-bit or float input, 20 dB for
  // the 8-bit codings, 15 dB where resampling is involved.
  double snrFloorDb;
};

TEST_F(UploadTest, FilesReachTheDeviceAsTheyWereRecorded) {
  const WavCase cases[] = {
      {"8 kHz mono", [] { return WriteWav("8k.wav", SF_FORMAT_PCM_16, 8000, 1, 1.0); }, 1.0, 25},
      {"16 kHz mono", [] { return WriteWav("16k.wav", SF_FORMAT_PCM_16, 16000, 1, 1.0); }, 1.0, 15},
      {"44.1 kHz stereo", [] { return WriteWav("44k.wav", SF_FORMAT_PCM_16, 44100, 2, 1.0); }, 1.0, 15},
      {"16 kHz stereo", [] { return WriteWav("16ks.wav", SF_FORMAT_PCM_16, 16000, 2, 1.0); }, 1.0, 15},
      {"8-bit", [] { return WriteWav("u8.wav", SF_FORMAT_PCM_U8, 8000, 1, 1.0); }, 1.0, 20},
      {"A-law", [] { return WriteWav("alaw.wav", SF_FORMAT_ALAW, 8000, 1, 1.0); }, 1.0, 20},
      {"float", [] { return WriteWav("float.wav", SF_FORMAT_FLOAT, 8000, 1, 1.0); }, 1.0, 25},
      // A block coding: its block alignment is a block of many frames.
      {"IMA ADPCM 16 kHz", [] { return WriteWav("ima16k.wav", SF_FORMAT_IMA_ADPCM, 16000, 1, 1.0); }, 1.0, 15},
      {"MS ADPCM 44.1 kHz stereo", [] { return WriteWav("ms44k.wav", SF_FORMAT_MS_ADPCM, 44100, 2, 1.0); }, 1.0, 15},
      {"LIST before data", [] { return WriteHandWav("list.wav", 8000, true, 16000); }, 1.0, 25},
      {"truncated", [] {
         const std::string path = WriteWav("cut.wav", SF_FORMAT_PCM_16, 8000, 1, 1.0);
         // Keeps the 44-byte header and 8000 of the 16000 data bytes. The header still promises a
         // full second, but the half second present is what has to arrive.
         EXPECT_EQ(truncate(path.c_str(), 44 + 8000), 0);
         return path;
       }, 0.5, 25},
  };
  for (const WavCase& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::clear_upload_received(device);
    const std::string path = c.write();
    Progress p;
    Upload(path, &p);
    const qvsim::UploadReceived got = qvsim::upload_received(device);
    ASSERT_FALSE(got.pushes.empty()) << got.last_error;
    EXPECT_EQ(got.opens, 1);
    // Every block decoded, states 1, 0 ..., 2, the task values and word 7.
    for (size_t i = 0; i < got.pushes.size(); ++i) {
      const qvsim::UploadPush& push = got.pushes[i];
      EXPECT_TRUE(push.ok) << i << ": " << got.last_error;
      // The last block is tested for first, so an upload of a single block would expect 2, not 1.
      // Twenty-five blocks give 1, then twenty-three zeros, then 2.
      const uint32_t state = i + 1 == got.pushes.size() ? 2u : (i == 0 ? 1u : 0u);
      EXPECT_EQ(push.state, state) << i;
      EXPECT_EQ(push.value1, 0x11u);
      EXPECT_EQ(push.value2, 0x22u);
      // This value comes from the file's size, whatever its coding, not from the audio sent: a
      // file of 16044 bytes gives (16044 - 45) / 2 = 7999, although 8000 samples are uploaded.
      EXPECT_EQ(push.samples, (FileSize(path) - 45) / 2);
      EXPECT_EQ(push.item[0], 1) << "the payload is mono";
      EXPECT_EQ(push.item[1], 14);
    }
    // The slack is 400 samples, a little more than one block of 320.
    EXPECT_NEAR(static_cast<double>(got.pcm.size()), c.seconds * 8000, 8000 * 0.05);
    const auto tone = AnalyseTone(got.pcm, 0, 1000);
    // Pitch exposes a misread layout: stereo taken for mono would play each sample twice and sound
    // at 500 Hz.
    EXPECT_NEAR(tone.peakHz, 1000, 30);
    EXPECT_GT(tone.snrDb, c.snrFloorDb);
    // Progress after every block, then the end exactly once with the total.
    std::lock_guard<std::mutex> lock(p.m);
    ASSERT_EQ(p.calls.size(), got.pushes.size() + 1);
    const uint32_t total = p.calls.front().first;
    // Totals count bytes of converted 16-bit audio, not bytes of the source file: 8000 samples
    // make 16000.
    EXPECT_EQ(total, got.pcm.size() * 2);
    uint32_t last = 0;
    for (size_t i = 0; i + 1 < p.calls.size(); ++i) {
      EXPECT_EQ(p.calls[i].first, total);
      EXPECT_GT(p.calls[i].second, last);
      last = p.calls[i].second;
    }
    EXPECT_EQ(last, total);
    EXPECT_EQ(p.calls.back(), std::make_pair(total, kDone));
    EXPECT_EQ(p.ends, 1);
    // The callback is handed the login, not the handle that QVNET_UploadAudio returned.
    EXPECT_EQ(p.handles.front(), login);
    std::remove(path.c_str());
  }
}

TEST_F(UploadTest, FilesThatCannotBeSentEndWithOneFailureReport) {
  const std::string text = TempFile("text.wav");
  {
    FILE* f = std::fopen(text.c_str(), "wb");
    std::fputs("this is not a WAV file, only some text that is long enough to look like one", f);
    std::fclose(f);
  }
  // The start succeeds in these cases too; the refusal arrives through the callback. The odd
  // headers are consistent but for the field under test: 1 Hz with 2-byte frames does give 2 bytes
  // per second, and 4-byte frames at 8000 Hz do give 32000.
  const struct {
    const char* name;
    std::string path;
    uint32_t value4;
  } cases[] = {
      {"not a WAV", text, 1},
      {"0 bytes per second", WriteHandWav("norate.wav", 4000, false, 0), 1},
      {"under 100 bytes of audio", WriteHandWav("short.wav", 40, false, 16000), 1},
      {"no such file", TempFile("missing.wav"), 1},
      {"fourth value 0", WriteHandWav("ok.wav", 4000, false, 16000), 0},
      // Formats no audio has: rates of a few hertz (each resampling call would crawl)
      // and block alignments that do not match channels and sample size.
      {"1 Hz", WriteFormatWav("1hz.wav", {1, 1, 1, 2, 2, 16}, Tone16(1000, 8000, 2000)), 1},
      {"2 Hz, block align 60000", WriteFormatWav("2hz.wav", {1, 1, 2, 120000, 60000, 16}, Tone16(1000, 8000, 700)),
       1},
      {"16-bit mono in 4-byte frames", WriteFormatWav("align4.wav", {1, 1, 8000, 32000, 4, 16}, Tone16(1000, 8000, 4000)),
       1},
      {"8 kHz stereo in 2-byte frames", WriteFormatWav("align2.wav", {1, 2, 8000, 16000, 2, 16}, Tone16(1000, 8000, 4000)),
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::clear_upload_received(device);
    Progress p;
    Upload(c.path, &p, c.value4);
    std::lock_guard<std::mutex> lock(p.m);
    ASSERT_EQ(p.calls.size(), 1u);
    // The failure pair has 0xFFFFFFFF in both places, which tells it from a stopped upload, where
    // the total is a real count.
    EXPECT_EQ(p.calls[0], std::make_pair(kDone, kDone));
    EXPECT_TRUE(qvsim::upload_received(device).pushes.empty());
  }
  for (const auto& c : cases) std::remove(c.path.c_str());
}

TEST_F(UploadTest, TheDeviceEndsTheUpload) {
  const std::string path = WriteHandWav("end.wav", 8000, false, 16000);
  struct {
    const char* name;
    qvsim::UploadConfig config;
    // Blocks the device should have seen by the end. Push indexes start at 0, so ending at push 2
    // means three blocks; the whole file is 8000 / 320 = 25.
    size_t pushes;
  } cases[3];
  cases[0] = {"status 1", {}, 3};
  cases[0].config.end_at_push = 2;
  cases[1] = {"status event 2", {}, 2};
  cases[1].config.event2_at_push = 1;
  cases[1].config.skip_acks_from = 1;  // the event, not an acknowledgement, ends it
  cases[2] = {"status 3 goes on", {}, 25};
  cases[2].config.status = 3;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::clear_upload_received(device);
    qvsim::set_audio_upload(device, c.config);
    Progress p;
    Upload(path, &p);
    EXPECT_EQ(qvsim::upload_received(device).pushes.size(), c.pushes);
    std::lock_guard<std::mutex> lock(p.m);
    EXPECT_EQ(p.ends, 1);
    // Fewer than 25 blocks means the device cut the upload short, and that is reported as a
    // failure. Status 3 lets the file run to its end.
    if (c.pushes < 25) {
      EXPECT_EQ(p.calls.back(), std::make_pair(kDone, kDone));
    }
  }
  std::remove(path.c_str());
}

TEST_F(UploadTest, LostAcknowledgementsOnlySlowItDown) {
  const std::string path = WriteHandWav("lost.wav", 960, false, 16000);  // three blocks
  qvsim::UploadConfig cfg;
  cfg.skip_acks_from = 1;
  qvsim::set_audio_upload(device, cfg);
  Progress p;
  Upload(path, &p);
  // All three blocks go out although acknowledgements stop, and the end below carries the true
  // total, 960 * 2 = 1920 bytes: a lost acknowledgement is not a failure.
  EXPECT_EQ(qvsim::upload_received(device).pushes.size(), 3u);
  std::lock_guard<std::mutex> lock(p.m);
  EXPECT_EQ(p.calls.back(), std::make_pair(1920u, kDone));
  std::remove(path.c_str());
}

TEST_F(UploadTest, StopEndsAfterTheCurrentBlock) {
  Progress p;
  std::atomic<int> blocks{0};
  const std::string path = SlowUpload("stop.wav", &p, &blocks);
  EXPECT_FALSE(QVNET_StopUploadAudio(0));
  EXPECT_EQ(QVNET_GetLastError(), 0x80000004u);
  const QVNET_HANDLE h = QVNET_UploadAudio(login, 1, 2, path.c_str(), 1, &Progress::Callback, p.User());
  ASSERT_NE(h, 0);
  WaitBlocks(blocks, 3);
  // The result is left unchecked because it depends on timing: FALSE is also the answer for an
  // upload that has not ended yet.
  QVNET_StopUploadAudio(h);
  ASSERT_TRUE(p.WaitEnd());
  WaitNoneRunning();
  EXPECT_FALSE(QVNET_StopUploadAudio(h)) << "an upload that has ended";
  const size_t pushes = qvsim::upload_received(device).pushes.size();
  // A loose bound: the stop came after about three of 125 blocks, so fewer than 60 proves an early
  // end without relying on exact timing.
  EXPECT_LT(pushes, 60u);
  std::lock_guard<std::mutex> lock(p.m);
  EXPECT_EQ(p.ends, 1);
  // A stop keeps the full total, 40000 * 2 = 80000 bytes, and does not use the failure pair.
  EXPECT_EQ(p.calls.back(), std::make_pair(80000u, kDone));
  EXPECT_EQ(p.calls.size(), pushes + 1);
  std::remove(path.c_str());
}

TEST_F(UploadTest, TwoUploadsAtOnceReportThroughTheirOwnCallbacks) {
  const qvsim::DeviceId id2 = AddDevice(6300);
  const LoginHandle login2 = Login(id2);
  ASSERT_NE(login2, 0);
  qvsim::UploadConfig slow;
  slow.ack_delay_ms = 5;
  qvsim::set_audio_upload(device, slow);
  qvsim::set_audio_upload(id2, slow);
  const std::string a = WriteHandWav("a.wav", 4000, false, 16000);
  const std::string b = WriteHandWav("b.wav", 6400, false, 16000);
  Progress pa, pb;
  const QVNET_HANDLE ha = QVNET_UploadAudio(login, 0, 0, a.c_str(), 1, &Progress::Callback, pa.User());
  const QVNET_HANDLE hb = QVNET_UploadAudio(login2, 0, 0, b.c_str(), 1, &Progress::Callback, pb.User());
  ASSERT_NE(ha, 0);
  ASSERT_NE(hb, 0);
  ASSERT_TRUE(pa.WaitEnd());
  ASSERT_TRUE(pb.WaitEnd());
  WaitNoneRunning();
  for (Progress* p : {&pa, &pb}) {
    std::lock_guard<std::mutex> lock(p->m);
    EXPECT_EQ(p->ends, 1);
    // Two bytes a sample: 4000 and 6400 samples. The different totals would reveal a report that
    // went to the wrong callback.
    const uint32_t total = p == &pa ? 8000u : 12800u;
    for (const auto& call : p->calls) EXPECT_EQ(call.first, total);
    for (QVNET_HANDLE h : p->handles) EXPECT_EQ(h, p == &pa ? login : login2);
  }
  // 4000 samples are twelve and a half blocks, so this exact count also shows that a short last
  // block is neither dropped nor padded.
  EXPECT_EQ(qvsim::upload_received(device).pcm.size(), 4000u);
  EXPECT_EQ(qvsim::upload_received(id2).pcm.size(), 6400u);
  GetManager().Logout(login2);
  std::remove(a.c_str());
  std::remove(b.c_str());
}

TEST_F(UploadTest, CleanupEndsARunningUpload) {
  EndsARunningUpload("cleanup.wav", [] { QVNET_Cleanup(); });
}

TEST_F(UploadTest, LogoutEndsTheDevicesUpload) {
  EndsARunningUpload("logout.wav", [&] {
    EXPECT_TRUE(QVNET_Logout(login));
    // The handle is spent, so the fixture must not go on using it.
    login = 0;
  });
}

// A stop that comes while the file is converted ends the conversion at its next chunk:
// nothing is sent, and the end comes with a total of 0.
TEST_F(UploadTest, AStopDuringTheConversionEndsIt) {
  const std::string path = WriteWav("long.wav", SF_FORMAT_PCM_16, 44100, 2, 10.0);
  qvsim::UploadConfig cfg;
  cfg.hold_open = true;  // the upload waits inside the channel's open
  qvsim::set_audio_upload(device, cfg);
  Progress p;
  const QVNET_HANDLE h = QVNET_UploadAudio(login, 0, 0, path.c_str(), 1, &Progress::Callback, p.User());
  ASSERT_NE(h, 0);
  // The order matters: the upload has to be held in the open before the stop is sent, and released
  // after it. Otherwise the conversion could be over before the stop arrives.
  ASSERT_TRUE(qvsim::wait_upload_open_held(device, 10000));
  EXPECT_FALSE(QVNET_StopUploadAudio(h)) << "it has not ended yet";
  qvsim::release_upload_open(device);
  ASSERT_TRUE(p.WaitEnd());
  WaitNoneRunning();
  EXPECT_TRUE(qvsim::upload_received(device).pushes.empty()) << "stopped before anything was sent";
  std::lock_guard<std::mutex> lock(p.m);
  ASSERT_EQ(p.calls.size(), 1u);
  // No converted total exists yet, so it is 0; a real count or the failure pair would mean the
  // stop was taken for something else.
  EXPECT_EQ(p.calls[0], std::make_pair(0u, kDone));
  std::remove(path.c_str());
}

// A host that logs out or stops the library from an upload's progress callback: the
// call returns, the upload's channel is closed by then, and the end comes once. The
// device's end (status event 2) is reported on the upload's thread too.
TEST_F(UploadTest, LogoutAndCleanupFromTheProgressCallback) {
  const struct {
    const char* name;
    bool atDeviceEnd;  // from the report of the device's end, else from a block's report
    bool cleanup;
  } cases[] = {
      {"logout", false, false},
      {"logout at the device's end", true, false},
      {"clean-up", false, true},  // last: the library stops
  };
  uint16_t port = 6310;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own device and login, since the callback uses the login up.
    const qvsim::DeviceId id = AddDevice(port++);
    const LoginHandle l = Login(id);
    ASSERT_NE(l, 0);
    qvsim::UploadConfig cfg;
    if (c.atDeviceEnd) {
      cfg.event2_at_push = 1;
      cfg.skip_acks_from = 1;
    }
    qvsim::set_audio_upload(id, cfg);
    const std::string path = WriteHandWav("fromcb.wav", 8000, false, 16000);
    Progress p;
    std::atomic<bool> once{false};
    // Starts at -1 so that a hook that did not run cannot pass for zero open channels.
    std::atomic<int32_t> channelsAfter{-1};
    std::promise<void> returned;
    p.onCall = [&](uint32_t done) {
      // Picks the one report to act on. In the block cases the end report is skipped, in the
      // device-end case the block reports are; once then shuts out later matches, because a
      // promise may be fulfilled just one time.
      if ((done == kDone) != c.atDeviceEnd || once.exchange(true)) return;
      // This runs on the upload's own thread, so a logout or clean-up that waited for that thread
      // to finish would never return.
      if (c.cleanup)
        QVNET_Cleanup();
      else
        EXPECT_TRUE(QVNET_Logout(l));
      channelsAfter = qvsim::open_channels(chan_audio_upload);
      returned.set_value();
    };
    ASSERT_NE(QVNET_UploadAudio(l, 0, 0, path.c_str(), 1, &Progress::Callback, p.User()), 0);
    // The wait is bounded, so a deadlock inside the callback becomes a failed check.
    EXPECT_TRUE(qvtest::FinishesWithin(20000, c.name, [&] { returned.get_future().wait(); }));
    ASSERT_TRUE(p.WaitEnd());
    WaitNoneRunning();
    EXPECT_EQ(channelsAfter.load(), 0);
    EXPECT_EQ(GetManager().m_pAudioUpload->GetRunningCount(), 0u);
    std::lock_guard<std::mutex> lock(p.m);
    EXPECT_EQ(p.ends, 1);
    std::remove(path.c_str());
  }
}

TEST_F(UploadTest, ALoginThatIsNotListedEndsOnce) {
  const std::string path = WriteHandWav("nologin.wav", 4000, false, 16000);
  Progress p;
  const QVNET_HANDLE h = QVNET_UploadAudio(login + 8, 0, 0, path.c_str(), 1, &Progress::Callback, p.User());
  // An unknown login is not refused at the start: a handle comes back and the single report
  // arrives through the callback.
  ASSERT_NE(h, 0);
  ASSERT_TRUE(p.WaitEnd());
  WaitNoneRunning();  // its thread has ended: nothing more can come
  EXPECT_EQ(GetManager().m_pAudioUpload->GetRunningCount(), 0u);
  std::lock_guard<std::mutex> lock(p.m);
  EXPECT_EQ(p.calls.size(), 1u);
  std::remove(path.c_str());
}

}  // namespace
