// Card parm032 of the audit detail query as the toolkit library writes it, 268 characters
// (columns from 0): 0-5 "TAX032"; 6-13 and 14-21 the start and end dates; 22 the date type;
// 23 sort by division "Y"; 31-35 the tax types S, U, R, V, C; 36 company, 56 customer, 76 invoice
// (20 each); 96 "P" reason rate errors; 97 location (13); 110 user product code (25); 135 tax
// product code (5); 140-142 "ALL"; 143-266 up to 62 state codes; 267 the writer's mark.
#pragma once

#include <string>
#include <string_view>

namespace qltreprt {

inline constexpr std::size_t kTax032CardWidth = 268;

struct Tax032Card {
  std::string text;  // the card, upper-cased
  bool has_start = false, has_end = false;
  char date_type = ' ';
  bool sort_by_division = false;
  bool types[5] = {};  // S, U, R, V, C
  bool all_types = true;
  bool all_states = false;

  std::string field(std::size_t at, std::size_t width) const { return text.substr(at, width); }
  std::string start_date() const { return field(6, 8); }
  std::string end_date() const { return field(14, 8); }
  std::string company() const { return field(36, 20); }
  std::string customer() const { return field(56, 20); }
  std::string invoice() const { return field(76, 20); }
  bool reason_errors() const { return text[96] == 'P'; }
  std::string location() const { return field(97, 13); }
  std::string user_product() const { return field(110, 25); }
  // The five-character code blank-padded to the audit's nine.
  std::string tax_product() const { return field(135, 5) + "    "; }
  std::string states() const { return field(143, 124); }
  bool selects_type(char type) const;
};

// Upper-cases and checks the card. False when it is refused; message then holds the text to
// show first (empty for the checks that have none).
bool check_tax032_card(std::string_view line, Tax032Card& card, std::string& message);

// Whether a card field is blank.
bool blank_text(const std::string& text);

}  // namespace qltreprt
