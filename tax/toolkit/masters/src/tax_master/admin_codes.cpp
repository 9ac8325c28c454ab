// The administration codes of mode 113: the state and code lists, the entries of parm025 and the
// entry Save makes of the three choices, written back to parm025 through the toolkit library.
#include <cstdio>

#include "shell/env_variable.h"
#include "shell/runtime_error.h"
#include "shell/text_file.h"
#include "masters/job_kit/job_messages.h"
#include "masters/tax_master/tax_master_form.h"

namespace masters {
namespace {

// Fills the two choice lists of the administration codes and keeps the entries of parm025 in
// AdminCodeEntries. An entry is four characters: two digits of state number, one of record type,
// and the code's letter or digit. Saving finds or appends the entry for the current choices, then
// writes the whole list back through services_.cards. The record type must be set before the code
// list is loaded, since it decides which lines of admcodes are shown. AdminCodeEntries may hold
// empty elements, which are skipped in searching and dropped in writing.
constexpr int kErrInvalidArgument = 5;
constexpr int kErrFileNotFound = 53;

std::string NoDirectory() {
  return std::string("The environment variable has not been defined for QLTIN.") + shell::kCrLf +
         "Select the Environment option and define a path for the " + shell::kCrLf +
         "environment variable QLTIN in " + shell::kTaxProductName + ".";
}

// True for an empty string as well as for one of spaces only.
bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Reads the QLTIN directory and finds name in it: kSuccess with the path, or the readers' message.
shell::Status AdminFile(shell::ShellState& state, const char* name, std::string& path) {
  state.MessageStyle = shell::kStyleCritical;
  std::string directory;
  if (shell::GetEnvVariable(state, "qlttax", "QLTIN", directory, "QLTTAX.INI") != shell::kSuccess) {
    state.ErrorMessage = NoDirectory();
    return shell::kFailure;
  }
  path = shell::JoinPath(directory, name);
  if (!shell::PathExists(path)) {
    state.ErrorMessage = "Admin codes file " + path + " not found.";
    return shell::kNotFoundOrEmpty;
  }
  return shell::kSuccess;
}

shell::Status ReadError(shell::ShellState& state, int number) {
  state.ErrorMessage = "ERROR: " + std::to_string(number) + "  " + shell::RuntimeErrorDescription(number) + shell::kCrLf;
  return shell::kNotFoundOrEmpty;
}

}  // namespace

shell::Status TaxMasterForm::LoadAdminStates() {
  cbxAdminStates.Clear();
  // The names are trimmed in the shared StateTable itself, not just in the list.
  for (shell::StateEntry& entry : shell().StateTable) {
    entry.Name = shell::trim_blanks(entry.Name.view());
    cbxAdminStates.items.push_back(entry.AlphaCode.str() + "  " + std::string(shell::trim_blanks(entry.Name.view())));
    // Parsed as decimal, so "08" gives 8; a code that isn't numeric leaves 0. One number is pushed
    // for each item, which keeps item_data parallel to items, as FindAdminCodeEntry needs.
    int number = 0;
    std::sscanf(entry.NumCode.str().c_str(), "%d", &number);
    cbxAdminStates.item_data.push_back(number);
  }
  return shell::kSuccess;
}

shell::Status TaxMasterForm::LoadAdminCodeCard() {
  std::string path;
  const shell::Status found = AdminFile(shell(), "parm025", path);
  if (found != shell::kSuccess) return found;
  std::vector<std::string> lines;
  // A failed read returns before the assignment below, so the entries held so far survive.
  if (const int error = shell::ReadTextLines(path, lines); error != 0) return ReadError(shell(), shell::RuntimeErrorFromErrno(error));
  AdminCodeEntries.assign(1, std::string());
  for (const std::string& line : lines) {
    // A new element is added only when the last one is filled, so empty lines between entries
    // vanish: "011A", "", "062B" ends as two elements. An empty file leaves the single empty
    // element.
    if (!AdminCodeEntries.back().empty()) AdminCodeEntries.emplace_back();
    AdminCodeEntries.back() = line;
  }
  return shell::kSuccess;
}

shell::Status TaxMasterForm::LoadAdminCodeList() {
  std::string path;
  const shell::Status found = AdminFile(shell(), "admcodes", path);
  if (found != shell::kSuccess) return found;
  std::vector<std::string> lines;
  if (const int error = shell::ReadTextLines(path, lines); error != 0) return ReadError(shell(), shell::RuntimeErrorFromErrno(error));
  cbxAdminCodes.Clear();
  // Lines starting with 1 belong to the state record type; the county and city types share all the
  // others.
  const bool state_level = controls_.set(kStateRecord);
  for (const std::string& line : lines) {
    const bool level_one = !line.empty() && line[0] == '1';
    if (level_one != state_level) continue;
    // The description runs from the third character and leaves out the line's last one.
    if (line.size() < 3) return ReadError(shell(), kErrInvalidArgument);
    cbxAdminCodes.items.push_back(line.substr(1, 1) + "  " + line.substr(2, line.size() - 3));
  }
  return shell::kSuccess;
}

// Returns the index of the first entry matching all three choices, or -1. The caller gets
// state_code in both cases and builds a new entry from it.
int TaxMasterForm::FindAdminCodeEntry(std::string& state_code) const {
  const char* type = controls_.set(kStateRecord)    ? "1"
                     : controls_.set(kCountyRecord) ? "2"
                     : controls_.set(kCityTownRecord) ? "3"
                                                      : "";
  state_code.clear();
  if (cbxAdminStates.selected >= 0) {
    state_code = std::to_string(cbxAdminStates.item_data[static_cast<size_t>(cbxAdminStates.selected)]);
    // Entries hold the state as two digits, while item_data holds a number: 6 must become "06" to
    // match "062A".
    if (state_code.size() == 1) state_code = "0" + state_code;
  }
  const std::string code_text = cbxAdminCodes.text();
  for (size_t i = 0; i < AdminCodeEntries.size(); ++i) {
    const std::string& entry = AdminCodeEntries[i];
    // Shorter entries, among them the empty first element, have no characters at positions 2 and 3
    // to compare.
    if (entry.size() < 4 || code_text.empty()) continue;
    if (entry.compare(0, 2, state_code) == 0 && entry[3] == code_text[0] && entry[2] == type[0])
      return static_cast<int>(i);
  }
  return -1;
}

shell::Status TaxMasterForm::SaveAdminCodeEntry() {
  if (cbxAdminStates.text().empty()) {
    shell().ErrorMessage = "A state is required to save an entry.";
    return shell::kFailure;
  }
  if (!controls_.set(kStateRecord) && !controls_.set(kCountyRecord) && !controls_.set(kCityTownRecord)) {
    shell().ErrorMessage = "A srecord type is required to save an entry.";
    return shell::kFailure;
  }
  if (cbxAdminCodes.text().empty()) {
    shell().ErrorMessage = "An administration code is required to save an entry.";
    return shell::kFailure;
  }
  std::string state_code;
  int i = FindAdminCodeEntry(state_code);
  // Kept so that a failed write can put the list back and memory doesn't run ahead of the file.
  const std::vector<std::string> before = AdminCodeEntries;
  if (i < 0) {
    AdminCodeEntries.emplace_back();
    i = static_cast<int>(AdminCodeEntries.size()) - 1;
  }
  // The check above guarantees that one of the three types is set, so the last case can only be
  // the city type.
  const char type = controls_.set(kStateRecord) ? '1' : controls_.set(kCountyRecord) ? '2' : '3';
  // State 6, the county type and "A  Income" give "062A". A matching entry is overwritten, so
  // saving the same choices twice adds no duplicate.
  AdminCodeEntries[static_cast<size_t>(i)] = state_code + type + cbxAdminCodes.text()[0];

  // The job reads parm025: a choice kept only on the screen would be lost. Empty elements (the
  // first one of an empty card) are no entries.
  std::vector<std::string> entries;
  for (const std::string& entry : AdminCodeEntries)
    if (!Blank(entry)) entries.push_back(entry);
  const std::optional<bool> written = services_.cards.SetAdminCodes(entries);
  // An empty optional is reported as a runtime error with the text of why(), a false one with the
  // card library's last I/O error. Both restore the list first.
  if (!written || !*written) {
    AdminCodeEntries = before;
    if (!written) return job_kit::RuntimeError(shell(), kErrFileNotFound, services_.cards.why());
    shell().ErrorMessage = std::string("Unable to update parm025 file ! ") + shell::kCrLf + services_.cards.LastIoError();
    return shell::kFailure;
  }
  // The index i belongs to AdminCodeEntries; in the filtered entries the same entry can stand at a
  // lower position.
  boxes_.Show(AdminCodeEntries[static_cast<size_t>(i)], job_kit::kStyleOkOnly, shell::kProgramTitle);
  return shell::kSuccess;
}

}  // namespace masters
