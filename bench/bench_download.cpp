// The download write path: the data callback writing chunks of 4, 16 and 64 KiB into a
// real file in a temporary folder with a position callback set, raw (file mode 0) and
// through the video-payload pass (mode 1, a stream of video frames), against a raw
// write(2) loop of the same bytes and chunks into a file beside it. Files are rewound
// every 64 MiB so the runs measure the write path, not the disk's growth.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "media/download_record.h"
#include "media/frame_pack.h"
#include "media/frame_splitter.h"
#include "media/search_record_playback.h"

namespace {

constexpr uint64_t kRewind = 64u << 20;

std::string Dir() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/qvbench-downloadXXXXXX";
    const char* d = mkdtemp(tmpl);
    return std::string(d != nullptr ? d : "/tmp");
  }();
  return dir;
}

void QVNET_CALL OnPos(QVNET_HANDLE, uint32_t, uint32_t done, QVNET_USER user) {
  *reinterpret_cast<uint32_t*>(user) = done;
}

// A stream of whole video frames, each about a chunk long.
std::vector<uint8_t> VideoStream(size_t chunk, size_t total) {
  std::vector<uint8_t> payload(chunk > 64 ? chunk - 64 : chunk, 0x5A);
  CFramePack pack;
  pack.SetFrameInfo(0, kFrameTypeVideoP, kFrameCheckNone);
  std::vector<uint8_t> out;
  std::vector<uint8_t> frame(payload.size() + 256);
  while (out.size() < total) {
    int len = static_cast<int>(frame.size());
    len = pack.PackFrameAt(payload.data(), static_cast<int>(payload.size()), frame.data(), &len, 0);
    if (len <= 0) break;
    out.insert(out.end(), frame.begin(), frame.begin() + len);
  }
  return out;
}

void BM_WriteLoop(benchmark::State& state) {
  const size_t chunk = static_cast<size_t>(state.range(0));
  std::vector<uint8_t> data(chunk, 0x5A);
  const std::string path = Dir() + "/raw.bin";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  uint64_t since = 0;
  for (auto _ : state) {
    if (write(fd, data.data(), chunk) != static_cast<ssize_t>(chunk)) state.SkipWithError("write failed");
    if ((since += chunk) >= kRewind) {
      lseek(fd, 0, SEEK_SET);
      since = 0;
    }
  }
  close(fd);
  unlink(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * chunk));
}

void RunDownload(benchmark::State& state, uint32_t mode) {
  const size_t chunk = static_cast<size_t>(state.range(0));
  const std::vector<uint8_t> stream = mode == 1 ? VideoStream(chunk, 8u << 20) : std::vector<uint8_t>(chunk, 0x5A);
  const std::string path = Dir() + (mode == 1 ? "/pass.bin" : "/download.bin");
  CDownloadInfo info;
  info.m_dwFileMode = mode;
  if (mode == 1 && CreateFrameSplitter(&info.m_pSplitter) != kFrameSplitterOk) {
    state.SkipWithError("no splitter");
    return;
  }
  info.m_pFile = std::fopen(path.c_str(), "wb");
  std::setvbuf(info.m_pFile, nullptr, _IONBF, 0);  // as the download opens its file
  info.m_strPath = path;
  info.m_dwTotalKB = 1u << 30;
  uint32_t done = 0;
  info.m_pfPos = &OnPos;
  info.m_dwUser = reinterpret_cast<QVNET_USER>(&done);
  static qvdvr_chan channel{};
  size_t at = 0;
  uint64_t since = 0;
  for (auto _ : state) {
    if (at + chunk > stream.size()) at = 0;
    CSearchRecordAndPlayBack::DownloadDataCallBack(&channel, stream.data() + at, static_cast<int32_t>(chunk), 0,
                                                  &info);
    if (mode == 1) at += chunk;
    if ((since += chunk) >= kRewind) {
      std::fseek(info.m_pFile, 0, SEEK_SET);
      since = 0;
    }
  }
  benchmark::DoNotOptimize(done);
  unlink(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * chunk));
}

void BM_DownloadRaw(benchmark::State& state) { RunDownload(state, 0); }
void BM_DownloadPass(benchmark::State& state) { RunDownload(state, 1); }

BENCHMARK(BM_WriteLoop)->Arg(4 << 10)->Arg(16 << 10)->Arg(64 << 10);
BENCHMARK(BM_DownloadRaw)->Arg(4 << 10)->Arg(16 << 10)->Arg(64 << 10);
BENCHMARK(BM_DownloadPass)->Arg(4 << 10)->Arg(16 << 10)->Arg(64 << 10);

}  // namespace
