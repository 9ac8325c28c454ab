// The report form's state lists: marking, the limit of 62 included states, Add and Remove with
// the selected list's bars, Include and Exclude, and what the rows show.
#include <gtest/gtest.h>

#include "report_form_fixture.h"

namespace reports::testing {
namespace {

// Works the two state lists of a form that is set to selected states. A state is first marked in
// the shared StateTable, then moved to the selected list by Add, and rows there have marks of
// their own for Remove. IncludedStateCount covers both the selected states and those still marked
// for adding, and the limit of 62 is held against that sum.
class ReportFormStatesTest : public ReportFormTest {
 protected:
  // Selecting must be switched on before a row is clicked, so the option is clicked here and the
  // tests can start with the lists.
  ReportForm& OpenSelecting() {
    TouchCard("parm030");
    cards_.audit = AuditCard(' ', "", "", "");
    ReportForm& form = Open(kTransactionAuditReport);
    form.Click("obtnSelectStates");
    return form;
  }
  // Marks table entry i, paging the available list to it.
  void MarkEntry(int i) {
    // Scrolling goes no further than the bar's maximum, so the last entries are reached by row
    // instead. Were the maximum 51, entry 40 would be row 0 after scrolling to 40, and entry 62
    // would be row 11 after scrolling to 51. The click toggles, so calling this twice for one
    // entry unmarks it, and the list is left where it was scrolled, with no sideways shift.
    ReportStateLists& lists = form_->states();
    const int top = std::min(i, lists.vscrlSelectStates.maximum);
    lists.ScrollAvailable(top, 0);
    lists.ClickAvailable(i - top);
  }
  size_t Boxes() const { return owner_.boxes().size(); }
  // Needs at least one box to have been shown, since back() has no meaning on an empty list.
  std::string LastBox() const { return owner_.boxes().back().text; }
  int MarkedInTable() const {
    int marked = 0;
    // Selected is 0 or 1, so the sum is the number of marked states.
    for (const shell::StateEntry& entry : state_.StateTable) marked += entry.Selected;
    return marked;
  }
};

// Five states fill rows 0 to 4, so row 8 is empty. A click on an empty selected row still moves
// the focus away, to btnHelp, but marks nothing and shows no box.
TEST_F(ReportFormStatesTest, ClicksOnEmptyRowsChangeNothing) {
  WriteManyStates(5);
  ReportForm& form = OpenSelecting();
  form.states().ClickAvailable(8);
  EXPECT_EQ(MarkedInTable(), 0);
  form.Focus = "tbxDSelectedStates";
  form.states().ClickSelectedRow(0);
  EXPECT_EQ(form.Focus, "btnHelp");
  EXPECT_EQ(form.states().MarkedSelectedCount, 0);
  EXPECT_EQ(Boxes(), 0u);
}

// Marks count towards the limit before Add is pressed. The 63rd mark is refused with a box and its
// entry stays 0; unmarking entry 0 brings the count to 61, and the same state is then accepted as
// number 62.
TEST_F(ReportFormStatesTest, AtMost62StatesAreIncluded) {
  WriteManyStates(63);
  ReportForm& form = OpenSelecting();
  for (int i = 0; i < 62; ++i) MarkEntry(i);
  ASSERT_EQ(form.states().IncludedStateCount, 62);
  MarkEntry(62);
  ASSERT_EQ(Boxes(), 1u);
  EXPECT_EQ(LastBox(), "Maximum number of states that can be included is  62");
  EXPECT_EQ(owner_.boxes().back().style, 64u);
  EXPECT_EQ(state_.StateTable[62].Selected, 0);
  MarkEntry(0);  // unmarking makes room
  MarkEntry(62);
  EXPECT_EQ(state_.StateTable[62].Selected, 1);
  EXPECT_EQ(form.states().IncludedStateCount, 62);
}

TEST_F(ReportFormStatesTest, ASelectedStateCannotBeMarkedAgain) {
  for (const int shift : {0, 3}) {
    SCOPED_TRACE(shift);
    ReportForm& form = OpenSelecting();
    form.states().ClickAvailable(1);
    form.states().AddStates();
    // The message names the state as its row shows it. Shifted by 3, the row has lost its code and
    // the blank after it, and the text begins with STATE NUMBER 02.
    form.states().ScrollAvailable(0, shift);
    const size_t before = Boxes();
    form.states().ClickAvailable(1);
    ASSERT_EQ(Boxes(), before + 1);
    const std::string row = std::string("AB STATE NUMBER 02").substr(static_cast<size_t>(shift));
    EXPECT_EQ(LastBox(), row + " has already been added.");
    // The first Add cleared the marks and the refused click sets none, so the table shows 0 while
    // the selected state keeps the count at 1.
    EXPECT_EQ(MarkedInTable(), 0);
    EXPECT_EQ(form.states().IncludedStateCount, 1);
  }
}

// Key 32 is the space bar and 13 is Enter. Enter acts on the row it is pressed on, with no mark
// needed first: row 4 goes straight to the selected list, and there Enter takes it out again.
// Other keys do nothing.
TEST_F(ReportFormStatesTest, SpaceTogglesAndEnterAddsAtOnce) {
  ReportForm& form = OpenSelecting();
  form.states().KeyAvailable(2, 32);
  EXPECT_EQ(state_.StateTable[2].Selected, 1);
  EXPECT_TRUE(Enabled("btnAddStates"));
  form.states().KeyAvailable(2, 32);
  EXPECT_EQ(state_.StateTable[2].Selected, 0);
  EXPECT_FALSE(Enabled("btnAddStates"));
  form.states().KeyAvailable(4, 'x');
  EXPECT_EQ(MarkedInTable(), 0);
  form.states().KeyAvailable(4, 13);
  EXPECT_EQ(SelectedCodes(), std::vector<std::string>{"AE"});
  form.states().KeySelectedRow(0, 32);
  EXPECT_EQ(form.states().MarkedSelectedCount, 1);
  form.states().KeySelectedRow(0, 32);
  form.states().KeySelectedRow(0, 13);
  EXPECT_EQ(SelectedCodes(), std::vector<std::string>{});
}

// Twelve rows are on show, so the vertical maximum is the number of states less 12 and never below
// 0: 14 states give 2, and 1 after one is removed. The large change differs by the last action, 11
// after Add and 12 after Remove, and a change to either path must keep its own value.
TEST_F(ReportFormStatesTest, TheSelectedBarsFollowTheList) {
  struct Case {
    int added, after_add, after_removing_one;
  };
  for (const Case c : {Case{12, 0, 0}, Case{13, 1, 0}, Case{14, 2, 1}}) {
    SCOPED_TRACE(c.added);
    ReportForm& form = OpenSelecting();
    for (int i = 0; i < c.added; ++i) MarkEntry(i);
    form.states().AddStates();
    // A reference to the form's own lists, so the values read after Remove are the new ones.
    const ReportStateLists& lists = form.states();
    EXPECT_EQ(lists.vscrlSelectedStates.maximum, c.after_add);
    EXPECT_EQ(lists.vscrlSelectedStates.large_change, 11);
    EXPECT_EQ(lists.hscrlSelectedStates.maximum, 10);
    EXPECT_EQ(lists.hscrlSelectedStates.large_change, 10);
    EXPECT_EQ(lists.IncludedStateCount, c.added);
    // Both bars are moved off zero where they can be, to show that Remove puts them back to the
    // start.
    form.states().ScrollSelectedBars(c.after_add, 4);
    form.states().ClickSelectedRow(0);
    form.states().RemoveStates();
    EXPECT_EQ(lists.vscrlSelectedStates.maximum, c.after_removing_one);
    EXPECT_EQ(lists.vscrlSelectedStates.large_change, 12);
    EXPECT_EQ(lists.vscrlSelectedStates.value, 0);
    EXPECT_EQ(lists.hscrlSelectedStates.value, 0);
    EXPECT_EQ(lists.IncludedStateCount, c.added - 1);
  }
}

TEST_F(ReportFormStatesTest, AddShowsBothListsFromTheTopAndKeepsTheSelectedMarks) {
  ReportForm& form = OpenSelecting();
  MarkEntry(0);
  MarkEntry(3);
  form.states().AddStates();
  form.states().ClickSelectedRow(1);
  EXPECT_EQ(form.states().SelectedRowColours(1), shell::kMarkedRow);
  // Entry 15 may lie below the first page, so the available list can be scrolled when Add is
  // pressed and has to return to the top.
  MarkEntry(15);
  form.states().AddStates();
  const ReportStateLists& lists = form.states();
  // AP sorts behind AD, so the marked AD stays on row 1 and its mark still belongs to the same
  // state.
  EXPECT_EQ(SelectedCodes(), (std::vector<std::string>{"AA", "AD", "AP"}));
  EXPECT_EQ(lists.vscrlSelectStates.value, 0);
  EXPECT_EQ(lists.available_rows().row(0).entry, 0);
  EXPECT_EQ(MarkedInTable(), 0);
  EXPECT_FALSE(Enabled("btnAddStates"));
  EXPECT_EQ(lists.MarkedSelectedCount, 1);
  EXPECT_TRUE(Enabled("btnRemoveStates"));
  // Drawn again, a marked row shows yellow on navy.
  EXPECT_EQ(lists.SelectedRowColours(1), (shell::RowColours{shell::kRowNavy, shell::kRowYellow}));
  EXPECT_EQ(lists.SelectedRowColours(0), shell::kUnmarkedRow);
  EXPECT_TRUE(state_.RecordChanged);
  EXPECT_TRUE(Enabled("btnSave"));
  EXPECT_FALSE(Enabled("mnuFileOptRun"));
}

// Emptying the selected list must not reset the count to zero, because entry 5 is still marked for
// adding. The count falls from 3 to 1, and the later Add moves that state over.
TEST_F(ReportFormStatesTest, RemovingEverythingLeavesPendingMarksCounted) {
  ReportForm& form = OpenSelecting();
  MarkEntry(0);
  MarkEntry(1);
  form.states().AddStates();
  MarkEntry(5);
  form.states().ClickSelectedRow(0);
  form.states().ClickSelectedRow(1);
  form.states().RemoveStates();
  const ReportStateLists& lists = form.states();
  for (int row = 0; row < 12; ++row) EXPECT_TRUE(lists.selected_rows().row(row).empty()) << row;
  EXPECT_FALSE(Enabled("btnRemoveStates"));
  EXPECT_EQ(lists.MarkedSelectedCount, 0);
  // The state still marked for adding counts.
  EXPECT_EQ(lists.IncludedStateCount, 1);
  EXPECT_EQ(state_.StateTable[5].Selected, 1);
  form.states().AddStates();
  EXPECT_EQ(SelectedCodes(), std::vector<std::string>{"AF"});
}

// 40 selected and 22 marked make 62. Removing one gives 61, and entry 62 fills the place again.
// Entry 0, the state just removed, is then refused for the limit. The last Add joins 39 selected
// and 23 marked states into 62.
TEST_F(ReportFormStatesTest, PendingMarksAfterARemovalStillStopAt62) {
  WriteManyStates(63);
  ReportForm& form = OpenSelecting();
  for (int i = 0; i < 40; ++i) MarkEntry(i);
  form.states().AddStates();
  for (int i = 40; i < 62; ++i) MarkEntry(i);
  form.states().ClickSelectedRow(0);
  form.states().RemoveStates();
  EXPECT_EQ(form.states().IncludedStateCount, 61);
  MarkEntry(62);
  EXPECT_EQ(form.states().IncludedStateCount, 62);
  MarkEntry(0);
  EXPECT_EQ(LastBox(), "Maximum number of states that can be included is  62");
  form.states().AddStates();
  EXPECT_EQ(SelectedCodes().size(), 62u);
}

// Exclude takes the form from all states to selected states and locks the all states option until
// Include is clicked.
TEST_F(ReportFormStatesTest, ExcludeGoesWithSelectedStatesAndNeverFor62) {
  WriteManyStates(63);
  ReportForm& form = OpenSelecting();
  form.Click("obtnAllStates");
  form.Click("obtnExcludeStates");
  EXPECT_TRUE(Set("obtnExcludeStates"));
  EXPECT_TRUE(Set("obtnSelectStates"));
  EXPECT_FALSE(Enabled("obtnAllStates"));
  EXPECT_EQ(form.InclExclFlag, 'E');
  form.Click("obtnIncludeStates");
  EXPECT_TRUE(Enabled("obtnAllStates"));
  EXPECT_TRUE(Enabled("obtnExcludeStates"));
  EXPECT_EQ(form.InclExclFlag, 'I');

  for (int i = 0; i < 62; ++i) MarkEntry(i);
  form.states().AddStates();
  const size_t before = Boxes();
  // The refusal comes at 62 selected states, even with 63 in the table. Both options and the flag
  // must return to Include, or the screen and the saved card would disagree.
  form.Click("obtnExcludeStates");
  ASSERT_EQ(Boxes(), before + 1);
  EXPECT_EQ(LastBox(),
            "You can not exclude all states.\r\nRemove at least one state from the selected list\r\n"
            "then select the exclude option.");
  EXPECT_TRUE(Set("obtnIncludeStates"));
  EXPECT_FALSE(Set("obtnExcludeStates"));
  EXPECT_EQ(form.InclExclFlag, 'I');
}

TEST_F(ReportFormStatesTest, RowsAreShiftedAndCutButTheirTipsAreWhole) {
  WriteStates({"01AANORTHERN MARIANA ISLANDS", "02ABOHIO"});
  ReportForm& form = OpenSelecting();
  ReportStateLists& lists = form.states();
  EXPECT_EQ(lists.available_rows().row(0).text, "AA NORTHERN MARIANA I");
  EXPECT_EQ(lists.AvailableToolTip(0), "AA NORTHERN MARIANA ISLANDS");
  EXPECT_EQ(lists.AvailableToolTip(5), "");
  lists.ScrollAvailable(0, 3);
  EXPECT_EQ(lists.available_rows().row(0).text, "NORTHERN MARIANA ISLA");
  EXPECT_EQ(lists.available_rows().row(1).text, "OHIO");
  MarkEntry(0);
  lists.AddStates();
  lists.ScrollSelectedBars(0, 10);
  // Shift 10 removes the code, a blank and NORTHER, and the 17 characters left fit the row.
  EXPECT_EQ(lists.selected_rows().row(0).text, "N MARIANA ISLANDS");
  EXPECT_EQ(lists.SelectedToolTip(0), "AA NORTHERN MARIANA ISLANDS");
}

// The colours depend on how the row was last painted: a click uses kMarkedRow, while drawing the
// list again paints the same mark yellow on navy. Scrolling is what forces the redraw here, and
// the mark itself survives it.
TEST_F(ReportFormStatesTest, AClickedSelectedRowTurnsYellowWhenDrawnAgain) {
  ReportForm& form = OpenSelecting();
  MarkEntry(0);
  form.states().AddStates();
  form.states().ClickSelectedRow(0);
  EXPECT_EQ(form.states().SelectedRowColours(0), shell::kMarkedRow);
  form.states().ScrollSelectedBars(0, 1);
  EXPECT_EQ(form.states().SelectedRowColours(0), (shell::RowColours{shell::kRowNavy, shell::kRowYellow}));
  form.states().ClickSelectedRow(0);
  EXPECT_EQ(form.states().SelectedRowColours(0), shell::kUnmarkedRow);
}

TEST_F(ReportFormStatesTest, EnableStateListsTakesKindsZeroAndTwo) {
  ReportForm& form = OpenSelecting();
  // Kind 1 is passed over, so the available list stays enabled. Kind 0 then reaches both lists and
  // their four bars.
  form.states().EnableStateLists(1, false);
  EXPECT_TRUE(Enabled("tbxDSelectStates"));
  form.states().EnableStateLists(0, false);
  for (const char* name : {"tbxDSelectStates", "tbxDSelectedStates", "vscrlSelectStates", "hscrlSelectStates",
                           "vscrlSelectedStates", "hscrlSelectedStates"}) {
    EXPECT_FALSE(Enabled(name)) << name;
  }
}

}  // namespace
}  // namespace reports::testing
