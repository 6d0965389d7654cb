#include "jsonconfig/config_frames.h"

#include <memory>
#include <new>

#include <cstring>

#include "core/last_error.h"
#include "core/manager.h"
#include "jsonconfig/config_request.h"
#include "jsonconfig/json_channel.h"

namespace qvjson {

namespace {

// The text buffer of one call: all NUL, with one more NUL after its size (16384
// bytes unless the entry names another) that no reply overwrites.
uint32_t BufferSizeOf(const ConfigEntry& entry) {
  return entry.buffer_size != 0 ? entry.buffer_size : kConfigTextBufferSize;
}
std::unique_ptr<char[]> NewTextBuffer(uint32_t size) {
  return std::unique_ptr<char[]>(new (std::nothrow) char[size + 1]());
}

// A frame's failure with the thread's last error set to the code.
QVNET_BOOL FailWith(uint32_t code) {
  QvSetLastError(QvErrorCode(code));
  return FALSE;
}

// The counts the frame holds while an entry flagged kUsesLoginCounts runs its codec.
LoginCounts CountsFor(const ConfigEntry& entry, LoginHandle login) {
  LoginCounts counts;
  if ((entry.flags & kUsesLoginCounts) != 0) ReadLoginCounts(login, &counts);
  return counts;
}

}  // namespace

bool ReadLoginCounts(LoginHandle login, LoginCounts* counts) {
  if (counts == nullptr) return false;
  *counts = LoginCounts();
  if (login == 0 || GetManager().CheckLoginHandle(login, 1) != 0) return false;
  qvdvr_dev* device = LoginToDevice(login);
  if (device->fn != nullptr) {
    if (device->fn->get_channel_count != nullptr) counts->channels = device->fn->get_channel_count(device);
    if (device->fn->get_alarm_in_count != nullptr) counts->alarm_inputs = device->fn->get_alarm_in_count(device);
  }
  if (counts->channels < 0) counts->channels = 0;
  if (counts->alarm_inputs < 0) counts->alarm_inputs = 0;
  GetManager().ReleaseLoginHandle(login);
  return true;
}

QVNET_BOOL RunGetFrame(const ConfigEntry& entry, LoginHandle login, void* record, size_t record_size,
                       const ExportArgs& args) {
  if (!entry.get.offered || entry.codec == nullptr) return FALSE;
  // Nothing could be stored: the host's bad argument, and nothing is sent.
  if (record == nullptr) return FailWith(QVNET_ERROR_INVALID_ARG);
  const uint32_t size = BufferSizeOf(entry);
  std::unique_ptr<char[]> text = NewTextBuffer(size);
  if (!text) return FailWith(QVNET_ERROR_SYSTEM);
  int32_t channel = args.channel;
  int32_t* extra = nullptr;
  switch (entry.get.extra) {
    case GetExtra::kNone: extra = nullptr; break;
    case GetExtra::kChannel: extra = &channel; break;
    case GetExtra::kRecord: extra = static_cast<int32_t*>(record); break;
  }
  const int32_t selector = entry.get.selector == Arg::kArgument ? args.selector : -1;
  if (!SendGetConfigRequest(login, entry.name, text.get(), size, extra, selector, args.status)) {
    return FALSE;
  }
  // A reply a piece of which did not fit was cut: it is refused like one that does
  // not parse, and neither touches the record. A reply that fits whole reads, also
  // one of exactly the buffer's size (the NUL after the buffer ends it).
  const bool cut = LastJsonGetReplyWasCut();
  const LoginCounts counts = CountsFor(entry, login);
  ScopedLoginCounts scope(counts);
  if (cut || ParseRecord(*entry.codec, text.get(), record, record_size) != 1) return FailWith(QVNET_ERROR_BAD_REPLY);
  return TRUE;
}

QVNET_BOOL RunSetFrame(const ConfigEntry& entry, LoginHandle login, const void* record, size_t record_size,
                       const ExportArgs& args) {
  if (!entry.set.offered || entry.codec == nullptr) return FALSE;
  const bool build_error = (entry.flags & kBuildFailureIsBuildRequest) != 0;
  if (record == nullptr) return FailWith(build_error ? QVNET_ERROR_BUILD_REQUEST : QVNET_ERROR_INVALID_ARG);
  const uint32_t size = BufferSizeOf(entry);
  std::unique_ptr<char[]> text = NewTextBuffer(size);
  if (!text) return FailWith(QVNET_ERROR_SYSTEM);
  {
    const LoginCounts counts = CountsFor(entry, login);
    ScopedLoginCounts scope(counts);
    if (BuildRecord(*entry.codec, record, record_size, text.get(), static_cast<int>(size)) != 1) {
      if (build_error) QvSetLastError(QvErrorCode(QVNET_ERROR_BUILD_REQUEST));
      return FALSE;
    }
  }
  const int32_t channel = entry.set.channel == Arg::kArgument ? args.channel : -1;
  const int32_t selector = entry.set.selector == Arg::kArgument ? args.selector : -1;
  return SendSetConfigRequest(login, entry.name, text.get(), size, channel, selector,
                              entry.set.wait_ms, args.status);
}

}  // namespace qvjson
