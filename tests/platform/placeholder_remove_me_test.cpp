/*
 * Checks that a QVNET_HANDLE has the size of a pointer.
 */
#include <gtest/gtest.h>
#include "qvnetsdk.h"
TEST(Skeleton, HandlesArePointerSized) { EXPECT_EQ(sizeof(QVNET_HANDLE), sizeof(void*)); }
