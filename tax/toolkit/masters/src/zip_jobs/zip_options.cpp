// The zip job window's option buttons: include or exclude, all or selected states, and the ZIP
// code report's sequence and part-of-city print.
#include "masters/zip_jobs/zip_job_form.h"

namespace masters {
namespace {

// The two buttons of one frame, of which ChooseOption sets one and clears the other.
struct OptionPair {
  const char* first;
  const char* second;
};

constexpr OptionPair kPairs[] = {
    {job_kit::kAllStates, job_kit::kSelectStates},
    {job_kit::kIncludeStates, job_kit::kExcludeStates},
    {kZipSequence, kCityTownSequence},
    {kPartOfCity, kSuppressPartOfCity},
};

// Finds the pair from either of its buttons. Null means the name is no option button.
const OptionPair* PairOf(std::string_view option) {
  for (const OptionPair& pair : kPairs)
    if (option == pair.first || option == pair.second) return &pair;
  return nullptr;
}

}  // namespace

// Unsaved settings block Run and Print and open Save. SaveZipParms turns Run back on once the card
// is written.
void ZipJobForm::MarkSettingsChanged() {
  shell().RecordChanged = true;
  controls_.Enable({"mnuFileOptRun", "cmdPrint", "mnuPrint"}, false);
  controls_.Enable({"btnSave", "mnuFileOptSave"}, true);
}

void ZipJobForm::OfferReset() { controls_.Enable({"btnReSet", "mnuFileOptReset"}, true); }

void ZipJobForm::ChooseOption(std::string_view option) {
  const OptionPair* pair = PairOf(option);
  // Choosing a button that is already set does nothing, so a handler runs only on a real change,
  // and options that choose one another can't loop.
  if (pair == nullptr || controls_.set(option)) return;
  // The buttons of one frame exclude one another.
  controls_[pair->first].value = option == pair->first;
  controls_[pair->second].value = option == pair->second;
  RunOptionHandler(option);
}

void ZipJobForm::RunOptionHandler(std::string_view option) {
  // Include alone acts while the window fills its controls.
  if (option == job_kit::kIncludeStates) {
    InclExclCode = 'I';
    controls_[job_kit::kAllStates].visible = true;
    controls_[job_kit::kExcludeStates].visible = true;
    MarkSettingsChanged();
    return;
  }
  // When ReadZipParms sets the buttons from a card, the handlers below must stay quiet. Select
  // would otherwise empty the lists that were just filled from that card.
  if (shell().LoadingControls) return;
  if (option == job_kit::kExcludeStates) return ExcludeChosen();
  if (option == job_kit::kAllStates || option == job_kit::kSelectStates) {
    const bool all = option == job_kit::kAllStates;
    shell().RecordChanged = true;
    // Both choices start again from an empty selection; only Select then lets the user work in the
    // lists.
    states_.ResetAvailableList();
    states_.ClearSelectedList();
    states_.EnableStateList(job_kit::StateList::kAvailable, !all);
    states_.EnableStateList(job_kit::StateList::kSelected, !all);
    if (all) {
      // With all states chosen there is nothing left to exclude, so that button is hidden.
      controls_[job_kit::kExcludeStates].visible = false;
      controls_["btnAddStates"].enabled = false;
    }
    MarkSettingsChanged();
    OfferReset();
    if (!all) {
      controls_[job_kit::kIncludeStates].visible = true;
      controls_[job_kit::kExcludeStates].visible = true;
    }
    return;
  }
  // The report's sequence and part-of-city choices are read at the save.
  MarkSettingsChanged();
  OfferReset();
}

void ZipJobForm::ExcludeChosen() {
  // At least one state must remain: with a limit of 60, 59 selected states can be excluded and 60
  // are refused.
  if (states_.StateCount <= states_.MaxStates - 1) {
    InclExclCode = 'E';
    controls_[job_kit::kAllStates].visible = false;
    controls_[job_kit::kSelectStates].visible = true;
    // An exclusion needs a list of states, so Select comes with it. If Select was already set,
    // this call changes nothing and the chosen states stay.
    ChooseOption(job_kit::kSelectStates);
    MarkSettingsChanged();
    return;
  }
  shell().MessageStyle = shell::kStyleInformation;
  shell().ErrorMessage = std::string("You can not exclude all states.") + shell::kCrLf +
                         "Remove at least one state from the selected list" + shell::kCrLf +
                         "then select the exclude option.";
  boxes_.ShowMessage(JobTitle);
  // ChooseOption had already set Exclude before this handler ran, so a refusal has to put Include
  // back.
  ChooseOption(job_kit::kIncludeStates);
}

}  // namespace masters
