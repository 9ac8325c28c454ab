// The state table: loaded from the tax or zip system's state code file, sorted by numeric code,
// and the Add and Remove moves between it and a window's chosen list.
#include "shell/state_codes.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "shell/runtime_error.h"
#include "shell/env_variable.h"
#include "shell/text_file.h"

namespace shell {
namespace {

// Rows numbered from here up are provinces; lower ones, and rows whose code reads as 0, are
// states.
constexpr int kFirstProvinceCode = 52;

// Columns 1-2 as a number; text that is not a number counts as 0.
int RowCode(std::string_view line) {
  const std::string_view digits = trim_blanks(line.substr(0, 2));
  if (digits.empty()) return 0;
  int value = 0;
  for (char c : digits) {
    // One bad character discards the whole number, so "5A" gives 0, not 5, and its row counts as a
    // state.
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Takes column numbers counted from 1. The test comes first because substr throws when its start
// lies past the end; a line too short for the field gives an empty view instead.
std::string_view Columns(std::string_view line, std::size_t first, std::size_t count) {
  return first - 1 < line.size() ? line.substr(first - 1, count) : std::string_view();
}

// Splits a fixed-width row: "01ALAlabama" gives code 01, letters AL and the name Alabama, which
// may run through column 30.
StateEntry RowEntry(std::string_view line, int16_t kind) {
  StateEntry entry;
  entry.Kind = kind;
  entry.NumCode = Columns(line, 1, 2);
  entry.AlphaCode = Columns(line, 3, 2);
  entry.Name = trim_blanks(Columns(line, 5, 26));
  return entry;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

Status DirectoryMissing(ShellState& state, const char* key, const char* product) {
  state.ErrorMessage = std::string("The environment variable has not been defined for ") + key + "." + kCrLf +
                       "Select the Environment option and define a path for the " + kCrLf +
                       "environment variable " + key + " in " + product;
  return kFailure;
}

void SortWhole(std::vector<StateEntry>& list) { SortStateList(list, 0, static_cast<int>(list.size()) - 1); }

}  // namespace

// A last entry whose AlphaCode fails after_blanks() is a free slot and is overwritten; otherwise
// the list grows. Lists in this file start with one default entry, so callers need no special case
// for the first row. A row stored with such a code is itself replaced by the next one.
void AppendState(std::vector<StateEntry>& list, const StateEntry& entry) {
  if (list.empty() || list.back().AlphaCode.after_blanks()) {
    list.push_back(entry);
  } else {
    list.back() = entry;
  }
}

// Finds the directory from the INI file that belongs to file_name, reads the rows, then rebuilds
// the table as sorted states followed by sorted provinces. A missing, unreadable or empty file
// gives the same status; ErrorMessage tells them apart.
Status LoadStateCodes(ShellState& state, const std::string& file_name, const StateNameSink& nexus_lists) {
  state.MessageStyle = kStyleCritical;
  const bool zip = file_name == "zipstapd";
  std::string directory;
  if (zip) {
    if (GetEnvVariable(state, "qltzip", "ZIPIN", directory, "QLTZIP.INI") != kSuccess) {
      return DirectoryMissing(state, "ZIPIN", kZipProductName);
    }
  } else if (file_name == "taxstapd") {
    if (GetEnvVariable(state, "qlttax", "QLTIN", directory, "QLTTAX.INI") != kSuccess) {
      return DirectoryMissing(state, "QLTIN", (std::string(kTaxProductName) + ".").c_str());
    }
  }
  const std::string path = JoinPath(directory, file_name);
  if (!IsRegularFile(path)) {
    state.ErrorMessage = "State code file " + path + " not found.";
    return kNotFoundOrEmpty;
  }
  std::vector<std::string> lines;
  if (const int error = ReadTextLines(path, lines); error != 0) {
    state.ErrorMessage = "ERROR: " + RuntimeErrorTextFromErrno(error);
    return kNotFoundOrEmpty;
  }

  state.MaxStateNameLength = 0;
  // Cleared only now, after the read succeeded, so the earlier failures leave the previous table
  // in place.
  state.StateTable.assign(1, StateEntry{});
  std::vector<StateEntry> provinces(1);
  int stored = 0;
  int stored_provinces = 0;
  for (const std::string& line : lines) {
    const bool province = RowCode(line) >= kFirstProvinceCode;
    StateEntry entry = RowEntry(line, province ? kProvinceRow : kStateRow);
    if (province) {
      // Skipped rows count neither as stored nor towards the longest name. Letter case doesn't
      // matter, and a state row with this name is kept.
      if (Upper(trim_blanks(entry.Name.view())) == "RESERVED") continue;
      // These two codes are dropped for the zip system alone; the tax file keeps them.
      if (zip && (entry.AlphaCode == FixedText<2>("CN") || entry.AlphaCode == FixedText<2>("IT"))) continue;
      AppendState(provinces, entry);
      ++stored_provinces;
    } else {
      AppendState(state.StateTable, entry);
    }
    ++stored;
    const auto length = static_cast<int16_t>(trim_blanks(entry.Name.view()).size());
    state.MaxStateNameLength = std::max(state.MaxStateNameLength, length);
  }

  SortWhole(state.StateTable);
  SortWhole(provinces);
  // Without a stored province the list still holds its default entry, which must not end up in the
  // table.
  if (stored_provinces > 0) {
    for (StateEntry province : provinces) {
      province.Selected = 0;
      state.StateTable.push_back(province);
    }
  }
  // Runs after the sort and the join, so the window receives the names in table order.
  if (state.FormMode == kModeNexus && nexus_lists) {
    for (const StateEntry& entry : state.StateTable) nexus_lists(entry.Name.view());
  }
  if (stored == 0) {
    state.ErrorMessage = "States file was opened but found to be empty.";
    return kNotFoundOrEmpty;
  }
  return kSuccess;
}

// Sorts the inclusive range low to high by neighbour swaps; a range outside the list is ignored.
// Codes 12, 05, 01 become 05, 01, 12 after one pass and 01, 05, 12 after two. The strict
// comparison keeps rows with equal codes in their order.
void SortStateList(std::vector<StateEntry>& list, int low, int high) {
  if (low < 0 || high >= static_cast<int>(list.size())) return;
  for (int pass = low; pass <= high; ++pass) {
    for (int j = low; j < high; ++j) {
      if (list[j + 1].NumCode < list[j].NumCode) std::swap(list[j], list[j + 1]);
    }
  }
}

// A match on any one of the three fields is enough, and the earliest table row wins. The whole
// identity is then copied from that row, replacing fields that differed; Selected is not touched.
bool LookupState(const ShellState& state, StateEntry& entry) {
  for (const StateEntry& known : state.StateTable) {
    if (known.AlphaCode == entry.AlphaCode || known.Name == entry.Name || known.NumCode == entry.NumCode) {
      entry.Kind = known.Kind;
      entry.NumCode = known.NumCode;
      entry.AlphaCode = known.AlphaCode;
      entry.Name = known.Name;
      return true;
    }
  }
  return false;
}

// Merges the window's current list with the table rows marked 1, then rebuilds the list as sorted
// states followed by sorted provinces. The marks in the table stay set, since the loop works on
// copies.
void AddSelectedStates(const ShellState& state, std::vector<StateEntry>& chosen) {
  std::vector<StateEntry> states(1);
  std::vector<StateEntry> provinces(1);
  int state_count = 0;
  int province_count = 0;
  for (const StateEntry& entry : chosen) {
    if (entry.Kind == kStateRow) {
      AppendState(states, entry);
      ++state_count;
    } else if (entry.Kind == kProvinceRow) {
      AppendState(provinces, entry);
      ++province_count;
    }
  }
  for (StateEntry entry : state.StateTable) {
    if (entry.Selected != 1) continue;
    entry.Selected = 0;
    if (entry.Kind == kStateRow) {
      AppendState(states, entry);
      ++state_count;
    } else if (entry.Kind == kProvinceRow) {
      AppendState(provinces, entry);
      ++province_count;
    }
  }
  // With nothing to list, chosen is left exactly as it was, not reset to a default entry.
  if (state_count == 0 && province_count == 0) return;

  chosen.assign(1, StateEntry{});
  if (state_count > 0) {
    SortWhole(states);
    for (const StateEntry& entry : states) AppendState(chosen, entry);
  }
  if (province_count > 0) {
    SortWhole(provinces);
    for (StateEntry entry : provinces) {
      entry.Selected = 0;
      AppendState(chosen, entry);
    }
  }
}

// Rebuilds the list from the unmarked entries: with NV marked, CA, NV, TX becomes CA, TX. When all
// are marked, one blank entry remains, so the list does not become empty.
void RemoveSelectedStates(std::vector<StateEntry>& chosen) {
  const FixedText<2> blank_code("  ");
  StateEntry first;
  first.AlphaCode = blank_code;
  std::vector<StateEntry> kept{first};
  for (const StateEntry& entry : chosen) {
    if (entry.Selected != 0) continue;
    // The blank starting entry is filled first. Growing must come before the reference below is
    // taken, because emplace_back can move the elements.
    if (!(kept.back().AlphaCode == blank_code)) kept.emplace_back();
    StateEntry& copy = kept.back();
    copy.Kind = entry.Kind;
    copy.NumCode = entry.NumCode;
    copy.AlphaCode = entry.AlphaCode;
    copy.Name = entry.Name;
  }
  for (StateEntry& entry : kept) entry.Selected = 0;
  chosen = std::move(kept);
}

}  // namespace shell
