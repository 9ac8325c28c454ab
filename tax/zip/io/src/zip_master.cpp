// Reading and writing the zip master "zipindx" along its two keys.
#include <algorithm>
#include <cstring>

#include "recfile/isam.h"
#include "zip_side.h"
#include "zipio/field.h"
#include "zipio/zipiodb.h"

namespace zipio {
namespace {

using taxdata::IoFileDesc;

// Every operation here works on this one descriptor, so they share its record buffer, its selected
// key and the library's position in the file.
IoFileDesc& zip_file() { return zipiodb_descriptor(ZipFile::zip_master); }

// This is a view of the shared buffer, not a copy: the next read, add or rewrite overwrites what
// it shows.
ZipMasterRec& buffer(IoFileDesc& desc) { return *reinterpret_cast<ZipMasterRec*>(desc.record.get()); }

bool is_hash_totals(const ZipMasterRec& r) {
  return std::memcmp(r.city, "999999", 6) == 0 && std::memcmp(r.geo, "00", 2) == 0;
}

bool select_key(IoFileDesc& desc, int key) {
  // The key last selected is remembered, so the library is asked only when the key changes. It is
  // stored after success alone, so a failed selection is tried again next time.
  if (desc.selected_key == key) return true;
  if (recfile::isam_select_key(*desc.handle, key) < 0 && taxdata::record_library_code() != 0) {
    detail::record_file_failure(desc, IoOp::reading, __LINE__);
    return false;
  }
  desc.selected_key = key;
  return true;
}

// The outcome of one library read: a record, the end, or a failure (recorded).
enum class Got { record, end, failure };

Got next_record(IoFileDesc& desc) {
  const int result = recfile::isam_read_next(*desc.handle, desc.record.get());
  if (result < 0) {
    detail::record_file_failure(desc, IoOp::reading, __LINE__);
    return Got::failure;
  }
  // The end shows itself in two ways, as a result of 0 or as the end status beside a positive
  // result. Both must be tested, or the buffer would be taken for a new record.
  return result == 0 || recfile::isam_last_status(*desc.handle) == recfile::kStatusEnd ? Got::end : Got::record;
}

Got read_by(IoFileDesc& desc, ZipRead how) {
  recfile::IsamFile& file = *desc.handle;
  if (how == ZipRead::next) return next_record(desc);
  // A start with a blank state code goes to the first record of the selected key, and any other
  // start looks up the key held in the buffer. Equal is tested first, so a blank state does not
  // turn an exact read into a first read.
  int result;
  if (how == ZipRead::equal)
    result = recfile::isam_read_equal(file, desc.record.get());
  else if (is_blank(buffer(desc).state_code))
    result = recfile::isam_read_first(file, desc.record.get());
  else
    result = recfile::isam_read_nearest(file, desc.record.get());
  if (result < 0) {
    detail::record_file_failure(desc, IoOp::reading, __LINE__);
    return Got::failure;
  }
  return result == 0 ? Got::end : Got::record;
}

// A load field when it is all digits, else the text given.
template <std::size_t N>
void numeric_or(char (&out)[N], const char (&in)[N], const char* otherwise) {
  // The text given must hold at least N characters. One non-digit replaces the whole field: "99 9"
  // becomes "0000".
  std::memcpy(out, field_is_numeric(in, N) ? in : otherwise, N);
}

}  // namespace

// The record is the template going in and the result coming out. On a false return it is left as
// it was, and end tells a plain end or miss from a recorded failure.
bool zipiodb_read_zip(ZipMasterRec& record, int key, ZipRead how, bool& end) {
  end = false;
  IoFileDesc& desc = zip_file();
  if (!desc.handle) {
    detail::not_open(desc, IoOp::reading, __LINE__);
    return false;
  }
  // The library takes the key from the buffer, so the template must be there before the read.
  std::memcpy(desc.record.get(), &record, sizeof record);
  if (!select_key(desc, key)) return false;
  Got got = read_by(desc, how);
  // Only along a key: an exact read of the hash-totals record finds nothing.
  if (got == Got::record && is_hash_totals(buffer(desc)))
    got = how == ZipRead::equal ? Got::end : next_record(desc);
  if (got != Got::record) {
    end = got == Got::end;
    return false;
  }
  std::memcpy(&record, desc.record.get(), sizeof record);
  return true;
}

// Unlike zipiodb_read_zip, this also returns the hash-totals record when its key is asked for.
bool zipiodb_read_zip_exact(ZipMasterRec& record, int key, bool& end) {
  end = false;
  IoFileDesc& desc = zip_file();
  if (!desc.handle) {
    detail::not_open(desc, IoOp::reading, __LINE__);
    return false;
  }
  std::memcpy(desc.record.get(), &record, sizeof record);
  if (!select_key(desc, key)) return false;
  const Got got = read_by(desc, ZipRead::equal);
  if (got != Got::record) {
    end = got == Got::end;
    return false;
  }
  std::memcpy(&record, desc.record.get(), sizeof record);
  return true;
}

int zipiodb_hold_zip() {
  IoFileDesc& desc = zip_file();
  // A file that is not open and a negative lock result both give 0, which zipiodb_release_zip
  // takes as nothing to release.
  return desc.handle ? std::max(recfile::isam_lock(*desc.handle, 3), 0) : 0;
}

void zipiodb_release_zip(int held) {
  IoFileDesc& desc = zip_file();
  if (desc.handle && held > 0) recfile::isam_unlock(*desc.handle, held);
}

bool zipiodb_add_zip(const ZipLoadLine& line, bool& duplicate) {
  duplicate = false;
  IoFileDesc& desc = zip_file();
  if (!desc.handle) {
    detail::not_open(desc, IoOp::writing, __LINE__);
    return false;
  }
  // The master record is built directly in the shared buffer, so whatever an earlier read left
  // there is lost.
  ZipMasterRec& r = buffer(desc);
  std::memcpy(r.state_code, line.state_code, sizeof r.state_code);
  std::memcpy(r.zip, line.zip, sizeof r.zip);
  std::memcpy(r.geo, line.geo, sizeof r.geo);
  numeric_or(r.plus4_low, line.plus4_low, "0000");
  numeric_or(r.plus4_high, line.plus4_high, "0000");
  std::memcpy(r.city, line.city, sizeof r.city);
  std::memcpy(r.county_code, line.county_code, sizeof r.county_code);
  r.multi_county = line.multi_county;
  r.part_of_city = line.part_of_city;
  numeric_or(r.part_zip, line.part_zip, "00000");
  numeric_or(r.part_geo, line.part_geo, "00");
  r.city_limits = line.city_limits;
  r.extra = line.extra;
  const int result = recfile::isam_add(*desc.handle, desc.record.get());
  if (result > 0) return true;
  // A key already in the file is reported through duplicate and not as an error. Another result of
  // 0, or a negative one, is a recorded failure.
  if (result == 0 && taxdata::record_library_code() == recfile::kKeyPresent) {
    duplicate = true;
    return false;
  }
  detail::record_file_failure(desc, IoOp::writing, __LINE__);
  return false;
}

bool zipiodb_rewrite_zip(const ZipMasterRec& record) {
  IoFileDesc& desc = zip_file();
  if (!desc.handle) {
    detail::not_open(desc, IoOp::writing, __LINE__);
    return false;
  }
  std::memcpy(desc.record.get(), &record, sizeof record);
  // A result of 0 counts as a failure here, while zipiodb_delete_zip takes 0 as success.
  if (recfile::isam_rewrite(*desc.handle, desc.record.get()) > 0) return true;
  detail::record_file_failure(desc, IoOp::writing, __LINE__);
  return false;
}

bool zipiodb_delete_zip() {
  IoFileDesc& desc = zip_file();
  if (!desc.handle) {
    detail::not_open(desc, IoOp::deleting, __LINE__);
    return false;
  }
  // No record is passed, so the one deleted depends on the position the library holds for this
  // file. The caller must have read the record just before.
  if (recfile::isam_delete(*desc.handle) >= 0) return true;
  detail::record_file_failure(desc, IoOp::deleting, __LINE__);
  return false;
}

}  // namespace zipio
