// The zip job window's start-up, activation, closing and unload, its menus and buttons.
#include "masters/job_kit/job_messages.h"
#include "masters/zip_jobs/zip_job_form.h"
#include "shell/env_variable.h"
#include "shell/state_codes.h"
#include "shell/text_file.h"
#include "zip_kinds.h"

namespace masters {
namespace {

constexpr int16_t kZipMaxStates = 60;
// Room for the longest state text: 60 two-letter codes take 120 characters, and the "CNIT" that
// SaveZipParms adds for the master jobs makes 124.
constexpr int16_t kMasterStateField = 125;
// The report cards get no added codes, so 60 states need 120 characters.
constexpr int16_t kReportStateField = 121;

}  // namespace

// Builds the window in a neutral state that suits no particular kind. Load later calls SetUpKind,
// which sets the title, captions and visible frames.
ZipJobForm::ZipJobForm(shell::FormHost& host, ZipJobServices services, platform::HWND owner,
                       platform::HWND display)
    : JobForm(host, owner, "tbxPostivaDisplay", services.jobs, services.thread),
      services_(services),
      display_(display),
      states_(host.state(), controls_, boxes_, JobTitle, {}) {
  controls_.Declare({"btnAddStates", "btnExit", "btnHelp", "btnReSet", "btnRemoveStates", "btnRun", "btnSave",
      "cmdPrint", "fraInclExclStates", "fraReporting", "fraSelectStates", "fraStates", "frmPostiva",
      "lblLoadPstvCounties", "lblSelectStates", "lblSelectedStates", "lblStatesOptions", "lblWhatsGoinOn",
      "mnuFileOptExit", "mnuFileOptReset", "mnuFileOptRun", "mnuFileOptSave", "mnuFileOptTopics", "mnuPrint",
      "obtnCityTown", "obtnPartOfCity", "obtnSuppressPartCity", "obtnZipSeq", "tbxPostivaDisplay"});
  // The state lists choose Include through ChooseOption, so the paired button and the option's
  // handler follow just as they do on a click.
  states_.setup().choose_include = [this] { ChooseOption(job_kit::kIncludeStates); };
  controls_["frmPostiva"].caption = "POSTIVA";
  controls_["lblLoadPstvCounties"].caption = "Load County File";
  for (const char* name : {"tbxPostivaDisplay", "lblWhatsGoinOn", "fraReporting", "fraInclExclStates"})
    controls_[name].visible = false;
  for (const char* name : {"btnAddStates", "btnRemoveStates"}) controls_[name].enabled = false;
}

shell::Rect ZipJobForm::Placement(int screen_width, int screen_height) const {
  return job_kit::FormPlacement(shell(), screen_width, screen_height, 0.77, 0.8);
}

// True for a kind that keeps a parameter card. A kind missing from the table counts as having
// none.
bool ZipJobForm::CardKind() const {
  const zip_kinds::Kind* setup = zip_kinds::Find(kind());
  return setup != nullptr && setup->card.has_value();
}

// These are the card kinds that don't show the reporting frame; the ZIP code report does.
bool ZipJobForm::StateFrameCentred() const {
  return kind() == kZipMasterLoad || kind() == kZipMasterUpdate || kind() == kZipRangeReport;
}

// Fits the window to its kind and returns false only when a county job's input file isn't there.
// Card kinds return true without that check, because ReadZipParms makes it for them. An unknown
// kind leaves the window as built.
bool ZipJobForm::SetUpKind(const std::string& zip_directory) {
  const zip_kinds::Kind* setup = zip_kinds::Find(kind());
  if (setup == nullptr) return true;
  JobTitle = setup->title;
  HelpContext = setup->help;
  controls_["lblLoadPstvCounties"].caption = setup->heading;
  if (setup->card) {
    states_.MaxStates = kZipMaxStates;
    states_.setup().max_states = kZipMaxStates;
    // The jobs that rewrite the master file refuse to exclude every state.
    states_.setup().refuse_excluding_all = kind() == kZipMasterLoad || kind() == kZipMasterUpdate;
    const bool master = kind() == kZipMasterLoad || kind() == kZipMasterUpdate;
    // Must be set before ReadZipParms runs, which sizes the state text by it.
    StateFieldLength = master ? kMasterStateField : kReportStateField;
    controls_["lblStatesOptions"].caption = "Options for States";
    controls_["fraInclExclStates"].visible = true;
    if (master) {
      controls_["cmdPrint"].visible = false;
      controls_["mnuPrint"].visible = false;
      controls_["btnHelp"].left = 3360;
    }
    controls_["fraReporting"].visible = kind() == kZipCodeReport;
    return true;
  }
  // The county jobs have no settings of their own.
  controls_["lblWhatsGoinOn"].visible = true;
  controls_["lblWhatsGoinOn"].caption = JobTitle;
  controls_.Enable({"btnReSet", "mnuFileOptReset", "btnSave", "mnuFileOptSave"}, false);
  for (const char* name : {"btnSave", "btnReSet", "mnuFileOptReset", "mnuFileOptSave", "fraStates", "lblSelectStates",
                           "lblSelectedStates", "fraSelectStates"}) {
    controls_[name].visible = false;
  }
  controls_["btnRun"].left = 100;
  // The county load has no listing to print, so Help moves into the place the print button has for
  // the county report.
  if (kind() == kZipCountyLoad) {
    controls_["cmdPrint"].visible = false;
    controls_["mnuPrint"].visible = false;
    controls_["btnHelp"].left = 1200;
  } else {
    controls_["cmdPrint"].left = 1200;
    controls_["btnHelp"].left = 2300;
  }
  controls_["lblLoadPstvCounties"].visible = true;
  if (job_kit::RequiredInputThere(shell(), zip_directory, setup->input_file)) return true;
  shell().MessageStyle = shell::kStyleCritical;
  return false;
}

// Order matters here: the directory, then the kind, then the state codes, then the lists built
// from them, and last the card, whose states are picked from those lists. A failing step skips the
// rest and leaves its status in LoadStatus for Activate.
void ZipJobForm::Load() {
  // While this is set, RunOptionHandler acts on Include alone, so filling the controls doesn't
  // trigger the other options' side effects.
  shell().LoadingControls = true;
  controls_.Enable({"cmdPrint", "mnuPrint"}, false);
  LoadStatus = shell::kSuccess;
  std::string zip_directory;
  if (shell::GetEnvVariable(shell(), "qltzip", "ZIPIN", zip_directory, "QLTZIP.INI") != shell::kSuccess) {
    LoadStatus = shell::kFailure;
  } else if (!SetUpKind(zip_directory)) {
    LoadStatus = shell::kFailure;
  } else {
    controls_["frmPostiva"].caption = JobTitle;
    if (CardKind()) {
      LoadStatus = shell::LoadStateCodes(shell(), "zipstapd");
      if (LoadStatus == shell::kSuccess) {
        states_.Start();
        states_.DisplayAvailableStates(0);
        states_.ClearSelectedList();
        states_.ResetAvailableList();
        LoadStatus = ReadZipParms();
      }
    }
  }
  // ReadZipParms clears the flag only on some of its paths, so it is cleared here for all of them.
  shell().LoadingControls = false;
}

// Hands on the status that Load left, so Load must have run before.
void ZipJobForm::Activate() { life_.Activate(LoadStatus, {}); }

// The save offered on closing counts as done only if SaveZipParms succeeds; its failure is passed
// on as false.
bool ZipJobForm::QueryUnload() {
  return life_.QueryUnload([this] { return SaveZipParms() == shell::kSuccess; });
}

void ZipJobForm::Unload() { job_kit::ReturnToMainWindow(host_, states_.SelectedStates); }

// Does nothing for the county kinds, which have no reset text. A Yes changes only the window; the
// card on disk stays as it is until the next save.
void ZipJobForm::ResetCommand() {
  const zip_kinds::Kind* setup = zip_kinds::Find(kind());
  if (setup == nullptr || setup->reset_text == nullptr) return;
  shell().ErrorMessage = std::string(setup->reset_text) + shell::kCrLf + "Do you want to continue ?";
  shell().MessageStyle = shell::kStyleYesNoQuestion;
  if (boxes_.ShowMessage(JobTitle) == platform::IDYES) SetDefaultZipParms();
}

// The shared commands get the name first, then the two list buttons. Whatever is left goes to
// ChooseOption, which ignores a name that is no option button.
void ZipJobForm::Click(std::string_view name) {
  if (ClickCommand(name, "mnuFileOptTopics")) return;
  if (name == "btnAddStates") return states_.AddStates();
  if (name == "btnRemoveStates") return states_.RemoveStates();
  ChooseOption(name);
}

}  // namespace masters
