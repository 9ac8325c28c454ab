// The mode and page machine of the nexus form, and the switches of its sections: enabling,
// clearing and the Canadian or United States form of a section.
#include "nexus/section_controls.h"
#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"
#include "nexus/state_conversion.h"

namespace nexus {
namespace {

// SetState puts these lists back to their first item when it enters idle mode.
const char* const kServiceLists[] = {"cbxCompServInd", "cbxSFServInd", "cbxPOOServind", "cbxPOAServInd"};
// Usable when a record is shown and disabled in idle mode. The new and search modes leave them as
// they were.
const char* const kAddressEntries[] = {"cbxSFStates",         "cbxPOOStates",         "cbxPOAStates",
                                       "tbxSFStateCode",      "tbxPOOStateCode",      "tbxPOAStateCode",
                                       "tbtnSFSameAsCompany", "tbtnPOOSameAsCompany", "tbtnPOASameAsCompany"};

// One row of the mode table: enabled or visible, or left alone.
enum class Set { keep, off, on };

// A control may have two rows, one for visibility and one for enabling. btnNew does: in new mode
// it is hidden, while its enabled state is kept.
struct ModeRow {
  const char* control;
  bool visibility;  // the row sets Visible, not Enabled
  // One column for each record mode, picked by ForMode. The value keep means that the state left
  // by the previous mode carries over, so the look of a mode can depend on the one before it.
  Set idle, fresh, search, shown;
};

// Nexus is left to the mode-5 rule below.
const ModeRow kModeRows[] = {
    {"FilesubmnuNew", false, Set::on, Set::on, Set::off, Set::on},
    {"FilesubmnuDelete", false, Set::off, Set::off, Set::off, Set::on},
    {"FilesubmnuSearch", false, Set::on, Set::off, Set::off, Set::on},
    {"FilesubmnuNexus", false, Set::off, Set::off, Set::off, Set::keep},
    {"FilesubmnuSave", false, Set::off, Set::off, Set::off, Set::off},
    {"FilesubmnuExit", false, Set::on, Set::keep, Set::keep, Set::keep},
    {"btnCancelNew", true, Set::off, Set::on, Set::keep, Set::off},
    {"btnNew", true, Set::on, Set::off, Set::keep, Set::on},
    {"btnNew", false, Set::on, Set::keep, Set::off, Set::on},
    {"btnDelete", false, Set::off, Set::off, Set::off, Set::on},
    {"btnSearch", false, Set::on, Set::off, Set::off, Set::on},
    {"btnNexus", false, Set::off, Set::off, Set::off, Set::keep},
    {"btnSave", false, Set::off, Set::off, Set::off, Set::off},
};

// The shown column is the default branch, so the mode must be checked beforehand. SetState returns
// early for codes outside the four record modes.
Set ForMode(const ModeRow& row, int16_t mode) {
  switch (mode) {
    case kModeIdle: return row.idle;
    case kModeNew: return row.fresh;
    case kModeSearch: return row.search;
    default: return row.shown;
  }
}

}  // namespace

// Accepts two kinds of code. Record modes set iScreenMode and run the table; page codes set
// iCurrentScreen and leave iScreenMode alone, so the record keeps its mode while the user is on a
// nexus page.
void NexusForm::SetState(int16_t mode) {
  shell::ShellState& s = shell();
  // Records the mode and changes no control.
  if (mode == kModeSetOnly) {
    iScreenMode = kModeSetOnly;
    return;
  }
  if (mode == kPageStateNexus) {
    for (const char* name : {"btnNew", "btnSearch", "btnNexus", "FilesubmnuNew", "FilesubmnuSearch", "FilesubmnuNexus"})
      SetEnabled(name, false);
    // Save follows RecordChanged, so a page entered without edits offers nothing to save.
    EnableSave(s.RecordChanged);
    // Delete depends on the rows in arrStateNexus, so they must be in place before this page code
    // is passed.
    SetEnabled("btnDelete", HasStateNexus());
    SetEnabled("FilesubmnuDelete", HasStateNexus());
    iCurrentScreen = kPageStateNexus;
    return;
  }
  if (mode == kPageLocalNexus) {
    for (const char* name : {"btnNew", "btnSearch", "btnNexus", "btnSave", "FilesubmnuNew", "FilesubmnuSearch",
                             "FilesubmnuNexus", "FilesubmnuSave"})
      SetEnabled(name, false);
    // The list above covers New, Search, Nexus and Save; the other commands of this page are left
    // to this call.
    SetLocalPageCommands();
    iCurrentScreen = kPageLocalNexus;
    return;
  }
  // An unknown code is ignored before any control has been changed.
  if (mode != kModeIdle && mode != kModeNew && mode != kModeSearch && mode != kModeShown) return;

  if (mode == kModeIdle) controls_["FilesubmnuNew"].caption = "&New";
  // One menu item serves for both New and Cancel, so its caption changes. The toolbar uses two
  // buttons instead and swaps their visibility through the table.
  if (mode == kModeNew) controls_["FilesubmnuNew"].caption = "&Cancel";
  for (const ModeRow& row : kModeRows) {
    const Set set = ForMode(row, mode);
    if (set == Set::keep) continue;
    if (row.visibility) {
      SetVisible(row.control, set == Set::on);
    } else {
      SetEnabled(row.control, set == Set::on);
    }
  }
  if (mode == kModeIdle) {
    for (const char* list : kServiceLists) {
      Control& control = controls_[list];
      control.value = 0;
      // Needs a filled list. The constructor gives every section its service items, so front() has
      // something to return.
      control.text = control.items.front();
    }
  }
  if (mode == kModeIdle || mode == kModeShown) {
    for (const char* name : kAddressEntries) SetEnabled(name, mode == kModeShown);
  }

  switch (mode) {
    case kModeIdle:
      // Set before SetScreenEnabled, which reads the mode and treats a new record differently.
      iScreenMode = kModeIdle;
      SetScreenEnabled(false, kSectionAll);
      bCompanyChanged = bSFChanged = bPOOChanged = bPOAChanged = false;
      s.RecordChanged = false;
      break;
    case kModeNew:
      // Keeps the toggle handlers quiet while the defaults are set, so that the defaults are not
      // taken for edits.
      s.LoadingControls = true;
      SetToggle("tbtnCompMaster", false);
      SetToggle("tbtnTaxAllStates", true);
      for (const char* toggle : {"tbtnUseJuris", "tbtnUseErrorFile", "tbtnUseAuditFile", "tbtnSFPlaceOfBusiness",
                                 "tbtnPOOPlaceOfBusiness", "tbtnPOAPlaceOfBusiness"})
        SetToggle(toggle, false);
      // Empty addresses count as verified, so only the company section, marked unverified just
      // below, holds up the save of an untouched new record.
      s.gbSFVerified = s.gbPOOVerified = s.gbPOAVerified = true;
      s.LoadingControls = false;
      s.gbCompVerified = false;
      iScreenMode = kModeNew;
      // The loop above has set the audit file toggle to 0. With iScreenMode already at new, this
      // call finds that 0 and switches the toggle to 1, which also decides whether the audit file
      // box is usable.
      SetScreenEnabled(true, kSectionCompany);
      break;
    case kModeSearch:
      bSearchTyped = false;
      iScreenMode = kModeSearch;
      SetScreenEnabled(true, kSectionAll);
      break;
    default: {
      const taxdata::merchant_profile& p = s.gCurrentProfile;
      if (p.master_flag == 'Y') {
        SetEnabled("tbtnTaxAllStates", true);
        // State nexus applies to a company master that does not tax all states. A master with 'Y'
        // in tax_all_states, or a record that is not a master, gets both Nexus commands disabled.
        SetEnabled("btnNexus", p.tax_all_states == 'N');
        SetEnabled("FilesubmnuNexus", p.tax_all_states == 'N');
      } else {
        for (const char* name : {"btnNexus", "FilesubmnuNexus", "tbtnTaxAllStates"}) SetEnabled(name, false);
      }
      iScreenMode = kModeShown;
      break;
    }
  }
}

// Enables or disables one section, or all of them for kSectionAll. It does not change the mode but
// does read it, so SetState stores the new mode before calling here.
void NexusForm::SetScreenEnabled(bool enabled, int16_t section) {
  const bool all = section == kSectionAll;
  if (section == kSectionCompany || all) {
    for (const char* name : {"tbtnCompMaster", "tbxCompID", "tbxBusLocID", "tbxBusDivision", "tbxCostCenter",
                             "tbxcbxCompStates", "tbxCompCity", "tbxCompZipCode", "lblDGeoCode", "lblDCompCounty",
                             "cbxCompServInd", "cbxCompStates", "tbxCompStateCode", "tbxCompCountyCode"})
      SetEnabled(name, enabled);
    // Taxing all states is a choice of the company master. With the master toggle at 0 this one
    // stays disabled even when the rest of the section is enabled.
    SetEnabled("tbtnTaxAllStates", controls_["tbtnCompMaster"].value == 1 && enabled);
    for (const char* name : {"tbtnUseJuris", "tbtnUseErrorFile", "tbtnUseAuditFile", "btnVerifyCompany"})
      SetEnabled(name, enabled);
    // A new record starts with the audit file in use; a shown record keeps what it stored, and
    // its audit file box is usable only while the file is in use.
    if (iScreenMode == kModeNew && controls_["tbtnUseAuditFile"].value == 0) SetValue("tbtnUseAuditFile", 1);
    SetEnabled("tbxAuditFile", enabled && controls_["tbtnUseAuditFile"].value == 1);
  }
  for (const SectionControls* c : kAddressSections) {
    if (section != c->code && !all) continue;
    for (const char* name : {c->verify, c->place_of_business, c->service, c->states_overlay, c->city, c->zip, c->geo,
                             c->county_code, c->state_code, c->county_name})
      SetEnabled(name, enabled);
  }
  // Has to follow the loop, which has just set the city box along with the others. A Canadian
  // ship-from address does not use the city, so the box is closed again.
  if ((section == kSectionShipFrom || all) &&
      FieldOf(shell().gCurrentProfile.ship_from.state).View() == kCanadaCode)
    SetEnabled("tbxSFCity", false);
}

// Empties the boxes and resets some matching profile fields, namely the flags and the state codes.
// Other fields, such as the company ID, are not touched in the record here; the new and cancel
// commands call ClearProfile for them.
void NexusForm::ClearScreen(int16_t section) {
  shell::ShellState& s = shell();
  taxdata::merchant_profile& p = s.gCurrentProfile;
  const bool all = section == kSectionAll;
  if (section == kSectionCompany || all) {
    SetToggle("tbtnCompMaster", false);
    p.master_flag = 'N';
    for (const char* name : {"tbxCompID", "tbxBusLocID", "tbxBusDivision", "tbxCostCenter"}) SetText(name, "");
    Control& states = controls_["cbxCompStates"];
    // An empty state table has no first item, so the selection is left alone in that case.
    if (!states.items.empty()) {
      states.value = 0;
      states.text = states.items.front();
    }
    SetText("tbxCompStateCode", "");
    SetText("tbxcbxCompStates", states.text);
    SetText("tbxCompCountyCode", "");
    std::string code = controls_["tbxCompStateCode"].text;
    // The box holds the letter form of the state and the profile the numeric form, so the code is
    // converted before it is stored.
    ConvertStateCode(s, code, kAlphaToNumeric);
    FieldOf(p.state).Set(code);
    SetText("tbxCompCity", "");
    SetText("tbxCompZipCode", "");
    controls_["lblDGeoCode"].caption.clear();
    controls_["lblDCompCounty"].caption.clear();
    SetToggle("tbtnTaxAllStates", true);
    p.tax_all_states = 'Y';
    SetToggle("tbtnUseJuris", false);
    p.use_jurisdiction = 'N';
    SetToggle("tbtnUseErrorFile", false);
    p.use_error_file = 'N';
    SetToggle("tbtnUseAuditFile", true);
    p.use_audit_file = 'N';
    SetVisible("btnVerifyCompany", true);
    SetText("tbxAuditFile", "");
    // The company section starts unverified, unlike the addresses, which ClearSection marks as
    // verified.
    s.gbCompVerified = false;
  }
  for (const SectionControls* c : kAddressSections) {
    if (section == c->code || all) ClearSection(c->code);
  }
}

// The section must be one that ControlsOf knows, as the result is dereferenced at once.
// ClearScreen meets this by taking its codes from kAddressSections.
void NexusForm::ClearSection(int16_t section) {
  const SectionControls& c = *ControlsOf(section);
  AddressFields fields = SectionFields(shell().gCurrentProfile, section);
  SetToggle(c.same_as_company, false);
  SetToggle(c.place_of_business, false);
  if (section != kSectionShipFrom) fields.place_of_business.Set(" ");
  controls_[c.states].text.clear();
  SetText(c.states_overlay, "");
  fields.state.Set("");
  SetText(c.city, "");
  SetText(c.zip, "");
  controls_[c.geo].caption.clear();
  controls_[c.county_name].caption.clear();
  SetText(c.state_code, "");
  SetText(c.county_code, "");
  SetVisible(c.verify, true);
  // An empty address has nothing to check, so it must not hold up AllSectionsVerified.
  Verified(section) = true;
}

// Switches one section between its two forms: captions, length limits, and which of the geo code,
// province and city controls can be used. An unknown section changes nothing.
void NexusForm::SetCountryCaptions(bool is_canada, int16_t section) {
  const SectionControls* c = ControlsOf(section);
  if (!c) return;
  const bool company = section == kSectionCompany;
  // One flag serves the whole form, so it describes the section switched last. Loops over several
  // sections should pass the same value, as NewCommand does.
  bCanadian = is_canada;
  Control& state_caption = controls_[c->state_caption];
  state_caption.caption = is_canada ? "Country" : "State";
  if (company) state_caption.left_aligned = is_canada;
  Control& zip_caption = controls_[c->zip_caption];
  zip_caption.left_aligned = is_canada;
  zip_caption.caption = is_canada ? "Postal Code" : "ZIP Code";
  Control& zip = controls_[c->zip];
  // A Canadian postal code has six characters without its space, a ZIP code five. Going to the
  // United States form also empties the box, since a six-character code would not fit the new
  // limit.
  zip.max_length = is_canada ? 6 : 5;
  if (!is_canada) zip.text.clear();
  SetVisible(c->geo_caption, !is_canada);
  SetVisible(c->geo, !is_canada);
  Control& county_caption = controls_[c->county_caption];
  county_caption.caption = is_canada ? "Province" : "County";
  if (company) county_caption.left_aligned = is_canada;
  if (is_canada) {
    Control& provinces = controls_[c->provinces];
    // Index 0 exists only in a filled list, hence the test.
    if (!provinces.items.empty()) Choose(c->provinces, 0);
    provinces.visible = true;
  } else {
    SetVisible(c->provinces, false);
  }
  SetVisible(c->provinces_overlay, is_canada);
  SetEnabled(c->city_caption, !is_canada);
  SetEnabled(c->city, !is_canada);
  Control& county_code = controls_[c->county_code];
  // For Canada the box takes a province code of two characters that may be typed. For the United
  // States it shows a county code of three that may not.
  county_code.read_only = !is_canada;
  county_code.max_length = is_canada ? 2 : 3;
}

// Tells whether there is a state nexus to delete. A table freshly filled by WriteStateNexus holds
// "00" in each row and gives false, as does an empty table; one row with another nonblank code is
// enough for true.
bool NexusForm::HasStateNexus() const {
  // A state without a stored record reads as blanks: it has no nexus to delete.
  for (const StateNexusEntry& entry : arrStateNexus) {
    if (entry.NexusCode != "00" && entry.NexusCode != "  ") return true;
  }
  return false;
}

}  // namespace nexus
