// The product and tax master records built from prodseq and newmast lines, decoded by the Python
// reader (record_reader.py), which knows only the published offset tables.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "job_test_env.h"
#include "master_records.h"
#include "product_records.h"
#include "taxdata/io_error.h"

namespace jobtests {
namespace {

using Fields = std::map<std::string, std::string>;

// Collects records as raw bytes in one stream, then has the Python reader turn that stream into
// one map of named text values per record, in the order they were added.
class Records : public JobTest {
 protected:
  // Copies the whole object, padding included, behind one letter for its kind. Gap bytes that were
  // left unset would therefore reach the reader and show up in the gap checks.
  void add(char kind, const void* record, std::size_t size) {
    bytes_ += kind;
    bytes_.append(static_cast<const char*>(record), size);
  }
  void add(const qltinstl::ProductRecord& record) {
    // Indexed by the variant's active alternative, so the letters must keep the order of its
    // types: state, county, local. Product records use capitals and tax master records small
    // letters, which keeps the two families apart in one stream.
    const char kinds[] = {'S', 'C', 'L'};
    std::visit([&](const auto& r) { add(kinds[record.index()], &r, sizeof r); }, record);
  }
  void add(const qltinstl::MasterRecord& record) {
    const char kinds[] = {'s', 'c', 'l'};
    std::visit([&](const auto& r) { add(kinds[record.index()], &r, sizeof r); }, record);
  }

  // Every record added, as the reader decodes it.
  std::vector<Fields> decoded() {
    const std::string file = (root_ / "records.bin").string();
    write_file(file, bytes_);
    const std::string command = "python3 " TEST_SOURCE_DIR "/tax/jobs/tests/record_reader.py " + file;
    FILE* pipe = popen(command.c_str(), "r");
    // An ASSERT cannot be used in a function that returns a value, so a failed popen is only
    // recorded here; the loop and the pclose check below test the pointer themselves.
    EXPECT_NE(pipe, nullptr);
    std::vector<Fields> records;
    char buffer[512];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
      std::string line(buffer);
      line.pop_back();
      // A line starting with "record " opens a new map and the field lines after it fill that map,
      // so the reader has to print this line before a record's first field.
      if (line.rfind("record ", 0) == 0) {
        records.emplace_back();
        continue;
      }
      // Splits at the first '=' only, so a value may itself contain one.
      const std::size_t eq = line.find('=');
      records.back()[line.substr(0, eq)] = line.substr(eq + 1);
    }
    // A reader that exits with an error fails the test even if it printed usable lines first; a
    // pipe that never opened counts as -1 and fails too.
    EXPECT_EQ(pipe != nullptr ? pclose(pipe) : -1, 0);
    return records;
  }

  std::string bytes_;
};

// Columns count from 0, and column 0 stays blank. Rates are five digits in hundred-thousandths, so
// "06250" is 0.0625; amounts are in cents, so "0012345" is 123.45 and "001000000" is 10000.00.
// Nearly every field has a value of its own, so a field read from the wrong columns shows up.
Line prodseq_state() {
  Line l(qltinstl::kProdseqWidth);
  l.at(1, "00100").at(6, "05").at(8, "1").at(23, "06250").at(28, "05000").at(33, "510630");
  l.at(39, "0012345").at(46, "0000100").at(53, "001000000").at(62, "000050000");
  l.at(71, "01000").at(76, "02000").at(81, "03000").at(86, "04000").at(91, "520101").at(97, "AB").at(99, "CD");
  l.at(101, "GROCERIES   ").at(113, "YNYTUXS");
  return l;
}

TEST_F(Records, StateProductRecordFromProdseq) {
  add(*qltinstl::build_product_record(prodseq_state()));
  const Fields r = decoded().at(0);
  EXPECT_EQ(r.at("product_code"), "/00100/");
  EXPECT_EQ(r.at("state_code"), "/05/");
  EXPECT_EQ(r.at("current_rate"), "0.0625");
  EXPECT_EQ(r.at("prior_rate"), "0.05");
  EXPECT_EQ(r.at("effective_date"), "/20510630/");      // year 51: century 20
  EXPECT_EQ(r.at("max_effective_date"), "/19520101/");  // year 52: century 19
  EXPECT_EQ(r.at("max_tax"), "123.45");
  EXPECT_EQ(r.at("prior_max_tax"), "1.00");
  EXPECT_EQ(r.at("max_taxable"), "10000.00");
  EXPECT_EQ(r.at("prior_max_taxable"), "500.00");
  EXPECT_EQ(r.at("max_rate_1"), "0.01");
  EXPECT_EQ(r.at("prior_max_rate_1"), "0.02");
  EXPECT_EQ(r.at("max_rate_2"), "0.03");
  EXPECT_EQ(r.at("prior_max_rate_2"), "0.04");
  EXPECT_EQ(r.at("max_tax_code"), "/AB/");
  EXPECT_EQ(r.at("prior_max_tax_code"), "/CD/");
  EXPECT_EQ(r.at("description"), "/GROCERIES   /");
  EXPECT_EQ(r.at("max_record"), "01");
  EXPECT_EQ(r.at("city_records"), "00");
  EXPECT_EQ(r.at("county_records"), "01");
  EXPECT_EQ(r.at("state_taxability"), "/T/");
  EXPECT_EQ(r.at("city_taxability"), "/U/");
  EXPECT_EQ(r.at("county_taxability"), "/X/");
  EXPECT_EQ(r.at("special_taxability"), "/S/");
  // The gaps must be zero bytes, whatever the memory held before the record was built.
  for (const char* gap : {"gap1", "gap2", "gap3", "gap4"}) EXPECT_EQ(r.at(gap).find_first_not_of('0'), std::string::npos) << gap;
}

// The twelfth description character of county and local records is "U" or a blank, whatever the
// input held there; a blank date stays blank.
TEST_F(Records, CountyAndLocalProductRecordsMarkUseTax) {
  struct Case {
    const char* type;
    const char* flags;  // columns 113-119
    const char* mark;
  };
  // The mark follows a different flag for each type. A county record looks at column 118, so
  // "NNNTTUT" marks it, while a local record looks at column 117, so "NNNTUTT" does. Each type is
  // also given the other's flag, which must leave a blank.
  const Case cases[] = {{"2", "NNNTTUT", "U"}, {"2", "NNNTUTT", " "}, {"3", "NNNTUTT", "U"}, {"3", "NNNTTUT", " "}};
  for (const Case& c : cases) {
    Line l = prodseq_state();
    // The "Z" lands in column 112, the description's twelfth character, so a blank there in the
    // result proves that the input was overwritten and not just copied.
    l.at(8, c.type).at(9, "037           ").at(91, "      ").at(101, "GROCERIES  Z").at(113, c.flags);
    if (std::string(c.type) == "3") l.at(9, "LOS ANGELES   ");
    add(*qltinstl::build_product_record(l));
  }
  const std::vector<Fields> records = decoded();
  ASSERT_EQ(records.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(records[i].at("description"), std::string("/GROCERIES  ") + cases[i].mark + "/") << i;
    EXPECT_EQ(records[i].at("max_effective_date"), "/        /");
    EXPECT_EQ(records[i].at("gap1").find_first_not_of('0'), std::string::npos);
  }
  EXPECT_EQ(records[0].at("county_code"), "/037/");
  EXPECT_EQ(records[2].at("location"), "/LOS ANGELES   /");
  EXPECT_EQ(records[2].at("current_rate"), "0.0625");
}

TEST_F(Records, AProdseqDateWithoutYearDigitsIsRefused) {
  Line l = prodseq_state();
  EXPECT_FALSE(qltinstl::build_product_record(l.at(33, "X10101")).has_value());
  // at() changes the line in place, so it is rebuilt here; otherwise the bad date at column 33
  // would cause this refusal as well. A date with one blank year digit is refused, although a
  // wholly blank one is accepted.
  l = prodseq_state();
  EXPECT_FALSE(qltinstl::build_product_record(l.at(91, "5 0101")).has_value());
}

Line newmast(const char* type) {
  Line l(qltinstl::kNewmastWidth);
  l.at(1, "05").at(3, type).at(11, "CALIFORNIA").at(41, "000101").at(47, "06250").at(52, "05000").at(57, "00125");
  l.at(62, "780101").at(68, "01000").at(73, "02000").at(78, "     ").at(92, "3");
  return l;
}

TEST_F(Records, TaxMasterRecordsFromNewmast) {
  Line state = newmast("1");
  // The meaning of a column depends on the record type. Column 83 starts the maximum rate here,
  // "10000" for 0.1, but is the local indicator in a local record; columns 37 to 40 are four
  // separate flags here, but hold the county code and the duplicate mark there.
  state.at(37, "1").at(38, "0").at(39, "2").at(40, "1").at(83, "10000").at(88, "S");
  add(*qltinstl::build_master_record(state));
  Line county = newmast("2");
  // The extension text fills columns 100 to 129 and is cut into fields of 8, 6, 6, 1, 8 and 1
  // characters, which the checks below expect back unchanged.
  county.at(8, "037").at(11, "LOS ANGELES").at(93, "ABCDEF").at(99, "C").at(100, "20240101010000015000D12345678F");
  add(*qltinstl::build_master_record(county));
  Line local = newmast("3");
  local.at(4, "90001").at(9, "01").at(11, "LOS ANGELES").at(37, "037").at(40, "D").at(83, "1").at(84, "0001");
  local.at(88, "9999").at(93, "LOCAL1").at(99, "H").at(100, "A1234567B23456C34567DE2345678F");
  add(*qltinstl::build_master_record(local));

  const std::vector<Fields> r = decoded();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].at("state_name"), "/CALIFORNIA                /");
  EXPECT_EQ(r[0].at("county_indicator"), "01");
  EXPECT_EQ(r[0].at("local_indicator"), "00");
  EXPECT_EQ(r[0].at("county_transit"), "/2/");
  EXPECT_EQ(r[0].at("local_transit"), "/1/");
  EXPECT_EQ(r[0].at("effective_date"), "/20000101/");  // year 00, month 01, day 01: century 20
  EXPECT_EQ(r[0].at("prior_effective_date"), "/19780101/");
  EXPECT_EQ(r[0].at("sales_rate"), "0.0625");
  EXPECT_EQ(r[0].at("use_rate"), "0.05");
  EXPECT_EQ(r[0].at("special_rate"), "0.00125");
  EXPECT_EQ(r[0].at("prior_sales_rate"), "0.01");
  EXPECT_EQ(r[0].at("prior_use_rate"), "0.02");
  EXPECT_EQ(r[0].at("prior_special_rate"), "0");  // five blanks
  EXPECT_EQ(r[0].at("max_rate"), "0.1");
  EXPECT_EQ(r[0].at("state_tax_code"), "/S/");
  EXPECT_EQ(r[0].at("administration_code"), "/3/");
  EXPECT_EQ(r[0].at("blanks"), "/" + std::string(107, ' ') + "/");
  EXPECT_EQ(r[0].at("gap"), "000000");

  EXPECT_EQ(r[1].at("county_code"), "/037/");
  EXPECT_EQ(r[1].at("county_name"), "/LOS ANGELES               /");
  EXPECT_EQ(r[1].at("gap"), "00");
  EXPECT_EQ(r[1].at("administration_code"), "/3/");
  EXPECT_EQ(r[1].at("tax_code"), "/ABCDEF    /");
  EXPECT_EQ(r[1].at("exception_code"), "/C/");
  // The extension fields byte for byte: the engine reads them as its special purpose district.
  EXPECT_EQ(r[1].at("extension_a"), "/20240101/");
  EXPECT_EQ(r[1].at("extension_b"), "/010000/");
  EXPECT_EQ(r[1].at("extension_c"), "/015000/");
  EXPECT_EQ(r[1].at("extension_d"), "/D/");
  EXPECT_EQ(r[1].at("extension_e"), "/12345678/");
  EXPECT_EQ(r[1].at("extension_f"), "/F/");
  EXPECT_EQ(r[1].at("blanks"), "/" + std::string(70, ' ') + "/");

  EXPECT_EQ(r[2].at("zip_code"), "/90001/");
  EXPECT_EQ(r[2].at("geo_code"), "/01/");
  EXPECT_EQ(r[2].at("county_code"), "/037/");
  EXPECT_EQ(r[2].at("duplicate_city"), "01");
  EXPECT_EQ(r[2].at("local_indicator"), "01");
  EXPECT_EQ(r[2].at("first_zip_ext"), "/0001/");
  EXPECT_EQ(r[2].at("last_zip_ext"), "/9999/");
  EXPECT_EQ(r[2].at("tax_code"), "/LOCAL1    /");
  EXPECT_EQ(r[2].at("exception_code"), "/H/");
  EXPECT_EQ(r[2].at("extension_a"), "/A1234567/");
  EXPECT_EQ(r[2].at("extension_f"), "/F/");
  EXPECT_EQ(r[2].at("gap"), "00");
  EXPECT_EQ(r[2].at("gap_end"), "000000");
}

// The century turns one year earlier than for prodseq: year 51 becomes 1951 here but 2051 in a
// product record, and 50 is the last year placed in century 20. An all-zero date stays zero and
// gets no century.
TEST_F(Records, NewmastDatesTakeTheLoadsCentury) {
  struct Case {
    const char* date;
    const char* want;
  };
  const Case cases[] = {{"000000", "/00000000/"}, {"000101", "/20000101/"}, {"510101", "/19510101/"}, {"501231", "/20501231/"}};
  for (const Case& c : cases) add(*qltinstl::build_master_record(newmast("1").at(41, c.date)));
  const std::vector<Fields> r = decoded();
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(r[i].at("effective_date"), cases[i].want) << cases[i].date;
}

// Refusals leave the last error for "Indexed Tax Master File", writing.
TEST_F(Records, NewmastRecordsThatAreRefused) {
  struct Case {
    // Held by value, because at() returns a reference to a temporary line that is gone once the
    // table has been built.
    Line line;
    std::uint32_t kind;
    std::uint32_t detail;
  };
  // Each line breaks one thing in an otherwise accepted record. A blank effective date is refused
  // here, unlike a blank prodseq date. A rate may be five blanks, which reads as 0, but not digits
  // with one blank, as in "0625 ", nor may it hold a decimal point. An unknown type is reported
  // under the layer kind, not as bad data.
  const Case cases[] = {
      {newmast("1").at(62, "78010 "), taxdata::io_kind::data, taxdata::data_detail::invalid_date},  // prior date alone
      {newmast("2").at(41, "      "), taxdata::io_kind::data, taxdata::data_detail::invalid_date},
      {newmast("3").at(52, "0625 "), taxdata::io_kind::data, taxdata::data_detail::invalid_data},
      {newmast("1").at(83, "1.000"), taxdata::io_kind::data, taxdata::data_detail::invalid_data},
      {newmast("4"), taxdata::io_kind::layer, taxdata::layer_detail::invalid_record_type},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that the checks below cannot pass on the error left by the case
    // before.
    taxdata::taxio_last_error().clear();
    EXPECT_FALSE(qltinstl::build_master_record(c.line).has_value()) << c.line.str();
    EXPECT_EQ(taxdata::taxio_last_error().kind(), c.kind);
    EXPECT_EQ(taxdata::taxio_last_error().detail(), c.detail);
    EXPECT_EQ(taxdata::taxio_last_error().operation(), taxdata::IoOp::writing);
    EXPECT_STREQ(taxdata::taxio_last_error().file_name(), "Indexed Tax Master File");
  }
}

}  // namespace
}  // namespace jobtests
