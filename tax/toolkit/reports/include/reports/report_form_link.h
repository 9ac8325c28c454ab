// What the report form's two dialogs, its runner and its commands ask of the report form
// (frmReports): its company ID and TAX032 selection values, the few controls they set, its card
// and its printing. ReportFormAdapter gives the report form's; tests hand in a form of their own.
#pragma once

#include <string>
#include <string_view>

#include "shell/status.h"

namespace reports {

inline constexpr int kCompanyIdWidth = 20;
inline constexpr int kParm032Rec2Width = 68;
inline constexpr int kParm032Rec3Width = 51;

class ReportFormLink {
 public:
  virtual ~ReportFormLink() = default;

  // The report's company ID, 20 characters.
  virtual std::string GetCompanyID() = 0;
  // Keeps the text cut or blank-padded to 20 characters.
  virtual void SetCompanyID(const std::string& text) = 0;
  // The second (68 characters) and third (51) TAX032 parameter texts as the form holds them.
  virtual void GetRptParms(std::string& rec2, std::string& rec3) = 0;
  // The six TAX032 selection values; the form marks its parameters changed.
  virtual void SetReptParm(const std::string& invoice_id, char reason_flag, const std::string& location,
                           const std::string& user_prod_code, const std::string& tax_prod_code,
                           const std::string& cust_id) = 0;
  // btnSave Enabled := True.
  virtual void EnableSave() = 0;
  // chkIncludeCompanyID Value := 0, which runs its Click handler.
  virtual void ClearIncludeCompanyID() = 0;

  // --- What the runner and the commands use ---
  // Checks the choices and writes the report's card: kSuccess, or kFailure with the message in
  // ErrorMessage and MessageStyle.
  virtual shell::Status WriteReportParms() = 0;
  // kSuccess, or a failure with the message in ErrorMessage.
  virtual shell::Status PrintReportFile(const std::string& path) = 0;
  // Every parameter control to its default, with the controls' Click handlers running.
  virtual void SetDefaultParms() = 0;
  // kind 0 or 2: both state lists and their bars enabled or disabled.
  virtual void EnableStateLists(int kind, bool enabled) = 0;
  // A button or menu entry of the form by name (cmdPrint, mnuPrint, btnSave, mnuFileOptRun, ...).
  virtual void SetEnabled(std::string_view control, bool enabled) = 0;
};

}  // namespace reports
