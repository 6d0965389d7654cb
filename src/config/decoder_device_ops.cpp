// TV-wall decoder control: the synchronous queries and setups on the text channel,
// their reply parsing, and the three asynchronous operations whose verdicts reach the
// host through the manager's decoder-result queue.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "config/decoder_bodies.h"
#include "config/decoder_device.h"
#include "config/text_reply_scan.h"
#include "config/text_request.h"
#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/manager_records.h"
#include "core/text_utils.h"

namespace {

constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr int32_t kBadReply = QvErrorCode(QVNET_ERROR_BAD_REPLY);
constexpr uint32_t kSmallReply = 512;
constexpr uint32_t kLargeReply = 2048;

qvdvr_dev* DeviceOf(LoginHandle login) {
  if (login == 0) return nullptr;
  qvdvr_dev* device = LoginToDevice(login);
  return device->fn != nullptr ? device : nullptr;
}

// Hands an operation's verdict to the manager's decoder-result queue; false when there
// is none or it could not be queued.
bool QueueVerdict(CManager* manager, std::unique_ptr<DecoderOperateResult> record) {
  if (!record) return false;
  {
    COSAutoLock lock(manager->m_csDecoderResult);
    try {
      manager->m_lstDecoderResult.push_back(record.get());
    } catch (const std::bad_alloc&) {
      return false;
    }
  }
  record.release();
  manager->m_evtDecoderResult.Set();
  return true;
}

bool IsTrue(const char* v) { return std::strcmp(v, "True") == 0; }

// A value copied into a text field, at most fieldSize - 1 bytes, cut on a whole
// character.
void CopyField(const char* value, char* field, size_t fieldSize) {
  std::memset(field, 0, fieldSize);
  const size_t n = std::min(std::strlen(value), fieldSize - 1);
  std::memcpy(field, value, n);
  TruncateUtf8(field, static_cast<int>(n));
}

int32_t Lookup(const char* value, const char* const* names, int32_t count, int32_t otherwise) {
  for (int32_t i = 0; i < count; ++i)
    if (std::strcmp(value, names[i]) == 0) return i;
  return otherwise;
}

void FillEncoder(const char* reply, uint32_t length, QVNET_DEC_ENCODER_INFO* e) {
  CReplyScanner scan(reply, length);
  char v[64];
  if (scan.First("IP", v, sizeof v)) {
    CopyField(v, e->szIP, sizeof e->szIP);
    CopyField(v, e->szIPLong, sizeof e->szIPLong);
  }
  int32_t n = 0;
  if (scan.FirstInt("Port", &n)) e->wPort = static_cast<uint16_t>(n);
  if (scan.First("Enable", v, sizeof v)) e->byEnable = IsTrue(v) ? 1 : 0;
  if (scan.FirstInt("DisChn", &n)) e->byDisChn = static_cast<uint8_t>(n);
  if (scan.First("UserName", v, sizeof v)) CopyField(v, e->szUserName, sizeof e->szUserName);
  if (scan.First("PassWord", v, sizeof v)) CopyField(v, e->szPassword, sizeof e->szPassword);
  if (scan.FirstInt("DstChn", &n)) e->dwDstChn = static_cast<uint32_t>(n);
  static const char* const kPic[] = {"main", "second", "snap"};
  if (scan.First("DstPicType", v, sizeof v)) e->dwPicType = static_cast<uint32_t>(Lookup(v, kPic, 3, 0));
  static const char* const kService[] = {"TCP", "UDP", "MCAST"};
  if (scan.First("ServiceType", v, sizeof v)) e->byServiceType = static_cast<uint8_t>(Lookup(v, kService, 3, 0));
  static const char* const kMode[] = {"DirectConn", "Transmit"};
  if (scan.First("Mode", v, sizeof v)) e->byMode = static_cast<uint8_t>(Lookup(v, kMode, 2, 0));
  if (scan.FirstInt("ServicePort", &n)) e->wServicePort = static_cast<uint16_t>(n);
  static const char* const kProto[] = {"", "KarvoII", "KarvoMFRW", "KarvoBNV", "KarvoRtsp"};
  if (scan.First("ProtoType", v, sizeof v)) e->dwProtoType = v[0] != '\0' ? static_cast<uint32_t>(Lookup(v, kProto, 5, 0)) : 0;
  if (scan.First("DeviceName", v, sizeof v)) CopyField(v, e->szDeviceName, sizeof e->szDeviceName);
  if (scan.First("VideoIn_Type", v, sizeof v)) e->byVideoInType = std::strcmp(v, "HD") == 0 ? 1 : 0;
  if (scan.FirstInt("SnapMode", &n)) e->bySnapMode = static_cast<uint8_t>(n);
}

// The six words at a host record offset packed as a device time.
uint32_t PackAt(const uint8_t* record, size_t at) {
  uint32_t w[6];
  std::memcpy(w, record + at, sizeof w);
  return PackDateTime(w[0], w[1], w[2], w[3], w[4], w[5]);
}

void FillPlaybackHead(const uint8_t* r, DecPlaybackHead* h) {
  h->disChn = r[19];
  std::memcpy(h->ip, r, 16);
  h->ip[15] = '\0';
  std::memcpy(&h->port, r + 16, 2);
  h->enable = r[18];
  std::memcpy(h->userName, r + 20, 16);
  h->userName[15] = '\0';
  std::memcpy(h->password, r + 36, 16);
  h->password[15] = '\0';
  std::memcpy(&h->srcChannel, r + 52, 4);
}

}  // namespace

// ---------------------------------------------------------------------------
// Queries

int32_t CDecoderDevice::QueryDecoderInfo(LoginHandle login, QVNET_DECODER_INFO* info, int32_t waitMs) {
  qvdvr_dev* device = DeviceOf(login);
  if (device == nullptr || info == nullptr) return kInvalidArg;
  std::memset(info, 0, sizeof *info);
  if (device->fn->get_info != nullptr) {
    // The attribute may hold 256 bytes: read into a buffer of its own, cut to the field.
    char text[257] = {};
    device->fn->get_info(device, info_device_text, text);
    text[256] = '\0';
    CopyField(text, info->szDeviceText, sizeof info->szDeviceText);
  }
  char reply[kSmallReply];
  uint32_t length = 0;
  // The summary's own result is not kept: the operation answers with the channel
  // query's.
  int32_t result = TextQuery(login, kTextDecSummary, nullptr, reply, sizeof reply, &length, waitMs);
  if (result >= 0 && length > 0) {
    CReplyScanner scan(reply, length);
    int32_t tvs = 0;
    if (!scan.NextInt("TvNum", &tvs)) return kBadReply;
    info->dwTVCount = static_cast<uint32_t>(std::clamp(tvs, 0, 16));
    char v[64];
    for (uint32_t i = 0; i < info->dwTVCount; ++i) {
      if (!scan.Next("TVEnable", v, sizeof v)) return kBadReply;
      info->byTVEnable[i] = IsTrue(v) ? 1 : 0;
    }
    scan.Rewind();
    int32_t split = 0;
    for (uint32_t i = 0; i < 16 && scan.NextInt("TvSplitMode", &split); ++i)
      info->bySplitMode[i] = static_cast<uint8_t>(split);
  }
  length = 0;
  result = TextQuery(login, kTextDecChannels, nullptr, reply, sizeof reply, &length, waitMs);
  if (result < 0 || length == 0) return result;
  CReplyScanner scan(reply, length);
  int32_t channels = 0;
  if (!scan.NextInt("ChannelNum", &channels)) return kBadReply;
  info->dwChannelCount = static_cast<uint32_t>(std::max(channels, 0));
  return result;
}

int32_t CDecoderDevice::QueryDecoderTVInfo(LoginHandle login, int32_t tv, QVNET_DEC_TV_INFO* info, int32_t waitMs) {
  if (DeviceOf(login) == nullptr || info == nullptr) return kInvalidArg;
  std::memset(info, 0, sizeof *info);
  char reply[kLargeReply];
  uint32_t length = 0;
  const int32_t result = TextQueryNumber(m_pManager, login, kTextDecTVInfo, static_cast<uint32_t>(tv), reply,
                                         sizeof reply, &length, waitMs);
  if (result < 0 || length == 0) return result;
  CReplyScanner scan(reply, length);
  int32_t index = 0, mode = 0;
  char v[64];
  if (!scan.FirstInt("DisTV", &index) || !scan.First("Enable", v, sizeof v) || !scan.FirstInt("DisMode", &mode))
    return kBadReply;
  info->dwTVIndex = static_cast<uint32_t>(index);
  info->dwEnable = IsTrue(v) ? 1 : 0;
  info->dwChannelCount = static_cast<uint32_t>(std::clamp(mode, 0, 16));
  std::vector<int32_t> channels(info->dwChannelCount, 0);
  scan.Rewind();
  for (uint32_t i = 0; i < info->dwChannelCount; ++i)
    if (!scan.NextInt("DisChn", &channels[i])) return kBadReply;
  for (uint32_t i = 0; i < info->dwChannelCount; ++i) {
    const int32_t r = QueryDecEncoderInfo(login, channels[i], &info->stEncoder[i], waitMs);
    if (r < 0) return r;
  }
  return result;
}

int32_t CDecoderDevice::QueryDecEncoderInfo(LoginHandle login, int32_t decoderChannel, QVNET_DEC_ENCODER_INFO* info,
                                            int32_t waitMs) {
  if (DeviceOf(login) == nullptr || info == nullptr) return kInvalidArg;
  std::memset(info, 0, sizeof *info);
  char reply[kLargeReply];
  uint32_t length = 0;
  const int32_t result = TextQueryNumber(m_pManager, login, kTextDecEncoderInfo, static_cast<uint32_t>(decoderChannel),
                                         reply, sizeof reply, &length, waitMs);
  if (result < 0 || length == 0) return result;
  FillEncoder(reply, length, info);
  return result;
}

int32_t CDecoderDevice::AddTourCombin(LoginHandle login, int32_t tv, int32_t splitMode, const uint8_t* channels,
                                      int32_t channelCount, int32_t waitMs) {
  if (DeviceOf(login) == nullptr || channels == nullptr || tv < 0 || channelCount < splitMode || splitMode < 0)
    return kInvalidArg;
  const DecCombinAddBody body{static_cast<uint32_t>(tv), static_cast<uint32_t>(splitMode), channels,
                              static_cast<uint32_t>(channelCount)};
  char reply[256];
  uint32_t length = 0;
  const int32_t result = TextQuery(login, kTextDecAddCombin, reinterpret_cast<const char*>(&body), reply,
                                   sizeof reply, &length, waitMs);
  if (result < 0) return result;
  if (length == 0) return -1;
  CReplyScanner scan(reply, length);
  int32_t id = 0;
  if (!scan.NextInt("CombinID", &id)) return kBadReply;
  return id;
}

int32_t CDecoderDevice::QueryTourCombin(LoginHandle login, int32_t tv, int32_t combinId, QVNET_DEC_TOUR_COMBIN* combin,
                                        int32_t waitMs) {
  if (DeviceOf(login) == nullptr || combin == nullptr || tv < 0 || combinId < 0) return kInvalidArg;
  std::memset(combin, 0, sizeof *combin);
  const DecCombinIdBody body{static_cast<uint32_t>(tv), static_cast<uint32_t>(combinId)};
  char reply[kSmallReply];
  uint32_t length = 0;
  const int32_t result = TextQuery(login, kTextDecCombinInfo, reinterpret_cast<const char*>(&body), reply,
                                   sizeof reply, &length, waitMs);
  if (result < 0 || length == 0) return result;
  CReplyScanner scan(reply, length);
  int32_t id = 0, mode = 0;
  if (!scan.FirstInt("CombinID", &id) || !scan.FirstInt("DisMode", &mode)) return kBadReply;
  combin->dwCombinID = static_cast<uint32_t>(id);
  combin->dwSplitCount = static_cast<uint32_t>(std::clamp(mode, 0, 32));
  scan.Rewind();
  for (uint32_t i = 0; i < combin->dwSplitCount; ++i) {
    int32_t chn = 0;
    if (!scan.NextInt("DisChn", &chn)) return kBadReply;
    combin->byDisChn[i] = static_cast<uint8_t>(chn);
  }
  return result;
}

int32_t CDecoderDevice::QueryDecoderTour(LoginHandle login, int32_t tv, QVNET_DEC_TOUR* tour, int32_t waitMs) {
  if (DeviceOf(login) == nullptr || tour == nullptr) return kInvalidArg;
  std::memset(tour, 0, sizeof *tour);
  char reply[kLargeReply];
  uint32_t length = 0;
  const int32_t result = TextQueryNumber(m_pManager, login, kTextDecTourInfo, static_cast<uint32_t>(tv), reply,
                                         sizeof reply, &length, waitMs);
  if (result < 0 || length == 0) return result;
  CReplyScanner scan(reply, length);
  int32_t interval = 0;
  if (!scan.NextInt("Interval", &interval)) return kBadReply;
  tour->dwInterval = static_cast<uint32_t>(interval);
  scan.Rewind();
  int32_t id = 0;
  while (tour->dwCombinCount < 32 && scan.NextInt("ComBinID", &id))
    tour->byCombinID[tour->dwCombinCount++] = static_cast<uint8_t>(id);
  scan.Rewind();
  char v[64];
  for (uint32_t i = 0; i < tour->dwCombinCount && scan.Next("CombinState", v, sizeof v); ++i)
    tour->byCombinState[i] = IsTrue(v) ? 1 : 0;
  return result;
}

int32_t CDecoderDevice::QueryDecChannelFlux(LoginHandle login, int32_t decoderChannel, QVNET_DEC_CHANNEL_STATE* state,
                                            int32_t waitMs) {
  if (DeviceOf(login) == nullptr || state == nullptr) return kInvalidArg;
  std::memset(state, 0, sizeof *state);
  char reply[kLargeReply];
  uint32_t length = 0;
  const int32_t result = TextQueryNumber(m_pManager, login, kTextDecChannelState,
                                         static_cast<uint32_t>(decoderChannel), reply, sizeof reply, &length, waitMs);
  if (result < 0 || length == 0) return result;
  CReplyScanner scan(reply, length);
  int32_t n = 0;
  if (!scan.FirstInt("DisChn", &n)) return kBadReply;
  state->byDisChn = static_cast<uint8_t>(n);
  char v[64];
  static const char* const kStates[] = {"", "Monitor", "PlayBack", "DecodeTour"};
  if (scan.First("ChnState", v, sizeof v)) state->byState = v[0] != '\0' ? static_cast<uint8_t>(Lookup(v, kStates, 4, 0)) : 0;
  if (scan.FirstInt("Data.Frame", &n)) state->byFrame = static_cast<uint8_t>(n);
  if (scan.FirstInt("Data.Traffic", &n)) state->dwDataTraffic = static_cast<uint32_t>(n);
  if (scan.FirstInt("Decode.Traffic", &n)) state->dwDecodeTraffic = static_cast<uint32_t>(n);
  if (scan.First("Data.Resolution", v, sizeof v)) CopyField(v, state->szResolution, sizeof state->szResolution);
  return result;
}

// ---------------------------------------------------------------------------
// Setups

int32_t CDecoderDevice::SetDecTVOutEnable(LoginHandle login, const uint8_t* enables, int32_t count, int32_t waitMs) {
  if (DeviceOf(login) == nullptr || enables == nullptr || count < 0) return kInvalidArg;
  const DecEnableBody body{enables, static_cast<uint32_t>(count)};
  return TextSetup(login, kTextDecTVEnable, &body, waitMs);
}

int32_t CDecoderDevice::DelTourCombin(LoginHandle login, int32_t tv, int32_t combinId, int32_t waitMs) {
  if (DeviceOf(login) == nullptr) return kInvalidArg;
  const DecCombinIdBody body{static_cast<uint32_t>(tv), static_cast<uint32_t>(combinId)};
  return TextSetup(login, kTextDecDelCombin, &body, waitMs);
}

int32_t CDecoderDevice::SetTourCombin(LoginHandle login, int32_t tv, int32_t combinId, int32_t splitMode,
                                      const uint8_t* channels, int32_t channelCount, int32_t waitMs) {
  if (DeviceOf(login) == nullptr || channels == nullptr || channelCount < splitMode || splitMode < 0)
    return kInvalidArg;
  const DecCombinSetBody body{static_cast<uint32_t>(combinId), static_cast<uint32_t>(tv),
                              static_cast<uint32_t>(splitMode), channels, static_cast<uint32_t>(channelCount)};
  return TextSetup(login, kTextDecSetCombin, &body, waitMs);
}

int32_t CDecoderDevice::SetDecoderTour(LoginHandle login, int32_t tv, const QVNET_DEC_TOUR* tour, int32_t waitMs) {
  if (DeviceOf(login) == nullptr || tour == nullptr) return kInvalidArg;
  if (tour->dwCombinCount > sizeof tour->byCombinID) return kInvalidArg;  // the lists hold 64
  const DecTourSetBody body{static_cast<uint32_t>(tv), tour->dwInterval, tour->byCombinID, tour->byCombinState,
                            tour->dwCombinCount};
  return TextSetup(login, kTextDecSetTour, &body, waitMs);
}

int32_t CDecoderDevice::CtrlDecPlayback(LoginHandle login, int32_t decoderChannel, int32_t command, int32_t value,
                                        int32_t waitMs) {
  if (DeviceOf(login) == nullptr || decoderChannel < 0) return kInvalidArg;
  if (command < 0 || command > 3) return kInvalidArg;  // nothing is sent
  const DecPlaybackCtrlBody body{static_cast<uint32_t>(command), static_cast<uint32_t>(decoderChannel), value};
  if (command == 0) {
    TextSetup(login, kTextDecPlaybackCtrl, &body, 0);
    return 0;
  }
  return TextSetup(login, kTextDecPlaybackCtrl, &body, waitMs);
}

int32_t CDecoderDevice::CtrlDecoderTour(LoginHandle login, int32_t decoderChannel, int32_t command, int32_t waitMs) {
  if (DeviceOf(login) == nullptr) return kInvalidArg;
  const DecTourCtrlBody body{0, static_cast<uint32_t>(command), static_cast<uint32_t>(decoderChannel)};
  const int32_t result = TextSetup(login, kTextDecTourCtrl, &body, waitMs);
  return result < 0 ? QvErrorCode(QVNET_ERROR_CTRL_DECODER_TOUR) : 0;
}

int32_t CDecoderDevice::SetOperateCallBack(LoginHandle login, QVNET_OPERATE_CALLBACK callback, QVNET_USER user) {
  qvdvr_dev* device = DeviceOf(login);
  if (device == nullptr || callback == nullptr || device->fn->set_info == nullptr) return kInvalidArg;
  qvdvr_callback_pair pair{reinterpret_cast<void*>(callback), reinterpret_cast<void*>(user)};
  device->fn->set_info(device, info_decoder_operate_cb, reinterpret_cast<intptr_t>(&pair));
  return 0;
}

int32_t CDecoderDevice::SetDecPlaybackPos(LoginHandle login, QVNET_DEC_PLAYBACK_POS_CALLBACK callback,
                                          QVNET_USER user) {
  qvdvr_dev* device = DeviceOf(login);
  if (device == nullptr || callback == nullptr || device->fn->set_info == nullptr) return kInvalidArg;
  qvdvr_callback_pair pair{reinterpret_cast<void*>(callback), reinterpret_cast<void*>(user)};
  device->fn->set_info(device, info_decoder_playback_cb, reinterpret_cast<intptr_t>(&pair));
  return 0;
}

// ---------------------------------------------------------------------------
// Asynchronous operations

intptr_t CDecoderDevice::CtrlDecTVScreen(LoginHandle login, int32_t tv, int32_t third, int32_t splitMode,
                                         const uint8_t* channels, int32_t channelCount, QVNET_USER callerWord) {
  if (channels == nullptr || channelCount < splitMode || splitMode < 0) {
    QvSetLastError(kInvalidArg);
    return 0;
  }
  const DecScreenBody body{static_cast<uint32_t>(tv), static_cast<uint32_t>(splitMode), channels,
                           static_cast<uint32_t>(channelCount), third};
  return StartOperation(login, kTextDecTVScreen, 0, &body, callerWord);
}

intptr_t CDecoderDevice::SwitchDecTVEncoder(LoginHandle login, int32_t decoderChannel,
                                            const QVNET_DEC_ENCODER_INFO* e, QVNET_USER callerWord) {
  if (e == nullptr) {
    QvSetLastError(kInvalidArg);
    return 0;
  }
  DecSwitchBody body;
  std::memset(&body, 0, sizeof body);
  body.decoderChannel = static_cast<uint32_t>(decoderChannel);
  if (e->szIPLong[0] != '\0')
    std::memcpy(body.ip, e->szIPLong, strnlen(e->szIPLong, sizeof e->szIPLong - 1));
  else
    std::memcpy(body.ip, e->szIP, strnlen(e->szIP, sizeof e->szIP - 1));
  body.port = e->wPort;
  body.enable = e->byEnable;
  body.disChn = e->byDisChn;
  std::memcpy(body.userName, e->szUserName, strnlen(e->szUserName, 15));
  std::memcpy(body.password, e->szPassword, strnlen(e->szPassword, 15));
  body.srcChannel = e->dwDstChn;
  body.picType = e->dwPicType;
  body.serviceType = e->byServiceType;
  body.mode = e->byMode;
  body.servicePort = e->wServicePort;
  body.protoType = e->dwProtoType;
  std::memcpy(body.deviceName, e->szDeviceName, strnlen(e->szDeviceName, 63));
  body.videoInType = e->byVideoInType;
  body.snapMode = e->bySnapMode;
  body.manufacturer = e->byManufacturer;
  body.deviceKind = e->byDeviceKind;
  return StartOperation(login, kTextDecSwitchEncoder, 0, &body, callerWord);
}

intptr_t CDecoderDevice::DecTVPlayback(LoginHandle login, int32_t second, int32_t mode, const void* record,
                                       int32_t recordSize, QVNET_USER callerWord) {
  (void)second;
  const uint8_t* r = static_cast<const uint8_t*>(record);
  if (r == nullptr || (mode == 0 && recordSize < static_cast<int32_t>(sizeof(QVNET_DEC_PLAYBACK_FILE))) ||
      (mode == 1 && recordSize < static_cast<int32_t>(sizeof(QVNET_DEC_PLAYBACK_TIME))) || mode < 0 || mode > 1) {
    QvSetLastError(kInvalidArg);
    return 0;
  }
  if (mode == 0) {
    DecPlaybackFileBody body;
    std::memset(&body, 0, sizeof body);
    FillPlaybackHead(r, &body.head);
    std::memcpy(&body.fileSize, r + 184, 4);
    std::memcpy(&body.fileWord1, r + 236, 4);
    std::memcpy(&body.fileWord2, r + 240, 4);
    std::memcpy(body.fileBytes, r + 244, 3);
    body.start = PackAt(r, 188);
    body.end = PackAt(r, 212);
    return StartOperation(login, kTextDecPlayback, kDecPlaybackByFile, &body, callerWord);
  }
  DecPlaybackTimeBody body;
  std::memset(&body, 0, sizeof body);
  FillPlaybackHead(r, &body.head);
  body.start = PackAt(r, 56);
  body.end = PackAt(r, 80);
  return StartOperation(login, kTextDecPlayback, kDecPlaybackByTime, &body, callerWord);
}

intptr_t CDecoderDevice::StartOperation(LoginHandle login, uint32_t requestId, uint32_t subMode, const void* body,
                                        QVNET_USER callerWord) {
  qvdvr_dev* device = DeviceOf(login);
  if (device == nullptr) {
    QvSetLastError(kInvalidArg);
    return 0;
  }
  qvdvr_callback_pair pair{};
  if (device->fn->get_info != nullptr) device->fn->get_info(device, info_decoder_operate_cb, &pair);

  qvdvr_text_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CDecoderDevice::DecoderOperateCallBack;
  block.user = m_pManager;
  block.sequence = static_cast<uint32_t>(m_pManager->GetPacketSequence());
  block.request_id = requestId;
  block.sub_mode = subMode;
  block.body = body;
  block.caller_word = static_cast<intptr_t>(callerWord);
  block.host_callback = pair.callback;
  block.host_user = pair.user;

  // Until the operation is listed (a logout then closes it).
  CDeviceOpen opening(*m_pManager, login);
  if (opening.RefusedRecorded()) return 0;
  // No lock is held across the open: an engine thread delivering another operation's
  // result must never wait for this thread's open.
  qvdvr_chan* channel = device->fn->open_channel(device, chan_text, &block);
  if (channel == nullptr) {
    QvSetLastError(QvErrorCode(QVNET_ERROR_OPEN_CHANNEL));
    return 0;
  }
  bool finished = false;
  std::unique_ptr<DecoderOperateResult> verdict;
  {
    COSAutoLock lock(m_csPending);
    auto early = m_mapFinishedEarly.find(channel);
    if (early != m_mapFinishedEarly.end()) {
      finished = true;  // the final reply came before the channel was listed
      verdict = std::move(early->second);
      m_mapFinishedEarly.erase(early);
    } else {
      m_mapPending[channel] = PendingOperation{login, false};
    }
  }
  opening.End();
  if (finished) {
    channel->fn->close(channel);
    QueueVerdict(m_pManager, std::move(verdict));
  }
  return reinterpret_cast<intptr_t>(channel);
}

bool CDecoderDevice::FinishOperation(qvdvr_chan* channel, std::unique_ptr<DecoderOperateResult> verdict) {
  bool close = false;
  {
    COSAutoLock lock(m_csPending);
    auto it = m_mapPending.find(channel);
    if (it == m_mapPending.end()) {
      // Not listed yet: its opener closes it and queues the verdict.
      const bool kept = verdict != nullptr;
      try {
        m_mapFinishedEarly[channel] = std::move(verdict);
      } catch (const std::bad_alloc&) {
        return false;
      }
      return kept;
    }
    if (!it->second.closing) {  // else a logout or the stop is closing it
      m_mapPending.erase(it);
      close = true;
    }
  }
  // From inside the channel's own callback: the close returns at once.
  if (close) channel->fn->close(channel);
  return QueueVerdict(m_pManager, std::move(verdict));
}

int32_t QVDVR_CALL CDecoderDevice::DecoderOperateCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                          intptr_t param, void* user) {
  qvdvr_text_reply_context* ctx = static_cast<qvdvr_text_reply_context*>(user);
  if (channel == nullptr || data == nullptr || ctx == nullptr || ctx->user == nullptr) return -1;
  if (param != -1) return 0;  // only the final record counts
  CManager* manager = static_cast<CManager*>(ctx->user);
  const int32_t kind = ctx->request_id == kTextDecTVScreen ? 1 : ctx->request_id == kTextDecSwitchEncoder ? 2 : 3;

  std::unique_ptr<DecoderOperateResult> record(new (std::nothrow) DecoderOperateResult);
  std::unique_ptr<uint8_t[]> result(new (std::nothrow) uint8_t[kDecResultSize]);
  if (record && result) {
    std::memset(result.get(), 0, kDecResultSize);
    // Words 0, 3 and 4 of the final record, as far as it goes.
    const uint8_t* words = static_cast<const uint8_t*>(data);
    for (size_t w : {0u, 3u, 4u})
      if (length >= static_cast<int32_t>(4 * (w + 1))) std::memcpy(result.get() + 4 * w, words + 4 * w, 4);
    record->nKind = kind;
    record->pResult = std::move(result);
    record->pfCallBack = ctx->host_callback;
    record->dwUser = reinterpret_cast<QVNET_USER>(ctx->host_user);
  }
  if (record && !record->pResult) record.reset();
  // The operation is over before its verdict is queued: a host acting on the verdict
  // finds the operation no longer pending and its channel closed. Nothing of the reply
  // or its context is read after this.
  const bool queued = manager->m_pDecoderDevice != nullptr
                          ? manager->m_pDecoderDevice->FinishOperation(channel, std::move(record))
                          : QueueVerdict(manager, std::move(record));
  return queued ? 0 : -1;
}

void CDecoderDevice::ClosePending(bool allDevices, LoginHandle login) {
  std::vector<qvdvr_chan*> closing;
  {
    COSAutoLock lock(m_csPending);
    for (auto& entry : m_mapPending) {
      if ((allDevices || entry.second.login == login) && !entry.second.closing) {
        entry.second.closing = true;
        closing.push_back(entry.first);
      }
    }
  }
  // Outside the lock: a close waits for a result callback in progress, which takes it.
  for (qvdvr_chan* channel : closing) channel->fn->close(channel);
  COSAutoLock lock(m_csPending);
  for (qvdvr_chan* channel : closing) m_mapPending.erase(channel);
}

int32_t CDecoderDevice::CloseDevice(LoginHandle login) {
  ClosePending(false, login);
  return 0;
}

int32_t CDecoderDevice::Uninit() {
  ClosePending(true, 0);
  return 0;
}

size_t CDecoderDevice::PendingOperations() {
  COSAutoLock lock(m_csPending);
  return m_mapPending.size();
}
