// Base64: RFC 4648 vectors, the decoder's tolerance, sizes and libcrypto on random inputs.
#include "kit/base64.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace paykit {
namespace {

std::string encode(const std::string& bytes) {
  std::string out(b64_encoded_size(bytes.size()), '#');
  const std::size_t length = b64_encode(out.data(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  EXPECT_EQ(out[length], '\0');
  EXPECT_EQ(length + 1, out.size());
  out.resize(length);
  return out;
}

std::string decode(const std::string& text) {
  std::string out(b64_decoded_size(text.size()), '\0');
  const std::size_t length = b64_decode(reinterpret_cast<std::uint8_t*>(out.data()), text.data(), text.size());
  EXPECT_LE(length, out.size());
  out.resize(length);
  return out;
}

TEST(Base64, Rfc4648Section10Vectors) {
  struct Case {
    const char* bytes;
    const char* text;
  } cases[] = {{"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    EXPECT_EQ(encode(c.bytes), c.text);
    EXPECT_EQ(decode(c.text), c.bytes);
  }
}

TEST(Base64, EdgeCasesOfTheKit) {
  EXPECT_EQ(encode("abc"), "YWJj");
  EXPECT_EQ(encode("a"), "YQ==");
  EXPECT_EQ(decode("YW Jj\r\n"), "abc");
  EXPECT_EQ(decode("Y\xc3W\x80Jj"), "abc");  // bytes of 0x80 and up are passed over
  EXPECT_EQ(decode("YWJjZA"), "abc");       // an incomplete last group is dropped
  EXPECT_EQ(decode("+/+/"), "\xfb\xff\xbf");
}

TEST(Base64, SizesBoundWhatIsWritten) {
  EXPECT_EQ(b64_encoded_size(0), 1u);
  EXPECT_EQ(b64_encoded_size(1), 5u);
  EXPECT_EQ(b64_encoded_size(3), 5u);
  EXPECT_EQ(b64_encoded_size(4), 9u);
  EXPECT_EQ(b64_decoded_size(0), 0u);
  EXPECT_EQ(b64_decoded_size(1), 3u);
  EXPECT_EQ(b64_decoded_size(4), 3u);
  EXPECT_EQ(b64_decoded_size(5), 6u);
}

TEST(Base64, AgreesWithLibcryptoAndRoundTrips) {
  auto& engine = paykit_test::random_engine();
  for (int round = 0; round < 300; ++round) {
    const std::vector<std::uint8_t> data = paykit_test::random_bytes(engine() % 700);
    const std::string bytes(data.begin(), data.end());
    std::vector<unsigned char> oracle(b64_encoded_size(data.size()) + 4);
    const int length = EVP_EncodeBlock(oracle.data(), data.data(), static_cast<int>(data.size()));
    const std::string text = encode(bytes);
    EXPECT_EQ(text, std::string(reinterpret_cast<char*>(oracle.data()), static_cast<std::size_t>(length)));
    EXPECT_EQ(decode(text), bytes);
  }
}

}  // namespace
}  // namespace paykit
