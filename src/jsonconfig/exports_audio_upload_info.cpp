// The audio-upload list of an analytics device ("AUDIO_UPLOAD_INFO"): the Get core,
// then the device's type text (device state type 20) picks one of two readers. A
// "QV_IVA" device keeps only the entries on one of the login's alarm inputs; the other
// analytics types take the list as it is; any other type fails with
// QVNET_ERROR_UNSUPPORTED_CONFIG.
#include <cstring>
#include <memory>
#include <new>
#include <algorithm>

#include "core/last_error.h"
#include "core/login_handles.h"
#include "jsonconfig/config_frames.h"
#include "jsonconfig/config_request.h"
#include "jsonconfig/json_access.h"
#include "jsonconfig/json_channel.h"
#include "qvnetsdk.h"

namespace {

constexpr uint32_t kReplySize = 16384;
constexpr uint32_t kTypeTextSize = 100;
constexpr int32_t kTypeWaitMs = 1000;
constexpr int32_t kCapacity = QVNET_IVA_AUDIO_UPLOAD_MAX;

enum class Reader { kNone, kIva, kAnalytics };

Reader ReaderFor(const char* type) {
  if (std::strcmp(type, "QV_IVA") == 0) return Reader::kIva;
  for (const char* t : {"QV_IVA_SSB", "QV_IVA_BZS", "QV_IVA_FACE", "QV_IVA_ATM_SSB"})
    if (std::strcmp(type, t) == 0) return Reader::kAnalytics;
  return Reader::kNone;
}

using qvjson::Read;

// Entry i of "pAudioInfo" as (alarm type, channel); a missing element or member reads
// as 0. False for a member of the wrong type.
bool ReadEntry(const Json::Value* list, uint32_t i, int32_t* type, int32_t* channel) {
  const Json::Value* item = nullptr;
  const Json::Value* v = nullptr;
  if (qvjson::Element(list, i, &item) == Read::kRefused) return false;
  if (qvjson::Member(item, "atmAlarmType", &v) == Read::kRefused || qvjson::ToInt32(v, type) == Read::kRefused)
    return false;
  if (qvjson::Member(item, "channel", &v) == Read::kRefused || qvjson::ToInt32(v, channel) == Read::kRefused)
    return false;
  return true;
}

bool ParseList(const char* text, Reader reader, int32_t alarmInputs, QVNET_IVA_AUDIO_UPLOAD_INFO* out) {
  Json::Value root;
  if (!qvjson::ParseText(text, &root) || !root.isObject()) return false;
  const Json::Value* v = nullptr;
  int32_t n = 0;
  if (qvjson::Member(&root, "nCount", &v) == Read::kRefused || qvjson::ToInt32(v, &n) == Read::kRefused) return false;
  const Json::Value* list = nullptr;
  if (qvjson::Member(&root, "pAudioInfo", &list) == Read::kRefused) return false;
  const uint32_t present = list != nullptr && list->isArray() ? list->size() : 0;
  // Entries past the array read as zero, so only those the record or the array holds
  // are looked at; the rest are settled below at once.
  const uint32_t looked = n <= 0 ? 0 : std::min<uint32_t>(static_cast<uint32_t>(n), std::max<uint32_t>(present, kCapacity));
  std::memset(out, 0, sizeof *out);
  out->nCount = n;
  int32_t kept = 0;
  for (uint32_t i = 0; i < looked; ++i) {
    int32_t type = 0, channel = 0;
    if (!ReadEntry(list, i, &type, &channel)) return false;
    if (reader == Reader::kIva && channel >= alarmInputs) {
      --out->nCount;  // on no alarm input of this device: dropped
      continue;
    }
    if (kept < kCapacity) out->pAudioInfo[kept] = {type, channel};
    ++kept;
  }
  // The entries not looked at are all channel 0: kept unless the device has no alarm
  // input, when every one of them is dropped.
  if (reader == Reader::kIva && alarmInputs <= 0 && n > 0) out->nCount -= n - static_cast<int32_t>(looked);
  return true;
}

}  // namespace

QVNET_API QVNET_BOOL QVNET_CALL QVNET_IVA_GetAudioUploadInfo(QVNET_HANDLE lLoginID, QVNET_IVA_AUDIO_UPLOAD_INFO* pInfo) {
  if (pInfo == nullptr) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_ARG));
    return FALSE;
  }
  // One more NUL than the reply may fill, so a full reply is still a text.
  std::unique_ptr<char[]> reply(new (std::nothrow) char[kReplySize + 1]());
  if (!reply) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_SYSTEM));
    return FALSE;
  }
  if (!SendGetConfigRequest(lLoginID, "AUDIO_UPLOAD_INFO", reply.get(), kReplySize, nullptr, -1, nullptr)) {
    return FALSE;
  }
  // A reply a piece of which did not fit was cut; one that fits whole reads, also
  // one that fills the buffer exactly.
  const bool cut = qvjson::LastJsonGetReplyWasCut();
  char type[kTypeTextSize + 1] = {};
  uint32_t returned = 0;
  if (!QVNET_QueryDevState(lLoginID, QVNET_DEVSTATE_DEVICE_TEXT, type, kTypeTextSize, &returned, kTypeWaitMs)) {
    return FALSE;
  }
  const Reader reader = ReaderFor(type);
  if (reader == Reader::kNone) {
    // A device of another kind keeps no such list: the record is not written.
    QvSetLastError(QvErrorCode(QVNET_ERROR_UNSUPPORTED_CONFIG));
    return FALSE;
  }
  qvjson::LoginCounts counts;
  if (!qvjson::ReadLoginCounts(lLoginID, &counts)) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_INVALID_HANDLE));
    return FALSE;
  }
  QVNET_IVA_AUDIO_UPLOAD_INFO parsed;
  if (cut || !ParseList(reply.get(), reader, counts.alarm_inputs, &parsed)) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_BAD_REPLY));
    return FALSE;
  }
  *pInfo = parsed;
  return TRUE;
}
