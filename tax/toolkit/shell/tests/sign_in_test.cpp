// The sign-in's list of names and its Login command.
#include "shell/sign_in.h"

#include <gtest/gtest.h>

#include "platform/window.h"
#include "user_fixture.h"

namespace shell {
namespace {

// The record positions matter, since the tests expect them back as indexes: zed is 0, clerk 1,
// Boss 2 and bob 3.
class SignInTest : public ::testing::Test {
 protected:
  SignInTest() {
    state_.UserRecs = {testing::Administrator("zed", "Secret1", true), testing::OrdinaryUser("clerk", "pw1"),
                       testing::OrdinaryUser("Boss", "Other9"), testing::OrdinaryUser("bob", "pw2")};
  }
  std::vector<platform::RecordingWindow::Box> Boxes() const { return window_.boxes(); }

  ShellState state_;
  platform::RecordingWindow window_;
};

TEST_F(SignInTest, NamesAreSortedAlphabeticallyAndTraceBackToTheirRecords) {
  const std::vector<UserNameEntry> names = SortedUserNames(state_);
  ASSERT_EQ(names.size(), 4u);
  // The sort ignores case: a plain byte comparison would put the capital B of Boss ahead of bob.
  // Names come back padded with blanks to eight characters, and index 3 is bob's place in
  // UserRecs, not in the sorted list.
  EXPECT_EQ(names[0].name, "bob     ");
  EXPECT_EQ(names[0].index, 3);
  EXPECT_EQ(names[1].name, "Boss    ");
  EXPECT_EQ(names[2].name, "clerk   ");
  EXPECT_EQ(names[3].name, "zed     ");
  EXPECT_EQ(names[3].index, 0);
}

TEST_F(SignInTest, ThePasswordMustMatchInCase) {
  const std::string invalid =
      "Invalid user/password.\r\nPasswords are alpha/numeric and case sensitive.\r\nMake sure the case is correct.";
  // The stored password is Other9, so a single letter in the wrong case is enough for -1 and one
  // message box.
  EXPECT_EQ(SignIn(state_, &window_, "Boss    ", "other9").index, -1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, invalid);
  EXPECT_EQ(Boxes()[0].caption, "Toolkit Login");
  EXPECT_EQ(Boxes()[0].style, 64u);
  EXPECT_EQ(SignIn(state_, &window_, "Boss    ", "Other9").index, 2);
  // The count is still one because a successful sign-in shows no box.
  EXPECT_EQ(Boxes().size(), 1u);
  // The name matches with or without its padding, here without.
  EXPECT_EQ(SignIn(state_, &window_, "zed", "Secret1").index, 0);
  // Attempts are not limited.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(SignIn(state_, &window_, "clerk", "wrong").index, -1);
  EXPECT_EQ(SignIn(state_, &window_, "clerk", "pw1").index, 1);
}

TEST_F(SignInTest, AnEmptyPasswordOrNameIsRefusedWithoutALookup) {
  // A lookup trims every name it examines; an untrimmed name shows that none ran.
  state_.UserRecs[1].UserName = " clerk";
  EXPECT_EQ(SignIn(state_, &window_, "clerk", "").index, -1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Password can not be empty.");
  EXPECT_EQ(Boxes()[0].caption, "Toolkit Login");
  // A name of blanks only counts as empty, and it gets the invalid user text rather than the one
  // about the password.
  EXPECT_EQ(SignIn(state_, &window_, "        ", "pw1").index, -1);
  ASSERT_EQ(Boxes().size(), 2u);
  EXPECT_EQ(Boxes()[1].text.rfind("Invalid user/password.", 0), 0u);
  // Assignment padded the six characters to eight, and the leading blank is still there.
  EXPECT_EQ(state_.UserRecs[1].UserName.str(), " clerk  ");
}

}  // namespace
}  // namespace shell
