// The payment protocol of the pipeline components, over the kit's payment service: the merchant
// offer (mo.) and consumer payment (cpi.) blocks, their join into one payment request, the sealed
// envelope of the direct exchange, the two gateway URLs, and the proof of purchase (pop.) read
// back into the order form.
//
// Every operation returns a kit result code (negative is failure) and appends readable failure
// descriptions to a diagnostics text the caller owns. What was stored in the order form before a
// failure stays there. A refused payment is no failure: "_payment_auth_code" then holds "DENIED".
#pragma once

#include <string>

#include "kit/diagnostics.h"
#include "kit/message_block.h"
#include "kit/order_form.h"
#include "kit/payment_service.h"

namespace cardpipe {

using paykit::CMerchant;
using paykit::CMessageBlock;
using paykit::COrderForm;
using paykit::LookupBlockItem;
using paykit::TgxResult;

enum PaymentType : int {
  kPaymentSsl = 0,     // signed blocks to cardin.cgi
  kPaymentDirect = 1,  // the sealed request to directcardpayment.cgi
};

constexpr const char* kSslScript = "cardin.cgi";
constexpr const char* kDirectScript = "directcardpayment.cgi";

// The kit's service with the protocol added (a class of its own: the kit's class is defined once
// in each module that links the kit).
class CPipelinePaymentService : public paykit::CPaymentService {
 public:
  // Runs PaySsl (type 0) or PayDirect (type 1); any other type: TGX_E_INVALIDARG.
  [[nodiscard]] TgxResult Pay(int type, COrderForm* form, const CMerchant& merchant, std::string* diagnostics);
  [[nodiscard]] TgxResult PaySsl(COrderForm* form, const CMerchant& merchant, std::string* diagnostics);
  [[nodiscard]] TgxResult PayDirect(COrderForm* form, const CMerchant& merchant, std::string* diagnostics);

  // Builds both blocks (signed under the merchant's secret when sign is set) and joins them into
  // the request text, which is also stored under "_payment_payment_request" with the card items
  // masked.
  [[nodiscard]] TgxResult BuildRequest(COrderForm* form, const CMerchant& merchant, std::string* request, std::string* diagnostics,
                         bool sign);
  [[nodiscard]] TgxResult BuildOfferBlock(COrderForm* form, const CMerchant& merchant, CMessageBlock* block,
                            std::string* diagnostics, bool sign);
  [[nodiscard]] TgxResult BuildConsumerBlock(COrderForm* form, const CMerchant& merchant, CMessageBlock* block,
                               std::string* diagnostics, bool sign);

  // Seals the request text in place under the merchant key, with a session key never used before
  // on this thread.
  [[nodiscard]] TgxResult EncryptRequest(std::string* request, const char* merchant_key, std::string* diagnostics);
  // Opens the sealed reply in place.
  [[nodiscard]] TgxResult DecryptResponse(std::string* reply, const char* merchant_key, std::string* diagnostics);

  // Store the reply, its status and every proof-of-purchase item in the order form.
  [[nodiscard]] TgxResult ParseDirectResponse(COrderForm* form, const std::string& reply, std::string* diagnostics);
  [[nodiscard]] TgxResult ParseSslResponse(COrderForm* form, const std::string& reply, std::string* diagnostics);

  // The gateway URL: the host location, a "/" unless it ends in one, the script, and "/" with the
  // account identifier when it has one. TGX_E_MISSING_HOST_LOCATION without a host location.
  [[nodiscard]] TgxResult GatewayUrl(const char* script, const CMerchant& merchant, std::string* url) const;

 private:
  // Stores the authorisation code for the status and copies the items. A refusal appends the
  // refused reply (when given) as name = value lines.
  [[nodiscard]] TgxResult StoreProofOfPurchase(COrderForm* form, const CMessageBlock& pop, const std::string& status,
                                 const CMessageBlock* refused_reply, std::string* diagnostics);
};

// Order-form and block steps that describe their failure in the diagnostics ("Error reading KEY
// from OrderForm." and the like) and return the inner result. Block lookups are the kit's
// LookupBlockItem.
[[nodiscard]] TgxResult GetOrderText(COrderForm* form, const char* key, std::string* text, std::string* diagnostics);
[[nodiscard]] TgxResult GetOrderNumber(COrderForm* form, const char* key, std::int32_t* number, std::string* diagnostics);
[[nodiscard]] TgxResult PutOrderText(COrderForm* form, const char* key, const char* value, std::string* diagnostics);
[[nodiscard]] TgxResult AddBlockItem(CMessageBlock* block, const char* item, const char* value, const char* kind,
                       std::string* diagnostics);
[[nodiscard]] TgxResult WriteBlockText(const CMessageBlock& block, std::string* text, const char* kind, std::string* diagnostics);
[[nodiscard]] TgxResult ReadBlockText(CMessageBlock* block, const char* text, const char* kind, std::string* diagnostics);

// Appends "\n<kind>:  <text>" for a text that came from the gateway, cut as the kit's diagnostics
// cut reply texts: the shopper sees this line.
void AppendReplyText(std::string* diagnostics, const char* kind, const std::string& text);

// TGX_E_MISSING_MERCHANT_KEY, with "Error reading SETTING from Configuration.", when the key a
// payment is keyed with is empty: the direct request would be sealed under the kit's constants
// alone, the SSL blocks signed under nothing.
[[nodiscard]] TgxResult RequireMerchantKey(const std::string& key, const char* setting, std::string* diagnostics);

}  // namespace cardpipe
