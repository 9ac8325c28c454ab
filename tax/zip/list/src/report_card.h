// The state selection of the report cards parmz050 and parmz055: "ALL" or blank in columns 17-19,
// then up to 62 state slots from column 20, the first blank slot ending the list. The card is
// read whole (146 characters), so every slot the toolkit library can write is seen.
#pragma once

#include <array>
#include <string>

#include "zip/io/state_table.h"

namespace postlist {

inline constexpr std::size_t kReportCardWidth = 146;
using ReportCard = char[kReportCardWidth];
using SelectedStates = std::array<bool, zipio::kStateEntries>;

// The texts of the card's failures, which differ between the two reports.
struct CardTexts {
  const char* program;         // "ZIP050"
  const char* wrong_program;
  const char* all_and_states;  // "ALL" with a state in the slots
  const char* not_all_or_blank;
  const char* invalid_state;   // a format taking the slot (at most two characters)
};

// The selected states into selected; the failure's text, empty for a good card. With "ALL",
// every slot must be blank (ZIP055) or only the first (ZIP050).
std::string check_report_card(const ReportCard& card, const CardTexts& texts, bool every_slot_blank_with_all,
                              const zipio::ZipStateTable& states, SelectedStates& selected);

}  // namespace postlist
