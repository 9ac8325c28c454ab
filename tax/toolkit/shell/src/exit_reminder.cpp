/*
 * Builds and shows the reminder, given at exit, that updated files still have to be brought to the
 * tax product's directory. ExitReminder uses the two update flags of the shared state and compares
 * the QLTOUT and TOOLKITOUT directories; ShowExitReminder displays its text, if there is one.
 */
#include "shell/exit_reminder.h"

#include <filesystem>

#include "platform/window.h"
#include "shell/env_variable.h"
#include "shell/status.h"

namespace shell {
namespace {

void ReadDirectory(ShellState& state, const char* section, const char* key, std::string& value) {
  // A failed read is told at once, and the caller goes on with whatever value holds.
  if (GetEnvVariable(state, section, key, value, "QLTTAX.INI") != kSuccess) {
    platform::message_box(state.MainWindow, state.ErrorMessage, kProgramTitle,
                          static_cast<unsigned>(state.MessageStyle));
  }
}

// A path's last component as a directory listing gives it; empty when nothing is there.
std::string ListedName(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) return {};
  std::filesystem::path p = std::filesystem::path(path).lexically_normal();
  // A path that ends in a slash has an empty file name: "/tax/out/" first becomes "/tax/out",
  // which then yields "out".
  if (!p.has_filename()) p = p.parent_path();
  return p.filename().string();
}

// Two names of one directory (a link, a trailing slash, "a/../b") are the same directory.
bool SameDirectory(const std::string& a, const std::string& b) {
  std::error_code error;
  // An empty path or a failed comparison counts as different, so the reminder is still given when
  // a directory is unknown.
  return !a.empty() && !b.empty() && std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

std::optional<std::string> ExitReminder(ShellState& state) {
  const bool nexus = state.NexusFilesUpdated == 1;
  const bool prod_conv = state.ProdConvFilesUpdated == 1;
  if (!nexus && !prod_conv) return std::nullopt;
  std::string qltout;
  std::string toolkitout;
  ReadDirectory(state, "qlttax", "QLTOUT", qltout);
  ReadDirectory(state, "toolkit", "TOOLKITOUT", toolkitout);
  // When both settings name one directory, the updated files are already where they belong.
  if (SameDirectory(qltout, toolkitout)) return std::nullopt;

  std::string text = "The ";
  if (nexus) text += "Domica ";
  if (prod_conv) {
    if (nexus) text += "and ";
    text += "Product code conversion ";
  }
  text += std::string(" files were updated.") + kCrLf + " Please be sure to update the files in the " +
          kTaxProductName + " " + ListedName(qltout) + " directory.";
  return text;
}

void ShowExitReminder(ShellState& state) {
  std::optional<std::string> reminder = ExitReminder(state);
  if (!reminder) return;
  state.ErrorMessage = *reminder;
  platform::message_box(state.MainWindow, state.ErrorMessage, kProgramTitle, platform::MB_ICONINFORMATION);
}

}  // namespace shell
