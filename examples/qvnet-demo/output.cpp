// Console output of the demo: whole lines, aligned fields, error names.
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "demo.h"

namespace {

std::mutex& OutputLock() {
  static std::mutex lock;
  return lock;
}

const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

// Width of the label column of PrintField.
constexpr size_t kLabelWidth = 22;

struct ErrorName {
  uint32_t code;
  const char* name;
};

// The codes a host meets first: start-up, login, logout and requests.
const ErrorName kErrorNames[] = {
    {QVNET_ERROR_SYSTEM, "QVNET_ERROR_SYSTEM"},
    {QVNET_ERROR_TIMEOUT, "QVNET_ERROR_TIMEOUT"},
    {QVNET_ERROR_REPLY_FAILED, "QVNET_ERROR_REPLY_FAILED"},
    {QVNET_ERROR_INVALID_HANDLE, "QVNET_ERROR_INVALID_HANDLE"},
    {QVNET_ERROR_OPEN_CHANNEL, "QVNET_ERROR_OPEN_CHANNEL"},
    {QVNET_ERROR_INVALID_ARG, "QVNET_ERROR_INVALID_ARG"},
    {QVNET_ERROR_INIT_FAILED, "QVNET_ERROR_INIT_FAILED"},
    {QVNET_ERROR_CLEANUP_FAILED, "QVNET_ERROR_CLEANUP_FAILED"},
    {QVNET_ERROR_BAD_REPLY, "QVNET_ERROR_BAD_REPLY"},
    {QVNET_ERROR_NOT_INITIALIZED, "QVNET_ERROR_NOT_INITIALIZED"},
    {QVNET_ERROR_GET_DEVICE_ATTR, "QVNET_ERROR_GET_DEVICE_ATTR"},
    {QVNET_ERROR_GETCFG_DEVICE_GENERAL, "QVNET_ERROR_GETCFG_DEVICE_GENERAL"},
    {QVNET_ERROR_GETCFG_DEVICE_EXT, "QVNET_ERROR_GETCFG_DEVICE_EXT"},
    {QVNET_ERROR_LOGIN_REASON1, "QVNET_ERROR_LOGIN_REASON1"},
    {QVNET_ERROR_LOGIN_REASON2, "QVNET_ERROR_LOGIN_REASON2"},
    {QVNET_ERROR_LOGIN_REASON3, "QVNET_ERROR_LOGIN_REASON3"},
    {QVNET_ERROR_LOGIN_REASON4, "QVNET_ERROR_LOGIN_REASON4"},
    {QVNET_ERROR_LOGIN_REASON5, "QVNET_ERROR_LOGIN_REASON5"},
    {QVNET_ERROR_LOGIN_REASON6, "QVNET_ERROR_LOGIN_REASON6"},
    {QVNET_ERROR_LOGIN_REASON7, "QVNET_ERROR_LOGIN_REASON7"},
    {QVNET_ERROR_LOGIN_REASON8, "QVNET_ERROR_LOGIN_REASON8"},
    {QVNET_ERROR_LOGIN_REASON9, "QVNET_ERROR_LOGIN_REASON9"},
    {QVNET_ERROR_LOGIN_OTHER, "QVNET_ERROR_LOGIN_OTHER"},
    {QVNET_ERROR_LOGOUT_FAILED, "QVNET_ERROR_LOGOUT_FAILED"},
};

}  // namespace

void PrintLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(OutputLock());
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void PrintHeading(const std::string& title) { PrintLine("\n" + title); }

void PrintField(const std::string& label, const std::string& value) {
  std::string line = "  " + label + " ";
  if (label.size() + 1 < kLabelWidth) line.append(kLabelWidth - label.size() - 1, '.');
  PrintLine(line + " " + value);
}

std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  return buffer;
}

std::string ErrorText(uint32_t code) {
  if (code == 0) return "no error recorded";
  for (const ErrorName& e : kErrorNames) {
    if (e.code == code) return Format("%s (0x%08X)", e.name, static_cast<unsigned>(code));
  }
  return Format("error 0x%08X (see QVNET_ERROR_* in qvnetsdk.h)", static_cast<unsigned>(code));
}

std::string LastErrorText() { return ErrorText(QVNET_GetLastError()); }

std::string Elapsed() {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - g_start).count();
  return Format("%7.3f s", seconds);
}

std::string FieldText(const char* field, size_t size) {
  return "\"" + std::string(field, strnlen(field, size)) + "\"";
}

std::string ActionNames(uint32_t mask) {
  static const char* const kNames[13] = {"record", "alarm out", "snapshot", "ptz link", "buzzer", "upload", "mail",
                                         "tour",   "message",   "voice",    "matrix",   "log",    "display"};
  std::string out;
  for (uint32_t b = 0; b < 13; ++b)
    if (mask & (1u << b)) out += (out.empty() ? "" : ", ") + std::string(kNames[b]);
  return out.empty() ? "none" : out;
}
