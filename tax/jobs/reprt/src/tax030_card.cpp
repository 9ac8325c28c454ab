// Reading and checking parm030.
#include "tax030_card.h"

#include <cstring>

#include "taxdata/field.h"

namespace qltreprt {
namespace {

// Turns the fixed columns of the card into a Tax030Card, checking each coded column against its
// allowed letters and returning the message of the first check that fails. The dates and the state
// list are stored before they are checked, so a refused card leaves the structure partly filled
// and it must not be used. The filled card later answers which tax types are selected.
bool one_of(char c, const char* allowed) { return c != '\0' && std::strchr(allowed, c) != nullptr; }

}  // namespace

bool Tax030Card::selects_type(char type) const {
  // strchr also finds the closing NUL of a string, so a NUL type has to be ruled out separately.
  return tax_types[0] == '\0' || (type != '\0' && std::strchr(tax_types, type) != nullptr);
}

std::string check_tax030_card(std::string_view line, Tax030Card& card) {
  const std::string text(line.substr(0, kTax030CardWidth));
  const char compressed = text[6], division = text[24], detail = text[25], dollars = text[26], cust_loc = text[27];
  card.date_type = text[23];
  card.from_date = text.substr(7, 8);
  card.to_date = text.substr(15, 8);
  if (!one_of(card.date_type, "ITFOP ")) return "ERROR: Unrecognized Date Type parameter.";
  if (card.date_type != ' ') {
    if (!taxdata::field_is_date(card.from_date.c_str()) || !taxdata::field_is_date(card.to_date.c_str()))
      return "ERROR: Bad date parameter format.";
    // Comparing as text gives date order because both are CCYYMMDD, with the year first.
    if (card.from_date > card.to_date) return "ERROR: From Date later than To Date parameter.";
  } else if (!taxdata::field_is_blank(card.from_date.c_str(), 8) || !taxdata::field_is_blank(card.to_date.c_str(), 8)) {
    return "ERROR: Missing Date Type parameter.";
  }
  if (!one_of(division, "Y ")) return "ERROR: Unrecognized Division Summary parameter.";
  if (!one_of(detail, "EDIC")) return "ERROR: Unrecognized Detail Level parameter.";
  if (!one_of(dollars, "Y ")) return "ERROR: Unrecognized Dollar Amount parameter.";
  if (!one_of(compressed, "Y ")) return "ERROR: Unrecognized Compressed Print parameter.";
  const std::string list = text.substr(53, 124);
  // The list ends at its first blank: "0512 06" yields "0512", and the 06 is ignored. Codes take
  // two characters each, so an odd length means a broken code.
  card.states = list.substr(0, list.find(' ') == std::string::npos ? list.size() : list.find(' '));
  if (card.states.size() % 2 != 0) return "ERROR: Selected States parameter length odd.";
  if (!one_of(cust_loc, "CLB ")) return "ERROR: Unrecognized Customer or Location parameter.";
  if (detail == 'C' && cust_loc != ' ')
    return "ERROR: City with Customer and/or Location Summary combination is not allowed in the parameter file.";
  card.compressed = compressed == 'Y';
  card.division_summary = division == 'Y';
  card.detail = detail;
  card.whole_dollars = dollars == 'Y';
  card.customer_location = cust_loc;
  const char letters[] = "SURVC";
  int n = 0;
  // Each column stands for one letter and accepts that letter or Y, so "S YY " gives "SRV". At
  // most five letters are stored, which leaves room for the NUL.
  for (int i = 0; i < 5; ++i)
    if (text[28 + i] == letters[i] || text[28 + i] == 'Y') card.tax_types[n++] = letters[i];
  card.tax_types[n] = '\0';
  card.company = text.substr(33, 20);
  return {};
}

}  // namespace qltreprt
