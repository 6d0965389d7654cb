// Control of the stand-in's TV-wall decoders: a decoder keeps its TV outputs (enable,
// split, the decoder channels shown), the encoder feeding each decoder channel, tour
// combinations and a tour per TV. It answers the text requests 3-6, 10, 12 and 16 from
// that state, changes it on 7-9, 11, 13, 15 and 18, and answers the asynchronous 1
// (TV screen), 2 (switch encoder) and 14 (decoder playback) later with a final record
// of nine words: word 0 the verdict (0 done, else refused), word 3 the TV or decoder
// channel, word 4 the split mode, the encoder's source channel or the playback's
// sub-mode. While a decoder playback runs it sends device event 5 positions
// {decoder channel, percent, sub-mode}. Request bodies are read as config/decoder_bodies.h
// lays them out. Devices that are not decoders answer these ids as any text request.
// QVSIM_DECODER_PORT puts a decoder (4 TVs, 16 channels, the default user) at
// 127.0.0.1 on that port beside the default device.
#ifndef QVDVR_DECODER_SIM_H
#define QVDVR_DECODER_SIM_H

#include <map>
#include <string>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

struct DecoderEncoder {
  std::string ip = "192.168.1.64";
  uint16_t port = 5050;
  bool enable = true;
  std::string user = "admin", password = "admin";
  uint32_t src_channel = 0;
  std::string pic_type = "main", service_type = "TCP", mode = "DirectConn", proto = "KarvoII";
  uint16_t service_port = 554;
  std::string device_name = "Lobby camera";
  bool hd = true;
  uint32_t snap_mode = 0;
  std::string state = "Monitor";  // "Monitor", "PlayBack", "DecodeTour"
};

struct DecoderTv {
  bool enable = true;
  uint32_t split = 4;
  std::vector<uint32_t> channels;  // decoder channels shown, one per split
};

struct DecoderCombin {
  uint32_t tv = 0;
  uint32_t split = 0;
  std::vector<uint32_t> channels;
};

struct DecoderTour {
  uint32_t interval = 0;
  std::vector<uint32_t> combins;
  std::vector<bool> states;
  int32_t running = 0;  // the last tour control command
};

struct DecoderState {
  std::vector<DecoderTv> tvs;
  std::vector<DecoderEncoder> channels;
  std::map<uint32_t, DecoderCombin> combins;
  uint32_t next_combin = 1;
  std::map<uint32_t, DecoderTour> tours;
  std::map<uint32_t, int32_t> playback_commands;  // decoder channel -> last command
  uint32_t verdict = 0;          // word 0 of the final records
  int32_t result_delay_ms = 20;  // the final record comes this late
  bool silent = false;           // no final record at all
  int32_t positions = 3;         // position events per playback
  // Ability lines of the decoder-channel answer (request 6) after its "ChannelNum:".
  std::string abilities =
      "HDAbility:1\r\nTVAdjust:True\r\nDecodeTour:True\r\nTourMaxChn:4\r\nRemotePTZControl:True\r\n";
};

// A decoder device (logins as any device) with tvs outputs and channels decoder
// channels, TV i showing channels 4i..4i+3.
QVSIM_API DeviceId add_decoder(const DeviceConfig& config, int32_t tvs = 4, int32_t channels = 16);
QVSIM_API DecoderState decoder_state(DeviceId id);
QVSIM_API void set_decoder_state(DeviceId id, const DecoderState& state);

}  // namespace qvsim

#endif  // QVDVR_DECODER_SIM_H
