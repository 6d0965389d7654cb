// Answers of the stand-in recorder to the text parameter requests of the capability
// query: the record abilities ("Karvo.Device.Record.General", request 294). A reply or
// responder a test set for the request id takes precedence.
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr uint32_t kRecordAbilityRequest = 294;

const char kRecordAbilityBody[] =
    "Method:GetParameterValues\r\nParameterName:Karvo.Device.Record.General\r\n\r\n";

const char kRecordAbilityReply[] =
    "IsGeneralRecord:1\r\n"
    "IsAlarmRecord:1\r\n"
    "IsMoveDetectRecord:1\r\n"
    "IsLocalStore:1\r\n"
    "IsRemoteStore:0\r\n"
    "IsRedunancyStore:0\r\n"
    "IsLocalurgentStore:0\r\n";

// Answers a parameter request whose body must be `expected` with `text` (status 0), or
// refuses any other body (status -1).
bool AnswerParameterRequest(Channel& ch, const TextRequest& request, const std::string& expected,
                            const std::string& text) {
  if (test_sets_text(ch, request.block.request_id)) return false;
  const int32_t status = request.body == expected && request.block.reply ? 0 : -1;
  answer_text(ch, request.block, status, text);
  return true;
}

const bool kRegistered = [] {
  register_text_request(kRecordAbilityRequest, [](Channel& ch, const TextRequest& request) {
    return AnswerParameterRequest(ch, request, kRecordAbilityBody, kRecordAbilityReply);
  });
  return true;
}();

}  // namespace

}  // namespace qvsim
