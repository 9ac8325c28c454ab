/*
 * Helpers for the text tables behind the nexus lists: they find a table's path from the QLTIN
 * setting, check that the file is there, read its lines and take codes apart. ExistingTablePath()
 * comes first and ReadTableLines() second, and both leave their message in the shell state for the
 * caller to show.
 */
#include "nexus/nexus_lists.h"

#include <fstream>

#include "shell/env_variable.h"
#include "shell/text_file.h"

namespace nexus {
namespace {

bool ReadLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary, so the carriage return of a CRLF ending is still there and is
    // taken off here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // Running into the end of the file sets the fail bit but not the bad bit, so only a real read
  // error gives false.
  return !in.bad();
}

}  // namespace

// Leading blanks are skipped and reading stops at the first non-digit: " 12a" gives 12, while
// "abc" and empty text give 0. The largest result is 999999.
int LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int number = 0;
  // Capped well above any code, so that a long run of digits cannot overflow.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && number < 100000; ++i)
    number = number * 10 + (text[i] - '0');
  return number;
}

// Takes the two-character form only; "4" is not a match.
bool CarriesLocalNexus(std::string_view code) { return code == "04" || code == "05"; }

bool BlankText(std::string_view text) {
  // A field never written holds NULs, which count as blanks.
  return text.find_first_not_of(std::string_view(" \0", 2)) == std::string_view::npos;
}

std::string JoinPath(const std::string& directory, const char* name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

shell::Status TablePath(shell::ShellState& state, const char* name, std::string& path) {
  std::string directory;
  const shell::Status read = shell::GetEnvVariable(state, "qlttax", "QLTIN", directory, "QLTTAX.INI");
  if (read != shell::kSuccess) return read;
  path = JoinPath(directory, name);
  return shell::kSuccess;
}

// path is filled even when the file turns out not to exist; any failure to get the directory comes
// back as plain kFailure.
shell::Status ExistingTablePath(shell::ShellState& state, const char* name, const char* what, std::string& path) {
  if (TablePath(state, name, path) != shell::kSuccess) return shell::kFailure;
  if (!shell::IsRegularFile(path)) {
    state.ErrorMessage = std::string(what) + " file " + path + " not found.";
    return shell::kFailure;
  }
  return shell::kSuccess;
}

bool ReadTableLines(shell::ShellState& state, const std::string& path, std::vector<std::string>& lines) {
  if (ReadLines(path, lines)) return true;
  state.ErrorMessage = "ERROR: Unable to read " + path;
  return false;
}

}  // namespace nexus
