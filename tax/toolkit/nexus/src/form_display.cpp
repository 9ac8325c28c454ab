// Showing a company profile record on the company profile page.
#include "nexus/section_controls.h"
#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"
#include "nexus/state_conversion.h"

namespace nexus {
namespace {

using taxdata::merchant_profile;

// Turns the stored indicator into a position in the service list, so 'R' gives 2. For any other
// character -1 tells the caller to leave the list as it is.
int ServicePosition(char indicator) {
  switch (indicator) {
    case ' ': return 0;
    case 'S': return 1;
    case 'R': return 2;
    default: return -1;
  }
}

}  // namespace

// Fills the whole page from one record, the company first and then the three other sections. A
// record shown this way counts as verified throughout, so the user can edit it without verifying
// it first.
void NexusForm::DisplayProfile(const merchant_profile& source) {
  // The fields are only read; the accessors want a record they may point into.
  merchant_profile record = source;
  ClearScreen(kSectionAll);
  // DisplayCompany reads this flag instead of working it out, so it has to be set before that
  // call.
  bCanadian = FieldOf(record.state).View() == kCanadaCode;
  SetCountryCaptions(bCanadian, kSectionCompany);
  DisplayCompany(record);
  shell().gbCompVerified = true;
  bKeyChanged = false;
  SetVisible("btnVerifyCompany", false);
  for (int16_t section : {kSectionShipFrom, kSectionOrigin, kSectionAcceptance}) {
    // DisplayAddress only ever turns the flag on, so it is reset for each section; otherwise one
    // Canadian section would leave it set for the next.
    bCanadian = false;
    SetCountryCaptions(false, section);
    DisplayAddress(record, section);
    Verified(section) = true;
  }
  // Cleared last, so that nothing set off by filling the page leaves the record marked as changed.
  bKeyChanged = false;
  shell().RecordChanged = false;
}

void NexusForm::DisplayCompany(merchant_profile& r) {
  shell::ShellState& s = shell();
  SetToggle("tbtnCompMaster", r.master_flag == 'Y');
  // The nexus button is open only to a master company that does not tax all states. With 'N' and
  // master 'Y' it is enabled; with 'Y' it is disabled whatever the master flag says. Any other
  // character leaves these controls as they were.
  if (r.tax_all_states == 'N') {
    SetToggle("tbtnTaxAllStates", false);
    SetEnabled("btnNexus", r.master_flag == 'Y');
    SetEnabled("FilesubmnuNexus", r.master_flag == 'Y');
  } else if (r.tax_all_states == 'Y') {
    SetToggle("tbtnTaxAllStates", true);
    SetEnabled("btnNexus", false);
    SetEnabled("FilesubmnuNexus", false);
  }
  SetText("tbxCompID", Trimmed(FieldOf(r.company_id).View()));
  SetText("tbxBusLocID", Trimmed(FieldOf(r.business_location).View()));
  SetText("tbxBusDivision", Trimmed(FieldOf(r.division).View()));
  SetText("tbxCostCenter", Trimmed(FieldOf(r.cost_center).View()));

  const std::string message = s.ErrorMessage;
  // ConvertStateCode rewrites this copy in place from the numeric to the alphabetic code, so the
  // record keeps its own form.
  std::string code(r.state, 2);
  const bool converted = ConvertStateCode(s, code, kNumericToAlpha) == shell::kSuccess;
  s.ErrorMessage = message;  // a record with an unknown state is shown without a message
  SetText("tbxcbxCompStates", converted ? Trimmed(GetStateName(s, code)) : std::string_view());
  SetText("tbxCompStateCode", code);

  const AddressFields a = SectionFields(r, kSectionCompany);
  if (!bCanadian) {
    SetText("tbxCompCity", Trimmed(a.city.View()));
    SetText("tbxCompZipCode", Trimmed(a.zip.View()));
    controls_["lblDGeoCode"].caption = std::string(a.geo.View());
    controls_["lblDCompCounty"].caption = std::string(Trimmed(a.county_name.View()));
    SetText("tbxCompCountyCode", Trimmed(a.county_code.View()));
  } else {
    SetText("tbxCompCity", "");
    // Joins the postal code again, as the sixth character is kept first in the geo field: "K1A0B"
    // and "1" show as "K1A0B1". The province comes from the city field.
    SetText("tbxCompZipCode", std::string(Trimmed(a.zip.View())) + a.geo.data[0]);
    const std::string province(Trimmed(a.city.View()));
    SetText("tbxcbxProvinces", province);
    controls_["lblDGeoCode"].caption = std::string(a.geo.View());
    SetText("tbxCompCountyCode", ProvinceCode(province, false));
  }
  // The position indexes the items directly, so the list must be filled before a profile is
  // displayed.
  if (const int position = ServicePosition(r.service_flag); position >= 0) {
    Control& list = controls_["cbxCompServInd"];
    list.value = position;
    list.text = list.items[position];
  }
  SetToggle("tbtnUseJuris", r.use_jurisdiction == 'Y');
  SetToggle("tbtnUseErrorFile", r.use_error_file == 'Y');
  if (r.use_audit_file == 'Y') {
    SetToggle("tbtnUseAuditFile", true);
    SetText("tbxAuditFile", FieldOf(r.audit_file_name).View());
    SetEnabled("tbxAuditFile", true);
  } else {
    SetToggle("tbtnUseAuditFile", false);
    SetText("tbxAuditFile", " ");
    SetEnabled("tbxAuditFile", false);
  }
}

// Shows one section other than the company. The caller resets bCanadian and the captions first;
// this method changes them only for a Canadian address.
void NexusForm::DisplayAddress(merchant_profile& r, int16_t section) {
  shell::ShellState& s = shell();
  const SectionControls& c = *ControlsOf(section);
  const AddressFields a = SectionFields(r, section);
  const AddressFields company = SectionFields(r, kSectionCompany);
  const bool empty = a.state.Blank() && a.zip.Blank() && a.geo.Blank() && a.city.Blank() && a.county_code.Blank() &&
                     a.county_name.Blank();
  // Only the six address fields decide this, so a section that holds just a service indicator or a
  // place of business flag counts as empty and is shown disabled.
  if (empty) {
    controls_[c.same_as_company].value = 0;
    controls_[c.place_of_business].value = 0;
    SetScreenEnabled(false, section);
    for (const char* name : {c.verify, c.service, c.place_of_business}) SetEnabled(name, false);
    return;
  }
  // The toggle is not stored in the record but worked out from the two addresses each time a
  // profile is shown.
  const bool same = a.state.View() == company.state.View() && a.geo.View() == company.geo.View() &&
                    a.zip.View() == company.zip.View() && a.county_name.View() == company.county_name.View() &&
                    a.county_code.View() == company.county_code.View() && a.city.View() == company.city.View();
  SetToggle(c.same_as_company, same);
  SetToggle(c.place_of_business, a.place_of_business.View() == "Y");
  if (const int position = ServicePosition(a.service.data[0]); position >= 0) {
    Control& list = controls_[c.service];
    list.value = position;
    list.text = list.items[position];
  }
  const bool canadian = a.state.View() == kCanadaCode;
  if (canadian) {
    bCanadian = true;
    SetCountryCaptions(true, section);
  }
  // The message is put back after the conversion, so a state that cannot be converted leaves no
  // error behind and merely shows an empty state name.
  const std::string message = s.ErrorMessage;
  std::string code(a.state.View());
  const bool converted = ConvertStateCode(s, code, kNumericToAlpha) == shell::kSuccess;
  s.ErrorMessage = message;
  SetText(c.state_code, code);
  SetText(c.states_overlay, converted ? Trimmed(GetStateName(s, code)) : std::string_view());
  if (!canadian) {
    SetText(c.city, Trimmed(a.city.View()));
    SetText(c.zip, Trimmed(a.zip.View()));
    controls_[c.geo].caption = std::string(a.geo.View());
    SetText(c.county_code, Trimmed(a.county_code.View()));
    controls_[c.county_name].caption = std::string(Trimmed(a.county_name.View()));
  } else {
    SetText(c.city, "");
    SetText(c.zip, std::string(Trimmed(a.zip.View())) + a.geo.data[0]);
    const std::string province(Trimmed(a.city.View()));
    SetText(c.provinces_overlay, province);
    SetText(c.county_code, ProvinceCode(province, true));
  }
  SetVisible(c.verify, false);
  if (section != kSectionShipFrom) SetEnabled(c.verify, true);
  SetEnabled(c.service, true);
  SetEnabled(c.place_of_business, true);
}

// Finds a province's code by its exact name, or gives an empty string if there is none. The flag
// matters only if a name occurs twice: true takes the first entry's code, false the last one's.
std::string NexusForm::ProvinceCode(const std::string& name, bool first) const {
  std::string code;
  for (const ProvinceEntry& province : arrProvinces) {
    if (province.Name != name) continue;
    code = province.Code;
    if (first) break;
  }
  return code;
}

}  // namespace nexus
