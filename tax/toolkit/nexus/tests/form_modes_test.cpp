// The mode machine, the Canadian form of a section and the clearing of sections.
#include "nexus_fixture.h"
#include "nexus/profile_fields.h"

namespace nexus::testing {
namespace {

// E enabled, D disabled, V visible, H hidden, - left as it was.
struct ModeCell {
  const char* control;
  // Chooses the property that the row's letters speak of: true for visible, false for enabled. A
  // control that changes in both ways needs two rows, as btnNew has.
  bool visibility;
  // The expected letter after entering each mode, in the order idle, new, search, shown.
  char idle, fresh, search, shown;
};

const ModeCell kMatrix[] = {
    {"FilesubmnuNew", false, 'E', 'E', 'D', 'E'},   {"FilesubmnuDelete", false, 'D', 'D', 'D', 'E'},
    {"FilesubmnuSearch", false, 'E', 'D', 'D', 'E'}, {"FilesubmnuSave", false, 'D', 'D', 'D', 'D'},
    {"FilesubmnuExit", false, 'E', '-', '-', '-'},   {"btnCancelNew", true, 'H', 'V', '-', 'H'},
    {"btnNew", true, 'V', 'H', '-', 'V'},            {"btnNew", false, 'E', '-', 'D', 'E'},
    {"btnDelete", false, 'D', 'D', 'D', 'E'},        {"btnSearch", false, 'E', 'D', 'D', 'E'},
    {"btnSave", false, 'D', 'D', 'D', 'D'},          {"cbxSFStates", false, 'D', '-', '-', 'E'},
    {"tbxPOOStateCode", false, 'D', '-', 'E', 'E'},  {"tbtnPOASameAsCompany", false, 'D', '-', '-', 'E'},
};

// Any mode not named here reads the shown column, so a new mode needs its own case before it joins
// the loop below.
char Cell(const ModeCell& cell, int16_t mode) {
  switch (mode) {
    case kModeIdle: return cell.idle;
    case kModeNew: return cell.fresh;
    case kModeSearch: return cell.search;
    default: return cell.shown;
  }
}

bool Value(const Control& control, bool visibility) { return visibility ? control.visible : control.enabled; }

// Runs all sixteen pairs of modes, including a mode to itself, because a '-' cell depends on the
// mode left behind.
TEST_F(NexusTest, SetStateFollowsTheMatrixFromEveryMode) {
  NexusForm& form = Loaded();
  const int16_t modes[] = {kModeIdle, kModeNew, kModeSearch, kModeShown};
  for (int16_t from : modes) {
    for (int16_t to : modes) {
      form.SetState(from);
      std::vector<bool> before;
      // Taken after entering the first mode and before the second, as the reference for '-' cells.
      // For example, btnNew is disabled by search and must still be disabled after going on to
      // new, but stays enabled when coming from idle.
      for (const ModeCell& cell : kMatrix) before.push_back(Value(control(cell.control), cell.visibility));
      form.SetState(to);
      for (std::size_t i = 0; i < std::size(kMatrix); ++i) {
        const ModeCell& cell = kMatrix[i];
        const char want = Cell(cell, to);
        const bool now = Value(control(cell.control), cell.visibility);
        if (want == '-') {
          EXPECT_EQ(now, before[i]) << cell.control << " " << from << "->" << to;
        } else {
          // Only E, D, V and H reach this line, so E or V means the property must be true and the
          // other two that it must be false.
          EXPECT_EQ(now, want == 'E' || want == 'V') << cell.control << " " << from << "->" << to;
        }
      }
      EXPECT_EQ(form.iScreenMode, to);
    }
  }
  form.SetState(kModeIdle);
  EXPECT_EQ(control("FilesubmnuNew").caption, "&New");
  form.SetState(kModeNew);
  EXPECT_EQ(control("FilesubmnuNew").caption, "&Cancel");
}

TEST_F(NexusTest, NexusCommandOfAShownRecordFollowsMasterAndTaxAllStates) {
  NexusForm& form = Loaded();
  struct Case {
    char master, tax_all;
    bool nexus, toggle;
  } cases[] = {{'Y', 'N', true, true}, {'Y', 'Y', false, true}, {'N', 'N', false, false}, {'N', 'Y', false, false}};
  // The nexus commands need a master record that does not tax all states; the toggle needs only
  // the master flag. So Y with Y disables the commands but leaves the toggle available to undo
  // that choice.
  for (const Case& c : cases) {
    // The flags go into the current profile before SetState, which works out the shown mode's
    // commands from them.
    state().gCurrentProfile.master_flag = c.master;
    state().gCurrentProfile.tax_all_states = c.tax_all;
    form.SetState(kModeShown);
    EXPECT_EQ(control("btnNexus").enabled, c.nexus) << c.master << c.tax_all;
    EXPECT_EQ(control("FilesubmnuNexus").enabled, c.nexus) << c.master << c.tax_all;
    EXPECT_EQ(control("tbtnTaxAllStates").enabled, c.toggle) << c.master << c.tax_all;
  }
}

TEST_F(NexusTest, OtherModesChangeNothingAndModeTwoOnlySetsTheMode) {
  NexusForm& form = Loaded();
  form.SetState(kModeShown);
  const auto before = form.controls().all();
  // A number outside the known modes is ignored entirely, and even iScreenMode keeps its value.
  form.SetState(7);
  EXPECT_EQ(form.iScreenMode, kModeShown);
  form.SetState(kModeSetOnly);
  EXPECT_EQ(form.iScreenMode, kModeSetOnly);
  // One comparison after both calls covers both: neither the unknown mode nor the set-only mode
  // may touch a control.
  for (const auto& [name, c] : before) {
    EXPECT_EQ(c.enabled, control(name.c_str()).enabled) << name;
    EXPECT_EQ(c.visible, control(name.c_str()).visible) << name;
  }
}

TEST_F(NexusTest, CanadianAndUnitedStatesFormsOfASection) {
  NexusForm& form = Loaded();
  form.SetCountryCaptions(true, kSectionCompany);
  EXPECT_TRUE(form.bCanadian);
  EXPECT_EQ(control("lblCompState").caption, "Country");
  EXPECT_TRUE(control("lblCompState").left_aligned);
  EXPECT_EQ(control("lblCompZipCode").caption, "Postal Code");
  // Six characters hold a Canadian postal code written without its space.
  EXPECT_EQ(control("tbxCompZipCode").max_length, 6);
  EXPECT_FALSE(control("lblDGeoCode").visible);
  EXPECT_EQ(control("lblCompCounty").caption, "Province");
  EXPECT_TRUE(control("cbxProvinces").visible);
  EXPECT_EQ(control("cbxProvinces").value, 0);
  EXPECT_TRUE(control("tbxcbxProvinces").visible);
  EXPECT_FALSE(control("tbxCompCity").enabled);
  EXPECT_FALSE(control("tbxCompCountyCode").read_only);
  EXPECT_EQ(control("tbxCompCountyCode").max_length, 2);

  // Typed first so that the switch has something to clear; ZIP text does not survive a change of
  // the section's country form.
  form.Edit("tbxSFZipCode", "94601");
  form.SetCountryCaptions(false, kSectionShipFrom);
  EXPECT_FALSE(form.bCanadian);  // the last section so set decides
  EXPECT_EQ(control("tbxSFZipCode").text, "");
  EXPECT_EQ(control("lblSFZipCode").caption, "ZIP Code");
  EXPECT_TRUE(control("tbxSFCountyCode").read_only);

  form.SetCountryCaptions(true, kSectionAll);
  // Section 0 ends with bCanadian false although true was passed, so the flag does not simply copy
  // the argument.
  form.SetCountryCaptions(true, 0);
  EXPECT_FALSE(form.bCanadian);
}

TEST_F(NexusTest, ClearScreenBlanksPlaceOfBusinessOfOriginAndAcceptanceOnly) {
  NexusForm& form = Loaded();
  taxdata::merchant_profile& p = state().gCurrentProfile;
  p.business_place = 'Y';
  p.flag_299 = 'Y';
  p.flag_365 = 'Y';
  FieldOf(p.ship_from.state).Set("05");
  form.ClearScreen(kSectionAll);
  // The clear leaves business_place alone while the two flags below it go blank.
  EXPECT_EQ(p.business_place, 'Y');
  EXPECT_EQ(p.flag_299, ' ');
  EXPECT_EQ(p.flag_365, ' ');
  EXPECT_TRUE(FieldOf(p.ship_from.state).Blank());
  // The sections do not end alike: ship-from counts as verified after a clear and the company does
  // not.
  EXPECT_TRUE(state().gbSFVerified);
  EXPECT_FALSE(state().gbCompVerified);
  // These flags go back to 'N' and not to a blank, unlike the two above.
  EXPECT_EQ(p.master_flag, 'N');
  EXPECT_EQ(p.use_audit_file, 'N');
  EXPECT_EQ(control("tbtnUseAuditFile").caption, "Yes");
}

TEST_F(NexusTest, ShipFromCityStaysDisabledForCanada) {
  NexusForm& form = Loaded();
  // Code 52 stands for Canada among the states. It has to be in the profile before the call,
  // because the city's exception is decided from it.
  FieldOf(state().gCurrentProfile.ship_from.state).Set("52");
  form.SetScreenEnabled(true, kSectionShipFrom);
  EXPECT_FALSE(control("tbxSFCity").enabled);
  EXPECT_TRUE(control("tbxSFZipCode").enabled);
}

}  // namespace
}  // namespace nexus::testing
