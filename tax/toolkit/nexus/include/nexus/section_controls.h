// The controls of each address section of the nexus form, by role, for the form and its view.
#pragma once

#include <cstdint>

namespace nexus {

// Ties each address section's code to the names of its controls, so that code working on a section
// takes the names from a table instead of holding four variants. ControlsOf searches kAllSections
// and returns a pointer to one of the four constants, which stays valid for the whole run. The
// tables are filled by position: a member added, removed or moved here must change in all four,
// and two swapped names still compile because nearly all members are strings.
struct SectionControls {
  int16_t code;
  const char* frame;
  const char* state_caption;
  const char* state_code;
  const char* states;
  const char* states_overlay;
  const char* zip_caption;
  const char* zip;
  const char* geo_caption;
  const char* geo;
  const char* county_caption;
  const char* county_code;
  const char* county_name;
  const char* provinces;
  const char* provinces_overlay;
  const char* city_caption;
  const char* city;
  const char* service;
  const char* same_as_company;    // "" for the company
  const char* place_of_business;  // "" for the company
  const char* verify;
  const char* verified;
  int city_length;
};

// The names follow no common prefix ("lblGeoCode", "cbxProvinces"), so they cannot be built from a
// section's abbreviation. The two controls the company lacks are empty strings, not null: test for
// emptiness before looking one up. The city length is 27 here and 26 in the other tables.
inline constexpr SectionControls kCompanyControls{
    200, "fraCompInfo", "lblCompState", "tbxCompStateCode", "cbxCompStates", "tbxcbxCompStates",
    "lblCompZipCode", "tbxCompZipCode", "lblGeoCode", "lblDGeoCode", "lblCompCounty", "tbxCompCountyCode",
    "lblDCompCounty", "cbxProvinces", "tbxcbxProvinces", "lblCompCity", "tbxCompCity", "cbxCompServInd", "", "",
    "btnVerifyCompany", "btnCompVerified", 27};
inline constexpr SectionControls kShipFromControls{
    201, "fraSFInfo", "lblSFState", "tbxSFStateCode", "cbxSFStates", "tbxcbxSFStates", "lblSFZipCode",
    "tbxSFZipCode", "lblSFGeoCode", "lblDSFGeoCode", "lblSFCounty", "tbxSFCountyCode", "lblDSFCounty",
    "cbxSFProvinces", "tbxcbxSFProvinces", "lblSFCity", "tbxSFCity", "cbxSFServInd", "tbtnSFSameAsCompany",
    "tbtnSFPlaceOfBusiness", "btnVerifySF", "btnSFVerified", 26};
inline constexpr SectionControls kOriginControls{
    202, "fraPOOInfo", "lblPOOState", "tbxPOOStateCode", "cbxPOOStates", "tbxcbxPOOStates", "lblPOOZipCode",
    "tbxPOOZipCode", "lblPOOGeoCode", "lblDPOOGeoCode", "lblPOOCounty", "tbxPOOCountyCode", "lblDPOOCounty",
    "cbxPOOProvinces", "tbxcbxPOOProvinces", "lblPOOCity", "tbxPOOCity", "cbxPOOServind", "tbtnPOOSameAsCompany",
    "tbtnPOOPlaceOfBusiness", "btnVerifyPOO", "btnPOOVerified", 26};
inline constexpr SectionControls kAcceptanceControls{
    203, "fraPOAInfo", "lblPOAState", "tbxPOAStateCode", "cbxPOAStates", "tbxcbxPOAStates", "lblPOAZipCode",
    "tbxPOAZipCode", "lblPOAGeoCode", "lblDPOAGeoCode", "lblPOACounty", "tbxPOACountyCode", "lblDPOACounty",
    "cbxPOAProvinces", "tbxcbxPOAProvinces", "lblPOACity", "tbxPOACity", "cbxPOAServInd", "tbtnPOASameAsCompany",
    "tbtnPOAPlaceOfBusiness", "btnVerifyPOA", "btnPOAVerified", 26};

// The tables are inline variables, one object for the whole program, so these pointers compare
// equal wherever they are taken.
inline constexpr const SectionControls* kAllSections[] = {&kCompanyControls, &kShipFromControls, &kOriginControls,
                                                          &kAcceptanceControls};
// The sections whose same_as_company and place_of_business names are filled; a loop over these
// needs no test for "".
inline constexpr const SectionControls* kAddressSections[] = {&kShipFromControls, &kOriginControls,
                                                              &kAcceptanceControls};

// The controls of section 200 to 203, null for any other code.
inline const SectionControls* ControlsOf(int16_t section) {
  // Code 202, for example, passes 200 and 201 and matches at the third table.
  for (const SectionControls* controls : kAllSections) {
    if (controls->code == section) return controls;
  }
  // Code 204, all sections, ends here too, so a caller that may hold it must expect null.
  return nullptr;
}

}  // namespace nexus
