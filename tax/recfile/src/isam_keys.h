// Keys of a keyed file: the description (as passed, as stored in the user header), building a
// key from a record, the order in which keys are maintained, and the update of one key.
#pragma once

#include <cstdint>
#include <vector>

#include "recfile/isam.h"

namespace recfile {

// Checks a description as passed to create and fills keys (without trees); 0, or -1 with 344/345.
int convert_key_description(const KeyDescEntry* entries, uint16_t record_length, std::vector<KeyInfo>* keys);
// The stored form for the 1024-byte user header; false when it does not fit.
bool store_key_description(const std::vector<KeyInfo>& keys, uint8_t* header, size_t size);
// Reads the stored form back, with the same checks as create; 0, or -1 with 344/345.
int parse_key_description(const uint8_t* header, size_t size, uint16_t record_length, std::vector<KeyInfo>* keys);

// The key of record (which has its serial in the four bytes in front) into key (info.length bytes).
void build_key(const KeyInfo& info, const uint8_t* record, uint8_t* key);

// Unique keys, then keys with repeats, each by number, without the current key; the current last.
std::vector<int> maintenance_order(const IsamFile& file);

// Replaces old_key by new_key (either may be null) for the record; 0, 1 when nothing was to be
// done, or -1 (357 when the new key is present).
int key_update(TreeHandle& tree, uint32_t record, const uint8_t* old_key, const uint8_t* new_key);

void reset_position(IsamFile& file);

inline bool has_repeats(const KeyInfo& info) { return (info.flags & kKeyRepeats) != 0; }

}  // namespace recfile
