// The file-system steps of the Transaction Manager, through the OS call table.
#pragma once

#include <string>

bool trn_file_exists(const std::string& path);
bool trn_remove_file(const std::string& path);
// Renames from over to, then syncs the directory. Refused while either file's rollback journal (the
// record manager's "<file>-journal") is hot: a journal follows the name, not the file, and would be
// played back into the wrong one.
[[nodiscard]] bool trn_replace_file(const std::string& from, const std::string& to);
// The directory part of a path, with its separator ("" for a bare name).
std::string trn_directory_of(const std::string& path);
