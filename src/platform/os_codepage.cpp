#include "platform/os_codepage.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
const char kUtf32Native[] = "UTF-32BE";
#else
const char kUtf32Native[] = "UTF-32LE";
#endif

std::mutex g_codePageMutex;
std::string g_codePageOverride;  // empty = the locale's code set

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// The converters of one thread for the host code page it used last (iconv
// descriptors carry state and may not be shared between threads).
struct ThreadConverters {
  std::string name;
  iconv_t toHost = kNoConverter;
  iconv_t fromHost = kNoConverter;

  ~ThreadConverters() { CloseAll(); }

  void CloseAll() {
    if (toHost != kNoConverter) iconv_close(toHost);
    if (fromHost != kNoConverter) iconv_close(fromHost);
    toHost = fromHost = kNoConverter;
  }

  // Brings the converters to the host code page in use now; false when iconv
  // lacks one.
  bool Select(const std::string& codePage) {
    if (codePage != name || toHost == kNoConverter || fromHost == kNoConverter) {
      CloseAll();
      name = codePage;
      toHost = iconv_open(codePage.c_str(), kUtf32Native);
      fromHost = iconv_open(kUtf32Native, codePage.c_str());
    }
    return toHost != kNoConverter && fromHost != kNoConverter;
  }
};

thread_local ThreadConverters t_converters;

bool IsContinuation(unsigned char b) { return (b & 0xC0u) == 0x80u; }

}  // namespace

bool OSSetHostCodePage(const char* codeset) {
  std::string name = codeset == nullptr ? std::string() : std::string(codeset);
  if (!name.empty()) {
    iconv_t probe = iconv_open(name.c_str(), kUtf32Native);
    if (probe == kNoConverter) return false;
    iconv_close(probe);
    probe = iconv_open(kUtf32Native, name.c_str());
    if (probe == kNoConverter) return false;
    iconv_close(probe);
  }
  std::lock_guard<std::mutex> lock(g_codePageMutex);
  g_codePageOverride = name;
  return true;
}

std::string OSGetHostCodePage() {
  {
    std::lock_guard<std::mutex> lock(g_codePageMutex);
    if (!g_codePageOverride.empty()) return g_codePageOverride;
  }
  const char* set = nl_langinfo(CODESET);
  if (set == nullptr || *set == '\0' || std::strcmp(set, "ANSI_X3.4-1968") == 0 || std::strcmp(set, "ASCII") == 0)
    return "UTF-8";
  return set;
}

std::u32string OSDecodeUtf8(const char* text, size_t len) {
  std::u32string out;
  if (text == nullptr) return out;
  out.reserve(len);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  while (i < len) {
    const unsigned char b = p[i];
    if (b < 0x80u) {
      out.push_back(b);
      ++i;
      continue;
    }
    size_t need;
    char32_t cp;
    unsigned char lo = 0x80u, hi = 0xBFu;  // range of the second byte
    if (b >= 0xC2u && b <= 0xDFu) {
      need = 1;
      cp = b & 0x1Fu;
    } else if (b >= 0xE0u && b <= 0xEFu) {
      need = 2;
      cp = b & 0x0Fu;
      if (b == 0xE0u) lo = 0xA0u;
      if (b == 0xEDu) hi = 0x9Fu;  // no surrogates
    } else if (b >= 0xF0u && b <= 0xF4u) {
      need = 3;
      cp = b & 0x07u;
      if (b == 0xF0u) lo = 0x90u;
      if (b == 0xF4u) hi = 0x8Fu;  // at most U+10FFFF
    } else {
      out.push_back(0xFFFDu);
      ++i;
      continue;
    }
    // Count the bytes that still fit a valid sequence; a broken or cut-off
    // sequence gives one U+FFFD for all of them.
    size_t valid = 0;
    while (valid < need && i + 1 + valid < len) {
      const unsigned char c = p[i + 1 + valid];
      const bool fits = valid == 0 ? (c >= lo && c <= hi) : IsContinuation(c);
      if (!fits) break;
      ++valid;
    }
    if (valid < need) {
      out.push_back(0xFFFDu);
      i += 1 + valid;
      continue;
    }
    for (size_t k = 1; k <= need; ++k) cp = (cp << 6) | (p[i + k] & 0x3Fu);
    out.push_back(cp);
    i += need + 1;
  }
  return out;
}

size_t OSEncodeUtf8(char32_t cp, char* out) {
  if ((cp >= 0xD800u && cp <= 0xDFFFu) || cp > 0x10FFFFu) cp = 0xFFFDu;
  unsigned char* o = reinterpret_cast<unsigned char*>(out);
  if (cp < 0x80u) {
    o[0] = static_cast<unsigned char>(cp);
    return 1;
  }
  if (cp < 0x800u) {
    o[0] = static_cast<unsigned char>(0xC0u | (cp >> 6));
    o[1] = static_cast<unsigned char>(0x80u | (cp & 0x3Fu));
    return 2;
  }
  if (cp < 0x10000u) {
    o[0] = static_cast<unsigned char>(0xE0u | (cp >> 12));
    o[1] = static_cast<unsigned char>(0x80u | ((cp >> 6) & 0x3Fu));
    o[2] = static_cast<unsigned char>(0x80u | (cp & 0x3Fu));
    return 3;
  }
  o[0] = static_cast<unsigned char>(0xF0u | (cp >> 18));
  o[1] = static_cast<unsigned char>(0x80u | ((cp >> 12) & 0x3Fu));
  o[2] = static_cast<unsigned char>(0x80u | ((cp >> 6) & 0x3Fu));
  o[3] = static_cast<unsigned char>(0x80u | (cp & 0x3Fu));
  return 4;
}

int OSCodePointsToHost(const char32_t* cps, size_t count, char* out, size_t outSize) {
  if (!t_converters.Select(OSGetHostCodePage())) return -1;
  if (cps == nullptr || count == 0 || out == nullptr || outSize == 0) return 0;
  iconv_t cd = t_converters.toHost;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);

  char* in = const_cast<char*>(reinterpret_cast<const char*>(cps));
  size_t inLeft = count * sizeof(char32_t);
  char* o = out;
  size_t oLeft = outSize;
  while (inLeft > 0) {
    const size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == EILSEQ || errno == EINVAL) {
      // A character the code page lacks (or a broken one): '?' in its place.
      if (oLeft == 0) break;
      *o++ = '?';
      --oLeft;
      const size_t skip = inLeft < sizeof(char32_t) ? inLeft : sizeof(char32_t);
      in += skip;
      inLeft -= skip;
      continue;
    }
    break;  // E2BIG: the output is full; iconv wrote whole characters only
  }
  // Return a stateful code page to its initial shift state when it fits.
  char tail[8];
  char* t = tail;
  size_t tLeft = sizeof(tail);
  if (iconv(cd, nullptr, nullptr, &t, &tLeft) != static_cast<size_t>(-1)) {
    const size_t n = sizeof(tail) - tLeft;
    if (n <= oLeft) {
      std::memcpy(o, tail, n);
      o += n;
    }
  }
  return static_cast<int>(o - out);
}

bool OSHostToCodePoints(const char* text, size_t len, std::u32string* out) {
  if (!t_converters.Select(OSGetHostCodePage())) return false;
  if (text == nullptr || out == nullptr || len == 0) return true;
  iconv_t cd = t_converters.fromHost;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);

  char* in = const_cast<char*>(text);
  size_t inLeft = len;
  char32_t buf[256];
  while (inLeft > 0) {
    char* o = reinterpret_cast<char*>(buf);
    size_t oLeft = sizeof(buf);
    const size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
    out->append(buf, (sizeof(buf) - oLeft) / sizeof(char32_t));
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ (no character of the code page) or EINVAL (cut off at the end).
    out->push_back(U'?');
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  return true;
}

bool OSHostCodePageIsUtf8() {
  std::string name = OSGetHostCodePage();
  std::string plain;
  for (char c : name) {
    if (c == '-' || c == '_') continue;
    plain.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
  }
  return plain == "UTF8";
}

bool OSHostCharBoundary(const char* text, size_t len, size_t* boundary) {
  if (boundary == nullptr || !t_converters.Select(OSGetHostCodePage())) return false;
  if (text == nullptr || len == 0) {
    *boundary = 0;
    return true;
  }
  iconv_t cd = t_converters.fromHost;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(text);
  size_t inLeft = len;
  char32_t buf[256];
  while (inLeft > 0) {
    char* o = reinterpret_cast<char*>(buf);
    size_t oLeft = sizeof(buf);
    const size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
    if (rc != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    if (errno == EINVAL) break;  // a character cut off at the end: it goes
    // EILSEQ: a byte that starts no character counts as one.
    ++in;
    --inLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  *boundary = static_cast<size_t>(in - text);
  return true;
}
