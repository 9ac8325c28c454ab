// Sealed-block derivation over the keyed digest.
#include "kit/seal_crypto.h"

#include <cstring>
#include <string_view>

#include "kit/hmac80.h"
#include "kit/seal_constants.h"
#include "kit/secure_memory.h"

namespace paykit {
namespace {

int digest(std::string_view key, const void* message, std::size_t length, std::uint8_t out[kSha1DigestSize]) {
  return hmac80_sha1(message, length, key.data(), key.size(), out);
}

int digest(const void* key, std::size_t key_length, const void* message, std::size_t length,
           std::uint8_t out[kSha1DigestSize]) {
  return hmac80_sha1(message, length, key, key_length, out);
}

void lay_out(const std::uint8_t bytes[32], KeyMaterial* key) {
  key->type = kKeyMaterialTripleDesCbc;
  key->length = 32;
  std::memcpy(key->iv, bytes, 8);
  std::memcpy(key->keys, bytes + 8, 24);
}

using Opener = int (*)(const std::uint8_t*, std::size_t, const KeyMaterial*, std::size_t, std::uint8_t*, std::size_t*);
using KeyDerivation = int (*)(const std::uint8_t*, const char*, KeyMaterial*);
using MacDerivation = int (*)(const std::uint8_t*, const char*, std::uint8_t*);

// Encrypts or decrypts, then digests the plain bytes (the input when sealing, the output when
// opening).
int run(const char* merchant_key, const char* session_key, KeyDerivation derive_key, MacDerivation derive_mac,
        Opener cipher_step, bool digest_output, const std::uint8_t* in, std::size_t length, std::size_t capacity,
        std::uint8_t* out, std::size_t* out_length, std::uint8_t mac[kSha1DigestSize]) {
  std::uint8_t merchant_digest[kMerchantKeyDigestSize];
  KeyMaterial key;
  std::uint8_t mac_key[kSha1DigestSize];
  int result = digest_merchant_key(merchant_key, merchant_digest);
  if (result == 0) result = derive_key(merchant_digest, session_key, &key);
  if (result == 0) result = cipher_step(in, length, &key, capacity, out, out_length);
  if (result == 0) result = derive_mac(merchant_digest, session_key, mac_key);
  if (result == 0) {
    const std::uint8_t* plain = digest_output ? out : in;
    const std::size_t plain_length = digest_output ? *out_length : length;
    static const std::uint8_t kNothing = 0;
    result = digest(mac_key, sizeof mac_key, plain_length == 0 ? &kNothing : plain, plain_length, mac);
  }
  secure_wipe(merchant_digest, sizeof merchant_digest);
  secure_wipe(&key, sizeof key);
  secure_wipe(mac_key, sizeof mac_key);
  return result;
}

}  // namespace

int digest_merchant_key(const char* merchant_key, std::uint8_t out[kMerchantKeyDigestSize]) {
  if (merchant_key == nullptr) return HMAC80_E_MISSING_ARGUMENT;
  const std::size_t length = std::strlen(merchant_key);
  const int first = digest(kSealC4, merchant_key, length, out);
  return first != 0 ? first : digest(kSealC3, merchant_key, length, out + kSha1DigestSize);
}

int derive_request_key(const std::uint8_t merchant_digest[kMerchantKeyDigestSize], const char* session_key,
                       KeyMaterial* key) {
  if (session_key == nullptr || key == nullptr) return HMAC80_E_MISSING_ARGUMENT;
  std::uint8_t p[kSha1DigestSize], q[kSha1DigestSize + 1] = {}, bytes[32];
  int result = digest(kSealC1, session_key, std::strlen(session_key), p);
  if (result == 0) result = digest(kSealC2, kSealDirectionLabel.data(), kSealDirectionLabel.size(), q);
  if (result == 0) {
    for (int i = 0; i < 32; ++i) bytes[i] = p[i % 20] ^ q[(i + 4) % 21] ^ merchant_digest[i % 40];
    lay_out(bytes, key);
  }
  secure_wipe(p, sizeof p);
  secure_wipe(q, sizeof q);
  secure_wipe(bytes, sizeof bytes);
  return result;
}

int derive_reply_key(const std::uint8_t merchant_digest[kMerchantKeyDigestSize], const char* session_key,
                     KeyMaterial* key) {
  if (session_key == nullptr || key == nullptr) return HMAC80_E_MISSING_ARGUMENT;
  std::uint8_t r[kSha1DigestSize], bytes[32];
  const int result = digest(kSealC5, session_key, std::strlen(session_key), r);
  if (result == 0) {
    for (int i = 0; i < 32; ++i) bytes[i] = merchant_digest[i % 40] ^ r[i % 20];
    lay_out(bytes, key);
  }
  secure_wipe(r, sizeof r);
  secure_wipe(bytes, sizeof bytes);
  return result;
}

int derive_request_mac_key(const std::uint8_t merchant_digest[kMerchantKeyDigestSize], const char* session_key,
                           std::uint8_t mac_key[kSha1DigestSize]) {
  if (session_key == nullptr) return HMAC80_E_MISSING_ARGUMENT;
  std::uint8_t t[kSha1DigestSize];
  int result = digest(merchant_digest, kMerchantKeyDigestSize, kSealTextA.data(), kSealTextA.size(), t);
  if (result == 0) result = digest(session_key, std::strlen(session_key), t, sizeof t, mac_key);
  secure_wipe(t, sizeof t);
  return result;
}

int derive_reply_mac_key(const std::uint8_t merchant_digest[kMerchantKeyDigestSize], const char* session_key,
                         std::uint8_t mac_key[kSha1DigestSize]) {
  if (session_key == nullptr) return HMAC80_E_MISSING_ARGUMENT;
  std::uint8_t u[kSha1DigestSize];
  int result = digest(session_key, std::strlen(session_key), merchant_digest, kMerchantKeyDigestSize, u);
  if (result == 0) result = digest(u, sizeof u, kSealTextB.data(), kSealTextB.size(), mac_key);
  secure_wipe(u, sizeof u);
  return result;
}

int crypt_seal_request(const char* merchant_key, const char* session_key, const std::uint8_t* plain,
                       std::size_t length, std::size_t capacity, std::uint8_t* cipher, std::size_t* cipher_length,
                       std::uint8_t mac[kSha1DigestSize]) {
  return run(merchant_key, session_key, derive_request_key, derive_request_mac_key, des3_cbc_encrypt, false, plain,
             length, capacity, cipher, cipher_length, mac);
}

int crypt_open_reply(const char* merchant_key, const char* session_key, const std::uint8_t* cipher,
                     std::size_t length, std::size_t capacity, std::uint8_t* plain, std::size_t* plain_length,
                     std::uint8_t mac[kSha1DigestSize]) {
  return run(merchant_key, session_key, derive_reply_key, derive_reply_mac_key, des3_cbc_decrypt, true, cipher,
             length, capacity, plain, plain_length, mac);
}

}  // namespace paykit
