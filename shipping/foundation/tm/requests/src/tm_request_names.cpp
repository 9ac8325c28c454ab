// Listing close-out files and checking the names clients give.
#include "foundation/tm/tm_request_listings.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "foundation/tm/tm_file_names.h"

namespace {

// Finds the regular files of a directory whose names fit a pattern, and turns a name given by a
// client into a path if it has the form of a close-out file name. A ? in the pattern stands for
// exactly one character, so pattern and name must be equally long.
bool matches(std::string_view pattern, std::string_view name) {
  if (pattern.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  return true;
}

// strchr also finds the terminating zero of the alphabet, so that character has to be excluded
// first.
bool is_digit(char c) { return c != '\0' && std::strchr(trn_alphabet, c) != nullptr; }

}  // namespace

std::vector<std::string> trn_matching_files(const std::string& directory, const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code an unreadable directory gives an empty list instead of an exception.
  std::filesystem::directory_iterator it(directory.empty() ? "." : directory, error), end;
  for (; !error && it != end; it.increment(error)) {
    std::error_code kind_error;
    if (!it->is_regular_file(kind_error)) continue;
    std::string name = it->path().filename().string();
    if (matches(pattern, name)) names.push_back(std::move(name));
  }
  // Directory order is unspecified; callers rely on sorted names.
  std::sort(names.begin(), names.end());
  return names;
}

bool trn_checked_close_out_path(const char* given, const std::string& directory, bool pld, std::string& path) {
  if (given == nullptr) return false;
  std::string_view name(given);
  // Listings hand out the directory and name together, so that prefix is accepted and cut off
  // here.
  if (!directory.empty() && name.substr(0, directory.size()) == directory) name.remove_prefix(directory.size());
  if (name.size() != 12 || name[8] != '.') return false;
  for (size_t i = 0; i < 8; ++i)
    if (!is_digit(name[i])) return false;
  const std::string_view extension = name.substr(9);
  // SHP names need an underscore as their seventh character. PLD names pass only when the caller
  // asks for them, as the delete request does.
  const bool shp = extension == "SHP" && name[6] == '_';
  if (!shp && !(pld && extension == "PLD")) return false;
  path = directory + std::string(name);
  return true;
}
