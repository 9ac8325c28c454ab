#include "masters/job_kit/form_lock.h"

#include <cstring>

#include "shell/status.h"

namespace job_kit {

FormLock TakeFormLock(JobLocks& locks, const std::string& path, const LockReaction& reaction,
                      shell::ShellState& state, const FormBoxes& boxes, const std::string& title) {
  platform::HWND owner = boxes.owner();
  const JobLocks::Outcome outcome = locks.Take(path, [&] {
    if (owner != nullptr) owner->set_busy(false);
    state.ErrorMessage = reaction.text;
    state.MessageStyle = reaction.wait ? kStyleOkCancelInformation : shell::kStyleExclamation;
    const bool wait = boxes.ShowMessage(title) == platform::IDOK && reaction.wait;
    if (wait && owner != nullptr) owner->set_busy(true);
    return wait;
  });
  if (outcome == JobLocks::Outcome::taken) return FormLock::taken;
  locks.ReleaseAll();
  if (outcome == JobLocks::Outcome::given_up) return FormLock::ended;
  // Another user's job could run over this one.
  state.ErrorMessage = "Unable to open lock file " + path + ":" + shell::kCrLf + std::strerror(locks.error());
  state.MessageStyle = shell::kStyleCritical;
  return FormLock::failed;
}

}  // namespace job_kit
