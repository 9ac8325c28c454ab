// The two DRAVENPO calls the family's programs make, each fetching its export by ordinal at the
// call: registration (ordinal 35) and the machine name (ordinal 22). The library, once found,
// stays loaded.
#pragma once

#include <cstdint>

struct IpcConnection;

namespace foundation {

// Registers the program (see DRAVENPO); without the library or its export the binding failure
// text goes into message (130 bytes) and the result is 0.
[[nodiscard]] int16_t client_register_program(int16_t program_id, char* message, IpcConnection* connection, int16_t version,
                                uint16_t port);
// Fills buffer (16 bytes) with the machine name; without the library or its export the binding
// failure is shown in the pop-up and the buffer becomes empty. Non-zero when a name was given.
[[nodiscard]] int16_t client_get_machine_name(char* buffer);

}  // namespace foundation
