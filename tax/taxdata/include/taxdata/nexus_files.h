// The nexus database as the engine and the administration programs open it: the merchant profile,
// state nexus and local nexus files (created with their keys when missing), the merchant's
// profile with its defaults, and the nexus side's state table.
//
// Failures are left in the nexus side's last I/O error record.
#pragma once

#include <cstddef>
#include <span>

#include "taxdata/io_file_desc.h"
#include "taxdata/merchant_profile.h"
#include "taxdata/state_row.h"

namespace taxdata {

enum class NexusFile { npcomprf, npstnex, nplocnex };

IoFileDesc& netio_descriptor(NexusFile file);

// The nexus side's state table, loaded by every open.
StateTable& netio_state_table();

// The full name of "txnexadm" in QLTIN, built by every open but 'i'.
const char* netio_txnexadm_name();

// 't' update in TOOLKITOUT, 'o' read in TOOLKITOUT, any other mode read in QLTOUT.
[[nodiscard]] bool netio_open_nexus_files(char mode);
bool netio_close_nexus_files();

// Reads the company's profile for the business location, or its default profile when the
// location is blank, into the profile file's record buffer; found tells whether there is one.
[[nodiscard]] bool netiodb_read_profile(const char (&company_id)[20], const char (&business_location)[13], bool& found);

// The profile read last (valid after netiodb_read_profile found one).
const merchant_profile& netiodb_profile();

// Looks the merchant up: a blank division or cost centre takes the profile's default; a profile
// audit name that is not blank is copied up to its first blank into audit_name (NUL-terminated).
[[nodiscard]] bool netiodb_find_merchant(const char (&company_id)[20], const char (&business_location)[13], char (&division)[20],
                           char (&cost_center)[10], char (&audit_name)[21], bool& not_found);

inline constexpr std::size_t kJurisBlockSize = 356;

// Fills every address point of the jurisdiction block whose point code is 9 from the profile's
// ship-from, order origin and order acceptance addresses.
[[nodiscard]] bool netiodb_apply_profile_addresses(std::span<char, kJurisBlockSize> juris, const char (&company_id)[20],
                                     const char (&business_location)[13], bool& not_found);

// Digits stay, a two-letter code becomes its number from the nexus state table; true with a
// number from 01 to 99 written back.
[[nodiscard]] bool netio_normalize_state(char (&state)[2]);

}  // namespace taxdata
