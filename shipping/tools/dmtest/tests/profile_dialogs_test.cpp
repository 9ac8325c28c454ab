#include "dmtest_fixture.h"

namespace dmtest {
namespace {

class ProfileDialogsTest : public MainFormTest {
 protected:
  // SHOP's country and language differ from each other and from the form's defaults, so a wrong
  // locale shows up in the tests.
  void SetUp() override {
    MainFormTest::SetUp();
    merchant.AddProfile("SHOP", "GB", "FR");
  }
};

TEST_F(ProfileDialogsTest, ConnectOpensOnTheCurrentProfileAndPassesTheEmptyNameWithoutOne) {
  ConnectDialog none(program);
  none.Load();
  EXPECT_EQ(none.cmbProfile.items, (std::vector<std::string>{"ADMIN", "SHOP"}));
  EXPECT_EQ(none.cmbProfile.index, -1);
  merchant.ClearCalls();
  // With nothing selected, OK still calls Connect, passing an empty name.
  none.OK();
  EXPECT_EQ(merchant.calls(), std::vector<std::string>{"Connect()"});

  merchant.Connect("SHOP");
  ConnectDialog current(program);
  current.Load();
  EXPECT_EQ(current.cmbProfile.Text(), "SHOP");
}

TEST_F(ProfileDialogsTest, AFailedConnectLoadClosesTheDialogAtOnce) {
  merchant.FailCall("ProfileNames", 1);
  // The host must not be asked to show the dialog after its load failed, so this script records a
  // failure if it runs.
  host.script = [](Dialog&) { ADD_FAILURE() << "shown"; };
  form.ConnectClicked();
  EXPECT_EQ(form.status, "ProfileNames failed as the test asked");
  EXPECT_TRUE(host.shown.empty());
}

TEST_F(ProfileDialogsTest, DeleteAndLockOpenOnTheLastProfile) {
  DeleteProfileDialog remove(program);
  remove.Load();
  EXPECT_EQ(remove.cmbProfile.Text(), "SHOP");
  LockProfileDialog lock(program);
  merchant.LockProfile("SHOP", true);
  lock.Load();
  EXPECT_EQ(lock.cmbProfile.Text(), "SHOP");
  // SHOP is locked, yet the box opens unticked, so pressing OK without touching it unlocks the
  // profile.
  EXPECT_FALSE(lock.chkLocked.checked);
  lock.OK();  // unticked: unlocks
  EXPECT_FALSE(merchant.IsProfileLocked("SHOP"));
  remove.OK();
  EXPECT_EQ(merchant.ProfileNames(), std::vector<std::string>{"ADMIN"});
}

TEST_F(ProfileDialogsTest, NewProfileOpensOnTheConnectedLocale) {
  ConnectTo("SHOP");
  AddProfileDialog dialog(program);
  dialog.Load();
  EXPECT_EQ(dialog.cmbCountry.Text(), "United Kingdom");
  EXPECT_EQ(dialog.cmbLanguage.Text(), "French");
  dialog.txtUserName.text = "OUTLET";
  dialog.UserNameGotFocus();
  // Entering the box selects the whole name, the six letters of OUTLET.
  EXPECT_EQ(dialog.txtUserName.selection_length, 6);
  dialog.OK();
  EXPECT_FALSE(dialog.HasError());
  EXPECT_EQ(merchant.ProfileCountry("OUTLET").Symbol, "GB");
}

// All cases share one form, so each status must replace the one before. Unlike Connect, the lock
// dialog is still shown after a failed load, and cancelling it leaves the status empty.
TEST_F(ProfileDialogsTest, OkFailuresReachTheStatusBar) {
  ConnectTo("ADMIN");
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<void(Dialog&)> script;
    const char* status;
  } cases[] = {
      {"no country", [this] { form.AddProfileClicked(); },
       As<AddProfileDialog>([](AddProfileDialog& d) {
         d.txtUserName.text = "X";
         d.cmbCountry.index = -1;
         d.OK();
       }),
       "No country is selected"},
      {"no language", [this] { form.AddProfileClicked(); },
       As<AddProfileDialog>([](AddProfileDialog& d) {
         d.txtUserName.text = "X";
         d.cmbLanguage.index = -1;
         d.OK();
       }),
       "No language is selected"},
      {"existing", [this] { form.AddProfileClicked(); },
       As<AddProfileDialog>([](AddProfileDialog& d) {
         d.txtUserName.text = "SHOP";
         d.OK();
       }),
       "Profile \"SHOP\" already exists"},
      {"delete", [this] { merchant.FailCall("DeleteProfile", 1); form.DeleteProfileClicked(); },
       [](Dialog& d) { d.OK(); }, "DeleteProfile failed as the test asked"},
      {"cancel after a failed load", [this] { merchant.FailCall("ProfileNames", 1); form.LockProfileClicked(); },
       [](Dialog& d) {
         EXPECT_TRUE(d.HasError());
         d.Cancel();
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.script = c.script;
    c.open();
    EXPECT_EQ(form.status, c.status);
  }
  // ADMIN and SHOP remain: no failed OK added or deleted a profile.
  EXPECT_EQ(merchant.ProfileNames().size(), 2u);
}

}  // namespace
}  // namespace dmtest
