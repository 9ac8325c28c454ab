// Checking a section, saving a profile, and New and Exit with unsaved changes.
#include <cstring>

#include "nexus/profile_fields.h"
#include "nexus_fixture.h"

namespace nexus::testing {
namespace {

// Drives the profile form through its controls against a fake store and checks what is validated,
// written and left on screen. ShowRecord puts a stored profile on screen and EnterNew types a new
// one; the tests then click Save, New or Exit and read the outcome from the message boxes, the
// shared state and the store's records. The section checks go round the buttons: they set
// giVerifySection, call ValidateSection and read ErrorMessage. Replies to questions have to be
// queued with Answer before the click that asks them.
class SaveTest : public NexusTest {
 protected:
  SaveTest() { Loaded(); }

  // A new company entered through the screen, every section then counted as verified.
  void EnterNew(const char* company, const char* location, bool master) {
    // With edits pending, New first asks whether to save them, and the queued No discards them.
    // FailedWritesKeepTheRecordAndTheEdits depends on this, since each of its failed saves leaves
    // RecordChanged true.
    if (state().RecordChanged) Answer({platform::IDNO});
    form_->Click("btnNew");
    form_->Edit("tbxCompID", company);
    form_->Edit("tbxBusLocID", location);
    if (master) form_->SetValue("tbtnCompMaster", 1);
    form_->Choose("cbxCompStates", 1);  // California
    form_->Edit("tbxCompCity", "OAKLAND");
    form_->Edit("tbxCompZipCode", "94601");
    // Has to come last: editing the location or choosing a state clears this flag again, and Save
    // then stops at the unverified message.
    state().gbCompVerified = true;
  }
  // Applies after failures as well as after successes, because an aborted save must still close
  // what it opened.
  void ExpectClosed() { EXPECT_EQ(store_.opens, store_.closes); }
};

// One row makes one change to a valid profile. The change is a plain function pointer, so the
// lambdas in the table can not capture anything.
struct CompanyCheck {
  const char* name;
  void (*change)(taxdata::merchant_profile&);
  const char* message;  // null: passes
  // Control that must receive the focus on refusal. It is not compared for rows that pass, so
  // those leave it empty.
  const char* focus;
};

// The DEFAULT rows mark the edges of the reserved name: a leading blank does not hide it, while
// the longer DEFAULTS and the lower-case spelling are ordinary locations.
const CompanyCheck kCompanyChecks[] = {
    {"master neither", [](taxdata::merchant_profile& p) { p.master_flag = ' '; },
     "Company master indicator must be Yes or No.", "tbtnCompMaster"},
    {"company blank", [](taxdata::merchant_profile& p) { FieldOf(p.company_id).Set(""); },
     "Company ID can not be blank.", "tbxCompID"},
    {"location blank", [](taxdata::merchant_profile& p) { FieldOf(p.business_location).Set(""); },
     "Business location can not be blank.", "tbxBusLocID"},
    {"DEFAULT", [](taxdata::merchant_profile& p) { FieldOf(p.business_location).Set("DEFAULT"); },
     "DEFAULT is a reserved LEVRANT Business location ID.\r\nSelect a different Business location.", "tbxBusLocID"},
    {"blank DEFAULT", [](taxdata::merchant_profile& p) { FieldOf(p.business_location).Set(" DEFAULT"); },
     "DEFAULT is a reserved LEVRANT Business location ID.\r\nSelect a different Business location.", "tbxBusLocID"},
    {"DEFAULTS", [](taxdata::merchant_profile& p) { FieldOf(p.business_location).Set("DEFAULTS"); }, nullptr, ""},
    {"lower default", [](taxdata::merchant_profile& p) { FieldOf(p.business_location).Set("default"); }, nullptr,
     ""},
    {"state blank", [](taxdata::merchant_profile& p) { FieldOf(p.state).Set(""); },
     "Company state code can not be blank.", "cbxCompStates"},
    {"no city nor ZIP",
     [](taxdata::merchant_profile& p) {
       // Both fields go blank because the message asks for one or the other; a profile that kept
       // one of them would not show the rule.
       FieldOf(p.city).Set("");
       FieldOf(p.zip_code).Set("");
     },
     "City name and/or Zip Code are required for calling Postiva.", "tbxCompCity"},
    {"state 53 needs neither",
     [](taxdata::merchant_profile& p) {
       // The same two blanks pass under state 53, so the city and ZIP rule depends on the state
       // code.
       FieldOf(p.state).Set("53");
       FieldOf(p.city).Set("");
       FieldOf(p.zip_code).Set("");
     },
     nullptr, ""},
    {"audit without name", [](taxdata::merchant_profile& p) { FieldOf(p.audit_file_name).Set(""); },
     "Audit file name is required when audit file option is selected.", "tbxAuditFile"},
};

TEST_F(SaveTest, CompanyChecksInTheirOrder) {
  ShowRecord(Profile("ACME", "HQ"));
  // A copy, not a reference: restoring it at the top of each pass keeps one row's change out of
  // the next row.
  const taxdata::merchant_profile shown = state().gCurrentProfile;
  for (const CompanyCheck& check : kCompanyChecks) {
    state().gCurrentProfile = shown;
    check.change(state().gCurrentProfile);
    // Drops a focus left over from the previous row, so that the one read below was set by this
    // validation.
    form_->TakeFocus();
    // ValidateSection takes no argument; this number tells it which section to check.
    state().giVerifySection = kSectionCompany;
    const shell::Status result = form_->ValidateSection();
    if (check.message) {
      EXPECT_EQ(result, shell::kFailure) << check.name;
      EXPECT_EQ(state().ErrorMessage, check.message) << check.name;
      EXPECT_EQ(form_->TakeFocus(), check.focus) << check.name;
      EXPECT_EQ(form_->iMsgStyle, 16) << check.name;
    } else {
      EXPECT_EQ(result, shell::kSuccess) << check.name << ": " << state().ErrorMessage;
    }
  }
}

// The two refusals follow different rules. ACME WEST fails as a second master although its
// location is free, and ACME HQ fails as a non-master because the location is taken. BETA EAST
// collides with neither.
TEST_F(SaveTest, DuplicateChecksOfANewRecord) {
  store_.profiles = {Profile("ACME", "HQ", 'Y'), Profile("BETA", "HQ", 'Y')};
  // N differs from the Y that GAMMA keeps at the end, so a value taken over from the master can be
  // told from the profile's own.
  store_.profiles[1].tax_all_states = 'N';
  struct Case {
    const char* company;
    const char* location;
    char master;
    const char* message;
  } cases[] = {
      {"ACME", "WEST", 'Y', "This company master record already exists !"},
      {"ACME", "HQ", 'N', "This business location already exists for this company master !"},
      {"BETA", "EAST", 'N', nullptr},
  };
  // The rules concern new records, so New comes first. A record already on screen does not collide
  // with itself: in the table above, ACME HQ under state 53 passes.
  form_->Click("btnNew");
  for (const Case& c : cases) {
    // A reference into the shared state: assigning to p replaces the record being validated, and
    // reading p afterwards shows what the validation changed in it.
    taxdata::merchant_profile& p = state().gCurrentProfile;
    p = Profile(c.company, c.location, c.master);
    form_->Choose("cbxCompStates", 1);
    state().gCurrentProfile.state[0] = '0';
    state().gCurrentProfile.state[1] = '5';
    state().giVerifySection = kSectionCompany;
    const shell::Status result = form_->ValidateSection();
    if (c.message) {
      EXPECT_EQ(result, shell::kFailure) << c.company << c.location;
      EXPECT_EQ(state().ErrorMessage, c.message);
    } else {
      EXPECT_EQ(result, shell::kSuccess) << state().ErrorMessage;
      EXPECT_EQ(p.tax_all_states, 'N');  // from the company's master
    }
    ExpectClosed();
  }
  state().gCurrentProfile = Profile("GAMMA", "EAST", 'N');
  EXPECT_EQ(form_->ValidateSection(), shell::kSuccess);
  EXPECT_EQ(state().gCurrentProfile.tax_all_states, 'Y');  // no master to follow
}

// The state is asked for first, then city or ZIP. Each step supplies just what the last message
// wanted, and a ZIP Code without a city is enough to pass.
TEST_F(SaveTest, AddressSectionChecks) {
  ShowRecord(Profile("ACME", "HQ"));
  state().giVerifySection = kSectionOrigin;
  EXPECT_EQ(form_->ValidateSection(), shell::kFailure);
  EXPECT_EQ(state().ErrorMessage, "Statecode required for verifying POO address.");
  EXPECT_EQ(form_->TakeFocus(), "tbxcbxPOOStates");
  form_->Choose("cbxPOOStates", 2);
  EXPECT_EQ(form_->ValidateSection(), shell::kFailure);
  EXPECT_EQ(state().ErrorMessage, "City and/or ZIP Code required for verifying POO address.");
  form_->Edit("tbxPOOZipCode", "80202");
  EXPECT_EQ(form_->ValidateSection(), shell::kSuccess) << state().ErrorMessage;
}

// Save collects the unverified sections into one message instead of stopping at the first. With
// all four flags off, the four names follow each other on one line.
TEST_F(SaveTest, UnverifiedSectionsAreNamed) {
  ShowRecord(Profile("ACME", "HQ"));
  struct Case {
    bool company, sf, poo, poa;
    const char* text;
  } cases[] = {
      {true, false, true, true, "Data not verified.\r\nShip from data \r\n"},
      {false, false, false, false, "Data not verified.\r\nCompany data Ship from data POO data POA data "},
      {false, true, true, false, "Data not verified.\r\nCompany data POA data "},
  };
  for (const Case& c : cases) {
    state().gbCompVerified = c.company;
    state().gbSFVerified = c.sf;
    state().gbPOOVerified = c.poo;
    state().gbPOAVerified = c.poa;
    form_->Click("btnSave");
    EXPECT_EQ(last_box(), c.text);
  }
  // The count is still the search's own after three refused saves, so verification is checked
  // before the store is opened.
  EXPECT_EQ(store_.opens, 2);  // only the search's list and read
}

// The flags pattern is something no edit in this test touches. It must come back unchanged, so the
// save has to write the record as it was read with the edits laid over it, not one rebuilt from
// the screen.
TEST_F(SaveTest, AnUpdateWritesTheWholeRecordItsOtherWritersFlagsIncluded) {
  taxdata::merchant_profile stored = Profile("ACME", "HQ");
  FieldOf(stored.flags).Set("YNYNYNYNYN");
  ShowRecord(stored);
  form_->Edit("tbxBusDivision", "WHOLESALE");
  EXPECT_TRUE(control("btnSave").enabled);  // a plain edit keeps the verification
  form_->Click("btnSave");
  EXPECT_EQ(last_box(), "Company profile record saved.");
  ASSERT_EQ(store_.profiles.size(), 1u);
  // Fixed-width text: the 9 letters of WHOLESALE are followed by 11 blanks to fill 20 characters.
  // The length is passed explicitly instead of relying on a terminator.
  EXPECT_EQ(std::string(store_.profiles[0].division, 20), "WHOLESALE           ");
  EXPECT_EQ(std::string(store_.profiles[0].flags, 10), "YNYNYNYNYN");
  EXPECT_EQ(state().NexusFilesUpdated, 1);
  EXPECT_FALSE(state().RecordChanged);
  EXPECT_EQ(form_->iScreenMode, kModeShown);
  ExpectClosed();
}

// Saving under a changed location adds ACME NORTH beside ACME HQ and leaves the old record in
// place, hence two profiles. The key flag is cleared once the save succeeds.
TEST_F(SaveTest, AChangedKeyIsStoredAsANewRecord) {
  ShowRecord(Profile("ACME", "HQ", 'N'));
  form_->Edit("tbxBusLocID", "NORTH");
  EXPECT_TRUE(form_->bKeyChanged);
  EXPECT_FALSE(state().gbCompVerified);
  // The key edit withdrew the verification, so it is granted again by hand; otherwise Save would
  // only name the company section as unverified.
  state().gbCompVerified = true;
  form_->Click("btnSave");
  EXPECT_EQ(last_box(), "Company profile record saved.");
  ASSERT_EQ(store_.profiles.size(), 2u);
  EXPECT_FALSE(form_->bKeyChanged);
  ExpectClosed();
}

// Saving a new master writes more than the profile: it also adds one state nexus row for each
// state table entry, in table order, under the new company ID.
TEST_F(SaveTest, ANewMasterStartsWithNoNexusInEveryState) {
  EnterNew("NEWCO", "HQ", true);
  form_->Click("btnSave");
  EXPECT_EQ(last_box(), "Company profile record saved.") << last_box();
  ASSERT_EQ(store_.profiles.size(), 1u);
  const taxdata::merchant_profile& added = store_.profiles[0];
  EXPECT_EQ(added.master_flag, 'Y');
  EXPECT_EQ(std::string(added.state, 2), "05");
  EXPECT_EQ(added.use_audit_file, 'Y');  // a new record's default
  EXPECT_EQ(std::string(added.audit_file_name, 8), "taxaudit");
  // Stops the test on a different count, because the loop below uses one index for both lists and
  // could run past the end of the state table.
  ASSERT_EQ(store_.state_nexus.size(), state().StateTable.size());
  for (std::size_t i = 0; i < store_.state_nexus.size(); ++i) {
    EXPECT_EQ(std::string(store_.state_nexus[i].nexus_type, 2), "00");
    EXPECT_EQ(std::string(store_.state_nexus[i].state, 2), state().StateTable[i].NumCode.str());
    EXPECT_EQ(std::string(store_.state_nexus[i].company_id, 5), "NEWCO");
  }
  EXPECT_EQ(form_->iScreenMode, kModeShown);
  ExpectClosed();
}

// Turning Tax All States off makes the save ask about adding nexus. Answering No does not abandon
// the save: the question is the last box but one and the saved message comes after it.
TEST_F(SaveTest, NexusQuestionForANewMasterThatTaxesByNexus) {
  EnterNew("NEWCO", "HQ", true);
  form_->SetValue("tbtnTaxAllStates", 0);
  Answer({platform::IDNO});
  form_->Click("btnSave");
  const auto shown = boxes();
  // With fewer than two boxes the unsigned size() - 2 would wrap round to a huge index.
  ASSERT_GE(shown.size(), 2u);
  EXPECT_EQ(shown[shown.size() - 2].text, "You have chosen to include nexus. \r\nDo you want to add nexus now ?");
  EXPECT_EQ(shown.back().text, "Company profile record saved.");
  EXPECT_EQ(store_.profiles[0].tax_all_states, 'N');
}

// Wherever the save breaks off, the user must be able to try again: the form stays in new mode,
// the edits still count as unsaved and the store is closed.
TEST_F(SaveTest, FailedWritesKeepTheRecordAndTheEdits) {
  struct Case {
    const char* name;
    void (*arm)(FakeStore&);
    const char* text;
  } cases[] = {
      {"open", [](FakeStore& s) { s.fail_open = true; },
       "Unable to open Domica data files: \r\n*** Error opening npcomprf"},
      {"add", [](FakeStore& s) { s.fail_add = true; },
       "Unable to add company profile record: \r\n*** Error adding npcomprf - duplicate key"},
      {"state nexus", [](FakeStore& s) { s.fail_state_nexus_after = 2; },
       "Unable to add state nexus record(s): \r\n*** Error adding npstnex"},
  };
  for (const Case& c : cases) {
    // A fresh store removes the records and the failure switches of the previous row, so NEWCO is
    // new again on each pass.
    store_ = FakeStore();
    EnterNew("NEWCO", "HQ", true);
    // Armed only after the entry is complete, so that the failure meets the save and not the steps
    // leading up to it.
    c.arm(store_);
    form_->Click("btnSave");
    EXPECT_EQ(last_box(), c.text) << c.name;
    EXPECT_EQ(form_->iScreenMode, kModeNew) << c.name;
    EXPECT_TRUE(state().RecordChanged) << c.name;
    EXPECT_EQ(store_.opens, store_.closes) << c.name;
    store_.fail_open = false;
  }
}

// One edit goes through three failing saves in a row: the update is refused, the record has
// vanished, and the close fails. The last differs from the others in that the record has already
// been written when the error appears.
TEST_F(SaveTest, UpdateFailures) {
  ShowRecord(Profile("ACME", "HQ"));
  form_->Edit("tbxCostCenter", "C1");
  store_.fail_update = true;
  form_->Click("btnSave");
  EXPECT_EQ(last_box(), "Unable to update company record:\r\n*** Error updating npcomprf");
  store_.fail_update = false;
  store_.profiles.clear();
  form_->Click("btnSave");
  // Compares the 41 characters up to and including the colon and leaves the detail after it open.
  EXPECT_EQ(last_box().substr(0, 41), "Unable to find company record for update:");
  // This copy has no cost center C1, so finding C1 afterwards proves that this last save wrote it.
  store_.profiles = {Profile("ACME", "HQ")};
  store_.fail_close = true;
  form_->Click("btnSave");
  EXPECT_EQ(last_box(), "Unable to close Domica data files: \r\n*** Error closing npcomprf");
  EXPECT_EQ(std::string(store_.profiles[0].cost_center, 2), "C1");  // stored all the same
}

// Yes with a failing save and Cancel both keep the form open; No leaves without saving. The state
// table is emptied only by the exit that goes through, so it also shows that a refused exit has
// not begun to tear down the state.
TEST_F(SaveTest, ExitWithAFailedSaveStaysOpen) {
  ShowRecord(Profile("ACME", "HQ"));
  form_->Edit("tbxCostCenter", "C1");
  // Stays on for the whole test, so the final exit works because nothing is saved, not because the
  // save recovered.
  store_.fail_update = true;
  Answer({platform::IDYES});
  form_->Click("btnExit");
  EXPECT_FALSE(form_->close_requested());
  EXPECT_FALSE(state().StateTable.empty());
  Answer({platform::IDCANCEL});
  form_->Click("btnExit");
  EXPECT_FALSE(form_->close_requested());
  Answer({platform::IDNO});
  form_->Click("btnExit");
  EXPECT_TRUE(form_->close_requested());
  EXPECT_TRUE(state().StateTable.empty());
}

// Counterpart of the failing case: when the store accepts the update, the same Yes both writes C1
// and closes the form.
TEST_F(SaveTest, ExitAfterASuccessfulSaveCloses) {
  ShowRecord(Profile("ACME", "HQ"));
  form_->Edit("tbxCostCenter", "C1");
  Answer({platform::IDYES});
  form_->Click("btnExit");
  EXPECT_TRUE(form_->close_requested());
  EXPECT_EQ(std::string(store_.profiles[0].cost_center, 2), "C1");
}

// QueryUnload returns whether the form may go. Yes here means staying on the form, unlike the Exit
// button, where Yes saves and then closes.
TEST_F(SaveTest, CloseBoxAsksAndYesStays) {
  ShowRecord(Profile("ACME", "HQ"));
  EXPECT_TRUE(form_->QueryUnload(false));  // nothing changed
  form_->Edit("tbxCostCenter", "C1");
  // The replies are used in order: Yes by the first call below, No by the second. None is queued
  // for the call with true.
  Answer({platform::IDYES, platform::IDNO});
  EXPECT_FALSE(form_->QueryUnload(false));
  EXPECT_EQ(boxes().back().style, 36u);
  EXPECT_TRUE(form_->QueryUnload(false));
  EXPECT_TRUE(form_->QueryUnload(true));
}

// Answering Yes may clear the screen only after a save that worked. An unverified section and then
// a refused update each leave ACME on screen; No drops the edit and opens the blank record.
TEST_F(SaveTest, NewWithChangesStaysWhenTheSaveCannotHappen) {
  ShowRecord(Profile("ACME", "HQ"));
  form_->Edit("tbxCostCenter", "C1");
  state().gbSFVerified = false;
  Answer({platform::IDYES});
  form_->Click("btnNew");
  EXPECT_EQ(last_box(), "Data not verified.\r\nShip from data \r\n");
  EXPECT_EQ(control("tbxCompID").text, "ACME");
  EXPECT_EQ(form_->iScreenMode, kModeShown);

  // Lets the second attempt get past the verification check, so that it reaches the store and
  // fails there.
  state().gbSFVerified = true;
  store_.fail_update = true;
  Answer({platform::IDYES});
  form_->Click("btnNew");
  EXPECT_EQ(last_box(), "Unable to update company record:\r\n*** Error updating npcomprf");
  EXPECT_EQ(control("tbxCompID").text, "ACME");

  Answer({platform::IDNO});
  form_->Click("btnNew");
  EXPECT_EQ(form_->iScreenMode, kModeNew);
  EXPECT_EQ(control("tbxCompID").text, "");
  EXPECT_EQ(form_->TakeFocus(), "tbxCompID");
  EXPECT_TRUE(control("btnCancelNew").visible);
}

// No keeps the new record open; Yes empties it and returns to idle. The New menu item takes the
// same cancelling path as the button while a new record is being entered.
TEST_F(SaveTest, CancelNewAsksFirst) {
  form_->Click("btnNew");
  form_->Edit("tbxCompID", "X");
  Answer({platform::IDNO});
  form_->Click("btnCancelNew");
  EXPECT_EQ(form_->iScreenMode, kModeNew);
  Answer({platform::IDYES});
  form_->Click("FilesubmnuNew");  // reads "&Cancel" in mode 1
  EXPECT_EQ(form_->iScreenMode, kModeIdle);
  EXPECT_FALSE(state().RecordChanged);
  EXPECT_TRUE(FieldOf(state().gCurrentProfile.company_id).Blank());
}

// The six characters of K1A0B1 do not fit the five-character ZIP field, so the last one goes to
// geo_code as "1 ". The province takes over the city and county code fields, which moves the real
// city to county_name.
TEST_F(SaveTest, ACanadianAddressIsStoredByItsParts) {
  EnterNew("MAPLE", "HQ", true);
  form_->Choose("cbxSFStates", 3);  // Canada
  EXPECT_EQ(control("lblSFZipCode").caption, "Postal Code");
  form_->Choose("cbxSFProvinces", 2);  // Ontario
  form_->Edit("tbxSFZipCode", "K1A0B1");
  form_->Edit("tbxSFCity", "OTTAWA");  // disabled on screen; the record rule still holds
  const taxdata::AddressGroup& sf = state().gCurrentProfile.ship_from;
  EXPECT_EQ(std::string(sf.state, 2), "52");
  EXPECT_EQ(std::string(sf.zip_code, 5), "K1A0B");
  EXPECT_EQ(std::string(sf.geo_code, 2), "1 ");
  EXPECT_EQ(std::string(sf.city, 7), "Ontario");
  EXPECT_EQ(std::string(sf.county_code, 3), "ON ");
  EXPECT_EQ(std::string(sf.county_name, 6), "OTTAWA");
  // Marked by hand, because Save refuses while a section is unverified.
  state().gbSFVerified = true;
  form_->Click("btnSave");
  EXPECT_EQ(last_box(), "Company profile record saved.");
  EXPECT_EQ(std::string(store_.profiles[0].ship_from.zip_code, 5), "K1A0B");
}

}  // namespace
}  // namespace nexus::testing
