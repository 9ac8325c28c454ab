// Finding files by a wildcard pattern the way the family's programs walk a directory: a first
// match, the next ones, and the end of the search; and the attributes of the first match.
// Patterns are Windows-style ('*' and '?' in the last part, case ignored; native_path.h);
// directories and hidden files match too. Results are 0 or the system's error number:
// ERROR_FILE_NOT_FOUND when nothing matches, ERROR_NO_MORE_FILES after the last match,
// ERROR_INVALID_HANDLE for a search that is not open.
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

inline constexpr uint32_t kErrorNoMoreFiles = 18;

// Attribute bits of a match.
inline constexpr uint32_t kFindReadOnly = 0x01;   // nobody may write it
inline constexpr uint32_t kFindHidden = 0x02;     // its name begins with a dot
inline constexpr uint32_t kFindDirectory = 0x10;
inline constexpr uint32_t kFindNormal = 0x80;     // none of the others

struct FindData {
  char name[260];
  uint32_t attributes;
  uint64_t size;
};

struct FileSearch;

// Starts a search: 0 with the first match in data and the search in *search.
[[nodiscard]] uint32_t fio_find_first(const char* pattern, FileSearch** search, FindData* data);
[[nodiscard]] uint32_t fio_find_next(FileSearch* search, FindData* data);
// Ends the search and releases it.
uint32_t fio_find_close(FileSearch* search);
// The attributes of the first match of the pattern.
uint32_t find_files(const char* pattern, uint32_t* attributes);

}  // namespace foundation
