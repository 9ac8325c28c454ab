// Windows-style file names of the shipping family on this system.
//
// Both separators are accepted; a drive letter ("C:") maps to that drive's root, taken from the
// setting KESMOOR_DRIVE_C (any letter) or, without it, drive_c under the Windows directory
// ($WINDIR, else $XDG_CONFIG_HOME/winroot, else ~/.config/winroot).
#pragma once

#include <string>

namespace foundation {

std::string native_path(const char* name);

}  // namespace foundation
