// The tax master window on the offscreen platform: it opens in each mode with that mode's groups,
// its 13-row state lists mark, add and scroll, and the record type options fill the code list.
// Screenshots go to $SCREENSHOT_DIR when it is set.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <filesystem>
#include <memory>

#include "form_table.h"
#include "masters_fixture.h"
#include "paged_list_view.h"
#include "tax_master_window.h"
#include "widget_fixture.h"

namespace masters_qt {
namespace {

// Puts the window over the host alone, with no fake cards or jobs handed in, and feeds it through
// files in the QLTIN folder. Show opens a mode; the tests then read the widgets and the boxes
// caught by answerer_.
class TaxMasterWindowTest : public shell_qt::testing::WidgetTest {
 protected:
  TaxMasterWindowTest() {
    ConfigureAll();
    std::string states;
    for (int i = 1; i <= 20; ++i) {
      char line[40];
      // The number less one gives the code in base 26: 1 gives AA, 4 gives AD and 20 gives AT. The
      // first letter would change only from 27 on.
      std::snprintf(line, sizeof line, "%02d%c%cSTATE %02d\n", i, 'A' + (i - 1) / 26, 'A' + (i - 1) % 26, i);
      states += line;
    }
    WriteFile(In("taxstapd"), states);
    WriteFile(In("newmast"), "");
    const std::string samples = std::string(TEST_SOURCE_DIR) + "/samples/tax/jobs/";
    WriteFile(In("taxupdt"), ReadFile(samples + "taxupdt"));
    WriteFile(In("parm025"), "");
    // Each line is two digits and a text ending in a full stop. The form's list shows one digit,
    // two blanks and the text without the stop.
    WriteFile(In("admcodes"), "11STATE SALES TAX.\n23COUNTY TAX.\n34CITY TAX.\n");
  }
  std::string In(const std::string& name) { return dirs_["QLTIN"] + "/" + name; }

  // Sets the mode before the window is built, then sends the activation directly so that the form
  // has loaded when Show returns. The previous window is destroyed here, so references to it end.
  TaxMasterWindow& Show(int16_t mode) {
    state_.FormMode = mode;
    window_ = std::make_unique<TaxMasterWindow>(host_);
    window_->resize(1100, 760);
    window_->show();
    QEvent activated(shell_qt::FormActivatedEvent());
    QApplication::sendEvent(window_.get(), &activated);
    Settle();
    return *window_;
  }
  // Asks whether the control would show if the window did, so a hidden group also hides what is
  // inside it. The name must exist, as a null control isn't checked for.
  bool Shown(const char* name) { return window_->control(name)->isVisibleTo(window_.get()); }

  masters::testing::TestHost host_{state_};
  std::unique_ptr<TaxMasterWindow> window_;
};

TEST_F(TaxMasterWindowTest, EachModeOpensWithItsGroups) {
  struct Case {
    int16_t mode;
    const char* title;
    bool report_options, incl_excl, admin_codes, print;
  };
  const Case cases[] = {
      {108, "Load Tax Master File", false, true, false, false},
      {109, "Update Tax Master File", false, true, false, false},
      {110, "Tax Master File Report", true, true, false, true},
      {113, "Tax Master {Set Admin Codes]", true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Drops the boxes of the mode before, so the text printed with a failure below belongs to this
    // one.
    answerer_.boxes.clear();
    TaxMasterWindow& w = Show(c.mode);
    EXPECT_EQ(w.windowTitle(), c.title);
    for (const std::string& fault : shell_qt::testing::LayoutFaultsOpened(&w)) ADD_FAILURE() << fault;
    EXPECT_EQ(Shown("fraReportOptions"), c.report_options);
    EXPECT_EQ(Shown("fraInclExclStates"), c.incl_excl);
    EXPECT_EQ(Shown("fraAdminCodes"), c.admin_codes);
    EXPECT_EQ(Shown("cmdPrint"), c.print);
    EXPECT_EQ(w.action("mnuPrint")->isVisible(), c.print);
    EXPECT_FALSE(w.control("cmdPrint")->isEnabled());
    EXPECT_FALSE(w.results_box()->isVisibleTo(&w));
    // A form that can't load may ask to be closed; the first box's text is then printed as the
    // reason.
    EXPECT_FALSE(w.model().close_requested()) << (answerer_.boxes.empty() ? "" : answerer_.boxes[0].text.toStdString());
    // ASSERTs, because the rows are read by index below.
    ASSERT_EQ(w.available_list()->row_count(), 13);
    ASSERT_EQ(w.chosen_list()->row_count(), 13);
    // The administration codes mode fills no state rows.
    EXPECT_EQ(w.available_list()->row(0)->text(), c.mode == 113 ? "" : "AA STATE 01");
    EXPECT_EQ(w.available_list()->row(12)->text(), c.mode == 113 ? "" : "AM STATE 13");
    if (c.mode != 113) {
      // 20 states less 13 rows leaves 7 steps to scroll.
      EXPECT_EQ(w.available_list()->vertical_bar()->maximum(), 7);
    }
    Screenshot(&w, (std::string("tax_master_") + std::to_string(c.mode)).c_str());
    w.close();
    Settle();
  }
}

TEST_F(TaxMasterWindowTest, StatesAreMarkedAddedAndScrolled) {
  TaxMasterWindow& w = Show(110);
  QTest::mouseClick(w.control(job_kit::kSelectStates), Qt::LeftButton);
  EXPECT_TRUE(static_cast<QRadioButton*>(w.control(job_kit::kSelectStates))->isChecked());
  EXPECT_FALSE(static_cast<QRadioButton*>(w.control(job_kit::kAllStates))->isChecked());
  QTest::mouseClick(w.available_list()->row(1), Qt::LeftButton);
  QTest::mouseClick(w.available_list()->row(3), Qt::LeftButton);
  EXPECT_TRUE(w.control("btnAddStates")->isEnabled());
  QTest::mouseClick(w.control("btnAddStates"), Qt::LeftButton);
  // Rows 1 and 3, counted from 0, are states 02 and 04. The row after them stays blank.
  EXPECT_EQ(w.chosen_list()->row(0)->text(), "AB STATE 02");
  EXPECT_EQ(w.chosen_list()->row(1)->text(), "AD STATE 04");
  EXPECT_EQ(w.chosen_list()->row(2)->text(), "");
  EXPECT_TRUE(w.control("btnSave")->isEnabled());
  w.available_list()->vertical_bar()->setValue(5);
  // Added states stay in the available list. Position 5 shows the sixth state, AF; had AB and AD
  // been taken out, it would show AH.
  EXPECT_EQ(w.available_list()->row(0)->text(), "AF STATE 06");
  Screenshot(&w, "tax_master_states");
  // Closing with the change asks first; No closes.
  answerer_.Script({QMessageBox::No});
  w.close();
  Settle();
  // The missing card's message at the activation, then the question.
  ASSERT_EQ(answerer_.boxes.size(), 2u);
  EXPECT_EQ(answerer_.boxes[1].title, "Tax Master File Report");
  EXPECT_EQ(answerer_.boxes[1].text, "The current record has changed.\r\nSave changes before exiting application ?");
  EXPECT_EQ(state_.FormMode, 100);
}

TEST_F(TaxMasterWindowTest, RecordTypeOptionsFillTheCodeList) {
  TaxMasterWindow& w = Show(113);
  ASSERT_EQ(w.admin_states()->count(), 20);
  EXPECT_EQ(w.admin_states()->itemText(0), "AA  STATE 01");
  // No record type is chosen at the start, so there are no codes to offer.
  EXPECT_EQ(w.admin_codes()->count(), 0);
  QTest::mouseClick(w.control(masters::kStateRecord), Qt::LeftButton);
  ASSERT_EQ(w.admin_codes()->count(), 1);
  EXPECT_EQ(w.admin_codes()->itemText(0), "1  STATE SALES TAX");
  QTest::mouseClick(w.control(masters::kCityTownRecord), Qt::LeftButton);
  // Choosing another type fills the list anew and clears the first option, and the choice counts
  // as a change that can be saved.
  EXPECT_EQ(w.admin_codes()->count(), 2);
  EXPECT_TRUE(static_cast<QRadioButton*>(w.control(masters::kCityTownRecord))->isChecked());
  EXPECT_FALSE(static_cast<QRadioButton*>(w.control(masters::kStateRecord))->isChecked());
  EXPECT_TRUE(w.control("btnSave")->isEnabled());
  Screenshot(&w, "tax_master_admin_codes");
}

}  // namespace
}  // namespace masters_qt
