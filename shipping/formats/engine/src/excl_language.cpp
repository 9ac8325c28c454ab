// EXCL: labels that open with "! 0 100 ..." and end with "END". Positions in dots of two to the
// hundredth, x measured from the right edge.
#include "label_append.h"
#include "language.h"

namespace labelengine {
namespace {

// Writes labels in EXCL, doubling hundredths of an inch into dots and mirroring x, since the
// printer counts from the right edge. The header runs first because it may reduce job.width, from
// which the field functions work out their mirrored positions. Fields then append to the body and
// close adds the end command. Lines, boxes and reverse boxes share one fill command, and callers
// reach everything through the table at the end.
constexpr int32_t kWidestLabel = 400;

int header(LabelJob& job, char*) {
  // The reduced width is stored in the job, so later fields mirror against it: on a 600 wide job,
  // x 50 becomes 350, or 700 dots.
  if (job.width > kWidestLabel) job.width = kWidestLabel;
  // The division runs before the multiplication, so the length counts in whole hundreds of dots:
  // 620 gives 1240, then 12, then 1140. A quantity of 0 is sent as 1.
  lbl_appendf(job, kBody, "! 0 100 %hd %hd\rP 200\r", as16(2 * job.length / 100 * 95),
              job.quantity != 0 ? job.quantity : short{1});
  return 1;
}

void close(LabelJob& job) { lbl_append(job, kBody, "END\r"); }

// Expects x already mirrored by the caller, as the distance from the label's right edge to the
// area's right side.
void filled(LabelJob& job, int32_t x, int32_t y, int32_t width, int32_t height) {
  lbl_appendf(job, kBody, "F %hd %hd %hd %hd\r", as16(2 * x), as16(2 * y), as16(2 * width), as16(2 * height));
}

// Each name ends in a space, which separates it from the position that text writes next.
const char* fixed_font(int32_t size) {
  if (size == 8) return "12X16 ";
  if (size <= 14) return "18X23 ";
  if (size <= 18) return "24X31 ";
  if (size <= 28) return "18X23(1,1,2,2) ";
  if (size == 36) return "18X23(1,1,3,3) ";
  if (size == 48) return "24X31(1,1,3,3) ";
  return "18X23(5,2,4,6) ";
}

int32_t scale_number(int32_t size) {
  if (size <= 14) return 2;
  if (size <= 18) return 3;
  if (size <= 28) return 4;
  if (size == 36) return 5;
  return size == 48 ? 10 : 20;
}

void text(LabelJob& job, const TextField& field) {
  const RotationCodes& rotation = *field.rotation;
  if (field.fixed_font) {
    lbl_appendf(job, kBody, "%s%s", rotation.excl_prefix, fixed_font(field.size));
  } else {
    lbl_appendf(job, kBody, "U A%hd (%hd,1,%hd) ", as16(2 * field.size), as16(scale_number(field.size)),
                as16(rotation.excl_angle));
  }
  // The printer places a text by its baseline corner.
  int32_t dx = 0, dy = 0;
  // Integer sevenths of the point size: 36 points moves y by 5 upright and by 30 at 180 degrees,
  // or x by 30 at 90. At 270 degrees nothing moves.
  if (rotation.degrees == 0) dy = field.size / 7;
  if (rotation.degrees == 90) dx = field.size * 6 / 7;
  if (rotation.degrees == 180) dy = field.size * 6 / 7;
  lbl_appendf(job, kBody, "%hd %hd %.*s\r", as16(2 * (job.width - field.x - dx)), as16(2 * (field.y - dy)),
              static_cast<int>(field.text.size()), field.text.data());
  // Filled after the text, so it acts on dots already set, as the second fill of a box does.
  if (const Box* box = field.reverse_box; box != nullptr)
    filled(job, job.width - box->x - box->width, box->y, box->width, box->height);
}

// Code 128 C and UCC/EAN-128 share a keyword; barcode marks the latter with ^38 before its data.
const char* symbology(int32_t kind) {
  switch (kind) {
    case kCode39:
      return "CODE39";
    case kInterleaved2of5:
      return "I2OF5";
    case kCode128A:
      return "CODE128A";
    case kCode128B:
      return "CODE128B";
    case kMaxiCode:
      return "UPS";
    default:
      return "CODE128C";
  }
}

int barcode(LabelJob& job, const BarcodeField& field) {
  // Fixing MaxiCode at 180 degrees keeps it clear of both origin shifts below.
  int32_t degrees = field.kind == kMaxiCode ? 180 : field.rotation->degrees;
  const char* keyword = degrees == 90 || degrees == 270 ? "BARCODER " : "BARCODE ";
  int32_t x = job.width - field.x, y = field.y;
  // The anchor corner depends on the rotation. Upright on a 400 wide label, x 50, y 20, length 200
  // and height 100 give x 150 and y 120, sent as 300 and 240.
  if (degrees == 0) {
    x -= field.length;
    y += field.height;
  } else if (degrees == 90) {
    x -= field.height;
    y -= field.length;
  }
  lbl_appendf(job, kBody, "%s%s", keyword, symbology(field.kind));
  if (field.kind == kMaxiCode) {
    lbl_appendf(job, kBody, " %hd %hd 0\r", as16(2 * x), as16(2 * y));
    lbl_append(job, kBody, maxicode_message(*field.items).c_str());
    lbl_append(job, kBody, "\r");
    return 1;
  }
  int32_t narrow = (field.narrow + 4) / 5;
  // Narrow 3 at ratio 25 gives wide 7 by integer division; Code 128 kinds take one dot more than
  // narrow.
  int32_t wide = field.kind <= kInterleaved2of5 ? narrow * field.ratio / 10 : narrow + 1;
  if (degrees == 90 || degrees == 270 || field.kind == kInterleaved2of5) {
    lbl_append(job, kBody, "WX- ");
  } else {
    lbl_appendf(job, kBody, "-(%hd:%hd) ", as16(narrow), as16(wide));
  }
  lbl_appendf(job, kBody, "%hd %hd %hd %s%.*s\r", as16(2 * x), as16(2 * y), as16(2 * field.height),
              field.kind == kUccEan128 ? "^38" : "", static_cast<int>(field.data.size()), field.data.data());
  return 1;
}

int32_t pdf417_module(int32_t thousandths) {
  int32_t module = (thousandths + 4) / 5;
  return module < 1 ? 2 : module;
}

void pdf417(LabelJob& job, const Pdf417Field& field) {
  int32_t degrees = field.rotation->degrees;
  lbl_append(job, kBody, degrees == 90 || degrees == 270 ? "BARCODER " : "BARCODE ");
  // The symbology word and the first value are two words: the printer reads them apart.
  lbl_append(job, kBody, "PDF417 ");
  int32_t first = pdf417_module(field.module_width), second = pdf417_module(field.module_height);
  char separator = ' ';
  // A positive aspect replaces both module sizes and is split into its digits, so 25 is sent as
  // 2:5.
  if (field.aspect > 0) {
    first = field.aspect / 10;
    second = field.aspect % 10;
    separator = ':';
  }
  // The data's byte count is sent as a value and also bounds the data, which need not end in a
  // NUL.
  lbl_appendf(job, kBody, "%hd %hd %hd%c%hd %hd %hd %hd %d %c %.*s\r", as16(2 * (job.width - field.x)),
              as16(2 * field.y), as16(first), separator, as16(second), as16(field.security), as16(field.rows),
              as16(field.columns), static_cast<int>(field.data.size()), field.truncated ? 'T' : ' ',
              static_cast<int>(field.data.size()), field.data.data());
}

void line(LabelJob& job, const Box& line) {
  filled(job, job.width - line.x - line.width, line.y, line.width, line.height);
}

// The box's area, then its inside less the thickness on every side.
void box(LabelJob& job, const Box& box, int32_t thickness) {
  line(job, box);
  // The frame is what the second, smaller fill leaves: width 100 with thickness 2 fills 200 dots,
  // then 192.
  lbl_appendf(job, kBody, "F %hd %hd %hd %hd\r", as16(2 * (thickness + job.width - box.x - box.width)),
              as16(2 * (thickness + box.y)), as16(2 * box.width - 4 * thickness), as16(2 * box.height - 4 * thickness));
}

const char* code128_shift(Subset from, Subset to) {
  static const char* const kShifts[3][3] = {
      {"^35", "^36", "^35"},  // from A to A, B, C
      {"^37", "^35", "^35"},  // from B
      {"^37", "^36", "^36"},  // from C
  };
  // Rows are the current subset and columns the next, in enum order; the diagonal holds shifts as
  // well.
  return kShifts[from][to];
}

}  // namespace

const Language kExclLanguage = {Family::kExcl, header, close, text, barcode, pdf417, line, box, code128_shift};

}  // namespace labelengine
