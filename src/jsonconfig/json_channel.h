// The synchronous exchange shared by both JSON channel modules (CDevNewConfig on
// chan_json, CDevF6Config on chan_json_rpc): open a channel with a request block,
// wait for the device's reply on the request's own event, close the channel in
// every outcome and turn the device's status word into a result code.
//
// Replies arrive on an engine thread. The callback writes the reply bytes, the
// length and the status and detail words into the caller's locals before it
// signals; the caller reads them only after the wait and after close has returned,
// and the engine calls a channel's callback no more once close has returned, so a
// late reply never touches a request that has ended.
#ifndef QV_JSONCONFIG_JSON_CHANNEL_H
#define QV_JSONCONFIG_JSON_CHANNEL_H

#include <cstdint>

#include "core/login_handles.h"
#include "core/sync.h"
#include "engine/qvdvr.h"
#include "jsonconfig/json_channel_block.h"

class CManager;

namespace qvjson {

// Size of the private buffer a Set request receives its (discarded) reply into.
constexpr uint32_t kJsonSetReplyBufferSize = 16384;

// Result of a device status word on chan_json: 0 -> 0; 5 -> QVNET_ERROR_JSON_STATUS5;
// 6 -> QVNET_ERROR_JSON_STATUS6; anything else -> QVNET_ERROR_BAD_REPLY.
int32_t MapJsonStatus(int32_t status);
// Result of a device status word on chan_json_rpc: 0 -> 0; 1 and 5 ->
// QVNET_ERROR_JSON_STATUS5; 2 -> QVNET_ERROR_JSON_STATUS2; 3 ->
// QVNET_ERROR_JSON_STATUS3; 4 -> QVNET_ERROR_DEVICE_REFUSED; 6 ->
// QVNET_ERROR_JSON_STATUS6; anything else -> QVNET_ERROR_BAD_REPLY.
int32_t MapJsonRpcStatus(int32_t status);

using StatusMap = int32_t (*)(int32_t status);

struct JsonRequestArgs {
  int32_t channel_type = chan_json;
  qvdvr_channel_cb callback = nullptr;  // the module's reply callback
  const char* request = nullptr;
  char* reply = nullptr;
  uint32_t capacity = 0;
  uint32_t* reply_len = nullptr;  // set to 0, then counts the reply bytes
  int32_t* status = nullptr;      // set to -1; the device's status once it answered
  int32_t* detail = nullptr;      // set to 0; the device's detail once it answered
  bool* cut = nullptr;            // set to false; true once a piece did not fit
  uint32_t wait_ms = 0;
  StatusMap map = MapJsonStatus;
};

// The synchronous request of both modules: 0 or a negative QVNET_ERROR_* value.
//   null login or reply buffer   QVNET_ERROR_INVALID_ARG, nothing written
//   channel refused              QVNET_ERROR_OPEN_CHANNEL
//   no complete reply in time    QVNET_ERROR_TIMEOUT (status stays -1, detail 0)
//   otherwise                    the status word through args.map
// The reply is appended into the buffer without a terminating NUL (callers zero it).
int32_t SendJsonChannelRequest(CManager* owner, LoginHandle login, const JsonRequestArgs& args);

// What sets the two channel modules apart: the channel type, the module's reply
// callback and its table of status words.
struct JsonChannelKind {
  int32_t channel_type;
  qvdvr_channel_cb callback;
  StatusMap map;
};

// SendJsonChannelRequest with the args filled from a module's kind.
int32_t SendJsonChannelRequest(CManager* owner, LoginHandle login, const JsonChannelKind& kind, const char* request,
                               char* reply, uint32_t capacity, uint32_t* reply_len, int32_t* status, int32_t* detail,
                               uint32_t wait_ms);

// The Get request of both modules: the reply lands in the caller's buffer, zeroed
// over `capacity` first (no NUL is added). Null request or reply: INVALID_ARG;
// login not logged in with `owner`: INVALID_HANDLE (nothing is written for either,
// the buffer is zeroed for the second). Once the exchange ran, *code receives its
// result and *status the device's status word (-1 when no answer came), each when
// given.
int32_t SendJsonGetRequest(CManager* owner, LoginHandle login, const JsonChannelKind& kind, const char* request,
                           char* reply, uint32_t capacity, int32_t* code, int32_t* status, uint32_t wait_ms);
// Whether the calling thread's last Get request (SendJsonGetRequest) had a piece of
// its reply refused because it did not fit: the buffer then holds only the start of
// the device's reply. A reply that fits whole, even one that fills the buffer to the
// last byte, was not cut.
bool LastJsonGetReplyWasCut();
// The Set request of both modules: the reply is received into a private
// kJsonSetReplyBufferSize-byte buffer and dropped. Null request: INVALID_ARG; login
// not logged in: INVALID_HANDLE; no buffer: SYSTEM (nothing is written for any).
// Once the exchange ran, *code receives its result, *status and *detail the
// device's words, each when given and also after a failure of the exchange.
int32_t SendJsonSetRequest(CManager* owner, LoginHandle login, const JsonChannelKind& kind, const char* request,
                           int32_t* code, int32_t* status, int32_t* detail, uint32_t wait_ms);

// What a request block's event word points to: the request's completion event and
// whether a piece of the reply was refused for want of room (written before the
// event is signalled, read after the channel is closed).
struct JsonRequestWait {
  COSEvent done;  // manual reset
  bool cut = false;
};

// The reply callback of a request channel (engine thread). `context` is the
// engine's JsonRequestContext, whose event is the request's JsonRequestWait. Every
// call copies the status and detail words;
// with data: a non-zero status ends the request (signal, -1); a piece that would
// pass the capacity is refused whole and ends the request (signal, -1); otherwise
// it is appended and the request ends with the piece whose param is -1 (0). Without
// data (or with a negative length) the request ends; -1 when the status is not 0.
int32_t QVDVR_CALL JsonReplyCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                     void* context);

}  // namespace qvjson

#endif  // QV_JSONCONFIG_JSON_CHANNEL_H
