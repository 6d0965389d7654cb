// Device control through the exports: the reply ladder, the control types, disks and
// partitions, the record-file requests, reboot, shut-down, reset, key frames and the
// flux limit.
#include "control/control_fixture.h"
#include "engine/qvdvr.h"
#include "qvdvr/qvdvr_record_sim.h"

namespace ctltest {
namespace {

qvsim::ControlRecord LastControl(qvsim::DeviceId id) {
  const std::vector<qvsim::ControlRecord> all = qvsim::control_requests(id);
  return all.empty() ? qvsim::ControlRecord() : all.back();
}

// A disk table: count, a head of `head` bytes, 48-byte entries numbered by `numbers`.
Bytes DiskTable(uint32_t head, const std::vector<int32_t>& numbers) {
  Bytes t(head + 48 * numbers.size(), 0);
  const uint32_t n = static_cast<uint32_t>(numbers.size());
  std::memcpy(t.data(), &n, 4);
  for (size_t i = 0; i < numbers.size(); ++i) std::memcpy(t.data() + head + 48 * i + 44, &numbers[i], 4);
  return t;
}

using DevControlTest = ControlTest;

TEST_F(DevControlTest, TheReplyLadderGivesOneCodePerStatus) {
  struct Case {
    int32_t status;
    bool silent;
    bool ok;
    uint32_t code;
  };
  const Case cases[] = {
      {0, false, true, 0},
      {1, false, false, QVNET_ERROR_DEVICE_REFUSED},
      {2, false, false, QVNET_ERROR_CONTROL_STATUS2},
      {7, false, false, QVNET_ERROR_BAD_REPLY},
      {0, true, false, QVNET_ERROR_TIMEOUT},
  };
  uint32_t words[3] = {0, 4, 8};
  for (const Case& c : cases) {
    qvsim::set_control_status(device_, 2, 0, c.status, c.silent);
    EXPECT_EQ(QVNET_ControlDevice(login_, 100, words, 300), c.ok ? TRUE : FALSE) << c.status;
    if (!c.ok) {
      EXPECT_EQ(QVNET_GetLastError(), c.code) << c.status;
    }
    const qvsim::ControlRecord r = LastControl(device_);
    EXPECT_EQ(r.kind, 4u);
    EXPECT_EQ(r.major, 2u);
    EXPECT_EQ(r.param1, 8u) << "word 2";
    EXPECT_EQ(r.param2, 4u) << "word 1";
  }
}

// A silent device: the shut-down gives up after its 200 ms, the reboot after its 2000 ms.
TEST_F(DevControlTest, ShutDownWaitsOnlyBriefly) {
  qvsim::set_control_status(device_, 0, 2, 0, true);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(QVNET_ShutDownDev(login_));
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_TIMEOUT));
  EXPECT_GE(took, std::chrono::milliseconds(200)) << "not before its wait";
  EXPECT_LT(took, std::chrono::milliseconds(2000)) << "before the reboot's wait would have ended";
  qvsim::set_control_status(device_, 0, 1, 0, true);
  start = std::chrono::steady_clock::now();
  EXPECT_FALSE(QVNET_RebootDev(login_));
  took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_TIMEOUT));
  EXPECT_GE(took, std::chrono::milliseconds(2000)) << "the reboot's wait";
  EXPECT_LT(took, std::chrono::milliseconds(2000 + 8000));
  qvsim::set_control_status(device_, 0, 1, 1);
  EXPECT_FALSE(QVNET_RebootDev(login_));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_DEVICE_REFUSED));
}

TEST_F(DevControlTest, ControlTypesSendTheirCodes) {
  struct Case {
    int32_t type;
    uint32_t words[4];
    uint32_t major, minor, p1, p2;
  };
  const Case cases[] = {
      {5, {0, 0, 0, 0}, 1, 2, 0, 0},     {42, {0, 0, 0, 0}, 1, 39, 0, 0},  {102, {99, 3, 9, 0}, 3, 3, 9, 0},
      {103, {0, 5, 6, 0}, 0, 7, 5, 6},   {104, {11, 12, 0, 0}, 4, 1, 11, 12}, {112, {6, 0, 0, 0}, 11, 6, 0, 0},
      {207, {3, 0, 0, 0}, 14, 3, 0, 0},  {200, {0, 1, 2, 0}, 12, 0, 2, 1},
  };
  for (const Case& c : cases) {
    uint32_t words[4];
    std::memcpy(words, c.words, sizeof words);
    EXPECT_TRUE(QVNET_ControlDevice(login_, c.type, words, 500)) << c.type;
    const qvsim::ControlRecord r = LastControl(device_);
    EXPECT_EQ(r.major, c.major) << c.type;
    EXPECT_EQ(r.minor, c.minor) << c.type;
    EXPECT_EQ(r.param1, c.p1) << c.type;
    EXPECT_EQ(r.param2, c.p2) << c.type;
  }
  EXPECT_FALSE(QVNET_ControlDevice(login_, 43, nullptr, 500));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_ARG));
  EXPECT_FALSE(QVNET_ControlDevice(login_, 102, nullptr, 500));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_ARG));
  EXPECT_FALSE(QVNET_ControlDevice(0x1234, 5, nullptr, 500));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_HANDLE));
}

TEST_F(DevControlTest, DiskOperationsFindTheDeviceNumberOfTheDisk) {
  // The format empties the channels one after another and each emptied channel writes
  // the device's own disk table. The last channel holds a recording, so that its
  // emptying shows the format has ended before this test puts its table back.
  const int32_t last = qvsim::device_config(device_).channels - 1;
  qvsim::RecordEntry recording;
  recording.channel = last;
  recording.start = {2026, 12, 1, 8, 0, 0};
  recording.end = {2026, 12, 1, 9, 0, 0};
  recording.size_kb = 1000;
  qvsim::set_record_index(device_, last, {recording});
  qvsim::put_sysinfo(device_, 2, DiskTable(144, {7, 19}));
  const std::string none = "support_part:0\r\n";
  qvsim::put_sysinfo(device_, 33, Bytes(none.begin(), none.end()));
  uint32_t words[3] = {0, 1, 5};
  EXPECT_TRUE(QVNET_ControlDevice(login_, 2, words, 1000));
  qvsim::ControlRecord r = LastControl(device_);
  EXPECT_EQ(r.minor, 3u);
  EXPECT_EQ(r.param1, 19u) << "no partition support: the number unchanged";
  EXPECT_EQ(r.param2, 5u);
  EXPECT_EQ(r.data, 19);
  EXPECT_EQ(qvsim::formats(device_), 1);
  EXPECT_TRUE(WaitFor([&] { return qvsim::record_index(device_, 0).empty() && qvsim::record_index(device_, last).empty(); }))
      << "the disk was emptied";
  qvsim::put_sysinfo(device_, 2, DiskTable(144, {7, 19}));  // the emptied disk's table is the device's own again

  const std::string parts = "support_part:1\r\nmax_partnum:4\r\n";
  qvsim::put_sysinfo(device_, 33, Bytes(parts.begin(), parts.end()));
  EXPECT_TRUE(QVNET_ControlDevice(login_, 2, words, 1000));
  EXPECT_EQ(LastControl(device_).param1, 19u & 15u);

  words[1] = 2;
  EXPECT_FALSE(QVNET_ControlDevice(login_, 2, words, 1000));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_NO_SUCH_DISK));
  // A table whose count does not match its length resolves nothing.
  Bytes bad = DiskTable(144, {7, 19});
  bad[0] = 3;
  qvsim::put_sysinfo(device_, 2, bad);
  words[1] = 0;
  EXPECT_FALSE(QVNET_ControlDevice(login_, 2, words, 1000));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_NO_SUCH_DISK));
  qvsim::put_sysinfo(device_, 2, DiskTable(288, {4}));
  EXPECT_TRUE(QVNET_ControlDevice(login_, 2, words, 1000));
  EXPECT_EQ(LastControl(device_).data, 4);
}

TEST_F(DevControlTest, PartitionsSendTheirSizesAsText) {
  qvsim::put_sysinfo(device_, 2, DiskTable(144, {7, 19}));
  uint32_t words[8] = {3, 1, 100, 200, 300, 0, 0, 0};
  const std::string none = "support_part:0\r\n";
  qvsim::put_sysinfo(device_, 33, Bytes(none.begin(), none.end()));
  EXPECT_FALSE(QVNET_ControlDevice(login_, 202, words, 1000)) << "no partition support";
  const std::string parts = "support_part:1\r\nmax_partnum:4\r\n";
  qvsim::put_sysinfo(device_, 33, Bytes(parts.begin(), parts.end()));
  EXPECT_TRUE(QVNET_ControlDevice(login_, 202, words, 1000));
  const qvsim::ControlRecord r = LastControl(device_);
  EXPECT_EQ(r.param1, 19u & 15u);
  EXPECT_EQ(r.param2, 6u);
  EXPECT_EQ(std::string(r.record.begin(), r.record.end()), "PartSize:100\r\nPartSize:200\r\nPartSize:300\r\n\r\n");
  words[0] = 5;
  EXPECT_FALSE(QVNET_ControlDevice(login_, 202, words, 1000)) << "more than the maximum";
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_ARG));
  // Sizes that would overflow the 1024-byte text are refused.
  const std::string many = "support_part:1\r\nmax_partnum:200\r\n";
  qvsim::put_sysinfo(device_, 33, Bytes(many.begin(), many.end()));
  std::vector<uint32_t> big(2 + 150, 0xFFFFFFFFu);
  big[0] = 150;
  big[1] = 0;
  EXPECT_FALSE(QVNET_ControlDevice(login_, 202, big.data(), 1000));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_ARG));
}

QVNET_RECORDFILE_INFO Recording(uint32_t ch, uint8_t kind) {
  QVNET_RECORDFILE_INFO f;
  std::memset(&f, 0, sizeof f);
  f.ch = ch;
  f.size = 777;
  f.starttime = {2013, 5, 20, 10, 30, 15};
  f.endtime = {2013, 5, 20, 11, 0, 0};
  uint8_t* b = reinterpret_cast<uint8_t*>(&f);
  b[184] = 0xA1;
  b[188] = 0x44;
  b[192] = kind;
  b[193] = 0x93;
  b[194] = 0x94;
  return f;
}

TEST_F(DevControlTest, RecordFileRequestPacksTheEntry) {
  QVNET_RECORDFILE_INFO f = Recording(17, 1);
  EXPECT_TRUE(QVNET_ControlDevice(login_, 201, &f, 1000));
  const qvsim::ControlRecord r = LastControl(device_);
  ASSERT_EQ(r.record.size(), 28u);
  EXPECT_EQ(r.major, 13u);
  EXPECT_EQ(r.record[0], (17 & 15) | (2 << 4) | (1 << 6));
  uint32_t start = 0;
  std::memcpy(&start, r.record.data() + 4, 4);
  EXPECT_EQ(start >> 26, 13u);
  EXPECT_EQ((start >> 22) & 15, 5u);
  EXPECT_EQ((start >> 17) & 31, 20u);
  EXPECT_EQ((start >> 12) & 31, 10u);
  EXPECT_EQ((start >> 6) & 63, 30u);
  EXPECT_EQ(start & 63, 15u);
  uint32_t size = 0;
  std::memcpy(&size, r.record.data() + 12, 4);
  EXPECT_EQ(size, 777u);
  EXPECT_EQ(r.record[16], 0x44);
  EXPECT_EQ(r.record[20], 0xA1);
  EXPECT_EQ(r.record[21], 0x94);
  EXPECT_EQ(r.record[22], 0x93);
  f = Recording(3, 4);
  EXPECT_TRUE(QVNET_ControlDevice(login_, 201, &f, 1000));
  EXPECT_EQ(LastControl(device_).record[0], 3) << "kind 4: only the channel";
}

TEST_F(DevControlTest, TextControlTypes) {
  uint32_t word = 42;
  EXPECT_FALSE(QVNET_ControlDevice(login_, 203, &word, 500)) << "the device does not answer 281";
  qvsim::set_text_reply(device_, 281, {0, "State:1\r\n", 0});
  qvsim::set_text_reply(device_, 282, {0, "Result:0\r\n", 0});
  EXPECT_TRUE(QVNET_ControlDevice(login_, 203, &word, 500));
  EXPECT_EQ(qvsim::texts(device_).back().body, "42");

  char text[] = "reboot-now";
  EXPECT_FALSE(QVNET_ControlDevice(login_, 209, text, 500)) << "refused by default";
  qvsim::set_text_reply(device_, 303, {0, "", 0});
  EXPECT_TRUE(QVNET_ControlDevice(login_, 209, text, 500));
  char empty[4] = {};
  EXPECT_FALSE(QVNET_ControlDevice(login_, 209, empty, 500));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_ARG));

  qvsim::set_text_reply(device_, 302, {0, "", 0});
  std::vector<uint8_t> list(36 + 196 * 1025, 0);
  std::memcpy(list.data(), "backup", 6);
  uint32_t n = 2;
  std::memcpy(list.data() + 32, &n, 4);
  QVNET_RECORDFILE_INFO a = Recording(1, 2), b = Recording(2, 3);
  std::memcpy(list.data() + 36, &a, 196);
  std::memcpy(list.data() + 36 + 196, &b, 196);
  EXPECT_TRUE(QVNET_ControlDevice(login_, 208, list.data(), 500));
  const std::string body = qvsim::texts(device_).back().body;
  ASSERT_EQ(body.size(), 36900u);
  EXPECT_EQ(body.substr(0, 7), std::string("backup\0", 7));
  EXPECT_EQ(static_cast<uint8_t>(body[36 + 36 + 0]), 2) << "second entry's channel";
  EXPECT_EQ(static_cast<uint8_t>(body[36 + 4]), 2) << "first entry's byte 192";
  n = 1025;
  std::memcpy(list.data() + 32, &n, 4);
  EXPECT_FALSE(QVNET_ControlDevice(login_, 208, list.data(), 500)) << "more than 1024 entries";
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_ARG));
}

TEST_F(DevControlTest, RebootDropsTheDeviceAndItComesBack) {
  qvsim::set_boot_time(device_, 400);
  ASSERT_TRUE(QVNET_RebootDev(login_));
  ASSERT_TRUE(WaitFor([&] { return disconnects.load() == 1; }));
  EXPECT_EQ(QVNET_Login("127.0.0.1", 5050, "admin", "admin", nullptr, nullptr), 0) << "booting";
  ASSERT_TRUE(WaitFor([&] { return reconnects.load() == 1; }));
  EXPECT_EQ(qvsim::reboots(device_), 1);
  EXPECT_TRUE(qvsim::powered(device_));
  EXPECT_TRUE(QVNET_ControlDevice(login_, 5, nullptr, 100)) << "the session works again";
}

TEST_F(DevControlTest, ShutDownStaysAwayUntilPoweredOn) {
  qvsim::set_control_status(device_, 0, 2, 0);
  ASSERT_TRUE(QVNET_ShutDownDev(login_));
  ASSERT_TRUE(WaitFor([&] { return disconnects.load() == 1; }));
  EXPECT_FALSE(qvsim::powered(device_));
  // The library goes on trying to reconnect, and the device stays away.
  const int32_t tried = qvsim::reconnect_attempts(device_);
  ASSERT_TRUE(WaitFor([&] { return qvsim::reconnect_attempts(device_) >= tried + 2; }));
  EXPECT_EQ(reconnects.load(), 0);
  EXPECT_EQ(QVNET_Login("127.0.0.1", 5050, "admin", "admin", nullptr, nullptr), 0);
  qvsim::power_on(device_);
  ASSERT_TRUE(WaitFor([&] { return reconnects.load() == 1; }));
}

TEST_F(DevControlTest, ResetKeyFrameAndFlux) {
  EXPECT_TRUE(QVNET_Reset(login_, FALSE));
  EXPECT_TRUE(WaitFor([&] { return qvsim::resets(device_) == 1; }));
  EXPECT_EQ(LastControl(device_).kind, 3u);
  EXPECT_EQ(LastControl(device_).minor, 1u) << "flag 0 asks a full reset";
  EXPECT_FALSE(QVNET_Reset(0x55, TRUE));

  EXPECT_TRUE(QVNET_MakeKeyFrame(login_, 3, 1));
  EXPECT_TRUE(QVNET_SetMaxFlux(login_, 512));
  std::vector<qvsim::SetupRecord> setups = qvsim::setups(device_);
  ASSERT_GE(setups.size(), 2u);
  qvdvr_setup_block key, flux;
  ASSERT_EQ(setups[setups.size() - 2].block.size(), sizeof key);
  std::memcpy(&key, setups[setups.size() - 2].block.data(), sizeof key);
  std::memcpy(&flux, setups.back().block.data(), sizeof flux);
  EXPECT_EQ(key.kind, 102u);
  EXPECT_EQ(key.word8, 3u) << "the video channel";
  EXPECT_EQ(key.args2.b[24], 1) << "the stream (offset 328)";
  EXPECT_EQ(flux.kind, 20u);
  uint16_t value = 0;
  std::memcpy(&value, &flux.args2.b[26], 2);
  EXPECT_EQ(value, 512) << "offset 330";
}

}  // namespace
}  // namespace ctltest
