// The Levrant product code list: row heights, hidden and blank rows, and choosing a row.
#include "prodconv_fixture.h"

namespace reports::testing {
namespace {

constexpr int kOneLineRow = 312;  // 1.6 x 195 twips

TEST_F(ProdConvTest, RowsAreAsHighAsTheirDescriptionsAndHiddenPastTheFrame) {
  ProdCodeConv& w = Open();
  const auto& rows = w.controls().product_rows;
  EXPECT_EQ(rows[0].height, kOneLineRow);
  EXPECT_EQ(rows[1].top, kOneLineRow);
  EXPECT_EQ(rows[2].height, 2 * kOneLineRow);  // the wrapped description
  EXPECT_EQ(rows[3].top, rows[2].top + rows[2].height);
  EXPECT_TRUE(rows[0].current);
  EXPECT_EQ(Trim(rows[0].code), "00010");
  // 3600 twips: ten rows fill 3432, the eleventh starts within the frame, the twelfth does not.
  EXPECT_TRUE(rows[10].visible);
  EXPECT_FALSE(rows[11].visible);
}

TEST_F(ProdConvTest, RowsPastTheTableAreBlankAndCannotBeChosen) {
  ProdCodeConv& w = Open();
  // The scroll bar's maximum puts the third-last entry in row 0.
  EXPECT_EQ(w.controls().vscrlDisplayTaxCodes.maximum, kFixtureProducts - 3);
  EXPECT_EQ(w.controls().vscrlDisplayTaxCodes.large_change, 10);
  w.vscrlDisplayTaxCodes_Change(w.controls().vscrlDisplayTaxCodes.maximum);
  const auto& rows = w.controls().product_rows;
  EXPECT_EQ(Trim(rows[0].code), "00100");
  EXPECT_EQ(Trim(rows[2].code), "00120");
  EXPECT_EQ(rows[3].code, "");
  EXPECT_EQ(rows[3].height, kBlankProductRowHeight);
  EXPECT_EQ(rows[3].top, 3 * kOneLineRow);
  EXPECT_TRUE(rows[3].visible);
  w.tbxDProdCode_Click(3);
  EXPECT_EQ(w.CurProdIndex, 0);
  EXPECT_EQ(Trim(w.controls().lblDCurProd), "00010");
}

TEST_F(ProdConvTest, ChoosingARowMovesTheHighlightAndReadsItsRanges) {
  ProdCodeConv& w = Open();
  w.tbxDProdDesc_Click(4);  // 00050: no ranges
  EXPECT_EQ(w.CurProdIndex, 4);
  EXPECT_EQ(Trim(w.controls().lblDCurProd), "00050");
  EXPECT_FALSE(w.controls().product_rows[0].current);
  EXPECT_TRUE(w.controls().product_rows[4].current);
  EXPECT_EQ(host_.state_.ProdDescTable[0].Selected, 0);
  EXPECT_EQ(host_.state_.ProdDescTable[4].Selected, 1);
  EXPECT_EQ(RowLowers(), std::vector<std::string>(kRangeRows, ""));
  // The wait cursor comes and goes around the read.
  const auto events = owner_.events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], platform::RecordingWindow::Event::busy);
  EXPECT_EQ(events.back(), platform::RecordingWindow::Event::not_busy);

  w.tbxDProdCode_KeyPress(1, 'x');
  EXPECT_EQ(w.CurProdIndex, 4);
  w.tbxDProdCode_KeyPress(1, ' ');
  EXPECT_EQ(w.CurProdIndex, 1);
  EXPECT_EQ(RowLowers()[0], "300");
}

TEST_F(ProdConvTest, TheSaveQuestionOfAProductChange) {
  struct Case {
    int answer;
    int expected_product;
    bool expected_changed;
    std::size_t expected_records;
  };
  for (const Case& test : {Case{platform::IDCANCEL, 0, true, 10}, Case{platform::IDNO, 1, false, 10},
                           Case{platform::IDYES, 1, false, 11}}) {
    SCOPED_TRACE(test.answer);
    WriteDatabase();
    ProdCodeConv& w = Open();
    Add("B5", "");
    ASSERT_TRUE(w.CodesChanged);
    owner_.script_answers({test.answer});
    w.tbxDProdCode_Click(1);
    EXPECT_EQ(w.CurProdIndex, test.expected_product);
    EXPECT_EQ(w.CodesChanged, test.expected_changed);
    EXPECT_EQ(FileRecords().size(), test.expected_records);
    if (test.answer == platform::IDNO) {
      EXPECT_TRUE(w.controls().btnDelete);
    }
  }
}

TEST_F(ProdConvTest, RowClicksAreIgnoredWhileTheDeleteDialogIsOpen) {
  ProdCodeConv& w = Open();
  int chosen = -1;
  w.set_delete_dialog([&](DeleteDialogOptions&) {
    w.tbxDProdCode_Click(2);
    chosen = w.CurProdIndex;
  });
  w.btnDelete_Click();
  EXPECT_EQ(chosen, 0);
  // Closed by its frame: neither callback ran, and the rows answer again.
  EXPECT_FALSE(w.DeleteDialogOpen);
  w.tbxDProdCode_Click(2);
  EXPECT_EQ(w.CurProdIndex, 2);
  EXPECT_TRUE(w.controls().cbxCompIDs.enabled);
  EXPECT_TRUE(w.controls().btnDelete);
}

}  // namespace
}  // namespace reports::testing
