// User and password maintenance driven without a display: first use, new users, edits, deletes,
// moving between records and closing.
#include "shell/password_maintenance.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os.h"
#include "platform/window.h"
#include "shell/password_file.h"
#include "shell/user_lookup.h"
#include "recording_host.h"
#include "shell_fixture.h"
#include "user_fixture.h"

namespace shell {
namespace {

using platform::IDCANCEL;
using platform::IDNO;
using platform::IDOK;
using platform::IDYES;

using testing::RecordingHost;

class PasswordMaintenanceTest : public testing::ShellTest {
 protected:
  PasswordMaintenanceTest() : host_(state_), form_(host_, &window_) {
    ConfigureAll();
    path_ = dirs_["TOOLKITEXE"] + "/tkofnisu";
  }

  // The file order is admin, zoe, carl, while the form's list is sorted as admin, carl, zoe. Table
  // indexes and list positions therefore differ.
  void WithUsers() {
    testing::WriteUsers({testing::Administrator("admin", "Secret1", true),
                         testing::OrdinaryUser("zoe", "pw1", {0, 1, 0, 1}), testing::OrdinaryUser("carl", "pw2")});
  }
  // Load must come first, as it reads the file; the first-use message waits for Activate.
  void Open() {
    form_.Load();
    form_.Activate();
  }
  // The boxes shown since the last call.
  std::vector<platform::RecordingWindow::Box> NewBoxes() {
    std::vector<platform::RecordingWindow::Box> all = window_.boxes();
    std::vector<platform::RecordingWindow::Box> fresh(all.begin() + static_cast<long>(seen_), all.end());
    // Moves the mark past everything returned. A test that counts boxes has to collect earlier
    // ones first, or they turn up in its next count.
    seen_ = all.size();
    return fresh;
  }
  std::vector<std::string> FileNames() {
    // Reading into a separate state shows what is on disk without touching the table the form
    // works on. Names come back in file order and padded to eight characters.
    ShellState reader;
    EXPECT_EQ(LoadPasswordFile(reader), kSuccess) << reader.ErrorMessage;
    std::vector<std::string> names;
    for (const UserRec& user : reader.UserRecs) names.push_back(user.UserName.str());
    return names;
  }
  // Gives the place in the form's sorted list, which SelectUser expects, not the index in the user
  // table. Blanks are trimmed, so "zoe" finds the padded name; -1 means the name is not listed.
  int Position(const char* name) {
    const auto& names = form_.controls().names;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (trim_blanks(names[i].name) == name) return static_cast<int>(i);
    }
    return -1;
  }
  // Goes through the edit calls as typing would, so the form notes the changes itself.
  void TypeNew(const char* name, const char* password, const char* confirmation) {
    form_.EditUserName(name);
    form_.EditPassword(password);
    form_.EditConfirmation(confirmation);
  }

  // The window and host must stand before the form: members are built in the order of declaration,
  // and the form's constructor takes both.
  platform::RecordingWindow window_;
  RecordingHost host_;
  PasswordMaintenance form_;
  std::string path_;
  std::size_t seen_ = 0;
};

TEST_F(PasswordMaintenanceTest, FirstUseStartsTheAdministratorAndSavingCreatesTheFile) {
  Open();
  // This refers to the form's own controls, not to a copy, so the checks after Save see the
  // updated values.
  const MaintenanceControls& c = form_.controls();
  EXPECT_EQ(form_.load_result(), kFailure);
  EXPECT_TRUE(form_.new_record_mode());
  EXPECT_TRUE(c.administrator.on && c.administrator.enabled);
  // Until an administrator exists the role is fixed: the user option, New and Delete are off, and
  // saving this record is the way forward.
  EXPECT_FALSE(c.user.enabled);
  EXPECT_TRUE(c.use_passwords.enabled);
  EXPECT_FALSE(c.load_files.enabled);
  EXPECT_FALSE(c.new_enabled);
  EXPECT_FALSE(c.delete_enabled);
  EXPECT_TRUE(c.save_enabled);
  EXPECT_EQ(state_.FormMode, kModePasswordMaintenance);
  std::vector<platform::RecordingWindow::Box> boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Unable to find required Toolkit administrator record in password file. \r\n"
            "You must add a Toolkit administrator record before adding user records.\r\n"
            "You should then restart the Toolkit.");
  EXPECT_EQ(boxes[0].caption, "Password Maintenance");
  EXPECT_EQ(boxes[0].style, 64u);
  form_.Activate();
  EXPECT_EQ(NewBoxes().size(), 1u);  // at each activation

  TypeNew("admin", "Secret1", "Secret1");
  form_.SetCheck(MaintenanceCheck::use_passwords, true);
  EXPECT_TRUE(form_.Save());
  boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Profile record saved.");
  EXPECT_EQ(boxes[0].caption, "Toolkit");
  EXPECT_EQ(FileNames(), std::vector<std::string>{"admin   "});
  EXPECT_EQ(state_.UserRecs[0].UsePasswords, 1);
  EXPECT_GE(FindUser(state_, "admin", 0, "Secret1"), 0);
  // Saving ends new-record mode and leaves the form browsing the record just stored.
  EXPECT_FALSE(form_.new_record_mode());
  EXPECT_EQ(c.names.size(), 1u);
  EXPECT_EQ(c.user_name, "admin");
  EXPECT_EQ(c.password, "");  // nothing to show of a stored password
}

TEST_F(PasswordMaintenanceTest, NewWithAnAdministratorIsAUserWithRights) {
  WithUsers();
  Open();
  EXPECT_TRUE(NewBoxes().empty());
  EXPECT_EQ(form_.controls().user_name, "admin");  // the first of the sorted list
  // Once there is an administrator a new record can be an ordinary user only. Its rights are
  // offered but start switched off.
  form_.New();
  const MaintenanceControls& c = form_.controls();
  EXPECT_TRUE(c.user.on && c.user.enabled);
  EXPECT_FALSE(c.administrator.on);
  EXPECT_FALSE(c.administrator.enabled);
  EXPECT_FALSE(c.use_passwords.enabled);
  for (const Toggle* right : {&c.load_files, &c.update_files, &c.domica, &c.product_conversion}) {
    EXPECT_TRUE(right->enabled);
    EXPECT_FALSE(right->on);
  }
  // The list is locked while a new record is open, so the selection can't move away from it;
  // Cancel appears instead.
  EXPECT_FALSE(c.list_enabled);
  EXPECT_TRUE(c.cancel_shown);
  EXPECT_FALSE(c.delete_enabled);
  EXPECT_EQ(form_.focus(), MaintenanceBox::user_name);
}

TEST_F(PasswordMaintenanceTest, NamesAreTellApartByCase) {
  WithUsers();
  Open();
  form_.New();
  TypeNew("zoe", "abc", "abc");
  // "zoe" is taken but "Zoe" is not, since names are compared by case. The refusal leaves the new
  // record open, so the second attempt needs no further New.
  EXPECT_FALSE(form_.Save());
  std::vector<platform::RecordingWindow::Box> boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "This user name already exists.");
  EXPECT_EQ(boxes[0].caption, "Password Maintenance");
  EXPECT_EQ(form_.focus(), MaintenanceBox::user_name);
  EXPECT_FALSE(form_.controls().list_enabled);

  TypeNew("Zoe", "abc", "abc");
  form_.SetCheck(MaintenanceCheck::update_files, true);
  EXPECT_TRUE(form_.Save());
  // A new record goes to the end of the file, whatever its place in the sorted list.
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"admin   ", "zoe     ", "carl    ", "Zoe     "}));
  const int16_t added = FindUser(state_, "Zoe", 0, "abc");
  // Stops the test on a negative result, which the cast to size_t below would turn into a huge
  // index.
  ASSERT_GE(added, 0);
  EXPECT_EQ(state_.UserRecs[static_cast<std::size_t>(added)].Rights[2], 1);
  EXPECT_EQ(state_.UserRecs[static_cast<std::size_t>(added)].IsUser, -1);
}

TEST_F(PasswordMaintenanceTest, ValidationMessagesAndWhereTheFocusGoes) {
  WithUsers();
  Open();
  struct Case {
    const char* name;
    const char* password;
    const char* confirmation;
    const char* message;
    MaintenanceBox focus;
  };
  // The checks run in the order name, password, confirmation, then equality. Each case passes the
  // earlier checks and fails at the next one.
  const Case cases[] = {
      {"", "a", "a", "User name can not be empty.", MaintenanceBox::user_name},
      {"new1", "", "", "Password can not be empty.", MaintenanceBox::password},
      {"new1", "abc", "", "You must confirm the password.", MaintenanceBox::confirmation},
      {"new1", "abc", "abd", "Entered password and confirmed password are not the same.", MaintenanceBox::confirmation},
  };
  for (const Case& c : cases) {
    // New raises no box of its own even though the refused record is still open, so each pass
    // counts just its validation message.
    form_.New();
    TypeNew(c.name, c.password, c.confirmation);
    EXPECT_FALSE(form_.Save()) << c.message;
    std::vector<platform::RecordingWindow::Box> boxes = NewBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.message;
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].style, 64u);
    EXPECT_EQ(form_.focus(), c.focus) << c.message;
  }
  EXPECT_EQ(FileNames().size(), 3u);
}

TEST_F(PasswordMaintenanceTest, AnUntouchedPasswordIsKeptAndATypedOneReplacesIt) {
  WithUsers();
  Open();
  form_.SelectUser(Position("zoe"));
  form_.SetCheck(MaintenanceCheck::product_conversion, true);
  EXPECT_TRUE(form_.Save());  // no password checks: the box was not touched
  EXPECT_GE(FindUser(state_, "zoe", 0, "pw1"), 0);
  // An empty password makes FindUser go by the name alone. The product conversion box is stored as
  // Rights[0].
  EXPECT_EQ(state_.UserRecs[static_cast<std::size_t>(FindUser(state_, "zoe", 0, ""))].Rights[0], 1);

  form_.SelectUser(Position("zoe"));
  form_.EditPassword("New5");
  EXPECT_TRUE(form_.password_changed());
  // The refused save keeps the typed password, so adding the confirmation is enough for the next
  // attempt.
  EXPECT_FALSE(form_.Save());
  EXPECT_EQ(NewBoxes().back().text, "You must confirm the password.");
  form_.EditConfirmation("New5");
  EXPECT_TRUE(form_.Save());
  EXPECT_LT(FindUser(state_, "zoe", 0, "pw1"), 0);
  EXPECT_GE(FindUser(state_, "zoe", 0, "New5"), 0);
}

TEST_F(PasswordMaintenanceTest, AnExistingNameCannotBeEdited) {
  WithUsers();
  Open();
  // The edit is ignored and does not set the changed flag, so moving to another record later asks
  // nothing.
  form_.EditUserName("other");
  EXPECT_EQ(form_.controls().user_name, "admin");
  EXPECT_FALSE(state_.RecordChanged);
}

TEST_F(PasswordMaintenanceTest, DeletingAUserRemovesOnlyThatRecord) {
  WithUsers();
  Open();
  form_.SelectUser(Position("zoe"));
  // Answers are set up before the call that opens the box, because the box is shown and answered
  // inside Delete.
  window_.script_answers({IDCANCEL});
  form_.Delete();
  std::vector<platform::RecordingWindow::Box> boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Are you sure you want to delete user:  zoe     ");
  EXPECT_EQ(boxes[0].style, 33u);
  // Cancel leaves the file with all three records and shows no second box.
  EXPECT_EQ(FileNames().size(), 3u);

  window_.script_answers({IDOK});
  form_.Delete();
  boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "Profile record deleted.");
  EXPECT_EQ(boxes[1].caption, "Password Maintenance");
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"admin   ", "carl    "}));
  EXPECT_EQ(form_.controls().names.size(), 2u);
  // The deleted record was selected, so the form falls back to the first entry of the list.
  EXPECT_EQ(form_.controls().selected, 0);
  EXPECT_EQ(form_.controls().user_name, "admin");
  EXPECT_EQ(host_.exits, 0);
}

TEST_F(PasswordMaintenanceTest, DeletingTheAdministratorEmptiesTheFileAndEndsTheProgram) {
  WithUsers();
  Open();
  // Removing the administrator takes zoe and carl along: nothing but an empty file remains, and
  // the host is told once to exit.
  window_.script_answers({IDOK});
  form_.Delete();
  const std::vector<platform::RecordingWindow::Box> boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text.rfind("You are about to delete the Toolkit administrator record.\r\n", 0), 0u);
  EXPECT_EQ(host_.exits, 1);
  // A fresh state stands for the next program start, which finds an empty file rather than a
  // missing one.
  ShellState next_start;
  EXPECT_EQ(LoadPasswordFile(next_start), kPasswordFileEmpty);
  EXPECT_EQ(next_start.ErrorMessage.rfind("Password file is empty. ", 0), 0u);
}

TEST_F(PasswordMaintenanceTest, AFailedWriteLeavesTableAndFileAsTheyWere) {
  WithUsers();
  Open();
  const std::string file = ReadFile(path_);
  form_.SelectUser(Position("carl"));
  {
    platform::OsOverride restore;
    // The rename is the step that gives the new contents the file's name, so failing it leaves the
    // old file in place for both Delete and Save.
    platform::os().rename = [](const char*, const char*) {
      errno = ENOSPC;
      return -1;
    };
    // One answer is enough, for the question Delete asks. The other two boxes are the error
    // messages of the delete and of the save.
    window_.script_answers({IDOK});
    form_.Delete();
    form_.SetCheck(MaintenanceCheck::domica, true);
    EXPECT_FALSE(form_.Save());
  }
  const std::vector<platform::RecordingWindow::Box> boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[1].text.rfind("Toolkit ERROR: ", 0), 0u);
  EXPECT_EQ(boxes[2].text.rfind("Toolkit ERROR: ", 0), 0u);
  EXPECT_EQ(ReadFile(path_), file);
  EXPECT_EQ(state_.UserRecs.size(), 3u);
  // A delete that could not be written must take back its mark on the record. If carl stayed out
  // of use here, the next successful save would drop him without a question.
  for (const UserRec& user : state_.UserRecs) EXPECT_EQ(user.InUse, 1);
  EXPECT_TRUE(form_.controls().save_enabled);
  EXPECT_TRUE(form_.Save());  // once the disk is back
  EXPECT_EQ(FileNames().size(), 3u);
}

TEST_F(PasswordMaintenanceTest, CancellingANewRecordReturnsToBrowsing) {
  WithUsers();
  Open();
  form_.New();
  TypeNew("temp", "x", "x");
  window_.script_answers({IDNO});
  // While a new record is open the menu's New acts as its cancel: No keeps the typed record open,
  // Yes returns to the first user.
  form_.MenuNew();
  EXPECT_TRUE(form_.controls().cancel_shown);
  EXPECT_TRUE(form_.new_record_mode());
  window_.script_answers({IDYES});
  form_.MenuNew();
  const std::vector<platform::RecordingWindow::Box> boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Are you sure you want to cancel this new record ?");
  EXPECT_EQ(boxes[0].style, 36u);
  EXPECT_FALSE(form_.new_record_mode());
  EXPECT_FALSE(form_.controls().cancel_shown);
  EXPECT_EQ(form_.controls().user_name, "admin");
  form_.SetCheck(MaintenanceCheck::use_passwords, false);
  EXPECT_TRUE(form_.Save());
  EXPECT_EQ(FileNames().size(), 3u);  // an edit, not a new record
  // The administrator is the first record in the file, hence index 0, and its change shows that
  // the save went to the existing record.
  EXPECT_EQ(state_.UserRecs[0].UsePasswords, 0);
}

TEST_F(PasswordMaintenanceTest, LeavingAChangedRecordAsksFirst) {
  WithUsers();
  Open();
  form_.SetCheck(MaintenanceCheck::use_passwords, false);
  // Yes keeps the form on the administrator and puts the list selection back; nothing is written
  // by this answer.
  window_.script_answers({IDYES});
  form_.SelectUser(Position("zoe"));
  std::vector<platform::RecordingWindow::Box> boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "The current record has changed. \r\nDo you want to save the changes ?");
  EXPECT_EQ(boxes[0].style, 36u);
  EXPECT_EQ(form_.controls().user_name, "admin");
  EXPECT_EQ(form_.controls().selected, Position("admin"));
  EXPECT_EQ(FileNames().size(), 3u);
  // Loading into the form's own state replaces the table with what the file holds, so the flag
  // checked next comes from disk.
  EXPECT_EQ(LoadPasswordFile(state_), kSuccess);
  EXPECT_EQ(state_.UserRecs[0].UsePasswords, 1);  // nothing saved

  form_.SetCheck(MaintenanceCheck::use_passwords, false);
  // No drops the change and goes on to zoe, whose stored rights 0, 1, 0, 1 show up as load files
  // and domica switched on. The changed flag is cleared as well.
  window_.script_answers({IDNO});
  form_.SelectUser(Position("zoe"));
  EXPECT_EQ(form_.controls().user_name, "zoe");
  EXPECT_TRUE(form_.controls().load_files.on);
  EXPECT_TRUE(form_.controls().domica.on);
  EXPECT_FALSE(form_.controls().update_files.on);
  EXPECT_FALSE(state_.RecordChanged);
}

TEST_F(PasswordMaintenanceTest, ClosingWithChangesSavesOrStaysOpen) {
  WithUsers();
  Open();
  form_.SelectUser(Position("carl"));
  form_.EditPassword("abc");
  form_.EditConfirmation("abd");
  // When closing, Yes runs the save itself. The mismatched confirmation makes it fail, which gives
  // the second box and keeps the form open.
  window_.script_answers({IDYES});
  EXPECT_FALSE(form_.QueryClose());  // the save failed: the record is not lost
  std::vector<platform::RecordingWindow::Box> boxes = NewBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "The current record has changed.\r\nSave changes before exiting application ?");
  EXPECT_EQ(boxes[0].style, 4u);
  EXPECT_EQ(boxes[1].text, "Entered password and confirmed password are not the same.");

  form_.EditConfirmation("abc");
  // The record is still changed, so closing asks again and needs an answer of its own.
  window_.script_answers({IDYES});
  EXPECT_TRUE(form_.QueryClose());
  // Checked before Unload, which empties the user table.
  EXPECT_GE(FindUser(state_, "carl", 0, "abc"), 0);
  form_.Unload();
  EXPECT_EQ(host_.pictures_shown, 1);
  EXPECT_EQ(state_.FormMode, kModeMainWindow);
  EXPECT_TRUE(state_.UserRecs.empty());
  EXPECT_FALSE(state_.RecordChanged);

  // A second form on the same host has to load again, because unloading the first one cleared the
  // table. Position 1 in the sorted list is carl.
  PasswordMaintenance again(host_, &window_);
  again.Load();
  again.SelectUser(1);
  again.SetCheck(MaintenanceCheck::domica, true);
  window_.script_answers({IDNO});
  EXPECT_TRUE(again.QueryClose());  // No drops the change
}

TEST_F(PasswordMaintenanceTest, PlacementFollowsTheDisplay) {
  const Rect large = MaintenancePlacement(true, 1024, 768);
  EXPECT_EQ(large.width, 799);
  EXPECT_EQ(large.height, 576);
  // Centred across the display with the fraction dropped: (1024 - 799) / 2 is 112.5, which becomes
  // 112.
  EXPECT_EQ(large.left, 112);
  EXPECT_EQ(large.top, 0);
  const Rect small = MaintenancePlacement(false, 800, 600);
  // Here the form takes the full 800 of the display, so no margin is left on the left side.
  EXPECT_EQ(small.width, 800);
  EXPECT_EQ(small.left, 0);
}

}  // namespace
}  // namespace shell
