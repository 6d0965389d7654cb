// Text helpers of the configuration replies: the "&&" item list of the channel-name
// reply and the time text of the XML log.
#ifndef QV_CONFIG_CONFIG_TEXT_H
#define QV_CONFIG_CONFIG_TEXT_H

#include <cstdint>

// Bytes of one item slot of SplitAmpList.
constexpr uint32_t kAmpListSlot = 64;

// Splits the first `length` bytes of text (up to a NUL within them) at every "&&"
// (a single "&" is text) into consecutive 64-byte slots of out: each item at most 63
// bytes, NUL-terminated; the text after the last separator is the last item (empty
// when the text ends with "&&"). Stops when the next slot would not fit outSize.
// Returns the number of items written, or -1 for a null text or out, or length 0.
int32_t SplitAmpList(const char* text, uint32_t length, char* out, uint32_t outSize);

// Reads a time text "year-month-day hour:minute:second" (within textSize bytes, up to
// a NUL) into a packed time: day at bit 17 (5 bits), month at bit 22 (4 bits), year
// at bit 26 (6 bits, a four-digit year counted from 2000), second at bit 0, minute at
// bit 6 (6 bits each), hour at bit 12 (5 bits). 0, or -1 for a null text or output,
// a size below 1, or a text lacking its space, two "-" or two ":" (*packed is then
// left alone).
int32_t ParsePackedTimeText(const char* text, int32_t textSize, uint32_t* packed);

// The decimal number at the start of text (blanks skipped, an optional sign; no
// digits give 0; saturates at the 32-bit range), reading at most length bytes and
// stopping at a NUL (so a NUL-terminated text needs no length).
int32_t ParseDecimal(const char* text, uint32_t length = UINT32_MAX);

#endif  // QV_CONFIG_CONFIG_TEXT_H
