// The state table and the chosen-state lists of the job, report and nexus windows.
//
// State lists are arrays whose empty form is one entry with a blank AlphaCode. Appending looks at
// the last entry: when its AlphaCode sorts after two blanks the list grows, otherwise that entry
// is overwritten.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/shell_state.h"
#include "shell/status.h"

namespace shell {

// Takes each state name (26 characters, padded); the nexus window adds it to each of its four
// state lists, in their order.
using StateNameSink = std::function<void(std::string_view name)>;

// Loads "taxstapd" (QLTIN) or "zipstapd" (ZIPIN) into StateTable: states by numeric code, then
// provinces by numeric code. kFailure when the directory key is missing, kNotFoundOrEmpty when the
// file is missing, unreadable or yields no row. While FormMode is 101 every name is also handed to
// nexus_lists, in table order.
Status LoadStateCodes(ShellState& state, const std::string& file_name, const StateNameSink& nexus_lists = {});

// Exchange sort of list[low..high] by NumCode, stable.
void SortStateList(std::vector<StateEntry>& list, int low, int high);

// Completes entry from the first StateTable entry with the same AlphaCode, Name or NumCode.
bool LookupState(const ShellState& state, StateEntry& entry);

// The union of chosen and the marked StateTable entries: states then provinces, each by code.
void AddSelectedStates(const ShellState& state, std::vector<StateEntry>& chosen);

// Keeps the unmarked entries of chosen, in order, with their marks cleared.
void RemoveSelectedStates(std::vector<StateEntry>& chosen);

// Appends by the list rule above.
void AppendState(std::vector<StateEntry>& list, const StateEntry& entry);

}  // namespace shell
