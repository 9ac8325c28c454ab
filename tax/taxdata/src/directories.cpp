// Directory keys of QLTTAX.INI for the tax and nexus sides, their fall-backs and the full names.
#include "taxdata/directories.h"

#include <cstring>
#include <string_view>

#include "profile.h"
#include "taxdata/io_error.h"

namespace taxdata {
namespace {

constexpr char kSeparator = '/';

// The directories one side has read so far, by key.
struct DirectoryCache {
  // Five named keys and a null entry that ends the search in slot.
  static constexpr int kKeys = 6;
  const char* keys[kKeys];
  PathBuffer values[kKeys] = {};

  // Every key a side asks for is in its table.
  PathBuffer& slot(const char* key) {
    // The index stops at the last entry at the latest, so the result is always a valid slot.
    int i = 0;
    while (i + 1 < kKeys && keys[i] && std::strcmp(keys[i], key) != 0) ++i;
    return values[i];
  }
  void reset() {
    // An empty string marks a directory as not read yet.
    for (auto& v : values) v[0] = '\0';
  }
};

DirectoryCache& tax_cache() {
  static DirectoryCache cache{{"QLTIN", "QLTOUT", "QLTTEMP", "QLTAUDIT", "QLTSTAR", nullptr}};
  return cache;
}

DirectoryCache& nexus_cache() {
  static DirectoryCache cache{{"QLTIN", "QLTOUT", "QLTTEMP", "QLTAUDIT", "TOOLKITOUT", nullptr}};
  return cache;
}

const char* tax_key(int index) {
  switch (index) {
    case 0: return "QLTIN";
    case 1: return "QLTOUT";
    case 3: return "QLTAUDIT";
    case 4: return "QLTSTAR";
    // Index 2 and every number not listed lead to the temporary directory.
    default: return "QLTTEMP";
  }
}

const char* nexus_key(int index) {
  switch (index) {
    case 0: return "QLTIN";
    case 1: return "QLTOUT";
    case 3: return "QLTAUDIT";
    // The toolkit directory has index 10 on this side; index 4, the star directory on the tax
    // side, falls to QLTTEMP here.
    case 10: return "TOOLKITOUT";
    default: return "QLTTEMP";
  }
}

// Directory + separator + base name into out; false when it would not stay within 255 characters.
bool join(const char* directory, const char* base_name, PathBuffer& out) {
  const std::size_t dir_length = std::strlen(directory);
  const std::size_t base_length = std::strlen(base_name);
  // The 1 is the separator, and >= keeps a place for the NUL. With 256 places, 250 + 1 + 4 = 255
  // fits, while 250 + 1 + 5 = 256 is refused.
  if (dir_length + 1 + base_length >= kPathSize) return false;
  std::memcpy(out, directory, dir_length);
  out[dir_length] = kSeparator;
  // The extra character copied is the NUL of base_name.
  std::memcpy(out + dir_length + 1, base_name, base_length + 1);
  return true;
}

bool build(IoErrorRecord& errors, const char* source, const char* key, const char* directory,
           const char* base_name, PathBuffer& out) {
  if (join(directory, base_name, out)) return true;
  // A failed build hands back an empty name, never a cut one that could lead to another file.
  out[0] = '\0';
  errors.set(io_kind::setting, IoOp::reading_env, __LINE__, source, key, setting_detail::too_long);
  return false;
}

}  // namespace

bool taxio_read_ini(const char* key, PathBuffer& out) { return detail::read_qlttax_ini("QLTTAX", key, out); }

bool netio_read_toolkit_ini(const char* key, PathBuffer& out) {
  if (std::string_view(key) == "TOOLKITOUT") {
    // TOOLKITOUT is looked up under TOOLKIT first; without it the toolkit shares the QLTOUT
    // directory of QLTTAX.
    if (detail::read_qlttax_ini("TOOLKIT", key, out)) return true;
    return detail::read_qlttax_ini("QLTTAX", "QLTOUT", out);
  }
  return detail::read_qlttax_ini("QLTTAX", key, out);
}

bool netio_share_mode() {
  PathBuffer value;
  if (!taxio_read_ini("BT_SHARE", value)) return false;
  return std::strchr("1YyTt", value[0]) != nullptr;
}

bool taxio_get_dir(const char* base_name, PathBuffer& out, int index) {
  out[0] = '\0';
  const char* key = tax_key(index);
  PathBuffer& cached = tax_cache().slot(key);
  // The settings are read only while the slot is empty. A later change to them is not seen until
  // reset_directory_caches.
  if (cached[0] == '\0') {
    const std::string_view k = key;
    const bool chained = k == "QLTSTAR" || k == "QLTAUDIT";
    bool found = taxio_read_ini(key, cached);
    // QLTSTAR falls back to QLTAUDIT and then QLTOUT, QLTAUDIT to QLTOUT alone. The value found is
    // kept in the slot of the key asked for, so the chain is not walked again.
    if (!found && k == "QLTSTAR") found = taxio_read_ini("QLTAUDIT", cached);
    if (!found && chained) found = taxio_read_ini("QLTOUT", cached);
    if (!found && chained) {
      taxio_set_error(io_kind::setting, IoOp::reading_env, __LINE__, "taxio", key, setting_detail::not_found);
      return false;
    }
  }
  return build(taxio_last_error(), "taxio", key, cached, base_name, out);
}

bool netio_get_dir(const char* base_name, PathBuffer& out, int index) {
  out[0] = '\0';
  const char* key = nexus_key(index);
  PathBuffer& cached = nexus_cache().slot(key);
  if (cached[0] == '\0') {
    // Every key on this side may fall back to QLTOUT, whereas the tax side does so just for
    // QLTSTAR and QLTAUDIT.
    if (!netio_read_toolkit_ini(key, cached) && !netio_read_toolkit_ini("QLTOUT", cached)) {
      netio_last_error().set(io_kind::setting, IoOp::reading_env, __LINE__, "netio", key, setting_detail::not_found);
      return false;
    }
  }
  return build(netio_last_error(), "netio", key, cached, base_name, out);
}

// Empties both sides together, so the next name built on either one reads its directory setting
// again.
void reset_directory_caches() {
  tax_cache().reset();
  nexus_cache().reset();
}

}  // namespace taxdata
