// The report runner (clsReports with its window frmGeneralReports), driven without a display: the
// company profile report of NEXBASE (mode 122) and the product code conversion report of the
// toolkit library (mode 125) for the company IDs picked, under the report's lock file in
// TOOLKITEXE, with the offer to print the result.
//
// The window is shown by the program's presenter (ShellState::ShowReportsForm), which returns
// when the user has closed it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/file_utils.h"
#include "shell/company_ids.h"
#include "shell/shell_state.h"
#include "shell/status.h"

namespace shell {

inline constexpr int16_t kModeCompanyProfileReport = 122;
inline constexpr int16_t kModeProdConvReport = 125;
// The words of the product code conversion report's header line, by which its pages are printed.
inline constexpr const char* kProdConvReportHeader = "PRODUCT CODE CONVERSION REPORT";

// The report exports, each bound in its own library by name.
struct ReportCalls {
  int16_t (*NEXREPORT)(const char* ids, int32_t count, const char* name, int16_t keep, int16_t production,
                       char* message);
  uint8_t (*PCCREPORT)(const char* ids, int32_t count, uint8_t keep, const char* name, uint8_t production,
                       char* message);
};

struct ReportsControls {
  std::string caption;
  bool report_frame_shown = false;  // fraNexReport
  std::vector<ListItem> company_ids;  // lbxAvailCIDs
  bool all_ids = false;      // chkAllCIDs
  bool overwrite = false;    // chkOverWrite
  bool production = false;   // chkProdDir
  std::string file_name;     // tbxFileName
};

class ReportRunner {
 public:
  explicit ReportRunner(ShellState& state);
  // Tests hand in calls of their own; a null entry fails to bind.
  ReportRunner(ShellState& state, const ReportCalls& calls);

  // --- clsReports ---
  void SetTitle(const std::string& text) { title_ = text; }
  void SetMode(int16_t mode) { mode_ = mode; }
  void SetFileName(const std::string& text) { file_name_ = text; }
  void SetProgName(const std::string& text) { prog_name_ = text; }
  void SetPageHeader(const std::string& text) { page_header_ = text; }
  void SetPageOrient(int16_t orientation) { page_orient_ = orientation; }
  const std::string& title() const { return title_; }
  int16_t mode() const { return mode_; }
  const std::string& file_name() const { return file_name_; }
  const std::string& prog_name() const { return prog_name_; }
  const std::string& page_header() const { return page_header_; }
  int16_t page_orient() const { return page_orient_; }
  void DisplayForm();
  bool ValidReport();
  // False with the reason in ErrorMessage when a key is missing, the lock cannot be taken for a
  // reason other than another holder, or the report's library cannot be bound.
  bool Run();

  // --- frmGeneralReports ---
  void set_owner(platform::HWND owner) { owner_ = owner; }
  void set_company_source(CompanyIdSource source) { company_source_ = source; }
  void ClickCompany(int index, bool selected);
  void CheckAll(bool checked);
  void SetOverwrite(bool checked) { c_.overwrite = checked; }
  void SetProduction(bool checked) { c_.production = checked; }
  void EditFileName(const std::string& text) { c_.file_name = text; }
  void OkButton();
  void Unload();

  const ReportsControls& controls() const { return c_; }
  // The company-ID block and count the last run passed.
  const std::string& last_block() const { return last_block_; }

 private:
  int Show(const std::string& text, int16_t style, const std::string& caption);
  std::string LockPath(const std::string& directory) const;
  // The export of the mode; null with ErrorMessage set when it cannot be bound.
  bool BindExport();
  bool CallExport(const std::string& block, int32_t count, std::string& message);

  ShellState& state_;
  ReportCalls calls_{};
  bool calls_given_ = false;
  platform::HWND owner_ = nullptr;
  CompanyIdSource company_source_ = NexbaseCompanyIds();
  std::string title_;
  int16_t mode_ = 0;
  std::string file_name_;
  std::string prog_name_;
  std::string page_header_;
  int16_t page_orient_ = 0;
  ReportsControls c_;
  std::string last_block_;
};

// The report starters' steps: ToolMode, a new clsReports into ReportsObject, its settings by name
// (the product code conversion report's program name and page header are the words of its own
// header line) and DisplayForm, with the busy pointer on the starter's window until it returns.
void StartReportRunner(ShellState& state, platform::HWND starter, int16_t mode);

}  // namespace shell
