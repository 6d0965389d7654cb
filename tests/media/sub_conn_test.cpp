// Sub-connection parameters of live streams against the stand-in: the target the
// media open receives for each protocol, connection type, mapping and address
// choice; the connection a protocol-6 device lends and takes back; the answer of
// request 277 and the network configuration block, read within their lengths.
#include <chrono>
#include <cstring>
#include <string>

#include "control/dev_config_ex.h"
#include "media/live_fixture.h"
#include "qvdvr/qvdvr_services_sim.h"

namespace livetest {
namespace {

constexpr int32_t E(uint32_t code) { return static_cast<int32_t>(code); }

qvsim::Bytes Record(int32_t connType) {
  qvdvr_conn_info ci{};
  std::snprintf(ci.address1, sizeof ci.address1, "%s", "10.1.1.1");
  ci.port1 = 7001;
  std::snprintf(ci.address2, sizeof ci.address2, "%s", "10.2.2.2");
  ci.port2 = 7002;
  std::snprintf(ci.address3, sizeof ci.address3, "%s", "10.3.3.3");
  ci.port3 = 7003;
  ci.conn_type = connType;
  qvsim::Bytes b(sizeof ci);
  std::memcpy(b.data(), &ci, sizeof ci);
  return b;
}

class SubConnTest : public LiveTest {
 protected:
  // A device of the protocol version, logged in, with the connection record of the
  // connection type, the mapping flag and mapped addresses in its network block.
  LoginHandle Device(uint32_t protocol, int32_t connType, uint32_t natMap, qvsim::DeviceId* id,
                     const qvsim::NetCfgAddresses& mapped = Mapped()) {
    qvsim::DeviceConfig cfg;
    cfg.port = next_port_++;
    cfg.protocol_version = protocol;
    *id = qvsim::add_device(cfg);
    qvsim::set_media_stream(*id, -1, -1, ShortStream(2));
    qvsim::set_net_config(*id, mapped);
    const LoginHandle h = Login(*id);
    qvsim::set_attribute(*id, info_conn_info, Record(connType));
    qvsim::set_attribute_u32(*id, info_nat_map, natMap);
    return h;
  }
  static qvsim::NetCfgAddresses Mapped() {
    qvsim::NetCfgAddresses a;
    a.mapped[0] = "10.5.5.5";
    a.mapped_port[0] = 6001;
    a.mapped[1] = "10.6.6.6";
    a.mapped_port[1] = 6002;
    a.mapped[2] = "10.7.7.7";
    a.mapped_port[2] = 6003;
    return a;
  }
  CDevConfigEx& Ex() { return *GetManager().m_pDevConfigEx; }
  // A live stream of channel 3 and a sub-stream (0 main, 1 to 3; QVNET_RealPlayEx
  // names them 0 and 3 to 5).
  static QVNET_HANDLE Play(LoginHandle h, int32_t subType) {
    return QVNET_RealPlayEx(h, 3, nullptr, subType == 0 ? 0 : subType + 2);
  }
  uint16_t next_port_ = 7300;
};

// Protocol 5 and 6, connection types 1, 2, 3 and another, with and without a mapping,
// and the address choices a live stream makes (its sub-stream).
TEST_F(SubConnTest, MediaOpensGoWhereTheTableSays) {
  struct Row {
    const char* name;
    uint32_t protocol;
    int32_t connType;
    uint32_t natMap;
    int32_t subType;     // the address choice of a mapped device
    uint32_t failure;    // 0 when the stream opens
    const char* address; // what the open received
    const char* address2;
    int32_t port;
    int32_t connId;      // -1: the one the device lent
  };
  const int32_t kLent = -1;
  // Channel 3; the stream number of sub-stream s is 16 * s + 3 + 1 (s > 0).
  const Row rows[] = {
      {"v5 type 1", 5, 1, 0, 0, 0, "127.0.0.1", "", 7001, 3},
      {"v5 type 1 mapped", 5, 1, 1, 0, 0, "127.0.0.1", "", 7001, 3},
      {"v5 type 2", 5, 2, 0, 0, 0, "10.1.1.1", "", 7004, 3},
      {"v5 type 2 sub-stream", 5, 2, 0, 1, 0, "10.1.1.1", "", 7001 + 20, 20},
      {"v5 type 2 mapped choice 0", 5, 2, 1, 0, 0, "10.5.5.5", "", 6001, 0},
      {"v5 type 2 mapped choice 1", 5, 2, 1, 1, 0, "10.6.6.6", "", 6002, 0},
      {"v5 type 2 mapped choice 2", 5, 2, 1, 2, 0, "10.7.7.7", "", 6003, 0},
      {"v5 type 2 mapped choice 3", 5, 2, 1, 3, QVNET_ERROR_INVALID_ARG, "", "", 0, 0},
      {"v5 type 3", 5, 3, 0, 0, 0, "", "127.0.0.1", 0, 3},
      {"v5 type 7", 5, 7, 0, 0, 0, "127.0.0.1", "", 0, 3},
      {"v6 type 1", 6, 1, 0, 0, 0, "127.0.0.1", "", 0, kLent},
      {"v6 type 2", 6, 2, 0, 0, 0, "127.0.0.1", "", 3, kLent},
      {"v6 type 2 mapped", 6, 2, 1, 1, 0, "127.0.0.1", "", 0, kLent},
      {"v6 type 3", 6, 3, 0, 0, 0, "127.0.0.1", "10.1.1.1", 0, kLent},
      {"v6 type 7", 6, 7, 0, 0, 0, "127.0.0.1", "", 0, kLent},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    qvsim::DeviceId id = 0;
    const LoginHandle h = Device(r.protocol, r.connType, r.natMap, &id);
    ASSERT_NE(h, 0);
    const int32_t devicePort = qvsim::device_config(id).port;
    const QVNET_HANDLE stream = Play(h, r.subType);
    const auto opens = qvsim::media_opens(id);
    if (r.failure != 0) {
      EXPECT_EQ(stream, 0);
      EXPECT_EQ(QVNET_GetLastError(), r.failure);
      EXPECT_TRUE(opens.empty());
      continue;
    }
    ASSERT_NE(stream, 0);
    ASSERT_EQ(opens.size(), 1u);
    const qvsim::MediaOpenRecord& o = opens[0];
    EXPECT_TRUE(o.accepted);
    EXPECT_EQ(o.address, r.address);
    EXPECT_EQ(o.address2, r.address2);
    EXPECT_EQ(o.conn_type, r.connType);
    if (r.protocol >= 6) {
      // Lent on the device's port + 1, the stream number added for type 2 only.
      const std::vector<int32_t> lent = qvsim::lent_connections(id);
      ASSERT_EQ(lent.size(), 1u);
      EXPECT_EQ(o.conn_id, lent[0]);
      EXPECT_EQ(o.port, devicePort + 1 + r.port);
      const std::vector<qvsim::TextRecord> asked = qvsim::texts(id);
      ASSERT_FALSE(asked.empty());
      EXPECT_EQ(asked[0].request_id, 277u);
      EXPECT_TRUE(asked[0].number_word);
      EXPECT_EQ(asked[0].number, static_cast<uint32_t>(r.connType)) << "the connection type is the word";
    } else {
      EXPECT_EQ(o.conn_id, r.connId);
      EXPECT_EQ(o.port, r.port == 0 ? devicePort : r.port);
      EXPECT_TRUE(qvsim::texts(id).empty()) << "older devices are asked nothing";
    }
    EXPECT_TRUE(QVNET_StopRealPlay(stream));
    EXPECT_TRUE(qvsim::lent_connections(id).empty()) << "the id is given back when the stream stops";
    EXPECT_EQ(qvsim::subconn_bad_returns(id), 0);
  }
}

TEST_F(SubConnTest, ChoiceOneFallsBackOnlyWhenTheSecondEntryIsUnset) {
  struct Row {
    const char* second;
    uint16_t port;
    const char* address;
    int32_t expectPort;
  };
  // Sub-stream 1 is address choice 1 (the stream number of a mapped device is 0).
  const Row rows[] = {{"0.0.0.0", 0, "10.5.5.5", 6001},
                      {"0.0.0.0", 6002, "0.0.0.0", 6002},
                      {"10.6.6.6", 0, "10.6.6.6", 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.second) + ":" + std::to_string(r.port));
    qvsim::NetCfgAddresses a = Mapped();
    a.mapped[1] = r.second;
    a.mapped_port[1] = r.port;
    qvsim::DeviceId id = 0;
    const LoginHandle h = Device(5, 2, 1, &id, a);
    const QVNET_HANDLE stream = Play(h, 1);
    ASSERT_NE(stream, 0);
    const auto opens = qvsim::media_opens(id);
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].address, r.address);
    EXPECT_EQ(opens[0].port, r.expectPort);
    EXPECT_TRUE(QVNET_StopRealPlay(stream));
  }
  // Direct, with a stream number: the second port itself decides, not the port plus
  // the number.
  qvsim::DeviceId id = 0;
  const LoginHandle h = Device(5, 2, 1, &id);
  qvdvr_conn_info ci{};
  std::snprintf(ci.address1, sizeof ci.address1, "%s", "10.1.1.1");
  ci.port1 = 7001;
  std::snprintf(ci.address2, sizeof ci.address2, "%s", "0.0.0.0");
  ci.port2 = 0;
  ci.conn_type = 2;
  qvsim::Bytes b(sizeof ci);
  std::memcpy(b.data(), &ci, sizeof ci);
  qvsim::set_attribute(id, info_conn_info, b);
  CSubConnParam p;
  std::memset(&p, 0, sizeof p);
  p.nConnType = 2;
  ASSERT_EQ(Ex().GetSubConnParam(h, 5, &p, 1), 0);
  EXPECT_STREQ(p.szAddress, "10.1.1.1");
  EXPECT_EQ(p.nPort, 7006);
  EXPECT_EQ(p.nConnId, 5);
}

TEST_F(SubConnTest, DeviceRefusesAConnectionItDidNotLend) {
  qvsim::DeviceId id = 0;
  const LoginHandle h = Device(6, 1, 0, &id);
  // The device answers 277 itself with a fixed id it never lent.
  qvsim::set_text_reply(id, 277, {0, "IP:127.0.0.1\r\nPort:9000\r\nConnectionID:55\r\n", 0});
  EXPECT_EQ(QVNET_RealPlay(h, 0, nullptr), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_OPEN_CHANNEL);
  const auto opens = qvsim::media_opens(id);
  ASSERT_EQ(opens.size(), 1u);
  EXPECT_FALSE(opens[0].accepted);
  EXPECT_EQ(opens[0].conn_id, 55);
  // The failed open gave the id back (278 with the number 55).
  const auto asked = qvsim::texts(id);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].request_id, 278u);
  EXPECT_TRUE(asked[1].number_word);
  EXPECT_EQ(asked[1].number, 55u);
}

TEST_F(SubConnTest, AnswerOfRequest277) {
  struct Row {
    const char* name;
    int32_t status;
    const char* text;
    int32_t expected;
    const char* address;
    int32_t port;
    int32_t connId;
  };
  const int32_t bad = E(QVNET_ERROR_BAD_REPLY), info = E(QVNET_ERROR_SUBCONN_INFO);
  const Row rows[] = {
      {"full", 0, "IP:10.0.0.5\r\nPort:9000\r\nConnectionID:17\r\n", 0, "10.0.0.5", 9000, 17},
      {"any order", 0, "ConnectionID:-4\r\nIP:10.0.0.5\r\nPort:0\r\n", 0, "10.0.0.5", 0, -4},
      {"address 0.0.0.0", 0, "IP:0.0.0.0\r\nPort:65535\r\nConnectionID:1\r\n", 0, "127.0.0.1", 65535, 1},
      {"no IP", 0, "Port:9000\r\nConnectionID:17\r\n", bad, "", 0, 0},
      {"no Port", 0, "IP:10.0.0.5\r\nConnectionID:17\r\n", bad, "", 0, 0},
      {"no ConnectionID", 0, "IP:10.0.0.5\r\nPort:9000\r\n", bad, "", 0, 0},
      {"port too large", 0, "IP:10.0.0.5\r\nPort:65536\r\nConnectionID:17\r\n", bad, "", 0, 0},
      {"negative port", 0, "IP:10.0.0.5\r\nPort:-1\r\nConnectionID:17\r\n", bad, "", 0, 0},
      {"port not a number", 0, "IP:10.0.0.5\r\nPort:90x\r\nConnectionID:17\r\n", bad, "", 0, 0},
      {"empty port", 0, "IP:10.0.0.5\r\nPort:\r\nConnectionID:17\r\n", bad, "", 0, 0},
      {"id not a number", 0, "IP:10.0.0.5\r\nPort:9000\r\nConnectionID:abc\r\n", bad, "", 0, 0},
      {"id too large", 0, "IP:10.0.0.5\r\nPort:9000\r\nConnectionID:4294967296\r\n", bad, "", 0, 0},
      {"address too long", 0,
       "IP:1234567890123456789012345678901234567890123456789012345678901234\r\nPort:1\r\nConnectionID:1\r\n", bad, "",
       0, 0},
      {"empty", 0, "", info, "", 0, 0},
      {"refused", -1, "", info, "", 0, 0},
  };
  qvsim::DeviceId id = 0;
  const LoginHandle h = Device(6, 1, 0, &id);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    qvsim::set_text_reply(id, 277, {r.status, r.text, 0});
    CSubConnParam p;
    std::memset(&p, 0, sizeof p);
    p.nConnType = 1;
    ASSERT_EQ(Ex().GetSubConnParam(h, 3, &p, 0), r.expected);
    if (r.expected != 0) continue;
    EXPECT_STREQ(p.szAddress, r.address);
    EXPECT_EQ(p.nPort, r.port);
    EXPECT_EQ(p.nConnId, r.connId);
    EXPECT_EQ(p.nWaitTime, CManager::kDefaultWaitTime);
    EXPECT_EQ(p.nBufferSize, CManager::kDefaultBufferSize);
  }
}

TEST_F(SubConnTest, Request277WaitsTheConnectionInformationTime) {
  qvsim::DeviceId id = 0;
  const LoginHandle h = Device(6, 1, 0, &id);
  QVNET_NETWORK_PARAM quick;
  std::memset(&quick, 0, sizeof quick);
  quick.nConnInfoTime = 60;
  QVNET_SetNetworkParam(&quick);
  qvsim::Fault late;
  late.delay_ms = 6000;  // long after the 60 ms
  qvsim::set_fault(id, chan_text, late);
  CSubConnParam p;
  std::memset(&p, 0, sizeof p);
  p.nConnType = 1;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Ex().GetSubConnParam(h, 0, &p, 0), E(QVNET_ERROR_SUBCONN_INFO));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60)) << "not before its wait";
  // A time longer than the default: an answer after the default's wait still counts.
  quick.nConnInfoTime = CManager::kDefaultConnInfoTime + 5000;
  QVNET_SetNetworkParam(&quick);
  late.delay_ms = CManager::kDefaultConnInfoTime + 1000;
  qvsim::set_fault(id, chan_text, late);
  EXPECT_EQ(Ex().GetSubConnParam(h, 0, &p, 0), 0);
  qvsim::clear_faults(id);
  EXPECT_EQ(Ex().ReleaseSubConn(h, p.nConnId), 0);
  quick.nConnInfoTime = CManager::kDefaultConnInfoTime;
  QVNET_SetNetworkParam(&quick);
  EXPECT_EQ(Ex().GetSubConnParam(h, 0, &p, 0), 0);
  EXPECT_EQ(Ex().ReleaseSubConn(h, p.nConnId), 0);
}

TEST_F(SubConnTest, Request278OnProtocolSixOnly) {
  qvsim::DeviceId old = 0, young = 0;
  const LoginHandle h5 = Device(5, 1, 0, &old);
  const LoginHandle h6 = Device(6, 1, 0, &young);
  EXPECT_EQ(Ex().ReleaseSubConn(h5, 12), 0);
  EXPECT_TRUE(qvsim::texts(old).empty());
  EXPECT_EQ(Ex().ReleaseSubConn(h6, 12), E(QVNET_ERROR_BAD_REPLY)) << "an id the device did not lend";
  const auto asked = qvsim::texts(young);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].request_id, 278u);
  EXPECT_FALSE(asked[0].query);
  EXPECT_EQ(asked[0].number, 12u);
  EXPECT_EQ(Ex().ReleaseSubConn(0, 12), E(QVNET_ERROR_INVALID_ARG));
}

TEST_F(SubConnTest, NetworkConfigurationBlocks) {
  struct Row {
    uint32_t size;
    int32_t expected;
    const char* second;  // the second mapped address read back
  };
  const Row rows[] = {{164, 0, "10.6.6.6"}, {96, 0, "0.0.0.0"}, {88, 0, "0.0.0.0"},
                      {100, E(QVNET_ERROR_GETCFG_NET), ""}, {200, E(QVNET_ERROR_GETCFG_NET), ""}};
  qvsim::DeviceId id = 0;
  const LoginHandle h = Device(5, 2, 1, &id);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.size);
    qvsim::NetCfgAddresses a = Mapped();
    a.own = "192.168.7.9";
    a.own_port = 37777;
    qvsim::set_net_config(id, a, r.size);
    qvdvr_conn_info three;
    std::memset(&three, 0x41, sizeof three);
    three.conn_type = 9;
    CNetCfgAddress one;
    std::memset(&one, 0x41, sizeof one);
    ASSERT_EQ(Ex().GetNetCfgAddresses(h, &three), r.expected);
    ASSERT_EQ(Ex().GetNetCfgAddress(h, &one), r.expected);
    if (r.expected != 0) continue;
    EXPECT_STREQ(three.address1, "10.5.5.5");
    EXPECT_EQ(three.port1, 6001);
    EXPECT_STREQ(three.address2, r.second);
    EXPECT_EQ(three.port2, r.size == 164 ? 6002 : 0);
    EXPECT_STREQ(three.address3, r.size == 164 ? "10.7.7.7" : "0.0.0.0");
    EXPECT_EQ(three.port3, r.size == 164 ? 6003 : 0);
    EXPECT_EQ(three.conn_type, 9) << "the connection type is left alone";
    EXPECT_STREQ(one.szAddress, "192.168.7.9");
    EXPECT_EQ(one.nPort, 37777);
  }
  qvsim::Fault refuse;
  refuse.refuse_open = true;
  qvsim::set_fault(id, chan_query, refuse);
  qvdvr_conn_info three;
  EXPECT_EQ(Ex().GetNetCfgAddresses(h, &three), E(QVNET_ERROR_GETCFG_NET));
  qvsim::clear_faults(id);
  EXPECT_EQ(Ex().GetNetCfgAddresses(h, nullptr), E(QVNET_ERROR_INVALID_ARG));
  EXPECT_EQ(Ex().GetNetCfgAddress(0, nullptr), E(QVNET_ERROR_INVALID_ARG));
}

TEST_F(SubConnTest, NetworkConfigurationReadWaitsTheDeviceInformationTime) {
  qvsim::DeviceId id = 0;
  const LoginHandle h = Device(5, 2, 1, &id);
  QVNET_NETWORK_PARAM quick;
  std::memset(&quick, 0, sizeof quick);
  quick.nDevInfoTime = 60;
  QVNET_SetNetworkParam(&quick);
  qvsim::Fault late;
  late.delay_ms = 6000;  // long after the 60 ms
  qvsim::set_fault(id, chan_query, late);
  qvdvr_conn_info three;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Ex().GetNetCfgAddresses(h, &three), E(QVNET_ERROR_GETCFG_NET));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60)) << "not before its wait";
  // A time longer than the default: an answer after the default's wait still counts.
  quick.nDevInfoTime = CManager::kDefaultDevInfoTime + 5000;
  QVNET_SetNetworkParam(&quick);
  late.delay_ms = CManager::kDefaultDevInfoTime + 1000;
  qvsim::set_fault(id, chan_query, late);
  EXPECT_EQ(Ex().GetNetCfgAddresses(h, &three), 0);
  qvsim::clear_faults(id);
  quick.nDevInfoTime = CManager::kDefaultDevInfoTime;
  QVNET_SetNetworkParam(&quick);
  EXPECT_EQ(Ex().GetNetCfgAddresses(h, &three), 0);
}

TEST(SubConnReply, ReadsWithinItsLength) {
  // No NUL after the answer; the last key lies past the given length.
  const char reply[] = {'I', 'P', ':', '1', '\r', '\n', 'P', 'o', 'r', 't', ':', '8', '\r', '\n',
                        'C', 'o', 'n', 'n', 'e', 'c', 't', 'i', 'o', 'n', 'I', 'D', ':', '5', '\r', '\n'};
  CSubConnReply out;
  EXPECT_EQ(ParseSubConnReply(reply, sizeof reply, &out), 0);
  EXPECT_EQ(out.nConnId, 5);
  EXPECT_EQ(ParseSubConnReply(reply, sizeof reply - 4, &out), E(QVNET_ERROR_BAD_REPLY));
  const uint8_t block[88] = {};
  qvdvr_conn_info three;
  EXPECT_FALSE(ReadNetCfgAddresses(block, 87, &three));
  EXPECT_TRUE(ReadNetCfgAddresses(block, 88, &three));
}

}  // namespace
}  // namespace livetest
