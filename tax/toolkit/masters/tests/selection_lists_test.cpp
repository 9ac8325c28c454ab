// The state selection lists of the zip job and report windows: the bars, the limits of marking
// under Include and Exclude, Add's question at the limit, the keys, and a card's codes turned back
// into the selected list.
#include "masters/job_kit/selection_lists.h"

#include <gtest/gtest.h>

#include "masters_fixture.h"
#include "shell/state_codes.h"

namespace job_kit {
namespace {

// Runs the selection lists over a state file on disk and form controls in memory, with message
// boxes recorded on the fixture's owner window. Make reads the state file, fills the available
// side and turns Include on, so a test writes its file first and calls Make afterwards. The tests
// then scroll, click or press keys, move states with AddStates and RemoveStates, and compare
// StateCount, the recorded boxes and the marks in state_.StateTable. The limits depend on whether
// Include or Exclude is set, so Choose comes before the marking.
class SelectionListsTest : public masters::testing::MastersTest {
 protected:
  // Reads the state file again on each call, so a loop can write another table and start over. The
  // boxes on owner_ and includes_chosen_ carry over from call to call.
  void Make(SelectionListSetup setup = {}) {
    ASSERT_EQ(shell::LoadStateCodes(state_, "taxstapd"), shell::kSuccess) << state_.ErrorMessage;
    // The lists ask for Include through this callback, so it switches both options as a form
    // would, and counts the calls.
    setup.choose_include = [this] {
      ++includes_chosen_;
      controls_[kIncludeStates].value = 1;
      controls_[kExcludeStates].value = 0;
    };
    lists_.emplace(state_, controls_, boxes_, title_, setup);
    lists_->Start();
    lists_->DisplayAvailableStates(0);
    lists_->ClearSelectedList();
    lists_->ResetAvailableList();
    Choose(kIncludeStates);
  }
  // Compares addresses, not text: pass kIncludeStates or kExcludeStates themselves, since a copy
  // of the text would leave both options off.
  void Choose(const char* option) {
    controls_[kIncludeStates].value = option == kIncludeStates;
    controls_[kExcludeStates].value = option == kExcludeStates;
  }
  // Clicks available rows page by page until count states are counted.
  void MarkUpTo(int count) {
    // A refused click does not raise StateCount, so at a limit it is the bound on top that ends
    // the loop. A click on a marked row would unmark it, so begin without marks.
    for (int top = 0; lists_->StateCount < count && top < static_cast<int>(state_.StateTable.size()); top += 13) {
      lists_->ScrollAvailable(top, 0);
      for (int row = 0; row < 13 && lists_->StateCount < count; ++row) lists_->ClickAvailable(row);
    }
  }
  // An emptied list still holds one blank entry, so this gives one element for it; ask ChosenEmpty
  // whether anything is chosen.
  std::vector<std::string> Chosen() {
    std::vector<std::string> codes;
    for (const shell::StateEntry& entry : lists_->SelectedStates) codes.push_back(entry.AlphaCode.str());
    return codes;
  }
  std::string LastBox() { return owner_.boxes().empty() ? "" : owner_.boxes().back().text; }

  std::string title_ = "Load ZIP Master File";
  shell::FormControls controls_;
  FormBoxes boxes_{state_, &owner_};
  std::optional<SelectionLists> lists_;
  int includes_chosen_ = 0;
};

TEST_F(SelectionListsTest, BarsFollowTheTableAndTheRowCount) {
  struct Case {
    int states;
    int rows;
    int vertical_maximum;
  };
  // A table longer than the page scrolls by the difference, 20 - 13 = 7 or 20 - 12 = 8. The table
  // of 4 states gets the row count less one, 12 or 11.
  for (const Case& c : {Case{20, 13, 7}, Case{4, 13, 12}, Case{20, 12, 8}, Case{4, 12, 11}}) {
    SCOPED_TRACE(::testing::Message() << c.states << " states, " << c.rows << " rows");
    WriteManyStates(c.states);
    SelectionListSetup setup;
    setup.rows = c.rows;
    Make(setup);
    EXPECT_EQ(lists_->rows(), c.rows);
    EXPECT_EQ(lists_->available_rows().row_count(), c.rows);
    EXPECT_EQ(lists_->vscrlSelectStates.maximum, c.vertical_maximum);
    EXPECT_EQ(lists_->vscrlSelectStates.large_change, c.rows - 1);
    EXPECT_EQ(lists_->hscrlSelectStates.maximum, 15);
    EXPECT_EQ(lists_->hscrlSelectStates.large_change, 10);
    EXPECT_EQ(lists_->available_rows().row(0).text, "AA STATE 01");
  }
  // The selected list's bars after an Add of 15 states: its last index less 12.
  WriteManyStates(20);
  Make();
  MarkUpTo(15);
  lists_->AddStates();
  EXPECT_EQ(lists_->vscrlSelectedStates.maximum, 2);
  EXPECT_EQ(lists_->vscrlSelectedStates.large_change, 12);
  EXPECT_EQ(lists_->hscrlSelectedStates.maximum, 10);
  EXPECT_EQ(lists_->hscrlSelectedStates.large_change, 10);
}

TEST_F(SelectionListsTest, IncludingStopsAtSixtyAndUnmarkingMakesRoom) {
  WriteManyStates(70);
  Make();
  MarkUpTo(60);
  ASSERT_EQ(lists_->StateCount, 60);
  EXPECT_TRUE(owner_.boxes().empty());
  // From top 52 the rows 0 to 7 show marked states, the 53rd to the 60th; row 10 is table index 62
  // and still unmarked.
  lists_->ScrollAvailable(52, 0);
  lists_->ClickAvailable(10);  // the 63rd state of the table, a 61st counted
  EXPECT_EQ(LastBox(), "Maximum number of states that can be included is 60");
  EXPECT_EQ(owner_.boxes().back().style, 64u);
  EXPECT_EQ(owner_.boxes().back().caption, title_);
  EXPECT_EQ(state_.StateTable[62].Selected, 0);
  lists_->ScrollAvailable(0, 0);
  lists_->ClickAvailable(0);  // unmarked
  lists_->ScrollAvailable(52, 0);
  lists_->ClickAvailable(10);
  EXPECT_EQ(state_.StateTable[62].Selected, 1);
  EXPECT_EQ(lists_->StateCount, 60);
}

// The master file jobs exclude at most 59 states; the reports take a 60th.
TEST_F(SelectionListsTest, ExcludingTheSixtiethStateOnlyTheReportsAccept) {
  for (bool refuse : {true, false}) {
    SCOPED_TRACE(refuse ? "master file job" : "report");
    WriteManyStates(70);
    SelectionListSetup setup;
    setup.refuse_excluding_all = refuse;
    Make(setup);
    Choose(kExcludeStates);
    const size_t before = owner_.boxes().size();
    // With the 60th refused the count stays at 59 and the helper clicks on to the end of the
    // table, so the check below asks for more boxes than before, not for exactly one.
    MarkUpTo(60);
    EXPECT_EQ(lists_->StateCount, refuse ? 59 : 60);
    if (refuse) {
      ASSERT_GT(owner_.boxes().size(), before);
      EXPECT_EQ(LastBox(), "You can not exclude all states.\r\n");
    } else {
      EXPECT_EQ(owner_.boxes().size(), before);
    }
  }
  // With states already in the list the message says what to do.
  WriteManyStates(70);
  SelectionListSetup setup;
  setup.refuse_excluding_all = true;
  Make(setup);
  lists_->ClickAvailable(0);
  lists_->AddStates();
  Choose(kExcludeStates);
  lists_->ScrollAvailable(1, 0);
  // StateCount takes in the state already added as well as the new marks: 1 added and 58 marked
  // make 59, and the next is refused.
  MarkUpTo(60);
  EXPECT_EQ(lists_->StateCount, 59);
  EXPECT_EQ(LastBox(), "You can not exclude all states.\r\nRemove at least one selected state");
}

// A state file longer than a card holds: a report's exclusion still stops at the card's 62 codes.
TEST_F(SelectionListsTest, NoMoreStatesCountedThanACardHolds) {
  WriteManyStates(70);
  Make();
  Choose(kExcludeStates);
  // The default setup lets the 60th exclusion through, so marking runs on to 62 and the last 8 of
  // the 70 states are refused.
  MarkUpTo(70);
  EXPECT_EQ(lists_->StateCount, 62);
  EXPECT_EQ(LastBox(), "Maximum number of states that can be included is 62");
}

TEST_F(SelectionListsTest, AddAtTheExclusionLimitAsksFirst) {
  struct Case {
    int answer;
    bool include_chosen;
  };
  for (const Case& c : {Case{platform::IDCANCEL, true}, Case{platform::IDOK, false}}) {
    SCOPED_TRACE(c.answer);
    WriteManyStates(70);
    Make();
    includes_chosen_ = 0;
    MarkUpTo(5);
    lists_->AddStates();
    Choose(kExcludeStates);
    lists_->StateCount = 60;  // as a card of 60 exclusions left it
    owner_.script_answers({c.answer});
    lists_->ScrollAvailable(20, 0);
    lists_->ClickAvailable(0);
    // The question is asked inside this call, so its answer is scripted beforehand. Cancel calls
    // choose_include and keeps the 5 states added earlier; OK clears the list and the marks.
    lists_->AddStates();
    ASSERT_FALSE(owner_.boxes().empty());
    EXPECT_EQ(LastBox(),
              "You can not exclude all states.\r\nCancel or continue and clear selected states list.");
    EXPECT_EQ(owner_.boxes().back().style, 33u);
    EXPECT_EQ(owner_.boxes().back().caption, title_);
    EXPECT_EQ(includes_chosen_, c.include_chosen ? 1 : 0);
    if (c.include_chosen) {
      EXPECT_EQ(Chosen().size(), 5u);
    } else {
      // Both lists cleared, so nothing is added.
      EXPECT_TRUE(lists_->ChosenEmpty());
      EXPECT_EQ(lists_->StateCount, 0);
      for (const shell::StateEntry& entry : state_.StateTable) EXPECT_EQ(entry.Selected, 0);
    }
  }
}

TEST_F(SelectionListsTest, AddPutsStatesFirstAndRemoveKeepsTheOrder) {
  Make();
  // The rows are marked in the order ON, NY, CA, yet the list comes out as CA, NY, ON: the order
  // of clicking does not matter.
  lists_->ClickAvailable(3);  // Ontario, not a state
  lists_->ClickAvailable(2);
  lists_->ClickAvailable(0);
  lists_->AddStates();
  EXPECT_EQ(Chosen(), (std::vector<std::string>{"CA", "NY", "ON"}));
  EXPECT_EQ(lists_->StateCount, 3);
  EXPECT_EQ(lists_->selected_rows().row(1).text, "NY NEW YORK");
  EXPECT_FALSE(controls_.enabled("btnAddStates"));
  EXPECT_FALSE(controls_.enabled("btnRemoveStates"));
  EXPECT_TRUE(controls_.enabled("btnSave"));
  EXPECT_FALSE(controls_.enabled("mnuFileOptRun"));
  EXPECT_FALSE(controls_.enabled("cmdPrint"));
  EXPECT_TRUE(state_.RecordChanged);

  lists_->ClickSelected(0);
  lists_->ClickSelected(2);
  EXPECT_EQ(lists_->MarkedSelectedCount, 2);
  lists_->RemoveStates();
  EXPECT_EQ(Chosen(), std::vector<std::string>{"NY"});
  EXPECT_EQ(lists_->StateCount, 1);
  EXPECT_EQ(lists_->MarkedSelectedCount, 0);
  // Removing the last leaves one blank entry and empty rows.
  lists_->ClickSelected(0);
  lists_->RemoveStates();
  EXPECT_TRUE(lists_->ChosenEmpty());
  EXPECT_EQ(lists_->SelectedStates.size(), 1u);
  EXPECT_TRUE(lists_->selected_rows().row(0).empty());
  EXPECT_EQ(lists_->StateCount, 0);
}

TEST_F(SelectionListsTest, SpaceTogglesAndEnterAlsoMovesTheState) {
  Make();
  lists_->KeyAvailable(1, ' ');
  EXPECT_EQ(state_.StateTable[1].Selected, 1);
  EXPECT_TRUE(lists_->ChosenEmpty());
  lists_->KeyAvailable(1, ' ');
  EXPECT_EQ(state_.StateTable[1].Selected, 0);
  // Code 13 is Enter, which marks the row and adds it in one step; Space above stops at the mark.
  lists_->KeyAvailable(2, 13);
  EXPECT_EQ(Chosen(), std::vector<std::string>{"NY"});
  lists_->KeySelected(0, ' ');
  EXPECT_EQ(lists_->MarkedSelectedCount, 1);
  // The second Space takes the mark off again, so Enter starts from an unmarked row and has to
  // mark it before removing.
  lists_->KeySelected(0, ' ');
  lists_->KeySelected(0, 13);
  EXPECT_TRUE(lists_->ChosenEmpty());
  lists_->KeyAvailable(0, 'x');
  EXPECT_EQ(lists_->StateCount, 0);
  // Empty rows take no click.
  lists_->ClickAvailable(9);
  lists_->ClickSelected(0);
  EXPECT_EQ(lists_->StateCount, 0);
  EXPECT_TRUE(owner_.boxes().empty());
}

TEST_F(SelectionListsTest, ACardsCodesComeBackWithoutTheCarriedOnes) {
  struct Case {
    std::string codes;
    int32_t count;
    std::vector<std::string> chosen;
  };
  // Codes may be letters or the table's numbers, two characters apiece: ON33CA06 reads as ON, NY,
  // CA, CO. The result is in number order, not alphabetical, as NY (33) before NJ (34) shows. CN
  // and IT are dropped, also when CN is written as 52.
  const std::vector<Case> cases = {
      {"NYNJCNIT", 4, {"NY", "NJ"}},
      {"ON33CA06", 4, {"CA", "CO", "NY", "ON"}},
      {"CNIT52NY", 4, {"NY"}},
      {"CAONCO", 2, {"CA", "ON"}},    // the count bounds what is read
  };
  // CN and IT have entries of their own here, so they are left out as known codes and not refused
  // as unknown ones.
  WriteStates({"05CACALIFORNIA", "06COCOLORADO", "33NYNEW YORK", "34NJNEW JERSEY", "52CNCANADA", "53ITITALY",
               "60ONONTARIO"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes);
    Make();
    ASSERT_TRUE(lists_->ConvertCardStates(c.codes, c.count)) << LastBox();
    EXPECT_EQ(Chosen(), c.chosen);
    EXPECT_EQ(lists_->StateCount, static_cast<int32_t>(c.chosen.size()));
    EXPECT_EQ(lists_->hscrlSelectedStates.maximum, 10);
    EXPECT_EQ(lists_->selected_rows().row(0).text.substr(0, 3), c.chosen[0] + " ");
  }
}

// An unknown code stops the conversion with its message; the list keeps what it held.
TEST_F(SelectionListsTest, AnUnknownCodeKeepsTheListAndItsCount) {
  Make();
  ASSERT_TRUE(lists_->ConvertCardStates("CO", 1));
  // CA comes before ZZ and is valid, yet it does not reach the list: a failed card changes
  // nothing, so CO and its count of 1 stay.
  EXPECT_FALSE(lists_->ConvertCardStates("CAZZNY", 3));
  EXPECT_EQ(LastBox(), "Unable to convert state code.ZZ");
  EXPECT_EQ(owner_.boxes().back().style, 16u);
  EXPECT_EQ(Chosen(), std::vector<std::string>{"CO"});
  EXPECT_EQ(lists_->StateCount, 1);
  EXPECT_EQ(lists_->selected_rows().row(0).text, "CO COLORADO");
}

// A card of more than 60 codes is read as its first 60.
TEST_F(SelectionListsTest, ACardIsReadUpToSixtyCodes) {
  WriteManyStates(62);
  Make();
  std::string codes;
  for (const shell::StateEntry& entry : state_.StateTable) codes += entry.AlphaCode.str();
  // The codes run from AA to AZ, from BA to BZ and on from CA, so the 60th is CH. CI and CJ are
  // passed over without failing the call.
  ASSERT_TRUE(lists_->ConvertCardStates(codes, 62));
  EXPECT_EQ(lists_->StateCount, 60);
  EXPECT_EQ(lists_->SelectedStates.back().AlphaCode.str(), "CH");
  EXPECT_EQ(lists_->vscrlSelectedStates.maximum, 47);
}

}  // namespace
}  // namespace job_kit
