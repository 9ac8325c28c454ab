// The zip cards: "ZIP010" and "ZIP040" (the states to leave out from 9, the flag at 133, a line
// end), "ZIP050" and "ZIP055" (sort 6 and part-of-city 7 for ZIP050 only, "ALL" at 17, the
// normalized states from 20, the flag at 144, 146 characters without a line end).
#include <cstring>

#include "adminlib/zip_cards.h"
#include "card_text.h"
#include "zip/io/errors.h"
#include "zip/io/zipioseq.h"

namespace adminlib {
namespace {

using taxdata::IoOp;
namespace io_kind = taxdata::io_kind;
namespace data_detail = taxdata::data_detail;

// Writes and reads four fixed-position cards. The master cards hold the states to leave out, so an
// include list is turned into its complement on writing and back on reading. The report cards
// store the list as given, once normalized, together with its flag, and share one writer and one
// reader. The readers check the caller's buffer and the program name on the card before they hand
// anything out.
constexpr const char* kSource = "ziptools";

// Offsets count from 0, so the flag at 133 is the last of the 134 characters.
constexpr std::size_t kMasterLength = 134, kMasterStates = 9, kMasterFlag = 133;
// Reading asks for 145 characters, just up to the flag at 144; the 146th written character is not
// needed.
constexpr std::size_t kReportLength = 146, kReadLength = 145, kSort = 6, kPartCity = 7, kAll = 17,
                      kReportStates = 20, kReportFlag = 144;

struct MasterKind {
  const char* file;
  const char* program;
  CardWrite write;
};

MasterKind kind_of(ZipMasterCard card) {
  if (card == ZipMasterCard::load) return {"parmz010", "ZIP010", CardWrite::replace};
  // The update's card was deleted before it was written: one that may not be deleted fails so.
  return {"parmz040", "ZIP040", CardWrite::refuse_delete};
}

// Returns false so that callers can return the call itself; the line is the caller's, which places
// the error where it was found.
bool refuse(IoOp operation, int line, const char* file) {
  zipio::zipio_last_error().set(io_kind::data, operation, line, kSource, file, data_detail::invalid_data);
  return false;
}

struct ZipStates {
  zipio::ZipStateTable table{};
  bool loaded = false;
};

ZipStates& zip_states() {
  static ZipStates s;
  return s;
}

bool load_zip_states() {
  ZipStates& s = zip_states();
  // A failed load is not remembered: loaded stays false, and the next call clears the table and
  // tries again.
  if (!s.loaded) {
    s.table = {};
    s.loaded = zipio::zipioseq_load_states(s.table);
  }
  return s.loaded;
}

bool read_zip_card(const char* file, char* card, std::size_t length) {
  const CardRead read = read_card(zip_card_side(), file, card, length);
  // An empty card is recorded here as invalid data; other results that are not a full read just
  // return false.
  if (read == CardRead::empty) refuse(IoOp::reading, __LINE__, file);
  return read == CardRead::read;
}

bool set_report(const char* file, const char* program, std::int32_t state_count, const StateBuffer& buffer,
                char sort, char part_city, char flag) {
  if (!state_buffer_fits(buffer, false, IoOp::writing, __LINE__, "toolkit", file)) return false;
  CardText text(kReportLength);
  text.put(0, program);
  text.put(kSort, sort);
  text.put(kPartCity, part_city);
  // The count is only tested for 0; otherwise the normalizing works from the buffer itself. Either
  // way the caller's buffer is changed: blanked for "ALL", or put into normalized form.
  if (state_count == 0) {
    text.put(kAll, "ALL");
    std::memset(buffer.data, ' ', kCardStateField);
  } else {
    std::int32_t count = 0;
    if (!toolkit_normalize_states(buffer.data, flag, 'I', count, IoOp::writing, file, StateScope::zip)) return false;
  }
  text.put(kReportStates, buffer.data, kCardStateField);
  text.put(kReportFlag, flag);
  return write_card(zip_card_side(), file, text.str(), CardWrite::replace);
}

bool get_report(const char* file, const char* program, std::int32_t* state_count, const StateBuffer& buffer,
                char* flag, char* line) {
  if (!state_buffer_fits(buffer, true, IoOp::reading, __LINE__, "toolkit", file)) return false;
  if (!read_zip_card(file, line, kReadLength)) return false;
  // Keeps a card written for another program from being taken for this one. The outputs are set
  // after this test, so a refused card leaves them as they were.
  if (std::memcmp(line, program, 6) != 0) return refuse(IoOp::reading, __LINE__, file);
  *state_count = 0;
  *flag = line[kReportFlag];
  return true;
}

bool normalize_out(const char* file, const char* line, std::int32_t* state_count, const StateBuffer& buffer,
                   char flag) {
  // Works on a copy, so the caller's buffer and count receive the list only after it has been
  // normalized.
  char list[kCardStateField];
  std::memcpy(list, line + kReportStates, sizeof list);
  std::int32_t count = 0;
  if (!toolkit_normalize_states(list, flag, 'I', count, IoOp::reading, file, StateScope::zip)) return false;
  *state_count = count;
  hand_out_states(buffer, list);
  return true;
}

}  // namespace

bool set_zip_master_card(ZipMasterCard card, std::int32_t state_count, char* states, std::size_t states_size,
                         char flag) {
  const MasterKind kind = kind_of(card);
  const StateBuffer buffer{states, states_size};
  terminate_states(buffer, state_count);
  if (flag != 'I' && flag != 'E') return refuse(IoOp::writing, __LINE__, kind.file);
  CardText text(kMasterLength);
  text.put(0, kind.program);
  // With no states the field is left without entries, which means nothing is left out, whichever
  // flag is given.
  if (state_count != 0) {
    if (!toolkit_check_states(state_count, kCardStateEntries, 1, states, states_size)) {
      refuse_field("toolkit", IoOp::writing, __LINE__, kind.file);
      return false;
    }
    // For 'I' the card takes all the states that were not named; for 'E' it takes the named ones
    // as they stand, two characters each. "TXOK" with a count of 2 fills positions 9 to 12.
    if (flag == 'I') {
      char complement[kCardStateField];
      std::memset(complement, ' ', sizeof complement);
      std::int32_t found = 0;
      if (!toolkit_complement_states(states, complement, found, StateForm::abbreviation, StateScope::zip))
        return false;
      text.put(kMasterStates, complement, sizeof complement);
    } else {
      text.put(kMasterStates, states, 2 * static_cast<std::size_t>(state_count));
    }
  }
  text.put(kMasterFlag, flag);
  text.end_line();
  return write_card(zip_card_side(), kind.file, text.str(), kind.write);
}

bool get_zip_master_card(ZipMasterCard card, std::int32_t* state_count, char* states, std::size_t states_size,
                         char* flag) {
  const MasterKind kind = kind_of(card);
  const StateBuffer buffer{states, states_size};
  if (!state_buffer_fits(buffer, true, IoOp::reading, __LINE__, "toolkit", kind.file)) return false;
  char line[kMasterLength];
  if (!read_zip_card(kind.file, line, kMasterLength)) return false;
  if (std::memcmp(line, kind.program, 6) != 0) return refuse(IoOp::reading, __LINE__, kind.file);
  *flag = line[kMasterFlag] == 'I' ? 'I' : 'E';
  *state_count = 0;
  if (!load_zip_states()) return false;
  char list[kCardStateField];
  std::int32_t count = 0;
  if (!take_state_entries(line + kMasterStates, kCardStateEntries, list, count, kind.file)) return false;
  // Undoes the complement made on writing. An empty field is kept at 0 states, because turning it
  // round would give the full list instead of the "all" that a count of 0 stands for.
  if (*flag == 'I' && count > 0 && !complement_back(list, count, StateForm::abbreviation, StateScope::zip))
    return false;
  // Excluding nothing is the same as including everything, so a card set with 0 states and 'E'
  // reads back as 0 and 'I'.
  if (*flag == 'E' && count == 0) *flag = 'I';
  *state_count = count;
  hand_out_states(buffer, list);
  return true;
}

bool set_zip_code_report_card(std::int32_t state_count, char* states, std::size_t states_size, char sort,
                              char part_city, char flag) {
  // All three choices are tested before the buffer is touched, so a refused call leaves the states
  // and the card unchanged.
  if ((sort != 'A' && sort != 'Z') || (part_city != ' ' && part_city != 'N') || (flag != 'I' && flag != 'E'))
    return refuse(IoOp::writing, __LINE__, "parmz050");
  return set_report("parmz050", "ZIP050", state_count, StateBuffer{states, states_size}, sort, part_city, flag);
}

bool get_zip_code_report_card(std::int32_t* state_count, char* states, std::size_t states_size, char* sort,
                              char* part_city, char* flag) {
  const StateBuffer buffer{states, states_size};
  char line[kReadLength];
  if (!get_report("parmz050", "ZIP050", state_count, buffer, flag, line)) return false;
  *sort = line[kSort];
  *part_city = line[kPartCity];
  // The two values are already in the caller's variables here, so they count only when the result
  // is true.
  if ((*sort != 'A' && *sort != 'Z') || (*part_city != ' ' && *part_city != 'N'))
    return refuse(IoOp::writing, __LINE__, "parmz050");
  return normalize_out("parmz050", line, state_count, buffer, *flag);
}

bool set_zip_range_report_card(std::int32_t state_count, char* states, std::size_t states_size, char flag) {
  // This report has no sort or part-of-city choice; blanks hold positions 6 and 7.
  return set_report("parmz055", "ZIP055", state_count, StateBuffer{states, states_size}, ' ', ' ', flag);
}

bool get_zip_range_report_card(std::int32_t* state_count, char* states, std::size_t states_size, char* flag) {
  const StateBuffer buffer{states, states_size};
  char line[kReadLength];
  if (!get_report("parmz055", "ZIP055", state_count, buffer, flag, line)) return false;
  return normalize_out("parmz055", line, state_count, buffer, *flag);
}

// Drops the table and its loaded mark together, so the next use loads the states afresh.
void zip_cards_forget_states() { zip_states() = ZipStates{}; }

}  // namespace adminlib
