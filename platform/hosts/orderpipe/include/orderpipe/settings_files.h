// The files in which the host keeps a component's settings: its stream (the bytes the component
// saved, as the pipeline file holds them) and its configuration dictionary as "name=value" lines.
// Both hold the merchant's key, secret and passwords in clear, so they are written readable by
// their owner only (mode 0600), whatever file they replace: the new content goes to a temporary
// file beside the target, which is synced and renamed over it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orderpipe/order_form.h"

namespace orderpipe {

// False with a message when the file cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>* bytes, std::string* error);
// False with a message when the file cannot be written; the old file then stays as it was.
bool WritePrivateFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error);

// "name=value" lines; blank lines and lines starting with '#' are skipped. False with a message
// naming the line for a line without "=" or name.
bool ParseConfigText(const std::string& text, TextPairs* values, std::string* error);
// The lines of the values; false when a name or value holds a line break or a name an "=".
bool FormatConfigText(const TextPairs& values, std::string* text, std::string* error);

}  // namespace orderpipe
