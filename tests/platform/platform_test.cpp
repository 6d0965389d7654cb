// The host-system layer: address texts and resolution, identifiers, debug output,
// the owner-clearable section, UTF-8 coding, the raw event and thread services and
// the per-thread error value.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/debug_output.h"
#include "platform/os_codepage.h"
#include "platform/os_error.h"
#include "platform/os_event.h"
#include "platform/os_guid.h"
#include "platform/os_net.h"
#include "platform/os_section.h"
#include "platform/os_thread.h"
#include "platform/os_time.h"

namespace {

// ---------------------------------------------------------------------------
// Addresses

TEST(OSNetTest, InetAddrParsesDottedTextsInNetworkOrder) {
  struct Case {
    const char* text;
    uint32_t hostOrder;  // the expected address, as a number
  };
  const Case cases[] = {
      {"10.0.0.2", 0x0A000002u},
      {"192.168.1.254", 0xC0A801FEu},
      {"0.0.0.0", 0u},
      {"255.255.255.255", 0xFFFFFFFFu},
      {"127.1", 0x7F000001u},     // short forms as the classic parser takes them
      {"0x7f.0.0.1", 0x7F000001u},
      {"1.2.3.256", 0xFFFFFFFFu},  // bad texts: no address
      {"a.b.c.d", 0xFFFFFFFFu},
      {"", 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const uint32_t a = OSInetAddr(c.text);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&a);
    // The number is built from the bytes in memory order, so the check holds on little-endian and
    // big-endian hosts alike: bytes 0A 00 00 02 give 0x0A000002.
    const uint32_t asNumber = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
    EXPECT_EQ(asNumber, c.hostOrder);
  }
  EXPECT_EQ(OSInetAddr(nullptr), OS_INADDR_NONE);
}

TEST(OSNetTest, InetNtoaFormatsWithoutSharedBuffers) {
  EXPECT_EQ(OSInetNtoa(OSInetAddr("10.0.0.2")), "10.0.0.2");
  EXPECT_EQ(OSInetNtoa(OSInetAddr("255.255.255.255")), "255.255.255.255");
  char a[16], b[16];
  OSInetNtoa(OSInetAddr("1.2.3.4"), a);
  OSInetNtoa(OSInetAddr("5.6.7.8"), b);
  EXPECT_STREQ(a, "1.2.3.4");  // the second call did not overwrite the first
  EXPECT_STREQ(b, "5.6.7.8");
  // Many threads formatting at once each get their own text.
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  // Each thread takes its own copy of t, since the loop goes on changing the variable; wrong is
  // shared and outlives the threads because they are joined below.
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &wrong] {
      const std::string want = "10.0.0." + std::to_string(t);
      const uint32_t addr = OSInetAddr(want.c_str());
      for (int i = 0; i < 2000; ++i)
        if (OSInetNtoa(addr) != want) wrong.fetch_add(1);
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(OSNetTest, ResolvesNamesAndDottedTexts) {
  uint32_t addr = 0;
  ASSERT_TRUE(OSResolveHostIPv4("localhost", &addr));
  EXPECT_EQ(OSInetNtoa(addr), "127.0.0.1");
  ASSERT_TRUE(OSResolveHostIPv4("192.168.0.9", &addr));
  EXPECT_EQ(OSInetNtoa(addr), "192.168.0.9");
  // A marker value: the refused lookups below must leave the output as it was, so a caller's
  // earlier address survives a failure.
  addr = 12345;
  EXPECT_FALSE(OSResolveHostIPv4("", &addr));
  EXPECT_FALSE(OSResolveHostIPv4(nullptr, &addr));
  EXPECT_EQ(addr, 12345u);
}

// ---------------------------------------------------------------------------
// Identifiers

TEST(OSGuidTest, FreshRandomIdentifiersInTheUsualForm) {
  std::set<std::string> seen;
  for (int i = 0; i < 64; ++i) {
    OSGuid g;
    ASSERT_TRUE(OSCreateGuid(&g));
    const std::string s = OSGuidToString(g);
    ASSERT_EQ(s.size(), 36u);
    // The groups have 8-4-4-4-12 digits, which puts the dashes at 8, 13, 18 and 23 and makes 36
    // characters in all.
    for (size_t k : {8u, 13u, 18u, 23u}) EXPECT_EQ(s[k], '-');
    EXPECT_EQ(s[14], '4');  // random identifiers carry version 4
    EXPECT_TRUE(seen.insert(s).second);
  }
  // Fixed fields show the layout: the numeric fields print highest digit first with leading zeros
  // kept (0x0123ABCD gives 0123abcd), then the eight bytes follow in order. Lower case is the
  // default.
  OSGuid g{0x0123ABCDu, 0x4567u, 0x89EFu, {0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5, 0x06, 0x17}};
  EXPECT_EQ(OSGuidToString(g), "0123abcd-4567-89ef-a0b1-c2d3e4f50617");
  EXPECT_EQ(OSGuidToString(g, true), "0123ABCD-4567-89EF-A0B1-C2D3E4F50617");
  EXPECT_FALSE(OSCreateGuid(nullptr));
}

// ---------------------------------------------------------------------------
// Debug output

TEST(DebugOutputTest, OffByDefaultAndCapturedWhileACaptureLives) {
  // This holds only if no earlier test left a sink behind, so a test that sets one must remove it.
  EXPECT_FALSE(QvDebugOutputEnabled());
  QvDebugOutput("nobody hears this");
  {
    // The capture turns the output on for its lifetime; the check after this block shows that its
    // end turns it off again.
    QvDebugCapture capture;
    EXPECT_TRUE(QvDebugOutputEnabled());
    QvDebugOutput("line one\n");
    QvDebugOutputF("login %s:%d failed, error %d", "10.0.0.2", 8000, -7);
    QvDebugOutput(nullptr);
    // Far longer than an ordinary log line: the formatting may neither cut it nor split it in two.
    const std::string longLine(2000, 'x');
    QvDebugOutputF("%s", longLine.c_str());
    const auto lines = capture.Lines();
    // Four calls with a text and one with null would differ here: null adds no line, not even an
    // empty one.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "line one\n");  // passed on as given
    EXPECT_EQ(lines[1], "login 10.0.0.2:8000 failed, error -7");
    EXPECT_EQ(lines[2], longLine);
    EXPECT_TRUE(capture.Has("login 10.0.0.2:8000 failed, error -7"));
    EXPECT_TRUE(capture.HasSubstring("8000 failed"));
    // Has compares the whole line, while HasSubstring accepts a part of one.
    EXPECT_FALSE(capture.Has("login"));
    capture.Clear();
    EXPECT_TRUE(capture.Lines().empty());
  }
  EXPECT_FALSE(QvDebugOutputEnabled());
}

TEST(DebugOutputTest, EveryLineFromEveryThreadArrivesWhole) {
  QvDebugCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 250; ++i) QvDebugOutputF("thread %d line %d", t, i);
    });
  for (auto& th : threads) th.join();
  const auto lines = capture.Lines();
  // 4 threads with 250 lines each make 1000; as many distinct texts below mean that none was lost
  // and replaced by a repeat of another.
  ASSERT_EQ(lines.size(), 1000u);
  std::set<std::string> unique(lines.begin(), lines.end());
  EXPECT_EQ(unique.size(), 1000u);
  EXPECT_TRUE(unique.count("thread 3 line 249"));
}

// A sink that itself writes debug output. The context is the vector given to QvSetDebugSink, and
// push_back copies the text, so the line need not outlive the call.
void RecursiveSink(const char* line, void* context) {
  static_cast<std::vector<std::string>*>(context)->push_back(line);
  QvDebugOutput("from inside the sink");  // dropped, not a deadlock
}

TEST(DebugOutputTest, ASinkThatWritesDebugOutputDoesNotDeadlock) {
  std::vector<std::string> got;
  QvSetDebugSink(&RecursiveSink, &got);
  QvDebugOutput("outer");
  // The sink points at the local vector, so it has to be removed before the vector goes away.
  QvSetDebugSink(nullptr, nullptr);
  // Only the outer line is there; had the inner one been delivered, the sink would have called
  // itself without end.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], "outer");
}

// ---------------------------------------------------------------------------
// The owner-clearable section

// The library writes its lines in UTF-8; the sink receives the host code page's
// bytes, whatever line they came from.
TEST(DebugOutputTest, LinesReachTheSinkInTheHostCodePage) {
  // A line as the caller writes it and the bytes the sink should get under the given code page.
  struct Case {
    const char* codePage;
    std::string line;
    std::string delivered;
  };
  const Case cases[] = {
      {"GBK", "视频连接数满!\n", "\xCA\xD3\xC6\xB5\xC1\xAC\xBD\xD3\xCA\xFD\xC2\xFA!\n"},
      {"GBK", "QVNET_InitEx 未进行穿网初始化!", "QVNET_InitEx \xCE\xB4\xBD\xF8\xD0\xD0\xB4\xA9\xCD\xF8\xB3\xF5\xCA\xBC\xBB\xAF!"},
      {"GBK", "plain ASCII", "plain ASCII"},
      // Host bytes already (not UTF-8): passed as they are.
      {"GBK", "\xCA\xD3\xC6\xB5", "\xCA\xD3\xC6\xB5"},
      {"UTF-8", "视频连接数满!\n", "视频连接数满!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(OSSetHostCodePage(c.codePage));
    // A new capture for each case starts empty, so exactly the two lines written below are
    // expected.
    QvDebugCapture capture;
    QvDebugOutput(c.line.c_str());
    // The formatted path must convert just as the plain one does.
    QvDebugOutputF("%s", c.line.c_str());
    const std::vector<std::string> lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], c.delivered);
    EXPECT_EQ(lines[1], c.delivered);
  }
  // The code page is shared by the process; null goes back to the default, so later tests don't
  // run under the last case's setting.
  ASSERT_TRUE(OSSetHostCodePage(nullptr));
}

TEST(OSOwnerSectionTest, OwnerReentersAndAnOwnerlessEntryIsLeftByAnotherThread) {
  OSOwnerSection s;
  s.Enter(true);
  s.Enter(true);  // re-entrant for its owner
  // Starts as true, so the false expected below must have been written by the other thread's
  // attempt.
  bool other = true;
  std::thread([&] { other = s.TryEnter(true); }).join();
  EXPECT_FALSE(other);
  // Two entries need two leaves: after this one the section is still held.
  s.Leave();
  EXPECT_TRUE(s.IsHeld());
  s.Leave();
  EXPECT_FALSE(s.IsHeld());

  // The entering thread has ended by the next line, yet the section stays held: without an owner,
  // the hold isn't tied to a thread's life.
  std::thread([&] { s.Enter(false); }).join();  // entered without keeping the owner
  EXPECT_TRUE(s.IsHeld());
  EXPECT_FALSE(s.TryEnter(true));  // held by nobody in particular: not even re-entrant
  // With no owner recorded, a thread that never entered can release the section.
  std::thread([&] { s.Leave(); }).join();
  EXPECT_FALSE(s.IsHeld());
  EXPECT_TRUE(s.TryEnter(true));
  s.Leave();
  s.Leave();  // leaving a free section does nothing
  EXPECT_FALSE(s.IsHeld());
}

// ---------------------------------------------------------------------------
// UTF-8 coding

TEST(Utf8CodingTest, DecodesAndReplacesBrokenParts) {
  struct Case {
    std::string bytes;
    std::u32string cps;
  };
  // Bytes that can't begin or continue a valid sequence get one U+FFFD each: after F4 only 80 to
  // 8F may follow, so F4 90 80 80 gives four. A valid beginning that is cut short gives one for
  // the whole part, and decoding resumes at the next byte, so the A after E4 B8 is kept.
  const Case cases[] = {
      {"A", U"A"},
      {"\xC3\xA9", U"\u00E9"},
      {"\xE4\xB8\xAD", U"\u4E2D"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xC1\xBF", U"\uFFFD\uFFFD"},                      // overlong
      {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},            // overlong
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // surrogate
      {"\xE4\xB8", U"\uFFFD"},                            // cut off: one replacement
      {"\xE4\xB8" "A", U"\uFFFDA"},
      {"\x80", U"\uFFFD"},
      {"\xFF\xFE", U"\uFFFD\uFFFD"},
      {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
  };
  for (const Case& c : cases) {
    // The length is passed along, so the zero byte inside the last case is decoded as a character
    // and doesn't end the text.
    EXPECT_EQ(OSDecodeUtf8(c.bytes.data(), c.bytes.size()), c.cps) << ::testing::PrintToString(c.bytes);
  }
  // A null pointer gives an empty result even with a length of 5; nothing is read.
  EXPECT_TRUE(OSDecodeUtf8(nullptr, 5).empty());
}

TEST(Utf8CodingTest, EncodesEveryRange) {
  struct Case {
    char32_t cp;
    std::string bytes;
  };
  // The values sit at the edges of the lengths: 0x7FF is the last with two bytes and 0x800 the
  // first with three, 0xFFFF the last with three and 0x10000 the first with four.
  const Case cases[] = {
      {0x41, "A"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"},    // surrogate -> U+FFFD
      {0x110000, "\xEF\xBF\xBD"},  // out of range -> U+FFFD
  };
  for (const Case& c : cases) {
    // Four bytes are the longest encoding and leave no room for a terminator, so the returned
    // count alone bounds the text.
    char out[4];
    const size_t n = OSEncodeUtf8(c.cp, out);
    EXPECT_EQ(std::string(out, n), c.bytes) << std::hex << static_cast<uint32_t>(c.cp);
  }
}

TEST(CodePageTest, UnknownCodePageIsRefusedAndTheDefaultIsUsable) {
  EXPECT_FALSE(OSSetHostCodePage("NO-SUCH-CODE-PAGE"));
  ASSERT_TRUE(OSSetHostCodePage(nullptr));
  const std::string cp = OSGetHostCodePage();
  EXPECT_FALSE(cp.empty());
  // glibc reports this name for the plain ASCII set of the C locale.
  EXPECT_NE(cp, "ANSI_X3.4-1968");  // the C locale counts as UTF-8
  const char32_t hello[] = U"hello";
  char out[8];
  // The count of 5 leaves out the literal's terminator, and each ASCII character takes one byte.
  EXPECT_EQ(OSCodePointsToHost(hello, 5, out, sizeof(out)), 5);
}

// ---------------------------------------------------------------------------
// Raw events and threads

TEST(OSEventRawTest, NullHandlesFail) {
  EXPECT_EQ(OSSetEvent(nullptr), 0);
  EXPECT_EQ(OSResetEvent(nullptr), 0);
  EXPECT_EQ(OSWaitForEvent(nullptr, 0), OS_WAIT_FAILED);
  OSEventHandle h = OSCreateEvent(false, true);
  ASSERT_NE(h, nullptr);
  const OSEventHandle withNull[2] = {h, nullptr};
  // The failed wait must not use up the signal of the valid event beside the null: the next wait
  // still finds it.
  EXPECT_EQ(OSWaitForEvents(withNull, 2, 0), OS_WAIT_FAILED);
  const OSEventHandle same[2] = {h, h};  // one event twice: reported at its first place
  EXPECT_EQ(OSWaitForEvents(same, 2, 0), 0u);
  // The wait before took the signal, as this event resets itself, so nothing is left for a second
  // one.
  EXPECT_EQ(OSWaitForEvents(same, 2, 0), OS_WAIT_TIMEOUT);
  OSCloseEvent(h);
}

// Polls until a stop is requested, then sets the flag and returns 5, which the test reads back as
// the exit code.
uint32_t ReportStopRequested(void* arg) {
  auto* seen = static_cast<std::atomic<int>*>(arg);
  while (!OSThreadStopRequested()) OSSleep(1);
  seen->store(1);
  return 5;
}

TEST(OSThreadRawTest, IdsAreDistinctAndStopRequestsReachTheThread) {
  const uint32_t self = OSGetCurrentThreadId();
  EXPECT_NE(self, 0u);
  EXPECT_EQ(OSGetCurrentThreadId(), self);
  uint32_t other = 0;
  std::thread([&] { other = OSGetCurrentThreadId(); }).join();
  EXPECT_NE(other, self);

  std::atomic<int> seen{0};
  uint32_t id = 0;
  OSThreadHandle h = OSCreateThread(256 * 1024, &ReportStopRequested, &seen, &id);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(OSGetThreadId(h), id);
  EXPECT_FALSE(OSIsCurrentThread(h));
  uint32_t code = 0;
  // There is no exit code yet, and no race in checking: the thread can't end before the stop
  // request below.
  EXPECT_FALSE(OSGetThreadExitCode(h, &code));
  OSRequestThreadStop(h);
  // The wait is bounded, and the flag and the exit code are read only after the thread has ended.
  EXPECT_EQ(OSWaitForThread(h, 5000), OS_WAIT_OBJECT_0);
  EXPECT_EQ(seen.load(), 1);
  EXPECT_TRUE(OSGetThreadExitCode(h, &code));
  EXPECT_EQ(code, 5u);
  OSCloseThread(h);
  EXPECT_EQ(OSCreateThread(0, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(OSWaitForThread(nullptr, 0), OS_WAIT_FAILED);
  EXPECT_EQ(OSAbandonThread(nullptr, 0), 0);
}

// ---------------------------------------------------------------------------
// The per-thread error value

TEST(OSErrorTest, EachThreadHasItsOwnValue) {
  OSSetLastError(OS_ERROR_INSUFFICIENT_BUFFER);
  // Starts at 1, so the 0 expected later must come from the new thread's own untouched value.
  uint32_t seenOnOther = 1;
  std::thread([&] {
    seenOnOther = OSGetLastError();
    OSSetLastError(99);
  }).join();
  EXPECT_EQ(seenOnOther, 0u);
  EXPECT_EQ(OSGetLastError(), OS_ERROR_INSUFFICIENT_BUFFER);
  // Clears the value for tests that run later on this same thread.
  OSSetLastError(0);
}

}  // namespace
