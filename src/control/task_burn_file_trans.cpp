// The file-transfer task. It runs on the task thread only; its fields are not shared.
#include "control/task_burn_file_trans.h"

#include <cstring>

#include "core/manager.h"

namespace {
constexpr int32_t kKindProgress = 41;
}

CTaskBurnFileTrans::~CTaskBurnFileTrans() {
  if (m_pEngine && m_hConnection > 0) m_pEngine->disconnect(m_hConnection);
  if (m_pFile) std::fclose(m_pFile);
}

int32_t CTaskBurnFileTrans::Init(CManager* manager, const char* path, uint32_t total, const char* address,
                                 uint32_t port, QVNET_FILE_TRANS_CALLBACK callback, QVNET_USER user,
                                 int32_t connectTimeoutMs) {
  // The callback is kept first so that a task refused here can still tell its host.
  m_pCallback = callback;
  m_dwUser = user;
  if (!manager || !path || !address || !callback) return -1;
  if (std::strlen(address) > 47) return -1;
  std::memcpy(m_szAddress, address, std::strlen(address) + 1);
  m_nPort = port;
  m_nTotal = total;
  m_nConnectTimeout = connectTimeoutMs;
  m_pManager = manager;
  m_pEngine = manager->GetEngine();
  m_pFile = std::fopen(path, "rb");
  return 1;
}

void CTaskBurnFileTrans::Report(int32_t status) {
  if (!m_pCallback || !AddRef()) return;
  m_pCallback(reinterpret_cast<QVNET_HANDLE>(static_cast<CTask*>(this)), kKindProgress, status, m_nSent, m_nTotal,
              m_dwUser);
  Release();
}

void CTaskBurnFileTrans::End(int32_t status) {
  if (m_bEnded) return;
  m_bEnded = true;
  Report(status);
}

int32_t CTaskBurnFileTrans::Connect() {
  if (!m_pFile) {
    m_bFinished = true;
    End(-2);
    return -1;
  }
  if (m_bEnded) return 0;  // a refused connection ended the transfer
  if (m_pEngine) m_hConnection = m_pEngine->connect(m_szAddress, static_cast<uint16_t>(m_nPort), m_nConnectTimeout);
  if (m_hConnection > 0) {
    m_bConnected = true;
    m_bFinished = false;
  } else {
    m_hConnection = 0;
    m_bConnected = false;
    m_bFinished = true;
    End(-3);
  }
  return m_bConnected ? 1 : 0;
}

int32_t CTaskBurnFileTrans::Execute() {
  if (!m_pFile) {
    m_bFinished = true;
    return -1;
  }
  if (m_bFinished) return 1;  // nothing more is sent or reported after the end
  char piece[kPiece];
  const size_t got = std::fread(piece, 1, sizeof piece, m_pFile);
  const bool last = got < sizeof piece;
  int32_t sent = static_cast<int32_t>(got);
  if (m_pEngine) sent = m_pEngine->send(m_hConnection, piece, static_cast<int32_t>(got));
  if (sent >= 0) {
    m_nSent += static_cast<uint32_t>(got);
    Report(1);
    if (last) {
      m_bFinished = true;
      m_bComplete = true;
    }
  } else {
    m_bFinished = true;
    End(-3);
  }
  return 1;
}

int32_t CTaskBurnFileTrans::Finish() {
  // The end of a whole transfer is reported once; the task stays listed for its
  // finishing time, so that a stop can still give the connection id back.
  if (m_bComplete) End(0);
  return 1;
}
