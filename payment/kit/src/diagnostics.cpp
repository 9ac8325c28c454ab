// Formatting and appending diagnostics.
#include "kit/diagnostics.h"

#include <cstdarg>
#include <cstdio>

#include "kit/service_texts.h"

namespace paykit {
namespace {

std::string format_list(const char* format, va_list args) {
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<std::size_t>(length));
  }
  va_end(again);
  return text;
}

// The frame's one "%s" replaced by the message; the message itself is never read as a format.
std::string framed(const char* frame, const std::string& message) {
  const std::string whole(frame);
  const std::size_t slot = whole.find("%s");
  if (slot == std::string::npos) return whole + message;
  return whole.substr(0, slot) + message + whole.substr(slot + 2);
}

}  // namespace

std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = format_list(format, args);
  va_end(args);
  return text;
}

void AppendDiagnostic(std::string* diagnostics, const char* frame, const char* format, ...) {
  if (diagnostics == nullptr) return;
  va_list args;
  va_start(args, format);
  const std::string message = format_list(format, args);
  va_end(args);
  diagnostics->append(framed(frame, message));
}

void AppendDiagnosticText(std::string* diagnostics, const std::string& text) {
  if (diagnostics != nullptr) diagnostics->append(text);
}

std::string ReplyExcerpt(std::string_view text) {
  if (text.size() <= kReplyExcerptLength) return std::string(text);
  return std::string(text.substr(0, kReplyExcerptLength)) + "...";
}

TgxResult LookupBlockItem(const CMessageBlock& block, const char* name, std::string* value, const char* source,
                          std::string* diagnostics) {
  const TgxResult found = block.Lookup(name, value);
  if (found < 0) AppendDiagnostic(diagnostics, kFrameErrorMessage, kTextErrorReadingItem, name, source);
  return found;
}

}  // namespace paykit
