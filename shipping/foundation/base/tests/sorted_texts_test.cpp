// Sorting packed lists of texts both ways.
#include "foundation/base/sorted_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace foundation {
namespace {

// Checks the in-place sort of a packed list, in which a zero byte ends each text and one more ends
// the list. This helper adds that last byte before the call and removes it afterwards, so the
// expected values hold the texts alone.
std::string sorted(std::string packed, int ascending) {
  packed.push_back('\0');
  txt_sorted_list(packed.data(), ascending);
  packed.pop_back();
  return packed;
}

TEST(SortedTexts, BothDirections) {
  // The length is passed because a plain literal would stop at the first zero byte.
  const std::string list("pear\0apple\0Zebra\0fig\0", 21);
  EXPECT_EQ(sorted(list, 1), std::string("Zebra\0apple\0fig\0pear\0", 21));
  EXPECT_EQ(sorted(list, 0), std::string("pear\0fig\0apple\0Zebra\0", 21));
}

TEST(SortedTexts, EmptyListAndNone) {
  EXPECT_EQ(sorted("", 1), "");
  EXPECT_EQ(txt_sorted_list(nullptr, 1), nullptr);
}

TEST(SortedTexts, CompareFunctions) {
  // The answer is 1 only when the first text must come strictly before the second, so equal texts
  // give 0 both ways.
  EXPECT_EQ(txt_compare_up("a", "b"), 1);
  EXPECT_EQ(txt_compare_up("b", "a"), 0);
  EXPECT_EQ(txt_compare_up("a", "a"), 0);
  EXPECT_EQ(txt_compare_down("b", "a"), 1);
  EXPECT_EQ(txt_compare_down("a", "a"), 0);
  EXPECT_EQ(txt_compare_up("a", "\xe9"), 1);  // byte order: high bytes sort last
}

}  // namespace
}  // namespace foundation
