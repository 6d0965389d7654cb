/*
 * Builds JSON-RPC request texts and keeps the counter that numbers them. Write merges the payload,
 * id, channel, method and name into one JSON tree; BuildRpcRequest wraps it for callers with a
 * plain buffer and adds the length check. The id comes in as an argument, so a caller reads the
 * counter first and advances it separately. The ability probe shares nothing with these steps.
 */
#include "jsonconfig/rule_rpc.h"

#include <atomic>
#include <cstring>

#include "jsonconfig/json_access.h"

namespace {

std::atomic<uint32_t> g_rpcRequestId{1};

constexpr uint32_t kAbilityBytes = 2048;
constexpr uint32_t kAbilityWord = 32;
constexpr int32_t kAbilityWaitMs = 1000;
constexpr int32_t kSysInfoAbilities = 26;

}  // namespace

int32_t RpcRequestId() { return static_cast<int32_t>(g_rpcRequestId.load(std::memory_order_relaxed)); }
void AdvanceRpcRequestId() { g_rpcRequestId.fetch_add(1, std::memory_order_relaxed); }

const char* CRpcRequest::Method(int32_t kind) {
  switch (kind) {
    case kRpcGetCaps: return "devVideoAnalyse.getCaps";
    case kRpcGetConfig: return "configManager.getConfig";
    case kRpcSetConfig: return "configManager.setConfig";
    case kRpcSetModuleState: return "devVideoAnalyse.setModuleState";
    default: return nullptr;
  }
}

bool CRpcRequest::Write(RpcMethodKind kind, int channel, int id, const char* name, const char* payload,
                        std::string* text) {
  try {
    Json::Value root(Json::objectValue);
    // Parsing the payload straight into root keeps its members; the fields set below replace
    // members of the same name.
    if (payload != nullptr && !qvjson::ParseText(payload, &root)) return false;
    if (!root.isObject()) return false;
    const Json::Value* params = nullptr;
    if (qvjson::Member(&root, "params", &params) == qvjson::Read::kRefused) return false;
    // Adding "channel" or "name" by key needs "params" to be an object or absent; when absent, the
    // first assignment creates it.
    if (params != nullptr && !params->isObject()) return false;
    root["id"] = Json::Value(id);
    if (channel != -1) root["params"]["channel"] = Json::Value(channel);
    const char* method = Method(kind);
    if (method != nullptr) root["method"] = Json::Value(method);
    if ((kind == kRpcGetConfig || kind == kRpcSetConfig) && name != nullptr) root["params"]["name"] = Json::Value(name);
    *text = qvjson::WriteCompact(root);
    return true;
  } catch (...) {
    return false;
  }
}

QVNET_BOOL BuildRpcRequest(int32_t kind, int channel, int id, const char* name, const char* payload,
                           int /*payload_length*/, char* out, unsigned* size) {
  if (out == nullptr || size == nullptr) return FALSE;
  std::string text;
  if (!CRpcRequest::Write(static_cast<RpcMethodKind>(kind), channel, id, name, payload, &text)) return FALSE;
  // A text of 100 bytes needs *size of at least 101, so one zero byte of the caller's cleared
  // buffer still ends it.
  if (text.size() >= *size) return FALSE;
  std::memcpy(out, text.data(), text.size());
  *size = static_cast<unsigned>(text.size());
  return TRUE;
}

QVNET_BOOL CheckVideoAnalyseAbility(QVNET_HANDLE login) {
  // Zeroed first, so word 32 (bytes 128 to 131) reads as 0 if the query writes less.
  uint32_t words[kAbilityBytes / 4] = {};
  uint32_t returned = 0;
  if (!QVNET_QuerySystemInfo(login, kSysInfoAbilities, reinterpret_cast<char*>(words), kAbilityBytes, &returned,
                             kAbilityWaitMs)) {
    return FALSE;
  }
  return words[kAbilityWord] == 1 ? TRUE : FALSE;
}
