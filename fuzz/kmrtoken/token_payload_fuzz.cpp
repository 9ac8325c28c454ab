// Feeds arbitrary bytes to a token list as a received payload, then reads every item back the
// ways a server does: the walk, each id by occurrence, numbers and booleans of every text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "token_find.h"
#include "token_numbers.h"
#include "token_store.h"

using kmrtoken::TokenFamily;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > UINT32_MAX - 64) return 0;
  TokenList* list = kmrtoken::tok_create();
  auto length = static_cast<uint32_t>(size);
  char* area = kmrtoken::tok_receive_area(list, length);
  if (size > 0) std::memcpy(area, data, size);
  bool accepted = kmrtoken::tok_commit_received(list, length);
  if (accepted != kmrtoken::tok_payload_is_valid(reinterpret_cast<const char*>(data), length)) std::abort();

  const char* text = nullptr;
  uint32_t items = 0;
  for (uint32_t n = 0; kmrtoken::tok_find_item(list, 0, n, &text, TokenFamily::kOrdinary) != 0 ||
                       (text != nullptr && text[0] != '\0');
       ++n) {
    if (n > length) std::abort();  // more items than bytes: the scan ran away
    ++items;
    kmrtoken::tok_read_number(text, static_cast<int>(n % 10), static_cast<int>(n % 4));
    kmrtoken::tok_text_is_true(text);
  }
  for (uint32_t offset = 0; accepted && offset < list->payload_length;) {
    int16_t id = kmrtoken::tok_item_id(kmrtoken::tok_payload(list) + offset);
    TokenFamily family = id > kLastOrdinaryTokenId ? TokenFamily::kExtended : TokenFamily::kOrdinary;
    if (id != 0 && kmrtoken::tok_find_item(list, id, 0, &text, family) != id) std::abort();
    offset = kmrtoken::tok_next_item(list, offset);
    if (offset == 0) break;
  }
  kmrtoken::tok_append(list, 1, "after", TokenFamily::kOrdinary);
  kmrtoken::tok_release(list);
  return 0;
}
