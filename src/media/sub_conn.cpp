#include "media/sub_conn.h"

#include <atomic>
#include <cstring>

#include "core/last_error.h"
#include "core/manager.h"
#include "platform/debug_output.h"

namespace {

std::atomic<int32_t> g_releases{0};

// Copies a text of at most `limit` bytes (it need not be terminated there) into a
// field of `size` bytes, always terminated.
void CopyText(char* field, size_t size, const char* text, size_t limit) {
  std::memset(field, 0, size);
  if (text == nullptr) return;
  size_t n = strnlen(text, limit);
  if (n > size - 1) n = size - 1;
  std::memcpy(field, text, n);
}

// A port of the connection record plus the stream number, as a 32-bit word that
// wraps (both come from outside and may lie anywhere in the signed range).
int32_t PortPlus(int32_t port, int32_t number) {
  return static_cast<int32_t>(static_cast<uint32_t>(port) + static_cast<uint32_t>(number));
}

}  // namespace

int32_t MediaGetSubConnParam(CManager& manager, LoginHandle login, int32_t number, CSubConnParam* param,
                             int32_t addressChoice) {
  if (login == 0 || param == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  qvdvr_dev* device = LoginToDevice(login);
  param->nBufferSize = manager.m_nBufferSize.load();
  param->nConnectTime = manager.m_nConnectTime.load();
  param->nTryTimes = manager.m_nTryTimes.load();
  param->nWaitTime = manager.m_nWaitTime.load();

  uint32_t version = 0;
  if (device->fn->get_info(device, info_protocol_version, &version) == 0) version = 0;
  if (version >= 6) {
    // Newer devices name the sub-connection themselves, in answer to a text request
    // that this build does not send yet.
    QvDebugOutput("MediaGetSubConnParam: sub-connection query of protocol 6 devices is not available\n");
    return QvErrorCode(QVNET_ERROR_SUBCONN_INFO);
  }

  qvdvr_conn_info record;
  std::memset(&record, 0, sizeof record);
  device->fn->get_info(device, info_conn_info, &record);
  const char* deviceIp = device->fn->get_ip != nullptr ? device->fn->get_ip(device) : nullptr;
  const size_t kTextLimit = 256;

  switch (param->nConnType) {
    case 1:
      if (deviceIp != nullptr)
        CopyText(param->szAddress, sizeof param->szAddress, deviceIp, kTextLimit);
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
        param->nConnId = number;
      } else if (addressChoice == 1) {
        const int32_t port = PortPlus(record.port2, number);
        if (strncmp(record.address2, "0.0.0.0", sizeof record.address2) == 0 && port == 0) {
          CopyText(param->szAddress, sizeof param->szAddress, record.address1, sizeof record.address1);
          param->nPort = PortPlus(record.port1, number);
        } else {
          CopyText(param->szAddress, sizeof param->szAddress, record.address2, sizeof record.address2);
          param->nPort = port;
        }
        param->nConnId = number;
      } else if (addressChoice == 2) {
        CopyText(param->szAddress, sizeof param->szAddress, record.address3, sizeof record.address3);
        param->nPort = PortPlus(record.port3, number);
        param->nConnId = number;
      }
      break;
    }
    case 3:
      if (deviceIp != nullptr) CopyText(param->szAddress2, sizeof param->szAddress2, deviceIp, kTextLimit);
      param->nPort = device->fn->get_port(device);
      param->nConnId = number;
      break;
    default:
      if (deviceIp != nullptr) CopyText(param->szAddress, sizeof param->szAddress, deviceIp, kTextLimit);
      param->nPort = device->fn->get_port(device);
      param->nConnId = number;
      break;
  }
  return 0;
}

int32_t MediaReleaseSubConn(CManager& manager, qvdvr_dev* device, int32_t connId) {
  (void)manager;
  (void)connId;
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  g_releases.fetch_add(1, std::memory_order_relaxed);
  // Only devices of protocol 6 and later are told; their sub-connections are not
  // opened by this build (see MediaGetSubConnParam).
  return 0;
}

int32_t MediaGetNetCfgAddresses(CManager& manager, LoginHandle login, qvdvr_conn_info* out) {
  (void)manager;
  if (login == 0 || out == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  // The network configuration query is not available to this build.
  return QvErrorCode(QVNET_ERROR_GETCFG_NET);
}

int32_t MediaSubConnReleasesForTest() { return g_releases.load(std::memory_order_relaxed); }
