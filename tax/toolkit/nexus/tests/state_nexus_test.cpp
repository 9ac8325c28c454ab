// The state nexus page over the fake store: the grid read, painted and scrolled, its clicks and
// the buttons they leave, adding and removing nexus with the local nexus question, saving, and
// resetting every state.
#include <algorithm>
#include <functional>

#include "nexus_pages_fixture.h"

namespace nexus::testing {
namespace {

using StateNexusTest = NexusPagesTest;

// The tests of this suite count on the five states loaded here and their row numbers: 0 is Alabama
// "01", 1 California "05", 2 Colorado "06", 3 Canada "52" and 4 is "53". Their stored nexus codes
// start as "00" for Alabama, "04" for California and "01" for Colorado.
TEST_F(StateNexusTest, TheNexusCommandReadsTheTablesAndPaintsTheGrid) {
  OpenStatePage();
  ASSERT_EQ(form_->iCurrentScreen, kPageStateNexus) << last_box();
  EXPECT_FALSE(control("fraCompProfile").visible);
  EXPECT_TRUE(control("fraStateNexus").visible);
  EXPECT_EQ(form_->iHelpContext, 29);
  EXPECT_EQ(control("lblSNDCurCompID").caption, "ACME                ");
  EXPECT_EQ(control("lblSNDCurBusLocID").caption, "HQ           ");
  EXPECT_EQ(std::string(Trimmed(RowText("lblDStates", 0))), "Alabama");
  EXPECT_EQ(RowDetail(0), "");  // "00" shows no description
  EXPECT_EQ(RowDetail(1), "Local nexus by county and city");
  EXPECT_EQ(RowDetail(2), "Nexus in the state");
  // The grid has nine rows and the table five states, so rows 5 to 8 must be blank and unmarked.
  for (int row = 5; row < 9; ++row) {
    EXPECT_TRUE(form_->Rows("grdStateNexus")->row(row).empty()) << row;
    EXPECT_EQ(form_->Rows("grdStateNexus")->row(row).colours, shell::kUnmarkedRow);
  }
  // Five states fit in the nine rows, which leaves nothing to scroll.
  EXPECT_EQ(form_->Bar("vscrlStateNexus")->maximum, 0);
  EXPECT_EQ(form_->Bar("vscrlStateNexus")->large_change, 9);
  EXPECT_EQ(form_->Bar("hscrlStateNexus")->maximum, 0);  // never below 0
  EXPECT_TRUE(control("btnDelete").enabled);
  EXPECT_FALSE(control("btnSave").enabled);
  EXPECT_FALSE(state().RecordChanged);
  // Each open of the store needs its close, or the files would stay open after the page is
  // painted.
  EXPECT_EQ(store_.opens, store_.closes);
}

TEST_F(StateNexusTest, TenStatesScrollByOneAndTheTenthReachesTheLastRow) {
  std::string states;
  for (int i = 1; i <= 10; ++i) {
    char line[32];
    // Each line holds a two-digit number, two letters and the name: the first is "01SBState 1" and
    // the tenth "10SKState 10". The second letter keeps the letter codes distinct.
    std::snprintf(line, sizeof line, "%02dS%cState %d\n", i, 'A' + i, i);
    states += line;
  }
  WriteFile("taxstapd", states);
  Loaded();
  OpenStatePage();
  ASSERT_EQ(form_->iCurrentScreen, kPageStateNexus) << last_box();
  // Ten states less the nine rows shown leaves one step.
  EXPECT_EQ(form_->Bar("vscrlStateNexus")->maximum, 1);
  form_->Scroll("vscrlStateNexus", 1);
  // A grid row shows the entry at the scroll position plus the row: 1 + 8 is index 9, the tenth
  // state.
  EXPECT_EQ(std::string(Trimmed(RowText("lblDStates", 8))), "State 10");
  EXPECT_EQ(std::string(Trimmed(RowText("lblDStates", 0))), "State 2");
  // A click takes the entry the row shows.
  form_->ClickRow("lblDStates", 8);
  EXPECT_EQ(form_->iSelStateIndex, 9);
}

TEST_F(StateNexusTest, TheHorizontalBarShiftsTheDescriptionsByCharacters) {
  const std::string long_text = "Nexus in the state " + std::string(81, 'x');  // 100 characters
  WriteFile("nexdesc", "00No nexus\n01" + long_text + "\n04Local nexus\n");
  OpenStatePage();
  ASSERT_EQ(form_->iCurrentScreen, kPageStateNexus) << last_box();
  // The maximum follows the length of the descriptions: this text of 100 characters gives 25,
  // while the short ones of the first test give 0.
  EXPECT_EQ(form_->Bar("hscrlStateNexus")->maximum, 25);
  struct Case {
    int h;
    std::string shown;
  } cases[] = {{0, long_text}, {1, "0" + long_text}, {2, long_text}, {5, long_text.substr(4)}};
  for (const Case& c : cases) {
    form_->Scroll("hscrlStateNexus", c.h);
    EXPECT_EQ(RowDetail(2), c.shown) << c.h;
    // The row with code "00" stays blank at each scroll position.
    EXPECT_EQ(RowDetail(0), "") << c.h;
  }
}

// The page changes only after its tables have been read, so a failure at any of these four points
// must leave the user on the profile page with the reason in a box. In the last two cases the file
// has lines, but none that is accepted, and that is reported in the same way as an empty file.
TEST_F(StateNexusTest, AFailedReadKeepsTheProfilePage) {
  struct Case {
    const char* name;
    std::function<void()> fault;
    const char* message;
  } cases[] = {
      {"open", [this] { store_.fail_open = true; }, "Error opening state nexus file:\r\n*** Error opening npcomprf"},
      {"read", [this] { store_.fail_state_read = true; },
       "Error reading state nexus file: \r\n*** Error reading npstnex"},
      {"descriptions", [this] { WriteFile("nexdesc", "06Six\n7 Seven\n"); },
       "Nexus description file was opened but found to be empty."},
      {"admin codes", [this] { WriteFile("txlocadm", "\n0101\n"); },
       "Local admin codes file was opened but found to be empty."},
  };
  for (const Case& c : cases) {
    Loaded();
    ShowRecord(master_);
    // The fault is set after the record is shown, so it strikes the reads that the Nexus button
    // starts and not those that bring up the profile.
    c.fault();
    form_->Click("btnNexus");
    EXPECT_EQ(last_box(), c.message) << c.name;
    EXPECT_EQ(form_->iCurrentScreen, kPageProfile) << c.name;
    // The help context is 29 here as on the opened page, so it cannot tell the two outcomes apart;
    // the current screen and the visible frame do.
    EXPECT_EQ(form_->iHelpContext, 29) << c.name;
    EXPECT_TRUE(control("fraCompProfile").visible) << c.name;
    // Faults and files are put right before the next case, or its message would come from the
    // fault of the case before.
    store_.fail_open = store_.fail_state_read = false;
    WriteFile("nexdesc", "00No nexus\n");
    WriteFile("txlocadm", AdminCodes() + "\n");
  }
}

// What a click on a grid row leaves: the state in hand, the descriptions offered and the buttons.
TEST_F(StateNexusTest, GridClicksChooseTheStateInHandAndItsButtons) {
  // The state in hand is the marked row furthest down the grid, not the one clicked last: clicking
  // 2 and then 1 leaves 2 in hand. Unmarking it hands over to the marked row that remains, and
  // with none left the index is -1. The state in hand alone decides what is offered: "04" gets all
  // six descriptions, "00" and "01" the three with codes below "03", even when a "04" row is
  // marked as well.
  struct Case {
    const char* name;
    std::vector<int> rows;  // grid rows clicked in turn
    int in_hand;
    std::vector<std::string> offered;
    bool add, local, remove;
  } cases[] = {
      {"04 in hand", {1}, 1,
       {"No nexus", "Nexus in the state", "Nexus by sales", "Nexus by office", "Local nexus by county and city",
        "Local nexus by location"},
       true, true, true},
      {"01 offers below 3", {2}, 2, {"No nexus", "Nexus in the state", "Nexus by sales"}, true, false, true},
      {"00 waits for a description", {0}, 0, {"No nexus", "Nexus in the state", "Nexus by sales"}, false, false,
       false},
      {"the last marked is in hand", {2, 1}, 2, {"No nexus", "Nexus in the state", "Nexus by sales"}, true, false,
       true},
      {"unmarking passes the hand on", {1, 2, 2}, 1,
       {"No nexus", "Nexus in the state", "Nexus by sales", "Nexus by office", "Local nexus by county and city",
        "Local nexus by location"},
       true, true, true},
      {"unmarking the only one", {1, 1}, -1, {}, false, false, false},
  };
  for (const Case& c : cases) {
    OpenStatePageClicking(c.rows);
    EXPECT_EQ(form_->iSelStateIndex, c.in_hand) << c.name;
    std::vector<std::string> offered;
    // Every description offered, scrolled through the five rows of the panel.
    const int maximum = form_->Bar("vscrlNexDesc")->maximum;
    // Six descriptions do not fit in five rows, so neighbouring scroll positions repeat most of
    // the texts. A text already gathered is skipped, which leaves each one once and in panel order
    // for the comparison.
    for (int first = 0; first <= maximum; ++first) {
      form_->Scroll("vscrlNexDesc", first);
      for (int r = 0; r < 5; ++r) {
        const std::string text = RowText("lblDNexDesc", r);
        if (!text.empty() && std::find(offered.begin(), offered.end(), text) == offered.end()) offered.push_back(text);
      }
    }
    EXPECT_EQ(offered, c.offered) << c.name;
    EXPECT_EQ(control("btnAddNexus").enabled, c.add) << c.name;
    EXPECT_EQ(control("btnLocalNexus").enabled, c.local) << c.name;
    EXPECT_EQ(control("btnRemoveNexus").enabled, c.remove) << c.name;
  }
}

TEST_F(StateNexusTest, MarkedRowsAreNavyInBothColumnsAndAClickPastTheEndChangesNothing) {
  OpenStatePage();
  form_->ClickRow("tbxDNexDesc", 1);  // the description box counts as its row
  EXPECT_EQ(form_->Rows("grdStateNexus")->row(1).colours, shell::kMarkedRow);
  EXPECT_EQ(form_->arrStateNexus[1].Marked, 1);
  // The focus left by the earlier steps is taken first, so that the next reading tells of the
  // click on the empty row alone.
  form_->TakeFocus();
  // Row 7 lies past the five states. The click sends the focus to the scroll bar and must leave
  // both the mark and the state in hand as they were.
  form_->ClickRow("lblDStates", 7);
  EXPECT_EQ(form_->TakeFocus(), "vscrlStateNexus");
  EXPECT_EQ(form_->iSelStateIndex, 1);
  EXPECT_EQ(form_->arrStateNexus[1].Marked, 1);
  // Enter in a description box toggles its state; other keys do nothing.
  form_->KeyRow("tbxDNexDesc", 1, 'x');
  EXPECT_EQ(form_->arrStateNexus[1].Marked, 1);
  form_->KeyRow("tbxDNexDesc", 1, '\r');
  EXPECT_EQ(form_->arrStateNexus[1].Marked, 0);
}

TEST_F(StateNexusTest, ChoosingADescriptionEnablesAddAndASecondClickTakesItBack) {
  OpenStatePage();
  form_->ClickRow("lblDStates", 0);  // Alabama, "00"
  EXPECT_FALSE(control("btnAddNexus").enabled);
  form_->ClickRow("lblDNexDesc", 1);
  EXPECT_EQ(form_->iSelNexusDescIndex, 1);
  EXPECT_EQ(form_->Rows("lblDNexDesc")->row(1).colours, shell::kMarkedRow);
  EXPECT_TRUE(control("btnAddNexus").enabled);
  // One description at most is chosen, so picking row 2 must also take the colour off row 1.
  form_->ClickRow("lblDNexDesc", 2);  // another one: the choice moves
  EXPECT_EQ(form_->iSelNexusDescIndex, 2);
  EXPECT_EQ(form_->Rows("lblDNexDesc")->row(1).colours, shell::kUnmarkedRow);
  form_->ClickRow("lblDNexDesc", 2);
  EXPECT_EQ(form_->iSelNexusDescIndex, -1);
  EXPECT_FALSE(control("btnAddNexus").enabled);
  // Alabama's "00" offers three descriptions, in rows 0 to 2, so row 4 has nothing to choose and
  // the index stays -1.
  form_->ClickRow("lblDNexDesc", 4);  // an empty row
  EXPECT_EQ(form_->iSelNexusDescIndex, -1);
}

TEST_F(StateNexusTest, AddWithoutADescriptionChangesNothing) {
  OpenStatePage();
  form_->ClickRow("lblDStates", 0);
  // The button is disabled at this point, but Click still reaches the command. This tests the
  // command's own check, which must leave the row marked so that the user can pick a description
  // and try again.
  form_->Click("btnAddNexus");
  EXPECT_EQ(last_box(), "No Nexus description was selected.");
  EXPECT_EQ(form_->arrStateNexus[0].Marked, 1);
  EXPECT_EQ(form_->arrStateNexus[0].NexusCode, "00");
}

// Add works on arrStateNexus and sets RecordChanged; the store keeps the old code until Save. Add
// also unmarks the rows it changed, so no state is in hand afterwards and the Add button goes off.
TEST_F(StateNexusTest, AddChangesTheTableOnlyAndSaveWritesEveryRow) {
  OpenStatePage();
  form_->ClickRow("lblDStates", 0);
  form_->ClickRow("lblDNexDesc", 2);  // "02"
  form_->Click("btnAddNexus");
  EXPECT_EQ(form_->arrStateNexus[0].NexusCode, "02");
  EXPECT_EQ(form_->arrStateNexus[0].Marked, 0);
  EXPECT_EQ(RowDetail(0), "Nexus by sales");
  EXPECT_EQ(form_->Rows("grdStateNexus")->row(0).colours, shell::kUnmarkedRow);
  EXPECT_TRUE(state().RecordChanged);
  EXPECT_TRUE(control("btnSave").enabled);
  EXPECT_FALSE(control("btnAddNexus").enabled);
  EXPECT_EQ(form_->iSelStateIndex, -1);
  EXPECT_EQ(StoredCode("01"), "00");  // nothing written yet
  // Set to 0 so that the 1 expected below can only come from this save.
  state().NexusFilesUpdated = 0;
  form_->Click("btnSave");
  EXPECT_EQ(last_box(), "\r\nState Nexus added.");
  EXPECT_EQ(StoredCode("01"), "02");
  EXPECT_EQ(store_.state_updates, 5);  // every row, changed or not
  EXPECT_EQ(state().NexusFilesUpdated, 1);
  EXPECT_FALSE(state().RecordChanged);
  EXPECT_FALSE(control("btnSave").enabled);
}

TEST_F(StateNexusTest, LeavingTheLocalCodesAsksOncePerStateAndNoKeepsEverything) {
  // Canada gets "05" so that two marked states hold local codes and each can raise its own
  // question.
  store_.state_nexus[3] = StateNexus("ACME", "52", "05");
  // One record for California and two for Canada make the count tell how far Add went: 3 for no
  // deletion, 2 after California's and 0 after both.
  store_.local_nexus = {LocalNexus("ACME", "05", '2', "KERN"), LocalNexus("ACME", "52", '3', "Ontario"),
                        LocalNexus("ACME", "52", '3', "Quebec")};
  // The marked rows are taken in table order, California before Canada. A No ends the whole
  // command, but what was done before it stands: with Yes and then No, California is "01" without
  // its record, while Canada keeps "05" and both of its records. Going from "05" to "04" stays
  // within the local codes, so nothing is asked or deleted.
  struct Case {
    const char* name;
    int description;  // row of the panel chosen: its code
    std::vector<int> answers;
    std::size_t questions;
    const char* california;
    const char* canada;
    std::size_t locals_left;
  } cases[] = {
      {"04 and 05 swap without a question", 4, {}, 0, "04", "04", 3},
      {"No to the first ends at once", 1, {platform::IDNO}, 1, "04", "05", 3},
      {"Yes to the first, No to the second", 1, {platform::IDYES, platform::IDNO}, 2, "01", "05", 2},
      {"Yes to both", 1, {platform::IDYES, platform::IDYES}, 2, "01", "01", 0},
  };
  for (const Case& c : cases) {
    Loaded();
    // Add deletes local records from the store at once, although the codes change only in the
    // table. The copy restores them for the next case.
    const auto locals = store_.local_nexus;
    OpenStatePage();
    form_->ClickRow("lblDStates", 1);  // California, "04"
    form_->ClickRow("lblDStates", 3);  // Canada, "05", in hand: every code offered
    form_->ClickRow("lblDNexDesc", c.description);
    // Boxes pile up over the cases, so the count starts from those already there.
    const std::size_t before = boxes().size();
    Answer(c.answers);
    form_->Click("btnAddNexus");
    std::size_t questions = 0;
    for (std::size_t i = before; i < boxes().size(); ++i)
      questions += boxes()[i].text.rfind("Changing to this nexus code will delete all local nexus records.", 0) == 0;
    EXPECT_EQ(questions, c.questions) << c.name;
    EXPECT_EQ(form_->arrStateNexus[1].NexusCode, c.california) << c.name;
    EXPECT_EQ(form_->arrStateNexus[3].NexusCode, c.canada) << c.name;
    EXPECT_EQ(store_.local_nexus.size(), c.locals_left) << c.name;
    store_.local_nexus = locals;
  }
  EXPECT_NE(boxes().back().text.find("Do you want to remove ALL local nexus records for Canada ?"), std::string::npos);
}

// The local records go first and the code changes after that. In the other order, a failed
// deletion would leave the state with code "01" and its local records still stored.
TEST_F(StateNexusTest, AFailedLocalDeletionEndsAddBeforeTheCodeChanges) {
  store_.local_nexus = {LocalNexus("ACME", "05", '2', "KERN")};
  OpenStatePage();
  form_->ClickRow("lblDStates", 1);
  form_->ClickRow("lblDNexDesc", 1);
  store_.fail_local_delete = true;
  Answer({platform::IDYES});
  form_->Click("btnAddNexus");
  EXPECT_EQ(last_box(), "Error deleting local nexus record(s): \r\n*** Error deleting nplocnex");
  EXPECT_EQ(form_->arrStateNexus[1].NexusCode, "04");
}

TEST_F(StateNexusTest, RemoveWritesTheWholeTableAtOnce) {
  store_.local_nexus = {LocalNexus("ACME", "05", '2', "KERN"), LocalNexus("ACME", "06", '2', "DENVER")};
  OpenStatePage();
  // An unsaved Add on Alabama goes to the file with the remove.
  form_->ClickRow("lblDStates", 0);
  form_->ClickRow("lblDNexDesc", 1);
  form_->Click("btnAddNexus");
  // Colorado has a local record in the store, yet nothing is asked and the record stays: the
  // question depends on the state's nexus code, not on a search for records.
  form_->ClickRow("lblDStates", 2);  // Colorado "01": no question
  const std::size_t before = boxes().size();
  form_->Click("btnRemoveNexus");
  EXPECT_EQ(boxes().size(), before);
  EXPECT_EQ(StoredCode("06"), "00");
  EXPECT_EQ(StoredCode("01"), "01");
  EXPECT_FALSE(state().RecordChanged);
  EXPECT_EQ(store_.local_nexus.size(), 2u);
  // California "04": OK removes its local nexus, Cancel nothing.
  form_->ClickRow("lblDStates", 1);
  // Cancel keeps California marked and in hand, so the second click on Remove below needs no new
  // choice of row.
  Answer({platform::IDCANCEL});
  form_->Click("btnRemoveNexus");
  EXPECT_EQ(StoredCode("05"), "04");
  EXPECT_EQ(store_.local_nexus.size(), 2u);
  Answer({platform::IDOK});
  form_->Click("btnRemoveNexus");
  EXPECT_EQ(boxes().back().text,
            "Removing this nexus will also delete ALL related local nexus records.\r\nDelete ALL local nexus records "
            "for California ?");
  EXPECT_EQ(StoredCode("05"), "00");
  // The deletion is limited to the state being removed, so Colorado's DENVER record is the one
  // left.
  ASSERT_EQ(store_.local_nexus.size(), 1u);
  EXPECT_EQ(std::string(store_.local_nexus[0].state, 2), "06");
  EXPECT_EQ(form_->arrStateNexus[1].Marked, 0);
  EXPECT_FALSE(control("btnRemoveNexus").enabled);
  EXPECT_FALSE(control("btnLocalNexus").enabled);
}

// Remove writes the whole table when a row is marked; with none marked it must not touch the store
// at all.
TEST_F(StateNexusTest, RemoveWithNoMarkedRowWritesNothing) {
  OpenStatePage();
  form_->Click("btnRemoveNexus");
  EXPECT_EQ(store_.state_updates, 0);
  EXPECT_FALSE(control("btnAddNexus").enabled);
}

TEST_F(StateNexusTest, AStateWithoutARecordReadsBlankAndAWriteAddsIt) {
  store_.state_nexus.erase(store_.state_nexus.begin() + 2);  // Colorado
  OpenStatePage();
  ASSERT_EQ(form_->iCurrentScreen, kPageStateNexus) << last_box();
  // A missing record reads as two blanks, which keeps it apart from a stored "00".
  EXPECT_EQ(form_->arrStateNexus[2].NexusCode, "  ");
  EXPECT_EQ(RowDetail(2), "");
  form_->ClickRow("lblDStates", 0);
  form_->ClickRow("lblDNexDesc", 1);
  form_->Click("btnAddNexus");
  form_->Click("btnSave");
  EXPECT_EQ(last_box(), "\r\nState Nexus added.");
  // The save gives Colorado a record although it was not changed, and its blanks go to the file as
  // "00".
  EXPECT_EQ(StoredCode("06"), "00");
  EXPECT_EQ(StoredCode("01"), "01");
}

// The blank code of a state without a record does not count as nexus, nor does "00". One stored
// code such as Canada's "01" is enough to enable both the button and the menu entry.
TEST_F(StateNexusTest, DeleteIsOfferedOnlyWhenAStoredStateHasNexus) {
  struct Case {
    const char* what;
    std::vector<taxdata::stnexus> stored;
    bool delete_enabled;
  };
  const Case cases[] = {
      {"every state stored without nexus, one without a record",
       {StateNexus("ACME", "01", "00"), StateNexus("ACME", "05", "00"), StateNexus("ACME", "52", "00"),
        StateNexus("ACME", "53", "00")},
       false},
      {"no state has a record", {}, false},
      {"one state with nexus among states without a record", {StateNexus("ACME", "52", "01")}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store_.state_nexus = c.stored;
    Loaded();
    OpenStatePage();
    ASSERT_EQ(form_->iCurrentScreen, kPageStateNexus) << last_box();
    EXPECT_EQ(control("btnDelete").enabled, c.delete_enabled);
    EXPECT_EQ(control("FilesubmnuDelete").enabled, c.delete_enabled);
  }
}

TEST_F(StateNexusTest, DeleteResetsEveryStoredStateAndTheTableWithNoRowInHand) {
  store_.state_nexus.erase(store_.state_nexus.begin() + 4);  // no record for "53"
  // Two records belong to California at the company's own location, one to the location EAST and
  // one to the company BETA. The reset may take the first two, which leaves 2.
  store_.local_nexus = {LocalNexus("ACME", "05", '2', "KERN"), LocalNexus("ACME", "05", '3', "OAKLAND"),
                        LocalNexus("ACME", "05", '2', "KERN", "EAST"), LocalNexus("BETA", "05", '2', "KERN")};
  OpenStatePage();
  Answer({platform::IDCANCEL});
  form_->Click("btnDelete");
  EXPECT_EQ(StoredCode("05"), "04");
  Answer({platform::IDOK});
  form_->Click("btnDelete");
  EXPECT_EQ(last_box(), "State nexus records deleted.");
  for (const char* code : {"01", "05", "06", "52"}) EXPECT_EQ(StoredCode(code), "00") << code;
  EXPECT_EQ(StoredCode("53"), "none");  // a state without a record gets none
  EXPECT_EQ(store_.state_nexus.size(), 4u);
  EXPECT_EQ(store_.local_nexus.size(), 2u);  // only HQ's California records went
  EXPECT_EQ(form_->iSelStateIndex, -1);
  // The table in memory is reset as well, including "53", which has no record in the store.
  for (const StateNexusEntry& row : form_->arrStateNexus) EXPECT_EQ(row.NexusCode, "00");
  EXPECT_EQ(RowDetail(1), "");
  EXPECT_FALSE(control("btnDelete").enabled);
  EXPECT_FALSE(control("btnSave").enabled);
  // A later save writes the reset codes, never the old ones.
  form_->ClickRow("lblDStates", 2);
  // Remove writes all rows of the table. Had the reset changed the store alone, this click would
  // put California's old "04" back.
  form_->Click("btnRemoveNexus");
  EXPECT_EQ(StoredCode("05"), "00");
  EXPECT_EQ(state().NexusFilesUpdated, 1);
}

TEST_F(StateNexusTest, AFailedResetStopsAtTheFailureAndSaysWhy) {
  OpenStatePage();
  // The failure comes at the update itself, after the store was opened, so the command must still
  // close it. The table keeps "04", because it is reset only once the store has been.
  store_.fail_state_update = true;
  form_->Click("btnDelete");
  EXPECT_EQ(last_box(), "Error updating state nexus file:\r\n*** Error updating npstnex");
  EXPECT_EQ(store_.opens, store_.closes);
  EXPECT_EQ(form_->arrStateNexus[1].NexusCode, "04");
}

}  // namespace
}  // namespace nexus::testing
