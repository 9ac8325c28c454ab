// Gateway side of sealed blocks, over the kit's derivation functions.
#include "support/gateway_side.h"

#include <vector>

#include "kit/base64.h"
#include "kit/des3_cbc.h"
#include "kit/hmac80.h"
#include "kit/message_block.h"
#include "kit/seal_crypto.h"
#include "kit/sealed_block.h"

namespace paykit_test {

using namespace paykit;

namespace {

// Plays the far end of the kit's sealing. Both directions digest the merchant key, then derive a
// cipher key and a MAC key from that digest and the session key: the request derivations for
// opening, the reply derivations for sealing. The MAC covers the plain text, so opening has to
// decrypt before it can check. The base64 helpers allocate by the computed size and then trim to
// the length the coder returns.
std::vector<std::uint8_t> unbase64(const std::string& text) {
  std::vector<std::uint8_t> bytes(b64_decoded_size(text.size()));
  bytes.resize(b64_decode(bytes.data(), text.data(), text.size()));
  return bytes;
}

std::string base64(const std::uint8_t* bytes, std::size_t length) {
  std::string text(b64_encoded_size(length), '\0');
  text.resize(b64_encode(text.data(), bytes, length));
  return text;
}

}  // namespace

TgxResult GatewayOpenRequest(const std::string& sealed, const char* merchant_key, std::string* plain) {
  CMessageBlock block;
  if (TgxResult failed = block.Read(sealed.c_str(), MB_REPLACE, nullptr, nullptr)) return failed;
  std::string session_key, mac_text, message_text;
  if (block.Lookup(kSealItemSessionKey, &session_key) || block.Lookup(kSealItemMac, &mac_text) ||
      block.Lookup(kSealItemMessage, &message_text)) {
    return TGX_E_KEY_NOT_FOUND;
  }
  const std::vector<std::uint8_t> cipher = unbase64(message_text);
  std::uint8_t merchant_digest[kMerchantKeyDigestSize], mac_key[kSha1DigestSize], mac[kSha1DigestSize];
  KeyMaterial key;
  // Decryption yields no more bytes than it is given, so the extra one leaves room for the
  // terminator set below.
  std::vector<std::uint8_t> opened(cipher.size() + 1);
  std::size_t length = 0;
  // A nonzero result from one step stops the chain. The order matters: the digest feeds both
  // derivations, and the MAC needs the decrypted length.
  if (digest_merchant_key(merchant_key, merchant_digest) ||
      derive_request_key(merchant_digest, session_key.c_str(), &key) ||
      des3_cbc_decrypt(cipher.data(), cipher.size(), &key, opened.size(), opened.data(), &length) ||
      derive_request_mac_key(merchant_digest, session_key.c_str(), mac_key) ||
      hmac80_sha1(opened.data(), length, mac_key, sizeof mac_key, mac)) {
    return TGX_E_CRYPTO_FAILURE;
  }
  // The MACs are compared as base64 text, so the item must match this encoder's spelling exactly.
  if (base64(mac, sizeof mac) != mac_text) return TGX_E_CRYPTO_FAILURE;
  opened[length] = 0;
  // Copying stops at the first NUL, so the terminator sealed with the text does not end up in
  // plain.
  plain->assign(reinterpret_cast<const char*>(opened.data()));
  return TGX_S_OK;
}

TgxResult GatewaySealReply(const std::string& plain, const char* merchant_key, const char* key_id,
                           const std::string& session_key, std::string* sealed) {
  // The terminator is sealed as part of the text: "a=1" counts as 4 bytes for both the cipher and
  // the MAC.
  const std::size_t length = plain.size() + 1;
  std::vector<std::uint8_t> cipher(des3_padded_length(length));
  std::size_t cipher_length = 0;
  std::uint8_t merchant_digest[kMerchantKeyDigestSize], mac_key[kSha1DigestSize], mac[kSha1DigestSize];
  KeyMaterial key;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(plain.c_str());
  if (digest_merchant_key(merchant_key, merchant_digest) ||
      derive_reply_key(merchant_digest, session_key.c_str(), &key) ||
      des3_cbc_encrypt(bytes, length, &key, cipher.size(), cipher.data(), &cipher_length) ||
      derive_reply_mac_key(merchant_digest, session_key.c_str(), mac_key) ||
      hmac80_sha1(bytes, length, mac_key, sizeof mac_key, mac)) {
    return TGX_E_CRYPTO_FAILURE;
  }
  CMessageBlock block;
  // Without a key id the item is left out altogether, not written empty.
  if (key_id != nullptr) block.Add(kSealItemKeyId, key_id);
  block.Add(kSealItemVersion, kSealVersion);
  block.Add(kSealItemSessionKey, session_key.c_str());
  block.Add(kSealItemMac, base64(mac, sizeof mac).c_str());
  block.Add(kSealItemMessage, base64(cipher.data(), cipher_length).c_str());
  *sealed = block.WriteText(MB_FORMAT_URLENCODED, nullptr, nullptr);
  return TGX_S_OK;
}

}  // namespace paykit_test
