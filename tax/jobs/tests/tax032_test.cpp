// TAX032, the audit detail query: the card checks, the selection (dates, keys, tax product code,
// states), the record block with its level lines and marks, the sorted run through "Audit", and
// the boxes at the end.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "amount_text.h"
#include "audit_lines.h"
#include "job_test_env.h"
#include "platform/module.h"
#include "report_jobs.h"

namespace jobtests {
namespace {

// Each row is a two-digit state number, a two-letter code and a name. The job needs the table both
// ways: records carry the number, while the listing prints the code and the name, and a card may
// select by either.
constexpr const char* kStates = "05CACALIFORNIA\n06COCOLORADO\n33NYNEW YORK\n";

// The toolkit library's card of 268 characters, or with job_layout the job's own of 287 (a tax
// product code of 25, "ALL" at 160 and the states from 163).
struct Card032 {
  // A default card selects everything, so a test sets just the fields it is about. The job reads
  // it as no dates, no keys and no state list.
  std::string start = "", end = "", types = "", company = "", customer = "", invoice = "", location = "",
              user_product = "", tax_product = "", all = "", states = "";
  char date_type = ' ', sort = ' ', reason = ' ';
  // Moves "ALL" and the states and changes the card's length; the columns up to the start of the
  // tax product code at 135 are common to both layouts.
  bool job_layout = false;

  // The tax product code starts at 135 in both layouts. The toolkit's ends after 5 characters, so
  // "ALL" goes to 140; the job's ends after 25, so it goes to 160. The state list then has 124
  // characters either way (143 to 266, or 163 to 286), which is room for 62 two-character entries.
  std::string str() const {
    Line card(job_layout ? 287 : 268);
    card.at(0, "TAX032").at(6, start).at(14, end).at(22, std::string(1, date_type)).at(23, std::string(1, sort))
        .at(31, types).at(36, company).at(56, customer).at(76, invoice).at(96, std::string(1, reason))
        .at(97, location).at(110, user_product).at(135, tax_product);
    if (job_layout)
      card.at(160, all).at(163, states);
    else
      card.at(140, all).at(143, states).at(267, "I");
    return card.str() + "\n";
  }
};

// The record most tests start from. Its values match what block() spells out, so a change here has
// to be made there too, and the date tests count on the invoice, processing and fiscal dates all
// lying in March 2024.
AuditLine line(const std::string& invoice, const std::string& state = "05") {
  AuditLine l;
  l.set(&TaxAuditRec::company_id, "ACME").set(&TaxAuditRec::division, "EAST")
      .set(&TaxAuditRec::invoice_number, invoice).set(&TaxAuditRec::invoice_line, "00001")
      .set(&TaxAuditRec::invoice_date, "20240301").set(&TaxAuditRec::state_number, state)
      .set(&TaxAuditRec::county_code, "059").set(&TaxAuditRec::zip_code, "92618").set(&TaxAuditRec::geo_code, "01")
      .set(&TaxAuditRec::county_name, "ORANGE").set(&TaxAuditRec::city_name, "IRVINE")
      .set(&TaxAuditRec::processing_date, "20240305").set(&TaxAuditRec::fiscal_date, "20240331")
      .set(&TaxAuditRec::delivery_date, "20240302").set(&TaxAuditRec::customer_number, "CUST1")
      .set(&TaxAuditRec::customer_name, "JONES").set(&TaxAuditRec::business_location, "LOC1")
      .set(&TaxAuditRec::tax_product_code, "10010").set(&TaxAuditRec::user_product_code, "WIDGET")
      .set(&TaxAuditRec::number_of_items, "0000012").set(&TaxAuditRec::return_code, "00");
  // The tax types go by level: index 0 belongs to the country line "FD", which prints a blank, and
  // index 1 to the state line "ST", which prints the S at its end.
  l.rec().tax_type[0] = ' ';
  l.rec().tax_type[1] = 'S';
  l.rec().rounding_flag = 'R';
  // The ship-to and ship-from states stay 05 and 33 whatever state the caller passes. They print
  // as S-T:CA and S-F:NY.
  std::memcpy(l.rec().ship_to.state, "05", 2);
  std::memcpy(l.rec().ship_from.state, "33", 2);
  // Amounts are in cents: 123456789 prints as 1,234,567.89. Level 1 is the state line (100.00
  // taxable, 7.25 tax) and level 2 the county line (100.00 and .25).
  l.money(&TaxAuditRec::gross_amount, 123456789).taxable(1, 10000).tax(1, 725).taxable(2, 10000).tax(2, 25);
  return l;
}

class Tax032Test : public JobTest {
 protected:
  // Writes the three inputs and runs the job once. The box count is taken just before the job
  // starts, because the window keeps its boxes from earlier runs in the same test and boxes() must
  // return this run's alone. The result is 1 for a completed run, even one that finds no records,
  // and 0 for a refused card or a failure.
  std::uint32_t run(const Card032& card, const std::vector<AuditLine>& lines) {
    put("parm032", card.str());
    put("taxstapd", kStates);
    write_audit_file(out_dir(), lines, false);
    since_ = window_.boxes().size();
    return qltreprt::run_tax032(&window_);
  }
  // Tests that call run() in a loop rely on each run starting the listing afresh, since they
  // compare the complete list of invoices after every case.
  std::string listing() const { return read_file(work_dir() / "tax032.out"); }
  std::vector<std::string> boxes() const {
    std::vector<std::string> texts;
    const auto all = window_.boxes();
    for (std::size_t i = since_; i < all.size(); ++i) texts.push_back(all[i].text);
    return texts;
  }
  // The invoice numbers of the blocks in listing order.
  std::vector<std::string> invoices() const {
    std::vector<std::string> found;
    const std::string text = listing();
    // The search text is 22 characters long, so the invoice field of 20 starts at 22 past the
    // match. It is cut at its first blank, which means the invoice numbers used in these tests
    // must not contain one.
    for (std::size_t at = text.find("LA INVOICE #/LIN/DT:  "); at != std::string::npos;
         at = text.find("LA INVOICE #/LIN/DT:  ", at + 1)) {
      std::string inv = text.substr(at + 22, 20);
      found.push_back(inv.substr(0, inv.find(' ')));
    }
    return found;
  }
  // The number of boxes the window already held before the run being checked. A test that calls
  // the job directly instead of through run() has to set it itself.
  std::size_t since_ = 0;
};

// Gives exactly width characters, cutting a longer text and filling a shorter one with blanks, as
// the fixed columns of the listing need.
std::string pad(const std::string& text, std::size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

// These two lines stand in every block between "LG" and the first level line, and are repeated at
// the top of a page that begins with a level line.
const std::string kColumns =
    "   LOCATION NAME          EX AD CERTIFICATE              REAS.CD   S/C           EXEMPT            TAXABLE                TAX  CC TT\n"
    "                          CD CD                                                                                                  \n";

// Six lines, counting the empty one at the end; the page arithmetic in PagesOfFiftyFourLines
// depends on that number. The selection line ends in a carriage return and newline while the
// others end in a newline alone, and the golden comparison is byte for byte.
std::string header(int page, const std::string& selection = "NO OTHER PARAMETERS FOR SELECTION", const std::string& value = "") {
  return "TAX032         R3.1-9805-1       **** S A L E S T A X     A U D I T     R E P O R T ****       RUN ON: 03/05/2024 PAGE:    " +
         std::to_string(page) + "\n" +
         "FROM DATE:            TO                         TRANSACTIONS SELECTED BY: NO DATE SELECTED                   SORT BY DIVISION: NO \n" +
         "TRANSACTION TYPES SELECTED:  S U R C V\n" + "ALL STATES SELECTED\n" + pad("", 12) + " " + pad("", 20) +
         "         SELECTION BY : " + selection + " " + pad(value, 25) + "\r\n\n";
}

// The block of line("INV1") as the formats lay it out, with a credit's marks when credit.
std::string block(bool credit) {
  // The edited amounts carry no sign of their own, so a credit shows as a "-" right after the
  // taxable and tax amounts of the state and county lines. The gross amount and the blank country
  // line get no mark.
  const std::string m = credit ? "-" : " ";
  // Thirteen lines: "LA" to "LG", the two column header lines, "FD", "ST", "CN" and a closing line
  // of two blanks. The country line appears although it has no amounts, while the city name set by
  // line() appears nowhere.
  return "LA INVOICE #/LIN/DT:  " + pad("INV1", 20) + " 00001 03/01/2024          COMPANY:" + pad("ACME", 20) +
         "    DIVISION:" + pad("EAST", 20) + "\n" +
         "LB CUSTOMER NAME/ID " + pad("JONES", 20) + " " + pad("CUST1", 20) +
         "        DATES: TRANS:03/05/2024 FISCAL:03/31/2024 DELIVERY:03/02/2024\n" +
         "LC BUS.LOCN:" + pad("LOC1", 13) + " COST CTR:" + pad("", 10) + " JOB #:" + pad("", 10) + " AFE:" + pad("", 26) +
         "  PROD:" + pad("WIDGET", 25) + " \n" +
         "LD CONTRACT:    " + pad("", 13) + "  INSTALL:    " + pad("", 13) + "  CURR 1/2/FCTR:" + pad("", 3) + " " + pad("", 3) + " " + pad("", 15) +
         "  UOM:" + pad("", 15) + " ITEMS:     12\n" +
         "LE JURIS:    STATE ------>: S-T:CA        POO:          POA:          S-F:NY               VOLUME:" +
         pad("", 15) + " EXP:   \n" +
         "LF ROUND:R  BASIS:100.00      PART:" + pad("", 20) + "   MISC:" + pad("", 50) + "\n" +
         "LG ZIP-GEO-CNTY: 92618-01-059 GROSS:      1,234,567.89  FREIGHT: " + pad("", 13) + "                      DISCOUNT:" +
         pad("", 13) + "\n" + kColumns +
         "FD " + pad("COUNTRY CODE:", 23) + "          " + pad("", 25) + "  " + "  " + "          " + pad("", 13) + " " +
         "     " + pad("", 13) + " " + "     " + pad("", 13) + "    " + " " + " \n" +
         "ST " + pad("CALIFORNIA", 23) + "         " + pad("", 25) + "  " + "  " + "          " + pad("", 13) + " " +
         "     " + "       100.00" + m + "     " + "         7.25" + m + " 00 S\n" +
         "CN " + pad("ORANGE", 23) + " " + "  " + " " + "    " + pad("", 25) + "   " + "  " + "   " + " " + " " + " " +
         "    " + pad("", 13) + " " + "     " +
         "       100.00" + m + "     " + "          .25" + m + " 00  \n" + "  \n";
}

TEST_F(Tax032Test, GoldenBlockOfASaleAndOfACredit) {
  // Both records have the same keys and differ in the credit flag alone, so any other difference
  // between the two blocks would be an error.
  AuditLine credit = line("INV1");
  credit.set(&TaxAuditRec::credit_flag, 'C');
  ASSERT_EQ(run(Card032{}, {line("INV1"), credit}), 1u);
  // The whole file is compared. One header of 6 lines and two blocks of 13 make 32, so no page
  // break comes between them.
  EXPECT_EQ(listing(), header(1) + block(false) + block(true));
  // The order matters too: the counts come first and the completion box last.
  EXPECT_EQ(boxes(), (std::vector<std::string>{
                         "Audit Records Read    = 0002\nAudit Records Written = 0002\n",
                         "Done Generating Tax032 R3.1-9805-1 Report.\nSee File TAX032.OUT for Full Report Information."}));
  EXPECT_FALSE(window_.busy());
}

// The mask is 13 characters wide and 12,345,678.90 fills it. Zero, and what rounds to zero such as
// 0.004, gives blanks; a negative amount loses its sign; and an amount below one has no zero
// before the point. 0.125 is exact in binary and so a true tie: it must go up to .13, where
// printf's usual half-to-even rounding would give .12.
TEST_F(Tax032Test, EditMask) {
  EXPECT_EQ(qltreprt::edit_mask_amount(0), std::string(13, ' '));
  EXPECT_EQ(qltreprt::edit_mask_amount(0.004), std::string(13, ' '));
  EXPECT_EQ(qltreprt::edit_mask_amount(1234567.89), " 1,234,567.89");
  EXPECT_EQ(qltreprt::edit_mask_amount(-1234567.89), " 1,234,567.89");
  EXPECT_EQ(qltreprt::edit_mask_amount(12345678.9), "12,345,678.90");
  EXPECT_EQ(qltreprt::edit_mask_amount(1000), "     1,000.00");
  EXPECT_EQ(qltreprt::edit_mask_amount(0.05), "          .05");
  EXPECT_EQ(qltreprt::edit_mask_amount(0.125), "          .13");
}

// The basis at 532 is in units of 0.00001: 1.0 (100000) prints 100.00, 0.5 prints 50.00.
TEST_F(Tax032Test, BasisTimesAThousandth) {
  AuditLine half = line("INV1");
  half.set(&TaxAuditRec::basis_percent, "050000");
  ASSERT_EQ(run(Card032{}, {half}), 1u);
  // The same six blanks follow 50.00 here and 100.00 in block(), so the percentage prints at its
  // own width and "PART:" moves one column to the left.
  EXPECT_NE(listing().find("LF ROUND:R  BASIS:50.00      PART:"), std::string::npos);
}

TEST_F(Tax032Test, CardChecks) {
  struct Case {
    const char* name;
    Card032 card;
    const char* message;  // the box before "Could not process PARM032 file\n", or none
  };
  // Starts from the default card and applies the change, so a case names just the fields that make
  // it fail.
  const auto with = [](auto change) {
    Card032 c;
    change(c);
    return c;
  };
  // Each card has one thing wrong, so the message can be put down to it: month 13 in the start
  // date, letters in the end date, a date range without a type. The last three are refused without
  // a message of their own: customer together with invoice, a start without an end, and a date
  // type without dates.
  const Case cases[] = {
      {"bad start", with([](Card032& c) { c.start = "20241301"; c.end = "20241231"; c.date_type = 'I'; }),
       "ERROR: Invalid Start Date."},
      {"bad end", with([](Card032& c) { c.start = "20240101"; c.end = "2024AB01"; c.date_type = 'I'; }),
       "ERROR: Invalid End Date."},
      {"no date type", with([](Card032& c) { c.start = "20240101"; c.end = "20240131"; }),
       "ERROR: Missing Date Type parameter."},
      {"unknown date type", with([](Card032& c) { c.date_type = 'X'; }), "ERROR: Unrecognized Date Type parameter."},
      {"start after end", with([](Card032& c) { c.start = "20240201"; c.end = "20240131"; c.date_type = 'T'; }),
       "Error in PARM032 file: StartDate is grater than EndDate\n"},
      {"all states", with([](Card032& c) { c.all = "AL"; }), "ERROR: Unrecognized All States Selection Parameter."},
      {"customer and invoice", with([](Card032& c) { c.customer = "CUST1"; c.invoice = "INV1"; }), nullptr},
      {"one date", with([](Card032& c) { c.start = "20240101"; c.date_type = 'T'; }), nullptr},
      {"type without dates", with([](Card032& c) { c.date_type = 'T'; }), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.card, {line("INV1")}), 0u);
    std::vector<std::string> want;
    // The specific box, where there is one, must come before the general one, and no other box may
    // appear.
    if (c.message != nullptr) want.push_back(c.message);
    want.push_back("Could not process PARM032 file\n");
    EXPECT_EQ(boxes(), want);
  }
  // The job name takes the first 6 characters, so the swap leaves the other columns in place.
  // run() would write the proper name, so the files are put and the box count is set by hand.
  Card032 wrong;
  put("parm032", "TAX030" + wrong.str().substr(6));
  put("taxstapd", kStates);
  since_ = window_.boxes().size();
  EXPECT_EQ(qltreprt::run_tax032(&window_), 0u);
  EXPECT_EQ(boxes(), std::vector<std::string>{"Could not process PARM032 file\n"});
}

// "O" takes a line only when both its transaction and its invoice date lie in the range.
TEST_F(Tax032Test, DateRules) {
  // The card's range is 20240301 to 20240331. LATE has an invoice date one day past the end and
  // EARLY a fiscal date in February; the processing date of all three, 20240305, is inside, so "T"
  // lists them all. BOTH has its invoice date on the first day and its fiscal date on the last and
  // is still listed, so both ends belong to the range.
  AuditLine late_invoice = line("LATE");
  late_invoice.set(&TaxAuditRec::invoice_date, "20240401");
  AuditLine early_fiscal = line("EARLY");
  early_fiscal.set(&TaxAuditRec::fiscal_date, "20240201");
  const std::vector<AuditLine> lines = {line("BOTH"), late_invoice, early_fiscal};
  struct Case {
    char type;
    std::vector<std::string> listed;
  };
  const Case cases[] = {{'O', {"BOTH", "EARLY"}}, {'P', {"BOTH", "LATE"}}, {'T', {"BOTH", "LATE", "EARLY"}},
                        {'I', {"BOTH", "EARLY"}}, {'F', {"BOTH", "LATE"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.type));
    Card032 card;
    card.start = "20240301";
    card.end = "20240331";
    card.date_type = c.type;
    ASSERT_EQ(run(card, lines), 1u);
    EXPECT_EQ(invoices(), c.listed);
  }
}

TEST_F(Tax032Test, SelectionKeysAndStates) {
  AuditLine other_customer = line("OTHER");
  // Two fields are changed on one line, so the customer case and the tax product case each find
  // OTHER by a different key. The customer case gives "cust2" in small letters and must still
  // match.
  other_customer.set(&TaxAuditRec::customer_number, "CUST2").set(&TaxAuditRec::tax_product_code, "20020");
  // Its ship-to and ship-from states are the same as on the other lines, so the state cases show
  // that the selection goes by state_number.
  AuditLine new_york = line("NY", "33");
  AuditLine errors = line("ERRS");
  // Four characters without a terminating null, as the field is a fixed run of codes. Reason "P"
  // on the card must find this line alone.
  std::memcpy(errors.rec().sc_code_2, "PPPP", 4);
  const std::vector<AuditLine> lines = {line("INV1"), other_customer, new_york, errors};
  struct Case {
    const char* name;
    Card032 card;
    std::vector<std::string> listed;
  };
  const auto with = [](auto change) {
    Card032 c;
    change(c);
    return c;
  };
  // The case that matches nothing has to stay last, because the boxes checked after the loop are
  // those of the last run.
  const Case cases[] = {
      {"customer", with([](Card032& c) { c.customer = "cust2"; }), {"OTHER"}},
      {"tax product", with([](Card032& c) { c.tax_product = "20020"; }), {"OTHER"}},
      {"reason rate errors", with([](Card032& c) { c.reason = 'P'; }), {"ERRS"}},
      {"states by code", with([](Card032& c) { c.states = "NY"; }), {"NY"}},
      {"states by number", with([](Card032& c) { c.states = "0533"; }), {"INV1", "OTHER", "NY", "ERRS"}},
      {"ALL before a list", with([](Card032& c) { c.all = "ALL"; c.states = "33"; }), {"INV1", "OTHER", "NY", "ERRS"}},
      {"tax type", with([](Card032& c) { c.types = "  R"; }), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(run(c.card, lines), 1u);
    EXPECT_EQ(invoices(), c.listed);
  }
  // An empty selection is a completed run: the result was 1, but these two boxes replace the
  // counts and the completion box.
  EXPECT_EQ(boxes(), (std::vector<std::string>{"No records found that match selection parameters.\n",
                                               "Report Tax032 R3.1-9805-1 not Generated.\nNo Matching Criteria Found."}));
}

// Both card layouts through the job: the same selections from the toolkit's 268 characters and
// from the job's own 287, where a tax product code of 25 pushes "ALL" and the states along.
TEST_F(Tax032Test, BothCardLayouts) {
  AuditLine product = line("PROD");
  // Nine characters fit the job's field of 25 but not the toolkit's of 5. Read with the toolkit's
  // columns, "PRODUCT12" would put "CT1" in the "ALL" field at 140 and "2" at the head of the
  // states, so this code shows whether the layout was recognized.
  product.set(&TaxAuditRec::tax_product_code, "PRODUCT12");
  AuditLine short_code = line("SHORT");
  short_code.set(&TaxAuditRec::tax_product_code, "20020");
  AuditLine new_york = line("NY", "33");
  const std::vector<AuditLine> lines = {line("INV1"), product, short_code, new_york};
  struct Case {
    const char* name;
    Card032 card;
    std::vector<std::string> listed;
    std::string selection;  // the header's selection text, or empty for none
  };
  const auto with = [](bool job_layout, auto change) {
    Card032 c;
    c.job_layout = job_layout;
    change(c);
    return c;
  };
  const Case cases[] = {
      {"job: code of nine and ALL", with(true, [](Card032& c) { c.tax_product = "PRODUCT12"; c.all = "ALL"; }),
       {"PROD"}, "TAX PRODUCT CODE: PRODUCT12"},
      {"job: code of five", with(true, [](Card032& c) { c.tax_product = "20020"; }), {"SHORT"},
       "TAX PRODUCT CODE: 20020"},
      {"job: states", with(true, [](Card032& c) { c.states = "NY"; }), {"NY"}, ""},
      {"job: ALL before a list", with(true, [](Card032& c) { c.all = "ALL"; c.states = "NY"; }),
       {"INV1", "PROD", "SHORT", "NY"}, ""},
      {"toolkit: code of five and ALL", with(false, [](Card032& c) { c.tax_product = "20020"; c.all = "ALL"; }),
       {"SHORT"}, "TAX PRODUCT CODE: 20020"},
      {"toolkit: states", with(false, [](Card032& c) { c.states = "NY"; }), {"NY"}, ""},
      {"toolkit: ALL before a list", with(false, [](Card032& c) { c.all = "ALL"; c.states = "NY"; }),
       {"INV1", "PROD", "SHORT", "NY"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused card explains itself in its first box, so that text is added to the failure; the
    // check for an empty list keeps front() valid.
    ASSERT_EQ(run(c.card, lines), 1u) << (boxes().empty() ? "" : boxes().front());
    EXPECT_EQ(invoices(), c.listed);
    if (!c.selection.empty()) {
      EXPECT_NE(listing().find("SELECTION BY : " + c.selection), std::string::npos);
    }
  }
}

// The job's card with its trailing blanks cut is still the job's; only 268 characters make the
// toolkit's. A bad "ALL" field is refused in either layout.
TEST_F(Tax032Test, TheCardsLengthChoosesItsLayout) {
  Card032 product;
  product.job_layout = true;
  product.tax_product = "PRODUCT12";
  product.all = "ALL";
  AuditLine listed = line("PROD");
  listed.set(&TaxAuditRec::tax_product_code, "PRODUCT12");
  const std::string whole = product.str();
  // 163 characters keep everything up to the end of "ALL" at 160 to 162 and drop the blank state
  // list. The length is no longer 287, yet the card must be read by the job's columns, and the
  // carriage return must not get in the way. run() would write the full card, so the steps are
  // done by hand.
  put("parm032", whole.substr(0, 163) + "\r\n");
  put("taxstapd", kStates);
  write_audit_file(out_dir(), {line("INV1"), listed}, false);
  since_ = window_.boxes().size();
  ASSERT_EQ(qltreprt::run_tax032(&window_), 1u) << (boxes().empty() ? "" : boxes().front());
  EXPECT_EQ(invoices(), std::vector<std::string>{"PROD"});

  // "AL" lands at 160 in one layout and at 140 in the other, so the refusal also shows that each
  // layout looks for the field in its own place.
  for (const bool job_layout : {true, false}) {
    SCOPED_TRACE(job_layout ? "job" : "toolkit");
    Card032 bad;
    bad.job_layout = job_layout;
    bad.all = "AL";
    EXPECT_EQ(run(bad, {line("INV1")}), 0u);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"ERROR: Unrecognized All States Selection Parameter.",
                                                 "Could not process PARM032 file\n"}));
  }
}

// Sorted by company, division, invoice and line, equal keys in file order; "Audit" is gone after.
TEST_F(Tax032Test, SortedThroughTheTemporaryFile) {
  AuditLine west = line("B2");
  // Division "AWEST" sorts before "EAST", so B2 must come ahead of both A1 lines although its
  // invoice number is higher.
  west.set(&TaxAuditRec::division, "AWEST");
  AuditLine second = line("A1");
  // This A1 has the same company, division, invoice and line as the other; the customer name is
  // what tells the two apart in the listing.
  second.set(&TaxAuditRec::customer_name, "SECOND");
  Card032 card;
  card.sort = 'Y';
  ASSERT_EQ(run(card, {line("C3"), line("A1"), west, second}), 1u);
  EXPECT_EQ(invoices(), (std::vector<std::string>{"B2", "A1", "A1", "C3"}));
  const std::string text = listing();
  // JONES came first in the audit file, so it must come first among the equal keys.
  EXPECT_LT(text.find(pad("JONES", 20) + " CUST1"), text.find(pad("SECOND", 20) + " CUST1"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "temp" / "Audit.dt"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "temp" / "Audit.nx"));
}

// A failed add (no temporary directory) shows the counts with the error and no completion box.
TEST_F(Tax032Test, AFailureShowsTheErrorFormAndNoCompletion) {
  // The sort has to be on for this to matter, as it is the sorted run that goes through the
  // temporary file.
  std::filesystem::remove_all(root_ / "temp");
  Card032 card;
  card.sort = 'Y';
  EXPECT_EQ(run(card, {line("INV1")}), 0u);
  const std::vector<std::string> shown = boxes();
  ASSERT_FALSE(shown.empty());
  for (const std::string& b : shown) EXPECT_EQ(b.find("Done Generating"), std::string::npos) << b;
  // rfind with position 0 can match at the start alone, so this tests the beginning of the last
  // box and leaves the error text after it open. Both counts are zero because the very first add
  // fails.
  EXPECT_EQ(shown.back().rfind("Audit Records Read    = 0000\nAudit Records Written = 0000\n- Error occured while processing - \n ", 0), 0u)
      << shown.back();
}

// The page breaks before a line that would pass line 54, and before a level line the two column
// header lines follow the page header.
TEST_F(Tax032Test, PagesOfFiftyFourLines) {
  // The blocks start at rows 6, 19, 32 and 45, counted from 0. The fourth has "LG" at row 51 and
  // its column headers at 52 and 53, which fills the 54 lines. Page 2 then has its header at rows
  // 54 to 59, the column headers again at 60 and 61, and "FD" at 62.
  std::vector<AuditLine> lines(4, line("INV1"));
  ASSERT_EQ(run(Card032{}, lines), 1u);
  const std::string text = listing();
  // 6 header lines, then blocks of 13 lines: the fourth block's level lines go to page 2.
  std::vector<std::string> rows;
  // Relies on the listing ending in a newline, as every block does: next is then a real position
  // and the loop stops once it has passed the last line.
  for (std::size_t at = 0, next; at < text.size(); at = next + 1) {
    next = text.find('\n', at);
    rows.push_back(text.substr(at, next - at));
  }
  ASSERT_GT(rows.size(), 60u);
  EXPECT_EQ(rows[51].substr(0, 2), "LG");
  EXPECT_EQ(rows[53].substr(0, 5), "     ");
  EXPECT_EQ(rows[54].substr(0, 6), "TAX032");
  EXPECT_EQ(rows[54 + 6].substr(0, 15), "   LOCATION NAM");
  EXPECT_EQ(rows[54 + 8].substr(0, 2), "FD");
}

// The card as SETTAX032PARMS of toolkit.so writes it. The library keeps the directories it read
// while it stays loaded, so a child process writes the card.
TEST_F(Tax032Test, AProductCodeCardOfTheToolkitLibrary) {
  put("taxstapd", kStates);
  Card032 card;
  // Five characters, the full width of the code in the toolkit's layout. Both audit lines lie in
  // the date range, so the code alone decides between them.
  card.tax_product = "20020";
  card.start = "20240301";
  card.end = "20240331";
  card.date_type = 'T';
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit on every path, so it never returns into the test framework or
  // runs the parent's exit handlers. Its status tells the parent what happened: 0 for a card
  // written, 1 for a missing function or a refused card, 2 for a library that did not load.
  if (child == 0) {
    const char* bin = std::getenv("BIN_DIR");
    platform::Module toolkit;
    if (!toolkit.load(std::string(bin != nullptr ? bin : ".") + "/toolkit.so")) _exit(2);
    auto* set_card = toolkit.function<std::uint8_t(char*)>("SETTAX032PARMS");
    std::string text = card.str();
    _exit(set_card != nullptr && set_card(text.data()) == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first; a child ended
  // by a signal fails here as well.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the toolkit library refused the card";
  // Compares the 268 card characters and leaves out whatever line ending follows them. This ties
  // the columns in Card032 to those the library really writes.
  ASSERT_EQ(read_file(root_ / "in" / "parm032").substr(0, 268), card.str().substr(0, 268));
  AuditLine other = line("OTHER");
  other.set(&TaxAuditRec::tax_product_code, "20020");
  // The job is called directly from here on, because run() would overwrite the card the library
  // has just written.
  write_audit_file(out_dir(), {line("INV1"), other});
  since_ = window_.boxes().size();
  ASSERT_EQ(qltreprt::run_tax032(&window_), 1u);
  EXPECT_EQ(invoices(), std::vector<std::string>{"OTHER"});
  EXPECT_NE(listing().find("SELECTION BY : TAX PRODUCT CODE: 20020"), std::string::npos);
}

}  // namespace
}  // namespace jobtests
