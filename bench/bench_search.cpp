// Device search against the stand-in device network on loopback sockets.
//
// WsDiscovery/N/delay: N cameras (10 or 1,000) answering at once (delay 0) or after
// the cameras' random 0 to 500 ms (delay 1); the library's probe with a buffer of
// exactly N records, which returns when the last record lands. In the same
// iteration a plain recvfrom loop sends one probe and takes N datagrams from the same
// responder. Reported: the ratio of the two times (aim: within 1.5) and the records
// found; a missing record fails the run.
//
// Broadcast/N: the broadcast road end to end (it always waits its whole time, here
// 400 ms), counting the records; DecodeReply against MemcpyReply: the callback's
// cost per 0xB3 packet against copying the packet.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "control/device_search_codec.h"
#include "qvdvr/qvdvr_netdev_sim.h"
#include "qvnetsdk.h"

namespace {

using Clock = std::chrono::steady_clock;

qvsim::netdev::Ports& Network() {
  static qvsim::netdev::Ports ports = [] {
    qvsim::netdev::Ports p = qvsim::netdev::start();
    setenv("QVNET_PROBE_ADDRESS", "127.0.0.1", 1);
    setenv("QVNET_PROBE_PORT", std::to_string(p.probe).c_str(), 1);
    QVNET_Init(nullptr, 0);
    return p;
  }();
  return ports;
}

void Devices(int n, bool delay) {
  qvsim::netdev::clear();
  for (int i = 0; i < n; ++i) {
    qvsim::netdev::NetDevice d;
    char mac[18];
    std::snprintf(mac, sizeof mac, "00:1A:2B:%02X:%02X:%02X", (i >> 16) & 0xFF, (i >> 8) & 0xFF, i & 0xFF);
    d.mac = mac;
    d.address = "127.0." + std::to_string(i / 250) + "." + std::to_string(1 + i % 250);
    d.port = static_cast<uint16_t>(5000 + i);
    d.camera = true;
    d.random_delay = delay;
    d.name = "Cam" + std::to_string(i);
    qvsim::netdev::add(d);
  }
}

// A plain receive loop: one probe out, n datagrams in (or a 3 s silence). The
// datagrams taken.
int RawProbe(int n) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  int size = 4 * 1024 * 1024;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  timeval tv{3, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  in_addr ifa;
  ifa.s_addr = inet_addr("127.0.0.1");
  ::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &ifa, sizeof ifa);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = inet_addr("127.0.0.1");
  ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
  const std::string probe = qvsearch::BuildProbe(qvsearch::NewMessageId(), 2);
  sockaddr_in group{};
  group.sin_family = AF_INET;
  group.sin_addr.s_addr = inet_addr("239.255.255.250");
  group.sin_port = htons(Network().probe);
  ::sendto(fd, probe.data(), probe.size(), 0, reinterpret_cast<sockaddr*>(&group), sizeof group);
  std::vector<char> buf(5000);
  int got = 0;
  while (got < n) {
    if (::recvfrom(fd, buf.data(), buf.size(), 0, nullptr, nullptr) <= 0) break;
    ++got;
  }
  ::close(fd);
  return got;
}

void WsDiscovery(benchmark::State& state) {
  Network();
  const int n = static_cast<int>(state.range(0));
  Devices(n, state.range(1) != 0);
  std::vector<char> buf(static_cast<size_t>(n) * sizeof(QVNET_DEVICE_NET_INFO));
  double sdk = 0, raw = 0;
  int64_t records = 0;
  for (auto _ : state) {
    int32_t bytes = 0;
    const auto t0 = Clock::now();
    QVNET_SearchDevicesEx(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 20000, QVNET_SEARCH_ONVIF);
    const auto t1 = Clock::now();
    const int found = bytes / static_cast<int32_t>(sizeof(QVNET_DEVICE_NET_INFO));
    state.PauseTiming();
    const auto r0 = Clock::now();
    const int taken = RawProbe(n);
    const auto r1 = Clock::now();
    // Answers still on their way to the closed probe sockets go first.
    std::this_thread::sleep_for(std::chrono::milliseconds(state.range(1) != 0 ? 600 : 50));
    state.ResumeTiming();
    if (found != n || taken != n) {
      state.SkipWithError(("records missing: " + std::to_string(found) + " of " + std::to_string(n) + ", raw " +
                           std::to_string(taken))
                              .c_str());
      break;
    }
    sdk += std::chrono::duration<double>(t1 - t0).count();
    raw += std::chrono::duration<double>(r1 - r0).count();
    records += found;
  }
  state.counters["records"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kAvgIterations);
  state.counters["sdk_ms"] = benchmark::Counter(sdk * 1000, benchmark::Counter::kAvgIterations);
  state.counters["raw_ms"] = benchmark::Counter(raw * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = raw > 0 ? sdk / raw : 0;
}
BENCHMARK(WsDiscovery)->Args({10, 0})->Args({1000, 0})->Args({10, 1})->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

void Broadcast(benchmark::State& state) {
  Network();
  const int n = static_cast<int>(state.range(0));
  Devices(n, false);
  std::vector<char> buf(static_cast<size_t>(n + 1) * sizeof(QVNET_DEVICE_NET_INFO));
  int64_t records = 0;
  for (auto _ : state) {
    int32_t bytes = 0;
    QVNET_SearchDevices(buf.data(), static_cast<int32_t>(buf.size()), &bytes, 400);
    const int found = bytes / static_cast<int32_t>(sizeof(QVNET_DEVICE_NET_INFO));
    if (found != n) {
      state.SkipWithError(("records missing: " + std::to_string(found) + " of " + std::to_string(n)).c_str());
      break;
    }
    records += found;
  }
  state.counters["records"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kAvgIterations);
}
BENCHMARK(Broadcast)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

std::vector<qvsim::Bytes> Packets() {
  std::vector<qvsim::Bytes> v;
  for (int i = 0; i < 64; ++i) {
    qvsim::netdev::NetDevice d;
    d.port = static_cast<uint16_t>(5000 + i);
    v.push_back(qvsim::netdev::search_reply(d));
  }
  return v;
}

void DecodeReply(benchmark::State& state) {
  const auto packets = Packets();
  size_t i = 0;
  QVNET_DEVICE_NET_INFO r;
  for (auto _ : state) {
    const auto& p = packets[i++ & 63];
    std::memset(&r, 0, sizeof r);
    benchmark::DoNotOptimize(qvsearch::DecodeSearchReply(p.data(), p.size(), 6061, &r));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * packets[0].size()));
}
BENCHMARK(DecodeReply);

void MemcpyReply(benchmark::State& state) {
  const auto packets = Packets();
  size_t i = 0;
  uint8_t out[512];
  for (auto _ : state) {
    const auto& p = packets[i++ & 63];
    std::memcpy(out, p.data(), p.size());
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * packets[0].size()));
}
BENCHMARK(MemcpyReply);

}  // namespace
