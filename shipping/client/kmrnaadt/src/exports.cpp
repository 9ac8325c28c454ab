// The exported entry points: null records answered with a refusal instead of a crash, numbers
// cut to 16 bits, and the widening forms over the 16-bit ones.
#include <cstring>
#include <string>

#include "address_fields.h"
#include "address_format.h"
#include "address_rules.h"
#include "address_tokens.h"
#include "country_table.h"
#include "foundation/base/memory.h"
#include "kmrnaadt/name_address.h"
#include "postal_ranges.h"
#include "region_tables.h"
#include "token_calls.h"

namespace {

using namespace kmrnaadt;

// Forms the C interface over the address code: an entry point wraps the raw record in a reader or
// view, calls the matching function and turns the result into a plain C value. Country ids,
// indexes, types and sizes pass through low16, which keeps the lower 16 bits, so 66534 arrives as
// 998 and 65535 as -1. The setters with flags collect them in a local struct and copy them out at
// the end, on refusal too. The forms without the 32 suffix call their counterpart and hold no
// logic of their own.
int16_t low16(int32_t value) { return static_cast<int16_t>(value); }

// Flag pointers are optional; a null one is skipped.
void put_flag(int16_t* out, bool value) {
  if (out != nullptr) *out = value ? 1 : 0;
}

// An exact comparison in which case counts; a null search text matches no row.
bool same_name(const char* text, const char* name) { return text != nullptr && std::strcmp(text, name) == 0; }

}  // namespace

extern "C" {

API_EXPORT void _NA_CLEAR32(AddressRecord* record) {
  if (record == nullptr) return;
  AddressView view(record);
  view.clear();
}

// The record comes from the foundation allocator, so it has to be released through _NA_FREE32,
// which hands it back to the same one. It starts zeroed apart from the flag that marks the
// expanded layout.
API_EXPORT AddressRecord* _NA_ALLOC32() {
  auto* record = static_cast<AddressRecord*>(foundation::mem_alloc_zeroed(1, sizeof(AddressRecord)));
  record->flags = kAddressExpanded;
  return record;
}

API_EXPORT void _NA_FREE32(AddressRecord* record) { foundation::mem_free(record); }

// Returns 1 when the token was added and 0 when it was not or a pointer is null.
API_EXPORT int16_t _NA_TOKEN_ADD32(TokenList* list, int32_t id, const AddressRecord* record) {
  if (list == nullptr || record == nullptr) return 0;
  std::string line = address_to_line(AddressReader(record));
  return token_add_text(list, id, line.c_str()) ? 1 : 0;
}

API_EXPORT int16_t _NA_TOKEN_GET32(TokenList* list, int32_t id, uint32_t occurrence, AddressRecord* record) {
  if (list == nullptr || record == nullptr) return 0;
  const char* text = nullptr;
  // The record is written only after a text was found, so a missing token leaves its old contents
  // in place.
  if (!token_get_text(list, id, occurrence, &text) || text == nullptr) return 0;
  AddressView view(record);
  address_from_line(view, text);
  return 1;
}

// Works in two ways. An index of 0 or more picks the row at that position and ignores the other
// arguments; an index of -1 searches by id, symbol and name. Other negative indexes, and positions
// past the table's end, give null.
API_EXPORT const CountryRow* _NA_GETCOUNTRYINFO32(int32_t index, int32_t id, const char* symbol, const char* name) {
  int16_t wanted = low16(id);
  std::span<const CountryRow> rows = countries();
  int16_t at = low16(index);
  if (at >= 0) return static_cast<size_t>(at) < rows.size() ? &rows[static_cast<size_t>(at)] : nullptr;
  if (at != -1) return nullptr;
  // One matching criterion is enough and the first such row in table order wins, so an id and a
  // symbol of different rows give whichever comes earlier. An id of -1 means that no id is
  // searched for.
  for (const CountryRow& row : rows)
    if ((wanted != -1 && row.id == wanted) || same_name(symbol, row.symbol) || same_name(name, row.name)) return &row;
  return nullptr;
}

// A null record gives an empty text, not a null pointer.
API_EXPORT const char* _NA_GETCOUNTRYNAME32(const AddressRecord* record) {
  return record != nullptr ? country_name(AddressReader(record)) : "";
}

API_EXPORT int16_t _NA_FMTADDR32(const AddressRecord* record, int32_t lines, int32_t width, char* buffer,
                                 uint32_t flags) {
  if (buffer == nullptr) return 0;
  // The buffer is ended even without a record, so the caller can read it after a return of 0.
  if (record == nullptr) {
    buffer[0] = '\0';
    return 0;
  }
  return format_address(AddressReader(record), low16(lines), low16(width), buffer, flags);
}

// A null record gives status 135 with the flags set to 0. An unknown country also leaves them 0,
// as set_country refuses before it changes anything.
API_EXPORT int16_t _NA_SET_COUNTRYID32(AddressRecord* record, int32_t id, int16_t* state_changed,
                                       int16_t* postal_changed, int16_t* phone_changed) {
  CountryChange change;
  int16_t result = kStatusInvalidAddress;
  if (record != nullptr) {
    AddressView view(record);
    result = set_country(view, low16(id), &change);
  }
  put_flag(state_changed, change.state);
  put_flag(postal_changed, change.postal);
  put_flag(phone_changed, change.phone);
  return result;
}

// The flags show what happened beyond storing the text: whether it was altered and whether the
// postal code was dropped because it did not fit the new state.
API_EXPORT int16_t _NA_SET_STPROV32(AddressRecord* record, const char* text, int16_t* differs,
                                    int16_t* postal_cleared) {
  StateChange change;
  int16_t result = kStatusInvalidAddress;
  if (record != nullptr) {
    AddressView view(record);
    result = set_state(view, text, &change);
  }
  put_flag(differs, change.differs);
  put_flag(postal_cleared, change.postal_cleared);
  return result;
}

// state_changed tells the caller to read the state again, since setting a postal code can replace
// it.
API_EXPORT int16_t _NA_SET_POSTAL32(AddressRecord* record, const char* text, int16_t* state_changed,
                                    int16_t* differs) {
  PostalChange change;
  int16_t result = kStatusInvalidAddress;
  if (record != nullptr) {
    AddressView view(record);
    result = set_postal(view, text, &change);
  }
  put_flag(state_changed, change.state);
  put_flag(differs, change.differs);
  return result;
}

// Has no flag for an altered text, so a caller that shows the phone has to read it back from the
// record.
API_EXPORT int16_t _NA_SET_PHONE32(AddressRecord* record, const char* text) {
  if (record == nullptr) return kStatusInvalidAddress;
  AddressView view(record);
  return set_phone(view, text);
}

// Answers by the country's format type, not by the code stored in the record.
API_EXPORT int16_t _NA_ISMISCZIP32(const AddressRecord* record) {
  return record != nullptr && postal_format_of(AddressReader(record).country()) == kPostalZip ? 1 : 0;
}

API_EXPORT int16_t _NA_SAMESTATE32(const AddressRecord* first, const AddressRecord* second) {
  return first != nullptr && second != nullptr && same_state(AddressReader(first), AddressReader(second)) ? 1 : 0;
}

API_EXPORT int16_t _NA_VALIDATEADDR32(const AddressRecord* record) {
  return record != nullptr ? validate_address(AddressReader(record)) : kStatusInvalidAddress;
}

// The position counts from 0; outside the list the answer is null, which lets a caller loop until
// it ends.
API_EXPORT const char* _NA_GETUSSTATE32(int32_t n) {
  int16_t at = low16(n);
  std::span<const UsStateRow> rows = us_states();
  return at >= 0 && static_cast<size_t>(at) < rows.size() ? rows[static_cast<size_t>(at)].name : nullptr;
}

API_EXPORT int16_t _NA_GETPOSTALFMTINFO32(int32_t type, const char** label, int16_t* length) {
  int16_t kind = low16(type);
  PostalFormatInfo info = postal_format_info(kind);
  if (label != nullptr) *label = info.label;
  if (length != nullptr) *length = info.length;
  // The return value alone tells a known type from an unknown one: type 9 still fills in "Postal
  // Code" and 10 but returns 0.
  return kind >= kPostalGeneric && kind <= kPostalGermany ? 1 : 0;
}

// Converts a standard record to the expanded layout field by field, because the two layouts differ
// and a plain copy would not do. Returns 0 and writes nothing when either pointer is null.
API_EXPORT int16_t _NA_STD2EXP32(const StandardAddressRecord* standard, AddressRecord* expanded) {
  if (standard == nullptr || expanded == nullptr) return 0;
  StandardAddressRecord copy;
  std::memcpy(&copy, standard, sizeof copy);  // the two may overlap
  AddressReader from(&copy);
  // The result is built apart from the target and copied over in one step, so the target's old
  // contents do not show through; anything not set below stays zero.
  AddressRecord result = {};
  result.flags = kAddressExpanded;
  AddressView to(&result);
  to.set_country(from.country());
  to.set_residential(from.residential());
  for (Field field : {Field::company, Field::contact, Field::address1, Field::address2, Field::city, Field::state,
                      Field::postal, Field::country_name, Field::phone})
    to.set_text(field, from.text(field));
  // The ZIP number is taken over as stored, not derived again from the postal text.
  to.set_zip_number(from.zip_number());
  std::memcpy(expanded, &result, sizeof result);
  return 1;
}

// A null record and a state without an abbreviation both give an empty text.
API_EXPORT const char* _NA_GETSTPROVABBV32(const AddressRecord* record) {
  return record != nullptr ? state_abbreviation(AddressReader(record)) : "";
}

API_EXPORT int16_t _NA_POSTALRANGE_IN32(int32_t type, const char* code, const char* start, const char* end) {
  return postal_in_range(low16(type), code, start, end) ? 1 : 0;
}

// start and end are input and output: an accepted range is written back to them in normal form.
API_EXPORT int16_t _NA_POSTALRANGE_VALIDATE32(int32_t country_id, char* start, char* end, char* message) {
  return postal_range_validate(low16(country_id), start, end, message) ? 1 : 0;
}

// Widening forms.
API_EXPORT void _NA_CLEAR(AddressRecord* record) { _NA_CLEAR32(record); }
API_EXPORT AddressRecord* _NA_ALLOC() { return _NA_ALLOC32(); }
API_EXPORT void _NA_FREE(AddressRecord* record) { _NA_FREE32(record); }
// The 16-bit result widens to 32 bits with its value and sign kept, so callers can read the whole
// register.
API_EXPORT int32_t _NA_TOKEN_ADD(TokenList* list, int32_t id, const AddressRecord* record) {
  return _NA_TOKEN_ADD32(list, id, record);
}
API_EXPORT int32_t _NA_TOKEN_GET(TokenList* list, int32_t id, uint32_t occurrence, AddressRecord* record) {
  return _NA_TOKEN_GET32(list, id, occurrence, record);
}
API_EXPORT const CountryRow* _NA_GETCOUNTRYINFO(int32_t index, int32_t id, const char* symbol, const char* name) {
  return _NA_GETCOUNTRYINFO32(index, id, symbol, name);
}
API_EXPORT const char* _NA_GETCOUNTRYNAME(const AddressRecord* record) { return _NA_GETCOUNTRYNAME32(record); }
API_EXPORT int32_t _NA_FMTADDR(const AddressRecord* record, int32_t lines, int32_t width, char* buffer,
                               uint32_t flags) {
  return _NA_FMTADDR32(record, lines, width, buffer, flags);
}
API_EXPORT int32_t _NA_SET_COUNTRYID(AddressRecord* record, int32_t id, int16_t* state_changed,
                                     int16_t* postal_changed, int16_t* phone_changed) {
  return _NA_SET_COUNTRYID32(record, id, state_changed, postal_changed, phone_changed);
}
API_EXPORT int32_t _NA_SET_STPROV(AddressRecord* record, const char* text, int16_t* differs,
                                  int16_t* postal_cleared) {
  return _NA_SET_STPROV32(record, text, differs, postal_cleared);
}
API_EXPORT int32_t _NA_SET_POSTAL(AddressRecord* record, const char* text, int16_t* state_changed,
                                  int16_t* differs) {
  return _NA_SET_POSTAL32(record, text, state_changed, differs);
}
API_EXPORT int32_t _NA_SET_PHONE(AddressRecord* record, const char* text) { return _NA_SET_PHONE32(record, text); }
API_EXPORT int32_t _NA_ISMISCZIP(const AddressRecord* record) { return _NA_ISMISCZIP32(record); }
API_EXPORT int32_t _NA_SAMESTATE(const AddressRecord* first, const AddressRecord* second) {
  return _NA_SAMESTATE32(first, second);
}
API_EXPORT int32_t _NA_VALIDATEADDR(const AddressRecord* record) { return _NA_VALIDATEADDR32(record); }
API_EXPORT const char* _NA_GETUSSTATE(int32_t n) { return _NA_GETUSSTATE32(n); }
API_EXPORT int32_t _NA_GETPOSTALFMTINFO(int32_t type, const char** label, int16_t* length) {
  return _NA_GETPOSTALFMTINFO32(type, label, length);
}
API_EXPORT int32_t _NA_STD2EXP(const StandardAddressRecord* standard, AddressRecord* expanded) {
  return _NA_STD2EXP32(standard, expanded);
}
API_EXPORT const char* _NA_GETSTPROVABBV(const AddressRecord* record) { return _NA_GETSTPROVABBV32(record); }
API_EXPORT int32_t _NA_POSTALRANGE_IN(int32_t type, const char* code, const char* start, const char* end) {
  return _NA_POSTALRANGE_IN32(type, code, start, end);
}
API_EXPORT int32_t _NA_POSTALRANGE_VALIDATE(int32_t country_id, char* start, char* end, char* message) {
  return _NA_POSTALRANGE_VALIDATE32(country_id, start, end, message);
}

}  // extern "C"
