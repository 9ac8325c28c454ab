// A user of the program in memory: type, sign-in setting, name, stored password hash and rights.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "shell/fixed_text.h"

namespace shell {

inline constexpr int kRightCount = 17;
// Rights kept in the password file; the others live in memory only.
inline constexpr int kStoredRightCount = 4;

struct UserRec {
  int16_t InUse = 0;            // 1 for a live record; the writer keeps only these
  int16_t IsAdministrator = 0;  // -1 for the Toolkit administrator
  int16_t IsUser = 0;           // -1 for an ordinary user
  int16_t UsePasswords = 0;     // administrator only: 1 when sign-in is required
  FixedText<8> UserName;
  // The salted slow hash of the trimmed password (HashPassword), empty for none; never the
  // password itself.
  std::string PasswordHash;
  // 0 product code conversion, 1 load files, 2 update files, 3 Domica, 4 utilities (memory only).
  std::array<int16_t, kRightCount> Rights{};
};

}  // namespace shell
