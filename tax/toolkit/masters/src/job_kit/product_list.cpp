#include "masters/job_kit/product_list.h"

#include <cmath>

#include "masters/job_kit/state_lists.h"

namespace job_kit {
namespace {

constexpr int kPageStep = 12;
constexpr int kHorizontalAtLoad = 2000;

// Whole numbers the way the forms round: halves to even.
int RoundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

ProductList::ProductList(shell::ShellState& state, shell::FormControls& controls, int cell_twips)
    : state_(state),
      controls_(controls),
      visible_chars_(RoundHalfEven(cell_twips / 90.0)),
      codes_(kListRows),
      descriptions_(kListRows, visible_chars_) {
    controls_.Declare({"hscrlSelectProducts", "lblDProdCodes", "tbxDProdDesc", "vscrlSelectProducts"});
  }

void ProductList::Load() {
  const int last = static_cast<int>(state_.ProductTable.size()) - 1;
  vscrlSelectProducts.Set(last < kPageStep ? kPageStep : last - kPageStep, kPageStep);
  hscrlSelectProducts.Set(kHorizontalAtLoad, visible_chars_);
  DisplaySelectProducts(0);
}

void ProductList::DisplaySelectProducts(int top) {
  const int count = static_cast<int>(state_.ProductTable.size());
  size_t longest = 0;
  const auto entry = [&](int i) {
    const shell::ProductEntry& product = state_.ProductTable[static_cast<size_t>(i)];
    if (product.Description.size() > longest) longest = product.Description.size();
    return shell::PagedEntry{product.ProductCode.str(), product.Selected == 1, true};
  };
  codes_.Fill(count, entry, top);
  descriptions_.Fill(
      count,
      [&](int i) {
        const shell::ProductEntry& product = state_.ProductTable[static_cast<size_t>(i)];
        return shell::PagedEntry{product.Description, product.Selected == 1, true};
      },
      top, hscrlSelectProducts.value);
  // Only the descriptions on the screen count.
  const int widest = static_cast<int>(longest);
  hscrlSelectProducts.Set(widest - 1, widest > 50 ? RoundHalfEven(widest / 50.0) : 1);
}

void ProductList::ResetSelectProducts() {
  hscrlSelectProducts.value = 0;
  vscrlSelectProducts.value = 0;
  for (shell::ProductEntry& product : state_.ProductTable) product.Selected = 0;
  DisplaySelectProducts(0);
  MarkedCount = 0;
}

void ProductList::SetEnabled(bool enabled) {
  controls_.Enable({"lblDProdCodes", "tbxDProdDesc", "hscrlSelectProducts", "vscrlSelectProducts"}, enabled);
}

void ProductList::Scroll(int vertical, int horizontal) {
  vscrlSelectProducts.value = vertical;
  hscrlSelectProducts.value = horizontal;
  if (state_.ScreenFilling) return;
  DisplaySelectProducts(vscrlSelectProducts.value);
}

void ProductList::SetRowMarked(int row, bool marked) {
  codes_.SetRowMarked(row, marked);
  descriptions_.SetRowMarked(row, marked);
}

}  // namespace job_kit
