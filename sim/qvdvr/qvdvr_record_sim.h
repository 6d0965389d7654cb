// Control of the stand-in engine's recordings: a recording index per device and
// channel, the record queries answered from it, the analytics record queries, and the
// playback channel (chan_playback) that streams a recording's frames.
//
// Record queries (chan_query, request kind 0) are answered in pages (16 entries by
// default) with the recordings of the channel that end after the query's start and
// start before its end, oldest first, filtered by type (type 0 takes every recording,
// other types their own) and, for types 4, 5, 8 and 10, by the recording's text; a
// newer-form query (type 8, or a block with its new-form word set) is answered only
// by a device whose record-query form (system information 25) is 1, else with a
// failure. Setting an index also gives the device its disk table (system information
// 2: one disk whose range spans the index) and its record-query form. The default
// device, when nothing was set for it, has recorded for two days up to its clock
// (2026-12-26 10:30:45) on channels 1 to 3 (channel 4 is empty): hourly files with a
// night gap from 01:00 to 05:00, short motion and alarm recordings and a card-number
// recording a day.
//
// A playback channel streams the recording the open block names (bytes 184 to 195 of
// the entry, or the start time and channel when those bytes name no recording) as
// media frames carrying the recording's own times, exactly size KB in all, in chunks
// at the pace set for the device; a name whose first word lies inside the file starts
// it at that byte. Each file ends with a delivery of length -1. A data callback result
// of 0 offers the same chunk again later; pause(1) holds the stream, pause(0)
// resumes it; control 0 seeks (seconds or KB into the current file), control 1 asks
// for a file (the next of a playback by time, or the same again); query(0, 0) answers
// the number of frames sent of the current file. pause never waits for the channel's
// callback.
#ifndef QVDVR_RECORD_SIM_H
#define QVDVR_RECORD_SIM_H

#include <cstdint>
#include <string>
#include <vector>

#include "qvdvr/qvdvr_sim.h"

namespace qvsim {

struct RecordTime {
  uint32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// One recording of a channel.
struct RecordEntry {
  int32_t channel = 0;
  uint32_t type = 0;  // 0 regular, 1 motion, 2 alarm, 4 card number, ...
  std::string text;   // the card number or other text the type searches by
  RecordTime start, end;
  uint32_t size_kb = 0;
  std::string name;  // the 128-byte name field (a text, or set name_offset)
  int32_t name_offset = -1;  // >= 0: the name's first word is this byte offset instead
};

// The recordings of one channel, replacing what it had (an empty list: none).
QVSIM_API void set_record_index(DeviceId id, int32_t channel, const std::vector<RecordEntry>& entries);
QVSIM_API std::vector<RecordEntry> record_index(DeviceId id, int32_t channel);

struct RecordIndexConfig {
  RecordTime clock;            // the device's clock: the index ends here
  int32_t days = 2;            // days of recordings up to the clock
  int32_t channels = 4;        // channels 0 .. channels-1 get recordings
  std::vector<int32_t> empty_channels;  // of those, channels without any
  uint32_t kb_per_hour = 2048; // size of an hourly file
  int32_t night_from = 1, night_to = 5;  // no regular recording in [from, to) o'clock
  bool motion = true;          // short motion recordings (type 1) every few hours
  bool alarm = true;           // short alarm recordings (type 2) now and then
  bool card = true;            // a card-number recording (type 4) a day, text "CARD<day>"
};
// Generates hourly files with night gaps, motion, alarm and card recordings.
QVSIM_API void generate_record_index(DeviceId id, const RecordIndexConfig& config);

// Entries per reply page (default 16; more than 32 makes a reply the library cannot
// take).
QVSIM_API void set_record_page_size(DeviceId id, int32_t entries);
// What system information 25 answers: 0 older form, 1 newer form, -1 fails.
QVSIM_API void set_record_query_form(DeviceId id, int32_t form);

// A record query as the device received it.
struct RecordQueryRecord {
  int32_t channel = 0;
  uint32_t type = 0;
  RecordTime start, end;
  std::string text;
  uint8_t query_flag = 0;
  uint32_t new_form = 0;
  int32_t answered = 0;  // entries in the reply, -1 refused
};
QVSIM_API std::vector<RecordQueryRecord> record_queries(DeviceId id);

// A reply page used once, in order, in place of the index's next answer: the raw
// bytes of the reply (any length); length -1 answers with a failure.
QVSIM_API void push_record_reply(DeviceId id, const Bytes& reply, bool failure = false);

// ---- analytics recorders -----------------------------------------------------------
// Items of the analytics record query of a channel (chan_record_query, query kind 7):
// whole items of the device's layout, answered in pages of 32 from the first item
// whose packed time (word 2) is at or after the query's start (continuation by time)
// or whose key (word 1) is above the first selector (continuation by key).
QVSIM_API void set_iva_records(DeviceId id, int32_t channel, uint32_t item_size, const std::vector<Bytes>& items);
// The 12-byte picture records answered to a picture query (one reply).
QVSIM_API void set_picture_records(DeviceId id, int32_t channel, const std::vector<Bytes>& items);
struct IvaQueryRecord {
  int32_t channel = 0;
  uint32_t sub_command = 0, query_kind = 0;
  RecordTime start, end;
  uint32_t param1 = 0, param2 = 0, mode = 0, further = 0;
};
QVSIM_API std::vector<IvaQueryRecord> iva_queries(DeviceId id);

// ---- playback --------------------------------------------------------------------------
struct PlaybackPace {
  double speed = 0;           // recording time x speed; 0 as fast as the caller takes it
  uint32_t chunk_size = 16384;  // bytes per delivery
  uint32_t frame_rate = 25;   // video frames per second of the recording (at most)
  // Load tests: the first 4 MiB of the recording's frames are built once (shared by
  // every channel of that recording) and served over and over as fast as taken, with
  // no frame building, no end and no seeking.
  bool repeat_block = false;
};
QVSIM_API void set_playback_pace(DeviceId id, const PlaybackPace& pace);

enum class PlaybackFault {
  kNone,
  kRefuse,     // the open is refused
  kSilence,    // the channel opens but never sends
  kEndOnly,    // each file ends at once, without data
  kDropMidFile,  // the stream stops halfway through the first file, without an end
};
QVSIM_API void set_playback_fault(DeviceId id, PlaybackFault fault);

// A call on a playback channel, as the device received it.
struct PlaybackCall {
  std::string member;   // "open", "pause", "control", "query", "close"
  int32_t arg = 0;      // pause flag, control command, query kind
  uint32_t word1 = 0, word2 = 0;  // control 0: seconds, KB; control 1: continuation, 0
  RecordTime file_start;  // open and control 1: the entry's start
  uint32_t file_size_kb = 0;
  uint8_t tag_byte = 0;  // open and control 1: byte 195 of the entry
  std::string name;      // open and control 1: the entry's name field (up to its NUL)
  int32_t result = 0;
};
QVSIM_API std::vector<PlaybackCall> playback_calls(qvdvr_chan* channel);

struct PlaybackStats {
  uint64_t bytes = 0;       // data delivered and taken
  uint64_t offered_again = 0;  // chunks the caller answered 0 to
  uint32_t files_ended = 0;
  bool paused = false;
  uint32_t pauses = 0;      // pause(1) calls
  uint32_t resumes = 0;     // pause(0) calls
  bool done = false;        // the last file asked for ended and nothing more was asked
  bool idle = false;        // nothing is on its way: the channel waits for a resume or a request
};
QVSIM_API PlaybackStats playback_stats(qvdvr_chan* channel);
// The open playback channels of a device (newest last).
QVSIM_API std::vector<qvdvr_chan*> playback_channels(DeviceId id);

// The media-frame bytes a recording streams (tests compare with what arrived).
QVSIM_API Bytes recording_bytes(const RecordEntry& entry, uint32_t frame_rate = 25);

}  // namespace qvsim

#endif  // QVDVR_RECORD_SIM_H
