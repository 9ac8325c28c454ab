// The global atom table: names shared by every process of the user (and OBJECT_NAMESPACE, see
// shared_memory.h), each with a 16-bit number from 0xC000 on, as the original's string atoms.
//
// Names are 1 to 255 bytes and match without regard to case; an atom counts its additions, and
// goes with its last deletion. The table holds up to 1024 atoms and lives while a process that
// used it runs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using ATOM = uint16_t;

// The name's atom with one more reference, made when new; 0 for an empty or longer name, a full
// table, or a table that cannot be opened.
ATOM global_add_atom(std::string_view name);
// The name's atom, 0 when there is none.
ATOM global_find_atom(std::string_view name);
// The atom's name as it was first added; empty for an unknown atom.
std::string global_get_atom_name(ATOM atom);
// Takes one reference away: 0 when done, the atom itself when it is unknown.
ATOM global_delete_atom(ATOM atom);
// Lets go of this process's hold on the table, for a process about to end without running its
// destructors (_exit): the last process to let go removes it. A later call opens it again.
void global_atom_table_release();

}  // namespace platform
