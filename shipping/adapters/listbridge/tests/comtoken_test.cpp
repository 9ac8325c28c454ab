// comtoken as a script drives it, by name through IDispatch: against the real shipping server
// SHIPHUB on its pipe, before and after Init, and with names that must not reach a pipe.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <memory>

#include "adapter_test.h"
#include "comtoken_object.h"
#include "server_process.h"

namespace {

using namespace platform::com;
using adapter_test::Call;
using adapter_test::call;
using adapter_test::text;
using adapter_test::text_of;

constexpr int kId = 118, kSymbol = 52;

class Comtoken : public adapter_test::AdapterTest {
 protected:
  void SetUp() override {
    AdapterTest::SetUp();
    ASSERT_EQ(listbridge::CreateComtokenObject(IID_IDispatch, object_.put_void()), S_OK);
  }
  bool start_hub() {
    for (const char* dir : {"/pipes", "/data", "/zones"}) mkdir((root_ + dir).c_str(), 0700);
    setenv("KESMOOR_ZONE_DIR", (root_ + "/zones").c_str(), 1);
    hub_ = std::make_unique<ServerProcess>();
    if (!hub_->start({"/bin/sh", "-c", "cd '" + root_ + "/data' && exec '" SHIPHUB_PATH "' -d 2 -p 0"})) {
      return false;
    }
    return hub_->wait_for("Ready...", 60000);
  }
  void TearDown() override {
    object_.reset();
    if (hub_ && hub_->pid() > 0) {
      hub_->signal(SIGTERM);
      hub_->wait_exit();
    }
    AdapterTest::TearDown();
  }
  Call run(const char16_t* name, std::vector<adapter_test::Arg> args = {}) { return call(object_.get(), name, std::move(args)); }

  ComPtr<IDispatch> object_;
  std::unique_ptr<ServerProcess> hub_;
};

TEST_F(Comtoken, ExchangesATokenListWithTheShippingServer) {
  ASSERT_TRUE(start_hub());
  ASSERT_EQ(run(u"Init", {text("\\pipe\\SHIPHUB")}).hr, S_OK);
  ASSERT_EQ(run(u"StartAdd").hr, S_OK);
  ASSERT_EQ(run(u"AddToken", {Variant::i4(72)}).hr, S_OK);
  ASSERT_EQ(run(u"AddToken", {Variant::i2(60)}).hr, S_OK);
  ASSERT_EQ(run(u"Execute").hr, S_OK);
  // The Incoterms: their ids, each with its symbol, the shipper's first.
  EXPECT_EQ(text_of(run(u"GetToken", {Variant::i4(kSymbol), Variant::i4(0)}).value), "SHIPPER");
  EXPECT_EQ(run(u"GetToken", {Variant::i4(kId), Variant::i4(1)}).value.vt, VT_BSTR);  // the second occurrence
  EXPECT_EQ(run(u"GetToken", {Variant::i4(9999), Variant::i4(0)}).value.vt, VT_EMPTY);
  const Call first = run(u"GetTokenAt", {Variant::i4(0)});
  EXPECT_EQ(first.value.vt, VT_I2);
  EXPECT_NE(first.value.iVal, 0);
  EXPECT_EQ(run(u"GetTokenValueAt", {Variant::i4(0)}).value.vt, VT_BSTR);
  EXPECT_EQ(run(u"GetTokenAt", {Variant::i4(30000)}).value.vt, VT_EMPTY);
  EXPECT_EQ(run(u"GetTokenValueAt", {Variant::i4(-1)}).value.vt, VT_EMPTY);
  // The next request on the same connection.
  ASSERT_EQ(run(u"StartAdd").hr, S_OK);
  ASSERT_EQ(run(u"AddToken", {Variant::i4(72)}).hr, S_OK);
  ASSERT_EQ(run(u"AddToken", {Variant::i4(60)}).hr, S_OK);
  ASSERT_EQ(run(u"Execute").hr, S_OK);
  EXPECT_EQ(text_of(run(u"GetToken", {text("52"), text("0")}).value), "SHIPPER");  // ids converted from text
  EXPECT_EQ(run(u"Dispose").hr, S_OK);
}

TEST_F(Comtoken, MembersBeforeInitAndAfterDisposeFail) {
  for (const char16_t* member : {u"Execute", u"StartAdd", u"Dispose"}) {
    const Call c = run(member);
    EXPECT_EQ(c.code, listbridge::kNotInitialized);
    EXPECT_EQ(c.description, "Ipc not initialized");
  }
  EXPECT_EQ(run(u"GetToken", {Variant::i4(1), Variant::i4(0)}).code, listbridge::kNotInitialized);
  EXPECT_EQ(run(u"Init", {text("\\pipe\\NOSUCHPIPE"), Variant::i4(0)}).code, listbridge::kNotInitialized);
  ASSERT_EQ(run(u"Dispose").hr, S_OK);
  const Call after = run(u"Execute");
  EXPECT_EQ(after.code, listbridge::kNotInitialized);
  EXPECT_EQ(after.description, "Ipc not initialized");
}

TEST_F(Comtoken, AFailedOpenLeavesTheObjectInitialisedWithoutAConnection) {
  const Call init = run(u"Init", {text("\\pipe\\NOSUCHPIPE"), Variant::i4(0)});
  EXPECT_EQ(init.code, listbridge::kNotInitialized);
  EXPECT_EQ(init.description, "Ipc not initialized");
  const Call execute = run(u"Execute");
  EXPECT_EQ(execute.code, listbridge::kWriteError);
  EXPECT_EQ(execute.description, "Ipc write error");
  EXPECT_EQ(run(u"Init", {text("\\pipe\\NOSUCHPIPE"), Variant::i4(0)}).code, listbridge::kNotInitialized);  // again
  EXPECT_EQ(run(u"Dispose").hr, S_OK);
}

TEST_F(Comtoken, TokensAreAddedByTheValuesType) {
  run(u"Init", {text("\\pipe\\NOSUCHPIPE"), Variant::i4(0)});
  struct Case {
    const char* name;
    Variant value;
    const char* text;  // null: nothing is added
  };
  Case cases[] = {
      {"Boolean", Variant::boolean(true), "True"}, {"false", Variant::boolean(false), "False"},
      {"16-bit", Variant::i2(-12), "-12"},         {"32-bit", Variant::i4(123456), "123456"},
      {"text", text("ACME"), "ACME"},              {"double", Variant::r8(2.5), nullptr},
      {"missing", Variant::error(DISP_E_PARAMNOTFOUND), ""},
  };
  for (Case& c : cases) {
    run(u"StartAdd");
    EXPECT_EQ(call(object_.get(), u"AddToken", {Variant::i4(118), std::move(c.value)}).hr, S_OK) << c.name;
    const Call got = run(u"GetToken", {Variant::i4(118), Variant::i4(0)});
    if (c.text == nullptr) {
      EXPECT_EQ(got.value.vt, VT_EMPTY) << c.name;
    } else {
      EXPECT_EQ(text_of(got.value), c.text) << c.name;
    }
  }
  run(u"StartAdd");
  run(u"AddToken", {Variant::i4(118)});  // the value left out
  run(u"AddToken", {Variant::i4(118), text("second")});
  EXPECT_EQ(text_of(run(u"GetToken", {Variant::i4(118), Variant::i4(1)}).value), "second");
  EXPECT_EQ(text_of(run(u"GetToken", {Variant::i4(118), Variant::i4(0)}).value), "");
}

TEST_F(Comtoken, OnlyLocalPipeNamesAreOpened) {
  ASSERT_TRUE(start_hub());
  for (const char* name : {"\\\\otherhost\\pipe\\SHIPHUB", "\\\\.\\pipe\\SHIPHUB", "\\pipe\\..\\SHIPHUB",
                           "\\pipe\\sub\\SHIPHUB", "\\pipe\\SHIP/HUB", "pipe\\SHIPHUB", "\\pipe\\", "SHIPHUB", ""}) {
    const Call init = run(u"Init", {text(name), Variant::i4(0)});
    EXPECT_EQ(init.code, listbridge::kNotInitialized) << name;
    EXPECT_EQ(run(u"Execute").code, listbridge::kWriteError) << name;
  }
  EXPECT_EQ(run(u"Init", {text("\\pipe\\SHIPHUB")}).hr, S_OK);  // waits for a free instance
}

}  // namespace
