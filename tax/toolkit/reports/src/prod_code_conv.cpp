// Start-up, the company and business location lists, activation, closing and the small handlers.
#include "reports/prod_code_conv.h"

#include <cstring>
#include <filesystem>

#include "messages.h"
#include "shell/controller_objects.h"
#include "shell/env_variable.h"
#include "shell/file_utils.h"
#include "shell/help_topics.h"

namespace reports {
namespace {

using shell::kCrLf;
using shell::kFailure;
using shell::kSuccess;
using shell::Status;

constexpr int32_t kReadOnly = 'o';
constexpr int32_t kCompanyKey = 5;
constexpr int32_t kLocationKey = 4;
constexpr int16_t kStyleQuestionYesNoCancel = 35;
constexpr double kLargeDisplayWidth = 0.78;
constexpr double kLargeDisplayHeight = 0.75;

bool NoIoError(const std::string& text) { return text.compare(0, 12, "No I/O Error") == 0; }

}  // namespace

ProdCodeConv::ProdCodeConv(shell::FormHost& host, platform::HWND owner, ProdConvDisplay display,
                           ConversionBinder binder)
    : host_(host), state_(host.state()), owner_(owner), display_(std::move(display)), binder_(binder) {}

int ProdCodeConv::Show(const std::string& text, int16_t style) {
  AnswerCode = static_cast<int16_t>(platform::message_box(owner_, text, kProdConvTitle, static_cast<unsigned>(style)));
  return AnswerCode;
}

// Binds on first use and keeps the result. A null result is not remembered, so a later call runs
// the binder again, and callers must test for null.
const ConversionCalls* ProdCodeConv::Calls() {
  if (!calls_) calls_ = binder_();
  return calls_;
}

// Each loading step runs only while StatusCode is still kSuccess, so the first failure stops the
// chain and stays in StatusCode. The method shows no message itself: Form_Activate reads
// StatusCode and reports the failure.
void ProdCodeConv::Form_Load() {
  const int sw = display_.screen_width;
  const int sh = display_.screen_height;
  c_.placement.top = 0;
  if (!state_.Display1024x768) {
    c_.placement = {0, 0, sw, sh};
  } else {
    // On a 1024 by 768 screen the form is 798 wide (798.72 cut to a whole number) and 576 high,
    // and left is (1024 - 798) / 2 = 113. Top stays 0.
    c_.placement.width = static_cast<int>(kLargeDisplayWidth * sw);
    c_.placement.height = static_cast<int>(kLargeDisplayHeight * sh);
    c_.placement.left = (sw - c_.placement.width) / 2;
  }

  state_.FormMode = shell::kModeProductCodeConversion;
  // While this flag is up, ChoiceChanged returns early. The loaders below select an item and run
  // its click handler, which would otherwise load locations and read ranges before the product
  // table is filled.
  state_.LoadingControls = true;
  CodesChanged = false;
  DeleteDialogOpen = false;

  std::string directory;
  StatusCode = shell::GetEnvVariable(state_, "qlttax", "QLTIN", directory, "QLTTAX.INI");
  if (StatusCode != kSuccess) {
    // Shown once, at activation; the flag must not silence the other windows meanwhile.
    state_.MessageStyle = shell::kStyleExclamation;
    state_.LoadingControls = false;
    return;
  }

  // The error_code overload of exists does not throw; if the check itself fails it returns false,
  // and the file is reported as missing.
  std::error_code ignored;
  if (!std::filesystem::exists(std::filesystem::path(directory) / "txnexadm", ignored)) {
    state_.ErrorMessage = "Missing file txnexadm in the " + directory + " directory.";
    StatusCode = kFailure;
  } else {
    StatusCode = LoadcbxCompIDs();
  }
  if (StatusCode == kSuccess) StatusCode = LoadcbxBusLocIDs(c_.cbxCompIDs.text);
  if (StatusCode == kSuccess) {
    StatusCode = shell::LoadProductDescriptions(state_, &display_.description_box) == kSuccess ? kSuccess : kFailure;
  }
  if (StatusCode == kSuccess && !state_.ProdDescTable.empty()) {
    // With 50 entries the maximum is 47, so the last scroll position starts at entry 47 with 48
    // and 49 below it.
    c_.vscrlDisplayTaxCodes.maximum = static_cast<int>(state_.ProdDescTable.size()) - 1 - 2;
    c_.vscrlDisplayTaxCodes.large_change = 10;
    // Set before ShowProductCodes, which copies Selected into the row's highlight.
    state_.ProdDescTable[0].Selected = 1;
    CurProdIndex = 0;
    c_.lblDCurProd = state_.ProdDescTable[0].ProductCode.str();
    ShowProductCodes(0);
    if (StatusCode == kSuccess) StatusCode = ReadUserCodes();
  }

  state_.LoadingControls = false;
  MarkedCount = 0;
  c_.btnSave = false;
  c_.mnuSave = false;
  state_.ReportsObject = shell::NewReportsObject(state_);
}

bool ProdCodeConv::Form_Activate() {
  if (StatusCode == kSuccess) {
    c_.lblDCurProd = state_.ProdDescTable[CurProdIndex].ProductCode.str();
    c_.focus = Focus::lower_code;
    c_.btnReport_visible = false;
    c_.btnFileUtilities_visible = false;
    c_.mnuFileReport_enabled = false;
    return true;
  }
  ShowError();
  return false;
}

// Lists the companies that have a master record and selects the first. Once the file is open there
// is no early return, so each path reaches NIOCLOSE; keep it so when adding checks.
Status ProdCodeConv::LoadcbxCompIDs() {
  const ConversionCalls* calls = Calls();
  if (!calls) {
    state_.ErrorMessage = MissingLibraryText(false);
    state_.MessageStyle = shell::kStyleCritical;
    return kFailure;
  }
  if (!Succeeded(calls->NIOOPEN(kReadOnly))) {
    const std::string text = LastNexbaseError(*calls);
    state_.ErrorMessage = "Unable to open company profile file !";
    if (!NoIoError(text)) state_.ErrorMessage += kCrLf + text;
    state_.MessageStyle = shell::kStyleCritical;
    return kFailure;
  }

  c_.cbxCompIDs = ComboBox{};
  taxdata::merchant_profile record;
  std::memset(&record, ' ', sizeof record);
  while (true) {
    uint8_t end = 0;
    // Only the low byte of the result counts: 1 with end still 0 means a record was read. Anything
    // else ends the loop, and the companies gathered so far are kept.
    if ((calls->NIORNEXMERCH(&record, 1, 0, &end, kCompanyKey) & 0xFF) != 1 || end != 0) break;
    // The field is taken at its full width, so padding blanks stay in the list item;
    // LoadcbxBusLocIDs trims them before it compares.
    if (record.master_flag == 'Y') c_.cbxCompIDs.items.emplace_back(record.company_id, sizeof record.company_id);
  }

  Status result = kSuccess;
  if (c_.cbxCompIDs.items.empty()) {
    state_.ErrorMessage = std::string("No company master records exist in the company profile file.") + kCrLf +
                          "You must add at least one company record in Domica to use" + kCrLf +
                          "Product Code Conversion";
    state_.MessageStyle = shell::kStyleInformation;
    result = kFailure;
  } else {
    Select(c_.cbxCompIDs, 0);
    // Under Form_Load this returns at once because LoadingControls is up, so the locations are not
    // loaded while the file is still open here.
    cbxCompIDs_Click();
  }

  if (!Succeeded(calls->NIOCLOSE())) {
    state_.MessageStyle = shell::kStyleCritical;
    const std::string text = "Unable to close company profile file !" + std::string(kCrLf) + LastNexbaseError(*calls);
    state_.ErrorMessage = result == kFailure ? state_.ErrorMessage + kCrLf + text : text;
  }
  return result;
}

Status ProdCodeConv::LoadcbxBusLocIDs(const std::string& company_id) {
  const ConversionCalls* calls = Calls();
  if (!calls) {
    state_.ErrorMessage = MissingLibraryText(false);
    state_.MessageStyle = shell::kStyleCritical;
    return kFailure;
  }
  if (!Succeeded(calls->NIOOPEN(kReadOnly))) {
    const std::string text = LastNexbaseError(*calls);
    state_.ErrorMessage = "Unable to open company profile file !";
    if (!NoIoError(text)) state_.ErrorMessage += kCrLf + text;
    return kFailure;
  }

  // Equality of string views also needs equal lengths, so the trimmed ID goes back into a
  // 20-character text to match the full-width field.
  const shell::FixedText<20> wanted(shell::trim_blanks(company_id));
  c_.cbxBusLocIDs = ComboBox{};
  taxdata::merchant_profile record;
  std::memset(&record, ' ', sizeof record);
  int read = 0;
  while (true) {
    uint8_t end = 0;
    if ((calls->NIORNEXMERCH(&record, 1, 0, &end, kLocationKey) & 0xFF) != 1 || end != 0) break;
    // Counts the records of all companies. Reading none is a failure, but a company with no
    // location of its own is not: it gets just kDefaultLocation.
    ++read;
    if (std::string_view(record.company_id, sizeof record.company_id) == wanted.view()) {
      c_.cbxBusLocIDs.items.emplace_back(record.business_location, sizeof record.business_location);
    }
  }

  Status result = kSuccess;
  if (read == 0) {
    state_.ErrorMessage = "No company master records exist in the company profile file.";
    state_.MessageStyle = shell::kStyleInformation;
    result = kFailure;
  } else {
    // Added after the locations from the file: with two matches it is item 2 and item 0 is
    // selected; with none it is item 0 itself. StoredLocation turns this text into an empty
    // location for the record.
    c_.cbxBusLocIDs.items.emplace_back(kDefaultLocation);
    Select(c_.cbxBusLocIDs, 0);
    cbxBusLocIDs_Click();
  }

  if (!Succeeded(calls->NIOCLOSE())) {
    state_.MessageStyle = shell::kStyleCritical;
    const std::string text = "Unable to close company profile file !" + std::string(kCrLf) + LastNexbaseError(*calls);
    state_.ErrorMessage = result == kFailure ? state_.ErrorMessage + kCrLf + text : text;
  }
  return result;
}

// Changes index and text only; callers run the click handler themselves. An index outside the
// list, such as -1, is kept but gives empty text.
void ProdCodeConv::Select(ComboBox& box, int index) {
  box.index = index;
  box.text = index >= 0 && index < static_cast<int>(box.items.size()) ? box.items[index] : std::string();
}

void ProdCodeConv::ChooseCompany(int index) {
  if (!c_.cbxCompIDs.enabled || index < 0 || index >= static_cast<int>(c_.cbxCompIDs.items.size())) return;
  Select(c_.cbxCompIDs, index);
  cbxCompIDs_Click();
}

void ProdCodeConv::ChooseLocation(int index) {
  if (!c_.cbxBusLocIDs.enabled || index < 0 || index >= static_cast<int>(c_.cbxBusLocIDs.items.size())) return;
  Select(c_.cbxBusLocIDs, index);
  cbxBusLocIDs_Click();
}

void ProdCodeConv::cbxCompIDs_Click() { ChoiceChanged(true); }
void ProdCodeConv::cbxBusLocIDs_Click() { ChoiceChanged(false); }

void ProdCodeConv::ChoiceChanged(bool company) {
  // Stands for the answer when no question is asked: unchanged ranges then take the same path as a
  // No, straight to loading.
  AnswerCode = platform::IDNO;
  if (state_.LoadingControls) return;
  if (CodesChanged) Show(kSaveBeforeLoading, kStyleQuestionYesNoCancel);

  const auto put_back = [&] {
    // The ranges on show are those of the previous choice; the box must say so.
    state_.LoadingControls = true;
    if (company) {
      // The location list needs no reload, because LoadcbxBusLocIDs has not yet run for the new
      // company.
      Select(c_.cbxCompIDs, shown_company_);
      cbxCompIDs_Click();
    } else {
      Select(c_.cbxBusLocIDs, shown_location_);
      cbxBusLocIDs_Click();
    }
    state_.LoadingControls = false;
  };

  if (AnswerCode == platform::IDYES) {
    if (!btnSave_Click()) {
      put_back();
      return;
    }
    c_.focus = Focus::lower_code;
    return;
  }
  if (AnswerCode == platform::IDCANCEL) {
    put_back();
    return;
  }

  // Must come before LoadcbxBusLocIDs. That call ends in cbxBusLocIDs_Click, which enters
  // ChoiceChanged again with LoadingControls down, and a flag still up would ask the save question
  // a second time.
  CodesChanged = false;
  platform::BusyMark busy(owner_);
  if (company) LoadcbxBusLocIDs(c_.cbxCompIDs.text);
  if (ReadUserCodes() == kFailure) {
    busy.release();
    ShowError();
    return;
  }
  busy.release();
  c_.focus = Focus::lower_code;
}

// Returns true when the form may close. Both questions can come up in one call: cancel only goes
// from false to true, so the answer about marked codes cannot undo an earlier Cancel or a failed
// save.
bool ProdCodeConv::Form_QueryUnload() {
  bool cancel = false;
  if (CodesChanged) {
    const int answer = Show("Data has changed. Save changes before exiting ?", kStyleQuestionYesNoCancel);
    if (answer == platform::IDYES) {
      if (WriteUserCodes() == kFailure) {
        // Closing now would lose the ranges not written.
        ShowError();
        cancel = true;
      }
    } else if (answer == platform::IDCANCEL) {
      cancel = true;
    }
  }
  if (MarkedCount > 0) {
    const int answer = Show("You have selected codes for deletion. Would you like to delete them before exiting?",
                            kStyleQuestionYesNoCancel);
    if (answer == platform::IDYES) {
      btnDelete_Click();
    } else if (answer == platform::IDCANCEL) {
      cancel = true;
    }
  }
  return !cancel;
}

// Empties the shared product table, so CurProdIndex is not usable again until Form_Load has run.
void ProdCodeConv::Form_Unload() {
  host_.ShowMainPictures();
  state_.FormMode = shell::kModeMainWindow;
  state_.ProdDescTable.clear();
  if (state_.ReportsObject) state_.ReportsObject = nullptr;
}

void ProdCodeConv::btnFileUtilities_Click() {
  shell::OpenFileUtilities(state_, owner_, shell::kModeProdConvFileUtilities);
}

void ProdCodeConv::btnReport_Click() {
  if (CodesChanged) {
    state_.MessageStyle = shell::kStyleInformation;
    state_.ErrorMessage = std::string("The current record has changed. ") + kCrLf + "Save changes before printing record.";
    ShowError();
    return;
  }
  if (!state_.ReportsObject) return;
  const platform::BusyMark busy(owner_);
  state_.ToolMode = shell::kModeProdConvReport;
  platform::com::Variant mode[] = {platform::com::Variant::i2(shell::kModeProdConvReport)};
  // Mode and title are property puts and come before DisplayForm, so that the form already has
  // them when it is displayed.
  shell::CallMember(state_.ReportsObject.get(), "SetMode", platform::com::DISPATCH_PROPERTYPUT, mode);
  platform::com::Variant title[] = {platform::com::Variant::ansi(kProdConvTitle)};
  shell::CallMember(state_.ReportsObject.get(), "SetTitle", platform::com::DISPATCH_PROPERTYPUT, title);
  shell::CallMember(state_.ReportsObject.get(), "DisplayForm", platform::com::DISPATCH_METHOD, {});
}

void ProdCodeConv::btnHelp_Click() { shell::ShowHelpTopics(state_); }

}  // namespace reports
