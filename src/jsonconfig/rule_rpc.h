// The request side of the JSON-RPC analysis configuration: the request text
// (CRpcRequest), the library-wide request counter and the capability probe every
// exchange starts with.
#ifndef QV_JSONCONFIG_RULE_RPC_H
#define QV_JSONCONFIG_RULE_RPC_H

#include <cstdint>
#include <string>

#include "qvnetsdk.h"

// Request kinds and their "method".
enum RpcMethodKind : int32_t {
  kRpcGetCaps = 0,         // "devVideoAnalyse.getCaps"
  kRpcGetConfig = 1,       // "configManager.getConfig"
  kRpcSetConfig = 2,       // "configManager.setConfig"
  kRpcSetModuleState = 3,  // "devVideoAnalyse.setModuleState"
};

// Configuration names of kinds 1 and 2.
constexpr char kRpcRuleName[] = "VideoAnalyseRule";
constexpr char kRpcModuleName[] = "VideoAnalyseModule";
constexpr char kRpcGlobalName[] = "VideoAnalyseGlobal";

// CRpcRequest: one request, {"id", "method", "params": {"channel", "name", ...}}
// written compactly with a line feed; a payload object is its root, so that the
// payload's own "params" members stand beside "channel" and "name".
class CRpcRequest {
 public:
  // Text of the request; false when the payload is not a JSON object (or its
  // "params" is not one) or memory ran out.
  static bool Write(RpcMethodKind kind, int channel, int id, const char* name, const char* payload,
                    std::string* text);
  // The method of a kind (null outside 0..3).
  static const char* Method(int32_t kind);
};

// The text into out (zeroed by the caller, *size its capacity): TRUE with *size set
// to the text's length and the text copied without a NUL when it is strictly shorter
// than *size; FALSE otherwise with out and *size unchanged. payload_length is not
// used (the payload is read up to its NUL). A channel of -1 sends none.
QVNET_BOOL BuildRpcRequest(int32_t kind, int channel, int id, const char* name, const char* payload,
                           int payload_length, char* out, unsigned* size);

// The request counter: starts at 1, read once per request, advanced by 1 after each
// exchange that completed (whether or not its reply was then taken); modulo 2^32.
int32_t RpcRequestId();
void AdvanceRpcRequestId();

// TRUE when the device announces "Karvo_Config:1:MotionDetect_F6" (ability word 32
// equals 1); FALSE also when the ability query fails.
QVNET_BOOL CheckVideoAnalyseAbility(QVNET_HANDLE login);

#endif  // QV_JSONCONFIG_RULE_RPC_H
