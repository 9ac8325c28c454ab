#include "shell/sign_in.h"

#include <algorithm>
#include <cctype>

#include "platform/window.h"
#include "shell/status.h"
#include "shell/user_lookup.h"

namespace shell {
namespace {

int CompareIgnoringCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void Refuse(ShellState& state, platform::HWND owner, std::string message) {
  state.ErrorMessage = std::move(message);
  state.MessageStyle = kStyleInformation;
  state.MessageAnswer = platform::message_box(owner, state.ErrorMessage, kSignInTitle,
                                              static_cast<unsigned>(state.MessageStyle));
}

}  // namespace

std::vector<UserNameEntry> SortedUserNames(const ShellState& state) {
  std::vector<UserNameEntry> entries;
  for (std::size_t i = 0; i < state.UserRecs.size(); ++i) {
    entries.push_back({state.UserRecs[i].UserName.str(), static_cast<int16_t>(i)});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const UserNameEntry& a, const UserNameEntry& b) {
    const int folded = CompareIgnoringCase(a.name, b.name);
    return folded != 0 ? folded < 0 : a.name < b.name;
  });
  return entries;
}

SignInResult SignIn(ShellState& state, platform::HWND owner, std::string_view name, std::string_view password) {
  SignInResult result;
  if (password.empty()) {
    Refuse(state, owner, "Password can not be empty.");
    return result;
  }
  if (!trim_blanks(name).empty()) result.index = FindUser(state, name, 0, password);
  if (result.index < 0) {
    Refuse(state, owner,
           std::string("Invalid user/password.") + kCrLf + "Passwords are alpha/numeric and case sensitive." + kCrLf +
               "Make sure the case is correct.");
  }
  return result;
}

}  // namespace shell
