// The nexus decision per level from the default profile and the state and local nexus files.
#include "taxdata/nexus_decision.h"

#include <cstddef>
#include <cstring>

#include "taxdata/layer_side.h"
#include "recfile/isam.h"
#include "taxdata/io_error.h"
#include "taxdata/loclnexus.h"
#include "taxdata/nexus_files.h"
#include "taxdata/stnexus.h"

namespace taxdata {
namespace {

// Decides which tax levels of a request are marked; with no_nexus false and no marks set, nexus
// applies everywhere. netiodb_check_nexus reads the company's profile and then its state record,
// whose nexus type either settles the marks or passes the request to decide_local. That function
// looks up city and county names through LocalNexus. State and local lookups share read_equal,
// which needs an open file and records its failures on the nexus side.
bool blank(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != ' ') return false;
  return true;
}

// An equal read on key 0; -1 on an error (recorded), else 0 or 1 for found.
int read_equal(IoFileDesc& desc, const void* key, std::size_t size) {
  if (!desc.handle) {
    netio_last_error().set(io_kind::data, IoOp::reading, __LINE__, "netiodb", desc.full_name, data_detail::not_open);
    return -1;
  }
  // The buffer serves as search key and as result, so size must not exceed the record length, and
  // a later read of the same file replaces what was found.
  std::memcpy(desc.record.get(), key, size);
  const int result = recfile::isam_read_equal(*desc.handle, desc.record.get());
  if (result < 0) {
    netio_last_error().set(io_kind::record_file, IoOp::reading, __LINE__, "netiodb", desc.full_name,
                           record_library_code());
    return -1;
  }
  return result > 0 ? 1 : 0;
}

// The local nexus lookups of one request.
class LocalNexus {
 public:
  LocalNexus(const NexusRequest& request, const char (&state)[2], const merchant_profile& profile)
      : request_(request), profile_(profile) {
    std::memset(&key_, ' ', sizeof key_);
    // Company, state and location stay fixed for the request; find changes only the level and the
    // name between lookups.
    std::memcpy(key_.company_id, request.company_id, sizeof key_.company_id);
    std::memcpy(key_.state, state, sizeof key_.state);
    std::memcpy(key_.business_location, profile.business_location, sizeof key_.business_location);
  }

  // -1 error, 0 no record, 1 a record for the locality.
  int city() { return find('3', blank(request_.city_name, 26) ? profile_.city : request_.city_name); }
  // A blank name falls back on the profile's own. The secondary names have no such fallback, so
  // decide_local tests them for blanks first.
  int county() { return find('2', blank(request_.county_name, 26) ? profile_.county_name : request_.county_name); }
  int sec_city() { return find('3', request_.sec_city_name); }
  int sec_county() { return find('2', request_.sec_county_name); }

 private:
  int find(char level, const char* name) {
    key_.level = level;
    std::memcpy(key_.name, name, sizeof key_.name);
    return read_equal(netio_descriptor(NexusFile::nplocnex), &key_, sizeof key_);
  }

  // Held by reference, so the request and the profile must outlive this object.
  const NexusRequest& request_;
  const merchant_profile& profile_;
  loclnexus key_;
};

// Callers pass the request's own state_code, not the normalized copy, so both spellings are
// tested.
bool is_cn(const char (&state)[2]) { return std::memcmp(state, "CN", 2) == 0 || std::memcmp(state, "52", 2) == 0; }

// Types "04" (mark_when_found false) and "05" (true).
bool decide_local(const NexusRequest& r, LocalNexus& local, bool mark_when_found, NexusMarks& m, int& rc) {
  // Type "05" marks a level when its record is found, type "04" when it is not: found = 0 marks
  // under "04" and leaves the level alone under "05".
  auto marks = [&](int found) { return found == (mark_when_found ? 1 : 0); };
  auto failed = [&](int found) {
    if (found >= 0) return false;
    rc = kNexusLocalUnreadable;
    return true;
  };
  // One city lookup decides both county and city here; the flags and the secondary names are not
  // consulted.
  if (is_cn(r.state_code)) {
    const int found = local.city();
    if (failed(found)) return false;
    if (marks(found)) m.county = m.city = true;
    return true;
  }
  // Type "04" marks a level whose flag is not '1' without looking; "05" leaves it.
  if (r.city_flag == '1' || !mark_when_found) {
    const int found = r.city_flag == '1' ? local.city() : 0;
    if (failed(found)) return false;
    if (marks(found)) {
      m.city = true;
      // Without a lookup of its own, the secondary city takes over the result of the primary one,
      // provided its flag is '1'.
      if (!r.sec_city_own_lookup && r.sec_city_flag == '1') m.sec_city = true;
    }
  }
  if (r.county_flag == '1' || !mark_when_found) {
    const int found = r.county_flag == '1' ? local.county() : 0;
    if (failed(found)) return false;
    if (marks(found)) {
      m.county = true;
      if (!r.sec_county_own_lookup && r.sec_county_flag == '1') m.sec_county = true;
    }
  }
  if (r.sec_city_own_lookup && r.sec_city_flag == '1' && !blank(r.sec_city_name, 26)) {
    const int found = local.sec_city();
    if (failed(found)) return false;
    if (marks(found)) m.sec_city = true;
  }
  if (r.sec_county_own_lookup && r.sec_county_flag == '1' && !blank(r.sec_county_name, 26)) {
    const int found = local.sec_county();
    if (failed(found)) return false;
    if (marks(found)) m.sec_county = true;
  }
  return true;
}

}  // namespace

bool netiodb_check_nexus(const NexusRequest& r, NexusDecision& decision) {
  decision = NexusDecision{};
  // Set first so that a missing or unreadable profile leaves it true. Failures after the profile
  // is found leave it false, so callers must check the result before relying on it.
  decision.no_nexus = true;
  static constexpr char kBlankLocation[13] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  bool found = false;
  if (!netiodb_read_profile(r.company_id, kBlankLocation, found)) {
    decision.return_code = kNexusProfileUnreadable;
    return false;
  }
  // An absent profile is an answer, not a failure, hence true.
  if (!found) return true;
  decision.no_nexus = false;
  const merchant_profile profile = netiodb_profile();
  // Any value but 'N' ends here without marks, and the state and local files are not read.
  if (profile.tax_all_states != 'N') return true;

  // Normalized in a copy, because the request is const and is_cn still needs the original code.
  char state[2] = {r.state_code[0], r.state_code[1]};
  if (!netio_normalize_state(state)) {
    decision.return_code = kNexusBadState;
    return false;
  }
  stnexus key;
  std::memset(&key, ' ', sizeof key);
  std::memcpy(key.company_id, r.company_id, sizeof key.company_id);
  std::memcpy(key.state, state, sizeof key.state);
  std::memcpy(key.business_location, profile.business_location, sizeof key.business_location);
  IoFileDesc& state_file = netio_descriptor(NexusFile::npstnex);
  const int state_found = read_equal(state_file, &key, sizeof key);
  if (state_found < 0) {
    decision.return_code = kNexusStateUnreadable;
    return false;
  }
  if (state_found == 0) {
    decision.no_nexus = true;
    // The missing state record is reported through return_code although the function returns true.
    decision.return_code = kNexusNoStateRecord;
    return true;
  }
  char type[2];
  std::memcpy(type, state_file.record.get() + offsetof(stnexus, nexus_type), sizeof type);

  NexusMarks& m = decision.marks;
  // These two types mark all seven levels, whatever the flags say.
  if (std::memcmp(type, "00", 2) == 0 || std::memcmp(type, "01", 2) == 0) {
    m.state = m.county = m.city = m.sec_state = m.sec_county = m.sec_city = m.district = true;
    return true;
  }
  if (std::memcmp(type, "03", 2) == 0) {
    if (is_cn(r.state_code)) {
      m.county = m.city = true;
    } else {
      // Type "03" marks the levels whose flag is '1' and needs no local lookup.
      m.city = r.city_flag == '1';
      m.sec_city = r.sec_city_flag == '1';
      m.county = r.county_flag == '1';
      m.sec_county = r.sec_county_flag == '1';
    }
    return true;
  }
  const bool type_04 = std::memcmp(type, "04", 2) == 0;
  if (!type_04 && std::memcmp(type, "05", 2) != 0) return true;  // "02" and others: nexus everywhere
  LocalNexus local(r, state, profile);
  return decide_local(r, local, !type_04, m, decision.return_code);
}

}  // namespace taxdata
