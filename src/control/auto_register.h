// Registration of devices with central servers: the device connects out to a
// server, registers, reports and drops its connections (text requests 266 to 268,
// 277 and 278).
#ifndef QV_CONTROL_AUTO_REGISTER_H
#define QV_CONTROL_AUTO_REGISTER_H

#include <cstdint>

#include "core/login_handles.h"
#include "qvnetsdk.h"

class CManager;

class CAutoRegister {
 public:
  explicit CAutoRegister(CManager* manager) : m_pManager(manager) {}
  CAutoRegister(const CAutoRegister&) = delete;
  CAutoRegister& operator=(const CAutoRegister&) = delete;

  // Start of the library: runs Uninit; 0 or more is success.
  int32_t Init() { return Uninit(); }
  // Nothing to release; returns 0.
  int32_t Uninit() { return 0; }

  // The connection id (above 0) or 0. Addresses of at most 15 characters.
  int32_t ControlConnectServer(LoginHandle login, const char* address, uint16_t port, int32_t timeMs);
  // 0 or more, or QVNET_ERROR_INVALID_ARG, _QUERY_REG_SERVER, _BAD_REPLY, or the last
  // detail request's error.
  int32_t QueryControlRegServerInfo(LoginHandle login, QVNET_REG_SERVER_INFO* info, int32_t timeMs);
  int32_t ControlRegisterServer(LoginHandle login, int32_t param, int32_t timeMs);
  int32_t ControlDisconnectRegServer(LoginHandle login, int32_t connId);

  // The reply readers (also for the fuzz target): the values of every occurrence of
  // key in reply order, at most max; and one detail reply into an entry (false when a
  // key is missing).
  static int32_t ReadValues(const char* reply, uint32_t length, const char* key, char (*out)[64], int32_t max);
  static bool ReadDetail(const char* reply, uint32_t length, QVNET_REG_SERVER_ENTRY* entry);

  CManager* Manager() const { return m_pManager; }

 private:
  CManager* m_pManager;
};

#endif  // QV_CONTROL_AUTO_REGISTER_H
