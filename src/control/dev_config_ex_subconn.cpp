// Sub-connection parameters of media streams and the network-configuration reads of
// mapped devices.
#include <cstring>

#include "config/dev_config.h"
#include "config/text_request.h"
#include "control/dev_config_ex.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

// Reply buffer of request 277.
constexpr uint32_t kSubConnReplySize = 512;
// Network configuration block (configuration type 2).
constexpr uint32_t kNetCfgType = 2;
// Longest device address text taken from the engine.
constexpr size_t kDeviceTextLimit = 256;

// Copies a text of at most `limit` bytes (it need not be terminated there) into a
// field of `size` bytes, always terminated.
void CopyText(char* field, size_t size, const char* text, size_t limit) {
  std::memset(field, 0, size);
  if (text == nullptr) return;
  size_t n = strnlen(text, limit);
  if (n > size - 1) n = size - 1;
  std::memcpy(field, text, n);
}

// A port plus the stream number, as a 32-bit word that wraps (both come from outside
// and may lie anywhere in the signed range).
int32_t PortPlus(int32_t port, int32_t number) {
  return static_cast<int32_t>(static_cast<uint32_t>(port) + static_cast<uint32_t>(number));
}

uint32_t ProtocolVersion(qvdvr_dev* device) {
  uint32_t version = 0;
  if (device->fn->get_info(device, info_protocol_version, &version) == 0) version = 0;
  return version;
}

const char* DeviceAddress(qvdvr_dev* device) {
  return device->fn->get_ip != nullptr ? device->fn->get_ip(device) : nullptr;
}

// An address field of the connection record that names no address.
bool NoAddress(const char* field, size_t size) {
  const size_t n = strnlen(field, size);
  return n == 0 || (n == 7 && std::memcmp(field, "0.0.0.0", 7) == 0);
}

}  // namespace

int32_t CDevConfigEx::GetSubConnParam(LoginHandle login, int32_t number, CSubConnParam* param,
                                      int32_t addressChoice) {
  if (login == 0 || param == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  qvdvr_dev* device = LoginToDevice(login);
  QVNET_NETWORK_PARAM settings;
  std::memset(&settings, 0, sizeof settings);
  m_pManager->GetNetworkParam(&settings);
  param->nBufferSize = settings.nBufferSize;
  param->nConnectTime = settings.nConnectTime;
  param->nTryTimes = settings.nTryTimes;
  param->nWaitTime = settings.nWaitTime;

  if (ProtocolVersion(device) >= 6) {
    // The device lends the sub-connection itself.
    char reply[kSubConnReplySize];
    uint32_t length = 0;
    const int32_t r = TextQueryNumber(m_pManager, login, kTextSubConnOpen, static_cast<uint32_t>(param->nConnType),
                                      reply, sizeof reply, &length, settings.nConnInfoTime);
    if (r < 0 || length == 0) return QvErrorCode(QVNET_ERROR_SUBCONN_INFO);
    CSubConnReply lent;
    const int32_t parsed = ParseSubConnReply(reply, length, &lent);
    if (parsed < 0) {
      // An id the device named is lent even when the rest of the answer is of no use.
      int32_t connId = 0;
      if (ReadSubConnId(reply, length, &connId)) ReleaseSubConn(login, connId);
      return parsed;
    }
    if (std::strcmp(lent.szAddress, "0.0.0.0") == 0)
      CopyText(param->szAddress, sizeof param->szAddress, DeviceAddress(device), kDeviceTextLimit);
    else
      CopyText(param->szAddress, sizeof param->szAddress, lent.szAddress, sizeof lent.szAddress);
    param->nPort = param->nConnType == 2 ? PortPlus(lent.nPort, number) : lent.nPort;
    param->nConnId = lent.nConnId;
    return 0;
  }

  qvdvr_conn_info record;
  std::memset(&record, 0, sizeof record);
  device->fn->get_info(device, info_conn_info, &record);
  const char* deviceIp = DeviceAddress(device);

  switch (param->nConnType) {
    case 1:
      if (deviceIp != nullptr)
        CopyText(param->szAddress, sizeof param->szAddress, deviceIp, kDeviceTextLimit);
      else
        CopyText(param->szAddress, sizeof param->szAddress, record.address1, sizeof record.address1);
      param->nPort = record.port1;
      param->nConnId = number;
      break;
    case 2: {
      uint32_t mapped = 0;
      if (device->fn->get_info(device, info_nat_map, &mapped) == 0) mapped = 0;
      if (mapped == 0 || addressChoice == 0) {
        CopyText(param->szAddress, sizeof param->szAddress, record.address1, sizeof record.address1);
        param->nPort = PortPlus(record.port1, number);
      } else if (addressChoice == 1) {
        // A second address the record leaves unset falls back to the first.
        if (NoAddress(record.address2, sizeof record.address2) && record.port2 == 0) {
          CopyText(param->szAddress, sizeof param->szAddress, record.address1, sizeof record.address1);
          param->nPort = PortPlus(record.port1, number);
        } else {
          CopyText(param->szAddress, sizeof param->szAddress, record.address2, sizeof record.address2);
          param->nPort = PortPlus(record.port2, number);
        }
      } else if (addressChoice == 2) {
        CopyText(param->szAddress, sizeof param->szAddress, record.address3, sizeof record.address3);
        param->nPort = PortPlus(record.port3, number);
      } else {
        return QvErrorCode(QVNET_ERROR_INVALID_ARG);
      }
      param->nConnId = number;
      break;
    }
    case 3:
      if (deviceIp != nullptr) CopyText(param->szAddress2, sizeof param->szAddress2, deviceIp, kDeviceTextLimit);
      param->nPort = device->fn->get_port(device);
      param->nConnId = number;
      break;
    default:
      if (deviceIp != nullptr) CopyText(param->szAddress, sizeof param->szAddress, deviceIp, kDeviceTextLimit);
      param->nPort = device->fn->get_port(device);
      param->nConnId = number;
      break;
  }
  return 0;
}

int32_t CDevConfigEx::ReleaseSubConn(LoginHandle login, int32_t connId) {
  if (login == 0) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  m_nReleases.fetch_add(1);
  qvdvr_dev* device = LoginToDevice(login);
  if (ProtocolVersion(device) < 6) return 0;
  return TextSetupNumber(m_pManager, login, kTextSubConnClose, static_cast<uint32_t>(connId),
                         m_pManager->m_nConnInfoTime.load());
}

int32_t CDevConfigEx::ReadNetCfgBlock(LoginHandle login, uint8_t* block, uint32_t* length) {
  std::memset(block, 0, kNetCfgBlockMax);
  *length = 0;
  const int32_t r = m_pManager->m_pDevConfig->QueryConfig(login, kNetCfgType, 0, block, kNetCfgBlockMax, length,
                                                         m_pManager->m_nDevInfoTime.load());
  if (r < 0 || !IsNetCfgBlockLength(*length)) return QvErrorCode(QVNET_ERROR_GETCFG_NET);
  return r;
}

int32_t CDevConfigEx::GetNetCfgAddresses(LoginHandle login, qvdvr_conn_info* out) {
  if (login == 0 || out == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  uint8_t block[kNetCfgBlockMax];
  uint32_t length = 0;
  const int32_t r = ReadNetCfgBlock(login, block, &length);
  if (r < 0) return r;
  ReadNetCfgAddresses(block, length, out);
  return r;
}

int32_t CDevConfigEx::GetNetCfgAddress(LoginHandle login, CNetCfgAddress* out) {
  if (login == 0 || out == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  uint8_t block[kNetCfgBlockMax];
  uint32_t length = 0;
  const int32_t r = ReadNetCfgBlock(login, block, &length);
  if (r < 0) return r;
  ReadNetCfgAddress(block, length, out);
  return r;
}
