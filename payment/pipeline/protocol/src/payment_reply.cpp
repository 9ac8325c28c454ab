// The gateway's reply: the status of the proof of purchase becomes "_payment_auth_code", and its
// items are copied into the order form under "_payment_" and their names.
#include <array>
#include <string_view>

#include "pipeline/orderform/order_form_keys.h"
#include "pipeline/protocol/pipeline_payment_service.h"
#include "kit/diagnostics.h"
#include "protocol_texts.h"

namespace cardpipe {
namespace {

using paykit::TGX_S_OK;

constexpr const char* kItemPop = "POP";
constexpr const char* kItemStatus = "pop.status";
constexpr const char* kItemAuthCode = "pop.auth-code";
constexpr const char* kStatusSuccess = "success";
constexpr const char* kStatusDuplicate = "success-duplicate";

// Reply items whose copies would overwrite what the component itself stores: an item named
// "auth_code" would turn a refusal into an authorisation.
constexpr std::array<std::string_view, 3> kReservedItemNames = {"auth_code", "payment_request", "payment_response"};

std::string as_lines(const CMessageBlock& block) { return block.WriteText(paykit::MB_FORMAT_LINES, nullptr, nullptr); }

bool is_reserved(const std::string& name) {
  for (const std::string_view reserved : kReservedItemNames) {
    if (name == reserved) return true;
  }
  return false;
}

}  // namespace

TgxResult CPipelinePaymentService::StoreProofOfPurchase(COrderForm* form, const CMessageBlock& pop,
                                                        const std::string& status, const CMessageBlock* refused_reply,
                                                        std::string* diagnostics) {
  TgxResult stored;
  if (status == kStatusSuccess) {
    std::string auth_code;
    if (const TgxResult failed = LookupBlockItem(pop, kItemAuthCode, &auth_code, kKindProofOfPurchase, diagnostics);
        failed < 0) {
      return failed;
    }
    stored = PutOrderText(form, kKeyAuthCode, auth_code.c_str(), diagnostics);
  } else if (status == kStatusDuplicate) {
    stored = PutOrderText(form, kKeyAuthCode, kAuthDuplicate, diagnostics);
  } else {
    stored = PutOrderText(form, kKeyAuthCode, kAuthDenied, diagnostics);
    if (refused_reply != nullptr) AppendReplyText(diagnostics, kKindPaymentResponse, as_lines(*refused_reply));
  }
  if (stored < 0) return stored;

  // Every item, those the gateway may add later included; a failed copy does not stop the others.
  for (std::int32_t i = 0; i < pop.GetCount(); ++i) {
    std::string name, value;
    if (pop.GetKey(i, &name) < 0 || is_reserved(name)) continue;
    if (LookupBlockItem(pop, name.c_str(), &value, kKindProofOfPurchase, diagnostics) < 0) continue;
    (void)PutOrderText(form, (kPaymentItemPrefix + name).c_str(), value.c_str(), diagnostics);
  }
  return TGX_S_OK;
}

TgxResult CPipelinePaymentService::ParseDirectResponse(COrderForm* form, const std::string& reply,
                                                       std::string* diagnostics) {
  if (const TgxResult failed = PutOrderText(form, kKeyPaymentResponse, reply.c_str(), diagnostics); failed < 0) {
    return failed;
  }
  CMessageBlock block;
  if (const TgxResult failed = ReadBlockText(&block, reply.c_str(), kKindPaymentResponse, diagnostics); failed < 0) {
    AppendReplyText(diagnostics, kKindPaymentResponse, reply);
    return failed;
  }
  std::string pop_text;
  if (const TgxResult failed = LookupBlockItem(block, kItemPop, &pop_text, kKindPaymentResponse, diagnostics);
      failed < 0) {
    AppendReplyText(diagnostics, kKindPaymentResponse, as_lines(block));
    return failed;
  }
  CMessageBlock pop;
  if (const TgxResult failed = ReadBlockText(&pop, pop_text.c_str(), kKindProofOfPurchase, diagnostics);
      failed < 0) {
    AppendReplyText(diagnostics, kKindProofOfPurchase, pop_text);
    return failed;
  }
  std::string status;
  if (const TgxResult failed = LookupBlockItem(pop, kItemStatus, &status, kKindProofOfPurchase, diagnostics);
      failed < 0) {
    AppendReplyText(diagnostics, kKindProofOfPurchase, as_lines(pop));
    return failed;
  }
  return StoreProofOfPurchase(form, pop, status, &block, diagnostics);
}

TgxResult CPipelinePaymentService::ParseSslResponse(COrderForm* form, const std::string& reply,
                                                    std::string* diagnostics) {
  if (const TgxResult failed = PutOrderText(form, kKeyPaymentResponse, reply.c_str(), diagnostics); failed < 0) {
    return failed;
  }
  CMessageBlock pop;
  if (const TgxResult failed = ReadBlockText(&pop, reply.c_str(), kKindProofOfPurchase, diagnostics); failed < 0) {
    AppendReplyText(diagnostics, kKindProofOfPurchase, reply);
    return failed;
  }
  std::string status;
  if (const TgxResult failed = LookupBlockItem(pop, kItemStatus, &status, kKindProofOfPurchase, diagnostics);
      failed < 0) {
    AppendReplyText(diagnostics, kKindProofOfPurchase, reply);
    return failed;
  }
  // A refused SSL payment adds no line of its own.
  return StoreProofOfPurchase(form, pop, status, nullptr, diagnostics);
}

}  // namespace cardpipe
