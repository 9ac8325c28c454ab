// The alternate offload of a PLD file to a disk instead of the carrier's link: "CONTROL.UPS" and
// "PLD.MSG" are prepared, and "OFFLOAD.CMD" of the working directory is run with its path and the
// drive letter, its output going to the log.
//
// Drive letters name directories given by the setting KESMOOR_OFFLOAD_DRIVES, a list of
// letter=directory pairs separated by ';' ("A=/media/floppy;B=/mnt/usb"); a letter that is not
// listed is refused. The letter's directory must be empty ("a blank disk"), and after the run
// "PLD.ZIP" must be there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/tables/shipper_record.h"

namespace ups {

// The directory a drive letter (either case) stands for; nothing when none is configured.
std::optional<std::string> offload_drive_directory(char letter);

// 0 or a status: 130 for a letter without a directory, 45 when "CONTROL.UPS" cannot be written,
// 2 (or the open's status) when the close-out file gives no PLD information, 389 when the disk is
// not blank, 12 without "OFFLOAD.CMD", 342 when it cannot run or ends with a non-zero code, 50 when
// it made no "PLD.ZIP".
[[nodiscard]] int16_t ulink_offload(const foundation::UpsShipperRecord& shipper, const std::string& pld_file, const char* drive);

}  // namespace ups
