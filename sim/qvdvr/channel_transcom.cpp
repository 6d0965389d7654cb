// The transparent serial channel (chan_transcom): the device's serial port is a
// pseudo-terminal. Bytes the host sends are written to it, so they appear on its
// other end; bytes written at the other end are relayed to the host through the
// device's serial buffer of kTransComBuffer bytes.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "qvdvr/control_state.h"

namespace qvsim {

namespace {

// The device's serial buffer: bytes of the port (or of its loopback plug) that wait
// for the host.
struct SerialBuffer {
  std::mutex mu;
  std::condition_variable room;
  size_t held = 0;
  size_t peak = 0;  // the most it held at once
};

struct PortInfo {
  std::string name;
  Bytes settings;
  std::shared_ptr<SerialBuffer> buffer;
};

std::map<qvdvr_chan*, PortInfo>& ports() {
  static auto* m = new std::map<qvdvr_chan*, PortInfo>();
  return *m;
}

class TransComChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    if (!copy_block(block, &b_, "serial")) return false;
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return false;
    if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
      ::close(master_);
      master_ = -1;
      return false;
    }
    char name[128] = {};
    if (ptsname_r(master_, name, sizeof name) != 0) {
      ::close(master_);
      master_ = -1;
      return false;
    }
    termios raw{};
    if (tcgetattr(master_, &raw) == 0) {
      cfmakeraw(&raw);
      tcsetattr(master_, TCSANOW, &raw);
    }
    // A send the port cannot take now is refused rather than waited for.
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL, 0) | O_NONBLOCK);
    // The device keeps its end of the port open, so the other end may come and go.
    slave_keep_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_keep_ >= 0 && tcgetattr(slave_keep_, &raw) == 0) {
      cfmakeraw(&raw);
      tcsetattr(slave_keep_, TCSANOW, &raw);
    }
    {
      std::lock_guard<std::mutex> lk(sim_mutex());
      PortInfo info;
      info.name = name;
      info.settings = {b_.port_type, b_.baud, b_.data_bits, b_.stop_bits, b_.parity};
      info.buffer = buffer_;
      ports()[&ch] = info;
    }
    Channel* c = &ch;
    reader_ = std::thread([this, c] { Read(c); });
    return true;
  }

  int32_t control(Channel& ch, int32_t command, void* arg) override {
    if (!arg || master_ < 0 || command != b_.port_type) return 0;
    const qvdvr_buffer* buffer = static_cast<const qvdvr_buffer*>(arg);
    if (buffer->length < 0 || (buffer->length > 0 && !buffer->data)) return 0;
    if (echo_) {
      // The plug sends the bytes straight back: a send the buffer has no room for is
      // refused whole.
      const size_t length = static_cast<size_t>(buffer->length);
      if (!Take(length)) return 0;
      const uint8_t* d = static_cast<const uint8_t*>(buffer->data);
      Bytes data(d, d + length);
      Channel* c = &ch;
      ch.post(5, [this, c, data] { Relay(c, data); });
      return 1;
    }
    const uint8_t* p = static_cast<const uint8_t*>(buffer->data);
    int32_t left = buffer->length;
    while (left > 0) {
      const ssize_t n = ::write(master_, p, static_cast<size_t>(left));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return 0;  // the port's buffer is full: what did not go is refused
      p += n;
      left -= static_cast<int32_t>(n);
    }
    return 1;
  }

  void closed(Channel& ch) override {
    stop_ = true;
    buffer_->room.notify_all();
    if (reader_.joinable()) reader_.join();
    if (slave_keep_ >= 0) ::close(slave_keep_);
    if (master_ >= 0) ::close(master_);
    master_ = slave_keep_ = -1;
    std::lock_guard<std::mutex> lk(sim_mutex());
    ports().erase(&ch);
  }

  ~TransComChannel() override {
    stop_ = true;
    buffer_->room.notify_all();
    if (reader_.joinable()) reader_.join();
    if (slave_keep_ >= 0) ::close(slave_keep_);
    if (master_ >= 0) ::close(master_);
  }

 private:
  // Room for length more bytes in the serial buffer: taken, or false.
  bool Take(size_t length) {
    std::lock_guard<std::mutex> lk(buffer_->mu);
    if (length > kTransComBuffer - buffer_->held) return false;
    buffer_->held += length;
    buffer_->peak = std::max(buffer_->peak, buffer_->held);
    return true;
  }
  // Bytes handed to the host leave the buffer.
  void Give(size_t length) {
    {
      std::lock_guard<std::mutex> lk(buffer_->mu);
      buffer_->held -= std::min(length, buffer_->held);
    }
    buffer_->room.notify_all();
  }

  void Relay(Channel* c, const Bytes& data) {
    if (b_.callback) c->invoke(b_.callback, data.data(), static_cast<int32_t>(data.size()), 0, b_.user);
    Give(data.size());
  }

  // Takes from the port what the serial buffer has room for; while it is full the
  // port is not read, so its other end waits, and nothing is lost.
  void Read(Channel* c) {
    while (!stop_) {
      size_t room;
      {
        std::unique_lock<std::mutex> lk(buffer_->mu);
        buffer_->room.wait_for(lk, std::chrono::milliseconds(20),
                               [&] { return stop_.load() || buffer_->held < kTransComBuffer; });
        room = kTransComBuffer - buffer_->held;
      }
      if (stop_ || room == 0) continue;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN)) continue;
      uint8_t buffer[512];
      const ssize_t n = ::read(master_, buffer, std::min(room, sizeof buffer));
      if (n <= 0) continue;
      Take(static_cast<size_t>(n));  // room was there: only this thread fills it
      Bytes data(buffer, buffer + n);
      c->post(0, [this, c, data] { Relay(c, data); });
    }
  }

  qvdvr_transcom_block b_{};
  // QVSIM_SERIAL_ECHO=1: every port has a loopback plug.
  const bool echo_ = env_int("QVSIM_SERIAL_ECHO", 0, 0, 1) == 1;
  int master_ = -1;
  int slave_keep_ = -1;
  std::atomic<bool> stop_{false};
  std::shared_ptr<SerialBuffer> buffer_ = std::make_shared<SerialBuffer>();
  std::thread reader_;
};
QVSIM_CHANNEL_HANDLER(chan_transcom, TransComChannel);

}  // namespace

std::string transcom_port_name(qvdvr_chan* channel) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto it = ports().find(channel);
  return it == ports().end() ? std::string() : it->second.name;
}

size_t transcom_held(qvdvr_chan* channel, size_t* peak) {
  if (peak != nullptr) *peak = 0;
  std::shared_ptr<SerialBuffer> buffer;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    auto it = ports().find(channel);
    if (it == ports().end()) return 0;
    buffer = it->second.buffer;
  }
  std::lock_guard<std::mutex> lk(buffer->mu);
  if (peak != nullptr) *peak = buffer->peak;
  return buffer->held;
}

Bytes transcom_settings(qvdvr_chan* channel) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto it = ports().find(channel);
  return it == ports().end() ? Bytes() : it->second.settings;
}

}  // namespace qvsim
