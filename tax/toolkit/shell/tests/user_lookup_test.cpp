#include "shell/user_lookup.h"

#include <gtest/gtest.h>

#include <map>

#include "shell/password_file.h"

namespace shell {
namespace {

const std::string& Hash(const char* password) {
  static std::map<std::string, std::string> hashes;
  auto& hash = hashes[password];
  if (hash.empty()) hash = HashPassword(password).value();
  return hash;
}

UserRec User(const char* name, int16_t admin, const char* password) {
  UserRec user;
  user.InUse = 1;
  user.IsAdministrator = admin;
  user.IsUser = admin ? 0 : -1;
  user.UserName = name;
  user.PasswordHash = Hash(password);
  return user;
}

class FindUserTest : public ::testing::Test {
 protected:
  FindUserTest() {
    state_.UserRecs = {User("clerk", 0, "pw1"), User("Admin", -1, "Secret1"), User("clerk", 0, "pw2"),
                       User("Boss", -1, "Other9")};
  }
  ShellState state_;
};

TEST_F(FindUserTest, NameAndPassword) {
  struct Case {
    const char* name;
    const char* password;
    int16_t expected;
  } cases[] = {
      {"Admin", "Secret1", 1},
      {"Admin", "secret1", -1},      // passwords tell small and capital letters apart
      {"admin", "Secret1", -1},      // so do names
      {" Admin  ", " Secret1 ", 1},  // both sides trimmed
      {"clerk", "pw2", 2},           // a record whose hash fails is passed over
      {"clerk", "pw1", 0},
      {"clerk", "Secret1", -1},
      {"nobody", "Secret1", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindUser(state_, c.name, 0, c.password), c.expected) << c.name << "/" << c.password;
  EXPECT_EQ(FindUser(state_, "Admin", 3, "Secret1"), 1);  // any search mode with a password
}

TEST_F(FindUserTest, NameAloneMatchesWhateverThePassword) {
  EXPECT_EQ(FindUser(state_, "clerk", 0, ""), 0);
  EXPECT_EQ(FindUser(state_, "Boss", 0, ""), 3);
  EXPECT_EQ(FindUser(state_, "Boss ", 0, ""), -1);  // the given name is not trimmed
  EXPECT_EQ(FindUser(state_, "clerk", 1, ""), -1);  // a nonzero mode without a password finds nothing
}

TEST_F(FindUserTest, NoNameFindsTheFirstAdministrator) {
  EXPECT_EQ(FindUser(state_, "", 0, ""), 1);
  state_.UserRecs[1].IsAdministrator = 0;
  state_.UserRecs[3].IsAdministrator = 0;
  EXPECT_EQ(FindUser(state_, "", 0, ""), -1);
}

TEST_F(FindUserTest, NamesExaminedAreLeftAligned) {
  state_.UserRecs[0].UserName = "  clerk";
  EXPECT_EQ(FindUser(state_, "clerk", 0, ""), 0);
  EXPECT_EQ(state_.UserRecs[0].UserName.view(), "clerk   ");
}

TEST_F(FindUserTest, AnErasedTableIsReported) {
  state_.UserRecs.clear();
  EXPECT_EQ(FindUser(state_, "", 0, ""), -1);
  EXPECT_EQ(state_.ErrorMessage,
            "No records exist in the password file.\r\n"
            "Select the Security option and add the administrator record.\r\n"
            "Then exit and restart the Toolkit.");
  EXPECT_EQ(state_.MessageStyle, 16);
}

TEST(IsValidKeyTest, LettersDigitsAndEditingKeys) {
  for (int key : std::initializer_list<int>{'a', 'z', 'A', 'Z', '0', '5', '9', 3, 8, 9, 10, 13, 22}) EXPECT_TRUE(IsValidKey(key)) << key;
  for (int key : std::initializer_list<int>{' ', '-', '_', '.', '@', 0, 1, 27, 127, 0xE9, '/', ':', '[', '`', '{'}) {
    EXPECT_FALSE(IsValidKey(key)) << key;
  }
}

}  // namespace
}  // namespace shell
