/*
 * Finds a password record by name, by name and password, or by administrator flag, and filters the
 * keys a field accepts.
 */
#include "shell/user_lookup.h"

#include "shell/password_file.h"
#include "shell/status.h"

namespace shell {
namespace {

// Writes the record's name back left-aligned, as the lookup leaves every name it examined.
std::string_view TrimNameInPlace(UserRec& user) {
  // The copy is needed because the trimmed view points into the very field being assigned.
  user.UserName.assign(std::string(trim_blanks(user.UserName.view())));
  return trim_blanks(user.UserName.view());
}

}  // namespace

// Returns the index of the first match. No match and an empty password file both give -1, but only
// the latter sets ErrorMessage.
int16_t FindUser(ShellState& state, std::string_view name, int16_t search_mode, std::string_view password) {
  if (state.UserRecs.empty()) {
    state.MessageStyle = kStyleCritical;
    state.ErrorMessage = std::string("No records exist in the password file.") + kCrLf +
                         "Select the Security option and add the administrator record." + kCrLf +
                         "Then exit and restart the Toolkit.";
    return -1;
  }
  const std::string_view trimmed_name = trim_blanks(name);
  for (std::size_t i = 0; i < state.UserRecs.size(); ++i) {
    UserRec& user = state.UserRecs[i];
    const auto index = static_cast<int16_t>(i);
    if (!name.empty() && !password.empty()) {
      if (TrimNameInPlace(user) == trimmed_name && PasswordMatches(user.PasswordHash, password)) return index;
    } else if (!name.empty() && search_mode == 0) {
      if (TrimNameInPlace(user) == name) return index;
    } else if (name.empty() && search_mode == 0) {
      // No name and mode 0 asks for the first administrator; the password is ignored.
      if (user.IsAdministrator != 0) return index;
    } else {
      // The arguments fit no kind of search, which holds for the other records too, so the loop
      // ends.
      return -1;
    }
  }
  return -1;
}

// Letters, digits and a few control codes pass; blanks and punctuation don't.
bool IsValidKey(int key_code) {
  if (key_code >= '0' && key_code <= '9') return true;
  if (key_code >= 'A' && key_code <= 'Z') return true;
  if (key_code >= 'a' && key_code <= 'z') return true;
  switch (key_code) {
    case 3:   // copy
    case 8:   // backspace
    case 9:   // tab
    case 10:  // line feed
    case 13:  // carriage return
    case 22:  // paste
      return true;
    default:
      return false;
  }
}

}  // namespace shell
