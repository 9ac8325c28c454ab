// Who the kit's code is running in: the module (shared library or program) that holds it, and
// the version information that module carries in its resource table (module_tables.h). The kit
// is linked into several modules, so each reports its own name and version.
#pragma once

#include <string>

namespace paykit {

struct ModuleIdentity {
  std::string path;             // the module's full file name
  bool has_version = false;     // false when the module carries no readable version block
  std::string product_name;
  std::string product_version;  // blanks removed, "," turned into "."
  std::string file_version;     // "%d.%d.%d.%d", empty without four numbers
};

// Read once per process.
const ModuleIdentity& OwnModuleIdentity();

// "FILE.EXT-1.2.3.4" of the module, upper case; empty when its file version cannot be read.
// Computed once per process.
const std::string& UserAgentText();

// The text of a module path and version (how UserAgentText is made).
std::string UserAgentFor(const ModuleIdentity& identity);

}  // namespace paykit
