// Control of the stand-in's listen servers and of devices that register with them.
//
// start_listen binds a real TCP socket on the address and port given (0: the system
// picks one; listen_port tells it) and serves every connection of every running
// listener from one epoll I/O thread. Stand-in devices register as TCP clients from
// one client loop: a request with their serial (the 48-byte field a device sends:
// zero-padded; a longer serial keeps its first 48 bytes, unterminated), the host's
// answer, the registration information (160 bytes: value at 20, texts at 56, 96,
// 112 (the same 48-byte serial field, over the texts at 144 and 152 when the serial
// has more than 31 characters), 144 and 152), then heartbeats. Frames are the stand-in's own: a 32-bit
// little-endian payload length (at most kRegMaxFrame), a type byte, the payload.
//
// Event -1 hands over the connection word (valid until that connection ends; stale
// words are refused and never dereferenced); event 1 a device object holding one
// reference for the library and a nonzero registration word. A newer request of the
// same serial supersedes the older word: a login with capability 2 or 8 and that
// word fails with kReasonUnreachable. response_dev_reg answers on the socket;
// close_reg_connection with 1 lets a request that was not refused complete, with 0
// closes the connection. A dropped connection drops the main link of every session
// of the registration. After stop_listen returns no callback of that listener runs.
// QVSIM_REG_DEVICES (serials, comma-separated) dial every listener started on port
// QVSIM_REG_PORT (any when unset) a moment after it starts (the demo script uses it).
#ifndef QVDVR_REGISTER_SIM_H
#define QVDVR_REGISTER_SIM_H

#include <cstdint>
#include <string>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

constexpr uint32_t kRegMaxFrame = 4096;
enum RegFrame : uint8_t {
  kRegFrameRequest = 1,    // device -> host: the serial text
  kRegFrameAnswer = 2,     // host -> device: 1 accept, 0 refuse
  kRegFrameInfo = 3,       // device -> host: the 160-byte registration information
  kRegFrameHeartbeat = 4,  // device -> host: empty
};

struct RegisteringDevice {
  std::string serial;         // any length; its first 48 bytes travel
  int32_t value = 7;          // the information's value at 20 (the device type number)
  std::string text_a = "00:1A:2B:3C:4E:00";  // at 56: the MAC text, as in a search reply
  std::string text_b = "QV-DVR4";            // at 96: the device type text
  std::string text_c = "C1";
  std::string text_d = "D1";
  int32_t heartbeat_ms = 0;   // 0: no heartbeats
  bool complete = true;       // sends its information once answered
};

// The port a running listener took (0 when the handle is not running).
QVSIM_API uint16_t listen_port(void* listener);
// The number of listeners running.
QVSIM_API int32_t running_listeners();

// Adds the device (a new simulated device at 127.0.0.1 and a port of its own, with
// the serial) and makes it dial the listen server at address:port. Its id.
QVSIM_API DeviceId register_to(const RegisteringDevice& device, const std::string& address, uint16_t port);
// Drops the device's registration connection (the host sees the link go).
QVSIM_API void drop_registration(const std::string& serial);
// Dials again with a new request (after a drop or while registered).
QVSIM_API void reregister(const std::string& serial);
// Raw bytes to the listener from a connection of their own (for length checks).
QVSIM_API void send_raw_to_listener(const std::string& address, uint16_t port, const std::vector<uint8_t>& bytes);
// What the device heard: answers received (1 accept, 0 refuse), and whether its
// registration connection is open.
QVSIM_API std::vector<int32_t> registration_answers(const std::string& serial);
QVSIM_API bool registration_connected(const std::string& serial);
// Logins with capability 2 or 8 the engine served over a registration connection.
QVSIM_API int32_t reverse_logins();

}  // namespace qvsim

#endif  // QVDVR_REGISTER_SIM_H
