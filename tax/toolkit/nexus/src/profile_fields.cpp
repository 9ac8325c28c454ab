/*
 * Reads, blanks and copies the fixed-width fields of a profile record, which are padded with
 * blanks and carry no terminator. SectionFields turns a section number into views of that
 * section's address fields, and ClearProfile uses those views to reset one section or the whole
 * record. The views point into the record, so a Set through them changes it directly.
 */
#include "nexus/profile_fields.h"

#include <cstddef>
#include <cstring>

namespace nexus {

using taxdata::merchant_profile;

// Longer text is cut and shorter text padded: in a field of width 2, "123" becomes "12" and "7"
// becomes "7 ". The guard matters because an empty view may hold a null pointer, which memcpy must
// not be given.
void Field::Set(std::string_view text) const {
  const std::size_t n = text.size() < width ? text.size() : width;
  if (n > 0) std::memcpy(data, text.data(), n);
  std::memset(data + n, ' ', width - n);
}

// The scan stops at the first byte that is not a blank, so " A" is not blank, while a zero byte
// after blanks is.
bool Field::Blank() const {
  for (std::size_t i = 0; i < width; ++i) {
    if (data[i] == '\0') return true;  // a field never written
    if (data[i] != ' ') return false;
  }
  return true;
}

namespace {

// The parameters run place, service, but the result takes service first; keep the two orders apart
// when editing.
AddressFields GroupFields(taxdata::AddressGroup& group, char& place, char& service) {
  return {FieldOf(group.state),       FieldOf(group.zip_code),    FieldOf(group.geo_code), FieldOf(group.city),
          FieldOf(group.county_code), FieldOf(group.county_name), FieldOf(service),        FieldOf(place)};
}

void ClearAddress(const AddressFields& fields) {
  for (const Field& field :
       {fields.state, fields.zip, fields.geo, fields.city, fields.county_code, fields.county_name, fields.service}) {
    field.Set("");
  }
  // The company section has no place-of-business field, so its view has null data and is skipped.
  if (fields.place_of_business.data) fields.place_of_business.Set("N");
}

}  // namespace

AddressFields SectionFields(merchant_profile& r, int16_t section) {
  switch (section) {
    case kSectionShipFrom: return GroupFields(r.ship_from, r.business_place, r.flag_234);
    case kSectionOrigin: return GroupFields(r.order_origin, r.flag_299, r.flag_300);
    case kSectionAcceptance: return GroupFields(r.order_acceptance, r.flag_365, r.flag_366);
    // Any other section number, kSectionAll included, gets the company's own fields.
    default:
      return {FieldOf(r.state),       FieldOf(r.zip_code),    FieldOf(r.geo_code),     FieldOf(r.city),
              FieldOf(r.county_code), FieldOf(r.county_name), FieldOf(r.service_flag), {}};
  }
}

// The result is a view into the caller's text and lives no longer than it. Only blanks are
// trimmed, not tabs.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void CopyProfile(const merchant_profile& source, merchant_profile& destination) {
  // Every field: the flags at the end belong to other writers and must survive a save.
  std::memcpy(&destination, &source, sizeof destination);
}

void ClearProfile(merchant_profile& r, int16_t section) {
  if (section == kSectionCompany || section == kSectionAll) {
    // Fields 1 to 19 lie before the Ship From section.
    std::memset(&r, ' ', offsetof(merchant_profile, ship_from));
    // These defaults must come after the blank fill, which would wipe them.
    r.use_jurisdiction = 'N';
    r.use_audit_file = 'N';
    r.tax_all_states = 'Y';
    r.use_error_file = 'N';
    r.use_keva = ' ';
    r.use_keva_expiry = ' ';
    FieldOf(r.text_1).Set("");
    FieldOf(r.text_2).Set("");
    FieldOf(r.text_3).Set("");
    FieldOf(r.flags).Set("");
  }
  for (int16_t address : {kSectionShipFrom, kSectionOrigin, kSectionAcceptance}) {
    if (section == address || section == kSectionAll) ClearAddress(SectionFields(r, address));
  }
}

}  // namespace nexus
