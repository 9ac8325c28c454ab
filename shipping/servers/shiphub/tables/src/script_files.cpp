#include "shiphub/tables/script_files.h"

#include <dirent.h>
#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "platform/os.h"

namespace shiphub {
namespace {

constexpr const char* kTemporaryName = "SCRIPT.TMP";

std::string in(const std::string& directory, const std::string& name) { return directory + "/" + name; }

// The number of a name "NNNNNNNN.SCR" (any case), or 0.
unsigned long number_of(const char* name) {
  if (std::strlen(name) != 12 || strcasecmp(name + 8, ".SCR") != 0) return 0;
  for (int i = 0; i < 8; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
  }
  return std::strtoul(std::string(name, 8).c_str(), nullptr, 10);
}

}  // namespace

std::string script_file_name(uint16_t number) {
  char name[16];
  std::snprintf(name, sizeof name, "%08hu.SCR", number);
  return name;
}

uint16_t lowest_unused_script_number(const std::string& directory) {
  std::set<unsigned long> used;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (dirent* entry = ::readdir(dir)) used.insert(number_of(entry->d_name));
    ::closedir(dir);
  }
  for (unsigned long number = 1; number <= 0xFFFF; ++number) {
    if (used.count(number) == 0) return static_cast<uint16_t>(number);
  }
  return 0;
}

int16_t write_script_file(const std::string& directory, uint16_t number, std::span<const uint8_t> bytes) {
  const std::string temporary = in(directory, kTemporaryName);
  int fd = platform::os().open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0640);
  if (fd < 0) return kStatusCreateFailure;
  bool written = platform::write_all(fd, bytes.data(), bytes.size()) && platform::os().fsync(fd) == 0;
  written = platform::os().close(fd) == 0 && written;
  if (!written || !platform::rename_durably(temporary.c_str(), in(directory, script_file_name(number)).c_str())) {
    platform::os().unlink(temporary.c_str());
    return kStatusWriteFailure;
  }
  return 0;
}

int16_t read_script_file(const std::string& directory, uint16_t number, std::vector<uint8_t>* bytes) {
  int fd = platform::os().open(in(directory, script_file_name(number)).c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return kStatusOpenFailure;
  struct stat info = {};
  bool read = platform::os().fstat(fd, &info) == 0 && info.st_size >= 0;
  if (read) {
    bytes->resize(static_cast<size_t>(info.st_size));
    read = platform::read_all(fd, bytes->data(), bytes->size());
  }
  platform::os().close(fd);
  return read ? 0 : kStatusReadFailure;
}

void delete_script_file(const std::string& directory, uint16_t number) {
  platform::os().unlink(in(directory, script_file_name(number)).c_str());
}

}  // namespace shiphub
