// Checking card parm006 and selecting prodseq records by it.
#include "tax006_card.h"

#include <cstdlib>
#include <string>

#include "product_records.h"
#include "taxdata/field.h"

namespace qltinstl {
namespace {

constexpr std::size_t kCodes = 10;
constexpr std::size_t kCodeWidth = 5;
// Six codes of five characters from column 10 end just before column 40, where the states begin.
constexpr std::size_t kMaxCodes = 6;
constexpr std::size_t kStates = 40;
constexpr int kStateEntries = 62;

// The state columns read as a number, as a two-character number conversion does.
int state_number(std::string_view line) {
  // Copied because atoi needs a terminated string and the view points into the line. Columns
  // without a leading number give 0.
  const std::string digits(line.substr(prodseq::state_code, 2));
  return std::atoi(digits.c_str());
}

// Codes are taken as low and high, compared as text, and may be equal. An empty list fails too, so
// the caller tests for that first.
bool ranges_valid(const std::vector<std::string>& codes) {
  if (codes.size() != 2 && codes.size() != 4 && codes.size() != 6) return false;
  for (std::size_t i = 0; i < codes.size(); i += 2)
    if (codes[i] > codes[i + 1]) return false;
  return true;
}

}  // namespace

bool ProductSelection::selects(std::string_view line) const {
  const int state = state_number(line);
  // The bounds are tested before the number is used as an index.
  if (!all_states && (state < 0 || state >= taxdata::kStateRows || !states[static_cast<std::size_t>(state)]))
    return false;
  if (codes.empty()) return true;
  const std::string_view code = line.substr(prodseq::product_code, kCodeWidth);
  // With ranges the step is two and both ends count: 10000 and 20000 select 10000, 15000 and
  // 20000.
  for (std::size_t i = 0; i < codes.size(); i += ranges ? 2 : 1) {
    if (ranges ? codes[i] <= code && code <= codes[i + 1] : code == codes[i]) return true;
  }
  return false;
}

std::string check_parm006(std::string_view card, const taxdata::StateTable& states, ProductSelection& selection) {
  // Clears an earlier selection. A card with "ALL" returns with these defaults, which select
  // everything.
  selection = ProductSelection{};
  if (card.substr(0, 6) != "TAX006") return "TAX006 - Incorrect ParmID in parameter file - Correct and Rerun\n";
  const std::string_view indicator = card.substr(6, 3);
  if (indicator == "ALL") return {};
  if (indicator != "   ") return "TAX006 - Incorrect Product/States Indicator in parameter file - Correct and Rerun \n";

  const char selector = card[9];
  if (selector != 'R' && selector != ' ') return "TAX006 - Incorrect Range Selector - Correct and Rerun\n";
  for (std::size_t i = 0; i < kMaxCodes; ++i) {
    const std::string_view code = card.substr(kCodes + i * kCodeWidth, kCodeWidth);
    // Codes after the first blank one are not read.
    if (taxdata::field_is_blank(code.data(), kCodeWidth)) break;
    selection.codes.emplace_back(code);
  }
  selection.ranges = selector == 'R';
  // "R" without codes is accepted and, as without "R", selects every product.
  if (selection.ranges && !selection.codes.empty() && !ranges_valid(selection.codes))
    return "TAX006 - Product range not valid in parameter file - Correct and Rerun \n";

  const int named = jobframe::state_list_to_flags(selection.states, states, card.substr(kStates), kStateEntries);
  if (named < 0) return "TAX006 - Incorrect State Code in parameter file - Correct and Rerun \n";
  // With no state named and row 0 not flagged, selects() skips the state test.
  selection.all_states = named == 0 && !selection.states[0];
  return {};
}

}  // namespace qltinstl
