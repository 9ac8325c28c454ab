// The state lists of the job parameter cards over the tax state table.
#include "adminlib/card_states.h"

#include <cstring>

#include "adminlib/toolkit_errors.h"
#include "taxdata/state_table.h"

namespace adminlib {
namespace {

using taxdata::IoOp;
namespace io_kind = taxdata::io_kind;
namespace data_detail = taxdata::data_detail;

// Checks, normalizes and inverts lists of two-character state entries, each entry being a
// two-digit row number or an abbreviation from the state table. Checking, normalizing and
// complementing first load one table shared by the whole process; the small helpers read it
// without loading, so they must run after that step. Normalizing turns numbers into abbreviations,
// validates the result through the check and, when the flag differs from the keep value, replaces
// the list with its complement. Forgetting the states makes the next call load the table again.
constexpr const char* kSource = "toolkit";
constexpr const char* kStateFile = "taxstapd";

struct LoadedStates {
  taxdata::StateTable table{};
  bool loaded = false;
};

LoadedStates& states() {
  static LoadedStates s;
  return s;
}

// Loads the table unless it is loaded; a failed load leaves the flag unset so that the next
// caller tries again.
bool load_states() {
  LoadedStates& s = states();
  if (s.loaded) return true;
  // Drops rows that an earlier failed load may have left behind.
  s.table = {};
  s.loaded = taxdata::taxioseq_load_states(s.table);
  return s.loaded;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool two_digits(const char* entry) { return is_digit(entry[0]) && is_digit(entry[1]); }
// Needs two_digits to hold first; "07" gives 0 * 10 + 7 = 7.
int number_of(const char* entry) { return (entry[0] - '0') * 10 + (entry[1] - '0'); }
bool blank_char(char c) { return c == ' ' || c == '\0'; }

// A list ends at its first blank entry or at a NUL.
bool ends_list(const char* entry) {
  // A NUL in the first character is found before the second is read. One blank beside a letter
  // does not end the list.
  return entry[0] == '\0' || entry[1] == '\0' || (entry[0] == ' ' && entry[1] == ' ');
}

bool has_abbreviation(const taxdata::StateRow& row) {
  return row.present != 0 && !blank_char(row.alpha_code[0]) && !blank_char(row.alpha_code[1]);
}

// Decides which rows a complement may offer: the zip scope leaves out rows 52 and 53, and reserved
// rows are left out in either scope.
bool is_valid_row(const taxdata::StateRow& row, StateScope scope) {
  if (scope == StateScope::zip && (row.state_number == 52 || row.state_number == 53)) return false;
  return has_abbreviation(row) && std::strncmp(row.name, "RESERVED", 8) != 0;
}

bool names_abbreviation(const char* entry) {
  for (const taxdata::StateRow& row : states().table)
    if (has_abbreviation(row) && std::memcmp(row.alpha_code, entry, 2) == 0) return true;
  return false;
}

bool list_names_row(const char* list, int entries, const taxdata::StateRow& row, int number) {
  for (int i = 0; i < entries; ++i) {
    const char* entry = list + 2 * i;
    // A list may mix both forms: "05" is compared with the row number, letters with the row's
    // abbreviation.
    if (two_digits(entry) ? number_of(entry) == number : std::memcmp(entry, row.alpha_code, 2) == 0) return true;
  }
  return false;
}

int list_entries(const char* list) {
  int n = 0;
  while (n < kCardStateEntries && !ends_list(list + 2 * n)) ++n;
  return n;
}

void refuse_complement(int line, std::uint32_t detail) {
  toolkit_tax_error().set(io_kind::data, IoOp::positioning, line, kSource, "", detail);
}

}  // namespace

// Only a failed load is recorded here; a bad list just returns false, and the caller records it
// under its own operation and card.
bool toolkit_check_states(std::int32_t count, std::int32_t maximum, std::int32_t minimum, const char* list,
                          std::size_t list_size) {
  if (!load_states()) {
    toolkit_tax_error().set(io_kind::file, IoOp::opening, __LINE__, kSource, kStateFile, data_detail::already_open);
    return false;
  }
  // A negative count is refused even if minimum is negative, because the cast below would turn it
  // into a huge size.
  if (count < minimum || count > maximum || count < 0 || list == nullptr) return false;
  const std::size_t wanted = 2 * static_cast<std::size_t>(count);
  // A NUL inside the counted entries fails: count 3 wants 6 characters, and a list ending after 4
  // is refused.
  if (wanted > list_size || strnlen(list, wanted) < wanted) return false;
  for (std::int32_t i = 0; i < count; ++i) {
    const char* entry = list + 2 * i;
    // Two digits pass without a table lookup; only letters must match a row.
    if (!two_digits(entry) && !names_abbreviation(entry)) return false;
  }
  return true;
}

// Entries come out in row order. Nothing is written behind them, neither blanks nor a NUL, so the
// caller prepares out beforehand.
bool toolkit_complement_states(const char* list, char* out, std::int32_t& count, StateForm form, StateScope scope) {
  count = 0;
  if (!load_states()) {
    toolkit_tax_error().set(io_kind::data, IoOp::opening, __LINE__, kSource, kStateFile, data_detail::already_open);
    return false;
  }
  if (list == nullptr || out == nullptr) {
    refuse_complement(__LINE__, data_detail::invalid_state);
    return false;
  }
  const int entries = list_entries(list);
  if (form == StateForm::number) {
    for (int i = 0; i < entries; ++i) {
      if (!two_digits(list + 2 * i)) {
        out[0] = '\0';
        refuse_complement(__LINE__, data_detail::invalid_state);
        return false;
      }
    }
  }
  // Built aside, so that a refused complement leaves out as the caller blanked it.
  char complement[kCardStateField];
  int found = 0;
  for (int number = 0; number < taxdata::kStateRows; ++number) {
    const taxdata::StateRow& row = states().table[number];
    if (!is_valid_row(row, scope) || list_names_row(list, entries, row, number)) continue;
    // Tested before the entry is written, which keeps the writes inside complement.
    if (found == kCardStateEntries) {
      refuse_complement(__LINE__, data_detail::array_bounds);
      return false;
    }
    char* entry = complement + 2 * found++;
    if (form == StateForm::abbreviation) {
      std::memcpy(entry, row.alpha_code, 2);
    } else {
      // Row 7 becomes "07", so entries stay two characters wide.
      entry[0] = static_cast<char>('0' + number / 10);
      entry[1] = static_cast<char>('0' + number % 10);
    }
  }
  std::memcpy(out, complement, 2 * static_cast<std::size_t>(found));
  count = found;
  return true;
}

bool toolkit_normalize_states(char* buffer, char flag, char keep, std::int32_t& count, IoOp operation,
                              const char* card_name, StateScope scope) {
  count = 0;
  if (!load_states()) {
    toolkit_tax_error().set(io_kind::file, IoOp::opening, __LINE__, kSource, kStateFile, data_detail::already_open);
    return false;
  }
  while (count < kCardStateEntries && !ends_list(buffer + 2 * count)) {
    char* entry = buffer + 2 * count;
    if (two_digits(entry)) {
      const taxdata::StateRow& row = states().table[number_of(entry)];
      if (has_abbreviation(row)) std::memcpy(entry, row.alpha_code, 2);
    }
    ++count;
  }
  // An empty list stays empty; it is not complemented, whatever the flag says.
  if (count == 0) return true;

  char entries[kCardStateField];
  std::memcpy(entries, buffer, 2 * static_cast<std::size_t>(count));
  // The buffer is blanked before validation, so the refusals below leave it blank instead of half
  // converted.
  std::memset(buffer, ' ', kCardStateField);
  // A number with no abbreviation in the table stayed a number; it names no state of the table.
  bool valid = toolkit_check_states(count, kCardStateEntries, 0, entries, sizeof entries);
  // The check accepts digits, so numbers that found no abbreviation are refused here.
  for (std::int32_t i = 0; valid && i < count; ++i) valid = !two_digits(entries + 2 * i);
  if (!valid) {
    toolkit_tax_error().set(io_kind::data, operation, __LINE__, kSource, card_name, data_detail::invalid_data);
    count = 0;
    return false;
  }
  if (flag == keep) {
    std::memcpy(buffer, entries, 2 * static_cast<std::size_t>(count));
    return true;
  }
  char list[kCardStateField + 2];
  std::memcpy(list, entries, 2 * static_cast<std::size_t>(count));
  std::memset(list + 2 * count, '\0', sizeof list - 2 * static_cast<std::size_t>(count));
  char complement[kCardStateField];
  std::memset(complement, ' ', sizeof complement);
  std::int32_t found = 0;
  if (!toolkit_complement_states(list, complement, found, StateForm::abbreviation, scope)) {
    count = 0;
    return false;
  }
  // Copies the whole field, so blanks follow the last entry.
  std::memcpy(buffer, complement, sizeof complement);
  count = found;
  return true;
}

void toolkit_forget_states() { states() = LoadedStates{}; }

}  // namespace adminlib
