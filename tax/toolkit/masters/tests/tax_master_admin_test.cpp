// The administration codes of mode 113: the state and code lists, the entries read from parm025,
// and Save making an entry of the three choices and writing parm025 back.
#include <gtest/gtest.h>

#include "shell/runtime_error.h"
#include "tax_form_fixture.h"

namespace masters {
namespace {

// Checks how mode 113 turns three choices, a state, a record type and a code, into the short
// entries kept in parm025. The state list comes from the state table, while the code list is read
// from admcodes when a record type is clicked. Load fills AdminCodeEntries from parm025; Save
// checks the choices, adds the entry if it is new and passes the whole array to the card store,
// whose writes the tests read in cards_.admin_writes.
class AdminCodesTest : public testing::TaxFormTest {
 protected:
  AdminCodesTest() {
    // The first digit groups the lines by record type: 1 goes to the state record, 2 and 3 go to
    // both the county and the city or town record. The second digit is the code shown in the list,
    // and the full stop is cut off.
    WriteFile(In("admcodes"), "11STATE SALES TAX.\n12STATE USE TAX.\n23COUNTY TAX.\n34CITY OR TOWN TAX.\n");
  }
  // The form with a state, record type and code chosen.
  TaxMasterForm& Chosen(int state, const char* record_type, int code) {
    // An open form is used again, so that entries saved by an earlier call stay in its
    // AdminCodeEntries.
    TaxMasterForm& form = form_ ? *form_ : Open(113);
    form.ChooseAdminState(state);
    // The record type comes before the code, because clicking it fills the list that
    // ChooseAdminCode picks from.
    form.Click(record_type);
    form.ChooseAdminCode(code);
    return form;
  }
};

TEST_F(AdminCodesTest, TheStateListHoldsEveryStateWithItsNumber) {
  TaxMasterForm& form = Open(113);
  EXPECT_EQ(form.cbxAdminStates.items,
            (std::vector<std::string>{"CA  CALIFORNIA", "CO  COLORADO", "NY  NEW YORK", "ON  ONTARIO"}));
  EXPECT_EQ(form.cbxAdminStates.item_data, (std::vector<int>{5, 6, 33, 53}));
  EXPECT_TRUE(form.cbxAdminCodes.items.empty());
  // With nothing read from the card the array still has one empty element.
  EXPECT_EQ(form.AdminCodeEntries, (std::vector<std::string>{""}));
  form.ChooseAdminState(2);
  EXPECT_TRUE(state_.RecordChanged);
  EXPECT_TRUE(controls().enabled("btnSave"));
  EXPECT_FALSE(controls().enabled("mnuFileOptRun"));
}

TEST_F(AdminCodesTest, EachRecordTypeListsItsCodes) {
  struct Case {
    const char* option;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {kStateRecord, {"1  STATE SALES TAX", "2  STATE USE TAX"}},
      {kCountyRecord, {"3  COUNTY TAX", "4  CITY OR TOWN TAX"}},
      {kCityTownRecord, {"3  COUNTY TAX", "4  CITY OR TOWN TAX"}},
  };
  TaxMasterForm& form = Open(113);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    state_.RecordChanged = false;
    form.Click(c.option);
    EXPECT_EQ(form.cbxAdminCodes.items, c.items);
    EXPECT_TRUE(controls().set(c.option));
    EXPECT_TRUE(state_.RecordChanged);
    EXPECT_TRUE(controls().enabled("btnSave"));
  }
}

// A missing admcodes is told at once for every record type, and the form stays open with what
// the user chose: the reload's status is not the load's.
TEST_F(AdminCodesTest, AMissingCodesFileIsToldAndTheFormStaysOpen) {
  for (const char* option : {kStateRecord, kCountyRecord, kCityTownRecord}) {
    SCOPED_TRACE(option);
    std::filesystem::remove(In("admcodes"));
    form_.reset();
    TaxMasterForm& form = Open(113);
    form.ChooseAdminState(1);
    const size_t before = owner_.boxes().size();
    form.Click(option);
    ASSERT_EQ(owner_.boxes().size(), before + 1);
    EXPECT_EQ(owner_.boxes().back().text, "Admin codes file " + In("admcodes") + " not found.");
    EXPECT_EQ(owner_.boxes().back().style, 16u);
    EXPECT_EQ(form.AdminCodeListStatus, 1001);
    EXPECT_EQ(form.LoadStatus, 1000);
    form.Activate();
    EXPECT_EQ(owner_.boxes().size(), before + 1);
    EXPECT_FALSE(form.close_requested());
    EXPECT_EQ(form.cbxAdminStates.selected, 1);
    EXPECT_TRUE(state_.RecordChanged);
  }
}

TEST_F(AdminCodesTest, AShortCodeLineStopsTheReload) {
  // The second line is too short to hold both digits. Reading stops there, so code 3 from the line
  // before stays listed and code 4 after it is not reached.
  WriteFile(In("admcodes"), "23COUNTY TAX.\n2\n34CITY TAX.\n");
  TaxMasterForm& form = Open(113);
  form.Click(kCountyRecord);
  EXPECT_EQ(form.AdminCodeListStatus, 1001);
  EXPECT_EQ(BoxTexts().back(), std::string("ERROR: 5  ") + shell::RuntimeErrorDescription(5) + "\r\n");
  EXPECT_EQ(form.cbxAdminCodes.items, (std::vector<std::string>{"3  COUNTY TAX"}));
}

TEST_F(AdminCodesTest, TheCardsLinesBecomeTheEntries) {
  // The blank line is skipped, and the trailing blanks of the first line are kept. Once entries
  // are read there is no empty first element.
  WriteFile(In("parm025"), "0511" + std::string(76, ' ') + "\n\n3323\n");
  TaxMasterForm& form = Open(113);
  EXPECT_EQ(form.LoadStatus, 1000);
  EXPECT_EQ(form.AdminCodeEntries, (std::vector<std::string>{"0511" + std::string(76, ' '), "3323"}));
}

TEST_F(AdminCodesTest, SaveRefusesAnIncompleteChoice) {
  struct Case {
    bool state, record_type, code;
    const char* message;
  };
  // The checks run in the order state, record type, code: the second case lacks both record type
  // and code and is told of the record type.
  const Case cases[] = {
      {false, true, true, "A state is required to save an entry."},
      {true, false, false, "A srecord type is required to save an entry."},
      {true, true, false, "An administration code is required to save an entry."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    form_.reset();
    TaxMasterForm& form = Open(113);
    if (c.state) form.ChooseAdminState(0);
    if (c.record_type) form.Click(kStateRecord);
    if (c.code) form.ChooseAdminCode(0);
    form.Click("btnSave");
    EXPECT_EQ(BoxTexts().back(), c.message);
    EXPECT_EQ(owner_.boxes().back().style, 16u);
    EXPECT_TRUE(cards_.admin_writes.empty());
  }
}

// Each entry is written to parm025 at once, in array order without the empty first element; the
// same choice twice stays one entry.
TEST_F(AdminCodesTest, SaveAddsOrKeepsAnEntryAndWritesTheCard) {
  TaxMasterForm& form = Chosen(0, kStateRecord, 0);
  form.Click("btnSave");
  // 0511 is state 05, record type 1 and code 1. Further down, 3324 is New York's 33, county record
  // 2 and code 4, the second item of that list.
  EXPECT_EQ(form.AdminCodeEntries, (std::vector<std::string>{"", "0511"}));
  ASSERT_EQ(cards_.admin_writes.size(), 1u);
  EXPECT_EQ(cards_.admin_writes[0], (std::vector<std::string>{"0511"}));
  ASSERT_FALSE(owner_.boxes().empty());
  EXPECT_EQ(owner_.boxes().back().text, "0511");
  EXPECT_EQ(owner_.boxes().back().style, 0u);
  EXPECT_EQ(owner_.boxes().back().caption, "Toolkit");
  EXPECT_FALSE(state_.RecordChanged);
  EXPECT_FALSE(controls().enabled("btnSave"));
  EXPECT_TRUE(controls().enabled("btnRun"));

  form.Click("btnSave");
  EXPECT_EQ(form.AdminCodeEntries, (std::vector<std::string>{"", "0511"}));
  // Another code for the same state and record type is another entry.
  Chosen(0, kStateRecord, 1);
  form.Click("btnSave");
  EXPECT_EQ(form.AdminCodeEntries, (std::vector<std::string>{"", "0511", "0512"}));
  Chosen(2, kCountyRecord, 1);
  form.Click("btnSave");
  EXPECT_EQ(form.AdminCodeEntries, (std::vector<std::string>{"", "0511", "0512", "3324"}));
  EXPECT_EQ(cards_.admin_writes.back(), (std::vector<std::string>{"0511", "0512", "3324"}));
}

TEST_F(AdminCodesTest, ARefusedCardLeavesTheEntriesAsTheyWere) {
  TaxMasterForm& form = Chosen(1, kCityTownRecord, 0);
  cards_.refuse_writes = true;
  cards_.io_error = "*** Error (line 30 - taxtools) when writing file parm025";
  // When the card cannot be written the new entry does not stay in the array, and RecordChanged
  // stays on, so the choice still counts as unsaved.
  form.Click("btnSave");
  EXPECT_EQ(BoxTexts().back(), "Unable to update parm025 file ! \r\n*** Error (line 30 - taxtools) when writing file parm025");
  EXPECT_EQ(form.AdminCodeEntries, (std::vector<std::string>{""}));
  EXPECT_TRUE(state_.RecordChanged);
}

}  // namespace
}  // namespace masters
