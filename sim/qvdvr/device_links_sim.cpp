// Device links over real TCP on 127.0.0.1: the listener a device opens for a file
// transfer (it writes what arrives to a file), the connection it makes out to a
// registration server, and the engine's plain connections to such a listener.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "common/text_lines.h"
#include "qvdvr/control_state.h"
#include "qvdvr/device_links.h"

namespace qvsim {

namespace {

using qvtext::line;

// One entry in the connection table, in one of two forms. A transfer listener has listen_fd, port,
// path and a reader thread running Receive; an outgoing link has only address, port and peer_fd,
// with no thread, file or byte count. While the reader runs, it alone touches peer_fd, so other
// threads may look only at the atomics and at fields set before it started.
struct Link {
  DeviceId device = 0;
  int listen_fd = -1;   // transfer listener
  int peer_fd = -1;     // accepted transfer connection, or the outgoing connection
  uint16_t port = 0;
  std::string address;  // outgoing: the server
  bool outgoing = false;
  bool registered = false;
  std::string path;
  std::atomic<int64_t> received{0};
  std::atomic<bool> stop{false};
  std::thread reader;
};

// lock guards both maps and both counters, and is held only briefly: connecting, sending and
// joining a reader happen outside it. Handles start at 1 << 30 to stay apart from the small
// serials eng_connect gives its plain connections, since eng_send and eng_disconnect look a handle
// up here first.
struct Links {
  std::mutex lock;
  std::map<int32_t, std::shared_ptr<Link>> by_id;
  std::map<intptr_t, int> engine_fds;  // engine connection handle -> socket
  int32_t next_id = 200;
  intptr_t next_handle = intptr_t(1) << 30;
};

Links& links() {
  static auto* l = new Links();  // never destroyed: reader threads may outlive main
  return *l;
}

// Reader thread of a transfer listener. It serves one peer at a time; when that peer closes, it
// goes back to accepting, and the next peer's bytes follow in the same file. The shared_ptr taken
// by value keeps the Link alive until the thread ends.
void Receive(std::shared_ptr<Link> link) {
  FILE* out = std::fopen(link->path.c_str(), "wb");
  while (!link->stop) {
    if (link->peer_fd < 0) {
      pollfd p{link->listen_fd, POLLIN, 0};
      // The 20 ms limit is what lets the loop see stop soon; with an endless poll, the join in
      // CloseLink could hang on an idle connection.
      if (::poll(&p, 1, 20) <= 0) continue;
      link->peer_fd = ::accept(link->listen_fd, nullptr, nullptr);
      continue;
    }
    pollfd p{link->peer_fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::recv(link->peer_fd, buffer, sizeof buffer, 0);
    // 0 is an orderly close by the peer and a negative value an error; both just drop this peer
    // and leave the listener open.
    if (n <= 0) {
      ::close(link->peer_fd);
      link->peer_fd = -1;
      continue;
    }
    if (out) {
      std::fwrite(buffer, 1, static_cast<size_t>(n), out);
      // Flushed before received grows, so a caller that sees the count can already read those
      // bytes from the file. If the file could not be opened, the bytes are still counted.
      std::fflush(out);
    }
    link->received += n;
  }
  if (out) std::fclose(out);
}

// Returns a connected blocking socket, or -1. The address must be a numeric IPv4 text; host names
// are not resolved.
int ConnectTcp(const std::string& address, uint16_t port, int32_t timeout_ms) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1) return -1;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  const int flags = fcntl(fd, F_GETFL, 0);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  int r = ::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  // The socket is non-blocking during connect so that the wait can be limited; a timeout of 0 or
  // less becomes 1000 ms. A writable socket only means the attempt is over, so SO_ERROR tells
  // whether it succeeded. After a timeout r is still -1 and the socket is closed.
  if (r != 0 && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, timeout_ms > 0 ? timeout_ms : 1000) == 1) {
      int err = 0;
      socklen_t len = sizeof err;
      getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
      r = err == 0 ? 0 : -1;
    }
  }
  if (r != 0) {
    ::close(fd);
    return -1;
  }
  // Back to blocking mode, which the send loop in links_send relies on.
  fcntl(fd, F_SETFL, flags);
  return fd;
}

// The order matters: the reader is stopped and joined before its descriptors are closed, or it
// could poll a number the system has already given to another socket. Outgoing links have no
// thread, hence the joinable test.
void CloseLink(const std::shared_ptr<Link>& link) {
  link->stop = true;
  if (link->reader.joinable()) link->reader.join();
  if (link->peer_fd >= 0) ::close(link->peer_fd);
  if (link->listen_fd >= 0) ::close(link->listen_fd);
  link->peer_fd = link->listen_fd = -1;
}

TextReply Open(DeviceId id, const std::string& body) {
  std::shared_ptr<Link> link = std::make_shared<Link>();
  link->device = id;
  int32_t conn = 0;
  {
    std::lock_guard<std::mutex> lk(links().lock);
    // Taken first because the file name contains it; an open that fails afterwards still uses up
    // its number.
    conn = links().next_id++;
  }
  if (body == "0") {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    // Port 0 lets the system choose a free port, and getsockname reads back which one, for the
    // reply and for links_connect.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd, 1) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
      if (fd >= 0) ::close(fd);
      return {-1, "", 0};
    }
    link->listen_fd = fd;
    link->port = ntohs(sa.sin_port);
    const char* tmp = std::getenv("TMPDIR");
    link->path = std::string(tmp && *tmp ? tmp : "/tmp") + "/qvsim_received_" + std::to_string(::getpid()) + "_" +
                 std::to_string(conn) + ".bin";
    // listen_fd and path must be set before this line, as the thread uses them at once.
    link->reader = std::thread(Receive, link);
    std::lock_guard<std::mutex> lk(links().lock);
    links().by_id[conn] = link;
    return {0, line("ConnectionID", conn) + line("IP", "127.0.0.1") + line("Port", link->port), 0};
  }
  // "Port\r\n<address>\r\n<port>": connect out to the server.
  const size_t a = body.find("\r\n");
  // For "Port", CRLF, a 9-character address, CRLF and the port, a is 4 and b is 15: the address is
  // 15 - 4 - 2 = 9 characters from offset 6, and the port text starts at 17. A body without the
  // second line break is refused.
  const size_t b = a == std::string::npos ? a : body.find("\r\n", a + 2);
  if (body.compare(0, a, "Port") != 0 || b == std::string::npos) return {-1, "", 0};
  link->outgoing = true;
  link->address = body.substr(a + 2, b - a - 2);
  link->port = static_cast<uint16_t>(std::atoi(body.c_str() + b + 2));
  // A failed connect does not fail the request: the link is stored with peer_fd -1, and responder
  // 267 then reports it as "Connecting".
  link->peer_fd = ConnectTcp(link->address, link->port, 500);
  std::lock_guard<std::mutex> lk(links().lock);
  links().by_id[conn] = link;
  return {0, line("ConnectionID", conn), 0};
}

std::shared_ptr<Link> Find(int32_t id) {
  std::lock_guard<std::mutex> lk(links().lock);
  auto it = links().by_id.find(id);
  return it == links().by_id.end() ? nullptr : it->second;
}

// The connection a request names by its decimal number; -1 for a number no
// connection id can be (negative or beyond 32 bits signed), which finds none.
int32_t ConnectionOf(const char* text) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  // Text after the digits is ignored, so a number followed by a line break is fine. strtoll caps a
  // number too long for it at the largest value, which the range test also turns away.
  if (end == text || v < 0 || v > INT32_MAX) return -1;
  return static_cast<int32_t>(v);
}

}  // namespace

intptr_t links_connect(const char* address, uint16_t port, int32_t timeout_ms) {
  if (!address) return 0;
  bool ours = false;
  {
    std::lock_guard<std::mutex> lk(links().lock);
    // Only the port is compared, not the address, and outgoing links do not count, as their port
    // is the server's.
    for (auto& kv : links().by_id)
      if (!kv.second->outgoing && kv.second->port == port) ours = true;
  }
  if (!ours) return 0;
  const int fd = ConnectTcp(address, port, timeout_ms);
  if (fd < 0) return -1;
  std::lock_guard<std::mutex> lk(links().lock);
  const intptr_t h = links().next_handle++;
  links().engine_fds[h] = fd;
  return h;
}

int32_t links_send(intptr_t handle, const void* buffer, int32_t length, bool* ours) {
  int fd = -1;
  {
    std::lock_guard<std::mutex> lk(links().lock);
    auto it = links().engine_fds.find(handle);
    *ours = it != links().engine_fds.end();
    if (!*ours) return -1;
    fd = it->second;
  }
  if (length < 0 || (length > 0 && !buffer)) return -1;
  const char* p = static_cast<const char*>(buffer);
  int32_t left = length;
  while (left > 0) {
    // Sent outside the lock, so a full socket buffer does not hold up other links. MSG_NOSIGNAL
    // turns a closed peer into an error return instead of a SIGPIPE that would end the process. A
    // failure midway returns -1 even though part has gone out.
    const ssize_t n = ::send(fd, p, static_cast<size_t>(left), MSG_NOSIGNAL);
    if (n <= 0) return -1;
    p += n;
    left -= static_cast<int32_t>(n);
  }
  return length;
}

bool links_disconnect(intptr_t handle) {
  std::lock_guard<std::mutex> lk(links().lock);
  auto it = links().engine_fds.find(handle);
  if (it == links().engine_fds.end()) return false;
  ::close(it->second);
  links().engine_fds.erase(it);
  return true;
}

void enable_device_links(DeviceId id) {
  set_text_responder(id, 277, [id](const std::string& body) { return Open(id, body); });
  set_text_responder(id, 280, [](const std::string&) { return TextReply{0, "Result:OK\r\n", 0}; });
  set_text_responder(id, 278, [](const std::string& body) {
    const bool text = body.rfind("Port\r\n", 0) == 0;
    // The number may follow a "Port" line, whose six characters are skipped.
    const int32_t conn = ConnectionOf(body.c_str() + (text ? 6 : 0));
    std::shared_ptr<Link> link = Find(conn);
    if (!link) return TextReply{-1, "", 0};
    // Called without the table lock, as it waits for the reader. The entry goes afterwards, and
    // received_file and received_bytes then no longer know the id.
    CloseLink(link);
    std::lock_guard<std::mutex> lk(links().lock);
    links().by_id.erase(conn);
    return TextReply{0, "", 0};
  });
  set_text_responder(id, 267, [](const std::string& body) {
    std::shared_ptr<Link> link = Find(ConnectionOf(body.c_str()));
    if (!link || !link->outgoing) return TextReply{-1, "", 0};
    const char* state = link->peer_fd >= 0 ? "Success" : "Connecting";
    return TextReply{0, line("Addr", link->address) + line("port", link->port) + line("State", state), 0};
  });
  set_text_responder(id, 268, [](const std::string& body) {
    std::shared_ptr<Link> link = Find(ConnectionOf(body.c_str()));
    if (!link || !link->outgoing) return TextReply{-1, "", 0};
    link->registered = true;
    return TextReply{0, "", 0};
  });
  set_text_responder(id, 266, [id](const std::string&) {
    std::string ids, states;
    std::lock_guard<std::mutex> lk(links().lock);
    for (auto& kv : links().by_id) {
      if (!kv.second->outgoing || kv.second->device != id) continue;
      // All ids come first, then all states, so the two lists match by position: with links 200
      // and 203, the second RegState line belongs to 203.
      ids += line("ConnectionID", kv.first);
      states += line("RegState", kv.second->registered ? "Success" : "None");
    }
    return TextReply{0, ids + states, 0};
  });
}

std::string received_file(int32_t connection_id) {
  std::shared_ptr<Link> link = Find(connection_id);
  return link ? link->path : std::string();
}

// -1 for an unknown id; an outgoing link stays at 0, since only Receive counts.
int64_t received_bytes(int32_t connection_id) {
  std::shared_ptr<Link> link = Find(connection_id);
  return link ? link->received.load() : -1;
}

int32_t open_links() {
  std::lock_guard<std::mutex> lk(links().lock);
  return static_cast<int32_t>(links().by_id.size());
}

}  // namespace qvsim
