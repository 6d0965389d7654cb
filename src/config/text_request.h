// The text request transport: numbered requests on the engine's text channel
// (chan_text), with a body of "Key:value\r\n" lines (or a small record) and a reply
// text of the same lines, or a bare status word for setups.
//
// The request's argument word (the block's body field) takes one of three forms, which
// the engine tells by the request id: the address of a text, the address of a binary
// record, or a plain number carried in the word itself (the connection type of
// request 277, the connection id of request 278, the plain values of the registration
// requests). TextQueryNumber and TextSetupNumber send the number form.
//
// Both forms run on the calling thread: the request block, the waiter and the result
// word live on its stack; the channel is opened for the one request and closed
// before the call returns, so no reply callback runs after the call.
#ifndef QV_CONFIG_TEXT_REQUEST_H
#define QV_CONFIG_TEXT_REQUEST_H

#include <cstdint>
#include <string>

#include "core/login_handles.h"
#include "engine/qvdvr.h"

class CManager;

// Request ids of the text channel.
enum TextRequestId : uint32_t {
  kTextDecTVScreen = 1,          // asynchronous: TV screen control
  kTextDecSwitchEncoder = 2,     // asynchronous: encoder shown on a decoder channel
  kTextDecTVInfo = 3,            // query: one TV output
  kTextDecEncoderInfo = 4,       // query: encoder feeding a decoder channel
  kTextDecSummary = 5,           // query, no body: decoder summary
  kTextDecChannels = 6,          // query, no body: decoder channels
  kTextDecAddCombin = 7,         // query: add a tour combination
  kTextDecDelCombin = 8,         // setup
  kTextDecSetCombin = 9,         // setup
  kTextDecCombinInfo = 10,       // query
  kTextDecSetTour = 11,          // setup
  kTextDecTourInfo = 12,         // query
  kTextDecTVEnable = 13,         // setup
  kTextDecPlayback = 14,         // asynchronous: sub-mode 1 by file, 2 by time
  kTextDecPlaybackCtrl = 15,     // setup
  kTextDecChannelState = 16,     // query
  kTextVideoFormatSet = 17,      // setup
  kTextDecTourCtrl = 18,         // setup
  kTextIpFilterGet = 257,
  kTextIpFilterSet = 258,
  kTextTalkEncodeGet = 261,
  kTextTalkEncodeSet = 262,
  kTextCmd39Get = 263,
  kTextCmd39Set = 264,
  kTextRegServerList = 266,
  kTextRegConnection = 267,
  kTextRegServerCtrl = 268,
  kTextState17 = 270,
  kTextCmd40Get = 271,
  kTextCmd40Set = 272,
  kTextCmd41Get = 273,
  kTextCmd41Set = 274,
  kTextCmd42Get = 275,
  kTextCmd42Set = 276,
  kTextSubConnOpen = 277,
  kTextSubConnClose = 278,
  kTextFileTransfer = 280,
  kTextState24 = 281,
  kTextDevControlStep2 = 282,
  kTextSnifferSet = 283,
  kTextSnifferGet = 284,
  kTextCmd49Set = 285,
  kTextCmd49Get = 286,
  kTextCmd54Get = 287,
  kTextCmd54Set = 288,
  kTextCmd56Get = 289,
  kTextCmd56Set = 290,
  kTextCmd65Get = 292,
  kTextCmd65Set = 293,
  kTextRecordAbility = 294,      // query: record abilities of the capability query
  kTextCmd66Get = 295,
  kTextCmd66Set = 296,
  kTextCmd67Get = 297,
  kTextCmd68Get = 298,
  kTextCmd68Set = 299,
  kTextState25 = 300,
  kTextState26 = 301,
  kTextDevControlA = 302,
  kTextDevControlB = 303,
  kTextState27 = 304,
  kTextState28 = 305,
  kTextCmd69Get = 306,
  kTextCmd69Set = 307,
  kTextCmd70Get = 316,
  kTextCmd70Set = 317,
  kTextStreamMediaInfo = 318,
  kTextState29 = 319,
};

// Methods of a parameter request.
extern const char kTextGetParameterValues[];  // "GetParameterValues"
extern const char kTextSetParameterValues[];  // "SetParameterValues"
extern const char kTextGetParameterNames[];   // "GetParameterNames"
extern const char kTextSetParameterNames[];   // "SetParameterNames"

// Appends the line key ":" value "\r\n". False (nothing appended) for an empty key,
// a key holding ':', CR or LF, or a value holding CR or LF: either would change the
// lines the device reads.
bool AppendTextLine(std::string& body, const char* key, const std::string& value);
// The head of a parameter request: "Method:<method>\r\nParameterName:<path>\r\n".
// False (body untouched) for null or empty arguments or ones holding CR or LF.
bool BeginParameterRequest(std::string& body, const char* method, const char* parameterName);
// Ends a parameter request with its empty line.
inline void EndParameterRequest(std::string& body) { body += "\r\n"; }

// The value of key ("Key:" found as a whole key, up to the next "\r\n") in a reply of
// length bytes, read within that length whether or not a NUL ends it. The value is
// copied NUL-terminated into out; true when found and shorter than outSize (else out
// is all zero).
bool TextReplyValue(const char* reply, uint32_t length, const char* key, char* out, int outSize);

// Sends a query and waits up to waitMs for its whole reply. The reply buffer is zeroed
// over its size and the reply copied into it; one byte always stays for the
// terminating NUL, so a reply of replySize bytes or more is refused. *replyLen
// receives the bytes taken. 0 when the whole reply arrived; QVNET_ERROR_INVALID_ARG
// (no device, no reply buffer or length word, size 0), _OPEN_CHANNEL, _TIMEOUT, or
// _BAD_REPLY (refused request, or a reply too long; what came before stays). body
// may be null for a request without a body.
int32_t TextQuery(CManager* manager, LoginHandle login, uint32_t requestId, const char* body, char* reply,
                  uint32_t replySize, uint32_t* replyLen, int32_t waitMs);
// Sends a setup and waits up to waitMs for the device's status: the status (0 =
// accepted, or positive) or QVNET_ERROR_INVALID_ARG (no device or no body),
// _OPEN_CHANNEL, _TIMEOUT (also a wait of 0 whose status had not yet arrived), or
// _BAD_REPLY (a negative status). Status 1 is also reported as device event 0.
int32_t TextSetup(CManager* manager, LoginHandle login, uint32_t requestId, const void* body, int32_t waitMs);

// The number forms: as TextQuery and TextSetup, with the number itself as the request's
// argument word instead of a body address. Every number is valid, 0 included.
int32_t TextQueryNumber(CManager* manager, LoginHandle login, uint32_t requestId, uint32_t number, char* reply,
                        uint32_t replySize, uint32_t* replyLen, int32_t waitMs);
int32_t TextSetupNumber(CManager* manager, LoginHandle login, uint32_t requestId, uint32_t number,
                        int32_t waitMs);
// The argument word of the number form: the number widened to a pointer-sized word.
inline const void* TextNumberWord(uint32_t number) {
  return reinterpret_cast<const void*>(static_cast<uintptr_t>(number));
}

// The channel callbacks of the two forms (user = the engine's reply context).
int32_t QVDVR_CALL TextQueryCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                     void* user);
int32_t QVDVR_CALL TextSetupCallBack(qvdvr_chan* channel, const void* data, int32_t length, intptr_t param,
                                     void* user);

#endif  // QV_CONFIG_TEXT_REQUEST_H
