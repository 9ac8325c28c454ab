// The tax master form's load, activation, closing and unload, its menus, buttons and options.
#include "masters/tax_master/tax_master_form.h"
#include "shell/state_codes.h"

namespace masters {
namespace {

// Sets up the tax master form for its mode, then turns clicks into changes of options, lists and
// buttons. The constructor declares the controls and hides what only some modes show; Load
// uncovers the frames for the mode, fills the lists and reads the parameter card. Load leaves its
// result in LoadStatus, which Activate passes on to life_. ScreenFilling is set while Load works,
// so that options set by the program don't count as the user's changes. A user's change marks the
// record as changed and turns the Run menu item off until the parameters are saved.
constexpr int kHelpLeft = 3400;
constexpr int kRemoveStatesLeft = 2700;

// The administration codes mode has no row here, which is why Load writes that mode's window
// caption itself.
constexpr job_kit::ModeTitle kModes[] = {
    {kModeTaxLoad, "Load Tax Master File", 12},
    {kModeTaxUpdate, "Update Tax Master File", 13},
    {kModeTaxReport, "Tax Master File Report", 16},
};

// Only the settings in which the tax form departs from the defaults of StateListSetup are changed.
job_kit::StateListSetup TaxStateLists() {
  job_kit::StateListSetup setup;
  // The tax cards' states come back in the card's order; the chosen list's bar reaches 10.
  setup.sort_converted = false;
  setup.converted_bar = 10;
  return setup;
}

bool IsRecordType(std::string_view name) {
  return name == kStateRecord || name == kCountyRecord || name == kCityTownRecord;
}

bool IsReportOption(std::string_view name) {
  return name == kByCountyCity || name == kByZipCode || name == kByState || name == kDupsOnly || name == kAllRecords;
}

}  // namespace

TaxMasterForm::TaxMasterForm(shell::FormHost& host, TaxMasterServices services, platform::HWND owner,
                             platform::HWND results)
    : JobForm(host, owner, "tbxDisplayTaxResults", services.jobs, services.thread),
      services_(services),
      results_(results),
      states_(host.state(), controls_, boxes_, JobTitle, TaxStateLists()) {
  controls_.Declare({"btnAddStates", "btnExit", "btnHelp", "btnReSet", "btnRemoveStates", "btnRun", "btnSave",
      "cmdPrint", "fraAdminCodes", "fraInclExclStates", "fraReportOptions", "fraStates", "frmTaxMaster",
      "lblReportName", "lblStatesOptions", "mnuFileOptExit", "mnuFileOptReset", "mnuFileOptRun",
      "mnuFileOptSave", "mnuFileOptTopics", "mnuPrint", "obtnCity_TownRec", "obtnCountyRec", "obtnStateRec",
      "rbtnAllrecords", "rbtnAlpha", "rbtnDupsOnly", "rbtnState", "rbtnZipCodes", "tbxDisplayTaxResults"});
  controls_["frmTaxMaster"].caption = "Tax Master";
  controls_["lblReportName"].caption = "Tax Master File Report";
  // Hidden for every mode at first. Load shows the include and exclude frame for the load, update
  // and report modes, and the administration frame for its own mode.
  controls_["tbxDisplayTaxResults"].visible = false;
  controls_["fraAdminCodes"].visible = false;
  controls_["fraInclExclStates"].visible = false;
  for (const char* name : {"btnAddStates", "btnRemoveStates"}) controls_[name].enabled = false;
}

shell::Rect TaxMasterForm::Placement(int screen_width, int screen_height) {
  return job_kit::FormPlacement(shell(), screen_width, screen_height, 0.78, 0.75);
}

void TaxMasterForm::Load() {
  // Must be set before any option is chosen: ChooseReportOption stops after setting the values
  // while this is on.
  shell().ScreenFilling = true;
  shell().RecordChanged = false;
  controls_.Enable({"cmdPrint", "mnuPrint"}, false);
  TakeModeTitle(kModes, mode());
  if (mode() == kModeTaxLoad || mode() == kModeTaxUpdate) {
    controls_["lblReportName"].caption = JobTitle;
    CentreStates = true;
    controls_["fraReportOptions"].visible = false;
    controls_["fraInclExclStates"].visible = true;
    controls_["lblStatesOptions"].caption = "Options for States";
    if (mode() == kModeTaxLoad) controls_["btnRemoveStates"].left = kRemoveStatesLeft;
    controls_["cmdPrint"].visible = false;
    controls_["mnuPrint"].visible = false;
    controls_["btnHelp"].left = kHelpLeft;
  } else if (mode() == kModeTaxReport) {
    controls_["fraReportOptions"].visible = true;
    controls_["fraInclExclStates"].visible = true;
    controls_["lblStatesOptions"].caption = "Options for States";
  } else if (mode() == kModeAdminCodes) {
    controls_["fraAdminCodes"].visible = true;
    // One empty element stands for a card without entries, the same state LoadAdminCodeCard starts
    // from.
    AdminCodeEntries.assign(1, std::string());
  }
  // The mode is settled in the list setup before the lists are loaded and displayed below.
  states_.setup().report_mode = mode() == kModeTaxReport;
  controls_["frmTaxMaster"].caption = mode() == kModeAdminCodes ? "Tax Master {Set Admin Codes]" : JobTitle;

  LoadStatus = shell::LoadStateCodes(shell(), "taxstapd");
  // If the state codes can't be loaded, neither the lists nor the card are touched and that status
  // stays for Activate.
  if (LoadStatus == shell::kSuccess) {
    if (mode() == kModeAdminCodes) {
      LoadStatus = LoadAdminStates();
      if (LoadStatus == shell::kSuccess) LoadStatus = LoadAdminCodeCard();
    } else {
      states_.Load();
      states_.DisplaySelectedStates(0);
    }
    // In mode 113 the card's own check stands over the administration loaders' results.
    LoadStatus = LoadJobParameters();
  }
  // Cleared on every path, also after the returns of LoadJobParameters that leave it set.
  shell().ScreenFilling = false;
}

// SetDefaultParameters goes along as a callback, so life_ can apply the defaults if the status
// calls for them.
void TaxMasterForm::Activate() { life_.Activate(LoadStatus, [this] { SetDefaultParameters(); }); }

bool TaxMasterForm::QueryUnload() {
  // Only kFailure counts as not saved; the closing question treats any other status as success.
  return life_.QueryUnload([this] { return SaveJobParameters() != shell::kFailure; });
}

void TaxMasterForm::Unload() {
  AdminCodeEntries.assign(1, std::string());
  job_kit::ReturnToMainWindow(host_, states_.SelectedStates);
}

// The three options are switched before the list is loaded, because LoadAdminCodeList reads them
// to choose its lines. If loading fails, the new option stays set, but the record isn't marked as
// changed and the buttons keep their state.
void TaxMasterForm::ChooseRecordType(std::string_view option) {
  for (const char* name : {kStateRecord, kCountyRecord, kCityTownRecord}) controls_[name].value = name == option;
  AdminCodeListStatus = LoadAdminCodeList();
  if (AdminCodeListStatus != shell::kSuccess) {
    boxes_.ShowMessage(JobTitle);
    return;
  }
  shell().RecordChanged = true;
  controls_.Enable({"mnuFileOptSave", "btnSave"}, true);
  controls_.Enable({"cmdPrint", "mnuPrint", "mnuFileOptRun"}, false);
}

void TaxMasterForm::ChooseAdminState(int index) {
  // With three states listed, 0 to 2 pass and -1 or 3 is ignored. The size is cast to int so that
  // a negative index compares correctly.
  if (index < 0 || index >= static_cast<int>(cbxAdminStates.items.size())) return;
  cbxAdminStates.selected = index;
  shell().RecordChanged = true;
  controls_.Enable({"mnuFileOptSave", "btnSave"}, true);
  controls_.Enable({"cmdPrint", "mnuPrint", "mnuFileOptRun"}, false);
}

void TaxMasterForm::ChooseAdminCode(int index) {
  if (index < 0 || index >= static_cast<int>(cbxAdminCodes.items.size())) return;
  // The first character of the selected text is what Save puts in the entry: "A  Income" gives A.
  cbxAdminCodes.selected = index;
}

// Sets an option from the program and does nothing if it is already on, so repeating a setting
// neither marks the record as changed nor moves the buttons.
void TaxMasterForm::SetReportOption(std::string_view option) {
  if (!controls_.set(option)) ChooseReportOption(option);
}

void TaxMasterForm::ChooseReportOption(std::string_view option) {
  // Sequence and duplicates are two separate groups: choosing the zip code order clears the other
  // two orders and leaves the duplicates choice alone.
  const bool sequence = option == kByCountyCity || option == kByZipCode || option == kByState;
  if (sequence) {
    for (const char* name : {kByCountyCity, kByZipCode, kByState}) controls_[name].value = name == option;
  } else {
    for (const char* name : {kDupsOnly, kAllRecords}) controls_[name].value = name == option;
  }
  if (shell().ScreenFilling) return;
  controls_.Enable({"btnReSet", "mnuFileOptReset"}, true);
  // Select states with no state chosen can't be saved, as SaveJobParameters refuses it, so Save is
  // turned off here already.
  if (states_.StateCount <= 0 && controls_.set(job_kit::kSelectStates)) {
    controls_.Enable({"btnSave", "mnuFileOptSave"}, false);
  } else {
    controls_["btnSave"].enabled = true;
    controls_.Enable({"cmdPrint", "mnuPrint"}, false);
    controls_["mnuFileOptSave"].enabled = true;
  }
  controls_["mnuFileOptRun"].enabled = false;
  shell().RecordChanged = true;
}

void TaxMasterForm::Click(std::string_view name) {
  // The shared commands come first; a name that matches none of the tests below is ignored.
  if (ClickCommand(name, "mnuFileOptTopics")) return;
  if (name == "btnAddStates") return states_.AddStates();
  if (name == "btnRemoveStates") return states_.RemoveStates();
  if (name == job_kit::kAllStates || name == job_kit::kSelectStates || name == job_kit::kIncludeStates ||
      name == job_kit::kExcludeStates) {
    return states_.ChooseOption(name);
  }
  if (IsRecordType(name)) return ChooseRecordType(name);
  if (IsReportOption(name)) return ChooseReportOption(name);
}

}  // namespace masters
