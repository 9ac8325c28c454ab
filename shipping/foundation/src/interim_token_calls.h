// The token list calls the format host and the table code make, reached in KMRTOKEN by ordinal on
// first use. Same names and forms as the family's token stubs, which replace this file when they
// join the library. Without the library: creating and adding give null or 0, reads give 0 and an
// empty text or a 0 value.
#pragma once

#include <cstdint>

struct TokenList;

namespace foundation {
namespace interim {

TokenList* tok_init_instance();
void tok_dispose_instance(TokenList* list);
void tok_start_add(TokenList* list);
uint32_t tok_add(TokenList* list, int16_t id);
uint32_t tok_add_string(TokenList* list, int16_t id, const char* text);
uint32_t tok_add_short(TokenList* list, int16_t id, int16_t decimals, int16_t value);
uint32_t tok_add_long(TokenList* list, int16_t id, int16_t decimals, int32_t value);
uint32_t tok_add_boolean(TokenList* list, int16_t id, int16_t flag);
int16_t tok_get(TokenList* list, int16_t id, uint32_t occurrence);
int16_t tok_get_string(TokenList* list, int16_t id, uint32_t occurrence, const char** text);
int16_t tok_get_short(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int16_t rounding,
                      int16_t* value);
int16_t tok_get_long(TokenList* list, int16_t id, uint32_t occurrence, int16_t decimals, int16_t rounding,
                     int32_t* value);
int16_t tok_get_boolean(TokenList* list, int16_t id, uint32_t occurrence, int16_t* flag);

}  // namespace interim

using namespace interim;

}  // namespace foundation
