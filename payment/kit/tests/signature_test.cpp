// Canonical form, keyed hash, item selection by prefix and signature texts.
#include "kit/signature.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kit/base64.h"
#include "kit/keyed_hash.h"
#include "kit/kit_memory.h"
#include "kit/md5.h"
#include "support/test_support.h"

namespace paykit {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

NvListPtr list_of(const Pairs& pairs) {
  NvListPtr list(nv_list_new());
  for (const auto& [name, value] : pairs) nv_list_add(list.get(), name.c_str(), value.c_str());
  return list;
}

std::string canonical(const char* text) { return KitText(text_canonical_form(text)).get(); }

std::string hash(const char* data, const char* secret) { return KitText(keyed_hash(data, secret)).get(); }

std::string signature(const char* prefix, const char* secret, const Pairs& pairs) {
  NvListPtr list = list_of(pairs);
  return KitText(nv_list_signature(prefix, secret, list.get())).get();
}

// Base64 of the MD5 of a text taken as it is.
std::string plain_md5_base64(const std::string& text) {
  std::uint8_t digest[kMd5DigestSize];
  md5(text.data(), text.size(), digest);
  char out[25];
  b64_encode(out, digest, sizeof digest);
  return out;
}

TEST(CanonicalForm, RunsOfWhiteSpaceBecomeMarkers) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"", ""},
      {" \t\r\n ", ""},
      {"  abc  ", "abc"},
      {"a b", "a\\sb"},
      {"a \t  b", "a\\sb"},
      {"a\r\nb", "a\\nb"},
      {"a \n\t b", "a\\nb"},
      {"a\vb\fc", "a\\nb\\nc"},
      {"a\\b", "a\\\\b"},
      {"\\", "\\\\"},
      {"a \\", "a\\s\\\\"},
      {"a\n\\", "a\\n\\\\"},
      {"x  y", "x\\sy"},
  };
  for (const Case& c : cases) EXPECT_EQ(canonical(c.text), c.expected) << c.text;
  EXPECT_EQ(text_canonical_form(nullptr), nullptr);
}

TEST(KeyedHash, IsMd5OfSecretDataSecretInCanonicalForm) {
  EXPECT_EQ(hash("a 1\rb 2", "s"), plain_md5_base64("sa\\s1\\nb\\s2s"));
  EXPECT_EQ(hash(nullptr, "key"), plain_md5_base64("keykey"));
  EXPECT_EQ(hash("data", nullptr), plain_md5_base64("data"));
  EXPECT_EQ(hash(nullptr, nullptr), plain_md5_base64(""));
  const std::string value = hash("x", "y");
  EXPECT_EQ(value.size(), kKeyedHashLength);
  EXPECT_EQ(value.substr(22), "==");
  char out[25];
  ASSERT_EQ(md5_base64("a  b", out), 0);
  EXPECT_STREQ(out, plain_md5_base64("a\\sb").c_str());
}

TEST(PrefixSubset, SelectsByDottedPrefixExactly) {
  NvListPtr list = list_of({{"mo.price", "1"}, {"mode", "2"}, {"mo", "3"}, {"MO.x", "4"}, {".hidden", "5"},
                            {"cpi.card", "6"}, {"mo.a.b", "7"}, {"plain", "8"}});
  auto names = [&](const char* prefix) {
    NvListPtr subset(nv_list_prefix_subset(prefix, list.get()));
    std::vector<std::string> out;
    for (std::int32_t i = 0; i < nv_list_count(subset.get()); ++i) out.push_back(nv_list_item(subset.get(), i)->name);
    return out;
  };
  EXPECT_EQ(names("mo"), (std::vector<std::string>{"mo.price", "mo.a.b"}));
  EXPECT_EQ(names(""), (std::vector<std::string>{"mode", "mo", ".hidden", "plain"}));
  EXPECT_EQ(names("cpi"), (std::vector<std::string>{"cpi.card"}));
  EXPECT_EQ(names("*").size(), 8u);
  EXPECT_TRUE(names("none").empty());
  NvListPtr empty(nv_list_new());
  EXPECT_EQ(nv_list_prefix_subset("*", empty.get()), nullptr);
}

TEST(Signature, TextIsSortedItemsJoinedByCarriageReturns) {
  NvListPtr list = list_of({{"b", "2"}, {"a", "1"}, {"B", "0"}});
  EXPECT_STREQ(KitText(nv_list_signature_text("*", list.get())).get(), "B 0\ra 1\rb 2");
  EXPECT_EQ(signature("*", "s", {{"b", "2"}, {"a", "1"}}), plain_md5_base64("sa\\s1\\nb\\s2s"));
}

TEST(Signature, NoSelectedItemSignsTheSecretTwice) {
  EXPECT_EQ(signature("mo", "secret", {{"other", "1"}}), hash(nullptr, "secret"));
  EXPECT_EQ(hash(nullptr, "secret"), plain_md5_base64("secretsecret"));
  EXPECT_EQ(signature("*", "secret", {}), plain_md5_base64("secretsecret"));
}

TEST(Signature, SpacingWithinARunDoesNotMatterButARunDoes) {
  const std::string base = signature("*", "k", {{"v", "x  y"}});
  EXPECT_EQ(signature("*", "k", {{"v", "x y"}}), base);
  EXPECT_EQ(signature("*", "k", {{"v", "x\ty"}}), base);
  EXPECT_NE(signature("*", "k", {{"v", "xy"}}), base);
  EXPECT_NE(signature("*", "k", {{"v", "x\ny"}}), base);
}

TEST(Signature, BackslashIsDoubledInTheHashedForm) {
  EXPECT_EQ(signature("*", "s", {{"p", "a\\b"}}), plain_md5_base64("sp\\sa\\\\bs"));
}

TEST(Signature, OutOfMemoryGivesNullWithoutLeaks) {
  NvListPtr list = list_of({{"b", "2"}, {"a", std::string(300, 'x')}});
  const std::string expected = KitText(nv_list_signature("*", "s", list.get())).get();
  paykit_test::for_each_allocation_failure([&](int) {
    KitText value(nv_list_signature("*", "s", list.get()));
    if (value) {
      EXPECT_EQ(value.get(), expected);
    }
  });
}

}  // namespace
}  // namespace paykit
