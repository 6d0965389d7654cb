// The stand-in engine's side of the device network: its searches and over-net
// requests as datagrams to the loopback network's broadcast address.
#ifndef QVSIM_NETDEV_CORE_H
#define QVSIM_NETDEV_CORE_H

#include <cstdint>

#include "engine/qvdvr.h"
#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

// The datagram the engine broadcasts: magic, operation, mode (u16), MAC text [40] at
// 4, type text [40] at 44, texts [32] at 84 and 116, network block [164] at 148.
constexpr uint8_t kEngineMagic = 0xA5;
constexpr uint8_t kOpRequest = 0;
constexpr uint8_t kOpGetConfig = 1;
constexpr uint8_t kOpSetConfig = 2;
constexpr uint8_t kOpSearch = 3;
constexpr size_t kEngineDatagramSize = 312;

Bytes netdev_engine_datagram(uint8_t op, int32_t mode, const char* mac, const char* type, const char* text1,
                             const char* text2, const void* block, int32_t length);
// Sends the datagram and hands every answer to cb until the search is stopped (or,
// for a search, until cb answers -1; an over-net request's -1 only passes a packet
// by): the search handle, or 0 (no search port, no callback, no socket).
intptr_t netdev_engine_send(qvdvr_packet_cb cb, void* user, const Bytes& datagram, bool stop_at_minus_one);
// No packet is delivered after this returns: 1, or 0 for an unknown handle.
int32_t netdev_engine_stop(intptr_t handle);
// A recorder's own search handed one value pair to its caller (counters()).
void netdev_count_recorder_value();

}  // namespace qvsim

#endif  // QVSIM_NETDEV_CORE_H
