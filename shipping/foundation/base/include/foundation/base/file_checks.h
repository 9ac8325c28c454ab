// Questions about files and directories: does a file open, does a directory exist, which files
// match a wildcard. Names are Windows-style (native_path.h).
#pragma once

#include <cstddef>
#include <cstdint>

namespace foundation {

// Attribute bits of fio_list_files: plain files always match; these add the others.
inline constexpr uint32_t kFileAttributeHidden = 0x02;     // names beginning with a dot
inline constexpr uint32_t kFileAttributeDirectory = 0x10;  // directories

// 1 when the file can be opened for reading (it is closed again), else 0.
int fio_exists(const char* path);
// 1 when the path is a directory that can be entered. A path that is only a drive ("C:") means
// that drive's root. With a buffer of size bytes, it receives the directory's full path (cut to
// the buffer). The process's current directory is not touched. The flag is taken for the
// original's drive-relative form, which has no meaning here.
int fio_dir_exists(const char* path, int flag, char* buffer, size_t size);
// The names of the files matching the pattern ('*' and '?' in the last part, matched without
// regard to case; "*.*" also matches names without a dot), sorted, as one block of NUL-ended
// names ended by an empty name, which the caller frees with mem_free; null when none match.
char* fio_list_files(const char* pattern, uint32_t attributes);

}  // namespace foundation
