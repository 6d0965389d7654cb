// Configuration file export and import through the public exports against the
// stand-in device: packets, refusals, silence, file numbers, malformed packets, stops,
// logout during an export, and the round trip.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <list>

#include "control/dev_config_ex.h"
#include "control/discovery_fixture.h"
#include "qvdvr/qvdvr_cfgfile_sim.h"
#include "qvdvr/qvdvr_services_sim.h"

namespace disctest {
namespace {

constexpr uint32_t kKind = 3;

// What the progress callback received.
struct Progress {
  std::mutex m;
  std::vector<std::pair<uint32_t, uint32_t>> calls;
  int ends = 0, failures = 0;
  QVNET_HANDLE handle = 0;
  static void QVNET_CALL Pos(QVNET_HANDLE h, uint32_t total, uint32_t done, QVNET_USER user) {
    auto* p = reinterpret_cast<Progress*>(user);
    std::lock_guard<std::mutex> lock(p->m);
    p->handle = h;
    p->calls.emplace_back(total, done);
    if (done == 0xFFFFFFFFu) ++p->ends;
    if (done == 0xFFFFFFFEu || done == 0xFFFFFFFDu) ++p->failures;
  }
  int Ends() {
    std::lock_guard<std::mutex> lock(m);
    return ends;
  }
  int Failures() {
    std::lock_guard<std::mutex> lock(m);
    return failures;
  }
  size_t Count() {
    std::lock_guard<std::mutex> lock(m);
    return calls.size();
  }
};

QVNET_USER U(Progress* p) { return reinterpret_cast<QVNET_USER>(p); }

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
void WriteFile(const std::string& path, const std::string& data) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << data;
}
bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

class ConfigFileTest : public DiscoveryTest {
 protected:
  void SetUp() override {
    DiscoveryTest::SetUp();
    LoginDefault();
    char dir[] = "/tmp/qvcfgXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    folder = dir;
  }
  void TearDown() override {
    DiscoveryTest::TearDown();
    std::string cmd = "rm -rf '" + folder + "'";
    (void)!std::system(cmd.c_str());
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }
  std::string DeviceFile(uint32_t kind = kKind) {
    const qvsim::Bytes b = qvsim::config_file(device, kind);
    return std::string(b.begin(), b.end());
  }
  static CDevConfigEx& Module() { return *GetManager().m_pDevConfigEx; }
  std::string folder;
};

TEST_F(ConfigFileTest, ExportWritesTheDeviceFileInPacketsWithProgressAndEnd) {
  Progress p;
  const std::string path = Path("export.cfg");
  const QVNET_HANDLE h = QVNET_ExportConfigFile(login, kKind, path.c_str(), &Progress::Pos, U(&p));
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  ASSERT_TRUE(WaitFor([&] { return p.Ends() == 1; }));
  const std::string expected = DeviceFile();
  ASSERT_EQ(expected.size(), 3000u);
  EXPECT_EQ(ReadFile(path), expected);
  {
    std::lock_guard<std::mutex> lock(p.m);
    ASSERT_EQ(p.calls.size(), 4u) << "three packets and the end";
    EXPECT_EQ(p.calls[0], std::make_pair(3000u, 1024u));
    EXPECT_EQ(p.calls[1], std::make_pair(3000u, 2048u));
    EXPECT_EQ(p.calls[2], std::make_pair(3000u, 3000u));
    EXPECT_EQ(p.calls[3], std::make_pair(3000u, 0xFFFFFFFFu));
    EXPECT_EQ(p.handle, h);
  }
  EXPECT_EQ(qvsim::config_exports(device), std::vector<uint32_t>{kKind});
  EXPECT_EQ(Module().GetExportCountForTest(), 1u) << "a finished export stays until stopped";
  EXPECT_TRUE(QVNET_StopExportCfgFile(h));
  EXPECT_FALSE(QVNET_StopExportCfgFile(h));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_EQ(Module().GetExportCountForTest(), 0u);
}

TEST_F(ConfigFileTest, ExportFailuresGiveTheirCodes) {
  struct Case {
    const char* name;
    qvsim::ConfigExportPlan plan;
    uint32_t code;
  };
  qvsim::ConfigExportPlan refuse;
  refuse.refuse = true;
  qvsim::ConfigExportPlan silent;
  silent.silent = true;
  qvsim::ConfigExportPlan noStatus;
  noStatus.end_without_status = true;
  noStatus.refuse = true;
  const Case cases[] = {
      {"refused", refuse, QVNET_ERROR_UNSUPPORTED},
      {"silent", silent, QVNET_ERROR_TIMEOUT},
      {"end marker without status", noStatus, QVNET_ERROR_UNSUPPORTED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::set_config_export_plan(device, c.plan);
    Progress p;
    EXPECT_EQ(QVNET_ExportConfigFile(login, kKind, Path("x.cfg").c_str(), &Progress::Pos, U(&p)), 0);
    EXPECT_EQ(QVNET_GetLastError(), c.code);
    EXPECT_EQ(qvsim::open_channels(chan_playback), 0);
  }
  EXPECT_EQ(QVNET_ExportConfigFile(login, kKind, nullptr, nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_EQ(QVNET_ExportConfigFile(login + 8, kKind, Path("x.cfg").c_str(), nullptr, 0), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);
  EXPECT_EQ(Module().GetExportCountForTest(), 0u);
}

// A protocol-6 device lends the export's sub-connection itself: an export that fails
// after that gives it back, one that runs gives it back when it is stopped.
TEST_F(ConfigFileTest, ExportGivesTheLentSubConnectionBackOnEveryPath) {
  struct Case {
    const char* name;
    qvsim::ConfigExportPlan plan;
    bool refuseChannel;
    std::string address;  // the lent sub-connection's; empty: the device's
    uint32_t code;        // 0: the export runs
  };
  qvsim::ConfigExportPlan refuse;
  refuse.refuse = true;
  qvsim::ConfigExportPlan silent;
  silent.silent = true;
  const Case cases[] = {
      {"refused", refuse, false, "", QVNET_ERROR_UNSUPPORTED},
      {"silent", silent, false, "", QVNET_ERROR_TIMEOUT},
      {"no channel", {}, true, "", QVNET_ERROR_OPEN_CHANNEL},
      {"an address too long for its field", {}, false, std::string(70, '7'), QVNET_ERROR_BAD_REPLY},
      {"accepted and stopped", {}, false, "", 0},
  };
  uint16_t port = 6280;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::DeviceConfig cfg = qvsim::device_config(device);
    cfg.port = port++;
    cfg.protocol_version = 6;
    const qvsim::DeviceId id = qvsim::add_device(cfg);
    qvsim::SubConnLending lending;
    lending.address = c.address;
    qvsim::set_subconn_lending(id, lending);
    qvsim::set_config_export_plan(id, c.plan);
    if (c.refuseChannel) {
      qvsim::Fault fault;
      fault.refuse_open = true;
      qvsim::set_fault(id, chan_playback, fault);
    }
    const QVNET_HANDLE h6 = Login("127.0.0.1", cfg.port);
    ASSERT_NE(h6, 0);
    Progress p;
    const QVNET_HANDLE h = QVNET_ExportConfigFile(h6, kKind, Path("lent.cfg").c_str(), &Progress::Pos, U(&p));
    if (c.code != 0) {
      EXPECT_EQ(h, 0);
      EXPECT_EQ(QVNET_GetLastError(), c.code);
    } else {
      ASSERT_NE(h, 0);
      EXPECT_EQ(qvsim::lent_connections(id).size(), 1u) << "lent while the export runs";
      EXPECT_TRUE(QVNET_StopExportCfgFile(h));
    }
    EXPECT_EQ(qvsim::subconn_lends(id), 1);
    EXPECT_TRUE(qvsim::lent_connections(id).empty()) << "the lent sub-connection is given back";
    EXPECT_EQ(qvsim::subconn_bad_returns(id), 0);
    EXPECT_TRUE(QVNET_Logout(h6));
  }
}

TEST_F(ConfigFileTest, ExportIntoAMissingFolderCountsButWritesNothing) {
  Progress p;
  const std::string path = Path("missing/export.cfg");
  const QVNET_HANDLE h = QVNET_ExportConfigFile(login, kKind, path.c_str(), &Progress::Pos, U(&p));
  ASSERT_NE(h, 0);
  ASSERT_TRUE(WaitFor([&] { return p.Ends() == 1; }));
  EXPECT_EQ(p.Count(), 4u);
  EXPECT_FALSE(Exists(path));
  EXPECT_TRUE(QVNET_StopExportCfgFile(h));
}

TEST_F(ConfigFileTest, MalformedPacketsAreIgnoredOrBounded) {
  struct Case {
    const char* name;
    int32_t packetLength;
    uint32_t dataWord;
    uint32_t written;   // the last progress value
    size_t fileSize;
  };
  const Case cases[] = {
      {"1075 bytes", 1075, 0, 0, 0},
      {"1077 bytes", 1077, 0, 0, 0},
      // A data length above 1024 writes the packet's 1024 bytes.
      {"data length 5000", 1076, 5000, 3 * 1024, 3 * 1024},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::ConfigExportPlan plan;
    plan.packet_length = c.packetLength;
    plan.data_length_word = c.dataWord;
    qvsim::set_config_export_plan(device, plan);
    Progress p;
    const std::string path = Path(std::string("m") + std::to_string(c.packetLength) + ".cfg");
    const QVNET_HANDLE h = QVNET_ExportConfigFile(login, kKind, path.c_str(), &Progress::Pos, U(&p));
    ASSERT_NE(h, 0);
    ASSERT_TRUE(WaitFor([&] { return p.Ends() == 1; }));
    {
      std::lock_guard<std::mutex> lock(p.m);
      if (c.written == 0) {
        ASSERT_EQ(p.calls.size(), 1u) << "only the end";
        EXPECT_EQ(p.calls[0].first, 0u);
      } else {
        ASSERT_GE(p.calls.size(), 2u);
        EXPECT_EQ(p.calls[p.calls.size() - 2].second, c.written);
      }
    }
    EXPECT_EQ(ReadFile(path).size(), c.fileSize);
    EXPECT_TRUE(QVNET_StopExportCfgFile(h));
  }
}

TEST_F(ConfigFileTest, ANewFileNumberTruncatesTheFile) {
  qvsim::ConfigExportPlan plan;
  plan.file_numbers[0] = 0;
  plan.file_numbers[1] = 0;
  plan.file_numbers[2] = 1;
  plan.file_number_count = 3;
  qvsim::set_config_export_plan(device, plan);
  Progress p;
  const std::string path = Path("numbers.cfg");
  const QVNET_HANDLE h = QVNET_ExportConfigFile(login, kKind, path.c_str(), &Progress::Pos, U(&p));
  ASSERT_NE(h, 0);
  ASSERT_TRUE(WaitFor([&] { return p.Ends() == 1; }));
  EXPECT_EQ(ReadFile(path), DeviceFile().substr(2048)) << "only file 1's bytes stay";
  EXPECT_TRUE(QVNET_StopExportCfgFile(h));
}

TEST_F(ConfigFileTest, LogoutDuringAnExportDropsItsTaskAndItsCallbacks) {
  qvsim::ConfigExportPlan plan;
  plan.pace_ms = 40;
  plan.chunk = 100;  // 30 packets over more than a second
  qvsim::set_config_export_plan(device, plan);
  Progress p;
  const QVNET_HANDLE h = QVNET_ExportConfigFile(login, kKind, Path("slow.cfg").c_str(), &Progress::Pos, U(&p));
  ASSERT_NE(h, 0);
  ASSERT_TRUE(WaitFor([&] { return p.Count() >= 2; }));
  ASSERT_TRUE(QVNET_Logout(login));
  login = 0;
  EXPECT_EQ(Module().GetExportCountForTest(), 0u);
  const size_t seen = p.Count();
  EXPECT_FALSE(QVNET_StopExportCfgFile(h));
  Stop();  // every thread of the library has ended: a late callback would have come
  EXPECT_EQ(p.Count(), seen);
  EXPECT_EQ(p.Ends(), 0);
}

TEST_F(ConfigFileTest, ImportSendsTheFileAndALaterExportReturnsIt) {
  const std::string data(5000, 'q');
  const std::string in = Path("in.cfg");
  WriteFile(in, data);
  Progress p;
  const QVNET_HANDLE h = QVNET_ImportConfigFile(login, kKind, in.c_str(), &Progress::Pos, U(&p), nullptr);
  ASSERT_NE(h, 0) << std::hex << QVNET_GetLastError();
  ASSERT_TRUE(WaitFor([&] { return p.Ends() == 1; }));
  {
    std::lock_guard<std::mutex> lock(p.m);
    ASSERT_GE(p.calls.size(), 2u);
    EXPECT_EQ(p.calls.front(), std::make_pair(5000u, 1024u));
    EXPECT_EQ(p.calls[p.calls.size() - 2], std::make_pair(5000u, 5000u));
    EXPECT_EQ(p.calls.back(), std::make_pair(0u, 0xFFFFFFFFu));
  }
  const auto uploads = qvsim::config_uploads(device);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].path, in);
  EXPECT_EQ(uploads[0].kind, kKind);
  EXPECT_EQ(uploads[0].size, 5000u);
  EXPECT_EQ(uploads[0].form, 1u);
  EXPECT_TRUE(QVNET_StopImportCfgFile(h));
  EXPECT_FALSE(QVNET_StopImportCfgFile(h));
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_HANDLE);

  Progress e;
  const std::string out = Path("out.cfg");
  const QVNET_HANDLE x = QVNET_ExportConfigFile(login, kKind, out.c_str(), &Progress::Pos, U(&e));
  ASSERT_NE(x, 0);
  ASSERT_TRUE(WaitFor([&] { return e.Ends() == 1; }));
  EXPECT_EQ(ReadFile(out), data);
  EXPECT_TRUE(QVNET_StopExportCfgFile(x));
}

TEST_F(ConfigFileTest, ImportOfAnEmptyFileStartsAsUsual) {
  const std::string in = Path("empty.cfg");
  WriteFile(in, "");
  Progress p;
  const QVNET_HANDLE h = QVNET_ImportConfigFile(login, kKind, in.c_str(), &Progress::Pos, U(&p), nullptr);
  ASSERT_NE(h, 0);
  ASSERT_TRUE(WaitFor([&] { return p.Ends() == 1; }));
  const auto uploads = qvsim::config_uploads(device);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].size, 0u);
  EXPECT_TRUE(QVNET_StopImportCfgFile(h));
}

TEST_F(ConfigFileTest, ImportFailures) {
  Progress p;
  EXPECT_EQ(QVNET_ImportConfigFile(login, kKind, Path("none.cfg").c_str(), &Progress::Pos, U(&p), nullptr), 0);
  EXPECT_EQ(QVNET_GetLastError(), 0xFFFFFFFFu) << "the local file cannot be opened";
  EXPECT_EQ(QVNET_ImportConfigFile(login, kKind, nullptr, nullptr, 0, nullptr), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  const std::string in = Path("in.cfg");
  WriteFile(in, "abc");
  for (int refuse = 0; refuse < 2; ++refuse) {
    qvsim::ConfigImportPlan plan;
    plan.refuse = refuse == 1;
    plan.silent = refuse == 0;
    qvsim::set_config_import_plan(device, plan);
    EXPECT_EQ(QVNET_ImportConfigFile(login, kKind, in.c_str(), &Progress::Pos, U(&p), nullptr), 0);
    EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_UNSUPPORTED);
  }
  qvsim::ConfigImportPlan bad;
  bad.fail_content = true;
  qvsim::set_config_import_plan(device, bad);
  const QVNET_HANDLE h = QVNET_ImportConfigFile(login, kKind, in.c_str(), &Progress::Pos, U(&p), nullptr);
  ASSERT_NE(h, 0);
  ASSERT_TRUE(WaitFor([&] { return p.Failures() == 1; }));
  EXPECT_EQ(p.Ends(), 0);
  EXPECT_TRUE(QVNET_StopImportCfgFile(h));
  EXPECT_EQ(Module().GetImportCountForTest(), 0u);
}

TEST_F(ConfigFileTest, PathsLongerThanTheirFieldsAreRefusedNotCut) {
  // Folders of 100 characters each: every part of the path is a legal name, the whole
  // is longer than the 255 characters the path fields hold.
  std::string dir = folder;
  for (int i = 0; i < 3; ++i) {
    dir += "/" + std::string(100, static_cast<char>('a' + i));
    ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
  }
  const std::string in = dir + "/in.cfg";
  WriteFile(in, "abc");
  ASSERT_TRUE(Exists(in));
  ASSERT_GT(in.size(), 255u);
  Progress p;
  EXPECT_EQ(QVNET_ImportConfigFile(login, kKind, in.c_str(), &Progress::Pos, U(&p), nullptr), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_TRUE(qvsim::config_uploads(device).empty()) << "nothing was sent";

  // A file name that, cut to 255 characters, names another file of the folder.
  const std::string out = Path(std::string(300, 'x'));
  const std::string cut = out.substr(0, 255);
  EXPECT_EQ(QVNET_ExportConfigFile(login, kKind, out.c_str(), &Progress::Pos, U(&p)), 0);
  EXPECT_EQ(QVNET_GetLastError(), QVNET_ERROR_INVALID_ARG);
  EXPECT_FALSE(Exists(cut)) << "no file under the cut name";
  EXPECT_EQ(Module().GetExportCountForTest(), 0u);
  EXPECT_EQ(Module().GetImportCountForTest(), 0u);
}

TEST_F(ConfigFileTest, ExportCallbacksRaceStopAndLogout) {
  qvsim::ConfigExportPlan plan;
  plan.pace_ms = 0;
  plan.chunk = 10;
  plan.no_end = true;
  qvsim::set_config_export_plan(device, plan);
  // Each round's callbacks end with its stop or logout; what each had seen by then is
  // checked once every thread of the library has ended.
  std::list<Progress> rounds;
  std::vector<size_t> seen;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    Progress& p = rounds.emplace_back();
    const QVNET_HANDLE h =
        QVNET_ExportConfigFile(login, kKind, Path("race.cfg").c_str(), &Progress::Pos, U(&p));
    ASSERT_NE(h, 0);
    WaitFor([&] { return p.Count() > 3; }, 2000);
    if (round % 2 == 0) {
      std::thread stopper([h] { QVNET_StopExportCfgFile(h); });
      stopper.join();
    } else {
      std::thread out([this] { QVNET_Logout(login); });
      out.join();
      login = Login();
      ASSERT_NE(login, 0);
    }
    seen.push_back(p.Count());
  }
  EXPECT_EQ(Module().GetExportCountForTest(), 0u);
  QVNET_Logout(login);
  login = 0;
  Stop();
  size_t round = 0;
  for (Progress& p : rounds) {
    EXPECT_EQ(p.Count(), seen[round]) << round;
    ++round;
  }
}

}  // namespace
}  // namespace disctest
