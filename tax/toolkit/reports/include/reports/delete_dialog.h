// frmDelProdCode's state: the four scope options, of which the conversion window chooses one
// before showing the dialog and reads the chosen one while the dialog is still open.
#pragma once

namespace reports {

enum class DeleteScope { company, location, product, marked };

struct DeleteDialogOptions {
  bool obtnDeleteComp = false;
  bool obtnDeleteBusLoc = false;
  bool obtnDeleteProd = false;
  bool obtnDeleteSelected = false;
  bool selected_enabled = false;  // withdrawn (disabled) while no range is marked

  // The first option set decides; none of the first three is the marked ranges.
  DeleteScope scope() const {
    if (obtnDeleteComp) return DeleteScope::company;
    if (obtnDeleteBusLoc) return DeleteScope::location;
    if (obtnDeleteProd) return DeleteScope::product;
    return DeleteScope::marked;
  }
  void choose(DeleteScope scope) {
    obtnDeleteComp = scope == DeleteScope::company;
    obtnDeleteBusLoc = scope == DeleteScope::location;
    obtnDeleteProd = scope == DeleteScope::product;
    obtnDeleteSelected = scope == DeleteScope::marked;
  }
};

// The dialog's texts.
inline constexpr const char* kDeleteOptionsLabel = "Delete Options for Product Code Conversion";
inline constexpr const char* kDeleteCompCaption = "Delete All for Company ID";
inline constexpr const char* kDeleteBusLocCaption = "Delete All for Business Location";
inline constexpr const char* kDeleteProdCaption = "Delete All for Product  Code";
inline constexpr const char* kDeleteSelectedCaption = "Delete Selected User Codes";

}  // namespace reports
