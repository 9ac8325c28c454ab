// Checking the state selection of the report cards.
#include "report_card.h"

#include <cstring>

#include "jobs/frame/job_text.h"
#include "zip/io/field.h"
#include "zip/io/state_slots.h"

namespace postlist {
namespace {

// Checks a report card's program name and turns its state selection into one flag per state
// number. The texts and the strictness of the "ALL" check come from the calling report, and the
// first failure ends the check.
constexpr std::size_t kSelection = 17;
constexpr std::size_t kSlots = 20;
// The 62 slots of two characters fill columns 20 to 143, inside the 146 of the card.
constexpr int kSlotCount = 62;

}  // namespace

std::string check_report_card(const ReportCard& card, const CardTexts& texts, bool every_slot_blank_with_all,
                              const zipio::ZipStateTable& states, SelectedStates& selected) {
  selected.fill(false);
  if (std::memcmp(card, texts.program, 6) != 0) return texts.wrong_program;
  const char* slots = card + kSlots;
  if (std::memcmp(card + kSelection, "ALL", 3) == 0) {
    if (!zipio::field_is_blank(slots, every_slot_blank_with_all ? 2 * kSlotCount : 2)) return texts.all_and_states;
    for (int state = 1; state < zipio::kStateEntries; ++state) selected[static_cast<std::size_t>(state)] = true;
    return {};
  }
  if (!zipio::field_is_blank(card + kSelection, 3)) return texts.not_all_or_blank;
  for (int i = 0; i < kSlotCount; ++i) {
    const zipio::SlotState slot = zipio::zip_slot_state(slots + 2 * i, states);
    // A blank first slot without "ALL" is a good card that selects no state.
    if (slot.kind == zipio::SlotKind::blank) break;
    if (slot.kind == zipio::SlotKind::unknown) return jobframe::format(texts.invalid_state, slots + 2 * i);
    selected[static_cast<std::size_t>(slot.number)] = true;
  }
  return {};
}

}  // namespace postlist
