// The gateway's side of sealed blocks, for tests: it opens what the kit seals (request keys) and
// seals what the kit opens (reply keys).
#pragma once

#include <string>

#include "kit/result_codes.h"

namespace paykit_test {

// Opens a request sealed by the kit: 0 and the plain text, or TGX_E_CRYPTO_FAILURE /
// TGX_E_KEY_NOT_FOUND.
paykit::TgxResult GatewayOpenRequest(const std::string& sealed, const char* merchant_key, std::string* plain);

// Seals a reply for the kit under the given session key (key_id may be null).
paykit::TgxResult GatewaySealReply(const std::string& plain, const char* merchant_key, const char* key_id,
                                   const std::string& session_key, std::string* sealed);

}  // namespace paykit_test
