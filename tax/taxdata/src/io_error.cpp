// The last I/O error records of the two sides and the formatting of their text.
#include "taxdata/io_error.h"

#include <cstdio>
#include <cstring>

#include "recfile/error.h"
#include "taxdata/structures.h"

namespace taxdata {
namespace {

// Holds the last I/O failure of each of two sides and turns it into a message on demand. set
// stores the kind, operation, line, source, file name and detail; text later chooses the wording
// by kind and formats it into the record's own buffer. The name and hint tables are indexed by
// operation or detail number, so the order of their entries must follow those numbers. The taxio
// functions are shorthand for the tax side's record.
constexpr const char* kOperationNames[] = {
    "",
    "Opening",
    "Reading",
    "Writing",
    "Closing",
    "Allocating Cache Buffers for",
    "Allocating I/O Buffers for",
    "Deleting records in ",
    "Allocating",
    "Reading environment variable for",
    "Locking",
    "Unlocking",
    "Positioning File Pointer",
    "SQL Database I/O",
};

constexpr const char* kLayerHints[] = {
    "",
    "Invalid Read Type",
    "Invalid Record Type (Not State, County, or Local)",
    "Invalid Open Type",
};

constexpr const char* kDataHints[] = {
    "",
    "Invalid Date",
    "Extra data found in file",
    "Array bounds exceeded",
    "Invalid state code",
    "duplicate record found",
    "Invalid record length",
    "Invalid buffer size",
    "Invalid buffer address",
    "Attempt to access file that is not open",
    "Attempt to open file that is already open",
    "Memory Allocation error",
    "Invalid data",
};
constexpr std::uint32_t kLastDataDetail = 15;  // 13 to 15 carry no hint

constexpr const char* kSettingHints[] = {"", "Not Found", "File Name Too Long"};

constexpr const char* kUnknown = "Unknown I/O Error";

// N is deduced from the table, so the bound follows when entries are added. An index past the end
// gives an empty string.
template <std::size_t N>
const char* pick(const char* const (&table)[N], std::uint32_t index) {
  return index < N ? table[index] : "";
}

// Longer text is cut to fit and still terminated; a null pointer is stored as an empty string.
void copy_text(char* out, std::size_t size, const char* in) {
  std::snprintf(out, size, "%s", in ? in : "");
}

}  // namespace

void IoErrorRecord::set(std::uint32_t kind, IoOp operation, int line, const char* source,
                        const char* file_name, std::uint32_t detail) {
  kind_ = kind;
  operation_ = operation;
  line_ = line;
  copy_text(source_, sizeof source_, source);
  copy_text(file_name_, sizeof file_name_, file_name);
  detail_ = detail;
  // The library's text is copied at once, because a later recfile call could replace it before
  // text() runs. Other kinds empty the field.
  copy_text(library_text_, sizeof library_text_, kind == io_kind::record_file ? recfile::isam_error_text() : "");
}

void IoErrorRecord::clear() {
  kind_ = 0;
  operation_ = IoOp::none;
  line_ = 0;
  detail_ = 0;
  source_[0] = '\0';
  file_name_[0] = '\0';
  library_text_[0] = '\0';
}

// The stored text comes back unchanged only for the kinds message and message2; under another kind
// text() formats over it.
void IoErrorRecord::set_message(const char* text, std::uint32_t kind) {
  kind_ = kind;
  copy_text(text_, sizeof text_, text);
}

// The result points into this record's buffer, so the next text() or set_message() on the same
// record overwrites it.
const char* IoErrorRecord::text() {
  const char* operation = pick(kOperationNames, static_cast<std::uint32_t>(operation_));
  const char* hint = kUnknown;
  switch (kind_) {
    case io_kind::none:
      copy_text(text_, sizeof text_, "No I/O Error");
      return text_;
    case io_kind::message:
    case io_kind::message2:
      return text_;
    case io_kind::setting:
      // For this kind file_name_ holds the name of the environment variable.
      std::snprintf(text_, sizeof text_, "*** Error (line %d - %s) when reading environment variable '%s' - %s",
                    line_, source_, file_name_, detail_ < 3 ? pick(kSettingHints, detail_) : kUnknown);
      return text_;
    // Here detail_ is a structure number, which descriptor_error takes from the descriptor when
    // the lengths differ.
    case io_kind::record_length:
      std::snprintf(text_, sizeof text_,
                    "*** Error (line %d - %s) when comparing the length of the record in the indexed file '%s' "
                    "with the length of the data structure '%s'.",
                    line_, source_, file_name_, structure_name(detail_));
      return text_;
    case io_kind::layer:
      // Tested before the lookup, since pick would return an empty hint instead of the
      // unknown-error text.
      if (detail_ > 3) {
        copy_text(text_, sizeof text_, kUnknown);
        return text_;
      }
      hint = pick(kLayerHints, detail_);
      break;
    case io_kind::data:
      // Details 13 to 15 pass this test but lie past the 13 entries of kDataHints, so pick returns
      // the empty hint.
      if (detail_ > kLastDataDetail) {
        copy_text(text_, sizeof text_, kUnknown);
        return text_;
      }
      hint = pick(kDataHints, detail_);
      break;
    case io_kind::file:
    case io_kind::audit_file:
      // A failed open gets a fixed hint whatever its detail. For other operations detail_ is read
      // as an errno value.
      if (operation_ == IoOp::opening)
        hint = "Possibly missing file";
      else
        hint = detail_ != 0 ? std::strerror(static_cast<int>(detail_)) : "";  // no system error to name
      break;
    case io_kind::record_file:
      hint = library_text_;
      break;
    case io_kind::lock:
      hint = "Could not lock file";
      break;
    case io_kind::unlock:
      hint = "Could not unlock file";
      break;
    case io_kind::position:
      hint = "Could not position the file pointer";
      break;
    case io_kind::busy:
      hint = "Possibly the file is being updated by another process";
      break;
    // An unlisted kind keeps kUnknown as its hint in the common sentence below.
    default:
      break;
  }
  std::snprintf(text_, sizeof text_, "*** Error (line %d - %s) when %s file %s - %s", line_, source_, operation,
                file_name_, hint);
  return text_;
}

// Each side has its own record, so a failure on one does not overwrite the other's.
IoErrorRecord& taxio_last_error() {
  static IoErrorRecord record;
  return record;
}

IoErrorRecord& netio_last_error() {
  static IoErrorRecord record;
  return record;
}

void taxio_set_error(std::uint32_t kind, IoOp operation, int line, const char* source, const char* file_name,
                     std::uint32_t detail) {
  taxio_last_error().set(kind, operation, line, source, file_name, detail);
}

void taxio_clear_error() { taxio_last_error().clear(); }

void taxio_set_message(const char* text, std::uint32_t kind) { taxio_last_error().set_message(text, kind); }

const char* taxio_error_text() { return taxio_last_error().text(); }

}  // namespace taxdata
