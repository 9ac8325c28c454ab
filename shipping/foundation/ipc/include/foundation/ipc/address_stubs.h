// The name and address library KMRNAADT as the family's programs call it: bound by name and
// ordinal (21 to 40, 80 and 81) on the first call of any of these stubs, which then call through
// its entry points; a library that lacks any of them counts as missing.
//
// While it cannot be bound (the pop-up names it, on every call that needs it) the stubs give
// their failure values: the four setters and na_validate_addr 228 ("Problem loading DLL"),
// na_get_country_name an empty text, na_postal_range_validate 0 with "Unable to link to DLL" in
// its message buffer, all others 0 or null, leaving their out-buffers untouched.
#pragma once

#include <cstdint>

struct AddressRecord;
struct StandardAddressRecord;
struct CountryRow;
struct TokenList;

namespace foundation {

inline constexpr int16_t kStatusLibraryMissing = 228;

[[nodiscard]] bool na_bind();

void na_clear(AddressRecord* record);
AddressRecord* na_alloc();
void na_free(AddressRecord* record);
int16_t na_token_add(TokenList* list, int16_t id, const AddressRecord* record);
[[nodiscard]] int16_t na_token_get(TokenList* list, int16_t id, uint32_t occurrence, AddressRecord* record);
const CountryRow* na_get_country_info(int16_t index, int16_t id, const char* symbol, const char* name);
int16_t na_get_postal_fmt_info(int16_t type, const char** label, int16_t* length);
const char* na_get_country_name(const AddressRecord* record);
int16_t na_fmt_addr(const AddressRecord* record, int16_t lines, int16_t width, char* buffer, uint32_t flags);
[[nodiscard]] int16_t na_set_country_id(AddressRecord* record, int16_t id, int16_t* state_changed, int16_t* postal_changed,
                          int16_t* phone_changed);
[[nodiscard]] int16_t na_set_stprov(AddressRecord* record, const char* text, int16_t* differs, int16_t* postal_cleared);
[[nodiscard]] int16_t na_set_postal(AddressRecord* record, const char* text, int16_t* state_changed, int16_t* differs);
[[nodiscard]] int16_t na_set_phone(AddressRecord* record, const char* text);
int16_t na_is_misc_zip(const AddressRecord* record);
int16_t na_same_state(const AddressRecord* first, const AddressRecord* second);
int16_t na_validate_addr(const AddressRecord* record);
const char* na_get_us_state(int16_t n);
const char* na_get_stprov_abbv(const AddressRecord* record);
int16_t na_std2exp(const StandardAddressRecord* standard, AddressRecord* expanded);
int16_t na_postal_range_in(int16_t type, const char* code, const char* start, const char* end);
[[nodiscard]] int16_t na_postal_range_validate(int16_t country_id, char* start, char* end, char* message);

}  // namespace foundation
