// The request and reply items the link and PLD handlers read and write, over the token stubs.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/ipc/token_stubs.h"

namespace ups::link_tokens {

enum Id : int16_t {
  kNumPc = 56,
  kId = 118,
  kName = 119,
  kCode = 152,
  kData = 153,
  kQuery = 158,
  kValue = 166,
  kVar = 167,
  kPkupNbr = 172,
  kMessage = 183,
  kTransmit = 187,
  kFileName = 197,
  kAccLength = 224,
  kAccFormat = 225,
  kAccName = 226,
  kAccToken = 227,
  kAccValue = 228,
  kOffset = 250,
  kErrCode = 258,
  kModem = 436,
};

inline bool has(TokenList* list, int16_t id, uint32_t occurrence = 0) {
  return foundation::tok_get(list, id, occurrence) != 0;
}

// The text of the item, or null when there is none.
inline const char* text(TokenList* list, int16_t id, uint32_t occurrence = 0) {
  const char* value = nullptr;
  if (foundation::tok_get_string(list, id, occurrence, &value) == 0) return nullptr;
  return value != nullptr ? value : "";
}

inline bool number(TokenList* list, int16_t id, int32_t& value, uint32_t occurrence = 0) {
  return foundation::tok_get_long(list, id, occurrence, 0, 0, &value) != 0;
}

inline void add_text(TokenList* reply, int16_t id, const std::string& value) {
  foundation::tok_add_string(reply, id, value.c_str());
}
inline void add_long(TokenList* reply, int16_t id, int32_t value) { foundation::tok_add_long(reply, id, 0, value); }
inline void add_short(TokenList* reply, int16_t id, int16_t value) { foundation::tok_add_short(reply, id, 0, value); }

}  // namespace ups::link_tokens
