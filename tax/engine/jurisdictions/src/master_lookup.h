// Locating the county and local tax master records of a line's jurisdictions (tax requests) or
// of the four points of a jurisdiction request.
//
// Each point has one county and one local record buffer in the engine state with its found
// flags; a record already located for an earlier point of the same request is reused instead
// of read again.
#pragma once

#include <cstdint>
#include <span>

#include "engine_state.h"
#include "qlttax/parameter_block.h"

namespace taxengine {

// The ZIP and geo code a lookup used (state 52 takes them from the province table).
struct MasterKey {
  char zip[5];
  char geo[2];
};

// Locates the records of one address into the point's buffers. True also when nothing is found
// (the found flags tell); false when a read failed.
[[nodiscard]] bool taxmst_locate(EngineState& s, int state_number, const AddressGroup& address, Point point,
                                 std::span<const Point> earlier, MasterKey& used);

// Mode '2': jurisdiction A (primary, into the ship-from buffers) from the line's address and B
// (secondary, into the ship-to buffers) from its secondary address, with the line's fields
// completed from the records found. False with return code 8 when a read failed.
[[nodiscard]] bool tax010_locate_jurisdictions(EngineState& s, Tax010Parm& p);

// Modes '1' and '3': the four points in the order ship-to, ship-from, order origin, order
// acceptance, each point's address completed from its local record. False with juris_rc and
// return_code 8 when a read failed.
[[nodiscard]] bool taxjur_locate_points(EngineState& s, JurisBlock& j, int32_t& return_code);

}  // namespace taxengine
