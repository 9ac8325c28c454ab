// Card parm032 of the audit detail query (columns from 0): 0-5 "TAX032"; 6-13 and 14-21 the start
// and end dates; 22 the date type; 23 sort by division "Y"; 31-35 the tax types S, U, R, V, C;
// 36 company, 56 customer, 76 invoice (20 each); 96 "P" reason rate errors; 97 location (13);
// 110 user product code (25); then the tax product code from 135, "ALL" and up to 62 state codes.
//
// Two layouts share those first 135 columns. The job's own card is 287 characters: a tax product
// code of 25, "ALL" at 160-162, the states at 163-286. The toolkit library writes 268: a tax
// product code of 5, "ALL" at 140-142, the states at 143-266 and its mark at 267. A card of exactly
// 268 characters is the toolkit's; any other length is read in the job's layout.
#pragma once

#include <string>
#include <string_view>

namespace qltreprt {

struct Tax032Layout {
  std::size_t width;
  std::size_t tax_product_width;
  std::size_t all_states_at;
  std::size_t states_at;
};

inline constexpr Tax032Layout kTax032JobLayout{287, 25, 160, 163};
inline constexpr Tax032Layout kTax032ToolkitLayout{268, 5, 140, 143};

struct Tax032Card {
  std::string text;  // the card, upper-cased, padded to its layout's width
  Tax032Layout layout = kTax032JobLayout;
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
  // The tax product code as the card holds it.
  std::string tax_product() const { return field(135, layout.tax_product_width); }
  // Its first nine characters, blank-padded, against the audit's nine.
  std::string tax_product_key() const {
    std::string key = tax_product().substr(0, 9);
    key.resize(9, ' ');
    return key;
  }
  std::string all_states_field() const { return field(layout.all_states_at, 3); }
  std::string states() const { return field(layout.states_at, 124); }
  bool selects_type(char type) const;
};

// Upper-cases and checks the card, the line as read up to its end (not padded). False when it is
// refused; message then holds the text to show first (empty for the checks that have none).
bool check_tax032_card(std::string_view line, Tax032Card& card, std::string& message);

// Whether a card field is blank.
bool blank_text(const std::string& text);

}  // namespace qltreprt
