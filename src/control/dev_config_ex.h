// Extended configuration: commands 37 to 72, configuration files, the device log
// query, device search and configuration over the network, file transfer.
#ifndef QV_CONTROL_DEV_CONFIG_EX_H
#define QV_CONTROL_DEV_CONFIG_EX_H

#include <atomic>
#include <cstdint>

#include "control/sub_conn_reply.h"
#include "core/login_handles.h"
#include "engine/qvdvr.h"
#include "media/live_blocks.h"

class CManager;

class CDevConfigEx {
 public:
  explicit CDevConfigEx(CManager* manager) : m_pManager(manager) {}
  CDevConfigEx(const CDevConfigEx&) = delete;
  CDevConfigEx& operator=(const CDevConfigEx&) = delete;

  // Start of the library: runs Uninit; 0 or more is success.
  int32_t Init() { return Uninit(); }
  // Closes every configuration export and import task; 0, or negative when a close
  // failed. No task runs yet.
  int32_t Uninit() { return 0; }
  // Logout of a device: stops its export and import tasks; 0 or more is success.
  int32_t CloseDevice(LoginHandle login) {
    (void)login;
    return 0;
  }

  // ---- Sub-connections (dev_config_ex_subconn.cpp) ----------------------------
  // Where the sub-connection of stream number `number` goes and with which timing:
  // fills the target address, port and connection id and the network settings of
  // *param (whose connection type and kind the caller set). Protocol-6 devices lend
  // the sub-connection in answer to request 277; older ones are served from their
  // connection record, a mapped one (connection type 2) at the address of
  // `addressChoice` 0, 1 or 2. 0; QVNET_ERROR_INVALID_ARG (null login or record, or a
  // mapped type-2 device with another choice), _SUBCONN_INFO (the request failed or
  // was answered empty), _BAD_REPLY (a key missing or out of range). The caller holds
  // the login.
  int32_t GetSubConnParam(LoginHandle login, int32_t number, CSubConnParam* param, int32_t addressChoice);
  // Gives a lent connection id back (request 278 on protocol-6 devices): that
  // request's result; 0 for older devices; QVNET_ERROR_INVALID_ARG for a null login.
  int32_t ReleaseSubConn(LoginHandle login, int32_t connId);
  // The three mapped addresses of the device's network configuration block into the
  // first three entries of a connection record (the type is left alone), or its own
  // address into one entry. The query's result (0 or more); QVNET_ERROR_INVALID_ARG for
  // null arguments; QVNET_ERROR_GETCFG_NET when the block cannot be read or is not 88,
  // 96 or 164 bytes long.
  int32_t GetNetCfgAddresses(LoginHandle login, qvdvr_conn_info* out);
  int32_t GetNetCfgAddress(LoginHandle login, CNetCfgAddress* out);
  // Releases asked for since the module was built (tests count them).
  int32_t GetReleaseCountForTest() const { return m_nReleases.load(); }

  CManager* Manager() const { return m_pManager; }

 private:
  // Reads the network configuration block into block (164 bytes): its length, or a
  // negative code.
  int32_t ReadNetCfgBlock(LoginHandle login, uint8_t* block, uint32_t* length);

  CManager* m_pManager;
  std::atomic<int32_t> m_nReleases{0};
};

#endif  // QV_CONTROL_DEV_CONFIG_EX_H
