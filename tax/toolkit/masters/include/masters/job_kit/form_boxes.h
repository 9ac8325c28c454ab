// Message boxes of a job form: shown to the form's owner window with the form's title, the answer
// kept in the shared MessageAnswer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window.h"
#include "shell/shell_state.h"

namespace job_kit {

// Styles the job forms use beyond the shell's.
inline constexpr int16_t kStyleOkOnly = 0;
inline constexpr int16_t kStyleOkCancelQuestion = 33;
inline constexpr int16_t kStyleYesNoCancelQuestion = 35;
inline constexpr int16_t kStyleOkCancelInformation = 65;

// A number as the forms put it into a text: one leading blank when it is not negative.
std::string NumberText(long number);

class FormBoxes {
 public:
  FormBoxes(shell::ShellState& state, platform::HWND owner) : state_(state), owner_(owner) {}
  // Shows text and returns the answer, also left in MessageAnswer.
  int Show(const std::string& text, int16_t style, const std::string& title) const;
  // ErrorMessage with MessageStyle.
  int ShowMessage(const std::string& title) const;
  platform::HWND owner() const { return owner_; }
  shell::ShellState& state() const { return state_; }

 private:
  shell::ShellState& state_;
  platform::HWND owner_;
};

}  // namespace job_kit
