// The wallet page for a sample configuration, through the C exports and the COM class: the
// template filled, the signed offer, the "https" default, "MF" and settings escaped for their
// attributes, placeholders nobody names, and bad handles.
#include <gtest/gtest.h>

#include <string>

#include "kit_library.h"
#include "kit/message_block.h"
#include "kit/result_codes.h"
#include "platform/com/activation.h"
#include "tgxkit/message_block_obj.h"
#include "tgxkit/wallet_obj.h"

namespace {

using namespace platform::com;
using namespace paykit;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class Wallet : public tgxkit_test::KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    wallet_ = kit().WalletCreate();
    config_ = kit().MessageBlockCreate();
    args_ = kit().MessageBlockCreate();
    out_ = kit().MessageBlockCreate();
    kit().MessageBlockAdd(config_, "QUORVANTA_ID", "QV-1001");
    kit().MessageBlockAdd(config_, "MERCHANT_KEY", "wallet-secret");
    kit().MessageBlockAdd(config_, "QVW_HOST", "wallet.example.com:8443");
    kit().MessageBlockAdd(config_, "QVW_COMPLETION_URL", "https://shop.example.com/done?step=2&x=1");
    kit().MessageBlockAdd(args_, "order-id", "5001");
    kit().MessageBlockAdd(args_, "amount", "19.99");
    kit().MessageBlockAdd(args_, "MF", "merchant \"field\" <b>&amp;");
  }
  void TearDown() override {
    kit().WalletDestroy(wallet_);
    for (void* block : {config_, args_, out_}) kit().MessageBlockDestroy(block);
    KitTest::TearDown();
  }

  std::string show() {
    EXPECT_EQ(kit().WalletShow(wallet_, config_, args_, out_, "page"), 0);
    int32_t length = 0;
    kit().MessageBlockGetItemLength(out_, "page", &length);
    std::string page(static_cast<std::size_t>(length) + 1, '\0');
    kit().MessageBlockGetItemBounded(out_, "page", page.data(), length + 1);
    page.resize(static_cast<std::size_t>(length));
    return page;
  }
  // The offer as the page carries it in the applet's parameter, with its attribute escaping undone.
  static std::string offer_of(const std::string& page) {
    const std::string start = "<PARAM NAME=\"MO\" VALUE=\"";
    const std::size_t at = page.find(start);
    if (at == std::string::npos) return "";
    std::string value = page.substr(at + start.size(), page.find('"', at + start.size()) - at - start.size());
    for (std::size_t p; (p = value.find("&amp;")) != std::string::npos;) value.replace(p, 5, "&");
    return value;
  }

  void* wallet_ = nullptr;
  void* config_ = nullptr;
  void* args_ = nullptr;
  void* out_ = nullptr;
};

TEST_F(Wallet, FillsTheTemplateForASampleConfiguration) {
  const std::string page = show();
  EXPECT_TRUE(contains(page,
                       "<APPLET NAME=\"JPurse\" CODE=\"JPurse.class\" "
                       "CODEBASE=\"https://wallet.example.com:8443/aw/clnt/cb/\" ARCHIVE=\"aw0100.jar\" "
                       "WIDTH=\"420\" HEIGHT=\"310\">"))
      << page;
  EXPECT_TRUE(contains(page, "ACTION=\"https://wallet.example.com:8443/aw/clnt/nowallet\""));
  EXPECT_TRUE(contains(page, "SRC=\"https://wallet.example.com:8443/aw/clnt/images/generic/nowallet.gif\""));
  EXPECT_TRUE(
      contains(page, "<SCRIPT LANGUAGE=\"JavaScript1.1\" SRC=\"https://wallet.example.com:8443/aw/clnt/js/jw.js\">"));
  EXPECT_TRUE(contains(page, "<INPUT TYPE=\"submit\" VALUE=\"Click Here To Continue\">"));
  // The setting is escaped for its attribute but not percent-encoded.
  EXPECT_TRUE(contains(page,
                       "<FORM NAME=\"qvwform\" METHOD=\"post\" "
                       "ACTION=\"https://shop.example.com/done?step=2&amp;x=1\">"))
      << page;
  EXPECT_TRUE(contains(page, "<INPUT TYPE=\"hidden\" NAME=\"POP\" VALUE=\"\">"));
  EXPECT_FALSE(contains(page, "#MO#"));
  EXPECT_FALSE(contains(page, "#MF_FIELD#"));
}

TEST_F(Wallet, TheOfferIsSignedAndCarriesTheKitsItems) {
  const std::string offer = offer_of(show());
  void* read = kit().MessageBlockCreate();
  ASSERT_EQ(kit().MessageBlockRead(read, offer.c_str(), MB_FORMAT_URLENCODED | MB_REPLACE, nullptr, nullptr), 0)
      << offer;
  EXPECT_EQ(kit().MessageBlockVerify(read, "*", "wallet-secret", "sign"), 0) << offer;
  EXPECT_EQ(kit().MessageBlockExists(read, "MF"), 1);
  char value[128];
  ASSERT_GE(kit().MessageBlockGetItemBounded(read, "version", value, sizeof value), 0);
  EXPECT_EQ(std::string(value), "tgxkit.so-1.0.0.1");
  ASSERT_GE(kit().MessageBlockGetItemBounded(read, "quorvanta-id", value, sizeof value), 0);
  EXPECT_EQ(std::string(value), "QV-1001");
  EXPECT_EQ(kit().MessageBlockExists(read, "taxshipurl"), 1);
  char key[32];
  ASSERT_GE(kit().MessageBlockGetKeyBounded(read, 0, key, sizeof key), 0);
  EXPECT_EQ(std::string(key), "order-id");
  kit().MessageBlockDestroy(read);

  kit().MessageBlockAdd(config_, "QVW_TAXSHIP_URL", "https://shop.example.com/taxship");
  kit().MessageBlockAdd(config_, "QVW_PAYMENT_URL", "https://shop.example.com/pay");
  const std::string with_urls = offer_of(show());
  EXPECT_TRUE(contains(with_urls, "taxshipurl=https%3a%2f%2fshop.example.com%2ftaxship")) << with_urls;
  EXPECT_TRUE(contains(with_urls, "paymenturl=")) << with_urls;
}

TEST_F(Wallet, MerchantFieldIsEscapedInBothSnippets) {
  const std::string page = show();
  const std::string escaped = "merchant &quot;field&quot; &lt;b&gt;&amp;amp;";
  EXPECT_TRUE(contains(page, "<INPUT TYPE=hidden NAME=\"MF\" VALUE=\"" + escaped + "\">")) << page;
  EXPECT_TRUE(contains(page, "<PARAM NAME=\"MF\" VALUE=\"" + escaped + "\">")) << page;
  EXPECT_FALSE(contains(page, "<b>"));

  kit().MessageBlockRemove(args_, "MF");
  const std::string without = show();
  EXPECT_TRUE(contains(without, "<INPUT TYPE=hidden NAME=\"MF\" VALUE=\"\">"));
  EXPECT_TRUE(contains(without, "<PARAM NAME=\"MF\" VALUE=\"\">"));
}

TEST_F(Wallet, SchemeAndPlaceholdersNobodyNames) {
  kit().MessageBlockAdd(config_, "AWS_URL_PREFIX", "http");
  kit().MessageBlockRemove(config_, "QVW_COMPLETION_URL");
  const std::string page = show();
  EXPECT_TRUE(contains(page, "CODEBASE=\"http://wallet.example.com:8443/aw/clnt/cb/\""));
  EXPECT_TRUE(contains(page, "ACTION=\"#QVW_COMPLETION_URL#\""));  // stays as written
  // A setting holding markup cannot leave its attribute.
  kit().MessageBlockSetItem(config_, "QVW_HOST", "evil.example\"><script>x</script>");
  EXPECT_FALSE(contains(show(), "<script>"));
}

TEST_F(Wallet, BadHandlesAreRefused) {
  void* stale = kit().WalletCreate();
  EXPECT_EQ(kit().WalletDestroy(stale), 1);
  EXPECT_EQ(kit().WalletShow(stale, config_, args_, out_, "page"), TGX_E_INVALIDARG);
  EXPECT_EQ(kit().WalletShow(config_, config_, args_, out_, "page"), TGX_E_INVALIDARG);
  EXPECT_EQ(kit().WalletShow(wallet_, wallet_, args_, out_, "page"), TGX_E_INVALIDARG);
  EXPECT_EQ(kit().WalletShow(wallet_, config_, nullptr, out_, "page"), TGX_E_INVALIDARG);
  EXPECT_EQ(kit().WalletShow(wallet_, config_, args_, stale, "page"), TGX_E_INVALIDARG);
  EXPECT_EQ(kit().WalletDestroy(stale), 0);
  EXPECT_EQ(kit().MessageBlockGetCount(out_), 0);
}

TEST_F(Wallet, ComShowGivesTheSamePage) {
  auto do_register = kit().bind<HRESULT()>("DllRegisterServer");
  ASSERT_EQ(do_register(), S_OK);
  auto make = [](const char16_t* progid, REFIID iid, void** out) {
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(progid, &clsid), S_OK);
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, out), S_OK);
  };
  ComPtr<tgxkit::IWalletObj> wallet;
  ComPtr<tgxkit::IMessageBlockObj> config, args;
  make(u"QuorvantaTGX.Wallet", tgxkit::IWalletObj::iid, wallet.put_void());
  make(u"QuorvantaTGX.MessageBlock", tgxkit::IMessageBlockObj::iid, config.put_void());
  make(u"QuorvantaTGX.MessageBlock", tgxkit::IMessageBlockObj::iid, args.put_void());
  for (const char* name : {"QUORVANTA_ID", "MERCHANT_KEY", "QVW_HOST", "QVW_COMPLETION_URL"}) {
    char value[256];
    kit().MessageBlockGetItemBounded(config_, name, value, sizeof value);
    config->Add(Bstr::from_ansi(name).get(), Bstr::from_ansi(value).get());
  }
  for (const char* name : {"order-id", "amount", "MF"}) {
    char value[256];
    kit().MessageBlockGetItemBounded(args_, name, value, sizeof value);
    args->Add(Bstr::from_ansi(name).get(), Bstr::from_ansi(value).get());
  }
  Variant config_v = Variant::dispatch(config.get());
  Variant args_v = Variant::dispatch(args.get());
  Variant by_reference = Variant::reference(&args_v);
  Bstr page;
  ASSERT_EQ(wallet->Show(&config_v, &by_reference, page.out()), S_OK);
  EXPECT_EQ(page.ansi(), show());

  ComPtr<IDispatch> d;
  ASSERT_EQ(wallet.query(&d), S_OK);
  Variant arguments[] = {Variant::dispatch(config.get()), Variant::dispatch(args.get())};
  Variant result;
  ASSERT_EQ(invoke(d.get(), 1, DISPATCH_METHOD, arguments, &result), S_OK);
  EXPECT_EQ(ansi_from_bstr(result.bstrVal), page.ansi());

  Variant nothing;
  EXPECT_EQ(wallet->Show(&nothing, &args_v, page.out()), TGX_E_POINTER);
  Variant wrong = Variant::dispatch(d.get());  // a wallet is no block
  EXPECT_EQ(wallet->Show(&wrong, &args_v, page.out()), TGX_E_NOINTERFACE);
}

}  // namespace
