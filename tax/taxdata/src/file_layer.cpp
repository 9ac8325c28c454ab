// Opening, creating and closing the keyed files of a descriptor or a list of them.
#include <cstring>
#include <utility>

#include "recfile/error.h"
#include "recfile/isam.h"
#include "taxdata/layer_side.h"

namespace taxdata {
namespace {

// Opens, creates and closes keyed record files through the recfile library, keeping the handle,
// record buffer and selected key in the caller's IoFileDesc. The netio and taxiodb entry points
// run the same code and differ in the LayerSide they pass, which selects the error record and
// source name. An open resolves the path, opens the file, checks its record length, sets the cache
// and allocates the buffer, in that order. descriptor_error turns a failure after name resolution
// into a kind, operation and detail. Opening a list is all or nothing: one failure closes the
// whole list.
constexpr std::uint16_t kFileExists = 10;  // the record file library's "file exists"

constexpr int kAccessUpdate = 0x01;
constexpr int kAccessRead = 0x02;
constexpr int kAccessExclusive = 0x40;
constexpr int kAccessShared = 0x80;
constexpr int kSharedCache = 2;
constexpr int kAllKeys = -1;

struct ErrorRow {
  std::uint32_t kind;
  IoOp operation;
  // Says where the recorded detail number comes from: the library's last error code, the
  // descriptor's structure number, or value itself, which matters for fixed rows only.
  enum { library_code, structure, fixed } detail;
  std::uint32_t value;
};

ErrorRow error_row(DescriptorError error) {
  switch (error) {
    case DescriptorError::create: return {io_kind::record_file, IoOp::allocating, ErrorRow::library_code, 0};
    // The open type is what was wrong, whatever the structure.
    case DescriptorError::open_mode: return {io_kind::layer, IoOp::opening, ErrorRow::fixed, layer_detail::invalid_open_type};
    case DescriptorError::open_existing: return {io_kind::busy, IoOp::opening, ErrorRow::library_code, 0};
    case DescriptorError::missing: return {io_kind::audit_file, IoOp::opening, ErrorRow::library_code, 0};
    case DescriptorError::record_length: return {io_kind::record_length, IoOp::none, ErrorRow::structure, 0};
    case DescriptorError::cache: return {io_kind::record_file, IoOp::allocating_cache, ErrorRow::library_code, 0};
    case DescriptorError::record_buffer: return {io_kind::record_file, IoOp::allocating_io, ErrorRow::library_code, 0};
    case DescriptorError::read_mode: return {io_kind::layer, IoOp::reading, ErrorRow::fixed, layer_detail::invalid_read_type};
    case DescriptorError::read:
    case DescriptorError::read_other: return {io_kind::record_file, IoOp::reading, ErrorRow::library_code, 0};
  }
  return {io_kind::layer, IoOp::allocating_cache, ErrorRow::fixed, layer_detail::invalid_open_type};
}

}  // namespace

std::uint32_t record_library_code() { return recfile::last_error().code; }

void descriptor_error(const LayerSide& side, const IoFileDesc& desc, DescriptorError error, int line,
                      const char* source) {
  const ErrorRow row = error_row(error);
  std::uint32_t detail = row.value;
  if (row.detail == ErrorRow::library_code) detail = record_library_code();
  if (row.detail == ErrorRow::structure) detail = static_cast<std::uint32_t>(desc.structure);
  side.errors().set(row.kind, row.operation, line, source, desc.full_name, detail);
}

// A failure after the open leaves the handle in the descriptor. try_open_file and the list opens
// close it themselves; a direct caller of netio_open_file or taxiodb_open_file has to close or
// reset the descriptor.
bool open_file(const LayerSide& side, IoFileDesc& desc, char mode, DirectoryBuilder builder) {
  if (!taxiodb_resolve_name(desc, builder)) return false;
  if (mode != 'r' && mode != 'u') {
    descriptor_error(side, desc, DescriptorError::open_mode, __LINE__, side.source);
    return false;
  }
  const bool shared = side.shared();
  // One sharing bit is joined with one access bit: an exclusive read gives 0x40 | 0x02 = 0x42, a
  // shared update 0x80 | 0x01 = 0x81.
  const int access = (shared ? kAccessShared : kAccessExclusive) | (mode == 'r' ? kAccessRead : kAccessUpdate);
  desc.handle = recfile::isam_open(desc.full_name, static_cast<std::uint16_t>(access));
  if (!desc.handle) {
    // The same failed open is reported in two ways: a file that exists is taken to be busy, an
    // absent one as missing.
    const bool exists = recfile::isam_file_exists(desc.full_name);
    descriptor_error(side, desc, exists ? DescriptorError::open_existing : DescriptorError::missing, __LINE__,
                     side.source);
    return false;
  }
  // A record_length of 0 skips the check. Otherwise the file must match exactly, because callers
  // lay their structures over the record buffer.
  if (desc.record_length != 0 &&
      static_cast<std::uint32_t>(recfile::isam_record_length(*desc.handle)) != desc.record_length) {
    descriptor_error(side, desc, DescriptorError::record_length, __LINE__, side.source);
    return false;
  }
  // Cache pages are set only for exclusive opens that ask for at least one page; a shared open
  // skips this step without an error.
  if (!shared && desc.cache_pages >= 1 &&
      recfile::isam_set_buffers(desc.handle.get(), kAllKeys, kSharedCache, static_cast<int>(desc.cache_pages)) < 0) {
    descriptor_error(side, desc, DescriptorError::cache, __LINE__, side.source);
    return false;
  }
  desc.record.reset(recfile::isam_alloc_record(desc.handle.get(), 0));
  if (!desc.record) {
    descriptor_error(side, desc, DescriptorError::record_buffer, __LINE__, side.source);
    return false;
  }
  return true;
}

// The record buffer is released before the file it was allocated for. A descriptor without a
// handle counts as closed and returns true, so this also suits descriptors that were never opened.
bool close_file(const LayerSide& side, IoFileDesc& desc, bool record_failure) {
  bool ok = true;
  desc.record.reset();
  if (desc.handle && recfile::isam_close(std::move(desc.handle)) < 0) {
    if (record_failure)
      side.errors().set(io_kind::record_file, IoOp::closing, __LINE__, side.source, desc.full_name,
                      record_library_code());
    ok = false;
  }
  desc.selected_key = 0;
  return ok;
}

// Carries on after a failure so that the remaining files are closed too. With several failures
// being recorded, the last one stays in the error record.
bool close_files(const LayerSide& side, DescriptorList list, bool record_failure) {
  bool ok = true;
  for (IoFileDesc* desc : list)
    if (!close_file(side, *desc, record_failure)) ok = false;
  return ok;
}

// Unlike open_file, drops a handle left from earlier use before it starts, and closes what a
// failed open left behind.
bool try_open_file(const LayerSide& side, IoFileDesc& desc, char mode, DirectoryBuilder builder) {
  netio_reset_file(desc);
  if (open_file(side, desc, mode, builder)) return true;
  close_file(side, desc, false);
  return false;
}

// Replaces an existing file: if the create fails with kFileExists, the old files are deleted and
// the create is tried once more. The old records are lost, so callers that want to keep them must
// test for the file first, as netio_open_or_create_file does.
bool create_file(const LayerSide& side, IoFileDesc& desc, KeyDescription keys, DirectoryBuilder builder) {
  netio_reset_file(desc);
  if (!taxiodb_resolve_name(desc, builder)) return false;
  // Narrowed to 16 bits, so record_length must not exceed 65535.
  const auto length = static_cast<std::uint16_t>(desc.record_length);
  if (recfile::isam_create(desc.full_name, length, keys) == 0) return true;
  if (record_library_code() == kFileExists) {
    recfile::isam_delete_files(desc.full_name);
    if (recfile::isam_create(desc.full_name, length, keys) == 0) return true;
  }
  descriptor_error(side, desc, DescriptorError::create, __LINE__, side.source);
  return false;
}

void netio_io_message(const IoFileDesc& desc, DescriptorError error, int line, const char* source) {
  descriptor_error(kNexusSide, desc, error, line, source);
}

void taxio_io_message(const IoFileDesc& desc, DescriptorError error, int line, const char* source) {
  descriptor_error(kTaxSide, desc, error, line, source);
}

// Without a builder, the full_name already in the descriptor is used as it stands.
bool taxiodb_resolve_name(IoFileDesc& desc, DirectoryBuilder builder) {
  return builder ? builder(desc.base_name, desc.full_name, desc.directory) : true;
}

// Ignores the result of the close and records nothing, so the last error survives a reset.
void netio_reset_file(IoFileDesc& desc) {
  desc.record.reset();
  if (desc.handle) recfile::isam_close(std::move(desc.handle));
  desc.selected_key = 0;
}

bool netio_open_file(IoFileDesc& desc, char mode, DirectoryBuilder builder) {
  return open_file(kNexusSide, desc, mode, builder);
}

bool taxiodb_open_file(IoFileDesc& desc, char mode, DirectoryBuilder builder) {
  return open_file(kTaxSide, desc, mode, builder);
}

bool netio_try_open_file(IoFileDesc& desc, char mode, DirectoryBuilder builder) {
  return try_open_file(kNexusSide, desc, mode, builder);
}

bool netio_create_file(IoFileDesc& desc, KeyDescription keys, DirectoryBuilder builder) {
  return create_file(kNexusSide, desc, keys, builder);
}

bool netio_open_or_create_file(IoFileDesc& desc, KeyDescription keys, char mode, DirectoryBuilder builder) {
  if (!taxiodb_resolve_name(desc, builder)) return false;
  // The inner calls get a null builder, so the existence test, the create and the open all use the
  // full_name resolved above.
  if (!recfile::isam_file_exists(desc.full_name) && !netio_create_file(desc, keys, nullptr)) return false;
  return netio_open_file(desc, mode, nullptr);
}

bool netio_open_files(DescriptorList list, KeyDescriptionList keys, char mode, DirectoryBuilder builder) {
  // The whole list is reset before the first open, so that the clean-up after a failure meets only
  // handles opened by this call.
  for (IoFileDesc* desc : list) netio_reset_file(*desc);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Keys are paired with files by position, so keys needs an entry for each descriptor in list.
    if (!netio_open_or_create_file(*list[i], keys[i], mode, builder)) {
      close_files(kNexusSide, list, false);  // the open's failure stays the last error
      return false;
    }
  }
  return true;
}

bool taxiodb_open_files(DescriptorList list, char mode, DirectoryBuilder builder) {
  for (IoFileDesc* desc : list) netio_reset_file(*desc);
  for (IoFileDesc* desc : list) {
    // The tax side does not create files: a missing one fails the whole list.
    if (!taxiodb_open_file(*desc, mode, builder)) {
      close_files(kTaxSide, list, false);
      return false;
    }
  }
  return true;
}

bool netio_close_file(IoFileDesc& desc) { return close_file(kNexusSide, desc, true); }
bool netio_close_files(DescriptorList list) { return close_files(kNexusSide, list, true); }
bool taxiodb_close_file(IoFileDesc& desc) { return close_file(kTaxSide, desc, true); }
bool taxiodb_close_files(DescriptorList list) { return close_files(kTaxSide, list, true); }

}  // namespace taxdata
