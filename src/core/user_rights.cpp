#include "core/user_rights.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The names of positions 0 to 76, built once.
struct RightNames {
  std::string names[kUserRightNamed];
  RightNames() {
    size_t at = 0;
    auto add = [&](const std::string& name) { names[at++] = name; };
    auto numbered = [&](const char* base) {
      add(base);
      for (int i = 1; i <= 16; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%s_%02d", base, i);
        add(text);
      }
    };
    add("CtrPanel");
    add("Shutdown");
    numbered("Monitor");
    numbered("Replay");
    numbered("NetPreview");
    static const char* const kRest[] = {
        "Record",        "Backup",       "MHardisk",     "MPTZ",        "Account",      "Sysinfo",
        "Alarm",         "Config",       "QueryLog",     "DelLog",      "SysUpdate",    "Control",
        "AutoMaintain",  "GeneralConfig", "EncodeConfig", "RecordConfig", "ComConfig",   "NetConfig",
        "AlarmConfig",   "VideoConfig",  "PtzConfig",    "OutputConfig", "DefaultConfig", "DataFormat",
    };
    for (const char* name : kRest) add(name);
  }
};

const RightNames& Names() {
  static const RightNames names;
  return names;
}

// Two texts equal without regard to letter case; `a` is read within aSize bytes.
bool SameName(const char* a, size_t aSize, const char* b) {
  const size_t n = strnlen(a, aSize);
  if (std::strlen(b) != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

const char* UserRightName(size_t position) {
  return position < kUserRightNamed ? Names().names[position].c_str() : nullptr;
}

int32_t FindUserRight(const char* name, size_t nameSize) {
  if (name == nullptr) return -1;
  for (size_t p = 0; p < kUserRightNamed; ++p) {
    if (SameName(name, nameSize, Names().names[p].c_str())) return static_cast<int32_t>(p);
  }
  return -1;
}

void BuildRightsFromTable(const QVNET_USERINFO_TABLE& table, const char* user, uint8_t rights[kUserRightCount]) {
  std::memset(rights, 1, kUserRightCount);
  const uint32_t rightCount = table.dwRightNum < QVNET_USERINFO_MAX_RIGHTS ? table.dwRightNum : QVNET_USERINFO_MAX_RIGHTS;
  const uint32_t userCount = table.dwUserNum < QVNET_USERINFO_MAX_USERS ? table.dwUserNum : QVNET_USERINFO_MAX_USERS;
  const char* login = user != nullptr ? user : "";

  // The first user of the table with the login's name, or null.
  const QVNET_USERINFO_USER* account = nullptr;
  for (uint32_t u = 0; u < userCount && account == nullptr; ++u) {
    const QVNET_USERINFO_USER& entry = table.userList[u];
    const size_t n = strnlen(entry.name, sizeof entry.name);
    const std::string name(entry.name, n);
    if (SameName(login, std::strlen(login) + 1, name.c_str())) account = &entry;
  }

  for (uint32_t r = 0; r < rightCount; ++r) {
    const QVNET_USERINFO_RIGHT& right = table.rightList[r];
    const int32_t p = FindUserRight(right.name, sizeof right.name);
    if (p < 0) continue;
    rights[p] = 0;
    if (account == nullptr) continue;
    const uint32_t held = account->dwRightNum < QVNET_USERINFO_MAX_RIGHTS ? account->dwRightNum
                                                                           : QVNET_USERINFO_MAX_RIGHTS;
    for (uint32_t h = 0; h < held; ++h) {
      if (account->rights[h] == right.dwID) {
        rights[p] = 1;
        break;
      }
    }
  }
}
