// Token list storage: allocation through the foundation's allocators (fatal on failure),
// appending items, and validation of payloads taken from outside bytes.
#include "token_store.h"

#include <cstring>
#include <new>

#include "foundation/base/memory.h"

namespace kmrtoken {
namespace {

void end_payload(TokenList* list) {
  if (list->buffer != nullptr) list->buffer[kLengthBytes + list->payload_length] = '\0';
}

}  // namespace

TokenList* tok_create() { return new (foundation::mem_alloc_zeroed(1, sizeof(TokenList))) TokenList{}; }

void tok_release(TokenList* list) {
  if (list == nullptr) return;
  foundation::mem_free(list->buffer);
  foundation::mem_free(list);
}

void tok_empty(TokenList* list) {
  list->payload_length = 0;
  list->walk_occurrence = 0;
  list->walk_offset = 0;
  list->cache_count = 0;
  end_payload(list);
}

void tok_reserve(TokenList* list, uint64_t need) {
  if (need <= list->capacity && list->capacity <= need + kCapacityStep) return;
  uint64_t capacity = (need / kCapacityStep + 1) * kCapacityStep;
  if (capacity > UINT32_MAX) foundation::mem_fatal();
  list->buffer = static_cast<char*>(foundation::mem_realloc(list->buffer, capacity + 1));
  list->capacity = static_cast<uint32_t>(capacity);
}

bool tok_id_in_family(int16_t id, TokenFamily family) {
  return family == TokenFamily::kOrdinary ? id <= kLastOrdinaryTokenId : id > kLastOrdinaryTokenId;
}

uint32_t tok_append(TokenList* list, int16_t id, const char* text, TokenFamily family) {
  if (!tok_id_in_family(id, family)) return 0;
  if (text == nullptr) text = "";
  size_t text_length = std::strlen(text);
  uint64_t new_length = uint64_t{list->payload_length} + kIdBytes + text_length + 1;
  tok_reserve(list, new_length + kLengthBytes);
  char* item = list->buffer + kLengthBytes + list->payload_length;
  item[0] = static_cast<char>(static_cast<uint16_t>(id) & 0xFF);
  item[1] = static_cast<char>(static_cast<uint16_t>(id) >> 8);
  std::memcpy(item + kIdBytes, text, text_length + 1);
  list->payload_length = static_cast<uint32_t>(new_length);
  end_payload(list);
  return list->payload_length;
}

uint32_t tok_next_item(const TokenList* list, uint32_t offset) {
  uint32_t length = list->payload_length;
  if (offset >= length || length - offset < kIdBytes + 1) return 0;
  const char* text = tok_payload(list) + offset + kIdBytes;
  const void* nul = std::memchr(text, '\0', length - offset - kIdBytes);
  return nul == nullptr ? 0 : static_cast<uint32_t>(static_cast<const char*>(nul) - tok_payload(list)) + 1;
}

// The walk from the first item ends each item at the first NUL at least kIdBytes past its start
// (an id byte may be NUL too). The bytes hold whole items when the last one is such an end. A NUL
// with no NUL in the two bytes before it (and past the first item's id) is always an item's
// end: the end before it lies further back, so it is the first NUL that may end the next item.
// So only the NULs that reach back from the last byte, each within two bytes of the next, need
// the walk; in a payload written as items they are the last NUL and an id byte or two.
bool tok_payload_is_valid(const char* payload, uint32_t length) {
  if (length == 0) return true;
  if (payload[length - 1] != '\0') return false;
  uint32_t first = length - 1;
  for (;;) {
    if (first >= 1 && payload[first - 1] == '\0') {
      first -= 1;
    } else if (first >= 2 && payload[first - 2] == '\0') {
      first -= 2;
    } else {
      break;
    }
  }
  // The end of the item before, or the start of the payload, from which the walk goes on.
  int64_t end = first >= kIdBytes ? int64_t{first} : -1;
  for (uint32_t at = first; at < length; ++at) {
    if (payload[at] == '\0' && at >= end + kIdBytes + 1) end = at;
  }
  return end == int64_t{length} - 1;
}

char* tok_receive_area(TokenList* list, uint32_t length) {
  tok_empty(list);
  tok_reserve(list, uint64_t{length} + kLengthBytes);
  return list->buffer + kLengthBytes;
}

char* tok_grow_receive_area(TokenList* list, uint32_t length) {
  tok_reserve(list, uint64_t{length} + kLengthBytes);
  return list->buffer + kLengthBytes;
}

bool tok_commit_received(TokenList* list, uint32_t length) {
  if (length == 0) {
    tok_empty(list);
    return true;
  }
  if (list->buffer == nullptr || uint64_t{length} + kLengthBytes > list->capacity ||
      !tok_payload_is_valid(tok_payload(list), length)) {
    tok_empty(list);
    return false;
  }
  list->payload_length = length;
  end_payload(list);
  return true;
}

const char* tok_wire_message(TokenList* list, size_t* size) {
  if (list->buffer == nullptr) return nullptr;
  uint32_t length = list->payload_length;
  for (uint32_t i = 0; i < kLengthBytes; ++i) list->buffer[i] = static_cast<char>(length >> (8 * i) & 0xFF);
  *size = size_t{length} + kLengthBytes;
  return list->buffer;
}

}  // namespace kmrtoken
