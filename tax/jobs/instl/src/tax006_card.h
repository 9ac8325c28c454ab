// Card parm006 of the product file installation: which products and states to load.
//
// Columns: 0-5 "TAX006"; 6-8 "ALL" or blanks; 9 range selector "R" or blank; 10-39 up to six
// product codes of five characters (the first blank code ends the list); 40-163 up to 62 state
// entries; 164 the include or exclude mark that ends a full list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "jobframe/state_list.h"

namespace qltinstl {

inline constexpr std::size_t kParm006Width = 166;

struct ProductSelection {
  bool ranges = false;              // codes are low and high pairs
  std::vector<std::string> codes;   // none: every product
  jobframe::StateFlags states{};
  bool all_states = true;

  // True when the prodseq line's product and state are selected.
  bool selects(std::string_view line) const;
};

// Checks the card and gives the selection; the first failing test's message (empty when the card
// is good).
std::string check_parm006(std::string_view card, const taxdata::StateTable& states, ProductSelection& selection);

}  // namespace qltinstl
