// The company ID picker: the list of company master IDs, the form's current ID shown, OK's checks
// and what it hands the report form, Cancel clearing Include Company ID, and an empty, a failing
// and a missing nexus database.
#include "reports/company_picker.h"

#include <gtest/gtest.h>

#include "report_commands_fixture.h"

namespace reports {
namespace {

using testing::Nexbase;
using testing::Padded;

// Puts a picker on top of the shared state_, form_ and owner_, so a test can follow one entry from
// the dialog into the report form and into the message boxes that the owner window records.
class CompanyPickerTest : public testing::ReportCommandsTest {
 protected:
  // The profiles stand in key order, flag before ID, because the fake's ReadNext walks them as
  // listed and does not sort. ACME and ZEBRA occur under both flags, so a list that also took the
  // 'N' records would fail the three-item check.
  CompanyPickerTest() {
    Nexbase().profiles = {{'N', "ACME", "WEST"}, {'N', "ZEBRA", "NORTH"}, {'Y', "ACME", "HQ"},
                          {'Y', "BETA", ""},     {'Y', "ZEBRA", "MAIN"}};
  }
  // Each call destroys the picker of the call before, so a reference from an earlier Open must not
  // be used again. The form's ID and the fake's profiles have to be set before the call.
  CompanyPicker& Open(NexbaseSource nexbase = testing::FakeNexbase) {
    picker_ = std::make_unique<CompanyPicker>(state_, form_, &owner_, nexbase);
    picker_->Form_Load(15360, 11520);
    return *picker_;
  }
  std::unique_ptr<CompanyPicker> picker_;
};

TEST_F(CompanyPickerTest, ListsTheMasterIdsInKeyOrderAndCentresItself) {
  CompanyPicker& picker = Open();
  EXPECT_EQ(picker.cmbCompanyID().items,
            (std::vector<std::string>{Padded("ACME", 20), Padded("BETA", 20), Padded("ZEBRA", 20)}));
  EXPECT_EQ(picker.cmbCompanyID().text, "") << "a form without a company ID opens with an empty entry";
  EXPECT_EQ(picker.placement().left, (15360 - kCompanyPickerWidth) / 2);
  EXPECT_EQ(picker.placement().top, (11520 - kCompanyPickerHeight) / 2);
  EXPECT_TRUE(owner_.boxes().empty());
  // The whole list is read within one open and close during the load; the database is not held
  // while the dialog is up.
  EXPECT_EQ(Nexbase().opens, 1);
  EXPECT_EQ(Nexbase().closes, 1);
}

// The entry carries the field's full 20 characters, here four letters and 16 blanks, the same
// width as the list items.
TEST_F(CompanyPickerTest, ShowsTheFormsIdWithItsBlanks) {
  form_.company_id = Padded("BETA", 20);
  EXPECT_EQ(Open().cmbCompanyID().text, Padded("BETA", 20));
}

TEST_F(CompanyPickerTest, OkChecksTheEntryAndHandsItOver) {
  struct Case {
    const char* what;
    std::string start;   // the form's ID when the dialog opens
    std::string entry;   // typed, or "#n" for item n picked
    const char* message;  // null: none
    bool handed;
    // RecordChanged after OK. It follows the text as entered, not the padded result: "ACME" typed
    // over a stored, padded ACME counts as a change although the form ends up with the same 20
    // characters.
    bool changed;
  } cases[] = {
      {"a listed ID picked", Padded("", 20), "#2", nullptr, true, true},
      {"the form's own ID picked again", Padded("BETA", 20), "#1", nullptr, true, false},
      {"a listed ID typed with its blanks", Padded("", 20), Padded("ACME", 20), nullptr, true, true},
      {"a listed ID typed without its blanks", Padded("ACME", 20), "ACME", "The new Company ID was entered!", true,
       true},
      {"a new ID", Padded("", 20), "NEWCO", "The new Company ID was entered!", true, true},
      {"an empty entry", Padded("", 20), "", "No Company ID was selected!", false, false},
      {"blanks only", Padded("ACME", 20), "    ", "No Company ID was selected!", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // owner_ keeps the boxes of the earlier cases too, so only those past this count belong to the
    // current one.
    const size_t seen = owner_.boxes().size();
    form_ = {};
    form_.company_id = c.start;
    // Cleared for each case, or a true left by the case before would fail the ones that expect no
    // change.
    state_.RecordChanged = false;
    CompanyPicker& picker = Open();
    // Items count from 0, so "#2" picks the third one, ZEBRA. Any other entry is typed, the empty
    // one included.
    if (c.entry.rfind("#", 0) == 0)
      picker.Pick(std::stoi(c.entry.substr(1)));
    else
      picker.EditText(c.entry);
    picker.btnOK_Click();
    const auto all = owner_.boxes();
    const std::vector<platform::RecordingWindow::Box> boxes(all.begin() + static_cast<long>(seen), all.end());
    if (c.message == nullptr) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].text, c.message);
      EXPECT_EQ(boxes[0].style, 64u);
      EXPECT_EQ(boxes[0].caption, "Toolkit");
    }
    EXPECT_EQ(picker.unloaded(), c.handed);
    EXPECT_EQ(form_.save_enabled, c.handed);
    EXPECT_EQ(state_.RecordChanged, c.changed);
    if (c.handed) {
      const std::string typed = c.entry.rfind("#", 0) == 0 ? picker.cmbCompanyID().items[std::stoi(c.entry.substr(1))]
                                                           : c.entry;
      // The form holds 20 characters whatever was typed: "NEWCO" arrives with 15 blanks behind it.
      EXPECT_EQ(form_.company_id, Padded(typed, 20));
    } else {
      EXPECT_EQ(form_.company_id, c.start);
    }
    // OK leaves the include flag on, whether it accepts or refuses the entry.
    EXPECT_EQ(form_.include_company_id, 1);
  }
}

// The typed "OTHER" must go nowhere: the form keeps its ID, and Save stays disabled.
TEST_F(CompanyPickerTest, CancelAlwaysClearsIncludeCompanyIdAndKeepsTheId) {
  form_.company_id = Padded("ACME", 20);
  CompanyPicker& picker = Open();
  picker.EditText("OTHER");
  picker.btnCancel_Click();
  EXPECT_TRUE(picker.unloaded());
  EXPECT_EQ(form_.include_company_id, 0);
  EXPECT_EQ(form_.include_clicks, 1);
  EXPECT_EQ(form_.company_id, Padded("ACME", 20));
  EXPECT_FALSE(form_.save_enabled);
}

TEST_F(CompanyPickerTest, OkWhileTheFormIsFilledDoesNothing) {
  CompanyPicker& picker = Open();
  picker.Pick(0);
  // Set only after the load and the pick, so the entry is a listed ID that OK would otherwise hand
  // over.
  state_.SuppressEvents = true;
  picker.btnOK_Click();
  EXPECT_FALSE(picker.unloaded());
  EXPECT_EQ(form_.company_id, Padded("", 20));
  EXPECT_TRUE(owner_.boxes().empty());
}

TEST_F(CompanyPickerTest, NoCompanyMasterGivesAnEmptyListAndTakesAnyId) {
  // Only 'Y' records are masters. ACME exists here under 'N' alone, so typing it counts as a new
  // ID.
  Nexbase().profiles = {{'N', "ACME", "WEST"}};
  CompanyPicker& picker = Open();
  EXPECT_TRUE(picker.cmbCompanyID().items.empty());
  EXPECT_TRUE(owner_.boxes().empty());
  picker.EditText("ACME");
  picker.btnOK_Click();
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text, "The new Company ID was entered!");
  EXPECT_EQ(form_.company_id, Padded("ACME", 20));
}

TEST_F(CompanyPickerTest, ADatabaseThatDoesNotOpenIsNeitherReadNorClosed) {
  Nexbase().open_fails = true;
  CompanyPicker& picker = Open();
  EXPECT_TRUE(picker.cmbCompanyID().items.empty());
  // A failed open ends the work before the first read, and what was never opened is not closed.
  EXPECT_EQ(Nexbase().reads, 0);
  EXPECT_EQ(Nexbase().closes, 0);
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text, "Unable to open company profile file !");
  EXPECT_EQ(owner_.boxes()[0].style, 16u);
  EXPECT_EQ(owner_.boxes()[0].caption, "Toolkit");
  EXPECT_EQ(picker.FormMessage, "Unable to open company profile file !");
  // A typed ID still works.
  picker.EditText("TYPED");
  picker.btnOK_Click();
  EXPECT_EQ(form_.company_id, Padded("TYPED", 20));
}

TEST_F(CompanyPickerTest, AFailedCloseKeepsTheIdsRead) {
  Nexbase().close_fails = true;
  CompanyPicker& picker = Open();
  // The close comes after the reading, so its failure is reported but the three IDs stay in the
  // list.
  EXPECT_EQ(picker.cmbCompanyID().items.size(), 3u);
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text, "Unable to close company profile file !");
  EXPECT_EQ(owner_.boxes()[0].style, 16u);
}

TEST_F(CompanyPickerTest, AMissingLibraryIsAnOpenFailureWithItsReason) {
  // MissingNexbase returns no call table, so there is nothing to call. The message is that of a
  // failed open, with the reason on a second line.
  CompanyPicker& picker = Open(testing::MissingNexbase);
  EXPECT_TRUE(picker.cmbCompanyID().items.empty());
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text,
            "Unable to open company profile file !\r\nNEXBASE.so: cannot open shared object file");
}

}  // namespace
}  // namespace reports
