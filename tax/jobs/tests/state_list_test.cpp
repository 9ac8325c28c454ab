// Card state lists turned into state flags.
#include "jobs/frame/state_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using jobframe::state_list_to_flags;
using jobframe::StateFlags;

taxdata::StateTable table_of_ca_and_ny() {
  taxdata::StateTable table;
  for (auto& row : table) std::memset(row.alpha_code, ' ', 2);
  std::memcpy(table[5].alpha_code, "CA", 2);
  std::memcpy(table[33].alpha_code, "NY", 2);
  return table;
}

std::vector<int> flagged(const StateFlags& flags) {
  std::vector<int> states;
  for (int i = 0; i < static_cast<int>(flags.size()); ++i)
    if (flags[static_cast<std::size_t>(i)]) states.push_back(i);
  return states;
}

TEST(StateListToFlags, EntriesMarksAndCounts) {
  struct Case {
    const char* list;
    int count;
    int result;
    std::vector<int> states;
  };
  const Case cases[] = {
      {"0533", 2, 2, {5, 33}},
      {"CANY", 2, 2, {5, 33}},
      {"05CA", 2, 1, {5}},             // the same state twice counts once
      {"  05    ", 4, 1, {5}},         // blank entries are passed over
      {"        ", 4, 0, {}},          // no state named
      {"00", 1, 0, {0}},               // state 0 is flagged but not counted
      {"0533I", 2, 2, {5, 33}},        // the mark after a full list
      {"05    E", 3, 1, {5}},          // the mark after blanks
      {"053", 2, -1, {}},              // an odd length without a mark
      {"05XX", 2, -1, {}},             // a code the table lacks
      {"05C ", 2, -1, {}},
      {"0533  NY", 2, 2, {5, 33}},     // beyond count * 2 + 1 characters nothing counts
      {"0533N", 2, -1, {}},            // a letter other than the mark ends an odd list
      {"05  33", -3, 1, {5}},          // negative count: the first blank entry ends the list
      {"053344", -2, 2, {5, 33}},
      {"XX", -1, -1, {}},
  };
  const taxdata::StateTable table = table_of_ca_and_ny();
  for (const Case& c : cases) {
    StateFlags flags;
    flags.fill(true);
    const int result = state_list_to_flags(flags, table, c.list, c.count);
    EXPECT_EQ(result, c.result) << c.list << " " << c.count;
    if (result >= 0) {
      EXPECT_EQ(flagged(flags), c.states) << c.list;
    }
  }
}

// A full card list: 62 entries from the card's state column and the mark just after them.
TEST(StateListToFlags, FullCardListEndsWithItsMark) {
  std::string list(125, ' ');
  for (int i = 0; i < 62; ++i) list.replace(static_cast<std::size_t>(i) * 2, 2, i % 2 ? "05" : "33");
  list[124] = 'E';
  StateFlags flags;
  EXPECT_EQ(state_list_to_flags(flags, table_of_ca_and_ny(), list, 62), 2);
}

}  // namespace
