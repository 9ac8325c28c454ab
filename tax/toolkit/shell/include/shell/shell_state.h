// The program's shared variables: one ShellState for the whole program (SharedState()), through
// which its forms and shared procedures talk to one another. Tests make states of their own.
//
// The forms of the nexus, job and report subsystems know several of these variables by names of
// their own; those names are references to the one variable, never copies, so a value set under
// one name is read under every other.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/unknown.h"
#include "platform/window.h"
#include "shell/load_progress.h"
#include "shell/state_entry.h"
#include "shell/user_record.h"
#include "taxdata/merchant_profile.h"

namespace shell {

class FileUtils;
class ReportRunner;
class ListingPrinter;

// Mode numbers of FormMode.
inline constexpr int16_t kModeMainWindow = 100;
inline constexpr int16_t kModeNexus = 101;
inline constexpr int16_t kModeProductCodeConversion = 102;

using LateBoundObject = platform::com::ComPtr<platform::com::IDispatch>;

struct ShellState {
  ShellState() = default;
  ShellState(const ShellState&) = delete;
  ShellState& operator=(const ShellState&) = delete;

  // --- Messages ---
  std::string ErrorMessage;  // text of the last failure; the caller shows it
  std::string& gsErrorText = ErrorMessage;
  std::string& MsgText = ErrorMessage;
  std::string& ErrorText = ErrorMessage;
  std::string& MessageText = ErrorMessage;

  int16_t MessageStyle = 0;  // box style that goes with ErrorMessage
  int16_t& giMsgStyle = MessageStyle;
  int16_t& MsgStyle = MessageStyle;

  int32_t MessageAnswer = 0;  // answer of the last box shown through these variables
  int32_t& glMsgAnswer = MessageAnswer;
  int32_t& MsgAnswer = MessageAnswer;

  bool MessagePending = false;  // ErrorMessage waits for the next form's activation

  // --- Modes ---
  int16_t FormMode = kModeMainWindow;  // the window or job in front
  int16_t& giActiveProgram = FormMode;
  int16_t& JobMode = FormMode;
  int16_t& JobKind = FormMode;
  int16_t& CurrentScreen = FormMode;

  int16_t ToolMode = 0;  // set before the update-file utilities or the report runner open
  int16_t& giUtilityMode = ToolMode;

  // --- Display, measured at start ---
  bool Display800x600 = false;
  bool& SmallScreen = Display800x600;
  bool Display1024x768 = false;
  bool& gbScreen1024 = Display1024x768;
  bool& LargeDisplay = Display1024x768;
  bool& ScreenIs1024 = Display1024x768;
  bool& LargeScreen = Display1024x768;

  bool MainWindowActivated = false;

  // --- Form bookkeeping ---
  bool LoadingControls = false;  // change and click handlers do nothing while set
  bool& gbIgnoreChange = LoadingControls;
  bool& ScreenFilling = LoadingControls;
  bool& SuppressEvents = LoadingControls;

  bool RecordChanged = false;  // the current form holds unsaved changes
  bool& gbRecordChanged = RecordChanged;

  bool Loading = false;       // the product code conversion form's own load flag
  bool ParmsChanged = false;  // the zip job form's unsaved settings
  bool gbLoadFailed = false;  // a form's load failed: its activation shows the message and unloads

  // --- What was changed, for the exit command's reminder ---
  int16_t NexusFilesUpdated = 0;
  int16_t& giNexusUpdated = NexusFilesUpdated;
  int16_t ProdConvFilesUpdated = 0;
  int16_t& giConvUpdated = ProdConvFilesUpdated;
  int16_t& ProdConvUpdated = ProdConvFilesUpdated;

  // --- The nexus form's address verification ---
  int16_t giVerifySection = 0;  // 200 company, 201 Ship From, 202 order origin, 203 acceptance
  int16_t& CurrentAddressSection = giVerifySection;
  bool gbCompVerified = false;
  bool& ProfileVerified = gbCompVerified;
  bool gbSFVerified = false;
  bool& SFVerified = gbSFVerified;
  bool gbPOOVerified = false;
  bool& POOVerified = gbPOOVerified;
  bool gbPOAVerified = false;
  bool& POAVerified = gbPOAVerified;
  taxdata::merchant_profile gCurrentProfile{};

  // --- Controller objects, driven by member name ---
  LateBoundObject FileUtilsObject;
  LateBoundObject& goFileUtils = FileUtilsObject;
  LateBoundObject ReportsObject;
  LateBoundObject& goReports = ReportsObject;
  LateBoundObject& ReportObject = ReportsObject;
  // Show the controllers' modal forms until they are closed (the forms' default instances).
  std::function<void(FileUtils&)> ShowFileUtilsForm;
  std::function<void(ReportRunner&)> ShowReportsForm;
  ListingPrinter* DefaultPrinter = nullptr;  // where PrintReport prints; none prints nothing

  // --- Tables ---
  std::vector<UserRec> UserRecs;  // empty until the password file is loaded

  std::vector<StateEntry> StateTable;
  std::vector<StateEntry>& gStateTable = StateTable;
  int16_t MaxStateNameLength = 0;
  int16_t& giMaxStateNameLen = MaxStateNameLength;

  std::vector<ProductEntry> ProductTable;
  std::vector<ProductEntry>& ProdDescTable = ProductTable;

  LoadProgress Progress;  // frmProgress and its line counts

  // --- The program ---
  std::string HelpFile;  // TOOLKITEXE + "/tkthelp.hlp" once that key passed the start-up check
  platform::HWND MainWindow = nullptr;  // owner of the help viewer's failure boxes
};

// The program's one instance.
ShellState& SharedState();

}  // namespace shell
