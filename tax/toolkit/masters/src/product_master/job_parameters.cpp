// The product job's parameter card: read at load, written by Save, Run and the closing question.
#include "masters/job_kit/job_messages.h"
#include "masters/product_master/product_master_form.h"
#include "shell/env_variable.h"
#include "shell/text_file.h"

namespace masters {
namespace {

constexpr int kErrFileNotFound = 53;

// Ties one form mode to its card, its file names and its message texts, so that load, save and
// reset share the same code.
struct CardSetup {
  int16_t mode;
  job_kit::ProductCard card;
  const char* card_file;
  const char* input_file;  // null: the report reads none
  const char* write_failure;
  const char* reset_question;
};

constexpr CardSetup kCards[] = {
    {kModeProductLoad, job_kit::ProductCard::load, "parm006", "prodseq", "Unable to update Parm006 file ! ",
     "This will set the Load Product Taxability File parameters to "},
    {kModeProductUpdate, job_kit::ProductCard::update, "parm007", "produpdt", "Unable to update Parm007 file ! ",
     "This will set the Update Product Taxability File parameters to "},
    {kModeProductReport, job_kit::ProductCard::report, "parm008", nullptr, "Unable to update Parm008 file ! ",
     "This will set the Product Taxability File Report parameters to "},
};

// Returns null for a mode without a row. Loading then ends with the defaults, saving skips the
// card and resetting does nothing.
const CardSetup* SetupOf(int16_t mode) {
  for (const CardSetup& setup : kCards)
    if (setup.mode == mode) return &setup;
  return nullptr;
}

}  // namespace

shell::Status ProductMasterForm::RuntimeError(int number, const std::string& more) {
  return job_kit::RuntimeError(shell(), number, more);
}

// Shows the defaults first and replaces them only once a card has been read. A missing or
// unreadable card gives kCardDefaults with the reason in ErrorMessage, while a missing input file
// gives kNotFoundOrEmpty.
shell::Status ProductMasterForm::LoadJobParameters() {
  ResetToDefaults();
  shell().MessageStyle = shell::kStyleInformation;
  std::string directory;
  if (shell::GetEnvVariable(shell(), "qlttax", "QLTIN", directory, "QLTTAX.INI") != shell::kSuccess)
    return shell::kFailure;

  AllProductsFlag = RangeFlag = 0;
  selection_.StoredCodeCount = 0;
  states_.StateCount = 0;
  selection_.SelectedCodes.assign(job_kit::kSelectedCodesLength, ' ');
  selection_.SelectedCodeCount = 0;
  products_.MarkedCount = 0;
  states_.StateCodeString.assign(static_cast<size_t>(states_.StateCodeLength), ' ');

  const CardSetup* setup = SetupOf(mode());
  if (setup == nullptr) return shell::kSuccess;
  // Checked before the card, so a load or update without its input file stops here whatever the
  // card holds. The report has a null name and passes.
  if (setup->input_file != nullptr && !job_kit::RequiredInputThere(shell(), directory, setup->input_file)) {
    shell().MessageStyle = shell::kStyleCritical;
    return shell::kNotFoundOrEmpty;
  }
  const std::string card = shell::JoinPath(directory, setup->card_file);
  const std::string recreated = std::string(shell::kCrLf) + "It will be recreated when you save the current settings.";
  if (!shell::PathExists(card)) {
    shell().ErrorMessage = card + " does not exist." + shell::kCrLf +
                           "It will be created when you save the current settings.";
    return kCardDefaults;
  }
  job_kit::ProductCardFields fields;
  const std::optional<bool> read = services_.cards.GetProductCard(setup->card, fields);
  // The result has three outcomes: no value is a runtime error, false is a card that could not be
  // read and leads to the defaults, true means the fields are filled.
  if (!read) return RuntimeError(kErrFileNotFound, services_.cards.why());
  if (!*read) {
    if (mode() == kModeProductLoad) {
      shell().ErrorMessage = "Error reading " + card + recreated;
    } else {
      shell().ErrorMessage = std::string("Error reading ") + setup->card_file + " file." + recreated;
    }
    return kCardDefaults;
  }
  AllProductsFlag = fields.AllProductsFlag;
  RangeFlag = fields.RangeFlag;
  selection_.StoredCodeCount = fields.StoredCodeCount;
  selection_.SelectedCodes = fields.SelectedCodes;
  // Count and string are set together, since ConvertStateCodes below takes the number of codes
  // from one and the codes from the other.
  states_.StateCount = fields.StateCount;
  states_.StateCodeString = fields.StateCodeString;
  states_.InclExclFlag = fields.InclExclFlag;

  // The reset at the top has lowered this flag. It must be up again, or choosing selected states
  // below would clear the list just converted from the card.
  shell().ScreenFilling = true;
  if (AllProductsFlag == 'Y') {
    selection_.ChooseOption(job_kit::kAllProducts);
    states_.ChooseOption(job_kit::kAllStates);
    selection_.ShowRangeLabels(false);
    controls_["lblSelectionType"].visible = false;
    products_.ResetSelectProducts();
    selection_.ClearProductSelection();
    // Clears the state count and code string too, so values the card carried beside the
    // all-products flag are dropped.
    states_.ResetAvailableStates();
    states_.ClearSelectedStates();
    products_.SetEnabled(false);
    states_.SetListsEnabled(false);
  } else {
    controls_.Enable({"btnReSet", "mnuFileOptReset"}, true);
    // A card with product codes shows them either as ranges, when RangeFlag is 'R', or as single
    // products; a card with none is treated as all products.
    if (selection_.StoredCodeCount > 0) {
      selection_.ShowStoredSelection();
      controls_["btnRemoveCodes"].enabled = true;
      const bool ranges = RangeFlag == 'R';
      selection_.ChooseOption(ranges ? job_kit::kProductRange : job_kit::kSelectProducts);
      selection_.ShowRangeLabels(ranges);
      controls_["lblSelectionType"].caption = ranges ? "Product Ranges" : "Products Selected";
      controls_["lblSelectionType"].visible = true;
      // More codes can be chosen beside the card's.
      products_.SetEnabled(true);
    } else {
      controls_["btnRemoveCodes"].enabled = false;
      selection_.ChooseOption(job_kit::kAllProducts);
      products_.SetEnabled(false);
      controls_["lblSelectionType"].visible = false;
    }
    // Three cases: a positive count lists those states, a zero count with 'I' means all states,
    // and a zero count with another flag is rejected, since excluding nothing is not a setting the
    // form writes.
    if (states_.StateCount > 0) {
      states_.ConvertStateCodes();
      states_.ChooseOption(job_kit::kSelectStates);
      states_.SetListsEnabled(true);
    } else if (states_.InclExclFlag == 'I') {
      states_.ChooseOption(job_kit::kAllStates);
      states_.SetListsEnabled(false);
    } else {
      boxes_.Show("Invalid parameter file. The default parameters is used.", shell::kStyleInformation, JobTitle);
      // Returning here skips the lines that mark the form as saved, so the defaults remain an
      // unsaved change.
      ResetToDefaults();
      return shell::kSuccess;
    }
  }
  if (states_.InclExclFlag == 'E') {
    states_.ChooseOption(job_kit::kExcludeStates);
  } else {
    states_.ChooseOption(job_kit::kIncludeStates);
    // Set by hand because ChooseOption returns early when include is already on, as it is after
    // the reset, and would leave the card's flag standing.
    states_.InclExclFlag = 'I';
  }
  // Must come after the include or exclude choice, whose rules mark the settings as changed,
  // enable Save and disable Run.
  controls_.Enable({"btnSave", "mnuFileOptSave"}, false);
  controls_.Enable({"btnRun", "mnuFileOptRun"}, true);
  shell().RecordChanged = false;
  shell().ScreenFilling = false;
  return shell::kSuccess;
}

// Checks the selections, gathers them into the card fields and writes them. An incomplete
// selection returns kFailure with the reason in ErrorMessage before anything is written.
shell::Status ProductMasterForm::SaveJobParameters() {
  shell().MessageStyle = shell::kStyleInformation;
  // Starts from zero so that rows marked but not added do not count; RebuildCodeString below sets
  // the count again from the chosen list.
  states_.StateCount = 0;
  states_.StateCodeString.assign(static_cast<size_t>(states_.StateCodeLength), ' ');
  selection_.StoredCodeCount = selection_.SelectedCodeCount;
  // 'Y' needs both options: all products with selected states is stored as 'N'.
  AllProductsFlag = controls_.set(job_kit::kAllProducts) && controls_.set(job_kit::kAllStates) ? 'Y' : 'N';
  if (controls_.set(job_kit::kProductRange)) {
    RangeFlag = 'R';
    if (selection_.StoredCodeCount < 1) {
      shell().ErrorMessage = "No product codes selected for range.";
      return shell::kFailure;
    }
  } else {
    RangeFlag = ' ';
  }
  if (controls_.set(job_kit::kSelectProducts) && selection_.StoredCodeCount < 1) {
    shell().ErrorMessage = "No product codes selected.";
    return shell::kFailure;
  }
  if (!states_.ChosenEmpty()) states_.RebuildCodeString();
  // The count is still zero here unless the chosen list had entries to rebuild from, which is what
  // makes this test work.
  if (controls_.set(job_kit::kSelectStates) && states_.StateCount == 0) {
    shell().ErrorMessage = "No states selected.";
    return shell::kFailure;
  }
  states_.InclExclFlag = controls_.set(job_kit::kIncludeStates) ? 'I' : 'E';

  const CardSetup* setup = SetupOf(mode());
  if (setup != nullptr) {
    job_kit::ProductCardFields fields;
    fields.AllProductsFlag = AllProductsFlag;
    fields.RangeFlag = RangeFlag;
    fields.StoredCodeCount = selection_.StoredCodeCount;
    fields.SelectedCodes = selection_.SelectedCodes;
    fields.StateCount = states_.StateCount;
    fields.StateCodeString = states_.StateCodeString;
    fields.InclExclFlag = states_.InclExclFlag;
    const std::optional<bool> written = services_.cards.SetProductCard(setup->card, fields);
    if (!written) return RuntimeError(kErrFileNotFound, services_.cards.why());
    // Both strings are taken back before the result is tested, so the form holds them as the call
    // left them even when the write failed.
    selection_.SelectedCodes = fields.SelectedCodes;
    states_.StateCodeString = fields.StateCodeString;
    if (!*written) {
      shell().ErrorMessage = std::string(setup->write_failure) + shell::kCrLf + services_.cards.LastIoError();
      return shell::kFailure;
    }
  }
  // Reached only when nothing failed; the settings now match the card, so Run is allowed again.
  shell().RecordChanged = false;
  controls_.Enable({"btnSave", "mnuFileOptSave"}, false);
  controls_.Enable({"btnRun", "mnuFileOptRun", "btnReSet", "mnuFileOptReset"}, true);
  products_.MarkedCount = 0;
  return shell::kSuccess;
}

// Part 1 resets the products, 2 the states, and 0 both.
void ProductMasterForm::SetDefaultParameters(int16_t part) {
  shell().ScreenFilling = true;
  if (part == 0 || part == 1) {
    selection_.ChooseOption(job_kit::kAllProducts);
    // Cleared explicitly, because choosing an option that is already set would run no rules and
    // leave old entries behind.
    products_.ResetSelectProducts();
    selection_.ClearProductSelection();
  }
  if (part == 0 || part == 2) {
    states_.ChooseOption(job_kit::kAllStates);
    // Also brings the all-states option back into view after excluding had hidden it. This rule is
    // not held back by ScreenFilling, so it flags the settings as changed.
    states_.ChooseOption(job_kit::kIncludeStates);
    states_.ResetAvailableStates();
    states_.ClearSelectedStates();
  }
  shell().ScreenFilling = false;
}

// Asks first, using the text and style just stored in the shell; any answer but Yes leaves the
// form as it is. The defaults reach the card only with the next save.
void ProductMasterForm::ResetCommand() {
  const CardSetup* setup = SetupOf(mode());
  if (setup == nullptr) return;
  shell().ErrorMessage = std::string(setup->reset_question) + shell::kCrLf + "its default values. Do you want to continue?";
  shell().MessageStyle = shell::kStyleYesNoQuestion;
  if (boxes_.ShowMessage(JobTitle) == platform::IDYES) ResetToDefaults();
}

}  // namespace masters
