// The KMRNAADT library's exports: the country table, US states and Canadian provinces, the
// address record's setters, validation and formatting, postal code ranges, and the exchange of a
// record with a token list.
//
// Every operation comes in a form ending in 32 (16-bit results), which the family's programs bind
// by ordinal, and a widening form with the same arguments whose results are 32-bit. Numbers are
// taken from the low 16 bits of their arguments. Setters give 0 or a status code of the family's
// error-message table and leave the record unchanged when they refuse.
#pragma once

#include <cstdint>

#include "foundation/tables/address_record.h"
#include "platform/export.h"

extern "C" {

struct TokenList;

// One row of the country table (66 bytes).
struct CountryRow {
  int16_t id;        // 1 to 999 with gaps
  char symbol[31];   // upper case, words joined by underscores
  char name[28];
  char code[3];      // two-letter country code, empty for some territories
  int16_t postal_format;  // 1 to 8
};
static_assert(sizeof(CountryRow) == 66);

inline constexpr int kCountryCount = 262;
inline constexpr int kUsStateRowCount = 57;
// The message buffer of _NA_POSTALRANGE_VALIDATE32 holds at least this many bytes; the range
// texts it rewrites hold at least 11 (a postal code of 10 and its terminator).
inline constexpr int kRangeMessageSize = 64;

API_EXPORT void _NA_CLEAR32(AddressRecord* record);
// A cleared record in the expanded layout; free it with _NA_FREE32.
API_EXPORT AddressRecord* _NA_ALLOC32();
API_EXPORT void _NA_FREE32(AddressRecord* record);
// Adds the record as one token: its fields in one line, each followed by the byte 0xD7. 1, or 0
// when the token library cannot be used or refuses the token.
API_EXPORT int16_t _NA_TOKEN_ADD32(TokenList* list, int32_t id, const AddressRecord* record);
// Fills the record from that occurrence of the token; 1, or 0 (record unchanged) when absent.
API_EXPORT int16_t _NA_TOKEN_GET32(TokenList* list, int32_t id, uint32_t occurrence, AddressRecord* record);
// index -1: the first row with the id (when it is not -1) or whose symbol or name equals the text
// given (null texts are not compared); index 0 to 261: that row; else null.
API_EXPORT const CountryRow* _NA_GETCOUNTRYINFO32(int32_t index, int32_t id, const char* symbol, const char* name);
// The alternate country name when not empty, else the table's name of the country, else "".
API_EXPORT const char* _NA_GETCOUNTRYNAME32(const AddressRecord* record);
// Writes exactly lines NUL-terminated lines of at most width characters one after another into
// buffer (lines * (width + 1) + 1 bytes), empty ones where the address has fewer, and a closing
// NUL. The result is the number of lines that are not empty.
API_EXPORT int16_t _NA_FMTADDR32(const AddressRecord* record, int32_t lines, int32_t width, char* buffer,
                                 uint32_t flags);
// 0, or 227 for an id outside the table. The flags (any may be null) tell which of state,
// postal code and phone the new country cleared or rewrote.
API_EXPORT int16_t _NA_SET_COUNTRYID32(AddressRecord* record, int32_t id, int16_t* state_changed,
                                       int16_t* postal_changed, int16_t* phone_changed);
// At most 20 characters of text. 0 or 155 (not a state of the country's list). differs: the
// stored text is not the one given; postal_cleared: the postal code did not fit the state.
API_EXPORT int16_t _NA_SET_STPROV32(AddressRecord* record, const char* text, int16_t* differs,
                                    int16_t* postal_cleared);
// At most 10 characters of text. 0, or 226 (ZIP codes) or 244 (other postal codes) when it does
// not fit the country's format. state_changed: the state was set to fit; differs: the stored
// text is not the one given.
API_EXPORT int16_t _NA_SET_POSTAL32(AddressRecord* record, const char* text, int16_t* state_changed,
                                    int16_t* differs);
// At most 20 characters of text. 0 or 131 (not a North American number where one is needed).
API_EXPORT int16_t _NA_SET_PHONE32(AddressRecord* record, const char* text);
API_EXPORT int16_t _NA_ISMISCZIP32(const AddressRecord* record);
API_EXPORT int16_t _NA_SAMESTATE32(const AddressRecord* first, const AddressRecord* second);
// 0, or the first of 227, 135, 154, 155/243, 226/244 that applies.
API_EXPORT int16_t _NA_VALIDATEADDR32(const AddressRecord* record);
API_EXPORT const char* _NA_GETUSSTATE32(int32_t n);
// The label and length of a postal format type; 1 for the types 1 to 8, else 0 with the
// default label and length.
API_EXPORT int16_t _NA_GETPOSTALFMTINFO32(int32_t type, const char** label, int16_t* length);
// Copies a standard record into an expanded one; 1, or 0 when either is null.
API_EXPORT int16_t _NA_STD2EXP32(const StandardAddressRecord* standard, AddressRecord* expanded);
API_EXPORT const char* _NA_GETSTPROVABBV32(const AddressRecord* record);
API_EXPORT int16_t _NA_POSTALRANGE_IN32(int32_t type, const char* code, const char* start, const char* end);
API_EXPORT int16_t _NA_POSTALRANGE_VALIDATE32(int32_t country_id, char* start, char* end, char* message);

API_EXPORT void _NA_CLEAR(AddressRecord* record);
API_EXPORT AddressRecord* _NA_ALLOC();
API_EXPORT void _NA_FREE(AddressRecord* record);
API_EXPORT int32_t _NA_TOKEN_ADD(TokenList* list, int32_t id, const AddressRecord* record);
API_EXPORT int32_t _NA_TOKEN_GET(TokenList* list, int32_t id, uint32_t occurrence, AddressRecord* record);
API_EXPORT const CountryRow* _NA_GETCOUNTRYINFO(int32_t index, int32_t id, const char* symbol, const char* name);
API_EXPORT const char* _NA_GETCOUNTRYNAME(const AddressRecord* record);
API_EXPORT int32_t _NA_FMTADDR(const AddressRecord* record, int32_t lines, int32_t width, char* buffer,
                               uint32_t flags);
API_EXPORT int32_t _NA_SET_COUNTRYID(AddressRecord* record, int32_t id, int16_t* state_changed,
                                     int16_t* postal_changed, int16_t* phone_changed);
API_EXPORT int32_t _NA_SET_STPROV(AddressRecord* record, const char* text, int16_t* differs,
                                  int16_t* postal_cleared);
API_EXPORT int32_t _NA_SET_POSTAL(AddressRecord* record, const char* text, int16_t* state_changed,
                                  int16_t* differs);
API_EXPORT int32_t _NA_SET_PHONE(AddressRecord* record, const char* text);
API_EXPORT int32_t _NA_ISMISCZIP(const AddressRecord* record);
API_EXPORT int32_t _NA_SAMESTATE(const AddressRecord* first, const AddressRecord* second);
API_EXPORT int32_t _NA_VALIDATEADDR(const AddressRecord* record);
API_EXPORT const char* _NA_GETUSSTATE(int32_t n);
API_EXPORT int32_t _NA_GETPOSTALFMTINFO(int32_t type, const char** label, int16_t* length);
API_EXPORT int32_t _NA_STD2EXP(const StandardAddressRecord* standard, AddressRecord* expanded);
API_EXPORT const char* _NA_GETSTPROVABBV(const AddressRecord* record);
API_EXPORT int32_t _NA_POSTALRANGE_IN(int32_t type, const char* code, const char* start, const char* end);
API_EXPORT int32_t _NA_POSTALRANGE_VALIDATE(int32_t country_id, char* start, char* end, char* message);

}  // extern "C"
