// Order-form and block steps with their diagnostics lines.
#include "pipeline/protocol/pipeline_payment_service.h"
#include "kit/diagnostics.h"
#include "protocol_texts.h"

namespace cardpipe {

using paykit::AppendDiagnostic;

void AppendReplyText(std::string* diagnostics, const char* kind, const std::string& text) {
  const std::string shown = paykit::ReplyExcerpt(text);
  paykit::AppendDiagnosticText(diagnostics, paykit::FormatText(kLineKindAndText, kind, shown.c_str()));
}

TgxResult RequireMerchantKey(const std::string& key, const char* setting, std::string* diagnostics) {
  if (!key.empty()) return paykit::TGX_S_OK;
  AppendDiagnostic(diagnostics, kFrameError, kTextErrorReading, setting, kSourceConfiguration);
  return paykit::TGX_E_MISSING_MERCHANT_KEY;
}

TgxResult GetOrderText(COrderForm* form, const char* key, std::string* text, std::string* diagnostics) {
  const TgxResult result = form->GetText(key, text);
  if (result < 0) AppendDiagnostic(diagnostics, kFrameError, kTextErrorReading, key, kKindOrderForm);
  return result;
}

TgxResult GetOrderNumber(COrderForm* form, const char* key, std::int32_t* number, std::string* diagnostics) {
  const TgxResult result = form->GetNumber(key, number);
  if (result < 0) AppendDiagnostic(diagnostics, kFrameError, kTextErrorReading, key, kKindOrderForm);
  return result;
}

TgxResult PutOrderText(COrderForm* form, const char* key, const char* value, std::string* diagnostics) {
  const TgxResult result = form->PutText(key, value);
  if (result < 0) AppendDiagnostic(diagnostics, kFrameError, kTextErrorWriting, key, kKindOrderForm);
  return result;
}

TgxResult AddBlockItem(CMessageBlock* block, const char* item, const char* value, const char* kind,
                       std::string* diagnostics) {
  const TgxResult result = block->Add(item, value);
  if (result < 0) AppendDiagnostic(diagnostics, kFrameError, kTextErrorWriting, item, kind);
  return result;
}

TgxResult WriteBlockText(const CMessageBlock& block, std::string* text, const char* kind, std::string* diagnostics) {
  std::string written;
  const TgxResult result = block.Write(&written, paykit::MB_FORMAT_URLENCODED, nullptr, nullptr);
  if (result < 0) {
    AppendDiagnostic(diagnostics, kFrameError, kTextErrorEncoding, kind);
  } else {
    *text = std::move(written);
  }
  return result;
}

TgxResult ReadBlockText(CMessageBlock* block, const char* text, const char* kind, std::string* diagnostics) {
  const TgxResult result = block->Read(text, paykit::MB_FORMAT_URLENCODED, nullptr, nullptr);
  if (result < 0) AppendDiagnostic(diagnostics, kFrameError, kTextErrorDecoding, kind);
  return result;
}

}  // namespace cardpipe
