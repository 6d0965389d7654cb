// Steps: talk and audio upload.
//
// Talk: two seconds of two-way talk with the device. The device's audio arrives in the
// talk callback (flag 1) and is played on the talk sound; the microphone's audio
// arrives there as frames (flag 0) that the host sends on with QVNET_TalkSendData.
//
// Audio upload: a one-second WAV file written to a temporary folder is uploaded to
// the device, its progress printed as it goes.
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "demo.h"

namespace {

constexpr int kTalkSeconds = 2;

struct TalkCounters {
  std::atomic<uint64_t> fromDevice{0}, fromDeviceBytes{0};
  std::atomic<uint64_t> toDevice{0}, toDeviceBytes{0}, refused{0};
  std::atomic<int> codec{-1};  // encode code of item 0x83 in the first local frame
};

void QVNET_CALL OnTalkAudio(QVNET_HANDLE talk, const char* data, uint32_t size, unsigned char flag,
                            QVNET_USER user) {
  auto* c = reinterpret_cast<TalkCounters*>(user);
  if (flag == 1) {
    c->fromDevice++;
    c->fromDeviceBytes += size;
    // Play it. The buffer may be changed in place, so a copy goes to the player.
    std::vector<char> copy(data, data + size);
    QVNET_AudioDec(copy.data(), size);
    return;
  }
  // A frame of the microphone: 24-byte header, then item 0x83 (code, channels,
  // encode code, rate code).
  if (size > 27 && static_cast<uint8_t>(data[24]) == 0x83) {
    int expected = -1;
    c->codec.compare_exchange_strong(expected, static_cast<uint8_t>(data[26]));
  }
  if (QVNET_TalkSendData(talk, data, size) > 0) {
    c->toDevice++;
    c->toDeviceBytes += size;
  } else {
    c->refused++;
  }
}

std::string CodecName(int code) {
  switch (code) {
    case 7: return "8-bit PCM";
    case 16: return "16-bit PCM";
    case 14: return "G.711 A-law";
    case 10: return "G.711 mu-law";
    case 0: return "AMR-NB 10.2 kbit/s";
    case 17: return "G.726 16 kbit/s";
    default: return "none seen";
  }
}

// ---- audio upload --------------------------------------------------------------------

struct UploadProgress {
  std::mutex m;
  std::condition_variable cv;
  bool ended = false;
  uint32_t total = 0, done = 0;
  int lastQuarter = -1;
};

void QVNET_CALL OnUploadProgress(QVNET_HANDLE, uint32_t total, uint32_t done, QVNET_USER user) {
  auto* p = reinterpret_cast<UploadProgress*>(user);
  std::lock_guard<std::mutex> lock(p->m);
  if (done == 0xFFFFFFFFu) {
    p->ended = true;
    PrintLine(total == 0xFFFFFFFFu ? Format("  [%s]  ended by the device or failed", Elapsed().c_str())
                                   : Format("  [%s]  done: %u bytes of 8 kHz audio sent", Elapsed().c_str(), total));
    p->cv.notify_all();
    return;
  }
  p->total = total;
  p->done = done;
  const int quarter = total > 0 ? static_cast<int>(4ull * done / total) : 0;
  if (quarter != p->lastQuarter && quarter < 4) {
    p->lastQuarter = quarter;
    PrintLine(Format("  [%s]  %3u %%  %u of %u bytes", Elapsed().c_str(), 100u * done / total, done, total));
  }
}

void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One second of a 1 kHz tone, 16-bit 8000 Hz mono.
bool WriteToneWav(const std::string& path) {
  const uint32_t samples = 8000;
  std::vector<uint8_t> b = {'R', 'I', 'F', 'F'};
  Put(b, 36 + samples * 2, 4);
  for (char ch : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(ch));
  Put(b, 16, 4);
  Put(b, 1, 2);
  Put(b, 1, 2);
  Put(b, 8000, 4);
  Put(b, 16000, 4);
  Put(b, 2, 2);
  Put(b, 16, 2);
  for (char ch : std::string("data")) b.push_back(static_cast<uint8_t>(ch));
  Put(b, samples * 2, 4);
  for (uint32_t i = 0; i < samples; ++i)
    Put(b, static_cast<uint16_t>(static_cast<int16_t>(std::lround(8000 * std::sin(2 * 3.14159265358979 * 1000 * i / 8000)))), 2);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int RunTalkDemo(QVNET_HANDLE login, const DemoOptions&) {
  PrintHeading(Format("Talk (QVNET_StartTalkEx, QVNET_RecordStart, %d s)", kTalkSeconds));
  TalkCounters counters;
  const QVNET_HANDLE talk = QVNET_StartTalkEx(login, &OnTalkAudio, reinterpret_cast<QVNET_USER>(&counters));
  if (talk == 0) {
    PrintField("Talk", "refused: " + LastErrorText());
    return 1;
  }
  if (!QVNET_RecordStart()) {
    PrintField("Microphone", "refused: " + LastErrorText());
    QVNET_StopTalkEx(talk);
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::seconds(kTalkSeconds));
  QVNET_RecordStop();
  QVNET_StopTalkEx(talk);
  PrintField("Codec", CodecName(counters.codec.load()));
  PrintField("From the device", Format("%llu frames, %llu bytes", static_cast<unsigned long long>(counters.fromDevice),
                                       static_cast<unsigned long long>(counters.fromDeviceBytes)));
  PrintField("To the device", Format("%llu frames, %llu bytes", static_cast<unsigned long long>(counters.toDevice),
                                     static_cast<unsigned long long>(counters.toDeviceBytes)));
  if (counters.refused > 0)
    PrintField("Refused", Format("%llu frames", static_cast<unsigned long long>(counters.refused)));
  return counters.toDevice > 0 && counters.fromDevice > 0 ? 0 : 1;
}

int RunAudioUploadDemo(QVNET_HANDLE login, const DemoOptions&) {
  PrintHeading("Audio upload (QVNET_UploadAudio, a 1 s WAV file)");
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/qvnet-demo-XXXXXX";
  if (mkdtemp(&folder[0]) == nullptr) {
    PrintField("Temporary folder", "cannot be made");
    return 1;
  }
  const std::string path = folder + "/tone.wav";
  if (!WriteToneWav(path)) {
    PrintField("WAV file", "cannot be written");
    return 1;
  }
  PrintField("WAV file", path + ", 1 kHz tone, 8000 Hz 16-bit mono");
  UploadProgress progress;
  const QVNET_HANDLE upload =
      QVNET_UploadAudio(login, 0, 0, path.c_str(), 1, &OnUploadProgress, reinterpret_cast<QVNET_USER>(&progress));
  int result = 1;
  if (upload == 0) {
    PrintField("Upload", "refused: " + LastErrorText());
  } else {
    std::unique_lock<std::mutex> lock(progress.m);
    if (progress.cv.wait_for(lock, std::chrono::seconds(30), [&] { return progress.ended; }))
      result = progress.done == progress.total && progress.total > 0 ? 0 : 1;
    else
      PrintLine("  the upload did not end within 30 s");
  }
  std::remove(path.c_str());
  rmdir(folder.c_str());
  return result;
}
