// Network configuration of found devices over broadcast, and a recorder's own search,
// through the public exports against the stand-in device network.
#include <arpa/inet.h>

#include "control/discovery_fixture.h"

namespace disctest {
namespace {

using qvsim::netdev::NetDevice;

QVNET_OVERNET_REQUEST Request(const NetDevice& d) {
  QVNET_OVERNET_REQUEST r;
  std::memset(&r, 0, sizeof r);
  std::snprintf(r.szMac, sizeof r.szMac, "%s", d.mac.c_str());
  std::snprintf(r.szDevType, sizeof r.szDevType, "%s", d.type_text.c_str());
  std::snprintf(r.szText1, sizeof r.szText1, "admin");
  std::snprintf(r.szText2, sizeof r.szText2, "reboot");
  return r;
}

TEST_F(DiscoveryTest, TextRequestReportsStatusAndResult) {
  struct Case {
    const char* name;
    bool present;
    uint8_t status, result;
    bool ok;
    uint32_t resultOut;
  };
  const Case cases[] = {
      {"no device", false, 0, 0, false, 0xFFFFFFFFu},
      {"accepted", true, 0, 5, true, 5},
      {"refused", true, 3, 5, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::netdev::clear();
    NetDevice d;
    d.request_status = c.status;
    d.request_result = c.result;
    if (c.present) qvsim::netdev::add(d);
    QVNET_OVERNET_REQUEST r = Request(d);
    uint32_t result = 77;
    EXPECT_EQ(QVNET_SetDvrConfigOverNet(0, &r, sizeof r, nullptr, 0, &result), c.ok ? TRUE : FALSE);
    if (!c.ok) {
      EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
    }
    EXPECT_EQ(result, c.resultOut);
    if (c.present && !c.ok) {
      EXPECT_EQ(r.nStatus, c.status) << "the device's status stays readable";
    }
  }
}

TEST_F(DiscoveryTest, ReadingTheBlockMatchesMacAndTypeText) {
  NetDevice other;
  other.mac = "00:1A:2B:3C:4D:99";
  other.port = 7001;
  qvsim::netdev::add(other);
  NetDevice d;
  d.port = 7002;
  qvsim::netdev::add(d);
  QVNET_OVERNET_REQUEST r = Request(d);
  uint8_t block[164] = {};
  ASSERT_TRUE(QVNET_SetDvrConfigOverNet(1, &r, sizeof r, block, sizeof block, nullptr));
  const qvsim::Bytes expected = qvsim::netdev::search_reply(d);
  EXPECT_EQ(0, std::memcmp(block, expected.data() + 32, 164));
  uint16_t port;
  std::memcpy(&port, block + 66, 2);
  EXPECT_EQ(port, 7002);

  // An extension length that is neither the key's nor 65 is not taken.
  qvsim::netdev::clear();
  NetDevice odd = d;
  odd.crafted_reply = qvsim::netdev::search_reply(d);
  odd.crafted_reply[2] = 40;
  odd.crafted_reply.resize(32 + 164 + 40);
  qvsim::netdev::add(odd);
  uint8_t untouched[164];
  std::memset(untouched, 0x5A, sizeof untouched);
  EXPECT_FALSE(QVNET_SetDvrConfigOverNet(1, &r, sizeof r, untouched, sizeof untouched, nullptr));
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  EXPECT_EQ(untouched[0], 0x5A) << "the caller's block is not touched on failure";

  // A reply shorter than its block is refused before anything is copied.
  qvsim::netdev::clear();
  NetDevice shortReply = d;
  shortReply.crafted_reply = qvsim::netdev::search_reply(d);
  const uint32_t body = 60;
  std::memcpy(shortReply.crafted_reply.data() + 4, &body, 4);
  shortReply.crafted_reply.erase(shortReply.crafted_reply.begin() + 32 + 60,
                                 shortReply.crafted_reply.begin() + 32 + 164);
  qvsim::netdev::add(shortReply);
  EXPECT_FALSE(QVNET_SetDvrConfigOverNet(1, &r, sizeof r, untouched, sizeof untouched, nullptr));
  EXPECT_EQ(untouched[0], 0x5A);
}

TEST_F(DiscoveryTest, SettingTheBlockMovesTheDeviceAndItsLoginFollows) {
  const int32_t index = qvsim::netdev::add_model(device);
  const NetDevice d = qvsim::netdev::get(index);
  QVNET_OVERNET_REQUEST r = Request(d);
  uint8_t block[164];
  std::memcpy(block, qvsim::netdev::search_reply(d).data() + 32, 164);
  const uint16_t newPort = 5151;
  std::memcpy(block + 66, &newPort, 2);
  ASSERT_TRUE(QVNET_SetDvrConfigOverNet(2, &r, sizeof r, block, sizeof block, nullptr));

  std::vector<char> buf(4 * sizeof(QVNET_DEVICE_NET_INFO));
  int32_t bytes = 0;
  ASSERT_TRUE(QVNET_SearchDevices(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 300));
  ASSERT_EQ(bytes, static_cast<int32_t>(sizeof(QVNET_DEVICE_NET_INFO)));
  QVNET_DEVICE_NET_INFO found;
  std::memcpy(&found, buf.data(), sizeof found);
  EXPECT_EQ(found.nPort, 5151);
  EXPECT_EQ(Login("127.0.0.1", 5050), 0) << "the old port is gone";
  login = Login("127.0.0.1", 5151);
  EXPECT_NE(login, 0);

  // A device that refuses the set.
  qvsim::netdev::clear();
  NetDevice refusing = d;
  refusing.model = 0;
  refusing.set_status = 1;
  qvsim::netdev::add(refusing);
  EXPECT_FALSE(QVNET_SetDvrConfigOverNet(2, &r, sizeof r, block, sizeof block, nullptr));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_TIMEOUT);
}

TEST_F(DiscoveryTest, OverNetArgumentChecks) {
  QVNET_OVERNET_REQUEST r = Request(NetDevice());
  uint8_t block[164] = {};
  EXPECT_TRUE(QVNET_SetDvrConfigOverNet(3, nullptr, 0, nullptr, 0, nullptr)) << "other types do nothing";
  for (int type = 0; type <= 2; ++type) {
    SCOPED_TRACE(type);
    EXPECT_FALSE(QVNET_SetDvrConfigOverNet(type, &r, 155, block, sizeof block, nullptr));
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
    EXPECT_FALSE(QVNET_SetDvrConfigOverNet(type, nullptr, sizeof r, block, sizeof block, nullptr));
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  }
  for (int type = 1; type <= 2; ++type) {
    EXPECT_FALSE(QVNET_SetDvrConfigOverNet(type, &r, sizeof r, nullptr, 164, nullptr));
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
    EXPECT_FALSE(QVNET_SetDvrConfigOverNet(type, &r, sizeof r, block, 163, nullptr));
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  }
}

// ---- NVR search -----------------------------------------------------------------------------

struct NvrValues {
  std::mutex m;
  std::vector<std::pair<intptr_t, intptr_t>> values;
  static void QVNET_CALL Cb(intptr_t a, intptr_t b, QVNET_USER user) {
    auto* v = reinterpret_cast<NvrValues*>(user);
    std::lock_guard<std::mutex> lock(v->m);
    v->values.emplace_back(a, b);
  }
  size_t Count() {
    std::lock_guard<std::mutex> lock(m);
    return values.size();
  }
};

TEST_F(DiscoveryTest, RecorderSearchReportsOnePairPerDeviceAndLogoutClosesIt) {
  for (int i = 0; i < 3; ++i) {
    NetDevice d;
    d.mac = "00:1A:2B:3C:4D:0" + std::to_string(i);
    d.address = "127.0.0." + std::to_string(20 + i);
    d.port = static_cast<uint16_t>(8000 + i);
    qvsim::netdev::add(d);
  }
  LoginDefault();
  NvrValues v;
  QVNET_NVR_SetSearchCallBack(&NvrValues::Cb, reinterpret_cast<QVNET_USER>(&v));
  EXPECT_EQ(QVNET_NVR_Search(login, 1, 0), 1);
  ASSERT_TRUE(WaitFor([&] { return v.Count() == 3; }));
  {
    std::lock_guard<std::mutex> lock(v.m);
    std::vector<intptr_t> ports;
    for (auto& p : v.values) {
      ports.push_back(p.second);
      in_addr a;
      a.s_addr = static_cast<uint32_t>(p.first);
      EXPECT_EQ(std::string(inet_ntoa(a)), "127.0.0." + std::to_string(20 + (p.second - 8000)));
    }
    std::sort(ports.begin(), ports.end());
    EXPECT_EQ(ports, (std::vector<intptr_t>{8000, 8001, 8002}));
  }
  EXPECT_EQ(qvsim::open_channels(chan_nvr_search), 1);
  // A stop is a new channel with the flag 0; the old one is closed first.
  EXPECT_EQ(QVNET_NVR_Search(login, 0, 0), 1);
  EXPECT_EQ(qvsim::open_channels(chan_nvr_search), 1);
  ASSERT_TRUE(QVNET_Logout(login));
  login = 0;
  EXPECT_EQ(qvsim::open_channels(chan_nvr_search), 0);
  EXPECT_EQ(QVNET_NVR_Search(12345, 1, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  QVNET_NVR_SetSearchCallBack(nullptr, 0);
}

TEST_F(DiscoveryTest, RecorderSearchWithoutACallbackDropsTheValues) {
  qvsim::netdev::add(NetDevice());
  LoginDefault();
  QVNET_NVR_SetSearchCallBack(nullptr, 0);
  const int64_t before = qvsim::netdev::counters().recorder_values;
  EXPECT_EQ(QVNET_NVR_Search(login, 1, 7), 1);
  EXPECT_TRUE(WaitFor([&] { return qvsim::netdev::counters().recorder_values > before; }))
      << "the recorder reported a value, and the library took it";
}

}  // namespace
}  // namespace disctest
