// The line's address of a tax request and the four points of a jurisdiction request.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "address_checks.h"
#include "blocks.h"
#include "fake_tax_files.h"

namespace taxengine {
namespace {

using testing::fake;

// Checks address validation on blocks filled by hand, against the fake tax files and the shared
// engine state. The fixtures reset both blocks and reload the state table, and put writes
// blank-padded fields as the blocks hold them. Table-driven tests call SetUp again for each case
// so that no field or return code carries over. The first tests cover a line's address and the
// military test, the later ones the four points, their codes and the clearing of results.
template <std::size_t N>
void put(char (&field)[N], const char* text) {
  std::memset(field, ' ', N);
  std::memcpy(field, text, std::strlen(text) < N ? std::strlen(text) : N);
}

// A state table as the open request leaves it: the fake's rows, states 10 and 52 with local taxes.
class AddressChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    fake().states[0].prizp = false;
    EngineState& s = engine();
    tax_files().load_state_table(s.states);
    // Set after the table load; states 10 and 52 are the ones the ZIP, city and province cases
    // below rely on.
    s.state_taxes[10] = {1, 1};
    s.state_taxes[52] = {1, 1};
    tax010_clear_block(p_);
    tax010_clear_result(j_);
  }
  EngineState& s() { return engine(); }

  testing::FakeFilesScope files_;
  alignas(8) Tax010Parm p_;
  alignas(8) JurisBlock j_;
};

// The result and the return code are checked separately because they are independent: ZIP "9000"
// in state 05 fails without the prizp flag, but with it passes and still reports
// QLT_RC_ZIP_OUTSIDE_STATE.
TEST_F(AddressChecks, LineAddressCases) {
  struct Case {
    const char* state;
    const char* zip;
    const char* sec_zip;
    const char* city;
    bool prizp;
    bool passes;
    int32_t code;
  };
  const Case cases[] = {
      {"05", "90001", "", "", false, true, 0},
      {"CA", "90001", "", "", false, true, 0},
      {"ca", "90001", "", "", false, false, QLT_RC_BAD_STATE},  // codes are upper-cased before
      {"00", "90001", "", "", false, false, QLT_RC_BAD_STATE},
      {"07", "90001", "", "", false, false, QLT_RC_BAD_STATE},  // row not present
      {"05", "9000", "", "", false, false, QLT_RC_ZIP_NOT_DIGITS},
      {"05", "9000", "", "", true, true, QLT_RC_ZIP_OUTSIDE_STATE},
      {"05", "90001", "12A45", "", false, false, QLT_RC_ZIP_NOT_DIGITS},
      {"05", "10001", "", "", false, false, QLT_RC_ZIP_OUTSIDE_STATE},
      {"05", "10001", "", "", true, true, QLT_RC_ZIP_OUTSIDE_STATE},
      {"05", "90001", "10001", "", false, false, QLT_RC_ZIP_OUTSIDE_STATE},
      {"05", "90001", "96199", "", false, true, 0},
      {"52", "H2X  ", "", "", false, true, 0},
      {"52", "12345", "", "", false, false, QLT_RC_ZIP_OUTSIDE_STATE},
      {"52", "12345", "", "MONTREAL", false, true, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    // Has to follow SetUp, which loads the state table again.
    s().states[5].prizp_flag = c.prizp;
    put(p_.state_code, c.state);
    put(p_.zip_code, c.zip);
    put(p_.sec_zip_code, c.sec_zip);
    put(p_.city_name, c.city);
    EXPECT_EQ(tax010_check_address(s(), p_), c.passes) << c.state << " " << c.zip << " " << c.sec_zip;
    EXPECT_EQ(p_.return_code, c.code) << c.state << " " << c.zip << " " << c.sec_zip;
  }
}

// One line covers three results: the state number, both state flags from rental letter '6', and
// the military flag from the city "APO AP".
TEST_F(AddressChecks, LineStateAndFlags) {
  s().states[5].rental_letter = '6';
  put(p_.state_code, "05");
  put(p_.zip_code, "90001");
  put(p_.city_name, "APO AP");
  ASSERT_TRUE(tax010_check_address(s(), p_));
  EXPECT_EQ(s().line_state, 5);
  EXPECT_EQ(s().flags.state_flag_1, 1);
  EXPECT_EQ(s().flags.state_flag_2, 1);
  EXPECT_EQ(s().flags.military, 1);
}

// States 60 and 62 count whatever the city, even a blank one. Elsewhere the city must be APO or
// FPO as a whole word, so APOLLO fails, and the state matters too: APO counts in 5 but not in 12.
TEST(Military, StatesAndCities) {
  EXPECT_TRUE(is_military(60, "                          "));
  EXPECT_TRUE(is_military(62, "ANYWHERE                  "));
  EXPECT_TRUE(is_military(5, "APO                       "));
  EXPECT_TRUE(is_military(33, "FPO AE                    "));
  EXPECT_FALSE(is_military(5, "APOLLO                    "));
  EXPECT_FALSE(is_military(12, "APO                       "));
}

class PointChecks : public AddressChecks {
 protected:
  void SetUp() override {
    // The base SetUp clears the block, so it must run before the four points are filled.
    AddressChecks::SetUp();
    for (AddressGroup* g : {&j_.ship_to, &j_.ship_from, &j_.order_origin, &j_.order_accept}) {
      put(g->state, "05");
      put(g->zip, "90001");
      put(g->county, "001");
    }
  }
};

TEST_F(PointChecks, AllValid) {
  EXPECT_TRUE(taxjur_check_points(s(), j_, p_));
  EXPECT_EQ(j_.juris_rc, 0);
  // The fixture sets no delivery code; the check itself is expected to leave 'D'.
  EXPECT_EQ(j_.delivery_code, 'D');
  for (int i = 0; i < 4; ++i) EXPECT_EQ(j_.point_rc[i], 0);
  EXPECT_EQ(s().point_state[static_cast<int>(Point::order_accept)], 5);
}

// Only ship-from varies; the other points stay valid, so any failure comes from it. State 10 with
// ZIP 32001 gives 5 without a city and 0 with MIAMI.
TEST_F(PointChecks, PointCodes) {
  struct Case {
    const char* state;
    const char* zip;
    const char* county;
    const char* city;
    int32_t point_rc;
  };
  const Case cases[] = {
      {"00", "90001", "001", "", 2}, {"ZZ", "99001", "001", "", 0}, {"99", "99001", "001", "", 0},
      {"XX", "90001", "001", "", 2}, {"05", "9000A", "001", "", 3}, {"05", "10001", "001", "", 4},
      {"05", "90001", "", "", 1},    {"05", "90001", "1A", "", 6},  {"10", "32001", "001", "", 5},
      {"10", "32001", "001", "MIAMI", 0}, {"52", "H2X", "001", "", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    put(j_.ship_from.state, c.state);
    put(j_.ship_from.zip, c.zip);
    put(j_.ship_from.county, c.county);
    put(j_.ship_from.city, c.city);
    // Code 1, from a blank county, is a remark and not a failure: the check passes and both
    // overall codes stay 0.
    const bool passes = c.point_rc <= 1;
    EXPECT_EQ(taxjur_check_points(s(), j_, p_), passes) << c.state << " " << c.zip;
    EXPECT_EQ(j_.point_rc[QLT_POINT_SHIP_FROM], c.point_rc) << c.state << " " << c.zip;
    EXPECT_EQ(j_.juris_rc, passes ? 0 : QLT_JURIS_BAD_POINT);
    EXPECT_EQ(p_.return_code, passes ? 0 : QLT_RC_BAD_POINT);
  }
}

TEST_F(PointChecks, AFailingPointKeepsCode83) {
  put(j_.ship_to.state, "00");
  // Set before the check to show that a failing point does not replace this code with
  // QLT_RC_BAD_POINT.
  p_.return_code = QLT_RC_NO_NEXUS;
  EXPECT_FALSE(taxjur_check_points(s(), j_, p_));
  EXPECT_EQ(p_.return_code, QLT_RC_NO_NEXUS);
  // Ship-to fails first; the later points are not checked.
  EXPECT_EQ(j_.point_rc[QLT_POINT_SHIP_TO], 2);
  EXPECT_EQ(j_.point_rc[QLT_POINT_SHIP_FROM], 0);
}

// A bad delivery code gives 1 and a bad use code 2, while a blank use code is accepted. The point
// addresses are valid in every case.
TEST_F(PointChecks, DeliveryAndUseCodes) {
  struct Case {
    char delivery;
    char use;
    int32_t juris_rc;
  };
  const Case cases[] = {{'D', 'R', 0}, {'O', 'S', 0}, {'O', ' ', 0}, {'X', 'R', 1}, {'D', 'X', 2}};
  for (const Case& c : cases) {
    SetUp();
    j_.delivery_code = c.delivery;
    j_.use_code = c.use;
    EXPECT_EQ(taxjur_check_points(s(), j_, p_), c.juris_rc == 0) << c.delivery << c.use;
    EXPECT_EQ(j_.juris_rc, c.juris_rc);
    EXPECT_EQ(p_.return_code, c.juris_rc == 0 ? 0 : QLT_RC_BAD_POINT);
  }
}

// A blank ship-to state does not count as missing, but one blank field is enough for order origin
// or order acceptance. Both are marked with 9 in a single call, so the check does not stop at the
// first.
TEST_F(PointChecks, MissingPointsAreMarked) {
  put(j_.ship_to.state, "");
  EXPECT_FALSE(taxjur_points_missing(j_));
  put(j_.order_origin.zip, "");
  put(j_.order_accept.state, "");
  EXPECT_TRUE(taxjur_points_missing(j_));
  EXPECT_EQ(j_.point_rc[QLT_POINT_ORDER_ORIGIN], 9);
  EXPECT_EQ(j_.point_rc[QLT_POINT_ORDER_ACCEPT], 9);
  EXPECT_EQ(j_.point_rc[QLT_POINT_SHIP_FROM], 0);
  EXPECT_EQ(j_.point_rc[QLT_POINT_SHIP_TO], 0);
}

TEST_F(PointChecks, ClearResultBlanksOnlyTheResultFields) {
  // Fills everything from local_point up to, but not including, juris_rc with 'X', so a field the
  // clearing skips would show. This relies on the result fields lying together in JurisBlock.
  std::memset(&j_.local_point, 'X', offsetof(JurisBlock, juris_rc) - offsetof(JurisBlock, local_point));
  j_.juris_rc = 7;
  s().point_state[0] = 5;
  taxjur_clear_result(s(), j_);
  EXPECT_EQ(j_.local_point, ' ');
  EXPECT_EQ(std::string(j_.tax_city, 26), std::string(26, ' '));
  EXPECT_EQ(j_.sec_city_type, ' ');
  // juris_rc lies just past the filled range and must survive the clearing, as must the point
  // addresses.
  EXPECT_EQ(j_.juris_rc, 7);
  EXPECT_EQ(std::string(j_.ship_to.state, 2), "05");
  // The engine's state number for a point is reset along with the block.
  EXPECT_EQ(s().point_state[0], 0);
}

}  // namespace
}  // namespace taxengine
