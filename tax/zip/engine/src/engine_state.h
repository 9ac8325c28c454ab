// The engine's state, one per loaded library: its own control block, the state table with the
// valid ranges and exceptions, and which files are open.
#pragma once

#include "zip/engine/qltzip.h"
#include "zip/io/state_table.h"

namespace zipengine {

struct Engine {
  Zip020Block block;
  zipio::ZipStateTable states;
  bool zip_open = false;
  bool county_open = false;
};

Engine& engine();

}  // namespace zipengine
