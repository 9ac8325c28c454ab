// The pages' Help button: the maker's web site opened in the user's browser. The address is the
// installation's, in "cardpipe.ini":
//
//   [Help]
//   Url=https://...
//
// Only http and https addresses are opened, since the address is handed to another program.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/com/hresult.h"

namespace cardpipe_pages {

inline constexpr const char* kDefaultHelpUrl = "https://www.quorvanta.example/";

// The configured address, or the default without one.
std::string HelpUrl();

// Opens the address; false when no browser could be started.
using UrlOpener = std::function<bool(const std::string& url)>;
// Shows an information box.
using InformationBox = std::function<void(const std::string& text, std::string_view caption)>;

// S_OK when the browser started; otherwise "Unable to open file "<url>"." is shown and E_FAIL
// returned.
[[nodiscard]] platform::com::HRESULT OpenHelp(const std::string& url, const UrlOpener& open, const InformationBox& show);

}  // namespace cardpipe_pages
