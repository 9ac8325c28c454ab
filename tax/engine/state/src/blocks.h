// The empty values of the parameter block and the jurisdiction block, written before every
// calculation request that builds its blocks from the caller's records.
#pragma once

#include <cstddef>

#include "qlttax/parameter_block.h"

namespace taxengine {

// A block's bytes from offset on, for runs of one-character fields that span several members.
template <typename Block>
char* block_bytes(Block& block, std::size_t offset) {
  return reinterpret_cast<char*>(&block) + offset;
}
template <typename Block>
const char* block_bytes(const Block& block, std::size_t offset) {
  return reinterpret_cast<const char*>(&block) + offset;
}

// Spaces everywhere, then 0 in every number and binary flag, 1 in audit_flag and 'N' in the
// second line flag.
void tax010_clear_block(Tax010Parm& p);
// Spaces everywhere, then 0 in juris_rc and the five point codes.
void tax010_clear_result(JurisBlock& j);

}  // namespace taxengine
