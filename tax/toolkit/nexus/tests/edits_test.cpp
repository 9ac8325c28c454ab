// The handlers of the identity fields, the toggles, the lists and the address boxes.
#include "nexus/profile_fields.h"
#include "nexus_fixture.h"

namespace nexus::testing {
namespace {

// Each test drives a loaded form through Edit, Choose, SetValue or KeyPress, which run the form's
// handlers, and then looks at what reached the current record and the flags.
class EditsTest : public NexusTest {
 protected:
  EditsTest() { Loaded(); }
  taxdata::merchant_profile& profile() { return state().gCurrentProfile; }
};

TEST_F(EditsTest, TypedLettersBecomeCapitals) {
  // KeyPress returns the character the box would receive. Digits and signs must come through
  // unchanged.
  for (const char* box : {"tbxCompID", "tbxBusLocID", "tbxBusDivision", "tbxCostCenter", "tbxEnterCompID",
                          "tbxCompCity", "tbxSFZipCode", "tbxPOACity"}) {
    EXPECT_EQ(form_->KeyPress(box, 'a'), 'A') << box;
    EXPECT_EQ(form_->KeyPress(box, 'z'), 'Z') << box;
    EXPECT_EQ(form_->KeyPress(box, '7'), '7') << box;
    EXPECT_EQ(form_->KeyPress(box, '-'), '-') << box;
  }
  // The audit file name keeps the case in which it is typed.
  EXPECT_EQ(form_->KeyPress("tbxAuditFile", 'a'), 'a');
  // The address state lists change only by choosing an item.
  EXPECT_EQ(form_->KeyPress("cbxPOOStates", 'c'), 0);
  EXPECT_EQ(form_->KeyPress("cbxCompStates", 'c'), 'c');
}

TEST_F(EditsTest, IdentityEditsWithdrawTheVerificationPlainEditsKeepIt) {
  ShowRecord(Profile("ACME", "HQ"));
  // The leading blanks are stored while the user is still typing and dropped only when the box
  // loses the focus.
  form_->Edit("tbxBusDivision", "  RETAIL");
  EXPECT_TRUE(state().gbCompVerified);
  EXPECT_TRUE(control("btnSave").enabled);
  EXPECT_EQ(std::string(profile().division, 8), "  RETAIL");
  form_->LostFocus("tbxBusDivision");
  EXPECT_EQ(std::string(profile().division, 6), "RETAIL");
  EXPECT_FALSE(form_->bKeyChanged);

  // Here the two leading blanks are dropped at once, and the lower case letters stay because
  // pasted text does not pass through KeyPress.
  form_->Edit("tbxCompID", "  ACME2 pasted");
  EXPECT_EQ(std::string(profile().company_id, 12), "ACME2 pasted");  // stored as it came, blanks dropped
  EXPECT_FALSE(state().gbCompVerified);
  EXPECT_TRUE(control("btnVerifyCompany").visible);
  EXPECT_TRUE(form_->bKeyChanged);
  EXPECT_TRUE(state().RecordChanged);

  // Thirteen characters for a field of ten: the last three are cut off.
  form_->Edit("tbxCostCenter", "0123456789XYZ");
  EXPECT_EQ(std::string(profile().cost_center, 10), "0123456789");
}

TEST_F(EditsTest, NothingIsStoredWhileTheScreenIsFilled) {
  form_->Click("btnNew");
  // Starting a new record may leave the flag up, so it is lowered here and the last check speaks
  // only for the edits below.
  state().RecordChanged = false;
  // The form raises this flag while it fills its own controls. The handlers must then store
  // nothing, or showing a record would count as changing it.
  state().LoadingControls = true;
  form_->Edit("tbxCompID", "X");
  form_->Edit("tbxSFCity", "Y");
  form_->SetValue("tbtnCompMaster", 1);
  state().LoadingControls = false;
  EXPECT_TRUE(FieldOf(profile().company_id).Blank());
  EXPECT_FALSE(state().RecordChanged);
}

TEST_F(EditsTest, CompanyMasterToggle) {
  form_->Click("btnNew");
  form_->SetValue("tbtnCompMaster", 1);
  EXPECT_EQ(profile().master_flag, 'Y');
  EXPECT_TRUE(control("tbtnTaxAllStates").enabled);
  // Going back to N on a new record returns the tax option to Yes and closes it, and the nexus
  // command has no use.
  form_->SetValue("tbtnCompMaster", 0);
  EXPECT_EQ(profile().master_flag, 'N');
  EXPECT_EQ(control("tbtnTaxAllStates").caption, "Yes");
  EXPECT_FALSE(control("tbtnTaxAllStates").enabled);
  EXPECT_EQ(form_->TakeFocus(), "tbxCompID");

  // The second half uses a shown record and a queued No, and there the tax option ends at N
  // instead of Yes.
  Answer({platform::IDNO});
  ShowRecord(Profile("ACME", "HQ"));
  form_->SetValue("tbtnCompMaster", 0);
  EXPECT_EQ(profile().tax_all_states, 'N');
  EXPECT_EQ(control("tbtnTaxAllStates").caption, "No");
  EXPECT_FALSE(control("btnNexus").enabled);
  EXPECT_TRUE(form_->bKeyChanged);
}

TEST_F(EditsTest, TheCityCaptionDoesNothing) {
  ShowRecord(Profile("ACME", "HQ"));
  form_->Edit("tbxCostCenter", "C1");
  form_->Click("lblSFCity");
  EXPECT_FALSE(form_->close_requested());
  EXPECT_TRUE(state().RecordChanged);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(EditsTest, ChoosingAStateOpensTheSection) {
  ShowRecord(Profile("ACME", "HQ"));
  // Position 2 is Colorado, whose number in the record is 06. The code, the name and the number
  // must all follow from the one choice.
  form_->Choose("cbxPOOStates", 2);
  EXPECT_EQ(control("tbxPOOStateCode").text, "CO");
  EXPECT_EQ(control("tbxcbxPOOStates").text, "Colorado");
  EXPECT_EQ(std::string(profile().order_origin.state, 2), "06");
  EXPECT_TRUE(control("tbxPOOCity").enabled);
  EXPECT_FALSE(state().gbPOOVerified);
  // Save stays open although POO is now unverified, because the company itself still is verified.
  EXPECT_TRUE(control("btnSave").enabled);
  EXPECT_EQ(state().giVerifySection, kSectionOrigin);

  // The company's state counts as part of what was verified and of the key, so this choice raises
  // bKeyChanged, which a section's does not need to do.
  form_->Choose("cbxCompStates", 2);
  EXPECT_EQ(std::string(profile().state, 2), "06");
  EXPECT_TRUE(form_->bKeyChanged);
  EXPECT_FALSE(state().gbCompVerified);
}

TEST_F(EditsTest, ChoosingTheStateShownFirstStoresIt) {
  form_->Click("btnNew");
  // The item is already the one shown, so the handler must store 01 even though the list does not
  // visibly change.
  form_->Choose("cbxCompStates", 0);
  EXPECT_EQ(control("tbxCompStateCode").text, "AL");
  EXPECT_EQ(std::string(profile().state, 2), "01");
}

TEST_F(EditsTest, EditingAVerifiedAddressDropsWhatVerificationFilledIn) {
  taxdata::merchant_profile p = Profile("ACME", "HQ");
  // The section is built from nothing, so its fields hold exactly the verified address set below.
  p.ship_from = {};
  FieldOf(p.ship_from.state).Set("05");
  FieldOf(p.ship_from.zip_code).Set("94601");
  FieldOf(p.ship_from.geo_code).Set("01");
  FieldOf(p.ship_from.city).Set("OAKLAND");
  FieldOf(p.ship_from.county_code).Set("001");
  FieldOf(p.ship_from.county_name).Set("ALAMEDA");
  ShowRecord(p);
  // The new city no longer belongs to the stored ZIP code and county, so these are dropped and
  // only the typed text remains.
  form_->Edit("tbxSFCity", "BERKELEY");
  const taxdata::AddressGroup& sf = profile().ship_from;
  EXPECT_EQ(std::string(sf.city, 8), "BERKELEY");
  EXPECT_TRUE(FieldOf(profile().ship_from.zip_code).Blank());
  EXPECT_TRUE(FieldOf(profile().ship_from.county_code).Blank());
  EXPECT_TRUE(FieldOf(profile().ship_from.county_name).Blank());
  EXPECT_EQ(control("tbxSFZipCode").text, "");
  EXPECT_EQ(control("lblDSFCounty").caption, "");
  EXPECT_FALSE(state().gbSFVerified);
  EXPECT_TRUE(control("btnVerifySF").visible);
  EXPECT_TRUE(control("btnSave").enabled);
}

TEST_F(EditsTest, AnEmptiedAddressCountsAsVerified) {
  taxdata::merchant_profile p = Profile("ACME", "HQ");
  // The city is the section's only content, so emptying it leaves the whole section empty.
  FieldOf(p.order_origin.city).Set("FRESNO");
  ShowRecord(p);
  form_->Edit("tbxPOOCity", "");
  EXPECT_TRUE(state().gbPOOVerified);
  // With no address left, the boxes close again until a state is chosen.
  EXPECT_FALSE(control("tbxPOOCity").enabled);
  EXPECT_FALSE(control("tbxPOOZipCode").enabled);
  EXPECT_TRUE(state().RecordChanged);
}

TEST_F(EditsTest, ServiceIndicators) {
  ShowRecord(Profile("ACME", "HQ"));
  // Position 0 of these lists stands for a blank, 1 for S and 2 for R.
  const struct {
    const char* list;
    int position;
    char stored;
  } cases[] = {{"cbxCompServInd", 1, 'S'}, {"cbxSFServInd", 2, 'R'}, {"cbxPOOServind", 0, ' '},
               {"cbxPOAServInd", 1, 'S'}};
  for (const auto& c : cases) {
    // Lowered in each round, so that each list has to raise it itself.
    state().RecordChanged = false;
    form_->Choose(c.list, c.position);
    EXPECT_TRUE(state().RecordChanged) << c.list;
    EXPECT_TRUE(control("btnSave").enabled) << c.list;
  }
  EXPECT_EQ(profile().service_flag, 'S');
  EXPECT_EQ(profile().flag_234, 'R');
  EXPECT_EQ(profile().flag_300, ' ');
  EXPECT_EQ(profile().flag_366, 'S');
}

TEST_F(EditsTest, AuditFileToggle) {
  taxdata::merchant_profile p = Profile("ACME", "HQ");
  p.use_audit_file = 'N';
  // With no name stored, switching the option on has to supply the default, taxaudit.
  FieldOf(p.audit_file_name).Set("");
  ShowRecord(p);
  form_->SetValue("tbtnUseAuditFile", 1);
  EXPECT_EQ(control("tbxAuditFile").text, "taxaudit");
  EXPECT_EQ(profile().use_audit_file, 'Y');
  // Changing this option withdraws the company's verification, unlike a change of division.
  EXPECT_FALSE(state().gbCompVerified);
  form_->SetValue("tbtnUseAuditFile", 0);
  EXPECT_EQ(control("tbxAuditFile").text, "");
  EXPECT_FALSE(control("tbxAuditFile").enabled);
  EXPECT_EQ(profile().use_audit_file, 'N');
}

TEST_F(EditsTest, UnsavedChangesBlockTheReport) {
  ShowRecord(Profile("ACME", "HQ"));
  form_->Edit("tbxCostCenter", "C1");
  form_->Click("btnNexReport");
  EXPECT_EQ(last_box(), "The current record has changed. \r\nSave changes before printing record.");
  EXPECT_EQ(boxes().back().style, 64u);
  // The message stops the command before the report object is made.
  EXPECT_FALSE(state().ReportsObject);
}

TEST_F(EditsTest, SameAsCompanyNeedsAVerifiedCompany) {
  // A new company has not been verified, so the toggle is refused and falls back to 0.
  form_->Click("btnNew");
  form_->SetValue("tbtnPOOSameAsCompany", 1);
  EXPECT_EQ(last_box(), "Company address data must be verified before loading to POO.");
  EXPECT_EQ(boxes().back().style, 0u);
  EXPECT_EQ(control("tbtnPOOSameAsCompany").value, 0);
}

}  // namespace
}  // namespace nexus::testing
