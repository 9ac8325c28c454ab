// Reading and checking parm032.
#include "tax032_card.h"

#include <cctype>
#include <cstring>

#include "taxdata/field.h"

namespace qltreprt {

bool blank_text(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool Tax032Card::selects_type(char type) const {
  if (all_types) return true;
  const char* letters = "SURVC";
  const char* at = type != '\0' ? std::strchr(letters, type) : nullptr;
  return at != nullptr && types[at - letters];
}

bool check_tax032_card(std::string_view line, Tax032Card& card, std::string& message) {
  message.clear();
  card.layout = line.size() == kTax032ToolkitLayout.width ? kTax032ToolkitLayout : kTax032JobLayout;
  card.text.assign(line.substr(0, card.layout.width));
  card.text.resize(card.layout.width, ' ');
  for (char& c : card.text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (card.text.compare(0, 6, "TAX032") != 0) return false;
  const std::string start = card.start_date(), end = card.end_date();
  card.has_start = !blank_text(start);
  card.has_end = !blank_text(end);
  if (card.has_start && !taxdata::field_is_date(start.c_str())) {
    message = "ERROR: Invalid Start Date.";
    return false;
  }
  if (card.has_end && !taxdata::field_is_date(end.c_str())) {
    message = "ERROR: Invalid End Date.";
    return false;
  }
  card.date_type = card.text[22];
  if (card.date_type == ' ' && (card.has_start || card.has_end)) {
    message = "ERROR: Missing Date Type parameter.";
    return false;
  }
  if (std::strchr(" FIOPT", card.date_type) == nullptr) {
    message = "ERROR: Unrecognized Date Type parameter.";
    return false;
  }
  if (card.has_start && card.has_end && start > end) {
    message = "Error in PARM032 file: StartDate is grater than EndDate\n";
    return false;
  }
  const std::string all = card.all_states_field();
  if (!blank_text(all) && all != "ALL") {
    message = "ERROR: Unrecognized All States Selection Parameter.";
    return false;
  }
  card.all_states = all == "ALL";
  const int keys = !blank_text(card.customer()) + !blank_text(card.invoice()) + card.reason_errors() +
                   !blank_text(card.location()) + !blank_text(card.user_product()) + !blank_text(card.tax_product());
  if (keys > 1) return false;
  if (card.has_start != card.has_end) return false;
  if (card.date_type != ' ' && !card.has_start) return false;
  card.sort_by_division = card.text[23] == 'Y';
  const char letters[] = "SURVC";
  card.all_types = true;
  for (int i = 0; i < 5; ++i) {
    const char c = card.text[31 + i];
    card.types[i] = c == 'Y' || c == letters[i];
    if (c != ' ') card.all_types = false;
  }
  return true;
}

}  // namespace qltreprt
