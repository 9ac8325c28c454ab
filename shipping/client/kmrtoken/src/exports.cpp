// The exported entry points: argument cutting to 16 bits, the two result forms, and null
// handles answered with the empty result instead of a crash.
#include <cstring>

#include "kmrtoken/token_list.h"
#include "token_find.h"
#include "token_names.h"
#include "token_numbers.h"
#include "token_store.h"

namespace {

using kmrtoken::TokenFamily;

// Gives C callers the token list as flat functions over an opaque handle. Adding calls turn their
// value into text and end in add_text, which appends one item; reading calls go through find,
// which locates an item, and then convert its text back. low16 keeps the low half of an argument,
// so id 65537 acts as 1 and 40000 as -25536. Reads also write to the list, because the search
// stores its position there, so two threads reading one list share changing state. A handle starts
// with an INITINSTANCE call and ends with a DISPOSEINSTANCE call.
int16_t low16(int32_t value) { return static_cast<int16_t>(value); }

// Gives the payload length after the append, so "ab" added to an empty list yields 5: two id
// bytes, two letters and the NUL. An item takes at least 3 bytes, so 0 can only mean that nothing
// was added.
uint32_t add_text(TokenList* list, int32_t id, const char* text, TokenFamily family) {
  return list != nullptr ? kmrtoken::tok_append(list, low16(id), text, family) : 0;
}

// The text is built in a local buffer, which is enough because tok_append copies it into the list.
// A decimals value outside 0 to 9 is clamped there: -1 acts as 0.
uint32_t add_number(TokenList* list, int32_t id, int32_t decimals, int32_t value) {
  char text[kmrtoken::kNumberTextSize];
  kmrtoken::tok_number_text(value, low16(decimals), text);
  return add_text(list, id, text, TokenFamily::kOrdinary);
}

uint32_t add_boolean(TokenList* list, int32_t id, bool flag) {
  return add_text(list, id, flag ? kmrtoken::kTrueText : kmrtoken::kFalseText, TokenFamily::kOrdinary);
}

// Finds the item; text keeps what it held when the family refuses the id.
int16_t find(TokenList* list, int32_t id, uint32_t occurrence, const char** text, TokenFamily family) {
  // Returns before text is written, so callers must preset it; each of them relies on that preset
  // to recognise or absorb this case.
  if (list == nullptr) return 0;
  return kmrtoken::tok_find_item(list, low16(id), occurrence, text, family);
}

// Outputs are written only if the search ran. An absent item gives an empty text and length 0,
// while a null list or a refused id leaves both outputs as the caller had them.
int16_t get_text(TokenList* list, int32_t id, uint32_t occurrence, const char** text, int32_t* length,
                 TokenFamily family) {
  const char* found = nullptr;
  int16_t result = find(list, id, occurrence, &found, family);
  if (found == nullptr) return result;
  // The pointer leads into the list's own buffer, not to a copy. A later add may move the buffer,
  // so the caller must use or copy the text before changing or disposing of the list.
  if (text != nullptr) *text = found;
  if (length != nullptr) *length = static_cast<int32_t>(std::strlen(found));
  return result;
}

// value must not be null here; the exports pass a local variable and check the caller's pointer
// themselves.
int16_t get_number(TokenList* list, int32_t id, uint32_t occurrence, int32_t decimals, int32_t rounding,
                   int32_t* value) {
  // The empty preset reads as 0, so a null list, a refused id and an absent item all give the
  // number 0.
  const char* text = "";
  int16_t result = find(list, id, occurrence, &text, TokenFamily::kOrdinary);
  *value = kmrtoken::tok_read_number(text, low16(decimals), low16(rounding));
  return result;
}

// Works like get_number: the empty preset counts as a number text of value 0 and so gives false.
// flag must point to a variable.
int16_t get_boolean(TokenList* list, int32_t id, uint32_t occurrence, bool* flag) {
  const char* text = "";
  int16_t result = find(list, id, occurrence, &text, TokenFamily::kOrdinary);
  *flag = kmrtoken::tok_text_is_true(text);
  return result;
}

}  // namespace

extern "C" {

API_EXPORT TokenList* _TOKEN_INITINSTANCE32() { return kmrtoken::tok_create(); }
// No null check is needed at this point, since tok_release returns at once for a null list.
API_EXPORT void _TOKEN_DISPOSEINSTANCE32(TokenList* list) { kmrtoken::tok_release(list); }
API_EXPORT void _TOKEN_STARTADD32(TokenList* list) {
  // The check belongs here because tok_empty writes through the pointer without testing it. The
  // buffer is kept for the items that follow.
  if (list != nullptr) kmrtoken::tok_empty(list);
}

// Stores an id with an empty text, an item of 3 bytes.
API_EXPORT uint32_t _TOKEN_ADD32(TokenList* list, int32_t id) { return add_text(list, id, "", TokenFamily::kOrdinary); }
API_EXPORT uint32_t _TOKEN_ADDSTRING32(TokenList* list, int32_t id, const char* text) {
  return add_text(list, id, text, TokenFamily::kOrdinary);
}
API_EXPORT uint32_t _TOKEN_ADDSHORT32(TokenList* list, int32_t id, int32_t decimals, int32_t value) {
  // The value is cut before it becomes text: 70000 with 0 decimals is stored as "4464".
  return add_number(list, id, decimals, low16(value));
}
API_EXPORT uint32_t _TOKEN_ADDLONG32(TokenList* list, int32_t id, int32_t decimals, int32_t value) {
  return add_number(list, id, decimals, value);
}
API_EXPORT uint32_t _TOKEN_ADDBOOLEAN32(TokenList* list, int32_t id, int32_t flag) {
  // Only the low 16 bits decide, so a flag of 65536 counts as false.
  return add_boolean(list, id, low16(flag) != 0);
}
API_EXPORT uint32_t _TOKEN_ADDSTRINGEX32(TokenList* list, int32_t id, const char* text) {
  return add_text(list, id, text, TokenFamily::kExtended);
}

// With id 0 this steps through the ordinary items by position, and the result tells which id
// stands there. A null text pointer means only the id is wanted.
API_EXPORT int16_t _TOKEN_GET32(TokenList* list, int32_t id, uint32_t occurrence) {
  return find(list, id, occurrence, nullptr, TokenFamily::kOrdinary);
}
API_EXPORT int16_t _TOKEN_GETSTRING32(TokenList* list, int32_t id, uint32_t occurrence, const char** text) {
  return get_text(list, id, occurrence, text, nullptr, TokenFamily::kOrdinary);
}
// Id 0 belongs to the ordinary family, so there is no walk by position over extended items; such a
// call returns 0.
API_EXPORT int16_t _TOKEN_GETSTRINGEX32(TokenList* list, int32_t id, uint32_t occurrence, const char** text) {
  return get_text(list, id, occurrence, text, nullptr, TokenFamily::kExtended);
}
API_EXPORT int16_t _TOKEN_GETSHORT32(TokenList* list, int32_t id, uint32_t occurrence, int32_t decimals,
                                     int32_t rounding, int16_t* value) {
  int32_t number = 0;
  int16_t result = get_number(list, id, occurrence, decimals, rounding, &number);
  // The number is limited to 32 bits first and then cut to 16, not clamped: "700.00" read with 2
  // decimals is 70000 and arrives as 4464.
  if (value != nullptr) *value = low16(number);
  return result;
}
API_EXPORT int16_t _TOKEN_GETLONG32(TokenList* list, int32_t id, uint32_t occurrence, int32_t decimals,
                                    int32_t rounding, int32_t* value) {
  int32_t number = 0;
  int16_t result = get_number(list, id, occurrence, decimals, rounding, &number);
  if (value != nullptr) *value = number;
  return result;
}
API_EXPORT int16_t _TOKEN_GETBOOLEAN32(TokenList* list, int32_t id, uint32_t occurrence, int16_t* flag) {
  bool truth = false;
  int16_t result = get_boolean(list, id, occurrence, &truth);
  if (flag != nullptr) *flag = truth ? 1 : 0;
  return result;
}

// The name lies in a static table, so the caller must not free it; an unknown id gives null.
API_EXPORT const char* _TOKEN_IDTOSTR32(int32_t id) { return kmrtoken::tok_id_to_name(low16(id)); }
API_EXPORT int16_t _TOKEN_STRTOID32(const char* name) { return kmrtoken::tok_name_to_id(name); }

API_EXPORT TokenList* _TOKEN_INITINSTANCE() { return _TOKEN_INITINSTANCE32(); }
API_EXPORT void _TOKEN_DISPOSEINSTANCE(TokenList* list) { _TOKEN_DISPOSEINSTANCE32(list); }
API_EXPORT void _TOKEN_STARTADD(TokenList* list) { _TOKEN_STARTADD32(list); }
API_EXPORT uint32_t _TOKEN_ADD(TokenList* list, int32_t id) { return _TOKEN_ADD32(list, id); }
API_EXPORT uint32_t _TOKEN_ADDSTRING(TokenList* list, int32_t id, const char* text) {
  return _TOKEN_ADDSTRING32(list, id, text);
}
// Unlike the form with suffix 32, the value is not cut: 70000 with 0 decimals is stored as
// "70000".
API_EXPORT uint32_t _TOKEN_ADDSHORT(TokenList* list, int32_t id, int32_t decimals, int32_t value) {
  return add_number(list, id, decimals, value);
}
API_EXPORT uint32_t _TOKEN_ADDLONG(TokenList* list, int32_t id, int32_t decimals, int32_t value) {
  return add_number(list, id, decimals, value);
}
// Tests all 32 bits, so 65536 is true here but false in _TOKEN_ADDBOOLEAN32.
API_EXPORT uint32_t _TOKEN_ADDBOOLEAN(TokenList* list, int32_t id, int32_t flag) {
  return add_boolean(list, id, flag != 0);
}
API_EXPORT uint32_t _TOKEN_ADDSTRINGEX(TokenList* list, int32_t id, const char* text) {
  return _TOKEN_ADDSTRINGEX32(list, id, text);
}
API_EXPORT int32_t _TOKEN_GET(TokenList* list, int32_t id, uint32_t occurrence) {
  return _TOKEN_GET32(list, id, occurrence);
}
// Calls get_text directly, as the form with suffix 32 has no length output. The length leaves out
// the closing NUL.
API_EXPORT int32_t _TOKEN_GETSTRING(TokenList* list, int32_t id, uint32_t occurrence, const char** text,
                                    int32_t* length) {
  return get_text(list, id, occurrence, text, length, TokenFamily::kOrdinary);
}
API_EXPORT int32_t _TOKEN_GETSTRINGEX(TokenList* list, int32_t id, uint32_t occurrence, const char** text,
                                      int32_t* length) {
  return get_text(list, id, occurrence, text, length, TokenFamily::kExtended);
}
// Only the output is wider: the number still passes through 16 bits and is sign-extended, so 40000
// arrives as -25536.
API_EXPORT int32_t _TOKEN_GETSHORT(TokenList* list, int32_t id, uint32_t occurrence, int32_t decimals,
                                   int32_t rounding, int32_t* value) {
  int16_t number = 0;
  int16_t result = _TOKEN_GETSHORT32(list, id, occurrence, decimals, rounding, &number);
  if (value != nullptr) *value = number;
  return result;
}
API_EXPORT int32_t _TOKEN_GETLONG(TokenList* list, int32_t id, uint32_t occurrence, int32_t decimals,
                                  int32_t rounding, int32_t* value) {
  return _TOKEN_GETLONG32(list, id, occurrence, decimals, rounding, value);
}
// Goes through a 16-bit local because the caller's flag has 32 bits; the assignment sets all of
// them to 0 or 1.
API_EXPORT int32_t _TOKEN_GETBOOLEAN(TokenList* list, int32_t id, uint32_t occurrence, int32_t* flag) {
  int16_t truth = 0;
  int16_t result = _TOKEN_GETBOOLEAN32(list, id, occurrence, &truth);
  if (flag != nullptr) *flag = truth;
  return result;
}

}  // extern "C"
