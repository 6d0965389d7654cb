// The analytics OSD export through the public API against the stand-in: the names
// and the two overlay show flags of a four-channel device reach its channel records
// and come back from a later read, every other field keeps what the device had, and
// on a device of more channels the first four are edited and the rest written back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qvdvr/qvdvr_config_records_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvdvr/qvdvr_sim_config.h"
#include "qvnetsdk.h"

namespace {

constexpr int32_t kWait = 2000;

class OsdExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvsim::reset();
    ASSERT_TRUE(QVNET_Init(nullptr, 0));
  }
  void TearDown() override {
    for (QVNET_HANDLE login : logins_) QVNET_Logout(login);
    QVNET_Cleanup();
    const std::vector<std::string> misuse = qvsim::violations();
    // The message operand is evaluated only when the expectation fails, so front() is not reached
    // on an empty list.
    EXPECT_TRUE(misuse.empty()) << misuse.front();
    qvsim::reset();
  }
  QVNET_HANDLE LoginTo(int32_t channels, qvsim::DeviceId* id) {
    qvsim::DeviceConfig cfg;
    cfg.address = "10.8.0." + std::to_string(channels);
    cfg.channels = channels;
    *id = qvsim::add_device(cfg);
    qvsim::seed_device_config(*id);
    QVNET_LOGIN_DEVICE_INFO info;
    int32_t reason = 0;
    const QVNET_HANDLE login =
        QVNET_Login(cfg.address.c_str(), cfg.port, cfg.user.c_str(), cfg.password.c_str(), &info, &reason);
    // A handle of 0 means that the login failed. It is not kept, but it is still returned, and the
    // tests assert on it.
    if (login != 0) logins_.push_back(login);
    return login;
  }
  // Reads n channel records in one call, with -1 in place of a channel number. The buffer is
  // zeroed first, so bytes that the read does not write are equal in two snapshots; the memcmp
  // checks in the tests rely on that.
  static std::vector<QVNET_DEV_CHANNEL_CFG> ReadAll(QVNET_HANDLE login, size_t n) {
    std::vector<QVNET_DEV_CHANNEL_CFG> r(n);
    std::memset(r.data(), 0, n * sizeof(QVNET_DEV_CHANNEL_CFG));
    uint32_t returned = 0;
    EXPECT_TRUE(QVNET_GetDevConfig(login, QVNET_DEV_CMD_CHANNEL_CFG, -1, r.data(),
                                   static_cast<uint32_t>(n * sizeof(QVNET_DEV_CHANNEL_CFG)), &returned, kWait))
        << std::hex << QVNET_GetLastError();
    return r;
  }
  // Counts only the setups of the config kind. Callers run clear_records first, so the count
  // covers just the call under test.
  size_t ChannelSetups(qvsim::DeviceId id) {
    size_t n = 0;
    for (const qvsim::SetupRecord& s : qvsim::setups(id))
      if (s.kind == qvsim::kSimKindConfig) ++n;
    return n;
  }
  std::vector<QVNET_HANDLE> logins_;
};

TEST_F(OsdExportTest, NamesAndShowFlagsReachTheChannelRecords) {
  qvsim::DeviceId id = 0;
  const QVNET_HANDLE login = LoginTo(4, &id);
  ASSERT_NE(login, 0);
  const std::vector<QVNET_DEV_CHANNEL_CFG> before = ReadAll(login, 4);

  QVNET_IVA_OSD_CONFIG osd;
  std::memset(&osd, 0, sizeof osd);
  // 256 is 0x100, whose low byte is 0, so channel 2 must end up off although the integer is not
  // zero. 0x101 has the low byte 1 and turns channel 3 on.
  const int32_t show1[4] = {1, 0, 256, 0x101};  // only the low byte counts
  const int32_t show2[4] = {0, 1, 1, 0};
  const char* names[4] = {"Gate", "Hall", "", "A name of exactly 31 characters"};
  for (int i = 0; i < 4; ++i) {
    osd.nOverlay1Show[i] = show1[i];
    osd.nOverlay2Show[i] = show2[i];
    // At most 31 bytes are copied and the record was zeroed before, so the last byte stays NUL.
    // The fourth name fills those 31 bytes exactly.
    std::strncpy(osd.szChannelName[i], names[i], sizeof osd.szChannelName[i] - 1);
  }
  ASSERT_TRUE(QVNET_IVA_SetOSDConfig(login, &osd)) << std::hex << QVNET_GetLastError();

  const std::vector<QVNET_DEV_CHANNEL_CFG> after = ReadAll(login, 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i].stBox[0].byValue, static_cast<uint8_t>(show1[i] & 0xFF));
    EXPECT_EQ(after[i].stBox[1].byValue, static_cast<uint8_t>(show2[i] & 0xFF));
    if (names[i][0] != '\0') {
      EXPECT_STREQ(after[i].szChannelName, names[i]);
    } else {
      // An empty name in a channel record keeps the device's name.
      EXPECT_STREQ(after[i].szChannelName, before[i].szChannelName);
    }
    // Everything else is what the device had.
    QVNET_DEV_CHANNEL_CFG a = after[i], b = before[i];
    // The name and the two show bytes are blanked in both copies, which leaves the memcmp to cover
    // all the other bytes of the record.
    std::memset(a.szChannelName, 0, sizeof a.szChannelName);
    std::memset(b.szChannelName, 0, sizeof b.szChannelName);
    a.stBox[0].byValue = b.stBox[0].byValue = 0;
    a.stBox[1].byValue = b.stBox[1].byValue = 0;
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
  }
}

TEST_F(OsdExportTest, ALongNameIsCutAndTerminated) {
  qvsim::DeviceId id = 0;
  const QVNET_HANDLE login = LoginTo(4, &id);
  ASSERT_NE(login, 0);
  QVNET_IVA_OSD_CONFIG osd;
  std::memset(&osd, 0, sizeof osd);
  // The name fills its field with no terminator, so the export has to stop at the field's size. 31
  // characters and a NUL are what a channel record can hold.
  std::memset(osd.szChannelName[0], 'x', sizeof osd.szChannelName[0]);  // 32 bytes, no NUL
  ASSERT_TRUE(QVNET_IVA_SetOSDConfig(login, &osd)) << std::hex << QVNET_GetLastError();
  const std::vector<QVNET_DEV_CHANNEL_CFG> after = ReadAll(login, 4);
  EXPECT_EQ(std::string(after[0].szChannelName), std::string(31, 'x'));
}

TEST_F(OsdExportTest, DevicesOfMoreChannelsGetTheFirstFourEditedAndTheRestBack) {
  for (int32_t channels : {8, 20}) {
    SCOPED_TRACE(channels);
    qvsim::DeviceId id = 0;
    const QVNET_HANDLE login = LoginTo(channels, &id);
    ASSERT_NE(login, 0);
    const size_t n = static_cast<size_t>(channels);
    const std::vector<QVNET_DEV_CHANNEL_CFG> before = ReadAll(login, n);
    // Cleared after the first read, so the setups counted below come from the set call.
    qvsim::clear_records(id);
    QVNET_IVA_OSD_CONFIG osd;
    std::memset(&osd, 0, sizeof osd);
    for (int i = 0; i < 4; ++i) {
      osd.nOverlay1Show[i] = 1;
      osd.nOverlay2Show[i] = 1;
      std::snprintf(osd.szChannelName[i], sizeof osd.szChannelName[i], "OSD %d", i);
    }
    ASSERT_TRUE(QVNET_IVA_SetOSDConfig(login, &osd)) << std::hex << QVNET_GetLastError();
    EXPECT_GT(ChannelSetups(id), 0u) << "the records were written";
    const std::vector<QVNET_DEV_CHANNEL_CFG> after = ReadAll(login, n);
    for (size_t i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      if (i < 4) {
        EXPECT_EQ(after[i].stBox[0].byValue, 1);
        EXPECT_EQ(after[i].stBox[1].byValue, 1);
        EXPECT_EQ(std::string(after[i].szChannelName), "OSD " + std::to_string(i));
      } else {
        // The channels past the host's four come back as they were.
        EXPECT_EQ(std::memcmp(&after[i], &before[i], sizeof after[i]), 0);
      }
    }
  }
}

TEST_F(OsdExportTest, NullRecordAndUnknownHandle) {
  qvsim::DeviceId id = 0;
  const QVNET_HANDLE login = LoginTo(4, &id);
  ASSERT_NE(login, 0);
  qvsim::clear_records(id);
  EXPECT_FALSE(QVNET_IVA_SetOSDConfig(login, nullptr));
  // A null record is refused before any config setup reaches the device.
  EXPECT_EQ(ChannelSetups(id), 0u);
  QVNET_IVA_OSD_CONFIG osd;
  std::memset(&osd, 0, sizeof osd);
  // The record is valid here, so the refusal and its error code come from the handle alone.
  EXPECT_FALSE(QVNET_IVA_SetOSDConfig(login + 8, &osd));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
}

}  // namespace
