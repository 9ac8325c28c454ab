// TAX007, the product file update, over product files that TAX006 loaded: golden listings with
// boxes and without, the field checks with their marker columns, each code against present and
// missing records, what a change and a replace keep, hash totals, duplicates, records after the
// hash totals, the card and the first record, a failed read, and pages.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>
#include <cstring>
#include <string>
#include <vector>

#include "job_test_env.h"
#include "jobs.h"
#include "keyed_records.h"
#include "platform/os.h"
#include "report_jobs.h"
#include "taxdata/prod_cn_pf.h"
#include "taxdata/prod_lo_pf.h"
#include "taxdata/prod_st_pf.h"

namespace jobtests {
namespace {

constexpr const char* kTitle = "TAX007 - Product File Update Information";
// Ends the listing when a field check refuses a record. In that case the product files must stay
// as they were.
const std::string kAbort = "Errors found in update records. Aborting before update.\n";

Line prodseq(const std::string& code, char type, const std::string& location, const std::string& flags) {
  Line l(121);
  l.at(1, code).at(6, "05").at(8, std::string(1, type)).at(9, location).at(23, "06250").at(28, "06000");
  // The digits begin with the maximum tax and its prior value, seven columns each with two
  // decimals: 0012345 is 123.45 and 0000100 is 1.00. WhatAChangeAndAReplaceKeep relies on these
  // amounts and on the codes 01 and 02 below.
  l.at(33, "200101").at(39, "0012345000010000010000000005000025000500000000000000");
  l.at(91, "200101").at(97, "0102").at(101, "GROCERIES").at(113, flags);
  return l;
}

// Columns count from 0: transaction code 0, product 1, state 6, type 8, location 9, rate 23, date
// 28, the four maximum amounts from 34 to 59, maximum date 60, its code 66, description 68 and
// flags 80. The field checks and hash_of use the same positions. Maximum date and code are not
// set, since one without the other is refused.
Line transaction(char code, const std::string& product, const std::string& state, char type,
                 const std::string& location = "") {
  Line l(101);
  l.at(0, std::string(1, code)).at(1, product).at(6, state).at(8, std::string(1, type)).at(9, location);
  l.at(23, "07000").at(28, "240101").at(34, "0000000").at(41, "000000000").at(50, "00000").at(55, "00000");
  l.at(68, "GROCERIES").at(80, "NNNTTTT");
  return l;
}

// The hash-total record of the valid transactions given: each total kept to its field's width.
Line hash_of(const std::vector<Line>& records) {
  struct Field {
    std::size_t column, width;
  };
  // These are the columns of transaction(): state, record type, rate, date, the four maximum
  // amounts and the maximum date. A field added here must be one the job sums too, or the totals
  // no longer balance.
  const Field fields[] = {{6, 2}, {8, 1}, {23, 5}, {28, 6}, {34, 7}, {41, 9}, {50, 5}, {55, 5}, {60, 6}};
  Line h(101);
  h.at(0, "H");
  for (const Field& f : fields) {
    long long total = 0, modulus = 1;
    // The modulus is ten to the power of the field's width, so a total loses its leading digits as
    // it would in the field: for the two-digit state, 1 + 50 + 50 = 101 leaves 01.
    for (std::size_t i = 0; i < f.width; ++i) modulus *= 10;
    for (const Line& l : records) {
      const std::string field = l.str().substr(f.column, f.width);
      // A field with anything but digits adds nothing. The blank date of the delete in kGolden is
      // such a field: the other two dates give 240101 + 240101 = 480202.
      if (field.find_first_not_of("0123456789") == std::string::npos) total = (total + std::stoll(field)) % modulus;
    }
    char text[16];
    // The width comes from the argument, so each total fills its field with leading zeros. The
    // widest field has nine digits, which fits the buffer.
    std::snprintf(text, sizeof text, "%0*lld", static_cast<int>(f.width), total);
    h.at(f.column, text);
  }
  return h;
}

// The form feed opens the page. The title must bring its own newline; with it the header is seven
// lines long, the figure on which PagesOfRefusedRecords bases its page size.
std::string header(int page, const char* title) {
  char number[8];
  std::snprintf(number, sizeof number, "%3d", page);
  return std::string("\f TAX007 R3.1-9805-1  RUN DATE 03/05/2024 07:08:09          PRODUCT CODE FILE UPDATE        "
                     "                           PAGE ") +
         number + "\n\n" + title +
         "                                                                                                         "
         "FLAGS---------------\n"
         " TR PROD  ST REC KEY            RATE  EFF    MAX     MAX       MAX   MAX   MAX-EFF MAX   PRODUCT         MX "
         "CI CN ST CI CN SC\n"
         " CD CODE  CD TYP                      DATE   TAX     TAXABLE   RT 1  RT 2  DATE     CD   DESCRIPTION     RC "
         "RC TX TX TX TX\n\n";
}
const char* const kProcessed = "                                                     UPDATE RECORDS PROCESSED\n";
const char* const kInError = "                                                     UPDATE  RECORDS IN ERROR\n";
const char* const kHash = "                                                           HASH  TOTALS\n";

// The same text is used for the completion box and, with message boxes turned off, for the
// listing. An empty sentence still leaves its newline, so the text then ends in a blank line.
std::string counts(int records, int adds, int changes, int replaces, int deletes, int skipped, int errors,
                   const char* sentence) {
  char text[1024];
  std::snprintf(text, sizeof text,
                "NUMBER OF RECORDS                                  %04d\n NUMBER OF ADDS                        "
                "                       %04d\n NUMBER OF CHANGES                                        %04d\n NUMBER "
                "OF REPLACES                                    %04d\n NUMBER OF DELETES                              "
                "          %04d\n NUMBER OF RECORDS SKIPPED                     %04d\n NUMBER OF RECORDS IN ERROR      "
                "            %04d\n PRODUCT FILE UPDATED - NORMAL END OF JOB.\n%s\n",
                records, adds, changes, replaces, deletes, skipped, errors, sentence);
  return text;
}

// SetUp runs TAX006 to create the product files, so these tests depend on that job working. Each
// test then writes transactions, runs TAX007 and compares the listing, the boxes and the stored
// records.
class Tax007 : public JobTest {
 protected:
  void SetUp() override {
    JobTest::SetUp();
    put("taxstapd", "05CACALIFORNIA\n06COCOLORADO\n50VTVERMONT\n");
    // If the load fails its ASSERT, the failure counts as one of SetUp and the test body does not
    // run.
    load();
  }

  // The product files afresh: one product in California at each level.
  void load() {
    // The state record announces city and county records, so these two must follow it. Their own
    // flags announce nothing.
    put("prodseq", prodseq("00100", '1', "", "NYYTTTT").str() + "\n" + prodseq("00100", '2', "037", "NNNTTTT").str() +
                       "\n" + prodseq("00100", '3', "LOS ANGELES", "NNNTTTT").str() + "\n");
    put("parm006", Line(166).at(0, "TAX006ALL").str() + "\n");
    // The loader gets a window of its own, which keeps its completion box away from the boxes the
    // tests examine.
    platform::RecordingWindow loader;
    ASSERT_EQ(qltinstl::run_tax006(&loader), 1u);
    put("parm007", Line(166).at(0, "TAX007ALL").str() + "\n");
  }

  // Returns the job's own result: 0 when it stopped before the update, 1 when it finished without
  // an error, 2 when it finished but ignored some records as errors. Each call makes a new window,
  // so box_texts shows the last run only. Without the hash record the job still updates.
  std::uint32_t apply(const std::vector<Line>& records, bool with_hash = true) {
    std::string text = Line(101).at(0, "TAX007").str() + "\n";
    for (const Line& l : records) text += l.str() + "\n";
    if (with_hash) text += hash_of(records).str() + "\n";
    put("produpdt", text);
    window_ = std::make_unique<platform::RecordingWindow>();
    return qltinstl::run_tax007(window_.get());
  }

  std::string listing() { return read_file(work_dir() / "tax007.out"); }
  std::vector<std::string> box_texts() const {
    std::vector<std::string> texts;
    for (const auto& box : window_->boxes()) texts.push_back(box.text);
    return texts;
  }
  // The raw bytes of data and index files, joined in a fixed order, so that two calls compare
  // equal only if none of the six files changed.
  std::string products() {
    std::string bytes;
    for (const char* f : {"prdstpf.dt", "prdcnpf.dt", "prdlopf.dt", "prdstpf.nx", "prdcnpf.nx", "prdlopf.nx"})
      bytes += read_file(out_dir() / f);
    return bytes;
  }
  // The stored bytes are copied straight into the structure. Record must therefore be trivially
  // copyable and no longer than the stored record.
  template <typename Record>
  std::vector<Record> records_of(const char* file) {
    std::vector<Record> out;
    for (const std::string& r : keyed_records((out_dir() / file).string())) {
      Record record;
      std::memcpy(&record, r.data(), sizeof record);
      out.push_back(record);
    }
    return out;
  }
  bool work_file_left() const { return std::filesystem::exists(root_ / "temp" / "ptmpupd.dt"); }

  // Hides the member of the same name in the base class. It is null until apply or the test itself
  // creates a window.
  std::unique_ptr<platform::RecordingWindow> window_;
};

// One change, one add and one delete, each at a different level, so a single run touches all three
// product files. The delete has a blank date, which an add or a replace may not have.
const std::vector<Line> kGolden = {
    transaction('C', "00100", "05", '1'), transaction('A', "00100", "05", '2', "059").at(23, "01000").at(80, "NNNTTUT"),
    transaction('D', "00100", "05", '3', "LOS ANGELES").at(23, "00000").at(28, "      ")};

// The totals can be checked by hand: three times state 05 is 15, types 1 + 2 + 3 are 6, and rates
// 07000 + 01000 + 00000 are 08000. They have a page to themselves, and the accepted records start
// on the next one.
std::string golden_listing() {
  return header(1, kHash) +
         "          15 6                  08000 480202 0000000 000000000 00000 00000 000000        HASH INPUT TOTALS\n"
         "          15 6                  08000 480202 0000000 000000000 00000 00000 000000        HASH COMPUTED "
         "TOTALS\n"
         "HASH TOTALS BALANCE\n" +
         header(2, kProcessed) +
         " C  00100 05 1                  07000 240101 0000000 000000000 00000 00000                 GROCERIES     N  N "
         " N  T  T  T  T   \n\n"
         " A  00100 05 2              059 01000 240101 0000000 000000000 00000 00000                 GROCERIES  U  N  N "
         " N  T  T  U  T   \n\n"
         " D  00100 05 3   LOS ANGELES    00000        0000000 000000000 00000 00000                 GROCERIES     N  N "
         " N  T  T  T  T   \n\n";
}
// The first count is one higher than the second, because the hash record is counted among the
// lines of produpdt.
const std::string kGoldenEnd =
    "NUMBER OF RECORDS IN PRODUPDT INCLUDING HASH TOTAL  0004\n"
    "NUMBER OF RECORDS IN TAX007W  EXCLUDING HASH TOTAL  0003\n"
    "     NUMBER OF ADDS      0001                NUMBER OF CHANGES 0001\n"
    "     NUMBER OF REPLACES  0000                NUMBER OF DELETES 0001\n"
    "PRODUCT FILE UPDATED - NORMAL END OF JOB\n"
    "NUMBER OF RECORDS SKIPPED   0000\n"
    "NUMBER OF RECORDS IN ERROR  0000\n";

TEST_F(Tax007, GoldenListingWithBoxes) {
  ASSERT_EQ(apply(kGolden), 1u);
  EXPECT_EQ(listing(), golden_listing() + kGoldenEnd);
  EXPECT_EQ(box_texts(),
            std::vector<std::string>{counts(3, 1, 1, 0, 1, 0, 0, "See File TAX007.OUT for Full Update Information.")});
  EXPECT_EQ(window_->boxes()[0].caption, kTitle);
  EXPECT_EQ(window_->text_at(160, 80), "07:08:09 TAX007 R3.1-9805-1 Product File Update Started");
  EXPECT_FALSE(work_file_left());
  EXPECT_FALSE(window_->busy());

  const auto states = records_of<taxdata::ProdStPF>("prdstpf");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_FLOAT_EQ(states[0].current_rate, 0.07f);
  // The change moved the loaded 6.25 percent into the prior rate. The county record added below
  // had no earlier rate, so its 1 percent stands in both places.
  EXPECT_FLOAT_EQ(states[0].prior_rate, 0.0625f);
  EXPECT_EQ(std::string(states[0].effective_date, 8), "20240101");
  const auto counties = records_of<taxdata::ProdCnPF>("prdcnpf");
  ASSERT_EQ(counties.size(), 2u);
  EXPECT_EQ(std::string(counties[1].county_code, 3), "059");
  EXPECT_FLOAT_EQ(counties[1].current_rate, 0.01f);
  EXPECT_FLOAT_EQ(counties[1].prior_rate, 0.01f);
  // The transaction has a U only among its flags, "NNNTTUT", and not in its description. In the
  // stored record and in the listing it appears as the twelfth character of the description.
  EXPECT_EQ(std::string(counties[1].description, 12), "GROCERIES  U");
  EXPECT_TRUE(records_of<taxdata::ProdLoPF>("prdlopf").empty());

  // TAX008 reads the files TAX007 has just closed, so the report shows that another job sees the
  // new rate, the added county and the missing city.
  put("parm008", Line(166).at(0, "TAX008ALL").str() + "\n");
  platform::RecordingWindow reporter;
  ASSERT_EQ(qltreprt::run_tax008(&reporter), 1u);
  const std::string report = read_file(work_dir() / "tax008.out");
  EXPECT_NE(report.find(" STATE  CALIFORNIA                CURRENT RATE     CURRENT DATE     PRIOR RATE\n"
                        "                                   0.07000          01/01/2024       0.06250\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("         059                   0.01000          01/01/2024       0.01000\n"), std::string::npos);
  EXPECT_EQ(report.find("LOS ANGELES"), std::string::npos);
}

TEST_F(Tax007, GoldenListingWithoutBoxes) {
  // With boxes turned off the counts go into the listing, between the records and the closing
  // counts, and without the sentence that points to the listing.
  write_ini("DISPLAYMSGBOX=NO\n");
  ASSERT_EQ(apply(kGolden), 1u) << listing();
  EXPECT_EQ(listing(), golden_listing() + counts(3, 1, 1, 0, 1, 0, 0, "") + kGoldenEnd);
  EXPECT_TRUE(window_->boxes().empty());
}

// The marker line under a refused record, trimmed, for the listing columns given.
std::string marker(const std::vector<std::pair<std::size_t, std::size_t>>& columns) {
  std::string line(124, ' ');
  for (const auto& [column, width] : columns) line.replace(column, width, width, '*');
  // The trailing blanks are cut so that the result compares with a trimmed listing line. With no
  // columns find_last_not_of gives npos, and adding 1 wraps it to 0, which leaves an empty string.
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

TEST_F(Tax007, FieldChecksAndTheirMarkerColumns) {
  write_ini("DISPLAYMSGBOX=NO\n");
  struct Case {
    const char* name;
    Line record;
    std::vector<std::pair<std::size_t, std::size_t>> marked;  // none: the record is good
  };
  const Line state = transaction('C', "00100", "05", '1');
  // Line(state) makes a copy, so each case breaks a fresh good record. The marked columns are
  // those of the listing, not of the record: the rate at record column 23 is marked at 32. A
  // maximum date without its code, or the reverse, marks both fields, while a malformed date
  // beside a code marks only the date. State letters are refused here although a card accepts
  // them.
  const Case cases[] = {
      {"good change", state, {}},
      {"good change without a date", Line(state).at(28, "      "), {}},
      {"good maximums", Line(state).at(60, "240101").at(66, "03"), {}},
      {"transaction code", Line(state).at(0, "X"), {{1, 1}}},
      {"product code", Line(state).at(1, "     "), {{4, 5}}},
      {"state 00", Line(state).at(6, "00"), {{10, 2}}},
      {"state letters", Line(state).at(6, "CA"), {{10, 2}}},
      {"record type", Line(state).at(8, "4"), {{13, 1}}},
      {"state key", Line(state).at(9, "X"), {{17, 14}}},
      {"county key", transaction('C', "00100", "05", '2', "   ").at(12, "X"), {{28, 3}}},
      {"local key", transaction('C', "00100", "05", '3', ""), {{17, 14}}},
      {"rate", Line(state).at(23, "0700 "), {{32, 5}}},
      {"add without a date", transaction('A', "00200", "05", '1').at(28, "      "), {{38, 6}}},
      {"replace without a date", Line(state).at(0, "R").at(28, "      "), {{38, 6}}},
      {"date", Line(state).at(28, "24010A"), {{38, 6}}},
      {"maximum tax", Line(state).at(34, "00A0000"), {{45, 7}}},
      {"maximum taxable", Line(state).at(41, "        1"), {{53, 9}}},
      {"maximum rate 2", Line(state).at(55, "-0001"), {{69, 5}}},
      {"maximum date without code", Line(state).at(60, "240101"), {{75, 6}, {84, 2}}},
      {"code without maximum date", Line(state).at(66, "03"), {{75, 6}, {84, 2}}},
      {"maximum date", Line(state).at(60, "2401  ").at(66, "03"), {{75, 6}}},
      {"description", Line(state).at(68, "            "), {{91, 12}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The good cases alter the product files, so each case begins with a new load.
    load();
    const std::string before = products();
    // No hash record is sent, which leaves the field checks as the only reason for a refusal.
    const std::uint32_t result = apply({c.record}, false);
    const std::string text = listing();
    if (c.marked.empty()) {
      EXPECT_EQ(result, 1u) << text;
      continue;
    }
    EXPECT_EQ(result, 0u);
    const std::size_t line = text.find(kInError);
    ASSERT_NE(line, std::string::npos) << text;
    // The first blank line after the title ends the page header, and the refused record is the
    // line behind it. The line after that record holds the asterisks.
    const std::size_t record_end = text.find('\n', text.find("\n\n", line) + 2);
    const std::size_t marks_end = text.find('\n', record_end + 1);
    std::string marks = text.substr(record_end + 1, marks_end - record_end - 1);
    marks.erase(marks.find_last_not_of(' ') + 1);
    EXPECT_EQ(marks, marker(c.marked)) << text;
    EXPECT_EQ(text.substr(text.size() - kAbort.size()), kAbort);
    // Compared through EXPECT_TRUE, so a failure does not print the binary contents of the files.
    EXPECT_TRUE(products() == before);
    EXPECT_FALSE(work_file_left());
  }
}

TEST_F(Tax007, CodesAgainstPresentAndMissingRecords) {
  write_ini("DISPLAYMSGBOX=NO\n");
  struct Case {
    Line record;
    std::uint32_t result;
    const char* message;  // null: applied
    std::size_t counties;  // afterwards
  };
  // Only county 037 is on file. An add needs a missing record, while change, replace and delete
  // need a present one. A transaction that does not fit is ignored and makes the result 2, and the
  // number of county records stays at 1.
  const Case cases[] = {
      {transaction('A', "00100", "05", '2', "037"), 2, "RECORD ALREADY ON FILE: Update record ignored", 1},
      {transaction('A', "00100", "05", '2', "059"), 1, nullptr, 2},
      {transaction('C', "00100", "05", '2', "059"), 2, "RECORD NOT ON FILE: Update record ignored", 1},
      {transaction('C', "00100", "05", '2', "037"), 1, nullptr, 1},
      {transaction('R', "00100", "05", '2', "059"), 2, "RECORD NOT ON FILE: Update record ignored", 1},
      {transaction('R', "00100", "05", '2', "037"), 1, nullptr, 1},
      {transaction('D', "00100", "05", '2', "059"), 2, "RECORD NOT ON FILE: Update record ignored", 1},
      {transaction('D', "00100", "05", '2', "037"), 1, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.str().substr(0, 12));
    load();
    EXPECT_EQ(apply({c.record}), c.result);
    const std::string text = listing();
    if (c.message != nullptr) {
      EXPECT_NE(text.find(" **\n " + std::string(c.message) + "\n"), std::string::npos) << text;
      EXPECT_NE(text.find("NUMBER OF RECORDS IN ERROR  0001\nError Encountered Partial Success\n"), std::string::npos);
    }
    EXPECT_EQ(records_of<taxdata::ProdCnPF>("prdcnpf").size(), c.counties);
  }
}

TEST_F(Tax007, WhatAChangeAndAReplaceKeep) {
  // The loaded state record: rate 6.25 % (prior 6 %) from 2020, maximum tax 123.45 (prior 1.00),
  // codes "01" and "02".
  const Line change = transaction('C', "00100", "05", '1').at(60, "240101").at(66, "09").at(34, "0000500");
  // The three updates that follow work on the same files without a load in between, so each
  // expectation builds on what the step before it stored.
  ASSERT_EQ(apply({change}), 1u);
  auto r = records_of<taxdata::ProdStPF>("prdstpf").at(0);
  EXPECT_FLOAT_EQ(r.current_rate, 0.07f);
  EXPECT_FLOAT_EQ(r.prior_rate, 0.0625f);
  EXPECT_DOUBLE_EQ(r.max_tax, 5.0);
  EXPECT_DOUBLE_EQ(r.prior_max_tax, 123.45);
  // The new code 09 is current, the former current code 01 has become the prior one, and the
  // loaded prior code 02 is gone.
  EXPECT_EQ(std::string(r.max_tax_code, 2) + std::string(r.prior_max_tax_code, 2), "0901");
  EXPECT_EQ(std::string(r.max_effective_date, 8), "20240101");

  // Without dates a change leaves the rate and the maximums; it still takes the description.
  ASSERT_EQ(apply({transaction('C', "00100", "05", '1').at(28, "      ").at(23, "09999").at(68, "CANDY")}), 1u);
  r = records_of<taxdata::ProdStPF>("prdstpf").at(0);
  EXPECT_FLOAT_EQ(r.current_rate, 0.07f);
  // The transaction carries zeros in its maximum fields, but without a maximum date they are not
  // taken.
  EXPECT_DOUBLE_EQ(r.max_tax, 5.0);
  EXPECT_EQ(std::string(r.description, 5), "CANDY");

  // A replace changes only the current values; a year of 51 is in the 1900s for the update.
  ASSERT_EQ(apply({transaction('R', "00100", "05", '1').at(28, "510101").at(23, "01000").at(80, "YNNEEEE")}), 1u);
  r = records_of<taxdata::ProdStPF>("prdstpf").at(0);
  EXPECT_FLOAT_EQ(r.current_rate, 0.01f);
  // Unlike a change, a replace does not move the old current value here: the rate was 7 percent
  // before it, and the prior rate is still 6.25.
  EXPECT_FLOAT_EQ(r.prior_rate, 0.0625f);
  // The replace takes the zero maximum and the blank code even though it has no maximum date. The
  // stored maximum date stays as it was.
  EXPECT_DOUBLE_EQ(r.max_tax, 0.0);
  EXPECT_DOUBLE_EQ(r.prior_max_tax, 123.45);
  EXPECT_EQ(std::string(r.max_tax_code, 2), "  ");
  EXPECT_EQ(std::string(r.effective_date, 8), "19510101");
  EXPECT_EQ(std::string(r.max_effective_date, 8), "20240101");
  EXPECT_EQ(r.max_record, 1);
  EXPECT_EQ(r.county_records, 0);
  EXPECT_EQ(r.state_taxability, 'E');

  // An add takes the update's own century rule for its dates: 51 is 2051.
  ASSERT_EQ(apply({transaction('A', "00200", "05", '1').at(28, "510101")}), 1u);
  EXPECT_EQ(std::string(records_of<taxdata::ProdStPF>("prdstpf").at(1).effective_date, 8), "20510101");
}

TEST_F(Tax007, HashTotals) {
  write_ini("DISPLAYMSGBOX=NO\n");
  const std::vector<Line> records = {transaction('C', "00100", "05", '1')};
  const std::string before = products();
  // The hash record is altered in two fields, the rate total by 1 and the maximum taxable total by
  // 12, so exactly these two must be marked. The asterisks start at listing column 32 and, after 5
  // + 16 more, at 53.
  put("produpdt", Line(101).at(0, "TAX007").str() + "\n" + records[0].str() + "\n" +
                      hash_of(records).at(23, "07001").at(41, "000000012").str() + "\n");
  window_ = std::make_unique<platform::RecordingWindow>();
  EXPECT_EQ(qltinstl::run_tax007(window_.get()), 0u);
  const std::string text = listing();
  EXPECT_NE(text.find("\n" + std::string(32, ' ') + "*****" + std::string(16, ' ') + "*********"),
            std::string::npos)
      << text;
  // The sentence with its newline is 27 characters long, so this compares the very end of the
  // listing.
  EXPECT_EQ(text.substr(text.size() - 27), "HASH TOTALS DO NOT BALANCE\n");
  EXPECT_TRUE(products() == before);

  // The state total keeps two digits: 1 + 50 + 50 is 01.
  put("prodseq", prodseq("00100", '1', "", "NNNTTTT").at(6, "01").str() + "\n" +
                     prodseq("00100", '1', "", "NNNTTTT").at(6, "50").str() + "\n");
  platform::RecordingWindow loader;
  ASSERT_EQ(qltinstl::run_tax006(&loader), 1u);
  const std::vector<Line> three = {transaction('C', "00100", "01", '1'), transaction('C', "00100", "50", '1'),
                                   transaction('D', "00100", "50", '1').at(1, "00300")};
  // Checks the helper first: if hash_of did not reduce the total, the balance below would prove
  // nothing about the job.
  ASSERT_EQ(hash_of(three).str().substr(6, 2), "01");
  // The result is 2 and not 0: the totals balance and the update goes ahead, but product 00300 was
  // not loaded and its delete finds no record.
  EXPECT_EQ(apply(three), 2u);
  EXPECT_NE(listing().find("HASH TOTALS BALANCE\n"), std::string::npos);
}

TEST_F(Tax007, DuplicatesAndRecordsAfterTheHashTotals) {
  write_ini("DISPLAYMSGBOX=NO\n");
  // Both change the same record and differ only in the rate, so the stored rate tells which one
  // was applied. The hash record sums both of them, but not the delete that comes after it.
  const std::vector<Line> summed = {transaction('C', "00100", "05", '1').at(23, "01111"),
                                    transaction('C', "00100", "05", '1').at(23, "02222")};
  put("produpdt", Line(101).at(0, "TAX007").str() + "\n" + summed[0].str() + "\n" + summed[1].str() + "\n" +
                      hash_of(summed).str() + "\n" + transaction('D', "00100", "05", '1').str() + "\n");
  window_ = std::make_unique<platform::RecordingWindow>();
  EXPECT_EQ(qltinstl::run_tax007(window_.get()), 2u);
  const std::string text = listing();
  EXPECT_NE(text.find(" **\n DUPLICATE TRANSACTION: Update record ignored.\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" **\n Record ignored. Hash total record already found.\n"), std::string::npos);
  // Three records are counted: the applied change, the duplicate and the late delete. The last two
  // are ignored, one counted as skipped and the other as an error, and no delete is counted.
  EXPECT_NE(text.find(counts(3, 0, 1, 0, 0, 1, 1, "")), std::string::npos) << text;
  const auto states = records_of<taxdata::ProdStPF>("prdstpf");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_FLOAT_EQ(states[0].current_rate, 0.01111f);
}

TEST_F(Tax007, CardAndFirstRecord) {
  write_ini("DISPLAYMSGBOX=NO\n");
  put("parm007", Line(166).at(0, "TAX006ALL").str() + "\n");
  // apply creates the window that the two later runs in this test use again.
  EXPECT_EQ(apply({transaction('C', "00100", "05", '1')}), 0u);
  EXPECT_EQ(listing(), "TAX007 - Incorrect ParmID in parameter file - Correct and Rerun\n");

  put("parm007", Line(166).at(0, "TAX007ALL").str() + "\n");
  put("produpdt", "");
  EXPECT_EQ(qltinstl::run_tax007(window_.get()), 0u);
  EXPECT_EQ(listing(), "TAX007 - No records found in PRODUPDT\n");
  // A produpdt file must open with the job's own name, so the name of the other job is refused.
  put("produpdt", "TAX006\n");
  EXPECT_EQ(qltinstl::run_tax007(window_.get()), 0u);
  EXPECT_EQ(listing(), "TAX007 - Invalid first record in PRODUPDT\n");
}

TEST_F(Tax007, CardSelectsProductsAndStates) {
  // Blanks replace ALL, so the single product at column 10 and the state at column 40 take effect.
  // The second transaction fails on its product, the third on its state.
  put("parm007", Line(166).at(0, "TAX007   ").at(10, "00100").at(40, "05").str() + "\n");
  ASSERT_EQ(apply({transaction('C', "00100", "05", '1'), transaction('A', "00200", "05", '1'),
                   transaction('A', "00100", "06", '1')}),
            1u);
  // Both are counted as skipped and not as errors, so the result above is 1 and not 2.
  EXPECT_EQ(box_texts().at(0), counts(3, 0, 1, 0, 0, 2, 0, "See File TAX007.OUT for Full Update Information."));
  EXPECT_EQ(records_of<taxdata::ProdStPF>("prdstpf").size(), 1u);
}

// produpdt that cannot be read to its end: the job ends with 0 and nothing is updated.
TEST_F(Tax007, FailedReadStopsBeforeTheUpdate) {
  const std::string before = products();
  const std::vector<Line> records = {transaction('C', "00100", "05", '1')};
  std::string text = Line(101).at(0, "TAX007").str() + "\n" + records[0].str() + "\n" + hash_of(records).str() + "\n";
  put("produpdt", text);
  platform::OsOverride restore;
  // Static, so that the replacement function below can use the counter without capturing it.
  static int reads;
  reads = 0;
  platform::os().read = [](int fd, void* buf, std::size_t n) -> ssize_t {
    char link[64], target[512] = {};
    // The function receives only a descriptor, so the file is recognised by the path behind its
    // entry in /proc/self/fd. readlink adds no terminating null, hence the string built from the
    // returned length.
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, target, sizeof target - 1);
    // The counter is evaluated last, so reads of other files do not advance it. The first read of
    // produpdt succeeds and the later ones fail with EIO, which puts the failure in the middle of
    // the input.
    if (length > 0 && std::string(target, static_cast<std::size_t>(length)).find("produpdt") != std::string::npos &&
        reads++ > 0) {
      errno = EIO;
      return -1;
    }
    return ::read(fd, buf, n);
  };
  window_ = std::make_unique<platform::RecordingWindow>();
  EXPECT_EQ(qltinstl::run_tax007(window_.get()), 0u);
  ASSERT_EQ(window_->boxes().size(), 1u);
  EXPECT_NE(window_->boxes()[0].text.find("produpdt"), std::string::npos) << window_->boxes()[0].text;
  EXPECT_TRUE(products() == before);
}

TEST_F(Tax007, PagesOfRefusedRecords) {
  write_ini("DISPLAYMSGBOX=NO\n");
  std::vector<Line> records;
  for (int i = 0; i < 40; ++i) records.push_back(transaction('X', "00100", "05", '1'));
  EXPECT_EQ(apply(records, false), 0u);
  const std::string text = listing();
  std::vector<std::string> pages;
  // The search starts at 1 because the listing opens with a form feed, which the last check
  // confirms. Each later form feed ends a page, and the end of the text ends the last one.
  for (std::size_t at = 1, next; at <= text.size(); at = next + 1) {
    next = text.find('\f', at);
    if (next == std::string::npos) next = text.size();
    pages.push_back(text.substr(at, next - at));
  }
  // A header of 7 lines, then entries of two lines and a blank one while the page has room: 16
  // entries fill a page to its 54 lines, the last one without its blank line.
  ASSERT_EQ(pages.size(), 3u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    int lines = 0;
    for (char c : pages[i]) lines += c == '\n';
    // Forty entries fill two pages with 16 each and leave 8 for the third, so only the first two
    // have the full length.
    if (i < 2) {
      EXPECT_EQ(lines, 54) << i;
    }
    EXPECT_NE(pages[i].find(kInError), std::string::npos);
  }
  EXPECT_EQ(text.find("\f"), 0u);
}

// Killed at any moment, TAX007 leaves the product files as they were before it or as it finished
// them, never in between: the files it holds alone take its changes at their close. Run again
// over files it left as they were, it gives the files of one run that was never interrupted, with
// no journal behind.
TEST_F(Tax007, KilledAndRunAgainGivesTheFilesOfOneRun) {
  constexpr int kProducts = 3000;
  auto code = [](int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%05d", n);
    return std::string(text);
  };
  std::string load_lines;
  std::vector<Line> changes;
  // Every product has its own state record with no county or city flag, so no further records are
  // needed, and each gets exactly one change.
  for (int n = 0; n < kProducts; ++n) {
    load_lines += prodseq(code(n), '1', "", "NNNTTTT").str() + "\n";
    changes.push_back(transaction('C', code(n), "05", '1'));
  }
  put("prodseq", load_lines);
  put("parm006", Line(166).at(0, "TAX006ALL").str() + "\n");
  platform::RecordingWindow loader;
  ASSERT_EQ(qltinstl::run_tax006(&loader), 1u);
  const std::filesystem::path pristine = root_ / "pristine";
  std::filesystem::create_directories(pristine);
  // Copied before the first update, so that each round can start from the same loaded files.
  for (const auto& entry : std::filesystem::directory_iterator(out_dir())) std::filesystem::copy(entry.path(), pristine);
  auto restore = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(pristine)) {
      std::filesystem::copy(entry.path(), out_dir() / entry.path().filename(),
                            std::filesystem::copy_options::overwrite_existing);
    }
  };
  auto product_records = [&] {
    std::vector<std::string> all;
    for (const char* f : {"prdstpf", "prdcnpf", "prdlopf"}) {
      // The file name goes in front of each record, so a record that turned up in the wrong file
      // would make the lists differ.
      for (std::string& r : keyed_records((out_dir() / f).string())) all.push_back(f + (":" + r));
    }
    return all;
  };
  auto journals_left = [&] {
    int n = 0;
    for (const auto& dir : {out_dir(), root_ / "temp"}) {
      for (const auto& entry : std::filesystem::directory_iterator(dir)) n += entry.path().string().back() == 'j';
    }
    return n;
  };

  const std::vector<std::string> before = product_records();
  auto began = std::chrono::steady_clock::now();
  // This undisturbed run supplies both the expected records and the time span from which the
  // moments of the kills are drawn. It also leaves produpdt in place for the child processes.
  ASSERT_EQ(apply(changes), 1u);
  const auto one_run = std::chrono::steady_clock::now() - began;
  const std::vector<std::string> expected = product_records();
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kProducts));
  EXPECT_EQ(journals_left(), 0);

  // Seeded with the time, so each execution of the test kills at other moments. A failure may not
  // appear again at the next attempt.
  std::mt19937 random(static_cast<unsigned>(std::time(nullptr)));
  // The added 1 keeps the divisor of the remainder below from being zero.
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(one_run).count() + 1;
  // The loop variable hides the system function of the same name, which is why the call below is
  // written with leading colons.
  for (int kill = 0; kill < 8; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    restore();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::RecordingWindow window;
      qltinstl::run_tax007(&window);
      // Ends the child without running exit handlers or destructors that belong to the test
      // process it was copied from.
      _exit(0);
    }
    // The delay is shorter than the measured run, but the child may still have finished already.
    // That does no harm: its process number stays reserved until waitpid collects it, so the
    // signal cannot reach another process.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % span));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::vector<std::string> left = product_records();
    ASSERT_TRUE(left == before || left == expected) << "a killed run left part of its changes";
    // The job is run again only if the kill left the old files. A second run over finished ones
    // would move the new 7 percent into the prior rate, where one run leaves 6.25, and the records
    // would rightly differ.
    if (left == before) {
      ASSERT_EQ(apply(changes), 1u) << (window_->boxes().empty() ? "" : window_->boxes().back().text);
      EXPECT_TRUE(product_records() == expected) << "the rerun's records differ from one run's";
      EXPECT_EQ(journals_left(), 0);
    }
  }
}

}  // namespace
}  // namespace jobtests
