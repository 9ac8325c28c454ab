// An export of one of the system's libraries, bound by name at its first call (platform/module.h
// finds the library beside the program first). The library stays loaded for the rest of the
// process: the libraries keep their open files and settings for as long as they are loaded.
#pragma once

#include <string>

namespace shell {

// The export's address, or null with the loader's reason in why.
void* BoundExport(const char* library, const char* name, std::string& why);

template <typename Function>
Function* BoundFunction(const char* library, const char* name, std::string& why) {
  return reinterpret_cast<Function*>(BoundExport(library, name, why));
}

}  // namespace shell
