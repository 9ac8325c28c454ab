// The six kinds of the zip job window: titles, help, cards, input files, locks and listings.
#pragma once

#include <cstdint>
#include <optional>

#include "masters/zip_jobs/zip_cards.h"

namespace masters::zip_kinds {

struct Lock {
  const char* file;  // in TOOLKITEXE
  bool wait;         // the wait question, else the warning that ends the run
  const char* text;
};

struct Kind {
  int16_t kind;
  const char* title;
  const char* heading;
  int16_t help;
  std::optional<ZipCard> card;
  const char* card_file;    // in ZIPIN; null: no card
  const char* input_file;   // in ZIPIN; null: none
  const char* reset_text;   // null: Reset is off
  const char* write_failure;
  const char* library;
  const char* job;
  Lock locks[3];            // taken in this order; file null ends the list
  const char* listing;      // the job's listing; null: none taken
  const char* numbered;     // its numbered name without the number
};

// The kind, or null for a FormMode of another window.
const Kind* Find(int16_t kind);

}  // namespace masters::zip_kinds
