// Constant-time comparisons give the same answers as plain ones.
#include "kit/secure_memory.h"

#include <gtest/gtest.h>

namespace paykit {
namespace {

TEST(SecureMemory, ComparesBuffersAndTexts) {
  EXPECT_EQ(constant_time_equal("abcd", "abcd", 4), 1);
  EXPECT_EQ(constant_time_equal("abcd", "abce", 4), 0);
  EXPECT_EQ(constant_time_equal("x", "y", 0), 1);
  EXPECT_EQ(constant_time_text_equal("sign", "sign"), 1);
  EXPECT_EQ(constant_time_text_equal("sign", "sig"), 0);
  EXPECT_EQ(constant_time_text_equal("Sign", "sign"), 0);
  EXPECT_EQ(constant_time_text_equal(nullptr, "a"), 0);
  EXPECT_EQ(constant_time_text_equal(nullptr, nullptr), 1);
}

TEST(SecureMemory, WipeZeroes) {
  unsigned char secret[16];
  for (auto& byte : secret) byte = 0x5a;
  secure_wipe(secret, sizeof secret);
  for (auto byte : secret) EXPECT_EQ(byte, 0);
}

}  // namespace
}  // namespace paykit
