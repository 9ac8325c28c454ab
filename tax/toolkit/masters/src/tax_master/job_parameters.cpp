// The tax master job's parameter card: read at load, written by Save, Run and the closing question.
#include "masters/job_kit/job_messages.h"
#include "masters/tax_master/tax_master_form.h"
#include "shell/env_variable.h"
#include "shell/text_file.h"

namespace masters {
namespace {

// Moves the tax job's parameters between the card file, the members and the controls.
// LoadJobParameters puts the defaults on the screen first and then lays the card's values over
// them, so a missing or unreadable card can leave the defaults standing. SaveJobParameters goes
// the other way and rebuilds the state codes from the chosen list. The administration codes mode
// has no row in kCards: loading only checks that parm025 exists, and saving goes to
// SaveAdminCodeEntry. Loading and saving both end with the record unchanged, Save off and Run on,
// while setting the defaults leaves the record changed and Save on.
constexpr int kErrFileNotFound = 53;

struct CardSetup {
  int16_t mode;
  job_kit::TaxCard card;
  const char* card_file;
  const char* write_failure;
  const char* reset_question;
};

// The update card is taxupdt, but its write failure names parm020 as the users know it.
constexpr CardSetup kCards[] = {
    {kModeTaxLoad, job_kit::TaxCard::load, "parm021", "Unable to update parm021 file ! ",
     "This will set the Load Tax Master File parameters to its default values."},
    {kModeTaxUpdate, job_kit::TaxCard::update, "taxupdt", "Unable to update parm020 file ! ",
     "This will set the Update Tax Master File parameters to its default values."},
    {kModeTaxReport, job_kit::TaxCard::report, "parm022", "Unable to update parm022 file ! ",
     "This will set the Tax Master File Report parameters to its default values. "},
};

const CardSetup* SetupOf(int16_t mode) {
  for (const CardSetup& setup : kCards)
    if (setup.mode == mode) return &setup;
  return nullptr;
}

std::string CardMissing(const std::string& path) {
  return path + " does not exist." + shell::kCrLf + "It will be created when you save the current settings.";
}

}  // namespace

// kTaxCardDefaults tells the caller that the card was missing or unreadable and the defaults are
// in force; the load and report modes can go on that way. The update mode gets kNotFoundOrEmpty
// instead, because its job needs the card.
shell::Status TaxMasterForm::LoadJobParameters() {
  std::string directory;
  if (shell::GetEnvVariable(shell(), "qlttax", "QLTIN", directory, "QLTTAX.INI") != shell::kSuccess) {
    shell().MessageStyle = shell::kStyleCritical;
    return shell::kFailure;
  }
  states_.StateCount = 0;
  states_.StateCodeString.assign(static_cast<size_t>(states_.StateCodeLength), ' ');
  // A missing card is only worth an information box; the two checks for required input below raise
  // the style to critical again.
  shell().MessageStyle = shell::kStyleInformation;
  // Has to run before the card is looked for, since the early returns below rely on the defaults
  // being on the screen.
  SetDefaultParameters();

  const std::string recreated = std::string(shell::kCrLf) + "It will be recreated when you save the current settings.";
  if (mode() == kModeAdminCodes) {
    const std::string card = shell::JoinPath(directory, "parm025");
    if (!shell::PathExists(card)) {
      shell().ErrorMessage = CardMissing(card);
      return kTaxCardDefaults;
    }
  }
  const CardSetup* setup = SetupOf(mode());
  if (setup != nullptr) {
    const std::string card = shell::JoinPath(directory, setup->card_file);
    // Checked before the card, so when both are absent the user hears about newmast, without which
    // the load can't run.
    if (mode() == kModeTaxLoad && !job_kit::RequiredInputThere(shell(), directory, "newmast")) {
      shell().MessageStyle = shell::kStyleCritical;
      return shell::kNotFoundOrEmpty;
    }
    if (!shell::PathExists(card)) {
      if (mode() == kModeTaxUpdate) {
        // The update card is the update job's input too.
        shell().ErrorMessage = job_kit::RequiredInputMissing(card);
        shell().MessageStyle = shell::kStyleCritical;
        return shell::kNotFoundOrEmpty;
      }
      shell().ErrorMessage = CardMissing(card);
      return kTaxCardDefaults;
    }
    job_kit::TaxCardFields fields;
    const std::optional<bool> read = services_.cards.GetTaxCard(setup->card, fields);
    // An empty optional is a runtime error explained by why(); false, handled next, means that the
    // read itself failed.
    if (!read) return job_kit::RuntimeError(shell(), kErrFileNotFound, services_.cards.why());
    if (!*read) {
      if (mode() == kModeTaxUpdate) {
        shell().ErrorMessage = std::string("Error reading tax master update file:") + shell::kCrLf + card +
                               shell::kCrLf + services_.cards.LastIoError();
        return shell::kNotFoundOrEmpty;
      }
      shell().ErrorMessage = "Error reading " + card + recreated;
      return kTaxCardDefaults;
    }
    states_.StateCount = fields.StateCount;
    states_.StateCodeString = fields.StateCodeString;
    states_.InclExclFlag = fields.InclExclFlag;
    DupsFlag = fields.DupsFlag;
    PrintSequence = fields.PrintSequence;
  }

  // Keeps the options set below from being taken for changes by the user.
  shell().ScreenFilling = true;
  if (states_.InclExclFlag == 'E') {
    // Excluding without naming a state makes no sense, so the card is dropped for the defaults.
    // This return leaves the record marked as changed and ScreenFilling on; Load clears the latter
    // after the call.
    if (states_.StateCount == 0) {
      boxes_.Show("Invalid parameter file. The default parameters is used.", shell::kStyleInformation, JobTitle);
      SetDefaultParameters();
      return shell::kSuccess;
    }
    states_.ChooseOption(job_kit::kExcludeStates);
  } else {
    states_.ChooseOption(job_kit::kIncludeStates);
    // Any flag other than E is read as include, and a blank one becomes I, so the next save writes
    // a definite value.
    states_.InclExclFlag = 'I';
  }
  // A count of zero stands for all states. SaveJobParameters writes the same zero when all states
  // are chosen, so the choice survives the round trip.
  if (states_.StateCount > 0) {
    states_.ConvertStateCodes();
    states_.ChooseOption(job_kit::kSelectStates);
    states_.SetListsEnabled(true);
  } else {
    states_.ChooseOption(job_kit::kAllStates);
    controls_["btnAddStates"].enabled = false;
    states_.SetListsEnabled(false);
  }
  if (mode() == kModeTaxReport) {
    SetReportOption(DupsFlag == 'D' ? kDupsOnly : kAllRecords);
    // A and Z are the county and zip code orders; everything else, including the blank that Save
    // writes, means the state order.
    SetReportOption(PrintSequence == 'A' ? kByCountyCity : PrintSequence == 'Z' ? kByZipCode : kByState);
    controls_.Enable({"btnReSet", "mnuFileOptReset"}, true);
  }
  // Undoes what SetDefaultParameters did to the buttons and the changed mark: the screen now
  // agrees with the card, so there is nothing to save and the job may run.
  controls_.Enable({"mnuFileOptRun", "btnRun"}, true);
  controls_.Enable({"btnSave", "mnuFileOptSave"}, false);
  shell().RecordChanged = false;
  shell().ScreenFilling = false;
  return shell::kSuccess;
}

shell::Status TaxMasterForm::SaveJobParameters() {
  shell().MessageStyle = shell::kStyleCritical;
  // Count and string start empty, so nothing from an earlier save remains when the chosen list is
  // empty.
  states_.StateCount = 0;
  states_.StateCodeString.assign(static_cast<size_t>(states_.StateCodeLength), ' ');
  if (mode() != kModeAdminCodes) {
    // The tax cards carry numeric state codes.
    if (!states_.ChosenEmpty()) states_.RebuildCodeString(job_kit::StateLists::Codes::numeric);
    // Without this check the zero count would be written and read back as all states.
    if (controls_.set(job_kit::kSelectStates) && states_.StateCount == 0) {
      shell().ErrorMessage = "No states selected.";
      return shell::kFailure;
    }
  }
  if (mode() == kModeAdminCodes) {
    if (SaveAdminCodeEntry() == shell::kFailure) return shell::kFailure;
  } else if (const CardSetup* setup = SetupOf(mode())) {
    // Only the report has these options on its screen; the load and update cards are written with
    // the values the members already hold.
    if (mode() == kModeTaxReport) {
      // The state order has no letter of its own and is written as a blank.
      PrintSequence = controls_.set(kByCountyCity) ? 'A' : controls_.set(kByZipCode) ? 'Z' : ' ';
      DupsFlag = controls_.set(kDupsOnly) ? 'D' : ' ';
    }
    job_kit::TaxCardFields fields;
    fields.StateCount = states_.StateCount;
    fields.StateCodeString = states_.StateCodeString;
    fields.DupsFlag = DupsFlag;
    fields.PrintSequence = PrintSequence;
    fields.InclExclFlag = states_.InclExclFlag;
    const std::optional<bool> written = services_.cards.SetTaxCard(setup->card, fields);
    if (!written) return job_kit::RuntimeError(shell(), kErrFileNotFound, services_.cards.why());
    // The string is taken back from fields and cut or padded to StateCodeLength, even when the
    // write then turns out to have failed.
    states_.StateCodeString = fields.StateCodeString;
    states_.StateCodeString.resize(static_cast<size_t>(states_.StateCodeLength), ' ');
    if (!*written) {
      shell().ErrorMessage = std::string(setup->write_failure) + shell::kCrLf + services_.cards.LastIoError();
      // Returns before the changed mark and the buttons are touched, so the settings still count
      // as unsaved.
      return shell::kFailure;
    }
  }
  shell().RecordChanged = false;
  controls_.Enable({"btnSave", "mnuFileOptSave"}, false);
  controls_.Enable({"btnRun", "mnuFileOptRun"}, true);
  return shell::kSuccess;
}

// Changes the screen and the members only; the card keeps its old contents until the next save. In
// the administration codes mode just the common part at the end applies, and AdminCodeEntries
// stays as it is.
void TaxMasterForm::SetDefaultParameters() {
  if (mode() == kModeTaxLoad || mode() == kModeTaxUpdate) {
    states_.ChooseOption(job_kit::kAllStates);
    SetReportOption(kAllRecords);
    states_.ChooseOption(job_kit::kIncludeStates);
  } else if (mode() == kModeTaxReport) {
    // The available list is restored before the chosen one is emptied, and both before the options
    // are set.
    states_.ResetAvailableStates();
    states_.ClearSelectedStates();
    states_.ChooseOption(job_kit::kAllStates);
    states_.ChooseOption(job_kit::kIncludeStates);
    SetReportOption(kByCountyCity);
    SetReportOption(kAllRecords);
  }
  states_.ClearSelectedStates();
  states_.SetListsEnabled(false);
  // These come last because choosing options above can itself switch the Save and Run controls.
  controls_["btnSave"].enabled = true;
  controls_.Enable({"cmdPrint", "mnuPrint"}, false);
  shell().RecordChanged = true;
  controls_.Enable({"btnReSet", "mnuFileOptReset"}, true);
  controls_.Enable({"mnuFileOptRun", "btnRemoveStates"}, false);
}

void TaxMasterForm::ResetCommand() {
  const CardSetup* setup = SetupOf(mode());
  const std::string first =
      setup != nullptr ? setup->reset_question
                       : "This will set the Tax Administration Codes parameters to its default values.";
  shell().ErrorMessage = first + shell::kCrLf + "Do you want to continue ?";
  shell().MessageStyle = shell::kStyleYesNoQuestion;
  // Any answer but Yes leaves every setting as it was.
  if (boxes_.ShowMessage(JobTitle) == platform::IDYES) SetDefaultParameters();
}

}  // namespace masters
