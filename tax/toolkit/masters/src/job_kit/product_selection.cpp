#include "masters/job_kit/product_selection.h"

#include <cstdlib>
#include <vector>

#include "shell/fixed_text.h"

namespace job_kit {
namespace {

constexpr int kMaxRanges = 3;
constexpr const char* kRangeLabels[] = {"lblFrom1", "lblTo1", "lblFrom2", "lblTo2", "lblFrom3", "lblTo3"};

std::string Trimmed(std::string_view text) { return std::string(shell::trim_blanks(text)); }

}  // namespace

double LeadingNumber(std::string_view text) {
  const std::string digits(shell::trim_blanks(text));
  if (digits.empty()) return 0;
  return std::strtod(digits.c_str(), nullptr);
}

ProductSelection::ProductSelection(shell::ShellState& state, shell::FormControls& controls, const FormBoxes& boxes,
                                   const std::string& title, ProductList& list)
    : state_(state), controls_(controls), boxes_(boxes), title_(title), list_(list) {
    controls_.Declare({"btnAddCodes", "btnRemoveCodes", "btnSave", "cmdPrint", "lblFrom1", "lblFrom2",
        "lblFrom3", "lblSelectionType", "lblTo1", "lblTo2", "lblTo3", "mnuFileOptRun", "mnuFileOptSave",
        "mnuPrint", "rbtnAllProducts", "rbtnProductRange", "rbtnSelectProducts"});
  }

void ProductSelection::ShowRangeLabels(bool shown) {
  for (const char* label : kRangeLabels) controls_[label].visible = shown;
}

void ProductSelection::ClearProductSelection() {
  lblDProdCode.fill("");
  SelectedCodeCount = 0;
  SelectedCodes.assign(kSelectedCodesLength, ' ');
  list_.MarkedCount = 0;
  ShowRangeLabels(controls_.set(kProductRange));
}

void ProductSelection::ShowStoredSelection() {
  SelectedCodeCount = 0;
  SelectedCodes.resize(kSelectedCodesLength, ' ');
  for (int i = 0; i < kSlots; ++i) {
    lblDProdCode[static_cast<size_t>(i)] = SelectedCodes.substr(static_cast<size_t>(kProductCodeLength * i), kProductCodeLength);
  }
  SelectedCodeCount = StoredCodeCount;
}

int ProductSelection::FindSelectedCode(std::string_view code) const {
  const std::string wanted = Trimmed(code);
  for (int i = 0; i < kSlots; ++i) {
    if (Trimmed(lblDProdCode[static_cast<size_t>(i)]) == wanted) return i;
  }
  return -1;
}

void ProductSelection::ResetProducts() {
  state_.ScreenFilling = true;
  ChooseOption(kAllProducts);
  list_.ResetSelectProducts();
  ClearProductSelection();
  state_.ScreenFilling = false;
}

void ProductSelection::ToggleRow(int row, bool code_column) {
  const int entry = list_.EntryAt(row);
  if (entry < 0) return;
  shell::ProductEntry& product = state_.ProductTable[static_cast<size_t>(entry)];
  if (product.Selected != 1 && SelectedCodeCount + list_.MarkedCount == kSlots) {
    std::string text;
    if (controls_.set(kSelectProducts)) {
      text = "Maximum number of product codes that can be selected is " + NumberText(kSlots);
    } else if (controls_.set(kProductRange)) {
      text = std::string(code_column ? "Maximum number of product code ranges that can be selected is "
                                     : "Maximum number of product ranges that can be selected is ") +
             NumberText(kMaxRanges);
    }
    if (!text.empty()) {
      boxes_.Show(text, kStyleOkOnly, shell::kProgramTitle);
      return;
    }
  }
  if (FindSelectedCode(list_.code_rows().row(row).text) >= 0) {
    boxes_.Show("This product has already been added.", kStyleOkOnly, shell::kProgramTitle);
    return;
  }
  const bool mark = product.Selected != 1;
  product.Selected = mark ? 1 : 0;
  list_.SetRowMarked(row, mark);
  list_.MarkedCount = static_cast<int16_t>(list_.MarkedCount + (mark ? 1 : -1));
  controls_["btnAddCodes"].enabled = list_.MarkedCount != 0;
}

shell::Status ProductSelection::AddSelectedProducts() {
  state_.MessageStyle = shell::kStyleInformation;
  std::vector<std::string> marked;
  for (const shell::ProductEntry& product : state_.ProductTable) {
    if (product.Selected == 1) marked.push_back(product.ProductCode.str());
  }

  if (controls_.set(kSelectProducts)) {
    if (SelectedCodeCount > kSlots) {
      state_.ErrorMessage = "Maximum number of products that can be selected is " + NumberText(kSlots);
      ResetProducts();
      return shell::kFailure;
    }
    int next = SelectedCodeCount;
    for (const std::string& code : marked) {
      if (next >= kSlots) break;  // the marking keeps to six; a longer card does not overrun the slots
      lblDProdCode[static_cast<size_t>(next++)] = code;
    }
    for (int i = next; i < kSlots; ++i) lblDProdCode[static_cast<size_t>(i)].clear();
  } else if (controls_.set(kProductRange)) {
    if (SelectedCodeCount > kSlots) {
      state_.ErrorMessage = "Maximum number of product ranges is " + NumberText(kMaxRanges);
      ClearProductSelection();
      return shell::kFailure;
    }
    if (list_.MarkedCount > 2) {
      state_.ErrorMessage = "Only one range at the time can be entered.";
      return shell::kFailure;
    }
    if (list_.MarkedCount < 2 || marked.size() < 2) {
      state_.ErrorMessage = "Invalid product code range. Two codes are required.";
      return shell::kFailure;
    }
    if (SelectedCodeCount + 2 > kSlots) {
      state_.ErrorMessage = "Maximum number of product ranges is " + NumberText(kMaxRanges);
      return shell::kFailure;
    }
    const std::string& from = marked[0];
    const std::string& to = marked[1];
    const double f = LeadingNumber(from), t = LeadingNumber(to);
    for (int pair = 0; pair < kMaxRanges; ++pair) {
      const std::string& low = lblDProdCode[static_cast<size_t>(2 * pair)];
      const std::string& high = lblDProdCode[static_cast<size_t>(2 * pair + 1)];
      // An empty pair holds no range to meet.
      if (Trimmed(low).empty() && Trimmed(high).empty()) continue;
      const double a = LeadingNumber(low), b = LeadingNumber(high);
      if ((a <= f && f <= b) || (f <= a && b <= t) || (f <= a && a <= t)) {
        state_.ErrorMessage = std::string("Selected product codes already in the existing range: ") + shell::kCrLf +
                              std::string(30, ' ') + Trimmed(low) + " - " + high;
        boxes_.Show(state_.ErrorMessage, kStyleOkOnly, shell::kProgramTitle);
        return kShownItself;
      }
    }
    lblDProdCode[static_cast<size_t>(SelectedCodeCount)] = from;
    lblDProdCode[static_cast<size_t>(SelectedCodeCount + 1)] = to;
    for (int i = SelectedCodeCount + 2; i < kSlots; ++i) lblDProdCode[static_cast<size_t>(i)].clear();
    if (const shell::Status refused = RangeChecks(); refused != shell::kSuccess) return refused;
  }
  Commit();
  return shell::kSuccess;
}

shell::Status ProductSelection::RangeChecks() {
  static const char* const kFirstLines[] = {"Product code range is invalid.", "Product code range two is INVALID. ",
                                            "Product code range three is INVALID. "};
  const std::string order = std::string("FROM product code must be less than TO product code.") + shell::kCrLf +
                            "Re-enter range.";
  for (int pair = 0; pair < kMaxRanges; ++pair) {
    const std::string& low = lblDProdCode[static_cast<size_t>(2 * pair)];
    const std::string& high = lblDProdCode[static_cast<size_t>(2 * pair + 1)];
    if (low.empty() && high.empty()) continue;
    std::string text = std::string(kFirstLines[pair]) + shell::kCrLf;
    if (pair == 0 && (low.empty() || high.empty())) {
      text += "Two product codes are required. Please re-enter the range.";
    } else if (low.empty()) {
      text += "FROM product code is required. Re-enter range.";
    } else if (high.empty()) {
      text += "TO product code is required. Re-enter range.";
    } else if (!(low < high)) {
      text += order;
    } else {
      continue;
    }
    state_.ErrorMessage = text;
    return shell::kFailure;
  }
  return shell::kSuccess;
}

void ProductSelection::Commit() {
  std::string codes;
  SelectedCodeCount = 0;
  for (const std::string& slot : lblDProdCode) {
    // A slot of blanks (a card's piece beyond its codes) holds no code.
    const std::string code = Trimmed(slot);
    if (code.empty()) continue;
    codes += code;
    ++SelectedCodeCount;
  }
  codes.resize(kSelectedCodesLength, ' ');
  SelectedCodes = codes;
  controls_["btnRemoveCodes"].enabled = true;
  controls_["lblSelectionType"].visible = true;
  controls_.Enable({"btnSave", "mnuFileOptSave"}, true);
  state_.RecordChanged = true;
  controls_.Enable({"cmdPrint", "mnuPrint"}, false);
}

void ProductSelection::AddCodes() {
  if (AddSelectedProducts() == shell::kFailure) boxes_.Show(state_.ErrorMessage, state_.MessageStyle, title_);
  list_.ResetSelectProducts();
}

void ProductSelection::RemoveAllCodes() {
  ClearProductSelection();
  // The marks go with the codes, so the count and the list agree.
  list_.ResetSelectProducts();
  state_.RecordChanged = true;
  controls_["btnRemoveCodes"].enabled = false;
  controls_.Enable({"btnSave", "mnuFileOptSave"}, true);
  controls_.Enable({"cmdPrint", "mnuPrint", "mnuFileOptRun"}, false);
}

void ProductSelection::ChooseOption(std::string_view option) {
  for (const char* name : {kAllProducts, kProductRange, kSelectProducts}) controls_[name].value = name == option ? 1 : 0;
  if (state_.ScreenFilling) return;
  list_.ResetSelectProducts();
  ClearProductSelection();
  const bool all = option == kAllProducts;
  list_.SetEnabled(!all);
  if (!all) ShowRangeLabels(option == kProductRange);
  if (!all) controls_["lblSelectionType"].caption = option == kProductRange ? "Product Ranges" : "Products Selected";
  controls_["lblSelectionType"].visible = !all;
  state_.RecordChanged = true;
  controls_.Enable({"btnSave", "mnuFileOptSave"}, true);
  controls_.Enable({"cmdPrint", "mnuPrint", "btnRemoveCodes", "mnuFileOptRun"}, false);
}

}  // namespace job_kit
