// The decoder module's text request members reach the devices of their manager.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/decoder_device.h"
#include "config/text_request.h"
#include "config_fixture.h"

namespace cfgtest {
namespace {

TEST_F(ConfigTest, DecoderDeviceTextMembersAskTheDevice) {
  CDecoderDevice decoder(&GetManager());
  // A request of the text form (the TV and channel requests take numbers).
  qvsim::set_text_reply(device_, kTextDecSummary, {0, "DisTV:1\r\nEnable:true\r\n", 0});
  char reply[64];
  uint32_t len = 0;
  ASSERT_EQ(decoder.TextQuery(login_, kTextDecSummary, "DisTV:1\r\n", reply, sizeof reply, &len, kWait), 0);
  EXPECT_EQ(std::string(reply, len), "DisTV:1\r\nEnable:true\r\n");
  // A reply that does not leave room for its terminator is refused.
  EXPECT_EQ(decoder.TextQuery(login_, kTextDecSummary, "DisTV:1\r\n", reply, 8, &len, kWait),
            E(QVNET_ERROR_BAD_REPLY));

  qvsim::set_text_reply(device_, kTextDecTVEnable, {2, "", 0});
  EXPECT_EQ(decoder.TextSetup(login_, kTextDecTVEnable, "Enable:true\r\n", kWait), 2);
  const std::vector<qvsim::TextRecord> sent = qvsim::texts(device_);
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_TRUE(sent[0].query);
  EXPECT_FALSE(sent[2].query);
}

}  // namespace
}  // namespace cfgtest

namespace cfgtest {
namespace {

// The stand-in's default device has the XML log form: the export reads it with no
// setup at all.
TEST_F(ConfigTest, DefaultDeviceAnswersTheXmlLog) {
  std::vector<char> buffer(4096, 0);
  uint32_t length = 0;
  int32_t xml = 1;
  ASSERT_EQ(QVNET_QueryLogEx(login_, 0, buffer.data(), static_cast<uint32_t>(buffer.size()), &length, &xml, kWait),
            TRUE)
      << std::hex << QVNET_GetLastError();
  const Bytes binary = qvsim::sim_binary_log();
  ASSERT_EQ(length, binary.size());
  EXPECT_EQ(std::memcmp(buffer.data(), binary.data(), binary.size()), 0);
}

}  // namespace
}  // namespace cfgtest
