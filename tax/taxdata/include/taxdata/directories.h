// Directories of the tax files, from the keys of "QLTTAX.INI", and full file names built on them.
//
// Each side (tax and nexus) reads a directory key once per process and keeps its value. A full
// name is directory, separator and base name, at most 255 characters.
#pragma once

#include <cstddef>

namespace taxdata {

inline constexpr std::size_t kPathSize = 256;
using PathBuffer = char[kPathSize];

// Builds a full name from a base name and a directory index; false with the error recorded.
using DirectoryBuilder = bool (*)(const char* base_name, PathBuffer& out, int index);

// Tax side: 0 QLTIN, 1 QLTOUT, 2 QLTTEMP, 3 QLTAUDIT, 4 QLTSTAR, any other QLTTEMP. A missing
// QLTSTAR falls back to QLTAUDIT and then QLTOUT, a missing QLTAUDIT to QLTOUT; the other keys
// have no fall-back and leave the directory empty.
[[nodiscard]] bool taxio_get_dir(const char* base_name, PathBuffer& out, int index);

// Nexus side: 0 QLTIN, 1 QLTOUT, 3 QLTAUDIT, 10 TOOLKITOUT, any other QLTTEMP; every missing key
// falls back to QLTOUT, and a missing QLTOUT is an error.
[[nodiscard]] bool netio_get_dir(const char* base_name, PathBuffer& out, int index);

// A key of section QLTTAX; true when it holds a value.
[[nodiscard]] bool taxio_read_ini(const char* key, PathBuffer& out);

// TOOLKITOUT from section TOOLKIT, else QLTOUT of QLTTAX; any other key from QLTTAX.
[[nodiscard]] bool netio_read_toolkit_ini(const char* key, PathBuffer& out);

// True when BT_SHARE begins with one of "1YyTt": record files open shared, else exclusive.
bool netio_share_mode();

// Forgets the directories read so far, so that the next name reads QLTTAX.INI again.
void reset_directory_caches();

}  // namespace taxdata
