// Keyed digest with an 80-byte pad block.
#include "kit/hmac80.h"

#include <cstring>

#include "kit/secure_memory.h"

namespace paykit {

int hmac80_sha1(const void* message, std::size_t length, const void* key, std::size_t key_length,
                std::uint8_t digest[kSha1DigestSize]) {
  if (message == nullptr || key == nullptr || digest == nullptr) return HMAC80_E_MISSING_ARGUMENT;
  if (key_length > kHmac80BlockSize) return HMAC80_E_KEY_TOO_LONG;

  std::uint8_t pad[kHmac80BlockSize] = {};
  std::memcpy(pad, key, key_length);
  for (std::uint8_t& byte : pad) byte ^= 0x36;
  Sha1Context context;
  std::uint8_t inner[kSha1DigestSize];
  sha1_init(&context);
  sha1_update(&context, pad, sizeof pad);
  sha1_update(&context, message, length);
  sha1_final(&context, inner);

  for (std::uint8_t& byte : pad) byte ^= 0x36 ^ 0x5C;
  sha1_init(&context);
  sha1_update(&context, pad, sizeof pad);
  sha1_update(&context, inner, sizeof inner);
  sha1_final(&context, digest);

  secure_wipe(pad, sizeof pad);
  secure_wipe(inner, sizeof inner);
  return 0;
}

}  // namespace paykit
