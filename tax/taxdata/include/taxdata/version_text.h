// The tax family's version text: a title line, twelve numbered lines with the release, the build
// stamp, the platform and the build options, and three line feeds at the end. The engine and the
// job libraries hand out the same text, and the jobs print the same release and build.
#pragma once

#include <cstddef>
#include <string>

namespace taxdata {

inline constexpr const char* kRelease = "R3.1";
inline constexpr const char* kBuild = "-9805-1";
// The longest text a caller's buffer receives, without its NUL.
inline constexpr std::size_t kVersionTextMax = 449;

const std::string& version_text();
// Copies the text, cut to kVersionTextMax, and its NUL into buffer (a version export's answer);
// 0 for a null buffer, else 1.
int copy_version_text(char* buffer);

}  // namespace taxdata
