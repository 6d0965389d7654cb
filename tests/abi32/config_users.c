/* Layout of the user and rights records (no pointer-sized field: the same on every
 * target). Compiled by scripts/check_abi32.sh. */
#include <stddef.h>
#include "qvnetsdk.h"

QVNET_STATIC_ASSERT(sizeof(QVNET_USERINFO_RIGHT) == 68, "right is 68 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_RIGHT, memo) == 36, "right memo at 36");
QVNET_STATIC_ASSERT(sizeof(QVNET_USERINFO_GROUP) == 848, "group is 848 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_GROUP, dwRightNum) == 12, "group right count at 12");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_GROUP, memo) == 816, "group memo at 816");
QVNET_STATIC_ASSERT(sizeof(QVNET_USERINFO_GROUP_EX) == 856, "extended group is 856 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_GROUP_EX, dwRightNum) == 20, "extended group right count at 20");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_GROUP_EX, memo) == 824, "extended group memo at 824");
QVNET_STATIC_ASSERT(sizeof(QVNET_USERINFO_USER) == 864, "user is 864 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_USER, passWord) == 16, "user password at 16");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_USER, dwRightNum) == 24, "user right count at 24");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_USER, memo) == 828, "user memo at 828");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_USER, byReusable) == 860, "user reusable at 860");
QVNET_STATIC_ASSERT(sizeof(QVNET_USERINFO_USER_EX) == 912, "extended user is 912 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_USER_EX, passWord) == 24, "extended user password at 24");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_USER_EX, dwRightNum) == 40, "extended user right count at 40");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_USER_EX, memo) == 844, "extended user memo at 844");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_USER_EX, dwReusable) == 876, "extended user reusable at 876");
QVNET_STATIC_ASSERT(sizeof(QVNET_USERINFO_TABLE) == 203376, "table is 203376 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_TABLE, dwGroupNum) == 13604, "table group count at 13604");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_TABLE, dwUserNum) == 30568, "table user count at 30568");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_TABLE, dwReusableFlag) == 203372, "table flag at 203372");
QVNET_STATIC_ASSERT(sizeof(QVNET_USERINFO_TABLE_EX) == 213392, "extended table is 213392 bytes");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_TABLE_EX, dwUserNum) == 30728, "extended table user count at 30728");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_TABLE_EX, dwMode) == 213132, "extended table mode at 213132");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_TABLE_EX, byNameLen) == 213136, "name length at 213136");
QVNET_STATIC_ASSERT(offsetof(QVNET_USERINFO_TABLE_EX, byPasswordLen) == 213137, "password length at 213137");
