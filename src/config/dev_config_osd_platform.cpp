// Channel overlay text (setup kind 101), platform information blocks of any type and
// index (kind 5 without the type lists of QueryConfig and SetupConfig) and the
// parameters of a transparent serial port (query kind 16).
#include <cstring>

#include "config/dev_config.h"
#include "config/reply_waiter.h"
#include "config/text_reply_scan.h"
#include "core/last_error.h"
#include "core/text_utils.h"

namespace {

constexpr int32_t kOsdLines = 6;
constexpr int32_t kOsdLineLen = 20;
// The worst case of a line's conversion: three UTF-8 bytes per host byte, and the NUL.
constexpr int32_t kOsdWorkSize = 3 * kOsdLineLen + 1;
constexpr uint32_t kComReplySize = 256;

}  // namespace

int32_t CDevConfig::SetupChannelOsdString(LoginHandle login, int32_t channel, const QVNET_CHANNEL_OSD_STRING* osd,
                                          int32_t size) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (osd == nullptr || size != static_cast<int32_t>(sizeof(QVNET_CHANNEL_OSD_STRING)) || channel < 0 || channel > 31)
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);

  // The lines go out converted in a copy of our own; the host's record stays as it is.
  char lines[kOsdLines][kOsdLineLen];
  std::memcpy(lines, osd->szString, sizeof lines);
  for (int32_t i = 0; i < kOsdLines; ++i) {
    if (lines[i][0] == '\0') continue;
    char work[kOsdWorkSize];
    std::memset(work, 0, sizeof work);
    AnsiToUtf8(osd->szString[i], static_cast<int>(strnlen(osd->szString[i], kOsdLineLen)), work, sizeof work);
    // Cut on a whole character within the line's 20 bytes.
    TruncateUtf8(work, kOsdLineLen);
    std::memset(lines[i], 0, kOsdLineLen);
    std::memcpy(lines[i], work, strnlen(work, kOsdLineLen));
  }

  qvdvr_setup_block block;
  std::memset(&block, 0, sizeof block);
  block.word8 = static_cast<uint32_t>(channel);
  block.kind = kDevReqOverlayText;
  block.data = lines;
  block.data_len = sizeof lines;
  block.channel = osd->dwEnable != 0 ? 1 : 0;
  for (int32_t i = 0; i < 6; ++i) block.args3.w[i] = osd->dwValue[i];
  qvdvr_chan* opened = device->fn->open_channel(device, chan_setup, &block);
  if (opened == nullptr) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  opened->fn->close(opened);
  return 0;
}

int32_t CDevConfig::GetPlatFormInfo(LoginHandle login, uint32_t type, uint32_t index, uint32_t reserved,
                                    void* buffer, uint32_t size, uint32_t* retLen, int32_t waitMs) {
  (void)reserved;
  if (buffer == nullptr || retLen == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  *retLen = 0;
  std::memset(buffer, 0, size);
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(buffer, size, retLen);

  qvdvr_query_block block =
      AwaitedQueryBlock(&CDevConfig::WholeReplyCallBack, kDevReqConfig, waiter, waitMs, type, index);
  return RunConfigQuery(device, block, waiter, waitMs);
}

// The whole block, head included; one too long reports its size through the length.
int32_t QVDVR_CALL CDevConfig::WholeReplyCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                  intptr_t param, void* user) {
  (void)channel;
  (void)param;
  return TakePendingReply(user, data, length, nullptr, 0);
}

int32_t CDevConfig::SetPlatFormInfo(LoginHandle login, uint32_t type, uint32_t index, uint32_t reserved,
                                    const void* data, uint32_t size, int32_t waitMs) {
  (void)reserved;
  (void)waitMs;  // nothing is awaited
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (data == nullptr || size == 0) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  uint32_t status = 0;
  waiter.Prepare(&status, sizeof status, nullptr);

  qvdvr_setup_block block = ConfigSetupBlock(type, index, data, size, waiter);
  qvdvr_chan* channel = device->fn->open_channel(device, chan_setup, &block);
  if (channel == nullptr) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  if (channel->fn->close(channel) == 0) return QvErrorCode(QVNET_ERROR_CLOSE_CHANNEL);
  return 0;
}

int32_t CDevConfig::QueryTransComParams(LoginHandle login, uint32_t portType, QVNET_TRANSCOM_PARAM* params,
                                        int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (params == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  char reply[kComReplySize];
  std::memset(reply, 0, sizeof reply);
  uint32_t length = 0;
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  // The whole reply, with room left for its terminator: a longer one is a bad reply.
  waiter.Prepare(reply, sizeof reply - 1, &length);

  qvdvr_query_block block =
      AwaitedQueryBlock(&CDevConfig::WholeReplyCallBack, kDevReqComParams, waiter, waitMs, portType, portType);
  const int32_t result = RunQueryBlock(device, block, waiter, waitMs);
  // A wait of 0 awaits nothing: there is no reply to read.
  if (result != 0 || waitMs == 0) return result;

  std::memset(params, 0, sizeof *params);
  CReplyScanner scan(reply, length);
  int32_t state = 0;
  if (!scan.FirstInt("States", &state)) return QvErrorCode(QVNET_ERROR_GET_TRANSCOM_PARAMS);
  params->dwState = state != 0 ? 1 : 0;
  if (params->dwState == 0) return 0;
  static const char* const kKeys[] = {"BaudBase", "DataBits", "StopBits", "Parity"};
  uint32_t* const fields[] = {&params->dwBaudRate, &params->dwDataBits, &params->dwStopBits, &params->dwParity};
  for (int i = 0; i < 4; ++i) {
    int32_t value = 0;
    if (!scan.FirstInt(kKeys[i], &value)) return QvErrorCode(QVNET_ERROR_GET_TRANSCOM_PARAMS);
    *fields[i] = static_cast<uint32_t>(value);
  }
  return 0;
}
