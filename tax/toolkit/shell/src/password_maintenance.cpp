#include "shell/password_maintenance.h"

#include <cerrno>
#include <cmath>

#include "platform/window.h"
#include "shell/runtime_error.h"
#include "shell/password_file.h"
#include "shell/user_lookup.h"

namespace shell {
namespace {

constexpr int16_t kStyleOkCancelQuestion = 33;
constexpr int16_t kStyleYesNo = 4;

bool IsOn(int16_t value) { return value != 0; }
int16_t Value(bool on) { return on ? 1 : 0; }

}  // namespace

Rect MaintenancePlacement(bool large_display, int screen_width, int screen_height) {
  if (!large_display) return {0, 0, screen_width, screen_height};
  const int width = static_cast<int>(std::lround(screen_width * 0.78));
  const int height = static_cast<int>(std::lround(screen_height * 0.75));
  return {(screen_width - width) / 2, 0, width, height};
}

PasswordMaintenance::PasswordMaintenance(FormHost& host, platform::HWND owner)
    : host_(host), state_(host.state()), owner_(owner) {}

int PasswordMaintenance::Ask(const std::string& text, int16_t style, const char* title) {
  state_.MessageAnswer = platform::message_box(owner_, text, title, static_cast<unsigned>(style));
  return state_.MessageAnswer;
}

void PasswordMaintenance::ShowMessage(const char* title) { Ask(state_.ErrorMessage, state_.MessageStyle, title); }

void PasswordMaintenance::MarkChanged() {
  state_.RecordChanged = true;
  c_.save_enabled = true;
}

void PasswordMaintenance::SetEditEnabled(bool enabled) {
  c_.boxes_enabled = enabled;
  for (Toggle* t : {&c_.administrator, &c_.user, &c_.use_passwords, &c_.domica, &c_.load_files, &c_.update_files,
                    &c_.product_conversion}) {
    t->enabled = enabled;
  }
}

void PasswordMaintenance::SetRightsEnabled(bool enabled) {
  c_.use_passwords.enabled = !enabled;
  for (Toggle* t : {&c_.domica, &c_.load_files, &c_.update_files, &c_.product_conversion}) t->enabled = enabled;
}

void PasswordMaintenance::Load() {
  new_record_mode_ = false;
  c_.save_enabled = false;
  load_result_ = LoadPasswordFile(state_);
  if (FindUser(state_, "", 0, "") < 0) {
    New();
    c_.administrator = {true, true};
    c_.user.enabled = false;
    SetRightsEnabled(false);
    c_.new_enabled = false;
    c_.delete_enabled = false;
    state_.ErrorMessage = std::string("Unable to find required Toolkit administrator record in password file. ") +
                          kCrLf + "You must add a Toolkit administrator record before adding user records." + kCrLf +
                          "You should then restart the Toolkit.";
    state_.MessageStyle = kStyleInformation;
    c_.save_enabled = true;
    load_result_ = kFailure;
  } else if (load_result_ == kSuccess) {
    LoadUserNames();
  }
  // Shown at each activation, whatever later messages the form leaves in the shared variables.
  load_message_ = state_.ErrorMessage;
  load_style_ = state_.MessageStyle;
  state_.FormMode = kModePasswordMaintenance;
  state_.LoadingControls = false;
  state_.RecordChanged = false;
}

void PasswordMaintenance::Activate() {
  if (load_result_ != kFailure) return;
  state_.MessageAnswer = platform::message_box(owner_, load_message_, kMaintenanceTitle,
                                               static_cast<unsigned>(load_style_));
}

void PasswordMaintenance::LoadUserNames() {
  state_.LoadingControls = true;
  c_.names = SortedUserNames(state_);
  c_.selected = -1;
  state_.LoadingControls = false;
  if (!c_.names.empty()) Display(0);
}

int16_t PasswordMaintenance::SelectedIndex() const {
  if (c_.selected < 0 || c_.selected >= static_cast<int>(c_.names.size())) return -1;
  return c_.names[static_cast<std::size_t>(c_.selected)].index;
}

void PasswordMaintenance::SelectUser(int position) {
  if (position < 0 || position >= static_cast<int>(c_.names.size())) return;
  Display(position);
}

void PasswordMaintenance::Display(int position) {
  if (state_.LoadingControls) return;
  if (state_.RecordChanged) {
    const int answer = Ask(std::string("The current record has changed. ") + kCrLf + "Do you want to save the changes ?",
                           kStyleYesNoQuestion, kMaintenanceTitle);
    if (answer == platform::IDYES) {
      // Back to the record being edited, so that it can be saved.
      state_.LoadingControls = true;
      c_.selected = previous_list_index_;
      state_.LoadingControls = false;
      return;
    }
    state_.RecordChanged = false;
  }
  state_.LoadingControls = true;
  previous_list_index_ = position;
  c_.selected = position;
  current_index_ = c_.names[static_cast<std::size_t>(position)].index;
  const UserRec& record = state_.UserRecs[static_cast<std::size_t>(current_index_)];
  c_.user_name = std::string(trim_blanks(record.UserName.view()));
  // No stored password exists to show.
  c_.password.clear();
  c_.confirmation.clear();
  if (record.IsAdministrator != 0) {
    c_.administrator = {true, true};
    c_.user = {false, false};
    c_.use_passwords = {record.UsePasswords == 1, true};
    SetRightsEnabled(false);
  } else if (record.IsUser != 0) {
    c_.user = {true, true};
    c_.administrator = {false, false};
    c_.use_passwords.enabled = false;
    SetRightsEnabled(true);
  }
  password_changed_ = false;
  c_.load_files.on = IsOn(record.Rights[1]);
  c_.update_files.on = IsOn(record.Rights[2]);
  c_.domica.on = IsOn(record.Rights[3]);
  c_.product_conversion.on = IsOn(record.Rights[0]);
  state_.LoadingControls = false;
}

void PasswordMaintenance::EditUserName(const std::string& text) {
  if (state_.LoadingControls || !new_record_mode_) return;
  c_.user_name = text;
  MarkChanged();
}

void PasswordMaintenance::EditPassword(const std::string& text) {
  if (state_.LoadingControls) return;
  c_.password = text;
  MarkChanged();
  password_changed_ = true;
}

void PasswordMaintenance::EditConfirmation(const std::string& text) { c_.confirmation = text; }

void PasswordMaintenance::ChooseAdministrator() {
  if (state_.LoadingControls || !c_.administrator.enabled) return;
  c_.administrator.on = true;
  c_.user.on = false;
  MarkChanged();
}

void PasswordMaintenance::ChooseUser() {
  if (state_.LoadingControls || !c_.user.enabled) return;
  c_.user.on = true;
  c_.administrator.on = false;
  MarkChanged();
}

void PasswordMaintenance::SetCheck(MaintenanceCheck check, bool on) {
  if (state_.LoadingControls) return;
  Toggle* toggle = nullptr;
  switch (check) {
    case MaintenanceCheck::use_passwords: toggle = &c_.use_passwords; break;
    case MaintenanceCheck::product_conversion: toggle = &c_.product_conversion; break;
    case MaintenanceCheck::load_files: toggle = &c_.load_files; break;
    case MaintenanceCheck::update_files: toggle = &c_.update_files; break;
    case MaintenanceCheck::domica: toggle = &c_.domica; break;
  }
  if (!toggle->enabled) return;
  toggle->on = on;
  MarkChanged();
}

void PasswordMaintenance::New() {
  c_.list_enabled = false;
  c_.cancel_shown = true;
  c_.menu_new_enabled = true;
  c_.delete_enabled = false;
  c_.selected = -1;
  c_.user_name.clear();
  c_.password.clear();
  c_.confirmation.clear();
  for (Toggle* t : {&c_.use_passwords, &c_.product_conversion, &c_.load_files, &c_.update_files, &c_.domica}) {
    t->on = false;
  }
  SetEditEnabled(true);
  if (FindUser(state_, "", 0, "") < 0) {
    c_.administrator = {true, true};
    c_.user = {false, false};
    SetRightsEnabled(false);
  } else {
    c_.administrator = {false, false};
    c_.user = {true, true};
    SetRightsEnabled(true);
  }
  // Clearing the boxes and choosing the type run their change handlers.
  MarkChanged();
  focus_ = MaintenanceBox::user_name;
  new_record_mode_ = true;
  c_.user_name_editable = true;
}

void PasswordMaintenance::ReturnToBrowsing() {
  new_record_mode_ = false;
  c_.user_name_editable = false;
  c_.cancel_shown = false;
  c_.new_enabled = true;
  c_.menu_new_enabled = true;
  c_.list_enabled = true;
}

void PasswordMaintenance::CancelNew() {
  if (Ask("Are you sure you want to cancel this new record ?", kStyleYesNoQuestion, kMaintenanceTitle) !=
      platform::IDYES) {
    return;
  }
  state_.RecordChanged = false;
  ReturnToBrowsing();
  c_.save_enabled = false;
  if (!c_.names.empty()) {
    c_.delete_enabled = true;
    LoadUserNames();
    return;
  }
  c_.delete_enabled = false;
  c_.user_name.clear();
  c_.password.clear();
  c_.confirmation.clear();
  SetEditEnabled(false);
}

void PasswordMaintenance::MenuNew() {
  if (c_.cancel_shown) {
    CancelNew();
  } else {
    New();
  }
}

Status PasswordMaintenance::StoreUserRecord() {
  auto refuse = [this](const char* message, MaintenanceBox focus) {
    state_.ErrorMessage = message;
    state_.MessageStyle = kStyleInformation;
    focus_ = focus;
    return kFailure;
  };
  if (c_.user_name.empty()) return refuse("User name can not be empty.", MaintenanceBox::user_name);
  if (new_record_mode_ && FindUser(state_, c_.user_name, 0, "") >= 0) {
    return refuse("This user name already exists.", MaintenanceBox::user_name);
  }
  if (new_record_mode_ && !c_.administrator.on && !c_.user.on) {
    return refuse("You must specify a user type.", MaintenanceBox::none);
  }
  std::string hash;
  if (new_record_mode_ || password_changed_) {
    if (c_.password.empty()) return refuse("Password can not be empty.", MaintenanceBox::password);
    if (c_.confirmation.empty()) return refuse("You must confirm the password.", MaintenanceBox::confirmation);
    if (c_.password != c_.confirmation) {
      return refuse("Entered password and confirmed password are not the same.", MaintenanceBox::confirmation);
    }
    std::optional<std::string> made = HashPassword(c_.password);
    if (!made) {
      state_.ErrorMessage = "Toolkit ERROR: " + RuntimeErrorTextFromErrno(ENOMEM);
      state_.MessageStyle = kStyleCritical;
      return kFailure;
    }
    hash = std::move(*made);
  }

  std::vector<UserRec>& table = state_.UserRecs;
  if (new_record_mode_) {
    if (!(table.size() == 1 && !table[0].UserName.after_blanks())) table.emplace_back();
    current_index_ = static_cast<int16_t>(table.size() - 1);
  } else {
    current_index_ = SelectedIndex();
    if (current_index_ < 0) return refuse("User name can not be empty.", MaintenanceBox::user_name);
  }
  UserRec& record = table[static_cast<std::size_t>(current_index_)];
  record.InUse = 1;
  record.IsAdministrator = c_.administrator.on ? -1 : 0;
  record.UsePasswords = record.IsAdministrator == -1 ? Value(c_.use_passwords.on) : 0;
  record.IsUser = c_.user.on ? -1 : 0;
  record.UserName = c_.user_name;
  if (!hash.empty()) record.PasswordHash = std::move(hash);
  record.Rights[1] = Value(c_.load_files.on);
  record.Rights[2] = Value(c_.update_files.on);
  record.Rights[3] = Value(c_.domica.on);
  record.Rights[0] = Value(c_.product_conversion.on);
  record.Rights[4] = 0;
  c_.cancel_shown = false;
  c_.new_enabled = true;
  return kSuccess;
}

bool PasswordMaintenance::Save() {
  focus_ = MaintenanceBox::none;
  const std::vector<UserRec> before = state_.UserRecs;
  const MaintenanceControls controls_before = c_;
  if (StoreUserRecord() != kSuccess) {
    ShowMessage(kMaintenanceTitle);
    c_.list_enabled = !new_record_mode_;
    return false;
  }
  if (WritePasswordFile(state_) != kSuccess) {
    state_.UserRecs = before;
    c_ = controls_before;
    ShowMessage(kMaintenanceTitle);
    c_.list_enabled = !new_record_mode_;
    return false;
  }
  Ask("Profile record saved.", kStyleInformation, kProgramTitle);
  if (LoadPasswordFile(state_) != kSuccess) {
    ShowMessage(kMaintenanceTitle);
    return true;
  }
  ReturnToBrowsing();
  c_.save_enabled = false;
  c_.delete_enabled = true;
  c_.confirmation.clear();
  LoadUserNames();
  return true;
}

void PasswordMaintenance::Delete() {
  const int16_t index = SelectedIndex();
  if (index < 0) return;
  UserRec& record = state_.UserRecs[static_cast<std::size_t>(index)];
  const bool administrator = record.IsAdministrator != 0;
  state_.MessageStyle = kStyleOkCancelQuestion;
  if (administrator) {
    state_.ErrorMessage = std::string("You are about to delete the Toolkit administrator record.") + kCrLf +
                          "This will also delete all other user profile records and" + kCrLf +
                          "close the Toolkit. " + kCrLf + "Are you sure you want to continue?";
  } else {
    state_.ErrorMessage = "Are you sure you want to delete user:  " + record.UserName.str();
  }
  if (Ask(state_.ErrorMessage, state_.MessageStyle, kMaintenanceTitle) != platform::IDOK) return;

  const std::vector<UserRec> before = state_.UserRecs;
  record.InUse = 0;
  if (administrator) {
    for (UserRec& user : state_.UserRecs) user.InUse = 0;
  }
  if (WritePasswordFile(state_) != kSuccess) {
    state_.UserRecs = before;
    ShowMessage(kMaintenanceTitle);
    return;
  }
  Ask("Profile record deleted.", kStyleInformation, kMaintenanceTitle);
  if (administrator) {
    host_.RequestExit();
    return;
  }
  if (LoadPasswordFile(state_) != kSuccess) {
    ShowMessage(kMaintenanceTitle);
    return;
  }
  LoadUserNames();
}

bool PasswordMaintenance::QueryClose() {
  if (!state_.RecordChanged) return true;
  const int answer = Ask(std::string("The current record has changed.") + kCrLf +
                             "Save changes before exiting application ?",
                         kStyleYesNo, kMaintenanceTitle);
  if (answer != platform::IDYES) return true;
  // The user asked for the record to be kept: a save that fails keeps the form open.
  return Save();
}

void PasswordMaintenance::Unload() {
  state_.RecordChanged = false;
  state_.UserRecs.clear();
  host_.ShowMainPictures();
  state_.FormMode = kModeMainWindow;
}

}  // namespace shell
