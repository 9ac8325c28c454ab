// The device names scripts may open, and the files behind them: the values of
// HKEY_LOCAL_MACHINE\Software\Dravenport\KMRCOMDevice\Ports (name = path), else COM1 to COM4 as
// /dev/ttyS0 to /dev/ttyS3 and LPT1 as /dev/lp0. Names match without regard to case; any other
// name opens nothing, so that a script cannot reach an arbitrary file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace device {

std::optional<std::string> port_path(std::string_view name);

}  // namespace device
