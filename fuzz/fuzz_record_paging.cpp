// Record search paging over crafted device replies: QueryRecordFile, FindFileCore and
// the analytics record query ask a device whose every reply (and the system
// information the newer form needs) comes from the input. Whatever the entries say,
// the search ends, never writes past the caller's room and reports counts it holds.
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

#include "core/manager.h"
#include "media/record_blocks.h"
#include "media/search_record_playback.h"

namespace {

struct Input {
  const uint8_t* p = nullptr;
  size_t left = 0;
  bool Take(size_t n, const uint8_t** out) {
    if (n > left) return false;
    *out = p;
    p += n;
    left -= n;
    return true;
  }
} g_in;

qvdvr_chan g_channel;

int32_t QVDVR_CALL Close(qvdvr_chan*) { return 1; }
intptr_t QVDVR_CALL GetInfo(qvdvr_dev*, int32_t, void*) { return 0; }
int32_t QVDVR_CALL SetInfo(qvdvr_dev*, int32_t, intptr_t) { return 1; }
int32_t QVDVR_CALL Refs(qvdvr_dev*) { return 1; }
int32_t QVDVR_CALL Channels(qvdvr_dev*) { return 4; }

// Answers every request at once, on the caller's thread, with the next reply of the
// input: a 16-bit length (0xFFFF: a failure) and that many bytes.
qvdvr_chan* QVDVR_CALL Open(qvdvr_dev*, int32_t, void* block) {
  qvdvr_channel_cb cb;
  void* user;
  std::memcpy(&cb, block, sizeof cb);
  std::memcpy(&user, static_cast<uint8_t*>(block) + sizeof cb, sizeof user);
  const uint8_t* head;
  if (!g_in.Take(2, &head)) {
    cb(&g_channel, nullptr, -1, -1, user);
    return &g_channel;
  }
  const uint16_t len = static_cast<uint16_t>(head[0] | head[1] << 8);
  const uint8_t* body;
  if (len == 0xFFFF || !g_in.Take(len % 8192, &body)) {
    cb(&g_channel, nullptr, -1, -1, user);
    return &g_channel;
  }
  std::vector<uint8_t> copy(body, body + len % 8192);  // exactly its length
  static const uint8_t kEmpty = 0;
  cb(&g_channel, copy.empty() ? &kEmpty : copy.data(), static_cast<int32_t>(copy.size()), 0, user);
  return &g_channel;
}

const qvdvr_channel kChannelTable = [] {
  qvdvr_channel t{};
  t.close = &Close;
  return t;
}();
const qvdvr_device kDeviceTable = [] {
  qvdvr_device t{};
  t.open_channel = &Open;
  t.get_info = &GetInfo;
  t.set_info = &SetInfo;
  t.add_ref = &Refs;
  t.release = &Refs;
  t.get_channel_count = &Channels;
  return t;
}();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static qvdvr_dev device = {&kDeviceTable};
  g_channel.fn = &kChannelTable;
  CManager& manager = GetManager();
  CSearchRecordAndPlayBack& search = *manager.m_pSearchRecord;
  const LoginHandle login = DeviceToLogin(&device);
  manager.AddLoggedInDevice(login);
  g_in.p = data + 3;
  g_in.left = size - 3;
  const uint8_t mode = data[0];
  const int32_t room = data[1] % 40;
  const int32_t type = data[2] % 12;
  QVNET_DATE_TIME from = {2026, 1, 1, 0, 0, 0}, to = {2026, 12, 31, 23, 59, 59};
  switch (mode % 3) {
    case 0: {
      std::vector<QVNET_RECORDFILE_INFO> out(static_cast<size_t>(room) + 1);
      int32_t n = -1;
      const int32_t r = search.QueryRecordFile(login, 0, type, &from, &to, "CARD", out.data(),
                                               room * static_cast<int32_t>(sizeof out[0]), &n, 1000, mode & 8);
      if (r != 0 && r != 1) __builtin_trap();
      if (n > room) __builtin_trap();
      break;
    }
    case 1: {
      std::deque<QVNET_RECORDFILE_INFO> list;
      const int32_t r = search.FindFileCore(login, 0, type, &from, &to, nullptr, 1000, 1, &list);
      if (r < 0 && !list.empty()) __builtin_trap();
      if (list.size() > 50000 + kRecordReplyEntries) __builtin_trap();
      break;
    }
    default: {
      static const int32_t kTypes[] = {141, 142, 143, 150};
      const int32_t deviceType = kTypes[type % 4];
      const size_t itemSize = deviceType == 141 ? 392 : deviceType == 142 ? 840 : 300;
      std::vector<uint8_t> out(itemSize * static_cast<size_t>(room) + 1);
      int32_t n = -1;
      search.IVA_QueryRecordFile(login, 0, &from, &to, 0, 0, out.data(), static_cast<int32_t>(itemSize) * room, &n,
                                 1000, mode & 4, deviceType);
      if (n > room) __builtin_trap();
      break;
    }
  }
  manager.RemoveLoggedInDevice(login);
  return 0;
}
