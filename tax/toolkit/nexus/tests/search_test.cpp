// The company profile search: the result lines, the filter, one record shown at once, and the
// database closed on every way out.
#include "nexus/profile_fields.h"
#include "nexus_fixture.h"

namespace nexus::testing {
namespace {

// Checks how the search lists, narrows and opens stored profiles, and that the store ends up
// closed on successes and failures alike. A test fills store_.profiles, clicks btnSearch and reads
// the lines from cbxSearchDisplay. Text in tbxEnterCompID makes btnSearchSelect search again;
// otherwise it opens the chosen line by reading that record from the store once more. A single
// stored record is shown directly, without the list. iScreenMode tells whether the form ended
// idle, searching or showing a profile.
class SearchTest : public NexusTest {
 protected:
  SearchTest() { Loaded(); }
  const std::vector<std::string>& lines() { return control("cbxSearchDisplay").items; }
  // Equal counts show that each open had its close; the flag adds that the store is closed now.
  void ExpectClosed() {
    EXPECT_EQ(store_.opens, store_.closes);
    EXPECT_FALSE(store_.open);
  }
};

// ZZMAIN is the last ACME location, yet its line leads the company because it is the master. The
// grouping by company is kept, with ABLE ahead of ACME.
TEST_F(SearchTest, LinesInFixedColumnsMasterFirst) {
  // The master record sorts after its business locations by key 4.
  store_.profiles = {Profile("ACME", "ZZMAIN", 'Y'), Profile("ACME", "EAST", 'N'), Profile("ACME", "WEST", 'N'),
                     Profile("ABLE", "HQ", 'N', "06"), Profile("ZETA", "HQ", 'Y')};
  form_->Click("btnSearch");
  ASSERT_EQ(lines().size(), 5u) << last_box();
  // The columns start at 0 for the master answer, 5 for the company, 27 for the location, 42 for
  // the state and 54 for the city. OAKLAND has 7 letters, so 19 blanks fill its column to 26 and
  // the line to 80 characters.
  EXPECT_EQ(lines()[0], std::string("No   ABLE                  HQ             Colorado    OAKLAND") + std::string(19, ' '));
  EXPECT_EQ(lines()[1].substr(0, 40), "Yes  ACME                  ZZMAIN       ");
  EXPECT_EQ(lines()[2].substr(0, 40), "No   ACME                  EAST         ");
  EXPECT_EQ(lines()[3].substr(0, 40), "No   ACME                  WEST         ");
  EXPECT_EQ(form_->iScreenMode, kModeSearch);
  EXPECT_TRUE(control("fraDomicaSearch").visible);
  EXPECT_FALSE(control("fraCompProfile").enabled);
  ExpectClosed();
}

// The typed text works as a prefix: AB brings AB1 and AB2 but neither AC, which sorts later, nor
// XAB, which merely contains it.
TEST_F(SearchTest, TypedTextListsFromThatCompanyOnly) {
  store_.profiles = {Profile("AB1", "L1", 'N'), Profile("AB1", "M", 'Y'), Profile("AC", "HQ", 'Y'),
                     Profile("XAB", "HQ", 'Y')};
  // Stored behind XAB and still listed, so a match does not depend on the position in the store.
  store_.profiles.push_back(Profile("AB2", "HQ", 'N'));
  form_->Click("btnSearch");
  form_->Edit("tbxEnterCompID", "AB");
  EXPECT_EQ(control("btnSearchSelect").caption, "&Search");
  // Leaving the box turns the caption back to Select, yet the click that follows must still run
  // the typed search.
  form_->LostFocus("tbxEnterCompID");
  EXPECT_EQ(control("btnSearchSelect").caption, "&Select");
  form_->Click("btnSearchSelect");
  ASSERT_EQ(lines().size(), 3u);
  // AB1 and 19 blanks fill the 22-character company column, so the location starts at 5 + 22 = 27
  // and substr(0, 30) takes its first three characters.
  const std::string gap(19, ' ');
  EXPECT_EQ(lines()[0].substr(0, 30), "Yes  AB1" + gap + "M  ");
  EXPECT_EQ(lines()[1].substr(0, 30), "No   AB1" + gap + "L1 ");
  // A company without a master is listed without one.
  EXPECT_EQ(lines()[2].substr(0, 30), "No   AB2" + gap + "HQ ");
  EXPECT_FALSE(form_->bSearchTyped);
  ExpectClosed();
}

// No state name is found for 99, and the text shown instead is wider than the column, which pushes
// the city to 42 + 29 = 71. For the Canadian record the city field holds the province, so the list
// takes the city from county_name.
TEST_F(SearchTest, UnknownStateNameAndCanadianCityColumns) {
  taxdata::merchant_profile canadian = Profile("MAPLE", "HQ", 'Y', "52");
  FieldOf(canadian.city).Set("Ontario");
  FieldOf(canadian.county_name).Set("OTTAWA");
  store_.profiles = {Profile("ACME", "HQ", 'Y', "99"), canadian};
  form_->Click("btnSearch");
  ASSERT_EQ(lines().size(), 2u);
  EXPECT_EQ(lines()[0].substr(42, 27), "Unable to find state name. ");
  // The city column starts 29 characters after the state column.
  EXPECT_EQ(lines()[0].substr(42 + 29, 7), "OAKLAND");
  EXPECT_EQ(lines()[1].substr(42, 10), "Canada    ");
  EXPECT_EQ(lines()[1].substr(42 + state().MaxStateNameLength + 2, 6), "OTTAWA");
}

// Each failure gives a single box. When the file is empty and the close fails too, the second text
// is appended to the first and the style remains that of the empty-file message.
TEST_F(SearchTest, FailuresShowTheirTextAndLeaveTheFormIdle) {
  struct Case {
    const char* name;
    bool missing, fail_open, fail_close, empty;
    const char* text;
    unsigned style;
  } cases[] = {
      {"empty file", false, false, false, true, "No records exist in the company profile file.", 64},
      {"open fails", false, true, false, false, "Unable to open company profile file:\r\n*** Error opening npcomprf",
       16},
      {"library missing", true, false, false, false, "ERROR:  53 File not found\r\nProbably missing NEXBASE.so", 16},
      {"close fails", false, false, true, true,
       "No records exist in the company profile file.\r\nUnable to close company profile file.\r\n"
       "*** Error closing npcomprf",
       64},
  };
  for (const Case& c : cases) {
    store_ = FakeStore();
    store_.library_missing = c.missing;
    store_.fail_open = c.fail_open;
    store_.fail_close = c.fail_close;
    // The other rows need a record, so that their outcome can not be mistaken for that of an empty
    // file.
    if (!c.empty) store_.profiles = {Profile("ACME", "HQ")};
    // The boxes pile up over the passes, so each row is judged by the growth of one.
    const std::size_t shown = boxes().size();
    form_->Click("btnSearch");
    ASSERT_EQ(boxes().size(), shown + 1) << c.name;
    EXPECT_EQ(last_box(), c.text) << c.name;
    EXPECT_EQ(boxes().back().style, c.style) << c.name;
    EXPECT_EQ(form_->iScreenMode, kModeIdle) << c.name;
    EXPECT_EQ(store_.opens, store_.closes) << c.name;
  }
}

// Filling the controls from a record must not count as editing: the stored N survives,
// RecordChanged stays false and the company section counts as verified.
TEST_F(SearchTest, OneRecordIsShownAtOnceWithItsStoredAuditChoice) {
  taxdata::merchant_profile record = Profile("ACME", "HQ");
  record.use_audit_file = 'N';
  // Gives the ship-from section data while the POO section has none, which is the difference the
  // enabled checks at the end rely on.
  FieldOf(record.ship_from.state).Set("06");
  FieldOf(record.ship_from.city).Set("DENVER");
  ShowRecord(record);
  EXPECT_TRUE(boxes().empty()) << last_box();
  EXPECT_EQ(form_->iScreenMode, kModeShown);
  EXPECT_EQ(control("tbxCompID").text, "ACME");
  // Enabling the company section must not switch the stored "No" to "Yes".
  EXPECT_EQ(control("tbtnUseAuditFile").value, 0);
  EXPECT_EQ(control("tbtnUseAuditFile").caption, "No");
  EXPECT_EQ(state().gCurrentProfile.use_audit_file, 'N');
  EXPECT_FALSE(state().RecordChanged);
  EXPECT_TRUE(state().gbCompVerified);
  EXPECT_TRUE(control("tbxCompID").enabled);
  EXPECT_TRUE(control("tbxSFCity").enabled);
  EXPECT_FALSE(control("tbxPOOCity").enabled);  // an empty section stays disabled
  ExpectClosed();
}

// Cancelling a search goes back to where the form was: idle while no profile has been opened, and
// the shown profile once ZETA is on screen.
TEST_F(SearchTest, SelectWithoutALineAndCancel) {
  store_.profiles = {Profile("ACME", "HQ"), Profile("ZETA", "HQ")};
  form_->Click("btnSearch");
  form_->Click("btnSearchSelect");
  EXPECT_EQ(last_box(), "No item selected !");
  form_->Click("btnCancelSearch");
  EXPECT_EQ(form_->iScreenMode, kModeIdle);
  EXPECT_FALSE(control("fraDomicaSearch").visible);
  EXPECT_TRUE(lines().empty());

  form_->Click("btnSearch");
  form_->Choose("cbxSearchDisplay", 1);
  // Enter on a chosen line opens it as the Select button would. The 0 returned means that the key
  // is used up.
  EXPECT_EQ(form_->KeyPress("cbxSearchDisplay", '\r'), 0);
  EXPECT_EQ(control("tbxCompID").text, "ZETA");
  EXPECT_EQ(form_->iScreenMode, kModeShown);
  EXPECT_TRUE(lines().empty());
  form_->Click("btnSearch");
  form_->Click("btnCancelSearch");
  EXPECT_EQ(form_->iScreenMode, kModeShown);  // a profile is in hand
  ExpectClosed();
}

// Q sorts before ZETA, but no company starts with it, so the search finds nothing. The box is then
// cleared and the full list returns, which spares the user an empty list.
TEST_F(SearchTest, AFailedTypedSearchListsEverythingAgain) {
  store_.profiles = {Profile("ACME", "HQ"), Profile("ZETA", "HQ")};
  form_->Click("btnSearch");
  form_->Edit("tbxEnterCompID", "Q");
  form_->Click("btnSearchSelect");
  EXPECT_EQ(last_box(), "No records exist for this lower limit.");
  EXPECT_EQ(control("tbxEnterCompID").text, "");
  EXPECT_EQ(lines().size(), 2u);
  ExpectClosed();
}

// The list only reflects the store as it was when searched. The record goes away between choosing
// its line and selecting it, so the second read fails; the form stays in search mode, with
// LoadingControls switched off on this path too.
TEST_F(SearchTest, AVanishedRecordIsReported) {
  store_.profiles = {Profile("ACME", "HQ"), Profile("ZETA", "HQ")};
  form_->Click("btnSearch");
  form_->Choose("cbxSearchDisplay", 0);
  store_.profiles.erase(store_.profiles.begin());
  form_->Click("btnSearchSelect");
  EXPECT_EQ(last_box(), "Unable to locate company record.");
  EXPECT_EQ(form_->iScreenMode, kModeSearch);
  EXPECT_FALSE(state().LoadingControls);
  ExpectClosed();
}

}  // namespace
}  // namespace nexus::testing
