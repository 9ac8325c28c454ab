// The tax master cards: taxupdt (the update, "TAXUPDATE", whose first 80 characters are the card
// and whose update data follows) and parm021 (the load, "TAXLOAD").
#include <cstring>

#include "adminlib/tax_cards.h"
#include "card_text.h"

namespace adminlib {
namespace {

using taxdata::IoOp;

constexpr const char* kSource = "taxtools";
constexpr const char* kUpdateFile = "taxupdt";
constexpr const char* kLoadFile = "parm021";

// taxupdt: states from 9 (31 entries), the flag at 78, "R" at 79 when the list is the complement.
constexpr std::size_t kUpdateLength = 80, kUpdateStates = 9, kUpdateFlag = 78, kUpdateComplement = 79;
// At two characters each, 31 entries fill 62 characters, offsets 9 to 70.
constexpr int kUpdateEntries = 31;
// parm021: the states to leave out from 9, the flag at 133.
constexpr std::size_t kLoadLength = 134, kLoadStates = 9, kLoadFlag = 133;

// Returns false so that a failed check can record its error and leave in one statement.
bool refuse(IoOp operation, int line, const char* file) {
  refuse_field(kSource, operation, line, file);
  return false;
}

// The complement in numbers of the caller's list, which must fit entries.
bool number_complement(const char* states, std::int32_t count, char* out, int entries, std::int32_t& found,
                       const char* file) {
  // The two extra zero bytes keep a terminator behind a list that fills the field. The count must
  // already have passed toolkit_check_states, as the copy has no check of its own.
  char list[kCardStateField + 2] = {};
  std::memcpy(list, states, 2 * static_cast<std::size_t>(count));
  std::memset(out, ' ', kCardStateField);
  if (!toolkit_complement_states(list, out, found, StateForm::number, StateScope::tax)) return false;
  if (found > entries) {
    refuse_field(kSource, IoOp::writing, __LINE__, file, taxdata::data_detail::array_bounds);
    return false;
  }
  return true;
}

}  // namespace

bool set_tax_update_card(std::int32_t state_count, char* states, std::size_t states_size, char flag) {
  if (flag != 'I' && flag != 'E') return refuse(IoOp::writing, __LINE__, kUpdateFile);
  CardText text(kUpdateLength);
  text.put(0, "TAXUPDATE");
  if (state_count != 0) {
    if (!toolkit_check_states(state_count, kCardStateEntries, 1, states, states_size))
      return refuse(IoOp::writing, __LINE__, kUpdateFile);
    // A list of 31 is stored as given; one of 32 is stored as its complement, which must itself
    // fit in 31 entries.
    if (state_count > kUpdateEntries) {
      char complement[kCardStateField];
      std::int32_t found = 0;
      if (!number_complement(states, state_count, complement, kUpdateEntries, found, kUpdateFile)) return false;
      text.put(kUpdateStates, complement, 2 * kUpdateEntries);
      text.put(kUpdateComplement, 'R');
    } else {
      text.put(kUpdateStates, states, 2 * static_cast<std::size_t>(state_count));
    }
    text.put(kUpdateFlag, flag);
  }
  // The update data behind the card has to survive a rewrite of the card.
  return write_card(tax_card_side(), kUpdateFile, text.str(), CardWrite::keep_tail);
}

bool get_tax_update_card(std::int32_t* state_count, char* states, std::size_t states_size, char* flag) {
  const StateBuffer buffer{states, states_size};
  if (!state_buffer_fits(buffer, true, IoOp::reading, __LINE__, kSource, kUpdateFile)) return false;
  char line[kUpdateLength];
  if (!read_tax_card(kUpdateFile, line, kUpdateLength)) return false;
  if (std::memcmp(line, "TAXUPDATE", 9) != 0) return refuse(IoOp::reading, __LINE__, kUpdateFile);
  *flag = line[kUpdateFlag] == 'E' ? 'E' : 'I';
  *state_count = 0;
  char list[kCardStateField];
  std::int32_t count = 0;
  if (!take_state_entries(line + kUpdateStates, kUpdateEntries, list, count, kUpdateFile)) return false;
  // Undoes the setter's complement, so the caller gets the long list originally passed.
  if (line[kUpdateComplement] == 'R' && !complement_back(list, count, StateForm::number, StateScope::tax))
    return false;
  // Excluding nothing is the same as including everything, so an empty list is reported as I.
  if (*flag == 'E' && count == 0) *flag = 'I';
  *state_count = count;
  hand_out_states(buffer, list);
  return true;
}

bool set_tax_load_card(std::int32_t state_count, char* states, std::size_t states_size, char flag) {
  if (flag != 'I' && flag != 'E') return refuse(IoOp::writing, __LINE__, kLoadFile);
  CardText text(kLoadLength);
  text.put(0, "TAXLOAD");
  if (state_count != 0) {
    if (!toolkit_check_states(state_count, kCardStateEntries, 1, states, states_size))
      return refuse(IoOp::writing, __LINE__, kLoadFile);
    if (flag == 'I') {
      char complement[kCardStateField];
      std::int32_t found = 0;
      if (!number_complement(states, state_count, complement, kCardStateEntries, found, kLoadFile)) return false;
      text.put(kLoadStates, complement, sizeof complement);
    } else {
      text.put(kLoadStates, states, 2 * static_cast<std::size_t>(state_count));
    }
  }
  // Unlike the update card, this one carries its flag even when the list is empty.
  text.put(kLoadFlag, flag);
  text.end_line();
  return write_card(tax_card_side(), kLoadFile, text.str(), CardWrite::replace);
}

bool get_tax_load_card(std::int32_t* state_count, char* states, std::size_t states_size, char* flag) {
  const StateBuffer buffer{states, states_size};
  if (!state_buffer_fits(buffer, true, IoOp::reading, __LINE__, kSource, kLoadFile)) return false;
  char line[kLoadLength];
  if (!read_tax_card(kLoadFile, line, kLoadLength)) return false;
  if (std::memcmp(line, "TAXLOAD", 7) != 0) return refuse(IoOp::reading, __LINE__, kLoadFile);
  *flag = line[kLoadFlag] == 'I' ? 'I' : 'E';
  *state_count = 0;
  char list[kCardStateField];
  std::int32_t count = 0;
  if (!take_state_entries(line + kLoadStates, kCardStateEntries, list, count, kLoadFile)) return false;
  if (*flag == 'I' && count > 0 && !complement_back(list, count, StateForm::number, StateScope::tax)) return false;
  if (*flag == 'E' && count == 0) *flag = 'I';
  *state_count = count;
  hand_out_states(buffer, list);
  return true;
}

}  // namespace adminlib
