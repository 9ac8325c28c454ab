// The product master form's load, activation, closing and unload, its menus and buttons.
#include "masters/product_master/product_master_form.h"
#include "shell/product_descriptions.h"
#include "shell/state_codes.h"

namespace masters {
namespace {

constexpr int kHelpLeft = 3400;

constexpr job_kit::ModeTitle kModes[] = {
    {kModeProductLoad, "Load Product Taxability File", 10},
    {kModeProductUpdate, "Update Product Taxability File", 9},
    {kModeProductReport, "Product Taxability File Report", 15},
};

}  // namespace

ProductMasterForm::ProductMasterForm(shell::FormHost& host, ProductMasterServices services, platform::HWND owner,
                                     platform::HWND results)
    : JobForm(host, owner, "tbxDisplayProdResults", services.jobs, services.thread),
      services_(services),
      results_(results),
      states_(host.state(), controls_, boxes_, JobTitle, {}),
      products_(host.state(), controls_),
      selection_(host.state(), controls_, boxes_, JobTitle, products_) {
  controls_.Declare({"btnAddCodes", "btnAddStates", "btnExit", "btnHelp", "btnReSet", "btnRemoveCodes",
      "btnRemoveStates", "btnRun", "btnSave", "cmdPrint", "fraInclExclStates", "frmProductMaster",
      "lblReportName", "lblSelectionType", "lblStatesOptions", "mnuFileOptExit", "mnuFileOptReset",
      "mnuFileOptRun", "mnuFileOptSave", "mnuHelpTopics", "mnuPrint", "tbxDisplayProdResults"});
  controls_["tbxDisplayProdResults"].visible = false;
  controls_["fraInclExclStates"].visible = false;
  // Nothing is marked or chosen yet, so there is nothing to add or remove; later clicks and a
  // loaded card switch these on.
  for (const char* name : {"btnAddStates", "btnRemoveStates", "btnAddCodes", "btnRemoveCodes"})
    controls_[name].enabled = false;
}

shell::Rect ProductMasterForm::Placement(int screen_width, int screen_height) {
  return job_kit::FormPlacement(shell(), screen_width, screen_height, 0.8, 0.75);
}

// Each stage runs only if the ones before it succeeded, and the last status stays in LoadStatus
// for Activate.
void ProductMasterForm::Load() {
  LoadStatus = shell::kSuccess;
  // Keeps the coverage rules in StateLists from clearing lists during the load.
  // SetDefaultParameters lowers the flag again, which is why LoadJobParameters raises it once more
  // before applying the card.
  shell().ScreenFilling = true;
  controls_.Enable({"cmdPrint", "mnuPrint"}, false);
  TakeModeTitle(kModes, mode());
  controls_["lblReportName"].caption = JobTitle;
  controls_["fraInclExclStates"].visible = true;
  if (mode() == kModeProductReport) {
    controls_["lblStatesOptions"].caption = "Options for States";
  } else {
    // Only the report is printed, so the other modes hide both print controls and move the Help
    // button.
    controls_["cmdPrint"].visible = false;
    controls_["mnuPrint"].visible = false;
    controls_["btnHelp"].left = kHelpLeft;
  }
  // In report mode the state lists skip the limit on excluding, so this has to be known before any
  // state is clicked.
  states_.setup().report_mode = mode() == kModeProductReport;
  controls_["frmProductMaster"].caption = JobTitle;

  LoadStatus = shell::LoadProductDescriptions(shell());
  if (LoadStatus == shell::kSuccess) products_.Load();
  if (LoadStatus == shell::kSuccess) {
    LoadStatus = shell::LoadStateCodes(shell(), "taxstapd");
    if (LoadStatus == shell::kSuccess) states_.Load();
  }
  // Comes last because applying the card needs the products and states already loaded: its state
  // codes are looked up one by one.
  if (LoadStatus == shell::kSuccess) LoadStatus = LoadJobParameters();
  shell().ScreenFilling = false;
}

// Passes on the status Load left, with the reset as a callback for life_ to call.
void ProductMasterForm::Activate() { life_.Activate(LoadStatus, [this] { ResetToDefaults(); }); }

bool ProductMasterForm::QueryUnload() {
  // The save counts as failed only on kFailure, the status SaveJobParameters returns for an
  // incomplete selection or an unsuccessful write.
  return life_.QueryUnload([this] { return SaveJobParameters() != shell::kFailure; });
}

void ProductMasterForm::Unload() { job_kit::ReturnToMainWindow(host_, states_.SelectedStates); }

// Puts the form back to all products and all states, included. The result counts as an unsaved
// change, so Save is on while the Run menu entry and Print are off.
void ProductMasterForm::ResetToDefaults() {
  shell().RecordChanged = true;
  SetDefaultParameters(0);
  // With everything covered there is nothing to pick, so both pairs of lists are switched off.
  products_.SetEnabled(false);
  states_.SetListsEnabled(false);
  // Follows SetDefaultParameters because the option rules it triggers switch some of the same
  // controls.
  controls_.Enable({"btnSave", "mnuFileOptSave"}, true);
  controls_.Enable({"cmdPrint", "mnuPrint", "mnuFileOptRun", "btnAddCodes", "btnRemoveCodes", "btnAddStates",
                    "btnRemoveStates"},
                   false);
}

// Commands handled by ClickCommand are taken first. Option names are routed to the part that owns
// their group, and a name matching nothing is ignored.
void ProductMasterForm::Click(std::string_view name) {
  if (ClickCommand(name, "mnuHelpTopics")) return;
  if (name == "btnAddStates") return states_.AddStates();
  if (name == "btnRemoveStates") return states_.RemoveStates();
  if (name == "btnAddCodes") return selection_.AddCodes();
  if (name == "btnRemoveCodes") return selection_.RemoveAllCodes();
  if (name == job_kit::kAllStates || name == job_kit::kSelectStates || name == job_kit::kIncludeStates ||
      name == job_kit::kExcludeStates) {
    return states_.ChooseOption(name);
  }
  if (name == job_kit::kAllProducts || name == job_kit::kProductRange || name == job_kit::kSelectProducts) {
    return selection_.ChooseOption(name);
  }
}

}  // namespace masters
