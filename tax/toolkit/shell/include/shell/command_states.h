// Which of the main window's commands can be run. A command runs only when all of these hold:
// - its own Enabled flag, as the start-up, the sign-in and the nexus command set it (all start
//   enabled, as designed);
// - every menu above it is enabled, so that a shut menu shuts its items on every path;
// - its form is in the form table (a form not built yet leaves its commands shut);
// - no sign-in is pending: until one succeeds only Exit (and the File menu that holds it) runs.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "shell/main_commands.h"
#include "shell/startup_checks.h"
#include "shell/user_record.h"

namespace shell {

class CommandStates {
 public:
  using FormAvailable = std::function<bool(std::string_view form)>;

  explicit CommandStates(FormAvailable form_available);

  void set_enabled(Command command, bool enabled);
  bool enabled_flag(Command command) const;

  void set_sign_in_pending(bool pending) { sign_in_pending_ = pending; }
  bool sign_in_pending() const { return sign_in_pending_; }

  // Whether the command can be run from anywhere (menu, button, mnemonic).
  bool runnable(Command command) const;

 private:
  std::array<bool, kCommandCount> enabled_;
  FormAvailable form_available_;
  bool sign_in_pending_ = false;
};

// Environment and Security as a failed start-up check leaves them.
void ApplyStartupCommands(CommandStates& states, OpenCommands commands);

// The restricted state after any failed start-up check: nexus, Tools and Reports shut.
void ApplyRestrictedState(CommandStates& states);

// The signed-in record's rights, in their order: the four menus, then everything for the
// administrator, or the six administrator commands shut and each right applied for a user.
void ApplyUserRights(CommandStates& states, const UserRec& user);

}  // namespace shell
