// The match picker on screen over a fake zip engine: it holds the nexus window disabled until it
// goes, whichever way; Enter and a double-click select; and the state code boxes as typed into.
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "fake_zip_engine.h"
#include "nexus_widget_fixture.h"

namespace nexus_qt {
namespace {

using nexus::testing::Entry;

// The fixture shows one New York company at ZIP 10001, found by Search, with the form on the fake
// engine. The picker tests then verify that company, drive the picker by mouse or key, and look it
// up afresh through the window each time, since picker() turns null once it is gone. The state,
// the store and the engine are shared by the window and the test, so a test sets them first and
// reads them back afterwards.
class MatchPickerTest : public testing::NexusWidgetTest {
 protected:
  MatchPickerTest() {
    WriteTables("KOntario                   ON\n", "36061NEW YORK\n", "05CACalifornia\n36NYNew York\n52CNCanada\n");
    MakeWindow();
    // Without an engine of its own the form's zip_engine() falls back to the library one at the
    // first verification, so the fake goes in before anything can be verified.
    window_->model().UseZipEngine(zip_);
    ShowWindow();
    store_.profiles = {testing::StoredMaster("ACME", "36", "NEW YORK", "10001")};
    Click("btnSearch");
  }
  ~MatchPickerTest() override {
    // VerifyAddress opens the engine in a scoped object that ends before any match is listed, so
    // no test, not even one that left by Cancel, may end with it open.
    EXPECT_FALSE(zip_.open);
    window_.reset();  // its form holds the engine, which goes first
  }

  template <typename T>
  T* InPicker(const char* name) {
    // Null when no picker is open, and also when the name belongs to a widget of another type.
    return window_->picker() ? qobject_cast<T*>(window_->picker()->control(name)) : nullptr;
  }
  // The company verified against three matches: the picker opens.
  void OpenPicker() {
    // A key typed into the form earlier sets this flag, as the division box does in the first
    // test; it is cleared so that verification starts on an unchanged record.
    state_.RecordChanged = false;
    // It takes at least two matches to get a picker: VerifyAddress copies a single match or
    // expands its range. The three differ in geo code (01, 02, 03), city or county, so a test can
    // tell from the record which row was taken.
    zip_.entries = {Entry("36", "10001", "", "01", "NEW YORK", "061", "NEW YORK"),
                    Entry("36", "10001", "", "02", "MANHATTAN", "061", "NEW YORK", '*', "0001", "0099"),
                    Entry("36", "10001", "", "03", "NEW YORK", "047", "KINGS")};
    // The code must be one that does not count as an error, or VerifyAddress would return before
    // reading the entries.
    zip_.completion = 41;
    Click("btnVerifyCompany");
    ASSERT_NE(window_->picker(), nullptr);
  }
  // Clicks go to the viewport, whose coordinates visualItemRect uses. Events are settled only
  // after the last click, because a double-click closes the picker and takes the list with it.
  void ClickLine(int row, bool twice) {
    QListWidget* list = InPicker<QListWidget>("cbxPostivaResults");
    ASSERT_NE(list, nullptr);
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    Settle();
  }

  nexus::testing::FakeZipEngine zip_;
};

// The picker is not modal to Qt: what blocks the form is that its window is disabled, while the
// picker, a child of that window, has to stay enabled. The test also checks that enabling the
// window again does not bring back button states from before.
TEST_F(MatchPickerTest, TheFormWaitsWhileThePickerIsOpen) {
  QLineEdit* division = Get<QLineEdit>("tbxBusDivision");
  // Typing turns Save on, so that there is an enabled button for the model to turn off while the
  // picker is open.
  QTest::keyClicks(division, "r");
  ASSERT_TRUE(Get<QPushButton>("btnSave")->isEnabled());
  OpenPicker();
  MatchPicker* picker = window_->picker();
  EXPECT_TRUE(picker->isVisible());
  EXPECT_FALSE(picker->isModal());
  EXPECT_FALSE(window_->isEnabled());
  EXPECT_TRUE(picker->isEnabled());
  EXPECT_EQ(picker->windowTitle(), "Postiva  Results");
  EXPECT_EQ(InPicker<QLabel>("lblDPostivaResults")->text(), "Duplicate cities for zip code.");
  EXPECT_EQ(InPicker<QLabel>("lblPstvOutside")->text(), "Outside\nCity Limits");
  EXPECT_EQ(InPicker<QLabel>("lblPostivaHdr1")->text(), "ZIP\nCode");
  QListWidget* list = InPicker<QListWidget>("cbxPostivaResults");
  ASSERT_EQ(list->count(), 3);
  // The rows are columns of plain text, which line up only in a fixed-pitch font.
  EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
  EXPECT_TRUE(InPicker<QLineEdit>("cbxPostivaResultsChosen")->isReadOnly());
  Screenshot(picker, "match_picker");

  QTest::mouseClick(InPicker<QPushButton>("btnCancelPostiva"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(window_->picker(), nullptr);
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_FALSE(state_.gbCompVerified);
  // What the model disabled while the picker held the window stays disabled after it.
  EXPECT_FALSE(Get<QPushButton>("btnSave")->isEnabled());
  EXPECT_TRUE(Get<QPushButton>("btnNew")->isEnabled());
}

// The focus is still in the ZIP box when the picker opens, so the box can be left in the middle of
// the opening. That must not lead to a second picker.
TEST_F(MatchPickerTest, VerifyByItsKeyFromTheZipBoxOpensOnePicker) {
  state_.RecordChanged = false;
  zip_.entries = {Entry("36", "10001", "", "01", "NEW YORK", "061", "NEW YORK"),
                  Entry("36", "10001", "", "03", "NEW YORK", "047", "KINGS")};
  zip_.completion = 41;
  // A widget has the focus only in the active window, so the window is activated before the box is
  // focused.
  QApplication::setActiveWindow(window_.get());
  QLineEdit* zip = Get<QLineEdit>("tbxCompZipCode");
  zip->setFocus();
  ASSERT_TRUE(zip->hasFocus());
  // The ZIP typed again: the company is to be verified.
  zip->end(false);
  // The cursor stands after the last digit with nothing selected, so 10001 loses its final 1 and
  // becomes 10002.
  QTest::keyClick(zip, Qt::Key_Backspace);
  QTest::keyClicks(zip, "2");
  Settle();
  ASSERT_TRUE(Get<QPushButton>("btnVerifyCompany")->isVisible());
  ASSERT_TRUE(zip->hasFocus());
  // Its key (Alt+P) clicks the button and leaves the focus in the ZIP box.
  Get<QPushButton>("btnVerifyCompany")->click();
  Settle();
  ASSERT_NE(window_->picker(), nullptr);
  // The children are counted because picker() would show only one of two.
  EXPECT_EQ(window_->findChildren<MatchPicker*>().size(), 1);
  EXPECT_TRUE(window_->picker()->isEnabled());
  QTest::mouseClick(InPicker<QPushButton>("btnCancelPostiva"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(window_->findChildren<MatchPicker*>().isEmpty());
}

// Both ways out here pass by the Cancel button. Opening the picker a second time also shows that
// the first closing left the model ready for another verification.
TEST_F(MatchPickerTest, ClosedByItsCloseBoxTheFormIsEnabledAgain) {
  OpenPicker();
  window_->picker()->close();
  Settle();
  EXPECT_EQ(window_->picker(), nullptr);
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_FALSE(window_->model().picker_open());

  OpenPicker();
  QTest::keyClick(InPicker<QListWidget>("cbxPostivaResults"), Qt::Key_Escape);
  Settle();
  EXPECT_EQ(window_->picker(), nullptr);
  EXPECT_TRUE(window_->isEnabled());
}

// Row 1 is the MANHATTAN entry with geo code 02 and a range from 0001, so its line starts with
// "10001 0001" and the record must end up with that city and code.
TEST_F(MatchPickerTest, EnterSelectsTheChosenLine) {
  OpenPicker();
  ClickLine(1, false);
  EXPECT_TRUE(InPicker<QLineEdit>("cbxPostivaResultsChosen")->text().startsWith("10001 0001"));
  QTest::keyClick(InPicker<QListWidget>("cbxPostivaResults"), Qt::Key_Return);
  Settle();
  EXPECT_EQ(window_->picker(), nullptr);
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_TRUE(state_.gbCompVerified);
  EXPECT_EQ(Get<QLineEdit>("tbxCompCity")->text().trimmed(), "MANHATTAN");
  // Record fields have a fixed width and no terminating null, so the length is given.
  EXPECT_EQ(std::string(state_.gCurrentProfile.geo_code, 2), "02");
  EXPECT_FALSE(Get<QWidget>("btnVerifyCompany")->isVisible());
  EXPECT_TRUE(Get<QWidget>("btnCompVerified")->isVisible());
}

TEST_F(MatchPickerTest, ADoubleClickSelects) {
  OpenPicker();
  ClickLine(2, true);
  EXPECT_EQ(window_->picker(), nullptr);
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(std::string(state_.gCurrentProfile.county_name, 5), "KINGS");
}

// Qt keeps the current row and the selection apart: a list that gains the focus can get a current
// row with nothing selected, and Ctrl with a click deselects a row that stays current. Here the
// current row, the selection and the chosen-line box have to agree after each step.
TEST_F(MatchPickerTest, TheCurrentRowIsAlwaysTheChosenOne) {
  OpenPicker();
  QListWidget* list = InPicker<QListWidget>("cbxPostivaResults");
  QApplication::setActiveWindow(window_->picker());
  list->setFocus();
  const auto key = [&](Qt::Key k, Qt::KeyboardModifiers modifiers) {
    // The inner lambda copies its values, since the parameters are gone by the time the step runs.
    return [=] { QTest::keyClick(list, k, modifiers); };
  };
  const auto ctrl_click = [&](int row) {
    return [=] {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                        list->visualItemRect(list->item(row)).center());
    };
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    int chosen;  // -1: none
  };
  // The steps share one picker and each starts where the last one ended, so their order matters.
  // Down goes from none to row 0 and then 1; after row 1 is taken back, Ctrl+Down gives row 0 and
  // not 2, because the move starts from no row.
  const Step steps[] = {
      {"opened with the list focused", [] {}, -1},
      {"Down", key(Qt::Key_Down, {}), 0},
      {"Down again", key(Qt::Key_Down, {}), 1},
      {"the chosen row taken back by Ctrl and a click", ctrl_click(1), -1},
      {"Ctrl+Down from no row", key(Qt::Key_Down, Qt::ControlModifier), 0},
      {"a click on the last row", [&] { ClickLine(2, false); }, 2},
      {"the last row taken back", ctrl_click(2), -1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    Settle();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    EXPECT_EQ(list->currentRow(), step.chosen);
    // This has to stop the test on a mismatch, as front() below needs a row to be there.
    ASSERT_EQ(selected.size(), step.chosen < 0 ? 0 : 1);
    if (step.chosen >= 0) {
      EXPECT_EQ(list->row(selected.front()), step.chosen);
    }
    EXPECT_EQ(InPicker<QLineEdit>("cbxPostivaResultsChosen")->text().isEmpty(), step.chosen < 0);
  }
  // With nothing chosen on sight, Select says so.
  QTest::mouseClick(InPicker<QPushButton>("btnSelectPostiva"), Qt::LeftButton);
  Settle();
  ASSERT_FALSE(answerer_.boxes.empty());
  EXPECT_EQ(answerer_.boxes.back().text, "No entry selected in Postiva results !");
  QTest::mouseClick(InPicker<QPushButton>("btnCancelPostiva"), Qt::LeftButton);
  Settle();
}

// The refusal leaves everything as it was: the picker stays open and the form stays disabled until
// Cancel.
TEST_F(MatchPickerTest, SelectWithoutALineSaysSo) {
  OpenPicker();
  QTest::mouseClick(InPicker<QPushButton>("btnSelectPostiva"), Qt::LeftButton);
  Settle();
  ASSERT_FALSE(answerer_.boxes.empty());
  EXPECT_EQ(answerer_.boxes.back().text, "No entry selected in Postiva results !");
  EXPECT_EQ(answerer_.boxes.back().title, "Postiva");
  EXPECT_NE(window_->picker(), nullptr);
  EXPECT_FALSE(window_->isEnabled());
  QTest::mouseClick(InPicker<QPushButton>("btnCancelPostiva"), Qt::LeftButton);
  Settle();
}

// Traced through: "ny" shows as NY and "c" replaces it with C, which Enter refuses and clears.
// Enter on a full NY only starts a new code, so no second box appears. Tab leaves NY alone, and
// leaving the box then checks it.
TEST_F(MatchPickerTest, AStateCodeBoxAsTypedInto) {
  QLineEdit* code = Get<QLineEdit>("tbxPOAStateCode");
  ASSERT_TRUE(code->isEnabled());
  code->setFocus();
  QTest::keyClicks(code, "ny");
  EXPECT_EQ(code->text(), "NY");
  QTest::keyClicks(code, "c");
  EXPECT_EQ(code->text(), "C") << "the third key starts a new code";
  QTest::keyClick(code, Qt::Key_Return);
  Settle();
  ASSERT_FALSE(answerer_.boxes.empty());
  EXPECT_EQ(answerer_.boxes.back().text, "Invalid state code.");
  EXPECT_EQ(code->text(), "");

  code->setFocus();
  QTest::keyClicks(code, "ny");
  QTest::keyClick(code, Qt::Key_Return);  // starts a new code: nothing to check
  Settle();
  EXPECT_EQ(answerer_.boxes.size(), 1u);
  QTest::keyClicks(code, "ny");
  QTest::keyClick(code, Qt::Key_Tab);
  EXPECT_EQ(code->text(), "NY") << "Tab is no key of the code";
  // Leaving the box by Tab (the offscreen window never holds the keyboard focus itself).
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(code, &leave);
  Settle();
  EXPECT_EQ(answerer_.boxes.size(), 1u);
  // The record takes the number of the state and not its letters: NY is 36 in the state table of
  // the fixture.
  EXPECT_EQ(std::string(state_.gCurrentProfile.order_acceptance.state, 2), "36");
  EXPECT_TRUE(Get<QWidget>("btnVerifyPOA")->isVisible());
}

}  // namespace
}  // namespace nexus_qt
