// The match picker without a display: its lines read back into the selection, and its Select and
// Cancel commands.
#include "verify_fixture.h"

namespace nexus::testing {
namespace {

// Each field is padded to its fixed width, because the tests compare whole ZipMatch values with
// ones cut from a line, which come back blank-padded. An empty argument thus becomes blanks: a
// range_end of "" is held as five spaces, not as an empty string.
ZipMatch Match(const char* state, const char* zip, const char* range_end, const char* geo, const char* ext_low,
               const char* ext_high, const char* city, const char* county_code, const char* county_name,
               const char* outside) {
  ZipMatch m;
  m.StateCode = Padded(state, 2);
  m.ZipCode = Padded(zip, 5);
  m.RangeEnd = Padded(range_end, 5);
  m.GeoCode = Padded(geo, 2);
  m.ExtLow = Padded(ext_low, 4);
  m.ExtHigh = Padded(ext_high, 4);
  m.City = Padded(city, 26);
  m.CountyCode = Padded(county_code, 3);
  m.CountyName = Padded(county_name, 26);
  m.OutsideCityLimits = Padded(outside, 3);
  return m;
}

TEST(MatchLineTest, ALineReadBackGivesTheMatchThatMadeIt) {
  // The cases take the columns to their edges: 26-letter names leave no blank before the next
  // column, short codes such as "9460" or "1" must keep their trailing blanks, and the fourth case
  // has nothing but its state.
  const ZipMatch cases[] = {
      Match("36", "10001", "10099", "01", "0001", "9999", "NEW YORK", "061", "NEW YORK", "Yes"),
      Match("05", "94601", "", "", "", "", "OAKLAND", "001", "ALAMEDA", ""),
      Match("05", "9460", "", "1", "12", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1", "ZYXWVUTSRQPONMLKJIHGFEDCBA", "Yes"),
      Match("36", "", "", "", "", "", "", "", "", ""),
      // Canadian matches, as the Canadian mapping makes them: geo code "00".
      Match("52", "K1A0B", "K", "00", "1", "", "ONTARIO", "", "", ""),
      Match("52", "K0A0A", "K9Z9Z", "00", "0", "9", "QUEBEC", "QC", "MONTREAL", "Yes"),
  };
  for (const ZipMatch& m : cases) {
    const std::string line = MatchLine(m);
    EXPECT_EQ(line.size(), kMatchLineLength) << line;
    ZipMatch back;
    back.StateCode = m.StateCode;  // a line does not carry it
    // The second argument says whether the line is Canadian. It has to come from the caller, since
    // the state code is not in the line; here it is true for the two cases of state 52.
    CutMatchLine(line, m.StateCode == "52", back);
    EXPECT_EQ(back, m) << line;
    // Making the line again from the cut match shows that nothing was lost or shifted in either
    // direction.
    EXPECT_EQ(MatchLine(back), line);
  }
}

TEST(MatchLineTest, ARangeLineReadsBackAsASingleZipCode) {
  const ZipMatch m = Match("36", "00501", "00599", "01", "", "", "HOLTSVILLE", "103", "SUFFOLK", "");
  // The number is written as five digits with leading zeros, so 501 comes back as "00501".
  const std::string line = RangeLine(501, m);
  EXPECT_EQ(line.size(), kRangeLineLength);
  // Starting from a full copy of the range match proves that the cut overwrites the old values:
  // RangeEnd "00599" and GeoCode "01" have to turn into blanks, not merely stay unset.
  ZipMatch back = m;
  CutMatchLine(line, false, back);
  EXPECT_EQ(back.ZipCode, "00501");
  EXPECT_EQ(back.RangeEnd, "     ");
  EXPECT_EQ(back.GeoCode, "  ");
  EXPECT_EQ(back.City, m.City);
  EXPECT_EQ(back.CountyCode, "103");
  EXPECT_EQ(back.CountyName, m.CountyName);
  // A blank range end counts as 0, so the chosen line no longer reads as a range.
  EXPECT_EQ(NumericValue(back.RangeEnd), 0);
}

// Leading blanks are skipped and reading stops at the first character that is no digit, so "12AB3"
// gives 12 and "A1234" gives 0. A sign is kept, and a number that is too long is held at 999999999
// instead of overflowing.
TEST(MatchLineTest, NumericValueOfAText) {
  const struct {
    const char* text;
    long value;
  } cases[] = {{"10099", 10099}, {"00000", 0}, {"     ", 0}, {"", 0},        {"A1234", 0},
               {"  501", 501},   {"12AB3", 12}, {"-12", -12}, {"99999999999999", 999999999}};
  for (const auto& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << c.text;
}

class PickerTest : public VerifyTest {
 protected:
  PickerTest() { ShowCompany(); }
  // Several matches listed for the company.
  void ListSeveral() {
    // Reset on each call, because a test may list twice: after a first selection has set the flag,
    // a later check that it is true would otherwise prove nothing.
    state().gbCompVerified = false;
    // Two entries, so that there is a choice to make. The '*' on PIEDMONT shows up later as "Yes"
    // in OutsideCityLimits.
    zip_.entries = {Entry("05", "94601", "", "01", "OAKLAND", "001", "ALAMEDA"),
                    Entry("05", "94611", "", "02", "PIEDMONT", "001", "ALAMEDA", '*')};
    // A failed ASSERT leaves only this helper, not the test that called it; the calling test goes
    // on with its next line.
    ASSERT_EQ(Search(kSectionCompany), shell::kSuccess);
    ASSERT_TRUE(form_->picker_open());
  }
};

TEST_F(PickerTest, LoadedWhileTheFormWaits) {
  ListSeveral();
  EXPECT_FALSE(control("frmNexusMain").enabled);
  EXPECT_TRUE(picker("cbxPostivaResults").read_only) << "typed text is never taken";
  EXPECT_EQ(picker("frmPostivaResults").caption, "Postiva  Results");
  EXPECT_EQ(picker("lblDPostivaResults").caption, "Successful Postiva search");
}

TEST_F(PickerTest, SelectWithoutALine) {
  // Listing selects no line by itself, so Select right after it has nothing to take: the message
  // appears, the picker stays open and the company stays unverified.
  ListSeveral();
  form_->PickerClick("btnSelectPostiva");
  ASSERT_FALSE(boxes().empty());
  EXPECT_EQ(boxes().back().text, "No entry selected in Postiva results !");
  EXPECT_EQ(boxes().back().caption, "Postiva");
  EXPECT_EQ(boxes().back().style, unsigned(kStyleInformation));
  EXPECT_TRUE(form_->picker_open());
  EXPECT_FALSE(state().gbCompVerified);
}

TEST_F(PickerTest, SelectAndEnterTakeTheChosenLineOver) {
  // The button and the Enter key must have the same effect, so both run through the same checks,
  // each on a freshly opened picker.
  for (bool by_enter : {false, true}) {
    ListSeveral();
    // Positions count from 0, so 1 is the PIEDMONT line with geo code "02".
    form_->PickerChoose(1);
    if (by_enter) {
      // A return of 0 means the key was used up; the 'x' after the loop comes back unchanged.
      EXPECT_EQ(form_->PickerKeyPress('\r'), 0);
    } else {
      form_->PickerClick("btnSelectPostiva");
    }
    EXPECT_FALSE(form_->picker_open());
    EXPECT_TRUE(control("frmNexusMain").enabled);
    EXPECT_TRUE(state().gbCompVerified);
    // Profile fields are fixed-width characters without a terminator, so the length must be given
    // when one is compared.
    EXPECT_EQ(std::string(state().gCurrentProfile.city, 8), "PIEDMONT");
    EXPECT_EQ(std::string(state().gCurrentProfile.geo_code, 2), "02");
    EXPECT_EQ(form_->gZipSelection.OutsideCityLimits, "Yes");
    EXPECT_FALSE(control("btnVerifyCompany").visible);
    EXPECT_TRUE(control("btnSave").enabled);
  }
  EXPECT_EQ(form_->PickerKeyPress('x'), 'x');
}

TEST_F(PickerTest, ARangeLineIsExpandedAndItsZipCodeSearchedAgain) {
  state().gbCompVerified = false;
  zip_.entries = {Entry("05", "94601", "94603", "", "OAKLAND", "001", "ALAMEDA"),
                  Entry("05", "94611", "", "02", "PIEDMONT", "001", "ALAMEDA")};
  Search(kSectionCompany, "05", "", "OAKLAND");
  form_->PickerChoose(0);
  form_->PickerClick("btnSelectPostiva");
  // The chosen line's range 94601 to 94603 becomes three lines, one for each zip code. This takes
  // no new search: the count of two requests further down is the first search and the repeated
  // one.
  ASSERT_EQ(lines().size(), 3u);
  EXPECT_TRUE(form_->gbRangeListed);
  EXPECT_EQ(picker("lblDPostivaResults").caption, "ZIPCode range selected.");

  // The repeated search finds two: the list is refilled and still searches again.
  zip_.entries = {Entry("05", "94602", "", "01", "OAKLAND", "001", "ALAMEDA"),
                  Entry("05", "94602", "", "02", "OAKLAND", "001", "ALAMEDA")};
  // Position 1 of the expanded list is 94601 + 1 = 94602, the zip code that the second request
  // must carry.
  form_->PickerChoose(1);
  form_->PickerClick("btnSelectPostiva");
  ASSERT_EQ(zip_.requests.size(), 2u);
  EXPECT_EQ(zip_.Request(1), "0594602    " + Padded("OAKLAND", 26));
  EXPECT_FALSE(form_->gbRangeListed);
  ASSERT_EQ(lines().size(), 2u);

  // None: the message, and the list stays.
  zip_.entries = {};
  // The refilled list cleared the flag. It is set by hand here and again below, so that Select
  // searches once more instead of taking the line over.
  form_->gbRangeListed = true;
  form_->PickerChoose(0);
  form_->PickerClick("btnSelectPostiva");
  EXPECT_EQ(last_box(), "No Postiva records were found.");
  EXPECT_EQ(lines().size(), 2u);
  EXPECT_TRUE(form_->picker_open());

  // One: taken over, and the picker closes.
  zip_.entries = {Entry("05", "94602", "", "01", "OAKLAND", "001", "ALAMEDA")};
  form_->gbRangeListed = true;
  form_->PickerClick("btnSelectPostiva");
  EXPECT_FALSE(form_->picker_open());
  EXPECT_TRUE(state().gbCompVerified);
  EXPECT_EQ(std::string(state().gCurrentProfile.zip_code, 5), "94602");
}

TEST_F(PickerTest, ARepeatedSearchThatFailsIsReported) {
  zip_.entries = {Entry("05", "94601", "94603", "", "OAKLAND", "001", "ALAMEDA")};
  Search(kSectionCompany, "05", "", "OAKLAND");
  // A single match that is itself a range is expanded by the search at once, without a selection
  // in the picker.
  ASSERT_TRUE(form_->gbRangeListed);
  // Set only after the first search, so that just the repeated one, started by Select on the third
  // line, 94603, fails. The expanded list must survive the failure.
  zip_.completion = 14;
  form_->PickerChoose(2);
  form_->PickerClick("btnSelectPostiva");
  EXPECT_EQ(boxes().back().text, "Invalid state code and zip code.");
  EXPECT_EQ(boxes().back().caption, "Postiva");
  EXPECT_TRUE(form_->picker_open());
  EXPECT_EQ(lines().size(), 3u);
  EXPECT_FALSE(control("frmNexusMain").enabled) << "the picker still holds the form";
}

TEST_F(PickerTest, CancelKeepsEverythingAsItWas) {
  zip_.entries = {Entry("05", "94601", "94603", "", "OAKLAND", "001", "ALAMEDA")};
  state().gbCompVerified = false;
  Search(kSectionCompany, "05", "", "OAKLAND");
  const ZipMatch before = form_->gZipSelection;
  form_->PickerClick("btnCancelPostiva");
  EXPECT_FALSE(form_->picker_open());
  EXPECT_TRUE(control("frmNexusMain").enabled);
  EXPECT_TRUE(form_->gbRangeListed);
  EXPECT_EQ(form_->gZipSelection, before);
  EXPECT_FALSE(state().gbCompVerified);

  // Still marked as a range list, the next list's line is searched again rather than taken over.
  ListSeveral();
  form_->PickerChoose(0);
  form_->PickerClick("btnSelectPostiva");
  // The first search, the one in ListSeveral and the one that Select starts make three. The last
  // finds the same two entries, so the list is refilled and the flag cleared.
  EXPECT_EQ(zip_.requests.size(), 3u);
  EXPECT_FALSE(form_->gbRangeListed);
}

TEST_F(PickerTest, ClosedOtherwiseEnablesTheForm) {
  ListSeveral();
  form_->PickerClosed();
  EXPECT_FALSE(form_->picker_open());
  EXPECT_TRUE(control("frmNexusMain").enabled);
  // Closing a picker that is already closed must do no harm: the form stays enabled.
  form_->PickerClosed();
  EXPECT_TRUE(control("frmNexusMain").enabled);
}

TEST_F(PickerTest, ACanadianSectionReadsTheJoinedPostalCode) {
  ListSeveral();
  form_->PickerClick("btnCancelPostiva");
  form_->Choose("cbxCompStates", 3);  // the box reads CN
  state().giVerifySection = kSectionCompany;
  ListSeveral();
  form_->PickerChoose(0);
  // Called directly rather than through Select, to look at what is read from the line without the
  // take-over that follows it. The line's own geo code is "01", and the Canadian section replaces
  // it with "00".
  form_->GetZipSelection();
  EXPECT_EQ(form_->gZipSelection.GeoCode, "00") << "whatever the line holds";
  EXPECT_EQ(form_->gZipSelection.ZipCode, "94601");
  form_->PickerClick("btnCancelPostiva");
}

}  // namespace
}  // namespace nexus::testing
