// The analytics OSD export: the names and the two overlay show flags of the first
// four channels of an analytics device. It goes through the channel records of
// configuration command 3 rather than JSON: read all channels, change three fields
// of each, write them back; every other byte returns to the device as it was read.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/login_handles.h"
#include "jsonconfig/config_frames.h"
#include "platform/os_codepage.h"
#include "qvnetsdk.h"

namespace {

// Room for sixteen channel records; the read offers four of them.
constexpr size_t kRecordRoom = 16;
constexpr uint32_t kReadRecords = QVNET_IVA_OSD_CHANNEL_NUM;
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
                          kReadRecords * sizeof(QVNET_DEV_CHANNEL_CFG), &returned, kWaitMs)) {
    return FALSE;
  }
  // The channels of this login's device, at most the four the host's record holds.
  qvjson::LoginCounts counts;
  int32_t channels = qvjson::ReadLoginCounts(lLoginID, &counts) ? counts.channels : 0;
  channels = std::max(0, std::min<int32_t>(channels, QVNET_IVA_OSD_CHANNEL_NUM));
  for (int32_t i = 0; i < channels; ++i) {
    QVNET_DEV_CHANNEL_CFG& r = records[static_cast<size_t>(i)];
    r.stBox[0].byValue = static_cast<uint8_t>(pConfig->nOverlay1Show[i] & 0xFF);
    r.stBox[1].byValue = static_cast<uint8_t>(pConfig->nOverlay2Show[i] & 0xFF);
    CopyChannelName(r.szChannelName, pConfig->szChannelName[i]);
  }
  return QVNET_SetDevConfig(lLoginID, QVNET_DEV_CMD_CHANNEL_CFG, -1, records.data(),
                            static_cast<uint32_t>(channels) * sizeof(QVNET_DEV_CHANNEL_CFG), kWaitMs);
}
