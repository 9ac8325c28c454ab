// Texts shown to the shopper on the store's page: the gateway's error message and the payment
// diagnostics become purchase errors, which the page shows as HTML.
#pragma once

#include <string>
#include <string_view>

namespace cardpipe {

// & < > and " written as their character references, so the page shows the text as it is.
std::string EscapeHtml(std::string_view text);

// The text without its leading white space.
std::string WithoutLeadingSpace(std::string_view text);

// Every line feed replaced by "<BR>".
std::string LineBreaksAsHtml(std::string_view text);

}  // namespace cardpipe
