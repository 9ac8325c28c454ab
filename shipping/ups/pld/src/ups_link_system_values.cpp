// The machine's figures for the commissioning data file, read from the running system.
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "ups/pld/ups_link_cmsn_file.h"

namespace ups {

namespace {

std::string kernel_version() {
  struct utsname names {};
  long major = 0, minor = 0;
  if (uname(&names) == 0) {
    char* end = nullptr;
    // strtol stops at the first character that is not a digit, so release "5.15.0-91" gives 5 and
    // 15 and the text "Win NT 5.15". If uname fails the numbers stay 0.
    major = std::strtol(names.release, &end, 10);
    if (end != nullptr && *end == '.') minor = std::strtol(end + 1, nullptr, 10);
  }
  char text[64];
  std::snprintf(text, sizeof text, "%s %ld.%ld", "Win NT", major, minor);
  return text;
}

}  // namespace

CmsnSystemValues cmsn_system_values() {
  CmsnSystemValues values;
#if defined(__x86_64__)
  values.processor = "i586";
#else
  values.processor = "Unknown";
#endif
  struct statvfs disk {};
  // The total size of the file system holding the working directory, not its free space: 1000000
  // blocks of 4096 bytes give 4000000 KB.
  if (statvfs(".", &disk) == 0) values.disk_kb = static_cast<uint64_t>(disk.f_blocks) * disk.f_frsize / 1024;
  long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGE_SIZE);
  // sysconf returns -1 on failure, which the unsigned casts would turn into a huge size, hence the
  // sign checks.
  if (pages > 0 && page_size > 0) values.memory_kb = static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size) / 1024;
  values.os_version = kernel_version();
  return values;
}

}  // namespace ups
