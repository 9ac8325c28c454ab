// What an update record becomes in the zip master: the load line of an addition, and the record
// a change rewrites, both with the zip master's fill of absent ZIP+4 and part-of-city numbers.
#pragma once

#include "zip/io/records.h"

namespace postload {

zipio::ZipLoadLine load_line_of(const zipio::ZipUpdateRec& update);

// The master record with the update's fields from state code to city-limits flag; its extra
// character stays.
zipio::ZipMasterRec changed_master(const zipio::ZipMasterRec& master, const zipio::ZipUpdateRec& update);

// The key (state, ZIP, geo) of the master record an update names, the other fields blank.
zipio::ZipMasterRec master_key_of(const zipio::ZipUpdateRec& update);

}  // namespace postload
