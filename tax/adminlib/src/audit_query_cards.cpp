// The audit query cards parm032 ("TAX032", 268 characters) and parm999 ("AUD999", 190), which
// the caller passes whole; a card is checked as it stands and its state list normalized in place.
#include <cstring>
#include <string_view>

#include "adminlib/tax_cards.h"
#include "card_text.h"

namespace adminlib {
namespace {

using taxdata::IoOp;
namespace io_kind = taxdata::io_kind;

constexpr const char* kSource = "taxtools";
constexpr std::uint32_t kInvalidCard = 12, kWrongProgram = 13;

struct Field {
  std::size_t at, width;
};

struct QueryLayout {
  const char* file;
  const char* program;
  std::size_t program_check;  // characters of the name compared
  std::size_t length;
  Field from_date, to_date;
  std::size_t date_type;
  const char* date_types;
  std::size_t all_at;
  std::string_view all_mark;       // "ALL" or "A"
  std::size_t states, flag;
};

constexpr QueryLayout k032{"parm032", "TAX032", 6, 268, {6, 8}, {14, 8}, 22, "FIOPT ", 140, "ALL", 143, 267};
constexpr QueryLayout k999{"parm999", "AUD999", 5, 190, {6, 8}, {14, 8}, 56, "BFIPT ", 64, "A", 65, 189};

bool one_of(char c, const char* allowed) { return c != '\0' && std::strchr(allowed, c) != nullptr; }

// The TAX032 fields beyond the common ones: the flags at 23 and 31 to 35, and at most one of the
// six selection fields.
bool tax032_fields_valid(const char* card) {
  if (!one_of(card[23], "Y ")) return false;
  const char letters[] = "SURVC";
  for (int i = 0; i < 5; ++i) {
    const char c = card[31 + i];
    if (c != letters[i] && c != 'Y' && c != ' ') return false;
  }
  if (!one_of(card[96], "P ")) return false;
  constexpr Field selections[] = {{56, 20}, {76, 20}, {96, 1}, {97, 13}, {110, 25}, {135, 5}};
  int filled = 0;
  for (const Field& f : selections)
    if (!is_blank(card + f.at, f.width)) ++filled;
  return filled <= 1;
}

bool all_states(const QueryLayout& layout, const char* card) {
  return std::string_view(card + layout.all_at, layout.all_mark.size()) == layout.all_mark;
}

// Checks the card and normalizes its states; a refusal records kind 4 with the operation.
bool check_card(const QueryLayout& layout, char* card, IoOp operation) {
  const auto refuse = [&](int line, std::uint32_t code) {
    refuse_field(kSource, operation, line, layout.file, code, io_kind::layer);
    return false;
  };
  if (std::memcmp(card, layout.program, layout.program_check) != 0) return refuse(__LINE__, kWrongProgram);
  const char date_type = card[layout.date_type];
  if (!one_of(date_type, layout.date_types)) return refuse(__LINE__, kInvalidCard);
  // Equal dates are refused only with a date type: all dates leaves both blank.
  if (date_type != ' ' &&
      std::memcmp(card + layout.from_date.at, card + layout.to_date.at, layout.from_date.width) == 0)
    return refuse(__LINE__, kInvalidCard);
  if (&layout == &k032 && !tax032_fields_valid(card)) return refuse(__LINE__, kInvalidCard);
  if (&layout == &k999 && !one_of(card[layout.all_at], "A ")) return refuse(__LINE__, kInvalidCard);
  const char flag = card[layout.flag];
  if (flag != 'I' && flag != 'E') return refuse(__LINE__, kInvalidCard);
  if (all_states(layout, card)) return true;
  std::int32_t count = 0;
  return toolkit_normalize_states(card + layout.states, flag, 'I', count, operation, layout.file, StateScope::tax);
}

bool set_query(const QueryLayout& layout, char* card) {
  if (card == nullptr) {
    refuse_field(kSource, IoOp::writing, __LINE__, layout.file, kInvalidCard, io_kind::layer);
    return false;
  }
  if (!check_card(layout, card, IoOp::writing)) return false;
  return write_card(tax_card_side(), layout.file, std::string_view(card, layout.length), CardWrite::replace);
}

bool get_query(const QueryLayout& layout, char* card) {
  if (!read_tax_card(layout.file, card, layout.length, io_kind::layer)) return false;
  return check_card(layout, card, IoOp::reading);
}

}  // namespace

bool set_audit_query_card(char* card) { return set_query(k032, card); }
bool get_audit_query_card(char* card) { return get_query(k032, card); }

bool set_audit999_card(char* card) {
  if (!set_query(k999, card)) return false;
  card[k999.length] = '\n';
  return true;
}
bool get_audit999_card(char* card) { return get_query(k999, card); }

}  // namespace adminlib
