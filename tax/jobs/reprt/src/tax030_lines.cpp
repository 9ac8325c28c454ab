// Line layouts of the audit summary report.
#include "tax030_lines.h"

#include "amount_text.h"
#include "jobs/frame/job_text.h"
#include "taxdata/version_text.h"

namespace qltreprt {
namespace {

using jobframe::format;

// Builds the text lines of the audit report and writes nothing itself. A line starts as blanks of
// the full width, and place() overwrites parts of it at fixed columns, so the length stays
// constant and fields cannot push each other along. Detail and total lines share put_amounts(),
// which keeps their amounts under the same headings, while the summary by state has a column plan
// of its own.
constexpr const char* kTitle = "S A L E S   A N D   U S E   T A X   R E P O R T";

std::string blank_line() { return std::string(kTax030Width, ' '); }

// An odd blank left over falls on the right. Text as wide as the line or wider starts at column 0
// and is cut by place().
void centre(std::string& line, const std::string& text) {
  place(line, text.size() < kTax030Width ? (kTax030Width - text.size()) / 2 : 0, text);
}

// A customer or location summary takes precedence, so the detail level names the report only when
// that column of the card is blank.
const char* report_kind(const Tax030Card& card) {
  switch (card.customer_location) {
    case 'B': return "Customer - Location Summary Report";
    case 'C': return "Customer Summary Report";
    case 'L': return "Location Summary Report";
    default: break;
  }
  switch (card.detail) {
    case 'C': return "City Summary Report";
    case 'E': return "Extra Detail Report";
    case 'I': return "Invoice Summary Report";
    default: return "Detail Report";
  }
}

std::string listed(const std::string& ccyymmdd) {
  return ccyymmdd.substr(4, 2) + "/" + ccyymmdd.substr(6, 2) + "/" + ccyymmdd.substr(0, 4);
}

// The dates are formatted only for a set date type, for which the card check has required valid
// dates. With a blank type they are blank too, and the default case returns first.
std::string date_line(const Tax030Card& card) {
  const char* lead = nullptr;
  switch (card.date_type) {
    case 'F': lead = "Fiscal Dates From "; break;
    case 'I': lead = "Invoice Dates From "; break;
    case 'O': lead = "Invoice and Transaction Dates From "; break;
    case 'P': lead = "Fiscal and Transaction Dates From "; break;
    case 'T': lead = "Transaction Dates From "; break;
    default: return "All Dates";
  }
  return format("%s%s To %s", lead, listed(card.from_date).c_str(), listed(card.to_date).c_str());
}

}  // namespace

// Text is cut first to the given width and then to the end of the line, and a column past the end
// is ignored. Exactly n characters replace n others, so the line keeps its length.
void place(std::string& line, std::size_t column, const std::string& text, std::size_t width) {
  if (column >= line.size()) return;
  std::size_t n = text.size() < width ? text.size() : width;
  if (column + n > line.size()) n = line.size() - column;
  line.replace(column, n, text, 0, n);
}

// The order of the values fixes what each index means to put_amounts() and summary_line(), so all
// three must agree. The mark is taken from the latest record added.
void Tax030Tally::add(const Tax030TempRec& r) {
  const double values[kTax030Amounts] = {r.exempt, r.taxable, r.state_tax, r.county_tax, r.city_tax, r.transit_tax};
  for (int i = 0; i < kTax030Amounts; ++i) amounts[i] += values[i];
  mark = r.mark == '*' ? '*' : ' ';
}

Tax030Lines::Tax030Lines(const Tax030Card& card, std::string run_date, std::string run_time)
    : card_(card), run_date_(std::move(run_date)), run_time_(std::move(run_time)) {}

std::string Tax030Lines::page_header(int page) const {
  std::string first = blank_line();
  // Column 0 is kept for the form feed, which page 1 goes without so that the listing does not
  // open with an empty page.
  first[0] = page == 1 ? ' ' : '\f';
  place(first, 1, format("%6s %4s%7s", "TAX030", taxdata::kRelease, taxdata::kBuild));
  centre(first, kTitle);
  const std::string number = format("%s%3d", "Page ", page);
  // The start is worked out from the text's size, so the number stays flush right even when a page
  // number outgrows its three digits.
  place(first, kTax030Width - number.size(), number);
  std::string run = blank_line();
  centre(run, report_kind(card_));
  place(run, 0, format("%s%s at %s", "Run ", run_date_.c_str(), run_time_.c_str()));
  std::string dates = blank_line();
  centre(dates, date_line(card_));
  return first + "\n" + run + "\n\n" + dates + "\n\n";
}

// The widths in the formats create the blanks on the left into which place() then writes, so the
// lines must be formatted first. Invoice headings are left out for city detail, and customer
// headings appear only for levels D and E.
std::string Tax030Lines::column_headers() const {
  std::string upper = format("%64s%48s%14s%6s", "------ G R O S S ------", "--------------- T A X E S ---------------",
                             "T O T A L", "CC");
  std::string lower = format("%50s%14s%12s%12s%12s%12s%14s%6s", "EXEMPT", "TAXABLE", "STATE", "COUNTY", "CITY",
                             "TRANSIT", "T A X E S", "TYPE");
  if (card_.detail == 'D' || card_.detail == 'E') {
    place(upper, 0, "C_U_S_T_O_M_E_R");
    place(lower, 0, "Name or Number");
  }
  if (card_.detail != 'C') {
    place(upper, 16, "___I_N_V_O_I_C_E___");
    place(lower, 16, "Number");
    place(lower, 28, "mmddyyyy");
  }
  return upper + "\n" + lower + "\n\n";
}

// Each amount is followed by one free column: the first takes columns 38 to 50 and the next starts
// at 52. The last ends at 126, just before the tax type at 128.
void Tax030Lines::put_amounts(std::string& line, const Tax030Tally& tally) const {
  const bool dollars = card_.whole_dollars;
  place(line, 38, amount_column(tally.amounts[0], 13, dollars));
  place(line, 52, amount_column(tally.amounts[1], 13, dollars));
  place(line, 66, amount_column(tally.amounts[2], 11, dollars));
  place(line, 78, amount_column(tally.amounts[3], 11, dollars));
  place(line, 90, amount_column(tally.amounts[4], 11, dollars));
  place(line, 102, amount_column(tally.amounts[5], 11, dollars));
  place(line, 114, amount_column(tally.taxes(), 13, dollars));
}

// The single record goes through a tally of its own, so its amounts are laid out exactly as in the
// totals. Explicit lengths are passed for the text fields, so they need no closing NUL.
std::string Tax030Lines::detail_line(const Tax030TempRec& r) const {
  std::string line = blank_line();
  place(line, 0, std::string(r.customer_id, 20), 15);
  place(line, 16, std::string(r.invoice_number, 10));
  place(line, 28, std::string(r.invoice_date, 8));
  line[36] = r.mark;
  Tax030Tally one;
  one.add(r);
  put_amounts(line, one);
  line[128] = r.tax_type;
  place(line, 130, std::string(r.return_code, 2));
  return line;
}

// The description is cut to 10 characters and the misc text to 15, so that each ends before the
// next label begins.
std::string Tax030Lines::reason_line(const Tax030TempRec& r, const std::string& description) const {
  std::string line = blank_line();
  place(line, 3, "REAS CODE:");
  place(line, 14, std::string(r.reason_code, 2));
  place(line, 17, description, 10);
  place(line, 28, "TAX CERT #:");
  place(line, 40, std::string(r.certificate, 25));
  place(line, 66, "MISC:");
  place(line, 71, std::string(r.misc_text, 50), 15);
  place(line, 87, "JURIS:");
  line[94] = r.jurisdiction_flag;
  place(line, 96, "PROD CODE:");
  place(line, 107, std::string(r.product_code, 5));
  return line;
}

// The label is cut at 36 characters, which keeps column 36 free for the mark.
std::string Tax030Lines::total_line(const std::string& label, const Tax030Tally& tally) const {
  std::string line = blank_line();
  place(line, 0, label, 36);
  if (tally.mark == '*') line[36] = '*';
  put_amounts(line, tally);
  return line;
}

// The label takes only 14 columns, so the invoice number and date fit in the places they have in
// detail_line().
std::string Tax030Lines::invoice_total_line(const Tax030TempRec& r, const Tax030Tally& tally) const {
  std::string line = total_line("INVOICE TOTAL:", tally);
  place(line, 16, std::string(r.invoice_number, 10));
  place(line, 28, std::string(r.invoice_date, 8));
  return line;
}

// The first column less the second always equals exempt plus taxable. With 100 exempt, 400 taxable
// and a credit of -50, they show 550 and 50, a difference of 500. The last column is 12 wide, not
// 13, and ends at column 131.
std::string Tax030Lines::summary_line(const std::string& label, const Tax030Tally& tally, double credit) const {
  const bool dollars = card_.whole_dollars;
  std::string line = blank_line();
  place(line, 0, label, 15);
  place(line, 16, amount_column(tally.amounts[0] + tally.amounts[1] - credit, 13, dollars));
  place(line, 30, amount_column(-credit, 13, dollars));
  place(line, 44, amount_column(tally.amounts[0], 13, dollars));
  place(line, 58, amount_column(tally.amounts[1], 13, dollars));
  place(line, 72, amount_column(tally.amounts[2], 11, dollars));
  place(line, 84, amount_column(tally.amounts[3], 11, dollars));
  place(line, 96, amount_column(tally.amounts[4], 11, dollars));
  place(line, 108, amount_column(tally.amounts[5], 11, dollars));
  place(line, 120, amount_column(tally.taxes(), 12, dollars));
  return line;
}

}  // namespace qltreprt
