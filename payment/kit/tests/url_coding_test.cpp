// URL coding of texts and lists, with the kit's own escapes and the reader's tolerance.
#include "kit/url_coding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/kit_memory.h"
#include "kit/lib_log.h"
#include "support/test_support.h"

namespace paykit {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Checks the URL coder both ways, mostly through four wrappers that turn the kit's C buffers and
// lists into strings and pairs that compare directly. The wrappers drop the returned lengths, so
// the tests of capacity and bad arguments call the coder itself. Towards the end written() and
// read() are chained on random lists, and the list functions run with allocations failing one
// after another.
std::string encoded(const std::string& text, int capacity = 4096) {
  std::vector<char> out(static_cast<std::size_t>(capacity) + 1, '#');
  url_encode(text.c_str(), out.data(), capacity);
  return out.data();
}

std::string decoded(const std::string& text) {
  // Decoding never makes a text longer, so its own size plus the terminator is enough.
  std::vector<char> out(text.size() + 1);
  url_decode(text.c_str(), out.data(), static_cast<int>(out.size()));
  return out.data();
}

Pairs read(const char* text) {
  NvListPtr list(nv_list_from_urlencoded(text));
  Pairs pairs;
  for (std::int32_t i = 0; i < nv_list_count(list.get()); ++i) {
    // The pair copies both strings, since the list frees its own on return.
    pairs.emplace_back(nv_list_item(list.get(), i)->name, nv_list_item(list.get(), i)->value);
  }
  return pairs;
}

std::string written(const Pairs& pairs) {
  NvListPtr list(nv_list_new());
  for (const auto& [name, value] : pairs) nv_list_add(list.get(), name.c_str(), value.c_str());
  KitText text(nv_list_to_urlencoded(list.get()));
  return text.get();
}

TEST(UrlEncode, KeepsUnreservedEscapesTheRestInLowerCase) {
  EXPECT_EQ(encoded("a b+c/\xe9"), "a+b%2bc%2f%e9");
  // Backspace is written as %00, and the decoder turns %00 into backspace, so no decoded text is
  // cut short by a NUL.
  EXPECT_EQ(encoded("\x08"), "%00");
  EXPECT_EQ(encoded("~"), "%7e");
  EXPECT_EQ(encoded("AZaz09*-._"), "AZaz09*-._");
  EXPECT_EQ(encoded("=&%\r\n\x7f\xff"), "%3d%26%25%0d%0a%7f%ff");
}

TEST(UrlEncode, StopsBeforeAnEscapeThatWouldNotFit) {
  char out[8];
  EXPECT_EQ(url_encode("ab/", out, 5), 3);  // "ab" + terminator: "%2f" needs 3 more
  EXPECT_STREQ(out, "ab");
  // The result counts the terminator: 2 letters, 3 for the escape and 1 make 6.
  EXPECT_EQ(url_encode("ab/", out, 6), 6);
  EXPECT_STREQ(out, "ab%2f");
  EXPECT_EQ(url_encode("abc", out, 1), 1);
  EXPECT_STREQ(out, "");
}

TEST(UrlCoding, RefusesBadArgumentsWritingNothing) {
  char out[8] = "keep";
  EXPECT_EQ(url_encode(nullptr, out, 8), 0);
  EXPECT_EQ(url_encode("a", nullptr, 8), 0);
  EXPECT_EQ(url_encode("a", out, 0), 0);
  // Decoding a buffer onto itself is refused.
  EXPECT_EQ(url_decode(out, out, 8), 0);
  EXPECT_EQ(url_decode("a", out, -1), 0);
  EXPECT_STREQ(out, "keep");
}

// A malformed escape takes the characters after its % along as they are: in "%g%41" the second %
// belongs to the first escape, so 41 is not decoded.
TEST(UrlDecode, DecodesEscapesAndCopiesMalformedOnes) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"%41%62", "Ab"},  {"%4g", "%4g"},  {"100%", "100%"}, {"50%%", "50%"},
      {"%00", "\x08"},   {"a+b", "a b"},  {"%2F%2f", "//"}, {"%g%41", "%g%41"},
      {"%4", "%4"},      {"x%", "x%"},    {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(decoded(c.text), c.expected) << c.text;
}

TEST(UrlDecode, StopsAtCapacity) {
  char out[4];
  EXPECT_EQ(url_decode("abcdef", out, 4), 4);
  EXPECT_STREQ(out, "abc");
}

// Parts are split at "&" and at their first "=" before anything is decoded. Blank parts and parts
// without a name give no pair.
TEST(UrlReader, PartsAndNamesFromTheEdgeCases) {
  struct Case {
    const char* text;
    Pairs pairs;
  } cases[] = {
      {"a=1&&b=2", {{"a", "1"}, {"b", "2"}}},
      {"a=1& \t&b=2", {{"a", "1"}, {"b", "2"}}},
      {"&a=1&", {{"a", "1"}}},
      {"=x", {}},
      {"a", {{"a", ""}}},
      {"a=", {{"a", ""}}},
      {"a=b=c", {{"a", "b=c"}}},
      // A name holding "=" (as the writer encodes it) reads back whole.
      {"a%3Db=c", {{"a=b", "c"}}},
      {"a%3db=c%3dd", {{"a=b", "c=d"}}},
      {"a=1&a=2", {{"a", "1"}, {"a", "2"}}},
      {"x=%41%62", {{"x", "Ab"}}},
      {"x=%4g", {{"x", "%4g"}}},
      {"x=100%", {{"x", "100%"}}},
      {"x=50%%", {{"x", "50%"}}},
      {"x=%00", {{"x", "\x08"}}},
      {"a+b=c+d", {{"a b", "c d"}}},
      {"%26=%26", {{"&", "&"}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.text), c.pairs) << c.text;
  EXPECT_EQ(nv_list_from_urlencoded(nullptr), nullptr);
}

TEST(UrlWriter, JoinsEncodedPairs) {
  EXPECT_EQ(written({{"a", ""}, {"b", "x y"}}), "a=&b=x+y");
  EXPECT_EQ(written({}), "");
  EXPECT_EQ(written({{"", "skipped"}, {"k", "v"}}), "k=v");
  EXPECT_EQ(written({{"a=b", "c&d"}}), "a%3db=c%26d");
  // A null list still gives an empty text, not a null pointer.
  KitText text(nv_list_to_urlencoded(nullptr));
  EXPECT_STREQ(text.get(), "");
}

TEST(UrlWriter, GrowsForLargeValues) {
  // 5000 slashes triple to 15000 characters, which the writer's buffer has to grow to hold.
  const std::string big(5000, '/');
  std::string expected = "k=";
  for (int i = 0; i < 5000; ++i) expected += "%2f";
  EXPECT_EQ(written({{"k", big}}), expected);
}

TEST(UrlCoding, RandomListsRoundTrip) {
  auto& engine = paykit_test::random_engine();
  for (int round = 0; round < 200; ++round) {
    Pairs pairs;
    const int count = static_cast<int>(engine() % 30);
    for (int i = 0; i < count; ++i) {
      auto text = [&](std::size_t min_length) {
        std::string s;
        const std::size_t length = min_length + engine() % 40;
        for (std::size_t j = 0; j < length; ++j) {
          char c = static_cast<char>(engine() % 255 + 1);  // every byte but NUL ...
          if (c == 0x08) c = 'b';                           // ... and backspace, read back as itself
          s += c;
        }
        return s;
      };
      std::string name = text(1);
      // A name of white space alone is kept out of the round trip; one letter makes it count as a
      // name.
      if (name.find_first_not_of(" \t\r\n") == std::string::npos) name += 'n';
      pairs.emplace_back(name, text(0));
    }
    EXPECT_EQ(read(written(pairs).c_str()), pairs);
  }
}

TEST(UrlCoding, ReaderOutOfMemoryGivesNullAndLeaksNothing) {
  paykit_test::for_each_allocation_failure([](int) {
    NvListPtr list(nv_list_from_urlencoded("a=1&b=%41&c"));
    // Under each allowance the reader gives either null or all three items, never a shortened
    // list.
    if (list) {
      EXPECT_EQ(nv_list_count(list.get()), 3);
    }
  });
  // This list is built before allocations start to fail, so the failures hit only the writer.
  NvListPtr list(nv_list_new());
  nv_list_add(list.get(), "a", "1");
  paykit_test::for_each_allocation_failure([&](int) { KitText text(nv_list_to_urlencoded(list.get())); });
}

}  // namespace
}  // namespace paykit
