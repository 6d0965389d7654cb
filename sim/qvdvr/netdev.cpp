// The stand-in network of devices (see qvdvr_netdev_sim.h) and the engine's side of
// it: broadcast searches and over-net requests as real loopback datagrams.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <random>

#include "common/byte_fields.h"
#include "qvdvr/netdev_core.h"
#include "qvdvr/qvdvr_netdev_sim.h"
#include "qvdvr/sim_core.h"

namespace qvsim {
namespace netdev {

namespace {

constexpr const char kBroadcast[] = "127.255.255.255";
constexpr const char kLoopback[] = "127.0.0.1";
constexpr const char kGroup[] = "239.255.255.250";
constexpr int kReceiveBuffer = 4 * 1024 * 1024;
constexpr size_t kDatagramMax = 65536;
constexpr int32_t kCameraDelayMaxMs = 500;

uint32_t addr(const char* text) { return inet_addr(text); }

sockaddr_in sock_address(uint32_t a, uint16_t port) {
  sockaddr_in s;
  std::memset(&s, 0, sizeof s);
  s.sin_family = AF_INET;
  s.sin_addr.s_addr = a;
  s.sin_port = htons(port);
  return s;
}

int open_udp(uint32_t bind_addr, uint16_t port, bool reuse) {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int one = 1;
  if (reuse) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  int size = kReceiveBuffer;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  sockaddr_in a = sock_address(bind_addr, port);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

uint16_t local_port(int fd) {
  sockaddr_in a;
  socklen_t n = sizeof a;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0) return 0;
  return ntohs(a.sin_port);
}

using qvbytes::field_text;
using qvbytes::put_text;
using qvbytes::put_u16;
using qvbytes::put_u32;

// A port from the environment, 0 when unset or none.
uint16_t env_port(const char* name) { return static_cast<uint16_t>(env_int(name, 0, 1, 65535)); }

struct Responder {
  std::mutex mu;
  std::vector<NetDevice> devices;
  std::map<uint16_t, int> reply_fds;  // by reply port (0: ephemeral)
  int search_fd = -1, probe_fd = -1;
  Ports ports;
  std::thread search_thread, probe_thread;
  std::unique_ptr<Strand> sender;
  std::atomic<bool> running{false};
  std::mt19937 rng{12345};
};

Responder& responder() {
  static auto* r = new Responder();
  return *r;
}

std::mutex& control_mutex() {
  static auto* m = new std::mutex();
  return *m;
}

struct AtomicCounters {
  std::atomic<int64_t> searches{0}, requests{0}, probes{0}, replies{0}, matches{0}, engine_received{0},
      recorder_values{0};
};
AtomicCounters& counts() {
  static auto* c = new AtomicCounters();
  return *c;
}

std::atomic<uint16_t>& search_port_setting() {
  static std::atomic<uint16_t> p{0};
  return p;
}

// A device's current address and port: those of the stand-in device it fronts.
NetDevice resolved(NetDevice d) {
  if (d.model == 0) return d;
  std::lock_guard<std::mutex> lk(sim_mutex());
  if (Model* m = find_model(d.model)) {
    d.address = m->cfg.address;
    d.port = m->cfg.port;
  }
  return d;
}

// Under Responder::mu: the socket a device answers from.
int reply_fd_locked(Responder& r, uint16_t port) {
  auto it = r.reply_fds.find(port);
  if (it != r.reply_fds.end()) return it->second;
  // Many stand-in processes may answer from 6061 at once: the port is shared.
  const int fd = open_udp(addr(kLoopback), port, true);
  r.reply_fds[port] = fd;
  return fd;
}

void send_later(Responder& r, int32_t delay_ms, int fd, Bytes data, sockaddr_in to, int32_t repeats,
                std::atomic<int64_t>* counter) {
  if (fd < 0 || !r.sender) return;
  r.sender->post(std::max(0, delay_ms), [fd, data, to, repeats, counter] {
    for (int32_t i = 0; i < std::max(1, repeats); ++i) {
      if (::sendto(fd, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) >= 0)
        ++*counter;
    }
  });
}

// Applies a network block to a device (a set over the net).
void move_device(NetDevice& d, const uint8_t* block) {
  uint32_t a, mask, gw;
  uint16_t port;
  std::memcpy(&a, block + 24, 4);
  std::memcpy(&mask, block + 28, 4);
  std::memcpy(&gw, block + 32, 4);
  std::memcpy(&port, block + 66, 2);
  in_addr ia;
  ia.s_addr = a;
  d.address = inet_ntoa(ia);
  ia.s_addr = mask;
  d.mask = inet_ntoa(ia);
  ia.s_addr = gw;
  d.gateway = inet_ntoa(ia);
  d.port = port;
  if (d.model != 0) {
    std::lock_guard<std::mutex> lk(sim_mutex());
    if (Model* m = find_model(d.model)) move_model_locked(engine_state(), *m, d.address, d.port);
  }
}

void handle_engine_datagram(Responder& r, const uint8_t* p, size_t n, const sockaddr_in& from) {
  if (n < kEngineDatagramSize || p[0] != kEngineMagic) return;
  const uint8_t op = p[1];
  if (op == kOpSearch || op == kOpGetConfig) {
    ++counts().searches;
  } else {
    ++counts().requests;
  }
  const std::string mac = field_text(p + 4, 40), type = field_text(p + 44, 40);
  std::vector<NetDevice> devices;
  {
    std::lock_guard<std::mutex> lk(r.mu);
    if (op == kOpSetConfig) {
      for (NetDevice& d : r.devices)
        if (!d.silent && d.mac == mac && d.type_text == type && d.set_status == 0) move_device(d, p + 148);
    }
    devices = r.devices;
  }
  for (const NetDevice& raw : devices) {
    if (raw.silent) continue;
    const NetDevice d = resolved(raw);
    Bytes answer;
    if (op == kOpSearch || op == kOpGetConfig) {
      answer = d.crafted_reply.empty() ? search_reply(d) : d.crafted_reply;
    } else if (d.mac != mac || d.type_text != type) {
      continue;
    } else if (op == kOpRequest) {
      answer.assign(32, 0);
      answer[0] = 0xB0;
      answer[8] = d.request_status;
      answer[9] = d.request_result;
    } else if (op == kOpSetConfig) {
      answer.assign(32, 0);
      answer[0] = 0xC1;
      answer[8] = d.set_status;
    } else {
      continue;
    }
    int fd;
    {
      std::lock_guard<std::mutex> lk(r.mu);
      fd = reply_fd_locked(r, d.reply_port);
    }
    send_later(r, d.delay_ms + d.late_ms, fd, answer, from, d.repeats, &counts().replies);
  }
}

// The text of an element found by its local name (any prefix).
std::string local_text(const pugi::xml_node& root, const char* name) {
  struct Finder : pugi::xml_tree_walker {
    const char* name;
    std::string text;
    bool for_each(pugi::xml_node& node) override {
      const char* n = node.name();
      const char* colon = std::strchr(n, ':');
      if (std::strcmp(colon ? colon + 1 : n, name) == 0) {
        text = node.child_value();
        return false;
      }
      return true;
    }
  } f;
  f.name = name;
  pugi::xml_node copy = root;
  copy.traverse(f);
  return f.text;
}

void handle_probe(Responder& r, const char* p, size_t n, const sockaddr_in& from) {
  ++counts().probes;
  pugi::xml_document doc;
  if (!doc.load_buffer(p, n)) return;
  const std::string message_id = local_text(doc, "MessageID");
  const std::string types = local_text(doc, "Types");
  if (message_id.empty()) return;
  const bool asks = types.empty() || types.find("NetworkVideoTransmitter") != std::string::npos ||
                    types.find("Device") != std::string::npos;
  if (!asks) return;
  std::vector<NetDevice> devices;
  {
    std::lock_guard<std::mutex> lk(r.mu);
    devices = r.devices;
  }
  for (const NetDevice& raw : devices) {
    if (!raw.camera || raw.silent) continue;
    const NetDevice d = resolved(raw);
    const std::string text = d.crafted_match.empty() ? probe_match(d, message_id) : d.crafted_match;
    int32_t delay = d.late_ms;
    {
      std::lock_guard<std::mutex> lk(r.mu);
      if (d.random_delay) delay += static_cast<int32_t>(r.rng() % (kCameraDelayMaxMs + 1));
    }
    send_later(r, delay, r.probe_fd, Bytes(text.begin(), text.end()), from, d.repeats, &counts().matches);
  }
}

void receive_loop(Responder& r, int fd, bool probe) {
  std::vector<uint8_t> buf(kDatagramMax);
  while (r.running.load()) {
    sockaddr_in from;
    socklen_t len = sizeof from;
    const ssize_t n = ::recvfrom(fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (!r.running.load()) break;
      continue;  // the receive time-out: look at the running flag again
    }
    if (probe) {
      handle_probe(r, reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(n), from);
    } else {
      handle_engine_datagram(r, buf.data(), static_cast<size_t>(n), from);
    }
  }
}

void set_timeout(int fd, int ms) {
  timeval tv;
  tv.tv_sec = ms / 1000;
  tv.tv_usec = (ms % 1000) * 1000;
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

void stop_locked_control() {
  Responder& r = responder();
  if (!r.running.exchange(false)) return;
  if (r.search_fd >= 0) ::shutdown(r.search_fd, SHUT_RDWR);
  if (r.probe_fd >= 0) ::shutdown(r.probe_fd, SHUT_RDWR);
  if (r.search_thread.joinable()) r.search_thread.join();
  if (r.probe_thread.joinable()) r.probe_thread.join();
  if (r.sender) r.sender->stop();
  std::lock_guard<std::mutex> lk(r.mu);
  r.sender.reset();
  if (r.search_fd >= 0) ::close(r.search_fd);
  if (r.probe_fd >= 0) ::close(r.probe_fd);
  r.search_fd = r.probe_fd = -1;
  for (auto& kv : r.reply_fds)
    if (kv.second >= 0) ::close(kv.second);
  r.reply_fds.clear();
  search_port_setting().store(0);
}

}  // namespace

Ports start(const Ports& wanted) {
  std::lock_guard<std::mutex> control(control_mutex());
  stop_locked_control();
  Responder& r = responder();
  Ports ports = wanted;
  // The search socket takes the loopback network's broadcasts on its port.
  const int sfd = open_udp(addr(kBroadcast), wanted.search, true);
  // The probe socket: the WS-Discovery group on the loopback interface only.
  const int pfd = open_udp(addr(kGroup), wanted.probe, true);
  if (sfd < 0 || pfd < 0) {
    if (sfd >= 0) ::close(sfd);
    if (pfd >= 0) ::close(pfd);
    std::fprintf(stderr, "qvsim netdev: cannot bind the search or probe port\n");
    return Ports();
  }
  ip_mreq m;
  m.imr_multiaddr.s_addr = addr(kGroup);
  m.imr_interface.s_addr = addr(kLoopback);
  ::setsockopt(pfd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &m, sizeof m);
  in_addr ifa;
  ifa.s_addr = addr(kLoopback);
  ::setsockopt(pfd, IPPROTO_IP, IP_MULTICAST_IF, &ifa, sizeof ifa);
  set_timeout(sfd, 200);
  set_timeout(pfd, 200);
  ports.search = local_port(sfd);
  ports.probe = local_port(pfd);
  {
    std::lock_guard<std::mutex> lk(r.mu);
    r.search_fd = sfd;
    r.probe_fd = pfd;
    r.ports = ports;
    r.sender.reset(new Strand());
  }
  r.running.store(true);
  r.search_thread = std::thread([&r, sfd] { receive_loop(r, sfd, false); });
  r.probe_thread = std::thread([&r, pfd] { receive_loop(r, pfd, true); });
  search_port_setting().store(ports.search);
  return ports;
}

void stop() {
  std::lock_guard<std::mutex> control(control_mutex());
  stop_locked_control();
}

bool running() { return responder().running.load(); }

int32_t add(const NetDevice& device) {
  Responder& r = responder();
  std::lock_guard<std::mutex> lk(r.mu);
  r.devices.push_back(device);
  return static_cast<int32_t>(r.devices.size() - 1);
}

int32_t add_model(DeviceId id, const NetDevice& base) {
  NetDevice d = base;
  d.model = id;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    if (Model* m = find_model(id)) {
      d.address = m->cfg.address;
      d.port = m->cfg.port;
      d.serial = m->cfg.serial;
      d.device_type = static_cast<uint8_t>(m->cfg.device_type);
    }
  }
  char mac[18];
  std::snprintf(mac, sizeof mac, "00:1A:2B:%02X:%02X:%02X", static_cast<unsigned>((id >> 16) & 0xFF),
                static_cast<unsigned>((id >> 8) & 0xFF), static_cast<unsigned>(id & 0xFF));
  if (base.mac == NetDevice().mac) d.mac = mac;
  return add(d);
}

void clear() {
  Responder& r = responder();
  std::lock_guard<std::mutex> lk(r.mu);
  r.devices.clear();
}

NetDevice get(int32_t index) {
  Responder& r = responder();
  std::lock_guard<std::mutex> lk(r.mu);
  if (index < 0 || static_cast<size_t>(index) >= r.devices.size()) return NetDevice();
  return r.devices[static_cast<size_t>(index)];
}

void set(int32_t index, const NetDevice& device) {
  Responder& r = responder();
  std::lock_guard<std::mutex> lk(r.mu);
  if (index >= 0 && static_cast<size_t>(index) < r.devices.size()) r.devices[static_cast<size_t>(index)] = device;
}

std::vector<NetDevice> devices() {
  Responder& r = responder();
  std::lock_guard<std::mutex> lk(r.mu);
  return r.devices;
}

Counters counters() {
  Counters c;
  c.searches = counts().searches.load();
  c.requests = counts().requests.load();
  c.probes = counts().probes.load();
  c.replies = counts().replies.load();
  c.matches = counts().matches.load();
  c.engine_received = counts().engine_received.load();
  c.recorder_values = counts().recorder_values.load();
  return c;
}

Bytes search_reply(const NetDevice& d) {
  constexpr uint32_t kBody = 164;
  constexpr uint32_t kExtension = 65;
  Bytes p(32 + kBody + kExtension, 0);
  p[0] = 0xB3;
  p[2] = kExtension;
  put_u32(p, 4, kBody);
  p[8] = d.device_type;
  p[16] = 2;
  p[20] = d.flags;
  put_u32(p, 32 + 24, addr(d.address.c_str()));
  put_u32(p, 32 + 28, addr(d.mask.c_str()));
  put_u32(p, 32 + 32, addr(d.gateway.c_str()));
  put_u16(p, 32 + 66, d.port);
  const size_t ext = 32 + kBody;
  put_text(p, ext, d.mac, 17);
  put_text(p, ext + 17, d.type_text, 16);
  put_text(p, ext + 33, d.serial, 32);
  return p;
}

std::string probe_match(const NetDevice& d, const std::string& relates_to) {
  std::string uuid = d.uuid;
  if (uuid.empty()) {
    std::string hex;
    for (char c : d.mac)
      if (c != ':') hex += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    uuid = "2419d68a-2dd2-21b2-a205-" + hex;
  }
  static std::atomic<uint32_t> sequence{1};
  char own_id[64];
  std::snprintf(own_id, sizeof own_id, "uuid:5f0e1d2c-0000-4000-8000-%012x", sequence.fetch_add(1));
  std::string s;
  s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
  s += "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\" "
       "xmlns:wsa=\"http://schemas.xmlsoap.org/ws/2004/08/addressing\" "
       "xmlns:d=\"http://schemas.xmlsoap.org/ws/2005/04/discovery\" "
       "xmlns:dn=\"http://www.onvif.org/ver10/network/wsdl\" "
       "xmlns:tds=\"http://www.onvif.org/ver10/device/wsdl\">";
  s += "<SOAP-ENV:Header><wsa:MessageID>";
  s += own_id;
  s += "</wsa:MessageID><wsa:RelatesTo>" + relates_to + "</wsa:RelatesTo>";
  s += "<wsa:To>http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous</wsa:To>";
  s += "<wsa:Action>http://schemas.xmlsoap.org/ws/2005/04/discovery/ProbeMatches</wsa:Action>";
  s += "</SOAP-ENV:Header><SOAP-ENV:Body><d:ProbeMatches><d:ProbeMatch>";
  s += "<wsa:EndpointReference><wsa:Address>urn:uuid:" + uuid + "</wsa:Address></wsa:EndpointReference>";
  s += "<d:Types>dn:NetworkVideoTransmitter tds:Device</d:Types>";
  s += "<d:Scopes>onvif://www.onvif.org/type/video_encoder onvif://www.onvif.org/name/" + d.name +
       " onvif://www.onvif.org/hardware/QVSIM onvif://www.onvif.org/location/</d:Scopes>";
  s += "<d:XAddrs>http://" + d.address + ":" + std::to_string(d.http_port) + "/onvif/device_service</d:XAddrs>";
  s += "<d:MetadataVersion>1</d:MetadataVersion></d:ProbeMatch></d:ProbeMatches></SOAP-ENV:Body>"
       "</SOAP-ENV:Envelope>";
  return s;
}

uint16_t engine_search_port() {
  const uint16_t p = search_port_setting().load();
  if (p != 0) return p;
  return env_port("QVSIM_SEARCH_PORT");
}

void set_engine_search_port(uint16_t port) { search_port_setting().store(port); }

void start_from_environment() {
  if (env_int("QVSIM_NETDEV", 0, 0, 1) != 1 || running()) return;
  Ports wanted;
  wanted.search = env_port("QVSIM_SEARCH_PORT");
  // The cameras listen where the host's probe goes.
  wanted.probe = env_port("QVNET_PROBE_PORT");
  if (wanted.probe == 0) wanted.probe = 3702;
  if (start(wanted).search == 0) return;
  clear();
  NetDevice recorder;
  recorder.camera = true;
  recorder.name = "QVSIM-Recorder";
  add_model(default_device(), recorder);
  for (int i = 1; i <= 2; ++i) {
    NetDevice cam;
    cam.mac = "00:1A:2B:00:01:0" + std::to_string(i);
    cam.type_text = "QVIPC";
    cam.device_type = 2;
    cam.serial = "QVSIM-IPC-000" + std::to_string(i);
    cam.address = "127.0.0." + std::to_string(20 + i);
    cam.port = static_cast<uint16_t>(5050 + i);
    cam.camera = true;
    cam.random_delay = true;
    cam.name = "QVSIM-Camera-" + std::to_string(i);
    add(cam);
  }
}

}  // namespace netdev

// ---- the engine's side -------------------------------------------------------------------

namespace {

struct EngineSearch {
  std::mutex mu;  // the socket's end: the thread closes it, stop shuts it down
  int fd = -1;
  std::thread thread;
  std::atomic<bool> stopping{false};
};

std::mutex& engine_searches_mutex() {
  static auto* m = new std::mutex();
  return *m;
}
std::map<intptr_t, std::shared_ptr<EngineSearch>>& engine_searches() {
  static auto* m = new std::map<intptr_t, std::shared_ptr<EngineSearch>>();
  return *m;
}
std::atomic<intptr_t> next_search_handle{1};

}  // namespace

intptr_t netdev_engine_send(qvdvr_packet_cb cb, void* user, const Bytes& datagram, bool stop_at_minus_one) {
  const uint16_t port = netdev::engine_search_port();
  if (!cb || port == 0) return 0;
  const int fd = netdev::open_udp(netdev::addr(netdev::kLoopback), 0, false);
  if (fd < 0) return 0;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
  netdev::set_timeout(fd, 100);
  auto search = std::make_shared<EngineSearch>();
  search->fd = fd;
  const intptr_t handle = next_search_handle.fetch_add(1);
  // Only ever to the loopback network's broadcast address.
  sockaddr_in to = netdev::sock_address(netdev::addr(netdev::kBroadcast), port);
  if (::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0) {
    ::close(fd);
    return 0;
  }
  std::shared_ptr<EngineSearch> s = search;
  search->thread = std::thread([s, cb, user, handle, stop_at_minus_one] {
    std::vector<uint8_t> buf(netdev::kDatagramMax);
    bool delivering = true;
    while (!s->stopping.load()) {
      sockaddr_in from;
      socklen_t len = sizeof from;
      const ssize_t n = ::recvfrom(s->fd, buf.data(), buf.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
      if (n < 0) continue;  // time-out or interruption: look at the flag again
      if (n == 0 && s->stopping.load()) break;
      ++netdev::counts().engine_received;
      if (!delivering) continue;
      const uint16_t port_be = from.sin_port;  // network order, as it came
      if (cb(handle, buf.data(), static_cast<int32_t>(n), &port_be, user) == -1 && stop_at_minus_one)
        delivering = false;
    }
    std::lock_guard<std::mutex> lk(s->mu);
    ::close(s->fd);
    s->fd = -1;
  });
  std::lock_guard<std::mutex> lk(engine_searches_mutex());
  engine_searches()[handle] = search;
  return handle;
}

void netdev_count_recorder_value() { ++netdev::counts().recorder_values; }

int32_t netdev_engine_stop(intptr_t handle) {
  std::shared_ptr<EngineSearch> search;
  {
    std::lock_guard<std::mutex> lk(engine_searches_mutex());
    auto it = engine_searches().find(handle);
    if (it == engine_searches().end()) return 0;
    search = it->second;
    engine_searches().erase(it);
  }
  {
    std::lock_guard<std::mutex> lk(search->mu);
    search->stopping.store(true);
    if (search->fd >= 0) ::shutdown(search->fd, SHUT_RDWR);
  }
  if (search->thread.get_id() == std::this_thread::get_id()) {
    search->thread.detach();  // stopped from its own callback: it ends after the callback
  } else {
    search->thread.join();  // no packet after this returns
  }
  return 1;
}

Bytes netdev_engine_datagram(uint8_t op, int32_t mode, const char* mac, const char* type, const char* text1,
                             const char* text2, const void* block, int32_t length) {
  Bytes d(kEngineDatagramSize, 0);
  d[0] = kEngineMagic;
  d[1] = op;
  qvbytes::put_u16(d, 2, static_cast<uint16_t>(mode));
  auto text = [&](size_t at, const char* s, size_t width) {
    if (s) std::memcpy(d.data() + at, s, strnlen(s, width - 1));
  };
  text(4, mac, 40);
  text(44, type, 40);
  text(84, text1, 32);
  text(116, text2, 32);
  if (block && length > 0) std::memcpy(d.data() + 148, block, std::min<size_t>(static_cast<size_t>(length), 164));
  return d;
}

}  // namespace qvsim
