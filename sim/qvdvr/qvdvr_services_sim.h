// Control of the stand-in's session services: the sub-connections protocol-6 devices
// lend (text requests 277 and 278), the network configuration block every device
// answers (configuration type 2), resolve-server devices, and the DDNS lookup.
//
// Sub-connections: a device of protocol version 6 or later answers request 277 (its
// argument word a number, the connection type) with "IP:", "Port:" and
// "ConnectionID:" lines naming a connection id it lends, takes an id back with
// request 278 (status 0; -1 for an id it did not lend), and refuses a media or
// preview open whose connection id it has not lent. Older devices answer neither
// request (status -1). A reply or responder a test set for either id takes precedence
// (and lends nothing).
//
// Network configuration: every device answers block 2 (index 0) with 164 bytes unless
// told otherwise: its own address at offsets 24 / 72, the three mapped addresses at
// 76 / 80, 112 / 110 and 120 / 118 (addresses in network byte order, ports 16-bit
// little-endian).
//
// Resolve server: a device whose user name and password are empty takes a login
// without them; it answers query kind 100 (the name at the block's text) with a
// 160-byte reply holding the name's address in the 32 bytes at offset 128, or with a
// reply without data for a name it does not know. When the environment variable
// QVSIM_RESOLVE_PORT names a port, the simulation holds such a server at 127.0.0.1 on
// that port beside the default device, knowing the default device's serial number.
#ifndef QVDVR_SERVICES_SIM_H
#define QVDVR_SERVICES_SIM_H

#include <cstdint>
#include <string>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// ---- sub-connections ------------------------------------------------------------------
struct SubConnLending {
  bool zero_address = false;  // answer "IP:0.0.0.0" (the caller then uses the device's address)
  std::string address;        // the address answered; empty: the device's own
  int32_t port = 0;           // the port answered; 0: the device's port + 1
  int32_t first_id = 100;     // the first connection id lent; later ones count up
};
QVSIM_API void set_subconn_lending(DeviceId id, const SubConnLending& lending);
// The ids the device has lent and not yet taken back, in lending order.
QVSIM_API std::vector<int32_t> lent_connections(DeviceId id);
// Ids lent since the device was defined, taken back, and 278 requests for ids it had
// not lent.
QVSIM_API int32_t subconn_lends(DeviceId id);
QVSIM_API int32_t subconn_returns(DeviceId id);
QVSIM_API int32_t subconn_bad_returns(DeviceId id);

// ---- network configuration block --------------------------------------------------------
struct NetCfgAddresses {
  std::string own = "";  // empty: the device's address
  uint16_t own_port = 0; // 0: the device's port
  std::string mapped[3] = {"", "0.0.0.0", "0.0.0.0"};  // first empty: the device's address
  uint16_t mapped_port[3] = {0, 0, 0};                 // first 0: the device's port
};
// The block of the device, `size` bytes long (88, 96 or 164; other sizes to test the
// reader), from these addresses; replaces what the device answered.
QVSIM_API void set_net_config(DeviceId id, const NetCfgAddresses& addresses, uint32_t size = 164);
// The block as a device with this configuration answers it.
QVSIM_API Bytes sim_net_config_block(const DeviceConfig& config, const NetCfgAddresses& addresses,
                                     uint32_t size = 164);

// ---- resolve server --------------------------------------------------------------------
// The address (at most 32 bytes, unterminated when 32) the device answers for a name.
QVSIM_API void set_resolve_entry(DeviceId id, const std::string& name, const std::string& address);

// ---- DDNS lookup -------------------------------------------------------------------------
struct DdnsCall {  // the arguments of get_ip_by_ddns_id
  std::string address;
  uint16_t port = 0;
  void* words[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  int32_t timeout_ms = 0;
};
QVSIM_API std::vector<DdnsCall> ddns_calls();

}  // namespace qvsim

#endif  // QVDVR_SERVICES_SIM_H
