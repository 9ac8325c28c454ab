// The company profile and nexus window "Domica" (frmNexusMain) without a display: the record in
// hand, the mode and page machine, the section switches, the search, the display and the save of
// company profiles, and the handlers of the identity fields and the four address sections. Every
// control's state is published by its name (controls()); the view hands each user event to the
// matching entry point and shows the controls again. Boxes go to the owner window, titled
// "Domica", and their answers land in iMsgAnswer.
//
// The form's members keep the names the window's design gives them; the shell's variables are
// those of ShellState under their owner's names. Other names for the same members and procedures:
//
//   FormState                   iScreenMode             SetCanadianLayout        SetCountryCaptions
//   ProfileKeyChanged           bKeyChanged             ClearProfileSection      ClearProfile
//   SearchTextEntered           bSearchTyped            TranslateStateCode       ConvertStateCode
//   ProvinceTable               arrProvinces            CurrentAddressSection    giVerifySection
//   ProfileVerified             gbCompVerified          SFVerified (and POO, POA) gbSFVerified ...
//   gsErrorText, MsgText        ErrorMessage            giMsgStyle, MsgStyle     MessageStyle
//   glMsgAnswer, MsgAnswer      MessageAnswer           giActiveProgram          FormMode
//   gbIgnoreChange, ScreenFilling  LoadingControls      gbRecordChanged          RecordChanged
//   gbScreen1024, LargeDisplay  Display1024x768         giNexusUpdated           NexusFilesUpdated
//   gStateTable                 StateTable              giMaxStateNameLen        MaxStateNameLength
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/form_controls.h"
#include "nexus/nexus_lists.h"
#include "nexus/nexus_store.h"
#include "nexus/province_table.h"
#include "nexus/zip_engine.h"
#include "nexus/zip_match.h"
#include "platform/window.h"
#include "shell/form_host.h"
#include "shell/main_window_layout.h"
#include "shell/paged_list.h"
#include "shell/status.h"
#include "taxdata/merchant_profile.h"

namespace nexus {

using shell::Control;
using shell::FormControls;

// The controls of the match picker (frmPostivaResults), as its design leaves them.
FormControls PickerControls();

inline constexpr const char* kFormTitle = "Domica";

// Modes of iScreenMode and the pages of iCurrentScreen, both set through SetState.
inline constexpr int16_t kModeIdle = 0;
inline constexpr int16_t kModeNew = 1;
inline constexpr int16_t kModeSetOnly = 2;
inline constexpr int16_t kModeSearch = 3;
inline constexpr int16_t kModeShown = 5;
inline constexpr int16_t kPageProfile = 20;
inline constexpr int16_t kPageStateNexus = 21;
inline constexpr int16_t kPageLocalNexus = 22;

// Box styles.
inline constexpr int16_t kStyleOk = 0;
inline constexpr int16_t kStyleStop = 16;
inline constexpr int16_t kStyleYesNoCancel = 35;
inline constexpr int16_t kStyleYesNo = 36;
inline constexpr int16_t kStyleInformation = 64;

struct StateNexusEntry {
  int16_t Marked = 0;
  std::string StateCode;
  std::string StateAlpha;
  std::string StateName;
  std::string NexusCode;
  std::string NexusDesc;
};

class NexusForm {
 public:
  NexusForm(shell::FormHost& host, NexusStore& store, platform::HWND owner);

  // --- The window's life ---
  void Load();
  // A failed load shows its message; the window is then to be closed (close_requested()).
  void Activate();
  // Closing from the window's close box (by_program false) may ask; false keeps the window open.
  bool QueryUnload(bool by_program);
  void Unload();
  bool close_requested() const { return close_requested_; }
  // Where the window sits: at the top, 80 by 69 percent centred on a 1024 by 768 display,
  // otherwise the whole screen.
  shell::Rect Placement(int screen_width, int screen_height) const;

  // --- Events of the controls, by control name ---
  void Click(std::string_view name);                      // buttons, menu items, captions
  void SetValue(std::string_view name, int value);        // a toggle's new value
  void Choose(std::string_view name, int position);       // an item chosen in a list (-1 none)
  void Edit(std::string_view name, const std::string& text);  // a text box's new text
  char KeyPress(std::string_view name, char key);         // the key to let through (0: none)
  void LostFocus(std::string_view name);

  const FormControls& controls() const { return controls_; }
  // The control that is to take the focus, empty for none; the view takes it and clears it.
  std::string TakeFocus();

  // --- Procedures the other commands share ---
  void SetState(int16_t mode);
  void SetScreenEnabled(bool enabled, int16_t section);
  void ClearScreen(int16_t section);
  void SetCountryCaptions(bool is_canada, int16_t section);
  bool HasStateNexus() const;
  shell::Status LoadcbxSearchDisplay();
  void AddSearchLine(const taxdata::merchant_profile& record);
  shell::Status ReadProfile();
  void DisplayProfile(const taxdata::merchant_profile& record);
  shell::Status ValidateSection();
  shell::Status SaveProfile();
  shell::Status WriteStateNexus(int16_t mode, bool files_open);

  // --- The window's own state ---
  std::string sNexbaseError;
  int16_t iMsgAnswer = 0;
  int16_t iMsgStyle = kStyleStop;
  bool bLoadedOK = false;
  taxdata::merchant_profile recProfile{};
  bool bCompanyChanged = false;
  bool bSFChanged = false;
  bool bPOOChanged = false;
  bool bPOAChanged = false;
  int16_t iScreenMode = kModeIdle;
  bool bKeyChanged = false;
  bool bSearchTyped = false;
  int16_t iCurrentScreen = kPageProfile;
  bool bCanadian = false;
  int16_t iSelStateIndex = -1;
  int16_t iSelNexusDescIndex = -1;
  std::vector<StateNexusEntry> arrStateNexus;
  std::vector<ProvinceEntry> arrProvinces;
  int16_t iProvinceCount = 0;

 private:
  shell::ShellState& shell() { return host_.state(); }

  int Box(const std::string& text, int16_t style);
  bool NexbaseMissing();
  std::string NexbaseText();
  shell::Status CloseProfileFile(OpenDatabase& database);

  void LoadFailed();
  void SetToggle(std::string_view name, bool on);
  void SetText(std::string_view name, std::string_view text);
  void SetEnabled(std::string_view name, bool enabled);
  void SetVisible(std::string_view name, bool visible);
  // A frame shown and enabled, or hidden and disabled: a page or panel comes and goes whole.
  void ShowFrame(std::string_view name, bool shown);
  void EnableSave(bool enabled);

  void ClearSection(int16_t section);
  void DisplayCompany(taxdata::merchant_profile& record);
  void DisplayAddress(taxdata::merchant_profile& record, int16_t section);
  std::string ProvinceCode(const std::string& name, bool first) const;

  bool SaveCommand();
  void NewCommand();
  void CancelNewCommand();
  void SearchCommand();
  void SelectCommand();
  void CancelSearchCommand();
  void ExitCommand();
  void ReportCommand();
  void FileUtilitiesCommand();
  bool DuplicateChecks();
  bool AllSectionsVerified(std::string& report) const;

  void EditIdentity(std::string_view name, const std::string& text);
  void EditCity(int16_t section, const std::string& text);
  void EditZip(int16_t section, const std::string& text);
  void AfterAddressEdit(int16_t section);
  void ChooseState(int16_t section, int position);
  void StateOverlayChanged(int16_t section);
  void ChooseProvince(int16_t section, int position);
  void ChooseServiceIndicator(int16_t section, int position);
  void CompanyMasterClicked(int value);
  void UseAuditFileClicked(int value);
  void TaxAllStatesClicked(int value);
  void SameAsCompanyClicked(int16_t section, int value);
  void PlaceOfBusinessClicked(int16_t section, int value);
  void MarkSectionChanged(int16_t section);
  bool& Verified(int16_t section);
  bool& Changed(int16_t section);

  shell::FormHost& host_;
  NexusStore& store_;
  platform::HWND owner_;
  FormControls controls_;
  std::string focus_;
  bool close_requested_ = false;

  // --- Address verification ---
  // The verify commands, the zip engine search and its match picker frmPostivaResults, taking a
  // match over, copying the company address, and the state and county code boxes.
 public:
  // Verification binds QLTZIP.so unless given an engine here, which must outlive the form.
  void UseZipEngine(ZipEngine& engine) { zip_engine_ = &engine; }
  // 1000 searched; 52 refused or the engine library unusable; 54 the engine did not open.
  shell::Status VerifyAddress();
  void ShowZipMatches();
  void ShowZipRange();
  void CopyCompanyAddress();
  shell::Status LoadCompanyAddress();
  void GetZipSelection();

  // The picker's controls by name, whether it is loaded, and its events.
  const FormControls& picker_controls() const { return picker_; }
  bool picker_open() const { return gbPickerOpen; }
  // True once after a list was shown, when the picker is to come to the front.
  bool TakePickerToFront();
  void PickerClick(std::string_view name);  // btnSelectPostiva, btnCancelPostiva
  void PickerChoose(int position);          // a line of cbxPostivaResults
  char PickerKeyPress(char key);            // Enter selects
  void PickerClosed();                      // closed otherwise than by Cancel

  ZipSearchRec gZipSearch = BlankRequest();
  ZipAnswer gsZipResults{};
  std::vector<ZipMatch> gZipMatches;
  ZipMatch gZipSelection;
  bool gbRangeListed = false;
  bool gbPickerOpen = false;
  // The last edit was a key typed into a state or county code box (RecordChanged 1).
  bool bCodeTyped = false;

 private:
  ZipEngine& zip_engine();
  int PostivaBox(const std::string& text, int16_t style);
  void LoadPicker();
  // The picker loaded if it is not, with its result list emptied for new lines.
  Control& EmptiedPickerList();
  void UnloadPicker();
  void PickerSelect();
  void VerifyCompanyCommand();
  void VerifySectionCommand(int16_t section);
  void AskSameAsCompany(bool shell_answer);
  void SameAsCompanyOn(int16_t section);
  void NoteEvent(std::string_view name);
  char StateCodeKeyPress(int16_t section, char key);
  void StateCodeLostFocus(int16_t section);
  char CountyCodeKeyPress(int16_t section, char key);
  void CountyCodeClicked(int16_t section);
  void CountyCodeLostFocus(int16_t section);

  std::unique_ptr<ZipEngine> library_zip_engine_;
  ZipEngine* zip_engine_ = nullptr;
  FormControls picker_ = PickerControls();
  bool picker_front_ = false;
  bool question_asked_ = false;

  // --- State and local nexus ---
  // The state nexus page (grid of states, description panel) and the local nexus page (available
  // and selected counties and cities), the deletion of profiles and nexus, and the tax options.
  // Other names: CurrentStateRow iSelStateIndex, CurrentNexusDesc iSelNexusDescIndex,
  // LocalAdminCodes sLocalAdminCodes, DisplayAvailableCounties ShowAvailableCounties (and so for
  // the other three lists), SelectedCountyCount iMarkedAvailCounties, SelectedCityCount
  // iMarkedAvailCities, MarkedCountyCount iMarkedSelCounties, MarkedCityCount iMarkedSelCities.
 public:
  static constexpr int16_t kStyleYesNoPlain = 4;
  static constexpr int16_t kStyleOkCancelQuestion = 33;
  static constexpr int16_t kStyleExclamation = 48;
  static constexpr int16_t kStyleOkCancelInformation = 65;

  // Rows of a paged list by name: "grdStateNexus" (lblDStates with tbxDNexDesc as its detail),
  // "lblDNexDesc", "lblSelectCounties", "lblSelectedCounties", "lblSelectCities",
  // "lblSelectedCities"; clicks on a tbxDNexDesc row count as on its grid row.
  void ClickRow(std::string_view list, int row);
  void DoubleClickRow(std::string_view list, int row);
  void KeyRow(std::string_view list, int row, char key);
  // A scroll bar moved by the user or the program.
  void Scroll(std::string_view bar, int value);
  const shell::PagedList* Rows(std::string_view list) const;
  const ListBar* Bar(std::string_view bar) const;

  shell::Status ReadStateNexus(bool load, bool* stored_nexus = nullptr);
  void DisplayStateNexus(int top);
  shell::Status DeleteStateNexus(int16_t scope, bool files_open);
  shell::Status ReadNexusDesc();
  std::string LookupNexusDesc(const std::string& code) const;
  void DisplayNexusDesc(int admin_code);
  void ClearStateNexusGrid();
  shell::Status ReadLocalAdminCodes();
  shell::Status LoadLocalNexus();
  shell::Status WriteLocalNexus();
  shell::Status DeleteLocalNexus();
  void ShowAvailableCounties(int first);
  void ShowAvailableCities(int first);
  void ShowSelectedCounties(int first);
  void ShowSelectedCities(int first);
  void ClearLocalNexusLists();
  shell::Status AddSelectedCounties();
  shell::Status AddSelectedCities();
  shell::Status RemoveMarkedCounties();
  shell::Status RemoveMarkedCities();
  bool IsCountySelected(std::string_view name) const;
  bool IsCitySelected(std::string_view name) const;
  shell::Status DeleteProfile();

  std::string sLocalAdminCodes;
  int16_t iMaxNexusDescLen = 0;
  int16_t iHelpContext = 28;  // 28 company profile, 29 state nexus, 30 local nexus
  std::vector<NexusDescEntry> arrNexusDesc;
  std::vector<AvailableLocalEntry> arrAvailCounties{1};
  std::vector<AvailableLocalEntry> arrAvailCities{1};
  std::vector<SelectedLocalEntry> arrSelCounties{1};
  std::vector<SelectedLocalEntry> arrSelCities{1};
  int16_t iMarkedAvailCounties = 0;
  int16_t iMarkedAvailCities = 0;
  int16_t iMarkedSelCounties = 0;
  int16_t iMarkedSelCities = 0;

 private:
  struct LocalList;
  void InitNexusPages();
  bool NexusPageClick(std::string_view name);
  bool SaveNexusPage();
  void SetLocalPageCommands();
  void PlainOptionClicked(std::string_view name, int value);
  shell::Status RewriteStateNexus();
  const StateNexusEntry* StateInHand() const;
  int AdminCodeOf(const StateNexusEntry& entry) const;
  void StateRowClicked(int row);
  void NexusDescClicked(int row);
  void ClearNexusDescPanel();
  void ShowNexusDesc(int first);
  void FollowStateInHand();
  void RepaintAfterNexusChange();
  void SetRemoveButtons();
  void AddNexusCommand();
  void RemoveNexusCommand();
  void NexusCommand();
  void StateCompanyProfilesCommand();
  void StateNexusCommand();
  void LocalNexusCommand();
  void LocalCompanyProfilesCommand();
  void DeleteCommand();
  bool AskToSavePage(const char* text, bool* cancelled);
  static const LocalList* ListNamed(std::string_view name);
  void ShowList(const LocalList& list, int first);
  void SetListBar(const LocalList& list);
  void LocalRowClicked(const LocalList& list, int row);
  bool RowMarked(const LocalList& list, int row) const;
  shell::Status AddSelected(const LocalList& available);
  shell::Status RemoveMarked(const LocalList& selected);
  void AddCommand(const LocalList& available);
  void RemoveCommand(const LocalList& selected);

  shell::PagedList grdStateNexus_{9};
  shell::PagedList lstNexDesc_{5};
  shell::PagedList lstSelectCounties_{9};
  shell::PagedList lstSelectedCounties_{9};
  shell::PagedList lstSelectCities_{9};
  shell::PagedList lstSelectedCities_{9};
  ListBar vscrlStateNexus_;
  ListBar hscrlStateNexus_;
  ListBar vscrlNexDesc_;
  ListBar vscrlSelectCounties_;
  ListBar vscrlSelectedCounties_;
  ListBar vscrlSelectCities_;
  ListBar vscrlSelectedCities_;
};

}  // namespace nexus
