// Whole-file storage for the settings files (INI files, registry hives) that several processes
// share: a read takes the file as one snapshot, an update is one read-modify-write under an
// exclusive lock that ends in a temporary file renamed over the old one. Readers never see a
// half-written file and two writers never lose each other's changes.
#pragma once

#include <functional>
#include <string>

namespace platform::settings_file {

// Reads the whole file. 0 on success, else the errno (ENOENT for a missing file).
int read(const std::string& path, std::string* content);

// Hands edit the current content (empty and exists false when there is no file yet). When edit
// returns true the file is replaced by what it left in content; when false the file stays as it
// was (and is not created). 0 on success, else the errno of the failed step; on failure the old
// file is untouched.
int update(const std::string& path, const std::function<bool(std::string& content, bool exists)>& edit);

}  // namespace platform::settings_file
