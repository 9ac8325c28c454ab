// What sets the two builds apart: cardpipemts (built with CARDPIPE_MTS 1), whose components vote
// in the transactions of the transaction server, and cardpipe. Everything else is one source.
//
// Each build's classes have their own CLSIDs, ProgIDs, descriptions and registry scripts; both
// modules carry all eight scripts and every string of both builds, and use their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/com/guid.h"
#include "platform/module.h"

namespace cardpipe {

using platform::com::CLSID;
using platform::com::GUID;

struct ClassIdentity {
  CLSID clsid;
  const char* progid;              // versioned, ".1"
  const char* independent_progid;  // without the version
  const char* description;
  std::uint32_t script;            // the registry script resource
};

struct BuildIdentity {
  const char* type_library_name;  // string 125 "QuorvantaMtsOPC" or 126 "QuorvantaOPC"
  GUID library_id;
  const char* library_help;
  ClassIdentity ssl_component;
  ClassIdentity ssl_page;
  ClassIdentity direct_component;
  ClassIdentity direct_page;
  std::uint32_t direct_name_string;  // ComponentName of each component
  std::uint32_t ssl_name_string;
};

const BuildIdentity& ThisBuild();

// The component's version text (mo.version): the type-library name and, when the module's version
// information could be read, a blank and its product version ("QuorvantaMtsOPC 2.0.0.3").
std::string VersionText();

// A text of this module's string table, empty when it has none of that number.
std::string ModuleString(std::uint32_t id);
// A registry script of this module, empty when it has none of that number.
std::string ModuleScript(std::uint32_t id);
// This module's version block, or nothing when it carries none.
std::optional<platform::VersionInfo> ModuleVersion();
// The full path of this module.
std::string ModulePath();

}  // namespace cardpipe
