// The record operations in this process: adds and their duplicates, exact and positioned reads,
// updates and the steps of a delete, and the failures of files that are not open or read-only.
#include <gtest/gtest.h>

#include <string>

#include "adminlib/nexus_database.h"
#include "adminlib/nexus_records.h"
#include "nexus_test_env.h"
#include "taxdata/io_error.h"

namespace adminlib {
namespace {

using taxdata::testing::conversion;
using taxdata::testing::local_nexus;
using taxdata::testing::state_nexus;
using testing::NexusTest;
using testing::set_text;

// Turns a record into its raw bytes, so that one comparison covers the whole record, blanks
// included, without naming its fields.
template <typename Record>
std::string text_of(const Record& r) {
  return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// The shared helper builds the record from company, location and master flag; the state and a city
// derived from the location go on top, so "HQ" gives "City of HQ". Any master other than 'Y' is
// passed on as false.
merchant_profile profile(const char* company, const char* state, const char* location, char master = 'Y') {
  merchant_profile r = taxdata::testing::profile(company, location, master == 'Y');
  set_text(r.state, state);
  set_text(r.city, "City of " + std::string(location));
  return r;
}

// A fatal failure in SetUp keeps googletest from running the test body, so the tests can count on
// both opens having worked.
class RecordOperations : public NexusTest {
 protected:
  void SetUp() override {
    NexusTest::SetUp();
    ASSERT_TRUE(nio_open('t')) << error_text();
    ASSERT_TRUE(pcc_open('t')) << error_text();
  }

  // State nexus of ACME in 05 (HQ, WEST) and 06 (HQ), of BETA in 05 (HQ).
  void add_state_nexus() {
    // The nexus types tell neighbours in key order apart. The tests below depend on exactly these
    // four records: one more could change which record a read or a delete hands back as the next.
    for (const stnexus& r : {state_nexus("ACME", "05", "HQ", "01"), state_nexus("ACME", "05", "WEST", "04"),
                             state_nexus("ACME", "06", "HQ", "01"), state_nexus("BETA", "05", "HQ", "02")})
      ASSERT_TRUE(nio_add(r)) << error_text();
  }

  // Starts at 7 because the calls are expected to set 0 or 1; the first check in a test then also
  // shows that the call wrote the flag.
  std::uint8_t end_ = 7;
};

TEST_F(RecordOperations, AddsRefuseARecordWhoseUniqueKeyIsTaken) {
  ASSERT_TRUE(nio_add(profile("ACME", "05", "HQ")));
  ASSERT_TRUE(nio_add(conversion("ACME", "HQ", "A100", "A199", "12345")));
  ASSERT_TRUE(nio_add(state_nexus("ACME", "05", "HQ", "01")));
  struct Case {
    const char* what;
    bool (*add)();
  };
  // The second profile has a new key 0 (state 06 instead of 05) and is still refused, because ACME
  // with HQ is taken in key 4. The last two cases change the nexus type to 04 and the upper limit
  // to A150, fields outside the unique key, so the records still count as duplicates.
  const Case cases[] = {
      {"profile, key 0", [] { return nio_add(profile("ACME", "05", "HQ")); }},
      {"profile, company and location (key 4)", [] { return nio_add(profile("ACME", "06", "HQ", 'N')); }},
      {"state nexus", [] { return nio_add(state_nexus("ACME", "05", "HQ", "04")); }},
      {"conversion with another upper limit", [] { return nio_add(conversion("ACME", "HQ", "A100", "A150", "12345")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without the clear, the error of the case before could satisfy the checks below.
    taxdata::netio_last_error().clear();
    EXPECT_FALSE(c.add());
    EXPECT_EQ(taxdata::netio_last_error().kind(), taxdata::io_kind::data);
    EXPECT_EQ(taxdata::netio_last_error().operation(), taxdata::IoOp::writing);
    EXPECT_EQ(error_hint(), "duplicate record found");
  }
}

TEST_F(RecordOperations, AnExactProfileReadTakesOnlyTheKeyFields) {
  const merchant_profile stored = profile("ACME", "05", "HQ");
  ASSERT_TRUE(nio_add(stored));
  merchant_profile r = stored;
  // The city now differs from the stored one, so the read has to match on the key fields and then
  // put the stored city back into r.
  set_text(r.city, "not part of the key");
  ASSERT_TRUE(nio_read(r, false, end_)) << error_text();
  EXPECT_EQ(end_, 0);
  EXPECT_EQ(text_of(r), text_of(stored));

  merchant_profile missing = profile("ACME", "06", "HQ");
  const std::string before = text_of(missing);
  // A miss is reported through end_ = 1 and leaves the caller's record byte for byte as it was.
  EXPECT_FALSE(nio_read(missing, false, end_));
  EXPECT_EQ(end_, 1);
  EXPECT_EQ(text_of(missing), before);
}

TEST_F(RecordOperations, PositionedStateNexusReads) {
  add_state_nexus();
  stnexus r = state_nexus("", "", "", "");
  ASSERT_TRUE(nio_read(r, true, end_)) << "a blank company reads the first record";
  EXPECT_EQ(text_of(r), text_of(state_nexus("ACME", "05", "HQ", "01")));
  // r now holds the key of the record just read, ACME 05 HQ, so the same call goes on to ACME 05
  // WEST.
  ASSERT_TRUE(nio_read(r, true, end_)) << "a full key reads on";
  EXPECT_EQ(text_of(r), text_of(state_nexus("ACME", "05", "WEST", "04")));
  // Reading on from WEST would give ACME 06 HQ. Getting BETA 05 HQ instead shows that the blank
  // state made the call search by the key parts given.
  r = state_nexus("BETA", "", "", "");
  ASSERT_TRUE(nio_read(r, true, end_)) << "a blank state searches";
  EXPECT_EQ(text_of(r), text_of(state_nexus("BETA", "05", "HQ", "02")));
  EXPECT_FALSE(nio_read(r, true, end_));
  EXPECT_EQ(end_, 1) << "past the last record";
}

TEST_F(RecordOperations, PositionedLocalNexusReadsSearchOnAnyBlankKeyPart) {
  for (const loclnexus& r : {local_nexus("ACME", "05", '3', "OAKLAND", "HQ"), local_nexus("ACME", "05", '3', "SAN JOSE", "HQ"),
                             local_nexus("ACME", "06", '2', "DENVER", "HQ")})
    ASSERT_TRUE(nio_add(r));
  const struct {
    loclnexus search;
    const char* found;
  } cases[] = {
      {local_nexus("ACME", "05", '3', "", "HQ"), "OAKLAND"},
      {local_nexus("ACME", "06", ' ', "DENVER", "HQ"), "DENVER"},
      {local_nexus("ACME", "", '3', "", "HQ"), "OAKLAND"},
      {local_nexus("ACME", "05", '3', "P", "HQ"), "SAN JOSE"},
  };
  // The cases share one open file, so each read starts from the position the case before left. The
  // last case has no blank part: the read before it ended on OAKLAND, and SAN JOSE is both the
  // record after that and the first name from "P" on.
  for (const auto& c : cases) {
    loclnexus r = c.search;
    ASSERT_TRUE(nio_read(r, true, end_)) << c.found;
    // The name field is longer than the text, so only as many characters as the expected name has
    // are compared.
    EXPECT_EQ(std::string(r.name, std::string(c.found).size()), c.found);
  }
}

TEST_F(RecordOperations, UpdatesByKeyAndOfTheCurrentRecord) {
  add_state_nexus();
  stnexus r = state_nexus("ACME", "06", "HQ", "04");
  ASSERT_TRUE(nio_update(r, false, end_)) << error_text();
  // The nexus type is left blank here, so the "04" checked below can come only from the file.
  stnexus check = state_nexus("ACME", "06", "HQ", "");
  ASSERT_TRUE(nio_read(check, false, end_));
  EXPECT_EQ(std::string(check.nexus_type, 2), "04");

  // No record has state 10. An update by key does not add the record; it fails with end_ = 1.
  stnexus missing = state_nexus("ACME", "10", "HQ", "01");
  EXPECT_FALSE(nio_update(missing, false, end_));
  EXPECT_EQ(end_, 1);

  // current: the record read last is rewritten, even with its key changed.
  stnexus first = state_nexus("BETA", "05", "HQ", "");
  // This read makes BETA 05 HQ the current record, which the update with true then rewrites as
  // BETA 10 HQ.
  ASSERT_TRUE(nio_read(first, false, end_));
  ASSERT_TRUE(nio_update(state_nexus("BETA", "10", "HQ", "01"), true, end_)) << error_text();
  stnexus moved = state_nexus("BETA", "10", "HQ", "");
  EXPECT_TRUE(nio_read(moved, false, end_));
  // The old key must be gone: the update moved the record and did not add a second one.
  EXPECT_FALSE(nio_read(first, false, end_));

  // A rewrite onto another record's unique key changes nothing.
  ASSERT_TRUE(nio_read(moved, false, end_));
  // The current record is BETA 10 HQ, and ACME 05 HQ already belongs to another record, so the
  // rewrite is refused as a duplicate.
  EXPECT_FALSE(nio_update(state_nexus("ACME", "05", "HQ", "02"), true, end_));
  EXPECT_EQ(error_hint(), "duplicate record found");
  // The refused rewrite carried type 02; the record that owns the key must still show its own 01.
  stnexus kept = state_nexus("ACME", "05", "HQ", "");
  ASSERT_TRUE(nio_read(kept, false, end_));
  EXPECT_EQ(std::string(kept.nexus_type, 2), "01");
}

TEST_F(RecordOperations, ConversionUpdatesRewriteTheRecordReadLast) {
  ASSERT_TRUE(nio_add(conversion("ACME", "HQ", "A100", "", "12345")));
  prodconv_data r = conversion("ACME", "HQ", "A100", "", "12345");
  // The update below takes no search key of its own, so the record to rewrite has to be read
  // first.
  ASSERT_TRUE(nio_read_along(r, false, kForward, end_, 0)) << error_text();
  ASSERT_TRUE(nio_update(conversion("ACME", "HQ", "A100", "A199", "12345"), true, end_)) << error_text();
  prodconv_data check = conversion("ACME", "HQ", "A100", "", "12345");
  // Reads back through key 3 although the update followed a read in key 0. The search record has a
  // blank upper limit, so A199 must come from the file.
  ASSERT_TRUE(nio_read_along(check, false, kForward, end_, 3));
  EXPECT_EQ(std::string(check.last_code, 4), "A199");
}

TEST_F(RecordOperations, DeleteSteps) {
  add_state_nexus();
  // Nothing read since the open: no current record.
  ASSERT_TRUE(nio_close());
  ASSERT_TRUE(nio_open('t'));
  stnexus r = state_nexus("ACME", "05", "HQ", "");
  EXPECT_FALSE(nio_delete(r, true, end_));
  EXPECT_EQ(end_, 1);

  // current 0 reads by key; a two-letter state becomes its number in the caller's record; the
  // record that follows in key 0 comes back.
  r = state_nexus("ACME", "CA", "HQ", "");
  // ACME CA HQ is looked up as ACME 05 HQ and deleted; r then holds ACME 05 WEST, which is also
  // the new current record.
  ASSERT_TRUE(nio_delete(r, false, end_)) << error_text();
  EXPECT_EQ(end_, 0);
  EXPECT_EQ(text_of(r), text_of(state_nexus("ACME", "05", "WEST", "04")));

  // current 1 deletes the record handed back and hands back the next.
  ASSERT_TRUE(nio_delete(r, true, end_)) << error_text();
  EXPECT_EQ(text_of(r), text_of(state_nexus("ACME", "06", "HQ", "01")));
  // Reads by key confirm that both deletes took the record meant, and not the one handed back.
  for (const char* location : {"HQ", "WEST"}) {
    stnexus gone = state_nexus("ACME", "05", location, "");
    EXPECT_FALSE(nio_read(gone, false, end_)) << location;
  }

  // current 0 without a stored record.
  stnexus missing = state_nexus("ACME", "10", "HQ", "");
  EXPECT_FALSE(nio_delete(missing, false, end_));
  EXPECT_EQ(end_, 1);

  // The last record in key order: nothing follows.
  stnexus last = state_nexus("BETA", "05", "HQ", "");
  // The delete does take place, yet the call returns false with end_ = 1 because no record
  // follows. A missing record gives the same result, so a caller cannot tell the two apart from
  // it; the read below shows that the record is gone.
  EXPECT_FALSE(nio_delete(last, false, end_));
  EXPECT_EQ(end_, 1);
  EXPECT_FALSE(nio_read(last, false, end_));
  stnexus before = state_nexus("ACME", "06", "HQ", "");
  EXPECT_TRUE(nio_read(before, false, end_)) << "the record before the last is not handed back";
  EXPECT_EQ(taxdata::netio_last_error().kind(), taxdata::io_kind::none);
}

TEST_F(RecordOperations, ADeleteRefusesAStateCodeOutsideTheTable) {
  add_state_nexus();
  stnexus r = state_nexus("ACME", "ZZ", "HQ", "");
  EXPECT_FALSE(nio_delete(r, false, end_));
  // A refused state code gives end_ = 0, whereas a record that is not found gives 1.
  EXPECT_EQ(end_, 0);
  EXPECT_EQ(error_hint(), "Invalid state code");
  // Two digits are not enough: "00" is no state number either, and the local nexus delete checks
  // it in the same way.
  loclnexus l = local_nexus("ACME", "00", '3', "OAKLAND", "HQ");
  EXPECT_FALSE(nio_delete(l, false, end_));
  EXPECT_EQ(error_hint(), "Invalid state code");
}

TEST_F(RecordOperations, ConversionDeletesTakeTheCurrentRecord) {
  for (const prodconv_data& r : {conversion("ACME", "HQ", "A100", "", "11111"), conversion("ACME", "HQ", "B100", "", "22222")})
    ASSERT_TRUE(nio_add(r));
  prodconv_data r = conversion("", "", "", "", "");
  ASSERT_TRUE(nio_read_along(r, true, kForward, end_, 3));
  // None of these values is stored. The delete goes by the current record, A100, and overwrites
  // the argument with the record after it, B100.
  prodconv_data ignored = conversion("OTHER", "", "Z", "", "99999");
  ASSERT_TRUE(nio_delete(ignored, true, end_)) << error_text();
  EXPECT_EQ(text_of(ignored), text_of(conversion("ACME", "HQ", "B100", "", "22222")));
  // Removes B100 and returns false since nothing follows; the read below then finds the file
  // empty.
  EXPECT_FALSE(nio_delete(ignored, true, end_));
  EXPECT_EQ(end_, 1);
  prodconv_data none = conversion("", "", "", "", "");
  EXPECT_FALSE(nio_read_along(none, true, kForward, end_, 0));
  EXPECT_EQ(end_, 1);
}

TEST_F(RecordOperations, WritesToAReadOnlyDatabaseFailInTheRecordFileLibrary) {
  add_state_nexus();
  // The records have to be added before the file is opened again with 'o', since that mode refuses
  // writes.
  ASSERT_TRUE(nio_close());
  ASSERT_TRUE(nio_open('o'));
  stnexus r = state_nexus("ACME", "05", "HQ", "");
  EXPECT_FALSE(nio_update(state_nexus("ACME", "05", "HQ", "02"), false, end_));
  EXPECT_EQ(taxdata::netio_last_error().kind(), taxdata::io_kind::record_file);
  EXPECT_EQ(taxdata::netio_last_error().operation(), taxdata::IoOp::writing);
  // The error names deleting, not reading: the step that fails is the delete itself.
  EXPECT_FALSE(nio_delete(r, false, end_));
  EXPECT_EQ(end_, 0);
  EXPECT_EQ(taxdata::netio_last_error().operation(), taxdata::IoOp::deleting);
  EXPECT_NE(error_text().find(" when Deleting records in  file " + toolkit_out() + "/npstnex - Error "), std::string::npos)
      << error_text();
}

TEST_F(RecordOperations, FilesThatAreNotOpenAndBadArguments) {
  ASSERT_TRUE(nio_close());
  ASSERT_TRUE(pcc_close());
  stnexus r = state_nexus("ACME", "05", "HQ", "");
  struct Case {
    const char* what;
    bool (*call)(stnexus&, std::uint8_t&);
  };
  const Case closed[] = {
      {"add", [](stnexus& s, std::uint8_t&) { return nio_add(s); }},
      {"read", [](stnexus& s, std::uint8_t& e) { return nio_read(s, false, e); }},
      {"read along", [](stnexus& s, std::uint8_t& e) { return nio_read_along(s, true, kForward, e, 1); }},
      {"update", [](stnexus& s, std::uint8_t& e) { return nio_update(s, true, e); }},
      {"delete", [](stnexus& s, std::uint8_t& e) { return nio_delete(s, true, e); }},
  };
  for (const Case& c : closed) {
    SCOPED_TRACE(c.what);
    // Set again for each case, so that a 0 left by the case before cannot pass the check.
    end_ = 7;
    EXPECT_FALSE(c.call(r, end_));
    // The add, first in the table, has no end flag to set, so end_ stays 7 there and is not
    // checked.
    if (c.call != closed[0].call) {
      EXPECT_EQ(end_, 0);
    }
    EXPECT_EQ(error_hint(), "Attempt to access file that is not open");
  }
  prodconv_data p = conversion("ACME", "", "A", "", "1");
  EXPECT_FALSE(nio_add(p));
  EXPECT_EQ(error_hint(), "Attempt to access file that is not open");

  ASSERT_TRUE(nio_open('t'));
  add_state_nexus();
  // A read type of 2 is turned away by the layer itself, while key number 4 below gets as far as
  // the record file library. The two error kinds keep these apart.
  EXPECT_FALSE(nio_read_along(r, true, 2, end_, 1));
  EXPECT_EQ(end_, 0);
  EXPECT_EQ(taxdata::netio_last_error().kind(), taxdata::io_kind::layer);
  EXPECT_EQ(error_hint(), "Invalid Read Type");
  EXPECT_FALSE(nio_read_along(r, false, kForward, end_, 4));
  EXPECT_EQ(end_, 0);
  EXPECT_EQ(taxdata::netio_last_error().kind(), taxdata::io_kind::record_file);
  EXPECT_EQ(taxdata::netio_last_error().operation(), taxdata::IoOp::reading);
}

TEST_F(RecordOperations, AReadAlongAKeyLeavesKeyZeroCurrentAndGoesOnInItsOwnKey) {
  add_state_nexus();
  // Key 3 orders by company and location: ACME HQ 05, ACME HQ 06, ACME WEST 05, BETA HQ 05.
  stnexus r = state_nexus("ACME", "05", "HQ", "");
  ASSERT_TRUE(nio_read_along(r, false, kForward, end_, 3));
  stnexus exact = state_nexus("ACME", "05", "WEST", "");
  ASSERT_TRUE(nio_read(exact, false, end_)) << "key 0 is current again";
  EXPECT_EQ(std::string(exact.nexus_type, 2), "04");
  // The position is that of the record read last, ACME WEST 05, and not the key in r. Going on
  // from r, ACME HQ 05, would have given ACME HQ 06.
  ASSERT_TRUE(nio_read_along(r, true, kForward, end_, 3));
  EXPECT_EQ(text_of(r), text_of(state_nexus("BETA", "05", "HQ", "02"))) << "from the record read last";
  ASSERT_TRUE(nio_read_along(r, true, kBackward, end_, 3));
  EXPECT_EQ(text_of(r), text_of(state_nexus("ACME", "05", "WEST", "04")));
}

}  // namespace
}  // namespace adminlib
