// Appending one text record to a file shared between processes, and the form records take on disk.
#pragma once

#include <cstddef>
#include <cstdint>

namespace taxdata::detail {

// The error kinds recorded for a failed write and a failed commit (they differ by file).
struct AppendKinds {
  std::uint32_t write;
  std::uint32_t commit;
};

// The record's n bytes as they go to disk: the last byte is the record's line end and becomes
// CR LF; control bytes before it become blanks, so that a stray line end inside a field cannot
// break the file into lines of other lengths. out receives n + 1 bytes.
void to_disk_form(const char* record, std::size_t n, char* out);

// Locks the first n bytes of the file, appends the disk form of the record, commits it to disk
// and unlocks. A failed write leaves the file as it was before. Failures are recorded on the tax
// side with path as the file name.
[[nodiscard]] bool append_locked(int fd, const char* record, std::size_t n, const char* path, AppendKinds kinds);

}  // namespace taxdata::detail
