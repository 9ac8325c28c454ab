// The product description list and the product choice: rows and marks, the marking limits, single
// codes, ranges with their overlap and order checks, and Remove All.
#include "masters/job_kit/product_selection.h"

#include <gtest/gtest.h>

#include "masters_fixture.h"
#include "shell/product_descriptions.h"

namespace job_kit {
namespace {

// Works the product list and the selection directly, without a form around them. ToggleRow marks
// rows in the product table held in the shared state, and adding turns the marked rows into codes
// in the slots, as single codes or as FROM and TO pairs. Refusals come either as a box or as a
// failure with its text in ErrorMessage. The kind has to be chosen before rows are marked, since
// changing it drops the codes.
class ProductSelectionTest : public masters::testing::MastersTest {
 protected:
  // The descriptions must be in the state before the list is loaded from them.
  ProductSelectionTest() {
    EXPECT_EQ(shell::LoadProductDescriptions(state_), shell::kSuccess) << state_.ErrorMessage;
    list_.Load();
  }
  void Choose(const char* option) { selection_.ChooseOption(option); }
  void Mark(std::initializer_list<int> rows) {
    for (int row : rows) selection_.ToggleRow(row, false);
  }

  std::string title_ = "Load Product Taxability File";
  shell::FormControls controls_;
  FormBoxes boxes_{state_, &owner_};
  ProductList list_{state_, controls_};
  // Built from the members above, so it has to be declared after them: C++ initialises members in
  // the order of their declaration.
  ProductSelection selection_{state_, controls_, boxes_, title_, list_};
};

TEST_F(ProductSelectionTest, RowsShowCodesAndSlidingDescriptions) {
  EXPECT_EQ(list_.code_rows().row(0).text, "00100    ");
  EXPECT_EQ(list_.description_rows().row(3).text, "SOFT DRINKS");
  EXPECT_TRUE(list_.code_rows().row(8).empty());  // eight entries: the rest stay empty
  EXPECT_EQ(list_.vscrlSelectProducts.maximum, 12);
  // The first argument is the top row, the second the number of characters cut from the left: SOFT
  // DRINKS less 5 is DRINKS.
  list_.Scroll(0, 5);
  EXPECT_EQ(list_.description_rows().row(3).text, "DRINKS");
  EXPECT_EQ(list_.hscrlSelectProducts.maximum, 10);  // the longest on the page, less one
}

TEST_F(ProductSelectionTest, MarksStayInTheTableWhenTheListScrolls) {
  Choose(kSelectProducts);
  Mark({2});
  EXPECT_EQ(list_.MarkedCount, 1);
  EXPECT_TRUE(controls_.enabled("btnAddCodes"));
  // With the list two rows down, table row 2 stands in screen row 0, and its mark must have moved
  // with it.
  list_.Scroll(2, 0);
  EXPECT_EQ(list_.code_rows().row(0).colours, shell::kMarkedRow);
  list_.Scroll(0, 0);
  EXPECT_EQ(list_.description_rows().row(2).colours, shell::kMarkedRow);
  selection_.ToggleRow(2, true);
  EXPECT_EQ(list_.MarkedCount, 0);
  EXPECT_FALSE(controls_.enabled("btnAddCodes"));
  selection_.ToggleRow(10, false);  // past the table
  EXPECT_EQ(list_.MarkedCount, 0);
}

// Four codes chosen and two more marked: six codes of 30 characters and 25 blanks.
TEST_F(ProductSelectionTest, SixCodesFillTheSlotsInTableOrder) {
  Choose(kSelectProducts);
  Mark({3, 0, 1, 2});
  selection_.AddCodes();
  Mark({7, 5});
  // Four chosen and two marked make six, so a seventh is refused at the marking and not only when
  // adding.
  selection_.ToggleRow(6, false);
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Maximum number of product codes that can be selected is  6"});
  EXPECT_EQ(owner_.boxes()[0].caption, "Toolkit");
  selection_.AddCodes();
  // Rows 7 and 5 were marked in that order, but 00600 comes before 00800. The string keeps its
  // full 55 characters.
  EXPECT_EQ(selection_.SelectedCodes, "001000020000300004000060000800" + std::string(25, ' '));
  EXPECT_EQ(selection_.SelectedCodeCount, 6);
  EXPECT_EQ(selection_.lblDProdCode[4], "00600    ");
  EXPECT_EQ(list_.MarkedCount, 0);
  EXPECT_TRUE(state_.RecordChanged);
}

TEST_F(ProductSelectionTest, AChosenCodeIsNotMarkedAgain) {
  Choose(kProductRange);
  Mark({0, 2});
  selection_.AddCodes();
  Mark({2});
  // The refusal comes when the row is marked, before anything is added.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"This product has already been added."});
  EXPECT_EQ(list_.MarkedCount, 0);
}

TEST_F(ProductSelectionTest, RangeRefusalsComeInTheirOrder) {
  struct Case {
    std::vector<int> marks;
    std::string message;
  };
  const Case cases[] = {
      {{0}, "Invalid product code range. Two codes are required."},
      {{0, 1, 2}, "Only one range at the time can be entered."},
  };
  Choose(kProductRange);
  for (const Case& c : cases) {
    for (int row : c.marks) selection_.ToggleRow(row, false);
    EXPECT_EQ(selection_.AddSelectedProducts(), shell::kFailure);
    EXPECT_EQ(state_.ErrorMessage, c.message);
    // A refused add leaves the marks standing, and they would count in the next case.
    list_.ResetSelectProducts();
  }
}

// Ranges meet when the numbers their codes begin with overlap; the box shows the range met.
TEST_F(ProductSelectionTest, AnOverlappingRangeIsShownAndNotTaken) {
  Choose(kProductRange);
  Mark({1, 4});  // 00200 - 00500
  selection_.AddCodes();
  ASSERT_EQ(selection_.SelectedCodeCount, 2);
  // Against 00200 - 00500 these are a range inside it, one around it and one reaching in from
  // below.
  for (std::pair<int, int> marks : {std::pair{2, 3}, std::pair{0, 6}, std::pair{0, 2}}) {
    Mark({marks.first, marks.second});
    // The box has already been shown, and this result tells the caller so.
    EXPECT_EQ(selection_.AddSelectedProducts(), kShownItself);
    list_.ResetSelectProducts();
  }
  const std::string met = "Selected product codes already in the existing range: \r\n" + std::string(30, ' ') +
                          "00200 - 00500    ";
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{met, met, met}));
  EXPECT_EQ(selection_.SelectedCodeCount, 2);
  EXPECT_EQ(selection_.lblDProdCode[2], "");
  // 00600 - 00800 starts above 00500, so it meets nothing and fills the second pair.
  Mark({5, 7});
  EXPECT_EQ(selection_.AddSelectedProducts(), shell::kSuccess);
  EXPECT_EQ(selection_.SelectedCodes.substr(0, 20), "00200005000060000800");
}

// Empty slot pairs hold no range: a range whose codes read as 0 is taken.
TEST_F(ProductSelectionTest, EmptyPairsAreSkippedByTheOverlapTest) {
  WriteProducts({{"A0001", "FIRST"}, {"B0002", "SECOND"}});
  ASSERT_EQ(shell::LoadProductDescriptions(state_), shell::kSuccess);
  list_.Load();
  Choose(kProductRange);
  Mark({0, 1});
  // Both codes read as 0, just as blank slots would, so without the skip this first range would
  // meet the empty pairs.
  EXPECT_EQ(selection_.AddSelectedProducts(), shell::kSuccess) << state_.ErrorMessage;
  EXPECT_EQ(selection_.SelectedCodeCount, 2);
}

// FROM below TO as text, whatever the numbers say.
TEST_F(ProductSelectionTest, AReloadedRangeOutOfOrderStopsTheNextAdd) {
  Choose(kProductRange);
  selection_.SelectedCodes = "0050000100";
  selection_.SelectedCodes.resize(55, ' ');
  selection_.StoredCodeCount = 2;
  selection_.ShowStoredSelection();
  Mark({5, 7});
  // The new pair 00600 - 00800 is in order. The check also covers the reloaded pair, where 00500
  // is not below 00100, and fails there.
  EXPECT_EQ(selection_.AddSelectedProducts(), shell::kFailure);
  EXPECT_EQ(state_.ErrorMessage,
            "Product code range is invalid.\r\nFROM product code must be less than TO product code.\r\nRe-enter range.");
  EXPECT_EQ(selection_.lblDProdCode[2], "00600    ");  // the new range stays visible
  EXPECT_EQ(selection_.SelectedCodes.substr(0, 10), "0050000100");
}

TEST_F(ProductSelectionTest, RemoveAllEmptiesTheSlotsAndTheMarks) {
  Choose(kProductRange);
  Mark({0, 1});
  selection_.AddCodes();
  // Leaves a mark that has not been added, so that Remove All has both slots and marks to clear.
  Mark({3});
  selection_.RemoveAllCodes();
  for (const std::string& slot : selection_.lblDProdCode) EXPECT_EQ(slot, "");
  EXPECT_EQ(list_.MarkedCount, 0);
  EXPECT_EQ(state_.ProductTable[3].Selected, 0);
  // The kind is still a range, so its labels stay.
  EXPECT_TRUE(controls_.visible("lblFrom1"));
  // Removing codes is a change: it can be saved, and Run waits until it has been.
  EXPECT_TRUE(controls_.enabled("btnSave"));
  EXPECT_FALSE(controls_.enabled("mnuFileOptRun"));
}

TEST_F(ProductSelectionTest, ChangingTheKindThrowsTheCodesAway) {
  Choose(kSelectProducts);
  Mark({0});
  selection_.AddCodes();
  // Single codes cannot serve as the ends of ranges, so they are not carried over.
  Choose(kProductRange);
  EXPECT_EQ(selection_.SelectedCodeCount, 0);
  EXPECT_EQ(controls_["lblSelectionType"].caption, "Product Ranges");
  EXPECT_TRUE(controls_.visible("lblTo3"));
  Choose(kAllProducts);
  EXPECT_FALSE(controls_.enabled("tbxDProdDesc"));
  EXPECT_FALSE(controls_.visible("lblSelectionType"));
}

TEST_F(ProductSelectionTest, ACardWithTooManyCodesIsRefusedAtTheNextAdd) {
  Choose(kSelectProducts);
  // Set by hand, since marking would stop at six; only a stored card could bring in such a count.
  selection_.SelectedCodeCount = 7;
  EXPECT_EQ(selection_.AddSelectedProducts(), shell::kFailure);
  EXPECT_EQ(state_.ErrorMessage, "Maximum number of products that can be selected is  6");
  // After the refusal the choice falls back to all products, so the kind must be chosen again
  // below.
  EXPECT_TRUE(controls_.set(kAllProducts));
  Choose(kProductRange);
  selection_.SelectedCodeCount = 7;
  EXPECT_EQ(selection_.AddSelectedProducts(), shell::kFailure);
  // Three ranges are six codes, so the same count of 7 is too many here as well, only worded for
  // ranges.
  EXPECT_EQ(state_.ErrorMessage, "Maximum number of product ranges is  3");
  EXPECT_EQ(selection_.SelectedCodeCount, 0);
}

}  // namespace
}  // namespace job_kit
