// Drive letters of the carrier's requests (a disk of rate files, a manifest written to a disk):
// only letters the setting KESMOOR_OFFLOAD_DRIVES maps ("A=/media/floppy;B=/mnt/usb") name a
// directory, so that a client never chooses a path.
#pragma once

#include <optional>
#include <string>

namespace dhl {

// The directory the setting maps the letter to; nothing for a letter it does not map.
std::optional<std::string> dhl_drive_directory(char letter);

}  // namespace dhl
