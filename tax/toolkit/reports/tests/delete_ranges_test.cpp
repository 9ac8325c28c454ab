// Deleting through the delete dialog in its four scopes, read back through NEXBASE.
#include "prodconv_fixture.h"

namespace reports::testing {
namespace {

// Makes company/location/first code out of each record in file order. A blank location leaves two
// slashes together, as in "ACME//D1".
std::vector<std::string> Keys(const std::vector<taxdata::prodconv_data>& records) {
  std::vector<std::string> keys;
  for (const auto& record : records) {
    keys.push_back(Trim(std::string_view(record.company_id, 20)) + "/" +
                   Trim(std::string_view(record.business_location, 13)) + "/" +
                   Trim(std::string_view(record.first_code, 25)));
  }
  return keys;
}

// Runs each scope on a fresh database of ten records and compares what is left in the file, the
// question asked and the state of the window afterwards.
TEST_F(ProdConvTest, TheFourScopes) {
  struct Case {
    DeleteScope scope;
    const char* location;
    std::vector<std::string> left;
    std::string question;
  };
  // With product 00010 current, the company scope removes all eight ACME records, and Default
  // removes only D1, whose location is blank. The product scope removes 100, 20, A10 and A9 at HQ
  // but keeps W1, which has the same product at WEST. The marked scope removes only 20 and A9.
  const std::vector<Case> cases = {
      {DeleteScope::company, "HQ", {"ZEBRA//X", "ZEBRA//Z1"}, "This will delete ALL of the product codes for the current company."},
      {DeleteScope::location, "Default",
       {"ACME/HQ/100", "ACME/HQ/20", "ACME/HQ/300", "ACME/HQ/A10", "ACME/HQ/A9", "ACME/WEST/W1", "ACME/WEST/W7",
        "ZEBRA//X", "ZEBRA//Z1"},
       "This will delete ALL of the product codes for the current business location."},
      {DeleteScope::product, "HQ",
       {"ACME//D1", "ACME/HQ/300", "ACME/WEST/W1", "ACME/WEST/W7", "ZEBRA//X", "ZEBRA//Z1"},
       "This will delete ALL of the product codes mapped to the current Levrant's product code."},
      {DeleteScope::marked, "HQ",
       {"ACME//D1", "ACME/HQ/100", "ACME/HQ/300", "ACME/HQ/A10", "ACME/WEST/W1", "ACME/WEST/W7", "ZEBRA//X",
        "ZEBRA//Z1"},
       "This will delete ALL of the product codes currently marked for deletion."},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.question);
    // Must come before Open, since each case deletes records and the window loads its rows from
    // the file.
    WriteDatabase();
    ProdCodeConv& w = Open();
    w.ChooseLocation(LocationIndex(test.location));
    if (test.scope == DeleteScope::marked) {
      w.lblDLowerLimit_Click(0);  // 20
      w.lblDLowerLimit_Click(3);  // A9
    }
    bool selected_offered = false;
    // The callback stands in for the user while the dialog is up: it picks the scope and confirms,
    // all within btnDelete_Click.
    w.set_delete_dialog([&](DeleteDialogOptions& options) {
      selected_offered = options.selected_enabled;
      EXPECT_TRUE(options.obtnDeleteComp);
      // The company cannot be changed while the dialog is open; further down the box is expected
      // to be enabled again.
      EXPECT_FALSE(w.controls().cbxCompIDs.enabled);
      options.choose(test.scope);
      w.btnDeleteOK_Click();
    });
    const std::size_t before = owner_.boxes().size();
    owner_.script_answers({platform::IDYES});
    // Cleared so that the 1 expected later can only come from this deletion.
    host_.state_.ProdConvFilesUpdated = 0;
    w.btnDelete_Click();
    EXPECT_EQ(Keys(FileRecords()), test.left);
    EXPECT_EQ(selected_offered, test.scope == DeleteScope::marked);
    const auto boxes = owner_.boxes();
    ASSERT_EQ(boxes.size(), before + 2);
    EXPECT_EQ(boxes[before].text, test.question + "\r\nAre you sure you want to do this ?");
    EXPECT_EQ(boxes[before].style, 36u);
    EXPECT_EQ(boxes[before + 1].text, "Record(s) deleted.");
    EXPECT_EQ(host_.state_.ProdConvFilesUpdated, 1);
    EXPECT_EQ(w.MarkedCount, 0);
    EXPECT_TRUE(w.controls().btnDelete);
    EXPECT_TRUE(w.controls().cbxCompIDs.enabled);
    // After 20 and A9 are gone, the rows left move up with no gaps: 100 and A10, then five blank
    // rows. In the other scopes no range is left for the current selection.
    if (test.scope == DeleteScope::marked) {
      EXPECT_EQ(RowLowers(), (std::vector<std::string>{"100", "A10", "", "", "", "", ""}));
    } else {
      EXPECT_EQ(RowLowers(), std::vector<std::string>(kRangeRows, ""));
    }
  }
}

// No is given to the confirming question, while Cancel leaves the dialog before any question, so
// only the first deletion needs a scripted answer.
TEST_F(ProdConvTest, NoAndCancelDeleteNothing) {
  ProdCodeConv& w = Open();
  w.set_delete_dialog([&](DeleteDialogOptions&) { w.btnDeleteOK_Click(); });
  owner_.script_answers({platform::IDNO});
  w.btnDelete_Click();
  EXPECT_EQ(FileRecords().size(), 10u);
  w.set_delete_dialog([&](DeleteDialogOptions&) { w.btnCancel_Click(); });
  w.btnDelete_Click();
  EXPECT_EQ(FileRecords().size(), 10u);
  EXPECT_TRUE(w.controls().btnAddUserCodes);
  EXPECT_FALSE(w.DeleteDialogOpen);
}

// Both refusals come before the dialog: one for a range added but not saved, the other for a
// company without records. The shared flag opened must stay false through both.
TEST_F(ProdConvTest, DeleteIsRefusedWithUnsavedRangesOrWithoutRecords) {
  ProdCodeConv& w = Open();
  bool opened = false;
  w.set_delete_dialog([&](DeleteDialogOptions&) { opened = true; });
  Add("B1", "");
  w.btnDelete_Click();
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text, "The current set of product codes have changed. \r\nSave changes before deleting.");
  EXPECT_EQ(owner_.boxes()[0].style, 64u);

  WriteDatabase({});
  Open().set_delete_dialog([&](DeleteDialogOptions&) { opened = true; });
  // Goes through window_ because the second Open has replaced the window that w refers to.
  window_->btnDelete_Click();
  EXPECT_EQ(owner_.boxes().back().text, "No user codes exist for the current company.");
  EXPECT_FALSE(opened);
}

// Covers two ways a delete can go wrong: the call reports success though the record stays, or it
// returns 0 with the end flag set. Each must stop the deletion with an error box.
TEST_F(ProdConvTest, ADeletionThatLeavesTheRecordStopsAndFails) {
  for (bool ends : {false, true}) {
    SCOPED_TRACE(ends ? "0 with the end flag" : "success without deleting");
    ProdCodeConv& w = Open(FaultyNexbase);
    const std::size_t before = owner_.boxes().size();
    w.set_delete_dialog([&](DeleteDialogOptions&) { w.btnDeleteOK_Click(); });
    // Both switches are set on every pass, so the fault of the first pass does not carry over into
    // the second.
    Faults().delete_keeps_record = !ends;
    Faults().delete_ends = ends;
    owner_.script_answers({platform::IDYES});
    w.btnDelete_Click();
    const auto boxes = owner_.boxes();
    ASSERT_EQ(boxes.size(), before + 2);
    EXPECT_EQ(boxes[before + 1].text.rfind("Error occured in function: DeleteUserCodes \r\nERROR: deleting product "
                                           "code conversion record due to \r\n",
                                           0),
              0u)
        << boxes[before + 1].text;
    EXPECT_EQ(boxes[before + 1].style, 16u);
    // The table was not read again and the file kept its records.
    EXPECT_EQ(RowLowers()[0], "20");
    EXPECT_EQ(FileRecords().size(), 10u);
  }
}

}  // namespace
}  // namespace reports::testing
