// The tax options of the company section: Tax all States, which clears the company's nexus after
// asking, and the plain options Use Jurisdiction and Use Error File.
#include "nexus/nexus_form.h"

namespace nexus {

void NexusForm::TaxAllStatesClicked(int value) {
  shell::ShellState& s = shell();
  if (s.LoadingControls) return;
  taxdata::merchant_profile& p = s.gCurrentProfile;
  if (value == 0) {
    SetToggle("tbtnTaxAllStates", false);
    p.tax_all_states = 'N';
    bCompanyChanged = true;
    s.RecordChanged = true;
    EnableSave(true);
    // The nexus pages open for what is stored, once this is saved.
    SetEnabled("btnNexus", false);
    SetEnabled("FilesubmnuNexus", false);
    return;
  }
  if (value != 1) return;
  const auto take_back = [&] {
    p.tax_all_states = 'N';
    s.LoadingControls = true;
    SetToggle("tbtnTaxAllStates", false);
    s.LoadingControls = false;
  };
  if (iScreenMode == kModeShown && bKeyChanged) {
    // A changed key makes a new record: the stored one's nexus is not this record's.
    s.LoadingControls = true;
    SetToggle("tbtnTaxAllStates", true);
    p.tax_all_states = 'Y';
    s.LoadingControls = false;
    return;
  }
  bool stored_nexus = false;
  if (iScreenMode == kModeShown) {
    platform::BusyMark busy(owner_);
    if (ReadStateNexus(false, &stored_nexus) != shell::kSuccess) stored_nexus = false;
  }
  if (stored_nexus) {
    const int answer = Box(std::string("Nexus records exist for this company. ") + shell::kCrLf +
                               "Changing tax all states to Yes will delete them." + shell::kCrLf +
                               "Delete ALL nexus records for this company ?",
                           kStyleYesNo);
    if (answer != platform::IDYES) return take_back();
    const shell::Status deleted = DeleteStateNexus(3, false);
    Box(s.ErrorMessage, iMsgStyle);
    // Records may remain after a failure: the company still taxes by its nexus.
    if (deleted == shell::kFailure) return take_back();
  }
  bCompanyChanged = true;
  s.RecordChanged = true;
  EnableSave(true);
  SetToggle("tbtnTaxAllStates", true);
  p.tax_all_states = 'Y';
  SetEnabled("FilesubmnuNexus", false);
  SetEnabled("btnNexus", false);
}

void NexusForm::PlainOptionClicked(std::string_view name, int value) {
  shell::ShellState& s = shell();
  if (s.LoadingControls) return;
  char& field = name == "tbtnUseJuris" ? s.gCurrentProfile.use_jurisdiction : s.gCurrentProfile.use_error_file;
  if (value == 0 || value == 1) {
    SetToggle(name, value == 1);
    field = value == 1 ? 'Y' : 'N';
  }
  // An option, not the address: the verification stands.
  bCompanyChanged = true;
  s.RecordChanged = true;
  if (s.gbCompVerified) EnableSave(true);
}

}  // namespace nexus
