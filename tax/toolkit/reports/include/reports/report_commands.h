// The report form's commands: its toolbar buttons and File and Help menu entries (Reset, Run,
// Save, Print, Help, Exit, About), "&Next Screen..." with the TAX032 selection dialog and "&..."
// with the company ID picker. A menu entry runs its button's handler whatever the button's
// Enabled state. Names the commands do not know go to the form's own Click.
//
// The dialogs are shown modally by the view (ReportDialogs), which returns when the dialog has
// closed; the dialog's presenter is made and loaded anew for each showing.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "reports/company_masters.h"
#include "reports/company_picker.h"
#include "reports/parm032_dialog.h"
#include "reports/report_form.h"
#include "reports/report_form_link.h"
#include "reports/report_runner.h"

namespace reports {

struct ReportDialogs {
  std::function<void(CompanyPicker&)> show_company_picker;
  std::function<void(Parm032Dialog&)> show_parm032;
  std::function<void()> show_about;  // modeless: does not wait
  int screen_width = 0;              // twips, for centring the dialogs
  int screen_height = 0;
};

// The report form seen through what its dialogs and its runner ask of it.
class ReportFormAdapter : public ReportFormLink {
 public:
  explicit ReportFormAdapter(ReportForm& form) : form_(form) {}
  std::string GetCompanyID() override;
  void SetCompanyID(const std::string& text) override { form_.SetCompanyID(text); }
  void GetRptParms(std::string& rec2, std::string& rec3) override { form_.GetRptParms(rec2, rec3); }
  void SetReptParm(const std::string& invoice_id, char reason_flag, const std::string& location,
                   const std::string& user_prod_code, const std::string& tax_prod_code,
                   const std::string& cust_id) override {
    form_.SetReptParm(invoice_id, reason_flag, location, user_prod_code, tax_prod_code, cust_id);
  }
  void EnableSave() override { form_.SetEnabled("btnSave", true); }
  void ClearIncludeCompanyID() override;
  shell::Status WriteReportParms() override { return form_.WriteReportParms(); }
  shell::Status PrintReportFile(const std::string& path) override { return form_.PrintReportFile(path); }
  void SetDefaultParms() override { form_.SetDefaultParms(); }
  void EnableStateLists(int kind, bool enabled) override {
    form_.states().EnableStateLists(static_cast<int16_t>(kind), enabled);
  }
  void SetEnabled(std::string_view control, bool enabled) override { form_.SetEnabled(control, enabled); }

 private:
  ReportForm& form_;
};

class ReportCommands {
 public:
  // form_window: the form's window; junk_window: tbxJunk's.
  ReportCommands(shell::ShellState& state, ReportForm& form, ReportFormLink& link, ReportRunnerServices services,
                 platform::HWND form_window, platform::HWND junk_window, ReportDialogs dialogs,
                 NexbaseSource nexbase = shell::BoundNexbase);

  // A click on a button or menu entry by name.
  void Click(std::string_view name);

  void btnReSet_Click();
  void btnNext_Click();
  void btnShowCompID_Click();
  ReportJobRunner& runner() { return runner_; }

 private:
  shell::ShellState& state_;
  ReportForm& form_;
  ReportFormLink& link_;
  ReportJobRunner runner_;
  platform::HWND form_window_;
  ReportDialogs dialogs_;
  NexbaseSource nexbase_;
};

}  // namespace reports
