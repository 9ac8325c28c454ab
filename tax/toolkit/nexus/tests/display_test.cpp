// Showing a record: the company and address sections, the Canadian form, and the copies of the
// record the form keeps.
#include <cstring>

#include "nexus/profile_fields.h"
#include "nexus_fixture.h"

namespace nexus::testing {
namespace {

// The form is loaded once per test by the constructor. The tests then build a record in memory and
// pass it to ShowRecord, which fills both the controls and the kept copies.
class DisplayTest : public NexusTest {
 protected:
  DisplayTest() { Loaded(); }
};

// A Canadian address reuses the fields of an American one: state 52, the first five postal
// characters as the ZIP code, the sixth as the geo code, and the province name in the city field.
taxdata::merchant_profile Canadian(const char* province) {
  taxdata::merchant_profile p = Profile("MAPLE", "HQ", 'Y', "52");
  FieldOf(p.zip_code).Set("K1A0B");
  FieldOf(p.geo_code).Set("1");
  FieldOf(p.city).Set(province);
  FieldOf(p.county_code).Set("");
  FieldOf(p.county_name).Set("OTTAWA");
  return p;
}

TEST_F(DisplayTest, CanadianCompanyShowsThePostalCodeAndProvince) {
  ShowRecord(Canadian("Ontario"));
  EXPECT_EQ(control("tbxCompZipCode").text, "K1A0B1");
  // The city field holds the province, so it goes to the province list and the city box stays
  // empty.
  EXPECT_EQ(control("tbxCompCity").text, "");
  EXPECT_EQ(control("tbxcbxProvinces").text, "Ontario");
  // The record has no county code here. ON is looked up from the province name.
  EXPECT_EQ(control("tbxCompCountyCode").text, "ON");
  EXPECT_EQ(control("lblCompZipCode").caption, "Postal Code");
  EXPECT_EQ(control("tbxCompStateCode").text, "CN");
  EXPECT_EQ(control("tbxcbxCompStates").text, "Canada");
}

TEST_F(DisplayTest, ARepeatedProvinceNameTakesTheCodeOfItsFirstEntry) {
  taxdata::merchant_profile p = Profile("ACME", "HQ");
  // Only the Ship From section is given the Canadian state, so the Canadian form must be chosen
  // for a section by itself.
  FieldOf(p.ship_from.state).Set("52");
  FieldOf(p.ship_from.zip_code).Set("H2X1Y");
  FieldOf(p.ship_from.geo_code).Set("4");
  FieldOf(p.ship_from.city).Set("Quebec");
  ShowRecord(p);
  // canprovs lists Quebec as PQ, then as QC.
  EXPECT_EQ(control("tbxSFCountyCode").text, "PQ");
  EXPECT_EQ(control("tbxSFZipCode").text, "H2X1Y4");
  EXPECT_EQ(control("tbxcbxSFProvinces").text, "Quebec");
  EXPECT_TRUE(control("cbxSFProvinces").visible);
}

TEST_F(DisplayTest, AddressSections) {
  taxdata::merchant_profile p = Profile("ACME", "HQ");
  // Ship From equals the company, POO differs by one trailing character, POA is empty.
  std::memcpy(p.ship_from.state, p.state, 2);
  // The fields are copied at their full width, padding included, because the comparison with the
  // company runs over every character.
  std::memcpy(p.ship_from.zip_code, p.zip_code, 5);
  std::memcpy(p.ship_from.geo_code, p.geo_code, 2);
  std::memcpy(p.ship_from.city, p.city, 26);
  std::memcpy(p.ship_from.county_code, p.county_code, 3);
  std::memcpy(p.ship_from.county_name, p.county_name, 26);
  p.flag_234 = 'S';
  p.business_place = 'Y';
  // Copies the address group only. The indicators flag_234 and flag_300 lie outside it and are set
  // separately.
  p.order_origin = p.ship_from;
  // The last of the 26 characters. One difference there, out of sight behind the blanks, is enough
  // for a "No".
  p.order_origin.county_name[25] = 'X';
  p.flag_300 = '?';
  ShowRecord(p);
  EXPECT_EQ(control("tbtnSFSameAsCompany").caption, "Yes");
  EXPECT_EQ(control("tbtnSFPlaceOfBusiness").caption, "Yes");
  EXPECT_EQ(control("cbxSFServInd").text, "Service");
  EXPECT_EQ(control("tbtnPOOSameAsCompany").caption, "No");
  EXPECT_EQ(control("cbxPOOServind").text, "Nonservice");  // an unknown indicator leaves the list alone
  EXPECT_EQ(control("tbxSFCity").text, "OAKLAND");
  EXPECT_EQ(control("lblDSFGeoCode").caption, "01");
  EXPECT_EQ(control("lblDSFCounty").caption, "ALAMEDA");
  EXPECT_FALSE(control("btnVerifySF").visible);
  // An empty section has closed boxes and a verify command that is visible but disabled, yet it
  // counts as verified. A filled and verified one hides the command instead.
  EXPECT_FALSE(control("tbxPOACity").enabled);
  EXPECT_FALSE(control("btnVerifyPOA").enabled);
  EXPECT_TRUE(control("btnVerifyPOA").visible);
  EXPECT_TRUE(state().gbPOAVerified);
  EXPECT_TRUE(state().gbCompVerified);
  EXPECT_FALSE(control("btnVerifyCompany").visible);
}

TEST_F(DisplayTest, CompanyOptionsAndNexusCommand) {
  taxdata::merchant_profile p = Profile("ACME", "HQ");
  p.tax_all_states = 'N';
  p.use_jurisdiction = 'Y';
  ShowRecord(p);
  EXPECT_EQ(control("tbtnTaxAllStates").caption, "No");
  EXPECT_TRUE(control("btnNexus").enabled);
  EXPECT_EQ(control("tbtnUseJuris").caption, "Yes");
  EXPECT_EQ(control("tbtnUseErrorFile").caption, "No");
  EXPECT_EQ(control("tbxAuditFile").text, "acmeaudit           ");  // all 20 characters

  // This record also has tax_all_states at N, but was made with N as the third argument, and that
  // keeps the nexus command disabled.
  taxdata::merchant_profile location = Profile("ACME", "EAST", 'N');
  location.tax_all_states = 'N';
  location.use_audit_file = 'N';
  ShowRecord(location);
  EXPECT_FALSE(control("btnNexus").enabled);
  // Without an audit file the box is given a single blank, not an empty text.
  EXPECT_EQ(control("tbxAuditFile").text, " ");
  EXPECT_FALSE(control("tbxAuditFile").enabled);
}

TEST_F(DisplayTest, TheRecordShownIsKeptWhole) {
  taxdata::merchant_profile p = Profile("ACME", "HQ");
  // Distinct bytes in fields that the other tests here leave alone, so that a record rebuilt from
  // the screen would not compare equal.
  FieldOf(p.flags).Set("ABCDEFGHIJ");
  FieldOf(p.text_2).Set("kept");
  ShowRecord(p);
  // The form keeps two copies, one in the shared state and one of its own, and both must match
  // byte for byte.
  EXPECT_EQ(std::memcmp(&state().gCurrentProfile, &p, sizeof p), 0);
  EXPECT_EQ(std::memcmp(&form_->recProfile, &p, sizeof p), 0);
}

TEST(ProfileFieldsTest, ClearProfileBySection) {
  taxdata::merchant_profile p = Profile("ACME", "HQ");
  FieldOf(p.order_origin.city).Set("FRESNO");
  // Taken after the city was set, so that it is the exact state to return to.
  taxdata::merchant_profile before = p;
  ClearProfile(p, kSectionOrigin);
  EXPECT_TRUE(FieldOf(p.order_origin.city).Blank());
  EXPECT_EQ(p.flag_299, 'N');
  EXPECT_EQ(p.flag_300, ' ');
  // Only what the section may touch is put back. The comparison of the whole record then proves
  // that nothing outside it was cleared.
  p.order_origin = before.order_origin;
  p.flag_299 = before.flag_299;
  p.flag_300 = before.flag_300;
  EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);

  // 199 is not one of the sections, and such a number must leave the record untouched.
  ClearProfile(p, 199);
  EXPECT_EQ(std::memcmp(&p, &before, sizeof p), 0);
  // Clearing everything does not mean blanks everywhere: the identity and the master flag become
  // blank, while the options return to Y or N defaults.
  ClearProfile(p, kSectionAll);
  EXPECT_EQ(p.master_flag, ' ');
  EXPECT_EQ(p.tax_all_states, 'Y');
  EXPECT_EQ(p.use_audit_file, 'N');
  EXPECT_TRUE(FieldOf(p.company_id).Blank());
  EXPECT_EQ(p.business_place, 'N');
}

}  // namespace
}  // namespace nexus::testing
