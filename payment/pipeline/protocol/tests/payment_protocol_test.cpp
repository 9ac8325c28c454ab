// The payment protocol against the pipeline's loopback test gateway (tools/pipeline_gateway.py,
// which checks signatures and seals apart from the C++ code): the request blocks and the stored
// request, both exchanges, the reply statuses and items, the direct reply's seal, and failures.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "pipeline/orderform/order_form_keys.h"
#include "pipeline/protocol/pipeline_payment_service.h"
#include "kit/message_block.h"
#include "../src/price_text.h"
#include "support/map_order_form.h"
#include "support/pipeline_gateway.h"

namespace cardpipe {
namespace {

using cardpipe_test::kGatewayMerchantKey;
using cardpipe_test::kGatewaySecret;
using cardpipe_test::MapOrderForm;
using cardpipe_test::PipelineGateway;
using cardpipe_test::RecordedBody;
using cardpipe_test::RecordedRequestLine;
using cardpipe_test::SampleOrder;
using paykit::MB_FORMAT_URLENCODED;
using paykit::MB_REPLACE;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

CMessageBlock read_block(const std::string& text) {
  CMessageBlock block;
  EXPECT_EQ(block.Read(text.c_str(), MB_FORMAT_URLENCODED | MB_REPLACE, nullptr, nullptr), 0) << text;
  return block;
}

std::vector<std::string> names_of(const CMessageBlock& block) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < block.GetCount(); ++i) {
    std::string name;
    EXPECT_EQ(block.GetKey(i, &name), 0);
    names.push_back(name);
  }
  return names;
}

// Splits a request text into its merchant offer and consumer payment blocks.
struct RequestBlocks {
  explicit RequestBlocks(const std::string& request) {
    const CMessageBlock joined = read_block(request);
    EXPECT_EQ(names_of(joined), (std::vector<std::string>{"MO", "CPI"}));
    offer = read_block(joined.LookupText("MO"));
    consumer = read_block(joined.LookupText("CPI"));
  }
  CMessageBlock offer, consumer;
};

class PaymentProtocolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gateway_ = new PipelineGateway(); }
  static void TearDownTestSuite() {
    delete gateway_;
    gateway_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(gateway_->ready()) << "the test gateway did not start";
    service_.SetSetting(paykit::kSettingCurrencyCode, "usd");
    service_.SetSetting(paykit::kSettingCurrencyDigits, "2");
    service_.SetSetting(paykit::kSettingVersion, "QuorvantaOPC 2.0.0.3");
    service_.SetSetting(paykit::kSettingTimeout, "10");
    service_.SetFlag(paykit::kSettingVerifyCertificate, 0);
  }

  TgxResult pay(int type, const std::string& location, const CMerchant& merchant) {
    service_.SetSetting(paykit::kSettingHostLocation, location.c_str());
    diagnostics_.clear();
    return service_.Pay(type, &form_, merchant, &diagnostics_);
  }
  TgxResult pay_ssl(const std::string& scenario) {
    return pay(kPaymentSsl, gateway_->plain_location(scenario), ssl_merchant_);
  }
  TgxResult pay_direct(const std::string& scenario) {
    return pay(kPaymentDirect, gateway_->plain_location(scenario), direct_merchant_);
  }
  std::string last_request() const { return gateway_->requests().back(); }

  static PipelineGateway* gateway_;
  CPipelinePaymentService service_;
  MapOrderForm form_ = SampleOrder();
  CMerchant ssl_merchant_{"test-tgx", kGatewaySecret, ""};
  CMerchant direct_merchant_{"test-tgx", "", kGatewayMerchantKey};
  std::string diagnostics_;
};

PipelineGateway* PaymentProtocolTest::gateway_ = nullptr;

TEST_F(PaymentProtocolTest, SslPaymentPostsSignedBlocksAndStoresTheProofOfPurchase) {
  service_.SetSetting(paykit::kSettingHostLocation, gateway_->tls_location("approve").c_str());
  ASSERT_EQ(service_.Pay(kPaymentSsl, &form_, ssl_merchant_, &diagnostics_), 0) << diagnostics_;
  EXPECT_EQ(diagnostics_, "");

  const std::string seen = last_request();
  EXPECT_EQ(RecordedRequestLine(seen), "POST /approve/cgi-bin/cardin.cgi/test-tgx HTTP/1.1");
  const RequestBlocks posted(RecordedBody(seen));
  EXPECT_EQ(names_of(posted.offer),
            (std::vector<std::string>{"mo.order-id", "mo.price", "mo.version", "mo.quorvanta-id", "mo.failure-page",
                                      "mo.success-page", "mo.signed-cpi", "mo.sign"}));
  EXPECT_EQ(posted.offer.LookupText("mo.order-id"), "ORD-4711");
  EXPECT_EQ(posted.offer.LookupText("mo.price"), "usd 19.99");
  EXPECT_EQ(posted.offer.LookupText("mo.version"), "QuorvantaOPC 2.0.0.3");
  EXPECT_EQ(posted.offer.LookupText("mo.quorvanta-id"), "test-tgx");
  EXPECT_EQ(posted.offer.LookupText("mo.failure-page"), "#POP#");
  EXPECT_EQ(posted.offer.LookupText("mo.success-page"), "#POP#");
  EXPECT_EQ(posted.offer.LookupText("mo.signed-cpi"), "yes");
  EXPECT_EQ(names_of(posted.consumer),
            (std::vector<std::string>{"cpi.card-number", "cpi.card-exp", "cpi.card-name", "cpi.card-address",
                                      "cpi.card-city", "cpi.card-state", "cpi.card-zip", "cpi.card-country",
                                      "cpi.sign"}));
  EXPECT_EQ(posted.consumer.LookupText("cpi.card-number"), "4111111111111111");
  EXPECT_EQ(posted.consumer.LookupText("cpi.card-exp"), "07/01");
  EXPECT_EQ(posted.consumer.LookupText("cpi.card-address"), "12 St James's Square");

  // The gateway checked both signatures: otherwise it would have refused.
  EXPECT_EQ(form_.at(kKeyAuthCode), "A7Q3X9");
  EXPECT_EQ(form_.at("_payment_pop.status"), "success");
  EXPECT_EQ(form_.at("_payment_pop.auth-code"), "A7Q3X9");
  EXPECT_EQ(form_.at("_payment_pop.order-id"), "ORD-4711");
  EXPECT_EQ(form_.at("_payment_pop.price"), "usd 19.99");
  EXPECT_EQ(form_.at("_payment_pop.merchant-id"), "test-tgx");
  EXPECT_EQ(read_block(form_.at(kKeyPaymentResponse)).LookupText("pop.txn-id"), "T-0001");
}

TEST_F(PaymentProtocolTest, StoredRequestMasksTheCardHoldersItemsButThePostedOneIsWhole) {
  ASSERT_EQ(pay_ssl("approve"), 0) << diagnostics_;
  const RequestBlocks stored(form_.at(kKeyPaymentRequest));
  const RequestBlocks posted(RecordedBody(last_request()));
  EXPECT_EQ(stored.offer.WriteText(MB_FORMAT_URLENCODED, nullptr, nullptr),
            posted.offer.WriteText(MB_FORMAT_URLENCODED, nullptr, nullptr));
  EXPECT_EQ(names_of(stored.consumer), names_of(posted.consumer));
  EXPECT_EQ(stored.consumer.LookupText("cpi.card-number"), "****1111");
  for (const char* item : {"cpi.card-exp", "cpi.card-name", "cpi.card-address", "cpi.card-city", "cpi.card-state",
                           "cpi.card-zip", "cpi.card-country"}) {
    EXPECT_EQ(stored.consumer.LookupText(item), "****") << item;
  }
  EXPECT_EQ(stored.consumer.LookupText("cpi.sign"), posted.consumer.LookupText("cpi.sign"));
  EXPECT_FALSE(contains(form_.at(kKeyPaymentRequest), "4111111111111111"));
  EXPECT_FALSE(contains(form_.at(kKeyPaymentRequest), "Byron"));
}

TEST_F(PaymentProtocolTest, DirectPaymentSealsTheRequestAndOpensTheReply) {
  ASSERT_EQ(pay_direct("approve"), 0) << diagnostics_;
  EXPECT_EQ(diagnostics_, "");
  const std::vector<std::string> requests = gateway_->requests();
  const std::string& seen = requests.back();
  EXPECT_EQ(RecordedRequestLine(seen), "POST /approve/cgi-bin/directcardpayment.cgi/test-tgx HTTP/1.1");

  // Only the three items, the session key in the C library's time form and the thread number.
  const CMessageBlock sealed = read_block(RecordedBody(seen));
  EXPECT_EQ(names_of(sealed), (std::vector<std::string>{"session-key", "mac", "message"}));
  EXPECT_TRUE(std::regex_match(sealed.LookupText("session-key"),
                               std::regex("(Sun|Mon|Tue|Wed|Thu|Fri|Sat) [A-Z][a-z]{2} [ 0-3][0-9] "
                                          "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4} #[0-9]+")))
      << sealed.LookupText("session-key");

  // The gateway opened the whole request; the order form keeps it masked.
  const RequestBlocks opened(gateway_->opened(requests.size() - 1));
  EXPECT_EQ(opened.consumer.LookupText("cpi.card-number"), "4111111111111111");
  EXPECT_EQ(opened.offer.LookupText("mo.signed-cpi"), "no");
  EXPECT_EQ(opened.offer.Exists("mo.sign"), 1);
  EXPECT_EQ(opened.consumer.Exists("cpi.sign"), 1);
  EXPECT_EQ(RequestBlocks(form_.at(kKeyPaymentRequest)).consumer.LookupText("cpi.card-number"), "****1111");

  EXPECT_EQ(form_.at(kKeyAuthCode), "A7Q3X9");
  EXPECT_EQ(form_.at("_payment_pop.txn-id"), "T-0001");
  const CMessageBlock reply = read_block(form_.at(kKeyPaymentResponse));
  EXPECT_EQ(reply.LookupText("gateway"), "pipeline test gateway");
  EXPECT_EQ(read_block(reply.LookupText("POP")).LookupText("pop.status"), "success");
}

TEST_F(PaymentProtocolTest, TwoDirectPaymentsOnOneThreadNeverShareASessionKey) {
  ASSERT_EQ(pay_direct("approve"), 0) << diagnostics_;
  const std::string first = read_block(RecordedBody(last_request())).LookupText("session-key");
  ASSERT_EQ(pay_direct("approve"), 0) << diagnostics_;
  const std::string second = read_block(RecordedBody(last_request())).LookupText("session-key");
  EXPECT_NE(first, second);
}

struct StatusCase {
  const char* scenario;
  int type;
  const char* auth_code;
  bool refusal_line;  // the refused reply shown in the diagnostics
};

class ReplyStatusTest : public PaymentProtocolTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ReplyStatusTest, StatusDecidesTheAuthorisationCode) {
  const StatusCase& c = GetParam();
  ASSERT_EQ(pay(c.type, gateway_->plain_location(c.scenario), c.type == kPaymentSsl ? ssl_merchant_ : direct_merchant_),
            0)
      << diagnostics_;
  EXPECT_EQ(form_.at(kKeyAuthCode), c.auth_code);
  EXPECT_EQ(form_.at("_payment_pop.order-id"), "ORD-4711");
  EXPECT_EQ(contains(diagnostics_, "\nPaymentResponse:  "), c.refusal_line) << diagnostics_;
}

INSTANTIATE_TEST_SUITE_P(Statuses, ReplyStatusTest,
                         ::testing::Values(StatusCase{"duplicate", kPaymentSsl, "DUP", false},
                                           StatusCase{"duplicate", kPaymentDirect, "DUP", false},
                                           StatusCase{"deny", kPaymentSsl, "DENIED", false},
                                           StatusCase{"deny", kPaymentDirect, "DENIED", true}),
                         [](const auto& info) {
                           return std::string(info.param.scenario) + (info.param.type == kPaymentSsl ? "Ssl" : "Direct");
                         });

TEST_F(PaymentProtocolTest, DenialCopiesTheGatewaysErrorMessageAndShowsTheReply) {
  ASSERT_EQ(pay_direct("deny"), 0) << diagnostics_;
  EXPECT_EQ(form_.at(kKeyGatewayErrorMessage), "Card declined: <b>\"insufficient\" funds</b> & more");
  EXPECT_EQ(diagnostics_.rfind("\nPaymentResponse:  \nPOP = ", 0), 0u) << diagnostics_;
  EXPECT_TRUE(contains(diagnostics_, "gateway = pipeline test gateway")) << diagnostics_;
}

TEST_F(PaymentProtocolTest, ReplyItemsNeverOverwriteTheComponentsOwnKeys) {
  for (int type : {kPaymentSsl, kPaymentDirect}) {
    form_ = SampleOrder();
    ASSERT_EQ(pay(type, gateway_->plain_location("forged"), type == kPaymentSsl ? ssl_merchant_ : direct_merchant_), 0)
        << diagnostics_;
    EXPECT_EQ(form_.at(kKeyAuthCode), "DENIED");
    EXPECT_TRUE(contains(form_.at(kKeyPaymentRequest), "MO="));
    EXPECT_NE(form_.at(kKeyPaymentResponse), "forged response");
    EXPECT_EQ(form_.at("_payment_pop.extension"), "later item");  // items added later are still copied
  }
}

TEST_F(PaymentProtocolTest, SuccessWithoutAuthorisationCodeFailsAndWritesNoCode) {
  for (int type : {kPaymentSsl, kPaymentDirect}) {
    form_ = SampleOrder();
    EXPECT_EQ(pay(type, gateway_->plain_location("noauth"), type == kPaymentSsl ? ssl_merchant_ : direct_merchant_),
              paykit::TGX_E_KEY_NOT_FOUND);
    EXPECT_FALSE(form_.has(kKeyAuthCode));
    EXPECT_FALSE(form_.has("_payment_pop.status"));
    EXPECT_TRUE(form_.has(kKeyPaymentResponse));
    EXPECT_EQ(diagnostics_, "\n\nError Message:  Error reading pop.auth-code from ProofOfPurchaseBlock.");
  }
}

TEST_F(PaymentProtocolTest, ProofOfPurchaseWithoutStatusFails) {
  EXPECT_EQ(pay_ssl("nostatus"), paykit::TGX_E_KEY_NOT_FOUND);
  EXPECT_TRUE(contains(diagnostics_, "Error reading pop.status from ProofOfPurchaseBlock.")) << diagnostics_;
  EXPECT_TRUE(contains(diagnostics_, "\nProofOfPurchaseBlock:  pop.order-id=ORD-4711")) << diagnostics_;
  EXPECT_FALSE(form_.has(kKeyAuthCode));

  EXPECT_EQ(pay_direct("nostatus"), paykit::TGX_E_KEY_NOT_FOUND);
  EXPECT_TRUE(contains(diagnostics_, "\nProofOfPurchaseBlock:  \npop.order-id = ORD-4711")) << diagnostics_;
}

TEST_F(PaymentProtocolTest, WrongSecretIsRefusedByTheGatewaysSignatureCheck) {
  const CMerchant wrong("test-tgx", "some-other-word", "");
  ASSERT_EQ(pay(kPaymentSsl, gateway_->plain_location("approve"), wrong), 0) << diagnostics_;
  EXPECT_EQ(form_.at(kKeyAuthCode), "DENIED");
  EXPECT_EQ(form_.at(kKeyGatewayErrorMessage), "request check failed: mo.sign does not verify");
}

struct SealCase {
  const char* scenario;
  TgxResult result;
  const char* diagnostics_start;  // empty: no diagnostics at all
};

class DirectReplySealTest : public PaymentProtocolTest, public ::testing::WithParamInterface<SealCase> {};

TEST_P(DirectReplySealTest, ReplyOpensOnlyUnderItsOwnKeys) {
  const SealCase& c = GetParam();
  EXPECT_EQ(pay_direct(c.scenario), c.result) << diagnostics_;
  // The cipher's error number depends on how the wrong keys garble the padding.
  const std::string seen = std::regex_replace(diagnostics_, std::regex("Error [0-9]+ occurred"), "Error N occurred");
  EXPECT_EQ(seen.substr(0, std::string(c.diagnostics_start).size()), c.diagnostics_start) << diagnostics_;
  if (c.result == 0) {
    EXPECT_EQ(diagnostics_, "");
    EXPECT_EQ(form_.at(kKeyAuthCode), "A7Q3X9");
  } else {
    EXPECT_FALSE(form_.has(kKeyAuthCode));
    EXPECT_TRUE(form_.has(kKeyPaymentRequest));
  }
}

constexpr const char* kDecryptFailure =
    "\n\nError Message:  Error N occurred while decrypting the response that was received from the Tillgate "
    "server. \n\nDiagnostic message:  The response message was most likely encrypted with a different merchant key "
    "at the Tillgate server.  The merchant should verify the merchant key setting in the store. If it is correct, "
    "then the merchant should contact Quorvanta support to verify the Tillgate server configuration.\n"
    "PaymentResponse:  session-key=";

INSTANTIATE_TEST_SUITE_P(
    Seals, DirectReplySealTest,
    ::testing::Values(SealCase{"lf1", 0, ""}, SealCase{"lf2", paykit::TGX_E_DECRYPTING_RESPONSE, kDecryptFailure},
                      SealCase{"badmac", paykit::TGX_E_DECRYPTING_RESPONSE, kDecryptFailure},
                      SealCase{"wrongkey", paykit::TGX_E_DECRYPTING_RESPONSE, kDecryptFailure},
                      SealCase{"garbage", paykit::TGX_E_KEY_NOT_FOUND,
                               "\n\nError Message:  Error reading session-key from PaymentResponse.\n"
                               "PaymentResponse:  this is no sealed block"},
                      SealCase{"nopop", paykit::TGX_E_KEY_NOT_FOUND,
                               "\n\nError Message:  Error reading POP from PaymentResponse.\n"
                               "PaymentResponse:  \ngateway = pipeline test gateway"}),
    [](const auto& info) { return std::string(info.param.scenario); });

TEST_F(PaymentProtocolTest, GatewayErrorStatusBodyIsReadAsTheReply) {
  EXPECT_EQ(pay_ssl("status500"), paykit::TGX_E_KEY_NOT_FOUND);
  EXPECT_TRUE(contains(diagnostics_, "\nProofOfPurchaseBlock:  gateway failure: try later")) << diagnostics_;
  EXPECT_EQ(form_.at(kKeyPaymentResponse), "gateway failure: try later");
}

TEST_F(PaymentProtocolTest, UnreachableGatewayFailsWithTheTransportsCode) {
  for (int type : {kPaymentSsl, kPaymentDirect}) {
    form_ = SampleOrder();
    // Port 9 on loopback: nothing listens there.
    const TgxResult result =
        pay(type, "http://127.0.0.1:9/cgi-bin/", type == kPaymentSsl ? ssl_merchant_ : direct_merchant_);
    EXPECT_LT(result, 0);
    EXPECT_NE(diagnostics_, "");
    EXPECT_TRUE(form_.has(kKeyPaymentRequest));
    EXPECT_FALSE(form_.has(kKeyPaymentResponse));
    EXPECT_FALSE(form_.has(kKeyAuthCode));
  }
}

TEST_F(PaymentProtocolTest, MissingHostLocationFailsAfterTheRequestWasStored) {
  for (int type : {kPaymentSsl, kPaymentDirect}) {
    form_ = SampleOrder();
    EXPECT_EQ(pay(type, "", type == kPaymentSsl ? ssl_merchant_ : direct_merchant_),
              paykit::TGX_E_MISSING_HOST_LOCATION);
    EXPECT_TRUE(form_.has(kKeyPaymentRequest));
    EXPECT_EQ(diagnostics_, "");
  }
}

TEST_F(PaymentProtocolTest, UnknownPaymentTypeIsRefused) {
  EXPECT_EQ(pay(2, gateway_->plain_location("approve"), ssl_merchant_), paykit::TGX_E_INVALIDARG);
  EXPECT_FALSE(form_.has(kKeyPaymentRequest));
}

TEST_F(PaymentProtocolTest, MissingOrderValueEndsTheBuildWithItsCode) {
  for (const char* key : {"order_id", "_total_total", "_cc_number", "bill_to_country"}) {
    form_ = SampleOrder();
    form_.values.erase(key);
    EXPECT_EQ(pay_ssl("approve"), cardpipe_test::kHostReadFailure) << key;
    EXPECT_EQ(diagnostics_, std::string("\n\nError Message:  Error reading ") + key + " from OrderForm.");
    EXPECT_FALSE(form_.has(kKeyPaymentRequest));
  }
}

TEST_F(PaymentProtocolTest, RefusedStoreOfTheRequestEndsThePayment) {
  form_.refused.insert(kKeyPaymentRequest);
  const std::size_t before = gateway_->requests().size();
  EXPECT_EQ(pay_ssl("approve"), cardpipe_test::kHostReadFailure);
  EXPECT_EQ(diagnostics_, "\n\nError Message:  Error writing _payment_payment_request to OrderForm.");
  EXPECT_EQ(gateway_->requests().size(), before);
}

TEST_F(PaymentProtocolTest, RefusedCopyOfOneItemDoesNotStopTheOthers) {
  form_.refused.insert("_payment_pop.price");
  ASSERT_EQ(pay_ssl("approve"), 0);
  EXPECT_EQ(diagnostics_, "\n\nError Message:  Error writing _payment_pop.price to OrderForm.");
  EXPECT_EQ(form_.at("_payment_pop.txn-id"), "T-0001");
}

TEST_F(PaymentProtocolTest, CurrencyDigitsOutsideZeroToNineAreRefused) {
  service_.SetSetting(paykit::kSettingCurrencyDigits, "12");
  EXPECT_EQ(pay_ssl("approve"), paykit::TGX_E_INVALIDARG);
  EXPECT_EQ(diagnostics_, "\n\nError Message:  Error writing mo.price to MerchantOfferBlock.");
}

TEST_F(PaymentProtocolTest, ExpiryTakesTheYearsLastTwoCharacters) {
  for (const auto& [year, expiry] : {std::pair{"2001", "07/01"}, std::pair{"01", "07/01"}, std::pair{"7", "07/7"}}) {
    form_ = SampleOrder();
    form_.values["_cc_expyear"] = year;
    ASSERT_EQ(pay_ssl("approve"), 0) << diagnostics_;
    EXPECT_EQ(RequestBlocks(RecordedBody(last_request())).consumer.LookupText("cpi.card-exp"), expiry) << year;
  }
}

TEST(GatewayUrlTest, ScriptAndAccountFollowTheHostLocation) {
  struct Case {
    const char* host;
    const char* account;
    const char* url;
  };
  for (const Case& c : {Case{"https://gw.example/cgi-bin", "", "https://gw.example/cgi-bin/cardin.cgi"},
                        Case{"https://gw.example/cgi-bin/", "m1", "https://gw.example/cgi-bin/cardin.cgi/m1"},
                        Case{"http://gw.example", "m1", "http://gw.example/cardin.cgi/m1"}}) {
    CPipelinePaymentService service;
    service.SetSetting(paykit::kSettingHostLocation, c.host);
    std::string url;
    ASSERT_EQ(service.GatewayUrl(kSslScript, CMerchant(c.account, "", ""), &url), 0);
    EXPECT_EQ(url, c.url);
  }
  CPipelinePaymentService service;
  std::string url = "untouched";
  EXPECT_EQ(service.GatewayUrl(kDirectScript, CMerchant("m1", "", ""), &url), paykit::TGX_E_MISSING_HOST_LOCATION);
  EXPECT_EQ(url, "untouched");
}

TEST(PriceTextTest, TotalIsWrittenWithTheCurrencyDigits) {
  struct Case {
    std::int32_t total;
    int digits;
    const char* price;
  };
  for (const Case& c : {Case{1999, 2, "usd 19.99"}, Case{1000, 0, "usd 1000"}, Case{1000, 3, "usd 1.000"},
                        Case{5, 2, "usd 0.05"}, Case{0, 2, "usd 0.00"}, Case{-250, 2, "usd -2.50"},
                        Case{2147483647, 9, "usd 2.147483647"}, Case{-2147483647 - 1, 0, "usd -2147483648"},
                        Case{7, 9, "usd 0.000000007"}}) {
    std::string price;
    ASSERT_EQ(FormatPrice("usd", c.total, c.digits, &price), 0);
    EXPECT_EQ(price, c.price);
  }
  std::string price = "untouched";
  EXPECT_EQ(FormatPrice("usd", 1, 10, &price), paykit::TGX_E_INVALIDARG);
  EXPECT_EQ(FormatPrice("usd", 1, -1, &price), paykit::TGX_E_INVALIDARG);
  EXPECT_EQ(price, "untouched");
}

}  // namespace
}  // namespace cardpipe
