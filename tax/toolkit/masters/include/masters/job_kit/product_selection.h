// The product choice of the product jobs: all product codes, up to six codes, or up to three
// FROM/TO ranges, in six slots filled from the marks of the product description list, with the
// marking limits, the range checks and the selection fields a parameter card keeps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "masters/job_kit/form_boxes.h"
#include "shell/form_controls.h"
#include "masters/job_kit/product_list.h"
#include "shell/status.h"

namespace job_kit {

inline constexpr int kSlots = 6;
inline constexpr int kSelectedCodesLength = 55;
inline constexpr int kProductCodeLength = 5;

inline constexpr const char* kAllProducts = "rbtnAllProducts";
inline constexpr const char* kProductRange = "rbtnProductRange";
inline constexpr const char* kSelectProducts = "rbtnSelectProducts";

// Result of AddSelectedProducts when it has shown its own message.
inline constexpr shell::Status kShownItself = 0;

class ProductSelection {
 public:
  ProductSelection(shell::ShellState& state, shell::FormControls& controls, const FormBoxes& boxes, const std::string& title,
                   ProductList& list);

  // --- Procedures ---
  void ClearProductSelection();
  void ShowRangeLabels(bool shown);
  // The slots from SelectedCodes after a card with codes was read.
  void ShowStoredSelection();
  int FindSelectedCode(std::string_view code) const;
  shell::Status AddSelectedProducts();
  // The product options back to all products, without their rules.
  void ResetProducts();

  // --- Events ---
  void AddCodes();
  void RemoveAllCodes();
  void ChooseOption(std::string_view option);
  // A click (or Enter or Space) on a row of the code or the description column.
  void ToggleRow(int row, bool code_column);

  // --- The form's members ---
  std::array<std::string, kSlots> lblDProdCode;  // the slots' captions
  std::string SelectedCodes = std::string(kSelectedCodesLength, ' ');
  int32_t SelectedCodeCount = 0;
  int32_t StoredCodeCount = 0;

 private:
  shell::Status RangeChecks();
  void Commit();

  shell::ShellState& state_;
  shell::FormControls& controls_;
  const FormBoxes& boxes_;
  const std::string& title_;
  ProductList& list_;
};

// The number a code text begins with, leading blanks skipped; 0 for none.
double LeadingNumber(std::string_view text);

}  // namespace job_kit
