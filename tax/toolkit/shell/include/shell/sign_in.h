// The sign-in dialog's logic: the user names of UserRecs, sorted, each tracing back to its record,
// and the Login command's lookup and messages. Attempts are not limited; each one that reaches the
// lookup costs one slow password hash.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/shell_state.h"

namespace shell {

inline constexpr const char* kSignInTitle = "Toolkit Login";

struct UserNameEntry {
  std::string name;  // the record's UserName as held, 8 characters
  int16_t index;     // the record's index in UserRecs
};

// One entry per record, sorted alphabetically the way a sorted list sorts them (small and capital
// letters alike, then by character code).
std::vector<UserNameEntry> SortedUserNames(const ShellState& state);

struct SignInResult {
  int16_t index = -1;  // the record signed in, or -1 with the message shown
};

// Login: an empty password is refused without a lookup, an empty name without one too; a pair
// that matches no record is refused with the invalid-password text. Refusals are shown (title
// "Toolkit Login", information icon) in a box owned by owner, the answer in MessageAnswer.
SignInResult SignIn(ShellState& state, platform::HWND owner, std::string_view name, std::string_view password);

}  // namespace shell
