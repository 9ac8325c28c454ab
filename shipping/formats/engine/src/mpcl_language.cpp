// MPCL: a setup packet, a format packet of field definitions ({F,...}) and a batch packet
// ({B,...}) with one data line per field, which goes to the trailer. Positions in hundredths of
// an inch as row (y) and column (x).
#include <algorithm>

#include "label_append.h"
#include "language.h"

namespace labelengine {
namespace {

// Builds two packets side by side: field definitions go to the body and their data lines to the
// trailer, tied together by job.field_count. The header opens both packets, each text or barcode
// adds a definition and then its data, and close ends both. Lines and boxes carry no data and
// touch the body alone. The trailer has to follow the body, which lbl_take_text sees to when it
// joins them.
constexpr int32_t kWidestLabel = 400;
constexpr int32_t kDarkest = 10;
constexpr int32_t kWidestStroke = 48;  // hundredths covered by one line of a filled box

int header(LabelJob& job, char* error) {
  // Too wide a label is refused before anything is written, where EXCL narrows it; exactly 400
  // passes.
  if (job.width > kWidestLabel) {
    lbl_error(error, "Label width may not exceed 4 inches");
    return 0;
  }
  int32_t speed = 0, darkness = 0;
  if (job.print_speed != 0 || job.darkness != 0) {
    // Speeds are hundredths of an inch per second, and each limit belongs to the slower step: 250
    // gives 25 and 251 gives 40.
    if (job.print_speed > 400) {
      speed = 60;
    } else if (job.print_speed > 250) {
      speed = 40;
    } else if (job.print_speed > 200) {
      speed = 25;
    } else if (job.print_speed > 0) {
      speed = 20;
    }
    if (job.darkness > 0) {
      job.darkness = static_cast<int16_t>(std::min<int32_t>(job.darkness, kDarkest));
      // Steps 1 to 10 map to -390 up to 150 in steps of 60, so 7 gives -30. An unset darkness
      // sends 0.
      darkness = (job.darkness - 1) * 60 - 390;
    }
  }
  lbl_appendf(job, kBody, "{I,C,%hd,36,%hd,0 |}\r", as16(darkness), as16(speed));
  lbl_appendf(job, kBody, "{F,%hd,A,R,E,%hd,%hd |\r", job.label_number, job.length, job.width);
  // The batch packet opens here already, so that data lines can be added while the fields are
  // still being defined.
  lbl_appendf(job, kTrailer, "{B,%hd,N,%hd |\r", job.label_number, job.quantity < 2 ? short{1} : job.quantity);
  return 1;
}

void close(LabelJob& job) {
  // Both packets are still open at this point, and each needs its own closing brace.
  lbl_append(job, kBody, "}\r");
  lbl_append(job, kTrailer, "}\r");
}

void stroke(LabelJob& job, int32_t row, int32_t column, int32_t end_row, int32_t end_column, int32_t thickness) {
  lbl_appendf(job, kBody, "L,S,%hd,%hd,%hd,%hd,%hd,\"\" |\r", as16(row), as16(column), as16(end_row), as16(end_column),
              as16(dots203(thickness)));
}

// Paints a box black with lines along its longer side, at most one stroke width each.
void paint(LabelJob& job, const Box& box) {
  // A box 300 wide and 100 high takes three horizontal strokes, 48, 48 and 4 thick, at rows y, y +
  // 48 and y + 96. A square is painted with vertical ones, and a box whose shorter side is 0 gets
  // none.
  bool horizontal = box.width > box.height;
  int32_t row = box.y, column = box.x;
  for (int32_t left = horizontal ? box.height : box.width; left > 0; left -= kWidestStroke) {
    int32_t thickness = std::min(left, kWidestStroke);
    if (horizontal) {
      stroke(job, row, column, row, column + box.width, thickness);
      row += kWidestStroke;
    } else {
      stroke(job, row, column, row + box.height, column, thickness);
      column += kWidestStroke;
    }
  }
}

struct Font {
  int32_t font, magnification1, magnification2;
};

Font fixed_font(int32_t size) {
  if (size == 8) return {2, 1, 1};
  if (size <= 12) return {1, 1, 1};
  if (size <= 16) return {2, 2, 2};
  if (size <= 20) return {1, 2, 2};
  if (size <= 28) return {2, 4, 4};
  if (size == 36) return {2, 5, 5};
  if (size == 48) return {2, 7, 7};
  return {1, 7, 6};
}

// Writes under the current field_count, so it must run before another field raises the count.
void field_data(LabelJob& job, const char* prefix, std::string_view data) {
  lbl_appendf(job, kTrailer, "%hd,\"%s%.*s\" |\r", job.field_count, prefix, static_cast<int>(data.size()), data.data());
}

void text(LabelJob& job, const TextField& field) {
  bool reversed = field.reverse_box != nullptr;
  // Painted before the text, which is then printed in white (W) on top.
  if (reversed) paint(job, *field.reverse_box);
  // Reversed text takes a resident font even if a scalable one was asked for. Font 50 is sized by
  // percentages of the point size: 36 gives 32 and 27.
  Font font =
      field.fixed_font || reversed ? fixed_font(field.size) : Font{50, field.size * 90 / 100, field.size * 75 / 100};
  ++job.field_count;
  lbl_appendf(job, kBody, "T,%hd,%hd,V,%hd,%hd,0,%hd,%hd,%hd,%c,L,0,%hd,1 |\r", job.field_count,
              as16(static_cast<int32_t>(field.text.size())), as16(field.y), as16(field.x), as16(font.font),
              as16(font.magnification1), as16(font.magnification2), reversed ? 'W' : 'B', as16(field.rotation->mpcl));
  field_data(job, "", field.text);
}

// Narrow is in dots and the ratio in tenths, so 26 divides wide from medium ratios: narrow 4 gives
// 3 at ratio 30 and 11 at 25.
int32_t code39_density(int32_t narrow, int32_t ratio) {
  if (narrow >= 9) return 1;
  if (narrow >= 6) return 2;
  if (narrow == 5) return 20;
  if (narrow == 4) return ratio > 26 ? 3 : 11;
  if (narrow == 3) return 4;
  if (narrow == 2) return ratio > 26 ? 6 : 7;
  return 12;
}

int32_t interleaved_density(int32_t narrow, int32_t ratio) {
  if (narrow >= 13) return 1;
  if (narrow >= 8) return 2;
  if (narrow == 7) return 3;
  if (narrow >= 5) return 4;
  if (narrow == 4) return ratio > 26 ? 5 : 6;
  // Three ratio bands apply here: narrow 3 gives 7 at ratio 30, 8 at 25 and 9 at 20.
  if (narrow == 3) return ratio > 26 ? 7 : ratio > 21 ? 8 : 9;
  return ratio > 26 ? 10 : ratio > 21 ? 12 : 13;
}

int32_t code128_density(int32_t narrow) {
  if (narrow >= 5) return 20;
  if (narrow == 4) return 4;
  return narrow == 3 ? 6 : 8;
}

void barcode_field(LabelJob& job, int32_t characters, int32_t y, int32_t x, int32_t symbology, int32_t density,
                   int32_t height, int32_t rotation) {
  // Raised before the record is written, so the definition and the data line that follows carry
  // the same number.
  ++job.field_count;
  lbl_appendf(job, kBody, "B,%hd,%hd,%c,%hd,%hd,%hd,%hd,%hd,8,L,%hd |\r", job.field_count, as16(characters), 'V',
              as16(y), as16(x), as16(symbology), as16(density), as16(height), as16(rotation));
}

void maxicode(LabelJob& job, const BarcodeField& field) {
  barcode_field(job, 99, field.y, field.x, 33, 7, 0, 0);
  lbl_append(job, kBody, " R,30,R,\"!\" |\r");
  const MaxiCodeItems& items = *field.items;
  // The tilde codes are the decimal values of the control bytes maxicode_message writes raw: ~030
  // is RS, ~029 GS and ~004 EOT. Postal code, class and country lead, in that order, with the
  // postal code padded to nine characters.
  lbl_appendf(job, kTrailer, "%hd,\"%-9s%s%s[)>~03001~02996", job.field_count, items.item[0].c_str(),
              items.item[2].c_str(), items.item[1].c_str());
  for (int n = 3; n < kMaxiCodeItems - 1; ++n) lbl_appendf(job, kTrailer, "%s~029", items.item[n].c_str());
  lbl_appendf(job, kTrailer, "%s~030~004\" |\r", items.item[kMaxiCodeItems - 1].c_str());
}

int barcode(LabelJob& job, const BarcodeField& field) {
  if (field.kind == kMaxiCode) {
    maxicode(job, field);
    return 1;
  }
  // Thousandths to dots of 5, rounding up from a remainder of 2: 11 gives 2 and 12 gives 3.
  int32_t narrow = (field.narrow + 3) / 5;
  // The ~201 put before UCC/EAN data counts as one character, though it takes four bytes.
  auto characters = static_cast<int32_t>(field.data.size()) + (field.kind == kUccEan128 ? 1 : 0);
  int32_t symbology = 8, density = code128_density(narrow);
  if (field.kind == kCode39) {
    symbology = 4;
    density = code39_density(narrow, field.ratio);
  } else if (field.kind == kInterleaved2of5) {
    symbology = 3;
    density = interleaved_density(narrow, field.ratio);
  }
  barcode_field(job, characters, field.y, field.x, symbology, density, field.height, field.rotation->mpcl);
  field_data(job, field.kind == kUccEan128 ? "~201" : "", field.data);
  return 1;
}

int32_t pdf417_density(int32_t module_width, int32_t module_height) {
  // Width picks a group of three densities and height one within it: 15 by 30 gives 5.
  if (module_width < 15) return module_height < 20 ? 1 : module_height < 30 ? 2 : 3;
  if (module_width < 20) return module_height < 30 ? 4 : module_height < 45 ? 5 : 6;
  return module_height < 40 ? 7 : module_height < 60 ? 8 : 9;
}

void pdf417(LabelJob& job, const Pdf417Field& field) {
  barcode_field(job, static_cast<int32_t>(field.data.size()), field.y, field.x, 32,
                pdf417_density(field.module_width, field.module_height), 0, field.rotation->mpcl);
  // The security level as its digit: the level's own byte would be a control byte, or end the text.
  lbl_appendf(job, kBody, " R,51,%hd,%c |\r", as16(field.security), field.truncated ? 'T' : 'S');
  field_data(job, "", field.data);
}

void line(LabelJob& job, const Box& line) {
  // The stroke runs along the longer side with the shorter one as its thickness; equal sides make
  // a vertical stroke.
  if (line.height < line.width) {
    stroke(job, line.y, line.x, line.y, line.x + line.width, line.height);
  } else {
    stroke(job, line.y, line.x, line.y + line.height, line.x, line.width);
  }
}

void box(LabelJob& job, const Box& box, int32_t thickness) {
  // Sends two opposite corners instead of a size: y 100, x 50, width 300 and height 200 give
  // 100,50,300,350.
  lbl_appendf(job, kBody, "Q,%hd,%hd,%hd,%hd,%hd,\"\" |\r", as16(box.y), as16(box.x), as16(box.y + box.height),
              as16(box.x + box.width), as16(dots203(thickness)));
}

// Code 128 fields of this language switch subsets by themselves.
const char* code128_shift(Subset, Subset) { return ""; }

}  // namespace

// Filled by position, so a member added to Language must be added here in the same place.
const Language kMpclLanguage = {Family::kMpcl, header, close, text, barcode, pdf417, line, box, code128_shift};

}  // namespace labelengine
