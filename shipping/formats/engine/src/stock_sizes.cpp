// The label stocks of token STOCK and their sizes.
#include "formats/engine/label_printers.h"

namespace labelengine {
namespace {

// Stocks are found by number, and width and length share one unit.
struct Stock {
  int16_t number;
  int16_t width;
  int16_t length;
};

// The numbers have gaps, so they can't serve as indexes: stock 14 is at index 6.
constexpr Stock kStocks[] = {
    {1, 250, 100},  {2, 250, 200},  {3, 250, 375},  {4, 400, 300},  {5, 450, 450},  {6, 400, 650},  {14, 400, 500},
    {17, 400, 500}, {19, 400, 600}, {20, 450, 650}, {21, 425, 250}, {22, 300, 200}, {23, 600, 850},
};

}  // namespace

// On an unknown stock the result is 0 and both outputs keep their values.
int lbl_stock_size(int16_t stock, int16_t* width, int16_t* length) {
  for (const Stock& entry : kStocks) {
    if (entry.number != stock) continue;
    *width = entry.width;
    *length = entry.length;
    return 1;
  }
  return 0;
}

}  // namespace labelengine
