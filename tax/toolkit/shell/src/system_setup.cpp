/*
 * Drives the setup window in which the user edits the INI variables of one system at a time. Load
 * or ChooseSystem reads the values into entries_, ChooseKey shows one of them, AddUpdate or
 * ChooseBtShare changes it in memory, and Save writes the entire set back. Two flags guard unsaved
 * work: value_edited_ covers text typed but not yet taken over, RecordChanged covers entries not
 * yet written to the file. LoadingControls is raised while the code itself fills controls, so that
 * the handlers don't mistake this for user input. Load has to run first, since the other steps
 * work on the entries it builds.
 */
#include "shell/system_setup.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <strings.h>

#include "platform/ini.h"
#include "platform/window.h"
#include "shell/runtime_error.h"
#include "shell/fixed_text.h"
#include "shell/text_file.h"

namespace shell {
namespace {

constexpr int16_t kStyleYesNoCancelQuestion = 35;
// The profile call's buffer of 255 characters: values of up to 254.
constexpr uint32_t kValueBufferSize = 255;

// One variable of a system; kind decides which picker is shown and whether AddUpdate checks the
// value as a path.
struct KeyOfSystem {
  const char* key;
  ValueKind kind;
  bool toolkit_section;  // the tax system's TOOLKIT section instead of its main one
};

struct SystemDefinition {
  const char* title;  // lblDSystemName
  const char* ini_file;
  const char* section;
  std::vector<KeyOfSystem> keys;
};

const SystemDefinition& DefinitionOf(SetupSystem system) {
  using K = ValueKind;
  // Indexed by the value of SetupSystem, so the order here must follow the enum. The order of the
  // keys is also the order of the lines in the window, and an index into one is an index into the
  // other.
  static const SystemDefinition kSystems[] = {
      {kTaxProductName, "QLTTAX.INI", "QLTTAX",
       {{"QLTIN", K::path, false},
        {"QLTOUT", K::path, false},
        {"QLTTEMP", K::path, false},
        {"QLTAUDIT", K::path, false},
        {"TOOLKITOUT", K::path, true},
        {"TOOLKITEXE", K::path, true},
        {"BT_SHARE", K::path, false}}},
      {"KEVA System", "QLTKEVA.INI", "QLTKEVA",
       {{"KEVAIN", K::path, false},
        {"KEVAOUT", K::path, false},
        {"KEVAFRONT", K::path, false},
        {"KEVATEMP", K::path, false},
        {"BT_SHARE", K::path, false}}},
      {"Postiva System", "QLTZIP.INI", "QLTZIP",
       {{"ZIPIN", K::path, false}, {"ZIPOUT", K::path, false}, {"ZIPTEMP", K::path, false}, {"BT_SHARE", K::path, false}}},
      {"Orbilevy System", "LEVRANT.INI", "ORBILEVY",
       {{"OLAUDIT", K::path, false},
        {"OLDB", K::path, false},
        {"OLIN", K::path, false},
        {"OLOUT", K::path, false},
        {"OLSYSTEM", K::path, false},
        {"OLTEMP", K::path, false},
        {"OL", K::path, false},
        {"OLLANG", K::language, false},
        {"OLCOUNTRY", K::country, false}}},
  };
  return kSystems[static_cast<int>(system)];
}

constexpr const char* kToolkitSection = "TOOLKIT";
// Position of OLIN in the Orbilevy keys, counted from 0 after OLAUDIT and OLDB. A key inserted
// ahead of it must move this number too, or the country file is looked for under the wrong
// directory.
constexpr int kOlinEntry = 2;
constexpr const char* kBtShareKey = "BT_SHARE";

// The section names of an INI file, in file order; none when it is missing.
std::vector<std::string> SectionNames(const char* ini_file) {
  std::vector<char> buffer(4096);
  while (true) {
    const uint32_t size = static_cast<uint32_t>(buffer.size());
    const uint32_t length = platform::get_private_profile_section_names(buffer.data(), size, ini_file);
    // A length within two of the size means the list may have been cut short: 4094 returned for a
    // buffer of 4096 doubles it to 8192 and asks again.
    if (length + 2 < size) break;
    buffer.resize(buffer.size() * 2);
  }
  std::vector<std::string> names;
  // The names lie one after another, each ended by a NUL, and an empty name ends the list. The
  // step uses the name just stored, so it must follow the emplace_back.
  for (const char* name = buffer.data(); *name != '\0'; name += names.back().size() + 1) names.emplace_back(name);
  return names;
}

// The section as the file spells it, or the default when the file has none of that name.
std::string SpellingInFile(const std::vector<std::string>& sections, const char* name) {
  for (const std::string& section : sections) {
    if (strcasecmp(section.c_str(), name) == 0) return section;
  }
  return name;
}

// The default passed is empty, so a key that can't be found reads the same as one without a value.
std::string ReadValue(const EnvVariableEntry& entry) {
  char buffer[kValueBufferSize] = {};
  const uint32_t length = platform::get_private_profile_string(entry.section.c_str(), entry.key.c_str(), "", buffer,
                                                               kValueBufferSize, entry.ini_file.c_str());
  return length == 0 ? std::string() : std::string(buffer);
}

bool HoldsControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Where char is signed, bytes from 0x80 up would be negative and fall below 0x20; the cast
    // keeps accented letters in UTF-8 paths acceptable.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
  });
}

// Without drives, a path names a place on this machine only when it is absolute.
bool IsValidDrive(std::string_view path) { return !path.empty() && path.front() == '/'; }

bool IsBtShare(const EnvVariableEntry& entry) { return entry.key == kBtShareKey; }

// Matches the single letter only, so "TRUE" or "1" counts as false.
bool IsTrueChoice(const std::string& value) {
  return value == "Y" || value == "y" || value == "T" || value == "t";
}

}  // namespace

// Reads fixed columns, counted from 0. A row without a code or name adds no country but can still
// add its language. Countries keep the file order, languages are unique and sorted. A file that
// can't be read gives two empty tables, not an error.
CountryTables LoadCountryFile(const std::string& path) {
  CountryTables tables;
  std::vector<std::string> lines;
  if (ReadTextLines(path, lines) != 0) return tables;
  auto column = [](const std::string& line, std::size_t from, std::size_t width) {
    return from < line.size() ? std::string(trim_blanks(std::string_view(line).substr(from, width))) : std::string();
  };
  for (const std::string& line : lines) {
    Country country{column(line, 0, 2), column(line, 16, 52)};
    if (!country.code.empty() && !country.name.empty()) tables.countries.push_back(std::move(country));
    std::string language = column(line, 97, 3);
    if (!language.empty() &&
        std::find(tables.languages.begin(), tables.languages.end(), language) == tables.languages.end()) {
      tables.languages.push_back(std::move(language));
    }
  }
  std::sort(tables.languages.begin(), tables.languages.end());
  return tables;
}

// Fills a small display and takes about three quarters of a large one, centred across at the top.
// For 1024 by 768 this gives 799 by 591 with a left edge of 112, as the halved 225 is cut to a
// whole number.
Rect SetupPlacement(bool large_display, int screen_width, int screen_height) {
  if (!large_display) return {0, 0, screen_width, screen_height};
  const int width = static_cast<int>(std::lround(screen_width * 0.78));
  const int height = static_cast<int>(std::lround(screen_height * 0.77));
  return {(screen_width - width) / 2, 0, width, height};
}

SystemSetup::SystemSetup(FormHost& host, platform::HWND owner) : host_(host), state_(host.state()), owner_(owner) {}

// Also records the answer in the shared state. The text is passed in, so a question can be asked
// without replacing ErrorMessage.
int SystemSetup::Ask(const std::string& text, int16_t style) {
  state_.MessageAnswer = platform::message_box(owner_, text, kSetupTitle, static_cast<unsigned>(style));
  return state_.MessageAnswer;
}

void SystemSetup::ShowMessage() { Ask(state_.ErrorMessage, state_.MessageStyle); }

// The edit flag has to be cleared before ChooseKey, which would otherwise ask about an edit from
// an earlier use of the window. ErrorMessage is emptied so that Activate stays silent unless
// something sets it again.
void SystemSetup::Load() {
  state_.FormMode = kModeSystemSetup;
  c_ = SetupControls{};
  state_.ErrorMessage.clear();
  state_.MessageStyle = kStyleInformation;
  selected_index_ = -1;
  state_.RecordChanged = false;
  value_edited_ = false;
  LoadSystemVariables(SetupSystem::tax);
  ChooseKey(0);
  c_.add_update_caption = "&Update";
}

void SystemSetup::Activate() {
  if (!state_.LoadingControls && !state_.ErrorMessage.empty()) ShowMessage();
}

// Returns false when the user wanted to save and the write failed; the old system and its entries
// then stay in place. Any answer but Yes gives up the unsaved entries.
bool SystemSetup::ChooseSystem(SetupSystem system) {
  if (state_.LoadingControls) return true;
  if (state_.RecordChanged) {
    state_.ErrorMessage = std::string("The current INI file settings have changed and have not been saved.") + kCrLf +
                          "Save changes before loading a new INI file ?";
    state_.MessageStyle = kStyleYesNoQuestion;
    if (Ask(state_.ErrorMessage, state_.MessageStyle) == platform::IDYES) {
      if (!Save()) return false;
    } else {
      state_.RecordChanged = false;
      c_.save_enabled = false;
      c_.menu_save_enabled = false;
    }
  }
  c_.system = system;
  LoadSystemVariables(system);
  // The old system's key is gone with its table.
  state_.LoadingControls = true;
  // No key is chosen after a switch, so AddUpdate does nothing until ChooseKey has run.
  selected_index_ = -1;
  c_.key_name.clear();
  c_.value.clear();
  c_.bt_share_shown = false;
  value_edited_ = false;
  state_.LoadingControls = false;
  return true;
}

// Rebuilds entries_ for the system, reads each value and refills the list. Orbilevy also gets its
// country and language lists, from the file in its OLIN directory; with OLIN empty those lists and
// their selections stay as they are.
void SystemSetup::LoadSystemVariables(SetupSystem system) {
  entries_.clear();
  const SystemDefinition& definition = DefinitionOf(system);
  c_.system_name = definition.title;

  std::string main_section = definition.section;
  std::string toolkit_section = kToolkitSection;
  // The other systems take the section names as their file spells them, so later reads and writes
  // use that spelling; Orbilevy uses the names from the table.
  if (system != SetupSystem::orbilevy) {
    const std::vector<std::string> sections = SectionNames(definition.ini_file);
    main_section = SpellingInFile(sections, definition.section);
    toolkit_section = SpellingInFile(sections, kToolkitSection);
  }
  for (const KeyOfSystem& key : definition.keys) {
    entries_.push_back({key.kind, definition.ini_file, key.toolkit_section ? toolkit_section : main_section, key.key, ""});
  }
  for (EnvVariableEntry& entry : entries_) entry.value = ReadValue(entry);
  FillList();

  if (system == SetupSystem::orbilevy) {
    const std::string olin(trim_blanks(entries_[kOlinEntry].value));
    if (!olin.empty()) {
      countries_ = LoadCountryFile(JoinPath(olin, "olctsi"));
      // An empty table leaves its list as it was.
      if (!countries_.countries.empty()) {
        c_.countries.clear();
        for (const Country& country : countries_.countries) c_.countries.push_back(country.code + " " + country.name);
      }
      if (!countries_.languages.empty()) c_.languages = countries_.languages;
      // Selects the first line, or none for an empty list; PickCountry and PickLanguage rely on -1
      // meaning none.
      c_.country_selected = c_.countries.empty() ? -1 : 0;
      c_.language_selected = c_.languages.empty() ? -1 : 0;
    }
  }
}

void SystemSetup::FillList() {
  if (entries_.empty()) return;
  c_.lines.clear();
  for (const EnvVariableEntry& entry : entries_) c_.lines.push_back(entry.key + " = " + entry.value);
  // Refilling drops the selection, so a caller that still needs the index must have taken it
  // beforehand, as AddUpdate does.
  c_.selected = -1;
}

// Shows the entry on the given line; a line outside the list is ignored. If typed text is pending,
// Yes doesn't store it but returns to its key, while No discards it and moves on.
void SystemSetup::ChooseKey(int line) {
  if (state_.LoadingControls || line < 0 || line >= static_cast<int>(entries_.size())) return;
  if (value_edited_) {
    const int answer = Ask(std::string("The current environment variable has been modified and not been updated.") +
                               kCrLf + "Update the change ?",
                           kStyleYesNoQuestion);
    if (answer == platform::IDYES) {
      // Back on the edited key, for Update.
      c_.selected = selected_index_;
      return;
    }
  }
  c_.selected = line;
  const EnvVariableEntry& entry = entries_[static_cast<std::size_t>(line)];
  c_.picker = entry.kind;
  c_.key_name = entry.key;
  state_.LoadingControls = true;
  // BT_SHARE is picked from a two-line list in which 0 is true and 1 is false, so the text field
  // is emptied and disabled. selected_index_ keeps the last typed key.
  if (IsBtShare(entry)) {
    c_.bt_share_shown = true;
    c_.bt_share_line = line;
    c_.picker_shown = false;
    c_.bt_share_selected = IsTrueChoice(entry.value) ? 0 : 1;
    c_.value.clear();
    c_.value_enabled = false;
    value_focused_ = false;
  } else {
    c_.bt_share_shown = false;
    c_.picker_shown = true;
    selected_index_ = line;
    c_.value = entry.value;
    c_.value_enabled = true;
    value_focused_ = true;
  }
  state_.LoadingControls = false;
  value_edited_ = false;
}

// Shared by typing and by the path, language and country pickers, so a picked value also waits for
// Update before it reaches entries_.
void SystemSetup::EditValue(const std::string& text) {
  c_.value = text;
  if (state_.LoadingControls) return;
  c_.add_update_enabled = true;
  value_edited_ = true;
}

// Checks the typed text by the kind of its key, then stores it. Paths must be absolute and exist,
// or be created on request; an empty path, a language or a country goes straight to storing. After
// a refusal or an answer other than Yes the text stays in the field for another try.
void SystemSetup::AddUpdate() {
  if (c_.selected < 0 || c_.selected >= static_cast<int>(entries_.size())) return;
  // Copied because StoreValue refills the list, which sets c_.selected to -1.
  const int index = c_.selected;
  const EnvVariableEntry& entry = entries_[static_cast<std::size_t>(index)];
  if (IsBtShare(entry)) return;  // chosen from its own list, never typed
  const std::string value(trim_blanks(c_.value));
  if (HoldsControlCharacter(value)) {
    state_.ErrorMessage = std::string("The value may not hold a line break or any other control character.") + kCrLf +
                          "Correct it and press Update again.";
    state_.MessageStyle = kStyleExclamation;
    ShowMessage();
    value_focused_ = true;
    return;
  }
  if (entry.kind == ValueKind::path && !value.empty()) {
    if (!IsValidDrive(value)) {
      state_.ErrorMessage = std::string("Invalid drive for the current machine. You can add it but you should verify ") +
                            kCrLf + "that it is correct before running any of your Levrant applications.";
      state_.MessageStyle = kStyleInformation;
      ShowMessage();
      value_focused_ = true;
      // The message only warns: a relative path is stored all the same, without the existence
      // check or the offer to create it.
      StoreValue(index, value);
      return;
    }
    if (!IsDirectory(value)) {
      state_.ErrorMessage = value + " does not exist. " + kCrLf + "Do you want to create it ? ";
      state_.MessageStyle = kStyleYesNoQuestion;
      if (Ask(state_.ErrorMessage, state_.MessageStyle) != platform::IDYES) return;
      std::error_code failure;
      // The error_code form reports failure without a filesystem exception. Its result isn't used;
      // the directory test that follows decides, which also accepts a directory made by someone
      // else in the meantime.
      std::filesystem::create_directories(value, failure);
      if (!IsDirectory(value)) {
        state_.ErrorMessage = "Unable to create path : " + value;
        state_.MessageStyle = kStyleExclamation;
        ShowMessage();
        return;
      }
    }
  }
  StoreValue(index, value);
}

void SystemSetup::StoreValue(int index, const std::string& value) {
  state_.LoadingControls = true;
  value_edited_ = false;
  std::string stored(trim_blanks(value));
  // JoinPath adds its own slash, so "/data/in/" is kept as "/data/in". The size test spares the
  // root, which would otherwise become empty.
  if (stored.size() > 1 && stored.back() == '/') stored.pop_back();
  entries_[static_cast<std::size_t>(index)].value = stored;
  FillList();
  c_.value.clear();
  c_.key_name.clear();
  state_.LoadingControls = false;
  state_.RecordChanged = true;
  c_.save_enabled = true;
  c_.menu_save_enabled = true;
  c_.add_update_enabled = false;
}

// Takes effect in entries_ at once, without Update. The letters written are ones IsTrueChoice
// reads back as the same choice.
void SystemSetup::ChooseBtShare(bool true_value) {
  if (state_.LoadingControls) return;
  if (c_.selected < 0 || c_.selected >= static_cast<int>(entries_.size())) return;
  entries_[static_cast<std::size_t>(c_.selected)].value = true_value ? "T" : "F";
  c_.bt_share_selected = true_value ? 0 : 1;
  c_.bt_share_shown = false;
  FillList();
  c_.save_enabled = true;  // the menu item keeps its state
  state_.RecordChanged = true;
}

void SystemSetup::PickPath(const std::string& path) { EditValue(path); }

void SystemSetup::SelectLanguage(int line) {
  // Accepts -1 to clear the selection; any other line outside the list leaves it unchanged.
  if (line >= -1 && line < static_cast<int>(c_.languages.size())) c_.language_selected = line;
}

void SystemSetup::PickLanguage() {
  if (c_.language_selected >= 0) EditValue(c_.languages[static_cast<std::size_t>(c_.language_selected)]);
}

void SystemSetup::SelectCountry(int line) {
  if (line >= -1 && line < static_cast<int>(c_.countries.size())) c_.country_selected = line;
}

void SystemSetup::PickCountry() {
  // The list shows "code name"; the code is what is stored.
  if (c_.country_selected < 0) return;
  const std::string& line = c_.countries[static_cast<std::size_t>(c_.country_selected)];
  // "US United States" gives "US".
  EditValue(line.substr(0, line.find(' ')));
}

// Writes each entry, changed or not, and stops at the first failure. Entries before that point are
// already in the file by then.
Status SystemSetup::WriteEnvVariables() {
  for (const EnvVariableEntry& entry : entries_) {
    if (platform::write_private_profile_string(entry.section.c_str(), entry.key.c_str(), entry.value.c_str(),
                                               entry.ini_file.c_str())) {
      continue;
    }
    // errno must be read right after the failed write, before another call can change it.
    const int number = RuntimeErrorFromErrno(errno);
    char text[64];
    // A number that isn't negative gets a leading blank in the place of the sign, so 75 becomes "
    // 75".
    std::snprintf(text, sizeof text, "%s%d", number >= 0 ? " " : "", number);
    state_.ErrorMessage = std::string("Unable to write INI file. ") + kCrLf + "ERROR: " + text + "  " +
                          RuntimeErrorDescription(number);
    state_.MessageStyle = kStyleCritical;
    return kFailure;
  }
  return kSuccess;
}

// On failure RecordChanged and the save buttons stay as they are, so the user can try again and is
// still asked before closing.
bool SystemSetup::Save() {
  if (WriteEnvVariables() == kFailure) {
    ShowMessage();
    return false;
  }
  state_.ErrorMessage = std::string("Your INI settings have been saved.") + kCrLf +
                        " You must exit and restart the Toolkit for the changes to take place.";
  state_.MessageStyle = kStyleInformation;
  ShowMessage();
  state_.RecordChanged = false;
  c_.save_enabled = false;
  c_.menu_save_enabled = false;
  state_.LoadingControls = true;
  c_.value.clear();
  state_.LoadingControls = false;
  return true;
}

// False keeps the window open: on Cancel, or when the user chose Yes and the save failed. On No
// the change flag stays set until Unload clears it.
bool SystemSetup::QueryClose() {
  if (!state_.RecordChanged) return true;
  state_.ErrorMessage = std::string("The current record has changed.") + kCrLf + "Save changes before exiting application ?";
  state_.MessageStyle = kStyleYesNoCancelQuestion;
  const int answer = Ask(state_.ErrorMessage, state_.MessageStyle);
  if (answer == platform::IDCANCEL) return false;
  if (answer == platform::IDYES) return Save();
  return true;
}

void SystemSetup::Unload() {
  state_.RecordChanged = false;
  entries_.clear();
  host_.ShowMainPictures();
  state_.FormMode = kModeMainWindow;
}

}  // namespace shell
