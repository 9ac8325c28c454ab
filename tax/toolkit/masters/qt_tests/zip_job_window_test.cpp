// The zip job window on the offscreen platform: each kind's controls shown and hidden, rows
// marked by mouse, space and Enter, and the run's display box. A screenshot of each kind goes to
// $SCREENSHOT_DIR when it is set.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>

#include "form_table.h"
#include "paged_list_view.h"
#include "widget_fixture.h"
#include "zip_form_fixture.h"
#include "zip_job_window.h"

namespace masters_qt {
namespace {

// Builds on the zip form's fixture, not on the widget one the other window tests use, so it brings
// its own application, screenshots and box answerer. Show opens a kind over the fixture's cards,
// jobs, clock and printer.
class ZipJobWindowTest : public masters::testing::ZipFormTest {
 protected:
  static void SetUpTestSuite() {
    // Must come before the application is built, which is when Qt picks its platform.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static.
    static int argc = 1;
    static char name[] = "masters_widget_tests";
    static char* argv[] = {name, nullptr};
    // A process can have only one application object, so one made by another suite is used as it
    // is.
    if (!QApplication::instance()) new QApplication(argc, argv);  // lives until the process ends
  }

  // Creates the empty input files and sets the kind before the window is built over them. The
  // activation is handled before sendEvent returns, so the controls can be read at once.
  ZipJobWindow& Show(int16_t kind) {
    for (const char* input : {"zipseq", "zipupdt", "cntyseq"}) WriteFile(Zip(input), "");
    state_.FormMode = kind;
    window_ = std::make_unique<ZipJobWindow>(host_, masters::ZipJobServices{zip_cards_, jobs_, clock_, &printer_});
    window_->resize(1000, 760);
    window_->show();
    QEvent activated(shell_qt::FormActivatedEvent());
    QApplication::sendEvent(window_.get(), &activated);
    return *window_;
  }
  void Screenshot(const std::string& name) {
    const char* dir = std::getenv("SCREENSHOT_DIR");
    // Does nothing when the variable is unset or empty.
    if (dir && *dir) window_->grab().save(QString(dir) + "/" + QString::fromStdString(name));
  }
  // True only for a control that exists and is on screen together with all its parents, the window
  // included. It must therefore be asked before the window is closed.
  bool Shown(const char* name) { return window_->widget(name) != nullptr && window_->widget(name)->isVisible(); }

  shell_qt::testing::BoxAnswerer answerer_;
  // Declared after answerer_, so it is destroyed first and a box raised by its going still finds
  // an answer.
  std::unique_ptr<ZipJobWindow> window_;
};

TEST_F(ZipJobWindowTest, EachKindShowsItsControls) {
  struct Case {
    int16_t kind;
    bool lists;
    bool reporting;
    bool print;
    bool save;
    const char* heading;
  };
  const Case cases[] = {
      {115, true, false, false, true, "Load ZIP Master File"},
      {120, true, false, false, true, "Update ZIP Master File"},
      {116, false, false, false, false, "Load County File"},
      {117, true, true, true, true, "ZIP Code Directory Report"},
      {118, true, false, true, true, "ZIP Range Directory Report"},
      {119, false, false, true, false, "County Directory Report"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ZipJobWindow& window = Show(c.kind);
    EXPECT_EQ(window.windowTitle().toStdString(), window.model().JobTitle);
    for (const std::string& fault : shell_qt::testing::LayoutFaultsOpened(&window)) ADD_FAILURE() << fault;
    EXPECT_EQ(static_cast<QLabel*>(window.widget("lblLoadPstvCounties"))->text().toStdString(), c.heading);
    EXPECT_EQ(Shown("fraSelectStates"), c.lists);
    EXPECT_EQ(Shown("fraInclExclStates"), c.lists);
    EXPECT_EQ(Shown("fraReporting"), c.reporting);
    EXPECT_EQ(Shown("cmdPrint"), c.print);
    EXPECT_FALSE(window.widget("cmdPrint")->isEnabled());
    EXPECT_EQ(Shown("btnSave"), c.save);
    // The label stands in for the state lists: only the two county kinds, 116 and 119, show it.
    EXPECT_EQ(Shown("lblWhatsGoinOn"), !c.lists);
    EXPECT_TRUE(window.action("mnuFileOptRun")->isVisible());
    // The menu item follows the Print button: it is hidden for the two ZIP master kinds and the
    // county load.
    EXPECT_EQ(window.action("mnuPrint")->isVisible(), c.kind != 115 && c.kind != 120 && c.kind != 116);
    EXPECT_FALSE(window.display_box()->isVisible());
    // The rows are filled although the list is off.
    if (c.lists) {
      // All States at the start: the lists are off until Select States.
      EXPECT_TRUE(static_cast<QRadioButton*>(window.widget(job_kit::kAllStates))->isChecked());
      EXPECT_FALSE(window.available_view()->isEnabled());
      EXPECT_EQ(window.available_view()->row(0)->text(), "CA CALIFORNIA");
    }
    Screenshot("zip-job-" + std::to_string(c.kind) + ".png");
    window.close();
  }
}

TEST_F(ZipJobWindowTest, RowsAnswerTheMouseSpaceAndEnter) {
  ZipJobWindow& window = Show(117);
  // The lists take no input until Select States is chosen.
  QTest::mouseClick(window.widget(job_kit::kSelectStates), Qt::LeftButton);
  ASSERT_TRUE(window.available_view()->isEnabled());
  shell_qt::PagedListView* available = window.available_view();
  shell_qt::PagedListView* selected = window.selected_view();

  // Space marks and unmarks; the Add button follows.
  QTest::keyClick(available->row(1), Qt::Key_Space);
  EXPECT_EQ(available->row(1)->palette().color(QPalette::Window), QColor(0, 0, 128));
  EXPECT_TRUE(window.widget("btnAddStates")->isEnabled());
  QTest::keyClick(available->row(1), Qt::Key_Space);
  EXPECT_EQ(available->row(1)->palette().color(QPalette::Window), QColor(Qt::white));
  // With the only mark gone there is nothing to add, so the button goes off again.
  EXPECT_FALSE(window.widget("btnAddStates")->isEnabled());

  // Enter marks and adds at once; a mouse click and the button do the same in two steps.
  QTest::keyClick(available->row(2), Qt::Key_Return);
  EXPECT_EQ(selected->row(0)->text(), "NY NEW YORK");
  QTest::mouseClick(available->row(0), Qt::LeftButton);
  QTest::mouseClick(window.widget("btnAddStates"), Qt::LeftButton);
  // New York was added first, yet California stands above it: the chosen list keeps its own order,
  // not the order of adding.
  EXPECT_EQ(selected->row(0)->text(), "CA CALIFORNIA");
  EXPECT_EQ(selected->row(1)->text(), "NY NEW YORK");
  EXPECT_TRUE(window.widget("btnSave")->isEnabled());
  Screenshot("zip-job-117-states.png");

  // Space on a chosen row marks it for removal; Enter removes the marked ones.
  QTest::keyClick(selected->row(0), Qt::Key_Space);
  EXPECT_TRUE(window.widget("btnRemoveStates")->isEnabled());
  // Row 0 is already marked; Enter marks row 1 as well and removes both, which empties the list.
  QTest::keyClick(selected->row(1), Qt::Key_Return);
  EXPECT_EQ(selected->row(0)->text(), "");
  EXPECT_TRUE(window.model().states().ChosenEmpty());
  EXPECT_FALSE(window.widget("btnRemoveStates")->isEnabled());

  // Exclude hides All States.
  QTest::mouseClick(window.widget(job_kit::kExcludeStates), Qt::LeftButton);
  EXPECT_FALSE(Shown(job_kit::kAllStates));
  EXPECT_TRUE(static_cast<QRadioButton*>(window.widget(job_kit::kExcludeStates))->isChecked());
  EXPECT_FALSE(static_cast<QRadioButton*>(window.widget(job_kit::kIncludeStates))->isChecked());
  // The states and options have changed, so closing asks; the answer must be in place before that.
  answerer_.Script({QMessageBox::No});
  window.close();
}

TEST_F(ZipJobWindowTest, ARunShowsTheDisplayBoxWhileTheJobRuns) {
  // Stored before the window opens, so that the form finds a range report card when it loads.
  StoreCard(masters::ZipCard::range_report, "", 0, 'I');
  ZipJobWindow& window = Show(118);
  bool shown_during_job = false;
  jobs_.work = [&] {
    // Read from within the job, as the box is hidden again when the run is over.
    shown_during_job = window.display_box()->isVisible();
    std::FILE* listing = std::fopen("zip055.out", "w");
    if (listing) {
      std::fputs("ZIP RANGE DIRECTORY\n", listing);
      // Closed before the job returns, so the whole listing is on disk when the form looks for it.
      std::fclose(listing);
    }
    return 1u;
  };
  QSignalSpy ended(&window.job_thread(), &shell_qt::WorkerJobThread::finished);
  QTest::mouseClick(window.widget("btnRun"), Qt::LeftButton);
  // Tests the record first, because wait() sees only signals that come after it is called.
  ASSERT_TRUE(!ended.isEmpty() || ended.wait(60000));
  // Lets events still queued at the end of the job be handled before the controls are checked.
  QCoreApplication::processEvents();
  EXPECT_TRUE(shown_during_job);
  EXPECT_FALSE(window.display_box()->isVisible());
  ASSERT_FALSE(answerer_.boxes.empty());
  EXPECT_EQ(answerer_.boxes.back().text.toStdString(),
            "Report file zip055.0 has been generated and is located in " + dirs_["TOOLKITOUT"] + "\r\n");
  // The finished report turns on both ways to print, the button and the menu item.
  EXPECT_TRUE(window.widget("cmdPrint")->isEnabled());
  EXPECT_TRUE(window.action("mnuPrint")->isEnabled());
  window.close();
}

}  // namespace
}  // namespace masters_qt
