// Snapshots through the public API against the snapshot stand-in: per-key delivery by
// the library's dispatcher (a real JPEG, its values, the result back to the device),
// the registry's rules, the host's own callback replacing the dispatcher until the next
// start, the channel per sub-index, refusal, logout; registrations changing while
// snapshots arrive.
#include <thread>

#include "alarm/snap_registry.h"
#include "core/manager.h"
#include "media/live_fixture.h"
#include "qvdvr/qvdvr_snapshot_sim.h"
#include "support/eventually.h"

namespace livetest {
namespace {

// Width and height from a JPEG's first start-of-frame marker; false when none.
bool JpegSize(const uint8_t* p, size_t n, uint32_t* w, uint32_t* h) {
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
  size_t at = 2;
  while (at + 9 < n) {
    if (p[at] != 0xFF) return false;
    const uint8_t marker = p[at + 1];
    const size_t len = static_cast<size_t>(p[at + 2]) << 8 | p[at + 3];
    if (marker >= 0xC0 && marker <= 0xC2) {
      *h = static_cast<uint32_t>(p[at + 5]) << 8 | p[at + 6];
      *w = static_cast<uint32_t>(p[at + 7]) << 8 | p[at + 8];
      return true;
    }
    at += 2 + len;
  }
  return false;
}

struct SnapRecorder {
  std::mutex m;
  std::condition_variable cv;
  struct Call {
    std::vector<uint8_t> jpeg;
    QVNET_USER channel, login, key, user;
  };
  std::vector<Call> calls;
  int32_t answer = 5;
  static int32_t QVNET_CALL Cb(QVNET_USER v1, QVNET_USER v2, QVNET_USER v3, QVNET_USER v4, QVNET_USER key,
                               QVNET_USER user) {
    auto* r = reinterpret_cast<SnapRecorder*>(user);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(v1);
    std::lock_guard<std::mutex> lock(r->m);
    r->calls.push_back(Call{std::vector<uint8_t>(p, p + v2), v3, v4, key, user});
    r->cv.notify_all();
    return r->answer;
  }
  bool Wait(size_t n, int ms = 10000) {
    std::unique_lock<std::mutex> lock(m);
    return cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return calls.size() >= n; });
  }
  size_t Count() {
    std::lock_guard<std::mutex> lock(m);
    return calls.size();
  }
  QVNET_USER User() { return reinterpret_cast<QVNET_USER>(this); }
};

QVNET_SNAP_PARAM Request(uint32_t channel, uint32_t key) {
  QVNET_SNAP_PARAM p{};
  p.dwParam[0] = channel;
  p.dwParam[9] = key;
  return p;
}

bool WaitDelivered(qvsim::DeviceId id, size_t n, int ms = 10000) {
  return qvtest::Eventually(
      [&] {
        size_t d = 0;
        for (auto& r : qvsim::snapshot_requests(id)) d += r.delivered;
        return d >= n;
      },
      ms);
}

class SnapshotTest : public LiveTest {
 protected:
  void TearDown() override {
    for (uint32_t key : {1u, 2u, 77u, 78u}) QVNET_IVA_SetSnapRevCallBack(nullptr, 0, key, FALSE);
    // Snapshot channels stay open in the engine until the next request or the logout.
    if (login != 0) QVNET_Logout(login);
    LiveTest::TearDown();
  }
};

TEST_F(SnapshotTest, ARegisteredKeyReceivesTheJpegAndItsResultGoesBack) {
  SnapRecorder rec;
  QVNET_IVA_SetSnapRevCallBack(&SnapRecorder::Cb, rec.User(), 77, TRUE);
  qvsim::SnapshotConfig cfg;
  cfg.width = 96;
  cfg.height = 64;
  qvsim::set_snapshot_config(device, cfg);
  ASSERT_TRUE(QVNET_SnapPicture(login, Request(2, 77)));
  ASSERT_TRUE(rec.Wait(1));
  ASSERT_TRUE(WaitDelivered(device, 1));
  const auto c = rec.calls[0];
  uint32_t w = 0, h = 0;
  ASSERT_TRUE(JpegSize(c.jpeg.data(), c.jpeg.size(), &w, &h));
  EXPECT_EQ(w, 96u);
  EXPECT_EQ(h, 64u);
  EXPECT_EQ(c.channel, 2u);
  EXPECT_EQ(c.login, static_cast<QVNET_USER>(login));
  EXPECT_EQ(c.key, 77u);
  EXPECT_EQ(c.user, rec.User());  // the registration's user word
  const auto reqs = qvsim::snapshot_requests(device);
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].result, 5);
  EXPECT_EQ(reqs[0].words[0], 2u);
}

TEST_F(SnapshotTest, TheRegistryKeepsTheLastPairAndRemovesOnlyWhatIsThere) {
  SnapRecorder a, b;
  QVNET_IVA_SetSnapRevCallBack(&SnapRecorder::Cb, a.User(), 1, TRUE);
  QVNET_IVA_SetSnapRevCallBack(&SnapRecorder::Cb, b.User(), 1, TRUE);  // the second pair stays
  QVNET_IVA_SetSnapRevCallBack(nullptr, 0, 2, FALSE);                  // absent: nothing changes
  b.answer = 9;
  ASSERT_TRUE(QVNET_SnapPicture(login, Request(0, 1)));
  ASSERT_TRUE(b.Wait(1));
  ASSERT_TRUE(WaitDelivered(device, 1));
  EXPECT_EQ(a.Count(), 0u);
  // A key without a registration: nobody is called and the device gets 0.
  ASSERT_TRUE(QVNET_SnapPicture(login, Request(1, 2)));
  ASSERT_TRUE(WaitDelivered(device, 2));
  EXPECT_EQ(qvsim::snapshot_requests(device)[1].result, 0);
  EXPECT_EQ(qvsim::snapshot_requests(device)[0].result, 9);
  // Removed: nothing more for that key.
  QVNET_IVA_SetSnapRevCallBack(nullptr, 0, 1, FALSE);
  ASSERT_TRUE(QVNET_SnapPicture(login, Request(0, 1)));
  ASSERT_TRUE(WaitDelivered(device, 3));
  EXPECT_EQ(b.Count(), 1u);
  EXPECT_EQ(IvaSnapRevCallBack(0, 0, 0, 0, 1, 0), 0);
}

TEST_F(SnapshotTest, TheHostsOwnCallbackReplacesTheDispatcherUntilTheNextInit) {
  SnapRecorder reg, own;
  QVNET_IVA_SetSnapRevCallBack(&SnapRecorder::Cb, reg.User(), 78, TRUE);
  QVNET_SetSnapRevCallBack(&SnapRecorder::Cb, own.User());
  ASSERT_TRUE(QVNET_SnapPicture(login, Request(0, 78)));
  ASSERT_TRUE(own.Wait(1));
  EXPECT_EQ(reg.Count(), 0u);
  EXPECT_EQ(own.calls[0].user, own.User());
  ASSERT_TRUE(QVNET_Init(nullptr, 0));  // installs the dispatcher again
  ASSERT_TRUE(QVNET_SnapPicture(login, Request(0, 78)));
  ASSERT_TRUE(reg.Wait(1));
  EXPECT_EQ(own.Count(), 1u);
  // A callback of nobody: the channel opens with none, pictures reach nobody.
  QVNET_SetSnapRevCallBack(nullptr, 0);
  ASSERT_TRUE(QVNET_SnapPicture(login, Request(0, 78)));
  const auto reqs = qvsim::snapshot_requests(device);
  ASSERT_EQ(reqs.size(), 3u);
  EXPECT_FALSE(reqs[2].had_callback);
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
}

TEST_F(SnapshotTest, OneChannelPerSubIndexRefusalAndLogout) {
  qvsim::SnapshotConfig cfg;
  cfg.answer = false;
  qvsim::set_snapshot_config(device, cfg);
  ASSERT_TRUE(QVNET_SnapPicture(login, Request(3, 1)));
  ASSERT_TRUE(QVNET_SnapPicture(login, Request(3, 1)));  // closes the first
  EXPECT_EQ(qvsim::open_channels(), 1);
  ASSERT_TRUE(QVNET_SnapPicture(login, Request(4, 1)));
  EXPECT_EQ(qvsim::open_channels(), 2);
  cfg.refuse = true;
  qvsim::set_snapshot_config(device, cfg);
  CManager::SetLastError(0);
  EXPECT_FALSE(QVNET_SnapPicture(login, Request(5, 1)));
  EXPECT_EQ(QVNET_GetLastError(), 0u);  // a refused channel records nothing
  EXPECT_FALSE(QVNET_SnapPicture(0, Request(5, 1)));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  SnapRecorder rec;
  QVNET_IVA_SetSnapRevCallBack(&SnapRecorder::Cb, rec.User(), 2, TRUE);
  EXPECT_TRUE(QVNET_Logout(login));
  EXPECT_EQ(qvsim::open_channels(), 0);  // the snapshot channels went with the login
  // The registration outlives the logout.
  login = Login(device);
  ASSERT_NE(login, 0);
  qvsim::set_snapshot_config(device, qvsim::SnapshotConfig());
  ASSERT_TRUE(QVNET_SnapPicture(login, Request(0, 2)));
  EXPECT_TRUE(rec.Wait(1));
}

TEST_F(SnapshotTest, RegistrationsChangingWhileSnapshotsArrive) {
  // A snapshot whose request a later one closed may still be in its callback when this
  // test ends: what the callback touches lives on.
  static SnapRecorder& rec = *new SnapRecorder();
  std::atomic<bool> stop{false};
  std::thread changer([&] {
    int i = 0;
    while (!stop) {
      QVNET_IVA_SetSnapRevCallBack(&SnapRecorder::Cb, rec.User(), 1, (++i % 2) != 0);
      std::this_thread::yield();
    }
  });
  for (uint32_t i = 0; i < 40; ++i) ASSERT_TRUE(QVNET_SnapPicture(login, Request(i % 4, 1)));
  EXPECT_TRUE(WaitDelivered(device, 1));
  stop = true;
  changer.join();
  QVNET_IVA_SetSnapRevCallBack(&SnapRecorder::Cb, rec.User(), 1, false);
}

}  // namespace
}  // namespace livetest
