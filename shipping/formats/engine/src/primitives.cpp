// The primitives' entry: the checks in their order (the first failing one decides), client texts
// guarded for the printer, then the job's language writes the commands.
#include "foundation/base/text_fields.h"
#include "label_append.h"
#include "language.h"
#include "text_guard.h"

namespace labelengine {
namespace {

// The int16_t rotation widens to int32_t for the table lookup, and an unknown one leaves its
// message in error. The null return is the callers' signal to return 0 at once, before they have
// looked up a language or written to the job.
const RotationCodes* checked_rotation(char* error, int16_t rotation) {
  const RotationCodes* codes = rotation_codes(rotation);
  if (codes == nullptr) lbl_error(error, "Invalid rotation '%hd'", rotation);
  return codes;
}

// Translates the job's model into its table of writer functions. A model without a language has
// its message written here, so a caller that gets null just returns 0.
const Language* checked_language(const LabelJob& job, char* error) {
  const Language* language = language_of(job.model);
  if (language == nullptr) lbl_unsupported(error, job.model);
  return language;
}

// The DPL models without PDF417.
bool has_pdf417(uint16_t model) { return model != 10001 && model != 10002 && model != 10019; }

// Shared by lbl_text and lbl_text_reverse: box is null for a plain text and points to the black
// box for a reversed one, which is how the language's writer tells the two apart.
int place_text(LabelJob* job, char* error, int16_t x, int16_t y, int16_t rotation, int16_t size, int16_t fixed_font,
               const Box* box, const char* text) {
  const RotationCodes* codes = checked_rotation(error, rotation);
  if (codes == nullptr) return 0;
  // The writers derive font heights from the size without checking it again, and some pick fonts
  // by thresholds, so an unlisted size has to be stopped here.
  if (!is_text_size(size)) {
    lbl_error(error, "Invalid size '%hd'", size);
    return 0;
  }
  const Language* language = checked_language(*job, error);
  if (language == nullptr) return 0;
  LabelText guarded = guard_text(language->family, text);
  language->text(*job, {x, y, codes, size, fixed_font != 0, box, guarded});
  return 1;
}

// Turns 'A', 'B' or 'C' into 0, 1 or 2; lower case is refused. The cast relies on Subset's values
// running in that order, as do the shift tables, which are indexed by them. On false, *subset is
// left unset and must not be read.
bool subset_of(char letter, Subset* subset) {
  if (letter < 'A' || letter > 'C') return false;
  *subset = static_cast<Subset>(letter - 'A');
  return true;
}

}  // namespace

int lbl_text(LabelJob* job, char* error, int16_t x, int16_t y, int16_t rotation, int16_t size, int16_t fixed_font,
             const char* text) {
  return place_text(job, error, x, y, rotation, size, fixed_font, nullptr, text);
}

int lbl_text_reverse(LabelJob* job, char* error, int16_t x, int16_t y, int16_t rotation, int16_t size,
                     int16_t fixed_font, int16_t box_x, int16_t box_y, int16_t box_width, int16_t box_height,
                     const char* text) {
  // The box lives on this stack frame and is passed by address, which suffices because the command
  // is written before place_text returns.
  Box box{box_x, box_y, box_width, box_height};
  return place_text(job, error, x, y, rotation, size, fixed_font, &box, text);
}

int lbl_barcode(LabelJob* job, char* error, int16_t x, int16_t y, int16_t rotation, int16_t kind, int16_t narrow,
                int16_t ratio, int16_t height, int16_t length, const char* data) {
  const RotationCodes* codes = checked_rotation(error, rotation);
  if (codes == nullptr) return 0;
  // A range check: it holds as long as the barcode kinds are numbered without gaps, with kCode39
  // first and kMaxiCode last.
  if (kind < kCode39 || kind > kMaxiCode) {
    lbl_error(error, "Invalid barcode type '%hd'", kind);
    return 0;
  }
  const Language* language = checked_language(*job, error);
  if (language == nullptr) return 0;
  BarcodeField field{x, y, codes, kind, narrow, ratio, height, length, {}, nullptr};
  // MaxiCode data is a list of items, so it is split by read_maxicode_items, which is given the
  // family, and doesn't pass through guard_text below. A null text is replaced by an empty one
  // first.
  if (kind == kMaxiCode) {
    MaxiCodeItems items = read_maxicode_items(language->family, data != nullptr ? data : "");
    // The field holds a bare pointer to the local items, so it must not be used after this block;
    // the items pointer stays null for the other kinds.
    field.items = &items;
    // The language's own result is returned, so a language can still refuse a symbol that passed
    // the checks above.
    return language->barcode(*job, field);
  }
  LabelText guarded = guard_text(language->family, data);
  field.data = guarded;
  return language->barcode(*job, field);
}

int lbl_barcode_2d(LabelJob* job, char* error, int16_t x, int16_t y, int16_t rotation, int16_t type, int16_t security,
                   int16_t aspect, int16_t rows, int16_t columns, int16_t module_width, int16_t module_height,
                   int16_t truncated, const char* data) {
  const RotationCodes* codes = checked_rotation(error, rotation);
  if (codes == nullptr) return 0;
  if (type != kPdf417) {
    lbl_error(error, "Invalid 2-D barcode type '%hd'", type);
    return 0;
  }
  const Language* language = checked_language(*job, error);
  if (language == nullptr) return 0;
  // This test comes after the language lookup, so a model in no family has already been reported
  // there; what is left to refuse here is a known model that lacks the symbol.
  if (!has_pdf417(job->model)) return lbl_unsupported(error, job->model);
  LabelText guarded = guard_text(language->family, data);
  language->pdf417(
      *job, {x, y, codes, security, aspect, rows, columns, module_width, module_height, truncated != 0, guarded});
  return 1;
}

int lbl_line(LabelJob* job, char* error, int16_t x, int16_t y, int16_t width, int16_t height) {
  const Language* language = checked_language(*job, error);
  if (language == nullptr) return 0;
  language->line(*job, {x, y, width, height});
  return 1;
}

int lbl_box(LabelJob* job, char* error, int16_t x, int16_t y, int16_t width, int16_t height, int16_t thickness) {
  const Language* language = checked_language(*job, error);
  if (language == nullptr) return 0;
  language->box(*job, {x, y, width, height}, thickness);
  return 1;
}

int lbl_code128_shift(LabelJob* job, char* error, char from, char to, char* out) {
  Subset from_subset, to_subset;
  if (!subset_of(from, &from_subset)) {
    lbl_error(error, "Invalid 'from' value: must be A, B, or C");
    return 0;
  }
  // Both letters are checked before the language is looked up, and out is written only once all
  // checks have passed, so a caller must test the result before using out.
  if (!subset_of(to, &to_subset)) {
    lbl_error(error, "Invalid 'to' value: must be A, B, or C");
    return 0;
  }
  const Language* language = checked_language(*job, error);
  if (language == nullptr) return 0;
  // Every switch code is at most three characters: out's four bytes hold it.
  foundation::str_copy_max(out, language->code128_shift(from_subset, to_subset), 3);
  return 1;
}

}  // namespace labelengine
