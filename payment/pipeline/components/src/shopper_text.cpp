// Escaping and line breaks of shopper-visible texts.
#include "shopper_text.h"

#include <cctype>

namespace cardpipe {

// Each text is copied in a single pass, so an ampersand written here is not escaped again;
// escaping must come before LineBreaksAsHtml, or its "<BR>" would be shown as text.
std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// The cast matters: isspace is undefined for negative char values.
std::string WithoutLeadingSpace(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  return std::string(text.substr(first));
}

std::string LineBreaksAsHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // A carriage return stays: "a\r\nb" becomes "a\r<BR>b".
    if (c == '\n') {
      out += "<BR>";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace cardpipe
