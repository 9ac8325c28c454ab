// What a component reports of its module's version through its read-only properties: product
// name and version, the module's path, file version and copyright. One record per component class
// in the process, made by the class's first live object and freed with its last.
#pragma once

#include <memory>
#include <string>

namespace cardpipe {

struct VersionRecord {
  std::string product_name;
  std::string product_version;  // blanks removed, commas turned into periods: "2.0.0.3"
  std::string file_name;        // the module's full path
  std::string file_version;     // "%d.%d.%d.%d", empty without four numbers
  std::string legal_copyright;
};

enum class ComponentClass { kDirect, kSsl };

// The class's record, shared by its live objects; read from the module on first use.
std::shared_ptr<const VersionRecord> AcquireVersionRecord(ComponentClass component_class);

}  // namespace cardpipe
