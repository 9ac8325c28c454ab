// The generic format: every code row compiled and read back, its messages, and the lookups.
#include <gtest/gtest.h>

#include <functional>

#include "chart_fixture.h"
#include "memory_resources.h"
#include "ups/charts/chart_loader.h"
#include "ups/charts/generic_chart.h"
#include "ups/charts/generic_chart_format.h"
#include "ups/charts/generic_chart_lookup.h"

namespace {

using ups_test::Bytes;
using ups_test::MemoryResources;
using ups_test::RecordingLog;

// The null symbol marks the end of the list. The number is the resource id the compiled image is
// stored under: express goes to 300, ground to 301. Sources here write "express" and "GROUND", so
// symbols match in any case.
const ups::GenericService kServices[] = {{"EXPRESS", 300}, {"Ground", 301}, {nullptr, 0}};

// Compiles one source into resources. std::ref makes the parser drive this very compiler object
// instead of a copy. The result is 0 or kSeeServerWindow, and the messages end up in log.
int16_t compile(MemoryResources& resources, const std::string& source, RecordingLog& log) {
  ups::GenericChartCompiler compiler(resources, kServices);
  return ups::rate_parse_chart_text(std::ref(compiler), source, log.writer());
}

// The code table of the format: command, code, values (0: one per zone), decimals.
struct CodeRow {
  const char* command;
  // Negative, so that a reader can tell a code row from a weight row, whose first word is a weight
  // above zero.
  int32_t code;
  int values;
  // Decimals kept in the stored integer: 2 turns 1.5 into 150, 3 turns it into 1500, and 0 rounds
  // it to 2.
  int decimals;
};
// Codes -7 (ADDL) and -8 (CWT) are absent because they need a weight row right before them. The
// test writes those two by hand.
const CodeRow kCodeTable[] = {
    {"DUTY", -2, 0, 2},       {"LETTER", -3, 0, 2},     {"PAK", -4, 0, 2},         {"BOX", -5, 0, 2},
    {"TUBE", -6, 0, 2},       {"MAXWT", -9, 1, 3},      {"COD", -10, 2, 2},        {"AOD", -11, 1, 2},
    {"HAZ", -12, 1, 2},       {"INS", -13, 4, 2},       {"ADDLHAND", -14, 1, 2},   {"CALLTAG", -15, 1, 2},
    {"SATDEL", -16, 1, 2},    {"DIMWT", -17, 1, 0},     {"OVERSIZE", -18, 1, 2},   {"OVERZONE", -19, 0, 2},
    {"MINCHG", -20, 0, 2},    {"OFFSHORE", -21, 2, 2},  {"RESIDENTIAL", -22, 1, 2}, {"CODBUNDLE", -23, 4, 2},
    {"BEYONDBASE", -24, 0, 2}, {"BEYONDWT", -25, 0, 2}, {"BEYONDCHG", -26, 0, 2},  {"DVMIN", -27, 4, 2},
    {"METRO", -28, 3, 2},     {"HAZACCESS", -29, 1, 2}, {"RATEMETHOD", -30, 1, 0}, {"MINAVGWT", -31, 1, 3},
    {"WTBRK", -32, 1, 3},     {"BEYOND", -33, 1, 2},    {"WEEKEND", -34, 2, 2},
};


// Builds the source text and the expected bytes side by side, so each piece of source must be
// followed by its own expected words in the same order.
TEST(GenericChart, EveryCodeRowWordByWord) {
  // Value k of a row is written "k.5" (k.50, k.500 or, with no decimals, k + 1 by rounding).
  std::string source = "[start] express\n[name] Express\n[date] 01/01/99\n[zones] A B C\n[kg]\n";
  Bytes expected;
  // The zone count is a 16-bit word and the texts follow one another unpadded. The -1 after the
  // zones is what [kg] leaves in the image.
  expected.text("Express").text("01/01/99").w16(3).text("A").text("B").text("C").w32(-1);
  source += "0.5 1.5 2.5 3.5\n";
  // Weights are stored in thousandths and charges in hundredths, so 0.5 becomes 500 and 1.5
  // becomes 150.
  expected.w32(500).w32(150).w32(250).w32(350);
  source += "[addl] 1.5 2.5 3.5\n";
  expected.w32(-7).w32(150).w32(250).w32(350);
  // A new weight row has to come before [cwt], since the command is accepted only straight after a
  // valid weight.
  source += "2 1 2 3\n[cwt] 4 5 6\n";
  expected.w32(2000).w32(100).w32(200).w32(300).w32(-8).w32(400).w32(500).w32(600);
  for (const CodeRow& row : kCodeTable) {
    // A row with 0 values takes one per zone, and this chart has three zones.
    int count = row.values == 0 ? 3 : row.values;
    source += std::string("[") + row.command + "]";
    expected.w32(row.code);
    for (int k = 1; k <= count; ++k) {
      source += " " + std::to_string(k) + ".5";
      int64_t value = k;
      for (int d = 0; d < row.decimals; ++d) value *= 10;
      // Adds the ".5" at the row's scale. For k = 2, two decimals give 200 + 50 = 250, three give
      // 2000 + 500 = 2500, and none gives 2 + 1 = 3. A row with another number of decimals would
      // need its own case here.
      value += row.decimals == 0 ? 1 : row.decimals == 2 ? 50 : 500;
      expected.w32(value);
    }
    source += "\n";
  }
  source += "[end]\n";
  MemoryResources resources;
  RecordingLog log;
  ASSERT_EQ(compile(resources, source, log), 0) << log.errors().front();
  const std::vector<uint8_t>& image = resources.items.at(300);
  // [end] closes the image with a 32-bit zero, which can be neither a weight nor a code.
  expected.w32(0);
  // Has to be an ASSERT, because the loop below indexes both vectors with the same offset.
  ASSERT_EQ(image.size(), expected.out.size());
  // Samples every fourth byte only to print where a difference lies; the full comparison after it
  // decides.
  for (size_t at = 0; at < image.size(); at += 4) EXPECT_EQ(image[at], expected.out[at]) << "byte " << at;
  EXPECT_EQ(image, expected.out);

  std::optional<ups::GenericChart> chart = ups::generic_chart_read(image);
  ASSERT_TRUE(chart.has_value());
  EXPECT_EQ(chart->name, "Express");
  EXPECT_TRUE(chart->kilograms);
  EXPECT_EQ(chart->zones, (std::vector<std::string>{"A", "B", "C"}));
  // The four extra rows are the two weight rows, ADDL and CWT. [kg] sets the kilograms flag and
  // adds no row.
  EXPECT_EQ(chart->rows.size(), 4u + std::size(kCodeTable));
  for (const CodeRow& row : kCodeTable) {
    // Holds the library's own code information against the table above, so a change to one without
    // the other fails here.
    const ups::GenericCodeInfo* info = ups::generic_code_info(row.code);
    ASSERT_NE(info, nullptr) << row.command;
    EXPECT_EQ(info->values, row.values) << row.command;
    EXPECT_EQ(info->decimals, row.decimals) << row.command;
  }
}

// Blank header commands still count as given: name and date become empty texts, and the zone list
// becomes a single zone without a name.
TEST(GenericChart, EmptyZonesGiveOneUnnamedZone) {
  MemoryResources resources;
  RecordingLog log;
  ASSERT_EQ(compile(resources, "[start] GROUND\n[name]\n[date]\n[zones]\n1 2.00\n[end]\n", log), 0);
  Bytes expected;
  expected.text("").text("").w16(1).text("").w32(1000).w32(200).w32(0);
  EXPECT_EQ(resources.items.at(301), expected.out);
  int32_t charge = 0;
  // Zone "any" is not in the chart, yet it gets the charge of the one unnamed column.
  EXPECT_EQ(ups::rate_chart_weight_charge(resources.items.at(301), "any", 1, &charge), 0);
  EXPECT_EQ(charge, 200);
}

TEST(GenericChart, Messages) {
  const std::string head = "[start] express\n[name] n\n[date] d\n[zones] A B\n";
  struct Case {
    // Cases that start with head get past the header checks; the others fail inside the header.
    // The [duty] and [cwt] case shows that a weight further up does not count: another command in
    // between cancels it.
    std::string source;
    const char* error;
  } cases[] = {
      {"[start] overnight\n", "Invalid service on START command (line 1)"},
      {"[start] express\n[name] n\n1 1 2\n", "Header information for chart must be specified first (line 3)"},
      {"[start] express\n[name] n\n[zones] A\n", "Header information for chart must be specified first (line 3)"},
      {"[start] express\n[date] d\n", "Header information for chart must be specified first (line 2)"},
      {head + "[kg]\n1 1 2\n[kg]\n", "Header information for chart must be specified first (line 7)"},
      {"[start] express\n[name] n\n[date] d\n[duty] 1\n", "Header information for chart must be specified first (line 4)"},
      {head + "0.0004 1 2\n", "Invalid weight (line 5)"},
      {head + "-1 1 2\n", "Invalid weight (line 5)"},
      {head + "[addl] 1 2\n", "Command must be preceeded by valid weight (line 5)"},
      {head + "1 1 2\n[duty] 1 2\n[cwt] 1 2\n", "Command must be preceeded by valid weight (line 7)"},
      {head + "1 1\n", "Must contain 2 values (line 5)"},
      {head + "[ins] 1 2 3\n", "Must contain 4 values (line 5)"},
      {head + "[tier] 1\n", "Invalid command (line 5)"},
  };
  for (const Case& c : cases) {
    MemoryResources resources;
    RecordingLog log;
    // [end] is added to every case to show that a chart with an error is not stored even when its
    // end is reached.
    EXPECT_EQ(compile(resources, c.source + "[end]\n", log), ups::kSeeServerWindow) << c.source;
    ASSERT_FALSE(log.errors().empty()) << c.source;
    EXPECT_EQ(log.errors().front(), c.error);
    EXPECT_TRUE(resources.items.empty()) << c.source;
  }
  // The write happens at [end], so its failure is reported with that line's number, 5 here.
  MemoryResources failing;
  failing.fail_writes = true;
  RecordingLog log;
  EXPECT_EQ(compile(failing, head + "[end]\n", log), ups::kSeeServerWindow);
  EXPECT_EQ(log.errors().front(), "File write failure (line 5)");
}

// Compiles two charts once per test. The ground chart prices weights past its last row by [addl],
// the express chart by [cwt].
class GenericLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string source =
        "[start] ground\n[name] G\n[date] 1/1/99\n[zones] 2 3\n"
        "1 5.00 6.00\n5 9.00 10.00\n10 14.00 15.00\n[addl] 1.00 1.50\n"
        "[letter] 3.00 3.50\n[aod] 2.25\n[maxwt] 150\n"
        "[dvmin] 100.00 100.00 0.35 1.00\n[codbundle] 5.00 10 0.50 50\n[ins] 100.00 100.00 0.40 5000.00\n"
        "[cod] 6.00 1000.00\n[offshore] 0.10 5.00\n[weekend] 0.20 8.00\n[metro] 0.30 0.40 2.00\n[end]\n";
    RecordingLog log;
    // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
    // chart.
    ASSERT_EQ(compile(resources_, source, log), 0) << log.errors().front();
    // A copy of the image, so a test can damage it without touching the store.
    chart_ = resources_.items.at(301);
    ASSERT_EQ(compile(resources_, "[start] express\n[name] E\n[date] d\n[zones] 2\n100 50.00\n[cwt] 40.00\n[end]\n", log), 0);
    cwt_chart_ = resources_.items.at(300);
  }
  MemoryResources resources_;
  std::vector<uint8_t> chart_, cwt_chart_;
};

TEST_F(GenericLookup, CodeRows) {
  struct Case {
    int32_t code;
    const char* zone;
    // The unit depends on the code: hundredths for DVMIN, INS, COD and CODBUNDLE, but a plain
    // count for OFFSHORE, WEEKEND and METRO. There 50 at 0.20 gives 10.00, stored as 1000.
    int64_t quantity;
    // Picks between the two METRO rates: 10 at 0.30 is 300 when true, 10 at 0.40 is 400 when
    // false. One at 0.30 is raised to the minimum, 200.
    bool metro;
    // 124 answers a zone the chart lacks and 36 a code row it lacks. Values over the row's limit
    // give 22 for COD and CODBUNDLE, but 152 for INS.
    int16_t status;
    // DVMIN charges units of the whole value once it is over the free amount, so 1000.00 is 10
    // units, 350. INS charges only the part above it: 300.00 leaves 200.00, 2 units at 0.40, so
    // 80.
    int32_t amount;
  } cases[] = {
      {ups::kGenericLetter, "3", 0, false, 0, 350},
      {ups::kGenericLetter, "4", 0, false, 124, 0},
      {ups::kGenericAod, "", 0, false, 0, 225},
      {ups::kGenericMaxWt, "", 0, false, 0, 150000},
      {ups::kGenericDvMin, "", 10000, false, 0, 0},        // up to the free amount
      {ups::kGenericDvMin, "", 10001, false, 0, 100},      // 2 units of 0.35, raised to 1.00
      {ups::kGenericDvMin, "", 100000, false, 0, 350},     // 10 units
      // Counts in the chart's two decimals: unit 10 is 1000.
      {ups::kGenericCodBundle, "", 1000, false, 0, 500},   // up to the unit amount: the base
      {ups::kGenericCodBundle, "", 1001, false, 0, 550},   // ceil(1000 / 1000) = 1 fee
      {ups::kGenericCodBundle, "", 2001, false, 0, 600},   // ceil(2000 / 1000) = 2 fees
      {ups::kGenericCodBundle, "", 5001, false, 22, 0},
      {ups::kGenericIns, "", 10000, false, 0, 0},
      {ups::kGenericIns, "", 10001, false, 0, 40},
      {ups::kGenericIns, "", 30000, false, 0, 80},
      {ups::kGenericIns, "", 500001, false, 152, 0},
      {ups::kGenericCod, "", 100000, false, 0, 600},
      {ups::kGenericCod, "", 100001, false, 22, 0},
      {ups::kGenericOffshore, "", 10, false, 0, 500},      // 1.00 raised to the minimum
      {ups::kGenericOffshore, "", 100, false, 0, 1000},
      {ups::kGenericWeekend, "", 50, false, 0, 1000},
      {ups::kGenericMetro, "", 10, true, 0, 300},
      {ups::kGenericMetro, "", 10, false, 0, 400},
      {ups::kGenericMetro, "", 1, true, 0, 200},
      {ups::kGenericHaz, "", 0, false, 36, 0},
  };
  for (const Case& c : cases) {
    ups::CodeQuery query{c.code, c.zone, c.quantity, c.metro};
    int32_t amount = 0;
    EXPECT_EQ(ups::rate_chart_code_value(chart_, query, &amount), c.status) << c.code << " " << c.quantity;
    if (c.status == 0) {
      EXPECT_EQ(amount, c.amount) << c.code << " " << c.quantity;
    }
  }
}

// A weight takes the first row that is not below it: 1001 skips the 1 lb row and pays the 5 lb
// row. Past the last row, each started pound adds the [addl] rate: 12500 in zone 2 is 1400 + 3 x
// 100 = 1700.
TEST_F(GenericLookup, WeightRows) {
  struct Case {
    const std::vector<uint8_t>* chart;
    const char* zone;
    int32_t weight;
    int16_t status;
    int32_t charge;
  } cases[] = {
      {&chart_, "2", 500, 0, 500},     {&chart_, "2", 1000, 0, 500},   {&chart_, "3", 1001, 0, 1000},
      {&chart_, "2", 10000, 0, 1400},  {&chart_, "2", 12500, 0, 1700}, {&chart_, "3", 11000, 0, 1650},
      {&chart_, "9", 1000, 124, 0},    {&cwt_chart_, "2", 90000, 0, 5000},
      {&cwt_chart_, "2", 150500, 0, 6040},  // (40.00 x 151 + 99) / 100 in cents
  };
  for (const Case& c : cases) {
    int32_t charge = 0;
    EXPECT_EQ(ups::rate_chart_weight_charge(*c.chart, c.zone, c.weight, &charge), c.status) << c.weight;
    if (c.status == 0) {
      EXPECT_EQ(charge, c.charge) << c.weight;
    }
  }
  MemoryResources resources;
  RecordingLog log;
  ASSERT_EQ(compile(resources, "[start] ground\n[name] G\n[date] d\n[zones] 2\n1 5.00\n[end]\n", log), 0);
  int32_t charge = 0;
  // With neither [addl] nor [cwt], a weight one thousandth past the last row has no price and
  // gives 44.
  EXPECT_EQ(ups::rate_chart_weight_charge(resources.items.at(301), "2", 1001, &charge), 44);
}

TEST_F(GenericLookup, MissingAndDamagedCharts) {
  int32_t value = 0;
  // An empty image stands for a chart that is not there and gives 340, unlike a damaged one, which
  // gives 198.
  EXPECT_EQ(ups::rate_chart_weight_charge({}, "2", 1, &value), 340);
  EXPECT_EQ(ups::rate_chart_code_value({}, {ups::kGenericAod, "", 0, false}, &value), 340);
  std::vector<uint8_t> unknown_code = chart_;
  // The first row's weight becomes a code the format does not have.
  size_t first_row = 2 + 2 + 7 + 2 + 2 + 2;  // "G", "1/1/99", count, "2", "3"
  unknown_code[first_row] = 0x9C;
  unknown_code[first_row + 1] = 0xFF;
  unknown_code[first_row + 2] = 0xFF;
  unknown_code[first_row + 3] = 0xFF;
  EXPECT_EQ(ups::rate_chart_weight_charge(unknown_code, "2", 1, &value), 198);
  // Every shortened image must be refused, even when the row asked for lies whole before the cut.
  // An answer may therefore be given only after the chart has been read to its end word.
  for (size_t cut = 0; cut < chart_.size(); ++cut) {
    std::vector<uint8_t> shorter(chart_.begin(), chart_.begin() + static_cast<long>(cut));
    if (cut == 0) continue;
    EXPECT_EQ(ups::rate_chart_weight_charge(shorter, "2", 1000, &value), 198) << cut;
    EXPECT_EQ(ups::rate_chart_code_value(shorter, {ups::kGenericAod, "", 0, false}, &value), 198) << cut;
  }
}

}  // namespace

namespace {

// A NUL inside a source line ends the text it is in, so that the image still reads.
TEST(GenericChart, NulInATextEndsIt) {
  ups_test::MemoryResources resources;
  ups_test::RecordingLog log;
  // The octal escape ends at the "t", which is no octal digit, so a real NUL stands between "Ex"
  // and "tra".
  const char text[] = "[start] express\n[name] Ex\0tra\n[date] 1998\0\x02\n[zones] A\n1 1.00\n[end]\n";
  // The length is passed because construction from a plain char pointer would stop at the first
  // NUL. The 1 taken off drops the literal's own terminator.
  std::string source(text, sizeof text - 1);
  ASSERT_EQ(compile(resources, source, log), 0);
  std::optional<ups::GenericChart> chart = ups::generic_chart_read(resources.items.at(300));
  ASSERT_TRUE(chart.has_value());
  // Had "tra" been written after the NUL, a reader would take it for the next text, the date.
  EXPECT_EQ(chart->name, "Ex");
  EXPECT_EQ(chart->date, "1998");
  EXPECT_EQ(chart->rows.size(), 1u);
}

}  // namespace
