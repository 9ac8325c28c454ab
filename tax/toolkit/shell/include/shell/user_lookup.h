// Finding a user in UserRecs, and the keys the name and password boxes let through.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/shell_state.h"

namespace shell {

// The index of the first matching record, or -1:
// - name and password given: trimmed name equal and the trimmed password verifying its hash;
// - name alone, search mode 0: the record's trimmed name equal to the name as given;
// - neither, search mode 0: the first administrator.
// Names of the records examined are trimmed in place. An empty table gives -1 with the "No
// records exist in the password file." message.
int16_t FindUser(ShellState& state, std::string_view name, int16_t search_mode, std::string_view password);

// Digits, letters, and the control codes copy, backspace, tab, line feed, carriage return, paste.
bool IsValidKey(int key_code);

}  // namespace shell
