// The payment service against the loopback test gateway (tools/gateway_peer.py): sealed requests
// over HTTP and HTTPS, certificate checks and their relaxation, time-outs, statuses, redirects,
// challenges of server and proxy, replies cut short, and the settings with their archive form.
#include "kit/payment_service.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <string>

#include "kit/message_block.h"
#include "kit/module_identity.h"
#include "kit/order_form.h"
#include "kit/reply_limit.h"
#include "kit/sealed_block.h"
#include "kit/service_texts.h"
#include "support/gateway_peer.h"
#include "support/test_support.h"

namespace paykit {
namespace {

using paykit_test::GatewayPeer;
using paykit_test::RecordedBody;
using paykit_test::RecordedHeader;

// The gateway peer is started with this same key, so it can open what sealed_request() seals, and
// opened_reply_item() can open what it answers.
constexpr const char* kMerchantKey = "merchant-key-0042";
// Sealed into the request as its key id; the request paths of these tests end in the same text.
constexpr const char* kAccount = "QV-1001";
// Passed when a reply is opened. A reply that names another key id would fail to open, so this
// must agree with what the gateway peer writes.
constexpr const char* kReplyKeyId = "gateway-7";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Sealed once: each seal on a thread waits for a new second, and the gateway takes replays.
const std::string& sealed_request() {
  // The lambda runs on the first call only, so later tests post exactly the same bytes, session
  // key included. That suits tests about transport; sealing itself is tested elsewhere.
  static const std::string sealed = [] {
    CMessageBlock block;
    block.Add("order-id", "7001");
    block.Add("amount", "12.50");
    block.Add("card-number", "4111111111111111");
    return block.WriteText(MB_FORMAT_ENCRYPTED, kMerchantKey, kAccount);
  }();
  return sealed;
}

// Opens the sealed reply into URL-encoded text, parses that and looks one item up. The checks are
// EXPECTs, so a reply that fails to open is reported with its text and the caller's own comparison
// still runs.
std::string opened_reply_item(const std::string& reply, const char* name) {
  std::string plain;
  EXPECT_EQ(DecryptMessageText(reply.c_str(), kMerchantKey, kReplyKeyId, &plain), 0) << reply;
  CMessageBlock block;
  EXPECT_EQ(block.Read(plain.c_str(), MB_FORMAT_URLENCODED | MB_REPLACE, nullptr, nullptr), 0);
  return block.LookupText(name);
}

// The gateway peer is shared by the whole suite, while googletest builds a new fixture, and so a
// new service_, for each test. Settings therefore never leak from one test into the next, but the
// gateway's record of requests keeps growing across them.
class PaymentServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gateway_ = new GatewayPeer(kMerchantKey); }
  static void TearDownTestSuite() {
    delete gateway_;
    gateway_ = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test posts to a gateway
    // that is not there.
    ASSERT_TRUE(gateway_->ready()) << "the test gateway did not start";
    // Far below the default of 120, so a stuck exchange ends its test soon. Tests about time-outs
    // set their own value over this one.
    service_.SetSetting(kSettingTimeout, "10");
  }

  std::string plain(const std::string& path) const { return gateway_->plain_base() + path; }
  std::string tls(const std::string& path) const { return gateway_->tls_base() + path; }

  // Resets both outputs before each exchange. The response gets a marker instead of an empty text,
  // so a test can tell a response that was never written from one written with an empty body.
  TgxResult post(const std::string& url, const std::string& request) {
    response_ = "untouched";
    diagnostics_.clear();
    return service_.Post(url.c_str(), request.c_str(), &response_, &diagnostics_);
  }

  // Counts every request since the suite began, those of earlier tests included. Only the
  // difference between two calls says something about one test.
  std::size_t recorded() const { return gateway_->requests().size(); }

  static GatewayPeer* gateway_;
  CPaymentService service_;
  std::string response_, diagnostics_;
};

GatewayPeer* PaymentServiceTest::gateway_ = nullptr;

TEST_F(PaymentServiceTest, SealedRequestAnsweredAndOpenedOverHttp) {
  const std::string request = sealed_request();
  // Also the index of the request about to be sent: with 5 requests recorded so far, the new one
  // is number 5, which is what opened(before) asks for below.
  const std::size_t before = recorded();
  ASSERT_EQ(post(plain("/gw/QV-1001"), request), TGX_S_OK) << diagnostics_;
  EXPECT_EQ(diagnostics_, "");
  EXPECT_EQ(opened_reply_item(response_, "gw-status"), "approved");
  EXPECT_EQ(opened_reply_item(response_, "order-id"), "7001");

  const std::vector<std::string> requests = gateway_->requests();
  // Must be fatal: back() on an empty vector is undefined, and one extra entry would mean that a
  // single Post sent more than one request.
  ASSERT_EQ(requests.size(), before + 1);
  const std::string& seen = requests.back();
  // A direct request names only the path. Through a proxy the same line carries the whole URL, as
  // the proxy test shows.
  EXPECT_EQ(seen.substr(0, seen.find('\n')), "POST /gw/QV-1001 HTTP/1.1");
  // Built from the file name and version of the module that runs, here the test program, so
  // renaming that program changes this expectation.
  EXPECT_EQ(RecordedHeader(seen, "User-Agent"), "PAYKIT_TESTS-2.1.0.7");
  EXPECT_EQ(RecordedHeader(seen, "Content-Type"), "application/x-www-form-urlencoded");
  // The length is that of the sealed text in bytes, without a terminating NUL.
  EXPECT_EQ(RecordedHeader(seen, "Content-Length"), std::to_string(request.size()));
  EXPECT_EQ(RecordedBody(seen), request);
  // The gateway opens the recorded body with its own copy of the key and finds the items in the
  // order in which they were added.
  EXPECT_EQ(gateway_->opened(before), "order-id=7001&amount=12.50&card-number=4111111111111111");
}

TEST_F(PaymentServiceTest, LargeBodyGoesWithoutWaitingForContinue) {
  const std::string request(1536 * 1024, 'b');
  // The gateway sends the whole body back, so the reply limit has to admit it: 1,572,864 bytes
  // against a limit of 2,097,152.
  const paykit_test::ReplyLimitSetting echo_fits(2 * 1024 * 1024);
  ASSERT_EQ(post(plain("/echo/QV-1001"), request), TGX_S_OK) << diagnostics_;
  EXPECT_EQ(response_, request);
  // Some HTTP clients announce a large body with an Expect header and wait for the server's
  // consent. An empty text here shows that no such value was sent.
  EXPECT_EQ(RecordedHeader(gateway_->requests().back(), "Expect"), "");
}

TEST_F(PaymentServiceTest, CertificateVerifiedFailsOnTheSelfSignedGateway) {
  // Guards the premise: had the check been off by default, the failure below would have some other
  // cause.
  ASSERT_EQ(service_.settings().verify_certificate, 1);
  EXPECT_EQ(post(tls("/gw/QV-1001"), sealed_request()), TGX_E_INTERNET_EXCEPTION);
  // The exchange fails while sending, before there is a reply, so the caller's response is not
  // even cleared.
  EXPECT_EQ(response_, "untouched");
  EXPECT_TRUE(contains(diagnostics_, "State:  Sending request (4)")) << diagnostics_;
  EXPECT_TRUE(contains(diagnostics_, "(12045)") || contains(diagnostics_, "(12038)")) << diagnostics_;
}

TEST_F(PaymentServiceTest, RelaxedCertificateChecksPassOverHttps) {
  // The flag is the only difference from the test above, so the changed outcome is due to it
  // alone.
  ASSERT_EQ(service_.SetFlag(kSettingVerifyCertificate, 0), TGX_S_OK);
  ASSERT_EQ(post(tls("/gw/QV-1001"), sealed_request()), TGX_S_OK) << diagnostics_;
  EXPECT_EQ(opened_reply_item(response_, "auth-code"), "A7Q3");
}

TEST_F(PaymentServiceTest, TimeOutClosesTheExchangeAndLeavesTheResponse) {
  // Has to be shorter than the gateway's delay on this path, or the reply would arrive in time.
  service_.SetSetting(kSettingTimeout, "1");
  EXPECT_EQ(post(plain("/slow/QV-1001"), sealed_request()), TGX_E_TIMEOUT);
  EXPECT_EQ(response_, "untouched");
  const std::string frame = "\n\nPayment Service Message:  Timed out waiting for a response from the server.";
  // Only the beginning is compared, because the details of the cancelled exchange follow the
  // message. When nothing was sent, as in the next test, this message is the whole text.
  EXPECT_EQ(diagnostics_.substr(0, frame.size()), frame);
  EXPECT_TRUE(contains(diagnostics_, "Internet Error:  The operation has been canceled. (12017)")) << diagnostics_;
}

TEST_F(PaymentServiceTest, NoTimeToWaitSendsNothing) {
  // A limit of zero or less has run out before the exchange starts. The result code is the one of
  // a real time-out, so only the shorter diagnostics tell the two apart.
  for (const char* timeout : {"0", "-5"}) {
    service_.SetSetting(kSettingTimeout, timeout);
    const std::size_t before = recorded();
    EXPECT_EQ(post(plain("/gw/QV-1001"), sealed_request()), TGX_E_TIMEOUT) << timeout;
    EXPECT_EQ(diagnostics_, "\n\nPayment Service Message:  Timed out waiting for a response from the server.");
    EXPECT_EQ(response_, "untouched");
    EXPECT_EQ(recorded(), before) << "a request reached the gateway";
  }
}

TEST_F(PaymentServiceTest, StatusOtherThan200KeepsTheBody) {
  // A status such as 500 is no failure of the exchange: TGX_S_REQUEST_INCOMPLETE is 0x000400C8,
  // with the top bit clear as in a success code. A caller that tests only for failure would take
  // this body for an approved reply's, so it has to compare with TGX_S_OK.
  EXPECT_EQ(post(plain("/status500/QV-1001"), "a=1"), TGX_S_REQUEST_INCOMPLETE);
  EXPECT_EQ(response_, "gateway failure: try later");
  EXPECT_EQ(diagnostics_, "");
}

TEST_F(PaymentServiceTest, ReplyLongerThanTheLimitFailsAndIsNotKept) {
  // The limit is inclusive: with 4096 set, a reply of 4096 bytes is taken and one of 4097 is
  // refused. The last two rows check the same edge at the default.
  struct Case {
    std::uint32_t limit;  // 0: the default
    std::size_t size;
    bool taken;
  } cases[] = {
      {4096, 4095, true},
      {4096, 4096, true},
      {4096, 4097, false},
      {0, kDefaultReplyLimit, true},
      {0, kDefaultReplyLimit + 1, false},
  };
  for (const Case& c : cases) {
    const paykit_test::ReplyLimitSetting limit(c.limit);
    const std::string path = "/size/" + std::to_string(c.size);
    const TgxResult result = post(plain(path), "a=1");
    if (c.taken) {
      EXPECT_EQ(result, TGX_S_OK) << path << diagnostics_;
      EXPECT_EQ(response_, std::string(c.size, 'r')) << path;
      continue;
    }
    EXPECT_EQ(result, TGX_E_INTERNET_EXCEPTION) << path;
    EXPECT_EQ(response_, "untouched") << path;
    // The message names the limit in force, so the 0 that selects the default must be translated
    // before the texts are compared.
    const std::size_t shown_limit = c.limit == 0 ? kDefaultReplyLimit : c.limit;
    // A position of 0 demands that the message opens the diagnostics; the session details come
    // after it.
    EXPECT_EQ(diagnostics_.find("\n\nPayment Service Message:  The response from the server is longer than " +
                                std::to_string(shown_limit) + " bytes."),
              0u)
        << diagnostics_;
    // Error 122 has no text of its own, which leaves nothing between the label and the bracket;
    // hence the three spaces.
    EXPECT_TRUE(contains(diagnostics_, "State:  Receiving response (8); Internet Error:   (122)")) << diagnostics_;
  }
}

TEST_F(PaymentServiceTest, HugeReplyLeavesTheMemoryBounded) {
  constexpr long kMiB = 1024;  // ru_maxrss counts KiB
  rusage before{};
  ASSERT_EQ(getrusage(RUSAGE_SELF, &before), 0);
  // The gateway is asked for 256 * 1,048,576 = 268,435,456 bytes. The refusal must come while the
  // reply is arriving, since collecting it first would show in the memory figures.
  EXPECT_EQ(post(plain("/stream/" + std::to_string(256u << 20)), "a=1"), TGX_E_INTERNET_EXCEPTION);
  rusage after{};
  ASSERT_EQ(getrusage(RUSAGE_SELF, &after), 0);
  // ru_maxrss is a high-water mark that never falls, so the difference is the growth beyond any
  // earlier peak. The bound is 64 * 1024 = 65,536 KiB, a quarter of the reply.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * kMiB) << "peak grew from " << before.ru_maxrss << " KiB";
  EXPECT_EQ(response_, "untouched");
}

TEST_F(PaymentServiceTest, RedirectRepeatsTheSameRequest) {
  const std::string request = sealed_request();
  const std::size_t before = recorded();
  ASSERT_EQ(post(plain("/redirect/gw/QV-1001"), request), TGX_S_OK) << diagnostics_;
  EXPECT_EQ(opened_reply_item(response_, "gw-status"), "approved");
  const std::vector<std::string> requests = gateway_->requests();
  // One Post gives two records: the request that was redirected at index before, and its
  // repetition at before + 1.
  ASSERT_EQ(requests.size(), before + 2);
  const std::string &first = requests[before], &second = requests[before + 1];
  // The method stays POST. Many HTTP clients turn a redirected POST into a GET, which would drop
  // the sealed body.
  EXPECT_EQ(second.substr(0, second.find('\n')), "POST /gw/QV-1001 HTTP/1.1");
  EXPECT_EQ(RecordedBody(second), RecordedBody(first));
  for (const char* header : {"User-Agent", "Content-Type", "Content-Length"}) {
    EXPECT_EQ(RecordedHeader(second, header), RecordedHeader(first, header)) << header;
  }
}

TEST_F(PaymentServiceTest, RedirectOfAnHttpsExchangeContinuesOverTls) {
  // The location names http on the TLS listener: only a TLS request can be answered there.
  service_.SetFlag(kSettingVerifyCertificate, 0);
  // The listener's certificate is self-signed, so with verification on the exchange would end
  // before any redirect was received.
  ASSERT_EQ(post(tls("/redirect/gw/QV-1001"), sealed_request()), TGX_S_OK) << diagnostics_;
  EXPECT_EQ(opened_reply_item(response_, "gw-status"), "approved");
}

// A redirect may not take a plain exchange to https or ftp. All three failures report state 7,
// which sets them apart from a failure to send the first request, state 4.
TEST_F(PaymentServiceTest, RedirectFailures) {
  struct Case {
    const char* path;
    const char* error;
  };
  for (const Case& c : {Case{"/redirect-https/gw/QV-1001", "The URL is invalid. (12005)"},
                        Case{"/redirect-ftp/gw/QV-1001", "The URL is invalid. (12005)"},
                        Case{"/redirect-none/gw/QV-1001", "The server name could not be resolved. (12007)"}}) {
    EXPECT_EQ(post(plain(c.path), "a=1"), TGX_E_INTERNET_EXCEPTION) << c.path;
    EXPECT_EQ(response_, "untouched");
    EXPECT_TRUE(contains(diagnostics_, std::string("Internet Error:  ") + c.error)) << diagnostics_;
    EXPECT_TRUE(contains(diagnostics_, "State:  Redirecting request (7)")) << diagnostics_;
  }
  // The diagnostics still hold the last case of the loop, so the full text is checked for that one
  // only, and reordering the cases would break this. The system error repeats the Internet error
  // in hexadecimal: 0x2EE7 is 12007.
  EXPECT_EQ(diagnostics_,
            "\n\nInternet Session Message:  TGX_E_INTERNET_EXCEPTION (0x800400DD); State:  Redirecting request (7); "
            "Internet Error:  The server name could not be resolved. (12007); Internet Status:  Response received "
            "(41); Last System Error:  The server name could not be resolved. (0x00002EE7).");
}

TEST_F(PaymentServiceTest, ServerChallengeAnsweredWithCredentials) {
  // Without credentials the challenge is handled like any other status than 200: the body is kept
  // and the result is no failure.
  EXPECT_EQ(post(plain("/auth/gw/QV-1001"), sealed_request()), TGX_S_REQUEST_INCOMPLETE);
  EXPECT_EQ(response_, "who are you");
  EXPECT_EQ(diagnostics_, "") << "no credentials, no warning";

  // The settings take effect on the next Post of the same service; there is nothing to reopen.
  service_.SetSetting(kSettingServerUsername, "merchant");
  service_.SetSetting(kSettingServerPassword, "s3cret");
  ASSERT_EQ(post(plain("/auth/gw/QV-1001"), sealed_request()), TGX_S_OK) << diagnostics_;
  EXPECT_EQ(opened_reply_item(response_, "gw-status"), "approved");
  // The result is TGX_S_OK although the diagnostics are not empty, so callers must not take text
  // there as a sign of failure.
  EXPECT_EQ(diagnostics_, "\n\nPayment Service Message:  Warning:  the server credentials were sent in clear "
                          "(Basic authentication without a secure connection).");

  service_.SetFlag(kSettingVerifyCertificate, 0);
  ASSERT_EQ(post(tls("/auth/gw/QV-1001"), sealed_request()), TGX_S_OK) << diagnostics_;
  // Basic authentication merely encodes the password, but TLS encrypts the whole request. The
  // warning thus depends on the connection, not on the use of credentials alone.
  EXPECT_EQ(diagnostics_, "") << "no warning over TLS";
}

TEST_F(PaymentServiceTest, ProxyChallengeAnsweredWithProxyCredentials) {
  // The address and port below go with this flag, which is off in a new service.
  service_.SetFlag(kSettingUseProxy, 1);
  service_.SetSetting(kSettingProxyAddress, "127.0.0.1");
  service_.SetSetting(kSettingProxyPort, std::to_string(gateway_->plain_port()).c_str());
  // The gateway is its own proxy: the target's port is never dialled.
  const std::string target = "http://gateway.invalid:9/gw/QV-1001";
  // Names under .invalid are reserved and never resolve, so any answer proves that the request
  // went to the proxy's address.
  EXPECT_EQ(post(target, sealed_request()), TGX_S_REQUEST_INCOMPLETE);
  EXPECT_EQ(response_, "proxy wants you");
  EXPECT_EQ(diagnostics_, "");

  // The proxy has a user name and password of its own, apart from those for the server.
  service_.SetSetting(kSettingProxyUsername, "puser");
  service_.SetSetting(kSettingProxyPassword, "ppw");
  ASSERT_EQ(post(target, sealed_request()), TGX_S_OK) << diagnostics_;
  EXPECT_EQ(opened_reply_item(response_, "gw-status"), "approved");
  EXPECT_TRUE(contains(diagnostics_, "the proxy credentials were sent in clear")) << diagnostics_;
  const std::string seen = gateway_->requests().back();
  // A proxy learns the target from the request line, so the whole URL stands there instead of the
  // path.
  EXPECT_EQ(seen.substr(0, seen.find('\n')), "POST " + target + " HTTP/1.1");
}

TEST_F(PaymentServiceTest, ReplyCutShortFailsAndLeavesTheResponse) {
  EXPECT_EQ(post(plain("/cut/QV-1001"), "a=1"), TGX_E_INTERNET_EXCEPTION);
  // The part that did arrive is dropped; a caller never sees half a reply.
  EXPECT_EQ(response_, "untouched");
  EXPECT_TRUE(contains(diagnostics_, "State:  Receiving response (8)")) << diagnostics_;
  EXPECT_TRUE(contains(diagnostics_, "(12030)")) << diagnostics_;
}

TEST_F(PaymentServiceTest, ReplyIsReadToItsEndAndToItsFirstNul) {
  // The sizes lie on both sides of 1024, so a byte lost or doubled at the edge of a 1024-byte
  // piece would show; 5000 is four such pieces and 904 bytes. Size 0 must replace the marker with
  // an empty text.
  for (std::size_t size : {0u, 1023u, 1024u, 1025u, 5000u}) {
    ASSERT_EQ(post(plain("/size/" + std::to_string(size)), "a=1"), TGX_S_OK) << size;
    EXPECT_EQ(response_, std::string(size, 'r'));
  }
  ASSERT_EQ(post(plain("/nul/QV-1001"), "a=1"), TGX_S_OK);
  // The response ends before the first NUL, and the exchange still counts as complete.
  EXPECT_EQ(response_, "before");
}

TEST_F(PaymentServiceTest, NothingListening) {
  // Nothing listens on port 1 of the loopback.
  EXPECT_EQ(post("http://127.0.0.1:1/gw/QV-1001", "a=1"), TGX_E_INTERNET_EXCEPTION);
  // Connecting belongs to the sending state too, so a refused connection and a refused certificate
  // share state 4. The error number tells them apart.
  EXPECT_TRUE(contains(diagnostics_, "State:  Sending request (4)")) << diagnostics_;
  EXPECT_TRUE(contains(diagnostics_, "(12029)")) << diagnostics_;
}

TEST_F(PaymentServiceTest, BadArguments) {
  // Four ways to be unusable: empty, without a scheme, with a scheme other than http or https, and
  // without a host.
  for (const char* url : {"", "not a url", "ftp://127.0.0.1/gw", "http://"}) {
    EXPECT_EQ(post(url, "a=1"), TGX_E_INVALID_URL) << url;
    EXPECT_EQ(response_, "untouched");
  }
  EXPECT_EQ(service_.Post(plain("/gw/x").c_str(), nullptr, &response_, &diagnostics_), TGX_E_INVALIDARG);
  // The diagnostics pointer is null here, and the bad URL is still reported through the result.
  EXPECT_EQ(service_.Post(nullptr, "a=1", &response_, nullptr), TGX_E_INVALID_URL);
}

TEST_F(PaymentServiceTest, UnusableProxyFailsTheSession) {
  service_.SetFlag(kSettingUseProxy, 1);
  service_.SetSetting(kSettingProxyAddress, "bad proxy");
  // The session cannot be set up, so no exchange begins. The diagnostics have a form of their own,
  // without state or Internet status.
  EXPECT_EQ(post(plain("/gw/QV-1001"), "a=1"), TGX_E_INITIALIZING_WININET);
  EXPECT_EQ(diagnostics_, "\n\nError Message:  An error occurred initializing the Win32 Internet functions.  "
                          "Last System Error:  The parameter is incorrect. (0x00000057).");
}

TEST(PaymentServiceSettings, TextsNumbersAndFlags) {
  CPaymentService service;
  // Taken once and read after each change below: settings() must return the live object, not a
  // snapshot.
  const PaymentSettings& s = service.settings();
  EXPECT_EQ(s.timeout, 120);
  EXPECT_EQ(s.verify_certificate, 1);
  EXPECT_EQ(s.use_proxy, 0);
  // Pairs each index with the field it should reach. The value contains the index, so two settings
  // stored in each other's place would be noticed.
  struct Text {
    int index;
    const std::string* field;
  };
  for (const Text& t : {Text{kSettingProxyPassword, &s.proxy_password}, Text{kSettingProxyUsername, &s.proxy_username},
                        Text{kSettingServerPassword, &s.server_password},
                        Text{kSettingServerUsername, &s.server_username}, Text{kSettingCurrencyCode, &s.currency_code},
                        Text{kSettingHostLocation, &s.host_location}, Text{kSettingVersion, &s.version},
                        Text{kSettingProxyAddress, &s.proxy_address}, Text{kSettingProxyPort, &s.proxy_port}}) {
    const std::string value = "value " + std::to_string(t.index);
    EXPECT_EQ(service.SetSetting(t.index, value.c_str()), TGX_S_OK);
    EXPECT_EQ(*t.field, value);
  }
  // Numbers are read from the leading digits and the rest is ignored: "2 digits" gives 2. Leading
  // blanks are skipped, so "  45s" gives 45.
  EXPECT_EQ(service.SetSetting(kSettingCurrencyDigits, "2 digits"), TGX_S_OK);
  EXPECT_EQ(s.currency_digits, 2);
  EXPECT_EQ(service.SetSetting(kSettingTimeout, "  45s"), TGX_S_OK);
  EXPECT_EQ(s.timeout, 45);
  EXPECT_EQ(service.SetSetting(kSettingTimeout, "70000"), TGX_S_OK);  // kept in 16 bits
  // 70000 does not fit in 16 signed bits and wraps to 70000 - 65536 = 4464. The result code does
  // not report it.
  EXPECT_EQ(s.timeout, static_cast<std::int16_t>(70000));
  EXPECT_EQ(service.SetSetting(kSettingTimeout, "none"), TGX_S_OK);
  // A text without digits is accepted as 0, and with a time-out of 0 a Post sends nothing.
  EXPECT_EQ(s.timeout, 0);
  // Flags cannot be set as text, and indexes outside the known settings are refused. The loop at
  // the end checks the converse for SetFlag.
  for (int index : {int{kSettingVerifyCertificate}, int{kSettingUseProxy}, 13, -1}) {
    EXPECT_EQ(service.SetSetting(index, "1"), TGX_E_INVALIDARG) << index;
  }
  EXPECT_EQ(service.SetSetting(kSettingVersion, nullptr), TGX_E_INVALIDARG);
  EXPECT_EQ(service.SetFlag(kSettingVerifyCertificate, 0), TGX_S_OK);
  EXPECT_EQ(s.verify_certificate, 0);
  EXPECT_EQ(service.SetFlag(kSettingUseProxy, 7), TGX_S_OK);
  // The flag is stored as given, not reduced to 1, so code that reads it must compare with zero.
  EXPECT_EQ(s.use_proxy, 7);
  for (int index : {int{kSettingTimeout}, int{kSettingProxyPassword}, 13}) EXPECT_EQ(service.SetFlag(index, 1), TGX_E_INVALIDARG);
}

TEST(PaymentServiceSettings, ArchiveFormRoundTripsAndIsChecked) {
  CPaymentService service;
  service.SetSetting(kSettingProxyPassword, "pw");
  service.SetSetting(kSettingCurrencyDigits, "2");
  service.SetFlag(kSettingUseProxy, 1);
  service.SetSetting(kSettingTimeout, "30");
  std::string bytes;
  CArchive store(&bytes, CArchive::kStore);
  service.Serialize(store);
  // The class name follows its length, 0x0f for 15 characters; numbers have their low byte first,
  // so 30 ends the text as 1e 00. The lengths are given because the literals contain NULs, and the
  // first literal is split because a hexadecimal escape would otherwise take in the C of the name.
  const std::string expected = std::string("\x0f" "CPaymentService", 16) + std::string("\x01\0\0\0", 4) +
                               std::string("\x02pw", 3) + std::string(4, '\0') + std::string("\x02\0", 2) +
                               std::string("\x01\0\0\0", 4) + std::string(2, '\0') + std::string("\x01\0\0\0", 4) +
                               std::string(2, '\0') + std::string("\x1e\0", 2);
  EXPECT_EQ(bytes, expected);

  CPaymentService loaded;
  CArchive load(&bytes, CArchive::kLoad);
  // The same method stores or loads, according to the mode of the archive.
  loaded.Serialize(load);
  EXPECT_EQ(loaded.settings().proxy_password, "pw");
  EXPECT_EQ(loaded.settings().currency_digits, 2);
  EXPECT_EQ(loaded.settings().use_proxy, 1);
  EXPECT_EQ(loaded.settings().verify_certificate, 1);
  EXPECT_EQ(loaded.settings().timeout, 30);

  // The first text lacks its last byte, so loading fails after nearly every field has been read;
  // the second belongs to another class.
  for (const std::string& bad : {bytes.substr(0, bytes.size() - 1), std::string("\x0a" "COrderForm\x01\0\0\0", 15)}) {
    CPaymentService untouched;
    untouched.SetSetting(kSettingVersion, "kept");
    std::string copy = bad;
    CArchive again(&copy, CArchive::kLoad);
    EXPECT_THROW(untouched.Serialize(again), ArchiveException);
    // Loading must read everything before it assigns anything. The archived version is empty, so
    // assigning field by field would have wiped out "kept" before the failure.
    EXPECT_EQ(untouched.settings().version, "kept");
  }
}

TEST(OrderForm, StoresItsClassNameAndDoesNothingElse) {
  COrderForm form;
  std::string bytes;
  CArchive store(&bytes, CArchive::kStore);
  form.Serialize(store);
  // One length byte, ten characters and a four-byte number make 15.
  EXPECT_EQ(bytes, std::string("\x0a" "COrderForm\x01\0\0\0", 15));
  CArchive load(&bytes, CArchive::kLoad);
  EXPECT_NO_THROW(form.Serialize(load));
  std::string other = std::string("\x0f" "CPaymentService\x01\0\0\0", 20);
  CArchive wrong(&other, CArchive::kLoad);
  try {
    form.Serialize(wrong);
    // Reached only if Serialize did not throw. EXPECT_THROW would check the type of the exception
    // but not its cause.
    ADD_FAILURE() << "another class loaded";
  } catch (const ArchiveException& failure) {
    EXPECT_EQ(failure.cause(), ArchiveException::kBadClass);
  }
  std::int32_t number = 5;
  std::string text = "kept";
  // The calls return 0 yet leave their outputs alone, so 0 does not mean that a value was
  // delivered.
  EXPECT_EQ(form.GetNumber("n", &number), 0);
  EXPECT_EQ(form.GetText("t", &text), 0);
  EXPECT_EQ(form.PutText("t", "v"), 0);
  EXPECT_EQ(number, 5);
  EXPECT_EQ(text, "kept");
}

TEST(PaymentServiceTexts, StatesStatusesAndErrors) {
  EXPECT_STREQ(ExchangeStateText(0), "Idle");
  EXPECT_STREQ(ExchangeStateText(7), "Redirecting request");
  EXPECT_STREQ(ExchangeStateText(9), "Closing connection");
  // Unknown numbers and gaps give an empty text, never a null pointer, so the diagnostics can
  // insert the result as it is.
  EXPECT_STREQ(ExchangeStateText(10), "");
  EXPECT_STREQ(InternetStatusText(10), "Resolving name");
  EXPECT_STREQ(InternetStatusText(110), "INTERNET_STATUS_REDIRECT");
  EXPECT_STREQ(InternetStatusText(12), "");
  EXPECT_STREQ(InternetErrorText(12001), "No more handles could be generated at this time.");
  EXPECT_STREQ(InternetErrorText(12002), "The request has timed out.");
  EXPECT_STREQ(InternetErrorText(12007), "The server name could not be resolved.");
  EXPECT_STREQ(InternetErrorText(12035), "");
  EXPECT_STREQ(InternetErrorText(12161), "");
  // The system lookup also knows the Internet errors, which is why one sentence can appear twice
  // in the diagnostics, as in the redirect failures.
  EXPECT_EQ(SystemErrorText(12029), InternetErrorText(12029));
}

TEST(PaymentServiceUserAgent, ModuleFileNameAndVersionInUpperCase) {
  ModuleIdentity identity;
  identity.path = "/opt/kit/tgxkit.so";
  // Without a version there is no user agent at all, rather than a name with a dangling dash.
  EXPECT_EQ(UserAgentFor(identity), "");
  identity.file_version = "2.0.0.3";
  // The directory is dropped but the extension stays, and the letters become capitals.
  EXPECT_EQ(UserAgentFor(identity), "TGXKIT.SO-2.0.0.3");
  EXPECT_EQ(UserAgentText(), "PAYKIT_TESTS-2.1.0.7");
  EXPECT_EQ(OwnModuleIdentity().product_name, "Quorvanta Payment Kit");
  EXPECT_EQ(OwnModuleIdentity().product_version, "2.1.0.7");
}

}  // namespace
}  // namespace paykit
