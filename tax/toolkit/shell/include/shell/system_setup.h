// The environment setup form's logic ("System Setup"), driven without a display: the INI settings
// of the tax, KEVA, Postiva and Orbilevy systems, one system at a time, as a table of keys that
// the user picks, edits, applies and saves into the system's INI file in the Windows directory.
//
// A path value is tested as a directory (and offered to be created); there are no drives, so a
// path is on a valid "drive" when it is absolute. Values that would break the file's lines
// (control characters) are refused when applied. A save that fails keeps the form's values and
// leaves the keys not yet written as they were in the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/form_host.h"
#include "shell/main_window_layout.h"
#include "shell/status.h"

namespace shell {

inline constexpr const char* kSetupTitle = "System Setup";
inline constexpr int16_t kModeSystemSetup = 103;

enum class SetupSystem : int { tax = 0, keva = 1, postiva = 2, orbilevy = 3 };

// What the value box's picker offers for a key.
enum class ValueKind : int16_t { path = 0, language = 1, country = 2 };

struct EnvVariableEntry {
  ValueKind kind = ValueKind::path;
  std::string ini_file;
  std::string section;  // as it will be written
  std::string key;
  std::string value;
};

struct SetupControls {
  SetupSystem system = SetupSystem::tax;  // the chosen option button
  std::string system_name;                // lblDSystemName
  std::vector<std::string> lines;         // lstEnvVars: key = value
  int selected = -1;                      // lstEnvVars' selected line
  std::string value;                      // tbxEnterValue
  bool value_enabled = true;
  std::string key_name;                   // lblDEnvVar
  std::string add_update_caption = "Add";
  bool add_update_enabled = true;
  bool save_enabled = false;       // btnSave
  bool menu_save_enabled = false;  // mnuFileOptSave
  bool bt_share_shown = false;     // lstBTShare, level with line bt_share_line
  int bt_share_line = -1;
  int bt_share_selected = -1;      // 0 TRUE, 1 FALSE
  ValueKind picker = ValueKind::path;  // the fraSelect frame in front
  bool picker_shown = true;
  std::vector<std::string> countries;  // lstCntry: code, blank, name
  int country_selected = -1;
  std::vector<std::string> languages;  // lstLanguage
  int language_selected = -1;
};

struct Country {
  std::string code;
  std::string name;
};

// The country list file's countries and distinct languages (ascending); a missing or unreadable
// file gives two empty tables.
struct CountryTables {
  std::vector<Country> countries;
  std::vector<std::string> languages;
};
CountryTables LoadCountryFile(const std::string& path);

// The form's place: at the top, centred at 0.78 by 0.77 of a large display, else the whole screen.
Rect SetupPlacement(bool large_display, int screen_width, int screen_height);

class SystemSetup {
 public:
  // Boxes go to owner.
  SystemSetup(FormHost& host, platform::HWND owner);

  void Load();      // Form_Load
  void Activate();  // Form_Activate

  // An option button: loads the system, asking first about unsaved changes. False when the
  // answer Yes led to a save that failed: the old system stays loaded.
  bool ChooseSystem(SetupSystem system);
  void ChooseKey(int line);                   // lstEnvVars_Click
  void EditValue(const std::string& text);    // typing in the value box
  void AddUpdate();                           // btnAddUpdate_Click
  void ChooseBtShare(bool true_value);        // lstBTShare_Click
  void PickPath(const std::string& path);     // the path picker's Select
  void SelectLanguage(int line);
  void PickLanguage();                        // lstLanguage_DblClick, btnLanguage_Click
  void SelectCountry(int line);
  void PickCountry();                         // lstCntry_DblClick, btnSelectCntry_Click
  // btnSave_Click: true when every key was written.
  bool Save();

  // Form_QueryUnload: false keeps the form open.
  bool QueryClose();
  void Unload();  // Form_Unload

  const SetupControls& controls() const { return c_; }
  const std::vector<EnvVariableEntry>& entries() const { return entries_; }
  bool value_edited() const { return value_edited_; }
  bool value_focused() const { return value_focused_; }

 private:
  int Ask(const std::string& text, int16_t style);
  void ShowMessage();
  void LoadSystemVariables(SetupSystem system);
  void FillList();
  void StoreValue(int index, const std::string& value);
  Status WriteEnvVariables();

  FormHost& host_;
  ShellState& state_;
  platform::HWND owner_;
  SetupControls c_;
  std::vector<EnvVariableEntry> entries_;
  CountryTables countries_;
  int selected_index_ = -1;  // SelectedIndex: the key last chosen for editing
  bool value_edited_ = false;
  bool value_focused_ = false;
};

}  // namespace shell
