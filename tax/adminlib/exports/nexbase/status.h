// The statuses, characters and end flags of NEXBASE's exports.
#pragma once

#include <cstdint>

#include "adminlib/nexbase.h"
#include "export_call.h"
#include "taxdata/io_error.h"

namespace adminlib {

inline NexStatus status_of(bool ok) { return ok ? 1 : 0; }

// The low byte of a character passed as a 32-bit value.
inline char character_of(std::int32_t value) { return static_cast<char>(value & 0xFF); }

// An export's body under the guard, its result as a status.
template <typename Body>
NexStatus nexbase_call(Body&& body) noexcept {
  return guarded_call<NexStatus>(taxdata::netio_last_error(), 0, [&] { return status_of(body()); });
}

// A record or flag address that is null fails as "Invalid buffer address".
bool addresses_given(const void* record, const void* flag);

}  // namespace adminlib
