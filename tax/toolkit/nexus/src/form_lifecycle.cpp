// The nexus form's design state, its load, activation, closing and unloading, and the small
// helpers every command uses.

#include "nexus/section_controls.h"
#include "nexus/nexus_form.h"
#include "nexus/profile_fields.h"
#include "shell/env_variable.h"
#include "shell/state_codes.h"
#include "shell/text_file.h"

namespace nexus {
namespace {

using shell::kCrLf;

// The first entry doubles as the default: the constructor and Load both put its text and index 0
// into the service lists.
const char* const kServiceItems[] = {"Nonservice", "Service", "Rental"};
const char* const kDesignProvinces[] = {"A  Newfoundland", "B  Nova Scotia", "C  Prince Edward Island",
                                        "E  New Brunswick", "G  Quebec",     "H  Quebec",
                                        "J  Quebec",        "K  Ontario",    "L  Ontario ",
                                        "M  Ontario",       "N  Ontario",    "P  Ontario",
                                        "R  Manitoba",      "S  Saskatchewan", "T  Alberta",
                                        "V  British Columbia"};

// Pairs a control name with its starting caption, so the constructor can apply the whole table in
// one loop.
struct Caption {
  const char* name;
  const char* text;
};
// An ampersand marks the access key of a button or menu item. The Yes and No captions of the
// toggles must agree with the values the constructor gives them, since SetToggle is what keeps the
// two in step later on.
const Caption kCaptions[] = {
    {"btnNew", "&New"},
    {"btnCancelNew", "&Cancel"},
    {"btnDelete", "&Delete"},
    {"btnSearch", "&Search"},
    {"btnSave", "Sa&ve"},
    {"btnNexus", "Nex&us"},
    {"btnHelp", "&Help"},
    {"btnNexReport", "&Report"},
    {"btnFileUtilities", "&File Utilities"},
    {"btnExit", "E&xit"},
    {"mnuFile", "&File"},
    {"FilesubmnuNew", "&New"},
    {"FilesubmnuDelete", "&Delete"},
    {"FilesubmnuSearch", "&Search"},
    {"FilesubmnuSave", "Sa&ve"},
    {"FilesubmnuNexus", "Nex&us"},
    {"FilesubmnuExit", "E&xit"},
    {"mnuHelp", "&Help"},
    {"mnuHelpOptTopics", "Help &Topics"},
    {"mnuHelpOptAbout", "&About"},
    {"fraCompInfo", "Company Profile Information "},
    {"fraSFInfo", "Ship From Information"},
    {"fraPOOInfo", "POO Information"},
    {"fraPOAInfo", "POA Information"},
    {"lblPartialSearch", "Enter a full or partial Company ID for lower limit search:"},
    {"btnSearchSelect", "&Select"},
    {"btnCancelSearch", "&Cancel"},
    {"lblSearchhdr1", "Company  "},
    {"lblSearchhdr2",
     "Master          Company ID                 Business Location               State                                "
     "      City"},
    {"tbtnCompMaster", "No"},
    {"tbtnTaxAllStates", "Yes"},
    {"tbtnUseJuris", "No"},
    {"tbtnUseErrorFile", "No"},
    {"tbtnUseAuditFile", "Yes"},
    {"btnVerifyCompany", "Verify Company &Profile"},
    {"btnVerifySF", "Verify Ship From &Info"},
    {"btnVerifyPOO", "Verify P&OO Info"},
    {"btnVerifyPOA", "Verify PO&A Info"},
};

// Pairs an entry box with the longest text it accepts. The state, ZIP, county and city boxes are
// not listed here because their limits are set section by section.
struct Length {
  const char* name;
  int length;
};
const Length kLengths[] = {{"tbxCompID", 20},     {"tbxBusLocID", 13},    {"tbxBusDivision", 20},
                           {"tbxCostCenter", 10}, {"tbxAuditFile", 20},   {"tbxEnterCompID", 20}};

}  // namespace

// Builds the whole design state without touching a file or the database. Names are declared first,
// then captions and lengths are applied, then the defaults that the sections share, and
// InitNexusPages adds its part last. Reading data is left to Load, which can fail and report it.
NexusForm::NexusForm(shell::FormHost& host, NexusStore& store, platform::HWND owner)
    : host_(host), store_(store), owner_(owner) {
  controls_.Declare({"FilesubmnuDelete", "FilesubmnuExit", "FilesubmnuNew", "FilesubmnuNexus",
      "FilesubmnuSave", "FilesubmnuSearch", "btnAddCities", "btnAddCounties", "btnAddNexus", "btnCancelNew",
      "btnCancelSearch", "btnCompVerified", "btnDelete", "btnExit", "btnFileUtilities", "btnHelp",
      "btnLocalCompanyProfiles", "btnLocalNexus", "btnNew", "btnNexReport", "btnNexus", "btnPOAVerified",
      "btnPOOVerified", "btnRemoveCities", "btnRemoveCounties", "btnRemoveNexus", "btnSFVerified", "btnSave",
      "btnSearch", "btnSearchSelect", "btnStateCompanyProfiles", "btnStateNexus", "btnVerifyCompany",
      "btnVerifyPOA", "btnVerifyPOO", "btnVerifySF", "cbxCompServInd", "cbxCompStates", "cbxPOAProvinces",
      "cbxPOAServInd", "cbxPOAStates", "cbxPOOProvinces", "cbxPOOServind", "cbxPOOStates", "cbxProvinces",
      "cbxSFProvinces", "cbxSFServInd", "cbxSFStates", "cbxSearchDisplay", "fraCompInfo", "fraCompProfile",
      "fraDomicaSearch", "fraLocalNexus", "fraPOAInfo", "fraPOOInfo", "fraSFInfo", "fraStateNexus",
      "frmNexusMain", "hscrlStateNexus", "lblCitiesAvailable", "lblCitiesSelected", "lblCompCity",
      "lblCompCounty", "lblCompState", "lblCompZipCode", "lblCountiesAvail", "lblCountiesSelected",
      "lblCurBusLocID", "lblCurCompID", "lblCurNexus", "lblCurState", "lblDCompCounty", "lblDCurBusLocID",
      "lblDCurCompID", "lblDCurState", "lblDGeoCode", "lblDNexusDesc", "lblDPOACounty", "lblDPOAGeoCode",
      "lblDPOOCounty", "lblDPOOGeoCode", "lblDSFCounty", "lblDSFGeoCode", "lblGeoCode", "lblLocalCities",
      "lblLocalCounties", "lblNexusDesc", "lblPOACity", "lblPOACounty", "lblPOAGeoCode", "lblPOAState",
      "lblPOAZipCode", "lblPOOCity", "lblPOOCounty", "lblPOOGeoCode", "lblPOOState", "lblPOOZipCode",
      "lblPartialSearch", "lblSFCity", "lblSFCounty", "lblSFGeoCode", "lblSFState", "lblSFZipCode",
      "lblSNCurBusLocID", "lblSNCurCompID", "lblSNDCurBusLocID", "lblSNDCurCompID", "lblSearchhdr1",
      "lblSearchhdr2", "lblgrdNexusDesc", "lblgrdStateNexus", "mnuFile", "mnuHelp", "mnuHelpOptAbout",
      "mnuHelpOptTopics", "tbtnCompMaster", "tbtnPOAPlaceOfBusiness", "tbtnPOASameAsCompany",
      "tbtnPOOPlaceOfBusiness", "tbtnPOOSameAsCompany", "tbtnSFPlaceOfBusiness", "tbtnSFSameAsCompany",
      "tbtnTaxAllStates", "tbtnUseAuditFile", "tbtnUseErrorFile", "tbtnUseJuris", "tbxAuditFile",
      "tbxBusDivision", "tbxBusLocID", "tbxCompCity", "tbxCompCountyCode", "tbxCompID", "tbxCompStateCode",
      "tbxCompZipCode", "tbxCostCenter", "tbxEnterCompID", "tbxPOACity", "tbxPOACountyCode", "tbxPOAStateCode",
      "tbxPOAZipCode", "tbxPOOCity", "tbxPOOCountyCode", "tbxPOOStateCode", "tbxPOOZipCode", "tbxSFCity",
      "tbxSFCountyCode", "tbxSFStateCode", "tbxSFZipCode", "tbxcbxCompStates", "tbxcbxPOAProvinces",
      "tbxcbxPOAStates", "tbxcbxPOOProvinces", "tbxcbxPOOStates", "tbxcbxProvinces", "tbxcbxSFProvinces",
      "tbxcbxSFStates", "vscrlNexDesc", "vscrlSelectCities", "vscrlSelectCounties", "vscrlSelectedCities",
      "vscrlSelectedCounties", "vscrlStateNexus"});
  // Some of these names are already in the long list above; this pass makes sure that each control
  // named in the section tables is declared, whatever the list holds.
  for (const SectionControls* s : kAllSections) {
    for (const char* name : {s->frame, s->state_caption, s->state_code, s->states, s->states_overlay, s->zip_caption,
                             s->zip, s->geo_caption, s->geo, s->county_caption, s->county_code, s->county_name,
                             s->provinces, s->provinces_overlay, s->city_caption, s->city, s->service,
                             s->same_as_company, s->place_of_business, s->verify, s->verified}) {
      // An empty name means that the section has no such control, as with the same-as-company
      // toggle that is tested again further down.
      if (*name != '\0') controls_.Declare(name);
    }
  }
  for (const Caption& caption : kCaptions) controls_[caption.name].caption = caption.text;
  for (const Length& length : kLengths) controls_[length.name].max_length = length.length;
  // The value 1 goes with the caption "Yes" in kCaptions. Code that asks whether a toggle is on
  // reads the value, not the caption.
  controls_["tbtnTaxAllStates"].value = 1;
  controls_["tbtnUseAuditFile"].value = 1;
  controls_["tbxAuditFile"].text = "taxaudit";
  controls_["fraDomicaSearch"].visible = false;
  // -1 stands for no selected item, the same mark Load uses for an empty list.
  controls_["cbxSearchDisplay"].value = -1;
  for (const SectionControls* s : kAllSections) {
    controls_[s->frame];
    controls_[s->state_caption].caption = "State";
    controls_[s->state_code].max_length = 2;
    controls_[s->states].value = -1;
    controls_[s->states_overlay];
    controls_[s->zip_caption].caption = "ZIP Code";
    // Five characters is the United States form. SetCountryCaptions raises the limit to six for a
    // Canadian postal code and lowers it again on the way back.
    controls_[s->zip].max_length = 5;
    controls_[s->geo_caption].caption = "Geo Code";
    controls_[s->geo];
    controls_[s->county_caption].caption = "County";
    Control& county_code = controls_[s->county_code];
    county_code.max_length = 3;
    // In the United States form the county code cannot be typed. SetCountryCaptions opens the box,
    // with a limit of two characters, when it serves for a province.
    county_code.read_only = true;
    controls_[s->county_name];
    Control& provinces = controls_[s->provinces];
    // The province list and its overlay stay hidden until SetCountryCaptions switches the section
    // to Canada.
    provinces.visible = false;
    provinces.value = -1;
    provinces.items.assign(std::begin(kDesignProvinces), std::end(kDesignProvinces));
    controls_[s->provinces_overlay].visible = false;
    controls_[s->city_caption].caption = "City";
    controls_[s->city].max_length = s->city_length;
    Control& service = controls_[s->service];
    service.items.assign(std::begin(kServiceItems), std::end(kServiceItems));
    // Index and text are separate fields of a list control, so both are set to describe the same
    // item.
    service.value = 0;
    service.text = kServiceItems[0];
    // The toggle names can be empty strings, so the first character is tested before the lookup.
    if (*s->same_as_company) controls_[s->same_as_company].caption = "No";
    if (*s->place_of_business) controls_[s->place_of_business].caption = "No";
    controls_[s->verified].caption = "Verified";
  }
  InitNexusPages();
}

// The layout depends on the Display1024x768 flag, not on the size passed in. With the flag set, a
// 1024 by 768 screen gives a width of 819 (0.8 * 1024 cut down), a left edge of (1024 - 819) / 2 =
// 102 and a height of 529 (0.69 * 768 cut down). Without the flag the form fills the screen.
shell::Rect NexusForm::Placement(int screen_width, int screen_height) const {
  if (host_.state().Display1024x768) {
    const int width = static_cast<int>(0.8 * screen_width);
    return {(screen_width - width) / 2, 0, width, static_cast<int>(0.69 * screen_height)};
  }
  return {0, 0, screen_width, screen_height};
}

// Checks run in order: the QLTIN path, the province table, the presence of txnexadm, then the
// state table. A failure shows nothing here; it leaves its text in ErrorMessage and sets
// gbLoadFailed, and Activate then shows the text and asks for the window to close.
void NexusForm::Load() {
  shell::ShellState& s = shell();
  // While this flag is set the control handlers hold back, so filling the lists does not count as
  // input by the user. Every way out of this method has to clear it again.
  s.LoadingControls = true;
  // A heading for later failures. The province failure appends to it, while the QLTIN and txnexadm
  // failures replace it.
  s.ErrorMessage = std::string("Error in frmNexusMain.Load: ") + kCrLf;
  s.gbLoadFailed = false;
  iMsgStyle = kStyleStop;
  s.FormMode = shell::kModeNexus;

  std::string qltin;
  // QLTIN has to be resolved first because both file names below are built from it.
  if (shell::GetEnvVariable(s, "qlttax", "QLTIN", qltin, "QLTTAX.INI") != shell::kSuccess) {
    s.ErrorMessage = std::string("The environment variable has not been defined for QLTIN.") + kCrLf +
                     "Select the Environment option and define a path for the " + kCrLf +
                     "environment variable QLTIN in " + shell::kTaxProductName + ".";
    return LoadFailed();
  }
  const std::string province_file = JoinPath(qltin, "canprovs");
  if (!shell::IsRegularFile(province_file) || !ReadProvinceFile(province_file, arrProvinces)) {
    s.ErrorMessage += std::string("Unable to load Canadian Province table.") + kCrLf + province_file;
    return LoadFailed();
  }
  // Only the presence of the file is tested here; nothing is read from it.
  if (!shell::IsRegularFile(JoinPath(qltin, "txnexadm"))) {
    s.ErrorMessage = "Missing file txnexadm in the " + qltin + " directory.";
    return LoadFailed();
  }
  iProvinceCount = static_cast<int16_t>(arrProvinces.size());
  const std::vector<std::string> names = ProvinceNames(arrProvinces);
  // Each section gets the same names in the same order, so an index means the same province in all
  // of them.
  for (const SectionControls* section : kAllSections) controls_[section->provinces].items = names;

  // The callback below only appends, so without this clearing a second load would list each state
  // twice.
  for (const SectionControls* section : kAllSections) controls_[section->states].items.clear();
  const shell::Status loaded = shell::LoadStateCodes(s, "taxstapd", [this](std::string_view name) {
    for (const SectionControls* section : kAllSections) controls_[section->states].items.emplace_back(name);
  });
  // Just these two results count as failure. Any other status from LoadStateCodes goes on to the
  // normal setup.
  if (loaded == shell::kFailure || loaded == shell::kNotFoundOrEmpty) {
    // The text already in ErrorMessage is kept behind the new heading, so the more detailed cause
    // is not lost.
    s.ErrorMessage = std::string("Unable to load state table.") + kCrLf + s.ErrorMessage;
    s.gbLoadFailed = true;
  } else {
    bLoadedOK = true;
    s.FormMode = shell::kModeNexus;
    s.LoadingControls = true;
    iCurrentScreen = kPageProfile;
    bCanadian = false;
    s.gbCompVerified = s.gbSFVerified = s.gbPOOVerified = s.gbPOAVerified = false;
    bCompanyChanged = bSFChanged = bPOOChanged = bPOAChanged = false;
    SetText("tbxcbxCompStates", controls_["cbxCompStates"].text);
    for (const SectionControls* section : kAllSections) {
      Control& list = controls_[section->states];
      // An empty table must give -1 and an empty text, since front() on an empty list is
      // undefined.
      list.value = list.items.empty() ? -1 : 0;
      list.text = list.items.empty() ? std::string() : list.items.front();
    }
    for (const SectionControls* section : kAddressSections) SetText(section->service, kServiceItems[0]);
    s.giVerifySection = kSectionCompany;
    // The mode is set before the screen is cleared and disabled because SetScreenEnabled reads
    // iScreenMode and, in new mode, would switch the audit file toggle on.
    SetState(kModeIdle);
    ClearScreen(kSectionAll);
    SetScreenEnabled(false, kSectionAll);
  }
  // Reached after a failed state table as well as after success, so the selections are reset and
  // LoadingControls is released on both paths.
  iSelStateIndex = -1;
  iSelNexusDescIndex = -1;
  s.LoadingControls = false;
  // No row of the mode table names this button, so a later change of mode does not enable it.
  SetEnabled("btnFileUtilities", false);
}

// Shared exit for the early failures in Load. The caller sets ErrorMessage beforehand, as this
// method only records that the load failed.
void NexusForm::LoadFailed() {
  shell().gbLoadFailed = true;
  // A program-wide flag: left set it would stop the handlers of every window.
  shell().LoadingControls = false;
}

// Does nothing after a good load. Otherwise it shows the text and style Load left behind, then
// sets close_requested_, which also lets QueryUnload pass without a question about unsaved
// changes.
void NexusForm::Activate() {
  if (!shell().gbLoadFailed) return;
  Box(shell().ErrorMessage, iMsgStyle);
  close_requested_ = true;
}

// Returns true when the window may close. The user is asked only if the close did not come from
// the program, no close was requested and the record has changes. Answering No lets the window
// close and gives up the edits.
bool NexusForm::QueryUnload(bool by_program) {
  if (by_program || close_requested_ || !shell().RecordChanged) return true;
  iMsgStyle = kStyleYesNo;
  const int answer =
      Box(std::string("The current record has changed.") + shell::kCrLf + "Save changes before exiting application ?",
          iMsgStyle);
  // Yes: the user stays to save.
  return answer != platform::IDYES;
}

// Empties the form's tables and hands the shell back to the main window. The shell state is shared
// with the rest of the program, so the flags and objects this form used there are reset here as
// well.
void NexusForm::Unload() {
  arrProvinces.clear();
  iProvinceCount = 0;
  arrStateNexus.clear();
  ClearLocalNexusLists();
  arrNexusDesc.clear();
  shell::ShellState& s = shell();
  // Assigning an empty object lets go of the one held for reports; the next line does the same for
  // the file utilities.
  s.ReportsObject = shell::LateBoundObject();
  s.FileUtilsObject = shell::LateBoundObject();
  // Left set, this shared flag would report unsaved changes for a record that is no longer on
  // screen.
  s.RecordChanged = false;
  s.FormMode = shell::kModeMainWindow;
  host_.EnableNexusCommand();
  host_.ShowMainPictures();
}

// Yes saves and then closes, No closes without saving, and Cancel returns with nothing changed.
// Closing is only requested here, through close_requested_, so QueryUnload does not put the same
// question a second time.
void NexusForm::ExitCommand() {
  shell::ShellState& s = shell();
  if (s.RecordChanged) {
    iMsgStyle = kStyleYesNoCancel;
    const int answer = Box(
        std::string("The current record has changed.") + shell::kCrLf + "Save changes before exiting application ?",
        iMsgStyle);
    if (answer == platform::IDCANCEL) return;
    // A failed save keeps the window open with the edits.
    if (answer == platform::IDYES && !SaveCommand()) return;
  }
  // Must come after the save: WriteStateNexus walks this table to create the records of a new
  // company master, and an empty table would give it none.
  s.StateTable.clear();
  close_requested_ = true;
}

// Hands over the pending focus request and forgets it. A second call with no new request in
// between returns an empty string, so a focus change is carried out once.
std::string NexusForm::TakeFocus() {
  std::string focus;
  focus.swap(focus_);
  return focus;
}

// All message boxes of the form shown here go through this method, which gives them the same owner
// and title. The answer is both returned and kept in iMsgAnswer.
int NexusForm::Box(const std::string& text, int16_t style) {
  const int answer = platform::message_box(owner_, text, kFormTitle, static_cast<unsigned>(style));
  iMsgAnswer = static_cast<int16_t>(answer);
  return answer;
}

// Returns true when the database library is not bound. It prepares the message and the stop style
// but shows nothing; the caller returns a failure and the command that started the work shows the
// box.
bool NexusForm::NexbaseMissing() {
  std::string why;
  if (store_.Bound(&why)) return false;
  shell().ErrorMessage = std::string("ERROR:  53 File not found") + shell::kCrLf + "Probably missing NEXBASE.so";
  iMsgStyle = kStyleStop;
  return true;
}

// Fetches the store's last error and keeps a copy in sNexbaseError. Callers use it straight after
// the failed call, before they make another one.
std::string NexusForm::NexbaseText() {
  sNexbaseError = store_.LastError();
  return sNexbaseError;
}

// Adds a close failure behind any message already present instead of replacing it. DuplicateChecks
// relies on this: with a duplicate found and a failed close, the user sees the duplicate text
// first and the close failure on the next line.
shell::Status NexusForm::CloseProfileFile(OpenDatabase& database) {
  if (database.Close()) return shell::kSuccess;
  std::string& text = shell().ErrorMessage;
  const std::string failure = std::string("Unable to close company profile file.") + shell::kCrLf + NexbaseText();
  text = text.empty() ? failure : text + shell::kCrLf + failure;
  return shell::kFailure;
}

// Value and caption change together, so what the user reads matches what the code tests.
void NexusForm::SetToggle(std::string_view name, bool on) {
  Control& toggle = controls_[name];
  toggle.value = on ? 1 : 0;
  toggle.caption = on ? "Yes" : "No";
}

void NexusForm::SetText(std::string_view name, std::string_view text) { controls_[name].text = std::string(text); }
void NexusForm::SetEnabled(std::string_view name, bool enabled) { controls_[name].enabled = enabled; }
void NexusForm::SetVisible(std::string_view name, bool visible) { controls_[name].visible = visible; }
// A hidden frame is disabled too, so visibility and availability never differ after this call.
void NexusForm::ShowFrame(std::string_view name, bool shown) {
  SetVisible(name, shown);
  SetEnabled(name, shown);
}

// The button and the menu item start the same command and are kept in the same state.
void NexusForm::EnableSave(bool enabled) {
  SetEnabled("btnSave", enabled);
  SetEnabled("FilesubmnuSave", enabled);
}

// Returns a reference so that a caller such as ClearSection can set the flag through it. The flags
// belong to the shared shell state. Any code other than the three address sections selects the
// company flag, so kSectionAll must not be passed to mean all four.
bool& NexusForm::Verified(int16_t section) {
  shell::ShellState& s = shell();
  switch (section) {
    case kSectionShipFrom: return s.gbSFVerified;
    case kSectionOrigin: return s.gbPOOVerified;
    case kSectionAcceptance: return s.gbPOAVerified;
    default: return s.gbCompVerified;
  }
}

// Counterpart of Verified for the form's own change flags, with the same fallback to the company
// section.
bool& NexusForm::Changed(int16_t section) {
  switch (section) {
    case kSectionShipFrom: return bSFChanged;
    case kSectionOrigin: return bPOOChanged;
    case kSectionAcceptance: return bPOAChanged;
    default: return bCompanyChanged;
  }
}

}  // namespace nexus
