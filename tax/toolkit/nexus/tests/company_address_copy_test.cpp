// The verify commands, taking a match over into a section, and copying the company address into
// the sections that are the same as the company.
#include "verify_fixture.h"

namespace nexus::testing {
namespace {

using shell::kCrLf;

// Same state and county as the company's Oakland address. City, ZIP and geo code differ (Oakland
// is 94601 with geo 01), so these three show whether a copy took the old address or the new one.
const ZipAnswerEntry kBerkeley = Entry("05", "94704", "", "02", "BERKELEY", "001", "ALAMEDA");

// The constructor shows the company with its verified Oakland address, so a test that needs an
// unverified company must first edit one of its address boxes. Tests load zip_ with the entries or
// failure of the next search, click a verify command, then compare the record, the controls and
// the boxes shown.
class CopyTest : public VerifyTest {
 protected:
  CopyTest() { ShowCompany(); }
  // A reference to the live record, so a test can also write a field behind the controls' backs.
  taxdata::merchant_profile& profile() { return state().gCurrentProfile; }
  // The section given an address in California, not yet verified.
  void EnterAddress(const SectionControls& c, const char* city, const char* zip) {
    // The state comes first because choosing it is what opens the city and ZIP boxes of an empty
    // section.
    form_->Choose(c.states, 1);
    form_->Edit(c.city, city);
    form_->Edit(c.zip, zip);
  }
  // The company moved to Berkeley and verified by a single match; the question's answer first.
  void MoveCompany(int answer) {
    // The answer is queued before the click because a single match is taken over within the click,
    // and the question comes up there.
    Answer({answer});
    // The edit alone withdraws the company's verification, even when the city is already BERKELEY
    // from an earlier call. The old ZIP stays in its box until the match replaces it.
    form_->Edit("tbxCompCity", "BERKELEY");
    zip_.entries = {kBerkeley};
    form_->Click("btnVerifyCompany");
  }
  // The same-as-company questions among the boxes shown from the from-th on.
  int Questions(std::size_t from = 0) const {
    // Counts by the opening sentence only, so the question is found whichever sections its second
    // line names. Searching backwards from position 0 can match only at the start of the text, and
    // each match adds 1.
    int asked = 0;
    const auto shown = boxes();
    for (std::size_t i = from; i < shown.size(); ++i) {
      const auto& box = shown[i];
      asked += box.text.rfind("The address in the Company Profile Information has been changed.", 0) == 0;
    }
    return asked;
  }
};

TEST_F(CopyTest, CompanyWithTheUnverifiedStateCodeNeedsNoSearch) {
  taxdata::merchant_profile p = Profile("ACME", "HQ", 'Y', "53");
  ShowRecord(p);
  // Linked before the verify command, so that this path too has a section to ask about.
  form_->SetValue("tbtnPOASameAsCompany", 1);
  // With the ZIP code emptied, the command can succeed only if state 53 is accepted before city
  // and ZIP are looked at.
  form_->Edit("tbxCompZipCode", "");
  Answer({platform::IDYES});
  form_->Click("btnVerifyCompany");
  EXPECT_TRUE(zip_.requests.empty());
  EXPECT_TRUE(state().gbCompVerified);
  EXPECT_TRUE(control("btnSave").enabled);
  EXPECT_FALSE(control("btnVerifyCompany").visible);
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(form_->TakeFocus(), "tbtnPOOSameAsCompany");
}

TEST_F(CopyTest, SectionsTestTheUnverifiedStateCodeByNumber) {
  EnterAddress(kShipFromControls, "OAKLAND", "94601");
  // Written straight into the record after California was chosen in the list. No request goes out,
  // so the command must go by the number stored in the record and not by the item chosen.
  FieldOf(profile().ship_from.state).Set("53");
  form_->Click("btnVerifySF");
  EXPECT_TRUE(zip_.requests.empty());
  EXPECT_TRUE(state().gbSFVerified);
  EXPECT_FALSE(control("btnVerifySF").visible);
  // Verifying a section does not change the company, so the question stays away.
  EXPECT_EQ(Questions(), 0);

  // The counterpart with an ordinary state: the same address typed into another section does go
  // out as a request.
  EnterAddress(kOriginControls, "OAKLAND", "94601");
  zip_.entries = {kOakland};
  form_->Click("btnVerifyPOO");
  ASSERT_EQ(zip_.requests.size(), 1u);
  // The request is the state 05, the ZIP 94601, four blanks and the city padded to 26 characters,
  // 37 in all. A shift by one blank would fail here.
  EXPECT_EQ(zip_.Request(0), "0594601    " + Padded("OAKLAND", 26));
  EXPECT_TRUE(state().gbPOOVerified);
}

TEST_F(CopyTest, ARefusedSectionStaysUnverified) {
  // Only the state is chosen. The refusal must come before the search, which is why the request
  // list has to stay empty.
  form_->Choose("cbxSFStates", 1);
  form_->Click("btnVerifySF");
  EXPECT_EQ(last_box(), "City and/or ZIP Code required for verifying ship from address.");
  EXPECT_FALSE(state().gbSFVerified);
  EXPECT_TRUE(zip_.requests.empty());
}

TEST_F(CopyTest, AFailedSearchKeepsTheEditsAndTheWindow) {
  // A row fails either at the open (status 2 or 3) or at the completion (12 or 16), not at both.
  // The open rows expect the text padded to 256 characters, so its trailing blanks count in the
  // comparison.
  const struct {
    const char* command;
    uint8_t open_status;
    int32_t completion;
    std::string message;
  } cases[] = {
      {"btnVerifyCompany", 0, 12, "Invalid state code."},
      {"btnVerifyCompany", 2, 0, Padded("No I/O Error", 256)},
      {"btnVerifySF", 0, 16, "Invalid state code, zip code and city name."},
      {"btnVerifySF", 3, 0, Padded("No I/O Error", 256)},
  };
  for (const auto& c : cases) {
    EnterAddress(kShipFromControls, "OAKLAND", "94601");
    // Both the section and the company are edited in each round, so the record counts as changed
    // whichever command the row clicks.
    form_->Edit("tbxCompCity", "OAKLAND ");
    ASSERT_TRUE(state().RecordChanged);
    zip_.open_status = c.open_status;
    zip_.completion = c.completion;
    // A usable match is on offer even though the search fails, so an address taken over despite
    // the failure would show.
    zip_.entries = {kOakland};
    form_->Click(c.command);
    EXPECT_EQ(last_box(), c.message) << c.command;
    EXPECT_EQ(boxes().back().caption, "Domica");
    EXPECT_TRUE(state().RecordChanged) << c.command;
    EXPECT_FALSE(form_->close_requested()) << c.command;
    // The section rows do not check the company's flag and Save, because their command is not the
    // one that verifies the company.
    if (std::string(c.command) == "btnVerifyCompany") {
      EXPECT_FALSE(state().gbCompVerified);
      EXPECT_FALSE(control("btnSave").enabled);
    }
  }
}

TEST_F(CopyTest, SeveralMatchesLeaveTheCompanyToThePicker) {
  form_->SetValue("tbtnSFSameAsCompany", 1);
  form_->Edit("tbxCompCity", "BERKELEY");
  // Two entries open the picker, where a single one would be taken over at once.
  zip_.entries = {kBerkeley, kOakland};
  form_->Click("btnVerifyCompany");
  EXPECT_TRUE(form_->picker_open());
  EXPECT_FALSE(control("btnSave").enabled);
  // The company has not changed yet while the picker is open, so the linked Ship From section must
  // not be asked about.
  EXPECT_EQ(Questions(), 0);

  // Queued only now, because the question follows the choice in the picker and not the verify
  // click.
  Answer({platform::IDYES});
  // Position 0 is Berkeley, the first of the two entries, and the Yes answer then carries it into
  // Ship From.
  form_->PickerChoose(0);
  form_->PickerClick("btnSelectPostiva");
  EXPECT_TRUE(control("btnSave").enabled);
  EXPECT_FALSE(control("btnVerifyCompany").visible);
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(std::string(profile().ship_from.city, 8), "BERKELEY");
  EXPECT_EQ(state().MessageAnswer, platform::IDYES);
}

TEST_F(CopyTest, TheQuestionNamesTheLinkedSections) {
  // The seven ways to link at least one of three sections. The names are joined by a comma and a
  // blank, and the last is followed by a blank, so the fourth row ends in "Ship From, POA
  // section?".
  const struct {
    bool sf, poo, poa;
    const char* sections;
  } cases[] = {
      {true, false, false, "Ship From "},       {false, true, false, "POO "},
      {false, false, true, "POA "},             {true, false, true, "Ship From, POA "},
      {true, true, false, "Ship From, POO "},   {false, true, true, "POO, POA "},
      {true, true, true, "Ship From, POO, POA "},
  };
  for (const auto& c : cases) {
    // Boxes from earlier rounds stay in the list, so the count and the search below start at the
    // first box of this round.
    const std::size_t from = boxes().size();
    if (c.sf) form_->SetValue("tbtnSFSameAsCompany", 1);
    if (c.poo) form_->SetValue("tbtnPOOSameAsCompany", 1);
    if (c.poa) form_->SetValue("tbtnPOASameAsCompany", 1);
    MoveCompany(platform::IDYES);
    EXPECT_EQ(Questions(from), 1) << "asked once: " << c.sections;
    const std::string expected = std::string("The address in the Company Profile Information has been changed.") +
                                 kCrLf + "Do you wish to make same changes in the " + c.sections + "section?";
    // The question need not be the last box shown, so the whole round is searched for the exact
    // text.
    bool found = false;
    const auto shown = boxes();
    for (std::size_t i = from; i < shown.size(); ++i) {
      const auto& box = shown[i];
      if (box.text != expected) continue;
      found = true;
      EXPECT_EQ(box.style, unsigned(kStyleYesNo));
      EXPECT_EQ(box.caption, "Domica");
    }
    EXPECT_TRUE(found) << c.sections;
    // Answering Yes leaves the sections linked, so they are unlinked here. Otherwise the next row
    // would name sections it did not ask for.
    for (const SectionControls* section : kAddressSections) form_->SetValue(section->same_as_company, 0);
  }
  // The same move with nothing linked. The company changes just as before, but there is nobody to
  // ask about.
  const std::size_t from = boxes().size();
  MoveCompany(platform::IDYES);
  EXPECT_EQ(Questions(from), 0) << "no section linked";
}

TEST_F(CopyTest, YesCarriesTheCompanyAddressIntoTheLinkedSections) {
  form_->SetValue("tbtnSFSameAsCompany", 1);
  form_->SetValue("tbtnPOASameAsCompany", 1);
  MoveCompany(platform::IDYES);
  // Ship From and POA are linked and POO is not, so a copy that ran over all the sections would be
  // caught below.
  for (const SectionControls* c : {&kShipFromControls, &kAcceptanceControls}) {
    const AddressFields a = SectionFields(profile(), c->code);
    EXPECT_EQ(Trimmed(a.city.View()), "BERKELEY") << c->frame;
    EXPECT_EQ(a.zip.View(), "94704");
    // The old Oakland address had 01 here, so 02 can only come from the address just verified.
    EXPECT_EQ(a.geo.View(), "02");
    EXPECT_EQ(control(c->city).text, "BERKELEY");
    EXPECT_EQ(control(c->same_as_company).caption, "Yes");
    EXPECT_FALSE(control(c->verify).visible);
  }
  EXPECT_TRUE(state().gbSFVerified);
  EXPECT_TRUE(state().gbPOAVerified);
  EXPECT_TRUE(SectionFields(profile(), kSectionOrigin).city.Blank()) << "not linked";
}

TEST_F(CopyTest, NoUnlinksAndEmptiesTheLinkedSections) {
  form_->SetValue("tbtnPOOSameAsCompany", 1);
  // Linking has filled the section, so finding it blank after the No answer proves that it was
  // emptied.
  ASSERT_EQ(std::string(profile().order_origin.city, 7), "OAKLAND");
  MoveCompany(platform::IDNO);
  EXPECT_EQ(control("tbtnPOOSameAsCompany").value, 0);
  EXPECT_EQ(control("tbtnPOOSameAsCompany").caption, "No");
  EXPECT_TRUE(SectionFields(profile(), kSectionOrigin).city.Blank());
  EXPECT_EQ(control("tbxPOOCity").text, "");
  EXPECT_TRUE(control("tbxPOOStateCode").enabled) << "a new address starts with its state";
  EXPECT_TRUE(state().gbPOOVerified) << "an empty section";
}

TEST_F(CopyTest, ASectionVerifiedToTheCompanyAddressIsLinked) {
  // The link depends on the whole address. The last row differs from the company only in its
  // county name, ALAMEDA COUNTY against ALAMEDA, and that is enough to keep the section unlinked.
  const struct {
    ZipAnswerEntry answer;
    bool same;
  } cases[] = {
      {kOakland, true},
      {Entry("05", "94601", "", "02", "OAKLAND", "001", "ALAMEDA"), false},  // only the geo code differs
      {Entry("05", "94601", "", "01", "OAKLAND", "001", "ALAMEDA COUNTY"), false},
  };
  for (const auto& c : cases) {
    // The first row leaves the section linked, so the later rows also show that a new address
    // loses the old link.
    EnterAddress(kShipFromControls, "OAKLAND", "94601");
    zip_.entries = {c.answer};
    form_->Click("btnVerifySF");
    EXPECT_EQ(control("tbtnSFSameAsCompany").value, c.same ? 1 : 0);
    EXPECT_EQ(control("tbtnSFSameAsCompany").caption, c.same ? "Yes" : "No");
    EXPECT_TRUE(state().gbSFVerified);
    EXPECT_FALSE(control("btnVerifySF").visible);
    // The geo code comes from the answer whether or not the section ends up linked.
    EXPECT_EQ(control("lblDSFGeoCode").caption, std::string(c.answer.geo, 2));
  }
  EXPECT_EQ(Questions(), 0);
}

TEST_F(CopyTest, ACanadianSectionKeepsItsSixthCharacter) {
  form_->Choose("cbxPOOStates", 3);  // Canada
  ASSERT_TRUE(control("cbxPOOProvinces").visible);
  form_->Choose("cbxPOOProvinces", 2);  // Ontario
  // The ZIP field holds five characters, so K1A0B goes there and the sixth, 1, goes into the first
  // place of the geo code field.
  form_->Edit("tbxPOOZipCode", "K1A0B1");
  zip_.entries = {Entry("52", "K1A0B", "", "10", "ONTARIO")};
  form_->Click("btnVerifyPOO");
  ASSERT_EQ(zip_.requests.size(), 1u);
  const AddressFields a = SectionFields(profile(), kSectionOrigin);
  EXPECT_EQ(a.zip.View(), "K1A0B");
  // The answer's own geo code is 10. Storing it would change the postal code on the screen to
  // K1A0B10, so the typed character must win.
  EXPECT_EQ(a.geo.View(), "1 ");
  EXPECT_EQ(control("tbxPOOZipCode").text, "K1A0B1");
  EXPECT_EQ(control("lblDPOOCounty").caption, "ONTARIO") << "the province name";
  EXPECT_EQ(control("tbxPOOCity").text, "") << "the city box is left as it was";
  EXPECT_TRUE(state().gbPOOVerified);
}

TEST_F(CopyTest, ACanadianCompanyKeepsItsSixthCharacter) {
  form_->Click("btnNew");
  // A new record starts with a blank identity, so both parts of it are entered before the company
  // is verified.
  form_->Edit("tbxCompID", "MAPLE");
  form_->Edit("tbxBusLocID", "HQ");
  form_->Choose("cbxCompStates", 3);
  form_->Choose("cbxProvinces", 2);
  form_->Edit("tbxCompZipCode", "K1A0B1");
  zip_.entries = {Entry("52", "K1A0B", "", "10", "ONTARIO")};
  form_->Click("btnVerifyCompany");
  // If the command is refused instead of searching, the last box in the failure text tells why.
  ASSERT_EQ(zip_.requests.size(), 1u) << last_box();
  EXPECT_EQ(std::string(profile().zip_code, 5), "K1A0B");
  // As in a section, the typed sixth character is kept in place of the answer's geo code 10.
  EXPECT_EQ(std::string(profile().geo_code, 2), "1 ");
  EXPECT_EQ(control("tbxCompZipCode").text, "K1A0B1");
  EXPECT_TRUE(state().gbCompVerified);

  // Copied into a section: the same six characters and the province.
  form_->SetValue("tbtnSFSameAsCompany", 1);
  EXPECT_EQ(control("tbxSFZipCode").text, "K1A0B1");
  EXPECT_EQ(control("tbxcbxSFProvinces").text, "ONTARIO");
  EXPECT_EQ(std::string(profile().ship_from.state, 2), "52");
}

TEST_F(CopyTest, SameAsCompanyOnCopiesTheVerifiedCompanyAddress) {
  form_->SetValue("tbtnPOOSameAsCompany", 1);
  const AddressFields a = SectionFields(profile(), kSectionOrigin);
  EXPECT_EQ(a.state.View(), "05");
  EXPECT_EQ(Trimmed(a.city.View()), "OAKLAND");
  EXPECT_EQ(a.zip.View(), "94601");
  EXPECT_EQ(a.county_code.View(), "001");
  EXPECT_EQ(Trimmed(a.county_name.View()), "ALAMEDA");
  EXPECT_EQ(a.geo.View(), "01");
  EXPECT_EQ(control("tbxPOOStateCode").text, "CA");
  // Compared with the company's own list text, so the check holds whatever name the list gives the
  // state.
  EXPECT_EQ(control("tbxcbxPOOStates").text, control("tbxcbxCompStates").text);
  EXPECT_EQ(control("lblDPOOCounty").caption, "ALAMEDA");
  EXPECT_EQ(control("tbtnPOOSameAsCompany").caption, "Yes");
  EXPECT_FALSE(control("btnVerifyPOO").visible);
  EXPECT_TRUE(control("tbxPOOCity").enabled);
  EXPECT_TRUE(state().gbPOOVerified);
  // The copy fills controls with this flag up. Left up, it would make the handlers ignore the
  // user's next edits.
  EXPECT_FALSE(state().LoadingControls);
}

TEST_F(CopyTest, NothingIsCopiedFromAnUnverifiedCompany) {
  // Any change to the address will do: the company loses its verification and can no longer serve
  // as a source.
  form_->Edit("tbxCompCity", "BERKELEY");
  form_->SetValue("tbtnPOOSameAsCompany", 1);
  EXPECT_EQ(last_box(), "Company address data must be verified before loading to POO.");
  // The toggle must fall back to 0, or the section would look linked to an address it never
  // received.
  EXPECT_EQ(control("tbtnPOOSameAsCompany").value, 0);
  EXPECT_TRUE(SectionFields(profile(), kSectionOrigin).city.Blank());

  // A direct call takes its section from this field. It reports through its return value,
  // ErrorMessage and iMsgStyle, and its message does not name the section.
  state().giVerifySection = kSectionOrigin;
  EXPECT_EQ(form_->LoadCompanyAddress(), shell::kFailure);
  EXPECT_EQ(state().ErrorMessage, "Company address data must be verified before loading. ");
  EXPECT_EQ(form_->iMsgStyle, kStyleStop);
}

TEST_F(CopyTest, UnlinkingAcceptanceLeavesTheOriginVerifyCommandAlone) {
  form_->SetValue("tbtnPOASameAsCompany", 1);
  // POO is filled but not verified, so its verify command is live while POA is being unlinked.
  EnterAddress(kOriginControls, "OAKLAND", "94601");
  ASSERT_TRUE(control("btnVerifyPOO").enabled);
  form_->SetValue("tbtnPOASameAsCompany", 0);
  EXPECT_TRUE(control("btnVerifyPOO").enabled);
  // POA was emptied by the unlinking and has nothing to verify. Only its state box is open for a
  // new address.
  EXPECT_FALSE(control("btnVerifyPOA").enabled);
  EXPECT_TRUE(control("tbxPOAStateCode").enabled);
}

TEST_F(CopyTest, TakingOverEndsTheSameWayOnEveryPath) {
  // Two entries are needed, since the picker must be open for the take-over to close it.
  zip_.entries = {kOakland, kBerkeley};
  Search(kSectionCompany);
  ASSERT_TRUE(form_->picker_open());
  // Raised by hand so that its reset by the take-over can be seen.
  form_->gbRangeListed = true;
  state().FormMode = shell::kModeMainWindow;  // not the program in front: nothing is taken over
  form_->CopyCompanyAddress();
  // Put back before the checks, so that they run in the form's usual mode.
  state().FormMode = shell::kModeNexus;
  EXPECT_FALSE(form_->picker_open());
  // The main window must be usable again even though no address was taken, or the user would be
  // locked out.
  EXPECT_TRUE(control("frmNexusMain").enabled);
  EXPECT_FALSE(form_->gbRangeListed);
  EXPECT_FALSE(state().LoadingControls);
  for (const char* box : {"tbxSFStateCode", "tbxPOOStateCode", "tbxPOAStateCode"})
    EXPECT_TRUE(control(box).enabled) << box;
}

}  // namespace
}  // namespace nexus::testing
