// What the job forms say the same way around a run: the reaction to another holder of a lock
// file, a library that cannot be called, the toolkit library's I/O error text and the listing's
// name in the success message.
#pragma once

#include <string>

#include "masters/job_kit/form_boxes.h"
#include "masters/job_kit/lock_files.h"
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

// Takes path for a job form. After every sixth failed retry the text is shown under title with
// the busy pointer off: a question (OK and Cancel) waits on after OK, a warning ends. False when
// the run or Save is to end, with every lock released: result kSuccess after the reaction, or
// kFailure with the path and the system's reason when the file cannot be opened at all (no run
// without its lock: another user's job could run over this one).
bool TakeJobLock(JobLocks& locks, const std::string& path, const FormBoxes& boxes, const std::string& title,
                 bool question, const std::string& text, shell::Status& result);

}  // namespace job_kit
