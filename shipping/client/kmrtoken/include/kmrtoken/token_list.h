// The KMRTOKEN library's exports: token lists (the shipping family's one message format) and the
// table of token names.
//
// A list is an ordered sequence of items, each a 16-bit token id and a NUL-terminated text; the
// same id may occur many times and readers ask for its n-th occurrence (counted from 0). Every
// operation comes in a form ending in 32, which passes 16-bit results and out-values as 16 bits
// and which the family's programs bind by ordinal, and mostly also in a widening form that passes
// them sign-extended to 32 bits. Ids, decimal counts and rounding modes are taken from the low 16
// bits of their arguments; occurrences are 32-bit. The plain operations work on ordinary ids
// (1 to 32000; 0 is the walk over every ordinary item), the ...EX operations on extended ids.
//
// Numbers travel as decimal text with implied decimals (1234 with 2 decimals is "12.34"),
// booleans as "True" and "False". Rounding when reading a number: 1 cuts, 2 rounds up when any
// later digit is not 0, 3 rounds half up.
#pragma once

#include <cstdint>

#include "platform/export.h"

extern "C" {

struct TokenList;

API_EXPORT TokenList* _TOKEN_INITINSTANCE32();
API_EXPORT void _TOKEN_DISPOSEINSTANCE32(TokenList* list);
// Empties the list for a new message; its buffer stays.
API_EXPORT void _TOKEN_STARTADD32(TokenList* list);
// The adds return the new payload length, or 0 when the id is refused (nothing is added).
API_EXPORT uint32_t _TOKEN_ADD32(TokenList* list, int32_t id);
API_EXPORT uint32_t _TOKEN_ADDSTRING32(TokenList* list, int32_t id, const char* text);
API_EXPORT uint32_t _TOKEN_ADDSHORT32(TokenList* list, int32_t id, int32_t decimals, int32_t value);
API_EXPORT uint32_t _TOKEN_ADDLONG32(TokenList* list, int32_t id, int32_t decimals, int32_t value);
API_EXPORT uint32_t _TOKEN_ADDBOOLEAN32(TokenList* list, int32_t id, int32_t flag);
API_EXPORT uint32_t _TOKEN_ADDSTRINGEX32(TokenList* list, int32_t id, const char* text);
// The reads return the id of the item found, or 0. The text points into the list (valid until
// it grows, is read into, emptied or released); an absent item gives an empty text, a refused id
// leaves the text untouched. Absent items read as 0 numbers and false.
API_EXPORT int16_t _TOKEN_GET32(TokenList* list, int32_t id, uint32_t occurrence);
API_EXPORT int16_t _TOKEN_GETSTRING32(TokenList* list, int32_t id, uint32_t occurrence, const char** text);
API_EXPORT int16_t _TOKEN_GETSTRINGEX32(TokenList* list, int32_t id, uint32_t occurrence, const char** text);
API_EXPORT int16_t _TOKEN_GETSHORT32(TokenList* list, int32_t id, uint32_t occurrence, int32_t decimals,
                                     int32_t rounding, int16_t* value);
API_EXPORT int16_t _TOKEN_GETLONG32(TokenList* list, int32_t id, uint32_t occurrence, int32_t decimals,
                                    int32_t rounding, int32_t* value);
API_EXPORT int16_t _TOKEN_GETBOOLEAN32(TokenList* list, int32_t id, uint32_t occurrence, int16_t* flag);
// The name of an id (read-only, inside the library), or null.
API_EXPORT const char* _TOKEN_IDTOSTR32(int32_t id);
// The id of a name (letters A to Z compared without regard to case), or 0.
API_EXPORT int16_t _TOKEN_STRTOID32(const char* name);

// Widening forms. ADDSHORT takes all 32 bits of the value (so equals ADDLONG), ADDBOOLEAN tests
// all 32 bits of the flag, GETSTRING also gives the text's length in bytes.
API_EXPORT TokenList* _TOKEN_INITINSTANCE();
API_EXPORT void _TOKEN_DISPOSEINSTANCE(TokenList* list);
API_EXPORT void _TOKEN_STARTADD(TokenList* list);
API_EXPORT uint32_t _TOKEN_ADD(TokenList* list, int32_t id);
API_EXPORT uint32_t _TOKEN_ADDSTRING(TokenList* list, int32_t id, const char* text);
API_EXPORT uint32_t _TOKEN_ADDSHORT(TokenList* list, int32_t id, int32_t decimals, int32_t value);
API_EXPORT uint32_t _TOKEN_ADDLONG(TokenList* list, int32_t id, int32_t decimals, int32_t value);
API_EXPORT uint32_t _TOKEN_ADDBOOLEAN(TokenList* list, int32_t id, int32_t flag);
API_EXPORT uint32_t _TOKEN_ADDSTRINGEX(TokenList* list, int32_t id, const char* text);
API_EXPORT int32_t _TOKEN_GET(TokenList* list, int32_t id, uint32_t occurrence);
API_EXPORT int32_t _TOKEN_GETSTRING(TokenList* list, int32_t id, uint32_t occurrence, const char** text,
                                    int32_t* length);
API_EXPORT int32_t _TOKEN_GETSTRINGEX(TokenList* list, int32_t id, uint32_t occurrence, const char** text,
                                      int32_t* length);
API_EXPORT int32_t _TOKEN_GETSHORT(TokenList* list, int32_t id, uint32_t occurrence, int32_t decimals,
                                   int32_t rounding, int32_t* value);
API_EXPORT int32_t _TOKEN_GETLONG(TokenList* list, int32_t id, uint32_t occurrence, int32_t decimals,
                                  int32_t rounding, int32_t* value);
API_EXPORT int32_t _TOKEN_GETBOOLEAN(TokenList* list, int32_t id, uint32_t occurrence, int32_t* flag);

}  // extern "C"
