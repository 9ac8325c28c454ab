// Diagnostics texts: the readable failure descriptions the payment service and the socket sender
// append to a text their caller owns. Every function does nothing without a diagnostics text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "kit/message_block.h"
#include "kit/result_codes.h"

namespace paykit {

// Formats the message printf-style, puts it into the frame's "%s" and appends the result.
void AppendDiagnostic(std::string* diagnostics, const char* frame, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Appends a text as it is.
void AppendDiagnosticText(std::string* diagnostics, const std::string& text);

// printf-style formatting into a new text, sized to fit.
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The most of a reply text that diagnostics (and so the shopper's purchase errors) show.
constexpr std::size_t kReplyExcerptLength = 1024;

// A reply text as diagnostics show it: its first kReplyExcerptLength bytes, then "..." when it
// was longer.
std::string ReplyExcerpt(std::string_view text);

// Looks an item up; when that fails, appends "Error reading NAME from SOURCE." in the error frame
// and returns the lookup's result.
[[nodiscard]] TgxResult LookupBlockItem(const CMessageBlock& block, const char* name, std::string* value, const char* source,
                          std::string* diagnostics);

}  // namespace paykit
