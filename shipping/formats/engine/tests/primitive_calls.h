// Primitive calls as values, so that tables of cases can name what they place.
#pragma once

#include <functional>
#include <string>

#include "formats/engine/label_primitives.h"

using Place = std::function<int(labelengine::LabelJob*, char*)>;

// Captures by value: the call runs later, when the table's loop has a job, and the text has to
// live until then. The engine gets a C string, so the text ends at its first NUL.
inline Place text(int16_t x, int16_t y, int16_t rotation, int16_t size, int16_t fixed, std::string text) {
  return [=](labelengine::LabelJob* job, char* error) {
    return labelengine::lbl_text(job, error, x, y, rotation, size, fixed, text.c_str());
  };
}

// The text position comes first and the box after it; the two are independent, and the box is
// given by its corner and size.
inline Place reverse(int16_t x, int16_t y, int16_t rotation, int16_t size, int16_t fixed, int16_t box_x, int16_t box_y,
                     int16_t box_width, int16_t box_height, std::string text) {
  return [=](labelengine::LabelJob* job, char* error) {
    return labelengine::lbl_text_reverse(job, error, x, y, rotation, size, fixed, box_x, box_y, box_width, box_height,
                                         text.c_str());
  };
}

// data may hold NULs (a MaxiCode list).
inline Place barcode(int16_t x, int16_t y, int16_t rotation, int16_t kind, int16_t narrow, int16_t ratio,
                     int16_t height, int16_t length, std::string data) {
  // No length is passed on, so a MaxiCode list must carry its own closing NUL for the engine to
  // find its end.
  return [=](labelengine::LabelJob* job, char* error) {
    return labelengine::lbl_barcode(job, error, x, y, rotation, kind, narrow, ratio, height, length, data.c_str());
  };
}

// The type stands last, with a default, so that ordinary rows can leave it out; the tests of
// refused types pass 99 or 101.
inline Place pdf417(int16_t x, int16_t y, int16_t rotation, int16_t security, int16_t aspect, int16_t rows,
                    int16_t columns, int16_t module_width, int16_t module_height, int16_t truncated, std::string data,
                    int16_t type = labelengine::kPdf417) {
  return [=](labelengine::LabelJob* job, char* error) {
    return labelengine::lbl_barcode_2d(job, error, x, y, rotation, type, security, aspect, rows, columns, module_width,
                                       module_height, truncated, data.c_str());
  };
}

// A line has no rotation argument. Its direction follows from its sides: 380 by 2 is drawn across,
// 2 by 300 upright, and the shorter side is the thickness.
inline Place line(int16_t x, int16_t y, int16_t width, int16_t height) {
  return [=](labelengine::LabelJob* job, char* error) { return labelengine::lbl_line(job, error, x, y, width, height); };
}

// The thickness is the frame's, in the same hundredths as the sides.
inline Place box(int16_t x, int16_t y, int16_t width, int16_t height, int16_t thickness) {
  return [=](labelengine::LabelJob* job, char* error) {
    return labelengine::lbl_box(job, error, x, y, width, height, thickness);
  };
}
