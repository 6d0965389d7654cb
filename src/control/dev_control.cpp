// Device control requests: the control block of the control channel, its reply
// ladder, the control type table, disks and partitions, the record-file requests and
// the setup requests of key frames and the flux limit.
#include "control/dev_control.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "config/decoder_device.h"
#include "config/dev_config.h"
#include "config/record_kit.h"
#include "config/reply_waiter.h"
#include "config/text_request.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/text_utils.h"

namespace {

using reckit::GetU32;
using reckit::PutU32;

constexpr uint32_t kKindReset = 3;
constexpr uint32_t kKindControl = 4;
constexpr uint32_t kSetupKeyFrame = 102;
constexpr uint32_t kSetupMaxFlux = 20;
constexpr uint32_t kDiskTableSize = 12576;
constexpr uint32_t kDiskEntry = 48;
constexpr uint32_t kRecordFileListEntries = 1024;
constexpr size_t kRecordFileListBody = 36 + 36 * kRecordFileListEntries;  // 36900
constexpr size_t kRecordInfoSize = 196;
constexpr int32_t kPartitionText = 1024;

// The reply of the control channel: the device's status, the parameter word.
int32_t QVDVR_CALL ControlResultCallBack(qvdvr_chan*, const void*, int32_t, intptr_t status, void* user) {
  CReplyWaiter* waiter = static_cast<CReplyWaiter*>(user);
  if (!waiter) return -1;
  if (waiter->bReplied) return 1;
  waiter->bReplied = true;
  waiter->nResult = static_cast<int32_t>(status);
  waiter->event.Set();
  return 1;
}

// The reply of a setup request: 0 when the third argument is 1, else -1.
int32_t QVDVR_CALL SetupResultCallBack(qvdvr_chan*, const void*, int32_t length, intptr_t, void* user) {
  CReplyWaiter* waiter = static_cast<CReplyWaiter*>(user);
  if (!waiter) return -1;
  if (waiter->bReplied) return 1;
  waiter->bReplied = true;
  waiter->nResult = length == 1 ? 0 : -1;
  waiter->event.Set();
  return 1;
}

const CDevControl::ControlType kControlTypes[] = {
    // type, major, minor, p1 word, p2 word, data, reads parameter, waits
    {0, 0, 1, -1, -1, 0, false, true},     {1, 0, 2, -1, -1, 0, false, true},
    {100, 2, 0, 2, 1, 0, true, true},      {101, 2, 1, 2, 1, 0, true, true},
    {102, 3, -2, 2, -1, 0, true, true},    {103, 0, 7, 1, 2, 0, true, true},
    {104, 4, 1, 0, 1, 0, true, false},     {105, 4, 0, 0, 1, 0, true, false},
    {106, 5, 0, -1, -1, 1, true, false},   {107, 6, 0, -1, -1, 1, true, false},
    {108, 7, 0, -1, -1, 0, false, false},  {109, 8, 0, -1, -1, 1, true, false},
    {110, 9, 0, -1, -1, 1, true, true},    {111, 10, 0, -1, -1, 2, true, true},
    {112, 11, -1, -1, -1, 0, true, false}, {200, 12, 0, 2, 1, 0, true, true},
    {204, 4, 2, 0, 1, 0, true, false},     {205, 4, 3, 0, 1, 0, true, false},
    {206, 4, 4, 0, 1, 0, true, false},     {207, 14, -1, -1, -1, 0, true, false},
};

}  // namespace

const CDevControl::ControlType* CDevControl::FindControlType(int32_t type) {
  for (const ControlType& t : kControlTypes)
    if (t.type == type) return &t;
  return nullptr;
}

int32_t CDevControl::ControlRequest(LoginHandle login, uint32_t major, uint32_t minor, uint32_t p1, uint32_t p2,
                                    intptr_t data, bool wait, int32_t waitMs) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  CReplyWaiter waiter;
  waiter.nResult = -1;
  qvdvr_control_block block{};
  block.callback = ControlResultCallBack;
  block.user = &waiter;
  block.kind = kKindControl;
  block.major = major;
  block.minor = minor;
  block.param1 = p1;
  block.param2 = p2;
  block.data = data;
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_chan* channel = device->fn->open_channel(device, chan_control, &block);
  if (!channel) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  if (!wait) {
    channel->fn->close(channel);
    return 0;
  }
  const uint32_t signalled = waiter.event.Wait(WaitTimeout(waitMs));
  channel->fn->close(channel);
  waiter.event.Reset();
  if (signalled != 0 || !waiter.bReplied) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  switch (waiter.nResult) {
    case 0: return 0;
    case 1: return QvErrorCode(QVNET_ERROR_DEVICE_REFUSED);
    case 2: return QvErrorCode(QVNET_ERROR_CONTROL_STATUS2);
    default: return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  }
}

int32_t CDevControl::Reset(LoginHandle login, int32_t flag) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return -1;
  qvdvr_control_block block{};
  block.kind = kKindReset;
  block.minor = flag == 0 ? 1 : 0;
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_chan* channel = device->fn->open_channel(device, chan_control, &block);
  if (!channel) return -1;
  channel->fn->close(channel);
  return 0;
}

int32_t CDevControl::RebootDev(LoginHandle login) { return ControlRequest(login, 0, 1, 0, 0, 0, true, 2000); }
int32_t CDevControl::ShutDownDev(LoginHandle login) { return ControlRequest(login, 0, 2, 0, 0, 0, true, 200); }

int32_t CDevControl::GetDiskNo(LoginHandle login, int32_t index) {
  std::unique_ptr<uint8_t[]> buffer(new (std::nothrow) uint8_t[kDiskTableSize]());
  if (!buffer) return -1;
  uint32_t length = 0;
  const int32_t r = m_pManager->m_pDevConfig->QuerySysInfo(login, kSysInfoDisks, buffer.get(), kDiskTableSize,
                                                           &length, 2000);
  if (r < 0 || length > kDiskTableSize) return -1;
  return DiskNumberAt(buffer.get(), length, index);
}

int32_t CDevControl::DiskNumberAt(const uint8_t* table, uint32_t length, int32_t index) {
  if (!table || length < 4) return -1;
  const uint32_t count = GetU32(table);
  uint32_t start = 0;
  if (length >= 144 && count == (length - 144) / kDiskEntry) {
    start = 144;
  } else if (length >= 288 && count == (length - 288) / kDiskEntry) {
    start = 288;
  } else {
    return -1;
  }
  if (index < 0 || static_cast<uint32_t>(index) >= count) return -1;
  const uint64_t at = start + static_cast<uint64_t>(index) * kDiskEntry + 44;
  if (at + 4 > length) return -1;
  return static_cast<int32_t>(GetU32(table + at));
}

int32_t CDevControl::DiskOperation(LoginHandle login, const uint32_t* words, int32_t waitMs) {
  const int32_t disk = GetDiskNo(login, static_cast<int32_t>(words[1]));
  if (disk < 0) return QvErrorCode(QVNET_ERROR_NO_SUCH_DISK);
  uint32_t caps[10] = {};
  uint32_t length = 0;
  const int32_t r = m_pManager->m_pDevConfig->QuerySystemInfo(login, 321, caps, sizeof caps, &length, waitMs);
  const uint32_t p1 = (r != 0 && caps[0] != 0) ? (static_cast<uint32_t>(disk) & 15) : static_cast<uint32_t>(disk);
  return ControlRequest(login, 0, 3, p1, words[2], disk, true, waitMs);
}

int32_t CDevControl::Partition(LoginHandle login, const uint32_t* words, int32_t waitMs) {
  uint32_t caps[10] = {};
  uint32_t length = 0;
  const int32_t r = m_pManager->m_pDevConfig->QuerySystemInfo(login, 321, caps, sizeof caps, &length, waitMs);
  if (r <= 0) return -1;
  if (static_cast<int32_t>(caps[0]) <= 0) return QvErrorCode(QVNET_ERROR_CTRL_UNSUPPORTED);
  const uint32_t n = words[0];
  if (static_cast<int32_t>(caps[1]) < static_cast<int32_t>(n)) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const int32_t disk = GetDiskNo(login, static_cast<int32_t>(words[1]));
  if (disk < 0) return QvErrorCode(QVNET_ERROR_NO_SUCH_DISK);
  char text[kPartitionText] = {};
  size_t used = 0;
  for (uint32_t i = 0; i < n; ++i) {
    char line[32];
    const int len = std::snprintf(line, sizeof line, "PartSize:%d\r\n", static_cast<int32_t>(words[2 + i]));
    // Sizes that would overflow the text are refused rather than cut.
    if (len < 0 || used + static_cast<size_t>(len) + 2 >= sizeof text) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
    std::memcpy(text + used, line, static_cast<size_t>(len));
    used += static_cast<size_t>(len);
  }
  std::memcpy(text + used, "\r\n", 2);
  return ControlRequest(login, 0, 3, static_cast<uint32_t>(disk) & 15, 6, reinterpret_cast<intptr_t>(text), true,
                        waitMs);
}

int32_t CDevControl::RecordFileRequest(LoginHandle login, const QVNET_RECORDFILE_INFO* info) {
  const uint8_t* e = reinterpret_cast<const uint8_t*>(info);
  uint8_t rec[28] = {};
  uint8_t b0 = static_cast<uint8_t>(info->ch & 15);
  if (e[192] != 4) b0 = static_cast<uint8_t>(b0 | (2u << 4) | ((e[192] & 3u) << 6));
  rec[0] = b0;
  PutU32(rec + 4, PackDateTime(info->starttime));
  PutU32(rec + 8, PackDateTime(info->endtime));
  PutU32(rec + 12, info->size);
  std::memcpy(rec + 16, e + 188, 4);
  rec[20] = e[184];
  rec[21] = e[194];
  rec[22] = e[193];
  char ability[2048] = {};
  uint32_t length = 0;
  const int32_t r = m_pManager->m_pDevConfig->QuerySystemInfo(login, kSysInfoAbilityList, ability, sizeof ability,
                                                              &length, 1000);
  const uint32_t word88 = GetU32(reinterpret_cast<const uint8_t*>(ability) + 88);
  rec[27] = (r >= 0 && length >= 1 && word88 != 0) ? 1 : 0;
  return ControlRequest(login, 13, 0, 0, 0, reinterpret_cast<intptr_t>(rec), false, 0);
}

int32_t CDevControl::RecordFileList(LoginHandle login, const uint8_t* param, int32_t waitMs) {
  const int32_t n = static_cast<int32_t>(GetU32(param + 32));
  if (n <= 0 || param[0] == 0) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  // The body has room for 1024 entries; more are refused, not cut.
  if (static_cast<uint32_t>(n) > kRecordFileListEntries) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::unique_ptr<uint8_t[]> body(new (std::nothrow) uint8_t[kRecordFileListBody]());
  if (!body) return -1;
  std::memcpy(body.get(), param, strnlen(reinterpret_cast<const char*>(param), 32));
  PutU32(body.get() + 32, static_cast<uint32_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    QVNET_RECORDFILE_INFO info;
    std::memcpy(&info, param + 36 + kRecordInfoSize * static_cast<size_t>(i), sizeof info);
    const uint8_t* e = reinterpret_cast<const uint8_t*>(&info);
    uint8_t* out = body.get() + 36 + 36 * static_cast<size_t>(i);
    PutU32(out, info.ch);
    out[4] = e[192];
    PutU32(out + 8, PackDateTime(info.starttime));
    PutU32(out + 12, PackDateTime(info.endtime));
    PutU32(out + 16, info.size);
    std::memcpy(out + 20, e + 184, 4);
    std::memcpy(out + 24, e + 188, 4);
    PutU32(out + 28, e[194]);
    PutU32(out + 32, e[193]);
  }
  const int32_t r = m_pManager->m_pDecoderDevice->TextSetup(login, kTextDevControlA, body.get(), waitMs);
  return r < 0 ? -1 : 1;
}

int32_t CDevControl::ControlDevice(LoginHandle login, int32_t type, void* param, int32_t waitMs) {
  if (type >= 3 && type <= 42) return ControlRequest(login, 1, static_cast<uint32_t>(type - 3), 0, 0, 0, false, 0);
  const uint32_t* words = static_cast<const uint32_t*>(param);
  switch (type) {
    case 2:
      if (!param) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
      if (m_pManager->CheckLoginHandle(login, 0) != 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
      return DiskOperation(login, words, waitMs);
    case 201:
      if (!param) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
      if (m_pManager->CheckLoginHandle(login, 0) != 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
      return RecordFileRequest(login, static_cast<const QVNET_RECORDFILE_INFO*>(param));
    case 202:
      if (!param) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
      if (m_pManager->CheckLoginHandle(login, 0) != 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
      return Partition(login, words, waitMs);
    case 203: {
      if (!param) return -1;
      char reply[1024] = {};
      uint32_t length = 0;
      int32_t r = m_pManager->m_pDecoderDevice->TextQuery(login, kTextState24, nullptr, reply, sizeof reply, &length,
                                                          waitMs);
      if (r < 0 || length == 0) return -1;
      char body[16] = {};
      std::snprintf(body, sizeof body, "%u", words[0]);
      std::memset(reply, 0, sizeof reply);
      length = 0;
      r = m_pManager->m_pDecoderDevice->TextQuery(login, kTextDevControlStep2, body, reply, sizeof reply, &length,
                                                  waitMs);
      return (r >= 0 && length > 0) ? 1 : -1;
    }
    case 208:
      if (!param) return -1;
      return RecordFileList(login, static_cast<const uint8_t*>(param), waitMs);
    case 209: {
      if (!param || static_cast<const char*>(param)[0] == 0) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
      const int32_t r = m_pManager->m_pDecoderDevice->TextSetup(login, kTextDevControlB, param, waitMs);
      return r < 0 ? -1 : 1;
    }
    default:
      break;
  }
  const ControlType* t = FindControlType(type);
  if (!t) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  if (t->readsParam && !param) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const uint32_t minor = t->minor >= 0 ? static_cast<uint32_t>(t->minor) : words[-t->minor - 1];
  const uint32_t p1 = t->p1Word >= 0 ? words[t->p1Word] : 0;
  const uint32_t p2 = t->p2Word >= 0 ? words[t->p2Word] : 0;
  intptr_t data = 0;
  if (t->data == 1) data = reinterpret_cast<intptr_t>(param);
  if (t->data == 2) static_cast<char*>(param)[15] = 0;
  if (t->data == 2) data = reinterpret_cast<intptr_t>(param);
  return ControlRequest(login, static_cast<uint32_t>(t->major), minor, p1, p2, data, t->waits, waitMs);
}

int32_t CDevControl::MakeKeyFrame(LoginHandle login, int32_t channel, int32_t stream) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  CReplyWaiter waiter;
  waiter.nResult = 0;
  qvdvr_setup_block block{};
  block.callback = SetupResultCallBack;
  block.user = &waiter;
  block.word8 = static_cast<uint32_t>(channel);
  block.kind = kSetupKeyFrame;
  block.args2.b[24] = static_cast<uint8_t>(stream);  // offset 328
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_chan* ch = device->fn->open_channel(device, chan_setup, &block);
  if (!ch) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  ch->fn->close(ch);
  return waiter.nResult == 0 ? 0 : QvErrorCode(QVNET_ERROR_BAD_REPLY);
}

int32_t CDevControl::SetMaxFlux(LoginHandle login, uint16_t value) {
  if (m_pManager->CheckLoginHandle(login, 0) != 0) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  CReplyWaiter waiter;
  waiter.nResult = -1;
  qvdvr_setup_block block{};
  block.callback = SetupResultCallBack;
  block.user = &waiter;
  block.kind = kSetupMaxFlux;
  std::memcpy(&block.args2.b[26], &value, 2);  // offset 330
  qvdvr_dev* device = LoginToDevice(login);
  qvdvr_chan* ch = device->fn->open_channel(device, chan_setup, &block);
  if (!ch) return QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
  const uint32_t signalled = waiter.event.Wait(200);
  ch->fn->close(ch);
  if (signalled != 0) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  return waiter.nResult == 0 ? 0 : QvErrorCode(QVNET_ERROR_BAD_REPLY);
}

int32_t CDevControl::Uninit() {
  const auto all = [](const void*) { return true; };
  const bool serial = devctl::CloseTaken(devctl::Take(m_csTransCom, m_lstTransCom, all));
  const bool upgrades = devctl::CloseTaken(devctl::Take(m_csUpgrade, m_lstUpgrade, all));
  return serial && upgrades ? 0 : -1;
}

int32_t CDevControl::CloseDevice(LoginHandle login) {
  const auto of = [login](const auto* rec) { return rec->login == login; };
  const bool serial = devctl::CloseTaken(devctl::Take(m_csTransCom, m_lstTransCom, of));
  const bool upgrades = devctl::CloseTaken(devctl::Take(m_csUpgrade, m_lstUpgrade, of));
  return serial && upgrades ? 0 : -1;
}
