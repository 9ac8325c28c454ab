// The label printer models the engine speaks to, and the label stocks it knows the size of.
#pragma once

#include <cstdint>

namespace labelengine {

// 1 for the fifteen supported label printers (10001, 10002, 10010, 10012, 10013, 10017, 10018,
// 10019, 10021 to 10027), else 0.
int lbl_is_label_printer(uint16_t model);
// The model's pitch: 65 for models 10002, 10012, 10019 and 10027, 50 for the other supported
// models, 0 otherwise.
int lbl_model_pitch(uint16_t model);
// 1 and the stock's width and length in hundredths of an inch; 0 (outputs untouched) for a
// number that is not a label stock.
int lbl_stock_size(int16_t stock, int16_t* width, int16_t* length);

}  // namespace labelengine
