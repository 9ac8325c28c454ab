// The texts the pages and dialogs show, as the modules' string resources hold them: the Apply when
// choices, the currency table, the password messages and the page information of each build.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace cardpipe_pages {

// Which of the two components a page edits.
enum class ComponentKind { kDirect, kSsl };

// Which of the two modules the page lives in.
enum class Build { kPlain, kMts };

// The Apply when list, its index being the ApplyWhen value.
inline constexpr std::array<std::string_view, 3> kApplyWhenChoices = {
    "Equal to Method",  // 117
    "Has any value",    // 118
    "Always",           // 119
};

inline constexpr std::string_view kPaymentMethodKey = "_payment_method";

struct CurrencyEntry {
  std::string_view name;
  std::string_view code;  // empty for the unlisted entry, whose code and digits are free
  std::int16_t digits;
};

// The currency list in display order; entry 0 is "Unlisted Currency".
inline constexpr std::array<CurrencyEntry, 8> kCurrencies = {{
    {"Unlisted Currency", "", 0},        // 116
    {"Canadian Dollar", "cad", 2},       // 101
    {"French Franc", "frf", 2},          // 102
    {"German Mark", "dem", 2},           // 110
    {"Italian Lira", "itl", 0},          // 112
    {"Japanese Yen", "jpy", 0},          // 113
    {"United Kingdom Pound", "gbp", 2},  // 114
    {"US Dollar", "usd", 2},             // 115
}};
inline constexpr std::size_t kUnlistedCurrency = 0;

inline constexpr std::string_view kServerPasswordMismatch =
    "The server password and confirmation do not match.  Please try again.";  // 109
inline constexpr std::string_view kProxyPasswordMismatch =
    "The proxy password and confirmation do not match.  Please try again.";  // 111

// The standard messages of a numeric field that does not hold an integer in its range.
inline constexpr std::string_view kNotAnInteger = "Please enter an integer.";
inline constexpr std::string_view kTimeoutOutOfRange = "Please enter an integer between 0 and 32767.";

inline constexpr std::string_view kCurrencyCaption = "Currency";
inline constexpr std::string_view kConnectionCaption = "Connection";
inline constexpr std::string_view kAboutCaption = "About";

inline constexpr std::string_view kOpenUrlFailureCaption = "Error Opening File";

// What a page tells its host about itself.
struct PageInfo {
  std::string_view title;
  std::string_view help_file;
  std::string_view doc_string;
};

PageInfo PageInfoFor(Build build, ComponentKind kind);

}  // namespace cardpipe_pages
