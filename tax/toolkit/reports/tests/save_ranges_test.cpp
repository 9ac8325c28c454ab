// Saving the ranges on show, read back through NEXBASE.
#include <cstring>

#include "prodconv_fixture.h"

namespace reports::testing {
namespace {

// Gives the lower codes of one ACME location in the order of the records, which lets a test check
// order and content together. The fields have fixed widths of 20, 13 and 25 characters, so they
// are read by length and trimmed. An empty location finds the records whose location is blank.
std::vector<std::string> Lowers(const std::vector<taxdata::prodconv_data>& records, std::string_view location) {
  std::vector<std::string> lowers;
  for (const auto& record : records) {
    if (Trim(std::string_view(record.company_id, 20)) == "ACME" &&
        Trim(std::string_view(record.business_location, 13)) == location) {
      lowers.push_back(Trim(std::string_view(record.first_code, 25)));
    }
  }
  return lowers;
}

TEST_F(ProdConvTest, SaveAddsDeletesAndRewritesThenShowsTheFile) {
  ProdCodeConv& w = Open();
  w.lblDLowerLimit_Click(0);  // 20-29 marked
  Add("B1", "B3");
  // Zeroed so that the 1 expected below can come from this save alone.
  host_.state_.ProdConvFilesUpdated = 0;
  ASSERT_TRUE(w.btnSave_Click());
  EXPECT_TRUE(owner_.boxes().empty());
  const auto records = FileRecords();
  // Codes sort as text, so A10 comes before A9. The range 20 is gone and B1 is new, which leaves
  // the file at ten records. The rows below show four of these five, as 300 is not among the
  // ranges on show.
  EXPECT_EQ(Lowers(records, "HQ"), (std::vector<std::string>{"100", "300", "A10", "A9", "B1"}));
  EXPECT_EQ(records.size(), 10u);
  EXPECT_EQ(host_.state_.ProdConvFilesUpdated, 1);
  EXPECT_FALSE(w.CodesChanged);
  EXPECT_FALSE(w.controls().btnSave);
  EXPECT_FALSE(w.controls().mnuSave);
  EXPECT_TRUE(w.controls().btnDelete);
  EXPECT_EQ(RowLowers(), (std::vector<std::string>{"100", "A10", "A9", "B1", "", "", ""}));
  // After the save no entry is still marked as added or deleted, so a second save would not repeat
  // the work.
  for (const RangeEntry& entry : w.range_table()) EXPECT_EQ(entry.Status, kRangePresent);
}

// Default is a name for the screen. In the file its location is blank, and the new range must join
// D1 there.
TEST_F(ProdConvTest, DefaultIsSavedAsBlanks) {
  ProdCodeConv& w = Open();
  w.ChooseLocation(LocationIndex("Default"));
  Add("E1", "");
  ASSERT_TRUE(w.btnSave_Click());
  EXPECT_EQ(Lowers(FileRecords(), ""), (std::vector<std::string>{"D1", "E1"}));
  EXPECT_EQ(RowLowers()[1], "E1");
}

TEST_F(ProdConvTest, AnEmptyTableWritesNothing) {
  ProdCodeConv& w = Open();
  // The product on this row has no ranges. Saving must succeed without touching the ten records.
  w.tbxDProdCode_Click(5);
  EXPECT_EQ(w.WriteUserCodes(), shell::kSuccess);
  EXPECT_EQ(FileRecords().size(), 10u);
  EXPECT_FALSE(w.controls().btnSave);
}

TEST_F(ProdConvTest, AFailedWriteKeepsTheChangesToSaveAgain) {
  ProdCodeConv& w = Open(FaultyNexbase);
  Add("B1", "");
  Add("C1", "");
  // Set after the ranges are added, so the window opens normally and just the save fails.
  Faults().add_fails = true;
  EXPECT_FALSE(w.btnSave_Click());
  ASSERT_EQ(owner_.boxes().size(), 1u);
  const std::string text = owner_.boxes()[0].text;
  EXPECT_EQ(text.rfind("Error occured in function: WriteUserCodes \r\n", 0), 0u) << text;
  EXPECT_EQ(owner_.boxes()[0].style, 16u);
  EXPECT_TRUE(w.CodesChanged);
  EXPECT_TRUE(w.controls().btnSave);
  EXPECT_TRUE(w.controls().mnuSave);

  Faults().add_fails = false;
  ASSERT_TRUE(w.btnSave_Click());
  // The retry must write both pending ranges, each once.
  EXPECT_EQ(Lowers(FileRecords(), "HQ"), (std::vector<std::string>{"100", "20", "300", "A10", "A9", "B1", "C1"}));
}

TEST_F(ProdConvTest, AFailedOpenChangesNothing) {
  ProdCodeConv& w = Open(FaultyNexbase);
  Add("B1", "");
  Faults().pcc_open = true;
  // Called directly, so the result is seen without the box that btnSave_Click shows.
  EXPECT_EQ(w.WriteUserCodes(), shell::kFailure);
  EXPECT_TRUE(w.CodesChanged);
  EXPECT_TRUE(w.controls().btnSave);
}

TEST_F(ProdConvTest, ClosingAsksAboutChangesAndMarks) {
  struct Case {
    std::vector<int> answers;
    bool mark;
    bool add_fails;
    bool closes;
    std::size_t boxes;
  };
  // An answer to the changes comes first, then one to the marks if a range is marked. Cancel to
  // either keeps the window open: in the fifth case the later No does not undo the Cancel.
  const std::vector<Case> cases = {
      {{platform::IDNO}, false, false, true, 1},
      {{platform::IDCANCEL}, false, false, false, 1},
      {{platform::IDYES}, false, false, true, 1},
      {{platform::IDYES}, false, true, false, 2},  // the failed save is shown and the window stays
      {{platform::IDCANCEL, platform::IDNO}, true, false, false, 2},  // Cancel still asks about the marks
      {{platform::IDNO, platform::IDCANCEL}, true, false, false, 2},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.answers) + (test.add_fails ? " failing" : ""));
    // The case that answers Yes saves B1, so the file is written afresh for each case, and the
    // faults are cleared before the window opens.
    WriteDatabase();
    Faults() = NexbaseFaults{};
    ProdCodeConv& w = Open(FaultyNexbase);
    Add("B1", "");
    if (test.mark) w.lblDLowerLimit_Click(0);
    Faults().add_fails = test.add_fails;
    const std::size_t before = owner_.boxes().size();
    owner_.script_answers(test.answers);
    EXPECT_EQ(w.Form_QueryUnload(), test.closes);
    EXPECT_EQ(owner_.boxes().size() - before, test.boxes);
  }
}

TEST_F(ProdConvTest, ReportWithUnsavedChangesOnlyWarns) {
  ProdCodeConv& w = Open();
  Add("B1", "");
  w.btnReport_Click();
  ASSERT_EQ(owner_.boxes().size(), 1u);
  EXPECT_EQ(owner_.boxes()[0].text, "The current record has changed. \r\nSave changes before printing record.");
  EXPECT_EQ(owner_.boxes()[0].style, 64u);
  // ToolMode stays 0, which shows that the report was not started behind the warning.
  EXPECT_EQ(host_.state_.ToolMode, 0);
}

}  // namespace
}  // namespace reports::testing
