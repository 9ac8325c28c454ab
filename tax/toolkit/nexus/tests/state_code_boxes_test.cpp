// The state code boxes and the Canadian province code boxes of the four address sections.
#include "nexus/profile_fields.h"
#include "nexus/section_controls.h"
#include "nexus_fixture.h"

namespace nexus::testing {
namespace {

// Checks what the form does with codes typed into the state and province boxes, both while keys
// arrive and when the focus leaves. Type sends keys one by one, and LostFocus triggers the check
// of the box's text. A known code selects the matching list entry, which in turn fills the record;
// an unknown one brings a message and empties the box. ProvinceCodeTest reuses this fixture with
// Canada chosen in each section.
class CodeBoxTest : public NexusTest {
 protected:
  CodeBoxTest() {
    Loaded();
    ShowRecord(Profile("ACME", "HQ"));
  }
  // Keys into a box as the window hands them on: each key the form lets through lands in the box.
  void Type(const char* box, const std::string& keys) {
    for (char key : keys) {
      const char passed = form_->KeyPress(box, key);
      // The text is read anew for each key because handling a key can empty the box. What is
      // appended is the character the form returned, which may differ from the key, as when n
      // becomes N.
      if (passed != 0) form_->Edit(box, control(box).text + passed);
    }
  }
  // Counts over the whole test, so loops take the number beforehand and expect it to grow by one.
  int Count(const std::string& text) const {
    int shown = 0;
    for (const auto& box : boxes()) shown += box.text == text;
    return shown;
  }
};

// A code has two characters. After NY the box is full, so c replaces both instead of becoming a
// third.
TEST_F(CodeBoxTest, ThirdKeyStartsANewCode) {
  Type("tbxPOAStateCode", "ny");
  EXPECT_EQ(control("tbxPOAStateCode").text, "NY");
  Type("tbxPOAStateCode", "c");
  EXPECT_EQ(control("tbxPOAStateCode").text, "C");
  EXPECT_TRUE(state().RecordChanged);
}

// After one character, Enter runs the check, and Z alone is refused. After two, Enter acts like
// any third key and empties the box first, so nothing is left to check and the count stays at 1.
TEST_F(CodeBoxTest, EnterChecksAtOnceUnlessItStartsANewCode) {
  Type("tbxSFStateCode", "z\r");
  EXPECT_EQ(Count("Invalid state code."), 1) << "every code has two characters";
  EXPECT_EQ(control("tbxSFStateCode").text, "");
  EXPECT_EQ(form_->TakeFocus(), "cbxSFStates");

  Type("tbxSFStateCode", "zz\r");
  EXPECT_EQ(control("tbxSFStateCode").text, "");
  EXPECT_EQ(Count("Invalid state code."), 1) << "an emptied box is not checked";
}

TEST_F(CodeBoxTest, AnUnknownCodeSendsTheUserToTheStateList) {
  for (const SectionControls* c : kAllSections) {
    const int before = Count("Invalid state code.");
    Type(c->state_code, "zz");
    form_->LostFocus(c->state_code);
    EXPECT_EQ(Count("Invalid state code."), before + 1) << c->state_code;
    EXPECT_EQ(boxes().back().caption, "Domica");
    EXPECT_EQ(boxes().back().style, unsigned(kStyleStop));
    EXPECT_EQ(control(c->state_code).text, "");
    EXPECT_EQ(form_->TakeFocus(), c->states);
  }
}

// The code co selects list entry 2 and stores 06. In the POA section, which had no address, this
// opens the city box and shows the verify command.
TEST_F(CodeBoxTest, AKnownCodeChoosesTheState) {
  Type("tbxPOAStateCode", "co");
  form_->LostFocus("tbxPOAStateCode");
  EXPECT_EQ(control("cbxPOAStates").value, 2);
  EXPECT_EQ(std::string(state().gCurrentProfile.order_acceptance.state, 2), "06");
  EXPECT_TRUE(control("tbxPOACity").enabled);
  EXPECT_EQ(control("tbxPOACity").text, "");
  EXPECT_EQ(control("tbxPOAZipCode").text, "");
  EXPECT_TRUE(control("btnVerifyPOA").visible);
  EXPECT_FALSE(state().gbPOAVerified);

  // The company section already counted as verified when the record was shown; choosing a state
  // through its code withdraws that.
  Type("tbxCompStateCode", "co");
  form_->LostFocus("tbxCompStateCode");
  EXPECT_EQ(control("cbxCompStates").value, 2);
  EXPECT_EQ(std::string(state().gCurrentProfile.state, 2), "06");
  EXPECT_FALSE(state().gbCompVerified);
  EXPECT_TRUE(control("btnVerifyCompany").visible);
  EXPECT_EQ(Count("Invalid state code."), 0);
}

// ZZ is no valid code, yet no message comes: the check depends on keys having been typed, not on
// the text alone. Choosing from the list also cancels the check that the typed x would have
// caused.
TEST_F(CodeBoxTest, LeavingAfterChoosingFromTheListChecksNothing) {
  Type("tbxPOOStateCode", "x");
  form_->Choose("cbxPOOStates", 1);
  form_->LostFocus("tbxPOOStateCode");
  form_->Edit("tbxPOOStateCode", "ZZ");  // not typed: pasted by the program
  form_->LostFocus("tbxPOOStateCode");
  EXPECT_EQ(Count("Invalid state code."), 0);
}

// Choosing Canada opens the county code boxes for typing; without it they are locked, as
// ALockedCountyCodeBoxPassesTheFocusOn shows for the POA section.
class ProvinceCodeTest : public CodeBoxTest {
 protected:
  ProvinceCodeTest() {
    for (const SectionControls* c : kAllSections) form_->Choose(c->states, 3);  // Canada
  }
};

// The sections differ in when they check. The company box wants typed keys and exactly two
// characters, ship-from wants typed keys of either length, and POO and POA also check text that
// was not typed.
TEST_F(ProvinceCodeTest, WhenATypedCodeIsChecked) {
  const struct {
    const char* box;
    bool typed;
    const char* text;
    const char* focus;  // null: no check
  } cases[] = {
      {"tbxCompCountyCode", true, "ZZ", "cbxProvinces"},
      {"tbxCompCountyCode", true, "Z", nullptr},       // exactly two characters
      {"tbxCompCountyCode", false, "ZZ", nullptr},     // only just typed
      {"tbxSFCountyCode", true, "Z", "cbxSFProvinces"},
      {"tbxSFCountyCode", false, "ZZ", nullptr},
      {"tbxPOOCountyCode", false, "ZZ", "cbxPOOProvinces"},
      {"tbxPOACountyCode", false, "Z", ""},           // the focus stays where the user put it
      {"tbxPOOCountyCode", true, "", nullptr},
      {"tbxPOACountyCode", false, "", nullptr},
  };
  for (const auto& c : cases) {
    const int before = Count("Invalid province code.");
    form_->Edit(c.box, "");
    // Another edit in between: the last edit was not typing into a code box.
    form_->Edit("tbxCostCenter", control("tbxCostCenter").text == "C1" ? "C2" : "C1");
    if (c.typed) {
      Type(c.box, c.text);
      // An empty text sends no key at all, so a backspace provides the typing for that row.
      if (std::string(c.text).empty()) form_->KeyPress(c.box, '\b');
    } else {
      form_->Edit(c.box, c.text);
    }
    // Clears the focus left by earlier steps; otherwise the empty result expected for POA would
    // prove nothing.
    form_->TakeFocus();
    form_->LostFocus(c.box);
    EXPECT_EQ(Count("Invalid province code."), before + (c.focus ? 1 : 0)) << c.box << " " << c.text;
    if (!c.focus) continue;
    EXPECT_EQ(control(c.box).text, "") << c.box;
    EXPECT_EQ(form_->TakeFocus(), c.focus) << c.box;
  }
}

// The code on becomes ON, selects entry 2 and puts the province name into the record's city field.
TEST_F(ProvinceCodeTest, AKnownCodeChoosesTheProvince) {
  form_->SetValue("tbtnPOOSameAsCompany", 1);  // the company is not Canadian: refused, stays off
  Type("tbxPOOCountyCode", "on");
  form_->LostFocus("tbxPOOCountyCode");
  EXPECT_EQ(Count("Invalid province code."), 0);
  EXPECT_EQ(control("cbxPOOProvinces").value, 2);  // each name once: Newfoundland, Quebec, Ontario
  EXPECT_EQ(control("tbxcbxPOOProvinces").text, "Ontario");
  EXPECT_EQ(control("tbxPOOCountyCode").text, "ON");
  EXPECT_EQ(std::string(state().gCurrentProfile.order_origin.city, 7), "Ontario");
  EXPECT_EQ(control("tbtnPOOSameAsCompany").value, 0);
}

// Same rule as for the state boxes: qc is complete, so x starts over.
TEST_F(ProvinceCodeTest, ATwoCharacterCodeIsReplacedByTheNextKey) {
  Type("tbxSFCountyCode", "qcx");
  EXPECT_EQ(control("tbxSFCountyCode").text, "X");
}

// A locked box hands the focus to the next useful control. For an address section that is the
// verify command, or the ZIP box when the command is hidden; for the company it depends on the
// master setting.
TEST_F(CodeBoxTest, ALockedCountyCodeBoxPassesTheFocusOn) {
  ASSERT_TRUE(control("tbxPOACountyCode").read_only);
  form_->LostFocus("tbxPOACountyCode");
  EXPECT_EQ(Count("Invalid province code."), 0);

  const struct {
    const char* box;
    bool verify_visible;
    int master;  // -1: as the record has it (a company master)
    const char* focus;
  } cases[] = {
      {"tbxPOACountyCode", true, -1, "btnVerifyPOA"},
      {"tbxPOACountyCode", false, -1, "tbxPOAZipCode"},
      {"tbxSFCountyCode", true, -1, "btnVerifySF"},
      {"tbxCompCountyCode", true, -1, "tbtnTaxAllStates"},
      {"tbxCompCountyCode", true, 0, "tbtnUseJuris"},
  };
  for (const auto& c : cases) {
    // Settings are not undone between rows, so their order counts: the first needs POA still
    // unlinked, and the fourth needs the master setting as loaded.
    if (c.master >= 0) form_->SetValue("tbtnCompMaster", c.master);
    // Linked to the verified company, the section's verify command hides.
    if (!c.verify_visible) form_->SetValue("tbtnPOASameAsCompany", 1);
    form_->TakeFocus();
    form_->Click(c.box);
    EXPECT_EQ(form_->TakeFocus(), c.focus) << c.box;
  }
}

// With Canada chosen the box accepts typing, so clicking it moves the focus nowhere and TakeFocus
// returns an empty name.
TEST_F(ProvinceCodeTest, AnOpenCountyCodeBoxKeepsTheFocus) {
  ASSERT_FALSE(control("tbxPOACountyCode").read_only);
  form_->TakeFocus();
  form_->Click("tbxPOACountyCode");
  EXPECT_EQ(form_->TakeFocus(), "");
}

}  // namespace
}  // namespace nexus::testing
