// Device registration.
//
// BM_Registrations/N: N stand-in devices (in a process of their own) dial the host's
// listen server over loopback;
// timed from the first connect until the host's service callback has seen command 1
// (registered) for each. The host leaves the requests unanswered, so each completes
// once reported (an accepting answer waits 100 ms on the event thread, which would
// be all the figure showed). Counted in registrations per second. Baseline BM_PlainAcceptRead/N: the same frames (a
// request, then the 160-byte registration information) from N connections read by a
// plain loopback accept/read loop, with no answer in between.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/listen_records.h"
#include "core/manager.h"
#include "qvdvr/qvdvr_register_sim.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"

namespace {

std::atomic<int> g_registered{0};

QVNET_BOOL QVNET_CALL OnService(QVNET_HANDLE, const char* ip, int32_t port, int32_t command, const char* buf,
                                uint32_t length, QVNET_USER) {
  if (buf == nullptr || length != sizeof(QVNET_DEV_REGISTER_INFO)) return FALSE;
  const auto* info = reinterpret_cast<const QVNET_DEV_REGISTER_INFO*>(buf);
  (void)info;
  (void)ip;
  (void)port;
  if (command == QVNET_REG_CMD_REGISTERED) {
    g_registered.fetch_add(1);
  }
  return TRUE;
}

// The devices' ends of the registration connections live in a process of their own,
// as devices on a network do: a registered device keeps its connection open, and one
// process's descriptors would not hold both ends of 10 000 of them. The process is
// started before any thread and dials a batch of devices when asked.
struct DialOrder {
  uint16_t port;
  int32_t count;
};

int g_dialer = -1;  // this side's end of the socket pair to the dialing process

std::string BenchSerial(int i) { return "BENCH-" + std::to_string(i); }

[[noreturn]] void RunDialer(int fd) {
  DialOrder order{};
  while (::read(fd, &order, sizeof order) == static_cast<ssize_t>(sizeof order)) {
    qvsim::reset();  // the devices of the batch before go, with their connections
    for (int i = 0; i < order.count; ++i) {
      qvsim::RegisteringDevice d;
      d.serial = BenchSerial(i);
      qvsim::register_to(d, "127.0.0.1", order.port);
    }
    const char done = 1;
    if (::write(fd, &done, 1) != 1) break;
  }
  ::_exit(0);
}

void StartDialer() {
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return;
  const pid_t pid = ::fork();
  if (pid < 0) return;
  if (pid == 0) {
    ::close(pair[0]);
    RunDialer(pair[1]);
  }
  ::close(pair[1]);
  g_dialer = pair[0];
}

// Has the dialing process dial n devices to the port; true once it dialed them all.
bool Dial(uint16_t port, int n) {
  const DialOrder order{port, n};
  char done = 0;
  return ::write(g_dialer, &order, sizeof order) == static_cast<ssize_t>(sizeof order) &&
         ::read(g_dialer, &done, 1) == 1;
}

void BM_Registrations(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  if (g_dialer < 0) {
    state.SkipWithError("the dialing process did not start");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    qvsim::reset();
    while (GetManager().GetInitRefCount() > 0) QVNET_Cleanup();
    QVNET_Init(nullptr, 0);
    g_registered.store(0);
    // The devices as this side knows them by serial (they answer the reverse logins).
    for (int i = 0; i < n; ++i) {
      qvsim::DeviceConfig cfg;
      cfg.serial = BenchSerial(i);
      cfg.port = static_cast<uint16_t>(20000 + i);
      qvsim::add_device(cfg);
    }
    const QVNET_HANDLE server = QVNET_ListenServer("127.0.0.1", 0, 0, OnService, 0);
    const uint16_t port = qvsim::listen_port(reinterpret_cast<CListenServerEntry*>(server)->pListener);
    state.ResumeTiming();
    const bool dialed = Dial(port, n);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (dialed && g_registered.load() < n && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    state.PauseTiming();
    const int registered = g_registered.load();
    QVNET_StopListenServer(server);
    QVNET_Cleanup();
    if (!dialed || registered < n) {
      state.SkipWithError(("only " + std::to_string(registered) + " registrations were reported").c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

std::vector<uint8_t> Frame(uint8_t type, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> b(5 + payload.size());
  const uint32_t len = static_cast<uint32_t>(payload.size());
  std::memcpy(b.data(), &len, 4);
  b[4] = type;
  std::memcpy(b.data() + 5, payload.data(), payload.size());
  return b;
}

void BM_PlainAcceptRead(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  int lfd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(lfd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(lfd, 1024);
  socklen_t len = sizeof a;
  ::getsockname(lfd, reinterpret_cast<sockaddr*>(&a), &len);
  const std::vector<uint8_t> request = Frame(1, std::vector<uint8_t>(10, 'S'));
  const std::vector<uint8_t> info = Frame(3, std::vector<uint8_t>(kRegInfoSize, 1));
  const size_t perConn = request.size() + info.size();
  for (auto _ : state) {
    std::thread reader([&] {
      uint8_t buf[4096];
      for (int i = 0; i < n; ++i) {
        int fd = ::accept(lfd, nullptr, nullptr);
        size_t got = 0;
        while (got < perConn) {
          ssize_t r = ::recv(fd, buf, sizeof buf, 0);
          if (r <= 0) break;
          got += static_cast<size_t>(r);
        }
        ::close(fd);
      }
    });
    for (int i = 0; i < n; ++i) {
      int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
      ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
      ::send(fd, info.data(), info.size(), MSG_NOSIGNAL);
      ::close(fd);
    }
    reader.join();
  }
  ::close(lfd);
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_PlainAcceptRead)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Registrations)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  StartDialer();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
