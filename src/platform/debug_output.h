// Diagnostic lines. Every call hands one line to a process-wide sink; there is no
// sink by default, and then a call costs one relaxed atomic load.
#ifndef QV_PLATFORM_DEBUG_OUTPUT_H
#define QV_PLATFORM_DEBUG_OUTPUT_H

#include <mutex>
#include <string>
#include <vector>

// A sink receives each line as it was given (no newline added) and the context
// word it was installed with. Calls are serialised.
typedef void (*QvDebugSink)(const char* line, void* context);

// Hands one line to the sink (nothing when no sink is set or line is null).
void QvDebugOutput(const char* line);
// printf-style form; formats only when a sink is set.
void QvDebugOutputF(const char* format, ...) __attribute__((format(printf, 1, 2)));
// True while a sink is set (lets callers skip building a line).
bool QvDebugOutputEnabled();

// Installs the sink (nullptr switches the output off). When this returns, the
// previous sink is no longer being called and will not be called again.
void QvSetDebugSink(QvDebugSink sink, void* context);

// A ready sink that writes each line to stderr, adding a newline when the line
// has none.
void QvDebugSinkStderr(const char* line, void* context);

// Collects every line while it lives (installs itself as the sink; puts back no
// sink when destroyed). For tests.
class QvDebugCapture {
 public:
  QvDebugCapture();
  ~QvDebugCapture();
  QvDebugCapture(const QvDebugCapture&) = delete;
  QvDebugCapture& operator=(const QvDebugCapture&) = delete;

  std::vector<std::string> Lines() const;
  // True when some line equals `line` exactly / contains `part`.
  bool Has(const std::string& line) const;
  bool HasSubstring(const std::string& part) const;
  void Clear();

 private:
  static void Sink(const char* line, void* context);
  mutable std::mutex m_mutex;
  std::vector<std::string> m_lines;
};

#endif
