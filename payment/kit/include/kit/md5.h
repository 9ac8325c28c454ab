// MD5 (RFC 1321): the digest under the kit's keyed hash of signatures.
#pragma once

#include <cstddef>
#include <cstdint>

namespace paykit {

constexpr std::size_t kMd5DigestSize = 16;
constexpr std::size_t kMd5BlockSize = 64;

struct Md5Context {
  std::uint32_t state[4];
  std::uint64_t bits;  // message length in bits
  std::uint8_t block[kMd5BlockSize];
};

void md5_init(Md5Context* context);
void md5_update(Md5Context* context, const void* data, std::size_t length);
// Writes the digest and zeroes the context.
void md5_final(Md5Context* context, std::uint8_t digest[kMd5DigestSize]);

void md5(const void* data, std::size_t length, std::uint8_t digest[kMd5DigestSize]);

}  // namespace paykit
