// The names of PLD files and the check of every file name a client hands to the PLD and link
// requests: only a close-out or PLD name of the transactions directory (given alone or after that
// directory) is taken, and for QUERY RECORD also the transactions file's own name.
#pragma once

#include <string>

namespace ups {

inline constexpr char kPldUnsent = '`';  // seventh character of a PLD file not yet transmitted
inline constexpr char kPldSent = '~';    // ... and of one that was
inline constexpr char kCloseOutMark = '_';

// given names a close-out file (".SHP"); path receives it in the transactions directory.
[[nodiscard]] bool pld_checked_close_out(const char* given, std::string& path);
// given names a PLD file (".PLD", any seventh character).
[[nodiscard]] bool pld_checked_pld_file(const char* given, std::string& path);
// given names a close-out file or the transactions file; transactions tells which.
[[nodiscard]] bool pld_checked_record_file(const char* given, std::string& path, bool& transactions);

// The file name of path with its seventh character and its extension replaced (the directory
// part is kept).
std::string pld_renamed(const std::string& path, char seventh, const char* extension);
// The seventh character of the file name of path, or NUL when the name is shorter.
char pld_seventh(const std::string& path);

}  // namespace ups
