// The configuration codec kit: every JSON configuration type is described by a
// table of fields, and one engine reads a device's reply into the host's record
// (Parse) and writes the record as JSON text (Build) from that table.
//
// Where its pieces are:
//   codec_rows.h         the field rows, their shapes and the QVJ_* macros
//   codec_custom_rows.*  custom rows several families share (seconds of the day,
//                        nine reals)
//   config_entry.h       the registry entry of a configuration type
//   codec_parse.cpp      Parse: a reply into the record
//   codec_build.cpp      Build: the record as JSON text
//   codec_check.cpp      CheckCodec: a table held to its record
//   codec_record.*       what Parse, Build and the check share: the record's
//                        scalars, array limits, switch cases, private copies
//   codec_login_counts.* the counts of the running call's login, which an array
//                        limited by the login's channels reads
//
// Reading follows the rows in order, so a count row comes before the array it
// limits. A member that is absent or null reads as 0, 0.0 or the empty text, and so
// does everything below it. Parse works on a private copy of the record and writes
// the host's record only when the whole reply was read: a reply that does not parse,
// is nested too deeply, or holds a member that its conversion refuses (a text where
// a number belongs, a number out of range, an object where an array belongs, an
// over-long text marked kReject) gives 0 and leaves the record as it was.
//
// Build writes every object's members in ascending byte order of their keys (the
// compact writer does); an object or array is written only when at least one value
// under it is, and a skipped element before a written one is written as null.
//
// A family adds a configuration type with three declarations (see
// codecs_switches.cpp):
//
//   constexpr Field kItemRows[] = {QVJ_NUM(ITEM, nStreamState), QVJ_NUM(ITEM, bModify)};
//   constexpr Field kRows[] = {
//       QVJ_NUM(REC, nSize).ParseOnly(),
//       QVJ_NUM(REC, nChannelNum),
//       QVJ_OBJECT_ARRAY(REC, stream, kItemRows).CountedBy(QVJ_COUNT(REC, nChannelNum)),
//   };
//   const RecordCodec kDesc = {"CChannelStreamStateCodec", sizeof(REC), kRows, CountOf(kRows), kBothDirs};
//   const ConfigEntry kEntry = {"CHANNEL_STREAM_STATE", &kDesc, {true, GetExtra::kNone, Arg::kNone},
//                               {true, Arg::kNone, Arg::kNone, 2000}, "QVNET_Get...", "QVNET_Set...", 0};
//
// a codec class that forwards Parse/Build to ParseInto/BuildFrom, and its table
// function in config_registry.cpp. CheckCodec (run by the tests over every
// registered entry) holds each table to its record.
#ifndef QV_JSONCONFIG_CODEC_KIT_H
#define QV_JSONCONFIG_CODEC_KIT_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "jsonconfig/codec_custom_rows.h"
#include "jsonconfig/codec_login_counts.h"
#include "jsonconfig/codec_rows.h"
#include "jsonconfig/config_entry.h"
#include "jsonconfig/json_access.h"

namespace qvjson {

// The descriptor of one configuration record.
struct RecordCodec {
  const char* name;       // the codec's name, for diagnostics ("CDevEnableCodec")
  uint32_t record_size;   // sizeof the public record
  const Field* fields;
  uint16_t field_count;
  uint8_t ops;            // kParseDir, kBuildDir or both: the operations it offers
  // Optional hand-written steps: after the rows were read (on the private copy;
  // false fails the Parse); on a private copy of the host's record before the rows
  // are written (the host's record is never changed); after the rows were written
  // (false fails the Build).
  bool (*after_parse)(const Json::Value& root, void* record) = nullptr;
  void (*before_build)(void* record_copy) = nullptr;
  bool (*after_build)(const void* record, Json::Value* root) = nullptr;
};

// Parse: the reply text (up to its NUL) into the record. 1 when the text parsed and
// the record was filled, 0 otherwise with the record untouched (also for a null
// text or record, a codec without Parse, or a record size that is not the codec's).
int ParseRecord(const RecordCodec& codec, const char* text, void* record, size_t record_size) noexcept;
// The same from an already parsed document.
int ParseValue(const RecordCodec& codec, const Json::Value& root, void* record, size_t record_size) noexcept;

// Build: the record as a JSON object into *root (replaced). 1 on success, 0 on a
// null record, a codec without Build, a value a row refuses (an enum value without a
// name, a custom row's failure) or out of memory.
int BuildValue(const RecordCodec& codec, const void* record, size_t record_size, Json::Value* root) noexcept;
// Build: the compact text with its line feed into *text.
int BuildText(const RecordCodec& codec, const void* record, size_t record_size, std::string* text) noexcept;
// Build with the copy-out rule: when `length` is greater than the text's length (the
// text and its NUL fit), copy them to buffer and give 1; otherwise give 0 and leave
// the buffer untouched. A null buffer or a length below 1 gives 0.
int BuildRecord(const RecordCodec& codec, const void* record, size_t record_size, char* buffer,
                int length) noexcept;

// Checks a descriptor against its record: every row's field, every array's last
// element and every count field lie inside the record; texts have a bound of 1 to
// their size; rows have keys; Build keys are unique within an object; the shapes
// have what they need. False with a description of the first problem.
bool CheckCodec(const RecordCodec& codec, std::string* problem);

template <class Rec>
int ParseInto(const RecordCodec& codec, const char* text, Rec* record) noexcept {
  return ParseRecord(codec, text, record, sizeof(Rec));
}
template <class Rec>
int BuildFrom(const RecordCodec& codec, const Rec* record, char* buffer, int length) noexcept {
  return BuildRecord(codec, record, sizeof(Rec), buffer, length);
}

}  // namespace qvjson

// ---- the codec base ----

// CConfigCodec: the common base of the per-type codec classes. It holds the
// configuration's command name, which a derived constructor sets; a codec has no
// other state and no virtual operation, lives on the export's stack for one call.
class CConfigCodec {
 public:
  explicit CConfigCodec(const char* name = "") : m_szName(name ? name : "") {}
  const char* Name() const { return m_szName; }

 private:
  const char* m_szName;
};

#endif  // QV_JSONCONFIG_CODEC_KIT_H
