// Jurisdiction determination over hand-built points, records and state rows: the working flags,
// the rules of the ship-to state, the secondary jurisdiction and what goes into the parameter
// block.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "blocks.h"
#include "engine_state.h"
#include "engine_test_support.h"
#include "jurisdiction_select.h"

namespace taxengine::testing {
namespace {

// Takes an explicit length, for reading only the first part of a field, as with the first eight
// level types.
std::string text(const char* field, std::size_t n) { return std::string(field, n); }
template <std::size_t N>
std::string text(const char (&field)[N]) {
  return std::string(field, N);
}
// Fills up with blanks to the field width, so "FROM CITY" with N = 26 gets 17 blanks. A text
// longer than N would be cut. N cannot be deduced from the argument and has to be written out.
template <std::size_t N>
std::string padded(const std::string& t) {
  std::string out = t;
  out.resize(N, ' ');
  return out;
}

// Which points lie in the ship-to state (the ship-to state is 20, other points 30 when not here).
enum Here : unsigned { kNone = 0, kFrom = 1, kAccept = 2, kOrigin = 4 };

// Calls the selection directly on hand-filled state, without any lookups. A typical case runs
// SetUp, rules, point or here, found, and then select. Tests that loop over cases call SetUp again
// themselves, because a selection changes the state, the parameter block and the jurisdiction
// block.
class Jurisdiction : public ::testing::Test {
 protected:
  EngineState& s = engine();
  alignas(8) Tax010Parm p;
  alignas(8) JurisBlock j;

  void SetUp() override {
    // s refers to the engine state that outlives the fixture, so rules, found flags and record
    // pointers of an earlier test or case would otherwise carry over.
    s = EngineState{};
    tax010_clear_block(p);
    tax010_clear_result(j);
    std::memset(p.level_type, 'S', sizeof p.level_type);
    // Only these state rows are present. A test that uses another state number has to fill its row
    // first.
    for (int n : {1, 5, 6, 20, 30, 44}) {
      taxdata::StateRow& r = s.states[n];
      r.present = 1;
      char code[3];
      // Builds a two-letter code from the two digits of the number: 20 gives "CA", 5 gives "AF"
      // and 44 gives "EE". snprintf also writes a terminator, which the copy of two bytes leaves
      // out.
      std::snprintf(code, sizeof code, "%c%c", 'A' + n / 10, 'A' + n % 10);
      std::memcpy(r.alpha_code, code, 2);
      r.sec_local_ok = '1';
      r.sec_county_ok = '1';
    }
    for (int i = 0; i < kPoints; ++i) {
      // The blanks cover the numeric fields of the records as well, so rates are not zero after
      // SetUp. Tests that compare rates put their own values in.
      std::memset(&s.local[i], ' ', sizeof s.local[i]);
      std::memset(&s.county[i], ' ', sizeof s.county[i]);
    }
    // With 'O' the same-state, same-county and same-city flags depend on the points. 'D' would set
    // all of them.
    j.delivery_code = 'O';
    point(Point::ship_to, 20, "DEST CITY", "001", "20001");
    point(Point::ship_from, 30, "FROM CITY", "002", "30002");
    point(Point::order_accept, 30, "ACCEPT CITY", "003", "30003");
    point(Point::order_origin, 30, "ORIGIN CITY", "004", "30004");
  }

  AddressGroup& group(Point x) {
    switch (x) {
      case Point::ship_to: return j.ship_to;
      case Point::ship_from: return j.ship_from;
      case Point::order_accept: return j.order_accept;
      case Point::order_origin: return j.order_origin;
    }
    return j.ship_to;
  }

  // Keeps the two forms of a state in step: the digits in the address, "05" for state 5, and the
  // number in point_state. Code that changes only one of them, like here(), makes them differ.
  void point(Point x, int state, const std::string& city, const std::string& county, const std::string& zip) {
    AddressGroup& g = group(x);
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02d", state);
    put(g.state, digits);
    put(g.city, city);
    put(g.county, county);
    put(g.zip, zip);
    put(g.geo, "01");
    put(g.zip_ext, "1234");
    s.point_state[static_cast<int>(x)] = state;
  }
  // The points of the mask in the ship-to state, the others elsewhere.
  void here(unsigned mask) {
    s.point_state[static_cast<int>(Point::ship_from)] = mask & kFrom ? 20 : 30;
    s.point_state[static_cast<int>(Point::order_accept)] = mask & kAccept ? 20 : 30;
    s.point_state[static_cast<int>(Point::order_origin)] = mask & kOrigin ? 20 : 30;
  }
  // The point's local and county records, as the lookups would have located them.
  void found(Point x, bool local, bool county) {
    const int i = static_cast<int>(x);
    const AddressGroup& g = group(x);
    s.local_found[i] = local;
    s.county_found[i] = county;
    std::memcpy(s.local[i].city_name, g.city, 26);
    std::memcpy(s.local[i].zip_code, g.zip, 5);
    std::memcpy(s.county[i].county_code, g.county, 3);
    // Takes six characters of the city, which gives "COUNTY OF FROM C" for the ship-from point and
    // "COUNTY OF ACCEPT" for acceptance. The names differ, so a test can tell whose record was
    // used.
    put(s.county[i].county_name, "COUNTY OF " + text(g.city).substr(0, 6));
  }
  void found_everywhere() {
    for (Point x : {Point::ship_to, Point::ship_from, Point::order_accept, Point::order_origin}) found(x, true, true);
  }
  taxdata::StateRow& row(int n = 20) { return s.states[n]; }
  // Rules that claim every line and leave the letters to the state letter.
  void rules(int32_t dest, int32_t county, int32_t city, int32_t local_point, int32_t secondary = 1, int n = 20) {
    row(n).dest_rule = dest;
    row(n).county_rule = county;
    row(n).city_rule = city;
    row(n).local_point_rule = local_point;
    row(n).secondary_rule = secondary;
  }
  // SetUp has reset the record pointers, so they are set here before each selection: jurisdiction
  // A starts at the ship-from records and B at the ship-to records. The selection may move them to
  // another point.
  bool select() {
    s.county_a = &s.county[static_cast<int>(Point::ship_from)];
    s.local_a = &s.local[static_cast<int>(Point::ship_from)];
    s.county_b = &s.county[static_cast<int>(Point::ship_to)];
    s.local_b = &s.local[static_cast<int>(Point::ship_to)];
    return taxjur_select(s, p, j);
  }
  // Seven letters in a fixed order: state, county, city and fourth level, then the secondary
  // state, county and city. "SNSSNNN" thus means that the county and all three secondary levels
  // have 'N'.
  std::string letters() const {
    return {j.state_type, j.county_type, j.city_type, j.fourth_type, j.sec_state_type, j.sec_county_type,
            j.sec_city_type};
  }
};

// ---- The working flags ----

struct SameCase {
  char delivery;
  int from_state;
  const char* from_city;
  const char* from_county;
  // Expected flags against the ship-to point, which stays at state 20, DEST CITY, county 001.
  bool state, county, city;
};

TEST_F(Jurisdiction, SameFlags) {
  const SameCase cases[] = {
      // A blank delivery code is written back as 'D', which sets every flag whatever the points.
      {' ', 30, "ELSEWHERE", "009", true, true, true},
      {'D', 30, "ELSEWHERE", "009", true, true, true},
      {'O', 30, "DEST CITY", "001", false, false, false},
      // Same city with the same county code is not "same city"; with another county code it is.
      {'O', 20, "DEST CITY", "001", true, true, false},
      {'O', 20, "DEST CITY", "005", true, false, true},
      {'O', 20, "OTHER CITY", "001", true, true, false},
      {'O', 20, "OTHER CITY", "005", true, false, false},
  };
  for (const SameCase& c : cases) {
    SCOPED_TRACE(std::string(1, c.delivery) + c.from_city + c.from_county);
    // Set again for each case, because the call writes 'D' over a blank code.
    j.delivery_code = c.delivery;
    point(Point::ship_from, c.from_state, c.from_city, c.from_county, "30002");
    const SameFlags flags = taxjur_same_flags(s, j);
    EXPECT_EQ(flags.state, c.state);
    EXPECT_EQ(flags.county, c.county);
    EXPECT_EQ(flags.city, c.city);
    EXPECT_EQ(j.delivery_code, c.delivery == ' ' ? 'D' : c.delivery);
  }
}

// City rule 1 follows the same-city flag. The names match in both halves, but the flag is set only
// with the differing county code 005, which gives 'S'. With county 001 on both sides it is clear
// and the letter is 'U'.
TEST_F(Jurisdiction, SameCityDecidesCityRuleOne) {
  rules(12, 0, 1, 1);
  row().county_rule = 99;  // leaves the county letter alone
  point(Point::ship_from, 20, "DEST CITY", "005", "20005");
  ASSERT_TRUE(select());
  EXPECT_EQ(j.city_type, 'S');
  tax010_clear_result(j);
  SetUp();
  rules(12, 99, 1, 1);
  point(Point::ship_from, 20, "DEST CITY", "001", "20005");
  ASSERT_TRUE(select());
  EXPECT_EQ(j.city_type, 'U');
}

// ---- Destination rules ----

TEST_F(Jurisdiction, DestinationRulesClaimOrLeaveTheLine) {
  struct Case {
    int32_t rule;
    unsigned here;
    char use;
    bool claims;
  };
  // Pairs of rows show which points a rule needs. Rule 11 does not claim with origin and
  // acceptance in the state, but does once ship-from joins them. Rule 3 ignores ship-from and
  // claims on acceptance. Rule 16 claims with use code 'R' although no point is in the state.
  const Case cases[] = {
      {0, kFrom | kAccept | kOrigin, ' ', false}, {1, kNone, ' ', false},   {1, kFrom, ' ', true},
      {2, kFrom, ' ', true},                       {3, kFrom, ' ', false},   {3, kAccept, ' ', true},
      {4, kOrigin, ' ', true},                     {5, kAccept, ' ', false}, {7, kFrom, ' ', true},
      {8, kFrom, ' ', false},                      {11, kOrigin | kAccept, ' ', false},
      {11, kOrigin | kAccept | kFrom, ' ', true},  {12, kNone, ' ', true},   {13, kAccept, ' ', true},
      {14, kOrigin, ' ', false},                   {15, kAccept, ' ', true}, {16, kNone, 'R', true},
      {16, kNone, 'S', false},                     {18, kFrom | kAccept | kOrigin, ' ', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    SetUp();
    rules(c.rule, 0, 0, 1);
    here(c.here);
    j.use_code = c.use;
    ASSERT_TRUE(select());
    // A claimed line takes the state letter everywhere, an unclaimed one 'U'.
    const char expected = c.claims ? (c.use == 'R' ? 'R' : 'S') : 'U';
    // Use code 'S' turns the letter into 'V' even on an unclaimed line, as in the second row of
    // rule 16, where expected is 'U'.
    EXPECT_EQ(j.county_type, c.use == 'S' ? 'V' : expected);
  }
}

TEST_F(Jurisdiction, RuleSeventeenUsesTheShipFromAddressAndGivesTheShipToBack) {
  rules(17, 99, 2, 1);
  found_everywhere();
  // Kept for a byte comparison after the call, which shows that the whole group is restored and
  // not just the fields the rules read.
  const AddressGroup caller_ship_to = j.ship_to;
  ASSERT_TRUE(select());
  // During the rules the ship-to address was the ship-from one: its city matched (rule 2) and
  // the local jurisdiction took its city and ZIP code.
  EXPECT_EQ(j.city_type, 'S');
  EXPECT_EQ(text(j.tax_city), padded<26>("FROM CITY"));
  EXPECT_EQ(text(j.tax_zip), "30002");
  // The state does not come with the borrowed address: the ship-from point is in state 30, but the
  // ship-to state is still the taxing one.
  EXPECT_EQ(text(j.tax_state), "20");
  EXPECT_EQ(std::memcmp(&j.ship_to, &caller_ship_to, sizeof caller_ship_to), 0);

  // With delivery 'D' the rule claims only with a point in the state and leaves the address.
  SetUp();
  rules(17, 99, 2, 1);
  j.delivery_code = 'D';
  // One point in the state is enough for the claim. City rule 2 now compares the real addresses,
  // FROM CITY with DEST CITY, and gives 'U'.
  here(kAccept);
  ASSERT_TRUE(select());
  EXPECT_EQ(j.city_type, 'U');
  EXPECT_EQ(text(j.tax_city), padded<26>("DEST CITY"));
}

TEST_F(Jurisdiction, FailureGivesTheShipToAddressBack) {
  // A taxing state code the state table does not know, after rule 17 replaced the address.
  rules(17, 0, 0, 1);
  // Changes only the address text. point_state still says 20, so the rules of row 20 run, and the
  // selection fails on the text afterwards.
  put(j.ship_to.state, "QQ");
  const AddressGroup caller_ship_to = j.ship_to;
  EXPECT_FALSE(select());
  EXPECT_EQ(p.return_code, QLT_RC_BAD_STATE);
  EXPECT_EQ(std::memcmp(&j.ship_to, &caller_ship_to, sizeof caller_ship_to), 0);
}

TEST_F(Jurisdiction, StateFortyFourRunsItsRulesAndThenTakesOneLetter) {
  struct Case {
    char tax_type;
    char letter;
  };
  for (const Case& c : {Case{'S', 'U'}, Case{'C', 'C'}, Case{'V', 'V'}, Case{'R', 'U'}}) {
    SCOPED_TRACE(c.tax_type);
    SetUp();
    p.level_type[QLT_LEVEL_STATE] = c.tax_type;
    point(Point::ship_to, 44, "DEST CITY", "001", "44001");
    point(Point::ship_from, 44, "FROM CITY", "002", "44002");
    // Destination rule 0 does not claim the line, yet in state 44 the remaining rules still run.
    // Local point rule 2 picks ship-from, which makes that visible.
    rules(0, 1, 1, 2, 1, 44);
    ASSERT_TRUE(select());
    EXPECT_EQ(letters(), std::string(7, c.letter));
    // The rules ran: the local point rule chose the ship-from point (with tax type 'C' the
    // ship-to point is always the local point).
    EXPECT_EQ(j.local_point, c.tax_type == 'C' ? 'T' : 'F');
  }
  // Another state that does not claim the line takes the ship-to point and no rule runs.
  SetUp();
  point(Point::ship_from, 20, "FROM CITY", "002", "20002");
  // The same rules on row 20. Rule 2 would give 'F' if it ran, so the 'T' below shows that it was
  // passed over.
  rules(0, 1, 1, 2);
  ASSERT_TRUE(select());
  EXPECT_EQ(letters(), std::string(7, 'U'));
  EXPECT_EQ(j.local_point, 'T');
}

// ---- Local point rules ----

struct LocalPointCase {
  int32_t rule;
  unsigned here;
  char delivery;
  char use;
  char point;  // blank: none chosen
};

TEST_F(Jurisdiction, LocalPointRules) {
  // Several rows for one rule show its order of preference. Rule 8 takes the origin when origin
  // and acceptance are both in the state, acceptance when it is there alone, and ship-from when
  // neither is. Delivery and use codes can override the points: rule 6 gives 'T' with delivery 'D'
  // where 'O' gives 'F'.
  const LocalPointCase cases[] = {
      {1, kFrom, 'O', ' ', 'T'},          {2, kNone, 'O', ' ', 'F'},
      {3, kNone, 'D', ' ', 'T'},          {3, kNone, 'O', ' ', 'F'},
      {4, kNone, 'O', ' ', 'O'},          {5, kFrom | kOrigin, 'O', ' ', ' '},
      {6, kOrigin, 'O', ' ', 'O'},        {6, kNone, 'D', ' ', 'T'},
      {6, kNone, 'O', ' ', 'F'},          {7, kNone, 'O', ' ', 'F'},
      {8, kAccept, 'O', ' ', 'A'},        {8, kOrigin | kAccept, 'O', ' ', 'O'},
      {8, kNone, 'O', ' ', 'F'},          {9, kNone, 'D', ' ', 'T'},
      {10, kOrigin, 'O', 'R', 'T'},       {10, kAccept, 'O', ' ', 'A'},
      {10, kFrom, 'O', ' ', 'T'},         {10, kNone, 'O', ' ', ' '},
      {11, kFrom, 'O', ' ', 'F'},         {11, kOrigin, 'O', ' ', 'O'},
      {11, kNone, 'O', ' ', ' '},         {12, kOrigin, 'O', ' ', 'O'},
      {12, kNone, 'O', ' ', 'T'},         {13, kFrom, 'O', ' ', 'F'},
      {16, kFrom, 'O', ' ', 'F'},         {16, kAccept | kFrom, 'O', ' ', 'A'},
      {17, kOrigin, 'O', 'S', 'T'},       {17, kAccept, 'O', ' ', 'A'},
      {17, kNone, 'O', ' ', 'F'},         {17, kNone, 'D', ' ', 'T'},
      {19, kNone, 'O', ' ', 'F'},         {19, kNone, 'O', 'S', 'T'},
      {20, kOrigin, 'O', ' ', 'O'},       {21, kOrigin | kFrom, 'O', ' ', 'O'},
      {21, kOrigin, 'O', ' ', 'T'},       {23, kNone, 'O', ' ', 'A'},
      {24, kFrom, 'O', ' ', 'F'},         {26, kNone, 'O', ' ', 'A'},
      {26, kFrom, 'O', ' ', 'F'},         {27, kFrom, 'O', ' ', 'F'},
      {27, kFrom, 'D', ' ', 'T'},         {29, kFrom | kOrigin, 'O', ' ', 'O'},
      {30, kFrom, 'O', ' ', 'T'},         {31, kFrom, 'O', ' ', 'F'},
      {31, kOrigin, 'O', ' ', 'O'},       {31, kNone, 'O', ' ', 'T'},
      {32, kNone, 'O', 'S', 'T'},         {32, kAccept, 'D', 'S', 'A'},
      {33, kFrom, 'O', ' ', 'F'},         {33, kNone, 'O', ' ', 'T'},
      {34, kNone, 'O', ' ', 'A'},         {34, kOrigin, 'O', ' ', 'O'},
      {35, kFrom, 'O', ' ', 'F'},         {36, kFrom, 'O', ' ', 'F'},
      {36, kFrom, 'D', ' ', 'T'},         {37, kOrigin, 'D', 'S', 'O'},
      {37, kFrom, 'D', 'S', 'F'},         {37, kAccept, 'O', ' ', 'A'},
      {38, kNone, 'O', ' ', 'A'},         {39, kFrom, 'O', ' ', 'F'},
      {39, kFrom, 'D', ' ', 'T'},         {40, kFrom, 'O', ' ', 'F'},
      {41, kFrom | kOrigin, 'O', ' ', ' '},
  };
  for (const LocalPointCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.rule) + " here " + std::to_string(c.here) + " " + c.delivery + c.use);
    SetUp();
    // Destination rule 12 claims the line with no point in the state. An unclaimed line would take
    // the ship-to point without running the rule under test.
    rules(12, 0, 0, c.rule);
    here(c.here);
    j.delivery_code = c.delivery;
    j.use_code = c.use;
    found_everywhere();
    ASSERT_TRUE(select());
    EXPECT_EQ(j.local_point, c.point);
    EXPECT_EQ(p.local_point, c.point);
    // With no point chosen there is no address or record to compare. The next test covers what
    // happens then.
    if (c.point == ' ') continue;
    const Point chosen = c.point == 'T'   ? Point::ship_to
                         : c.point == 'F' ? Point::ship_from
                         : c.point == 'A' ? Point::order_accept
                                          : Point::order_origin;
    // The chosen point's address is the local jurisdiction's, its records jurisdiction A's.
    EXPECT_EQ(text(j.tax_city), text(group(chosen).city));
    EXPECT_EQ(text(p.city_name), text(group(chosen).city));
    EXPECT_EQ(text(j.tax_zip), text(group(chosen).zip));
    // Compares pointers, not contents: A must have moved from the ship-from record that select()
    // set to the chosen point's own record.
    EXPECT_EQ(s.local_a, &s.local[static_cast<int>(chosen)]);
    EXPECT_EQ(text(p.county_name), text(s.county[static_cast<int>(chosen)].county_name));
  }
}

TEST_F(Jurisdiction, NoLocalPointTakesTheSecondaryFromTheShipFromPoint) {
  // Three rule numbers that choose no point here. The secondary jurisdiction then comes from
  // ship-from, with ZIP 30002 and county 002, and not from the ship-to record that B pointed to at
  // the start.
  for (int32_t rule : {5, 0, 41}) {
    SCOPED_TRACE(rule);
    SetUp();
    rules(12, 0, 0, rule, 0);
    found_everywhere();
    ASSERT_TRUE(select());
    EXPECT_EQ(j.local_point, ' ');
    EXPECT_EQ(text(j.sec_city), text(j.ship_from.city));
    EXPECT_EQ(text(j.sec_zip), "30002");
    EXPECT_EQ(text(j.sec_county), "002");
    EXPECT_TRUE(s.flags.b_local_found);
    EXPECT_TRUE(s.flags.b_county_found);
    ASSERT_NE(s.local_b, nullptr);
    // Compares the bytes of the record, so the check does not depend on where the pointer leads.
    EXPECT_EQ(std::memcmp(s.local_b, &s.local[static_cast<int>(Point::ship_from)], sizeof *s.local_b), 0);
    EXPECT_EQ(text(p.sec_city_name), text(j.ship_from.city));
    EXPECT_EQ(text(p.sec_county_code), "002");
  }
}

TEST_F(Jurisdiction, StatesWithoutSecondaryJurisdictions) {
  // Rule 4 asks for the origin as secondary, rule 13 for the ship-to county.
  for (int32_t rule : {4, 13}) {
    SCOPED_TRACE(rule);
    SetUp();
    rules(12, 0, 0, rule, 0);
    here(kFrom | kAccept | kOrigin);
    found_everywhere();
    // Each switch blocks its own level only. Without secondary locals the county is still found,
    // and the second half shows the reverse. The SetUp in between sets both back to '1'.
    row().sec_local_ok = '0';
    ASSERT_TRUE(select());
    EXPECT_FALSE(s.flags.b_local_found);
    EXPECT_EQ(text(j.sec_city), std::string(26, ' '));
    EXPECT_TRUE(s.flags.b_county_found);

    SetUp();
    rules(12, 0, 0, rule, 0);
    here(kFrom | kAccept | kOrigin);
    found_everywhere();
    row().sec_county_ok = '0';
    ASSERT_TRUE(select());
    EXPECT_FALSE(s.flags.b_county_found);
    EXPECT_TRUE(s.flags.b_local_found);
  }
}

TEST_F(Jurisdiction, SecondaryLocalLaterKeepsTheSecondaryCountyFound) {
  // Rule 13 takes the ship-to county as secondary; the ship-to local record is missing, so the
  // last step looks for a secondary local at the local point (acceptance) and wants no county.
  rules(12, 0, 0, 13, 0);
  here(kAccept);
  found_everywhere();
  // Clears the flag only; the record keeps its contents and must be ignored all the same.
  s.local_found[static_cast<int>(Point::ship_to)] = false;
  ASSERT_TRUE(select());
  EXPECT_EQ(j.local_point, 'A');
  EXPECT_TRUE(s.flags.b_local_found);
  EXPECT_EQ(text(j.sec_city), text(j.order_accept.city));
  EXPECT_TRUE(s.flags.b_county_found);
  EXPECT_EQ(s.county_b, &s.county[static_cast<int>(Point::ship_to)]);
  // The result mixes two points: the secondary city is that of acceptance, while the county stays
  // 001 from ship-to and does not become the 003 of acceptance.
  EXPECT_EQ(text(j.sec_county), "001");
  EXPECT_EQ(text(p.sec_county_code), "001");
}

TEST_F(Jurisdiction, SecondaryOfStateFiveOnlyByItsRules) {
  point(Point::ship_to, 5, "DEST CITY", "001", "90001");
  // The row permits secondary locals and counties and all records are located, yet with local
  // point rule 1 nothing secondary is taken.
  rules(12, 0, 0, 1, 0, 5);
  found_everywhere();
  ASSERT_TRUE(select());
  EXPECT_FALSE(s.flags.b_local_found);
  EXPECT_FALSE(s.flags.b_county_found);
}

TEST_F(Jurisdiction, UnclaimedLineTakesTheShipToSecondary) {
  rules(0, 0, 0, 1);
  found_everywhere();
  ASSERT_TRUE(select());
  EXPECT_EQ(j.local_point, 'T');
  EXPECT_TRUE(s.flags.b_local_found);
  EXPECT_EQ(text(j.sec_city), text(j.ship_to.city));

  // State 1 without secondary locals still takes it when the county record's share byte asks.
  for (char share : {'1', '3', '2'}) {
    SCOPED_TRACE(share);
    SetUp();
    point(Point::ship_to, 1, "DEST CITY", "001", "10001");
    rules(0, 0, 0, 1, 1, 1);
    row(1).sec_local_ok = '0';
    found_everywhere();
    s.county[static_cast<int>(Point::ship_to)].exception_code = share;
    ASSERT_TRUE(select());
    EXPECT_EQ(s.flags.b_county_found, share != '2');
  }
}

// ---- County and city rules ----

struct LetterCase {
  int32_t county_rule;
  int32_t city_rule;
  unsigned here;
  const char* from_county;  // the ship-from point's county code and city
  const char* from_city;
  char county;
  char city;
};

TEST_F(Jurisdiction, CountyAndCityRules) {
  // Rule 0 leaves the 'S' from the state, so in most rows one letter shows the rule under test.
  // County rule 1 gives 'S' when ship-from has the ship-to county 001 and 'U' for 002. County rule
  // 4 gives 'N' with no point in the state, but 'S' once the origin is there.
  const LetterCase cases[] = {
      {1, 99, kFrom, "001", "FROM CITY", 'S', 'N'},   {1, 99, kFrom, "002", "FROM CITY", 'U', 'N'},
      {2, 0, kNone, "001", "FROM CITY", 'S', 'S'},    {3, 0, kNone, "001", "FROM CITY", 'U', 'S'},
      {4, 0, kNone, "001", "FROM CITY", 'N', 'S'},    {4, 0, kOrigin, "001", "FROM CITY", 'S', 'S'},
      {6, 0, kNone, "002", "FROM CITY", 'N', 'S'},    {7, 0, kFrom, "002", "FROM CITY", 'U', 'S'},
      {8, 0, kNone, "002", "FROM CITY", 'N', 'S'},    {12, 0, kNone, "001", "FROM CITY", 'S', 'S'},
      {13, 0, kNone, "001", "FROM CITY", 'U', 'S'},   {14, 0, kOrigin, "001", "FROM CITY", 'S', 'S'},
      {14, 0, kNone, "001", "FROM CITY", 'U', 'S'},   {0, 2, kNone, "002", "DEST CITY", 'S', 'S'},
      {0, 2, kNone, "002", "FROM CITY", 'S', 'U'},    {0, 3, kNone, "002", "DEST CITY", 'S', 'U'},
      {0, 7, kNone, "002", "DEST CITY", 'S', 'S'},    {0, 9, kNone, "002", "FROM CITY", 'S', 'U'},
      {0, 10, kNone, "002", "DEST CITY", 'S', 'N'},   {0, 11, kNone, "002", "DEST CITY", 'S', 'N'},
      {0, 12, kNone, "002", "DEST CITY", 'S', 'N'},   {0, 13, kNone, "002", "DEST CITY", 'S', 'U'},
      {0, 14, kOrigin, "002", "DEST CITY", 'S', 'S'}, {0, 6, kNone, "002", "FROM CITY", 'S', 'N'},
      {0, 6, kFrom, "001", "DEST CITY", 'S', 'S'},    {0, 8, kNone, "002", "DEST CITY", 'S', 'N'},
  };
  for (const LetterCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.county_rule) + "/" + std::to_string(c.city_rule) + " " + c.from_county + " " +
                 c.from_city);
    SetUp();
    // Local point rule 5 chooses no point, which leaves the letters to the county and city rules.
    rules(12, c.county_rule, c.city_rule, 5);
    point(Point::ship_from, 30, c.from_city, c.from_county, "30002");
    // Must come after point(), which sets the ship-from state number back to 30 and would undo
    // kFrom.
    here(c.here);
    ASSERT_TRUE(select());
    EXPECT_EQ(j.county_type, c.county);
    EXPECT_EQ(j.city_type, c.city);
    EXPECT_EQ(j.fourth_type, 'S');
  }
}

TEST_F(Jurisdiction, CountyRulesThatSetTheSecondaryLetters) {
  rules(12, 9, 0, 5, 1);
  ASSERT_TRUE(select());
  // Rule 9 writes 'N' for the county and for all three secondary levels; state, city and fourth
  // level keep 'S'.
  EXPECT_EQ(letters(), "SNSSNNN");
  SetUp();
  rules(12, 10, 0, 5, 1);
  here(kAccept);
  ASSERT_TRUE(select());
  EXPECT_EQ(letters(), "SSSSSSS");
}

TEST_F(Jurisdiction, CityRuleFiveChoosesByTheUseRates) {
  found_everywhere();
  // The origin's use rate of 0.02 is below the ship-to's 0.03, so the ship-to point is chosen and
  // the city letter becomes 'U'. Local point rule 5 chooses nothing, so the point comes from the
  // city rule.
  s.local[static_cast<int>(Point::order_origin)].current.use_rate = 0.02f;
  s.local[static_cast<int>(Point::ship_to)].current.use_rate = 0.03f;
  rules(12, 0, 5, 5);
  here(kOrigin);
  ASSERT_TRUE(select());
  EXPECT_EQ(j.local_point, 'T');
  EXPECT_EQ(j.city_type, 'U');

  SetUp();
  found_everywhere();
  // Equal rates go to the origin, whose county 004 also becomes the secondary one.
  s.local[static_cast<int>(Point::order_origin)].current.use_rate = 0.03f;
  s.local[static_cast<int>(Point::ship_to)].current.use_rate = 0.03f;
  rules(12, 0, 5, 5);
  here(kOrigin);
  ASSERT_TRUE(select());
  EXPECT_EQ(j.local_point, 'O');
  EXPECT_EQ(text(j.sec_county), "004");
  EXPECT_EQ(s.county_b, &s.county[static_cast<int>(Point::order_origin)]);

  // Ship-from in the state: the origin when it is too, with its county as the secondary.
  SetUp();
  found_everywhere();
  rules(12, 0, 5, 5);
  here(kFrom | kOrigin);
  ASSERT_TRUE(select());
  EXPECT_EQ(j.local_point, 'O');
  EXPECT_EQ(j.city_type, 'S');
  EXPECT_TRUE(s.flags.b_county_found);
}

TEST_F(Jurisdiction, BoroughRule) {
  struct Case {
    const char* city;
    // Expected for the county as well as for the city. Both are 0 for the two borough names and 1
    // for the other cities.
    uint8_t city_not_taxed;
  };
  for (const Case& c : {Case{"BROOKLYN", 0}, Case{"FAR ROCKAWAY", 0}, Case{"LOWELL", 1}, Case{"ALBANY", 1}}) {
    SCOPED_TRACE(c.city);
    SetUp();
    point(Point::ship_to, 20, c.city, "001", "20001");
    rules(12, 0, 0, 14);
    // The use code overwrites every letter with 'V', so the letters cannot show what the rule
    // decided. The not-taxed flags can, since they are kept apart from the letters.
    j.use_code = 'S';
    ASSERT_TRUE(select());
    // Every letter of a use code 'S' line ends as 'V'; the not-taxed flags keep the rule's 'N'.
    EXPECT_EQ(letters(), std::string(7, 'V'));
    EXPECT_EQ(p.level_not_taxed[QLT_TAX_STATE], 1);
    EXPECT_EQ(p.level_not_taxed[QLT_TAX_SEC_STATE], 1);
    EXPECT_EQ(p.level_not_taxed[QLT_TAX_CITY], c.city_not_taxed);
    EXPECT_EQ(p.level_not_taxed[QLT_TAX_COUNTY], c.city_not_taxed);
  }
}

TEST_F(Jurisdiction, RulesOfSharedCodesAndMatchingPoints) {
  // Rule 25: the secondary levels are taxed when both local records carry the same letter.
  for (char from_code : {'K', 'L', '1'}) {
    SCOPED_TRACE(from_code);
    SetUp();
    rules(12, 0, 0, 25);
    here(kFrom);
    found_everywhere();
    // Gives three pairs: K with K is taxed, K with L is not, and 1 with 1 is not either, because
    // equal codes count only when they are letters.
    s.local[static_cast<int>(Point::ship_to)].exception_code = from_code == '1' ? '1' : 'K';
    s.local[static_cast<int>(Point::ship_from)].exception_code = from_code;
    ASSERT_TRUE(select());
    EXPECT_EQ(j.local_point, 'F');
    const char expected = from_code == 'K' ? 'S' : 'U';
    EXPECT_EQ(j.sec_county_type, expected);
    EXPECT_EQ(j.sec_city_type, expected);
  }
  // Rule 28: the secondary county and city by the ship-from point's county and city.
  SetUp();
  rules(12, 0, 0, 28);
  // The ship-from city equals the ship-to city but its county 009 differs from 001, so the two
  // secondary letters come out different: 'S' for the city and 'U' for the county.
  point(Point::ship_from, 20, "DEST CITY", "009", "20009");
  found_everywhere();
  ASSERT_TRUE(select());
  EXPECT_EQ(j.local_point, 'F');
  EXPECT_EQ(j.sec_county_type, 'U');
  EXPECT_EQ(j.sec_city_type, 'S');
  EXPECT_EQ(j.sec_state_type, j.city_type);
  EXPECT_EQ(text(j.sec_city), text(j.ship_to.city));
}

TEST_F(Jurisdiction, RuleFifteenTakesTheOriginWhereItTaxes) {
  found_everywhere();
  // The origin is in the state and has both a city and a county sales rate, so it becomes the
  // local point and both levels are taxed there.
  s.local[static_cast<int>(Point::order_origin)].current.sales_rate = 0.01f;
  s.county[static_cast<int>(Point::order_origin)].current.sales_rate = 0.005f;
  rules(12, 0, 0, 15);
  here(kFrom | kOrigin);
  ASSERT_TRUE(select());
  EXPECT_EQ(j.local_point, 'O');
  EXPECT_EQ(j.city_type, 'S');
  EXPECT_EQ(j.county_type, 'S');
  EXPECT_EQ(text(j.sec_county), text(j.ship_to.county));  // the secondary from the ship-to point
  EXPECT_EQ(text(j.sec_city), text(j.ship_to.city));

  SetUp();
  found_everywhere();
  rules(12, 0, 0, 15);
  // With no point in the state the ship-to point is local, but its city and county get 'N', while
  // the secondary city is taxed with 'S'.
  here(kNone);
  ASSERT_TRUE(select());
  EXPECT_EQ(j.local_point, 'T');
  EXPECT_EQ(j.city_type, 'N');
  EXPECT_EQ(j.county_type, 'N');
  EXPECT_EQ(j.sec_city_type, 'S');
}

TEST_F(Jurisdiction, RuleThirtyNineSetsTheLetterOfEveryLocalLevel) {
  rules(12, 0, 0, 39);
  here(kNone);
  ASSERT_TRUE(select());
  // State, county and city get 'U', as do the secondary county and city. The fourth level and the
  // secondary state keep 'S'.
  EXPECT_EQ(letters(), "UUUSSUU");
  EXPECT_EQ(j.local_point, 'T');
}

// ---- What goes into the parameter block ----

TEST_F(Jurisdiction, StoresTheJurisdictionInTheParameterBlock) {
  rules(12, 0, 0, 2, 0);
  found_everywhere();
  // Runs after found_everywhere(), so the ship-from local record still holds ZIP 30002. The 90002
  // expected below can only come from the address.
  point(Point::ship_from, 5, "FROM CITY", "002", "90002");
  put(j.ship_from.state, "AF");  // state 5 by its code
  ASSERT_TRUE(select());
  // The state is that of the ship-to point, although city, ZIP and county come from the chosen
  // ship-from point.
  EXPECT_EQ(text(p.state_code), "20");
  EXPECT_EQ(text(p.zip_code), "90002");
  EXPECT_EQ(text(p.geo_code), "01");
  EXPECT_EQ(text(p.zip_ext), "1234");
  EXPECT_EQ(text(p.city_name), padded<26>("FROM CITY"));
  EXPECT_EQ(text(p.county_code), "002");
  EXPECT_EQ(text(p.county_name), padded<26>("COUNTY OF FROM C"));
  // The block holds the state as two digits, even though the address gave it as letters.
  EXPECT_EQ(text(p.ship_from_state), "05");
  EXPECT_EQ(p.local_point, 'F');
  EXPECT_EQ(text(p.level_type, 8), "SSSSSSSS");
}

TEST_F(Jurisdiction, LettersOfTheParameterBlock) {
  struct Case {
    char tax_type;
    char use;
    int32_t city_rule;
    const char* level_type;  // federal to district
    uint8_t city_not_taxed;
  };
  const Case cases[] = {
      {'S', ' ', 0, "SSSSSSSS", 0},
      {'S', 'R', 0, "SRRRRRRR", 0},
      // City 'N': the city letter 'N'; the secondary city's 'N' takes the state letter.
      {'S', ' ', 10, "SSSNSSSS", 1},
      // A rental line keeps its state and city letters.
      {'R', ' ', 10, "SRSRSSRS", 1},
      {'C', ' ', 0, "SCCCCCCC", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.tax_type) + c.use + std::to_string(c.city_rule));
    SetUp();
    std::memset(p.level_type, c.tax_type, sizeof p.level_type);
    p.level_type[QLT_LEVEL_FEDERAL] = 'S';
    // Starts as 'S' after the fill above, so a different last letter shows that the selection
    // wrote it: 'R' with use code 'R' and 'C' with tax type 'C'. The federal letter stays 'S' in
    // all rows.
    p.level_type[QLT_LEVEL_DISTRICT] = 'S';
    j.use_code = c.use;
    rules(12, 99, c.city_rule, 1, 0);
    // County rule 99 leaves this letter alone, so the test has to supply it. It is the third
    // letter of the result, and in the rental row it stays 'S' between two 'R's.
    j.county_type = 'S';
    ASSERT_TRUE(select());
    EXPECT_EQ(text(p.level_type, 8), c.level_type);
    EXPECT_EQ(p.level_not_taxed[QLT_TAX_CITY], c.city_not_taxed);
    // The flag is set with city rule 10 even though the secondary city's letter has been replaced
    // by the state letter, so the flag must be read and not the letter.
    EXPECT_EQ(p.level_not_taxed[QLT_TAX_SEC_CITY], c.city_not_taxed);
  }
}

TEST_F(Jurisdiction, StateFortyFourTakesTheSecondaryCountyAsItsCounty) {
  point(Point::ship_to, 44, "DEST CITY", "001", "44001");
  point(Point::ship_from, 44, "FROM CITY", "002", "44002");
  rules(12, 0, 0, 13, 1, 44);
  found_everywhere();
  ASSERT_TRUE(select());
  EXPECT_EQ(text(j.sec_county), "001");
  EXPECT_EQ(text(p.county_code), "002");  // A county found: its record's code wins
  SetUp();
  // SetUp has put the points back into states 20 and 30, so both have to be moved to state 44
  // again.
  point(Point::ship_to, 44, "DEST CITY", "001", "44001");
  point(Point::ship_from, 44, "FROM CITY", "002", "44002");
  rules(12, 0, 0, 13, 1, 44);
  found(Point::ship_to, true, true);
  // The ship-from county record still contains 002, but its flag is false. The block therefore
  // takes the secondary county 001, which shows that the flag decides and not the record's
  // contents.
  found(Point::ship_from, true, false);
  ASSERT_TRUE(select());
  EXPECT_EQ(text(p.county_code), "001");
}

}  // namespace
}  // namespace taxengine::testing
