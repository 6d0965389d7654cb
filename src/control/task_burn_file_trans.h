// The file-transfer task of the task thread: sends a local file to the device over a
// plain connection the device opened for it, one 1024-byte piece per tick.
#ifndef QV_CONTROL_TASK_BURN_FILE_TRANS_H
#define QV_CONTROL_TASK_BURN_FILE_TRANS_H

#include <cstdint>
#include <cstdio>

#include "control/dynamic_thread.h"
#include "engine/qvdvr.h"
#include "qvnetsdk.h"

class CManager;

class CTaskBurnFileTrans : public CTask {
 public:
  CTaskBurnFileTrans() = default;
  // 1, or -1 (nothing opened) when the manager, path, address or callback is missing
  // or the address is longer than 47 characters.
  int32_t Init(CManager* manager, const char* path, uint32_t total, const char* address, uint32_t port,
               QVNET_FILE_TRANS_CALLBACK callback, QVNET_USER user, int32_t connectTimeoutMs);
  int32_t Execute() override;
  int32_t Connect() override;
  int32_t IsConnected() override { return m_bConnected ? 1 : 0; }
  int32_t Finish() override;
  int32_t IsFinished() override { return m_bFinished ? 1 : 0; }

  // The size of one piece.
  static constexpr uint32_t kPiece = 1024;

 protected:
  ~CTaskBurnFileTrans() override;

 private:
  // Reports to the host, with a reference on the task around the call.
  void Report(int32_t status);
  // The one end report: 0 (done), -2 or -3; nothing after it.
  void End(int32_t status);

  FILE* m_pFile = nullptr;
  char m_szAddress[48] = {};
  uint32_t m_nPort = 0;
  int32_t m_nConnectTimeout = 500;
  QVNET_FILE_TRANS_CALLBACK m_pCallback = nullptr;
  QVNET_USER m_dwUser = 0;
  uint32_t m_nSent = 0;
  uint32_t m_nTotal = 0;
  CManager* m_pManager = nullptr;
  qvdvr_engine* m_pEngine = nullptr;
  intptr_t m_hConnection = 0;
  bool m_bConnected = false;
  bool m_bFinished = false;
  bool m_bComplete = false;  // the whole file was sent
  bool m_bEnded = false;     // the end was reported
};

#endif  // QV_CONTROL_TASK_BURN_FILE_TRANS_H
