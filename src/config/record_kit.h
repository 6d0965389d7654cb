// The configuration record kit: one codec between the public Get/SetDevConfig records
// and the device's binary configuration blocks, so that each command is a table of
// field rows plus the order of its block reads and writes.
//
// A field row names a record offset (offsetof the public struct), a block offset,
// both widths, the directions it serves and a conversion. Rows are applied to one
// item (a record of one channel against one block entry); repeats apply a table to
// consecutive items with a record stride and a block stride. Every row is checked
// against both buffer lengths before a byte is touched, so a short device block
// simply leaves the record's fields it does not reach at zero, and a write only
// changes block bytes that the device actually sent.
//
// Beside the binary rows the kit holds what the text-form blocks need (positional
// fields split at a separator, a bounded appender that reports overflow instead of
// cutting, key:value lines), the length rules of block reads, the write-and-yield
// step with a failure count, the capability checks and the IPv4 and code tables.
//
// Adding a command: see docs/config_records.md.
#ifndef QV_CONFIG_RECORD_KIT_H
#define QV_CONFIG_RECORD_KIT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/login_handles.h"

class CDevConfig;

namespace reckit {

// ---------------------------------------------------------------------------
// Field rows

enum class Dir : uint8_t {
  kBoth,  // block -> record on a read, record -> block on a write
  kGet,   // read only (a write leaves the block bytes alone)
  kSet,   // write only
};

enum class Conv : uint8_t {
  kCopy,      // the same bytes both ways (recWidth == blkWidth)
  kUnsigned,  // little-endian number, zero-extended or narrowed between the widths
  kSigned,    // little-endian number, sign-extended from the narrower side
  kBit,       // bit `arg` of a blkWidth-byte word <-> a 0/1 record byte (a write of
              // a non-zero byte sets the bit, zero clears it; other bits stay)
  kBitRun,    // bits 0..arg-1 of a blkWidth-byte word <-> arg record bytes of 0/1
  kClearBits, // write only: clears the bits of mask `arg` in the block word before the
              // bit rows after it rebuild it (a flag byte rebuilt, other bits cleared)
  kAdd,       // number plus `arg` on the way to the record, minus on the way back
              // (modulo the widths)
  kCode,      // block number <-> record code through `codes` (code i stands for
              // codes->values[i]; a number not in the table reads as code 0, a code
              // beyond the table writes 0)
  kIpv4Text,  // 32-bit address in network order <-> dotted text of recWidth bytes
              // (an empty or bad text writes all ones, as inet_addr answers)
  kText,      // bounded text: at most min(widths) - 1 bytes and a NUL on the record
              // side; a write zero-pads the block field
  kUtf8Text,  // device UTF-8 <-> host code page, cut on a whole character
  kHook,      // the row's hook does the conversion
};

struct CodeTable {
  const uint32_t* values;
  uint32_t count;
};

struct FieldRow;
// A custom conversion: toRecord true on a read. rec and blk point at the row's
// offsets of the current item; both widths are inside their buffers.
typedef void (*RowHook)(const FieldRow& row, bool toRecord, uint8_t* rec, uint8_t* blk);

struct FieldRow {
  uint32_t rec;
  uint32_t blk;
  uint16_t recWidth;
  uint16_t blkWidth;
  Conv conv;
  Dir dir;
  int32_t arg = 0;
  const CodeTable* codes = nullptr;
  RowHook hook = nullptr;
};

// A table of rows over one item: the item's record bytes and block bytes.
struct RowTable {
  const char* name;
  const FieldRow* rows;
  size_t count;
  uint32_t recItem;  // bytes of one record item the rows must stay inside
  uint32_t blkItem;  // bytes of one block item
};

template <size_t N>
constexpr RowTable MakeTable(const char* name, const FieldRow (&rows)[N], uint32_t recItem, uint32_t blkItem) {
  return RowTable{name, rows, N, recItem, blkItem};
}

// Applies the read rows of one item: block (blkLen bytes from the item's start) to
// record (recLen bytes from the item's start). A row outside either length is
// skipped. Returns the rows applied.
size_t Decode(const RowTable& table, const uint8_t* blk, size_t blkLen, uint8_t* rec, size_t recLen);
// Applies the write rows of one item: record to block; the block's other bytes stay.
size_t Encode(const RowTable& table, const uint8_t* rec, size_t recLen, uint8_t* blk, size_t blkLen);

// Where repeated items start and how far apart they are.
struct Repeat {
  uint32_t recBase;
  uint32_t recStride;
  uint32_t blkBase;
  uint32_t blkStride;
};

// Items that lie wholly inside a length: (len - base) / stride with the item's size
// checked, 0 when not even one fits.
uint32_t ItemsIn(size_t len, uint32_t base, uint32_t stride, uint32_t item);

// Applies a table to items 0 .. count - 1 while the item fits both buffers (an item
// of the record: recItem bytes at recBase + i x recStride; of the block: blkItem at
// blkBase + i x blkStride). Returns the items converted.
uint32_t DecodeRepeat(const RowTable& table, const Repeat& at, uint32_t count, const uint8_t* blk, size_t blkLen,
                      uint8_t* rec, size_t recLen);
uint32_t EncodeRepeat(const RowTable& table, const Repeat& at, uint32_t count, const uint8_t* rec, size_t recLen,
                      uint8_t* blk, size_t blkLen);

// A table prepared for speed: its copy rows of 1, 2 and 4 bytes gathered into plain
// lists, the other rows kept in their order. When both lengths cover every row (the
// case of whole items) the rows run without per-row checks; otherwise the checked
// loop of Decode/Encode above does the work. Copy rows never share block bytes with
// other write rows (CheckTable), so running them first keeps the table's meaning.
class CompiledTable {
 public:
  explicit CompiledTable(const RowTable& table);
  const RowTable& Table() const { return m_table; }
  size_t Decode(const uint8_t* blk, size_t blkLen, uint8_t* rec, size_t recLen) const;
  size_t Encode(const uint8_t* rec, size_t recLen, uint8_t* blk, size_t blkLen) const;

 private:
  struct Op {
    uint32_t rec;
    uint32_t blk;
  };
  // An unsigned number row, or a bit row (arg = the bit).
  struct NumberOp {
    uint32_t rec;
    uint32_t blk;
    uint16_t recWidth;
    uint16_t blkWidth;
    int32_t arg;
  };
  const RowTable& m_table;
  std::vector<Op> m_get[3];  // copies of widths 1, 2, 4
  std::vector<Op> m_set[3];
  std::vector<NumberOp> m_getNumbers, m_setNumbers;
  std::vector<NumberOp> m_getBits;  // write bit rows stay in m_setOther, behind their clear rows
  std::vector<const FieldRow*> m_getOther;
  std::vector<const FieldRow*> m_setOther;
  size_t m_getRows = 0;
  size_t m_setRows = 0;
  uint32_t m_recEnd = 0;  // the furthest byte any row touches
  uint32_t m_blkEnd = 0;
};

size_t Decode(const CompiledTable& table, const uint8_t* blk, size_t blkLen, uint8_t* rec, size_t recLen);
size_t Encode(const CompiledTable& table, const uint8_t* rec, size_t recLen, uint8_t* blk, size_t blkLen);
uint32_t DecodeRepeat(const CompiledTable& table, const Repeat& at, uint32_t count, const uint8_t* blk,
                      size_t blkLen, uint8_t* rec, size_t recLen);
uint32_t EncodeRepeat(const CompiledTable& table, const Repeat& at, uint32_t count, const uint8_t* rec,
                      size_t recLen, uint8_t* blk, size_t blkLen);

// Checks a table: every row inside both item sizes, widths that suit the conversion,
// and no two write rows writing the same block byte (bit rows of one word with
// different bits excepted, and the clear rows before them). False with the reason.
bool CheckTable(const RowTable& table, std::string* why);

// Every table of the configuration records, for the checker run by the tests.
const std::vector<const RowTable*>& AllTables();
struct TableRegistrar {
  explicit TableRegistrar(const RowTable* table);
};
#define RECKIT_REGISTER_TABLE(t) static ::reckit::TableRegistrar reckit_registrar_##t(&(t))

// ---------------------------------------------------------------------------
// Values

// The dotted text of a 32-bit address in network order (first byte of the word in
// memory first), as inet_ntoa writes it; out holds at least 16 bytes.
void Ipv4ToText(uint32_t address, char* out, size_t outSize);
// The address of a dotted text within textSize bytes (up to a NUL), in network
// order, as inet_addr reads it: four decimal parts of 0 to 255; an empty or bad text
// gives 0xFFFFFFFF.
uint32_t TextToIpv4(const char* text, size_t textSize);
// The lowest-byte-first forms: the text of the word's low byte first, and back: the
// decimal value of each "."-separated number, masked to 8 bits, from the lowest byte
// up (numbers after the fourth ignored; missing ones 0).
void FormatIpv4(uint32_t word, char* out, size_t outSize);
uint32_t ParseIpv4(const char* text, size_t textSize);

// Code tables shared by the records.
extern const CodeTable kBaudCodes;  // 300 .. 115200 baud, codes 0 to 9
uint32_t CodeOf(const CodeTable& table, uint32_t value);  // 0 when not listed
uint32_t ValueOf(const CodeTable& table, uint32_t code);  // 0 beyond the table

// Little-endian words.
uint32_t GetU32(const uint8_t* p);
uint16_t GetU16(const uint8_t* p);
void PutU32(uint8_t* p, uint32_t v);
void PutU16(uint8_t* p, uint16_t v);

// ---------------------------------------------------------------------------
// Texts

// Copies a text of at most srcSize bytes (up to a NUL) into dst of dstSize bytes:
// at most dstSize - 1 bytes and a NUL, the rest of dst zeroed. False when it was cut.
bool CopyBounded(const char* src, size_t srcSize, char* dst, size_t dstSize);
// Converts a device UTF-8 text (srcSize bytes, up to a NUL) into the host's code page
// in dst (zeroed first), whole characters only.
void Utf8ToHost(const char* src, size_t srcSize, char* dst, size_t dstSize);
// Converts a host text into UTF-8 in dst (zeroed first), cut on a whole character to
// at most dstSize - 1 bytes.
void HostToUtf8(const char* src, size_t srcSize, char* dst, size_t dstSize);

// Appends pieces into a fixed buffer; a piece that does not fit is not written and
// marks the appender as overflowed (no later piece is written either). The buffer
// always holds a NUL after the text.
class TextAppender {
 public:
  TextAppender(char* out, size_t capacity);
  // A text of at most maxBytes bytes (up to a NUL).
  TextAppender& Text(const char* text, size_t maxBytes = static_cast<size_t>(-1));
  TextAppender& Text(const std::string& text) { return Text(text.c_str(), text.size()); }
  TextAppender& Number(int64_t value);
  // Removes the last n bytes when the text ends with them.
  void DropSuffix(const char* suffix);
  size_t Length() const { return m_length; }
  bool Overflowed() const { return m_overflow; }

 private:
  char* m_out;
  size_t m_capacity;
  size_t m_length = 0;
  bool m_overflow = false;
};

// Splits the first length bytes of text (up to a NUL) at a separator, words kept
// untrimmed, empty ones included. An empty text gives no words.
std::vector<std::string> SplitWords(const char* text, size_t length, const char* separator);

// A positional text field: word `position` goes to the record at rec.
enum class TextConv : uint8_t {
  kRaw,         // copied; a word at or beyond `limit` bytes stops the decoding
  kUtf8ToHost,  // converted from UTF-8; same limit
  kDecimal16,   // a number of fewer than `limit` characters into a u16 (0 for a word
                // without a number from 0 to 65535)
  kDecimal8,    // the same into a u8 (0 to 255)
};
struct TextField {
  int32_t position;
  uint32_t rec;
  uint16_t width;
  uint16_t limit;
  TextConv conv;
};
// Stores the words of the listed positions; stops at the first word at or beyond its
// limit and returns false (what was stored stays). recLen bounds every store.
bool DecodeTextFields(const TextField* fields, size_t count, const std::vector<std::string>& words, uint8_t* rec,
                      size_t recLen);

// The value of a "key:value\r\n" line of a device text (within length bytes) into
// out (zeroed first). False when the key or the line end is missing or the value does
// not fit.
bool LineValue(const char* text, size_t length, const char* key, char* out, size_t outSize);

// ---------------------------------------------------------------------------
// Block reads and writes

enum class LenRule : uint8_t {
  kAny,       // any successful reply
  kExact,     // exactly n bytes
  kMultiple,  // a non-zero multiple of n
  kAtLeast,   // at least n bytes
  kNonEmpty,  // at least one byte
};
struct LenCheck {
  LenRule rule;
  uint32_t n;
};
bool LengthOk(const LenCheck& check, uint32_t length);

struct BlockRead {
  int32_t result = -1;  // the transport's result
  uint32_t length = 0;  // the reply's length (0 on failure)
  bool ok = false;      // the read succeeded with a length the rule accepts
};
// Reads a block into buf (zeroed first over capacity).
BlockRead ReadBlock(CDevConfig& config, LoginHandle login, uint32_t type, int32_t index, uint8_t* buf,
                    uint32_t capacity, const LenCheck& check, int32_t waitMs);
// Writes a block and yields the processor after a successful write. The transport's
// result.
int32_t WriteBlock(CDevConfig& config, LoginHandle login, uint32_t type, int32_t index, const void* data,
                   uint32_t length, int32_t waitMs);

// The result of a write made of several steps: counts failed steps and keeps the
// first failure's code.
class Outcome {
 public:
  void Fail(int32_t code = -1) {
    if (m_failures++ == 0) m_first = code;
  }
  // Counts a failure when result is negative; true when it was not.
  bool Check(int32_t result) {
    if (result < 0) Fail(result);
    return result >= 0;
  }
  int32_t Failures() const { return m_failures; }
  // 0 without failures, else the summary code.
  int32_t Summary(int32_t code) const { return m_failures == 0 ? 0 : code; }
  int32_t FirstFailure() const { return m_failures == 0 ? 0 : m_first; }

 private:
  int32_t m_failures = 0;
  int32_t m_first = 0;
};

// The pause of the configuration writers: a yield (0) after a block write, 20 ms
// between schedule records. Tests replace it to run without the wall-clock pauses.
void Pause(uint32_t ms);
typedef void (*Sleeper)(uint32_t ms);
// Installs a sleeper (null restores the real one); returns the one before.
Sleeper SetSleeperForTest(Sleeper sleeper);

// ---------------------------------------------------------------------------
// Support checks

// The word of a capability group from the device's ability list (information type
// 26). False when the list cannot be had or is empty; *word is then 0.
bool AbilityWord(CDevConfig& config, LoginHandle login, uint32_t group, int32_t waitMs, uint32_t* word);
// True when the system-information subtype answers with result 0, exactly `length`
// bytes and byte 0 equal to 1.
bool SysInfoFlag(CDevConfig& config, LoginHandle login, uint32_t subtype, uint32_t length, int32_t waitMs);
// A u32 device attribute, 0 when the device has none.
uint32_t DeviceAttributeU32(LoginHandle login, int32_t kind);
// Sets bits of the device's capability flags (attribute 0), keeping the others; one
// lock serialises every such update of the library, so that two features setting
// their bits at once do not lose one.
void SetAbilityFlagBits(LoginHandle login, uint32_t bits);
// The device's capability flags, 0 when it has none.
uint32_t AbilityFlags(LoginHandle login);
// The device's video channel count (0 when it tells none) and protocol version.
int32_t ChannelCount(LoginHandle login);
uint32_t ProtocolVersion(LoginHandle login);
// The device's alarm input and alarm output counts (0 when it tells none).
int32_t AlarmInCount(LoginHandle login);
int32_t AlarmOutCount(LoginHandle login);

// The user's rights (attribute 19): one byte per right, 1 when granted.
constexpr uint32_t kUserRightsSize = 80;
constexpr uint32_t kRightAlarmConfig = 71;  // "AlarmConfig"
constexpr uint32_t kRightVideoConfig = 72;  // "VideoConfig"
// Fills `rights`; all zero and false when the device tells none.
bool ReadUserRights(LoginHandle login, uint8_t (&rights)[kUserRightsSize]);

}  // namespace reckit

#endif  // QV_CONFIG_RECORD_KIT_H
