// TAX030, the audit summary report: the card checks, the selection of audit lines into tmpdb030
// and its key order, the break levels and their totals, the pages and the summary by state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "amount_text.h"
#include "audit_lines.h"
#include "job_test_env.h"
#include "tax030_golden.h"
#include "report_jobs.h"
#include "tax030_card.h"
#include "tax030_lists.h"
#include "tax030_temp.h"

namespace jobtests {
namespace {

// Builds an audit file and a parameter card for TAX030, runs the report and checks the listing,
// the message boxes and the removal of its temporary files. Card030 lays out the card, sale()
// makes an audit line that the tests vary, and run() writes both and starts the job. Expected
// lines are put together column by column with the helpers of tax030_golden.h, so a failure shows
// the exact layout. Two tests go below the job: one calls the amount formatter, the other builds
// and walks the temporary file by its key.
constexpr const char* kStates = "05CACALIFORNIA\n06COCOLORADO\n52QCQUEBEC\n";

// The defaults give the plainest valid card: a detail report with no dates, no division breaks,
// exact amounts and no company or state selection. A test changes only the fields it is about.
struct Card030 {
  char compressed = ' ', date_type = ' ', division = ' ', detail = 'D', dollars = ' ', cust_loc = ' ';
  std::string from = "", to = "", types = "", company = "", states = "";

  // Fields stand at fixed columns, so the gaps set their room: the dates have 8 columns each,
  // types 5, company 20, and the states take the rest from column 53 to 184. A longer value would
  // run into the next field.
  std::string str() const {
    return Line(184)
        .at(0, "TAX030").at(6, std::string(1, compressed)).at(7, from).at(15, to).at(23, std::string(1, date_type))
        .at(24, std::string(1, division)).at(25, std::string(1, detail)).at(26, std::string(1, dollars))
        .at(27, std::string(1, cust_loc)).at(28, types).at(33, company).at(53, states)
        .str() + "\n";
  }
};

// Amounts are in cents: 10000 prints as 100.00 and 725 as 7.25. The tax is entered at index 1, the
// state level, where the "S" of the tax type belongs as well. The three dates differ but all lie
// in March 2024, so a test can move one of them out of range without touching the others.
AuditLine sale(const std::string& invoice, const std::string& state, const std::string& county,
               const std::string& city, long long taxable, long long state_tax) {
  AuditLine l;
  l.set(&TaxAuditRec::company_id, "ACME").set(&TaxAuditRec::division, "EAST")
      .set(&TaxAuditRec::invoice_number, invoice).set(&TaxAuditRec::invoice_line, "00001")
      .set(&TaxAuditRec::invoice_date, "20240301").set(&TaxAuditRec::state_number, state)
      .set(&TaxAuditRec::county_name, county).set(&TaxAuditRec::city_name, city)
      .set(&TaxAuditRec::processing_date, "20240305").set(&TaxAuditRec::fiscal_date, "20240331")
      .set(&TaxAuditRec::customer_number, "CUST1").set(&TaxAuditRec::business_location, "LOC1")
      .set(&TaxAuditRec::user_product_code, "P0001").set(&TaxAuditRec::return_code, "00");
  l.rec().tax_type[1] = 'S';
  l.taxable(1, taxable).tax(1, state_tax);
  return l;
}

class Tax030Test : public JobTest {
 protected:
  // Rewrites the card, the state list and the audit file on each call, so cases in a loop do not
  // see each other's input. The window is not renewed, which is why boxes() has to skip older
  // entries. Tests that need another state list, or a missing file, write their files themselves.
  std::uint32_t run(const Card030& card, const std::vector<AuditLine>& lines) {
    put("parm030", card.str());
    put("taxstapd", kStates);
    write_audit_file(out_dir(), lines);
    return qltreprt::run_tax030(&window_);
  }
  std::string listing() const { return read_file(work_dir() / "tax030.out"); }
  // Returns the boxes from since_ on. A looping test sets since_ to the current number of boxes
  // before it runs a case, so index 0 is that case's first message.
  std::vector<std::string> boxes() const {
    std::vector<std::string> texts;
    const auto all = window_.boxes();
    for (std::size_t i = since_; i < all.size(); ++i) texts.push_back(all[i].text);
    return texts;
  }
  std::size_t since_ = 0;  // boxes before this one belong to an earlier case
  qltreprt::Tax030Card card_;
};


TEST_F(Tax030Test, GoldenDetailReportOfOneState) {
  ASSERT_EQ(run(Card030{}, {sale("INV1", "05", "ORANGE", "IRVINE", 10000, 725),
                            sale("INV2", "05", "ORANGE", "IRVINE", 5000, 363)}),
            1u);
  const std::string blank13(13, ' '), blank11(11, ' ');
  // The tax text is 11 wide and the total column 13. With "      7.25 ", substr(6) is "7.25 ", and
  // 8 blanks before it make 13. This fits taxes with one digit before the point, and works because
  // the state tax is the line's only tax.
  const auto detail = [&](const std::string& inv, const std::string& taxable, const std::string& tax) {
    return amounts(Line(132).at(0, "CUST1").at(16, inv).at(28, "03012024"), blank13, taxable, tax, blank11, blank11,
                   blank11, "        " + tax.substr(6))
        .at(128, "S").at(130, "00").str() + "\n";
  };
  // Both sales share the city, county and state, so the three total lines carry the same sums:
  // 100.00 + 50.00 taxable and 7.25 + 3.63 = 10.88 tax.
  const auto total = [&](const std::string& label) {
    return amounts(Line(132).at(0, label), blank13, "      150.00 ", "     10.88 ", blank11, blank11, blank11,
                   "       10.88 ").str() + "\n\n";
  };
  // The summary has its own columns, with gross at 16 and taxable at 58. They are equal here
  // because there is neither a credit nor an exempt amount.
  const auto summary = [&](const std::string& label) {
    return Line(132).at(0, label).at(16, "      150.00 ").at(58, "      150.00 ").at(72, "     10.88 ")
        .at(120, "      10.88 ").str() + "\n";
  };
  // Three pages are expected: the settings with the state list, the detail with its totals, and
  // the summary by state. The state list shows the whole of taxstapd, two to a row, not just the
  // state that has sales.
  const std::string want =
      header030(1, "Detail Report") +
      Line(128).at(0, "No Division Breaks").at(32, "Print Exact Amounts").at(64, "Blank lines around totals")
          .at(96, "All States").str() + "\n" + Line(32).at(0, "All Companies").str() + "\n\n" +
      Line(132).at(0, "States:").at(52, "No Divisions.").at(96, "No Reasons.").str() + "\n" +
      std::string(50, '-') + "  " + std::string(42, '-') + "  " + std::string(30, '-') + "\n" +
      Line(132).at(0, "05").at(3, "CALIFORNIA").at(26, "06").at(29, "COLORADO").str() + "\n" +
      Line(132).at(0, "52").at(3, "QUEBEC").str() + "\n" +
      header030(2, "Detail Report") + "STATE: " + Line(26).at(0, "CALIFORNIA").str() + "\n\n" + kDetailHeads +
      detail("INV1", "      100.00 ", "      7.25 ") + detail("INV2", "       50.00 ", "      3.63 ") + "\n" +
      total(" * LOCAL TOTAL:   IRVINE") + total("** COUNTY TOTAL:  ORANGE") + total("STATE TOTAL: CALIFORNIA") +
      header030(3, "Detail Report") + kSummaryHeads + summary("CALIFORNIA") +
      "-------------- ------------- ------------- ------------- ------------- ----------- ----------- ----------- ----------- ------------\n" +
      summary("Report Total");
  EXPECT_EQ(listing(), want);
  EXPECT_EQ(boxes(), std::vector<std::string>{
                         "Done Generating Tax030 R3.1-9805-1 Report.\nSee File TAX030.OUT for Full Report Information."});
  // The temporary file's data and index parts and the summary work file have to be gone after a
  // good run.
  EXPECT_FALSE(std::filesystem::exists(root_ / "temp" / "tmpdb030.dt"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "temp" / "tmpdb030.nx"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "temp" / "summary.030"));
  EXPECT_FALSE(window_.busy());
}

struct CardCase {
  const char* name;
  Card030 card;
  const char* message;
};

TEST_F(Tax030Test, CardChecks) {
  // Starts from the valid default card and applies one change, so each case trips only the check
  // it is named for. The parameter is auto because each case passes a lambda of a different type.
  const auto with = [](auto change) {
    Card030 c;
    change(c);
    return c;
  };
  // Dates need a type, and a type needs readable dates in order: month 13 is a bad date, and March
  // 2 to March 1 is a reversed range. The Y options take no 'N'; a blank means no. States are two
  // characters each, so "05C" has an odd length. Detail level C does not go together with the
  // location summary.
  const CardCase cases[] = {
      {"date type", with([](Card030& c) { c.date_type = 'X'; }), "ERROR: Unrecognized Date Type parameter."},
      {"bad date", with([](Card030& c) { c.date_type = 'T'; c.from = "20241301"; c.to = "20241231"; }),
       "ERROR: Bad date parameter format."},
      {"from after to", with([](Card030& c) { c.date_type = 'T'; c.from = "20240302"; c.to = "20240301"; }),
       "ERROR: From Date later than To Date parameter."},
      {"dates without type", with([](Card030& c) { c.from = "20240301"; }), "ERROR: Missing Date Type parameter."},
      {"division", with([](Card030& c) { c.division = 'N'; }), "ERROR: Unrecognized Division Summary parameter."},
      {"detail", with([](Card030& c) { c.detail = 'X'; }), "ERROR: Unrecognized Detail Level parameter."},
      {"dollars", with([](Card030& c) { c.dollars = 'N'; }), "ERROR: Unrecognized Dollar Amount parameter."},
      {"compressed", with([](Card030& c) { c.compressed = 'N'; }), "ERROR: Unrecognized Compressed Print parameter."},
      {"odd states", with([](Card030& c) { c.states = "05C"; }), "ERROR: Selected States parameter length odd."},
      {"customer or location", with([](Card030& c) { c.cust_loc = 'X'; }),
       "ERROR: Unrecognized Customer or Location parameter."},
      {"city with location", with([](Card030& c) { c.detail = 'C'; c.cust_loc = 'L'; }),
       "ERROR: City with Customer and/or Location Summary combination is not allowed in the parameter file."},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    since_ = window_.boxes().size();
    // The audit file is valid in each case, so the 0 can come only from the card. Three boxes
    // follow in a fixed order: the reason, the failed initialization and the failed report.
    EXPECT_EQ(run(c.card, {sale("INV1", "05", "ORANGE", "IRVINE", 100, 7)}), 0u);
    EXPECT_EQ(boxes(), (std::vector<std::string>{c.message, "ERROR:Initialization Failed. Unable to produce report.\n",
                                                 "Error While Generating Tax030 Report.\n"}));
  }
}

TEST_F(Tax030Test, AMissingCardShowsTheLastError) {
  // run() would write the card, so the other two files are set up by hand here. The first box has
  // to name the missing file.
  put("taxstapd", kStates);
  write_audit_file(out_dir(), {sale("INV1", "05", "ORANGE", "IRVINE", 100, 7)});
  EXPECT_EQ(qltreprt::run_tax030(&window_), 0u);
  ASSERT_EQ(boxes().size(), 3u);
  EXPECT_NE(boxes()[0].find("parm030"), std::string::npos) << boxes()[0];
}

TEST_F(Tax030Test, AMissingAuditFileFailsTheBuild) {
  put("parm030", Card030{}.str());
  put("taxstapd", kStates);
  // The card is valid this time and the audit file is absent. Only the start of the message is
  // compared, since more text follows it.
  EXPECT_EQ(qltreprt::run_tax030(&window_), 0u);
  ASSERT_EQ(boxes().size(), 3u);
  EXPECT_EQ(boxes()[0].rfind("ERROR: Unable to open permanent audit file.\n\n", 0), 0u) << boxes()[0];
}

// "O" and "P": both dates not after the to date and at least one not before the from date.
TEST_F(Tax030Test, TheCombinedDateRules) {
  struct Case {
    char type;
    const char* transaction;
    const char* other;
    bool selected;
  };
  // The range is March 1 to 31. "O" pairs the processing date with the invoice date, "P" with the
  // fiscal date. March 5 with February 20 passes, as one date reaches the range and neither is
  // past its end; February 20 twice fails, and so does March 5 with April 5. "T" looks at the
  // processing date alone and "I" at the invoice date alone, so the other date is ignored in the
  // last two cases.
  const Case cases[] = {
      {'O', "20240305", "20240220", true},  {'O', "20240220", "20240220", false}, {'O', "20240305", "20240405", false},
      {'P', "20240220", "20240310", true},  {'P', "20240405", "20240310", false}, {'T', "20240305", "20240101", true},
      {'I', "20240305", "20240101", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type) + c.transaction + " " + c.other);
    since_ = window_.boxes().size();
    Card030 card;
    card.date_type = c.type;
    card.from = "20240301";
    card.to = "20240331";
    AuditLine line = sale("INV1", "05", "ORANGE", "IRVINE", 100, 7);
    line.set(&TaxAuditRec::processing_date, c.transaction);
    // The second date goes into the field that the type pairs with the processing date. Both
    // member pointers must have the same type for the conditional to compile, so the two fields
    // need the same length.
    line.set(c.type == 'P' ? &TaxAuditRec::fiscal_date : &TaxAuditRec::invoice_date, c.other);
    const std::uint32_t result = run(card, {line});
    if (c.selected) {
      EXPECT_EQ(result, 1u);
    } else {
      EXPECT_EQ(result, 0u);
      // When no line is selected the report fails instead of printing an empty listing.
      EXPECT_EQ(boxes()[0], "ERROR: No records in temporary database.");
    }
  }
}

TEST_F(Tax030Test, AmountColumns) {
  // The last column of the width is kept for the sign, a blank or a trailing minus, and zero
  // prints as blanks. Halves round away from zero on both sides: 12.5 gives 13 and -12.5 gives
  // 13-. In a width of 13 the number itself has 12 places, so 999999999.99 just fits while
  // 1000000000.00 needs 13 and prints as ">". In whole dollars the limit is twelve nines.
  EXPECT_EQ(qltreprt::amount_column(0, 13, false), std::string(13, ' '));
  EXPECT_EQ(qltreprt::amount_column(12.5, 11, true), "        13 ");
  EXPECT_EQ(qltreprt::amount_column(-12.5, 11, true), "        13-");
  EXPECT_EQ(qltreprt::amount_column(0.125, 11, false), "      0.13 ");
  EXPECT_EQ(qltreprt::amount_column(999999999.99, 13, false), "999999999.99 ");
  EXPECT_EQ(qltreprt::amount_column(1000000000.0, 13, false), ">>>>>>>>>>>> ");
  EXPECT_EQ(qltreprt::amount_column(1e12, 13, true), ">>>>>>>>>>>> ");
  EXPECT_EQ(qltreprt::amount_column(999999999999.0, 13, true), "999999999999 ");
}

// Splits at line ends without keeping them. A text that ends with a line end gives no extra empty
// row, and a last line without one is still returned.
std::vector<std::string> rows_of(const std::string& text) {
  std::vector<std::string> rows;
  for (std::size_t at = 0, next; at < text.size(); at = next + 1) {
    next = text.find('\n', at);
    if (next == std::string::npos) next = text.size();
    rows.push_back(text.substr(at, next - at));
  }
  return rows;
}

std::string trimmed(std::string s) {
  // For a string of blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
  // string is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Takes the line by value, so the caller's own line, such as the credit below, keeps its division.
AuditLine in_division(const std::string& division, AuditLine l) {
  l.set(&TaxAuditRec::division, division);
  return l;
}

// Two divisions, two states, several counties and cities, invoice totals: every break level in
// key order, the invoice counts, the credit's sums and the summary by division and state.
TEST_F(Tax030Test, EveryBreakLevel) {
  // Only EAST has a name on file. WEST is therefore expected to print as "Unknown" rather than
  // stop the report.
  put("taxdivpd", "EAST                EASTERN REGION\n");
  AuditLine credit = sale("INV3", "05", "KERN", "BAKERSFIELD", 1000, 73);
  credit.set(&TaxAuditRec::credit_flag, 'C');
  Card030 card;
  card.division = 'Y';
  card.detail = 'I';
  // The lines are handed over out of key order, and INV1 comes in two parts with others between
  // them. It still has to give a single invoice total, and California in EAST counts three
  // invoices, not four lines.
  ASSERT_EQ(run(card, {in_division("WEST", sale("INV5", "05", "ORANGE", "IRVINE", 3000, 218)),
                       in_division("EAST", sale("INV1", "05", "ORANGE", "IRVINE", 10000, 725)),
                       in_division("EAST", sale("INV2", "05", "ORANGE", "TUSTIN", 2000, 145)),
                       in_division("EAST", sale("INV4", "06", "DENVER", "DENVER", 4000, 116)),
                       in_division("EAST", credit),
                       in_division("EAST", sale("INV1", "05", "ORANGE", "IRVINE", 5000, 363))}),
            1u);
  std::vector<std::string> seen;
  // Keeps only the rows that mark a break or a sum and cuts them to 30 columns. For an invoice
  // total that includes the first two digits of the date, hence the "03" in the expected rows. The
  // blanks after names such as "EAST" keep longer words from matching.
  for (const std::string& row : rows_of(listing())) {
    for (const char* lead : {"INVOICE TOTAL:", " * LOCAL", "** COUNTY", "STATE TOTAL", "Total number", "DIVISION",
                             "EAST  ", "WEST  ", "STATE: ", "CALIFORNIA  ", "COLORADO  ", "Report Total", "====="})
      if (row.rfind(lead, 0) == 0) seen.push_back(trimmed(row.substr(0, 30)));
  }
  // Gross amounts add up without the credit: 100 + 50 + 20 = 170.00 for California in EAST, plus
  // 40.00 for Colorado makes 210.00, and 30.00 from WEST makes the report total of 240.00. Kern
  // comes before Orange because counties follow the key.
  const std::vector<std::string> want = {
      "DIVISION: EAST", "STATE: CALIFORNIA",
      "INVOICE TOTAL:  INV3        03", " * LOCAL TOTAL:   BAKERSFIELD", "** COUNTY TOTAL:  KERN",
      "INVOICE TOTAL:  INV1        03", " * LOCAL TOTAL:   IRVINE",
      "INVOICE TOTAL:  INV2        03", " * LOCAL TOTAL:   TUSTIN", "** COUNTY TOTAL:  ORANGE",
      "STATE TOTAL: CALIFORNIA", "Total number of invoices: 3",
      "DIVISION: EAST", "STATE: COLORADO",
      "INVOICE TOTAL:  INV4        03", " * LOCAL TOTAL:   DENVER", "** COUNTY TOTAL:  DENVER",
      "STATE TOTAL: COLORADO", "Total number of invoices: 1", "DIVISION TOTAL:", "EAST",
      "DIVISION: WEST", "STATE: CALIFORNIA",
      "INVOICE TOTAL:  INV5        03", " * LOCAL TOTAL:   IRVINE", "** COUNTY TOTAL:  ORANGE",
      "STATE TOTAL: CALIFORNIA", "Total number of invoices: 1", "DIVISION TOTAL:", "WEST",
      "CALIFORNIA            170.00", "COLORADO               40.00", "==============================",
      "EAST                  210.00", "CALIFORNIA             30.00", "==============================",
      "WEST                   30.00", "Report Total          240.00"};
  EXPECT_EQ(seen, want);
  const std::string text = listing();
  EXPECT_NE(text.find("DIVISION: EAST                :EASTERN REGION      \n"), std::string::npos);
  EXPECT_NE(text.find("DIVISION: WEST                :Unknown\n"), std::string::npos);
  // The credit enters with negative amounts; its taxable amount is the credit sum.
  EXPECT_NE(text.find(amounts(Line(132).at(0, "INVOICE TOTAL:").at(16, "INV3").at(28, "03012024"), std::string(13, ' '),
                              "       10.00-", "      0.73-", std::string(11, ' '), std::string(11, ' '),
                              std::string(11, ' '), "        0.73-").str()),
            std::string::npos);
  // The credit of 10.00 has its own column and lowers the taxable amount to 160.00. Its tax is
  // taken off too: 7.25 + 3.63 + 1.45 - 0.73 = 11.60.
  const std::string east_california = Line(132).at(0, "CALIFORNIA").at(16, "      170.00 ").at(30, "       10.00 ")
                                          .at(58, "      160.00 ").at(72, "     11.60 ").at(120, "      11.60 ").str();
  EXPECT_NE(text.find(east_california + "\n"), std::string::npos);
  EXPECT_NE(text.find("S U M M A R Y   B Y   D I V I S I O N   B Y   S T A T E"), std::string::npos);
}

// A secondary county of another name splits the line: the second record carries only the transit
// tax under the secondary names. Police flags mark the names.
TEST_F(Tax030Test, TransitSplitAndPoliceNames) {
  AuditLine split = sale("INV1", "05", "ORANGE", "IRVINE", 10000, 725);
  split.set(&TaxAuditRec::sec_county_name, "ANAHEIM CO").set(&TaxAuditRec::sec_city_name, "ANAHEIM");
  // Indexes 5 and 6 together make the transit column: 0.50 + 0.25 = 0.75. Index 2 is the county
  // tax of 1.00, which stays with the line's own county, so the first record totals 7.25 + 1.00 =
  // 8.25.
  split.tax(5, 50).tax(6, 25).tax(2, 100);
  AuditLine same = sale("INV2", "05", "ORANGE", "IRVINE", 1000, 73);
  // The secondary county has the same name as the line's own, so nothing is split. The transit tax
  // of 0.10 + 0.05 stays on the line, and its total is 0.73 + 0.15 = 0.88.
  same.set(&TaxAuditRec::sec_county_name, "ORANGE").tax(5, 10).tax(6, 5);
  same.set(&TaxAuditRec::city_ex_code, 'P');
  ASSERT_EQ(run(Card030{}, {split, same}), 1u);
  const std::string text = listing();
  const std::string b11(11, ' '), b13(13, ' ');
  const std::string first = amounts(Line(132).at(0, "CUST1").at(16, "INV1").at(28, "03012024"), b13, "      100.00 ",
                                    "      7.25 ", "      1.00 ", b11, b11, "        8.25 ").at(128, "S").at(130, "00").str();
  // The split-off record repeats the customer, invoice and date but has no taxable amount, so the
  // sale is not counted twice in the totals.
  const std::string transit = amounts(Line(132).at(0, "CUST1").at(16, "INV1").at(28, "03012024"), b13, b13, b11, b11,
                                      b11, "      0.75 ", "        0.75 ").at(128, "S").at(130, "00").str();
  const std::string own = amounts(Line(132).at(0, "CUST1").at(16, "INV2").at(28, "03012024"), b13, "       10.00 ",
                                  "      0.73 ", b11, b11, "      0.15 ", "        0.88 ").at(128, "S").at(130, "00").str();
  EXPECT_NE(text.find(first), std::string::npos);
  EXPECT_NE(text.find(transit), std::string::npos);
  EXPECT_NE(text.find(own), std::string::npos);
  EXPECT_NE(text.find(" * LOCAL TOTAL:   ANAHEIM  "), std::string::npos);
  EXPECT_NE(text.find("** COUNTY TOTAL:  ANAHEIM CO  "), std::string::npos);
  EXPECT_NE(text.find(" * LOCAL TOTAL:   IRVINE (POLICE)  "), std::string::npos);
  // The transit record sorts under its own names, ahead of ORANGE.
  EXPECT_LT(text.find(transit), text.find(first));
}

// The second record of a split line keeps the line's exempt mark, so every total it ends carries
// "*" for the exempt amount it holds: under secondary names that sort after the line's own, and
// under the same customer.
TEST_F(Tax030Test, TheTransitRecordKeepsTheExemptMark) {
  AuditLine split = sale("INV1", "05", "ORANGE", "IRVINE", 10000, 725);
  // ZEBRA CO sorts after ORANGE, so the transit record is the last one read before the state
  // total. A mark taken from the last record alone would be lost if that record did not carry it.
  split.set(&TaxAuditRec::sec_county_name, "ZEBRA CO").set(&TaxAuditRec::sec_city_name, "ZEBRA");
  split.tax(5, 50).tax(6, 25).exempt(1, 1000);
  struct Case {
    char cust_loc;
    std::vector<std::string> marked;  // labels of total lines with "*" at column 36
  };
  // With a blank the records fall into two counties, and both groups need the mark. With 'C' they
  // are grouped by customer, so both end up in the one total of CUST1.
  const Case cases[] = {
      {' ', {" * LOCAL TOTAL:   IRVINE", " * LOCAL TOTAL:   ZEBRA ", "** COUNTY TOTAL:  ZEBRA CO", "STATE TOTAL: CALIFORNIA"}},
      {'C', {"* CUSTOMER TOTAL: CUST1", "STATE TOTAL: CALIFORNIA"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.cust_loc));
    Card030 card;
    card.cust_loc = c.cust_loc;
    ASSERT_EQ(run(card, {split}), 1u);
    const std::string text = listing();
    const std::string transit = amounts(Line(132).at(0, "CUST1").at(16, "INV1").at(28, "03012024").at(36, "*"),
                                        std::string(13, ' '), std::string(13, ' '), std::string(11, ' '),
                                        std::string(11, ' '), std::string(11, ' '), "      0.75 ", "        0.75 ")
                                    .at(128, "S").at(130, "00").str();
    EXPECT_NE(text.find(transit + "\n"), std::string::npos) << text;
    for (const std::string& label : c.marked) {
      // The line end in front of the label ties the match to the start of a row. The row then
      // begins at at + 1, and the mark is 36 columns further on.
      const std::size_t at = text.find("\n" + label);
      ASSERT_NE(at, std::string::npos) << label;
      EXPECT_EQ(text[at + 1 + 36], '*') << text.substr(at + 1, 132);
    }
    const std::size_t state = text.find("\nSTATE TOTAL: CALIFORNIA");
    // The exempt 10.00 appears once in the state total, although two records carry the mark: the
    // mark is copied to the transit record, the amount is not.
    EXPECT_EQ(text.substr(state + 1 + 38, 13), "       10.00 ");
  }
}

// Whole dollars round half away from zero (12.50 is 13); an amount too large for its column
// prints ">". Compressed print leaves out the empty lines around totals.
TEST_F(Tax030Test, WholeDollarsAndOverflow) {
  Card030 card;
  card.dollars = 'Y';
  card.compressed = 'Y';
  // 9999999999999 cents are 99999999999.99, which rounds up to 100000000000. These 12 digits fit
  // the 13-wide taxable and total columns, but the 11-wide state column has room for only 10 and
  // prints ">". On the second line the tax is zero, so its tax and total columns stay blank.
  ASSERT_EQ(run(card, {sale("INV1", "05", "ORANGE", "IRVINE", 9999999999999LL, 9999999999999LL),
                       sale("INV2", "05", "ORANGE", "IRVINE", 1250, 0)}),
            1u);
  const std::string text = listing();
  const std::string b11(11, ' '), b13(13, ' ');
  EXPECT_NE(text.find(amounts(Line(132).at(0, "CUST1").at(16, "INV1").at(28, "03012024"), b13, "100000000000 ",
                              ">>>>>>>>>> ", b11, b11, b11, "100000000000 ").at(128, "S").at(130, "00").str() + "\n"),
            std::string::npos);
  EXPECT_NE(text.find(amounts(Line(132).at(0, "CUST1").at(16, "INV2").at(28, "03012024"), b13, "          13 ", b11,
                              b11, b11, b11, b13).at(128, "S").at(130, "00").str() + "\n"),
            std::string::npos);
  // A blank line before a total would show up as two line ends in front of its label.
  EXPECT_EQ(text.find("\n\n * LOCAL"), std::string::npos);
  EXPECT_EQ(text.find("\n\n** COUNTY"), std::string::npos);
}

// More states than fit one page: the parameter page goes on under a page header alone.
TEST_F(Tax030Test, ParameterPageOfManyStatesAndTheSummaryPages) {
  std::string states;
  // Writes 99 states with two-digit numbers, so 1 becomes "01ZZSTATE 1". run() is not used in this
  // test because it would overwrite this list with the three usual states.
  for (int n = 1; n <= 99; ++n) states += (n < 10 ? "0" : "") + std::to_string(n) + "ZZSTATE " + std::to_string(n) + "\n";
  Card030 card;
  put("parm030", card.str());
  put("taxstapd", states);
  std::vector<AuditLine> lines;
  for (int n = 1; n <= 60; ++n)
    lines.push_back(sale("INV1", (n < 10 ? "0" : "") + std::to_string(n), "C", "T", 100, 7));
  write_audit_file(out_dir(), lines);
  ASSERT_EQ(qltreprt::run_tax030(&window_), 1u);
  const std::vector<std::string> rows = rows_of(listing());
  // Page 1: 5 header lines, 3 settings lines, 2 list heads, then 44 rows of two states.
  ASSERT_GT(rows.size(), 60u);
  // The 44 rows of two hold 88 states, so row 53 begins with state 87. Row 54 is then the 55th
  // line and opens the next page, whose five header lines put state 89 on row 59.
  EXPECT_EQ(rows[10].substr(0, 11), "01 STATE 1 ");
  EXPECT_EQ(rows[53].substr(0, 3), "87 ");
  EXPECT_EQ(rows[54].substr(0, 8), "\fTAX030 ");
  EXPECT_EQ(rows[59].substr(0, 3), "89 ");
  // The summary part: a new page with its heading every 54 lines; 60 state lines, then the total.
  std::size_t first = 0;
  while (first < rows.size() && rows[first] != "S U M M A R Y   B Y   S T A T E") ++first;
  ASSERT_LT(first + 50, rows.size());
  // The heading block has five lines, as has the page header above it, so 54 - 10 = 44 states fit
  // on a page. State 44 is at first + 48, the next page begins right after it, and five header and
  // five heading lines later comes state 45.
  EXPECT_EQ(rows[first + 5].substr(0, 8), "STATE 1 ");
  EXPECT_EQ(rows[first + 48].substr(0, 9), "STATE 44 ");
  EXPECT_EQ(rows[first + 49].substr(0, 8), "\fTAX030 ");
  EXPECT_EQ(rows[first + 54], "S U M M A R Y   B Y   S T A T E");
  EXPECT_EQ(rows[first + 59].substr(0, 9), "STATE 45 ");
}

// The parameter page with all three lists side by side, and the extra detail's reason line.
TEST_F(Tax030Test, ParameterPageWithTheThreeListsAndExtraDetail) {
  put("taxdivpd", "EAST                EASTERN REGION\nWEST                WESTERN REGION\n");
  // Each reason line has a blank before its two-digit code. The name behind the code is what the
  // extra detail line prints for a line with reason 02.
  put("taxsrcpd", " 01RESALE    \n 02EXEMPT ORG\n 03GOVERNMENT\n");
  Card030 card;
  card.division = 'Y';
  card.detail = 'E';
  AuditLine l = sale("INV1", "05", "ORANGE", "IRVINE", 10000, 725);
  // Reason and certificate are set at index 1, the same level as the tax and the tax type that
  // sale() fills in. The copies write just the given characters and leave the rest of each field
  // as it was.
  std::memcpy(l.rec().reason_code[1], "02", 2);
  std::memcpy(l.rec().certificate_number[1], "CERT-9", 6);
  // The text is longer than the 15 columns printed for it, so "A NOTE OF MORE " is expected.
  l.set(&TaxAuditRec::misc_text, "A NOTE OF MORE THAN FIFTEEN").set(&TaxAuditRec::local_point, 'T');
  ASSERT_EQ(run(card, {l}), 1u);
  const std::vector<std::string> rows = rows_of(listing());
  ASSERT_GT(rows.size(), 14u);
  EXPECT_EQ(rows[5], Line(128).at(0, "Division Breaks").at(32, "Print Exact Amounts").at(64, "Blank lines around totals")
                         .at(96, "All States").str());
  EXPECT_EQ(rows[8], Line(132).at(0, "States:").at(52, "Divisions:").at(96, "Reasons:").str());
  // A row holds two states, one division and two reasons. Three states, two divisions and three
  // reasons therefore all end on the second row, and the next page follows at row 12.
  EXPECT_EQ(rows[10], Line(132).at(0, "05").at(3, "CALIFORNIA").at(26, "06").at(29, "COLORADO").at(52, "EAST")
                          .at(73, "EASTERN REGION").at(96, "01").at(99, "RESALE").at(112, "02").at(115, "EXEMPT ORG")
                          .str());
  EXPECT_EQ(rows[11], Line(132).at(0, "52").at(3, "QUEBEC").at(52, "WEST").at(73, "WESTERN REGION").at(96, "03")
                          .at(99, "GOVERNMENT").str());
  EXPECT_EQ(rows[12].substr(0, 8), "\fTAX030 ");
  const std::string reason = Line(132).at(3, "REAS CODE:").at(14, "02").at(17, "EXEMPT ORG").at(28, "TAX CERT #:")
                                 .at(40, "CERT-9").at(66, "MISC:").at(71, "A NOTE OF MORE ").at(87, "JURIS:").at(94, "T")
                                 .at(96, "PROD CODE:").at(107, "P0001").str();
  EXPECT_NE(listing().find(reason + "\n"), std::string::npos);
  EXPECT_NE(listing().find("Extra Detail Report"), std::string::npos);
}

// The walk of tmpdb030 follows its key (division, state, group 1, group 2, invoice) byte by byte,
// equal keys in the order added: the order of LC_ALL=C sort -s over the same key fields.
TEST_F(Tax030Test, TheTemporaryFileWalksInKeyOrder) {
  put("taxstapd", kStates);
  Card030 card;
  card.division = 'Y';
  // The card is parsed into card_ and the file is built directly, without the job, so that the
  // records can be read before the report would remove them. An empty message means the card was
  // accepted.
  ASSERT_TRUE(qltreprt::check_tax030_card(card.str(), card_).empty());
  std::vector<AuditLine> lines;
  // The tables mix upper and lower case, a leading blank and empty names. Byte order puts blanks
  // before capitals and capitals before small letters, which a locale-aware or case-blind
  // comparison would arrange differently.
  const char* divisions[] = {"WEST", "east", "EAST", "", "East 2"};
  const char* counties[] = {"ORANGE", "KERN", "orange", "LOS ANGELES", " ALAMEDA"};
  const char* cities[] = {"IRVINE", "TUSTIN", "irvine", ""};
  for (int i = 0; i < 60; ++i) {
    AuditLine l = sale(i % 7 == 0 ? "SAME" : "INV" + std::to_string((i * 37) % 23), i % 3 == 0 ? "06" : "05",
                       counties[(i * 7) % 5], cities[(i * 5) % 4], 100 + i, 7);
    // Multiplying the index before taking the remainder scatters the values, so the lines are not
    // added in key order. The misc text carries the index and shows which line a record came from.
    l.set(&TaxAuditRec::division, divisions[(i * 3) % 5]);
    l.set(&TaxAuditRec::misc_text, "ORDER " + std::to_string(i));
    lines.push_back(l);
  }
  write_audit_file(out_dir(), lines);
  std::vector<qltreprt::CodeName> states;
  // An empty selection stands for all states of taxstapd, so no line is dropped and the walk has
  // to return all 60.
  ASSERT_TRUE(qltreprt::load_selected_states("", states));
  qltreprt::Tax030TempFile temp;
  std::string message;
  ASSERT_TRUE(qltreprt::build_tax030_temp(card_, states, temp, message)) << message;
  ASSERT_TRUE(temp.open('r'));
  std::string walked;
  qltreprt::Tax030TempRec r;
  bool end = false;
  // The loop ends when a read returns false, which can mean the end or an error. The end flag
  // tells them apart, and the ASSERT after the loop accepts only the end.
  for (bool got = temp.first(&r, end); got; got = temp.next(&r, end))
    walked += std::string(r.division, 72) + std::string(r.misc_text, 10) + "\n";
  ASSERT_TRUE(end);
  ASSERT_TRUE(temp.remove());

  std::string added;
  for (const AuditLine& l : lines) {
    // rec() is not a const member, so the constness of the loop variable is cast away; the record
    // is only read here.
    const TaxAuditRec& a = const_cast<AuditLine&>(l).rec();
    // Builds the same 72 key bytes from the audit lines themselves, with county and city as the
    // two groups. No line has a secondary county, so each one gives exactly one temporary record.
    added += std::string(a.division, 20) + std::string(a.state_number, 2) + std::string(a.county_name, 20) +
             std::string(a.city_name, 20) + std::string(a.invoice_number, 10) + std::string(a.misc_text, 10) + "\n";
  }
  write_file(root_ / "added.txt", added);
  // LC_ALL=C compares bytes, and the key covers columns 1 to 72 only. Without -s, sort would
  // settle equal keys by the rest of the line, that is by the misc text, instead of keeping the
  // order in which the lines were added.
  const std::string command = "LC_ALL=C sort -s -k1.1,1.72 " + (root_ / "added.txt").string() + " >" +
                              (root_ / "sorted.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(walked, read_file(root_ / "sorted.txt"));
}

}  // namespace
}  // namespace jobtests
