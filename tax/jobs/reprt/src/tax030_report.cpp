// The control-break listing of the audit summary report.
#include "tax030_report.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "jobs/frame/job_text.h"
#include "tax030_lines.h"
#include "taxdata/directories.h"
#include "taxdata/field.h"
#include "taxdata/io_error.h"

namespace qltreprt {
namespace {

using jobframe::format;

constexpr int kPageLines = 54;
constexpr int kTempDirectory = 2;  // QLTTEMP
constexpr const char* kSource = "tax030";
constexpr const char* kNote = "* = Exempt amount did not apply at all taxing levels.";

// The order runs from the innermost level to the outermost, and the numbers 1 to 5 that
// break_level returns are the positions of invoice to division here. A break at one level also
// ends the levels before it.
enum class Level { detail, invoice, group2, group1, state, division, report };

// A total level: its tally and, for state, division and report, the credit sum.
struct Total {
  Level level;
  Tax030Tally tally;
  double credit = 0;

  void add(const Tax030TempRec& r) {
    tally.add(r);
    // A taxable amount of -40 and an exempt amount of -10 give a credit of -50; with exemption
    // indicator 'E' only the -10 counts.
    if (r.taxable < 0 && r.exemption_indicator != 'E') credit += r.taxable;
    if (r.exempt < 0) credit += r.exempt;
  }
  // The record that ends a group is already the first of the next one, so the tally begins again
  // with its amounts and not at zero.
  void restart(const Tax030TempRec& r) {
    tally.clear();
    credit = 0;
    add(r);
  }
};

// summary.030 in QLTTEMP: written during the listing, copied into it at the end.
class SummaryFile {
 public:
  ~SummaryFile() { close(); }
  bool open(const char* mode) {
    if (!taxdata::taxio_get_dir("summary.030", path_, kTempDirectory)) return false;
    file_ = std::fopen(path_, mode);
    if (file_ == nullptr) return fail(taxdata::IoOp::opening, __LINE__);
    return true;
  }
  bool write(const std::string& line) {
    if (std::fputs(line.c_str(), file_) < 0 || std::fputc('\n', file_) == EOF) return fail(taxdata::IoOp::writing, __LINE__);
    return true;
  }
  // The next line without its line end; false at the end or on a failure (failed() tells).
  bool read(std::string& line) {
    line.clear();
    int c;
    while ((c = std::fgetc(file_)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
    if (c == EOF && std::ferror(file_)) {
      fail(taxdata::IoOp::reading, __LINE__);
      failed_ = true;
      return false;
    }
    return c != EOF || !line.empty();
  }
  bool failed() const { return failed_; }
  bool close() {
    if (file_ == nullptr) return true;
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok || fail(taxdata::IoOp::closing, __LINE__);
  }
 private:
  bool fail(taxdata::IoOp operation, int line) {
    taxdata::taxio_set_error(taxdata::io_kind::file, operation, line, kSource, path_, static_cast<std::uint32_t>(errno));
    return false;
  }
  taxdata::PathBuffer path_ = {};
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

bool blank(const char* field, std::size_t n) { return taxdata::field_is_blank(field, n); }

// Prints one record behind the reader: prev_ holds the record whose lines are still due, and each
// new record is compared with it to find which levels end. An ended level prints its tally before
// it takes the new record. State, division and report totals also go to summary.030, which is
// copied into the listing after the walk.
class Report {
 public:
  Report(const Tax030Inputs& in, Tax030TempFile& temp, jobframe::Listing& listing)
      : in_(in), card_(in.card), lines_(in.card, in.run_date, in.run_time), temp_(temp), listing_(listing) {
    // The order of these entries is the order of printing within a break. Detail 'D' or 'E' prints
    // a line for each record, 'I' one for each invoice; with another value the listing begins at
    // the group totals.
    if (card_.detail == 'D' || card_.detail == 'E') totals_.push_back({Level::detail, {}});
    if (card_.detail == 'I') totals_.push_back({Level::invoice, {}});
    totals_.push_back({Level::group2, {}});
    totals_.push_back({Level::group1, {}});
    totals_.push_back({Level::state, {}});
    if (card_.division_summary) totals_.push_back({Level::division, {}});
    totals_.push_back({Level::report, {}});
  }

  // The parameter page is written before the first record is read, so it is in the listing even
  // when the walk then fails. summary.030 must be closed before it is opened for reading, since
  // written text may still be held in the stream's buffer.
  bool run(std::string& message) {
    parameter_page();
    if (!summary_.open("w")) return fail_with(message, taxdata::taxio_error_text());
    if (!walk(message)) return false;
    if (!summary_.close()) return fail_with(message, taxdata::taxio_error_text());
    if (!summary_.open("r") || !copy_summary()) return fail_with(message, "ERROR: Unable to copy from summary stream to output.");
    summary_.close();
    return true;
  }

 private:
  static bool fail_with(std::string& message, const char* text) {
    message = text;
    return false;
  }

  bool walk(std::string& message) {
    Tax030TempRec r;
    bool end = false;
    const long count = temp_.count();
    if (count < 0) return fail_with(message, taxdata::taxio_error_text());
    if (count == 0 || !temp_.first(&r, end))
      return fail_with(message, end || count == 0 ? "ERROR: No records in temporary database." : taxdata::taxio_error_text());
    // prev_ and the state name must be set before new_page, whose headings are built from them.
    prev_ = r;
    if (!look_up(r)) return fail_with(message, "ERROR: State in temp db not found in states list.");
    for (Total& t : totals_) start(t, r);
    new_page(true);
    while (true) {
      if (!temp_.next(&r, end)) {
        if (!end) return fail_with(message, taxdata::taxio_error_text());
        break;
      }
      // Cleared for each record, so that a note depends only on the totals printed at the same
      // break.
      unmarked_total_ = false;
      const int level = break_level(r);
      // The levels print from prev_, state_name_ and division_text_, so all of them must be done
      // before these move on to the new record.
      for (Total& t : totals_)
        if (!accumulate(t, r, level)) return fail_with(message, "ERROR: Tally Accumulation Failure.");
      prev_ = r;
      if (!look_up(r)) return fail_with(message, "ERROR: State in temp db not found in list.");
      // A new state or division begins a page. This has to wait for look_up, or the headings would
      // show the old names.
      if (level > 3) new_page(true);
    }
    // The last record is in the tallies, but its lines are not yet printed; here every level ends,
    // again from the inside out.
    for (Total& t : totals_)
      if (!finish(t)) return fail_with(message, "ERROR: Tally Summary Failure.");
    return true;
  }

  bool look_up(const Tax030TempRec& r) {
    const CodeName* state = find_code(in_.states, std::string(r.state, 2));
    if (state == nullptr) return false;
    state_name_ = state->name;
    if (card_.division_summary) {
      const CodeName* division = find_code(in_.divisions, std::string(r.division, 20));
      division_text_ = division != nullptr ? division->name : "Unknown";
    }
    return true;
  }

  // The fields are tested from the outermost inward and the first difference decides. When the
  // state changes but the group1 text stays the same, the result is 4, and the invoice and group
  // totals of the old state are still closed.
  int break_level(const Tax030TempRec& r) const {
    if (card_.division_summary && std::memcmp(r.division, prev_.division, 20) != 0) return 5;
    if (std::memcmp(r.state, prev_.state, 2) != 0) return 4;
    if (std::memcmp(r.group1, prev_.group1, 20) != 0) return 3;
    if (std::memcmp(r.group2, prev_.group2, 20) != 0) return 2;
    if (card_.detail == 'I' && std::memcmp(r.invoice_number, prev_.invoice_number, 10) != 0) return 1;
    return 0;
  }

  void start(Total& t, const Tax030TempRec& r) {
    t.restart(r);
    if (t.level == Level::invoice) ++invoices_;
  }

  bool accumulate(Total& t, const Tax030TempRec& r, int level) {
    switch (t.level) {
      case Level::detail:
        // The line printed is that of the record before r, since only r shows whether a group has
        // ended and an empty line belongs after it.
        detail(prev_, level > 0);
        return true;
      case Level::invoice: return step(t, r, level > 0, [&] { invoice_total(t, level > 1); });
      case Level::group2: return step(t, r, level > 1, [&] { group2_total(t); });
      case Level::group1: return step(t, r, level > 2, [&] { group1_total(t); });
      // When the division ends too (level 5), the note is left to the division total, which prints
      // after this one.
      case Level::state: return step(t, r, level >= 4, [&] { return state_total(t, level == 4, false); });
      case Level::division: return step(t, r, level == 5, [&] { return division_total(t); });
      case Level::report: t.add(r); return true;
    }
    return false;
  }

  // The tally is printed before start replaces it with the new record. Print functions that return
  // bool write to summary.030 and can fail, and then the tally is left as it is; the others write
  // only to the listing.
  template <typename Print>
  bool step(Total& t, const Tax030TempRec& r, bool breaks, Print print) {
    if (!breaks) {
      t.add(r);
      return true;
    }
    if constexpr (std::is_same_v<decltype(print()), bool>) {
      if (!print()) return false;
    } else {
      print();
    }
    start(t, r);
    return true;
  }

  bool finish(Total& t) {
    switch (t.level) {
      case Level::detail: detail(prev_, true); return true;
      case Level::invoice: invoice_total(t, true); return true;
      case Level::group2: group2_total(t); return true;
      case Level::group1: group1_total(t); return true;
      case Level::state: return state_total(t, !card_.division_summary, true);
      case Level::division: return division_total(t);
      case Level::report: return report_total(t);
    }
    return false;
  }

  // Pages.
  void write(const std::string& text, int lines) {
    // lines must equal the number of line ends in text, because the page tests go by count_ and
    // never look at the text.
    listing_.write(text);
    count_ += lines;
  }
  void line(const std::string& text) { write(text + "\n", 1); }
  void empty_line() { write("\n", 1); }
  void need(int lines) {
    if (count_ + lines > kPageLines) new_page(true);
  }
  // The page header, the state line and the column headers take 10 lines, and a selected company
  // and division breaks add one each, so the body starts after 10 to 12 lines.
  void new_page(bool sub_header) {
    ++page_;
    count_ = 0;
    write(lines_.page_header(page_), 5);
    if (!sub_header) return;
    if (!card_.any_company()) line("COMPANY ID: " + std::string(prev_.company_id, 20));
    if (card_.division_summary)
      line("DIVISION: " + std::string(prev_.division, 20) + ":" + division_text_);
    write("STATE: " + state_name_ + "\n\n", 2);
    write(lines_.column_headers(), 3);
  }

  // Detail and total lines.
  void detail(const Tax030TempRec& r, bool empty_after) {
    const bool extra = card_.detail == 'E';
    need(extra ? 2 : 1);
    line(lines_.detail_line(r));
    if (extra) {
      const CodeName* reason = find_code(in_.reasons, std::string(r.reason_code, 2));
      line(lines_.reason_line(r, reason != nullptr ? reason->name : std::string()));
    }
    if (empty_after && count_ < 53 && !card_.compressed) empty_line();
  }

  // A total line built from the tally, with its page test and the empty line after it.
  void total(const std::string& text, const Tax030Tally& tally, bool empty_after = true) {
    need(1);
    const bool fits = count_ + 2 <= kPageLines;
    line(text);
    if (tally.mark != '*') unmarked_total_ = true;
    if (empty_after && fits && !card_.compressed) empty_line();
  }

  // The note explains a disagreement: it needs a marked total here and an unmarked one printed at
  // the same break.
  void note(const Tax030Tally& tally) {
    if (tally.mark == '*' && unmarked_total_) line(kNote);
  }

  void invoice_total(const Total& t, bool empty_after) {
    total(lines_.invoice_total_line(prev_, t.tally), t.tally, empty_after);
  }

  // The labels put before the value are 18 characters long, so 17 characters of it fill the line
  // up to column 34 and stay clear of the mark at column 36.
  static std::string group_value(const char (&group)[20]) {
    return blank(group, 20) ? std::string("Unknown") : std::string(group, 17);
  }

  void group2_total(const Total& t) {
    const char* label = nullptr;
    switch (card_.customer_location) {
      case 'C':
      case 'B': label = "* CUSTOMER TOTAL: "; break;
      // For 'L' the records carry a blank group2, so no line is printed; step still restarts the
      // tally.
      case 'L': return;
      default: label = " * LOCAL TOTAL:   ";
    }
    total(lines_.total_line(label + group_value(prev_.group2), t.tally), t.tally);
  }

  void group1_total(const Total& t) {
    const bool province = std::memcmp(prev_.state, "52", 2) == 0;
    const char* label = nullptr;
    if (card_.customer_location == 'L' || card_.customer_location == 'B') label = "**LOCATION TOTAL: ";
    else if (province) label = "**PROVINCE TOTAL: ";
    else if (card_.customer_location == 'C') return;
    else label = "** COUNTY TOTAL:  ";
    total(lines_.total_line(label + group_value(prev_.group1), t.tally), t.tally);
  }

  // Within the walk the invoice level has already started the new state's first invoice, which
  // belongs to the next count.
  bool state_total(const Total& t, bool noted, bool at_end) {
    // With three invoices in a state, invoices_ stands at 4 at the break: 3 is printed and 1 is
    // kept for the next state. At the end of the records it stands at 3 and nothing is kept.
    const int carried = card_.detail == 'I' && !at_end ? 1 : 0;
    const bool marked = t.tally.mark == '*';
    const int more = ((marked ? 1 : 0) + (card_.detail == 'I' ? 1 : 0)) * (card_.compressed ? 2 : 1);
    // The note and the invoice count are written without a page test of their own, so room for
    // them is asked for here, ahead of the total.
    if (count_ + 1 + more > kPageLines) new_page(true);
    total(lines_.total_line("STATE TOTAL: " + state_name_.substr(0, 22), t.tally), t.tally);
    if (noted) note(t.tally);
    if (card_.detail == 'I') {
      const int invoices = invoices_ - carried;
      if (count_ < 52 && !card_.compressed) write(format("%s%d\n\n", "Total number of invoices: ", invoices), 2);
      else write(format("%s%d\n", "Total number of invoices: ", invoices), 1);
    }
    invoices_ = carried;
    return summary_.write(lines_.summary_line(state_name_.substr(0, 15), t.tally, t.credit));
  }

  bool division_total(const Total& t) {
    const bool marked = t.tally.mark == '*';
    if (count_ + 1 + (card_.compressed ? 2 : 1) * (marked ? 2 : 1) > kPageLines) new_page(true);
    write(format("%s%*s%14s%12s%12s%12s%12s%14s\n", "DIVISION TOTAL:", 36, "------------ ", "------------ ", "---------- ",
                 "---------- ", "---------- ", "---------- ", "------------ "),
          1);
    line(lines_.total_line(std::string(prev_.division, 20), t.tally));
    if (!marked) unmarked_total_ = true;
    if (marked) empty_line();
    note(t.tally);
    // In summary.030 a division is closed by a rule of equal signs, its own line and an empty
    // line, after the lines of its states.
    return summary_.write(std::string(kTax030Width, '=')) &&
           summary_.write(lines_.summary_line(std::string(prev_.division, 20), t.tally, t.credit)) && summary_.write("");
  }

  // The report total goes to summary.030 alone, so it appears only at the end of the summary pages
  // and not after the last division or state.
  bool report_total(const Total& t) {
    return summary_.write(format("%14s%14s%14s%14s%14s%12s%12s%12s%12s%13s", "--------------", "-------------",
                                 "-------------", "-------------", "-------------", "-----------", "-----------",
                                 "-----------", "-----------", "------------")) &&
           summary_.write(lines_.summary_line("Report Total", t.tally, t.credit));
  }

  // The first page: the run's settings and the three lists.
  void parameter_page() {
    new_page(false);
    const bool all_states = card_.states.empty();
    write(format("%-32s%-32s%-32s%-32s\n%-32s\n\n", card_.division_summary ? "Division Breaks" : "No Division Breaks",
                 card_.whole_dollars ? "Print Dollar Amounts" : "Print Exact Amounts",
                 card_.compressed ? "Compress: No blank lines" : "Blank lines around totals",
                 all_states ? "All States" : "Selected States Only",
                 card_.any_company() ? "All Companies" : "Selected Company Only"),
          3);
    std::string heads(kTax030Width, ' ');
    place(heads, 0, "States:");
    place(heads, 52, in_.divisions.empty() ? "No Divisions." : "Divisions:");
    place(heads, 96, in_.reasons.empty() ? "No Reasons." : "Reasons:");
    line(heads);
    write(format("%50s%44s%32s\n", "--------------------------------------------------",
                 "------------------------------------------", "------------------------------"),
          1);
    std::size_t s = 0, d = 0, r = 0;
    // The three lists run side by side, each with its own index, until the longest is used up.
    // With 51 states, 10 divisions and 4 reasons 26 rows are written, because states and reasons
    // go two to a row and divisions one.
    while (s < in_.states.size() || d < in_.divisions.size() || r < in_.reasons.size()) {
      if (count_ > 53) new_page(false);
      std::string row(kTax030Width, ' ');
      for (std::size_t column : {std::size_t{0}, std::size_t{26}}) {
        if (s == in_.states.size()) break;
        place(row, column, in_.states[s].code);
        place(row, column + 3, in_.states[s++].name, 22);
      }
      if (d < in_.divisions.size()) {
        place(row, 52, in_.divisions[d].code);
        place(row, 73, in_.divisions[d++].name);
      }
      for (std::size_t column : {std::size_t{96}, std::size_t{112}}) {
        if (r == in_.reasons.size()) break;
        place(row, column, in_.reasons[r].code);
        place(row, column + 3, in_.reasons[r++].name);
      }
      line(row);
    }
  }

  // The summary part: summary.030 page by page under its own heading.
  void summary_page() {
    new_page(false);
    write(format("%s\n\n%131s\n%s%23s%14s%14s%14s%12s%12s%12s%12s%13s\n\n",
                 card_.division_summary ? "S U M M A R Y   B Y   D I V I S I O N   B Y   S T A T E"
                                        : "S U M M A R Y   B Y   S T A T E",
                 "--------------------- T A X E S ----------------------", "STATE", "GROSS", "CREDIT", "EXEMPT",
                 "TAXABLE", "STATE", "COUNTY", "CITY", "TRANSIT", "TOTAL"),
          5);
  }

  bool copy_summary() {
    summary_page();
    std::string text;
    while (summary_.read(text)) {
      if (count_ + 1 > kPageLines) summary_page();
      line(text);
    }
    return !summary_.failed();
  }

  const Tax030Inputs& in_;
  const Tax030Card& card_;
  Tax030Lines lines_;
  Tax030TempFile& temp_;
  jobframe::Listing& listing_;
  SummaryFile summary_;
  std::vector<Total> totals_;
  Tax030TempRec prev_{};
  std::string state_name_;
  std::string division_text_;
  int page_ = 0;
  int count_ = 0;
  int invoices_ = 0;
  bool unmarked_total_ = false;
};

}  // namespace

bool remove_tax030_summary() {
  taxdata::PathBuffer path = {};
  if (!taxdata::taxio_get_dir("summary.030", path, kTempDirectory)) return false;
  // A file that is not there counts as removed, so this can be called before a run has written
  // one.
  if (std::remove(path) == 0 || errno == ENOENT) return true;
  taxdata::taxio_set_error(taxdata::io_kind::file, taxdata::IoOp::deleting, __LINE__, kSource, path,
                           static_cast<std::uint32_t>(errno));
  return false;
}

bool write_tax030_listing(const Tax030Inputs& inputs, Tax030TempFile& temp, jobframe::Listing& listing,
                          std::string& message) {
  return Report(inputs, temp, listing).run(message);
}

}  // namespace qltreprt
