// The conversion window on the offscreen platform: a product row clicked, the delete dialog
// opened and left by Cancel or by its frame. A screenshot goes to $SCREENSHOT_DIR when it is set.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "delete_dialog_window.h"
#include "form_table.h"
#include "prod_code_conv_window.h"
#include "prodconv_fixture.h"

// Fontconfig keeps a cache for the life of the process, which the leak checker of sanitizer
// builds would report.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  // The suppression matches leaks whose stack passes through this library; others are still
  // reported.
  return "leak:libfontconfig.so\n";
}

namespace reports_qt {
namespace {

using reports::testing::ProdConvTest;

// Shows the conversion window over the fixture's host and product files, then clicks and types in
// it. Results are read from the widgets, the window's model and the saved records.
class ProdCodeConvWindowTest : public ProdConvTest {
 protected:
  static void SetUpTestSuite() {
    // The last argument 1 replaces a platform set in the environment, so these tests run offscreen
    // everywhere.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static because QApplication refers to argc and argv until the process ends.
    static int argc = 1;
    static char name[] = "prodconv_widget_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);  // lives until the process ends
  }

  ProdCodeConvWindow& Show() {
    window_ = std::make_unique<ProdCodeConvWindow>(host_);
    window_->resize(1000, 720);
    window_->show();
    // The activation is sent by hand once the window is shown; the tests then find the first
    // product's ranges in place.
    QEvent activated(shell_qt::FormActivatedEvent());
    QApplication::sendEvent(window_.get(), &activated);
    return *window_;
  }

  void Screenshot(const char* name) {
    const char* dir = std::getenv("SCREENSHOT_DIR");
    if (dir && *dir) window_->grab().save(QString(dir) + "/" + name);
  }

  // Runs work on the modal dialog once it is open.
  static void WhenDialogOpens(std::function<void(DeleteDialogWindow&)> work) {
    // Must be set up before the click on Delete, which does not return while the dialog is open.
    // The timer then fires inside the dialog's own event loop.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, work] {
      if (auto* dialog = dynamic_cast<DeleteDialogWindow*>(QApplication::activeModalWidget())) {
        // Stopped before the work runs, so the work happens once even if it handles events itself.
        timer->stop();
        timer->deleteLater();
        work(*dialog);
      }
    });
    timer->start(10);
  }

  std::unique_ptr<ProdCodeConvWindow> window_;
};

TEST_F(ProdCodeConvWindowTest, ClickingAProductRowShowsItsRanges) {
  ProdCodeConvWindow& w = Show();
  // The first product is current from the start, and its first range begins at 20.
  EXPECT_EQ(w.lower_label(0)->text().trimmed(), "20");
  EXPECT_FALSE(w.save_button()->isEnabled());
  // A click on the description selects the row just as one on the code box does. Rows count from
  // 0, so this is the second product.
  QTest::mouseClick(w.product_description_box(1), Qt::LeftButton);
  EXPECT_EQ(w.model().CurProdIndex, 1);
  EXPECT_EQ(w.lower_label(0)->text().trimmed(), "300");
  // The current row's code box is marked through its style sheet, with navy as the background
  // colour.
  EXPECT_EQ(w.product_code_box(1)->styleSheet().contains("#000080"), true);

  // Letters are turned to upper case as they are typed.
  QTest::keyClicks(w.lower_box(), "b1");
  EXPECT_EQ(w.lower_box()->text(), "B1");
  // Adding changes only what is on screen until Save. While that change is waiting, Save is on and
  // Delete is off.
  QTest::mouseClick(w.add_button(), Qt::LeftButton);
  EXPECT_TRUE(w.save_button()->isEnabled());
  EXPECT_FALSE(w.delete_button()->isEnabled());
  EXPECT_EQ(w.lower_label(0)->text().trimmed(), "300");
  // The new range goes below the existing one, which keeps its place in the first row.
  EXPECT_EQ(w.lower_label(1)->text().trimmed(), "B1");
  Screenshot("prodconv_window.png");
}

TEST_F(ProdCodeConvWindowTest, TheDeleteDialogLeftByCancelOrByItsFrame) {
  ProdCodeConvWindow& w = Show();
  // Both flags start opposite to what is expected, so the checks fail if the dialog never opens.
  bool selected_enabled = true;
  bool company_chosen = false;
  // Capturing the locals by reference works because the dialog closes before the click below
  // returns, while they are still in scope.
  WhenDialogOpens([&](DeleteDialogWindow& dialog) {
    selected_enabled = dialog.option(reports::DeleteScope::marked)->isEnabled();
    company_chosen = dialog.option(reports::DeleteScope::company)->isChecked();
    if (const char* dir = std::getenv("SCREENSHOT_DIR"); dir && *dir) {
      dialog.grab().save(QString(dir) + "/prodconv_delete_dialog.png");
    }
    dialog.cancel_button()->click();
  });
  QTest::mouseClick(w.delete_button(), Qt::LeftButton);
  // No range is marked here, so deleting the marked ones is not offered and the company choice is
  // preset.
  EXPECT_FALSE(selected_enabled);
  EXPECT_TRUE(company_chosen);
  // Leaving the dialog must clear this flag and give the window its controls back.
  EXPECT_FALSE(w.model().DeleteDialogOpen);
  EXPECT_TRUE(w.company_box()->isEnabled());
  // Cancel deletes nothing: all ten records are still in the file.
  EXPECT_EQ(FileRecords().size(), 10u);

  WhenDialogOpens([](DeleteDialogWindow& dialog) { dialog.reject(); });  // the frame's close box
  QTest::mouseClick(w.delete_button(), Qt::LeftButton);
  EXPECT_FALSE(w.model().DeleteDialogOpen);
  // Selecting another row shows that the window takes input again after the dialog was closed by
  // its frame.
  QTest::mouseClick(w.product_code_box(2), Qt::LeftButton);
  EXPECT_EQ(w.model().CurProdIndex, 2);
  EXPECT_TRUE(w.delete_button()->isEnabled());
}

}  // namespace
}  // namespace reports_qt
