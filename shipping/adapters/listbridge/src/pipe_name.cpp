// Checking a pipe name.
#include "pipe_name.h"

#include <cctype>

namespace listbridge {

bool acceptable_pipe_name(std::string_view name) {
  constexpr std::string_view kPrefix = "\\pipe\\";
  if (name.size() <= kPrefix.size() || name.substr(0, kPrefix.size()) != kPrefix) return false;
  const std::string_view rest = name.substr(kPrefix.size());
  if (rest.find("..") != std::string_view::npos) return false;
  for (const char c : rest) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
  }
  return true;
}

}  // namespace listbridge
