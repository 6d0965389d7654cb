// A device that records: the recording index per channel, the record queries of the
// query channel (request kind 0) answered from it in pages, the disk table and the
// record-query form it implies, and the analytics record queries (chan_record_query).
#include <algorithm>

#include "media/record_blocks.h"
#include "qvdvr/qvdvr_record_sim.h"
#include "qvdvr/record_sim_core.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

// Declared here because recording_device() calls it ahead of its definition, and outside the
// unnamed namespace so that both name the same function.
void generate_index_locked(DeviceId id, const RecordIndexConfig& cfg);

namespace {

// Writes the low byte first whatever the host's byte order; b must already reach to at + 4.
void put_u32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The record types for which a query's text is compared; for others it is ignored.
bool text_type(uint32_t type) { return type == 4 || type == 5 || type == 8 || type == 10; }

RecordTime from_block(const QVNET_DATE_TIME& t) {
  RecordTime r;
  r.year = t.dwYear;
  r.month = t.dwMonth;
  r.day = t.dwDay;
  r.hour = t.dwHour;
  r.minute = t.dwMinute;
  r.second = t.dwSecond;
  return r;
}

// Under sim_mutex(): the disk table and the record-query form of a device's index.
void publish_index(DeviceId id, RecordDevice& d) {
  // Without a model there is no store to fill; the index itself is kept. Call this after a change
  // to the channels or the form, or the store goes on answering with the old state.
  Model* m = find_model(id);
  if (!m) return;
  // Starting from the extremes leaves first above last when there are no recordings, and the two
  // time words then stay 0.
  int64_t first = INT64_MAX, last = INT64_MIN;
  for (auto& kv : d.channels)
    for (const RecordEntry& e : kv.second) {
      first = std::min(first, to_epoch(e.start));
      last = std::max(last, to_epoch(e.end));
    }
  Bytes disk(144 + 48, 0);
  put_u32(disk, 0, 1);
  if (first <= last) {
    put_u32(disk, 144 + 12, pack(from_epoch(first)));
    put_u32(disk, 144 + 16, pack(from_epoch(last)));
  }
  put_u32(disk, 144 + 32, 500000);
  put_u32(disk, 144 + 36, 250000);
  // The key is request kind, type and channel, as the query channel looks it up.
  m->store[{10, 2, 0}] = {disk, 0};
  if (d.form >= 0) {
    Bytes form(4, 0);
    form[0] = static_cast<uint8_t>(d.form);
    m->store[{10, 25, 0}] = {form, 0};
  } else {
    // A negative form removes the block, so a query for it is answered as unknown.
    m->store.erase({10, 25, 0});
  }
}

// Gives each entry of a channel its identity bytes.
void tag_entries(RecordDevice& d, int32_t channel, std::vector<RecordEntry>& entries) {
  for (RecordEntry& e : entries) {
    e.channel = channel;
    (void)d;
  }
  // answer_record_query() fills its page in list order, so sorting by start makes a page hold the
  // earliest matches. Entries with equal starts may come out in any order.
  std::sort(entries.begin(), entries.end(),
            [](const RecordEntry& a, const RecordEntry& b) { return to_epoch(a.start) < to_epoch(b.start); });
}

// The record query (chan_query kind 0).
bool answer_record_query(Channel& ch, const qvdvr_query_block& raw) {
  RecordQueryBlock b;
  // The same block read through the record query's own layout.
  std::memcpy(&b, &raw, sizeof b);
  RecordQueryRecord rec;
  rec.channel = static_cast<int32_t>(b.nChannel);
  rec.type = b.nRecordType;
  rec.start = from_block(b.stStart);
  rec.end = from_block(b.stEnd);
  rec.text.assign(b.szText, strnlen(b.szText, sizeof b.szText));
  rec.query_flag = b.byQueryFlag;
  rec.new_form = b.nNewForm;

  Bytes reply;
  bool failure = false, scripted = false;
  {
    std::lock_guard<std::mutex> lk(sim_mutex());
    RecordDevice& d = recording_device(ch.device);
    // Scripted replies go first, one per query in the order they were pushed, and skip the filters
    // and the page limit.
    if (!d.scripted.empty()) {
      scripted = true;
      reply = d.scripted.front().first;
      failure = d.scripted.front().second;
      d.scripted.pop_front();
    } else if ((b.nRecordType == 8 || b.nNewForm != 0) && d.form != 1) {
      // Type 8 and the new query form are served only by a device of form 1; others fail the
      // query.
      failure = true;
    } else {
      const int64_t from = to_epoch(rec.start), to = to_epoch(rec.end);
      auto it = d.channels.find(rec.channel);
      if (it != d.channels.end()) {
        for (const RecordEntry& e : it->second) {
          // Any overlap counts, ends included: a recording up to 10:59:59 still matches a query
          // that starts at 10:59:59.
          if (to_epoch(e.end) < from || to_epoch(e.start) > to) continue;
          // Type 0 in the query matches all types.
          if (b.nRecordType != 0 && e.type != b.nRecordType) continue;
          // The text may stand anywhere in the entry's text; an empty one filters nothing.
          if (text_type(b.nRecordType) && !rec.text.empty() && e.text.find(rec.text) == std::string::npos) continue;
          // A full page ends the search without a sign that more follows; the rest needs a query
          // with a later start.
          if (reply.size() / sizeof(QVNET_RECORDFILE_INFO) >= static_cast<size_t>(d.page_size)) break;
          const QVNET_RECORDFILE_INFO info = to_info(e);
          const uint8_t* p = reinterpret_cast<const uint8_t*>(&info);
          reply.insert(reply.end(), p, p + sizeof info);
        }
      }
    }
    // Whole entries in the reply, or -1 for a failure. Scripted bytes are counted the same way, so
    // a partial entry at their end is not.
    rec.answered = failure ? -1 : static_cast<int32_t>(reply.size() / sizeof(QVNET_RECORDFILE_INFO));
    d.queries.push_back(rec);
  }
  (void)scripted;
  qvdvr_channel_cb cb = b.callback;
  void* user = b.user;
  // The query is logged even when there is no callback. Returning true marks it as handled, so the
  // query channel doesn't answer from the store as well.
  if (!cb) return true;
  Channel* c = &ch;
  if (failure) {
    // Null data with length -1 reports the failure, unlike an empty reply, which means nothing
    // matched.
    ch.post(0, [c, cb, user] { c->invoke(cb, nullptr, -1, -1, user); });
  } else {
    // The task holds its own copy of the reply, because it runs after this function has returned.
    ch.post(0, [c, cb, user, reply] { c->reply(cb, reply, 0, user); });
  }
  return true;
}

// The analytics record query (chan_record_query): items by time or by key, or picture
// records.
class RecordQueryChannel : public ChannelHandler {
 public:
  // Logs the query, picks the one source that serves the channel, and posts the collected items as
  // a single reply. The order of the tests matters: stored alarms come before picture records, and
  // those before analytics items.
  bool open(Channel& ch, void* block) override {
    if (!block) {
      std::lock_guard<std::mutex> lk(sim_mutex());
      violation("record query channel opened without a block");
      return false;
    }
    IvaRecordQueryBlock b;
    std::memcpy(&b, block, sizeof b);
    IvaQueryRecord rec;
    rec.channel = static_cast<int32_t>(b.nChannel);
    rec.sub_command = b.nSubCommand;
    rec.query_kind = b.nQueryKind;
    rec.start = from_block(b.stStart);
    rec.end = from_block(b.stEnd);
    rec.param1 = b.dwParam1;
    rec.param2 = b.dwParam2;
    rec.mode = b.nMode;
    rec.further = b.nFurther;
    Bytes reply;
    bool failure = false;
    {
      std::lock_guard<std::mutex> lk(sim_mutex());
      if (!find_model(ch.device)) return false;
      RecordDevice& d = record_devices()[ch.device];
      d.iva_queries.push_back(rec);
      // A channel holds stored alarms, picture records or analytics items.
      if (stored_alarm_answer(ch.device, b, &reply, &failure)) {
      } else if (d.picture_channels.count(rec.channel)) {
        // The query's times and key are not applied to pictures. The size is tested before each
        // item, so with items of 12 bytes the reply stops at 32.
        for (const Bytes& item : d.pictures[rec.channel])
          if (reply.size() < 32 * 12) reply.insert(reply.end(), item.begin(), item.end());
      } else {
        auto it = d.iva.find(rec.channel);
        if (it != d.iva.end()) {
          // Packed times put the larger units in the higher bits, so comparing the words compares
          // the times.
          const uint32_t from = pack(rec.start);
          for (const Bytes& item : it->second.items) {
            // The key at byte 4 and the time at byte 8 need 12 bytes.
            if (item.size() < 12) continue;
            const uint32_t key = load_u32(item.data() + 4), time = load_u32(item.data() + 8);
            // Mode 0 takes items from the start time on. Other modes take keys strictly above
            // dwParam1, so passing the last key received continues the list: with keys 5, 6, 7 and
            // dwParam1 6, just 7 is returned.
            if (b.nMode == 0 ? time < from : key <= b.dwParam1) continue;
            // At most 32 items of the channel's item size go into one reply.
            if (reply.size() >= 32 * static_cast<size_t>(it->second.item_size)) break;
            reply.insert(reply.end(), item.begin(), item.end());
          }
        }
      }
    }
    qvdvr_channel_cb cb = b.callback;
    void* user = b.user;
    if (!cb) return true;
    Channel* c = &ch;
    if (failure)
      ch.post(0, [c, cb, user] { c->invoke(cb, nullptr, -1, -1, user); });
    else
      ch.post(0, [c, cb, user, reply] { c->reply(cb, reply, 0, user); });
    return true;
  }
};

QVSIM_CHANNEL_HANDLER(chan_record_query, RecordQueryChannel);

// Registers the record query while the program's static objects are built. The order among source
// files doesn't matter, because query_kinds() creates its map on first use.
struct Registrar {
  Registrar() {
    register_query_kind(kRecordQueryKind, [](Channel& ch, const qvdvr_query_block& b, const Bytes&) {
      return answer_record_query(ch, b);
    });
  }
};
Registrar g_registrar;

}  // namespace

// ---- shared with the playback channel ----------------------------------------------

std::map<DeviceId, RecordDevice>& record_devices() {
  // Created on first use and never destroyed, so it can be used during static start-up and
  // shutdown.
  static auto* m = new std::map<DeviceId, RecordDevice>();
  return *m;
}

// Reads low byte first, one byte at a time, so p needs no alignment.
uint32_t load_u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// Days since the Unix epoch in the Gregorian calendar. Years are counted from March, which puts
// the leap day at the end of the year and makes the month lengths follow one formula.
int64_t days_from_civil(int64_t y, int64_t m, int64_t d) {
  // January and February belong to the year that began the March before.
  y -= m <= 2;
  // Rounds down for negative years too, so yoe stays within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year: 1 March is 0 and 1 January is (153 * 10 + 2) / 5 = 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years, and 719468 shifts the count so that the epoch's
  // first day is 0.
  return era * 146097 + doe - 719468;
}

// No time zone or leap seconds enter. The first term is 64 bits wide, so the sum is too.
int64_t to_epoch(const RecordTime& t) {
  return days_from_civil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

RecordTime from_epoch(int64_t s) {
  // Rounds down for times before the epoch: -1 gives day -1 and leaves 86399, which is 23:59:59.
  int64_t days = s >= 0 ? s / 86400 : (s - 86399) / 86400;
  int64_t rem = s - days * 86400;
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t doe = days - era * 146097;
  // Removes the leap days from the day count before dividing, so the last day of a leap year
  // doesn't spill into the next year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  RecordTime t;
  t.day = static_cast<uint32_t>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March, so 0 becomes 3 and 10 becomes 1.
  t.month = static_cast<uint32_t>(mp < 10 ? mp + 3 : mp - 9);
  // Undoes the shift of January and February made in days_from_civil().
  t.year = static_cast<uint32_t>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<uint32_t>(rem / 3600);
  t.minute = static_cast<uint32_t>(rem / 60 % 60);
  t.second = static_cast<uint32_t>(rem % 60);
  return t;
}

// Seconds take the low 6 bits, then minutes 6, hours 5, day 5, month 4 and the year since 2000 6.
// The time 04:05:06 alone is 4 * 4096 + 5 * 64 + 6 = 16710. Years before 2000 are stored as 0, and
// 2064 wraps to 0, so order holds from 2000 to 2063.
uint32_t pack(const RecordTime& t) {
  const uint32_t y = t.year >= 2000 ? t.year - 2000 : 0;
  return (y & 0x3F) << 26 | (t.month & 0xF) << 22 | (t.day & 0x1F) << 17 | (t.hour & 0x1F) << 12 |
         (t.minute & 0x3F) << 6 | (t.second & 0x3F);
}

QVNET_RECORDFILE_INFO to_info(const RecordEntry& e) {
  QVNET_RECORDFILE_INFO info;
  // The struct is sent as raw bytes, so unset fields and padding must be zero.
  std::memset(&info, 0, sizeof info);
  info.ch = static_cast<uint32_t>(e.channel);
  if (e.name_offset >= 0) {
    const uint32_t off = static_cast<uint32_t>(e.name_offset);
    // The offset replaces the name; start_file() reads it back as the byte to start from.
    std::memcpy(info.filename, &off, 4);
  } else {
    // One byte less than the field, so the name keeps a terminating zero.
    std::memcpy(info.filename, e.name.data(), std::min(e.name.size(), sizeof info.filename - 1));
  }
  info.size = e.size_kb;
  info.starttime = {e.start.year, e.start.month, e.start.day, e.start.hour, e.start.minute, e.start.second};
  info.endtime = {e.end.year, e.end.month, e.end.day, e.end.hour, e.end.minute, e.end.second};
  // The device's own data names the recording: channel, start and a mark whose high
  // four bits the library clears before it hands the entry back.
  info.reserved[0] = 'R';
  info.reserved[1] = static_cast<uint8_t>(e.channel);
  const int64_t start = to_epoch(e.start);
  // Bytes 2 to 9 hold the start in epoch seconds, by which find_recording() finds the entry again.
  std::memcpy(info.reserved + 2, &start, 8);
  info.reserved[10] = static_cast<uint8_t>(e.type);
  info.reserved[11] = 0xA5;
  return info;
}

// Under sim_mutex(): the recording an entry handed back names, or null.
const RecordEntry* find_recording(DeviceId id, const QVNET_RECORDFILE_INFO& info) {
  // The result points into the index, so it is valid only while sim_mutex() is held and the
  // channel's list isn't replaced.
  auto d = record_devices().find(id);
  if (d == record_devices().end()) return nullptr;
  int32_t channel = static_cast<int32_t>(info.ch);
  int64_t start = 0;
  // With the 'R' the identity comes from the reserved bytes, whatever the visible fields say.
  // Otherwise channel and start are taken from the fields.
  if (info.reserved[0] == 'R') {
    channel = info.reserved[1];
    std::memcpy(&start, info.reserved + 2, 8);
  } else {
    start = to_epoch(RecordTime{info.starttime.dwYear, info.starttime.dwMonth, info.starttime.dwDay,
                                info.starttime.dwHour, info.starttime.dwMinute, info.starttime.dwSecond});
  }
  auto c = d->second.channels.find(channel);
  if (c == d->second.channels.end()) return nullptr;
  // With the 'R' the type must match as well, which separates recordings of different types that
  // start in the same second. Without it the first with that start is taken.
  for (const RecordEntry& e : c->second)
    if (to_epoch(e.start) == start && (info.reserved[0] != 'R' || e.type == info.reserved[10])) return &e;
  return nullptr;
}

// Call under sim_mutex(). The default device's index is built once, because generating it sets
// index_set; other devices stay empty until they are given one. The reference stays valid as
// further devices are added to the map.
RecordDevice& recording_device(DeviceId id) {
  RecordDevice& d = record_devices()[id];
  if (!d.index_set && id == engine_state().default_id) {
    // The default device has recorded for two days up to its clock.
    RecordIndexConfig cfg;
    cfg.clock = {2026, 12, 26, 10, 30, 45};
    // Two days run from midnight of the day before up to the clock.
    cfg.days = 2;
    cfg.channels = 4;
    cfg.empty_channels = {3};
    cfg.kb_per_hour = 36000;
    generate_index_locked(id, cfg);
  }
  return d;
}

// ---- control --------------------------------------------------------------------------

void set_record_index(DeviceId id, int32_t channel, const std::vector<RecordEntry>& entries) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  RecordDevice& d = record_devices()[id];
  // A copy, because tag_entries() sets the channel and sorts.
  std::vector<RecordEntry> list = entries;
  tag_entries(d, channel, list);
  d.channels[channel] = list;
  // Keeps recording_device() from putting the generated default index over this one.
  d.index_set = true;
  publish_index(id, d);
}

// Reads without generating, so the default device's index is empty here until something calls
// recording_device() or sets it.
std::vector<RecordEntry> record_index(DeviceId id, int32_t channel) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto d = record_devices().find(id);
  if (d == record_devices().end()) return {};
  auto c = d->second.channels.find(channel);
  return c == d->second.channels.end() ? std::vector<RecordEntry>() : c->second;
}

// Under sim_mutex().
void generate_index_locked(DeviceId id, const RecordIndexConfig& cfg) {
  const int64_t clock = to_epoch(cfg.clock);
  // Midnight of the first day. The clock's own day counts, so 2 days go back one midnight, and 0
  // or 1 cover that day alone.
  const int64_t first_day = (clock / 86400 - (cfg.days > 0 ? cfg.days - 1 : 0)) * 86400;
  for (int32_t ch = 0; ch < cfg.channels; ++ch) {
    std::vector<RecordEntry> list;
    const bool empty = std::find(cfg.empty_channels.begin(), cfg.empty_channels.end(), ch) != cfg.empty_channels.end();
    for (int64_t day = first_day; !empty && day <= clock; day += 86400) {
      for (int32_t h = 0; h < 24; ++h) {
        const int64_t s = day + h * 3600;
        // An hour that begins at or after the clock has no recording yet.
        if (s >= clock) break;
        // No continuous recording from night_from up to, but not including, night_to; motion,
        // alarm and card entries are still made.
        const bool night = h >= cfg.night_from && h < cfg.night_to;
        if (!night) {
          RecordEntry e;
          e.type = 0;
          e.start = from_epoch(s);
          // Ends a second before the next hour so neighbours don't overlap, and the last one stops
          // at the clock. With the clock at 10:30:45 and 36000 KB per hour, the 10:00 entry lasts
          // 1846 s counting both ends and has 18460 KB.
          const int64_t end = std::min<int64_t>(s + 3599, clock);
          e.end = from_epoch(end);
          e.size_kb = static_cast<uint32_t>(static_cast<uint64_t>(cfg.kb_per_hour) * (end - s + 1) / 3600);
          if (e.size_kb == 0) e.size_kb = 1;
          e.name = "ch" + std::to_string(ch + 1) + "_" + std::to_string(e.start.hour) + ".qv";
          list.push_back(e);
        }
        // Hours 1, 4, 7 and so on, at half past. Each channel starts 7 s after the one before, so
        // channel 2 starts at 14 s past.
        if (cfg.motion && h % 3 == 1 && s + 1800 + 45 <= clock) {
          RecordEntry e;
          e.type = 1;
          e.start = from_epoch(s + 1800 + ch * 7);
          e.end = from_epoch(s + 1800 + ch * 7 + 45);
          // 36000 KB per hour gives 450 KB for 45 s; low rates still get 16 KB.
          e.size_kb = std::max<uint32_t>(cfg.kb_per_hour * 45 / 3600, 16);
          e.name = "motion.qv";
          list.push_back(e);
        }
        // Hours 6, 14 and 22, at 40 minutes past, for 30 s.
        if (cfg.alarm && h % 8 == 6 && s + 2400 + 30 <= clock) {
          RecordEntry e;
          e.type = 2;
          e.start = from_epoch(s + 2400);
          e.end = from_epoch(s + 2430);
          e.size_kb = std::max<uint32_t>(cfg.kb_per_hour * 30 / 3600, 16);
          e.name = "alarm.qv";
          list.push_back(e);
        }
        // One entry a day at 12:10. Type 4 is a text type, so a query can find it by its text,
        // which ends in the day of the month.
        if (cfg.card && h == 12 && s + 600 + 20 <= clock) {
          RecordEntry e;
          e.type = 4;
          e.start = from_epoch(s + 600);
          e.end = from_epoch(s + 620);
          e.size_kb = 16;
          e.text = "CARD" + std::to_string(from_epoch(day).day);
          e.name = "card.qv";
          list.push_back(e);
        }
      }
    }
    RecordDevice& d = record_devices()[id];
    tag_entries(d, ch, list);
    // An empty channel is stored too, with no entries. Channels outside the configured count keep
    // what they had.
    d.channels[ch] = list;
  }
  RecordDevice& d = record_devices()[id];
  d.index_set = true;
  // Once after all channels, because the disk table covers the time span of the whole device.
  publish_index(id, d);
}

void generate_record_index(DeviceId id, const RecordIndexConfig& cfg) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  generate_index_locked(id, cfg);
}

void set_record_page_size(DeviceId id, int32_t entries) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  // At least one entry, since a page of 0 would make every reply look like no match.
  record_devices()[id].page_size = entries > 0 ? entries : 1;
}

void set_record_query_form(DeviceId id, int32_t form) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  RecordDevice& d = record_devices()[id];
  d.form = form;
  // The form is also a stored block, so it has to be published again.
  publish_index(id, d);
}

std::vector<RecordQueryRecord> record_queries(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return record_devices()[id].queries;
}

void push_record_reply(DeviceId id, const Bytes& reply, bool failure) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  // Each pushed reply serves one record query and is then gone.
  record_devices()[id].scripted.emplace_back(reply, failure);
}

void set_iva_records(DeviceId id, int32_t channel, uint32_t item_size, const std::vector<Bytes>& items) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  IvaRecords& r = record_devices()[id].iva[channel];
  r.item_size = item_size;
  r.items = items;
}

void set_picture_records(DeviceId id, int32_t channel, const std::vector<Bytes>& items) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  RecordDevice& d = record_devices()[id];
  // From now on the channel answers with pictures, even if analytics items are set for it too.
  d.picture_channels.insert(channel);
  d.pictures[channel] = items;
}

std::vector<IvaQueryRecord> iva_queries(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return record_devices()[id].iva_queries;
}

}  // namespace qvsim
