// A job form's lock files taken as the user sees it: another user's lock is retried (JobLocks),
// then either a warning ends the run or the user is asked whether to wait, as often as they say
// OK, with the busy pointer off while they are asked. A lock file that cannot be opened at all
// ends the run with a message naming it: no job runs without its lock.
#pragma once

#include <string>

#include "masters/job_kit/form_boxes.h"
#include "masters/job_kit/lock_files.h"
#include "shell/shell_state.h"

namespace job_kit {

struct LockReaction {
  bool wait = false;  // false: the warning (style 48) ends; true: the wait question (style 65)
  std::string text;   // the warning or question, left in ErrorMessage
};

enum class FormLock { taken, ended, failed };

// taken: held in locks. ended: the user gave up, or the warning was shown. failed: ErrorMessage
// names the path and the system's reason, MessageStyle 16. Unless taken, every lock of locks is
// released.
FormLock TakeFormLock(JobLocks& locks, const std::string& path, const LockReaction& reaction,
                      shell::ShellState& state, const FormBoxes& boxes, const std::string& title);

}  // namespace job_kit
