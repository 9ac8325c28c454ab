// The product master window's widgets over the form on the offscreen platform: its look per mode,
// the 13-row lists marked and scrolled with the mouse, a run with its results box, and Print
// asking before it prints.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "form_table.h"
#include "masters_fixture.h"
#include "product_master_window.h"
#include "recording_printer.h"
#include "widget_fixture.h"

namespace masters_qt {
namespace {

// Puts the window over a fake card store, fake jobs, a counting clock and a recording printer,
// with small input files written to the QLTIN folder. A test opens a mode with Open, works the
// widgets as a user would, and then checks the widgets, the message boxes caught by answerer_, or
// the fakes.
class ProductMasterWindowTest : public shell_qt::testing::WidgetTest {
 protected:
  ProductMasterWindowTest() {
    ConfigureAll();
    std::string states;
    for (int i = 1; i <= 20; ++i) {
      char line[40];
      // The state number gives the second letter of the code: 1 writes "01SBSTATE NUMBER 01" and
      // 20 writes "20SUSTATE NUMBER 20". Twenty states overfill the 13 rows, so the list has
      // something to scroll.
      std::snprintf(line, sizeof line, "%02dS%cSTATE NUMBER %02d\n", i, 'A' + i, i);
      states += line;
    }
    WriteFile(dirs_["QLTIN"] + "/taxstapd", states);
    // Each code starts after two blanks. The description of 00200 is made long so that the
    // horizontal bar has text to slide.
    WriteFile(dirs_["QLTIN"] + "/proddesc",
              "  00100                GROCERIES\n  00200                CLOTHING AND SHOES FOR EVERY SEASON OF THE YEAR "
              "AND EVERY KIND OF WEATHER\n  00300                CANDY\n");
    WriteFile(dirs_["QLTIN"] + "/prodseq", "");
    WriteFile(dirs_["QLTIN"] + "/parm008", "card\n");
    job_kit::ProductCardFields all;
    all.AllProductsFlag = 'Y';
    all.InclExclFlag = 'I';
    // Only the report card is seeded; load and update keep whatever the fake store starts with.
    cards_.cards[job_kit::ProductCard::report] = all;
  }
  // Closes the window before destroying it, so a test that returns early on a failed ASSERT still
  // goes through the form's own closing.
  ~ProductMasterWindowTest() override {
    if (window_) window_->close();
    window_.reset();
  }

  // The mode goes into the shared state before the window is built over it. The activation event
  // is sent directly, so its handler has run by the time sendEvent returns. A second Open destroys
  // the window of the first, which leaves any reference to it dangling.
  ProductMasterWindow& Open(int16_t mode) {
    state_.FormMode = mode;
    window_ = std::make_unique<ProductMasterWindow>(
        host_, masters::ProductMasterServices{cards_, jobs_, clock_, &printer_});
    window_->show();
    QEvent activated(shell_qt::FormActivatedEvent());
    QCoreApplication::sendEvent(window_.get(), &activated);
    Settle();
    return *window_;
  }
  template <typename T>
  T* Get(const char* name) {
    // Gives null when the control is of another type than T. The tests use the result unchecked,
    // so the name and the type must match the form.
    return qobject_cast<T*>(window_->control(name));
  }
  // On its indicator: a click beside an option's text does not choose it.
  void ChooseOption(const char* name) {
    QRadioButton* option = Get<QRadioButton>(name);
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
  }

  masters::testing::TestHost host_{state_};
  masters::testing::FakeCards cards_;
  masters::testing::FakeJobs jobs_;
  masters::testing::CountingClock clock_;
  shell::testing::RecordingPrinter printer_;
  // Declared last, so it is destroyed before the host and the fakes handed to it. Tests set
  // jobs_.work after Open, which works only because the window runs that same object.
  std::unique_ptr<ProductMasterWindow> window_;
};

TEST_F(ProductMasterWindowTest, EachModeOpensWithItsTitleAndButtons) {
  struct Case {
    int16_t mode;
    const char* title;
    bool print;
  };
  for (const Case& c : {Case{105, "Load Product Taxability File", false}, Case{106, "Update Product Taxability File", false},
                        Case{107, "Product Taxability File Report", true}}) {
    SCOPED_TRACE(c.mode);
    ProductMasterWindow& window = Open(c.mode);
    EXPECT_EQ(window.windowTitle(), c.title);
    EXPECT_EQ(Get<QLabel>("lblReportName")->text(), c.title);
    EXPECT_EQ(Get<QPushButton>("cmdPrint")->isVisible(), c.print);
    // Nothing has run yet, so Print is off even in report mode, where it is visible. It comes on
    // after a run.
    EXPECT_FALSE(Get<QPushButton>("cmdPrint")->isEnabled());
    EXPECT_TRUE(Get<QRadioButton>(job_kit::kAllProducts)->isChecked());
    if (c.mode == 107) Screenshot(&window, "product_master_report");
    // Destroys the window that the reference above names; the next turn of the loop opens its own.
    window.close();
    window_.reset();
  }
}

TEST_F(ProductMasterWindowTest, StateRowsMarkAddAndScroll) {
  ProductMasterWindow& window = Open(107);
  ChooseOption(job_kit::kSelectStates);
  ASSERT_TRUE(Get<QRadioButton>(job_kit::kSelectStates)->isChecked());
  shell_qt::PagedListView* available = window.available_states();
  ASSERT_EQ(available->row_count(), 13);
  // The row leaves out the leading number and puts a blank between code and name: "01SBSTATE
  // NUMBER 01" shows as "SB STATE NUMBER 01".
  EXPECT_EQ(available->row(0)->text(), "SB STATE NUMBER 01");
  QTest::mouseClick(available->row(2), Qt::LeftButton);
  // Dark blue is the ground of a marked row; an unmarked one is white.
  EXPECT_EQ(available->row(2)->palette().color(QPalette::Window), QColor(0, 0, 128));
  QTest::mouseClick(available->row(4), Qt::LeftButton);
  EXPECT_TRUE(Get<QPushButton>("btnAddStates")->isEnabled());
  // With 20 states in 13 rows the last position is 20 - 13 = 7: row 0 then shows the 8th state and
  // row 12 the 20th.
  available->vertical_bar()->setValue(7);
  EXPECT_EQ(available->row(0)->text(), "SI STATE NUMBER 08");
  EXPECT_EQ(available->row(12)->text(), "SU STATE NUMBER 20");
  available->vertical_bar()->setValue(0);
  EXPECT_EQ(available->row(4)->palette().color(QPalette::Window), QColor(0, 0, 128)) << "the mark stays";
  Screenshot(&window, "product_master_marked");
  QTest::mouseClick(Get<QPushButton>("btnAddStates"), Qt::LeftButton);
  // Rows count from 0, so the marked rows 2 and 4 are states 03 and 05, with the codes SD and SF.
  // Adding them also clears their marks.
  EXPECT_EQ(window.selected_states()->row(0)->text(), "SD STATE NUMBER 03");
  EXPECT_EQ(window.selected_states()->row(1)->text(), "SF STATE NUMBER 05");
  EXPECT_EQ(available->row(2)->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_TRUE(Get<QPushButton>("btnSave")->isEnabled());
  // Enter on a chosen row marks it and removes it.
  QTest::keyClick(window.selected_states()->row(0), Qt::Key_Return);
  // SD has left the list and SF has moved up into its row.
  EXPECT_EQ(window.selected_states()->row(0)->text(), "SF STATE NUMBER 05");
}

TEST_F(ProductMasterWindowTest, ProductRowsMarkAndTheDescriptionsSlide) {
  ProductMasterWindow& window = Open(107);
  ChooseOption(job_kit::kSelectProducts);
  QTest::mouseClick(window.product_descriptions()->row(1), Qt::LeftButton);
  // The click was on the description, yet the code beside it is marked: the two lists show the
  // same marks.
  EXPECT_EQ(window.product_codes()->row(1)->palette().color(QPalette::Window), QColor(0, 0, 128));
  QTest::mouseClick(Get<QPushButton>("btnAddCodes"), Qt::LeftButton);
  // The label holds nine characters, the five-digit code and four blanks.
  EXPECT_EQ(Get<QLabel>("lblDProdCode0")->text(), "00200    ");
  // The bar moves by characters: "CLOTHING " is nine long, so position 9 starts the row at "AND
  // SHOES".
  window.product_descriptions()->horizontal_bar()->setValue(9);
  EXPECT_EQ(window.product_descriptions()->row(1)->text().left(5), "AND S");
}

TEST_F(ProductMasterWindowTest, ARunShowsItsResultsBoxAndPrintAsksFirst) {
  ProductMasterWindow& window = Open(107);
  bool shown_while_running = false;
  jobs_.work = [&] {
    // Sampled inside the job, because the box is hidden again once the run has ended.
    shown_while_running = window.results_box()->isVisible();
    // The form feed opens the first page and makes no blank page before it: the printer later
    // counts one page.
    std::ofstream("tax008.out") << "\fPRODUCT FILE   PAGE 1\nGROCERIES\n";
    return 1u;
  };
  QTest::mouseClick(Get<QPushButton>("btnRun"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(shown_while_running);
  EXPECT_FALSE(window.results_box()->isVisible());
  // An ASSERT, since back() on an empty list is undefined.
  ASSERT_FALSE(answerer_.boxes.empty());
  EXPECT_TRUE(answerer_.boxes.back().text.startsWith("Report file tax008.0 has been generated and is located in "));
  ASSERT_TRUE(Get<QPushButton>("cmdPrint")->isEnabled());

  // The answer is scripted before the click that brings up the question. No must leave the printer
  // untouched; Yes then prints the same report.
  answerer_.Script({QMessageBox::No});
  QTest::mouseClick(Get<QPushButton>("cmdPrint"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(answerer_.boxes.back().text, "Do you want to print the report file?");
  EXPECT_EQ(answerer_.boxes.back().title, "Toolkit");
  EXPECT_FALSE(printer_.begun);
  answerer_.Script({QMessageBox::Yes});
  QTest::mouseClick(Get<QPushButton>("cmdPrint"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(printer_.ended);
  EXPECT_EQ(printer_.pages.size(), 1u);
}

// The job runs off the window's thread: its count line paints while it runs, the form is inert
// but for the box the job paints into, and a close asked for meanwhile waits for the job's end.
TEST_F(ProductMasterWindowTest, AJobPaintsItsLinesWhileItRunsAndTheFormWaitsForIt) {
  ProductMasterWindow& window = Open(107);
  // Written on the job's thread and read on the test's, hence atomic. It is set after job_thread
  // is stored and the line is drawn, so a test that sees it true may read job_thread without a
  // lock.
  std::atomic<bool> counted{false};
  std::promise<void> go_on;
  // Holds the job at its wait until the test calls set_value, so the checks in between see a job
  // that is still running.
  std::shared_future<void> released = go_on.get_future().share();
  std::thread::id job_thread;
  jobs_.work = [&] {
    job_thread = std::this_thread::get_id();
    window.results_box()->draw_text(100, 120, "16:11:25 TAX008   1000 RECORDS PROCESSED");
    counted = true;
    released.wait_for(std::chrono::minutes(1));  // a hang guard; the test lets the job go on
    std::ofstream("tax008.out") << "\fPRODUCT FILE   PAGE 1\n";
    return 1u;
  };
  // Set up before the click, so that an early finish is still recorded.
  QSignalSpy ended(&window.job_thread(), &shell_qt::WorkerJobThread::finished);
  QTest::mouseClick(Get<QPushButton>("btnRun"), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(counted, 60000);
  Settle();
  EXPECT_NE(job_thread, std::this_thread::get_id());
  EXPECT_TRUE(window.job_thread().busy());
  EXPECT_TRUE(window.results_box()->isVisible());
  EXPECT_TRUE(window.results_box()->isEnabled());
  for (const char* name : {"btnRun", "btnSave", "btnExit", "btnHelp"})
    EXPECT_FALSE(Get<QWidget>(name)->isEnabled()) << name;
  // The count line is on screen: the box holds dark text on its light ground.
  const QImage shown = window.results_box()->grab().toImage();
  bool dark = false;
  // Looks for one pixel with a grey value under 96, and stops both loops at the first.
  for (int y = 0; y < shown.height() && !dark; ++y)
    for (int x = 0; x < shown.width() && !dark; ++x) dark = qGray(shown.pixel(x, y)) < 96;
  EXPECT_TRUE(dark);
  Screenshot(&window, "product_master_running");
  // The close is refused for now but remembered: the window goes by itself once the job is over.
  EXPECT_FALSE(window.close()) << "held while the job runs";
  EXPECT_TRUE(window.isVisible());

  go_on.set_value();
  // The signal may have come already. wait() counts only signals that arrive during the call, so
  // without the first test it could sit out the full minute and fail.
  ASSERT_TRUE(!ended.isEmpty() || ended.wait(60000));
  EXPECT_FALSE(window.job_thread().busy());
  ASSERT_FALSE(answerer_.boxes.empty());
  EXPECT_TRUE(answerer_.boxes.back().text.startsWith("Report file tax008.0 has been generated and is located in "));
  // The close asked for during the run comes after it, with the form's own question if any.
  Settle();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(state_.FormMode, 100);
}

TEST_F(ProductMasterWindowTest, AfterARunTheFormIsLiveAgain) {
  ProductMasterWindow& window = Open(107);
  jobs_.work = [] {
    std::ofstream("tax008.out") << "\fPRODUCT FILE   PAGE 1\n";
    return 1u;
  };
  QSignalSpy ended(&window.job_thread(), &shell_qt::WorkerJobThread::finished);
  QTest::mouseClick(Get<QPushButton>("btnRun"), Qt::LeftButton);
  ASSERT_TRUE(!ended.isEmpty() || ended.wait(60000));
  Settle();
  for (const char* name : {"btnRun", "btnExit", "btnHelp", "cmdPrint"})
    EXPECT_TRUE(Get<QWidget>(name)->isEnabled()) << name;
  // The end of a run doesn't switch everything on: each control goes back to the model's state.
  // Nothing was changed here, so Save stays off while Print has come on.
  EXPECT_FALSE(Get<QWidget>("btnSave")->isEnabled()) << "as the form left it";
  EXPECT_FALSE(window.results_box()->isVisible());
}

TEST_F(ProductMasterWindowTest, EveryLabelAndButtonShowsItsWholeText) {
  for (int16_t mode : {105, 106, 107}) {
    SCOPED_TRACE(mode);
    ProductMasterWindow& window = Open(mode);
    ChooseOption(job_kit::kSelectProducts);
    // Each fault is a failure of its own that doesn't stop the loop, so one run lists them for all
    // three modes.
    for (const std::string& fault : shell_qt::testing::LayoutFaultsOpened(&window)) ADD_FAILURE() << fault;
    window.close();
  }
}

TEST_F(ProductMasterWindowTest, F1OpensTheFormsHelpTopic) {
  Open(107);
  const std::string viewer = dirs_["TOOLKITEXE"] + "/topic-viewer";
  const std::string record = viewer + ".out";
  WriteFile(viewer, "#!/bin/sh\nprintf '%s %s' \"$1\" \"$2\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
  std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
  // Must be set before F1 is pressed, and is cleared afterwards so that later tests in the process
  // don't inherit it.
  setenv("TOOLKIT_HELP_TOPIC_VIEWER", viewer.c_str(), 1);
  QTest::keyClick(Get<QPushButton>("btnRun"), Qt::Key_F1);
  QTRY_VERIFY_WITH_TIMEOUT(std::filesystem::exists(record), 60000);
  unsetenv("TOOLKIT_HELP_TOPIC_VIEWER");
  std::ifstream in(record);
  const std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The script joins its arguments with one blank: the help file's path, then the topic number 15.
  EXPECT_EQ(args, dirs_["TOOLKITEXE"] + "/tkthelp.hlp 15");
}

TEST_F(ProductMasterWindowTest, ClosingWithChangesAsksAndCancelKeepsTheWindow) {
  ProductMasterWindow& window = Open(107);
  // Choosing another option is enough to count as a change, so the close that follows asks.
  ChooseOption(job_kit::kSelectStates);
  answerer_.Script({QMessageBox::Cancel});
  EXPECT_FALSE(window.close());
  EXPECT_EQ(answerer_.boxes.back().text, "The current record has changed.\r\nSave changes before exiting application ?");
  answerer_.Script({QMessageBox::No});
  EXPECT_TRUE(window.close());
  EXPECT_EQ(state_.FormMode, 100);
  // One showing after two tries at closing: the cancelled one adds none of its own.
  EXPECT_EQ(host_.pictures_shown, 1);
}

}  // namespace
}  // namespace masters_qt
