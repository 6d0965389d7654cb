// File transfer: the device opens a plain connection for the file (request 277),
// learns its description and size (request 280), and the task thread sends it.
#include <cstdio>
#include <cstring>
#include <string>

#include "config/text_request.h"
#include "control/dev_config_ex.h"
#include "control/sub_conn_reply.h"
#include "control/dynamic_thread.h"
#include "control/task_burn_file_trans.h"
#include "core/device_open.h"
#include "core/last_error.h"
#include "core/manager.h"

namespace {

constexpr uint32_t kKindStop = 43;
constexpr uint32_t kKindStart = 44;
constexpr uint32_t kReplySize = 1024;
constexpr int32_t kFinishingMs = 10000;
constexpr size_t kPathField = 240;

}  // namespace

intptr_t CDevConfigEx::FileTransmit(LoginHandle login, uint32_t kind, void* param, int32_t paramLen,
                                    QVNET_FILE_TRANS_CALLBACK callback, QVNET_USER user, int32_t waitMs) {
  if (!param || paramLen <= 0) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  CDynamicThread* worker = m_pManager->m_pDynamicThread;
  if (kind == kKindStop && paramLen >= 4) {
    intptr_t handle = 0;
    if (paramLen >= static_cast<int32_t>(sizeof handle)) {
      std::memcpy(&handle, param, sizeof handle);
    } else {
      uint32_t word = 0;
      std::memcpy(&word, param, 4);
      handle = static_cast<intptr_t>(word);
    }
    CTask* task = reinterpret_cast<CTask*>(handle);
    uint32_t connId = 0;
    if (worker->GetTaskParam(task, &connId) != 1) return 1;
    TextSetupNumber(m_pManager, login, kTextSubConnClose, connId, waitMs);
    worker->StopTask(task);
    return 1;
  }
  if (kind != kKindStart || paramLen < static_cast<int32_t>(sizeof(QVNET_FILE_TRANS_PARAM)))
    return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  QVNET_FILE_TRANS_PARAM* p = static_cast<QVNET_FILE_TRANS_PARAM*>(param);
  // The path is read within its 240-byte field.
  const std::string path(p->szFileName, strnlen(p->szFileName, kPathField));
  if (p->nFileSize <= 0) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
    long end = -1;
    if (std::fseek(f, 0, SEEK_END) == 0) end = std::ftell(f);
    std::fclose(f);
    if (end < 0 || end > 0x7FFFFFFF) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
    p->nFileSize = static_cast<int32_t>(end);
  }
  // From the device's first request until the task is listed.
  CDeviceOpen opening(*m_pManager, login);
  if (opening.Refused()) return opening.Result();
  char reply[kReplySize] = {};
  uint32_t replyLen = 0;
  int32_t r = TextQueryNumber(m_pManager, login, kTextSubConnOpen, 0, reply, sizeof reply, &replyLen, waitMs);
  if (r < 0 || replyLen == 0) return QvErrorCode(QVNET_ERROR_FILE_TRANS_CONNECT);
  // The device lent a connection: every failure from here on gives it back.
  const auto giveBack = [&](uint32_t id) { TextSetupNumber(m_pManager, login, kTextSubConnClose, id, waitMs); };
  CSubConnReply lent;
  if (ParseSubConnReply(reply, replyLen, &lent) != 0) {
    int32_t named = 0;
    if (ReadSubConnId(reply, replyLen, &named)) giveBack(static_cast<uint32_t>(named));
    return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  }
  const uint32_t connId = static_cast<uint32_t>(lent.nConnId);
  const uint32_t port = static_cast<uint32_t>(lent.nPort);
  const char* address = lent.szAddress;
  uint8_t body[248] = {};
  std::memcpy(body, &connId, 4);
  std::memcpy(body + 4, p->byDescription, sizeof p->byDescription);
  const uint32_t size = static_cast<uint32_t>(p->nFileSize);
  std::memcpy(body + 244, &size, 4);
  std::memset(reply, 0, sizeof reply);
  replyLen = 0;
  r = TextQuery(m_pManager, login, kTextFileTransfer, reinterpret_cast<const char*>(body), reply, sizeof reply,
                &replyLen, waitMs);
  if (r < 0 || replyLen == 0) {
    giveBack(connId);
    return QvErrorCode(QVNET_ERROR_FILE_TRANS_START);
  }
  CManager* manager = m_pManager;
  CTask* task = worker->AddTask(0, 1, kFinishingMs, connId, [&](CTask* t) {
    static_cast<CTaskBurnFileTrans*>(t)->Init(manager, path.c_str(), size, address, port, callback, user, waitMs);
  });
  if (!task) {
    giveBack(connId);
    return -1;
  }
  worker->Start();
  return reinterpret_cast<intptr_t>(task);
}
