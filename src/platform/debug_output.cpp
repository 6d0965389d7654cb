#include "platform/debug_output.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/os_codepage.h"

namespace {

std::atomic<bool> g_enabled{false};
std::mutex g_sinkMutex;  // serialises the calls of the sink and its changes
QvDebugSink g_sink = nullptr;
void* g_context = nullptr;
thread_local bool t_inSink = false;  // a line written by the sink itself is dropped

}  // namespace

bool QvDebugOutputEnabled() { return g_enabled.load(std::memory_order_relaxed); }

namespace {

// The line in the host's code page: the library's own lines are written in UTF-8;
// the sink hands the host bytes of its code page. ASCII lines, lines on a UTF-8 host
// and lines that are not UTF-8 (they carry host texts already) pass unchanged.
bool ToHostCodePage(const char* line, std::string* out) {
  const size_t n = std::strlen(line);
  bool ascii = true;
  for (size_t i = 0; i < n && ascii; ++i) ascii = static_cast<unsigned char>(line[i]) < 0x80u;
  if (ascii || OSHostCodePageIsUtf8()) return false;
  const std::u32string cps = OSDecodeUtf8(line, n);
  for (char32_t cp : cps)
    if (cp == U'\uFFFD') return false;  // not UTF-8: left as it is
  std::string host(cps.size() * 4 + 1, '\0');
  const int written = OSCodePointsToHost(cps.data(), cps.size(), &host[0], host.size() - 1);
  if (written < 0) return false;
  host.resize(static_cast<size_t>(written));
  *out = std::move(host);
  return true;
}

}  // namespace

void QvDebugOutput(const char* line) {
  if (line == nullptr || !g_enabled.load(std::memory_order_relaxed) || t_inSink) return;
  std::string host;
  if (ToHostCodePage(line, &host)) line = host.c_str();
  std::lock_guard<std::mutex> lock(g_sinkMutex);
  if (g_sink == nullptr) return;
  t_inSink = true;
  g_sink(line, g_context);
  t_inSink = false;
}

void QvDebugOutputF(const char* format, ...) {
  if (format == nullptr || !g_enabled.load(std::memory_order_relaxed) || t_inSink) return;
  char small[512];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(small, sizeof(small), format, args);
  va_end(args);
  if (n < 0) return;
  if (static_cast<size_t>(n) < sizeof(small)) {
    QvDebugOutput(small);
    return;
  }
  std::string big(static_cast<size_t>(n) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(&big[0], big.size(), format, args);
  va_end(args);
  QvDebugOutput(big.c_str());
}

void QvSetDebugSink(QvDebugSink sink, void* context) {
  std::lock_guard<std::mutex> lock(g_sinkMutex);
  g_sink = sink;
  g_context = context;
  g_enabled.store(sink != nullptr, std::memory_order_relaxed);
}

void QvDebugSinkStderr(const char* line, void*) {
  const size_t n = std::strlen(line);
  std::fputs(line, stderr);
  if (n == 0 || line[n - 1] != '\n') std::fputc('\n', stderr);
}

QvDebugCapture::QvDebugCapture() { QvSetDebugSink(&QvDebugCapture::Sink, this); }

QvDebugCapture::~QvDebugCapture() { QvSetDebugSink(nullptr, nullptr); }

void QvDebugCapture::Sink(const char* line, void* context) {
  QvDebugCapture* self = static_cast<QvDebugCapture*>(context);
  std::lock_guard<std::mutex> lock(self->m_mutex);
  self->m_lines.emplace_back(line);
}

std::vector<std::string> QvDebugCapture::Lines() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_lines;
}

bool QvDebugCapture::Has(const std::string& line) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const std::string& l : m_lines)
    if (l == line) return true;
  return false;
}

bool QvDebugCapture::HasSubstring(const std::string& part) const {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (const std::string& l : m_lines)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

void QvDebugCapture::Clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_lines.clear();
}
