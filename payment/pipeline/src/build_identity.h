// What sets the two builds apart: cardpipemts (built with CARDPIPE_MTS 1), whose components vote
// in the transactions of the transaction server, and cardpipe. Everything else is one source.
#pragma once

#include <string>

#include "platform/com/guid.h"

namespace cardpipe {

using platform::com::CLSID;

struct BuildIdentity {
  const char* type_library_name;  // string 125 "QuorvantaMtsOPC" or 126 "QuorvantaOPC"
  CLSID direct_component;
  CLSID ssl_component;
};

const BuildIdentity& ThisBuild();

// The component's version text (mo.version): the type-library name and, when the module's version
// information could be read, a blank and its product version ("QuorvantaMtsOPC 2.0.0.3").
std::string VersionText();

}  // namespace cardpipe
