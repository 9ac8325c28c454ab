// SHA-1 (FIPS 180-1): the digest under the kit's keyed digest and sealed blocks.
#pragma once

#include <cstddef>
#include <cstdint>

namespace paykit {

constexpr std::size_t kSha1DigestSize = 20;
constexpr std::size_t kSha1BlockSize = 64;

struct Sha1Context {
  std::uint32_t state[5];
  std::uint32_t bits_low;   // message length in bits, low and high halves
  std::uint32_t bits_high;
  std::uint8_t block[kSha1BlockSize];
  std::uint32_t block_used;
};

void sha1_init(Sha1Context* context);
void sha1_update(Sha1Context* context, const void* data, std::size_t length);
// Writes the digest big-endian and wipes the context.
void sha1_final(Sha1Context* context, std::uint8_t digest[kSha1DigestSize]);

// The digest of one buffer.
void sha1(const void* data, std::size_t length, std::uint8_t digest[kSha1DigestSize]);

}  // namespace paykit
