// The two payment components in both builds, made from their modules and run on orders through the
// pipeline stand-in's runner against the loopback test gateway: authorisations, duplicates,
// denials and failures with what the shopper sees, the orders a component leaves alone, the
// transaction vote of cardpipemts, the declared key lists and the settings' defaults.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "orderpipe/component_host.h"
#include "orderpipe/order_form.h"
#include "orderpipe/runner.h"
#include "kit/diagnostics.h"
#include "kit/message_block.h"
#include "platform/com/safearray.h"
#include "support/pipeline_environment.h"
#include "support/pipeline_gateway.h"

namespace cardpipe_test {
namespace {

using namespace platform::com;
using orderpipe::OrderFile;
using orderpipe::RunOutcome;
using orderpipe::TextPairs;

constexpr const char* kBadPaymentText = "Your payment could not be authorized.";

struct Component {
  const char* module;
  CLSID clsid;
  bool direct;
  const char* version;
};

const Component kPlainDirectComponent{"cardpipe.so", kPlainDirect, true, "QuorvantaOPC 2.0.0.3"};
const Component kPlainSslComponent{"cardpipe.so", kPlainSsl, false, "QuorvantaOPC 2.0.0.3"};
const Component kMtsDirectComponent{"cardpipemts.so", kMtsDirect, true, "QuorvantaMtsOPC 2.0.0.3"};
const Component kMtsSslComponent{"cardpipemts.so", kMtsSsl, false, "QuorvantaMtsOPC 2.0.0.3"};

TextPairs sample_order() {
  return {{"order_id", "ORD-4711"},       {"_total_total", "1999"},
          {"_cc_number", "4111111111111111"}, {"_cc_expmonth", "07"},
          {"_cc_expyear", "2001"},        {"bill_to_name", "Ada Byron"},
          {"bill_to_street", "12 St James's Square"}, {"bill_to_city", "London"},
          {"bill_to_state", "LN"},        {"bill_to_zip", "SW1Y 4JH"},
          {"bill_to_country", "GB"}};
}

std::string text_of(const RunOutcome& outcome, const char* name) {
  if (!outcome.order) return "<no order>";
  const VARIANT* value = outcome.order->find(name);
  return value ? orderpipe::ValueText(*value) : "<absent>";
}

std::vector<std::string> errors_of(const RunOutcome& outcome) {
  return outcome.order ? orderpipe::PurchaseErrors(*outcome.order.get()) : std::vector<std::string>{"<no order>"};
}

class CreditPaymentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gateway_ = new PipelineGateway(); }
  static void TearDownTestSuite() {
    delete gateway_;
    gateway_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(gateway_->ready()) << "the test gateway did not start"; }

  // The settings of a component pointed at a scenario of the test gateway.
  static TextPairs settings_for(const Component& component, const std::string& scenario) {
    if (component.direct) {
      return {{"HostLocation", gateway_->plain_location(scenario)}, {"MerchantKey", kGatewayMerchantKey},
              {"Timeout", "60"}};
    }
    return {{"HostLocation", gateway_->tls_location(scenario)}, {"Secret", kGatewaySecret},
            {"VerifyTillgateCertificate", "0"}};
  }

  RunOutcome run(const Component& component, const TextPairs& settings, const TextPairs& order,
                 bool in_transaction = false) {
    OrderFile file{order, {{"pur_badpayment", kBadPaymentText}}, settings};
    RunOutcome outcome;
    std::string error;
    orderpipe::RunOptions options;
    options.module_path = BinaryPath(component.module);
    options.clsid = component.clsid;
    options.in_transaction = in_transaction;
    EXPECT_TRUE(orderpipe::RunComponent(options, file, &outcome, &error))
        << error;
    return outcome;
  }
  RunOutcome run(const Component& component, const std::string& scenario, bool in_transaction = false) {
    return run(component, settings_for(component, scenario), sample_order(), in_transaction);
  }

  std::size_t recorded() const { return gateway_->requests().size(); }

  static PipelineGateway* gateway_;
  TestEnvironment environment_;
};

PipelineGateway* CreditPaymentTest::gateway_ = nullptr;

class EveryComponentTest : public CreditPaymentTest, public ::testing::WithParamInterface<Component> {};

TEST_P(EveryComponentTest, AuthorisesACardAndStoresTheProofOfPurchase) {
  const Component& c = GetParam();
  const RunOutcome outcome = run(c, "approve");
  EXPECT_EQ(outcome.result, S_OK);
  EXPECT_EQ(outcome.error_level, 1);
  EXPECT_EQ(text_of(outcome, "_payment_auth_code"), "A7Q3X9");
  EXPECT_EQ(text_of(outcome, "_payment_pop.status"), "success");
  EXPECT_EQ(text_of(outcome, "_payment_pop.auth-code"), "A7Q3X9");
  EXPECT_EQ(text_of(outcome, "_payment_pop.order-id"), "ORD-4711");
  EXPECT_EQ(text_of(outcome, "_payment_pop.price"), "usd 19.99");
  EXPECT_EQ(text_of(outcome, "_payment_pop.merchant-id"), "test-tgx");
  EXPECT_EQ(errors_of(outcome), std::vector<std::string>{});

  // The stored request names the build in mo.version and keeps no card data in clear.
  paykit::CMessageBlock request, offer, consumer;
  ASSERT_EQ(request.Read(text_of(outcome, "_payment_payment_request").c_str(), paykit::MB_REPLACE, nullptr, nullptr),
            0);
  EXPECT_EQ(offer.Read(request.LookupText("MO").c_str(), paykit::MB_REPLACE, nullptr, nullptr), 0);
  EXPECT_EQ(consumer.Read(request.LookupText("CPI").c_str(), paykit::MB_REPLACE, nullptr, nullptr), 0);
  EXPECT_EQ(offer.LookupText("mo.version"), c.version);
  EXPECT_EQ(offer.LookupText("mo.signed-cpi"), c.direct ? "no" : "yes");
  EXPECT_EQ(consumer.LookupText("cpi.card-number"), "****1111");

  const std::string request_line = RecordedRequestLine(gateway_->requests().back());
  EXPECT_EQ(request_line, std::string("POST /approve/cgi-bin/") + (c.direct ? "directcardpayment.cgi" : "cardin.cgi") +
                              "/test-tgx HTTP/1.1");
}

TEST_P(EveryComponentTest, DuplicateIsAuthorisedAsDup) {
  const RunOutcome outcome = run(GetParam(), "duplicate");
  EXPECT_EQ(outcome.result, S_OK);
  EXPECT_EQ(outcome.error_level, 1);
  EXPECT_EQ(text_of(outcome, "_payment_auth_code"), "DUP");
  EXPECT_EQ(errors_of(outcome), std::vector<std::string>{});
}

TEST_P(EveryComponentTest, DenialShowsTheStoresMessageAndTheGatewaysTextEscaped) {
  const Component& c = GetParam();
  const RunOutcome outcome = run(c, "deny");
  EXPECT_EQ(outcome.result, S_FALSE);
  EXPECT_EQ(outcome.error_level, 3);
  EXPECT_EQ(text_of(outcome, "_payment_auth_code"), "DENIED");
  const std::vector<std::string> errors = errors_of(outcome);
  ASSERT_EQ(errors.size(), c.direct ? 3u : 2u);
  EXPECT_EQ(errors[0], kBadPaymentText);
  EXPECT_EQ(errors[1], "Card declined: &lt;b&gt;&quot;insufficient&quot; funds&lt;/b&gt; &amp; more");
  if (c.direct) {
    // The refused reply, escaped, its line feeds as HTML breaks.
    EXPECT_EQ(errors[2].rfind("PaymentResponse:  <BR>POP = pop.status=denied&amp;", 0), 0u) << errors[2];
    EXPECT_NE(errors[2].find("<BR>gateway = pipeline test gateway"), std::string::npos) << errors[2];
    EXPECT_EQ(errors[2].find('\n'), std::string::npos);
  }
}

TEST_P(EveryComponentTest, ForgedAuthorisationItemInAReplyLeavesTheDenial) {
  const RunOutcome outcome = run(GetParam(), "forged");
  EXPECT_EQ(outcome.error_level, 3);
  EXPECT_EQ(text_of(outcome, "_payment_auth_code"), "DENIED");
  EXPECT_EQ(text_of(outcome, "_payment_pop.extension"), "later item");
}

TEST_P(EveryComponentTest, UnreachableGatewayFails) {
  const Component& c = GetParam();
  TextPairs settings = settings_for(c, "approve");
  settings[0].second = c.direct ? "http://127.0.0.1:9/cgi-bin/" : "https://127.0.0.1:9/cgi-bin/";
  const RunOutcome outcome = run(c, settings, sample_order());
  EXPECT_EQ(outcome.result, S_FALSE);
  EXPECT_EQ(outcome.error_level, 3);
  EXPECT_EQ(text_of(outcome, "_payment_auth_code"), "<absent>");
  const std::vector<std::string> errors = errors_of(outcome);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], kBadPaymentText);
  EXPECT_NE(errors[1].find("Internet Session Message:"), std::string::npos) << errors[1];
}

TEST_P(EveryComponentTest, EmptyHostLocationFailsAfterStoringTheRequest) {
  const Component& c = GetParam();
  TextPairs settings = settings_for(c, "approve");
  settings[0].second = "";
  const RunOutcome outcome = run(c, settings, sample_order());
  EXPECT_EQ(outcome.result, S_FALSE);
  EXPECT_EQ(outcome.error_level, 3);
  EXPECT_NE(text_of(outcome, "_payment_payment_request"), "<absent>");
  EXPECT_EQ(errors_of(outcome), std::vector<std::string>{kBadPaymentText});
}

TEST_P(EveryComponentTest, EmptyKeyRefusedBeforeAnythingIsSent) {
  const Component& c = GetParam();
  TextPairs settings = settings_for(c, "approve");
  settings[1].second = "";
  const std::size_t before = recorded();
  const RunOutcome outcome = run(c, settings, sample_order());
  EXPECT_EQ(outcome.result, S_FALSE);
  EXPECT_EQ(outcome.error_level, 3);
  const std::string line = std::string("Error Message:  Error reading ") + (c.direct ? "MerchantKey" : "Secret") +
                           " from Configuration.";
  EXPECT_EQ(errors_of(outcome), (std::vector<std::string>{kBadPaymentText, line}));
  EXPECT_EQ(text_of(outcome, "_payment_payment_request"), "<absent>");
  EXPECT_EQ(recorded(), before) << "a request reached the gateway";
}

TEST_P(EveryComponentTest, EmptyReplyFails) {
  const RunOutcome outcome = run(GetParam(), "empty");
  EXPECT_EQ(outcome.result, S_FALSE);
  EXPECT_EQ(outcome.error_level, 3);
  EXPECT_EQ(text_of(outcome, "_payment_auth_code"), "<absent>");
  EXPECT_EQ(errors_of(outcome).at(0), kBadPaymentText);
}

// What the shopper sees of a reply at the kit's limit and of one over it stays a few lines long.
TEST_P(EveryComponentTest, RepliesAtAndOverTheLimitShowTheShopperLittle) {
  struct Case {
    const char* scenario;
    const char* shown;
  } cases[] = {
      {"atcap", ":  xxxxxxxxxx"},
      {"overcap", "The response from the server is longer than 1048576 bytes."},
  };
  for (const Case& k : cases) {
    const RunOutcome outcome = run(GetParam(), k.scenario);
    EXPECT_EQ(outcome.error_level, 3) << k.scenario;
    const std::vector<std::string> errors = errors_of(outcome);
    ASSERT_EQ(errors.size(), 2u) << k.scenario;
    EXPECT_EQ(errors[0], kBadPaymentText);
    EXPECT_NE(errors[1].find(k.shown), std::string::npos) << k.scenario << ": " << errors[1];
    EXPECT_LT(errors[1].size(), 2 * paykit::kReplyExcerptLength) << k.scenario;
  }
  const RunOutcome at_limit = run(GetParam(), "atcap");
  const std::string excerpt = std::string(paykit::kReplyExcerptLength, 'x') + "...";
  EXPECT_NE(errors_of(at_limit).at(1).find(excerpt), std::string::npos);
}

TEST_P(EveryComponentTest, LongGatewayMessageIsShownCut) {
  const RunOutcome outcome = run(GetParam(), "longdeny");
  EXPECT_EQ(outcome.error_level, 3);
  EXPECT_EQ(text_of(outcome, "_payment_auth_code"), "DENIED");
  const std::vector<std::string> errors = errors_of(outcome);
  ASSERT_GE(errors.size(), 2u);
  EXPECT_EQ(errors[1], std::string(paykit::kReplyExcerptLength, 'e') + "...");
  for (const std::string& error : errors) EXPECT_LT(error.size(), 4 * paykit::kReplyExcerptLength);
}

struct ApplyCase {
  const char* name;
  const char* apply_when;
  const char* method;
  const char* order_method;  // null: no "_payment_method"
  const char* auth_code;     // null: no "_payment_auth_code"
  bool pays;
};

class ApplyWhenTest : public CreditPaymentTest,
                      public ::testing::WithParamInterface<std::tuple<Component, ApplyCase>> {};

TEST_P(ApplyWhenTest, OrdersTheComponentLeavesAlonePassWithoutAPayment) {
  const auto& [component, c] = GetParam();
  TextPairs settings = settings_for(component, "approve");
  settings.insert(settings.end(), {{"ApplyWhen", c.apply_when}, {"Method", c.method}});
  TextPairs order = sample_order();
  if (c.order_method) order.emplace_back("_payment_method", c.order_method);
  if (c.auth_code) order.emplace_back("_payment_auth_code", c.auth_code);
  const std::size_t before = recorded();
  const RunOutcome outcome = run(component, settings, order);
  EXPECT_EQ(outcome.result, S_OK);
  EXPECT_EQ(outcome.error_level, 1);
  EXPECT_EQ(recorded(), before + (c.pays ? 1 : 0));
  EXPECT_EQ(text_of(outcome, "_payment_auth_code"), c.pays ? "A7Q3X9" : (c.auth_code ? c.auth_code : "<absent>"));
  EXPECT_EQ(errors_of(outcome), std::vector<std::string>{});
}

const ApplyCase kApplyCases[] = {
    {"AlreadyAuthorised", "2", "", nullptr, "OLD-1", false},
    {"EmptyAuthorisationCode", "2", "", nullptr, "", true},
    {"MethodEqual", "0", "visa", "visa", nullptr, true},
    {"MethodDiffersInCase", "0", "visa", "VISA", nullptr, false},
    {"MethodMissing", "0", "visa", nullptr, nullptr, false},
    {"AnyMethodMissing", "1", "visa", nullptr, nullptr, false},
    {"AnyMethodEmpty", "1", "visa", "", nullptr, true},
    {"UnknownValueAlways", "5", "visa", nullptr, nullptr, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ApplyWhenTest,
                         ::testing::Combine(::testing::Values(kPlainDirectComponent, kPlainSslComponent),
                                            ::testing::ValuesIn(kApplyCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).direct ? "Direct" : "Ssl") +
                                  std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Builds, EveryComponentTest,
                         ::testing::Values(kPlainDirectComponent, kPlainSslComponent, kMtsDirectComponent,
                                           kMtsSslComponent),
                         [](const auto& info) {
                           return std::string(info.param.module[8] == 'm' ? "Mts" : "Plain") +
                                  (info.param.direct ? "Direct" : "Ssl");
                         });

TEST_F(CreditPaymentTest, DirectDiagnosticsLoseLeadingSpaceAndShowLineFeedsAsBreaks) {
  const RunOutcome outcome = run(kPlainDirectComponent, "nopop");
  EXPECT_EQ(outcome.error_level, 3);
  EXPECT_EQ(errors_of(outcome),
            (std::vector<std::string>{kBadPaymentText,
                                      "Error Message:  Error reading POP from PaymentResponse.<BR>PaymentResponse:  "
                                      "<BR>gateway = pipeline test gateway"}));
}

TEST_F(CreditPaymentTest, SslDiagnosticsKeepTheirLineFeeds) {
  const RunOutcome outcome = run(kPlainSslComponent, "nostatus");
  EXPECT_EQ(outcome.error_level, 3);
  const std::vector<std::string> errors = errors_of(outcome);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1].rfind("Error Message:  Error reading pop.status from ProofOfPurchaseBlock.\n"
                            "ProofOfPurchaseBlock:  pop.order-id=ORD-4711&amp;",
                            0),
            0u)
      << errors[1];
}

TEST_F(CreditPaymentTest, SuccessWithDiagnosticsStillShowsThem) {
  for (const Component& c : {kPlainDirectComponent, kPlainSslComponent}) {
    TextPairs settings = settings_for(c, "approve");
    const std::string location = gateway_->plain_location("auth/approve");
    settings[0].second = location;
    settings.insert(settings.end(), {{"ServerUsername", "merchant"}, {"ServerPassword", "s3cret"}});
    const RunOutcome outcome = run(c, settings, sample_order());
    EXPECT_EQ(outcome.result, S_OK);
    EXPECT_EQ(outcome.error_level, 1);
    EXPECT_EQ(text_of(outcome, "_payment_auth_code"), "A7Q3X9");
    EXPECT_EQ(errors_of(outcome),
              (std::vector<std::string>{"Payment Service Message:  Warning:  the server credentials were sent in "
                                        "clear (Basic authentication without a secure connection)."}));
  }
}

TEST_F(CreditPaymentTest, SslCertificateCheckReachesThePost) {
  TextPairs settings = settings_for(kPlainSslComponent, "approve");
  settings.pop_back();  // the default: the gateway's certificate is checked, and this one is self-signed
  const RunOutcome outcome = run(kPlainSslComponent, settings, sample_order());
  EXPECT_EQ(outcome.error_level, 3);
  EXPECT_EQ(text_of(outcome, "_payment_auth_code"), "<absent>");
}

TEST_F(CreditPaymentTest, MtsComponentsVoteInTheirTransaction) {
  struct Case {
    Component component;
    const char* scenario;
    const char* auth_code;
    LONG complete, abort;
  };
  for (const Case& c : {Case{kMtsDirectComponent, "approve", nullptr, 1, 0},
                        Case{kMtsSslComponent, "approve", nullptr, 1, 0},
                        Case{kMtsDirectComponent, "deny", nullptr, 0, 1},
                        Case{kMtsSslComponent, "deny", nullptr, 0, 1},
                        Case{kMtsDirectComponent, "approve", "OLD-1", 1, 0},
                        Case{kPlainDirectComponent, "approve", nullptr, 0, 0},
                        Case{kPlainSslComponent, "deny", nullptr, 0, 0}}) {
    TextPairs order = sample_order();
    if (c.auth_code) order.emplace_back("_payment_auth_code", c.auth_code);
    const RunOutcome outcome = run(c.component, settings_for(c.component, c.scenario), order, true);
    EXPECT_EQ(outcome.complete_votes, c.complete) << c.component.module << " " << c.scenario;
    EXPECT_EQ(outcome.abort_votes, c.abort) << c.component.module << " " << c.scenario;
  }
}

TEST_F(CreditPaymentTest, MtsComponentsOutsideATransactionGiveTheSameOutcome) {
  for (const char* scenario : {"approve", "deny"}) {
    const RunOutcome inside = run(kMtsDirectComponent, scenario, true);
    const RunOutcome outside = run(kMtsDirectComponent, scenario, false);
    EXPECT_EQ(outside.result, inside.result) << scenario;
    EXPECT_EQ(outside.error_level, inside.error_level) << scenario;
    EXPECT_EQ(text_of(outside, "_payment_auth_code"), text_of(inside, "_payment_auth_code")) << scenario;
  }
}

std::vector<std::string> declared(IDispatch* component, int which) {
  ComPtr<orderpipe::IPipelineComponentDescription> description;
  EXPECT_EQ(ComPtr<IDispatch>(component).query(&description), S_OK);
  Variant names;
  HRESULT hr = which == 0 ? description->ValuesRead(&names)
                          : which == 1 ? description->ValuesWritten(&names) : description->ContextValuesRead(&names);
  EXPECT_EQ(hr, S_OK);
  EXPECT_EQ(names.vt, VT_ARRAY | VT_VARIANT);
  std::vector<std::string> texts;
  LONG lower = -1, upper = -1;
  SafeArrayGetLBound(names.parray, 1, &lower);
  SafeArrayGetUBound(names.parray, 1, &upper);
  EXPECT_EQ(lower, 0);
  for (LONG i = lower; i <= upper; ++i) {
    Variant name;
    SafeArrayGetElement(names.parray, &i, &name);
    EXPECT_EQ(name.vt, VT_BSTR);
    texts.push_back(orderpipe::ValueText(name));
  }
  return texts;
}

TEST_F(CreditPaymentTest, ComponentsDeclareTheirKeyLists) {
  for (const Component& c : {kPlainDirectComponent, kPlainSslComponent, kMtsDirectComponent, kMtsSslComponent}) {
    orderpipe::ComponentHost host;
    std::string error;
    ASSERT_TRUE(host.Create(BinaryPath(c.module), c.clsid, &error)) << error;
    ComPtr<IDispatch> dispatch;
    ASSERT_EQ(host.component()->QueryInterface(IID_IDispatch, dispatch.put_void()), S_OK);
    const std::vector<std::string> read = declared(dispatch.get(), 0);
    ASSERT_EQ(read.size(), c.direct ? 13u : 16u);
    EXPECT_EQ(read.front(), "bill_to_name");
    EXPECT_EQ(read.back(), "_total_total");
    EXPECT_EQ(c.direct, std::find(read.begin(), read.end(), "cc_type") == read.end());
    const std::vector<std::string> written = declared(dispatch.get(), 1);
    ASSERT_EQ(written.size(), 19u);
    EXPECT_EQ(written.front(), "_payment_auth_code");
    EXPECT_EQ(written.back(), "_Purchase_Errors");
    EXPECT_EQ(declared(dispatch.get(), 2), std::vector<std::string>{});

    // The description shares the component's identity.
    ComPtr<orderpipe::IPipelineComponentDescription> description;
    ASSERT_EQ(dispatch.query(&description), S_OK);
    ComPtr<IUnknown> from_description, from_component;
    description->QueryInterface(IID_IUnknown, from_description.put_void());
    host.component()->QueryInterface(IID_IUnknown, from_component.put_void());
    EXPECT_EQ(from_description.get(), from_component.get());
  }
}

struct DefaultCase {
  Component component;
  const char* property;
  const char* with_configuration;
  const char* without_configuration;
};

TEST_F(CreditPaymentTest, NewComponentsTakeTheirDefaultsFromTheInstallation) {
  auto property = [](const Component& c, const char* name) {
    orderpipe::ComponentHost host;
    std::string error, value = "<unread>";
    EXPECT_TRUE(host.Create(BinaryPath(c.module), c.clsid, &error)) << error;
    EXPECT_EQ(host.GetProperty(name, &value), S_OK) << name;
    return value;
  };
  const DefaultCase cases[] = {
      {kPlainDirectComponent, "QVID", "test-tgx", "test-tgx"},
      {kPlainDirectComponent, "MerchantKey", kGatewayMerchantKey, ""},
      {kPlainDirectComponent, "HostLocation", "http://gateway.test/cgi-bin/", ""},
      {kPlainDirectComponent, "CurrencyCode", "usd", "usd"},
      {kPlainDirectComponent, "CurrencyDigits", "2", "2"},
      {kPlainDirectComponent, "ApplyWhen", "2", "2"},
      {kPlainDirectComponent, "Method", "", ""},
      {kPlainDirectComponent, "UseProxy", "0", "0"},
      {kPlainDirectComponent, "Timeout", "120", "120"},
      {kMtsSslComponent, "QVID", "test-tgx", "test-tgx"},
      {kMtsSslComponent, "Secret", kGatewaySecret, ""},
      {kMtsSslComponent, "HostLocation", "https://gateway.test/cgi-bin/", ""},
      {kMtsSslComponent, "VerifyTillgateCertificate", "1", "1"},
      {kMtsSslComponent, "ApplyWhen", "2", "2"},
  };
  setenv("LC_ALL", "C", 1);
  for (const DefaultCase& c : cases) {
    EXPECT_EQ(property(c.component, c.property), c.without_configuration) << c.property;
  }
  paykit_test::write_file(environment_.directory().file("cardpipe.ini"),
                          std::string("[TestAccount]\nMerchantKey=") + kGatewayMerchantKey + "\nSecret=" +
                              kGatewaySecret + "\nHostLocation=http://gateway.test/cgi-bin/\n");
  for (const DefaultCase& c : cases) {
    EXPECT_EQ(property(c.component, c.property), c.with_configuration) << c.property;
  }
}

TEST_F(CreditPaymentTest, InstalledTestAccountAuthorisesWithoutSettings) {
  paykit_test::write_file(environment_.directory().file("cardpipe.ini"),
                          std::string("[TestAccount]\nMerchantKey=") + kGatewayMerchantKey + "\nSecret=" +
                              kGatewaySecret + "\nHostLocation=" + gateway_->plain_location("approve") + "\n");
  const RunOutcome outcome = run(kPlainDirectComponent, TextPairs{}, sample_order());
  EXPECT_EQ(outcome.error_level, 1);
  EXPECT_EQ(text_of(outcome, "_payment_auth_code"), "A7Q3X9");
}

// The runner program, as the sample session uses it.
int run_program(const std::string& command, std::string* output) {
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  std::size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, got);
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(CreditPaymentTest, RunnerProgramPrintsTheOrderFormAfterTheRun) {
  const std::string file = environment_.directory().file("order.txt");
  std::string text = "[order]\n";
  for (const auto& [name, value] : sample_order()) text += name + "=" + value + "\n";
  text += "[messages]\npur_badpayment=No.\n[component]\nHostLocation=" + gateway_->plain_location("approve") +
          "\nMerchantKey=" + kGatewayMerchantKey + "\n";
  paykit_test::write_file(file, text);
  std::string output;
  ASSERT_EQ(run_program("'" + BinaryPath("orderpipe_run") + "' '" + BinaryPath("cardpipemts.so") +
                            "' '{DCBEF456-CB08-11D1-9CD0-080009CCA146}' '" + file + "' --transaction",
                        &output),
            0)
      << output;
  EXPECT_EQ(output.rfind("result=0x00000000\nerror_level=1\nvotes=complete 1, abort 0\n[order]\norder_id=ORD-4711\n", 0),
            0u)
      << output;
  EXPECT_NE(output.find("\n_payment_auth_code=A7Q3X9\n"), std::string::npos) << output;
  EXPECT_NE(output.find("\n_payment_pop.txn-id=T-0001\n"), std::string::npos) << output;

  output.clear();
  EXPECT_EQ(run_program("'" + BinaryPath("orderpipe_run") + "' '" + BinaryPath("cardpipe.so") +
                            "' '{00000000-0000-0000-0000-000000000000}' '" + file + "' 2>&1",
                        &output),
            2);
  EXPECT_NE(output.find("no class {00000000-0000-0000-0000-000000000000}"), std::string::npos) << output;
}

// Runs the runner with its output gathered; the exit code (-1 when it did not exit), and the
// largest resident size it reached, in KiB.
int run_runner(const std::vector<std::string>& arguments, std::string* output, long* peak_kib) {
  int out[2];
  if (pipe(out) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    std::vector<char*> argv;
    const std::string program = BinaryPath("orderpipe_run");
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  char buffer[4096];
  ssize_t got;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) output->append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  *peak_kib = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string order_file_text(const std::string& component_lines) {
  std::string text = "[order]\n";
  for (const auto& [name, value] : sample_order()) text += name + "=" + value + "\n";
  return text + "[messages]\npur_badpayment=No.\n[component]\n" + component_lines;
}

TEST_F(CreditPaymentTest, RunnerOnAnOrderWithAnEmptyMerchantKeySendsNothing) {
  const std::string file = environment_.directory().file("order.txt");
  paykit_test::write_file(file, order_file_text("HostLocation=" + gateway_->plain_location("approve") +
                                                "\nMerchantKey=\n"));
  const std::size_t before = recorded();
  std::string output;
  long peak = 0;
  ASSERT_EQ(run_runner({BinaryPath("cardpipe.so"), "{DCBEF454-CB08-11D1-9CD0-080009CCA146}", file}, &output, &peak),
            0)
      << output;
  EXPECT_EQ(output.rfind("result=0x00000001\nerror_level=3\n", 0), 0u) << output;
  EXPECT_NE(output.find("Error reading MerchantKey from Configuration."), std::string::npos) << output;
  EXPECT_EQ(recorded(), before);
}

TEST_F(CreditPaymentTest, HugeReplyLeavesTheRunnerSmall) {
  constexpr long kMiB = 1024;  // ru_maxrss counts KiB
  // The peak of a run on a reply of a few hundred bytes is the measure (it differs by build).
  const auto run_on = [&](const char* scenario, std::string* output, long* peak) {
    const std::string file = environment_.directory().file(std::string(scenario) + ".txt");
    paykit_test::write_file(file, order_file_text("HostLocation=" + gateway_->plain_location(scenario) +
                                                  "\nMerchantKey=" + kGatewayMerchantKey + "\n"));
    return run_runner({BinaryPath("cardpipe.so"), "{DCBEF454-CB08-11D1-9CD0-080009CCA146}", file}, output, peak);
  };
  std::string small_output, output;
  long small_peak = 0, peak = 0;
  ASSERT_EQ(run_on("deny", &small_output, &small_peak), 0) << small_output;
  ASSERT_EQ(run_on("huge", &output, &peak), 0) << output.substr(0, 4096);
  EXPECT_EQ(output.rfind("result=0x00000001\nerror_level=3\n", 0), 0u) << output.substr(0, 4096);
  EXPECT_NE(output.find("longer than 1048576 bytes"), std::string::npos) << output.substr(0, 4096);
  // The 512 MiB reply is never held: the runner grows by about the limit, not by the reply.
  EXPECT_LT(peak - small_peak, 64 * kMiB) << "peak " << peak << " KiB against " << small_peak << " KiB";
  EXPECT_LT(output.size(), 16u * 1024u);
}

}  // namespace
}  // namespace cardpipe_test
