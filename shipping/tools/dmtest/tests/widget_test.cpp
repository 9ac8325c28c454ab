// The program end to end under the offscreen platform: the user's clicks and typing on the widgets,
// the stand-in behind them. With SCREENSHOT_DIR set every window is saved as a picture there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "config_dialog_widgets.h"
#include "main_window.h"
#include "merchant/stand_in.h"
#include "profile_dialog_widgets.h"
#include "qt_dialog_host.h"

// Fontconfig keeps a cache for the life of the process, which the leak checker of sanitizer
// builds would report.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  // The leak checker finds this hook by its exact name, hence the C linkage and default
  // visibility. A leak is dropped when a frame of its allocation stack matches the pattern.
  return "leak:libfontconfig.so\n";
}

namespace dmtest {
namespace {

// Runs during static initialization, because Qt reads the platform when the QApplication is built.
// The last argument 0 keeps a platform the caller has already set, and the result is still true
// then; SetUp asserts it.
const bool kOffscreen = [] { return ::setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

void SaveScreenshot(QWidget& widget, const char* name) {
  const char* directory = std::getenv("SCREENSHOT_DIR");
  // An unset and an empty variable both mean no pictures, so the tests need no folder by default.
  if (directory == nullptr || *directory == '\0') return;
  QDir().mkpath(directory);
  // Lets pending layout and paint events run first, so that the picture shows the widget's current
  // state.
  QApplication::processEvents();
  const QString path = QDir(directory).filePath(QString(name) + ".png");
  EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
}

// Picks the entry as a user's click would.
void Choose(QComboBox* combo, const QString& text) {
  // findText gives -1 for a missing entry. The fatal assertion then leaves Choose alone: the
  // calling test is marked failed but goes on.
  const int index = combo->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  combo->setCurrentIndex(index);
  // setCurrentIndex does not emit activated, which Qt keeps for user actions, so handlers
  // connected to that signal would not run without this line.
  emit combo->activated(index);
}

// Moves the focus, so that the box that had it loses it.
void Focus(QWidget* widget) {
  // A widget gets the keyboard focus only in the active window, so the window is activated before
  // setFocus.
  QApplication::setActiveWindow(widget->window());
  widget->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
}

// Googletest builds a new fixture for every test, so profiles, recorded calls and files do not
// carry over from one test to the next.
class WidgetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps references to argc and argv for its whole life, so they are static rather
    // than locals of this function.
    static int argc = 1;
    static char name[] = "dmtest_widget_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  void SetUp() override {
    ASSERT_TRUE(kOffscreen && dir_.isValid());
    // The members are already constructed here, so these variables reach code that reads them from
    // form_.Load() on, not the constructors. Unlike the platform setting, they overwrite values
    // from the caller's environment.
    for (const char* variable : {"WINDIR", "REGISTRY_DIR", "PIPE_DIR"}) {
      ::setenv(variable, QDir(dir_.path()).filePath(variable).toUtf8().constData(), 1);
    }
    form_.Load();
    window_ = std::make_unique<MainWindow>(form_);
    host_.set_owner(window_.get());
    window_->show();
    QApplication::setActiveWindow(window_.get());
  }

  // Runs the menu item, with act playing the user in the dialog it opens.
  template <typename W>
  void WithDialog(QAction* item, std::function<void(W&)> act) {
    // Stays false when the item opens no dialog, for instance because it is disabled, or when the
    // dialog has another type than W. The check after trigger() needs the dialog to be shown
    // before trigger() returns.
    bool acted = false;
    host_.on_shown = [&](DialogWidget* shown) {
      auto* widget = dynamic_cast<W*>(shown);
      ASSERT_NE(widget, nullptr);
      acted = true;
      act(*widget);
      // Cancels a dialog that act left open, so an act that only looks at the widgets ends as a
      // cancel. After an accepted OK the dialog is hidden and this is skipped.
      if (widget->isVisible()) widget->reject();
    };
    item->trigger();
    EXPECT_TRUE(acted);
  }

  void ConnectAdmin() {
    WithDialog<ProfileChoiceWidget>(window_->mnuConnect, [](ProfileChoiceWidget& d) {
      Choose(d.cmbProfile, "ADMIN");
      SaveScreenshot(d, "connect");
      QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
  }

  // The order of the members matters: program_ and form_ take references to members above them,
  // and window_, declared last, is destroyed first, while the form it uses still exists.
  QTemporaryDir dir_;
  merchant::MerchantStandIn merchant_;
  Program program_{merchant_};
  QtDialogHost host_;
  QtMessageShower messages_;
  MainForm form_{program_, host_, messages_};
  std::unique_ptr<MainWindow> window_;
};

TEST_F(WidgetTest, ConnectingAsAdminEnablesTheMenusAndRatesAnOrder) {
  EXPECT_EQ(window_->windowTitle(), "Dravenport.Merchant Test Program (no user)");
  EXPECT_FALSE(window_->mnuAdd->isEnabled());
  EXPECT_FALSE(window_->cmdRate->isEnabled());
  EXPECT_EQ(window_->lstResults->headerItem()->text(3), "Delivery Commitment");
  EXPECT_EQ(window_->lstResults->columnWidth(0), 206);
  EXPECT_EQ(window_->mnuShippingMethods->shortcut(), QKeySequence("Ctrl+M"));

  ConnectAdmin();
  EXPECT_EQ(window_->windowTitle(), "Dravenport.Merchant Test Program (ADMIN profile)");
  EXPECT_TRUE(window_->mnuAdd->isEnabled());
  EXPECT_TRUE(window_->mnuLock->isEnabled());
  EXPECT_TRUE(window_->cmdRate->isEnabled());

  QTest::keyClicks(window_->txtCompany, "Acme");
  QTest::keyClicks(window_->lines[0].txtQty, "2");
  Focus(window_->lines[0].txtWeight);
  window_->lines[0].txtWeight->clear();
  QTest::keyClicks(window_->lines[0].txtWeight, "1.5");
  Focus(window_->lines[0].txtValue);
  // The unit and the second decimal appear once the focus leaves the box: "1.5" becomes "1.50 lb".
  EXPECT_EQ(window_->lines[0].txtWeight->text(), "1.50 lb");
  window_->lines[0].txtValue->clear();
  QTest::keyClicks(window_->lines[0].txtValue, "10");
  // The row at index 1 stays empty on purpose, to show below how a gap is numbered.
  QTest::keyClicks(window_->lines[2].txtQty, "1");
  Focus(window_->lines[2].txtWeight);
  window_->lines[2].txtWeight->clear();
  QTest::keyClicks(window_->lines[2].txtWeight, "3");
  Focus(window_->cmbShipMethod);
  Choose(window_->cmbShipMethod, "UPS Next Day Air");
  // Drops the calls made while connecting and filling the form, so the positions checked below
  // count from the click on Rate.
  merchant_.ClearCalls();
  QTest::mouseClick(window_->cmdRate, Qt::LeftButton);

  ASSERT_EQ(window_->lstResults->topLevelItemCount(), 1);
  EXPECT_EQ(window_->lstResults->topLevelItem(0)->text(0), "UPS Next Day Air");
  // The 6 lb are 2 x 1.5 from the first row and 1 x 3 from the third.
  EXPECT_EQ(window_->lstResults->topLevelItem(0)->text(1), "$27.00");  // 15 + 2 x 6 lb
  std::vector<std::string> attributes;
  for (const std::string& call : merchant_.calls()) {
    if (call.find("Attribute(") != std::string::npos) attributes.push_back(call);
  }
  EXPECT_EQ(attributes.front(), "SetOrderAttribute(CONSIGNEE_NAME, Acme)");
  EXPECT_EQ(attributes.at(7), "SetLineAttribute(1, SKU, )");
  EXPECT_EQ(attributes.at(8), "SetLineAttribute(1, WEIGHT, 1.5)");
  EXPECT_EQ(attributes.at(11), "SetLineAttribute(2, SKU, )");
  // 2 x 10 from the first row; the third row's value was not filled in and adds nothing.
  EXPECT_EQ(attributes.back(), "SetOrderAttribute(ORDER_SUBTOTAL, 20)");

  QTest::mouseClick(window_->cmdConfirm, Qt::LeftButton);
  QTreeWidgetItem* first = window_->lstResults->topLevelItem(0);
  // Emitting the signal directly avoids having to compute the item's position for a mouse click.
  emit window_->lstResults->itemClicked(first, 0);
  EXPECT_EQ(window_->statusBar()->currentMessage(), "Tracking No.: DM0000000001");
  SaveScreenshot(*window_, "main_form");
}

TEST_F(WidgetTest, TheRatingDialogKeepsAHolidayAndASaturdayOff) {
  ConnectAdmin();
  WithDialog<RatingWidget>(window_->mnuRating, [](RatingWidget& d) {
    QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
    EXPECT_TRUE(d.txtName->isEnabled());
    d.txtName->clear();
    QTest::keyClicks(d.txtName, "Independence Day");
    Focus(d.txtDate);
    d.txtDate->clear();
    QTest::keyClicks(d.txtDate, "07/04/2027");
    // Moving on takes the focus from the date box, which ends its editing before OK is clicked.
    Focus(d.txtShipper);
    QApplication::processEvents();
    d.weekdays[6]->click();
    SaveScreenshot(d, "rating");
    QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  });
  EXPECT_EQ(merchant_.HolidayDates(), (merchant::Holidays{{"Independence Day", "07/04/2027"}}));
  // The index of the weekday button is the number stored, counted from 0, so Saturday is 6.
  EXPECT_EQ(merchant_.NonShippingDays(), std::vector<int>{6});
}

TEST_F(WidgetTest, ANewShippingMethodAppearsInTheShipMethodList) {
  ConnectAdmin();
  WithDialog<ShippingMethodWidget>(window_->mnuShippingMethods, [](ShippingMethodWidget& d) {
    QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
    d.txtFriendlyName->clear();
    QTest::keyClicks(d.txtFriendlyName, "Economy");
    d.txtSymbol->clear();
    QTest::keyClicks(d.txtSymbol, "ECONOMY");
    Focus(d.txtFriendlyName);
    QApplication::processEvents();
    // A failure here returns before OK is clicked, and WithDialog then cancels the dialog.
    ASSERT_EQ(d.lstShippingMethods->count(), 1);
    for (int row : {0, 3}) {
      QListWidgetItem* item = d.lstServices->item(row);
      item->setSelected(true);
      // setSelected does not emit itemClicked, so the click is signalled by hand. Rows 0 and 3 are
      // the services UPS_GND and DHL_EXP expected below.
      emit d.lstServices->itemClicked(item);
    }
    d.options[1]->click();
    SaveScreenshot(d, "shipping_methods");
    QTest::mouseClick(d.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
  });
  EXPECT_EQ(window_->cmbShipMethod->itemText(0), "Economy");
  // The record is looked up by its symbol, while the list in the main window shows the friendly
  // name.
  const merchant::ShippingMethodRecord record = merchant_.ShippingMethod("ECONOMY");
  EXPECT_EQ(record.ServiceSymbols, (merchant::SimpleList{"UPS_GND", "DHL_EXP"}));
  EXPECT_EQ(record.Selector, merchant::kSelectorCheapest);
}

TEST_F(WidgetTest, EveryOtherDialogShowsAndCancels) {
  ConnectAdmin();
  WithDialog<AddProfileWidget>(window_->mnuAdd, [](AddProfileWidget& d) {
    EXPECT_EQ(d.cmbCountry->currentText(), "United States");
    SaveScreenshot(d, "new_profile");
  });
  WithDialog<ProfileChoiceWidget>(window_->mnuDelete, [](ProfileChoiceWidget& d) { SaveScreenshot(d, "delete_profile"); });
  WithDialog<ProfileChoiceWidget>(window_->mnuLock, [](ProfileChoiceWidget& d) {
    EXPECT_NE(d.chkLocked, nullptr);
    SaveScreenshot(d, "lock_profile");
  });
  WithDialog<PackingWidget>(window_->mnuPacking, [](PackingWidget& d) {
    EXPECT_EQ(d.txtMaxBoxWeight->text(), "0.00 lb");
    SaveScreenshot(d, "packing");
  });
  WithDialog<HandlingWidget>(window_->mnuHandling, [](HandlingWidget& d) {
    Choose(d.cmbChargeType, "Flat Fee");
    EXPECT_EQ(d.txtAmount->text(), "$0.00");
    SaveScreenshot(d, "handling");
  });
  WithDialog<ShippingWidget>(window_->mnuShipping, [](ShippingWidget& d) { SaveScreenshot(d, "shipping"); });
  // ADMIN is still the one profile, so cancelling the add and delete dialogs changed nothing.
  EXPECT_EQ(merchant_.ProfileNames().size(), 1u);
  EXPECT_EQ(window_->statusBar()->currentMessage(), "");
}

}  // namespace
}  // namespace dmtest
