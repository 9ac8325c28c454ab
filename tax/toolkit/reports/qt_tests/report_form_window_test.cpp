// The report form's window over the form on the offscreen platform, one report kind at a time:
// its look (with screenshots), rows marked and added with the mouse, dates typed with the focus
// moving on, and a failed load closing the window at its first activation.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cstdio>

#include "form_table.h"
#include "recording_printer.h"
#include "report_form_fixture.h"
#include "report_form_window.h"
#include "widget_fixture.h"

namespace reports_qt {
namespace {

// Each test gets its own state table on disk, fake cards, a recording printer and at most one open
// window, which Open builds and the destructor takes down. What a test puts in cards_ or writes to
// disk must be there before Open, because the window loads during the activation that Open sends.
class ReportFormWindowTest : public shell_qt::testing::WidgetTest {
 protected:
  ReportFormWindowTest() {
    ConfigureAll();
    // A line holds a two-digit number, a two-letter code and the name, so 09DCDISTRICT OF COLUMBIA
    // becomes the row DC DISTRICT OF COLUMBIA.
    WriteFile(dirs_["QLTIN"] + "/taxstapd",
              "01ALALABAMA\n02AKALASKA\n04AZARIZONA\n05CACALIFORNIA\n06COCOLORADO\n07CTCONNECTICUT\n"
              "08DEDELAWARE\n09DCDISTRICT OF COLUMBIA\n10FLFLORIDA\n11GAGEORGIA\n12HIHAWAII\n13IDIDAHO\n"
              "14ILILLINOIS\n15ININDIANA\n33NYNEW YORK\n44TXTEXAS\n52PRPUERTO RICO\n");
  }
  ~ReportFormWindowTest() override {
    // A test that stopped half way may leave the window open. It is closed and destroyed here,
    // while the host, cards and printer it was built with are still alive.
    if (window_) window_->close();
    window_.reset();
  }

  // The kind goes into CurrentScreen before the window is built, since the constructor is not told
  // it. A second call destroys the window of the first, so a reference returned earlier must not
  // be used after it.
  ReportFormWindow& Open(int16_t kind) {
    state_.CurrentScreen = kind;
    window_ = std::make_unique<ReportFormWindow>(host_, reports::ReportFormServices{cards_, &printer_});
    window_->show();
    // sendEvent handles the activation before it returns, so the tests do not depend on when the
    // platform would activate the window.
    QEvent activated(shell_qt::FormActivatedEvent());
    QCoreApplication::sendEvent(window_.get(), &activated);
    Settle();
    return *window_;
  }
  template <typename T>
  T* Get(const char* name) {
    // The cast gives null for a control of another type, and the tests use the result unchecked,
    // so T must match the control.
    return qobject_cast<T*>(window_->control(name));
  }
  void ChooseOption(const char* name) {
    QRadioButton* option = Get<QRadioButton>(name);
    // The click lands 6 pixels from the left edge, on the button's mark. Qt ignores clicks beyond
    // the mark and its text, and the middle of a wide button may lie there.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
  }
  std::string In(const char* name) { return dirs_["QLTIN"] + "/" + name; }

  reports::testing::ReportHost host_{state_};
  reports::testing::FakeReportCards cards_;
  shell::testing::RecordingPrinter printer_;
  // Declared last, so it is destroyed before the members it was built with.
  std::unique_ptr<ReportFormWindow> window_;
};

TEST_F(ReportFormWindowTest, TheTransactionAuditReportShowsItsCard) {
  WriteFile(In("parm030"), "card\n");
  // The states are packed as two-letter codes: NYCA means NY and CA, and the selected list shows
  // them sorted, CA first.
  reports::ReportParameters card = reports::testing::AuditCard('T', "20040301", "20040331", "NYCA");
  card.RptTaxSales = 'S';
  card.RptRoundAmounts = 'Y';
  card.RptCompanyID = "ACME";
  cards_.audit = card;
  ReportFormWindow& window = Open(reports::kTransactionAuditReport);
  EXPECT_EQ(window.windowTitle(), "Transaction Audit Report");
  EXPECT_TRUE(answerer_.boxes.empty());
  EXPECT_TRUE(Get<QRadioButton>("obtnTransDate")->isChecked());
  EXPECT_EQ(Get<QLineEdit>("tbxFromMonth")->text(), "03");
  EXPECT_EQ(Get<QLineEdit>("tbxToYear")->text(), "2004");
  EXPECT_TRUE(Get<QCheckBox>("chkSalesUseTax")->isChecked());
  EXPECT_TRUE(Get<QCheckBox>("chkRound")->isChecked());
  EXPECT_TRUE(Get<QPushButton>("btnShowCompID")->isEnabled());
  // Nothing has changed since the load, so there is nothing to save yet.
  EXPECT_FALSE(Get<QPushButton>("btnSave")->isEnabled());
  EXPECT_TRUE(Get<QPushButton>("btnRun")->isEnabled());
  EXPECT_FALSE(Get<QPushButton>("btnNext")->isVisible());
  shell_qt::PagedListView* available = window.available_states();
  shell_qt::PagedListView* selected = window.selected_states();
  // The list has 12 rows for the 17 states on file. CA stays in it although it is selected, which
  // is why DC, the eighth line of the file, is found in row 7.
  ASSERT_EQ(available->row_count(), 12);
  EXPECT_EQ(available->row(0)->text(), "AL ALABAMA");
  // The row's text is cut to 21 characters; the tool tip keeps the full name.
  EXPECT_EQ(available->row(7)->text(), "DC DISTRICT OF COLUMB");
  EXPECT_EQ(available->row(7)->toolTip(), "DC DISTRICT OF COLUMBIA");
  EXPECT_EQ(selected->row(0)->text(), "CA CALIFORNIA");
  EXPECT_EQ(selected->row(1)->text(), "NY NEW YORK");
  Screenshot(&window, "report_form_transaction_audit");

  QTest::mouseClick(available->row(2), Qt::LeftButton);
  EXPECT_EQ(available->row(2)->palette().color(QPalette::Window), QColor(0, 0, 128));
  QTest::mouseClick(selected->row(1), Qt::LeftButton);
  // The click itself paints the text white; it turns yellow once the list is drawn again, as
  // checked below.
  EXPECT_EQ(selected->row(1)->palette().color(QPalette::WindowText), QColor(Qt::white));
  // AZ sorts before CA and NY, so it takes row 0 and the marked NY moves from row 1 to row 2,
  // keeping its mark.
  QTest::mouseClick(Get<QPushButton>("btnAddStates"), Qt::LeftButton);
  EXPECT_EQ(selected->row(0)->text(), "AZ ARIZONA");
  // Drawn again, the marked row of the selected list is yellow on navy.
  EXPECT_EQ(selected->row(2)->text(), "NY NEW YORK");
  EXPECT_EQ(selected->row(2)->palette().color(QPalette::Window), QColor(0, 0, 128));
  EXPECT_EQ(selected->row(2)->palette().color(QPalette::WindowText), QColor(Qt::yellow));
  EXPECT_TRUE(Get<QPushButton>("btnSave")->isEnabled());
  EXPECT_TRUE(Get<QPushButton>("btnRemoveStates")->isEnabled());
  Screenshot(&window, "report_form_transaction_audit_added");
}

TEST_F(ReportFormWindowTest, DatesTypedMoveTheFocusOn) {
  WriteFile(In("parm030"), "card\n");
  // A blank date type chooses no date option, so the date boxes start disabled.
  cards_.audit = reports::testing::AuditCard(' ', "", "", "");
  ReportFormWindow& window = Open(reports::kTransactionAuditReport);
  EXPECT_FALSE(Get<QLineEdit>("tbxFromMonth")->isEnabled());
  ChooseOption("obtnInvoiceDate");
  QLineEdit* month = Get<QLineEdit>("tbxFromMonth");
  ASSERT_TRUE(month->isEnabled());
  month->setFocus();
  // Each key goes to the widget that has the focus at that moment, not to a fixed box: after 0 and
  // 3 the month is full, and the 1 already lands in the day.
  QTest::keyClicks(QApplication::focusWidget(), "0");
  QTest::keyClicks(QApplication::focusWidget(), "3");
  QTest::keyClicks(QApplication::focusWidget(), "1");
  // A letter is refused with a beep and leaves the focus where it is, so the 5 completes the day
  // 15.
  QTest::keyClicks(QApplication::focusWidget(), "x");
  QTest::keyClicks(QApplication::focusWidget(), "5");
  // The focus is looked up anew for every digit; the last one fills the year and moves the focus
  // to the first box of the end date.
  for (const char key : std::string("2004")) QTest::keyClicks(QApplication::focusWidget(), QString(key));
  EXPECT_EQ(month->text(), "03");
  EXPECT_EQ(Get<QLineEdit>("tbxFromDay")->text(), "15");
  EXPECT_EQ(Get<QLineEdit>("tbxFromYear")->text(), "2004");
  EXPECT_EQ(QApplication::focusWidget(), Get<QLineEdit>("tbxToMonth"));
  EXPECT_EQ(window.model().Beeps, 1);
  EXPECT_TRUE(Get<QPushButton>("btnSave")->isEnabled());
}

TEST_F(ReportFormWindowTest, ClosingWithChangesSavesOnYes) {
  WriteFile(In("parm030"), "card\n");
  cards_.audit = reports::testing::AuditCard(' ', "", "", "");
  ReportFormWindow& window = Open(reports::kTransactionAuditReport);
  QCheckBox* use = Get<QCheckBox>("chkUseTax");
  QTest::mouseClick(use, Qt::LeftButton, {}, QPoint(6, use->height() / 2));
  ASSERT_TRUE(state_.RecordChanged);
  // Cancel must leave the window open with its change intact, so that the second close asks again
  // and Yes has something to save.
  answerer_.Script({QMessageBox::Cancel});
  window.close();
  Settle();
  EXPECT_TRUE(window.isVisible());
  answerer_.Script({QMessageBox::Yes});
  window.close();
  Settle();
  EXPECT_FALSE(window.isVisible());
  // One box for each close: the recorded boxes run on over both scripts.
  ASSERT_EQ(answerer_.boxes.size(), 2u);
  EXPECT_EQ(answerer_.boxes[1].text, "The current record has changed.\r\nSave changes before exiting application ?");
  ASSERT_TRUE(cards_.audit.has_value());
  EXPECT_EQ(cards_.audit->RptTaxUse, 'U');
  // The cancelled close wrote nothing; the single write belongs to the Yes.
  EXPECT_EQ(cards_.writes, 1);
  EXPECT_EQ(state_.CurrentScreen, shell::kModeMainWindow);
}

TEST_F(ReportFormWindowTest, TheDetailAuditReportStartsFromTheDefaults) {
  // No parm032 is written beforehand, so there are no settings to load. Unlike a missing input
  // file this only brings a notice, and the window stays open.
  ReportFormWindow& window = Open(reports::kDetailAuditReport);
  ASSERT_EQ(answerer_.boxes.size(), 1u);
  // Faults are added one by one without ending the test, so a single run names them all.
  for (const std::string& fault : shell_qt::testing::LayoutFaultsOpened(&window)) ADD_FAILURE() << fault;

  EXPECT_EQ(answerer_.boxes[0].title, "Reports");
  EXPECT_EQ(answerer_.boxes[0].text.toStdString(),
            In("parm032") + " does not exist.\r\nIt will be created when you save the current settings.");
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Detail Audit Report");
  EXPECT_FALSE(Get<QWidget>("fraSummaryType")->isVisible());
  EXPECT_FALSE(Get<QWidget>("fraDetail")->isVisible());
  EXPECT_FALSE(Get<QCheckBox>("chkRound")->isEnabled());
  EXPECT_FALSE(Get<QCheckBox>("chkCompPrint")->isEnabled());
  EXPECT_TRUE(Get<QPushButton>("btnNext")->isVisible());
  EXPECT_TRUE(Get<QRadioButton>("obtnAllDates")->isChecked());
  EXPECT_TRUE(Get<QRadioButton>(job_kit::kAllStates)->isChecked());
  EXPECT_FALSE(window.available_states()->isEnabled());
  Screenshot(&window, "report_form_detail_audit");
}

TEST_F(ReportFormWindowTest, TheCodeReportsShowOnlyTheirTitleAndCommands) {
  struct Case {
    int16_t kind;
    const char* file;
    const char* title;
    const char* shot;
  };
  for (const Case& c : {Case{reports::kJurisdictionCodeReport, "taxjurcd", "Jurisdiction Code Report",
                             "report_form_jurisdiction_codes"},
                        Case{reports::kReasonCodeReport, "taxsrcpd", "Reason Code Report", "report_form_reason_codes"}}) {
    SCOPED_TRACE(c.title);
    // The report's input file must exist before Open, or the window would close at its activation.
    WriteFile(In(c.file), "x\n");
    ReportFormWindow& window = Open(c.kind);
    EXPECT_TRUE(answerer_.boxes.empty());
    EXPECT_EQ(window.windowTitle(), c.title);
    EXPECT_EQ(Get<QLabel>("lblWhatsGoinOn")->text(), c.title);
    EXPECT_TRUE(Get<QLabel>("lblWhatsGoinOn")->isVisible());
    EXPECT_FALSE(Get<QWidget>("fraTaxAudit")->isVisible());
    EXPECT_FALSE(Get<QPushButton>("btnSave")->isVisible());
    EXPECT_FALSE(Get<QPushButton>("btnReSet")->isVisible());
    // Integer division drops the fraction, so the three buttons are expected at 6, 80 and 153.
    EXPECT_EQ(Get<QPushButton>("btnRun")->x(), 100 / 15);
    EXPECT_EQ(Get<QPushButton>("cmdPrint")->x(), 1200 / 15);
    EXPECT_EQ(Get<QPushButton>("btnHelp")->x(), 2300 / 15);
    Screenshot(&window, c.shot);
    for (const std::string& fault : shell_qt::testing::LayoutFaultsOpened(&window)) ADD_FAILURE() << fault;
    window.close();
    // The window is destroyed before the next kind is opened, so the reference taken above ends
    // its use here.
    window_.reset();
  }
}

TEST_F(ReportFormWindowTest, AMissingInputFileClosesTheWindowAtItsActivation) {
  int before = host_.pictures_shown;
  ReportFormWindow& window = Open(reports::kReasonCodeReport);
  ASSERT_EQ(answerer_.boxes.size(), 1u);
  EXPECT_EQ(answerer_.boxes[0].text.toStdString(), "Unable to open required input file:\r\n" + In("taxsrcpd"));
  // The window is closed but still owned by window_, so it can be asked whether it is visible.
  EXPECT_FALSE(window.isVisible());
  // Compared with the count taken before Open, so pictures shown during the setup do not matter.
  EXPECT_EQ(host_.pictures_shown, before + 1);
  EXPECT_EQ(state_.CurrentScreen, shell::kModeMainWindow);
}

}  // namespace
}  // namespace reports_qt
