// Opening the layer's plain files (error and audit files) by base name and directory index.
#pragma once

#include <cstdint>

#include "file_handle.h"
#include "taxdata/directories.h"
#include "taxdata/io_error.h"
#include "taxdata/text_input.h"

namespace taxdata::detail {

inline constexpr int kAuditDirectory = 3;
inline constexpr int kStarDirectory = 4;
inline constexpr const char* kSource = "taxiodb";

// A plain file of the layer and the full name its failures name.
struct PlainFile {
  FileHandle out;
  TextInput in;
  PathBuffer path = {};
};

// Creates the file when it is missing (a failure records kind, "Allocating"), then opens it
// write-only for appending (kind, "Opening").
[[nodiscard]] bool open_for_append(PlainFile& file, const char* base_name, int directory, std::uint32_t kind);

// Opens for reading; a failure records kind with "Allocating" when the file is missing and
// "Opening" otherwise, or always "Opening" when missing_is_opening.
[[nodiscard]] bool open_for_reading(PlainFile& file, const char* base_name, int directory, std::uint32_t kind,
                      bool missing_is_opening);

// Opens as a new file (truncated) or for appending, without the lock (kind 1, "Opening").
[[nodiscard]] bool open_stream(PlainFile& file, const char* base_name, int directory, bool append);

// Closes whichever side is open; a failure records kind, "Closing".
bool close_plain(PlainFile& file, std::uint32_t kind);

// Records that a file was used while not open.
void fail_not_open(PlainFile& file, IoOp operation, int line);

}  // namespace taxdata::detail
