// The switch of a staged record file set, its marker, and finishing a switch cut short.
#include "staged_switch.h"

#include <cerrno>
#include <vector>

#include "platform/os.h"
#include "recfile/isam.h"
#include "zip/io/directories.h"
#include "zip/io/errors.h"

namespace zipio::detail {
namespace {

// The parts a record file may have, in the order they are put in place.
constexpr const char* kParts[] = {".nx$", ".nx", ".dt"};
constexpr const char* kOptionalPart = ".nx$";
constexpr const char* kJournal = "-j";  // the record file library's journal beside a part
constexpr const char* kMarkerSuffix = ".ready";
constexpr const char* kMarkerEnd = "end";
constexpr std::size_t kMarkerLimit = 64;

using Parts = std::vector<std::string>;

void file_error(IoOp operation, int line, const std::string& path, int error) {
  toolkit_set_error(io_kind::file, operation, line, "zipiodb", path.c_str(), static_cast<std::uint32_t>(error));
}

bool is_there(const std::string& path) {
  const int fd = platform::os().open(path.c_str(), O_RDONLY, 0);
  if (fd < 0) return false;
  platform::os().close(fd);
  return true;
}

bool fsync_fd(int fd) {
  while (platform::os().fsync(fd) != 0)
    if (errno != EINTR) return false;
  return true;
}

// An unlink that finds nothing there has done its work.
bool remove_if_there(const std::string& path, int line) {
  if (platform::os().unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  file_error(IoOp::deleting, line, path, errno);
  return false;
}

// The work set's parts, each synced, and their directory; empty with the error set on failure.
Parts sync_work_parts(const StagedNames& names) {
  Parts parts;
  for (const char* part : kParts) {
    const std::string path = names.work + part;
    const int fd = platform::os().open(path.c_str(), O_RDONLY, 0);
    if (fd < 0) {
      if (errno == ENOENT && std::string(part) == kOptionalPart) continue;
      file_error(IoOp::opening, __LINE__, path, errno);
      return {};
    }
    const bool synced = fsync_fd(fd);
    const int error = errno;
    platform::os().close(fd);
    if (!synced) {
      file_error(IoOp::writing, __LINE__, path, error);
      return {};
    }
    parts.emplace_back(part);
  }
  if (!platform::sync_directory_of(names.work.c_str())) {
    file_error(IoOp::writing, __LINE__, names.work, errno);
    return {};
  }
  return parts;
}

// The parts, a line each, and the end line; written and synced before the first rename.
bool write_marker(const StagedNames& names, const Parts& parts) {
  std::string text;
  for (const std::string& part : parts) text += part + "\n";
  text += std::string(kMarkerEnd) + "\n";
  const int fd = platform::os().open(names.marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0660);
  if (fd < 0) {
    file_error(IoOp::opening, __LINE__, names.marker, errno);
    return false;
  }
  bool ok = platform::write_all(fd, text.data(), text.size()) && fsync_fd(fd);
  int error = errno;
  if (platform::os().close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && !platform::sync_directory_of(names.marker.c_str())) {
    ok = false;
    error = errno;
  }
  if (ok) return true;
  file_error(IoOp::writing, __LINE__, names.marker, error);
  platform::os().unlink(names.marker.c_str());
  return false;
}

bool in(const Parts& parts, const char* part) {
  for (const std::string& p : parts)
    if (p == part) return true;
  return false;
}

// 1 with the parts of a whole marker, 0 when there is none or it was cut short, -1 on a failed
// read (the error set).
int read_marker(const StagedNames& names, Parts& parts) {
  const int fd = platform::os().open(names.marker.c_str(), O_RDONLY, 0);
  if (fd < 0) {
    if (errno == ENOENT) return 0;
    file_error(IoOp::opening, __LINE__, names.marker, errno);
    return -1;
  }
  std::string text;
  char buffer[kMarkerLimit];
  ssize_t got;
  while ((got = platform::os().read(fd, buffer, sizeof buffer)) != 0) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      platform::os().close(fd);
      file_error(IoOp::reading, __LINE__, names.marker, error);
      return -1;
    }
    text.append(buffer, static_cast<std::size_t>(got));
    if (text.size() > kMarkerLimit) break;
  }
  platform::os().close(fd);
  parts.clear();
  bool ended = false;
  for (std::size_t at = 0; at < text.size() && !ended;) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string::npos) return 0;
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line == kMarkerEnd) {
      ended = at == text.size();
      if (!ended) return 0;
      continue;
    }
    bool known = false;
    for (const char* part : kParts) known = known || line == part;
    if (!known) return 0;
    parts.push_back(line);
  }
  // Only a marker that names the data file and its index can decide a switch.
  return ended && in(parts, ".nx") && in(parts, ".dt") ? 1 : 0;
}

// Steps 3 and 4: what the new set leaves of the old one goes, then the marker.
bool tidy_after_renames(const StagedNames& names, const Parts& parts) {
  for (const char* part : kParts) {
    if (!in(parts, part) && !remove_if_there(names.own + part, __LINE__)) return false;
    // A journal of the set replaced would put its old bytes into the new one.
    if (!remove_if_there(names.own + part + kJournal, __LINE__)) return false;
  }
  if (!platform::sync_directory_of(names.own.c_str())) {
    file_error(IoOp::deleting, __LINE__, names.own, errno);
    return false;
  }
  if (!remove_if_there(names.marker, __LINE__)) return false;
  if (platform::sync_directory_of(names.marker.c_str())) return true;
  file_error(IoOp::deleting, __LINE__, names.marker, errno);
  return false;
}

// Step 2, after the marker. A work part that is gone was put in place by whoever finished first.
// moved tells whether any part has changed places, this time or before.
bool rename_parts(const StagedNames& names, const Parts& parts, bool& moved) {
  for (const std::string& part : parts) {
    const std::string from = names.work + part;
    const std::string to = names.own + part;
    if (platform::rename_durably(from.c_str(), to.c_str())) {
      moved = true;
      continue;
    }
    const int error = errno;
    if (!is_there(from)) {
      moved = true;
      if (error == ENOENT) continue;
    }
    file_error(IoOp::writing, __LINE__, to, error);
    return false;
  }
  return true;
}

}  // namespace

bool staged_names(const char* own_name, int directory, StagedNames& names) {
  PathBuffer own;
  PathBuffer work;
  const std::string work_name = std::string(own_name) + kWorkSuffix;
  if (!zipio_get_dir(own_name, own, directory) || !zipio_get_dir(work_name.c_str(), work, directory)) return false;
  names.own = own;
  names.work = work;
  names.marker = names.work + kMarkerSuffix;
  return true;
}

SwitchOutcome switch_staged_set(const StagedNames& names) {
  const Parts parts = sync_work_parts(names);
  if (parts.empty() || !write_marker(names, parts)) return SwitchOutcome::not_begun;
  bool moved = false;
  if (!rename_parts(names, parts, moved)) {
    // Refused before anything moved: the old set stands once the marker is gone.
    if (!moved && platform::os().unlink(names.marker.c_str()) == 0) return SwitchOutcome::not_begun;
    return SwitchOutcome::decided;
  }
  return tidy_after_renames(names, parts) ? SwitchOutcome::done : SwitchOutcome::decided;
}

bool finish_staged_switch(const char* own_name, int directory) {
  StagedNames names;
  if (!staged_names(own_name, directory, names)) return false;
  Parts parts;
  const int marker = read_marker(names, parts);
  if (marker <= 0) return marker == 0;
  bool moved = false;
  return rename_parts(names, parts, moved) && tidy_after_renames(names, parts);
}

void discard_staged_set(const StagedNames& names) {
  Parts parts;
  if (read_marker(names, parts) != 0) return;
  recfile::isam_delete_files(names.work.c_str());
  platform::os().unlink(names.marker.c_str());
}

}  // namespace zipio::detail
