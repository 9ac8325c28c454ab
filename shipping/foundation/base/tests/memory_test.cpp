// The allocators: sizes of 0, zero-filled blocks, and the fatal stop with exit code 250 when the
// system refuses memory.
#include "foundation/base/memory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace foundation {
namespace {

// Checks the allocation functions on ordinary, zero-sized and impossible requests. The first tests
// use the blocks directly; the death tests run failing allocations in child processes, because
// those calls end the process instead of returning. The constant is half the address range, more
// than any system can grant.
constexpr size_t kImpossible = SIZE_MAX / 2;

TEST(Memory, ZeroBytesStillGiveAUsableBlock) {
  auto* block = static_cast<char*>(mem_alloc(0));
  ASSERT_NE(block, nullptr);
  block[0] = 'x';
  // Shrinking to 0 must still give a block, whereas the C library's realloc may free it and return
  // null.
  block = static_cast<char*>(mem_realloc(block, 0));
  ASSERT_NE(block, nullptr);
  block[0] = 'y';
  mem_free(block);
  auto* zeroed = static_cast<char*>(mem_alloc_zeroed(0, 8));
  ASSERT_NE(zeroed, nullptr);
  EXPECT_EQ(zeroed[0], 0);
  mem_free(zeroed);
  mem_free(nullptr);
}

TEST(Memory, ZeroedBlockCoversEveryItem) {
  auto* items = static_cast<uint32_t*>(mem_alloc_zeroed(1000, sizeof(uint32_t)));
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(items[i], 0u);
  mem_free(items);
}

TEST(Memory, FillSetsExactlyCountBytes) {
  char block[6] = "abcde";
  EXPECT_EQ(mem_fill(block, 'x', 3), block);
  EXPECT_STREQ(block, "xxxde");
}

TEST(Memory, ReallocKeepsTheContentAndNullAllocates) {
  auto* block = static_cast<char*>(mem_realloc(nullptr, 4));
  // The four bytes include the terminator, so the string comparison after the block has grown is
  // valid.
  std::memcpy(block, "abc", 4);
  block = static_cast<char*>(mem_realloc(block, 100000));
  EXPECT_STREQ(block, "abc");
  mem_free(block);
}

// Under the address sanitizer an impossible request aborts unless it may return null; the death
// tests run in a fresh process that inherits this setting.
class MemoryDeathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* options = getenv("ASAN_OPTIONS");
    // The setting goes last so that it wins over an earlier one in the same variable; the colon
    // separates it from what was there.
    std::string merged = std::string(options != nullptr ? options : "") + ":allocator_may_return_null=1";
    setenv("ASAN_OPTIONS", merged.c_str(), 1);
  }
};

TEST_F(MemoryDeathTest, FailedAllocationsEndTheProcess) {
  const char* text = "FATAL ERROR!  Unable to allocate memory\\.";
  EXPECT_EXIT(mem_alloc(kImpossible), ::testing::ExitedWithCode(250), text);
  EXPECT_EXIT(mem_realloc(nullptr, kImpossible), ::testing::ExitedWithCode(250), text);
  EXPECT_EXIT(mem_alloc_zeroed(kImpossible, 4), ::testing::ExitedWithCode(250), text);
  // Count times size does not fit in size_t, so this must fail rather than allocate a wrapped
  // product.
  EXPECT_EXIT(mem_alloc_zeroed(SIZE_MAX / 4, 8), ::testing::ExitedWithCode(250), text);
}

TEST_F(MemoryDeathTest, TryAllocGivesNull) {
  // The child turns the pointer into an exit code: 7 means that null came back and the process was
  // not ended with 250.
  EXPECT_EXIT(_exit(mem_try_alloc(kImpossible) == nullptr ? 7 : 1), ::testing::ExitedWithCode(7), "");
}

TEST_F(MemoryDeathTest, FatalTextCanBeReplaced) {
  EXPECT_EXIT(
      {
        mem_set_fatal_text("Speicher voll");
        mem_alloc(kImpossible);
      },
      ::testing::ExitedWithCode(250), "Speicher voll");
  // Null selects the standard text.
  mem_set_fatal_text(nullptr);
  EXPECT_EXIT(mem_fatal(), ::testing::ExitedWithCode(250), "Unable to allocate");
}

}  // namespace
}  // namespace foundation
