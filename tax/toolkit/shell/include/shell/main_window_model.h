// The main window's logic without a display: its load (the start-up checks and the commands they
// leave open), its first activation (the start-up message, the sign-in or free use), the commands
// of the menus and toolbar, and what the forms it opens do to it when they close. Boxes go to the
// window in ShellState::MainWindow.
#pragma once

#include <cstdint>

#include "shell/command_states.h"
#include "shell/main_commands.h"
#include "shell/shell_state.h"
#include "shell/startup_checks.h"
#include "shell/toolbar_hover.h"

namespace shell {

// What the model does to the window on screen.
class MainWindowView {
 public:
  virtual ~MainWindowView() = default;
  virtual void SetPictureVisible(bool visible) = 0;  // pbxMDIMain
  virtual void SetToolbarVisible(bool visible) = 0;  // pbxToolBar
  virtual void SetBusy(bool busy) = 0;               // the hourglass pointer
  // Loads the form and shows it without waiting; false when it did not open.
  virtual bool OpenForm(const char* name) = 0;
  // Shows the sign-in dialog, modal to the whole program.
  virtual void ShowSignIn() = 0;
  virtual void ShowAbout() = 0;
  // Asks every open form to close through its own close handling; false when one stays open.
  virtual bool CloseForms() = 0;
  virtual void EndProgram() = 0;
  // The runnable commands or the hover labels changed.
  virtual void CommandsChanged() = 0;
  virtual void HoverChanged() = 0;
};

class MainWindowModel {
 public:
  MainWindowModel(ShellState& state, MainWindowView& view, CommandStates::FormAvailable form_available);

  // MDIForm_Load. A null screen skips the display check.
  void Load(const ScreenSize* screen);
  // MDIForm_Activate: only the first activation does anything.
  void Activate();

  // A menu item, a toolbar button or a mnemonic; a command that cannot run does nothing.
  void Run(Command command);

  // Exit: each open form is asked to close, then the reminder, then the end.
  void Exit();

  // The report form for one report kind (111, 112, 114, 126), as the report commands open it; no
  // command of the menus opens the detail audit report (126).
  void OpenReportForm(int16_t kind);

  // The sign-in dialog found this record: its rights open the commands and the picture shows.
  void SignedIn(const UserRec& user);

  // What a form the window opened does when it unloads: the toolbar and the picture show again.
  void ShowPictures();
  // The nexus form's unload also opens the nexus command again.
  void EnableNexusCommand();
  // The About window closed.
  void AboutClosed();

  const CommandStates& commands() const { return commands_; }
  const ToolbarHover& hover() const { return hover_; }
  void PointerOverButton(HoverLabel button, int x_twips, int y_twips);
  void PointerOverLabel(HoverLabel label);
  // TKCODE1.ResetToolbarHints; also the pointer over the toolbar, the picture or the window.
  void ResetToolbarHints();

  Status load_status() const { return load_status_; }
  bool unload_after_message() const { return unload_after_message_; }

 private:
  void OpenForm(const CommandEntry& entry);
  void ShowStartupMessage();

  ShellState& state_;
  MainWindowView& view_;
  CommandStates commands_;
  ToolbarHover hover_;
  Status load_status_ = kSuccess;
  bool unload_after_message_ = false;
};

}  // namespace shell
