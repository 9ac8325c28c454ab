// Sealing and opening texts as the merchant.
#include "kit/guarded.h"
#include "kit/sealed_block.h"

#include <cstring>
#include <new>
#include <vector>

#include "kit/base64.h"
#include "kit/message_block.h"
#include "kit/seal_crypto.h"
#include "kit/secure_memory.h"
#include "kit/session_key.h"

namespace paykit {
namespace {

std::string base64(const std::uint8_t* bytes, std::size_t length) {
  std::string text(b64_encoded_size(length), '\0');
  text.resize(b64_encode(text.data(), bytes, length));
  return text;
}

std::vector<std::uint8_t> unbase64(const std::string& text) {
  std::vector<std::uint8_t> bytes(b64_decoded_size(text.size()));
  bytes.resize(b64_decode(bytes.data(), text.data(), text.size()));
  return bytes;
}

// An empty merchant key counts as missing: the keys would come from the built-in constants alone.
bool has_key(const char* merchant_key) { return merchant_key != nullptr && *merchant_key != '\0'; }

TgxResult seal(const char* plain, const char* merchant_key, const char* key_id, std::string* sealed) {
  if (plain == nullptr || !has_key(merchant_key) || sealed == nullptr) return TGX_E_INVALIDARG;
  const std::string session_key = NextSessionKey();
  const std::size_t length = std::strlen(plain) + 1;  // the NUL is sealed too
  std::vector<std::uint8_t> cipher(length + 10);
  std::size_t cipher_length = 0;
  std::uint8_t mac[kSha1DigestSize];
  if (crypt_seal_request(merchant_key, session_key.c_str(), reinterpret_cast<const std::uint8_t*>(plain), length,
                         cipher.size(), cipher.data(), &cipher_length, mac) != 0) {
    return TGX_E_CRYPTO_FAILURE;
  }
  CMessageBlock block;
  TgxResult result = TGX_S_OK;
  if (key_id != nullptr) result = block.Add(kSealItemKeyId, key_id);
  if (result == TGX_S_OK) result = block.Add(kSealItemVersion, kSealVersion);
  if (result == TGX_S_OK) result = block.Add(kSealItemSessionKey, session_key.c_str());
  if (result == TGX_S_OK) result = block.Add(kSealItemMac, base64(mac, sizeof mac).c_str());
  if (result == TGX_S_OK) result = block.Add(kSealItemMessage, base64(cipher.data(), cipher_length).c_str());
  if (result != TGX_S_OK) return result;
  std::string text;
  result = block.Write(&text, MB_FORMAT_URLENCODED | MB_REPLACE, nullptr, nullptr);
  if (result == TGX_S_OK) *sealed = std::move(text);
  return result;
}

// A null expected id skips the key-id step: whatever "key-id" the text names is accepted.
TgxResult open(const char* sealed, const char* merchant_key, const std::string* expected_id, std::string* plain) {
  if (sealed == nullptr || !has_key(merchant_key) || plain == nullptr) return TGX_E_INVALIDARG;
  if (*sealed == '\0') {
    plain->clear();
    return TGX_S_OK;
  }
  CMessageBlock block;
  TgxResult result = block.Read(sealed, MB_FORMAT_URLENCODED | MB_REPLACE, nullptr, nullptr);
  if (result != TGX_S_OK) return result;
  std::string named_id;
  if (expected_id != nullptr && block.Lookup(kSealItemKeyId, &named_id) == TGX_S_OK && named_id != *expected_id) {
    return TGX_E_INVALID_KEY_ID;
  }
  std::string session_key, mac_text, message_text;
  for (auto [name, value] : {std::pair{kSealItemSessionKey, &session_key}, std::pair{kSealItemMac, &mac_text},
                             std::pair{kSealItemMessage, &message_text}}) {
    if (block.Lookup(name, value) != TGX_S_OK) return TGX_E_KEY_NOT_FOUND;
  }
  if (!session_key.empty() && session_key.back() == '\n') session_key.pop_back();

  const std::vector<std::uint8_t> cipher = unbase64(message_text);
  const std::vector<std::uint8_t> mac = unbase64(mac_text);
  if (mac.size() != kSha1DigestSize) return TGX_E_CRYPTO_FAILURE;
  std::vector<std::uint8_t> opened(cipher.size() + 1);
  std::size_t opened_length = 0;
  std::uint8_t expected[kSha1DigestSize];
  const int failed = crypt_open_reply(merchant_key, session_key.c_str(), cipher.data(), cipher.size(), opened.size(),
                                      opened.data(), &opened_length, expected);
  if (failed != 0 || !constant_time_equal(expected, mac.data(), kSha1DigestSize)) {
    secure_wipe(opened.data(), opened.size());
    return TGX_E_CRYPTO_FAILURE;
  }
  opened[cipher.size()] = 0;
  plain->assign(reinterpret_cast<const char*>(opened.data()));
  secure_wipe(opened.data(), opened.size());
  return TGX_S_OK;
}

}  // namespace

TgxResult EncryptMessageText(const char* plain, const char* merchant_key, const char* key_id, std::string* sealed) {
  return guarded([&] { return seal(plain, merchant_key, key_id, sealed); });
}

TgxResult DecryptMessageText(const char* sealed, const char* merchant_key, const char* key_id, std::string* plain) {
  return guarded([&] {
    const std::string expected_id = key_id == nullptr ? "" : key_id;  // a missing key id counts as empty
    return open(sealed, merchant_key, &expected_id, plain);
  });
}

TgxResult DecryptMessageTextAnyKeyId(const char* sealed, const char* merchant_key, std::string* plain) {
  return guarded([&] { return open(sealed, merchant_key, nullptr, plain); });
}

}  // namespace paykit
