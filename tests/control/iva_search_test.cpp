// The analytics device search through the public API against the stand-in device
// network: only analytics recorders are kept, each address and port once, until the
// caller's array is full, whichever of the two searches found them.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "discovery_fixture.h"

namespace disctest {
namespace {

using qvsim::netdev::NetDevice;

NetDevice Analytics(int i, const std::string& type, const std::string& address = "127.0.0.1") {
  NetDevice d;
  d.address = address;
  d.port = static_cast<uint16_t>(6100 + i);
  d.type_text = type;
  d.mac = "00:1A:2B:3C:5D:" + std::string(i < 10 ? "0" : "") + std::to_string(i);
  d.serial = "QVSIM-IVA-" + std::to_string(i);
  return d;
}

struct TypeCase {
  const char* type;
  bool kept;
};

TEST_F(DiscoveryTest, OnlyAnalyticsTypesAreKept) {
  const TypeCase cases[] = {{"iDVR", true},     {"iDVRX", false},  {"QV_IVA", true},
                            {"X-QV_IVA2", true}, {"QVDVR", false},  {"idvr", false}};
  int i = 0;
  for (const TypeCase& c : cases) qvsim::netdev::add(Analytics(++i, c.type));
  std::vector<QVNET_DEVICE_NET_INFO> out(8);
  int count = 0;
  QVNET_IVA_SearchDevices(out.data(), static_cast<int>(out.size() * sizeof out[0]), &count, 300);
  std::vector<std::string> types;
  for (int k = 0; k < count; ++k) types.push_back(Text(out[static_cast<size_t>(k)].szDevType, 16));
  for (const TypeCase& c : cases) {
    const bool found = std::find(types.begin(), types.end(), c.type) != types.end();
    EXPECT_EQ(found, c.kept) << c.type;
  }
  EXPECT_EQ(count, 3);
}

TEST_F(DiscoveryTest, EachAddressAndPortIsStoredOnceWithItsTexts) {
  // Both searches reach every device; two devices share an address on other ports.
  qvsim::netdev::add(Analytics(1, "iDVR"));
  qvsim::netdev::add(Analytics(2, "iDVR"));
  std::vector<QVNET_DEVICE_NET_INFO> out(6);
  std::memset(out.data(), 0x5A, out.size() * sizeof out[0]);
  int count = 0;
  ASSERT_EQ(QVNET_IVA_SearchDevices(out.data(), static_cast<int>(out.size() * sizeof out[0]), &count, 300), 1);
  ASSERT_EQ(count, 2);
  std::vector<int> ports;
  for (int k = 0; k < count; ++k) {
    const QVNET_DEVICE_NET_INFO& r = out[static_cast<size_t>(k)];
    ports.push_back(r.nPort);
    const NetDevice d = Analytics(r.nPort - 6100, "iDVR");
    EXPECT_EQ(Text(r.szIP, 16), "127.0.0.1");
    EXPECT_EQ(Text(r.szMac, 40), d.mac);
    EXPECT_EQ(Text(r.szSerialNo, 32), d.serial);
    EXPECT_EQ(r.nDeviceType, 0x5A5A5A5A) << "fields the search does not copy keep the caller's bytes";
  }
  std::sort(ports.begin(), ports.end());
  EXPECT_EQ(ports, (std::vector<int>{6101, 6102}));
}

TEST_F(DiscoveryTest, TheWalkGoesOnUntilTheCallersArrayIsFull) {
  // Room for two records; the first two found are no analytics devices: the walk
  // goes past them to the three that are and stores two of them. A count the caller
  // left on entry is taken as 0.
  NetDevice plain1 = Analytics(1, "QVDVR"), plain2 = Analytics(2, "QVDVR");
  plain1.delay_ms = 0;
  plain2.delay_ms = 0;
  qvsim::netdev::add(plain1);
  qvsim::netdev::add(plain2);
  for (int i = 3; i <= 5; ++i) {
    NetDevice d = Analytics(i, "iDVR");
    d.delay_ms = 150;  // answers after the others
    qvsim::netdev::add(d);
  }
  for (int entry : {0, 1000, -4}) {
    SCOPED_TRACE(entry);
    std::vector<QVNET_DEVICE_NET_INFO> out(2);
    int count = entry;
    ASSERT_EQ(QVNET_IVA_SearchDevices(out.data(), static_cast<int>(out.size() * sizeof out[0]), &count, 300), 1);
    ASSERT_EQ(count, 2);
    for (const QVNET_DEVICE_NET_INFO& r : out) {
      EXPECT_EQ(Text(r.szDevType, 16), "iDVR");
      EXPECT_GE(r.nPort, 6103);
    }
    EXPECT_NE(out[0].nPort, out[1].nPort);
  }
}

TEST_F(DiscoveryTest, BadArgumentsAndNothingFound) {
  std::vector<QVNET_DEVICE_NET_INFO> out(2);
  const int size = static_cast<int>(out.size() * sizeof out[0]);
  int count = 0;
  EXPECT_EQ(QVNET_IVA_SearchDevices(nullptr, size, &count, 10), 0);
  EXPECT_EQ(QVNET_IVA_SearchDevices(out.data(), size, nullptr, 10), 0);
  EXPECT_EQ(QVNET_IVA_SearchDevices(out.data(), static_cast<int>(sizeof out[0]) - 1, &count, 10), 0);
  EXPECT_EQ(QVNET_IVA_SearchDevices(out.data(), -5, &count, 10), 0);
  count = 3;  // taken as 0: nothing of the caller's array is read
  EXPECT_EQ(QVNET_IVA_SearchDevices(out.data(), size, &count, 10), 0) << "no device answers";
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace disctest
