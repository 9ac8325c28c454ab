// The spool directory, job numbers and page files.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "foundation/server/print_spool.h"
#include "platform/os.h"

namespace {

// Four digits are what the page file name holds, so job numbers run from 0 to 9999.
constexpr int kLastJobNumber = 9999;
constexpr int kLongestLine = static_cast<int>(kSpoolLineSize) - 1;

std::string program_name() {
  char path[PATH_MAX];
  // readlink adds no terminating NUL, so the string below is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "server";
  return std::filesystem::path(std::string(path, static_cast<size_t>(n))).filename().string();
}

// Resetting the caller's descriptor to -1 makes a second close harmless, even if the system has
// since reused the number.
void close_handle(int& fd) {
  if (fd >= 0) platform::os().close(fd);
  fd = -1;
}

}  // namespace

// Closes descriptors only; the page files stay on disk unless spool_close_all removed them.
SpoolJob::~SpoolJob() {
  for (int& fd : handles) close_handle(fd);
}

std::string spool_directory() {
  const char* setting = std::getenv("KESMOOR_SPOOL");
  std::string dir = (setting && *setting) ? setting : "spool/" + program_name();
  std::error_code error;
  if (!std::filesystem::exists(dir, error)) {
    std::filesystem::create_directories(dir, error);
    // Reached only for a directory that was missing, so an existing one keeps its mode.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, error);
  }
  if (dir.back() != '/') dir += '/';
  return dir;
}

std::string spool_file_name(const SpoolJob& job, int index) {
  char name[32];
  // Job 7, index 2 gives "PRT_0007.002".
  std::snprintf(name, sizeof name, "PRT_%04d.%03d", job.number, index);
  return spool_directory() + name;
}

int spool_open(SpoolJob& job, int page_files, int lines_per_page, int margin, int width) {
  // Tested before the job is touched, so refused arguments leave it unchanged.
  if (page_files < 1 || page_files > kSpoolMaxPageFiles || margin < 0 || margin > kLongestLine || width < 0 ||
      width > kLongestLine)
    return 0;
  for (int& fd : job.handles) close_handle(fd);
  job.page_files = page_files;
  job.page = 0;
  job.line_count = 0;
  job.lines_per_page = lines_per_page;
  job.margin = margin;
  job.width = width;
  job.bytes_written = 0;
  job.bytes_sent = 0;
  job.line[0] = '\0';
  // The job's own number is the loop counter because spool_file_name reads it.
  for (job.number = 0; job.number <= kLastJobNumber; ++job.number) {
    // Made new or not at all: a number whose page file 0 exists belongs to another job.
    const int fd = platform::os().open(spool_file_name(job, 0).c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      job.handles[0] = fd;
      return 1;
    }
    // Only a taken number is worth stepping past; another error ends the search.
    if (errno != EEXIST) break;
  }
  job.number = -1;
  return 0;
}

// With create the page file is emptied; without it the file must exist and keeps its contents.
int spool_open_page(SpoolJob& job, bool create, int index) {
  if (job.number < 0 || index < 0 || index >= job.page_files) return 0;
  close_handle(job.handles[index]);
  const int flags = O_RDWR | O_APPEND | (create ? O_CREAT | O_TRUNC : 0);
  job.handles[index] = platform::os().open(spool_file_name(job, index).c_str(), flags, 0600);
  return job.handles[index] >= 0;
}

void spool_close_page(SpoolJob& job, int index) {
  if (index >= 0 && index < kSpoolMaxPageFiles) close_handle(job.handles[index]);
}

// The number is cleared last, since the file names derive from it; a repeated call then unlinks
// nothing.
void spool_close_all(SpoolJob& job) {
  for (int index = 0; index < kSpoolMaxPageFiles; ++index) close_handle(job.handles[index]);
  if (job.number < 0) return;
  for (int index = 0; index < job.page_files; ++index) platform::os().unlink(spool_file_name(job, index).c_str());
  job.number = -1;
}

void spool_delete_all() {
  const std::string dir = spool_directory();
  std::error_code error;
  std::filesystem::directory_iterator it(dir, error), end;
  for (; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // The search starts after the prefix: "PRT_0007.002" matches at position 8. Files of jobs
    // still open match too.
    if (name.rfind("PRT_", 0) == 0 && name.find(".0", 4) != std::string::npos)
      platform::os().unlink((dir + name).c_str());
  }
}
