// Charge tables: lookups by kind, service and override, the listing, changes within limits and
// the report lines; and the proportional split.
#include "foundation/tables/charge_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/rate_prorate.h"
#include "memory_resources.h"
#include "token_list_fixture.h"

namespace foundation {
namespace {

// Builds a small charge table byte by byte and checks lookups, overrides, the listing, value
// changes, amount formatting and report lines against it. The fixture puts the table and its
// weight breaks into in-memory resources, so a change can be saved and read back within a test.
// Amounts are integers with a separate number of decimals, so 1000 with 2 decimals stands for
// 10.00. The last test covers the proportional split, which does not use the fixture.
struct Limits {
  bool lower = false;
  int32_t low = 0;
  bool upper = false;
  int32_t high = 0;
};

// One entry of a charge table.
Bytes& charge(Bytes& out, int16_t id, const char* name, int16_t kind, int32_t amount, int16_t decimals,
              std::vector<int16_t> services, Limits limits = {}) {
  // The 5 and 8 written here come back as items 225 and 224 in the listing test.
  out.i16(id).text(name, 41).i16(kind).i32(amount).zeros(4).i16(5).i16(8).i16(decimals);
  out.i16(limits.lower).i32(limits.low).i16(limits.upper).i32(limits.high).zeros(30);
  // The service count sits at byte 101, after 59 bytes up to the decimals and 42 more up to here.
  // With two services an entry is 107 bytes long.
  out.i16(static_cast<int16_t>(services.size()));
  for (int16_t service : services) out.i16(service);
  return out;
}

// kBreaks is both a resource id and the amount of the weight-break charge, whose amount field
// names the resource holding its breaks.
constexpr int16_t kTable = 40, kBreaks = 41;

class ChargeTable : public testing::Test {
 protected:
  // Ids 1 and 2 have plain amounts, id 3 points to weight breaks, and a second entry of id 1
  // covers service 3 alone. Only id 2 has limits, 100 to 500.
  ChargeTable() {
    Bytes table;
    charge(table, 1, "Saturday Delivery", kChargeWhenPositive, 1000, 2, {1, 2});
    charge(table, 2, "Residential", kChargeFixed, 150, 2, {2}, {true, 100, true, 500});
    charge(table, 3, "Extra Weight", kChargeWeightBreaks, kBreaks, 2, {1, 2});
    charge(table, 1, "Saturday Delivery Ground", kChargeWhenPositive, 700, 2, {3});
    // An id of 0 ends the table.
    table.i16(0);
    table_ = table.get();
    resources_.put(kTable, table_);
    // Pairs of upper weight and amount; the weight -1 marks the open row for everything above the
    // last break.
    resources_.put(kBreaks, Bytes().i32(1000).i32(500).i32(2000).i32(900).i32(-1).i32(1500).get());
  }
  int32_t lookup(int16_t id, int16_t service, int32_t quantity, std::vector<uint8_t> overrides = {}) {
    // Starts at a value no charge has, so a lookup that left the amount unset would show up as -7
    // rather than as 0.
    int32_t amount = -7;
    chg_lookup(resources_, table_, overrides, id, service, quantity, &amount);
    return amount;
  }
  // Splits a block of zero-terminated strings, one after another, and stops at the first empty
  // one.
  static std::vector<std::string> lines(const std::vector<char>& block) {
    std::vector<std::string> all;
    for (size_t at = 0; at < block.size();) {
      std::string line(block.data() + at);
      if (line.empty()) break;
      all.push_back(line);
      at += line.size() + 1;
    }
    return all;
  }

  MemoryResources resources_;
  std::vector<uint8_t> table_;
};

TEST_F(ChargeTable, LookupByKind) {
  EXPECT_EQ(lookup(1, 1, 0), 0) << "a kind-1 charge with quantity 0 gives 0";
  EXPECT_EQ(lookup(1, 1, 1), 1000);
  EXPECT_EQ(lookup(2, 2, 0), 150) << "a fixed amount whatever the quantity";
  EXPECT_EQ(lookup(3, 1, 1500), 900) << "1500 against the breaks 1000, 2000 and open takes the 2000 row";
  EXPECT_EQ(lookup(3, 1, 1000), 500) << "a break not below the quantity";
  EXPECT_EQ(lookup(3, 1, 2001), 1500) << "the open row";
  EXPECT_EQ(lookup(9, 1, 1), 0) << "no such charge";
}

// Two entries share id 1, so the service decides: the first lists 1 and 2, and the search has to
// go on to the last entry to find 3.
TEST_F(ChargeTable, LookupByServiceTakesTheEntryThatListsIt) {
  EXPECT_EQ(lookup(1, 3, 1), 700);
  EXPECT_EQ(lookup(2, 1, 1), 0) << "not offered for service 1";
  EXPECT_EQ(lookup(1, 0, 1), 1000) << "service 0: the first entry of the id";
}

TEST_F(ChargeTable, OverridesReplaceAmountsOfKindsOneAndThree) {
  // Overrides are pairs of a 16-bit id and a 32-bit amount, given here out of id order to show
  // that the order does not matter.
  std::vector<uint8_t> overrides = Bytes().i16(2).i32(222).i16(1).i32(111).i16(3).i32(333).get();
  EXPECT_EQ(lookup(1, 1, 1, overrides), 111);
  EXPECT_EQ(lookup(1, 1, 0, overrides), 0) << "still nothing for quantity 0";
  EXPECT_EQ(lookup(2, 2, 0, overrides), 222);
  EXPECT_EQ(lookup(3, 1, 1500, overrides), 900) << "weight breaks are not overridden";
  int32_t amount = -1;
  chg_lookup_any_service(resources_, table_, 2, 2, 0, &amount);
  EXPECT_EQ(amount, 150) << "no override table";
}

TEST_F(ChargeTable, CutTablesEndAtTheLastWholeEntry) {
  // Cutting 1 byte damages just the end mark, so the last entry still gives 700. Cutting 102 bytes
  // leaves 5 bytes of that 105-byte entry, and the largest cut leaves 3 bytes in all, so both give
  // 0.
  for (size_t cut : {size_t(1), size_t(102), table_.size() - 3}) {
    std::vector<uint8_t> part(table_.begin(), table_.end() - static_cast<long>(cut));
    int32_t amount = -1;
    chg_lookup(resources_, part, {}, 1, 3, 1, &amount);
    EXPECT_EQ(amount, cut == 1 ? 700 : 0) << cut;
  }
  Bytes negative;
  charge(negative, 5, "Bad", kChargeFixed, 1, 0, {}).get();
  std::vector<uint8_t> bytes = negative.get();
  // Both bytes of the count become 0xFF, which reads as -1 and must end the search instead of
  // matching service 0.
  bytes[101] = 0xFF, bytes[102] = 0xFF;  // a negative service count
  int32_t amount = -1;
  chg_lookup(resources_, bytes, {}, 5, 0, 1, &amount);
  EXPECT_EQ(amount, 0);
}

// Charge 3 is missing from the expected list because its amount field holds a resource id, not
// money.
TEST_F(ChargeTable, EnumListsAmountChargesWithTheirDecimals) {
  TestList reply;
  EXPECT_EQ(chg_enum(table_, reply), 0);
  EXPECT_EQ(reply.items(),
            "118=1;119=Saturday Delivery;166=10.00;225=5;224=8;"
            "118=2;119=Residential;166=1.50;225=5;224=8;"
            "118=1;119=Saturday Delivery Ground;166=7.00;225=5;224=8;");
}

// The cases run in order against the same saved table, so a refused value must leave the result of
// the case before it.
TEST_F(ChargeTable, SetValueKeepsToTheLimitsAndSavesTheTable) {
  struct Case {
    int32_t id;
    const char* value;
    int16_t status;
    int32_t amount_after;
  } cases[] = {
      {2, "4.00", 0, 400},   {2, "5.00", 0, 500},  {2, "5.01", 263, 500}, {2, "0.99", 263, 500},
      {3, "1.00", 3, 0},     {9, "1.00", 3, 0},    {1, "123.45", 0, 12345},
  };
  for (const Case& c : cases) {
    TestList request;
    request.add(118, c.id).add(166, c.value);
    EXPECT_EQ(chg_set_value(resources_, kTable, request), c.status) << c.id << " " << c.value;
    // An amount of 0 marks the cases with nothing to look up: charge 3 has breaks and charge 9
    // does not exist.
    if (c.amount_after == 0) continue;
    int32_t amount = 0;
    chg_lookup(resources_, *resources_.read(kTable), {}, static_cast<int16_t>(c.id), 0, 1, &amount);
    EXPECT_EQ(amount, c.amount_after) << c.id << " " << c.value;
  }
  TestList no_id, no_value;
  no_value.add(118, 2);
  EXPECT_EQ(chg_set_value(resources_, kTable, no_id), 3);
  EXPECT_EQ(chg_set_value(resources_, kTable, no_value), 3);
  // The value 3.00 lies within the limits, so the only thing left to fail is the save.
  resources_.fail_writes = true;
  TestList good;
  good.add(118, 2).add(166, "3.00");
  EXPECT_EQ(chg_set_value(resources_, kTable, good), 999) << "a table that cannot be saved";
}

TEST(ChargeAmount, FormatsAsATokenListWrites) {
  struct Case {
    int16_t decimals;
    int32_t amount;
    // The pair -5 with 2 decimals checks that the sign survives when the whole part is 0, and 1
    // with 3 decimals that leading zeros are filled in.
    const char* text;
  } cases[] = {{2, 1234, "12.34"}, {2, -5, "-0.05"}, {0, 7, "7"}, {3, 1, "0.001"}, {2, -250, "-2.50"}};
  for (const Case& c : cases) {
    char text[24];
    chg_format_amount(c.decimals, c.amount, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(ChargeTable, ReportLinesForAService) {
  int count = 0;
  // Service 1 leaves out Residential. The count of 5 includes the heading of the weight breaks as
  // well as their three rows.
  std::vector<char> block = chg_report_lines(resources_, table_, 1, &count);
  std::vector<std::string> expected = {
      "Saturday Delivery                               10.00",
      "Extra Weight",
      "        1.000                                    5.00",
      "        2.000                                    9.00",
      "  over                                          15.00",
  };
  EXPECT_EQ(lines(block), expected);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(block.back(), '\0');
  EXPECT_EQ(block[block.size() - 2], '\0') << "ended by an empty line";

  Bytes small;
  charge(small, 3, "Light", kChargeWeightBreaks, 42, 2, {1}).i16(0);
  resources_.put(42, Bytes().i32(500).i32(100).get());
  // A break of 500 is printed as it stands, whereas 1000 appears as 1.000 above. Index 1 skips the
  // heading line.
  EXPECT_EQ(lines(chg_report_lines(resources_, small.get(), 0, &count))[1],
            "  500                                            1.00");
}

TEST_F(ChargeTable, ReportOverrides) {
  // Id 7 has no entry in the charge table and so gives no line, which leaves a count of 1.
  std::vector<uint8_t> overrides = Bytes().i16(2).i32(222).i16(7).i32(1).get();
  int count = 0;
  std::vector<std::string> all = lines(chg_report_overrides(overrides, table_, 0, &count));
  EXPECT_EQ(all, (std::vector<std::string>{"Residential                                      2.22"}));
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(lines(chg_report_overrides(overrides, table_, 1, &count)).empty()) << "not a charge of service 1";
}

TEST(ProportionalSplit, PartsAddUpToTheTotal) {
  struct Case {
    int32_t total;
    std::vector<int32_t> weights;
    // For 100 over six equal weights the exact share is 16.67. Carrying the fraction along gives
    // 16, then 17 and 17, and the same again. When the weights add up to 0, the last part takes
    // the whole total.
    std::vector<int32_t> parts;
  } cases[] = {
      {100, {1, 1, 1}, {33, 33, 34}},
      {100, {1, 1, 1, 1, 1, 1}, {16, 17, 17, 16, 17, 17}},
      {10, {1, 2}, {3, 7}},
      {50, {0, 0}, {0, 50}},
      {7, {5}, {7}},
  };
  for (const Case& c : cases) {
    int32_t sum = 0;
    for (int32_t w : c.weights) sum += w;
    // Both running values start out wrong on purpose: the first part has to set them itself.
    int32_t remaining = -1;
    double carry = 5;
    std::vector<int32_t> parts;
    int n = static_cast<int>(c.weights.size());
    for (int i = 1; i <= n; ++i) {
      // Parts are numbered from 1 and must be asked for in order, because remaining and carry pass
      // from one call to the next.
      parts.push_back(rate_prorate_part(c.total, i, n, c.weights[i - 1], sum, &remaining, &carry));
    }
    EXPECT_EQ(parts, c.parts) << c.total;
    EXPECT_EQ(remaining, 0);
  }
}

}  // namespace
}  // namespace foundation
