// The order-form keys of the payment components: what they read and write, and the three lists
// they declare to the pipeline.
#pragma once

#include <array>

namespace cardpipe {

// Read.
constexpr const char* kKeyAuthCode = "_payment_auth_code";
constexpr const char* kKeyPaymentMethod = "_payment_method";
constexpr const char* kKeyOrderId = "order_id";
constexpr const char* kKeyTotal = "_total_total";
constexpr const char* kKeyCardNumber = "_cc_number";
constexpr const char* kKeyCardExpMonth = "_cc_expmonth";
constexpr const char* kKeyCardExpYear = "_cc_expyear";
constexpr const char* kKeyBillToName = "bill_to_name";
constexpr const char* kKeyBillToStreet = "bill_to_street";
constexpr const char* kKeyBillToCity = "bill_to_city";
constexpr const char* kKeyBillToState = "bill_to_state";
constexpr const char* kKeyBillToZip = "bill_to_zip";
constexpr const char* kKeyBillToCountry = "bill_to_country";
constexpr const char* kKeyGatewayErrorMessage = "_payment_pop.error-message";

// Written.
constexpr const char* kKeyPaymentRequest = "_payment_payment_request";
constexpr const char* kKeyPaymentResponse = "_payment_payment_response";
constexpr const char* kPaymentItemPrefix = "_payment_";  // before each proof-of-purchase item's name
constexpr const char* kKeyPurchaseErrors = "_Purchase_Errors";

// The values of "_payment_auth_code" other than an authorisation code.
constexpr const char* kAuthDuplicate = "DUP";
constexpr const char* kAuthDenied = "DENIED";

// The message the host's message manager gives for a failed payment.
constexpr const char* kMessageBadPayment = "pur_badpayment";

// Declared to the pipeline.
constexpr std::array<const char*, 13> kDirectValuesRead = {
    "bill_to_name", "bill_to_street", "bill_to_city", "bill_to_state", "bill_to_zip",
    "bill_to_country", "_cc_number", "_cc_expmonth", "_cc_expyear", "order_id",
    "_payment_auth_code", "_payment_method", "_total_total"};
constexpr std::array<const char*, 16> kSslValuesRead = {
    "bill_to_name", "bill_to_street", "bill_to_city", "bill_to_state", "bill_to_zip", "bill_to_country",
    "bill_to_phone", "cc_name", "cc_type", "_cc_number", "_cc_expmonth", "_cc_expyear",
    "order_id", "_payment_auth_code", "_payment_method", "_total_total"};
constexpr std::array<const char*, 19> kValuesWritten = {
    "_payment_auth_code", "_payment_payment_request", "_payment_payment_response", "_payment_pop.auth-code",
    "_payment_pop.avs-code", "_payment_pop.customer-id", "_payment_pop.error-code", "_payment_pop.merchant-id",
    "_payment_pop.order-id", "_payment_pop.order-valid-till", "_payment_pop.payload", "_payment_pop.price",
    "_payment_pop.product-descr", "_payment_pop.ref-code", "_payment_pop.sale-date", "_payment_pop.sign",
    "_payment_pop.status", "_payment_pop.txn-id", "_Purchase_Errors"};

}  // namespace cardpipe
