// The host's "ANSI" code page and conversions between it and UTF-8 / UTF-32.
//
// The host code page is the code set of the current locale (LC_CTYPE) unless the
// library set one with OSSetHostCodePage; the plain C/POSIX locale, whose code set
// is ASCII, counts as UTF-8. Conversions go through iconv.
#ifndef QV_PLATFORM_OS_CODEPAGE_H
#define QV_PLATFORM_OS_CODEPAGE_H

#include <cstddef>
#include <string>

// Sets the host code page by iconv name ("GBK", "CP936", "UTF-8", ...). nullptr or
// an empty name goes back to the locale's code set. False (nothing changed) when
// iconv does not know the name.
bool OSSetHostCodePage(const char* codeset);
// The iconv name of the host code page in use now.
std::string OSGetHostCodePage();

// Decodes UTF-8 bytes into code points. Bytes that form no valid, shortest-form
// sequence (no surrogates, at most U+10FFFF) give one U+FFFD for each maximal
// broken part: a cut-off sequence gives one, a stray byte one.
std::u32string OSDecodeUtf8(const char* text, size_t len);
// Encodes one code point as UTF-8 into out (room for 4 bytes); returns the byte
// count. Surrogates and values above U+10FFFF are encoded as U+FFFD.
size_t OSEncodeUtf8(char32_t cp, char* out);

// Code points -> host code page: writes whole characters only, at most outSize
// bytes, no terminating NUL; a code point the code page lacks becomes '?'.
// Returns the bytes written, or -1 when no converter for the code page exists.
int OSCodePointsToHost(const char32_t* cps, size_t count, char* out, size_t outSize);
// Host code page -> code points: appends to *out; a byte that starts no valid
// character of the code page gives '?' and conversion goes on with the next byte.
// Returns false when no converter for the code page exists.
bool OSHostToCodePoints(const char* text, size_t len, std::u32string* out);

// True when the host code page in use now is UTF-8 (any spelling iconv takes).
bool OSHostCodePageIsUtf8();
// The length of the longest start of text[0, len) that ends on a character
// boundary of the host code page, in *boundary: a character cut off at len is
// dropped whole (read from the start, so a double-byte code page's trail bytes are
// never taken for lead bytes); bytes that form no character count as one-byte
// characters. False (nothing written) when no converter for the code page exists.
bool OSHostCharBoundary(const char* text, size_t len, size_t* boundary);

#endif
