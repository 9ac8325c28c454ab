// The provinces of state 52: the postal code letter, the ZIP and geo code under which each
// province's tax master records are filed, and its two tax-on-tax flags and combined flag.
#pragma once

#include "qlttax/parameter_block.h"

namespace taxengine {

struct Province {
  char letter;
  const char* name;  // compared over 26 characters, blank-padded
  const char* zip;
  const char* geo;
  bool tax_on_tax_before;  // invoice dates before 19970401
  bool tax_on_tax_from;    // invoice dates from 19970401
  bool combined_from;
};

// With a non-blank city: the first row of that name and the ZIP's first letter, else the first of
// that name; with a blank city or no such name, the row of the ZIP's first letter. Null when none.
const Province* province_for_lookup(const char* city_name, char zip_letter);

// The row whose name equals city_name, else (blank or unknown city) the row of the ZIP's letter.
const Province* province_of_line(const Tax010Parm& p);

// The line's flags by its invoice date; 0 without a row.
bool tax010_province_tax_on_tax(const Tax010Parm& p);
bool tax010_province_combined(const Tax010Parm& p);

}  // namespace taxengine
