// The alarm listen service of the stand-in engine: a real TCP listen socket per
// service, accepted and read on the service's own engine thread, which delivers
// events 1 (opened), 2 (data as it arrives) and 4 (closed) to the caller's callback.
// Stand-in devices push to it over real connections (push_*), and the default
// device can push on its own (QVSIM_DEFAULT_SERVICE_PUSH_MS).
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/qvalarm_msg.h"
#include "qvdvr/qvdvr_alarm_sim.h"
#include "qvdvr/sim_core.h"
#include "qvdvr/sim_service.h"

namespace qvsim {

namespace {

constexpr size_t kReadChunk = 65536;

struct Conn {
  int fd = -1;
  std::string ip;
  uint16_t port = 0;
  std::chrono::steady_clock::time_point last;
};

struct Service {
  intptr_t handle = 0;
  qvdvr_service_cb cb = nullptr;
  void* user = nullptr;
  int listen_fd = -1;
  int wake[2] = {-1, -1};
  uint16_t port = 0;
  std::string address;
  std::thread thread;
  std::thread::id thread_id;
  std::atomic<bool> stop{false};
  std::atomic<bool> tick{false};
  std::atomic<int32_t> connections{0};
  // The default device's pushes.
  std::thread pusher;
  std::mutex push_mutex;
  std::condition_variable push_cv;
  int32_t push_period = 0;
  // The wake pipe lives as long as the object: a stop or a tick may still write to
  // it while the thread ends.
  ~Service() {
    if (wake[0] >= 0) ::close(wake[0]);
    if (wake[1] >= 0) ::close(wake[1]);
  }
};

std::mutex& services_mutex() {
  static auto* m = new std::mutex();
  return *m;
}
std::map<intptr_t, std::shared_ptr<Service>>& services() {
  static auto* m = new std::map<intptr_t, std::shared_ptr<Service>>();
  return *m;
}
std::atomic<int32_t> g_idle_ms{0};
std::atomic<int64_t> g_events{0};
std::atomic<int64_t> g_bytes{0};

void wake(Service& s) {
  const char b = 1;
  ssize_t r = ::write(s.wake[1], &b, 1);
  (void)r;
}

// An event to the caller, unless the service is stopping.
void deliver(Service& s, intptr_t id, const Conn& c, int32_t event, const void* data, int32_t length) {
  if (s.stop.load(std::memory_order_acquire)) return;
  s.cb(s.handle, id, c.ip.c_str(), c.port, event, data, length, s.user);
  if (event == 2) g_bytes.fetch_add(length, std::memory_order_relaxed);
  g_events.fetch_add(1, std::memory_order_relaxed);
}

void run_pusher(const std::shared_ptr<Service>& s) {
  const std::string target = (s->address.empty() || s->address == "0.0.0.0") ? "127.0.0.1" : s->address;
  int fd = -1;
  uint32_t n = 0;
  std::unique_lock<std::mutex> lk(s->push_mutex);
  // The device connects a moment after the service came up.
  s->push_cv.wait_for(lk, std::chrono::milliseconds(50), [&] { return s->stop.load(); });
  while (!s->stop.load()) {
    if (fd < 0) fd = push_connect(target, s->port);
    if (fd >= 0) {
      qvalarm::Bytes m;
      switch (n % 3) {
        case 0: m = qvalarm::BinaryMask(1, 1u << (n % 16)); break;
        case 1:
          m = qvalarm::TextAlarm(1, {{"alarm channel", std::to_string(1 + n % 16)},
                                     {"Domain name", "qvsim-dvr.local"},
                                     {"Time", "2026-12-29 10:30:00"}});
          break;
        default:
          m = qvalarm::DeviceReport({{"Port", "5050"},
                                     {"Domain", "qvsim-dvr.local"},
                                     {"Serial", "QVSIM-DVR-0001"},
                                     {"Time", "2026-12-29 10:30:00"}});
          break;
      }
      if (!push_send(fd, m)) {
        push_close(fd);
        fd = -1;
      }
      ++n;
    }
    s->push_cv.wait_for(lk, std::chrono::milliseconds(s->push_period), [&] { return s->stop.load(); });
  }
  if (fd >= 0) push_close(fd);
}

void run_service(const std::shared_ptr<Service>& s) {
  std::map<intptr_t, Conn> conns;
  intptr_t next_id = 1;
  std::vector<uint8_t> buf(kReadChunk);
  std::vector<pollfd> fds;
  std::vector<intptr_t> ids;
  while (!s->stop.load(std::memory_order_acquire)) {
    fds.clear();
    ids.clear();
    fds.push_back({s->wake[0], POLLIN, 0});
    fds.push_back({s->listen_fd, POLLIN, 0});
    for (auto& kv : conns) {
      fds.push_back({kv.second.fd, POLLIN, 0});
      ids.push_back(kv.first);
    }
    int r = ::poll(fds.data(), fds.size(), 200);
    if (s->stop.load(std::memory_order_acquire)) break;
    if (r < 0 && errno != EINTR) break;
    if (fds[0].revents & POLLIN) {
      char drain[64];
      while (::read(s->wake[0], drain, sizeof drain) > 0) {
      }
    }
    if (fds[1].revents & POLLIN) {
      for (;;) {
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        int fd = ::accept4(s->listen_fd, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) break;
        Conn c;
        c.fd = fd;
        char ip[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &peer.sin_addr, ip, sizeof ip);
        c.ip = ip;
        c.port = ntohs(peer.sin_port);
        c.last = std::chrono::steady_clock::now();
        const intptr_t id = next_id++;
        conns[id] = c;
        s->connections.store(static_cast<int32_t>(conns.size()));
        deliver(*s, id, c, 1, nullptr, 0);
      }
    }
    for (size_t i = 2; i < fds.size(); ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      auto it = conns.find(ids[i - 2]);
      if (it == conns.end()) continue;
      bool closed = false;
      for (;;) {
        ssize_t n = ::recv(it->second.fd, buf.data(), buf.size(), 0);
        if (n > 0) {
          it->second.last = std::chrono::steady_clock::now();
          deliver(*s, it->first, it->second, 2, buf.data(), static_cast<int32_t>(n));
          if (s->stop.load(std::memory_order_acquire)) break;
          // A short read took what was there; poll tells when more arrives.
          if (static_cast<size_t>(n) < buf.size()) break;
          continue;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) closed = true;
        break;
      }
      if (s->stop.load(std::memory_order_acquire)) break;
      if (closed) {
        Conn c = it->second;
        ::close(c.fd);
        conns.erase(it);
        s->connections.store(static_cast<int32_t>(conns.size()));
        deliver(*s, ids[i - 2], c, 4, nullptr, 0);
      }
    }
    if (s->tick.exchange(false)) {
      const int32_t idle = g_idle_ms.load();
      const auto now = std::chrono::steady_clock::now();
      for (auto it = conns.begin(); idle > 0 && it != conns.end();) {
        if (now - it->second.last > std::chrono::milliseconds(idle)) {
          Conn c = it->second;
          const intptr_t id = it->first;
          ::close(c.fd);
          it = conns.erase(it);
          s->connections.store(static_cast<int32_t>(conns.size()));
          deliver(*s, id, c, 4, nullptr, 0);
        } else {
          ++it;
        }
      }
    }
  }
  // Stopped: every connection and the socket go, without further events.
  for (auto& kv : conns) ::close(kv.second.fd);
  s->connections.store(0);
  ::close(s->listen_fd);
  if (s->pusher.joinable()) {
    s->push_cv.notify_all();
    s->pusher.join();
  }
}

}  // namespace

intptr_t service_start(const char* address, uint16_t port, qvdvr_service_cb callback, void* user) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  const std::string addr = address ? std::string(address, strnlen(address, 64)) : std::string();
  if (addr.empty()) {
    sa.sin_addr.s_addr = htonl(INADDR_ANY);
  } else if (::inet_pton(AF_INET, addr.c_str(), &sa.sin_addr) != 1) {
    return 0;
  }
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return 0;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, 512) != 0) {
    ::close(fd);
    return 0;  // the port is taken, or the address is not this host's
  }
  socklen_t len = sizeof sa;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
  auto s = std::make_shared<Service>();
  if (::pipe2(s->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(fd);
    return 0;
  }
  s->cb = callback;
  s->user = user;
  s->listen_fd = fd;
  s->port = ntohs(sa.sin_port);
  s->address = addr;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    s->handle = static_cast<intptr_t>(engine_state().next_serial++);
  }
  s->push_period = env_period_ms("QVSIM_DEFAULT_SERVICE_PUSH_MS");
  {
    std::lock_guard<std::mutex> lk(services_mutex());
    services()[s->handle] = s;
  }
  if (s->push_period > 0) s->pusher = std::thread([s] { run_pusher(s); });
  s->thread = std::thread([s] { run_service(s); });
  s->thread_id = s->thread.get_id();
  return s->handle;
}

int32_t service_stop(intptr_t handle) {
  std::shared_ptr<Service> s;
  {
    std::lock_guard<std::mutex> lk(services_mutex());
    auto it = services().find(handle);
    if (it == services().end()) return 0;
    s = it->second;
    services().erase(it);
  }
  {
    std::lock_guard<std::mutex> lk(s->push_mutex);
    s->stop.store(true, std::memory_order_release);
  }
  s->push_cv.notify_all();
  wake(*s);
  if (std::this_thread::get_id() == s->thread.get_id()) {
    s->thread.detach();  // from inside an event: the thread ends when it returns
  } else {
    s->thread.join();
  }
  return 1;
}

int32_t service_tick_impl(intptr_t handle) {
  std::shared_ptr<Service> s;
  {
    std::lock_guard<std::mutex> lk(services_mutex());
    auto it = services().find(handle);
    if (it == services().end()) return 0;
    s = it->second;
  }
  s->tick.store(true);
  wake(*s);
  return 1;
}

uint16_t service_port(intptr_t handle) {
  std::lock_guard<std::mutex> lk(services_mutex());
  auto it = services().find(handle);
  return it == services().end() ? 0 : it->second->port;
}

std::vector<intptr_t> running_services() {
  std::lock_guard<std::mutex> lk(services_mutex());
  std::vector<intptr_t> out;
  for (auto& kv : services()) out.push_back(kv.first);
  return out;
}

int32_t service_connections(intptr_t handle) {
  std::lock_guard<std::mutex> lk(services_mutex());
  auto it = services().find(handle);
  return it == services().end() ? 0 : it->second->connections.load();
}

void set_service_idle_ms(int32_t ms) { g_idle_ms.store(ms < 0 ? 0 : ms); }
int64_t service_events() { return g_events.load(); }
int64_t service_bytes() { return g_bytes.load(); }

int push_connect(const std::string& address, uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  if (::inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1) return -1;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  timeval tv{2, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

bool push_send(int connection, const Bytes& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::send(connection, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool push_send_split(int connection, const Bytes& bytes, const std::vector<size_t>& cuts, int32_t pause_ms) {
  size_t from = 0;
  for (size_t cut : cuts) {
    if (cut <= from || cut >= bytes.size()) continue;
    if (!push_send(connection, Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(cut))))
      return false;
    from = cut;
    if (pause_ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pause_ms));
  }
  return push_send(connection, Bytes(bytes.begin() + static_cast<long>(from), bytes.end()));
}

void push_close(int connection) {
  if (connection >= 0) ::close(connection);
}

}  // namespace qvsim
