// Update files: a company's nexus records ("nex") or product code conversion records ("prd") as
// versioned text files in QLTIN, carried from one installation to another, and the update log
// LVupdate.log beside them.
//
// Each operation writes its run into the log (log mode 'O' starts the log afresh, any other
// character appends) and reports per-company failures there; its result is false only when the
// log could not be written or the indexed files could not be opened or closed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "taxdata/directories.h"

namespace adminlib {

// Closes each company's current file of the type and creates the next one, holding the company's
// conversion records marked as changed ("*" in the last byte), each as a change ("MP").
bool create_update_files(const std::vector<std::string>& ids, std::int32_t count, const char* type, char log_mode);

// Closes the current file of each company master record whose id is given (every one when the
// count is 0).
bool close_update_files(const std::vector<std::string>& ids, std::int32_t count, const char* type, char log_mode);

// Writes each company's base file (version 000) of all its records; remove 'R' deletes every
// update file of the company first, otherwise its current file is closed and its base files go.
bool create_base_updates(const std::vector<std::string>& ids, std::int32_t count, const char* type, char log_mode,
                         char remove);

// Applies each named open file to the indexed files of the type and closes it; a file that stops
// leaves the indexed files as they were and stays open.
bool merge_update_files(const std::vector<std::string>& names, std::int32_t count, const char* type, char log_mode);

// The full name of the company's current (open) file of the type.
bool current_update_name(const std::string& id, const char* type, taxdata::PathBuffer& out);

}  // namespace adminlib
