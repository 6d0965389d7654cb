// The eight exports of the JSON-RPC analysis configuration. Each probes the device's
// ability, builds one request with the library-wide counter's value, sends it through
// CDevF6Config and hands the reply (or takes the payload) to a CRuleCfgCodec
// converter. The thread's last error is the exchange's result, also when 0.
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "core/last_error.h"
#include "core/manager.h"
#include "jsonconfig/dev_f6_config.h"
#include "jsonconfig/rule_codec.h"
#include "jsonconfig/rule_rpc.h"
#include "platform/debug_output.h"
#include "qvnetsdk.h"

namespace {

constexpr unsigned kRequestBytes = 5120;
constexpr unsigned kReplyBytes = 512000;
constexpr unsigned kPayloadBytes = 512000;

int Fail(uint32_t code) {
  QvSetLastError(QvErrorCode(code));
  return FALSE;
}

std::unique_ptr<char[]> Zeroed(size_t n) { return std::unique_ptr<char[]>(new (std::nothrow) char[n]()); }

// A get: kind, name and channel of the request; the codec's converter takes the reply
// text, the caller's record and the request's id.
template <class Rec>
int RpcGet(QVNET_HANDLE login, RpcMethodKind kind, const char* name, int channel, Rec* record, int wait,
           int (CRuleCfgCodec::*convert)(const char*, Rec*, int) const, bool frame_debug) {
  if (!CheckVideoAnalyseAbility(login)) return Fail(QVNET_ERROR_IVA_RPC_UNSUPPORTED);
  std::unique_ptr<char[]> request = Zeroed(kRequestBytes);
  if (!request) return Fail(QVNET_ERROR_SYSTEM);
  const int id = RpcRequestId();
  unsigned length = kRequestBytes;
  if (!BuildRpcRequest(kind, channel, id, name, nullptr, 0, request.get(), &length)) return Fail(QVNET_ERROR_SYSTEM);
  // One byte past the capacity stays NUL whatever the device sends: a reply of
  // exactly the capacity is read whole and never past its end.
  std::unique_ptr<char[]> reply = Zeroed(kReplyBytes + 1);
  if (!reply) return Fail(QVNET_ERROR_SYSTEM);
  const uint32_t capacity = kReplyBytes;
  int32_t outcome = 0;
  const int32_t result = GetManager().m_pDevF6Config->GetConfig(login, request.get(), reply.get(), &capacity,
                                                                 &outcome, static_cast<uint32_t>(wait));
  QvSetLastError(result);
  if (result != 0) return FALSE;
  if (QvDebugOutputEnabled()) {
    if (frame_debug) QvDebugOutput("\n");
    QvDebugOutput(reply.get());
    if (frame_debug) QvDebugOutput("\n");
  }
  AdvanceRpcRequestId();
  CRuleCfgCodec codec;
  if (!(codec.*convert)(reply.get(), record, id)) return Fail(QVNET_ERROR_IVA_RULE_PARSE);
  return TRUE;
}

// A set: the converter writes the payload, whose members the request takes.
template <class Rec>
int RpcSet(QVNET_HANDLE login, RpcMethodKind kind, const char* name, int channel, const Rec* record, int wait,
           unsigned buffer_bytes, int converter_arg, int (CRuleCfgCodec::*convert)(const Rec*, char*, int, int) const,
           bool frame_debug) {
  if (!CheckVideoAnalyseAbility(login)) return Fail(QVNET_ERROR_IVA_RPC_UNSUPPORTED);
  std::unique_ptr<char[]> payload = Zeroed(buffer_bytes);
  if (!payload) return Fail(QVNET_ERROR_SYSTEM);
  {
    CRuleCfgCodec codec;
    if (!(codec.*convert)(record, payload.get(), static_cast<int>(buffer_bytes), converter_arg)) {
      return Fail(QVNET_ERROR_INVALID_ARG);
    }
  }
  if (frame_debug && QvDebugOutputEnabled()) {
    QvDebugOutput("\n");
    QvDebugOutput(payload.get());
    QvDebugOutput("\n");
  }
  std::unique_ptr<char[]> request = Zeroed(buffer_bytes);
  if (!request) return Fail(QVNET_ERROR_SYSTEM);
  unsigned length = buffer_bytes;
  if (!BuildRpcRequest(kind, channel, RpcRequestId(), name, payload.get(), static_cast<int>(std::strlen(payload.get())),
                       request.get(), &length)) {
    return Fail(QVNET_ERROR_SYSTEM);
  }
  int32_t outcome = 0;
  int32_t detail = 0;
  const int32_t result = GetManager().m_pDevF6Config->SetConfig(login, request.get(), length, &outcome, &detail,
                                                                 static_cast<uint32_t>(wait));
  if (result == 0) AdvanceRpcRequestId();
  QvSetLastError(result);
  return result == 0 ? TRUE : FALSE;
}

}  // namespace

QVNET_API int QVNET_CALL QVNET_GetRuleCfg(QVNET_HANDLE lLoginID, int nChannel, _QVNET_IVA_CHANNEL_RULE_CFG* pRuleCfg,
                                          int nWaitTime) {
  const int channel = nChannel < 0 || nChannel >= QVNET_IVA_RULE_CHANNEL_NUM ? -1 : nChannel;
  return RpcGet(lLoginID, kRpcGetConfig, kRpcRuleName, channel, pRuleCfg, nWaitTime, &CRuleCfgCodec::Parse, true);
}

QVNET_API int QVNET_CALL QVNET_SetRuleCfg(QVNET_HANDLE lLoginID, int nChannel, _QVNET_IVA_CHANNEL_RULE_CFG* pRuleCfg,
                                          int nWaitTime) {
  return RpcSet(lLoginID, kRpcSetConfig, kRpcRuleName, nChannel, pRuleCfg, nWaitTime, kPayloadBytes, nChannel,
                &CRuleCfgCodec::Build, true);
}

QVNET_API int QVNET_CALL QVNET_GetModuleCfg(QVNET_HANDLE lLoginID, int nChannel,
                                            _QVNET_IVA_CHANNEL_MODULES_CFG* pModuleCfg, int nWaitTime) {
  return RpcGet(lLoginID, kRpcGetConfig, kRpcModuleName, nChannel, pModuleCfg, nWaitTime,
                &CRuleCfgCodec::ParseModuleCfg, false);
}

QVNET_API int QVNET_CALL QVNET_SetModuleCfg(QVNET_HANDLE lLoginID, int nChannel,
                                            _QVNET_IVA_CHANNEL_MODULES_CFG* pModuleCfg, int nWaitTime) {
  return RpcSet(lLoginID, kRpcSetConfig, kRpcModuleName, nChannel, pModuleCfg, nWaitTime, kPayloadBytes,
                RpcRequestId(), &CRuleCfgCodec::BuildModuleCfg, false);
}

QVNET_API int QVNET_CALL QVNET_GetGlobalCfg(QVNET_HANDLE lLoginID, int nChannel,
                                            _QVNET_IVA_CHANNEL_GLOBAL_CFG* pGlobalCfg, int nWaitTime) {
  return RpcGet(lLoginID, kRpcGetConfig, kRpcGlobalName, nChannel, pGlobalCfg, nWaitTime,
                &CRuleCfgCodec::ParseGlobalCfg, false);
}

QVNET_API int QVNET_CALL QVNET_SetGlobalCfg(QVNET_HANDLE lLoginID, int nChannel,
                                            _QVNET_IVA_CHANNEL_GLOBAL_CFG* pGlobalCfg, int nWaitTime) {
  return RpcSet(lLoginID, kRpcSetConfig, kRpcGlobalName, nChannel, pGlobalCfg, nWaitTime, kPayloadBytes,
                RpcRequestId(), &CRuleCfgCodec::BuildGlobalCfg, false);
}

QVNET_API int QVNET_CALL QVNET_GetIntelligenceInfo(QVNET_HANDLE lLoginID, _QVNET_INTELLIGENCE_CHANNEL_INFO* pInfo,
                                                   int nWaitTime) {
  return RpcGet(lLoginID, kRpcGetCaps, nullptr, -1, pInfo, nWaitTime, &CRuleCfgCodec::ParseIntelligenceInfo, false);
}

// Module states travel as "devVideoAnalyse.setModuleState": a configManager.setConfig
// of "VideoAnalyseRule" would replace the rule table with the states.
QVNET_API int QVNET_CALL QVNET_ControlIntelligence(QVNET_HANDLE lLoginID, _QVNET_CONTROL_INTELLIGENCE* pControl,
                                                   int nWaitTime) {
  return RpcSet(lLoginID, kRpcSetModuleState, nullptr, -1, pControl, nWaitTime, kRequestBytes, RpcRequestId(),
                &CRuleCfgCodec::BuildControlIntelligence, false);
}
