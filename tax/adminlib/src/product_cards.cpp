// The product cards parm006, parm007 (the load and update jobs) and parm008 (the report):
// program name 0, "ALL" 6, range selector 9, six codes of five characters from 10, the states
// from 40, the include or exclude flag at 164.
#include <cstring>

#include "adminlib/tax_cards.h"
#include "card_text.h"

namespace adminlib {
namespace {

using taxdata::IoOp;

// Writes and reads back the three product cards, each a line of fixed positions. Setting checks
// the caller's fields while placing them and writes the card only when all passed; getting checks
// the program name, then unpacks codes and states. On load and update cards an exclude list is
// stored as its complement, the states that remain, and turned back on reading. The report card
// passes its states through toolkit_normalize_states both ways instead.
constexpr std::size_t kLength = 165;
// The positions join up: six codes of five characters from 10 end at 39, the states start at 40,
// and the flag at 164 is the last of the 165 characters.
constexpr std::size_t kAll = 6, kRange = 9, kCodes = 10, kStates = 40, kFlag = 164;
constexpr int kCodeWidth = 5, kMaxCodes = 6;
constexpr const char* kSource = "taxtools";

struct ProductKind {
  const char* file;
  const char* program;
  bool report;
};

ProductKind kind_of(ProductCard card) {
  switch (card) {
    case ProductCard::load: return {"parm006", "TAX006", false};
    case ProductCard::update: return {"parm007", "TAX007", false};
    case ProductCard::report: break;
  }
  // Also the result for a value outside the enum.
  return {"parm008", "TAX008", true};
}

bool pair_in_order(const char* codes, int pair) {
  return std::memcmp(codes + 2 * pair * kCodeWidth, codes + (2 * pair + 1) * kCodeWidth, kCodeWidth) <= 0;
}

// Ranges come as 2, 4 or 6 codes; the report's SET checks every pair, the others the last one.
bool ranges_valid(const char* codes, int count, bool every_pair) {
  if (count != 2 && count != 4 && count != 6) return false;
  // With 4 codes and every_pair false, pair starts at 4 / 2 - 1 = 1, so only the third and fourth
  // codes, at offsets 10 and 15, are compared. Equal codes are in order.
  for (int pair = every_pair ? 0 : count / 2 - 1; pair < count / 2; ++pair)
    if (!pair_in_order(codes, pair)) return false;
  return true;
}

}  // namespace

bool set_product_card(ProductCard card, char all, char range, std::int32_t code_count, const char* codes,
                      std::int32_t state_count, char* states, std::size_t states_size, char flag) {
  const ProductKind kind = kind_of(card);
  const StateBuffer buffer{states, states_size};
  const auto refuse = [&](int line) {
    refuse_field(kSource, IoOp::writing, line, kind.file);
    return false;
  };
  if (!kind.report) terminate_states(buffer, state_count);
  if (!kind.report && flag != 'I' && flag != 'E') return refuse(__LINE__);

  CardText text(kLength);
  text.put(0, kind.program);
  if (all == 'Y') {
    // The codes, range and states passed in are ignored here; get_product_card refuses an "ALL"
    // card that has codes on it.
    text.put(kAll, "ALL");
  } else {
    if (all != 'N' || code_count < 0 || code_count > kMaxCodes) return refuse(__LINE__);
    if (code_count > 0 && codes == nullptr) return refuse(__LINE__);
    for (int i = 0; i < code_count; ++i)
      if (is_blank(codes + i * kCodeWidth, kCodeWidth)) return refuse(__LINE__);
    if (range != 'R' && range != ' ') return refuse(__LINE__);
    // A range needs at least one pair, so 'R' with no codes is refused, while a blank range with
    // no codes passes.
    if (range == 'R' && !ranges_valid(codes, code_count, kind.report)) return refuse(__LINE__);
    if (code_count > 0) text.put(kCodes, codes, static_cast<std::size_t>(code_count) * kCodeWidth);
    text.put(kRange, range);

    if (kind.report) {
      if (!state_buffer_fits(buffer, false, IoOp::writing, __LINE__, kSource, kind.file)) return false;
      std::int32_t count = 0;
      if (!toolkit_normalize_states(states, flag, 'I', count, IoOp::writing, kind.file, StateScope::tax)) return false;
      text.put(kStates, states, kCardStateField);
    } else if (state_count >= 1 && state_count <= kCardStateEntries) {
      if (!toolkit_check_states(state_count, kCardStateEntries, 1, states, states_size)) return refuse(__LINE__);
      // A full list is left off the card, since a blank one already selects every state.
      if (state_count < kCardStateEntries) {
        if (flag == 'I') {
          text.put(kStates, states, 2 * static_cast<std::size_t>(state_count));
        } else {
          char complement[kCardStateField];
          // The complement may be shorter than the field, and the whole field is copied to the
          // card, so the rest has to be blank.
          std::memset(complement, ' ', sizeof complement);
          std::int32_t found = 0;
          if (!toolkit_complement_states(states, complement, found, StateForm::abbreviation, StateScope::tax))
            return false;
          // A blank list selects every state: excluding them all cannot be stored.
          if (found == 0) return refuse(__LINE__);
          text.put(kStates, complement, sizeof complement);
        }
      }
    }
  }
  // The flag stays 'E' even though the card lists the remaining states; that is how
  // get_product_card knows to turn them back.
  text.put(kFlag, flag);
  if (!kind.report) text.end_line();
  return write_card(tax_card_side(), kind.file, text.str(), CardWrite::replace);
}

bool get_product_card(ProductCard card, char* all, char* range, std::int32_t* code_count, char* codes,
                      std::int32_t* state_count, char* states, std::size_t states_size, char* flag) {
  const ProductKind kind = kind_of(card);
  const StateBuffer buffer{states, states_size};
  const auto refuse = [&](int line) {
    refuse_field(kSource, IoOp::reading, line, kind.file);
    return false;
  };
  if (!state_buffer_fits(buffer, true, IoOp::reading, __LINE__, kSource, kind.file)) return false;
  char line[kLength];
  if (!read_tax_card(kind.file, line, kLength)) return false;
  if (std::memcmp(line, kind.program, 6) != 0) return refuse(__LINE__);

  char stored_flag = line[kFlag];
  // On load and update cards a character other than 'E' reads as 'I'; the report's flag is passed
  // on as stored.
  if (!kind.report && stored_flag != 'E') stored_flag = 'I';
  *flag = stored_flag;
  *code_count = 0;
  *state_count = 0;
  std::memset(codes, ' ', kMaxCodes * kCodeWidth);
  // So codes must hold 31 characters for load and update (6 * 5 and the terminator), but 30 for
  // the report, which gets no terminator.
  if (!kind.report) codes[kMaxCodes * kCodeWidth] = '\0';
  char list[kCardStateField];
  std::memset(list, ' ', sizeof list);
  // Blank states go out before the card's content is judged, so a later refusal leaves no earlier
  // list with the caller.
  hand_out_states(buffer, list);

  if (std::memcmp(line + kAll, "ALL", 3) == 0) {
    *all = 'Y';
    *range = ' ';
    // Load and update cards must be blank from 10 to 163, the report card only from 10 to 39; its
    // states are not looked at.
    const std::size_t end = kind.report ? kStates : kFlag;
    return is_blank(line + kCodes, end - kCodes) ? true : refuse(__LINE__);
  }
  *all = 'N';
  *range = line[kRange];
  int found = 0;
  for (int i = 0; i < kMaxCodes; ++i) {
    const char* code = line + kCodes + i * kCodeWidth;
    // Gaps are closed up: codes in the first and third places come out as the first two, with a
    // count of 2.
    if (is_blank(code, kCodeWidth)) continue;
    std::memcpy(codes + found * kCodeWidth, code, kCodeWidth);
    ++found;
  }
  *code_count = found;
  if (*range == 'R' && !ranges_valid(codes, found, false)) return refuse(__LINE__);

  std::int32_t count = 0;
  if (!take_state_entries(line + kStates, kCardStateEntries, list, count, kind.file)) return false;
  if (kind.report) {
    if (!toolkit_normalize_states(list, stored_flag, 'I', count, IoOp::reading, kind.file, StateScope::tax))
      return false;
  } else if (stored_flag == 'E' && count > 0) {
    if (!complement_back(list, count, StateForm::abbreviation, StateScope::tax)) return false;
  }
  // Excluding no state is the same as including them all, so the caller gets 'I' with a count of
  // 0.
  if (!kind.report && stored_flag == 'E' && count == 0) *flag = 'I';
  *state_count = count;
  hand_out_states(buffer, list);
  return true;
}

}  // namespace adminlib
