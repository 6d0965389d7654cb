// Transparent serial channels over the stand-in's pseudo-terminal ports, and
// firmware upgrades from real files.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <list>
#include <mutex>

#include "control/control_fixture.h"
#include "engine/qvdvr.h"

namespace ctltest {
namespace {

struct Serial {
  std::mutex lock;
  std::string got;
  std::atomic<int> calls{0};
  std::atomic<int> sleepMs{0};
  std::atomic<bool> inside{false};
};

void QVNET_CALL OnSerial(QVNET_HANDLE, QVNET_HANDLE, const char* data, uint32_t length, QVNET_USER user) {
  Serial* s = reinterpret_cast<Serial*>(user);
  s->inside = true;
  if (s->sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(s->sleepMs.load()));  // a slow host
  {
    std::lock_guard<std::mutex> lk(s->lock);
    s->got.append(data, length);
  }
  ++s->calls;
  s->inside = false;
}

std::string ReadPort(int fd, size_t n) {
  std::string out;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (out.size() < n && std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) out.append(buffer, static_cast<size_t>(got));
  }
  return out;
}

using TransComTest = ControlTest;

TEST_F(TransComTest, BytesGoBothWays) {
  Serial serial;
  const QVNET_HANDLE ch =
      QVNET_CreateTransComChannel(login_, 1, 0x107, 8, 1, 2, OnSerial, reinterpret_cast<QVNET_USER>(&serial));
  ASSERT_NE(ch, 0);
  const Bytes settings = qvsim::transcom_settings(reinterpret_cast<qvdvr_chan*>(ch));
  EXPECT_EQ(settings, (Bytes{1, 0x07, 8, 1, 2})) << "the low bytes of the arguments";
  const std::string port = qvsim::transcom_port_name(reinterpret_cast<qvdvr_chan*>(ch));
  ASSERT_FALSE(port.empty());
  const int fd = open(port.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(QVNET_SendTransComData(ch, "hello\n", 6));
  EXPECT_EQ(ReadPort(fd, 6), "hello\n");
  ASSERT_EQ(write(fd, "world", 5), 5);
  ASSERT_TRUE(WaitFor([&] {
    std::lock_guard<std::mutex> lk(serial.lock);
    return serial.got == "world";
  }));
  EXPECT_FALSE(QVNET_SendTransComData(ch, nullptr, 3));
  EXPECT_FALSE(QVNET_SendTransComData(ch + 8, "x", 1));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_TRUE(QVNET_DestroyTransComChannel(ch));
  EXPECT_FALSE(QVNET_DestroyTransComChannel(ch));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_HANDLE));
  close(fd);
  EXPECT_EQ(QVNET_CreateTransComChannel(0x31, 1, 0, 0, 0, 0, OnSerial, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_HANDLE));
}

TEST_F(TransComTest, DestroyDuringACallbackReturnsAfterIt) {
  Serial serial;
  serial.sleepMs = 200;
  const QVNET_HANDLE ch =
      QVNET_CreateTransComChannel(login_, 0, 0, 8, 1, 0, OnSerial, reinterpret_cast<QVNET_USER>(&serial));
  ASSERT_NE(ch, 0);
  const int fd = open(qvsim::transcom_port_name(reinterpret_cast<qvdvr_chan*>(ch)).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "a", 1), 1);
  ASSERT_TRUE(WaitFor([&] { return serial.inside.load(); }));
  EXPECT_TRUE(QVNET_DestroyTransComChannel(ch));
  EXPECT_FALSE(serial.inside.load()) << "destroy returned after the callback";
  EXPECT_EQ(serial.calls.load(), 1);
  close(fd);
}

TEST_F(TransComTest, LogoutClosesTheChannels) {
  Serial serial;
  ASSERT_NE(QVNET_CreateTransComChannel(login_, 0, 0, 8, 1, 0, OnSerial, reinterpret_cast<QVNET_USER>(&serial)), 0);
  ASSERT_NE(QVNET_CreateTransComChannel(login_, 1, 0, 8, 1, 0, OnSerial, reinterpret_cast<QVNET_USER>(&serial)), 0);
  EXPECT_EQ(qvsim::open_channels(device_, chan_transcom), 2);
  EXPECT_TRUE(QVNET_Logout(login_));
  login_ = 0;
  EXPECT_EQ(qvsim::open_channels(chan_transcom), 0);
}

struct Upgrade {
  std::mutex lock;
  std::vector<std::pair<int32_t, int32_t>> reports;
  std::vector<std::pair<int32_t, int32_t>> Copy() {
    std::lock_guard<std::mutex> lk(lock);
    return reports;
  }
  bool Ended() {
    for (const auto& r : Copy())
      if (r.first == -1 || (r.first == 0 && r.second < 0)) return true;
    return false;
  }
};

void QVNET_CALL OnUpgrade(QVNET_HANDLE, QVNET_HANDLE, int32_t a, int32_t b, QVNET_USER user) {
  Upgrade* u = reinterpret_cast<Upgrade*>(user);
  std::lock_guard<std::mutex> lk(u->lock);
  u->reports.emplace_back(a, b);
}

using UpgradeTest = ControlTest;

TEST_F(UpgradeTest, ImagesAreSentCheckedAndReported) {
  Bytes payload(300000);
  for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 31);
  const Bytes good = qvsim::make_kr_image(7, payload);
  Bytes badCrc = good;
  badCrc.back() ^= 1;
  const Bytes truncated(good.begin(), good.end() - 100);
  struct Case {
    const char* name;
    Bytes image;
    std::pair<int32_t, int32_t> end;
  };
  const Case cases[] = {
      {"badcrc", badCrc, {-1, 7}},
      {"truncated", truncated, {0, -2}},
      {"good", good, {0, -1}},  // last: it reboots the device
  };
  for (const Case& c : cases) {
    const std::string path = WriteFile(c.name, c.image);
    Upgrade u;
    const QVNET_HANDLE h = QVNET_StartUpgrade(login_, path.c_str(), OnUpgrade, reinterpret_cast<QVNET_USER>(&u));
    ASSERT_NE(h, 0) << c.name;
    ASSERT_TRUE(QVNET_SendUpgrade(h));
    ASSERT_TRUE(WaitFor([&] { return u.Ended(); })) << c.name;
    const auto all = u.Copy();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2], std::make_pair(static_cast<int32_t>(c.image.size()),
                                                  static_cast<int32_t>(c.image.size())))
        << c.name << ": the last progress has everything sent";
    EXPECT_EQ(all.back(), c.end) << c.name;
    EXPECT_TRUE(QVNET_StopUpgrade(h));
    EXPECT_EQ(qvsim::upgrades(device_).back().type, 1u);
    EXPECT_EQ(qvsim::upgrades(device_).back().size, c.image.size());
  }
  // The good image rebooted the device with its version.
  ASSERT_TRUE(WaitFor([&] { return reconnects.load() == 1; }));
  EXPECT_EQ(qvsim::firmware_version(device_), 7u);
}

TEST_F(UpgradeTest, TypesAndRefusals) {
  struct Case {
    Bytes head;
    uint32_t type;  // 0: refused
  };
  const Case cases[] = {
      {{'P', 'K', 5, 6}, 1}, {{'U', 0x11, 0}, 2}, {{0xC0, 0x80, 1}, 3}, {{'K', 'X', 1}, 0}, {{'K'}, 0}, {{}, 0},
  };
  int i = 0;
  for (const Case& c : cases) {
    const std::string path = WriteFile("type" + std::to_string(i++), c.head);
    Upgrade u;
    const QVNET_HANDLE h = QVNET_StartUpgrade(login_, path.c_str(), OnUpgrade, reinterpret_cast<QVNET_USER>(&u));
    if (c.type == 0) {
      EXPECT_EQ(h, 0) << i;
      EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_ARG)) << i;
      continue;
    }
    ASSERT_NE(h, 0) << i;
    EXPECT_EQ(qvsim::upgrades(device_).back().type, c.type);
    EXPECT_TRUE(QVNET_StopUpgrade(h));
  }
  // The caller's type goes unchanged.
  const std::string any = WriteFile("any", Bytes{'K', 'X', 3});
  QVNET_HANDLE h = QVNET_StartUpgradeEx(login_, 9, any.c_str(), OnUpgrade, 0);
  ASSERT_NE(h, 0);
  EXPECT_EQ(qvsim::upgrades(device_).back().type, 9u);
  EXPECT_TRUE(QVNET_StopUpgrade(h));
  // A path over 255 characters is refused, not cut.
  const std::string longPath = std::string(::testing::TempDir()) + std::string(300, 'p');
  EXPECT_EQ(QVNET_StartUpgrade(login_, longPath.c_str(), OnUpgrade, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(QVNET_StartUpgrade(login_, nullptr, OnUpgrade, 0), 0);
  EXPECT_EQ(QVNET_StartUpgrade(login_, "/nonexistent/image", OnUpgrade, 0), 0);
  // Not accepted within 2000 ms.
  qvsim::set_upload_accept(device_, false);
  const std::string web = WriteFile("web", Bytes{'U', 1, 2});
  EXPECT_EQ(QVNET_StartUpgrade(login_, web.c_str(), OnUpgrade, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_TIMEOUT));
  EXPECT_FALSE(QVNET_StopUpgrade(0));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_INVALID_HANDLE));
  EXPECT_FALSE(QVNET_SendUpgrade(0x1234));
}

TEST_F(UpgradeTest, LogoutMidUpgradeClosesIt) {
  const std::string path = WriteFile("mid", qvsim::make_kr_image(2, Bytes(2000000, 1)));
  Upgrade u;
  const QVNET_HANDLE h = QVNET_StartUpgrade(login_, path.c_str(), OnUpgrade, reinterpret_cast<QVNET_USER>(&u));
  ASSERT_NE(h, 0);
  ASSERT_TRUE(QVNET_SendUpgrade(h));
  ASSERT_TRUE(WaitFor([&] { return !u.Copy().empty(); }));
  EXPECT_TRUE(QVNET_Logout(login_));
  login_ = 0;
  EXPECT_EQ(qvsim::open_channels(chan_upload), 0);
  EXPECT_FALSE(QVNET_StopUpgrade(h)) << "gone with the login";
}

// Stops racing the progress callbacks: each stop returns after the callback in
// progress, and nothing is reported once it returned.
TEST_F(UpgradeTest, StopRacesTheProgressCallbacks) {
  const std::string path = WriteFile("race", qvsim::make_kr_image(4, Bytes(3000000, 9)));
  // Each round's reports, and how many it had when its stop returned: checked once the
  // library has stopped every thread, when a late report would have come.
  std::list<Upgrade> rounds;
  std::vector<size_t> seen;
  for (int round = 0; round < 5; ++round) {
    Upgrade& u = rounds.emplace_back();
    const QVNET_HANDLE h = QVNET_StartUpgrade(login_, path.c_str(), OnUpgrade, reinterpret_cast<QVNET_USER>(&u));
    ASSERT_NE(h, 0);
    ASSERT_TRUE(QVNET_SendUpgrade(h));
    std::this_thread::sleep_for(std::chrono::milliseconds(round * 3));  // stops at different points
    EXPECT_TRUE(QVNET_StopUpgrade(h));
    seen.push_back(u.Copy().size());
  }
  QVNET_Logout(login_);
  login_ = 0;
  QVNET_Cleanup();
  size_t round = 0;
  for (Upgrade& u : rounds) {
    EXPECT_EQ(u.Copy().size(), seen[round]) << "no report after the stop, round " << round;
    ++round;
  }
}

}  // namespace
}  // namespace ctltest
