// Alarm hot paths.
//
// BM_AlarmRoad/N: alarm reports raised on the alarm channels of N logged-in stand-in
// devices (1, 16, 256), in bursts of 64 per engine task on each channel's engine
// thread, converted, queued and handed by the event thread to the host's message
// callback; messages per second once all have been delivered. Baseline
// BM_AlarmRoad_DeviceEvents/N: the landed message road, device events of the same
// devices (one engine task each) from their session threads to the same callback.
// Both are bound by the one event thread that delivers every message, one queue
// lock and one wake per message; the engine's posting adds to the baseline.
//
// BM_ServiceMessages/N: alarm messages pushed over N loopback TCP connections (1,
// 16, 256) to the alarm listen service, reassembled and handed to the service
// callback; messages per second. Baseline BM_ServiceMessages_PlainReceive/N: one
// thread polling N accepted loopback sockets and reading the same bytes. Both are
// bound by the loopback transfer and the single receiving thread; the service adds
// the per-message reassembly and the record building.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "common/qvalarm_msg.h"
#include "core/manager.h"
#include "qvdvr/qvdvr_alarm_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"

namespace {

std::atomic<int64_t> g_delivered{0};

QVNET_BOOL QVNET_CALL CountMessage(int32_t, QVNET_HANDLE, const char*, uint32_t, const char*, int32_t, QVNET_USER) {
  g_delivered.fetch_add(1, std::memory_order_relaxed);
  return TRUE;
}

QVNET_BOOL QVNET_CALL CountPushed(QVNET_HANDLE, const char*, int32_t, int32_t, const char*, uint32_t, QVNET_USER) {
  g_delivered.fetch_add(1, std::memory_order_relaxed);
  return TRUE;
}

void WaitDelivered(int64_t target) {
  while (g_delivered.load(std::memory_order_relaxed) < target) std::this_thread::yield();
}

// N logged-in stand-in devices, listened to when asked.
struct Devices {
  std::vector<qvsim::DeviceId> ids;
  std::vector<QVNET_HANDLE> logins;

  bool Start(int n, bool listen) {
    qvsim::reset();
    if (!QVNET_Init(nullptr, 0)) return false;
    QVNET_SetDVRMessCallBack(CountMessage, 0);
    for (int i = 0; i < n; ++i) {
      qvsim::DeviceConfig cfg;
      cfg.port = static_cast<uint16_t>(7000 + i);
      cfg.serial = "QVSIM-BENCH-" + std::to_string(i);
      const qvsim::DeviceId id = qvsim::add_device(cfg);
      const QVNET_HANDLE login = QVNET_Login("127.0.0.1", cfg.port, "admin", "admin", nullptr, nullptr);
      if (login == 0 || (listen && !QVNET_StartListen(login))) return false;
      ids.push_back(id);
      logins.push_back(login);
    }
    return true;
  }
  void Stop() {
    for (QVNET_HANDLE login : logins) QVNET_Logout(login);
    QVNET_SetDVRMessCallBack(nullptr, 0);
    QVNET_Cleanup();
    qvsim::reset();
  }
};

constexpr int64_t kReportsPerRound = 8192;
constexpr int64_t kBurst = 64;

void AlarmRoad(benchmark::State& state, bool alarms) {
  const int n = static_cast<int>(state.range(0));
  Devices devices;
  if (!devices.Start(n, alarms)) {
    devices.Stop();
    state.SkipWithError("the devices did not start");
    return;
  }
  const int64_t perDevice = kReportsPerRound / n > 0 ? kReportsPerRound / n : 1;
  qvsim::AlarmReport report;
  report.kind = 101;
  report.data = {0x05, 0x00, 0x00, 0x00};
  g_delivered.store(0);
  int64_t sent = 0;
  for (auto _ : state) {
    if (alarms) {
      // The stand-in raises the reports in bursts of kBurst per engine task, as a
      // device sends them in bursts over its link.
      for (int64_t i = 0; i < perDevice; i += kBurst)
        for (qvsim::DeviceId id : devices.ids)
          qvsim::raise_alarm(id, report, static_cast<int32_t>(std::min<int64_t>(kBurst, perDevice - i)));
    } else {
      for (int64_t i = 0; i < perDevice; ++i)
        for (qvsim::DeviceId id : devices.ids) qvsim::device_event(id, 2, {});
    }
    sent += perDevice * n;
    WaitDelivered(sent);
  }
  state.SetItemsProcessed(sent);
  devices.Stop();
}

void BM_AlarmRoad(benchmark::State& state) { AlarmRoad(state, true); }
void BM_AlarmRoad_DeviceEvents(benchmark::State& state) { AlarmRoad(state, false); }

// ---------------------------------------------------------------------------

constexpr int kMessagesPerWrite = 64;

qvalarm::Bytes Burst() {
  qvalarm::Bytes out;
  for (int i = 0; i < kMessagesPerWrite; ++i) {
    const qvalarm::Bytes m = qvalarm::BinaryMask(1, 1u << (i % 16));
    out.insert(out.end(), m.begin(), m.end());
  }
  return out;
}

bool SendAll(int fd, const qvalarm::Bytes& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void BM_ServiceMessages(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  qvsim::reset();
  if (!QVNET_Init(nullptr, 0)) {
    state.SkipWithError("the library did not start");
    return;
  }
  const QVNET_HANDLE service = QVNET_StartService(0, "127.0.0.1", CountPushed, 0, 0);
  const uint16_t port = qvsim::service_port(service);
  std::vector<int> fds;
  for (int i = 0; i < n && service > 0; ++i) fds.push_back(qvsim::push_connect("127.0.0.1", port));
  const qvalarm::Bytes burst = Burst();
  g_delivered.store(0);
  int64_t sent = 0;
  bool ok = service > 0;
  for (int fd : fds) ok = ok && fd >= 0;
  for (auto _ : state) {
    if (!ok) break;
    for (int fd : fds) ok = SendAll(fd, burst) && ok;
    sent += static_cast<int64_t>(kMessagesPerWrite) * n;
    WaitDelivered(sent);
  }
  if (!ok) state.SkipWithError("the service or a connection failed");
  state.SetItemsProcessed(sent);
  for (int fd : fds) qvsim::push_close(fd);
  QVNET_StopService(service);
  QVNET_Cleanup();
}

// Baseline: the same bytes over as many loopback connections, read by one thread
// polling all of them.
void BM_ServiceMessages_PlainReceive(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof sa;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(listener, 512) != 0) {
    ::close(listener);
    state.SkipWithError("no listen socket");
    return;
  }
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&sa), &len);
  std::vector<int> senders, receivers;
  for (int i = 0; i < n; ++i) {
    senders.push_back(qvsim::push_connect("127.0.0.1", ntohs(sa.sin_port)));
    receivers.push_back(::accept(listener, nullptr, nullptr));
  }
  const qvalarm::Bytes burst = Burst();
  const int64_t messageLen = static_cast<int64_t>(burst.size()) / kMessagesPerWrite;
  std::atomic<bool> run{true};
  std::atomic<int64_t> bytes{0};
  std::thread reader([&] {
    std::vector<pollfd> fds;
    for (int fd : receivers) fds.push_back({fd, POLLIN, 0});
    std::vector<uint8_t> buf(65536);
    while (run.load()) {
      if (::poll(fds.data(), fds.size(), 50) <= 0) continue;
      for (pollfd& p : fds) {
        if (!(p.revents & POLLIN)) continue;
        const ssize_t got = ::recv(p.fd, buf.data(), buf.size(), MSG_DONTWAIT);
        if (got > 0) {
          bytes.fetch_add(got);
          g_delivered.store(bytes.load() / messageLen, std::memory_order_relaxed);
        }
      }
    }
  });
  g_delivered.store(0);
  int64_t sent = 0;
  for (auto _ : state) {
    for (int fd : senders) SendAll(fd, burst);
    sent += static_cast<int64_t>(kMessagesPerWrite) * n;
    WaitDelivered(sent);
  }
  state.SetItemsProcessed(sent);
  run = false;
  reader.join();
  for (int fd : senders) ::close(fd);
  for (int fd : receivers) ::close(fd);
  ::close(listener);
}

}  // namespace

BENCHMARK(BM_AlarmRoad_DeviceEvents)->Arg(1)->Arg(16)->Arg(256)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlarmRoad)->Arg(1)->Arg(16)->Arg(256)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServiceMessages_PlainReceive)->Arg(1)->Arg(16)->Arg(256)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServiceMessages)->Arg(1)->Arg(16)->Arg(256)->UseRealTime()->Unit(benchmark::kMillisecond);
