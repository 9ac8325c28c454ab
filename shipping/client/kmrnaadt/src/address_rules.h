// The address record's setters and checks: what each field may hold for the record's country
// and how a value is brought into its normal form.
#pragma once

#include <cstdint>
#include <string_view>

#include "address_fields.h"

namespace kmrnaadt {

inline constexpr int16_t kStatusInvalidPhone = 131;
inline constexpr int16_t kStatusInvalidAddress = 135;
inline constexpr int16_t kStatusInvalidCity = 154;
inline constexpr int16_t kStatusInvalidState = 155;
inline constexpr int16_t kStatusInvalidCountry = 227;
inline constexpr int16_t kStatusInvalidRegion = 243;

inline constexpr size_t kStateTextUsed = 20;
inline constexpr size_t kPostalTextUsed = 10;
inline constexpr size_t kPhoneTextUsed = 20;

struct CountryChange {
  bool state = false;
  bool postal = false;
  bool phone = false;
};
[[nodiscard]] int16_t set_country(AddressView& record, int16_t id, CountryChange* change);

struct StateChange {
  bool differs = false;         // the stored text is not the one given
  bool postal_cleared = false;  // the postal code belonged to another state
};
[[nodiscard]] int16_t set_state(AddressView& record, const char* text, StateChange* change);

struct PostalChange {
  bool state = false;    // the state was set to the postal code's
  bool differs = false;  // the stored text is not the one given
};
[[nodiscard]] int16_t set_postal(AddressView& record, const char* text, PostalChange* change);

[[nodiscard]] int16_t set_phone(AddressView& record, const char* text);

int16_t validate_address(const AddressReader& record);
bool same_state(const AddressReader& first, const AddressReader& second);
// The abbreviation of the record's state or province; "" when the country has no list or the
// state is not in it.
const char* state_abbreviation(const AddressReader& record);
// Whether the country writes phone numbers in the North American form.
bool north_american(int16_t country_id);

}  // namespace kmrnaadt
