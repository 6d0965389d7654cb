// The configuration record kit (see record_kit.h).
#include "config/record_kit.h"

#include <atomic>
#include <mutex>
#include <cstdio>
#include <cstring>

#include "config/config_text.h"
#include "config/dev_config.h"
#include "core/last_error.h"
#include "core/text_utils.h"
#include "engine/qvdvr.h"
#include "platform/os_time.h"
#include "qvnetsdk.h"

namespace reckit {

// ---------------------------------------------------------------------------
// Numbers

uint32_t GetU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void PutU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

namespace {

// A little-endian number of 1 to 8 bytes (the common widths without a loop).
inline uint64_t GetNumber(const uint8_t* p, uint32_t width) {
  switch (width) {
    case 1: return p[0];
    case 2: return static_cast<uint64_t>(p[0]) | static_cast<uint64_t>(p[1]) << 8;
    case 4: return GetU32(p);
    default: break;
  }
  uint64_t v = 0;
  for (uint32_t i = 0; i < width && i < 8; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}
inline void PutNumber(uint8_t* p, uint32_t width, uint64_t v) {
  switch (width) {
    case 1: p[0] = static_cast<uint8_t>(v); return;
    case 2: p[0] = static_cast<uint8_t>(v); p[1] = static_cast<uint8_t>(v >> 8); return;
    case 4: PutU32(p, static_cast<uint32_t>(v)); return;
    default: break;
  }
  for (uint32_t i = 0; i < width; ++i) p[i] = i < 8 ? static_cast<uint8_t>(v >> (8 * i)) : 0;
}

// A copy of a few bytes: the common widths as plain moves, the rest through memcpy.
inline void CopyBytes(uint8_t* dst, const uint8_t* src, uint32_t n) {
  switch (n) {
    case 1: dst[0] = src[0]; return;
    case 2: std::memcpy(dst, src, 2); return;
    case 4: std::memcpy(dst, src, 4); return;
    default: std::memcpy(dst, src, n); return;
  }
}
uint64_t SignExtend(uint64_t v, uint32_t width) {
  if (width == 0 || width >= 8) return v;
  const uint64_t sign = 1ull << (width * 8 - 1);
  const uint64_t mask = (1ull << (width * 8)) - 1;
  v &= mask;
  return (v & sign) ? (v | ~mask) : v;
}

bool Reads(Dir d) { return d == Dir::kBoth || d == Dir::kGet; }
bool Writes(Dir d) { return d == Dir::kBoth || d == Dir::kSet; }

// Whether the row is a number-like row that fits in 8 bytes on both sides.
bool NumberWidths(const FieldRow& r) { return r.recWidth >= 1 && r.recWidth <= 8 && r.blkWidth >= 1 && r.blkWidth <= 8; }

void ApplyRow(const FieldRow& r, bool toRecord, uint8_t* rec, uint8_t* blk) {
  switch (r.conv) {
    case Conv::kCopy:
      if (toRecord)
        CopyBytes(rec, blk, r.recWidth);
      else
        CopyBytes(blk, rec, r.blkWidth);
      return;
    case Conv::kUnsigned:
      if (toRecord)
        PutNumber(rec, r.recWidth, GetNumber(blk, r.blkWidth));
      else
        PutNumber(blk, r.blkWidth, GetNumber(rec, r.recWidth));
      return;
    case Conv::kSigned:
      if (toRecord)
        PutNumber(rec, r.recWidth, SignExtend(GetNumber(blk, r.blkWidth), r.blkWidth));
      else
        PutNumber(blk, r.blkWidth, SignExtend(GetNumber(rec, r.recWidth), r.recWidth));
      return;
    case Conv::kBit: {
      const uint64_t bit = 1ull << r.arg;
      uint64_t word = GetNumber(blk, r.blkWidth);
      if (toRecord) {
        PutNumber(rec, r.recWidth, (word & bit) ? 1 : 0);
      } else {
        word = GetNumber(rec, r.recWidth) != 0 ? (word | bit) : (word & ~bit);
        PutNumber(blk, r.blkWidth, word);
      }
      return;
    }
    case Conv::kBitRun: {
      uint64_t word = GetNumber(blk, r.blkWidth);
      for (int32_t j = 0; j < r.arg; ++j) {
        const uint64_t bit = 1ull << j;
        if (toRecord)
          rec[j] = (word & bit) ? 1 : 0;
        else
          word = rec[j] != 0 ? (word | bit) : (word & ~bit);
      }
      if (!toRecord) PutNumber(blk, r.blkWidth, word);
      return;
    }
    case Conv::kClearBits:
      if (!toRecord) PutNumber(blk, r.blkWidth, GetNumber(blk, r.blkWidth) & ~static_cast<uint64_t>(static_cast<uint32_t>(r.arg)));
      return;
    case Conv::kAdd:
      if (toRecord)
        PutNumber(rec, r.recWidth, GetNumber(blk, r.blkWidth) + static_cast<uint64_t>(static_cast<int64_t>(r.arg)));
      else
        PutNumber(blk, r.blkWidth, GetNumber(rec, r.recWidth) - static_cast<uint64_t>(static_cast<int64_t>(r.arg)));
      return;
    case Conv::kCode:
      if (r.codes == nullptr) return;
      if (toRecord)
        PutNumber(rec, r.recWidth, CodeOf(*r.codes, static_cast<uint32_t>(GetNumber(blk, r.blkWidth))));
      else
        PutNumber(blk, r.blkWidth, ValueOf(*r.codes, static_cast<uint32_t>(GetNumber(rec, r.recWidth))));
      return;
    case Conv::kIpv4Text: {
      if (toRecord) {
        char text[16];
        Ipv4ToText(GetU32(blk), text, sizeof text);
        CopyBounded(text, sizeof text, reinterpret_cast<char*>(rec), r.recWidth);
      } else {
        const uint32_t address = TextToIpv4(reinterpret_cast<const char*>(rec), r.recWidth);
        std::memcpy(blk, &address, 4);  // network order: the bytes as they stand
      }
      return;
    }
    case Conv::kText: {
      if (toRecord) {
        CopyBounded(reinterpret_cast<const char*>(blk), r.blkWidth, reinterpret_cast<char*>(rec), r.recWidth);
      } else {
        std::memset(blk, 0, r.blkWidth);
        const size_t n = strnlen(reinterpret_cast<const char*>(rec), r.recWidth);
        std::memcpy(blk, rec, n < r.blkWidth ? n : r.blkWidth);
      }
      return;
    }
    case Conv::kUtf8Text:
      if (toRecord) {
        Utf8ToHost(reinterpret_cast<const char*>(blk), r.blkWidth, reinterpret_cast<char*>(rec), r.recWidth);
      } else {
        // The device field may be filled to its last byte, cut on a whole character.
        std::vector<char> utf8(static_cast<size_t>(r.recWidth) * 3 + 1, '\0');
        HostToUtf8(reinterpret_cast<const char*>(rec), r.recWidth, utf8.data(), utf8.size());
        if (std::strlen(utf8.data()) > r.blkWidth) TruncateUtf8(utf8.data(), r.blkWidth);
        std::memset(blk, 0, r.blkWidth);
        std::memcpy(blk, utf8.data(), strnlen(utf8.data(), r.blkWidth));
      }
      return;
    case Conv::kHook:
      if (r.hook != nullptr) r.hook(r, toRecord, rec, blk);
      return;
  }
}

bool Inside(uint64_t offset, uint64_t width, size_t len) { return offset + width <= len; }

}  // namespace

size_t Decode(const RowTable& table, const uint8_t* blk, size_t blkLen, uint8_t* rec, size_t recLen) {
  if (blk == nullptr || rec == nullptr) return 0;
  size_t applied = 0;
  for (size_t i = 0; i < table.count; ++i) {
    const FieldRow& r = table.rows[i];
    if (!Reads(r.dir) || r.conv == Conv::kClearBits) continue;
    if (!Inside(r.rec, r.recWidth, recLen) || !Inside(r.blk, r.blkWidth, blkLen)) continue;
    // The reading side never writes the block: the cast only shares ApplyRow.
    ApplyRow(r, true, rec + r.rec, const_cast<uint8_t*>(blk) + r.blk);
    ++applied;
  }
  return applied;
}

size_t Encode(const RowTable& table, const uint8_t* rec, size_t recLen, uint8_t* blk, size_t blkLen) {
  if (blk == nullptr || rec == nullptr) return 0;
  size_t applied = 0;
  for (size_t i = 0; i < table.count; ++i) {
    const FieldRow& r = table.rows[i];
    if (!Writes(r.dir)) continue;
    if (!Inside(r.rec, r.recWidth, recLen) || !Inside(r.blk, r.blkWidth, blkLen)) continue;
    ApplyRow(r, false, const_cast<uint8_t*>(rec) + r.rec, blk + r.blk);
    ++applied;
  }
  return applied;
}

uint32_t ItemsIn(size_t len, uint32_t base, uint32_t stride, uint32_t item) {
  if (stride == 0 || len < static_cast<size_t>(base) + item) return 0;
  return static_cast<uint32_t>((len - base - item) / stride + 1);
}

namespace {
// Runs step(recOffset, blkOffset) for items 0 .. count - 1 while the item lies wholly
// inside both lengths; the items stepped.
template <typename Step>
uint32_t ForEachItem(const RowTable& table, const Repeat& at, uint32_t count, size_t recLen, size_t blkLen,
                     Step step) {
  uint32_t done = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint64_t r = at.recBase + static_cast<uint64_t>(i) * at.recStride;
    const uint64_t b = at.blkBase + static_cast<uint64_t>(i) * at.blkStride;
    if (!Inside(r, table.recItem, recLen) || !Inside(b, table.blkItem, blkLen)) break;
    step(static_cast<size_t>(r), static_cast<size_t>(b));
    ++done;
  }
  return done;
}
}  // namespace

uint32_t DecodeRepeat(const RowTable& table, const Repeat& at, uint32_t count, const uint8_t* blk, size_t blkLen,
                      uint8_t* rec, size_t recLen) {
  return ForEachItem(table, at, count, recLen, blkLen, [&](size_t r, size_t b) {
    Decode(table, blk + b, table.blkItem, rec + r, table.recItem);
  });
}

uint32_t EncodeRepeat(const RowTable& table, const Repeat& at, uint32_t count, const uint8_t* rec, size_t recLen,
                      uint8_t* blk, size_t blkLen) {
  return ForEachItem(table, at, count, recLen, blkLen, [&](size_t r, size_t b) {
    Encode(table, rec + r, table.recItem, blk + b, table.blkItem);
  });
}

namespace {
int WidthSlot(uint32_t width) { return width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : -1; }
}  // namespace

CompiledTable::CompiledTable(const RowTable& table) : m_table(table) {
  for (size_t i = 0; i < table.count; ++i) {
    const FieldRow& r = table.rows[i];
    if (r.rec + r.recWidth > m_recEnd) m_recEnd = r.rec + r.recWidth;
    if (r.blk + r.blkWidth > m_blkEnd) m_blkEnd = r.blk + r.blkWidth;
    const int slot = r.conv == Conv::kCopy && r.recWidth == r.blkWidth ? WidthSlot(r.recWidth) : -1;
    const bool number = r.conv == Conv::kUnsigned && r.recWidth <= 4 && r.blkWidth <= 4;
    const bool bit = r.conv == Conv::kBit && r.recWidth <= 4 && r.blkWidth <= 4;
    const NumberOp op = {r.rec, r.blk, r.recWidth, r.blkWidth, r.arg};
    if (Reads(r.dir) && r.conv != Conv::kClearBits) {
      ++m_getRows;
      if (slot >= 0)
        m_get[slot].push_back({r.rec, r.blk});
      else if (number)
        m_getNumbers.push_back(op);
      else if (bit)
        m_getBits.push_back(op);
      else
        m_getOther.push_back(&r);
    }
    if (Writes(r.dir)) {
      ++m_setRows;
      // Bit rows stay in order behind the clear rows of their word.
      if (slot >= 0)
        m_set[slot].push_back({r.rec, r.blk});
      else if (number)
        m_setNumbers.push_back(op);
      else
        m_setOther.push_back(&r);
    }
  }
}

size_t CompiledTable::Decode(const uint8_t* blk, size_t blkLen, uint8_t* rec, size_t recLen) const {
  if (blk == nullptr || rec == nullptr) return 0;
  if (blkLen < m_blkEnd || recLen < m_recEnd) return reckit::Decode(m_table, blk, blkLen, rec, recLen);
  for (const Op& op : m_get[0]) rec[op.rec] = blk[op.blk];
  for (const Op& op : m_get[1]) std::memcpy(rec + op.rec, blk + op.blk, 2);
  for (const Op& op : m_get[2]) std::memcpy(rec + op.rec, blk + op.blk, 4);
  for (const NumberOp& op : m_getNumbers) PutNumber(rec + op.rec, op.recWidth, GetNumber(blk + op.blk, op.blkWidth));
  for (const NumberOp& op : m_getBits)
    PutNumber(rec + op.rec, op.recWidth, (GetNumber(blk + op.blk, op.blkWidth) >> op.arg) & 1);
  for (const FieldRow* r : m_getOther) ApplyRow(*r, true, rec + r->rec, const_cast<uint8_t*>(blk) + r->blk);
  return m_getRows;
}

size_t CompiledTable::Encode(const uint8_t* rec, size_t recLen, uint8_t* blk, size_t blkLen) const {
  if (blk == nullptr || rec == nullptr) return 0;
  if (blkLen < m_blkEnd || recLen < m_recEnd) return reckit::Encode(m_table, rec, recLen, blk, blkLen);
  for (const Op& op : m_set[0]) blk[op.blk] = rec[op.rec];
  for (const Op& op : m_set[1]) std::memcpy(blk + op.blk, rec + op.rec, 2);
  for (const Op& op : m_set[2]) std::memcpy(blk + op.blk, rec + op.rec, 4);
  for (const NumberOp& op : m_setNumbers) PutNumber(blk + op.blk, op.blkWidth, GetNumber(rec + op.rec, op.recWidth));
  for (const FieldRow* r : m_setOther) ApplyRow(*r, false, const_cast<uint8_t*>(rec) + r->rec, blk + r->blk);
  return m_setRows;
}

size_t Decode(const CompiledTable& table, const uint8_t* blk, size_t blkLen, uint8_t* rec, size_t recLen) {
  return table.Decode(blk, blkLen, rec, recLen);
}
size_t Encode(const CompiledTable& table, const uint8_t* rec, size_t recLen, uint8_t* blk, size_t blkLen) {
  return table.Encode(rec, recLen, blk, blkLen);
}

uint32_t DecodeRepeat(const CompiledTable& table, const Repeat& at, uint32_t count, const uint8_t* blk,
                      size_t blkLen, uint8_t* rec, size_t recLen) {
  const RowTable& t = table.Table();
  return ForEachItem(t, at, count, recLen, blkLen, [&](size_t r, size_t b) {
    table.Decode(blk + b, t.blkItem, rec + r, t.recItem);
  });
}

uint32_t EncodeRepeat(const CompiledTable& table, const Repeat& at, uint32_t count, const uint8_t* rec,
                      size_t recLen, uint8_t* blk, size_t blkLen) {
  const RowTable& t = table.Table();
  return ForEachItem(t, at, count, recLen, blkLen, [&](size_t r, size_t b) {
    table.Encode(rec + r, t.recItem, blk + b, t.blkItem);
  });
}

bool CheckTable(const RowTable& table, std::string* why) {
  auto fail = [&](size_t i, const char* reason) {
    if (why != nullptr) *why = std::string(table.name) + " row " + std::to_string(i) + ": " + reason;
    return false;
  };
  // Per block byte: the rows that write it whole, or the bit mask bit rows write.
  std::vector<int> wholeWriter(table.blkItem, -1);
  std::vector<uint64_t> bitsWritten(table.blkItem, 0);
  for (size_t i = 0; i < table.count; ++i) {
    const FieldRow& r = table.rows[i];
    if (r.recWidth == 0 && r.conv != Conv::kClearBits) return fail(i, "no record width");
    if (r.blkWidth == 0) return fail(i, "no block width");
    if (!Inside(r.rec, r.recWidth, table.recItem)) return fail(i, "outside the record item");
    if (!Inside(r.blk, r.blkWidth, table.blkItem)) return fail(i, "outside the block item");
    switch (r.conv) {
      case Conv::kCopy:
        if (r.recWidth != r.blkWidth) return fail(i, "copy of different widths");
        break;
      case Conv::kUnsigned:
      case Conv::kSigned:
      case Conv::kAdd:
        if (!NumberWidths(r)) return fail(i, "number wider than 8 bytes");
        break;
      case Conv::kCode:
        if (!NumberWidths(r) || r.codes == nullptr) return fail(i, "code row without a table");
        break;
      case Conv::kBit:
        if (!NumberWidths(r) || r.arg < 0 || r.arg >= r.blkWidth * 8) return fail(i, "bit outside its word");
        break;
      case Conv::kBitRun:
        if (r.blkWidth > 8 || r.arg < 0 || r.arg > r.blkWidth * 8 || r.arg > r.recWidth)
          return fail(i, "bit run longer than its word or its bytes");
        break;
      case Conv::kClearBits:
        if (r.dir != Dir::kSet || r.blkWidth > 8) return fail(i, "clear row must be write-only");
        break;
      case Conv::kIpv4Text:
        if (r.blkWidth != 4 || r.recWidth < 16) return fail(i, "address needs 4 block bytes and 16 text bytes");
        break;
      case Conv::kHook:
        if (r.hook == nullptr) return fail(i, "hook row without a hook");
        break;
      case Conv::kText:
      case Conv::kUtf8Text:
        break;
    }
    if (!Writes(r.dir) || r.conv == Conv::kClearBits) continue;
    if (r.conv == Conv::kBit || r.conv == Conv::kBitRun) {
      const uint64_t mask = r.conv == Conv::kBit ? (1ull << r.arg)
                                                 : (r.arg >= 64 ? ~0ull : ((1ull << r.arg) - 1));
      for (uint32_t b = 0; b < r.blkWidth; ++b) {
        const uint64_t byteMask = (mask >> (8 * b)) & 0xFF;
        if (byteMask == 0) continue;
        if (wholeWriter[r.blk + b] >= 0 || (bitsWritten[r.blk + b] & byteMask) != 0)
          return fail(i, "writes block bits another row writes");
        bitsWritten[r.blk + b] |= byteMask;
      }
      continue;
    }
    for (uint32_t b = 0; b < r.blkWidth; ++b) {
      if (wholeWriter[r.blk + b] >= 0 || bitsWritten[r.blk + b] != 0)
        return fail(i, "writes block bytes another row writes");
      wholeWriter[r.blk + b] = static_cast<int>(i);
    }
  }
  return true;
}

namespace {
std::vector<const RowTable*>& Registry() {
  static auto* tables = new std::vector<const RowTable*>();
  return *tables;
}
}  // namespace

const std::vector<const RowTable*>& AllTables() { return Registry(); }
TableRegistrar::TableRegistrar(const RowTable* table) { Registry().push_back(table); }

// ---------------------------------------------------------------------------
// Values

void Ipv4ToText(uint32_t address, char* out, size_t outSize) {
  if (out == nullptr || outSize == 0) return;
  uint8_t b[4];
  std::memcpy(b, &address, 4);
  std::snprintf(out, outSize, "%u.%u.%u.%u", b[0], b[1], b[2], b[3]);
}

namespace {
// Four decimal parts of 0 to 255 separated by dots, in text order; false when the
// text is anything else.
bool DottedParts(const char* text, size_t textSize, uint8_t parts[4]) {
  if (text == nullptr) return false;
  const size_t n = strnlen(text, textSize);
  size_t at = 0;
  for (int p = 0; p < 4; ++p) {
    uint32_t value = 0;
    size_t digits = 0;
    while (at < n && text[at] >= '0' && text[at] <= '9' && digits < 4) {
      value = value * 10 + static_cast<uint32_t>(text[at] - '0');
      ++at;
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) return false;
    parts[p] = static_cast<uint8_t>(value);
    if (p < 3) {
      if (at >= n || text[at] != '.') return false;
      ++at;
    }
  }
  return at == n;
}
}  // namespace

uint32_t TextToIpv4(const char* text, size_t textSize) {
  uint8_t parts[4];
  if (!DottedParts(text, textSize, parts)) return 0xFFFFFFFFu;
  uint32_t address;
  std::memcpy(&address, parts, 4);
  return address;
}

void FormatIpv4(uint32_t word, char* out, size_t outSize) {
  if (out == nullptr || outSize == 0) return;
  std::snprintf(out, outSize, "%u.%u.%u.%u", word & 0xFF, (word >> 8) & 0xFF, (word >> 16) & 0xFF, word >> 24);
}

uint32_t ParseIpv4(const char* text, size_t textSize) {
  if (text == nullptr) return 0;
  const size_t n = strnlen(text, textSize);
  uint32_t word = 0;
  size_t at = 0;
  // Each number's decimal value, masked to 8 bits, from the lowest byte up; numbers
  // after the fourth are ignored.
  for (int part = 0; part < 4; ++part) {
    size_t end = at;
    while (end < n && text[end] != '.') ++end;
    const uint32_t value = static_cast<uint32_t>(ParseDecimal(text + at, static_cast<uint32_t>(end - at)));
    word |= (value & 0xFFu) << (8 * part);
    if (end >= n) break;
    at = end + 1;
  }
  return word;
}

namespace {
const uint32_t kBaudValues[] = {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};
}
const CodeTable kBaudCodes = {kBaudValues, sizeof kBaudValues / sizeof kBaudValues[0]};

uint32_t CodeOf(const CodeTable& table, uint32_t value) {
  for (uint32_t i = 0; i < table.count; ++i)
    if (table.values[i] == value) return i;
  return 0;
}

uint32_t ValueOf(const CodeTable& table, uint32_t code) { return code < table.count ? table.values[code] : 0; }

// ---------------------------------------------------------------------------
// Texts

bool CopyBounded(const char* src, size_t srcSize, char* dst, size_t dstSize) {
  if (dst == nullptr || dstSize == 0) return false;
  std::memset(dst, 0, dstSize);
  if (src == nullptr) return true;
  const size_t n = strnlen(src, srcSize);
  const size_t take = n < dstSize - 1 ? n : dstSize - 1;
  std::memcpy(dst, src, take);
  return take == n;
}

void Utf8ToHost(const char* src, size_t srcSize, char* dst, size_t dstSize) {
  if (dst == nullptr || dstSize == 0) return;
  std::memset(dst, 0, dstSize);
  if (src == nullptr) return;
  const std::string text(src, strnlen(src, srcSize));
  ::Utf8ToAnsi(text.c_str(), dst, static_cast<int>(dstSize));
}

void HostToUtf8(const char* src, size_t srcSize, char* dst, size_t dstSize) {
  if (dst == nullptr || dstSize == 0) return;
  std::memset(dst, 0, dstSize);
  if (src == nullptr) return;
  ::AnsiToUtf8(src, static_cast<int>(strnlen(src, srcSize)), dst, static_cast<int>(dstSize));
}

TextAppender::TextAppender(char* out, size_t capacity) : m_out(out), m_capacity(capacity) {
  if (m_out != nullptr && m_capacity > 0) m_out[0] = '\0';
  if (m_out == nullptr || m_capacity == 0) m_overflow = true;
}

TextAppender& TextAppender::Text(const char* text, size_t maxBytes) {
  if (m_overflow) return *this;
  const size_t n = text == nullptr ? 0 : strnlen(text, maxBytes);
  if (m_length + n + 1 > m_capacity) {
    m_overflow = true;
    return *this;
  }
  std::memcpy(m_out + m_length, text, n);
  m_length += n;
  m_out[m_length] = '\0';
  return *this;
}

TextAppender& TextAppender::Number(int64_t value) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(value));
  return Text(digits);
}

void TextAppender::DropSuffix(const char* suffix) {
  if (m_out == nullptr || suffix == nullptr) return;
  const size_t n = std::strlen(suffix);
  if (n == 0 || m_length < n || std::memcmp(m_out + m_length - n, suffix, n) != 0) return;
  m_length -= n;
  m_out[m_length] = '\0';
}

std::vector<std::string> SplitWords(const char* text, size_t length, const char* separator) {
  if (text == nullptr || separator == nullptr || *separator == '\0') return {};
  CStrParse parse;
  parse.SetSeparator(separator);
  parse.SetTrim(false);
  if (!parse.Parse(std::string(text, strnlen(text, length)))) return {};
  return parse.Words();
}

bool DecodeTextFields(const TextField* fields, size_t count, const std::vector<std::string>& words, uint8_t* rec,
                      size_t recLen) {
  if (rec == nullptr) return false;
  for (size_t i = 0; i < count; ++i) {
    const TextField& f = fields[i];
    if (f.position < 0 || static_cast<size_t>(f.position) >= words.size()) continue;
    if (!Inside(f.rec, f.width, recLen)) continue;
    const std::string& w = words[static_cast<size_t>(f.position)];
    if (w.size() >= f.limit) return false;
    char* dst = reinterpret_cast<char*>(rec + f.rec);
    switch (f.conv) {
      case TextConv::kRaw:
        CopyBounded(w.c_str(), w.size(), dst, f.width);
        break;
      case TextConv::kUtf8ToHost:
        Utf8ToHost(w.c_str(), w.size(), dst, f.width);
        break;
      case TextConv::kDecimal16: {
        // By its leading digits; 0 when the word holds no number the field can keep.
        const uint32_t width = f.width < 2 ? f.width : 2;
        const int64_t n = DeviceNumberOr(w, 0, width == 2 ? kU16Max : kU8Max, 0, NumberText::kLeading);
        PutNumber(rec + f.rec, width, static_cast<uint32_t>(n));
        break;
      }
      case TextConv::kDecimal8:
        rec[f.rec] = static_cast<uint8_t>(DeviceNumberOr(w, 0, kU8Max, 0, NumberText::kLeading));
        break;
    }
  }
  return true;
}

bool LineValue(const char* text, size_t length, const char* key, char* out, size_t outSize) {
  if (text == nullptr || key == nullptr || out == nullptr || outSize == 0) return false;
  std::memset(out, 0, outSize);
  const std::string bounded(text, strnlen(text, length));
  const std::string marker = std::string(key) + ":";
  return CopyTextBetweenMarkers(bounded.c_str(), marker.c_str(), "\r\n", out, static_cast<int>(outSize)) != nullptr;
}

// ---------------------------------------------------------------------------
// Blocks

bool LengthOk(const LenCheck& check, uint32_t length) {
  switch (check.rule) {
    case LenRule::kAny: return true;
    case LenRule::kExact: return length == check.n;
    case LenRule::kMultiple: return length > 0 && check.n > 0 && length % check.n == 0;
    case LenRule::kAtLeast: return length >= check.n;
    case LenRule::kNonEmpty: return length > 0;
  }
  return false;
}

BlockRead ReadBlock(CDevConfig& config, LoginHandle login, uint32_t type, int32_t index, uint8_t* buf,
                    uint32_t capacity, const LenCheck& check, int32_t waitMs) {
  BlockRead read;
  if (buf == nullptr) return read;
  std::memset(buf, 0, capacity);
  uint32_t length = 0;
  read.result = config.QueryConfig(login, type, index, buf, capacity, &length, waitMs);
  if (read.result < 0 || length > capacity) {
    // A reply that did not fit left nothing in the buffer.
    read.length = 0;
    return read;
  }
  read.length = length;
  read.ok = LengthOk(check, length);
  return read;
}

int32_t WriteBlock(CDevConfig& config, LoginHandle login, uint32_t type, int32_t index, const void* data,
                   uint32_t length, int32_t waitMs) {
  if (length > 0x7FFFFFFFu) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  const int32_t result = config.SetupConfig(login, type, index, data, static_cast<int32_t>(length), waitMs);
  if (result >= 0) Pause(0);
  return result;
}

namespace {
void RealSleep(uint32_t ms) { OSSleep(ms); }
std::atomic<Sleeper> g_sleeper{&RealSleep};
}  // namespace

void Pause(uint32_t ms) { g_sleeper.load(std::memory_order_acquire)(ms); }

Sleeper SetSleeperForTest(Sleeper sleeper) {
  return g_sleeper.exchange(sleeper != nullptr ? sleeper : &RealSleep, std::memory_order_acq_rel);
}

// ---------------------------------------------------------------------------
// Support

bool AbilityWord(CDevConfig& config, LoginHandle login, uint32_t group, int32_t waitMs, uint32_t* word) {
  if (word == nullptr) return false;
  *word = 0;
  if (group >= QVNET_ABILITY_WORD_COUNT) return false;
  QVNET_ABILITY_FLAGS flags;
  std::memset(&flags, 0, sizeof flags);
  uint32_t length = 0;
  const int32_t result = config.QuerySystemInfo(login, QVNET_SYSINFO_ABILITY, &flags, static_cast<int32_t>(sizeof flags),
                                                &length, waitMs);
  if (result < 0 || length == 0) return false;
  *word = flags.dwFlags[group];
  return true;
}

bool SysInfoFlag(CDevConfig& config, LoginHandle login, uint32_t subtype, uint32_t length, int32_t waitMs) {
  uint8_t reply[64] = {};
  if (length == 0 || length > sizeof reply) return false;
  uint32_t got = 0;
  const int32_t result = config.QuerySysInfo(login, subtype, reply, sizeof reply, &got, waitMs);
  return result == 0 && got == length && reply[0] == 1;
}

uint32_t DeviceAttributeU32(LoginHandle login, int32_t kind) {
  if (login == 0) return 0;
  qvdvr_dev* device = LoginToDevice(login);
  uint32_t value = 0;
  if (device->fn == nullptr || device->fn->get_info == nullptr || device->fn->get_info(device, kind, &value) == 0)
    return 0;
  return value;
}

bool ReadUserRights(LoginHandle login, uint8_t (&rights)[kUserRightsSize]) {
  std::memset(rights, 0, sizeof rights);
  if (login == 0) return false;
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr || device->fn->get_info == nullptr) return false;
  if (device->fn->get_info(device, info_user_rights, rights) != 0) return true;
  std::memset(rights, 0, sizeof rights);
  return false;
}

namespace {
std::mutex& AbilityFlagsLock() {
  static std::mutex m;
  return m;
}
}  // namespace

void SetAbilityFlagBits(LoginHandle login, uint32_t bits) {
  if (login == 0) return;
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr || device->fn->set_info == nullptr) return;
  std::lock_guard<std::mutex> lock(AbilityFlagsLock());
  uint32_t flags = 0;
  if (device->fn->get_info == nullptr || device->fn->get_info(device, info_ability_flags, &flags) == 0) flags = 0;
  if ((flags & bits) == bits) return;
  device->fn->set_info(device, info_ability_flags, static_cast<intptr_t>(flags | bits));
}

uint32_t AbilityFlags(LoginHandle login) { return DeviceAttributeU32(login, info_ability_flags); }

namespace {

using CountSlot = int32_t(QVDVR_CALL* qvdvr_device::*)(qvdvr_dev*);

int32_t DeviceCountOf(LoginHandle login, CountSlot count) {
  if (login == 0) return 0;
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn == nullptr || device->fn->*count == nullptr) return 0;
  const int32_t n = (device->fn->*count)(device);
  return n > 0 ? n : 0;
}

}  // namespace

int32_t ChannelCount(LoginHandle login) { return DeviceCountOf(login, &qvdvr_device::get_channel_count); }
int32_t AlarmInCount(LoginHandle login) { return DeviceCountOf(login, &qvdvr_device::get_alarm_in_count); }
int32_t AlarmOutCount(LoginHandle login) { return DeviceCountOf(login, &qvdvr_device::get_alarm_out_count); }

uint32_t ProtocolVersion(LoginHandle login) { return DeviceAttributeU32(login, info_protocol_version); }

}  // namespace reckit
