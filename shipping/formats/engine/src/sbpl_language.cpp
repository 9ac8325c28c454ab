// SBPL: ESC A ... ESC Z. Positions in dots (300 dpi on model 10012, 203 dpi otherwise) with x
// measured from the right edge; nothing may fall left of or below the origin.
#include <algorithm>

#include "label_append.h"
#include "language.h"

namespace labelengine {
namespace {

constexpr char kEsc = 0x1B;
constexpr int kMaxiCodePad = 30;

// Converts hundredths of an inch at the model's resolution: 100 becomes 300 dots on model 10012
// and 203 on the others.
int32_t dots(const LabelJob& job, int32_t v) { return job.model == 10012 ? dots300(v) : dots203(v); }

// Writes direction, horizontal and vertical position, the prefix of texts and symbols. Negative
// positions are raised to 0 before the narrowing to 16 bits, so a field past the edge is moved
// onto it.
void position(LabelJob& job, int32_t direction, int32_t h, int32_t v) {
  lbl_appendf(job, kBody, "%c%%%hd%cH%hd%cV%hd", kEsc, as16(direction), kEsc, as16(std::max(h, 0)), kEsc,
              as16(std::max(v, 0)));
}

// Widths are in hundredths of an inch, so 410 is 4.1 inches. Both limits are tested before the
// first append: a refused label gets no opening command from here.
int header(LabelJob& job, char* error) {
  if (job.model == 10013 && job.width > 410) {
    lbl_error(error, "Label width may not exceed 4.1 inches");
    return 0;
  }
  if (job.model != 10013 && job.width > 500) {
    lbl_error(error, "Label width may not exceed 5 inches");
    return 0;
  }
  lbl_appendf(job, kBody, "%cA\r", kEsc);
  // These heads print right-aligned: the label's left edge is moved in by the unused width.
  if (job.model == 10013 || job.model == 10012) {
    // The width checks above keep this from going negative. On model 10013 a width of 400 leaves
    // 10 unused, which is 20 dots and is written as H020.
    int32_t offset = (job.model == 10013 ? 410 : 500) - job.width;
    lbl_appendf(job, kBody, "%cA3H%03hdV001\r", kEsc, as16(dots(job, offset)));
  }
  return 1;
}

// Quantity and end command go into the trailer, behind the black boxes that text() has put there,
// since nothing may follow the end command. A quantity of 0 is written as 1.
void close(LabelJob& job) {
  lbl_appendf(job, kTrailer, "%cQ%hd\r", kEsc, job.quantity != 0 ? job.quantity : short{1});
  lbl_appendf(job, kTrailer, "%cZ\r", kEsc);
}

void text(LabelJob& job, const TextField& field) {
  // Point size to dots, with 24 as the least height and width. Size 8 at 203 dpi gives 20 by 13,
  // both raised to 24; size 24 gives 60 by 40.
  int32_t height = field.size * (job.model == 10012 ? 300 : 203) / 80;
  int32_t width = std::max(height * 2 / 3, 24);
  height = std::max(height, 24);
  int32_t direction = field.rotation->sbpl;
  // x counts from the left but h from the right edge: x 10 on a label 400 wide is 390 from the
  // right, or 792 dots.
  int32_t h = dots(job, job.width - field.x);
  int32_t v = dots(job, field.y);
  // The anchor moves by the character height according to the direction, which is the SBPL code
  // and not the angle: unrotated text has code 2. So y 565 is 1148 dots, and with a height of 24
  // it is written as V1172.
  if (direction == 1) h = std::max(h - height, 0);
  if (direction == 3) h += height;
  if (direction == 0) v = std::max(v - height * 4 / 5, 0);
  if (direction == 2) v += height;
  position(job, direction, h, v);
  lbl_appendf(job, kBody, "%c$%c,%hd,%hd,0%c$=%.*s\r", kEsc, field.fixed_font ? 'B' : 'A', as16(width), as16(height),
              kEsc, static_cast<int>(field.text.size()), field.text.data());
  // The box goes into the trailer and so comes after all body commands, whereas its text is in the
  // body. Its h is taken from the box's right side: x 340 and width 58 on a 400 label leave 2, or
  // 4 dots.
  if (const Box* box = field.reverse_box; box != nullptr) {
    lbl_appendf(job, kTrailer, "%c%%0%cH%hd%cV%hd", kEsc, kEsc,
                as16(std::max(dots(job, job.width - box->x - box->width), 0)), kEsc,
                as16(std::max(dots(job, box->y), 0)));
    lbl_appendf(job, kTrailer, "%c(%hd,%hd\r", kEsc, as16(dots(job, box->width)), as16(dots(job, box->height)));
  }
}

// The symbol's direction and its corner in the printer's frame.
void barcode_position(LabelJob& job, const BarcodeField& field) {
  // The symbol's height is added or subtracted in hundredths, before conversion, so rounding
  // happens once. Unrotated (code 2), y 88 and height 100 give 188, or 382 dots. The default
  // branch serves code 3.
  int32_t h, v;
  switch (field.rotation->sbpl) {
    case 2:
      h = dots(job, job.width - field.x);
      v = dots(job, field.y + field.height);
      break;
    case 1:
      h = dots(job, job.width - field.height - field.x);
      v = dots(job, field.y);
      break;
    case 0:
      h = dots(job, job.width - field.x);
      v = dots(job, field.y - field.height);
      break;
    default:
      h = dots(job, job.width + field.height - field.x);
      v = dots(job, field.y);
      break;
  }
  position(job, field.rotation->sbpl, h, v);
}

// The ratio is in tenths: 30 means 3.0 and gives "B", 24 to 26 gives "BD", and less gives "D".
const char* ratio_code(int32_t ratio) {
  if (ratio < 24) return "D";
  return ratio <= 26 ? "BD" : "B";
}

// The default serves the kinds barcode() leaves to its own default branch, such as UCC/EAN-128: it
// starts in subset C as kCode128C does, with ">F" added.
const char* start_code(int32_t kind) {
  switch (kind) {
    case kCode128A:
      return ">G";
    case kCode128B:
      return ">H";
    case kCode128C:
      return ">I";
    default:
      return ">I>F";
  }
}

void maxicode(LabelJob& job, const MaxiCodeItems& items) {
  const LabelText& postal = items.item[0];
  if (job.model == 10013) {
    lbl_appendf(job, kBody, "%cBJM%s%s0000000%s", kEsc, items.item[2].c_str(), items.item[1].c_str(), postal.c_str());
  } else {
    lbl_appendf(job, kBody, "%cBU%s,%s,", kEsc, items.item[2].c_str(), items.item[1].c_str());
    // A US postal code goes as ZIP and ZIP+4.
    if (items.item[1] == "840") {
      // "123456789" is written as "12345,6789,". The min keeps the second pointer inside a postal
      // code shorter than five characters, whose second part is then empty; the first part is
      // padded with blanks to five.
      lbl_appendf(job, kBody, "%-5.5s,%s,", postal.c_str(), postal.c_str() + std::min<size_t>(postal.size(), 5));
    } else {
      lbl_appendf(job, kBody, "%s,", postal.c_str());
    }
  }
  lbl_append(job, kBody, maxicode_message(items).c_str());
  // A fixed count of pad characters is added, whatever the length of the message.
  job.text[kBody].append(kMaxiCodePad, '!');
}

int barcode(LabelJob& job, const BarcodeField& field) {
  // Thousandths of an inch to dots, rounded: 15 gives 3 dots at 203 dpi and 5 at 300. Interleaved
  // 2 of 5 is halved, 3 becoming 1, and the clamp must come after that because halving 1 gives 0.
  int32_t narrow = job.model == 10012 ? (field.narrow * 10 + 20) / 33 : (field.narrow + 3) / 5;
  if (field.kind == kInterleaved2of5) narrow /= 2;
  narrow = std::clamp(narrow, 1, 12);
  int32_t height = dots(job, field.height);
  barcode_position(job, field);
  switch (field.kind) {
    case kCode39:
      // The asterisks are Code 39's start and stop characters, which this command expects in the
      // data.
      lbl_appendf(job, kBody, "%c%s1%02hd%03hd*%.*s*", kEsc, ratio_code(field.ratio), as16(narrow), as16(height),
                  static_cast<int>(field.data.size()), field.data.data());
      break;
    case kInterleaved2of5:
      lbl_appendf(job, kBody, "%c%s2%02hd%03hd%.*s", kEsc, ratio_code(field.ratio), as16(narrow), as16(height),
                  static_cast<int>(field.data.size()), field.data.data());
      break;
    case kMaxiCode:
      // items is set for this kind alone; lbl_barcode fills it before the call.
      maxicode(job, *field.items);
      break;
    default:
      lbl_appendf(job, kBody, "%cBG%02hd%03hd%s%.*s", kEsc, as16(narrow), as16(height), start_code(field.kind),
                  static_cast<int>(field.data.size()), field.data.data());
      break;
  }
  lbl_append(job, kBody, "\r");
  return 1;
}

int32_t pdf417_module(const LabelJob& job, int32_t thousandths) {
  return job.model == 10012 ? (thousandths * 10 + 20) / 33 : (thousandths + 3) / 5;
}

void pdf417(LabelJob& job, const Pdf417Field& field) {
  position(job, field.rotation->sbpl, dots(job, job.width - field.x), dots(job, field.y));
  int32_t width = std::clamp(pdf417_module(job, field.module_width), 3, 10);
  int32_t height = std::clamp(pdf417_module(job, field.module_height), 4, 25);
  // The data's size is passed twice: first for the printed four-digit length, then as the
  // precision that bounds "%.*s". Columns come before rows in this command.
  lbl_appendf(job, kBody, "%cBF%02hd%03hd%01hd%02hd%02hd%04d%.*s\r", kEsc, as16(width), as16(height),
              as16(field.security), as16(field.columns), as16(field.rows), static_cast<int>(field.data.size()),
              static_cast<int>(field.data.size()), field.data.data());
}

// The corner is the box's right end, since h counts from the right: x 10 and width 380 on a 400
// label leave 10, or 20 dots.
void line_position(LabelJob& job, const Box& box) {
  lbl_appendf(job, kBody, "%c%%0%cH%hd%cV%hd", kEsc, kEsc, as16(std::max(dots(job, job.width - box.x - box.width), 0)),
              kEsc, as16(std::max(dots(job, box.y), 0)));
}

void line(LabelJob& job, const Box& line) {
  line_position(job, line);
  int32_t across = dots(job, line.width), down = dots(job, line.height);
  // The longer side becomes the length and the shorter the thickness: 380 by 2 is 772 by 4 dots
  // and gives "FW04H772". Equal sides take the vertical form.
  if (across > down) {
    lbl_appendf(job, kBody, "%cFW%02hdH%hd\r", kEsc, as16(down), as16(across));
  } else {
    lbl_appendf(job, kBody, "%cFW%02hdV%hd\r", kEsc, as16(across), as16(down));
  }
}

void box(LabelJob& job, const Box& box, int32_t thickness) {
  line_position(job, box);
  // The two thicknesses are two-digit fields written side by side: a third digit would shift
  // every later value.
  int32_t frame = std::min(dots(job, thickness), 99);
  // A box of 100 by 50 with thickness 3 gives "FW0606H203V102".
  lbl_appendf(job, kBody, "%cFW%02hd%02hdH%hdV%hd\r", kEsc, as16(frame), as16(frame), as16(dots(job, box.width)),
              as16(dots(job, box.height)));
}

// The switch code depends on the target subset alone, so the first argument is unnamed.
const char* code128_shift(Subset, Subset to) {
  static const char* const kShifts[3] = {">E", ">D", ">C"};
  return kShifts[to];
}

}  // namespace

const Language kSbplLanguage = {Family::kSbpl, header, close, text, barcode, pdf417, line, box, code128_shift};

}  // namespace labelengine
