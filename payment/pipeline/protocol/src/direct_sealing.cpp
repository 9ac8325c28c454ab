// The sealed envelope of the direct exchange: "session-key", "mac" and "message", without the
// key id and version items of the kit's own sealed format.
#include <cstring>
#include <vector>

#include "pipeline/protocol/pipeline_payment_service.h"
#include "kit/base64.h"
#include "kit/diagnostics.h"
#include "kit/seal_crypto.h"
#include "kit/secure_memory.h"
#include "kit/session_key.h"
#include "protocol_texts.h"

namespace cardpipe {
namespace {

using paykit::AppendDiagnostic;
using paykit::kSha1DigestSize;

constexpr const char* kItemSessionKey = "session-key";
constexpr const char* kItemMac = "mac";
constexpr const char* kItemMessage = "message";

std::string base64(const std::uint8_t* bytes, std::size_t length) {
  std::string text(paykit::b64_encoded_size(length), '\0');
  text.resize(paykit::b64_encode(text.data(), bytes, length));
  return text;
}

std::vector<std::uint8_t> unbase64(const std::string& text) {
  std::vector<std::uint8_t> bytes(paykit::b64_decoded_size(text.size()));
  bytes.resize(paykit::b64_decode(bytes.data(), text.data(), text.size()));
  return bytes;
}

TgxResult decrypting_failed(long error, std::string* diagnostics) {
  AppendDiagnostic(diagnostics, kFrameError, kTextErrorDecrypting, error);
  AppendDiagnostic(diagnostics, kFrameDiagnosticMessage, "%s", kTextDifferentMerchantKey);
  return paykit::TGX_E_DECRYPTING_RESPONSE;
}

}  // namespace

TgxResult CPipelinePaymentService::EncryptRequest(std::string* request, const char* merchant_key,
                                                  std::string* diagnostics) {
  // A session key seen twice on a thread would give two requests the same keys and IV.
  const std::string session_key = paykit::NextSessionKey();
  const std::size_t length = request->size() + 1;  // the terminating zero is sealed too
  std::vector<std::uint8_t> cipher(length + 8);
  std::size_t cipher_length = 0;
  std::uint8_t mac[kSha1DigestSize];
  const int sealed = paykit::crypt_seal_request(merchant_key, session_key.c_str(),
                                                reinterpret_cast<const std::uint8_t*>(request->c_str()), length,
                                                cipher.size(), cipher.data(), &cipher_length, mac);
  if (sealed != 0) {
    AppendDiagnostic(diagnostics, kFrameError, kTextErrorEncrypting, static_cast<long>(sealed));
    return paykit::TGX_E_ENCRYPTING_REQUEST;
  }
  CMessageBlock block;
  for (const auto& [name, value] : {std::pair{kItemSessionKey, session_key},
                                    std::pair{kItemMac, base64(mac, sizeof mac)},
                                    std::pair{kItemMessage, base64(cipher.data(), cipher_length)}}) {
    if (const TgxResult failed = AddBlockItem(&block, name, value.c_str(), kKindPaymentRequest, diagnostics);
        failed < 0) {
      return failed;
    }
  }
  return WriteBlockText(block, request, kKindPaymentRequest, diagnostics);
}

TgxResult CPipelinePaymentService::DecryptResponse(std::string* reply, const char* merchant_key,
                                                   std::string* diagnostics) {
  CMessageBlock block;
  if (const TgxResult failed = ReadBlockText(&block, reply->c_str(), kKindPaymentResponse, diagnostics);
      failed < 0) {
    return failed;
  }
  std::string session_key, mac_text, message_text;
  for (const auto& [name, value] : {std::pair{kItemSessionKey, &session_key}, std::pair{kItemMac, &mac_text},
                                    std::pair{kItemMessage, &message_text}}) {
    if (const TgxResult failed = LookupBlockItem(block, name, value, kKindPaymentResponse, diagnostics);
        failed < 0) {
      return failed;
    }
  }
  if (!session_key.empty() && session_key.back() == '\n') session_key.pop_back();

  const std::vector<std::uint8_t> cipher = unbase64(message_text);
  const std::vector<std::uint8_t> mac = unbase64(mac_text);
  if (mac.size() != kSha1DigestSize) return decrypting_failed(0, diagnostics);
  std::vector<std::uint8_t> plain(cipher.size() + 1);
  std::size_t plain_length = 0;
  std::uint8_t expected[kSha1DigestSize];
  const int opened = paykit::crypt_open_reply(merchant_key, session_key.c_str(), cipher.data(), cipher.size(),
                                              plain.size(), plain.data(), &plain_length, expected);
  if (opened != 0 || !paykit::constant_time_equal(expected, mac.data(), kSha1DigestSize)) {
    paykit::secure_wipe(plain.data(), plain.size());
    return decrypting_failed(opened, diagnostics);
  }
  // The plain text ends at its first zero byte (the sealed terminator, or one inside it).
  const auto* text = reinterpret_cast<const char*>(plain.data());
  reply->assign(text, strnlen(text, plain_length));
  paykit::secure_wipe(plain.data(), plain.size());
  return paykit::TGX_S_OK;
}

}  // namespace cardpipe
