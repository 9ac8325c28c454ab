// Key derivation, encryption and digest of sealed blocks, at the C level.
//
// D(key; message) below is the keyed digest of hmac80.h. From the merchant key K and the session
// key S (at most 80 bytes, being a digest key):
//   M              = D(C4; K) || D(C3; K)                                       (40 bytes)
//   request key    = byte i of D(C1; S)[i mod 20] ^ (D(C2; L) || 0)[(i + 4) mod 21] ^ M[i mod 40]
//   reply key      = byte i of M[i mod 40] ^ D(C5; S)[i mod 20]
//   request digest key = D(S; D(M; A)),  reply digest key = D(D(S; M); B)
// for i = 0 to 31: bytes 0-7 the IV, 8-31 the keys K1, K2, K3. The merchant seals with the request
// keys and opens with the reply keys; the gateway does the reverse.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/des3_cbc.h"
#include "kit/sha1.h"

namespace paykit {

constexpr std::size_t kMerchantKeyDigestSize = 40;

// Each returns 0 or the first failing digest's code.
[[nodiscard]] int digest_merchant_key(const char* merchant_key, std::uint8_t digest[kMerchantKeyDigestSize]);
[[nodiscard]] int derive_request_key(const std::uint8_t merchant_digest[kMerchantKeyDigestSize], const char* session_key,
                       KeyMaterial* key);
[[nodiscard]] int derive_reply_key(const std::uint8_t merchant_digest[kMerchantKeyDigestSize], const char* session_key,
                     KeyMaterial* key);
[[nodiscard]] int derive_request_mac_key(const std::uint8_t merchant_digest[kMerchantKeyDigestSize], const char* session_key,
                           std::uint8_t mac_key[kSha1DigestSize]);
[[nodiscard]] int derive_reply_mac_key(const std::uint8_t merchant_digest[kMerchantKeyDigestSize], const char* session_key,
                         std::uint8_t mac_key[kSha1DigestSize]);

// Seals as the merchant: request key material, encryption with padding, and the digest of the
// plain bytes under the request digest key. 0 or the first failing primitive's code. Key material
// and digest key are wiped before returning.
[[nodiscard]] int crypt_seal_request(const char* merchant_key, const char* session_key, const std::uint8_t* plain,
                       std::size_t length, std::size_t capacity, std::uint8_t* cipher, std::size_t* cipher_length,
                       std::uint8_t mac[kSha1DigestSize]);

// Opens as the merchant: reply key material, decryption, and the digest of the decrypted bytes
// under the reply digest key (the caller compares it with the one received).
[[nodiscard]] int crypt_open_reply(const char* merchant_key, const char* session_key, const std::uint8_t* cipher,
                     std::size_t length, std::size_t capacity, std::uint8_t* plain, std::size_t* plain_length,
                     std::uint8_t mac[kSha1DigestSize]);

}  // namespace paykit
