// Control of the stand-in's device control, log forms, serial ports, front-end
// operation and firmware upload.
//
// Control channel (type 7): every block is recorded. Kind 4 is answered with a
// status per major and minor code (default 0), or not at all when told so. An
// accepted reboot (major 0, minor 1) drops every session's link, refuses logins for
// the boot time, then comes back (sessions reconnect). An accepted shut-down (0, 2)
// drops the links and stays away until power_on. Kind 3 (reset) restores the seeded
// configuration. A disk operation (0, 3) is counted as a format of that disk.
//
// Setup requests 102 (key frame) and 20 (flux limit) are recorded and answered with
// 1 (accepted) as their length word. A key frame request (channel at word 8, stream
// at byte 328) makes the next video frame of that channel's live stream an I frame,
// where its group of pictures starts again. The flux limit (16 bits at byte 330,
// kbit/s, 0 for none) bounds every live stream of the device from its next video
// frame: the video bit rate becomes the limit less the stream's audio and frame
// headers (never above the stream's own rate), so the stream's bits per second stay
// within the limit on average (frame sizes vary by up to a fifth around their mean).
//
// Log: a device given a 16-byte log answers the binary request with those entries in
// chunks; a device given a page log lists "PageForPageLog" and answers the text
// request (form word 2) with the records of the asked type inside the time range,
// from the first record number up to the end one, joined by "|", in one reply.
//
// Serial channel (type 10): each channel's port is a pseudo-terminal; bytes the host
// sends appear on its other end (transcom_port_name), bytes written there reach the
// host. As a device's, the channel's serial buffer holds at most kTransComBuffer bytes
// that wait for the host: while it is full the port is not read (its other end
// waits, nothing is lost), and with the loopback plug (QVSIM_SERIAL_ECHO=1) a send
// that does not fit is refused. A send the port cannot take is refused too.
//
// Front-end channel (type 27): answers a status (default 0; -1 none) and, while
// enabled, sends the value pairs given.
//
// Upload channel (type 4), firmware form (form word 272 = 0): accepted at once
// (status 1) unless told otherwise; control 0 streams the named file with progress
// (data = bytes sent, length = total), checks the image and reports finished (2) or
// failed (3), or status 4 with code 7 for a bad image, then reboots with the image's
// version. A "KR" image is "KR", u16 version, u32 payload length, u32 CRC-32 of the
// payload, then the payload (make_kr_image writes one).
#ifndef QVDVR_CONTROL_SIM_H
#define QVDVR_CONTROL_SIM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

struct ControlRecord {
  uint32_t kind = 0, major = 0, minor = 0, param1 = 0, param2 = 0;
  intptr_t data = 0;
  Bytes record;  // what data pointed to, where the request carries a record or text
};
QVSIM_API std::vector<ControlRecord> control_requests(DeviceId id);
// Status answered for (major, minor); silent: no answer.
QVSIM_API void set_control_status(DeviceId id, uint32_t major, uint32_t minor, int32_t status,
                                  bool silent = false);
QVSIM_API void set_boot_time(DeviceId id, int32_t ms);  // default 300
QVSIM_API void power_on(DeviceId id);
QVSIM_API int32_t reboots(DeviceId id);
QVSIM_API bool powered(DeviceId id);
QVSIM_API int32_t resets(DeviceId id);
QVSIM_API int32_t formats(DeviceId id);
QVSIM_API uint32_t firmware_version(DeviceId id);

// The 16-byte binary log (chunk bytes per delivery) and the page log.
QVSIM_API void set_log16(DeviceId id, const Bytes& entries, int32_t chunk = 64);
QVSIM_API void set_page_log(DeviceId id, const std::vector<std::string>& records);
QVSIM_API std::vector<std::string> page_log_requests(DeviceId id);

// The device-side path of a serial channel's port (empty for an unknown channel).
QVSIM_API std::string transcom_port_name(qvdvr_chan* channel);
// The line-setting bytes the channel was opened with (port type first).
QVSIM_API Bytes transcom_settings(qvdvr_chan* channel);
// The serial buffer of a channel, and the bytes in it that wait for the host (and,
// when peak is given, the most it held at once since the channel opened).
constexpr size_t kTransComBuffer = 4096;
QVSIM_API size_t transcom_held(qvdvr_chan* channel, size_t* peak = nullptr);

QVSIM_API void set_front_end(DeviceId id, int32_t status, const std::vector<std::pair<int32_t, int32_t>>& values);
QVSIM_API int32_t front_end_opens(DeviceId id);

QVSIM_API void set_upload_accept(DeviceId id, bool accept);
QVSIM_API Bytes make_kr_image(uint16_t version, const Bytes& payload);
struct UpgradeRecord {
  std::string path;
  uint32_t type = 0, size = 0;
};
QVSIM_API std::vector<UpgradeRecord> upgrades(DeviceId id);

// Links over real TCP on 127.0.0.1 (device_links_sim.cpp). After enable_device_links
// the device answers request 277 with the number 0 by listening for a file transfer
// (its "IP:" and "Port:" name the listener; the engine's connect, send and
// disconnect to it are real TCP) and writes what arrives to received_file; 277 with
// "Port\r\n<address>\r\n<port>" makes it connect out to that server; 267 reports
// a connection ("State:Success" once connected), 266 lists them with "RegState:"
// (Success after request 268 with the connection id), 278 closes a listener (number
// form) or a connection ("Port\r\n<id>"), 280 takes the transfer's description.
QVSIM_API void enable_device_links(DeviceId id);
QVSIM_API std::string received_file(int32_t connection_id);
// Bytes received so far on a transfer listener (-1 for an unknown id).
QVSIM_API int64_t received_bytes(int32_t connection_id);
QVSIM_API int32_t open_links();

}  // namespace qvsim

#endif  // QVDVR_CONTROL_SIM_H
