// Feeds arbitrary chunks with arbitrary headers to the analytics file download's data
// callback and holds it to its rules: files appear only inside the target folder and
// only under the six numbered names, the progress counter only grows by what arrived
// with a header, and nothing is left open after the end.
//
// Input: records of {flags u8 (bit 0: no header), number u8, kind u8, state u8,
// total u32, length u16, data}; a record cut short ends the input.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "media/iva_file_download.h"
#include "media/search_record_playback.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::string g_base;    // a folder of this process
std::string g_target;  // the transfer's folder inside it
uint64_t g_lastDone = 0;
uint64_t g_expected = 0;

void QVNET_CALL Pos(QVNET_HANDLE, uint32_t, uint32_t done, QVNET_USER) {
  Check(done >= g_lastDone || done == 0);
  Check(done == static_cast<uint32_t>(g_expected));
  g_lastDone = done;
}

bool AllowedName(const char* name) {
  static const char* const kNames[] = {"_p.jpg", ".jpg", ".yav"};
  if (name[0] < '1' || name[0] > '4') return false;
  for (const char* suffix : kNames)
    if (std::strcmp(name + 1, suffix) == 0) return true;
  return false;
}

// Checks the folders and empties the target.
void CheckAndClean() {
  DIR* base = opendir(g_base.c_str());
  Check(base != nullptr);
  while (dirent* e = readdir(base)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    Check(std::strcmp(e->d_name, "target") == 0);  // nothing beside the target folder
  }
  closedir(base);
  DIR* target = opendir(g_target.c_str());
  if (target == nullptr) return;
  while (dirent* e = readdir(target)) {
    if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
    Check(AllowedName(e->d_name));
    const std::string path = g_target + "/" + e->d_name;
    struct stat st;
    Check(lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode));
    unlink(path.c_str());
  }
  closedir(target);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (g_base.empty()) {
    char tmpl[] = "/tmp/qvfuzzivaXXXXXX";
    Check(mkdtemp(tmpl) != nullptr);
    g_base = tmpl;
    g_target = g_base + "/target";
  }
  CIvaFileTransfer transfer;
  std::memcpy(transfer.m_szDirectory, g_target.c_str(), g_target.size());
  transfer.m_pfPos = &Pos;
  g_lastDone = 0;
  g_expected = 0;
  qvdvr_chan* channel = reinterpret_cast<qvdvr_chan*>(&transfer);  // never dereferenced
  size_t at = 0;
  while (at + 10 <= size) {
    const uint8_t flags = data[at];
    IvaChunkHeader h;
    std::memset(&h, 0, sizeof h);
    h.dwNumber = data[at + 1];
    h.dwKind = data[at + 2];
    h.dwState = data[at + 3];
    std::memcpy(&h.dwTotal, data + at + 4, 4);
    uint16_t length;
    std::memcpy(&length, data + at + 8, 2);
    at += 10;
    if (length > size - at) break;
    const bool header = (flags & 1) == 0;
    if (header) g_expected += length;
    const uint64_t before = transfer.m_qwCounter;
    CSearchRecordAndPlayBack::IVA_DownloadDataCallBack(channel, data + at, length,
                                                       header ? reinterpret_cast<intptr_t>(&h) : 0, &transfer);
    Check(transfer.m_qwCounter == before + (header ? length : 0));
    at += length;
    if (header && h.dwState == kIvaChunkTransferEnd) {
      for (auto& kind : transfer.m_pFiles)
        for (FILE* f : kind) Check(f == nullptr);
      break;
    }
  }
  transfer.CloseFiles();
  CheckAndClean();
  return 0;
}
