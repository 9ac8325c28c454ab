// Reading and adding county records of "cntyind".
#include <cstring>

#include "recfile/isam.h"
#include "zip_side.h"
#include "zip/io/field.h"
#include "zip/io/zipiodb.h"

namespace zipio {

// Moves county records between the caller and the descriptor's own record buffer, which the record
// library reads and fills. A read first copies the caller's record in, so its key fields steer an
// equal or nearest search, and copies the buffer back on success alone; at the end or on a failure
// the caller's record stays as it was. Both functions need the file opened beforehand.
bool zipiodb_read_county(CountyRec& record, ZipRead how, bool& end) {
  end = false;
  taxdata::IoFileDesc& desc = zipiodb_descriptor(ZipFile::county);
  if (!desc.handle) {
    detail::not_open(desc, IoOp::reading, __LINE__);
    return false;
  }
  recfile::IsamFile& file = *desc.handle;
  std::uint8_t* into = desc.record.get();
  std::memcpy(into, &record, sizeof record);
  if (recfile::isam_select_key(file, 0) < 0 && taxdata::record_library_code() != 0) {
    detail::record_file_failure(desc, IoOp::reading, __LINE__);
    return false;
  }
  desc.selected_key = 0;
  int result = -1;
  switch (how) {
    case ZipRead::equal: result = recfile::isam_read_equal(file, into); break;
    case ZipRead::start:
      result = is_blank(record.state_code) ? recfile::isam_read_first(file, into) : recfile::isam_read_nearest(file, into);
      break;
    case ZipRead::next:
      result = recfile::isam_read_next(file, into);
      if (result > 0 && recfile::isam_last_status(file) == recfile::kStatusEnd) result = 0;
      break;
  }
  if (result < 0) {
    detail::record_file_failure(desc, IoOp::reading, __LINE__);
    return false;
  }
  if (result == 0) {
    end = true;
    return false;
  }
  std::memcpy(&record, into, sizeof record);
  return true;
}

bool zipiodb_add_county(const CountyLine& line, bool& duplicate) {
  duplicate = false;
  taxdata::IoFileDesc& desc = zipiodb_descriptor(ZipFile::county);
  if (!desc.handle) {
    detail::not_open(desc, IoOp::writing, __LINE__);
    return false;
  }
  CountyRec& r = *reinterpret_cast<CountyRec*>(desc.record.get());
  std::memcpy(r.state_code, line.state_code, sizeof r.state_code);
  std::memcpy(r.county_code, line.county_code, sizeof r.county_code);
  std::memcpy(r.county_name, line.county_name, sizeof r.county_name);
  // The buffer is reused from call to call, so without this the byte would keep what an earlier
  // record left there.
  r.filler = ' ';
  const int result = recfile::isam_add(*desc.handle, desc.record.get());
  if (result == static_cast<int>(sizeof r)) return true;
  // A result of 0 is a duplicate only with the key-present code; any other result that differs
  // from the record's size, a short count included, is a failure.
  if (result == 0 && taxdata::record_library_code() == recfile::kKeyPresent) {
    duplicate = true;
    return false;
  }
  detail::record_file_failure(desc, IoOp::writing, __LINE__);
  return false;
}

}  // namespace zipio
