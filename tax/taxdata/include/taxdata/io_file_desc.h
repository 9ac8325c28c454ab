// The descriptor of one keyed file of the tax and nexus layers, and the operations on it and on
// lists of them: open (creating a missing nexus file), close, and the failures they record.
//
// Descriptors are static; from the open to the close of its list a descriptor holds the open
// record file and the record buffer the layer reads into.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "recfile/isam.h"

#include "taxdata/directories.h"
#include "taxdata/structures.h"

namespace taxdata {

inline constexpr std::uint32_t kDescriptorTag = 90;

struct RecordBufferFree {
  void operator()(std::uint8_t* record) const { recfile::isam_free_record(record); }
};
using RecordBuffer = std::unique_ptr<std::uint8_t, RecordBufferFree>;

struct IoFileDesc {
  IoFileDesc(Structure structure, const char* base_name, int directory, std::uint32_t record_length,
             std::uint32_t cache_pages)
      : structure(structure),
        base_name(base_name),
        directory(directory),
        record_length(record_length),
        cache_pages(cache_pages) {}
  IoFileDesc(const IoFileDesc&) = delete;
  IoFileDesc& operator=(const IoFileDesc&) = delete;

  std::uint32_t tag = kDescriptorTag;
  Structure structure;
  const char* base_name;        // without directory and extension; empty when full_name is set first
  int directory;                // index for the directory builder
  std::uint32_t record_length;  // 0: not checked
  std::uint32_t cache_pages;    // node cache pages of an exclusive open
  PathBuffer full_name = {};
  recfile::IsamPtr handle;      // the open record file
  RecordBuffer record;          // the layer's record buffer (with room for the serial in front)
  int selected_key = 0;         // key number selected last
};

using DescriptorList = std::span<IoFileDesc* const>;
using KeyDescription = const recfile::KeyDescEntry*;
using KeyDescriptionList = std::span<const KeyDescription>;

// Failures of descriptor operations by number (1 create, 2 open mode, 3 open of an existing file,
// 4 missing file, 5 record length, 6 cache, 7 record buffer, 8 read mode, 9 and 10 read).
enum class DescriptorError : int {
  create = 1,
  open_mode = 2,
  open_existing = 3,
  missing = 4,
  record_length = 5,
  cache = 6,
  record_buffer = 7,
  read_mode = 8,
  read = 9,
  read_other = 10,
};

// Records a descriptor failure on the nexus or the tax side.
void netio_io_message(const IoFileDesc& desc, DescriptorError error, int line, const char* source);
void taxio_io_message(const IoFileDesc& desc, DescriptorError error, int line, const char* source);

// Calls the builder with (base name, full name buffer, directory); without one, true.
[[nodiscard]] bool taxiodb_resolve_name(IoFileDesc& desc, DirectoryBuilder builder);

// Handle, record and key slots back to none (an open file is closed quietly first).
void netio_reset_file(IoFileDesc& desc);

// Opens with mode 'r' (read) or 'u' (update), shared or exclusive by netio_share_mode(); checks
// the record length, sets the cache of an exclusive open and allocates the record buffer.
[[nodiscard]] bool netio_open_file(IoFileDesc& desc, char mode, DirectoryBuilder builder);
[[nodiscard]] bool taxiodb_open_file(IoFileDesc& desc, char mode, DirectoryBuilder builder);

// Resets, opens, and closes again on failure.
[[nodiscard]] bool netio_try_open_file(IoFileDesc& desc, char mode, DirectoryBuilder builder);

// Creates the keyed file; files left by an earlier create are removed and the create repeated.
[[nodiscard]] bool netio_create_file(IoFileDesc& desc, KeyDescription keys, DirectoryBuilder builder);
[[nodiscard]] bool netio_open_or_create_file(IoFileDesc& desc, KeyDescription keys, char mode, DirectoryBuilder builder);

// Opens every file of the list, creating missing ones; on the first failure closes the list.
[[nodiscard]] bool netio_open_files(DescriptorList list, KeyDescriptionList keys, char mode, DirectoryBuilder builder);
// As netio_open_files on the tax side, without creating: the tax files must exist.
[[nodiscard]] bool taxiodb_open_files(DescriptorList list, char mode, DirectoryBuilder builder);

// Free the record buffer, close the file, reset the slots; false when a close failed.
bool netio_close_file(IoFileDesc& desc);
bool netio_close_files(DescriptorList list);
bool taxiodb_close_file(IoFileDesc& desc);
bool taxiodb_close_files(DescriptorList list);

}  // namespace taxdata
