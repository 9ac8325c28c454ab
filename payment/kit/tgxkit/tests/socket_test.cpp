// The socket sender through its C exports and its COM class, against the loopback test gateway:
// block sends sealed and opened, raw sends, the configuration file of SendQVServer, error objects
// carrying the call's diagnostics, trace records under each method's name, and bad handles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_library.h"
#include "kit/message_block.h"
#include "kit/result_codes.h"
#include "platform/com/activation.h"
#include "platform/com/error_info.h"
#include "support/gateway_peer.h"
#include "tgxkit/message_block_obj.h"
#include "tgxkit/socket_obj.h"

namespace {

using namespace platform::com;
using namespace paykit;
using paykit_test::GatewayPeer;
using tgxkit::IMessageBlockObj;
using tgxkit::IsocketObj;
using tgxkit_test::read_file;
using tgxkit_test::write_file;

constexpr const char* kMerchantKey = "merchant-key-0042";
constexpr const char* kAccount = "QV-1001";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class Socket : public tgxkit_test::KitTest {
 protected:
  static void SetUpTestSuite() { gateway_ = new GatewayPeer(kMerchantKey); }
  static void TearDownTestSuite() {
    delete gateway_;
    gateway_ = nullptr;
  }
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_TRUE(gateway_->ready()) << "the test gateway did not start";
    config_ = kit().MessageBlockCreate();
    request_ = kit().MessageBlockCreate();
    response_ = kit().MessageBlockCreate();
    kit().MessageBlockAdd(config_, "QVPS_HOST", (gateway_->plain_base() + "/gw").c_str());
    kit().MessageBlockAdd(config_, "QUORVANTA_ID", kAccount);
    kit().MessageBlockAdd(config_, "MERCHANT_KEY", kMerchantKey);
    kit().MessageBlockAdd(request_, "order-id", "7001");
    kit().MessageBlockAdd(request_, "amount", "12.50");
  }
  void TearDown() override {
    for (void* block : {config_, request_, response_}) kit().MessageBlockDestroy(block);
    KitTest::TearDown();
  }

  std::string item(void* block, const char* name) {
    char buffer[4096];
    const int32_t length = kit().MessageBlockGetItemBounded(block, name, buffer, sizeof buffer);
    return length < 0 ? "<absent>" : std::string(buffer);
  }

  ComPtr<IsocketObj> make_socket(const char16_t* progid = u"QuorvantaTGX.socket.1") {
    auto do_register = kit().bind<HRESULT()>("DllRegisterServer");
    EXPECT_EQ(do_register(), S_OK);
    CLSID clsid{};
    ComPtr<IsocketObj> made;
    EXPECT_EQ(CLSIDFromProgID(progid, &clsid), S_OK);
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IsocketObj::iid, made.put_void()), S_OK);
    return made;
  }
  static ComPtr<IMessageBlockObj> com_block(const std::vector<std::pair<const char*, std::string>>& items) {
    CLSID clsid{};
    ComPtr<IMessageBlockObj> made;
    CLSIDFromProgID(u"QuorvantaTGX.MessageBlock", &clsid);
    CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IMessageBlockObj::iid, made.put_void());
    for (const auto& [name, value] : items) {
      made->Add(Bstr::from_ansi(name).get(), Bstr::from_ansi(value).get());
    }
    return made;
  }
  std::vector<std::pair<const char*, std::string>> config_items(const std::string& path = "/gw") {
    return {{"QVPS_HOST", gateway_->plain_base() + path}, {"QUORVANTA_ID", kAccount}, {"MERCHANT_KEY", kMerchantKey}};
  }
  static std::string lookup(IDispatch* object, const char* name) {
    ComPtr<IMessageBlockObj> block;
    if (object == nullptr || FAILED(object->QueryInterface(IMessageBlockObj::iid, block.put_void()))) return "<none>";
    Bstr value;
    block->Lookup(Bstr::from_ansi(name).get(), value.out());
    return value.ansi();
  }
  static std::string error_left() {
    ComPtr<IErrorInfo> error;
    if (GetErrorInfo(0, error.put()) != S_OK) return "<none>";
    Bstr source, description;
    error->GetSource(source.out());
    error->GetDescription(description.out());
    return source.ansi() + " | " + description.ansi();
  }

  static GatewayPeer* gateway_;
  void* config_ = nullptr;
  void* request_ = nullptr;
  void* response_ = nullptr;
};

GatewayPeer* Socket::gateway_ = nullptr;

TEST_F(Socket, ExportsSendABlockAndARawString) {
  void* socket = kit().socketCreate();
  ASSERT_NE(socket, nullptr);
  ASSERT_EQ(kit().socketSendMessageBlock(socket, config_, request_, response_), 0);
  EXPECT_EQ(item(response_, "gw-status"), "approved");
  EXPECT_EQ(item(response_, "order-id"), "7001");
  EXPECT_EQ(gateway_->opened(gateway_->requests().size() - 1), "order-id=7001&amount=12.50");

  kit().MessageBlockSetItem(config_, "QVPS_HOST", (gateway_->plain_base() + "/echo/").c_str());
  ASSERT_EQ(kit().socketSendRawString(socket, config_, "raw=text&x=1", response_, "reply"), 0);
  EXPECT_EQ(item(response_, "reply"), "raw=text&x=1");

  kit().MessageBlockRemove(config_, "QUORVANTA_ID");
  EXPECT_EQ(kit().socketSendRawString(socket, config_, "raw", response_, "reply"), TGX_E_MISSING_QUORVANTA_ID);
  EXPECT_EQ(item(response_, "reply"), "");  // emptied when the send failed
  EXPECT_EQ(kit().socketDestroy(socket), 1);
  EXPECT_EQ(kit().socketDestroy(socket), 0);
}

TEST_F(Socket, ExportsRefuseBadHandles) {
  void* socket = kit().socketCreate();
  void* wallet = kit().WalletCreate();
  char garbage[32] = {};
  for (void* bad : {static_cast<void*>(nullptr), wallet, static_cast<void*>(garbage), config_}) {
    EXPECT_EQ(kit().socketSendMessageBlock(bad, config_, request_, response_), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().socketSendRawString(bad, config_, "x", response_, "r"), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().socketDestroy(bad), 0);
  }
  for (void* bad : {static_cast<void*>(nullptr), socket, static_cast<void*>(garbage)}) {
    EXPECT_EQ(kit().socketSendMessageBlock(socket, bad, request_, response_), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().socketSendMessageBlock(socket, config_, bad, response_), TGX_E_INVALIDARG);
    EXPECT_EQ(kit().socketSendMessageBlock(socket, config_, request_, bad), TGX_E_INVALIDARG);
  }
  EXPECT_EQ(kit().socketDestroy(socket), 1);
  EXPECT_EQ(kit().WalletDestroy(wallet), 1);
}

TEST_F(Socket, ComSendsBlocksAndRawStrings) {
  ComPtr<IsocketObj> socket = make_socket(u"QuorvantaTGX.socket");  // through the version-independent ProgID
  ASSERT_TRUE(socket);
  auto config = com_block(config_items());
  auto request = com_block({{"order-id", "8002"}, {"amount", "1.00"}});
  Variant config_v = Variant::dispatch(config.get()), request_v = Variant::dispatch(request.get());
  Variant response;
  ASSERT_EQ(socket->SendMessageBlock(&config_v, &request_v, &response), S_OK) << error_left();
  ASSERT_EQ(response.vt, VT_DISPATCH);
  EXPECT_EQ(lookup(response.pdispVal, "auth-code"), "A7Q3");
  EXPECT_EQ(lookup(response.pdispVal, "order-id"), "8002");

  auto echo = com_block(config_items("/echo"));
  Variant echo_v = Variant::dispatch(echo.get());
  Bstr reply;
  ASSERT_EQ(socket->SendRawString(&echo_v, Bstr::from_ansi("a=1&b=2").get(), reply.out()), S_OK);
  EXPECT_EQ(reply.ansi(), "a=1&b=2");

  // Through dispatch by name as a script would.
  ComPtr<IDispatch> d;
  ASSERT_EQ(socket.query(&d), S_OK);
  Variant args[] = {Variant::dispatch(echo.get()), Variant::ansi("by=name")};
  Variant result;
  ASSERT_EQ(invoke_by_name(d.get(), u"SendRawString", DISPATCH_METHOD, args, &result), S_OK);
  EXPECT_EQ(ansi_from_bstr(result.bstrVal), "by=name");
}

TEST_F(Socket, SendQVServerReadsItsConfigurationFile) {
  ComPtr<IsocketObj> socket = make_socket();
  const std::string path = file("qvps.cfg");
  write_file(path, "# gateway settings\r\nQVPS_HOST = http://127.0.0.1:1/unused\r\nQUORVANTA_ID = " +
                       std::string(kAccount) + "\r\nMERCHANT_KEY = " + kMerchantKey + "\r\n");
  auto request = com_block({{"order-id", "9003"}});
  Variant request_v = Variant::dispatch(request.get());
  Variant result;
  const Bstr url = Bstr::from_ansi(gateway_->plain_base() + "/gw");
  const Bstr config_file = Bstr::from_ansi(path);
  ASSERT_EQ(socket->SendQVServer(url.get(), config_file.get(), &request_v, &result), S_OK) << error_left();
  EXPECT_EQ(lookup(result.pdispVal, "gw-status"), "approved");
  EXPECT_EQ(lookup(result.pdispVal, "order-id"), "9003");

  const Bstr missing = Bstr::from_ansi(file("none.cfg"));
  EXPECT_EQ(socket->SendQVServer(url.get(), missing.get(), &request_v, &result), TGX_E_FILE_NOT_FOUND);
  EXPECT_EQ(error_left(), "QuorvantaTGX.socket.1 | TGX_E_FILE_NOT_FOUND (0x800400E0)");
}

TEST_F(Socket, FailuresCarryTheDiagnostics) {
  ComPtr<IsocketObj> socket = make_socket();
  auto config = com_block({{"QVPS_HOST", gateway_->plain_base() + "/gw"}, {"MERCHANT_KEY", kMerchantKey}});
  auto request = com_block({{"order-id", "1"}});
  Variant config_v = Variant::dispatch(config.get()), request_v = Variant::dispatch(request.get());
  Variant response;
  EXPECT_EQ(socket->SendMessageBlock(&config_v, &request_v, &response), TGX_E_MISSING_QUORVANTA_ID);
  const std::string left = error_left();
  EXPECT_TRUE(contains(left, "QuorvantaTGX.socket.1 | ")) << left;
  EXPECT_TRUE(contains(left, "Error reading QUORVANTA_ID from Configuration.")) << left;
  EXPECT_EQ(response.vt, VT_EMPTY);

  // Nothing sent: the result code's text.
  Variant number = Variant::i4(3);
  EXPECT_EQ(socket->SendMessageBlock(&number, &request_v, &response), TGX_E_POINTER);
  EXPECT_EQ(error_left(), "QuorvantaTGX.socket.1 | TGX_E_POINTER (0x80004003)");

  ComPtr<ISupportErrorInfo> supports;
  ASSERT_EQ(socket.query(&supports), S_OK);
  EXPECT_EQ(supports->InterfaceSupportsErrorInfo(tgxkit::IID_IsocketObj), S_OK);
  EXPECT_EQ(supports->InterfaceSupportsErrorInfo(tgxkit::IID_IMessageBlockObj), S_FALSE);

  // A reply that does not open.
  auto tampered = com_block(config_items("/tampered"));
  Variant tampered_v = Variant::dispatch(tampered.get());
  EXPECT_EQ(socket->SendMessageBlock(&tampered_v, &request_v, &response), TGX_E_DECRYPTING_RESPONSE);
  EXPECT_TRUE(contains(error_left(), "Unable to decrypt the response."));
}

TEST_F(Socket, EmptyMerchantKeySendsNothing) {
  const std::size_t before = gateway_->requests().size();
  kit().MessageBlockSetItem(config_, "MERCHANT_KEY", "");
  kit().MessageBlockAdd(response_, "earlier", "item");
  void* socket = kit().socketCreate();
  EXPECT_EQ(kit().socketSendMessageBlock(socket, config_, request_, response_), TGX_E_MISSING_MERCHANT_KEY);
  EXPECT_EQ(item(response_, "earlier"), "item");
  kit().socketDestroy(socket);
  EXPECT_EQ(kit().MessageBlockEncrypt("a=1", "", kAccount, response_, "sealed"), TGX_E_INVALIDARG);

  ComPtr<IsocketObj> object = make_socket();
  auto config = com_block({{"QVPS_HOST", gateway_->plain_base() + "/gw"}, {"QUORVANTA_ID", kAccount},
                           {"MERCHANT_KEY", ""}});
  auto request = com_block({{"order-id", "1"}});
  Variant config_v = Variant::dispatch(config.get()), request_v = Variant::dispatch(request.get());
  Variant response;
  EXPECT_EQ(object->SendMessageBlock(&config_v, &request_v, &response), TGX_E_MISSING_MERCHANT_KEY);
  EXPECT_TRUE(contains(error_left(), "Error reading MERCHANT_KEY from Configuration.")) << error_left();
  EXPECT_EQ(response.vt, VT_EMPTY);
  EXPECT_EQ(gateway_->requests().size(), before);
}

TEST_F(Socket, EmptyOrBlankReplyIsNoReply) {
  ComPtr<IsocketObj> object = make_socket();
  void* socket = kit().socketCreate();
  kit().MessageBlockAdd(response_, "earlier", "item");
  for (const char* path : {"/empty", "/empty500", "/blank"}) {
    kit().MessageBlockSetItem(config_, "QVPS_HOST", (gateway_->plain_base() + path).c_str());
    EXPECT_EQ(kit().socketSendMessageBlock(socket, config_, request_, response_), TGX_E_DECRYPTING_RESPONSE) << path;
    EXPECT_EQ(item(response_, "earlier"), "item") << path;

    auto config = com_block(config_items(path));
    auto request = com_block({{"order-id", "1"}});
    Variant config_v = Variant::dispatch(config.get()), request_v = Variant::dispatch(request.get());
    Variant response;
    EXPECT_EQ(object->SendMessageBlock(&config_v, &request_v, &response), TGX_E_DECRYPTING_RESPONSE) << path;
    EXPECT_TRUE(contains(error_left(), "Unable to decrypt the response.")) << path;
    EXPECT_EQ(response.vt, VT_EMPTY) << path;
  }
  kit().socketDestroy(socket);
}

TEST_F(Socket, EveryCallLeavesATraceUnderItsName) {
  const std::string trace = file("trace/socket.log");
  kit().MessageBlockAdd(config_, "DEBUG_FILE", trace.c_str());
  void* socket = kit().socketCreate();
  ASSERT_EQ(kit().socketSendMessageBlock(socket, config_, request_, response_), 0);
  kit().socketDestroy(socket);

  ComPtr<IsocketObj> object = make_socket();
  auto config = com_block(config_items("/echo"));
  config->Add(Bstr::from_ansi("DEBUG_FILE").get(), Bstr::from_ansi(trace).get());
  Variant config_v = Variant::dispatch(config.get());
  Bstr reply;
  ASSERT_EQ(object->SendRawString(&config_v, Bstr::from_ansi("card-number=4111111111111111").get(), reply.out()),
            S_OK);
  const std::string written = read_file(trace);
  EXPECT_TRUE(contains(written, "VERSION INFO:")) << written;
  EXPECT_TRUE(contains(written, "socketSendMessageBlock()"));
  EXPECT_TRUE(contains(written, "METHOD:-- ")) << written;
  EXPECT_TRUE(contains(written, "IsocketObj::SendRawString()"));
  EXPECT_TRUE(contains(written, "[in] BSTR request==")) << written;
  EXPECT_FALSE(contains(written, "4111111111111111")) << written;  // secrets never shown
  EXPECT_FALSE(contains(written, kMerchantKey)) << written;
}

}  // namespace
