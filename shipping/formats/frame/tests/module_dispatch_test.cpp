// The table-driven dispatcher: each message reaches its handler with the export's own number, a
// handler left out answers 0 and adds nothing, and the description messages come from the table.
#include <gtest/gtest.h>

#include "formats/frame/module_dispatch.h"
#include "token_items.h"

namespace fmtframe {
namespace {

int16_t last_message = 0;
int16_t last_variant = 0;

template <int16_t Message>
int16_t recording(const ModuleCall& call) {
  last_message = Message;
  last_variant = call.variant;
  foundation::tok_add_short(call.reply, 153, 0, Message);
  return static_cast<int16_t>(100 + Message);
}

constexpr StockDescription kStocks[] = {{"Plain Paper", "PLAIN", 7, 11000, 8500}};

constexpr ModuleDispatch kEverything{.document = {"Test Document", 12, 1, "TDOC"},
                                     .stocks = kStocks,
                                     .variant_name = "Narrow",
                                     .init_order = InitOrder::kAdoptThenBind,
                                     .variant = 4,
                                     .list = recording<1>,
                                     .validate = recording<2>,
                                     .build = recording<3>,
                                     .output = recording<4>,
                                     .free = recording<5>};
constexpr ModuleDispatch kNothing{.document = {"Bare", 13, 1, "TBARE"},
                                  .stocks = {},
                                  .variant_name = kStandardVariant,
                                  .init_order = InitOrder::kBindThenAdopt};

TEST(ModuleDispatch, EachDocumentMessageReachesItsHandlerWithTheVariant) {
  for (int16_t message = foundation::FMT_LIST; message <= foundation::FMT_FREE; ++message) {
    TestTokens reply;
    void* slot = nullptr;
    last_message = last_variant = 0;
    EXPECT_EQ(frame_dispatch(kEverything, message, nullptr, reply, &slot, nullptr), 100 + message);
    EXPECT_EQ(last_message, message);
    EXPECT_EQ(last_variant, 4);
    EXPECT_EQ(reply.items(), (TokenItems{{153, std::to_string(message)}}));
  }
}

TEST(ModuleDispatch, AHandlerLeftOutAnswersZeroAndAddsNothing) {
  for (int16_t message = foundation::FMT_LIST; message <= foundation::FMT_FREE; ++message) {
    TestTokens reply;
    void* slot = nullptr;
    EXPECT_EQ(frame_dispatch(kNothing, message, nullptr, reply, &slot, nullptr), 0) << message;
    EXPECT_TRUE(reply.items().empty()) << message;
    EXPECT_EQ(slot, nullptr);
  }
}

TEST(ModuleDispatch, TheDescriptionMessagesComeFromTheTable) {
  struct Case {
    const ModuleDispatch* module;
    int16_t message;
    TokenItems expected;
  };
  const Case cases[] = {
      {&kEverything, foundation::FMT_DESCRIBE, {{119, "Test Document"}, {118, "12"}, {229, "1"}, {165, "TDOC"}}},
      {&kEverything, foundation::FMT_STOCKS, {{119, "Plain Paper"}, {177, "PLAIN"}, {118, "7"}, {53, "11.000"}, {89, "8.500"}}},
      {&kEverything, foundation::FMT_VARIANT, {{119, "Narrow"}}},
      {&kNothing, foundation::FMT_STOCKS, {}},
      {&kNothing, foundation::FMT_VARIANT, {{119, "Standard"}}},
  };
  for (const Case& c : cases) {
    TestTokens reply;
    EXPECT_EQ(frame_dispatch(*c.module, c.message, nullptr, reply, nullptr, nullptr), 0) << c.message;
    EXPECT_EQ(reply.items(), c.expected) << c.message;
  }
}

TEST(ModuleDispatch, MessagesOutsideTheNineAreInvalidCommands) {
  for (int16_t message : {0, 10, -1, 300}) {
    TestTokens reply;
    EXPECT_EQ(frame_dispatch(kEverything, message, nullptr, reply, nullptr, nullptr), 3) << message;
    EXPECT_TRUE(reply.items().empty());
  }
}

}  // namespace
}  // namespace fmtframe
