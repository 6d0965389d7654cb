// The 32 device-state types through QVNET_QueryDevState against the stand-in recorder:
// one table of every type (smallest buffer and its code, returned length, record
// bytes, guard bytes after the record), then the framed replies' bad heads and sizes
// and the edge cases of the conversions.
#include <arpa/inet.h>

#include <functional>
#include <string>
#include <vector>

#include "config_fixture.h"
#include "core/last_error.h"
#include "qvdvr/qvdvr_dev_state_sim.h"

namespace cfgtest {
namespace {

// The value differs from the fills the tests use (0, 0x11, 0x22), so a guard byte overwritten with
// fill data shows. A stray write of 0xA5 itself would go unnoticed.
constexpr uint8_t kGuard = 0xA5;

// Each test starts from the recorder's default answers and then replaces or removes only the
// blocks it is about. A test that needs the defaults back halfway calls seed_dev_state again.
class DevStateTest : public ConfigTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the lines below already use device_.
    ConfigTest::SetUp();
    qvsim::seed_dev_state(device_);
    // Clears whatever code the set-up left, so a code read later comes from the test's own calls.
    QvSetLastError(0);
  }

  // Runs the export with a buffer of `size` bytes followed by guard bytes; the length
  // word starts at `entry`.
  QVNET_BOOL Query(int32_t type, uint32_t size, std::vector<uint8_t>* out, uint32_t* retLen, uint32_t entry = 0,
                   int32_t wait = kWait, uint8_t fill = 0) {
    // The whole vector starts as guard bytes and the first `size` are then overwritten with
    // `fill`, which leaves 16 guards behind the record. Each call rebuilds the vector, so a
    // pointer or reference taken from `out` before the call must not be used after it.
    out->assign(size + 16, kGuard);
    std::fill(out->begin(), out->begin() + size, fill);
    *retLen = entry;
    // The export is told `size`, not the vector's length, so it has no claim to the 16 bytes
    // behind it.
    return QVNET_QueryDevState(login_, type, out->data(), size, retLen, wait);
  }

  // Pass the size given to the export, not the length it returned. For type 4 with 1000 bytes and
  // 388 returned, this looks at bytes 1000 to 1015 and says nothing about 388 to 999.
  static bool GuardIntact(const std::vector<uint8_t>& b, uint32_t size) {
    for (size_t i = size; i < b.size(); ++i)
      if (b[i] != kGuard) return false;
    return true;
  }
};

// Views the buffer in place, without a copy or a size check. The vector must hold at least
// sizeof(T) bytes, and the reference is good only until the vector is reassigned.
template <class T>
const T& As(const std::vector<uint8_t>& b) {
  return *reinterpret_cast<const T*>(b.data());
}

// One successful query. `size` is what the caller offers and may exceed the record, as with type
// 14: 200 bytes offered, 136 returned.
struct TypeCase {
  const char* name;
  int32_t type;
  uint32_t size;
  uint32_t entry;        // the length word on entry (type 12's channel)
  uint32_t expectedLen;  // on success
  // Runs only after the call succeeded. It is called without a test for empty, so a row that
  // leaves it null would throw.
  std::function<void(const std::vector<uint8_t>&)> check;
  std::function<void(std::vector<uint8_t>&)> prepare;  // after the fill (names of 26, 27)
};

// Copies the terminator too, so "usb0" takes 5 bytes. There is no bounds check: the buffer must be
// longer than the name.
void Name(std::vector<uint8_t>& b, const char* name) { std::memcpy(b.data(), name, std::strlen(name) + 1); }

TEST_F(DevStateTest, EveryTypeFillsItsRecordFromTheDefaultRecorder) {
  // Rows 20 and 31 depend on these two attributes. Each is stored with its terminator, but the
  // returned length leaves it out: 7 bytes stored here, 6 reported.
  qvsim::set_attribute(device_, info_device_text, Bytes{'D', 'V', 'R', '-', '1', '6', 0});
  qvsim::set_attribute(device_, info_attr29, Bytes{'a', 't', 't', 'r', 0});
  const std::vector<TypeCase> cases = {
      {"alarm inputs and channels", 1, 104, 0, 104,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_ALARM_CHANNEL_INFO>(b);
         EXPECT_EQ(r.dwChannelCount, 16u);
         EXPECT_EQ(r.dwAlarmInCount, 16u);
         EXPECT_EQ(r.byAlarmIn[0], 1);
         // The buffer was filled with zeros, so an expected 0 only catches a flag set by mistake.
         // The expected ones next to it prove that the record was written.
         EXPECT_EQ(r.byAlarmIn[1], 0);
         EXPECT_EQ(r.byAlarmIn[2], 1);
         EXPECT_EQ(r.byChannelSet1[0], 1);
         EXPECT_EQ(r.byChannelSet2[1], 1);
         EXPECT_EQ(r.byChannelSet2[0], 0);
       },
       nullptr},
      {"flags A", 2, 16, 0, 16, [](const std::vector<uint8_t>& b) {
         EXPECT_EQ(b[0], 1);
         EXPECT_EQ(b[1], 1);
         EXPECT_EQ(b[2], 0);
       }, nullptr},
      {"flags B at offset 9", 3, 16, 0, 16, [](const std::vector<uint8_t>& b) {
         EXPECT_EQ(b[0], 1);
         EXPECT_EQ(b[8], 1);
         EXPECT_EQ(b[1], 0);
       }, nullptr},
      {"disks, short form", 4, 1000, 0, 388,
       [](const std::vector<uint8_t>& b) { EXPECT_EQ(As<QVNET_DEVSTATE_DISK_LIST>(b).dwCount, 1u); }, nullptr},
      {"disks, long form", 4, 3076, 0, 3076,
       [](const std::vector<uint8_t>& b) {
         // The buffer size picks the form of type 4: 1000 bytes get the 388-byte list, 3076 bytes
         // the long one. A caller tells them apart by the returned length.
         const auto& r = As<QVNET_DEVSTATE_DISK_LIST_EX>(b);
         EXPECT_EQ(r.dwCount, 1u);
         EXPECT_EQ(r.stDisk[0].dwSize1, 500000u);
       },
       nullptr},
      {"busy", 5, 12, 0, 12,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_BUSY_INFO>(b);
         EXPECT_EQ(r.dwBusy, 0u);
         EXPECT_EQ(r.dwValue1, 7u);
         EXPECT_EQ(r.dwValue2, 2u);
       },
       nullptr},
      {"channel values", 6, 64, 0, 64,
       [](const std::vector<uint8_t>& b) {
         // One int32 per channel: the default recorder has 16 channels, hence 64 bytes.
         EXPECT_EQ(reinterpret_cast<const int32_t*>(b.data())[0], 25);
         EXPECT_EQ(reinterpret_cast<const int32_t*>(b.data())[1], 24);
       },
       nullptr},
      {"addresses", 7, 64, 0, 12,
       [](const std::vector<uint8_t>& b) {
         const uint32_t* w = reinterpret_cast<const uint32_t*>(b.data());
         // Word 0 is the count and the addresses follow in network byte order, as inet_addr gives
         // them. Two addresses make (1 + 2) * 4 = 12 bytes, so 12 is returned although 64 were
         // offered.
         EXPECT_EQ(w[0], 2u);
         EXPECT_EQ(w[1], inet_addr("192.168.1.64"));
         EXPECT_EQ(w[2], inet_addr("10.0.0.64"));
       },
       nullptr},
      {"protocol version", 8, 4, 0, 4,
       [](const std::vector<uint8_t>& b) { EXPECT_EQ(As<uint32_t>(b), 3u); }, nullptr},
      {"talk encodings", 9, 4932, 0, 4932,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_TALK_ENCODE_LIST>(b);
         // A failed ASSERT inside a check leaves only that lambda, so the entries are not read on
         // a wrong count while the loop goes on to the next row.
         ASSERT_EQ(r.dwCount, 2u);
         EXPECT_EQ(r.stEncode[0].dwEncodeType, 2u);
         EXPECT_EQ(r.stEncode[1].dwBits, 16u);
         EXPECT_EQ(r.stEncode[1].dwSampleRate, 8000u);
       },
       nullptr},
      {"value table", 10, 3076, 0, 3076,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_VALUE_TABLE>(b);
         ASSERT_EQ(r.dwCount, 4u);
         EXPECT_EQ(r.stEntry[1].dwValue1, 1600u);
         EXPECT_EQ(r.stEntry[3].byValid, 1);
         // With a count of 4 the last valid index is 3, so entry 4 must have stayed clear.
         EXPECT_EQ(r.stEntry[4].byValid, 0);
       },
       nullptr},
      {"text table", 11, 1540, 0, 1540,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_TEXT_TABLE>(b);
         ASSERT_EQ(r.dwCount, 2u);
         EXPECT_STREQ(r.stEntry[1].szText, "SubStream");
         EXPECT_EQ(r.stEntry[1].dwValue[3], 23u);
       },
       nullptr},
      {"channel 3's state", 12, 48, 3, 48,
       [](const std::vector<uint8_t>& b) {
         // The length word works both ways for this type: it carries channel 3 in and the record's
         // 48 bytes out.
         const auto& r = As<QVNET_DEVSTATE_CHANNEL_STATE_INFO>(b);
         EXPECT_EQ(r.byState[0], 1);
         EXPECT_EQ(r.wMode, 1);
         EXPECT_EQ(r.dwYear, 26u);
         EXPECT_EQ(r.dwHour, 12u);
         EXPECT_EQ(r.dwValue[2], 32u);
       },
       nullptr},
      {"block 12 as sent", 13, 64, 0, 64, [](const std::vector<uint8_t>& b) { EXPECT_EQ(b[0], 12); }, nullptr},
      {"block 16 as sent", 14, 200, 0, 136, [](const std::vector<uint8_t>& b) { EXPECT_EQ(b[135], 151); }, nullptr},
      {"identity", 15, 1000, 0, 1000,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_IDENTITY_INFO>(b);
         EXPECT_STREQ(r.szSoftwareVersion, "2.2.0");
         EXPECT_STREQ(r.szShortText, "QV-DVR16");
         EXPECT_EQ(r.dwProtocolVersion, 3u);
         EXPECT_GT(std::strlen(r.szSerial), 0u);
       },
       nullptr},
      {"languages", 16, 256, 0, 256,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_LANGUAGE_LIST>(b);
         ASSERT_EQ(r.dwCount, 5u);
         EXPECT_EQ(r.byLanguage[2], 7);
         EXPECT_EQ(r.byLanguage[4], 36);
       },
       nullptr},
      {"video standards", 17, 660, 0, 660,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_VIDEO_INFO>(b);
         EXPECT_EQ(r.dwStandards, 3u);
         EXPECT_EQ(r.dwBlock210Word1, 1u);
         EXPECT_EQ(r.dwBlock210Word2, 3u);
         EXPECT_EQ(r.dwExtWord, 2u);
         // The string is built up to the first NUL, so bytes of byExt after the text are not
         // compared.
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.byExt)), "QV extension board 2");
         EXPECT_EQ(r.byBlock16[1], 10);
         EXPECT_EQ(r.byValues[0], 5);
         EXPECT_EQ(r.byValues[3], 9);
         EXPECT_EQ(r.byVideo18, 1);
       },
       nullptr},
      {"two texts", 18, 384, 0, 384,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_TWO_TEXTS_INFO>(b);
         EXPECT_STREQ(r.szFirst, "QV-Cloud");
         EXPECT_STREQ(r.szSecond, "cloud.example.net");
       },
       nullptr},
      {"named items", 19, 78980, 0, 78980,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_NAMED_ITEM_TABLE>(b);
         ASSERT_EQ(r.dwCount, 2u);
         EXPECT_STREQ(r.stItem[0].szName2, "Entrance");
         EXPECT_EQ(r.stItem[0].nSlash[1], 2);
         EXPECT_EQ(r.stItem[0].nDash[2], 5);
         ASSERT_EQ(r.stItem[0].dwSubCount, 2u);
         EXPECT_STREQ(r.stItem[0].stSub[1].szText, "Gate");
         EXPECT_EQ(r.stItem[0].stSub[1].nValue2, 8);
         // The second item has no sub-entries, which checks that the first item's two are not
         // carried over.
         EXPECT_EQ(r.stItem[1].dwSubCount, 0u);
       },
       nullptr},
      {"device text", 20, 32, 0, 6, [](const std::vector<uint8_t>& b) {
         // Six characters are reported and the terminator is not counted. It still needs room: the
         // short-buffer test offers exactly 6 bytes and is refused.
         EXPECT_STREQ(reinterpret_cast<const char*>(b.data()), "DVR-16");
       }, nullptr},
      {"snapshot abilities", 21, 11012, 0, 11012,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_SNAP_ABILITY_INFO>(b);
         ASSERT_EQ(r.dwCount, 2u);
         // 0xD is binary 1101, so bits 0, 2 and 3 are set and bit 1 is not.
         EXPECT_EQ(r.stEntry[0].dwSizeMask, 0xDu);
         EXPECT_EQ(r.stEntry[0].dwFrequencyCount, 2u);
         EXPECT_EQ(r.stEntry[0].byFrequency[1], 5);
         EXPECT_EQ(r.stEntry[0].dwQualityCount, 3u);
         EXPECT_EQ(r.stEntry[1].nNumber, 2);
       },
       nullptr},
      {"mobile signal", 23, 280, 0, 280,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_MOBILE_SIGNAL_INFO>(b);
         EXPECT_EQ(r.dwSize, 280u);
         EXPECT_EQ(r.nWcdma, -71);
         EXPECT_EQ(r.nEdge, -90);
         EXPECT_EQ(r.dwNetType, 2u);
       },
       nullptr},
      {"extended backup", 24, 4, 0, 4, [](const std::vector<uint8_t>& b) { EXPECT_EQ(As<int32_t>(b), 1); }, nullptr},
      {"device names", 25, 516, 0, 516,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_DEVICE_NAME_LIST>(b);
         ASSERT_EQ(r.dwCount, 2u);
         EXPECT_STREQ(r.szName[1], "sata1");
       },
       nullptr},
      {"storage device", 26, 172, 0, 172,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_STORAGE_DEVICE_INFO>(b);
         // The name is the caller's input, written by `prepare`. The check shows that it survives
         // the conversion of the reply into the same record.
         EXPECT_STREQ(r.szName, "usb0");
         EXPECT_EQ(r.byType, 1);
         EXPECT_EQ(r.byBus, 2);
         EXPECT_EQ(r.dwCapability, 16000u);
         EXPECT_EQ(r.dwRemain, 8000u);
         EXPECT_STREQ(r.szDirectory, "/mnt/usb0");
       },
       [](std::vector<uint8_t>& b) { Name(b, "usb0"); }},
      {"storage space", 27, 40, 0, 40,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_STORAGE_SPACE_INFO>(b);
         EXPECT_STREQ(r.szName, "sata1");
         EXPECT_EQ(r.dwCapability, 500000u);
       },
       [](std::vector<uint8_t>& b) { Name(b, "sata1"); }},
      {"trade types", 28, 131080, 0, 131080,
       [](const std::vector<uint8_t>& b) {
         const auto& r = As<QVNET_DEVSTATE_TRADE_TYPE_LIST>(b);
         ASSERT_EQ(r.dwTradeCount, 2u);
         EXPECT_STREQ(r.szTrade[1], "Withdrawal");
         ASSERT_EQ(r.dwExceptionCount, 1u);
         EXPECT_STREQ(r.szException[0], "CardJam");
       },
       nullptr},
      {"registration", 29, 68, 0, 68,
       [](const std::vector<uint8_t>& b) { EXPECT_EQ(As<QVNET_DEVSTATE_REGISTRATION_INFO>(b).dwState, 1u); }, nullptr},
      {"subtype 34 text", 30, 64, 0, 13, [](const std::vector<uint8_t>& b) {
         EXPECT_STREQ(reinterpret_cast<const char*>(b.data()), "QV-VERSION-34");
       }, nullptr},
      {"attribute 29 text", 31, 16, 0, 4, [](const std::vector<uint8_t>& b) {
         EXPECT_STREQ(reinterpret_cast<const char*>(b.data()), "attr");
       }, nullptr},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> b;
    uint32_t len = 0;
    // Query is not used here because `prepare` has to run between the fill and the call. Query
    // would refill the buffer and wipe out the name.
    b.assign(c.size + 16, kGuard);
    std::fill(b.begin(), b.begin() + c.size, 0);
    // A row's nullptr becomes an empty std::function, which tests false; calling it would throw.
    if (c.prepare) c.prepare(b);
    len = c.entry;
    // This ASSERT stands in the test body, so a failing row ends the whole test and the rows after
    // it are not run.
    ASSERT_EQ(QVNET_QueryDevState(login_, c.type, b.data(), c.size, &len, kWait), TRUE)
        << std::hex << QVNET_GetLastError();
    EXPECT_EQ(len, c.expectedLen);
    // Measured from the size offered, not from `len`, since the export may use all it was given.
    EXPECT_TRUE(GuardIntact(b, c.size)) << "written past the record";
    c.check(b);
  }
  // Type 32 reads the serial the engine holds.
  std::vector<uint8_t> b;
  uint32_t len = 0;
  ASSERT_EQ(Query(32, 64, &b, &len), TRUE);
  // The expected text is not fixed here, so the length is compared with the text itself; the next
  // check rules out an empty serial.
  EXPECT_EQ(len, std::strlen(reinterpret_cast<const char*>(b.data())));
  EXPECT_GT(len, 0u);
}

struct ShortCase {
  int32_t type;
  uint32_t size;
  // Held unsigned so that one field covers both the named codes and -1, which becomes 0xFFFFFFFF
  // when the last error is cast for the comparison.
  uint32_t code;  // 0xFFFFFFFF for -1
};

TEST_F(DevStateTest, ShortBuffersGetTheirTypesCode) {
  // Most sizes are one byte below what the type needs, such as 387 for the 388-byte disk list.
  // Type 6 is one channel short (60 of 64), types 20 and 30 offer exactly the text's length
  // without its terminator, and types 0 and 33 lie just outside the range 1 to 32.
  const std::vector<ShortCase> cases = {
      {4, 387, QVNET_ERROR_INVALID_ARG},      {5, 11, QVNET_ERROR_INVALID_ARG},
      {6, 60, QVNET_ERROR_INVALID_ARG},       {7, 3, QVNET_ERROR_INVALID_ARG},
      {8, 3, QVNET_ERROR_INVALID_ARG},        {9, 4931, QVNET_ERROR_BUFFER_TOO_SMALL},
      {10, 3075, QVNET_ERROR_INVALID_ARG},    {11, 1539, QVNET_ERROR_INVALID_ARG},
      {12, 47, QVNET_ERROR_BUFFER_TOO_SMALL}, {14, 135, QVNET_ERROR_BUFFER_TOO_SMALL},
      {15, 999, QVNET_ERROR_BUFFER_TOO_SMALL}, {16, 255, QVNET_ERROR_INVALID_ARG},
      {17, 659, QVNET_ERROR_BUFFER_TOO_SMALL}, {18, 383, QVNET_ERROR_BUFFER_TOO_SMALL},
      {19, 78979, QVNET_ERROR_BUFFER_TOO_SMALL}, {20, 6, 0xFFFFFFFFu},
      {21, 11011, 0xFFFFFFFFu},               {22, 175, QVNET_ERROR_INVALID_ARG},
      {23, 279, QVNET_ERROR_BUFFER_TOO_SMALL}, {24, 3, 0xFFFFFFFFu},
      {25, 515, 0xFFFFFFFFu},                 {26, 171, 0xFFFFFFFFu},
      {27, 39, 0xFFFFFFFFu},                  {28, 131079, 0xFFFFFFFFu},
      {29, 67, 0xFFFFFFFFu},                  {30, 13, 0xFFFFFFFFu},
      {0, 64, QVNET_ERROR_INVALID_ARG},       {33, 64, QVNET_ERROR_INVALID_ARG},
  };
  // Row 20 counts on this text: "DVR-16" has six characters, so 6 bytes leave no room for the
  // terminator.
  qvsim::set_attribute(device_, info_device_text, Bytes{'D', 'V', 'R', '-', '1', '6', 0});
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<uint8_t> b;
    uint32_t len = 77;
    // Neighbouring rows often expect the same code, so without the reset a code left by the
    // previous row could let this one pass.
    QvSetLastError(0);
    // The length word goes in as 77 so that the 0 expected below proves the export cleared it on
    // failure. Type 12 takes the 77 as its channel, yet its row still expects the code for the
    // short buffer.
    EXPECT_EQ(Query(c.type, c.size, &b, &len, 77), FALSE);
    EXPECT_EQ(static_cast<uint32_t>(QVNET_GetLastError()), c.code);
    EXPECT_EQ(len, 0u);
    EXPECT_TRUE(GuardIntact(b, c.size));
  }
  // Null buffer or length word.
  uint32_t len = 0;
  EXPECT_EQ(QVNET_QueryDevState(login_, 1, nullptr, 104, &len, kWait), FALSE);
  EXPECT_EQ(static_cast<uint32_t>(QVNET_GetLastError()), QVNET_ERROR_INVALID_ARG);
  uint8_t buf[104];
  EXPECT_EQ(QVNET_QueryDevState(login_, 1, buf, 104, nullptr, kWait), FALSE);
  // Buffer, size and length word are all valid here, so the failure can only come from the handle.
  EXPECT_EQ(QVNET_QueryDevState(0x1234, 1, buf, 104, &len, kWait), FALSE);
  EXPECT_EQ(static_cast<uint32_t>(QVNET_GetLastError()), QVNET_ERROR_INVALID_HANDLE);
}

// Framed replies the callback must drop: the caller times out rather than read them.
struct FrameCase {
  const char* name;
  int32_t type;
  uint32_t subtype;
  uint32_t size;
  Bytes reply;
  intptr_t param;
};

Bytes Frame(uint8_t cls, uint8_t item, const std::string& text) { return qvsim::dev_state_frame(cls, item, text); }

// Bytes 4 to 7 of the head hold the text's length. Only they are overwritten and the text stays as
// it was: "0:0:1" is 5 bytes long but claims 4096.
Bytes LyingLength(uint8_t cls, uint8_t item, const std::string& text, uint32_t claimed) {
  Bytes b = Frame(cls, item, text);
  std::memcpy(b.data() + 4, &claimed, 4);
  return b;
}

TEST_F(DevStateTest, BadHeadsAndSizesAreDropped) {
  // Each row breaks one thing. For type 5 the class is wrong (0xB2) with item 11 kept, or the item
  // is wrong (12) with class 0xB1 kept. The NUL row passes a length of 6 to std::string, because
  // without it the string would end before the NUL. The 1025 characters are one more than the
  // limit of 1024.
  const std::vector<FrameCase> cases = {
      {"type 1 of 28 bytes", 1, 0, 104, Bytes(28, 0), 0},
      {"type 2 with a nonzero param", 2, 1, 16, Bytes(4, 1), 5},
      {"type 3 of 31 bytes", 3, 2, 16, Bytes(31, 0), 0},
      {"type 5 wrong class", 5, 3, 12, [] { Bytes b(96, 0); b[0] = 0xB2; b[8] = 11; return b; }(), 0},
      {"type 5 wrong item", 5, 3, 12, [] { Bytes b(96, 0); b[0] = 0xB1; b[8] = 12; return b; }(), 0},
      {"type 6 text longer than the reply", 6, 4, 64, LyingLength(0xB1, 12, "0:0:1", 4096), 0},
      {"type 6 text over 1024", 6, 4, 64, Frame(0xB1, 12, std::string(1025, '1')), 0},
      {"type 6 item of two fields", 6, 4, 64, Frame(0xB1, 12, "0:0:5&&1:7"), 0},
      {"type 6 NUL inside the text", 6, 4, 64, Frame(0xB1, 12, std::string("0:0:5\0", 6)), 0},
      {"type 7 wrong class", 7, 5, 64, Frame(0xB1, 11, "a:1.2.3.4"), 0},
      {"type 7 empty text", 7, 5, 64, Frame(0xB5, 11, ""), 0},
      {"type 12 of 60 bytes", 12, 6, 48, [] { Bytes b(60, 0); b[0] = 0xB1; b[8] = 4; return b; }(), 0},
      {"type 23 without EDGE", 23, 7, 280, Frame(0xB1, 13, "TD-SCDMA:1\r\nWCDMA:2\r\nCDMA1x:3\r\nEVDO:5\r\n"), 0},
      {"type 23 text longer than the reply", 23, 7, 280, LyingLength(0xB1, 13, "EDGE:1\r\n", 100), 0},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the default answer for this subtype. Later rows of the same type overwrite it
    // again, so no reseeding is needed between rows.
    qvsim::put_block(device_, qvsim::kSimKindDevState, c.subtype, 0, c.reply, c.param);
    std::vector<uint8_t> b;
    uint32_t len = 0;
    // A dropped reply leaves the caller waiting, so each row takes the full wait; kShortWait keeps
    // the table quick. The fill of 0x11 lets the check below tell untouched bytes from cleared
    // ones.
    EXPECT_EQ(Query(c.type, c.size, &b, &len, 0, kShortWait, 0x11), FALSE);
    EXPECT_EQ(static_cast<uint32_t>(QVNET_GetLastError()), QVNET_ERROR_TIMEOUT);
    EXPECT_EQ(len, 0u);
    EXPECT_TRUE(GuardIntact(b, c.size));
    if (c.type == 6) {
      // ASSERT stops at the first changed byte instead of reporting up to 64 of them.
      for (uint32_t i = 0; i < c.size; ++i) ASSERT_EQ(b[i], 0x11) << "a dropped reply changed the buffer";
    }
  }
}

TEST_F(DevStateTest, RequestFailuresInTheirOrder) {
  std::vector<uint8_t> b;
  uint32_t len = 0;
  qvsim::set_fault(device_, chan_query, qvsim::Fault{true});
  EXPECT_EQ(Query(1, 104, &b, &len), FALSE);
  EXPECT_EQ(static_cast<uint32_t>(QVNET_GetLastError()), QVNET_ERROR_OPEN_CHANNEL);
  // The open fault has to go before the close fault is tried, since a query that cannot open its
  // channel never gets as far as closing it.
  qvsim::clear_faults(device_);
  qvsim::Fault closeFails;
  closeFails.close_fails = true;
  qvsim::set_fault(device_, chan_query, closeFails);
  // The device can still answer here; a failing close alone makes the query fail.
  EXPECT_EQ(Query(1, 104, &b, &len), FALSE);
  EXPECT_EQ(static_cast<uint32_t>(QVNET_GetLastError()), QVNET_ERROR_CLOSE_CHANNEL);
  qvsim::clear_faults(device_);
  // A device without the answer ends the reply without data: the waiter is never
  // filled, so the call times out.
  qvsim::seed_dev_state(device_);
  // Removes the block for subtype 0, the one type 1 asks for.
  qvsim::remove_block(device_, qvsim::kSimKindDevState, 0, 0);
  EXPECT_EQ(Query(1, 104, &b, &len, 0, kShortWait), FALSE);
  EXPECT_EQ(static_cast<uint32_t>(QVNET_GetLastError()), QVNET_ERROR_TIMEOUT);
  // A wait of 0 sends the request and closes its channel at once (the fixture checks
  // that no channel stays open).
  EXPECT_EQ(Query(5, 12, &b, &len, 0, 0), TRUE);
  // TRUE with a length of 0 means that the request went out, not that the record was filled.
  EXPECT_EQ(len, 0u);
}

TEST_F(DevStateTest, ChannelValuesAndAddressesKeepTheirCapacity) {
  // Eight channels' buffer: index 8 and -1 and a nonzero zero field are skipped.
  qvsim::put_block(device_, qvsim::kSimKindDevState, 4, 0, Frame(0xB1, 12, "7:0:70&&8:0:80&&-1:0:1&&2:2:20&&3:0:30"));
  std::vector<uint8_t> b;
  uint32_t len = 0;
  qvsim::DeviceConfig cfg;
  cfg.address = "127.0.0.1";
  cfg.port = 5061;
  // Eight channels of 4 bytes make the 32-byte buffer below exactly large enough.
  cfg.channels = 8;
  qvsim::DeviceId eight = 0;
  const LoginHandle login8 = AddDevice(cfg, &eight);
  ASSERT_NE(login8, 0);
  qvsim::put_block(eight, qvsim::kSimKindDevState, 4, 0, Frame(0xB1, 12, "7:0:70&&8:0:80&&-1:0:1&&2:2:20&&3:0:30"));
  // Built by hand because Query always uses login_, and this call goes to the second device.
  b.assign(32 + 16, kGuard);
  std::fill(b.begin(), b.begin() + 32, 0x22);
  ASSERT_EQ(QVNET_QueryDevState(login8, 6, b.data(), 32, &len, kWait), TRUE);
  EXPECT_EQ(len, 32u);
  const int32_t* v = reinterpret_cast<const int32_t*>(b.data());
  // An item reads channel, zero field, value, so "7:0:70" puts 70 into the last slot.
  EXPECT_EQ(v[7], 70);
  EXPECT_EQ(v[3], 30);
  // A skipped item leaves its slot alone, so the fill of 0x22 is still there; the conversion does
  // not clear the buffer first.
  EXPECT_EQ(v[2], 0x22222222) << "an item whose zero field is 2 is skipped";
  // Index 8 would land on bytes 32 to 35, the first guard bytes, if the channel were not checked
  // against the device's eight.
  EXPECT_TRUE(GuardIntact(b, 32));

  // A device claiming 0x40000002 channels (4 bytes each come to 8 in 32 bits): an
  // 8-byte buffer is too small for them, and the device is not asked.
  cfg.port = 5062;
  cfg.channels = 0x40000002;
  qvsim::DeviceId claiming = 0;
  const LoginHandle loginClaiming = AddDevice(cfg, &claiming);
  ASSERT_NE(loginClaiming, 0);
  EXPECT_EQ(QVNET_QueryDevState(loginClaiming, 6, b.data(), 8, &len, kWait), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  // An empty request list shows that the size was refused before anything was sent.
  EXPECT_TRUE(qvsim::requests(claiming).empty());

  // Three addresses into 12 bytes: two stored, three counted, 12 reported.
  qvsim::put_block(device_, qvsim::kSimKindDevState, 5, 0, Frame(0xB5, 11, "a:1.1.1.1&&b:2.2.2.2&&x&&c:3.3.3.3"));
  ASSERT_EQ(Query(7, 12, &b, &len), TRUE);
  const uint32_t* w = reinterpret_cast<const uint32_t*>(b.data());
  // "x" has no address and is not counted. The count may exceed what was stored, so the number of
  // addresses present follows from the returned length: 12 / 4 - 1 = 2.
  EXPECT_EQ(w[0], 3u);
  EXPECT_EQ(w[1], inet_addr("1.1.1.1"));
  EXPECT_EQ(w[2], inet_addr("2.2.2.2"));
  EXPECT_EQ(len, 12u);
  EXPECT_TRUE(GuardIntact(b, 12));
}

TEST_F(DevStateTest, ChannelStateFormsAndTheMobileNetType) {
  Bytes mode4(56, 0);
  mode4[0] = 0xB1;
  mode4[8] = 4;
  mode4[52] = 4;
  // The last index is the channel. It has to match the 2 that the query below passes in the length
  // word, or the default answer would be read.
  qvsim::put_block(device_, qvsim::kSimKindDevState, 6, 2, mode4);
  std::vector<uint8_t> b;
  uint32_t len = 0;
  ASSERT_EQ(Query(12, 48, &b, &len, 2), TRUE);
  // In the 56-byte form the value 4 at byte 52 comes out as state 1 with mode 0, not as a mode of
  // 4.
  EXPECT_EQ(As<QVNET_DEVSTATE_CHANNEL_STATE_INFO>(b).byState[0], 1);
  EXPECT_EQ(As<QVNET_DEVSTATE_CHANNEL_STATE_INFO>(b).wMode, 0);

  // The long form has 72 bytes. A reply of 60 bytes, between the two forms, is among those dropped
  // in BadHeadsAndSizesAreDropped.
  Bytes ext(72, 0);
  ext[0] = 0xB1;
  ext[8] = 4;
  ext[52] = 3;
  ext[56] = 2;
  ext[60] = 1;
  ext[64] = 9;
  ext[68] = 0x34;
  ext[69] = 0x12;
  qvsim::put_block(device_, qvsim::kSimKindDevState, 6, 5, ext);
  ASSERT_EQ(Query(12, 48, &b, &len, 5), TRUE);
  const auto& r = As<QVNET_DEVSTATE_CHANNEL_STATE_INFO>(b);
  // The states come out in reverse order: byte 64 (9) goes to byState[0] and byte 52 (3) to
  // byState[3]. The different values make a swapped order visible.
  EXPECT_EQ(r.byState[0], 9);
  EXPECT_EQ(r.byState[3], 3);
  // The long form reports 0xFFFF as its mode, and bytes 68 and 69 (0x34, 0x12) are read low byte
  // first as 0x1234.
  EXPECT_EQ(r.wMode, 0xFFFF);
  EXPECT_EQ(r.wExtra, 0x1234);

  qvsim::put_block(device_, qvsim::kSimKindDevState, 7, 0,
                   Frame(0xB1, 13, "TD-SCDMA:1\r\nWCDMA:2\r\nCDMA1x:3\r\nEDGE:4\r\nEVDO:5\r\n"));
  ASSERT_EQ(Query(23, 280, &b, &len), TRUE);
  // The reply holds nothing but the five signal lines, and the net type comes out as 0 instead of
  // failing the query. A missing signal line is different: without EDGE the reply is dropped.
  EXPECT_EQ(As<QVNET_DEVSTATE_MOBILE_SIGNAL_INFO>(b).dwNetType, 0u);
  EXPECT_EQ(As<QVNET_DEVSTATE_MOBILE_SIGNAL_INFO>(b).nEvdo, 5);
}

TEST_F(DevStateTest, SystemInformationEdgeCases) {
  std::vector<uint8_t> b;
  uint32_t len = 0;
  // Languages: Heb matches, Hebrew does not.
  qvsim::put_sysinfo(device_, 20, Bytes{'E', 'n', 'g', 'l', 'i', 's', 'h', '|', 'H', 'e', 'b', '|', 'H', 'e', 'b',
                                        'r', 'e', 'w'});
  ASSERT_EQ(Query(16, 256, &b, &len), TRUE);
  EXPECT_EQ(As<QVNET_DEVSTATE_LANGUAGE_LIST>(b).dwCount, 2u);
  // The count takes bytes 0 to 3, so b[5] is the second language; 36 is the same value the default
  // list ends with.
  EXPECT_EQ(b[5], 36);

  // Talk encodings of a device without the query: one 8000 Hz entry.
  qvsim::seed_dev_state(device_);
  qvsim::remove_block(device_, 10, 10, 0);
  ASSERT_EQ(Query(9, 4932, &b, &len), TRUE);
  EXPECT_EQ(As<QVNET_DEVSTATE_TALK_ENCODE_LIST>(b).dwCount, 1u);
  EXPECT_EQ(As<QVNET_DEVSTATE_TALK_ENCODE_LIST>(b).stEncode[0].dwSampleRate, 8000u);

  // Named items: a sub-entry count beyond the words present is refused.
  qvsim::put_sysinfo(device_, 30, Bytes{});
  {
    // The 3 before the last "::" announces three sub-entries, but only one, "1:x:2", follows.
    const std::string t = "A::B::1/2 3-4-5::3::1:x:2";
    qvsim::put_sysinfo(device_, 30, Bytes(t.begin(), t.end()));
  }
  EXPECT_EQ(Query(19, 78980, &b, &len), FALSE);
  EXPECT_EQ(static_cast<uint32_t>(QVNET_GetLastError()), QVNET_ERROR_DEVICE_QUERY);

  // Subtype 34 failing keeps the caller's text and reports its length.
  qvsim::remove_block(device_, 10, 34, 0);
  // Filled by hand because Query would overwrite the caller's text, which is the point of this
  // case.
  b.assign(64 + 16, kGuard);
  std::memset(b.data(), 0, 64);
  std::memcpy(b.data(), "mine", 5);
  len = 0;
  // The call succeeds although the device did not answer, so TRUE does not tell a caller that the
  // text is the device's.
  ASSERT_EQ(QVNET_QueryDevState(login_, 30, b.data(), 64, &len, kWait), TRUE);
  EXPECT_STREQ(reinterpret_cast<const char*>(b.data()), "mine");
  EXPECT_EQ(len, 4u);

  // A text exactly as long as the buffer is refused.
  qvsim::set_attribute(device_, info_attr29, Bytes{'a', 'b', 'c', 'd', 0});
  // "abcd" fills all 4 bytes and leaves no room for the terminator.
  EXPECT_EQ(Query(31, 4, &b, &len), FALSE);
  EXPECT_EQ(QVNET_GetLastError(), -1);
}

TEST_F(DevStateTest, TextRequestEdgeCases) {
  std::vector<uint8_t> b;
  uint32_t len = 0;
  qvsim::set_text_reply(device_, 270, {0, "SupportItem:PAL\r\nSupportItem:SECAM\r\n", 0});
  ASSERT_EQ(Query(17, 660, &b, &len), TRUE);
  // The standards are added up: PAL gives 1 and SECAM 2, so both make 3, while PAL alone below
  // leaves 1.
  EXPECT_EQ(As<QVNET_DEVSTATE_VIDEO_INFO>(b).dwStandards, 3u);
  qvsim::set_text_reply(device_, 270, {0, "SupportItem:PAL\r\n", 0});
  ASSERT_EQ(Query(17, 660, &b, &len), TRUE);
  EXPECT_EQ(As<QVNET_DEVSTATE_VIDEO_INFO>(b).dwStandards, 1u);

  qvsim::set_text_reply(device_, 300, {0, "DeviceName[0]:a\r\nDeviceName[1]:b\r\nDeviceName[3]:d\r\n", 0});
  ASSERT_EQ(Query(25, 516, &b, &len), TRUE);
  // Names are read by index from 0 up to the first gap. [2] is missing, so [3] is not reached and
  // the count is 2.
  EXPECT_EQ(As<QVNET_DEVSTATE_DEVICE_NAME_LIST>(b).dwCount, 2u);

  qvsim::set_text_reply(device_, 319, {0, "RegisteredState:offline\r\n", 0});
  ASSERT_EQ(Query(29, 68, &b, &len), TRUE);
  // Being offline is an answer, not an error: the query succeeds and the state is 0.
  EXPECT_EQ(As<QVNET_DEVSTATE_REGISTRATION_INFO>(b).dwState, 0u);

  qvsim::set_text_reply(device_, 301, {0, "type:3\r\nbus:1\r\ncapability:1\r\nremain:1\r\ndirectory:/x\r\n", 0});
  b.assign(172 + 16, kGuard);
  std::memset(b.data(), 0, 172);
  // The 40 characters run past the 32-byte name into the fields behind it, so a search for the
  // terminator alone would send all 40.
  std::memset(b.data(), 'n', 40);  // a name without its terminator within 32 bytes
  len = 0;
  EXPECT_EQ(QVNET_QueryDevState(login_, 26, b.data(), 172, &len, kWait), FALSE);
  EXPECT_EQ(static_cast<uint32_t>(QVNET_GetLastError()), QVNET_ERROR_BAD_REPLY);
  // The query fails on its reply, but its request has already been recorded. The newest entry is
  // the one to look at, since earlier queries in this test sent texts too.
  const std::vector<qvsim::TextRecord> sent = qvsim::texts(device_);
  // back() on an empty vector is undefined, so the test has to stop here if nothing was sent.
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().body, std::string(32, 'n')) << "the name is bounded to 32 bytes";

  std::vector<uint8_t> empty;
  // Query fills the buffer with zeros, so the name is an empty string, which is refused with a
  // code of its own and not the -1 of a short buffer.
  EXPECT_EQ(Query(27, 40, &empty, &len), FALSE);
  EXPECT_EQ(static_cast<uint32_t>(QVNET_GetLastError()), QVNET_ERROR_INVALID_ARG);

  qvsim::set_text_reply(device_, 281, {0, "", 0});
  EXPECT_EQ(Query(24, 4, &b, &len), FALSE);
  // An empty answer gives the same -1 as a buffer that is too short for this type, so the code
  // alone does not tell the two apart.
  EXPECT_EQ(QVNET_GetLastError(), -1);
}

}  // namespace
}  // namespace cfgtest
