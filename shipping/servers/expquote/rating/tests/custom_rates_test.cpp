// A shipper's own rates: the carrier's rate files line by line with their broken-line messages,
// the rating series, the rows as stored, and the rate of a shipment worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "expquote/rating/dhl_bundles.h"
#include "expquote/rating/dhl_custom_rates.h"
#include "expquote/rating/dhl_rate_files.h"
#include "memory_resources.h"

namespace {

// A RATE.DLM line: code, class, zone, minimum, breaks, rates per pound (both padded to 20), the
// rate above the last break, the check value, two texts, two values.
std::string rate_line(const std::string& code, const std::string& klass, const std::string& zone,
                      const std::string& minimum, std::vector<std::string> breaks, std::vector<std::string> rates,
                      const std::string& above, const std::string& check = "100") {
  // A break of 0 reads as the end of the breaks, so the padding leaves the given ones as the whole
  // list.
  breaks.resize(20, "0");
  rates.resize(20, "0.00");
  std::string line = code + "|" + klass + "|" + zone + "|" + minimum + "|";
  for (const std::string& weight : breaks) line += weight + "|";
  for (const std::string& rate : rates) line += rate + "|";
  // Together 4 + 20 + 20 + 2 + 4 = 50 fields, each closed by a bar. The counts of 49 and 51 in the
  // broken lines start from this number.
  return line + above + "|" + check + "|Next day|Chicago|7|0|";
}

const std::string kGoodLine = rate_line("ZR001", "D", "1", "10.00", {"5", "10"}, {"1.00", "0.80"}, "0.50");

struct Logged {
  std::vector<std::string> lines;
  // The sink captures this object's address, so a Logged must stay in place for as long as its
  // sink is in use.
  dhl::RateFileLog sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

TEST(DhlRateFile, AGoodLineBecomesItsRateRow) {
  Logged log;
  // The third line reuses the good line from its minimum onward and puts new, blank-padded key
  // fields in front. The first "10.00" in the good line is the minimum, so find cuts at the right
  // spot.
  const std::vector<std::string> lines{kGoodLine, "", " ZR001 | W | 2 |" + kGoodLine.substr(kGoodLine.find("10.00"))};
  // The field count is checked over all lines first; the reader then turns the same lines into
  // rows.
  ASSERT_TRUE(dhl::dhl_scan_fields("A:\\RATE.DLM", lines, dhl::kRateFileFields, log.sink()));
  const auto rows = dhl::dhl_read_rate_lines("A:\\RATE.DLM", lines, log.sink());
  ASSERT_TRUE(rows);
  EXPECT_TRUE(log.lines.empty());
  ASSERT_EQ(rows->size(), 2u) << "the blank line is skipped";
  const dhl::CustomRateRow& row = rows->front();
  // The row name is code, class and zone run together: "ZR001" + "D" + "1". Rate lookups later
  // find rows by this name.
  EXPECT_EQ(row.name, "ZR001D1");
  // Amounts are kept in whole cents, so "10.00" becomes 1000 and "0.80" becomes 80.
  EXPECT_EQ(row.minimum, 1000);
  EXPECT_EQ(row.breaks[0], 5);
  EXPECT_EQ(row.breaks[1], 10);
  EXPECT_EQ(row.breaks[2], 0);
  EXPECT_EQ(row.rates[0], 100);
  EXPECT_EQ(row.rates[1], 80);
  EXPECT_EQ(row.above, 50);
  EXPECT_EQ(row.texts[0], "Next day");
  EXPECT_EQ(row.texts[1], "Chicago");
  EXPECT_EQ(row.values[0], 7);
  EXPECT_EQ(rows->back().name, "ZR001W2") << "blanks around the fields do not count";
  EXPECT_EQ(dhl::dhl_split_fields("a|b|c").size(), 3u) << "a last field without its bar";
  // A carriage return after the last bar is not a field of its own. An empty field between two
  // bars is one, which is why "a||" below gives two.
  EXPECT_EQ(dhl::dhl_split_fields("a|b|c|\r").size(), 3u);
  EXPECT_EQ(dhl::dhl_split_fields("a||").size(), 2u);
}

TEST(DhlRateFile, EachBrokenLineIsNamedWithItsNumber) {
  struct Case {
    const char* what;
    std::string line;
    std::string message;
  };
  // The broken line comes third, behind a good line and a blank one, so the number also shows that
  // skipped blank lines are counted.
  const std::string at = "File \"A:\\RATE.DLM\", line 3: ";
  // In the first case rfind starts just before the closing bar and finds the bar ahead of the last
  // field. Keeping the text up to and including that bar drops one field, 50 to 49.
  const Case cases[] = {
      {"a field short", kGoodLine.substr(0, kGoodLine.rfind('|', kGoodLine.size() - 2) + 1), at + "contains 49 fields"},
      {"a field more", kGoodLine + "x|", at + "contains 51 fields"},
      {"no bars at all", "ZR001 D 1 10.00", at + "contains 1 fields"},
      {"a minimum that is no amount", rate_line("ZR001", "D", "1", "ten", {"5"}, {"1.00"}, "0.50"), at + "invalid format"},
      {"three decimals", rate_line("ZR001", "D", "1", "10.005", {"5"}, {"1.00"}, "0.50"), at + "invalid format"},
      {"a negative rate", rate_line("ZR001", "D", "1", "10.00", {"5"}, {"-1.00"}, "0.50"), at + "invalid format"},
      {"a check value other than 100", rate_line("ZR001", "D", "1", "10.00", {"5"}, {"1.00"}, "0.50", "99"),
       at + "invalid format"},
      {"an unknown class", rate_line("ZR001", "Q", "1", "10.00", {"5"}, {"1.00"}, "0.50"), at + "invalid format"},
      {"a code of six", rate_line("ZR0011", "D", "1", "10.00", {"5"}, {"1.00"}, "0.50"), at + "invalid format"},
      {"a zone of two", rate_line("ZR001", "D", "12", "10.00", {"5"}, {"1.00"}, "0.50"), at + "invalid format"},
      {"breaks out of order", rate_line("ZR001", "D", "1", "10.00", {"10", "5"}, {"1.00"}, "0.50"),
       at + "invalid format"},
      {"a break after the end", rate_line("ZR001", "D", "1", "10.00", {"5", "0", "20"}, {"1.00"}, "0.50"),
       at + "invalid format"},
      {"no rate above the last break", rate_line("ZR001", "D", "1", "10.00", {"5"}, {"1.00"}, ""),
       at + "invalid format"},
  };
  for (const Case& c : cases) {
    Logged log;
    const std::vector<std::string> lines{kGoodLine, "", c.line};
    const bool counted = dhl::dhl_scan_fields("A:\\RATE.DLM", lines, dhl::kRateFileFields, log.sink());
    // Lines with a wrong field count never reach the reader, so each case can log from one of the
    // two passes only.
    const auto rows = counted ? dhl::dhl_read_rate_lines("A:\\RATE.DLM", lines, log.sink()) : std::nullopt;
    EXPECT_FALSE(rows) << c.what;
    // A single message is required, and the assertion also guards the access to lines[0] that
    // follows.
    ASSERT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_EQ(log.lines[0], c.message) << c.what;
  }
}

TEST(DhlRateFile, DirectoryAndSpecialRatesHaveTheirOwnFields) {
  struct Case {
    const char* what;
    std::string line;
    bool directory;
    std::string message;  // "" for a good line
  };
  // A directory row has twelve fields: the station, three rate codes, three zones and five texts.
  // Codes and zones pair up by position, so AR001 in second place with an empty second zone is
  // refused, while an empty code with an empty zone passes. A special rate has four fields, and
  // its third, the mark, may be empty or P.
  const Case cases[] = {
      {"a directory row", "ORD|ZR001|AR001||1|2||O'Hare|Chicago|IL|USA||", true, ""},
      {"a directory row of seven", "ORD|ZR001|AR001||1|2||", true, "contains 7 fields"},
      {"a code without its zone", "ORD|ZR001|AR001||1|||a|b|c|d|e|", true, "invalid format"},
      {"a station of four", "ORDX|ZR001|||1|||a|b|c|d|e|", true, "invalid format"},
      {"a special rate", "ORD|X|P|ZSP01|", false, ""},
      {"a special rate without its mark", "ORD|W||ZSP01|", false, ""},
      {"a special rate of three", "ORD|X|ZSP01|", false, "contains 3 fields"},
      {"a mark other than P", "ORD|X|Q|ZSP01|", false, "invalid format"},
      {"a special rate without a code", "ORD|X|P||", false, "invalid format"},
  };
  for (const Case& c : cases) {
    Logged log;
    const std::vector<std::string> lines{c.line};
    const std::string file = c.directory ? "A:\\DIRECT.DLM" : "A:\\SPECIAL.DLM";
    const size_t fields = c.directory ? dhl::kDirectoryFileFields : dhl::kSpecialFileFields;
    bool read = dhl::dhl_scan_fields(file, lines, fields, log.sink());
    // A wrong field count is already logged at this point; reading on could add a second message
    // for the same line.
    if (read) {
      read = c.directory ? dhl::dhl_read_directory_lines(file, lines, log.sink()).has_value()
                         : dhl::dhl_read_special_lines(file, lines, log.sink()).has_value();
    }
    EXPECT_EQ(read, c.message.empty()) << c.what;
    if (!c.message.empty()) {
      ASSERT_EQ(log.lines.size(), 1u) << c.what;
      EXPECT_EQ(log.lines[0], "File \"" + file + "\", line 1: " + c.message) << c.what;
    }
  }
  Logged log;
  const auto directory = dhl::dhl_read_directory_lines("D", {"ORD|ZR001|AR001||1|2||a|b|c|d|e|"}, log.sink());
  ASSERT_TRUE(directory);
  EXPECT_EQ(directory->front().rate_codes[1], "AR001");
  EXPECT_EQ(directory->front().zones[1], '2');
  // An empty zone field is stored as the number 0, not as a blank or the digit '0'.
  EXPECT_EQ(directory->front().zones[2], 0);
}

TEST(DhlRateFile, TheSeriesIsTheFirstSpecialRatesLetter) {
  struct Case {
    std::vector<dhl::SpecialRateRow> rows;
    char series;  // 0: none
  };
  // Only the first row decides. In the third case its Q names no series, and the row after it is
  // not tried instead.
  const Case cases[] = {
      {{{"ORD", 'X', 'P', "ZSP01"}, {"LAX", 'X', ' ', "ASP01"}}, 'Z'},
      {{{"ORD", 'X', 'P', "LSP01"}}, 'L'},
      {{{"ORD", 'X', 'P', "QSP01"}, {"LAX", 'X', ' ', "ASP01"}}, 0},
      {{}, 0},
  };
  // value_or(0) turns a missing series into the 0 used in the table, so one comparison covers both
  // outcomes.
  for (const Case& c : cases) EXPECT_EQ(dhl::dhl_rating_series(c.rows).value_or(0), c.series);
}

// Amounts are in cents. Breaks and rates that are not given keep the values a new CustomRateRow
// starts with, and neither list may be longer than the row's own arrays.
dhl::CustomRateRow row(const std::string& name, int32_t minimum, std::vector<int32_t> breaks,
                       std::vector<int32_t> rates, int32_t above) {
  dhl::CustomRateRow r;
  r.name = name;
  r.minimum = minimum;
  for (size_t n = 0; n < breaks.size(); ++n) r.breaks[n] = breaks[n];
  for (size_t n = 0; n < rates.size(); ++n) r.rates[n] = rates[n];
  r.above = above;
  return r;
}

dhl::CustomRates sample_rates() {
  dhl::CustomRates rates;
  rates.series = 'Z';
  // Names must match what a lookup puts together. LAX has code ZR002 and zone 3, so class D looks
  // for ZR002D3; SFO has the letter B as its zone, hence ZR003DB. For ORD in class X, the special
  // code takes the place of ZR001 and gives ZSP01X1.
  rates.rates = {row("ZR001D1", 1000, {5, 10}, {100, 80}, 50), row("ZR001W1", 2000, {}, {}, 150),
                 row("ZSP01X1", 700, {1}, {0}, 0), row("ZR002D3", 3000, {5}, {200}, 100),
                 row("ZR003DB", 1000, {}, {}, 100)};
  rates.directory = {{"ORD", {"ZR001", "AR001", ""}, {'1', '2', 0}},
                     {"LAX", {"ZR002", "", ""}, {'3', 0, 0}},
                     {"SFO", {"ZR003", "", ""}, {'B', 0, 0}}};
  rates.specials = {{"ORD", 'X', 'P', "ZSP01"}};
  return rates;
}

TEST(DhlCustomRates, ARowChargesTheMinimumAndEachPoundByItsBreak) {
  const dhl::CustomRateRow r = row("ZR001D1", 1000, {5, 10}, {100, 80}, 50);
  // A break is the last pound charged at its rate: the fifth pound still costs 1.00 and the sixth
  // is the first at 0.80. The minimum is added to the pounds, not compared with them.
  const std::pair<int32_t, int64_t> cases[] = {
      {1, 1100},   // 10.00 + 1 x 1.00
      {5, 1500},   // 10.00 + 5 x 1.00
      {6, 1580},   // 10.00 + 5 x 1.00 + 1 x 0.80
      {10, 1900},  // 10.00 + 5.00 + 5 x 0.80
      {12, 2000},  // 10.00 + 5.00 + 4.00 + 2 x 0.50
  };
  for (const auto& [pounds, cents] : cases) EXPECT_EQ(dhl::dhl_custom_row_charge(r, pounds), cents) << pounds;
  EXPECT_EQ(dhl::dhl_custom_row_charge(row("FLAT", 2000, {}, {}, 150), 4), 2600) << "no breaks: all above";
}

TEST(DhlCustomRates, TheStationsCodeAndZoneNameTheRow) {
  const dhl::CustomRates rates = sample_rates();
  struct Case {
    const char* what;
    char class_letter;
    const char* station;
    int32_t pounds;
    int32_t cents;  // -1: no rate
    char zone;
  };
  // Class W at ORD for 2 lb is 20.00 + 2 x 1.50 = 23.00. The special row costs 7.00 because its
  // one pound is rated at 0. LAX is in the directory, but no row is called ZR002W3, so class W has
  // no rate there.
  const Case cases[] = {
      {"the directory's code", 'D', "ORD", 6, 1580, '1'},
      {"another class, another row", 'W', "ORD", 2, 2300, '1'},
      {"the special rate replaces the code", 'X', "ORD", 1, 700, '1'},
      {"another station", 'D', "LAX", 7, 4200, '3'},  // 30.00 + 5 x 2.00 + 2 x 1.00
      {"a station the directory lacks", 'D', "JFK", 6, -1, 0},
      {"no row of that name", 'W', "LAX", 6, -1, 0},
  };
  for (const Case& c : cases) {
    const std::optional<dhl::CustomRate> rate = dhl::dhl_custom_rate(rates, c.class_letter, c.station, c.pounds);
    // Stops the test on a mismatch, so the checks below run only where a rate was both expected
    // and found.
    ASSERT_EQ(rate.has_value(), c.cents >= 0) << c.what;
    if (!rate) continue;
    EXPECT_EQ(rate->cents, c.cents) << c.what;
    EXPECT_EQ(rate->zone, c.zone) << c.what;
  }
  dhl::CustomRates other = rates;
  // ORD lists codes beginning with Z and A only, so series L finds none to use.
  other.series = 'L';
  EXPECT_FALSE(dhl::dhl_custom_rate(other, 'D', "ORD", 6)) << "the series does not serve the station";
}

TEST(DhlCustomRates, StoredRowsReadBackBehindTheirHeader) {
  MemoryResources resources;
  // With 2000 occupied, the header has to take the next id, 2001, and the three row resources
  // follow it as 2002 to 2004.
  resources.put(2000, std::vector<uint8_t>{1});  // taken already
  // Zero means there is no header yet; the write puts the chosen id here, and the later write
  // passes it in again.
  int16_t header = 0;
  const dhl::CustomRates rates = sample_rates();
  ASSERT_TRUE(dhl::dhl_write_custom_rates(resources, &header, rates));
  EXPECT_EQ(header, 2001);
  const std::vector<uint8_t> head = *resources.read(header);
  ASSERT_EQ(head.size(), dhl::kCustomHeaderSize);
  EXPECT_EQ(head[0], 1) << "loaded";
  EXPECT_EQ(head[2], 'Z');
  // Each list is stored as rows of fixed size with nothing in front, so the resource size is
  // exactly the row count times the row size.
  EXPECT_EQ(resources.read(2002)->size(), rates.rates.size() * dhl::kRateRowSize);
  EXPECT_EQ(resources.read(2003)->size(), rates.directory.size() * dhl::kDirectoryRowSize);
  EXPECT_EQ(resources.read(2004)->size(), rates.specials.size() * dhl::kSpecialRateRowSize);

  const std::optional<dhl::CustomRates> back = dhl::dhl_read_custom_rates(resources, header);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->series, 'Z');
  ASSERT_EQ(back->rates.size(), rates.rates.size());
  EXPECT_EQ(back->rates[0].name, "ZR001D1");
  EXPECT_EQ(back->rates[0].breaks[1], 10);
  // The sample rows never set check, so this 100 does not come from the test's own data.
  EXPECT_EQ(back->rates[0].check, 100);
  EXPECT_EQ(back->directory[0].rate_codes[1], "AR001");
  EXPECT_EQ(back->directory[1].zones[0], '3');
  EXPECT_EQ(back->specials[0].mark, 'P');
  EXPECT_EQ(back->specials[0].rate_code, "ZSP01");

  // Loading again keeps the same resources.
  dhl::CustomRates fewer = rates;
  // One row fewer makes a rewrite visible in the size of 2002, while the absence of 2005 shows
  // that no second set of ids was taken.
  fewer.rates.pop_back();
  ASSERT_TRUE(dhl::dhl_write_custom_rates(resources, &header, fewer));
  EXPECT_EQ(header, 2001);
  EXPECT_EQ(resources.read(2002)->size(), fewer.rates.size() * dhl::kRateRowSize);
  EXPECT_FALSE(resources.exists(2005));

  // The empty header an upgrade leaves reads as no rates.
  resources.put(header, std::vector<uint8_t>(dhl::kCustomHeaderSize, 0));
  EXPECT_FALSE(dhl::dhl_read_custom_rates(resources, header));
  // An id of 0 stands for a shipper without a header and also reads as no rates.
  EXPECT_FALSE(dhl::dhl_read_custom_rates(resources, 0));
  resources.fail_writes = true;
  // A separate id of 0 makes this a first-time store, which must report the failed write.
  int16_t none = 0;
  EXPECT_FALSE(dhl::dhl_write_custom_rates(resources, &none, rates));
}

// A charge callback that returns 0 for any arguments, so the totals below come from the rate and
// the discount alone.
int32_t no_charge(int16_t, int16_t, void*) { return 0; }

TEST(DhlCustomRates, AShipmentIsRatedOnItsSummedWeightLessTheZonesDiscount) {
  const dhl::CustomRates rates = sample_rates();
  // Indexed by the zone's digit, in tenths of a percent.
  std::array<int32_t, 10> discounts{};
  discounts[1] = 125;  // 12.5 % in zone 1
  std::vector<dhl::DhlPackage> packages(2);
  for (dhl::DhlPackage& package : packages) {
    package.record.service = dhl::kServiceDomestic;
    package.record.packaging = dhl::kPackagingPak;
    // Four bytes copy the terminating zero along with the three letters.
    std::memcpy(package.record.destination, "ORD", 4);
    package.extra.class_letter = 'D';
  }
  // Each package is rounded up before the weights are added: 2.5 becomes 3 and 4.2 becomes 5, 8 lb
  // in all. Rounding the sum of 6.7 would give 7 lb and a lower charge.
  packages[0].record.weight = 2500;  // 3 lb
  packages[1].record.weight = 4200;  // 5 lb
  // The rating writes each package's share back through these pointers, so the packages vector
  // must not grow after this.
  std::vector<dhl::DhlPackage*> pointers{&packages[0], &packages[1]};
  dhl::ShipmentCharges charges;
  // Only the custom rates are supplied, so a rate can come from nowhere else.
  const dhl::ShipmentRates from{nullptr, &rates};
  ASSERT_EQ(dhl::dhl_rate_shipment(from, discounts, 0, pointers, no_charge, nullptr, &charges), 0);
  // 8 lb: 10.00 + 5 x 1.00 + 3 x 0.80 = 17.40; 12.5 % of it, 2.175, rounds up to 2.18: 15.22.
  EXPECT_EQ(charges.discount, 218);
  EXPECT_EQ(charges.base, 1522);
  // Shared by weight: 3/8 of 15.22 is 5.7075, cut to 5.70; the last package takes the rest.
  // The package fields are packed: copied out before the checks take them by reference.
  const int32_t bases[2] = {packages[0].extra.base, packages[1].extra.base};
  // Only the sum is checked: the parts must add up to the shipment's 218 with no cent lost in the
  // split.
  const int32_t discount_parts = packages[0].extra.discount + packages[1].extra.discount;
  const int32_t billable = packages[0].extra.billable;
  EXPECT_EQ(bases[0], 570);
  // What is left after the first share: 1522 - 570 = 952.
  EXPECT_EQ(bases[1], 952);
  EXPECT_EQ(discount_parts, 218);
  EXPECT_EQ(billable, 3);

  // A 50 % discount in slot 0 acts as a trap. If SFO's zone B were treated as slot 0, the base
  // would come out as 900 and not 1800.
  discounts[0] = 500;
  for (dhl::DhlPackage& package : packages) std::memcpy(package.record.destination, "SFO", 4);
  ASSERT_EQ(dhl::dhl_rate_shipment(from, discounts, 0, pointers, no_charge, nullptr, &charges), 0);
  EXPECT_EQ(charges.base, 1800) << "10.00 + 8 x 1.00, and a zone named by a letter has no discount";
  EXPECT_EQ(charges.discount, 0);

  // The directory has no JFK, so the whole shipment fails with a status, and the charges are not
  // examined.
  for (dhl::DhlPackage& package : packages) std::memcpy(package.record.destination, "JFK", 4);
  EXPECT_EQ(dhl::dhl_rate_shipment(from, discounts, 0, pointers, no_charge, nullptr, &charges), 356)
      << "No rates are available for the selected service";
}

}  // namespace
