// What the stand-in device does with the host's control requests as a device would:
// a key-frame request makes the next video frame of that stream an I frame, the flux
// limit bounds what its live streams send, and a serial channel's buffer holds a
// device's worth of bytes for a host that is slow to take them.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "common/qvav_frame.h"
#include "media/live_blocks.h"
#include "qvdvr/qvdvr_control_sim.h"
#include "qvdvr/qvdvr_media_sim.h"
#include "sim_fixture.h"

namespace simtest {
namespace {

// The frames of a live stream as the host receives them (one delivery per frame).
struct Frames {
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::pair<uint8_t, size_t>> video;  // frame type, frame bytes

  static int32_t QVDVR_CALL callback(qvdvr_chan*, const void* data, int32_t length, intptr_t, void* user) {
    auto* self = static_cast<Frames*>(user);
    if (data == nullptr || length < 24) return 1;
    const uint8_t type = static_cast<const uint8_t*>(data)[4];
    if (type != qvav::kTypeVideoI && type != qvav::kTypeVideoP) return 1;
    std::lock_guard<std::mutex> lk(self->m);
    self->video.emplace_back(type, static_cast<size_t>(length));
    self->cv.notify_all();
    return 1;
  }
  size_t count() {
    std::lock_guard<std::mutex> lk(m);
    return video.size();
  }
  bool wait_for(size_t n, int ms = 10000) {
    std::unique_lock<std::mutex> lk(m);
    return cv.wait_for(lk, std::chrono::milliseconds(ms), [&] { return video.size() >= n; });
  }
  std::vector<std::pair<uint8_t, size_t>> copy() {
    std::lock_guard<std::mutex> lk(m);
    return video;
  }
  // The bytes of the n video frames from index `from` on.
  size_t bytes(size_t from, size_t n) {
    std::lock_guard<std::mutex> lk(m);
    size_t sum = 0;
    for (size_t i = from; i < from + n && i < video.size(); ++i) sum += video[i].second;
    return sum;
  }
};

class DeviceControlSimTest : public SimTest {
 protected:
  qvdvr_chan* open_stream(qvdvr_dev* d, int32_t channel, int32_t subtype, Frames* frames) {
    LiveMediaBlock b;
    std::memset(&b, 0, sizeof b);
    b.callback = &Frames::callback;
    b.user = frames;
    b.nChannel = channel;
    b.nSubType = subtype;
    return d->fn->open_channel(d, chan_media, &b);
  }
  // A setup of the kind, answered before it returns; opened() runs as soon as the
  // device has taken the request (when open_channel returns).
  void setup(qvdvr_dev* d, uint32_t kind, uint32_t word8, uint8_t stream, uint16_t limit,
             const std::function<void()>& opened = nullptr) {
    Recorder r;
    qvdvr_setup_block b;
    std::memset(&b, 0, sizeof b);
    b.callback = Recorder::callback;
    b.user = &r;
    b.kind = kind;
    b.word8 = word8;
    b.args2.b[24] = stream;
    std::memcpy(&b.args2.b[26], &limit, sizeof limit);
    qvdvr_chan* c = d->fn->open_channel(d, chan_setup, &b);
    if (opened) opened();
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(r.wait_for(1));
    EXPECT_EQ(r.at(0).length, 1) << "accepted";
    c->fn->close(c);
  }
};

TEST_F(DeviceControlSimTest, AKeyFrameRequestMakesTheNextVideoFrameAnIFrame) {
  qvsim::MediaStreamConfig cfg;
  cfg.gop = 100000;  // no I frame of its own after the first
  cfg.audio = false;
  cfg.speed = 4;
  qvsim::set_media_stream(dev_id, -1, -1, cfg);
  qvdvr_dev* d = login();
  ASSERT_NE(d, nullptr);
  Frames asked, other;
  qvdvr_chan* a = open_stream(d, 2, 1, &asked);
  qvdvr_chan* o = open_stream(d, 2, 0, &other);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(o, nullptr);
  ASSERT_TRUE(asked.wait_for(3));
  ASSERT_TRUE(other.wait_for(3));

  size_t since = 0;
  const size_t otherSince = other.count();
  setup(d, 102, 2, 1, 0, [&] { since = asked.count(); });  // channel 2, sub-stream 1
  // Every frame that arrives after the device took the request follows the I frame,
  // but for the one that may have been in flight then.
  ASSERT_TRUE(asked.wait_for(since + 2));
  const auto got = asked.copy();
  size_t firstI = 0;
  for (size_t i = 1; i < got.size() && firstI == 0; ++i) firstI = got[i].first == qvav::kTypeVideoI ? i : 0;
  ASSERT_NE(firstI, 0u) << "no I frame after the request";
  EXPECT_LE(firstI, since + 1);
  // Then the stream goes on with P frames, and the other stream of the channel was
  // not asked.
  ASSERT_TRUE(other.wait_for(otherSince + 10));
  ASSERT_TRUE(asked.wait_for(since + 10));
  size_t iFrames = 0;
  for (const auto& f : asked.copy()) iFrames += f.first == qvav::kTypeVideoI ? 1 : 0;
  EXPECT_EQ(iFrames, 2u) << "the first frame and the asked one";
  for (const auto& f : other.copy()) iFrames += f.first == qvav::kTypeVideoI ? 1 : 0;
  EXPECT_EQ(iFrames, 3u) << "the other stream has only its first";
  a->fn->close(a);
  o->fn->close(o);
  logout_release(d);
}

TEST_F(DeviceControlSimTest, TheFluxLimitBoundsWhatTheStreamSends) {
  qvsim::MediaStreamConfig cfg;
  cfg.bit_rate = 2000000;
  cfg.gop = 25;
  cfg.frame_rate = 25;
  cfg.audio = false;
  cfg.speed = 8;
  qvsim::set_media_stream(dev_id, -1, -1, cfg);
  qvdvr_dev* d = login();
  ASSERT_NE(d, nullptr);
  Frames frames;
  qvdvr_chan* c = open_stream(d, 0, 0, &frames);
  ASSERT_NE(c, nullptr);
  // 25 frames are one second of the stream: any 25 in a row hold one I frame, and
  // each frame is within a fifth of its mean size.
  const double second = 25;
  ASSERT_TRUE(frames.wait_for(25));
  EXPECT_GE(frames.bytes(0, 25), 0.8 * cfg.bit_rate / 8);

  const uint16_t limitKbps = 256;
  setup(d, 20, 0, 0, limitKbps);
  size_t from = frames.count() + 1;  // past the frame that may have been in flight
  ASSERT_TRUE(frames.wait_for(from + static_cast<size_t>(second)));
  EXPECT_LE(frames.bytes(from, 25), 1.2 * limitKbps * 1000 / 8) << "at most the limit, headers included";

  setup(d, 20, 0, 0, 0);  // no limit any more
  from = frames.count() + 1;
  ASSERT_TRUE(frames.wait_for(from + 25));
  EXPECT_GE(frames.bytes(from, 25), 0.8 * cfg.bit_rate / 8);
  c->fn->close(c);
  logout_release(d);
}

// A host whose serial callback holds the first delivery until released.
struct SlowHost {
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  bool inside = false;
  std::string got;

  static int32_t QVDVR_CALL callback(qvdvr_chan*, const void* data, int32_t length, intptr_t, void* user) {
    auto* self = static_cast<SlowHost*>(user);
    std::unique_lock<std::mutex> lk(self->m);
    self->inside = true;
    self->cv.notify_all();
    self->cv.wait_for(lk, std::chrono::seconds(20), [self] { return self->release; });
    if (data != nullptr && length > 0) self->got.append(static_cast<const char*>(data), static_cast<size_t>(length));
    self->cv.notify_all();
    return 1;
  }
  bool wait_inside() {
    std::unique_lock<std::mutex> lk(m);
    return cv.wait_for(lk, std::chrono::seconds(10), [this] { return inside; });
  }
  void let_go() {
    std::lock_guard<std::mutex> lk(m);
    release = true;
    cv.notify_all();
  }
  bool wait_got(size_t n) {
    std::unique_lock<std::mutex> lk(m);
    return cv.wait_for(lk, std::chrono::seconds(20), [&] { return got.size() >= n; });
  }
};

qvdvr_chan* OpenSerial(qvdvr_dev* d, SlowHost* host) {
  qvdvr_transcom_block b;
  std::memset(&b, 0, sizeof b);
  b.callback = &SlowHost::callback;
  b.user = host;
  b.port_type = 1;
  return d->fn->open_channel(d, chan_transcom, &b);
}

TEST_F(DeviceControlSimTest, TheSerialBufferHoldsADevicesWorthAndLosesNothing) {
  qvdvr_dev* d = login();
  ASSERT_NE(d, nullptr);
  SlowHost host;
  qvdvr_chan* c = OpenSerial(d, &host);
  ASSERT_NE(c, nullptr);
  const int port = ::open(qvsim::transcom_port_name(c).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(port, 0);
  termios raw{};
  ASSERT_EQ(tcgetattr(port, &raw), 0);
  cfmakeraw(&raw);
  ASSERT_EQ(tcsetattr(port, TCSANOW, &raw), 0);

  // Far more than the buffer and the port's own queues hold, while the host takes
  // nothing: the device stops taking bytes and the writer waits.
  std::string sent(256 * 1024, '\0');
  for (size_t i = 0; i < sent.size(); ++i) sent[i] = static_cast<char>('a' + i % 26);
  std::atomic<size_t> written{0};
  std::thread writer([&] {
    while (written < sent.size()) {
      const ssize_t n = ::write(port, sent.data() + written, sent.size() - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
  });
  ASSERT_TRUE(host.wait_inside());
  ASSERT_TRUE(Eventually([&] { return qvsim::transcom_held(c) == qvsim::kTransComBuffer || written == sent.size(); }));
  EXPECT_LT(written.load(), sent.size()) << "the device took everything the port had";
  EXPECT_LE(qvsim::transcom_held(c), qvsim::kTransComBuffer);

  // Once the host takes them, every byte arrives, in order, and the buffer never
  // held more than its size.
  host.let_go();
  ASSERT_TRUE(host.wait_got(sent.size()));
  writer.join();
  EXPECT_EQ(host.got, sent);
  size_t peak = 0;
  qvsim::transcom_held(c, &peak);
  EXPECT_EQ(peak, qvsim::kTransComBuffer);
  ::close(port);
  c->fn->close(c);
  logout_release(d);
}

TEST_F(DeviceControlSimTest, TheLoopbackPlugRefusesASendTheBufferHasNoRoomFor) {
  ::setenv("QVSIM_SERIAL_ECHO", "1", 1);
  qvdvr_dev* d = login();
  ASSERT_NE(d, nullptr);
  SlowHost host;
  qvdvr_chan* c = OpenSerial(d, &host);
  ::unsetenv("QVSIM_SERIAL_ECHO");
  ASSERT_NE(c, nullptr);
  const std::string piece(1000, 'p');
  qvdvr_buffer buffer{piece.data(), static_cast<int32_t>(piece.size())};
  ASSERT_EQ(c->fn->control(c, 1, &buffer), 1);
  ASSERT_TRUE(host.wait_inside());
  // The host holds the first piece: the buffer fills, then a send is refused whole.
  size_t taken = piece.size();
  int32_t refused = 0;
  for (int i = 0; i < 8; ++i) {
    if (c->fn->control(c, 1, &buffer) == 1) {
      taken += piece.size();
    } else {
      ++refused;
    }
  }
  EXPECT_LE(taken, qvsim::kTransComBuffer);
  EXPECT_GT(refused, 0);
  size_t peak = 0;
  qvsim::transcom_held(c, &peak);
  EXPECT_EQ(peak, taken);
  host.let_go();
  ASSERT_TRUE(host.wait_got(taken));
  EXPECT_EQ(host.got, std::string(taken, 'p'));
  // With room again, a send is taken.
  ASSERT_TRUE(Eventually([&] { return qvsim::transcom_held(c) == 0; }));
  EXPECT_EQ(c->fn->control(c, 1, &buffer), 1);
  ASSERT_TRUE(host.wait_got(taken + piece.size()));
  c->fn->close(c);
  logout_release(d);
}

}  // namespace
}  // namespace simtest
