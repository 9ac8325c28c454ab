/*
 * Decides which menu commands may run, from one enabled flag per command, the pending sign-in and
 * the availability of forms. The Apply functions only set flags, from the startup choice, the
 * restricted state or a user's rights; runnable then combines the flags with the other conditions
 * on each query.
 */
#include "shell/command_states.h"

namespace shell {
namespace {

std::size_t Index(Command command) { return static_cast<std::size_t>(command); }

}  // namespace

CommandStates::CommandStates(FormAvailable form_available) : form_available_(std::move(form_available)) {
  enabled_.fill(true);
}

void CommandStates::set_enabled(Command command, bool enabled) { enabled_[Index(command)] = enabled; }

bool CommandStates::enabled_flag(Command command) const { return enabled_[Index(command)]; }

bool CommandStates::runnable(Command command) const {
  // While the sign-in is pending only Exit and File pass here, and they still have to pass the
  // checks below.
  if (sign_in_pending_ && command != Command::Exit && command != Command::File) return false;
  const CommandEntry& entry = CommandOf(command);
  // With no form_available_ callback set, a command that opens a form is refused.
  if (entry.action == CommandAction::open_form && !(form_available_ && form_available_(entry.form))) return false;
  // A command needs its own flag and that of every parent: switching off one menu stops all
  // commands below it without touching their flags. The walk ends at Command::None, whose flag is
  // not read.
  for (Command c = command; c != Command::None; c = CommandOf(c).parent) {
    if (!enabled_[Index(c)]) return false;
  }
  return true;
}

void ApplyStartupCommands(CommandStates& states, OpenCommands commands) {
  switch (commands) {
    case OpenCommands::environment_only:
      states.set_enabled(Command::Environment, true);
      states.set_enabled(Command::Security, false);
      break;
    case OpenCommands::security_only:
      states.set_enabled(Command::Environment, false);
      states.set_enabled(Command::Security, true);
      break;
    case OpenCommands::unchanged:
      break;
  }
}

void ApplyRestrictedState(CommandStates& states) {
  states.set_enabled(Command::Domica, false);
  states.set_enabled(Command::Tools, false);
  states.set_enabled(Command::Reports, false);
}

void ApplyUserRights(CommandStates& states, const UserRec& user) {
  for (Command menu : {Command::Tools, Command::Reports, Command::File, Command::Help}) states.set_enabled(menu, true);
  if (user.IsAdministrator != 0) {
    for (Command command : {Command::Environment, Command::Security, Command::Domica, Command::LoadFiles,
                            Command::ProdConv}) {
      states.set_enabled(command, true);
    }
    // The return keeps an administrator away from the Rights checks below.
    return;
  }
  for (Command command : {Command::Security, Command::Environment, Command::Domica}) {
    states.set_enabled(command, false);
  }
  states.set_enabled(Command::LoadFiles, user.Rights[1] == 1);
  states.set_enabled(Command::UpdateFiles, user.Rights[2] == 1);
  states.set_enabled(Command::Domica, user.Rights[3] == 1);
  states.set_enabled(Command::ProdConv, user.Rights[0] == 1);
}

}  // namespace shell
