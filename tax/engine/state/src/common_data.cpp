// The common-data slots: saved by the dispatcher, fetched once by the caller.
#include "common_data.h"

#include <cstring>

#include "qlttax/parameter_block.h"

namespace taxengine {
namespace {

// Keeps copies of four county and local records between a save and a fetch, in slots of the engine
// state. A save fills the slots and marks them saved; a fetch hands out the working data, then the
// slots if they are marked, and blanks them, so the records can be fetched once per save. Both run
// on the shared state and so belong under the engine guard.
template <typename Record>
void save_slot(Record& slot, const void* from) {
  if (from != nullptr)
    std::memcpy(&slot, from, sizeof slot);
  else
    std::memset(&slot, ' ', sizeof slot);
}

template <typename Record>
void hand_out(const Record& slot, char** ref) {
  // Both the reference and the pointer it holds may be null; the target must have room for the
  // whole record.
  if (ref != nullptr && *ref != nullptr) std::memcpy(*ref, &slot, sizeof slot);
}

const void* referenced(char** ref) { return ref != nullptr ? *ref : nullptr; }

void blank_slots(CommonDataSlots& c) {
  save_slot(c.county_a, nullptr);
  save_slot(c.county_b, nullptr);
  save_slot(c.local_a, nullptr);
  save_slot(c.local_b, nullptr);
  c.saved = false;
}

}  // namespace

uint8_t common_data_save(EngineState& s, const taxdata::TCTaxMst* county_a, const taxdata::TCTaxMst* county_b,
                         const taxdata::TLTaxMst* local_a, const taxdata::TLTaxMst* local_b, int32_t mode) {
  CommonDataSlots& c = s.common;
  if (mode == QLT_MODE_JURISDICTION) {
    // Clearing the mark is enough: the old bytes stay in the slots, but a fetch hands out only
    // marked ones.
    c.saved = false;
    return 1;
  }
  save_slot(c.county_a, county_a);
  save_slot(c.county_b, county_b);
  save_slot(c.local_a, local_a);
  save_slot(c.local_b, local_b);
  c.saved = true;
  return 1;
}

uint8_t process_common_data(EngineState& s, const CommonDataRefs& refs, const CommonDataOut& out, int32_t mode,
                            uint8_t direction) {
  if (direction == 1) {
    return common_data_save(s, static_cast<const taxdata::TCTaxMst*>(referenced(refs.county_a)),
                            static_cast<const taxdata::TCTaxMst*>(referenced(refs.county_b)),
                            static_cast<const taxdata::TLTaxMst*>(referenced(refs.local_a)),
                            static_cast<const taxdata::TLTaxMst*>(referenced(refs.local_b)), mode);
  }
  if (direction != 0) return 0;

  // Working data goes out whatever the mode and the saved mark say, so a fetch that returns 0 has
  // still filled these.
  if (out.state_row != nullptr) {
    const taxdata::StateRowRecord row = taxdata::to_record(line_row(s));
    std::memcpy(out.state_row, &row, kStateRowSize);
  }
  if (out.working_flags != nullptr) std::memcpy(out.working_flags, &s.flags, sizeof s.flags);
  // The caller's numbers may sit at any address.
  const int32_t state_number = s.line_state;
  if (out.state_number != nullptr) std::memcpy(out.state_number, &state_number, sizeof state_number);
  if (out.run_date != nullptr) std::memcpy(out.run_date, s.run_date, sizeof s.run_date);
  if (out.gross_amount != nullptr) std::memcpy(out.gross_amount, &s.work_gross, sizeof s.work_gross);
  if (out.state_letter != nullptr) *out.state_letter = s.state_letter;

  CommonDataSlots& c = s.common;
  uint8_t result = 0;
  if (c.saved && mode != QLT_MODE_JURISDICTION) {
    hand_out(c.county_a, refs.county_a);
    hand_out(c.county_b, refs.county_b);
    hand_out(c.local_a, refs.local_a);
    hand_out(c.local_b, refs.local_b);
    result = 1;
  }
  // Runs also when nothing was handed out: a fetch in jurisdiction mode drops records saved
  // earlier, and a second fetch without a new save returns 0.
  blank_slots(c);
  return result;
}

}  // namespace taxengine
