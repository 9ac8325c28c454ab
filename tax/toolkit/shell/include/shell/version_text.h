// Help > System Info: the version texts of the two tax job libraries and the three zip libraries,
// each bound by name at its first call. A library that is absent or lacks the function counts as a
// function that returned 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/main_commands.h"
#include "shell/shell_state.h"

namespace shell {

struct VersionLibrary {
  const char* module;     // the name the library is loaded by
  const char* function;   // int32_t function(char* buffer)
  std::size_t buffer_size;  // the blanks the buffer holds when handed over
  const char* file_name;  // the name the boxes give it
};

// The library of a version-text command; null for any other command.
const VersionLibrary* VersionLibraryOf(Command command);

// The call: the result (0 for failure) and the buffer as the library left it, up to its first NUL
// or whole.
struct VersionCall {
  int32_t result = 0;
  std::string text;
};
VersionCall CallVersionText(const VersionLibrary& library);

// The whole command: calls the library and shows its text (information, "Toolkit") or the
// failure (exclamation, "Toolkit error") in a box owned by the main window; the result, then the
// box's answer, land in MessageAnswer.
void ShowVersionText(ShellState& state, const VersionLibrary& library);

}  // namespace shell
