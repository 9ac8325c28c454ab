// Card state lists to state flags.
#include "jobs/frame/state_list.h"

#include <algorithm>

#include "taxdata/field.h"

namespace jobframe {
namespace {

// Turns a list of two-character state entries into one flag per state and counts the states
// flagged. An entry is a two-digit number or a code of the state table, and entry_state tries the
// number first. The sign of count chooses how the list ends: zero or more trims trailing blanks
// and skips blank entries, a negative one stops at the first blank entry.
constexpr int kBadList = -1;

// The state number of one entry, or -1.
int entry_state(const taxdata::StateTable& table, std::string_view entry) {
  const int number = taxdata::two_digit_number(entry.data());
  if (number >= 0) return number;
  return taxdata::state_code_index(table, entry.data());
}

}  // namespace

int state_list_to_flags(StateFlags& flags, const taxdata::StateTable& table, std::string_view list, int count) {
  flags.fill(false);
  std::size_t entries = 0;
  bool stop_at_blank = false;
  if (count >= 0) {
    // One character beyond count entries is taken so that a closing 'I' or 'E' is seen: count 2
    // with "0612E" gives five characters, four of them entries.
    const std::string_view window = list.substr(0, std::min(list.size(), static_cast<std::size_t>(count) * 2 + 1));
    const std::size_t last = window.find_last_not_of(' ');
    std::size_t length = last == std::string_view::npos ? 0 : last + 1;
    if (length % 2 == 1) {
      if (window[last] != 'I' && window[last] != 'E') return kBadList;
      --length;
    }
    entries = length / 2;
  } else {
    entries = std::min(static_cast<std::size_t>(-static_cast<long>(count)), list.size() / 2);
    stop_at_blank = true;
  }
  for (std::size_t i = 0; i < entries; ++i) {
    const std::string_view entry = list.substr(i * 2, 2);
    if (taxdata::field_is_blank(entry.data(), 2)) {
      if (stop_at_blank) break;
      continue;
    }
    const int state = entry_state(table, entry);
    if (state < 0 || state >= taxdata::kStateRows) return kBadList;
    flags[static_cast<std::size_t>(state)] = true;
  }
  // State 0 can be flagged but is not counted, and a repeated state counts once.
  return static_cast<int>(std::count(flags.begin() + 1, flags.end(), true));
}

}  // namespace jobframe
