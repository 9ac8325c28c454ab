// DPL: STX-prefixed label formatting. Every field is one record of rotation, font or symbol,
// sizes, row and column (hundredths of an inch, unconverted) and its data.
#include <algorithm>

#include "label_append.h"
#include "language.h"

namespace labelengine {
namespace {

// Turns label fields into DPL records appended to the job's body buffer. The header opens the
// label and writes speeds, darkness and quantity where they are set; the field functions add their
// records, and close ends the label, so they must run in that order. Small helpers choose the
// speed letter, font, symbol letter and Code 128 subset, and bar widths shrink to single digits
// taken from the two digit tables. The function table at the end is how callers reach this code,
// through language_of.
constexpr char kStx = 0x02;
constexpr char kWidthDigits[] = "0123456789ABCDEFGHIJK";       // barcode elements 0 to 20
constexpr char kModuleDigits[] = "0123456789ABCDEFGHIJKLMNO";  // PDF417 modules 0 to 24

bool is_model(const LabelJob& job, uint16_t a, uint16_t b) { return job.model == a || job.model == b; }

// Inches per second at the model's top speed.
int32_t top_speed(uint16_t model) {
  switch (model) {
    case 10001:
      return 4;
    case 10023:
      return 10;
    default:
      return 8;
  }
}

// "A" is 1 inch per second and each later letter half an inch faster.
char speed_letter(int32_t speed, int32_t top) {
  // Speeds are hundredths of an inch per second, cut to the model's top: 250 gives v = 5 and the
  // letter D, while 900 on an 8 inch model gives v = 16 and O.
  int32_t v = speed > top * 100 ? 2 * top : speed / 50;
  return v <= 2 ? 'A' : static_cast<char>(v + 63);
}

int header(LabelJob& job, char*) {
  lbl_appendf(job, kBody, "%cL\rW\rD11\r", kStx);
  int32_t top = top_speed(job.model);
  if (job.print_speed != 0) lbl_appendf(job, kBody, "P%c\r", speed_letter(job.print_speed, top));
  if (job.slew_speed != 0) lbl_appendf(job, kBody, "S%c\r", speed_letter(job.slew_speed, top));
  if (job.darkness != 0) {
    int32_t heat = 2 * job.darkness;
    // Darkness 4 gives heat 08; a doubled value outside 1 to 20, as from 11 or a negative
    // darkness, becomes 10 and not the nearest limit.
    if (heat < 1 || heat > 20) heat = 10;
    lbl_appendf(job, kBody, "H%02hd\r", as16(heat));
  }
  if (job.quantity > 1) lbl_appendf(job, kBody, "Q%04hd\r", job.quantity);
  return 1;
}

void close(LabelJob& job) { lbl_append(job, kBody, "E\r"); }

void line_record(LabelJob& job, const Box& line) {
  // The fields have no separators, so zero padding keeps each in its column: y 125, x 50, width
  // 300, height 2 gives 1X1100001250050L300002.
  lbl_appendf(job, kBody, "1X11000%04hd%04hdL%03hd%03hd\r", as16(line.y), as16(line.x), as16(line.width),
              as16(line.height));
}

struct Font {
  int32_t font, width_multiplier, height_multiplier, size_field;
};

// The resident fonts of the model by point size.
Font fixed_font(const LabelJob& job, int32_t size) {
  // These two models number their fonts one lower from 10 points up. In both lists 36 and 48 are
  // matched exactly, so a size between them, such as 40, takes the largest font.
  if (is_model(job, 10002, 10019)) {
    if (size <= 14) return {0, 2, 2, 0};
    if (size <= 18) return {1, 2, 2, 0};
    if (size <= 28) return {2, 2, 2, 0};
    if (size == 36) return {3, 2, 2, 0};
    if (size == 48) return {4, 2, 2, 0};
    return {5, 3, 2, 0};
  }
  if (size == 8) return {0, 2, 2, 0};
  if (size <= 14) return {1, 2, 2, 0};
  if (size <= 18) return {2, 2, 2, 0};
  if (size <= 28) return {3, 2, 2, 0};
  if (size == 36) return {4, 2, 2, 0};
  if (size == 48) return {5, 2, 2, 0};
  return {6, 2, 2, 0};
}

// The scalable font 9 by point size; 72 points takes the largest resident font, widened.
Font scalable_font(const LabelJob& job, int32_t size) {
  switch (size) {
    case 8:
      return {9, 1, 1, 1};
    case 10:
      return {9, 1, 1, 2};
    case 12:
      return {9, 1, 1, 3};
    case 14:
      return {9, 1, 1, 4};
    case 16:
    case 18:
      return {9, 1, 1, 5};
    case 20:
    case 24:
      return {9, 1, 1, 6};
    case 28:
      return {9, 1, 1, 7};
    case 36:
      return {9, 1, 1, 8};
    case 48:
      return {9, 1, 1, 9};
    default:
      // A size without a case of its own lands here too, so a newly allowed size needs a case
      // above.
      return {is_model(job, 10002, 10019) ? 5 : 6, 3, 2, 0};
  }
}

void text(LabelJob& job, const TextField& field) {
  if (field.reverse_box != nullptr) line_record(job, *field.reverse_box);
  // Model 10001 gets resident fonts even when the field asks for a scalable one.
  bool fixed = job.model == 10001 || field.fixed_font;
  Font font = fixed ? fixed_font(job, field.size) : scalable_font(job, field.size);
  lbl_appendf(job, kBody, "%hd%hd%hd%hd%03hd%04hd%04hd%.*s\r", as16(field.rotation->dpl), as16(font.font),
              as16(font.width_multiplier), as16(font.height_multiplier), as16(font.size_field), as16(field.y),
              as16(field.x), static_cast<int>(field.text.size()), field.text.data());
}

char barcode_letter(int32_t kind) {
  switch (kind) {
    case kCode39:
      return 'a';
    case kInterleaved2of5:
      return 'd';
    case kMaxiCode:
      return 'u';
    default:
      return 'e';
  }
}

// All Code 128 kinds share the letter e, so this prefix, written straight before the data, is what
// tells them apart.
const char* subset_prefix(int32_t kind) {
  switch (kind) {
    case kCode128A:
      return "A";
    case kCode128B:
      return "B";
    case kCode128C:
      return "C";
    case kUccEan128:
      return "C&G";
    default:
      return "";
  }
}

int barcode(LabelJob& job, const BarcodeField& field) {
  // Tested before anything is appended, so a refusal leaves the body unchanged.
  if (field.kind == kMaxiCode && job.model != 10023) return 0;
  int32_t narrow = 0, wide = 0, height = 0;
  if (field.kind != kMaxiCode) {
    // Thousandths of an inch become printer dots, 6.5 thousandths wide on these two models and 5
    // on the others: 13 gives 2 or 3. The clamp keeps the value a valid index into kWidthDigits.
    narrow = is_model(job, 10002, 10019) ? (field.narrow * 10 + 50) / 65 : (field.narrow + 4) / 5;
    narrow = std::clamp(narrow, 1, 20);
    // The ratio is in tenths, so narrow 3 at ratio 30 gives wide 9. The comparison relies on the
    // two-width symbologies having the lowest kind numbers.
    wide = field.kind <= kInterleaved2of5 ? std::clamp(narrow * field.ratio / 10, 1, 20) : narrow;
    height = field.height;
  }
  lbl_appendf(job, kBody, "%hd%c%c%c%03hd%04hd%04hd%s", as16(field.rotation->dpl), barcode_letter(field.kind),
              kWidthDigits[wide], kWidthDigits[narrow], as16(height), as16(field.y), as16(field.x),
              subset_prefix(field.kind));
  if (field.kind == kMaxiCode) {
    lbl_append(job, kBody, maxicode_message(*field.items).c_str());
  } else {
    job.text[kBody].append(field.data);
  }
  lbl_append(job, kBody, "\r");
  return 1;
}

void pdf417(LabelJob& job, const Pdf417Field& field) {
  int32_t width = (field.module_width + 4) / 5;
  int32_t height = (field.module_height + 4) / 5;
  // Sizes that round to zero or less take the defaults 2 and 10, and the upper limit 24 is the
  // last index of kModuleDigits.
  width = width < 1 ? 2 : std::min(width, 24);
  height = height < 1 ? 10 : std::min(height, 24);
  lbl_appendf(job, kBody, "%hd%c%c%c%03hd%04hd%04hd%c%01hd%02hd%02hd%02hd%.*s\r", as16(field.rotation->dpl), 'z',
              kModuleDigits[width], kModuleDigits[height], as16(0), as16(field.y), as16(field.x),
              field.truncated ? 'T' : 'F', as16(field.security), as16(field.aspect), as16(field.rows),
              as16(field.columns), static_cast<int>(field.data.size()), field.data.data());
}

void box(LabelJob& job, const Box& box, int32_t thickness) {
  lbl_appendf(job, kBody, "1X11000%04hd%04hdB%03hd%03hd%03hd%03hd\r", as16(box.y), as16(box.x), as16(box.width),
              as16(box.height), as16(thickness), as16(thickness));
}

const char* code128_shift(Subset from, Subset to) {
  static const char* const kShifts[3][3] = {
      {"&D", "&E", "&D"},  // from A to A, B, C
      {"&F", "&D", "&D"},  // from B
      {"&F", "&E", "&E"},  // from C
  };
  // Indexed by Subset, so rows and columns must keep the enum's order. Equal subsets also yield a
  // shift, not an empty string: A to A gives &D.
  return kShifts[from][to];
}

}  // namespace

// The entries are matched by position and must follow the member order of Language.
const Language kDplLanguage = {Family::kDpl, header, close, text, barcode, pdf417, line_record, box, code128_shift};

}  // namespace labelengine
