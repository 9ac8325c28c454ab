// Appending command text to a job's body or trailer, and the engine's error messages.
#pragma once

#include "formats/engine/label_job.h"

namespace labelengine {

void lbl_append(LabelJob& job, LabelBuffer buffer, const char* text);
[[gnu::format(printf, 3, 4)]] void lbl_appendf(LabelJob& job, LabelBuffer buffer, const char* format, ...);

// Writes a message into the caller's error buffer of kLabelErrorSize bytes.
[[gnu::format(printf, 2, 3)]] void lbl_error(char* error, const char* format, ...);
// "Printer model (%hd) not supported"; answers 0.
int lbl_unsupported(char* error, uint16_t model);

}  // namespace labelengine
