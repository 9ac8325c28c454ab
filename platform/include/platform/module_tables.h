// The two tables a module exports when it is bound by ordinal or carries resources.
//
// A module defines them as const arrays named module_ordinals and module_resources, each ended by
// an entry of zeros; module.h reads them after loading. The declarations below give the
// definitions C linkage and default visibility (a const array would otherwise stay file-local).
#pragma once

#include "platform/export.h"

#include <cstddef>
#include <cstdint>

extern "C" {

struct ModuleOrdinal {
  uint32_t ordinal;    // the number callers bind by; 0 ends the table
  const char* symbol;  // the exported name it stands for
};

// Resource types, numbered as the original's resource compiler numbered them.
enum : uint32_t {
  RESOURCE_STRING = 6,    // one entry per string id; bytes hold the text, size without a terminator
  RESOURCE_RCDATA = 10,   // raw byte blocks
  RESOURCE_VERSION = 16,  // bytes hold "Key=Value" lines (FileVersion, ProductName, ...)
};

struct ModuleResource {
  uint32_t type;  // one of the types above, or a module's own number; 0 ends the table
  uint32_t id;
  const void* bytes;
  size_t size;
};

// Declared here so that every definition is exported; define them only in modules.
API_EXPORT extern const ModuleOrdinal module_ordinals[];
API_EXPORT extern const ModuleResource module_resources[];

}
