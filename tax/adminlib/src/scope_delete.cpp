// Deleting by scope: a scan per file, from the first record of the scope along its key.
#include "adminlib/scope_delete.h"

#include <cstddef>
#include <cstring>

#include "adminlib/nexus_records.h"
#include "record_file.h"

namespace adminlib {
namespace {

using namespace detail;
using taxdata::IoFileDesc;
using taxdata::IoOp;

enum class Scope { company, location, state, unknown };

Scope scope_of(char c) {
  switch (c) {
    case ' ':
    case 'A':
    case 'a': return Scope::company;
    case 'B':
    case 'b': return Scope::location;
    case 'S':
    case 's': return Scope::state;
    default: return Scope::unknown;
  }
}

// The key a scan walks and the field besides the company id (at offset 0 of the nexus records,
// 1 of the profile) that the records of the scope share with the search record.
struct ScanKey {
  int key;
  std::size_t field_offset = 0;
  std::size_t field_length = 0;
};

// Selects key 0 again when a scan ends, however it ends.
class KeyZeroAfter {
 public:
  explicit KeyZeroAfter(IoFileDesc& desc) : desc_(desc) {}
  ~KeyZeroAfter() {
    if (recfile::isam_select_key(*desc_.handle, 0) == 0) desc_.selected_key = 0;
  }
  KeyZeroAfter(const KeyZeroAfter&) = delete;
  KeyZeroAfter& operator=(const KeyZeroAfter&) = delete;

 private:
  IoFileDesc& desc_;
};

template <typename Record>
bool in_scope(const Record& record, const Record& search, const ScanKey& scan) {
  const char* a = reinterpret_cast<const char*>(&record);
  const char* b = reinterpret_cast<const char*>(&search);
  return std::memcmp(record.company_id, search.company_id, sizeof record.company_id) == 0 &&
         std::memcmp(a + scan.field_offset, b + scan.field_offset, scan.field_length) == 0;
}

// Deletes the records of the scope, from the first one along the scan's key; count receives how
// many went.
template <typename Record>
bool delete_scope(const Record& search, const ScanKey& scan, std::int32_t& count) {
  count = 0;
  IoFileDesc& desc = RecordKind<Record>::file();
  if (!require_open(desc, IoOp::deleting, __LINE__)) return false;
  KeyZeroAfter key_zero(desc);
  if (!select_key(desc, scan.key, IoOp::deleting, __LINE__)) return false;
  to_buffer(desc, search);
  const int found = move(desc, Move::search);
  if (found < 0) {
    fail_library(desc, IoOp::reading, __LINE__);
    return false;
  }
  if (found == 0) return true;
  Record record;
  from_buffer(desc, record);
  while (in_scope(record, search, scan)) {
    std::uint8_t end = 0;
    if (!nio_delete(record, true, end) && !end) return false;
    ++count;
    if (end) break;
  }
  return true;
}

template <typename Record>
Record search_record(const merchant_profile& profile) {
  Record r;
  std::memset(&r, ' ', sizeof r);
  std::memcpy(r.company_id, profile.company_id, sizeof r.company_id);
  return r;
}

// The scan of a nexus file: key 1 for the company, key 2 for its state, key 3 for its location.
template <typename Record>
bool delete_nexus_scope(const merchant_profile& profile, Scope scope, std::int32_t& count) {
  Record search = search_record<Record>(profile);
  ScanKey scan{1};
  if (scope == Scope::state) {
    std::memcpy(search.state, profile.state, sizeof search.state);
    scan = {2, offsetof(Record, state), sizeof search.state};
  } else if (scope == Scope::location) {
    std::memcpy(search.business_location, profile.business_location, sizeof search.business_location);
    scan = {3, offsetof(Record, business_location), sizeof search.business_location};
  }
  return delete_scope(search, scan, count);
}

}  // namespace

bool nio_delete_nexus(const merchant_profile& record, char scope_char, ScopeCounts& counts) {
  counts.state_nexus = counts.local_nexus = 0;
  const Scope scope = scope_of(scope_char);
  if (scope == Scope::unknown) {
    fail_data(RecordKind<stnexus>::file(), IoOp::deleting, taxdata::data_detail::invalid_data, __LINE__);
    return false;
  }
  // Local nexus records carry their own business location, which the engine reads, so the
  // location scope keeps the localities of the company's other locations too.
  return delete_nexus_scope<stnexus>(record, scope, counts.state_nexus) &&
         delete_nexus_scope<loclnexus>(record, scope, counts.local_nexus);
}

bool nio_delete_all(const merchant_profile& record, char scope_char, ScopeCounts& counts) {
  counts.profiles = 0;
  if (!nio_delete_nexus(record, scope_char, counts)) return false;
  const Scope scope = scope_of(scope_char);
  merchant_profile search = search_record<merchant_profile>(record);
  ScanKey scan{2};
  if (scope == Scope::state) {
    std::memcpy(search.state, record.state, sizeof search.state);
    scan = {3, offsetof(merchant_profile, state), sizeof search.state};
  } else if (scope == Scope::location) {
    std::memcpy(search.business_location, record.business_location, sizeof search.business_location);
    scan = {4, offsetof(merchant_profile, business_location), sizeof search.business_location};
  }
  return delete_scope(search, scan, counts.profiles);
}

}  // namespace adminlib
