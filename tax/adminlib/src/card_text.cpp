// The card operations' shared pieces.
#include "card_text.h"

#include <cstring>

#include "adminlib/toolkit_errors.h"

namespace adminlib {

// Supplies the steps that card operations share: testing for blanks, recording refusals, checking
// and terminating the caller's state buffer, and moving state lists between card and caller. State
// lists travel as blank-padded fields with a separate count, and the state rules themselves are
// left to the toolkit functions.
bool is_blank(const char* field, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (field[i] != ' ') return false;
  return true;
}

bool is_blank(std::string_view field) { return is_blank(field.data(), field.size()); }

void refuse_field(const char* source, taxdata::IoOp operation, int line, const char* card, std::uint32_t detail,
                  std::uint32_t kind) {
  toolkit_tax_error().set(kind, operation, line, source, card, detail);
}

bool state_buffer_fits(const StateBuffer& buffer, bool terminated, taxdata::IoOp operation, int line,
                       const char* source, const char* card) {
  // A list field of 124 characters needs 125 bytes when terminated.
  const std::size_t wanted = kCardStateField + (terminated ? 1 : 0);
  if (buffer.data != nullptr && buffer.size >= wanted) return true;
  refuse_field(source, operation, line, card,
               buffer.data == nullptr ? taxdata::data_detail::buffer_address : taxdata::data_detail::buffer_size);
  return false;
}

void terminate_states(const StateBuffer& buffer, std::int32_t count) {
  if (buffer.data == nullptr || count < 0 || count > kCardStateEntries) return;
  const std::size_t at = 2 * static_cast<std::size_t>(count);
  // A full list in a buffer without room for the NUL is left unterminated.
  if (at < buffer.size) buffer.data[at] = '\0';
}

bool take_state_entries(const char* field, int capacity, char* out, std::int32_t& count, const char* card) {
  std::memset(out, ' ', kCardStateField);
  count = 0;
  for (int i = 0; i < capacity; ++i) {
    const char* entry = field + 2 * i;
    if (is_blank(entry, 2)) break;
    if (!toolkit_check_states(1, 1, 1, entry, 2)) {
      refuse_field("toolkit", taxdata::IoOp::reading, __LINE__, card);
      return false;
    }
    // On a later bad entry, out and count keep the entries taken so far.
    std::memcpy(out + 2 * i, entry, 2);
    ++count;
  }
  return true;
}

bool complement_back(char* list, std::int32_t& count, StateForm form, StateScope scope) {
  char terminated[kCardStateField + 2] = {};
  // The copy comes first because list is both input and output, and because the complement call
  // resets count. The zeroed array ends the copied entries with a NUL.
  std::memcpy(terminated, list, 2 * static_cast<std::size_t>(count));
  std::memset(list, ' ', kCardStateField);
  return toolkit_complement_states(terminated, list, count, form, scope);
}

bool read_tax_card(const char* file, char* card, std::size_t length, std::uint32_t empty_kind) {
  const CardRead read = read_card(tax_card_side(), file, card, length);
  if (read == CardRead::empty) refuse_field("taxtools", taxdata::IoOp::reading, __LINE__, file,
                                            taxdata::data_detail::invalid_data, empty_kind);
  return read == CardRead::read;
}

void hand_out_states(const StateBuffer& buffer, const char* list) {
  std::memcpy(buffer.data, list, kCardStateField);
  // Writes one byte past the field, so the buffer must have passed state_buffer_fits with
  // terminated set.
  buffer.data[kCardStateField] = '\0';
}

}  // namespace adminlib
