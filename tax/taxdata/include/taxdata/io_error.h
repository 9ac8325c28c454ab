// The last I/O error record of the tax file layers and its text.
//
// Each side keeps one record per process: the tax side (taxio, taxiodb, taxioseq and the engine)
// and the nexus side (netio, netiodb, netioseq). A failure fills the record with a kind, the
// operation that failed, the source line and unit, the file name and a detail number; the text is
// formatted from them on request.
#pragma once

#include <cstdint>

namespace taxdata {

// Index into the operation names ("Opening", "Reading", ...).
enum class IoOp : std::uint32_t {
  none = 0,
  opening,
  reading,
  writing,
  closing,
  allocating_cache,
  allocating_io,
  deleting,
  allocating,
  reading_env,
  locking,
  unlocking,
  positioning,
  sql,
};

// Kinds of failure; the text's hint depends on it.
namespace io_kind {
inline constexpr std::uint32_t none = 0;
inline constexpr std::uint32_t file = 1;          // plain files, detail an errno
inline constexpr std::uint32_t audit_file = 2;    // the same for the audit files and missing data files
inline constexpr std::uint32_t record_file = 3;   // record file library, its error text
inline constexpr std::uint32_t layer = 4;         // this layer's own codes
inline constexpr std::uint32_t data = 5;          // bad data, detail one of the data hints
inline constexpr std::uint32_t setting = 6;       // INI key missing or path too long
inline constexpr std::uint32_t lock = 7;
inline constexpr std::uint32_t unlock = 8;
inline constexpr std::uint32_t position = 9;
inline constexpr std::uint32_t busy = 10;
inline constexpr std::uint32_t message = 12;      // a stored message (batch jobs)
inline constexpr std::uint32_t message2 = 13;
inline constexpr std::uint32_t record_length = 14;
}  // namespace io_kind

// Details of kind 4.
namespace layer_detail {
inline constexpr std::uint32_t invalid_read_type = 1;
inline constexpr std::uint32_t invalid_record_type = 2;
inline constexpr std::uint32_t invalid_open_type = 3;
}  // namespace layer_detail

// Details of kind 5.
namespace data_detail {
inline constexpr std::uint32_t invalid_date = 1;
inline constexpr std::uint32_t extra_data = 2;
inline constexpr std::uint32_t array_bounds = 3;
inline constexpr std::uint32_t invalid_state = 4;
inline constexpr std::uint32_t duplicate = 5;
inline constexpr std::uint32_t record_length = 6;
inline constexpr std::uint32_t buffer_size = 7;
inline constexpr std::uint32_t buffer_address = 8;
inline constexpr std::uint32_t not_open = 9;
inline constexpr std::uint32_t already_open = 10;
inline constexpr std::uint32_t memory = 11;
inline constexpr std::uint32_t invalid_data = 12;
}  // namespace data_detail

// Details of kind 6.
namespace setting_detail {
inline constexpr std::uint32_t not_found = 1;
inline constexpr std::uint32_t too_long = 2;
}  // namespace setting_detail

class IoErrorRecord {
 public:
  // Replaces the previous error. For kind 3 the record file library's text is taken now, so that
  // later record file calls cannot change what this failure reports.
  void set(std::uint32_t kind, IoOp operation, int line, const char* source, const char* file_name,
           std::uint32_t detail);
  void clear();
  // A message of the batch jobs (kinds 12 and 13), given back as the text unchanged.
  void set_message(const char* text, std::uint32_t kind);
  // The formatted text; valid until the next call on this record.
  const char* text();

  std::uint32_t kind() const { return kind_; }
  IoOp operation() const { return operation_; }
  std::uint32_t detail() const { return detail_; }
  int line() const { return line_; }
  const char* source() const { return source_; }
  const char* file_name() const { return file_name_; }

 private:
  std::uint32_t kind_ = 0;
  IoOp operation_ = IoOp::none;
  int line_ = 0;
  char source_[32] = {};
  char file_name_[256] = {};
  std::uint32_t detail_ = 0;
  char library_text_[128] = {};
  char text_[500] = {};
};

IoErrorRecord& taxio_last_error();
IoErrorRecord& netio_last_error();

// The tax side's record under its own names.
void taxio_set_error(std::uint32_t kind, IoOp operation, int line, const char* source,
                     const char* file_name, std::uint32_t detail);
void taxio_clear_error();
void taxio_set_message(const char* text, std::uint32_t kind);
const char* taxio_error_text();

}  // namespace taxdata
