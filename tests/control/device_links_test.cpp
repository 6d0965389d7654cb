// File transfer and registration against the stand-in device's real TCP links: the
// device listens for the file and keeps what arrives; it connects out to a
// registration server the test runs.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

#include "control/control_fixture.h"
#include "core/last_error.h"

namespace ctltest {
namespace {

std::atomic<int> g_ends{0};
std::atomic<int> g_last{99};
void QVNET_CALL OnEnd(QVNET_HANDLE, int32_t, int32_t status, uint32_t, uint32_t, QVNET_USER) {
  if (status != 1) {
    g_last = status;
    ++g_ends;
  }
}

Bytes ReadAll(const std::string& path) {
  Bytes out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  uint8_t buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
  std::fclose(f);
  return out;
}

using DeviceLinksTest = ControlTest;

TEST_F(DeviceLinksTest, TheDeviceReceivesTheWholeFile) {
  qvsim::enable_device_links(device_);
  for (size_t size : {static_cast<size_t>(1500), static_cast<size_t>(70000)}) {
    Bytes data(size);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>(i * 11 + 5);
    const std::string path = WriteFile("links" + std::to_string(size), data);
    QVNET_FILE_TRANS_PARAM p;
    std::memset(&p, 0, sizeof p);
    std::memcpy(p.szFileName, path.c_str(), path.size());
    g_ends = 0;
    const QVNET_HANDLE h = QVNET_FileTransmit(login_, 44, &p, sizeof p, OnEnd, 0, 1000);
    ASSERT_GT(h, 1);
    int32_t conn = 0;
    for (const qvsim::TextRecord& t : qvsim::texts(device_))
      if (t.request_id == 280 && t.body.size() == 248) std::memcpy(&conn, t.body.data(), 4);
    ASSERT_GT(conn, 0);
    ASSERT_TRUE(WaitFor([&] { return g_ends.load() == 1; }));
    EXPECT_EQ(g_last.load(), 0);
    ASSERT_TRUE(WaitFor([&] { return qvsim::received_bytes(conn) == static_cast<int64_t>(size); }));
    EXPECT_EQ(ReadAll(qvsim::received_file(conn)), data);
    EXPECT_EQ(QVNET_FileTransmit(login_, 43, const_cast<QVNET_HANDLE*>(&h), sizeof h, nullptr, 0, 1000), 1);
    EXPECT_EQ(qvsim::received_bytes(conn), -1) << "the stop closed the listener";
  }
  EXPECT_EQ(qvsim::open_links(), 0);
}

TEST_F(DeviceLinksTest, TheDeviceConnectsToARegistrationServer) {
  qvsim::enable_device_links(device_);
  const int server = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(server, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof sa;
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
  ASSERT_EQ(listen(server, 1), 0);
  ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&sa), &len), 0);
  const uint16_t port = ntohs(sa.sin_port);

  const int32_t id = QVNET_ControlConnectServer(login_, "127.0.0.1", port, 3000);
  ASSERT_GT(id, 0);
  pollfd p{server, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 5000), 1) << "the device connected";
  const int peer = accept(server, nullptr, nullptr);
  EXPECT_GE(peer, 0);

  QVNET_REG_SERVER_INFO info;
  ASSERT_TRUE(QVNET_QueryControlRegServerInfo(login_, &info, 1000));
  ASSERT_EQ(info.dwCount, 1u);
  EXPECT_EQ(info.stEntries[0].dwConnectionId, static_cast<uint32_t>(id));
  EXPECT_STREQ(info.stEntries[0].szAddress, "127.0.0.1");
  EXPECT_EQ(info.stEntries[0].dwPort, port);
  EXPECT_EQ(info.stEntries[0].dwState, 0u);
  ASSERT_TRUE(QVNET_ControlRegisterServer(login_, id, 1000));
  ASSERT_TRUE(QVNET_QueryControlRegServerInfo(login_, &info, 1000));
  EXPECT_EQ(info.stEntries[0].dwState, 1u) << "registered";
  ASSERT_TRUE(QVNET_ControlDisconnectRegServer(login_, id));
  EXPECT_EQ(qvsim::open_links(), 0);
  char byte;
  EXPECT_EQ(recv(peer, &byte, 1, 0), 0) << "the device closed its connection";
  close(peer);
  close(server);
}

TEST_F(DeviceLinksTest, RegistrationNumbersOfAnyValueAreRefusedByTheDevice) {
  // The host's number goes to the device as a plain number whatever its value; a
  // device with no such connection refuses it.
  qvsim::enable_device_links(device_);
  for (int32_t param : {INT32_MAX, 0x10000, 0x7FFF0000}) {
    SCOPED_TRACE(param);
    QvSetLastError(0);
    EXPECT_FALSE(QVNET_ControlRegisterServer(login_, param, 500));
    EXPECT_EQ(QVNET_GetLastError(), U(QVNET_ERROR_CTRL_REG_SERVER));
    ASSERT_FALSE(qvsim::texts(device_).empty());
    EXPECT_TRUE(qvsim::texts(device_).back().number_word);
    EXPECT_EQ(qvsim::texts(device_).back().number, static_cast<uint32_t>(param));
  }
}

}  // namespace
}  // namespace ctltest
