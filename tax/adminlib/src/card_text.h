// What the card operations share: the card text being built, the caller's state buffer, the
// reading of a stored state list and the records of refused fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "adminlib/card_file.h"
#include "adminlib/card_states.h"
#include "taxdata/io_error.h"

namespace adminlib {

// A card of blanks with fields put at their positions.
class CardText {
 public:
  explicit CardText(std::size_t length) : text_(length, ' ') {}
  void put(std::size_t at, std::string_view field) { text_.replace(at, field.size(), field); }
  void put(std::size_t at, char c) { text_[at] = c; }
  void put(std::size_t at, const char* field, std::size_t n) { text_.replace(at, n, field, n); }
  void end_line() { text_ += "\r\n"; }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// A caller's state buffer and how many bytes it holds (kStateBufferSize for the unsized exports).
struct StateBuffer {
  char* data;
  std::size_t size;
};
inline constexpr std::size_t kStateBufferSize = kCardStateField + 1;

bool is_blank(const char* field, std::size_t n);
bool is_blank(std::string_view field);

// Records a refused field or card: kind 5 (or the kind given), the operation, code 12 unless
// given, source and card name.
void refuse_field(const char* source, taxdata::IoOp operation, int line, const char* card,
                  std::uint32_t detail = taxdata::data_detail::invalid_data,
                  std::uint32_t kind = taxdata::io_kind::data);

// The buffer must take the 124 characters of a list field (and the NUL when terminated):
// otherwise kind 5, the operation, code 7 ("Invalid buffer size") in the tax record.
bool state_buffer_fits(const StateBuffer& buffer, bool terminated, taxdata::IoOp operation, int line,
                       const char* source, const char* card);

// The NUL a SET puts after the caller's count entries, only within the list field and the buffer.
void terminate_states(const StateBuffer& buffer, std::int32_t count);

// The entries of a stored list (from field, up to capacity entries or the first blank entry),
// each checked alone against the state table, into out (124 characters, blank-padded); count the
// number taken. A bad entry records kind 5, "Reading", code 12 with the source "toolkit".
bool take_state_entries(const char* field, int capacity, char* out, std::int32_t& count, const char* card);

// The user's list back from a stored complement, in place in list (124 characters).
bool complement_back(char* list, std::int32_t& count, StateForm form, StateScope scope);

// A tax card's first line; an empty file records the given kind, "Reading", code 12, the card.
bool read_tax_card(const char* file, char* card, std::size_t length,
                   std::uint32_t empty_kind = taxdata::io_kind::data);

// Hands a list out: the 124 characters and a NUL.
void hand_out_states(const StateBuffer& buffer, const char* list);

}  // namespace adminlib
