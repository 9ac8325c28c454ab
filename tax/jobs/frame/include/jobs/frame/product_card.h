// The product and state selection of the product jobs' cards (parm006, parm008): columns 0-5 the
// program name; 6-8 "ALL" or blanks; 9 range selector "R" (the codes are low and high pairs) or
// blank (a list); 10-39 up to six product codes of five characters, the first blank code ending
// the list; from 40 the state entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "jobs/frame/state_list.h"

namespace jobframe {

inline constexpr std::size_t kProductCardWidth = 166;

struct ProductSelection {
  bool ranges = false;              // codes are low and high pairs
  std::vector<std::string> codes;   // none: every product
  StateFlags states{};
  bool all_states = true;

  // True when the product code and the state (a number, -1 for none) are selected.
  bool selects(std::string_view product_code, int state) const;
};

struct ProductCardRules {
  const char* program;  // "TAX006", the prefix of every message too
  int state_count;      // as state_list_to_flags takes it
};

// Checks the card and gives the selection; the first failing test's message (empty when the card
// is good).
std::string check_product_card(std::string_view card, const ProductCardRules& rules, const taxdata::StateTable& states,
                               ProductSelection& selection);

}  // namespace jobframe
