// QLTZIP.INI's directory keys, read once and kept, and the full names built on them.
#include "zip/io/directories.h"

#include <cstring>

#include "platform/ini.h"
#include "zip/io/errors.h"

namespace zipio {
namespace {

// Builds full names from a directory index and a base name, reading a directory's INI key at its
// first use and keeping it in g_directories until zipio_forget_directories empties the slots. An
// empty slot means not yet read, so a failed lookup is tried again on the next call.
constexpr char kSeparator = '/';
constexpr const char* kKeys[] = {"ZIPIN", "ZIPOUT", "ZIPTEMP"};

PathBuffer g_directories[3];

int slot(int index) { return index == kZipIn || index == kZipOut ? index : kZipTemp; }

}  // namespace

bool zipio_read_ini(const char* key, PathBuffer& out) {
  return platform::get_private_profile_string("QLTZIP", key, "", out, taxdata::kPathSize, "QLTZIP.INI") > 0;
}

bool zipio_get_dir(const char* base_name, PathBuffer& out, int index) {
  out[0] = '\0';
  const int i = slot(index);
  PathBuffer& directory = g_directories[i];
  if (directory[0] == '\0' && !zipio_read_ini(kKeys[i], directory)) {
    directory[0] = '\0';
    toolkit_set_error(io_kind::setting, IoOp::reading_env, __LINE__, "zipio", kKeys[i], setting_detail::not_found);
    return false;
  }
  const std::size_t dir_length = std::strlen(directory);
  const std::size_t base_length = std::strlen(base_name);
  // The sum leaves out the terminator, hence >=: were the size 100, lengths 60 and 38 would give
  // 99 and fit, while 60 and 39 give 100 and are refused.
  if (dir_length + 1 + base_length >= taxdata::kPathSize) {
    toolkit_set_error(io_kind::setting, IoOp::reading_env, __LINE__, "zipio", kKeys[i], setting_detail::too_long);
    return false;
  }
  std::memcpy(out, directory, dir_length);
  out[dir_length] = kSeparator;
  std::memcpy(out + dir_length + 1, base_name, base_length + 1);
  return true;
}

bool zipio_share_mode() {
  PathBuffer value;
  // The length test must come first, as strchr would also find the terminator of an empty value.
  return zipio_read_ini("BT_SHARE", value) && std::strchr("1YyTt", value[0]) != nullptr;
}

void zipio_forget_directories() {
  for (PathBuffer& d : g_directories) d[0] = '\0';
}

}  // namespace zipio
