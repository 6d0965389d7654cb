#include "control/sub_conn_reply.h"

#include <cstdio>
#include <cstring>

#include "config/text_request.h"
#include "core/last_error.h"

namespace {

// A decimal number of the whole text (an optional '-' only when allowed) within
// [low, high].
bool ParseDecimal(const char* text, bool allowSign, int64_t low, int64_t high, int32_t* out) {
  const char* p = text;
  bool negative = false;
  if (allowSign && *p == '-') {
    negative = true;
    ++p;
  }
  if (*p == '\0') return false;
  int64_t value = 0;
  for (; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
    if (value > (int64_t{1} << 32)) return false;
  }
  if (negative) value = -value;
  if (value < low || value > high) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

uint32_t ReadU32(const uint8_t* block, uint32_t length, size_t at) {
  uint8_t bytes[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < 4; ++i)
    if (at + i < length) bytes[i] = block[at + i];
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

int32_t ReadU16(const uint8_t* block, uint32_t length, size_t at) {
  return static_cast<int32_t>(ReadU32(block, length, at) & 0xFFFFu);
}

// An address in network byte order (its first byte first) as dotted text.
void DottedAddress(const uint8_t* block, uint32_t length, size_t at, char* out, size_t size) {
  uint8_t b[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < 4; ++i)
    if (at + i < length) b[i] = block[at + i];
  std::memset(out, 0, size);
  std::snprintf(out, size, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
}

}  // namespace

int32_t ParseSubConnReply(const char* reply, uint32_t length, CSubConnReply* out) {
  const int32_t bad = QvErrorCode(QVNET_ERROR_BAD_REPLY);
  if (reply == nullptr || out == nullptr) return bad;
  std::memset(out, 0, sizeof *out);
  char port[16];
  if (!TextReplyValue(reply, length, "IP", out->szAddress, sizeof out->szAddress)) return bad;
  if (!TextReplyValue(reply, length, "Port", port, sizeof port)) return bad;
  if (!ParseDecimal(port, false, 0, 65535, &out->nPort)) return bad;
  if (!ReadSubConnId(reply, length, &out->nConnId)) return bad;
  return 0;
}

bool ReadSubConnId(const char* reply, uint32_t length, int32_t* id) {
  if (reply == nullptr || id == nullptr) return false;
  char text[16];
  return TextReplyValue(reply, length, "ConnectionID", text, sizeof text) &&
         ParseDecimal(text, true, INT32_MIN, INT32_MAX, id);
}

bool IsNetCfgBlockLength(uint32_t length) { return length == 88 || length == 96 || length == 164; }

bool ReadNetCfgAddresses(const uint8_t* block, uint32_t length, qvdvr_conn_info* out) {
  if (block == nullptr || out == nullptr || !IsNetCfgBlockLength(length)) return false;
  DottedAddress(block, length, 76, out->address1, sizeof out->address1);
  out->port1 = ReadU16(block, length, 80);
  DottedAddress(block, length, 112, out->address2, sizeof out->address2);
  out->port2 = ReadU16(block, length, 110);
  DottedAddress(block, length, 120, out->address3, sizeof out->address3);
  out->port3 = ReadU16(block, length, 118);
  return true;
}

bool ReadNetCfgAddress(const uint8_t* block, uint32_t length, CNetCfgAddress* out) {
  if (block == nullptr || out == nullptr || !IsNetCfgBlockLength(length)) return false;
  DottedAddress(block, length, 24, out->szAddress, sizeof out->szAddress);
  out->nPort = ReadU16(block, length, 72);
  return true;
}
