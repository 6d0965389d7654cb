// The rights array of a login: 80 bytes, one per right (1 granted, 0 refused), at the
// positions of a fixed names table; positions 77 to 79 have no name and stay granted.
#ifndef QV_CORE_USER_RIGHTS_H
#define QV_CORE_USER_RIGHTS_H

#include <cstddef>
#include <cstdint>

#include "qvnetsdk.h"

constexpr size_t kUserRightCount = QVNET_USER_RIGHT_COUNT;
// Positions that carry a name.
constexpr size_t kUserRightNamed = 77;

// The name of a position ("CtrPanel", "Monitor_03", ...), or null past the named ones.
const char* UserRightName(size_t position);
// The position of a right's name (compared without regard to letter case), or -1.
// The name is read within nameSize bytes, whether or not a NUL ends it there.
int32_t FindUserRight(const char* name, size_t nameSize);

// Starts from every right granted; for each right the table lists, found by name,
// refuses its position, then grants it again when the first user named `user`
// (without regard to case) holds that right's number. Counts and texts of the table
// are read within their fields.
void BuildRightsFromTable(const QVNET_USERINFO_TABLE& table, const char* user, uint8_t rights[kUserRightCount]);

#endif  // QV_CORE_USER_RIGHTS_H
