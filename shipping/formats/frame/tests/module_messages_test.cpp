// A module's answers to the messages outside a document, called straight through its exports:
// unknown codes, the four description tokens, the variant, a document without stocks, and the
// release of a context whose build failed.
#include <gtest/gtest.h>

#include <string>

#include "foundation/tables/fmt_contract.h"
#include "platform/module.h"
#include "token_items.h"

namespace fmtframe {
namespace {

class ModuleMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module_.load(FRAME_MODULE_DIR "/TFRAMEUPS.FMT")) << platform::module_error();
  }
  foundation::FormatModuleProc* format(uint32_t ordinal) {
    return module_.function<foundation::FormatModuleProc>(ordinal);
  }
  platform::Module module_;
};

TEST_F(ModuleMessages, CodesOutsideOneToNineAreInvalidCommands) {
  for (uint32_t ordinal = 1; ordinal <= 4; ++ordinal) {
    for (int16_t message : {0, 10, -1, 300}) {
      TestTokens reply;
      void* slot = nullptr;
      EXPECT_EQ(format(ordinal)(message, nullptr, reply, &slot, nullptr), 3) << ordinal << ":" << message;
      EXPECT_TRUE(reply.items().empty());
      EXPECT_EQ(slot, nullptr);
    }
  }
  EXPECT_EQ(format(5), nullptr);  // the ordinals end at the last export
}

TEST_F(ModuleMessages, EveryExportDescribesItselfInFourTokensAndIsStandard) {
  for (uint32_t ordinal = 1; ordinal <= 4; ++ordinal) {
    TestTokens description, variant;
    EXPECT_EQ(format(ordinal)(foundation::FMT_DESCRIBE, nullptr, description, nullptr, nullptr), 0);
    const TokenItems items = description.items();
    ASSERT_EQ(items.size(), 4u) << ordinal;
    int seen = 0;
    for (const auto& [id, text] : items) seen |= id == 119 ? 1 : id == 118 ? 2 : id == 229 ? 4 : id == 165 ? 8 : 16;
    EXPECT_EQ(seen, 15) << ordinal;
    EXPECT_EQ(format(ordinal)(foundation::FMT_VARIANT, nullptr, variant, nullptr, nullptr), 0);
    EXPECT_EQ(variant.items(), (TokenItems{{119, "Standard"}}));
  }
}

TEST_F(ModuleMessages, ADocumentWithoutStocksAddsNone) {
  TestTokens stocks;
  EXPECT_EQ(format(3)(foundation::FMT_STOCKS, nullptr, stocks, nullptr, nullptr), 0);
  EXPECT_TRUE(stocks.items().empty());
  TestTokens day_stocks;
  EXPECT_EQ(format(1)(foundation::FMT_STOCKS, nullptr, day_stocks, nullptr, nullptr), 0);
  EXPECT_EQ(day_stocks.items(), (TokenItems{{119, "Plain Paper"}, {177, "PLAIN"}, {118, "7"}, {53, "11.000"},
                                            {89, "14.875"}}));
}

TEST_F(ModuleMessages, AFailedBuildLeavesItsContextForTheRelease) {
  TestTokens request;
  request.add(118, "not a day");
  void* slot = nullptr;
  foundation::FormatHostData host{nullptr, nullptr};
  EXPECT_EQ(format(1)(foundation::FMT_BUILD, request, nullptr, &slot, &host), 3);
  EXPECT_NE(slot, nullptr);
  EXPECT_EQ(format(1)(foundation::FMT_FREE, request, nullptr, &slot, &host), 0);
  EXPECT_EQ(slot, nullptr);
  // Message 4 without a built document has nothing to send.
  TestTokens reply;
  EXPECT_EQ(format(1)(foundation::FMT_OUTPUT, request, reply, &slot, &host), 3);
}

TEST_F(ModuleMessages, ADirectDocumentWithoutHostDataReadsNoPackage) {
  TestTokens request, reply;
  request.add(256, "11");
  EXPECT_EQ(format(2)(foundation::FMT_OUTPUT, request, reply, nullptr, nullptr), 2);
  EXPECT_TRUE(reply.items().empty());
  TestTokens no_msn;
  EXPECT_EQ(format(2)(foundation::FMT_OUTPUT, no_msn, reply, nullptr, nullptr), 3);
}

}  // namespace
}  // namespace fmtframe
