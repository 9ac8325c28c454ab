// The parts of a label placed on an open job: text, text white on a black box, linear barcodes,
// PDF417, lines and boxes, and the codes that switch a Code 128 symbol between subsets.
//
// Positions and sizes are hundredths of an inch from the label's lower left corner in reading
// position; rotations 0, 90, 180 or 270; text sizes in points (8, 10, 12, 14, 16, 18, 20, 24, 28,
// 36, 48, 72); narrow bars and modules in thousandths of an inch; bar ratios in tenths.
//
// Each primitive answers 1 when it appended its commands, else 0 with a message in the caller's
// error buffer (kLabelErrorSize bytes) and the job unchanged; a MaxiCode on a DPL printer other
// than model 10023 answers 0 and leaves the buffer alone.
//
// Client texts reach the printer as data only: control bytes and the language's command
// characters are written as blanks (in a ZPL MaxiCode, whose field takes hex escapes, "_", "^"
// and "~" as their escapes).
#pragma once

#include <cstdint>

#include "formats/engine/label_job.h"

namespace labelengine {

enum BarcodeKind : int16_t {
  kCode39 = 1,
  kInterleaved2of5 = 2,
  kCode128A = 3,
  kCode128B = 4,
  kCode128C = 5,
  kUccEan128 = 6,  // Code 128 in subset C with FNC1 first
  kMaxiCode = 7,   // data: the UPS message items, each ended by a NUL, the list by an empty one
};

inline constexpr int16_t kPdf417 = 100;

int lbl_text(LabelJob* job, char* error, int16_t x, int16_t y, int16_t rotation, int16_t size, int16_t fixed_font,
             const char* text);
// The text white on a filled box; with an empty text only the box shows.
int lbl_text_reverse(LabelJob* job, char* error, int16_t x, int16_t y, int16_t rotation, int16_t size,
                     int16_t fixed_font, int16_t box_x, int16_t box_y, int16_t box_width, int16_t box_height,
                     const char* text);
// length is the symbol's extent along its bars (EXCL places by it).
int lbl_barcode(LabelJob* job, char* error, int16_t x, int16_t y, int16_t rotation, int16_t kind, int16_t narrow,
                int16_t ratio, int16_t height, int16_t length, const char* data);
// type kPdf417 only; aspect is two digits, the tens and units of rows to columns.
int lbl_barcode_2d(LabelJob* job, char* error, int16_t x, int16_t y, int16_t rotation, int16_t type, int16_t security,
                   int16_t aspect, int16_t rows, int16_t columns, int16_t module_width, int16_t module_height,
                   int16_t truncated, const char* data);
int lbl_line(LabelJob* job, char* error, int16_t x, int16_t y, int16_t width, int16_t height);
int lbl_box(LabelJob* job, char* error, int16_t x, int16_t y, int16_t width, int16_t height, int16_t thickness);
// The switch from subset from to subset to ('A', 'B' or 'C') of the job's language, into out (at
// least 4 bytes), for the module to insert into its Code 128 data.
int lbl_code128_shift(LabelJob* job, char* error, char from, char to, char* out);

}  // namespace labelengine
