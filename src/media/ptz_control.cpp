// Pan-tilt-zoom control of CRealPlay. A command is a nine-word block handed to a
// control channel that is closed again at once. Moving commands are stored, one per
// login and channel, and sent again every 100 ms by the module's timer until the host
// stops them. The timer sends from a copy of the list taken under the repeat lock, so
// host calls never wait behind device calls and the repeat lock is never held across
// the device-list lock.
#include <vector>

#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "media/real_play.h"

namespace {

constexpr int32_t kInvalidHandle = QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
constexpr int32_t kInvalidArg = QvErrorCode(QVNET_ERROR_INVALID_ARG);
constexpr int32_t kOpenChannel = QvErrorCode(QVNET_ERROR_OPEN_CHANNEL);
constexpr int32_t kTimerStart = QvErrorCode(QVNET_ERROR_TIMER_START);
constexpr uint32_t kRepeatPeriodMs = 100;
constexpr uint32_t kCommandKind = 2;  // word 3 of every block
constexpr uint32_t kPresetCommand = 51;  // QVPTZControlEx: sent once with full 32-bit words

// The device code of a host command; false for a command outside the table.
bool DeviceCode(uint32_t command, uint32_t* code) {
  if (command <= 5 || command == 14 || command == 68) {
    *code = command;
    return true;
  }
  switch (command) {
    case 6: *code = 7; return true;
    case 7: *code = 8; return true;
    case 8: *code = 9; return true;
    case 9: *code = 10; return true;
    case 10: *code = 16; return true;
    case 11: *code = 17; return true;
    case 12: *code = 18; return true;
    case 13: *code = 15; return true;
    default: return false;
  }
}

bool QVRepeats(uint32_t command) {
  return command <= 9 || (command >= 32 && command <= 35) || (command >= 112 && command <= 127);
}

std::array<uint32_t, 9> Block(int32_t channel, uint32_t code, uint32_t p5, uint32_t p6, uint32_t p7,
                              uint32_t stop) {
  return {0, 0, static_cast<uint32_t>(channel), kCommandKind, code, p5, p6, p7, stop};
}

}  // namespace

int32_t CRealPlay::SendPTZCommand(LoginHandle login, const std::array<uint32_t, 9>& block, int32_t sendOnce,
                                  int32_t resend) {
  // A reference for the device call: a logout meanwhile cannot free the device. A
  // repeated command is kept for the device until its logout: a device being logged
  // out takes no command, and a repetition is listed before its logout drops them.
  if (m_pManager->CheckLoginHandle(login, 1) != 0) return kInvalidHandle;
  CDeviceOpen opening(*m_pManager, login);
  if (opening.Refused()) {
    m_pManager->ReleaseLoginHandle(login);
    return opening.Result();
  }
  qvdvr_dev* device = LoginToDevice(login);
  // The nine words go out as the engine's control block (no reply callback).
  qvdvr_control_block request{};
  request.channel = block[2];
  request.kind = block[3];
  request.major = block[4];
  request.minor = block[5];
  request.param1 = block[6];
  request.param2 = block[7];
  request.data = static_cast<intptr_t>(block[8]);
  qvdvr_chan* channel = device->fn->open_channel(device, chan_control, &request);
  if (channel != nullptr) channel->fn->close(channel);
  m_pManager->ReleaseLoginHandle(login);
  if (channel == nullptr) return kOpenChannel;
  if (sendOnce != 0 || resend != 0) return 0;

  COSAutoLock lock(m_csPTZRepeat);
  auto it = m_lstPTZRepeat.begin();
  for (; it != m_lstPTZRepeat.end(); ++it)
    if (it->login == login && it->block[2] == block[2]) break;
  if (it != m_lstPTZRepeat.end() && it->block[4] == block[4]) {
    it->block[5] = block[5];
    it->block[6] = block[6];
    it->block[7] = block[7];
    return 0;
  }
  if (it != m_lstPTZRepeat.end()) m_lstPTZRepeat.erase(it);
  m_lstPTZRepeat.push_back(PTZRepeat{login, block});
  if (!m_bPTZTimerRunning) {
    if (m_ptzTimer.Start(kRepeatPeriodMs, &CRealPlay::PTZTimerCallBack, reinterpret_cast<uintptr_t>(this)) != 1)
      return kTimerStart;  // the entry stays; the next new command tries again
    m_bPTZTimerRunning = true;
  }
  return 0;
}

int32_t CRealPlay::StopPTZRepeat(LoginHandle login, int32_t channel) {
  COSAutoLock lock(m_csPTZRepeat);
  for (auto it = m_lstPTZRepeat.begin(); it != m_lstPTZRepeat.end(); ++it) {
    if (it->login == login && it->block[2] == static_cast<uint32_t>(channel)) {
      m_lstPTZRepeat.erase(it);
      return 0;
    }
  }
  return kInvalidHandle;
}

void CRealPlay::ResendPTZRepeat() {
  std::vector<PTZRepeat> copy;
  {
    COSAutoLock lock(m_csPTZRepeat);
    copy.assign(m_lstPTZRepeat.begin(), m_lstPTZRepeat.end());
  }
  for (const PTZRepeat& r : copy) SendPTZCommand(r.login, r.block, 0, 1);
}

uint32_t CRealPlay::PTZTimerCallBack(uintptr_t user) {
  if (user == 0) return 0;
  try {
    reinterpret_cast<CRealPlay*>(user)->ResendPTZRepeat();
  } catch (...) {
  }
  return 0;
}

void CRealPlay::DropPTZRepeats(LoginHandle login) {
  bool stopTimer = false;
  {
    COSAutoLock lock(m_csPTZRepeat);
    for (auto it = m_lstPTZRepeat.begin(); it != m_lstPTZRepeat.end();) {
      if (login == 0 || it->login == login)
        it = m_lstPTZRepeat.erase(it);
      else
        ++it;
    }
    if (login == 0 && m_bPTZTimerRunning) {
      m_bPTZTimerRunning = false;
      stopTimer = true;
    }
  }
  // Outside the lock: the timer's callback may be waiting for it.
  if (stopTimer) m_ptzTimer.Stop();
}

size_t CRealPlay::GetPTZRepeatCount() {
  COSAutoLock lock(m_csPTZRepeat);
  return m_lstPTZRepeat.size();
}

int32_t CRealPlay::PTZControl(LoginHandle login, int32_t channel, uint32_t command, uint32_t step, int32_t stop) {
  uint32_t code;
  if (!DeviceCode(command, &code)) return -1;
  if (stop != 0) return StopPTZRepeat(login, channel);  // nothing goes to the device
  const bool stepFirst = command == 13 || command == 14 || command == 68;
  return SendPTZCommand(login, Block(channel, code, stepFirst ? step : 0, stepFirst ? 0 : step, 0, 0),
                        command <= 9 ? 0 : 1, 0);
}

int32_t CRealPlay::QVPTZControl(LoginHandle login, int32_t channel, uint32_t command, uint8_t p1, uint8_t p2,
                                uint8_t p3, int32_t stop) {
  if (command == kPresetCommand || command >= 128) return kInvalidArg;
  uint32_t code;
  if (!DeviceCode(command, &code)) code = command;  // passed to the device unchanged
  const bool repeats = QVRepeats(command);
  if (stop == 0) return SendPTZCommand(login, Block(channel, code, p1, p2, p3, 0), repeats ? 0 : 1, 0);
  const int32_t result = StopPTZRepeat(login, channel);
  if (repeats) {
    const int32_t sent = SendPTZCommand(login, Block(channel, code, 0, 0, 0, 1), 1, 0);
    if (sent == kOpenChannel) return sent;
  }
  return result;
}

int32_t CRealPlay::QVPTZControlEx(LoginHandle login, int32_t channel, uint32_t command, uint32_t p1, uint32_t p2,
                                  uint32_t p3, uint32_t p4) {
  if (command == kPresetCommand) return SendPTZCommand(login, Block(channel, command, p1, p2, p3, 0), 1, 0);
  return QVPTZControl(login, channel, command, static_cast<uint8_t>(p1), static_cast<uint8_t>(p2),
                      static_cast<uint8_t>(p3), static_cast<int32_t>(p4));
}
