// The keyed digest with its 80-byte pad block, against references from an independent Python
// implementation (tests/tools/hmac80_reference.py, whose cases these are).
#include "kit/hmac80.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace paykit {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The cast keeps the low eight bits, so n may reach 256 for one full run of byte values, 0 to 255.
Bytes counting(int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(i));
  return out;
}

Bytes repeated(const Bytes& piece, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

// An empty vector may return a null data(), which hmac80_sha1 reports as a missing argument. A
// pointer to one spare byte with length 0 stands for empty input instead.
std::string digest_hex(const Bytes& key, const Bytes& message) {
  std::uint8_t digest[kSha1DigestSize];
  const std::uint8_t none = 0;
  EXPECT_EQ(hmac80_sha1(message.empty() ? &none : message.data(), message.size(),
                        key.empty() ? &none : key.data(), key.size(), digest),
            0);
  return paykit_test::to_hex(digest, sizeof digest);
}

TEST(Hmac80, MatchesTheIndependentReference) {
  struct Case {
    Bytes key;
    Bytes message;
    const char* digest;
  } cases[] = {
      {{}, {}, "0f82587072963c02fa26085cb333f1ad8f03dbfd"},
      {bytes("key"), bytes("The quick brown fox jumps over the lazy dog"), "a8f3940333aec03cc2648214ddc184f00fd94a96"},
      {Bytes(20, 0x0b), bytes("Hi There"), "53f767b76ca06ab060de7fbb26530f748fc85b26"},
      {bytes("Jefe"), bytes("what do ya want for nothing?"), "ddb35c97b6462dfb6f149c5dcce233c04b046836"},
      {counting(64), bytes("sixty-four byte key, where standard HMAC would differ least"),
       "6897ae37fde5c237a1bb825e1c72e7e254869abb"},
      {counting(80), bytes("an eighty-byte key fills the pad block exactly"), "f61f5a2b64455d6fffabffb5945e043e47ce843b"},
      {Bytes(40, 'A'), bytes("Sat Dec 05 21:49:02 2026 #1234"), "cf81e0ceea995bd2680160fb06aab5a36dc157da"},
      {bytes("secret"), repeated(counting(256), 3), "fdda4ff06f45daf5ad2fed327c455bdedda300f7"},
  };
  // The key length is printed on failure because it tells most of the cases apart.
  for (const Case& c : cases) EXPECT_EQ(digest_hex(c.key, c.message), c.digest) << c.key.size();
}

// Same key and message as the "Jefe" case above. Standard HMAC-SHA1 pads the key to 64 bytes, so
// padding to 80 feeds different bytes into the hash and the results must not agree.
TEST(Hmac80, DiffersFromStandardHmacSha1) {
  // RFC 2202 case 2 under standard HMAC-SHA1 is effcdf6ae5eb2fa2d27416d5f184df9c259a7c79.
  EXPECT_NE(digest_hex(bytes("Jefe"), bytes("what do ya want for nothing?")),
            "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}

TEST(Hmac80, RefusesLongKeysAndMissingArguments) {
  const Bytes key(81, 'k');
  std::uint8_t digest[kSha1DigestSize];
  // A known fill makes a write by the refused call visible: the 81-byte key must leave the buffer
  // as it was.
  std::fill(std::begin(digest), std::end(digest), 0xAA);
  EXPECT_EQ(hmac80_sha1("m", 1, key.data(), 81, digest), HMAC80_E_KEY_TOO_LONG);
  for (std::uint8_t byte : digest) EXPECT_EQ(byte, 0xAA);
  // 80 is the longest accepted length. The same buffer serves both sides of the limit, 81 refused
  // and 80 taken.
  EXPECT_EQ(hmac80_sha1("m", 1, key.data(), 80, digest), 0);
  EXPECT_EQ(hmac80_sha1(nullptr, 0, key.data(), 8, digest), HMAC80_E_MISSING_ARGUMENT);
  // A null key is refused even with length 0, which is why digest_hex never passes one.
  EXPECT_EQ(hmac80_sha1("m", 1, nullptr, 0, digest), HMAC80_E_MISSING_ARGUMENT);
  EXPECT_EQ(hmac80_sha1("m", 1, key.data(), 8, nullptr), HMAC80_E_MISSING_ARGUMENT);
}

}  // namespace
}  // namespace paykit
