// The language word and the library's numbered messages in each language.
#include "foundation/base/language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace foundation {
namespace {

// Switches the language through an environment variable and checks the word, its number and the
// texts of numbered messages. The variable is read again after each change, so a test can go
// through several languages in one process. The fixture removes it after each test to bring back
// the default.
class Language : public ::testing::Test {
 protected:
  void TearDown() override { unsetenv("KESMOOR_LANG"); }
  static void use(const char* word) { setenv("KESMOOR_LANG", word, 1); }
  static std::string message(int n) {
    char text[80];
    msg_get(n, sizeof text, text);
    return text;
  }
};

TEST_F(Language, WordsAndNumbers) {
  unsetenv("KESMOOR_LANG");
  EXPECT_STREQ(lang_name(), "ENG");
  EXPECT_EQ(lang_select(), 0);
  struct Case {
    const char* word;
    int number;
  };
  // Case does not matter for the number, and unknown or empty words count as 0, English. lang_name
  // still returns the word exactly as it was set.
  const Case cases[] = {{"ENG", 0}, {"fra", 1}, {"Deu", 2}, {"ESP", 3}, {"ita", 4}, {"KLINGON", 0}, {"", 0}};
  for (const Case& c : cases) {
    use(c.word);
    EXPECT_STREQ(lang_name(), c.word);
    EXPECT_EQ(lang_select(), c.number) << c.word;
  }
}

TEST_F(Language, PressAnyKeyInEveryLanguage) {
  struct Case {
    const char* word;
    const char* text;
  };
  // French and Italian have only the placeholder "*" here, while an unknown language falls back to
  // the English text.
  const Case cases[] = {{"ENG", "Press any key"},         {"deu", "Beliebige Taste druecken"},
                        {"ESP", "Empuje cualquiera tecla"}, {"FRA", "*"},
                        {"ITA", "*"},                      {"other", "Press any key"}};
  for (const Case& c : cases) {
    use(c.word);
    EXPECT_EQ(message(1), c.text) << c.word;
  }
}

TEST_F(Language, NumbersOfAThousandAndAbove) {
  char text[8] = "xxxxxxx";
  // The text is "*" both for a number out of range and for message 2; only the result, 0 or 1,
  // tells them apart.
  EXPECT_EQ(msg_get(1000, sizeof text, text), 0);
  EXPECT_STREQ(text, "*");
  EXPECT_EQ(msg_length(1000), 0u);
  EXPECT_EQ(msg_get(2, sizeof text, text), 1);
  EXPECT_STREQ(text, "*");
}

TEST_F(Language, CopiesAreCutToTheBuffer) {
  char text[6];
  // Six bytes hold five characters and the terminator, and a cut text still counts as success.
  EXPECT_EQ(msg_get(1, sizeof text, text), 1);
  EXPECT_STREQ(text, "Press");
  const char* whole;
  EXPECT_EQ(msg_text(1, &whole), 13u);
  EXPECT_STREQ(whole, "Press any key");
}

TEST_F(Language, Lists) {
  // Number lists end with 0, so two messages need two slots.
  const int good[] = {1, 7, 0};
  size_t lengths[2] = {};
  EXPECT_EQ(msg_lengths(good, lengths), 1);
  EXPECT_EQ(lengths[0], 13u);
  EXPECT_EQ(lengths[1], 1u);
  const int bad[] = {1, 1001, 0};
  EXPECT_EQ(msg_lengths(bad, lengths), 0);
  // The slot held 1 from the previous call, so the 0 shows that a bad number overwrites its
  // length.
  EXPECT_EQ(lengths[1], 0u);

  char first[20], second[4];
  char* buffers[] = {first, second};
  const size_t sizes[] = {sizeof first, sizeof second};
  EXPECT_EQ(msg_get_list(good, sizes, buffers), 1);
  EXPECT_STREQ(first, "Press any key");
  EXPECT_STREQ(second, "*");
  EXPECT_EQ(msg_get_list(bad, sizes, buffers), 0);
}

}  // namespace
}  // namespace foundation
