// Deleting by scope through the loaded library: every scope letter in both cases, for the nexus
// records alone and with the profiles, with the files first positioned inside the other company.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "loaded_nexbase.h"
#include "nexus_data.h"

namespace adminlib {
namespace {

using namespace testing;
using taxdata::testing::blank_record;
using taxdata::testing::set_text;

// EXPECT_EQ on whole counts needs the comparison here and uses the stream operator below to print
// both sides when they differ.
struct Counts {
  int profiles, state_nexus, local_nexus;
  bool operator==(const Counts& o) const {
    return profiles == o.profiles && state_nexus == o.state_nexus && local_nexus == o.local_nexus;
  }
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "{" << c.profiles << ", " << c.state_nexus << ", " << c.local_nexus << "}";
}

// googletest builds a new fixture for each test, so the members at the end give every test its own
// data before SetUp fills the files. fill() stands apart from SetUp because EveryScope calls it
// again for each case.
class ScopeDelete : public ::testing::Test {
 protected:
  void SetUp() override { fill(); }

  void fill() {
    // Only the low byte of the status is compared; 1 there means success, whatever the higher bits
    // hold.
    ASSERT_EQ(nb_.open('t') & 0xFF, 1) << nb_.error();
    for (auto& r : data_.profiles) ASSERT_EQ(nb_.add_merch(&r), 1) << nb_.error();
    for (auto& r : data_.state_nexus) ASSERT_EQ(nb_.add_stnex(&r), 1) << nb_.error();
    for (auto& r : data_.local_nexus) ASSERT_EQ(nb_.add_lonex(&r), 1) << nb_.error();
  }

  // Each file's current record a BETA record, which sorts after every ACME record.
  void position_inside_beta() {
    std::uint8_t end = 0;
    // Copies, because a read writes into the record passed in and data_ is needed unchanged for
    // the next fill(). The indexes pick BETA records by their place in two_companies(), so a new
    // order there changes what this positions on.
    auto p = data_.profiles[0];
    auto s = data_.state_nexus[3];
    auto l = data_.local_nexus[2];
    ASSERT_EQ(nb_.read_merch(&p, 0, &end), 1);
    ASSERT_EQ(nb_.read_stnex(&s, 0, &end), 1);
    ASSERT_EQ(nb_.read_lonex(&l, 0, &end), 1);
    ASSERT_EQ(std::string(p.company_id, 4), "BETA");
  }

  // The records of a company left in the three files.
  Counts left(const char* company) {
    Counts c{0, 0, 0};
    count(nb_.read_next_merch, company, c.profiles);
    count(nb_.read_next_stnex, company, c.state_nexus);
    count(nb_.read_next_lonex, company, c.local_nexus);
    return c;
  }

  // Works for the three record types because each has a company_id. The walk starts from a blank
  // record, and each read goes on from the one before; it ends at the first status whose low byte
  // is not 1. Four characters are compared, so company must be a four-letter name such as ACME.
  template <typename Record>
  static void count(NexStatus (*read)(Record*, std::int32_t, std::int32_t, std::uint8_t*, std::int32_t),
                    const char* company, int& n) {
    Record r = blank_record<Record>();
    std::uint8_t end = 0;
    while ((read(&r, 1, 0, &end, 0) & 0xFF) == 1)
      if (std::string(r.company_id, 4) == company) ++n;
  }

  const Nexbase& nb_ = fresh_nexbase();
  NexusData data_ = two_companies();
};

TEST_F(ScopeDelete, EveryScope) {
  // ACME has 2 profiles, 4 state nexus and 3 local nexus records; the record names state 05 and
  // location WEST.
  const struct {
    // Whether profiles go depends on the call and not on the letter's case: 'A' through
    // delete_nexus takes 0 profiles, 'a' through delete_all takes 2. A blank scope deletes as much
    // as 'A'.
    char scope;
    bool profiles_too;
    Counts deleted;
  } cases[] = {
      {' ', false, {0, 4, 3}}, {'A', false, {0, 4, 3}}, {'a', true, {2, 4, 3}}, {' ', true, {2, 4, 3}},
      {'B', false, {0, 2, 2}}, {'b', true, {1, 2, 2}},  {'S', true, {1, 2, 2}}, {'s', false, {0, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("scope '") + c.scope + "'" + (c.profiles_too ? " with profiles" : ""));
    // The case before has deleted records, so each one starts again from new files with the full
    // data. nb_ stays bound to the library object from the start of the test.
    fresh_nexbase();
    fill();
    // A delete that merely read on from here would meet no ACME record; it has to find the
    // company's first record itself.
    position_inside_beta();
    auto record = taxdata::testing::profile("ACME", "WEST", true);
    set_text(record.state, "05");
    // No count can be -1, so one that the library does not set fails the comparison. delete_nexus
    // has no profile count, and 0 stands in for it below.
    std::int32_t profiles = -1, state_nexus = -1, local_nexus = -1;
    const NexStatus status = c.profiles_too
                                 ? nb_.delete_all(&record, &profiles, &state_nexus, &local_nexus, c.scope)
                                 : nb_.delete_nexus(&record, &state_nexus, &local_nexus, c.scope);
    ASSERT_EQ(status, 1) << nb_.error();
    const Counts deleted{c.profiles_too ? profiles : 0, state_nexus, local_nexus};
    EXPECT_EQ(deleted, c.deleted);
    // For 'b' with profiles, {1, 2, 2} deleted from {2, 4, 3} must leave {1, 2, 1}.
    EXPECT_EQ(left("ACME"), (Counts{2 - c.deleted.profiles, 4 - c.deleted.state_nexus, 3 - c.deleted.local_nexus}));
    EXPECT_EQ(left("BETA"), (Counts{2, 4, 3}));
  }
}

TEST_F(ScopeDelete, TheLocationScopeKeepsTheOtherLocationsLocalities) {
  auto record = taxdata::testing::profile("ACME", "HQ", true);
  std::int32_t state_nexus = 0, local_nexus = 0;
  ASSERT_EQ(nb_.delete_nexus(&record, &state_nexus, &local_nexus, 'B'), 1) << nb_.error();
  EXPECT_EQ(state_nexus, 2);
  // HQ has one of ACME's three localities; the other two belong to WEST, as the WEST cases above
  // count them. FRESNO is one of those and must still be found by its key.
  EXPECT_EQ(local_nexus, 1);
  auto fresno = taxdata::testing::local_nexus("ACME", "05", '3', "FRESNO", "WEST");
  std::uint8_t end = 0;
  EXPECT_EQ(nb_.read_lonex(&fresno, 0, &end), 1);
}

TEST_F(ScopeDelete, AScopeNotListedDeletesNothing) {
  auto record = taxdata::testing::profile("ACME", "HQ", true);
  std::int32_t profiles = -1, state_nexus = -1, local_nexus = -1;
  EXPECT_EQ(nb_.delete_all(&record, &profiles, &state_nexus, &local_nexus, 'X'), 0);
  // The count started at -1, so the refused call has set it to 0.
  EXPECT_EQ(state_nexus, 0);
  EXPECT_NE(nb_.error().find(" when Deleting records in  file "), std::string::npos) << nb_.error();
  // Takes the text behind the last " - ", which is the reason at the end of the message.
  EXPECT_EQ(nb_.error().substr(nb_.error().rfind(" - ") + 3), "Invalid data");
  EXPECT_EQ(left("ACME"), (Counts{2, 4, 3}));
}

TEST_F(ScopeDelete, ACompanyWithoutRecordsDeletesNothing) {
  auto record = taxdata::testing::profile("ZULU", "HQ", true);
  std::int32_t profiles = -1, state_nexus = -1, local_nexus = -1;
  // Finding nothing to delete is a success: the status is 1 and all three counts are set to 0.
  ASSERT_EQ(nb_.delete_all(&record, &profiles, &state_nexus, &local_nexus, 'A'), 1) << nb_.error();
  EXPECT_EQ((Counts{profiles, state_nexus, local_nexus}), (Counts{0, 0, 0}));
  EXPECT_EQ(left("ACME"), (Counts{2, 4, 3}));
}

}  // namespace
}  // namespace adminlib
