// The zip job's parameter card: read at start-up, put to its defaults by Reset, written by Save,
// Run and the closing question.
#include "masters/job_kit/job_messages.h"
#include "masters/zip_jobs/zip_job_form.h"
#include "shell/env_variable.h"
#include "shell/fixed_text.h"
#include "shell/runtime_error.h"
#include "shell/text_file.h"
#include "zip_kinds.h"

namespace masters {
namespace {

constexpr int kErrFileNotFound = 53;

bool MasterCard(ZipCard card) { return card == ZipCard::load || card == ZipCard::update; }

}  // namespace

// Builds the message and returns failure, but leaves showing it to the caller. Number 53 gets the
// extra line about toolkit.dll, and the card store's own reason follows if it has one.
shell::Status ZipJobForm::CardError(int number) {
  shell().ErrorMessage = "ERROR: " + std::to_string(number) + " " + shell::RuntimeErrorDescription(number);
  if (number == kErrFileNotFound) shell().ErrorMessage += std::string(shell::kCrLf) + "Probably missing toolkit.dll";
  if (!services_.cards.why().empty()) shell().ErrorMessage += shell::kCrLf + services_.cards.why();
  shell().MessageStyle = shell::kStyleCritical;
  return shell::kFailure;
}

// Puts the controls to all states, included, and for the code report to city sequence with
// part-of-city suppressed. Nothing is written: the defaults count as unsaved changes until the
// next save.
void ZipJobForm::SetDefaultZipParms() {
  ChooseOption(job_kit::kAllStates);
  if (kind() == kZipCodeReport) {
    states_.ResetAvailableList();
    states_.ClearSelectedList();
    ChooseOption(kCityTownSequence);
    ChooseOption(kSuppressPartOfCity);
  }
  // Done here as well as in the All handler, because that handler doesn't run during loading or
  // when All was already set.
  states_.ResetAvailableList();
  states_.ClearSelectedList();
  states_.EnableStateList(job_kit::StateList::kAvailable, false);
  states_.EnableStateList(job_kit::StateList::kSelected, false);
  controls_["btnSave"].enabled = true;
  controls_.Enable({"cmdPrint", "mnuPrint"}, false);
  shell().RecordChanged = true;
  OfferReset();
  controls_["mnuFileOptRun"].enabled = false;
  ChooseOption(job_kit::kIncludeStates);
  controls_["btnRemoveStates"].enabled = false;
}

// Fills the window from the card. A missing or unreadable card leaves the defaults in place and
// returns kZipCardDefaults, and a missing input file returns kZipInputMissing. The texts are left
// in ErrorMessage for whoever handles the status.
shell::Status ZipJobForm::ReadZipParms() {
  std::string directory;
  if (shell::GetEnvVariable(shell(), "qltzip", "ZIPIN", directory, "QLTZIP.INI") != shell::kSuccess)
    return shell::kFailure;
  states_.StateCount = 0;
  StateCodesText.assign(static_cast<size_t>(StateFieldLength), ' ');
  shell().MessageStyle = shell::kStyleInformation;
  // The defaults go in before the first check that can end the read, so the window shows usable
  // settings whichever way it returns.
  SetDefaultZipParms();
  const zip_kinds::Kind* setup = zip_kinds::Find(kind());
  if (setup == nullptr || !setup->card) return shell::kSuccess;

  if (setup->input_file != nullptr && !job_kit::RequiredInputThere(shell(), directory, setup->input_file)) {
    shell().MessageStyle = shell::kStyleCritical;
    return kZipInputMissing;
  }
  const std::string card_path = shell::JoinPath(directory, setup->card_file);
  const std::string missing = card_path + " does not exist." + shell::kCrLf +
                              "It will be created when you save the current settings.";
  if (!shell::PathExists(card_path)) {
    shell().ErrorMessage = missing;
    return kZipCardDefaults;
  }
  ZipCardFields fields;
  fields.StateCodesText = StateCodesText;
  const std::optional<bool> read = services_.cards.GetZipCard(*setup->card, fields);
  // No value means the library function couldn't be bound, which is reported as a file not found.
  if (!read) return CardError(kErrFileNotFound);
  if (!*read) {
    shell().ErrorMessage = MasterCard(*setup->card)
                               ? "Unable to read: " + card_path + shell::kCrLf +
                                     "It will be recreated when you save the current settings."
                               : missing;
    return kZipCardDefaults;
  }
  StateCodesText = fields.StateCodesText;
  InclExclCode = fields.InclExclCode;
  if (kind() == kZipCodeReport) {
    ReportSeqCode = fields.ReportSeqCode;
    PrintOptionCode = fields.PrintOptionCode;
  }

  // Keeps the option handlers from treating the card's values as the user's changes.
  shell().LoadingControls = true;
  // An exclusion of nothing, or of only the codes a load card carries, is no setting.
  if (InclExclCode == 'E' &&
      (fields.StateCount == 0 || (fields.StateCount == 2 && shell::trim_blanks(StateCodesText) == "CNIT"))) {
    boxes_.Show("Invalid parameter file. The default parameters is used.", job_kit::kStyleOkOnly, JobTitle);
    // Cleared first so that the handlers run for the defaults set next.
    shell().LoadingControls = false;
    SetDefaultZipParms();
    return shell::kSuccess;
  }
  if (InclExclCode == 'E') {
    // The Exclude handler is silent during loading, so InclExclCode keeps the 'E' read from the
    // card.
    ChooseOption(job_kit::kExcludeStates);
  } else {
    ChooseOption(job_kit::kIncludeStates);
    // Set by hand because Include is usually chosen already by the defaults, and ChooseOption then
    // skips its handler. Any code other than 'E' thus becomes 'I'.
    InclExclCode = 'I';
  }
  if (fields.StateCount > 0) {
    // The count comes from the card and tells how many codes to take from the text.
    states_.ConvertCardStates(StateCodesText, fields.StateCount);
    ChooseOption(job_kit::kSelectStates);
    states_.EnableStateList(job_kit::StateList::kAvailable, true);
    states_.EnableStateList(job_kit::StateList::kSelected, true);
  } else {
    states_.StateCount = 0;
    ChooseOption(job_kit::kAllStates);
    controls_["btnAddStates"].enabled = false;
    states_.EnableStateList(job_kit::StateList::kAvailable, false);
    states_.EnableStateList(job_kit::StateList::kSelected, false);
  }
  if (kind() == kZipCodeReport) {
    // Only 'A' gives the city sequence; any other code falls back to ZIP sequence. Below, only a
    // blank prints part of city.
    ChooseOption(ReportSeqCode == 'A' ? kCityTownSequence : kZipSequence);
    ChooseOption(PrintOptionCode == ' ' ? kPartOfCity : kSuppressPartOfCity);
  }
  // The window now matches the card, so Run is open and Save is off. This must follow the choices
  // above, because the Include handler turns Run off and Save on.
  controls_.Enable({"mnuFileOptRun", "btnRun"}, true);
  controls_.Enable({"btnSave", "mnuFileOptSave"}, false);
  shell().RecordChanged = false;
  shell().LoadingControls = false;
  return shell::kSuccess;
}

// Collects the settings from the controls and writes the card. On failure it leaves the message in
// ErrorMessage without showing it, and RecordChanged stays as it was, so the settings still count
// as unsaved.
shell::Status ZipJobForm::SaveZipParms() {
  shell().MessageStyle = shell::kStyleInformation;
  // The card's count is the card's: the lists keep counting their own states.
  int32_t card_count = 0;
  StateCodesText.assign(static_cast<size_t>(StateFieldLength), ' ');
  const bool include = controls_.set(job_kit::kIncludeStates);
  // A blank first entry means that nothing is selected. It is read without a size test, so the
  // list must keep at least one entry.
  if (states_.SelectedStates[0].NumCode.after_blanks()) {
    std::string text;
    for (const shell::StateEntry& entry : states_.SelectedStates) text += entry.AlphaCode.str();
    card_count = static_cast<int32_t>(states_.SelectedStates.size());
    // Two more codes keep the master jobs' complement of an include list clear of them.
    if ((kind() == kZipMasterLoad || kind() == kZipMasterUpdate) && include) {
      // Including TX, CA and NY gives "TXCANYCNIT" and a count of 5.
      text += "CNIT";
      card_count += 2;
    }
    if (text.size() < StateCodesText.size()) text.resize(StateCodesText.size(), ' ');
    StateCodesText = text;
  }
  // Refused before anything is written, so the old card stays intact.
  if (controls_.set(job_kit::kSelectStates) && card_count == 0) {
    shell().ErrorMessage = "No states selected.";
    return shell::kFailure;
  }
  InclExclCode = include ? 'I' : 'E';
  const zip_kinds::Kind* setup = zip_kinds::Find(kind());
  // A kind without a card skips the write and still ends as saved.
  if (setup != nullptr && setup->card) {
    ZipCardFields fields;
    fields.StateCount = card_count;
    fields.StateCodesText = StateCodesText;
    fields.InclExclCode = InclExclCode;
    if (kind() == kZipCodeReport) {
      // If neither button of a pair is set, the code from the last read or save is kept.
      if (controls_.set(kCityTownSequence)) {
        ReportSeqCode = 'A';
      } else if (controls_.set(kZipSequence)) {
        ReportSeqCode = 'Z';
      }
      if (controls_.set(kPartOfCity)) {
        PrintOptionCode = ' ';
      } else if (controls_.set(kSuppressPartOfCity)) {
        PrintOptionCode = 'N';
      }
      fields.ReportSeqCode = ReportSeqCode;
      fields.PrintOptionCode = PrintOptionCode;
    }
    const std::optional<bool> written = services_.cards.SetZipCard(*setup->card, fields);
    if (!written) return CardError(kErrFileNotFound);
    if (!*written) {
      // The library's text is fetched straight after the failed write, before another call can
      // replace it.
      shell().ErrorMessage = std::string(setup->write_failure) + shell::kCrLf + services_.cards.LastZipIoError();
      shell().MessageStyle = shell::kStyleInformation;
      return shell::kFailure;
    }
  }
  OfferReset();
  // Reached only after a successful write, so Run can't start from settings that the card doesn't
  // hold.
  shell().RecordChanged = false;
  controls_.Enable({"btnSave", "mnuFileOptSave"}, false);
  controls_.Enable({"btnRun", "mnuFileOptRun"}, true);
  return shell::kSuccess;
}

// Shows the message that SaveZipParms left behind; a successful save is silent.
void ZipJobForm::SaveCommand() {
  if (SaveZipParms() != shell::kSuccess) boxes_.ShowMessage(JobTitle);
}

}  // namespace masters
