// The two frames every JSON configuration export runs around its codec and a
// request core, driven by the configuration's registry entry (its "Name", codec and
// what the export hands the cores):
//
//   Get: a 16384-byte text buffer (or the entry's buffer_size; plus a NUL no reply
//        overwrites); the Get core
//        with the entry's extra and selector; then the codec's Parse into the
//        record. A reply the codec refuses (not JSON, a member of a wrong type or
//        out of its field's range, nested too deeply, a top level that is not an
//        object, a reply cut because a piece of it did not fit the buffer) gives
//        FALSE, leaves the record untouched and records QVNET_ERROR_BAD_REPLY. A
//        reply that fits whole reads, also one that fills the buffer exactly.
//   Set: the codec's Build into the same buffer (a text that does not fit: FALSE,
//        nothing sent, last error as it was); then the Set core with the entry's
//        channel, selector and wait.
//   Both refuse a null record before anything is sent: FALSE with
//   QVNET_ERROR_INVALID_ARG.
//
// The frames check no login handle themselves: QVNET_GetNewDevConfig and
// QVNET_SetNewDevConfig do, and record the errors of the exchange.
#ifndef QV_JSONCONFIG_CONFIG_FRAMES_H
#define QV_JSONCONFIG_CONFIG_FRAMES_H

#include <cstddef>
#include <cstdint>

#include "core/login_handles.h"
#include "jsonconfig/codec_kit.h"
#include "qvnetsdk.h"

namespace qvjson {

// Size of the text buffer of one export call.
constexpr uint32_t kConfigTextBufferSize = 16384;

// The export's own arguments that its registry entry may name: the channel (the Get
// core's extra for GetExtra::kChannel, the Set core's channel for Arg::kArgument),
// the selector (for Arg::kArgument), and a status out for the few exports that
// return the device's status word.
struct ExportArgs {
  int32_t channel = -1;
  int32_t selector = -1;
  int32_t* status = nullptr;

  static ExportArgs None() { return ExportArgs(); }
  static ExportArgs Channel(int32_t channel) {
    ExportArgs a;
    a.channel = channel;
    return a;
  }
  static ExportArgs ChannelAndSelector(int32_t channel, int32_t selector) {
    ExportArgs a;
    a.channel = channel;
    a.selector = selector;
    return a;
  }
};

// The counts of the device behind a login (0 and false when it is not logged in).
bool ReadLoginCounts(LoginHandle login, LoginCounts* counts);

QVNET_BOOL RunGetFrame(const ConfigEntry& entry, LoginHandle login, void* record, size_t record_size,
                       const ExportArgs& args);
QVNET_BOOL RunSetFrame(const ConfigEntry& entry, LoginHandle login, const void* record, size_t record_size,
                       const ExportArgs& args);

// The typed forms the exports call.
template <class Rec>
QVNET_BOOL GetConfigExport(const ConfigEntry& entry, LoginHandle login, Rec* record,
                           const ExportArgs& args = ExportArgs()) {
  return RunGetFrame(entry, login, record, sizeof(Rec), args);
}
template <class Rec>
QVNET_BOOL SetConfigExport(const ConfigEntry& entry, LoginHandle login, const Rec* record,
                           const ExportArgs& args = ExportArgs()) {
  return RunSetFrame(entry, login, record, sizeof(Rec), args);
}

}  // namespace qvjson

#endif  // QV_JSONCONFIG_CONFIG_FRAMES_H
