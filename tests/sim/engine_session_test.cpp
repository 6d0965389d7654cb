// The stand-in engine's sessions: start-up switches, login and its failure reasons,
// references, attributes and session events.
#include <atomic>

#include "qvdvr/qvdvr_netdev_sim.h"
#include "sim_fixture.h"

namespace simtest {
namespace {

using qvsim::DeviceConfig;

TEST(SimEngineStart, EntryFiveGivesTheEngineUnlessSwitchedOff) {
  qvsim::reset();
  EXPECT_NE(plugin_info[QVDVR_PLUGIN_ENTRY_ENGINE](0), nullptr);
  EXPECT_EQ(plugin_info[QVDVR_PLUGIN_ENTRY_ENGINE](1), nullptr);
  for (int i = 0; i < QVDVR_PLUGIN_ENTRY_COUNT; ++i) {
    if (i != QVDVR_PLUGIN_ENTRY_ENGINE) {
      EXPECT_EQ(plugin_info[i](0), nullptr) << i;
    }
  }
  qvsim::set_engine_null(true);
  EXPECT_EQ(plugin_info[QVDVR_PLUGIN_ENTRY_ENGINE](0), nullptr);
  qvsim::reset();
  EXPECT_NE(plugin_info[QVDVR_PLUGIN_ENTRY_ENGINE](0), nullptr);
}

TEST(SimEngineStart, InitCanBeRefusedAndLoginNeedsInit) {
  qvsim::reset();
  const qvdvr_engine* e = engine();
  e->cleanup();
  qvsim::set_init_refused(true);
  EXPECT_EQ(e->init(), 0);
  EXPECT_FALSE(qvsim::engine_initialised());
  int32_t error = -5;
  EXPECT_EQ(e->login("127.0.0.1", 5050, "admin", "admin", 0, nullptr, nullptr, nullptr, nullptr,
                     nullptr, &error, 500, 1, 0, 200, 10, 256000),
            nullptr);
  EXPECT_EQ(error, qvsim::kReasonOther);
  EXPECT_EQ(qvsim::violations().size(), 1u);
  qvsim::set_init_refused(false);
  EXPECT_EQ(e->init(), 1);
  EXPECT_TRUE(qvsim::engine_initialised());
  e->uninit();
  e->cleanup();
  EXPECT_FALSE(qvsim::engine_initialised());
  qvsim::reset();
}

class SimSession : public SimTest {};

TEST_F(SimSession, DefaultDeviceLogsInAndReportsItsFacts) {
  int32_t error = -1;
  qvdvr_dev* d = login("admin", "admin", &error);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(error, 0);
  EXPECT_STREQ(d->fn->get_ip(d), "127.0.0.1");
  EXPECT_EQ(d->fn->get_port(d), 5050);
  EXPECT_EQ(d->fn->get_channel_count(d), 16);
  EXPECT_EQ(d->fn->get_alarm_in_count(d), 16);
  EXPECT_EQ(d->fn->get_alarm_out_count(d), 4);
  EXPECT_EQ(qvsim::device_of(d), dev_id);
  uint32_t online = 7;
  EXPECT_EQ(d->fn->get_info(d, info_online, &online), 1);
  EXPECT_EQ(online, 1u);

  auto recs = qvsim::logins();
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0].user, "admin");
  EXPECT_EQ(recs[0].wait_ms, 500);
  EXPECT_EQ(recs[0].buffer_size, 256000);
  EXPECT_EQ(recs[0].user_word, this);
  EXPECT_EQ(recs[0].reason, 0);
  logout_release(d);
  EXPECT_EQ(qvsim::live_sessions(), 0);
}

TEST_F(SimSession, CredentialsAreSettingsOfTheStandIn) {
  qvsim::set_default_credentials("operator", "s3cret");
  int32_t error = 0;
  EXPECT_EQ(login("admin", "admin", &error), nullptr);
  EXPECT_EQ(error, qvsim::kReasonUnknownUser);
  qvdvr_dev* d = login("operator", "s3cret");
  ASSERT_NE(d, nullptr);
  logout_release(d);
}

struct LoginCase {
  const char* name;
  std::function<void(qvsim::DeviceId)> arrange;
  const char* user;
  const char* password;
  uint16_t port;
  int32_t reason;
};

TEST_F(SimSession, LoginFailsWithTheEngineReasons) {
  const std::vector<LoginCase> cases = {
      {"wrong password", [](qvsim::DeviceId) {}, "admin", "nope", 5050, qvsim::kReasonBadPassword},
      {"unknown user", [](qvsim::DeviceId) {}, "guest", "admin", 5050, qvsim::kReasonUnknownUser},
      {"null user", [](qvsim::DeviceId) {}, nullptr, "admin", 5050, qvsim::kReasonUnknownUser},
      {"nothing at the port", [](qvsim::DeviceId) {}, "admin", "admin", 5051,
       qvsim::kReasonUnreachable},
      {"unreachable", [](qvsim::DeviceId id) { qvsim::set_reachable(id, false); }, "admin",
       "admin", 5050, qvsim::kReasonUnreachable},
      {"removed", [](qvsim::DeviceId id) { qvsim::remove_device(id); }, "admin", "admin", 5050,
       qvsim::kReasonUnreachable},
      {"forced", [](qvsim::DeviceId id) { qvsim::force_login_failure(id, 7); }, "admin", "admin",
       5050, 7},
  };
  for (const auto& c : cases) {
    qvsim::reset();
    dev_id = qvsim::default_device();
    c.arrange(dev_id);
    int32_t error = -1;
    EXPECT_EQ(login(c.user, c.password, &error, "127.0.0.1", c.port), nullptr) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
    ASSERT_EQ(qvsim::logins().size(), 1u) << c.name;
    EXPECT_EQ(qvsim::logins()[0].reason, c.reason) << c.name;
    EXPECT_EQ(qvsim::live_sessions(), 0) << c.name;
  }
}

TEST_F(SimSession, DeviceRulesLimitLogins) {
  DeviceConfig cfg;
  cfg.address = "10.0.0.9";
  cfg.port = 6000;
  cfg.max_logins = 1;
  qvsim::DeviceId id = qvsim::add_device(cfg);
  qvdvr_dev* first = login("admin", "admin", nullptr, "10.0.0.9", 6000);
  ASSERT_NE(first, nullptr);
  int32_t error = 0;
  EXPECT_EQ(login("admin", "admin", &error, "10.0.0.9", 6000), nullptr);
  EXPECT_EQ(error, qvsim::kReasonTooManyLogins);
  logout_release(first);
  qvdvr_dev* again = login("admin", "admin", nullptr, "10.0.0.9", 6000);
  ASSERT_NE(again, nullptr);
  logout_release(again);

  cfg.address = "10.0.0.10";
  cfg.locked = true;
  qvsim::add_device(cfg);
  EXPECT_EQ(login("admin", "admin", &error, "10.0.0.10", 6000), nullptr);
  EXPECT_EQ(error, qvsim::kReasonLocked);
  (void)id;
}

TEST_F(SimSession, LateDeviceTimesOutAfterTheWaitTime) {
  DeviceConfig cfg;
  cfg.address = "10.0.0.11";
  cfg.login_delay_ms = 20000;
  qvsim::add_device(cfg);
  int32_t error = 0;
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(eng->login("10.0.0.11", 5050, "admin", "admin", 0, nullptr, nullptr, nullptr, nullptr,
                       nullptr, &error, 50, 1, 0, 50, 10, 1000),
            nullptr);
  const auto took = std::chrono::steady_clock::now() - t0;
  EXPECT_EQ(error, qvsim::kReasonNoAnswer);
  EXPECT_GE(took, std::chrono::milliseconds(50)) << "not before the wait";
  EXPECT_LT(took, std::chrono::milliseconds(50 + 10000)) << "the wait, not the device's late answer";
}

TEST_F(SimSession, P2pLoginFindsTheDeviceById) {
  DeviceConfig cfg;
  cfg.address = "192.168.7.7";
  cfg.port = 8000;
  cfg.p2p_id = "QV123456";
  qvsim::add_device(cfg);
  char reply[1024];
  int32_t error = -1;
  qvdvr_dev* d = eng->login_p2p("QV123456", "admin", "admin", nullptr, nullptr, nullptr, nullptr,
                                &error, 500, 1, 0, 100, 10, 1000, reply);
  ASSERT_NE(d, nullptr);
  EXPECT_NE(std::string(reply).find("\"wanport\":8000"), std::string::npos);
  qvdvr_conn_info ci{};
  ASSERT_EQ(d->fn->get_info(d, info_conn_info, &ci), 1);
  EXPECT_EQ(ci.conn_type, 3);
  logout_release(d);
  EXPECT_EQ(eng->login_p2p("QV999", "admin", "admin", nullptr, nullptr, nullptr, nullptr, &error,
                           500, 1, 0, 100, 10, 1000, nullptr),
            nullptr);
  EXPECT_EQ(error, qvsim::kReasonP2pUnknown);
}

TEST_F(SimSession, ReferencesKeepTheDeviceValidUntilTheLastRelease) {
  qvdvr_dev* d = login();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(qvsim::refs(d), 1);
  EXPECT_EQ(d->fn->add_ref(d), 2);
  EXPECT_EQ(d->fn->add_ref(d), 3);
  EXPECT_EQ(qvsim::refs_held(), 3);
  EXPECT_EQ(d->fn->logout(d), 0);
  // Logged out but referenced: still a valid object.
  EXPECT_STREQ(d->fn->get_ip(d), "127.0.0.1");
  EXPECT_EQ(d->fn->release(d), 2);
  EXPECT_EQ(d->fn->release(d), 1);
  EXPECT_EQ(qvsim::violations().size(), 0u);
  EXPECT_EQ(d->fn->release(d), 0);
  EXPECT_EQ(qvsim::refs_held(), 0);
  // Past the last reference every use is a misuse the stand-in reports.
  EXPECT_EQ(d->fn->get_ip(d), nullptr);
  EXPECT_EQ(d->fn->release(d), -1);
  EXPECT_EQ(qvsim::violations().size(), 2u);
  EXPECT_EQ(qvsim::calls("release"), 4);
  qvsim::clear_violations();
}

TEST_F(SimSession, LastReleaseWithoutLogoutEndsTheSession) {
  std::atomic<int> beats{0};
  qvsim::set_heartbeat_period(dev_id, 5, "tick");
  auto hb = [](qvdvr_dev*, const char*, void* user) -> int32_t {
    static_cast<std::atomic<int>*>(user)->fetch_add(1);
    return 1;
  };
  qvdvr_dev* d = eng->login("127.0.0.1", 5050, "admin", "admin", 0, nullptr, nullptr, nullptr, hb,
                            &beats, nullptr, 500, 1, 0, 100, 10, 1000);
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(Eventually([&] { return beats.load() >= 2; }));
  EXPECT_EQ(d->fn->release(d), 0);  // the session's thread has ended
  int after = beats.load();
  EXPECT_EQ(qvsim::live_sessions(), 0);
  // Another session beating at the same pace: once it beat twice, this one would have.
  std::atomic<int> otherBeats{0};
  qvdvr_dev* other = eng->login("127.0.0.1", 5050, "admin", "admin", 0, nullptr, nullptr, nullptr, hb,
                                &otherBeats, nullptr, 500, 1, 0, 100, 10, 1000);
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(Eventually([&] { return otherBeats.load() >= 2; }));
  logout_release(other);
  EXPECT_EQ(beats.load(), after);
}

TEST_F(SimSession, LogoutTwiceIsReportedAndLogoutResultIsInjectable) {
  qvsim::set_logout_result(dev_id, 3);
  qvdvr_dev* d = login();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->fn->logout(d), 3);
  EXPECT_EQ(d->fn->logout(d), -1);
  EXPECT_EQ(qvsim::violations().size(), 1u);
  qvsim::clear_violations();
  EXPECT_EQ(d->fn->release(d), 0);
}

TEST_F(SimSession, AttributesKeepTheirSizesAndValues) {
  qvdvr_dev* d = login();
  ASSERT_NE(d, nullptr);
  uint8_t rights[80] = {};
  ASSERT_EQ(d->fn->get_info(d, info_user_rights, rights), 1);
  EXPECT_EQ(rights[0], 1);
  EXPECT_EQ(rights[79], 1);
  rights[5] = 0;
  EXPECT_EQ(d->fn->set_info(d, info_user_rights, reinterpret_cast<intptr_t>(rights)), 1);
  uint8_t back[81];
  std::memset(back, 0xAB, sizeof back);
  ASSERT_EQ(d->fn->get_info(d, info_user_rights, back), 1);
  EXPECT_EQ(back[5], 0);
  EXPECT_EQ(back[80], 0xAB) << "wrote past the 80 bytes";

  EXPECT_EQ(d->fn->set_info(d, info_ability_flags, 2), 1);
  uint32_t flags = 0;
  ASSERT_EQ(d->fn->get_info(d, info_ability_flags, &flags), 1);
  EXPECT_EQ(flags, 2u);
  uint32_t version = 0;
  ASSERT_EQ(d->fn->get_info(d, info_protocol_version, &version), 1);
  EXPECT_EQ(version, 3u);

  char serial[49];
  std::memset(serial, 0x55, sizeof serial);
  ASSERT_EQ(d->fn->get_info(d, info_serial, serial), 1);
  EXPECT_STREQ(serial, "QVSIM-DVR-0001");
  EXPECT_EQ(static_cast<uint8_t>(serial[48]), 0x55);
  std::string longer(100, 'x');
  EXPECT_EQ(d->fn->set_info(d, info_serial, reinterpret_cast<intptr_t>(longer.c_str())), 1);
  ASSERT_EQ(d->fn->get_info(d, info_serial, serial), 1);
  EXPECT_EQ(std::strlen(serial), 47u);

  EXPECT_EQ(d->fn->get_info(d, 5, &flags), 0) << "a kind the device does not have";
  EXPECT_EQ(d->fn->set_info(d, 5, 1), 0);

  auto* t1 = reinterpret_cast<uint32_t*>(d->fn->get_info(d, info_alarm_state_table,
                                                         reinterpret_cast<void*>(1)));
  ASSERT_NE(t1, nullptr);
  t1[32] = 9;
  auto* t1b = reinterpret_cast<uint32_t*>(d->fn->get_info(d, info_alarm_state_table,
                                                          reinterpret_cast<void*>(1)));
  EXPECT_EQ(t1b[32], 9u) << "the table keeps what was stored";
  EXPECT_EQ(d->fn->get_info(d, info_alarm_state_table, reinterpret_cast<void*>(5)), 0);
  EXPECT_EQ(d->fn->get_info(d, info_alarm_state_table, nullptr), 0);

  auto log = qvsim::set_info_log(d);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0].first, info_user_rights);
  EXPECT_EQ(log[0].second.size(), 80u);
  logout_release(d);
}

TEST_F(SimSession, DeviceAttributeDefaultsReachNewSessions) {
  qvsim::set_attribute_u32(dev_id, info_alarm_cfg_ext, 1);
  qvsim::set_attribute(dev_id, info_talk_format, qvsim::Bytes{1, 0, 16, 0});
  qvdvr_dev* d = login();
  ASSERT_NE(d, nullptr);
  uint32_t ext = 0;
  ASSERT_EQ(d->fn->get_info(d, info_alarm_cfg_ext, &ext), 1);
  EXPECT_EQ(ext, 1u);
  uint8_t talk[72];
  ASSERT_EQ(d->fn->get_info(d, info_talk_format, talk), 1);
  EXPECT_EQ(talk[0], 1);
  EXPECT_EQ(talk[71], 0) << "short defaults are padded to the kind's size";
  logout_release(d);
}

// ---- session events -------------------------------------------------------------------

struct Events {
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::string> log;
  std::vector<std::thread::id> threads;
  qvdvr_dev* logout_on_heartbeat = nullptr;

  void add(const std::string& s) {
    std::lock_guard<std::mutex> lk(m);
    log.push_back(s);
    threads.push_back(std::this_thread::get_id());
    cv.notify_all();
  }
  bool wait(size_t n) {
    std::unique_lock<std::mutex> lk(m);
    return cv.wait_for(lk, std::chrono::seconds(10), [&] { return log.size() >= n; });
  }
  std::vector<std::string> get() {
    std::lock_guard<std::mutex> lk(m);
    return log;
  }
};

void QVDVR_CALL on_disconnect(qvdvr_dev*, int32_t kind, int32_t reconnected, const char* ip,
                              int32_t port, int32_t id, void* user) {
  static_cast<Events*>(user)->add("disc " + std::to_string(kind) + " " +
                                  std::to_string(reconnected) + " " + ip + ":" +
                                  std::to_string(port) + " " + std::to_string(id));
}
void QVDVR_CALL on_event(qvdvr_dev*, int32_t type, const void* data, void* user) {
  std::string s = "event " + std::to_string(type);
  if (data) s += " " + std::to_string(static_cast<const uint8_t*>(data)[0]);
  static_cast<Events*>(user)->add(s);
}
int32_t QVDVR_CALL on_heartbeat(qvdvr_dev* d, const char* text, void* user) {
  auto* ev = static_cast<Events*>(user);
  ev->add(std::string("hb ") + text);
  if (ev->logout_on_heartbeat == d) {
    ev->logout_on_heartbeat = nullptr;
    d->fn->logout(d);  // from the session's own thread
  }
  return 1;
}

class SimEvents : public SimTest {
 protected:
  qvdvr_dev* login_with_events(int32_t auto_reconnect = 0) {
    return eng->login("127.0.0.1", 5050, "admin", "admin", 0, nullptr, on_disconnect, on_event,
                      on_heartbeat, &ev, nullptr, 500, 1, auto_reconnect, 100, 10, 1000);
  }
  Events ev;
};

TEST_F(SimEvents, SessionEventsArriveInOrderOnAnEngineThread) {
  qvdvr_dev* d = login_with_events();
  ASSERT_NE(d, nullptr);
  qvsim::heartbeat(dev_id, "HB1");
  qvsim::disconnect(dev_id, 2, 7);  // a sub-link
  for (int t = 0; t <= 6; ++t) qvsim::device_event(dev_id, t, qvsim::Bytes{uint8_t(10 + t), 0, 0, 0});
  qvsim::device_event(dev_id, 1, {});
  ASSERT_TRUE(ev.wait(10));
  auto log = ev.get();
  std::vector<std::string> want = {"hb HB1", "disc 2 0 127.0.0.1:5050 7", "event 0 10",
                                   "event 1 11", "event 2 12", "event 3 13", "event 4 14",
                                   "event 5 15", "event 6 16", "event 1"};
  EXPECT_EQ(log, want);
  for (auto& t : ev.threads) EXPECT_NE(t, std::this_thread::get_id());
  uint32_t online = 0;
  d->fn->get_info(d, info_online, &online);
  EXPECT_EQ(online, 1u) << "a sub-link drop leaves the main link up";
  logout_release(d);
}

TEST_F(SimEvents, MainLinkDropAndReconnection) {
  qvdvr_dev* d = login_with_events(1);
  ASSERT_NE(d, nullptr);
  qvsim::disconnect(dev_id);
  qvsim::disconnect(dev_id);  // already down: reported once
  ASSERT_TRUE(qvsim::flush(dev_id));
  uint32_t online = 1, due = 0;
  d->fn->get_info(d, info_online, &online);
  d->fn->get_info(d, info_reconnect_state, &due);
  EXPECT_EQ(online, 0u);
  EXPECT_EQ(due, 1u);
  EXPECT_EQ(d->fn->set_info(d, info_keepalive, 0), 1);
  EXPECT_EQ(qvsim::keepalives(dev_id), 0) << "no keep-alive over a dead link";

  qvsim::set_reachable(dev_id, false);
  EXPECT_EQ(d->fn->set_info(d, info_reconnect, 0), 1);
  ASSERT_TRUE(qvsim::flush(dev_id));
  d->fn->get_info(d, info_online, &online);
  EXPECT_EQ(online, 0u);
  qvsim::set_reachable(dev_id, true);
  EXPECT_EQ(d->fn->set_info(d, info_reconnect, 0), 1);
  ASSERT_TRUE(ev.wait(2));
  d->fn->get_info(d, info_online, &online);
  d->fn->get_info(d, info_reconnect_state, &due);
  EXPECT_EQ(online, 1u);
  EXPECT_EQ(due, 0u);
  EXPECT_EQ(qvsim::reconnect_attempts(dev_id), 2);
  EXPECT_EQ(d->fn->set_info(d, info_keepalive, 0), 1);
  EXPECT_EQ(qvsim::keepalives(dev_id), 1);
  EXPECT_EQ(ev.get(), (std::vector<std::string>{"disc 0 0 127.0.0.1:5050 0",
                                                "disc 0 1 127.0.0.1:5050 0"}));
  logout_release(d);
}

TEST_F(SimEvents, ReconnectStateStaysClearWithoutAutoReconnect) {
  qvdvr_dev* d = login_with_events(0);
  ASSERT_NE(d, nullptr);
  qvsim::disconnect(dev_id);
  ASSERT_TRUE(ev.wait(1));
  uint32_t due = 5;
  d->fn->get_info(d, info_reconnect_state, &due);
  EXPECT_EQ(due, 0u);
  qvsim::reconnect(dev_id);
  ASSERT_TRUE(ev.wait(2));
  EXPECT_EQ(ev.get()[1], "disc 0 1 127.0.0.1:5050 0");
  logout_release(d);
}

TEST_F(SimEvents, NoSessionEventAfterLogoutReturns) {
  qvsim::set_heartbeat_period(dev_id, 2, "periodic");
  qvdvr_dev* d = login_with_events();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(ev.wait(3));
  // Another session of the device, beating at the same pace.
  Events other;
  qvdvr_dev* d2 = eng->login("127.0.0.1", 5050, "admin", "admin", 0, nullptr, on_disconnect, on_event,
                             on_heartbeat, &other, nullptr, 500, 1, 0, 100, 10, 1000);
  ASSERT_NE(d2, nullptr);
  EXPECT_EQ(d->fn->logout(d), 0);
  size_t n = ev.get().size();
  const size_t heard = other.get().size();
  qvsim::heartbeat(dev_id, "late");
  // Once the other session heard it and two more beats, this one would have.
  ASSERT_TRUE(other.wait(heard + 3));
  EXPECT_EQ(ev.get().size(), n);
  logout_release(d2);
  EXPECT_EQ(d->fn->release(d), 0);
}

TEST_F(SimEvents, LogoutFromTheSessionsOwnCallbackDoesNotDeadlock) {
  qvdvr_dev* d = login_with_events();
  ASSERT_NE(d, nullptr);
  ev.logout_on_heartbeat = d;
  const int32_t logouts = qvsim::calls("logout");
  qvsim::heartbeat(dev_id, "bye");
  qvsim::heartbeat(dev_id, "never");
  ASSERT_TRUE(ev.wait(1));
  // The logout from the callback went through; "never" was queued behind it.
  ASSERT_TRUE(Eventually([&] { return qvsim::calls("logout") > logouts; }));
  EXPECT_EQ(ev.get(), std::vector<std::string>{"hb bye"});
  EXPECT_EQ(d->fn->release(d), 0);
}

TEST_F(SimEvents, EventSixNamesADeviceAndItsAnswerIsCounted) {
  qvdvr_dev* d = login_with_events();
  ASSERT_NE(d, nullptr);
  qvdvr_dev* named = nullptr;
  auto grab = [](qvdvr_dev*, int32_t type, const void* data, void* user) {
    if (type == 6 && data) std::memcpy(user, data, sizeof(qvdvr_dev*));
  };
  qvdvr_dev* d2 = eng->login("127.0.0.1", 5050, "admin", "admin", 0, nullptr, nullptr, grab,
                             nullptr, &named, nullptr, 500, 1, 0, 100, 10, 1000);
  ASSERT_NE(d2, nullptr);
  qvsim::device_event6(dev_id, d);
  ASSERT_TRUE(qvsim::flush(dev_id));
  EXPECT_EQ(named, d);
  EXPECT_EQ(d->fn->set_info(d, info_event6_answer, 0), 1);
  EXPECT_EQ(qvsim::event6_answers(dev_id), 1);
  logout_release(d2);
  logout_release(d);
}

TEST_F(SimEvents, ResetLeavesStaleObjectsReadableAndReportsTheirUse) {
  qvdvr_dev* d = login_with_events();
  ASSERT_NE(d, nullptr);
  qvsim::reset();
  EXPECT_EQ(qvsim::live_sessions(), 0);
  EXPECT_EQ(d->fn->get_port(d), 0);
  EXPECT_EQ(qvsim::violations().size(), 1u);
  qvsim::clear_violations();
  ASSERT_EQ(eng->init(), 1);
  qvdvr_dev* again = login();
  ASSERT_NE(again, nullptr);
  logout_release(again);
}

TEST_F(SimSession, SearchPacketsStopWithStopSearch) {
  // A device of the loopback network answering with its own bytes from port 0x1234.
  qvsim::netdev::start();
  qvsim::netdev::clear();
  qvsim::netdev::NetDevice device;
  device.crafted_reply = {0xB0, 1, 2};
  device.reply_port = 0x1234;
  qvsim::netdev::add(device);
  struct Got {
    std::mutex m;
    std::vector<std::vector<uint8_t>> packets;
    uint16_t port = 0;
  } got;
  auto cb = [](intptr_t, const void* p, int32_t n, const uint16_t* port, void* user) -> int32_t {
    auto* g = static_cast<Got*>(user);
    std::lock_guard<std::mutex> lk(g->m);
    const uint8_t* b = static_cast<const uint8_t*>(p);
    g->packets.emplace_back(b, b + n);
    g->port = *port;
    return 1;
  };
  intptr_t h = eng->start_search(cb, &got, 1);
  ASSERT_GT(h, 0);
  EXPECT_TRUE(Eventually([&] {
    std::lock_guard<std::mutex> lk(got.m);
    return !got.packets.empty();
  }));
  EXPECT_EQ(eng->stop_search(h), 1);
  EXPECT_EQ(eng->stop_search(h), 0);
  std::lock_guard<std::mutex> lk(got.m);
  ASSERT_EQ(got.packets.size(), 1u);
  EXPECT_EQ(got.packets[0], (std::vector<uint8_t>{0xB0, 1, 2}));
  EXPECT_EQ(got.port, 0x3412) << "network byte order";
  qvsim::netdev::clear();
  qvsim::netdev::stop();
}

TEST_F(SimSession, PlainConnectionsRecordWhatIsSent) {
  intptr_t c = eng->connect("127.0.0.1", 9000, 100);
  ASSERT_GT(c, 0);
  const char data[] = "abc";
  EXPECT_EQ(eng->send(c, data, 3), 3);
  EXPECT_EQ(eng->disconnect(c), 1);
  EXPECT_EQ(eng->send(c, data, 3), -1);
  ASSERT_EQ(qvsim::sent_on_connections().size(), 1u);
  EXPECT_EQ(text_of(qvsim::sent_on_connections()[0]), "abc");
}

}  // namespace
}  // namespace simtest
