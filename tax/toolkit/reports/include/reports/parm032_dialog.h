// The TAX032 selection dialog (frmParm032, "Additional TAX032 Parameters") without a display: the
// one further selection of the detail audit report, by customer ID, invoice ID, reason code rate
// error, business location, user product code or tax product code, with its five-row window over
// the product description table. OK hands the six values to the report form (SetReptParm); the
// form's own save writes them to the TAX032 card.
//
// The dialog never sets LoadingControls: code that selects an option runs its Click handler, and
// code that changes a value box's text runs its Change handler, as a user's action does. Every
// handler but Load does nothing while another form has LoadingControls set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "shell/form_controls.h"
#include "masters/job_kit/scroll_bar.h"
#include "reports/company_masters.h"
#include "reports/company_picker.h"
#include "reports/report_form_link.h"
#include "shell/fixed_text.h"
#include "shell/main_window_layout.h"
#include "shell/shell_state.h"
#include "shell/status.h"

namespace reports {

inline constexpr const char* kParm032Caption = "Additional TAX032 Parameters";
inline constexpr int kParm032Width = 9240;  // twips, as designed
inline constexpr int kParm032Height = 6540;
inline constexpr int kProdCodeRows = 5;
inline constexpr int kDescriptionWindow = 33;  // characters of a description a row shows
inline constexpr int kCustIdWidth = 20;
inline constexpr int kInvoiceIdWidth = 20;
inline constexpr int kLocationWidth = 13;
inline constexpr int kUserProdCodeWidth = 25;
inline constexpr int kTaxProdCodeWidth = 5;
// Row colours, as the form's colour values (blue in the high byte).
inline constexpr uint32_t kRowWhite = 0xFFFFFF;
inline constexpr uint32_t kRowBlack = 0x000000;
inline constexpr uint32_t kRowNavy = 0x800000;

// The six option buttons, top to bottom and then the second column.
inline constexpr std::array<const char*, 6> kParm032Options = {"obtnCustomerID",  "obtnInvoiceID",
                                                               "obtnUserProdCode", "obtnReason",
                                                               "obtnTaxProdCode", "obtnLocation"};

struct ProdCodeRow {
  std::string code;         // tbxProdCode(i)
  std::string description;  // tbxProdCodeDescr(i)
  uint32_t back = kRowWhite;
  uint32_t fore = kRowBlack;
  bool enabled = true;
};

class Parm032Dialog {
 public:
  Parm032Dialog(shell::ShellState& state, ReportFormLink& form, platform::HWND owner,
                NexbaseSource nexbase = shell::BoundNexbase);

  // The locations, the product code rows, the placement on a screen of that size (twips), and the
  // stored selection restored.
  void Form_Load(int screen_width, int screen_height);

  // --- The user's events ---
  // A click on one of the six options.
  void ClickOption(std::string_view option);
  // Typing into tbxCustID, tbxInvoiceID or tbxUserProdCode; the box refuses what goes past its
  // maximum length.
  void Type(std::string_view box, std::string_view text);
  // Typing into cmbLocation, or picking an item of its list.
  void EditLocation(std::string_view text);
  void PickLocation(int index);
  // A click on the code or description box of a row.
  void tbxProdCode_Click(int index);
  void tbxProdCodeDescr_Click(int index) { tbxProdCode_Click(index); }
  void vscrlProdCode_Change(int value);
  void hscrlProdCode_Change(int value);
  void btnOK_Click();
  void btnCancel_Click();
  void btnResetParms032_Click();
  void btnSelect_Click();
  void btnReset_Click();

  // --- Procedures ---
  int16_t LoadcmbLocation();
  void DisplayProdCodes(int start_index);
  void LoadParms032();

  // --- What the view shows ---
  // Options (value 0 or 1), value boxes (caption is the text), frames, buttons, lblSelectedCode.
  const shell::FormControls& controls() const { return c_; }
  const EditableCombo& cmbLocation() const { return location_box_; }
  const std::array<ProdCodeRow, kProdCodeRows>& rows() const { return rows_; }
  const job_kit::ScrollBar& vscrlProdCode() const { return vscroll_; }
  const job_kit::ScrollBar& hscrlProdCode() const { return hscroll_; }
  const shell::Rect& placement() const { return placement_; }
  bool unloaded() const { return unloaded_; }
  // The control the focus was moved to last, once; empty when none.
  std::string TakeFocus() { return std::exchange(focus_, std::string()); }
  static int MaxLength(std::string_view box);

  // --- The dialog's values ---
  shell::FixedText<kCustIdWidth> CustID{""};
  shell::FixedText<kInvoiceIdWidth> InvoiceID{""};
  char ReasonFlag = ' ';
  shell::FixedText<kLocationWidth> Location{""};
  shell::FixedText<kUserProdCodeWidth> UserProdCode{""};
  shell::FixedText<kTaxProdCodeWidth> TaxProdCode{""};
  int16_t ReturnCode = 0;
  std::string Parm032Rec2;
  std::string Parm032Rec3;

 private:
  int Show(const std::string& text, int16_t style);
  bool selected(std::string_view option) const { return c_.set(option); }
  // Code selecting an option (which runs its Click) or taking the mark off it (which does not).
  void SetOption(std::string_view option, bool selected);
  void OptionClick(std::string_view option);
  // Code changing a value box's text: its Change handler runs when the text differs.
  void SetText(std::string_view box, std::string_view text);
  void TextChange(std::string_view box);
  void EnableProductArea(bool enabled);
  void EnableLocationArea(bool enabled);
  std::string DescriptionSlice(int entry) const;

  shell::ShellState& state_;
  ReportFormLink& form_;
  platform::HWND owner_;
  NexbaseSource nexbase_;
  shell::FormControls c_;
  EditableCombo location_box_;
  std::array<ProdCodeRow, kProdCodeRows> rows_{};
  job_kit::ScrollBar vscroll_;
  job_kit::ScrollBar hscroll_;
  shell::Rect placement_;
  std::string focus_;
  bool unloaded_ = false;
};

}  // namespace reports
