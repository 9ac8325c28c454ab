// Sealed blocks: a text carried to the gateway encrypted and authenticated under the merchant key,
// and the gateway's reply brought back the same way.
//
// The sealed text is a URL-encoded block of, in order: "key-id" (only when a key id is given),
// "version" "1.0", "session-key" (in clear), "mac" (Base64 of the 20-byte digest of the plain
// text and its NUL) and "message" (Base64 of the triple-DES CBC cipher text of the same bytes).
// The kit is the merchant: it seals with the request keys and opens with the reply keys, so it
// cannot open what it sealed itself.
#pragma once

#include <string>

#include "kit/result_codes.h"

namespace paykit {

constexpr const char* kSealItemKeyId = "key-id";
constexpr const char* kSealItemVersion = "version";
constexpr const char* kSealItemSessionKey = "session-key";
constexpr const char* kSealItemMac = "mac";
constexpr const char* kSealItemMessage = "message";
constexpr const char* kSealVersion = "1.0";

// 0 and the sealed text; TGX_E_INVALIDARG without text or merchant key (an empty key counts as
// none); TGX_E_CRYPTO_FAILURE
// when encryption or the digest fails; TGX_E_OUTOFMEMORY; message-block codes.
[[nodiscard]] TgxResult EncryptMessageText(const char* plain, const char* merchant_key, const char* key_id, std::string* sealed);

// 0 and the plain text, set only once the digest matched; TGX_E_INVALIDARG; TGX_E_INVALID_KEY_ID
// when the text names another key id; TGX_E_KEY_NOT_FOUND without session key, digest or message;
// TGX_E_CRYPTO_FAILURE when the text does not open or its digest differs. An empty text opens to
// the empty text (a format-2 write that merges reads its empty output so); a caller taking a
// gateway's reply refuses an empty one itself.
[[nodiscard]] TgxResult DecryptMessageText(const char* sealed, const char* merchant_key, const char* key_id, std::string* plain);

// Opening without the key-id check, for replies whose key id the caller does not know: any
// "key-id" is accepted; everything else, the digest included, is checked as above.
[[nodiscard]] TgxResult DecryptMessageTextAnyKeyId(const char* sealed, const char* merchant_key, std::string* plain);

}  // namespace paykit
