// Formatted appends to the job's buffers and the caller's error buffer.
#include "label_append.h"

#include <cstdarg>
#include <cstdio>

namespace labelengine {

// Appends plain or formatted text to a job's buffers and formats error messages into the caller's
// buffer; this one copies text as it stands, so percent signs are harmless.
void lbl_append(LabelJob& job, LabelBuffer buffer, const char* text) { job.text[buffer].append(text); }

void lbl_appendf(LabelJob& job, LabelBuffer buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Measuring uses up an argument list, so the writing pass needs its own.
  va_list measure;
  va_copy(measure, args);
  int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length > 0) {
    LabelText& text = job.text[buffer];
    size_t at = text.size();
    text.resize(at + static_cast<size_t>(length));
    // The extra byte is the NUL, which lands on the string's own terminator.
    std::vsnprintf(text.data() + at, static_cast<size_t>(length) + 1, format, args);
  }
  va_end(args);
}

void lbl_error(char* error, const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(error, kLabelErrorSize, format, args);
  va_end(args);
}

int lbl_unsupported(char* error, uint16_t model) {
  lbl_error(error, "Printer model (%hd) not supported", static_cast<short>(model));
  return 0;
}

}  // namespace labelengine
