// tgxkit's own resources: registry scripts, the wallet page template and version information.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tgxkit {

inline constexpr std::uint32_t RESOURCE_TEXT = 0x101;

inline constexpr std::uint32_t kMessageBlockScript = 103;
inline constexpr std::uint32_t kSocketScript = 104;
inline constexpr std::uint32_t kWalletScript = 201;
inline constexpr std::uint32_t kWalletTemplate = 202;

// A resource's bytes as text, empty when the module lacks it.
std::string_view resource_text(std::uint32_t type, std::uint32_t id);

// The module's file name with its extension ("tgxkit.so") and its full path.
std::string module_file_name();
std::string module_path();
// FileVersion as four numbers joined by "." ("1.0.0.1"), empty when the module has none.
std::string module_file_version();

}  // namespace tgxkit
