// Stream numbers and sub-connection ports are 32-bit words that wrap: a channel near
// the top of the range, or a connection record whose port is near it, must open the
// stream with the wrapped word instead of overflowing a signed sum.
#include <climits>

#include "live_fixture.h"

namespace livetest {
namespace {

int32_t Wrapped(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

TEST_F(LiveTest, StreamNumberOfAChannelAtTheTopOfTheRangeWraps) {
  struct Case {
    int32_t channel, kind, subType;
  };
  const Case cases[] = {{INT32_MAX, 3, 1}, {INT32_MAX - 5, 5, 3}, {INT32_MIN, 4, 2}};
  const int32_t count = qvsim::device_config(device).channels;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    qvsim::set_media_stream(device, -1, -1, ShortStream(1));
    const size_t before = qvsim::media_opens(device).size();
    // The device has no such channel and refuses it; the open it was asked for
    // carries the wrapped number.
    EXPECT_EQ(QVNET_RealPlayEx(login, c.channel, nullptr, c.kind), 0);
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_OPEN_CHANNEL);
    const auto opens = qvsim::media_opens(device);
    ASSERT_EQ(opens.size(), before + 1);
    EXPECT_EQ(opens.back().conn_id, Wrapped(int64_t{count} * c.subType + c.channel + 1));
    EXPECT_EQ(opens.back().word436, c.subType);
  }
}

TEST_F(LiveTest, SubConnectionPortNearTheTopOfTheRangeWraps) {
  struct Row {
    int32_t port1;
    int32_t channel;
  };
  const Row rows[] = {{INT32_MAX, 3}, {INT32_MAX - 1, 2}, {INT32_MAX - 14, 15}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.port1);
    qvdvr_conn_info ci{};
    std::snprintf(ci.address1, sizeof ci.address1, "%s", "10.1.1.1");
    ci.port1 = r.port1;
    ci.conn_type = 2;
    qvsim::Bytes b(sizeof ci);
    std::memcpy(b.data(), &ci, sizeof ci);
    qvsim::set_attribute(device, info_conn_info, b);
    qvsim::set_media_stream(device, -1, -1, ShortStream(1));
    const size_t before = qvsim::media_opens(device).size();
    const QVNET_HANDLE h = QVNET_RealPlay(login, r.channel, nullptr);
    ASSERT_NE(h, 0);
    const auto opens = qvsim::media_opens(device);
    ASSERT_EQ(opens.size(), before + 1);
    EXPECT_EQ(opens.back().port, Wrapped(int64_t{r.port1} + r.channel));
    EXPECT_EQ(opens.back().address, "10.1.1.1");
    EXPECT_TRUE(QVNET_StopRealPlay(h));
  }
}

}  // namespace
}  // namespace livetest
