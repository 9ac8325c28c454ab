// DMMSCSConfig.so registered and activated by ProgID as the pipeline editor does it, its dialogs
// driven by a user's clicks under the offscreen platform. With SCREENSHOT_DIR set every dialog is
// saved as a picture there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "mapping.h"
#include "orderpipe/component_ui.h"
#include "platform/com/activation.h"
#include "platform/com/bstr.h"
#include "platform/module.h"
#include "shippipe/components.h"

// Fontconfig keeps a cache for the life of the process, which the leak checker of sanitizer
// builds would report.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace dmmscsconfig {
namespace {

// Runs before main, and so before the QApplication that reads the variable is made. The 0 keeps a
// platform already set in the environment, in which case setenv still returns 0.
const bool kOffscreen = [] { return ::setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0; }();

// Does nothing when the directory is unset or empty. Pending events are handled first, so that
// layout and painting are done before the grab.
void SaveScreenshot(QWidget& widget, const char* name) {
  const char* directory = std::getenv("SCREENSHOT_DIR");
  if (directory == nullptr || *directory == '\0') return;
  QDir().mkpath(directory);
  QApplication::processEvents();
  EXPECT_TRUE(widget.grab().save(QDir(directory).filePath(QString(name) + ".png")));
}

// Runs act on the modal dialog that is up once the event loop turns.
void WhenShown(std::function<void(QWidget&)> act) {
  // The call that opens a modal dialog blocks until it closes, so WhenShown must come before it;
  // the timer then fires inside the dialog's own event loop. act is captured by copy because
  // WhenShown has returned by then.
  QTimer::singleShot(0, [act] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

// Finds a control by its object name, so renaming one in a dialog breaks these tests.
template <typename W>
W* Child(QWidget& dialog, const char* name) {
  W* child = dialog.findChild<W*>(name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

// Loads and registers the module anew for each test, with the environment pointed into a temporary
// directory of its own.
class PropertyDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps references to argc and argv, so they must live as long as it does. One
    // application serves the whole process.
    static int argc = 1;
    static char name[] = "dmmscsconfig_widget_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }

  void SetUp() override {
    ASSERT_TRUE(kOffscreen && dir_.isValid());
    // Set before the module is loaded and registered, so that both see the temporary paths.
    for (const char* variable : {"WINDIR", "REGISTRY_DIR", "PIPE_DIR"}) {
      ::setenv(variable, QDir(dir_.path()).filePath(variable).toUtf8().constData(), 1);
    }
    const char* bin = std::getenv("BIN_DIR");
    ASSERT_NE(bin, nullptr);
    ASSERT_TRUE(module_.load(std::string(bin) + "/DMMSCSConfig.so")) << platform::module_error();
    // Make looks the ProgIDs up, so registration has to succeed first.
    auto* register_server = module_.function<HRESULT()>("DllRegisterServer");
    ASSERT_NE(register_server, nullptr);
    ASSERT_EQ(register_server(), S_OK);
  }

  // Uses EXPECT because ASSERT cannot return from a function with a value; a failed activation
  // gives an empty pointer.
  ComPtr<orderpipe::IPipelineComponentUI> Make(const char* progid) {
    CLSID clsid{};
    EXPECT_EQ(clsid_from_progid(progid, &clsid), S_OK) << progid;
    ComPtr<orderpipe::IPipelineComponentUI> ui;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, orderpipe::IPipelineComponentUI::iid, ui.put_void()), S_OK);
    return ui;
  }

  QTemporaryDir dir_;
  // Outlives the interface pointers, which are locals of the test bodies.
  platform::Module module_;
};

TEST_F(PropertyDialogTest, RateUiKeepsWhatApplyGaveWhenCancelled) {
  ComPtr<shippipe::ShippingComponent> component = shippipe::ShippingComponent::make("Rate");
  ComPtr<orderpipe::IPipelineComponentUI> ui = Make("DMMSCSConfig.DMRateUI");
  ASSERT_TRUE(ui);
  WhenShown([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Dravenport Commerce Pipeline Component Configuration");
    EXPECT_EQ(dialog.parentWidget(), nullptr);
    EXPECT_FALSE(Child<QPushButton>(dialog, "cmdDeleteOrderAttrib")->isEnabled());
    // Armed before the click below, which returns only after the add dialog has closed.
    WhenShown([](QWidget& add) {
      EXPECT_EQ(add.windowTitle(), "Add Order Attribute");
      QTest::keyClicks(Child<QLineEdit>(add, "txtDM"), "CONSIGNEE_NAME");
      QTest::keyClicks(Child<QLineEdit>(add, "txtMSCS"), "ship_to_name");
      SaveScreenshot(add, "add_attribute");
      QTest::mouseClick(Child<QPushButton>(add, "cmdOK"), Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdAddProductAttrib"), Qt::LeftButton);
    // The product list got it, under the kind the add dialog always calls "Order".
    EXPECT_EQ(Child<QComboBox>(dialog, "cmbProductAttrib")->currentText(), "CONSIGNEE_NAME");
    QTest::keyClicks(Child<QLineEdit>(dialog, "txtProfileName"), "ADMIN");
    // From here the component holds the mapping and the profile, while the dialog stays open.
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdApply"), Qt::LeftButton);

    QLineEdit* element = Child<QLineEdit>(dialog, "txtProductAttrib");
    // Focus events reach only widgets of the active window, and the element is stored when its box
    // loses focus.
    QApplication::setActiveWindow(&dialog);
    element->setFocus();
    element->clear();
    QTest::keyClicks(element, "changed");
    // Taking the focus away from the element box puts "changed" into the working copy, so there is
    // an edit for Cancel to drop.
    Child<QLineEdit>(dialog, "txtShipMethod")->setFocus();
    QApplication::processEvents();
    SaveScreenshot(dialog, "component_dialog");
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
  });
  ASSERT_EQ(ui->ShowProperties(component.get()), S_OK);

  ComPtr<IDispatch> product;
  component->get_ProductAttributes(product.put());
  Mapping held;
  ASSERT_EQ(ReadMapping(product.get(), &held), S_OK);
  // Still the element from Apply, not "changed".
  EXPECT_EQ(held, (Mapping{{"CONSIGNEE_NAME", "ship_to_name"}}));
  Bstr profile;
  component->get_ProfileName(profile.out());
  EXPECT_EQ(profile.ansi(), "ADMIN");
}

TEST_F(PropertyDialogTest, ReceiveUiWritesOnOkAndRefusesAComponentWithoutItsInterface) {
  ComPtr<shippipe::ReceiveComponent> component = shippipe::ReceiveComponent::make();
  ComPtr<orderpipe::IPipelineComponentUI> ui = Make("DMMSCSConfig.DMReceiveUI");
  ASSERT_TRUE(ui);
  WhenShown([](QWidget& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Dravenport.Merchant Integration Properties");
    QTest::keyClicks(Child<QLineEdit>(dialog, "txtInputName"), "orderform");
    SaveScreenshot(dialog, "receive_dialog");
    // No Apply before it: OK alone has to write the input name.
    QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
  });
  ASSERT_EQ(ui->ShowProperties(component.get()), S_OK);
  Bstr input;
  component->get_InputName(input.out());
  EXPECT_EQ(input.ansi(), "orderform");

  ComPtr<shippipe::ShippingComponent> rate = shippipe::ShippingComponent::make("Rate");
  // No WhenShown is armed here, so the refusal must come back without a dialog; an open one would
  // wait forever for a click.
  EXPECT_EQ(ui->ShowProperties(rate.get()), E_NOINTERFACE);
  EXPECT_EQ(Make("DMMSCSConfig.DMConfirmUI")->ShowProperties(component.get()), E_NOINTERFACE);
}

}  // namespace
}  // namespace dmmscsconfig
