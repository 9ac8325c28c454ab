// The update-file utilities ("Nexus File Utilities", "Product Code Conversion File Utilities"):
// the controller clsFileUtils and its modal form frmFileUtils as one unit, driven without a
// display. For the companies picked they create the next update file (New), close the current one
// (Close) or write a base file (Base) through the toolkit library; they merge chosen open files
// (Merge) and list and describe the update files of QLTIN (View).
//
// The form itself is shown by the program's presenter (ShellState::ShowFileUtilsForm), which
// returns when the user has closed it; without one DisplayForm prepares the form and returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/company_ids.h"
#include "shell/shell_state.h"
#include "shell/status.h"

namespace shell {

inline constexpr int16_t kModeNexusFileUtilities = 121;
inline constexpr int16_t kModeProdConvFileUtilities = 123;
inline constexpr const char* kNexusFileUtilitiesTitle = "Nexus File Utilities";
inline constexpr const char* kProdConvFileUtilitiesTitle = "Product Code Conversion File Utilities";

// The state numbers of the Utilities menu's actions.
enum class UtilityAction : int32_t { none = 0, base = 10, close = 20, create = 30, merge = 40, view = 50 };

enum class FileStatusFilter { all, closed, open };

// The toolkit library's update-file exports, with its own argument widths.
struct UpdateFileCalls {
  uint8_t (*CREATEBASEUPDATE)(const char* ids, int32_t count, const char* type, const char* log_mode,
                              const char* remove);
  uint8_t (*CLOSEUPDATEFILE)(const char* ids, int32_t count, const char* type, const char* log_mode);
  uint8_t (*CREATEUPDATEFILE)(const char* ids, int32_t count, const char* type, const char* log_mode);
  uint8_t (*MERGEUPDATEFILES)(const char* names, int32_t count, const char* type, const char* log_mode);
  char* (*CALL_TIOGERR)(char* buffer);
};

// toolkit.so's exports, bound once; null, with the reason in why, when it cannot be.
const UpdateFileCalls* BoundUpdateFileCalls(std::string* why);

struct ListItem {
  std::string text;
  bool selected = false;
};

struct FileUtilsControls {
  std::string caption;
  std::string current_option;  // lblUtilsCurOption
  // The company panel (New, Close, Base).
  bool company_panel_shown = false;
  std::vector<ListItem> company_ids;  // lbxCompIDs
  int current_company = -1;
  bool all_companies = false;  // chkAllCompIDs
  bool overwrite_log = false;  // chkOvrWrite
  bool base_options_shown = false;  // fraPreserve
  bool preserve = true;             // optnPreserve, else optnRemove
  // The file panel (Merge, View).
  bool file_panel_shown = true;  // fraMergeView
  bool view_list_shown = true;   // lbxFileNamesView, else lbxFileNamesMerge
  bool view_data_shown = true;   // fraMergeViewFileData over fraMergeOptions
  std::vector<std::string> view_files;
  int view_selected = -1;
  std::vector<ListItem> merge_files;
  int current_merge_file = -1;
  bool all_files = false;        // chkAllFiles
  bool merge_overwrite = false;  // chkOverWrite
  std::string file_type;     // lbldFileType
  std::string file_status;   // lbldFileStatus
  std::string file_version;  // lbldFileVerNumb
  bool nexus_type_enabled = true;     // obtnNexusFiles
  bool prodconv_type_enabled = true;  // obtnPCCFiles
  bool all_types_enabled = true;      // obtnAllFiles
  bool nexus_type_chosen = false;
  bool prodconv_type_chosen = false;
  FileStatusFilter status = FileStatusFilter::all;
};

class FileUtils {
 public:
  explicit FileUtils(ShellState& state);
  // Tests hand in calls of their own.
  FileUtils(ShellState& state, const UpdateFileCalls& calls);

  // --- clsFileUtils ---
  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }
  int16_t GetMode() const { return mode_; }
  void SetMode(int16_t mode) { mode_ = mode; }
  void SetState(int32_t state) { state_number_ = state; }
  int32_t state_number() const { return state_number_; }
  // Fills the view list (selector non-zero) or the merge list (0) with the QLTIN files of the
  // patterns (";" between them): kSuccess, or kFailure with the message in ErrorMessage.
  Status LoadFileNames(const std::string& patterns, int16_t selector);
  bool Run();
  // Loads and prepares the form, then has the presenter show it until it is closed.
  void DisplayForm();

  // --- frmFileUtils ---
  void set_owner(platform::HWND owner) { owner_ = owner; }
  void set_company_source(CompanyIdSource source) { company_source_ = source; }
  void Activate();
  void ChooseAction(UtilityAction action);  // the Utilities menu
  void ChooseStatus(FileStatusFilter status);
  void SelectViewFile(int index);  // shows its description
  void ClickCompany(int index, bool selected);
  void CheckAllCompanies(bool checked);
  void ClickMergeFile(int index, bool selected);
  void CheckAllFiles(bool checked);
  void SetOverwriteLog(bool checked) { c_.overwrite_log = checked; }
  void SetMergeOverwrite(bool checked) { c_.merge_overwrite = checked; }
  void ChoosePreserve(bool preserve) { c_.preserve = preserve; }
  void RunButton();  // Run and its message
  void Unload();

  const FileUtilsControls& controls() const { return c_; }

 private:
  int Show(const std::string& text, int16_t style, const std::string& caption);
  const char* FileType() const;
  bool RunCompanyAction();
  bool RunMerge();
  std::string LibraryError() const;
  // The library's calls; null with ErrorMessage set when it cannot be bound.
  const UpdateFileCalls* Calls();

  ShellState& state_;
  const UpdateFileCalls* calls_ = nullptr;
  platform::HWND owner_ = nullptr;
  CompanyIdSource company_source_ = NexbaseCompanyIds();
  std::string title_;
  int16_t mode_ = 0;
  int32_t state_number_ = 0;
  FileUtilsControls c_;
  bool busy_ = false;  // frmFileUtils.Busy
};

// The file description of an update-file name: type, status and version; false for a name that
// does not read as one.
struct UpdateFileDescription {
  std::string type;
  std::string status;
  std::string version;
};
bool DescribeUpdateFile(const std::string& name, UpdateFileDescription& out);

// The four openers' steps: a new clsFileUtils into FileUtilsObject, ToolMode, the busy pointer on
// the opener's window and SetMode, SetTitle and DisplayForm called by name.
void OpenFileUtilities(ShellState& state, platform::HWND opener, int16_t mode);

}  // namespace shell
