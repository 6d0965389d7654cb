// The request and reply-reading tools shared by the text-parameter commands. Some
// replies carry passwords (the SIP settings): the reply buffers and the scratch
// values of the readers are wiped when they go.
#include <algorithm>
#include <cstring>
#include <vector>

#include "config/text_reply_scan.h"
#include "config/text_request.h"
#include "control/dev_config_ex_text.h"
#include "core/secure_wipe.h"
#include "core/text_utils.h"

std::string ExtReplyText(const char* reply, uint32_t length) {
  if (reply == nullptr) return std::string();
  return std::string(reply, strnlen(reply, length));
}

const char* ExtKeyValue(const char* from, const char* key, std::string* value, int valueSize) {
  if (from == nullptr || key == nullptr || value == nullptr || valueSize < 1) return nullptr;
  std::string buffer(static_cast<size_t>(valueSize), '\0');
  CWipeOnExit wipeBuffer(buffer);
  const char* at = CopyTextBetweenMarkers(from, key, "\r\n", &buffer[0], valueSize);
  if (at == nullptr) return nullptr;
  value->assign(buffer.c_str());
  return at;
}

const char* ExtKeyInt(const char* from, const char* key, int32_t* value, int valueSize) {
  std::string text;
  const char* at = ExtKeyValue(from, key, &text, valueSize);
  if (at != nullptr && value != nullptr) *value = ParseDecimal(text.c_str());
  return at;
}

bool ExtReadFields(const char* text, std::initializer_list<ExtReplyField> fields, int valueSize) {
  std::string value;
  CWipeOnExit wipeValue(value);
  value.reserve(valueSize > 0 ? static_cast<size_t>(valueSize) : 0);  // room for any value: it never moves
  for (const ExtReplyField& f : fields) {
    if (ExtKeyValue(text, f.key, &value, valueSize) == nullptr) return false;
    if (f.number != nullptr) *f.number = ParseDecimal(value.c_str());
    if (f.text != nullptr) ExtCopyField(f.text, f.width, value);
  }
  return true;
}

void ExtCopyField(char* field, size_t width, const std::string& value) {
  if (field == nullptr || width == 0) return;
  std::memset(field, 0, width);
  std::memcpy(field, value.data(), std::min(value.size(), width - 1));
}

std::string ExtFieldText(const char* field, size_t width) {
  if (field == nullptr || width == 0) return std::string();
  return std::string(field, strnlen(field, width - 1));
}

// ---------------------------------------------------------------------------
// Requests

namespace {

int32_t FinishQuery(int32_t result, const std::vector<char>& buffer, uint32_t length, std::string* reply) {
  if (result < 0) return result;
  if (length < 1) return -1;
  if (reply != nullptr) *reply = ExtReplyText(buffer.data(), std::min<uint32_t>(length, buffer.size()));
  return 0;
}

}  // namespace

int32_t ExtTextQuery(CManager* manager, LoginHandle login, uint32_t requestId, const char* body, uint32_t replySize,
                     int32_t waitMs, std::string* reply) {
  std::vector<char> buffer(replySize, '\0');
  CWipeOnExit wipeBuffer(buffer.data(), buffer.size());
  uint32_t length = 0;
  const int32_t result = TextQuery(manager, login, requestId, body, buffer.data(), replySize, &length, waitMs);
  return FinishQuery(result, buffer, length, reply);
}

int32_t ExtTextQueryNumber(CManager* manager, LoginHandle login, uint32_t requestId, uint32_t number,
                           uint32_t replySize, int32_t waitMs, std::string* reply) {
  std::vector<char> buffer(replySize, '\0');
  CWipeOnExit wipeBuffer(buffer.data(), buffer.size());
  uint32_t length = 0;
  const int32_t result = TextQueryNumber(manager, login, requestId, number, buffer.data(), replySize, &length, waitMs);
  return FinishQuery(result, buffer, length, reply);
}

int32_t ExtTextSetup(CManager* manager, LoginHandle login, uint32_t requestId, const void* body, int32_t waitMs,
                     uint32_t error) {
  return TextSetup(manager, login, requestId, body, waitMs) >= 0 ? 0 : QvErrorCode(error);
}

std::string ExtRequestHead(const char* method, const char* parameterName) {
  std::string text;
  BeginParameterRequest(text, method, parameterName);
  return text;
}

std::string ExtQueryText(const char* method, const char* parameterName) {
  std::string text = ExtRequestHead(method, parameterName);
  EndParameterRequest(text);
  return text;
}

bool ExtAppendLine(std::string& text, const char* key, const std::string& value) {
  return AppendTextLine(text, key, value);
}

bool ExtAppendLine(std::string& text, const char* key, int32_t value) {
  return AppendTextLine(text, key, std::to_string(value));
}
