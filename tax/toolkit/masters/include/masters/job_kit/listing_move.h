// A job's listing given its numbered name: the first free of prefix + 0 ... prefix + 998 in the
// output directory, taken by a rename that never replaces a file (another user's run may take a
// name at the same moment: the next number is tried). Across file systems the listing is copied
// into the output directory first and that copy renamed the same way.
#pragma once

#include <string>

namespace job_kit {

inline constexpr int kListingNames = 999;

struct ListingMove {
  enum class Result { moved, all_taken, failed };
  Result result = Result::failed;
  std::string path;  // the name taken, or the one that was tried when the move failed
  int error = 0;     // errno of a failed move
};

// prefix: the listing's numbered name without its number ("tax008.").
ListingMove MoveListing(const std::string& listing, const std::string& output_directory, const std::string& prefix);

}  // namespace job_kit
