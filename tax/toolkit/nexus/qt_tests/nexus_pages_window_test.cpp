// The state and local nexus pages on screen: rows painted from the form, clicks, double-clicks
// and keys on them, scroll bars that redraw their lists, and buttons that follow the marks.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "nexus_records.h"
#include "nexus_widget_fixture.h"
#include "paged_list_view.h"

namespace nexus_qt {
namespace {

using nexus::testing::NumberedCounties;
using nexus::testing::StateNexus;

// Every test starts on the state page of a California company with four states on record; Alabama
// is row 0 of the grid and California row 1. Clicks and keys go to the labels of the paged lists,
// and the results are read from label texts, background colours and the buttons. The tables must
// be written before the window is made, and the company must be shown before its nexus page is
// opened.
class NexusPagesWindowTest : public testing::NexusWidgetTest {
 protected:
  NexusPagesWindowTest() {
    const std::string in =
        WriteTables("KOntario                   ON\n", NumberedCounties(25) + "00053OAKLAND\n00053BERKELEY\n",
                    "01ALAlabama\n05CACalifornia\n06COColorado\n52CNCanada\n");
    WriteFile(in + "/nexdesc",
              "00No nexus\n01Nexus in the state\n02Nexus by sales\n03Nexus by office\n04Local nexus by county and "
              "city\n05Local nexus by location\n");
    std::string admin(53, '0');
    admin[4] = '1';
    WriteFile(in + "/txlocadm", admin + "\n");
    taxdata::merchant_profile p = testing::StoredMaster("ACME", "05", "OAKLAND", "94601");
    p.tax_all_states = 'N';
    store_.profiles = {p};
    // The last argument picks the description from the nexdesc table: California's 04 shows as
    // "Local nexus by county and city".
    store_.state_nexus = {StateNexus("ACME", "01", "00"), StateNexus("ACME", "05", "04"),
                          StateNexus("ACME", "06", "01"), StateNexus("ACME", "52", "00")};
    MakeWindow();
    window_->resize(1100, 760);
    ShowWindow();
    Click("btnSearch");
    Click("btnNexus");
  }
  shell_qt::PagedListView* View(const char* name) {
    return window_->findChild<shell_qt::PagedListView*>(name);
  }
  // A mark is painted through the label's palette, navy when marked and white when not, so the
  // palette tells whether a row is marked.
  static QColor Background(QLabel* label) { return label->palette().color(QPalette::Window); }
};

const QColor kNavy(0, 0, 128);

TEST_F(NexusPagesWindowTest, TheStatePageShowsTheGridAndItsClicksMoveTheButtons) {
  ASSERT_TRUE(Get<QWidget>("fraStateNexus")->isVisible());
  EXPECT_FALSE(Get<QWidget>("fraCompProfile")->isVisible());
  EXPECT_FALSE(Get<QWidget>("fraLocalNexus")->isVisible());
  shell_qt::PagedListView* grid = View("grdStateNexus");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->row(1)->text().trimmed(), "California");
  EXPECT_EQ(grid->detail(1)->text(), "Local nexus by county and city");
  // Four states are on record, so the rows after them are painted blank.
  EXPECT_EQ(grid->row(5)->text(), "");
  EXPECT_FALSE(Get<QPushButton>("btnLocalNexus")->isEnabled());
  // A click on the description column marks the row in both columns.
  QTest::mouseClick(grid->detail(1), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Background(grid->row(1)), kNavy);
  EXPECT_EQ(Background(grid->detail(1)), kNavy);
  // California has a local nexus description, so marking it opens the way to the local page.
  EXPECT_TRUE(Get<QPushButton>("btnLocalNexus")->isEnabled());
  EXPECT_TRUE(Get<QPushButton>("btnRemoveNexus")->isEnabled());
  shell_qt::PagedListView* descriptions = View("lblDNexDesc");
  EXPECT_EQ(descriptions->row(0)->text(), "No nexus");
  EXPECT_EQ(descriptions->vertical_bar()->maximum(), 1);  // six offered in five rows
  Screenshot(window_.get(), "nexus_state_page");
  // Alabama, "00": Add waits for a description.
  QTest::mouseClick(grid->row(1), Qt::LeftButton);
  // The click before this one took back California's mark, as a second click on a marked row does,
  // so that only Alabama is marked now.
  QTest::mouseClick(grid->row(0), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(Get<QPushButton>("btnAddNexus")->isEnabled());
  QTest::mouseClick(descriptions->row(2), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Background(descriptions->row(2)), kNavy);
  EXPECT_TRUE(Get<QPushButton>("btnAddNexus")->isEnabled());
  Click("btnAddNexus");
  // Adding gives the marked state the marked description, then drops the mark and empties the list
  // of descriptions.
  EXPECT_EQ(grid->detail(0)->text(), "Nexus by sales");
  EXPECT_EQ(Background(grid->row(0)), QColor(Qt::white));
  EXPECT_TRUE(Get<QPushButton>("btnSave")->isEnabled());
  EXPECT_EQ(descriptions->row(0)->text(), "");
}

// The key is sent to the description column, yet the mark shows in the name column too, and the
// model holds the same row number, 2.
TEST_F(NexusPagesWindowTest, EnterInADescriptionBoxMarksItsStateOtherKeysDoNothing) {
  shell_qt::PagedListView* grid = View("grdStateNexus");
  QTest::keyClick(grid->detail(2), Qt::Key_A);
  Settle();
  EXPECT_EQ(Background(grid->row(2)), QColor(Qt::white));
  QTest::keyClick(grid->detail(2), Qt::Key_Return);
  Settle();
  EXPECT_EQ(Background(grid->row(2)), kNavy);
  EXPECT_EQ(window_->model().iSelStateIndex, 2);
}

// The bar counts rows: 25 counties in nine visible rows leave 25 - 9 = 16 as its maximum, and a
// page is eight, so that one row stays in sight. At 16 the rows show counties 16 to 24, and row 3
// is COUNTY 19.
TEST_F(NexusPagesWindowTest, TheLocalPageScrollsAddsOnADoubleClickAndFollowsTheCounts) {
  shell_qt::PagedListView* grid = View("grdStateNexus");
  QTest::mouseClick(grid->row(1), Qt::LeftButton);
  Settle();
  Click("btnLocalNexus");
  ASSERT_TRUE(Get<QWidget>("fraLocalNexus")->isVisible());
  EXPECT_FALSE(Get<QWidget>("fraStateNexus")->isVisible());
  shell_qt::PagedListView* available = View("lblSelectCounties");
  shell_qt::PagedListView* chosen = View("lblSelectedCounties");
  EXPECT_EQ(available->vertical_bar()->maximum(), 16);
  EXPECT_EQ(available->vertical_bar()->pageStep(), 8);
  // The bar moved by the user redraws its list.
  available->vertical_bar()->setValue(16);
  Settle();
  EXPECT_EQ(available->row(0)->text(), "COUNTY 16");
  EXPECT_EQ(available->row(8)->text(), "COUNTY 24");
  QTest::mouseClick(available->row(3), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(Get<QPushButton>("btnAddCounties")->isEnabled());
  // The second click takes the mark off again. It has to be off here, or the first click of the
  // double-click below would clear the mark instead of setting it.
  QTest::mouseClick(available->row(3), Qt::LeftButton);
  Settle();
  EXPECT_FALSE(Get<QPushButton>("btnAddCounties")->isEnabled());
  // The click of a double-click marks the row, the double-click adds it.
  QTest::mouseDClick(available->row(3), Qt::LeftButton);
  Settle();
  EXPECT_EQ(chosen->row(0)->text().trimmed(), "COUNTY 19");
  // Adding a county also takes the list back to its top.
  EXPECT_EQ(available->vertical_bar()->value(), 0);
  EXPECT_EQ(available->row(0)->text(), "COUNTY 00");
  EXPECT_FALSE(Get<QPushButton>("btnAddCounties")->isEnabled());
  EXPECT_TRUE(Get<QPushButton>("btnSave")->isEnabled());
  QTest::mouseClick(View("lblSelectCities")->row(1), Qt::LeftButton);
  Settle();
  Screenshot(window_.get(), "nexus_local_page");
  QTest::mouseClick(chosen->row(0), Qt::LeftButton);
  Settle();
  EXPECT_EQ(Background(chosen->row(0)), kNavy);
  EXPECT_TRUE(Get<QPushButton>("btnRemoveCounties")->isEnabled());
  Click("btnRemoveCounties");
  // The only county chosen has gone back, so the first row is blank and there is nothing left to
  // remove.
  EXPECT_EQ(chosen->row(0)->text(), "");
  EXPECT_FALSE(Get<QPushButton>("btnRemoveCounties")->isEnabled());
  Click("btnSave");
  EXPECT_FALSE(Get<QPushButton>("btnSave")->isEnabled());
}

}  // namespace
}  // namespace nexus_qt
