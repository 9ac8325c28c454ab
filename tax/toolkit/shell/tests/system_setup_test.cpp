// The environment setup form driven without a display: loading the four systems, choosing and
// applying values with their path checks, BT_SHARE, the Orbilevy lists, saving and closing.
#include "shell/system_setup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/os.h"
#include "platform/window.h"
#include "recording_host.h"
#include "shell_fixture.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using platform::IDCANCEL;
using platform::IDNO;
using platform::IDYES;

// Drives SystemSetup through the same calls its window would make, with a recording window in
// place of message boxes. form_ is built from host_ and window_ and host_ from the inherited
// state_, so the members must stay declared in this order.
class SystemSetupTest : public testing::ShellTest {
 protected:
  SystemSetupTest() : host_(state_), form_(host_, &window_) {}

  // Load comes before Activate, and no system is chosen, so the form opens on its default one.
  void Open() {
    form_.Load();
    form_.Activate();
  }
  // Finds a key's line in the system now loaded. An unknown key is recorded as a failure and gives
  // -1, which ValueOf would turn into a huge index, so callers must name a key of the current
  // system.
  int LineOf(const std::string& key) const {
    const auto& entries = form_.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].key == key) return static_cast<int>(i);
    }
    ADD_FAILURE() << key;
    return -1;
  }
  const std::string& ValueOf(const std::string& key) const {
    return form_.entries()[static_cast<std::size_t>(LineOf(key))].value;
  }
  // Types a value for a key and presses Update, with answers for the boxes that come.
  void Apply(const std::string& key, const std::string& value, std::vector<int> answers = {}) {
    form_.ChooseKey(LineOf(key));
    form_.EditValue(value);
    // The answers are set just before the update, so they are there for the boxes that AddUpdate
    // opens.
    window_.script_answers(std::move(answers));
    form_.AddUpdate();
  }
  // The window keeps all its boxes for the whole test. seen_ remembers how many were already
  // handed out, so each call returns the ones shown since the last call, and calling it also marks
  // them as read.
  std::vector<platform::RecordingWindow::Box> NewBoxes() {
    std::vector<platform::RecordingWindow::Box> all = window_.boxes();
    std::vector<platform::RecordingWindow::Box> fresh(all.begin() + static_cast<long>(seen_), all.end());
    seen_ = all.size();
    return fresh;
  }
  // Every write of the INI files refused with EACCES.
  void RefuseWrites() {
    // A save fails when its rename fails, so replacing this one function is enough. The
    // replacement is global, so a caller must first hold an OsOverride, which puts the real
    // function back at the end of its scope.
    platform::os().rename = [](const char*, const char*) {
      errno = EACCES;
      return -1;
    };
  }

  testing::RecordingHost host_;
  platform::RecordingWindow window_;
  SystemSetup form_;
  std::size_t seen_ = 0;
};

TEST_F(SystemSetupTest, OpensOnTheTaxSystemWithItsFirstKeyChosen) {
  WriteIni("QLTTAX.INI", "[QLTTAX]\nQLTIN=/data/in\nBT_SHARE=T\n[TOOLKIT]\nTOOLKITEXE=/opt/toolkit\n");
  Open();
  const SetupControls& c = form_.controls();
  EXPECT_EQ(state_.FormMode, kModeSystemSetup);
  EXPECT_EQ(c.system_name, "Ombrel");
  // The lines follow the form's own key order, not the file's, and the four keys missing from the
  // file are listed with an empty value.
  EXPECT_EQ(c.lines, (std::vector<std::string>{"QLTIN = /data/in", "QLTOUT = ", "QLTTEMP = ", "QLTAUDIT = ",
                                               "TOOLKITOUT = ", "TOOLKITEXE = /opt/toolkit", "BT_SHARE = T"}));
  EXPECT_EQ(c.selected, 0);
  EXPECT_EQ(c.key_name, "QLTIN");
  EXPECT_EQ(c.value, "/data/in");
  EXPECT_EQ(c.add_update_caption, "&Update");
  EXPECT_FALSE(c.save_enabled);
  EXPECT_FALSE(c.menu_save_enabled);
  EXPECT_TRUE(window_.boxes().empty());
}

TEST_F(SystemSetupTest, EachSystemListsItsKeysInOrder) {
  struct Case {
    SetupSystem system;
    const char* title;
    std::vector<std::string> keys;
  };
  // The tax system is not in this table because the form already opens on it.
  const Case cases[] = {
      {SetupSystem::keva, "KEVA System", {"KEVAIN", "KEVAOUT", "KEVAFRONT", "KEVATEMP", "BT_SHARE"}},
      {SetupSystem::postiva, "Postiva System", {"ZIPIN", "ZIPOUT", "ZIPTEMP", "BT_SHARE"}},
      {SetupSystem::orbilevy,
       "Orbilevy System",
       {"OLAUDIT", "OLDB", "OLIN", "OLOUT", "OLSYSTEM", "OLTEMP", "OL", "OLLANG", "OLCOUNTRY"}},
  };
  Open();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.title);
    ASSERT_TRUE(form_.ChooseSystem(test.system));
    EXPECT_EQ(form_.controls().system_name, test.title);
    std::vector<std::string> keys;
    for (const EnvVariableEntry& entry : form_.entries()) keys.push_back(entry.key);
    EXPECT_EQ(keys, test.keys);
    // Changing the system selects no key, while opening the form selects the first one.
    EXPECT_EQ(form_.controls().selected, -1);
  }
  // The loop ended on the Orbilevy system, so these are its last two keys, the ones filled from
  // pick lists.
  EXPECT_EQ(form_.entries()[7].kind, ValueKind::language);
  EXPECT_EQ(form_.entries()[8].kind, ValueKind::country);
}

TEST_F(SystemSetupTest, KevaWithoutItsFileShowsEmptyValuesAndSavingWritesItsSection) {
  Open();
  ASSERT_TRUE(form_.ChooseSystem(SetupSystem::keva));
  for (const EnvVariableEntry& entry : form_.entries()) EXPECT_EQ(entry.value, "") << entry.key;
  // root_ is an existing directory, so the value is stored without a question.
  Apply("KEVAIN", root_);
  ASSERT_TRUE(form_.Save());
  const std::string text = ReadFile(windir_ + "/QLTKEVA.INI");
  EXPECT_NE(text.find("[QLTKEVA]"), std::string::npos) << text;
  EXPECT_NE(text.find("KEVAIN=" + root_), std::string::npos) << text;
  // Keys that are still empty are written out as well, not just the one that was changed.
  EXPECT_NE(text.find("KEVATEMP="), std::string::npos) << text;
}

TEST_F(SystemSetupTest, SectionsKeepTheirSpellingInTheFileWhenSaved) {
  WriteIni("QLTTAX.INI", "[qlttax]\nQLTIN=/old\n[Toolkit]\nTOOLKITEXE=/exe\n");
  Open();
  EXPECT_EQ(ValueOf("QLTIN"), "/old");
  // An entry remembers its section name as the file spells it, although the lookup ignores case.
  EXPECT_EQ(form_.entries()[static_cast<std::size_t>(LineOf("TOOLKITEXE"))].section, "Toolkit");
  Apply("QLTIN", root_);
  ASSERT_TRUE(form_.Save());
  const std::string text = ReadFile(windir_ + "/QLTTAX.INI");
  EXPECT_NE(text.find("[qlttax]"), std::string::npos) << text;
  EXPECT_NE(text.find("[Toolkit]"), std::string::npos) << text;
  // A second section in the form's own spelling would leave two competing copies of the same keys.
  EXPECT_EQ(text.find("[QLTTAX]"), std::string::npos) << text;
  EXPECT_EQ(text.find("[TOOLKIT]"), std::string::npos) << text;
}

TEST_F(SystemSetupTest, ValuesAreReadUpTo254Characters) {
  // The value is a slash and 300 letters, 301 characters in all. 254 of them are kept: the slash
  // and 253 letters.
  WriteIni("QLTTAX.INI", "[QLTTAX]\nQLTOUT=/" + std::string(300, 'x') + "\n");
  Open();
  EXPECT_EQ(ValueOf("QLTOUT"), "/" + std::string(253, 'x'));
}

TEST_F(SystemSetupTest, TrailingSlashesLoseOneAndTheRootKeepsItsOwn) {
  // The blank inside the name checks that trimming touches the ends only.
  const std::string dir = MakeDir("tax in");
  struct Case {
    std::string typed;
    std::string stored;
  };
  // Blanks around the text go first and then one trailing slash, so "dir/ " becomes "dir" and
  // "dir//" becomes "dir/". A lone slash is kept, because without it the value would be empty.
  const Case cases[] = {{"  " + dir + "/ ", dir}, {dir + "//", dir + "/"}, {"/", "/"}, {dir, dir}};
  Open();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.typed);
    Apply("QLTIN", test.typed);
    EXPECT_EQ(ValueOf("QLTIN"), test.stored);
  }
  EXPECT_TRUE(NewBoxes().empty());
  EXPECT_TRUE(state_.RecordChanged);
  EXPECT_TRUE(form_.controls().save_enabled);
  EXPECT_TRUE(form_.controls().menu_save_enabled);
  EXPECT_FALSE(form_.controls().add_update_enabled);
  // A successful update clears the selection and the text box, so the next one needs a key to be
  // chosen again.
  EXPECT_EQ(form_.controls().selected, -1);
  EXPECT_EQ(form_.controls().value, "");
  EXPECT_EQ(form_.controls().key_name, "");
}

TEST_F(SystemSetupTest, ARelativePathIsStoredAfterTheDriveMessageAndNothingIsCreated) {
  Open();
  // A name of its own: the tests share their working directory.
  Apply("QLTOUT", "setup-relative-path/out");
  const auto boxes = NewBoxes();
  // One box and no question: a path without a leading slash is announced and then stored as typed.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Invalid drive for the current machine. You can add it but you should verify \r\n"
            "that it is correct before running any of your Levrant applications.");
  EXPECT_EQ(boxes[0].caption, kSetupTitle);
  EXPECT_EQ(boxes[0].style, 64u);
  EXPECT_EQ(ValueOf("QLTOUT"), "setup-relative-path/out");
  // The relative path would have been created under the working directory of the test run.
  EXPECT_FALSE(fs::exists("setup-relative-path"));
}

TEST_F(SystemSetupTest, AMissingDirectoryIsCreatedOnYesAndLeftAloneOnNo) {
  const std::string missing = root_ + "/new/deep";
  Open();
  Apply("QLTTEMP", missing, {IDNO});
  auto boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, missing + " does not exist. \r\nDo you want to create it ? ");
  EXPECT_EQ(boxes[0].style, 36u);
  // No leaves the entry as it was, and what was typed stays in the text box for another try.
  EXPECT_EQ(ValueOf("QLTTEMP"), "");
  EXPECT_EQ(form_.controls().value, missing);
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_FALSE(state_.RecordChanged);

  // The key is still chosen and the text is still in place, so pressing Update again is enough to
  // bring the question back. This time both missing levels, new and deep, are created.
  window_.script_answers({IDYES});
  form_.AddUpdate();
  EXPECT_TRUE(fs::is_directory(missing));
  EXPECT_EQ(ValueOf("QLTTEMP"), missing);
  EXPECT_EQ(NewBoxes().size(), 1u);
}

TEST_F(SystemSetupTest, APathThatCannotBeCreatedIsNotStored) {
  // A plain file stands where the parent directory would have to be, so creating the path fails
  // even for a user with all rights.
  WriteFile(root_ + "/plain", "a file");
  Open();
  Apply("QLTTEMP", root_ + "/plain/sub", {IDYES});
  const auto boxes = NewBoxes();
  // The first box is the question answered with Yes and the second reports the failure.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "Unable to create path : " + root_ + "/plain/sub");
  EXPECT_EQ(boxes[1].style, 48u);
  EXPECT_EQ(ValueOf("QLTTEMP"), "");
  EXPECT_FALSE(state_.RecordChanged);
}

TEST_F(SystemSetupTest, AValueWithAControlCharacterIsRefused) {
  Open();
  // INI files are read line by line, so the first value would add a second line that sets QLTOUT.
  // The tab is refused in the same way.
  for (const std::string& value : {root_ + "\nQLTOUT=/x", root_ + "\tb"}) {
    // No key is chosen in the loop: QLTIN is selected from opening the form, and a refused update
    // leaves it selected.
    form_.EditValue(value);
    form_.AddUpdate();
    const auto boxes = NewBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].style, 48u);
    EXPECT_NE(boxes[0].text.find("control character"), std::string::npos);
    EXPECT_EQ(ValueOf("QLTIN"), "");
  }
  EXPECT_FALSE(state_.RecordChanged);
}

TEST_F(SystemSetupTest, UpdateWithNoKeySelectedStoresNothing) {
  Open();
  Apply("QLTIN", root_);
  // The update above cleared the selection, so this text belongs to no key and must not overwrite
  // the last one.
  form_.EditValue(root_ + "/other");
  form_.AddUpdate();
  EXPECT_EQ(ValueOf("QLTIN"), root_);
}

TEST_F(SystemSetupTest, BtSharePreselectsItsChoiceAndStoresTOrF) {
  struct Case {
    const char* stored;
    int preselected;  // 0 TRUE, 1 FALSE
  };
  // Only a single T or Y, in either case, selects TRUE. The whole word TRUE selects FALSE, as do F
  // and an empty value.
  const Case cases[] = {{"T", 0}, {"t", 0}, {"Y", 0}, {"y", 0}, {"TRUE", 1}, {"F", 1}, {"", 1}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.stored);
    WriteIni("QLTZIP.INI", std::string("[QLTZIP]\nBT_SHARE=") + test.stored + "\n");
    Open();
    ASSERT_TRUE(form_.ChooseSystem(SetupSystem::postiva));
    form_.ChooseKey(3);
    const SetupControls& c = form_.controls();
    EXPECT_TRUE(c.bt_share_shown);
    EXPECT_EQ(c.bt_share_line, 3);
    EXPECT_EQ(c.bt_share_selected, test.preselected);
    EXPECT_FALSE(c.picker_shown);
    // The text box is locked for this key, so the value can only come from the two choices.
    EXPECT_FALSE(c.value_enabled);
    EXPECT_EQ(c.value, "");
  }
  // Choosing stores the letter at once, with no Update in between, and hides the list again.
  form_.ChooseBtShare(true);
  EXPECT_EQ(ValueOf("BT_SHARE"), "T");
  EXPECT_FALSE(form_.controls().bt_share_shown);
  EXPECT_TRUE(form_.controls().save_enabled);
  // The Save button is enabled but the menu entry is not, which differs from updating a path,
  // where both are.
  EXPECT_FALSE(form_.controls().menu_save_enabled);
  EXPECT_TRUE(state_.RecordChanged);
  form_.ChooseKey(3);
  form_.ChooseBtShare(false);
  EXPECT_EQ(ValueOf("BT_SHARE"), "F");
  ASSERT_TRUE(form_.Save());
  EXPECT_NE(ReadFile(windir_ + "/QLTZIP.INI").find("BT_SHARE=F"), std::string::npos);
}

// Adds a builder for lines of the country file, whose columns are fixed.
class SetupCountriesTest : public SystemSetupTest {
 protected:
  // One country file line: code in columns 1-2, name in 17-68, language in 98-100.
  static std::string Line(const std::string& code, const std::string& name, const std::string& language) {
    // Columns count from 1 and string offsets from 0, so columns 1, 17 and 98 are offsets 0, 16
    // and 97. A line is exactly 100 characters as long as the texts fit their columns.
    std::string line(100, ' ');
    line.replace(0, code.size(), code);
    line.replace(16, name.size(), name);
    line.replace(97, language.size(), language);
    return line;
  }
};

TEST_F(SetupCountriesTest, TheCountryFileFillsBothListsAndAPickGivesTheCode) {
  const std::string olin = MakeDir("olin");
  // The rows mix both kinds of line end and include a name with a comma and quotes, a row without
  // a code and a row without a name.
  WriteFile(olin + "/olctsi", Line("FR", "France", "FRA") + "\r\n" + Line("DE", "Germany, \"Federal\"", "DEU") +
                                  "\n" + Line("BE", "Belgium", "FRA") + "\n" + Line("  ", "No code", "NLD") + "\n" +
                                  Line("AT", "", "DEU") + "\n");
  WriteIni("LEVRANT.INI", "[ORBILEVY]\nOLIN=" + olin + "\n");
  Open();
  ASSERT_TRUE(form_.ChooseSystem(SetupSystem::orbilevy));
  const SetupControls& c = form_.controls();
  // A country needs both a code and a name, so the blank code and AT are left out. The rest stay
  // in file order.
  EXPECT_EQ(c.countries, (std::vector<std::string>{"FR France", "DE Germany, \"Federal\"", "BE Belgium"}));
  // Languages are sorted and listed once each. NLD comes from the row without a code, so a row
  // that gives no country can still give a language.
  EXPECT_EQ(c.languages, (std::vector<std::string>{"DEU", "FRA", "NLD"}));
  EXPECT_EQ(c.country_selected, 0);
  EXPECT_EQ(c.language_selected, 0);

  form_.ChooseKey(LineOf("OLCOUNTRY"));
  EXPECT_EQ(form_.controls().picker, ValueKind::country);
  form_.SelectCountry(1);
  // Picking copies the code, without the country name, into the text box. The entry changes only
  // with the AddUpdate that follows.
  form_.PickCountry();
  EXPECT_EQ(form_.controls().value, "DE");
  form_.AddUpdate();
  EXPECT_EQ(ValueOf("OLCOUNTRY"), "DE");

  form_.ChooseKey(LineOf("OLLANG"));
  // Position 2 in the sorted languages is NLD.
  form_.SelectLanguage(2);
  form_.PickLanguage();
  form_.AddUpdate();
  EXPECT_EQ(ValueOf("OLLANG"), "NLD");
}

TEST_F(SetupCountriesTest, AnEmptyOlinOrAMissingFileLeavesTheListsAsTheyWere) {
  const std::string olin = MakeDir("olin");
  WriteFile(olin + "/olctsi", Line("FR", "France", "FRA") + "\n");
  WriteIni("LEVRANT.INI", "[ORBILEVY]\nOLIN=" + olin + "\n");
  Open();
  // The first load reads a good file, so there is something in the lists that the two later loads
  // could wrongly clear.
  ASSERT_TRUE(form_.ChooseSystem(SetupSystem::orbilevy));
  // The first setting gives no directory at all, the second a directory that does not exist.
  for (const std::string& ini : {std::string("[ORBILEVY]\nOLIN=\n"), "[ORBILEVY]\nOLIN=" + root_ + "/none\n"}) {
    WriteIni("LEVRANT.INI", ini);
    ASSERT_TRUE(form_.ChooseSystem(SetupSystem::orbilevy));
    EXPECT_EQ(form_.controls().countries, std::vector<std::string>{"FR France"});
    EXPECT_EQ(form_.controls().languages, std::vector<std::string>{"FRA"});
  }
}

TEST_F(SystemSetupTest, SavingShowsItsMessageAgainAtTheNextActivation) {
  Open();
  Apply("QLTIN", root_);
  ASSERT_TRUE(form_.Save());
  // Save itself shows the message once. The next activation shows it a second time, so a test that
  // counts boxes after saving has to allow for both.
  auto boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Your INI settings have been saved.\r\n You must exit and restart the Toolkit for the changes to take place.");
  EXPECT_EQ(boxes[0].style, 64u);
  EXPECT_FALSE(state_.RecordChanged);
  EXPECT_FALSE(form_.controls().save_enabled);
  form_.Activate();
  boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The first sentence is 34 characters long, and the comparison stops there.
  EXPECT_EQ(boxes[0].text.substr(0, 34), "Your INI settings have been saved.");
}

TEST_F(SystemSetupTest, AFailedSaveKeepsTheValuesAndTheOldFile) {
  WriteIni("QLTTAX.INI", "[QLTTAX]\nQLTIN=/old\n");
  const std::string before = ReadFile(windir_ + "/QLTTAX.INI");
  Open();
  Apply("QLTIN", root_);
  // Must come before RefuseWrites, so that the real rename is back when the test ends.
  platform::OsOverride restore;
  RefuseWrites();
  EXPECT_FALSE(form_.Save());
  const auto boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The EACCES from the refused rename is shown as error 70 with its text.
  EXPECT_EQ(boxes[0].text, "Unable to write INI file. \r\nERROR:  70  Permission denied");
  EXPECT_EQ(boxes[0].style, 16u);
  // The change flag and the Save button stay on after the failure, so the user can try again
  // without typing the value anew.
  EXPECT_TRUE(state_.RecordChanged);
  EXPECT_TRUE(form_.controls().save_enabled);
  EXPECT_EQ(ValueOf("QLTIN"), root_);
  EXPECT_EQ(ReadFile(windir_ + "/QLTTAX.INI"), before);
}

TEST_F(SystemSetupTest, SwitchingSystemsWithChangesAsksAndSavesOrDrops) {
  Open();
  Apply("QLTIN", root_);
  window_.script_answers({IDNO});
  ASSERT_TRUE(form_.ChooseSystem(SetupSystem::postiva));
  auto boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "The current INI file settings have changed and have not been saved.\r\n"
            "Save changes before loading a new INI file ?");
  EXPECT_EQ(boxes[0].style, 36u);
  EXPECT_FALSE(state_.RecordChanged);
  // The file never existed in this test, so its absence proves that No wrote nothing.
  EXPECT_FALSE(fs::exists(windir_ + "/QLTTAX.INI"));

  // Going back asks nothing, because No dropped the changes along with the flag. The test depends
  // on this when it counts the boxes below.
  ASSERT_TRUE(form_.ChooseSystem(SetupSystem::tax));
  Apply("QLTIN", root_);
  window_.script_answers({IDYES});
  ASSERT_TRUE(form_.ChooseSystem(SetupSystem::postiva));
  EXPECT_EQ(NewBoxes().size(), 2u);  // the question, then the saved message
  EXPECT_NE(ReadFile(windir_ + "/QLTTAX.INI").find("QLTIN=" + root_), std::string::npos);
  EXPECT_EQ(form_.controls().system, SetupSystem::postiva);
}

TEST_F(SystemSetupTest, YesToTheSwitchWithAFailingSaveKeepsTheOldSystem) {
  Open();
  Apply("QLTIN", root_);
  platform::OsOverride restore;
  RefuseWrites();
  window_.script_answers({IDYES});
  // False means that the switch did not take place. Loading the other system after a failed save
  // would lose the values the user asked to keep.
  EXPECT_FALSE(form_.ChooseSystem(SetupSystem::keva));
  EXPECT_EQ(form_.controls().system, SetupSystem::tax);
  EXPECT_EQ(ValueOf("QLTIN"), root_);
  EXPECT_TRUE(state_.RecordChanged);
}

TEST_F(SystemSetupTest, AnEditThatWasNotAppliedIsAskedAboutWhenAnotherKeyIsChosen) {
  Open();
  // The first key is selected from opening the form, so this edits QLTIN. value_edited covers text
  // typed but not applied, while RecordChanged covers applied values that are not yet saved.
  form_.EditValue(root_);
  EXPECT_TRUE(form_.value_edited());
  EXPECT_TRUE(form_.controls().add_update_enabled);
  window_.script_answers({IDYES});
  form_.ChooseKey(LineOf("QLTOUT"));
  auto boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The current environment variable has been modified and not been updated.\r\nUpdate the change ?");
  // Yes does not apply the text. It cancels the move to the other key and keeps the old key and
  // its text, and the user still has to press Update.
  EXPECT_EQ(form_.controls().selected, 0);
  EXPECT_EQ(form_.controls().value, root_);
  form_.AddUpdate();
  EXPECT_EQ(ValueOf("QLTIN"), root_);

  form_.ChooseKey(LineOf("QLTIN"));
  form_.EditValue("/elsewhere");
  // No drops the typed text and moves on, so QLTIN keeps the value applied earlier.
  window_.script_answers({IDNO});
  form_.ChooseKey(LineOf("QLTOUT"));
  EXPECT_EQ(form_.controls().key_name, "QLTOUT");
  EXPECT_FALSE(form_.value_edited());
  EXPECT_EQ(ValueOf("QLTIN"), root_);
}

TEST_F(SystemSetupTest, ClosingWithChangesAsksAndFollowsTheAnswer) {
  Open();
  EXPECT_TRUE(form_.QueryClose());  // nothing changed: no question
  EXPECT_TRUE(NewBoxes().empty());

  Apply("QLTIN", root_);
  window_.script_answers({IDCANCEL});
  // False tells the caller to keep the window open. Cancel saves nothing and the change stays
  // pending for the attempts below.
  EXPECT_FALSE(form_.QueryClose());
  auto boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The current record has changed.\r\nSave changes before exiting application ?");
  EXPECT_EQ(boxes[0].style, 35u);

  {
    // The block ends the override, so the same Yes can succeed right after it. While the save
    // fails, closing is refused.
    platform::OsOverride restore;
    RefuseWrites();
    window_.script_answers({IDYES});
    EXPECT_FALSE(form_.QueryClose());
  }
  window_.script_answers({IDYES});
  EXPECT_TRUE(form_.QueryClose());
  EXPECT_NE(ReadFile(windir_ + "/QLTTAX.INI").find("QLTIN=" + root_), std::string::npos);

  // Unloading hands control back to the main window: the host shows its picture once, the mode is
  // reset and the entries are emptied.
  form_.Unload();
  EXPECT_EQ(host_.pictures_shown, 1);
  EXPECT_EQ(state_.FormMode, kModeMainWindow);
  EXPECT_TRUE(form_.entries().empty());
}

TEST(SetupPlacementTest, LargeDisplayCentresTheFormAndOtherwiseItFillsTheScreen) {
  const Rect large = SetupPlacement(true, 1024, 768);
  EXPECT_EQ(large.width, 799);
  EXPECT_EQ(large.height, 591);
  // The division is between integers: 225 / 2 gives 112. The form is centred from left to right
  // only and sits at the top edge.
  EXPECT_EQ(large.left, (1024 - 799) / 2);
  EXPECT_EQ(large.top, 0);
  // Without the large display the form takes the size of the screen passed in, not the fixed 799
  // by 591.
  const Rect small = SetupPlacement(false, 800, 600);
  EXPECT_EQ(small.width, 800);
  EXPECT_EQ(small.height, 600);
  EXPECT_EQ(small.left, 0);
}

}  // namespace
}  // namespace shell
