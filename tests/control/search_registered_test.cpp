// The broadcast search with devices registered back with the host: after the
// collection the registered devices follow as records of their own (byRegistered
// 1), in the manager's order, while a whole record fits; and a probe whose thread
// cannot start fails with its code.
#include <algorithm>

#include "control/dev_config_ex.h"
#include "control/discovery_fixture.h"
#include "core/listen_records.h"
#include "qvdvr/qvdvr_register_sim.h"

namespace disctest {
namespace {

using qvsim::netdev::NetDevice;

constexpr size_t kRec = sizeof(QVNET_DEVICE_NET_INFO);

std::vector<QVNET_DEVICE_NET_INFO> Records(const std::vector<char>& buf, int32_t bytes) {
  std::vector<QVNET_DEVICE_NET_INFO> out(static_cast<size_t>(bytes) / kRec);
  if (!out.empty()) std::memcpy(out.data(), buf.data(), out.size() * kRec);
  return out;
}

// Completed registrations the host's service callback heard of (requests accepted).
struct Registrations {
  std::mutex mu;
  std::condition_variable cv;
  std::vector<std::string> serials;
  bool Wait(size_t n) {
    std::unique_lock<std::mutex> lk(mu);
    return cv.wait_for(lk, std::chrono::seconds(10), [&] { return serials.size() >= n; });
  }
};
Registrations* g_reg = nullptr;

QVNET_BOOL QVNET_CALL OnService(QVNET_HANDLE, const char* ip, int32_t port, int32_t command, const char* buf,
                                uint32_t length, QVNET_USER) {
  if (buf == nullptr || length != sizeof(QVNET_DEV_REGISTER_INFO)) return FALSE;
  QVNET_DEV_REGISTER_INFO info;
  std::memcpy(&info, buf, sizeof info);
  const std::string serial = info.pchSerial != nullptr ? info.pchSerial : "";
  if (command == QVNET_REG_CMD_REQUEST) {
    QVNET_ResponseDevReg(serial.c_str(), ip, static_cast<uint16_t>(port), TRUE);
  } else if (command == QVNET_REG_CMD_REGISTERED) {
    std::lock_guard<std::mutex> lk(g_reg->mu);
    g_reg->serials.push_back(serial);
    g_reg->cv.notify_all();
  }
  return TRUE;
}

class SearchRegisteredTest : public DiscoveryTest {
 protected:
  void SetUp() override {
    DiscoveryTest::SetUp();
    g_reg = &reg_;
    server_ = QVNET_ListenServer("127.0.0.1", 0, 0, OnService, 0);
    ASSERT_NE(server_, 0);
    port_ = qvsim::listen_port(reinterpret_cast<CListenServerEntry*>(server_)->pListener);
    ASSERT_NE(port_, 0);
  }
  void TearDown() override {
    if (server_ != 0) QVNET_StopListenServer(server_);
    DiscoveryTest::TearDown();
    g_reg = nullptr;
  }
  // Registers the devices in this order and waits until the host heard of each.
  void Register(const std::vector<qvsim::RegisteringDevice>& devices) {
    for (const qvsim::RegisteringDevice& d : devices) {
      size_t before;
      {
        std::lock_guard<std::mutex> lk(reg_.mu);
        before = reg_.serials.size();
      }
      qvsim::register_to(d, "127.0.0.1", port_);
      ASSERT_TRUE(reg_.Wait(before + 1)) << d.serial;
    }
  }
  static qvsim::RegisteringDevice Device(const std::string& serial, int32_t type, const std::string& mac,
                                         const std::string& typeText) {
    qvsim::RegisteringDevice d;
    d.serial = serial;
    d.value = type;
    d.text_a = mac;
    d.text_b = typeText;
    return d;
  }

  Registrations reg_;
  QVNET_HANDLE server_ = 0;
  uint16_t port_ = 0;
};

TEST_F(SearchRegisteredTest, RegisteredDevicesFollowTheBroadcastAnswers) {
  NetDevice answering;
  answering.serial = "QVSIM-REG-A";
  answering.address = "127.0.0.21";
  answering.port = 6021;
  qvsim::netdev::add(answering);
  // The first registered device is also the one that answers the broadcast; the
  // second has a serial longer than the record's field.
  const std::string longSerial(60, 'R');
  ASSERT_NO_FATAL_FAILURE(Register({Device("QVSIM-REG-A", 21, "00:1A:2B:3C:4D:A1", "QV-DVR8"),
                                    Device(longSerial, 22, "00:1A:2B:3C:4D:A2", "QV-NVR32")}));
  {
    std::lock_guard<std::mutex> lk(reg_.mu);
    ASSERT_EQ(reg_.serials.size(), 2u);
    EXPECT_EQ(reg_.serials[1], longSerial.substr(0, 47)) << "the library keeps 47 characters of the serial";
  }

  std::vector<char> buf(8 * kRec, 'x');
  int32_t bytes = -1;
  ASSERT_TRUE(QVNET_SearchDevices(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 300));
  const auto recs = Records(buf, bytes);
  ASSERT_EQ(recs.size(), 3u) << "one answer, then both registered devices";
  EXPECT_EQ(recs[0].byRegistered, 0);
  EXPECT_EQ(Text(recs[0].szSerialNo, 32), "QVSIM-REG-A");

  struct Expected {
    std::string serial, mac, type;
    int32_t number;
  } expected[] = {{"QVSIM-REG-A", "00:1A:2B:3C:4D:A1", "QV-DVR8", 21},
                  {longSerial.substr(0, 31), "00:1A:2B:3C:4D:A2", "QV-NVR32", 22}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const QVNET_DEVICE_NET_INFO& r = recs[i + 1];
    EXPECT_EQ(r.byRegistered, 1);
    EXPECT_EQ(Text(r.szIP, 16), "127.0.0.1");
    EXPECT_GT(r.nPort, 0) << "the registration's port";
    EXPECT_EQ(r.nDeviceType, expected[i].number);
    EXPECT_EQ(Text(r.szSerialNo, 32), expected[i].serial);
    EXPECT_EQ(r.szSerialNo[31], 0);
    EXPECT_EQ(Text(r.szDevType, 16), expected[i].type);
    EXPECT_EQ(Text(r.szMac, 40), expected[i].mac);
    EXPECT_EQ(Text(r.szSubmask, 16), "");
    EXPECT_EQ(Text(r.szGateway, 16), "");
    EXPECT_EQ(r.byFlag1 + r.byFlag2 + r.byOnvif, 0);
  }
  EXPECT_EQ(buf[3 * kRec], 0) << "the rest stays zeroed";
}

TEST_F(SearchRegisteredTest, AppendedWhileWholeRecordsFitAlsoWithAZeroWait) {
  ASSERT_NO_FATAL_FAILURE(Register({Device("QVSIM-REG-1", 1, "00:1A:2B:3C:4D:B1", "QV-DVR4"),
                                    Device("QVSIM-REG-2", 2, "00:1A:2B:3C:4D:B2", "QV-DVR4"),
                                    Device("QVSIM-REG-3", 3, "00:1A:2B:3C:4D:B3", "QV-DVR4")}));
  struct Case {
    size_t room;  // bytes
    uint32_t wait;
    size_t records;
  } cases[] = {{8 * kRec, 0, 3}, {2 * kRec + kRec - 1, 0, 2}, {kRec - 1, 100, 0}, {3 * kRec, 100, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.room) + " bytes, wait " + std::to_string(c.wait));
    std::vector<char> buf(c.room, 'x');
    int32_t bytes = -1;
    ASSERT_TRUE(QVNET_SearchDevices(buf.data(), static_cast<int32_t>(buf.size()), &bytes, c.wait));
    const auto recs = Records(buf, bytes);
    ASSERT_EQ(recs.size(), c.records);
    for (size_t i = 0; i < recs.size(); ++i) {
      EXPECT_EQ(recs[i].byRegistered, 1);
      EXPECT_EQ(Text(recs[i].szSerialNo, 32), "QVSIM-REG-" + std::to_string(i + 1)) << "in the manager's order";
    }
  }
}

TEST_F(SearchRegisteredTest, ARefusedSearchAppendsNothing) {
  ASSERT_NO_FATAL_FAILURE(Register({Device("QVSIM-REG-9", 9, "00:1A:2B:3C:4D:C9", "QV-DVR4")}));
  // No search port: the engine refuses the search.
  qvsim::netdev::stop();
  qvsim::netdev::set_engine_search_port(0);
  std::vector<char> buf(4 * kRec, 'x');
  int32_t bytes = -1;
  QvSetLastError(0);
  EXPECT_FALSE(QVNET_SearchDevices(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 0));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_TIMEOUT);
  EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](char b) { return b == 0; }));
}

TEST_F(SearchRegisteredTest, TheDevicesOfAStoppedServerAreNotListed) {
  ASSERT_NO_FATAL_FAILURE(Register({Device("QVSIM-REG-X", 5, "00:1A:2B:3C:4D:D5", "QV-DVR4")}));
  EXPECT_TRUE(QVNET_StopListenServer(server_));
  server_ = 0;
  std::vector<char> buf(4 * kRec);
  int32_t bytes = -1;
  ASSERT_TRUE(QVNET_SearchDevices(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 0));
  EXPECT_EQ(bytes, 0);
}

TEST_F(SearchRegisteredTest, AProbeWhoseThreadCannotStartFailsWithItsCode) {
  CDevConfigEx::SetProbeThreadFailureForTest(true);
  std::vector<char> buf(4 * kRec, 'x');
  int32_t bytes = -1;
  QvSetLastError(0);
  EXPECT_FALSE(QVNET_SearchDevicesEx(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 100, QVNET_SEARCH_ONVIF));
  CDevConfigEx::SetProbeThreadFailureForTest(false);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_SYSTEM);
}

}  // namespace
}  // namespace disctest
