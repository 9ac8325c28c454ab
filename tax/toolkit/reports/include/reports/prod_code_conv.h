// The product code conversion window's logic ("Product Code Conversion"), driven without a
// display: the company and business location lists, the Levrant product code list, the ranges of
// user codes of the current company, location and product code, and adding, marking, saving and
// deleting them through NEXBASE.
//
// Every change made by code runs its handler as a click does: selecting the first company or
// location calls the box's Click handler, which does nothing while LoadingControls is set.
// Message boxes go to the owner window, as does the wait cursor.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/conversion_calls.h"
#include "reports/delete_dialog.h"
#include "reports/range_entry.h"
#include "shell/form_host.h"
#include "shell/main_window_layout.h"
#include "shell/product_descriptions.h"
#include "shell/status.h"

namespace reports {

inline constexpr const char* kProdConvTitle = "Product Code Conversion";
inline constexpr int kProductRows = 12;
inline constexpr int kRangeRows = 7;
inline constexpr int kBlankProductRowHeight = 285;  // twips
inline constexpr int kTwipsPerPixel = 15;
inline constexpr const char* kDeletedCaption = "Deleted";

// Where the focus was put last.
enum class Focus { none, lower_code };

struct ComboBox {
  std::vector<std::string> items;
  int index = -1;
  std::string text;  // the chosen item's text
  bool enabled = true;
};

struct ProductRow {
  std::string code;         // tbxDProdCode
  std::string description;  // tbxDProdDesc
  bool visible = false;
  bool current = false;     // dark blue with white text, else black on white
  int top = 0;              // twips within the row container
  int height = 0;
};

struct RangeRow {
  std::string lower;   // lblDLowerLimit
  std::string upper;   // lblDUpperLimit
  std::string status;  // lblDStatus
};

struct ScrollBar {
  int maximum = 0;
  int value = 0;
  int large_change = 1;
};

struct ProdConvControls {
  shell::Rect placement;  // twips of the screen
  ComboBox cbxCompIDs;
  ComboBox cbxBusLocIDs;
  std::string lblDCurProd;
  std::array<ProductRow, kProductRows> product_rows;
  ScrollBar vscrlDisplayTaxCodes;
  std::array<RangeRow, kRangeRows> range_rows;
  ScrollBar vscrlDisplayUserCodes;
  std::string tbxLowerCode;
  std::string tbxUpperCode;
  int lower_selection_length = 0;
  Focus focus = Focus::none;
  bool btnSave = false;
  bool mnuSave = false;
  bool btnDelete = true;
  bool mnuDelete = true;
  bool btnAddUserCodes = true;
  bool btnReport_visible = true;
  bool btnFileUtilities_visible = true;
  bool mnuFileReport_enabled = true;
};

// What the window needs of its display: the screen, the product frame's height and the text
// height of a description in the window's font (all twips), and the description box for wrapping.
struct ProdConvDisplay {
  int screen_width = 0;
  int screen_height = 0;
  int products_frame_height = 0;
  std::function<int(std::string_view text)> text_height;
  shell::DescriptionBox description_box;
};

// Gives NEXBASE's calls, or null when the library is missing.
using ConversionBinder = const ConversionCalls* (*)();

class ProdCodeConv {
 public:
  // The binder runs at the first use of NEXBASE and again while it gives nothing.
  ProdCodeConv(shell::FormHost& host, platform::HWND owner, ProdConvDisplay display,
               ConversionBinder binder = BoundConversionCalls);

  // Shows the delete dialog modally; it calls btnDeleteOK_Click or btnCancel_Click, or neither
  // when it is closed by its frame.
  void set_delete_dialog(std::function<void(DeleteDialogOptions&)> show) { show_delete_dialog_ = std::move(show); }

  void Form_Load();
  // False when the window unloads itself (a start-up failure).
  bool Form_Activate();
  // False cancels the closing.
  bool Form_QueryUnload();
  void Form_Unload();

  // The user's choices in the boxes; each runs the box's Click handler.
  void ChooseCompany(int index);
  void ChooseLocation(int index);
  void cbxCompIDs_Click();
  void cbxBusLocIDs_Click();

  void ShowProductCodes(int top);
  void vscrlDisplayTaxCodes_Change(int value);
  void tbxDProdCode_Click(int index);
  void tbxDProdDesc_Click(int index) { tbxDProdCode_Click(index); }
  // KeyPress of a code box: Enter or space chooses its row, every key is discarded.
  void tbxDProdCode_KeyPress(int index, int key_ascii);

  shell::Status ReadUserCodes();
  void ShowRanges(int top);
  void ClearRanges();
  void vscrlDisplayUserCodes_Change(int value);
  void lblDLowerLimit_Click(int index);
  void lblDUpperLimit_Click(int index) { lblDLowerLimit_Click(index); }
  void lblDStatus_Click(int index) { lblDLowerLimit_Click(index); }

  void EditLowerCode(std::string_view text);
  void EditUpperCode(std::string_view text);
  // Lower case letters become upper case.
  static int UpperCaseKey(int key_ascii);
  void btnAddUserCodes_Click();
  shell::Status AddUserCodeRange();
  shell::Status CheckNewRange();

  shell::Status WriteUserCodes();
  // True unless the write failed.
  bool btnSave_Click();

  void btnDelete_Click();
  void ShowDeleteDialog(bool show);
  void btnDeleteOK_Click();
  void btnCancel_Click();
  shell::Status DeleteUserCodes();

  void btnFileUtilities_Click();
  void btnReport_Click();
  void btnHelp_Click();

  const ProdConvControls& controls() const { return c_; }
  // The view moves the focus (and the lower box's selection) once, as asked last.
  Focus TakeFocus() {
    const Focus focus = c_.focus;
    c_.focus = Focus::none;
    c_.lower_selection_length = 0;
    return focus;
  }
  const RangeTableType& range_table() const { return RangeTable; }
  const DeleteDialogOptions& delete_dialog() const { return dialog_; }

  int16_t AnswerCode = 0;
  bool CodesChanged = false;
  int16_t MarkedCount = 0;
  shell::Status StatusCode = shell::kSuccess;
  int CurProdIndex = 0;
  bool DeleteDialogOpen = false;

 private:
  int Show(const std::string& text, int16_t style);
  int ShowError() { return Show(state_.ErrorMessage, state_.MessageStyle); }
  const ConversionCalls* Calls();
  shell::Status LoadcbxCompIDs();
  shell::Status LoadcbxBusLocIDs(const std::string& company_id);
  void Select(ComboBox& box, int index);
  // The choice in a box changed: the save question and the reread of the ranges.
  void ChoiceChanged(bool company);
  void PaintProductRow(int row, bool current);
  // The key of the current company, location and product code, the user codes blank.
  taxdata::prodconv_data CurrentKey() const;
  bool BelongsToTable(const taxdata::prodconv_data& record) const;
  void SetRangeScrollBar();
  bool ClashesInMemory(const std::string& lower, const std::string& upper);
  shell::Status ClashesInFile(const std::string& lower, const std::string& upper);
  void ReportScanFailure(bool& failed, const std::string& text);

  shell::FormHost& host_;
  shell::ShellState& state_;
  platform::HWND owner_;
  ProdConvDisplay display_;
  ConversionBinder binder_;
  const ConversionCalls* calls_ = nullptr;
  std::function<void(DeleteDialogOptions&)> show_delete_dialog_;
  ProdConvControls c_;
  DeleteDialogOptions dialog_;
  RangeTableType RangeTable{RangeEntry{}};
  // The box choices whose ranges are on show, put back when a change is cancelled.
  int shown_company_ = -1;
  int shown_location_ = -1;
};

}  // namespace reports
