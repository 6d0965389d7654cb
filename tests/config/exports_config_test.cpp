// The configuration exports: handle checks, results and last errors as the host sees
// them, routing of the command numbers, and the device reference released on every
// path.
#include <functional>

#include "config_fixture.h"
#include "core/last_error.h"

namespace cfgtest {
namespace {

class ConfigExports : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    refs_ = qvsim::refs(Device());
    QvSetLastError(0);
  }
  void TearDown() override {
    EXPECT_EQ(qvsim::refs(Device()), refs_) << "an export kept a reference";
    ConfigTest::TearDown();
  }
  int32_t refs_ = 0;
};

TEST_F(ConfigExports, GetDevConfigReadsCommandOne) {
  QVNET_DEV_DEVICE_CFG cfg;
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_GetDevConfig(login_, QVNET_DEV_CMD_DEVICE_CFG, -1, &cfg, sizeof cfg, &retLen, kWait));
  EXPECT_EQ(retLen, sizeof cfg);
  EXPECT_EQ(cfg.byVideoChannelNum, 16);
  EXPECT_EQ(QVNET_GetLastError(), 0u);
  ASSERT_TRUE(QVNET_SetDevConfig(login_, QVNET_DEV_CMD_DEVICE_CFG, -1, &cfg, sizeof cfg, kWait));
}

TEST_F(ConfigExports, CommandsWithoutAHandlerRecordMinusOne) {
  uint8_t buffer[4096];
  uint32_t retLen = 0;
  for (uint32_t command : {0u, 9u, 32u, 43u, 47u, 71u, 74u, 1000u}) {
    QvSetLastError(0);
    EXPECT_FALSE(QVNET_GetDevConfig(login_, command, -1, buffer, sizeof buffer, &retLen, kWait)) << command;
    EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu) << command;
  }
  for (uint32_t command : {0u, 9u, 32u, 43u, 67u, 74u}) {
    QvSetLastError(0);
    EXPECT_FALSE(QVNET_SetDevConfig(login_, command, -1, buffer, sizeof buffer, kWait)) << command;
    EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu) << command;
  }
}

TEST_F(ConfigExports, UnknownLoginRecordsInvalidHandleAndTouchesNothing) {
  const QVNET_HANDLE unknown = login_ + 64;
  uint8_t buffer[1024];
  uint32_t retLen = 0;
  int32_t count = 0;
  struct Call {
    const char* name;
    std::function<QVNET_BOOL()> call;
  };
  const Call calls[] = {
      {"QueryConfig", [&] { return QVNET_QueryConfig(unknown, 20, buffer, 64, &retLen, kWait); }},
      {"SetupConfig", [&] { return QVNET_SetupConfig(unknown, 20, buffer, 64, kWait); }},
      {"GetDevConfig", [&] { return QVNET_GetDevConfig(unknown, 1, -1, buffer, 1024, &retLen, kWait); }},
      {"SetDevConfig", [&] { return QVNET_SetDevConfig(unknown, 1, -1, buffer, 1024, kWait); }},
      {"QueryChannelName", [&] { return QVNET_QueryChannelName(unknown, reinterpret_cast<char*>(buffer), 1024, &count, kWait); }},
      {"QueryLog", [&] { return QVNET_QueryLog(unknown, reinterpret_cast<char*>(buffer), 1024, &retLen, kWait); }},
      {"QueryLogEx",
       [&] { return QVNET_QueryLogEx(unknown, 0, reinterpret_cast<char*>(buffer), 1024, &retLen, nullptr, kWait); }},
      {"QueryLogCallback", [&] { return QVNET_QueryLogCallback(unknown, nullptr, 0); }},
  };
  for (const Call& c : calls) {
    QvSetLastError(0);
    EXPECT_FALSE(c.call()) << c.name;
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE) << c.name;
  }
  EXPECT_TRUE(qvsim::requests(device_).empty());
}

TEST_F(ConfigExports, QueryAndSetupConfigUseChannelZero) {
  qvsim::put_config(device_, 20, 0, Pattern(16));
  uint8_t buffer[16];
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_QueryConfig(login_, 20, buffer, sizeof buffer, &retLen, kWait));
  EXPECT_EQ(retLen, 16u);
  EXPECT_EQ(qvsim::requests(device_).back().index, 0u);
  ASSERT_TRUE(QVNET_SetupConfig(login_, 20, buffer, sizeof buffer, kWait));
  EXPECT_EQ(qvsim::setups(device_).back().index, 0u);
}

TEST_F(ConfigExports, SetupRefusalIsTheLastError) {
  qvsim::set_setup_status(device_, 5, 20, 1);
  uint8_t data[8] = {};
  EXPECT_FALSE(QVNET_SetupConfig(login_, 20, data, sizeof data, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SETUP_STATUS1);
  // A length beyond the signed range is refused, not sent.
  EXPECT_FALSE(QVNET_SetupConfig(login_, 20, data, 0x80000000u, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
}

TEST_F(ConfigExports, QueryConfigTooLongForTheBuffer) {
  qvsim::put_config(device_, 20, 0, Pattern(17));
  uint8_t buffer[16];
  uint32_t retLen = 0;
  EXPECT_FALSE(QVNET_QueryConfig(login_, 20, buffer, sizeof buffer, &retLen, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_REPLY_FAILED);
  EXPECT_EQ(retLen, 17u);
}

TEST_F(ConfigExports, NamesAndLogs) {
  char names[512];
  int32_t count = 0;
  ASSERT_TRUE(QVNET_QueryChannelName(login_, names, sizeof names, &count, kWait));
  EXPECT_EQ(count, 16);
  EXPECT_STREQ(names + 32, "Camera 02");
  EXPECT_FALSE(QVNET_QueryChannelName(login_, names, 500, &count, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);

  QVNET_LOG_ITEM items[8];
  uint32_t retLen = 0;
  ASSERT_TRUE(QVNET_QueryLog(login_, reinterpret_cast<char*>(items), sizeof items, &retLen, kWait));
  EXPECT_EQ(retLen, 4 * sizeof(QVNET_LOG_ITEM));
  EXPECT_EQ(std::string(items[0].szUser), "admin");

  // The XML text arrives in the same buffer before it becomes entries: it needs the
  // room of the text.
  QVNET_LOG_ITEM fromXml[64];
  int32_t xml = 1;
  qvsim::set_attribute_u32(device_, info_xml_log_ability, 4);
  ASSERT_TRUE(QVNET_QueryLogEx(login_, 0, reinterpret_cast<char*>(fromXml), sizeof fromXml, &retLen, &xml, kWait));
  EXPECT_EQ(retLen, 4 * sizeof(QVNET_LOG_ITEM));
  EXPECT_EQ(std::memcmp(items, fromXml, retLen), 0);
  qvsim::set_attribute_u32(device_, info_xml_log_ability, 0);
  EXPECT_FALSE(QVNET_QueryLogEx(login_, 0, reinterpret_cast<char*>(fromXml), sizeof fromXml, &retLen, &xml, kWait));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_REPLY_FAILED);
}

}  // namespace
}  // namespace cfgtest
