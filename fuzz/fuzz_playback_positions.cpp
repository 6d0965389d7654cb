// Seek and position arithmetic of playback by time on file lists a device made up:
// sizes and times of any value (ends before starts, impossible dates). The file found
// for an offset lies in the list with the seconds into it within its duration; the
// seconds of a KB position never pass the list's total.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/text_utils.h"
#include "media/search_record_playback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  uint32_t offset, kb;
  std::memcpy(&offset, data, 4);
  std::memcpy(&kb, data + 4, 4);
  CPlayBackInfo info;
  constexpr size_t kEntry = 4 + 12 * 4;  // size, then two times of six words
  for (size_t at = 8; at + kEntry <= size && info.m_vecFiles.size() < 64; at += kEntry) {
    QVNET_RECORDFILE_INFO e;
    std::memset(&e, 0, sizeof e);
    std::memcpy(&e.size, data + at, 4);
    std::memcpy(&e.starttime, data + at + 4, 24);
    std::memcpy(&e.endtime, data + at + 28, 24);
    info.m_vecFiles.push_back(e);
  }
  uint64_t total = 0;
  for (const auto& e : info.m_vecFiles) {
    const int s = GetSecondsBetween(e.starttime, e.endtime);
    total += s > 0 ? static_cast<uint64_t>(s) : 0;
  }
  uint32_t kbBefore = 0, into = 0;
  const int32_t i = CSearchRecordAndPlayBack::OffsetToFilePosition(info.m_vecFiles, offset, &kbBefore, &into);
  if (i >= static_cast<int32_t>(info.m_vecFiles.size())) __builtin_trap();
  if (i >= 0) {
    const auto& e = info.m_vecFiles[static_cast<size_t>(i)];
    const int s = GetSecondsBetween(e.starttime, e.endtime);
    if (into > static_cast<uint32_t>(s > 0 ? s : 0)) __builtin_trap();
  } else if (offset <= total && !info.m_vecFiles.empty()) {
    __builtin_trap();  // an offset inside the list always has a file
  }
  const uint32_t seconds = CSearchRecordAndPlayBack::PlayBackKBToSeconds(info, kb);
  if (seconds > total) __builtin_trap();
  return 0;
}
