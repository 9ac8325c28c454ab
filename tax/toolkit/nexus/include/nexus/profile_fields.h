// The company profile record by section: the six address fields, the service indicator and the
// place of business of each section, set from text and read as text; blanking a section with the
// defaults of a new record, and copying a whole record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "taxdata/merchant_profile.h"

namespace nexus {

inline constexpr int16_t kSectionCompany = 200;
inline constexpr int16_t kSectionShipFrom = 201;
inline constexpr int16_t kSectionOrigin = 202;      // point of order origin (POO)
inline constexpr int16_t kSectionAcceptance = 203;  // point of order acceptance (POA)
inline constexpr int16_t kSectionAll = 204;

inline constexpr std::string_view kCanadaCode = "52";
inline constexpr std::string_view kUnverifiedStateCode = "53";  // accepted without a zip search

// A field of the record: its first character and its width.
struct Field {
  char* data = nullptr;
  std::size_t width = 0;

  // Left-aligned, padded with blanks, cut at the width.
  void Set(std::string_view text) const;
  std::string_view View() const { return {data, width}; }
  // Blanks only, up to the width or a NUL.
  bool Blank() const;
};

template <std::size_t N>
Field FieldOf(char (&field)[N]) {
  return {field, N};
}
inline Field FieldOf(char& field) { return {&field, 1}; }

struct AddressFields {
  Field state, zip, geo, city, county_code, county_name;
  Field service;             // service indicator
  Field place_of_business;   // none (null) for the company section
};

// The fields of section 200 to 203; any other section gives the company's.
AddressFields SectionFields(taxdata::merchant_profile& record, int16_t section);

// The text without leading and trailing blanks.
std::string_view Trimmed(std::string_view text);

// All fields, every width.
void CopyProfile(const taxdata::merchant_profile& source, taxdata::merchant_profile& destination);

// Blanks the fields of a section (204 all) with a new record's defaults; other codes change nothing.
void ClearProfile(taxdata::merchant_profile& record, int16_t section);

}  // namespace nexus
