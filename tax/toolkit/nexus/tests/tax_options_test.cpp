// The tax options of a shown company: Tax all States with the question that clears the company's
// nexus, and the plain options that leave the verification alone.
#include "nexus_pages_fixture.h"

namespace nexus::testing {
namespace {

using TaxOptionsTest = NexusPagesTest;

// The tests compare the whole text, so the blank before the first line break counts.
const char* const kQuestion =
    "Nexus records exist for this company. \r\nChanging tax all states to Yes will delete them.\r\nDelete ALL nexus "
    "records for this company ?";

TEST_F(TaxOptionsTest, TaxAllStatesYesAsksOnlyWhenAStoredStateHasNexus) {
  // The question depends on the stored state codes, not on local records: with "00" throughout or
  // no state records, Yes is taken at once and both local records stay. A refused question or a
  // failed reset puts the option back to No and leaves the record unchanged.
  struct Case {
    const char* name;
    std::vector<taxdata::stnexus> stored;
    int answer;
    bool fail_reset;
    bool asked;
    char flag;
    const char* box;  // after the question, null for none
    // Yes deletes California's KERN record and leaves DENVER, whose state "06" has no state record
    // in these cases. The failing reset also ends with 1, because the local records are deleted
    // before the state update that fails.
    std::size_t locals_left;
  } cases[] = {
      {"every state 00", {StateNexus("ACME", "01", "00"), StateNexus("ACME", "05", "00")}, 0, false, false, 'Y',
       nullptr, 2},
      {"no records at all", {}, 0, false, false, 'Y', nullptr, 2},
      {"04 stored, Yes", {StateNexus("ACME", "01", "00"), StateNexus("ACME", "05", "04")}, platform::IDYES, false,
       true, 'Y', "State nexus records deleted.\r\n", 1},
      {"04 stored, No", {StateNexus("ACME", "05", "04")}, platform::IDNO, false, true, 'N', nullptr, 2},
      {"04 stored, reset fails", {StateNexus("ACME", "05", "04")}, platform::IDYES, true, true, 'N',
       "Error updating state nexus file:\r\n*** Error updating npstnex", 1},
  };
  for (const Case& c : cases) {
    Loaded();
    store_.state_nexus = c.stored;
    store_.local_nexus = {LocalNexus("ACME", "05", '2', "KERN"), LocalNexus("ACME", "06", '2', "DENVER")};
    store_.fail_state_update = c.fail_reset;
    ShowRecord(master_);
    const std::size_t before = boxes().size();
    // An answer of 0 stands for a case that expects no question, so none is supplied.
    if (c.answer) Answer({c.answer});
    form_->SetValue("tbtnTaxAllStates", 1);
    const auto shown = boxes();
    // The size is tested first, since reading shown[before] needs a box beyond the earlier ones.
    EXPECT_EQ(shown.size() > before && shown[before].text == kQuestion, c.asked) << c.name;
    if (c.box) {
      ASSERT_GE(shown.size(), before + 2) << c.name;
      EXPECT_EQ(shown[before + 1].text, c.box) << c.name;
    } else {
      EXPECT_EQ(shown.size(), before + (c.asked ? 1 : 0)) << c.name;
    }
    EXPECT_EQ(state().gCurrentProfile.tax_all_states, c.flag) << c.name;
    EXPECT_EQ(control("tbtnTaxAllStates").value, c.flag == 'Y' ? 1 : 0) << c.name;
    EXPECT_EQ(control("tbtnTaxAllStates").caption, c.flag == 'Y' ? "Yes" : "No") << c.name;
    EXPECT_EQ(state().RecordChanged, c.flag == 'Y') << c.name;
    EXPECT_EQ(store_.local_nexus.size(), c.locals_left) << c.name;
    // With all states taxed there is no nexus to keep by state, so the Nexus button must be off.
    if (c.flag == 'Y') {
      EXPECT_FALSE(control("btnNexus").enabled) << c.name;
    }
    EXPECT_EQ(store_.opens, store_.closes) << c.name;
  }
}

TEST_F(TaxOptionsTest, AChangedKeyTakesYesWithoutReadingOrAsking) {
  ShowRecord(master_);
  // Editing the location gives the profile a key other than the one shown. Yes is then taken
  // without opening the store, and the "04" stored for HQ stays.
  form_->Edit("tbxBusLocID", "WEST");
  const int opens = store_.opens;
  const std::size_t before = boxes().size();
  form_->SetValue("tbtnTaxAllStates", 1);
  EXPECT_EQ(store_.opens, opens);
  EXPECT_EQ(boxes().size(), before);
  EXPECT_EQ(state().gCurrentProfile.tax_all_states, 'Y');
  EXPECT_EQ(StoredCode("05"), "04");
}

TEST_F(TaxOptionsTest, TaxAllStatesNoEnablesSaveAndDisablesNexusUntilSaved) {
  master_.tax_all_states = 'Y';
  ShowRecord(master_);
  // Save must come on here even though the company is not verified, unlike the options in the next
  // test.
  state().gbCompVerified = false;
  form_->SetValue("tbtnTaxAllStates", 0);
  EXPECT_EQ(state().gCurrentProfile.tax_all_states, 'N');
  EXPECT_EQ(control("tbtnTaxAllStates").caption, "No");
  EXPECT_TRUE(control("btnSave").enabled);
  EXPECT_FALSE(control("btnNexus").enabled);
  EXPECT_TRUE(state().RecordChanged);
}

TEST_F(TaxOptionsTest, UseJurisdictionAndUseErrorFileLeaveTheVerification) {
  struct Case {
    const char* toggle;
    bool verified;
  } cases[] = {{"tbtnUseJuris", true}, {"tbtnUseErrorFile", true}, {"tbtnUseJuris", false}};
  for (const Case& c : cases) {
    Loaded();
    ShowRecord(master_);
    // Set after the record is shown, so that showing it cannot overwrite the value. These options
    // must leave the flag alone, and Save follows it: on for a verified company, off for the last
    // case.
    state().gbCompVerified = c.verified;
    form_->SetValue(c.toggle, 1);
    EXPECT_EQ(state().gbCompVerified, c.verified) << c.toggle;
    EXPECT_EQ(control("btnSave").enabled, c.verified) << c.toggle;
    EXPECT_EQ(control(c.toggle).caption, "Yes");
    EXPECT_TRUE(state().RecordChanged);
    const char field = std::string_view(c.toggle) == "tbtnUseJuris" ? state().gCurrentProfile.use_jurisdiction
                                                                      : state().gCurrentProfile.use_error_file;
    EXPECT_EQ(field, 'Y') << c.toggle;
  }
}

}  // namespace
}  // namespace nexus::testing
