// The text-parameter commands of the extended configuration (37 to 42, 48, 49, 53,
// 54, 56, 64 to 70) and the stream-media query: the parameter blocks the engine turns
// into device requests, the request texts built here, and the reply readers.
//
// A reader takes a device's reply of `length` bytes (read up to a NUL within them) and
// fills a zeroed record; it returns 0 (or the command's success value) or the error
// code of the command. The readers run on untrusted text: every value is bounded by
// its field, every count by its list.
#ifndef QV_CONTROL_DEV_CONFIG_EX_TEXT_H
#define QV_CONTROL_DEV_CONFIG_EX_TEXT_H

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "config/dev_config_commands.h"
#include "core/last_error.h"
#include "core/login_handles.h"
#include "core/secure_wipe.h"
#include "qvnetsdk.h"

class CManager;

// ---- Parameter blocks of the engine-formatted setups ---------------------------------

// Request 258: the IP filter, 6416 bytes.
struct IpFilterSetBlock {
  int32_t enable;
  int32_t type;
  uint32_t bannedCount;  // at most 200
  char banned[QVNET_DEV_IPFILTER_MAX][16];
  uint32_t trustCount;  // at most 200
  char trusted[QVNET_DEV_IPFILTER_MAX][16];
};
static_assert(sizeof(IpFilterSetBlock) == 6416, "IP filter block is 6416 bytes");

// Request 262: talk encoding, 20 bytes.
struct TalkEncodeSetBlock {
  int32_t compression;  // a record value of 0 goes out as 1
  int32_t zero[3];
  int32_t mode;
};
static_assert(sizeof(TalkEncodeSetBlock) == 20, "talk encode block is 20 bytes");

// Request 264: type and value, 8 bytes.
struct TypeValueSetBlock {
  int32_t type;
  int32_t value;
};
static_assert(sizeof(TypeValueSetBlock) == 8, "type/value block is 8 bytes");

// Requests 274 and 276: a list, 3208 bytes.
struct ListSetBlock {
  int32_t enable;
  uint32_t count;  // at most 100
  char entries[QVNET_DEV_MSG_LIST_MAX][32];
};
static_assert(sizeof(ListSetBlock) == 3208, "list block is 3208 bytes");

// Request 272: message receivers, 3276 bytes: the list block, a type and the title in
// UTF-8 (at most 65 bytes).
struct ReceiversSetBlock {
  ListSetBlock list;
  uint8_t type;
  char title[67];
};
static_assert(sizeof(ReceiversSetBlock) == 3276, "receivers block is 3276 bytes");

// Request 17: the default video standard and resolution, 8 bytes.
struct VideoFormatSetBlock {
  uint32_t defaultStandard;
  uint32_t defaultResolution;
};
static_assert(sizeof(VideoFormatSetBlock) == 8, "video format block is 8 bytes");

// Request 293: one channel's margins, 24 bytes.
struct MarginSetBlock {
  int32_t channel;
  int32_t top;
  int32_t bottom;
  int32_t left;
  int32_t right;
  int32_t zero;
};
static_assert(sizeof(MarginSetBlock) == 24, "margin block is 24 bytes");

// ---- Reply buffers --------------------------------------------------------------------
// Each holds the longest reply its record can carry (a list the library wrote must read
// back): 400 address lines for the IP filter, 100 entry lines for the lists.
constexpr uint32_t kIpFilterReplySize = 12288;
constexpr uint32_t kMsgListReplySize = 8192;

// ---- Requests --------------------------------------------------------------------------

// A text query whose reply must hold something: 0 with the reply text, or the
// transport's negative code, or -1 for an empty reply. body null: no body.
int32_t ExtTextQuery(CManager* manager, LoginHandle login, uint32_t requestId, const char* body, uint32_t replySize,
                     int32_t waitMs, std::string* reply);
// The same with a number as the request's argument word.
int32_t ExtTextQueryNumber(CManager* manager, LoginHandle login, uint32_t requestId, uint32_t number,
                           uint32_t replySize, int32_t waitMs, std::string* reply);
// A setup with a block or a built text: 0 when the device accepted it (status 0 or
// more), else the command's error code `error`.
int32_t ExtTextSetup(CManager* manager, LoginHandle login, uint32_t requestId, const void* body, int32_t waitMs,
                     uint32_t error);

// The head of a built request text: "Method:<method>\r\nParameterName:<name>\r\n".
std::string ExtRequestHead(const char* method, const char* parameterName);
// A whole query text without field lines: the head and the empty line.
std::string ExtQueryText(const char* method, const char* parameterName);
// Appends "key:value\r\n"; false when the value holds CR or LF (it would add lines of
// its own to the request).
bool ExtAppendLine(std::string& text, const char* key, const std::string& value);
bool ExtAppendLine(std::string& text, const char* key, int32_t value);

// The query of a Get: its request id, its body (null: none), the reply buffer and the
// command's error for a query that failed or came back empty.
struct ExtTextGet {
  uint32_t requestId;
  const char* body;
  uint32_t replySize;
  uint32_t error;
};
// Sends the query of `get` and reads the reply with read(reply, length, cfg): the
// reader's result, or get.error.
template <class T, class Read>
int32_t ExtQueryRecord(CManager* manager, const DevConfigGetArgs& args, const ExtTextGet& get, T* cfg, Read read) {
  std::string reply;
  CWipeOnExit wipeReply(reply);  // some replies carry passwords
  if (ExtTextQuery(manager, args.login, get.requestId, get.body, get.replySize, args.waitMs, &reply) < 0)
    return QvErrorCode(get.error);
  return read(reply.data(), static_cast<uint32_t>(reply.size()), cfg);
}

// The record of a handler: the dispatch's buffer when it holds a T, else null. The Get
// form zeroes it first.
template <class T>
T* ExtZeroedRecord(const DevConfigGetArgs& args) {
  if (args.record == nullptr || args.size < sizeof(T)) return nullptr;
  T* cfg = reinterpret_cast<T*>(args.record);
  std::memset(cfg, 0, sizeof *cfg);
  return cfg;
}
template <class T>
const T* ExtSetRecord(const DevConfigSetArgs& args) {
  return args.record != nullptr && args.size >= sizeof(T) ? reinterpret_cast<const T*>(args.record) : nullptr;
}

// ---- Reading replies --------------------------------------------------------------------

// The reply text up to its first NUL within length bytes.
std::string ExtReplyText(const char* reply, uint32_t length);
// The value of the first line of key (key given with its colon) at or after `from`, as
// CopyTextBetweenMarkers finds it: a pointer to the value inside the text and the value
// in *value, or null when the key is missing or its value has valueSize characters or
// more. A search for the next line of a repeated key starts at the pointer returned.
const char* ExtKeyValue(const char* from, const char* key, std::string* value, int valueSize = 64);
// The same, read as a decimal number.
const char* ExtKeyInt(const char* from, const char* key, int32_t* value, int valueSize = 64);
// Every line of a repeated key in reply order, each search starting at the value found
// before: fn(n, value) for the n-th line, at most `limit` lines; the number of lines
// taken. A missing or too long line ends the list.
template <class Fn>
uint32_t ExtEachValue(const char* text, const char* key, uint32_t limit, Fn&& fn, int valueSize = 64) {
  std::string value;
  uint32_t n = 0;
  for (const char* from = text; n < limit; ++n) {
    from = ExtKeyValue(from, key, &value, valueSize);
    if (from == nullptr) break;
    fn(n, value);
  }
  return n;
}
// One required field of a reply: its key (with the colon) and a number, or a text
// field of `width` bytes that keeps at most width - 1 characters.
struct ExtReplyField {
  ExtReplyField(const char* k, int32_t* n) : key(k), number(n) {}
  ExtReplyField(const char* k, char* t, size_t w) : key(k), text(t), width(w) {}
  const char* key;
  int32_t* number = nullptr;
  char* text = nullptr;
  size_t width = 0;
};
// Reads required fields in their order: false at the first key that is missing (the
// fields before it keep what they read). valueSize as for ExtKeyValue.
bool ExtReadFields(const char* text, std::initializer_list<ExtReplyField> fields, int valueSize = 64);
// Copies at most width - 1 characters of value into a zeroed text field of width bytes.
void ExtCopyField(char* field, size_t width, const std::string& value);
// A text field of a caller's record read within its width less one (the record may lack
// a NUL; it is never written).
std::string ExtFieldText(const char* field, size_t width);

int32_t ParseIpFilterReply(const char* reply, uint32_t length, QVNET_DEV_IPFILTER_CFG* cfg);
int32_t ParseTalkEncodeReply(const char* reply, uint32_t length, QVNET_DEV_TALK_ENCODE_CFG* cfg);
int32_t ParseTypeValueReply(const char* reply, uint32_t length, QVNET_DEV_TYPE_VALUE_CFG* cfg);
int32_t ParseReceiversReply(const char* reply, uint32_t length, QVNET_DEV_MSG_RECEIVERS_CFG* cfg);
// key "Senders:" (command 41) or "Callers:" (command 42).
int32_t ParseMsgListReply(const char* reply, uint32_t length, const char* key, QVNET_DEV_MSG_LIST_CFG* cfg);
// 1 on success.
int32_t ParseDownloadRateReply(const char* reply, uint32_t length, QVNET_DEV_DOWNLOAD_RATE_CFG* cfg);
int32_t ParseVideoFormatReply(const char* reply, uint32_t length, QVNET_DEV_VIDEO_FORMAT_CFG* cfg);
int32_t ParseOsdPortReply(const char* reply, uint32_t length, QVNET_DEV_OSD_PORT_CFG* cfg);
int32_t ParseMarginReply(const char* reply, uint32_t length, QVNET_DEV_MARGIN_CFG* cfg);
int32_t ParseVehicleReply(const char* reply, uint32_t length, QVNET_DEV_VEHICLE_CFG* cfg);
int32_t ParseSipReply(const char* reply, uint32_t length, QVNET_DEV_SIP_CFG* cfg);
// The protocol number (0 empty, 1 "SIP", 2 "RTSP", any case) or
// QVNET_ERROR_GET_STREAM_MEDIA_INFO.
int32_t ParseStreamMediaReply(const char* reply, uint32_t length, int32_t* protocol);

// Command 48: the sniffer reply cut at every "</Envelope>".
int32_t ParseSnifferReply(const char* reply, uint32_t length, QVNET_DEV_SNIFFER_CFG* cfg);
// The sniffer request texts of one group (query without field lines; setup with them).
std::string BuildSnifferQuery(int32_t group);
std::string BuildSnifferSetup(int32_t group, const QVNET_DEV_SNIFFER_CFG& cfg);

// Command 64: the decoder information reply (request 6) into count and abilities;
// 0 or QVNET_ERROR_BAD_REPLY ("ChannelNum:" missing). The count is capped at 32.
int32_t ParseDecoderAbilityReply(const char* reply, uint32_t length, QVNET_DEV_DECODER_ENCODER_CFG* cfg);
// The tour maximum of a decoder information reply: "TourMaxChn:" when "DecodeTour:" is
// there too, else 0.
int32_t DecoderTourMax(const char* reply, uint32_t length);
// Command 69.
int32_t ParseDecodeTourReply(const char* reply, uint32_t length, QVNET_DEV_DECODE_TOUR_CFG* cfg);

// Command 54: channels = the device's video channel count; 1 on success, -1 otherwise.
// The presets per channel are stored within 0 to 144, the presets the record holds.
int32_t ParseIntelligentReply(const char* reply, uint32_t length, int32_t channels,
                              QVNET_DEV_INTELLIGENT_GENERAL_CFG* cfg);
int32_t ParseAtmGeneralReply(const char* reply, uint32_t length, QVNET_DEV_ATM_OVERLAP_GENERAL* cfg);
int32_t ParseAtmOverlapReply(const char* reply, uint32_t length, QVNET_DEV_ATM_OVERLAP_CFG* cfg);

#endif  // QV_CONTROL_DEV_CONFIG_EX_TEXT_H
