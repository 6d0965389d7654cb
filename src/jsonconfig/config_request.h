// The JSON configuration request cores. Every JSON configuration export reads or
// writes one named configuration of a device (its command, such as "LOGMODE");
// SendGetConfigRequest asks for it and leaves the reply text in the caller's
// buffer, SendSetConfigRequest sends a configuration text a codec has built. Both
// wrap the text in the request envelope CConfigRequest, choose the wait and reach
// the device through QVNET_GetNewDevConfig / QVNET_SetNewDevConfig.
//
// The envelope is one JSON object:
//   {"Request":{"Name":command,"OperateType":"GetConfig"|"SetConfig"|"SetLink",
//               optional "Channel" and per-command members}, configuration members}
// written compactly (no white space, members in ascending byte order of their
// names, one line feed at the end), texts passed as the host's bytes. A device that
// does not know the command answers exactly "Err:unsupport".
//
// The cores keep no state: any number of calls may run at once.
#ifndef QV_JSONCONFIG_CONFIG_REQUEST_H
#define QV_JSONCONFIG_CONFIG_REQUEST_H

#include <json/json.h>

#include <cstdint>
#include <string>

#include "core/login_handles.h"
#include "qvnetsdk.h"

// The envelope of one request: "Request" with "Name" and "OperateType", further
// "Request" members, and the configuration's own members beside "Request".
class CConfigRequest {
 public:
  static constexpr const char* kGet = "GetConfig";
  static constexpr const char* kSet = "SetConfig";
  static constexpr const char* kSetLink = "SetLink";

  // An envelope around `config`, which must be an object (a null value is taken as
  // an empty one). A "Request" member of the configuration that is not an object is
  // replaced by the envelope.
  CConfigRequest(const char* name, const char* operate_type, Json::Value config = Json::Value(Json::objectValue));

  // A "Request" member, written as a signed JSON integer.
  void SetRequestMember(const char* key, int32_t value);
  // A member at the top level, beside "Request".
  void SetTopMember(const char* key, Json::Value value);
  const Json::Value& Root() const { return m_root; }
  // The compact text with its line feed. May throw std::bad_alloc.
  std::string Write() const;

 private:
  Json::Value m_root;
};

namespace qvjson {

constexpr uint32_t kDefaultGetWaitMs = 1500;
// The wait that nearly every Set export passes.
constexpr uint32_t kDefaultSetWaitMs = 2000;
// The device's answer for a configuration it does not know.
constexpr char kUnsupportedReply[] = "Err:unsupport";

enum class Envelope : uint8_t {
  kOk,
  kMissingArgument,  // a null command or text, a text length of 0, a required extra missing
  kBadConfigText,    // the configuration text does not parse or is not an object
  kNoMemory,
};

// The text of a Get of `command` and its wait. `extra` points to a channel number
// or, for a few commands, to the caller's record; `selector` is -1 when the command
// takes none.
Envelope BuildGetEnvelope(const char* command, const int32_t* extra, int32_t selector, std::string* text,
                          uint32_t* wait_ms) noexcept;
// The text of a Set of `command` around the configuration text (read up to its
// NUL), with "Channel" unless channel is -1, a selector member unless selector is
// -1, and its wait (the caller's, except where the command fixes another).
Envelope BuildSetEnvelope(const char* command, const char* config_text, int32_t channel, int32_t selector,
                          uint32_t caller_wait_ms, std::string* text, uint32_t* wait_ms) noexcept;

// True when the reply buffer holds exactly "Err:unsupport" (never read past
// reply_size).
bool IsUnsupportedReply(const char* reply, uint32_t reply_size) noexcept;

}  // namespace qvjson

// The Get core: TRUE when the device answered with a configuration (left in the
// reply buffer, which is zeroed first). *status (when given) receives the device's
// status word in every outcome. FALSE with the error recorded by
// QVNET_GetNewDevConfig, or QVNET_ERROR_UNSUPPORTED_CONFIG for "Err:unsupport", or
// QVNET_ERROR_INVALID_ARG for a null command or a missing record a command needs.
QVNET_BOOL SendGetConfigRequest(LoginHandle login, const char* command, char* reply, uint32_t reply_size,
                                int32_t* extra, int32_t selector, int32_t* status);
// The Set core: TRUE when the device took the configuration; an answer of
// "Err:unsupport" records QVNET_ERROR_UNSUPPORTED_CONFIG, as for the Get. A null command or
// text, a length of 0 (the length is otherwise not used) or a text that is not a
// JSON object: FALSE without a request and with the last error left as it was.
// Failures of the exchange are recorded by QVNET_SetNewDevConfig; then *status
// (when given) receives the device's status word (-1 when no answer came, 0 when
// the call failed before the exchange); on success it is not written.
QVNET_BOOL SendSetConfigRequest(LoginHandle login, const char* command, const char* text, uint32_t text_len,
                                int32_t channel, int32_t selector, uint32_t wait_ms, int32_t* status);

#endif  // QV_JSONCONFIG_CONFIG_REQUEST_H
