// The environment setup form through its widgets: a path typed and applied, the BT_SHARE list
// beside its line, the Orbilevy pickers, saving and the close question; pictures of each state.
#include "setup_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "recording_host.h"
#include "widget_fixture.h"

namespace shell_qt {
namespace {

using shell::SetupSystem;

// Each test builds its form on a recording host, after the directories and settings have been
// prepared.
class SetupWindowTest : public testing::WidgetTest {
 protected:
  SetupWindowTest() : host_(state_) { ConfigureAll(); }

  void ClickLine(SetupWindow& form, int row) {
    QListWidget* keys = form.key_list();
    // A list receives its mouse events on the viewport, and visualItemRect is given in the
    // viewport's coordinates, so the click has to go there. The form must already be shown and
    // laid out for the rectangle to be right.
    QTest::mouseClick(keys->viewport(), Qt::LeftButton, {}, keys->visualItemRect(keys->item(row)).center());
    Settle();
  }

  shell::testing::RecordingHost host_;
};

TEST_F(SetupWindowTest, APathTypedAndAppliedShowsInTheListAndSaves) {
  SetupWindow form(host_);
  form.resize(900, 600);
  form.show();
  Settle();
  Screenshot(&form, "setup_tax");
  for (const std::string& fault : shell_qt::testing::LayoutFaultsOpened(&form)) ADD_FAILURE() << fault;

  EXPECT_TRUE(form.system_option(SetupSystem::tax)->isChecked());
  EXPECT_EQ(form.key_list()->count(), 7);
  // The form opens on the tax system with its first line, QLTIN, already in the value box, which
  // is why the test types without choosing a line.
  EXPECT_EQ(form.value_box()->text().toStdString(), dirs_["QLTIN"]);
  EXPECT_FALSE(form.save_button()->isEnabled());

  const std::string fresh = MakeDir("fresh in");
  // Selecting all makes the typed path replace the old one instead of being added to it.
  form.value_box()->selectAll();
  QTest::keyClicks(form.value_box(), QString::fromStdString(fresh + "/"));
  QTest::mouseClick(form.add_update_button(), Qt::LeftButton);
  Settle();
  // The path was typed with a slash at its end, and the list shows it without.
  EXPECT_EQ(form.key_list()->item(0)->text().toStdString(), "QLTIN = " + fresh);
  EXPECT_TRUE(form.save_button()->isEnabled());
  EXPECT_TRUE(form.save_action()->isEnabled());

  // The answer must be scripted before the click, as the box may be answered while the click is
  // still being handled.
  answerer_.Script({QMessageBox::Ok});
  QTest::mouseClick(form.save_button(), Qt::LeftButton);
  Settle();
  ASSERT_EQ(answerer_.boxes.size(), 1u);
  EXPECT_TRUE(answerer_.boxes[0].text.startsWith("Your INI settings have been saved."));
  EXPECT_NE(ReadFile(windir_ + "/QLTTAX.INI").find("QLTIN=" + fresh), std::string::npos);
  // Saving leaves nothing pending, so the button goes grey again.
  EXPECT_FALSE(form.save_button()->isEnabled());
  EXPECT_TRUE(form.close());
}

TEST_F(SetupWindowTest, BtShareShowsItsListLevelWithTheLineAndStoresTheChoice) {
  SetupWindow form(host_);
  form.resize(900, 600);
  form.show();
  Settle();
  form.system_option(SetupSystem::postiva)->click();
  Settle();
  // Row 3 is the BT_SHARE line. Its value comes from a short list, so the value box is disabled
  // and the pickers are hidden.
  ClickLine(form, 3);
  ASSERT_TRUE(form.bt_share_list()->isVisible());
  const QRect line = form.key_list()->visualItemRect(form.key_list()->item(3));
  // Compares a position in the form with one in the list's viewport, so the two agree only while
  // their origins line up.
  EXPECT_EQ(form.bt_share_list()->y(), line.top());
  EXPECT_FALSE(form.value_box()->isEnabled());
  EXPECT_FALSE(form.pickers()->isVisible());
  Screenshot(&form, "setup_bt_share");

  QListWidget* choice = form.bt_share_list();
  QTest::mouseClick(choice->viewport(), Qt::LeftButton, {}, choice->visualItemRect(choice->item(0)).center());
  Settle();
  EXPECT_FALSE(form.bt_share_list()->isVisible());
  EXPECT_EQ(form.key_list()->item(3)->text(), "BT_SHARE = T");
  EXPECT_TRUE(form.save_button()->isEnabled());
  // Here the save button is enabled while the menu action is not, unlike the tax system above,
  // where both are.
  EXPECT_FALSE(form.save_action()->isEnabled());

  // No gives up the change and still lets the form close. The host is then asked once to show the
  // main pictures.
  answerer_.Script({QMessageBox::No});
  EXPECT_TRUE(form.close());
  ASSERT_EQ(answerer_.boxes.size(), 1u);
  EXPECT_TRUE(answerer_.boxes[0].text.startsWith("The current record has changed."));
  EXPECT_EQ(host_.pictures_shown, 1);
}

TEST_F(SetupWindowTest, TheOrbilevyPickersFillTheValueBox) {
  const std::string olin = MakeDir("olin");
  // A record of fixed columns: the country code at 0, its name at 16 and the language code in the
  // last three places, 97 to 99. The country picker below yields "FR" and the language picker
  // "FRA" from this one line.
  std::string line(100, ' ');
  line.replace(0, 2, "FR");
  line.replace(16, 6, "France");
  line.replace(97, 3, "FRA");
  WriteFile(olin + "/olctsi", line + "\n");
  // Must be written before the form is built, so that OLIN already names the folder holding the
  // file.
  WriteIni("LEVRANT.INI", "[ORBILEVY]\nOLIN=" + olin + "\n");
  SetupWindow form(host_);
  form.resize(900, 600);
  form.show();
  Settle();
  form.system_option(SetupSystem::orbilevy)->click();
  Settle();
  // Row 8 brings up the country picker, page 2 of the stack, and row 7 the language picker, page
  // 1.
  ClickLine(form, 8);
  EXPECT_EQ(form.pickers()->currentIndex(), 2);
  Screenshot(&form, "setup_orbilevy_country");
  QListWidget* countries = form.country_list();
  ASSERT_EQ(countries->count(), 1);
  form.findChild<QPushButton*>("btnSelectCntry")->click();
  Settle();
  EXPECT_EQ(form.value_box()->text(), "FR");
  answerer_.Script({QMessageBox::No});  // the pick was not applied: leave it
  // Leaving a line whose value was picked but not applied raises a question. The No scripted above
  // lets the move go on to row 7.
  ClickLine(form, 7);
  EXPECT_TRUE(answerer_.boxes.back().text.startsWith("The current environment variable has been modified"));
  EXPECT_EQ(form.pickers()->currentIndex(), 1);
  EXPECT_EQ(form.language_list()->item(0)->text(), "FRA");
  // The answer is ready in case closing asks about changes; no check is made on it.
  answerer_.Script({QMessageBox::No});
  form.close();
}

}  // namespace
}  // namespace shell_qt
