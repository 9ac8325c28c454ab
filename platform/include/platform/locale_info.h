// Locale information the system's code asks for by the original's numbers, from the system
// default locale: the environment's monetary locale (LC_ALL, LC_MONETARY, LANG), as a service
// started with the system's settings would have it.
//
// The C and POSIX locales name no currency; like a system installed without a choice of region,
// they give the United States values ("USD", 2 digits).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using LCTYPE = std::uint32_t;

inline constexpr LCTYPE LOCALE_SINTLSYMBOL = 0x15;  // "USD": the three-letter currency code
inline constexpr LCTYPE LOCALE_ICURRDIGITS = 0x19;  // "2": the currency's decimal digits

// The value as text; empty for a kind not listed above.
std::string system_locale_info(LCTYPE kind);

}  // namespace platform
