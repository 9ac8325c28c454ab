// A main window stand-in for forms driven without a display: counts what the form asks of it.
#pragma once

#include "shell/form_host.h"

namespace shell::testing {

class RecordingHost : public FormHost {
 public:
  explicit RecordingHost(ShellState& state) : state_(state) {}
  ShellState& state() override { return state_; }
  void ShowMainPictures() override { ++pictures_shown; }
  void EnableNexusCommand() override {}
  void RequestExit() override { ++exits; }
  int pictures_shown = 0;
  int exits = 0;

 private:
  ShellState& state_;
};

}  // namespace shell::testing
