// The life of a job form's window as every job form leads it: the activation that follows the
// load, the question before a window with changes closes, the unload back to the main window and
// where the window stands on the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "masters/job_kit/form_boxes.h"
#include "shell/form_host.h"
#include "shell/main_window_layout.h"
#include "shell/shell_state.h"
#include "shell/status.h"

namespace job_kit {

// A load's status: the parameter card is missing or unreadable, the form starts from the defaults.
inline constexpr shell::Status kCardDefaults = 1002;

class FormLife {
 public:
  // title: the form's JobTitle, read at each box.
  FormLife(shell::ShellState& state, const FormBoxes& boxes, const std::string& title)
      : state_(state), boxes_(boxes), title_(title) {}

  // After a good load nothing. After kCardDefaults its message and start_from_defaults (may be
  // empty), at the first activation only: a second one would wipe what the user chose since, or
  // call a card written since missing again. After any other failure its message, the changes
  // forgotten and a request to close.
  void Activate(int32_t load_status, const std::function<void()>& start_from_defaults);
  // With changes, asks whether to save them first; false keeps the window open: the user
  // cancelled, or said Yes and save (true when it stored the card) failed, its message shown.
  bool QueryUnload(const std::function<bool()>& save);
  void RequestClose() { close_requested_ = true; }
  bool close_requested() const { return close_requested_; }

 private:
  shell::ShellState& state_;
  const FormBoxes& boxes_;
  const std::string& title_;
  bool activated_ = false;
  bool close_requested_ = false;
};

// The unload: the changes forgotten, the chosen states emptied to their one blank entry, and the
// main window's pictures and mode back.
void ReturnToMainWindow(shell::FormHost& host, std::vector<shell::StateEntry>& selected_states);

// The whole screen, or on a 1024x768 display a window of those shares of the screen, centred
// across it at the top.
shell::Rect FormPlacement(const shell::ShellState& state, int screen_width, int screen_height, double width_share,
                          double height_share);

}  // namespace job_kit
