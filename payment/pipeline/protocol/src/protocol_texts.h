// The texts of the payment protocol's diagnostics: the block kinds they name, the frames and the
// messages. The store shows them to the shopper, so they stay exactly as merchants know them.
#pragma once

namespace cardpipe {

// Block kinds.
constexpr const char* kKindMerchantOffer = "MerchantOfferBlock";
constexpr const char* kKindConsumerPayment = "ConsumerPaymentBlock";
constexpr const char* kKindPaymentRequest = "PaymentRequest";
constexpr const char* kKindOrderForm = "OrderForm";
constexpr const char* kKindProofOfPurchase = "ProofOfPurchaseBlock";
constexpr const char* kKindPaymentResponse = "PaymentResponse";

// Where a component's own settings are read from, and the two keys that key a payment.
constexpr const char* kSourceConfiguration = "Configuration";
constexpr const char* kSettingMerchantKey = "MerchantKey";
constexpr const char* kSettingSecret = "Secret";

// Frames, each holding one message in its "%s".
constexpr const char* kFrameError = "\n\nError Message:  %s";
constexpr const char* kFrameDiagnosticMessage = " \n\nDiagnostic message:  %s";

// Messages.
constexpr const char* kTextErrorWriting = "Error writing %s to %s.";
constexpr const char* kTextErrorSigning = "Error signing %s.";
constexpr const char* kTextErrorEncoding = "Error enoding %s.";
constexpr const char* kTextErrorReading = "Error reading %s from %s.";
constexpr const char* kTextErrorDecoding = "Error decoding %s.";
constexpr const char* kTextErrorDecrypting =
    "Error %ld occurred while decrypting the response that was received from the Tillgate server.";
constexpr const char* kTextDifferentMerchantKey =
    "The response message was most likely encrypted with a different merchant key at the Tillgate server.  The "
    "merchant should verify the merchant key setting in the store. If it is correct, then the merchant should "
    "contact Quorvanta support to verify the Tillgate server configuration.";
constexpr const char* kTextErrorEncrypting =
    "Error %ld occurred while encrypting the request to be sent to the Tillgate server.";

// A block or text shown after its kind: "\n<kind>:  <text>".
constexpr const char* kLineKindAndText = "\n%s:  %s";

}  // namespace cardpipe
