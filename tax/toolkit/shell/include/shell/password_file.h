// The password file "tkofnisu" in the TOOLKITEXE directory: who may use the program, how each
// signs in and with what rights.
//
// The file is the 8 bytes "TKOFNSU2" and then records of 178 bytes, integers 16-bit little-endian:
//   0   InUse, IsAdministrator, IsUser, UsePasswords
//   8   UserName, 8 bytes blank-padded
//   16  the password's hash (crypto_pwhash_str, argon2id), 128 bytes NUL-padded
//   144 Rights[0..16]; [4] to [16] written 0 and ignored when read
// A trailing remainder shorter than a record is ignored. Passwords are never stored, only a salted
// slow hash of the trimmed password.
//
// The file is replaced whole: the writer writes a temporary file beside it, syncs it and renames
// it over the old one while holding "tkofnisu.lck", so a failure leaves the old file as it was.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shell/shell_state.h"
#include "shell/status.h"

namespace shell {

inline constexpr const char* kPasswordFileName = "tkofnisu";
inline constexpr const char* kOldPasswordFileName = "userinfo";
inline constexpr const char* kPasswordLockName = "tkofnisu.lck";
inline constexpr std::string_view kPasswordFileMagic = "TKOFNSU2";
inline constexpr std::size_t kPasswordRecordSize = 178;
inline constexpr std::size_t kPasswordHashSize = 128;
inline constexpr std::size_t kNameOffset = 8;
inline constexpr std::size_t kHashOffset = 16;
inline constexpr std::size_t kRightsOffset = 144;

// Rebuilds UserRecs from the file and checks that an administrator record exists: kSuccess,
// kFailure, kPasswordFileEmpty or kNoPasswordFile; every failure leaves its message in
// ErrorMessage with MessageStyle 16.
Status LoadPasswordFile(ShellState& state);

// Writes the records of UserRecs that are in use: kSuccess (and RecordChanged cleared),
// kNotFoundOrEmpty when TOOLKITEXE is empty, kFailure otherwise, with the message in ErrorMessage.
Status WritePasswordFile(ShellState& state);

// The stored form of a password: its trimmed text hashed with a fresh salt. Nothing when the
// hash cannot be made (out of memory).
std::optional<std::string> HashPassword(std::string_view password);

// True when the trimmed password is the one hash was made from.
bool PasswordMatches(const std::string& hash, std::string_view password);

// One record as the file holds it, and the record it gives back (InUse is always 1).
std::string EncodeUserRecord(const UserRec& user);
UserRec DecodeUserRecord(std::string_view bytes);

}  // namespace shell
