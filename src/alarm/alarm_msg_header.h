// The wire header of the messages devices push to the alarm listen service.
#ifndef QV_ALARM_ALARM_MSG_HEADER_H
#define QV_ALARM_ALARM_MSG_HEADER_H

#include <cstdint>

// The wire header of a pushed message, 32 bytes, little-endian.
struct CAlarmMsgHeader {
  int8_t cCommand;       // 0: 105 alarm, 106 device report
  uint8_t reserved1[3];  // 1
  uint32_t dwBodyLen;    // 4: the message is 32 + this many bytes
  uint8_t reserved2[4];  // 8
  int8_t cKind;          // 12: alarm kind
  uint8_t reserved3[4];  // 13
  int8_t cEncoding;      // 17: 0 binary body, 1 text body ("key:value" lines)
  uint8_t reserved4[14]; // 18
};
static_assert(sizeof(CAlarmMsgHeader) == 32, "the message header is 32 bytes");

#endif  // QV_ALARM_ALARM_MSG_HEADER_H
