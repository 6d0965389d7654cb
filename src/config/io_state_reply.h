// The IO state reply as the engine hands it to the reply callback of an alarm input
// or output state query (request kinds 3, 4 and 15). The callback's parameter tells
// the form: form 0 is this record; form 1 is a plain reply of one count byte
// followed by that many state bytes.
#ifndef QV_CONFIG_IO_STATE_REPLY_H
#define QV_CONFIG_IO_STATE_REPLY_H

#include <cstdint>

struct QvIoStateRecord {
  uint32_t reserved;      // 0
  uint32_t count;         // 4: number of state bytes
  const uint8_t* states;  // 8: the state bytes (valid during the callback)
  uint8_t extended;       // 12: 1 when the device uses the extended output layout
};

// The callback parameter of each form.
constexpr intptr_t kIoStateFormRecord = 0;
constexpr intptr_t kIoStateFormPlain = 1;

#endif  // QV_CONFIG_IO_STATE_REPLY_H
