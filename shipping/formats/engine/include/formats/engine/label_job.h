// One label being built: the job that a label format module opens for a printer model and a
// label size, fills through the primitives (label_primitives.h), closes, and whose command text it
// takes and hands to the client unchanged.
//
// Operations that can fail write a message into the caller's error buffer of kLabelErrorSize
// bytes and answer 0; on success they answer 1 and leave the buffer alone.
#pragma once

#include <cstddef>
#include <cstdint>

#include "formats/engine/label_text.h"

namespace labelengine {

// Holds the longest message, "Invalid 'from' value: must be A, B, or C", with its terminator.
inline constexpr size_t kLabelErrorSize = 41;

enum LabelBuffer { kBody = 0, kTrailer = 1 };

struct LabelJob {
  uint16_t model = 0;
  // The body takes the header and the commands of each primitive; the trailer the commands a
  // language needs after all field definitions.
  LabelText text[2];
  int16_t width = 0;   // hundredths of an inch
  int16_t length = 0;  // hundredths of an inch
  int16_t label_number = 0;
  int16_t field_count = 0;  // MPCL fields defined so far
  int16_t print_speed = 0;  // inches per second times 100; 0 is the printer's default
  int16_t slew_speed = 0;
  int16_t darkness = 0;
  int16_t quantity = 0;  // 0 or 1: one copy
};

// Opens a job and writes the language's header. The option file (in the working directory; null
// for none) gives PRINT_SPEED, SLEW_SPEED, DARKNESS and QUANTITY; a missing one leaves them 0.
// On failure nothing stays allocated and *job is untouched.
int lbl_open(LabelJob** job, char* error, uint16_t model, int16_t width, int16_t length, int16_t label_number,
             const char* option_file);
// Appends text to the body unchanged.
int lbl_raw(LabelJob* job, const char* text);
// Writes the language's end commands; no primitive may follow.
int lbl_close(LabelJob* job, char* error);
// Joins the trailer to the body and gives the label's whole text, owned by the job.
const char* lbl_take_text(LabelJob* job);
void lbl_free(LabelJob* job);

}  // namespace labelengine
