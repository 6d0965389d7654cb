// Channel overlay text, platform information blocks and serial-port parameters through
// their exports against the stand-in recorder.
#include <string>
#include <vector>

#include "core/last_error.h"
#include "platform/os_codepage.h"
#include "qvdvr/qvdvr_dev_state_sim.h"
#include "state_support.h"

namespace cfgtest {
namespace {

class OsdPlatformTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    // Clears the stored error after the base set-up, so a code read by a test cannot be left over
    // from the set-up or an earlier test.
    QvSetLastError(0);
  }
  uint32_t LastError() { return static_cast<uint32_t>(QVNET_GetLastError()); }
};

// Each 0x80 byte is one euro sign in CP1252 and three bytes in UTF-8. A line holds 20 bytes, so
// six signs (18 bytes) fit and a seventh would need 21; the two bytes left over must not receive
// part of it.
TEST_F(OsdPlatformTest, OverlayLinesGoOutConvertedAndCutOnWholeCharacters) {
  const std::string before = OSGetHostCodePage();
  ASSERT_TRUE(OSSetHostCodePage("CP1252"));
  QVNET_CHANNEL_OSD_STRING osd;
  std::memset(&osd, 0, sizeof osd);
  osd.dwEnable = 7;
  for (int i = 0; i < 6; ++i) osd.dwValue[i] = 100 + i;
  std::memset(osd.szString[0], '\x80', 20);  // twenty euro signs: 60 bytes of UTF-8
  std::memcpy(osd.szString[2], "Gate 2", 6);
  // The conversion changes the text's length, so the test keeps the record as it was to prove that
  // the export does not convert in the caller's memory.
  const QVNET_CHANNEL_OSD_STRING copy = osd;
  ASSERT_EQ(QVNET_SetupChannelOsdString(login_, 5, &osd, sizeof osd), TRUE) << std::hex << LastError();
  // An identical second send must still go out, and line by line give the same bytes, so nothing
  // from the first send may leak into it.
  ASSERT_EQ(QVNET_SetupChannelOsdString(login_, 5, &osd, sizeof osd), TRUE);
  OSSetHostCodePage(before.c_str());
  EXPECT_EQ(std::memcmp(&copy, &osd, sizeof osd), 0) << "the host's record changed";

  const std::vector<qvsim::SetupRecord> setups = qvsim::setups(device_);
  std::vector<qvdvr_setup_block> blocks = SetupBlocks(device_, qvsim::kSimKindOverlay);
  ASSERT_EQ(blocks.size(), 2u);
  // The block's member names do not match their use here: word8 carries the channel passed to the
  // call, and channel carries the enable flag, reduced from 7 to 1.
  EXPECT_EQ(blocks[0].word8, 5u);
  EXPECT_EQ(blocks[0].channel, 1u) << "any nonzero enable is sent as 1";
  EXPECT_EQ(blocks[0].data_len, 120u);
  EXPECT_EQ(blocks[0].args3.w[5], 105u);
  const Bytes lines = qvsim::osd_lines(device_, 5);
  ASSERT_EQ(lines.size(), 120u);
  std::string euros;
  for (int i = 0; i < 6; ++i) euros += "\xE2\x82\xAC";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(lines.data()), strnlen(reinterpret_cast<const char*>(lines.data()), 20)),
            euros) << "six whole characters within 20 bytes";
  EXPECT_EQ(lines[18], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(lines.data() + 40)), "Gate 2");
  // Both sends carried the same bytes.
  const std::vector<qvsim::SetupRecord> all = qvsim::setups(device_);
  EXPECT_EQ(all[all.size() - 1].data, all[all.size() - 2].data);
}

// The accepted size is 148: 4 bytes of enable, six 4-byte values and six 20-byte lines. Each row
// breaks one argument, with sizes one below and one above, and channels just outside 0 to 31.
TEST_F(OsdPlatformTest, OverlayArgumentsAreCheckedBeforeAnythingIsSent) {
  QVNET_CHANNEL_OSD_STRING osd;
  std::memset(&osd, 0, sizeof osd);
  const struct {
    int32_t channel;
    int32_t size;
  } bad[] = {{0, 147}, {0, 149}, {32, 148}, {-1, 148}};
  for (const auto& c : bad) {
    EXPECT_EQ(QVNET_SetupChannelOsdString(login_, c.channel, &osd, c.size), FALSE);
    EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
  }
  EXPECT_EQ(QVNET_SetupChannelOsdString(login_, 0, nullptr, 148), FALSE);
  EXPECT_TRUE(SetupBlocks(device_, qvsim::kSimKindOverlay).empty());
}

TEST_F(OsdPlatformTest, PlatformBlocksOfAnyTypeAndIndex) {
  const Bytes block = Pattern(300, 9);
  qvsim::put_config(device_, 777, 3, block);
  // The nonzero fill makes the zeroing visible: byte 300, the first after the reply, can only be 0
  // if the call cleared it.
  std::vector<uint8_t> buffer(400, 0xEE);
  uint32_t len = 0;
  ASSERT_EQ(QVNET_GetPlatFormInfo(login_, 777, 3, 0, buffer.data(), 400, &len, kWait), TRUE) << std::hex << LastError();
  ASSERT_EQ(len, 300u);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 300), block);
  EXPECT_EQ(buffer[300], 0) << "the buffer is zeroed over its size";
  // Too small: the reply's size is told.
  EXPECT_EQ(QVNET_GetPlatFormInfo(login_, 777, 3, 0, buffer.data(), 299, &len, kWait), FALSE);
  EXPECT_EQ(LastError(), QVNET_ERROR_REPLY_FAILED);
  EXPECT_EQ(len, 300u);
  EXPECT_EQ(QVNET_GetPlatFormInfo(login_, 777, 3, 0, nullptr, 10, &len, kWait), FALSE);
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(QVNET_GetPlatFormInfo(login_, 777, 3, 0, buffer.data(), 400, &len, 0), TRUE);

  // A write of any type returns at once, even when the device would be slow to answer.
  qvsim::Fault slow;
  slow.delay_ms = 5000;
  qvsim::set_fault(device_, chan_setup, slow);
  const Bytes data = Pattern(40, 3);
  ASSERT_EQ(QVNET_SetPlatFormInfo(login_, 901, 7, 0, data.data(), 40, kWait), TRUE);
  // The delay is removed before the remaining calls, so only the write above runs against the slow
  // device.
  qvsim::clear_faults(device_);
  const std::vector<qvsim::SetupRecord> setups = qvsim::setups(device_);
  ASSERT_FALSE(setups.empty());
  EXPECT_EQ(setups.back().type, 901u);
  EXPECT_EQ(setups.back().index, 7u);
  EXPECT_EQ(setups.back().data, data);
  EXPECT_EQ(QVNET_SetPlatFormInfo(login_, 901, 7, 0, data.data(), 0, kWait), FALSE);
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
}

// One device reply and the record it must give. The whole of expect is compared even when ok is
// FALSE, because a failed query may leave the members parsed before the failure; code is looked at
// only for failures.
struct ComCase {
  const char* name;
  std::string reply;
  QVNET_BOOL ok;
  uint32_t code;
  QVNET_TRANSCOM_PARAM expect;
};

// The query stops at the first key it lacks. Without Parity the four earlier values remain stored,
// but without States even the BaudBase that is present is not. The long reply has 10 + 250 + 2 =
// 262 bytes and is refused whole, so its valid States line leaves no trace.
TEST_F(OsdPlatformTest, SerialPortParameters) {
  const std::vector<ComCase> cases = {
      {"in use", "States:1\r\nBaudBase:115200\r\nDataBits:8\r\nStopBits:2\r\nParity:1\r\n", TRUE, 0,
       {1, 115200, 8, 2, 1, {}}},
      {"not in use", "States:0\r\n", TRUE, 0, {0, 0, 0, 0, 0, {}}},
      {"parity missing", "States:1\r\nBaudBase:9600\r\nDataBits:7\r\nStopBits:1\r\n", FALSE,
       QVNET_ERROR_GET_TRANSCOM_PARAMS, {1, 9600, 7, 1, 0, {}}},
      {"no state", "BaudBase:9600\r\n", FALSE, QVNET_ERROR_GET_TRANSCOM_PARAMS, {0, 0, 0, 0, 0, {}}},
      {"longer than 255 bytes", "States:1\r\n" + std::string(250, 'x') + "\r\n", FALSE, QVNET_ERROR_BAD_REPLY,
       {0, 0, 0, 0, 0, {}}},
  };
  for (const ComCase& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::put_block(device_, qvsim::kSimKindComParams, 3, 3, Bytes(c.reply.begin(), c.reply.end()));
    QVNET_TRANSCOM_PARAM p;
    // The members a reply does not set must compare equal to the zeros in expect.
    std::memset(&p, 0, sizeof p);
    EXPECT_EQ(QVNET_QueryTransComParams(login_, 3, &p, kWait), c.ok);
    if (!c.ok) {
      EXPECT_EQ(LastError(), c.code);
    }
    EXPECT_EQ(std::memcmp(&p, &c.expect, sizeof p), 0);
  }
  // The default recorder's first port, and a wait of 0 that leaves the record alone.
  QVNET_TRANSCOM_PARAM p;
  // A fill other than zero distinguishes an untouched record from a cleared one. With a wait of 0
  // the call returns TRUE without an answer in the record, so TRUE alone does not mean that it was
  // filled.
  std::memset(&p, 0x5A, sizeof p);
  EXPECT_EQ(QVNET_QueryTransComParams(login_, 0, &p, 0), TRUE);
  EXPECT_EQ(p.dwState, 0x5A5A5A5Au);
  ASSERT_EQ(QVNET_QueryTransComParams(login_, 0, &p, kWait), TRUE);
  EXPECT_EQ(p.dwBaudRate, 9600u);
  EXPECT_EQ(QVNET_QueryTransComParams(login_, 0, nullptr, kWait), FALSE);
  EXPECT_EQ(LastError(), QVNET_ERROR_INVALID_ARG);
}

}  // namespace
}  // namespace cfgtest
