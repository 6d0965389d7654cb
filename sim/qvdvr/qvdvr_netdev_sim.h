// The stand-in network of devices: one responder that many simulated devices share,
// answering on real loopback sockets as devices on a LAN do. Nothing it sends leaves
// the loopback interface.
//
// - Broadcast search: the stand-in engine's start_search (and get_config_over_net)
//   broadcasts a search datagram to 127.255.255.255 on the search port; every device
//   answers with its 0xB3 packet (header, 164-byte network block, MAC, type and
//   serial texts) from its reply port (6061, or an ephemeral one) after its delay. The
//   engine hands each reply and the sender's port (network order) to the caller's
//   callback until it answers -1 or stop_search.
// - Over-net requests (send_net_request, set_config_over_net) go out the same way;
//   the device whose MAC and type match answers 0xB0 (status, result) or 0xC1
//   (status). A set with status 0 moves the device: its network block and, for a
//   device that fronts a stand-in device, that device's address and port (later
//   searches and logins see them).
// - WS-Discovery: the responder joins 239.255.255.250 on 127.0.0.1 at the probe port,
//   parses probes and answers those asking for tds:Device or
//   dn:NetworkVideoTransmitter with one ProbeMatch per camera, unicast to the prober,
//   at once or after a random 0 to 500 ms. Its own message ids are "uuid:..." so the
//   first "urn:uuid:" of a match is the camera's endpoint.
//
// In the test process: start() (each process picks its own ports), add devices,
// then point the library's probe at 127.0.0.1 and the returned probe port. As a
// process of its own: `qvsim-netdev --devices N [--search-port P] [--probe-port Q]`.
#ifndef QVDVR_NETDEV_SIM_H
#define QVDVR_NETDEV_SIM_H

#include <cstdint>
#include <string>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {
namespace netdev {

struct NetDevice {
  std::string mac = "00:1A:2B:3C:4D:01";  // 17 characters
  std::string type_text = "QVDVR";
  std::string serial = "QVSIM-NET-0001";
  uint8_t device_type = 1;
  std::string address = "127.0.0.1";
  uint16_t port = 5050;
  std::string mask = "255.0.0.0";
  std::string gateway = "127.0.0.1";
  DeviceId model = 0;       // a stand-in device it fronts (address and port follow it)
  uint16_t reply_port = 0;  // the UDP port it answers from; 0: an ephemeral one
  uint8_t flags = 0;        // header byte 20
  int32_t delay_ms = 0;     // before each search answer
  // WS-Discovery.
  bool camera = false;
  std::string uuid;         // empty: made from the MAC
  std::string name = "QVSIM-Camera";
  uint16_t http_port = 80;
  bool random_delay = false;  // answers after a random 0 to 500 ms
  // Over-net answers.
  uint8_t request_status = 0, request_result = 0, set_status = 0;
  // Faults.
  bool silent = false;       // answers nothing
  int32_t late_ms = 0;       // added to every answer's delay
  int32_t repeats = 1;       // each answer sent this often
  Bytes crafted_reply;       // non-empty: sent instead of the 0xB3 packet
  std::string crafted_match; // non-empty: sent instead of the ProbeMatch
};

struct Ports {
  uint16_t search = 0;  // 0: pick a free one
  uint16_t probe = 0;   // 0: pick a free one
};

// Starts the responder (a running one is stopped first) and points this process's
// stand-in engine at its search port: the ports in use.
QVSIM_API Ports start(const Ports& ports = Ports());
QVSIM_API void stop();
QVSIM_API bool running();
// The index of the new device.
QVSIM_API int32_t add(const NetDevice& device);
// A device fronting a stand-in device: its address, port, type and serial.
QVSIM_API int32_t add_model(DeviceId id, const NetDevice& base = NetDevice());
QVSIM_API void clear();
QVSIM_API NetDevice get(int32_t index);
QVSIM_API void set(int32_t index, const NetDevice& device);
QVSIM_API std::vector<NetDevice> devices();

struct Counters {
  int64_t searches = 0;       // search datagrams received
  int64_t requests = 0;       // over-net requests received
  int64_t probes = 0;         // WS-Discovery datagrams received
  int64_t replies = 0;        // search and over-net answers sent
  int64_t matches = 0;        // ProbeMatch datagrams sent
  int64_t engine_received = 0;  // datagrams the engine's searches received
  int64_t recorder_values = 0;  // value pairs recorders' own searches handed to their callers
};
QVSIM_API Counters counters();

// The packets a device sends.
QVSIM_API Bytes search_reply(const NetDevice& device);
QVSIM_API std::string probe_match(const NetDevice& device, const std::string& relates_to);
// The search port this process's stand-in engine broadcasts to (the responder's, or
// QVSIM_SEARCH_PORT when no responder runs here).
QVSIM_API uint16_t engine_search_port();
QVSIM_API void set_engine_search_port(uint16_t port);
// With QVSIM_NETDEV=1 the engine's init starts the network once (scripts/demo.sh
// does this): the search port from QVSIM_SEARCH_PORT (else a free one), the probe
// port from QVNET_PROBE_PORT (else 3702), the default device and two cameras on it.
QVSIM_API void start_from_environment();

}  // namespace netdev
}  // namespace qvsim

#endif  // QVDVR_NETDEV_SIM_H
