// Card parm030 of the audit summary report, 184 characters: 6 compressed print "Y"; 7-14 and
// 15-22 the from and to dates; 23 the date type; 24 division summary "Y"; 25 the detail level;
// 26 whole dollars "Y"; 27 customer or location; 28-32 the tax types S, U, R, V, C; 33-52 the
// company id; 53-176 up to 62 state codes (columns from 0).
#pragma once

#include <string>
#include <string_view>

namespace qltreprt {

inline constexpr std::size_t kTax030CardWidth = 184;

struct Tax030Card {
  bool compressed = false;
  std::string from_date, to_date;  // CCYYMMDD
  char date_type = ' ';            // I F T O P, blank every date
  bool division_summary = false;
  char detail = 'D';               // D detail, E extra detail, I invoice, C city
  bool whole_dollars = false;
  char customer_location = ' ';    // C customer, L location, B both, blank neither
  char tax_types[6] = {};          // the selected letters of "SURVC", NUL-ended; none: every type
  std::string company;             // 20 characters; blank: every company
  std::string states;              // the codes up to the first blank

  bool any_company() const { return company.find_first_not_of(' ') == std::string::npos; }
  bool selects_type(char type) const;
};

// Checks the card's fields; the message of the first failing check, empty for a good card.
std::string check_tax030_card(std::string_view line, Tax030Card& card);

}  // namespace qltreprt
