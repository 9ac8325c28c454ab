// The company ID picker (frmCompanyID, "Company ID") without a display: the company IDs of the
// company master records in an editable drop-down box, the report form's current ID shown, OK
// handing the entry to the report form and Cancel clearing the form's "Include Company ID".
// The report form shows it modally; each showing makes a new picker and runs its Load.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/company_masters.h"
#include "reports/report_form_link.h"
#include "shell/main_window_layout.h"
#include "shell/shell_state.h"

namespace reports {

inline constexpr const char* kCompanyPickerCaption = "Company ID";
inline constexpr int kCompanyPickerWidth = 4890;  // twips, as designed
inline constexpr int kCompanyPickerHeight = 1620;

struct EditableCombo {
  std::vector<std::string> items;
  std::string text;
  bool enabled = true;
};

class CompanyPicker {
 public:
  // owner: the dialog's window (its boxes).
  CompanyPicker(shell::ShellState& state, ReportFormLink& form, platform::HWND owner,
                NexbaseSource nexbase = shell::BoundNexbase);

  // Lists the IDs, shows a failure, centres the dialog on a screen of that size (twips) and
  // shows the form's current ID.
  void Form_Load(int screen_width, int screen_height);
  // The user typed into the box or picked an item of the list.
  void EditText(std::string_view text);
  void Pick(int index);
  void btnOK_Click();
  void btnCancel_Click();

  const EditableCombo& cmbCompanyID() const { return combo_; }
  const shell::Rect& placement() const { return placement_; }
  // OK or Cancel unloaded the dialog.
  bool unloaded() const { return unloaded_; }

  std::string FormMessage;
  std::string StartCompanyID = std::string(kCompanyIdWidth, ' ');

 private:
  int Show(const std::string& text, int16_t style);

  shell::ShellState& state_;
  ReportFormLink& form_;
  platform::HWND owner_;
  NexbaseSource nexbase_;
  EditableCombo combo_;
  shell::Rect placement_;
  bool unloaded_ = false;
};

}  // namespace reports
