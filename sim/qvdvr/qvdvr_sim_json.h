// Control of the stand-in engine's JSON channels.
//
// chan_json (20) answers like a device: every device keeps a store of configuration
// objects by their "Name" (device-wide, or for one channel). A request
//   {"Request":{"Name":..,"OperateType":"GetConfig"},..}
// is answered with the stored object in compact form (the channel's own object when
// the Request names "Channel" or "nChannel" and one is stored, else the device-wide
// one); "SetConfig" and "SetLink" merge the request's top-level members (all but
// "Request") into the stored object and answer with the status alone; a request
// whose "Request" names an "alarmType" uses the object stored as "NAME/<type>"
// (json_put_config(id, "BZS_ALARMASSC/101", ...)) when there is one, and a Set of
// such a type starts that object from the common one (a "StreamType", "nType" or
// "type" member selects the same way: "NVR_NET_CH_CAPTURE_FORMAT/1"); a name the
// device does not keep, or another operation, is answered "Err:unsupport" with
// status 0; a text that is not a request is answered with status 5 and no text.
// The default device starts with realistic objects (for "DEVICE_ENABLE",
// "CHANNEL_RECORD_STATE", "CHANNEL_STREAM_STATE", "CHANNEL_TALK_LIST",
// "ALGORITHM_CONFIG", and whatever further families seed, see json_seeds.h); devices
// added later start empty.
//
// A channel opened in listener mode stays open; json_notify sends it notification
// texts. Listeners are the device's chan_json channels of index 0 (get_channel
// (device, chan_json, 0)); request channels have index 1.
//
// chan_json_rpc (28) answers scripted replies: a responder, else the queued replies
// in order, else what the device does with an unknown request (set_unknown_request:
// a status of -1 without text, or no answer).
//
// Replies come in pieces of chunk_size bytes (one piece when 0), the last one with
// the parameter -1; a reply with a status other than 0 delivers its text (if any)
// with that status, a reply without text calls back once without data. Faults set
// with set_fault for the channel type apply as for every channel (delay, refusal,
// never answering, short or oversized replies).
#ifndef QVDVR_SIM_JSON_H
#define QVDVR_SIM_JSON_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

struct JsonReply {
  int32_t status = 0;      // the device's status word (0 = success)
  int32_t detail = 0;      // the device's detail word
  std::string text;        // reply text; empty: the callback gets no data
  int32_t chunk_size = 0;  // pieces of this many bytes; 0 = one piece
  int32_t delay_ms = 0;    // the reply arrives this late
};

struct JsonRecord {  // a request or listener, as the device received it
  int32_t channel_type = 0;  // chan_json or chan_json_rpc
  uint32_t mode = 0;         // 0 request, 1 listener
  uint32_t sequence = 0;
  uint32_t reply_size = 0;
  std::string text;          // the request text (empty for a listener)
};

// A responder sees each request text first; true with *reply filled answers it,
// false leaves it to the device (chan_json) or to the queued replies (chan_json_rpc).
using JsonResponder = std::function<bool(const std::string& request, JsonReply* reply)>;

// ---- chan_json: the configuration store ------------------------------------------------
// Stores the object of a configuration (channel -1: device-wide). False when the text
// is not a JSON object.
QVSIM_API bool json_put_config(DeviceId id, const std::string& name, const std::string& object_text,
                               int32_t channel = -1);
// The stored object in compact form, "" when there is none.
QVSIM_API std::string json_config(DeviceId id, const std::string& name, int32_t channel = -1);
QVSIM_API void json_remove_config(DeviceId id, const std::string& name, int32_t channel = -1);
// Requests of that name are answered with this status and detail (and no text), for
// the next `times` requests (-1: until cleared; status 0 with times 0 clears).
QVSIM_API void json_set_status(DeviceId id, const std::string& name, int32_t status, int32_t detail = 0,
                               int32_t times = -1);
// Pieces and delay of the device's own answers (not of responder or status replies).
QVSIM_API void json_set_reply_shape(DeviceId id, int32_t chunk_size, int32_t delay_ms);
QVSIM_API void json_set_responder(DeviceId id, JsonResponder responder);

// ---- chan_json: reverse-link listeners -----------------------------------------------
// Sends the text (with its NUL) to every open listener of the device; the number
// reached.
QVSIM_API int32_t json_notify(DeviceId id, const std::string& text);
QVSIM_API int32_t json_listeners(DeviceId id);

// ---- chan_json_rpc -------------------------------------------------------------------
QVSIM_API void rpc_push_reply(DeviceId id, const JsonReply& reply);
QVSIM_API void rpc_set_responder(DeviceId id, JsonResponder responder);

// ---- both ----------------------------------------------------------------------------
// Requests and listeners of both channel types, in the order they arrived.
QVSIM_API std::vector<JsonRecord> json_records(DeviceId id);
// Clears the records, statuses, responders, reply shape and queued replies (the store
// stays).
QVSIM_API void json_clear(DeviceId id);

}  // namespace qvsim

#endif  // QVDVR_SIM_JSON_H
