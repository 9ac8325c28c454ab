// The library's version text: a title line, twelve numbered lines with the release, the build
// stamp, the platform and the build options, and three line feeds at the end.
#pragma once

#include <string>

namespace taxdata {

const std::string& version_text();

}  // namespace taxdata
