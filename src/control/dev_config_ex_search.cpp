// Device search without a login: the engine's broadcast search, whose replies are
// decoded here, and the WS-Discovery probe on a thread of its own.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "control/dev_config_ex.h"
#include "control/device_search_codec.h"
#include "core/last_error.h"
#include "core/listen_records.h"
#include "core/manager.h"
#include "platform/debug_output.h"
#include "platform/os_net.h"
#include "platform/os_udp.h"

// What one search shares with its callback or its probe thread.
struct CDeviceSearchContext {
  uint8_t* buffer = nullptr;
  uint32_t size = 0;
  uint32_t count = 0;  // bytes filled
  COSEvent done;       // manual reset
  // The probe: its socket while the thread may use it, and whether the search is over.
  std::mutex mutex;
  OSUdpSocket* socket = nullptr;
  bool over = false;
  uint32_t probeAddress = 0;
  uint16_t probePort = 0;
};

namespace {

constexpr uint32_t kRecordSize = sizeof(QVNET_DEVICE_NET_INFO);
constexpr uint16_t kDefaultProbePort = 3702;
constexpr const char kProbeGroup[] = "239.255.255.250";
constexpr uint32_t kProbeReceiveTimeoutMs = 3000;
constexpr int32_t kProbeTtl = 219;
constexpr size_t kProbeDatagramMax = 5000;
// Many cameras answer at once: the default buffer keeps about a tenth of 1,000.
constexpr int32_t kProbeReceiveBuffer = 4 * 1024 * 1024;

std::atomic<bool> g_failProbeThreadForTest{false};

// The probe's local address: QVNET_PROBE_ADDRESS, else the host name's first IPv4
// address; 0 when none is found (the socket then stays unbound).
uint32_t ProbeAddress() {
  const char* setting = std::getenv("QVNET_PROBE_ADDRESS");
  if (setting != nullptr && *setting != '\0') {
    const uint32_t a = OSInetAddr(setting);
    return a == OS_INADDR_NONE ? 0 : a;
  }
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return 0;
  uint32_t a = 0;
  return OSResolveHostIPv4(host, &a) ? a : 0;
}

uint16_t ProbePort() {
  const char* setting = std::getenv("QVNET_PROBE_PORT");
  if (setting == nullptr || *setting == '\0') return kDefaultProbePort;
  const long v = std::strtol(setting, nullptr, 10);
  return v > 0 && v < 65536 ? static_cast<uint16_t>(v) : kDefaultProbePort;
}

// An answer of the same camera (same address and UUID) already recorded by this
// search: cameras answer both probes, and SOAP over UDP repeats its messages.
bool AlreadyListed(const CDeviceSearchContext& c, const QVNET_ONVIF_DEVICE_INFO& r) {
  for (uint32_t at = 0; at + kRecordSize <= c.count; at += kRecordSize) {
    const auto* old = reinterpret_cast<const QVNET_ONVIF_DEVICE_INFO*>(c.buffer + at);
    if (old->byOnvif == 1 && std::strncmp(old->szIP, r.szIP, sizeof r.szIP) == 0 &&
        std::strncmp(old->szUUID, r.szUUID, sizeof r.szUUID) == 0)
      return true;
  }
  return false;
}

// Sets up the probe socket: false when a step fails.
bool SetUpProbe(OSUdpSocket& s, uint32_t local, uint16_t port) {
  if (!s.SetReuseAddress(true) || !s.SetReceiveTimeout(kProbeReceiveTimeoutMs) || !s.SetMulticastTtl(kProbeTtl) ||
      !s.SetMulticastLoop(false))
    return false;
  s.SetReceiveBuffer(kProbeReceiveBuffer);
  if (local != 0) {
    char text[16];
    OSInetNtoa(local, text);
    QvDebugOutputF("OnvifSearch local address %s", text);
    s.Bind(local, port);  // a failed bind leaves the socket on an ephemeral port
    // The probe and the group join stay on the chosen interface.
    if (!s.SetMulticastInterface(local)) return false;
  }
  return s.JoinGroup(OSInetAddr(kProbeGroup), local);
}

// The devices registered back with the host, appended in the manager's order: each
// whose registration is alive, while a whole record fits. The walk holds the
// registered devices' lock throughout, so it sees one state of the list.
void AppendRegisteredDevices(CManager& manager, CDeviceSearchContext& c) {
  manager.ForEachRevDevice([&c](const CRevDeviceRecord& device) {
    if (static_cast<uint64_t>(c.count) + kRecordSize > c.size) return false;
    if (device.nRegWord == 0) return true;
    QVNET_DEVICE_NET_INFO record;
    std::memset(&record, 0, sizeof record);
    CopyRegText(record.szIP, sizeof record.szIP, device.szAddress, sizeof device.szAddress);
    record.nPort = device.wPort;
    record.nDeviceType = device.nValue;
    CopyRegText(record.szSerialNo, sizeof record.szSerialNo, device.szSerial, sizeof device.szSerial);
    CopyRegText(record.szDevType, sizeof record.szDevType, device.szTextB, sizeof device.szTextB);
    CopyRegText(record.szMac, sizeof record.szMac, device.szTextA, sizeof device.szTextA);
    record.byRegistered = 1;
    std::memcpy(c.buffer + c.count, &record, sizeof record);
    c.count += kRecordSize;
    return true;
  });
}

}  // namespace

void CDevConfigEx::SetProbeThreadFailureForTest(bool fail) {
  g_failProbeThreadForTest.store(fail, std::memory_order_release);
}

int32_t CDevConfigEx::SearchDevices(char* buffer, uint32_t size, uint32_t* bytes, uint32_t waitMs, int32_t mode) {
  qvdvr_engine* engine = m_pManager->GetEngine();
  if (buffer == nullptr || bytes == nullptr || engine == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_ARG);
  std::memset(buffer, 0, size);
  *bytes = 0;
  CDeviceSearchContext context;
  context.buffer = reinterpret_cast<uint8_t*>(buffer);
  context.size = size;
  if (context.done.Create(1, 0) != 0) return QvErrorCode(QVNET_ERROR_SYSTEM);

  if (mode == QVNET_SEARCH_ONVIF) {
    context.probeAddress = ProbeAddress();
    context.probePort = ProbePort();
    COSThread thread;
    if (g_failProbeThreadForTest.load(std::memory_order_acquire) ||
        thread.Create(&CDevConfigEx::OnvifSearchThread, &context) != 0) {
      return QvErrorCode(QVNET_ERROR_SYSTEM);
    }
    if (context.done.Wait(waitMs) != OS_WAIT_OBJECT_0) {
      // End the probe: no record after this, and wake its pending receive (the
      // thread closes its socket itself).
      std::lock_guard<std::mutex> lock(context.mutex);
      context.over = true;
      if (context.socket != nullptr) context.socket->Shutdown();
    }
    thread.Wait(OS_INFINITE);
    *bytes = context.count;
    return 1;
  }

  const intptr_t handle = engine->start_search(&CDevConfigEx::SearchDeviceCallBack, &context, mode);
  if (handle <= 0) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  context.done.Wait(waitMs);  // no one signals it: the collection takes the whole time
  engine->stop_search(handle);
  AppendRegisteredDevices(*m_pManager, context);
  *bytes = context.count;
  return 1;
}

int32_t QVDVR_CALL CDevConfigEx::SearchDeviceCallBack(intptr_t handle, const void* packet, int32_t length,
                                                      const uint16_t* senderPort, void* user) {
  (void)handle;
  auto* c = static_cast<CDeviceSearchContext*>(user);
  if (c == nullptr || static_cast<uint64_t>(c->count) + kRecordSize > c->size) return -1;
  if (packet == nullptr || length < 0) return 1;
  uint16_t port = 0;
  if (senderPort != nullptr) {
    const auto* b = reinterpret_cast<const uint8_t*>(senderPort);
    port = static_cast<uint16_t>((b[0] << 8) | b[1]);  // network order
  }
  QVNET_DEVICE_NET_INFO record;
  std::memset(&record, 0, sizeof record);
  if (!qvsearch::DecodeSearchReply(static_cast<const uint8_t*>(packet), static_cast<size_t>(length), port, &record))
    return 1;
  std::memcpy(c->buffer + c->count, &record, sizeof record);
  c->count += kRecordSize;
  return 1;
}

uint32_t CDevConfigEx::OnvifSearchThread(void* context) {
  auto* c = static_cast<CDeviceSearchContext*>(context);
  const std::string probe1 = qvsearch::BuildProbe(qvsearch::NewMessageId(), 1);
  const std::string probe2 = qvsearch::BuildProbe(qvsearch::NewMessageId(), 2);
  OSUdpSocket socket;
  bool ready = socket.Open();
  {
    std::lock_guard<std::mutex> lock(c->mutex);
    if (c->over) ready = false;
    if (ready) c->socket = &socket;
  }
  if (ready && SetUpProbe(socket, c->probeAddress, c->probePort)) {
    const uint32_t group = OSInetAddr(kProbeGroup);
    socket.SendTo(probe1.data(), probe1.size(), group, c->probePort);
    socket.SendTo(probe2.data(), probe2.size(), group, c->probePort);
    std::string datagram(kProbeDatagramMax, '\0');
    for (;;) {
      const int32_t n = socket.ReceiveFrom(&datagram[0], kProbeDatagramMax, nullptr, nullptr);
      if (n <= 0) break;
      QVNET_ONVIF_DEVICE_INFO record;
      std::memset(&record, 0, sizeof record);
      if (!qvsearch::ParseProbeMatch(datagram.data(), static_cast<size_t>(n), &record)) continue;
      std::lock_guard<std::mutex> lock(c->mutex);
      if (c->over || static_cast<uint64_t>(c->count) + kRecordSize > c->size) break;
      if (AlreadyListed(*c, record)) continue;
      std::memcpy(c->buffer + c->count, &record, sizeof record);
      c->count += kRecordSize;
      if (static_cast<uint64_t>(c->count) + kRecordSize > c->size) break;
    }
  }
  {
    std::lock_guard<std::mutex> lock(c->mutex);
    c->socket = nullptr;
  }
  socket.Close();
  c->done.Set();
  return 0;
}
