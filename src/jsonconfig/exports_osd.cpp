// The analytics OSD export: the names and the two overlay show flags of the first
// four channels of an analytics device. It goes through the channel records of
// configuration command 3 rather than JSON: read every channel's record, change
// three fields of the first four, write every record back; every other byte returns
// to the device as it was read.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/login_handles.h"
#include "platform/os_codepage.h"
#include "qvnetsdk.h"

namespace {

// Room for the records of the most channels a device has (command 3 reads at most
// 32); all of it is offered to the read.
constexpr size_t kRecordRoom = 32;
constexpr int32_t kWaitMs = 500;

// The host's name into the record's 32-byte field, NUL included: a longer name is cut
// on a whole character of the host code page.
void CopyChannelName(char (&field)[32], const char (&name)[32]) {
  const size_t len = strnlen(name, sizeof name);
  size_t keep = std::min(len, sizeof field - 1);
  if (keep < len) {
    size_t boundary = keep;
    if (OSHostCharBoundary(name, keep, &boundary)) keep = boundary;
  }
  std::memset(field, 0, sizeof field);
  std::memcpy(field, name, keep);
}

}  // namespace

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_SetOSDConfig(QVNET_HANDLE lLoginID, const struct _QVNET_IVA_OSD_CONFIG* pConfig) {
  if (pConfig == nullptr) return FALSE;
  std::vector<QVNET_DEV_CHANNEL_CFG> records(kRecordRoom);
  std::memset(records.data(), 0, records.size() * sizeof(QVNET_DEV_CHANNEL_CFG));
  uint32_t returned = 0;
  if (!QVNET_GetDevConfig(lLoginID, QVNET_DEV_CMD_CHANNEL_CFG, -1, records.data(),
                          static_cast<uint32_t>(records.size() * sizeof(QVNET_DEV_CHANNEL_CFG)), &returned, kWaitMs)) {
    return FALSE;
  }
  // Every record the device gave goes back; the first four (the host's record holds
  // four channels) are edited.
  const size_t read = std::min<size_t>(returned / sizeof(QVNET_DEV_CHANNEL_CFG), records.size());
  const int32_t edited = static_cast<int32_t>(std::min<size_t>(read, QVNET_IVA_OSD_CHANNEL_NUM));
  for (int32_t i = 0; i < edited; ++i) {
    QVNET_DEV_CHANNEL_CFG& r = records[static_cast<size_t>(i)];
    r.stBox[0].byValue = static_cast<uint8_t>(pConfig->nOverlay1Show[i] & 0xFF);
    r.stBox[1].byValue = static_cast<uint8_t>(pConfig->nOverlay2Show[i] & 0xFF);
    CopyChannelName(r.szChannelName, pConfig->szChannelName[i]);
  }
  return QVNET_SetDevConfig(lLoginID, QVNET_DEV_CMD_CHANNEL_CFG, -1, records.data(),
                            static_cast<uint32_t>(read * sizeof(QVNET_DEV_CHANNEL_CFG)), kWaitMs);
}
