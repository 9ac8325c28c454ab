// The two property pages on the offscreen platform: what they show (the key masked), what typing
// and choosing hand to the page's logic, and the Currency, Connection and About buttons with their
// dialogs filled and closed by the test.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "about_dialog.h"
#include "connection_dialog.h"
#include "currency_dialog.h"
#include "payment_page_widget.h"
#include "support/qt_test_application.h"
#include "support/recording_component.h"
#include "timeout_field.h"

// Fontconfig keeps a cache for the life of the process, which the leak checker of sanitizer
// builds would report.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  // The sanitizer runtime finds this function by its name, hence the C linkage and the default
  // visibility. The pattern drops only leaks whose stack passes through that library.
  return "leak:libfontconfig.so\n";
}

namespace cardpipe_pages_test {
namespace {

using namespace cardpipe_pages;

// key_label and key_property differ because the two components call the same setting by different
// names; name is used for the test and its screenshot.
struct PageCase {
  const char* name;
  ComponentKind kind;
  const char* key_label;
  const char* key_property;
};

const PageCase kPages[] = {
    {"DirectPage", ComponentKind::kDirect, "&Merchant Key:", "MerchantKey"},
    {"SslPage", ComponentKind::kSsl, "&Secret:", "Secret"},
};

class PageWidgetTest : public QtTest, public ::testing::WithParamInterface<PageCase> {
 protected:
  // FullComponent fills the properties with texts such as "<ProxyAddress>"; the calls to Give
  // replace those the tests compare. Activate comes last because the model reads its objects on
  // the first activation only, and anything given later would not reach it.
  void SetUp() override {
    component_ = FullComponent(GetParam().kind);
    component_->Give("QVID", "test-tgx");
    component_->Give(GetParam().key_property, "Xy12Xy12Xy12");
    component_->Give("Method", "credit-card");
    component_->Give("HostLocation", "https://gateway.example/cgi-bin/");
    component_->Give("ApplyWhen", "1", VT_I2);
    component_->Give("CurrencyCode", "usd");
    component_->Give("ProxyPassword", "");
    component_->Give("ServerPassword", "");
    model_.SetObjects({UnknownOf(component_)});
    model_.Activate();
  }

  // Runs each dialog the page opens through the next step of the script.
  DialogRunner Script() {
    // Takes the place of running the dialog modally, which would wait for a user. The title is
    // recorded before the step runs, and a dialog without a step left is treated as cancelled.
    return [this](QDialog& dialog) {
      opened_.push_back(dialog.windowTitle().toStdString());
      if (steps_.empty()) return static_cast<int>(QDialog::Rejected);
      // Copied before the erase, which destroys the stored step.
      auto step = steps_.front();
      steps_.erase(steps_.begin());
      return step(dialog);
    };
  }

  ComPtr<RecordingComponent> component_;
  // The page widgets get a pointer to this model; they are locals of the tests, so the model
  // outlives them.
  PropertyPageModel model_{Build::kPlain, GetParam().kind};
  std::vector<std::function<int(QDialog&)>> steps_;
  std::vector<std::string> opened_;
};

TEST_P(PageWidgetTest, ShowsTheSettingsWithTheKeyMasked) {
  PaymentPageWidget page(&model_, nullptr, Script());
  EXPECT_EQ(page.qvid()->text(), "test-tgx");
  EXPECT_EQ(page.key()->text(), "Xy12Xy12Xy12");
  EXPECT_EQ(page.key()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(page.method()->text(), "credit-card");
  EXPECT_EQ(page.host_location()->text(), "https://gateway.example/cgi-bin/");
  ASSERT_EQ(page.apply_when()->count(), 3);
  EXPECT_EQ(page.apply_when()->itemText(0), "Equal to Method");
  EXPECT_EQ(page.apply_when()->itemText(2), "Always");
  // The stored ApplyWhen of 1 is the index of the second item.
  EXPECT_EQ(page.apply_when()->currentText(), "Has any value");
  EXPECT_EQ(page.findChild<QLabel*>("methodKey")->text(), "Key: _payment_method");
  bool key_label_found = false;
  for (auto* label : page.findChildren<QLabel*>()) key_label_found |= label->text() == GetParam().key_label;
  EXPECT_TRUE(key_label_found);
  // Filling the widgets from the model must not count as an edit, or a page would be dirty as soon
  // as it was shown.
  EXPECT_FALSE(model_.dirty());
  SaveScreenshot(page, GetParam().name);
}

TEST_P(PageWidgetTest, TypingAndChoosingReachTheModelAndApplyWritesThem) {
  PaymentPageWidget page(&model_, nullptr, Script());
  // The selection makes the typed text replace "test-tgx" and not extend it.
  page.qvid()->selectAll();
  QTest::keyClicks(page.qvid(), "merchant-42");
  EXPECT_TRUE(model_.dirty());
  page.host_location()->clear();
  QTest::keyClicks(page.host_location(), "http://h.test/");
  page.apply_when()->setCurrentIndex(2);
  // setCurrentIndex alone sends no activated signal, so the user's choice is imitated here.
  emit page.apply_when()->activated(2);
  model_.Apply();
  // Keeps the last value written under each name, so the order and number of the writes do not
  // matter.
  std::map<std::string, std::string> written;
  for (const auto& write : component_->writes()) written[write.name] = write.value;
  EXPECT_EQ(written["QVID"], "merchant-42");
  EXPECT_EQ(written["HostLocation"], "http://h.test/");
  EXPECT_EQ(written["ApplyWhen"], "2");
  // The key was not edited, yet it is in the result: Apply writes the unchanged values too.
  EXPECT_EQ(written[GetParam().key_property], "Xy12Xy12Xy12");
}

TEST_P(PageWidgetTest, CurrencyChosenInTheDialogIsTakenOverOnOk) {
  steps_.push_back([](QDialog& dialog) {
    // The cast holds because the script's only step runs for the only button clicked, the one that
    // opens this dialog.
    auto& currency = static_cast<CurrencyDialog&>(dialog);
    EXPECT_EQ(currency.currency_list()->currentText().toStdString(), "US Dollar");
    currency.currency_list()->setCurrentIndex(5);
    emit currency.currency_list()->activated(5);
    // The page acts on the returned number, so the step can report OK without calling accept on
    // the dialog.
    return static_cast<int>(QDialog::Accepted);
  });
  PaymentPageWidget page(&model_, nullptr, Script());
  page.currency_button()->click();
  EXPECT_EQ(opened_, std::vector<std::string>{"Currency"});
  EXPECT_EQ(model_.values().currency_code, "jpy");
  EXPECT_EQ(model_.values().currency_digits, 0);
  EXPECT_TRUE(model_.dirty());
}

TEST_P(PageWidgetTest, ACancelledDialogChangesNothing) {
  steps_.push_back([](QDialog& dialog) {
    auto& connection = static_cast<ConnectionDialog&>(dialog);
    connection.proxy_address()->setText("ignored.test");
    return static_cast<int>(QDialog::Rejected);
  });
  PaymentPageWidget page(&model_, nullptr, Script());
  page.connection_button()->click();
  EXPECT_EQ(opened_, std::vector<std::string>{"Connection"});
  // Still the text FullComponent gave: what was typed stayed in the dialog's own fields and was
  // dropped with it.
  EXPECT_EQ(model_.values().proxy_address, "<ProxyAddress>");
  EXPECT_FALSE(model_.dirty());
}

TEST_P(PageWidgetTest, ConnectionValuesAreTakenOverOnOk) {
  steps_.push_back([](QDialog& dialog) {
    auto& connection = static_cast<ConnectionDialog&>(dialog);
    // The box comes first, since the port field is disabled until it is checked and would take no
    // keys.
    connection.use_proxy()->setChecked(true);
    connection.proxy_port()->clear();
    QTest::keyClicks(connection.proxy_port(), "3128");
    // Runs the dialog's own check, and result then reports its outcome. The untouched
    // confirmations equal their passwords, so OK goes through.
    connection.accept();
    return dialog.result();
  });
  PaymentPageWidget page(&model_, nullptr, Script());
  page.connection_button()->click();
  EXPECT_EQ(model_.values().use_proxy, 1);
  EXPECT_EQ(model_.values().proxy_port, "3128");
  EXPECT_TRUE(model_.dirty());
}

// The texts in angle brackets are those FullComponent supplies. The step answers Accepted, yet the
// model must stay clean, because this dialog has nothing to hand back.
TEST_P(PageWidgetTest, AboutShowsTheVersionTextsUnderThePageTitle) {
  steps_.push_back([](QDialog& dialog) {
    EXPECT_EQ(dialog.findChild<QLabel*>("productVersion")->text(), "<ProductVersion>");
    EXPECT_EQ(dialog.findChild<QLabel*>("fileName")->text(), "<FileName>");
    return static_cast<int>(QDialog::Accepted);
  });
  PaymentPageWidget page(&model_, nullptr, Script());
  page.about_button()->click();
  // The model is made with Build::kPlain, so the title has no "Mts" in front, unlike the one in
  // the About dialog's own test.
  const std::string title =
      GetParam().kind == ComponentKind::kDirect ? "About DirectCreditPayment" : "About SSLCreditPayment";
  EXPECT_EQ(opened_, std::vector<std::string>{title});
  EXPECT_FALSE(model_.dirty());
}

INSTANTIATE_TEST_SUITE_P(BothPages, PageWidgetTest, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cardpipe_pages_test
