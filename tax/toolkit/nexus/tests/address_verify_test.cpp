// Address verification over a fake engine: the completion codes, the failed opens, the number of
// matches, the Canadian mapping and the ranges.
#include "verify_fixture.h"

namespace nexus::testing {
namespace {

using shell::kCrLf;

// The second entry wherever a test needs a list, since a single match without a range is taken
// over and opens no picker.
const ZipAnswerEntry kPiedmont = Entry("05", "94611", "", "02", "PIEDMONT", "001", "ALAMEDA");

// Unlisted codes such as 1, 43 and -7 belong here too: CompletionMessage calls them invalid but
// does not flag an error, so the matches are still listed under that caption.
TEST_F(VerifyTest, CompletionCodesThatReadTheMatches) {
  const struct {
    int32_t code;
    const char* message;
  } cases[] = {
      {0, "Successful Postiva search"},
      {17, "Used city name."},
      {18, "Used zip code."},
      {29, "Multiples counties occurred."},
      {30, "Used default."},
      {41, "Duplicate cities for zip code."},
      {42, "Multiple zipcodes occurred."},
      {1, "Invalid completion code in Postiva search."},
      {43, "Invalid completion code in Postiva search."},
      {-7, "Invalid completion code in Postiva search."},
      {0x10000, "Successful Postiva search"},  // taken as a 16-bit number
  };
  for (const auto& c : cases) {
    // Closes the picker left by the case before, so that picker_open() below speaks for this
    // search.
    form_->PickerClick("btnCancelPostiva");
    zip_.completion = c.code;
    zip_.entries = {kOakland, kPiedmont};
    EXPECT_EQ(Search(kSectionCompany), shell::kSuccess) << c.code;
    ASSERT_TRUE(form_->picker_open()) << c.code;
    EXPECT_EQ(picker("lblDPostivaResults").caption, c.message) << c.code;
    EXPECT_EQ(lines().size(), 2u) << c.code;
    // From here on the picker's lines alone hold the matches, which is why a line must carry every
    // field.
    EXPECT_TRUE(form_->gZipMatches.empty()) << "emptied once listed";
  }
  // One open for each search, and each of them with the county function code.
  EXPECT_EQ(zip_.open_codes, std::vector<int32_t>(std::size(cases), kZipOpenWithCounty));
}

// A refusing code stops the search before the answer is read. The waiting entry would otherwise be
// a single match and be taken over.
TEST_F(VerifyTest, CompletionCodesThatRefuseTheRequest) {
  const struct {
    int32_t code;
    // A std::string rather than a literal, because the text for code 2 is padded to 256
    // characters. CompletionMessage returns an empty text for that code, and the engine's own
    // error takes its place.
    std::string message;
  } cases[] = {
      {12, "Invalid state code."},
      {13, "No zipcode or city name ."},
      {14, "Invalid state code and zip code."},
      {15, "Invalid state code and city name."},
      {16, "Invalid state code, zip code and city name."},
      // A read of the zip master failed inside the lookup: the engine's own text.
      {2, Padded("*** Error (line 12 - zipio) when reading file zipindx - Possibly missing file", 256)},
  };
  zip_.error = "*** Error (line 12 - zipio) when reading file zipindx - Possibly missing file";
  for (const auto& c : cases) {
    zip_.completion = c.code;
    zip_.entries = {kOakland};
    // Reset so that the stop style must come from this search and not from the case before.
    state().MessageStyle = 0;
    EXPECT_EQ(Search(kSectionCompany), 52) << c.code;
    EXPECT_EQ(state().ErrorMessage, c.message);
    EXPECT_EQ(state().MessageStyle, kStyleStop);
    EXPECT_TRUE(form_->gZipMatches.empty());
    EXPECT_FALSE(form_->picker_open());
    EXPECT_FALSE(state().gbCompVerified) << "nothing is taken over";
    // The engine is closed again after a refusal as well.
    EXPECT_FALSE(zip_.open) << c.code;
  }
  EXPECT_TRUE(boxes().empty()) << "the callers show the message";
}

// The open status alone does not settle the message. Status 4 can report an unset ZIPIN, a missing
// table or the engine's own text, depending on what the INI file and the table directory hold.
TEST_F(VerifyTest, EngineThatDoesNotOpen) {
  const std::string head = std::string("Unable to verify address information and save changes.") + kCrLf +
                           "File not found:" + kCrLf;
  const std::string engine_text = "*** Error (line 80 - zipio) when opening file zipindx - Possibly missing file";
  zip_.error = engine_text;
  // Both paths are set here, so a case using it turns on the status and the table files, not on
  // the INI file.
  const std::string ini_ok = "[QLTZIP]\nZIPIN=" + zipin_ + "\nZIPOUT=" + root_ + "/zipout\n";
  // Follows the messages for an unset ZIPIN and a missing INI file, but not the one for an unset
  // ZIPOUT.
  const std::string exit_text = std::string(kCrLf) + "Exit Domica, select the Environment option and assign paths " +
                                kCrLf + "to the Postiva environment variables.";
  const struct {
    uint8_t status;
    std::string ini;        // empty: no QLTZIP.INI
    const char* missing;    // a table file taken away
    std::string message;
  } cases[] = {
      {1, ini_ok, nullptr, Padded(engine_text, 256)},
      {2, ini_ok, nullptr, Padded(engine_text, 256)},
      {3, ini_ok, nullptr, Padded(engine_text, 256)},
      {2, "[QLTZIP]\nZIPIN=" + zipin_ + "\n", nullptr,
       std::string("Environment variable ZIPOUT has not been set.") + kCrLf +
           "Select the Environment option and set the environment variable."},
      {4, "[QLTZIP]\nZIPOUT=x\n", nullptr,
       std::string("Environment variable ZIPIN has not been set.") + kCrLf +
           "Select the Environment option and set the environment variable." + exit_text},
      {5, "", nullptr, "Unable to locate INI file: " + root_ + "/windows/QLTZIP.INI" + exit_text},
      {5, ini_ok, "zipstapd", head + zipin_ + "/zipstapd"},
      {4, ini_ok, "zipvalzp", head + zipin_ + "/zipvalzp"},
      {4, ini_ok, "zpexseq", head + zipin_ + "/zpexseq"},
      // The three tables are there and still did not load: the engine says why.
      {4, ini_ok, nullptr, Padded(engine_text, 256)},
      {5, ini_ok, nullptr, Padded(engine_text, 256)},
  };
  for (const auto& c : cases) {
    if (c.ini.empty()) {
      // The next case with INI text writes the file again, so the order of the cases does not
      // matter.
      std::filesystem::remove(root_ + "/windows/QLTZIP.INI");
    } else {
      WriteZipIni(c.ini);
    }
    // The table is only renamed, and put back after the checks so that the next case finds all
    // three. The checks between are EXPECT, not ASSERT: an early return would skip the way back.
    if (c.missing) std::filesystem::rename(zipin_ + "/" + c.missing, zipin_ + "/away");
    zip_.open_status = c.status;
    zip_.entries = {kOakland};
    // A failed open returns 54, where a refused lookup and a library that cannot be loaded return
    // 52.
    EXPECT_EQ(Search(kSectionCompany), 54) << int(c.status) << " " << c.ini;
    EXPECT_EQ(state().ErrorMessage, c.message) << int(c.status) << " " << c.ini;
    if (c.missing) std::filesystem::rename(zipin_ + "/away", zipin_ + "/" + c.missing);
  }
  EXPECT_TRUE(zip_.requests.empty()) << "nothing is looked up on a failed open";
  EXPECT_FALSE(state().gbCompVerified);
}

// Binding fails before any open, so the count of opens stays 0. The reason text is the one
// LibraryEngine::Bound gives for a failed load, with a heading before it and a second line after
// it.
TEST_F(VerifyTest, LibraryThatCannotBeLoaded) {
  zip_.library_missing = true;
  // Set to another style first, so that kStyleOk below proves the search wrote it.
  state().MessageStyle = kStyleStop;
  EXPECT_EQ(Search(kSectionShipFrom), 52);
  EXPECT_EQ(state().ErrorMessage, std::string("ERROR:  53  File not found") + kCrLf + "The DLL Qltzip is not accessable.");
  EXPECT_EQ(state().MessageStyle, kStyleOk);
  EXPECT_EQ(zip_.opens, 0);
}

TEST_F(VerifyTest, TheRequestAsSent) {
  zip_.entries = {kOakland, kPiedmont};
  // Empties the extension, which Search does not pass, so that the expected request holds four
  // blanks there.
  FieldOf(form_->gZipSearch.zip_ext).Set("");
  Search(kSectionOrigin, "05", "946", "OAKLAND");
  ASSERT_EQ(zip_.requests.size(), 1u);
  // State "05", then "946" filled to five, four blanks of extension and the city filled with
  // blanks. The six blanks before OAKLAND are two from the ZIP code and four from the extension.
  EXPECT_EQ(zip_.Request(0), "05946      OAKLAND                   ");
}

// Code 17 would be a success with matches; without them the search still returns kSuccess, but a
// box takes the place of the picker.
TEST_F(VerifyTest, NoMatches) {
  // A blank city ends the answer, whatever follows and whatever the code.
  const std::vector<std::vector<ZipAnswerEntry>> answers = {
      {}, {Entry("05", "94601", "", "01", "", "001", "ALAMEDA"), kOakland}};
  for (const auto& answer : answers) {
    zip_.entries = answer;
    zip_.completion = 17;
    EXPECT_EQ(Search(kSectionCompany), shell::kSuccess);
    // Must be an ASSERT: back() on an empty list is undefined.
    ASSERT_FALSE(boxes().empty());
    const auto box = boxes().back();
    EXPECT_EQ(box.text, "No Postiva records were found.");
    EXPECT_EQ(box.caption, "Postiva");
    EXPECT_EQ(box.style, unsigned(kStyleStop));
    EXPECT_FALSE(form_->picker_open());
    EXPECT_FALSE(state().gbCompVerified);
  }
}

TEST_F(VerifyTest, OneMatchIsTakenOverWhole) {
  ShowCompany();
  // The flag and the outside mark are cleared first, so that the values checked below can only
  // come from this match.
  state().gbCompVerified = false;
  form_->gZipSelection.OutsideCityLimits = "   ";
  // The city starts with two blanks to show the trimming, and the '*' becomes "Yes" in
  // MatchFromAnswer.
  zip_.entries = {Entry("05", "94602", "", "03", "  OAKLAND HILLS", "001", "ALAMEDA", '*')};
  EXPECT_EQ(Search(kSectionCompany), shell::kSuccess);
  EXPECT_FALSE(form_->picker_open());
  EXPECT_TRUE(state().gbCompVerified);
  EXPECT_EQ(form_->gZipSelection.OutsideCityLimits, "Yes");
  EXPECT_EQ(form_->gZipSelection.City, Padded("OAKLAND HILLS", 26)) << "trimmed and written back";
  const taxdata::merchant_profile& p = state().gCurrentProfile;
  EXPECT_EQ(std::string(p.zip_code, 5), "94602");
  EXPECT_EQ(std::string(p.geo_code, 2), "03");
  EXPECT_EQ(std::string(p.city, 13), "OAKLAND HILLS");
  EXPECT_EQ(control("tbxCompZipCode").text, "94602");
  EXPECT_EQ(control("lblDGeoCode").caption, "03");
  EXPECT_FALSE(control("btnVerifyCompany").visible);
  EXPECT_TRUE(control("btnSave").enabled);
}

TEST_F(VerifyTest, SeveralMatchesAreListedUpTo300) {
  // Ten entries more than the list takes; the surplus is dropped without an error.
  zip_.entries.assign(310, kOakland);
  EXPECT_EQ(Search(kSectionCompany), shell::kSuccess);
  EXPECT_EQ(lines().size(), 300u);
  EXPECT_FALSE(control("frmNexusMain").enabled) << "the form waits for the picker";
  // The request to bring the picker to the front is used up by the first call, so the second
  // returns false.
  EXPECT_TRUE(form_->TakePickerToFront());
  EXPECT_FALSE(form_->TakePickerToFront());
  // ZIP, extension low, range end, extension high, geo, city, county code and name, outside.
  EXPECT_EQ(lines()[0], "94601" + std::string(17, ' ') + "01 " + Padded("OAKLAND", 26) + " 001 " + Padded("ALAMEDA", 26) +
                            "    ");
  // 25 columns before the city, then 26+1+3+1+26+1+3 = 61, which makes 86.
  EXPECT_EQ(lines()[0].size(), kMatchLineLength);
}

// A single match is taken over unless its range end makes a range, which is then listed one ZIP
// code to a line. For "00000", a blank and "A1234" NumericValue gives 0, and these count as no
// range. A reversed range such as 10005 to 10001, or an end that is not five digits, opens the
// picker with an empty list.
TEST_F(VerifyTest, OneMatchByItsRangeEnd) {
  const struct {
    const char* zip;
    const char* range_end;
    std::vector<std::string> listed;  // empty: taken over
    // Null where no label is checked: the matches taken over, and the 10099Z case, which has its
    // own branch below.
    const char* label;
  } cases[] = {
      {"10001", "00000", {}, nullptr},
      {"10001", "", {}, nullptr},
      {"10001", "A1234", {}, nullptr},
      {"10001", "10003", {"10001", "10002", "10003"}, "ZIPCode range selected."},
      {"00501", "00503", {"00501", "00502", "00503"}, "ZIPCode range selected."},
      {"10005", "10001", {}, "ZIPCode range selected."},
      // What is not a five-digit ZIP code makes no range.
      {"1000", "10099", {}, "Invalid ZIPCode range selected."},
      {"10001", "10099Z", {}, nullptr},  // cut to five: 10099
      {"1E+04", "10099", {}, "Invalid ZIPCode range selected."},
      {"10001", "1 099", {}, "Invalid ZIPCode range selected."},
  };
  for (const auto& c : cases) {
    form_->PickerClick("btnCancelPostiva");
    // Both flags are cleared for each case, since an earlier takeover or range would leave them
    // set.
    state().gbCompVerified = false;
    form_->gbRangeListed = false;
    zip_.entries = {Entry("36", c.zip, c.range_end, "01", "NEW YORK", "061", "NEW YORK")};
    EXPECT_EQ(Search(kSectionCompany, "36", c.zip, "NEW YORK"), shell::kSuccess);
    if (!c.label) {
      // The one case without a label that still opens the picker: the end is cut to 10099, and
      // 10001 to 10099 makes 99 lines.
      if (std::string(c.range_end) == "10099Z") {
        EXPECT_EQ(lines().size(), 99u);
        continue;
      }
      EXPECT_FALSE(form_->picker_open()) << c.range_end;
      EXPECT_TRUE(state().gbCompVerified) << c.range_end;
      continue;
    }
    ASSERT_TRUE(form_->picker_open()) << c.zip << "-" << c.range_end;
    EXPECT_TRUE(form_->gbRangeListed);
    EXPECT_EQ(picker("lblDPostivaResults").caption, c.label);
    ASSERT_EQ(lines().size(), c.listed.size()) << c.zip << "-" << c.range_end;
    for (std::size_t i = 0; i < c.listed.size(); ++i) {
      // RangeLine prints five digits with leading zeros, so 501 is listed as 00501.
      EXPECT_EQ(lines()[i].substr(0, 5), c.listed[i]);
      // 5+20+26+1+3+1+26 = 82: a range line has no outside column, which makes it shorter than a
      // match line.
      EXPECT_EQ(lines()[i].size(), kRangeLineLength);
    }
    EXPECT_EQ(std::string(form_->gZipSearch.city, 8), "NEW YORK");
  }
}

// Both ends are listed: 10099 - 10001 + 1 = 99. The search itself carries no ZIP code, so the
// range comes from the match alone.
TEST_F(VerifyTest, ARangeOf99ZipCodes) {
  zip_.entries = {Entry("36", "10001", "10099", "", "NEW YORK", "061", "NEW YORK")};
  Search(kSectionCompany, "36", "", "NEW YORK");
  ASSERT_EQ(lines().size(), 99u);
  EXPECT_EQ(lines().front(), "10001" + std::string(20, ' ') + Padded("NEW YORK", 26) + " 061 " + Padded("NEW YORK", 26));
  EXPECT_EQ(lines().back().substr(0, 5), "10099");
}

TEST_F(VerifyTest, CanadianMapping) {
  form_->Choose("cbxCompStates", 3);  // Canada: the state code box reads CN
  // An ASSERT, because the rest of the test holds only for a section that counts as Canadian.
  ASSERT_EQ(control("tbxCompStateCode").text, "CN");
  // The extensions WXYZ and QRST are there to be ignored: for Canada ExtLow is taken from the geo
  // code, whose "10" gives "1". Two entries are needed to get a list.
  zip_.entries = {Entry("52", "K1A0B", "", "10", "ONTARIO", "", "", ' ', "WXYZ", "QRST"),
                  Entry("52", "K0A0A", "9Z9Z9", "00", "ONTARIO")};
  zip_.completion = 29;
  Search(kSectionCompany, "52", "K1A0B", "ONTARIO");
  ASSERT_EQ(lines().size(), 2u);
  ZipMatch single;
  // Cut with the Canadian flag, which must agree with the 52 layout that MatchLine chose from the
  // state code.
  CutMatchLine(lines()[0], true, single);
  EXPECT_EQ(single.ZipCode, "K1A0B");
  EXPECT_EQ(single.ExtLow, "1   ") << "the sixth postal character";
  // Even a blank range end gets the province letter in front, here K and four blanks.
  EXPECT_EQ(single.RangeEnd, "K    ");
  EXPECT_EQ(single.ExtHigh, "    ");
  EXPECT_EQ(single.GeoCode, "00");
  // The postal code, the range end with its extension, five blanks, then the province.
  EXPECT_EQ(lines()[0].substr(0, 32), "K1A0B1    K" + std::string(14, ' ') + "ONTARIO");
  ZipMatch range;
  CutMatchLine(lines()[1], true, range);
  // K from the postal code, then the first four characters of "9Z9Z9".
  EXPECT_EQ(range.RangeEnd, "K9Z9Z");
  EXPECT_EQ(range.ExtLow, "0   ");
  EXPECT_EQ(range.ExtHigh, "9   ");
  // A Canadian section's headers.
  EXPECT_FALSE(picker("lblPstvGeo").visible);
  EXPECT_EQ(picker("lblPstvCity").caption, "\r\nProvince Name");
  EXPECT_EQ(picker("lblPostivaHdr1").caption, "Postal Code");
  EXPECT_EQ(picker("lblPstvRange").caption, "Postal Range");
}

// The answer is mapped plainly: geo code and both extensions come back from their own columns, 23
// to 24, 7 to 10 and 18 to 21.
TEST_F(VerifyTest, TheSamePlainAnswerForAnySectionButCanada) {
  zip_.entries = {Entry("05", "94601", "", "01", "OAKLAND", "001", "ALAMEDA", ' ', "0001", "0099"), kPiedmont};
  Search(kSectionShipFrom);
  ZipMatch m;
  CutMatchLine(lines()[0], false, m);
  EXPECT_EQ(m.GeoCode, "01");
  EXPECT_EQ(m.ExtLow, "0001");
  EXPECT_EQ(m.ExtHigh, "0099");
  // The headers of a section other than the company keep their two left captions.
  EXPECT_TRUE(picker("lblPstvGeo").visible);
  EXPECT_EQ(picker("lblPstvCity").caption, "City");
  EXPECT_EQ(picker("lblPostivaHdr1").caption, "  ZIP          Code");
  // Closed before the second search, which must set the captions anew: the same entries give other
  // headers for the company section.
  form_->PickerClick("btnCancelPostiva");
  Search(kSectionCompany);
  EXPECT_EQ(picker("lblPostivaHdr1").caption, "ZIP   Code");
  EXPECT_EQ(picker("lblPstvRange").caption, "ZIP   Range");
}

}  // namespace
}  // namespace nexus::testing
