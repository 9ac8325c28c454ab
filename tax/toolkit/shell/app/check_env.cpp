/*
 * Prints the start-up checks' result as plain text and turns it into an exit code. The checks run
 * once on the shared shell state; the outcome they return gives the status and the commands, while
 * a failure's message is read from that state afterwards.
 */
#include "check_env.h"

#include <string>

#include "platform/ini.h"
#include "shell/startup_checks.h"

namespace toolkit_app {
namespace {

// The message's lines as a terminal shows them.
std::string TerminalLines(const std::string& text) {
  std::string lines;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops a carriage return only when a line feed follows, so "a\r\nb\r" becomes "a\nb\r"; the
    // length test comes first because a final one has no next character.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  return lines;
}

const char* CommandsText(shell::OpenCommands commands) {
  switch (commands) {
    case shell::OpenCommands::environment_only: return "Environment enabled, Security disabled";
    case shell::OpenCommands::security_only: return "Environment disabled, Security enabled";
    case shell::OpenCommands::unchanged: break;
  }
  return "as designed";
}

}  // namespace

int CheckEnvironment(std::FILE* out) {
  shell::ShellState& state = shell::SharedState();
  // A terminal has no display to measure, so the display check does not run.
  const shell::StartupOutcome outcome = shell::RunStartupChecks(state, nullptr);
  std::fprintf(out, "Windows directory %s\n", platform::windows_directory().c_str());
  std::fprintf(out, "LoadStatus %d\n", outcome.LoadStatus);
  if (outcome.LoadStatus != shell::kSuccess) {
    std::fprintf(out, "ErrorMessage\n%s\n", TerminalLines(state.ErrorMessage).c_str());
  }
  std::fprintf(out, "Commands %s\n", CommandsText(outcome.commands));
  return outcome.LoadStatus == shell::kSuccess ? 0 : 1;
}

}  // namespace toolkit_app
