// The report form's two dialogs on the offscreen platform: the company ID picker's list, entry, OK
// and Cancel, and the TAX032 dialog's kinds, value boxes, product rows with their mark and the
// description window, with screenshots into $SCREENSHOT_DIR when it is set.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>

#include "report_commands_fixture.h"
#include "report_dialog_windows.h"

namespace reports_qt {
namespace {

using reports::testing::Nexbase;
using reports::testing::Padded;

// Each test loads a dialog's model over the fixture's state and form, puts the window on that
// model and works the widgets as a user would. What a dialog hands back is read from form_, and
// the messages it raised from owner_.
class ReportDialogWindowsTest : public reports::testing::ReportCommandsTest {
 protected:
  static void SetUpTestSuite() {
    // The last argument 0 keeps a platform already set in the environment. Qt reads the variable
    // when the application object is built, so this has to come first.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps references to argc and argv for as long as it lives, so they are static
    // and not locals that end with this call.
    static int argc = 1;
    static char name[] = "report_dialog_widget_tests";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);  // lives until the process ends
  }
  ReportDialogWindowsTest() {
    state_.FormMode = 126;
    // Both the picker's IDs and the TAX032 dialog's locations come from these profiles, which is
    // why each list is expected to hold three entries.
    Nexbase().profiles = {{'Y', "ACME", "HQ"}, {'Y', "BETA", "MAIN"}, {'Y', "ZEBRA", "NORTH"}};
    // Seven products leave room to scroll two rows down, and the first description is longer than
    // the 33 characters a row shows, so it can scroll sideways too.
    WriteProducts({{"00100", "GENERAL MERCHANDISE SOLD AT RETAIL FROM A STORE"},
                   {"00200", "CLOTHING"},
                   {"00300", "CANDY AND CONFECTIONERY"},
                   {"00400", "SOFT DRINKS"},
                   {"00500", "NEWSPAPERS"},
                   {"00600", "PRESCRIPTION MEDICINE"},
                   {"00700", "TOOLS"}});
  }
  static void Screenshot(QWidget* widget, const char* name) {
    // An unset or empty variable means that no picture is written.
    const char* dir = std::getenv("SCREENSHOT_DIR");
    if (dir && *dir) widget->grab().save(QString("%1/%2.png").arg(dir, name));
  }
  // On the button's mark, where a click takes.
  static void ClickOption(QWidget& window, const char* name) {
    auto* option = window.findChild<QRadioButton*>(name);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ASSERT_NE(option, nullptr) << name;
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
  }
  template <typename T>
  static T* Child(QWidget& window, const char* name) {
    // ASSERT_NE needs a function returning void, so a missing child is recorded with EXPECT_NE and
    // null is returned.
    T* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
};

TEST_F(ReportDialogWindowsTest, ThePickerListsTheIdsAndHandsThePickedOneOver) {
  // IDs are held blank-filled to 20 characters, and the entry preselected below is this same
  // padded text.
  form_.company_id = Padded("BETA", 20);
  reports::CompanyPicker picker(state_, form_, &owner_, reports::testing::FakeNexbase);
  picker.Form_Load(15360, 11520);
  CompanyPickerWindow window(picker);
  window.show();
  EXPECT_EQ(window.windowTitle(), "Company ID");
  QComboBox* combo = Child<QComboBox>(window, "cmbCompanyID");
  ASSERT_EQ(combo->count(), 3);
  // Five letters and 15 blanks make up the 20 characters of an ID.
  EXPECT_EQ(combo->itemText(2), "ZEBRA" + QString(15, ' '));
  EXPECT_EQ(combo->currentText(), "BETA" + QString(16, ' '));
  Screenshot(&window, "frmCompanyID");
  combo->setCurrentIndex(2);
  QTest::mouseClick(Child<QPushButton>(window, "btnOK"), Qt::LeftButton);
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(form_.company_id, Padded("ZEBRA", 20));
  // Taking an ID counts as a change to the form, so OK also turns saving on.
  EXPECT_TRUE(form_.save_enabled);
  EXPECT_TRUE(owner_.boxes().empty());
}

TEST_F(ReportDialogWindowsTest, ThePickerStaysOpenOnAnEmptyEntryAndCancelClearsTheBox) {
  reports::CompanyPicker picker(state_, form_, &owner_, reports::testing::FakeNexbase);
  picker.Form_Load(15360, 11520);
  CompanyPickerWindow window(picker);
  window.show();
  // With nothing picked, OK raises a message and leaves the window open instead of handing over a
  // blank ID.
  QTest::mouseClick(Child<QPushButton>(window, "btnOK"), Qt::LeftButton);
  EXPECT_TRUE(window.isVisible());
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text, "No Company ID was selected!");
  // The combo box takes typed text as well as its listed IDs. NEWCO is in no profile, and Cancel
  // must drop it.
  QTest::keyClicks(Child<QComboBox>(window, "cmbCompanyID"), "NEWCO");
  Screenshot(&window, "frmCompanyID-typed");
  QTest::mouseClick(Child<QPushButton>(window, "btnCancel"), Qt::LeftButton);
  EXPECT_FALSE(window.isVisible());
  // Cancel also withdraws the form's request for a company ID, and the ID becomes 20 blanks and
  // not the typed text.
  EXPECT_EQ(form_.include_company_id, 0);
  EXPECT_EQ(form_.company_id, Padded("", 20));
}

TEST_F(ReportDialogWindowsTest, TheTaxProductRowsMarkAndScroll) {
  reports::Parm032Dialog dialog(state_, form_, &owner_, reports::testing::FakeNexbase);
  dialog.Form_Load(15360, 11520);
  Parm032Window window(dialog);
  window.show();
  EXPECT_EQ(window.windowTitle(), "Additional TAX032 Parameters");
  QLineEdit* row1 = Child<QLineEdit>(window, "tbxProdCodeDescr1");
  EXPECT_FALSE(row1->isEnabled()) << "no kind chosen yet";
  ClickOption(window, "obtnTaxProdCode");
  EXPECT_TRUE(Child<QRadioButton>(window, "obtnTaxProdCode")->isChecked());
  EXPECT_TRUE(row1->isEnabled());
  // The box holds the first 33 characters of the description, so it breaks off inside RETAIL.
  EXPECT_EQ(Child<QLineEdit>(window, "tbxProdCodeDescr0")->text(), "GENERAL MERCHANDISE SOLD AT RETAI");
  QTest::mouseClick(row1, Qt::LeftButton);
  // The marked row is drawn in white on navy. The mark alone selects nothing: the code is taken by
  // btnSelect.
  EXPECT_EQ(row1->palette().color(QPalette::Base), QColor(0, 0, 128));
  EXPECT_EQ(row1->palette().color(QPalette::Text), QColor(255, 255, 255));
  QTest::mouseClick(Child<QPushButton>(window, "btnSelect"), Qt::LeftButton);
  // The label shows the code filled to nine characters, while the value handed over at the end is
  // the bare 00200.
  EXPECT_EQ(Child<QLabel>(window, "lblSelectedCode")->text(), "00200    ");
  // Once the marked row is taken, the button stays off, so the same mark cannot be taken twice in
  // a row.
  EXPECT_FALSE(Child<QPushButton>(window, "btnSelect")->isEnabled());
  // The value is the number of characters skipped: 8 drops "GENERAL " and the box shows the 33
  // characters that follow.
  Child<QScrollBar>(window, "hscrlProdCode")->setValue(8);
  EXPECT_EQ(Child<QLineEdit>(window, "tbxProdCodeDescr0")->text(), "MERCHANDISE SOLD AT RETAIL FROM A");
  // Scrolled by two, the top row shows the third product, 00300. The selection does not move with
  // the view, so OK still hands over 00200.
  Child<QScrollBar>(window, "vscrlProdCode")->setValue(2);
  EXPECT_EQ(Child<QLineEdit>(window, "tbxProdCode0")->text(), "00300    ");
  Screenshot(&window, "frmParm032-tax-product");
  QTest::mouseClick(Child<QPushButton>(window, "btnOK"), Qt::LeftButton);
  EXPECT_EQ(window.result(), QDialog::Accepted);
  ASSERT_EQ(form_.handed.size(), 1u);
  EXPECT_EQ(form_.handed[0].tax_prod_code, "00200");
}

TEST_F(ReportDialogWindowsTest, TheInvoiceKindTakesItsTypedValue) {
  // A record with a value already in it: 7 characters, three fields of 20 and a final blank, 68 in
  // all. The customer ID sits in the second field, and loading the record opens the dialog with
  // that kind chosen.
  form_.rec2 = "TAX0322" + Padded("", 20) + Padded("CUST-9", 20) + Padded("", 20) + " ";
  reports::Parm032Dialog dialog(state_, form_, &owner_, reports::testing::FakeNexbase);
  dialog.Form_Load(15360, 11520);
  Parm032Window window(dialog);
  window.show();
  EXPECT_TRUE(Child<QRadioButton>(window, "obtnCustomerID")->isChecked());
  EXPECT_EQ(Child<QLineEdit>(window, "tbxCustID")->text(), "CUST-9" + QString(14, ' '));
  Screenshot(&window, "frmParm032-customer");
  ClickOption(window, "obtnInvoiceID");
  EXPECT_FALSE(Child<QRadioButton>(window, "obtnCustomerID")->isChecked());
  // Changing the kind empties the box of the kind that was left, so a stale customer ID cannot go
  // out with an invoice.
  EXPECT_EQ(Child<QLineEdit>(window, "tbxCustID")->text(), "");
  QLineEdit* invoice = Child<QLineEdit>(window, "tbxInvoiceID");
  EXPECT_TRUE(invoice->isEnabled());
  EXPECT_EQ(invoice->maxLength(), 20);
  // 24 characters are typed into a box that takes 20, so the closing 1234 is lost.
  QTest::keyClicks(invoice, "INV-2024-000000000001234");
  EXPECT_EQ(invoice->text(), "INV-2024-00000000000");
  ClickOption(window, "obtnLocation");
  QComboBox* location = Child<QComboBox>(window, "cmbLocation");
  EXPECT_TRUE(location->isEnabled());
  EXPECT_EQ(location->count(), 3);
  EXPECT_EQ(invoice->text(), "");
  // Entry 1 is the second profile, BETA at MAIN; its location is handed over filled to 13
  // characters.
  location->setCurrentIndex(1);
  Screenshot(&window, "frmParm032-location");
  QTest::mouseClick(Child<QPushButton>(window, "btnOK"), Qt::LeftButton);
  ASSERT_EQ(form_.handed.size(), 1u);
  EXPECT_EQ(form_.handed[0].location, Padded("MAIN", 13));
  // The invoice ID typed before the kind changed must leave only blanks in the result.
  EXPECT_EQ(form_.handed[0].invoice_id, Padded("", 20));
  EXPECT_TRUE(owner_.boxes().empty());
}

}  // namespace
}  // namespace reports_qt
