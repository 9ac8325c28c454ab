// The record operations of the nexus database: add, read, read along a key, update and delete a
// company profile, state nexus, local nexus or product code conversion record.
//
// Each gives true for success (status 1) and false (status 0). end is set to 0 on entry and to 1
// when no (further) record was found. Every failure other than a missing record is left in the
// nexus side's last I/O error record under the source "netiodb". Reads along a key select the key
// they are given and select key 0 again before they return, so the exact reads, updates and
// deletes always use key 0, the unique key.
#pragma once

#include <cstdint>

#include "taxdata/loclnexus.h"
#include "taxdata/merchant_profile.h"
#include "taxdata/prodconv_data.h"
#include "taxdata/stnexus.h"

namespace adminlib {

using taxdata::loclnexus;
using taxdata::merchant_profile;
using taxdata::prodconv_data;
using taxdata::stnexus;

// Directions of a read along a key.
inline constexpr int kForward = 0;
inline constexpr int kBackward = 1;

// Adds the record with all its keys; a unique key already present is "duplicate record found".
template <typename Record>
bool nio_add(const Record& record);

// Company profile, state nexus and local nexus. positioned false: the record equal on key 0.
// positioned true: the first record when the company id is blank; otherwise the state nexus
// searches (first key not less) when the state is blank, the local nexus when the state, kind or
// name is blank, and every other case reads on from the current record in the current key.
template <typename Record>
bool nio_read(Record& record, bool positioned, std::uint8_t& end);

// positioned false: the record equal on the key; positioned true: the first record along the key
// when the company id is blank, else the next (kForward) or previous (kBackward) one. A backward
// read of company profiles that ends leaves end at 0; local nexus walks also end at a record with
// a blank company id.
template <typename Record>
bool nio_read_along(Record& record, bool positioned, int direction, std::uint8_t& end, int key);

// current false: the stored record with the record's unique key is read first (not found: end 1,
// false). Then the current record is rewritten with the caller's. Conversion records are always
// rewritten as current.
template <typename Record>
bool nio_update(const Record& record, bool current, std::uint8_t& end);

// current false: the state of a state or local nexus record is turned into its two-digit number
// in place and the stored record is read by its unique key first. Then the current record is
// deleted and the one that follows along the current key is copied into record (true); end 1 when
// none follows. Conversion records are always deleted as current.
template <typename Record>
bool nio_delete(Record& record, bool current, std::uint8_t& end);

}  // namespace adminlib
