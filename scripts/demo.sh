#!/usr/bin/env bash
# Builds the demo host program and runs it against the stand-in engine's default
# device: the README's run command. Extra arguments go to the demo
# (--ip, --port, --user, --password; --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target qvnet-demo >/dev/null
# The stand-in's default device sends a heartbeat every second, so the demo shows some.
export QVSIM_DEFAULT_HEARTBEAT_MS="${QVSIM_DEFAULT_HEARTBEAT_MS:-1000}"
# It also raises alarms, pushes to the host's alarm service and reports its position.
export QVSIM_DEFAULT_ALARM_MS="${QVSIM_DEFAULT_ALARM_MS:-300}"
export QVSIM_DEFAULT_SERVICE_PUSH_MS="${QVSIM_DEFAULT_SERVICE_PUSH_MS:-300}"
export QVSIM_DEFAULT_GPS_MS="${QVSIM_DEFAULT_GPS_MS:-400}"
# And a resolve server beside it, which the demo asks for the device's address.
export QVSIM_RESOLVE_PORT="${QVSIM_RESOLVE_PORT:-5060}"
# And accounts on the device, from which the demo's login builds its rights.
export QVSIM_DEFAULT_ACCOUNTS="${QVSIM_DEFAULT_ACCOUNTS:-1}"
# The stand-in device acknowledges each audio-upload frame after 40 ms, like a device.
export QVSIM_UPLOAD_ACK_MS="${QVSIM_UPLOAD_ACK_MS:-40}"
# And a TV-wall decoder on port 5070, which the demo drives.
export QVSIM_DECODER_PORT="${QVSIM_DECODER_PORT:-5070}"
# Its log is kept as 16-byte entries and its serial ports have a loopback plug.
export QVSIM_DEFAULT_LOG16="${QVSIM_DEFAULT_LOG16:-1}"
export QVSIM_SERIAL_ECHO="${QVSIM_SERIAL_ECHO:-1}"
# And the stand-in's device network the discovery step searches, on loopback only.
export QVSIM_NETDEV="${QVSIM_NETDEV:-1}"
export QVNET_PROBE_ADDRESS="${QVNET_PROBE_ADDRESS:-127.0.0.1}"
export QVNET_PROBE_PORT="${QVNET_PROBE_PORT:-37020}"
# It answers the JSON-RPC analysis configuration (rule tables) like an analytics device.
export QVSIM_DEFAULT_RULES="${QVSIM_DEFAULT_RULES:-1}"
# And keeps three analytics alarms with their pictures and clips.
export QVSIM_DEFAULT_IVA_ALARMS="${QVSIM_DEFAULT_IVA_ALARMS:-3}"
# Its alarm blocks are in the large layout, the one commands 57 to 63 read.
export QVSIM_DEFAULT_ALARM_EXT="${QVSIM_DEFAULT_ALARM_EXT:-1}"
# Two devices that register with the demo's listen server on port 5070, and the P2P
# service's answers over time for the two ids the demo watches.
export QVSIM_REG_DEVICES="${QVSIM_REG_DEVICES:-QVSIM-REG-0001,QVSIM-REG-0002}"
export QVSIM_REG_PORT="${QVSIM_REG_PORT:-5070}"
export QVSIM_P2P_STATES="${QVSIM_P2P_STATES:-0A1B2C3D:1,1,0,0,1;11223344:0,0,1}"
# And an analytics recorder on port 5080 that raises ATM alarms with pictures and clips.
export QVSIM_IVA_ALARM_PORT="${QVSIM_IVA_ALARM_PORT:-5080}"
exec build/default/examples/qvnet-demo "$@"
