// What the job forms say the same way around a run: a library that cannot be called, the toolkit
// library's I/O error text and the listing's name in the success message.
#pragma once

#include <string>

#include "masters/job_kit/form_boxes.h"
#include "shell/shell_state.h"
#include "shell/status.h"

namespace job_kit {

// The toolkit library has recorded no error: its text begins "No I/O Error", in any case.
bool NoIoError(const std::string& text);

// The file name part of a path.
std::string FileNamePart(const std::string& path);

// "ERROR: <number> <description>", with "Probably missing toolkit.dll" for error 53 and more on a
// line of its own, into ErrorMessage with MessageStyle 16; kFailure.
shell::Status RuntimeError(shell::ShellState& state, int number, const std::string& more = "");

}  // namespace job_kit
