/*
 * Looks a drive letter up in KESMOOR_OFFLOAD_DRIVES, read afresh for each letter, ignoring case
 * and taking the first entry that matches.
 */
#include "expquote/tables/dhl_drives.h"

#include <cctype>
#include <cstdlib>

namespace dhl {

std::optional<std::string> dhl_drive_directory(char letter) {
  if (!std::isalpha(static_cast<unsigned char>(letter))) return std::nullopt;
  const char* setting = std::getenv("KESMOOR_OFFLOAD_DRIVES");
  const std::string all = setting != nullptr ? setting : "";
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (size_t start = 0; start < all.size();) {
    size_t end = all.find(';', start);
    if (end == std::string::npos) end = all.size();
    const std::string pair = all.substr(start, end - start);
    start = end + 1;
    // At least three characters are needed, so an entry such as "A=" without a directory is passed
    // over.
    if (pair.size() >= 3 && pair[1] == '=' && std::toupper(static_cast<unsigned char>(pair[0])) == wanted) {
      return pair.substr(2);
    }
  }
  return std::nullopt;
}

}  // namespace dhl
