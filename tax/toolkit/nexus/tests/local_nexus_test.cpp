// The local nexus page over the fake store: the lists loaded from txnexadm and the file, marks,
// Add and Remove, sorting, scroll maxima, Save and Delete; and the moves between the pages with
// their save prompts.
#include "nexus_pages_fixture.h"

namespace nexus::testing {
namespace {

class LocalNexusTest : public NexusPagesTest {
 protected:
  // Only the first two records, KERN and OAKLAND, belong to ACME, state 05 and location HQ, the
  // key the page works on. Each of the other three differs in one part, location, state or
  // company, and must survive whatever the page saves or deletes.
  LocalNexusTest() {
    store_.local_nexus = {LocalNexus("ACME", "05", '2', "KERN"), LocalNexus("ACME", "05", '3', "OAKLAND"),
                          LocalNexus("ACME", "05", '2', "ALAMEDA", "EAST"), LocalNexus("ACME", "06", '2', "DENVER"),
                          LocalNexus("BETA", "05", '2', "KERN")};
  }
  // Returns the rows on view and not the whole list, so a list longer than its page must be
  // scrolled to see the rest. An entry with blank text still counts, and comes back as an empty
  // string.
  std::vector<std::string> Shown(const char* list) {
    std::vector<std::string> names;
    for (const shell::PagedRow& row : form_->Rows(list)->rows()) {
      if (!row.empty()) names.emplace_back(Trimmed(row.text));
    }
    return names;
  }
  // Reads the store directly, past the form, for ACME, state 05 and location HQ. Level '2' gives
  // counties and '3' cities. Duplicates are kept, so a record written twice shows up twice.
  std::vector<std::string> Stored(char kind) {
    std::vector<std::string> names;
    for (const taxdata::loclnexus& r : store_.local_nexus) {
      if (std::string(r.company_id, 4) == "ACME" && std::string(r.state, 2) == "05" && r.level == kind &&
          std::string(r.business_location, 2) == "HQ")
        names.push_back(Name(r));
    }
    // Sorted so that the tests do not depend on the order in which records were added.
    std::sort(names.begin(), names.end());
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(LocalNexusTest, TheLocalNexusCommandLoadsTheFourLists) {
  OpenLocalPage(1);  // California
  ASSERT_EQ(form_->iCurrentScreen, kPageLocalNexus) << last_box();
  EXPECT_EQ(form_->iHelpContext, 30);
  EXPECT_TRUE(control("fraLocalNexus").visible);
  EXPECT_FALSE(control("fraStateNexus").visible);
  // The available lists keep the order of the description file, and KERN stays in this one
  // although it is already chosen.
  EXPECT_EQ(Shown("lblSelectCounties"), (Names{"ALAMEDA", "SAN DIEGO", "KERN"}));
  EXPECT_EQ(Shown("lblSelectCities"), (Names{"OAKLAND", "BERKELEY"}));
  // The EAST, DENVER and BETA records are absent, which shows the load matching location, state
  // and company.
  EXPECT_EQ(Shown("lblSelectedCounties"), (Names{"KERN"}));
  EXPECT_EQ(Shown("lblSelectedCities"), (Names{"OAKLAND"}));
  EXPECT_EQ(RowText("lblSelectedCounties", 0).size(), 26u);  // the stored name, blank-padded
  EXPECT_EQ(control("lblDCurState").caption.substr(0, 10), "California");
  EXPECT_EQ(control("lblDNexusDesc").caption, "Local nexus by county and city");
  EXPECT_EQ(control("lblDCurCompID").caption, "ACME                ");
  EXPECT_EQ(control("lblCurState").caption, "State for Nexus:");
  EXPECT_TRUE(control("lblCountiesAvail").visible);
  EXPECT_TRUE(control("btnDelete").enabled);
  EXPECT_FALSE(control("btnSave").enabled);
  EXPECT_FALSE(control("btnAddCounties").enabled);
  // The load must close the store each time it opens it, even though the page stays up.
  EXPECT_EQ(store_.opens, store_.closes);
}

TEST_F(LocalNexusTest, CanadaListsProvincesUnderItsOwnHeadings) {
  // Replaced before the page opens, since the state list is read from the store then; row 3
  // becomes Canada.
  store_.state_nexus[3] = StateNexus("ACME", "52", "05");
  OpenLocalPage(3);
  ASSERT_EQ(form_->iCurrentScreen, kPageLocalNexus) << last_box();
  EXPECT_EQ(control("lblLocalCities").caption, "Local Provinces");
  EXPECT_EQ(control("lblCurState").caption, "Country for Nexus:");
  EXPECT_EQ(control("lblCitiesAvailable").caption, "Available Provinces");
  EXPECT_EQ(control("lblCitiesSelected").caption, "Selected Provinces");
  for (const char* heading : {"lblLocalCounties", "lblCountiesAvail", "lblCountiesSelected"})
    EXPECT_FALSE(control(heading).visible) << heading;
  EXPECT_EQ(Shown("lblSelectCities"), (Names{"Ontario", "Quebec"}));
  EXPECT_EQ(Shown("lblSelectCounties"), Names{""});  // one empty entry
  EXPECT_EQ(form_->Bar("vscrlSelectCounties")->large_change, 1);
  // A single entry fits the page, so there is nowhere to scroll.
  EXPECT_EQ(form_->Bar("vscrlSelectCounties")->maximum, 0);
}

TEST_F(LocalNexusTest, TheLocalNexusCommandNeedsExactlyOneMarkedState) {
  // No mark and two marks are both refused, each with its own message, because the page works on a
  // single state's records.
  struct Case {
    std::vector<int> rows;
    const char* message;
  } cases[] = {{{}, "No state was selected."}, {{1, 2}, "Local nexus can be set only one state at a time."}};
  for (const Case& c : cases) {
    OpenStatePageClicking(c.rows);
    form_->Click("btnLocalNexus");
    EXPECT_EQ(last_box(), c.message);
    EXPECT_EQ(form_->iCurrentScreen, kPageStateNexus);
    // The help context is already 30 even though the page did not change, so it cannot be used to
    // tell which page is showing.
    EXPECT_EQ(form_->iHelpContext, 30);
  }
}

TEST_F(LocalNexusTest, AFailedLoadKeepsTheStatePageAndItsPageCode) {
  OpenStatePage();
  form_->ClickRow("lblDStates", 1);
  // Removed only after the state page is open, so that the failure falls on the click and not on
  // an earlier load.
  std::remove((qltin_ + "/txnexadm").c_str());
  form_->Click("btnLocalNexus");
  EXPECT_EQ(last_box(), "Local admin description file " + qltin_ + "/txnexadm not found.");
  EXPECT_EQ(form_->iCurrentScreen, kPageStateNexus);
  EXPECT_TRUE(control("fraStateNexus").visible);
}

TEST_F(LocalNexusTest, RowClicksMarkEntriesAndButtonsFollowTheCounts) {
  OpenLocalPage(1);
  form_->ClickRow("lblSelectCities", 0);
  form_->ClickRow("lblSelectCities", 1);
  EXPECT_EQ(form_->iMarkedAvailCities, 2);
  EXPECT_TRUE(control("btnAddCities").enabled);
  EXPECT_EQ(form_->Rows("lblSelectCities")->row(1).colours, shell::kMarkedRow);
  // A second click takes the mark off again, and the count has to come back to 0 for the button to
  // be disabled.
  form_->ClickRow("lblSelectCities", 0);
  form_->ClickRow("lblSelectCities", 1);
  EXPECT_EQ(form_->iMarkedAvailCities, 0);
  EXPECT_FALSE(control("btnAddCities").enabled);
  form_->ClickRow("lblSelectCities", 5);  // an empty row
  EXPECT_EQ(form_->iMarkedAvailCities, 0);
  form_->ClickRow("lblSelectedCounties", 0);
  EXPECT_EQ(form_->iMarkedSelCounties, 1);
  EXPECT_TRUE(control("btnRemoveCounties").enabled);
  // Row 3 is empty, as KERN is the only chosen county, so the count must stay at 1.
  form_->ClickRow("lblSelectedCounties", 3);
  EXPECT_EQ(form_->iMarkedSelCounties, 1);
}

// A double-click moves its row (with the others marked) whatever its clicks left of the mark.
TEST_F(LocalNexusTest, ADoubleClickActsAsTheListsButton) {
  struct Case {
    const char* name;
    int clicks_before;  // clicks on the row that came with the double-click
    int row;
    Names chosen;
  } cases[] = {
      {"marked by its click", 1, 1, {"KERN", "SAN DIEGO"}},
      {"unmarked again by a second click", 2, 1, {"KERN", "SAN DIEGO"}},
      {"alone", 0, 0, {"ALAMEDA", "KERN"}},
      {"an empty row", 0, 6, {"KERN"}},
  };
  for (const Case& c : cases) {
    // A fresh form for each case keeps marks and moved rows from the case before out of the next
    // one.
    Loaded();
    OpenLocalPage(1);
    // Recreates the clicks that arrive ahead of a double-click. One leaves SAN DIEGO marked and
    // two leave it unmarked, yet it must move in both cases.
    for (int i = 0; i < c.clicks_before; ++i) form_->ClickRow("lblSelectCounties", c.row);
    form_->DoubleClickRow("lblSelectCounties", c.row);
    EXPECT_EQ(Shown("lblSelectedCounties"), c.chosen) << c.name;
    // KERN is chosen from the start, so more than one name means that a row moved. A double-click
    // on an empty row must not raise the flag.
    EXPECT_EQ(state().RecordChanged, c.chosen.size() > 1) << c.name;
  }
}

TEST_F(LocalNexusTest, AddSortsByNameAndReportsOneAlreadyAdded) {
  OpenLocalPage(1);
  for (int row : {0, 1, 2}) form_->ClickRow("lblSelectCounties", row);  // ALAMEDA, SAN DIEGO, KERN
  // One Add takes all marked rows. KERN is refused as a duplicate, but the other two still go
  // through.
  form_->Click("btnAddCounties");
  EXPECT_EQ(last_box(), "KERN has already been added.");
  EXPECT_EQ(Shown("lblSelectedCounties"), (Names{"ALAMEDA", "KERN", "SAN DIEGO"}));
  EXPECT_EQ(form_->Rows("lblSelectCounties")->row(0).colours, shell::kUnmarkedRow);
  // The marks are cleared for the refused entry too, so a second Add cannot repeat the message.
  EXPECT_EQ(form_->iMarkedAvailCounties, 0);
  EXPECT_FALSE(control("btnAddCounties").enabled);
  EXPECT_TRUE(state().RecordChanged);
  EXPECT_TRUE(control("btnSave").enabled);
  EXPECT_EQ(store_.local_adds, 0);  // nothing written before Save
}

TEST_F(LocalNexusTest, TheSortComparesTwentySixCharactersByTheirCodes) {
  WriteFile("txnexadm", "00053oak\n00053OAKLAND\n00053OAK PARK\n00053OAK\n00053Oakdale\n");
  store_.local_nexus.clear();
  OpenLocalPage(1);
  for (int row = 0; row < 5; ++row) form_->ClickRow("lblSelectCities", row);
  form_->Click("btnAddCities");
  // A blank (32) sorts before 'L' (76), which puts OAK PARK ahead of OAKLAND. Capitals come before
  // small letters, so Oakdale follows both at its second character, and oak comes last because 'o'
  // (111) is above 'O' (79).
  EXPECT_EQ(Shown("lblSelectedCities"), (Names{"OAK", "OAK PARK", "OAKLAND", "Oakdale", "oak"}));
}

TEST_F(LocalNexusTest, SaveAddsThePresentAndDeletesTheRemovedOnesOnFile) {
  OpenLocalPage(1);
  form_->ClickRow("lblSelectCounties", 0);  // ALAMEDA
  form_->Click("btnAddCounties");
  form_->ClickRow("lblSelectCities", 1);  // BERKELEY, then taken out again before Save
  form_->DoubleClickRow("lblSelectCities", 1);
  ASSERT_EQ(Shown("lblSelectedCities"), (Names{"BERKELEY", "OAKLAND"}));
  // Chosen lists are sorted, so BERKELEY is at row 0 above OAKLAND, and KERN below is at row 1
  // after ALAMEDA.
  form_->ClickRow("lblSelectedCities", 0);
  form_->Click("btnRemoveCities");
  form_->ClickRow("lblSelectedCounties", 1);  // KERN, on file
  form_->DoubleClickRow("lblSelectedCounties", 1);
  EXPECT_EQ(Shown("lblSelectedCounties"), (Names{"ALAMEDA"}));
  // Zeroed so that the value checked after Save can only come from that Save.
  state().NexusFilesUpdated = 0;
  form_->Click("btnSave");
  EXPECT_EQ(last_box(), "\r\nLocal Nexus added.");
  EXPECT_EQ(Stored('2'), (Names{"ALAMEDA"}));
  EXPECT_EQ(Stored('3'), (Names{"OAKLAND"}));
  // Only ALAMEDA is written. OAKLAND is already on file, and BERKELEY was added and removed before
  // the save, so it causes neither an add nor a delete.
  EXPECT_EQ(store_.local_adds, 1);
  EXPECT_EQ(store_.local_deletes, 1);
  // Five records, plus ALAMEDA, less KERN, makes five again.
  EXPECT_EQ(store_.local_nexus.size(), 5u);  // the other location's, state's and company's stay
  EXPECT_EQ(state().NexusFilesUpdated, 1);
  EXPECT_FALSE(state().RecordChanged);
  EXPECT_FALSE(control("btnSave").enabled);
  // Added and saved, then removed: the next Save deletes it.
  form_->ClickRow("lblSelectedCounties", 0);
  form_->Click("btnRemoveCounties");
  form_->Click("btnSave");
  // Names{} is an empty list, unlike Names{""}, which holds one blank entry.
  EXPECT_EQ(Stored('2'), Names{});
}

TEST_F(LocalNexusTest, AFailedSaveKeepsTheListsAndASecondSaveSkipsWhatWasAdded) {
  OpenLocalPage(1);
  form_->ClickRow("lblSelectCounties", 0);
  form_->ClickRow("lblSelectCounties", 1);
  form_->Click("btnAddCounties");
  store_.fail_local_add = true;
  form_->Click("btnSave");
  EXPECT_EQ(last_box(), "Error adding local nexus record:\r\n*** Error adding nplocnex");
  EXPECT_TRUE(state().RecordChanged);
  // A save that fails halfway must still close the store, or the next one would start with it
  // open.
  EXPECT_EQ(store_.opens, store_.closes);
  store_.fail_local_add = false;
  form_->Click("btnSave");
  // Stored keeps duplicates, so each name appearing once shows that KERN, on file before both
  // saves, was not added again.
  EXPECT_EQ(Stored('2'), (Names{"ALAMEDA", "KERN", "SAN DIEGO"}));
}

TEST_F(LocalNexusTest, MaximaCountNineRowsAndTheLastPageShowsTheLastNine) {
  WriteFile("txnexadm", NumberedCounties(25));
  store_.local_nexus.clear();
  OpenLocalPage(1);
  // The maximum is the first entry of the last full page: 25 entries less 9 rows gives 16, which
  // shows entries 16 to 24.
  EXPECT_EQ(form_->Bar("vscrlSelectCounties")->maximum, 16);
  EXPECT_EQ(form_->Bar("vscrlSelectCounties")->large_change, 8);
  form_->Scroll("vscrlSelectCounties", 16);
  EXPECT_EQ(Shown("lblSelectCounties").front(), "COUNTY 16");
  EXPECT_EQ(Shown("lblSelectCounties").back(), "COUNTY 24");
  // A click takes the entry shown; marks survive scrolling.
  form_->ClickRow("lblSelectCounties", 8);
  form_->Scroll("vscrlSelectCounties", 0);
  form_->Scroll("vscrlSelectCounties", 16);
  EXPECT_EQ(form_->Rows("lblSelectCounties")->row(8).colours, shell::kMarkedRow);
  // Marks entries 16 to 23, which with entry 24 makes nine; entry 0, marked after scrolling to the
  // top, is the tenth.
  for (int row = 0; row < 8; ++row) form_->ClickRow("lblSelectCounties", row);
  form_->Scroll("vscrlSelectCounties", 0);
  form_->ClickRow("lblSelectCounties", 0);
  form_->Click("btnAddCounties");
  // Ten entries less nine rows leaves a maximum of 1.
  EXPECT_EQ(form_->Bar("vscrlSelectedCounties")->maximum, 1);  // ten chosen
  // Removing entries from the top keeps the last ones in reach.
  for (int row = 0; row < 5; ++row) form_->ClickRow("lblSelectedCounties", row);
  form_->Click("btnRemoveCounties");
  // Five entries remain and fit on one page, so the maximum drops to 0; a larger value could leave
  // the list scrolled past its entries.
  EXPECT_EQ(form_->Bar("vscrlSelectedCounties")->maximum, 0);
  EXPECT_EQ(Shown("lblSelectedCounties").size(), 5u);
  EXPECT_EQ(Shown("lblSelectedCounties").back(), "COUNTY 24");
}

TEST_F(LocalNexusTest, DeleteRemovesTheStatesRecordsAndEmptiesTheChosenLists) {
  OpenLocalPage(1);
  // Supplies one answer, used up by the first click, which must delete nothing. The second click
  // falls back on the fixture's default reply and goes ahead.
  Answer({platform::IDCANCEL});
  form_->Click("btnDelete");
  EXPECT_EQ(store_.local_nexus.size(), 5u);
  form_->Click("btnDelete");
  EXPECT_EQ(last_box(), "Local nexus records deleted.");
  EXPECT_EQ(Stored('2'), Names{});
  EXPECT_EQ(Stored('3'), Names{});
  // Only KERN and OAKLAND go; the records of the other location, state and company remain.
  EXPECT_EQ(store_.local_nexus.size(), 3u);
  EXPECT_EQ(Shown("lblSelectedCounties"), Names{});
  EXPECT_FALSE(control("btnDelete").enabled);
  // With nothing stored the deletion opens and closes and succeeds.
  EXPECT_EQ(form_->DeleteLocalNexus(), shell::kSuccess);
  EXPECT_EQ(store_.opens, store_.closes);
}

// Leaving a page with unsaved changes: Cancel stays, No leaves unsaved, Yes saves and leaves, and
// a failed save stays with the edits.
TEST_F(LocalNexusTest, LeavingAPageAsksToSaveAndAFailedSaveStays) {
  struct Case {
    const char* name;
    const char* leave;
    int answer;
    bool fail_save;
    int16_t page_after;
    bool saved;
  } cases[] = {
      {"local to state, Cancel", "btnStateNexus", platform::IDCANCEL, false, kPageLocalNexus, false},
      {"local to state, No", "btnStateNexus", platform::IDNO, false, kPageStateNexus, false},
      {"local to state, Yes", "btnStateNexus", platform::IDYES, false, kPageStateNexus, true},
      {"local to state, failed save", "btnStateNexus", platform::IDYES, true, kPageLocalNexus, false},
      {"local to profile, failed save", "btnLocalCompanyProfiles", platform::IDYES, true, kPageLocalNexus, false},
      {"local to profile, Yes", "btnLocalCompanyProfiles", platform::IDYES, false, kPageProfile, true},
  };
  for (const Case& c : cases) {
    Loaded();
    // The store lives on through all the cases while the form is loaded anew, so its counter has
    // to be reset by hand.
    store_.local_adds = 0;
    OpenLocalPage(1);
    form_->ClickRow("lblSelectCounties", 0);
    form_->Click("btnAddCounties");
    // Set after the Add button, which only changes the list on screen; the store's add is first
    // called by the save on leaving.
    store_.fail_local_add = c.fail_save;
    Answer({c.answer});
    form_->Click(c.leave);
    EXPECT_EQ(form_->iCurrentScreen, c.page_after) << c.name;
    EXPECT_EQ(store_.local_adds, c.saved ? 1 : 0) << c.name;
    // Still changed only where the page was kept. Answering No drops the edits, so the flag is
    // cleared without a write.
    EXPECT_EQ(state().RecordChanged, c.page_after == kPageLocalNexus) << c.name;
    if (c.page_after == kPageLocalNexus) {
      // KERN from the file and the unsaved ALAMEDA are both still chosen.
      EXPECT_EQ(Shown("lblSelectedCounties").size(), 2u) << c.name;
    }
    store_.fail_local_add = false;
    // Takes out the ALAMEDA that a Yes case saved, or the next case would find it already chosen
    // and its Add would be refused. The test on 'H' spares the seeded ALAMEDA of location EAST.
    store_.local_nexus.erase(std::remove_if(store_.local_nexus.begin(), store_.local_nexus.end(),
                                            [](const taxdata::loclnexus& r) { return Name(r) == "ALAMEDA" &&
                                                                                     r.business_location[0] == 'H'; }),
                             store_.local_nexus.end());
  }
}

TEST_F(LocalNexusTest, LeavingTheStatePageAsksToSaveAndAFailedSaveStays) {
  struct Case {
    const char* name;
    int answer;
    bool fail_save;
    int16_t page_after;
    int16_t help;
  } cases[] = {
      {"Cancel", platform::IDCANCEL, false, kPageStateNexus, 28},
      {"No", platform::IDNO, false, kPageProfile, 28},
      {"Yes", platform::IDYES, false, kPageProfile, 28},
      {"failed save", platform::IDYES, true, kPageStateNexus, 28},
  };
  for (const Case& c : cases) {
    Loaded();
    OpenStatePage();
    form_->ClickRow("lblDStates", 0);
    // With state row 0 marked, this picks the nexus description to give it; btnAddNexus then
    // changes its code from 00 to 01 in the form alone.
    form_->ClickRow("lblDNexDesc", 1);
    form_->Click("btnAddNexus");
    store_.fail_state_update = c.fail_save;
    Answer({c.answer});
    form_->Click("btnStateCompanyProfiles");
    EXPECT_EQ(form_->iCurrentScreen, c.page_after) << c.name;
    EXPECT_EQ(form_->iHelpContext, c.help) << c.name;
    // The comparison and the && bind before the ?:, so 01 is expected on file only for a Yes whose
    // save worked.
    EXPECT_EQ(StoredCode("01"), c.answer == platform::IDYES && !c.fail_save ? "01" : "00") << c.name;
    if (c.page_after == kPageStateNexus) {
      // After a cancel or a failed save the edit is still in the form's own array, ready to be
      // saved again.
      EXPECT_EQ(form_->arrStateNexus[0].NexusCode, "01") << c.name;
    }
    if (c.page_after == kPageProfile) {
      // Going back to the profile page drops the state list, so it must be read again before it is
      // used.
      EXPECT_TRUE(form_->arrStateNexus.empty()) << c.name;
    }
    store_.fail_state_update = false;
    // Puts the first state back to 00, because a saved 01 would otherwise carry over into the next
    // case.
    store_.state_nexus[0] = StateNexus("ACME", "01", "00");
  }
}

TEST_F(LocalNexusTest, OpeningTheNexusPageWithChangesSavesFirstAndAFailedSaveStays) {
  ShowRecord(master_);
  form_->Edit("tbxCostCenter", "CC-9");
  ASSERT_TRUE(state().RecordChanged);
  // This prompt takes OK or Cancel, with no choice to go on unsaved, unlike the Yes, No and Cancel
  // asked on leaving the nexus pages.
  Answer({platform::IDCANCEL});
  form_->Click("btnNexus");
  EXPECT_EQ(form_->iCurrentScreen, kPageProfile);
  store_.fail_update = true;
  Answer({platform::IDOK});
  form_->Click("btnNexus");
  EXPECT_EQ(form_->iCurrentScreen, kPageProfile);
  EXPECT_TRUE(state().RecordChanged);
  store_.fail_update = false;
  Answer({platform::IDOK});
  form_->Click("btnNexus");
  EXPECT_EQ(form_->iCurrentScreen, kPageStateNexus) << last_box();
  // ReadProfile sorts the store by key 4, so index 0 is the lowest company ID and location, and
  // the check relies on the master record being that one.
  EXPECT_EQ(std::string(store_.profiles[0].cost_center, 4), "CC-9");
}

TEST_F(LocalNexusTest, TheLocalPageWithChangedStatesSavesThemFirst) {
  OpenStatePage();
  form_->ClickRow("lblDStates", 0);
  form_->ClickRow("lblDNexDesc", 1);
  form_->Click("btnAddNexus");
  // Marks a different state from the one just changed, so the save concerns row 0 while the local
  // page opens for row 1.
  form_->ClickRow("lblDStates", 1);
  Answer({platform::IDCANCEL});
  form_->Click("btnLocalNexus");
  EXPECT_EQ(form_->iCurrentScreen, kPageStateNexus);
  // Cancelling must neither change the page nor write the code.
  EXPECT_EQ(StoredCode("01"), "00");
  Answer({platform::IDOK});
  // Row 1 is not clicked again: its mark has to survive the cancelled attempt, or this click would
  // report that no state was selected.
  form_->Click("btnLocalNexus");
  EXPECT_EQ(form_->iCurrentScreen, kPageLocalNexus);
  EXPECT_EQ(StoredCode("01"), "01");
  // Back on the state page the grid is as it was left.
  form_->Click("btnStateNexus");
  EXPECT_EQ(form_->iCurrentScreen, kPageStateNexus);
  EXPECT_EQ(form_->iHelpContext, 29);
  EXPECT_EQ(RowDetail(0), "Nexus in the state");
}

}  // namespace
}  // namespace nexus::testing
