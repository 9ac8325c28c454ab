#include "masters/job_kit/listing_move.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/os.h"
#include "shell/text_file.h"

namespace job_kit {
namespace {

std::string Candidate(const std::string& directory, const std::string& prefix, int n) {
  return shell::JoinPath(directory, prefix + std::to_string(n));
}

// The first free number for from, renamed without replacing.
ListingMove TakeFreeName(const std::string& from, const std::string& directory, const std::string& prefix) {
  ListingMove move;
  for (int n = 0; n < kListingNames; ++n) {
    move.path = Candidate(directory, prefix, n);
    if (platform::rename_no_replace(from.c_str(), move.path.c_str()) == 0) {
      move.result = ListingMove::Result::moved;
      return move;
    }
    if (errno == EEXIST) continue;
    move.error = errno;
    return move;
  }
  move.result = ListingMove::Result::all_taken;
  return move;
}

// Copies from into a new file of directory; its name, or empty with errno set.
std::string CopyInto(const std::string& from, const std::string& directory) {
  const int in = platform::os().open(from.c_str(), O_RDONLY, 0);
  if (in < 0) return {};
  std::string copy;
  int out = -1;
  for (int attempt = 0; attempt < 100 && out < 0; ++attempt) {
    copy = shell::JoinPath(directory, ".listing-" + std::to_string(getpid()) + "-" + std::to_string(attempt));
    out = platform::os().open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (out < 0 && errno != EEXIST) break;
  }
  int error = out < 0 ? errno : 0;
  std::vector<char> block(64 * 1024);
  while (error == 0) {
    const ssize_t got = platform::os().read(in, block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    if (!platform::write_all(out, block.data(), static_cast<size_t>(got))) error = errno != 0 ? errno : EIO;
  }
  if (error == 0 && platform::os().fsync(out) != 0) error = errno;
  platform::os().close(in);
  if (out >= 0 && platform::os().close(out) != 0 && error == 0) error = errno;
  if (error == 0) return copy;
  if (out >= 0) platform::os().unlink(copy.c_str());
  errno = error;
  return {};
}

}  // namespace

ListingMove MoveListing(const std::string& listing, const std::string& output_directory, const std::string& prefix) {
  ListingMove move = TakeFreeName(listing, output_directory, prefix);
  if (move.result != ListingMove::Result::failed || move.error != EXDEV) return move;

  const std::string copy = CopyInto(listing, output_directory);
  if (copy.empty()) {
    move.error = errno;
    return move;
  }
  move = TakeFreeName(copy, output_directory, prefix);
  if (move.result == ListingMove::Result::moved) {
    platform::os().unlink(listing.c_str());
  } else {
    platform::os().unlink(copy.c_str());
  }
  return move;
}

}  // namespace job_kit
