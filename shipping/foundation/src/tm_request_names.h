// Close-out files by name: the files of a directory that match a close-out name pattern, and the
// check of a file name that a client hands back (only a close-out or PLD name in the transactions
// directory is taken).
#pragma once

#include <string>
#include <vector>

#include "foundation/tm_request_listings.h"  // trn_checked_close_out_path

// The names (without directory) of the regular files in directory ("" for the current one) that
// match pattern, where '?' stands for any one character; in ascending byte order, which is also
// the order of the base-50 digits.
std::vector<std::string> trn_matching_files(const std::string& directory, const std::string& pattern);
