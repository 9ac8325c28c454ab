// The nexus form's events by control name, and the handlers of the identity fields, the toggles,
// the state, province and service indicator lists and the city and ZIP boxes.
#include <cstring>

#include "nexus/section_controls.h"
#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"
#include "nexus/state_conversion.h"
#include "shell/help_topics.h"

namespace nexus {
namespace {

// Finds the section whose control in the given role has this name, or null. One handler can so
// serve all sections. Each section needs a non-null string in every role looked up, since
// comparing a string_view with a null pointer is undefined.
const SectionControls* SectionWith(std::string_view name, const char* SectionControls::*role) {
  for (const SectionControls* c : kAllSections) {
    if (name == c->*role) return c;
  }
  return nullptr;
}

// Names the boxes whose typed letters are raised to capitals: the identity boxes, the search box,
// and the city and ZIP boxes of the sections.
bool UpperCased(std::string_view name) {
  for (const char* box : {"tbxCompID", "tbxBusLocID", "tbxBusDivision", "tbxCostCenter", "tbxEnterCompID"}) {
    if (name == box) return true;
  }
  return SectionWith(name, &SectionControls::city) || SectionWith(name, &SectionControls::zip);
}

}  // namespace

// Sends a click to its command by control name. The nexus pages are asked first, and a name they
// handle goes no further.
void NexusForm::Click(std::string_view name) {
  NoteEvent(name);
  if (NexusPageClick(name)) return;  // the state and local nexus pages' own commands
  if (name == "btnSave" || name == "FilesubmnuSave") {
    SaveCommand();
  } else if (name == "btnNew") {
    NewCommand();
  } else if (name == "btnCancelNew") {
    CancelNewCommand();
  } else if (name == "FilesubmnuNew") {
    Control& item = controls_["FilesubmnuNew"];
    // The menu item serves both commands, and its caption records which one is due. The caption is
    // switched before the command runs.
    if (item.caption == "&New") {
      item.caption = "&Cancel";
      NewCommand();
    } else if (item.caption == "&Cancel") {
      item.caption = "&New";
      CancelNewCommand();
    }
  } else if (name == "btnSearch" || name == "FilesubmnuSearch") {
    SearchCommand();
  } else if (name == "btnSearchSelect") {
    SelectCommand();
  } else if (name == "btnCancelSearch") {
    CancelSearchCommand();
  } else if (name == "btnExit" || name == "FilesubmnuExit") {
    ExitCommand();
  } else if (name == "btnHelp" || name == "mnuHelpOptTopics") {
    shell::ShowHelpTopics(shell());
  } else if (name == "btnNexReport") {
    ReportCommand();
  } else if (name == "btnFileUtilities") {
    FileUtilitiesCommand();
  } else if (name == "btnVerifyCompany") {
    // Tested before the lookup of section verify buttons, because the company has its own command,
    // which also offers the copy to the other sections.
    VerifyCompanyCommand();
  } else if (const SectionControls* c = SectionWith(name, &SectionControls::verify)) {
    VerifySectionCommand(c->code);
  } else if (const SectionControls* c = SectionWith(name, &SectionControls::county_code)) {
    CountyCodeClicked(c->code);
  }
  // Every other control (the "City" caption among them) does nothing on a click.
}

// Stores a toggle's new value and runs its handler, but only on a real change. Code that must run
// a handler for a toggle already at that value has to call the handler itself, as AskSameAsCompany
// does.
void NexusForm::SetValue(std::string_view name, int value) {
  NoteEvent(name);
  Control& toggle = controls_[name];
  if (toggle.value == value) return;
  toggle.value = value;
  if (name == "tbtnCompMaster") return CompanyMasterClicked(value);
  if (name == "tbtnUseAuditFile") return UseAuditFileClicked(value);
  if (name == "tbtnTaxAllStates") return TaxAllStatesClicked(value);
  if (name == "tbtnUseJuris" || name == "tbtnUseErrorFile") return PlainOptionClicked(name, value);
  if (const SectionControls* c = SectionWith(name, &SectionControls::same_as_company))
    return SameAsCompanyClicked(c->code, value);
  if (const SectionControls* c = SectionWith(name, &SectionControls::place_of_business))
    return PlaceOfBusinessClicked(c->code, value);
}

// Sends a list choice to its handler. The search list has no record behind it, so its choice is
// only stored, and a position outside the list gives an empty text.
void NexusForm::Choose(std::string_view name, int position) {
  NoteEvent(name);
  if (name == "cbxSearchDisplay") {
    Control& list = controls_[name];
    list.value = position;
    list.text = position >= 0 && position < static_cast<int>(list.items.size()) ? list.items[position] : "";
    return;
  }
  if (const SectionControls* c = SectionWith(name, &SectionControls::states)) return ChooseState(c->code, position);
  if (const SectionControls* c = SectionWith(name, &SectionControls::provinces))
    return ChooseProvince(c->code, position);
  if (const SectionControls* c = SectionWith(name, &SectionControls::service))
    return ChooseServiceIndicator(c->code, position);
}

// Puts typed text into a box, cut to the box's length, and passes a real change on to the record.
// With a limit of 5, "ABCDEFG" becomes "ABCDE"; a limit of 0 means none.
void NexusForm::Edit(std::string_view name, const std::string& text) {
  NoteEvent(name);
  Control& box = controls_[name];
  const std::string before = box.text;
  box.text = box.max_length > 0 && static_cast<int>(text.size()) > box.max_length ? text.substr(0, box.max_length)
                                                                                 : text;
  if (name == "tbxEnterCompID") {
    // These run also while the screen is being filled.
    bSearchTyped = !box.text.empty();
    controls_["btnSearchSelect"].caption = bSearchTyped ? "&Search" : "&Select";
    return;
  }
  // Compared after the cut, so typing past the limit of a full box is no change and does not cost
  // the verification. While the screen is being filled the box has its new text, but the record is
  // left alone.
  if (before == box.text || shell().LoadingControls) return;
  if (name == "tbxCompID" || name == "tbxBusLocID" || name == "tbxBusDivision" || name == "tbxCostCenter")
    return EditIdentity(name, box.text);
  if (name == "tbxAuditFile") {
    FieldOf(shell().gCurrentProfile.audit_file_name).Set(box.text);
    return MarkSectionChanged(kSectionCompany);
  }
  if (const SectionControls* c = SectionWith(name, &SectionControls::city)) return EditCity(c->code, box.text);
  if (const SectionControls* c = SectionWith(name, &SectionControls::zip)) return EditZip(c->code, box.text);
}

// Returns the character the box is to take, possibly changed; 0 swallows the key.
char NexusForm::KeyPress(std::string_view name, char key) {
  if (const SectionControls* c = SectionWith(name, &SectionControls::state_code))
    return StateCodeKeyPress(c->code, key);
  if (const SectionControls* c = SectionWith(name, &SectionControls::county_code))
    return CountyCodeKeyPress(c->code, key);
  // Small and capital ASCII letters lie 32 apart, so 'a' (97) becomes 'A' (65). Other characters
  // pass unchanged.
  if (UpperCased(name) && key >= 'a' && key <= 'z') return static_cast<char>(key - 32);
  // The address lists change only by choosing an item; the company's list takes keys.
  if (name == "cbxSFStates" || name == "cbxPOOStates" || name == "cbxPOAStates") return 0;
  if (name == "cbxSearchDisplay" && key == '\r') {
    SelectCommand();
    return 0;
  }
  return key;
}

void NexusForm::LostFocus(std::string_view name) {
  if (const SectionControls* c = SectionWith(name, &SectionControls::state_code)) return StateCodeLostFocus(c->code);
  if (const SectionControls* c = SectionWith(name, &SectionControls::county_code))
    return CountyCodeLostFocus(c->code);
  if (name == "tbxEnterCompID") {
    controls_["btnSearchSelect"].caption = "&Select";
    return;
  }
  if (name == "tbxCompID" || name == "tbxBusLocID" || name == "tbxBusDivision" || name == "tbxCostCenter") {
    // Leading blanks are dropped when the user leaves an identity box, so "  AB" becomes "AB" and
    // a box of blanks becomes empty. Going through Edit brings the record into line, and text
    // without leading blanks counts as no change there.
    const std::string& text = controls_[name].text;
    const std::size_t first = text.find_first_not_of(' ');
    Edit(name, first == std::string::npos ? std::string() : text.substr(first));
  }
}

// Company ID and business location cost the company its verification, and on a shown record they
// also count as a change of key. Division and cost center do neither.
void NexusForm::EditIdentity(std::string_view name, const std::string& text) {
  shell::ShellState& s = shell();
  taxdata::merchant_profile& p = s.gCurrentProfile;
  s.RecordChanged = true;
  if (name == "tbxCompID" || name == "tbxBusLocID") {
    if (name == "tbxCompID") {
      // The record gets the ID without leading blanks at once, while the box keeps them until it
      // loses the focus.
      const std::size_t first = text.find_first_not_of(' ');
      FieldOf(p.company_id).Set(first == std::string::npos ? std::string() : text.substr(first));
    } else {
      FieldOf(p.business_location).Set(text);
    }
    s.gbCompVerified = false;
    SetVisible("btnVerifyCompany", true);
    if (iScreenMode == kModeShown) bKeyChanged = true;
    return;
  }
  (name == "tbxBusDivision" ? FieldOf(p.division) : FieldOf(p.cost_center)).Set(text);
  // A plain edit keeps the verification.
  if (s.gbCompVerified) EnableSave(true);
}

// Changes the master flag and resets the tax all states option that depends on it. The company has
// to be verified again afterwards.
void NexusForm::CompanyMasterClicked(int value) {
  shell::ShellState& s = shell();
  if (s.LoadingControls) return;
  taxdata::merchant_profile& p = s.gCurrentProfile;
  s.RecordChanged = true;
  s.gbCompVerified = false;
  SetVisible("btnVerifyCompany", true);
  if (iScreenMode == kModeShown) bKeyChanged = true;
  if (value == 0 || value == 1) {
    SetToggle("tbtnCompMaster", value == 1);
    p.master_flag = value == 1 ? 'Y' : 'N';
    // Held while the dependent toggle is set, so that handlers which test it do not take the
    // change for a click by the user.
    s.LoadingControls = true;
    SetToggle("tbtnTaxAllStates", true);
    p.tax_all_states = 'Y';
    SetEnabled("tbtnTaxAllStates", value == 1);
    s.LoadingControls = false;
  }
  // For a shown record this overrides the values set just above. Turning the master flag off first
  // gives tax_all_states 'Y' and then 'N' here, with the toggle off and the nexus commands
  // disabled.
  if (iScreenMode == kModeShown) {
    s.LoadingControls = true;
    if (p.master_flag == 'N') {
      p.tax_all_states = 'N';
      SetToggle("tbtnTaxAllStates", false);
      SetEnabled("tbtnTaxAllStates", false);
      SetEnabled("btnNexus", false);
      SetEnabled("FilesubmnuNexus", false);
    } else {
      p.tax_all_states = 'Y';
      SetToggle("tbtnTaxAllStates", true);
      SetEnabled("tbtnTaxAllStates", true);
      SetEnabled("FilesubmnuNexus", true);
    }
    s.LoadingControls = false;
  }
  focus_ = "tbxCompID";
}

// Switches the audit file on or off in the record and on the screen. Either way the company must
// be verified again.
void NexusForm::UseAuditFileClicked(int value) {
  shell::ShellState& s = shell();
  if (s.LoadingControls) return;
  taxdata::merchant_profile& p = s.gCurrentProfile;
  bCompanyChanged = true;
  s.RecordChanged = true;
  s.gbCompVerified = false;
  SetVisible("btnVerifyCompany", true);
  SetToggle("tbtnUseAuditFile", value == 1);
  if (value == 1) {
    p.use_audit_file = 'Y';
    SetEnabled("tbxAuditFile", true);
    // A name already in the record wins; "taxaudit" is used only when that name is blank.
    const std::string_view stored = Trimmed(FieldOf(p.audit_file_name).View());
    SetText("tbxAuditFile", stored.empty() ? std::string_view("taxaudit") : stored);
    // The box shows what the record is to hold.
    FieldOf(p.audit_file_name).Set(controls_["tbxAuditFile"].text);
  } else {
    p.use_audit_file = 'N';
    SetText("tbxAuditFile", "");
    SetEnabled("tbxAuditFile", false);
  }
}

// Answers a change of a section's same as company toggle: 1 loads the company address, 0 empties
// the section. An unverified company has nothing to offer, so the toggle is put back to off with a
// message.
void NexusForm::SameAsCompanyClicked(int16_t section, int value) {
  shell::ShellState& s = shell();
  // Set before anything else because LoadCompanyAddress, reached through SameAsCompanyOn, finds
  // its target section here.
  s.giVerifySection = section;
  if (s.LoadingControls) return;
  const SectionControls& c = *ControlsOf(section);
  if (!s.gbCompVerified) {
    // Indexed by the distance from kSectionShipFrom, so the three section codes must be
    // consecutive and in this order: distance 1 gives "POO.".
    static const char* const kWhere[] = {"ship from.", "POO.", "POA."};
    s.ErrorMessage = std::string("Company address data must be verified before loading to ") +
                     kWhere[section - kSectionShipFrom];
    iMsgStyle = kStyleOk;
    Box(s.ErrorMessage, iMsgStyle);
    s.LoadingControls = true;
    SetToggle(c.same_as_company, false);
    s.LoadingControls = false;
    return;
  }
  Changed(section) = true;
  s.RecordChanged = true;
  EnableSave(true);
  SetEnabled(c.service, true);
  SetEnabled(c.place_of_business, true);
  if (value == 0) {
    SetToggle(c.same_as_company, false);
    // With the flag set the edit handlers do not write to the record while the boxes are emptied,
    // which is why ClearProfile has to empty the section's fields separately below.
    s.LoadingControls = true;
    ClearScreen(section);
    s.LoadingControls = false;
    SetCountryCaptions(false, section);
    SetScreenEnabled(false, section);
    SetEnabled(c.state_code, true);
    ClearProfile(s.gCurrentProfile, section);
    return;
  }
  SameAsCompanyOn(section);
}

// Stores the flag as "Y" or "N". It is not part of the address, so the section stays verified and
// can be saved at once.
void NexusForm::PlaceOfBusinessClicked(int16_t section, int value) {
  shell::ShellState& s = shell();
  if (s.LoadingControls) return;
  SetToggle(ControlsOf(section)->place_of_business, value == 1);
  SectionFields(s.gCurrentProfile, section).place_of_business.Set(value == 1 ? "Y" : "N");
  Changed(section) = true;
  s.RecordChanged = true;
  EnableSave(true);
}

// Marks a section as changed and in need of verification, and shows its verify button. Whether
// saving is allowed is left to the caller.
void NexusForm::MarkSectionChanged(int16_t section) {
  shell::ShellState& s = shell();
  Changed(section) = true;
  s.RecordChanged = true;
  Verified(section) = false;
  SetVisible(ControlsOf(section)->verify, true);
}

// Takes a typed city into the record. If the address was verified, the ZIP, county and geo values
// that came with the old city are dropped.
void NexusForm::EditCity(int16_t section, const std::string& text) {
  shell::ShellState& s = shell();
  const SectionControls& c = *ControlsOf(section);
  AddressFields fields = SectionFields(s.gCurrentProfile, section);
  // Written straight into the control, because SetValue would run SameAsCompanyClicked with 0 and
  // empty the section while the user is typing. The company has no such toggle to reset.
  if (section != kSectionCompany) controls_[c.same_as_company].value = 0;
  // A Canadian address keeps its province in the city field, so the typed city goes into
  // county_name. That is also why county_name is not cleared below for such an address.
  const bool canadian = fields.state.View() == kCanadaCode;
  (canadian ? fields.county_name : fields.city).Set(text);
  // For the sections other than the company, the first edit ends the verified state through
  // AfterAddressEdit, so later keystrokes no longer clear what the user has since put into the
  // other boxes.
  if (Verified(section)) {
    // What verification filled in no longer belongs to this address.
    SetText(c.zip, "");
    fields.zip.Set("");
    SetText(c.county_code, "");
    controls_[c.county_name].caption.clear();
    controls_[c.geo].caption.clear();
    if (!canadian) fields.county_name.Set("");
    fields.county_code.Set("");
    fields.geo.Set("");
  }
  AfterAddressEdit(section);
}

// The counterpart of EditCity for the ZIP box: on a verified address it drops the city and county
// that belonged to the old code.
void NexusForm::EditZip(int16_t section, const std::string& text) {
  shell::ShellState& s = shell();
  const SectionControls& c = *ControlsOf(section);
  AddressFields fields = SectionFields(s.gCurrentProfile, section);
  if (section != kSectionCompany) controls_[c.same_as_company].value = 0;
  const bool canadian = fields.state.View() == kCanadaCode;
  if (canadian) {
    // Splits a Canadian postal code over two fields: "K1A0B1" gives zip "K1A0B" and geo "1". While
    // five or fewer characters are typed, geo is empty.
    fields.zip.Set(text.substr(0, 5));
    fields.geo.Set(text.size() > 5 ? text.substr(5, 1) : std::string());
  } else {
    fields.zip.Set(text);
  }
  if (Verified(section)) {
    SetText(c.city, "");
    if (!canadian) fields.city.Set("");
    SetText(c.county_code, "");
    controls_[c.county_name].caption.clear();
    controls_[c.geo].caption.clear();
    // For a Canadian address these two fields hold the typed city and the sixth character of the
    // postal code just stored, so they must survive.
    if (!canadian) {
      fields.county_name.Set("");
      fields.geo.Set("");
    }
    fields.county_code.Set("");
  }
  AfterAddressEdit(section);
}

// The common end of a city or ZIP edit. The company merely loses its verification and shows its
// button, whereas the other sections may be saved straight after an edit.
void NexusForm::AfterAddressEdit(int16_t section) {
  shell::ShellState& s = shell();
  const SectionControls& c = *ControlsOf(section);
  s.RecordChanged = true;
  Changed(section) = true;
  if (section == kSectionCompany) {
    s.gbCompVerified = false;
    SetVisible(c.verify, true);
    return;
  }
  EnableSave(true);
  AddressFields fields = SectionFields(s.gCurrentProfile, section);
  // Only state, city and ZIP are looked at, as these are what the user enters; a leftover service
  // indicator does not keep the section alive.
  if (fields.state.Blank() && fields.city.Blank() && fields.zip.Blank()) {
    // An emptied address needs no verification.
    Verified(section) = true;
    s.LoadingControls = true;
    ClearScreen(section);
    s.LoadingControls = false;
    SetScreenEnabled(false, section);
  } else {
    Verified(section) = false;
  }
  SetVisible(c.verify, true);
}

// Takes a state from a section's list into the code box and the overlay, and lets
// StateOverlayChanged update the record if either text changed.
void NexusForm::ChooseState(int16_t section, int position) {
  shell::ShellState& s = shell();
  const SectionControls& c = *ControlsOf(section);
  Control& list = controls_[c.states];
  // The same position is used for the list's items and for StateTable, so it must lie within both.
  const bool chosen = position >= 0 && position < static_cast<int>(list.items.size()) &&
                      position < static_cast<int>(s.StateTable.size());
  // The first state is shown before any is chosen: choosing it changes only the code box.
  const std::string overlay_before = controls_[c.states_overlay].text + "|" + controls_[c.state_code].text;
  const auto chosen_changed = [&] {
    return controls_[c.states_overlay].text + "|" + controls_[c.state_code].text != overlay_before;
  };
  if (section == kSectionCompany) {
    // This list's click runs also while the screen is filled.
    list.value = position;
    if (!chosen) return;
    list.text = list.items[position];
    SetText(c.state_code, s.StateTable[position].AlphaCode.view());
    SetText(c.states_overlay, list.text);
  } else {
    if (s.LoadingControls) return;
    list.value = position;
    s.giVerifySection = section;
    if (section == kSectionShipFrom) {
      // With the flag on, SameAsCompanyClicked returns early, so the toggle goes off without the
      // section being emptied.
      s.LoadingControls = true;
      SetToggle(c.same_as_company, false);
      s.LoadingControls = false;
    }
    SetScreenEnabled(true, section);
    if (!chosen) return;
    list.text = list.items[position];
    SetText(c.state_code, s.StateTable[position].AlphaCode.view());
    SetText(c.states_overlay, Trimmed(list.text));
    if (chosen_changed()) StateOverlayChanged(section);
    SetText(c.county_code, "");
    SectionFields(s.gCurrentProfile, section).county_code.Set("");
    if (section != kSectionShipFrom) SetValue(c.same_as_company, 0);
    return;
  }
  // The company's boxes are filled even during loading, but the record is touched only by a choice
  // made afterwards, and only if the shown state differs.
  if (!s.LoadingControls && chosen_changed()) StateOverlayChanged(section);
}

// Brings the record into line with the state now shown. The box holds the alphabetic code and the
// record the numeric one; if the conversion fails, the user gets a message and the record keeps
// its old state.
void NexusForm::StateOverlayChanged(int16_t section) {
  shell::ShellState& s = shell();
  const SectionControls& c = *ControlsOf(section);
  std::string code = controls_[c.state_code].text;
  if (ConvertStateCode(s, code, kAlphaToNumeric) != shell::kSuccess) {
    Box(s.ErrorMessage, s.MessageStyle);
    return;
  }
  SectionFields(s.gCurrentProfile, section).state.Set(code);
  if (section == kSectionCompany && iScreenMode == kModeShown) bKeyChanged = true;
  MarkSectionChanged(section);
  if (section != kSectionCompany) EnableSave(true);
  // By now code has been converted to its numeric form, which is what kCanadaCode is compared with
  // elsewhere too.
  SetCountryCaptions(code == kCanadaCode, section);
}

// Takes a province into a section's address. City and postal code belonged to the old province, so
// they are emptied.
void NexusForm::ChooseProvince(int16_t section, int position) {
  shell::ShellState& s = shell();
  const SectionControls& c = *ControlsOf(section);
  Control& list = controls_[c.provinces];
  list.value = position;
  list.text = position >= 0 && position < static_cast<int>(list.items.size()) ? list.items[position] : "";
  if (s.LoadingControls) return;
  AddressFields fields = SectionFields(s.gCurrentProfile, section);
  SetText(c.city, "");
  SetText(c.zip, "");
  // For a Canadian address this is the city, so it goes together with the city box.
  fields.county_name.Set("");
  fields.zip.Set("");
  fields.geo.Set("");
  SetText(c.provinces_overlay, list.text);
  // A Canadian address keeps the province in the city field and its code as the county code.
  fields.city.Set(list.text);
  for (const ProvinceEntry& province : arrProvinces) {
    if (province.Name == list.text) {
      SetText(c.county_code, province.Code);
      fields.county_code.Set(province.Code);
      break;
    }
  }
  // Ship From only drops the toggle, with the flag keeping its handler out.
  if (section == kSectionShipFrom) {
    s.LoadingControls = true;
    SetToggle(c.same_as_company, false);
    s.LoadingControls = false;
  } else if (section != kSectionCompany) {
    SetValue(c.same_as_company, 0);
  }
}

// Stores the indicator for the chosen service. It is taken from the item's text, not its position:
// "Service" gives 'S', "Rental" gives 'R', and anything else, an invalid position included, gives
// a blank. The address stays verified.
void NexusForm::ChooseServiceIndicator(int16_t section, int position) {
  shell::ShellState& s = shell();
  Control& list = controls_[ControlsOf(section)->service];
  list.value = position;
  list.text = position >= 0 && position < static_cast<int>(list.items.size()) ? list.items[position] : "";
  if (s.LoadingControls) return;
  const char indicator = list.text == "Service" ? 'S' : list.text == "Rental" ? 'R' : ' ';
  SectionFields(s.gCurrentProfile, section).service.Set(std::string(1, indicator));
  Changed(section) = true;
  s.RecordChanged = true;
  EnableSave(true);
}

}  // namespace nexus
