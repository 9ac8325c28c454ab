// The nexus files: opening, the merchant's profile and the nexus decision for every type.
#include "keyed_test_env.h"
#include "taxdata/nexus_decision.h"

namespace taxdata {
namespace {

using testing::KeyedTest;
using testing::set_text;
using testing::TaxFixture;

// Tests the nexus decision against real record files written to a scratch directory. A test builds
// records with TaxFixture, writes them to QLTOUT, opens them with netio_open_nexus_files and then
// asks for a decision or a profile. The open files are state shared by the netio calls, so a test
// that writes a second set closes the first one before doing so. Decisions are compared as short
// mark strings in which a letter means no nexus at that level, so an empty string means nexus
// everywhere.
class NexusTest : public KeyedTest {
 protected:
  // A company whose default profile asks for the nexus files, its state nexus of the given type in
  // state 05, and local nexus records for the city "Oakland" and the county "Alameda".
  void write_company(const char* type, char tax_all_states = 'N') {
    auto p = testing::profile("ACME", "HQ");
    p.tax_all_states = tax_all_states;
    // The default city and county deliberately have no local nexus records. A request with blank
    // names falls back to them and must find nothing, as the blank type 05 case expects.
    set_text(p.city, "Default City");
    set_text(p.county_name, "Default County");
    TaxFixture f;
    // The level character tells the two local records apart: '3' is the city Oakland and '2' is
    // the county Alameda.
    f.add(p)
        .add(testing::state_nexus("ACME", "05", "HQ", type))
        .add(testing::local_nexus("ACME", "05", '3', "Oakland", "HQ"))
        .add(testing::local_nexus("ACME", "05", '2', "Alameda", "HQ"));
    // ASSERT macros return from this helper only, so after a failure here the calling test still
    // runs on.
    ASSERT_TRUE(f.write_nexus_files(out_));
    ASSERT_TRUE(netio_open_nexus_files('r')) << netio_last_error().text();
  }

  static NexusRequest request(const char* city, const char* county, const char* state = "05") {
    NexusRequest r;
    // The request consists of blank-padded fields, so the fill has to come before any field is
    // set. It also writes 0x20 into the own-lookup switches, which is not false, so they are
    // assigned explicitly below.
    std::memset(&r, ' ', sizeof r);
    set_text(r.company_id, "ACME");
    set_text(r.state_code, state);
    set_text(r.city_name, city);
    set_text(r.county_name, county);
    // With '1' the lookup of the local records decides; tests set '0' to bypass it.
    r.city_flag = r.county_flag = r.sec_city_flag = r.sec_county_flag = '1';
    r.sec_city_own_lookup = r.sec_county_own_lookup = false;
    return r;
  }

  NexusDecision decide(const NexusRequest& r, bool expect_ok = true) {
    NexusDecision d;
    // The expected result is the success of the call, not the presence of nexus: a missing state
    // record still returns true and is reported in the decision.
    EXPECT_EQ(netiodb_check_nexus(r, d), expect_ok) << netio_last_error().text();
    return d;
  }
};

// Marks as a compact text: S state, C county, I city, s secondary state, c secondary county,
// i secondary city, D district.
std::string marks(const NexusMarks& m) {
  // The letters are appended in a fixed order, so the expected strings must keep it: all seven
  // marks give "SCIsciD".
  std::string s;
  if (m.state) s += 'S';
  if (m.county) s += 'C';
  if (m.city) s += 'I';
  if (m.sec_state) s += 's';
  if (m.sec_county) s += 'c';
  if (m.sec_city) s += 'i';
  if (m.district) s += 'D';
  return s;
}

TEST_F(NexusTest, OpeningWithoutFilesCreatesThemEmpty) {
  ASSERT_TRUE(netio_open_nexus_files('r')) << netio_last_error().text();
  for (const char* name : {"npcomprf", "npstnex", "nplocnex"})
    EXPECT_TRUE(std::filesystem::exists(out_ + "/" + name + ".dt")) << name;
  EXPECT_STREQ(netio_txnexadm_name(), (in_ + "/txnexadm").c_str());
  char company[20], location[13];
  set_text(company, "ACME");
  set_text(location, "");
  bool found = true;
  ASSERT_TRUE(netiodb_read_profile(company, location, found));
  EXPECT_FALSE(found);
  EXPECT_TRUE(netio_close_nexus_files());
}

TEST_F(NexusTest, EveryNexusType) {
  // Type 03 marks the local levels even for Oakland and Alameda, which have records, so it does
  // not depend on them. Types 04 and 05 do, with opposite meanings. None of these three marks the
  // state or the district.
  const struct {
    const char* type;
    const char* city;
    const char* county;
    const char* expected;
  } cases[] = {
      {"02", "Oakland", "Alameda", ""},
      {"00", "Oakland", "Alameda", "SCIsciD"},  // no nexus, like "01"
      {"01", "Oakland", "Alameda", "SCIsciD"},
      {"03", "Oakland", "Alameda", "CIci"},
      {"04", "Oakland", "Alameda", ""},        // local records exist: nexus there
      {"04", "Fresno", "Kern", "CIci"},        // none: no nexus
      {"05", "Oakland", "Alameda", "CIci"},    // local records exist: no nexus there
      {"05", "Fresno", "Kern", ""},
      {"05", "", "", ""},                      // the profile's default city and county have no records
      {"07", "Oakland", "Alameda", ""},        // unknown types: nexus everywhere
  };
  for (const auto& c : cases) {
    write_company(c.type);
    const NexusDecision d = decide(request(c.city, c.county));
    EXPECT_EQ(marks(d.marks), c.expected) << c.type << " " << c.city;
    // no_nexus is not a summary of the marks: it stays false even for type 01, where all seven are
    // set.
    EXPECT_FALSE(d.no_nexus) << c.type;
    EXPECT_EQ(d.return_code, 0) << c.type;
    // The next pass writes the same files again, so they must be closed first.
    netio_close_nexus_files();
  }
}

TEST_F(NexusTest, ABlankOrYesSwitchMeansNexusEverywhere) {
  for (char tax_all : {' ', 'Y', 'X'}) {
    // State type 01 would give "SCIsciD" under 'N', so an empty result proves that the profile's
    // switch overrides the state record.
    write_company("01", tax_all);
    const NexusDecision d = decide(request("Oakland", "Alameda"));
    EXPECT_EQ(marks(d.marks), "") << tax_all;
    EXPECT_FALSE(d.no_nexus);
    netio_close_nexus_files();
  }
}

TEST_F(NexusTest, FlagsAndSwitchesSteerTheLocalLookups) {
  write_company("04");
  NexusRequest r = request("Oakland", "Alameda");
  // The two '0' flags act differently: the city is marked, but the secondary city is not, so the
  // result is "I" and not "Ii".
  r.city_flag = '0';  // marked without a lookup, though a record exists
  r.sec_city_flag = '0';
  EXPECT_EQ(marks(decide(r).marks), "I");

  r = request("Oakland", "Kern");
  // Kern has no record, so the county is marked in both checks. With its own lookup the secondary
  // county finds Alameda and stays unmarked, then misses on Kern and gives "Cc".
  r.sec_county_own_lookup = true;  // the secondary county follows its own lookup
  set_text(r.sec_county_name, "Alameda");
  EXPECT_EQ(marks(decide(r).marks), "C");
  set_text(r.sec_county_name, "Kern");
  EXPECT_EQ(marks(decide(r).marks), "Cc");
}

TEST_F(NexusTest, CanadaMarksCountyAndCityWhateverTheSwitches) {
  write_company("03");
  NexusRequest r = request("Oakland", "Alameda", "CN");
  r.city_flag = r.county_flag = r.sec_city_flag = r.sec_county_flag = '0';
  // CN is not a state of the state nexus file's state 05: no record for state 52.
  NexusDecision d = decide(r);
  EXPECT_EQ(d.return_code, kNexusNoStateRecord);

  auto p = testing::profile("ACME", "HQ");
  p.tax_all_states = 'N';
  TaxFixture f;
  // CN is looked up as state 52, so the record is stored under 52. Type 03 with every flag at '0'
  // then marks only the primary county and city.
  f.add(p).add(testing::state_nexus("ACME", "52", "HQ", "03"));
  netio_close_nexus_files();
  ASSERT_TRUE(f.write_nexus_files(out_));
  ASSERT_TRUE(netio_open_nexus_files('r'));
  d = decide(r);
  EXPECT_EQ(marks(d.marks), "CI");
}

TEST_F(NexusTest, FailuresAndMissingRecords) {
  write_company("02");
  // 07 has no line in the scratch taxstapd, yet it passes as a numeric code and ends as a missing
  // state record; ZZ below cannot be resolved and makes the call fail.
  NexusDecision d = decide(request("Oakland", "Alameda", "07"));
  EXPECT_TRUE(d.no_nexus);
  EXPECT_EQ(d.return_code, kNexusNoStateRecord);

  d = decide(request("Oakland", "Alameda", "ZZ"), false);
  EXPECT_EQ(d.return_code, kNexusBadState);

  NexusRequest other = request("Oakland", "Alameda");
  // An unknown company is a successful call with return code 0, so only no_nexus tells the caller
  // about it.
  set_text(other.company_id, "NOBODY");
  d = decide(other);
  EXPECT_TRUE(d.no_nexus);
  EXPECT_EQ(d.return_code, 0);

  // With the files closed the profile cannot be read, which is a failure and not a missing record.
  netio_close_nexus_files();
  d = decide(request("Oakland", "Alameda"), false);
  EXPECT_EQ(d.return_code, kNexusProfileUnreadable);
}

TEST_F(NexusTest, TheMerchantsDefaults) {
  auto p = testing::profile("ACME", "HQ");
  set_text(p.division, "WEST");
  set_text(p.cost_center, "CC1");
  // The audit name ends at its first blank, so "acme.aud x" is returned as "acme.aud".
  set_text(p.audit_file_name, "acme.aud x");
  auto store = testing::profile("ACME", "STORE1", false);
  TaxFixture f;
  f.add(p).add(store);
  ASSERT_TRUE(f.write_nexus_files(out_));
  ASSERT_TRUE(netio_open_nexus_files('r'));

  char company[20], location[13], division[20], cost[10], audit[21] = "";
  set_text(company, "ACME");
  set_text(location, "");
  // Only blank fields take the profile's default: the blank division becomes WEST, while the cost
  // center keeps MINE although the profile has CC1.
  set_text(division, "");
  set_text(cost, "MINE");
  bool not_found = true;
  ASSERT_TRUE(netiodb_find_merchant(company, location, division, cost, audit, not_found));
  EXPECT_FALSE(not_found);
  EXPECT_EQ(std::string(division, 4), "WEST");
  EXPECT_EQ(std::string(cost, 4), "MINE");
  EXPECT_STREQ(audit, "acme.aud");

  set_text(location, "STORE1");
  ASSERT_TRUE(netiodb_read_profile(company, location, not_found));
  EXPECT_EQ(netiodb_profile().master_flag, 'N');
  set_text(location, "NOWHERE");
  ASSERT_TRUE(netiodb_find_merchant(company, location, division, cost, audit, not_found));
  EXPECT_TRUE(not_found);
}

TEST_F(NexusTest, AddressPointsFromTheProfile) {
  auto p = testing::profile("ACME", "HQ");
  set_text(p.ship_from.state, "05");
  set_text(p.ship_from.zip_code, "94607");
  set_text(p.ship_from.geo_code, "01");
  set_text(p.ship_from.city, "Oakland");
  set_text(p.ship_from.county_code, "001");
  set_text(p.order_acceptance.city, "Fresno");
  TaxFixture f;
  f.add(p);
  ASSERT_TRUE(f.write_nexus_files(out_));
  ASSERT_TRUE(netio_open_nexus_files('r'));

  char juris[kJurisBlockSize];
  std::memset(juris, ' ', sizeof juris);
  // Point code 9 asks for the address from the profile and 1 keeps what the block holds. The codes
  // are copied in with memcpy because a char array gives no alignment guarantee for a 32-bit
  // integer.
  const std::int32_t from_profile = 9, given = 1;
  std::memcpy(juris + 340, &from_profile, 4);
  std::memcpy(juris + 328, &given, 4);
  std::memcpy(juris + 332, &from_profile, 4);
  char company[20], location[13];
  set_text(company, "ACME");
  set_text(location, "");
  bool not_found = true;
  ASSERT_TRUE(netiodb_apply_profile_addresses(std::span<char, kJurisBlockSize>(juris), company, location, not_found));
  EXPECT_FALSE(not_found);
  // The block orders an address as state at 3, county at 5, city at 8, zip at 34 and geo code at
  // 39. AddressGroup has the city before the county code, so the fields are placed one by one and
  // not copied as a whole.
  EXPECT_EQ(std::string(juris + 3, 2), "05");
  EXPECT_EQ(std::string(juris + 5, 3), "001");
  EXPECT_EQ(std::string(juris + 8, 7), "Oakland");
  EXPECT_EQ(std::string(juris + 34, 5), "94607");
  EXPECT_EQ(std::string(juris + 39, 2), "01");
  EXPECT_EQ(std::string(juris + 143, 6), "      ");  // point code 1: left alone
  EXPECT_EQ(std::string(juris + 98, 6), "Fresno");
}

TEST_F(NexusTest, StateCodesNormalise) {
  ASSERT_TRUE(netio_open_nexus_files('r'));
  const struct {
    const char* in;
    bool ok;
    const char* out;
  } cases[] = {{"05", true, "05"}, {"CA", true, "05"}, {"CN", true, "52"}, {"00", false, "00"},
               {"ZZ", false, "ZZ"}, {"  ", false, "  "}, {"5 ", false, "5 "}};
  for (const auto& c : cases) {
    // The code is rewritten in place in two bytes without a NUL, and a rejected one must come back
    // unchanged, such as "5 ".
    char state[2] = {c.in[0], c.in[1]};
    EXPECT_EQ(netio_normalize_state(state), c.ok) << c.in;
    EXPECT_EQ(std::string(state, 2), c.out) << c.in;
  }
}

}  // namespace
}  // namespace taxdata
