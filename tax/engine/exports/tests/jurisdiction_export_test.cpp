// QLTTAXJUR and the jurisdiction records: each record's fields into the blocks and back, and
// the export over the fake file layer with a table of local point rules over the four points.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "blocks.h"
#include "engine_test_support.h"
#include "fake_tax_files.h"
#include "jurisdiction_records.h"
#include "qlttax/qlttax.h"

namespace taxengine {
namespace {

using testing::fake;
using testing::put;

// Follows the jurisdiction records into Tax010Parm and JurisBlock and back, first with
// transfer_juris_records alone, then through QLTTAXJUR. JurisArgs owns a full set of records with
// distinct text, so a field that lands in the wrong place is noticed. The transfer tests clear
// both blocks before going in, since skipped records leave the cleared values standing. The export
// tests share one engine: SetUp opens it and sets the rules of state 5, and the cases then vary
// the local point rule on that same row.
template <std::size_t N>
std::string text(const char (&field)[N]) {
  return std::string(field, N);
}
// The records are packed: their numbers are read by value, never bound to a reference.
template <typename T>
T num(T value) {
  return value;
}

// The ten records of one request, filled with text that tells each field apart.
struct JurisArgs {
  // In the order of the export's arguments; index 4 ends up in fifth_group of the block.
  AddressGroup points[5];
  JurControlRec control;
  LocalPointRec local_point;
  TypeLettersRec letters;
  SecondaryRec secondary;
  JurCodesRec codes;

  JurisArgs() {
    for (int i = 0; i < 5; ++i) {
      AddressGroup& g = points[i];
      // The index runs through the fields: point 2 gets county 002, ZIP 90002 and extension 1112.
      // The state alone is the same for the five points.
      const std::string n = std::to_string(i);
      put(g.addr_prefix, "P" + n);
      put(g.state, "05");
      put(g.county, "00" + n);
      put(g.city, "CITY " + n);
      put(g.zip, "9000" + n);
      put(g.geo, "0" + n);
      put(g.zip_ext, "111" + n);
    }
    control.delivery_code = 'O';
    control.use_code = ' ';
    put(control.invoice_number, "INV-42");
    put(control.juris_codes, "JC1234567");
    local_point.local_point = 'X';
    put(local_point.tax_state, "TS");
    put(local_point.tax_city, "TAX CITY");
    put(local_point.tax_zip, "TZIP1");
    put(local_point.tax_geo, "TG");
    put(local_point.tax_zip_ext, "TEXT");
    // One letter for each type: a to d for the primary ones, e for extra_type, f to h for the
    // secondary ones. The size given leaves out the literal's closing NUL.
    std::memcpy(&letters, "abcdefgh", sizeof letters);
    put(secondary.sec_city, "SEC CITY");
    put(secondary.sec_zip, "SZIP1");
    put(secondary.sec_geo, "SG");
    put(secondary.sec_zip_ext, "SEXT");
    put(secondary.sec_county, "SCO");
    // Not zero, so that the transfer can be seen. A test that expects the engine's own code has to
    // reset codes first, because this value goes in with the request.
    codes.juris_rc = 7;
    for (int i = 0; i < 5; ++i) codes.point_rc[i] = 10 + i;
  }
  // Points into this object, which must therefore outlive the transfer.
  JurisRecords records() {
    return {&points[0], &points[1], &points[2],  &points[3], &points[4],
            &control,   &local_point, &letters, &secondary, &codes};
  }
  uint8_t call() {
    return QLTTAXJUR(&points[0], &points[1], &points[2], &points[3], &points[4], &control, &local_point, &letters,
                     &secondary, &codes);
  }
};

TEST(JurisdictionRecords, EveryFieldIntoTheBlocksAndBack) {
  JurisArgs args;
  alignas(8) Tax010Parm p;
  alignas(8) JurisBlock j;
  tax010_clear_block(p);
  tax010_clear_result(j);
  transfer_juris_records(args.records(), p, j, Direction::in);

  // Listed in the order of JurisArgs::points, so that one index serves both sides.
  const AddressGroup* groups[] = {&j.ship_from, &j.ship_to, &j.order_accept, &j.order_origin, &j.fifth_group};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::memcmp(groups[i], &args.points[i], sizeof(AddressGroup)), 0) << i;
  EXPECT_EQ(j.delivery_code, 'O');
  // The invoice number is the one field of the control record that goes to Tax010Parm; the others
  // go to the JurisBlock. That is why the transfer takes both blocks.
  EXPECT_EQ(text(p.invoice_number).substr(0, 6), "INV-42");
  EXPECT_EQ(text(j.juris_codes), "JC1234567");
  EXPECT_EQ(j.local_point, 'X');
  EXPECT_EQ(text(j.tax_state), "TS");
  EXPECT_EQ(text(j.tax_zip), "TZIP1");
  EXPECT_EQ(text(j.tax_zip_ext), "TEXT");
  // The letters record keeps extra_type between the primary and the secondary letters.
  const char* block = reinterpret_cast<const char*>(&j);
  EXPECT_EQ(std::string(block + offsetof(JurisBlock, state_type), 4), "abcd");
  EXPECT_EQ(j.extra_type, 'e');
  EXPECT_EQ(std::string(block + offsetof(JurisBlock, sec_state_type), 3), "fgh");
  EXPECT_EQ(text(j.sec_city).substr(0, 8), "SEC CITY");
  EXPECT_EQ(text(j.sec_county), "SCO");
  int32_t point_rc[5];
  // Copied out as bytes, so the read does not depend on how the field is aligned.
  std::memcpy(point_rc, j.point_rc, sizeof point_rc);
  EXPECT_EQ(point_rc[4], 14);
  int32_t juris_rc;
  std::memcpy(&juris_rc, &j.juris_rc, sizeof juris_rc);
  EXPECT_EQ(juris_rc, 7);

  JurisArgs back;
  // Zeroed, so that a byte the way out does not write differs from the original. The cast is there
  // because JurisArgs has a constructor and compilers may warn about clearing such a type.
  std::memset(static_cast<void*>(&back), 0, sizeof back);
  transfer_juris_records(back.records(), p, j, Direction::out);
  // Built afresh by the same constructor, so the comparison is with values that no transfer has
  // touched.
  const JurisArgs original;
  EXPECT_EQ(std::memcmp(&back, &original, sizeof back), 0);
}

TEST(JurisdictionRecords, TextEndedByANulAndNullRecords) {
  JurisArgs args;
  // Writes a NUL in the middle of the city, with more text after it.
  std::memcpy(args.points[1].city, "ABC\0XYZ", 7);
  alignas(8) Tax010Parm p;
  alignas(8) JurisBlock j;
  tax010_clear_block(p);
  tax010_clear_result(j);
  JurisRecords records = args.records();
  // The caller's 'O', INV-42 and 7 must now stay out of the blocks, which keep what the clearing
  // gave them: blanks and 0.
  records.control = nullptr;
  records.codes = nullptr;
  transfer_juris_records(records, p, j, Direction::in);
  // The text ends at the NUL: XYZ and the blanks behind it are dropped, and the rest of the field
  // is NULs, 3 + 23 = 26 characters.
  EXPECT_EQ(text(j.ship_to.city), std::string("ABC") + std::string(23, '\0'));
  EXPECT_EQ(j.delivery_code, ' ');
  EXPECT_EQ(text(p.invoice_number), std::string(20, ' '));
  EXPECT_EQ(j.juris_rc, 0);
}

class JurisdictionExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(testing::open_engine(), 1);
    // The table is indexed by state number, so 5 is the row of state 05. local_point_rule is left
    // to the tests that depend on it.
    taxdata::StateRow& row = engine().states[5];
    row.dest_rule = 12;
    row.secondary_rule = 1;
  }
  testing::FakeFilesScope files_;
};

// Which points lie in state 5, the ship-to state; the others in state 99.
enum Here : unsigned { kNone = 0, kFrom = 1, kAccept = 2, kOrigin = 4 };

struct ExportCase {
  int32_t rule;
  // A sum of Here bits. Ship-to has no bit because it lies in state 5 in each case.
  unsigned here;
  char delivery;
  int point;  // index of the record that supplies the local jurisdiction, -1 for none
};

// Rule 29 takes the first point in the state among acceptance, origin and ship-from, else ship-to.
// Rule 9 tries origin, then acceptance; with neither in the state the delivery code decides, 'D'
// for ship-to and 'O' for ship-from. Rule 18 takes acceptance even from outside the state, and
// rule 5 gives no local point.
TEST_F(JurisdictionExport, LocalPointOverTheFourPoints) {
  // Records 0 ship-from, 1 ship-to, 2 acceptance, 3 origin.
  const ExportCase cases[] = {
      {29, kFrom | kAccept | kOrigin, 'O', 2}, {29, kFrom | kOrigin, 'O', 3}, {29, kFrom, 'O', 0},
      {29, kNone, 'O', 1},                     {9, kOrigin | kAccept, 'O', 3}, {9, kAccept, 'O', 2},
      {9, kNone, 'D', 1},                      {9, kNone, 'O', 0},            {36, kFrom, 'O', 0},
      {36, kAccept, 'D', 1},                   {18, kNone, 'O', 2},           {5, kFrom, 'O', -1},
  };
  for (const ExportCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.rule) + " here " + std::to_string(c.here) + " " + c.delivery);
    engine().states[5].local_point_rule = c.rule;
    // Built anew for each case, because the call writes its results and the normalised addresses
    // back into the records.
    JurisArgs args;
    args.codes = JurCodesRec{};
    args.control.delivery_code = c.delivery;
    put(args.points[0].state, c.here & kFrom ? "05" : "99");
    put(args.points[0].zip, c.here & kFrom ? "90000" : "99000");
    // This point names its state by letters, the others by number; both forms must be recognised
    // as state 5.
    put(args.points[2].state, c.here & kAccept ? "CA" : "ZZ");
    put(args.points[2].zip, c.here & kAccept ? "90002" : "99002");
    put(args.points[3].state, c.here & kOrigin ? "05" : "99");
    put(args.points[3].zip, c.here & kOrigin ? "90003" : "99003");
    // Lower case on the way in. The check below compares with the address as returned, so both
    // sides hold the normalised city.
    put(args.points[1].city, "city 1");
    ASSERT_EQ(args.call(), 1);
    EXPECT_EQ(num(args.codes.juris_rc), 0);
    if (c.point < 0) {
      EXPECT_EQ(args.local_point.local_point, ' ');
      continue;
    }
    // Indexed by point: 0 is 'F', 1 'T', 2 'A', 3 'O'. This 'O' stands for the origin and has
    // nothing to do with the delivery code 'O'.
    const char letters[] = {'F', 'T', 'A', 'O'};
    EXPECT_EQ(args.local_point.local_point, letters[c.point]);
    EXPECT_EQ(text(args.local_point.tax_city), text(args.points[c.point].city));
    EXPECT_EQ(text(args.local_point.tax_zip), text(args.points[c.point].zip));
    // Stays 05 even if the chosen point lies elsewhere: rule 9 with kNone and 'O' takes city and
    // ZIP 99000 from a ship-from in state 99.
    EXPECT_EQ(text(args.local_point.tax_state), "05");
  }
}

TEST_F(JurisdictionExport, EveryRecordComesBackAlsoOnFailure) {
  JurisArgs args;
  args.codes = JurCodesRec{};
  put(args.points[2].zip, "9A002");  // acceptance: ZIP not five digits
  put(args.points[1].city, "lower city");
  args.control.delivery_code = ' ';
  EXPECT_EQ(args.call(), 0);
  EXPECT_EQ(num(args.codes.juris_rc), QLT_JURIS_BAD_POINT);
  // The general code says that some point is bad; the code of each point tells which one, here
  // acceptance and not ship-to.
  EXPECT_EQ(num(args.codes.point_rc[QLT_POINT_ORDER_ACCEPT]), 3);
  EXPECT_EQ(num(args.codes.point_rc[QLT_POINT_SHIP_TO]), 0);
  // The blocks as the request left them: normalised addresses, the cleared result.
  EXPECT_EQ(text(args.points[1].city).substr(0, 10), "LOWER CITY");
  EXPECT_EQ(args.local_point.local_point, ' ');
  // The constructor's TAX CITY is gone: the cleared result overwrites what the caller passed in,
  // so old values cannot pass for an answer.
  EXPECT_EQ(text(args.local_point.tax_city), std::string(26, ' '));
  EXPECT_EQ(std::string(&args.letters.state_type, 4), "    ");
  // Fields that are input only come back as they were sent.
  EXPECT_EQ(text(args.control.juris_codes), "JC1234567");
  EXPECT_EQ(text(args.control.invoice_number).substr(0, 6), "INV-42");
  EXPECT_EQ(text(args.points[4].city).substr(0, 6), "CITY 4");
  EXPECT_EQ(fake().jur_errors.size(), 1u);
}

TEST_F(JurisdictionExport, TheCallersJurisdictionCodeIsTheRequestsStartingValue) {
  // The engine sets juris_rc only when something fails; a caller starts its requests with 0.
  JurisArgs args;
  // The 7 from the constructor goes in, success leaves it alone, and it comes back next to status
  // 1.
  ASSERT_EQ(args.call(), 1);
  EXPECT_EQ(num(args.codes.juris_rc), 7);
}

TEST_F(JurisdictionExport, BeforeAnyOpenTheEngineRefuses) {
  // Undoes the open of SetUp, so that the call meets a closed engine.
  ASSERT_EQ(testing::close_engine(), 1);
  JurisArgs args;
  args.codes = JurCodesRec{};
  EXPECT_EQ(args.call(), 0);
  // The code stays 0, so the status is all that reports the refusal.
  EXPECT_EQ(num(args.codes.juris_rc), 0);
  // A refused call leaves the letters as they were, unlike the bad ZIP above, which returns them
  // blank.
  EXPECT_EQ(std::string(&args.letters.state_type, 8), "abcdefgh");
}

TEST_F(JurisdictionExport, NullRecordsAreSkipped) {
  JurisArgs args;
  // Four addresses are enough for a successful call; the fifth address and the five other records
  // are null.
  EXPECT_EQ(QLTTAXJUR(&args.points[0], &args.points[1], &args.points[2], &args.points[3], nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr),
            1);
  // With no addresses at all the call still returns, with status 0.
  EXPECT_EQ(QLTTAXJUR(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

}  // namespace
}  // namespace taxengine
