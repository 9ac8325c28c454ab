// The request log at levels 3 and 4: names in 15 columns (numbers for tokens without one), the
// text cut to 62 characters or to the -b width in quotes, and secrets shown as "****".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/server/server_log.h"
#include "foundation/server/server_threads.h"
#include "foundation/ipc/token_stubs.h"

namespace {

using namespace foundation;

// srv_log_tokens writes to the process-wide log, so the fixture collects its lines through that
// log's display callback. The callback captures this fixture and has to be removed in TearDown,
// before the fixture is destroyed.
class TokensLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServerLog::instance().set_display(true, [this](const char* text, uint8_t) { lines_.push_back(text); });
    list_ = tok_init_instance();
    ASSERT_NE(list_, nullptr);
    tok_start_add(list_);
    // Eighty characters are longer than both limits tested, 62 at level 3 and the width of 5 at
    // level 4.
    tok_add_string(list_, 11, std::string(80, 'r').c_str());  // RATE
    tok_add_string(list_, 302, "hunter2");                    // PWD
    tok_add_string(list_, 301, "bob");                        // USER
    tok_add_string(list_, 59, "A12345");                      // PAYORACCT
    tok_add_string(list_, 9000, "plain");                     // no name
  }
  void TearDown() override {
    tok_dispose_instance(list_);
    ServerLog::instance().set_display(false, nullptr);
    // The log outlives the test, so a width set by one test would otherwise cut the lines of the
    // next.
    ServerLog::instance().set_text_width(1000);
  }

  std::vector<std::string> lines_;
  TokenList* list_ = nullptr;
};

TEST_F(TokensLogTest, LevelThreeShowsSixtyTwoCharacters) {
  srv_log_tokens(list_, 3);
  // Two spaces, the name padded to 15 columns and one more space put each text at column 18,
  // counted from 0. Lines follow the order in which the tokens were added, and a secret shows four
  // asterisks whatever its length.
  std::vector<std::string> expected = {
      "  RATE            " + std::string(62, 'r'),
      "  PWD             ****",
      "  USER            ****",
      "  PAYORACCT       ****",
      "  9000            plain",
  };
  EXPECT_EQ(lines_, expected);
}

TEST_F(TokensLogTest, LevelFourQuotesTheWidthGiven) {
  // With a width of 5 the eighty characters become five inside the quotes, and "plain" just fits.
  ServerLog::instance().set_text_width(5);
  srv_log_tokens(list_, 4);
  ASSERT_EQ(lines_.size(), 5u);
  EXPECT_EQ(lines_[0], "  RATE            \"rrrrr\"");
  EXPECT_EQ(lines_[1], "  PWD             \"****\"");
  EXPECT_EQ(lines_[4], "  9000            \"plain\"");
}

TEST_F(TokensLogTest, BelowLevelThreeNothing) {
  srv_log_tokens(list_, 2);
  srv_log_tokens(list_, 1);
  // A null list is accepted and logs nothing, even at a level that would show tokens.
  srv_log_tokens(nullptr, 4);
  EXPECT_TRUE(lines_.empty());
}

}  // namespace
