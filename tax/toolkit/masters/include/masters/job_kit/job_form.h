// What every job form holds alike: its host and owner window, the boxes it shows there, its
// controls by name, its window's life, and the title, load status and help topic of its mode.
#pragma once

#include <cstdint>
#include <string>

#include "masters/job_kit/form_boxes.h"
#include "masters/job_kit/form_controls.h"
#include "masters/job_kit/form_life.h"
#include "platform/window.h"
#include "shell/form_host.h"
#include "shell/shell_state.h"
#include "shell/status.h"

namespace job_kit {

class JobForm {
 public:
  JobForm(const JobForm&) = delete;
  JobForm& operator=(const JobForm&) = delete;

  // A failed load has shown its message and asks the view to close the window.
  bool close_requested() const { return life_.close_requested(); }
  const FormControls& controls() const { return controls_; }

  std::string JobTitle;
  int32_t LoadStatus = shell::kSuccess;
  int16_t HelpContext = 0;

 protected:
  // owner: the form's window, its boxes and busy pointer.
  JobForm(shell::FormHost& host, platform::HWND owner)
      : host_(host), owner_(owner), boxes_(host.state(), owner), life_(host.state(), boxes_, JobTitle) {}
  ~JobForm() = default;

  shell::ShellState& shell() { return host_.state(); }
  const shell::ShellState& shell() const { return host_.state(); }

  shell::FormHost& host_;
  platform::HWND owner_;
  FormBoxes boxes_;
  FormLife life_;
  FormControls controls_;
};

}  // namespace job_kit
