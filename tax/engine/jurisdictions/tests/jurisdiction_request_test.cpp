// Jurisdiction requests (mode '1') and combined requests (mode '3') through the dispatcher over
// the fake file layer: missing points from the merchant's profile, the nexus files that this
// opens, the points' checks and the error records.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine_test_support.h"
#include "fake_tax_files.h"
#include "taxdata/testing/fixture_builder.h"

namespace taxengine {
namespace {

using testing::fake;
using testing::put;
using testing::Request;

// Returns the whole fixed-width field, trailing blanks included. Short codes such as the
// two-character state are therefore compared in full, while a 26-character city is cut to the
// expected length with substr first.
template <std::size_t N>
std::string text(const char (&field)[N]) {
  return std::string(field, N);
}

void address(AddressGroup& g, const std::string& state, const std::string& city, const std::string& zip) {
  put(g.state, state);
  put(g.city, city);
  put(g.zip, zip);
  put(g.geo, "  ");
  put(g.county, "");
}

// Every test starts from an open engine over the fake files. files_ is a member, so it exists
// before SetUp opens the engine and is destroyed only after the test has ended. A failed open ends
// SetUp with a fatal failure, and the test body does not run.
class JurisdictionRequest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::open_engine(), 1);
    // State 5 has no county or local taxes in the fake masters: every point passes on its ZIP.
    taxdata::StateRow& row = engine().states[5];
    row.dest_rule = 12;
    // All four points of request() lie in state 5, so the first one in this order wins. That is
    // why the tests below expect 'A' with the acceptance address.
    row.local_point_rule = 29;  // acceptance, origin, ship-from, ship-to
    row.secondary_rule = 1;
  }
  // A request whose four points lie in state 5.
  static Request request(int32_t mode) {
    // Starts from an ordinary tax line and replaces the mode and the addresses. No company id is
    // put here, so tests that want the merchant's profile must put one themselves.
    Request r = Request::line();
    r.mode = mode;
    address(r.j.ship_to, "05", "DEST CITY", "90001");
    address(r.j.ship_from, "05", "FROM CITY", "90002");
    address(r.j.order_accept, "05", "ACCEPT CITY", "90003");
    address(r.j.order_origin, "05", "ORIGIN CITY", "90004");
    return r;
  }
  testing::FakeFilesScope files_;
};

// A successful mode '1' request leaves the calculation error, jurisdiction error and audit lists
// empty. The combined request further down writes one audit record for the same addresses.
TEST_F(JurisdictionRequest, ChoosesTheLocalPoint) {
  Request r = request(QLT_MODE_JURISDICTION);
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(r.j.juris_rc, 0);
  EXPECT_EQ(r.j.local_point, 'A');
  EXPECT_EQ(text(r.j.tax_city).substr(0, 11), "ACCEPT CITY");
  EXPECT_EQ(text(r.j.tax_state), "05");
  EXPECT_EQ(r.j.delivery_code, 'D');
  EXPECT_TRUE(fake().calc_errors.empty());
  EXPECT_TRUE(fake().jur_errors.empty());
  EXPECT_TRUE(fake().audit_records.empty());
}

TEST_F(JurisdictionRequest, AFailingPointWritesTheJurisdictionErrorRecord) {
  Request r = request(QLT_MODE_JURISDICTION);
  // The state stays valid and only the last ZIP character is wrong, so the point's code is 3. The
  // next test spoils the state instead and expects 2.
  put(r.j.order_origin.zip, "9000X");
  EXPECT_EQ(r.run(), 0);
  EXPECT_EQ(r.j.juris_rc, QLT_JURIS_BAD_POINT);
  EXPECT_EQ(r.j.point_rc[QLT_POINT_ORDER_ORIGIN], 3);
  EXPECT_EQ(r.p.return_code, QLT_RC_BAD_POINT);
  EXPECT_EQ(fake().jur_errors.size(), 1u);
  EXPECT_TRUE(fake().calc_errors.empty());
}

TEST_F(JurisdictionRequest, MissingPointsWithoutACompanyAreNotFilled) {
  Request r = request(QLT_MODE_JURISDICTION);
  put(r.j.ship_from.state, "");
  EXPECT_EQ(r.run(), 0);
  EXPECT_EQ(fake().profile_fills, 0);
  EXPECT_EQ(r.j.point_rc[QLT_POINT_SHIP_FROM], 2);
  EXPECT_EQ(r.j.juris_rc, QLT_JURIS_BAD_POINT);
}

// Two points are incomplete in different fields, yet one profile fill serves both. The fill
// replaces the whole address: the acceptance point lacked only its ZIP, but its city also turns
// from ACCEPT CITY into HOME CITY. The complete ship-from point keeps its own city.
TEST_F(JurisdictionRequest, MissingPointsComeFromTheMerchantsProfile) {
  put(fake().profile_address.state, "05");
  put(fake().profile_address.city, "HOME CITY");
  put(fake().profile_address.zip, "90009");
  Request r = request(QLT_MODE_JURISDICTION);
  put(r.p.company_id, "ACME");
  put(r.j.order_accept.zip, "");
  put(r.j.order_origin.state, "");
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(fake().profile_fills, 1);
  EXPECT_EQ(text(r.j.order_accept.city).substr(0, 9), "HOME CITY");
  EXPECT_EQ(text(r.j.order_origin.zip), "90009");
  EXPECT_EQ(text(r.j.ship_from.city).substr(0, 9), "FROM CITY");
  EXPECT_EQ(r.j.local_point, 'A');
  // The fill happens before the local point is chosen, so the acceptance point wins with the
  // profile's city.
  EXPECT_EQ(text(r.j.tax_city).substr(0, 9), "HOME CITY");

  // A merchant without a profile: code 83, which the failing point check keeps, and the points
  // stay missing.
  fake().merchant_found = false;
  Request other = request(QLT_MODE_JURISDICTION);
  put(other.p.company_id, "OTHER");
  put(other.j.order_accept.zip, "");
  EXPECT_EQ(other.run(), 0);
  EXPECT_EQ(other.p.return_code, QLT_RC_NO_NEXUS);
  EXPECT_EQ(other.j.juris_rc, QLT_JURIS_BAD_POINT);
  EXPECT_EQ(other.j.point_rc[QLT_POINT_ORDER_ACCEPT], 3);
}

// The failed tax line at the start forces a known state with the nexus files closed. Without it,
// the count of opens below could not show that the first jurisdiction request opens them and the
// second one reuses them.
TEST_F(JurisdictionRequest, NexusFilesOpenedForTheProfileStayOpenUntilTheLastClose) {
  // A failed profile read of a tax line closes the nexus files.
  fake().merchant_readable = false;
  Request failed = Request::line();
  put(failed.p.company_id, "ACME");
  EXPECT_EQ(failed.run(), 0);
  ASSERT_FALSE(engine().nexus_open);
  ASSERT_FALSE(fake().nexus_is_open);
  // The counters include earlier opens, so the test compares against this base and not against a
  // fixed number.
  const int opens = fake().nexus_open_calls;

  fake().merchant_readable = true;
  put(fake().profile_address.state, "05");
  put(fake().profile_address.zip, "90009");
  put(fake().profile_address.city, "HOME CITY");
  for (int n = 0; n < 2; ++n) {
    Request r = request(QLT_MODE_JURISDICTION);
    put(r.p.company_id, "ACME");
    put(r.j.ship_from.zip, "");
    ASSERT_EQ(r.run(), 1) << n;
  }
  EXPECT_EQ(fake().nexus_open_calls, opens + 1);
  EXPECT_EQ(fake().last_nexus_mode, 'i');
  EXPECT_TRUE(engine().nexus_open);
  EXPECT_TRUE(fake().nexus_is_open);

  const int closes = fake().nexus_close_calls;
  ASSERT_EQ(testing::close_engine(), 1);
  EXPECT_EQ(fake().nexus_close_calls, closes + 1);
  EXPECT_FALSE(fake().nexus_is_open);
  EXPECT_FALSE(engine().nexus_open);
}

TEST_F(JurisdictionRequest, NexusFilesThatCannotBeOpened) {
  // Marks the files as closed so that the request has to open them, which the fake then refuses.
  engine().nexus_open = false;
  fake().nexus_opens = false;
  Request r = request(QLT_MODE_JURISDICTION);
  put(r.p.company_id, "ACME");
  put(r.j.ship_from.zip, "");
  EXPECT_EQ(r.run(), 0);
  // The ship-from point still fails its check afterwards and sets juris_rc, but the return code of
  // the earlier open failure is kept.
  EXPECT_EQ(r.p.return_code, QLT_RC_NEXUS_OPEN);
  EXPECT_EQ(r.j.juris_rc, QLT_JURIS_BAD_POINT);
  EXPECT_EQ(fake().jur_errors.size(), 1u);
  EXPECT_FALSE(engine().nexus_open);

  // Now the open succeeds and the merchant read fails, which gives another return code. The error
  // list still holds the first request's record, so the count reaches 2.
  fake().nexus_opens = true;
  fake().merchant_readable = false;
  Request unreadable = request(QLT_MODE_JURISDICTION);
  put(unreadable.p.company_id, "ACME");
  put(unreadable.j.ship_from.zip, "");
  EXPECT_EQ(unreadable.run(), 0);
  EXPECT_EQ(unreadable.p.return_code, QLT_RC_MERCHANT);
  EXPECT_EQ(fake().jur_errors.size(), 2u);
}

// The ship-to point arrives with a lower-case city and no county. Both come back from the located
// local record: DEST CITY and county 007.
TEST_F(JurisdictionRequest, LocatedPointsAreCompletedFromTheirLocalRecords) {
  // State 10 has county and local taxes in the fake masters.
  engine().states[10].dest_rule = 12;
  engine().states[10].local_point_rule = 1;
  auto local = taxdata::testing::local_master("10", "32001", "01", "DEST CITY", "007");
  local.local_indicator = 1;
  fake().local_masters.push_back(local);
  fake().county_masters.push_back(taxdata::testing::county_master("10", "007", "SEVENTH COUNTY"));
  Request r = request(QLT_MODE_JURISDICTION);
  address(r.j.ship_to, "FL", "dest city", "32001");
  // This has to follow address(), which blanks the geo code.
  put(r.j.ship_to.geo, "01");
  ASSERT_EQ(r.run(), 1);
  EXPECT_EQ(text(r.j.ship_to.county), "007");
  EXPECT_EQ(text(r.j.ship_to.city).substr(0, 9), "DEST CITY");
  EXPECT_EQ(r.j.local_point, 'T');
  // The state keeps the caller's alphabetic form and is not turned into the number 10.
  EXPECT_EQ(text(r.j.tax_state), "FL");
  EXPECT_EQ(text(r.j.tax_geo), "01");
}

// The tax line is computed on the acceptance point: its city and ZIP 90003 go into the parameter
// block together with the ship-from state.
TEST_F(JurisdictionRequest, CombinedRequestComputesOnTheChosenJurisdiction) {
  Request r = request(QLT_MODE_BOTH);
  ASSERT_EQ(r.run(), 1) << r.p.return_code;
  EXPECT_EQ(r.p.local_point, 'A');
  EXPECT_EQ(text(r.p.city_name).substr(0, 11), "ACCEPT CITY");
  EXPECT_EQ(text(r.p.zip_code), "90003");
  EXPECT_EQ(text(r.p.ship_from_state), "05");
  EXPECT_EQ(fake().audit_records.size(), 1u);
}

TEST_F(JurisdictionRequest, CombinedRequestFailures) {
  // A bad calculation type fails before the points: the request's error record only.
  Request bad_type = request(QLT_MODE_BOTH);
  bad_type.p.calc_type = 'X';
  EXPECT_EQ(bad_type.run(), 0);
  EXPECT_EQ(bad_type.p.return_code, QLT_RC_BAD_CALC_TYPE);
  EXPECT_EQ(fake().calc_errors.size(), 1u);
  EXPECT_TRUE(fake().jur_errors.empty());

  // A bad point: the jurisdiction error record only.
  Request bad_point = request(QLT_MODE_BOTH);
  put(bad_point.j.ship_to.zip, "ABCDE");
  EXPECT_EQ(bad_point.run(), 0);
  EXPECT_EQ(bad_point.j.point_rc[QLT_POINT_SHIP_TO], 3);
  // Still 1, from the bad calculation type above. The lists grow over the whole test, so the bad
  // point has added nothing here.
  EXPECT_EQ(fake().calc_errors.size(), 1u);
  EXPECT_EQ(fake().jur_errors.size(), 1u);
  EXPECT_TRUE(fake().audit_records.empty());
}

}  // namespace
}  // namespace taxengine
