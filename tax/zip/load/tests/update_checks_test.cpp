// The field rules of update records, case by case: each bad field marks itself alone.
#include <gtest/gtest.h>

#include <cstring>

#include "update_checks.h"
#include "zip/io/testing/zip_job_env.h"

namespace postload::testing {
namespace {

using zipio::testing::Line;

// The text is laid over 80 columns first, so a short one leaves the later fields blank and memcpy
// has enough bytes to read, as long as the record is no longer than 80. The temporary string lives
// until the end of the statement, which keeps data() valid for the copy.
zipio::ZipUpdateRec record_of(const std::string& text) {
  zipio::ZipUpdateRec r;
  std::memcpy(&r, Line(80).at(0, text).str().data(), sizeof r);
  return r;
}

// The table is indexed by state number. Everything but entry 36 stays zero, so states 12 and 00
// count as absent.
zipio::ZipStateTable states() {
  zipio::ZipStateTable table{};
  table[36].present = 1;
  table[36].number = 36;
  return table;
}

// A good record, the columns of one field changed.
std::string good(std::size_t column = 0, const std::string& field = "") {
  // The replacement is as long as what it covers, so the other columns keep their places: good(10,
  // "00010020") puts 0001 in columns 10 to 13 and 0020 in 14 to 17. With the default arguments
  // nothing is replaced.
  std::string text = Line(80).at(0, "A").at(1, "36").at(3, "10001").at(8, "01").at(18, "NEW YORK").at(44, "061").str();
  return text.replace(column, field.size(), field);
}

TEST(UpdateChecks, EachRuleMarksItsField) {
  struct Case {
    const char* name;
    std::string record;
    std::vector<UpdateField> marked;
  };
  // Code, ZIP and geo of the part belong together. The cases below start from this valid trio and
  // spoil one member, or give the ZIP without the code.
  const std::string with_part = Line(80).at(0, good()).at(48, "P").at(49, "10002").at(54, "01");
  // Some faults mark two fields, because the rule concerns a pair: a ZIP+4 range of 0020 to 0010,
  // or one with a blank high end, marks both ends.
  const Case cases[] = {
      {"a good record", good(), {}},
      {"ZIP+4 range given", good(10, "00010020"), {}},
      {"a part of a city", with_part, {}},
      {"outside city limits", good(56, "*"), {}},
      {"code X", good(0, "X"), {UpdateField::transaction}},
      {"state not in the table", good(1, "12"), {UpdateField::state}},
      {"state 00", good(1, "00"), {UpdateField::state}},
      {"ZIP not numeric", good(3, "1000A"), {UpdateField::zip}},
      {"geo 75", good(8, "75"), {UpdateField::geo}},
      {"ZIP+4 low above high", good(10, "00200010"), {UpdateField::plus4_low, UpdateField::plus4_high}},
      {"ZIP+4 high missing", good(10, "0010"), {UpdateField::plus4_low, UpdateField::plus4_high}},
      {"no city", good(18, std::string(26, ' ')), {UpdateField::city}},
      {"county not numeric", good(44, "6 1"), {UpdateField::county}},
      {"multi-county X", good(47, "X"), {UpdateField::multi_county}},
      {"part-of-city X", good(48, "X"), {UpdateField::part_of_city}},
      {"part-of-city ZIP without the code", good(49, "10002"), {UpdateField::part_zip, UpdateField::part_geo}},
      {"part-of-city geo 80", Line(80).at(0, with_part).at(54, "80"), {UpdateField::part_geo}},
      {"part-of-city without its geo", Line(80).at(0, with_part).at(54, "  "), {UpdateField::part_geo}},
      {"city limits X", good(56, "X"), {UpdateField::city_limits}},
  };
  const zipio::ZipStateTable table = states();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldMarks expected;
    for (UpdateField f : c.marked) expected.mark(f);
    // The whole set of marks is compared, so a mark too many fails a case just as a missing one
    // does.
    EXPECT_EQ(check_update_record(record_of(c.record), table).marked, expected.marked);
  }
}

TEST(UpdateChecks, RangesOfAtMostFiveHundredZipsAbove) {
  struct Case {
    const char* last;
    bool zip_marked;
  };
  // The first ZIP is 10001. 10501 lies 500 above it and is accepted, 10502 lies 501 above and is
  // marked; a last ZIP equal to or below the first is marked too.
  const Case cases[] = {{"10002", false}, {"10501", false}, {"10502", true}, {"10001", true}, {"09999", true},
                        {"1050X", true}};
  const zipio::ZipUpdateRec first = record_of(good());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last);
    const zipio::ZipUpdateRec last = record_of(Line(80).at(0, "T").at(1, "36").at(3, c.last).at(8, "01"));
    const FieldMarks marks = check_range(first, last);
    EXPECT_EQ(marks.marked[static_cast<std::size_t>(UpdateField::zip)], c.zip_marked);
    // No other field may be marked: the blank city and county of a "T" record are not errors.
    EXPECT_EQ(marks.any(), c.zip_marked);
  }
}

}  // namespace
}  // namespace postload::testing
