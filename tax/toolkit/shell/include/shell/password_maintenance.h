// The user and password maintenance form's logic ("Password Maintenance"), driven without a
// display: the state of every control, and the handlers of the list, the boxes, the options and
// check boxes, New, Cancel, Save, Delete and closing. It works on UserRecs and the password file:
// each save and delete rewrites the file and reloads the table.
//
// A displayed user's password boxes stay empty (only a hash is stored); typing into the password
// box marks the password changed, and only then is a new hash stored. A save or delete whose
// write fails leaves the table as it was before, so that the form can try again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/form_host.h"
#include "shell/sign_in.h"
#include "shell/status.h"
#include "shell/main_window_layout.h"

namespace shell {

inline constexpr const char* kMaintenanceTitle = "Password Maintenance";
inline constexpr int16_t kModePasswordMaintenance = 104;

struct Toggle {
  bool on = false;
  bool enabled = true;
};

enum class MaintenanceBox { none, user_name, password, confirmation };

enum class MaintenanceCheck { use_passwords, product_conversion, load_files, update_files, domica };

struct MaintenanceControls {
  std::vector<UserNameEntry> names;  // cbxUserNames, sorted
  int selected = -1;                 // the list position shown, -1 for none
  bool list_enabled = true;
  std::string user_name;
  std::string password;
  std::string confirmation;
  bool boxes_enabled = true;     // the three text boxes
  bool user_name_editable = false;  // only a new record's name can be typed
  Toggle administrator;          // obtnSysAdmin
  Toggle user;                   // obtnSysUser
  Toggle use_passwords;
  Toggle product_conversion;
  Toggle load_files;
  Toggle update_files;
  Toggle domica;
  bool save_enabled = false;     // btnSave and File > Save
  bool new_enabled = true;       // btnNew
  bool cancel_shown = false;     // btnCancelNew in place of btnNew; File > New reads "&Cancel"
  bool menu_new_enabled = true;
  bool delete_enabled = true;    // btnDelete and File > Delete
};

// The form's place: at the top of the screen, centred at 0.78 by 0.75 of a large display,
// otherwise the whole screen.
Rect MaintenancePlacement(bool large_display, int screen_width, int screen_height);

class PasswordMaintenance {
 public:
  // Boxes go to owner.
  PasswordMaintenance(FormHost& host, platform::HWND owner);

  void Load();
  void Activate();

  void SelectUser(int position);  // cbxUserNames_Click
  void EditUserName(const std::string& text);
  void EditPassword(const std::string& text);
  void EditConfirmation(const std::string& text);
  void ChooseAdministrator();
  void ChooseUser();
  void SetCheck(MaintenanceCheck check, bool on);

  void New();
  void CancelNew();
  void MenuNew();  // File > New or File > Cancel, by its caption
  // True when the record was stored and written.
  bool Save();
  void Delete();

  // Form_QueryUnload: false keeps the form open (a save asked for on closing failed).
  bool QueryClose();
  // Form_Unload.
  void Unload();

  const MaintenanceControls& controls() const { return c_; }
  // Where the last handler put the focus.
  MaintenanceBox focus() const { return focus_; }
  bool new_record_mode() const { return new_record_mode_; }
  bool password_changed() const { return password_changed_; }
  Status load_result() const { return load_result_; }

 private:
  int Ask(const std::string& text, int16_t style, const char* title);
  void ShowMessage(const char* title);
  void MarkChanged();
  void SetEditEnabled(bool enabled);
  void SetRightsEnabled(bool enabled);
  void LoadUserNames();
  void Display(int position);
  int16_t SelectedIndex() const;
  Status StoreUserRecord();
  void ReturnToBrowsing();

  FormHost& host_;
  ShellState& state_;
  platform::HWND owner_;
  MaintenanceControls c_;
  MaintenanceBox focus_ = MaintenanceBox::none;
  int16_t current_index_ = -1;
  int previous_list_index_ = -1;
  Status load_result_ = kSuccess;
  std::string load_message_;
  int16_t load_style_ = kStyleCritical;
  bool new_record_mode_ = false;
  bool password_changed_ = false;
};

}  // namespace shell
