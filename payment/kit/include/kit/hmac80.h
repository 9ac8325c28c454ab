// The kit's keyed digest: HMAC over SHA-1 (RFC 2104) with an 80-byte pad block in place of the
// 64-byte one. A key is padded with zeros to 80 bytes and never hashed first, so keys longer than
// 80 bytes are refused. The result differs from standard HMAC-SHA1 for every key; the gateway
// computes it the same way.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/sha1.h"

namespace paykit {

constexpr std::size_t kHmac80BlockSize = 80;

constexpr int HMAC80_E_MISSING_ARGUMENT = -3;
constexpr int HMAC80_E_KEY_TOO_LONG = -12;

// 0 and the 20-byte digest; -3 when message, key or output is missing; -12 (writing nothing) when
// the key is longer than 80 bytes.
int hmac80_sha1(const void* message, std::size_t length, const void* key, std::size_t key_length,
                std::uint8_t digest[kSha1DigestSize]);

}  // namespace paykit
