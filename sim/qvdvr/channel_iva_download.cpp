// The stand-in's stored analytics alarms (records and items answered to the analytics
// record queries, items downloaded as files on the playback channel) and the
// analytics file channel (chan_iva_download), which sends an alarm's files in chunks
// with their headers.
#include <algorithm>
#include <deque>

#include "common/byte_fields.h"
#include "common/qvav_frame.h"
#include "media/iva_download_blocks.h"
#include "media/record_blocks.h"
#include "qvdvr/qvdvr_iva_download_sim.h"
#include "qvdvr/qvdvr_snapshot_sim.h"
#include "qvdvr/record_sim_core.h"
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

using qvbytes::put_u16;
using qvbytes::put_u32;

// Keeps stored alarms per device and serves them in three ways: as answers to record queries, as
// single items streamed over a playback channel, and as whole transfers over the file channel.
// Control functions change the shared AlarmDevice map under the sim mutex, and the channels copy
// their content at open, so later changes do not touch a stream under way. Both handlers send from
// posted ticks and take a callback result of 0 as a request to offer the same chunk again.
// alarm_device seeds the default device on first use; calls that go straight to alarm_devices do
// not.
constexpr int32_t kAllChannels = 255;
constexpr uint32_t kPictureQuery = 2;
constexpr uint32_t kClosingQuery = 2;
constexpr size_t kItemChunk = 16384;
constexpr int32_t kRetryMs = 5;
constexpr size_t kSlowChunk = 1024;
constexpr int32_t kSlowMs = 2;

struct AlarmDevice {
  std::vector<StoredAlarm> alarms;  // by id, ascending
  StoredAlarmFault fault = StoredAlarmFault::kNone;
  // Entries are only appended, because a StoredItemChannel keeps its index into this list to mark
  // the fetch as ended.
  std::vector<StoredItemFetch> fetches;
  // Scripted transfers, each used up by one open of the file channel. When none is left, the
  // transfer is built from the stored alarm.
  std::deque<std::vector<IvaTransferChunk>> transfers;
  std::vector<IvaTransferRequest> requests;
  bool refused = false;
  bool seeded = false;
};

// Under sim_mutex().
std::map<DeviceId, AlarmDevice>& alarm_devices() {
  static auto* m = new std::map<DeviceId, AlarmDevice>();
  return *m;
}

// Under sim_mutex(): the device's alarms. QVSIM_DEFAULT_IVA_ALARMS=N gives the
// default device N stored alarms (ids 1 to N, ATM records of 300 bytes, each with a
// picture before the alarm, a picture and a clip) at its clock.
AlarmDevice& alarm_device(DeviceId id) {
  AlarmDevice& d = alarm_devices()[id];
  if (!d.seeded) {
    // Set once and never cleared, so seeded alarms do not come back after clear_iva_alarms.
    d.seeded = true;
    const int32_t n = id == engine_state().default_id ? env_int("QVSIM_DEFAULT_IVA_ALARMS", 0, 1, 32) : 0;
    // The alarms lie a minute apart: id 1 at 10:01:00, id 2 at 10:02:00.
    for (int32_t i = 1; i <= n; ++i)
      d.alarms.push_back(make_iva_alarm(static_cast<uint32_t>(i), 300, 26,
                                        from_epoch(to_epoch(RecordTime{2026, 12, 26, 10, 0, 0}) + 60 * i), 1, 1, 1));
  }
  return d;
}

// An item takes 12 bytes: alarm id, packed time, number, kind and tag, with the last byte left at
// 0.
Bytes item_bytes(const StoredAlarm& a, const StoredAlarmItem& it) {
  Bytes b(12, 0);
  put_u32(b, 0, a.id);
  put_u32(b, 4, pack(it.time));
  b[8] = it.number;
  b[9] = it.kind;
  b[10] = it.tag;
  return b;
}

// Any kind other than 2 or 3 counts as a clip; make_iva_alarm gives clips kind 1.
uint32_t file_kind(uint8_t item_kind) {
  if (item_kind == 2) return kIvaFilePrePicture;
  if (item_kind == 3) return kIvaFilePicture;
  return kIvaFileClip;
}

// Under sim_mutex(): the stored item a download entry names, with its alarm's id.
const StoredAlarmItem* find_item(DeviceId id, const QVNET_RECORDFILE_INFO& e, uint32_t* alarm) {
  // Years in the entry count from 2000, so 26 means 2026; 64 and above match nothing.
  if (e.starttime.dwYear >= 64) return nullptr;
  const AlarmDevice& dev = alarm_device(id);
  RecordTime t{e.starttime.dwYear + 2000, e.starttime.dwMonth, e.starttime.dwDay,
               e.starttime.dwHour,        e.starttime.dwMinute, e.starttime.dwSecond};
  const uint32_t packed = pack(t);
  // Number, time and tag must all agree, since two alarms of the same second can hold items with
  // the same number. The pointer returned leads into the alarm's own list, so it holds only while
  // the lock is kept.
  for (const StoredAlarm& a : dev.alarms)
    for (const StoredAlarmItem& it : a.items)
      if (it.number == e.ch && pack(it.time) == packed && it.tag == e.reserved[0]) {
        *alarm = a.id;
        return &it;
      }
  return nullptr;
}

// An item's file streamed on a playback channel in download mode.
class StoredItemChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    PlayBackRequestBlock b;
    std::memcpy(&b, block, sizeof b);
    bool silent = false;
    {
      std::lock_guard<std::mutex> lk(sim_mutex());
      AlarmDevice& d = alarm_device(ch.device);
      const StoredAlarmItem* it = find_item(ch.device, b.stFile, &alarm_);
      if (!it || !b.callback || d.fault == StoredAlarmFault::kItemRefused) return false;
      // A silent item opens with success and is listed as a fetch, but its callback is never
      // called.
      silent = d.fault == StoredAlarmFault::kItemSilent;
      slow_ = d.fault == StoredAlarmFault::kItemSlow;
      // Copied under the lock, because a later store or clear can remove the item while its file
      // is still being sent.
      content_ = it->content;
      fetch_ = d.fetches.size();
      d.fetches.push_back(StoredItemFetch{alarm_, it->number, it->kind, false});
    }
    cb_ = b.callback;
    user_ = b.user;
    ch.sub_index = static_cast<int32_t>(b.stFile.ch);
    if (!silent) {
      Channel* c = &ch;
      ch.post(0, [this, c] { tick(*c); });
    }
    return true;
  }

 private:
  void tick(Channel& ch) {
    // A file of 40000 bytes goes out as 16384, 16384 and 7232 in one run. A slow item sends 1024
    // bytes per run and waits 2 ms between runs.
    while (at_ < content_.size()) {
      const size_t n = std::min(slow_ ? kSlowChunk : kItemChunk, content_.size() - at_);
      const int32_t r = ch.invoke(cb_, content_.data() + at_, static_cast<int32_t>(n), 0, user_);
      // The position has not moved yet, so the retry after 5 ms offers the same bytes.
      if (r == 0) {
        Channel* c = &ch;
        ch.post(kRetryMs, [this, c] { tick(*c); });
        return;
      }
      // A negative result stops the stream for good: no end call follows and the fetch stays
      // marked as not ended.
      if (r < 0) return;
      at_ += n;
      if (slow_ && at_ < content_.size()) {
        Channel* c = &ch;
        ch.post(kSlowMs, [this, c] { tick(*c); });
        return;
      }
    }
    // Null data with length -1 marks the end of the file. The lock is taken only after this call
    // returns, so the callback does not run while it is held here.
    ch.invoke(cb_, nullptr, -1, 0, user_);
    std::lock_guard<std::mutex> lk(sim_mutex());
    AlarmDevice& d = alarm_devices()[ch.device];
    if (fetch_ < d.fetches.size()) d.fetches[fetch_].ended = true;
  }

  qvdvr_channel_cb cb_ = nullptr;
  void* user_ = nullptr;
  Bytes content_;
  size_t at_ = 0;
  bool slow_ = false;
  uint32_t alarm_ = 0;
  size_t fetch_ = 0;
};

// The files of a stored alarm as one transfer.
std::vector<IvaTransferChunk> alarm_transfer(const StoredAlarm* a) {
  // Without an alarm the list stays empty, and the transfer consists of its end chunk alone.
  std::vector<IvaTransferFile> files;
  if (a) {
    // Files are numbered from 1 within each kind. The file kind is the index here, so all three
    // kinds must be below 3.
    uint32_t next[3] = {1, 1, 1};
    // The passes put clips first, then pictures, then pictures from before the alarm, whatever
    // their order in the alarm.
    for (int pass = 0; pass < 3; ++pass) {
      const uint32_t kind = pass == 0 ? kIvaFileClip : pass == 1 ? kIvaFilePicture : kIvaFilePrePicture;
      for (const StoredAlarmItem& it : a->items) {
        if (file_kind(it.kind) != kind || next[kind] > kIvaFilesPerKind) continue;
        files.push_back(IvaTransferFile{next[kind]++, kind, it.content});
      }
    }
  }
  return make_iva_transfer(files);
}

class IvaDownloadChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    IvaDownloadBlock b;
    if (!copy_block(block, &b, "analytics file")) return false;
    IvaTransferRequest req;
    req.param1 = b.dwParam1;
    req.param2 = b.dwParam2;
    req.flag = b.dwFlag;
    req.first_words[0] = b.reserved1[0];
    req.first_words[1] = b.reserved1[1];
    req.reserved12 = b.reserved2;
    {
      std::lock_guard<std::mutex> lk(sim_mutex());
      if (!find_model(ch.device)) return false;
      AlarmDevice& d = alarm_device(ch.device);
      // Noted before the refusal below, so iva_transfer_requests lists refused opens too.
      d.requests.push_back(req);
      if (d.refused || !b.callback) return false;
      // A scripted transfer goes first, whichever alarm id was asked for.
      if (!d.transfers.empty()) {
        chunks_ = d.transfers.front();
        d.transfers.pop_front();
      } else {
        const StoredAlarm* found = nullptr;
        for (const StoredAlarm& a : d.alarms)
          if (a.id == b.dwParam1) found = &a;
        chunks_ = alarm_transfer(found);
      }
    }
    cb_ = b.callback;
    user_ = b.user;
    Channel* c = &ch;
    ch.post(0, [this, c] { tick(*c); });
    return true;
  }

 private:
  void tick(Channel& ch) {
    // At most 32 chunks go out per run, and the rest is posted again: 70 chunks take runs of 32,
    // 32 and 6.
    for (int sent = 0; sent < 32 && next_ < chunks_.size(); ++sent) {
      const IvaTransferChunk& k = chunks_[next_];
      IvaChunkHeader h;
      std::memset(&h, 0, sizeof h);
      h.dwNumber = k.number;
      h.dwTotal = k.total;
      h.dwKind = k.kind;
      h.dwState = k.state;
      // The header lives on this stack frame, so the callback may read it only during the call. A
      // chunk without a header passes 0.
      const intptr_t param = k.header ? reinterpret_cast<intptr_t>(&h) : 0;
      const int32_t r =
          ch.invoke(cb_, k.data.empty() ? nullptr : k.data.data(), static_cast<int32_t>(k.data.size()), param, user_);
      if (r == 0) {
        Channel* c = &ch;
        ch.post(kRetryMs, [this, c] { tick(*c); });
        return;
      }
      if (r < 0) return;
      ++next_;
    }
    if (next_ < chunks_.size()) {
      Channel* c = &ch;
      ch.post(0, [this, c] { tick(*c); });
    }
  }

  qvdvr_channel_cb cb_ = nullptr;
  void* user_ = nullptr;
  std::vector<IvaTransferChunk> chunks_;
  size_t next_ = 0;
};

QVSIM_CHANNEL_HANDLER(chan_iva_download, IvaDownloadChannel);

}  // namespace

// ---- shared with the record query and playback channels ------------------------------

bool stored_alarm_answer(DeviceId id, const IvaRecordQueryBlock& b, Bytes* reply, bool* failure) {
  // No lock is taken here, so the caller must hold sim_mutex(). False means the query is not
  // answered from stored alarms; true with failure set means it is answered as failed.
  const AlarmDevice& dev = alarm_device(id);
  if (dev.alarms.empty() || b.nChannel != kAllChannels) return false;
  reply->clear();
  *failure = false;
  if (b.nMode == kPictureQuery) {
    if (dev.fault == StoredAlarmFault::kPictureQueryFails ||
        (dev.fault == StoredAlarmFault::kClosingQueryFails && b.nFurther == kClosingQuery)) {
      *failure = true;
      return true;
    }
    for (const StoredAlarm& a : dev.alarms)
      if (a.id == b.dwParam1)
        for (const StoredAlarmItem& it : a.items) {
          // The reply ends at 32 items, which is 384 bytes. Clips are listed along with the
          // pictures.
          if (reply->size() >= 32 * 12) break;
          const Bytes item = item_bytes(a, it);
          reply->insert(reply->end(), item.begin(), item.end());
        }
    return true;
  }
  if (dev.fault == StoredAlarmFault::kRecordQueryFails) {
    *failure = true;
    return true;
  }
  size_t n = 0;
  for (const StoredAlarm& a : dev.alarms) {
    // Equal parameters pick that one id. Otherwise the first is excluded and the second included:
    // 5 and 8 give 6, 7 and 8, while 5 and 0 give everything above 5. As alarms are sorted by id,
    // the limit of 32 keeps the lowest ones.
    const bool pick = b.dwParam1 == b.dwParam2 ? a.id == b.dwParam1
                                               : a.id > b.dwParam1 && (b.dwParam2 == 0 || a.id <= b.dwParam2);
    if (!pick || n >= 32) continue;
    reply->insert(reply->end(), a.record.begin(), a.record.end());
    ++n;
  }
  return true;
}

std::unique_ptr<ChannelHandler> stored_item_handler(DeviceId id, const void* block) {
  PlayBackRequestBlock b;
  std::memcpy(&b, block, sizeof b);
  std::lock_guard<std::mutex> lk(sim_mutex());
  uint32_t alarm = 0;
  // Null tells the caller that the block names no stored item. StoredItemChannel::open looks the
  // item up again, as the lock is released in between.
  if (b.nDownload != 1 || !find_item(id, b.stFile, &alarm)) return nullptr;
  return std::unique_ptr<ChannelHandler>(new StoredItemChannel());
}

// ---- control ----------------------------------------------------------------------------

void store_iva_alarm(DeviceId id, const StoredAlarm& alarm) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  auto& v = alarm_device(id).alarms;
  // An alarm with the same id is replaced, so ids stay unique; the sort below restores the
  // ascending order that record queries rely on.
  v.erase(std::remove_if(v.begin(), v.end(), [&](const StoredAlarm& a) { return a.id == alarm.id; }), v.end());
  v.push_back(alarm);
  std::sort(v.begin(), v.end(), [](const StoredAlarm& a, const StoredAlarm& b) { return a.id < b.id; });
}

void clear_iva_alarms(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  // Going through alarm_device seeds the default device first, so its seeded alarms are cleared as
  // well.
  alarm_device(id).alarms.clear();
}

std::vector<StoredAlarm> stored_iva_alarms(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return alarm_device(id).alarms;
}

StoredAlarm make_iva_alarm(uint32_t id, uint32_t record_size, uint16_t alarm_type, const RecordTime& time,
                           int pre_pictures, int pictures, int clips, uint32_t clip_kb) {
  StoredAlarm a;
  a.id = id;
  // The fixed fields need 16 bytes, so a smaller size is raised, and the first word holds the
  // raised size.
  a.record.assign(std::max<uint32_t>(record_size, 16), 0);
  put_u32(a.record, 0, static_cast<uint32_t>(a.record.size()));
  put_u32(a.record, 4, id);
  put_u32(a.record, 8, pack(time));
  put_u16(a.record, 12, alarm_type);
  // Clips are not counted here.
  a.record[15] = static_cast<uint8_t>(pre_pictures + pictures);
  for (size_t i = 16; i < a.record.size(); ++i) a.record[i] = static_cast<uint8_t>(id * 31 + i);
  // Numbers run on across all items: one early picture, one picture and one clip get 0, 1 and 2.
  uint8_t number = 0;
  // Only the low 7 bits of the id are kept, so ids 2 and 130 share tag 2.
  const uint8_t tag = static_cast<uint8_t>(id & 0x7F);
  // Item kind 2 is a picture before the alarm, 3 a picture.
  const auto add_pictures = [&](int count, uint8_t kind) {
    for (int i = 0; i < count; ++i) {
      StoredAlarmItem it;
      it.number = number++;
      it.kind = kind;
      it.time = time;
      it.tag = tag;
      it.content = make_jpeg(176, 144, id * 16 + it.number);
      a.items.push_back(it);
    }
  };
  add_pictures(pre_pictures, 2);
  add_pictures(pictures, 3);
  for (int i = 0; i < clips; ++i) {
    StoredAlarmItem it;
    it.number = number++;
    it.kind = 1;
    // Each further clip starts a second later than the one before.
    it.time = from_epoch(to_epoch(time) + i);
    it.tag = tag;
    // About clip_kb KB of 25 frames a second, an I frame every 25.
    const uint32_t frames = 25;
    // For 100 KB this is 102400 / 25 = 4096 bytes a frame, not counting what append_frame adds.
    const uint32_t body = clip_kb * 1024 / frames;
    Bytes payload(body);
    for (uint32_t k = 0; k < frames; ++k) {
      for (uint32_t j = 0; j < body; ++j) payload[j] = static_cast<uint8_t>(id + k * 7 + j);
      qvav::FrameDesc f;
      f.type = k == 0 ? qvav::kTypeVideoI : qvav::kTypeVideoP;
      f.channel = 0;
      f.sequence = k;
      f.packed_time = pack(it.time);
      f.width = 704;
      f.height = 576;
      qvav::append_frame(it.content, f, payload.data(), body);
    }
    a.items.push_back(it);
  }
  return a;
}

void set_iva_alarm_fault(DeviceId id, StoredAlarmFault fault) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  // The fault stays in force until it is set again; streams already open keep what they read at
  // open.
  alarm_devices()[id].fault = fault;
}

std::vector<StoredItemFetch> iva_item_fetches(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return alarm_devices()[id].fetches;
}

std::vector<IvaTransferChunk> make_iva_transfer(const std::vector<IvaTransferFile>& files, uint32_t chunk_size) {
  if (chunk_size == 0) chunk_size = 16384;
  // The sum over all files, repeated in every chunk, not the size of the chunk's own file.
  uint64_t total = 0;
  for (const IvaTransferFile& f : files) total += f.content.size();
  std::vector<IvaTransferChunk> out;
  for (const IvaTransferFile& f : files) {
    size_t at = 0;
    // The body runs at least once, so an empty file still gets one chunk, with no data and the
    // file end state. A file of 20000 bytes at the 16384 default gives a data chunk and a file end
    // chunk of 3616.
    do {
      const size_t n = std::min<size_t>(chunk_size, f.content.size() - at);
      IvaTransferChunk k;
      k.number = f.number;
      k.kind = f.kind;
      k.total = static_cast<uint32_t>(total);
      k.data.assign(f.content.begin() + static_cast<std::ptrdiff_t>(at),
                    f.content.begin() + static_cast<std::ptrdiff_t>(at + n));
      at += n;
      k.state = at >= f.content.size() ? kIvaChunkFileEnd : kIvaChunkData;
      out.push_back(k);
    } while (at < f.content.size());
  }
  // The closing chunk is added even when there are no files.
  IvaTransferChunk end;
  end.total = static_cast<uint32_t>(total);
  end.state = kIvaChunkTransferEnd;
  out.push_back(end);
  return out;
}

void push_iva_transfer(DeviceId id, const std::vector<IvaTransferChunk>& chunks) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  // Transfers are queued in the order given.
  alarm_devices()[id].transfers.push_back(chunks);
}

void set_iva_transfer_refused(DeviceId id, bool refused) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  alarm_devices()[id].refused = refused;
}

std::vector<IvaTransferRequest> iva_transfer_requests(DeviceId id) {
  std::lock_guard<std::mutex> lk(sim_mutex());
  return alarm_devices()[id].requests;
}

int32_t iva_transfer_channels(DeviceId id) { return open_channels(id, chan_iva_download); }

}  // namespace qvsim
