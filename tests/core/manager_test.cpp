// The manager and the library's start and stop, through the public API against the
// stand-in engine: nesting, what survives a stop, start failures and the state they
// leave, the P2P server of InitEx, the logged-in device list, the request sequence,
// the connection settings and callback setters, and starts racing stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/manager.h"
#include "platform/os_codepage.h"
#include "fake_login_device.h"
#include "media/snap_picture.h"
#include "platform/debug_output.h"
#include "qvdvr/qvdvr_sim.h"
#include "qvnetsdk.h"
#include "support/eventually.h"

namespace {

using qvtest::FakeLoginDevice;

// Exercises one process-wide manager through starts, stops, settings and its device list, then
// looks at its state and at the simulator's call counts. ManagerTest brings the start count to
// zero around each test and clears the hooks, because the manager outlives them. Test hooks make a
// chosen start or stop step fail, record the order of steps, or run code inside a worker's tick.
// The sequence and construction tests build their own CManager instead. The callbacks here are
// told apart by address, which is how a test sees whose registration is in force.
void QVNET_CALL DisconnectA(QVNET_HANDLE, const char*, int32_t, QVNET_USER) {}
void QVNET_CALL DisconnectB(QVNET_HANDLE, const char*, int32_t, QVNET_USER) {}
void QVNET_CALL Reconnect(QVNET_HANDLE, const char*, int32_t, QVNET_USER) {}
void QVNET_CALL SubConn(int32_t, int32_t, int32_t, QVNET_HANDLE, QVNET_USER) {}
void QVNET_CALL HeartBeat(QVNET_HANDLE, const char*, const char*, QVNET_USER) {}
QVNET_BOOL QVNET_CALL Message(int32_t, QVNET_HANDLE, const char*, uint32_t, const char*, int32_t, QVNET_USER) {
  return TRUE;
}
void QVNET_CALL Draw(QVNET_HANDLE, QVNET_HANDLE, void*, QVNET_USER) {}
int32_t QVNET_CALL SnapDispatcher(QVNET_USER, QVNET_USER, QVNET_USER, QVNET_USER, QVNET_USER, QVNET_USER) {
  return 0;
}
int32_t QVNET_CALL HostSnap(QVNET_USER, QVNET_USER, QVNET_USER, QVNET_USER, QVNET_USER, QVNET_USER) { return 0; }

// Every test starts and ends with the library stopped, no test hook and a fresh
// stand-in engine.
class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvsim::reset();
    Stop();
  }
  // The stop comes first, while the hooks are still in place; the settings are then put back by
  // hand because the manager is shared by later tests.
  void TearDown() override {
    Stop();
    CManager& m = GetManager();
    m.SetStartFailureForTest("");
    m.SetStopFailureForTest("");
    m.SetLifecycleTraceForTest(nullptr);
    // A stop keeps the message, draw and sub-connection callbacks, so without these calls they
    // would carry over into the next test.
    m.SetMessCallBack(nullptr, 0);
    m.SetDrawCallBack(nullptr, 0);
    m.SetSubConnCallBack(nullptr, 0);
    m.m_nWaitTime = CManager::kDefaultWaitTime;
    m.m_nTryTimes = CManager::kDefaultTryTimes;
    CSnapPicture::SetLibraryDispatcher(nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(qvsim::violations().empty()) << qvsim::violations().front();
    qvsim::reset();
  }
  // Starts nest, so one cleanup is not enough after a test that started the library twice or ended
  // early; the loop runs until the count is zero.
  static void Stop() {
    while (GetManager().GetInitRefCount() > 0) QVNET_Cleanup();
  }
  // The library is fully started, or fully stopped.
  static void ExpectStarted() {
    CManager& m = GetManager();
    EXPECT_NE(m.GetEngine(), nullptr);
    EXPECT_NE(m.m_pFrameSplitter, nullptr);
    // The three workers are the event, poll and devevent6 threads that the start trace lists last.
    EXPECT_EQ(m.GetRunningWorkerCount(), 3);
    EXPECT_TRUE(qvsim::engine_initialised());
  }
  static void ExpectStopped() {
    CManager& m = GetManager();
    EXPECT_EQ(m.GetInitRefCount(), 0);
    EXPECT_EQ(m.GetEngine(), nullptr);
    EXPECT_EQ(m.m_pFrameSplitter, nullptr);
    EXPECT_EQ(m.GetRunningWorkerCount(), 0);
    // The thread handles are checked besides the running count, since a worker could have ended
    // while its handle was still kept.
    EXPECT_FALSE(m.m_thrEvent.IsValid() || m.m_thrPoll.IsValid() || m.m_thrDevEvent6.IsValid());
    EXPECT_FALSE(qvsim::engine_initialised());
  }
};

TEST_F(ManagerTest, VersionIsKnownBeforeInit) {
  ASSERT_EQ(GetManager().GetInitRefCount(), 0);
  EXPECT_EQ(QVNET_GetSDKVersion(), 0x021A0402u);
}

// The first Init and the last Cleanup do the real work; calls in between move only the count. The
// simulator's init and uninit counters show which calls reached the engine.
TEST_F(ManagerTest, NestedInitStartsOnceAndTheLastCleanupStops) {
  ASSERT_TRUE(QVNET_Init(&DisconnectA, 11));
  ExpectStarted();
  ASSERT_TRUE(QVNET_Init(&DisconnectB, 22));  // only raises the count
  EXPECT_EQ(GetManager().GetInitRefCount(), 2);
  EXPECT_EQ(qvsim::calls("init"), 1);

  QVNET_DISCONNECT_CALLBACK fn = nullptr;
  QVNET_USER user = 0;
  GetManager().GetDisConnectCallBack(&fn, &user);
  // The nested Init passed DisconnectB and 22, yet the first pair stays: a start that just raises
  // the count does not replace the callback.
  EXPECT_EQ(fn, &DisconnectA);
  EXPECT_EQ(user, 11u);

  QVNET_Cleanup();
  EXPECT_EQ(GetManager().GetInitRefCount(), 1);
  ExpectStarted();
  EXPECT_EQ(qvsim::calls("uninit"), 0);

  QVNET_Cleanup();
  ExpectStopped();
  EXPECT_EQ(qvsim::calls("uninit"), 1);
  EXPECT_EQ(qvsim::calls("cleanup"), 1);
  EXPECT_EQ(QVNET_GetLastError(), 0u);

  // A later start begins again with a new engine object.
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  ExpectStarted();
  // Three Init calls have been made by now, but the nested one did not reach the engine, so the
  // simulator counts two.
  EXPECT_EQ(qvsim::calls("init"), 2);
}

TEST_F(ManagerTest, ExtraCleanupsKeepTheCountAtZero) {
  // The count must stop at zero. If these two calls took it to -2, the Init below would give -1
  // instead of the expected 1.
  QVNET_Cleanup();
  QVNET_Cleanup();
  EXPECT_EQ(QVNET_GetLastError(), 0u);
  ExpectStopped();
  // One start must still start and one stop must still stop.
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  EXPECT_EQ(GetManager().GetInitRefCount(), 1);
  ExpectStarted();
  QVNET_Cleanup();
  ExpectStopped();
}

// Six callbacks are registered with user words 1 to 6, and one stop splits them into two groups of
// three. The user word is checked with the function, so a cleared callback may not leave its old
// word behind.
TEST_F(ManagerTest, StopClearsHeartbeatDisconnectAndReconnectCallbacksOnly) {
  CManager& m = GetManager();
  ASSERT_TRUE(QVNET_Init(&DisconnectA, 1));
  QVNET_SetHeartBeatCallBack(&HeartBeat, 2);
  QVNET_SetAutoReconnect(&Reconnect, 3);
  QVNET_SetSubconnCallBack(&SubConn, 4);
  QVNET_SetDVRMessCallBack(&Message, 5);
  QVNET_RigisterDrawFun(&Draw, 6);
  QVNET_Cleanup();

  struct Pair {
    const char* name;
    const void* fn;
    QVNET_USER user;
    bool survives;
    // For pairs that the stop clears, this and the next field are not read; the check compares
    // with null and 0 instead.
    const void* original;
    QVNET_USER originalUser;
  };
  QVNET_DISCONNECT_CALLBACK dis;
  QVNET_HEARTBEAT_CALLBACK hb;
  QVNET_RECONNECT_CALLBACK rc;
  QVNET_SUBCONN_CALLBACK sc;
  QVNET_MESSAGE_CALLBACK ms;
  QVNET_DRAW_CALLBACK dr;
  QVNET_USER u[6];
  m.GetDisConnectCallBack(&dis, &u[0]);
  m.GetHeartBeatCallBack(&hb, &u[1]);
  m.GetAutoReconnectCallBack(&rc, &u[2]);
  m.GetSubConnCallBack(&sc, &u[3]);
  m.GetMessCallBack(&ms, &u[4]);
  m.GetDrawCallBack(&dr, &u[5]);
  // Casting to const void* lets callbacks of different types share one table.
  const Pair pairs[] = {
      {"disconnect", reinterpret_cast<const void*>(dis), u[0], false, nullptr, 1},
      {"heartbeat", reinterpret_cast<const void*>(hb), u[1], false, nullptr, 2},
      {"reconnect", reinterpret_cast<const void*>(rc), u[2], false, nullptr, 3},
      {"subconn", reinterpret_cast<const void*>(sc), u[3], true, reinterpret_cast<const void*>(&SubConn), 4},
      {"message", reinterpret_cast<const void*>(ms), u[4], true, reinterpret_cast<const void*>(&Message), 5},
      {"draw", reinterpret_cast<const void*>(dr), u[5], true, reinterpret_cast<const void*>(&Draw), 6},
  };
  for (const Pair& p : pairs) {
    if (p.survives) {
      EXPECT_EQ(p.fn, p.original) << p.name;
      EXPECT_EQ(p.user, p.originalUser) << p.name;
    } else {
      EXPECT_EQ(p.fn, nullptr) << p.name;
      EXPECT_EQ(p.user, 0u) << p.name;
    }
  }
  // Automatic reconnection follows the reconnect callback, so clearing that at the stop switches
  // it off as well.
  EXPECT_FALSE(m.IsAutoReconnectEnabled());

  // The message callback set before still applies after the next start; the new
  // start brings its own disconnect callback.
  ASSERT_TRUE(QVNET_Init(&DisconnectB, 7));
  m.GetMessCallBack(&ms, &u[4]);
  m.GetDisConnectCallBack(&dis, &u[0]);
  EXPECT_EQ(ms, &Message);
  EXPECT_EQ(dis, &DisconnectB);
  EXPECT_EQ(u[0], 7u);
}

TEST_F(ManagerTest, StartsAndStopsRunInTheirOrder) {
  std::vector<std::string> steps;
  // The hook writes to a local vector by reference, so the library has to be stopped before this
  // test body ends.
  GetManager().SetLifecycleTraceForTest([&steps](const char* step) { steps.emplace_back(step); });
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  // The engine and frame splitter come before the modules, and the workers come last, when every
  // module they might use has been started. The whole vectors are compared, so an added, missing
  // or moved step fails and this list must change with the start code.
  const std::vector<std::string> start = {
      "plugin_info",         "CreateFrameSplitter",   "engine.init",
      "CRealPlay::Init",     "CSearchRecordAndPlayBack::Init", "CRenderManager::Init",
      "CAlarmDeal::Init",    "CTalk::Init",           "CDevConfig::Init",
      "CDevConfigEx::Init",  "CDevControl::Init",     "CAlarmServer::Init",
      "CDecoderDevice::Init", "CAutoRegister::Init",  "thread.event",
      "thread.poll",         "thread.devevent6"};
  EXPECT_EQ(steps, start);

  steps.clear();
  QVNET_Cleanup();
  // The workers end before any module is torn down. Modules then stop in the order they started,
  // not in reverse, and the frame splitter and engine go last. The nine CIDVR entries have no
  // matching Init step in the start list.
  const std::vector<std::string> stop = {"stop.thread.event",
                                         "stop.thread.poll",
                                         "stop.thread.devevent6",
                                         "CRealPlay::Uninit",
                                         "CSearchRecordAndPlayBack::Uninit",
                                         "CRenderManager::Uninit",
                                         "CAlarmDeal::Uninit",
                                         "CIDVRATMSubcritble::Uninit",
                                         "CIDVRStaffcountSubcrible::Uninit",
                                         "CIDVRPlateIdSubcrible::Uninit",
                                         "CIDVRSSBSubcrible::Uninit",
                                         "CIDVRAtmSsbSubcrible::Uninit",
                                         "CIDVRBZSSubcrible::Uninit",
                                         "CIDVRFaceSubcrible::Uninit",
                                         "CIDVRParkingSubcrible::Uninit",
                                         "CIDVRAllAlarmSubcrible::Uninit",
                                         "CTalk::Uninit",
                                         "CDevConfig::Uninit",
                                         "CDevConfigEx::Uninit",
                                         "CDevControl::Uninit",
                                         "CAlarmServer::Uninit",
                                         "CDecoderDevice::Uninit",
                                         "CAutoRegister::Uninit",
                                         "DestroyFrameSplitter",
                                         "engine.uninit",
                                         "engine.cleanup"};
  EXPECT_EQ(steps, stop);
}

// A start that fails anywhere leaves nothing running, the count where it was and
// QVNET_ERROR_INIT_FAILED for the caller; once the cause is gone a start works.
struct StartFailure {
  const char* name;
  const char* hook;    // a start step made to fail, or null
  bool engineNull;     // plugin_info gives no engine
  bool initRefused;    // the engine refuses init
  int uninitCalls;     // the engine's shut-down ran (it had been handed out)
};

// ManagerTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class StartFailureTest : public ManagerTest, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(StartFailureTest, LeavesNothingRunning) {
  const StartFailure& c = GetParam();
  CManager& m = GetManager();
  qvsim::set_engine_null(c.engineNull);
  qvsim::set_init_refused(c.initRefused);
  if (c.hook != nullptr) m.SetStartFailureForTest(c.hook);

  // The last error belongs to the thread, so a new thread makes sure the code read there was set
  // by this Init and not left by earlier calls.
  std::thread([] {
    EXPECT_FALSE(QVNET_Init(&DisconnectA, 9));
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INIT_FAILED);
  }).join();
  ExpectStopped();
  EXPECT_EQ(qvsim::calls("uninit"), c.uninitCalls);
  // Starts as a non-null value, so the null expected below must have been written by the getter.
  // It shows that a failed start does not keep the DisconnectA it was given.
  QVNET_DISCONNECT_CALLBACK fn = &DisconnectB;
  m.GetDisConnectCallBack(&fn, nullptr);
  EXPECT_EQ(fn, nullptr);

  // The causes are removed and the same manager is started again, which would fail if the first
  // attempt had left a thread, engine or count behind.
  qvsim::set_engine_null(false);
  qvsim::set_init_refused(false);
  m.SetStartFailureForTest("");
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  ExpectStarted();
}

// NoEngine alone expects 0 shut-down calls, since plugin_info handed out nothing to shut down. The
// other cases expect 1, even where the engine's init was refused or not yet reached. The names
// become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Manager, StartFailureTest,
    ::testing::Values(StartFailure{"NoEngine", nullptr, true, false, 0},
                      StartFailure{"FrameSplitter", "CreateFrameSplitter", false, false, 1},
                      StartFailure{"EngineInitRefused", nullptr, false, true, 1},
                      StartFailure{"FirstModule", "CRealPlay::Init", false, false, 1},
                      StartFailure{"RenderPool", "CRenderManager::Init", false, false, 1},
                      StartFailure{"Talk", "CTalk::Init", false, false, 1},
                      StartFailure{"LastModule", "CAutoRegister::Init", false, false, 1},
                      StartFailure{"FirstThread", "thread.event", false, false, 1},
                      StartFailure{"SecondThread", "thread.poll", false, false, 1},
                      StartFailure{"ThirdThread", "thread.devevent6", false, false, 1}),
    [](const ::testing::TestParamInfo<StartFailure>& info) { return std::string(info.param.name); });

// The failure sits in the middle of the module list. The trace shows the failing step itself, no
// later start step, and then the full teardown. CAutoRegister is uninitialised although its Init
// was not reached, so a module's Uninit has to cope with that.
TEST_F(ManagerTest, FailedModuleStartSkipsTheRestAndStopsEverything) {
  std::vector<std::string> steps;
  GetManager().SetLifecycleTraceForTest([&steps](const char* step) { steps.emplace_back(step); });
  GetManager().SetStartFailureForTest("CTalk::Init");
  EXPECT_FALSE(QVNET_Init(nullptr, 0));
  auto has = [&steps](const char* step) {
    for (const auto& s : steps)
      if (s == step) return true;
    return false;
  };
  EXPECT_TRUE(has("CTalk::Init"));
  EXPECT_FALSE(has("CDevConfig::Init"));
  EXPECT_FALSE(has("thread.event"));
  EXPECT_TRUE(has("CAutoRegister::Uninit"));
  EXPECT_TRUE(has("engine.cleanup"));
}

TEST_F(ManagerTest, FailedModuleCleanupIsReportedAndTheStopCompletes) {
  std::vector<std::string> steps;
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  // Installed after the start, so the recorded steps belong to the stop alone.
  GetManager().SetLifecycleTraceForTest([&steps](const char* step) { steps.emplace_back(step); });
  GetManager().SetStopFailureForTest("CRealPlay::Uninit");
  QVNET_Cleanup();
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_CLEANUP_FAILED);
  ExpectStopped();
  ASSERT_FALSE(steps.empty());
  // The failing Uninit is the first module's, so reaching the engine's cleanup shows that the
  // remaining teardown was not cut short.
  EXPECT_EQ(steps.back(), "engine.cleanup");
  EXPECT_NE(std::find(steps.begin(), steps.end(), "CAutoRegister::Uninit"), steps.end());
}

TEST_F(ManagerTest, InitInstallsTheLibrarySnapshotDispatcher) {
  CManager& m = GetManager();
  CSnapPicture::SetLibraryDispatcher(&SnapDispatcher);
  {
    COSAutoLock lock(m.GetDeviceListLock());
    // A host callback with user word 77 is put in place first, so the test can see that the start
    // replaces both parts of the pair.
    m.m_pSnapPicture->SetSnapRevCallBack(&HostSnap, 77);
  }
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  QvSnapRevCallback fn = nullptr;
  QVNET_USER user = 5;
  {
    // The snapshot callback is read and written under the device-list lock, here as well as before
    // the start.
    COSAutoLock lock(m.GetDeviceListLock());
    m.m_pSnapPicture->GetSnapRevCallBack(&fn, &user);
  }
  EXPECT_EQ(fn, &SnapDispatcher);
  EXPECT_EQ(user, 0u);
}

// The P2P server handed over by InitEx.
struct P2PCase {
  const char* name;
  std::string server;  // "<null>" for a null pointer
  int32_t port;
  // Whether the server text is expected to reach the engine; the start itself succeeds either way.
  bool handed;
  std::string engineSees;  // address:port the engine received
  uint32_t lastError = 0;  // what the start leaves as the thread's last error
};

class InitExTest : public ManagerTest, public ::testing::WithParamInterface<P2PCase> {};

TEST_P(InitExTest, HandsTheServerToTheEngine) {
  const P2PCase& c = GetParam();
  // The capture has to exist before InitEx, whose output it is there to record.
  QvDebugCapture capture;
  const char* server = c.server == "<null>" ? nullptr : c.server.c_str();
  ASSERT_TRUE(QVNET_InitEx(nullptr, 0, server, c.port));
  // A null server or port 0 means that no server was given, and leaves no error. A server text
  // that is too long is an error, yet the library still starts.
  EXPECT_EQ(QVNET_GetLastError(), c.lastError);
  ExpectStarted();
  EXPECT_EQ(GetManager().IsP2PServerSet(), c.handed ? 1 : 0);
  EXPECT_EQ(qvsim::calls("set_p2p_server"), c.handed ? 1 : 0);
  if (c.handed) {
    EXPECT_EQ(qvsim::p2p_server(), c.engineSees);
  }
  if (c.server == "<null>" || c.port == 0) {
    EXPECT_TRUE(capture.Has("QVNET_InitEx 未进行穿网初始化!"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Manager, InitExTest,
    ::testing::Values(P2PCase{"NullServer", "<null>", 7000, false, ""},
                      P2PCase{"PortZero", "10.1.2.3", 0, false, ""},
                      P2PCase{"Dotted", "10.1.2.3", 7000, true, "10.1.2.3:7000"},
                      P2PCase{"HostName", "localhost", 8000, true, "127.0.0.1:8000"},
                      P2PCase{"Unresolved", "no-such-host.invalid", 7000, true, "no-such-host.invalid:7000"},
                      P2PCase{"LongestName", std::string(255, 'a'), 7000, true, std::string(255, 'a') + ":7000"},
                      P2PCase{"TooLong", std::string(300, '1'), 7000, false, "", QVNET_ERROR_INVALID_ARG}),
    [](const ::testing::TestParamInfo<P2PCase>& info) { return std::string(info.param.name); });

// The server text is read within its field's width: a host buffer of 300 bytes
// without a NUL is not read past 256 (the address sanitizer watches the end).
TEST_F(ManagerTest, InitExReadsTheServerWithABound) {
  // Allocated at exactly 300 bytes, so a read that goes on looking for a terminator leaves the
  // allocation and can be detected.
  std::unique_ptr<char[]> server(new char[300]);
  std::memset(server.get(), 'b', 300);
  ASSERT_TRUE(QVNET_InitEx(nullptr, 0, server.get(), 7000));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(GetManager().IsP2PServerSet(), 0);
  EXPECT_EQ(qvsim::calls("set_p2p_server"), 0);
}

// The start's own line reaches a host whose code page is GBK in GBK.
TEST_F(ManagerTest, InitExLineInTheHostCodePage) {
  ASSERT_TRUE(OSSetHostCodePage("GBK"));
  QvDebugCapture capture;
  ASSERT_TRUE(QVNET_InitEx(nullptr, 0, nullptr, 0));
  // These are the GBK bytes, two for each Chinese character, of the same line that InitExTest
  // looks for in the source's own encoding.
  EXPECT_TRUE(capture.Has("QVNET_InitEx \xCE\xB4\xBD\xF8\xD0\xD0\xB4\xA9\xCD\xF8\xB3\xF5\xCA\xBC\xBB\xAF!"));
  // The code page applies to the whole process, so it is put back for the tests that follow.
  ASSERT_TRUE(OSSetHostCodePage(nullptr));
}

// The second call finds the library running and raises the count to 2, but unlike the disconnect
// callback of a nested Init, its server is still applied.
TEST_F(ManagerTest, InitExOnAStartedLibraryHandsTheServerAgain) {
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  ASSERT_TRUE(QVNET_InitEx(nullptr, 0, "10.9.8.7", 6000));
  EXPECT_EQ(GetManager().GetInitRefCount(), 2);
  EXPECT_EQ(qvsim::p2p_server(), "10.9.8.7:6000");
  EXPECT_EQ(GetManager().IsP2PServerSet(), 1);
}

// ---------------------------------------------------------------------------
// Logged-in devices

TEST_F(ManagerTest, NeverIssuedHandlesAreRefusedWithoutTouchingThem) {
  CManager& m = GetManager();
  FakeLoginDevice listed, unlisted;
  ASSERT_EQ(m.AddLoggedInDevice(listed.Handle()), 0);
  // Covers zero, small numbers that point to no object, a real device that is not listed, and an
  // address one past a listed handle. Following 1 or 0x1234 as a pointer would crash, so the
  // manager has to search its list before touching the device.
  const LoginHandle handles[] = {0, 1, 0x1234, unlisted.Handle(), listed.Handle() + 1};
  for (LoginHandle h : handles) {
    EXPECT_EQ(m.CheckLoginHandle(h, 1), -1) << h;
    EXPECT_EQ(m.CheckLoginHandle(h, 0), -1) << h;
  }
  EXPECT_EQ(unlisted.addRefCalls.load(), 0);
  EXPECT_EQ(listed.addRefCalls.load(), 0);
  // The fakes are locals, so the listed one is removed before it goes out of scope.
  EXPECT_EQ(m.RemoveLoggedInDevice(listed.Handle()), 0);
}

// Of the modes 0, 1 and 2 used here, 1 takes a reference and the others just look the handle up.
// The fake starts with one reference, goes to 2 on the check and returns to 1 on the release, so a
// caller using mode 1 owes one release.
TEST_F(ManagerTest, CheckTakesAndReleaseDropsOneReference) {
  CManager& m = GetManager();
  FakeLoginDevice d;
  ASSERT_EQ(m.AddLoggedInDevice(d.Handle()), 0);
  EXPECT_EQ(m.AddLoggedInDevice(d.Handle()), -1);  // listed once only
  EXPECT_EQ(m.AddLoggedInDevice(0), -1);

  EXPECT_EQ(m.CheckLoginHandle(d.Handle(), 0), 0);  // look-up only
  EXPECT_EQ(m.CheckLoginHandle(d.Handle(), 2), 0);
  EXPECT_EQ(d.addRefCalls.load(), 0);

  ASSERT_EQ(m.CheckLoginHandle(d.Handle(), 1), 0);
  EXPECT_EQ(d.refs.load(), 2);
  m.ReleaseLoginHandle(d.Handle());
  EXPECT_EQ(d.refs.load(), 1);

  // Being listed is not enough: when the device refuses the reference, the check fails and the
  // count stays at 1.
  d.refuseAddRef = true;  // a device going away
  EXPECT_EQ(m.CheckLoginHandle(d.Handle(), 1), -1);
  EXPECT_EQ(d.refs.load(), 1);

  EXPECT_EQ(m.RemoveLoggedInDevice(d.Handle()), 0);
  EXPECT_EQ(m.RemoveLoggedInDevice(d.Handle()), -1);
  EXPECT_EQ(m.CheckLoginHandle(d.Handle(), 0), -1);
}

TEST_F(ManagerTest, DeviceListKeepsLoginOrderAcrossRemovals) {
  CManager& m = GetManager();
  std::vector<FakeLoginDevice> devices(8);
  for (auto& d : devices) ASSERT_EQ(m.AddLoggedInDevice(d.Handle()), 0);
  // Removes the first, a middle, the last and then the entry that followed the removed middle one.
  // Devices 1, 2, 5 and 6 remain in login order, and the one added afterwards goes to the end
  // instead of filling a gap.
  for (int i : {0, 3, 7, 4}) ASSERT_EQ(m.RemoveLoggedInDevice(devices[i].Handle()), 0);
  FakeLoginDevice late;
  ASSERT_EQ(m.AddLoggedInDevice(late.Handle()), 0);

  std::vector<LoginHandle> order;
  m.ForEachLoggedInDevice([&order](LoginHandle h) { order.push_back(h); });
  const std::vector<LoginHandle> expected = {devices[1].Handle(), devices[2].Handle(), devices[5].Handle(),
                                             devices[6].Handle(), late.Handle()};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(m.GetLoggedInDeviceCount(), expected.size());
  for (LoginHandle h : expected) {
    EXPECT_EQ(m.CheckLoginHandle(h, 0), 0);
    m.RemoveLoggedInDevice(h);
  }
  for (auto& d : devices) EXPECT_EQ(m.CheckLoginHandle(d.Handle(), 0), -1);
}

TEST_F(ManagerTest, StopDropsDevicesOfTheEngineItShutsDown) {
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  CManager& m = GetManager();
  const qvsim::DeviceConfig cfg = qvsim::device_config(qvsim::default_device());
  int32_t error = 0;
  // Logs in on the engine directly and lists the result by hand, so the test covers the manager's
  // list without the rest of QVNET_Login.
  qvdvr_dev* device = m.GetEngine()->login(cfg.address.c_str(), cfg.port, cfg.user.c_str(), cfg.password.c_str(), 0,
                                           nullptr, nullptr, nullptr, nullptr, &m, &error, 1000, 1, 0, 1500, 10,
                                           256000);
  ASSERT_NE(device, nullptr) << error;
  ASSERT_EQ(m.AddLoggedInDevice(DeviceToLogin(device)), 0);

  QVNET_Cleanup();
  EXPECT_EQ(m.GetLoggedInDeviceCount(), 0u);
  // The engine has been shut down, so the old pointer serves as a number to look up and must not
  // be dereferenced.
  EXPECT_EQ(m.CheckLoginHandle(DeviceToLogin(device), 1), -1);
  EXPECT_EQ(qvsim::refs_held(), 0);
}

// ---------------------------------------------------------------------------
// Request sequence

TEST(ManagerSequence, StartsAtOneAndWrapsAfterTheLast) {
  CManager m;
  EXPECT_EQ(m.GetPacketSequence(), 1);
  EXPECT_EQ(m.GetPacketSequence(), 2);
  struct Row {
    int32_t stored;
    int32_t next;
  };
  // The last valid number is still handed out, and the next call returns to 1. Stored values
  // outside the range also lead to 1: 0x7FFFFFFF must not simply be incremented, which would
  // overflow a signed integer, and -5 must not count up through zero.
  const Row rows[] = {{CManager::kMaxPacketSequence - 1, CManager::kMaxPacketSequence},
                      {CManager::kMaxPacketSequence, 1},
                      {0x7FFFFFFF, 1},
                      {-5, 1},
                      {0, 1}};
  for (const Row& r : rows) {
    m.SetPacketSequenceForTest(r.stored);
    EXPECT_EQ(m.GetPacketSequence(), r.next) << r.stored;
  }
}

TEST(ManagerSequence, ConcurrentCallersNeverShareANumber) {
  CManager m;
  constexpr int kThreads = 8;
  constexpr int kPerThread = 5000;
  // Eight threads drawing 5000 numbers use 40000 in total, so starting 40000 below the maximum
  // makes the last draw land exactly on it, and the call after that wraps to 1.
  m.SetPacketSequenceForTest(CManager::kMaxPacketSequence - kThreads * kPerThread);
  // Each thread appends to its own inner vector, and the outer one is sized beforehand, so the
  // threads need no lock of their own.
  std::vector<std::vector<int32_t>> got(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&m, &got, t] {
      for (int i = 0; i < kPerThread; ++i) got[t].push_back(m.GetPacketSequence());
    });
  }
  for (auto& th : threads) th.join();
  std::set<int32_t> all;
  for (const auto& v : got) all.insert(v.begin(), v.end());
  // The set drops duplicates, so a size of 40000 means that no number was given out twice.
  EXPECT_EQ(all.size(), static_cast<size_t>(kThreads * kPerThread));
  EXPECT_EQ(*all.rbegin(), CManager::kMaxPacketSequence);
  EXPECT_EQ(m.GetPacketSequence(), 1);
}

TEST(ManagerConstruction, MissingModuleFailsConstruction) {
  for (const char* module : {"CRealPlay", "CIDVRAllAlarmSubcrible", "CDynamicThread", "CDevF6Config"}) {
    // The hook is static because it has to be set before the object whose construction should fail
    // exists.
    CManager::SetConstructionFailureForTest(module);
    EXPECT_THROW(CManager m, std::runtime_error) << module;
  }
  CManager::SetConstructionFailureForTest(nullptr);
  EXPECT_NO_THROW(CManager m);
}

// ---------------------------------------------------------------------------
// Settings and callback setters

TEST_F(ManagerTest, ConnectTimeChangesOnlyPositiveValues) {
  struct Row {
    int32_t wait, tries;
    int32_t expectWait, expectTries;
  };
  // Wait and tries are judged separately: 3000 with 0 changes the wait and keeps 1 try, and 0 with
  // 4 does the reverse. Negative values are ignored like zero, and 1 is the smallest value taken.
  const Row rows[] = {{0, 0, 5000, 1},      {3000, 0, 3000, 1}, {0, 4, 5000, 4},
                      {-1, -7, 5000, 1},    {2500, 3, 2500, 3}, {1, 1, 1, 1}};
  CManager& m = GetManager();
  for (const Row& r : rows) {
    // Each row starts from the defaults; otherwise the 3000 of the second row would still be there
    // when the third expects 5000.
    m.m_nWaitTime = CManager::kDefaultWaitTime;
    m.m_nTryTimes = CManager::kDefaultTryTimes;
    QVNET_SetConnectTime(r.wait, r.tries);
    EXPECT_EQ(m.m_nWaitTime.load(), r.expectWait) << r.wait << "," << r.tries;
    EXPECT_EQ(m.m_nTryTimes.load(), r.expectTries) << r.wait << "," << r.tries;
  }
}

TEST_F(ManagerTest, SettersStoreTheirPairAndReturnTheCallback) {
  CManager& m = GetManager();
  EXPECT_EQ(QVNET_SetAutoReconnect(&Reconnect, 31), &Reconnect);
  EXPECT_EQ(QVNET_SetSubconnCallBack(&SubConn, 32), &SubConn);
  EXPECT_EQ(QVNET_SetDVRMessCallBack(&Message, 33), &Message);
  EXPECT_EQ(QVNET_RigisterDrawFun(&Draw, 34), &Draw);
  QVNET_SetHeartBeatCallBack(&HeartBeat, 35);

  QVNET_RECONNECT_CALLBACK rc;
  QVNET_SUBCONN_CALLBACK sc;
  QVNET_MESSAGE_CALLBACK ms;
  QVNET_DRAW_CALLBACK dr;
  QVNET_HEARTBEAT_CALLBACK hb;
  QVNET_USER u[5];
  m.GetAutoReconnectCallBack(&rc, &u[0]);
  m.GetSubConnCallBack(&sc, &u[1]);
  m.GetMessCallBack(&ms, &u[2]);
  m.GetDrawCallBack(&dr, &u[3]);
  m.GetHeartBeatCallBack(&hb, &u[4]);
  EXPECT_EQ(rc, &Reconnect);
  EXPECT_EQ(sc, &SubConn);
  EXPECT_EQ(ms, &Message);
  EXPECT_EQ(dr, &Draw);
  EXPECT_EQ(hb, &HeartBeat);
  // The user words 31 to 35 follow the order in which the getters are called, so a setter and
  // getter using different slots would show up here.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(u[i], 31u + i);
  EXPECT_TRUE(m.IsAutoReconnectEnabled());
  EXPECT_EQ(QVNET_SetAutoReconnect(nullptr, 0), nullptr);
  EXPECT_FALSE(m.IsAutoReconnectEnabled());
  // The library was not started in this test, so no stop will run to clear the heartbeat callback;
  // it is removed by hand.
  QVNET_SetHeartBeatCallBack(nullptr, 0);
}

TEST_F(ManagerTest, PerLoginMessageCallbacksAddReplaceAndRemove) {
  CManager& m = GetManager();
  const QVNET_HANDLE a = 0x1000, b = 0x2000;  // not looked up
  struct Step {
    QVNET_HANDLE login;
    QVNET_USER user;
    QVNET_BOOL set;
    QVNET_BOOL result;
  };
  // The steps build on one another, so their order matters. Removing from an empty map counts as
  // success, while removing an absent login when other entries exist fails: the fourth step is
  // refused because a is still registered.
  const Step steps[] = {
      {a, 0, FALSE, TRUE},   // removal from an empty map
      {a, 1, TRUE, TRUE},    // add
      {a, 2, TRUE, TRUE},    // replace
      {b, 0, FALSE, FALSE},  // entries exist, none for b
      {a, 0, FALSE, TRUE},   // removed
      {a, 0, FALSE, TRUE},   // empty again
  };
  for (const Step& s : steps) {
    EXPECT_EQ(QVNET_SetDVRMessCallBackEx(s.login, &Message, s.user, s.set), s.result)
        << s.login << " set " << s.set;
  }
  EXPECT_TRUE(QVNET_SetDVRMessCallBackEx(b, &Message, 9, TRUE));
  CMessCallBackEntry entry;
  bool any = false;
  EXPECT_FALSE(m.GetMessCallBackEx(a, &entry, &any));
  // The flag reports whether the map holds any entry at all. Here a has none but b does, so the
  // look-up fails with the flag set, which lets a caller tell the two situations apart.
  EXPECT_TRUE(any);
  ASSERT_TRUE(m.GetMessCallBackEx(b, &entry, &any));
  EXPECT_EQ(entry.pfCallBack, &Message);
  EXPECT_EQ(entry.dwUser, 9u);
  // The entry lives in the shared manager, so it is removed before the next test.
  EXPECT_TRUE(QVNET_SetDVRMessCallBackEx(b, nullptr, 0, FALSE));
}

TEST_F(ManagerTest, StubsTouchNothing) {
  // A new thread starts with no last error, so the 0 checked after the first four calls shows they
  // set none. QVNET_StartTalk comes after that check because it does set one.
  std::thread([] {
    EXPECT_EQ(QVNET_SendTalkData_Custom(1, 2, 3), 0);
    EXPECT_EQ(QVNET_SetPlayerBufNumber(1, 2), 0);
    EXPECT_EQ(QVNET_GetFileByTime(1, 2, 3, 4, 5), 0);
    EXPECT_EQ(QVNET_PlayBackControl(1, 2, 3, 4), 0);
    EXPECT_EQ(QVNET_GetLastError(), 0u);
    EXPECT_EQ(QVNET_StartTalk(1, 2), 0);
    EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu);
  }).join();
  EXPECT_EQ(qvsim::calls("login"), 0);
}

// ---------------------------------------------------------------------------
// Starts and stops from several threads

TEST_F(ManagerTest, InitAndCleanupRacingFromTwoThreads) {
  // Each thread holds the library started between its own Init and Cleanup: in
  // that window it must find everything running, whatever the other thread does.
  constexpr int kRounds = 25;
  // The workers count problems in an atomic, and the main thread checks the sum once both have
  // ended.
  std::atomic<int> failures{0};
  auto worker = [&failures] {
    for (int i = 0; i < kRounds; ++i) {
      if (!QVNET_Init(nullptr, 0)) failures.fetch_add(1);
      CManager& m = GetManager();
      if (m.GetEngine() == nullptr || m.GetRunningWorkerCount() != 3 || m.m_pFrameSplitter == nullptr) {
        failures.fetch_add(1);
      }
      QVNET_Cleanup();
      if (QVNET_GetLastError() != 0) failures.fetch_add(1);
    }
  };
  std::thread t1(worker), t2(worker);
  t1.join();
  t2.join();
  EXPECT_EQ(failures.load(), 0);
  ExpectStopped();
  // How many real starts happen depends on how the two threads overlap, so init and cleanup are
  // compared with each other and not with a fixed number.
  EXPECT_EQ(qvsim::calls("init"), qvsim::calls("cleanup"));
}

TEST_F(ManagerTest, ExtraCleanupsRacingAStartNeverLeaveItHalfDone) {
  // One thread starts and stops, the other only stops (more stops than starts).
  std::atomic<bool> done{false};
  // Calls Cleanup without any matching Init, so it can undo the other thread's start at any
  // moment. For that reason the loop below does not check what Init returns or the state after it.
  std::thread stopper([&done] {
    while (!done.load()) QVNET_Cleanup();
  });
  for (int i = 0; i < 25; ++i) {
    QVNET_Init(nullptr, 0);
    QVNET_Cleanup();
  }
  done = true;
  stopper.join();
  QVNET_Cleanup();
  ExpectStopped();
  // The count never went below zero: one start starts, one stop stops.
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  ExpectStarted();
}

// ---------------------------------------------------------------------------
// Worker threads and the stop

template <class Cond>
bool WaitFor(Cond&& done, int ms = 10000) {
  // Returns whether the condition came true in time, so a caller has to assert on the result.
  return qvtest::Eventually(done, ms);
}

TEST_F(ManagerTest, CleanupWaitsForASlowWorkerInsteadOfLeavingItRunning) {
  CManager& m = GetManager();
  // The stop's wait of 20 ms is far shorter than the 200 ms the tick sleeps, so the timeout is
  // sure to pass while the worker is busy.
  m.SetThreadStopWaitForTest(20);
  std::atomic<bool> inTick{false}, tickDone{false};
  m.SetPollTickHookForTest([&](uint32_t tick) {
    // Acts on the first tick alone; later ticks would sleep again and lengthen the stop.
    if (tick != 1) return;
    inTick = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // past the stop's wait
    tickDone = true;
  });
  QvDebugCapture capture;
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  // Waits until the worker is inside its tick, since a cleanup before that would find nothing slow
  // to wait for.
  ASSERT_TRUE(WaitFor([&] { return inTick.load(); }));
  QVNET_Cleanup();
  EXPECT_TRUE(tickDone.load());  // the stop returned only after the worker ended
  ExpectStopped();
  EXPECT_TRUE(capture.HasSubstring("did not end within 20 ms"));
  // The hook refers to locals of this test and TearDown does not remove it, so it is cleared here,
  // once the worker has ended. The stop wait on the next line is likewise left alone by TearDown.
  m.SetPollTickHookForTest(nullptr);
  m.SetThreadStopWaitForTest(CManager::kThreadStopWaitMs);
}

TEST_F(ManagerTest, CleanupCalledOnAWorkerThreadStopsEverything) {
  CManager& m = GetManager();
  std::atomic<int> calledOnWorker{0};
  // Starts at 1, so the 0 expected later must have been stored by the worker.
  std::atomic<uint32_t> workerError{1};
  m.SetPollTickHookForTest([&](uint32_t tick) {
    if (tick != 1) return;
    QVNET_Cleanup();  // as a host callback on a worker thread might
    workerError = QVNET_GetLastError();
    // Raised last, after the error code is stored, so the waiting thread does not read the code
    // too early.
    calledOnWorker.fetch_add(1);
  });
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  // The flag is raised while the worker is still in its tick, and a thread cannot wait for its own
  // end. The running count is therefore awaited as well before the state is checked.
  ASSERT_TRUE(WaitFor([&] { return calledOnWorker.load() == 1 && m.GetRunningWorkerCount() == 0; }));
  EXPECT_EQ(workerError.load(), 0u);
  ExpectStopped();
  m.SetPollTickHookForTest(nullptr);
}

TEST_F(ManagerTest, WorkerCallingInDuringAStopThatWaitsForItIsRefused) {
  // A host callback on a worker thread calls QVNET_Init and QVNET_Cleanup while
  // another thread's stop waits for that worker: both return at once (no
  // deadlock), the start refused, and the stop completes.
  CManager& m = GetManager();
  std::atomic<bool> inTick{false}, stopWaiting{false};
  // Neither TRUE nor FALSE, so the FALSE expected below also proves that the hook ran.
  std::atomic<int> initResult{-1};
  std::atomic<uint32_t> initError{0};
  m.SetPollTickHookForTest([&](uint32_t tick) {
    if (tick != 1) return;
    inTick = true;
    while (!stopWaiting.load()) std::this_thread::yield();
    initResult = QVNET_Init(nullptr, 0);
    initError = QVNET_GetLastError();
    QVNET_Cleanup();
  });
  // The trace tells the worker that the stop has reached its first thread. Until then the worker
  // spins inside the tick, so its Init and Cleanup fall within the stop and not before it.
  m.SetLifecycleTraceForTest([&](const char* step) {
    if (std::string(step) == "stop.thread.event") stopWaiting = true;
  });
  ASSERT_TRUE(QVNET_Init(nullptr, 0));
  ASSERT_TRUE(WaitFor([&] { return inTick.load(); }));
  QVNET_Cleanup();
  EXPECT_EQ(initResult.load(), FALSE);
  EXPECT_EQ(initError.load(), QVNET_ERROR_INIT_FAILED);
  // The worker's additional Cleanup must not lower the count a second time, which the zero checked
  // here would reveal.
  ExpectStopped();
  m.SetPollTickHookForTest(nullptr);
}

}  // namespace
