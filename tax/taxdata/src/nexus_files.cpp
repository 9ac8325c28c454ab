// The nexus database files: open and close, the merchant profile and its defaults, the state codes.
#include "taxdata/nexus_files.h"

#include <cstdint>
#include <cstring>

#include "taxdata/layer_side.h"
#include "recfile/isam.h"
#include "taxdata/key_descriptions.h"
#include "taxdata/state_table.h"

namespace taxdata {
namespace {

// Keeps three record files in one descriptor array that is opened and closed as a set. Opening
// also loads the state table that netio_normalize_state searches when it is given letters. Profile
// lookups need the files open: netiodb_read_profile builds a key, reads through the first
// descriptor and leaves the record in the shared g_profile. netiodb_find_merchant and
// netiodb_apply_profile_addresses both go through that read and copy out of g_profile, so each
// profile found replaces what netiodb_profile() shows.
constexpr int kIn = 0;
constexpr int kOut = 1;
constexpr int kToolkitOut = 10;
constexpr int kDefaultProfileKey = 5;
constexpr int kLocationProfileKey = 4;

// Never destroyed: a file still open at exit is left to the operating system instead of being
// closed after the record file library's own state is gone.
IoFileDesc* const g_files = new IoFileDesc[3]{
    {Structure::merchant_profile, "", kOut, sizeof(merchant_profile), 10},
    {Structure::stnexus, "", kOut, 37, 10},
    {Structure::loclnexus, "", kOut, 62, 20},
};
// Entry i here belongs with entry i of g_keys and of the names in netio_open_nexus_files, so the
// three lists must keep the same order.
IoFileDesc* const g_list[] = {&g_files[0], &g_files[1], &g_files[2]};
const KeyDescription g_keys[] = {keys::npcomprf, keys::npstnex, keys::nplocnex};
PathBuffer g_txnexadm = {};
// Holds the last profile found; a lookup that finds nothing leaves the earlier one in place.
merchant_profile g_profile;

IoFileDesc& profile_file() { return g_files[0]; }

// Only spaces count as blank: a field of zero bytes is not blank, and a length of 0 is.
bool blank(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != ' ') return false;
  return true;
}

// Reads record_library_code() at the moment of recording, so call it before any further record
// library call.
void fail_library(const IoFileDesc& desc, IoOp operation, int line) {
  netio_last_error().set(io_kind::record_file, operation, line, "netiodb", desc.full_name,
                         record_library_code());
}

// Where an address point of the jurisdiction block takes its fields from the profile.
struct AddressPoint {
  std::size_t point_code;  // int32 in the block; 9 asks for the profile's address
  std::size_t group;       // the block's address group (prefix 3, state 2, county 3, city 26, zip 5, geo 2)
  std::size_t profile;     // the profile's address group
};
// The second row, traced: when the int32 at 328 is 9, the group at 135 is filled from profile
// offset 235, so the state goes from bytes 235-236 to 138-139 and the zip from 237-241 to 169-173.
constexpr AddressPoint kAddressPoints[] = {{340, 0, 169}, {328, 135, 235}, {332, 90, 301}};
constexpr std::int32_t kPointFromProfile = 9;

}  // namespace

IoFileDesc& netio_descriptor(NexusFile file) { return g_files[static_cast<int>(file)]; }

StateTable& netio_state_table() {
  static StateTable table;
  return table;
}

const char* netio_txnexadm_name() { return g_txnexadm; }

bool netio_open_nexus_files(char mode) {
  // Mode 't' opens for update in the toolkit directory, 'o' for reading in that same directory,
  // and other modes for reading in kOut.
  const char open_mode = mode == 't' ? 'u' : 'r';
  const int directory = mode == 't' || mode == 'o' ? kToolkitOut : kOut;
  const char* const names[] = {"npcomprf", "npstnex", "nplocnex"};
  for (int i = 0; i < 3; ++i)
    if (!netio_get_dir(names[i], g_files[i].full_name, directory)) return false;
  // Mode 'i' skips this name, so netio_txnexadm_name() then still gives whatever was there before.
  if (mode != 'i' && !netio_get_dir("txnexadm", g_txnexadm, kIn)) return false;
  for (IoFileDesc* desc : g_list) netio_reset_file(*desc);
  // The states are loaded before the record files are opened, so a failed load returns without
  // reaching netio_open_files.
  if (!netioseq_load_states(netio_state_table())) return false;
  return netio_open_files(g_list, g_keys, open_mode, nullptr);
}

bool netio_close_nexus_files() { return netio_close_files(g_list); }

bool netiodb_read_profile(const char (&company_id)[20], const char (&business_location)[13], bool& found) {
  // found is also false when the read fails, so callers have to test the return value first.
  found = false;
  IoFileDesc& desc = profile_file();
  if (!desc.handle) {
    netio_last_error().set(io_kind::data, IoOp::reading, __LINE__, "netiodb", desc.full_name, data_detail::not_open);
    return false;
  }
  merchant_profile key;
  std::memset(&key, ' ', sizeof key);
  std::memcpy(key.company_id, company_id, sizeof key.company_id);
  int key_number = kLocationProfileKey;
  // A blank location asks for the company's record with master_flag 'Y' under key 5; a filled one
  // looks for that exact location under key 4.
  if (blank(business_location, sizeof business_location)) {
    key_number = kDefaultProfileKey;
    key.master_flag = 'Y';
  } else {
    std::memcpy(key.business_location, business_location, sizeof key.business_location);
  }
  // The descriptor's buffer carries the key into the read and the record out of it.
  std::memcpy(desc.record.get(), &key, sizeof key);
  if (recfile::isam_select_key(*desc.handle, key_number) < 0) {
    fail_library(desc, IoOp::none, __LINE__);
    return false;
  }
  const int result = recfile::isam_read_equal(*desc.handle, desc.record.get());
  if (result < 0) {
    // The failure is recorded before key 0 is selected again, as that call could change the
    // library's code.
    fail_library(desc, IoOp::reading, __LINE__);
    recfile::isam_select_key(*desc.handle, 0);
    return false;
  }
  found = result > 0;
  if (found) std::memcpy(&g_profile, desc.record.get(), sizeof g_profile);
  if (recfile::isam_select_key(*desc.handle, 0) < 0) {
    fail_library(desc, IoOp::none, __LINE__);
    return false;
  }
  return true;
}

const merchant_profile& netiodb_profile() { return g_profile; }

bool netiodb_find_merchant(const char (&company_id)[20], const char (&business_location)[13], char (&division)[20],
                           char (&cost_center)[10], char (&audit_name)[21], bool& not_found) {
  bool found = false;
  if (!netiodb_read_profile(company_id, business_location, found)) return false;
  // A missing profile is a success with not_found set, and the caller's fields stay as they were.
  not_found = !found;
  if (!found) return true;
  const merchant_profile& p = g_profile;
  if (!blank(p.audit_file_name, sizeof p.audit_file_name)) {
    // The name ends at its first space or at the field's end: "AUD1" followed by blanks gives n =
    // 4 and a terminator at audit_name[4].
    std::size_t n = 0;
    while (n < sizeof p.audit_file_name && p.audit_file_name[n] != ' ') ++n;
    std::memcpy(audit_name, p.audit_file_name, n);
    audit_name[n] = '\0';
  }
  // A value the caller already has wins; the profile fills only a blank field, and a zero first
  // byte in the profile means it has nothing to give.
  if (blank(division, sizeof division) && p.division[0] != '\0')
    std::memcpy(division, p.division, sizeof division);
  if (blank(cost_center, sizeof cost_center) && p.cost_center[0] != '\0')
    std::memcpy(cost_center, p.cost_center, sizeof cost_center);
  return true;
}

bool netiodb_apply_profile_addresses(std::span<char, kJurisBlockSize> juris, const char (&company_id)[20],
                                     const char (&business_location)[13], bool& not_found) {
  bool found = false;
  if (!netiodb_read_profile(company_id, business_location, found)) return false;
  not_found = !found;
  if (!found) return true;
  // The offsets in kAddressPoints are byte positions in merchant_profile, so a change to that
  // layout has to be carried into the table.
  const char* profile = reinterpret_cast<const char*>(&g_profile);
  for (const AddressPoint& point : kAddressPoints) {
    std::int32_t code;
    std::memcpy(&code, juris.data() + point.point_code, sizeof code);
    if (code != kPointFromProfile) continue;
    char* group = juris.data() + point.group;
    const char* address = profile + point.profile;
    // The profile orders its fields differently from the block, so each is copied by itself; the
    // group's three prefix bytes are left alone.
    std::memcpy(group + 3, address + 0, 2);    // state
    std::memcpy(group + 5, address + 35, 3);   // county code
    std::memcpy(group + 8, address + 9, 26);   // city
    std::memcpy(group + 34, address + 2, 5);   // zip
    std::memcpy(group + 39, address + 7, 2);   // geo
  }
  return true;
}

bool netio_normalize_state(char (&state)[2]) {
  int number = -1;
  // Digits are taken without looking in the table, so "07" stays "07"; letters need the table
  // loaded and must match in case.
  if (state[0] >= '0' && state[0] <= '9' && state[1] >= '0' && state[1] <= '9') {
    number = (state[0] - '0') * 10 + (state[1] - '0');
  } else {
    const StateTable& table = netio_state_table();
    for (int i = 0; i < kStateRows && number < 0; ++i)
      if (table[i].present && table[i].alpha_code[0] == state[0] && table[i].alpha_code[1] == state[1]) number = i;
  }
  // "00" and unknown letters are refused, with state left unchanged.
  if (number < 1 || number > 99) return false;
  state[0] = static_cast<char>('0' + number / 10);
  state[1] = static_cast<char>('0' + number % 10);
  return true;
}

}  // namespace taxdata
