// Reading and writing the items of SHIPHUB's requests and replies.
#pragma once

#include <cstdint>
#include <string>

struct TokenList;

namespace shiphub {

// The text of that occurrence of an id; false when absent.
[[nodiscard]] bool token_text(TokenList* list, int16_t id, uint32_t occurrence, std::string* text);
// The number of that occurrence of an id (no decimals); false when absent.
[[nodiscard]] bool token_short(TokenList* list, int16_t id, uint32_t occurrence, int16_t* value);
[[nodiscard]] bool token_long(TokenList* list, int16_t id, uint32_t occurrence, int32_t* value);
// The first occurrence as a number when it holds more than blanks: a marker item (an object
// named without a value) gives false.
[[nodiscard]] bool token_given_short(TokenList* list, int16_t id, int16_t* value);

void add_text(TokenList* list, int16_t id, const std::string& text);
void add_short(TokenList* list, int16_t id, int16_t value);
void add_long(TokenList* list, int16_t id, int32_t value);
void add_flag(TokenList* list, int16_t id, bool flag);

}  // namespace shiphub
