// The lists the audit summary report builds at its start from the files of QLTIN: the selected
// states (taxstapd), the divisions (taxdivpd) and the reason codes (taxsrcpd). A code already in
// a list is not added again. Every failure is left in the tax side's last-error record.
#pragma once

#include <string>
#include <vector>

namespace qltreprt {

struct CodeName {
  std::string code;
  std::string name;
};

// The states of the card's list (numeric codes by number, other codes by alphabetic code), or
// every state for an empty list; numeric code (2) and name (at most 26).
[[nodiscard]] bool load_selected_states(const std::string& selection, std::vector<CodeName>& states);
// Division code (20) and description (20).
[[nodiscard]] bool load_divisions(std::vector<CodeName>& divisions);
// Reason code (2) and description (10).
[[nodiscard]] bool load_reasons(std::vector<CodeName>& reasons);

// The entry with the code, or null.
const CodeName* find_code(const std::vector<CodeName>& list, const std::string& code);

}  // namespace qltreprt
