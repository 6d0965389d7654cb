// Feeds arbitrary chunks to a download in file mode 1 (the video-payload pass) and
// holds what it writes to what came in: no write is longer than the bytes received so
// far, the counted total only grows, and nothing is written after the end.
//
// Input: a sequence of chunks, each a length byte pair (little-endian, times 4) and
// that many bytes; a pair of 0xFFFF ends the download.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "media/download_record.h"
#include "media/frame_splitter.h"
#include "media/search_record_playback.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

uint64_t g_written = 0;
size_t CountWrite(const void*, size_t size, size_t count, FILE*) {
  g_written += static_cast<uint64_t>(size) * count;
  return count;
}
int NoFlush(FILE*) { return 0; }
int RealClose(FILE* f) { return std::fclose(f); }
const DownloadFileOps kOps{&CountWrite, &NoFlush, &RealClose};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetDownloadFileOpsForTest(&kOps);
  g_written = 0;
  CDownloadInfo info;
  info.m_dwFileMode = 1;
  if (CreateFrameSplitter(&info.m_pSplitter) != kFrameSplitterOk) return 0;
  info.m_pFile = std::fopen("/dev/null", "wb");
  if (info.m_pFile == nullptr) return 0;
  static qvdvr_chan channel{};
  uint64_t received = 0, lastDone = 0;
  size_t at = 0;
  while (at + 2 <= size) {
    const uint32_t word = static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8;
    at += 2;
    if (word == 0xFFFF) {
      CSearchRecordAndPlayBack::DownloadDataCallBack(&channel, nullptr, -1, 0, &info);
      Check(info.m_pFile == nullptr);
      const uint64_t before = g_written;
      CSearchRecordAndPlayBack::DownloadDataCallBack(&channel, data, 1, 0, &info);
      Check(g_written == before);
      continue;
    }
    size_t n = static_cast<size_t>(word) * 4;
    if (n > size - at) n = size - at;
    std::vector<uint8_t> chunk(data + at, data + at + n);
    at += n;
    received += n;
    Check(CSearchRecordAndPlayBack::DownloadDataCallBack(&channel, chunk.data(), static_cast<int32_t>(n), 0,
                                                         &info) == 1);
    Check(g_written <= received);
    const uint64_t done = info.m_qwDone.load();
    Check(done >= lastDone);
    lastDone = done;
  }
  SetDownloadFileOpsForTest(nullptr);
  return 0;
}
