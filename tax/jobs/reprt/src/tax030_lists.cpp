// The lists of the audit summary report.
#include "tax030_lists.h"

#include <cctype>

#include "jobs/frame/input_file.h"

namespace qltreprt {
namespace {

constexpr std::size_t kLineWidth = 256;
constexpr const char* kSource = "tax030";

// The line's length without its trailing blanks.
std::size_t used_length(const std::string& line) {
  const std::size_t last = line.find_last_not_of(' ');
  return last == std::string::npos ? 0 : last + 1;
}

// The list is searched from its start for each new entry, so the first line to bring a code also
// fixes its name; a later line with the same code is dropped.
void add_once(std::vector<CodeName>& list, CodeName entry) {
  if (find_code(list, entry.code) == nullptr) list.push_back(std::move(entry));
}

bool state_selected(const std::string& selection, const std::string& line) {
  if (selection.empty()) return true;
  // The selection is read in pairs: "06NY" selects a line beginning with "06" and a line with "NY"
  // at columns 2 and 3. A single character left over at the end is ignored.
  for (std::size_t at = 0; at + 1 < selection.size(); at += 2) {
    const std::string code = selection.substr(at, 2);
    const std::string against = std::isdigit(static_cast<unsigned char>(code[0])) ? line.substr(0, 2) : line.substr(2, 2);
    if (code == against) return true;
  }
  return false;
}

// Reads every line of the file into add; false on an open or read failure.
template <typename Add>
bool each_line(const char* base_name, Add add) {
  jobframe::InputFile file(base_name, kSource);
  if (!file.open()) return false;
  std::string line;
  while (file.read(line, kLineWidth)) add(line, used_length(line));
  const bool read_ok = !file.read_failed();
  // close stands first in the expression, so that the file is closed after a failed read too.
  return file.close() && read_ok;
}

}  // namespace

// The pointer leads into the list itself and holds only while the list is unchanged. The
// comparison is exact, so a code must be given at its full width, blanks included.
const CodeName* find_code(const std::vector<CodeName>& list, const std::string& code) {
  for (const CodeName& entry : list)
    if (entry.code == code) return &entry;
  return nullptr;
}

bool load_selected_states(const std::string& selection, std::vector<CodeName>& states) {
  return each_line("taxstapd", [&](const std::string& line, std::size_t length) {
    if (length <= 1 || !state_selected(selection, line)) return;
    add_once(states, {line.substr(0, 2), line.substr(4, 26)});
  });
}

bool load_divisions(std::vector<CodeName>& divisions) {
  return each_line("taxdivpd", [&](const std::string& line, std::size_t length) {
    // Trailing blanks are not counted in length, so a shorter code without a description is
    // skipped.
    if (length >= 20) add_once(divisions, {line.substr(0, 20), line.substr(20, 20)});
  });
}

bool load_reasons(std::vector<CodeName>& reasons) {
  return each_line("taxsrcpd", [&](const std::string& line, std::size_t length) {
    if (length >= 2) add_once(reasons, {line.substr(1, 2), line.substr(3, 10)});
  });
}

}  // namespace qltreprt
