// The socket sender against the loopback test gateway: block sends sealed and opened without the
// reply's key-id check, raw sends, the configuration's keys and their failures, the work of the C
// exports, and the trace file they write with every secret masked.
#include "kit/socket_sender.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "kit/diagnostics.h"
#include "kit/sealed_block.h"
#include "support/gateway_peer.h"
#include "support/gateway_side.h"
#include "support/test_support.h"

namespace paykit {
namespace {

using paykit_test::GatewayPeer;
using paykit_test::RecordedBody;
using paykit_test::ScratchDirectory;

constexpr const char* kMerchantKey = "merchant-key-0042";
constexpr const char* kAccount = "QV-1001";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

CMessageBlock order() {
  CMessageBlock block;
  block.Add("order-id", "7001");
  block.Add("amount", "12.50");
  block.Add("card-number", "4111111111111111");
  block.Add("card-exp", "0129");
  return block;
}

TEST(SealedReplyWithoutKeyIdCheck, AnyKeyIdOpensButTheDigestIsChecked) {
  std::string sealed, plain;
  ASSERT_EQ(paykit_test::GatewaySealReply("a=1", kMerchantKey, "gateway-7", "Sat Dec 05 21:49:02 2026 #7", &sealed), 0);
  // Passing no key id would compare the reply's "gateway-7" with the empty text.
  EXPECT_EQ(DecryptMessageText(sealed.c_str(), kMerchantKey, nullptr, &plain), TGX_E_INVALID_KEY_ID);
  ASSERT_EQ(DecryptMessageTextAnyKeyId(sealed.c_str(), kMerchantKey, &plain), TGX_S_OK);
  EXPECT_EQ(plain, "a=1");
  std::string tampered = sealed;
  tampered[tampered.find("mac=") + 4] ^= 1;
  plain = "kept";
  EXPECT_EQ(DecryptMessageTextAnyKeyId(tampered.c_str(), kMerchantKey, &plain), TGX_E_CRYPTO_FAILURE);
  EXPECT_EQ(DecryptMessageTextAnyKeyId(sealed.c_str(), "another-key", &plain), TGX_E_CRYPTO_FAILURE);
  EXPECT_EQ(plain, "kept");
  EXPECT_EQ(DecryptMessageTextAnyKeyId("version=1.0&mac=x", kMerchantKey, &plain), TGX_E_KEY_NOT_FOUND);
}

class SocketSenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gateway_ = new GatewayPeer(kMerchantKey); }
  static void TearDownTestSuite() {
    delete gateway_;
    gateway_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(gateway_->ready()) << "the test gateway did not start";
    setenv("OBJECT_NAMESPACE", ("paykit-socket-" + std::to_string(getpid())).c_str(), 1);
    config_.Add(kConfigHost, (gateway_->plain_base() + "/gw").c_str());
    config_.Add(kConfigAccountId, kAccount);
    config_.Add(kConfigMerchantKey, kMerchantKey);
    reply_.Add("earlier", "item");
  }

  static GatewayPeer* gateway_;
  CMessageBlock config_, reply_;
  Csocket socket_;
  std::string diagnostics_;
};

GatewayPeer* SocketSenderTest::gateway_ = nullptr;

TEST_F(SocketSenderTest, BlockSealedSentAndItsReplyOpened) {
  const std::size_t before = gateway_->requests().size();
  ASSERT_EQ(socket_.SendMessageBlock(config_, order(), &reply_, nullptr, &diagnostics_), TGX_S_OK) << diagnostics_;
  EXPECT_EQ(reply_.LookupText("gw-status"), "approved");
  EXPECT_EQ(reply_.LookupText("order-id"), "7001");
  EXPECT_EQ(reply_.Exists("earlier"), 1) << "the reply holds exactly the sealed items";
  EXPECT_EQ(gateway_->opened(before), "order-id=7001&amount=12.50&card-number=4111111111111111&card-exp=0129");
  const std::string request = gateway_->requests().at(before);
  EXPECT_EQ(request.substr(0, request.find('\n')), "POST /gw/QV-1001 HTTP/1.1");
  // The diagnostics tell what went and came, the sealed texts being no secret.
  const std::string url = gateway_->plain_base() + "/gw/QV-1001";
  EXPECT_EQ(diagnostics_.find(" \n\nDiagnostic message:  Sent the following raw string to " + url + ":\n" +
                              RecordedBody(request)),
            0u)
      << diagnostics_;
  EXPECT_TRUE(contains(diagnostics_, " \n\nDiagnostic message:  Received the following raw string from " + url));
}

TEST_F(SocketSenderTest, SecureBaseEndingInSlashGetsNoSecondOne) {
  config_.SetItem(kConfigHost, (gateway_->tls_base() + "/gw/").c_str());
  socket_.SetFlag(kSettingVerifyCertificate, 0);
  ASSERT_EQ(socket_.SendMessageBlock(config_, order(), &reply_, nullptr, &diagnostics_), TGX_S_OK) << diagnostics_;
  EXPECT_EQ(reply_.LookupText("auth-code"), "A7Q3");
  const std::string request = gateway_->requests().back();
  EXPECT_EQ(request.substr(0, request.find('\n')), "POST /gw/QV-1001 HTTP/1.1");
}

TEST_F(SocketSenderTest, ReplyThatDoesNotOpenLeavesTheReplyBlock) {
  struct Case {
    const char* base;
    const char* error;
  };
  // An empty or blank body holds no sealed items, whatever the status it came with.
  for (const Case& c : {Case{"/tampered", "TGX_E_CRYPTO_FAILURE (0x800400C8)"},
                        Case{"/malformed", "TGX_E_KEY_NOT_FOUND (0x800400CC)"},
                        Case{"/empty", "TGX_E_KEY_NOT_FOUND (0x800400CC)"},
                        Case{"/empty500", "TGX_E_KEY_NOT_FOUND (0x800400CC)"},
                        Case{"/blank", "TGX_E_KEY_NOT_FOUND (0x800400CC)"}}) {
    config_.SetItem(kConfigHost, (gateway_->plain_base() + c.base).c_str());
    diagnostics_.clear();
    EXPECT_EQ(socket_.SendMessageBlock(config_, order(), &reply_, nullptr, &diagnostics_), TGX_E_DECRYPTING_RESPONSE);
    EXPECT_EQ(reply_.GetCount(), 1);
    EXPECT_EQ(reply_.LookupText("earlier"), "item");
    const std::string line = std::string("\n\nError Message:  Unable to decrypt the response.  Error:  ") + c.error + ".";
    EXPECT_EQ(diagnostics_.substr(diagnostics_.size() - line.size()), line) << diagnostics_;
  }
}

TEST_F(SocketSenderTest, ConfigurationKeysRequired) {
  struct Case {
    const char* key;
    bool emptied;  // else removed
    TgxResult block_result;
    const char* line;
  };
  const std::size_t before = gateway_->requests().size();
  for (const Case& c : {Case{kConfigMerchantKey, false, TGX_E_MISSING_MERCHANT_KEY,
                             "\n\nError Message:  Error reading MERCHANT_KEY from Configuration."},
                        Case{kConfigMerchantKey, true, TGX_E_MISSING_MERCHANT_KEY,
                             "\n\nError Message:  Error reading MERCHANT_KEY from Configuration."},
                        Case{kConfigAccountId, false, TGX_E_MISSING_QUORVANTA_ID,
                             "\n\nError Message:  Error reading QUORVANTA_ID from Configuration."},
                        Case{kConfigHost, false, TGX_E_MISSING_HOST_LOCATION, ""}}) {
    CMessageBlock config(config_);
    if (c.emptied) {
      config.SetItem(c.key, "");
    } else {
      config.Remove(c.key);
    }
    diagnostics_.clear();
    EXPECT_EQ(socket_.SendMessageBlock(config, order(), &reply_, nullptr, &diagnostics_), c.block_result) << c.key;
    EXPECT_EQ(diagnostics_, c.line);
  }
  EXPECT_EQ(reply_.LookupText("earlier"), "item");
  CMessageBlock no_host(config_);
  no_host.SetItem(kConfigHost, "");
  std::string reply = "kept";
  EXPECT_EQ(socket_.SendRawString(no_host, "a=1", nullptr, &reply, nullptr), TGX_E_MISSING_HOST_LOCATION);
  EXPECT_EQ(socket_.SendRawString(no_host, "a=1", "", &reply, nullptr), TGX_E_MISSING_HOST_LOCATION);
  EXPECT_EQ(reply, "kept");
  EXPECT_EQ(gateway_->requests().size(), before);
}

TEST_F(SocketSenderTest, RequestThatCannotBeSealed) {
  std::string diagnostics;
  TgxResult result;
  {
    paykit_test::FailingAllocator no_memory(0);
    result = socket_.SendMessageBlock(config_, order(), &reply_, nullptr, &diagnostics);
  }
  EXPECT_EQ(result, TGX_E_ENCRYPTING_REQUEST);
  EXPECT_TRUE(contains(diagnostics, "\n\nError Message:  Unable to encrypt the request.  Error:  ")) << diagnostics;
  EXPECT_EQ(reply_.LookupText("earlier"), "item");
}

TEST_F(SocketSenderTest, RawStringSentAndReceivedWithSecretsMasked) {
  const std::string request = "amount=5&card-number=4111111111111111&MERCHANT_KEY=abc";
  const std::string url = gateway_->plain_base() + "/echo/QV-1001";
  std::string reply;
  ASSERT_EQ(socket_.SendRawString(config_, request.c_str(), (gateway_->plain_base() + "/echo").c_str(), &reply,
                                  &diagnostics_),
            TGX_S_OK);
  EXPECT_EQ(reply, request);
  const std::string shown = "amount=5&card-number=****&MERCHANT_KEY=****";
  EXPECT_EQ(diagnostics_, " \n\nDiagnostic message:  Sent the following raw string to " + url + ":\n" + shown +
                              " \n\nDiagnostic message:  Received the following raw string from " + url + ":\n" +
                              shown);

  diagnostics_.clear();
  reply = "kept";
  EXPECT_EQ(socket_.SendRawString(config_, request.c_str(), (gateway_->plain_base() + "/cut").c_str(), &reply,
                                  &diagnostics_),
            TGX_E_INTERNET_EXCEPTION);
  EXPECT_EQ(reply, "kept");
  EXPECT_TRUE(contains(diagnostics_, " \n\nDiagnostic message:  Attempted to send the following raw string to " +
                                         gateway_->plain_base() + "/cut/QV-1001:\n" + shown))
      << diagnostics_;
  EXPECT_FALSE(contains(diagnostics_, "4111111111111111"));
}

TEST_F(SocketSenderTest, ProxyAndTimeOutFromTheConfiguration) {
  std::string reply;
  config_.Add(kConfigProxyHost, "");
  ASSERT_EQ(socket_.SendRawString(config_, "a=1", (gateway_->plain_base() + "/echo").c_str(), &reply, nullptr), 0);
  EXPECT_EQ(socket_.settings().use_proxy, 0) << "an empty proxy host means no proxy";
  EXPECT_EQ(socket_.settings().timeout, 120);

  config_.SetItem(kConfigProxyHost, "127.0.0.1");
  config_.Add(kConfigProxyPort, std::to_string(gateway_->plain_port()).c_str());
  config_.Add(kConfigTimeout, "1");
  socket_.SetSetting(kSettingProxyUsername, "puser");
  socket_.SetSetting(kSettingProxyPassword, "ppw");
  EXPECT_EQ(socket_.SendMessageBlock(config_, order(), &reply_, "http://gateway.invalid/slow", nullptr), TGX_E_TIMEOUT);
  EXPECT_EQ(socket_.settings().use_proxy, 1);
  EXPECT_EQ(socket_.settings().proxy_address, "127.0.0.1");
  EXPECT_EQ(socket_.settings().timeout, 1);
  const std::string request = gateway_->requests().back();
  EXPECT_EQ(request.substr(0, request.find('\n')), "POST http://gateway.invalid/slow/QV-1001 HTTP/1.1");
}

TEST_F(SocketSenderTest, ExportsWorkOnObjects) {
  CMessageBlock response;
  response.Add("reply", "old");
  config_.SetItem(kConfigHost, (gateway_->plain_base() + "/echo").c_str());
  EXPECT_EQ(SocketSendRawString(&socket_, &config_, "x=1&y=2", &response, "reply"), TGX_S_OK);
  EXPECT_EQ(response.LookupText("reply"), "x=1&y=2");

  config_.SetItem(kConfigHost, (gateway_->plain_base() + "/cut").c_str());
  EXPECT_EQ(SocketSendRawString(&socket_, &config_, "x=1", &response, "reply"), TGX_E_INTERNET_EXCEPTION);
  EXPECT_EQ(response.Exists("reply"), 0);
  EXPECT_EQ(response.LookupText("reply"), "");

  EXPECT_EQ(SocketSendRawString(nullptr, &config_, "x", &response, "reply"), TGX_E_INVALIDARG);
  EXPECT_EQ(SocketSendRawString(&socket_, &config_, "x", &response, nullptr), TGX_E_INVALIDARG);
  EXPECT_EQ(SocketSendMessageBlock(&socket_, nullptr, &config_, &response), TGX_E_INVALIDARG);

  config_.SetItem(kConfigHost, (gateway_->plain_base() + "/gw").c_str());
  ASSERT_EQ(SocketSendMessageBlock(&socket_, &config_, &config_, &response), TGX_S_OK);
  EXPECT_EQ(response.LookupText("gw-status"), "approved");
  EXPECT_EQ(response.LookupText(kConfigAccountId), kAccount);
}

TEST_F(SocketSenderTest, TraceFileRecordsEachCallWithEverySecretMasked) {
  ScratchDirectory scratch;
  const std::string path = scratch.file("logs/tgx/trace.log");
  config_.Add(kConfigDebugFile, path.c_str());
  config_.Add("ProxyPassword", "proxy-pass-77");
  CMessageBlock request = order();
  request.Add("secret", "shared-secret-99");
  CMessageBlock response;
  ASSERT_EQ(SocketSendMessageBlock(&socket_, &config_, &request, &response), TGX_S_OK);
  config_.SetItem(kConfigHost, (gateway_->plain_base() + "/echo").c_str());
  const std::string raw = "amount=1&card-number=4111111111111111&password=pw-123";
  ASSERT_EQ(SocketSendRawString(&socket_, &config_, raw.c_str(), &response, "echoed"), TGX_S_OK);

  const std::string trace = paykit_test::read_file(path);
  for (const char* secret : {kMerchantKey, "4111111111111111", "0129", "proxy-pass-77", "shared-secret-99", "pw-123"}) {
    EXPECT_FALSE(contains(trace, secret)) << secret << " shown in\n" << trace;
  }
  EXPECT_EQ(trace.find("VERSION INFO:\r\n\r\n    Product Name:       Quorvanta Payment Kit\r\n"), 0u) << trace;
  for (const char* part : {"\r\n\r\nMETHOD:++ ", " socketSendMessageBlock()\r\n\r\nPARAMETERS:\r\n\r\n"
                                                 "[in] VARIANT *mbConfig==\r\n$$-Quorvanta-1.0-$$\r\n",
                           "MERCHANT_KEY: ****\r\n", "\r\n\r\n[in] VARIANT *mbRequest==\r\n", "card-number: ****\r\n",
                           "secret: ****\r\n", "\r\n\r\n[out,retval] VARIANT *mbResponse==\r\n", "gw-status: approved",
                           "\r\n\r\nMESSAGE(S): \r\n\r\nDiagnostic message:  Sent the following raw string to ",
                           " socketSendMessageBlock() returning TGX_S_OK (0x00000000)",
                           " socketSendRawString()\r\n\r\nPARAMETERS:",
                           "\r\n\r\n[in] BSTR request==\r\namount=1&card-number=****&password=****",
                           "\r\n\r\n[out, retval] BSTR *response==\r\namount=1&card-number=****&password=****",
                           " socketSendRawString() returning TGX_S_OK (0x00000000)"}) {
    EXPECT_TRUE(contains(trace, part)) << part << " missing in\n" << trace;
  }
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(SocketSenderTest, EmptyReplyThroughTheExportFailsAndItsTraceSaysSo) {
  ScratchDirectory scratch;
  const std::string path = scratch.file("trace.log");
  config_.Add(kConfigDebugFile, path.c_str());
  config_.SetItem(kConfigHost, (gateway_->plain_base() + "/empty").c_str());
  const CMessageBlock request = order();
  EXPECT_EQ(SocketSendMessageBlock(&socket_, &config_, &request, &reply_), TGX_E_DECRYPTING_RESPONSE);
  EXPECT_EQ(reply_.GetCount(), 1);
  EXPECT_EQ(reply_.LookupText("earlier"), "item");
  const std::string trace = paykit_test::read_file(path);
  EXPECT_TRUE(contains(trace, "Unable to decrypt the response.  Error:  TGX_E_KEY_NOT_FOUND (0x800400CC).")) << trace;
  EXPECT_TRUE(contains(trace, " socketSendMessageBlock() returning TGX_E_DECRYPTING_RESPONSE (0x800400F2)")) << trace;
}

TEST_F(SocketSenderTest, EmptyMerchantKeyThroughTheExportSendsNothing) {
  config_.SetItem(kConfigMerchantKey, "");
  const std::size_t before = gateway_->requests().size();
  const CMessageBlock request = order();
  EXPECT_EQ(SocketSendMessageBlock(&socket_, &config_, &request, &reply_), TGX_E_MISSING_MERCHANT_KEY);
  EXPECT_EQ(reply_.LookupText("earlier"), "item");
  EXPECT_EQ(gateway_->requests().size(), before);
}

TEST_F(SocketSenderTest, LongReplyIsShownCutInTheDiagnostics) {
  config_.SetItem(kConfigHost, (gateway_->plain_base() + "/size").c_str());
  config_.SetItem(kConfigAccountId, "5000");
  std::string reply;
  ASSERT_EQ(socket_.SendRawString(config_, "a=1", nullptr, &reply, &diagnostics_), TGX_S_OK) << diagnostics_;
  EXPECT_EQ(reply, std::string(5000, 'r'));
  const std::string shown = ":\n" + std::string(kReplyExcerptLength, 'r') + "...";
  EXPECT_EQ(diagnostics_.substr(diagnostics_.size() - shown.size()), shown);
}

TEST_F(SocketSenderTest, TraceThatCannotBeWrittenLeavesTheResult) {
  ScratchDirectory scratch;
  paykit_test::write_file(scratch.file("plain"), "x");
  const std::string path = scratch.file("plain/trace.log");
  config_.Add(kConfigDebugFile, path.c_str());
  config_.SetItem(kConfigHost, (gateway_->plain_base() + "/echo").c_str());
  TraceRecord record("socketSendRawString()");
  std::string reply;
  const TgxResult result = socket_.SendRawString(config_, "a=1", nullptr, &reply, &diagnostics_);
  ASSERT_EQ(result, TGX_S_OK);
  FinishSocketTrace(config_, &record, &diagnostics_, result);
  const std::string line = "\n\nError Message:  Unable to write to \"" + path + "\" debug file.";
  EXPECT_EQ(diagnostics_.substr(diagnostics_.size() - line.size()), line);

  CMessageBlock response;
  EXPECT_EQ(SocketSendRawString(&socket_, &config_, "a=1", &response, "echoed"), TGX_S_OK);
  EXPECT_EQ(response.LookupText("echoed"), "a=1");
}

}  // namespace
}  // namespace paykit
