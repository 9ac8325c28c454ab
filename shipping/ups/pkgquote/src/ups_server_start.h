// PKGQUOTE's start-up and shut-down, which the server framework calls once each.
#pragma once

#include <cstdint>

namespace ups {

inline constexpr const char* kUpsPipeName = "\\pipe\\PKGQUOTE";
inline constexpr const char* kUpsResourceName = "PKGQUOTE";
inline constexpr const char* kUpsZoneFolderName = "UPS";

// 1 when the server may run; 0 with the text in message (the framework's message buffer) and a
// Transaction Manager or shipper status in *status where one applies. What a failed start opened
// is closed again, all but the connection to the shipping server, which stays to the program's end.
[[nodiscard]] int ups_server_start(int16_t* status, char* message);
void ups_server_stop();

// The zone charts of every origin service that has its own, loaded again from the zone folder:
// 0 or 342.
[[nodiscard]] int16_t ups_load_zone_charts(int16_t mode);

}  // namespace ups
