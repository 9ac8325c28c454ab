// Checking the product jobs' cards and selecting records by them.
#include "jobs/frame/product_card.h"

#include "jobs/frame/job_text.h"
#include "taxdata/field.h"

namespace jobframe {
namespace {

// Turns a card into a ProductSelection, which selects() then tests records against.
// check_product_card() takes the columns from left to right and returns at the first failing test,
// so the selection is complete only when the returned message is empty. The card needs at least 40
// characters, since substr() throws when it starts past the end.
constexpr std::size_t kCodes = 10;
constexpr std::size_t kCodeWidth = 5;
constexpr std::size_t kMaxCodes = 6;
constexpr std::size_t kStates = 40;

bool ranges_valid(const std::vector<std::string>& codes) {
  // Ranges need whole pairs, because selects() reads codes[i + 1] for each low code.
  if (codes.size() != 2 && codes.size() != 4 && codes.size() != 6) return false;
  for (std::size_t i = 0; i < codes.size(); i += 2)
    if (codes[i] > codes[i + 1]) return false;
  return true;
}

}  // namespace

bool ProductSelection::selects(std::string_view code, int state) const {
  // A record without a state (-1) is refused as soon as the card names states.
  if (!all_states && (state < 0 || state >= taxdata::kStateRows || !states[static_cast<std::size_t>(state)]))
    return false;
  if (codes.empty()) return true;
  for (std::size_t i = 0; i < codes.size(); i += ranges ? 2 : 1) {
    // Both ends belong to a range and compare as text: 00100 to 00199 takes 00150.
    if (ranges ? codes[i] <= code && code <= codes[i + 1] : code == codes[i]) return true;
  }
  return false;
}

std::string check_product_card(std::string_view card, const ProductCardRules& rules, const taxdata::StateTable& states,
                               ProductSelection& selection) {
  selection = ProductSelection{};
  const char* program = rules.program;
  if (card.substr(0, 6) != program) return format("%s - Incorrect ParmID in parameter file - Correct and Rerun\n", program);
  const std::string_view indicator = card.substr(6, 3);
  // The selection as just reset already takes every product and state; the later columns are not
  // looked at.
  if (indicator == "ALL") return {};
  if (indicator != "   ")
    return format("%s - Incorrect Product/States Indicator in parameter file - Correct and Rerun \n", program);

  const char selector = card[9];
  if (selector != 'R' && selector != ' ') return format("%s - Incorrect Range Selector - Correct and Rerun\n", program);
  for (std::size_t i = 0; i < kMaxCodes; ++i) {
    const std::string_view code = card.substr(kCodes + i * kCodeWidth, kCodeWidth);
    if (taxdata::field_is_blank(code.data(), kCodeWidth)) break;
    selection.codes.emplace_back(code);
  }
  selection.ranges = selector == 'R';
  if (selection.ranges && !selection.codes.empty() && !ranges_valid(selection.codes))
    return format("%s - Product range not valid in parameter file - Correct and Rerun \n", program);

  const int named = state_list_to_flags(selection.states, states, card.substr(kStates), rules.state_count);
  if (named < 0) return format("%s - Incorrect State Code in parameter file - Correct and Rerun \n", program);
  // State 0 is not in the count, so a card naming only state 00 gives 0 here and must not be taken
  // for all states.
  selection.all_states = named == 0 && !selection.states[0];
  return {};
}

}  // namespace jobframe
