#include "shell/main_window_model.h"

#include "platform/window.h"
#include "shell/exit_reminder.h"
#include "shell/help_topics.h"
#include "shell/status.h"
#include "shell/user_lookup.h"
#include "shell/version_text.h"

namespace shell {

MainWindowModel::MainWindowModel(ShellState& state, MainWindowView& view,
                                 CommandStates::FormAvailable form_available)
    : state_(state), view_(view), commands_(std::move(form_available)) {}

void MainWindowModel::Load(const ScreenSize* screen) {
  view_.SetPictureVisible(false);
  const StartupOutcome outcome = RunStartupChecks(state_, screen);
  load_status_ = outcome.LoadStatus;
  unload_after_message_ = outcome.UnloadAfterMessage;
  ApplyStartupCommands(commands_, outcome.commands);
  view_.CommandsChanged();
}

void MainWindowModel::ShowStartupMessage() {
  platform::message_box(state_.MainWindow, state_.ErrorMessage, kProgramTitle,
                        static_cast<unsigned>(state_.MessageStyle));
}

void MainWindowModel::Activate() {
  if (state_.MainWindowActivated) return;
  state_.MainWindowActivated = true;
  if (load_status_ != kSuccess) {
    view_.SetPictureVisible(true);
    ApplyRestrictedState(commands_);
    view_.CommandsChanged();
    ShowStartupMessage();
    if (unload_after_message_) view_.EndProgram();
    return;
  }
  const int16_t administrator = FindUser(state_, "", 0, "");
  if (administrator < 0) {
    ShowStartupMessage();
    return;
  }
  const UserRec& record = state_.UserRecs[static_cast<std::size_t>(administrator)];
  if (record.UsePasswords == 1 && record.IsAdministrator != 0) {
    // Nothing but Exit may start before the sign-in succeeds.
    commands_.set_sign_in_pending(true);
    view_.CommandsChanged();
    view_.ShowSignIn();
    return;
  }
  if (state_.FormMode == kModeMainWindow) view_.SetPictureVisible(true);
}

void MainWindowModel::SignedIn(const UserRec& user) {
  ApplyUserRights(commands_, user);
  commands_.set_sign_in_pending(false);
  view_.CommandsChanged();
  view_.SetPictureVisible(true);
}

void MainWindowModel::Run(Command command) {
  if (!commands_.runnable(command)) return;
  const CommandEntry& entry = CommandOf(command);
  switch (entry.action) {
    case CommandAction::submenu:
      return;
    case CommandAction::open_form:
      OpenForm(entry);
      return;
    case CommandAction::exit:
      Exit();
      return;
    case CommandAction::help_topics:
      ResetToolbarHints();
      ShowHelpTopics(state_);
      return;
    case CommandAction::version_text:
      ShowVersionText(state_, *VersionLibraryOf(command));
      return;
    case CommandAction::about:
      ResetToolbarHints();
      view_.ShowAbout();
      if (state_.FormMode == kModeMainWindow) view_.SetPictureVisible(false);
      return;
  }
}

void MainWindowModel::OpenForm(const CommandEntry& entry) {
  ResetToolbarHints();
  view_.SetBusy(true);
  if (entry.mode != kModeUnchanged) state_.FormMode = entry.mode;
  // A form whose load failed has reported it; the window stays as it was.
  if (view_.OpenForm(entry.form)) {
    view_.SetPictureVisible(false);
    view_.SetToolbarVisible(false);
    if (entry.id == Command::Domica) {
      commands_.set_enabled(Command::Domica, false);
      view_.CommandsChanged();
    }
  }
  view_.SetBusy(false);
}

void MainWindowModel::OpenReportForm(int16_t kind) {
  OpenForm({Command::None, kReportsForm, "", Command::None, CommandAction::open_form, kReportsForm, kind});
}

void MainWindowModel::Exit() {
  // Each open form asks about its own unsaved changes first; a form that stays open keeps the
  // program running. The reminder comes after, since closing a form may save records.
  if (!view_.CloseForms()) return;
  ShowExitReminder(state_);
  view_.EndProgram();
}

void MainWindowModel::ShowPictures() {
  view_.SetToolbarVisible(true);
  view_.SetPictureVisible(true);
}

void MainWindowModel::EnableNexusCommand() {
  commands_.set_enabled(Command::Domica, true);
  view_.CommandsChanged();
}

void MainWindowModel::AboutClosed() {
  if (state_.FormMode == kModeMainWindow) view_.SetPictureVisible(true);
}

void MainWindowModel::PointerOverButton(HoverLabel button, int x_twips, int y_twips) {
  hover_.OverButton(button, x_twips, y_twips);
  view_.HoverChanged();
}

void MainWindowModel::PointerOverLabel(HoverLabel label) {
  hover_.OverLabel(label);
  view_.HoverChanged();
}

void MainWindowModel::ResetToolbarHints() {
  hover_.Reset();
  view_.HoverChanged();
}

}  // namespace shell
