// QLTTAX.INI through the platform's private-profile reader.
#include "profile.h"

#include "platform/ini.h"

namespace taxdata::detail {

bool read_qlttax_ini(const char* section, const char* key, PathBuffer& out) {
  return platform::get_private_profile_string(section, key, "", out, kPathSize, "QLTTAX.INI") > 0;
}

}  // namespace taxdata::detail
