// The token list instance and its buffer: the capacity rule, appending items, and the payload as
// bytes for the transfer.
//
// Buffer: 4 reserved bytes (the payload length, filled in only for sending), then the items
// back to back: a 2-byte little-endian id and a NUL-terminated text. One byte beyond the
// capacity always holds a NUL after the payload, so that no text scan can run past it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kmrtoken/token_ids.h"
#include "kmrtoken/token_list.h"

inline constexpr int kTokenCacheSize = 16;

struct TokenCacheEntry {
  int16_t id;
  uint32_t occurrence;
  uint32_t offset;  // payload offset of that occurrence
  uint32_t age;
};

struct TokenList {
  uint32_t payload_length;
  uint32_t capacity;  // buffer bytes, the trailing NUL not counted
  char* buffer;       // null while the list has never held an item
  uint32_t walk_occurrence;
  uint32_t walk_offset;
  int16_t cache_count;
  TokenCacheEntry cache[kTokenCacheSize];
};

namespace kmrtoken {

inline constexpr uint32_t kLengthBytes = 4;
inline constexpr uint32_t kIdBytes = 2;
inline constexpr uint32_t kCapacityStep = 8192;

enum class TokenFamily { kOrdinary, kExtended };

TokenList* tok_create();
void tok_release(TokenList* list);
// Payload, walk position and cache back to 0; buffer and capacity stay.
void tok_empty(TokenList* list);
// Resizes the buffer to the multiple of 8192 strictly above need when need exceeds the capacity
// or lies more than 8192 below it.
void tok_reserve(TokenList* list, uint64_t need);

// Whether the family accepts the id: ordinary ids up to 32000 (0 and negative ones included),
// extended ids above.
bool tok_id_in_family(int16_t id, TokenFamily family);
// Appends an item; the new payload length, or 0 when the family refuses the id.
uint32_t tok_append(TokenList* list, int16_t id, const char* text, TokenFamily family);

inline const char* tok_payload(const TokenList* list) { return list->buffer + kLengthBytes; }
inline int16_t tok_item_id(const char* item) {
  return static_cast<int16_t>(static_cast<uint8_t>(item[0]) | static_cast<uint8_t>(item[1]) << 8);
}
// The payload offset after the item at offset, or 0 when the item does not end inside the payload.
uint32_t tok_next_item(const TokenList* list, uint32_t offset);

// Whether bytes hold whole items only: every item an id and a text ended inside the bytes.
bool tok_payload_is_valid(const char* payload, uint32_t length);
// Empties the list and makes room for a payload of length bytes; gives where they go.
char* tok_receive_area(TokenList* list, uint32_t length);
// Room for a payload of length bytes in a list whose buffer already holds the start of it: the
// capacity rule applied with the buffer's bytes kept; gives where the payload goes.
char* tok_grow_receive_area(TokenList* list, uint32_t length);
// Takes the length bytes written into the receive area as the payload when they hold whole
// items; otherwise the list stays empty and the result is false.
[[nodiscard]] bool tok_commit_received(TokenList* list, uint32_t length);
// The wire form: the payload length, little-endian, in the 4 reserved bytes, then the payload.
// Gives the start of the buffer and sets size to payload length + 4; null for a list that has
// never held a buffer.
const char* tok_wire_message(TokenList* list, size_t* size);

}  // namespace kmrtoken
