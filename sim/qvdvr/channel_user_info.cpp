// The user-information channel (chan_user_info): queries of the rights (kind 1), group
// (kind 5) and user (kind 9) lists, answered from the device's lists behind a 32-byte
// header with the device's status as the parameter; operations on groups, users and
// passwords change those lists and are answered with a status (as the parameter,
// without data).
//
// Lists are "&&"-separated items of ":"-separated fields (groups: number, name,
// rights, memo; users: number, name, password, group, rights, memo [, reusable]).
// Statuses of this device when nothing else is set: 0 done; 2 the group or user to
// add exists; 4 the group or user named does not exist; 8 a password change with a
// wrong old password.
#include "qvdvr/sim_core.h"

namespace qvsim {

namespace {

constexpr uint32_t kMaxText = 64u * 1024;

enum : uint32_t {
  kRights = 1,
  kAddGroup = 2,
  kDeleteGroup = 3,
  kModifyGroup = 4,
  kGroups = 5,
  kAddUser = 6,
  kDeleteUser = 7,
  kModifyUser = 8,
  kUsers = 9,
  kPassword = 10,
};

std::vector<std::string> split(const std::string& s, const std::string& sep) {
  std::vector<std::string> out;
  if (s.empty()) return out;
  size_t at = 0;
  for (;;) {
    size_t next = s.find(sep, at);
    if (next == std::string::npos) {
      out.push_back(s.substr(at));
      return out;
    }
    out.push_back(s.substr(at, next - at));
    at = next + sep.size();
  }
}

std::string join(const std::vector<std::string>& v, const std::string& sep) {
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (i) out += sep;
    out += v[i];
  }
  return out;
}

// Index of the item whose name (field 1) is `name`, or -1.
int find_named(const std::vector<std::string>& items, const std::string& name) {
  for (size_t i = 0; i < items.size(); ++i) {
    auto f = split(items[i], ":");
    if (f.size() > 1 && f[1] == name) return static_cast<int>(i);
  }
  return -1;
}

// Applies an operation to the device's lists; gives the device's status.
int32_t apply(Model& m, uint32_t kind, const std::string& text) {
  const bool group = kind == kAddGroup || kind == kDeleteGroup || kind == kModifyGroup;
  std::string& list = m.user_lists[group ? kGroups : kUsers];
  auto items = split(list, "&&");
  auto f = split(text, ":");
  switch (kind) {
    case kAddGroup:
    case kAddUser:
      if (f.size() < 2) return 1;
      if (find_named(items, f[1]) >= 0) return 2;
      items.push_back(text);
      break;
    case kDeleteGroup:
    case kDeleteUser: {
      int i = find_named(items, text);
      if (i < 0) return 4;
      items.erase(items.begin() + i);
      break;
    }
    case kModifyGroup: {  // old name, old number, new name, new rights, new memo
      if (f.size() < 5) return 1;
      int i = find_named(items, f[0]);
      if (i < 0) return 4;
      items[i] = join({f[1], f[2], f[3], f[4]}, ":");
      break;
    }
    case kModifyUser: {  // old name, old number, new name, old password, group, rights, memo [, r]
      if (f.size() < 7) return 1;
      int i = find_named(items, f[0]);
      if (i < 0) return 4;
      std::vector<std::string> item = {f[1], f[2], f[3], f[4], f[5], f[6]};
      if (f.size() > 7) item.push_back(f[7]);
      items[i] = join(item, ":");
      break;
    }
    case kPassword: {  // old name, old password, new password, new password
      if (f.size() < 4) return 1;
      int i = find_named(items, f[0]);
      if (i < 0) return 4;
      auto u = split(items[i], ":");
      if (u.size() < 3 || u[2] != f[1]) return 8;
      u[2] = f[2];
      items[i] = join(u, ":");
      break;
    }
    default:
      return 1;
  }
  list = join(items, "&&");
  return 0;
}

class UserInfoChannel : public ChannelHandler {
 public:
  bool open(Channel& ch, void* block) override {
    qvdvr_user_info_block b;
    if (!copy_block(block, &b, "user-information")) return false;
    std::string text;
    if (b.text_len > 0) {
      if (!b.text || b.text_len > kMaxText) {
        report_violation("user-information block with a text length but no usable text");
        return false;
      }
      text.assign(static_cast<const char*>(b.text), b.text_len);
    }
    const bool query = b.kind == kRights || b.kind == kGroups || b.kind == kUsers;
    const bool operation = (b.kind >= kAddGroup && b.kind <= kModifyUser && !query) ||
                           b.kind == kPassword;
    int32_t status = 0;
    bool have_list = false;
    bool ignore = false;
    Bytes reply;
    bool known = ch.with_model([&](Model& m) {
      auto st = m.user_status.find(b.kind);
      bool forced = st != m.user_status.end();
      if (forced) status = st->second;
      ignore = m.unknown == UnknownRequest::kIgnore;
      if (query) {
        auto l = m.user_lists.find(b.kind);
        if (l != m.user_lists.end()) {
          have_list = true;
          reply.assign(QVDVR_USER_INFO_REPLY_HEAD, 0);
          reply.insert(reply.end(), l->second.begin(), l->second.end());
        }
      } else if (operation && !forced) {
        status = apply(m, b.kind, text);
      }
      m.user_requests.push_back({b.kind, text, status});
    });
    if (!known) return false;
    if (!b.callback) return true;
    Channel* c = &ch;
    qvdvr_channel_cb cb = b.callback;
    void* user = b.user;
    if (query && have_list) {
      ch.post(0, [c, cb, user, reply, status] { c->reply(cb, reply, status, user); });
    } else if (operation) {
      ch.post(0, [c, cb, user, status] { c->invoke(cb, nullptr, 0, status, user); });
    } else if (!ignore) {
      ch.post(0, [c, cb, user] { c->invoke(cb, nullptr, -1, -1, user); });
    }
    return true;
  }
};

QVSIM_CHANNEL_HANDLER(chan_user_info, UserInfoChannel);

}  // namespace

}  // namespace qvsim
