// Readers of the two device answers behind a sub-connection: the text answer of
// request 277 (where a protocol-6 device lends a sub-connection) and the network
// configuration block (configuration type 2) with the addresses of a mapped device.
// Both read only within the length the device gave.
#ifndef QV_CONTROL_SUB_CONN_REPLY_H
#define QV_CONTROL_SUB_CONN_REPLY_H

#include <cstddef>
#include <cstdint>

#include "engine/qvdvr.h"

// One address and port of a connection record (its first 36 bytes).
struct CNetCfgAddress {
  char szAddress[32];  // dotted text, NUL-terminated
  int32_t nPort;
};
static_assert(sizeof(CNetCfgAddress) == 36, "an address entry is 36 bytes");

// The sub-connection a device lent: "IP:", "Port:" and "ConnectionID:".
struct CSubConnReply {
  char szAddress[64];  // NUL-terminated
  int32_t nPort;       // 0 to 65535
  int32_t nConnId;
};

// Reads the answer of request 277 (length bytes; a NUL need not end it). 0, or
// QVNET_ERROR_BAD_REPLY when a key is missing, the address does not fit 63
// characters, "Port:" is not a decimal number from 0 to 65535 or "ConnectionID:" not
// a decimal 32-bit number.
int32_t ParseSubConnReply(const char* reply, uint32_t length, CSubConnReply* out);
// The "ConnectionID:" of such an answer alone: true when it holds one (a decimal
// 32-bit number). A device that named an id has lent it, also when the rest of its
// answer cannot be used, and is given it back.
bool ReadSubConnId(const char* reply, uint32_t length, int32_t* id);

// Lengths of the network configuration block the device may answer.
constexpr uint32_t kNetCfgBlockMax = 164;
bool IsNetCfgBlockLength(uint32_t length);
// The three mapped addresses of a network configuration block of length bytes into
// the first three entries of a connection record (fields past a shorter block read as
// zero; the connection type is left alone). False for a length the block cannot have.
bool ReadNetCfgAddresses(const uint8_t* block, uint32_t length, qvdvr_conn_info* out);
// The device's own address of the block (offsets 24 and 72).
bool ReadNetCfgAddress(const uint8_t* block, uint32_t length, CNetCfgAddress* out);

#endif  // QV_CONTROL_SUB_CONN_REPLY_H
