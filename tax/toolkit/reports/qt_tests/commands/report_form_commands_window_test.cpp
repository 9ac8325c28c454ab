// The report form's window with its commands on the offscreen platform: Next Screen and the
// company ID button show their dialogs modally over the window and return when they close, the
// dialogs' answers reach the form, and tbxJunk waits for the code report jobs' lines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "form_table.h"
#include "recording_printer.h"
#include "report_dialog_windows.h"
#include "report_form_fixture.h"
#include "report_form_window.h"
#include "widget_fixture.h"

namespace reports_qt {
namespace {

// Runs the real window and its commands over fake cards and a recording printer. Open brings up
// one kind of report; WhenOpen must be called before the click that opens a dialog, because that
// click returns only after the dialog has closed.
class ReportFormCommandsWindowTest : public shell_qt::testing::WidgetTest {
 protected:
  ReportFormCommandsWindowTest() {
    ConfigureAll();
    WriteFile(dirs_["QLTIN"] + "/taxstapd", "05CACALIFORNIA\n06COCOLORADO\n33NYNEW YORK\n");
    WriteFile(dirs_["QLTIN"] + "/proddesc", "  00100                GENERAL MERCHANDISE\n  00200                CLOTHING\n");
  }
  ~ReportFormCommandsWindowTest() override {
    // The window is closed and destroyed here, while the host, cards and printer it uses are still
    // alive.
    if (window_) window_->close();
    window_.reset();
  }
  ReportFormWindow& Open(int16_t kind) {
    // The screen number has to be in the state before the window is built, because the form takes
    // its kind of report from there.
    state_.CurrentScreen = kind;
    window_ = std::make_unique<ReportFormWindow>(host_, reports::ReportFormServices{cards_, &printer_});
    window_->show();
    // The test sends the activation itself, after show and before any control is used.
    QEvent activated(shell_qt::FormActivatedEvent());
    QCoreApplication::sendEvent(window_.get(), &activated);
    Settle();
    return *window_;
  }
  // Runs work on the modal dialog of that type once it is open.
  template <typename Dialog>
  static void WhenOpen(std::function<void(Dialog&)> work, bool* seen) {
    // The modal dialog runs its own event loop inside the click, and this timer fires in that
    // loop. It polls because the dialog does not exist yet when the timer starts.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, work, seen] {
      if (auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget())) {
        // Stopping first keeps the work from being started again if it runs events of its own. The
        // timer is inside its own signal here, so it is deleted later and not at once.
        timer->stop();
        timer->deleteLater();
        *seen = true;
        work(*dialog);
      }
    });
    // If no such dialog ever opens, the timer just keeps polling and seen stays false, which the
    // tests check.
    timer->start(10);
  }
  template <typename T>
  T* Get(const char* name) {
    // Gives null both for an unknown name and for a control of another type.
    return qobject_cast<T*>(window_->control(name));
  }

  // Declared ahead of window_, since the window's services must outlive it.
  reports::testing::ReportHost host_{state_};
  reports::testing::FakeReportCards cards_;
  shell::testing::RecordingPrinter printer_;
  std::unique_ptr<ReportFormWindow> window_;
};

TEST_F(ReportFormCommandsWindowTest, NextScreenShowsTheSelectionDialogModally) {
  ReportFormWindow& window = Open(reports::kDetailAuditReport);
  // Opening the form may have raised messages; dropping them makes the first box below one that
  // came from the click.
  answerer_.boxes.clear();
  bool seen = false;
  WhenOpen<Parm032Window>(
      [](Parm032Window& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Additional TAX032 Parameters");
        auto* reason = dialog.findChild<QRadioButton*>("obtnReason");
        ASSERT_NE(reason, nullptr);
        QTest::mouseClick(reason, Qt::LeftButton, {}, QPoint(8, reason->height() / 2));
        Screenshot(&dialog, "frmParm032-over-frmReports");
        QTest::mouseClick(dialog.findChild<QPushButton*>("btnOK"), Qt::LeftButton);
      },
      &seen);
  QTest::mouseClick(Get<QPushButton>("btnNext"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(seen);
  // No nexus database here: the location list says so and stays empty.
  ASSERT_FALSE(answerer_.boxes.empty());
  EXPECT_EQ(answerer_.boxes[0].text.toStdString(), "Unable to open company profile file !");
  // The option chosen in the dialog reaches the form's parameters through OK, which also marks the
  // record as changed and enables Save.
  EXPECT_EQ(window.model().Parameters.RptReasonFlag, 'P');
  EXPECT_TRUE(state_.RecordChanged);
  EXPECT_TRUE(Get<QPushButton>("btnSave")->isEnabled());
}

TEST_F(ReportFormCommandsWindowTest, TheCompanyButtonShowsThePickerAndCancelClearsTheBox) {
  ReportFormWindow& window = Open(reports::kTransactionAuditReport);
  QCheckBox* include = Get<QCheckBox>("chkIncludeCompanyID");
  // The click lands on the check mark near the left edge. Ticking it is what enables the button
  // for the picker.
  QTest::mouseClick(include, Qt::LeftButton, {}, QPoint(6, include->height() / 2));
  ASSERT_TRUE(Get<QPushButton>("btnShowCompID")->isEnabled());
  bool seen = false;
  WhenOpen<CompanyPickerWindow>(
      [](CompanyPickerWindow& picker) {
        Screenshot(&picker, "frmCompanyID-over-frmReports");
        QTest::mouseClick(picker.findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
      },
      &seen);
  QTest::mouseClick(Get<QPushButton>("btnShowCompID"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(seen);
  // Cancel takes the tick away again, and with it the button goes back to disabled.
  EXPECT_FALSE(include->isChecked());
  EXPECT_FALSE(Get<QPushButton>("btnShowCompID")->isEnabled());
  // The model is checked as well as the widget, so the two cannot drift apart unnoticed.
  EXPECT_FALSE(window.model().controls().set("chkIncludeCompanyID"));
}

TEST_F(ReportFormCommandsWindowTest, TheJunkBoxIsTheDesignedSize) {
  ReportFormWindow& window = Open(reports::kReasonCodeReport);
  QWidget* junk = window.findChild<QWidget*>("tbxJunk");
  ASSERT_NE(junk, nullptr);
  // At 15 twips to the pixel this is 57 by 19.
  EXPECT_EQ(junk->size(), QSize(855 / 15, 285 / 15));
}

}  // namespace
}  // namespace reports_qt
