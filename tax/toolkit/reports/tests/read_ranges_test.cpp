// The ranges of the current key: which records belong, their order, the seven rows and marking.
#include "prodconv_fixture.h"
#include "reports/range_entry.h"
#include "taxdata/testing/fixture_builder.h"

namespace reports::testing {
namespace {

using taxdata::testing::conversion;

std::vector<std::string> Sorted(const std::vector<std::string>& lowers) {
  RangeTableType table;
  for (const std::string& lower : lowers) {
    RangeEntry entry;
    entry.Status = kRangePresent;
    entry.LowerCode = lower;
    table.push_back(entry);
  }
  SortRanges(table, 0, static_cast<int>(table.size()) - 1);
  std::vector<std::string> out;
  for (const RangeEntry& entry : table) out.push_back(Trim(entry.LowerCode.view()));
  return out;
}

TEST(SortRanges, OrdersNumbersByValueAndTextsAsText) {
  struct Case {
    std::vector<std::string> in;
    std::vector<std::string> out;
  };
  const std::vector<Case> cases = {
      {{"100", "9", "10"}, {"9", "10", "100"}},
      {{"A9", "A10"}, {"A10", "A9"}},
      {{"B", "10", "A"}, {"10", "A", "B"}},  // a number and a text compare as text
      {{" 20", "3 "}, {"3", "20"}},        // blanks around a number are allowed
      {{"m", "c", "x", "a", "k", "b", "z", "d"}, {"a", "b", "c", "d", "k", "m", "x", "z"}},
      {{"AB", "ab"}, {"AB", "ab"}},
      {{"ab", "AB"}, {"AB", "ab"}},  // two entries alone: by character code
      {{"5"}, {"5"}},
  };
  for (const Case& test : cases) EXPECT_EQ(Sorted(test.in), test.out);
}

TEST(ReadsAsNumber, TakesTheNumbersThePlatformReads) {
  for (const char* number : {"10", " 10 ", "-4", "+3.5", ".5"}) EXPECT_TRUE(ReadsAsNumber(number)) << number;
  for (const char* text : {"", "   ", "A1", "1A", "0x1F", "inf", "nan", "1 2", "."}) {
    EXPECT_FALSE(ReadsAsNumber(text)) << text;
  }
}

TEST_F(ProdConvTest, ReadsTheRecordsOfTheCurrentKeyInOrder) {
  ProdCodeConv& w = Open();
  // ACME, HQ, 00010: numbers by value before texts.
  EXPECT_EQ(RowLowers(), (std::vector<std::string>{"20", "100", "A10", "A9", "", "", ""}));
  EXPECT_EQ(Trim(w.controls().range_rows[1].upper), "199");
  EXPECT_EQ(w.controls().vscrlDisplayUserCodes.maximum, 0);
  for (const RangeEntry& entry : w.range_table()) EXPECT_EQ(entry.Status, kRangePresent);

  w.ChooseLocation(LocationIndex("WEST"));
  EXPECT_EQ(RowLowers(), (std::vector<std::string>{"W1", "", "", "", "", "", ""}));
  // The blank-location records show under "Default" only.
  w.ChooseLocation(LocationIndex("Default"));
  EXPECT_EQ(RowLowers(), (std::vector<std::string>{"D1", "", "", "", "", "", ""}));
  w.tbxDProdCode_Click(3);
  ASSERT_EQ(w.range_table().size(), 1u);
  EXPECT_EQ(w.range_table()[0].Status, kRangeEmptyTable);
  w.lblDStatus_Click(0);
  EXPECT_EQ(w.MarkedCount, 0);

  w.tbxDProdCode_Click(0);
  w.ChooseCompany(1);
  EXPECT_EQ(Trim(w.controls().cbxCompIDs.text), "ZEBRA");
  EXPECT_EQ(Trim(w.controls().cbxBusLocIDs.text), "");
  EXPECT_EQ(RowLowers(), std::vector<std::string>(kRangeRows, ""));  // ZEBRA's master location is blank
  w.ChooseLocation(LocationIndex("Default"));
  EXPECT_EQ(RowLowers(), (std::vector<std::string>{"Z1", "", "", "", "", "", ""}));
}

TEST_F(ProdConvTest, EightRangesScrollByOne) {
  std::vector<taxdata::prodconv_data> records;
  for (int i = 1; i <= 8; ++i) records.push_back(conversion("ACME", "HQ", std::to_string(i * 10), "", "00010"));
  WriteDatabase(records);
  ProdCodeConv& w = Open();
  EXPECT_EQ(w.controls().vscrlDisplayUserCodes.maximum, 1);
  EXPECT_EQ(w.controls().vscrlDisplayUserCodes.large_change, 6);
  w.vscrlDisplayUserCodes_Change(1);
  EXPECT_EQ(RowLowers().front(), "20");
  EXPECT_EQ(RowLowers().back(), "80");
  // With the bar moved, a click marks the entry shown, not the entry of the row's number.
  w.lblDUpperLimit_Click(0);
  EXPECT_EQ(w.range_table()[1].Status, 0);  // marked for deletion
  EXPECT_EQ(w.controls().range_rows[0].status, "Deleted");
  EXPECT_EQ(w.MarkedCount, 1);
  EXPECT_TRUE(w.delete_dialog().selected_enabled);
  w.lblDLowerLimit_Click(0);
  EXPECT_EQ(w.range_table()[1].Status, 1);  // present
  EXPECT_EQ(w.controls().range_rows[0].status, "");
  EXPECT_EQ(w.MarkedCount, 0);
  EXPECT_FALSE(w.delete_dialog().selected_enabled);
  EXPECT_FALSE(w.CodesChanged);
}

TEST_F(ProdConvTest, AReadErrorKeepsTheRecordsReadSoFar) {
  ProdCodeConv& w = Open(FaultyNexbase);
  Faults().read_error_after = 2;
  w.tbxDProdCode_Click(0);
  ASSERT_FALSE(owner_.boxes().empty());
  EXPECT_EQ(owner_.boxes().back().text.rfind("Error reading product code conversion file: \r\n", 0), 0u)
      << owner_.boxes().back().text;
  EXPECT_EQ(RowLowers(), (std::vector<std::string>{"20", "100", "", "", "", "", ""}));
}

}  // namespace
}  // namespace reports::testing

namespace reports::testing {
namespace {

TEST_F(ProdConvTest, CancelAtTheSaveQuestionPutsThePreviousChoiceBack) {
  ProdCodeConv& w = Open();
  Add("B1", "");
  owner_.script_answers({platform::IDCANCEL});
  w.ChooseCompany(1);
  EXPECT_EQ(Trim(w.controls().cbxCompIDs.text), "ACME");
  EXPECT_EQ(w.controls().cbxCompIDs.index, 0);
  EXPECT_FALSE(host_.state_.LoadingControls);
  EXPECT_TRUE(w.CodesChanged);
  owner_.script_answers({platform::IDCANCEL});
  w.ChooseLocation(LocationIndex("WEST"));
  EXPECT_EQ(Trim(w.controls().cbxBusLocIDs.text), "HQ");

  // The add after it is saved under the company and location on show.
  ASSERT_TRUE(w.btnSave_Click());
  bool found = false;
  for (const auto& record : FileRecords()) {
    found = found || (Trim(std::string_view(record.first_code, 25)) == "B1" &&
                      Trim(std::string_view(record.company_id, 20)) == "ACME" &&
                      Trim(std::string_view(record.business_location, 13)) == "HQ");
  }
  EXPECT_TRUE(found);
}

TEST_F(ProdConvTest, NoAtTheSaveQuestionDropsTheChangesAndLoadsTheNewCompany) {
  ProdCodeConv& w = Open();
  Add("B1", "");
  owner_.script_answers({platform::IDNO});
  w.ChooseCompany(1);
  EXPECT_EQ(Trim(w.controls().cbxCompIDs.text), "ZEBRA");
  EXPECT_FALSE(w.CodesChanged);
  EXPECT_EQ(w.controls().cbxBusLocIDs.items.size(), 2u);  // its blank location and "Default"
  EXPECT_EQ(FileRecords().size(), 10u);
}

}  // namespace
}  // namespace reports::testing
