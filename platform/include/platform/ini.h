// Private-profile (INI) files, read and written with the rules of the original's profile calls.
//
// Where the files are: a bare file name ("QLTTAX.INI") lies in the Windows directory, which is
// $WINDIR when set, else $XDG_CONFIG_HOME/winroot, else ~/.config/winroot; a name holding a slash
// is a path of its own. Either way an existing file whose name differs only in case is the one
// used, as file names ignored case on the original platform.
//
// What a file holds: "[section]" lines, "key=value" lines below them, blank lines and ';'
// comment lines. Section and key names match without regard to case; names and values are
// trimmed of surrounding blanks, and a value in matching single or double quotes loses them.
// The first section and the first key of a name count when a name repeats.
//
// The calls, divided as the original divided them:
// - get_private_profile_string reads one value with a default into a caller buffer, or lists the
//   sections (null section) or the keys of a section (null key);
// - get_private_profile_int reads a number;
// - get_private_profile_section / _section_names list a section's entries or the sections;
// - write_private_profile_string sets a key (creating file and section), deletes a key (null
//   value) or a whole section (null key).
// Buffer rules: a value is cut to size - 1 characters and a NUL, and the length copied is
// returned; a list is a run of NUL-terminated names ended by one more NUL, and a list that does
// not fit is cut, ended by two NULs, and gives size - 2. A missing file, section or key gives the
// default (trailing blanks removed).
//
// Writes are one read-modify-write of the whole file under a lock, ending in a rename, so that
// concurrent writers lose nothing and readers never see half a file. A write that fails leaves the
// file as it was, returns false and leaves errno set; names or values that would break the file's
// lines (a line break anywhere, '=' in a key, ']' in a section name, an empty name) are refused
// with EINVAL.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Windows directory, without a trailing slash.
std::string windows_directory();

// The file an INI name stands for (see above); the file need not exist.
std::string profile_path(std::string_view file);

uint32_t get_private_profile_string(const char* section, const char* key, const char* default_value,
                                    char* buffer, uint32_t size, const char* file);

// The value's leading decimal number (an optional sign, then digits; 0 when there are none), or
// default_value when the key is missing or empty.
uint32_t get_private_profile_int(const char* section, const char* key, int default_value, const char* file);

// "key=value" entries of a section as a list; an empty list for a missing section.
uint32_t get_private_profile_section(const char* section, char* buffer, uint32_t size, const char* file);

uint32_t get_private_profile_section_names(char* buffer, uint32_t size, const char* file);

[[nodiscard]] bool write_private_profile_string(const char* section, const char* key, const char* value,
                                                const char* file);

}  // namespace platform
