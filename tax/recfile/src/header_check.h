// Whether a header read from a file holds sizes the library can work with. A file is outside
// input: nothing in it may make the library allocate, read or write beyond what it describes.
#pragma once

#include <cstdint>

#include "recfile/format.h"

namespace recfile {

// The master header of a file of file_size bytes.
bool master_header_sound(const FileHeader& master, uint64_t file_size);

// Every header of an index file's header area (max_trees headers, the master first).
bool tree_headers_sound(const FileHeader* headers);

// Tree fields that a new tree is made with (also checked on every header read).
bool tree_shape_sound(uint16_t key_length, uint16_t kind, uint16_t order);

}  // namespace recfile
