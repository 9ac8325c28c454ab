// The engine behind ZIP020: open (tables, zip master, county file), close, and the lookup that
// fills the control block's entries.
#pragma once

#include "engine_state.h"
#include "search.h"

namespace zipengine {

// Loads the tables and opens the zip master (and the county file); what an earlier open left
// open is closed first. The return code: 0, 2, 3, 4 or 5.
[[nodiscard]] int zip_open_engine(Engine& e, bool with_county);
// Closes the files that are open and frees the range and exception lists.
void zip_close_files(Engine& e);

// Runs the block's function code: upper-cases the request first, then opens, closes or looks up
// on the engine's files. The return code, also left in the block.
[[nodiscard]] int zip_run_block(Engine& e, Zip020Block& b);

// A match as an entry of the control block.
void zip_block_entry(const Match& m, Zip020Entry& entry);

}  // namespace zipengine
