// The directories of the zip files, from section QLTZIP of "QLTZIP.INI": 0 ZIPIN (text files and
// parameter cards), 1 ZIPOUT (record files), any other index ZIPTEMP. A directory once found is
// kept for the life of the process; a full name is directory, "/" and base name, at most 255
// characters.
#pragma once

#include "taxdata/directories.h"

namespace zipio {

using taxdata::PathBuffer;

inline constexpr int kZipIn = 0;
inline constexpr int kZipOut = 1;
inline constexpr int kZipTemp = 2;

// A key of section QLTZIP; true when it holds a value.
[[nodiscard]] bool zipio_read_ini(const char* key, PathBuffer& out);

// Directory of index joined with base_name; false with the zip last error set (kind 6, the key's
// name as file name: 1 missing, 2 too long).
[[nodiscard]] bool zipio_get_dir(const char* base_name, PathBuffer& out, int index);

// True when BT_SHARE begins with one of "1YyTt": the record files open shared, else exclusive.
bool zipio_share_mode();

// Forgets the directories found so far (tests that change QLTZIP.INI).
void zipio_forget_directories();

}  // namespace zipio
