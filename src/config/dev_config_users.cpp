// Users and rights: the device's rights, group and user lists read over the user
// channel, and the operations that add, delete and modify groups and users or change
// a password. Two generations of records exist: the plain one with 8-byte names and
// passwords, and the extended one with 16-byte fields whose used length (8 or 16)
// depends on the device.
//
// Device texts are UTF-8 lists of "&&"-separated items of ":"-separated fields; host
// names and memos are in the ANSI code page. Every list is untrusted: items, fields
// and numbers are bounded before they are stored. Passwords pass through as data
// and are never written to any log; every buffer, text and scratch table that held
// one (the user list holds every account's password, an operation's text the old and
// the new one) is wiped before it is freed or reused.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "config/dev_config.h"
#include "config/reply_waiter.h"
#include "core/last_error.h"
#include "core/manager.h"
#include "core/secure_wipe.h"
#include "core/text_utils.h"

namespace {

// Request kinds of the user channel.
enum UserRequestKind : uint32_t {
  kUserReqRights = 1,
  kUserReqAddGroup = 2,
  kUserReqDeleteGroup = 3,
  kUserReqModifyGroup = 4,
  kUserReqGroups = 5,
  kUserReqAddUser = 6,
  kUserReqDeleteUser = 7,
  kUserReqModifyUser = 8,
  kUserReqUsers = 9,
  kUserReqPassword = 10,
};

constexpr uint32_t kRightsReplyLen = 16000;
constexpr uint32_t kGroupsReplyLen = 8000;
constexpr uint32_t kUsersReplyLen = 80000;

// The request text of an operation, NUL included.
constexpr size_t kOperateTextLen = 800;
// An item of the plain parser, NUL included.
constexpr size_t kPlainItemLen = 1024;
// Bounds of the plain parser's fields, in characters.
constexpr size_t kNumberFieldMax = 32;
constexpr size_t kTextFieldMax = 32;
constexpr size_t kRightsFieldMax = 1600;
constexpr size_t kIntMaxChars = 7;

// Bit 0 of the engine's ability flags: the device's user list carries the reusable
// field, and user requests send it.
constexpr uint32_t kAbilityReusableUser = 1;

constexpr uint32_t kMaxOperateType = 6;

// The software version from which a device takes 16-byte names without telling so
// in its capability groups.
constexpr double kLongNameVersion = 2.2;

int32_t InvalidArg() { return QvErrorCode(QVNET_ERROR_INVALID_ARG); }

// The words are counted first and made in place: the list never moves (and so never
// leaves behind unwiped copies of) its words while it grows.
std::vector<std::string> SplitAll(const std::string& text, const std::string& sep) {
  std::vector<std::string> out;
  size_t count = 1;
  for (size_t hit = text.find(sep); hit != std::string::npos; hit = text.find(sep, hit + sep.size())) ++count;
  out.reserve(count);
  size_t at = 0;
  for (;;) {
    const size_t next = text.find(sep, at);
    if (next == std::string::npos) {
      out.emplace_back(text, at, std::string::npos);
      return out;
    }
    out.emplace_back(text, at, next - at);
    at = next + sep.size();
  }
}

// Copies a device text converted to the host code page into a field of `size`
// bytes (NUL-terminated when shorter); with `keepLastZero` the field's last byte
// stays 0. The converter writes whole characters only.
void StoreConverted(const std::string& utf8, char* field, size_t size, bool keepLastZero) {
  std::vector<char> tmp(size + 1, 0);
  Utf8ToAnsi(utf8.c_str(), tmp.data(), static_cast<int>(keepLastZero ? size : size + 1));
  std::memcpy(field, tmp.data(), size);
}

void StoreRaw(const std::string& text, char* field, size_t size) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size() < size ? text.size() : size);
}

// A number field by its leading digits, within the 32 bits of its field (signed or
// unsigned); 0 when it holds no such number.
uint32_t ToNumber(const std::string& text) {
  return static_cast<uint32_t>(DeviceNumberOr(text, kAny32Min, kU32Max, 0, NumberText::kLeading));
}

// ---- Plain parsing -----------------------------------------------------------------

// Decimal numbers separated by ",", each under 8 characters, at most 200; an empty
// text leaves the count as it is.
int ParseIntList(const std::string& text, uint32_t* numbers, uint32_t* count) {
  if (text.empty()) return 0;
  const std::vector<std::string> parts = SplitAll(text, ",");
  if (parts.size() > QVNET_USERINFO_MAX_RIGHTS) return -1;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].size() > kIntMaxChars) return -1;
    numbers[i] = ToNumber(parts[i]);
  }
  *count = static_cast<uint32_t>(parts.size());
  return 0;
}

int ParseRightItem(const std::string& item, QVNET_USERINFO_RIGHT* right) {
  const std::vector<std::string> f = SplitAll(item, ":");
  if (f.size() != 3 || f[0].size() >= kNumberFieldMax || f[1].size() > kTextFieldMax || f[2].size() > kTextFieldMax)
    return -1;
  right->dwID = ToNumber(f[0]);
  StoreRaw(f[1], right->name, sizeof right->name);
  StoreRaw(f[2], right->memo, sizeof right->memo);
  return 0;
}

int ParseGroupItem(const std::string& item, QVNET_USERINFO_GROUP* group) {
  const std::vector<std::string> f = SplitAll(item, ":");
  if (f.size() != 4 || f[0].size() > kNumberFieldMax || f[1].size() > sizeof group->name ||
      f[3].size() > kTextFieldMax)
    return -1;
  group->dwID = ToNumber(f[0]);
  StoreConverted(f[1], group->name, sizeof group->name, false);
  if (ParseIntList(f[2], group->rights, &group->dwRightNum) != 0) return -1;
  StoreConverted(f[3], group->memo, sizeof group->memo, false);
  return 0;
}

// *reusableFlag becomes 1 when the item carries the seventh field, else 0.
int ParseUserItem(const std::string& item, QVNET_USERINFO_USER* user, uint32_t* reusableFlag) {
  std::vector<std::string> f = SplitAll(item, ":");
  CWipeOnExit wipeFields(f);  // the password is field 2
  if (f.size() != 6 && f.size() != 7) return -1;
  if (f[0].size() > kNumberFieldMax || f[3].size() > kNumberFieldMax || f[1].size() > sizeof user->name ||
      f[2].size() > sizeof user->passWord || f[4].size() > kRightsFieldMax || f[5].size() > kTextFieldMax)
    return -1;
  if (f.size() == 7 && f[6].size() >= 2) return -1;
  user->dwID = ToNumber(f[0]);
  StoreConverted(f[1], user->name, sizeof user->name, false);
  StoreRaw(f[2], user->passWord, sizeof user->passWord);
  user->dwGroupID = ToNumber(f[3]);
  if (ParseIntList(f[4], user->rights, &user->dwRightNum) != 0) return -1;
  StoreConverted(f[5], user->memo, sizeof user->memo, true);
  if (f.size() == 7) {
    user->byReusable = f[6] == "0" ? 0 : 1;
    *reusableFlag = 1;
  } else {
    user->byReusable = 0;
    *reusableFlag = 0;
  }
  return 0;
}

// Kind 0 rights, 1 groups, 2 users. An empty text stores nothing; more items than
// the table holds, an item too long for the item buffer, or an item its parser
// refuses fail with -1. An empty item stays a zero entry and is counted.
int ParseUserInfoList(int kind, const std::string& text, QVNET_USERINFO_TABLE* table) {
  if (text.empty()) return 0;
  std::vector<std::string> items = SplitAll(text, "&&");
  CWipeOnExit wipeItems(items);
  const size_t limit = kind == 0 ? QVNET_USERINFO_MAX_RIGHTS
                                 : (kind == 1 ? QVNET_USERINFO_MAX_GROUPS : QVNET_USERINFO_MAX_USERS);
  if (items.size() > limit) return -1;
  uint32_t* count = kind == 0 ? &table->dwRightNum : (kind == 1 ? &table->dwGroupNum : &table->dwUserNum);
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string& item = items[i];
    if (item.size() >= kPlainItemLen) return -1;
    if (!item.empty()) {
      int parsed = -1;
      if (kind == 0) parsed = ParseRightItem(item, &table->rightList[i]);
      else if (kind == 1) parsed = ParseGroupItem(item, &table->groupList[i]);
      else parsed = ParseUserItem(item, &table->userList[i], &table->dwReusableFlag);
      if (parsed != 0) return -1;
    }
    *count = static_cast<uint32_t>(i + 1);
  }
  return 0;
}

// ---- Extended parsing --------------------------------------------------------------

// Items of a list, trimmed; false for a text the splitter refuses. The splitter's
// own copies are wiped; *out is the caller's to wipe.
bool SplitEx(const std::string& text, const char* sep, std::vector<std::string>* out) {
  CStrParse parse;
  parse.SetSecret(true);
  parse.SetSeparator(sep);
  if (!parse.Parse(text)) return false;
  SecureWipe(*out);
  *out = parse.Words();
  return true;
}

int ParseRightsEx(const std::string& text, uint32_t* numbers, uint32_t* count) {
  *count = 0;
  if (text.empty()) return 0;
  std::vector<std::string> parts;
  if (!SplitEx(text, ",", &parts)) return 0;
  if (parts.size() > QVNET_USERINFO_MAX_RIGHTS) return -1;
  for (size_t i = 0; i < parts.size(); ++i) numbers[i] = ToNumber(parts[i]);
  *count = static_cast<uint32_t>(parts.size());
  return 0;
}

std::string Field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

// Splits a "&&" list into at most `capacity` items of ":"-separated fields and hands
// each to fn(index, fields). -1 when a split or fn fails (the items before stay as
// written), else the number of items taken.
template <class Fn>
int ForEachListItem(const std::string& text, size_t capacity, Fn fn) {
  std::vector<std::string> items;
  CWipeOnExit wipeItems(items);
  if (!SplitEx(text, "&&", &items)) return -1;
  const size_t n = items.size() < capacity ? items.size() : capacity;
  std::vector<std::string> f;
  CWipeOnExit wipeFields(f);
  for (size_t i = 0; i < n; ++i)
    if (!SplitEx(items[i], ":", &f) || fn(i, f) != 0) return -1;
  return static_cast<int>(n);
}

int ParseRightListEx(const std::string& text, QVNET_USERINFO_TABLE_EX* table) {
  if (text.empty()) return 0;
  const int n = ForEachListItem(text, QVNET_USERINFO_MAX_RIGHTS, [&](size_t i, const std::vector<std::string>& f) {
    QVNET_USERINFO_RIGHT& right = table->rightList[i];
    const std::string name = Field(f, 1), memo = Field(f, 2);
    if (name.size() > sizeof right.name || memo.size() > sizeof right.memo) return -1;
    right.dwID = ToNumber(Field(f, 0));
    StoreRaw(name, right.name, sizeof right.name);
    right.name[sizeof right.name - 1] = 0;
    StoreConverted(memo, right.memo, sizeof right.memo, false);
    return 0;
  });
  if (n < 0) return -1;
  table->dwRightNum = static_cast<uint32_t>(n);
  return 0;
}

int ParseGroupListEx(const std::string& text, QVNET_USERINFO_TABLE_EX* table, size_t nameLen) {
  if (text.empty()) return 0;
  const int n = ForEachListItem(text, QVNET_USERINFO_MAX_GROUPS, [&](size_t i, const std::vector<std::string>& f) {
    QVNET_USERINFO_GROUP_EX& group = table->groupList[i];
    const std::string name = Field(f, 1), memo = Field(f, 3);
    if (name.size() > nameLen || memo.size() > sizeof group.memo) return -1;
    group.dwID = ToNumber(Field(f, 0));
    StoreConverted(name, group.name, nameLen, false);
    if (ParseRightsEx(Field(f, 2), group.rights, &group.dwRightNum) != 0) return -1;
    StoreConverted(memo, group.memo, sizeof group.memo, false);
    return 0;
  });
  if (n < 0) return -1;
  table->dwGroupNum = static_cast<uint32_t>(n);
  return 0;
}

// *reusableFlag reflects the last item: 1 when it has the seventh field.
int ParseUserListEx(const std::string& text, QVNET_USERINFO_TABLE_EX* table, size_t nameLen,
                    uint32_t* reusableFlag) {
  if (text.empty()) return 0;
  const int n = ForEachListItem(text, QVNET_USERINFO_MAX_USERS, [&](size_t i, const std::vector<std::string>& f) {
    QVNET_USERINFO_USER_EX& user = table->userList[i];
    std::string password = Field(f, 2);
    CWipeOnExit wipePassword(password);
    const std::string name = Field(f, 1), memo = Field(f, 5);
    if (name.size() > nameLen || password.size() > nameLen || memo.size() > sizeof user.memo) return -1;
    user.dwID = ToNumber(Field(f, 0));
    StoreConverted(name, user.name, nameLen, false);
    StoreRaw(password, user.passWord, nameLen);
    user.dwGroupID = ToNumber(Field(f, 3));
    if (ParseRightsEx(Field(f, 4), user.rights, &user.dwRightNum) != 0) return -1;
    StoreConverted(memo, user.memo, sizeof user.memo, false);
    if (f.size() == 7) {
      user.dwReusable = ToNumber(f[6]);
      *reusableFlag = 1;
    } else {
      user.dwReusable = 0;
      *reusableFlag = 0;
    }
    return 0;
  });
  if (n < 0) return -1;
  table->dwUserNum = static_cast<uint32_t>(n);
  return 0;
}

// A device that names a right "NetConf" means "NetConfig"; the first occurrence of
// each such name gets its missing "ig".
void CompleteRightNames(std::string* text) {
  CStrParse names;
  names.SetSeparator("::");
  names.Parse("GeneralConf::EncodeConf::RecordConf::ComConf::NetConf::AlarmConf");
  for (const std::string& name : names.Words()) {
    const size_t at = text->find(name);
    if (at == std::string::npos) continue;
    const size_t after = at + name.size();
    if (text->compare(after, 2, "ig") != 0) text->insert(after, "ig");
  }
}

// ---- Request texts -----------------------------------------------------------------

// Appends fields joined with ":"; false when the text would not fit the request.
// The text holds passwords: it has its room from the start (it never moves while
// it grows) and is wiped when it goes.
class OperateText {
 public:
  OperateText() { m_text.reserve(kOperateTextLen); }
  OperateText(const OperateText&) = delete;
  OperateText& operator=(const OperateText&) = delete;
  ~OperateText() { SecureWipe(m_text); }
  void Add(const std::string& field) {
    if (m_text.size() + (m_fields > 0 ? 1 : 0) + field.size() >= kOperateTextLen) {
      m_overflow = true;  // would outgrow its room: the text is refused
      return;
    }
    if (m_fields > 0) m_text += ':';
    m_text += field;
    ++m_fields;
  }
  void AddNumber(uint32_t n) { Add(std::to_string(n)); }
  bool Fits() const { return !m_overflow && m_text.size() < kOperateTextLen; }
  const std::string& Text() const { return m_text; }

 private:
  std::string m_text;
  int m_fields = 0;
  bool m_overflow = false;
};

// A host name or memo of a field of `fieldSize` bytes, at most `limit` bytes before
// and after conversion to UTF-8.
bool HostText(const char* field, size_t fieldSize, size_t limit, std::string* out) {
  const size_t len = strnlen(field, fieldSize);
  if (len > limit) return false;
  std::vector<char> utf8(3 * len + 1, 0);
  const int n = AnsiToUtf8(field, static_cast<int>(len), utf8.data(), static_cast<int>(utf8.size()));
  if (n < 0 || static_cast<size_t>(n) > limit) return false;
  out->assign(utf8.data(), static_cast<size_t>(n));
  return true;
}

// A password passes as it is.
bool Password(const char* field, size_t fieldSize, size_t limit, std::string* out) {
  const size_t len = strnlen(field, fieldSize);
  if (len > limit) return false;
  out->assign(field, len);
  return true;
}

// Rights joined with ","; a count beyond the record's array is refused.
bool BuildIntList(const uint32_t* numbers, uint32_t count, std::string* out) {
  out->clear();
  if (count > QVNET_USERINFO_MAX_RIGHTS) return false;
  for (uint32_t i = 0; i < count; ++i) {
    if (i) *out += ',';
    *out += std::to_string(numbers[i]);
  }
  return out->size() < kOperateTextLen;
}

// The fields of a group or user record of either generation.
struct GroupView {
  uint32_t id;
  const char* name;
  size_t nameField;
  uint32_t rightCount;
  const uint32_t* rights;
  const char* memo;
};
struct UserView {
  uint32_t id;
  uint32_t group;
  const char* name;
  const char* password;
  size_t nameField;
  uint32_t rightCount;
  const uint32_t* rights;
  const char* memo;
  bool reusable;
};

GroupView View(const QVNET_USERINFO_GROUP& g) {
  return {g.dwID, g.name, sizeof g.name, g.dwRightNum, g.rights, g.memo};
}
GroupView View(const QVNET_USERINFO_GROUP_EX& g) {
  return {g.dwID, g.name, sizeof g.name, g.dwRightNum, g.rights, g.memo};
}
UserView View(const QVNET_USERINFO_USER& u) {
  return {u.dwID, u.dwGroupID, u.name, u.passWord, sizeof u.name, u.dwRightNum, u.rights, u.memo, u.byReusable != 0};
}
UserView View(const QVNET_USERINFO_USER_EX& u) {
  return {u.dwID, u.dwGroupID, u.name, u.passWord, sizeof u.name, u.dwRightNum, u.rights, u.memo, u.dwReusable != 0};
}

// The request text of an operation type over records of type G (groups) and U
// (users); false when a record is missing or a field does not fit.
template <class G, class U>
bool BuildOperateText(uint32_t type, const void* first, const void* second, size_t nameLen, bool reusableSuffix,
                      std::string* out) {
  if (first == nullptr || type > kMaxOperateType) return false;
  if ((type == 2 || type == 5 || type == 6) && second == nullptr) return false;
  OperateText text;
  std::string name, oldName, memo, rights, password, oldPassword;
  CWipeOnExit wipePassword(password), wipeOldPassword(oldPassword);
  if (type <= 2) {
    const GroupView g = View(*static_cast<const G*>(first));
    if (!HostText(g.name, g.nameField, nameLen, &name)) return false;
    if (type == 1) {
      text.Add(name);
    } else {
      if (!HostText(g.memo, QVNET_USERINFO_MEMO_LEN, QVNET_USERINFO_MEMO_LEN, &memo)) return false;
      if (!BuildIntList(g.rights, g.rightCount, &rights)) return false;
      if (type == 0) {
        text.AddNumber(g.id);
        text.Add(name);
      } else {
        const GroupView old = View(*static_cast<const G*>(second));
        if (!HostText(old.name, old.nameField, nameLen, &oldName)) return false;
        text.Add(oldName);
        text.AddNumber(old.id);
        text.Add(name);
      }
      text.Add(rights);
      text.Add(memo);
    }
  } else {
    const UserView u = View(*static_cast<const U*>(first));
    if (!HostText(u.name, u.nameField, nameLen, &name)) return false;
    if (!Password(u.password, u.nameField, nameLen, &password)) return false;
    if (type == 4) {
      text.Add(name);
    } else if (type == 6) {
      const UserView old = View(*static_cast<const U*>(second));
      if (!HostText(old.name, old.nameField, nameLen, &oldName)) return false;
      if (!Password(old.password, old.nameField, nameLen, &oldPassword)) return false;
      text.Add(oldName);
      text.Add(oldPassword);
      text.Add(password);
      text.Add(password);
    } else {
      if (!HostText(u.memo, QVNET_USERINFO_MEMO_LEN, QVNET_USERINFO_MEMO_LEN, &memo)) return false;
      if (!BuildIntList(u.rights, u.rightCount, &rights)) return false;
      if (type == 3) {
        text.AddNumber(u.id);
        text.Add(name);
        text.Add(password);
      } else {
        const UserView old = View(*static_cast<const U*>(second));
        if (!HostText(old.name, old.nameField, nameLen, &oldName)) return false;
        if (!Password(old.password, old.nameField, nameLen, &oldPassword)) return false;
        text.Add(oldName);
        text.AddNumber(old.id);
        text.Add(name);
        text.Add(oldPassword);
      }
      text.AddNumber(u.group);
      text.Add(rights);
      text.Add(memo);
      if (reusableSuffix) text.Add(u.reusable ? "1" : "0");
    }
  }
  if (!text.Fits()) return false;
  SecureWipe(*out);
  out->reserve(text.Text().size());
  *out = text.Text();
  return true;
}

const uint32_t kOperateKinds[kMaxOperateType + 1] = {
    kUserReqAddGroup, kUserReqDeleteGroup, kUserReqModifyGroup, kUserReqAddUser,
    kUserReqDeleteUser, kUserReqModifyUser, kUserReqPassword,
};

uint32_t AbilityFlags(qvdvr_dev* device) {
  uint32_t flags = 0;
  if (device->fn->get_info == nullptr || device->fn->get_info(device, info_ability_flags, &flags) == 0) flags = 0;
  return flags;
}

// One list read on the user channel into `text`: 0, or the failure's code. With no
// wait the request is only sent (*sent then true).
int32_t ReadUserList(qvdvr_dev* device, uint32_t kind, uint32_t capacity, int32_t waitMs, bool groupOrUser,
                     std::string* text, bool* sent) {
  *sent = false;
  // The user list carries every account's password: the reply is wiped when it goes.
  CSecretBuffer buffer(capacity + 1);
  if (!buffer.Valid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  uint32_t length = 0;
  waiter.Prepare(buffer.Data(), capacity, &length);

  qvdvr_user_info_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CDevConfig::QueryUserInfoCallBack;
  block.user = waitMs != 0 ? &waiter : nullptr;
  block.kind = kind;

  ChannelRequestOutcome outcome;
  const int32_t opened = RunChannelRequest(device, chan_user_info, &block, waiter, waitMs, &outcome);
  if (opened < 0) return opened;
  if (outcome.noWait) {
    *sent = true;
    return 0;
  }
  if (outcome.timedOut) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  if (!waiter.bReplied || waiter.nResult == -1) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  switch (waiter.nResult) {
    case 0:
      break;
    case 3:
      return QvErrorCode(QVNET_ERROR_DEVICE_QUERY);
    case 6:
      if (groupOrUser) return QvErrorCode(QVNET_ERROR_DEVICE_REFUSED);
      return QvErrorCode(QVNET_ERROR_BAD_REPLY);
    default:
      return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  }
  // The reply is read within its length, and the buffer keeps a NUL after it.
  const uint32_t used = length < capacity ? length : capacity;
  const size_t n = strnlen(buffer.Data(), used);
  SecureWipe(*text);  // the list read before, and its storage
  text->reserve(n);
  text->assign(buffer.Data(), n);
  return 0;
}

void MarkReusableAbility(qvdvr_dev* device) {
  // Only bit 0 is the user list's: the other bits are kept.
  if (device->fn->set_info != nullptr)
    device->fn->set_info(device, info_ability_flags,
                         static_cast<intptr_t>(AbilityFlags(device) | kAbilityReusableUser));
}

}  // namespace

// ---------------------------------------------------------------------------
// Name length of the extended requests

int32_t CDevConfig::UserNameLength(LoginHandle login, int32_t waitMs) {
  QVNET_ABILITY_FLAGS abilities;
  std::memset(&abilities, 0, sizeof abilities);
  uint32_t length = 0;
  const int32_t asked =
      QuerySystemInfo(login, QVNET_SYSINFO_ABILITY, &abilities, static_cast<int32_t>(sizeof abilities), &length,
                      waitMs);
  if (asked >= 0 && length > 0 && abilities.dwFlags[QVNET_ABILITY_A4_9] != 0) {
    uint8_t block[32] = {0};
    uint32_t blockLen = 0;
    if (QuerySysInfo(login, kSysInfoBlock9, block, sizeof block, &blockLen, waitMs) >= 0 && blockLen == sizeof block &&
        block[1] > QVNET_USERINFO_NAME_LEN)
      return QVNET_USERINFO_NAME_LEN_EX;
  }
  char version[65] = {0};
  uint32_t versionLen = 0;
  if (QuerySysInfo(login, kSysInfoVersion, version, 64, &versionLen, waitMs) >= 0 && versionLen > 0) {
    version[versionLen < 64 ? versionLen : 64] = 0;
    if (std::strtod(version, nullptr) >= kLongNameVersion) return QVNET_USERINFO_NAME_LEN_EX;
  }
  return QVNET_USERINFO_NAME_LEN;
}

// ---------------------------------------------------------------------------
// Queries

int32_t CDevConfig::QueryUserInfo(LoginHandle login, QVNET_USERINFO_TABLE* info, int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (info == nullptr) return InvalidArg();
  std::memset(info, 0, sizeof *info);

  std::string text;
  CWipeOnExit wipeText(text);
  bool sent = false;
  int32_t result = ReadUserList(device, kUserReqRights, kRightsReplyLen, waitMs, false, &text, &sent);
  if (result < 0) return result;
  if (!sent) {
    CompleteRightNames(&text);
    if (ParseUserInfoList(0, text, info) != 0) return -1;
  }
  result = ReadUserList(device, kUserReqGroups, kGroupsReplyLen, waitMs, true, &text, &sent);
  if (result < 0) return result;
  if (!sent && ParseUserInfoList(1, text, info) != 0) return -1;
  result = ReadUserList(device, kUserReqUsers, kUsersReplyLen, waitMs, true, &text, &sent);
  if (result < 0) return result;
  if (sent) return 0;
  if (ParseUserInfoList(2, text, info) != 0) return -1;
  if (info->dwReusableFlag != 0) {
    MarkReusableAbility(device);
    info->dwReusableFlag = 1;
  }
  return 0;
}

int32_t CDevConfig::QueryUserInfoEx(LoginHandle login, QVNET_USERINFO_TABLE_EX* info, int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (info == nullptr) return InvalidArg();
  std::memset(info, 0, sizeof *info);
  const int32_t nameLen = UserNameLength(login, waitMs);
  info->byNameLen = static_cast<unsigned char>(nameLen);
  info->byPasswordLen = static_cast<unsigned char>(nameLen);
  if (nameLen == QVNET_USERINFO_NAME_LEN_EX) info->dwMode = 2;

  std::string text;
  CWipeOnExit wipeText(text);
  bool sent = false;
  int32_t result = ReadUserList(device, kUserReqRights, kRightsReplyLen, waitMs, false, &text, &sent);
  if (result < 0) return result;
  if (!sent) {
    CompleteRightNames(&text);
    if (ParseRightListEx(text, info) != 0) return -1;
  }
  result = ReadUserList(device, kUserReqGroups, kGroupsReplyLen, waitMs, true, &text, &sent);
  if (result < 0) return result;
  if (!sent && ParseGroupListEx(text, info, static_cast<size_t>(nameLen)) != 0) return -1;
  result = ReadUserList(device, kUserReqUsers, kUsersReplyLen, waitMs, true, &text, &sent);
  if (result < 0) return result;
  if (sent) return 0;
  uint32_t reusable = 0;
  if (ParseUserListEx(text, info, static_cast<size_t>(nameLen), &reusable) != 0) return -1;
  if (reusable != 0) {
    MarkReusableAbility(device);
    info->dwMode = 1;
  }
  return 0;
}

int32_t QVDVR_CALL CDevConfig::OperateUserInfoCallBack(qvdvr_chan* channel, const void* data, int32_t length,
                                                       intptr_t param, void* user) {
  (void)channel;
  (void)data;
  (void)length;
  CReplyWaiter* waiter = static_cast<CReplyWaiter*>(user);
  if (waiter == nullptr) return -1;
  // A device answers an operation once; a later delivery changes nothing.
  if (!waiter->bReplied) {
    waiter->bReplied = true;
    waiter->nResult = static_cast<int32_t>(param);
  }
  waiter->event.Set();
  return 1;
}

// ---------------------------------------------------------------------------
// Operations

int32_t CDevConfig::MapUserOperateStatus(uint32_t type, int32_t status) {
  if (type > kMaxOperateType) return InvalidArg();
  // Codes by status (rows 0 to 12) and operation type; 0 marks "no code of its own".
  static const uint32_t kCodes[13][kMaxOperateType + 1] = {
      /* 0 */ {0, 0, 0, 0, 0, 0, 0},
      /* 1 */ {QVNET_ERROR_INVALID_ARG, QVNET_ERROR_INVALID_ARG, QVNET_ERROR_INVALID_ARG, QVNET_ERROR_INVALID_ARG,
               QVNET_ERROR_INVALID_ARG, QVNET_ERROR_INVALID_ARG, QVNET_ERROR_INVALID_ARG},
      /* 2 */ {QVNET_ERROR_ADD_GROUP_STATUS2, 0, QVNET_ERROR_MOD_GROUP_STATUS2, QVNET_ERROR_USER_STATUS2, 0,
               QVNET_ERROR_USER_STATUS2, 0},
      /* 3 */ {QVNET_ERROR_ADD_GROUP_STATUS3, 0, 0, 0, 0, 0, 0},
      /* 4 */ {0, QVNET_ERROR_GROUP_STATUS4, QVNET_ERROR_GROUP_STATUS4, QVNET_ERROR_GROUP_STATUS4,
               QVNET_ERROR_USER_STATUS4, QVNET_ERROR_USER_STATUS4, 0},
      /* 5 */ {0, QVNET_ERROR_DEL_GROUP_STATUS5, QVNET_ERROR_MOD_GROUP_STATUS5, 0, 0, 0, 0},
      /* 6 */ {0, QVNET_ERROR_DEVICE_REFUSED, QVNET_ERROR_DEVICE_REFUSED, QVNET_ERROR_USER_STATUS6,
               QVNET_ERROR_DEVICE_REFUSED, QVNET_ERROR_USER_STATUS6, QVNET_ERROR_DEVICE_REFUSED},
      /* 7 */ {0, 0, 0, 0, 0, 0, 0},
      /* 8 */ {0, 0, 0, 0, 0, 0, QVNET_ERROR_PASSWORD_STATUS8},
      /* 9 */ {0, 0, 0, 0, 0, 0, QVNET_ERROR_PASSWORD_STATUS9},
      /* 10 */ {0, 0, 0, 0, 0, 0, QVNET_ERROR_PASSWORD_STATUS10},
      /* 11 */ {QVNET_ERROR_ADD_GROUP_STATUS11, 0, 0, 0, 0, 0, QVNET_ERROR_PASSWORD_STATUS11},
      /* 12 */ {0, 0, 0, QVNET_ERROR_ADD_USER_STATUS12, 0, 0, 0},
  };
  if (status == 0) return 0;
  if (status < 0 || status > 12) return -1;
  const uint32_t code = kCodes[status][type];
  return code != 0 ? QvErrorCode(code) : -1;
}

namespace {

// What both generations share once the request text is built.
int32_t SendUserOperation(qvdvr_dev* device, uint32_t type, const std::string& text, int32_t waitMs) {
  CReplyWaiter waiter;
  if (!waiter.IsValid()) return QvErrorCode(QVNET_ERROR_SYSTEM);
  waiter.Prepare(nullptr, 0, nullptr);
  char request[kOperateTextLen] = {0};
  CWipeOnExit wipeRequest(request, sizeof request);
  std::memcpy(request, text.data(), text.size());

  qvdvr_user_info_block block;
  std::memset(&block, 0, sizeof block);
  block.callback = &CDevConfig::OperateUserInfoCallBack;
  block.user = waitMs != 0 ? &waiter : nullptr;
  block.kind = kOperateKinds[type];
  block.text = request;
  block.text_len = static_cast<uint32_t>(text.size());

  ChannelRequestOutcome outcome;
  const int32_t opened = RunChannelRequest(device, chan_user_info, &block, waiter, waitMs, &outcome);
  if (opened < 0) return opened;
  if (outcome.noWait) return 0;
  if (outcome.timedOut) return QvErrorCode(QVNET_ERROR_TIMEOUT);
  if (!waiter.bReplied) return QvErrorCode(QVNET_ERROR_BAD_REPLY);
  return CDevConfig::MapUserOperateStatus(type, waiter.nResult);
}

}  // namespace

int32_t CDevConfig::OperateUserInfo(LoginHandle login, uint32_t type, const void* first, const void* second,
                                    int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  const bool reusable = (AbilityFlags(device) & kAbilityReusableUser) != 0;
  std::string text;
  CWipeOnExit wipeText(text);
  if (!BuildOperateText<QVNET_USERINFO_GROUP, QVNET_USERINFO_USER>(type, first, second, QVNET_USERINFO_NAME_LEN,
                                                                   reusable, &text))
    return InvalidArg();
  if (type == 3 || type == 5) {
    // Refreshes the device's reusable ability for later calls. The table holds every
    // account's password: it is wiped before it is freed.
    std::unique_ptr<QVNET_USERINFO_TABLE, CWipeDelete> scratch(new (std::nothrow) QVNET_USERINFO_TABLE);
    if (!scratch) return InvalidArg();
    QueryUserInfo(login, scratch.get(), waitMs);
  }
  return SendUserOperation(device, type, text, waitMs);
}

int32_t CDevConfig::OperateUserInfoEx(LoginHandle login, uint32_t type, const void* first, const void* second,
                                      int32_t waitMs) {
  qvdvr_dev* device = LookUpDevice(login);
  if (device == nullptr) return QvErrorCode(QVNET_ERROR_INVALID_HANDLE);
  if (first == nullptr || type > kMaxOperateType) return InvalidArg();
  const bool reusable = (AbilityFlags(device) & kAbilityReusableUser) != 0;
  const int32_t nameLen = UserNameLength(login, waitMs);
  std::string text;
  CWipeOnExit wipeText(text);
  if (!BuildOperateText<QVNET_USERINFO_GROUP_EX, QVNET_USERINFO_USER_EX>(type, first, second,
                                                                         static_cast<size_t>(nameLen), reusable,
                                                                         &text))
    return InvalidArg();
  if (type == 3 || type == 5) {
    std::unique_ptr<QVNET_USERINFO_TABLE_EX, CWipeDelete> scratch(new (std::nothrow) QVNET_USERINFO_TABLE_EX);
    if (!scratch) return InvalidArg();
    QueryUserInfoEx(login, scratch.get(), waitMs);
  }
  return SendUserOperation(device, type, text, waitMs);
}
