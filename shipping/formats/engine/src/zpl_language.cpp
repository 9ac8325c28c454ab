// ZPL II: ^XA ... ^XZ, positions in dots of a 203 dpi head with y measured from the top.
#include <algorithm>

#include "label_append.h"
#include "language.h"

namespace labelengine {
namespace {

// MaxiCode field data shorter than this is padded with "!".
constexpr size_t kMaxiCodeFieldLength = 84;

// y counts from the bottom but ZPL from the top, less a fixed 12 hundredths: on a label 600 long,
// y 565 gives 23, or 47 dots.
int32_t from_top(const LabelJob& job, int32_t y) { return dots203(job.length - 12 - y); }

void field_origin(LabelJob& job, int32_t x, int32_t y) {
  lbl_appendf(job, kBody, "^FT%hd,%hd", as16(dots203(x)), as16(from_top(job, y)));
}

// A bar whose line thickness fills its smaller side.
void bar(LabelJob& job, int32_t width, int32_t height) {
  // The thickness takes the smaller side and that side's own parameter is 0: 58 by 54 is 118 by
  // 110 dots and gives "^GB118,0,110". Equal sides take the vertical form.
  int32_t across = dots203(width), down = dots203(height);
  if (across > down) {
    lbl_appendf(job, kBody, "^GB%hd,0,%hd^FS\r", as16(across), as16(down));
  } else {
    lbl_appendf(job, kBody, "^GB0,%hd,%hd^FS\r", as16(down), as16(across));
  }
}

// No width limit is checked, so this always succeeds.
int header(LabelJob& job, char*) {
  lbl_append(job, kBody, "^XA\r");
  if (job.print_speed != 0 || job.slew_speed != 0) {
    // Speeds are held in hundredths, so an option of 3 is stored as 300 and written as 3;
    // fractions are cut off. When just one speed is set the other is written as 5, and when
    // neither is, no speed command is sent.
    int32_t print = job.print_speed != 0 ? job.print_speed / 100 : 5;
    int32_t slew = job.slew_speed != 0 ? job.slew_speed / 100 : 5;
    lbl_appendf(job, kBody, "^PR%hd,%hd\r", as16(print), as16(slew));
  }
  if (job.quantity > 1) lbl_appendf(job, kBody, "^PQ%hd\r", job.quantity);
  return 1;
}

// All commands of this language go into the body, in call order, so the end command must be the
// last append.
void close(LabelJob& job) { lbl_append(job, kBody, "^XZ\r"); }

struct Font {
  char letter;
  int32_t height, width;
};

// The tests rely on is_text_size having passed the size: 20, 24 and 28 share one row, and the last
// row is for 72. Any other size above 28 would land there too.
Font fixed_font(int32_t size) {
  if (size == 8) return {'D', 18, 10};
  if (size <= 14) return {'F', 26, 13};
  if (size <= 18) return {'D', 36, 20};
  if (size <= 28) return {'F', 52, 26};
  if (size == 36) return {'F', 78, 39};
  if (size == 48) return {'F', 104, 51};
  return {'F', 156, 78};
}

void text(LabelJob& job, const TextField& field) {
  // The black bar must be written before the text, because ^FR inverts the text against what is
  // already drawn beneath it.
  if (const Box* box = field.reverse_box; box != nullptr) {
    field_origin(job, box->x, box->y);
    bar(job, box->width, box->height);
  }
  Font font;
  if (job.model == 10026 || field.fixed_font) {
    font = fixed_font(field.size);
  } else {
    // Size 8 gives a height of 20 and a width of 16 dots.
    int32_t height = field.size * 203 / 80;
    font = {'0', height, height * 4 / 5};
  }
  lbl_appendf(job, kBody, "%s^FT%hd,%hd^A%c%c,%hd,%hd^FD%.*s^FS\r", field.reverse_box != nullptr ? "^FR" : "",
              as16(dots203(field.x)), as16(from_top(job, field.y)), font.letter, field.rotation->zpl, as16(font.height),
              as16(font.width), static_cast<int>(field.text.size()), field.text.data());
}

// Nine digits without a hyphen: "12345-6789" has ten characters and fails, so it is sent in mode
// 3.
bool is_nine_digits(const LabelText& text) {
  return text.size() == 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The primary message (class of service, country, postal code) and the secondary under ^FH.
LabelText maxicode_field(const MaxiCodeItems& items) {
  LabelText data = items.item[2] + items.item[1] + items.item[0];
  // The _1E, _1D and _04 are the separators RS, GS and EOT, written as hex escapes that ^FH makes
  // the printer decode.
  data += "[)>_1E01_1D96";
  // Items from the fourth on are each followed by a group separator, except the last, which is
  // closed by _1E and _04 instead.
  for (int n = 3; n < kMaxiCodeItems - 1; ++n) data += items.item[n] + "_1D";
  data += items.item[kMaxiCodeItems - 1] + "_1E_04";
  // The length compared is that of the escaped text, where "_1D" counts as three characters.
  if (data.size() < kMaxiCodeFieldLength) data.append(kMaxiCodeFieldLength - data.size(), '!');
  return data;
}

char symbology(int32_t kind) {
  switch (kind) {
    case kCode39:
      return '3';
    case kInterleaved2of5:
      return '2';
    default:
      return 'C';
  }
}

// UCC/EAN-128 starts in subset C and adds ">8", the FNC1 character that marks it. Code 39 and
// Interleaved 2 of 5 have no start code and get an empty string.
const char* start_code(int32_t kind) {
  switch (kind) {
    case kCode128A:
      return ">9";
    case kCode128B:
      return ">:";
    case kCode128C:
      return ">;";
    case kUccEan128:
      return ">;>8";
    default:
      return "";
  }
}

int barcode(LabelJob& job, const BarcodeField& field) {
  if (field.kind != kMaxiCode) {
    // ^BY sets module width, ratio and height for the symbol after it, so it has to come first. A
    // narrow bar of 15, ratio 30 and height 100 give "^BY3,3.0,203".
    int32_t module = std::clamp((field.narrow + 3) / 5, 1, 10);
    lbl_appendf(job, kBody, "^BY%hd,%hd.%01hd,%hd", as16(module), as16(field.ratio / 10), as16(field.ratio % 10),
                as16(dots203(field.height)));
  }
  field_origin(job, field.x, field.y);
  if (field.kind == kMaxiCode) {
    // Without a mode ^BD is mode 2, a nine-digit US postal code; other postal codes need mode 3.
    lbl_append(job, kBody, is_nine_digits(field.items->item[0]) ? "^BD^FH^FD" : "^BD3^FH^FD");
    lbl_append(job, kBody, maxicode_field(*field.items).c_str());
  } else {
    // Code 39 takes one more parameter (the check digit) before the interpretation line.
    lbl_appendf(job, kBody, "^B%c%c,,%sN", symbology(field.kind), field.rotation->zpl,
                field.kind == kCode39 ? "," : "");
    // Code 39 data goes without asterisks, since the printer adds its start and stop characters.
    lbl_appendf(job, kBody, "^FD%s%.*s", start_code(field.kind), static_cast<int>(field.data.size()),
                field.data.data());
  }
  lbl_append(job, kBody, "^FS\r");
  return 1;
}

// A width that rounds to 0 becomes 2 and not 1: 1 gives 2, while 2 to 6 give 1. The upper limit is
// 10.
int32_t pdf417_module(int32_t thousandths) {
  int32_t module = (thousandths + 3) / 5;
  return module < 1 ? 2 : std::min(module, 10);
}

void pdf417(LabelJob& job, const Pdf417Field& field) {
  // The module height travels in ^BY, and the height parameter of ^B7 is left empty.
  lbl_appendf(job, kBody, "^BY%hd,3,%hd", as16(pdf417_module(field.module_width)),
              as16(pdf417_module(field.module_height)));
  field_origin(job, field.x, field.y);
  lbl_appendf(job, kBody, "^B7%c,,%hd,%hd,%hd,%c", field.rotation->zpl, as16(field.security), as16(field.columns),
              as16(field.rows), field.truncated ? 'Y' : 'N');
  lbl_appendf(job, kBody, "^FD%.*s^FS\r", static_cast<int>(field.data.size()), field.data.data());
}

void line(LabelJob& job, const Box& line) {
  field_origin(job, line.x, line.y);
  bar(job, line.width, line.height);
}

void box(LabelJob& job, const Box& box, int32_t thickness) {
  field_origin(job, box.x, box.y);
  // The thickness is a parameter of its own between commas, so its digits need no cap.
  lbl_appendf(job, kBody, "^GB%hd,%hd,%hd^FS\r", as16(dots203(box.width)), as16(dots203(box.height)),
              as16(dots203(thickness)));
}

// The row is the current subset and the column the wanted one: from B to A is ">7", from A to C
// ">5".
const char* code128_shift(Subset from, Subset to) {
  static const char* const kShifts[3][3] = {
      {">5", ">6", ">5"},  // from A to A, B, C
      {">7", ">5", ">5"},  // from B
      {">7", ">6", ">6"},  // from C
  };
  return kShifts[from][to];
}

}  // namespace

const Language kZplLanguage = {Family::kZpl, header, close, text, barcode, pdf417, line, box, code128_shift};

}  // namespace labelengine
