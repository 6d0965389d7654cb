// Device search through the public exports against the stand-in device network: the
// broadcast road (0xB3 replies, real loopback broadcasts) and the WS-Discovery road.
#include "control/discovery_fixture.h"

namespace disctest {
namespace {

using qvsim::netdev::NetDevice;

constexpr size_t kRec = sizeof(QVNET_DEVICE_NET_INFO);

std::vector<QVNET_DEVICE_NET_INFO> Records(const std::vector<char>& buf, int32_t bytes) {
  std::vector<QVNET_DEVICE_NET_INFO> out(static_cast<size_t>(bytes) / kRec);
  if (!out.empty()) std::memcpy(out.data(), buf.data(), out.size() * kRec);
  return out;
}

NetDevice Device(int i) {
  NetDevice d;
  char mac[18];
  std::snprintf(mac, sizeof mac, "00:1A:2B:3C:4D:%02X", i);
  d.mac = mac;
  d.serial = "SERIAL-" + std::to_string(i);
  d.type_text = "QVIPC";
  d.device_type = static_cast<uint8_t>(10 + i);
  d.address = "127.0.0." + std::to_string(10 + i);
  d.port = static_cast<uint16_t>(6000 + i);
  d.mask = "255.255.0.0";
  d.gateway = "127.0.0.254";
  d.name = "Cam" + std::to_string(i);
  d.camera = true;
  return d;
}

// A 0xB3 packet with the given body and extension lengths (length words as given).
qvsim::Bytes Reply(uint32_t body, uint32_t ext, size_t actual, uint8_t kind = 2, uint8_t flags = 0) {
  qvsim::Bytes p(actual, 0);
  if (actual < 32) {
    if (!p.empty()) p[0] = 0xB3;
    return p;
  }
  p[0] = 0xB3;
  p[2] = static_cast<uint8_t>(ext);
  std::memcpy(p.data() + 4, &body, 4);
  p[8] = 7;
  p[16] = kind;
  p[20] = flags;
  if (body >= 88 && actual >= 32 + 88) {
    const uint32_t a = 0x0500007F;  // 127.0.0.5
    std::memcpy(p.data() + 32 + 24, &a, 4);
    const uint16_t port = 7070;
    std::memcpy(p.data() + 32 + 66, &port, 2);
  }
  const uint64_t at = 32 + static_cast<uint64_t>(body);
  for (uint64_t i = 0; i < ext && at + i < actual; ++i) p[at + i] = static_cast<uint8_t>('A' + i % 26);
  return p;
}

TEST_F(DiscoveryTest, BroadcastFindsEveryDeviceWithItsNetworkBlockAndTexts) {
  for (int i = 1; i <= 3; ++i) qvsim::netdev::add(Device(i));
  std::vector<char> buf(10 * kRec, 'x');
  int32_t bytes = -1;
  ASSERT_TRUE(QVNET_SearchDevices(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 400));
  auto recs = Records(buf, bytes);
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(buf[3 * kRec], 0) << "the rest of the buffer is zeroed";
  std::sort(recs.begin(), recs.end(),
            [](const QVNET_DEVICE_NET_INFO& a, const QVNET_DEVICE_NET_INFO& b) { return a.nPort < b.nPort; });
  for (int i = 1; i <= 3; ++i) {
    const auto& r = recs[static_cast<size_t>(i - 1)];
    const NetDevice d = Device(i);
    EXPECT_EQ(Text(r.szIP, 16), d.address);
    EXPECT_EQ(r.nPort, d.port);
    EXPECT_EQ(r.nDeviceType, d.device_type);
    EXPECT_EQ(Text(r.szSubmask, 16), "255.255.0.0");
    EXPECT_EQ(Text(r.szGateway, 16), "127.0.0.254");
    EXPECT_EQ(Text(r.szMac, 40), d.mac);
    EXPECT_EQ(Text(r.szDevType, 16), "QVIPC");
    EXPECT_EQ(Text(r.szSerialNo, 32), d.serial);
    EXPECT_EQ(r.byRegistered, 0);
    EXPECT_EQ(r.byOnvif, 0);
  }
  EXPECT_GE(qvsim::netdev::counters().searches, 1);
}

struct CraftedCase {
  const char* name;
  qvsim::Bytes packet;
  uint16_t replyPort;
  size_t records;
  std::function<void(const QVNET_DEVICE_NET_INFO&)> check;
};

TEST_F(DiscoveryTest, CraftedSearchRepliesAreDecodedWithinTheirLengths) {
  const CraftedCase cases[] = {
      {"exact full packet", Reply(164, 65, 32 + 164 + 65), 0, 1,
       [](const QVNET_DEVICE_NET_INFO& r) {
         EXPECT_EQ(Text(r.szIP, 16), "127.0.0.5");
         EXPECT_EQ(r.nPort, 7070);
         EXPECT_EQ(r.nDeviceType, 7);
         EXPECT_EQ(Text(r.szMac, 40), "ABCDEFGHIJKLMNOPQ");
       }},
      {"one byte too long", Reply(164, 65, 32 + 164 + 65 + 1), 0, 0, nullptr},
      {"body of 87: no network block", Reply(87, 65, 32 + 87 + 65), 0, 1,
       [](const QVNET_DEVICE_NET_INFO& r) {
         EXPECT_EQ(Text(r.szIP, 16), "");
         EXPECT_EQ(Text(r.szSubmask, 16), "");
         EXPECT_EQ(r.nPort, 0);
         EXPECT_EQ(Text(r.szMac, 40), "ABCDEFGHIJKLMNOPQ");
         EXPECT_EQ(Text(r.szDevType, 16), "RSTUVWXYZABCDEFG");
       }},
      {"body kind 1: no network block", Reply(164, 65, 32 + 164 + 65, 1), 0, 1,
       [](const QVNET_DEVICE_NET_INFO& r) { EXPECT_EQ(r.nPort, 0); }},
      {"extension 17: MAC only", Reply(164, 17, 32 + 164 + 17), 0, 1,
       [](const QVNET_DEVICE_NET_INFO& r) {
         EXPECT_EQ(Text(r.szMac, 40), "ABCDEFGHIJKLMNOPQ");
         EXPECT_EQ(r.szDevType[0], 0);
         EXPECT_EQ(r.szSerialNo[0], 0);
       }},
      {"extension 40: 23 bytes from 96", Reply(164, 40, 32 + 164 + 40), 0, 1,
       [](const QVNET_DEVICE_NET_INFO& r) {
         const char* p = reinterpret_cast<const char*>(&r) + 96;
         EXPECT_EQ(std::string(p, 23), "RSTUVWXYZABCDEFGHIJKLMN");
         EXPECT_EQ(p[23], 0);
       }},
      {"port 6061, flags 3", Reply(164, 65, 32 + 164 + 65, 2, 3), 6061, 1,
       [](const QVNET_DEVICE_NET_INFO& r) {
         EXPECT_EQ(r.byFlag1, 1);
         EXPECT_EQ(r.byFlag2, 0);
       }},
      {"port 6061, flags 2", Reply(164, 65, 32 + 164 + 65, 2, 2), 6061, 1,
       [](const QVNET_DEVICE_NET_INFO& r) {
         EXPECT_EQ(r.byFlag1, 0);
         EXPECT_EQ(r.byFlag2, 1);
       }},
      {"other port, flags 3", Reply(164, 65, 32 + 164 + 65, 2, 3), 6062, 1,
       [](const QVNET_DEVICE_NET_INFO& r) {
         EXPECT_EQ(r.byFlag1, 0);
         EXPECT_EQ(r.byFlag2, 0);
       }},
      {"short header", Reply(0, 0, 20), 0, 0, nullptr},
      {"one byte", qvsim::Bytes{0xB3}, 0, 0, nullptr},
      // 32 + B + E wraps to 40 in 32 bits: the packet is not taken.
      {"wrapping lengths", Reply(0xFFFFFFF8u, 16, 40), 0, 0, nullptr},
      {"other type", [] {
         auto p = Reply(164, 65, 32 + 164 + 65);
         p[0] = 0xB4;
         return p;
       }(), 0, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::netdev::clear();
    NetDevice d = Device(1);
    d.crafted_reply = c.packet;
    d.reply_port = c.replyPort;
    qvsim::netdev::add(d);
    std::vector<char> buf(4 * kRec);
    int32_t bytes = -1;
    ASSERT_TRUE(QVNET_SearchDevicesEx(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 300, 1));
    const auto recs = Records(buf, bytes);
    ASSERT_EQ(recs.size(), c.records);
    if (c.check && !recs.empty()) c.check(recs[0]);
  }
}

TEST_F(DiscoveryTest, BroadcastStopsAtAFullBufferAndTakesTheWholeWait) {
  for (int i = 1; i <= 3; ++i) qvsim::netdev::add(Device(i));
  std::vector<char> buf(2 * kRec + 100);
  int32_t bytes = -1;
  // A wait long enough for every answer on a loaded machine; the search lasts all of it.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(QVNET_SearchDevices(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 1500));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500)) << "not before the wait";
  EXPECT_EQ(bytes, static_cast<int32_t>(2 * kRec));
}

TEST_F(DiscoveryTest, SmallBufferZeroWaitAndMissingArguments) {
  qvsim::netdev::add(Device(1));
  std::vector<char> small(kRec - 1, 'x');
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    int32_t bytes = -1;
    ASSERT_TRUE(QVNET_SearchDevicesEx(small.data(), static_cast<int32_t>(small.size()), &bytes, 200, mode));
    EXPECT_EQ(bytes, 0);
    EXPECT_EQ(small[0], 0);
  }
  std::vector<char> buf(2 * kRec);
  int32_t bytes = -1;
  EXPECT_TRUE(QVNET_SearchDevices(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 0));
  EXPECT_GE(bytes, 0);
  EXPECT_FALSE(QVNET_SearchDevices(nullptr, 100, &bytes, 10));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_FALSE(QVNET_SearchDevices(buf.data(), 100, nullptr, 10));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
}

TEST_F(DiscoveryTest, SearchWithoutTheLibraryStartedFails) {
  Stop();
  std::vector<char> buf(2 * kRec);
  int32_t bytes = -1;
  EXPECT_FALSE(QVNET_SearchDevices(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 10));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
}

// ---- WS-Discovery ----------------------------------------------------------------------

const QVNET_ONVIF_DEVICE_INFO& Onvif(const QVNET_DEVICE_NET_INFO& r) {
  return reinterpret_cast<const QVNET_ONVIF_DEVICE_INFO&>(r);
}

TEST_F(DiscoveryTest, ProbeFindsEachCameraOnceAndReturnsWhenTheBufferIsFull) {
  for (int i = 1; i <= 3; ++i) {
    NetDevice d = Device(i);
    d.repeats = 3;  // SOAP over UDP repeats, and each camera answers both probes
    qvsim::netdev::add(d);
  }
  std::vector<char> buf(3 * kRec);
  int32_t bytes = -1;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(QVNET_SearchDevicesEx(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 60000, 2));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
      << "returns when the last lands, long before its wait";
  auto recs = Records(buf, bytes);
  ASSERT_EQ(recs.size(), 3u);
  std::vector<std::string> names;
  for (const auto& r : recs) {
    const auto& o = Onvif(r);
    EXPECT_EQ(o.byOnvif, 1);
    names.push_back(Text(o.szName, 16));
    const int i = names.back().back() - '0';
    EXPECT_EQ(Text(o.szIP, 16), Device(i).address);
    EXPECT_EQ(Text(o.szUUID, 112).substr(0, 24), "2419d68a-2dd2-21b2-a205-");
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Cam1", "Cam2", "Cam3"}));
  // Both probes went out before the first answer was read; the search may have ended
  // before the cameras had the second.
  EXPECT_TRUE(WaitFor([] { return qvsim::netdev::counters().probes >= 2; }, 20000));
}

struct MatchCase {
  const char* name;
  std::string text;
  bool record;
  std::string ip, uuid, deviceName;
};

std::string Match(const std::string& xaddrs, const std::string& scopes, const std::string& endpoint) {
  return "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"http://www.w3.org/2003/05/soap-envelope\"><e:Header>"
         "<a:MessageID>uuid:11111111-2222-3333-4444-555555555555</a:MessageID>"
         "<a:RelatesTo>uuid:abc</a:RelatesTo></e:Header><e:Body><d:ProbeMatches><d:ProbeMatch>"
         "<a:EndpointReference><a:Address>" +
         endpoint + "</a:Address></a:EndpointReference><d:Scopes>" + scopes + "</d:Scopes><d:XAddrs>" + xaddrs +
         "</d:XAddrs></d:ProbeMatch></d:ProbeMatches></e:Body></e:Envelope>";
}

TEST_F(DiscoveryTest, ProbeMatchTextsGiveAddressNameAndUuid) {
  const std::string name = "onvif://www.onvif.org/name/Gate";
  const std::string id = "urn:uuid:aaaa-bbbb";
  const MatchCase cases[] = {
      {"port and path", Match("http://127.0.0.7:8080/onvif/device_service", name, id), true, "127.0.0.7",
       "aaaa-bbbb", "Gate"},
      {"bare path", Match("http://127.0.0.8/onvif/device_service", name, id), true, "127.0.0.8", "aaaa-bbbb",
       "Gate"},
      {"host name over 16 characters", Match("http://camera-host-name-long.example/onvif", name, id), false, "", "",
       ""},
      {"no name scope", Match("http://127.0.0.9:80/onvif", "onvif://www.onvif.org/type/video", id), true,
       "127.0.0.9", "aaaa-bbbb", "Onvif Dev"},
      {"further scope after the name",
       Match("http://127.0.0.9:80/onvif", name + " onvif://www.onvif.org/hardware/X", id), true, "127.0.0.9",
       "aaaa-bbbb", "Gate"},
      {"name of 20 characters", Match("http://127.0.0.9:80/onvif", "onvif://www.onvif.org/name/ABCDEFGHIJKLMNOPQRST",
                                      id),
       true, "127.0.0.9", "aaaa-bbbb", "ABCDEFGHIJKLMNOP"},
      {"no UUID", Match("http://127.0.0.9:80/onvif", name, "urn:other:1"), true, "127.0.0.9", "", "Gate"},
      {"no address element", "<x>urn:uuid:1</x>", false, "", "", ""},
      {"address not ended", "<d:XAddrs>http://127.0.0.1:80/onvif", false, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::netdev::clear();
    NetDevice d = Device(1);
    d.crafted_match = c.text;
    qvsim::netdev::add(d);
    std::vector<char> buf(kRec);
    int32_t bytes = -1;
    const int64_t answered = qvsim::netdev::counters().matches;
    ASSERT_TRUE(QVNET_SearchDevicesEx(buf.data(), static_cast<int32_t>(buf.size()), &bytes, c.record ? 5000 : 300,
                                      2));
    // The search ends at its first record, maybe before the camera answered the second
    // probe: once both answers went out, none can reach the next case's search, which
    // binds the same address and port.
    ASSERT_TRUE(WaitFor([&] { return qvsim::netdev::counters().matches >= answered + 2; }, 20000));
    const auto recs = Records(buf, bytes);
    ASSERT_EQ(recs.size(), c.record ? 1u : 0u);
    if (!c.record) continue;
    const auto& o = Onvif(recs[0]);
    EXPECT_EQ(Text(o.szIP, 16), c.ip);
    EXPECT_EQ(Text(o.szUUID, 112), c.uuid);
    EXPECT_EQ(Text(o.szName, 16), c.deviceName);
    EXPECT_EQ(o.byOnvif, 1);
  }
}

TEST_F(DiscoveryTest, ProbeEndsAtTheWaitAndWritesNothingAfterwards) {
  NetDevice d = Device(1);
  d.late_ms = 6000;  // far past the wait plus what a loaded machine adds to it
  qvsim::netdev::add(d);
  std::vector<char> buf(4 * kRec);
  int32_t bytes = -1;
  const int64_t matchesBefore = qvsim::netdev::counters().matches;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(QVNET_SearchDevicesEx(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 200, 2));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(200)) << "not before the wait";
  EXPECT_LT(took, std::chrono::milliseconds(200 + 5000)) << "the wait, not the late answer's arrival";
  EXPECT_EQ(bytes, 0);
  // The late answer goes out; once it has, and every thread of the library has ended,
  // the buffer is still untouched.
  EXPECT_TRUE(WaitFor([&] { return qvsim::netdev::counters().matches > matchesBefore; }, 20000));
  Stop();
  EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](char c) { return c == 0; }));
}

TEST_F(DiscoveryTest, RacingSearchesAndCleanupEndCleanly) {
  for (int i = 1; i <= 4; ++i) qvsim::netdev::add(Device(i));
  const qvsim::netdev::Counters before = qvsim::netdev::counters();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      std::vector<char> buf(8 * kRec);
      int32_t bytes = 0;
      QVNET_SearchDevicesEx(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 150, t % 2 == 0 ? 1 : 2);
    });
  }
  // The clean-up comes while they search: once the devices heard both kinds of search.
  EXPECT_TRUE(WaitFor(
      [&] {
        const qvsim::netdev::Counters now = qvsim::netdev::counters();
        return now.searches > before.searches && now.probes > before.probes;
      },
      20000));
  QVNET_Cleanup();
  for (auto& t : threads) t.join();
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
}

}  // namespace
}  // namespace disctest
