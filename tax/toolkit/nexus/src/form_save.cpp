// Checking a section before it is verified, saving the company profile record, and starting and
// abandoning a new one; the state nexus records a new company master starts with.
#include <cstring>
#include <optional>
#include <utility>

#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"

namespace nexus {
namespace {

using shell::kCrLf;
using taxdata::merchant_profile;

// The key constants select which stored key ReadProfile searches by. This one finds the record
// itself before an update and is the last of the duplicate tests.
constexpr int kKeyAll = 0;
constexpr int kKeyCompanyLocation = 4;
constexpr int kKeyMasterCompany = 5;

// The state test reads state_box, but the focus goes to state_focus, the overlay of the state
// list. The last member completes the message text.
struct SectionCheckTexts {
  int16_t section;
  const char* state_box;
  const char* state_focus;
  const char* city_focus;
  const char* where;
};
const SectionCheckTexts kAddressChecks[] = {
    {kSectionShipFrom, "tbxSFStateCode", "tbxcbxSFStates", "tbxSFCity", "ship from"},
    {kSectionOrigin, "tbxPOOStateCode", "tbxcbxPOOStates", "tbxPOOCity", "POO"},
    {kSectionAcceptance, "tbxPOAStateCode", "tbxcbxPOAStates", "tbxPOACity", "POA"},
};

}  // namespace

// Checks only the section in giVerifySection and stops at the first failure. The text goes to
// ErrorMessage and the control to focus_, where TakeFocus picks it up; no box is shown here. A
// section code that matches nothing passes.
shell::Status NexusForm::ValidateSection() {
  shell::ShellState& s = shell();
  iMsgStyle = kStyleStop;
  s.ErrorMessage.clear();
  platform::BusyMark busy(owner_);
  merchant_profile& p = s.gCurrentProfile;
  // Stores the message, and the focus if one is given, and returns the failure status so that each
  // check can end in a single return.
  const auto fail = [&](const std::string& text, const char* focus) {
    s.ErrorMessage = text;
    if (focus) focus_ = focus;
    return shell::kFailure;
  };
  if (s.giVerifySection == kSectionCompany) {
    if (p.master_flag != 'N' && p.master_flag != 'Y')
      return fail("Company master indicator must be Yes or No.", "tbtnCompMaster");
    if (FieldOf(p.company_id).Blank()) return fail("Company ID can not be blank.", "tbxCompID");
    if (FieldOf(p.business_location).Blank()) return fail("Business location can not be blank.", "tbxBusLocID");
    // The field is trimmed first because padding blanks would keep it from matching the reserved
    // word.
    if (Trimmed(FieldOf(p.business_location).View()) == "DEFAULT")
      return fail(std::string("DEFAULT is a reserved LEVRANT Business location ID.") + kCrLf +
                      "Select a different Business location.",
                  "tbxBusLocID");
    // Both the record and the box must hold a state, as the two are stored separately and could
    // differ.
    if (FieldOf(p.state).Blank() || controls_["tbxCompStateCode"].text.empty())
      return fail("Company state code can not be blank.", "cbxCompStates");
    // A shown record whose key is unchanged is skipped, since the lookup would find that very
    // record and report it as its own duplicate. The blank checks come first so that the lookups
    // work with a filled key.
    if ((iScreenMode == kModeNew || (iScreenMode == kModeShown && bKeyChanged)) && !DuplicateChecks())
      return shell::kFailure;
    // Either the city or the ZIP code is enough. A state equal to kUnverifiedStateCode needs
    // neither.
    if (FieldOf(p.state).View() != kUnverifiedStateCode && FieldOf(p.city).Blank() && FieldOf(p.zip_code).Blank())
      return fail("City name and/or Zip Code are required for calling Postiva.", "tbxCompCity");
    if (p.use_audit_file == 'Y' && FieldOf(p.audit_file_name).Blank())
      return fail("Audit file name is required when audit file option is selected.", "tbxAuditFile");
    return shell::kSuccess;
  }
  for (const SectionCheckTexts& check : kAddressChecks) {
    if (check.section != s.giVerifySection) continue;
    const AddressFields a = SectionFields(p, check.section);
    if (a.state.Blank() || controls_[check.state_box].text.empty())
      return fail(std::string("Statecode required for verifying ") + check.where + " address.", check.state_focus);
    // Same rule as for the company: one of the two is enough, and kUnverifiedStateCode is exempt.
    if (a.state.View() != kUnverifiedStateCode && a.city.Blank() && a.zip.Blank())
      return fail(std::string("City and/or ZIP Code required for verifying ") + check.where + " address.",
                  check.city_focus);
  }
  return shell::kSuccess;
}

// Returns true when the key is free and the file closed properly. Otherwise ErrorMessage tells
// why. It also has a side effect: for a record that is not a master it sets tax_all_states.
bool NexusForm::DuplicateChecks() {
  shell::ShellState& s = shell();
  if (NexbaseMissing()) return false;
  OpenDatabase database(store_, 'o');
  if (!database.opened()) {
    s.ErrorMessage = std::string("Unable to open company profile file:") + kCrLf + NexbaseText();
    return false;
  }
  merchant_profile& p = s.gCurrentProfile;
  // Works on a copy, because ReadProfile fills the record it is given and would otherwise
  // overwrite the user's entries. A failed read counts as not found, just like the end of the
  // file.
  const auto found = [&](char master, int key) {
    merchant_profile record = p;
    record.master_flag = master;
    bool end = false;
    return store_.ReadProfile(record, false, 0, end, key) && !end;
  };
  const char* duplicate = nullptr;
  // The first match decides the message. The master lookup is made for masters only; the two other
  // lookups use the record's own master flag.
  if (p.master_flag == 'Y' && found('Y', kKeyMasterCompany)) {
    duplicate = "This company master record already exists !";
  } else if (found(p.master_flag, kKeyCompanyLocation)) {
    duplicate = "This business location already exists for this company master !";
  } else if (found(p.master_flag, kKeyAll)) {
    duplicate = "This company master and business location already exist for this state !";
  }
  if (duplicate) {
    s.ErrorMessage = duplicate;
    CloseProfileFile(database);
    return false;
  }
  if (p.master_flag == 'N') {
    // A new business location follows its company master's choice.
    merchant_profile master = p;
    master.master_flag = 'Y';
    bool end = false;
    const bool read = store_.ReadProfile(master, false, 0, end, kKeyMasterCompany) && !end;
    // The company IDs are compared before the flag is taken over. If the company master has 'N',
    // the new location gets 'N'; if no master is read or the IDs differ, it gets 'Y'.
    p.tax_all_states = read && std::memcmp(master.company_id, p.company_id, sizeof p.company_id) == 0
                           ? master.tax_all_states
                           : 'Y';
  }
  // A close failure counts against the check even when no duplicate was found; CloseProfileFile
  // has then set the message.
  return CloseProfileFile(database) == shell::kSuccess;
}

// Adds or updates the profile according to iScreenMode and shows no box. After a failure the text
// is in ErrorMessage and the style in iMsgStyle for the caller. iScreenMode is left at new after
// an add, and SaveCommand uses that before it moves on to shown.
shell::Status NexusForm::SaveProfile() {
  shell::ShellState& s = shell();
  platform::BusyMark busy(owner_);
  iMsgStyle = kStyleStop;
  if (NexbaseMissing()) return shell::kFailure;
  OpenDatabase database(store_, 't');
  if (!database.opened()) {
    s.ErrorMessage = std::string("Unable to open Domica data files: ") + kCrLf + NexbaseText();
    return shell::kFailure;
  }
  s.ErrorMessage.clear();
  shell::Status result = shell::kSuccess;
  // A record whose key was changed is stored as a new one; the old one stays.
  if (iScreenMode == kModeShown && bKeyChanged) iScreenMode = kModeNew;
  merchant_profile& p = s.gCurrentProfile;
  if (iScreenMode == kModeNew) {
    if (!store_.AddProfile(p)) {
      s.ErrorMessage = std::string("Unable to add company profile record: ") + kCrLf + NexbaseText();
      result = shell::kFailure;
    } else {
      s.NexusFilesUpdated = 1;
      // Only a company master gets state nexus records, and only once its own record is stored.
      // The value true says that the files are already open, so the same database is used and
      // stays open until the close below.
      if (p.master_flag == 'Y') result = WriteStateNexus(iScreenMode, true);
    }
  } else if (iScreenMode == kModeShown) {
    // The stored record is looked up through a copy, so the user's edits in p are not overwritten
    // before UpdateProfile writes them.
    merchant_profile key = p;
    bool end = false;
    if (!store_.ReadProfile(key, false, 0, end, kKeyAll) || end) {
      s.ErrorMessage = std::string("Unable to find company record for update:") + kCrLf + NexbaseText();
      result = shell::kFailure;
    } else if (!store_.UpdateProfile(p, true, end)) {
      s.ErrorMessage = std::string("Unable to update company record:") + kCrLf + NexbaseText();
      result = shell::kFailure;
    } else {
      s.NexusFilesUpdated = 1;
    }
  }
  // The close runs after a failed write too. Its message is put behind the earlier one, so the
  // first cause stays readable.
  if (!database.Close()) {
    const std::string failure = std::string("Unable to close Domica data files: ") + kCrLf + NexbaseText();
    s.ErrorMessage = s.ErrorMessage.empty() ? failure : s.ErrorMessage + kCrLf + failure;
    result = shell::kFailure;
  }
  if (result == shell::kFailure) iMsgStyle = kStyleStop;
  return result;
}

// In new mode creates one record for each state; in shown mode passes the work to
// RewriteStateNexus. With files_open true the caller owns the database and closes it; otherwise
// this method opens and closes its own.
shell::Status NexusForm::WriteStateNexus(int16_t /*mode*/, bool files_open) {
  shell::ShellState& s = shell();
  platform::BusyMark busy(owner_);
  iMsgStyle = kStyleStop;
  // Stays empty when the caller has the files open, which is how the end of the method knows
  // whether there is anything to close.
  std::optional<OpenDatabase> database;
  if (!files_open) {
    if (NexbaseMissing()) return shell::kFailure;
    database.emplace(store_, 't');
    if (!database->opened()) {
      s.ErrorMessage = std::string("Unable to open Domica data files:") + kCrLf + NexbaseText();
      return shell::kFailure;
    }
  }
  s.ErrorMessage.clear();
  shell::Status result = shell::kSuccess;
  if (iScreenMode == kModeNew) {
    const merchant_profile& p = s.gCurrentProfile;
    for (std::size_t i = 0; i < s.StateTable.size(); ++i) {
      const shell::StateEntry& entry = s.StateTable[i];
      // Row i of arrStateNexus belongs to entry i of StateTable. The list grows as needed and
      // existing rows are overwritten in place.
      if (arrStateNexus.size() <= i) arrStateNexus.resize(i + 1);
      StateNexusEntry& row = arrStateNexus[i];
      row.Marked = 0;
      row.StateCode = entry.NumCode.str();
      row.StateAlpha = entry.AlphaCode.str();
      row.NexusCode = "00";
      taxdata::stnexus record;
      // The record fields have a fixed width and no terminator, so sizeof of the target sets the
      // number of bytes; the source must be at least that wide.
      std::memcpy(record.company_id, p.company_id, sizeof record.company_id);
      std::memcpy(record.state, entry.NumCode.data(), sizeof record.state);
      std::memcpy(record.business_location, p.business_location, sizeof record.business_location);
      // Two characters without the closing null. HasStateNexus reads "00" as no nexus, so a new
      // master starts with none.
      std::memcpy(record.nexus_type, "00", 2);
      if (!store_.AddStateNexus(record)) {
        s.ErrorMessage = std::string("Unable to add state nexus record(s): ") + kCrLf + NexbaseText();
        result = shell::kFailure;
        // Stops at the first failure. Records added earlier in the loop stay as they are, and the
        // status tells the caller that the set is incomplete.
        break;
      }
      s.NexusFilesUpdated = 1;
    }
  } else if (iScreenMode == kModeShown) {
    result = RewriteStateNexus();
  }
  if (database && !database->Close()) {
    const std::string failure = std::string("Unable to close Domica data files: ") + kCrLf + NexbaseText();
    s.ErrorMessage = s.ErrorMessage.empty() ? failure : s.ErrorMessage + kCrLf + failure;
    result = shell::kFailure;
  }
  return result;
}

// Returns true when all four flags are set. The heading is written to the report in either case,
// so the text is useful only after false.
bool NexusForm::AllSectionsVerified(std::string& report) const {
  const shell::ShellState& s = host_.state();
  report = std::string("Data not verified.") + kCrLf;
  const std::pair<bool, const char*> labels[] = {{s.gbCompVerified, "Company data "},
                                                 {s.gbSFVerified, "Ship from data "},
                                                 {s.gbPOOVerified, "POO data "},
                                                 {s.gbPOAVerified, "POA data "}};
  bool any = false;
  for (std::size_t i = 0; i < std::size(labels); ++i) {
    if (labels[i].first) continue;
    report += labels[i].second;
    // A line break follows the first name listed, unless that name is the company. With only ship
    // from and POO open, the report has the heading, "Ship from data " and "POO data " on three
    // lines; with the company open too, all the names share the second line.
    if (!any && i > 0) report += kCrLf;
    any = true;
  }
  return !any;
}

// On a nexus page the work goes to SaveNexusPage. On the profile page a true result means that the
// record was stored, and ExitCommand depends on that to keep the window open after a failure.
bool NexusForm::SaveCommand() {
  shell::ShellState& s = shell();
  if (iCurrentScreen != kPageProfile) return SaveNexusPage();
  std::string report;
  if (!AllSectionsVerified(report)) {
    s.ErrorMessage = report;
    iMsgStyle = kStyleStop;
    Box(s.ErrorMessage, iMsgStyle);
    return false;
  }
  if (SaveProfile() == shell::kFailure) {
    Box(s.ErrorMessage, iMsgStyle);
    return false;
  }
  s.ErrorMessage = "Company profile record saved.";
  bool open_nexus = false;
  // Has to be decided before SetState below, which replaces the new mode with shown. A record
  // stored under a changed key also counts as new here, because SaveProfile switched the mode.
  if (iScreenMode == kModeNew && s.gCurrentProfile.master_flag == 'Y' && controls_["tbtnTaxAllStates"].value == 0) {
    open_nexus = Box(std::string("You have chosen to include nexus. ") + kCrLf + "Do you want to add nexus now ?",
                     kStyleYesNo) == platform::IDYES;
  }
  // Comes before the click on btnNexus, since this call enables the button for a master that does
  // not tax all states.
  SetState(kModeShown);
  bKeyChanged = false;
  // Cleared before the nexus page opens, because the state nexus page enables Save according to
  // this flag.
  s.RecordChanged = false;
  if (open_nexus) Click("btnNexus");
  Box("Company profile record saved.", kStyleInformation);
  return true;
}

// Starts an empty record after offering to save the current one. A No drops the edits; a Yes that
// cannot be carried out returns early and leaves the current record untouched on the screen.
void NexusForm::NewCommand() {
  shell::ShellState& s = shell();
  if (s.RecordChanged) {
    const int answer = Box(std::string("The current record has changed. ") + kCrLf +
                               "Save changes before creating new record ?",
                           kStyleYesNo);
    if (answer == platform::IDYES) {
      // As Save: every section verified and the record stored, or the user stays on it.
      std::string report;
      if (!AllSectionsVerified(report)) {
        s.ErrorMessage = report;
        Box(report, kStyleStop);
        return;
      }
      if (SaveProfile() == shell::kFailure) {
        Box(s.ErrorMessage, iMsgStyle);
        return;
      }
      Box("Company profile record saved.", kStyleInformation);
    }
  }
  ClearProfile(s.gCurrentProfile, kSectionAll);
  ClearProfile(recProfile, kSectionAll);
  s.giVerifySection = kSectionCompany;
  // Holds back the control handlers while captions, lists and boxes are reset, so the clearing is
  // not taken for edits to the new record.
  s.LoadingControls = true;
  // The previous record may have had Canadian sections. All four go back to the United States
  // form, which also leaves bCanadian false.
  for (int16_t section : {kSectionCompany, kSectionOrigin, kSectionAcceptance, kSectionShipFrom})
    SetCountryCaptions(false, section);
  ClearScreen(kSectionAll);
  SetScreenEnabled(true, kSectionCompany);
  s.LoadingControls = false;
  // Follows ClearScreen because it sets the toggles and verified flags a new record starts with.
  // It raises and releases LoadingControls itself.
  SetState(kModeNew);
  focus_ = "tbxCompID";
}

// Any answer but Yes returns with the entries intact. Otherwise the form goes back to idle with an
// empty profile.
void NexusForm::CancelNewCommand() {
  shell::ShellState& s = shell();
  if (Box("Are you sure you want to cancel this new record ?", kStyleYesNo) != platform::IDYES) return;
  s.giVerifySection = kSectionCompany;
  s.LoadingControls = true;
  for (int16_t section : {kSectionCompany, kSectionOrigin, kSectionAcceptance, kSectionShipFrom})
    SetCountryCaptions(false, section);
  ClearScreen(kSectionAll);
  SetScreenEnabled(false, kSectionAll);
  SetState(kModeIdle);
  // Done while LoadingControls is still set, so the handlers stay quiet until the record and the
  // screen are both empty.
  ClearProfile(s.gCurrentProfile, kSectionAll);
  s.LoadingControls = false;
  s.RecordChanged = false;
}

}  // namespace nexus
