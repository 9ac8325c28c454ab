// The B-tree index over one tree of an index file: insert, delete, exact and at-or-after
// searches, and walks along the tree from a position kept in the tree handle.
//
// Keys are key_length bytes; keys handed back are caller_key_length bytes (without a trailing
// tie-breaker). Results are the value of the entry concerned, 0 for none, -1 on failure.
#pragma once

#include <cstdint>

#include "recfile/file.h"

namespace recfile {

int64_t btree_insert(TreeHandle& tree, const uint8_t* key, uint32_t value);
int64_t btree_delete(TreeHandle& tree, const uint8_t* key);  // nullptr: the entry at the current key
int64_t btree_find_equal(TreeHandle& tree, const uint8_t* key);
int64_t btree_find_ge(TreeHandle& tree, const uint8_t* key, uint8_t* key_out, bool full);
int64_t btree_first(TreeHandle& tree, uint8_t* key_out);
int64_t btree_last(TreeHandle& tree, uint8_t* key_out);
int64_t btree_next(TreeHandle& tree, uint8_t* key_out);
int64_t btree_prev(TreeHandle& tree, uint8_t* key_out);
int btree_has_tie_breaker(TreeHandle& tree);

// Tree order of two stored keys: key bytes by the key type, then (full) the tie-breakers.
int btree_compare(const TreeHandle& tree, const uint8_t* a, const uint8_t* b, bool full);

}  // namespace recfile
