// The zip record files: the zip master "zipindx", the county file "cntyind" and the update work
// file "ziptind", all in ZIPOUT. One descriptor a file per library; opens are shared or exclusive
// by BT_SHARE, with 20 node-cache pages on every index of an exclusive open.
//
// Every operation gives true or false; a failure leaves the zip last error (kind 3 for the record
// file library, with the step's operation, the full name and the library's code). Reads tell the
// end of the file by the end flag: false with end clear is an I/O error.
//
// The zip master and the county file are built anew by loads beside the old ones (staged_file.h):
// their opens and creates first finish a switch to a new file that a crash cut short.
#pragma once

#include "taxdata/io_file_desc.h"
#include "zip/io/records.h"

namespace zipio {

enum class ZipFile { county, zip_master, temp };

taxdata::IoFileDesc& zipiodb_descriptor(ZipFile file);

// Build the file anew (an earlier one is removed).
[[nodiscard]] bool zipiodb_create_zip();
[[nodiscard]] bool zipiodb_create_county();
[[nodiscard]] bool zipiodb_create_temp();

// Mode 'r' read or 'u' update; the descriptor is cleared first and closed again on failure.
[[nodiscard]] bool zipiodb_open_zip(char mode);
[[nodiscard]] bool zipiodb_open_county(char mode);
[[nodiscard]] bool zipiodb_open_temp(char mode);

bool zipiodb_close_zip();
bool zipiodb_close_county();
bool zipiodb_close_temp();

// How a read finds its record: the record whose whole key equals the buffer's; the first record
// at or after the buffer's key (the first of the file when its state code is blank); the record
// after the one read last.
enum class ZipRead { equal, start, next };

// Reads the zip master along key 0 or 1. The hash-totals record (city "999999...", geo "00") is
// passed over. The record read is copied back to the caller.
[[nodiscard]] bool zipiodb_read_zip(ZipMasterRec& record, int key, ZipRead how, bool& end);
// The record whose whole key 0 or 1 equals the record's; copied back when found.
[[nodiscard]] bool zipiodb_read_zip_exact(ZipMasterRec& record, int key, bool& end);
// Takes the zip master's locks until zipiodb_release_zip, so that the reads of one search take
// them once; gives what to hand back (0 when nothing was taken).
int zipiodb_hold_zip();
void zipiodb_release_zip(int held);
[[nodiscard]] bool zipiodb_read_county(CountyRec& record, ZipRead how, bool& end);

// Builds a zip master record from a load line and adds it; a key already present sets duplicate.
[[nodiscard]] bool zipiodb_add_zip(const ZipLoadLine& line, bool& duplicate);
[[nodiscard]] bool zipiodb_add_county(const CountyLine& line, bool& duplicate);
[[nodiscard]] bool zipiodb_add_temp(const ZipUpdateRec& record);

// Rewrites or deletes the zip master record read last.
[[nodiscard]] bool zipiodb_rewrite_zip(const ZipMasterRec& record);
[[nodiscard]] bool zipiodb_delete_zip();

// In key order: the first record when the record's state code is blank, else the next one.
[[nodiscard]] bool zipiodb_read_temp(ZipUpdateRec& record, bool& end);
// Removes the work file's data and index files.
[[nodiscard]] bool zipiodb_delete_temp();

}  // namespace zipio
