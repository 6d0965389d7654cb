// The stand-in's listen servers (start_listen and its members) and the devices that
// register with them over real loopback TCP connections. See qvdvr_register_sim.h.
//
// Locks: reg_mutex() guards listeners, connections and registration words, and every
// read, write and close of their sockets (so no socket is used after its close); the
// callers' callbacks run with no lock held. sim_mutex() may be held when reg_mutex()
// is taken (a reverse login), never the other way round.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/byte_fields.h"
#include "qvdvr/qvdvr_register_sim.h"
#include "qvdvr/reg_listen.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

using qvbytes::field_text;
using qvbytes::load_u32;
using qvbytes::put_text;
using qvbytes::store_u32;

constexpr size_t kInfoSize = 160;
// A device's serial field, in its request and at offset 112 of its registration
// information (to the end of the block): 48 bytes, terminated only when shorter.
constexpr size_t kSerialField = 48;
constexpr size_t kInfoSerial = 112;

using Frame = std::pair<uint8_t, Bytes>;

Bytes make_frame(uint8_t type, const Bytes& payload) {
  Bytes b(5 + payload.size());
  const uint32_t n = static_cast<uint32_t>(payload.size());
  store_u32(b.data(), n);
  b[4] = type;
  if (!payload.empty()) std::memcpy(b.data() + 5, payload.data(), payload.size());
  return b;
}

bool send_all(int fd, const Bytes& b) {
  size_t off = 0;
  while (off < b.size()) {
    ssize_t n = ::send(fd, b.data() + off, b.size() - off, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 1000) <= 0) return false;
      continue;
    }
    if (n <= 0) return false;
    off += static_cast<size_t>(n);
  }
  return true;
}

// Appends what the socket holds to in; false when the peer closed or failed.
bool read_some(int fd, Bytes& in) {
  uint8_t buf[4096];
  for (;;) {
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n > 0) {
      in.insert(in.end(), buf, buf + n);
      if (in.size() > 16 * kRegMaxFrame) return false;  // a peer that never frames
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK;
  }
}

// Takes the complete frames off in; false on a frame longer than allowed.
bool take_frames(Bytes& in, std::vector<Frame>& out) {
  size_t off = 0;
  while (in.size() - off >= 5) {
    const uint32_t n = load_u32(in.data() + off);
    if (n > kRegMaxFrame) return false;
    if (in.size() - off - 5 < n) break;
    out.emplace_back(in[off + 4], Bytes(in.begin() + off + 5, in.begin() + off + 5 + n));
    off += 5 + n;
  }
  in.erase(in.begin(), in.begin() + off);
  return true;
}

void set_nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }


// ---- the host side: listeners --------------------------------------------------------

struct Listener {
  qvdvr_listen_callbacks callbacks{};
  void* user = nullptr;
  int fd = -1;
  uint64_t token = 0;
  uint16_t port = 0;
  bool stopped = false;
  int32_t in_callback = 0;
};

struct Conn {
  uint64_t token = 0;
  int fd = -1;
  Listener* listener = nullptr;
  std::string ip;
  uint16_t port = 0;
  std::string serial;
  bool answered = false;
  Bytes in;
  std::set<DeviceId> devices;  // devices with sessions over this connection
};

struct Word {
  uint64_t conn = 0;
  DeviceId device = 0;
};

struct RegState {
  std::mutex mu;
  std::condition_variable cv;
  int epfd = -1;
  int wakefd = -1;
  bool thread_started = false;
  std::thread::id io_thread;
  uint64_t next_token = 1;
  std::map<Listener*, std::unique_ptr<Listener>> listeners;
  std::vector<std::unique_ptr<Listener>> retired;  // stopped: kept so stale handles stay readable
  std::map<uint64_t, Listener*> listen_tokens;
  std::map<uint64_t, Conn> conns;
  std::map<intptr_t, Word> words;
  intptr_t next_word = 0x100;
  int32_t reverse_logins = 0;
};

RegState& reg() {
  static auto* s = new RegState();
  return *s;
}

// What the I/O thread does once the lock is released.
struct Action {
  enum Kind { kRequest, kInfo, kDropped } kind = kRequest;
  Listener* listener = nullptr;
  uint64_t conn = 0;
  std::string ip;
  uint16_t port = 0;
  std::string serial;
  Bytes info;
  std::set<DeviceId> devices;
};

// An action on what a connection received, naming the connection.
Action conn_action(Action::Kind kind, const Conn& c) {
  Action a;
  a.kind = kind;
  a.listener = c.listener;
  a.conn = c.token;
  a.ip = c.ip;
  a.port = c.port;
  return a;
}

// Under the lock: closes a connection; the devices whose links go with it.
std::set<DeviceId> close_conn_locked(RegState& r, uint64_t token) {
  std::set<DeviceId> gone;
  auto it = r.conns.find(token);
  if (it == r.conns.end()) return gone;
  ::epoll_ctl(r.epfd, EPOLL_CTL_DEL, it->second.fd, nullptr);
  ::close(it->second.fd);
  gone = it->second.devices;
  for (auto w = r.words.begin(); w != r.words.end();) {
    if (w->second.conn == token) {
      w = r.words.erase(w);
    } else {
      ++w;
    }
  }
  r.conns.erase(it);
  return gone;
}

// Runs a callback of a listener unless it has been stopped; a stop waits for it.
template <class Fn>
void call_listener(Listener* l, Fn&& fn) {
  RegState& r = reg();
  {
    std::lock_guard<std::mutex> lk(r.mu);
    if (l->stopped) return;
    ++l->in_callback;
  }
  fn();
  std::lock_guard<std::mutex> lk(r.mu);
  --l->in_callback;
  r.cv.notify_all();
}

// The context word a registration callback receives: the listener's user word, the
// device object (none on a request) and the device's serial.
struct RegisterContext {
  void* manager;
  qvdvr_dev* device;
  const char* serial;
};

void drop_links(const std::set<DeviceId>& devices) {
  for (DeviceId id : devices) disconnect(id, 0, 0);
}

// A device's serial as its 48-byte field carries it: a longer serial keeps its
// first 48 bytes.
std::string serial_field(const std::string& serial) { return serial.substr(0, kSerialField); }

void handle_info(const Action& a) {
  RegState& r = reg();
  const std::string serial = field_text(a.info, kInfoSerial, kSerialField);
  std::shared_ptr<Session> s;
  DeviceId id = 0;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    for (auto& kv : engine_state().models) {
      if (!kv.second->removed && serial_field(kv.second->cfg.serial) == serial) {
        s = create_session(*kv.second);
        id = kv.first;
        break;
      }
    }
    if (s) {
      s->on_disconnect = a.listener->callbacks.on_disconnect;
      s->on_event = a.listener->callbacks.on_event;
      s->on_heartbeat = a.listener->callbacks.on_heartbeat;
      s->user = a.listener->user;
    }
  }
  if (!s) return;
  intptr_t word = 0;
  {
    std::lock_guard<std::mutex> lk(r.mu);
    auto c = r.conns.find(a.conn);
    if (c != r.conns.end()) {
      word = ++r.next_word;
      r.words[word] = Word{a.conn, id};
      c->second.devices.insert(id);
    }
  }
  if (word == 0) {
    // The connection went meanwhile: the device never registered.
    std::lock_guard<std::mutex> lk(sim_mutex());
    s->logged_in = false;
    s->refs = 0;
    s->released = true;
    return;
  }
  RegisterContext ctx{a.listener->user, s.get(), serial.c_str()};
  call_listener(a.listener, [&] {
    a.listener->callbacks.on_register(a.listener, word, 0, a.ip.c_str(), a.port, 1,
                                      const_cast<uint8_t*>(a.info.data()), &ctx);
  });
}

void io_loop() {
  RegState& r = reg();
  epoll_event events[64];
  for (;;) {
    int n = ::epoll_wait(r.epfd, events, 64, 1000);
    if (n < 0 && errno == EINTR) continue;
    std::vector<Action> actions;
    {
      std::lock_guard<std::mutex> lk(r.mu);
      for (int i = 0; i < n; ++i) {
        const uint64_t token = events[i].data.u64;
        if (token == 0) {
          uint64_t v;
          ssize_t got = ::read(r.wakefd, &v, sizeof v);
          (void)got;
          continue;
        }
        auto lt = r.listen_tokens.find(token);
        if (lt != r.listen_tokens.end()) {
          Listener* l = lt->second;
          for (;;) {
            sockaddr_in peer{};
            socklen_t len = sizeof peer;
            int fd = ::accept(l->fd, reinterpret_cast<sockaddr*>(&peer), &len);
            if (fd < 0) break;
            set_nonblocking(fd);
            Conn c;
            c.token = r.next_token++;
            c.fd = fd;
            c.listener = l;
            char ip[INET_ADDRSTRLEN] = {};
            ::inet_ntop(AF_INET, &peer.sin_addr, ip, sizeof ip);
            c.ip = ip;
            c.port = ntohs(peer.sin_port);
            epoll_event ev{};
            ev.events = EPOLLIN | EPOLLRDHUP;
            ev.data.u64 = c.token;
            ::epoll_ctl(r.epfd, EPOLL_CTL_ADD, fd, &ev);
            r.conns[c.token] = std::move(c);
          }
          continue;
        }
        auto ct = r.conns.find(token);
        if (ct == r.conns.end()) continue;  // closed meanwhile
        Conn& c = ct->second;
        const bool open = read_some(c.fd, c.in);
        std::vector<Frame> frames;
        const bool framed = take_frames(c.in, frames);
        for (auto& f : frames) {
          if (f.first == kRegFrameRequest) {
            // The serial field as the device sent it; the library keeps what it can.
            const std::string serial = field_text(f.second, 0, std::min<size_t>(f.second.size(), kSerialField));
            if (serial.empty()) continue;
            c.serial = serial;
            c.answered = false;
            // A newer request supersedes every older word of the serial.
            for (auto w = r.words.begin(); w != r.words.end();) {
              auto oc = r.conns.find(w->second.conn);
              if (oc != r.conns.end() && oc->second.serial == serial) {
                w = r.words.erase(w);
              } else {
                ++w;
              }
            }
            Action a = conn_action(Action::kRequest, c);
            a.serial = serial;
            actions.push_back(a);
          } else if (f.first == kRegFrameInfo) {
            if (f.second.size() != kInfoSize) continue;  // the contract gives 160 bytes
            Action a = conn_action(Action::kInfo, c);
            a.info = f.second;
            actions.push_back(a);
          }
        }
        if (!open || !framed) {
          Action a;
          a.kind = Action::kDropped;
          a.devices = close_conn_locked(r, token);
          actions.push_back(a);
        }
      }
    }
    for (const Action& a : actions) {
      if (a.kind == Action::kRequest) {
        RegisterContext ctx{a.listener->user, nullptr, a.serial.c_str()};
        call_listener(a.listener, [&] {
          a.listener->callbacks.on_register(a.listener, 0, 0, a.ip.c_str(), a.port, -1,
                                            reinterpret_cast<void*>(static_cast<uintptr_t>(a.conn)), &ctx);
        });
      } else if (a.kind == Action::kInfo) {
        handle_info(a);
      } else {
        drop_links(a.devices);
      }
    }
  }
}

void ensure_io_thread(RegState& r) {
  if (r.thread_started) return;
  r.epfd = ::epoll_create1(EPOLL_CLOEXEC);
  r.wakefd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = 0;
  ::epoll_ctl(r.epfd, EPOLL_CTL_ADD, r.wakefd, &ev);
  r.thread_started = true;
  std::thread t(io_loop);
  r.io_thread = t.get_id();
  t.detach();  // serves for the life of the process
}

uint64_t conn_token(void* connection) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(connection)); }

// ---- the device side: the client loop -------------------------------------------------

struct Client {
  RegisteringDevice cfg;
  DeviceId id = 0;
  std::string address;
  uint16_t port = 0;
  int fd = -1;
  Bytes in;
  std::vector<int32_t> answers;
  std::chrono::steady_clock::time_point next_heartbeat;
};

struct ClientState {
  std::mutex mu;
  bool started = false;
  int wake[2] = {-1, -1};
  std::map<std::string, Client> clients;
  uint16_t next_port = 31000;
};

ClientState& clients() {
  static auto* s = new ClientState();
  return *s;
}

Bytes info_block(const RegisteringDevice& d) {
  Bytes b(kInfoSize, 0);
  std::memcpy(b.data() + 20, &d.value, 4);
  // Each text keeps a NUL at the end of its field.
  put_text(b, 56, d.text_a, 40 - 1);
  put_text(b, 96, d.text_b, 16 - 1);
  put_text(b, kInfoSerial, d.serial, 32 - 1);
  put_text(b, 144, d.text_c, 8 - 1);
  put_text(b, 152, d.text_d, 8 - 1);
  // A long serial runs on over texts C and D: its 48-byte field fills the block to
  // the end, unterminated when the serial has 48 characters or more.
  if (d.serial.size() > 31) {
    const std::string field = serial_field(d.serial);
    std::memset(b.data() + kInfoSerial, 0, kSerialField);
    std::memcpy(b.data() + kInfoSerial, field.data(), field.size());
  }
  return b;
}

int dial(const std::string& address, uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  ::inet_pton(AF_INET, address.c_str(), &a.sin_addr);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  set_nonblocking(fd);
  return fd;
}

void client_wake(ClientState& cs) {
  const char b = 1;
  ssize_t n = ::write(cs.wake[1], &b, 1);
  (void)n;
}

void client_loop() {
  ClientState& cs = clients();
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<std::string> names;
    {
      std::lock_guard<std::mutex> lk(cs.mu);
      fds.push_back({cs.wake[0], POLLIN, 0});
      names.emplace_back();
      for (auto& kv : cs.clients) {
        if (kv.second.fd < 0) continue;
        fds.push_back({kv.second.fd, POLLIN, 0});
        names.push_back(kv.first);
      }
    }
    ::poll(fds.data(), fds.size(), 50);
    std::lock_guard<std::mutex> lk(cs.mu);
    if (fds[0].revents) {
      char buf[64];
      while (::read(cs.wake[0], buf, sizeof buf) > 0) {
      }
    }
    for (size_t i = 1; i < fds.size(); ++i) {
      if (!fds[i].revents) continue;
      auto it = cs.clients.find(names[i]);
      if (it == cs.clients.end() || it->second.fd != fds[i].fd) continue;
      Client& c = it->second;
      const bool open = read_some(c.fd, c.in);
      std::vector<Frame> frames;
      const bool framed = take_frames(c.in, frames);
      bool close_now = !open || !framed;
      for (auto& f : frames) {
        if (f.first != kRegFrameAnswer || f.second.empty()) continue;
        const int32_t accept = f.second[0] != 0 ? 1 : 0;
        c.answers.push_back(accept);
        if (!accept) {
          close_now = true;
        } else if (c.cfg.complete) {
          send_all(c.fd, make_frame(kRegFrameInfo, info_block(c.cfg)));
        }
      }
      if (close_now) {
        ::close(c.fd);
        c.fd = -1;
        c.in.clear();
      }
    }
    const auto now = std::chrono::steady_clock::now();
    for (auto& kv : cs.clients) {
      Client& c = kv.second;
      if (c.fd < 0 || c.cfg.heartbeat_ms <= 0 || now < c.next_heartbeat) continue;
      send_all(c.fd, make_frame(kRegFrameHeartbeat, Bytes()));
      c.next_heartbeat = now + std::chrono::milliseconds(c.cfg.heartbeat_ms);
    }
  }
}

void ensure_client_loop(ClientState& cs) {
  if (cs.started) return;
  if (::pipe2(cs.wake, O_NONBLOCK | O_CLOEXEC) != 0) return;
  cs.started = true;
  std::thread(client_loop).detach();
}

// Under the client lock: a new connection and request for the client.
void dial_request(ClientState& cs, Client& c) {
  if (c.fd >= 0) ::close(c.fd);
  c.in.clear();
  c.fd = dial(c.address, c.port);
  if (c.fd < 0) return;
  // The 48-byte serial field, zero-padded (unterminated for 48 characters or more).
  Bytes serial(kSerialField, 0);
  const std::string field = serial_field(c.cfg.serial);
  std::memcpy(serial.data(), field.data(), field.size());
  send_all(c.fd, make_frame(kRegFrameRequest, serial));
  c.next_heartbeat = std::chrono::steady_clock::now() + std::chrono::milliseconds(c.cfg.heartbeat_ms);
  client_wake(cs);
}

// A device already known dials the listener at address:port with a new request;
// false when no device has that serial.
bool redial(const std::string& serial, const std::string& address, uint16_t port) {
  ClientState& cs = clients();
  std::lock_guard<std::mutex> lk(cs.mu);
  auto it = cs.clients.find(serial);
  if (it == cs.clients.end()) return false;
  it->second.address = address;
  it->second.port = port;
  dial_request(cs, it->second);
  return true;
}

// QVSIM_REG_DEVICES (serials separated by commas) dial every listener started on the
// port QVSIM_REG_PORT (any port when unset), a moment after it started: the same
// devices each time.
void dial_from_environment(uint16_t port) {
  const char* list = std::getenv("QVSIM_REG_DEVICES");
  if (list == nullptr || *list == '\0') return;
  const char* want = std::getenv("QVSIM_REG_PORT");
  if (want != nullptr && *want != '\0' && std::atoi(want) != port) return;
  std::vector<std::string> serials;
  std::string item;
  for (const char* p = list;; ++p) {
    if (*p == ',' || *p == '\0') {
      if (!item.empty()) serials.push_back(item);
      item.clear();
      if (*p == '\0') break;
    } else {
      item += *p;
    }
  }
  std::thread([serials, port] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (size_t i = 0; i < serials.size(); ++i) {
      if (redial(serials[i], "127.0.0.1", port)) continue;
      RegisteringDevice d;
      d.serial = serials[i];
      char mac[18];
      std::snprintf(mac, sizeof mac, "00:1A:2B:3C:4E:%02X", static_cast<unsigned>((i + 1) & 0xFF));
      d.text_a = mac;
      register_to(d, "127.0.0.1", port);
    }
  }).detach();
}

}  // namespace

// ---- engine members --------------------------------------------------------------------

void* reg_start_listen(const char* address, uint16_t port, qvdvr_listen_callbacks callbacks, void* user) {
  if (!callbacks.on_register) return nullptr;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  const std::string addr = (address && *address) ? address : "127.0.0.1";
  if (::inet_pton(AF_INET, addr.c_str(), &a.sin_addr) != 1 ||
      ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1024) != 0) {
    ::close(fd);
    return nullptr;
  }
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  set_nonblocking(fd);
  RegState& r = reg();
  std::lock_guard<std::mutex> lk(r.mu);
  ensure_io_thread(r);
  auto l = std::make_unique<Listener>();
  l->callbacks = callbacks;
  l->user = user;
  l->fd = fd;
  l->port = ntohs(a.sin_port);
  l->token = r.next_token++;
  Listener* handle = l.get();
  r.listen_tokens[l->token] = handle;
  r.listeners[handle] = std::move(l);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = handle->token;
  ::epoll_ctl(r.epfd, EPOLL_CTL_ADD, fd, &ev);
  dial_from_environment(handle->port);
  return handle;
}

int32_t reg_stop_listen(void* listener) {
  RegState& r = reg();
  std::set<DeviceId> gone;
  {
    std::unique_lock<std::mutex> lk(r.mu);
    auto it = r.listeners.find(static_cast<Listener*>(listener));
    if (it == r.listeners.end()) return 0;
    Listener* l = it->second.get();
    l->stopped = true;
    ::epoll_ctl(r.epfd, EPOLL_CTL_DEL, l->fd, nullptr);
    ::close(l->fd);
    r.listen_tokens.erase(l->token);
    std::vector<uint64_t> tokens;
    for (auto& kv : r.conns)
      if (kv.second.listener == l) tokens.push_back(kv.first);
    for (uint64_t t : tokens) {
      auto g = close_conn_locked(r, t);
      gone.insert(g.begin(), g.end());
    }
    // A callback in progress ends first (unless the stop comes from inside it).
    if (std::this_thread::get_id() != r.io_thread) r.cv.wait(lk, [&] { return l->in_callback == 0; });
    r.retired.push_back(std::move(it->second));
    r.listeners.erase(it);
  }
  drop_links(gone);
  return 1;
}

int32_t reg_response(void* connection, int32_t accept) {
  RegState& r = reg();
  std::lock_guard<std::mutex> lk(r.mu);
  auto it = r.conns.find(conn_token(connection));
  if (it == r.conns.end()) return 0;
  it->second.answered = true;
  return send_all(it->second.fd, make_frame(kRegFrameAnswer, Bytes{static_cast<uint8_t>(accept ? 1 : 0)})) ? 1 : 0;
}

int32_t reg_close_connection(void* connection, int32_t flag) {
  RegState& r = reg();
  std::set<DeviceId> gone;
  {
    std::lock_guard<std::mutex> lk(r.mu);
    auto it = r.conns.find(conn_token(connection));
    if (it == r.conns.end()) return 0;
    if (flag == 1) {
      // Handled: a request nobody refused completes.
      if (!it->second.answered) {
        it->second.answered = true;
        send_all(it->second.fd, make_frame(kRegFrameAnswer, Bytes{1}));
      }
      return 1;
    }
    gone = close_conn_locked(r, it->first);
  }
  drop_links(gone);
  return 1;
}

bool reg_login_device(void* reg_word, DeviceId* device) {
  RegState& r = reg();
  std::lock_guard<std::mutex> lk(r.mu);
  auto it = r.words.find(reinterpret_cast<intptr_t>(reg_word));
  if (it == r.words.end() || r.conns.find(it->second.conn) == r.conns.end()) return false;
  *device = it->second.device;
  ++r.reverse_logins;
  return true;
}

void reg_stop_all() {
  std::vector<void*> handles;
  {
    std::lock_guard<std::mutex> lk(reg().mu);
    for (auto& kv : reg().listeners) handles.push_back(kv.first);
  }
  for (void* h : handles) reg_stop_listen(h);
}

void reg_reset() {
  reg_stop_all();
  {
    std::lock_guard<std::mutex> lk(reg().mu);
    reg().reverse_logins = 0;
  }
  ClientState& cs = clients();
  std::lock_guard<std::mutex> lk(cs.mu);
  for (auto& kv : cs.clients)
    if (kv.second.fd >= 0) ::close(kv.second.fd);
  cs.clients.clear();
  if (cs.started) client_wake(cs);
}

// ---- control -----------------------------------------------------------------------------

uint16_t listen_port(void* listener) {
  std::lock_guard<std::mutex> lk(reg().mu);
  auto it = reg().listeners.find(static_cast<Listener*>(listener));
  return it == reg().listeners.end() ? 0 : it->second->port;
}

int32_t running_listeners() {
  std::lock_guard<std::mutex> lk(reg().mu);
  return static_cast<int32_t>(reg().listeners.size());
}

DeviceId register_to(const RegisteringDevice& device, const std::string& address, uint16_t port) {
  ClientState& cs = clients();
  uint16_t own_port;
  {
    std::lock_guard<std::mutex> lk(cs.mu);
    own_port = cs.next_port++;
  }
  DeviceConfig cfg;
  cfg.serial = device.serial;
  cfg.port = own_port;
  const DeviceId id = add_device(cfg);
  std::lock_guard<std::mutex> lk(cs.mu);
  ensure_client_loop(cs);
  Client& c = cs.clients[device.serial];
  c.cfg = device;
  c.id = id;
  c.address = address;
  c.port = port;
  dial_request(cs, c);
  return id;
}

void drop_registration(const std::string& serial) {
  ClientState& cs = clients();
  std::lock_guard<std::mutex> lk(cs.mu);
  auto it = cs.clients.find(serial);
  if (it == cs.clients.end() || it->second.fd < 0) return;
  ::close(it->second.fd);
  it->second.fd = -1;
  client_wake(cs);
}

void reregister(const std::string& serial) {
  ClientState& cs = clients();
  std::lock_guard<std::mutex> lk(cs.mu);
  auto it = cs.clients.find(serial);
  if (it != cs.clients.end()) dial_request(cs, it->second);
}

void send_raw_to_listener(const std::string& address, uint16_t port, const std::vector<uint8_t>& bytes) {
  int fd = dial(address, port);
  if (fd < 0) return;
  send_all(fd, bytes);
  ::usleep(50 * 1000);
  ::close(fd);
}

std::vector<int32_t> registration_answers(const std::string& serial) {
  ClientState& cs = clients();
  std::lock_guard<std::mutex> lk(cs.mu);
  auto it = cs.clients.find(serial);
  return it == cs.clients.end() ? std::vector<int32_t>() : it->second.answers;
}

bool registration_connected(const std::string& serial) {
  ClientState& cs = clients();
  std::lock_guard<std::mutex> lk(cs.mu);
  auto it = cs.clients.find(serial);
  return it != cs.clients.end() && it->second.fd >= 0;
}

int32_t reverse_logins() {
  std::lock_guard<std::mutex> lk(reg().mu);
  return reg().reverse_logins;
}

}  // namespace qvsim
