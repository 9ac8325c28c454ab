// The state lists of the job forms: rows and bars, marking with its limits and messages, Add and
// Remove, the options, and a card's codes converted back into the chosen list.
#include "masters/job_kit/state_lists.h"

#include <gtest/gtest.h>

#include "masters_fixture.h"
#include "shell/state_codes.h"

namespace job_kit {
namespace {

// Drives the state lists of the job forms over a state file on disk, with the options and buttons
// in controls_ and the messages recorded on the fixture's owner window. Make builds new lists from
// the file as it stands, so WriteStates or WriteManyStates must come before it. A click marks a
// state in state_.StateTable, AddStates carries the marked ones into SelectedStates and
// StateCodeString, and ConvertStateCodes goes the other way, from the code string and StateCount
// back to the list.
class StateListsTest : public masters::testing::MastersTest {
 protected:
  void Make(bool report_mode = false) {
    ASSERT_EQ(shell::LoadStateCodes(state_, "taxstapd"), shell::kSuccess) << state_.ErrorMessage;
    StateListSetup setup;
    setup.report_mode = report_mode;
    lists_.emplace(state_, controls_, boxes_, title_, setup);
    lists_->Load();
    // Set after Load, so that a test starts with Selected States and Include on, whatever Load
    // left in the options.
    controls_[kSelectStates].value = 1;
    controls_[kIncludeStates].value = 1;
  }
  std::vector<std::string> Rows(const shell::PagedList& list) {
    std::vector<std::string> texts;
    for (const shell::PagedRow& row : list.rows()) texts.push_back(row.text);
    return texts;
  }
  std::vector<std::string> Chosen() {
    std::vector<std::string> codes;
    for (const shell::StateEntry& entry : lists_->SelectedStates) codes.push_back(entry.AlphaCode.str());
    return codes;
  }

  std::string title_ = "Product Taxability File Report";
  shell::FormControls controls_;
  FormBoxes boxes_{state_, &owner_};
  std::optional<StateLists> lists_;
};

TEST_F(StateListsTest, ThirteenRowsScrollAndSlideOverTheTable) {
  WriteManyStates(20);
  Make();
  EXPECT_EQ(lists_->vscrlSelectStates.maximum, 7);
  EXPECT_EQ(lists_->vscrlSelectStates.large_change, 12);
  EXPECT_EQ(lists_->hscrlSelectStates.maximum, 12);
  ASSERT_EQ(lists_->available_rows().row_count(), 13);
  EXPECT_EQ(lists_->available_rows().row(0).text, "AA STATE 01");
  // Top 10 brings the 11th state to row 0, and the shift of 3 cuts the code and its blank off the
  // text. Row 9 is the 20th and last state, so row 10 is empty.
  lists_->ScrollAvailable(10, 3);
  EXPECT_EQ(lists_->available_rows().row(0).text, "STATE 11");
  EXPECT_EQ(lists_->available_rows().row(9).text, "STATE 20");
  EXPECT_TRUE(lists_->available_rows().row(10).empty());
  // A short table's bar still runs to 12, over empty rows.
  WriteStates({"05CACALIFORNIA", "06COCOLORADO"});
  Make();
  EXPECT_EQ(lists_->vscrlSelectStates.maximum, 12);
}

TEST_F(StateListsTest, MarkingTwiceUnmarksAndTheAddButtonFollowsTheCount) {
  Make();
  lists_->ClickAvailable(1);
  EXPECT_EQ(lists_->StateCount, 1);
  EXPECT_EQ(state_.StateTable[1].Selected, 1);
  EXPECT_EQ(lists_->available_rows().row(1).colours, shell::kMarkedRow);
  EXPECT_TRUE(controls_.enabled("btnAddStates"));
  lists_->ClickAvailable(1);
  EXPECT_EQ(lists_->StateCount, 0);
  EXPECT_EQ(lists_->available_rows().row(1).colours, shell::kUnmarkedRow);
  EXPECT_FALSE(controls_.enabled("btnAddStates"));
  // Past the end: nothing at all.
  lists_->ClickAvailable(8);
  EXPECT_EQ(lists_->StateCount, 0);
  EXPECT_TRUE(owner_.boxes().empty());
}

TEST_F(StateListsTest, AddMergesSortsAndClearsTheMarks) {
  Make();
  lists_->ClickAvailable(3);  // Ontario, a province
  lists_->ClickAvailable(2);
  lists_->ClickAvailable(0);
  lists_->AddStates();
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"CA", "NY", "ON"}));
  // The Add does not change the count: the three that counted as marks before count as chosen now.
  EXPECT_EQ(lists_->StateCount, 3);
  // Two characters a state without separators, then blanks. The limit of 62 codes takes 124 of the
  // 125 characters.
  EXPECT_EQ(lists_->StateCodeString.substr(0, 8), "CANYON  ");
  EXPECT_EQ(lists_->StateCodeString.size(), 125u);
  for (const shell::StateEntry& entry : state_.StateTable) EXPECT_EQ(entry.Selected, 0);
  EXPECT_EQ(Rows(lists_->selected_rows())[1], "NY NEW YORK");
  EXPECT_FALSE(controls_.enabled("btnAddStates"));
  EXPECT_TRUE(state_.RecordChanged);
  EXPECT_TRUE(controls_.enabled("btnSave"));
  EXPECT_FALSE(controls_.enabled("mnuFileOptRun"));

  lists_->ClickSelected(1);
  EXPECT_TRUE(controls_.enabled("btnRemoveStates"));
  lists_->RemoveStates();
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"CA", "ON"}));
  EXPECT_EQ(lists_->StateCount, 2);
  EXPECT_EQ(lists_->MarkedSelectedCount, 0);
  EXPECT_FALSE(controls_.enabled("btnRemoveStates"));
}

// Enter on a chosen row marks it and removes the marked entries at once.
TEST_F(StateListsTest, EnterOnAChosenRowRemovesIt) {
  Make();
  lists_->KeyAvailable(0, 13);
  EXPECT_EQ(Chosen(), std::vector<std::string>{"CA"});
  lists_->KeySelected(0, 13);
  EXPECT_TRUE(lists_->ChosenEmpty());
  EXPECT_EQ(lists_->StateCount, 0);
  lists_->KeyAvailable(1, 'x');
  EXPECT_EQ(lists_->StateCount, 0);
}

TEST_F(StateListsTest, AStateAlreadyChosenIsNotMarkedAgainWhateverTheBar) {
  Make();
  lists_->ClickAvailable(0);
  lists_->AddStates();
  // The message takes the row's text as it is shown: a shift of 4 cuts "CA C" and leaves
  // ALIFORNIA. Finding the duplicate does not depend on that text, and the refused click leaves
  // the mark at 0.
  for (int shift : {0, 4}) {
    lists_->ScrollAvailable(0, shift);
    lists_->ClickAvailable(0);
    EXPECT_EQ(state_.StateTable[0].Selected, 0) << shift;
  }
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"CA CALIFORNIA has already been added.",
                                                  "ALIFORNIA has already been added."}));
  EXPECT_EQ(owner_.boxes()[0].caption, title_);
  EXPECT_EQ(owner_.boxes()[0].style, 64u);
}

// At most 62 states in every mode: the card and its code string hold no more.
TEST_F(StateListsTest, MarkingStopsAtSixtyTwoInEveryMode) {
  for (bool report : {true, false}) {
    SCOPED_TRACE(report ? "report" : "load");
    WriteManyStates(70);
    Make(report);
    const size_t before = owner_.boxes().size();
    // The end of the table need not be checked, because 70 states cover the 62. The loop leaves
    // the list at top 52 with row 9 marked last, so row 10 below is index 62.
    for (int top = 0; lists_->StateCount < 62; top += 13) {
      lists_->ScrollAvailable(top, 0);
      for (int row = 0; row < 13 && lists_->StateCount < 62; ++row) lists_->ClickAvailable(row);
    }
    EXPECT_EQ(owner_.boxes().size(), before);
    lists_->ClickAvailable(10);  // the 63rd
    ASSERT_EQ(owner_.boxes().size(), before + 1);
    EXPECT_EQ(owner_.boxes().back().text, "Maximum number of states that can be included is 62");
    EXPECT_EQ(state_.StateTable[62].Selected, 0);
    lists_->AddStates();
    EXPECT_EQ(lists_->StateCount, 62);
  }
}

TEST_F(StateListsTest, ExcludingAllStatesIsRefused) {
  WriteManyStates(62);
  Make();
  controls_[kIncludeStates].value = 0;
  controls_[kExcludeStates].value = 1;
  // Five pages of 13 give 65 clicks for 62 states: 61 are taken, the 62nd is refused so that one
  // state stays outside the exclusion, and the last three rows are empty.
  for (int top = 0; top < 62; top += 13) {
    lists_->ScrollAvailable(top, 0);
    for (int row = 0; row < 13; ++row) lists_->ClickAvailable(row);
  }
  EXPECT_EQ(lists_->StateCount, 61);
  EXPECT_EQ(BoxTexts().back(), "You can not exclude all states.\r\n");
}

TEST_F(StateListsTest, ExcludeWithAFullListFallsBackToInclude) {
  WriteManyStates(62);
  Make();
  // The count is set by hand and SelectedStates stays empty: the refusal of Exclude goes by
  // StateCount.
  lists_->StateCount = 62;
  lists_->ChooseOption(kExcludeStates);
  EXPECT_EQ(BoxTexts().back(),
            "You can not exclude all states.\r\nRemove at least one state from the selected list\r\n"
            "then select the exclude option.");
  EXPECT_TRUE(controls_.set(kIncludeStates));
  EXPECT_EQ(lists_->InclExclFlag, 'I');
}

TEST_F(StateListsTest, OptionsSwitchTheListsAndTheExcludeOption) {
  Make();
  lists_->ClickAvailable(0);
  lists_->AddStates();
  // All States throws the added CA away and takes Exclude off the form.
  lists_->ChooseOption(kAllStates);
  EXPECT_TRUE(lists_->ChosenEmpty());
  EXPECT_FALSE(controls_.enabled("tbxDSelectStates"));
  EXPECT_FALSE(controls_.visible(kExcludeStates));
  // Exclude is chosen straight from All States here. It sets Selected States itself and hides All
  // States, which Include brings back.
  lists_->ChooseOption(kExcludeStates);
  EXPECT_TRUE(controls_.set(kSelectStates));
  EXPECT_FALSE(controls_.visible(kAllStates));
  EXPECT_TRUE(controls_.enabled("tbxDSelectStates"));
  EXPECT_EQ(lists_->InclExclFlag, 'E');
  lists_->ChooseOption(kIncludeStates);
  EXPECT_TRUE(controls_.visible(kAllStates));
  EXPECT_EQ(lists_->InclExclFlag, 'I');
}

TEST_F(StateListsTest, CardCodesComeBackSortedStatesThenProvinces) {
  Make();
  lists_->StateCodeString = "ON33CA06";
  // The string is padded to its full 125 characters, and StateCount tells how many pairs to read.
  // The 4 pairs are ON, 33 for NY, CA and 06 for CO, sorted afterwards with the province last.
  lists_->StateCodeString.resize(125, ' ');
  lists_->StateCount = 4;
  ASSERT_TRUE(lists_->ConvertStateCodes());
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"CA", "CO", "NY", "ON"}));
  EXPECT_EQ(lists_->StateCount, 4);
  EXPECT_EQ(lists_->hscrlSelectedStates.maximum, 12);
  EXPECT_EQ(Rows(lists_->selected_rows())[3], "ON ONTARIO");
}

// An unknown code stops the conversion with the list as it was, and the count follows the list.
TEST_F(StateListsTest, AnUnknownCodeKeepsTheListAndRecounts) {
  Make();
  lists_->StateCodeString = "CAZZ";
  lists_->StateCodeString.resize(125, ' ');
  lists_->StateCount = 2;
  // CA is a good code, but nothing of a failed card is kept. The 2 set above came with the card,
  // so the count is taken anew from the empty list and ends at 0.
  EXPECT_FALSE(lists_->ConvertStateCodes());
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Unable to convert state code."});
  EXPECT_EQ(owner_.boxes()[0].style, 16u);
  EXPECT_TRUE(lists_->ChosenEmpty());
  EXPECT_EQ(lists_->StateCount, 0);
}

}  // namespace
}  // namespace job_kit
