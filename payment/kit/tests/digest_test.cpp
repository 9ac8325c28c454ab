// MD5 and SHA-1 against the published vectors and against libcrypto on random inputs.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstring>

#include <string>
#include <vector>

#include "kit/md5.h"
#include "kit/sha1.h"
#include "support/test_support.h"

namespace paykit {
namespace {

using paykit_test::to_hex;

std::string md5_hex(const std::string& text) {
  std::uint8_t digest[kMd5DigestSize];
  md5(text.data(), text.size(), digest);
  return to_hex(digest, sizeof digest);
}

std::string sha1_hex(const std::string& text) {
  std::uint8_t digest[kSha1DigestSize];
  sha1(text.data(), text.size(), digest);
  return to_hex(digest, sizeof digest);
}

std::string oracle_hex(const EVP_MD* type, const std::vector<std::uint8_t>& data) {
  std::uint8_t digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  EXPECT_EQ(EVP_Digest(data.data(), data.size(), digest, &length, type, nullptr), 1);
  return to_hex(digest, length);
}

TEST(Md5, Rfc1321TestSuite) {
  struct Case {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) EXPECT_EQ(md5_hex(c.text), c.digest) << c.text;
}

TEST(Sha1, Fips180Vectors) {
  EXPECT_EQ(sha1_hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(sha1_hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(sha1_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
}

TEST(Sha1, MillionTimesAFedInUnevenPieces) {
  const std::string piece(997, 'a');
  Sha1Context context;
  sha1_init(&context);
  std::size_t fed = 0;
  while (fed < 1000000) {
    const std::size_t take = std::min<std::size_t>(piece.size(), 1000000 - fed);
    sha1_update(&context, piece.data(), take);
    fed += take;
  }
  std::uint8_t digest[kSha1DigestSize];
  sha1_final(&context, digest);
  EXPECT_EQ(to_hex(digest, sizeof digest), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// Random inputs of random lengths, fed in random pieces, agree with libcrypto.
TEST(Digests, AgreeWithLibcryptoOnRandomInputs) {
  auto& engine = paykit_test::random_engine();
  for (int round = 0; round < 300; ++round) {
    const std::size_t length = round < 130 ? static_cast<std::size_t>(round) : engine() % 5000;
    const std::vector<std::uint8_t> data = paykit_test::random_bytes(length);
    Md5Context md5_context;
    Sha1Context sha1_context;
    md5_init(&md5_context);
    sha1_init(&sha1_context);
    for (std::size_t at = 0; at < length;) {
      const std::size_t take = std::min<std::size_t>(length - at, engine() % 150);
      md5_update(&md5_context, data.data() + at, take);
      sha1_update(&sha1_context, data.data() + at, take);
      at += take;
    }
    std::uint8_t md5_digest[kMd5DigestSize], sha1_digest[kSha1DigestSize];
    md5_final(&md5_context, md5_digest);
    sha1_final(&sha1_context, sha1_digest);
    EXPECT_EQ(to_hex(md5_digest, sizeof md5_digest), oracle_hex(EVP_md5(), data)) << length;
    EXPECT_EQ(to_hex(sha1_digest, sizeof sha1_digest), oracle_hex(EVP_sha1(), data)) << length;
  }
}

TEST(Md5, FinalZeroesTheContext) {
  Md5Context context;
  md5_init(&context);
  md5_update(&context, "secret", 6);
  std::uint8_t digest[kMd5DigestSize];
  md5_final(&context, digest);
  const std::vector<std::uint8_t> zeros(sizeof context, 0);
  EXPECT_EQ(std::memcmp(&context, zeros.data(), sizeof context), 0);
}

}  // namespace
}  // namespace paykit
