// The century rules of the jobs' writers.
#include "century.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qltinstl::CenturyRule;

// Runs a table of six-digit dates through date_with_century() and compares the eight characters
// that come back, with a refusal turned into a word so that it fits the same table. The buffer
// starts as question marks, so a position the rule leaves unwritten shows up in the comparison.
std::string dated(CenturyRule rule, const char* yymmdd) {
  char out[9] = "????????";
  if (!qltinstl::date_with_century(rule, yymmdd, out)) return "refused";
  return std::string(out, 8);
}

TEST(Century, EachWriterItsOwnRule) {
  struct Case {
    CenturyRule rule;
    const char* date;
    const char* want;
  };
  // The pairs of neighbouring years pin each rule's turning point: product_load takes 51 as 2051
  // and 52 as 1952, product_change turns between 50 and 51, update_check between 49 and 50. Zero
  // and blank dates differ by rule: 000000 gets century 20 from product_load but stays zero under
  // master_load.
  const Case cases[] = {
      {CenturyRule::product_load, "510101", "20510101"},
      {CenturyRule::product_load, "520101", "19520101"},
      {CenturyRule::product_load, "000000", "20000000"},
      {CenturyRule::product_change, "510101", "19510101"},
      {CenturyRule::product_change, "500101", "20500101"},
      {CenturyRule::master_load, "000000", "00000000"},
      {CenturyRule::master_load, "000101", "20000101"},
      {CenturyRule::master_load, "510101", "19510101"},
      {CenturyRule::master_load, "500000", "00500000"},
      {CenturyRule::master_load, "510000", "19510000"},
      {CenturyRule::update_check, "490101", "20490101"},
      {CenturyRule::update_check, "500101", "19500101"},
      {CenturyRule::update_write, "510101", "20510101"},
      {CenturyRule::update_write, "520101", "19520101"},
      {CenturyRule::update_listing, "980001", "00980001"},
      {CenturyRule::update_listing, "510101", "20510101"},
      {CenturyRule::update_listing, "520101", "19520101"},
      {CenturyRule::product_load, "      ", "        "},
      {CenturyRule::master_load, "A10101", "refused"},
      {CenturyRule::product_load, "9 0101", "refused"},
  };
  // The message gives the rule's number and the date, which together identify the failing row.
  for (const Case& c : cases) EXPECT_EQ(dated(c.rule, c.date), c.want) << static_cast<int>(c.rule) << " " << c.date;
}

}  // namespace
