// The reply's money texts are those the token library writes for two-decimal numbers.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/ipc/token_stubs.h"
#include "ups/rating/ups_money_text.h"

namespace {

constexpr int16_t kTokTotal = 206;

// The list is restarted for each number, so index 0 is the one just added. A missing text becomes
// "(none)", which shows up as a mismatch.
std::string library_text(TokenList* list, int32_t cents) {
  foundation::tok_start_add(list);
  foundation::tok_add_long(list, kTokTotal, 2, cents);
  const char* text = nullptr;
  foundation::tok_get_string(list, kTokTotal, 0, &text);
  return text != nullptr ? text : "(none)";
}

TEST(MoneyText, WrittenAsTheTokenLibrarysTwoDecimalNumbers) {
  TokenList* list = foundation::tok_init_instance();
  auto check = [&](int32_t cents) {
    char text[ups::kMoneyTextSize];
    ups::ups_money_text(cents, text);
    return std::string(text) == library_text(list, cents);
  };
  for (int32_t cents : {0, 1, 9, 10, 99, 100, 101, 710, 1420, 99999, -1, -9, -10, -99, -100, -710, INT32_MAX,
                        INT32_MIN, INT32_MIN + 1}) {
    EXPECT_TRUE(check(cents)) << cents;
  }
  // 7 shares no factor with 100, so the steps pass through each pair of cent digits, below and
  // above zero. INT32_MIN is listed separately above because its positive value does not fit 32
  // bits.
  for (int32_t cents = -30000; cents <= 30000; cents += 7) {
    ASSERT_TRUE(check(cents)) << cents;
  }
  foundation::tok_dispose_instance(list);
}

}  // namespace
