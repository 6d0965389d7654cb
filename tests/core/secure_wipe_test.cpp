// The wiping of secrets: the helper overwrites what it is given, strings and word
// lists are wiped where they are (not moved to new storage first), the guard wipes
// when its scope ends, whichever way it is left, and the secret splitter splits as
// any other.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/secure_wipe.h"
#include "core/text_utils.h"

namespace {

bool AllZero(const char* data, size_t size) {
  for (size_t i = 0; i < size; ++i)
    if (data[i] != 0) return false;
  return true;
}

TEST(SecureWipeTest, ZeroesTheBytesItIsGiven) {
  char buffer[32];
  std::memset(buffer, 'p', sizeof buffer);
  SecureWipe(buffer + 4, 16);
  EXPECT_TRUE(AllZero(buffer + 4, 16));
  EXPECT_EQ(buffer[3], 'p') << "nothing before";
  EXPECT_EQ(buffer[20], 'p') << "nothing after";
  SecureWipe(nullptr, 8);  // nothing to do
  SecureWipe(buffer, 0);
  EXPECT_EQ(buffer[0], 'p');
}

TEST(SecureWipeTest, StringsKeepTheirStorageAndLoseEveryByte) {
  for (const std::string& secret : {std::string("pw"), std::string(200, 'p')}) {
    SCOPED_TRACE(secret.size());
    std::string text = secret;
    text.resize(text.size() / 2);  // bytes past the length held the secret too
    const char* storage = text.data();
    const size_t capacity = text.capacity();
    SecureWipe(text);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.data(), storage) << "wiped where it was, not moved";
    EXPECT_EQ(text.capacity(), capacity);
  }
  std::vector<std::string> words = {std::string(40, 'a'), "b"};
  SecureWipe(words);
  EXPECT_TRUE(words.empty());
}

TEST(SecureWipeTest, TheGuardWipesOnEveryWayOut) {
  char bytes[16];
  std::memset(bytes, 'x', sizeof bytes);
  std::string text(64, 'y');
  std::vector<std::string> words = {"a", std::string(30, 'b')};
  auto leave = [&](bool early) {
    CWipeOnExit a(bytes, sizeof bytes);
    CWipeOnExit b(text);
    CWipeOnExit c(words);
    if (early) return 1;
    return 0;
  };
  EXPECT_EQ(leave(true), 1);
  EXPECT_TRUE(AllZero(bytes, sizeof bytes));
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(words.empty());
  std::memset(bytes, 'x', sizeof bytes);
  EXPECT_EQ(leave(false), 0);
  EXPECT_TRUE(AllZero(bytes, sizeof bytes));
}

TEST(SecureWipeTest, SecretBufferStartsZeroedAndWipes) {
  CSecretBuffer buffer(64);
  ASSERT_TRUE(buffer.Valid());
  EXPECT_EQ(buffer.Size(), 64u);
  EXPECT_TRUE(AllZero(buffer.Data(), buffer.Size()));
  std::memset(buffer.Data(), 'p', buffer.Size());
  buffer.Wipe();
  EXPECT_TRUE(AllZero(buffer.Data(), buffer.Size()));
}

// A splitter of secret texts splits as any other, also when it is used again.
TEST(SecureWipeTest, SecretSplitterSplitsAsAnyOther) {
  const char* const texts[] = {"1:admin:secret:1:1,2:boss", " a : b ::", "x", ":"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    CStrParse plain, secret;
    secret.SetSecret(true);
    ASSERT_EQ(plain.Parse(text), secret.Parse(text));
    EXPECT_EQ(plain.Words(), secret.Words());
    ASSERT_TRUE(secret.Parse("again:and"));
    EXPECT_EQ(secret.Words(), (std::vector<std::string>{"again", "and"}));
  }
}

}  // namespace
