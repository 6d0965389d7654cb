// The stand-in device network's contract: real loopback datagrams, delivery until -1
// or stop_search and none after it, sender ports in network order, over-net answers by
// MAC and type, a set that moves the device, WS-Discovery answers, and the network as a
// process of its own.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qvdvr/qvdvr_netdev_sim.h"
#include "sim_fixture.h"
#include "support/eventually.h"

namespace simtest {
namespace {

using qvsim::netdev::NetDevice;

struct Got {
  std::mutex m;
  std::vector<std::vector<uint8_t>> packets;
  std::vector<uint16_t> ports;
  std::atomic<int> calls{0};
  int32_t answer = 1;
  size_t Count() {
    std::lock_guard<std::mutex> lk(m);
    return packets.size();
  }
  static int32_t QVDVR_CALL Cb(intptr_t, const void* p, int32_t n, const uint16_t* port, void* user) {
    auto* g = static_cast<Got*>(user);
    std::lock_guard<std::mutex> lk(g->m);
    const uint8_t* b = static_cast<const uint8_t*>(p);
    g->packets.emplace_back(b, b + n);
    g->ports.push_back(*port);
    ++g->calls;
    return g->answer;
  }
};

template <class Cond>
bool WaitFor(Cond&& c, int ms = 5000) {
  return qvtest::Eventually(c, ms);
}

class NetDev : public ::testing::Test {
 protected:
  void SetUp() override {
    qvsim::reset();
    eng = engine();
    ports = qvsim::netdev::start();
    ASSERT_NE(ports.search, 0);
    qvsim::netdev::clear();
  }
  void TearDown() override {
    qvsim::netdev::clear();
    qvsim::netdev::stop();
    qvsim::reset();
  }
  const qvdvr_engine* eng = nullptr;
  qvsim::netdev::Ports ports;
};

TEST_F(NetDev, EverySearchAnswerArrivesWithItsPortUntilMinusOneAndNoneAfterStop) {
  for (int i = 0; i < 5; ++i) {
    NetDevice d;
    d.mac = "00:1A:2B:3C:4D:0" + std::to_string(i);
    d.reply_port = i == 0 ? 6061 : 0;
    d.delay_ms = i * 20;
    qvsim::netdev::add(d);
  }
  Got got;
  intptr_t h = eng->start_search(&Got::Cb, &got, 1);
  ASSERT_GT(h, 0);
  ASSERT_TRUE(WaitFor([&] { return got.Count() == 5; }));
  {
    std::lock_guard<std::mutex> lk(got.m);
    EXPECT_EQ(got.packets[0], qvsim::netdev::search_reply(qvsim::netdev::get(0)));
    EXPECT_EQ(got.ports[0], htons(6061)) << "network byte order";
  }
  EXPECT_EQ(eng->stop_search(h), 1);
  EXPECT_EQ(eng->stop_search(h), 0);

  // -1 ends the delivery; late answers after stop_search are not delivered.
  Got first;
  first.answer = -1;
  const int64_t received = qvsim::netdev::counters().engine_received;
  h = eng->start_search(&Got::Cb, &first, 1);
  ASSERT_GT(h, 0);
  // Every answer has come in (the search counts each before it delivers or drops it).
  ASSERT_TRUE(WaitFor([&] { return qvsim::netdev::counters().engine_received >= received + 5; }, 20000));
  EXPECT_EQ(first.Count(), 1u);
  EXPECT_EQ(eng->stop_search(h), 1);

  Got stopped;
  const int64_t replies = qvsim::netdev::counters().replies;
  h = eng->start_search(&Got::Cb, &stopped, 1);
  EXPECT_EQ(eng->stop_search(h), 1);
  const int seen = stopped.calls.load();
  // The devices answer the stopped search; a search after it gets all its answers,
  // which the devices send later.
  ASSERT_TRUE(WaitFor([&] { return qvsim::netdev::counters().replies >= replies + 5; }, 20000));
  Got after;
  h = eng->start_search(&Got::Cb, &after, 1);
  ASSERT_GT(h, 0);
  ASSERT_TRUE(WaitFor([&] { return after.Count() == 5; }, 20000));
  EXPECT_EQ(eng->stop_search(h), 1);
  EXPECT_EQ(stopped.calls.load(), seen);
}

TEST_F(NetDev, OverNetRequestsAreAnsweredByTheMatchingDeviceAndASetMovesIt) {
  const qvsim::DeviceId id = qvsim::default_device();
  const int32_t index = qvsim::netdev::add_model(id);
  NetDevice d = qvsim::netdev::get(index);
  d.request_status = 0;
  d.request_result = 9;
  qvsim::netdev::set(index, d);
  NetDevice other;
  other.mac = "00:1A:2B:3C:4D:77";
  qvsim::netdev::add(other);

  Got got;
  intptr_t h = eng->send_net_request(d.mac.c_str(), d.type_text.c_str(), "a", "b", &Got::Cb, &got);
  ASSERT_GT(h, 0);
  ASSERT_TRUE(WaitFor([&] { return got.Count() == 1; }));
  // A request to the other device: the network answers requests in order, so once
  // its answer is in, every answer to the first one has come.
  Got marker;
  const intptr_t m = eng->send_net_request(other.mac.c_str(), other.type_text.c_str(), "a", "b", &Got::Cb, &marker);
  ASSERT_GT(m, 0);
  ASSERT_TRUE(WaitFor([&] { return marker.Count() == 1; }));
  EXPECT_EQ(eng->stop_search(m), 1);
  EXPECT_EQ(eng->stop_search(h), 1);
  {
    std::lock_guard<std::mutex> lk(got.m);
    ASSERT_EQ(got.packets.size(), 1u) << "only the matching device answers";
    EXPECT_EQ(got.packets[0][0], 0xB0);
    EXPECT_EQ(got.packets[0][9], 9);
  }

  uint8_t block[164];
  std::memcpy(block, qvsim::netdev::search_reply(d).data() + 32, 164);
  const uint32_t moved = inet_addr("127.0.0.1");
  std::memcpy(block + 24, &moved, 4);
  const uint16_t port = 5353;
  std::memcpy(block + 66, &port, 2);
  Got set;
  h = eng->set_config_over_net(d.mac.c_str(), d.type_text.c_str(), &Got::Cb, block, 164, &set);
  ASSERT_GT(h, 0);
  ASSERT_TRUE(WaitFor([&] { return set.Count() == 1; }));
  EXPECT_EQ(eng->stop_search(h), 1);
  EXPECT_EQ(set.packets[0][0], 0xC1);
  EXPECT_EQ(qvsim::device_config(id).port, 5353);
  EXPECT_EQ(qvsim::netdev::get(index).port, 5353);
  EXPECT_EQ(eng->set_config_over_net(d.mac.c_str(), d.type_text.c_str(), &Got::Cb, nullptr, 0, &set), 0);
  EXPECT_EQ(qvsim::violations().size(), 1u);
  qvsim::clear_violations();
}

// A probe as a host sends it, to the group on the responder's port, from a socket of
// its own (returned).
int SendProbe(uint16_t port, const std::string& types) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  timeval tv{10, 0};  // only turns a lost answer into a failure
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  in_addr ifa;
  ifa.s_addr = inet_addr("127.0.0.1");
  ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &ifa, sizeof ifa);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = inet_addr("239.255.255.250");
  to.sin_port = htons(port);
  const std::string probe = "<?xml version=\"1.0\"?><Envelope xmlns=\"http://www.w3.org/2003/05/soap-envelope\">"
                            "<Header><wsa:MessageID xmlns:wsa=\"x\">uuid:1234</wsa:MessageID></Header><Body>"
                            "<Probe xmlns=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\"><Types>" +
                            types + "</Types></Probe></Body></Envelope>";
  ::sendto(fd, probe.data(), probe.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  return fd;
}

// The matches for a probe on its socket: waiting until `wait` of them came, then those
// already there without waiting. Closes the socket.
int Matches(int fd, int wait) {
  int matches = 0;
  char buf[5000];
  for (;;) {
    const ssize_t n = ::recvfrom(fd, buf, sizeof buf, matches < wait ? 0 : MSG_DONTWAIT, nullptr, nullptr);
    if (n <= 0) break;
    const std::string text(buf, static_cast<size_t>(n));
    if (text.find("<wsa:RelatesTo>uuid:1234</wsa:RelatesTo>") != std::string::npos &&
        text.find("urn:uuid:") != std::string::npos && text.find("uuid:") < text.find("urn:uuid:"))
      ++matches;
  }
  ::close(fd);
  return matches;
}

// Sends the probes and counts each one's matches. The network answers probes in order
// on one thread and sends every answer in that order, so once a last probe's
// `cameras` matches are in, every match of the probes before it is on their sockets.
std::vector<int> ProbeAll(uint16_t port, const std::vector<std::string>& types, int cameras) {
  std::vector<int> fds;
  for (const std::string& t : types) fds.push_back(SendProbe(port, t));
  const int last = SendProbe(port, "tds:Device");
  EXPECT_EQ(Matches(last, cameras), cameras) << "the last probe's matches";
  std::vector<int> counts;
  for (int fd : fds) counts.push_back(Matches(fd, 0));
  return counts;
}

TEST_F(NetDev, ProbesAskingForDevicesGetOneMatchPerCamera) {
  for (int i = 0; i < 3; ++i) {
    NetDevice d;
    d.mac = "00:1A:2B:3C:4D:1" + std::to_string(i);
    d.camera = i < 2;  // the third is no camera
    qvsim::netdev::add(d);
  }
  EXPECT_EQ(ProbeAll(ports.probe, {"dn:NetworkVideoTransmitter", "tds:Device", "tds:Printer"}, 2),
            (std::vector<int>{2, 2, 0}));
  EXPECT_GE(qvsim::netdev::counters().probes, 3);
}

TEST_F(NetDev, TheNetworkRunsAsAProcessOfItsOwn) {
  qvsim::netdev::stop();
  int out[2];
  int in[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(pipe(in), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(out[1], 1);
    dup2(in[0], 0);
    ::close(out[0]);
    ::close(in[1]);
    execl(QVSIM_NETDEV_PATH, "qvsim-netdev", "--devices", "4", static_cast<char*>(nullptr));
    _exit(127);
  }
  ::close(out[1]);
  ::close(in[0]);
  char line[128] = {};
  size_t n = 0;
  while (n + 1 < sizeof line) {
    const ssize_t r = ::read(out[0], line + n, 1);
    if (r <= 0 || line[n] == '\n') break;
    ++n;
  }
  unsigned search = 0, probe = 0;
  ASSERT_EQ(std::sscanf(line, "ready search=%u probe=%u", &search, &probe), 2) << line;
  qvsim::netdev::set_engine_search_port(static_cast<uint16_t>(search));
  Got got;
  const intptr_t h = eng->start_search(&Got::Cb, &got, 1);
  ASSERT_GT(h, 0);
  EXPECT_TRUE(WaitFor([&] { return got.Count() == 4; }));
  EXPECT_EQ(eng->stop_search(h), 1);
  EXPECT_EQ(ProbeAll(static_cast<uint16_t>(probe), {"tds:Device"}, 4), (std::vector<int>{4}));
  qvsim::netdev::set_engine_search_port(0);
  ::close(in[1]);  // the network ends when its input closes
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ::close(out[0]);
}

}  // namespace
}  // namespace simtest
