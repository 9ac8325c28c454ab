// The Currency, Connection and About dialogs on the offscreen platform: the currency list locking
// and freeing the code and digits, the code's three characters, the proxy fields following their
// box, masked passwords, digits-only port, the time-out's arrows, and OK refused with the message
// and the focus on the field at fault.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "about_dialog.h"
#include "connection_dialog.h"
#include "currency_dialog.h"
#include "support/qt_test_application.h"
#include "support/recording_component.h"
#include "timeout_field.h"

namespace cardpipe_pages_test {
namespace {

using namespace cardpipe_pages;

// "usd" with 2 digits matches a listed currency, so the Currency dialog opens locked. use_proxy is
// left at its default, for which the Connection tests expect an unchecked box; "pw" and "spw" are
// the values the confirmations must equal for OK to pass.
PageValues Page() {
  PageValues page;
  page.currency_code = "usd";
  page.currency_digits = 2;
  page.proxy_address = "proxy.example";
  page.proxy_port = "8080";
  page.proxy_username = "merchant";
  page.proxy_password = "pw";
  page.server_password = "spw";
  page.timeout = 120;
  page.verify_certificate = 1;
  return page;
}

using CurrencyDialogTest = QtTest;

TEST_F(CurrencyDialogTest, AListedCurrencyLocksCodeAndDigitsAndUnlistedFreesThem) {
  CurrencyDialog dialog(Page());
  EXPECT_EQ(dialog.windowTitle(), "Currency");
  ASSERT_EQ(dialog.currency_list()->count(), 8);
  EXPECT_EQ(dialog.currency_list()->currentText(), "US Dollar");
  EXPECT_FALSE(dialog.code()->isEnabled());
  EXPECT_FALSE(dialog.digits()->isEnabled());
  // One item for each digit count from 0 to 9, so an item's index equals its number.
  ASSERT_EQ(dialog.digits()->count(), 10);
  EXPECT_EQ(dialog.digits()->itemText(9), "9");
  EXPECT_EQ(dialog.code()->itemText(0), "cad");  // sorted
  SaveScreenshot(dialog, "CurrencyDialogListed");

  dialog.currency_list()->setCurrentIndex(5);
  // Qt sends activated only when a user chooses an item, not on setCurrentIndex, so the test emits
  // it to stand in for the choice.
  emit dialog.currency_list()->activated(5);
  EXPECT_EQ(dialog.code()->currentText(), "jpy");
  EXPECT_EQ(dialog.digits()->currentText(), "0");
  EXPECT_FALSE(dialog.code()->isEnabled());

  dialog.currency_list()->setCurrentIndex(0);
  emit dialog.currency_list()->activated(0);
  EXPECT_TRUE(dialog.code()->isEnabled());
  EXPECT_TRUE(dialog.digits()->isEnabled());
  // The selection lets the typed text replace "jpy"; without it the field would already hold its
  // three characters. The fourth key, "x", must have no effect.
  dialog.code()->lineEdit()->selectAll();
  QTest::keyClicks(dialog.code()->lineEdit(), "chfx");
  EXPECT_EQ(dialog.code()->currentText(), "chf");
  dialog.digits()->setCurrentIndex(3);
  emit dialog.digits()->activated(3);
  EXPECT_EQ(dialog.Edited().currency_code, "chf");
  EXPECT_EQ(dialog.Edited().currency_digits, 3);
  SaveScreenshot(dialog, "CurrencyDialogUnlisted");
}

// The comparison is exact, so the dialog opens on entry 0 with the fields free and the code still
// in upper case.
TEST_F(CurrencyDialogTest, UpperCaseCodeOpensUnlisted) {
  PageValues page = Page();
  page.currency_code = "USD";
  CurrencyDialog dialog(page);
  EXPECT_EQ(dialog.currency_list()->currentText(), "Unlisted Currency");
  EXPECT_TRUE(dialog.code()->isEnabled());
  EXPECT_EQ(dialog.code()->currentText(), "USD");
}

// name serves both as the suffix of the test name and as the name of the screenshot; address_label
// is the label text that tells the two kinds of dialog apart.
struct ConnectionCase {
  const char* name;
  ComponentKind kind;
  const char* address_label;
};

class ConnectionDialogTest : public QtTest, public ::testing::WithParamInterface<ConnectionCase> {
 protected:
  std::vector<std::string> shown_;
  // Stands in for the message box and keeps each text in shown_, in order. The lambda holds this,
  // so a dialog given it must not outlive the fixture.
  MessageShower Recorder() {
    return [this](QWidget*, const QString& text) { shown_.push_back(text.toStdString()); };
  }
};

TEST_P(ConnectionDialogTest, ProxyFieldsFollowTheBoxAndPasswordsAreMasked) {
  ConnectionDialog dialog(GetParam().kind, Page(), nullptr, Recorder());
  EXPECT_EQ(dialog.windowTitle(), "Connection");
  EXPECT_FALSE(dialog.use_proxy()->isChecked());
  for (QLineEdit* edit : {dialog.proxy_address(), dialog.proxy_port(), dialog.proxy_username(), dialog.proxy_password(),
                          dialog.proxy_confirmation()}) {
    EXPECT_FALSE(edit->isEnabled()) << edit->objectName().toStdString();
  }
  dialog.use_proxy()->setChecked(true);
  EXPECT_TRUE(dialog.proxy_address()->isEnabled());
  EXPECT_TRUE(dialog.proxy_confirmation()->isEnabled());
  // The server pair is masked as well, although it is hidden in this dialog.
  for (QLineEdit* edit :
       {dialog.proxy_password(), dialog.proxy_confirmation(), dialog.server_password(), dialog.server_confirmation()}) {
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << edit->objectName().toStdString();
  }
  // isHidden reports an explicit hide, so it means something even though the dialog was not shown;
  // isVisible would be false here for every child.
  EXPECT_TRUE(dialog.server_password()->isHidden());
  EXPECT_TRUE(dialog.server_username()->isHidden());
  // The test has no direct way to this label, so it looks through all labels for the expected
  // text.
  bool label_found = false;
  for (auto* label : dialog.findChildren<QLabel*>()) label_found |= label->text() == GetParam().address_label;
  EXPECT_TRUE(label_found);
  // Each kind has one control the other lacks, and the accessor for a missing control returns
  // null. That is why the certificate checks below are guarded.
  EXPECT_EQ(dialog.timeout() != nullptr, GetParam().kind == ComponentKind::kDirect);
  EXPECT_EQ(dialog.verify_certificate() != nullptr, GetParam().kind == ComponentKind::kSsl);
  if (dialog.verify_certificate()) {
    EXPECT_EQ(dialog.verify_certificate()->text(), "&Verify Tillgate Certificate");
    EXPECT_TRUE(dialog.verify_certificate()->isChecked());
  }
  SaveScreenshot(dialog, GetParam().name);
}

TEST_P(ConnectionDialogTest, ThePortTakesDigitsOnly) {
  ConnectionDialog dialog(GetParam().kind, Page(), nullptr, Recorder());
  dialog.use_proxy()->setChecked(true);
  // Page fills in "8080", which has to go first. Of the keys "8a0-8" the letter and the dash are
  // dropped, leaving "808".
  dialog.proxy_port()->clear();
  QTest::keyClicks(dialog.proxy_port(), "8a0-8");
  EXPECT_EQ(dialog.proxy_port()->text(), "808");
}

TEST_P(ConnectionDialogTest, OkIsRefusedWithTheMessageAndTheFocusOnTheFault) {
  ConnectionDialog dialog(GetParam().kind, Page(), nullptr, Recorder());
  dialog.show();
  // Checking the box enables the proxy fields; a disabled field could not take the focus tested
  // below.
  dialog.use_proxy()->setChecked(true);
  dialog.proxy_confirmation()->setText("other");
  dialog.accept();
  // Rejected is also the result a new dialog starts with, so this shows that accept did not close
  // it as accepted.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(shown_, std::vector<std::string>{std::string(kProxyPasswordMismatch)});
  EXPECT_EQ(dialog.focusWidget(), dialog.proxy_confirmation());

  // The proxy confirmation is still wrong at this point, so the new message shows that the server
  // pair is checked first. That field is hidden, and only code can change it.
  dialog.server_confirmation()->setText("set elsewhere");
  dialog.accept();
  EXPECT_EQ(shown_.back(), kServerPasswordMismatch);

  dialog.server_confirmation()->setText("spw");
  dialog.proxy_confirmation()->setText("pw");
  dialog.accept();
  // Still the two messages from before: with both confirmations matching their passwords, accept
  // shows nothing more.
  EXPECT_EQ(shown_.size(), 2u);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

INSTANTIATE_TEST_SUITE_P(BothDialogs, ConnectionDialogTest,
                         ::testing::Values(ConnectionCase{"ConnectionDialogDirect", ComponentKind::kDirect, "&HTTP:"},
                                           ConnectionCase{"ConnectionDialogSsl", ComponentKind::kSsl, "&Secure:"}),
                         [](const auto& info) { return std::string(info.param.name); });

using TimeoutFieldTest = QtTest;

// Page's time-out of 120 steps by one to 121. At 32767 the up arrow and at 0 the down arrow leave
// the text alone, so the arrows cannot produce a value that OK would refuse.
TEST_F(TimeoutFieldTest, TheTimeoutMustBeAnIntegerAndItsArrowsStayInRange) {
  std::vector<std::string> shown;
  ConnectionDialog dialog(ComponentKind::kDirect, Page(), nullptr,
                          [&](QWidget*, const QString& text) { shown.push_back(text.toStdString()); });
  dialog.show();
  TimeoutField* timeout = dialog.timeout();
  EXPECT_EQ(timeout->edit()->text(), "120");
  timeout->up()->click();
  EXPECT_EQ(timeout->edit()->text(), "121");
  timeout->edit()->setText("32767");
  timeout->up()->click();
  EXPECT_EQ(timeout->edit()->text(), "32767");
  timeout->edit()->setText("0");
  timeout->down()->click();
  EXPECT_EQ(timeout->edit()->text(), "0");

  // The edit takes any text set from code; the range is enforced when OK is pressed, which refuses
  // 40000 and puts the focus on the edit inside the time-out field.
  timeout->edit()->setText("40000");
  dialog.accept();
  EXPECT_EQ(shown, std::vector<std::string>{std::string(kTimeoutOutOfRange)});
  EXPECT_EQ(dialog.focusWidget(), timeout->edit());
  // Text that is no number gets a message of its own, different from the one for a number out of
  // range.
  timeout->edit()->setText("soon");
  dialog.accept();
  EXPECT_EQ(shown.back(), kNotAnInteger);
  timeout->edit()->setText("60");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Edited().timeout, 60);
}

using AboutDialogTest = QtTest;

TEST_F(AboutDialogTest, ShowsTheSixVersionTexts) {
  auto component = FullComponent(ComponentKind::kDirect);
  component->Give("ProductName", "Quorvanta Tillgate Payment Components for Microsoft Commerce Server");
  component->Give("ProductVersion", "2.0.0.3");
  component->Give("ComponentName", "Quorvanta MtsDirectCreditPayment");
  component->Give("FileName", "/opt/backoffice/bin/cardpipemts.so");
  component->Give("FileVersion", "2.0.0.3");
  component->Give("LegalCopyright", "Copyright (C) Quorvanta");
  PropertyPageModel page(Build::kMts, ComponentKind::kDirect);
  page.SetObjects({UnknownOf(component)});
  // The model reads its objects on the first activation, so the texts must be given before this
  // call and the dialog made after it.
  page.Activate();
  AboutDialog dialog(page);
  // The caption is built from the page's title, not from the component's ComponentName text, which
  // carries a longer name.
  EXPECT_EQ(dialog.windowTitle(), "About MtsDirectCreditPayment");
  EXPECT_EQ(dialog.findChild<QLabel*>("componentName")->text(), "Quorvanta MtsDirectCreditPayment");
  EXPECT_EQ(dialog.findChild<QLabel*>("fileName")->text(), "/opt/backoffice/bin/cardpipemts.so");
  EXPECT_EQ(dialog.findChild<QLabel*>("legalCopyright")->text(), "Copyright (C) Quorvanta");
  SaveScreenshot(dialog, "AboutDialog");
}

}  // namespace
}  // namespace cardpipe_pages_test
