// Directory keys of QLTTAX.INI for the toolkit library.
#include "adminlib/toolkit_directories.h"

#include <cstring>

#include "adminlib/toolkit_errors.h"
#include "platform/ini.h"

namespace adminlib {
namespace {

// Reads one directory key and returns it ending in a separator, ready for a file name to be
// appended. On failure the path is emptied and the toolkit's tax record says why.
constexpr char kSeparator = '/';

}  // namespace

bool toolkit_read_directory(const char* key, taxdata::PathBuffer& out) {
  const char* section = std::strcmp(key, "QLTOUT") == 0 ? "QLTTAX" : "TOOLKIT";
  const std::size_t length =
      platform::get_private_profile_string(section, key, "", out, sizeof out, "QLTTAX.INI");
  std::uint32_t failure = 0;
  // Adding a separator needs room for it and the terminator, so a value of sizeof out - 1
  // characters passes only if it already ends in one.
  if (length == 0)
    failure = taxdata::setting_detail::not_found;
  else if (out[length - 1] != kSeparator && length + 1 >= sizeof out)
    failure = taxdata::setting_detail::too_long;
  if (failure != 0) {
    out[0] = '\0';
    toolkit_tax_error().set(taxdata::io_kind::setting, taxdata::IoOp::reading_env, __LINE__, "netio", key, failure);
    return false;
  }
  if (out[length - 1] != kSeparator) {
    out[length] = kSeparator;
    out[length + 1] = '\0';
  }
  return true;
}

}  // namespace adminlib
