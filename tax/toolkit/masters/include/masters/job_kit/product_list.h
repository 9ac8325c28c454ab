// The product description list of a job form: 13 rows over the shell's ProductTable, a code
// column and a description column that the horizontal bar slides by characters. The marks are the
// entries' Selected flags; MarkedCount counts them.
#pragma once

#include <cstdint>

#include "shell/form_controls.h"
#include "masters/job_kit/scroll_bar.h"
#include "shell/paged_list.h"
#include "shell/shell_state.h"

namespace job_kit {

// Characters a description cell shows: its width in twips at 90 a character.
inline constexpr int kDescriptionCellTwips = 4500;

class ProductList {
 public:
  ProductList(shell::ShellState& state, shell::FormControls& controls, int cell_twips = kDescriptionCellTwips);

  // After the table was loaded: the bars and the first page.
  void Load();
  void DisplaySelectProducts(int top);
  // No marks, both bars at 0, the first page.
  void ResetSelectProducts();
  void SetEnabled(bool enabled);
  // A bar moved by the user; nothing while the screen is being filled.
  void Scroll(int vertical, int horizontal);

  // The table entry row shows, -1 past the table's end.
  int EntryAt(int row) const { return codes_.EntryAt(row); }
  void SetRowMarked(int row, bool marked);
  int visible_chars() const { return visible_chars_; }

  int16_t MarkedCount = 0;
  ScrollBar vscrlSelectProducts, hscrlSelectProducts;
  const shell::PagedList& code_rows() const { return codes_; }
  const shell::PagedList& description_rows() const { return descriptions_; }

 private:
  shell::ShellState& state_;
  shell::FormControls& controls_;
  int visible_chars_;
  shell::PagedList codes_;
  shell::PagedList descriptions_;
};

}  // namespace job_kit
