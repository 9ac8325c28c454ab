// Add, read, read along a key, update and delete for the four record kinds.
#include "adminlib/nexus_records.h"

#include <type_traits>

#include "record_file.h"

namespace adminlib {
namespace {

using namespace detail;
using taxdata::IoFileDesc;
using taxdata::IoOp;
namespace data_detail = taxdata::data_detail;

// Adds, reads, updates and deletes fixed-size records in keyed record files, copying between the
// caller's record and the descriptor's buffer. Each operation first requires an open file, then
// lets the library act on its current record and current key. That position is shared between
// calls: a read along another key returns to key 0, and update and delete can act on the record
// read last. The end flag is cleared on entry and set when nothing was found or nothing follows.
template <typename Record>
constexpr bool kHasExactRead = !std::is_same_v<Record, prodconv_data>;

// The stored record with the unique key of record, into the buffer: 1 found, 0 none (end set),
// -1 a failure (recorded).
template <typename Record>
int read_exact(IoFileDesc& desc, const Record& record, std::uint8_t& end) {
  to_buffer(desc, RecordKind<Record>::exact(record));
  const int result = recfile::isam_read_equal(*desc.handle, desc.record.get());
  if (result < 0) {
    fail_library(desc, IoOp::reading, __LINE__);
    return -1;
  }
  if (result == 0) {
    end = 1;
    return 0;
  }
  return 1;
}

// A walk ends where the library could not move: at the end, or before the first record going back.
bool walk_ended(const IoFileDesc& desc, Move how) {
  const int status = recfile::isam_last_status(*desc.handle);
  return status == recfile::kStatusEnd || (how == Move::previous && status == recfile::kStatusStart);
}

// After a read along a key that failed or found nothing; its own failure stays the last error.
void leave_on_key_zero(IoFileDesc& desc) {
  // selected_key changes only after the library has switched, so the descriptor does not name a
  // key that is not current. A failure here is left unrecorded.
  if (recfile::isam_select_key(*desc.handle, 0) == 0) desc.selected_key = 0;
}

// Whether a record follows the current one (number current) along the current key, which stays
// current. The record file library makes the new last record current when a delete leaves none
// to follow; a caller walking a file deleting must see the end there instead.
bool record_follows(IoFileDesc& desc, std::uint32_t current, bool& follows) {
  recfile::IsamFile& file = *desc.handle;
  // Looking ahead moves the current record and overwrites the buffer, which is why the record
  // number was taken beforehand.
  if (recfile::isam_read_next(file, desc.record.get()) < 0) {
    fail_library(desc, IoOp::deleting, __LINE__);
    return false;
  }
  follows = recfile::isam_last_status(file) != recfile::kStatusEnd;
  // Goes back to the record to be deleted. Finding none is a failure too, as that record was
  // current a moment ago. At the end no return is made, so the delete relies on the library still
  // holding the last record as current.
  if (follows && recfile::isam_read_recno(file, current, desc.record.get()) <= 0) {
    fail_library(desc, IoOp::deleting, __LINE__);
    return false;
  }
  return true;
}

bool normalize_state(IoFileDesc& desc, char (&state)[2]) {
  if (taxdata::netio_normalize_state(state)) return true;
  fail_data(desc, IoOp::deleting, data_detail::invalid_state, __LINE__);
  return false;
}

}  // namespace

template <typename Record>
bool nio_add(const Record& record) {
  IoFileDesc& desc = RecordKind<Record>::file();
  if (!require_open(desc, IoOp::writing, __LINE__)) return false;
  to_buffer(desc, record);
  const int result = recfile::isam_add(*desc.handle, desc.record.get());
  if (result < 0) {
    fail_library(desc, IoOp::writing, __LINE__);
    return false;
  }
  // The library tells a refused key (0) from its own failures (below 0); only the latter carry a
  // library code.
  if (result == 0) {
    fail_data(desc, IoOp::writing, data_detail::duplicate, __LINE__);
    return false;
  }
  return true;
}

// No key is selected here, so the read relies on key 0 being current, as nio_read_along leaves it.
// When positioned, blank fields choose the move: a stnexus record with a blank company id takes
// the first record, one with a company but a blank state searches, and one with both takes the
// next.
template <typename Record>
bool nio_read(Record& record, bool positioned, std::uint8_t& end) {
  end = 0;
  IoFileDesc& desc = RecordKind<Record>::file();
  if (!require_open(desc, IoOp::reading, __LINE__)) return false;
  to_buffer(desc, RecordKind<Record>::exact(record));
  const int result = move(desc, positioned ? RecordKind<Record>::positioned_move(record) : Move::equal);
  if (result < 0) {
    fail_library(desc, IoOp::reading, __LINE__);
    return false;
  }
  // A positioned move that meets the end need not give 0, so the status is asked as well;
  // otherwise the buffer would pass for a newly read record.
  if (result == 0 || (positioned && recfile::isam_last_status(*desc.handle) == recfile::kStatusEnd)) {
    end = 1;
    return false;
  }
  from_buffer(desc, record);
  return true;
}

template <typename Record>
bool nio_read_along(Record& record, bool positioned, int direction, std::uint8_t& end, int key) {
  end = 0;
  IoFileDesc& desc = RecordKind<Record>::file();
  if (!require_open(desc, IoOp::reading, __LINE__)) return false;
  Move how = Move::equal;
  if (positioned) {
    // A blank company id is tested before the direction, so it starts at the first record
    // whichever way the caller is going.
    if (is_blank(record.company_id))
      how = Move::first;
    else if (direction == kForward)
      how = Move::next;
    else if (direction == kBackward)
      how = Move::previous;
    else {
      taxdata::netio_last_error().set(taxdata::io_kind::layer, IoOp::reading, __LINE__, kSource, desc.full_name,
                                      taxdata::layer_detail::invalid_read_type);
      return false;
    }
  }
  to_buffer(desc, record);
  if (!select_key(desc, key, IoOp::reading, __LINE__)) return false;
  const int result = move(desc, how);
  if (result < 0) {
    fail_library(desc, IoOp::reading, __LINE__);
    leave_on_key_zero(desc);
    return false;
  }
  Record found;
  from_buffer(desc, found);
  // For loclnexus a stored record with a blank company id counts as the end, even on an equal
  // read, and is not handed out.
  constexpr bool kBlankCompanyEnds = std::is_same_v<Record, loclnexus>;
  if (result == 0 || walk_ended(desc, how) || (kBlankCompanyEnds && is_blank(found.company_id))) {
    // Going back, the company list reports only that nothing was read.
    constexpr bool kBackwardKeepsFlag = std::is_same_v<Record, merchant_profile>;
    // With merchant_profile going back, end stays 0 although no error is recorded, so false with
    // end 0 does not prove a failure there.
    if (!(kBackwardKeepsFlag && how == Move::previous)) end = 1;
    leave_on_key_zero(desc);
    return false;
  }
  // The caller's record is replaced only after key 0 is back; until then the result waits in
  // found.
  if (!select_key(desc, 0, IoOp::reading, __LINE__)) return false;
  record = found;
  return true;
}

template <typename Record>
bool nio_update(const Record& record, bool current, std::uint8_t& end) {
  end = 0;
  IoFileDesc& desc = RecordKind<Record>::file();
  if (!require_open(desc, IoOp::writing, __LINE__)) return false;
  // prodconv_data has no exact form of its key, so its caller must have made the record current,
  // whatever the current argument says.
  if constexpr (kHasExactRead<Record>) {
    if (!current && read_exact(desc, record, end) <= 0) return false;
  }
  // Must follow the exact read, which leaves the stored record in the buffer; the new content
  // would be lost if copied earlier.
  to_buffer(desc, record);
  const int result = recfile::isam_rewrite(*desc.handle, desc.record.get());
  if (result < 0) {
    fail_library(desc, IoOp::writing, __LINE__);
    return false;
  }
  if (result == 0) {
    fail_data(desc, IoOp::writing, data_detail::duplicate, __LINE__);
    return false;
  }
  return true;
}

// Deletes the current record and gives the one after it. Deleting the second of three gives the
// third and true; deleting the third gives false with end 1. The same result also stands for a
// record that was not found.
template <typename Record>
bool nio_delete(Record& record, bool current, std::uint8_t& end) {
  end = 0;
  IoFileDesc& desc = RecordKind<Record>::file();
  if (!require_open(desc, IoOp::deleting, __LINE__)) return false;
  if constexpr (kHasExactRead<Record>) {
    if (!current) {
      if constexpr (!std::is_same_v<Record, merchant_profile>) {
        // The state takes part in the exact read, so it is normalized first, in the caller's own
        // record.
        if (!normalize_state(desc, record.state)) return false;
      }
      if (read_exact(desc, record, end) <= 0) return false;
    }
  }
  recfile::IsamFile& file = *desc.handle;
  const std::uint32_t deleted = recfile::isam_current_recno(file);
  if (deleted == 0) {
    end = 1;
    return false;
  }
  bool follows = false;
  // Must be asked before the delete: afterwards a new last record may be current and would look
  // like one that follows.
  if (!record_follows(desc, deleted, follows)) return false;
  if (recfile::isam_delete(file) < 0) {
    fail_library(desc, IoOp::deleting, __LINE__);
    return false;
  }
  const std::uint32_t following = recfile::isam_current_recno(file);
  if (!follows || following == 0) {
    end = 1;
    return false;
  }
  if (recfile::isam_read_recno(file, following, desc.record.get()) <= 0) {
    fail_library(desc, IoOp::deleting, __LINE__);
    return false;
  }
  from_buffer(desc, record);
  return true;
}

// The templates are defined in this source, so each record kind has to be instantiated here to be
// usable elsewhere. nio_read is listed apart because RecordKind<prodconv_data> has neither exact
// nor positioned_move.
#define ADMINLIB_RECORD_OPERATIONS(Record)                                                   \
  template bool nio_add<Record>(const Record&);                                              \
  template bool nio_read_along<Record>(Record&, bool, int, std::uint8_t&, int);              \
  template bool nio_update<Record>(const Record&, bool, std::uint8_t&);                      \
  template bool nio_delete<Record>(Record&, bool, std::uint8_t&);

ADMINLIB_RECORD_OPERATIONS(merchant_profile)
ADMINLIB_RECORD_OPERATIONS(stnexus)
ADMINLIB_RECORD_OPERATIONS(loclnexus)
ADMINLIB_RECORD_OPERATIONS(prodconv_data)
#undef ADMINLIB_RECORD_OPERATIONS

template bool nio_read<merchant_profile>(merchant_profile&, bool, std::uint8_t&);
template bool nio_read<stnexus>(stnexus&, bool, std::uint8_t&);
template bool nio_read<loclnexus>(loclnexus&, bool, std::uint8_t&);

}  // namespace adminlib
