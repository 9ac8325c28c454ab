// The payment request: merchant offer and consumer payment blocks from the order form, joined
// into one URL-encoded request block.
#include <cstring>

#include "pipeline/orderform/order_form_keys.h"
#include "pipeline/protocol/pipeline_payment_service.h"
#include "kit/diagnostics.h"
#include "kit/secret_masking.h"
#include "price_text.h"
#include "protocol_texts.h"

namespace cardpipe {
namespace {

using paykit::AppendDiagnostic;

constexpr const char* kPopPage = "#POP#";
constexpr const char* kCardItemPrefix = "cpi.card-";
constexpr const char* kCardNumberItem = "cpi.card-number";

// "07" and "2001" give "07/01"; a year shorter than two characters is taken whole.
std::string expiry_text(const std::string& month, const std::string& year) {
  return month + "/" + (year.size() > 2 ? year.substr(year.size() - 2) : year);
}

TgxResult add_items(CMessageBlock* block, std::initializer_list<std::pair<const char*, std::string>> items,
                    const char* kind, std::string* diagnostics) {
  for (const auto& [name, value] : items) {
    if (const TgxResult failed = AddBlockItem(block, name, value.c_str(), kind, diagnostics); failed < 0) {
      return failed;
    }
  }
  return paykit::TGX_S_OK;
}

TgxResult sign_block(CMessageBlock* block, const char* prefix, const char* item, const CMerchant& merchant,
                     const char* kind, std::string* diagnostics) {
  const TgxResult result = block->Sign(prefix, merchant.secret().c_str(), item);
  if (result < 0) AppendDiagnostic(diagnostics, kFrameError, kTextErrorSigning, kind);
  return result;
}

// The card number's last four characters after "****"; "****" alone for a number that short.
std::string masked_card_number(const std::string& number) {
  return number.size() > 4 ? paykit::kMaskedValue + number.substr(number.size() - 4) : paykit::kMaskedValue;
}

// The consumer block as the order form keeps it: the card holder's items masked, in their order.
TgxResult masked_consumer_block(const CMessageBlock& block, CMessageBlock* masked) {
  for (std::int32_t i = 0; i < block.GetCount(); ++i) {
    std::string name, value;
    if (const TgxResult failed = block.GetKey(i, &name); failed < 0) return failed;
    if (const TgxResult failed = block.Lookup(name.c_str(), &value); failed < 0) return failed;
    if (name == kCardNumberItem) {
      value = masked_card_number(value);
    } else if (name.compare(0, std::strlen(kCardItemPrefix), kCardItemPrefix) == 0) {
      value = paykit::kMaskedValue;
    }
    if (const TgxResult failed = masked->Add(name.c_str(), value.c_str()); failed < 0) return failed;
  }
  return paykit::TGX_S_OK;
}

// The request block of the two block texts, written URL-encoded.
TgxResult join_blocks(const CMessageBlock& offer, const CMessageBlock& consumer, std::string* request,
                      std::string* diagnostics) {
  std::string offer_text, consumer_text;
  if (const TgxResult failed = WriteBlockText(offer, &offer_text, kKindMerchantOffer, diagnostics); failed < 0) {
    return failed;
  }
  if (const TgxResult failed = WriteBlockText(consumer, &consumer_text, kKindConsumerPayment, diagnostics);
      failed < 0) {
    return failed;
  }
  CMessageBlock joined;
  if (const TgxResult failed =
          add_items(&joined, {{"MO", offer_text}, {"CPI", consumer_text}}, kKindPaymentRequest, diagnostics);
      failed < 0) {
    return failed;
  }
  return WriteBlockText(joined, request, kKindPaymentRequest, diagnostics);
}

}  // namespace

TgxResult CPipelinePaymentService::BuildOfferBlock(COrderForm* form, const CMerchant& merchant,
                                                   CMessageBlock* block, std::string* diagnostics, bool sign) {
  std::string order_id;
  std::int32_t total = 0;
  if (const TgxResult failed = GetOrderText(form, kKeyOrderId, &order_id, diagnostics); failed < 0) return failed;
  if (const TgxResult failed = GetOrderNumber(form, kKeyTotal, &total, diagnostics); failed < 0) return failed;
  std::string price;
  if (const TgxResult failed = FormatPrice(settings().currency_code, total, settings().currency_digits, &price);
      failed < 0) {
    AppendDiagnostic(diagnostics, kFrameError, kTextErrorWriting, "mo.price", kKindMerchantOffer);
    return failed;
  }
  if (const TgxResult failed = add_items(block,
                                         {{"mo.order-id", order_id},
                                          {"mo.price", price},
                                          {"mo.version", settings().version},
                                          {"mo.quorvanta-id", merchant.account_id()},
                                          {"mo.failure-page", kPopPage},
                                          {"mo.success-page", kPopPage},
                                          {"mo.signed-cpi", sign ? "yes" : "no"}},
                                         kKindMerchantOffer, diagnostics);
      failed < 0) {
    return failed;
  }
  return sign ? sign_block(block, "mo", "mo.sign", merchant, kKindMerchantOffer, diagnostics) : paykit::TGX_S_OK;
}

TgxResult CPipelinePaymentService::BuildConsumerBlock(COrderForm* form, const CMerchant& merchant,
                                                      CMessageBlock* block, std::string* diagnostics, bool sign) {
  std::string number, month, year, name, street, city, state, zip, country;
  for (const auto& [key, value] : {std::pair{kKeyCardNumber, &number}, std::pair{kKeyCardExpMonth, &month},
                                   std::pair{kKeyCardExpYear, &year}, std::pair{kKeyBillToName, &name},
                                   std::pair{kKeyBillToStreet, &street}, std::pair{kKeyBillToCity, &city},
                                   std::pair{kKeyBillToState, &state}, std::pair{kKeyBillToZip, &zip},
                                   std::pair{kKeyBillToCountry, &country}}) {
    if (const TgxResult failed = GetOrderText(form, key, value, diagnostics); failed < 0) return failed;
  }
  if (const TgxResult failed = add_items(block,
                                         {{"cpi.card-number", number},
                                          {"cpi.card-exp", expiry_text(month, year)},
                                          {"cpi.card-name", name},
                                          {"cpi.card-address", street},
                                          {"cpi.card-city", city},
                                          {"cpi.card-state", state},
                                          {"cpi.card-zip", zip},
                                          {"cpi.card-country", country}},
                                         kKindConsumerPayment, diagnostics);
      failed < 0) {
    return failed;
  }
  return sign ? sign_block(block, "cpi", "cpi.sign", merchant, kKindConsumerPayment, diagnostics)
              : paykit::TGX_S_OK;
}

TgxResult CPipelinePaymentService::BuildRequest(COrderForm* form, const CMerchant& merchant, std::string* request,
                                                std::string* diagnostics, bool sign) {
  CMessageBlock offer, consumer;
  if (const TgxResult failed = BuildOfferBlock(form, merchant, &offer, diagnostics, sign); failed < 0) return failed;
  if (const TgxResult failed = BuildConsumerBlock(form, merchant, &consumer, diagnostics, sign); failed < 0) {
    return failed;
  }
  std::string whole;
  if (const TgxResult failed = join_blocks(offer, consumer, &whole, diagnostics); failed < 0) return failed;

  // The order form outlives the payment, so it never keeps the card holder's data in clear.
  CMessageBlock masked;
  std::string kept;
  if (const TgxResult failed = masked_consumer_block(consumer, &masked); failed < 0) {
    AppendDiagnostic(diagnostics, kFrameError, kTextErrorEncoding, kKindConsumerPayment);
    return failed;
  }
  if (const TgxResult failed = join_blocks(offer, masked, &kept, diagnostics); failed < 0) return failed;
  if (const TgxResult failed = PutOrderText(form, kKeyPaymentRequest, kept.c_str(), diagnostics); failed < 0) {
    return failed;
  }
  *request = std::move(whole);
  return paykit::TGX_S_OK;
}

}  // namespace cardpipe
