// The socket sender: sends a request to the payment gateway with settings taken from a
// configuration block and gives back the gateway's reply. In spite of its name it posts over HTTP
// through the payment service.
//
// Configuration keys: QVPS_HOST (gateway base URL), QUORVANTA_ID (the merchant's account
// identifier), MERCHANT_KEY, PROXY_HOST, PROXY_PORT, TIMEOUT (seconds, 120 when empty or absent)
// and DEBUG_FILE (the trace file; no trace without it). A request goes to the base URL, "/" and
// the account identifier.
#pragma once

#include <string>

#include "kit/message_block.h"
#include "kit/payment_service.h"
#include "kit/trace_record.h"

namespace paykit {

constexpr const char* kConfigHost = "QVPS_HOST";
constexpr const char* kConfigAccountId = "QUORVANTA_ID";
constexpr const char* kConfigMerchantKey = "MERCHANT_KEY";
constexpr const char* kConfigProxyHost = "PROXY_HOST";
constexpr const char* kConfigProxyPort = "PROXY_PORT";
constexpr const char* kConfigTimeout = "TIMEOUT";
constexpr const char* kConfigDebugFile = "DEBUG_FILE";

class Csocket : public CPaymentService {
 public:
  static constexpr const char* kClassName = "Csocket";

  // Posts a raw request text to url (null or empty: QVPS_HOST) and gives the reply text. Failures
  // before the post: TGX_E_MISSING_HOST_LOCATION, TGX_E_MISSING_QUORVANTA_ID; then Post's codes.
  // The diagnostics tell what was sent and received, with secret values masked.
  [[nodiscard]] TgxResult SendRawString(const CMessageBlock& config, const char* request, const char* url, std::string* reply,
                          std::string* diagnostics);

  // Seals the request block under the merchant key with the account identifier as key id, sends
  // it, and opens the reply into the reply block (which holds exactly the reply's items then; it
  // stays as it was on any failure, an empty or blank reply included). An empty MERCHANT_KEY
  // counts as missing. The reply's key id is not checked; its digest is.
  // TGX_E_MISSING_MERCHANT_KEY, TGX_E_MISSING_QUORVANTA_ID, TGX_E_ENCRYPTING_REQUEST, the raw
  // send's failures, TGX_E_DECRYPTING_RESPONSE.
  [[nodiscard]] TgxResult SendMessageBlock(const CMessageBlock& config, const CMessageBlock& request, CMessageBlock* reply,
                             const char* url, std::string* diagnostics);
};

// Closes a call's record and writes it to the configuration's DEBUG_FILE, when there is one. A
// failed write adds "Unable to write to "PATH" debug file." to the diagnostics; the call's result
// is not changed.
void FinishSocketTrace(const CMessageBlock& config, TraceRecord* record, std::string* diagnostics, TgxResult result);

// The work of the C exports socketSendMessageBlock and socketSendRawString, on objects: each call
// leaves a trace record. A null object gives TGX_E_INVALIDARG.
[[nodiscard]] TgxResult SocketSendMessageBlock(Csocket* socket, const CMessageBlock* config, const CMessageBlock* request,
                                 CMessageBlock* response);
// Stores the reply text in response as the item item_name ("" when the send failed); the send's
// code when it failed, else the result of storing the item.
[[nodiscard]] TgxResult SocketSendRawString(Csocket* socket, const CMessageBlock* config, const char* request,
                              CMessageBlock* response, const char* item_name);

}  // namespace paykit
