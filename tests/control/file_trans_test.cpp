// File transfer through its export: the device's answers to requests 277 and 280,
// the task thread sending the file in 1024-byte pieces, its one end report, and the
// stop that gives the connection id back.
#include <mutex>

#include "control/control_fixture.h"
#include "control/dynamic_thread.h"
#include "core/manager.h"
#include "qvdvr/qvdvr_services_sim.h"

namespace ctltest {
namespace {

struct Report {
  int32_t kind, status;
  uint32_t sent, total;
};

struct Reports {
  std::mutex lock;
  std::vector<Report> all;
  std::vector<Report> Copy() {
    std::lock_guard<std::mutex> lk(lock);
    return all;
  }
  int Ends() {
    int n = 0;
    for (const Report& r : Copy())
      if (r.status != 1) ++n;
    return n;
  }
};

void QVNET_CALL OnTrans(QVNET_HANDLE, int32_t kind, int32_t status, uint32_t sent, uint32_t total, QVNET_USER user) {
  Reports* r = reinterpret_cast<Reports*>(user);
  std::lock_guard<std::mutex> lk(r->lock);
  r->all.push_back({kind, status, sent, total});
}

class FileTransTest : public ControlTest {
 protected:
  void Answer(const std::string& ip) {
    qvsim::set_text_reply(device_, 277, {0, "ConnectionID:5\r\nIP:" + ip + "\r\nPort:7000\r\n", 0});
    qvsim::set_text_reply(device_, 280, {0, "Result:OK\r\n", 0});
    qvsim::set_text_reply(device_, 278, {0, "", 0});
  }
  QVNET_FILE_TRANS_PARAM Param(const std::string& path, int32_t size = 0) {
    QVNET_FILE_TRANS_PARAM p;
    std::memset(&p, 0, sizeof p);
    std::memcpy(p.szFileName, path.data(), std::min(path.size(), sizeof p.szFileName));
    p.nFileSize = size;
    std::memcpy(p.byDescription, "burn disc", 9);
    return p;
  }
  void Stop(QVNET_HANDLE handle) {
    EXPECT_EQ(QVNET_FileTransmit(login_, 43, &handle, sizeof handle, nullptr, 0, 500), 1);
  }
  // Stops the task and waits until the worker has dropped it: the worker's last pass
  // over the task, after its end, is over and no report can follow.
  void StopAndWaitGone(QVNET_HANDLE handle) {
    Stop(handle);
    EXPECT_TRUE(WaitFor([] { return GetManager().m_pDynamicThread->TaskCount() == 0; }));
  }
};

Bytes Pattern(size_t n) {
  Bytes b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 13 + 1);
  return b;
}

TEST_F(FileTransTest, SendsTheWholeFileAndEndsOnce) {
  Answer("127.0.0.1");
  for (size_t size : {static_cast<size_t>(0), static_cast<size_t>(1024), static_cast<size_t>(1500)}) {
    const size_t sentBefore = qvsim::sent_on_connections().size();
    const Bytes data = Pattern(size);
    const std::string path = WriteFile("trans" + std::to_string(size), data);
    QVNET_FILE_TRANS_PARAM p = Param(path);
    Reports reports;
    const QVNET_HANDLE h =
        QVNET_FileTransmit(login_, 44, &p, sizeof p, OnTrans, reinterpret_cast<QVNET_USER>(&reports), 1000);
    ASSERT_GT(h, 1) << size;
    EXPECT_EQ(p.nFileSize, static_cast<int32_t>(size)) << "measured and written back";
    ASSERT_TRUE(WaitFor([&] { return reports.Ends() >= 1; })) << size;
    StopAndWaitGone(h);  // the ticks after the end, up to the one that drops it, report nothing more
    const std::vector<Report> all = reports.Copy();
    ASSERT_EQ(reports.Ends(), 1) << size;
    EXPECT_EQ(all.back().status, 0);
    EXPECT_EQ(all.back().sent, size);
    EXPECT_EQ(all.back().total, size);
    for (const Report& r : all) EXPECT_EQ(r.kind, 41);
    Bytes received;
    const std::vector<Bytes> pieces = qvsim::sent_on_connections();
    for (size_t i = sentBefore; i < pieces.size(); ++i) {
      const Bytes& piece = pieces[i];
      EXPECT_LE(piece.size(), 1024u);
      received.insert(received.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(received, data) << size;
    // The 280 body carries the connection id, the description and the size.
    const std::vector<qvsim::TextRecord> texts = qvsim::texts(device_);
    bool found = false;
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
      const qvsim::TextRecord& t = *it;
      if (t.request_id != 280) continue;
      if (found) continue;
      found = true;
      ASSERT_EQ(t.body.size(), 248u);
      EXPECT_EQ(t.body[0], 5);
      EXPECT_EQ(t.body.substr(4, 9), "burn disc");
      uint32_t total = 0;
      std::memcpy(&total, t.body.data() + 244, 4);
      EXPECT_EQ(total, size);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(qvsim::texts(device_).back().request_id, 278u) << "the connection id goes back";
    EXPECT_EQ(qvsim::texts(device_).back().number, 5u);
  }
}

TEST_F(FileTransTest, FailuresEndWithOneReport) {
  // An address of 48 characters: the task has no file and says so once.
  Answer(std::string(48, '1'));
  const std::string path = WriteFile("fail", Pattern(100));
  QVNET_FILE_TRANS_PARAM p = Param(path);
  Reports reports;
  QVNET_HANDLE h = QVNET_FileTransmit(login_, 44, &p, sizeof p, OnTrans, reinterpret_cast<QVNET_USER>(&reports), 1000);
  ASSERT_GT(h, 1);
  ASSERT_TRUE(WaitFor([&] { return reports.Ends() >= 1; }));
  StopAndWaitGone(h);
  ASSERT_EQ(reports.Copy().size(), 1u);
  EXPECT_EQ(reports.Copy()[0].status, -2);

  // A file gone before the task opens it.
  Answer("127.0.0.1");
  Reports gone;
  QVNET_FILE_TRANS_PARAM q = Param(path + ".missing", 10);
  h = QVNET_FileTransmit(login_, 44, &q, sizeof q, OnTrans, reinterpret_cast<QVNET_USER>(&gone), 1000);
  ASSERT_TRUE(WaitFor([&] { return gone.Ends() >= 1; }));
  StopAndWaitGone(h);
  EXPECT_EQ(gone.Ends(), 1);
  EXPECT_EQ(gone.Copy().back().status, -2);
}

TEST_F(FileTransTest, RefusalsAndStops) {
  const std::string path = WriteFile("refuse", Pattern(10));
  QVNET_FILE_TRANS_PARAM p = Param(path);
  EXPECT_EQ(QVNET_FileTransmit(login_, 44, &p, sizeof p, OnTrans, 0, 300), static_cast<QVNET_HANDLE>(
                                                                               static_cast<int32_t>(QVNET_ERROR_FILE_TRANS_CONNECT)));
  qvsim::set_text_reply(device_, 277, {0, "ConnectionID:5\r\nPort:7000\r\n", 0});
  EXPECT_EQ(QVNET_FileTransmit(login_, 44, &p, sizeof p, OnTrans, 0, 300),
            static_cast<QVNET_HANDLE>(static_cast<int32_t>(QVNET_ERROR_BAD_REPLY)));
  qvsim::set_text_reply(device_, 277, {0, "ConnectionID:5\r\nIP:127.0.0.1\r\nPort:7000\r\n", 0});
  EXPECT_EQ(QVNET_FileTransmit(login_, 44, &p, sizeof p, OnTrans, 0, 300),
            static_cast<QVNET_HANDLE>(static_cast<int32_t>(QVNET_ERROR_FILE_TRANS_START)));
  EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_FILE_TRANS_START));
  EXPECT_EQ(QVNET_FileTransmit(login_, 44, &p, 100, OnTrans, 0, 300),
            static_cast<QVNET_HANDLE>(static_cast<int32_t>(QVNET_ERROR_INVALID_ARG)));
  EXPECT_EQ(QVNET_FileTransmit(login_, 40, &p, sizeof p, OnTrans, 0, 300),
            static_cast<QVNET_HANDLE>(static_cast<int32_t>(QVNET_ERROR_INVALID_ARG)));
  // An unknown handle: 1, nothing sent.
  const size_t before = qvsim::texts(device_).size();
  QVNET_HANDLE unknown = 0x1234;
  EXPECT_EQ(QVNET_FileTransmit(login_, 43, &unknown, sizeof unknown, nullptr, 0, 300), 1);
  EXPECT_EQ(qvsim::texts(device_).size(), before);
  EXPECT_EQ(QVNET_FileTransmit(0x99, 43, &unknown, sizeof unknown, nullptr, 0, 300), 0);
}

// A protocol-6 device lends the connection of request 277 from its own: a start that
// fails after that gives it back, so that retries do not use up the device's
// connections.
TEST_F(FileTransTest, AStartFailingAfterTheDeviceLentAConnectionGivesItBack) {
  struct Case {
    const char* name;
    std::string address;  // the lent connection's address; empty: the device's
    uint32_t code;
  };
  const Case cases[] = {
      {"the device does not take the transfer", "", QVNET_ERROR_FILE_TRANS_START},
      {"an address too long for its field", std::string(70, '7'), QVNET_ERROR_BAD_REPLY},
  };
  const std::string path = WriteFile("lent", Pattern(10));
  uint16_t port = 6270;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvsim::DeviceConfig cfg = qvsim::device_config(device_);
    cfg.port = port++;
    cfg.protocol_version = 6;
    const qvsim::DeviceId id = qvsim::add_device(cfg);
    qvsim::SubConnLending lending;
    lending.address = c.address;
    qvsim::set_subconn_lending(id, lending);
    const QVNET_HANDLE login = QVNET_Login("127.0.0.1", cfg.port, "admin", "admin", nullptr, nullptr);
    ASSERT_NE(login, 0);
    QVNET_FILE_TRANS_PARAM p = Param(path);
    for (int attempt = 0; attempt < 2; ++attempt)
      EXPECT_EQ(QVNET_FileTransmit(login, 44, &p, sizeof p, OnTrans, 0, 1000),
                static_cast<QVNET_HANDLE>(static_cast<int32_t>(c.code)));
    EXPECT_EQ(qvsim::subconn_lends(id), 2);
    EXPECT_TRUE(qvsim::lent_connections(id).empty()) << "each lent connection is given back";
    EXPECT_EQ(qvsim::subconn_bad_returns(id), 0);
    EXPECT_TRUE(QVNET_Logout(login));
  }
}

}  // namespace
}  // namespace ctltest
